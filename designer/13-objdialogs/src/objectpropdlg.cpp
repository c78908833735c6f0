/*
 * Runs the frame of an object's property dialog: optional sub-dialogs, picked by category, beside
 * a sheet of pages, all editing one CDrawObj. LoadFromObject copies the object's values into the
 * sub-dialogs that exist, StoreToObject copies them back, and ApplyChanges stores and then has the
 * host redraw. A null sub-dialog means that setting is not offered, so the pointers are tested
 * before use. The host stands for the window and may be null. m_propertySelection is an index into
 * the sorted m_categories, so labels have to be in place before it is set.
 */
#include "qvobjdialogs/objectpropdlg.h"

#include <algorithm>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvobjdialogs/panelrules.h"
#include "qvsettings/profile.h"

namespace qv::objdialogs {

// Gives null both for a null project and for one that is not a CPrjDoc, so callers need a single
// test.
const CPrjDoc* DialogProject(const CObjectProject* project) { return dynamic_cast<const CPrjDoc*>(project); }

const CPrjDoc* DialogProject(const CDrawObj* object) { return DialogProject(object ? object->GetDocument() : nullptr); }

CString CObjectPropDialog::GetSettingsFile() const {
  // The project's own program decides where settings are kept. The opener's program is used only
  // when the object has no such project, and with neither the path is empty.
  if (const CPrjDoc* project = DialogProject(m_object)) return project->GetProgram().GetIniFilePath();
  return m_openerProgram ? m_openerProgram->GetIniFilePath() : CString();
}

namespace {

constexpr const char* kWindowSection = "ObjectPropsWindow";

// The labels of the categories and the sub-dialog each shows.
const char* const kJoinLabels[] = {
    "Digital Press Join",           "Digital Feedback Join", "Analog Feedback Join", "Analog Touch/Feedback Join",
    "Digital Has Focus Press Join", "Analog Join",           "Digital Join"};

// Takes the place of a null m_host when redrawing. One instance, built at first use, serves all
// dialogs.
IObjectPropDialogHost& DefaultHost() {
  static IObjectPropDialogHost host;
  return host;
}

}  // namespace

// ---- The window's default work ------------------------------------------------------------------

void IObjectPropDialogHost::RedrawObject(CDrawObj& object) { object.Invalidate(); }

// ---- Construction -------------------------------------------------------------------------------

int CObjectPropDialog::TemplateOfSelector(int selector) {
  // A selector without a case of its own, 6 for example, gets template 459.
  switch (selector) {
    case 1: return 437;
    case 2: return 436;
    case 3: return 435;
    case 4: return 434;
    case 5: return 446;
    case 7: return 737;
    default: return 459;
  }
}

CObjectPropDialog::CObjectPropDialog(CDrawObj* object, const CString& caption, int panelCode, int templateSelector)
    : m_object(object), m_caption(caption), m_panelCode(panelCode), m_templateSelector(templateSelector) {
  {
    // The configuration tool hears that the program is busy with a dialog.
    CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
  }
  m_modelName = SpecialModelName(GetPanel());
  // Only these two sub-dialogs are made here, and only if the object offers the setting. Both
  // tests need m_object, which may be null.
  if (m_object && OffersAnchor(*m_object)) Adopt(m_anchorDialog, std::make_unique<CObjAnchor>());
  if (m_object && OffersEditorData(*m_object)) Adopt(m_editorDataDialog, std::make_unique<CDlgCommand>());
}

CObjectPropDialog::~CObjectPropDialog() = default;

const qvpanelcaps::PanelRef& CObjectPropDialog::GetPanel() const { return qv::model::PanelOf(m_object); }

// The pointers returned are borrowed; the dialog keeps ownership, so they must not outlive it or
// be deleted by the caller.
std::vector<CSubDialog*> CObjectPropDialog::GetSubDialogs() const {
  // The order in which their windows are made.
  std::vector<CSubDialog*> all = {m_nameDialog.get(),        m_descriptionDialog.get(), m_joinDialog.get(),
                                  m_secondJoinDialog.get(),  m_styleDialog.get(),       m_positionDialog.get(),
                                  m_pageFlipDialog.get(),    m_keyClickDialog.get(),    m_springReturnDialog.get(),
                                  m_soundDialog.get(),       m_templateData.get(),      m_simulationDialog.get(),
                                  m_signedTouchDialog.get(), m_navigationDialog.get(),  m_slewRateDialog.get(),
                                  m_anchorDialog.get(),      m_editorDataDialog.get()};
  for (const auto& join : m_joinDialogs3to7) all.push_back(join.get());
  // Sub-dialogs the object does not offer are null in the list above. Taking them out here lets
  // callers use each entry without a test.
  all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
  return all;
}

// ---- Applying -----------------------------------------------------------------------------------

// ---- The sheet ------------------------------------------------------------------------------------

CObjectPropPage* CObjectPropSheet::FindPage(SheetSlot slot) const {
  // Several pages may share a slot; the first in sheet order is returned, and null if there is
  // none.
  for (const auto& page : m_pages)
    if (page->GetSheetSlot() == slot) return page.get();
  return nullptr;
}

void CObjectPropSheet::InsertPageBefore(SheetSlot slot, std::unique_ptr<CObjectPropPage> page) {
  auto at = m_pages.begin();
  while (at != m_pages.end() && (*at)->GetSheetSlot() != slot) ++at;
  // If no page has the slot, the search stops at the end and the new page is appended. The sheet
  // owns the page from here on.
  m_pages.insert(at, std::move(page));
}

// The controls come out in the fixed slot order below, not in the order of the tabs. A page whose
// slot is missing from kOrder adds nothing, so a new kind of page needs an entry there to be
// reached by keyboard. kNoControls is in the order but is skipped in the loop.
void CObjectPropSheet::ListNavigationControls(std::vector<NavControlRef>& list) const {
  constexpr SheetSlot kOrder[] = {SheetSlot::kAppearance, SheetSlot::kGraphic,     SheetSlot::kSecondGraphic,
                                  SheetSlot::kText,       SheetSlot::kGauge,       SheetSlot::kDigitalGauge,
                                  SheetSlot::kClock,      SheetSlot::kAnalogTime,  SheetSlot::kDate,
                                  SheetSlot::kPercent,    SheetSlot::kLine,        SheetSlot::kVideoSize,
                                  SheetSlot::kVideoRgb,   SheetSlot::kVideoSource, SheetSlot::kHexGauge,
                                  SheetSlot::kEffect,     SheetSlot::kNoControls,  SheetSlot::kSubpageAttribute};
  for (SheetSlot slot : kOrder)
    for (const auto& page : m_pages)
      if (page->GetSheetSlot() == slot && slot != SheetSlot::kNoControls)
        for (const char* name : page->GetControlNames()) list.push_back({page.get(), name});
}

void CObjectPropDialog::ApplyChanges(int updateViews) {
  // The store comes before any redraw, so that the views paint the new values. It also happens for
  // a default object, which is then not redrawn.
  StoreToObject();
  CDrawObj* object = GetObject();
  if (!object) return;
  IObjectPropDialogHost& host = m_host ? *m_host : DefaultHost();
  // An object with a default effect is shown through its owner, so the owner is refreshed and
  // updateViews has no influence.
  if (object->GetDefaultEffect()) {
    host.RefreshOwner();
  } else if (!m_defaultObject) {
    // A change that may reach past the object (its group, the subpages it
    // shows) is told as a change of its whole page; the views follow.
    if (!updateViews)
      host.RedrawObject(*object);
    else if (CObjectPage* page = object->GetPageItem())
      page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
  }
}

void CObjectPropDialog::RedrawUnlessDefault() {
  CDrawObj* object = GetObject();
  // Default objects get no redraw; without a host the fallback invalidates the object.
  if (!object || m_defaultObject) return;
  (m_host ? *m_host : DefaultHost()).RedrawObject(*object);
}

// ---- Categories ---------------------------------------------------------------------------------

int CObjectPropDialog::AddCategory(const CString& label) {
  // The combo box sorts its entries (letter case aside).
  const auto at = std::upper_bound(m_categories.begin(), m_categories.end(), label,
                                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // The index returned is good only until another label that sorts before it is added: "Sound" at
  // 0 moves to 1 once "Anchor" comes in. FindCategory gives the present index.
  return static_cast<int>(m_categories.insert(at, label) - m_categories.begin());
}

// The match is exact, letter case included, although the sort order ignores case. A label that is
// not there gives -1.
int CObjectPropDialog::FindCategory(const CString& label) const {
  const auto it = std::find(m_categories.begin(), m_categories.end(), label);
  return it == m_categories.end() ? -1 : static_cast<int>(it - m_categories.begin());
}

void CObjectPropDialog::ShowPropertyCategory() {
  // A selection outside the list falls back to the first category, which also covers -1. With no
  // categories the label stays empty, matches none of the names below, and the sub-dialogs handled
  // here are hidden.
  if (m_propertySelection < 0 || m_propertySelection >= static_cast<int>(m_categories.size())) m_propertySelection = 0;
  const CString label = m_categories.empty() ? CString() : m_categories[static_cast<size_t>(m_propertySelection)];
  // Each sub-dialog is told either to show or to hide, so the one shown before disappears without
  // being remembered. A sub-dialog tied to a new category needs its own call here, with the very
  // text given to AddCategory.
  auto show = [&](CSubDialog* dialog, std::initializer_list<const char*> labels) {
    if (!dialog) return;
    BOOL shown = FALSE;
    for (const char* candidate : labels)
      if (label == candidate) shown = TRUE;
    dialog->SetShown(shown);
  };
  show(m_nameDialog.get(), {"Object Name"});
  show(m_descriptionDialog.get(), {"Description"});
  if (m_joinDialog) {
    // The main join appears under several labels, depending on what the join does for the object,
    // so any one of kJoinLabels shows this same sub-dialog.
    BOOL shown = FALSE;
    for (const char* candidate : kJoinLabels)
      if (label == candidate) shown = TRUE;
    m_joinDialog->SetShown(shown);
  }
  show(m_pageFlipDialog.get(), {"Page Flip"});
  show(m_positionDialog.get(), {"Position and Size"});
  show(m_keyClickDialog.get(), {"Key Click"});
  show(m_styleDialog.get(), {"Style and Shape"});
  show(m_springReturnDialog.get(), {"Spring Return"});
  show(m_soundDialog.get(), {"Sound"});
  show(m_templateData.get(), {"Template Data"});
  show(m_simulationDialog.get(), {"Simulation Mode"});
  show(m_signedTouchDialog.get(), {"Signed Touch"});
  show(m_navigationDialog.get(), {"Navigation"});
  show(m_slewRateDialog.get(), {"Slew Rate"});
  show(m_anchorDialog.get(), {"Anchor"});
  show(m_editorDataDialog.get(), {"Editor Data"});
  // Comes last, so that the host sees the new shown states when it updates its windows.
  if (m_host) m_host->ShowCategory();
}

void CObjectPropDialog::OnPropertySelChange(int selection) {
  m_propertySelection = selection;
  ShowPropertyCategory();
}

// ---- Load and store -----------------------------------------------------------------------------

void CObjectPropDialog::LoadFromObject() {
  CDrawObj* object = GetObject();
  if (!object) return;
  // For panel codes 1 and 2, style 3 knows only two shapes: anything but rectangular is shown as
  // radius. StoreToObject applies the same rule with the style chosen in the dialog, so both
  // places must change together.
  const bool squareShapes = m_panelCode == 1 || m_panelCode == 2;
  if (m_styleDialog) {
    m_styleDialog->SetStyle(object->GetStyle());
    int shape = object->GetShape();
    if (squareShapes && object->GetStyle() == 3 && shape != CDlgStyle::kRectangular) shape = CDlgStyle::kRadius;
    m_styleDialog->SetShape(shape);
    m_styleDialog->SetAliased(object->m_bAliased);
    m_styleDialog->SetRadius(object->m_nCornerRadius);
  }
  // Loading can alter the object here: if the panel has no join descriptions, its reserved flag is
  // cleared before the dialog reads it. The join number is kept and shown as a plain join.
  if (m_joinDialog) {
    // Without described joins on the panel a reserved join is a plain one.
    if (!PanelHasJoinDescriptions(GetPanel())) object->m_bPanelDescribedJoin = 0;
    m_joinDialog->SetReserved(object->m_bPanelDescribedJoin);
    if (object->m_bPanelDescribedJoin)
      m_joinDialog->SetReservedJoin(object->GetMainJoin());
    else
      m_joinDialog->SetJoin(object->GetMainJoin());
  }
  if (m_nameDialog) m_nameDialog->SetText(object->GetObjectName());
  if (m_descriptionDialog) m_descriptionDialog->SetText(object->GetDescription());
  if (m_positionDialog) {
    const CRect& rect = object->GetPosition();
    // The dialog works with width and height instead of right and bottom: a rectangle from (10,
    // 20) to (110, 60) loads as left 10, top 20, width 100, height 40. StoreToObject adds them up
    // again to the same corners.
    m_positionDialog->SetPosition(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // The lock is left out for an object with a default effect, both here and when storing, so its
    // lock flag is never changed from this dialog.
    if (!object->GetDefaultEffect()) m_positionDialog->SetLocked(object->IsLocked() ? 1 : 0);
  }
  if (m_templateData) m_templateData->SetText(object->m_strExtraB);
  if (m_simulationDialog) m_simulationDialog->SetMode(object->m_nSimulationMode);
  if (m_anchorDialog) m_anchorDialog->SetAnchor(object->m_nAnchorFlags);
  if (m_editorDataDialog) m_editorDataDialog->SetText(object->m_strExtraF);
}

void CObjectPropDialog::StoreToObject() {
  CDrawObj* object = GetObject();
  // Without an object nothing is stored. With one, only the settings whose sub-dialog exists are
  // written, and the rest keep their values.
  if (!object) return;
  const bool squareShapes = m_panelCode == 1 || m_panelCode == 2;
  if (m_styleDialog) {
    object->SetStyle(m_styleDialog->GetStyle());
    int shape = m_styleDialog->GetShape();
    if (squareShapes && m_styleDialog->GetStyle() == 3 && shape != CDlgStyle::kRectangular) shape = CDlgStyle::kRadius;
    object->SetShape(shape);
    object->m_bAliased = m_styleDialog->GetAliased();
    object->m_nCornerRadius = m_styleDialog->GetRadius();
  }
  if (m_joinDialog) {
    object->m_bPanelDescribedJoin = m_joinDialog->IsReserved();
    // Flag and number belong together: the number is taken from the side the flag names, so a
    // number left on the other side is not stored.
    object->SetMainJoin(m_joinDialog->IsReserved() ? m_joinDialog->GetReservedJoin() : m_joinDialog->GetJoin());
  }
  if (m_nameDialog) object->SetObjectName(m_nameDialog->GetText());
  if (m_descriptionDialog) object->SetDescription(m_descriptionDialog->GetText());
  if (m_positionDialog) {
    const CDlgPosition& p = *m_positionDialog;
    object->MoveToRect(CRect(p.GetLeft(), p.GetTop(), p.GetLeft() + p.GetWidth(), p.GetTop() + p.GetHeight()));
    if (!object->GetDefaultEffect()) object->m_bLocked = p.IsLocked();
  }
  if (m_templateData) object->m_strExtraB = m_templateData->GetText();
  if (m_simulationDialog) object->m_nSimulationMode = m_simulationDialog->GetMode();
  if (m_anchorDialog) object->m_nAnchorFlags = m_anchorDialog->GetAnchor();
  if (m_editorDataDialog) object->m_strExtraF = m_editorDataDialog->GetText();
}

void CObjectPropDialog::RefreshSubDialogs() {
  CDrawObj* object = GetObject();
  // The name dialog needs the page the object lies on, and gets null when there is no object.
  if (m_nameDialog) {
    m_nameDialog->SetNameMode(1);
    m_nameDialog->SetPageItem(object ? object->GetPageItem() : nullptr);
  }
  // The casts give the list one element type, as the pointers are of different classes. The null
  // test is needed because any of these may not have been made.
  for (CSubDialog* dialog :
       {static_cast<CSubDialog*>(m_joinDialog.get()), static_cast<CSubDialog*>(m_secondJoinDialog.get()),
        static_cast<CSubDialog*>(m_styleDialog.get()), static_cast<CSubDialog*>(m_positionDialog.get()),
        static_cast<CSubDialog*>(m_keyClickDialog.get()), static_cast<CSubDialog*>(m_springReturnDialog.get()),
        static_cast<CSubDialog*>(m_soundDialog.get()), static_cast<CSubDialog*>(m_anchorDialog.get())})
    if (dialog) dialog->Refresh();
}

// TRUE means that an entry was refused, so a caller must stop on TRUE. The check ends at the first
// refusal.
BOOL CObjectPropDialog::ValidateJoins() {
  // The order decides which wrong entry is met first: the main join, the second, then the last of
  // the further joins (index 4, the seventh), and only after it indexes 0 to 3. The sheet's pages
  // follow, and are asked only if none of these refuses.
  std::vector<CJoinSubDialog*> joins = {m_joinDialog.get(), m_secondJoinDialog.get(), m_joinDialogs3to7[4].get()};
  for (size_t i = 0; i < 4; ++i) joins.push_back(m_joinDialogs3to7[i].get());
  for (CJoinSubDialog* join : joins)
    if (join && join->RefusesEntry()) return TRUE;
  for (int i = 0; i < m_sheet.GetPageCount(); ++i)
    if (m_sheet.GetPage(i)->RefusesJoins()) return TRUE;
  return FALSE;
}

// ---- State buttons ------------------------------------------------------------------------------

void CObjectPropDialog::OnStateButton(int controlId) {
  // Ignored until OnInitDialog has cleared the flag, so setting up the buttons does not count as a
  // click.
  if (m_initialising) return;
  CDrawObj* object = GetObject();
  if (!object) return;
  if (controlId == kInactiveStateId || controlId == kActiveStateId) {
    const BOOL showsActive = object->m_bShowsActive != 0;
    // A click on the state already shown changes nothing. Past this test the wanted state is the
    // opposite one, which is why the flag can simply be flipped below.
    if ((controlId == kInactiveStateId && !showsActive) || (controlId == kActiveStateId && showsActive)) return;
    // Stays set during the reload, so that code called from it can tell a switch of state from an
    // edit, and is cleared before ApplyChanges.
    m_stateSwitch = TRUE;
    object->m_bShowsActive = showsActive ? 0 : 1;
  }
  // What was typed as template data survives the reload.
  const CString typed = m_templateData ? m_templateData->GetText() : CString();
  // The sub-dialogs take the object's values again. Template data would be overwritten from
  // m_strExtraB too, which is why it is saved before this call and put back after it.
  LoadFromObject();
  if (m_templateData) m_templateData->SetText(typed);
  RedrawUnlessDefault();
  RefreshSubDialogs();
  m_stateSwitch = FALSE;
  if (object->GetDefaultEffect()) ApplyChanges(0);
  if (m_host) m_host->ShowFrameControls();
}

// ---- The dialog's life --------------------------------------------------------------------------

void CObjectPropDialog::OnInitDialog() {
  m_initialising = FALSE;
  // The navigator must know the active page before its controls are filled in.
  m_navigator.SetActivePage(m_sheet.GetPage(m_sheet.GetActiveIndex()));
  FillNavigator();
}

void CObjectPropDialog::FillNavigator() {
  std::vector<NavControlRef> refs;
  CollectControls(refs);
  std::vector<INavControl*> controls;
  // Only the host can turn a page and a control name into a live control. Names it does not find
  // are left out, and without a host the navigator gets an empty list, which still replaces the
  // old one.
  if (m_host)
    for (const NavControlRef& ref : refs)
      if (INavControl* control = m_host->FindControl(ref)) controls.push_back(control);
  m_navigator.SetControls(std::move(controls));
}

BOOL CObjectPropDialog::OnOK() {
  // The joins are checked before anything else, so a refused join leaves the kept page index, the
  // window position and the pages untouched.
  if (ValidateJoins()) return FALSE;
  m_activePageIndex = m_sheet.GetActiveIndex();
  SaveWindowPosition(m_host ? m_host->GetWindowPosition() : CPoint());
  for (int i = 0; i < m_sheet.GetPageCount(); ++i) m_sheet.GetPage(i)->OnOK();
  if (m_slewRateDialog) {
    const int tenths = m_slewRateDialog->GetRate();
    // The rate counts tenths, and 1 to 100 are accepted, that is 0.1 to 10.0. For 101 the message
    // shows "10.1" as the entered value.
    if (tenths < 1 || tenths > 100) {
      CString seconds, text;
      seconds.Format("%.1f", tenths * 0.1);
      text.Format(kSlewRateText, seconds.GetString());
      AppMessageBox(text, MB_OK);
      // Brings the faulty setting into view before the dialog stays open; the category is looked
      // up by label because its index depends on the other labels.
      const int index = FindCategory("Slew Rate");
      if (index >= 0) {
        m_propertySelection = index;
        ShowPropertyCategory();
      }
      return FALSE;
    }
  }
  // Set only when every check has passed, so the flag tells a real OK from a refused attempt.
  m_okClosed = TRUE;
  return TRUE;
}

void CObjectPropDialog::OnCancel() {
  // Cancelling still keeps the page index and window position, but neither validates nor stores
  // the object's values.
  m_activePageIndex = m_sheet.GetActiveIndex();
  SaveWindowPosition(m_host ? m_host->GetWindowPosition() : CPoint());
  m_cancelClosed = TRUE;
}

void CObjectPropDialog::OnHelp() {
  CDrawObj* object = GetObject();
  if (!object || !m_host) return;
  // Sound objects share one fixed help topic; others supply their own id.
  m_host->OpenHelpTopic(object->GetClassID() == kSoundClassId ? kSoundHelpTopic : object->GetHelpId());
}

void CObjectPropDialog::OnFocusReset(int id, INavControl* control) {
  if (!control) return;
  m_navigator.SetCurrent(control);
  // The current control is updated in any case, but OK loses its default mark only when the focus
  // goes to another button or an edit box. Id 1 is IDOK, the OK button itself.
  if (id != 1 && (control->IsButton() || control->IsEditBox()) && m_host) m_host->ClearOkDefault();
}

void CObjectPropDialog::MoveFocusTo(INavControl* control) {
  if (m_host) m_host->MoveFocusTo(control);
}

void CObjectPropDialog::OnCancelCommand() {
  if (m_host) m_host->EndWithCancel();
}

void CObjectPropDialog::SetInitialFocus() { m_navigator.FocusNext(nullptr); }

// ---- Window position ----------------------------------------------------------------------------

std::optional<CPoint> CObjectPropDialog::RestoreWindowPosition(CSize screen) const {
  const CString ini = GetSettingsFile();
  char text[81] = {};
  // No place kept yet (the first opening): none, so that the dialog opens
  // centred over the main window rather than in the screen's corner.
  GetPrivateProfileString(kWindowSection, "Left", "", text, sizeof text, ini);
  if (!text[0]) return std::nullopt;
  const int left = std::atoi(text);
  GetPrivateProfileString(kWindowSection, "Top", "", text, sizeof text, ini);
  if (!text[0]) return std::nullopt;
  const int top = std::atoi(text);
  if (left < 0 || top < 0) return std::nullopt;
  // The whole dialog has to fit on the screen: with a saved left of 900, a width of 500 and a
  // screen of 1280, the sum of 1400 is too large and the place is dropped. The size used is
  // m_initialSize, so it must be set before this is called.
  if (left + m_initialSize.cx > screen.cx || top + m_initialSize.cy > screen.cy) return std::nullopt;
  return CPoint(left, top);
}

void CObjectPropDialog::SaveWindowPosition(CPoint topLeft) {
  // Must use the same file, section and key names as RestoreWindowPosition, or the place is not
  // found at the next opening.
  const CString ini = GetSettingsFile();
  CString text;
  text.Format("%d", topLeft.x);
  WritePrivateProfileString(kWindowSection, "Left", text, ini);
  text.Format("%d", topLeft.y);
  WritePrivateProfileString(kWindowSection, "Top", text, ini);
}

// ---- Keyboard, joins, geometry ------------------------------------------------------------------

void CObjectPropDialog::CollectSubDialogControls(std::vector<NavControlRef>& list) {
  // This is the order in which the keyboard reaches the controls. Anchor and editor data come
  // after the further joins, so they are added last and not in the first list.
  std::vector<CSubDialog*> order = {m_nameDialog.get(),       m_descriptionDialog.get(), m_joinDialog.get(),
                                    m_secondJoinDialog.get(), m_styleDialog.get(),       m_positionDialog.get(),
                                    m_pageFlipDialog.get(),   m_keyClickDialog.get(),    m_springReturnDialog.get(),
                                    m_templateData.get(),     m_simulationDialog.get(),  m_signedTouchDialog.get(),
                                    m_navigationDialog.get()};
  for (const auto& join : m_joinDialogs3to7) order.push_back(join.get());
  order.push_back(m_anchorDialog.get());
  order.push_back(m_editorDataDialog.get());
  for (CSubDialog* dialog : order) {
    if (!dialog) continue;
    for (const char* name : dialog->GetControlNames()) list.push_back({dialog, name});
  }
}

void CObjectPropDialog::SetJoinRange(CJoinSubDialog* dialog, int kind) {
  if (!dialog) return;
  const JoinRange range = PanelJoinRange(GetPanel(), kind);
  // The maximum goes first here and the minimum second; both are plain numbers, so the compiler
  // would not notice a swap.
  dialog->SetJoinRange(range.maximum, range.minimum, kind);
}

void CObjectPropDialog::OnObjectRectChanged(const CRect& rect) {
  // The new rectangle reaches the position fields even without an object, so they follow a move
  // made outside the dialog. The redraw, by contrast, needs an object that lies on a page.
  if (m_positionDialog) m_positionDialog->SetRect(rect);
  CDrawObj* object = GetObject();
  if (object && object->GetPageItem()) (m_host ? *m_host : DefaultHost()).RedrawObject(*object);
}

}  // namespace qv::objdialogs
