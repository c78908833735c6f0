// The colour and corner arithmetic of shaded faces and ring frames. These
// are the library-wide tables the object drawer fills before each face or
// frame it draws (under the drawing lock), with their builders.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "qvgdi/gdi.h"

namespace velkordraw::shading {

// Light and dark colours of a colour at a contrast (percent).
void PrepareShadedColorsEx(COLORREF colour, int contrast, COLORREF& light, COLORREF& dark);

// A colour's channels in 16-bit lanes: red at bit 0, green at 16, blue at
// 32.
constexpr std::uint64_t kBlendLanes = 0x000000FF00FF00FFull;
inline std::uint64_t SpreadLanes(COLORREF v) {
  return static_cast<std::uint64_t>(v & 0xFF) | (static_cast<std::uint64_t>(v & 0xFF00) << 8) |
         (static_cast<std::uint64_t>(v & 0xFF0000) << 16);
}
// Lanes c laid at level over lanes b, the level already 0 to 4.
inline std::uint64_t BlendLanes(std::uint64_t c, std::uint64_t b, unsigned level) {
  const std::uint64_t n = level;
  return ((c * n >> 2) & kBlendLanes) + ((b * (4 - n) >> 2) & kBlendLanes);
}

// Colour c laid at coverage level 1 to 4 over b (any other level gives b).
// Per channel (c * level >> 2) + (b * (4 - level) >> 2), each term
// truncated; the three channels are worked at once in 16-bit lanes.
inline COLORREF BlendLevel(COLORREF c, COLORREF b, int level) {
  if (level < 0 || level > 4) level = 0;
  const std::uint64_t v = BlendLanes(SpreadLanes(c), SpreadLanes(b), static_cast<unsigned>(level));
  return static_cast<COLORREF>((v & 0xFF) | ((v >> 8) & 0xFF00) | ((v >> 16) & 0xFF0000));
}
// A coverage fraction as a level 0 to 4.
int CoverageLevel(float v);

// Translucency: each of the n bytes drawn becomes
// ((drawn * (254 - k)) >> 8) + ((under * (k + 1)) >> 8), kept to a byte,
// the arithmetic that of unsigned ints (k above 254 wraps the first
// weight). Sixteen bytes are worked at once.
void BlendTranslucentRow(BYTE* drawn, const BYTE* under, std::size_t n, unsigned k);

struct CornerPoint {
  int x;
  int y;
  int level;
};

constexpr int kFaceRamp = 4096;
// Frame widths are 8-bit; the ramps hold every one of them.
constexpr int kFrameRamp = 260;
constexpr int kMaxCornerPoints = 4096;

struct Tables {
  std::array<COLORREF, kFaceRamp> light{};
  std::array<COLORREF, kFaceRamp> mid{};
  std::array<COLORREF, kFaceRamp> dark{};
  std::array<COLORREF, kFrameRamp> frame{};
  std::array<COLORREF, kFrameRamp> frameMid{};
};
// The one set of tables (guarded by the drawing lock).
Tables& SharedTables();

// Face ramps of length n (light L0 and dark D0 running into the face F).
void PrepareShadedEdge(Tables& t, COLORREF light, COLORREF dark, COLORREF face, int n);
// Frame ramps: raised (c1 outside to c2 inside) or neon (c2 -> c1 -> c2).
void PrepareRaisedFrameEdge(Tables& t, COLORREF c1, COLORREF c2, int width);
void PrepareNeonFrameEdge(Tables& t, COLORREF c1, COLORREF c2, int width);

// The pixels of a quarter circle of radius r, and of a quarter ellipse of
// semi-axes a and b, with their coverage levels.
std::vector<CornerPoint> QuarterCircle(int r);
std::vector<CornerPoint> QuarterEllipse(int a, int b);
// A corner's points with the box they span, so that a drawer tells at once
// whether all of them land on its surface.
struct Corner {
  std::vector<CornerPoint> points;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
};
// The same corners, shared: worked out once per size and kept (a bounded
// number of sizes) for every drawing that asks again.
using CornerPoints = std::shared_ptr<const Corner>;
CornerPoints SharedQuarterCircle(int r);
CornerPoints SharedQuarterEllipse(int a, int b);
// The same corners without a share of their own, for a drawing that uses
// one at once: the corner stays until the thread asks for another, so a
// drawing holding one asks for no other corner while it uses it (another
// may take its slot and free it).
const Corner& RecentQuarterCircle(int r);
const Corner& RecentQuarterEllipse(int a, int b);

// Corner colours passing from B at the first point to A.
std::vector<COLORREF> DoubleShadedColors(int count, COLORREF a, COLORREF b);
std::vector<COLORREF> DoubleShadedColorsEx(const std::vector<CornerPoint>& points, int steps, COLORREF a, COLORREF b);
// The same ramps written into out (its storage is reused).
void DoubleShadedColors(int count, COLORREF a, COLORREF b, std::vector<COLORREF>& out);
void DoubleShadedColorsEx(const std::vector<CornerPoint>& points, int steps, COLORREF a, COLORREF b,
                          std::vector<COLORREF>& out);

}  // namespace velkordraw::shading
