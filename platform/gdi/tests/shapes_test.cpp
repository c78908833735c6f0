// Pixel rules of the filled shapes, lines and polygons (see gdi.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "qvgdi/gdi.h"
#include "qvgditesting/testing.h"

using qv::gdi::testing::Lines;
using qv::gdi::testing::Surface;

namespace {

constexpr COLORREF kPen = RGB(255, 0, 0);
constexpr COLORREF kFill = RGB(0, 0, 255);
const std::map<COLORREF, char> kLegend = {{RGB(255, 255, 255), '.'}, {kPen, 'P'}, {kFill, 'B'}};

// Draws with a pen (width, or null when 0) and a brush (or null) selected.
class Shapes : public ::testing::Test {
 protected:
  void Use(int penWidth, bool brush, int style = PS_SOLID) {
    Release();
    pen_ = penWidth ? CreatePen(style, penWidth, kPen) : static_cast<HPEN>(GetStockObject(NULL_PEN));
    brush_ = brush ? CreateSolidBrush(kFill) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    oldPen_ = SelectObject(s.dc(), pen_);
    oldBrush_ = SelectObject(s.dc(), brush_);
  }
  void TearDown() override { Release(); }
  void Release() {
    if (oldPen_) SelectObject(s.dc(), oldPen_);
    if (oldBrush_) SelectObject(s.dc(), oldBrush_);
    if (pen_) DeleteObject(pen_);
    if (brush_) DeleteObject(brush_);
    pen_ = nullptr;
    brush_ = nullptr;
    oldPen_ = oldBrush_ = nullptr;
  }
  Surface s{10, 8};
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  HGDIOBJ oldPen_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr;
};

TEST_F(Shapes, RectangleRightAndBottomAreExclusiveAndThePenLiesInside) {
  Use(1, true);
  Rectangle(s.dc(), 1, 1, 6, 5);
  EXPECT_EQ(s.Picture(kLegend), Lines({"..........", ".PPPPP....", ".PBBBP....", ".PBBBP....", ".PPPPP....",
                                       "..........", "..........", ".........."}));
}

TEST_F(Shapes, A3dFrameLightensTopAndLeftAndDarkensBottomAndRight) {
  Use(1, false);
  const std::map<COLORREF, char> legend = {{RGB(255, 255, 255), '.'}, {RGB(0, 255, 0), 'L'}, {RGB(0, 0, 0), 'D'}};
  Draw3dFrame(s.dc(), RECT{1, 1, 6, 5}, RGB(0, 255, 0), RGB(0, 0, 0));
  // An empty rectangle draws nothing.
  Draw3dFrame(s.dc(), RECT{7, 1, 7, 5}, RGB(0, 255, 0), RGB(0, 0, 0));
  EXPECT_EQ(s.Picture(legend, {0, 0, 8, 6}),
            Lines({"........", ".LLLLD..", ".L...D..", ".L...D..", ".LDDDD..", "........"}));
  // The selected pen is the one selected before.
  EXPECT_EQ(GetCurrentObject(s.dc(), qv::gdi::ObjectKind::Pen), pen_);
}

TEST_F(Shapes, InsideFramePenGrowsInward) {
  Use(2, true, PS_INSIDEFRAME);
  Rectangle(s.dc(), 0, 0, 7, 6);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 8, 7}),
            Lines({"PPPPPPP.", "PPPPPPP.", "PPBBBPP.", "PPBBBPP.", "PPPPPPP.", "PPPPPPP.", "........"}));
}

TEST_F(Shapes, WideSolidPenIsCentredOnTheOutline) {
  // Width 3: the box grows by 1, the pen takes its outer 3 pixels.
  Use(3, true);
  Rectangle(s.dc(), 2, 2, 9, 8);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 10, 8}), Lines({"..........", ".PPPPPPPPP", ".PPPPPPPPP", ".PPPPPPPPP",
                                                      ".PPPBBBPPP", ".PPPBBBPPP", ".PPPPPPPPP", ".PPPPPPPPP"}));
}

TEST_F(Shapes, NullPenFillsTheWholeShapeAndNullBrushLeavesTheInside) {
  Use(0, true);
  Rectangle(s.dc(), 2, 2, 4, 4);
  Use(1, false);
  Rectangle(s.dc(), 5, 1, 9, 5);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 10, 6}),
            Lines({"..........", ".....PPPP.", "..BB.P..P.", "..BB.P..P.", ".....PPPP.", ".........."}));
}

TEST_F(Shapes, EllipseTakesThePixelsWhoseCentresLieInside) {
  // Box 6 x 6: semi-axes 3, centre (3, 3). Row 0 at y = 0.5 reaches
  // 3 * sqrt(1 - (2.5/3)^2) = 1.66 from the centre: columns 1 to 4.
  // The 1-pixel pen is the shape less the ellipse of the box shrunk by 1.
  Use(1, true);
  Ellipse(s.dc(), 0, 0, 6, 6);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 7, 7}),
            Lines({".PPPP..", "PPBBPP.", "PBBBBP.", "PBBBBP.", "PPBBPP.", ".PPPP..", "......."}));
}

TEST_F(Shapes, RoundRectCornersAreQuarterEllipsesOfTheCornerSize) {
  // Corner 4 x 4: radius 2; only the rows whose centres are 1.5 from the
  // corner's centre line lose a pixel.
  Use(0, true);
  RoundRect(s.dc(), 0, 0, 10, 6, 4, 4);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 10, 7}),
            Lines({".BBBBBBBB.", "BBBBBBBBBB", "BBBBBBBBBB", "BBBBBBBBBB", "BBBBBBBBBB", ".BBBBBBBB.", ".........."}));
  // A corner of 0 or 1 is square.
  s.Fill(RGB(255, 255, 255));
  RoundRect(s.dc(), 0, 0, 3, 2, 1, 1);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 4, 3}), Lines({"BBB.", "BBB.", "...."}));
}

TEST_F(Shapes, EmptyAndReversedBoxes) {
  Use(1, true);
  Rectangle(s.dc(), 3, 3, 3, 6);  // no width
  Ellipse(s.dc(), 4, 4, 4, 4);
  RoundRect(s.dc(), 2, 2, 5, 2, 3, 3);
  EXPECT_EQ(s.Picture(kLegend).find_first_not_of(".\n"), std::string::npos);
  Rectangle(s.dc(), 3, 2, 1, 0);  // reversed corners are put in order
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 4, 3}), Lines({".PP.", ".PP.", "...."}));
}

TEST_F(Shapes, LinesLeaveOutTheirEndPoint) {
  Use(1, false);
  MoveToEx(s.dc(), 1, 1, nullptr);
  LineTo(s.dc(), 5, 1);
  MoveToEx(s.dc(), 0, 2, nullptr);
  LineTo(s.dc(), 3, 5);
  // Shallow slope: the minor coordinate is rounded half up along the line.
  MoveToEx(s.dc(), 5, 3, nullptr);
  LineTo(s.dc(), 9, 5);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 10, 7}),
            Lines({"..........", ".PPPP.....", "P.........", ".P...P....", "..P...PP..", "........P.", ".........."}));
  POINT previous;
  MoveToEx(s.dc(), 0, 0, &previous);
  EXPECT_EQ(previous.x, 9);
  EXPECT_EQ(previous.y, 5);
}

// The pixels of the steps of a line from a to b by the rounding rule: the
// major coordinate stepped from the start and the minor one offset by
// (2 i |minor| + n) / 2n, away from the start; the end point left out.
std::vector<std::pair<long long, long long>> LineSteps(POINT a, POINT b) {
  std::vector<std::pair<long long, long long>> steps;
  const long long dx = b.x - a.x, dy = b.y - a.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);
  const long long minor = xMajor ? dy : dx;
  for (long long i = 0; i < n; ++i) {
    long long off = (2 * i * std::llabs(minor) + n) / (2 * n);
    if (minor < 0) off = -off;
    const long long step = ((xMajor ? dx : dy) > 0 ? 1 : -1) * i;
    steps.emplace_back(xMajor ? a.x + step : a.x + off, xMajor ? a.y + off : a.y + step);
  }
  return steps;
}

TEST(Lines, EverySlopeAndDirectionAgreesWithTheRoundingRule) {
  // Lines from points on and off a small surface to others: each pixel is
  // the major coordinate stepped from the start and the minor one offset
  // by (2 i |minor| + n) / 2n, away from the start; the end point is left
  // out and nothing outside the surface is drawn.
  constexpr int kW = 12, kH = 9;
  const POINT ends[] = {{-3, -2}, {0, 0}, {5, 4}, {11, 8}, {14, 3}, {2, 11}, {7, -4}, {-2, 6}, {9, 1}, {4, 7}};
  for (const POINT& a : ends) {
    for (const POINT& b : ends) {
      Surface s(kW, kH);
      SelectObject(s.dc(), GetStockObject(BLACK_PEN));
      MoveToEx(s.dc(), a.x, a.y, nullptr);
      LineTo(s.dc(), b.x, b.y);
      bool want[kH][kW] = {};
      for (const auto& [x, y] : LineSteps(a, b))
        if (x >= 0 && y >= 0 && x < kW && y < kH) want[y][x] = true;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(s.Pixel(x, y), want[y][x] ? RGB(0, 0, 0) : RGB(255, 255, 255))
              << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ") at " << x << "," << y;
    }
  }
}

// A pen wider than one pixel lays a square of its width at every step of
// the line, centred on the step's pixel (w / 2 before it), cut to the
// surface, on surfaces of each row order.
TEST(Lines, WidePensStampASquareAtEveryStep) {
  constexpr int kW = 14, kH = 11;
  const POINT ends[] = {{-3, -2}, {1, 1}, {6, 5}, {13, 10}, {16, 3}, {2, 13}, {8, -4}, {-2, 7}};
  for (int width : {2, 3, 4, 5})
    for (bool topDown : {false, true})
      for (const POINT& a : ends)
        for (const POINT& b : ends) {
          Surface s(kW, kH, 24, topDown);
          HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
          HGDIOBJ old = SelectObject(s.dc(), pen);
          MoveToEx(s.dc(), a.x, a.y, nullptr);
          LineTo(s.dc(), b.x, b.y);
          SelectObject(s.dc(), old);
          DeleteObject(pen);
          bool want[kH][kW] = {};
          for (const auto& [x, y] : LineSteps(a, b))
            for (long long yy = y - width / 2; yy < y - width / 2 + width; ++yy)
              for (long long xx = x - width / 2; xx < x - width / 2 + width; ++xx)
                if (xx >= 0 && yy >= 0 && xx < kW && yy < kH) want[yy][xx] = true;
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
              ASSERT_EQ(s.Pixel(x, y), want[y][x] ? RGB(0, 0, 0) : RGB(255, 255, 255))
                  << "width " << width << (topDown ? " top-down" : " bottom-up") << " (" << a.x << "," << a.y << ")-("
                  << b.x << "," << b.y << ") at " << x << "," << y;
        }
}

// Each edge is a line from its first point, so every corner is drawn.
TEST_F(Shapes, PolygonFillsPixelCentresInsideThenDrawsItsOutline) {
  Use(0, true);
  const POINT triangle[] = {{1, 1}, {7, 1}, {4, 4}};
  Polygon(s.dc(), triangle, 3);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 9, 5}), Lines({".........", ".BBBBB...", "..BBB....", "...B.....", "........."}));
  s.Fill(RGB(255, 255, 255));
  Use(1, true);
  Polygon(s.dc(), triangle, 3);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 9, 5}), Lines({".........", ".PPPPPPP.", "..PBB.P..", "...P.P...", "....P...."}));
}

TEST_F(Shapes, FillRectIgnoresThePenAndLeavesEmptyRectanglesAlone) {
  HBRUSH b = CreateSolidBrush(kFill);
  RECT r{1, 1, 3, 2};
  FillRect(s.dc(), &r, b);
  RECT reversed{5, 5, 2, 2};
  FillRect(s.dc(), &reversed, b);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 4, 3}), Lines({"....", ".BB.", "...."}));
  DeleteObject(b);
}

TEST_F(Shapes, TheViewportOriginMovesEverything) {
  Use(0, true);
  SetViewportOrgEx(s.dc(), 2, 1, nullptr);
  Rectangle(s.dc(), 0, 0, 2, 2);
  EXPECT_EQ(s.Picture(kLegend, {0, 0, 5, 4}), Lines({".....", "..BB.", "..BB.", "....."}));
}

}  // namespace

namespace {

// Shapes of more rows than a drawing keeps on the stack, and of about that
// many, a pixel-wide pen around a brush: each row is the shape's row, its
// pen the part outside the shape of the box shrunk by one, whether the row
// was worked out or taken from its mirror row above.
TEST(TallShapes, EveryRowIsTheShapesRowAtAnyHeight) {
  for (int height : {255, 256, 257, 512, 513, 700})
    for (bool round : {false, true}) {
      Surface s(24, height + 2);
      HPEN pen = CreatePen(PS_SOLID, 1, kPen);
      HBRUSH brush = CreateSolidBrush(kFill);
      HGDIOBJ oldPen = SelectObject(s.dc(), pen);
      HGDIOBJ oldBrush = SelectObject(s.dc(), brush);
      if (round)
        RoundRect(s.dc(), 1, 1, 21, height + 1, 14, 40);
      else
        Ellipse(s.dc(), 1, 1, 21, height + 1);
      SelectObject(s.dc(), oldPen);
      SelectObject(s.dc(), oldBrush);
      DeleteObject(pen);
      DeleteObject(brush);
      auto row = [&](int l, int t, int r, int b, int y) {
        return round ? qv::gdi::RoundRectRow(l, t, r, b, 14 - 2 * (l - 1), 40 - 2 * (l - 1), y)
                     : qv::gdi::EllipseRow(l, t, r, b, y);
      };
      for (int y = 0; y < height + 2; ++y) {
        const qv::gdi::RowExtent outer = row(1, 1, 21, height + 1, y);
        const qv::gdi::RowExtent inner = row(2, 2, 20, height, y);
        for (int x = 0; x < 24; ++x) {
          const bool inShape = x >= outer.x0 && x < outer.x1;
          const bool inInner = x >= inner.x0 && x < inner.x1;
          const COLORREF want = !inShape ? RGB(255, 255, 255) : inInner ? kFill : kPen;
          ASSERT_EQ(s.Pixel(x, y), want) << (round ? "round rect" : "ellipse") << " of " << height << " rows, at " << x
                                         << "," << y;
        }
      }
    }
}

}  // namespace
