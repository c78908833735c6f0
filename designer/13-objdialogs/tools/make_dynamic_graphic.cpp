// Writes the placeholder picture that stands in a button's, legend's or
// image's state while its picture comes from outside the project:
//   make_dynamic_graphic <data folder>
// gives <data folder>/Graphics/~Norvane Dynamic Graphic.jpg. Run by hand
// when the drawing changes; the file is shipped with the program.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "qvimage/image.h"

namespace {

using qv::image::Image;
using qv::image::Rgba;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A landscape under a sun in a frame, with a circular arrow: a picture
// that is fetched and refreshed.
Image DrawPlaceholder() {
  Image picture(kWidth, kHeight, Rgba{255, 255, 255, 255});
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Sky from a deep to a pale blue.
      const int t = y * 255 / kHeight;
      Rgba c{static_cast<std::uint8_t>(70 + t / 2), static_cast<std::uint8_t>(110 + t / 3), 200, 255};
      // Two hills.
      const double hill1 = 78 + 14 * std::sin(x / 22.0);
      const double hill2 = 92 + 10 * std::sin(x / 15.0 + 2.0);
      if (y > hill1) c = Rgba{60, 140, 70, 255};
      if (y > hill2) c = Rgba{40, 110, 50, 255};
      // The sun.
      const double dx = x - 118, dy = y - 34;
      if (dx * dx + dy * dy < 15 * 15) c = Rgba{250, 210, 60, 255};
      // The refresh arrow: a ring with a gap, and its head.
      const double rx = x - 42, ry = y - 40;
      const double r = std::sqrt(rx * rx + ry * ry);
      const double angle = std::atan2(ry, rx);
      if (r > 13 && r < 18 && angle > -2.6) c = Rgba{255, 255, 255, 255};
      if (y >= 24 && y <= 34 && std::abs(x - 28) <= (y - 24) * 0.8) c = Rgba{255, 255, 255, 255};
      // The frame.
      if (x < 3 || y < 3 || x >= kWidth - 3 || y >= kHeight - 3) c = Rgba{40, 40, 60, 255};
      picture.SetPixel(x, y, c);
    }
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_dynamic_graphic <data folder>\n");
    return 2;
  }
  std::vector<std::uint8_t> bytes;
  if (!qv::image::EncodeJpeg(DrawPlaceholder(), 92, bytes)) {
    std::fprintf(stderr, "make_dynamic_graphic: the picture cannot be encoded\n");
    return 1;
  }
  const std::string path = std::string(argv[1]) + "/Graphics/~Norvane Dynamic Graphic.jpg";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (out && std::fclose(out) != 0) return 1;
  if (!written) {
    std::fprintf(stderr, "make_dynamic_graphic: %s cannot be written\n", path.c_str());
    return 1;
  }
  return 0;
}
