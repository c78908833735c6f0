// The image work behind the image records and image files of the runtime
// family: a source image read from its resource, given its two colours,
// dithered, brought to a colour depth and resampled to its target size, then
// encoded as a PNG, JPEG or BMP file image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvconvert/convtypes.h"
#include "qvimage/image.h"

namespace qv::velkor {

struct ImageJob {
  CImageResource* resource = nullptr;
  int copyMode = 0;  // the caller's copy-mode flag (mode 1 when set, else 5)
  int dither = 0;
  unsigned long ditherStyle = 0;
  unsigned long foreground = 0;
  unsigned long background = 0;
  RECT target{0, 0, 0, 0};
  int panelDepth = 0;  // 0: keep the depth
};

// The converted image, or false with the reason (the resource names no
// readable image).
bool ConvertImage(const ImageJob& job, qv::image::Image& out, std::string* error);
// Encodes by the family's format code: 3 PNG, 2 JPEG, 1 BMP.
bool EncodeImage(const qv::image::Image& image, int formatCode, std::vector<std::uint8_t>& out);
// Bits per pixel of the encoded file image.
int EncodedDepth(const qv::image::Image& image, int formatCode);

}  // namespace qv::velkor
