/*
 * Pairs a memory device context with a 24-bit DIB section, so drawing calls and m_bits reach the
 * same pixels.
 */
#include "qvgdi/gdi.h"

namespace qv::gdi {

BITMAPINFO Rgb24Info(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

DibSurface::DibSurface(int width, int height, bool topDown) : m_width(width), m_height(height) {
  m_dc = ::CreateCompatibleDC(nullptr);
  if (!m_dc || width <= 0 || height <= 0) return;
  // A negative height makes rows top-down: height 4 becomes biHeight -4, with the top row first in
  // memory.
  const BITMAPINFO info = Rgb24Info(width, topDown ? -height : height);
  void* bits = nullptr;
  m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!m_bitmap) return;
  m_bits = static_cast<BYTE*>(bits);
  m_previous = ::SelectObject(m_dc, m_bitmap);
}

DibSurface::~DibSurface() {
  // The bitmap is deselected first, because one still selected is not deleted at once.
  if (m_bitmap) {
    ::SelectObject(m_dc, m_previous);
    ::DeleteObject(m_bitmap);
  }
  if (m_dc) ::DeleteDC(m_dc);
}

}  // namespace qv::gdi
