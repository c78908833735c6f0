// The push button's multi-mode dialog: the button's categories and pages,
// every state value taken from and given back to the current mode's
// record of the shown list.
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/joindlg.h"
#include "qvobjdialogs/multipropdlg.h"
#include "qvobjdialogs/panelrules.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

constexpr int kMultiButtonClass = 20;
// The button's synchronisation of the shown side's current mode.
constexpr int kSyncCurrentMode = -20;

void EachButtonGraphicPage(CObjectPropSheet& sheet, const std::function<void(CObjectGraphicPage&)>& act) {
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CObjectGraphicPage*>(sheet.GetPage(i))) act(*page);
}

}  // namespace

CButtonMultiPropDialog::CButtonMultiPropDialog(CDrawObj& object, const CString& caption, int panelCode)
    : CObjectMultiPropDialog(&object, caption, panelCode, 4) {
  GetSheet().AddPage(std::make_unique<CButtonGraphicPage>(*this));
  Adopt(m_descriptionDialog, std::make_unique<CDlgDescription>());
  Adopt(m_nameDialog, std::make_unique<CDlgDescription>());
  SetJoinRange(Adopt<CJoinSubDialog>(m_joinDialog, std::make_unique<CDlgJoin>()), CJoinPicker::kDigital);
  Adopt(m_styleDialog, std::make_unique<CDlgStyle>());
  Adopt(m_positionDialog, std::make_unique<CDlgPosition>());
  Adopt(m_pageFlipDialog, std::make_unique<CDlgPageFlip>());
  if (OffersButtonKeyClick(object, panelCode)) Adopt(m_keyClickDialog, std::make_unique<CDlgKeyClick>());
  Adopt(m_templateData, std::make_unique<CDlgCommand>());
  if (OffersSimulationMode()) Adopt(m_simulationDialog, std::make_unique<CDlgSimulation>());
  m_keyClickListed = m_keyClickDialog && object.GetClassID() == kMultiButtonClass && pnlHasKeyClick("");
}

CDrawObj* CButtonMultiPropDialog::GetObject() const {
  CDrawObj* object = CObjectMultiPropDialog::GetObject();
  return object && object->GetClassID() == kMultiButtonClass ? object : nullptr;
}

void CButtonMultiPropDialog::OnInitDialog() {
  CObjectMultiPropDialog::OnInitDialog();
  ResetCategories();
  for (const char* label :
       {"Description", "Digital Press Join", "Page Flip", "Position and Size", "Style and Shape", "Template Data"})
    AddCategory(label);
  if (m_simulationDialog) AddCategory("Simulation Mode");
  if (m_keyClickListed) AddCategory("Key Click");
  AddCategory("Object Name");
  if (CDrawObj* object = GetObject()) {
    // The group not shown marks only its own current mode.
    const BOOL active = object->m_bShowsActive != 0;
    const int otherKey = active ? object->m_nCurrentInactiveKey : object->m_nCurrentActiveKey;
    FillModeList({otherKey}, active ? FALSE : TRUE);
  }
  if (m_anchorDialog) AddCategory("Anchor");
  if (m_editorDataDialog) AddCategory("Editor Data");
  RefreshSubDialogs();
  if (m_pageFlipDialog) m_pageFlipDialog->SetEffectsEnabled(1);
}

void CButtonMultiPropDialog::EnableEditing() {
  CObjectMultiPropDialog::EnableEditing();
  if (!m_pagesDisabled) return;
  m_pagesDisabled = FALSE;
  EachButtonGraphicPage(GetSheet(), [](CObjectGraphicPage& page) { page.EnableControls(); });
}

void CButtonMultiPropDialog::DisableEditing() {
  CObjectMultiPropDialog::DisableEditing();
  m_pagesDisabled = TRUE;
  EachButtonGraphicPage(GetSheet(), [](CObjectGraphicPage& page) { page.DisableControls(); });
  ShowModes();
}

void CButtonMultiPropDialog::RefreshSubDialogs() {
  EnableEditing();
  CObjectMultiPropDialog::RefreshSubDialogs();
  ShowPropertyCategory();
  if (!IsInitialising()) EachButtonGraphicPage(GetSheet(), [](CObjectGraphicPage& page) { page.UpdateControls(); });
  SetInitialFocus();
  if (GetHost()) GetHost()->ShowFrameControls();
}

void CButtonMultiPropDialog::LoadFromObject() {
  CObjectMultiPropDialog::LoadFromObject();
  auto* button = dynamic_cast<CPushButton*>(GetObject());
  if (!button) return;
  if (m_keyClickDialog) m_keyClickDialog->SetSuppressKeyClick(button->m_bSuppressKeyClick);
  if (CDlgPageFlip* flip = m_pageFlipDialog.get()) {
    flip->SetLinkType(button->m_bJumpToLink);
    flip->SetPageName(button->m_strPageFlip);
    flip->SetUrl(button->m_strLinkAddress);
    flip->SetEffect(button->m_nJumpEffect);
    flip->SetDuration(button->m_nJumpEffectDuration);
  }
  // The graphic page shows the current mode's record of the shown side.
  EachButtonGraphicPage(GetSheet(), [button](CObjectGraphicPage& page) { LoadGraphicPage(page, *button); });
}

void CButtonMultiPropDialog::StoreToObject() {
  CObjectMultiPropDialog::StoreToObject();
  auto* button = dynamic_cast<CPushButton*>(GetObject());
  if (!button) return;
  if (m_keyClickDialog) button->m_bSuppressKeyClick = m_keyClickDialog->IsSuppressKeyClick();
  if (const CDlgPageFlip* flip = m_pageFlipDialog.get()) {
    button->m_bJumpToLink = flip->GetLinkType();
    button->m_strPageFlip = flip->GetPageName();
    button->m_strLinkAddress = flip->GetUrl();
    button->m_nJumpEffect = flip->GetEffect();
    button->m_nJumpEffectDuration = flip->GetDuration();
  }
  // A mode that does not exist yet takes nothing.
  if (!IsWaitingForAdd())
    EachButtonGraphicPage(GetSheet(), [button](CObjectGraphicPage& page) { StoreGraphicPage(page, *button); });
  // With synchronisation on the other side of the mode follows.
  button->OnPropertyChanged(kSyncCurrentMode);
}

}  // namespace qv::objdialogs
