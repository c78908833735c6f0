/*
 * Lets the user choose an opaque or transparent background and the colour that goes with it. A
 * real change ends in ReloadPage, which loads the picture again and applies the dialog's values.
 * JPEG files get special treatment, because transparency is refused while they are dithered.
 */
#include "qvobjdialogs/graphbkg.h"

#include "qvapp/appmsgbox.h"
#include "qvimageres/imageres.h"
#include "qvmodel/imagefiles.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/graphswatch.h"
#include "qvpanelcaps/pnl.h"
#include "qvpickers/colourpicker.h"

namespace qv::objdialogs {

namespace {

BOOL EndsWith(CString text, const char* tail) {
  // The text is passed by value, so lowering it does not alter the caller's string; the tail must
  // be given in lower case.
  text.MakeLower();
  const CString end(tail);
  return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()) == end ? TRUE : FALSE;
}

}  // namespace

void CGraphBkg::UpdateEnabling() {
  const CString file = m_page.GetImageFile();
  const int code = m_page.GetDialog().GetPanelCode();
  const BOOL png = m_page.GetPanel().IsSupportPNGFormat() &&
                   (IsPngFileName(file.GetString()) || (EndsWith(file, ".jpg") && code != 4));
  if (png || code == 5 || code == 8) {
    DisableAll();
    return;
  }
  m_controls = Controls{TRUE, TRUE, TRUE};
}

// TRUE means the change must be refused, and the user has already been told why.
BOOL CGraphBkg::CheckJpegDithering() const {
  const CString file = m_page.GetImageFile();
  const auto* dither = dynamic_cast<const CGraphDither*>(m_page.GetDitherPanel());
  if (file.IsEmpty() || !dither) return FALSE;
  if ((EndsWith(file, ".jpg") || EndsWith(file, ".jpeg")) && dither->IsEnabled()) {
    AppMessageBox(kJpegDitheringText, MB_OK);
    return TRUE;
  }
  return FALSE;
}

void CGraphBkg::WarnJpegTransparency() const {
  if (EndsWith(m_page.GetImageFile(), ".jpg")) AppMessageBox(kJpegLossyText, MB_OK);
}

void CGraphBkg::ReloadPage() {
  // Cleared before UpdateImage, so that the reload already runs with the flag off.
  m_page.SetTakeColoursFromImage(FALSE);
  m_page.UpdateImage();
  m_page.GetDialog().ApplyChanges(0);
}

void CGraphBkg::SetBackground(int radioId) {
  if (radioId == kOpaqueId) {
    if (m_nBackground == 0) return;
    m_nBackground = 0;
  } else if (radioId == kTransparentId) {
    // Checked before m_nBackground is touched, so a refusal leaves both panel and page as they
    // were.
    if (CheckJpegDithering()) return;
    WarnJpegTransparency();
    if (m_nBackground == 1) return;
    m_nBackground = 1;
  } else {
    return;
  }
  m_controls.bleed = m_nBackground == 1 ? TRUE : FALSE;
  ReloadPage();
}

// The two named models are offered the transparent kind without asking the panel; others get the
// video kind if the panel supports it.
WORD CGraphBkg::OfferedKinds() const {
  const CString model = m_page.GetDialog().GetModelName();
  if (model == "ZRV-4" || model == "ZRV-4DI") return qv::pickers::kTransparentColour;
  return m_page.GetPanel().VideoEnabled(0, "") ? WORD{qv::pickers::kVideoColour} : WORD{0};
}

void CGraphBkg::OnColorButton() {
  IGraphicPageHost* host = m_page.GetHost();
  if (!host) return;
  const std::optional<qv::pickers::ColourChoice> chosen =
      host->PickColour(qv::pickers::ColourChoice{m_crTransparent, m_wColorFlags, -1}, OfferedKinds());
  // No choice came back, so colour and kind keep their values and nothing is reloaded.
  if (!chosen) return;
  m_crTransparent = chosen->colour;
  m_wColorFlags = chosen->kind;
  // The colour the picture itself holds, so that its pixels meet it.
  if (const CImageResource* picture = m_page.GetImageResource(); picture && picture->HasImage())
    m_crTransparent = picture->GetBleedColor(m_crTransparent);
  ReloadPage();
}

CString CGraphBkg::GetSwatchLetter() const {
  if (m_wColorFlags == 0) return CString();
  // The order decides when several bits are set: flags of 12 hold both 4 and 8 and give "V". Other
  // nonzero values end at "T".
  if (m_wColorFlags & 4) return "V";
  if (m_wColorFlags & 8) return "R";
  return "T";
}

void CGraphBkg::PaintSwatch(HDC dc) const {
  if (m_controls.bleed) PaintColourSwatch(dc, m_crTransparent, GetSwatchLetter());
}

}  // namespace qv::objdialogs
