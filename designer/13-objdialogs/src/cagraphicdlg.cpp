/*
 * Edits the graphic of a scratch object in its inactive and active states and, on panels with
 * navigation, in their highlighted forms, all through one shared graphic page. The scratch
 * object's m_bShowsActive and m_bHighlighted flags say which state the page stands for, and
 * ShownState turns them into the record to load or store. A state switch therefore stores the
 * page, moves the flags and then loads. The assign choices record which states the result is meant
 * for.
 */
#include "qvobjdialogs/cagraphicdlg.h"

#include <memory>

#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

constexpr int kScratchTemplateSelector = 7;
constexpr int kScratchPanelCode = 1;

}  // namespace

CAGraphicDlg::CAGraphicDlg(CDrawObj* scratch, int pageFlag)
    : CObjectPropDialog(scratch, kCaption, kScratchPanelCode, kScratchTemplateSelector),
      m_scratch(scratch),
      m_pageFlag(pageFlag) {
  // The scratch object may be null; the dialog then shows a blank graphic and stores nothing.
  // Clearing both flags makes it start on the plain inactive state.
  if (m_scratch) {
    m_scratch->m_bShowsActive = 0;
    m_scratch->m_bHighlighted = 0;
  }
  LoadFromObject();
}

CAGraphicDlg::~CAGraphicDlg() = default;

CDrawObjPropState* CAGraphicDlg::ShownState() const {
  if (!m_scratch) return nullptr;
  // The highlighted flag counts only in navigation mode. Without that mode, choosing Hi/Active
  // still works on the plain active record.
  if (m_navigationMode && m_scratch->m_bHighlighted)
    return m_scratch->m_bShowsActive ? m_scratch->GetActiveThemePropState(-1)
                                     : m_scratch->GetInactiveThemePropState(-1);
  return m_scratch->m_bShowsActive ? m_scratch->GetActivePropState(-1) : m_scratch->GetInactivePropState(-1);
}

void CAGraphicDlg::LoadFromObject() {
  // The page is added once; the sheet owns it and m_page only points to it.
  if (!m_page) {
    auto page = std::make_unique<CButtonGraphicPage>(*this);
    m_page = page.get();
    GetSheet().AddPage(std::move(page));
  }
  ResetGraphicPage();
}

void CAGraphicDlg::StoreToObject() { StoreStateGraphic(); }

void CAGraphicDlg::LoadStateGraphic() {
  CDrawObjPropState* state = ShownState();
  if (!m_page || !state) return;
  LoadGraphicPage(*m_page, *m_scratch, *state);
  m_page->UpdateControls();
}

void CAGraphicDlg::StoreStateGraphic() {
  CDrawObjPropState* state = ShownState();
  if (!m_page || !state || !m_scratch) return;
  StoreGraphicPage(*m_page, *m_scratch, *state);
}

// The page shows the empty graphic: the values of a new button's state.
void CAGraphicDlg::ResetGraphicPage() {
  if (!m_page) return;
  // The temporary object lives until the function returns, which is long enough to copy its state
  // into the page. Class 20 stands in when there is no scratch object.
  std::unique_ptr<CDrawObj> blank{
      CQWNObjectFactory().NewObject(m_scratch ? m_scratch->GetClassID() : 20, TRUE, 0, 0, 10, 10)};
  if (CDrawObjPropState* state = blank ? blank->GetInactivePropState(-1) : nullptr)
    LoadGraphicPage(*m_page, *blank, *state);
  m_page->SetImageFile(CString());
  m_page->UpdateControls();
}

void CAGraphicDlg::ShowState(BOOL active, BOOL highlighted) {
  if (!m_scratch) return;
  m_scratch->m_bShowsActive = active ? 1 : 0;
  m_scratch->m_bHighlighted = highlighted ? 1 : 0;
}

void CAGraphicDlg::Changed() {
  if (IObjectPropDialogHost* host = GetHost()) host->ShowFrameControls();
}

void CAGraphicDlg::RefreshSubDialogs() {
  // Only navigation values 1 and 2 lead to the four-entry list; other panels keep the pair of
  // state buttons.
  if (const int navigation = GetPanel().GetNavigation(); navigation != 1 && navigation != 2) {
    m_controls.checkedPair = kInactiveStateId;
    Changed();
    return;
  }
  m_controls.editListShown = TRUE;
  m_controls.hiChoicesShown = TRUE;
  m_controls.pairShown = FALSE;
  m_controls.bothLabel = "All";
  // The order is fixed by OnEditStateChanged, which switches on the index: 0 inactive, 1 active, 2
  // highlighted inactive, 3 highlighted active.
  m_controls.editEntries = {"Inactive state", "Active state", "Hi/Inactive state", "Hi/Active state"};
  m_controls.editSelection = 0;
  ShowState(FALSE, FALSE);
  m_navigationMode = TRUE;
  Changed();
}

void CAGraphicDlg::OnInitDialog() {
  CObjectPropDialog::OnInitDialog();
  m_controls.checkedChoice = kAssignBoth;
  if (m_page) m_page->UpdateControls();
  RefreshSubDialogs();
  SetInitialFocus();
}

void CAGraphicDlg::TakeSingleChoice(int choice, BOOL active, BOOL inactive, BOOL hiActive, BOOL hiInactive,
                                    BOOL showActive, BOOL showHighlight) {
  m_assignActive = active;
  m_assignInactive = inactive;
  m_assignHiActive = hiActive;
  m_assignHiInactive = hiInactive;
  // The page keeps what it shows; OK stores it into the state chosen.
  ShowState(showActive, showHighlight);
  m_controls.checkedChoice = choice;
  m_controls.pairShown = FALSE;
  m_controls.groupShown = FALSE;
  m_controls.editListShown = FALSE;
  m_controls.okEnabled = TRUE;
  Changed();
}

void CAGraphicDlg::OnAssignInactive() { TakeSingleChoice(kAssignInactive, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE); }
void CAGraphicDlg::OnAssignActive() { TakeSingleChoice(kAssignActive, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE); }
// The highlighted pair is passed active first, so the fourth argument selects Hi/Inactive here.
// The last two arguments set the state shown: not active, but highlighted.
void CAGraphicDlg::OnAssignHiInactive() { TakeSingleChoice(kAssignHiInactive, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE); }
void CAGraphicDlg::OnAssignHiActive() { TakeSingleChoice(kAssignHiActive, FALSE, FALSE, TRUE, FALSE, TRUE, TRUE); }

void CAGraphicDlg::OnAssignBoth() {
  if (m_navigationMode) {
    if (m_scratch) m_scratch->m_bHighlighted = 0;
    m_assignHiActive = TRUE;
    m_assignHiInactive = TRUE;
    m_controls.pairShown = FALSE;
    m_controls.editListShown = TRUE;
    m_controls.editSelection = 0;
  } else {
    m_controls.checkedPair = kInactiveStateId;
    m_controls.pairShown = TRUE;
  }
  m_controls.checkedChoice = kAssignBoth;
  m_controls.groupShown = TRUE;
  // The flag must be cleared before the load, because LoadStateGraphic finds its record through
  // it.
  if (m_scratch) m_scratch->m_bShowsActive = 0;
  LoadStateGraphic();
  m_assignActive = TRUE;
  m_assignInactive = TRUE;
  // OK waits for the active state to be visited.
  m_controls.okEnabled = FALSE;
  Changed();
}

void CAGraphicDlg::OnStateButton(int controlId) {
  if (controlId == kActiveStateId) {
    m_controls.checkedPair = kActiveStateId;
    m_controls.okEnabled = TRUE;
    // Stored while the flags still name the state being left; after ShowState the values would
    // land in the wrong record.
    StoreStateGraphic();
    ShowState(TRUE, FALSE);
    // The first visit to the active state starts from a blank graphic. Later visits load what was
    // stored there.
    if (m_pageShown)
      LoadStateGraphic();
    else
      ResetGraphicPage();
    m_pageShown = TRUE;
  } else if (controlId == kInactiveStateId) {
    m_controls.checkedPair = kInactiveStateId;
    StoreStateGraphic();
    ShowState(FALSE, FALSE);
    LoadStateGraphic();
  }
  Changed();
}

void CAGraphicDlg::OnEditStateChanged(int index) {
  m_controls.editSelection = index;
  switch (index) {
    case 0: OnStateButton(kInactiveStateId); break;
    case 1: OnStateButton(kActiveStateId); break;
    case 2:
      StoreStateGraphic();
      ShowState(FALSE, TRUE);
      LoadStateGraphic();
      Changed();
      break;
    case 3:
      // Visiting either active entry, 1 or 3, releases the OK button.
      m_controls.okEnabled = TRUE;
      StoreStateGraphic();
      ShowState(TRUE, TRUE);
      LoadStateGraphic();
      Changed();
      break;
    default: break;
  }
}

BOOL CAGraphicDlg::OnOK() {
  // When the base dialog refuses to close, the scratch object is left as it was.
  if (!CObjectPropDialog::OnOK()) return FALSE;
  // The values on the page land in the state shown last.
  StoreStateGraphic();
  return TRUE;
}

void CAGraphicDlg::CollectControls(std::vector<NavControlRef>& list) {
  for (const char* name : {kOkName, kCancelName, kHelpName, "m_assignInactive", "m_assignActive", "m_assignBoth"})
    list.push_back({nullptr, name});
  GetSheet().ListNavigationControls(list);
}

}  // namespace qv::objdialogs
