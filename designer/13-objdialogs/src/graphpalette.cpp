/*
 * Holds the foreground and background colours used to recolour a picture, and offers them only
 * when the page counts exactly two colours and the dialog isn't editing object defaults. Colours
 * flow in from the image until the user picks one or Refresh runs; after that SetColorsFromImage
 * only re-evaluates the enabled state.
 */
#include "qvobjdialogs/graphpalette.h"

#include <optional>

#include "qvobjdialogs/graphswatch.h"
#include "qvpanelcaps/pnl.h"
#include "qvpickers/colourpicker.h"

namespace qv::objdialogs {

void CGraphPalette::OnInitDialog() {
  // Object defaults have no picture to recolour.
  m_bDefaults = m_page.GetDialog().IsDefaultObject() ? TRUE : FALSE;
  if (m_bDefaults) DisableAll();
}

void CGraphPalette::SetColorsFromImage(COLORREF fore, COLORREF back) {
  if (m_bTakeFromImage) {
    m_crFore = fore;
    m_crBack = back;
  }
  UpdateEnabling();
}

void CGraphPalette::Refresh() {
  m_bTakeFromImage = FALSE;
  UpdateEnabling();
}

void CGraphPalette::UpdateEnabling() { m_bEnabled = !m_bDefaults && m_page.GetColourCount() == 2 ? TRUE : FALSE; }

WORD CGraphPalette::OfferedKinds() const {
  const CString model = m_page.GetDialog().GetModelName();
  if (model == "ZRV-4" || model == "ZRV-4DI") return qv::pickers::kTransparentColour;
  WORD kinds = 0;
  if (m_page.GetPanel().VideoEnabled(0, "")) kinds |= qv::pickers::kVideoColour;
  if (m_page.GetPanel().RGBEnabled()) kinds |= qv::pickers::kRgbInputColour;
  return kinds;
}

// Works on the caller's colour and flags by reference, so both buttons share it; a missing host or
// a cancelled picker leaves everything untouched.
void CGraphPalette::Pick(COLORREF& colour, WORD& flags) {
  IGraphicPageHost* host = m_page.GetHost();
  if (!host) return;
  const std::optional<qv::pickers::ColourChoice> chosen =
      host->PickColour(qv::pickers::ColourChoice{colour, flags, 255}, OfferedKinds());
  if (!chosen) return;
  colour = chosen->colour;
  flags = chosen->kind;
  // Cleared before the image update, so that a later SetColorsFromImage can't overwrite the picked
  // colour.
  m_bTakeFromImage = FALSE;
  m_page.UpdateImage();
  m_page.GetDialog().ApplyChanges(0);
}

void CGraphPalette::OnFore() { Pick(m_crFore, m_wForeFlags); }
void CGraphPalette::OnBack() { Pick(m_crBack, m_wBackFlags); }

CString CGraphPalette::GetForeLetter() const {
  if (m_wForeFlags == 0) return CString();
  // Bit 4 is tested before bit 8, so flags of 12 give "V".
  if (m_wForeFlags & 4) return "V";
  if (m_wForeFlags & 8) return "R";
  return "T";
}

CString CGraphPalette::GetBackLetter() const {
  if (m_wBackFlags == 0) return CString();
  if (m_wBackFlags & 4) return "V";
  if (m_wBackFlags & 8) return "R";
  // Unlike the foreground, which gives "T" for any other nonzero flags, this needs bit 2: flags of
  // 1 give "M" here.
  if (m_wBackFlags & 2) return "T";
  return "M";
}

void CGraphPalette::PaintForeSwatch(HDC dc) const {
  if (m_bEnabled) PaintColourSwatch(dc, m_crFore, GetForeLetter());
}

void CGraphPalette::PaintBackSwatch(HDC dc) const {
  if (m_bEnabled) PaintColourSwatch(dc, m_crBack, GetBackLetter());
}

}  // namespace qv::objdialogs
