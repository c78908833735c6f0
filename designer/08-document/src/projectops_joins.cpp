// Which parts of a project use a join number (digital, analog, serial),
// the lowest free join of a kind for automatic numbering, and the joins the
// hard keys send.
//
// The project-level joins are read from the project data: the four digital
// joins (return join and the three further digital joins), the five analog
// joins (connect, annotation, error, capture and display-output joins) and
// the project's own serial join (the keyboard's). A page holds its page
// join, two digital joins packed into one 32-bit value, a popup window's
// four analog joins (position and size) and two serial joins (header and
// footer). An embedded application holds its digital joins (its own, the
// file dialog's, the display mode's, then the open-close join when that is
// digital), ten analog joins (the camera's) and its serial join.
#include <algorithm>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"

namespace qv::document {
namespace {

constexpr int kSubpageRef = 10;
constexpr int kSoundObject = 26;

// The number a join text holds (0 for an empty text, "None" or no number).
int JoinNumber(const CString& text) { return std::atoi(text.GetString()); }

// An empty text and "None" both convert to 0 and so count as no join, which lets the panel's
// default apply.
bool HasJoin(const HARDKEYS& key) { return JoinNumber(key.m_strJoin) > 0; }

// Both ends belong to the range. A start of 0 or an end below the start makes it empty, so an
// unset protection blocks nothing.
bool InRange(int join, int from, int to) { return from > 0 && to >= from && join >= from && join <= to; }

// Accepts a null list, for callers that only want a yes or no. Users are compared by address, so
// an object found through several joins is listed once.
template <typename Users>
void AddOnce(Users* users, CObject* user) {
  if (!users) return;
  for (int i = 0; i < users->GetSize(); ++i)
    if (users->GetAt(i) == user) return;
  users->Add(user);
}

}  // namespace

CPrjData& CJoinUsage::Data() const { return *m_document.GetPrjData(); }
const qvpanelcaps::PanelRef& CJoinUsage::GetPanel() const { return m_document.GetPanel(); }

// ---- Hard keys ------------------------------------------------------------------------------------

int CJoinUsage::GetHardKeyJoin(const HARDKEYS* key, int index) {
  // The last resort, used when neither the key nor the panel supplies a number: index 4 gives join
  // 5, but compiler type 12 gives 0.
  int join = GetPanel().GetCompilerType() == 12 ? 0 : index + 1;
  char initial[PNL_TEXT_SIZE] = {};
  if (GetPanel().IsSupportHardButtonJoin() && key) {
    // A join set on the key wins over the panel's initial join, and that one over the position.
    // The initial join is asked for only from version 10110000 on, where "NONE" stands for no
    // join, returned as 0.
    if (HasJoin(*key)) return JoinNumber(key->m_strJoin);
    if (GetPanel().GetVersionNumeric() >= 10110000 && GetPanel().GetHardkeyInitialJoin(initial, index, PNL_TEXT_SIZE))
      return CString(initial).CompareNoCase("NONE") == 0 ? 0 : std::atoi(initial);
    return index + 1;
  }
  if (GetPanel().GetVersionNumeric() > 20000011) {
    // The return value is not needed: the buffer starts zeroed, so if nothing is written the
    // conversion gives 0.
    GetPanel().GetHardkeyInitialJoin(initial, index, PNL_TEXT_SIZE);
    return std::atoi(initial);
  }
  return join;
}

int CJoinUsage::GetProjectHardKeyJoin(int index) {
  const HardKeyArray& keys = Data().m_hardKeys;
  // An index outside the array passes a null key on, and the panel's defaults then decide.
  const HARDKEYS* key =
      index >= 0 && index < static_cast<int>(keys.size()) ? keys[static_cast<size_t>(index)].get() : nullptr;
  return GetHardKeyJoin(key, index);
}

// Compares only the join texts stored on the keys, not the defaults GetHardKeyJoin would supply.
// Expects a positive join, because 0 would match every key without one.
int CJoinUsage::IsJoinUsedByHardKey(int join) {
  for (const auto& key : Data().m_hardKeys)
    if (key && JoinNumber(key->m_strJoin) == join) return 1;
  if (GetPanel().GetHardKeysForPage() <= 0) return 0;
  CPrjDocIterator it(&m_document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const CPageData& data = *page->GetPageData();
    // Such a page takes the project's keys, which were compared above.
    if (data.m_bUseProjectKeys) continue;
    for (const auto& key : data.m_hardKeys)
      if (key && JoinNumber(key->m_strJoin) == join) return 1;
  }
  return 0;
}

// Labels are added once per key, so two keys with the same label give two entries. Keys without a
// label are left out.
void CJoinUsage::CollectHardKeyLabels(int join, CStringArray& labels) {
  for (const auto& key : Data().m_hardKeys)
    if (key && JoinNumber(key->m_strJoin) == join && !key->m_strLabel.IsEmpty()) labels.Add(key->m_strLabel);
  CPrjDocIterator it(&m_document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const CPageData& data = *page->GetPageData();
    if (data.m_bUseProjectKeys) continue;
    for (const auto& key : data.m_hardKeys)
      if (key && JoinNumber(key->m_strJoin) == join && !key->m_strLabel.IsEmpty()) labels.Add(key->m_strLabel);
  }
}

// A key counts only when it has both a label and a positive join.
int CJoinUsage::CountAssignedProjectHardKeys() const {
  int count = 0;
  for (const auto& key : Data().m_hardKeys)
    if (key && !key->m_strLabel.IsEmpty() && JoinNumber(key->m_strJoin) > 0) ++count;
  return count;
}

void CJoinUsage::ResetProjectHardKeyJoins() {
  const int panelKeys = GetPanel().GetMaxHardKeys();
  if (panelKeys <= 0 || !GetPanel().IsSupportHardButtonJoin()) return;
  char initial[PNL_TEXT_SIZE] = {};
  // Key 0 serves as the probe: if the panel names an initial join for it, every key is given its
  // own initial join, otherwise the keys are numbered 1, 2, 3 by position.
  const bool useInitial =
      GetPanel().GetVersionNumeric() >= 10110000 && GetPanel().GetHardkeyInitialJoin(initial, 0, PNL_TEXT_SIZE);
  HardKeyArray& keys = Data().m_hardKeys;
  for (int i = 0; i < panelKeys && i < static_cast<int>(keys.size()); ++i) {
    if (!keys[static_cast<size_t>(i)]) continue;
    CString text;
    if (useInitial) {
      // Cleared for each key, so a key for which the panel writes nothing gets an empty text and
      // not its predecessor's join.
      char own[PNL_TEXT_SIZE] = {};
      GetPanel().GetHardkeyInitialJoin(own, i, PNL_TEXT_SIZE);
      text = own;
    } else {
      text.Format("%d", i + 1);
    }
    keys[static_cast<size_t>(i)]->m_strJoin = text;
  }
}

// Copies from the project's keys by position, so run it after ResetProjectHardKeyJoins when both
// are to be reset; otherwise the page receives the old numbers.
void CJoinUsage::ResetPageHardKeyJoins(CPrjItem* page) {
  if (!page) return;
  const int perPage = GetPanel().GetHardKeysForPage();
  CPageData& data = *page->GetPageData();
  if (perPage <= 0 || data.m_hardKeys.empty()) return;
  const HardKeyArray& project = Data().m_hardKeys;
  for (int i = 0; i < static_cast<int>(data.m_hardKeys.size()) && i < perPage && i < static_cast<int>(project.size());
       ++i) {
    HARDKEYS* key = data.m_hardKeys[static_cast<size_t>(i)].get();
    if (!key) continue;
    const HARDKEYS* own = project[static_cast<size_t>(i)].get();
    // A key follows the project's key of the same index when the page uses the project keys or its
    // m_nKeyInt0 is set. In all other cases it gets "None", which reads back as join 0.
    key->m_strJoin = (data.m_bUseProjectKeys || key->m_nKeyInt0) && own ? own->m_strJoin : CString("None");
  }
}

// ---- Join usage -------------------------------------------------------------------------------------

int CJoinUsage::IsDigitalJoinUsed(int join, int, int, CObArray* users) {
  // Works in two modes. Without a users list the first hit returns 1 at once; with one the search
  // goes on through the whole project and gathers each user a single time. The analog and serial
  // checks follow the same pattern.
  bool found = false;
  auto hit = [&](CObject* user) {
    found = true;
    AddOnce(users, user);
  };
  // The project itself.
  const int projectJoins[] = {Data().m_nReturnJoin, Data().m_nDigitalJoin2, Data().m_nDigitalJoin3,
                              Data().m_nDigitalJoin4};
  for (int j : projectJoins) {
    if (j != join) continue;
    if (!users) return 1;
    hit(&m_document);
    break;
  }
  // Skipped when a project join has matched, since the hard keys would only report the same
  // document again.
  if (!found) {
    const int count = std::min(static_cast<int>(Data().m_hardKeys.size()), GetPanel().GetMaxHardKeys());
    for (int i = 0; i < count; ++i) {
      const HARDKEYS* key = Data().m_hardKeys[static_cast<size_t>(i)].get();
      // Tests the join the key really sends as well as the stored text. A key without its own join
      // can thus occupy a number: where the position decides, the key at index 2 makes join 3
      // used.
      if (!key || (GetHardKeyJoin(key, i) != join && JoinNumber(key->m_strJoin) != join)) continue;
      if (!users) return 1;
      hit(&m_document);
      break;
    }
  }
  const int pageKeys = GetPanel().GetHardKeysForPage();
  CPrjDocIterator it(&m_document);
  for (CPrjItem* page = it.GetFirstPage(); page && (!found || users); page = it.GetNextPage()) {
    CPageData& data = *page->GetPageData();
    // Two joins in one value: 0x00050007 holds join 5 in the high word and join 7 in the low word.
    const DWORD packed = data.m_nIndicatorJoins;
    const bool pageJoin = data.GetJoin().GetNumber() == join || static_cast<int>(HIWORD(packed)) == join ||
                          static_cast<int>(LOWORD(packed)) == join;
    if (pageJoin) {
      if (!users) return 1;
      hit(page);
    }
    // Here the key itself is listed as the user, not its page, so several keys of one page can
    // appear.
    if (pageKeys > 0 && !data.m_bUseProjectKeys) {
      for (size_t i = 0; i < data.m_hardKeys.size(); ++i) {
        HARDKEYS* key = data.m_hardKeys[i].get();
        if (!key || JoinNumber(key->m_strJoin) != join) continue;
        if (!users) return 1;
        hit(key);
      }
    }
    CObList& list = *page->GetDrawObjList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
      if (page->IsSoundManagerPage() && object->GetClassID() != kSoundObject) continue;
      pnlSetCurrectObjID(object->GetClassID());
      if (!object->MatchDigitalJoin(join, FALSE, 0, 0)) continue;
      if (!users) return 1;
      // The sound-manager page answers for its sounds as a whole.
      hit(page->IsSoundManagerPage() ? static_cast<CObject*>(page) : object);
    }
  }
  for (int i = 0; i < Data().m_embedApps.GetCount(); ++i) {
    CEmbedApp* app = Data().m_embedApps.GetAt(i);
    // The open-close join is digital only for type 0; for other types -1 takes its place, which no
    // valid join equals.
    const int joins[] = {app->m_nDigitalJoin, app->m_nFileDialogDigitalJoin, app->m_nDisplayModeJoin,
                         app->m_nOpenCloseJoinType == 0 ? app->m_nOpenCloseAnalogJoin : -1};
    for (int j : joins) {
      if (j != join) continue;
      if (!users) return 1;
      hit(app);
      break;
    }
  }
  return found ? 1 : 0;
}

int CJoinUsage::IsAnalogJoinUsed(int join, int value1, int value2, int value3, CObArray* users) {
  bool found = false;
  auto hit = [&](CObject* user) {
    found = true;
    AddOnce(users, user);
  };
  (void)value2;
  (void)value3;
  CPrjDocIterator it(&m_document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    CPageData& data = *page->GetPageData();
    if (page->IsPopupWindow()) {
      // Entries 3 to 6 are the position and size joins. One match is enough to list the page,
      // hence the break.
      for (int i = 3; i <= 6; ++i) {
        if (data.m_popup[i] != join) continue;
        if (!users) return 1;
        hit(page);
        break;
      }
    }
    // Placed after the popup test, so only the objects of the sound manager page are left out.
    if (page->IsSoundManagerPage()) continue;
    CObList& list = *page->GetDrawObjList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
      // MatchAnalogJoin reports through these which of the object's joins matched; only its return
      // value matters here.
      BOOL main = FALSE, mode = FALSE, scroll = FALSE;
      if (!object->MatchAnalogJoin(join, FALSE, value1, &main, &mode, &scroll, 0)) continue;
      if (!users) return 1;
      hit(object);
    }
  }
  for (int i = 0; i < Data().m_embedApps.GetCount(); ++i) {
    CEmbedApp* app = Data().m_embedApps.GetAt(i);
    for (int j : app->m_cameraJoins) {
      if (j != join) continue;
      if (!users) return 1;
      hit(app);
      break;
    }
  }
  const int projectJoins[] = {Data().m_nConnectJoin, Data().m_nAnnotationJoin, Data().m_nErrorJoin,
                              Data().m_nCaptureJoin, Data().m_nDisplayOutputJoin};
  for (int j : projectJoins) {
    if (j != join) continue;
    if (!users) return 1;
    hit(&m_document);
    break;
  }
  return found ? 1 : 0;
}

int CJoinUsage::IsSerialJoinUsed(int join, CObArray* users) {
  bool found = false;
  auto hit = [&](CObject* user) {
    found = true;
    AddOnce(users, user);
  };
  CPrjDocIterator it(&m_document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->IsSoundManagerPage()) continue;
    CPageData& data = *page->GetPageData();
    if (data.m_nHeaderJoin == join || data.m_nFooterJoin == join) {
      if (!users) return 1;
      hit(page);
    }
    CObList& list = *page->GetDrawObjList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
      // Objects of this class are never reported as users of a serial join.
      if (object->GetClassID() == kSubpageRef) continue;
      if (!object->MatchSerialJoin(join, FALSE, 0, 0)) continue;
      if (!users) return 1;
      hit(object);
    }
  }
  for (int i = 0; i < Data().m_embedApps.GetCount(); ++i) {
    CEmbedApp* app = Data().m_embedApps.GetAt(i);
    if (app->m_nSerialJoin != join) continue;
    if (!users) return 1;
    hit(app);
  }
  if (Data().m_nKeyboardSerialJoin == join) {
    if (!users) return 1;
    hit(&m_document);
  }
  return found ? 1 : 0;
}

// ---- Automatic join numbers ---------------------------------------------------------------------------

int CJoinUsage::IsJoinInUsableRange(const qvpanelcaps::PanelRef& panel, int join, int kind, int maximum) {
  if (join < 1) return 0;
  // Up to the maximum a join is accepted without asking the panel. Above it the join is still
  // usable unless the panel reserves it.
  if (join <= maximum) return 1;
  // The kinds are those of the tool's requests (4 serial); the panel
  // library numbers them 1 to 3.
  return panel.IsReservedJoin(join, kind == 4 ? 3 : kind) ? 0 : 1;
}

namespace {

// Asks the configuration tool first: its positive answer is the join, a
// negative one keeps the suggestion; 0 means "search here".
int AskTool(CQuorvelApp& app, int kind, int suggested) {
  // Without wizard mode or a link to the tool the answer is 0, which sends the caller on to its
  // own search.
  if (!app.IsWizardMode() || !app.GetConfigToolLink()) return 0;
  const int answer = app.GetConfigToolLink()->RequestFreeJoin(kind, suggested);
  // A negative answer with a suggestion of 0 also ends as 0, so the search in the project still
  // takes place.
  return answer < 0 ? suggested : answer;
}

}  // namespace

// The tool's answer is returned without a check against the project. Otherwise the lowest number
// that is neither used nor protected is taken: with joins 1 and 2 used and 3 to 10 protected the
// result is 11. A return of 0 means none was left and the user has been told.
int CJoinUsage::GetFreeDigitalJoin(int suggested) {
  if (const int tool = AskTool(m_document.GetProgram(), 1, suggested)) return tool;
  const int maximum = GetPanel().GetMaxDigitalJoin();
  // Each candidate is a search through the project that ends at its first hit, so the cost grows
  // with the number of low joins in use. Nothing is reserved: asking twice without assigning the
  // join returns the same number.
  for (int join = 1; join < maximum; ++join)
    if (!IsDigitalJoinUsed(join) && !InRange(join, Data().m_protect.m_nDigitalFrom, Data().m_protect.m_nDigitalTo))
      return join;
  m_document.Report("Out of digital join numbers to assign", MB_ICONWARNING);
  return 0;
}

int CJoinUsage::GetFreeAnalogJoin(int suggested) {
  if (const int tool = AskTool(m_document.GetProgram(), 2, suggested)) return tool;
  // Analog joins are tried from 1 to 1024 whatever the panel, while the digital search takes its
  // limit from the panel.
  for (int join = 1; join <= 1024; ++join)
    if (!IsAnalogJoinUsed(join) && !InRange(join, Data().m_protect.m_nAnalogFrom, Data().m_protect.m_nAnalogTo))
      return join;
  m_document.Report("Out of analog join numbers to assign", MB_ICONWARNING);
  return 0;
}

int CJoinUsage::GetFreeSerialJoin(int suggested) {
  // Serial requests use kind 4, not 3; IsJoinInUsableRange translates the same number for the
  // panel library.
  if (const int tool = AskTool(m_document.GetProgram(), 4, suggested)) return tool;
  for (int join = 1; join <= 1024; ++join)
    if (!IsSerialJoinUsed(join) && !InRange(join, Data().m_protect.m_nSerialFrom, Data().m_protect.m_nSerialTo))
      return join;
  m_document.Report("Out of serial join numbers to assign", MB_ICONWARNING);
  return 0;
}

}  // namespace qv::document
