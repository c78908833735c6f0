// The handset picture around character pages, drawn through the GDI layer.
#include "qvpageview/handsetframe.h"

#include "pagesurface.h"
#include "qvgdi/gdi.h"

namespace qv::views {

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kBody = RGB(96, 100, 108);
constexpr COLORREF kBodyEdge = RGB(40, 42, 46);
constexpr COLORREF kBezel = RGB(24, 24, 28);
constexpr COLORREF kKey = RGB(200, 202, 206);
constexpr COLORREF kKeyEdge = RGB(60, 62, 66);

// Fills a shape drawn by `draw` with a brush and outlines it with a pen.
template <class Draw>
void Shape(HDC dc, COLORREF fill, COLORREF edge, Draw draw) {
  HBRUSH brush = ::CreateSolidBrush(fill);
  HPEN pen = ::CreatePen(PS_SOLID, 1, edge);
  HGDIOBJ oldBrush = ::SelectObject(dc, brush);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  draw();
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(pen);
  ::DeleteObject(brush);
}

}  // namespace

qv::image::Image DrawHandsetFrame() {
  CSurface surface(kHandsetFrameWidth, kHandsetFrameHeight);
  if (!surface.IsValid()) return qv::image::Image(kHandsetFrameWidth, kHandsetFrameHeight);
  HDC dc = surface.Dc();
  const RECT all{0, 0, kHandsetFrameWidth, kHandsetFrameHeight};
  HBRUSH white = ::CreateSolidBrush(kBackground);
  ::FillRect(dc, &all, white);
  ::DeleteObject(white);
  // The body, the bezel around the display window (the page lies at
  // (48, 56), 96 x 126 pixels) and the speaker slot above it.
  Shape(dc, kBody, kBodyEdge, [dc] { ::RoundRect(dc, 6, 2, 181, 234, 40, 40); });
  Shape(dc, kBezel, kBezel, [dc] { ::RoundRect(dc, 40, 48, 152, 190, 10, 10); });
  Shape(dc, kBezel, kBezel, [dc] { ::RoundRect(dc, 73, 22, 114, 30, 8, 8); });
  // The keys: a round navigation key between two rows of three.
  Shape(dc, kKey, kKeyEdge, [dc] { ::Ellipse(dc, 78, 196, 110, 228); });
  for (int row = 0; row < 2; ++row)
    for (int side = 0; side < 2; ++side) {
      const int left = side == 0 ? 22 : 122;
      const int top = 198 + row * 16;
      Shape(dc, kKey, kKeyEdge, [dc, left, top] { ::RoundRect(dc, left, top, left + 44, top + 12, 6, 6); });
    }
  return surface.ToImage();
}

}  // namespace qv::views
