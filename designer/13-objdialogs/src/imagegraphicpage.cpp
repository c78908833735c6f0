/*
 * Puts together the graphic page for image objects out of optional tool panels and carries the
 * drawing choices between page and object. The constructor creates the panels that the target
 * panel allows; a pointer left null means the tool is not offered, so later code tests for it.
 * Browsing, clearing and placeholder changes let the base class or the placeholder code act first,
 * then refresh the panels that depend on the picture and show the values again. LoadDrawingPanel
 * and StoreDrawingPanel are counterparts working on the state being edited.
 */
#include "qvobjdialogs/imagegraphicpage.h"

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/aolistjoin.h"
#include "qvobjdialogs/graphbkg.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/graphdraw.h"
#include "qvobjdialogs/graphdynamic.h"
#include "qvobjdialogs/graphpalette.h"
#include "qvobjdialogs/graphprjres.h"
#include "qvobjdialogs/positiondlg.h"
#include "qvobjects/animatedobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"

namespace qv::objdialogs {

namespace prop = qv::propgrid::prop;

namespace {

// The rows whose support by the panel offers the dithering and the
// two-colour palette panels.
constexpr int kImageDitherProperty = prop::Dithering;
constexpr int kImageTwoColourProperty = prop::ForeColour;

// Both 2 and -1 count as an offer here, while the analog join panel in the constructor demands
// exactly 2.
BOOL OfferedForImages(int answer) { return answer == 2 || answer == -1 ? TRUE : FALSE; }

}  // namespace

// The drawing and resources panels are created for any target panel, the background panel for any
// code but 1, 5 and 8. FillPropertyList lists tools by testing these pointers, so a panel has to
// be created here to be offered.
CImageGraphicPage::CImageGraphicPage(CObjectPropDialog& dialog, int panelCode) : CObjectGraphicPage(dialog) {
  if (OfferedForImages(GetPanel().IsPropSupport(kImageTwoColourProperty, 0, -1)))
    m_pPaletteDlg = std::make_unique<CGraphPalette>(*this);
  m_pDrawDlg = std::make_unique<CGraphDraw>(*this);
  if (panelCode != 1 && panelCode != 5 && panelCode != 8) m_pBkgDlg = std::make_unique<CGraphBkg>(*this);
  if (OfferedForImages(GetPanel().IsPropSupport(kImageDitherProperty, 1, -1)))
    m_pDitherDlg = std::make_unique<CGraphDither>(*this);
  m_pResDlg = std::make_unique<CGraphPrjRes>(*this);
  CreateDynamicPanel();
  if (GetPanel().IsPropSupport(CAOListAnalogJoin::kProperty, 0, -1) == 2)
    m_pAOJoinDlg = std::make_unique<CAOListAnalogJoin>(*this);
}

BOOL CImageGraphicPage::IsImage() const {
  const CDrawObj* object = GetObject();
  return object && object->GetClassID() == kImageClassId ? TRUE : FALSE;
}

CGraphDraw* CImageGraphicPage::GetDrawPanel() const { return dynamic_cast<CGraphDraw*>(m_pDrawDlg.get()); }

void CImageGraphicPage::UpdateControls() {
  CObjectGraphicPage::UpdateControls();
  // Comes before the size boxes are switched off for default objects, so that the switching off
  // has the last word.
  OnStretchChanged();
  // The defaults of a kind have no size of their own.
  if (GetDialog().IsDefaultObject())
    if (CDlgPosition* position = GetDialog().GetPositionDialog()) position->EnableSizeBoxes(FALSE);
}

// The image's tools are added before the base class fills in its rows; an object of another class
// gets the base rows alone. Compiler type 12 loses the background and dithering tools even where
// their panels exist.
void CImageGraphicPage::FillPropertyList() {
  if (IsImage()) {
    const int compilerType = GetPanel().GetCompilerType();
    if (m_pBkgDlg && compilerType != 12) AddTool("Background");
    if (m_pPaletteDlg) AddTool("2-Color Palette");
    if (m_pDitherDlg && compilerType != 12) AddTool("Dithering");
    if (m_pDrawDlg) AddTool("Drawing");
    AddTool(GetResourcesToolName());
    AddDynamicTool();
    if (m_pAOJoinDlg) AddTool("Animation List Analog Join");
  }
  CObjectGraphicPage::FillPropertyList();
}

// Writes straight to the object without waiting for StoreDrawingPanel. Any nonzero mode is written
// as 1.
void CImageGraphicPage::OnFillModeChanged(int mode) {
  // The image draws (and resizes) keeping the ratio at once.
  if (CDrawObj* object = GetObject())
    qv::propgrid::WriteField(qv::propgrid::kDialogRoad, prop::FieldKeepAspect, *object, nullptr, mode ? 1 : 0);
}

void CImageGraphicPage::OnBrowse() {
  CObjectGraphicPage::OnBrowse();
  if (!IsImage()) return;
  // Refreshed only after the base class has dealt with the browsing, so that they work from its
  // outcome.
  for (CGraphicPanel* panel : {m_pPaletteDlg.get(), m_pDrawDlg.get()})
    if (panel) panel->Refresh();
  ShowValues();
}

void CImageGraphicPage::OnClear() {
  CObjectGraphicPage::OnClear();
  if (!IsImage()) return;
  if (m_pPaletteDlg) m_pPaletteDlg->Refresh();
  // A picture from outside keeps its placeholder.
  if (const CDynamicGraphics* dynamic = GetDynamicPanel(); dynamic && dynamic->HasSource()) UpdateDynamicGraphic();
  ShowValues();
}

// The placeholder is applied for any object, but the panels are touched for images only. While it
// is shown, dithering and background are disabled; any other change enables them again.
void CImageGraphicPage::UpdateDynamicGraphic() {
  const DynamicChange change = ApplyDynamicPlaceholder();
  if (change == DynamicChange::kNone || !IsImage()) return;
  if (change == DynamicChange::kShown && m_pPaletteDlg) m_pPaletteDlg->Refresh();
  // The placeholder is no picture to dither or to make transparent.
  for (CGraphicPanel* panel : {m_pDitherDlg.get(), m_pBkgDlg.get()})
    if (panel) change == DynamicChange::kShown ? panel->Disable() : panel->Enable();
  ShowValues();
}

// ---- The dialog's transfers -----------------------------------------------------------------------

void LoadDrawingPanel(CObjectGraphicPage& page, CDrawObj& object) {
  auto* draw = dynamic_cast<CGraphDraw*>(page.GetDrawingPanel());
  CDrawObjPropState* state = EditedState(object);
  // Without a drawing panel of this type or a state being edited, nothing is loaded.
  if (!draw || !state) return;
  draw->SetStretch(state->GetGraphicsMode() == CGraphDraw::kStretched);
  // If the field cannot be read, the panel keeps the setting it has.
  if (int keep = 0; qv::propgrid::ReadField(qv::propgrid::kDialogRoad, prop::FieldKeepAspect, object, nullptr, keep))
    draw->SetKeepAspect(keep);
  // Only 1 reads as on. StoreDrawingPanel writes off as -1, which comes back here as off.
  draw->SetKeepAspectOnRotation(state->GetFillMode() == 1);
}

// Writes to the state being edited, the same one LoadDrawingPanel reads, and does nothing if it or
// the drawing panel is absent.
void StoreDrawingPanel(const CObjectGraphicPage& page, CDrawObj& object) {
  const auto* draw = dynamic_cast<const CGraphDraw*>(page.GetDrawingPanel());
  CDrawObjPropState* state = EditedState(object);
  if (!draw || !state) return;
  state->SetGraphicsMode(draw->GetStretch());
  qv::propgrid::WriteField(qv::propgrid::kDialogRoad, prop::FieldKeepAspect, object, nullptr,
                           draw->GetKeepAspect() ? 1 : 0);
  // The rotation choice is the panel's to offer; elsewhere the state's
  // own value stays.
  if (page.GetPanel().IsPropSupport(CGraphDraw::kRotationProperty, 0, -1) == 2)
    state->SetFillMode(draw->GetKeepAspectOnRotation() ? 1 : -1);
}

}  // namespace qv::objdialogs
