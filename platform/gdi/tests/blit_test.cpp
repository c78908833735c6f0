#include <gtest/gtest.h>

#include "qvgdi/gdi.h"
#include "qvgditesting/testing.h"

using qv::gdi::testing::Lines;
using qv::gdi::testing::Surface;

namespace {

constexpr COLORREF kA = RGB(200, 0, 0);
constexpr COLORREF kB = RGB(0, 200, 0);
constexpr COLORREF kKey = RGB(0, 128, 0);
const std::map<COLORREF, char> kLegend = {
    {RGB(255, 255, 255), '.'}, {kA, 'a'}, {kB, 'b'}, {kKey, 'k'}, {RGB(0, 0, 0), '#'}};

// Source 3 x 2:  a b k
//                b a a
void Paint(Surface& src) {
  const COLORREF px[2][3] = {{kA, kB, kKey}, {kB, kA, kA}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) SetPixel(src.dc(), x, y, px[y][x]);
}

TEST(Blits, BitBltCopiesOnlyWhatTheSourceHas) {
  Surface src(3, 2);
  Paint(src);
  Surface dst(6, 3);
  // The source rectangle reaches one column left of the bitmap and past its
  // bottom: those pixels of the destination stay as they were.
  BitBlt(dst.dc(), 1, 0, 4, 3, src.dc(), -1, 0, SRCCOPY);
  EXPECT_EQ(dst.Picture(kLegend), Lines({"..abk.", "..baa.", "......"}));
}

TEST(Blits, BitBltBetweenFormatsAndWithinOneBitmap) {
  Surface src(3, 2, 32, true);
  Paint(src);
  Surface dst(3, 2);
  BitBlt(dst.dc(), 0, 0, 3, 2, src.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(dst.Picture(kLegend), Lines({"abk", "baa"}));
  BitBlt(dst.dc(), 1, 0, 2, 2, dst.dc(), 0, 0, SRCCOPY);  // overlapping copy
  EXPECT_EQ(dst.Picture(kLegend), Lines({"aab", "bba"}));
}

TEST(Blits, StretchBltTakesTheNearestSourcePixel) {
  Surface src(3, 2);
  Paint(src);
  Surface dst(6, 4);
  StretchBlt(dst.dc(), 0, 0, 6, 4, src.dc(), 0, 0, 3, 2, SRCCOPY);
  EXPECT_EQ(dst.Picture(kLegend), Lines({"aabbkk", "aabbkk", "bbaaaa", "bbaaaa"}));
  dst.Fill(RGB(255, 255, 255));
  StretchBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 3, 2, SRCCOPY);
  EXPECT_EQ(dst.Picture(kLegend, {0, 0, 3, 1}), "ab.");
  EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, -2, 1, src.dc(), 0, 0, 3, 2, SRCCOPY));
}

TEST(Blits, TransparentBltSkipsTheKeyColour) {
  Surface src(3, 2);
  Paint(src);
  Surface dst(3, 2, 24, false, RGB(0, 0, 0));
  TransparentBlt(dst.dc(), 0, 0, 3, 2, src.dc(), 0, 0, 3, 2, kKey);
  EXPECT_EQ(dst.Picture(kLegend), Lines({"ab#", "baa"}));
}

TEST(Blits, MonochromeSourcesTakeTheDestinationColours) {
  HDC mono = CreateCompatibleDC(nullptr);
  HBITMAP bits = CreateCompatibleBitmap(mono, 2, 1);
  HGDIOBJ old = SelectObject(mono, bits);
  PatBlt(mono, 0, 0, 2, 1, BLACKNESS);
  SetPixel(mono, 1, 0, RGB(255, 255, 255));
  Surface dst(2, 1);
  SetTextColor(dst.dc(), kA);  // 0 bits
  SetBkColor(dst.dc(), kB);    // 1 bits
  BitBlt(dst.dc(), 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.Picture(kLegend), "ab");
  // Colour to monochrome: the source's background colour becomes white.
  SetBkColor(dst.dc(), kA);
  BitBlt(mono, 0, 0, 2, 1, dst.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));
  SelectObject(mono, old);
  DeleteObject(bits);
  DeleteDC(mono);
}

TEST(Blits, PatBltWithTheBrush) {
  Surface dst(4, 2);
  HBRUSH b = CreateSolidBrush(kB);
  HGDIOBJ old = SelectObject(dst.dc(), b);
  PatBlt(dst.dc(), 1, 0, 2, 1, PATCOPY);
  PatBlt(dst.dc(), 0, 1, 1, 1, BLACKNESS);
  EXPECT_EQ(dst.Picture(kLegend), Lines({".bb.", "#..."}));
  SelectObject(dst.dc(), old);
  DeleteObject(b);
}

}  // namespace

namespace {

// Inverting the destination (the selection frames of the design view):
// every pixel of the box inside the bitmap and the clip region takes its
// complement, in 24-bit, 32-bit and 1-bit bitmaps alike, the origin
// applied; the rest stays.
TEST(Blits, DstInvertComplementsThePixelsOfTheBoxInsideTheClip) {
  const COLORREF a = RGB(200, 0, 0), notA = RGB(55, 255, 255);
  const std::map<COLORREF, char> legend = {{RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'}, {a, 'a'}, {notA, 'n'}};
  for (const int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    Surface s(7, 4, bits);
    s.Fill(a);
    SetPixel(s.dc(), 0, 0, RGB(255, 255, 255));
    SetViewportOrgEx(s.dc(), 1, 0, nullptr);
    // Column 4 (device) is left out of the clip.
    HRGN left = CreateRectRgn(0, 0, 4, 4), right = CreateRectRgn(5, 0, 7, 4);
    CombineRgn(left, left, right, RGN_OR);
    SelectClipRgn(s.dc(), left);
    EXPECT_TRUE(PatBlt(s.dc(), -2, 1, 20, 2, DSTINVERT));  // device columns -1 to 18, rows 1 and 2
    EXPECT_EQ(s.Picture(legend), Lines({".aaaaaa", "nnnnann", "nnnnann", "aaaaaaa"}));
    SelectClipRgn(s.dc(), nullptr);
    SetViewportOrgEx(s.dc(), 0, 0, nullptr);
    EXPECT_TRUE(PatBlt(s.dc(), 0, 0, 2, 2, DSTINVERT));
    EXPECT_EQ(s.Picture(legend), Lines({"#naaaaa", "aannann", "nnnnann", "aaaaaaa"}));
    DeleteObject(left);
    DeleteObject(right);
  }
  Surface mono(4, 2, 1);
  SetPixel(mono.dc(), 1, 0, RGB(0, 0, 0));
  EXPECT_TRUE(PatBlt(mono.dc(), 0, 0, 3, 1, DSTINVERT));
  EXPECT_EQ(mono.Picture(legend), Lines({"#.#.", "...."}));
  EXPECT_FALSE(PatBlt(mono.dc(), 0, 0, 0, 1, DSTINVERT));
}

// Every width of an inverted box of three rows, in 24-bit and 32-bit
// bitmaps of both row orders, over pixels of different colours: each pixel
// of the box takes its complement, those beside it stay.
TEST(Blits, DstInvertOfEveryWidthComplementsExactlyItsPixels) {
  for (const int bits : {24, 32}) {
    for (const bool topDown : {false, true}) {
      Surface s(48, 5, bits, topDown);
      auto colourAt = [](int x, int y) { return RGB((x * 37 + y) & 0xFF, (x * 11) & 0xFF, (200 - x - y) & 0xFF); };
      for (int width = 1; width <= 40; ++width) {
        for (int y = 0; y < 5; ++y)
          for (int x = 0; x < 48; ++x) SetPixel(s.dc(), x, y, colourAt(x, y));
        ASSERT_TRUE(PatBlt(s.dc(), 3, 1, width, 3, DSTINVERT));
        for (int y = 0; y < 5; ++y)
          for (int x = 0; x < 48; ++x) {
            const bool in = y >= 1 && y < 4 && x >= 3 && x < 3 + width;
            ASSERT_EQ(s.Pixel(x, y), in ? (~colourAt(x, y) & 0xFFFFFF) : colourAt(x, y))
                << bits << " bits, width " << width << " at " << x << "," << y << (topDown ? " top-down" : "");
          }
      }
    }
  }
}

// A row of dots is the pixels PatBlt inverts one by one: from left of the
// drawable part to past its right, under the origin, with no clip, a clip
// of one rectangle, one inside a meta rectangle and one of two rectangles.
TEST(Blits, InvertDotsInvertsWhatPatBltInvertsDotByDot) {
  struct Clip {
    const char* what;
    RECT meta;
    RECT clip;
    RECT second;
  };
  const Clip clips[] = {{"none", {}, {}, {}},
                        {"rectangle", {}, {5, 0, 33, 9}, {}},
                        {"rectangle in a meta rectangle", {0, 2, 25, 9}, {3, 0, 40, 7}, {}},
                        {"two rectangles", {}, {0, 0, 9, 9}, {14, 3, 30, 9}}};
  struct Row {
    int x, y, step, count;
  };
  const Row rows[] = {{-7, 1, 3, 20}, {0, 4, 1, 40}, {2, 6, 5, 3}, {30, 2, 4, 9}, {-40, 3, 7, 4}, {1, 12, 2, 9}};
  for (const Clip& clip : clips) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(clip.what) + ", dots from " + std::to_string(row.x) + "," + std::to_string(row.y));
      Surface dots(36, 9), single(36, 9);
      for (Surface* s : {&dots, &single}) {
        s->Fill(kA);
        SetViewportOrgEx(s->dc(), 2, -1, nullptr);
        if (clip.meta.right > clip.meta.left) {
          HRGN meta = CreateRectRgnIndirect(&clip.meta);
          SelectClipRgn(s->dc(), meta);
          SetMetaRgn(s->dc());
          DeleteObject(meta);
        }
        if (clip.clip.right > clip.clip.left) {
          HRGN region = CreateRectRgnIndirect(&clip.clip);
          if (clip.second.right > clip.second.left) {
            HRGN second = CreateRectRgnIndirect(&clip.second);
            CombineRgn(region, region, second, RGN_OR);
            DeleteObject(second);
          }
          SelectClipRgn(s->dc(), region);
          DeleteObject(region);
        }
      }
      EXPECT_TRUE(qv::gdi::InvertDots(dots.dc(), row.x, row.y, row.step, row.count));
      for (int i = 0; i < row.count; ++i) PatBlt(single.dc(), row.x + i * row.step, row.y, 1, 1, DSTINVERT);
      EXPECT_EQ(dots.Picture({{kA, 'a'}, {~kA & 0xFFFFFF, 'n'}}), single.Picture({{kA, 'a'}, {~kA & 0xFFFFFF, 'n'}}));
    }
  }
  Surface s(4, 1);
  EXPECT_FALSE(qv::gdi::InvertDots(s.dc(), 0, 0, 0, 3));
  EXPECT_FALSE(qv::gdi::InvertDots(s.dc(), 0, 0, 2, 0));
  EXPECT_FALSE(qv::gdi::InvertDots(nullptr, 0, 0, 2, 3));
  EXPECT_EQ(s.Picture(kLegend), "....");
}

}  // namespace
