// The text drawer: layout by sector, margins, formatting, plain and
// rendered styles, with pinned fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>

#include "fixture.h"
#include "qvcore/codec.h"
#include "qvtest/testsupport.h"
#include "velkordraw/kindxdraw.h"

using namespace drawtest;

namespace {

// The face colour of most objects here. Tests also compare pixels with it to tell untouched face
// from text.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

// Fixture shared by the tests. It keeps no state of its own: each test builds its own project and
// surface, so the fonts are the one thing set up in common.
class TextDrawer : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The pixel hashes further down hold for one set
  // of glyph shapes, so they mean nothing unless the fonts are fixed first.
  static void SetUpTestSuite() { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

// Fills in the look of a bordered object. The parameter called frame goes to frameB, the width
// that the margin test varies, and not to the field called frame, which is a fixed red.
Appear Face(COLORREF face, unsigned frame = 0, unsigned style = 0) {
  return Appear{.face = face,
                .faceFlag = 0,
                .frame = RGB(200, 0, 0),
                .style = style,
                .frameB = frame,
                .frameFlag = 0,
                .depth = 0,
                .contrast = 0,
                .frameContrast = 0,
                .frameStyle = 0};
}

// Makes a plain rectangle with shape and style 0. A test that needs another object style changes
// the returned value before handing it to Border.
Generic Box(int l, int t, int r, int b) {
  return Generic{.left = l, .top = t, .right = r, .bottom = b, .shape = 0, .style = 0};
}

TEST_F(TextDrawer, CodePagesChooseTheLocaleName) {
  LoadedProject p(Page{}, {[](Dl& d) { Border(d, Box(0, 0, 40, 20), Face(kWhite), Text{.text = "x"}); }});
  struct Case {
    int cp;
    const char* locale;
    UINT drawerCp;
  };
  // For 1252 the drawer reports code page 0, while the three double-byte pages come back as their
  // own number. The expected value is therefore kept apart from the page that is set.
  for (Case c : {Case{1361, "Korean", 1361}, Case{1252, "English", 0}, Case{932, "Japanese", 932},
                 Case{950, "chinese-traditional", 950}}) {
    ASSERT_TRUE(qv::SetAnsiCodePage(c.cp));
    // Made anew for each case and after the page is set, so that each drawer starts out under the
    // page it is checked against.
    CTextXDraw t(p.Object(0), p.State(0));
    EXPECT_STREQ(t.GetLocaleName(), c.locale);
    EXPECT_EQ(t.GetCodePage(), static_cast<int>(c.drawerCp));
  }
  // The page outlives the test, so it is put back to 1252, which the later tests take as their
  // starting point.
  qv::SetAnsiCodePage(1252);
}

TEST_F(TextDrawer, NothingForEmptyTextOrAnEmptyRectangle) {
  LoadedProject p(Page{}, {[](Dl& d) { Border(d, Box(0, 0, 40, 20), Face(kWhite), Text{.text = "abc"}); }});
  Canvas c(48, 24);
  {
    CTextXDraw t(p.Object(0), p.State(0));
    // Left equals right, so the rectangle is 0 wide though 15 high. One empty dimension is enough
    // for Draw to return 0, even with the text "abc" in the state.
    t.SetPosition(RECT{5, 5, 5, 20});
    EXPECT_EQ(t.Draw(c.dib()), 0);
  }
  p.State(0)->GetTextState()->SetDrawText("");
  CTextXDraw t(p.Object(0), p.State(0));
  t.SetPosition(RECT{0, 0, 40, 20});
  EXPECT_EQ(t.Draw(c.dib()), 0);
  // The text changes in the state while the drawer t stays the same, so this second call has to
  // cope with a state altered since the drawer was made.
  p.State(0)->GetTextState()->SetDrawText("\n\n");
  EXPECT_EQ(t.Draw(c.dib()), 0);  // only line feeds: no line to draw
}

// The two objects differ in the text's type alone: 1 marks the indirect text that gets its line
// ends rewritten, 0 the text that passes through untouched.
TEST_F(TextDrawer, IndirectTextGetsCrLfLineEnds) {
  LoadedProject p(Page{}, {[](Dl& d) { Border(d, Box(0, 0, 40, 20), Face(kWhite), Text{.type = 1, .text = "x"}); },
                           [](Dl& d) { Border(d, Box(0, 0, 40, 20), Face(kWhite), Text{.type = 0, .text = "x"}); }});
  CTextXDraw::TextBuffer in;
  // Holds both cases at once: the lone \r after a must gain a \n, while the \r\n after b must not
  // be doubled.
  in.bytes = "a\rb\r\nc";
  EXPECT_EQ(CTextXDraw(p.Object(0), p.State(0)).FormatIndirectText(in).bytes, "a\r\nb\r\nc");
  EXPECT_EQ(CTextXDraw(p.Object(1), p.State(1)).FormatIndirectText(in).bytes, "a\rb\r\nc");
  CTextXDraw::TextBuffer wide;
  wide.unicode = true;
  // Wide text goes the other way. Each \n is dropped and the \r stays, so "\r\n" shrinks to "\r"
  // and the last "\n" vanishes, leaving "a\rb".
  wide.wide = u"a\r\nb\n";
  EXPECT_EQ(CTextXDraw(p.Object(0), p.State(0)).FormatIndirectText(wide).wide, u"a\rb");
}

TEST_F(TextDrawer, LineCounting) {
  EXPECT_EQ(CTextXDraw::GetNumOfLines(""), 0);
  EXPECT_EQ(CTextXDraw::GetNumOfLines("\n"), 0);
  // Empty lines do not count: the text has two line feeds in a row, yet only a and b are counted.
  // The same rule gives 0 for a lone "\n".
  EXPECT_EQ(CTextXDraw::GetNumOfLines("a\n\nb"), 2);
}

TEST_F(TextDrawer, MarginsKeepTextOffTheEdge) {
  // A frame of 3 still gives a margin of 8, while a frame of 12 pushes the margin out to 12. The
  // box starts at 10, so the text is expected at 18 and then at 22.
  for (auto [frame, margin] : {std::pair{3, 8}, {12, 12}}) {
    // The init capture copies the structured binding into an ordinary variable, since C++17 does
    // not let a lambda capture a binding directly.
    LoadedProject p(Page{}, {[&, frame = frame](Dl& d) {
                      // Justification 0 is the top left sector. There the text touches both
                      // margins, so its left and top show the margin without any centring
                      // arithmetic.
                      Border(d, Box(10, 10, 90, 50), Face(kWhite, frame), Text{.text = "ab", .justification = 0});
                    }});
    CTextXDraw t(p.Object(0), p.State(0));
    t.SetPosition(RECT{10, 10, 90, 50});
    Canvas c(100, 60);
    CTextXDraw::TextBuffer b;
    b.bytes = "ab";
    const RECT r = t.SetTextLocation(c.dc(), b);
    EXPECT_EQ(r.left, 10 + margin) << frame;
    EXPECT_EQ(r.top, 10 + margin) << frame;
  }
}

// Needs one line of text together with a scroll number and the limited flag. The object asks for
// sector 4, the middle, but only the horizontal centring survives.
TEST_F(TextDrawer, OneLineScrollingTextMovesToTheTopRow) {
  LoadedProject p(Page{}, {[](Dl& d) {
                    Border(d, Box(0, 0, 80, 60), Face(kWhite),
                           Text{.text = "ab", .scroll = 5, .justification = 4, .limited = 1});
                  }});
  CTextXDraw t(p.Object(0), p.State(0));
  t.SetPosition(RECT{0, 0, 80, 60});
  t.SetTextSector(TextSectorFormat(4));
  EXPECT_EQ(t.GetTextFormat(), static_cast<UINT>(DT_CENTER));  // vertical flags dropped
  CTextXDraw::TextBuffer b;
  b.bytes = "ab";
  // Stands for a measured block 14 wide and 15 high. Centred vertically in 60 it would start at
  // 22, so a top of 8 shows that the block went to the top margin instead. Horizontally it is
  // still centred, at (80 - 14) / 2 = 33.
  RECT r{0, 0, 14, 15};
  t.JustifyText(&r, b);
  EXPECT_EQ(r.top, 8);
  EXPECT_EQ(r.left, (80 - 14) / 2);
}

TEST_F(TextDrawer, ScrollOffsetsPickTheLinesAfterThem) {
  // Offset 1 drops the first line and keeps the rest with its line ends. Offset 5 is past the
  // three lines and, without the limited flag, leaves a single "\n" and not an empty string.
  // Offset 0 changes nothing.
  for (auto [offset, limited, want] : {std::tuple{1, 0, "two\r\nthree"}, {5, 0, "\n"}, {0, 0, "one\r\ntwo\r\nthree"}}) {
    // Both bindings are copied by init captures. The casts below are needed because a braced
    // initialiser refuses to narrow an int variable to unsigned.
    LoadedProject p(Page{}, {[&, offset = offset, limited = limited](Dl& d) {
                      Border(d, Box(0, 0, 200, 100), Face(kWhite),
                             Text{.text = "x",
                                  .justification = 0,
                                  .textStyle = 1,
                                  .scrollOffset = static_cast<unsigned>(offset),
                                  .limited = static_cast<unsigned>(limited)});
                    }});
    CTextXDraw t(p.Object(0), p.State(0));
    t.SetPosition(RECT{0, 0, 200, 100});
    int lineHeight = 0;
    // Only lends a device context to measure with. The space for the text comes from SetPosition,
    // so the canvas can be much smaller than the object.
    Canvas c(8, 8);
    // The text is passed in, so the object's own "x" plays no part. The line height comes back
    // through the last argument.
    EXPECT_EQ(t.FormatText("one\r\ntwo\r\nthree", c.dc(), lineHeight), want) << offset;
    EXPECT_GT(lineHeight, 0);
  }
}

TEST_F(TextDrawer, WrappingKeepsAWordWiderThanTheObjectOnTheFirstLine) {
  LoadedProject p(Page{}, {[](Dl& d) {
                    Border(d, Box(0, 0, 40, 100), Face(kWhite),
                           Text{.text = "x", .justification = 0, .textStyle = 1, .wrapped = 1});
                  }});
  CTextXDraw t(p.Object(0), p.State(0));
  t.SetPosition(RECT{0, 0, 40, 100});
  // The work context of the rendered styles: the font at twice the height,
  // white text on a monochrome bitmap.
  HDC work = CreateCompatibleDC(nullptr);
  // Copied so that the height can be changed without touching the state's own font. A height of
  // -13 becomes -13 * 2 - 2 = -28.
  LOGFONTA lf = *p.State(0)->GetTextState()->GetFont();
  lf.lfHeight = lf.lfHeight * 2 - 2;
  auto font = std::make_unique<qv::gdi::testing::SelectedFont>(work, lf);
  TEXTMETRICA tm;
  GetTextMetricsA(work, &tm);
  // A new memory context holds a monochrome bitmap, and a bitmap compatible with it is monochrome
  // too. It must therefore be created from work before any colour bitmap is selected there.
  HBITMAP bitmap = CreateCompatibleBitmap(work, tm.tmMaxCharWidth + 50, tm.tmHeight + 16);
  HGDIOBJ old = SelectObject(work, bitmap);
  SetTextColor(work, RGB(255, 255, 255));
  SetBkMode(work, TRANSPARENT);
  // The first word is wider than the object but is neither cut nor pushed down behind an empty
  // line. The break comes after it, where "\r\n" takes the place of the space.
  EXPECT_EQ(t.FormatWordWrapText(work, bitmap, "Wonderfully ok"), "Wonderfully\r\nok");
  EXPECT_EQ(t.FormatWordWrapText(work, bitmap, "Wonderfully"), "Wonderfully");  // one piece: unchanged
  EXPECT_EQ(t.FormatWordWrapText(work, bitmap, "a b"), "a b");
  // GDI does not delete a bitmap that is still selected in a context, so the old one goes back in
  // first.
  SelectObject(work, old);
  DeleteObject(bitmap);
  // The font is held by pointer so that it can be let go here, while its device context still
  // exists. Left to the end of the scope it would go after DeleteDC.
  font.reset();
  DeleteDC(work);
}

TEST_F(TextDrawer, PressedShadedObjectsMoveTheirTextByTwo) {
  // Face style 2 is the shaded one. The shift hangs on it: a later test draws a pressed object
  // with face and object style 0 and expects the same picture as unpressed.
  LoadedProject p(Page{}, {[](Dl& d) { Border(d, Box(0, 0, 80, 40), Face(kWhite, 0, 2), Text{.text = "ab"}); }});
  Canvas c(8, 8);
  CTextXDraw::TextBuffer b;
  b.bytes = "ab";
  // The last constructor argument is the pressed flag. Both drawers share one object, one state
  // and one rectangle, so any difference in the text's place comes from that flag.
  CBorderXDraw up(p.Object(0), p.State(0), 0);
  up.SetPosition(RECT{0, 0, 80, 40});
  CBorderXDraw down(p.Object(0), p.State(0), 1);
  down.SetPosition(RECT{0, 0, 80, 40});
  const RECT a = up.SetTextLocation(c.dc(), b), z = down.SetTextLocation(c.dc(), b);
  EXPECT_EQ(z.left - a.left, 2);
  EXPECT_EQ(z.top - a.top, 2);
}

// Plain text: the block measured with the state's font and placed by the
// sector's column and row, margin 8 (no frame).
TEST_F(TextDrawer, PlainTextInEverySector) {
  // The sector number holds both directions: sector % 3 is the column and sector / 3 the row.
  // Sector 5 is column 2, row 1, so the text sits at the right margin and halfway down.
  constexpr int W = 64, H = 48;
  for (unsigned sector = 0; sector <= 8; ++sector) {
    LoadedProject p(Page{}, {[&](Dl& d) {
                      Border(d, Box(0, 0, W, H), Face(kWhite),
                             Text{.text = "Ab", .colour = 0, .justification = sector, .height = -13});
                    }});
    Canvas got(W, H);
    CBorderXDraw draw(p.Object(0), p.State(0), 0);
    draw.SetPosition(RECT{0, 0, W, H});
    ASSERT_EQ(draw.Draw(got.dib()), 1);
    Canvas want(W, H);
    qv::gdi::testing::SelectedFont font(want.dc(), "Arial", -13);
    RECT block{0, 0, W, H};
    // DT_CALCRECT draws nothing and only resizes the rectangle. Because block starts at 0,0, its
    // right and bottom are the width and height of the text.
    DrawTextA(want.dc(), "Ab", 2, &block, DT_CALCRECT | DT_NOPREFIX | DT_CENTER);
    const int tw = block.right, th = block.bottom;
    const int col = static_cast<int>(sector % 3), row = static_cast<int>(sector / 3);
    const int x = col == 0 ? 8 : col == 1 ? (W - tw) / 2 : W - tw - 8;
    const int y = row == 0 ? 8 : row == 1 ? (H - th) / 2 : H - th - 8;
    SetBkMode(want.dc(), TRANSPARENT);
    TextOutA(want.dc(), x, y, "Ab", 2);
    // Both surfaces are turned into pictures with the same legend, so a misplaced glyph shows up
    // as a difference in shape when the comparison fails.
    const std::map<COLORREF, char> legend = {{kWhite, '.'}, {kInk, '#'}};
    EXPECT_EQ(got.Picture(legend, {0, 0, W, H}), want.Picture(legend, {0, 0, W, H})) << sector;
  }
}

TEST_F(TextDrawer, FringeSurroundsTheText) {
  LoadedProject p(Page{}, {[](Dl& d) {
                    // Colours are COLORREF numbers with red in the lowest byte, so 0xFF0000 is
                    // blue. That is why the fringe is counted as RGB(0, 0, 255) below.
                    Border(d, Box(0, 0, 48, 32), Face(kWhite),
                           Text{.text = "I", .colour = 0, .fringe = 1, .fringeColor = 0xFF0000});
                  }});
  Canvas c(48, 32);
  CBorderXDraw draw(p.Object(0), p.State(0), 0);
  draw.SetPosition(RECT{0, 0, 48, 32});
  draw.Draw(c.dib());
  int ink = 0, fringe = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) {
      const COLORREF px = c.Pixel(x, y);
      if (px == kInk) {
        ++ink;
        // every ink pixel has fringe or ink on its left and right
        EXPECT_TRUE(c.Pixel(x - 1, y) != kWhite && c.Pixel(x + 1, y) != kWhite) << x << "," << y;
      }
      fringe += px == RGB(0, 0, 255);
    }
  EXPECT_GT(ink, 5);
  EXPECT_GT(fringe, ink);
}

// Draws one short text in a rendered style as soon as it is made, so that a test has only to look
// at the canvas. The styles used with it are 1 for smooth, 2 for embossed and 4 for drop shadow.
// The text colour 0x0000FF is pure red, RGB(255, 0, 0), in COLORREF order.
struct Rendered {
  Rendered(unsigned style, COLORREF face, unsigned contrast, const char* text = "I")
      : project(
            Page{}, {[=](Dl& d) {
              Border(
                  d, Box(0, 0, 48, 40), Face(face),
                  Text{.text = text, .colour = 0x0000FF, .height = -20, .textStyle = style, .textContrast = contrast});
            }}),
        canvas(48, 40) {
    CBorderXDraw draw(project.Object(0), project.State(0), 0);
    draw.SetPosition(RECT{0, 0, 48, 40});
    draw.Draw(canvas.dib());
  }
  // Counts exact matches over the whole surface. Blended edge pixels are not included in the count
  // of the text colour.
  int Count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 48; ++x) n += canvas.Pixel(x, y) == c;
    return n;
  }
  LoadedProject project;
  Canvas canvas;
};

TEST_F(TextDrawer, SmoothTextBlendsItsEdges) {
  // O is curved all the way round, so many of its edge pixels are only partly covered and must
  // come out between the red text and the white face.
  Rendered r(1, kWhite, 0, "O");
  EXPECT_GT(r.Count(RGB(255, 0, 0)), 5);
  int between = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 48; ++x) {
      const COLORREF p = r.canvas.Pixel(x, y);
      between += p != kWhite && p != RGB(255, 0, 0);
    }
  EXPECT_GT(between, 5);
}

TEST_F(TextDrawer, SmoothTextPartlyOffTheSurfaceKeepsWhatLandsOnIt) {
  // The same object drawn whole, and moved past the left and the right
  // edge of the surface: every pixel that lands on the surface is the one
  // of the whole drawing.
  LoadedProject project(Page{}, {[](Dl& d) {
                          Border(
                              d, Box(0, 0, 48, 40), Face(kWhite),
                              Text{.text = "MW", .colour = 0x0000FF, .height = -24, .textStyle = 1, .textContrast = 0});
                        }});
  // Moves the whole object while the surface stays at 48 by 40, so part of the object falls
  // outside it.
  auto drawAt = [&](int left) {
    auto canvas = std::make_unique<Canvas>(48, 40);
    CBorderXDraw draw(project.Object(0), project.State(0), 0);
    draw.SetPosition(RECT{left, 0, left + 48, 40});
    draw.Draw(canvas->dib());
    return canvas;
  };
  const auto whole = drawAt(0);
  int blended = 0;
  for (const int shift : {-17, -30, 9, 25}) {
    const auto moved = drawAt(shift);
    // Visits just the columns where the moved object and the surface overlap. With shift -17, x
    // runs from 0 to 30 and is compared with columns 17 to 47 of the whole drawing. With shift 9,
    // x runs from 9 to 47 and is compared with columns 0 to 38.
    for (int y = 0; y < 40; ++y)
      for (int x = std::max(0, shift); x < std::min(48, 48 + shift); ++x) {
        const COLORREF p = whole->Pixel(x - shift, y);
        blended += p != kWhite && p != RGB(255, 0, 0);
        ASSERT_EQ(moved->Pixel(x, y), p) << "shift " << shift << " at " << x << "," << y;
      }
  }
  // Proves that the compared areas held blended edges, and not just plain face and solid text that
  // would match easily.
  EXPECT_GT(blended, 10);
}

// A display list's font height may be any 32-bit number: the rendered
// styles' work font at twice the height is held within the range, so the
// heights past it draw as the largest font the drawing layer draws.
TEST_F(TextDrawer, ARenderedTextOfAnyFontHeightDrawsAsTheLargestFont) {
  // Draws with one height and style and gives back a hash of the picture, so that two heights can
  // be compared without keeping their surfaces.
  auto drawn = [](int height, unsigned style) {
    LoadedProject project(Page{}, {[=](Dl& d) {
                            Border(d, Box(0, 0, 48, 40), Face(kWhite),
                                   Text{.text = "W", .colour = 0x0000FF, .height = height, .textStyle = style});
                          }});
    Canvas canvas(48, 40);
    CBorderXDraw draw(project.Object(0), project.State(0), 0);
    draw.SetPosition(RECT{0, 0, 48, 40});
    draw.Draw(canvas.dib());
    return PixelHash(canvas, 48, 40);
  };
  for (unsigned style : {1u, 4u}) {
    // Negative and positive heights have references of their own, because GDI takes a negative
    // height as that of the characters and a positive one as that of the whole cell.
    const std::uint64_t lowest = drawn(-100000, style);
    // The value -1073741825 is the first whose double, -2147483650, falls below INT_MIN. On the
    // positive side 1073741824 doubles to 2147483648, one more than INT_MAX.
    for (int height : {INT_MIN, INT_MIN + 1, -1073741825, -2000000000})
      EXPECT_EQ(drawn(height, style), lowest) << height << ", style " << style;
    const std::uint64_t highest = drawn(100000, style);
    for (int height : {INT_MAX, 1073741824, 2000000000})
      EXPECT_EQ(drawn(height, style), highest) << height << ", style " << style;
  }
}

TEST_F(TextDrawer, DropShadowIsAHalfStrengthBlackCopyTwoRightThreeDown) {
  // The smooth drawing tells where the letter itself lies. The shadowed one has the same text,
  // face and height, so what it adds can be read off against the first.
  Rendered smooth(1, kWhite, 0);
  Rendered shadow(4, kWhite, 0);
  int shadowed = 0;
  // Stops 3 rows and 2 columns early, so that x + 2 and y + 3 reach at most 47 and 39, the last
  // column and row of the surface.
  for (int y = 0; y < 37; ++y)
    for (int x = 0; x < 46; ++x) {
      if (smooth.canvas.Pixel(x, y) != RGB(255, 0, 0)) continue;
      const COLORREF below = shadow.canvas.Pixel(x + 2, y + 3);
      // Looks only at places where the letter does not cover its own shadow. Black at half
      // strength over white 255 gives 127, rounded down.
      if (smooth.canvas.Pixel(x + 2, y + 3) == kWhite) {
        EXPECT_EQ(below, RGB(127, 127, 127)) << x << "," << y;
        ++shadowed;
      }
    }
  EXPECT_GT(shadowed, 3);
}

// Red text on grey: light pixels are the only ones with much green, dark
// ones the only ones with little red.
TEST_F(TextDrawer, EmbossedFullContrastIsLitWhiteAndShadedBlack) {
  // Finds the most green and the least red in the picture. Both results are reset on entry, so the
  // same two variables serve for both drawings.
  auto extremes = [](const Rendered& r, int& maxGreen, int& minRed) {
    maxGreen = 0;
    minRed = 255;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 48; ++x) {
        const COLORREF p = r.canvas.Pixel(x, y);
        maxGreen = std::max<int>(maxGreen, GetGValue(p));
        minRed = std::min<int>(minRed, GetRValue(p));
      }
  };
  int maxGreen, minRed;
  Rendered full(2, RGB(128, 128, 128), 100, "H");
  extremes(full, maxGreen, minRed);
  EXPECT_GE(maxGreen, 0xC0);
  EXPECT_LE(minRed, 0x40);
  Rendered none(2, RGB(128, 128, 128), 0, "H");
  extremes(none, maxGreen, minRed);
  // With no contrast a pixel can only lie between red (255, 0, 0) and grey (128, 128, 128). Its
  // green then never passes 128 and its red never drops below it, so anything beyond those bounds
  // must come from lighting or shading.
  EXPECT_LE(maxGreen, 0x80);
  EXPECT_GE(minRed, 0x80);
}

// One drawing of a text object's state: where it is drawn, pressed or not,
// and what is changed in the state before it.
struct Drawing {
  // Names the step in a failure message.
  const char* what;
  RECT position;
  int pressed;
  // May be empty, in which case the step draws the state just as the previous step left it.
  std::function<void(CObjTextStateXData&, LOGFONTA&)> change;
  std::uint64_t plain;     // the hash of the picture in plain text
  std::uint64_t rendered;  // and in smooth (rendered) text
};

// Makes a new surface and a new drawer for each step, so the project's state is the one thing
// carried over from step to step. Changes to it stay in force until a later step undoes them.
std::uint64_t DrawOnce(LoadedProject& p, const Drawing& step) {
  CObjTextStateXData& text = *p.State(0)->GetTextState();
  // The font is altered in place through the const pointer that the state hands out. No setter is
  // called, so nothing announces the change: the drawing has to notice it from the font's own
  // contents.
  if (step.change) step.change(text, const_cast<LOGFONTA&>(*text.GetFont()));
  Canvas c(112, 56);
  CBorderXDraw draw(p.Object(0), p.State(0), step.pressed);
  draw.SetPosition(step.position);
  draw.Draw(c.dib());
  return PixelHash(c, 112, 56);
}

// A state drawn again and again while its text, its font, its place and its
// pressing change and change back: each drawing has the pixels of that
// state as it is now, never those of an earlier drawing.
TEST_F(TextDrawer, EachDrawingFollowsTheStateAsItIsNow) {
  // The second rectangle is the first moved 5 right and 3 down. Its size is the same, so only the
  // place differs.
  const RECT home{4, 4, 104, 48}, moved{9, 7, 109, 51};
  // The inner lambda keeps just the pointer, which is fine for the string literals passed here
  // because they live as long as the program.
  auto setText = [](const char* s) { return [s](CObjTextStateXData& t, LOGFONTA&) { t.SetDrawText(s); }; };
  auto setHeight = [](LONG h) { return [h](CObjTextStateXData&, LOGFONTA& f) { f.lfHeight = h; }; };
  auto setWeight = [](LONG w) { return [w](CObjTextStateXData&, LOGFONTA& f) { f.lfWeight = w; }; };
  // Order matters. Each change is undone by the step after it, and each such step expects the hash
  // of "as loaded" again. A new step that is not undone would alter the pictures of all the steps
  // that follow it.
  const Drawing steps[] = {
      {"as loaded", home, 0, nullptr, 0x39BEE542FB9B9933ull, 0x9223464A7BBBC7FDull},
      {"a join's new text", home, 0, setText("Item 7"), 0xC2F67207DF553B79ull, 0xAD1728FBD45A2926ull},
      {"the text back", home, 0, setText("Item 1"), 0x39BEE542FB9B9933ull, 0x9223464A7BBBC7FDull},
      {"a longer text", home, 0, setText("Item 1 of 9"), 0x4AE8531FC6237A7Dull, 0xCB48CFB133901F5Eull},
      {"the text back again", home, 0, setText("Item 1"), 0x39BEE542FB9B9933ull, 0x9223464A7BBBC7FDull},
      {"a taller font", home, 0, setHeight(-19), 0xFE13AE786C307D5Aull, 0x56A7FBA9885E9537ull},
      {"the font's height back", home, 0, setHeight(-13), 0x39BEE542FB9B9933ull, 0x9223464A7BBBC7FDull},
      {"a bold font", home, 0, setWeight(700), 0xEB135B1576B9C1D5ull, 0x91F4594B4DDA3F98ull},
      {"the font's weight back", home, 0, setWeight(400), 0x39BEE542FB9B9933ull, 0x9223464A7BBBC7FDull},
      {"moved", moved, 0, nullptr, 0x943945878760998Bull, 0x2BE75A9321C19E41ull},
      {"moved back", home, 0, nullptr, 0x39BEE542FB9B9933ull, 0x9223464A7BBBC7FDull},
      {"pressed", home, 1, nullptr, 0x72159B005BC197B3ull, 0x215C3DE2B03361D9ull},
      {"let go", home, 0, nullptr, 0x39BEE542FB9B9933ull, 0x9223464A7BBBC7FDull},
  };
  // Each style gets a freshly loaded project, so the steps start from the same state both times.
  // The style also picks which of the two hashes applies.
  for (unsigned style : {0u, 1u}) {
    LoadedProject p(Page{}, {[style](Dl& d) {
                      Border(d, Box(4, 4, 104, 48), Face(RGB(240, 240, 200), 2, 2),
                             Text{.text = "Item 1", .colour = 0x0000FF, .height = -13, .textStyle = style});
                    }});
    for (const Drawing& step : steps) {
      const std::uint64_t want = style ? step.rendered : step.plain;
      const std::uint64_t got = DrawOnce(p, step);
      EXPECT_EQ(got, want) << step.what << ", style " << style;
    }
  }
}

// Texts whose layouts differ in one input each, drawn one after another
// and again: each keeps its own pixels.
TEST_F(TextDrawer, TextsThatDifferInOneInputKeepTheirOwnPixels) {
  struct Variant {
    const char* what;
    Text text;
    unsigned frame;
    std::uint64_t hash;
    // These have defaults so that most rows can stop after the hash. They are filled by position,
    // so a row that sets the code page must also spell out the three numbers before it.
    unsigned faceStyle = 0, objectStyle = 0;
    int pressed = 0;
    int codePage = 1252;
  };
  const Text base{.text = "one\r\ntwo three", .colour = 0x0000FF, .justification = 4, .height = -13};
  // Edits a copy of the base text and returns it, so one variant never carries over into the next.
  auto with = [&](auto edit) {
    Text t = base;
    edit(t);
    return t;
  };
  // Some hashes are equal on purpose. Pressing an object with face and object style 0 gives the
  // base picture, while a raised face and object style 1 give the same pressed picture as each
  // other.
  const Variant variants[] = {
      {"base", base, 1, 0xE7FDCD0E69E98E78ull},
      {"another sector", with([](Text& t) { t.justification = 0; }), 1, 0x4F5B91AEAC77E5BCull},
      {"a wider frame", with([](Text& t) { t.justification = 0; }), 12, 0xDFA18E3599776A89ull},
      {"a scroll offset", with([](Text& t) { t.scrollOffset = 1; }), 1, 0xDD6070C2C80B6CACull},
      {"wrapped", with([](Text& t) {
         // The text is changed along with the flag, since wrapping needs a long line to show. The
         // next variant has the same words without the flag, so those two differ in wrapping
         // alone.
         t.wrapped = 1;
         t.text = "one two three four five six";
       }),
       1, 0xAD598D263EE68DC4ull},
      {"not wrapped", with([](Text& t) { t.text = "one two three four five six"; }), 1, 0x79452CC76C067F08ull},
      {"fringed", with([](Text& t) {
         t.fringe = 1;
         t.fringeColor = 0x00FF00;
       }),
       1, 0xDC75FBD62D255E2Cull},
      {"smooth", with([](Text& t) { t.textStyle = 1; }), 1, 0x60F6AC2451A9999Full},
      {"smooth, not wrapped", with([](Text& t) {
         t.textStyle = 1;
         t.text = "one two three four five six";
       }),
       1, 0xD3D5B72C43CC7A0Aull},
      {"smooth, another sector", with([](Text& t) {
         t.textStyle = 1;
         t.justification = 0;
       }),
       1, 0x1A9D5A52C0C74A13ull},
      {"smooth, a wider frame", with([](Text& t) {
         // Sector 0 puts the text right at the margin, where the wide frame moves it. In the
         // centred sector a change of margin alone might not show.
         t.textStyle = 1;
         t.justification = 0;
       }),
       12, 0x64FE71ABBBDE7870ull},
      {"smooth, a scroll offset", with([](Text& t) {
         t.textStyle = 1;
         t.scrollOffset = 1;
       }),
       1, 0x11DEAE839C4D69CEull},
      {"scrolled past the end", with([](Text& t) { t.scrollOffset = 5; }), 1, 0x29B943AEAFD518D2ull},
      {"scrolled past the end, limited", with([](Text& t) {
         t.scrollOffset = 5;
         t.limited = 1;
       }),
       1, 0x1463A14580EA79B0ull},
      {"one line, limited", with([](Text& t) {
         t.text = "one";
         t.limited = 1;
       }),
       1, 0xD09C29E919A380B6ull},
      {"one line, limited, joined", with([](Text& t) {
         t.text = "one";
         t.limited = 1;
         // With one line and the limited flag already set, the scroll number is what moves the
         // text to the top row, so this picture must differ from the variant before it.
         t.scroll = 1;
       }),
       1, 0xB86C4FB1C2124DA6ull},
      {"pressed", base, 1, 0xE7FDCD0E69E98E78ull, 0, 0, 1},
      {"pressed, raised face", base, 1, 0xDE15F12AE5B3FE24ull, 1, 0, 1},
      {"pressed, shaded face", base, 1, 0xB51C9A98B6BEAC78ull, 2, 0, 1},
      {"pressed, object style 1", base, 1, 0xDE15F12AE5B3FE24ull, 0, 1, 1},
      {"double-byte code page", with([](Text& t) { t.text = "\x8A\x40\nxy"; }), 1, 0xA925D0E39A9D9B4Aull, 0, 0, 0, 932},
      {"single-byte code page", with([](Text& t) { t.text = "\x8A\x40\nxy"; }), 1, 0xA2FF619A99144A54ull},
  };
  // In the first round a text may be drawn for the first time. In the second, all the others have
  // been drawn in between, and the hashes must still be the same.
  for (int round = 0; round < 2; ++round)
    for (const Variant& v : variants) {
      LoadedProject p(Page{}, {[&](Dl& d) {
                        Generic g = Box(0, 0, 90, 44);
                        g.style = v.objectStyle;
                        Border(d, g, Face(kWhite, v.frame, v.faceStyle), v.text);
                      }});
      // Set before the drawer is made and undone right after Draw. In 932 the byte 0x8A starts a
      // two-byte character, so the two code page variants lay out the same bytes as a different
      // number of characters.
      ASSERT_TRUE(qv::SetAnsiCodePage(v.codePage));
      Canvas c(96, 48);
      CBorderXDraw draw(p.Object(0), p.State(0), v.pressed);
      draw.SetPosition(RECT{0, 0, 90, 44});
      draw.Draw(c.dib());
      qv::SetAnsiCodePage(1252);
      const std::uint64_t got = PixelHash(c, 96, 48);
      EXPECT_EQ(got, v.hash) << v.what << ", round " << round;
    }
}

}  // namespace

namespace {

// One text object drawn on a small surface, and how.
struct OneText {
  // The defaults describe the base drawing: a framed object that fits on the 112 by 56 surface,
  // not pressed, in 1252. A variant overrides only what it is about.
  Text text;
  RECT pos{4, 4, 100, 44};
  unsigned frame = 1, faceStyle = 0, objStyle = 0;
  int pressed = 0;
  int madeIn = 1252, drawnIn = 1252;  // the code pages the drawer is made and drawn in
  bool confined = false;
};

std::uint64_t DrawOne(const OneText& v) {
  LoadedProject p(Page{}, {[&](Dl& d) {
                    Generic g = Box(v.pos.left, v.pos.top, v.pos.right, v.pos.bottom);
                    g.style = v.objStyle;
                    Border(d, g, Face(RGB(240, 240, 200), v.frame, v.faceStyle), v.text);
                  }});
  // The background differs from the face colour, so the hash also depends on where the object's
  // edges lie and on what was left undrawn.
  Canvas c(112, 56, RGB(30, 200, 90));
  if (v.confined) {
    const RECT r{20, 10, 90, 40};
    c.dib()->ConfineTo(&r);
  }
  // The order is the point here: the first page is in force while the drawer is made and placed,
  // the second only when it draws. EXPECT is used because the ASSERT macros need a function that
  // returns void.
  EXPECT_TRUE(qv::SetAnsiCodePage(v.madeIn));
  {
    CBorderXDraw draw(p.Object(0), p.State(0), v.pressed);
    draw.SetPosition(v.pos);
    EXPECT_TRUE(qv::SetAnsiCodePage(v.drawnIn));
    draw.Draw(c.dib());
  }
  qv::SetAnsiCodePage(1252);
  c.dib()->ConfineTo(nullptr);
  return PixelHash(c, 112, 56);
}

// Each text is drawn right after one that differs from it in a single
// input of its layout or rendering, so that whatever is kept from the
// first drawing would be found for the second: each keeps its own pixels.
TEST_F(TextDrawer, ATextDrawnAfterOneDifferingInOneInputKeepsItsOwnPixels) {
  // An edit applied to a copy of the base. The hashes are found by position alone, so a new entry
  // here needs one at the same place in each row of the table below.
  struct Variant {
    const char* what;
    std::function<void(OneText&)> edit;
  };
  const Variant variants[] = {
      {"base", [](OneText&) {}},
      {"another text", [](OneText& v) { v.text.text = "two\r\nthree one"; }},
      {"a taller font", [](OneText& v) { v.text.height = -17; }},
      {"a bold font", [](OneText& v) { v.text.weight = 700; }},
      {"an italic font", [](OneText& v) { v.text.italic = 1; }},
      {"another face", [](OneText& v) { v.text.face = "Courier New"; }},
      {"another sector", [](OneText& v) { v.text.justification = 8; }},
      {"fringed",
       [](OneText& v) {
         v.text.fringe = 1;
         v.text.fringeColor = 0x00FF00;
       }},
      {"scrolled a line", [](OneText& v) { v.text.scrollOffset = 1; }},
      {"scrolled past the end", [](OneText& v) { v.text.scrollOffset = 7; }},
      {"scrolled past the end, limited",
       [](OneText& v) {
         v.text.scrollOffset = 7;
         v.text.limited = 1;
       }},
      {"one line", [](OneText& v) { v.text.text = "one \x8A\x40"; }},
      {"one line, limited, joined",
       [](OneText& v) {
         v.text.text = "one \x8A\x40";
         v.text.limited = 1;
         v.text.scroll = 1;
       }},
      {"a lone carriage return", [](OneText& v) { v.text.text = "one\r\x8A\x40"; }},
      {"a lone carriage return, indirect",
       [](OneText& v) {
         // The bytes are those of the variant before it, and only the type differs. The table
         // expects equal pictures in plain style but different ones in the rendered styles.
         v.text.text = "one\r\x8A\x40";
         v.text.type = 1;
       }},
      {"another colour", [](OneText& v) { v.text.colour = 0x204060; }},
      {"another contrast", [](OneText& v) { v.text.textContrast = 90; }},
      {"a wider frame", [](OneText& v) { v.frame = 9; }},
      {"raised face, pressed",
       [](OneText& v) {
         v.faceStyle = 1;
         v.pressed = 1;
       }},
      {"shaded face, pressed",
       [](OneText& v) {
         v.faceStyle = 2;
         v.pressed = 1;
       }},
      {"object style 1, pressed",
       [](OneText& v) {
         v.objStyle = 1;
         v.pressed = 1;
       }},
      {"moved",
       [](OneText& v) {
         // Sticks out on two sides: 9 pixels past the left edge and, with its bottom at 61 on a
         // surface 56 high, past the lower edge as well.
         v.pos = RECT{-9, 21, 87, 61};
       }},
      {"narrower",
       [](OneText& v) {
         v.pos = RECT{4, 4, 40, 44};
       }},
      {"narrower, wrapped",
       [](OneText& v) {
         // The flag changes the picture in plain style only. In the three rendered styles the
         // table has the hash of the narrower object without it.
         v.pos = RECT{4, 4, 40, 44};
         v.text.wrapped = 1;
       }},
      {"confined", [](OneText& v) { v.confined = true; }},
      {"double-byte code page", [](OneText& v) { v.madeIn = v.drawnIn = 932; }},
      {"made in one code page, drawn in another", [](OneText& v) { v.drawnIn = 932; }},
      {"made in a double-byte code page, drawn in another", [](OneText& v) { v.madeIn = 932; }},
      {"scrolled a line, double-byte code page",
       [](OneText& v) {
         // The expected picture is that of the double-byte variant without an offset, in all four
         // styles, so the offset has no effect under 932 for this text.
         v.text.scrollOffset = 1;
         v.madeIn = v.drawnIn = 932;
       }},
      {"scrolled a line, made in one code page, drawn in another",
       [](OneText& v) {
         v.text.scrollOffset = 1;
         v.drawnIn = 932;
       }},
  };
  // The pictures the drawer gave before it kept anything between drawings.
  const std::uint64_t want[][std::size(variants)] = {
      {0x3A26FE0F49978B8Eull, 0xDF8F6932A044AEE4ull, 0x9E8E558FFAC04845ull, 0x3322815EC522CEA1ull,
       0xF24F3BE405793ED2ull, 0xA36A6A46F6350A75ull, 0xCE9E016BA668E91Eull, 0x64CE8728AE09F8FDull,
       0x9962FF0E28A34F9Eull, 0x7F1C4BDB94D53F35ull, 0xA838B69C33EB5659ull, 0x77629D4F3A2E02D0ull,
       0xADBDC8BBBFA9EB90ull, 0x56D15EF0B02E06C8ull, 0x56D15EF0B02E06C8ull, 0x14547D94737BA4BDull,
       0x3A26FE0F49978B8Eull, 0xC7FA563B8C2300E5ull, 0x82A143B35E5E5B90ull, 0xBB6B806FBE10E5D6ull,
       0xC43F1112755B22B4ull, 0xEE2B7BD488E23344ull, 0xB69EAA70B61FAA1Eull, 0xFC01A35DD30CC1D9ull,
       0x8AB308B293089006ull, 0x1909BFD37510E714ull, 0x1909BFD37510E714ull, 0x3A26FE0F49978B8Eull,
       0x1909BFD37510E714ull, 0x5C38263978B5CC24ull},
      {0xF63ABB68EC085C45ull, 0x9285DB3DA7FD08B3ull, 0x76FE678B799BF184ull, 0x9389C69203EA4EC9ull,
       0x618FFBFE468F7F8Dull, 0x6C09B3FEA3C32FD2ull, 0x8278B91CF6FED1BBull, 0xBF325562BB3AC6C5ull,
       0x62204CB8361D98E0ull, 0x7F1C4BDB94D53F35ull, 0xAB7AD45A5089836Bull, 0x8901DB2533D81F94ull,
       0xAB553699F4BFA714ull, 0x008AAC280EF9C9C4ull, 0xC62A18DD215E258Cull, 0x56EBBAB25CA76AF9ull,
       0xF63ABB68EC085C45ull, 0xF7208324FA97FB18ull, 0x5529DBF64A4637D0ull, 0x9DEC581947735CF3ull,
       0x0B5F2A9373714F1Dull, 0x0A096F3CF847E79Bull, 0x505C434921E741B6ull, 0x505C434921E741B6ull,
       0x40DF62852B80655Dull, 0xE8BD9EF0644245C7ull, 0x003A0BC1FECF65C1ull, 0xB5961C95B1F71805ull,
       0xE8BD9EF0644245C7ull, 0x96FAF83D870115ECull},
      {0xEDB624A67882BFC4ull, 0x3376D4BE0AE8F1B8ull, 0x9A4A15BE8D24053Dull, 0x2B274D14E9D37834ull,
       0x2AE2F24D3726F548ull, 0x056CCEA0B7BE41D1ull, 0xA7B5888EFD4E8C13ull, 0x9C909BED258D9C54ull,
       0x3ADA153032EF315Aull, 0x7F1C4BDB94D53F35ull, 0x0650901E673A8728ull, 0x2CFDB26A11CEEE57ull,
       0xE33D63A833A3E117ull, 0x68E6FE907AB3BB83ull, 0x4013A98CD76BBC87ull, 0xB3C8E50A7C018F0Full,
       0x19B6F9E6850F83C4ull, 0xFC157E6AEEE9E77Full, 0x67644466371B5B77ull, 0x7C7218B1CEB206D9ull,
       0x07A54BA221CE8491ull, 0xFD9AA212B703FAA3ull, 0x1496BBF072786246ull, 0x1496BBF072786246ull,
       0x62E7CD64113A6674ull, 0x560AAE8419DC5ABDull, 0xB14D44B8E9E24A3Dull, 0x748802C06F6E541Dull,
       0x560AAE8419DC5ABDull, 0x018B096227E0FBD7ull},
      {0x1688D26030132625ull, 0x7072CE354ACE14ECull, 0x69197B8A8F52E1E1ull, 0xC2E5994F7E3F8719ull,
       0x5938CFCD8B4E92AEull, 0x12810FF74EA6C11Eull, 0x25BE26FC192B0C79ull, 0x2CF655E6DF6E422Full,
       0x4C200B3776695552ull, 0x7F1C4BDB94D53F35ull, 0xA8565982EE5C6BC5ull, 0x0B5591DF55F20521ull,
       0x9F686C26C39B3C21ull, 0x5DB0C800CA7D002Bull, 0xD790F2ECEC9EEDA8ull, 0x05080B016247F043ull,
       0x1688D26030132625ull, 0xDDAD26D44F55C3C4ull, 0xAB62D2408E17D750ull, 0x71CACB4CB2DB8422ull,
       0xB1AAED9083F0F860ull, 0xE4E644B474FFF0FAull, 0x3FFFF9F419C2BECAull, 0x3FFFF9F419C2BECAull,
       0x6AB367BC19ECA16Dull, 0xBFE4D34E47C5350Bull, 0xAAE565AA577C0C85ull, 0x962C223A9CE2DE95ull,
       0xBFE4D34E47C5350Bull, 0x1A1AF0A6B2C7DD25ull},
  };
  // There is a row for each style tested. Style 3 is left out, so style 4 uses row 3 of the table.
  for (unsigned style : {0u, 1u, 2u, 4u}) {
    OneText base;
    // Holds a line break and two-byte characters, so that both the scroll offsets and the code
    // pages have something to act on.
    base.text = Text{.text = "one\r\n\x8A\x40\x82\xA0 two", .colour = 0x0000FF, .justification = 4, .height = -13};
    base.text.textStyle = style;
    const std::size_t row = style == 4 ? 3 : style;
    // Draws the base once before the loop, so that the first variant too comes right after it.
    const std::uint64_t baseHash = DrawOne(base);
    for (std::size_t k = 0; k < std::size(variants); ++k) {
      OneText v = base;
      variants[k].edit(v);
      const std::uint64_t got = DrawOne(v);
      EXPECT_EQ(got, want[row][k]) << variants[k].what << ", style " << style;
      // Does two jobs. It checks that the variant left nothing behind that the base would pick up,
      // and it puts a base drawing right before the next variant.
      EXPECT_EQ(DrawOne(base), baseHash) << "the base after " << variants[k].what << ", style " << style;
    }
  }
}

}  // namespace
