// The off-screen surface the page views paint into: a 24-bit bottom-up
// device-independent bitmap selected into a memory context of its own.
#pragma once

#include <algorithm>
#include <memory>

#include "qvgdi/gdi.h"
#include "qvimage/image.h"

namespace qv::views {

class CSurface : public qv::gdi::DibSurface {
 public:
  CSurface(int width, int height) : DibSurface(std::max(width, 1), std::max(height, 1)) {}
  bool IsValid() const { return ok(); }
  HDC Dc() const { return dc(); }
  // A surface holding the picture.
  static std::unique_ptr<CSurface> FromImage(const qv::image::Image& image) {
    auto surface = std::make_unique<CSurface>(image.Width(), image.Height());
    if (!surface->IsValid()) return surface;
    for (int y = 0; y < image.Height(); ++y) {
      unsigned char* row = surface->Row(y);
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
    qv::image::Image image(width(), height());
    for (int y = 0; y < height(); ++y) {
      const unsigned char* row = Row(y);
      for (int x = 0; x < width(); ++x)
        image.SetPixel(x, y, qv::image::Rgba{row[x * 3 + 2], row[x * 3 + 1], row[x * 3], 255});
    }
    return image;
  }
};

}  // namespace qv::views
