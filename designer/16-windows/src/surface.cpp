#include "qvwindows/surface.h"

#include <algorithm>

#include "qvgdi/gdi.h"

namespace qv::windows {

wxImage DrawToImage(int width, int height, const std::function<void(HDC dc)>& draw) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, 0, &bits, nullptr, 0);
  wxImage image(width, height, false);
  if (!dc || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return image;
  }
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, width, height};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  draw(dc);
  // The bitmap's rows: bottom-up, blue-green-red, padded to 4 bytes.
  const auto* in = static_cast<const unsigned char*>(bits);
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
  unsigned char* out = image.GetData();
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = in + stride * static_cast<size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      *out++ = row[x * 3 + 2];
      *out++ = row[x * 3 + 1];
      *out++ = row[x * 3];
    }
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return image;
}

}  // namespace qv::windows
