// The page view's commands: keys, the context menu, editing commands as
// one undo step each, and their update rules.
#include <algorithm>
#include <cstring>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/modelhost.h"
#include "qvdocument/actions.h"
#include "qvdocument/pagegroup.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectclipboard.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/kinddraw.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/script.h"
#include "qvobjects/subobject.h"
#include "qvdocument/pageops.h"
#include "qvui/clipboard.h"
#include "qvwizard/logicgroup.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagemenu.h"
#include "qvpageview/richpagesession.h"
#include "qvthemes/thememgr.h"
#include "qvpageview/viewcommands.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

using namespace qv::views;

namespace {

// A null document answers FALSE here, so this test alone never proves that a document exists; code
// that goes on to use the document tests the pointer separately.
BOOL IsTemplateDocument(CPrjDoc* document) { return document && document->IsTemplate(); }

// Projects of the panels whose pages are drawn by the graphics engine.
BOOL IsKelvoGraphicsProject(CPrjDoc* document) {
  // Only the answer 2 counts, and a null document is no graphics project. This is a different test
  // from CPrjDoc::IsKelvoGraphicsProject: the rule of kCmdClearKelvoObjectIds asks for this one to
  // be false and the member to be true at once, so the two cannot be exchanged.
  return document && pnlIsPropSupport(pnl::kPropRichControlProjects, 0, 1, document->GetPanelType()) == 2;
}

// Scripted controls keep their properties to their script.
constexpr int kTypeScriptedControl = 35;
// These values are compared with GetClassID(). Paste uses the image and panel button types to
// decide whether pictures have to be imported, and the subpage reference type picks out the
// objects that DeleteSelection checks against the page-group rules.
constexpr int kTypeSubpageReference = 10, kTypeImage = 19, kTypePanelButton = 20;

// Join clean-up commands of the Edit menu.
enum : UINT {
  kCmdClearAllJoins = 33178,
  kCmdClearAnalogJoins = 33179,
  kCmdClearDigitalJoins = 33180,
  kCmdClearSerialJoins = 33181,
  kCmdClearKelvoObjectIds = 33301
};

// The update rule of a click-assign value mode (6 to 20).
BOOL ClickAssignModeEnabled(CPrjDoc* document, int mode) {
  // These refusals hold for every value mode and come before the first GetPanel() call, which
  // needs a document.
  if (!document || document->IsTemplate() || IsKelvoGraphicsProject(document)) return FALSE;
  // Each row names a mode, a panel property id and a property value. When the panel answers 1 for
  // that pair the mode is off: mode 12, for example, asks about property 1077 with value 0. A mode
  // without a row goes straight on to the switch below.
  static const struct {
    int mode, id, value;
  } unsupported[] = {{7, 1042, 4}, {12, 1077, 0}, {13, 1072, 1}, {17, 1460, 2}, {11, 130, 1}, {10, 122, 2}};
  // Passing the table is not enough for a mode that also has a case below. Mode 13 needs an answer
  // other than 1 for property 1072 and then a panel of the rich family as well; mode 17 likewise
  // has to pass both tests.
  for (const auto& rule : unsupported)
    if (rule.mode == mode && document->GetPanel().GetPropsSupportForPrj(rule.id, rule.value) == 1) return FALSE;
  const int code = document->GetPanel().GetPanelCode();
  // Modes 9 and 18 are exact opposites: on panel code 5 mode 9 is on and mode 18 off, on code 3 it
  // is the other way round. A new panel code for one of them has to be added to both lines. A mode
  // without a case is enabled, so the range of the number is not checked here.
  switch (mode) {
    case 9: return code == 2 || code == 5 || code == 8;
    case 18: return code != 2 && code != 5 && code != 8;
    case 14: return document->GetPanel().GetCompilerType() != 12;
    case 13: return IsRichPanelFamily(document->GetPanel());
    case 17: return IsPanelSliderSupported(document->GetPanel());
    default: return TRUE;
  }
}

// The update rule of the click-assign join commands.
BOOL ClickAssignJoinEnabled(CPrjDoc* document, int mode) {
  // Joins have one refusal more than the value modes: while the document's logic pick is active no
  // join mode is offered.
  if (!document || document->IsLogicPickActive() || document->IsTemplate() || IsKelvoGraphicsProject(document))
    return FALSE;
  // Unlike the value modes, a join mode without a case is refused, so a new join mode stays
  // disabled until it gets a line here. Mode 1 needs nothing beyond the checks above, while 2, 3
  // and 22 fall away on a panel of feedback type 1.
  switch (mode) {
    case 1: return TRUE;
    case 2:
    case 3:
    case 22: return document->GetPanel().GetFeedbackType() != 1;
    case 4:
    case 5: {
      const int code = document->GetPanel().GetPanelCode();
      // All three parts must hold. A panel of code 3 with its logic disabled passes in a project
      // that is not a graphics project; the same panel with logic enabled does not.
      return (code == 3 || code == 4 || document->GetPanel().GetCompilerType() == 12) &&
             !document->GetPanel().LogicEnabled() && !document->IsKelvoGraphicsProject();
    }
    default: return FALSE;
  }
}

// The arrange commands and their codes for CPageView::Arrange.
const std::pair<UINT, int> kArrangeCommands[] = {
    {kCmdAlignLeft, 0},       {kCmdAlignRight, 1},          {kCmdAlignTop, 2},          {kCmdAlignBottom, 3},
    {kCmdAlignHCenters, 4},   {kCmdAlignVCenters, 5},       {kCmdSameWidth, 6},         {kCmdSameHeight, 7},
    {kCmdSameSize, 8},        {kCmdSpaceAcross, 9},         {kCmdSpaceDown, 10},        {kCmdCenterHorizontal, 11},
    {kCmdCenterVertical, 12}, {kCmdSpaceAcrossBetween, 33}, {kCmdSpaceDownBetween, 34},
};

}  // namespace

// ---- Keys ----------------------------------------------------------------------------------------

BOOL CPageView::OnKeyDown(UINT key, BOOL ctrl, BOOL shift, BOOL alt) {
  // TRUE means the key was used up and FALSE leaves it to the caller. The order of the tests
  // matters: Tab is taken before the container sees the key, and the container comes before the
  // view's own shortcuts, so a key it accepts never moves the page's objects as well.
  if (!m_pPageItem) return FALSE;
  // Tab and Shift+Tab step through a rich page's controls.
  if (m_pRichPage && key == kVkTab && !ctrl && !alt) {
    // Shift reverses the direction, so the argument is TRUE for a plain Tab. This has to be
    // handled here for Shift+Tab, because the container's OnKeyDown below is called only without
    // Shift.
    m_pRichPage->SelectNextChild(!shift);
    return TRUE;
  }
  // The selection of a rich page's container takes its keys.
  if (m_pRichPage && !shift && !alt && m_pRichPage->OnKeyDown(key, ctrl)) return TRUE;
  // The feedback dialog follows the selected object: while it is open the
  // keys neither move objects nor step the selection.
  const BOOL feedbackOpen = m_pHost && m_pHost->IsFeedbackDialogOpen();
  // Only moves and selection steps are held back while the dialog is open; resizing, zooming and
  // the other ids still go through. The lambda returns nothing, so a key counts as handled even
  // when its command was held back or found disabled.
  auto run = [this, feedbackOpen](UINT id) {
    switch (id) {
      case kCmdMoveLeft1:
      case kCmdMoveRight1:
      case kCmdMoveUp1:
      case kCmdMoveDown1:
      case kCmdMoveLeft4:
      case kCmdMoveRight4:
      case kCmdMoveUp4:
      case kCmdMoveDown4:
      case kCmdSelectNext:
      case kCmdSelectPrevious:
        if (feedbackOpen) return;
        break;
      default: break;
    }
    // Going through OnCommand applies the same update rule as the menu, so a shortcut does nothing
    // where its menu entry would be disabled.
    OnCommand(id);
  };
  // Plain arrows move by 4 and Ctrl+arrows by 1; Shift+arrows resize by 4 and Ctrl+Shift+arrows by
  // 1. The most specific combination is tested first and each block returns for every key, so a
  // combination never falls through to a plainer one: Ctrl+Shift+Delete returns FALSE instead of
  // deleting.
  if (ctrl && shift) {
    switch (key) {
      case kVkLeft: run(kCmdNarrow1); return TRUE;
      case kVkRight: run(kCmdWiden1); return TRUE;
      case kVkUp: run(kCmdShorten1); return TRUE;
      case kVkDown: run(kCmdLengthen1); return TRUE;
      case 'G': GroupSelection(FALSE); return TRUE;
      // Project-wide switches kept off the menus.
      case kVkF1:
      case kVkF2: {
        if (!m_pDocument) return TRUE;
        const BOOL on = key == kVkF1 ? TRUE : FALSE;
        // The box only announces the change. It has an OK button alone and its answer is not read,
        // so the flag is set in either case.
        AppMessageBox(
            on ? "This will set Replace Graphic Flag to TRUE." : "This will set Replace Graphic Flag to FALSE.", MB_OK);
        m_pDocument->SetReplaceGraphicFlag(on);
        return TRUE;
      }
      // The key is used up even without a document, as for F1 and F2 above.
      case kVkF3:
        if (m_pDocument) m_pDocument->CleanUpInvalidObjects();
        return TRUE;
      default: return FALSE;
    }
  }
  // Windows reports AltGr as Ctrl+Alt. Leaving Alt out keeps a character typed with AltGr, such as
  // AltGr+E, from being taken for Ctrl+E.
  if (ctrl && !alt) {
    switch (key) {
      case kVkLeft: run(kCmdMoveLeft1); return TRUE;
      case kVkRight: run(kCmdMoveRight1); return TRUE;
      case kVkUp: run(kCmdMoveUp1); return TRUE;
      case kVkDown: run(kCmdMoveDown1); return TRUE;
      // Ctrl+Insert here and Shift+Insert in the next block are the older copy and paste keys;
      // they run the same commands as Ctrl+C and Ctrl+V.
      case kVkInsert:
      case 'C': run(kCmdCopy); return TRUE;
      case '0':
      case kVkNumpad0: run(kCmdZoomReset); return TRUE;
      case 'A': run(kCmdSelectAll); return TRUE;
      case 'E': EditSelectionNavigationName(); return TRUE;
      case 'G': GroupSelection(TRUE); return TRUE;
      case 'T': StartTemplateDataClickAssign(); return TRUE;
      case 'V': run(kCmdPaste); return TRUE;
      case 'W': ShowSelectionNavigation(); return TRUE;
      case 'X': run(kCmdCut); return TRUE;
      case 'Y': run(kCmdRedo); return TRUE;
      case 'Z': run(kCmdUndo); return TRUE;
      case kVkAdd:
      case kVkOemPlus: run(kCmdZoomIn); return TRUE;
      case kVkSubtract:
      case kVkOemMinus: run(kCmdZoomOut); return TRUE;
      default: return FALSE;
    }
  }
  if (shift) {
    switch (key) {
      // Shift+Tab gets this far only on a page without a rich container, since such a container
      // has already taken it at the top.
      case kVkTab: run(kCmdSelectPrevious); return TRUE;
      case kVkLeft: run(kCmdNarrow4); return TRUE;
      case kVkRight: run(kCmdWiden4); return TRUE;
      case kVkUp: run(kCmdShorten4); return TRUE;
      case kVkDown: run(kCmdLengthen4); return TRUE;
      case kVkInsert: run(kCmdPaste); return TRUE;
      default: return FALSE;
    }
  }
  switch (key) {
    case kVkTab: run(kCmdSelectNext); return TRUE;
    case kVkLeft: run(kCmdMoveLeft4); return TRUE;
    case kVkRight: run(kCmdMoveRight4); return TRUE;
    case kVkUp: run(kCmdMoveUp4); return TRUE;
    case kVkDown: run(kCmdMoveDown4); return TRUE;
    case kVkDelete: run(kCmdDelete); return TRUE;
    case kVkReturn: run(kCmdPropertiesKey); return TRUE;
    case kVkF3: run(kCmdToggleJoinNumbers); return TRUE;
    case kVkF4: run(kCmdToggleGroupMarks); return TRUE;
    default: return FALSE;
  }
}

// ---- Context menu --------------------------------------------------------------------------------

int CPageView::OnRButtonDown(UINT flags, const CPoint& client) {
  // Returns the id of the chosen menu entry, or 0 when there is no page, nothing was chosen or the
  // view went away during the press.
  if (!m_pPageItem) return 0;
  HideToolTip();
  // Two coordinate systems are in use from here on: `page` is for hit testing, for the notices to
  // the tool and for the remembered context point, while `client` stays untouched for the select
  // tool and for placing the menu.
  CPoint page(client);
  ClientToDoc(page);
  m_ptContext = page;
  // A rich page's container has menus of its own.
  if (m_pRichPage) {
    // The tool that drives the program may add its entries first (and may
    // close this page meanwhile).
    if (CConfigToolLink* tool = GetProgram().GetDrivingTool()) {
      // The weak pointer keeps nothing alive; it only tells whether the view still exists. After a
      // call that may close the page it has to be checked before any member is touched, because
      // `this` may be gone by then.
      const std::weak_ptr<int> alive = Life();
      tool->NotifyObjectRightClick(m_pPageItem, page.x, page.y);
      if (alive.expired()) return 0;
    }
    // The tool has been notified before the entries are gathered, so whatever it adds in answer
    // can be part of this menu.
    std::vector<std::pair<int, CString>> entries = m_pRichPage->ContextMenu(page);
    AddToolEntriesAround(entries, m_pDocument);
    InvalidateAll();
    static_assert(IPageViewHost::kCheckedEntry == CRichPageSession::kMenuChecked);
    // The checked mark travels as a bit inside the entry id, and the assertion above lets the
    // session's entries go to the host unchanged. The bit is masked off the answer, since
    // otherwise a checked entry would come back under an id that matches no action.
    const int chosen = (m_pHost ? m_pHost->TrackContextMenu(entries, client) : 0) & ~IPageViewHost::kCheckedEntry;
    // Tool entries and page entries share one list, so the owner of the chosen id has to be
    // settled first; only the remaining ids go to the rich page's own actions.
    if (IsToolMenuEntry(GetProgram(), chosen)) {
      RunContextEntry(*this, chosen);
    } else if (chosen > 0) {
      // The entry's action runs with this view (the grid's spacing is
      // chosen in its dialog).
      qv::views::RichPageMenuContext situation{m_pRichPage.get(), this, m_pDocument, m_pRichPage->MenuOnControl()};
      qv::views::RunRichPageMenuAction(situation, static_cast<UINT>(chosen));
    }
    InvalidateAll();
    return chosen;
  }
  // A right press ends an insertion tool: with the subpage tool current the kind becomes
  // kToolSelect, so the press places nothing. Direct Select is kept, and with it the tool kind
  // that DeleteSelection and Paste look at when objects belong to groups.
  SetCurrentToolKind(RightPressToolKind());
  // The configuration tool may run while it handles a notice of the press
  // and close this page: nothing more is done then.
  const std::weak_ptr<int> alive = Life();
  if (auto* tool = dynamic_cast<CSelectTool*>(CDrawTool::FindTool(GetCurrentToolKind())))
    tool->OnButtonPress(*this, flags | kMkRButton, client);
  if (alive.expired()) return 0;
  m_rubberBand.SetRectEmpty();  // a right press starts no rubber band
  // The hit test comes after the select tool has dealt with the press and the view is known to
  // exist still. A null hit means the press landed on the page itself.
  CDrawObj* hit = HitTest(page);
  OnRightPressHit(hit);
  if (alive.expired()) return 0;
  // The tool that drives the program may add its entries to the menu.
  if (CConfigToolLink* tool = GetProgram().GetDrivingTool()) {
    // With no object under the pointer the page stands in as the clicked item, so the tool gets an
    // item either way.
    CObject* item = hit ? static_cast<CObject*>(hit) : m_pPageItem;
    tool->NotifyObjectRightClick(item, page.x, page.y);
    if (alive.expired()) return 0;
  }
  const std::vector<std::pair<int, CString>> entries = ShownContextEntries(BuildContextMenu(*this));
  // Without a host there is no menu, which counts as choosing nothing.
  const int chosen = m_pHost ? m_pHost->TrackContextMenu(entries, client) : 0;
  if (chosen > 0) RunContextEntry(*this, chosen);
  return chosen;
}

int CPageView::RightPressToolKind() const {
  return GetCurrentToolKind() == kToolDirectSelect ? kToolDirectSelect : kToolSelect;
}

// A rich page's container takes no value mode.
BOOL CPageView::IsClickAssignModeEnabled(int mode) const {
  return !m_pRichPage && ClickAssignModeEnabled(m_pDocument, mode);
}

// A rich page's container is given digital, analog, serial and Kelvo
// Object ID joins, in a Kelvo Graphics project too.
BOOL CPageView::IsClickAssignJoinEnabled(int mode) const {
  if (!m_pRichPage) return ClickAssignJoinEnabled(m_pDocument, mode);
  // The shared rule refuses every graphics project and so cannot be used for a rich page. Its
  // other refusals, logic pick and template, are therefore repeated here.
  if (!m_pDocument || m_pDocument->IsLogicPickActive() || m_pDocument->IsTemplate()) return FALSE;
  if (mode == 1) return TRUE;
  // Modes 4 and 5, which the shared rule can allow, are not in this list and stay off for a rich
  // page.
  return (mode == 2 || mode == 3 || mode == 22) && GetPanel().GetFeedbackType() != 1;
}

void CPageView::OnClickAssigned(CDrawObj* hit) {
  // A press that hit nothing is ignored, and so is a scripted control.
  if (hit && hit->GetClassID() != kTypeScriptedControl) ShowObjectProperties(m_pDocument, hit);
}

// ---- Editing operations ------------------------------------------------------------------------------

BOOL CPageView::ResetRotatedLayout() {
  if (!m_pRichPage) return FALSE;
  // This change is not recorded as a step by the view, which is why the command asks the designer
  // first.
  m_pRichPage->ResetRotatedLayout();
  // The page may have turned back: other extents.
  SetScrollPosition(m_scroll);
  if (m_pHost) m_pHost->ScrollChanged();
  InvalidateAll();
  return TRUE;
}

// Moves the unlocked objects of the selection and records one step for all of them. With dx 4 and
// dy 0 an object at left 10, right 50 is asked to go to left 14, right 54. Locked objects are
// passed over but stay selected.
BOOL CPageView::MoveSelection(int dx, int dy, int type) {
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  auto step = std::make_unique<CActionStep>();
  BOOL moved = FALSE;
  for (CDrawObj* object : GetSelectedObjects()) {
    if (object->IsLocked()) continue;
    // The action has to be made before MoveTo, while the object still has the position that undo
    // returns it to.
    step->AddAction(std::make_unique<CActionObj>(object, type));
    CRect rect(object->GetPosition());
    rect.OffsetRect(dx, dy);
    object->MoveTo(rect, this);
    // MoveTo has the last word on where the object ends up, so the result is read back. Only an
    // object that stands exactly at the requested rectangle counts as moved, and one such object
    // is enough for the whole selection.
    moved |= object->GetPosition() == rect;
  }
  m_pPageItem->RecalcGroupBounds();
  // With no object at its requested place the collected step is dropped here, and the undo list
  // gets no entry.
  if (!moved) return FALSE;
  // Any correction against the page edge happens before the step is recorded. It belongs to the
  // same step, and a single undo takes back both the move and the correction.
  CheckSelectionOffPage();
  InvalidateAll();
  return RecordStep(std::move(step));
}

BOOL CPageView::ResizeSelection(int dw, int dh) {
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  auto step = std::make_unique<CActionStep>();
  BOOL changed = FALSE;
  for (CDrawObj* object : GetSelectedObjects()) {
    if (object->IsLocked()) continue;
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_RESIZE_OBJECT));
    CRect rect(object->GetPosition());
    // Only the right and bottom edges are shifted, so the top left corner stays where it is. With
    // dw 4 an object 100 wide asks for 104, and with dw -1 it asks for 99.
    rect.right += dw;
    rect.bottom += dh;
    object->MoveTo(rect, this);
    // Counted as in MoveSelection: the size is read back after MoveTo, and without at least one
    // exact match no step is recorded.
    changed |= object->GetPosition() == rect;
  }
  m_pPageItem->RecalcGroupBounds();
  if (!changed) return FALSE;
  CheckSelectionOffPage();
  InvalidateAll();
  return RecordStep(std::move(step));
}

void CPageView::CheckSelectionOffPage() {
  // Answers 1 and 2 are the ones that led to a size check against the page, so only they mark the
  // page as modified.
  const int answer = BringSelectionOnPage();
  if ((answer == 1 || answer == 2) && m_pPageItem) m_pPageItem->SetModified(TRUE);
}

// Asks the selected objects in turn what to do about leaving the page and returns the last answer
// given. With three objects and the answers 1 and then 2, the first object is corrected alone, the
// second and third are corrected together without a further question, and 2 is returned.
int CPageView::BringSelectionOnPage() {
  int answer = 0;
  const std::vector<CDrawObj*> selected = GetSelectedObjects();
  for (size_t i = 0; i < selected.size(); ++i) {
    answer = selected[i]->CheckOffPage();
    if (answer == 1) {
      selected[i]->CheckSizeAgainstPage();
    } else if (answer == 2) {
      // The inner loop starts at the current object, not the next one, because the answer covers
      // this object too.
      for (size_t j = i; j < selected.size(); ++j) selected[j]->CheckSizeAgainstPage();
      break;
    } else if (answer == 4) {
      // Answer 4 ends the questions and leaves this object and the rest uncorrected. Objects
      // corrected earlier in the loop keep their correction.
      break;
    }
  }
  return answer;
}

BOOL CPageView::DeleteSelection() {
  if (!m_pPageItem || m_selection.IsEmpty() || IsTemplateDocument(m_pDocument)) return FALSE;
  // While the logic wizard builds or edits an interlock group, or its
  // feedback dialog is open, the objects it works with stay.
  if (m_pHost && (m_pHost->IsLogicWizardOpen() || m_pHost->IsFeedbackDialogOpen())) return FALSE;
  // Unless in expert mode the designer confirms first.
  if (!GetProgram().IsExpertMode() &&
      AppMessageBox("Are you sure you wish to delete the selected object(s) ?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return FALSE;
  // The wait cursor is set only after the question, so it does not show while the designer is
  // still deciding.
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  // The loop runs over a copy of the list, because RemoveFromSelection changes the selection
  // itself along the way.
  const std::vector<CDrawObj*> selected = GetSelectedObjects();
  auto step = std::make_unique<CActionStep>();
  BOOL groupNotice = FALSE;
  const bool pageGroups = GetPanel().GetPageGroupType() != 0;
  // The configuration tool hears of every object that goes, then once
  // that the deletion is over.
  CConfigToolLink* tool = GetProgram().GetConfigToolLink();
  // Set once the tool has heard of a deletion. It keeps the closing notice from being sent when
  // every object was passed over.
  bool toolTold = false;
  // The last selected first; each action takes its object off the page and
  // keeps it, so undo brings back the same object.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    CDrawObj* object = *it;
    // Direct Select reaches single members of a group, so this tool must not delete them one by
    // one. The explanation appears once however many such objects are selected, and objects
    // without a group are still deleted in the same run.
    if (GetCurrentToolKind() == kToolDirectSelect && !object->m_groupIds.IsEmpty()) {
      if (!groupNotice)
        AppMessageBox(
            "Objects that belong to one or more groups cannot be\ndeleted individually using the Direct "
            "Select Tool.\nThe object must be ungrouped and then can be deleted.",
            MB_OK);
      groupNotice = TRUE;
      continue;
    }
    // A child of a scripted control is not deleted by itself; it goes when its owner does.
    if (object->m_bScriptChild || !object->CanDelete(1, 0)) continue;
    // A reference to a page the page-group rules keep stays.
    if (pageGroups && object->GetClassID() == kTypeSubpageReference && m_pDocument) {
      const auto* reference = dynamic_cast<CSubObject*>(object);
      // A reference whose page can no longer be found gives a null target. No page rule can
      // protect it then, so it may be deleted.
      const CPrjItem* target = reference ? m_pDocument->FindPageByName(reference->GetSubpageName()) : nullptr;
      if (target && target->IsPageGroupProtected()) continue;
    }
    if (tool) {
      // The tool is told while the object is still complete and on the page, before its selection
      // entry, animation controls and place on the page are taken away.
      tool->NotifyObjectDeleted(object, 0);
      toolTold = true;
    }
    RemoveFromSelection(object);
    object->RemoveJoinAnimateCtrl(0);
    object->DestroyNavigationAnimateCtrls();
    if (CActionHistory* history = m_pPageItem->GetUndoHistory())
      history->PurgeRedoDeletedObject(object, ACTION_DELETE_OBJECTS);
    // The action takes the object (and a scripted control's children) off
    // the page before the interlocks are looked at.
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_DELETE_OBJECTS));
    // The order counts: ReleaseInterlockJoin searches the pages for other users of the join, so it
    // has to see them as they are once the object is gone.
    ReleaseInterlockJoin(object);
    if (auto* script = dynamic_cast<CScript*>(object))
      for (const CString& name : script->GetChildNames())
        for (CDrawObj* child : GetPageObjects())
          if (child->m_bScriptChild && child->GetNavigationName() == name) ReleaseInterlockJoin(child);
  }
  step->SetType(ACTION_DELETE_OBJECTS);
  const BOOL recorded = RecordStep(std::move(step));
  // Group clean-up waits until all deletions are done, and the bounds are worked out last, from
  // the groups that are left.
  m_pPageItem->CleanUpGroups(TRUE);
  m_pPageItem->RecalcGroupBounds();
  InvalidateAll();
  NotifySelectionChanged();
  // The null object marks the end of the batch, as it does in Paste.
  if (toolTold) tool->NotifyObjectDeleted(nullptr, 0);
  return recorded;
}

// Acts only on push buttons of feedback type 3, and only when the deleted object was the last one
// in the project with this main join. If buttons on two pages share join 12, deleting the first
// changes nothing; deleting the second takes 12 out of its interlock and puts the button back to
// feedback type 1.
void CPageView::ReleaseInterlockJoin(CDrawObj* object) {
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button || button->GetFeedbackType() != 3 || !m_pDocument) return;
  const int join = object->GetMainJoin();
  CPrjDocIterator pages(m_pDocument);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    // A page may have no object list. The position then starts as null and the loop is skipped.
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
      auto* other = dynamic_cast<CDrawObj*>(list->GetNext(pos));
      // Another object still uses the join: it stays in its interlock.
      if (other && other != object && other->GetMainJoin() == join) return;
    }
  }
  if (CLogicGroup* logic = m_pDocument->GetLogicGroup()) {
    // Despite its name the call returns the name of the interlock that holds the join, and an
    // empty string when there is none. DeleteInterlockJoin needs that name.
    const CString interlock = logic->IsInterlockJoinExist(join);
    if (!interlock.IsEmpty()) logic->DeleteInterlockJoin(interlock, join);
  }
  // The button is reset even when the project has no logic group or the join was in no interlock.
  button->SetFeedbackType(1);
  button->SetFeedbackDuration(0);
}

namespace {

// While the page copies or pastes, the pictures of a project that is not
// open are not asked for.
class NoPromptScope {
 public:
  // The earlier setting is saved and not assumed to be FALSE. If prompts were already off, for
  // instance inside another such scope, they are still off when this one ends.
  explicit NoPromptScope(CQuorvelApp& program) : m_program(program), m_saved(program.GetNoPrompt()) {
    m_program.SetNoPrompt(TRUE);
  }
  // The destructor restores the setting on every way out, which matters in CopySelection and Paste
  // with their many early returns.
  ~NoPromptScope() { m_program.SetNoPrompt(m_saved); }
  // A copy would restore the saved setting a second time, at the end of its own lifetime, and
  // could switch prompts back on too early.
  NoPromptScope(const NoPromptScope&) = delete;
  NoPromptScope& operator=(const NoPromptScope&) = delete;

 private:
  CQuorvelApp& m_program;
  BOOL m_saved;
};

}  // namespace

// The source page and project are stored only once the clipboard has the objects. A copy that
// fails leaves the earlier source in place, still matching what was copied then.
BOOL CPageView::CopySelection() {
  const NoPromptScope noPrompt(GetProgram());
  // A rich page copies its container's controls.
  if (m_pRichPage) return m_pRichPage->CopySelectedControls(true) > 0;
  if (!CanCopySelection()) return FALSE;
  qv::model::ObjectCopyContext context;
  context.panelType = m_pDocument ? m_pDocument->GetPanelType() : CString();
  context.panelCode = GetPanel().GetPanelCode();
  context.pageValue = 1;
  if (!qv::model::CopyObjectsToClipboard(m_selection, context)) return FALSE;
  // The project and page copied from decide what may be pasted where, and
  // where the copies land.
  GetProgram().SetCopySourcePage(m_pPageItem);
  // Paste reads this project back as the source of pictures. Without a document these four values
  // keep what the previous copy stored.
  if (m_pDocument) {
    CQuorvelApp& app = GetProgram();
    app.SetCopySourceDoc(m_pDocument);
    app.SetCopySourcePanelType(m_pDocument->GetPanelType());
    app.m_nSourcePageWidth = m_pDocument->GetPrjData()->m_nPageWidth;
    app.m_nSourcePageHeight = m_pDocument->GetPrjData()->m_nPageHeight;
  }
  if (CConfigToolLink* tool = GetProgram().GetDrivingTool()) tool->NotifyItemCopied();
  return TRUE;
}

BOOL CPageView::CanCopySelection() const {
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  if (m_pPageItem->IsPageLocked() || IsKelvoGraphicsProject(m_pDocument)) return FALSE;
  // With two or more objects selected the restrictions below are not looked at; they concern a
  // single object.
  if (m_selection.GetCount() != 1) return TRUE;
  // One object alone: a reference to a popup window or to the system bar,
  // an embedded application, and anything on a docking release page stay
  // where they are.
  const auto* object = dynamic_cast<const CDrawObj*>(m_selection.GetHead());
  if (!object) return FALSE;
  if (const auto* reference = dynamic_cast<const CSubObject*>(object)) {
    // A reference to a page that cannot be found may be copied. Only an existing target that is a
    // popup window or the system bar rules it out.
    const CPrjItem* target = m_pDocument ? m_pDocument->FindPageByName(reference->GetSubpageName()) : nullptr;
    return target && (target->IsPopupWindow() || target->IsSystemBar()) ? FALSE : TRUE;
  }
  if (object->GetClassID() == 30) return FALSE;
  return m_pPageItem->IsDockingReleasePage() ? FALSE : TRUE;
}

// Objects are copied first and then deleted, so a failed copy deletes nothing. If the designer
// answers No to the deletion question, the objects stay on the page, the clipboard already holds
// them and the result is FALSE.
BOOL CPageView::CutSelection() {
  if (m_pRichPage) {
    // The second argument turns the copy into a cut. The template test comes first, so in a
    // template the container is not asked at all.
    const BOOL cut = !IsTemplateDocument(m_pDocument) && m_pRichPage->CopySelectedControls(true, true) > 0;
    if (cut) InvalidateAll();
    return cut;
  }
  if (!CopySelection()) return FALSE;
  return DeleteSelection();
}

// With offsetJoins set the copies get shifted join numbers, and the steps that set up navigation
// and unique navigation names are left out. Returns whether something was pasted and, for page
// objects, whether the step was recorded.
BOOL CPageView::Paste(BOOL offsetJoins) {
  const NoPromptScope noPrompt(GetProgram());
  if (!m_pPageItem || IsTemplateDocument(m_pDocument)) return FALSE;
  if (m_pRichPage) {
    const BOOL pasted = m_pRichPage->PasteControls() > 0;
    InvalidateAll();
    return pasted;
  }
  if (m_pDocument && !m_pDocument->CanPasteFromSource()) return FALSE;
  // Without objects on the clipboard, the subpage references the project
  // tree copied are pasted onto the page.
  if (!qv::ui::IsClipboardFormatAvailable(qv::model::kObjectClipboardFormat)) {
    if (!qv::ui::IsClipboardFormatAvailable(qv::document::kSubpageRefClipboardFormat)) return FALSE;
    // The page records its own step while pasting the references. The mark taken before the call
    // is how the view finds out afterwards whether it did.
    const StepMark mark = MarkSteps();
    m_pPageItem->PasteFromClipboard();
    InvalidateAll();
    return StepRecordedSince(mark);
  }
  // Until the page accepts it, each pasted object belongs to this vector, so any early way out
  // deletes what was not placed.
  std::vector<std::unique_ptr<CDrawObj>> objects;
  if (!qv::model::PasteObjectsFromClipboard(m_pPageItem, 1, objects) || objects.empty()) return FALSE;
  // Compared by pointer: only a paste onto the very page the objects came from is shifted.
  const bool samePage = m_pPageItem && GetProgram().GetCopySourcePage() == m_pPageItem;
  CPrjDoc* source = GetProgram().GetCopySourceDoc();
  // Pasted groups become groups of their own on this page: an object of
  // one group takes the page's first free group id, an object of several
  // has its ids raised above the page's highest.
  const bool regroup = PastesIntoGroups();
  if (regroup)
    for (auto& object : objects) m_pPageItem->RenumberObjectGroups(object.get());
  auto step = std::make_unique<CActionStep>();
  // A null object with FALSE empties the selection, and an object with TRUE adds to it. Clearing
  // here means that the loop below leaves just the pasted objects selected.
  SelectDrawObj(nullptr, FALSE);
  std::vector<CDrawObj*> pasted;
  bool pictures = false;
  // Pasted with the Direct Select tool, copies of grouped objects come
  // without their groups.
  const bool ungroup = GetCurrentToolKind() == kToolDirectSelect && !objects.front()->m_groupIds.IsEmpty();
  // For the configuration tool every pasted object is a new one, under an
  // id of its own; it hears of each, then once that the paste is over.
  CConfigToolLink* tool = GetProgram().GetConfigToolLink();
  bool toolTold = false;
  for (auto& owned : objects) {
    CDrawObj* object = owned.get();
    object->SetPageItem(m_pPageItem);
    // The children of a scripted control travel with their owner.
    if (!object->m_bScriptChild) {
      if (offsetJoins) object->OffsetJoinsForPaste();
      const int type = object->GetClassID();
      // Once a panel button or image has been seen the flag stays set, so the objects after it in
      // the batch go through the picture import as well.
      pictures = pictures || type == kTypePanelButton || type == kTypeImage;
    }
    // On its own page a copy would cover the original exactly. An object at left 100, top 40 lands
    // at 108, 48 instead. The shift has to come before AddObject, so the page receives the object
    // at its final position.
    if (samePage) object->m_position.OffsetRect(8, 8);
    if (!m_pPageItem->AddObject(object)) continue;  // refused: deleted with `owned`
    // From here on the page holds the object, so the vector must let go of it. Without this line
    // it would be deleted at the end of the function while still on the page.
    owned.release();
    // The new id is taken only after the page has accepted the object, so a refused one uses none
    // up.
    if (tool && !object->m_bScriptChild && m_pDocument) object->SetUniqueId(m_pDocument->AllocateObjectId());
    if (!offsetJoins && !object->m_bScriptChild) m_pPageItem->InitObjectNavigation(object);
    if (ungroup)
      object->ForgetGroups();
    else if (regroup)
      m_pPageItem->AddObjectToGroups(object);
    // Here the action is made after the change, unlike in the editing commands: a paste step is
    // about an object that is already on the page.
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_PASTE_OBJECTS));
    // Pictures from another open project come into this one.
    if (pictures && m_pDocument) {
      m_pDocument->ImportObjectImages(object, source);
      m_pPageItem->ImportPastedObjectResources(object);
    }
    if (tool && !object->m_bScriptChild) {
      // Paste Special does not wait for the tool.
      if (!offsetJoins) tool->WaitForPendingMessages();
      // The last argument tells the two notices apart: 0 for each object, then 1 together with a
      // null object when the paste is complete.
      tool->NotifyObjectJoinAdded(object, 0, 0, 0);
      toolTold = true;
    }
    SelectDrawObj(object, TRUE);
    pasted.push_back(object);
  }
  // A pasted scripted control takes a name of its own, and its pasted
  // children follow it; the selection is then left empty.
  bool scripts = false;
  for (CDrawObj* object : pasted)
    if (auto* script = dynamic_cast<CScript*>(object); script && !object->m_bScriptChild) {
      // Renaming needs the complete list, because the children of the control are found among the
      // pasted objects. That is why this is a second loop and not part of the first.
      script->TakePastedName(pasted);
      scripts = true;
    }
  if (scripts) SelectDrawObj(nullptr, FALSE);
  const BOOL recorded = RecordStep(std::move(step));
  const int navigation = GetPanel().GetNavigation();
  // Names are made unique after the scripted controls have taken theirs, and only on panels whose
  // navigation kind is 1 or 2.
  if (!offsetJoins && (navigation == 1 || navigation == 2))
    for (CDrawObj* object : pasted) m_pPageItem->MakeNavigationNameUnique(object);
  InvalidateAll();
  if (toolTold) tool->NotifyObjectJoinAdded(nullptr, 0, 0, 1);
  return recorded;
}

BOOL CPageView::SelectAll() {
  if (!m_pPageItem) return FALSE;
  SelectDrawObj(nullptr, FALSE);
  // Stays null when no object qualifies, which sends the tool the notice that nothing is selected.
  CDrawObj* last = nullptr;
  // A subpage reference made not pickable stays out.
  for (CDrawObj* object : GetPageObjects())
    if (IsObjectShown(object) && object->IsPickable()) {
      SelectDrawObj(object, TRUE);
      last = object;
    }
  // The configuration tool hears of the last one (several selected), or
  // that nothing is.
  if (CConfigToolLink* tool = GetProgram().GetConfigToolLink()) {
    if (last)
      tool->NotifyObjectSelected(last, TRUE, 0);
    else
      tool->NotifyNoObjectSelected(0);
  }
  return TRUE;
}

// Brings the tool into line with the view and speaks up only when the two differ, so repeated
// calls with nothing changed send nothing.
void CPageView::SyncConfigTool() {
  CConfigToolLink* tool = GetProgram().GetConfigToolLink();
  if (!tool || !m_pPageItem) return;
  if (!m_selection.IsEmpty()) {
    auto* first = dynamic_cast<CDrawObj*>(m_selection.GetHead());
    // The first selected object stands for the whole selection; the second argument tells the tool
    // whether there are more.
    if (first && tool->GetCurrentObject() != first) tool->NotifyObjectSelected(first, m_selection.GetCount() > 1, 1);
    return;
  }
  const CObject* current = tool->GetCurrentObject();
  const auto* object = dynamic_cast<const CDrawObj*>(current);
  // With nothing selected the page is announced in three cases: the tool has no current object, it
  // is on a page of another name, or its object lies on a different page. The last test catches
  // two pages that share a name.
  if (!current || tool->GetCurrentItemName() != m_pPageItem->GetPageName() ||
      (object && object->GetPageItem() != m_pPageItem))
    tool->NotifyPageSelected(m_pPageItem, 0, 1);
}

BOOL CPageView::UnselectAll() {
  SelectDrawObj(nullptr, FALSE);
  if (CConfigToolLink* tool = GetProgram().GetConfigToolLink()) tool->NotifyNoObjectSelected(0);
  return TRUE;
}

BOOL CPageView::Arrange(int code) {
  // A rich page arranges its container's controls.
  if (m_pRichPage) return !IsTemplateDocument(m_pDocument) && m_pRichPage->Arrange(code) > 0;
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  // The selection records its own step (an action per object it moves).
  const StepMark mark = MarkSteps();
  // The view pointer is set on each call before the selection does its work. The selection acts
  // through it, and the font and colour methods below follow the same pattern.
  m_selection.m_pView = this;
  m_selection.Arrange(code);
  m_pPageItem->RecalcGroupBounds();
  InvalidateAll();
  return StepRecordedSince(mark);
}

BOOL CPageView::ChangeStackOrder(UINT command) {
  if (!m_pPageItem || m_selection.GetCount() != 1) return FALSE;
  // Other ids are refused up front. This is what allows the default case of the switch to stand
  // for Move Backward.
  if (command != kCmdMoveToFront && command != kCmdMoveToBack && command != kCmdMoveForward &&
      command != kCmdMoveBackward)
    return FALSE;
  // The selection records the step (Move to Front, Back, Forward, Backward).
  const StepMark mark = MarkSteps();
  switch (command) {
    case kCmdMoveToFront: m_selection.MoveToFront(this); break;
    case kCmdMoveToBack: m_selection.MoveToBack(this); break;
    case kCmdMoveForward: m_selection.MoveForward(this); break;
    default: m_selection.MoveBackward(this); break;
  }
  InvalidateAll();
  return StepRecordedSince(mark);
}

BOOL CPageView::EditGroupOfSelection() {
  if (!m_pPageItem || !m_pHost) return FALSE;
  const std::vector<CDrawObj*> selected = GetSelectedObjects();
  if (selected.empty() || selected.front()->m_groupIds.IsEmpty()) return FALSE;
  CDrawObj* first = selected.front();
  // The last id in the list picks the group: with the ids 3 and 7, group 7 is edited.
  CGroup* group = m_pPageItem->FindGroupById(first->m_groupIds.GetAt(first->m_groupIds.GetUpperBound()));
  if (!group) return FALSE;
  if (!m_pHost->EditGroup(*m_pPageItem, *group)) return FALSE;
  InvalidateAll();
  return TRUE;
}

BOOL CPageView::GroupSelection(BOOL group) {
  if (!m_pPageItem) return FALSE;
  // Grouping is not an undo step.
  if (group) {
    if (m_selection.GetCount() < 2) return FALSE;
    m_pPageItem->CreateGroup(GetSelectedObjects());
  } else {
    // Ungrouping has no minimum count, while grouping needs at least two objects. The selection is
    // emptied afterwards, whereas a new group stays selected.
    m_pPageItem->UngroupObjects(GetSelectedObjects());
    SelectDrawObj(nullptr, FALSE);
  }
  m_pPageItem->SetModified(TRUE);
  InvalidateAll();
  return TRUE;
}

// Steps from the one selected object to its neighbour in page order. The list is a snapshot, so
// the iterator stays valid while the selection changes.
BOOL CPageView::SelectNextObject(BOOL forward) {
  if (!m_pPageItem || m_selection.GetCount() != 1) return FALSE;
  const std::vector<CDrawObj*> objects = GetPageObjects();
  if (objects.size() < 2) return FALSE;
  auto* current = dynamic_cast<CDrawObj*>(m_selection.GetHead());
  auto it = std::find(objects.begin(), objects.end(), current);
  if (it == objects.end()) return FALSE;
  DeselectDrawObj(current);
  const int count = static_cast<int>(objects.size());
  int index = static_cast<int>(it - objects.begin());
  CDrawObj* candidate = nullptr;
  // The two ends differ. With three objects, forward from index 2 gives 3 and goes to the first
  // object directly; backward from index 0 gives -1, becomes 2 and is searched from there.
  index += forward ? 1 : -1;
  if (index >= count) {
    candidate = objects.front();  // past the end: the first object, whatever it is
  } else {
    if (index < 0) index = count - 1;
    // The search skips script children and objects that are hidden or not pickable, and it does
    // not wrap. Forward from the first of three objects, with the other two hidden, it runs off
    // the end and the fallback picks the first object again.
    for (; index >= 0 && index < count; index += forward ? 1 : -1) {
      CDrawObj* object = objects[static_cast<size_t>(index)];
      if (object->m_bScriptChild || !IsObjectShown(object) || !object->IsPickable()) continue;
      candidate = object;
      break;
    }
    if (!candidate) candidate = objects.front();
  }
  SelectDrawObj(candidate, TRUE);
  ClearNavigationMarks();
  ShowObjectProperties(m_pDocument, candidate);
  if (CConfigToolLink* tool = GetProgram().GetConfigToolLink()) tool->NotifyObjectSelected(candidate, FALSE, 0);
  return TRUE;
}

BOOL CPageView::SetLockPosition(BOOL lock) {
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  // The step is built before the flags change. Locked objects are not skipped here as they are in
  // a move, since this is also the way to unlock them.
  auto step = qv::document::MakeObjectStep(ACTION_LOCK_POSITION, GetSelectedObjects());
  for (CDrawObj* object : GetSelectedObjects()) object->m_bLocked = lock ? 1 : 0;
  InvalidateAll();
  return RecordStep(std::move(step));
}

BOOL CPageView::ShowActiveState(BOOL active) {
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  auto step = std::make_unique<CActionStep>();
  for (CDrawObj* object : GetSelectedObjects()) {
    if (active && !object->HasActiveState()) continue;
    // An object already in the wanted state is left out, so the step holds just those that change.
    // Both sides are reduced to true or false first, because the flag and the BOOL need not use
    // the same number for true.
    if ((object->m_bShowsActive != 0) == (active != FALSE)) continue;
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_SHOW_STATE));
    object->m_bShowsActive = active ? 1 : 0;
    InvalidateObject(object);
  }
  return RecordStep(std::move(step));
}

BOOL CPageView::SetSelectionFontFace(LOGFONTA& font) {
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  const StepMark mark = MarkSteps();
  m_selection.m_pView = this;
  m_selection.SetFontFace(font);
  InvalidateAll();
  return StepRecordedSince(mark);
}

// One value for all page views, set by code 0 of ApplyTextFormat.
int CPageView::s_nColorTarget = 0;

// What `value` means depends on `code`: a COLORREF for 1, a pointer to a LOGFONTA for 2, a size in
// points for 3. The font pointer is used only during the call and a null one is ignored.
void CPageView::ApplyTextFormat(UINT code, UINT kind, std::intptr_t value, int flags) {
  // On a rich page the format bar's face and size (and a colour) go to the
  // labels of the selected controls.
  if (m_pRichPage) {
    if (code == 2 && value) {
      const LOGFONTA& font = *reinterpret_cast<const LOGFONTA*>(value);
      // A face name that fills the whole array may have no terminating zero, so the length is
      // bounded by the array before the string is made.
      const CString face(std::string(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName)).c_str());
      if (!face.IsEmpty()) m_pRichPage->ApplyTextFormat(CRichPageSession::kTextFace, face);
    } else if (code == 3 && value > 0) {
      CString size;
      size.Format("%d", static_cast<int>(value));
      m_pRichPage->ApplyTextFormat(CRichPageSession::kTextSize, size);
    } else if (code == 1) {
      const COLORREF colour = static_cast<COLORREF>(value);
      CString text;
      // The label format wants the channels in the order red, green, blue, while a COLORREF keeps
      // red in its lowest byte. The COLORREF 0x000000FF is pure red and becomes #FF0000.
      text.Format("#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
      m_pRichPage->ApplyTextFormat(CRichPageSession::kTextColour, text);
    }
    InvalidateAll();
    return;
  }
  switch (code) {
    case 0: s_nColorTarget = static_cast<int>(kind); break;
    case 1:
      if (kind <= 15)
        ApplySelectionColor(CObjectSelection::ColorTargetCode(static_cast<int>(kind)), static_cast<COLORREF>(value),
                            static_cast<WORD>(flags & 0xFFFF));
      break;
    case 2:
      if (value) SetSelectionFontFace(*reinterpret_cast<LOGFONTA*>(value));
      break;
    case 3: SetSelectionFontSize(static_cast<int>(value)); break;
    case 4:
    case 5:
    // Codes 4, 5 and 6 become 0, 1 and 2, which ToggleSelectionFontStyle takes as bold, italic and
    // underline.
    case 6: ToggleSelectionFontStyle(static_cast<int>(code) - 4); break;
    default: break;
  }
}

BOOL CPageView::SetSelectionFontSize(int points) {
  if (!m_pPageItem || m_selection.IsEmpty() || points <= 0) return FALSE;
  const StepMark mark = MarkSteps();
  m_selection.m_pView = this;
  m_selection.SetFontSize(points);
  InvalidateAll();
  return StepRecordedSince(mark);
}

BOOL CPageView::ToggleSelectionFontStyle(int which) {
  if (!m_pPageItem || m_selection.IsEmpty() || which < 0 || which > 2) return FALSE;
  const StepMark mark = MarkSteps();
  m_selection.m_pView = this;
  if (which == 0)
    m_selection.ToggleBold();
  else if (which == 1)
    m_selection.ToggleItalic();
  else
    m_selection.ToggleUnderline();
  InvalidateAll();
  return StepRecordedSince(mark);
}

BOOL CPageView::ApplySelectionColor(int code, COLORREF color, WORD flags) {
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  const StepMark mark = MarkSteps();
  m_selection.m_pView = this;
  m_selection.ApplyColor(code, color, flags);
  InvalidateAll();
  return StepRecordedSince(mark);
}

BOOL CPageView::SetSimFeedbackType(int type) {
  // Types 0 to 2 only. Type 3, the one ReleaseInterlockJoin looks for, cannot be set this way.
  if (!m_pPageItem || m_selection.IsEmpty() || type < 0 || type > 2) return FALSE;
  auto step = std::make_unique<CActionStep>();
  for (CDrawObj* object : GetSelectedObjects())
    if (auto* button = dynamic_cast<CPushButton*>(object); button && button->GetFeedbackType() != type) {
      step->AddAction(std::make_unique<CActionObj>(object, ACTION_SIM_FEEDBACK));
      button->SetFeedbackType(type);
      if (m_pDocument) m_pDocument->SyncFeedbackTypeByJoin(object);
    }
  return RecordStep(std::move(step));
}

// The page and the project each keep a history, and the designer should see them as one. This
// picks the one whose next step was listed later: with order 41 on the page and 44 in the project,
// the project's step goes first. A tie goes to the page, and null means there is nothing to undo
// or redo.
CActionHistory* CPageView::UndoHistoryFor(BOOL redo) const {
  auto newest = [redo](CActionHistory* history) -> const CActionStep* {
    if (!history) return nullptr;
    return redo ? history->GetRedoStep(0) : history->GetUndoStep(0);
  };
  CActionHistory* page = m_pPageItem ? m_pPageItem->GetUndoHistory() : nullptr;
  CActionHistory* project = m_pDocument && m_pPageItem ? m_pDocument->GetUndoHistory() : nullptr;
  const CActionStep* own = newest(page);
  const CActionStep* projects = newest(project);
  if (!projects) return own ? page : nullptr;
  if (!own) return project;
  return projects->GetListedOrder() > own->GetListedOrder() ? project : page;
}

BOOL CPageView::Undo() {
  CActionHistory* history = UndoHistoryFor(FALSE);
  if (!history) return FALSE;
  // A history was found, so m_pPageItem is set: UndoHistoryFor returns null without a page. Redo
  // relies on the same rule.
  if (history == m_pPageItem->GetUndoHistory())
    m_pPageItem->UndoStep();
  else
    m_pDocument->Undo();
  InvalidateAll();
  return TRUE;
}

BOOL CPageView::Redo() {
  CActionHistory* history = UndoHistoryFor(TRUE);
  if (!history) return FALSE;
  if (history == m_pPageItem->GetUndoHistory())
    m_pPageItem->RedoStep();
  else
    m_pDocument->Redo();
  InvalidateAll();
  return TRUE;
}

BOOL CPageView::ToggleGrid() {
  if (!m_pPageItem) return FALSE;
  auto step = std::make_unique<CActionStep>();
  // As in the other display toggles, the action is made before the setting changes, so that undo
  // has the earlier value.
  step->AddAction(std::make_unique<CActionItem>(m_pPageItem, ACTION_DISPLAY_GRID));
  m_pPageItem->SetShowGrid(!m_pPageItem->GetShowGrid());
  InvalidateAll();
  return RecordStep(std::move(step));
}

BOOL CPageView::ToggleJoinNumbers() {
  // The display options are the program's: a page of no program has none.
  CModelHost* program = m_pPageItem ? qv::model::HostOf(m_pPageItem->GetProject()) : nullptr;
  if (!program) return FALSE;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(m_pPageItem, ACTION_DISPLAY_JOIN_NUMBER));
  program->GetDisplayOptions().displayJoins = !qv::objects::DisplaysJoins(program);
  InvalidateAll();
  return RecordStep(std::move(step));
}

BOOL CPageView::ToggleGroupMarks() {
  CModelHost* program = m_pPageItem ? qv::model::HostOf(m_pPageItem->GetProject()) : nullptr;
  if (!program) return FALSE;
  // Unlike the join numbers this switch records no step, so undo does not bring it back.
  program->GetDisplayOptions().displayGroups = !qv::objects::DisplaysGroups(program);
  InvalidateAll();
  return TRUE;
}

BOOL CPageView::ToggleHighlightSubpages() {
  if (!m_pPageItem || m_pPageItem->IsSubpage()) return FALSE;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(m_pPageItem, ACTION_HIGHLIGHT_SUBPAGE));
  m_pPageItem->SetHighlightSubpages(!m_pPageItem->GetHighlightSubpages());
  InvalidateAll();
  return RecordStep(std::move(step));
}

BOOL CPageView::ToggleVideoGrid() {
  if (!m_pPageItem) return FALSE;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(m_pPageItem, ACTION_DISPLAY_VIDEO_GRID));
  m_pPageItem->SetVideoGrid(!m_pPageItem->IsVideoGrid());
  // The flag has to be set first, as this call puts the new setting into effect.
  m_pPageItem->ApplyVideoGrid();
  InvalidateAll();
  return RecordStep(std::move(step));
}

BOOL CPageView::ToggleRuler() {
  if (!m_pPageItem) return FALSE;
  // A rich page's rulers are its container's own (its menu): the page's
  // setting stays off.
  if (m_pRichPage) {
    // The setting is forced off and FALSE returned, so the page keeps no ruler state of its own
    // and nothing is recorded.
    m_pPageItem->SetShowRuler(0);
    return FALSE;
  }
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(m_pPageItem, ACTION_DISPLAY_RULER));
  m_pPageItem->SetShowRuler(!m_pPageItem->GetShowRuler());
  InvalidateAll();
  return RecordStep(std::move(step));
}

std::vector<SubpageListRow> CPageView::BuildSubpageList() const {
  std::vector<SubpageListRow> rows;
  for (CDrawObj* object : GetPageObjects()) {
    const int type = object->GetClassID();
    // Two object types are listed. An object that is not a CSubObject has no subpage name or
    // visible flag to read, so it is shown as visible and without a name.
    if (type != kTypeSubpageReference && type != 90) continue;
    const auto* reference = dynamic_cast<const CSubObject*>(object);
    SubpageListRow row;
    row.object = object;
    row.visible = !reference || reference->IsVisible() ? TRUE : FALSE;
    row.text = row.visible ? "(Visible) " : "(Hidden) ";
    if (reference) row.text += reference->GetSubpageName();
    CString join;
    if (object->GetMainJoin() < 1)
      join = " ( join: None )";
    else
      join.Format(" ( join: %d )", object->GetMainJoin());
    // The finished text looks like "(Visible) Lights ( join: 12 )", or "(Hidden) Lights ( join:
    // None )" for a join below 1.
    row.text += join;
    rows.push_back(row);
  }
  return rows;
}

int CPageView::GetSelectionHelpId() const {
  if (m_selection.GetCount() != 1) return 0;
  auto* object = dynamic_cast<CDrawObj*>(m_selection.GetHead());
  return object ? object->GetHelpId() : 0;
}

BOOL CPageView::ListSubpages() {
  std::vector<SubpageListRow> rows = BuildSubpageList();
  if (rows.empty() || !m_pHost) return FALSE;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
  // The host edits the rows in place; the loop below compares them with the objects. When it
  // returns FALSE the edited rows are dropped and no reference changes.
  if (!m_pHost->ChooseVisibleSubpages(rows)) return FALSE;
  BOOL changed = FALSE;
  for (const SubpageListRow& row : rows) {
    auto* reference = dynamic_cast<CSubObject*>(row.object);
    // Rows that cannot be changed, or whose visibility is as before, are skipped. The page is
    // therefore marked modified only for a real change, although the method returns TRUE once the
    // list was accepted.
    if (!reference || (reference->IsVisible() ? TRUE : FALSE) == (row.visible ? TRUE : FALSE)) continue;
    reference->m_bVisible = row.visible ? 1 : 0;
    changed = TRUE;
  }
  if (changed && m_pPageItem) m_pPageItem->SetModified(TRUE);
  InvalidateAll();
  return TRUE;
}

BOOL CPageView::ToggleSnap() {
  if (!m_pPageItem) return FALSE;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(m_pPageItem, ACTION_SNAP_TO_GRID));
  m_pPageItem->SetSnapToGrid(m_pPageItem->GetSnapToGrid() ? 0 : 1);
  return RecordStep(std::move(step));
}

BOOL CPageView::ZoomIn() { return ZoomStep(1, GetClientCentre()); }

BOOL CPageView::ZoomOut() { return ZoomStep(-1, GetClientCentre()); }

BOOL CPageView::ZoomReset() {
  // The flag is up only while ZoomAbout runs, so that the code it reaches can tell a reset from an
  // ordinary zoom. The result is kept in a local so that the flag is lowered again before
  // returning.
  m_bZoomReset = TRUE;
  const BOOL zoomed = ZoomAbout(100, GetClientCentre());
  m_bZoomReset = FALSE;
  return zoomed;
}

// Takes a zoom factor of the kind the presets use (-4, -2, 1, 2, 4), not a percentage as ZoomAbout
// does. The page, the value last seen by the view and the view's own zoom are all set together to
// keep them in agreement.
BOOL CPageView::SetPageZoom(int zoom) {
  if (!m_pPageItem) return FALSE;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(m_pPageItem, ACTION_ZOOM));
  m_pPageItem->SetZoomFactor(zoom);
  m_nPageZoomSeen = zoom;
  SetZoom(zoom);
  return RecordStep(std::move(step));
}

// ---- The view's actions --------------------------------------------------------------------------------
//
// One record per command id the view handles: its condition (enabled,
// checked, the menu text where it changes) and its handler. UpdateCommand
// and OnCommand look the id up; an id without a record is not the view's.

std::vector<CPageView::Action> CPageView::MakeActions() {
  using State = CommandState;
  // No record stores a view; each function gets the view as its argument. That is what allows one
  // table to serve all page views.
  std::vector<Action> actions;
  auto add = [&actions](UINT id, std::function<void(CPageView&, State&)> update,
                        std::function<BOOL(CPageView&, const State&)> run) {
    for (const Action& action : actions)
      if (action.id == id) return;  // the first record of an id holds
    actions.push_back({id, std::move(update), std::move(run)});
  };
  // Nothing can be changed in a template, nor without a page.
  auto locked = [](const CPageView& v) { return IsTemplateDocument(v.m_pDocument) || !v.m_pPageItem; };
  auto count = [](const CPageView& v) { return static_cast<int>(v.m_selection.GetCount()); };
  auto hasPage = [](CPageView& v, State& s) { s.enabled = v.m_pPageItem != nullptr; };
  // Helpers are captured by copy on purpose. The records live on in FindAction's static table, so
  // a reference to a local of this function would dangle.
  auto editable = [locked](CPageView& v, State& s) { s.enabled = !locked(v); };
  auto editableSelection = [locked, count](CPageView& v, State& s) { s.enabled = !locked(v) && count(v) > 0; };
  // Does not ask whether the document is a template, so stepping through objects and opening their
  // properties also work there.
  auto single = [count](CPageView& v, State& s) { s.enabled = count(v) == 1; };

  // A rich page copies and pastes its container's controls.
  add(
      kCmdCopy,
      [](CPageView& v, State& s) {
        s.enabled = v.m_pRichPage ? v.m_pRichPage->HasCopySelection() : v.CanCopySelection();
      },
      [](CPageView& v, const State&) { return v.CopySelection(); });
  add(
      kCmdCut,
      [locked, count](CPageView& v, State& s) {
        // In both branches locked(v) is tested first. When it is false there is a page, and the
        // term after it depends on that.
        if (v.m_pRichPage)
          s.enabled = !locked(v) && v.m_pRichPage->HasCopySelection();
        else
          s.enabled =
              !locked(v) && !v.m_pPageItem->IsPageLocked() && !IsKelvoGraphicsProject(v.m_pDocument) && count(v) > 0;
      },
      [](CPageView& v, const State&) { return v.CutSelection(); });
  add(
      kCmdPaste,
      [locked](CPageView& v, State& s) {
        if (v.m_pRichPage) {
          s.enabled = !locked(v) && v.m_pRichPage->CanPasteControls();
          return;
        }
        // Only what Paste would take: objects on the clipboard, or the
        // subpage references the project tree copied, from a project they
        // may come from.
        s.enabled = !locked(v) && !v.m_pPageItem->IsPageLocked() && v.m_pDocument &&
                    v.m_pDocument->CanPasteFromSource() == 1 &&
                    (qv::ui::IsClipboardFormatAvailable(qv::model::kObjectClipboardFormat) ||
                     qv::ui::IsClipboardFormatAvailable(qv::document::kSubpageRefClipboardFormat));
      },
      [](CPageView& v, const State&) { return v.Paste(); });

  // The drawing tools.
  for (UINT id : ToolCommandIds()) {
    add(
        id,
        [id, locked](CPageView& v, State& s) {
          // Worked out anew on every call, because the tool behind a command id can depend on the
          // document.
          const int tool = ToolKindForCommand(id, v.m_pDocument);
          s.enabled = !locked(v);
          // An insertion tool only for an object type the page's panel
          // supports (a scroll list also as the panel's list); a press with
          // another tool would place nothing.
          const int type = ToolObjectType(tool);
          if (s.enabled && type != 0 && !v.m_pPageItem->IsObjectTypeSupported(type) &&
              !(tool == kToolScrollList && v.m_pPageItem->IsObjectTypeSupported(39)))
            s.enabled = FALSE;
          // A subpage reference goes on a page, or on a popup window of a
          // panel that shows references there, and only when some subpage
          // of the project is compiled for it to show.
          if (s.enabled && tool == kToolSubpage) {
            const BOOL popup = v.m_pPageItem->IsPopupWindow();
            // The first line lets a popup window pass even if it counts as a subpage; the second
            // then asks whether its panel shows references there. Without a document the last line
            // refuses in any case.
            if ((v.m_pPageItem->IsSubpage() && !popup) ||
                (popup && !pnlIsPopupWinAllowSubref(v.m_pDocument ? v.m_pDocument->GetPanelType() : CString())) ||
                !v.m_pDocument || !v.m_pDocument->HasCompiledSubpage())
              s.enabled = FALSE;
          }
          s.checked = v.GetCurrentToolKind() == tool;
        },
        [id](CPageView& v, const State&) {
          const int tool = ToolKindForCommand(id, v.m_pDocument);
          // The scripted-control tool places the package the designer picks.
          if (tool == kToolScript) {
            CPivraPkgInfo chosen;
            // Cancelling counts as handled. The choice is made in a local first, so the earlier
            // package and the current tool both stay as they were.
            if (!v.m_pHost || !v.m_pHost->ChooseScriptPackage(chosen)) return TRUE;
            v.m_scriptPackage = chosen;
          }
          // A tool ends click-assign (a rich page's joins stay shown).
          if (v.m_pDocument) v.m_pDocument->SetClickAssignMode(0);
          if (v.m_pRichPage) v.m_pRichPage->EndJoinAssign(false);
          v.SetCurrentToolKind(tool);
          return TRUE;
        });
  }

  // The click-assign modes.
  for (UINT id : ClickAssignCommandIds()) {
    const int mode = ClickAssignModeForCommand(id);
    add(
        id,
        [mode](CPageView& v, State& s) {
          // Mode 22 is named separately so that it follows the join rules whatever join kind it is
          // given.
          const BOOL join = ClickAssignJoinKind(mode) != 0 || mode == 22;
          s.enabled = v.m_pPageItem && (join ? v.IsClickAssignJoinEnabled(mode) : v.IsClickAssignModeEnabled(mode));
          // The current mode shows its mark; a rich page's join modes
          // while its container assigns joins (Off there leaves the
          // project's mode set).
          s.checked = v.m_pDocument && v.m_pDocument->GetClickAssignMode() == mode &&
                      (!join || !v.m_pRichPage || v.m_pRichPage->AssigningJoins());
        },
        [mode](CPageView& v, const State&) { return v.StartClickAssignMode(mode); });
  }

  // The arrange commands. On a rich page they are always offered and act
  // on as many controls as are selected; elsewhere groups count as one
  // unit each.
  for (const auto& [id, code] : kArrangeCommands) {
    // The code is captured as `code = code` because C++17 does not allow a structured binding to
    // be captured directly.
    add(
        id,
        [code = code, locked, count](CPageView& v, State& s) {
          if (v.m_pRichPage) {
            s.enabled = !locked(v);
            return;
          }
          std::vector<int> groups;
          int ungrouped = 0;
          for (CDrawObj* object : v.GetSelectedObjects()) {
            const int group = object->GetGroupId();
            if (group > 0) {
              if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
            } else {
              ++ungrouped;
            }
          }
          // Two objects of one group plus one ungrouped object make 2 units: enough to align or
          // match sizes, but not for the between-spacing codes 33 and 34, which need 3. Centring,
          // codes 11 and 12, works with a single object.
          const int units = static_cast<int>(groups.size()) + ungrouped;
          if (code == 33 || code == 34)
            s.enabled = !locked(v) && units > 2;
          else if (code == 11 || code == 12)
            s.enabled = !locked(v) && count(v) > 0;
          else
            s.enabled = !locked(v) && units >= 2;
        },
        [code = code](CPageView& v, const State&) { return v.Arrange(code); });
  }

  for (UINT id : {kCmdMoveToFront, kCmdMoveToBack, kCmdMoveForward, kCmdMoveBackward})
    add(
        id, [locked, count](CPageView& v, State& s) { s.enabled = !locked(v) && count(v) == 1; },
        [id](CPageView& v, const State&) { return v.ChangeStackOrder(id); });
  add(
      kCmdSnapBack,
      [locked](CPageView& v, State& s) {
        s.enabled = !locked(v) && (v.m_pRichPage ? v.m_pRichPage->ControlCount() > 0 : !v.GetPageObjects().empty());
      },
      [](CPageView& v, const State&) {
        // The cast is needed: a lambda without a written return type must return the same type
        // everywhere, and this comparison gives bool while RecordStep gives BOOL.
        if (v.m_pRichPage)
          return static_cast<BOOL>(!IsTemplateDocument(v.m_pDocument) && v.m_pRichPage->SnapBackInsidePage() > 0);
        auto step = std::make_unique<CActionStep>();
        for (CDrawObj* object : v.GetPageObjects())
          if (!object->IsLocked()) {
            // Each unlocked object of the page gets an action, whether or not it turns out to be
            // outside, because this has to be recorded before the check moves it.
            step->AddAction(std::make_unique<CActionObj>(object, ACTION_SNAP_BACK));
            object->CheckSizeAgainstPage();
          }
        v.InvalidateAll();
        return v.RecordStep(std::move(step));
      });
  // The 4-pixel moves also refresh the position rows of the grid.
  const struct {
    UINT id;
    // Page coordinates grow downwards, so moving up is a negative dy.
    int dx, dy;
  } moves4[] = {{kCmdMoveRight4, 4, 0}, {kCmdMoveLeft4, -4, 0}, {kCmdMoveUp4, 0, -4}, {kCmdMoveDown4, 0, 4}};
  for (const auto& move : moves4)
    add(move.id, editableSelection, [dx = move.dx, dy = move.dy](CPageView& v, const State&) {
      const BOOL moved = v.MoveSelection(dx, dy, ACTION_MOVE_OBJECTS);
      if (moved && v.GetDocument())
        for (CDrawObj* object : v.GetSelectedObjects()) v.GetDocument()->NotifyObjectValuesChanged(object);
      return moved;
    });
  const struct {
    UINT id;
    int dx, dy;
  } moves1[] = {{kCmdMoveRight1, 1, 0}, {kCmdMoveLeft1, -1, 0}, {kCmdMoveUp1, 0, -1}, {kCmdMoveDown1, 0, 1}};
  for (const auto& move : moves1)
    add(move.id, editableSelection, [dx = move.dx, dy = move.dy](CPageView& v, const State&) {
      return v.MoveSelection(dx, dy, ACTION_MOVE_OBJECTS);
    });
  const struct {
    UINT id;
    int dw, dh;
  } sizes[] = {{kCmdWiden4, 4, 0},   {kCmdLengthen4, 0, 4}, {kCmdWiden1, 1, 0},    {kCmdLengthen1, 0, 1},
               {kCmdNarrow4, -4, 0}, {kCmdNarrow1, -1, 0},  {kCmdShorten4, 0, -4}, {kCmdShorten1, 0, -1}};
  for (const auto& size : sizes)
    add(size.id, editableSelection,
        [dw = size.dw, dh = size.dh](CPageView& v, const State&) { return v.ResizeSelection(dw, dh); });
  for (UINT id : {kCmdObjectProperties, kCmdPropertiesKey})
    add(id, single, [count](CPageView& v, const State&) {
      // The selection tool's double click opens the object's properties.
      if (count(v) != 1) return FALSE;
      const int kind = v.GetCurrentToolKind();
      if (kind != kToolSelect && kind != kToolDirectSelect) return FALSE;
      // The double click is made up, so its point means nothing; the selected object decides what
      // opens.
      if (CDrawTool* selectTool = CDrawTool::FindTool(kind)) selectTool->OnLButtonDblClk(v, 0, CPoint(0, 0));
      return TRUE;
    });
  add(kCmdSelectNext, single, [](CPageView& v, const State&) { return v.SelectNextObject(TRUE); });
  add(kCmdSelectPrevious, single, [](CPageView& v, const State&) { return v.SelectNextObject(FALSE); });
  add(kCmdDelete, editableSelection, [](CPageView& v, const State&) { return v.DeleteSelection(); });
  add(kCmdSelectAll, hasPage, [](CPageView& v, const State&) { return v.SelectAll(); });
  add(kCmdUnselectAll, hasPage, [](CPageView& v, const State&) { return v.UnselectAll(); });
  add(
      kCmdUndo,
      [](CPageView& v, State& s) {
        // The rule asks the same UndoHistoryFor as Undo does, so the menu names exactly the step
        // that would be taken back.
        CActionHistory* history = v.UndoHistoryFor(FALSE);
        s.text = history ? history->GetUndoText() : CString(kCantUndoText);
        s.enabled = s.text != kCantUndoText;
      },
      [](CPageView& v, const State&) { return v.Undo(); });
  add(
      kCmdRedo,
      [](CPageView& v, State& s) {
        CActionHistory* history = v.UndoHistoryFor(TRUE);
        s.text = history ? history->GetRedoText() : CString(kCantRedoText);
        s.enabled = s.text != kCantRedoText;
      },
      [](CPageView& v, const State&) { return v.Redo(); });
  add(
      kCmdToggleGrid,
      [](CPageView& v, State& s) {
        s.enabled = v.m_pPageItem != nullptr;
        s.checked = v.m_pPageItem && v.m_pPageItem->GetShowGrid();
      },
      [](CPageView& v, const State&) { return v.ToggleGrid(); });
  add(
      kCmdResetRotatedLayout,
      [](CPageView& v, State& s) { s.enabled = v.m_pRichPage && v.m_pRichPage->ShowsRotatedLayout(); },
      [](CPageView& v, const State&) {
        if (!v.m_pRichPage || !v.m_pRichPage->ShowsRotatedLayout()) return FALSE;
        if (AppMessageBox(
                "Are you sure you want to reset the rotated layout of this page?  If so, all controls will be "
                "moved back to their default rotated position and any custom positioning will be permanently "
                "discarded.",
                MB_YESNO | MB_ICONQUESTION) != IDYES)
          return TRUE;
        return v.ResetRotatedLayout();
      });
  add(
      kCmdRotateLayout,
      [](CPageView& v, State& s) {
        // A page already shown rotated keeps the command enabled even if CanRotate says no, so
        // there is a way back to the normal layout.
        s.enabled = v.m_pRichPage && (v.m_pRichPage->ShowsRotatedLayout() || v.m_pRichPage->CanRotate());
        s.checked = v.m_pRichPage && v.m_pRichPage->ShowsRotatedLayout();
      },
      [](CPageView& v, const State&) {
        if (!v.m_pRichPage || !v.m_pRichPage->Rotate(!v.m_pRichPage->ShowsRotatedLayout())) return FALSE;
        // The turned page has other extents.
        v.SetScrollPosition(v.m_scroll);
        if (v.m_pHost) v.m_pHost->ScrollChanged();
        v.InvalidateAll();
        return TRUE;
      });
  add(
      kCmdToggleSnap,
      [](CPageView& v, State& s) {
        s.enabled = v.m_pPageItem != nullptr;
        s.checked = v.m_pPageItem && v.m_pPageItem->GetSnapToGrid();
      },
      [](CPageView& v, const State&) { return v.ToggleSnap(); });
  add(kCmdRefresh, hasPage, [](CPageView& v, const State&) {
    v.InvalidateAll();
    return TRUE;
  });
  add(
      kCmdZoomIn, [](CPageView& v, State& s) { s.enabled = v.m_pPageItem && v.TakesFreeZoom(); },
      [](CPageView& v, const State&) { return v.ZoomIn(); });
  add(
      kCmdZoomOut, [](CPageView& v, State& s) { s.enabled = v.m_pPageItem && v.TakesFreeZoom(); },
      [](CPageView& v, const State&) { return v.ZoomOut(); });
  add(kCmdZoomReset, hasPage, [](CPageView& v, const State&) { return v.ZoomReset(); });
  // The zoom presets: a rich page takes them (its container follows);
  // other pages of a rich project do not. The preset the page is shown at
  // is checked.
  const struct {
    UINT id;
    int zoom;
  } zooms[] = {{kCmdZoomQuarter, -4}, {kCmdZoomHalf, -2}, {kCmdZoom1, 1}, {kCmdZoom2, 2}, {kCmdZoom4, 4}};
  for (const auto& preset : zooms)
    add(
        preset.id,
        [zoom = preset.zoom, locked](CPageView& v, State& s) {
          s.enabled = !locked(v) && (v.m_pRichPage || !(v.m_pDocument && v.m_pDocument->IsKelvoGraphicsProject()));
          // Compared as percentages, since the free zoom can leave the page between two presets;
          // then no preset is checked.
          s.checked = v.PercentOfZoom(zoom) == v.m_nZoomPercent;
        },
        [zoom = preset.zoom](CPageView& v, const State&) { return v.SetPageZoom(zoom); });
  add(
      kCmdGroup, [locked, count](CPageView& v, State& s) { s.enabled = !locked(v) && count(v) > 1; },
      [](CPageView& v, const State&) { return v.GroupSelection(TRUE); });
  add(kCmdUngroup, editableSelection, [](CPageView& v, const State&) { return v.GroupSelection(FALSE); });
  add(kCmdUngroupAll, editable, [](CPageView& v, const State&) {
    // Not undoable: the groups go for good, after a question unless in
    // expert mode.
    if (!v.GetProgram().IsExpertMode() && AppMessageBox("Are you sure you wish to un-group all objects on this page?",
                                                        MB_YESNO | MB_ICONQUESTION) != IDYES)
      return FALSE;
    // The order matters: the groups are hidden while they still exist, then deleted, and only then
    // are the selector and the group property refreshed to show that none are left.
    v.m_pPageItem->ShowAllGroups(FALSE);
    v.m_pPageItem->DeleteAllGroups();
    v.m_pPageItem->UpdateGroupSelector();
    v.m_pPageItem->RefreshGroupProperty();
    v.m_pPageItem->SetModified(TRUE);
    v.InvalidateAll();
    return TRUE;
  });
  for (UINT id : {kCmdAutoNavigation, kCmdClearNavigation})
    add(id, editable, [id](CPageView& v, const State&) {
      // The page's settings, and each object the links are made on (their
      // targets and names), as one step.
      auto step = std::make_unique<CActionStep>();
      // All actions are collected before the links are touched. If the assignment reports no
      // change the step is simply dropped and the undo list stays as it was.
      step->AddAction(std::make_unique<CActionItem>(v.m_pPageItem, ACTION_PAGE_PROPERTIES));
      for (CDrawObj* object : v.GetNavigationObjects())
        step->AddAction(std::make_unique<CActionObj>(object, ACTION_EDIT_PROPERTIES));
      const BOOL changed =
          id == kCmdAutoNavigation ? v.m_pPageItem->AutoAssignNavigation() : v.m_pPageItem->ClearNavigation();
      v.InvalidateAll();
      return changed ? v.RecordChangedStep(std::move(step)) : FALSE;
    });
  add(kCmdLockPosition, editableSelection, [](CPageView& v, const State&) {
    // A mixed selection is locked as a whole: with one object locked and one not, the first use
    // locks both and the next unlocks both.
    BOOL allLocked = TRUE;
    for (CDrawObj* object : v.GetSelectedObjects()) allLocked &= object->m_bLocked ? TRUE : FALSE;
    return v.SetLockPosition(!allLocked);
  });
  add(kCmdShowInactive, editableSelection, [](CPageView& v, const State&) { return v.ShowActiveState(FALSE); });
  add(kCmdShowActive, editableSelection, [](CPageView& v, const State&) { return v.ShowActiveState(TRUE); });
  add(
      kCmdToggleGroupMarks,
      [](CPageView& v, State& s) {
        s.enabled = v.m_pPageItem && !v.m_pPageItem->IsFlashPage();
        s.checked = v.m_pPageItem && qv::objects::DisplaysGroups(qv::model::HostOf(v.m_pPageItem->GetProject()));
      },
      [](CPageView& v, const State&) { return v.ToggleGroupMarks(); });
  add(
      kCmdToggleJoinNumbers,
      [](CPageView& v, State& s) {
        s.enabled = v.m_pPageItem != nullptr;
        s.checked = v.m_pPageItem && qv::objects::DisplaysJoins(qv::model::HostOf(v.m_pPageItem->GetProject()));
      },
      [](CPageView& v, const State&) { return v.ToggleJoinNumbers(); });
  add(
      kCmdToggleHighlightSubpages,
      [](CPageView& v, State& s) {
        s.enabled = v.m_pPageItem && !v.m_pPageItem->IsFlashPage() && !v.m_pPageItem->IsSubpage();
        // Reading the setting only when enabled also covers the view without a page, since enabled
        // implies that there is one.
        s.checked = s.enabled && v.m_pPageItem->GetHighlightSubpages();
      },
      [](CPageView& v, const State&) { return v.ToggleHighlightSubpages(); });
  add(
      kCmdToggleVideoGrid,
      [](CPageView& v, State& s) {
        s.enabled = v.m_pPageItem && v.GetPanel().VideoEnabled(0, "") && !v.m_pPageItem->IsFlashPage();
        s.checked = v.m_pPageItem && v.m_pPageItem->IsVideoGrid();
      },
      [](CPageView& v, const State&) { return v.ToggleVideoGrid(); });
  add(
      kCmdListSubpages, [](CPageView& v, State& s) { s.enabled = !v.BuildSubpageList().empty(); },
      [](CPageView& v, const State&) { return v.ListSubpages(); });
  add(
      kCmdToggleRuler,
      [](CPageView& v, State& s) {
        s.enabled = v.m_pPageItem && !(v.m_pDocument && v.m_pDocument->IsKelvoGraphicsProject());
        s.checked = s.enabled && v.AreRulersShown();
      },
      [](CPageView& v, const State&) { return v.ToggleRuler(); });
  // The graphic fit of one push button whose current look has a graphic.
  const struct {
    UINT id;
    int fit;
  } fits[] = {{kCmdGraphicsNormal, 0}, {kCmdGraphicsLocked, 1}, {kCmdGraphicsStretched, 2}};
  for (const auto& fit : fits)
    add(
        fit.id,
        [fit = fit.fit, count](CPageView& v, State& s) {
          // With any other number of objects the pointer is null, and the tests below then disable
          // the command. A graphic in either state is enough to enable it.
          CDrawObj* object = count(v) == 1 ? v.GetSelectedObjects()[0] : nullptr;
          CDrawObjPropState* inactive = object ? object->GetInactivePropState(-1) : nullptr;
          CDrawObjPropState* active = object ? object->GetActivePropState(-1) : nullptr;
          s.enabled =
              object && object->GetClassID() == 20 &&
              ((inactive && !inactive->GetImageName().IsEmpty()) || (active && !active->GetImageName().IsEmpty()));
          // The check mark follows the state the object shows at the moment, so it can change when
          // the object is switched between active and inactive.
          CDrawObjPropState* shown = object && object->m_bShowsActive ? active : inactive;
          s.checked = s.enabled && shown && shown->GetGraphicsMode() == fit;
        },
        [fit = fit.fit](CPageView& v, const State&) { return v.SetGraphicsFit(fit); });
  // Bold, italic and underline.
  for (UINT id : {kCmdTextBold, kCmdTextItalic, kCmdTextUnderline}) {
    static const char* const kMarks[] = {"<B>|", "<I>|", "<U>|"};
    // The three command ids must stay consecutive and in the order bold, italic, underline: italic
    // gives 1. The number indexes kMarks, is passed on as the style and is added to kTextBold, so
    // the session's constants need the same order.
    const int which = static_cast<int>(id - kCmdTextBold);
    add(
        id,
        [id, which, locked](CPageView& v, State& s) {
          if (v.m_pRichPage) {
            // A selected control with a label; the mark is its text
            // format's.
            const CString format = v.m_pRichPage->SelectedTextFormat();
            s.enabled = !locked(v) && !format.IsEmpty();
            s.checked = s.enabled && format.Find(kMarks[which]) >= 0;
            return;
          }
          // One object whose kind takes text styles, or several of which
          // one has a text; the mark follows the font the last selected
          // object shows.
          const std::vector<CDrawObj*> selected = v.GetSelectedObjects();
          BOOL styled = FALSE;
          if (selected.size() == 1)
            styled = selected[0]->SupportsTextStyle();
          else
            for (CDrawObj* object : selected) styled |= object->HasText();
          s.enabled = !locked(v) && !selected.empty() && v.GetPanel().GetCompilerType() != 14 &&
                      !IsKelvoGraphicsProject(v.m_pDocument) && styled;
          if (!selected.empty()) {
            CDrawObj* last = selected.back();
            // An object that shows its active look but has no such state falls back to the
            // inactive one.
            CDrawObjPropState* shown = last->m_bShowsActive ? last->GetActivePropState(-1) : nullptr;
            if (!shown) shown = last->GetInactivePropState(-1);
            // Normal text has the weight 400, so anything heavier counts as bold. An object
            // without a state or a font leaves the mark off.
            if (const LOGFONTA* font = shown ? shown->GetFont() : nullptr)
              s.checked = id == kCmdTextBold     ? font->lfWeight > 400
                          : id == kCmdTextItalic ? font->lfItalic != 0
                                                 : font->lfUnderline != 0;
          }
        },
        [which](CPageView& v, const State& s) {
          // A rich page's controls take the style on their labels (off
          // when the first of them has it).
          if (v.m_pRichPage)
            return static_cast<BOOL>(
                v.m_pRichPage->ApplyTextFormat(CRichPageSession::kTextBold + which, kMarks[which], !s.checked) > 0);
          return v.ToggleSelectionFontStyle(which);
        });
  }
  add(kCmdPrintToFile, hasPage, [](CPageView& v, const State&) { return v.PrintToFile(); });
  add(kCmdViewCompiledPage, hasPage, [](CPageView& v, const State&) { return v.ViewCompiledPage(); });
  for (UINT id : {kCmdPrint, kCmdPrintSetup})
    add(
        id,
        [](CPageView& v, State& s) {
          s.enabled = v.m_pPageItem && v.GetPanel().GetPanelCode() != 2 && v.GetPanel().GetPanelCode() != 14;
        },
        [](CPageView& v, const State&) { return v.m_pHost ? v.m_pHost->PrintPage(v.GetPrintJobName()) : FALSE; });
  add(
      kCmdPrintPreview, [](CPageView& v, State& s) { s.enabled = v.HasPrintPreview(); },
      [](CPageView& v, const State&) { return v.PrintPreview(); });
  add(
      kCmdThemeStyle,
      [locked, count](CPageView& v, State& s) {
        // A project theme other than "None", and a selection.
        CThemeMgr* themes = v.m_pDocument ? v.m_pDocument->GetThemeMgr() : nullptr;
        s.enabled = !locked(v) && count(v) > 0 && themes && themes->HasProjectTheme() &&
                    themes->GetProjectThemeName() != "None" && !IsKelvoGraphicsProject(v.m_pDocument);
      },
      [](CPageView& v, const State&) { return v.OpenThemeStyleDialog(); });
  add(
      kCmdPageThemeStyle,
      [locked](CPageView& v, State& s) {
        CThemeMgr* themes = v.m_pDocument ? v.m_pDocument->GetThemeMgr() : nullptr;
        // Looser than the rule for the selection's theme style: no selection is needed, and a
        // project theme named "None" is accepted.
        s.enabled = !locked(v) && themes && themes->HasProjectTheme() && !IsKelvoGraphicsProject(v.m_pDocument);
      },
      [](CPageView& v, const State&) { return v.OpenPageThemeStyleDialog(); });
  add(
      kCmdCaOff, [](CPageView&, State& s) { s.enabled = TRUE; },
      [](CPageView& v, const State&) {
        // A rich page stops assigning and hides its joins; the tool keeps
        // its mode for the pages drawn by the program.
        if (v.m_pRichPage) {
          v.m_pRichPage->EndJoinAssign(true);
          return TRUE;
        }
        if (v.m_pDocument) v.m_pDocument->SetClickAssignMode(0);
        v.SetCurrentToolKind(kToolSelect);
        return TRUE;
      });
  // ClearPageJoins takes 0 for all joins, 1 for digital, 2 for analog and 3 for serial. Digital
  // joins can be cleared wherever there is a page; the analog and serial kinds also require a
  // panel that has more than sound and whose feedback type is not 1.
  add(
      kCmdClearAllJoins,
      [](CPageView& v, State& s) {
        s.enabled = v.m_pPageItem && v.GetPanel().GetPanelCode() != 7 && !IsKelvoGraphicsProject(v.m_pDocument);
      },
      [](CPageView& v, const State&) { return v.ClearPageJoins(0); });
  add(kCmdClearDigitalJoins, hasPage, [](CPageView& v, const State&) { return v.ClearPageJoins(1); });
  for (const auto& [id, kind] : {std::pair<UINT, int>{kCmdClearAnalogJoins, 2}, {kCmdClearSerialJoins, 3}})
    add(
        id,
        [](CPageView& v, State& s) {
          s.enabled = v.m_pPageItem && !v.GetPanel().IsSoundOnlyPanel() && v.GetPanel().GetFeedbackType() != 1 &&
                      !IsKelvoGraphicsProject(v.m_pDocument);
        },
        [kind = kind](CPageView& v, const State&) { return v.ClearPageJoins(kind); });
  add(
      kCmdClearKelvoObjectIds,
      [](CPageView& v, State& s) {
        s.enabled = v.m_pPageItem && !v.GetPanel().IsSoundOnlyPanel() && v.GetPanel().GetFeedbackType() != 1 &&
                    !IsKelvoGraphicsProject(v.m_pDocument) && v.m_pDocument && v.m_pDocument->IsKelvoGraphicsProject();
      },
      // Only pages of a graphics container carry them.
      [](CPageView&, const State&) { return TRUE; });
  return actions;
}

const CPageView::Action* CPageView::FindAction(UINT id) {
  // Built once, on first use, and never changed afterwards. The map below keeps pointers into this
  // vector, so it has to be complete before the map is made, and adding a record later could leave
  // those pointers dangling.
  static const std::vector<Action> actions = MakeActions();
  static const std::map<UINT, const Action*> byId = [] {
    std::map<UINT, const Action*> made;
    for (const Action& action : actions) made.emplace(action.id, &action);
    return made;
  }();
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second;
}

// Tells whether the view knows the id at all, not whether the command is enabled at the moment.
BOOL CPageView::HandlesCommand(UINT id) { return FindAction(id) != nullptr; }

// FALSE covers three cases: an unknown id, a command disabled just now and a handler that did
// nothing. A caller that has to tell them apart uses HandlesCommand or UpdateCommand.
BOOL CPageView::OnCommand(UINT id) {
  const Action* action = FindAction(id);
  if (!action) return FALSE;
  // The rule is evaluated afresh just before the handler runs, so a menu drawn earlier cannot
  // start a command that is no longer allowed. The state is passed on because a handler may need
  // it: the text styles on a rich page switch off what is checked.
  const CommandState state = UpdateCommand(id);
  if (!state.enabled) return FALSE;
  return action->run(*this, state);
}

CPageView::CommandState CPageView::UpdateCommand(UINT id) {
  CommandState state;
  const Action* action = FindAction(id);
  // An unknown id gets the default state without the handled mark, which lets the caller tell it
  // from a known command that is merely disabled.
  if (!action) return state;
  state.handled = TRUE;
  action->update(*this, state);
  return state;
}
