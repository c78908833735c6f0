/*
 * Holds the state behind the frame and state style controls: the chosen values, which controls are
 * enabled, and how slider positions snap to steps. The base classes take a selection or slider
 * move, store it, recompute m_controls where it matters, and call NotifyChanged and Show. The two
 * dialog classes at the end supply the object and panel code from the page's dialog and turn
 * NotifyChanged into ApplyChanges there. UpdateEnabling has to run before Show for the display to
 * match the new values.
 */
#include "qvobjdialogs/framestyledlg.h"

#include <algorithm>

#include "qvmodel/drawobj.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/objectpropdlg.h"

namespace qv::objdialogs {

// Rounds to the nearest step counted from minimum, with the halfway point going up for even steps.
// For a range of 0 to 10 in steps of 4, position 6 gives (6 + 2) / 4 = 2 steps, so 8. Position 10
// gives 3 steps, so 12, which the final min cuts to 10.
int SliderRange::Snap(int position) const {
  const int clamped = std::clamp(position, minimum, maximum);
  // Also keeps a zero step away from the division below.
  if (step <= 1) return clamped;
  const int steps = (clamped - minimum + step / 2) / step;
  return std::min(minimum + steps * step, maximum);
}

// ---- The value slider ---------------------------------------------------------------------------------

void CSliderCtrlBase::Setup(int minimum, int maximum, int step, int page, int position, const void* owner) {
  m_owner = owner;
  m_minimum = minimum;
  m_maximum = maximum;
  m_step = step;
  m_page = page;
  m_position = position;
  m_grid.clear();
  // The loop below would never end with a zero or negative step. The grid then stays empty and
  // SnapToValue returns positions unchanged.
  if (step <= 0) return;
  // WORD keeps 16 bits, so grid values have to lie between 0 and 65535. The maximum is in the grid
  // only when it is a whole number of steps from the minimum.
  for (int value = minimum; value <= maximum; value += step) m_grid.push_back(static_cast<WORD>(value));
}

// Finds the first grid value above the position and picks between it and the one below. Halfway
// goes down here, unlike in SliderRange::Snap: on a grid of 0, 4, 8, position 6 gives 4 and
// position 7 gives 8. A position at or past the last grid value comes back as it is.
int CSliderCtrlBase::SnapToValue(int trackbarPosition) const {
  for (size_t i = 0; i < m_grid.size(); ++i) {
    if (m_grid[i] <= trackbarPosition) continue;
    if (i == 0) return m_grid[0];
    const int below = m_grid[i - 1];
    return trackbarPosition > below + m_step / 2 ? m_grid[i] : below;
  }
  return trackbarPosition;
}

// Only updates m_position; TRUE means the code was recognised, even for the end of a scroll, which
// moves nothing. Line and page moves stop at the ends of the range.
BOOL CSliderCtrlBase::OnScroll(UINT code, int trackbarPosition) {
  switch (code) {
    case kLineLeft: m_position = std::max(m_position - m_step, m_minimum); break;
    case kLineRight: m_position = std::min(m_position + m_step, m_maximum); break;
    case kPageLeft: m_position = std::max(m_position - m_page, m_minimum); break;
    case kPageRight: m_position = std::min(m_position + m_page, m_maximum); break;
    case kThumbPosition:
    case kThumbTrack: m_position = SnapToValue(trackbarPosition); break;
    case kLeft: m_position = m_minimum; break;
    case kRight: m_position = m_maximum; break;
    case kEndScroll: break;
    default: return FALSE;
  }
  return TRUE;
}

// ---- Frame --------------------------------------------------------------------------------------------

std::vector<CString> CFrameBase::ThicknessNames() { return {"None", "Thin", "Medium", "Thick"}; }
std::vector<CString> CFrameBase::StyleNames() { return {"2D", "Neon", "Raised"}; }

void CFrameBase::UpdateControls() {
  // The range's step serves as both line and page size, so both move the slider equally far.
  m_contrastSlider.Setup(kContrastRange.minimum, kContrastRange.maximum, kContrastRange.step, kContrastRange.step,
                         m_contrast, this);
  UpdateEnabling();
  Show();
}

void CFrameBase::UpdateEnabling() {
  CDrawObj* object = GetObject();
  m_controls.group = TRUE;
  // A clock on panel code 8 and an object without a frame have no
  // thickness to choose.
  if (object && ((object->GetClassID() == 13 && GetPanelCode() == 8) || !object->SupportsFrame())) {
    m_controls.thickness = FALSE;
    m_controls.style = FALSE;
    m_controls.contrast = FALSE;
    return;
  }
  m_controls.thickness = TRUE;
  // Thickness 0 is "None", which leaves no frame to style. With no object at all, the style choice
  // stays open.
  if (m_thickness != 0 && (!object || object->SupportsFrameStyle())) {
    m_controls.style = TRUE;
    // Indexes follow StyleNames: "Neon" and "Raised" have a contrast, "2D" does not.
    m_controls.contrast = m_style == 1 || m_style == 2;
  } else {
    m_controls.style = FALSE;
    m_controls.contrast = FALSE;
  }
}

void CFrameBase::OnSelchangeThickness(int index) {
  m_thickness = index;
  UpdateEnabling();
  NotifyChanged();
  Show();
}

void CFrameBase::OnSelchangeStyle(int index) {
  m_style = index;
  UpdateEnabling();
  NotifyChanged();
  Show();
}

void CFrameBase::OnContrastMoved(int position) {
  const int snapped = kContrastRange.Snap(position);
  // While the thumb is dragged within one step the snapped value stays the same, so no change is
  // announced.
  if (snapped == m_contrast) return;
  m_contrast = snapped;
  NotifyChanged();
}

// ---- State style --------------------------------------------------------------------------------------

std::vector<CString> CStateStyleBase::StyleNames(int panelCode) {
  std::vector<CString> names = {"2D", "3D"};
  // "Shaded" comes last, so leaving it out does not shift the indexes of the other two.
  if (panelCode != 5 && panelCode != 8) names.emplace_back("Shaded");
  return names;
}

void CStateStyleBase::UpdateControls() {
  m_contrastSlider.Setup(kContrastRange.minimum, kContrastRange.maximum, kContrastRange.step, kContrastRange.step,
                         m_contrast, this);
  m_depthSlider.Setup(kDepthRange.minimum, kDepthRange.maximum, kDepthRange.step, kDepthRange.step, m_depth, this);
  UpdateEnabling();
  Show();
}

void CStateStyleBase::UpdateEnabling() {
  CDrawObj* object = GetObject();
  m_controls.group = TRUE;
  m_controls.style = !object || object->SupportsStateStyle();
  // The shaded style's contrast and depth, on the panels that draw them
  // (the dialog's own panel, whichever is current).
  const int code = GetPanelCode();
  // Index 2 is the shaded style. Contrast and depth are switched together, and both go off when
  // the style choice itself is disabled.
  const BOOL shaded = m_controls.style && m_style == 2 && (code == 3 || code == 4 || code == 8);
  m_controls.contrast = shaded;
  m_controls.depth = shaded;
}

void CStateStyleBase::TakeStyle(int index) {
  m_style = index;
  UpdateEnabling();
  Show();
  NotifyChanged();
}

void CStateStyleBase::OnSelchangeStyle(int index) { TakeStyle(index); }

void CStateStyleBase::OnContrastMoved(int position) {
  const int snapped = kContrastRange.Snap(position);
  if (snapped == m_contrast) return;
  m_contrast = snapped;
  NotifyChanged();
}

void CStateStyleBase::OnDepthMoved(int position) {
  const int snapped = kDepthRange.Snap(position);
  if (snapped == m_depth) return;
  m_depth = snapped;
  NotifyChanged();
}

// ---- The appearance page's child dialogs --------------------------------------------------------------

std::vector<const char*> CFrameDlg::ControlNames() { return {"m_frameThickness", "m_frameStyle", "m_frameContrast"}; }

void CFrameDlg::OnSelchangeThickness(int index) {
  // The base handler runs first, so the page is told once the new thickness is stored and
  // announced.
  CFrameBase::OnSelchangeThickness(index);
  m_page.OnFrameThicknessChanged();
}

void CFrameDlg::DisableAll() {
  // Clears the flags but keeps the chosen values. It lasts until the next UpdateEnabling, which
  // sets the flags afresh.
  m_controls = Controls{FALSE, FALSE, FALSE, FALSE};
  Show();
}

// Asked of the page's dialog on every call, so no object pointer is kept here that could go stale.
CDrawObj* CFrameDlg::GetObject() const { return m_page.GetDialog().GetObject(); }
int CFrameDlg::GetPanelCode() const { return m_page.GetDialog().GetPanelCode(); }
void CFrameDlg::NotifyChanged() { m_page.GetDialog().ApplyChanges(0); }

std::vector<const char*> CStateStyleDlg::ControlNames() { return {"m_stateStyle", "m_styleContrast", "m_styleDepth"}; }

void CStateStyleDlg::OnSelchangeStyle(int index) {
  // The style is set before the shape list is refreshed, and the base handler comes last, so the
  // change is applied after the refresh.
  SetStyle(index);
  // The shapes a style allows may change.
  m_page.GetDialog().RefreshShapeList();
  CStateStyleBase::OnSelchangeStyle(index);
}

void CStateStyleDlg::DisableAll() {
  // As in the frame dialog, the style, contrast and depth values stay as they were.
  m_controls = Controls{FALSE, FALSE, FALSE, FALSE};
  Show();
}

CDrawObj* CStateStyleDlg::GetObject() const { return m_page.GetDialog().GetObject(); }
int CStateStyleDlg::GetPanelCode() const { return m_page.GetDialog().GetPanelCode(); }
void CStateStyleDlg::NotifyChanged() { m_page.GetDialog().ApplyChanges(0); }

}  // namespace qv::objdialogs
