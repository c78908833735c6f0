#include "qvwindows/surface.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "qvgdi/gdi.h"
#include "qvcore/logfont.h"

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

wxBitmap GlyphBitmap(const std::string& text, int size, COLORREF colour) {
  const COLORREF key = RGB(255, 0, 255);
  wxImage image = DrawToImage(size, size, [&](HDC dc) {
    const RECT all{0, 0, size, size};
    HBRUSH keyBrush = CreateSolidBrush(key);
    FillRect(dc, &all, keyBrush);
    DeleteObject(keyBrush);
    HBRUSH fill = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(GetRValue(colour) / 2, GetGValue(colour) / 2, GetBValue(colour) / 2));
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    RoundRect(dc, 0, 0, size, size, size / 3, size / 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(fill);
    if (!text.empty()) {
      // One font per height for every glyph of the run.
      struct FontCache {
        std::map<int, HFONT> fonts;
        ~FontCache() {
          for (auto& [height, cached] : fonts) DeleteObject(cached);
        }
      };
      static FontCache cache;
      const int height = -(text.size() > 1 ? size * 9 / 20 : size * 11 / 16);
      HFONT& font = cache.fonts[height];
      if (!font) {
        LOGFONTA lf{};
        lf.lfHeight = height;
        lf.lfWeight = 700;
        qv::SetFaceName(lf, qv::kDefaultFaceName);
        font = CreateFontIndirectA(&lf);
      }
      HGDIOBJ oldFont = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      RECT r{0, 0, size, size};
      DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SelectObject(dc, oldFont);
    }
  });
  image.SetMaskColour(255, 0, 255);
  return wxBitmap(image);
}

}  // namespace qv::windows
