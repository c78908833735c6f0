/*
 * Runs a GDI drawing callback on a white bitmap in memory and copies the pixels into a wxImage,
 * turning the channel order on the way.
 */
#include "qvwindows/surface.h"

#include <algorithm>

#include "qvgdi/gdi.h"

namespace qv::windows {

wxImage DrawToImage(int width, int height, const std::function<void(HDC dc)>& draw) {
  // A size below 1 becomes 1, so 0 by -5 gives a 1 by 1 picture.
  width = std::max(width, 1);
  height = std::max(height, 1);
  qv::gdi::DibSurface surface(width, height);
  wxImage image(width, height, false);
  if (!surface.ok()) return image;
  HDC dc = surface.dc();
  const RECT all{0, 0, width, height};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  draw(dc);
  // Blue-green-red in the bitmap, red-green-blue in the picture.
  unsigned char* out = image.GetData();
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = surface.Row(y);
    for (int x = 0; x < width; ++x) {
      *out++ = row[x * 3 + 2];
      *out++ = row[x * 3 + 1];
      *out++ = row[x * 3];
    }
  }
  return image;
}

}  // namespace qv::windows
