// Bitmap fonts: hand-made font files laid out field by field, drawn through
// the text drawer.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "fixture.h"
#include "qvtest/testsupport.h"
#include "velkordraw/bitmapfont.h"
#include "velkordraw/kindxdraw.h"

using namespace drawtest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 255);

struct GlyphEntry {
  int code, rows, top, left, width, advance;
  std::vector<std::uint8_t> image;
};

// Font data: 12-byte header, 16-byte glyph entries, then the images.
std::vector<std::uint8_t> FontData(unsigned format, unsigned lineHeight, int first, int last, unsigned flags,
                                   const std::vector<GlyphEntry>& glyphs) {
  Dl d;
  d.u16(format).u16(0).u16(lineHeight).u16(static_cast<unsigned>(first)).u16(static_cast<unsigned>(last));
  d.u8(flags).u8(0);
  std::vector<std::uint8_t> images;
  for (int code = first; code <= last; ++code) {
    const GlyphEntry* g = nullptr;
    for (const GlyphEntry& s : glyphs)
      if (s.code == code) g = &s;
    if (!g) {
      for (int i = 0; i < 16; ++i) d.u8(0);
      continue;
    }
    d.u16(g->rows).u16(g->top).u16(static_cast<unsigned>(g->left) & 0xFFFF).u16(g->width).u16(0).u16(g->advance);
    d.u32(static_cast<std::uint32_t>(images.size()));
    images.insert(images.end(), g->image.begin(), g->image.end());
  }
  d.raw(images);
  return d.b;
}

// The file around font data: total length, 20 bytes, block length and block.
std::vector<std::uint8_t> FontFile(const std::vector<std::uint8_t>& data) {
  Dl d;
  d.u32(static_cast<std::uint32_t>(28 + 4 + data.size()));
  for (int i = 0; i < 20; ++i) d.u8(0);
  d.u32(4).u32(0xDEADBEEF);
  d.raw(data);
  return d.b;
}

std::vector<GlyphEntry> OneBitGlyphs() {
  return {
      {'A', 4, 1, 0, 3, 4, {0xE0, 0xE0, 0xE0, 0xE0}},
      {'B', 2, 0, 0, 2, 3, {0xC0, 0xC0}},
      {'C', 0, 0, 0, 0, 5, {}},
      {'W', 2, 0, 0, 30, 31, std::vector<std::uint8_t>(8, 0xFF)},
      {' ', 0, 0, 0, 0, 2, {}},
  };
}

class BitmapFont : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::vector<std::uint8_t>& data) {
    qvtest::WriteFileBytes(dir.file(name), FontFile(data));
  }
  // A border (position 0, 0, w, h; no frame) whose text uses the font.
  void Draw(const std::string& fontFile, const std::string& text, unsigned sector, int w, int h, unsigned limited = 1,
            unsigned offset = 0, unsigned wrapped = 0, unsigned style = 0) {
    project = std::make_unique<LoadedProject>(
        Page{}, std::vector<std::function<void(Dl&)>>{[&](Dl& d) {
          Border(d, Generic{.left = 0, .top = 0, .right = w, .bottom = h, .shape = 0, .style = 0},
                 Appear{.face = kWhite,
                        .faceFlag = 0,
                        .frame = 0,
                        .style = 0,
                        .frameB = 0,
                        .frameFlag = 0,
                        .depth = 0,
                        .contrast = 0,
                        .frameContrast = 0,
                        .frameStyle = 0},
                 Text{.text = text,
                      .colour = 0xFF0000,
                      .justification = sector,
                      .textStyle = style,
                      .scrollOffset = offset,
                      .limited = limited,
                      .wrapped = wrapped,
                      .bitmapFont = fontFile});
        }});
    project->Data().LoadFontFile(fontFile, dir.path().string());
    project->Data().FontFolderCache(0) = CFontFolderCache{dir.path().string(), false};
    canvas = std::make_unique<Canvas>(w + 8, h + 8);
    CBorderXDraw draw(project->Object(0), project->State(0), 0);
    draw.SetPosition(RECT{0, 0, w, h});
    draw.Draw(canvas->dib());
  }
  // Draws the same object of the same project again.
  void Redraw() {
    CBorderXDraw draw(project->Object(0), project->State(0), 0);
    draw.SetPosition(project->Object(0)->GetPosition());
    draw.Draw(canvas->dib());
  }
  std::string Picture(RECT area) const { return canvas->Picture({{kWhite, '.'}, {kInk, '#'}}, area); }

  qvtest::TempDir dir;
  std::unique_ptr<LoadedProject> project;
  std::unique_ptr<Canvas> canvas;
};

TEST(BitmapFontText, ParsedTextSegments) {
  // a, LF, LF, b: three lines "a", " ", "b", each padded to an even length.
  const auto a = velkordraw::qvfon::ParseTextStringA("a\r\n\nb");
  const std::vector<std::uint8_t> want = {0, 0, 0, 20, 0, 2, 'a', 0, 0, 2, ' ', 0, 0, 2, 'b', 0, 0, 0, 0, 0};
  EXPECT_EQ(a, want);
  const auto u = velkordraw::qvfon::ParseTextStringU(u"ab\r\ncd");
  const auto segments = velkordraw::qvfon::Segments(u);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].second, 4);
  EXPECT_EQ(segments[1].second, 4);
  EXPECT_EQ(u.size() % 4, 0u);
}

TEST(BitmapFontText, UnicodeNamesAskForTheirTable) {
  EXPECT_EQ(velkordraw::qvfon::NamesFor("Title").file, "Title_Table.qvfon");
  EXPECT_EQ(velkordraw::qvfon::NamesFor("Title.ttf").file, "Title.ttf_Table.qvfon");
  EXPECT_EQ(velkordraw::qvfon::NamesFor("Big.QVFON").file, "Big.QVFON");
  EXPECT_EQ(velkordraw::qvfon::NamesFor("Big.QVFON").unicodeBase, "");
}

TEST_F(BitmapFont, LinesStartThreePixelsInsideTheArea) {
  Write("f.qvfon", FontData(1, 10, ' ', 'W', 0, OneBitGlyphs()));
  // Area 41 x 31 at (0, 0); the line at (3, 3); 'A' at offsets (0, 1); the
  // glyph's points show one pixel left of and above themselves.
  Draw("f.qvfon", "A", 0, 40, 30);
  EXPECT_EQ(Picture({0, 0, 8, 9}),
            "........\n........\n........\n..###...\n..###...\n..###...\n..###...\n........\n........");
  // Right column: the line ends 3 before the area's right edge (41).
  Draw("f.qvfon", "A", 2, 40, 30);
  EXPECT_EQ(Picture({30, 3, 40, 4}), "...###....");
  // Bottom row: 31 - 10 - 3 = 18 below the top.
  Draw("f.qvfon", "A", 6, 40, 30);
  EXPECT_EQ(Picture({0, 17, 6, 23}), "......\n..###.\n..###.\n..###.\n..###.\n......");
}

TEST_F(BitmapFont, ByteTextLinesAndEmptyGlyphs) {
  Write("f.qvfon", FontData(1, 10, ' ', 'W', 0, OneBitGlyphs()));
  // 'C' draws nothing but moves the pen by 5.
  Draw("f.qvfon", "CA", 0, 40, 30);
  EXPECT_EQ(Picture({0, 3, 12, 4}), ".......###..");
  // CR in byte text is ignored; LF ends a line (line height 10).
  Draw("f.qvfon", "B\r\nA", 0, 40, 40);
  EXPECT_EQ(Picture({0, 2, 8, 3}), "..##....");
  EXPECT_EQ(Picture({0, 13, 8, 14}), "..###...");
}

TEST_F(BitmapFont, ScrollOffsetsOverFiveLines) {
  Write("f.qvfon", FontData(1, 10, ' ', 'W', 0, OneBitGlyphs()));
  // Area height 20 shows two lines; lines 4 and 5 are "B" and "A".
  Draw("f.qvfon", "A\nA\nA\nB\nA", 0, 40, 19, 1, 4);
  EXPECT_EQ(Picture({0, 2, 6, 3}), "..##..");
  EXPECT_EQ(Picture({0, 13, 6, 14}), "..###.");
  Draw("f.qvfon", "A\nA\nA\nB\nA", 0, 40, 19, 0, 5);
  EXPECT_EQ(Picture({0, 0, 48, 27}).find('#'), std::string::npos);
}

TEST_F(BitmapFont, WideLinesLoseCharactersFromTheirEnd) {
  Write("f.qvfon", FontData(1, 10, ' ', 'W', 0, OneBitGlyphs()));
  // Area 21 wide: "AAAAAA" (24) keeps five; the object's own rectangle
  // (20 wide) clips the last column.
  Draw("f.qvfon", "AAAAAA", 0, 20, 20);
  EXPECT_EQ(Picture({0, 3, 28, 4}), "..###.###.###.###.##........");
  // A single character wider than the area is still drawn, clipped.
  Draw("f.qvfon", "W", 0, 20, 20);
  EXPECT_NE(Picture({0, 0, 28, 28}).find('#'), std::string::npos);
}

TEST_F(BitmapFont, WrappedWordsStayWhole) {
  Write("f.qvfon", FontData(1, 10, ' ', 'W', 0, OneBitGlyphs()));
  // Area 21: "AAAAAA" does not fit but stays on its own line (then shortened
  // to five); "B" goes on the next line.
  Draw("f.qvfon", "AAAAAA B", 0, 20, 40, 1, 0, 1);
  EXPECT_EQ(Picture({0, 3, 28, 4}), "..###.###.###.###.##........");
  EXPECT_EQ(Picture({0, 12, 8, 13}), "..##....");
}

TEST_F(BitmapFont, RightToLeftFontsDrawLinesFromTheirLastCharacter) {
  Write("f.qvfon", FontData(1, 10, ' ', 'W', 1, OneBitGlyphs()));
  Draw("f.qvfon", "AB", 0, 40, 30);
  EXPECT_EQ(Picture({0, 3, 12, 4}), "..##.###....");
}

TEST_F(BitmapFont, ZeroAreaShowsNothing) {
  Write("f.qvfon", FontData(1, 10, ' ', 'W', 0, OneBitGlyphs()));
  Draw("f.qvfon", "A", 0, -1, 30);
  EXPECT_EQ(Picture({0, 0, 7, 30}).find('#'), std::string::npos);
}

TEST_F(BitmapFont, MissingAndDamagedFontsDrawNothing) {
  Draw("absent.qvfon", "A", 0, 40, 30);
  EXPECT_EQ(Picture({0, 0, 48, 38}).find('#'), std::string::npos);
  // A glyph table that claims more entries than the data holds.
  auto data = FontData(1, 10, 'A', 'A', 0, {{'A', 4, 1, 0, 3, 4, {0xE0, 0xE0, 0xE0, 0xE0}}});
  data[9] = 0xFF;  // last = 255
  Write("bad.qvfon", data);
  Draw("bad.qvfon", "A", 0, 40, 30);
  EXPECT_EQ(Picture({0, 0, 48, 38}).find('#'), std::string::npos);
  // An image offset beyond the data: the glyph only moves the pen.
  auto far = FontData(1, 10, 'A', 'B', 0,
                      {{'A', 4, 1, 0, 3, 4, {0xE0, 0xE0, 0xE0, 0xE0}}, {'B', 2, 0, 0, 2, 3, {0xC0, 0xC0}}});
  far[12 + 12] = 0x7F;  // the high byte of the image offset of 'A'
  Write("far.qvfon", far);
  Draw("far.qvfon", "AB", 0, 40, 30);
  EXPECT_EQ(Picture({0, 2, 12, 3}), "......##....");
}

TEST_F(BitmapFont, EffectImagesAreBuiltOncePerCharacterAndColours) {
  // Four bits per pixel: a 2 x 2 glyph fully covered.
  Write("g.qvfon", FontData(0, 10, 'A', 'A', 0, {{'A', 2, 1, 0, 2, 3, {0x44, 0x44}}}));
  const int before = CDrawBitmapFont::CachedImageCount();
  Draw("g.qvfon", "AA", 0, 40, 30, 1, 0, 0, 2);
  EXPECT_EQ(CDrawBitmapFont::CachedImageCount(), before + 1);
  Redraw();
  EXPECT_EQ(CDrawBitmapFont::CachedImageCount(), before + 1);
}

TEST_F(BitmapFont, UnicodeTablesFindSubFontsByHighByte) {
  // Table "T": high byte 0x4E names "sub.qvfon3", read as "sub.qvfon".
  Dl table;
  table.u16(1).u16(0).u16(10).u16(0).u16(0).u8(0x40).u8(0);
  for (int h = 0; h < 256; ++h) table.u32(h == 0x4E ? 1020 : 0);
  table.raw(std::string("sub.qvfon3")).u8(0);
  Write("T_Table.qvfon", table.b);
  Write("sub.qvfon", FontData(1, 10, 'A', 'B', 0,
                              {{'A', 4, 1, 0, 3, 4, {0xE0, 0xE0, 0xE0, 0xE0}}, {'B', 2, 0, 0, 2, 3, {0xC0, 0xC0}}}));
  project = std::make_unique<LoadedProject>(
      Page{}, std::vector<std::function<void(Dl&)>>{[&](Dl& d) {
        Border(d, Generic{.left = 0, .top = 0, .right = 40, .bottom = 30, .shape = 0, .style = 0},
               Appear{.face = kWhite,
                      .faceFlag = 0,
                      .frame = 0,
                      .style = 0,
                      .frameB = 0,
                      .frameFlag = 0,
                      .depth = 0,
                      .contrast = 0,
                      .frameContrast = 0,
                      .frameStyle = 0},
               Text{.text = "x", .colour = 0xFF0000, .justification = 0, .limited = 1, .bitmapFont = "T"});
      }});
  ASSERT_TRUE(project->State(0)->GetTextState()->IsUnicodeBitmapFont());
  project->Data().LoadFontFile("T_Table.qvfon", dir.path().string());
  project->Data().FontFolderCache(0) = CFontFolderCache{dir.path().string(), false};
  project->State(0)->GetTextState()->SetDrawText(u"\u4E41\u4E42\u0041");
  canvas = std::make_unique<Canvas>(48, 38);
  CBorderXDraw draw(project->Object(0), project->State(0), 0);
  draw.SetPosition(RECT{0, 0, 40, 30});
  draw.Draw(canvas->dib());
  // U+4E41 and U+4E42 from the sub-font; U+0041 has no "T_000.qvfon".
  EXPECT_EQ(Picture({0, 3, 12, 4}), "..###.##....");
}

TEST_F(BitmapFont, ConfinedTextGivesItsPixelsInsideTheRectangleAndNoneOutside) {
  Write("f.qvfon", FontData(1, 10, ' ', 'W', 0, OneBitGlyphs()));
  // Plain and styled text, over two lines, cut by rectangles through its
  // glyphs at each edge and corner, and one row and one column wide.
  const RECT cuts[] = {{5, -50, 200, 200}, {-50, -50, 9, 200}, {-50, 5, 200, 200}, {-50, -50, 200, 15},
                       {5, 5, 200, 200},   {-50, 5, 9, 200},   {5, -50, 200, 15},  {-50, -50, 9, 15},
                       {4, 4, 10, 16},     {-50, 14, 200, 15}, {7, -50, 8, 200},   {30, 30, 30, 30}};
  for (unsigned style : {0u, 1u, 4u}) {
    Draw("f.qvfon", "AB W\nBA", 0, 40, 30, 1, 0, 0, style);
    const std::unique_ptr<Canvas> whole = std::move(canvas);
    for (const RECT& cut : cuts) {
      canvas = std::make_unique<Canvas>(48, 38);
      canvas->dib()->ConfineTo(&cut);
      Redraw();
      canvas->dib()->ConfineTo(nullptr);
      const Canvas blank(48, 38);
      for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 48; ++x) {
          const bool in = x >= cut.left && x < cut.right && y >= cut.top && y < cut.bottom;
          ASSERT_EQ(canvas->Pixel(x, y), in ? whole->Pixel(x, y) : blank.Pixel(x, y))
              << "style " << style << ", cut (" << cut.left << ", " << cut.top << ", " << cut.right << ", "
              << cut.bottom << "), pixel " << x << ", " << y;
        }
    }
  }
}

}  // namespace
