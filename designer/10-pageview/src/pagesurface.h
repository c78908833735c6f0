// The off-screen surface the page views paint into: a 24-bit bottom-up
// device-independent bitmap selected into a memory context of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

#include "qvgdi/gdi.h"
#include "qvimage/image.h"

namespace qv::views {

class CSurface {
 public:
  CSurface(int width, int height) : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    m_dc = ::CreateCompatibleDC(nullptr);
    if (m_dc) m_bitmap = ::CreateDIBSection(m_dc, &info, 0, &m_bits, nullptr, 0);
    if (m_bitmap) m_previous = ::SelectObject(m_dc, m_bitmap);
  }
  CSurface(const CSurface&) = delete;
  CSurface& operator=(const CSurface&) = delete;
  ~CSurface() {
    if (m_bitmap) {
      ::SelectObject(m_dc, m_previous);
      ::DeleteObject(m_bitmap);
    }
    if (m_dc) ::DeleteDC(m_dc);
  }
  bool IsValid() const { return m_bitmap != nullptr; }
  COLORREF Pixel(int x, int y) const {
    const auto* in = static_cast<const unsigned char*>(m_bits);
    const size_t stride = (static_cast<size_t>(m_width) * 3 + 3) & ~static_cast<size_t>(3);
    const unsigned char* p = in + stride * static_cast<size_t>(m_height - 1 - y) + static_cast<size_t>(x) * 3;
    return RGB(p[2], p[1], p[0]);
  }
  HDC Dc() const { return m_dc; }
  // A surface holding the picture.
  static std::unique_ptr<CSurface> FromImage(const qv::image::Image& image) {
    auto surface = std::make_unique<CSurface>(image.Width(), image.Height());
    if (!surface->IsValid()) return surface;
    auto* out = static_cast<unsigned char*>(surface->m_bits);
    const size_t stride = (static_cast<size_t>(surface->m_width) * 3 + 3) & ~static_cast<size_t>(3);
    for (int y = 0; y < image.Height(); ++y) {
      unsigned char* row = out + stride * static_cast<size_t>(surface->m_height - 1 - y);
      for (int x = 0; x < image.Width(); ++x) {
        const qv::image::Rgba p = image.Pixel(x, y);
        row[x * 3] = p.b;
        row[x * 3 + 1] = p.g;
        row[x * 3 + 2] = p.r;
      }
    }
    return surface;
  }
  qv::image::Image ToImage() const {
    qv::image::Image image(m_width, m_height);
    const auto* in = static_cast<const unsigned char*>(m_bits);
    const size_t stride = (static_cast<size_t>(m_width) * 3 + 3) & ~static_cast<size_t>(3);
    for (int y = 0; y < m_height; ++y) {
      const unsigned char* row = in + stride * static_cast<size_t>(m_height - 1 - y);
      for (int x = 0; x < m_width; ++x)
        image.SetPixel(x, y, qv::image::Rgba{row[x * 3 + 2], row[x * 3 + 1], row[x * 3], 255});
    }
    return image;
  }

 private:
  int m_width, m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  void* m_bits = nullptr;
};

}  // namespace qv::views
