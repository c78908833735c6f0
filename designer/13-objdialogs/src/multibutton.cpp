// The kinds' multi-mode dialogs: the shared part (children, categories,
// the "Appearance" and "Graphic" pages' transfers with the current mode's
// record) and the push button's.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "dialogfields.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/joindlg.h"
#include "qvobjdialogs/kindpages.h"
#include "qvobjdialogs/multipropdlg.h"
#include "qvobjdialogs/navigationedit.h"
#include "qvobjdialogs/panelrules.h"
#include "qvobjdialogs/percentpage.h"
#include "qvobjdialogs/textpage.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

// Class id the push button's dialog is built for; the key click category is also listed for this
// id alone.
constexpr int kMultiButtonClass = 20;

// Visits the sheet's pages in order and runs the action on those that are graphic pages. A sheet
// without one runs nothing, so callers need no test of their own.
void EachGraphicPage(CObjectPropSheet& sheet, const std::function<void(CObjectGraphicPage&)>& act) {
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CObjectGraphicPage*>(sheet.GetPage(i))) act(*page);
}

}  // namespace

// ---- The shared part ----------------------------------------------------------------------------

CKindMultiPropDialog::CKindMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode,
                                           int templateSelector, std::vector<int> classIds)
    : CObjectMultiPropDialog(&object, caption, panelCode, templateSelector), m_classIds(std::move(classIds)) {
  // The colours, frame and state style of the current mode, first among
  // the kind's pages.
  if (std::unique_ptr<CObjectAppearancePage> appearance = NewAppearancePage(*this, object.GetClassID()))
    GetSheet().AddPage(std::move(appearance));
  if (std::unique_ptr<CObjectTextPage> text = NewTextPage(*this, object.GetClassID()))
    GetSheet().AddPage(std::move(text));
  if (std::unique_ptr<CPercentPage> percent = NewPercentPage(*this, object.GetClassID()))
    GetSheet().AddPage(std::move(percent));
  AddKindPages(*this, object);
}

// Hands out the object only while its class is among the ids the dialog was built for, and null
// otherwise. With the ids {17, 18} an object of class 20 gives null, and the page transfers below
// stop. The CObjectMultiPropDialog methods call CObjectPropDialog::GetObject directly and so do
// not pass through this test.
CDrawObj* CKindMultiPropDialog::GetObject() const {
  CDrawObj* object = CObjectMultiPropDialog::GetObject();
  if (!object) return nullptr;
  return std::find(m_classIds.begin(), m_classIds.end(), object->GetClassID()) != m_classIds.end() ? object : nullptr;
}

void CKindMultiPropDialog::MakeNameAndDescription() {
  Adopt(m_nameDialog, std::make_unique<CDlgDescription>());
  Adopt(m_descriptionDialog, std::make_unique<CDlgDescription>());
}

void CKindMultiPropDialog::MakeJoin(int kind) {
  SetJoinRange(Adopt<CJoinSubDialog>(m_joinDialog, std::make_unique<CDlgJoin>()), kind);
}

// With style FALSE this makes no style sub-dialog, and a category list that tests m_styleDialog
// leaves "Style and Shape" out, as happens for the image.
void CKindMultiPropDialog::MakeStylePositionAndTemplate(BOOL style) {
  if (style) Adopt(m_styleDialog, std::make_unique<CDlgStyle>());
  Adopt(m_positionDialog, std::make_unique<CDlgPosition>());
  Adopt(m_templateData, std::make_unique<CDlgCommand>());
}

// Marks the current mode of the side that is not shown in that side's box. Selector 4 alone does
// this, since selector 3 hides the active group. With the active side shown and an inactive key of
// 3, FillModeList gets {3} and FALSE, and as the list has one key, 3 also becomes the inactive
// box's selection.
void CKindMultiPropDialog::MarkOtherGroupsMode() {
  CDrawObj* object = GetObject();
  if (!object || GetTemplateSelector() != 4) return;
  // The slider's second side is its highlighted group's.
  if (IsSlider()) {
    MarkOtherHighlightedMode();
    return;
  }
  const BOOL active = object->m_bShowsActive != 0;
  FillModeList({active ? object->m_nCurrentInactiveKey : object->m_nCurrentActiveKey}, active ? FALSE : TRUE);
}

// The kind lists its categories through the virtual FillCategories before the sub-dialogs are
// refreshed, because the ShowPropertyCategory of the gauge's and the video's dialogs finds the
// selected category by its text.
void CKindMultiPropDialog::OnInitDialog() {
  CObjectMultiPropDialog::OnInitDialog();
  ResetCategories();
  FillCategories();
  MarkOtherGroupsMode();
  if (ListsFrameExtras()) {
    if (m_anchorDialog) AddCategory("Anchor");
    if (m_editorDataDialog) AddCategory("Editor Data");
  }
  RefreshSubDialogs();
}

// The pages are enabled again only after DisableEditing has disabled them: m_pagesDisabled keeps
// the ordinary refresh, which also calls this, from repeating the work. The base part runs every
// time, as it sets the mode buttons.
void CKindMultiPropDialog::EnableEditing() {
  CObjectMultiPropDialog::EnableEditing();
  if (!m_pagesDisabled) return;
  m_pagesDisabled = FALSE;
  EachGraphicPage(GetSheet(), [](CObjectGraphicPage& page) { page.EnableControls(); });
  if (CObjectAppearancePage* appearance = AppearancePageOf(GetSheet())) appearance->EnableSupportedControls();
  if (CObjectTextPage* text = TextPageOf(GetSheet())) text->UpdateControls();
  if (CPercentPage* percent = PercentPageOf(GetSheet())) percent->ApplyRange();
  RefreshKindPages(*this);
}

// Called when a mode number without a record is chosen. The flag set here lets EnableEditing bring
// the pages back later, and ShowModes comes last so that the view gets the button states the base
// part has just changed.
void CKindMultiPropDialog::DisableEditing() {
  CObjectMultiPropDialog::DisableEditing();
  m_pagesDisabled = TRUE;
  EachGraphicPage(GetSheet(), [](CObjectGraphicPage& page) { page.DisableControls(); });
  if (CObjectAppearancePage* appearance = AppearancePageOf(GetSheet())) appearance->DisableAllControls();
  if (CObjectTextPage* text = TextPageOf(GetSheet())) text->DisableControls();
  if (CPercentPage* percent = PercentPageOf(GetSheet())) percent->DisableAll();
  DisableKindPages(*this);
  ShowModes();
}

void CKindMultiPropDialog::RefreshSubDialogs() {
  // Editing is enabled before the base refresh, not after it: for an object with the default
  // effect the base refresh disables Copy, which EnableEditing would otherwise switch on again.
  if (RefreshEnablesEditing()) EnableEditing();
  CObjectMultiPropDialog::RefreshSubDialogs();
  ShowPropertyCategory();
  if (!IsInitialising()) {
    EachGraphicPage(GetSheet(), [](CObjectGraphicPage& page) { page.UpdateControls(); });
    if (CObjectAppearancePage* appearance = AppearancePageOf(GetSheet())) appearance->UpdateControls();
    if (CObjectTextPage* text = TextPageOf(GetSheet())) text->UpdateControls();
    if (CPercentPage* percent = PercentPageOf(GetSheet())) percent->ApplyRange();
    RefreshKindPages(*this);
  }
  SetInitialFocus();
  if (GetHost()) GetHost()->ShowFrameControls();
}

void CKindMultiPropDialog::LoadFromObject() {
  CObjectMultiPropDialog::LoadFromObject();
  CDrawObj* object = GetObject();
  if (!object) return;
  // The pages show the current mode's record of the shown side.
  EachGraphicPage(GetSheet(), [object](CObjectGraphicPage& page) { LoadGraphicPage(page, *object); });
  if (CObjectAppearancePage* appearance = AppearancePageOf(GetSheet())) LoadAppearancePage(*appearance, *object);
  if (CObjectTextPage* text = TextPageOf(GetSheet())) LoadTextPage(*text, *object);
  if (CPercentPage* percent = PercentPageOf(GetSheet())) LoadPercentPage(*percent, *object);
  LoadKindPages(*this, *object);
}

// The synchronisation call comes last, so it works on values that the pages have already written
// into the current mode's record. A derived dialog that writes its own fields before calling this
// has them in place by then as well.
void CKindMultiPropDialog::StoreToObject() {
  CObjectMultiPropDialog::StoreToObject();
  CDrawObj* object = GetObject();
  if (!object) return;
  // A mode that does not exist yet takes nothing.
  if (!IsWaitingForAdd()) {
    EachGraphicPage(GetSheet(), [object](CObjectGraphicPage& page) { StoreGraphicPage(page, *object); });
    if (CObjectAppearancePage* appearance = AppearancePageOf(GetSheet())) StoreAppearancePage(*appearance, *object);
    if (const CObjectTextPage* text = TextPageOf(GetSheet())) StoreTextPage(*text, *object);
    if (const CPercentPage* percent = PercentPageOf(GetSheet())) StorePercentPage(*percent, *object);
    StoreKindPages(*this, *object);
  }
  // With synchronisation on the other side of the mode follows.
  if (StoreSyncCode() != 0) object->OnPropertyChanged(StoreSyncCode());
}

// ---- The push button ----------------------------------------------------------------------------

CButtonMultiPropDialog::CButtonMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CKindMultiPropDialog(object, caption, panelCode, 4, {kMultiButtonClass}) {
  GetSheet().AddPage(std::make_unique<CButtonGraphicPage>(*this));
  MakeNameAndDescription();
  MakeJoin(CJoinPicker::kDigital);
  Adopt(m_styleDialog, std::make_unique<CDlgStyle>());
  Adopt(m_positionDialog, std::make_unique<CDlgPosition>());
  Adopt(m_pageFlipDialog, std::make_unique<CDlgPageFlip>());
  if (OffersButtonKeyClick(object, panelCode)) Adopt(m_keyClickDialog, std::make_unique<CDlgKeyClick>());
  Adopt(m_templateData, std::make_unique<CDlgCommand>());
  if (OffersSimulationMode(GetPanel())) Adopt(m_simulationDialog, std::make_unique<CDlgSimulation>());
  Adopt(m_navigationDialog, std::unique_ptr<CSubDialog>(MakeNavigationEdit(object)));
  // The sub-dialog can exist without being listed: loading and storing test m_keyClickDialog,
  // while this flag decides whether the category appears. An unlisted value still passes from the
  // object to the dialog and back.
  m_keyClickListed = m_keyClickDialog && object.GetClassID() == kMultiButtonClass && GetPanel().HasKeyClick();
}

void CButtonMultiPropDialog::FillCategories() {
  for (const char* label :
       {"Description", "Digital Press Join", "Page Flip", "Position and Size", "Style and Shape", "Template Data"})
    AddCategory(label);
  // With both optional categories present "Object Name" is at index 8, with neither at 6, so a
  // category cannot be known by its index.
  if (m_simulationDialog) AddCategory("Simulation Mode");
  if (m_keyClickListed) AddCategory("Key Click");
  AddCategory("Object Name");
  if (m_navigationDialog) AddCategory("Navigation");
}

void CButtonMultiPropDialog::OnInitDialog() {
  CKindMultiPropDialog::OnInitDialog();
  // The multi-mode dialog stores the flip's effect and duration.
  if (m_pageFlipDialog) m_pageFlipDialog->SetEffectsEnabled(1);
}

void CButtonMultiPropDialog::LoadFromObject() {
  CKindMultiPropDialog::LoadFromObject();
  auto* button = dynamic_cast<CPushButton*>(GetObject());
  if (!button) return;
  // The rich families show a state style 2 as 1.
  const int code = GetPanelCode();
  // This changes the page's state style to 1 and does not touch the record's own 2. It follows the
  // base load because that load fills the page from the record.
  if (CObjectAppearancePage* appearance = AppearancePageOf(GetSheet()); appearance && (code == 5 || code == 8))
    if (const CDrawObjPropState* state = EditedState(*button); state && state->GetStyle() == 2)
      appearance->GetStateStyleDlg().SetStyle(1);
  if (m_keyClickDialog) m_keyClickDialog->SetSuppressKeyClick(DialogField(*button, prop::FieldButtonKeyClick));
  if (CDlgPageFlip* flip = m_pageFlipDialog.get()) {
    flip->SetLinkType(DialogField(*button, prop::FieldButtonLinkKind));
    flip->SetPageName(DialogText(*button, prop::FieldButtonPageFlip));
    flip->SetUrl(DialogText(*button, prop::FieldButtonLinkAddress));
    flip->SetEffect(DialogField(*button, prop::FieldButtonJumpEffect));
    flip->SetDuration(DialogField(*button, prop::FieldButtonJumpDuration));
  }
  if (auto* navigation = dynamic_cast<CDlgNavigationEdit*>(m_navigationDialog.get())) {
    // Sets the dialog's highlight flag from the object before the navigation record is loaded.
    LoadHighlightShown();
    const CString selectPage = DialogText(*button, prop::FieldButtonPageFlip);
    LoadKeyNavigation(*navigation, *button, &selectPage);
  }
}

void CButtonMultiPropDialog::StoreToObject() {
  auto* button = dynamic_cast<CPushButton*>(GetObject());
  // The navigation record first: its select join and page are the join's
  // and the page flip's, which the frame then stores from their categories.
  if (auto* navigation = dynamic_cast<CDlgNavigationEdit*>(m_navigationDialog.get()); navigation && button) {
    StoreHighlightShown();
    CString selectPage = DialogText(*button, prop::FieldButtonPageFlip);
    StoreKeyNavigation(*navigation, *button, &selectPage);
    SetDialogText(*button, prop::FieldButtonPageFlip, selectPage);
  }
  if (button) {
    if (m_keyClickDialog) SetDialogField(*button, prop::FieldButtonKeyClick, m_keyClickDialog->IsSuppressKeyClick());
    if (const CDlgPageFlip* flip = m_pageFlipDialog.get()) {
      SetDialogField(*button, prop::FieldButtonLinkKind, flip->GetLinkType());
      // Written after the navigation record's select page, so the page name of the Page Flip
      // category is the one that stays if the two differ.
      SetDialogText(*button, prop::FieldButtonPageFlip, flip->GetPageName());
      SetDialogText(*button, prop::FieldButtonLinkAddress, flip->GetUrl());
      SetDialogField(*button, prop::FieldButtonJumpEffect, flip->GetEffect());
      SetDialogField(*button, prop::FieldButtonJumpDuration, flip->GetDuration());
    }
  }
  // Comes last because it ends with the synchronisation call, which then finds the button's own
  // fields already stored.
  CKindMultiPropDialog::StoreToObject();
}

}  // namespace qv::objdialogs
