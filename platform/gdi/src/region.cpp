/*
 * Describes shapes and regions as half-open runs of columns per row. EllipseRow and RoundRectRow
 * work out one row of a curve, and Shape picks between them after its box has been clamped and
 * ordered. A region is a list of bands, each a run of rows sharing the same sorted, disjoint
 * spans. Bands must be appended from the top down, since lookups search them by halves and merging
 * looks at the last band alone. Combine cuts two regions into slices at their band edges and joins
 * the spans slice by slice.
 */
#include "qvgdi/region.h"

#include <algorithm>
#include <cmath>

namespace qv::gdi {
namespace {

int Clamp(int v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }

void Order(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

// Spans of one row of `a` combined with the spans of `b` (both sorted and
// disjoint).
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, RegionData::Op op) {
  // Sweep the edges: each edge toggles membership in a or b.
  struct Edge {
    int x;
    int which;  // 0 = a, 1 = b
  };
  std::vector<Edge> edges;
  edges.reserve((a.size() + b.size()) * 2);
  // With a = [0, 10), b = [4, 6) and Diff, the edges are 0, 4, 6 and 10: membership starts at 0,
  // stops at 4, starts again at 6 and stops at 10, giving [0, 4) and [6, 10).
  for (const Span& s : a) {
    edges.push_back({s.left, 0});
    edges.push_back({s.right, 0});
  }
  for (const Span& s : b) {
    edges.push_back({s.left, 1});
    edges.push_back({s.right, 1});
  }
  // Edges at equal x may come in any order, because the sweep takes them all before it asks for
  // membership.
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.x < r.x; });
  std::vector<Span> out;
  bool inA = false;
  bool inB = false;
  auto member = [&]() {
    switch (op) {
      case RegionData::Op::And: return inA && inB;
      case RegionData::Op::Or: return inA || inB;
      case RegionData::Op::Xor: return inA != inB;
      case RegionData::Op::Diff: return inA && !inB;
    }
    return false;
  };
  std::size_t i = 0;
  int start = 0;
  bool was = false;
  while (i < edges.size()) {
    int x = edges[i].x;
    // Taking every edge at x first keeps touching spans whole: [0, 5) or [5, 9) leaves a and
    // enters b at 5, so membership never drops and the result is [0, 9).
    while (i < edges.size() && edges[i].x == x) {
      if (edges[i].which == 0)
        inA = !inA;
      else
        inB = !inB;
      ++i;
    }
    bool now = member();
    if (now && !was) start = x;
    if (!now && was && x > start) {
      if (!out.empty() && out.back().right == start)
        out.back().right = x;
      else
        out.push_back({start, x});
    }
    was = now;
  }
  return out;
}

const std::vector<Span>* FindRow(const std::vector<Band>& bands, int y) {
  // Finds the first band that ends below y, which needs bands in ascending order. That band may
  // still start further down, when y falls in a gap, hence the check of its top.
  auto it = std::upper_bound(bands.begin(), bands.end(), y, [](int v, const Band& b) { return v < b.bottom; });
  if (it == bands.end() || y < it->top) return nullptr;
  return &it->spans;
}

}  // namespace

RowExtent EllipseRow(int left, int top, int right, int bottom, int y) {
  if (right - left <= 0 || bottom - top <= 0 || y < top || y >= bottom) return {0, 0};
  double a = (static_cast<double>(right) - left) / 2.0;
  double b = (static_cast<double>(bottom) - top) / 2.0;
  double cx = (static_cast<double>(left) + right) / 2.0;
  double cy = (static_cast<double>(top) + bottom) / 2.0;
  // Rows are sampled at their pixel centres. In the box (0, 0, 4, 4), row 0 gives dy = -0.75 and
  // half = 1.32, so x0 = ceil(0.18) = 1 and the row is [1, 3); row 1 is the full [0, 4).
  double dy = (y + 0.5 - cy) / b;
  double rest = 1.0 - dy * dy;
  if (rest <= 0.0) return {0, 0};
  double half = a * std::sqrt(rest);
  // The first column whose centre, x + 0.5, is not left of the curve.
  int x0 = static_cast<int>(std::ceil(cx - half - 0.5));
  if (x0 < left) x0 = left;
  int x1 = left + right - x0;  // mirrored, so that both sides match exactly
  if (x0 >= x1) return {0, 0};
  return {x0, x1};
}

RowExtent RoundRectRow(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight, int y) {
  if (right - left <= 0 || bottom - top <= 0 || y < top || y >= bottom) return {0, 0};
  // Corner sizes are full diameters. Capping them at the box keeps the two corners of a side from
  // overlapping; at the cap the shape is an ellipse in that direction.
  cornerWidth = static_cast<int>(std::min<long long>(std::llabs(cornerWidth), right - left));
  cornerHeight = static_cast<int>(std::min<long long>(std::llabs(cornerHeight), bottom - top));
  if (cornerWidth <= 1 || cornerHeight <= 1) return {left, right};
  double rx = cornerWidth / 2.0;
  double ry = cornerHeight / 2.0;
  double py = y + 0.5;
  double dy;
  // Only rows whose centre lies within a corner radius of the top or bottom are curved. With 6 x 6
  // corners in a box 10 wide at 0, row 0 has dy = 2.5 / 3 and half = 1.66, so it covers [1, 9).
  if (py < top + ry) {
    dy = (top + ry - py) / ry;
  } else if (py > bottom - ry) {
    dy = (py - (bottom - ry)) / ry;
  } else {
    return {left, right};
  }
  double rest = 1.0 - dy * dy;
  if (rest <= 0.0) return {0, 0};
  double half = rx * std::sqrt(rest);
  int x0 = static_cast<int>(std::ceil(left + rx - half - 0.5));
  if (x0 < left) x0 = left;
  int x1 = left + right - x0;
  if (x0 >= x1) return {0, 0};
  return {x0, x1};
}

namespace {
Shape Boxed(Shape::Kind kind, int left, int top, int right, int bottom) {
  Shape s;
  s.kind = kind;
  s.left = Clamp(left);
  s.top = Clamp(top);
  s.right = Clamp(right);
  s.bottom = Clamp(bottom);
  // Ordering the sides here lets the row functions and the FirstRow to EndRow walk rely on left <=
  // right and top <= bottom. A box of no width or height stays as an empty shape.
  Order(s.left, s.right);
  Order(s.top, s.bottom);
  return s;
}
}  // namespace

Shape Shape::Rect(int left, int top, int right, int bottom) { return Boxed(Kind::Rect, left, top, right, bottom); }

Shape Shape::Ellipse(int left, int top, int right, int bottom) {
  return Boxed(Kind::Ellipse, left, top, right, bottom);
}

Shape Shape::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  Shape s = Boxed(Kind::RoundRect, left, top, right, bottom);
  // Kept as given: RoundRectRow takes the absolute value and applies the cap for each row.
  s.cornerWidth = cornerWidth;
  s.cornerHeight = cornerHeight;
  return s;
}

RowExtent Shape::Row(int y) const {
  switch (kind) {
    case Kind::Ellipse: return EllipseRow(left, top, right, bottom, y);
    case Kind::RoundRect: return RoundRectRow(left, top, right, bottom, cornerWidth, cornerHeight, y);
    case Kind::Rect: break;
  }
  if (y < top || y >= bottom) return {0, 0};
  return {left, right};
}

RegionData RegionData::FromRect(int left, int top, int right, int bottom) {
  const Shape s = Shape::Rect(left, top, right, bottom);
  RegionData r;
  // An empty rectangle yields no band at all, as a band must hold at least one span.
  if (s.left < s.right && s.top < s.bottom) r.m_bands.push_back({s.top, s.bottom, {{s.left, s.right}}});
  return r;
}

namespace {
RegionData CurvedRegion(const Shape& shape) {
  RegionData r;
  for (int y = shape.FirstRow(); y < shape.EndRow(); ++y) {
    RowExtent e = shape.Row(y);
    // Equal neighbouring rows merge, so a 4 x 4 ellipse ends up as three bands: row 0, rows 1 to 2
    // and row 3.
    if (e.x0 < e.x1) r.AppendRow(y, e.x0, e.x1);
  }
  return r;
}
}  // namespace

RegionData RegionData::FromEllipse(int left, int top, int right, int bottom) {
  return CurvedRegion(Shape::Ellipse(left, top, right, bottom));
}

RegionData RegionData::FromRoundRect(int left, int top, int right, int bottom, int cw, int ch) {
  return CurvedRegion(Shape::RoundRect(left, top, right, bottom, cw, ch));
}

void RegionData::AppendBand(int top, int bottom, std::vector<Span> spans) {
  // Dropping empty bands here is what lets Box take the front and back span of each band
  // unchecked.
  if (spans.empty() || top >= bottom) return;
  if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().spans == spans) {
    m_bands.back().bottom = bottom;
    return;
  }
  m_bands.push_back({top, bottom, std::move(spans)});
}

void RegionData::AppendRow(int y, int left, int right) {
  if (left >= right) return;
  if (!m_bands.empty()) {
    Band& last = m_bands.back();
    // Compares in place, so a row that merely extends the last band builds no span list.
    if (last.bottom == y && last.spans.size() == 1 && last.spans.front().left == left &&
        last.spans.front().right == right) {
      last.bottom = y + 1;
      return;
    }
  }
  m_bands.push_back({y, y + 1, {{left, right}}});
}

RECT RegionData::Box() const {
  if (m_bands.empty()) return {0, 0, 0, 0};
  RECT r{m_bands.front().spans.front().left, m_bands.front().top, m_bands.front().spans.back().right,
         m_bands.back().bottom};
  // Top and bottom follow from the band order, but any band may be the widest, so the sides need a
  // full pass.
  for (const Band& b : m_bands) {
    r.left = std::min<LONG>(r.left, b.spans.front().left);
    r.right = std::max<LONG>(r.right, b.spans.back().right);
  }
  return r;
}

const std::vector<Span>* RegionData::Row(int y) const { return FindRow(m_bands, y); }

bool RegionData::Contains(int x, int y) const {
  const std::vector<Span>* row = Row(y);
  if (!row) return false;
  for (const Span& s : *row)
    if (x >= s.left && x < s.right) return true;
  return false;
}

void RegionData::Offset(int dx, int dy) {
  for (Band& b : m_bands) {
    b.top = Clamp(b.top + dy);
    b.bottom = Clamp(b.bottom + dy);
    for (Span& s : b.spans) {
      s.left = Clamp(s.left + dx);
      s.right = Clamp(s.right + dx);
    }
  }
}

int RegionData::RectCount() const {
  int n = 0;
  for (const Band& b : m_bands) n += static_cast<int>(b.spans.size());
  return n;
}

RegionData RegionData::Combine(const RegionData& a, const RegionData& b, Op op) {
  if (op == Op::And && a.IsSingleRect() && b.IsSingleRect()) {
    // Two rectangles (a clip narrowed to a box): their common rectangle.
    const Band& p = a.m_bands.front();
    const Band& q = b.m_bands.front();
    RegionData out;
    const int top = std::max(p.top, q.top), bottom = std::min(p.bottom, q.bottom);
    const int left = std::max(p.spans.front().left, q.spans.front().left);
    const int right = std::min(p.spans.front().right, q.spans.front().right);
    if (top < bottom && left < right) out.m_bands.push_back({top, bottom, {{left, right}}});
    return out;
  }
  // Collects every y where either region changes. Between two neighbouring values both have
  // constant spans, so looking up the slice's first row answers for all of it.
  std::vector<int> ys;
  ys.reserve((a.m_bands.size() + b.m_bands.size()) * 2);
  for (const Band& band : a.m_bands) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  for (const Band& band : b.m_bands) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  static const std::vector<Span> kNone;
  RegionData out;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    const std::vector<Span>* ra = FindRow(a.m_bands, ys[i]);
    const std::vector<Span>* rb = FindRow(b.m_bands, ys[i]);
    if (!ra && !rb) continue;
    std::vector<Span> spans = CombineSpans(ra ? *ra : kNone, rb ? *rb : kNone, op);
    // Slices cut apart by an edge of the other region are joined again when their resulting spans
    // are equal, and slices left with no spans vanish.
    out.AppendBand(ys[i], ys[i + 1], std::move(spans));
  }
  return out;
}

}  // namespace qv::gdi
