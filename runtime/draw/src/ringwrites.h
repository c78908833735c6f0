// The final writes of a drawing's rings: the arcs and straight sides of a
// shaded face, or of one side of a ring frame, laid after the face's fill.
// A drawing is recorded once per look, its writes folded to one per pixel
// (or the blends a pixel takes over what is under it) in the order of the
// surface's bytes, and kept per thread; a drawing met again lays its
// pixels from that list instead of working out its rings anew.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <memory>
#include <vector>

#include "velkordraw/dibdc.h"

namespace velkordraw::rings {

// Everything a drawing's pixels depend on besides where it lands: which
// drawing it is, its sizes and flags, the surface's row width and every
// colour it reads.
struct Key {
  static constexpr int kMaxColours = 64;
  int kind = 0;
  int values[8] = {};
  long long rowWidth = 0;
  int colourCount = 0;
  COLORREF colours[kMaxColours] = {};
  // False (and the key unusable) when there are more colours than it holds.
  bool Add(COLORREF c) {
    if (colourCount == kMaxColours) return false;
    colours[colourCount++] = c;
    return true;
  }
  // Colours past the count are not part of the key.
  bool operator==(const Key& o) const {
    return kind == o.kind && std::equal(std::begin(values), std::end(values), std::begin(o.values)) &&
           rowWidth == o.rowWidth && colourCount == o.colourCount &&
           std::equal(colours, colours + colourCount, o.colours);
  }
};

// The writes of one drawing at device rows and columns, in the order drawn.
// Drawings larger than a bounded number of writes are not recorded.
class Recorder {
 public:
  static constexpr std::size_t kMaxWrites = 16384;
  void Put(long long row, long long column, COLORREF colour);
  // Lanes (see shading.h) laid at level 0 to 4 over what is under.
  void Blend(long long row, long long column, std::uint64_t lanes, unsigned level);
  // Columns [column0, column1) of a row and rows [row0, row1) of a column.
  void PutRow(long long row, long long column0, long long column1, COLORREF colour);
  void PutColumn(long long column, long long row0, long long row1, COLORREF colour);
  // A write the list cannot hold was asked for.
  void Fail() { m_failed = true; }
  bool Failed() const { return m_failed; }

 private:
  friend class Plan;
  struct Op {
    long long row, column;
    COLORREF colour;
    int level;  // -1: put
  };
  bool Room(long long count);
  std::vector<Op> m_ops;
  bool m_failed = false;
};

// A drawing's writes folded per pixel, relative to its anchor pixel.
class Plan {
 public:
  // A plan that never fits when the recording failed or the drawing spans
  // too much of the surface for the list.
  static std::shared_ptr<const Plan> Make(const Recorder& recorder, long long anchorRow, long long anchorColumn,
                                          long long rowWidth);
  // True when every write, the anchor at device (row, column), lands on
  // the surface's bits unclipped: inside what both the context and drawing
  // straight in the bits may reach.
  bool Fits(CDibDC* s, long long anchorRow, long long anchorColumn) const;
  // Lays the writes, the anchor at device (row, column); Fits must hold.
  void Lay(CDibDC* s, long long anchorRow, long long anchorColumn) const;

 private:
  struct Write {
    std::int32_t offset;  // bytes from the anchor pixel's
    COLORREF colour;      // of a run or a blend; a strip's first byte in m_bytes
    std::uint16_t count;  // pixels of a run or a strip
    std::uint8_t level;   // kRow, kColumn, kStrip; else the level of a blend of one pixel
  };
  // Runs of one colour along a row and up a column (rows run up the bits),
  // and strips of pixels side by side in a row, each its own colour.
  static constexpr std::uint8_t kRow = 255, kColumn = 254, kStrip = 253;
  std::vector<BYTE> m_bytes;  // the strips' pixels, blue, green, red
  long long m_rowWidth = 0;
  std::vector<Write> m_writes;
  bool m_usable = true;
  // The rows and columns written, from the anchor's (inclusive).
  long long m_rowLow = 0, m_rowHigh = -1, m_columnLow = 0, m_columnHigh = -1;
};

// True when the surface's context draws on its bitmap in the layout the
// plans lay (24-bit bottom-up rows of the surface's width, the context's
// origin the surface's, its limits single rectangles).
bool SurfaceTakesPlans(CDibDC* s);
// The plan kept for key on this thread, or null.
std::shared_ptr<const Plan> Find(const Key& key);
void Keep(const Key& key, std::shared_ptr<const Plan> plan);

}  // namespace velkordraw::rings
