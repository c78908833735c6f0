// What the configuration tool tells a project while it drives the program
// (qvdocument/toolsession.h).
#include "qvdocument/toolsession.h"

#include <algorithm>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"

namespace qv::document {

// A kind already known keeps the joins recorded for it, since emplace does not replace an entry.
void CToolSession::AddJoinActionKind(int kind) { m_joinActions.emplace(kind, std::map<int, int>()); }

// The first call on an empty table registers the kinds 1, 2 and 4. Once any kind is known no
// others are added here, and a call for an unknown kind is dropped.
void CToolSession::SetJoinAction(int kind, int join, int flag) {
  if (m_joinActions.empty())
    for (int k : {1, 2, 4}) AddJoinActionKind(k);
  auto it = m_joinActions.find(kind);
  if (it != m_joinActions.end()) it->second[join] = flag ? 1 : 0;
}

// Only a join recorded with 0 is without an action. An unknown kind or a join never set counts as
// having one, so after SetJoinAction(1, 5, 0) digital join 5 gives 0 and join 6 gives 1.
int CToolSession::JoinHasAction(int kind, int join) const {
  auto it = m_joinActions.find(kind);
  if (it == m_joinActions.end()) return 1;
  auto entry = it->second.find(join);
  return entry == it->second.end() || entry->second == 1 ? 1 : 0;
}

namespace {

struct JoinMaxima {
  int digital, analog, serial;
};

// A maximum of -1 anywhere reads all three from the document's panel.
JoinMaxima ReadMaxima(CPrjDoc& document, int digital, int analog, int serial) {
  if (digital == -1 || analog == -1 || serial == -1) {
    const qvpanelcaps::PanelRef& panel = document.GetPanel();
    return {panel.GetMaxDigitalJoin(), panel.GetMaxAnalogJoin(), panel.GetMaxSerialJoin()};
  }
  return {digital, analog, serial};
}

// Null when there is no link or it does not report joins; the callers then read the joins from the
// objects themselves.
CConfigToolLink* JoinReportingTool(const CQuorvelApp& program) {
  CConfigToolLink* link = program.GetConfigToolLink();
  return link && link->ReportsJoins() ? link : nullptr;
}

}  // namespace

// Returns 1 at the first join that has no action and lies in the panel's usable range. Kind 1 is
// held against the digital maximum, kind 2 against the analog one and the rest against the serial
// one.
int CToolSession::HasJoinWithoutAction(const std::map<int, std::set<int>>& joins, int maxDigital, int maxAnalog,
                                       int maxSerial) {
  const JoinMaxima maxima = ReadMaxima(m_document, maxDigital, maxAnalog, maxSerial);
  for (const auto& [kind, set] : joins) {
    const int maximum = kind == 1 ? maxima.digital : kind == 2 ? maxima.analog : maxima.serial;
    for (int join : set) {
      if (join < 1 || JoinHasAction(kind, join)) continue;
      if (qv::document::CJoinUsage::IsJoinInUsableRange(m_document.GetPanel(), join, kind, maximum)) return 1;
    }
  }
  return 0;
}

// Answers 0 outside wizard mode. A tool that reports joins decides alone; otherwise the object's
// main join is checked.
int CToolSession::IsJoinWithoutAction(CDrawObj* object, int maxDigital, int maxAnalog, int maxSerial) {
  if (!object || !m_document.GetProgram().IsWizardMode()) return 0;
  const JoinMaxima maxima = ReadMaxima(m_document, maxDigital, maxAnalog, maxSerial);
  if (CConfigToolLink* tool = JoinReportingTool(m_document.GetProgram()))
    return HasJoinWithoutAction(tool->GetJoinsOf(object), maxima.digital, maxima.analog, maxima.serial);
  const int type = object->GetClassID();
  // 4 stands here for an object with neither check, which ends in 0 below. The analog check is
  // asked first, so an object with both is checked as analog.
  int kind = 4;
  if (object->HasAnalogJoinCheck())
    kind = 2;
  else if (object->HasDigitalJoinCheck())
    kind = 1;
  if (kind == 4 || (type != 20 && type != 1)) return 0;
  const int join = object->GetMainJoin();
  if (join <= 0 || JoinHasAction(kind, join)) return 0;
  return qv::document::CJoinUsage::IsJoinInUsableRange(m_document.GetPanel(), join, kind,
                                                       kind == 1 ? maxima.digital : maxima.analog);
}

// Looks at the hard keys first, then at the page's own joins as the tool reports them, then at the
// objects, and stops at the first hit. The maxima are read once and handed down.
int CToolSession::PageHasJoinWithoutAction(CPrjItem* page) {
  if (!page || !m_document.GetProgram().IsWizardMode()) return 0;
  const JoinMaxima maxima = ReadMaxima(m_document, -1, -1, -1);
  CPageData* data = page->GetPageData();
  const int keys = m_document.GetPanel().GetHardKeysForPage();
  if (keys > 0) {
    // A page without key records gets them here, so this question can change the page's data.
    if (data->m_hardKeys.empty()) {
      data->m_nHardKeyCount = keys;
      data->ResetHardKeys();
    }
    const int count = std::min<int>(static_cast<int>(data->m_hardKeys.size()), keys);
    for (int i = 0; i < count; ++i) {
      const HARDKEYS* key = data->m_hardKeys[i].get();
      const int written = std::atoi(key->m_strJoin.GetString());
      // A key without a positive join of its own uses its position: the first key is join 1, the
      // third join 3.
      const int join = written > 0 ? written : i + 1;
      if (!JoinHasAction(1, join) &&
          qv::document::CJoinUsage::IsJoinInUsableRange(m_document.GetPanel(), join, 1, maxima.digital))
        return 1;
    }
  }
  CConfigToolLink* tool = JoinReportingTool(m_document.GetProgram());
  if (tool && HasJoinWithoutAction(tool->GetJoinsOf(page), maxima.digital, maxima.analog, maxima.serial)) return 1;
  CObList& objects = *page->GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
    if (!tool) {
      if (IsJoinWithoutAction(object, maxima.digital, maxima.analog, maxima.serial)) return 1;
      continue;
    }
    // A reference whose subpage also stands on another tool page does not count against this page.
    if (object->GetClassID() == 10 && SubpageShownOnAnotherToolPage(*object, page)) continue;
    if (HasJoinWithoutAction(tool->GetJoinsOf(object), maxima.digital, maxima.analog, maxima.serial)) return 1;
  }
  return 0;
}

// Subpage names are compared without regard to case. Tool pages that are no longer found, and the
// asking page itself, are passed over.
BOOL CToolSession::SubpageShownOnAnotherToolPage(const CDrawObj& reference, const CPrjItem* page) const {
  const auto* shown = dynamic_cast<const CSubpageReference*>(&reference);
  if (!shown) return FALSE;
  const CString& subpage = shown->GetSubpageName();
  for (int i = 0; i < m_toolPageNames.GetSize(); ++i) {
    CPrjItem* holder = m_document.FindPageByName(m_toolPageNames[i]);
    if (!holder || holder == page) continue;
    CObList& objects = *holder->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      const auto* another = dynamic_cast<const CSubpageReference*>(static_cast<CDrawObj*>(objects.GetNext(pos)));
      if (another && another->GetSubpageName().CompareNoCase(subpage) == 0) return TRUE;
    }
  }
  return FALSE;
}

// Returns the number of items so far, so the first item gives 1; outside wizard mode nothing is
// added and the result is -1.
int CToolSession::AddCustomMenuItem(const CString& text, int group, int enabled) {
  if (!m_document.GetProgram().IsWizardMode()) return -1;
  m_customMenuItems.push_back(CustomMenuItem{text, enabled, group});
  return static_cast<int>(m_customMenuItems.size());
}

std::vector<CToolSession::CustomMenuEntry> CToolSession::GetCustomMenuEntries(int group, int firstCommand,
                                                                              int menuItems, int lastCommand) const {
  std::vector<CustomMenuEntry> menu;
  if (!m_document.GetProgram().IsWizardMode()) return menu;
  for (size_t i = 0; i < m_customMenuItems.size(); ++i) {
    const CustomMenuItem& item = m_customMenuItems[i];
    if (item.group != group) continue;
    if (item.text == "-") {
      // A separator is left out at the head of a menu that has no items yet.
      if (menuItems == 0 || lastCommand == 2048) continue;
      menu.push_back(CustomMenuEntry{0, CString(), FALSE, TRUE});
      ++menuItems;
      lastCommand = 0;
      continue;
    }
    // The number comes from the item's place among all groups, so it names one item whatever the
    // group: with firstCommand 1000 and items of groups 1, 2, 1, group 1 gets 1000 and 1002.
    // Separators take up a place too.
    const int command = firstCommand + static_cast<int>(i);
    menu.push_back(CustomMenuEntry{command, item.text, item.enabled == 0, FALSE});
    ++menuItems;
    lastCommand = command;
  }
  return menu;
}

}  // namespace qv::document

// The three -1 have the maxima read from the document's panel.
int CPrjDoc::IsJoinWithoutAction(CDrawObj* object) { return ToolSession().IsJoinWithoutAction(object, -1, -1, -1); }
