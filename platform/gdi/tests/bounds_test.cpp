// Drawing never reaches outside its bitmap, whatever the coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "qvgdi/gdi.h"
#include "qvgditesting/testing.h"

using qv::gdi::testing::Surface;

namespace {

// Every case goes through the same loop: a small source and a fresh 8 x 8 destination, with the
// draw function free to pass whatever coordinates it likes. A new case needs only a name and a
// lambda, which must put back any object it selects.
TEST(Bounds, ExtremeCoordinatesAreClippedToTheBitmap) {
  qv::gdi::testing::PinFonts();
  struct Case {
    const char* what;
    // A std::function and not a plain function pointer, because the long text cases capture
    // longText.
    std::function<void(HDC, HDC)> draw;  // (destination, a 4 x 4 source)
  };
  // Declared before the table because some lambdas hold it by reference. It contains no space, so
  // word wrapping finds no gap to break at.
  const std::string longText(5000, 'W');
  const Case cases[] = {
      {"huge rectangle", [](HDC dc, HDC) { Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
      {"huge ellipse", [](HDC dc, HDC) { Ellipse(dc, -2000000000, -5, 2000000000, 7); }},
      {"huge round rect", [](HDC dc, HDC) { RoundRect(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN); }},
      {"far polygon",
       [](HDC dc, HDC) {
         // The first edge alone spans INT_MAX - INT_MIN = 4294967295 units across, which does not
         // fit in a 32-bit int.
         const POINT p[] = {{INT_MIN, INT_MIN}, {INT_MAX, 3}, {2, INT_MAX}};
         Polygon(dc, p, 3);
       }},
      {"far line",
       [](HDC dc, HDC) {
         MoveToEx(dc, INT_MIN, INT_MIN, nullptr);
         LineTo(dc, INT_MAX, INT_MAX);
       }},
      {"wide pen at the edge",
       [](HDC dc, HDC) {
         // The line runs along row -1, but a pen 1000 wide reaches about 500 pixels to either
         // side, so with the origin at zero the stroke still crosses the bitmap.
         HPEN p = CreatePen(PS_SOLID, 1000, 0);
         HGDIOBJ old = SelectObject(dc, p);
         MoveToEx(dc, -1, -1, nullptr);
         LineTo(dc, 9, -1);
         // The old pen goes back first, since GDI does not delete a pen that is still selected
         // into a context.
         SelectObject(dc, old);
         DeleteObject(p);
       }},
      {"fill rect",
       [](HDC dc, HDC) {
         RECT r{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       }},
      {"blit from far away", [](HDC dc, HDC src) { BitBlt(dc, -3, -3, 100, 100, src, INT_MIN, INT_MAX, SRCCOPY); }},
      {"blit to far away",
       [](HDC dc, HDC src) { BitBlt(dc, INT_MAX - 2, INT_MIN, INT_MAX, INT_MAX, src, 0, 0, SRCCOPY); }},
      {"stretch huge", [](HDC dc, HDC src) { StretchBlt(dc, -5, -5, INT_MAX, INT_MAX, src, -1, -1, 6, 6, SRCCOPY); }},
      {"transparent huge",
       [](HDC dc, HDC src) { TransparentBlt(dc, INT_MIN, 0, INT_MAX, 9, src, 0, 0, INT_MAX, 1, 0); }},
      {"pattern", [](HDC dc, HDC) { PatBlt(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, BLACKNESS); }},
      {"text far", [](HDC dc, HDC) { TextOutA(dc, INT_MIN, INT_MAX, "abc", 3); }},
      {"long text", [&](HDC dc, HDC) { TextOutA(dc, -10, 0, longText.c_str(), static_cast<int>(longText.size())); }},
      {"draw text huge rect",
       [&](HDC dc, HDC) {
         // Centring needs the width of the rectangle, and here right - left overflows an int.
         RECT r{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
         DrawTextA(dc, longText.c_str(), -1, &r, DT_WORDBREAK | DT_CENTER);
         RECT r2{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
         DrawTextA(dc, "a b c", -1, &r2, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
       }},
      {"draw text calc",
       [&](HDC dc, HDC) {
         // DT_CALCRECT measures instead of drawing and writes the size back into r. With left only
         // 5 below INT_MAX, left plus the width of the text no longer fits in an int.
         RECT r{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX};
         DrawTextA(dc, longText.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
       }},
      {"empty and null text",
       [](HDC dc, HDC) {
         RECT r{0, 0, 8, 8};
         DrawTextA(dc, "", 0, &r, DT_WORDBREAK);
         DrawTextA(dc, nullptr, 5, &r, 0);
         TextOutA(dc, 0, 0, nullptr, 0);
       }},
      {"huge font",
       [](HDC dc, HDC) {
         // INT_MIN is the one int whose negation does not fit in an int, which matters because GDI
         // takes a negative font height by its absolute value.
         LOGFONTA lf = qv::gdi::testing::MakeFont("Arial", INT_MIN);
         HFONT f = CreateFontIndirectA(&lf);
         HGDIOBJ old = SelectObject(dc, f);
         TextOutA(dc, -100, -100, "Wg", 2);
         SelectObject(dc, old);
         DeleteObject(f);
       }},
      {"unterminated face name",
       [](HDC dc, HDC) {
         LOGFONTA lf{};
         lf.lfHeight = -10;
         // Fills the array to its last character, leaving no terminating zero, so the name ends
         // only where the array does.
         for (char& c : lf.lfFaceName) c = 'Z';
         HFONT f = CreateFontIndirectA(&lf);
         HGDIOBJ old = SelectObject(dc, f);
         TextOutA(dc, 0, 0, "x", 1);
         SelectObject(dc, old);
         DeleteObject(f);
       }},
  };
  for (const Case& c : cases) {
    // The bitmap sits inside a larger block whose guard bytes must stay.
    Surface src(4, 4, 24, false, RGB(1, 2, 3));
    // Half of the extremes, so that -origin below still fits in an int: -INT_MIN would overflow,
    // while INT_MIN / 2 negates to 1073741824.
    for (int origin : {0, INT_MIN / 2, INT_MAX / 2}) {
      Surface s(8, 8);
      SetViewportOrgEx(s.dc(), origin, -origin, nullptr);
      c.draw(s.dc(), src.dc());
      SetViewportOrgEx(s.dc(), 0, 0, nullptr);
      c.draw(s.dc(), src.dc());
      SUCCEED() << c.what;
    }
  }
}

// The counterpart of the extreme cases: clipping a huge box must not leave it empty or short. The
// null pen leaves the fill alone to colour all 15 pixels.
TEST(Bounds, AFullCoverRectangleStillFillsEveryPixel) {
  Surface s(5, 3);
  SelectObject(s.dc(), GetStockObject(NULL_PEN));
  SelectObject(s.dc(), GetStockObject(BLACK_BRUSH));
  Rectangle(s.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(s.Pixel(x, y), RGB(0, 0, 0));
}

TEST(Fills, EveryRunWidthFillsExactlyItsPixels) {
  // Runs of every width up to past the longest pattern and copy lengths,
  // in both row orders, in a grey and a mixed colour: each box covers its
  // own pixels and nothing beside them.
  for (const bool topDown : {false, true}) {
    // The grey has three equal bytes per pixel and the other colour three different ones, so a run
    // written with its bytes out of step shows only in the latter.
    for (const COLORREF colour : {RGB(0x12, 0x34, 0x56), RGB(0x80, 0x80, 0x80)}) {
      Surface s(300, 4, 24, topDown);
      SelectObject(s.dc(), GetStockObject(NULL_PEN));
      HBRUSH brush = CreateSolidBrush(colour);
      for (int width = 1; width <= 290; ++width) {
        // Wiped before each width: the boxes grow, so the pixels of the previous box would
        // otherwise hide a gap in the next one.
        const RECT clear{0, 0, 300, 4};
        FillRect(s.dc(), &clear, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // Right and bottom are exclusive: width 1 fills column 3 of rows 1 and 2, and width 290
        // ends at column 292, leaving 7 columns on the right to reveal an overrun.
        const RECT box{3, 1, 3 + width, 3};
        FillRect(s.dc(), &box, brush);
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 300; ++x) {
            const bool in = y >= 1 && y < 3 && x >= 3 && x < 3 + width;
            ASSERT_EQ(s.Pixel(x, y), in ? colour : RGB(255, 255, 255))
                << "width " << width << " at " << x << "," << y << (topDown ? " top-down" : " bottom-up");
          }
      }
      DeleteObject(brush);
    }
  }
}

}  // namespace
