// The "Advance" dialog of the lists' pictures without its window: the
// dithering method list and its bits per pixel, the way back from 16 to 8
// bits, the background with its JPEG refusal, and the five settings in and
// out.
#include <gtest/gtest.h>

#include "objdialogs_test_support.h"
#include "qvobjdialogs/graphbkg.h"
#include "qvobjdialogs/graphicadvance.h"

namespace {

using qv::objdialogs::CDlgGraphicAdvance;
using qv::objects::ImageAdvance;

class GraphicAdvanceTest : public objdialogstest::DialogTest {};

std::vector<std::string> EightBit() {
  return {"Floyd Stein", "Stucki", "Burkes", "Sierra", "Stevenson Arce", "Jarvis", "Ordered"};
}

TEST_F(GraphicAdvanceTest, TheMethodListAndBitsFollowTheMethodAndDithering) {
  const struct {
    int dithering, method;
    std::vector<std::string> list;
    int selection;
    bool sixteen, enabled;
  } cases[] = {
      {1, 7, {"Norvane"}, 0, true, true},
      {1, 3, EightBit(), 3, false, true},
      {0, 2, EightBit(), 2, false, false},
      // Without dithering the 16-bit method keeps its list, but the radios
      // stay at 8 bits and every dithering control is off.
      {0, 7, {"Norvane"}, 0, false, false},
  };
  for (const auto& c : cases) {
    CDlgGraphicAdvance dialog;
    dialog.SetDithering(c.dithering);
    dialog.SetMethod(c.method);
    dialog.OnInitDialog();
    EXPECT_EQ(objdialogstest::Texts(dialog.GetMethodList()), c.list) << c.method;
    EXPECT_EQ(dialog.GetListSelection(), c.selection) << c.method;
    EXPECT_EQ(dialog.Is16Bit(), c.sixteen) << c.method;
    EXPECT_EQ(dialog.AreDitheringControlsEnabled(), c.enabled) << c.method;
  }
}

TEST_F(GraphicAdvanceTest, EightBitsAgainGivesBackTheMethodShownBeforeSixteen) {
  CDlgGraphicAdvance dialog;
  dialog.SetDithering(1);
  dialog.SetMethod(0);
  dialog.OnInitDialog();
  dialog.OnMethodChange(5);
  dialog.OnSixteenBits();
  EXPECT_EQ(dialog.GetMethod(), 7);
  EXPECT_TRUE(dialog.Is16Bit());
  // The one entry of the 16-bit list stands for the 16-bit method.
  dialog.OnMethodChange(0);
  EXPECT_EQ(dialog.GetMethod(), 7);
  dialog.OnEightBits();
  EXPECT_EQ(dialog.GetMethod(), 5);
  EXPECT_FALSE(dialog.Is16Bit());
  EXPECT_EQ(objdialogstest::Texts(dialog.GetMethodList()), EightBit());

  // Opened at 16 bits, the way back is the first method.
  CDlgGraphicAdvance sixteen;
  sixteen.SetDithering(1);
  sixteen.SetMethod(7);
  sixteen.OnInitDialog();
  sixteen.OnEightBits();
  EXPECT_EQ(sixteen.GetMethod(), 0);
  // Dithering switched off and on keeps the method.
  sixteen.OnMethodChange(4);
  sixteen.OnEnableDithering();
  EXPECT_FALSE(sixteen.AreDitheringControlsEnabled());
  sixteen.OnEnableDithering();
  EXPECT_EQ(sixteen.GetMethod(), 4);
}

TEST_F(GraphicAdvanceTest, ATransparentBackgroundIsRefusedForADitheredJpegOnly) {
  const struct {
    const char* file;
    int dithering;
    bool refused;
  } cases[] = {
      {"C:\\pics\\PHOTO.JPEG", 1, true},
      {"room.jpg", 1, true},
      {"room.jpg", 0, false},
      {"room.png", 1, false},
      {"", 1, false},
  };
  for (const auto& c : cases) {
    CDlgGraphicAdvance dialog;
    dialog.SetDithering(c.dithering);
    dialog.SetFileName(c.file);
    dialog.OnInitDialog();
    messages.clear();
    dialog.OnTransparent();
    EXPECT_EQ(dialog.GetBackground(), c.refused ? 0 : 1) << c.file;
    EXPECT_EQ(dialog.IsBleedEnabled(), !c.refused) << c.file;
    EXPECT_EQ(messages, c.refused ? std::vector<std::string>{qv::objdialogs::CGraphBkg::kJpegDitheringText}
                                  : std::vector<std::string>{})
        << c.file;
    dialog.OnOpaque();
    EXPECT_EQ(dialog.GetBackground(), 0);
    EXPECT_FALSE(dialog.IsBleedEnabled());
  }
}

TEST_F(GraphicAdvanceTest, TheFiveSettingsComeBackAsTheyWereChanged) {
  CDlgGraphicAdvance dialog;
  ImageAdvance in;
  in.dither = 1;
  in.ditherStyle = 2;
  in.transparent = 0;
  in.transparentColor = RGB(1, 2, 3);
  in.compressed = 0;
  dialog.SetSettings(in);
  dialog.SetFileName("row.bmp");
  dialog.OnInitDialog();
  dialog.OnTransparent();
  dialog.OnBleedColor(RGB(200, 100, 50));
  dialog.OnCompress();
  dialog.OnSixteenBits();
  const ImageAdvance out = dialog.GetSettings();
  EXPECT_EQ(out.dither, 1);
  EXPECT_EQ(out.ditherStyle, 7);
  EXPECT_EQ(out.transparent, 1);
  EXPECT_EQ(out.transparentColor, RGB(200, 100, 50));
  EXPECT_EQ(out.compressed, 1);
}

}  // namespace
