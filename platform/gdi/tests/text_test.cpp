// Text with pinned fonts. The expected widths come from the published
// advance widths of the metric-compatible faces (units of 2048 per em),
// scaled to the em size and rounded: "Arial" -13 gives space 569 -> 4,
// 'a' 1139 -> 7, 'b' 1139 -> 7, 'c' 1024 -> 7, 'i' 455 -> 3, 'M' 1706 -> 11,
// 'W' 1933 -> 12, 'w' 1479 -> 9; line height = ceil(1854/2048 * 13) +
// ceil(434/2048 * 13) = 12 + 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qvcore/codec.h"
#include "qvgdi/gdi.h"
#include "qvgditesting/testing.h"

using qv::gdi::testing::ClipOutcome;
using qv::gdi::testing::DrawUnderClips;
using qv::gdi::testing::Lines;
using qv::gdi::testing::MakeFont;
using qv::gdi::testing::Surface;

namespace {

using qv::gdi::testing::SelectedFont;

// Google Test runs this setup once, before the first test of the suite, so the tests share one
// pinned font configuration. A test that swaps the configuration has to pin it again before it
// ends, because the expected pixel widths hold for the pinned faces.
class Text : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

TEST_F(Text, FacesResolveToTheirMetricCompatibleFamiliesWithTheirMetrics) {
  struct Case {
    const char* face;
    int height;
    const char* family;
    int h, ascent, descent;
  };
  // A negative height asks for an em size and a positive one for the height of the whole cell,
  // which is why -13 and 15 meet in the same metrics. Ascent and descent are rounded up
  // separately: the Courier New descent of 6.005 has to come out as 7, and rounding to nearest
  // would give 6.
  const Case cases[] = {
      {"Arial", -13, "Liberation Sans", 15, 12, 3},
      {"arial", 15, "Liberation Sans", 15, 12, 3},  // cell height 15 -> em 13
      {"Times New Roman", -13, "Liberation Serif", 15, 12, 3},
      {"Courier New", -20, "Liberation Mono", 24, 17, 7},  // 615/2048 * 20 = 6.005
      {"Tahoma", -13, "Liberation Sans", 15, 12, 3},
      {"", -13, "Liberation Sans", 15, 12, 3},
  };
  for (const Case& c : cases) {
    Surface s(4, 4);
    SelectedFont font(s.dc(), c.face, c.height);
    EXPECT_EQ(qv::gdi::ResolvedFamily(font.font()), c.family) << c.face;
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(s.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, c.h) << c.face;
    EXPECT_EQ(tm.tmAscent, c.ascent) << c.face;
    EXPECT_EQ(tm.tmDescent, c.descent) << c.face;
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_EQ(tm.tmOverhang, 0);
  }
}

TEST_F(Text, InstalledFacesAreTheFamiliesAndTheFacesTheyStandIn) {
  const std::vector<std::string> names = qv::gdi::InstalledFaceNames();
  auto has = [&names](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
    EXPECT_TRUE(has(family)) << family;
  for (const char* face : {"Arial", "Tahoma", "Times New Roman", "Courier New", "Consolas"})
    EXPECT_TRUE(has(face)) << face;
  // Every face named resolves to a family of the list.
  for (const char* face : {"Arial", "Times New Roman", "Courier New"})
    EXPECT_TRUE(has(qv::gdi::FamilyForFaceName(face, 64).c_str())) << face;
  EXPECT_FALSE(has("No Such Face"));
  EXPECT_FALSE(has(""));
  // A device's display face is drawn in a fixed-pitch family but is not
  // offered as a face.
  EXPECT_EQ(qv::gdi::FamilyForFaceName("ZDLX-2 small font", 64), "Liberation Mono");
  EXPECT_FALSE(has("ZDLX-2 small font"));
}

// Beginning the configuration early changes no font: the pinned folder's
// families stay the only ones, and after the machine's configuration is
// taken back it lists the machine's families.
TEST_F(Text, BeginningTheFontConfigurationKeepsTheFontsInUse) {
  const std::vector<std::string> pinned = qv::gdi::InstalledFaceNames();
  auto has = [](const std::vector<std::string>& names, const char* n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  // The second call checks that beginning again is harmless. The comparison after it covers the
  // order of the names as well as their presence.
  qv::gdi::BeginFontConfiguration();
  qv::gdi::BeginFontConfiguration();
  EXPECT_EQ(qv::gdi::InstalledFaceNames(), pinned);
  // This face serves as the marker between the two configurations: absent from the pinned list
  // here, and expected in the machine's list below when its file exists.
  EXPECT_FALSE(has(pinned, "DejaVu Sans"));
  Surface s(4, 4);
  {
    // The inner block ends the font object's life before the configuration is swapped below.
    SelectedFont font(s.dc(), "Arial", -13);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(s.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 15);
  }
  qv::gdi::UseSystemFonts();
  qv::gdi::BeginFontConfiguration();
  const std::vector<std::string> machine = qv::gdi::InstalledFaceNames();
  EXPECT_TRUE(has(machine, "Liberation Sans"));
  // The machine's list holds the fonts of its other folders too, where it
  // has them.
  if (std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) {
    EXPECT_TRUE(has(machine, "DejaVu Sans"));
  }
  // Puts back the state that the suite's setup made. Without it, tests that run later in this
  // process would measure with the machine's fonts.
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  EXPECT_EQ(qv::gdi::InstalledFaceNames(), pinned);
}

TEST_F(Text, AFaceThatIsNotInstalledStillGivesAPinnedFont) {
  Surface s(4, 4);
  SelectedFont font(s.dc(), "No Such Face", -13);
  // rfind with position 0 can match at the start only, so a result of 0 means that the family name
  // begins with "Liberation". Which of the pinned families is chosen is left open.
  EXPECT_EQ(qv::gdi::ResolvedFamily(font.font()).rfind("Liberation", 0), 0u);
  SIZE size;
  EXPECT_TRUE(GetTextExtentPoint32A(s.dc(), "abc", 3, &size));
  EXPECT_GT(size.cx, 0);
}

TEST_F(Text, WidthsAndExtents) {
  Surface s(4, 4);
  SelectedFont font(s.dc(), "Arial", -13);
  struct Case {
    char c;
    int advance;
  };
  for (Case c : {Case{' ', 4}, Case{'a', 7}, Case{'c', 7}, Case{'i', 3}, Case{'M', 11}, Case{'W', 12}, Case{'w', 9}}) {
    INT w = 0;
    // Equal first and last characters ask for a single width. The cast to BYTE keeps a char with
    // its top bit set from turning into a negative code.
    ASSERT_TRUE(GetCharWidth32A(s.dc(), static_cast<BYTE>(c.c), static_cast<BYTE>(c.c), &w));
    EXPECT_EQ(w, c.advance) << c.c;
    ABC abc{};
    ASSERT_TRUE(GetCharABCWidthsA(s.dc(), static_cast<BYTE>(c.c), static_cast<BYTE>(c.c), &abc));
    // The A and C parts are signed and may be negative where a glyph overhangs its cell, while B
    // is unsigned in the Windows structure. Casting B keeps the sum signed, and the three parts
    // have to add up to the plain advance.
    EXPECT_EQ(abc.abcA + static_cast<int>(abc.abcB) + abc.abcC, c.advance) << c.c;
  }
  SIZE size;
  GetTextExtentPoint32A(s.dc(), "MiW", 3, &size);
  // The extent is the plain sum of the rounded advances, 26 here, with no kerning between the
  // letters.
  EXPECT_EQ(size.cx, 11 + 3 + 12);
  EXPECT_EQ(size.cy, 15);
  GetTextExtentPoint32A(s.dc(), "", 0, &size);
  EXPECT_EQ(size.cx, 0);
  INT ws[3];
  // The range includes both ends, so 'a' to 'c' writes three widths and the array needs three
  // elements. They are 7 each, hence the 21.
  ASSERT_TRUE(GetCharWidth32A(s.dc(), 'a', 'c', ws));
  EXPECT_EQ(ws[0] + ws[1] + ws[2], 21);
  // A range whose first character lies after its last is refused.
  EXPECT_FALSE(GetCharWidth32A(s.dc(), 'c', 'a', ws));
}

// Draws each expected line with TextOutA at the position the alignment
// rule gives and compares the whole surface with DrawTextA's.
struct Layout {
  const char* what;
  const char* text;
  RECT rect;
  UINT format;
  std::vector<std::pair<std::string, POINT>> lines;  // text and top-left
};

TEST_F(Text, DrawTextPlacesLinesByTheAlignmentFlagsAndWrapsAtSpaces) {
  // The positions follow from the advances. "aa bb" is 4 * 7 + 4 = 32 wide, so it fits a width of
  // 32 and wraps at 31. "ab" is 14 wide and 15 high: in a 60 x 40 box, bottom right gives 60 - 14
  // = 46 and 40 - 15 = 25, and the middle gives 23 and 25 / 2 = 12, rounded down. In a box 30 wide
  // two W take 24 and a third would make 36, so the edit control flag breaks the word there.
  const Layout cases[] = {
      {"left", "aa bb", {2, 1, 60, 40}, 0, {{"aa bb", {2, 1}}}},
      {"centre", "aa bb", {2, 1, 60, 40}, DT_CENTER, {{"aa bb", {2 + (58 - 32) / 2, 1}}}},
      {"right", "aa bb", {2, 1, 60, 40}, DT_RIGHT, {{"aa bb", {60 - 32, 1}}}},
      {"bottom", "ab", {0, 0, 60, 40}, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {{"ab", {46, 25}}}},
      {"middle", "ab", {0, 0, 60, 40}, DT_SINGLELINE | DT_VCENTER | DT_CENTER, {{"ab", {23, 12}}}},
      {"no vertical alignment without single line", "ab", {0, 0, 60, 40}, DT_VCENTER, {{"ab", {0, 0}}}},
      {"line breaks",
       "aa\r\nb\rc\nd",
       {0, 0, 60, 64},
       0,
       {{"aa", {0, 0}}, {"b", {0, 15}}, {"c", {0, 30}}, {"d", {0, 45}}}},
      {"single line keeps breaks out", "a\r\nb", {0, 0, 60, 40}, DT_SINGLELINE, {{"ab", {0, 0}}}},
      {"fits exactly", "aa bb cc", {0, 0, 32, 64}, DT_WORDBREAK, {{"aa bb", {0, 0}}, {"cc", {0, 15}}}},
      {"one short", "aa bb cc", {0, 0, 31, 64}, DT_WORDBREAK, {{"aa", {0, 0}}, {"bb", {0, 15}}, {"cc", {0, 30}}}},
      {"wrapped centre", "aa bb cc", {0, 0, 40, 64}, DT_WORDBREAK | DT_CENTER, {{"aa bb", {4, 0}}, {"cc", {13, 15}}}},
      {"spaces at a break are dropped",
       "aa    bb",
       {0, 0, 20, 64},
       DT_WORDBREAK | DT_RIGHT,
       {{"aa", {6, 0}}, {"bb", {6, 15}}}},
      {"leading spaces stay", "  aa", {0, 0, 60, 40}, DT_WORDBREAK, {{"  aa", {0, 0}}}},
      {"long word stays whole", "WWWWW a", {0, 0, 20, 40}, DT_WORDBREAK, {{"WWWWW", {0, 0}}, {"a", {0, 15}}}},
      {"edit control breaks long words",
       "WWW",
       {0, 0, 30, 64},
       DT_WORDBREAK | DT_EDITCONTROL,
       {{"WW", {0, 0}}, {"W", {0, 15}}}},
  };
  for (const Layout& c : cases) {
    Surface got(64, 64);
    Surface want(64, 64);
    SelectedFont f1(got.dc(), "Arial", -13);
    SelectedFont f2(want.dc(), "Arial", -13);
    for (HDC dc : {got.dc(), want.dc()}) {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0, 0, 0));
    }
    // DrawTextA gets a copy, so that the check at the end of the loop can compare it with the
    // untouched rectangle.
    RECT r = c.rect;
    // DT_NOCLIP is added to every case because the reference drawing is not clipped to the
    // rectangle either. "WWWWW", 60 pixels in a box of 20, would otherwise differ by the part cut
    // off.
    const int height = DrawTextA(got.dc(), c.text, -1, &r, c.format | DT_NOCLIP);
    for (const auto& [line, at] : c.lines) TextOutA(want.dc(), at.x, at.y, line.c_str(), static_cast<int>(line.size()));
    const std::map<COLORREF, char> legend = {{RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'}};
    EXPECT_EQ(got.Picture(legend), want.Picture(legend)) << c.what;
    // With DT_VCENTER or DT_BOTTOM on a single line, the result is the distance from the top of
    // the rectangle to the bottom of the text, not the height of the lines, so single-line cases
    // are left out here.
    if (!(c.format & DT_SINGLELINE)) {
      EXPECT_EQ(height, 15 * static_cast<int>(c.lines.size())) << c.what;
    }
    EXPECT_TRUE(CRect(r) == CRect(c.rect)) << c.what;  // only DT_CALCRECT changes it
  }
}

TEST_F(Text, CalcRectMeasuresTheWidestLineAndAllLines) {
  Surface s(4, 4);
  SelectedFont font(s.dc(), "Arial", -13);
  struct Case {
    const char* text;
    int width;
    UINT format;
    int right, bottom;
  };
  // The sums start from the corner (10, 20). "aa bb cc" is 6 * 7 + 2 * 4 = 50 wide. In a width of
  // 40 it wraps to "aa bb" and "cc", and the wider line gives 32. Empty text has neither width nor
  // height, so both far edges fall back to the corner.
  const Case cases[] = {
      {"aa bb cc", 200, 0, 10 + 50, 20 + 15},
      {"aa bb cc", 40, DT_WORDBREAK, 10 + 32, 20 + 30},
      {"aa\nWWW", 200, 0, 10 + 36, 20 + 30},
      {"", 200, DT_WORDBREAK, 10, 20},
  };
  for (const Case& c : cases) {
    // The starting height of 5 matches none of the expected results, so a bottom edge left
    // unchanged fails in each case.
    RECT r{10, 20, 10 + c.width, 20 + 5};
    const int h = DrawTextA(s.dc(), c.text, -1, &r, c.format | DT_CALCRECT);
    EXPECT_EQ(r.left, 10) << c.text;
    EXPECT_EQ(r.top, 20) << c.text;
    EXPECT_EQ(r.right, c.right) << c.text;
    EXPECT_EQ(r.bottom, c.bottom) << c.text;
    // The returned value is the height of the text, not the bottom coordinate.
    EXPECT_EQ(h, c.bottom - 20) << c.text;
  }
}

TEST_F(Text, DrawTextClipsToItsRectangleUnlessAskedNotTo) {
  Surface s(64, 20);
  SelectedFont font(s.dc(), "Arial", -13);
  SetBkMode(s.dc(), TRANSPARENT);
  // One W advances 12 pixels, so even the first letter crosses the right edge at 5.
  RECT r{0, 0, 5, 20};
  DrawTextA(s.dc(), "WWW", -1, &r, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 5; x < 64; ++x) ASSERT_EQ(s.Pixel(x, y), RGB(255, 255, 255)) << x << "," << y;
  // The surface is not cleared in between. The loop above has shown the columns from 5 on to be
  // white, so black found there now comes from this call.
  DrawTextA(s.dc(), "WWW", -1, &r, DT_NOCLIP);
  bool outside = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 5; x < 64; ++x) outside |= s.Pixel(x, y) == RGB(0, 0, 0);
  EXPECT_TRUE(outside);
}

TEST_F(Text, ClippedTextKeepsExactlyThePixelsInsideTheClip) {
  // Text drawn across the surface's edges under clips of one rectangle,
  // of a rectangle with a rectangle as meta region, and of an ellipse: the
  // pixels inside the clip are those of the unclipped text, the others are
  // left alone.
  auto draw = [](Surface& s) {
    SelectedFont font(s.dc(), "Arial", -20);
    SetBkMode(s.dc(), TRANSPARENT);
    SetTextColor(s.dc(), RGB(10, 20, 30));
    // Both strings cross the surface's edges: this one starts left of and above it, and the next
    // runs past its right and bottom edges. Clipping to the surface and to the region are thus
    // tested together.
    TextOutA(s.dc(), -4, -5, "WMWMW", 5);
    TextOutA(s.dc(), 20, 12, "MWMWM", 5);
  };
  // A meta region and a clip region act together as their intersection. In the second case (0, 4,
  // 30, 30) and (5, 0, 48, 25) leave (5, 4, 30, 25), right and bottom excluded.
  const std::vector<ClipOutcome> outcomes =
      DrawUnderClips(48, 30, draw,
                     {{"rectangle", nullptr, CreateRectRgn(3, 2, 40, 21)},
                      {"rectangle in a meta rectangle", CreateRectRgn(0, 4, 30, 30), CreateRectRgn(5, 0, 48, 25)},
                      {"ellipse", nullptr, CreateEllipticRgn(2, 1, 46, 29)}});
  for (const ClipOutcome& outcome : outcomes) {
    EXPECT_EQ(outcome.mismatch, "");
    // Drawing nothing at all could also pass the comparison above, so a minimum of ink is
    // required.
    EXPECT_GT(outcome.inked, 20);
  }
}

TEST_F(Text, AnOpaqueBackgroundFillsTheCellsOfTheText) {
  Surface s(40, 20);
  SelectedFont font(s.dc(), "Arial", -13);
  SetBkMode(s.dc(), OPAQUE);
  SetBkColor(s.dc(), RGB(0, 0, 255));
  SetTextColor(s.dc(), RGB(255, 0, 0));
  TextOutA(s.dc(), 3, 2, "ii", 2);
  // The cells: 2 x 3 pixels wide, 15 high.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      // The text starts at (3, 2), so the cells end before 3 + 2 * 3 = 9 and 2 + 15 = 17.
      const bool inCells = x >= 3 && x < 9 && y >= 2 && y < 17;
      const COLORREF p = s.Pixel(x, y);
      if (inCells) {
        // Either pure colour will do, since the glyph's exact shape is not at issue. A blend of
        // the two fails, as the text must be drawn without smoothing.
        EXPECT_TRUE(p == RGB(0, 0, 255) || p == RGB(255, 0, 0)) << x << "," << y;
      } else {
        EXPECT_EQ(p, RGB(255, 255, 255)) << x << "," << y;
      }
    }
}

TEST_F(Text, WhiteTextOnAMonochromeBitmapSetsBits) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTA lf = MakeFont("Arial", -26);
  HFONT f = CreateFontIndirectA(&lf);
  HGDIOBJ oldFont = SelectObject(dc, f);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  // A new memory DC holds a monochrome bitmap, so a bitmap made compatible with it has one bit per
  // pixel. The font is selected first because its height sets the height of the bitmap.
  HBITMAP bmp = CreateCompatibleBitmap(dc, 40, tm.tmHeight);
  HGDIOBJ oldBmp = SelectObject(dc, bmp);
  // Clears the bits first, so that those found set later come from the white text.
  PatBlt(dc, 0, 0, 40, tm.tmHeight, BLACKNESS);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 0, 0, "l", 1);
  // A row of 40 one-bit pixels takes 5 bytes and is padded to a multiple of 2, hence 6 bytes per
  // row.
  std::vector<BYTE> bits(static_cast<std::size_t>(6 * tm.tmHeight));
  ASSERT_EQ(GetBitmapBits(bmp, static_cast<LONG>(bits.size()), bits.data()), 6 * tm.tmHeight);
  // An 'l' is a vertical stem: set bits in the rows of its height only.
  int rowsWithInk = 0;
  // The first two bytes of a row hold columns 0 to 15, enough for the narrow letter drawn at
  // column 0.
  for (int y = 0; y < tm.tmHeight; ++y)
    if (bits[static_cast<std::size_t>(y) * 6] || bits[static_cast<std::size_t>(y) * 6 + 1]) ++rowsWithInk;
  EXPECT_GE(rowsWithInk, 17);  // the ascender of a 26-pixel font
  EXPECT_LE(rowsWithInk, tm.tmAscent);
  // The old objects are selected back first, because GDI objects must not be deleted while a DC
  // still has them selected.
  SelectObject(dc, oldBmp);
  SelectObject(dc, oldFont);
  DeleteObject(bmp);
  DeleteObject(f);
  DeleteDC(dc);
}

TEST_F(Text, DoubleByteCharactersFollowTheProgramCodePage) {
  Surface s(4, 4);
  SelectedFont font(s.dc(), "Arial", -13);
  const char pair[] = "\x82\xa0";  // one character in code page 932
  SIZE size;
  INT one = 0, lead = 0, trail = 0;
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  GetTextExtentPoint32A(s.dc(), pair, 2, &size);
  // A double-byte character is passed as one number with the lead byte high, so the two bytes of
  // the string become 0x82A0.
  GetCharWidth32A(s.dc(), 0x82A0, 0x82A0, &one);
  EXPECT_EQ(size.cx, one);
  GetTextExtentPoint32A(s.dc(), pair, 1, &size);  // a lead byte alone
  EXPECT_GE(size.cx, 0);
  // The same two bytes are two separate characters in code page 1252, so the extent must now be
  // the sum of two widths.
  ASSERT_TRUE(qv::SetAnsiCodePage(1252));
  GetTextExtentPoint32A(s.dc(), pair, 2, &size);
  GetCharWidth32A(s.dc(), 0x82, 0x82, &lead);
  GetCharWidth32A(s.dc(), 0xA0, 0xA0, &trail);
  EXPECT_EQ(size.cx, lead + trail);
}

TEST_F(Text, UnderlineRunsUnderTheWholeText) {
  Surface s(40, 20);
  LOGFONTA lf = MakeFont("Arial", -13);
  lf.lfUnderline = 1;
  HFONT f = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(s.dc(), f);
  SetBkMode(s.dc(), TRANSPARENT);
  TextOutA(s.dc(), 0, 0, "a  a", 4);  // 7 + 4 + 4 + 7 = 22 pixels
  int fullRows = 0;
  // The ascent is 12 and the text starts at row 0, so rows 12 to 14 lie below the baseline. The
  // letter "a" does not descend into them, which leaves the underline as the source of a full row.
  for (int y = 12; y < 15; ++y) {
    int n = 0;
    for (int x = 0; x < 40; ++x) n += s.Pixel(x, y) == RGB(0, 0, 0);
    // The text covers columns 0 to 21. A count of 22 with column 22 clear means that the line
    // crosses the spaces too and stops where the text ends.
    if (n == 22 && s.Pixel(22, y) != RGB(0, 0, 0)) ++fullRows;
  }
  EXPECT_GE(fullRows, 1);
  SelectObject(s.dc(), old);
  DeleteObject(f);
}

TEST_F(Text, AliasedTextDrawsBothStemsOfALetterAlikeAtEverySize) {
  // Drawn aliased, the two upright stems of "H" are the same width and
  // stand in the same columns on every row but the crossbar, at any size and
  // weight, as the fonts' hinting makes them.
  for (int weight : {FW_NORMAL, FW_BOLD})
    for (int height = -10; height >= -24; --height) {
      Surface s(40, 40);
      SelectedFont font(s.dc(), "Arial", height, weight);
      SetBkMode(s.dc(), TRANSPARENT);
      TextOutA(s.dc(), 3, 3, "H", 1);
      std::string stems;
      int rows = 0;
      for (int y = 0; y < 40; ++y) {
        std::string row;
        for (int x = 0; x < 40; ++x) row += s.Pixel(x, y) == RGB(0, 0, 0) ? '#' : '.';
        const size_t left = row.find('#');
        if (left == std::string::npos) continue;
        // In a row such as "..##...##.." left is 2, gap 4, right 7 and end 9, so both stems
        // measure 2. On the crossbar no '#' follows the gap, and the row is skipped.
        const size_t gap = row.find('.', left);
        const size_t right = row.find('#', gap);
        if (right == std::string::npos) continue;  // the crossbar
        const size_t end = row.find('.', right);
        EXPECT_EQ(gap - left, end - right) << "weight " << weight << ", height " << height << ": " << row;
        // The first row with two stems becomes the pattern that the later ones must repeat
        // exactly, in position as well as width.
        if (stems.empty()) stems = row;
        EXPECT_EQ(row, stems) << "weight " << weight << ", height " << height;
        ++rows;
      }
      // Guards against a pass in which few or no rows were compared. Height -13, for instance,
      // needs at least 6 rows with two stems.
      EXPECT_GE(rows, -height / 2) << "weight " << weight << ", height " << height;
    }
}

}  // namespace
