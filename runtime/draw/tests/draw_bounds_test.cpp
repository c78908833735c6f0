// Drawing never reaches outside its surface, whatever the object's
// rectangle, text, font or image: run under the sanitizers.
#include <gtest/gtest.h>

#include <climits>

#include "fixture.h"
#include "velkordraw/kindxdraw.h"

using namespace drawtest;

namespace {

// Plain corners with no ordering rule, so a right edge left of the left one can be written down
// and handed on as it is.
struct Rect {
  int l, t, r, b;
};

// Nine rectangles times five shapes times three styles make 135 rounds, and each round draws all
// seven object kinds into one new 64 by 64 canvas.
TEST(DrawingBounds, ObjectsOffTheSurfaceEmptyOrHuge) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  const std::string longText(700, 'M');
  // Against the 64 by 64 canvas these cross a corner, overlap it by 4 by 4 pixels, miss it, have
  // no width, run backwards, stretch one row past both sides, are huge, fit exactly, or are one
  // pixel. The huge one uses halved limits, so its width, 1073741823 + 1073741824 = 2147483647,
  // still fits an int.
  const Rect rects[] = {
      {-50, -50, 10, 10},
      {60, 60, 200, 200},
      {1000, 1000, 1100, 1100},
      {10, 10, 10, 50},
      {20, 20, 5, 5},
      {-5, 3, 70, 4},
      {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2},
      {0, 0, 64, 64},
      {30, 30, 31, 31},
  };
  const char* texts[] = {"", "x", "two\r\nlines\nhere", longText.c_str()};
  int round = 0;
  for (const Rect& rc : rects)
    for (unsigned shape : {0u, 1u, 2u, 3u, 7u})
      for (unsigned style : {0u, 1u, 2u}) {
        // Texts and text styles take turns over the rectangles and looks.
        const char* text = texts[round % 4];
        // Every second group of four rounds has text style 0; the others have 4 when the round
        // divides by 3, else 1. Round 5 gives 0, round 9 gives 4, round 10 gives 1. A rectangle
        // takes 15 rounds and 15 % 4 is 3, so a given shape and style meets all four texts within
        // four rectangles.
        const unsigned textStyle = (round / 4) % 2 ? 0u : (round % 3 ? 1u : 4u);
        ++round;
        const Generic g{.left = rc.l,
                        .top = rc.t,
                        .right = rc.r,
                        .bottom = rc.b,
                        .shape = shape,
                        .style = style == 2 ? 3u : style * 2,
                        .aliased = style == 1 ? 0u : 1u,
                        .radius = 40};
        // At style 2 the frame is 40 wide, more than half of a 64 pixel box, so insets from
        // opposite sides cross each other.
        const Appear a{.face = RGB(10, 20, 30),
                       .faceFlag = style,
                       .frame = RGB(1, 1, 1),
                       .style = style,
                       .frameB = style * 20,
                       .frameFlag = 0,
                       .depth = 200,
                       .contrast = 250,
                       .frameContrast = 255,
                       .frameStyle = style};
        // At style 2 the height is INT_MIN, whose negation does not fit an int.
        const Text t{.text = text,
                     .scroll = style,
                     .justification = style * 4,
                     .fringe = style & 1,
                     .height = style == 2 ? INT_MIN : -13,
                     .face = style == 1 ? "NoSuchFace" : "Arial",
                     .textStyle = textStyle,
                     .scrollOffset = style * 3,
                     .limited = style & 1,
                     .wrapped = style & 1,
                     .bitmapFont = style == 2 ? "missing.qvfon" : ""};
        // The place in this list is the index passed to Object() and State() below. Only i.png is
        // supplied; none.png has no resource behind it.
        LoadedProject p(
            Page{},
            {[&](Dl& d) { Border(d, g, a, t); },
             [&](Dl& d) {
               Button(d, g, a, Graphic{.name = "none.png", .left = rc.l, .top = rc.t, .right = rc.r, .bottom = rc.b}, t,
                      style * 40);
             },
             [&](Dl& d) { Combo(d, g, a, t); },
             [&](Dl& d) {
               Gauge(d, g, a, Indicator{.polarity = style, .dim = style & 1, .type = style % 2, .thickness = 100000},
                     Graphic{}, Graphic{.name = "i.png", .left = rc.l, .right = rc.r, .bottom = rc.b}, t);
             },
             [&](Dl& d) { Line(d, g, 0, style * 30, style * 10); },
             [&](Dl& d) {
               Image(d, g, Graphic{.name = "none.png", .left = rc.l, .top = rc.t, .right = rc.r, .bottom = rc.b});
             },
             [&](Dl& d) { TextObject(d, g, t); }},
            {ImageResource{"i.png", qv::image::Image(3, 3, qv::image::Rgba{1, 2, 3, 255})}});
        ASSERT_TRUE(p.Loaded());
        Canvas c(64, 64);
        const RECT pos{rc.l, rc.t, rc.r, rc.b};
        {
          CBorderXDraw d(p.Object(0), p.State(0), style);
          d.SetPosition(pos);
          d.Draw(c.dib());
          d.DrawJoinNumber(c.dib(), INT_MIN, 0, 1);
        }
        {
          CButtonXDraw d(p.Object(1), p.State(1), style);
          d.SetPosition(pos);
          d.Draw(c.dib());
        }
        {
          CComboXDraw d(p.Object(2), p.State(2), 0);
          d.SetPosition(pos);
          d.Draw(c.dib());
        }
        {
          CGaugeXDraw d(p.Object(3), p.State(3), 0);
          d.SetPosition(pos);
          // Both numbers are so large that scaling them by a length of three pixels or more
          // overflows 32 bits.
          d.SetData(UINT_MAX, UINT_MAX / 2);
          d.Draw(c.dib());
        }
        // The line takes the device context, not the surface, and gets no SetPosition call.
        CLineXDraw(p.Object(4), p.State(4), 0).Draw(c.dc());
        {
          CImageXDraw d(p.Object(5), p.State(5));
          d.SetPosition(pos);
          d.Draw(c.dib());
        }
        {
          CTextXDraw d(p.Object(6), p.State(6));
          d.SetPosition(pos);
          d.Draw(c.dib());
        }
      }
  // No pixel is compared; getting here without a crash or a sanitizer report is the result.
  SUCCEED();
}

TEST(DrawingBounds, PagesOfAnySize) {
  for (std::uint32_t w : {0u, 1u, 5000u, 0xFFFFFFFFu}) {
    Page page;
    page.width = w;
    page.height = w;
    // For 0xFFFFFFFF the cast gives a right edge of -1, still to the right of -10.
    page.graphic =
        Graphic{.name = "bg.png", .left = -10, .top = -10, .right = static_cast<std::int32_t>(w), .bottom = 20};
    LoadedProject p(page, {}, {ImageResource{"bg.png", qv::image::Image(4, 4, qv::image::Rgba{9, 9, 9, 255})}});
    Canvas c(16, 16);
    CPageXDraw d(p.Page());
    d.Draw(c.dib());
    CDibDC mapped;
    RECT r{-5, -5, 30, 30};
    // The view is larger than the 16 by 16 canvas on every side: canvas (0, 0) is view (5, 5), so
    // view (0, 0) lies outside the pixels.
    mapped.CreateMapped(*c.dib(), &r);
    d.Draw(&mapped);
  }
}

}  // namespace
