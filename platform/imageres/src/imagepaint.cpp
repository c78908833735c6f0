// Painting an image resource into a raster context (design views).
#include <algorithm>

#include "qvimageres/imageres.h"

// Walks the target pixels inside the clip and fetches the source pixel for each, so scaling up
// leaves no gaps.
BOOL CImageResource::PaintDIB(HDC dc, const RECT& rect, int, int, int mode, COLORREF colour, int, BOOL) const {
  if (!dc || !HasImage()) return FALSE;
  const qv::image::Image& image = m_image;
  const long width = static_cast<long>(rect.right) - rect.left;
  const long height = static_cast<long>(rect.bottom) - rect.top;
  if (width <= 0 || height <= 0 || image.Width() <= 0 || image.Height() <= 0) return FALSE;
  RECT clip{};
  if (GetClipBox(dc, &clip) == RGN_ERROR) return FALSE;
  // An empty overlap with the clip paints nothing but still answers TRUE.
  const long x0 = std::max<long>(rect.left, clip.left), x1 = std::min<long>(rect.right, clip.right);
  const long y0 = std::max<long>(rect.top, clip.top), y1 = std::min<long>(rect.bottom, clip.bottom);
  const COLORREF key = colour & 0xFFFFFF;
  for (long y = y0; y < y1; ++y) {
    // Multiplying before dividing keeps the precision: two source rows over six target rows give 0
    // 0 0 1 1 1.
    const int sy = static_cast<int>((y - rect.top) * image.Height() / height);
    for (long x = x0; x < x1; ++x) {
      const int sx = static_cast<int>((x - rect.left) * image.Width() / width);
      const qv::image::Rgba p = image.Pixel(sx, sy);
      COLORREF c = RGB(p.r, p.g, p.b);
      // The key is compared with the picture's own colour, before any blending.
      if (mode == 2 && c == key) continue;
      // A channel sum below 384 means an average below 128.
      if (mode == 1 && p.r + p.g + p.b < 384) c = key;
      if (p.a == 0) continue;
      if (p.a < 255) {
        const COLORREF under = GetPixel(dc, static_cast<int>(x), static_cast<int>(y));
        if (under == CLR_INVALID) continue;
        // Weighted by alpha: 200 over 100 at alpha 128 gives 38300 / 255 = 150.
        auto mix = [&](int a, int b) { return (a * p.a + b * (255 - p.a)) / 255; };
        c = RGB(mix(GetRValue(c), GetRValue(under)), mix(GetGValue(c), GetGValue(under)),
                mix(GetBValue(c), GetBValue(under)));
      }
      SetPixel(dc, static_cast<int>(x), static_cast<int>(y), c);
    }
  }
  return TRUE;
}
