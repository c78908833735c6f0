// The looks of the drawing controls on small surfaces, pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qvgdi/gdi.h"
#include "qvgditesting/testing.h"
#include "qvimageres/imageres.h"
#include "qvobjdraw/objdraw.h"

using qv::gdi::testing::Lines;
using qv::gdi::testing::Surface;
using qv::objdraw::DarkShade;
using qv::objdraw::LightShade;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kGrey = RGB(100, 100, 100);

std::unique_ptr<CDrawButton> Button(RECT position, COLORREF face, COLORREF frameColour, unsigned frame) {
  auto button = std::make_unique<CDrawButton>(0, std::make_unique<CDrawButtonState>());
  button->SetPosition(position);
  // The button owns its state, so this pointer is good for as long as the button lives.
  CDrawButtonState* s = button->GetState();
  s->SetFaceColor(face);
  s->SetFrameColor(frameColour);
  s->SetFrame(frame);
  return button;
}

TEST(Shades, LightAndDarkFollowTheContrast) {
  // The light shade moves a channel towards 255 by the given percentage and drops the fraction:
  // 100 + 155 * 50 / 100 = 177, 0 becomes 127, and 200 becomes 227. The dark shade scales towards
  // 0, so 200 becomes 100.
  EXPECT_EQ(LightShade(RGB(100, 0, 200), 50), RGB(177, 127, 227));
  EXPECT_EQ(DarkShade(RGB(100, 0, 200), 50), RGB(50, 0, 100));
  // Contrasts outside 0 to 100 act like the nearer end: 250 gives full white, and -5 leaves the
  // colour as it was.
  EXPECT_EQ(LightShade(RGB(100, 0, 200), 250), RGB(255, 255, 255));
  EXPECT_EQ(DarkShade(RGB(100, 0, 200), -5), RGB(100, 0, 200));
}

TEST(ButtonLook, FrameIsTheOuterRingAndTheFaceFillsTheRest) {
  Surface s(10, 7);
  // Right and bottom are exclusive, so the button is 8 by 5 pixels, and a frame of 1 leaves a face
  // of 6 by 3.
  auto button = Button(RECT{1, 1, 9, 6}, kRed, kBlack, 1);
  EXPECT_EQ(button->OnDraw(s.dc()), 1);
  EXPECT_EQ(s.Picture({{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}}),
            Lines({"..........", ".########.", ".#rrrrrr#.", ".#rrrrrr#.", ".#rrrrrr#.", ".########.", ".........."}));
}

TEST(ButtonLook, CornersInAnyOrderGiveTheSameLook) {
  Surface a(10, 7), b(10, 7);
  Button(RECT{1, 1, 9, 6}, kRed, kBlack, 1)->OnDraw(a.dc());
  // The same two corners are given with the bottom right one first. A width taken as right minus
  // left would be -8 here, so the corners have to be put in order before anything is measured.
  Button(RECT{9, 6, 1, 1}, kRed, kBlack, 1)->OnDraw(b.dc());
  EXPECT_EQ(a.Picture({{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}}),
            b.Picture({{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}}));
}

TEST(ButtonLook, TransparentFaceAndNoFrameLeaveThePageShowing) {
  Surface s(8, 6);
  auto button = Button(RECT{1, 1, 7, 5}, kRed, kBlack, 1);
  // Without a face colour the inside of the ring keeps whatever the surface held, here the white
  // page.
  button->GetState()->SetFaceColorFlag(qv::objdraw::kColourNone);
  button->OnDraw(s.dc());
  EXPECT_EQ(s.Picture({{kWhite, '.'}, {kBlack, '#'}}),
            Lines({"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"}));
  Surface t(8, 6);
  auto frameless = Button(RECT{1, 1, 7, 5}, kRed, kBlack, 1);
  // The flag stops the painting of the frame but not the room it takes: the frame width is still
  // 1, so the 6 by 4 button shows a face of 4 by 2.
  frameless->GetState()->SetFrameColorFlag(qv::objdraw::kColourNone);
  frameless->OnDraw(t.dc());
  // The face still starts one pixel in.
  EXPECT_EQ(t.Picture({{kWhite, '.'}, {kRed, 'r'}}),
            Lines({"........", "........", "..rrrr..", "..rrrr..", "........", "........"}));
}

TEST(ButtonLook, RaisedAndSunkenBevelsShadeTheFaceRings) {
  const COLORREF light = LightShade(kGrey, 50), dark = DarkShade(kGrey, 50);
  const std::map<COLORREF, char> legend{{kWhite, '.'}, {kGrey, 'f'}, {light, 'L'}, {dark, 'D'}};
  Surface raised(7, 6);
  // With no frame the bevel starts at the very edge. Two rings take 4 pixels off each dimension,
  // so 3 by 2 of the plain face remain.
  auto button = Button(RECT{0, 0, 7, 6}, kGrey, kBlack, 0);
  button->GetState()->SetStyle(1);
  button->GetState()->SetStyleDepth(2);
  button->GetState()->SetStyleContrast(50);
  button->OnDraw(raised.dc());
  // In each ring the right and bottom sides own the shared corners: the top right and bottom left
  // pixels are dark here, and light in the sunken picture below. Swapping the two shades is the
  // whole difference between the styles.
  EXPECT_EQ(raised.Picture(legend), Lines({"LLLLLLD", "LLLLLDD", "LLfffDD", "LLfffDD", "LDDDDDD", "DDDDDDD"}));
  Surface sunken(7, 6);
  button->GetState()->SetStyle(2);
  button->OnDraw(sunken.dc());
  EXPECT_EQ(sunken.Picture(legend), Lines({"DDDDDDL", "DDDDDLL", "DDfffLL", "DDfffLL", "DLLLLLL", "LLLLLLL"}));
}

TEST(ButtonLook, RaisedFrameStyleShadesTheFrameRing) {
  const COLORREF light = LightShade(kGrey, 20), dark = DarkShade(kGrey, 20);
  Surface s(5, 4);
  // The shades come from the frame's grey, not from the red face: at 20 percent 100 becomes 131 on
  // the light sides and 80 on the dark ones. The face stays flat because its own style is not set.
  auto button = Button(RECT{0, 0, 5, 4}, kRed, kGrey, 1);
  button->GetState()->SetFrameStyle(1);
  button->GetState()->SetFrameStyleContrast(20);
  button->OnDraw(s.dc());
  EXPECT_EQ(s.Picture({{light, 'L'}, {dark, 'D'}, {kRed, 'r'}}), Lines({"LLLLD", "LrrrD", "LrrrD", "DDDDD"}));
}

TEST(ButtonLook, EllipseAndShadowShapes) {
  Surface s(9, 9);
  auto button = Button(RECT{0, 0, 6, 6}, kRed, kBlack, 0);
  // The shape and this style belong to the button itself. They are separate from the state's
  // SetStyle, which bevels the face in the tests above.
  button->SetShape(1);
  button->SetStyle(2);
  button->OnDraw(s.dc());
  // The shadow is the same 6 by 6 ellipse moved 3 pixels right and 3 down, with the face painted
  // over it. It reaches columns and rows 6 to 8, outside the button's position, so the surface has
  // to be 9 by 9 for it to show.
  EXPECT_EQ(s.Picture({{kWhite, '.'}, {kRed, 'r'}, {qv::objdraw::kShadowColour, 's'}}),
            Lines({".rrrr....", "rrrrrr...", "rrrrrr...", "rrrrrrss.", "rrrrrrsss", ".rrrrssss", "...ssssss",
                   "...ssssss", "....ssss."}));
}

TEST(ButtonLook, EmptyPositionDrawsNothing) {
  Surface s(4, 4);
  // Left equals right, so the width is 0. A draw with nothing to paint, or with no device context,
  // returns 0, where a finished draw returns 1.
  auto button = Button(RECT{2, 2, 2, 3}, kRed, kBlack, 1);
  EXPECT_EQ(button->OnDraw(s.dc()), 0);
  EXPECT_EQ(button->OnDraw(nullptr), 0);
  EXPECT_EQ(s.Picture({{kWhite, '.'}}), Lines({"....", "....", "....", "...."}));
}

TEST(ButtonLook, BackgroundIsPaintedOnlyWhenTheKindAsksForIt) {
  Surface s(4, 3);
  auto button = Button(RECT{0, 0, 4, 3}, kRed, kBlack, 0);
  // The ellipse leaves the corners of the rectangle uncovered, and that is where a background can
  // be seen. Pixel (0, 0) lies outside the ellipse and (1, 1) inside it.
  button->SetShape(1);
  button->GetState()->SetBackgroundColor(kGreen);
  button->GetState()->SetBackgroundColorFlag(0);
  button->OnDraw(s.dc());
  EXPECT_EQ(s.Pixel(0, 0), kGreen);
  EXPECT_EQ(s.Pixel(1, 1), kRed);
}

// The inked (black) pixels' bounding box; empty without ink.
RECT InkBox(const Surface& s) {
  // The box starts inside out, so the first black pixel sets all four sides. Without ink left
  // stays greater than right, which callers test for. Right and bottom are exclusive, hence the +
  // 1 below. Pixels count only when exactly black, so the callers use other colours for the face
  // and frame.
  RECT box{s.width(), s.height(), 0, 0};
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.Pixel(x, y) == kBlack) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

TEST(ButtonLook, TextIsPlacedByItsSectorAMarginOffTheEdge) {
  // As the runtime places it: against a margin of the frame width (at
  // least 8 pixels) in the outer rows and columns, centred in the middle
  // ones, and never outside the face.
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  struct Case {
    // Sectors number a grid of three by three row by row: 0 is the top left, 2 the top right, 4
    // the centre, 6 the bottom left and 8 the bottom right.
    int sector;
    unsigned frame;
    bool left, top, right, bottom;  // ink kept a margin off that edge
  } cases[] = {{0, 2, true, true, false, false}, {2, 2, false, true, true, false},  {6, 2, true, false, false, true},
               {8, 2, false, false, true, true}, {0, 12, true, true, false, false}, {8, 12, false, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sector " << c.sector << ", frame " << c.frame);
    Surface s(90, 50);
    // The red frame keeps its pixels out of the ink box, which looks for black. The text relies on
    // its starting colour being black.
    auto button = Button(RECT{0, 0, 90, 50}, kWhite, kRed, c.frame);
    CDrawButtonState* state = button->GetState();
    state->SetText("Ab");
    LOGFONTA lf = qv::gdi::testing::MakeFont("Arial", -10);
    state->SetFont(&lf);
    state->SetTextSector(c.sector);
    button->OnDraw(s.dc());
    const RECT ink = InkBox(s);
    // An empty box would make the distances below meaningless, so the test stops here if no text
    // was drawn.
    ASSERT_LT(ink.left, ink.right);
    // A frame of 2 gives a margin of 8, the least allowed, and a frame of 12 gives 12.
    const int margin = std::max<int>(8, static_cast<int>(c.frame));
    if (c.left) {
      EXPECT_GE(ink.left, margin);
      // Letters may begin a little inside their own cell, so up to two pixels beyond the margin
      // are accepted.
      EXPECT_LE(ink.left, margin + 2);
    }
    if (c.right) {
      EXPECT_LE(ink.right, 90 - margin);
      EXPECT_GE(ink.right, 90 - margin - 2);
    }
    if (c.top) {
      // Top and bottom are checked from one side only, because the space a font keeps above and
      // below its letters also moves the ink.
      EXPECT_GE(ink.top, margin);
    }
    if (c.bottom) {
      EXPECT_LE(ink.bottom, 50 - margin);
    }
  }
  // Centred in both directions.
  Surface s(90, 50);
  auto button = Button(RECT{0, 0, 90, 50}, kWhite, kRed, 2);
  button->GetState()->SetText("Ab");
  LOGFONTA lf = qv::gdi::testing::MakeFont("Arial", -10);
  button->GetState()->SetFont(&lf);
  button->GetState()->SetTextSector(4);
  button->OnDraw(s.dc());
  const RECT ink = InkBox(s);
  // For centred ink the two sides add up to the full width: ink from 39 to 51 gives 90. A
  // tolerance of 4 on the sum allows the middle to be 2 pixels off.
  EXPECT_NEAR(ink.left + ink.right, 90, 4);
  EXPECT_NEAR(ink.top + ink.bottom, 50, 6);
}

TEST(ButtonLook, TextShowsOverADeepBevelAndALongTextStartsAtTheMargin) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  // A shaded button whose bevel is as deep as it is high still shows its
  // text, inside the frame.
  {
    Surface s(50, 40);
    auto button = Button(RECT{0, 0, 50, 40}, kWhite, kRed, 1);
    CDrawButtonState* state = button->GetState();
    state->SetStyle(2);
    // Frame and bevel take 16 pixels from each side, which leaves 18 by 8 of the 50 by 40 button.
    // The bounds checked below are those of the frame, 1 and 49, so the text may run over the
    // bevel. The bevel's shades of white are not black and do not count as ink.
    state->SetStyleDepth(15);
    state->SetText("Hi");
    state->SetTextSector(4);
    button->OnDraw(s.dc());
    const RECT ink = InkBox(s);
    EXPECT_LT(ink.left, ink.right);
    EXPECT_GE(ink.left, 1);
    EXPECT_LE(ink.right, 49);
  }
  // A centred text wider than the button keeps its first letter: it starts
  // a margin off the left edge and is cut on the right, inside the frame.
  {
    Surface s(50, 40);
    auto button = Button(RECT{0, 0, 50, 40}, kWhite, kRed, 1);
    CDrawButtonState* state = button->GetState();
    state->SetText("MMMMMMMM");
    LOGFONTA lf = qv::gdi::testing::MakeFont("Arial", -16);
    state->SetFont(&lf);
    state->SetTextSector(4);
    button->OnDraw(s.dc());
    const RECT ink = InkBox(s);
    // Plain centring would put the start of a text this wide left of the button, so the start is
    // held at the margin of 8, with the same two pixels of slack.
    EXPECT_GE(ink.left, 8);
    EXPECT_LE(ink.left, 10);
    // The margin does not apply to the cut: ink runs right up to the frame's inner edge, 50 - 1 =
    // 49.
    EXPECT_EQ(ink.right, 49);
  }
}

TEST(ButtonLook, NoTextWithTheTextColourFlagNone) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  Surface s(40, 20);
  auto button = Button(RECT{0, 0, 40, 20}, kWhite, kWhite, 0);
  button->GetState()->SetText("Ab");
  button->GetState()->SetTextColorFlag(qv::objdraw::kColourNone);
  button->OnDraw(s.dc());
  // Face and frame are both white, so text is the one thing that could add another colour. White
  // is also the one colour in the legend, and the check counts on '?' standing for a colour the
  // legend lacks.
  EXPECT_EQ(s.Picture({{kWhite, '.'}}).find('?'), std::string::npos);
}

TEST(ButtonLook, MarksForJoinGroupAndDefaultFocus) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  Surface s(40, 30);
  auto button = Button(RECT{0, 0, 40, 30}, kWhite, kWhite, 0);
  button->SetJoin(12);
  button->SetJoinDisplayed(1);
  button->SetGroup(3);
  button->SetGroupDisplayed(1);
  button->OnDraw(s.dc());
  // Each mark has its own corner: join at the top left, group at the bottom left. The top right
  // stays white until the default focus is set below.
  EXPECT_EQ(s.Pixel(0, 0), qv::objdraw::kJoinMarkColour);
  EXPECT_EQ(s.Pixel(0, 29), qv::objdraw::kGroupMarkColour);
  EXPECT_EQ(s.Pixel(39, 0), kWhite);

  Surface t(40, 30);
  // The same button is drawn again on a fresh surface, so the join mark is still on. Taking its
  // action away shows in the pixel one step in from the corner.
  button->SetJoinHasAction(0);
  button->SetGroupDisplayed(0);
  button->SetDefaultFocus(1);
  button->OnDraw(t.dc());
  EXPECT_EQ(t.Pixel(1, 1), qv::objdraw::kNoActionColour);
  // The default focus marks both right corners, and the middle of the button stays free of marks.
  EXPECT_EQ(t.Pixel(39, 0), qv::objdraw::kFocusColour);
  EXPECT_EQ(t.Pixel(39, 29), qv::objdraw::kFocusColour);
  EXPECT_EQ(t.Pixel(20, 15), kWhite);
}

TEST(ButtonLook, StateImageAtItsRectangleWithTheTransparentColourLeftOut) {
  CImageResource image;
  qv::image::Image pixels(3, 2, qv::image::Rgba{0, 255, 0, 255});
  // This pixel is opaque, so it can drop out only by matching the transparent colour set below,
  // not through its alpha.
  pixels.SetPixel(1, 0, qv::image::Rgba{255, 0, 255, 255});
  image.SetImage(pixels);
  Surface s(6, 4);
  auto button = Button(RECT{0, 0, 6, 4}, kRed, kBlack, 0);
  button->GetState()->SetImageRes(&image);
  // The rectangle is 2 wide and 3 high, while the image is 3 wide and 2 high. The image is neither
  // stretched nor repeated: its third column is cut off, and row 3 of the button keeps the red
  // face.
  button->GetState()->CDrawStateImage::SetPosition(RECT{1, 1, 3, 4});
  button->GetState()->SetTransparentColor(RGB(255, 0, 255));
  // Flag 2 makes the colour a key, and image pixels of that colour let the face show through.
  button->GetState()->SetTransparentColorFlag(2);
  button->OnDraw(s.dc());
  EXPECT_EQ(s.Picture({{kRed, 'r'}, {kGreen, 'g'}}), Lines({"rrrrrr", "rgrrrr", "rggrrr", "rrrrrr"}));
}

TEST(ButtonLook, AOneBitStateImageShowsInTheStatesForeAndBackColours) {
  // The drawing (palette entry 0) is the left column, on the other entry.
  qv::image::Image pixels;
  // The indices run row by row, so 0, 1, 1 twice puts entry 0 in the left column. Entry 0 is drawn
  // in the state's fore colour and entry 1 in its back colour; the palette's own black and white
  // do not appear in any picture below.
  pixels.SetPaletteImage(3, 2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}}, {0, 1, 1, 0, 1, 1});
  CImageResource image;
  image.SetImage(pixels);
  struct Case {
    const char* what;
    // Flag 0 paints the colour and flag 2 leaves the face showing in its place. The two work
    // independently of each other.
    WORD foreFlag, backFlag;
    std::string picture;
  };
  const Case cases[] = {
      {"both colours plain", 0, 0, Lines({"rrrrrr", "rgbbrr", "rgbbrr", "rrrrrr"})},
      {"background keyed transparent", 0, 2, Lines({"rrrrrr", "rgrrrr", "rgrrrr", "rrrrrr"})},
      {"foreground keyed transparent", 2, 0, Lines({"rrrrrr", "rrbbrr", "rrbbrr", "rrrrrr"})},
  };
  for (const Case& c : cases) {
    Surface s(6, 4);
    auto button = Button(RECT{0, 0, 6, 4}, kRed, kBlack, 0);
    CDrawButtonState* state = button->GetState();
    state->SetImageRes(&image);
    state->CDrawStateImage::SetPosition(RECT{1, 1, 4, 3});
    state->SetForeColor(kGreen);
    state->SetBackColor(RGB(0, 0, 255));
    state->SetForeColorFlag(c.foreFlag);
    state->SetBackColorFlag(c.backFlag);
    button->OnDraw(s.dc());
    EXPECT_EQ(s.Picture({{kRed, 'r'}, {kGreen, 'g'}, {RGB(0, 0, 255), 'b'}}), c.picture) << c.what;
  }
}

// ---- gauges -------------------------------------------------------------------------------

std::unique_ptr<CDrawAnalogGauge> Gauge(RECT position, int type, int direction, int polarity) {
  // No level is set here, and the expectations below rest on a new gauge standing at half its
  // travel.
  auto gauge = std::make_unique<CDrawAnalogGauge>(std::make_unique<CDrawAnalogGaugeState>());
  gauge->SetPosition(position);
  CDrawAnalogGaugeState* s = gauge->GetState();
  s->SetFaceColor(kWhite);
  s->SetFrameColor(kBlack);
  s->SetFrame(1);
  s->SetIndicatorColor(kRed);
  s->SetType(type);
  s->SetDirection(direction);
  s->SetPolarity(polarity);
  return gauge;
}

const std::map<COLORREF, char> kGaugeLegend{{kWhite, '.'}, {kBlack, '#'}, {kRed, 'i'}, {kGrey, 't'}};

TEST(GaugeLook, BarsFillHalfTheTravelFromTheirStartSide) {
  struct Case {
    const char* what;
    // Direction 0 runs across and 1 runs up and down, while polarity 1 starts from the opposite
    // side. The frame leaves 8 columns, so half the travel is 4. A signed gauge starts from the
    // middle and has 4 columns to go, of which it fills 2.
    int direction, polarity, isSigned;
    std::string picture;
  } cases[] = {
      {"horizontal from the left", 0, 0, 0, Lines({"##########", "#iiii....#", "#iiii....#", "##########"})},
      {"horizontal from the right", 0, 1, 0, Lines({"##########", "#....iiii#", "#....iiii#", "##########"})},
      {"signed from the middle", 0, 0, 1, Lines({"##########", "#....ii..#", "#....ii..#", "##########"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface s(10, 4);
    auto gauge = Gauge(RECT{0, 0, 10, 4}, 0, c.direction, c.polarity);
    gauge->GetState()->SetSigned(c.isSigned);
    gauge->OnDraw(s.dc());
    EXPECT_EQ(s.Picture(kGaugeLegend), c.picture);
  }
  Surface up(4, 8), down(4, 8);
  // An upright bar rises from the bottom with polarity 0 and hangs from the top with polarity 1.
  // The 6 rows inside the frame give 3 rows of bar.
  Gauge(RECT{0, 0, 4, 8}, 0, 1, 0)->OnDraw(up.dc());
  Gauge(RECT{0, 0, 4, 8}, 0, 1, 1)->OnDraw(down.dc());
  EXPECT_EQ(up.Picture(kGaugeLegend), Lines({"####", "#..#", "#..#", "#..#", "#ii#", "#ii#", "#ii#", "####"}));
  EXPECT_EQ(down.Picture(kGaugeLegend), Lines({"####", "#ii#", "#ii#", "#ii#", "#..#", "#..#", "#..#", "####"}));
}

TEST(GaugeLook, LinesCrossTheFaceAtTheLevel) {
  Surface one(8, 7), cross(8, 7), vertical(8, 7);
  // Type 1 draws a line at the level in place of a bar. The face area is 6 by 5, and the level
  // falls on its middle row, 3.
  auto gauge = Gauge(RECT{0, 0, 8, 7}, 1, 0, 0);
  gauge->OnDraw(one.dc());
  EXPECT_EQ(one.Picture(kGaugeLegend),
            Lines({"########", "#......#", "#......#", "#iiiiii#", "#......#", "#......#", "########"}));
  gauge->GetState()->SetLineDirection(1);
  // A line of 2 leaves 6 - 2 = 4 columns to travel; half of that from column 1 gives columns 3 and
  // 4. The single line further down has 6 - 1 = 5, halved to 2, and so stands in column 3.
  gauge->GetState()->SetLineThickness(2);
  gauge->OnDraw(vertical.dc());
  EXPECT_EQ(vertical.Picture(kGaugeLegend),
            Lines({"########", "#..ii..#", "#..ii..#", "#..ii..#", "#..ii..#", "#..ii..#", "########"}));
  // This setting draws both lines at once. The gauge still carries its settings from the draws
  // above, so the thickness has to go back to 1.
  gauge->GetState()->SetDim(1);
  gauge->GetState()->SetLineThickness(1);
  gauge->OnDraw(cross.dc());
  EXPECT_EQ(cross.Picture(kGaugeLegend),
            Lines({"########", "#..i...#", "#..i...#", "#iiiiii#", "#..i...#", "#..i...#", "########"}));
}

TEST(GaugeLook, NoIndicatorWithItsFlagNone) {
  Surface s(6, 4);
  auto gauge = Gauge(RECT{0, 0, 6, 4}, 0, 0, 0);
  // The bar is left out altogether, and the face shows where it would be.
  gauge->GetState()->SetIndicatorColorFlag(qv::objdraw::kColourNone);
  gauge->OnDraw(s.dc());
  EXPECT_EQ(s.Picture(kGaugeLegend), Lines({"######", "#....#", "#....#", "######"}));
}

TEST(GaugeLook, IndicatorImageShowsOnlyThroughTheBar) {
  CImageResource image;
  image.SetImage(qv::image::Image(8, 2, qv::image::Rgba{0, 255, 0, 255}));
  Surface s(10, 4);
  auto gauge = Gauge(RECT{0, 0, 10, 4}, 0, 0, 0);
  // Slot 1 is the indicator's image, and slot 0, used further down, is the face's. The image
  // covers all 8 columns inside the frame, but only the 4 that the bar reaches are painted, and no
  // red is left under them.
  gauge->GetState()->SetImageRes(1, &image);
  gauge->GetState()->SetPosition(1, RECT{1, 1, 9, 3});
  gauge->OnDraw(s.dc());
  EXPECT_EQ(s.Picture({{kWhite, '.'}, {kBlack, '#'}, {kGreen, 'g'}}),
            Lines({"##########", "#gggg....#", "#gggg....#", "##########"}));
}

TEST(SliderLook, ThumbSitsOnTheLevelOverTheBar) {
  Surface s(14, 5);
  auto slider = std::make_unique<CDrawSlider>(1, std::make_unique<CDrawSliderState>(1));
  slider->SetPosition(RECT{0, 0, 14, 5});
  CDrawSliderState* st = slider->GetState();
  st->SetFaceColor(kWhite);
  st->SetFrameColor(kGrey);
  st->SetFrame(1);
  st->SetIndicatorColor(kRed);
  slider->OnDraw(s.dc());
  // The level lies at 1 + 12 / 2 = 7, and a thumb 3 wide centred on it starts at 7 - 3 / 2 = 6.
  EXPECT_EQ(slider->Thumb().left, 6);
  EXPECT_EQ(slider->Thumb().right, 9);
  const COLORREF light = LightShade(kGrey, 50), dark = DarkShade(kGrey, 50);
  // The thumb is a small raised button in the frame's grey, painted over the end of the bar. Its
  // right and bottom sides own the corners, as on a raised button.
  EXPECT_EQ(s.Picture({{kWhite, '.'}, {kGrey, 't'}, {kRed, 'i'}, {light, 'L'}, {dark, 'D'}}),
            Lines({"tttttttttttttt", "tiiiiiLLD....t", "tiiiiiLtD....t", "tiiiiiDDD....t", "tttttttttttttt"}));
  Surface v(5, 14);
  // Turning the position and the direction together gives the same length of 12 inside the frame,
  // so the thumb lands on the same numbers from the top.
  slider->SetPosition(RECT{0, 0, 5, 14});
  st->SetDirection(1);
  slider->OnDraw(v.dc());
  EXPECT_EQ(slider->Thumb().top, 6);
  EXPECT_EQ(slider->Thumb().bottom, 9);
}

// ---- a look handed to the controls -------------------------------------------------------

// A look that notes its steps, with the colour the surface shows at the
// control's middle when each step begins (what the steps before left).
class RecordingLook : public CDrawLook {
 public:
  void PaintBody(HDC dc, const CDrawControl& c) const override { Note(dc, c, "body"); }
  void PaintText(HDC dc, const CDrawControl& c, const CDrawStateText& t) const override {
    Note(dc, c, "text " + t.GetText());
  }
  void PaintIndicator(HDC dc, const CDrawAnalogGauge& g) const override { Note(dc, g, "indicator"); }
  // The paint methods are const, so the list has to be mutable for them to add to it.
  mutable std::vector<std::string> steps;

 private:
  void Note(HDC dc, const CDrawControl& c, const std::string& step) const {
    const RECT p = c.NormalPosition();
    // The look paints nothing itself, so green at this point can only come from the library having
    // painted the image already. That turns one pixel into a check on the order of the steps. In a
    // 40 by 20 control the point is (20, 10), inside the image rectangle of 8 to 32 by 4 to 16.
    const COLORREF under = GetPixel(dc, (p.left + p.right) / 2, (p.top + p.bottom) / 2);
    steps.push_back(step + (under == kGreen ? " over the image" : ""));
  }
};

// The look paints the body, a gauge's indicator and the text; the library
// paints the images between them (a gauge's face image under its
// indicator) and the marks over everything; a slider with a look has no
// thumb of its own.
TEST(Look, AControlWithALookPaintsItsStepsThroughItAndItsImagesBetween) {
  CImageResource image;
  image.SetImage(qv::image::Image(24, 12, qv::image::Rgba{0, 255, 0, 255}));
  // The image and the look are declared before the cases, so they outlive the controls that hold
  // pointers to them.
  RecordingLook look;
  struct Case {
    const char* what;
    std::unique_ptr<CDrawControl> control;
    std::vector<std::string> steps;
  };
  std::vector<Case> cases;
  {
    auto button = Button(RECT{0, 0, 40, 20}, kWhite, kBlack, 1);
    button->GetState()->SetText("B");
    button->GetState()->SetImageRes(&image);
    button->GetState()->SetPosition(RECT{8, 4, 32, 16});
    // The body step finds no green and the text step does, so the image goes in between the two.
    cases.push_back({"button", std::move(button), {"body", "text B over the image"}});
  }
  {
    auto gauge = Gauge(RECT{0, 0, 40, 20}, 0, 0, 0);
    gauge->GetState()->SetText("G");
    // The face's image has to be there before the indicator step, so both the indicator and the
    // text report it.
    gauge->GetState()->SetImageRes(0, &image);
    gauge->GetState()->SetPosition(0, RECT{8, 4, 32, 16});
    cases.push_back({"gauge", std::move(gauge), {"body", "indicator over the image", "text G over the image"}});
  }
  {
    auto slider = std::make_unique<CDrawSlider>(1, std::make_unique<CDrawSliderState>(1));
    slider->SetPosition(RECT{0, 0, 40, 20});
    slider->GetState()->SetFaceColor(kWhite);
    slider->GetState()->SetFrameColor(kGrey);
    slider->GetState()->SetFrame(1);
    // A text of none is the look's to leave out.
    cases.push_back({"slider", std::move(slider), {"body", "indicator", "text "}});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One look serves all the controls, so the steps of the one before have to go first.
    look.steps.clear();
    Surface s(44, 24);
    c.control->SetLook(&look);
    c.control->SetJoin(5);
    c.control->SetJoinDisplayed(1);
    EXPECT_EQ(c.control->OnDraw(s.dc()), 1);
    EXPECT_EQ(look.steps, c.steps);
    // Nothing but the images and the marks is the library's: no frame, no
    // face, no thumb; the join mark at the top left.
    EXPECT_EQ(s.Pixel(39, 19), kWhite);
    // The slider has no image, so its middle stays white, and a thumb drawn by the library would
    // show there. Wrapping the name in a string compares the letters, not the pointers.
    EXPECT_EQ(s.Pixel(20, 10), std::string(c.what) == "slider" ? kWhite : kGreen);
    EXPECT_EQ(s.Pixel(0, 0), qv::objdraw::kJoinMarkColour);
  }
}

}  // namespace
