// ZSoft PCX, written as 24-bit pictures: version 5, run-length encoded,
// three colour planes (red, green, blue) per scan line, each line an even
// number of bytes long.
#include <cstdint>
#include <vector>

#include "qvcore/byteorder.h"
#include "qvimage/image.h"

namespace qv::image {

namespace {

// The header's 16-bit fields, least significant byte first.
void Put16(std::vector<std::uint8_t>& out, int value) { qv::AppendLE16(out, static_cast<std::uint16_t>(value)); }

// One plane's line: a run of up to 63 equal bytes, or a byte that looks
// like a run count, is written as count | 0xC0 and the byte.
void PutLine(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& line) {
  for (size_t at = 0; at < line.size();) {
    const std::uint8_t value = line[at];
    size_t run = 1;
    while (at + run < line.size() && line[at + run] == value && run < 63) ++run;
    if (run > 1 || value >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
    out.push_back(value);
    at += run;
  }
}

}  // namespace

bool EncodePcx(const Image& image, std::vector<std::uint8_t>& out) {
  if (!image.IsValid() || image.Width() > 0xFFFF || image.Height() > 0xFFFF) return false;
  const int width = image.Width(), height = image.Height();
  const int bytesPerLine = (width + 1) / 2 * 2;
  out.clear();
  out.push_back(10);  // maker
  out.push_back(5);   // version
  out.push_back(1);   // run-length encoding
  out.push_back(8);   // bits per pixel and plane
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, width - 1);
  Put16(out, height - 1);
  Put16(out, 72);
  Put16(out, 72);
  out.resize(out.size() + 48, 0);  // the 16-colour palette, unused
  out.push_back(0);                // reserved
  out.push_back(3);                // planes
  Put16(out, bytesPerLine);
  Put16(out, 1);  // colour palette
  Put16(out, 0);
  Put16(out, 0);
  out.resize(128, 0);
  std::vector<std::uint8_t> line(static_cast<size_t>(bytesPerLine));
  for (int y = 0; y < height; ++y)
    for (int plane = 0; plane < 3; ++plane) {
      std::fill(line.begin(), line.end(), 0);
      for (int x = 0; x < width; ++x) {
        const Rgba c = image.Pixel(x, y);
        line[static_cast<size_t>(x)] = plane == 0 ? c.r : plane == 1 ? c.g : c.b;
      }
      PutLine(out, line);
    }
  return true;
}

}  // namespace qv::image
