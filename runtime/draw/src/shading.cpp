/*
 * Works out the colours and corner pixels from which shaded faces and frames are drawn. One group
 * of functions turns base colours into light and dark shades and fills a Tables with one colour
 * per ring. Another lists the pixels of a quarter circle or ellipse, each with a coverage level of
 * 1 to 4; these lists are looked up first in a table of the thread's own, then in one shared under
 * a lock, and computed only when both miss. The last group gives colour ramps, either one colour
 * per index or one per corner point.
 */
#include "velkordraw/shading.h"

#include "proportion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace velkordraw::shading {
namespace {

using velkordraw::Proportion;

int Channel(COLORREF c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFF); }
COLORREF Make(int r, int g, int b) { return RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)); }
template <class F>
COLORREF PerChannel(F f) {
  return Make(f(0), f(1), f(2));
}

// trunc of a float that may be outside int or not a number.
int Trunc(float v) {
  // Only a NaN differs from itself. It has to go first, since clamp would pass it on and
  // converting it to int is undefined, as is converting a float outside int's range.
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f));
}
float SafeSqrt(float v) { return v > 0.0f ? std::sqrt(v) : 0.0f; }

}  // namespace

// Light is the mean of two brighter versions, t moved towards white and u scaled up; dark is
// scaled down. For a channel of 200 in a grey and contrast 20, t is 200 + 55 * 20 / 100 = 211, u
// is 240, so light is 225 and dark is 160.
void PrepareShadedColorsEx(COLORREF colour, int contrast, COLORREF& light, COLORREF& dark) {
  const int p = contrast;
  int t[3], u[3];
  int m = 0;
  for (int i = 0; i < 3; ++i) {
    const int ch = Channel(colour, i);
    t[i] = std::min(ch + (255 - ch) * p / 100, 255);
    m = std::max(m, ch);
  }
  int s = 100 + p;
  // One scale serves all three channels, held so that the brightest stays within 255 and the hue
  // is kept instead of channels being cut off one by one. With a brightest channel of 240 and p =
  // 20, s falls from 120 to 106, which gives 254.
  if (m > 0 && m * s > 25500) s = 25500 / m;
  for (int i = 0; i < 3; ++i) u[i] = std::min(Channel(colour, i) * s / 100, 255);
  light = PerChannel([&](int i) { return (t[i] + u[i]) >> 1; });
  dark = PerChannel([&](int i) { return (100 - p) * Channel(colour, i) / 100; });
}

// Rounds a covered share of a pixel to the nearest quarter, halves upwards: 0.4 gives 2, and below
// 0.125 gives 0. A share outside 0 to 1 ends at 4 or 0.
int CoverageLevel(float v) {
  if (v >= 0.875f) return 4;
  if (v >= 0.625f) return 3;
  if (v >= 0.375f) return 2;
  if (v >= 0.125f) return 1;
  return 0;
}

// n counts bytes, not pixels. The weights add up to 255 while the shift divides by 256, so results
// come out slightly low: k = 127 with 200 drawn over 100 gives 99 + 50 = 149.
void BlendTranslucentRow(BYTE* drawn, const BYTE* under, std::size_t n, unsigned k) {
  std::size_t i = 0;
  if (k <= 254) {
    // Both products stay below 65,536 (255 * 254 and 255 * 255), so
    // 16-bit lanes give the same bytes as the unsigned ints below.
    using Bytes16 = unsigned char __attribute__((vector_size(16)));
    using Words16 = unsigned short __attribute__((vector_size(32)));
    const Words16 keep = Words16{} + static_cast<unsigned short>(254 - k);
    const Words16 show = Words16{} + static_cast<unsigned short>(k + 1);
    // Takes whole blocks of 16 only; i carries on into the loop below, which finishes the tail.
    // The memcpy calls allow rows at any alignment.
    for (; i + 16 <= n; i += 16) {
      Bytes16 d, u;
      std::memcpy(&d, drawn + i, sizeof d);
      std::memcpy(&u, under + i, sizeof u);
      const Words16 v =
          ((__builtin_convertvector(d, Words16) * keep) >> 8) + ((__builtin_convertvector(u, Words16) * show) >> 8);
      // The sum is at most 254, so narrowing to bytes loses nothing.
      const Bytes16 out = __builtin_convertvector(v, Bytes16);
      std::memcpy(drawn + i, &out, sizeof out);
    }
  }
  for (; i < n; ++i) drawn[i] = static_cast<BYTE>(((drawn[i] * (254 - k)) >> 8) + ((under[i] * (k + 1)) >> 8));
}

Tables& SharedTables() {
  static Tables tables;
  return tables;
}

// Fills rings 0 to n, from the light or dark colour at the edge to the face colour at n, along a
// curve of weights out of 255. For n = 5, ring 1 has q = 3 and a = 64, so a light of 200 on a face
// of 100 gives 25 + 149 = 174. The clamp keeps index n inside the ramp.
void PrepareShadedEdge(Tables& t, COLORREF light, COLORREF dark, COLORREF face, int n) {
  static const int kProfile[16] = {0, 20, 40, 64, 88, 112, 136, 156, 176, 192, 208, 220, 232, 240, 248, 255};
  n = std::clamp(n, 1, kFaceRamp - 1);
  // Every ring up to n is set (also for short ramps), so no ring of a face
  // reads a colour left from an earlier drawing.
  for (int i = 0; i < n; ++i) {
    const float q = 15.0f * static_cast<float>(i) / static_cast<float>(n);
    const int j = std::min(static_cast<int>(q), 14);
    const int a = kProfile[j] + static_cast<int>((kProfile[j + 1] - kProfile[j]) * (q - static_cast<float>(j)));
    t.light[i] = PerChannel([&](int c) { return Channel(face, c) * a / 255 + Channel(light, c) * (255 - a) / 255; });
    t.dark[i] = PerChannel([&](int c) { return Channel(face, c) * a / 255 + Channel(dark, c) * (255 - a) / 255; });
  }
  t.light[0] = light;
  t.dark[0] = dark;
  // The loop stops at n - 1, so the face colour of ring n is set here, before the mid colours are
  // averaged from both ramps.
  t.light[n] = t.dark[n] = face;
  for (int i = 0; i <= n; ++i)
    t.mid[i] = PerChannel([&](int c) { return (Channel(t.light[i], c) + Channel(t.dark[i], c)) >> 1; });
}

// Steps from c1 at ring 0 to c2 at ring m, while frameMid holds the same rounded average
// throughout. With w = 5, m is 4, and channels 200 and 100 give 150 + 25 = 175 at ring 1. Keeping
// m at 1 or more avoids dividing by zero for a frame one pixel wide.
void PrepareRaisedFrameEdge(Tables& t, COLORREF c1, COLORREF c2, int w) {
  w = std::clamp(w, 1, kFrameRamp - 2);
  const int m = std::max(w - 1, 1);
  const COLORREF mid = PerChannel([&](int c) { return (Channel(c1, c) + Channel(c2, c) + 1) >> 1; });
  for (int k = 0; k <= m; ++k) {
    t.frame[k] = PerChannel([&](int c) { return Channel(c1, c) * (m - k) / m + Channel(c2, c) * k / m; });
    t.frameMid[k] = mid;
  }
  // One ring past the frame repeats its last colour. For w = 1 this also replaces the c2 that the
  // ramp put at ring 1, leaving c1 in both.
  t.frame[w] = t.frame[w - 1];
  t.frameMid[w] = t.frameMid[w - 1];
}

// Ramps from c2 at the outer ring up to c1 in the middle and back. With w = 5, h is 3 and m is 2:
// rings 0 to 2 run from c2 to c1, and rings 2 to 4 run back to c2.
void PrepareNeonFrameEdge(Tables& t, COLORREF c1, COLORREF c2, int w) {
  w = std::clamp(w, 1, kFrameRamp - 2);
  const int h = (w + 1) / 2;
  const int m = std::max(h - 1, 1);
  for (int k = 0; k <= m; ++k)
    t.frame[k] = PerChannel([&](int c) { return Channel(c1, c) * k / m + Channel(c2, c) * (m - k) / m; });
  // The way back starts at w / 2, so an odd width has both halves meet on one ring and an even
  // width has two rings of c1 side by side: w = 4 gives c2, c1, c1, c2.
  const int s = w / 2;
  for (int k = 0; k <= m && s + k < kFrameRamp; ++k)
    t.frame[s + k] = PerChannel([&](int c) { return Channel(c1, c) * (m - k) / m + Channel(c2, c) * k / m; });
  t.frame[w] = t.frame[w - 1];
  t.frameMid[w] = t.frameMid[w - 1];
}

namespace {
std::vector<CornerPoint> ComputeQuarterCircle(int r);
std::vector<CornerPoint> ComputeQuarterEllipse(int a, int b);

// Stores the points with the box around them. The box starts from the first point, so an empty
// list leaves it at Corner's own defaults.
CornerPoints MakeCorner(std::vector<CornerPoint> points) {
  auto corner = std::make_shared<Corner>();
  corner->points = std::move(points);
  if (!corner->points.empty()) {
    const CornerPoint& first = corner->points.front();
    corner->minX = corner->maxX = first.x;
    corner->minY = corner->maxY = first.y;
    for (const CornerPoint& p : corner->points) {
      corner->minX = std::min(corner->minX, p.x);
      corner->maxX = std::max(corner->maxX, p.x);
      corner->minY = std::min(corner->minY, p.y);
      corner->maxY = std::max(corner->maxY, p.y);
    }
  }
  return corner;
}

// Corners already worked out, by size (the same corner is asked for by
// every object of that size), shared by all threads.
CornerPoints SharedMemo(std::uint64_t key, int a, int b, bool circle) {
  static std::unordered_map<std::uint64_t, CornerPoints> memo;
  static std::mutex lock;
  // Held while a missing corner is computed too, so threads asking for the same size at once do
  // not compute it twice.
  std::lock_guard<std::mutex> guard(lock);
  auto it = memo.find(key);
  if (it == memo.end()) {
    // Dropping the whole table is harmless to holders of a corner, as each shares its ownership.
    if (memo.size() >= 1024) memo.clear();
    it = memo.emplace(key, MakeCorner(circle ? ComputeQuarterCircle(a) : ComputeQuarterEllipse(a, b))).first;
  }
  // The copy is made before the guard lets go, so another thread's clear cannot take the entry
  // away first.
  return it->second;
}

// The corners a thread asked for last, in a small table indexed by a hash
// of the size: a drawing asks for the same few corners ring after ring and
// object after object, and finds them here without the shared table's lock.
// A slot keeps its corner alive when the shared table lets it go.
struct RecentCorners {
  static constexpr std::size_t kSlots = 256;
  struct Slot {
    std::uint64_t key = 0;
    CornerPoints corner;  // null until the slot is first filled
  };
  std::array<Slot, kSlots> slots;
};

// The reference is to the slot itself and stands for this corner only until a later request on the
// same thread refills that slot.
const CornerPoints& Memo(int a, int b, bool circle) {
  // Packs a above bit 32, b above bit 0 and the shape in bit 0, so a circle of 5 and a 5 by 5
  // ellipse stay apart.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
                            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(b)) << 1) | (circle ? 1 : 0);
  thread_local RecentCorners recent;
  // The shift leaves 8 bits, values 0 to 255; a table of more than 256 slots would need a smaller
  // shift to be used in full.
  RecentCorners::Slot& slot = recent.slots[((key * 0x9E3779B97F4A7C15ull) >> 56) % RecentCorners::kSlots];
  // The null test matters because an unfilled slot has key 0, which is also the key of a 0 by 0
  // ellipse.
  if (!slot.corner || slot.key != key) {
    slot.corner = SharedMemo(key, a, b, circle);
    slot.key = key;
  }
  return slot.corner;
}
}  // namespace

CornerPoints SharedQuarterCircle(int r) { return Memo(r, r, true); }
CornerPoints SharedQuarterEllipse(int a, int b) { return Memo(a, b, false); }
// Unlike the Shared versions, this hands out no ownership: finish with the reference before asking
// for further corners on this thread, or copy what is needed.
const Corner& RecentQuarterCircle(int r) { return *Memo(r, r, true); }
const Corner& RecentQuarterEllipse(int a, int b) { return *Memo(a, b, false); }
std::vector<CornerPoint> QuarterCircle(int r) { return SharedQuarterCircle(r)->points; }
std::vector<CornerPoint> QuarterEllipse(int a, int b) { return SharedQuarterEllipse(a, b)->points; }

namespace {
// Walks down the rows, following the arc x = r - sqrt(r * r - y * y) as far as the diagonal, then
// mirrors that half. For r = 4 the walk gives (0,0), (0,1), (1,1), (0,2), (1,2) with levels 4, 3,
// 4, 1, 4; the last lies on the diagonal, and the other four are mirrored for nine points in all.
std::vector<CornerPoint> ComputeQuarterCircle(int r) {
  std::vector<CornerPoint> pts;
  if (r < 2) {
    pts.push_back({0, 0, r == 1 ? 2 : 4});
    return pts;
  }
  const float rf = static_cast<float>(r);
  int px = 0;
  float pf = 0.0f;
  // A row adds at most three points, so stopping three short keeps the list within its limit.
  for (int i = 0; i < r && static_cast<int>(pts.size()) < kMaxCornerPoints - 3; ++i) {
    const int y = i + 1;
    float xf = rf - SafeSqrt(rf * rf - static_cast<float>(y) * static_cast<float>(y));
    int xi = Trunc(xf);
    // An arc that ends exactly on a pixel boundary still belongs to the pixel before it. For r = 5
    // and y = 3, xf is exactly 1 and becomes 0.99, so the column stays 0.
    if (xf == static_cast<float>(xi)) {
      xf -= 0.01f;
      xi = Trunc(xf);
    }
    if (xi > px + 1) {
      xi = px + 1;
      xf = static_cast<float>(xi) + 0.99f;
    }
    if (xi == px) {
      const int lv = CoverageLevel(static_cast<float>(xi + 1) - (pf + xf) / 2.0f);
      if (lv) pts.push_back({xi, i, lv});
    } else {
      // The arc has entered a new column, so the pixel there in the row above lies wholly inside
      // and is added to close the gap.
      pts.push_back({xi, i - 1, 4});
      // e is the height at which the arc crosses the line between the two columns. It splits the
      // row into a small covered triangle in the old column and a pixel lacking a small triangle
      // in the new one.
      const float e = SafeSqrt(rf * rf - static_cast<float>(r - xi) * static_cast<float>(r - xi));
      const int lv1 = CoverageLevel((e - static_cast<float>(i)) * (static_cast<float>(xi) - pf) / 2.0f);
      if (lv1) pts.push_back({px, i, lv1});
      const int lv2 = CoverageLevel(1.0f - (static_cast<float>(y) - e) * (xf - static_cast<float>(xi)) / 2.0f);
      if (lv2) pts.push_back({xi, i, lv2});
    }
    pf = xf;
    px = xi;
    if (!(xi < r - y)) break;
  }
  // Mirror the first half about the diagonal.
  const int count = static_cast<int>(pts.size());
  // j2 and j1 become the first and last points on the diagonal. Points up to j1 are kept and only
  // those before j2 are mirrored, so diagonal points are not doubled. With none on it, the
  // starting values keep and mirror the whole list.
  int j1 = count - 1, j2 = count;
  for (int k = 0; k < count; ++k)
    if (pts[k].x == r - 1 - pts[k].y) {
      if (j2 == count) j2 = k;
      j1 = k;
    }
  std::vector<CornerPoint> out(pts.begin(), pts.begin() + (j1 + 1));
  for (int k = j2 - 1; k >= 0 && static_cast<int>(out.size()) < kMaxCornerPoints; --k)
    out.push_back({r - 1 - pts[k].y, r - 1 - pts[k].x, pts[k].level});
  return out;
}

// With no diagonal to mirror about, the curve is walked in two passes, by rows while it is steep
// and then by columns. A 4 by 2 corner gives (0,0) at level 3 from the rows, the joining points
// (1,0) and (2,0) at 4, then (1,1), (2,1), (3,1) at 2, 3, 4 from the columns.
std::vector<CornerPoint> ComputeQuarterEllipse(int a, int b) {
  std::vector<CornerPoint> pts;
  if (a < 1 || b < 1) return pts;
  if (a < 2 || b < 2) {
    pts.push_back({0, 0, 4});
    return pts;
  }
  const float af = static_cast<float>(a), bf = static_cast<float>(b);
  const float a2 = af * af, b2 = bf * bf;
  auto add = [&](int x, int y, int lv) {
    if (static_cast<int>(pts.size()) < kMaxCornerPoints) pts.push_back({x, y, lv});
  };
  int px = 0, xi = 0, i = 0;
  float pf = 0.0f;
  for (i = 0; i < b && static_cast<int>(pts.size()) < kMaxCornerPoints; ++i) {
    const int y = i + 1;
    float xf = af - SafeSqrt((b2 - static_cast<float>(y) * static_cast<float>(y)) * a2 / b2);
    xi = Trunc(xf);
    if (xf == static_cast<float>(xi)) {
      xf -= 0.01f;
      xi = Trunc(xf);
    }
    if (xi > px + 1) {
      xi = px + 1;
      xf = static_cast<float>(xi) + 0.99f;
    }
    if (xi == px) {
      const int lv = CoverageLevel(static_cast<float>(xi + 1) - (pf + xf) / 2.0f);
      if (lv) add(xi, i, lv);
    } else {
      add(xi, i - 1, 4);
      const float e = SafeSqrt((a2 - static_cast<float>(a - xi) * static_cast<float>(a - xi)) * b2 / a2);
      const int lv1 = CoverageLevel((e - static_cast<float>(i)) * (static_cast<float>(xi) - pf) / 2.0f);
      if (lv1) add(px, i, lv1);
      const int lv2 = CoverageLevel(1.0f - (static_cast<float>(i) - e) * (xf - static_cast<float>(xi)) / 2.0f);
      if (lv2) add(xi, i, lv2);
    }
    pf = xf;
    px = xi;
    // Ends the row pass where the curve's slope reaches one; beyond that a row would span several
    // columns.
    if (!(static_cast<float>(i + 1) * a2 < static_cast<float>(a - xi) * b2)) break;
  }
  // When the loop runs out of rows instead of breaking, i is one past the last row and has to come
  // back for the joining points.
  if (i >= b) i = b - 1;
  add(xi + 1, i, 4);
  add(xi + 2, i, 4);
  if (a - xi - 1 < 1) return pts;
  // pyf is the curve's height at the left side of the next column, and yf below is the height at
  // its right side; each column hands its yf on as the next pyf.
  float pyf = SafeSqrt((a2 - static_cast<float>(a - xi - 1) * static_cast<float>(a - xi - 1)) * b2 / a2);
  int py = Trunc(pyf);
  for (int x = xi + 1; a - x >= 1 && static_cast<int>(pts.size()) < kMaxCornerPoints; ++x) {
    float yf = SafeSqrt((a2 - static_cast<float>(a - x - 1) * static_cast<float>(a - x - 1)) * b2 / a2);
    int yi = Trunc(yf);
    if (yf == static_cast<float>(yi)) {
      yf -= 0.01f;
      yi = Trunc(yf);
    }
    if (yi > py + 1) {
      yi = py + 1;
      yf = static_cast<float>(yi) + 0.99f;
    }
    if (yi == py) {
      const int lv = CoverageLevel((pyf + yf) / 2.0f - static_cast<float>(yi));
      if (lv) {
        add(x, yi, lv);
      } else {
        // A coverage that rounds to 0 still leaves a faint pixel here and a full one above it, so
        // the outline has no hole in this column.
        add(x, yi - 1, 4);
        add(x, yi, 1);
      }
    } else {
      add(x - 1, py - 1, 4);
      const float g = SafeSqrt((b2 - static_cast<float>(yi) * static_cast<float>(yi)) * a2 / b2);
      const int lv1 = CoverageLevel(1.0f - (static_cast<float>(a - x) - g) * (static_cast<float>(yi) - pyf) / 2.0f);
      if (lv1) add(x, py, lv1);
      const int lv2 = CoverageLevel((g - static_cast<float>(a - x - 1)) * (yf - static_cast<float>(yi)) / 2.0f);
      if (lv2) {
        add(x, yi, lv2);
      } else {
        add(x, yi - 1, 4);
        add(x, yi, 1);
      }
    }
    py = yi;
    pyf = yf;
  }
  return pts;
}

}  // namespace

namespace {

// n must be above 0. Point 0 is b, and a is approached but not reached: n = 4 from 100 to 200
// gives 100, 125, 150, 175.
void WorkDoubleShadedColors(int n, COLORREF a, COLORREF b, std::vector<COLORREF>& out) {
  out.resize(static_cast<std::size_t>(n));
  // Channel c of point i: b * (n - i) / n + a * i / n, each term truncated;
  // the sum never leaves 0 to 255. The terms are stepped from point to
  // point while 255 * n fits an int (any corner's count does).
  if (n > INT32_MAX / 255) {
    for (int i = 0; i < n; ++i)
      out[static_cast<std::size_t>(i)] =
          PerChannel([&](int c) { return Channel(b, c) * (n - i) / n + Channel(a, c) * i / n; });
    return;
  }
  Proportion<int> fromB[3] = {{Channel(b, 0), n, n}, {Channel(b, 1), n, n}, {Channel(b, 2), n, n}};
  Proportion<int> toA[3] = {{Channel(a, 0), 0, n}, {Channel(a, 1), 0, n}, {Channel(a, 2), 0, n}};
  for (int i = 0; i < n; ++i) {
    // Packed without clamping, which relies on each sum staying in a byte; a larger one would
    // spill into the next channel.
    out[static_cast<std::size_t>(i)] = static_cast<COLORREF>(fromB[0].Value() + toA[0].Value()) |
                                       static_cast<COLORREF>(fromB[1].Value() + toA[1].Value()) << 8 |
                                       static_cast<COLORREF>(fromB[2].Value() + toA[2].Value()) << 16;
    for (int c = 0; c < 3; ++c) {
      fromB[c].Previous();
      toA[c].Next();
    }
  }
}

// The ramps a drawing asks for again and again (every button of one look
// has the same corners in the same colours), kept per thread in a small
// table indexed by a hash of what makes them.
struct RampCache {
  static constexpr std::size_t kSlots = 256;
  struct Slot {
    int n = 0;
    COLORREF a = 0, b = 0;
    std::vector<COLORREF> colours;
  };
  std::array<Slot, kSlots> slots;
};

// Ramps longer than this are worked out each time, not kept.
constexpr int kLongestKeptRamp = 1024;

}  // namespace

// Replaces what out held, leaving it empty for n of 0 or less. The caller gets a copy, so changing
// it does not touch the kept ramp.
void DoubleShadedColors(int n, COLORREF a, COLORREF b, std::vector<COLORREF>& out) {
  out.clear();
  if (n <= 0) return;
  if (n > kLongestKeptRamp) {
    WorkDoubleShadedColors(n, a, b, out);
    return;
  }
  thread_local RampCache cache;
  const std::uint32_t hash = (static_cast<std::uint32_t>(n) * 0x9E3779B1u) ^ (a * 0x85EBCA77u) ^ (b * 0xC2B2AE3Du);
  RampCache::Slot& slot = cache.slots[(hash >> 16) % RampCache::kSlots];
  // The hash only picks the slot; these comparisons decide whether its ramp is the right one, and
  // on a clash the newer ramp takes over. An unused slot has n = 0, which cannot match here.
  if (slot.n != n || slot.a != a || slot.b != b) {
    WorkDoubleShadedColors(n, a, b, slot.colours);
    slot.n = n;
    slot.a = a;
    slot.b = b;
  }
  out.assign(slot.colours.begin(), slot.colours.end());
}

std::vector<COLORREF> DoubleShadedColors(int n, COLORREF a, COLORREF b) {
  std::vector<COLORREF> out;
  DoubleShadedColors(n, a, b, out);
  return out;
}

// Colours points by how far the outline has advanced, not by their index, so points at the same
// advance share a colour. On the nine points of a circle corner of radius 4, s ends at 6, so steps
// = 6 runs exactly from b to a.
void DoubleShadedColorsEx(const std::vector<CornerPoint>& points, int steps, COLORREF a, COLORREF b,
                          std::vector<COLORREF>& out) {
  out.resize(points.size());
  if (steps <= 0) steps = 1;
  int maxX = 0, maxY = 0, s = 0;
  COLORREF last = b;
  std::size_t i = 0;
  // Channel c at step s: b * (steps - s) / steps + a * s / steps, each term
  // truncated (the sum stays within 0 to 255); the terms are stepped with
  // s while 255 * steps fits an int.
  const bool stepped = steps <= INT32_MAX / 255;
  const int first = stepped ? steps : 0;  // unused when not stepped
  Proportion<int> fromB[3] = {
      {Channel(b, 0), first, steps}, {Channel(b, 1), first, steps}, {Channel(b, 2), first, steps}};
  Proportion<int> toA[3] = {{Channel(a, 0), 0, steps}, {Channel(a, 1), 0, steps}, {Channel(a, 2), 0, steps}};
  for (; i < points.size() && s <= steps; ++i) {
    const CornerPoint& p = points[i];
    // Both maxima start at 0, so a first point at (0,0) takes b. A point that passes both at once
    // still counts as one step.
    if (p.x > maxX || p.y > maxY) {
      ++s;
      if (s > steps) {
        last = a;
      } else if (stepped) {
        for (int c = 0; c < 3; ++c) {
          fromB[c].Previous();
          toA[c].Next();
        }
        last = static_cast<COLORREF>(fromB[0].Value() + toA[0].Value()) |
               static_cast<COLORREF>(fromB[1].Value() + toA[1].Value()) << 8 |
               static_cast<COLORREF>(fromB[2].Value() + toA[2].Value()) << 16;
      } else {
        last = PerChannel([&](int c) { return Channel(b, c) * (steps - s) / steps + Channel(a, c) * s / steps; });
      }
    }
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
    out[i] = last;
  }
  // Past the last step every point takes a.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.end(), a);
}

std::vector<COLORREF> DoubleShadedColorsEx(const std::vector<CornerPoint>& points, int steps, COLORREF a, COLORREF b) {
  std::vector<COLORREF> out;
  DoubleShadedColorsEx(points, steps, a, b, out);
  return out;
}

}  // namespace velkordraw::shading
