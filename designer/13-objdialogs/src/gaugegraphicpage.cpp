/*
 * Builds the two graphic pages of a gauge's property dialog, one for the face picture and one for
 * the indicator picture. Both pages edit the same inactive state of the object, so SelectedState
 * picks the page's own picture in that state before anything is read or stored. A placement change
 * is stored, fitted by the object and then read back; browsing and choosing a resource go straight
 * to the fitting. The indicator page also locks itself when the gauge's settings leave no
 * indicator picture to edit.
 */
#include "qvobjdialogs/gaugegraphicpage.h"

#include "qvmodel/drawrect.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/graphbkg.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/graphpalette.h"
#include "qvobjdialogs/graphprjres.h"
#include "qvobjdialogs/graphsize.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

constexpr int kGaugeAlignProperty = 1605;
constexpr int kGaugeDitherProperty = 1610;
constexpr int kGaugeTwoColourProperty = 1630;

// Answers 2 and -1 both count as offered; 0 or 1, for example, leaves the panel out.
BOOL OfferedForGauges(int answer) { return answer == 2 || answer == -1 ? TRUE : FALSE; }

}  // namespace

// An index other than kIndicator falls back to kFace, so m_nImageIndex holds one of two values.
CGaugeGraphicPage::CGaugeGraphicPage(CObjectPropDialog& dialog, int imageIndex)
    : CObjectGraphicPage(dialog), m_nImageIndex(imageIndex == kIndicator ? kIndicator : kFace) {
  SetImageSlot(m_nImageIndex);
  m_pAlignDlg = std::make_unique<CGraphAlign>(*this);
  m_pBkgDlg = std::make_unique<CGraphBkg>(*this);
  // The palette and dithering panels may stay null for the life of the page, which is why later
  // uses test the pointer.
  if (OfferedForGauges(GetPanel().IsPropSupport(kGaugeTwoColourProperty, 0, -1)))
    m_pPaletteDlg = std::make_unique<CGraphPalette>(*this);
  m_pSizeDlg = std::make_unique<CGraphSize>(*this);
  if (OfferedForGauges(GetPanel().IsPropSupport(kGaugeDitherProperty, 1, -1)))
    m_pDitherDlg = std::make_unique<CGraphDither>(*this);
  m_pResDlg = std::make_unique<CGraphPrjRes>(*this);
}

// Changes the state although the method is const: the picture selection is left on this page's
// picture. Returns null without an object or state.
CDrawObjPropState* CGaugeGraphicPage::SelectedState() const {
  CDrawObj* object = GetObject();
  CDrawObjPropState* state = object ? object->GetInactivePropState(-1) : nullptr;
  if (state) state->SelectImage(m_nImageIndex);
  return state;
}

void CGaugeGraphicPage::FillPropertyList() {
  if (m_pAlignDlg) AddTool("Alignment");
  if (m_pBkgDlg) AddTool("Background");
  if (m_pPaletteDlg) AddTool("2-Color Palette");
  if (m_pDitherDlg) AddTool("Dithering");
  AddTool(GetResourcesToolName());
  if (m_pSizeDlg) AddTool("Size");
  // This has to follow AddTool above. An answer of 1 withdraws the entry, while the alignment
  // panel itself still exists.
  if (GetPanel().IsPropSupport(kGaugeAlignProperty, 0, -1) == 1) RemoveTool("Alignment");
  CObjectGraphicPage::FillPropertyList();
}

// The fit runs first because the values shown are then taken back from the state.
void CGaugeGraphicPage::LayOutAndShow(CDrawObjPropState& state) {
  if (auto* object = dynamic_cast<CDrawRect*>(GetObject())) object->FitStateImage(&state);
  TakePlacementFromState(state);
}

void CGaugeGraphicPage::OnPlacementChanged() {
  CDrawObjPropState* state = SelectedState();
  if (!state) return;
  // The gauge's picture records keep no border allowance.
  StorePlacement(*this, *state);
  LayOutAndShow(*state);
}

void CGaugeGraphicPage::OnBrowse() {
  CObjectGraphicPage::OnBrowse();
  if (m_pPaletteDlg) m_pPaletteDlg->Refresh();
  if (m_strImageFile.IsEmpty()) {
    ShowValues();
    return;
  }
  if (CDrawObjPropState* state = SelectedState()) LayOutAndShow(*state);
  EnableGaugePanels();
}

void CGaugeGraphicPage::OnResourceSelected() {
  if (m_strImageFile.IsEmpty()) return;
  if (m_pPaletteDlg) m_pPaletteDlg->Refresh();
  if (CDrawObjPropState* state = SelectedState()) LayOutAndShow(*state);
  EnableGaugePanels();
}

void CGaugeGraphicPage::OnClear() {
  CObjectGraphicPage::OnClear();
  for (CGraphicPanel* panel : {m_pPaletteDlg.get(), m_pAlignDlg.get(), m_pSizeDlg.get()})
    if (panel) panel->Refresh();
  ShowValues();
}

// The base class goes first, so the indicator lock is applied on top of whatever it enabled.
void CGaugeGraphicPage::UpdateControls() {
  CObjectGraphicPage::UpdateControls();
  EnableGaugePanels();
}

void CGaugeGraphicPage::EnableGaugePanels() {
  CDrawObj* object = GetObject();
  const auto* gauge =
      object ? dynamic_cast<const qv::model::GaugeLikePropState*>(object->GetInactivePropState(-1)) : nullptr;
  // The bar-or-line field is passed as the indicator type and the line style as the dimension;
  // keep this order, since both are plain integers.
  if (gauge) EnableGaugePanels(gauge->m_nBarOrLine, gauge->m_nLineStyle);
}

void CGaugeGraphicPage::EnableGaugePanels(int indicatorType, int dimension) {
  // The face page is never locked by these settings.
  if (m_nImageIndex != kIndicator) return;
  // Either condition is enough: a gauge with kNoIndicator is locked whatever its dimension.
  m_bIndicatorLocked = dimension == kTwoDimensions || indicatorType == kNoIndicator ? TRUE : FALSE;
  if (m_bIndicatorLocked) {
    for (CGraphicPanel* panel : GetPanels()) panel->Disable();
    DisableControls();
  } else {
    EnableControls();
    for (CGraphicPanel* panel : GetPanels()) panel->Enable();
    for (CGraphicPanel* panel : {m_pSizeDlg.get(), m_pAlignDlg.get()})
      if (panel) panel->Enable();
  }
  ShowValues();
  RepaintPreview();
}

void AddGaugeGraphicPages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (!object.SupportsGraphics()) return;
  dialog.GetSheet().AddPage(std::make_unique<CGaugeGraphicPage>(dialog, CGaugeGraphicPage::kFace));
  dialog.GetSheet().AddPage(std::make_unique<CGaugeGraphicPage>(dialog, CGaugeGraphicPage::kIndicator));
}

}  // namespace qv::objdialogs
