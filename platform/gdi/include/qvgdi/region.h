// Regions as bands of rows, each band holding sorted, disjoint spans.
//
// A region is a set of pixels: the pixel (x, y) belongs to it when a band
// covers row y and one of its spans covers column x (right edges are
// exclusive). Combining works band by band, so a region's cost follows its
// number of distinct rows of spans, not its height.
#pragma once

#include <vector>

#include "qvcore/geometry.h"

namespace qv::gdi {

struct Span {
  int left;   // first column
  int right;  // one past the last column
  friend bool operator==(const Span&, const Span&) = default;
};

struct Band {
  int top;     // first row
  int bottom;  // one past the last row
  std::vector<Span> spans;
};

class RegionData {
 public:
  enum class Op { And, Or, Xor, Diff };

  RegionData() = default;
  static RegionData FromRect(int left, int top, int right, int bottom);
  // An ellipse inside the box; a pixel belongs to it when its centre lies
  // inside the ellipse.
  static RegionData FromEllipse(int left, int top, int right, int bottom);
  // A rectangle whose corners are quarter ellipses of cornerWidth x cornerHeight.
  static RegionData FromRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

  bool IsEmpty() const { return m_bands.empty(); }
  // True when the region is exactly one rectangle: one band of one span.
  bool IsSingleRect() const { return m_bands.size() == 1 && m_bands.front().spans.size() == 1; }
  RECT Box() const;
  bool Contains(int x, int y) const;
  // The spans of row y, null when the row is outside the region.
  const std::vector<Span>* Row(int y) const;
  void Offset(int dx, int dy);
  static RegionData Combine(const RegionData& a, const RegionData& b, Op op);
  // Number of rectangles in the banded form (1 for a plain rectangle).
  int RectCount() const;
  const std::vector<Band>& Bands() const { return m_bands; }

  // Appends a band below the last one (rows must grow); merges it with the
  // band above when both hold the same spans and touch.
  void AppendBand(int top, int bottom, std::vector<Span> spans);
  // The same for a band of one row and one span, made only when it does
  // not merge.
  void AppendRow(int y, int left, int right);

 private:
  std::vector<Band> m_bands;
};

// The columns [x0, x1) of the shape's row y; x0 >= x1 for an empty row.
// These are the rules every filled shape and region of the layer shares.
struct RowExtent {
  int x0;
  int x1;
};
RowExtent EllipseRow(int left, int top, int right, int bottom, int y);
RowExtent RoundRectRow(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight, int y);

// Largest coordinate the raster accepts; larger ones are clamped.
constexpr int kCoordLimit = 1 << 27;
// Curved shapes are generated only for rows inside this limit; no surface
// of the layer reaches it.
constexpr int kCurveRowLimit = 1 << 16;

// A shape that regions are made of: a rectangle, the ellipse inside a box,
// or a rectangle whose corners are quarter ellipses of cornerWidth x
// cornerHeight. Its box is clamped and ordered as the region's is, and its
// rows are exactly the region's rows, so that drawing can go row by row
// over a shape without making its region.
struct Shape {
  enum class Kind { Rect, Ellipse, RoundRect };
  static Shape Rect(int left, int top, int right, int bottom);
  static Shape Ellipse(int left, int top, int right, int bottom);
  static Shape RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  // The rows [FirstRow(), EndRow()) are those that may hold pixels.
  int FirstRow() const {
    if (kind == Kind::Rect) return left < right ? top : bottom;
    return top > -kCurveRowLimit ? top : -kCurveRowLimit;
  }
  int EndRow() const { return kind == Kind::Rect || bottom < kCurveRowLimit ? bottom : kCurveRowLimit; }
  // The columns of row y (x0 >= x1 when the row holds none).
  RowExtent Row(int y) const;

  Kind kind = Kind::Rect;
  int left = 0, top = 0, right = 0, bottom = 0;
  int cornerWidth = 0, cornerHeight = 0;
};

}  // namespace qv::gdi
