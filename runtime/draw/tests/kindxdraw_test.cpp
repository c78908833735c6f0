// Kind drawers, page backgrounds and gauges.
#include <gtest/gtest.h>

#include "fixture.h"
#include "velkordraw/kindxdraw.h"

using namespace drawtest;

namespace {

// Small projects are written record by record, loaded through the data reader and handed to one
// drawer, whose result is checked on a white canvas by single pixels or as a picture of letters. A
// drawer borrows its object and state from the project, so the project stays in scope while the
// drawer runs. Except for lines, the position is set before Draw, and gauges also need their level
// from SetData first. Draw answers 1 when it has drawn and 0 when there was nothing to draw. The
// paper, face, key and ink colours differ from one another, so a pixel's colour tells which step
// painted it last.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(0, 0, 200);
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kInk = RGB(10, 120, 20);

// With style 0 and no contrast the body has one face colour and one frame colour, so pixels can be
// compared exactly. The default frame of 0 lets the face reach the edge of the rectangle.
Appear Flat(unsigned frame = 0) {
  return Appear{.face = kFace,
                .faceFlag = 0,
                .frame = RGB(200, 0, 0),
                .style = 0,
                .frameB = frame,
                .frameFlag = 0,
                .depth = 0,
                .contrast = 0,
                .frameContrast = 0,
                .frameStyle = 0};
}

// The button sits against the inside of the frame: with a frame of 2 in a 100 x 30 box its right
// edge is 100 - 2 = 98, its left edge 98 - 16 = 82, and it runs from row 2 to row 28.
TEST(ComboDrawer, DropDownButtonAndArrowInsideTheFrame) {
  LoadedProject p(Page{}, {[](Dl& d) {
                    Combo(d, Generic{.left = 0, .top = 0, .right = 100, .bottom = 30, .shape = 0, .style = 0}, Flat(2),
                          Text{});
                  }});
  Canvas c(110, 40);
  CComboXDraw draw(p.Object(0), p.State(0), 0);
  draw.SetPosition(p.Object(0)->GetPosition());
  EXPECT_EQ(draw.Draw(c.dib()), 1);
  // Rectangle(82, 2, 98, 28) in light grey with the black pen; arrow
  // (87, 14), (93, 14), (90, 17) in black.
  EXPECT_EQ(c.Pixel(82, 2), RGB(0, 0, 0));
  // GDI's Rectangle leaves out its right and bottom edges, so the pen's last pixel is (97, 27) and
  // not (98, 28).
  EXPECT_EQ(c.Pixel(97, 27), RGB(0, 0, 0));
  EXPECT_EQ(c.Pixel(83, 3), RGB(192, 192, 192));
  EXPECT_EQ(c.Pixel(96, 26), RGB(192, 192, 192));
  EXPECT_EQ(c.Pixel(98, 10), RGB(200, 0, 0));  // the frame beyond the button
  EXPECT_EQ(c.Pixel(87, 14), RGB(0, 0, 0));
  EXPECT_EQ(c.Pixel(92, 14), RGB(0, 0, 0));
  EXPECT_EQ(c.Pixel(89, 16), RGB(0, 0, 0));  // the fill's last centre
  EXPECT_EQ(c.Pixel(90, 17), RGB(0, 0, 0));  // the outline's corner
  // One row below the tip and one column left of the arrow the button's grey must still show,
  // which bounds the arrow's size.
  EXPECT_EQ(c.Pixel(90, 18), RGB(192, 192, 192));
  EXPECT_EQ(c.Pixel(86, 14), RGB(192, 192, 192));
}

// The blank points lie beside the inked ones, so a line that is too thick, or that grows to the
// wrong side, fails as surely as one that is missing.
struct LineCase {
  const char* what;
  Generic g;
  std::uint32_t thickness;
  std::vector<POINT> inked;
  std::vector<POINT> blank;
};

// A line of thickness n is n one-pixel lines, each moved by one step from the last. From (10, 50)
// to (110, 40) the step is (0, -1), so thickness 3 inks rows 50, 49 and 48 of column 10 and leaves
// 47 blank. The end point is not inked, as usual with GDI lines: the line up to (20, 10) leaves
// that pixel white.
TEST(LineDrawer, ThickLinesAreParallelOnePixelLines) {
  const LineCase cases[] = {
      {"mostly right: (0, -1) steps",
       Generic{.left = 10, .top = 50, .right = 110, .bottom = 40},
       3,
       {{10, 50}, {10, 49}, {10, 48}},
       {{10, 47}, {10, 51}}},
      {"straight up: the second line to the right",
       Generic{.left = 20, .top = 60, .right = 20, .bottom = 10},
       2,
       {{20, 60}, {21, 60}, {20, 30}, {21, 30}},
       {{19, 30}, {22, 30}, {20, 10}}},
      {"straight down: to the left",
       Generic{.left = 20, .top = 10, .right = 20, .bottom = 60},
       2,
       {{20, 10}, {19, 10}},
       {{21, 10}}},
      {"thickness 0 draws nothing",
       Generic{.left = 10, .top = 10, .right = 60, .bottom = 10},
       0,
       {},
       {{10, 10}, {30, 10}}},
  };
  for (const LineCase& lc : cases) {
    // Capturing the case by reference is enough, because the project keeps the loaded data and not
    // the callbacks.
    LoadedProject p(Page{}, {[&](Dl& d) { Line(d, lc.g, kInk, lc.thickness); }});
    Canvas c(128, 80);
    CLineXDraw draw(p.Object(0), p.State(0), 0);
    // The line drawer is given the device context itself and no SetPosition; it takes its end
    // points from the object. Thickness 0 is reported as nothing drawn.
    EXPECT_EQ(draw.Draw(c.dc()), lc.thickness ? 1 : 0) << lc.what;
    for (POINT pt : lc.inked) EXPECT_EQ(c.Pixel(pt.x, pt.y), kInk) << lc.what << " " << pt.x << "," << pt.y;
    for (POINT pt : lc.blank) EXPECT_EQ(c.Pixel(pt.x, pt.y), kWhite) << lc.what << " " << pt.x << "," << pt.y;
  }
}

// SetLineVector gives the step from one parallel line to the next, across the line's main
// direction. A steep line steps sideways: right when it goes up, left when it goes down. A flatter
// one steps up when it goes right and down when it goes left. Equal sides count as flat, so (0, 0)
// to (10, 10) gives (0, -1), while (0, 10) to (5, 0), 5 across and 10 up, gives (1, 0).
TEST(LineDrawer, VectorsOfEveryDirection) {
  struct Case {
    Generic g;
    int dx, dy;
  };
  const Case cases[] = {
      {Generic{.left = 0, .top = 0, .right = 0, .bottom = 0}, 7, 7},     // no direction: unchanged
      {Generic{.left = 0, .top = 10, .right = 5, .bottom = 0}, 1, 0},    // steep up-right
      {Generic{.left = 0, .top = 0, .right = 10, .bottom = 10}, 0, -1},  // diagonal down-right
      {Generic{.left = 0, .top = 0, .right = 5, .bottom = 10}, -1, 0},   // steep down-right
      {Generic{.left = 10, .top = 10, .right = 5, .bottom = 0}, 1, 0},   // steep up-left
      {Generic{.left = 10, .top = 0, .right = 0, .bottom = 5}, 0, 1},    // mostly left
      {Generic{.left = 10, .top = 0, .right = 5, .bottom = 10}, -1, 0},  // steep down-left
  };
  for (const Case& c : cases) {
    LoadedProject p(Page{}, {[&](Dl& d) { Line(d, c.g, kInk, 1); }});
    CLineXDraw draw(p.Object(0), p.State(0), 0);
    // No direction yields 7, so a line without length shows that both arguments were left as they
    // came in.
    int dx = 7, dy = 7;
    draw.SetLineVector(dx, dy);
    EXPECT_EQ(dx, c.dx) << c.g.left << "," << c.g.top << " " << c.g.right << "," << c.g.bottom;
    EXPECT_EQ(dy, c.dy) << c.g.left << "," << c.g.top << " " << c.g.right << "," << c.g.bottom;
  }
}

// A 2 x 2 image: key colour top left, the rest red, green, blue.
qv::image::Image Checker() {
  qv::image::Image img(2, 2, qv::image::Rgba{0, 0, 0, 255});
  // This pixel equals kKey exactly, so it disappears only where the graphic asks for transparency
  // with that colour.
  img.SetPixel(0, 0, qv::image::Rgba{255, 0, 255, 255});
  img.SetPixel(1, 0, qv::image::Rgba{255, 0, 0, 255});
  img.SetPixel(0, 1, qv::image::Rgba{0, 255, 0, 255});
  img.SetPixel(1, 1, qv::image::Rgba{0, 0, 255, 255});
  return img;
}

// The image position is in the page's coordinates, not relative to the object: (4, 4, 8, 8) puts
// the picture at pixel (4, 4) though the object starts there too. The 2 x 2 source becomes 4 x 4,
// two pixels each way for one, and the rest of the 8 x 8 object stays unpainted.
TEST(ImageDrawer, StateImagesStretchToTheImagePositionWithOrWithoutTheKey) {
  for (unsigned transparent : {0u, 1u}) {
    LoadedProject p(Page{}, {[&](Dl& d) {
                      Image(d, Generic{.left = 4, .top = 4, .right = 12, .bottom = 12},
                            Graphic{.name = "check.png",
                                    .transparent = transparent,
                                    .transColor = kKey,
                                    .left = 4,
                                    .top = 4,
                                    .right = 8,
                                    .bottom = 8});
                    }},
                    {ImageResource{"check.png", Checker()}});
    Canvas c(16, 16);
    CImageXDraw draw(p.Object(0), p.State(0));
    draw.SetPosition(p.Object(0)->GetPosition());
    EXPECT_EQ(draw.Draw(c.dib()), 1);
    const std::map<COLORREF, char> legend = {
        {kWhite, '.'}, {kKey, 'k'}, {RGB(255, 0, 0), 'r'}, {RGB(0, 255, 0), 'g'}, {RGB(0, 0, 255), 'b'}};
    // With the key on, the top left quarter shows the paper; with it off, the key colour is
    // painted like any other.
    const std::string want = transparent ? "......\n...rr.\n...rr.\n.ggbb.\n.ggbb.\n......"
                                         : "......\n.kkrr.\n.kkrr.\n.ggbb.\n.ggbb.\n......";
    // The area has a margin of one pixel round the image, so a stretch that runs over an edge is
    // seen.
    EXPECT_EQ(c.Picture(legend, {3, 3, 9, 9}), want) << transparent;
  }
}

// Opaque pictures drawn larger and smaller than they are: destination
// column k shows source column floor(k * width / drawn width), and rows
// likewise. The pictures end at the canvas's last column, so a byte
// written past a row would show on the next row's first pixel.
TEST(ImageDrawer, OpaquePicturesStretchColumnByColumnWithinTheirRectangle) {
  using qv::image::Rgba;
  const Rgba r{255, 0, 0, 255}, g{0, 255, 0, 255}, b{0, 0, 255, 255}, k{0, 0, 0, 255};
  struct Case {
    const char* what;
    std::vector<std::vector<Rgba>> rows;
    RECT at;  // on an 8 x 5 canvas
    const char* want;
  };
  // In the first case column k of 7 shows source floor(k * 3 / 7), which is 0 0 0 1 1 2 2, and row
  // k of 3 shows floor(k * 2 / 3), which is 0 0 1. In the second, floor(k * 5 / 3) gives 0, 1 and
  // 3, so the black column is skipped, not averaged into its neighbours.
  const Case cases[] = {
      {"3 x 2 to 7 x 3", {{r, g, b}, {b, r, g}}, RECT{1, 1, 8, 4}, "........\n.rrrggbb\n.rrrggbb\n.bbbrrgg\n........"},
      {"5 x 1 to 3 x 2", {{r, g, k, b, r}}, RECT{5, 0, 8, 2}, ".....rgb\n.....rgb\n........\n........\n........"},
      {"1 x 1 to the whole canvas", {{g}}, RECT{0, 0, 8, 5}, "gggggggg\ngggggggg\ngggggggg\ngggggggg\ngggggggg"},
      {"4 x 1 to 4 x 1", {{k, b, g, r}}, RECT{4, 4, 8, 5}, "........\n........\n........\n........\n....kbgr"},
  };
  for (const Case& c : cases) {
    // The width comes from the first row, so the rows of a case must have equal length; the loops
    // then set every pixel, and the fill colour does not matter.
    qv::image::Image img(static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size()), Rgba{});
    for (std::size_t y = 0; y < c.rows.size(); ++y)
      for (std::size_t x = 0; x < c.rows[y].size(); ++x)
        img.SetPixel(static_cast<int>(x), static_cast<int>(y), c.rows[y][x]);
    LoadedProject p(
        Page{}, {[&](Dl& d) {
          // The object and its image share one rectangle, so the stretch depends on that rectangle
          // alone.
          Image(
              d, Generic{.left = c.at.left, .top = c.at.top, .right = c.at.right, .bottom = c.at.bottom},
              Graphic{
                  .name = "strip.png", .left = c.at.left, .top = c.at.top, .right = c.at.right, .bottom = c.at.bottom});
        }},
        {ImageResource{"strip.png", img}});
    Canvas canvas(8, 5);
    CImageXDraw draw(p.Object(0), p.State(0));
    draw.SetPosition(p.Object(0)->GetPosition());
    EXPECT_EQ(draw.Draw(canvas.dib()), 1) << c.what;
    const std::map<COLORREF, char> legend = {
        {kWhite, '.'}, {RGB(255, 0, 0), 'r'}, {RGB(0, 255, 0), 'g'}, {RGB(0, 0, 255), 'b'}, {RGB(0, 0, 0), 'k'}};
    // Comparing the whole canvas also proves that nothing outside the rectangle was touched.
    EXPECT_EQ(canvas.Picture(legend, {0, 0, 8, 5}), c.want) << c.what;
  }
}

// The first object carries an empty graphic; the second has a proper image position but names a
// picture the project does not hold. Both must end with 0 and without a failure.
TEST(ImageDrawer, NoGraphicStateOrNoImageDrawsNothing) {
  LoadedProject p(Page{}, {[](Dl& d) { Image(d, Generic{.left = 0, .top = 0, .right = 8, .bottom = 8}, Graphic{}); },
                           [](Dl& d) {
                             Image(d, Generic{.left = 0, .top = 0, .right = 8, .bottom = 8},
                                   Graphic{.name = "missing.png", .right = 8, .bottom = 8});
                           }});
  Canvas c(8, 8);
  for (int i = 0; i < 2; ++i) {
    CImageXDraw draw(p.Object(i), p.State(i));
    draw.SetPosition(p.Object(i)->GetPosition());
    EXPECT_EQ(draw.Draw(c.dib()), 0) << i;
  }
}

// The image position runs from column 5 to column 5, so it has height but no width. That must stop
// only the image: the level of 50 must not take the body and the text with it.
TEST(ButtonDrawer, TranslucentStateWithAnEmptyImagePositionStillShowsBodyAndText) {
  // The fonts are pinned before the project is drawn, since the text count below depends on the
  // font in use.
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  LoadedProject p(Page{}, {[](Dl& d) {
                    Button(d, Generic{.left = 0, .top = 0, .right = 60, .bottom = 30, .shape = 0, .style = 0}, Flat(2),
                           Graphic{.name = "check.png", .left = 5, .top = 5, .right = 5, .bottom = 9},
                           Text{.text = "Go", .colour = 0xFFFFFF, .height = -13}, 50);
                  }},
                  {ImageResource{"check.png", Checker()}});
  Canvas c(64, 32);
  CButtonXDraw draw(p.Object(0), p.State(0), 0);
  draw.SetPosition(RECT{0, 0, 60, 30});
  EXPECT_EQ(draw.Draw(c.dib()), 1);
  EXPECT_EQ(c.Pixel(0, 0), RGB(200, 0, 0));
  // The face is exact, not mixed with the white paper, so the translucent level does not reach the
  // body.
  EXPECT_EQ(c.Pixel(5, 20), kFace);
  // The body covers the whole area counted, so white pixels in it can come only from the white
  // text. The threshold is low to leave the shape of the glyphs open.
  int text = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) text += c.Pixel(x, y) == kWhite;
  EXPECT_GT(text, 5);
  // The image position is put back after the drawing.
  const RECT after = p.State(0)->GetGraphicState()->GetImagePosition();
  EXPECT_EQ(after.left, 5);
  EXPECT_EQ(after.bottom, 9);
}

// The page is 20 x 10 and its image covers only (0, 0, 4, 4). Pixel (10, 5) therefore shows what
// was done to the background, (21, 11) lies beyond the page and must stay white, and (3, 3) falls
// in the image's last quarter, which is blue.
TEST(PageDrawer, BackgroundColourImageAndTransparentPages) {
  struct Case {
    const char* what;
    std::uint32_t bg;
    unsigned flag;
    std::string image;
    unsigned format;
    COLORREF outsideImage;  // a pixel the image does not cover
    int result;
  };
  // The transparent page still answers 1 although it paints nothing. A picture that cannot be
  // found falls back to the colour, while a bitmap that is found leaves the paper around it
  // unpainted.
  const Case cases[] = {
      {"colour", RGB(1, 2, 3), 0, "", 3, RGB(1, 2, 3), 1},
      {"transparent page: nothing painted", RGB(1, 2, 3), 2, "", 3, kWhite, 1},
      {"PNG image: colour first, then the image", RGB(1, 2, 3), 0, "check.png", 3, RGB(1, 2, 3), 1},
      {"bitmap image: no colour fill", RGB(1, 2, 3), 0, "check.bmp", 1, kWhite, 1},
      {"image not found: the colour", RGB(1, 2, 3), 0, "gone.png", 3, RGB(1, 2, 3), 1},
  };
  for (const Case& k : cases) {
    Page page;
    page.bg = k.bg;
    page.bgFlag = k.flag;
    page.width = 20;
    page.height = 10;
    page.graphic = Graphic{.name = k.image, .left = 0, .top = 0, .right = 4, .bottom = 4};
    // Both pictures are in every project, so the name in the page's graphic decides which is used,
    // and gone.png matches neither.
    LoadedProject p(page, {}, {ImageResource{"check.png", Checker(), 3}, ImageResource{"check.bmp", Checker(), 1}});
    Canvas c(24, 12);
    CPageXDraw draw(p.Page());
    draw.SetPosition(RECT{0, 0, 20, 10});
    EXPECT_EQ(draw.Draw(c.dib()), k.result) << k.what;
    EXPECT_EQ(c.Pixel(10, 5), k.outsideImage) << k.what;
    EXPECT_EQ(c.Pixel(21, 11), kWhite) << k.what;
    if (!k.image.empty() && k.image != "gone.png") {
      EXPECT_EQ(c.Pixel(3, 3), RGB(0, 0, 255)) << k.what;
    }
  }
  // A drawer without a page must be harmless to call and report that nothing was drawn.
  CPageXDraw none(nullptr);
  Canvas c(4, 4);
  EXPECT_EQ(none.Draw(c.dib()), 0);
}

// The filled rectangle leaves out its right and bottom edges, and an empty one means that no pixel
// may have the bar's colour.
struct GaugeCase {
  const char* what;
  Generic g;
  unsigned frame;
  Indicator ind;
  unsigned level;
  RECT filled;
};

// The level is a distance in pixels from the inside of the frame. With frame 2 and level 30 the
// bar covers columns 2 to 31, and polarity 1 fills the rest, 32 to 97. The vertical case sets no
// direction; its rectangle is taller than wide, and the bar runs from row 70 to the bottom.
TEST(GaugeDrawer, BarsFillFromTheirPolaritySide) {
  // The bar's blue must differ from the face's blue, or the check outside the bar would fail on
  // the body.
  const COLORREF kBar = RGB(0, 0, 255);
  const GaugeCase cases[] = {
      {"horizontal, frame 2, no indicator graphic: inside the frame",
       Generic{.left = 0, .top = 0, .right = 100, .bottom = 20, .shape = 0, .style = 0}, 2, Indicator{.colour = kBar},
       30, RECT{2, 2, 32, 18}},
      {"polarity 1", Generic{.left = 0, .top = 0, .right = 100, .bottom = 20, .shape = 0, .style = 0}, 2,
       Indicator{.colour = kBar, .polarity = 1}, 30, RECT{32, 2, 98, 18}},
      {"vertical from the level down", Generic{.left = 0, .top = 0, .right = 20, .bottom = 100, .shape = 0, .style = 0},
       0, Indicator{.colour = kBar}, 70, RECT{0, 70, 20, 100}},
      {"polarity 5: nothing", Generic{.left = 0, .top = 0, .right = 100, .bottom = 20, .shape = 0, .style = 0}, 0,
       Indicator{.colour = kBar, .polarity = 5}, 30, RECT{0, 0, 0, 0}},
  };
  for (const GaugeCase& k : cases) {
    LoadedProject p(Page{}, {[&](Dl& d) { Gauge(d, k.g, Flat(k.frame), k.ind); }});
    Canvas c(104, 104);
    CGaugeXDraw draw(p.Object(0), p.State(0), 0);
    draw.SetPosition(p.Object(0)->GetPosition());
    draw.SetData(k.level, 0);
    // An unknown polarity still gives 1, because the body is drawn even when the bar is not.
    EXPECT_EQ(draw.Draw(c.dib()), 1) << k.what;
    for (int y = 0; y < 104; ++y)
      for (int x = 0; x < 104; ++x) {
        // The first wrong pixel ends the test, which keeps a misplaced bar from reporting
        // thousands of failures.
        const bool in = x >= k.filled.left && x < k.filled.right && y >= k.filled.top && y < k.filled.bottom;
        if (in)
          ASSERT_EQ(c.Pixel(x, y), kBar) << k.what << " " << x << "," << y;
        else
          ASSERT_NE(c.Pixel(x, y), kBar) << k.what << " " << x << "," << y;
      }
  }
}

// With alignment 0 the bar starts at the object's own edge and paints over the frame: level 30
// covers columns 0 to 29, where the frame of 2 would otherwise move it to 2 to 31. The named
// picture is not in the project, so the bar is drawn in its colour.
TEST(GaugeDrawer, OuterAlignedIndicatorIgnoresTheFrame) {
  LoadedProject p(Page{}, {[&](Dl& d) {
                    Gauge(d, Generic{.left = 0, .top = 0, .right = 100, .bottom = 20, .shape = 0, .style = 0}, Flat(2),
                          Indicator{.colour = RGB(0, 0, 255)}, Graphic{},
                          Graphic{.name = "x.png", .right = 100, .bottom = 20});
                  }});
  p.State(0);
  // The alignment is changed on the loaded state before drawing; the gauge's state has to be an
  // indicator state with a graphic of its own for that, hence the two checks.
  auto* ind = dynamic_cast<CIndicatorStateXData*>(p.State(0));
  ASSERT_NE(ind, nullptr);
  ASSERT_NE(ind->GetIndicatorGraphicState(), nullptr);
  ind->GetIndicatorGraphicState()->SetIndicatorGraphicAlignment(0);
  Canvas c(104, 24);
  CGaugeXDraw draw(p.Object(0), p.State(0), 0);
  draw.SetPosition(RECT{0, 0, 100, 20});
  draw.SetData(30, 0);
  draw.Draw(c.dib());
  EXPECT_EQ(c.Pixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(c.Pixel(29, 19), RGB(0, 0, 255));
  EXPECT_NE(c.Pixel(30, 10), RGB(0, 0, 255));
}

// Stretched to 100 x 20, the 2 x 2 picture has its key colour in columns 0 to 49 of the upper half
// and green below it. The level cuts the picture rather than squeezing it into the bar.
TEST(GaugeDrawer, IndicatorImageShowsWhereTheBarHasReached) {
  for (bool withImage : {true, false}) {
    LoadedProject p(Page{}, {[&](Dl& d) {
                      Gauge(d, Generic{.left = 0, .top = 0, .right = 100, .bottom = 20, .shape = 0, .style = 0}, Flat(),
                            Indicator{.colour = RGB(0, 0, 255), .colourFlag = 2}, Graphic{},
                            Graphic{.name = withImage ? "check.png" : "gone.png", .right = 100, .bottom = 20});
                    }},
                    {ImageResource{"check.png", Checker()}});
    Canvas c(104, 24);
    CGaugeXDraw draw(p.Object(0), p.State(0), 0);
    draw.SetPosition(RECT{0, 0, 100, 20});
    draw.SetData(30, 0);
    draw.Draw(c.dib());
    if (withImage) {
      // No colour fill; the image's left half (key, then green) up to 30.
      EXPECT_EQ(c.Pixel(10, 5), kKey);
      EXPECT_EQ(c.Pixel(29, 15), RGB(0, 255, 0));
      // The full picture would show the key colour here and red at column 60, so the face colour
      // proves the cut at 30.
      EXPECT_EQ(c.Pixel(30, 5), kFace);
      EXPECT_EQ(c.Pixel(60, 5), kFace);
    } else {
      EXPECT_EQ(c.Pixel(10, 5), RGB(0, 0, 255));  // no image: the colour anyway
      EXPECT_EQ(c.Pixel(30, 5), kFace);
    }
  }
}

// Type 1 marks the level with a line in place of a bar, and dim 1 adds a second line for the
// second value of SetData.
TEST(GaugeDrawer, LinesAndCrosshairs) {
  const COLORREF kLine = RGB(0, 0, 255);
  // Horizontal line at level 10, thickness 3, no frame: rows 10 to 12.
  {
    LoadedProject p(Page{}, {[&](Dl& d) {
                      Gauge(d, Generic{.left = 0, .top = 0, .right = 40, .bottom = 40, .shape = 0, .style = 0}, Flat(),
                            Indicator{.colour = kLine, .type = 1, .thickness = 3});
                    }});
    Canvas c(44, 44);
    CGaugeXDraw draw(p.Object(0), p.State(0), 0);
    draw.SetPosition(RECT{0, 0, 40, 40});
    draw.SetData(10, 0);
    draw.Draw(c.dib());
    EXPECT_EQ(c.Pixel(20, 9), kFace);
    EXPECT_EQ(c.Pixel(20, 10), kLine);
    EXPECT_EQ(c.Pixel(20, 12), kLine);
    EXPECT_EQ(c.Pixel(20, 13), kFace);
  }
  // A level past the bottom is held at P.bottom - fw - t.
  {
    LoadedProject p(Page{}, {[&](Dl& d) {
                      Gauge(d, Generic{.left = 0, .top = 0, .right = 40, .bottom = 40, .shape = 0, .style = 0}, Flat(),
                            Indicator{.colour = kLine, .type = 1, .thickness = 3});
                    }});
    Canvas c(44, 44);
    CGaugeXDraw draw(p.Object(0), p.State(0), 0);
    draw.SetPosition(RECT{0, 0, 40, 40});
    // The line is held at 40 - 0 - 3 = 37, so it keeps its full thickness in rows 37 to 39 and
    // does not leave the object.
    draw.SetData(500, 0);
    draw.Draw(c.dib());
    EXPECT_EQ(c.Pixel(20, 36), kFace);
    EXPECT_EQ(c.Pixel(20, 37), kLine);
    EXPECT_EQ(c.Pixel(20, 39), kLine);
  }
  // Crosshair: vertical at 20, horizontal at 5, crossing cut out in the face colour.
  {
    LoadedProject p(Page{}, {[&](Dl& d) {
                      Gauge(d, Generic{.left = 0, .top = 0, .right = 40, .bottom = 40, .shape = 0, .style = 0}, Flat(),
                            Indicator{.colour = kLine, .dim = 1, .type = 1, .thickness = 2});
                    }});
    Canvas c(44, 44);
    CGaugeXDraw draw(p.Object(0), p.State(0), 0);
    draw.SetPosition(RECT{0, 0, 40, 40});
    // The first value places the vertical line in columns 20 and 21, the second the horizontal one
    // in rows 5 and 6.
    draw.SetData(20, 5);
    draw.Draw(c.dib());
    EXPECT_EQ(c.Pixel(2, 5), kLine);
    EXPECT_EQ(c.Pixel(20, 30), kLine);
    EXPECT_EQ(c.Pixel(20, 5), kFace);
    // This is the far corner of the 2 x 2 crossing, so the whole of it is cut out and not just its
    // first pixel.
    EXPECT_EQ(c.Pixel(21, 6), kFace);
  }
}

}  // namespace
