/*
 * Keeps the advanced graphic settings of a dialog: dithering and its method, transparency and
 * compression, read in by SetSettings and handed back by GetSettings. The 8-bit or 16-bit choice
 * is tied to the method, so the two depth handlers change both together and then call
 * RefreshDithering, which rebuilds the method list.
 */
#include "qvobjdialogs/graphicadvance.h"

#include "qvapp/appmsgbox.h"
#include "qvobjdialogs/graphbkg.h"
#include "qvobjdialogs/graphdither.h"

namespace qv::objdialogs {

void CDlgGraphicAdvance::SetSettings(const qv::objects::ImageAdvance& settings) {
  m_dithering = settings.dither;
  m_method = settings.ditherStyle;
  m_background = settings.transparent;
  m_bleed = settings.transparentColor;
  m_compress = settings.compressed;
}

qv::objects::ImageAdvance CDlgGraphicAdvance::GetSettings() const {
  qv::objects::ImageAdvance settings;
  settings.dither = m_dithering;
  settings.ditherStyle = m_method;
  settings.transparent = m_background;
  settings.transparentColor = m_bleed;
  settings.compressed = m_compress;
  return settings;
}

void CDlgGraphicAdvance::OnInitDialog() { RefreshDithering(); }

void CDlgGraphicAdvance::FillMethods() {
  if (m_method == kSixteenBitMethod)
    m_methods = {CGraphDither::kSixteenBitMethodName};
  else
    m_methods = CGraphDither::EightBitMethods();
}

void CDlgGraphicAdvance::RefreshDithering() {
  m_shownMethod = m_method;
  FillMethods();
  // 16 bits per pixel is no setting of its own: it follows the method.
  if (m_dithering && m_method == kSixteenBitMethod) m_sixteen = 1;
}

void CDlgGraphicAdvance::OnEnableDithering() {
  m_dithering = m_dithering ? 0 : 1;
  RefreshDithering();
}

void CDlgGraphicAdvance::OnEightBits() {
  if (m_sixteen) {
    m_sixteen = 0;
    m_method = m_last8BitMethod;
  }
  RefreshDithering();
}

void CDlgGraphicAdvance::OnSixteenBits() {
  if (!m_sixteen) {
    m_sixteen = 1;
    m_shownMethod = m_method;
    // The 8-bit method must be saved before it is overwritten: method 2 goes to m_last8BitMethod
    // here, and OnEightBits puts 2 back.
    m_last8BitMethod = m_method;
    m_method = kSixteenBitMethod;
  }
  RefreshDithering();
}

void CDlgGraphicAdvance::OnMethodChange(int index) {
  // In 16-bit mode the one entry stands for the 16-bit method.
  if (m_sixteen || index < 0) return;
  m_method = index;
  m_shownMethod = index;
  m_last8BitMethod = index;
}

void CDlgGraphicAdvance::OnOpaque() { m_background = 0; }

void CDlgGraphicAdvance::OnTransparent() {
  // The name is lowered in the member itself, so PHOTO.JPG is recognised too. While dithering is
  // on, a JPEG keeps its former background setting.
  m_fileName.MakeLower();
  const bool jpeg = m_fileName.Right(4) == ".jpg" || m_fileName.Right(5) == ".jpeg";
  if (jpeg && m_dithering) {
    AppMessageBox(CGraphBkg::kJpegDitheringText, MB_OK);
    return;
  }
  m_background = 1;
}

}  // namespace qv::objdialogs
