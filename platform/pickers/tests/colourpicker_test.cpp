/*
 * Checks the colour picker's model and ColourKindLetter through their public calls, mostly with a
 * fresh picker for each test. Kinds are often written as raw bits: 0x02 transparent, 0x04 video,
 * 0x08 RGB input, 0x20 panel special and 0x40 opaque. Refused calls are followed by a look at the
 * state, which must not have moved.
 */
#include "qvpickers/colourpicker.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::pickers;

// Red is the lowest byte, so Rgb(255, 128, 0) is 0x0080FF.
constexpr COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

// With white in every slot, a slot written by AddCustomColour stands out.
CColourPickerModel::CustomColours NoCustom() {
  CColourPickerModel::CustomColours custom{};
  custom.fill(Rgb(255, 255, 255));
  return custom;
}

// 0x2C holds video, RGB input and panel special together and must give the video letter. 0x42
// shows that transparent is tested before the fallback "M", which also covers bits that are no
// known kind, such as 0x01 and 0x10.
TEST(ColourKindLetter, FollowsTheFirstKindBitInTheOrderVideoRgbSpecialTransparent) {
  const struct {
    WORD kind;
    const char* letter;
  } cases[] = {
      {0, ""},     {0x02, "T"}, {0x04, "V"}, {0x08, "R"}, {0x20, "X"}, {0x06, "V"}, {0x0A, "R"},
      {0x22, "X"}, {0x2C, "V"}, {0x40, "M"}, {0x01, "M"}, {0x10, "M"}, {0x42, "T"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColourKindLetter(c.kind), c.letter) << "kind " << c.kind;
}

TEST(ColourPicker, OffersOnlyTheKindsTheCallerAllowsInItsButtonOrder) {
  // The bit 0x100 is no kind and must make no button, which leaves three. Opaque comes before RGB
  // input although its bit is higher: the order is that of the button table.
  CColourPickerModel picker({Rgb(1, 2, 3), 0, 0}, 0x40 | 0x02 | 0x08 | 0x100, NoCustom());
  const auto buttons = picker.KindButtons();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].kind, kTransparentColour);
  EXPECT_STREQ(buttons[0].label, "Transparent");
  EXPECT_EQ(buttons[1].kind, kOpaqueColour);
  EXPECT_EQ(buttons[2].kind, kRgbInputColour);
  // The plain kind is accepted although the mask does not name it.
  EXPECT_TRUE(picker.SetKind(kPlainColour));
  EXPECT_FALSE(picker.SetKind(kVideoColour));
  EXPECT_FALSE(picker.SetKind(0x100));
  // Two kinds at once are no choice of a button.
  EXPECT_FALSE(picker.SetKind(0x42));
  // The three refused calls have left the kind plain.
  EXPECT_EQ(picker.Kind(), kPlainColour);
  EXPECT_TRUE(picker.SetKind(kRgbInputColour));
  EXPECT_EQ(picker.Kind(), kRgbInputColour);
}

TEST(ColourPicker, AKindKeepsTheColourAndAPickedColourMakesItPlainAgain) {
  // The third field, 255, must come through both changes untouched.
  CColourPickerModel picker({Rgb(10, 20, 30), kPlainColour, 255}, 0x02, NoCustom());
  ASSERT_TRUE(picker.SetKind(kTransparentColour));
  EXPECT_EQ(picker.Choice(), (ColourChoice{Rgb(10, 20, 30), kTransparentColour, 255}));
  EXPECT_EQ(picker.Description(), "TRANSPARENT");
  // Index 8 is pure red; picking it also takes the transparent kind away.
  picker.SetBasicColour(8);
  EXPECT_EQ(picker.Choice(), (ColourChoice{Rgb(255, 0, 0), kPlainColour, 255}));
  EXPECT_EQ(picker.Description(), "RGB(255,0,0)");
}

TEST(ColourPicker, DescribesEachKind) {
  // 0x7E covers all five kind bits, so each SetKind below succeeds.
  CColourPickerModel picker({Rgb(1, 2, 3), 0, 0}, 0x7E, NoCustom());
  const struct {
    WORD kind;
    const char* text;
  } cases[] = {{0, "RGB(1,2,3)"},          {0x02, "TRANSPARENT"},          {0x40, "OPAQUE"},
               {0x04, "Video RGB(1,2,3)"}, {0x08, "RGB Input RGB(1,2,3)"}, {0x20, "Panel Special RGB(1,2,3)"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(picker.SetKind(c.kind));
    EXPECT_EQ(picker.Description(), c.text);
  }
}

// The refused texts each break one rule: "#FF80" and "#FF800000" do not have six digits, "#GG0000"
// has the length but not the digits, 256 is over the limit, and "RGB(1,2)" has a bracket where the
// second comma belongs.
TEST(ColourPicker, TakesTypedColoursInHexOrRgbFormAndRefusesOthersSayingWhy) {
  const struct {
    const char* text;
    bool taken;
    COLORREF colour;
  } cases[] = {
      {"#FF8000", true, Rgb(255, 128, 0)},
      {"ff8000", true, Rgb(255, 128, 0)},
      {" #0a0B0c ", true, Rgb(10, 11, 12)},
      {"RGB(1,2,3)", true, Rgb(1, 2, 3)},
      {"rgb( 4 , 5 , 6 )", true, Rgb(4, 5, 6)},
      {"#FF80", false, 0},
      {"#GG0000", false, 0},
      {"RGB(256,0,0)", false, 0},
      {"RGB(1,2)", false, 0},
      {"", false, 0},
      {"#FF800000", false, 0},
  };
  for (const auto& c : cases) {
    // Starting from a transparent colour shows both outcomes: a text taken makes the kind plain, a
    // text refused leaves colour and kind alone.
    CColourPickerModel picker({Rgb(9, 9, 9), kTransparentColour, 0}, 0x02, NoCustom());
    CString error;
    EXPECT_EQ(picker.SetColourText(c.text, error), c.taken) << c.text;
    if (c.taken) {
      EXPECT_EQ(picker.Colour(), c.colour) << c.text;
      EXPECT_EQ(picker.Kind(), kPlainColour) << c.text;
      EXPECT_TRUE(error.IsEmpty());
    } else {
      EXPECT_EQ(picker.Choice(), (ColourChoice{Rgb(9, 9, 9), kTransparentColour, 0})) << c.text;
      // The message quotes the text as typed, even when it is empty.
      EXPECT_EQ(error, CString("\"") + c.text +
                           "\" is not a colour. Type it as #RRGGBB in hexadecimal digits, for example #FF0000 for "
                           "red, or as RGB(red,green,blue) with each part from 0 to 255.");
    }
  }
}

// The three accepted calls build on each other, from (10,20,30) through (10,200,30) to
// (255,200,0).
TEST(ColourPicker, SetsOneComponentAtATimeWithinZeroTo255) {
  CColourPickerModel picker({Rgb(10, 20, 30), 0, 0}, 0, NoCustom());
  EXPECT_TRUE(picker.SetComponent(1, 200));
  EXPECT_EQ(picker.Colour(), Rgb(10, 200, 30));
  EXPECT_TRUE(picker.SetComponent(2, 0));
  EXPECT_TRUE(picker.SetComponent(0, 255));
  EXPECT_EQ(picker.Colour(), Rgb(255, 200, 0));
  // The text puts red first, the reverse of the byte order in the number; 200 is C8.
  EXPECT_EQ(picker.HexText(), "#FFC800");
  EXPECT_FALSE(picker.SetComponent(0, 256));
  EXPECT_FALSE(picker.SetComponent(1, -1));
  EXPECT_FALSE(picker.SetComponent(3, 5));
  // A value or component out of range has changed nothing.
  EXPECT_EQ(picker.Colour(), Rgb(255, 200, 0));
}

TEST(ColourPicker, DropsTheUnusedHighByteOfTheInitialColour) {
  CColourPickerModel picker({0x7F102030u, 0, 0}, 0, NoCustom());
  EXPECT_EQ(picker.Colour(), 0x102030u);
}

TEST(ColourPicker, FillsTheCustomColoursInTurnAndPicksFromThem) {
  CColourPickerModel picker({Rgb(1, 1, 1), 0, 0}, 0, NoCustom());
  for (int i = 0; i < CColourPickerModel::kCustomColours; ++i) {
    // The red part numbers the colours, so slot 15 must later hold (15,1,1).
    picker.SetComponent(0, i);
    EXPECT_EQ(picker.AddCustomColour(), i);
  }
  picker.SetColour(Rgb(7, 7, 7));
  // The seventeenth goes round to the first slot.
  EXPECT_EQ(picker.AddCustomColour(), 0);
  EXPECT_EQ(picker.Custom()[0], Rgb(7, 7, 7));
  EXPECT_EQ(picker.Custom()[15], Rgb(15, 1, 1));
  picker.SetCustomColour(15);
  EXPECT_EQ(picker.Colour(), Rgb(15, 1, 1));
  // 16 is one past the last slot and is ignored, so the colour of slot 15 stays.
  picker.SetCustomColour(16);
  EXPECT_EQ(picker.Colour(), Rgb(15, 1, 1));
}

// Each pair is compared once. A palette entry left out would also show here, since the black
// filling its place would equal index 40.
TEST(ColourPicker, BasicPaletteHoldsFortyEightDistinctColoursFromRedToWhite) {
  EXPECT_EQ(CColourPickerModel::BasicColour(8), Rgb(255, 0, 0));
  EXPECT_EQ(CColourPickerModel::BasicColour(40), Rgb(0, 0, 0));
  EXPECT_EQ(CColourPickerModel::BasicColour(47), Rgb(255, 255, 255));
  for (int i = 0; i < CColourPickerModel::kBasicColours; ++i)
    for (int j = i + 1; j < CColourPickerModel::kBasicColours; ++j)
      EXPECT_NE(CColourPickerModel::BasicColour(i), CColourPickerModel::BasicColour(j)) << i << " " << j;
}

}  // namespace
