// Shapes, lines, fills, pixels and blits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "qvgdi/gdi.h"

using qv::gdi::Bitmap;
using qv::gdi::DeviceContext;
using qv::gdi::RegionData;
using qv::gdi::RowExtent;
using qv::gdi::Shape;
using qv::gdi::Span;

namespace {

int Clamp(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -qv::gdi::kCoordLimit, qv::gdi::kCoordLimit));
}
int DevX(HDC dc, int x) { return Clamp(static_cast<std::int64_t>(x) + dc->viewportOrg.x); }
int DevY(HDC dc, int y) { return Clamp(static_cast<std::int64_t>(y) + dc->viewportOrg.y); }

// Draws a closed convex shape given by a row function of its box.
// rowOf(l, t, r, b, cornerW, cornerH, y) gives the columns of row y of the
// shape in box (l, t, r, b); the same function of the box shrunk by the pen
// gives what lies inside the pen. RowFn::kCurved: rows are worth keeping
// for the mirror half.
template <class RowFn>
void DrawShape(HDC dc, int l, int t, int r, int b, RowFn rowOf, int cornerW, int cornerH) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (r - l <= 0 || b - t <= 0) return;
  const bool pen = !dc->pen->IsNull();
  const bool brush = !dc->brush->IsNull();
  if (!pen && !brush) return;
  const int w = pen ? dc->pen->Width() : 0;
  if (pen && w > 1 && dc->pen->Style() == PS_SOLID) {
    // A wide solid pen is centred on the outline: the shape grows by half
    // the pen and the pen lies inside the grown shape.
    const int grow = w / 2;
    l -= grow;
    t -= grow;
    r += grow;
    b += grow;
    cornerW = cornerW > 0 ? cornerW + 2 * grow : 0;
    cornerH = cornerH > 0 ? cornerH + 2 * grow : 0;
  }
  const int il = l + w, it = t + w, ir = r - w, ib = b - w;
  const COLORREF penColour = pen ? dc->pen->Colour() : 0;
  const COLORREF brushColour = brush ? dc->brush->Colour() : 0;
  if constexpr (!RowFn::kCurved) {
    // A rectangle is boxes: the pen's bands above and below, its sides
    // and the inside between them.
    if (!pen) {
      dc->FillBox(l, t, r, b, brushColour);
    } else if (ir <= il || ib <= it || (brush && brushColour == penColour)) {
      dc->FillBox(l, t, r, b, penColour);
    } else {
      dc->FillBox(l, t, r, it, penColour);
      dc->FillBox(l, it, il, ib, penColour);
      dc->FillBox(ir, it, r, ib, penColour);
      if (brush) dc->FillBox(il, it, ir, ib, brushColour);
      dc->FillBox(l, ib, r, b, penColour);
    }
    return;
  }
  const RECT box = dc->DrawableBox();
  const int y0 = std::max<int>(t, box.top);
  const int y1 = std::min<int>(b, box.bottom);
  // The shapes are symmetric about their middle (inside the pen too): a
  // row below the middle has the columns of its mirror row above, worked
  // out once. The rows are kept on the stack, or for a shape of more rows
  // than that holds in a list of its own.
  // Each row is written before it is read, so the stack's rows are not
  // cleared first.
  struct Row {
    RowExtent outer, inner;
  };
  constexpr std::size_t kStackRows = 256;
  const std::size_t rowCount = RowFn::kCurved ? static_cast<std::size_t>(std::max(y1 - y0, 0)) : 0;
  Row stackRows[kStackRows];
  std::vector<Row> listedRows(rowCount > kStackRows ? rowCount : 0);
  Row* const rows = rowCount > kStackRows ? listedRows.data() : stackRows;
  // Rows lie inside the box; where the box is all that limits drawing, a
  // span is cut to it and filled straight away, rows in a run of the same
  // columns as one box. No pixel of the shape is written twice, so the
  // order of the fills does not matter.
  const bool direct = dc->DrawableIsBox();
  auto fill = [&](int ya, int yb, int x0, int x1, COLORREF c) {
    if (!direct) {
      for (int y = ya; y < yb; ++y) dc->FillSpan(y, x0, x1, c);
      return;
    }
    if (x0 < box.left) x0 = box.left;
    if (x1 > box.right) x1 = box.right;
    if (x0 < x1) dc->bitmap->FillBoxUnchecked(x0, ya, x1, yb, c);
  };
  // Rows [ya, yb) whose columns are outer, inside the pen inner.
  auto fillRows = [&](int ya, int yb, RowExtent outer, RowExtent inner) {
    if (outer.x0 >= outer.x1) return;
    if (!pen) {
      fill(ya, yb, outer.x0, outer.x1, brushColour);
    } else if (inner.x0 >= inner.x1) {
      fill(ya, yb, outer.x0, outer.x1, penColour);
    } else if (brush && brushColour == penColour) {
      // Pen, inside and pen in one colour: one span.
      fill(ya, yb, std::min(outer.x0, inner.x0), std::max(outer.x1, inner.x1), penColour);
    } else {
      fill(ya, yb, outer.x0, std::max(outer.x0, inner.x0), penColour);
      fill(ya, yb, std::min(outer.x1, inner.x1), outer.x1, penColour);
      if (brush) fill(ya, yb, inner.x0, inner.x1, brushColour);
    }
  };
  auto same = [](RowExtent p, RowExtent q) { return p.x0 == q.x0 && p.x1 == q.x1; };
  int runStart = y0;
  RowExtent runOuter{0, 0}, runInner{0, 0};
  for (int y = y0; y < y1; ++y) {
    RowExtent outer{0, 0}, inner{0, 0};
    const long long mirror = static_cast<long long>(t) + b - 1 - y;
    if (RowFn::kCurved && mirror >= y0 && mirror < y) {
      const Row& above = rows[static_cast<std::size_t>(mirror - y0)];
      outer = above.outer;
      inner = above.inner;
    } else {
      outer = rowOf(l, t, r, b, cornerW, cornerH, y);
      // Pen and brush of one colour fill the whole row alike: what lies
      // inside the pen is not needed.
      if (outer.x0 < outer.x1 && pen && ir > il && ib > it && !(brush && brushColour == penColour))
        inner = rowOf(il, it, ir, ib, cornerW - 2 * w, cornerH - 2 * w, y);
    }
    if constexpr (RowFn::kCurved) rows[y - y0] = {outer, inner};
    if (y > runStart && same(outer, runOuter) && same(inner, runInner)) continue;
    fillRows(runStart, y, runOuter, runInner);
    runStart = y;
    runOuter = outer;
    runInner = inner;
  }
  if (y0 < y1) fillRows(runStart, y1, runOuter, runInner);
}

// The row functions of the shapes (function objects, so that each shape's
// drawing is compiled with its own).
struct RectRow {
  static constexpr bool kCurved = false;
  RowExtent operator()(int l, int t, int r, int b, int, int, int y) const {
    if (y < t || y >= b) return {0, 0};
    return {l, r};
  }
};
struct EllRow {
  static constexpr bool kCurved = true;
  RowExtent operator()(int l, int t, int r, int b, int, int, int y) const { return qv::gdi::EllipseRow(l, t, r, b, y); }
};
struct RoundRow {
  static constexpr bool kCurved = true;
  RowExtent operator()(int l, int t, int r, int b, int cw, int ch, int y) const {
    return qv::gdi::RoundRectRow(l, t, r, b, cw, ch, y);
  }
};

// One pixel of a pen: a w x w square centred on (x, y).
void Stamp(HDC dc, int x, int y, int w, COLORREF c) {
  if (w <= 1) {
    dc->Plot(x, y, c);
    return;
  }
  const std::int64_t x0 = static_cast<std::int64_t>(x) - w / 2, y0 = static_cast<std::int64_t>(y) - w / 2;
  const std::int64_t top = std::max<std::int64_t>(y0, 0);
  const std::int64_t bottom = std::min<std::int64_t>(y0 + w, dc->bitmap->Height());
  if (top >= bottom) return;
  // The square's rows as one box, cut as each of its rows would be.
  dc->FillBox(Clamp(x0), static_cast<int>(top), Clamp(x0 + w), static_cast<int>(bottom), c);
}

// A line in device coordinates without its end point.
void DeviceLine(HDC dc, int x0, int y0, int x1, int y1) {
  if (dc->pen->IsNull()) return;
  const int w = dc->pen->Width();
  const COLORREF c = dc->pen->Colour();
  const std::int64_t dx = static_cast<std::int64_t>(x1) - x0;
  const std::int64_t dy = static_cast<std::int64_t>(y1) - y0;
  if (dx == 0 && dy == 0) return;
  if (w == 1 && (dx == 0 || dy == 0)) {
    // Horizontal and vertical lines: spans straight away.
    if (dy == 0) {
      dc->FillSpan(y0, dx > 0 ? x0 : x1 + 1, dx > 0 ? x1 : x0 + 1, c);
    } else {
      dc->FillColumn(x0, dy > 0 ? y0 : y1 + 1, dy > 0 ? y1 : y0 + 1, c);
    }
    return;
  }
  RECT box = dc->DrawableBox();
  box.left -= w;
  box.top -= w;
  box.right += w;
  box.bottom += w;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
  const int step = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t minor = xMajor ? dy : dx;
  // Only the steps whose major coordinate lies inside the box are walked.
  std::int64_t lo = 0, hi = n;  // steps [lo, hi)
  const int majorStart = xMajor ? x0 : y0;
  const std::int64_t bMin = xMajor ? box.left : box.top;
  const std::int64_t bMax = xMajor ? box.right : box.bottom;
  if (step > 0) {
    lo = std::max<std::int64_t>(lo, bMin - majorStart);
    hi = std::min<std::int64_t>(hi, bMax - majorStart);
  } else {
    lo = std::max<std::int64_t>(lo, majorStart - bMax + 1);
    hi = std::min<std::int64_t>(hi, majorStart - bMin + 1);
  }
  if (lo >= hi) return;
  // Minor coordinate rounded half away from the start: the offset of step
  // i is (2 i |minor| + n) / 2n, stepped from one step to the next with its
  // remainder.
  const std::int64_t span = 2 * n, rise = 2 * std::llabs(minor);
  const std::int64_t riseQ = rise / span, riseR = rise % span;
  std::int64_t offQ = (lo * rise + n) / span, offR = (lo * rise + n) % span;
  const std::int64_t minorStart = xMajor ? y0 : x0;
  const std::int64_t minorStep = minor < 0 ? -1 : 1;
  Bitmap& bmp = *dc->bitmap;
  const bool direct = w == 1 && dc->Unclipped() && bmp.BitsPerPixel() == 24;
  for (std::int64_t i = lo; i < hi; ++i) {
    const std::int64_t mj = majorStart + step * i;
    const std::int64_t mn = minorStart + minorStep * offQ;
    const std::int64_t px = xMajor ? mj : mn;
    const std::int64_t py = xMajor ? mn : mj;
    if (direct) {
      // A one-pixel pen on a surface limited by its bounds alone.
      if (px >= 0 && py >= 0 && px < bmp.Width() && py < bmp.Height()) {
        BYTE* q = bmp.Row(static_cast<int>(py)) + px * 3;
        q[0] = GetBValue(c);
        q[1] = GetGValue(c);
        q[2] = GetRValue(c);
      }
    } else {
      Stamp(dc, static_cast<int>(px), static_cast<int>(py), w, c);
    }
    offQ += riseQ;
    offR += riseR;
    if (offR >= span) {
      offR -= span;
      ++offQ;
    }
  }
}

}  // namespace

BOOL Rectangle(HDC dc, int l, int t, int r, int b) {
  if (!dc) return FALSE;
  DrawShape(dc, DevX(dc, l), DevY(dc, t), DevX(dc, r), DevY(dc, b), RectRow{}, 0, 0);
  return TRUE;
}

BOOL Ellipse(HDC dc, int l, int t, int r, int b) {
  if (!dc) return FALSE;
  DrawShape(dc, DevX(dc, l), DevY(dc, t), DevX(dc, r), DevY(dc, b), EllRow{}, 0, 0);
  return TRUE;
}

BOOL RoundRect(HDC dc, int l, int t, int r, int b, int w, int h) {
  if (!dc) return FALSE;
  auto size = [](int v) { return Clamp(std::llabs(static_cast<std::int64_t>(v))); };
  DrawShape(dc, DevX(dc, l), DevY(dc, t), DevX(dc, r), DevY(dc, b), RoundRow{}, size(w), size(h));
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  if (!dc || !points || count < 2) return FALSE;
  std::vector<POINT> p(static_cast<std::size_t>(count));
  int minY = INT32_MAX, maxY = INT32_MIN;
  for (int i = 0; i < count; ++i) {
    p[i] = {DevX(dc, points[i].x), DevY(dc, points[i].y)};
    minY = std::min<int>(minY, p[i].y);
    maxY = std::max<int>(maxY, p[i].y);
  }
  if (!dc->brush->IsNull()) {
    const RECT box = dc->DrawableBox();
    std::vector<std::pair<double, int>> xs;
    for (int y = std::max<int>(minY, box.top); y < std::min<int>(maxY, box.bottom); ++y) {
      const double py = y + 0.5;
      xs.clear();
      for (int i = 0; i < count; ++i) {
        const POINT& a = p[i];
        const POINT& b = p[(i + 1) % count];
        if (a.y == b.y) continue;
        const bool up = a.y < b.y;
        const double ya = up ? a.y : b.y, yb = up ? b.y : a.y;
        if (py < ya || py >= yb) continue;
        const double x = a.x + (py - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
        xs.push_back({x, up ? 1 : -1});
      }
      std::sort(xs.begin(), xs.end());
      int winding = 0;
      for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        winding += xs[k].second;
        const bool inside = dc->polyFillMode == WINDING ? winding != 0 : (k % 2 == 0);
        if (!inside) continue;
        const int xa = Clamp(static_cast<std::int64_t>(std::ceil(xs[k].first - 0.5)));
        const int xb = Clamp(static_cast<std::int64_t>(std::ceil(xs[k + 1].first - 0.5)));
        dc->FillSpan(y, xa, xb, dc->brush->Colour());
      }
    }
  }
  for (int i = 0; i < count; ++i) {
    const POINT& a = p[i];
    const POINT& b = p[(i + 1) % count];
    DeviceLine(dc, a.x, a.y, b.x, b.y);
  }
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  if (!dc) return FALSE;
  if (previous) *previous = dc->currentPos;
  dc->currentPos = {x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  if (!dc) return FALSE;
  DeviceLine(dc, DevX(dc, dc->currentPos.x), DevY(dc, dc->currentPos.y), DevX(dc, x), DevY(dc, y));
  dc->currentPos = {x, y};
  return TRUE;
}

void Draw3dFrame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  if (!dc || r.right <= r.left || r.bottom <= r.top) return;
  HPEN first = CreatePen(PS_SOLID, 1, topLeft);
  HPEN second = CreatePen(PS_SOLID, 1, bottomRight);
  POINT position{};
  MoveToEx(dc, r.left, r.bottom - 1, &position);
  HGDIOBJ old = SelectObject(dc, first);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, second);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
  SelectObject(dc, old);
  MoveToEx(dc, position.x, position.y, nullptr);
  DeleteObject(first);
  DeleteObject(second);
}

BOOL Arc(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (!dc) return FALSE;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (r - l < 1 || b - t < 1 || dc->pen->IsNull()) return TRUE;
  // The ellipse through the box's inner pixels, as Rectangle's outline.
  const double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
  const double rx = (r - l - 1) / 2.0, ry = (b - t - 1) / 2.0;
  constexpr double kTwoPi = 6.283185307179586;
  // Angles grow counterclockwise on the screen (y grows downward).
  double a0 = std::atan2(-(ys - cy), xs - cx);
  double a1 = std::atan2(-(ye - cy), xe - cx);
  if (a1 <= a0) a1 += kTwoPi;
  const int steps = std::max(8, static_cast<int>((a1 - a0) * std::max(rx, ry) * 2));
  auto at = [&](double a) {
    return POINT{static_cast<LONG>(std::lround(cx + rx * std::cos(a))),
                 static_cast<LONG>(std::lround(cy - ry * std::sin(a)))};
  };
  POINT prev = at(a0);
  dc->Plot(DevX(dc, prev.x), DevY(dc, prev.y), dc->pen->Colour());
  for (int i = 1; i <= steps; ++i) {
    const POINT p = at(a0 + (a1 - a0) * i / steps);
    if (p.x == prev.x && p.y == prev.y) continue;
    DeviceLine(dc, DevX(dc, prev.x), DevY(dc, prev.y), DevX(dc, p.x), DevY(dc, p.y));
    dc->Plot(DevX(dc, p.x), DevY(dc, p.y), dc->pen->Colour());
    prev = p;
  }
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (!dc || !rect || !brush) return 0;
  if (brush->IsNull()) return 1;
  const int l = DevX(dc, rect->left), r = DevX(dc, rect->right);
  const int t = DevY(dc, rect->top), b = DevY(dc, rect->bottom);
  if (r <= l || b <= t) return 1;
  dc->FillBox(l, t, r, b, brush->Colour());
  return 1;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  if (!dc || !region || !brush) return FALSE;
  if (brush->IsNull()) return TRUE;
  const int ox = dc->viewportOrg.x, oy = dc->viewportOrg.y;
  for (const qv::gdi::Band& band : region->Data().Bands()) {
    const int t = Clamp(static_cast<std::int64_t>(band.top) + oy);
    const int b = Clamp(static_cast<std::int64_t>(band.bottom) + oy);
    for (const Span& s : band.spans)
      dc->FillBox(Clamp(static_cast<std::int64_t>(s.left) + ox), t, Clamp(static_cast<std::int64_t>(s.right) + ox), b,
                  brush->Colour());
  }
  return TRUE;
}

namespace {

// The rows of a shape, asked for from the top down. A curved shape is
// symmetric about its middle: a row below it has the columns of its
// mirror row above, kept from when that row was worked out.
class ShapeRows {
 public:
  ShapeRows(const Shape& shape, int first) : m_shape(shape), m_first(std::max(first, shape.FirstRow())) {}
  RowExtent At(int y) {
    if (y < m_shape.FirstRow() || y >= m_shape.EndRow()) return {0, 0};
    if (m_shape.kind == Shape::Kind::Rect) return m_shape.Row(y);
    const std::int64_t mirror = static_cast<std::int64_t>(m_shape.top) + m_shape.bottom - 1 - y;
    if (mirror < y && mirror >= m_first && mirror - m_first < m_kept) return m_rows[mirror - m_first];
    const RowExtent e = m_shape.Row(y);
    if (y - static_cast<std::int64_t>(m_first) == m_kept && m_kept < kKept) m_rows[m_kept++] = e;
    return e;
  }

 private:
  static constexpr int kKept = 256;
  const Shape& m_shape;
  const int m_first;  // the first row asked for
  int m_kept = 0;     // rows [m_first, m_first + m_kept) are kept
                      // (every row is asked for in turn)
  RowExtent m_rows[kKept];
};

}  // namespace

BOOL qv::gdi::FillShape(HDC dc, const Shape& shape, const Shape* hole, COLORREF colour) {
  if (!dc) return FALSE;
  colour &= 0xFFFFFF;
  const std::int64_t ox = dc->viewportOrg.x, oy = dc->viewportOrg.y;
  // Only the rows drawing may reach are worked out.
  const RECT box = dc->DrawableBox();
  const int y0 = static_cast<int>(std::max<std::int64_t>(shape.FirstRow(), box.top - oy));
  const int y1 = static_cast<int>(std::min<std::int64_t>(shape.EndRow(), box.bottom - oy));
  // A row is at most two spans: the shape's less the hole's.
  struct Spans {
    Span s[2];
    int n;
    bool operator==(const Spans& o) const { return n == o.n && (n < 1 || s[0] == o.s[0]) && (n < 2 || s[1] == o.s[1]); }
  };
  ShapeRows shapeRows(shape, y0);
  ShapeRows holeRows(hole ? *hole : shape, y0);
  auto rowOf = [&](int y) {
    Spans out{{}, 0};
    const RowExtent e = shapeRows.At(y);
    const RowExtent h = hole ? holeRows.At(y) : RowExtent{0, 0};
    if (e.x0 >= e.x1) return out;
    if (h.x0 >= h.x1 || h.x1 <= e.x0 || h.x0 >= e.x1) {
      out.s[out.n++] = {e.x0, e.x1};
      return out;
    }
    if (e.x0 < h.x0) out.s[out.n++] = {e.x0, h.x0};
    if (h.x1 < e.x1) out.s[out.n++] = {h.x1, e.x1};
    return out;
  };
  // Where the box is all that limits drawing, a run of rows is cut to it
  // and filled straight away.
  const bool direct = dc->DrawableIsBox() && dc->bitmap->BitsPerPixel() != 1;
  auto fill = [&](int ya, int yb, const Spans& spans) {
    for (int i = 0; i < spans.n; ++i) {
      const int l = Clamp(spans.s[i].left + ox), t = Clamp(ya + oy);
      const int r = Clamp(spans.s[i].right + ox), b = Clamp(yb + oy);
      if (!direct) {
        dc->FillBox(l, t, r, b, colour);
        continue;
      }
      const int x0 = std::max<int>(l, box.left), x1 = std::min<int>(r, box.right);
      if (x0 < x1)
        dc->bitmap->FillBoxUnchecked(x0, std::max<int>(t, box.top), x1, std::min<int>(b, box.bottom), colour);
    }
  };
  int runStart = y0;
  Spans run{{}, 0};
  for (int y = y0; y < y1; ++y) {
    const Spans spans = rowOf(y);
    if (y > runStart && spans == run) continue;
    fill(runStart, y, run);
    runStart = y;
    run = spans;
  }
  if (y0 < y1) fill(runStart, y1, run);
  return TRUE;
}

BOOL qv::gdi::InvertDots(HDC dc, int x, int y, int step, int count) {
  if (!dc || step <= 0 || count <= 0) return FALSE;
  const std::int64_t first = static_cast<std::int64_t>(x) + dc->viewportOrg.x;
  if (!dc->DrawableIsBox()) {
    for (std::int64_t i = 0; i < count; ++i) {
      const std::int64_t at = static_cast<std::int64_t>(x) + i * step;
      if (at > INT32_MAX) break;
      PatBlt(dc, static_cast<int>(at), y, 1, 1, DSTINVERT);
    }
    return TRUE;
  }
  // Only the dots inside the drawable box are reached.
  const RECT box = dc->DrawableBox();
  const std::int64_t row = static_cast<std::int64_t>(y) + dc->viewportOrg.y;
  if (row < box.top || row >= box.bottom) return TRUE;
  std::int64_t i = first >= box.left ? 0 : (box.left - first + step - 1) / step;
  for (std::int64_t at = first + i * step; i < count && at < box.right; ++i, at += step)
    dc->bitmap->InvertRunUnchecked(static_cast<int>(row), static_cast<int>(at), static_cast<int>(at) + 1);
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  if (!dc) return CLR_INVALID;
  const int dx = DevX(dc, x), dy = DevY(dc, y);
  if (!dc->MayDraw(dx, dy)) return CLR_INVALID;
  dc->bitmap->SetPixelColor(dx, dy, colour & 0xFFFFFF);
  return dc->bitmap->Pixel(dx, dy);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  if (!dc) return CLR_INVALID;
  const int dx = DevX(dc, x), dy = DevY(dc, y);
  if (!dc->MayDraw(dx, dy)) return CLR_INVALID;
  return dc->bitmap->Pixel(dx, dy);
}

// ---- blits ---------------------------------------------------------------------

namespace {

// Colour of a source pixel as it arrives in the destination.
COLORREF Convert(const Bitmap& srcBmp, HDC src, HDC dest, COLORREF c) {
  if (srcBmp.BitsPerPixel() == 1 && dest->bitmap->BitsPerPixel() != 1) return c ? dest->bkColour : dest->textColour;
  if (srcBmp.BitsPerPixel() != 1 && dest->bitmap->BitsPerPixel() == 1) return c == src->bkColour ? 0xFFFFFF : 0;
  return c;
}

BOOL Blit(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, bool keyed, COLORREF key) {
  if (!dest || !src || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return FALSE;
  const Bitmap& sb = *src->bitmap;
  const int dX = DevX(dest, x), dY = DevY(dest, y);
  const int sX = DevX(src, sx), sY = DevY(src, sy);
  const bool stretch = sw != w || sh != h;
  const bool sameFormat = sb.BitsPerPixel() == dest->bitmap->BitsPerPixel() && sb.BitsPerPixel() != 1;
  const int bpp = sb.BitsPerPixel() / 8;
  const RECT box = dest->DrawableBox();
  // Rows of the destination whose source row exists.
  const int yStart = std::max<int>(dY, box.top);
  const int yEnd = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(dY) + h, box.bottom));
  const bool overlap = &sb == dest->bitmap;
  std::vector<BYTE> rowCopy;
  for (int Y = yStart; Y < yEnd; ++Y) {
    const std::int64_t srow = sY + (static_cast<std::int64_t>(Y - dY) * sh) / h;
    if (srow < 0 || srow >= sb.Height()) continue;
    const BYTE* srcRow = sb.Row(static_cast<int>(srow));
    if (overlap) {
      rowCopy.assign(srcRow, srcRow + sb.Stride());
      srcRow = rowCopy.data();
    }
    const int xEnd = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(dX) + w, INT32_MAX));
    dest->ForClippedSpans(Y, dX, xEnd, [&](int a, int b) {
      if (!stretch && !keyed && sameFormat) {
        // Straight copy of the part whose source columns exist.
        std::int64_t s0 = sX + static_cast<std::int64_t>(a - dX);
        std::int64_t s1 = s0 + (b - a);
        std::int64_t c0 = std::max<std::int64_t>(s0, 0), c1 = std::min<std::int64_t>(s1, sb.Width());
        if (c0 >= c1) return;
        const int da = a + static_cast<int>(c0 - s0);
        std::memmove(dest->bitmap->Row(Y) + static_cast<std::size_t>(da) * bpp,
                     srcRow + static_cast<std::size_t>(c0) * bpp, static_cast<std::size_t>(c1 - c0) * bpp);
        return;
      }
      for (int X = a; X < b; ++X) {
        const std::int64_t scol = sX + (static_cast<std::int64_t>(X - dX) * sw) / w;
        if (scol < 0 || scol >= sb.Width()) continue;
        COLORREF c;
        switch (sb.BitsPerPixel()) {
          case 24: {
            const BYTE* p = srcRow + scol * 3;
            c = RGB(p[2], p[1], p[0]);
            break;
          }
          case 32: {
            const BYTE* p = srcRow + scol * 4;
            c = RGB(p[2], p[1], p[0]);
            break;
          }
          default: c = (srcRow[scol >> 3] & (0x80 >> (scol & 7))) ? 0xFFFFFF : 0; break;
        }
        if (keyed && c == key) continue;
        dest->bitmap->FillRowUnchecked(Y, X, X + 1, Convert(sb, src, dest, c));
      }
    });
  }
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  if (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY) return PatBlt(dest, x, y, w, h, rop);
  if (rop != SRCCOPY) return FALSE;
  return Blit(dest, x, y, w, h, src, sx, sy, w, h, false, 0);
}

BOOL StretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  if (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY) return PatBlt(dest, x, y, w, h, rop);
  if (rop != SRCCOPY) return FALSE;
  return Blit(dest, x, y, w, h, src, sx, sy, sw, sh, false, 0);
}

BOOL TransparentBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, UINT key) {
  return Blit(dest, x, y, w, h, src, sx, sy, sw, sh, true, key & 0xFFFFFF);
}

BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop) {
  if (!dc) return FALSE;
  COLORREF c;
  switch (rop) {
    case BLACKNESS: c = 0; break;
    case WHITENESS: c = 0xFFFFFF; break;
    case PATCOPY:
      if (dc->brush->IsNull()) return TRUE;
      c = dc->brush->Colour();
      break;
    case DSTINVERT: {
      if (w <= 0 || h <= 0) return FALSE;
      const int l = DevX(dc, x), t = DevY(dc, y);
      const int r = Clamp(static_cast<std::int64_t>(l) + w), b = Clamp(static_cast<std::int64_t>(t) + h);
      const RECT box = dc->DrawableBox();
      if (dc->DrawableIsBox()) {
        // Drawing may touch the box alone: the part of it inside is inverted.
        dc->bitmap->InvertBoxUnchecked(std::max<int>(l, box.left), std::max<int>(t, box.top),
                                       std::min<int>(r, box.right), std::min<int>(b, box.bottom));
        return TRUE;
      }
      for (int row = std::max<int>(t, box.top); row < std::min<int>(b, box.bottom); ++row) {
        dc->ForClippedSpans(row, l, r, [&](int a, int e) {
          a = std::max(a, 0);
          e = std::min(e, dc->bitmap->Width());
          if (a < e) dc->bitmap->InvertRunUnchecked(row, a, e);
        });
      }
      return TRUE;
    }
    default: return FALSE;
  }
  if (w <= 0 || h <= 0) return FALSE;
  const int l = DevX(dc, x), t = DevY(dc, y);
  const std::int64_t r = static_cast<std::int64_t>(l) + w, b = static_cast<std::int64_t>(t) + h;
  dc->FillBox(l, t, static_cast<int>(std::min<std::int64_t>(r, INT32_MAX)),
              static_cast<int>(std::min<std::int64_t>(b, INT32_MAX)), c);
  return TRUE;
}
