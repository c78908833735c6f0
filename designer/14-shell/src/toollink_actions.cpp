// Press groups and the marks that tell which joins the configuration tool
// has an action for.
#include <cstdlib>
#include <functional>

#include "qvdocument/toolsession.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/toollink.h"
#include "qvwizard/logicgroup.h"

namespace qv::automation {

namespace {

constexpr int kPushButtonType = 20;
constexpr int kDigital = 1, kAnalog = 2;

// Which joins a request marks: of a push button (its own join), of a hard
// key with a join text (that text) and of one without (its number).
struct JoinMatch {
  // Gets a push button's main join, or the number of a hard key without join text, which is its
  // place in the array plus one.
  std::function<bool(int join)> number;
  // Gets the join text unconverted, so each request picks its own comparison. For join 7,
  // SetJoinHasAction turns "07" into a number and matches it, while SetJoinsHasAction with the
  // list "7," looks for ",07," and does not.
  std::function<bool(const CString& text)> text;
};

void MarkKeys(CPrjDoc& document, HardKeyArray& keys, int count, const JoinMatch& match, BOOL flag) {
  // Both limits count: the array may hold fewer keys than the panel has, or more, and keys past
  // the panel's count are left unmarked.
  for (size_t i = 0; i < keys.size() && static_cast<int>(i) < count; ++i) {
    const HARDKEYS& key = *keys[i];
    if (!key.m_strJoin.IsEmpty()) {
      if (match.text(key.m_strJoin)) document.ToolSession().SetJoinAction(kDigital, std::atoi(key.m_strJoin), flag);
    } else if (match.number(static_cast<int>(i) + 1)) {
      document.ToolSession().SetJoinAction(kDigital, static_cast<int>(i) + 1, flag);
    }
  }
}

void MarkJoins(CPrjDoc& document, const JoinMatch& match, BOOL flag) {
  const CString panelType = document.GetPanelType();
  const int pageKeys = pnlGetHardKeysForPageForPanel(panelType);
  CPrjDocIterator pages(&document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
      auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
      // An object with both an analog and a digital join is marked as analog, since that test
      // comes first.
      if (!object || object->GetClassID() != kPushButtonType || !match.number(object->GetMainJoin())) continue;
      // Serial buttons get no mark.
      const int kind = object->HasAnalogJoin() ? kAnalog : object->HasDigitalJoin() ? kDigital : 0;
      if (kind) document.ToolSession().SetJoinAction(kind, object->GetMainJoin(), flag);
    }
    // Sent for each page, whether or not a button on it matched.
    document.Notify(qv::document::CDocumentEvent::kObjectChanged, page, nullptr, ViewUpdate::kEverything);
    // Skips this page's keys only; the project's own keys are still handled after the loop.
    if (pageKeys == 0) continue;
    CPageData& data = *page->GetPageData();
    // MarkKeys would find nothing in an empty array, so the panel's count is set and ResetHardKeys
    // called before it runs.
    if (data.m_hardKeys.empty()) {
      data.m_nHardKeyCount = pageKeys;
      data.ResetHardKeys();
    }
    MarkKeys(document, data.m_hardKeys, pageKeys, match, flag);
  }
  const int projectKeys = pnlGetMaxHardKeysForPanel(panelType);
  if (projectKeys != 0) {
    CPrjData& data = *document.GetPrjData();
    if (data.m_hardKeys.empty()) {
      data.m_nHardKeyCount = projectKeys;
      data.ResetHardKeys();
    }
    MarkKeys(document, data.m_hardKeys, projectKeys, match, flag);
  }
}

}  // namespace

int CToolLink::SetPressGroup(int groupJoin, const CString& sequence) {
  if (!m_pDocument) return answer::kRefused;
  if (CLogicGroup* group = m_pDocument->CreateLogicGroup()) group->AddSequenceGroup(groupJoin, sequence);
  return 0;
}

int CToolLink::SetJoinHasAction(int join, BOOL flag) {
  if (!m_pDocument) return answer::kRefused;
  JoinMatch match{[join](int number) { return number == join; },
                  [join](const CString& text) { return std::atoi(text) == join; }};
  MarkJoins(*m_pDocument, match, flag);
  return 0;
}

int CToolLink::SetJoinsHasAction(const CString& joins, BOOL flag, int apply) {
  // Tested before the document, so a call that applies nothing answers 0 even with no project
  // open.
  if (!apply) return 0;
  if (!m_pDocument) return answer::kRefused;
  // A number is found only between two commas. The leading one is added here, while the caller's
  // list must end in a comma: "5,12," becomes ",5,12,", where ",12," is found and ",2," is not.
  const CString search = "," + joins;
  // The lambdas hold a reference to the local search text, which works because MarkJoins calls
  // them before this method returns.
  JoinMatch match{[&search](int number) {
                    if (number == 0) return false;
                    CString needle;
                    needle.Format(",%d,", number);
                    return search.Find(needle) >= 0;
                  },
                  [&search](const CString& text) { return search.Find("," + text + ",") >= 0; }};
  MarkJoins(*m_pDocument, match, flag);
  return 0;
}

}  // namespace qv::automation
