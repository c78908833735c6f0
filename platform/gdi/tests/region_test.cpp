/*
 * Checks region arithmetic, clipping and shape fills by turning each outcome into pixels and
 * comparing it with a drawn picture or with a second way of reaching the same result.
 * RegionPicture probes a region point by point, while Surface::Picture reads back what was
 * painted. DrawUnderClips repeats one drawing under a list of clips and returns an outcome for
 * each, whose mismatch text must be empty. Many tests move the viewport origin, because clip
 * regions are in device coordinates whereas FillRgn and the drawing calls take logical ones.
 */
#include <gtest/gtest.h>

#include "qvgdi/gdi.h"
#include "qvgditesting/testing.h"

using qv::gdi::testing::ClipOutcome;
using qv::gdi::testing::DrawUnderClips;
using qv::gdi::testing::Lines;
using qv::gdi::testing::Surface;

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
const std::map<COLORREF, char> kLegend = {{RGB(255, 255, 255), '.'}, {kInk, '#'}};

// Rows are joined by newlines with none after the last, the form of the expected pictures. Only
// the w x h window from (0, 0) is probed, so parts of the region outside it go unseen.
std::string RegionPicture(HRGN r, int w, int h) {
  std::string out;
  for (int y = 0; y < h; ++y) {
    if (y) out += '\n';
    for (int x = 0; x < w; ++x) out += PtInRegion(r, x, y) ? '#' : '.';
  }
  return out;
}

// Region a covers columns 0 to 3 of rows 0 to 2, and b columns 2 to 5 of rows 2 and 3. They share
// just columns 2 and 3 of row 2, which is the whole of the AND picture and the gap in the XOR one.
TEST(Regions, CombineModes) {
  struct Case {
    int mode;
    int result;
    const char* picture;
  };
  // A result that is one rectangle reports SIMPLEREGION, one that needs several COMPLEXREGION.
  // RGN_DIFF depends on the order of the sources: it is a less b, so row 3, which only b has,
  // stays empty.
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, "......\n......\n..##..\n......"},
      {RGN_OR, COMPLEXREGION, "####..\n####..\n######\n..####"},
      {RGN_XOR, COMPLEXREGION, "####..\n####..\n##..##\n..####"},
      {RGN_DIFF, COMPLEXREGION, "####..\n####..\n##....\n......"},
  };
  for (const Case& c : cases) {
    HRGN a = CreateRectRgn(0, 0, 4, 3);
    HRGN b = CreateRectRgn(2, 2, 6, 4);
    // CombineRgn needs an existing region as its destination and replaces what it holds, so an
    // empty one will do.
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.result) << c.mode;
    EXPECT_EQ(RegionPicture(d, 6, 4), c.picture) << c.mode;
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(d);
  }
}

// Two rectangles' common part (a clip narrowed to an object's box):
// overlapping, one inside the other, touching and apart.
TEST(Regions, AndOfTwoRectanglesIsTheirCommonRectangle) {
  struct Case {
    RECT a, b;
    int result;
    const char* picture;
  };
  // The common part runs from the larger left and top to the smaller right and bottom: the first
  // pair gives (2, 1) to (4, 3). In the third pair the right edge 3 meets the left edge 3, and as
  // right edges are exclusive no pixel is shared.
  const Case cases[] = {
      {{0, 0, 4, 3}, {2, 1, 6, 4}, SIMPLEREGION, "......\n..##..\n..##..\n......"},
      {{0, 0, 6, 4}, {1, 1, 3, 2}, SIMPLEREGION, "......\n.##...\n......\n......"},
      {{0, 0, 3, 4}, {3, 0, 6, 4}, NULLREGION, "......\n......\n......\n......"},
      {{0, 0, 2, 1}, {4, 2, 6, 4}, NULLREGION, "......\n......\n......\n......"},
  };
  for (const Case& c : cases) {
    HRGN a = CreateRectRgnIndirect(&c.a);
    HRGN b = CreateRectRgnIndirect(&c.b);
    // Starts with pixel (0, 0) set, so the two NULLREGION cases also show that the old content is
    // dropped.
    HRGN d = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), c.result) << c.picture;
    EXPECT_EQ(RegionPicture(d, 6, 4), c.picture);
    // Now the destination is one of the sources as well. This has to come after the combination
    // into d, because it overwrites a.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), c.result);
    EXPECT_EQ(RegionPicture(a, 6, 4), c.picture);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(d);
  }
}

TEST(Regions, EllipticAndRoundRegionsMatchTheFilledShapes) {
  HRGN e = CreateEllipticRgn(0, 0, 6, 6);
  EXPECT_EQ(RegionPicture(e, 6, 6), Lines({".####.", "######", "######", "######", "######", ".####."}));
  HRGN r = CreateRoundRectRgn(0, 0, 10, 6, 4, 4);
  EXPECT_EQ(RegionPicture(r, 10, 2), Lines({".########.", "##########"}));
  RECT box;
  // The return value tells the kind of region, not of its box: the box is a plain 6 x 6 square,
  // but the shorter first and last rows make the region complex.
  EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
  EXPECT_EQ(CRect(box), CRect(0, 0, 6, 6));
  // Moves the region in place, so the box read next is the old one plus (10, 20).
  EXPECT_EQ(OffsetRgn(e, 10, 20), COMPLEXREGION);
  GetRgnBox(e, &box);
  EXPECT_EQ(CRect(box), CRect(10, 20, 16, 26));
  DeleteObject(e);
  DeleteObject(r);
}

// The region's pixels (0, 0) and (1, 0) are logical, so the origin (1, 1) moves them to columns 1
// and 2 of device row 1. A clip region would not be moved.
TEST(Regions, FillRgnUsesLogicalCoordinates) {
  Surface s(6, 4);
  SetViewportOrgEx(s.dc(), 1, 1, nullptr);
  HRGN r = CreateRectRgn(0, 0, 2, 1);
  FillRgn(s.dc(), r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.Picture(kLegend), Lines({"......", ".##...", "......", "......"}));
  DeleteObject(r);
}

TEST(Clipping, ClipRegionsAreInDeviceCoordinatesAndLimitEveryDrawing) {
  Surface s(6, 4);
  SetViewportOrgEx(s.dc(), 3, 0, nullptr);
  HRGN clip = CreateRectRgn(0, 1, 4, 3);  // device
  SelectClipRgn(s.dc(), clip);
  DeleteObject(clip);  // the context keeps its own copy
  // With the origin at 3, logical -3 to 3 is device 0 to 6, the full width, so whatever stays
  // white was held back by the clip.
  RECT all{-3, 0, 3, 4};
  FillRect(s.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.Picture(kLegend), Lines({"......", "####..", "####..", "......"}));
  RECT box;
  EXPECT_EQ(GetClipBox(s.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(CRect(box), CRect(-3, 1, 1, 3));  // logical
  // Logical (1, 1) is device column 4, the first one past the exclusive right edge of the clip.
  // SetPixel reports a point it may not draw with CLR_INVALID.
  EXPECT_EQ(SetPixel(s.dc(), 1, 1, kInk), CLR_INVALID);
}

TEST(Clipping, CurvedShapesKeepExactlyThePixelsInsideTheClip) {
  // Ellipses and round rectangles with a wide pen and a brush, across the
  // surface's edges, under clips of one rectangle, of a rectangle in a
  // meta rectangle and of an ellipse: inside the clip the pixels are those
  // drawn without one, outside they are left alone.
  auto draw = [](HDC dc) {
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 200));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Ellipse(dc, -6, -4, 20, 18);
    RoundRect(dc, 14, 6, 40, 27, 12, 10);
    Ellipse(dc, 30, 2, 44, 34);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  };
  // Each entry gives a name, a meta region or null, and a clip region. Where both are given their
  // common part counts: (0, 4, 25, 30) with (5, 0, 40, 25) leaves (5, 4, 25, 25).
  const std::vector<ClipOutcome> outcomes =
      DrawUnderClips(40, 30, [&](Surface& s) { draw(s.dc()); },
                     {{"rectangle", nullptr, CreateRectRgn(3, 2, 35, 21)},
                      {"rectangle in a meta rectangle", CreateRectRgn(0, 4, 25, 30), CreateRectRgn(5, 0, 40, 25)},
                      {"ellipse", nullptr, CreateEllipticRgn(2, 1, 38, 29)}});
  for (const ClipOutcome& outcome : outcomes) EXPECT_EQ(outcome.mismatch, "");
}

TEST(Clipping, DiffCutsOutOfTheWholeSurfaceWhenThereIsNoClip) {
  Surface s(5, 3);
  HRGN hole = CreateRectRgn(1, 1, 3, 2);
  // With no clip selected, the cut starts from the whole 5 x 3 surface and takes out columns 1 and
  // 2 of row 1.
  EXPECT_EQ(ExtSelectClipRgn(s.dc(), hole, RGN_DIFF), COMPLEXREGION);
  PatBlt(s.dc(), 0, 0, 5, 3, BLACKNESS);
  EXPECT_EQ(s.Picture(kLegend), Lines({"#####", "#..##", "#####"}));
  // A null region removes the clip, so the second fill reaches the two pixels that the hole had
  // kept white.
  SelectClipRgn(s.dc(), nullptr);
  PatBlt(s.dc(), 0, 0, 5, 3, BLACKNESS);
  EXPECT_EQ(s.Picture(kLegend), Lines({"#####", "#####", "#####"}));
  DeleteObject(hole);
}

TEST(Clipping, TheMetaRegionStaysWhenTheClipIsRemoved) {
  Surface s(6, 3);
  HRGN limit = CreateRectRgn(1, 0, 5, 3);
  SelectClipRgn(s.dc(), limit);
  // Turns the current clip into the meta region and leaves the context without a clip of its own.
  // From here on drawing is limited to the common part of the meta region and any clip selected
  // later.
  SetMetaRgn(s.dc());
  HRGN clip = CreateRectRgn(0, 1, 3, 2);
  SelectClipRgn(s.dc(), clip);
  PatBlt(s.dc(), 0, 0, 6, 3, BLACKNESS);
  EXPECT_EQ(s.Picture(kLegend), Lines({"......", ".##...", "......"}));
  // Drops only the clip. Columns 1 to 4 of the meta region still bound the fill, where before the
  // clip had narrowed it to columns 1 and 2 of row 1.
  SelectClipRgn(s.dc(), nullptr);
  PatBlt(s.dc(), 0, 0, 6, 3, BLACKNESS);
  EXPECT_EQ(s.Picture(kLegend), Lines({".####.", ".####.", ".####."}));
  RECT box;
  GetClipBox(s.dc(), &box);
  EXPECT_EQ(CRect(box), CRect(1, 0, 5, 3));
  DeleteObject(limit);
  DeleteObject(clip);
}

}  // namespace

TEST(Regions, CurvedRegionsMergeEqualRowsIntoBands) {
  using qv::gdi::RegionData;
  // Each row of the shape as a band of its own, merged as bands are: the
  // region must hold the same bands, rows of equal extent joined.
  struct Case {
    int l, t, r, b, cw, ch;
    bool ellipse;
  };
  // Among these are corners larger than the box (80 x 40 on 65 x 16), corners as large as the box,
  // and a single pixel. The 6 x 6 ellipse comes to three bands: row 0, rows 1 to 4 joined, and row
  // 5. The corner sizes are not used for ellipses.
  const Case cases[] = {{0, 0, 10, 6, 4, 4, false},     {3, 2, 40, 30, 12, 10, false}, {0, 0, 200, 50, 1, 1, false},
                        {-5, -7, 60, 9, 80, 40, false}, {0, 0, 6, 6, 0, 0, true},      {2, 1, 41, 17, 0, 0, true},
                        {0, 0, 1, 1, 0, 0, true},       {0, 0, 30, 3, 30, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.l) + "," + std::to_string(c.t) + "," + std::to_string(c.r) + "," +
                 std::to_string(c.b) + (c.ellipse ? " ellipse" : " round"));
    const RegionData made = c.ellipse ? RegionData::FromEllipse(c.l, c.t, c.r, c.b)
                                      : RegionData::FromRoundRect(c.l, c.t, c.r, c.b, c.cw, c.ch);
    RegionData rows;
    for (int y = c.t; y < c.b; ++y) {
      const qv::gdi::RowExtent e = c.ellipse ? qv::gdi::EllipseRow(c.l, c.t, c.r, c.b, y)
                                             : qv::gdi::RoundRectRow(c.l, c.t, c.r, c.b, c.cw, c.ch, y);
      // A row without pixels has x0 not below x1 and adds no band.
      if (e.x0 < e.x1) rows.AppendBand(y, y + 1, {{e.x0, e.x1}});
    }
    // Must stop the test when it fails, because the loop below indexes both lists by the length of
    // rows.
    ASSERT_EQ(made.Bands().size(), rows.Bands().size());
    for (std::size_t i = 0; i < rows.Bands().size(); ++i) {
      EXPECT_EQ(made.Bands()[i].top, rows.Bands()[i].top);
      EXPECT_EQ(made.Bands()[i].bottom, rows.Bands()[i].bottom);
      EXPECT_EQ(made.Bands()[i].spans, rows.Bands()[i].spans);
    }
    EXPECT_EQ(made.RectCount(), rows.RectCount());
  }
}

namespace {

// Boxes of every kind of fill (narrow, pattern and copied rows), single
// columns and inverted boxes across the surface's edges, the origin moved:
// under a clip of one rectangle, alone or inside a meta rectangle, and
// under one of two rectangles, exactly the pixels inside the clip are
// those drawn without it.
TEST(Clipping, BoxesColumnsAndInvertsKeepExactlyThePixelsInsideTheClip) {
  auto draw = [](Surface& s) {
    HDC dc = s.dc();
    // Drawing shifts 3 to the left and 2 down, so the first box lands on device columns -3 to 1
    // and rows 2 to 41, crossing both the left and the bottom edge of the 300 x 40 surface.
    SetViewportOrgEx(dc, -3, 2, nullptr);
    const struct {
      RECT r;
      COLORREF c;
    } boxes[] = {{{0, 0, 5, 40}, RGB(10, 20, 30)},   {{-10, 3, 300, 9}, RGB(200, 100, 0)},
                 {{20, -5, 70, 50}, RGB(9, 9, 9)},   {{100, 12, 101, 30}, RGB(0, 0, 255)},
                 {{270, 20, 320, 60}, RGB(1, 2, 3)}, {{40, 30, 333, 31}, RGB(7, 70, 140)}};
    for (const auto& b : boxes) {
      HBRUSH brush = CreateSolidBrush(b.c);
      FillRect(dc, &b.r, brush);
      DeleteObject(brush);
    }
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 128, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    // Device columns -5, -1, 57, 147 and 296: the first two lie just off the surface and must
    // leave no trace. The lines start above the top row and end below the last.
    for (const int x : {-2, 2, 60, 150, 299}) {
      MoveToEx(dc, x, -4, nullptr);
      LineTo(dc, x, 44);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    // Inverting comes last because its result depends on the pixels beneath: a box or line wrongly
    // clipped earlier would show through as a wrong complement.
    PatBlt(dc, 1, 1, 7, 7, DSTINVERT);
    PatBlt(dc, 50, 10, 260, 15, DSTINVERT);
    PatBlt(dc, -20, 35, 40, 20, DSTINVERT);
  };
  // The two rectangles overlap in rows 15 to 19 but not in columns, so those rows hold two
  // separate spans while the rows above and below hold one.
  HRGN two = CreateRectRgn(0, 0, 90, 20);
  HRGN second = CreateRectRgn(120, 15, 290, 38);
  CombineRgn(two, two, second, RGN_OR);
  DeleteObject(second);
  const std::vector<ClipOutcome> outcomes =
      DrawUnderClips(300, 40, draw,
                     {{"rectangle", nullptr, CreateRectRgn(4, 3, 280, 33)},
                      {"rectangle past the edges", nullptr, CreateRectRgn(-50, -9, 120, 90)},
                      {"rectangle in a meta rectangle", CreateRectRgn(0, 5, 200, 40), CreateRectRgn(30, 0, 300, 36)},
                      {"two rectangles", nullptr, two},
                      {"empty", nullptr, CreateRectRgn(0, 0, 0, 0)}});
  for (const ClipOutcome& outcome : outcomes) EXPECT_EQ(outcome.mismatch, "");
  // Guards against a comparison that agrees because nothing was drawn. The indexes follow the
  // order of the list above, 0 for the plain rectangle and 4 for the empty clip, so they must move
  // with it.
  EXPECT_GT(outcomes[0].inked, 0);
  EXPECT_EQ(outcomes[4].inked, 0);
}

// A ring of a round rectangle (the frame of a rounded control) as a
// picture.
TEST(ShapeFills, TheShapeLessTheHole) {
  Surface s(12, 8);
  const qv::gdi::Shape outer = qv::gdi::Shape::RoundRect(0, 0, 12, 8, 6, 6);
  // The hole covers columns 2 to 9 of rows 2 to 5, but its rounded corners shorten its first and
  // last rows to columns 3 to 8. That is why the ring is three pixels thick there and two in
  // between.
  const qv::gdi::Shape hole = qv::gdi::Shape::RoundRect(2, 2, 10, 6, 4, 4);
  EXPECT_TRUE(qv::gdi::FillShape(s.dc(), outer, &hole, kInk));
  EXPECT_EQ(s.Picture(kLegend), Lines({".##########.", "############", "###......###", "##........##", "##........##",
                                       "###......###", "############", ".##########."}));
  EXPECT_FALSE(qv::gdi::FillShape(nullptr, outer, nullptr, kInk));
}

// Every shape less every hole (none, inside, across an edge, covering it,
// outside), boxes given either way round and corners past the box, filled
// under the origin and under clips: the same pixels as the region made of
// them, cut with RGN_DIFF and filled with FillRgn.
TEST(ShapeFills, WhatTheRegionsDiffFills) {
  using qv::gdi::Shape;
  // Pairs the two ways of making one shape. All take the same five numbers, so the loops can treat
  // the kinds alike; rectangle and ellipse ignore the last, which the round rectangle uses as both
  // corner width and height.
  struct Kind {
    const char* what;
    Shape (*make)(int, int, int, int, int);
    HRGN (*region)(int, int, int, int, int);
  };
  const Kind kinds[] = {
      {"rectangle", [](int l, int t, int r, int b, int) { return Shape::Rect(l, t, r, b); },
       [](int l, int t, int r, int b, int) { return CreateRectRgn(l, t, r, b); }},
      {"ellipse", [](int l, int t, int r, int b, int) { return Shape::Ellipse(l, t, r, b); },
       [](int l, int t, int r, int b, int) { return CreateEllipticRgn(l, t, r, b); }},
      {"round rectangle", [](int l, int t, int r, int b, int d) { return Shape::RoundRect(l, t, r, b, d, d); },
       [](int l, int t, int r, int b, int d) { return CreateRoundRectRgn(l, t, r, b, d, d); }},
  };
  struct Box {
    int l, t, r, b, d;
  };
  // Boxes of odd and even heights: the mirror rows of a curved shape.
  const Box shapes[] = {{3, 2, 37, 27, 12}, {36, 26, 2, 1, 9},  {-8, -6, 20, 15, 40}, {10, 5, 45, 34, 0},
                        {4, 3, 30, 23, 20}, {5, 6, 41, 30, 36}, {1, 1, 47, 2, 2}};
  // In order: inside, across the left and bottom edges, covering everything, beyond every shape,
  // and of zero width, which cuts nothing away.
  const Box holes[] = {
      {7, 6, 30, 21, 8}, {-4, 10, 15, 40, 5}, {-20, -20, 60, 60, 3}, {50, 40, 60, 45, 2}, {12, 9, 12, 20, 4}};
  const POINT origins[] = {{0, 0}, {-5, 3}};
  for (const Kind& kind : kinds) {
    for (const Box& a : shapes) {
      // -1 stands for no hole. The cast keeps the comparison signed: against an unsigned size -1
      // would become a huge value and the loop would never run.
      for (int h = -1; h < static_cast<int>(std::size(holes)); ++h) {
        for (const Kind& holeKind : kinds) {
          // Without a hole its kind makes no difference, so one pass is enough. Each shape thus
          // gets 1 + 5 x 3 = 16 combinations.
          if (h < 0 && &holeKind != kinds) continue;
          SCOPED_TRACE(std::string(kind.what) + " " + std::to_string(a.l) + "," + std::to_string(a.t) + " less " +
                       (h < 0 ? std::string("nothing") : holeKind.what + std::string(" ") + std::to_string(h)));
          for (const POINT origin : origins) {
            const Shape shape = kind.make(a.l, a.t, a.r, a.b, a.d);
            Shape hole;
            if (h >= 0) hole = holeKind.make(holes[h].l, holes[h].t, holes[h].r, holes[h].b, holes[h].d);
            // The reference: the region is built and cut in logical coordinates, and FillRgn then
            // applies the origin to it.
            auto byRegions = [&](Surface& s) {
              SetViewportOrgEx(s.dc(), origin.x, origin.y, nullptr);
              HRGN region = kind.region(a.l, a.t, a.r, a.b, a.d);
              if (h >= 0) {
                HRGN cut = holeKind.region(holes[h].l, holes[h].t, holes[h].r, holes[h].b, holes[h].d);
                CombineRgn(region, region, cut, RGN_DIFF);
                DeleteObject(cut);
              }
              HBRUSH brush = CreateSolidBrush(RGB(20, 90, 160));
              FillRgn(s.dc(), region, brush);
              DeleteObject(brush);
              DeleteObject(region);
            };
            // Sets the origin itself because DrawUnderClips also calls it, on surfaces of its own.
            // The clips in that list are not shifted by it.
            auto byShape = [&](Surface& s) {
              SetViewportOrgEx(s.dc(), origin.x, origin.y, nullptr);
              qv::gdi::FillShape(s.dc(), shape, h >= 0 ? &hole : nullptr, RGB(20, 90, 160));
            };
            Surface expected(48, 36), filled(48, 36);
            byRegions(expected);
            byShape(filled);
            for (int y = 0; y < 36; ++y)
              for (int x = 0; x < 48; ++x) ASSERT_EQ(filled.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
            // DrawUnderClips sets the shape fill against its own unclipped drawing, which the loop
            // above has just matched with the region's, so the clipped pixels are tied to the
            // region as well.
            const std::vector<ClipOutcome> outcomes =
                DrawUnderClips(48, 36, byShape,
                               {{"rectangle", nullptr, CreateRectRgn(5, 4, 40, 30)},
                                {"ellipse", nullptr, CreateEllipticRgn(0, 0, 48, 36)}});
            for (const ClipOutcome& outcome : outcomes) EXPECT_EQ(outcome.mismatch, "");
          }
        }
      }
    }
  }
}

}  // namespace
