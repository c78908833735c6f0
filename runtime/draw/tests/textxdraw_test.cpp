// The text drawer: layout by sector, margins, formatting, plain and
// rendered styles, with pinned fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fixture.h"
#include "qvcore/codec.h"
#include "qvtest/testsupport.h"
#include "velkordraw/kindxdraw.h"

using namespace drawtest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

class TextDrawer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

Appear Face(COLORREF face, unsigned frame = 0, unsigned style = 0) {
  return Appear{.face = face, .faceFlag = 0, .frame = RGB(200, 0, 0), .style = style, .frameB = frame, .frameFlag = 0,
                .depth = 0, .contrast = 0, .frameContrast = 0, .frameStyle = 0};
}

Generic Box(int l, int t, int r, int b) { return Generic{.left = l, .top = t, .right = r, .bottom = b, .shape = 0, .style = 0}; }

TEST_F(TextDrawer, CodePagesChooseTheLocaleName) {
  LoadedProject p(Page{}, {[](Dl& d) { Border(d, Box(0, 0, 40, 20), Face(kWhite), Text{.text = "x"}); }});
  struct Case { int cp; const char* locale; UINT drawerCp; };
  for (Case c : {Case{1361, "Korean", 1361}, Case{1252, "English", 0}, Case{932, "Japanese", 932},
                 Case{950, "chinese-traditional", 950}}) {
    ASSERT_TRUE(qv::SetAnsiCodePage(c.cp));
    CTextXDraw t(p.Object(0), p.State(0));
    EXPECT_STREQ(t.GetLocaleName(), c.locale);
    EXPECT_EQ(t.GetCodePage(), static_cast<int>(c.drawerCp));
  }
  qv::SetAnsiCodePage(1252);
}

TEST_F(TextDrawer, NothingForEmptyTextOrAnEmptyRectangle) {
  LoadedProject p(Page{}, {[](Dl& d) { Border(d, Box(0, 0, 40, 20), Face(kWhite), Text{.text = "abc"}); }});
  Canvas c(48, 24);
  {
    CTextXDraw t(p.Object(0), p.State(0));
    t.SetPosition(RECT{5, 5, 5, 20});
    EXPECT_EQ(t.Draw(c.dib()), 0);
  }
  p.State(0)->GetTextState()->SetDrawText("");
  CTextXDraw t(p.Object(0), p.State(0));
  t.SetPosition(RECT{0, 0, 40, 20});
  EXPECT_EQ(t.Draw(c.dib()), 0);
  p.State(0)->GetTextState()->SetDrawText("\n\n");
  EXPECT_EQ(t.Draw(c.dib()), 0);  // only line feeds: no line to draw
}

TEST_F(TextDrawer, IndirectTextGetsCrLfLineEnds) {
  LoadedProject p(Page{}, {[](Dl& d) { Border(d, Box(0, 0, 40, 20), Face(kWhite), Text{.type = 1, .text = "x"}); },
                     [](Dl& d) { Border(d, Box(0, 0, 40, 20), Face(kWhite), Text{.type = 0, .text = "x"}); }});
  CTextXDraw::TextBuffer in;
  in.bytes = "a\rb\r\nc";
  EXPECT_EQ(CTextXDraw(p.Object(0), p.State(0)).FormatIndirectText(in).bytes, "a\r\nb\r\nc");
  EXPECT_EQ(CTextXDraw(p.Object(1), p.State(1)).FormatIndirectText(in).bytes, "a\rb\r\nc");
  CTextXDraw::TextBuffer wide;
  wide.unicode = true;
  wide.wide = u"a\r\nb\n";
  EXPECT_EQ(CTextXDraw(p.Object(0), p.State(0)).FormatIndirectText(wide).wide, u"a\rb");
}

TEST_F(TextDrawer, LineCounting) {
  EXPECT_EQ(CTextXDraw::GetNumOfLines(""), 0);
  EXPECT_EQ(CTextXDraw::GetNumOfLines("\n"), 0);
  EXPECT_EQ(CTextXDraw::GetNumOfLines("a\n\nb"), 2);
}

TEST_F(TextDrawer, MarginsKeepTextOffTheEdge) {
  for (auto [frame, margin] : {std::pair{3, 8}, {12, 12}}) {
    LoadedProject p(Page{}, {[&](Dl& d) { Border(d, Box(10, 10, 90, 50), Face(kWhite, frame), Text{.text = "ab", .justification = 0}); }});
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

TEST_F(TextDrawer, OneLineScrollingTextMovesToTheTopRow) {
  LoadedProject p(Page{}, {[](Dl& d) {
    Border(d, Box(0, 0, 80, 60), Face(kWhite), Text{.text = "ab", .scroll = 5, .justification = 4, .limited = 1});
  }});
  CTextXDraw t(p.Object(0), p.State(0));
  t.SetPosition(RECT{0, 0, 80, 60});
  t.SetTextSector(TextSectorFormat(4));
  EXPECT_EQ(t.GetTextFormat(), static_cast<UINT>(DT_CENTER));  // vertical flags dropped
  CTextXDraw::TextBuffer b;
  b.bytes = "ab";
  RECT r{0, 0, 14, 15};
  t.JustifyText(&r, b);
  EXPECT_EQ(r.top, 8);
  EXPECT_EQ(r.left, (80 - 14) / 2);
}

TEST_F(TextDrawer, ScrollOffsetsPickTheLinesAfterThem) {
  for (auto [offset, limited, want] : {std::tuple{1, 0, "two\r\nthree"}, {5, 0, "\n"}, {0, 0, "one\r\ntwo\r\nthree"}}) {
    LoadedProject p(Page{}, {[&](Dl& d) {
      Border(d, Box(0, 0, 200, 100), Face(kWhite),
             Text{.text = "x", .justification = 0, .textStyle = 1, .scrollOffset = static_cast<unsigned>(offset),
                  .limited = static_cast<unsigned>(limited)});
    }});
    CTextXDraw t(p.Object(0), p.State(0));
    t.SetPosition(RECT{0, 0, 200, 100});
    int lineHeight = 0;
    Canvas c(8, 8);
    EXPECT_EQ(t.FormatText("one\r\ntwo\r\nthree", c.dc(), lineHeight), want) << offset;
    EXPECT_GT(lineHeight, 0);
  }
}

TEST_F(TextDrawer, WrappingKeepsAWordWiderThanTheObjectOnTheFirstLine) {
  LoadedProject p(Page{}, {[](Dl& d) {
    Border(d, Box(0, 0, 40, 100), Face(kWhite), Text{.text = "x", .justification = 0, .textStyle = 1, .wrapped = 1});
  }});
  CTextXDraw t(p.Object(0), p.State(0));
  t.SetPosition(RECT{0, 0, 40, 100});
  // The work context of the rendered styles: the font at twice the height,
  // white text on a monochrome bitmap.
  HDC work = CreateCompatibleDC(nullptr);
  LOGFONTA lf = *p.State(0)->GetTextState()->GetFont();
  lf.lfHeight = lf.lfHeight * 2 - 2;
  auto font = std::make_unique<qv::gdi::testing::SelectedFont>(work, lf);
  TEXTMETRICA tm;
  GetTextMetricsA(work, &tm);
  HBITMAP bitmap = CreateCompatibleBitmap(work, tm.tmMaxCharWidth + 50, tm.tmHeight + 16);
  HGDIOBJ old = SelectObject(work, bitmap);
  SetTextColor(work, RGB(255, 255, 255));
  SetBkMode(work, TRANSPARENT);
  EXPECT_EQ(t.FormatWordWrapText(work, bitmap, "Wonderfully ok"), "Wonderfully\r\nok");
  EXPECT_EQ(t.FormatWordWrapText(work, bitmap, "Wonderfully"), "Wonderfully");  // one piece: unchanged
  EXPECT_EQ(t.FormatWordWrapText(work, bitmap, "a b"), "a b");
  SelectObject(work, old);
  DeleteObject(bitmap);
  font.reset();
  DeleteDC(work);
}

TEST_F(TextDrawer, PressedShadedObjectsMoveTheirTextByTwo) {
  LoadedProject p(Page{}, {[](Dl& d) { Border(d, Box(0, 0, 80, 40), Face(kWhite, 0, 2), Text{.text = "ab"}); }});
  Canvas c(8, 8);
  CTextXDraw::TextBuffer b;
  b.bytes = "ab";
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
  constexpr int W = 64, H = 48;
  for (unsigned sector = 0; sector <= 8; ++sector) {
    LoadedProject p(Page{}, {[&](Dl& d) {
      Border(d, Box(0, 0, W, H), Face(kWhite), Text{.text = "Ab", .colour = 0, .justification = sector, .height = -13});
    }});
    Canvas got(W, H);
    CBorderXDraw draw(p.Object(0), p.State(0), 0);
    draw.SetPosition(RECT{0, 0, W, H});
    ASSERT_EQ(draw.Draw(got.dib()), 1);
    Canvas want(W, H);
    qv::gdi::testing::SelectedFont font(want.dc(), "Arial", -13);
    RECT block{0, 0, W, H};
    DrawTextA(want.dc(), "Ab", 2, &block, DT_CALCRECT | DT_NOPREFIX | DT_CENTER);
    const int tw = block.right, th = block.bottom;
    const int col = static_cast<int>(sector % 3), row = static_cast<int>(sector / 3);
    const int x = col == 0 ? 8 : col == 1 ? (W - tw) / 2 : W - tw - 8;
    const int y = row == 0 ? 8 : row == 1 ? (H - th) / 2 : H - th - 8;
    SetBkMode(want.dc(), TRANSPARENT);
    TextOutA(want.dc(), x, y, "Ab", 2);
    const std::map<COLORREF, char> legend = {{kWhite, '.'}, {kInk, '#'}};
    EXPECT_EQ(got.Picture(legend, {0, 0, W, H}), want.Picture(legend, {0, 0, W, H})) << sector;
  }
}

TEST_F(TextDrawer, FringeSurroundsTheText) {
  LoadedProject p(Page{}, {[](Dl& d) {
    Border(d, Box(0, 0, 48, 32), Face(kWhite), Text{.text = "I", .colour = 0, .fringe = 1, .fringeColor = 0xFF0000});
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

struct Rendered {
  Rendered(unsigned style, COLORREF face, unsigned contrast, const char* text = "I")
      : project(Page{}, {[=](Dl& d) {
          Border(d, Box(0, 0, 48, 40), Face(face),
                 Text{.text = text, .colour = 0x0000FF, .height = -20, .textStyle = style, .textContrast = contrast});
        }}),
        canvas(48, 40) {
    CBorderXDraw draw(project.Object(0), project.State(0), 0);
    draw.SetPosition(RECT{0, 0, 48, 40});
    draw.Draw(canvas.dib());
  }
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
                          Border(d, Box(0, 0, 48, 40), Face(kWhite),
                                 Text{.text = "MW", .colour = 0x0000FF, .height = -24, .textStyle = 1, .textContrast = 0});
                        }});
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
    for (int y = 0; y < 40; ++y)
      for (int x = std::max(0, shift); x < std::min(48, 48 + shift); ++x) {
        const COLORREF p = whole->Pixel(x - shift, y);
        blended += p != kWhite && p != RGB(255, 0, 0);
        ASSERT_EQ(moved->Pixel(x, y), p) << "shift " << shift << " at " << x << "," << y;
      }
  }
  EXPECT_GT(blended, 10);
}

TEST_F(TextDrawer, DropShadowIsAHalfStrengthBlackCopyTwoRightThreeDown) {
  Rendered smooth(1, kWhite, 0);
  Rendered shadow(4, kWhite, 0);
  int shadowed = 0;
  for (int y = 0; y < 37; ++y)
    for (int x = 0; x < 46; ++x) {
      if (smooth.canvas.Pixel(x, y) != RGB(255, 0, 0)) continue;
      const COLORREF below = shadow.canvas.Pixel(x + 2, y + 3);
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
  EXPECT_LE(maxGreen, 0x80);
  EXPECT_GE(minRed, 0x80);
}

}  // namespace
