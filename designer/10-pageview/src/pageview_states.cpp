// The page view's object-state display, position lock, canvas picks,
// click-assign mode start and the join clean-up of the page.
#include <algorithm>
#include <filesystem>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvmodel/pathname.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/actions.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/propstate.h"
#include "qvobjects/gauge.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvpageview/viewcommands.h"
#include "qvpanelcaps/pnl.h"

using namespace qv::views;

namespace {

// Shows object states, locks positions, takes picks from the canvas, clears joins, exports and
// prints the page, and places subpage references. Where an edit to existing objects is recorded,
// the step is built from the objects before they change, and goes to RecordStep after the change
// and the refresh. Objects come from three places: the one under m_ptContext, the selection, or
// the whole page. While m_pRichPage is set, join clearing, picture saving and reference placing go
// to that session, and click-assign is started only for the modes it handles. The page item,
// document and host are tested for null before they are used.
constexpr const char* kTransparentFaceText =
    "This button has a transparent face.  Graphics on these buttons cannot be given a transparent color.  "
    "Please set the face to a solid color and try again.";

BOOL IsOneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The two flags pick one of four lists. The list can be null or empty, so SetObjectShownState
// tests for both before it takes a state from it.
CDrawObjPropStateList* GroupList(CDrawObj& object, BOOL active, BOOL highlight) {
  if (highlight) return active ? object.GetHighlightedActiveStateList() : object.GetHighlightedInactiveStateList();
  return active ? object.GetActiveStateList() : object.GetInactiveStateList();
}

// Makes the state current in its group.
void MakeCurrent(CDrawObj& object, CDrawObjPropState* state, BOOL active, BOOL highlight) {
  // A missing state leaves the group's current state as it was.
  if (!state) return;
  // The key is the state's mode, not its position: if the state at position 2 has mode 5, key 5 is
  // selected.
  const int key = state->GetMode();
  // The plain groups are switched by key through the object's own methods. The highlighted groups
  // are set here directly, so pointer and key must be written together to stay a matching pair.
  if (!highlight) {
    if (active)
      object.SelectActiveState(key);
    else
      object.SelectInactiveState(key);
  } else if (active) {
    object.m_pCurrentHighlightedActiveState = state;
    object.m_nCurrentHighlightedActiveKey = key;
  } else {
    object.m_pCurrentHighlightedInactiveState = state;
    object.m_nCurrentHighlightedInactiveKey = key;
  }
}

// Whether an object can take part in a logic-wizard pick.
BOOL CanTakeFeedback(const CDrawObj& object) { return IsOneOf(object.GetClassID(), {1, 20, 11, 26, 10, 23, 24}); }

// The object's own joins of a kind that its class keeps besides the
// common ones (0 all, 1 digital, 2 analog, 3 serial).
void ClearJoinsOfKind(CDrawObj& object, int kind) {
  // At most one branch runs, and an object of another class is left alone. ClearObjectJoins calls
  // this last, after the joins that it handles itself.
  if (auto* button = dynamic_cast<CPanelPushButton*>(&object))
    button->ClearJoins(kind, nullptr);
  else if (auto* slider = dynamic_cast<CPanelSlider*>(&object))
    slider->ClearJoins(kind, nullptr);
  else if (auto* image = dynamic_cast<CPanelImage*>(&object))
    image->ClearJoins(kind);
  else if (auto* video = dynamic_cast<CVideoWindowBase*>(&object))
    video->ClearJoins(kind);
}

}  // namespace

// ---- State display ---------------------------------------------------------------------------------

BOOL CPageView::ShowSelectionState(int n, BOOL active, BOOL highlight) {
  if (!m_pPageItem) return FALSE;
  // The target is the object under the context point, which need not be selected.
  CDrawObj* object = HitTest(m_ptContext);
  if (!object) return FALSE;
  // Built before the two flags below change, so that the step is made from the old look.
  auto step = qv::document::MakeObjectStep(ACTION_SHOW_STATE, {object});
  // Both sides are reduced to 0 or 1 before comparing, so a BOOL of 5 against a stored 1 counts as
  // no change.
  const BOOL displayChanges =
      (active ? 1 : 0) != (object->m_bShowsActive ? 1 : 0) || (highlight ? 1 : 0) != (object->m_bHighlighted ? 1 : 0);
  object->m_bHighlighted = highlight ? 1 : 0;
  object->m_bShowsActive = active ? 1 : 0;
  ApplyShownState(object, n, active, highlight);
  // Only a change of the look shown is recorded.
  if (displayChanges) RecordStep(std::move(step));
  // TRUE means an object was found, not that a step was recorded: picking another state within the
  // look already shown gives TRUE and no step.
  return TRUE;
}

// Classes in the first list can show a highlighted state. Those in the second take theirs from the
// plain lists whatever highlight says, so class 12 with highlight TRUE still uses the plain active
// or inactive list. Other classes are ignored.
void CPageView::ApplyShownState(CDrawObj* object, int n, BOOL active, BOOL highlight) {
  if (!object) return;
  const int type = object->GetClassID();
  if (IsOneOf(type, {1, 7, 17, 20})) {
    SetObjectShownState(n, active, object, highlight);
  } else if (IsOneOf(type, {2, 6, 11, 12, 13, 14, 16, 18, 19, 27})) {
    SetObjectShownState(n, active, object, FALSE);
  }
}

// Here n is a position in the chosen list, counted from 0. A negative n selects nothing but still
// redraws the object.
void CPageView::SetObjectShownState(int n, BOOL active, CDrawObj* object, BOOL highlight) {
  if (!object) return;
  CDrawObjPropStateList* list = GroupList(*object, active, highlight);
  if (list && !list->IsEmpty()) {
    // The first state is selected without telling the host; later ones are wrapped in a pair of
    // notifications, 0 before the change and 1 after it.
    if (n == 0) {
      MakeCurrent(*object, list->GetStateAt(0), active, highlight);
    } else if (n > 0) {
      CModelHost* host = qv::model::HostOf(*object);
      if (host) host->NotifyPropertiesChanged(object, 0, 0);
      // A position past the end keeps the current state: with three states, n = 3 sends both
      // notifications and selects nothing.
      if (n < list->GetCount()) MakeCurrent(*object, list->GetStateAt(n), active, highlight);
      if (host) host->NotifyPropertiesChanged(object, 1, 0);
    }
  }
  // Runs even when the list is null or empty, because ShowSelectionState has already changed the
  // object's look flags by then.
  InvalidateObject(object);
  if (m_pHost) m_pHost->StatusChanged();
}

BOOL CPageView::ToggleSelectionState() {
  if (!m_pPageItem || m_selection.IsEmpty()) return FALSE;
  auto step = std::make_unique<CActionStep>();
  for (CDrawObj* object : GetSelectedObjects()) {
    // An object showing its inactive look is skipped when it has no active state to show. One that
    // shows its active look can be switched back without that test.
    if (!object->m_bShowsActive && !object->HasActiveState()) continue;
    // The action is added before the flag flips, and only for objects that do flip.
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_SHOW_STATE));
    object->m_bShowsActive = object->m_bShowsActive ? 0 : 1;
    OnUpdate(ViewUpdate::kObject, object);
  }
  if (m_pHost) m_pHost->StatusChanged();
  return RecordStep(std::move(step));
}

BOOL CPageView::SetSelectionPositionLock(int number) {
  // 36 toggles the lock, 37 sets it and 38 removes it; other numbers are refused before a step is
  // built.
  if (!m_pPageItem || m_selection.IsEmpty() || number < 36 || number > 38) return FALSE;
  // The step covers the whole selection, including objects whose lock already is as asked.
  auto step = qv::document::MakeObjectStep(ACTION_LOCK_POSITION, GetSelectedObjects());
  for (CDrawObj* object : GetSelectedObjects()) {
    // Each object toggles by its own IsLocked result; the selection is not brought to one common
    // value.
    if (number == 36)
      object->m_bLocked = object->IsLocked() ? 0 : 1;
    else if (number == 37 && !object->m_bLocked)
      object->m_bLocked = 1;
    else if (number == 38 && object->m_bLocked)
      object->m_bLocked = 0;
    OnUpdate(ViewUpdate::kObject, object);
  }
  if (m_pHost) m_pHost->StatusChanged();
  return RecordStep(std::move(step));
}

// ---- Canvas picks ----------------------------------------------------------------------------------

void CPageView::PickJoinForWizard(CDrawObj* object) {
  // Objects of classes that cannot take part are ignored without a message; the warning below is
  // for suitable objects that lack a join.
  if (!object || !CanTakeFeedback(*object)) return;
  const int join = object->GetMainJoin();
  if (join > 0) {
    if (m_pHost) m_pHost->PostWizardJoin(object);
    if (m_pDocument) m_pDocument->SyncSoundsForJoin(object, FALSE);
    return;
  }
  // The wording follows the kind of pick the document is in. Without a document the kind counts as
  // 0, which gives the interlock text.
  const CString text = [this] {
    switch (m_pDocument ? m_pDocument->GetLogicPickKind() : 0) {
      case 1: return CString("Cant assign toggle feedback to objects with join < 1 ");
      case 4:
      case 5: return CString("Cant include objects with join < 1");
      case 6: return CString("Cant assign momentary feedback to un-joined object.");
      case 7:
      case 8: return CString("Cant include un-joined object in a press.");
      default: return CString("Cant assign interlock feedback to objects with join < 1");
    }
  }();
  Report(text, MB_ICONWARNING);
}

// The view's own document is preferred, then the page item's. With neither, the message is
// dropped.
void CPageView::Report(const CString& text, UINT icon) const {
  if (CPrjDoc* document = m_pDocument ? m_pDocument : m_pPageItem ? m_pPageItem->GetDocument() : nullptr)
    document->Report(text, icon);
}

void CPageView::PickTransparentColor(CDrawObj* object, const CPoint& page) {
  if (!object) return;
  CDrawObjPropState* inactive = object->GetInactivePropState(-1);
  CDrawObjPropState* active = object->GetActivePropState(-1);
  // Style 2 on either the inactive or the active state refuses the pick, whichever of the two is
  // showing.
  if ((inactive && inactive->GetStyle() == 2) || (active && active->GetStyle() == 2)) {
    AppMessageBox(kTransparentFaceText, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // DocToClient converts its argument in place, so it works on a copy of the const page point.
  CPoint client(page);
  DocToClient(client);
  // The pixel is read before the object gets its new color and is redrawn.
  const COLORREF color = GetClientPixel(client);
  auto step = std::make_unique<CActionStep>();
  // Class 19 is recorded with an image action and every other class with a button action. Either
  // must be added before the color is set.
  if (object->GetClassID() == 19)
    step->AddAction(std::make_unique<CActionImage>(object, ACTION_TRANSPARENT_COLOR));
  else
    step->AddAction(std::make_unique<CActionButton>(object, ACTION_TRANSPARENT_COLOR));
  object->SetCurrentTransparentColor(color);
  InvalidateObject(object);
  RecordStep(std::move(step));
}

// A null object means the whole page; otherwise only the given object loses its marker.
void CPageView::ClearJoinMarkers(CDrawObj* object) {
  if (object) {
    if (object->HasJoinAnimateCtrl(0)) object->RemoveJoinAnimateCtrl(0);
    return;
  }
  for (CDrawObj* each : GetPageObjects())
    if (each->HasJoinAnimateCtrl(0)) each->RemoveJoinAnimateCtrl(0);
}

BOOL CPageView::StartClickAssignMode(int mode) {
  if (!m_pDocument) return FALSE;
  // Stands in when there is no host or the host offers no chooser. It is a local, so it lives only
  // as long as this call.
  IClickAssignChooser fallback;
  IClickAssignChooser* chooser = m_pHost ? m_pHost->GetClickAssignChooser() : nullptr;
  // A rich page's container assigns the digital, analog, serial and Kelvo
  // Object ID joins itself; the others are not started there.
  const bool richJoin = m_pRichPage && (mode == 1 || mode == 2 || mode == 3 || mode == 22);
  // The command counts as handled although nothing starts. Mode 21 from
  // StartTemplateDataClickAssign ends here on a rich page.
  if (m_pRichPage && !richJoin) return TRUE;
  const int chosen = StartClickAssign(*m_pDocument, mode, chooser ? *chooser : fallback);
  SetCurrentToolKind(kToolSelect);
  // The session is told even when StartClickAssign returned 0; the second argument passes that
  // result on.
  if (richJoin) m_pRichPage->StartJoinAssign(mode, chosen != 0);
  // The status panes tell of the click-assign mode now.
  if (m_pHost) m_pHost->StatusChanged();
  return TRUE;
}

// ---- Join clean-up ---------------------------------------------------------------------------------

namespace qv::views {

// Returns the action type of the first join cleared by the code below, or -1 when it found none
// set. The caller names its undo step by it, so the order of the clearing decides the name.
int ClearObjectJoins(CDrawObj& object, int kind) {
  int firstType = -1;
  auto note = [&firstType](int type) {
    if (firstType < 0) firstType = type;
  };
  // The states' scrolling-text and serial joins of one group.
  auto clearStates = [&](CDrawObj& target, BOOL active, BOOL scrollText, BOOL serial) {
    // The object is switched to the group being cleared, so the look shown before must be put back
    // at the end.
    target.m_bShowsActive = active ? 1 : 0;
    CDrawObjPropStateList* list = active ? target.GetActiveStateList() : target.GetInactiveStateList();
    if (!list) return;
    for (INT_PTR i = 0; i < list->GetCount(); ++i) {
      CDrawObjPropState* state = list->GetStateAt(static_cast<int>(i));
      // A null entry ends the walk; later entries of that list are not visited.
      if (!state) break;
      if (scrollText && state->GetScrollingTextJoin() != 0) {
        note(ACTION_SCROLL_TEXT_JOIN);
        state->SetScrollingTextJoin(0);
      }
      // An indirect text join is cleared together with its flag, so the state does not keep the
      // flag without a join.
      if (serial && state->GetIndirectTextJoin() != 0) {
        note(ACTION_SERIAL_JOIN);
        state->SetIndirectTextJoin(0);
        state->SetIndirectTextFlag(0);
      }
    }
  };
  // Saved before clearStates can overwrite the shown look; the two keys are used to select the
  // same states again afterwards.
  const int shownActive = object.m_bShowsActive;
  const int activeKey = object.m_nCurrentActiveKey;
  const int inactiveKey = object.m_nCurrentInactiveKey;
  switch (kind) {
    case 0:
      // Active states come first, then inactive ones, then the main join. If an active state has a
      // scrolling-text join of 12 and the main join is 40, both become 0 and
      // ACTION_SCROLL_TEXT_JOIN is returned.
      clearStates(object, TRUE, TRUE, TRUE);
      clearStates(object, FALSE, TRUE, TRUE);
      if (object.GetMainJoin() != 0) {
        note(object.HasAnalogJoin() ? ACTION_ANALOG_JOIN : ACTION_DIGITAL_JOIN);
        object.SetMainJoin(0);
      }
      break;
    case 1:
      // Class 17, the slider, keeps its main join in this digital branch even when HasDigitalJoin
      // holds.
      if (object.HasDigitalJoin() && object.GetMainJoin() != 0 && object.GetClassID() != 17) {
        note(ACTION_DIGITAL_JOIN);
        object.SetMainJoin(0);
      }
      break;
    case 2:
      if (object.HasAnalogJoin() && object.GetMainJoin() != 0) {
        note(ACTION_ANALOG_JOIN);
        object.SetMainJoin(0);
      }
      // Scrolling-text joins count as analog here, so this pass clears them and leaves the serial
      // ones.
      clearStates(object, TRUE, TRUE, FALSE);
      clearStates(object, FALSE, TRUE, FALSE);
      break;
    case 3:
      clearStates(object, TRUE, FALSE, TRUE);
      clearStates(object, FALSE, FALSE, TRUE);
      break;
    default: break;
  }
  // The two mode joins belong to both the "all" and the analog clearing, so they are handled once
  // after the switch.
  if (kind == 0 || kind == 2) {
    if (object.m_nInactiveModeJoin != 0) {
      note(ACTION_STATE_JOIN);
      object.m_nInactiveModeJoin = 0;
    }
    if (object.m_nActiveModeJoin != 0) {
      note(ACTION_STATE_JOIN);
      object.m_nActiveModeJoin = 0;
    }
  }
  // The look goes back to its saved value and the saved keys are selected again, each only where
  // its list exists.
  object.m_bShowsActive = shownActive;
  if (object.GetActiveStateList()) object.SelectActiveState(activeKey);
  if (object.GetInactiveStateList()) object.SelectInactiveState(inactiveKey);
  ClearJoinsOfKind(object, kind);
  return firstType;
}

}  // namespace qv::views

BOOL CPageView::ClearPageJoins(int kind) {
  // The range test must come before the question is looked up, because kind is the index into the
  // four texts.
  if (!m_pPageItem || kind < 0 || kind > 3) return FALSE;
  static const char* const questions[] = {
      "Are you sure you wish to delete all the joins?",
      "Are you sure you wish to delete all the digital joins?",
      "Are you sure you wish to delete all the analog joins?",
      "Are you sure you wish to delete the all serial the joins?",
  };
  // A rich page's joins are its controls' rows and its own, cleared in its
  // container (which asks first).
  if (m_pRichPage) {
    // No step is built on this path, and TRUE is returned whatever the session did.
    m_pRichPage->ClearJoins(kind);
    InvalidateAll();
    return TRUE;
  }
  // Expert mode skips the question, since the message box is not reached when the first test
  // fails.
  if (!GetProgram().IsExpertMode() && AppMessageBox(questions[kind], MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  // Each object whose joins are cleared is recorded whole (every state's
  // cleared joins come back with the undo), the page's settings too; the
  // step is named by the first kind of join cleared.
  auto step = std::make_unique<CActionStep>();
  // This action takes index 0. The loop that drops unchanged objects stops at 1, so the page's
  // settings stay in the step.
  step->AddAction(std::make_unique<CActionItem>(m_pPageItem, ACTION_PAGE_PROPERTIES));
  int firstType = -1;
  auto note = [&firstType](int type) {
    if (firstType < 0) firstType = type;
  };
  if (kind == 0) m_pPageItem->SetPageJoin(0);
  for (CDrawObj* object : GetPageObjects()) {
    // Script children are passed over only when all joins are cleared; kinds 1 to 3 do reach them.
    if (kind == 0 && object->m_bScriptChild) continue;
    // Added before the clearing, when it is not yet known whether the object will change;
    // unchanged ones are taken out below.
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_EDIT_PROPERTIES));
    const int type = qv::views::ClearObjectJoins(*object, kind);
    if (type >= 0) note(type);
  }
  // Hard key joins go with the "all" and digital kinds, on panels that have hard keys. The note
  // names the step only if no object named it earlier.
  if ((kind == 0 || kind == 1) && GetPanel().GetMaxHardKeys() != 0 && m_pDocument) {
    note(ACTION_PAGE_PROPERTIES);
    m_pDocument->Joins().ResetPageHardKeyJoins(m_pPageItem);
  }
  OnUpdate(ViewUpdate::kEverything, nullptr);
  if (firstType < 0) return FALSE;  // nothing was cleared: no step
  // Objects that kept their joins leave the step.
  for (int i = step->GetActionCount() - 1; i >= 1; --i)
    if (step->GetAction(i)->IsUnchanged()) step->RemoveActionAt(i);
  // The type is known only now: if the first object loses a serial join and later ones digital
  // joins, the step is named ACTION_SERIAL_JOIN.
  step->SetType(firstType);
  // The page is marked modified only once the step has been recorded.
  if (!RecordStep(std::move(step))) return FALSE;
  m_pPageItem->SetModified(TRUE);
  return TRUE;
}

// ---- Page output -----------------------------------------------------------------------------------

CString CPageView::GetPrintToFileFilter() const {
  // Pictures go through the image library, which writes no metafiles or
  // PCX files.
  if (GetPanel().GetPanelCode() == 2) return "JPEG Files (*.JPG)|*.jpg||";
  // The filter is made of description and pattern pairs split by bars, with two bars at the end.
  return "JPG Files (*.JPG)|*.jpg|Bitmap Files (*.BMP)|*.bmp|PNG Files (*.PNG)|*.png|GIF Files (*.GIF)|*.gif||";
}

BOOL CPageView::PrintToFile() {
  if (!m_pPageItem || !m_pHost) return FALSE;
  // A rich page's picture is its container's, saved as a JPEG file.
  if (m_pRichPage) {
    // Both branches share one remembered folder, with the root of drive C as the default.
    const CString folder = qv::model::host::ProfileString(m_pDocument, "Folders", "PrintToFile", "C:\\");
    const CString path = m_pHost->ChooseSaveFile("JPEG Files (*.JPG)|*.jpg||", folder, "JPG", CString());
    if (path.IsEmpty()) return FALSE;
    // Stored before the picture is written, so the chosen folder is remembered even when saving
    // fails. An empty path returns earlier and leaves the old folder.
    qv::model::host::WriteProfile(m_pDocument, "Folders", "PrintToFile", CPathName(path).GetDirectory());
    if (m_pRichPage->Container().SavePagePicture(path)) return TRUE;
    AppMessageBox("Error getting screen capture", MB_OK);
    return FALSE;
  }
  const CString folder = qv::model::host::ProfileString(m_pDocument, "Folders", "PrintToFile", "C:\\");
  const CString path = m_pHost->ChooseSaveFile(GetPrintToFileFilter(), folder, "BMP", CString());
  if (path.IsEmpty()) return FALSE;
  qv::model::host::WriteProfile(m_pDocument, "Folders", "PrintToFile", CPathName(path).GetDirectory());
  return ExportPageImage(path);
}

CString CPageView::GetPrintJobName() const {
  const CString name = m_pPageItem ? m_pPageItem->GetPageName() : CString();
  // A page name of 40 characters is cut to its first 31; one of 31 or fewer is used whole.
  return name.GetLength() > 31 ? name.Left(31) : name;
}

BOOL CPageView::OnPreparePrinting(PrintSetup& setup) const {
  if (!m_pPageItem) return FALSE;
  if (setup.preview) {
    setup.previewPages = 1;
    setup.currentPage = 1;
  }
  // The page is the one page of the job.
  setup.minPage = setup.maxPage = 1;
  // With a single page there is nothing to choose, so selection and page-number ranges are
  // switched off.
  setup.noSelection = TRUE;
  setup.noPageNumbers = TRUE;
  setup.rangeText = "Current page";
  return TRUE;
}

void CPageView::OnBeginPrinting() {
  if (!m_pPageItem) return;
  const CSize size = m_pPageItem->GetPageSize();
  SetPageScrollSizes(size.cx, size.cy, TRUE);
}

BOOL CPageView::HasPrintPreview() const {
  // Where the page prints: the panel's own pages, not a rich page's
  // container (code 14) nor the pages of code 2, which print nothing.
  const int code = GetPanel().GetPanelCode();
  return m_pPageItem && code != 2 && code != 14 ? TRUE : FALSE;
}

BOOL CPageView::PrintPreview() {
  if (!m_pPageItem) return FALSE;
  if (DoPrintPreview()) return TRUE;
  // Reached when there is no host, when a preview is already open, or when the host does not open
  // one.
  AppMessageBox("Command failed.", MB_OK);
  return FALSE;
}

BOOL CPageView::DoPrintPreview() {
  // One preview at a time: the preview window holds the program while it
  // is open.
  if (!m_pPageItem || !m_pHost || m_bInPrintPreview) return FALSE;
  // Set before the host is called, so a second request during that call is turned away. After
  // success it stays set until OnEndPrintPreview; after a failure it must be cleared here, or no
  // later preview could start.
  m_bInPrintPreview = TRUE;
  if (m_pHost->PreviewPage(GetPrintJobName())) return TRUE;
  m_bInPrintPreview = FALSE;
  return FALSE;
}

// Must be called when the preview closes, because DoPrintPreview refuses to start until then.
void CPageView::OnEndPrintPreview() { m_bInPrintPreview = FALSE; }

// Puts the page's file in a folder next to the project: project "/jobs/lobby.prj" and page "Main"
// give "/jobs/lobby.web/Main.html". Without a document or page the result is empty, which
// ViewCompiledPage takes as failure.
CString CPageView::GetCompiledPagePath() const {
  if (!m_pDocument || !m_pPageItem) return CString();
  CString path = m_pDocument->GetProjectFilePath();
  const int dot = path.ReverseFind('.');
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  // Only a dot after the last slash starts an extension. In "/jobs.v2/lobby" the dot is at 5 and
  // the slash at 8, so the path is kept whole.
  if (dot > slash) path = path.Left(dot);
  return path + ".web/" + m_pPageItem->GetPageName() + ".html";
}

BOOL CPageView::ViewCompiledPage() {
  const CString path = GetCompiledPagePath();
  if (path.IsEmpty()) return FALSE;
  std::error_code error;
  // The error_code overload does not throw on a file system error; such a path is reported as not
  // found. Nothing is opened here: TRUE only says that the file exists.
  if (!std::filesystem::is_regular_file(qv::NativePath(path), error)) {
    CString text;
    text.Format("File: '%s' not found, please compile the project.", path.GetString());
    AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  return TRUE;
}

// ---- Subpage references --------------------------------------------------------------------------

BOOL CPageView::InsertSubpageReference(const CPoint& point) {
  if (!m_pDocument || !m_pPageItem || !m_pHost) return FALSE;
  SubpageReferenceChoice choice;
  choice.digitalJoin = -1;  // "NONE"
  if (!m_pHost->ChooseSubpageReference(*m_pDocument, choice) || choice.subpage.IsEmpty()) return FALSE;
  CPrjItem* subpage = m_pDocument->FindPageByName(choice.subpage);
  if (!subpage) return FALSE;
  // A rich page's container places the reference itself.
  if (m_pRichPage) {
    const BOOL added = m_pRichPage->AddSubpageRef(*subpage, point) != nullptr;
    InvalidateAll();
    return added;
  }
  const CSize pageSize = m_pPageItem->GetPageSize();
  const CSize subSize = subpage->GetPageSize();
  // One side that is too large is enough to ask: a 400 by 700 subpage on an 800 by 600 page does,
  // since 600 is less than 700.
  if ((pageSize.cx < subSize.cx || pageSize.cy < subSize.cy) &&
      AppMessageBox("Warning: the Subpage you are inserting is larger than this page. Proceed anyway ?",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return FALSE;
  auto reference = std::make_unique<CSubObject>(CRect(point, CSize(subSize.cx, subSize.cy)), TRUE);
  reference->SetPageItem(m_pPageItem);
  reference->SetSubpage(subpage);
  // The "NONE" value of -1 becomes 0, the value that the join clean-up also uses for no join.
  reference->SetMainJoin(std::max(choice.digitalJoin, 0));
  reference->m_nMode = choice.mode;
  reference->m_nAnalogOffset = choice.analogOffset;
  reference->m_nDigitalOffset = choice.digitalOffset;
  // The unique_ptr still owns the reference during this call, so it is deleted if the page refuses
  // it. Ownership is released only after success.
  if (!m_pPageItem->AddObject(reference.get())) return FALSE;
  CSubObject* placed = reference.release();
  // Unlike the steps for existing objects, this one is built after the object is on the page,
  // because the drawing itself is what it records.
  auto step = qv::document::MakeObjectStep(ACTION_DRAW_OBJECT, {placed});
  CRect rect = placed->GetPosition();
  rect.NormalizeRect();
  placed->MoveToRect(rect);
  SelectDrawObj(placed, FALSE);
  CheckSelectionOffPage();
  OnUpdate(ViewUpdate::kEverything, nullptr);
  return RecordStep(std::move(step));
}

BOOL CPageView::ApplyToReferencesOfSameSubpage() {
  // The cast gives null both when nothing is under the context point and when the object there is
  // not a subpage reference.
  auto* context = dynamic_cast<CSubObject*>(HitTest(m_ptContext));
  if (!context || !m_pDocument || !m_pPageItem) return FALSE;
  if (AppMessageBox("This action can not be undone.  Do you want to continue?", MB_YESNO | MB_ICONINFORMATION) != IDYES)
    return FALSE;
  for (int i = 0; i < m_pDocument->GetPageCount(); ++i) {
    CPrjItem* other = m_pDocument->GetNthPage(i);
    // Pages are compared by name, and the current page is left out, so other references on it keep
    // their settings.
    if (!other || other->GetPageName() == m_pPageItem->GetPageName()) continue;
    CObList* list = other->GetDrawObjList();
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      // GetNext also moves pos forward, so the continue below cannot repeat an entry.
      auto* reference = dynamic_cast<CSubObject*>(list->GetNext(pos));
      if (!reference || reference->GetSubpageName() != context->GetSubpageName()) continue;
      // The whole rectangle is copied, size as well as place, followed by the main join, the mode
      // and the three offsets.
      reference->MoveToRect(context->GetPosition());
      reference->SetMainJoin(context->GetMainJoin());
      reference->m_nMode = context->m_nMode;
      reference->m_nAnalogOffset = context->m_nAnalogOffset;
      reference->m_nDigitalOffset = context->m_nDigitalOffset;
      reference->m_nSerialOffset = context->m_nSerialOffset;
      // Only pages holding a matching reference are marked modified.
      other->SetModified(TRUE);
      // Its page's windows (its view, the project tree's label) follow.
      other->UpdateObjectViews(ViewUpdate::kObject, reference);
    }
  }
  return TRUE;
}

BOOL CPageView::SetGraphicsFit(int fit) {
  if (!m_pPageItem || m_selection.IsEmpty() || fit < 0 || fit > 2) return FALSE;
  auto step = std::make_unique<CActionStep>();
  for (CDrawObj* object : GetSelectedObjects()) {
    // Only the look now showing is changed; the state of the other look keeps its graphics mode.
    CDrawObjPropState* state =
        object->m_bShowsActive ? object->GetActivePropState(-1) : object->GetInactivePropState(-1);
    if (!state) continue;
    const int type = object->GetClassID();
    // Fits 0 and 2 apply to class 20 only. Fit 1 lets other classes through if their state has an
    // image, but these are merely refreshed below.
    if (fit != 1 && type != 20) continue;
    if (fit == 1 && state->GetImageName().IsEmpty()) continue;
    // An object already in the wanted mode adds no action to the step.
    if (type == 20 && state->GetGraphicsMode() != fit) {
      // The action types and property numbers must stay in the same order as fit: fit 2 uses
      // ACTION_GRAPHICS_NORMAL + 2 and property 35.
      step->AddAction(std::make_unique<CActionButton>(object, ACTION_GRAPHICS_NORMAL + fit));
      state->SetGraphicsMode(fit);
      object->OnPropertyChanged(33 + fit);
      // Called after the mode is set, so that the image is fitted under the new mode.
      object->FitStateImage(state);
    }
    OnUpdate(ViewUpdate::kObject, object);
  }
  return RecordStep(std::move(step));
}
