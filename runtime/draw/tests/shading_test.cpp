// The colour ramps and corner arcs of shaded faces and ring frames, with
// expectations worked from the arithmetic rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "velkordraw/shading.h"

using namespace velkordraw::shading;

namespace {

TEST(Shading, LightAndDarkColours) {
  struct Case {
    COLORREF colour;
    int contrast;
    COLORREF light, dark;
  };
  const Case cases[] = {
      // tint (211, 131, 91), scale 120, brighten (240, 120, 60)
      {RGB(200, 100, 50), 20, RGB(225, 125, 75), RGB(160, 80, 40)},
      // the scale 150 is cut to 100
      {RGB(255, 255, 255), 50, RGB(255, 255, 255), RGB(127, 127, 127)},
      {RGB(10, 20, 30), 0, RGB(10, 20, 30), RGB(10, 20, 30)},
  };
  for (const Case& c : cases) {
    COLORREF light, dark;
    PrepareShadedColorsEx(c.colour, c.contrast, light, dark);
    EXPECT_EQ(light, c.light) << c.contrast;
    EXPECT_EQ(dark, c.dark) << c.contrast;
  }
}

TEST(Shading, FaceRampFollowsTheProfile) {
  Tables t;
  const COLORREF face = RGB(0, 0, 0), light = RGB(255, 255, 255), dark = RGB(0, 0, 255);
  PrepareShadedEdge(t, light, dark, face, 3);  // depth 2: q = 0, 5, 10 -> 0, 112, 208
  EXPECT_EQ(t.light[0], light);
  EXPECT_EQ(t.light[1], RGB(255 * 143 / 255, 255 * 143 / 255, 255 * 143 / 255));
  EXPECT_EQ(t.light[2], RGB(255 * 47 / 255, 255 * 47 / 255, 255 * 47 / 255));
  EXPECT_EQ(t.light[3], face);
  EXPECT_EQ(t.dark[3], face);
  EXPECT_EQ(t.mid[0], RGB(127, 127, 255));
}

TEST(Shading, RaisedAndNeonFrameRamps) {
  Tables t;
  const COLORREF L = RGB(255, 90, 30), D = RGB(0, 30, 90);
  PrepareRaisedFrameEdge(t, L, D, 4);
  auto mix = [&](int a, int b, int m) {  // a/m of L and b/m of D, each term truncated
    return RGB(255 * a / m + 0 * b / m, 90 * a / m + 30 * b / m, 30 * a / m + 90 * b / m);
  };
  EXPECT_EQ(t.frame[0], L);
  EXPECT_EQ(t.frame[1], mix(2, 1, 3));
  EXPECT_EQ(t.frame[2], mix(1, 2, 3));
  EXPECT_EQ(t.frame[3], D);
  EXPECT_EQ(t.frame[4], D);
  EXPECT_EQ(t.frameMid[0], RGB(128, 60, 60));
  PrepareNeonFrameEdge(t, L, D, 5);  // h = 3, m = 2: dark, half, light, half, dark, dark
  const COLORREF half = RGB(127, 60, 60);
  EXPECT_EQ(t.frame[0], D);
  EXPECT_EQ(t.frame[1], half);
  EXPECT_EQ(t.frame[2], L);
  EXPECT_EQ(t.frame[3], half);
  EXPECT_EQ(t.frame[4], D);
  EXPECT_EQ(t.frame[5], D);
}

TEST(Shading, WideFramesHaveRampsToo) {
  Tables t;
  PrepareRaisedFrameEdge(t, RGB(255, 255, 255), 0, 200);
  EXPECT_EQ(t.frame[0], RGB(255, 255, 255));
  EXPECT_EQ(t.frame[199], 0u);
  EXPECT_EQ(t.frame[200], 0u);
}

TEST(Shading, SmallQuarterCircles) {
  auto one = QuarterCircle(1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].x, 0);
  EXPECT_EQ(one[0].y, 0);
  EXPECT_EQ(one[0].level, 2);
  auto zero = QuarterCircle(0);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].level, 4);
}

TEST(Shading, QuarterCircleRadiusThreeIsSymmetricAboutTheDiagonal) {
  // Row 0: y = 1, xf = 3 - sqrt(8) = 0.17 -> column 0, coverage 1 - 0.086 -> 4.
  const auto pts = QuarterCircle(3);
  ASSERT_FALSE(pts.empty());
  EXPECT_EQ(pts.front().x, 0);
  EXPECT_EQ(pts.front().y, 0);
  EXPECT_EQ(pts.front().level, 4);
  for (const CornerPoint& p : pts) {
    bool mirrored = false;
    for (const CornerPoint& q : pts) mirrored |= q.x == 3 - 1 - p.y && q.y == 3 - 1 - p.x && q.level == p.level;
    EXPECT_TRUE(mirrored) << p.x << "," << p.y;
    EXPECT_GE(p.level, 1);
    EXPECT_LE(p.level, 4);
  }
}

TEST(Shading, QuarterEllipsesStayBounded) {
  for (auto [a, b] : {std::pair{1, 1}, {2, 9}, {9, 2}, {30, 5}, {5, 30}, {2000, 3}}) {
    const auto pts = QuarterEllipse(a, b);
    EXPECT_FALSE(pts.empty());
    EXPECT_LE(pts.size(), static_cast<std::size_t>(kMaxCornerPoints));
    for (const CornerPoint& p : pts) {
      EXPECT_GE(p.x, -1);
      EXPECT_LE(p.x, a + 2);
      EXPECT_GE(p.y, -1);
      EXPECT_LE(p.y, b + 2);
    }
  }
  EXPECT_TRUE(QuarterEllipse(0, 5).empty());
}

TEST(Shading, GradedCornerColours) {
  const auto c = DoubleShadedColors(4, RGB(200, 0, 0), RGB(0, 0, 200));
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0], RGB(0, 0, 200));
  EXPECT_EQ(c[1], RGB(50, 0, 150));
  EXPECT_EQ(c[3], RGB(150, 0, 50));
  const std::vector<CornerPoint> pts = {{0, 0, 4}, {1, 0, 4}, {1, 0, 2}, {2, 1, 4}, {3, 2, 4}, {4, 3, 4}};
  const auto g = DoubleShadedColorsEx(pts, 2, RGB(200, 0, 0), RGB(0, 0, 200));
  EXPECT_EQ(g[0], RGB(0, 0, 200));
  EXPECT_EQ(g[1], RGB(100, 0, 100));  // one step of two
  EXPECT_EQ(g[2], RGB(100, 0, 100));  // no advance: the last colour again
  EXPECT_EQ(g[3], RGB(200, 0, 0));
  EXPECT_EQ(g[5], RGB(200, 0, 0));
}

TEST(Shading, GradedCornerColoursStepAtEveryPointThatReachesFurther) {
  // Real corners and ramps of many lengths: a point that reaches past every
  // point before it in x or y starts the next step s, whose channels are
  // b * (steps - s) / steps + a * s / steps; past the last step, a.
  auto expected = [](const std::vector<CornerPoint>& pts, int steps, COLORREF a, COLORREF b) {
    std::vector<COLORREF> out;
    int maxX = 0, maxY = 0, s = 0;
    for (const CornerPoint& p : pts) {
      if (p.x > maxX || p.y > maxY) ++s;
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
      COLORREF c = a;
      if (s <= steps) {
        c = 0;
        for (int shift : {0, 8, 16}) {
          const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
          c |= static_cast<COLORREF>(cb * (steps - s) / steps + ca * s / steps) << shift;
        }
      }
      out.push_back(c);
    }
    return out;
  };
  for (const auto& [ra, rb] : {std::pair{44, 50}, {20, 9}, {6, 6}, {3, 30}})
    for (int steps : {1, 2, 7, 16, 40, 400})
      for (const auto& [a, b] : {std::pair{RGB(255, 0, 0), RGB(0, 0, 255)},
                                 {RGB(10, 200, 30), RGB(250, 5, 90)},
                                 {RGB(255, 255, 255), RGB(0, 0, 0)}}) {
        const std::vector<CornerPoint> pts = QuarterEllipse(ra, rb);
        EXPECT_EQ(DoubleShadedColorsEx(pts, steps, a, b), expected(pts, steps, a, b))
            << ra << " x " << rb << ", " << steps << " steps";
      }
}

TEST(Shading, RampsAskedAgainMatchTheFirstAnswer) {
  // Many ramps, more than are kept, asked twice in turn: each answer is the
  // ramp's own (channel b * (n - i) / n + a * i / n), never another's.
  auto expected = [](int n, COLORREF a, COLORREF b) {
    std::vector<COLORREF> out;
    for (int i = 0; i < n; ++i) {
      auto ch = [&](int shift) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        return static_cast<COLORREF>(cb * (n - i) / n + ca * i / n) << shift;
      };
      out.push_back(ch(0) | ch(8) | ch(16));
    }
    return out;
  };
  std::vector<COLORREF> got;
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = 1; n <= 130; n += 3) {
      for (const COLORREF a : {RGB(255, 0, 0), RGB(10, 20, 30), RGB(255, 255, 255)}) {
        const COLORREF b = RGB(n, 255 - n, 7);
        DoubleShadedColors(n, a, b, got);
        ASSERT_EQ(got, expected(n, a, b)) << "pass " << pass << " n " << n;
      }
    }
  }
  DoubleShadedColors(2000, RGB(0, 0, 0), RGB(255, 255, 255), got);
  EXPECT_EQ(got, expected(2000, RGB(0, 0, 0), RGB(255, 255, 255)));
  DoubleShadedColors(0, RGB(0, 0, 0), RGB(255, 255, 255), got);
  EXPECT_TRUE(got.empty());
}

TEST(Shading, CoverageLevels) {
  EXPECT_EQ(CoverageLevel(0.9f), 4);
  EXPECT_EQ(CoverageLevel(0.7f), 3);
  EXPECT_EQ(CoverageLevel(0.4f), 2);
  EXPECT_EQ(CoverageLevel(0.2f), 1);
  EXPECT_EQ(CoverageLevel(0.1f), 0);
  EXPECT_EQ(BlendLevel(RGB(200, 100, 0), RGB(0, 100, 200), 1), RGB(50, 100, 150));
  EXPECT_EQ(BlendLevel(RGB(200, 100, 0), RGB(0, 100, 200), 3), RGB(150, 100, 50));
}

TEST(Shading, BlendLevelEveryLevelAndChannel) {
  // Per channel each term is truncated on its own: (c * level >> 2) +
  // (b * (4 - level) >> 2); levels outside 1 to 4 leave b.
  auto reference = [](unsigned c, unsigned b, int level) {
    switch (level) {
      case 1: return (c >> 2) + ((b * 3) >> 2);
      case 2: return (c >> 1) + (b >> 1);
      case 3: return ((c * 3) >> 2) + (b >> 2);
      case 4: return c;
      default: return b;
    }
  };
  const unsigned values[] = {0, 1, 2, 3, 4, 5, 127, 128, 129, 253, 254, 255};
  for (int level : {-1, 0, 1, 2, 3, 4, 5, 100})
    for (unsigned c : values)
      for (unsigned b : values) {
        const COLORREF fore = RGB(c, 255 - c, (c * 7) & 0xFF), back = RGB(b, (b * 5) & 0xFF, 255 - b);
        const COLORREF expected = RGB(reference(c, b, level), reference(255 - c, (b * 5) & 0xFF, level),
                                      reference((c * 7) & 0xFF, 255 - b, level));
        ASSERT_EQ(BlendLevel(fore, back, level), expected) << level << " " << c << " " << b;
      }
}

TEST(Shading, TranslucentRowsBlendEveryByteAsOneAtATime) {
  // Row lengths around the sixteen-byte steps, start addresses off any
  // alignment, every weight a level gives and those past it (255 wraps the
  // drawn byte's weight; the bytes then follow the unsigned arithmetic).
  auto reference = [](unsigned drawn, unsigned under, unsigned k) {
    return static_cast<BYTE>(((drawn * (254 - k)) >> 8) + ((under * (k + 1)) >> 8));
  };
  std::vector<BYTE> drawn(64 + 3), under(64 + 3);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    drawn[i] = static_cast<BYTE>(i * 37 + 11);
    under[i] = static_cast<BYTE>(255 - i * 53);
  }
  drawn[1] = 255, under[1] = 255, drawn[2] = 0, under[2] = 255, drawn[3] = 255, under[3] = 0;
  for (unsigned k : {0u, 1u, 2u, 127u, 128u, 252u, 253u, 254u, 255u, 300u})
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 64u})
      for (std::size_t offset : {0u, 1u, 3u}) {
        if (offset + n > drawn.size()) continue;
        std::vector<BYTE> row = drawn;
        BlendTranslucentRow(row.data() + offset, under.data() + offset, n, k);
        for (std::size_t i = 0; i < row.size(); ++i) {
          const bool blended = i >= offset && i < offset + n;
          ASSERT_EQ(row[i], blended ? reference(drawn[i], under[i], k) : drawn[i])
              << "k " << k << " n " << n << " offset " << offset << " byte " << i;
        }
      }
}

}  // namespace
