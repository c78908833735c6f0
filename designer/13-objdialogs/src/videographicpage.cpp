/*
 * Builds the graphic page of a video object on CObjectGraphicPage, with panels for alignment,
 * background, palette, dithering, resources and size. Placement edits go from the page into the
 * active state with StorePlacement, then ReadPlacementBack fits the image and loads the state's
 * placement into the page again. Handlers that work on a state ask ActiveState first and leave the
 * placement alone when it returns null.
 */
#include "qvobjdialogs/videographicpage.h"

#include "dialogfields.h"

#include "qvmodel/drawrect.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/graphbkg.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/graphpalette.h"
#include "qvobjdialogs/graphprjres.h"
#include "qvobjdialogs/graphsize.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::objdialogs {

namespace {

constexpr int kVideoTwoColourProperty = pnl::kPropVideoTwoColour;

}  // namespace

CVideoGraphicPage::CVideoGraphicPage(CObjectPropDialog& dialog) : CObjectGraphicPage(dialog) {
  m_pAlignDlg = std::make_unique<CGraphAlign>(*this);
  m_pBkgDlg = std::make_unique<CGraphBkg>(*this);
  // Answers 2 and -1 both create the palette; on others m_pPaletteDlg stays null, which is why its
  // users test it first.
  const int twoColour = GetPanel().IsPropSupport(kVideoTwoColourProperty, 0, -1);
  if (twoColour == 2 || twoColour == -1) m_pPaletteDlg = std::make_unique<CGraphPalette>(*this);
  m_pSizeDlg = std::make_unique<CGraphSize>(*this);
  m_pDitherDlg = std::make_unique<CGraphDither>(*this);
  m_pResDlg = std::make_unique<CGraphPrjRes>(*this);
}

CDrawObjPropState* CVideoGraphicPage::ActiveState() const {
  // The window's keys count from 0: an active state exists when the
  // object has a current one.
  CDrawObj* object = GetObject();
  if (!object || !DialogField(*object, prop::FieldShowsActive)) return nullptr;
  return object->GetActivePropState(-1);
}

void CVideoGraphicPage::FillPropertyList() {
  if (!m_bDynamicMode) {
    if (m_pAlignDlg) AddTool("Alignment");
    if (m_pBkgDlg) AddTool("Background");
    if (m_pPaletteDlg) AddTool("2-Color Palette");
    if (m_pDitherDlg) AddTool("Dithering");
    if (m_pResDlg) AddTool(GetResourcesToolName());
    if (m_pSizeDlg) AddTool("Size");
  }
  CObjectGraphicPage::FillPropertyList();
}

void CVideoGraphicPage::UpdateControls() {
  CObjectGraphicPage::UpdateControls();
  SetBrowseEnabled(ActiveState() ? TRUE : FALSE);
  ShowValues();
}

void CVideoGraphicPage::ReadPlacementBack(CDrawObjPropState& state) {
  // The image is fitted before the placement is read, so the page picks up the state as
  // FitStateImage leaves it. Objects that are not a CDrawRect skip the fit.
  if (auto* object = dynamic_cast<CDrawRect*>(GetObject())) object->FitStateImage(&state);
  TakePlacementFromState(state);
}

void CVideoGraphicPage::OnBrowse() {
  if (!ActiveState()) return;
  CObjectGraphicPage::OnBrowse();
  if (m_pPaletteDlg) m_pPaletteDlg->Refresh();
  if (m_strImageFile.IsEmpty()) return;
  // The state is looked up again rather than kept from the first test, because the base handler
  // has run in between.
  if (CDrawObjPropState* state = ActiveState()) ReadPlacementBack(*state);
}

void CVideoGraphicPage::OnClear() {
  CObjectGraphicPage::OnClear();
  for (CGraphicPanel* panel : {m_pPaletteDlg.get(), m_pAlignDlg.get(), m_pSizeDlg.get()})
    if (panel) panel->Refresh();
  ShowValues();
}

void CVideoGraphicPage::OnResourceSelected() {
  if (m_strImageFile.IsEmpty()) return;
  if (m_pPaletteDlg) m_pPaletteDlg->Refresh();
  if (CDrawObjPropState* state = ActiveState()) {
    ReadPlacementBack(*state);
    UpdateControls();
  }
}

void CVideoGraphicPage::OnPlacementChanged() {
  CDrawObjPropState* state = ActiveState();
  if (!state) return;
  StorePlacement(*this, *state);
  ReadPlacementBack(*state);
}

}  // namespace qv::objdialogs
