// A picture prepared for a panel as the graphic pages ask: the dithering
// methods at 8 bits per pixel, the 16-bit method, the 18-bit mark, the two
// colours of a two-colour picture and the colour counts, each against
// pixels worked out by hand for pictures of a few pixels.
#include <gtest/gtest.h>

#include <vector>

#include "qvimageres/imageres.h"

using qv::image::Image;
using qv::image::Rgba;

namespace {

// A row of pixels, each the colour (opaque).
Image Row(std::vector<Rgba> pixels) {
  Image image(static_cast<int>(pixels.size()), 1);
  for (size_t x = 0; x < pixels.size(); ++x) image.SetPixel(static_cast<int>(x), 0, pixels[x]);
  return image;
}

std::vector<Rgba> PixelsOf(const CImageResource& resource) {
  std::vector<Rgba> out;
  for (const Rgba& p : resource.GetImage().Pixels()) out.push_back({p.r, p.g, p.b, 255});
  return out;
}

constexpr Rgba Grey(int level) {
  return {static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level), 255};
}

}  // namespace

TEST(PicturePreparation, EachMethodGivesThePixelsWorkedOutByHand) {
  // 8 bits per pixel: 3 bits of red and green (steps of 32), 2 of blue
  // (steps of 64), the error carried as the method's kernel carries it.
  const struct {
    const char* what;
    int method;
    int mode;
    Image source;
    std::vector<Rgba> expected;
    int bpp;
    int colours;
  } cases[] = {
      // Red 120 quantises to 96 (error 24); Floyd-Steinberg hands 7/16 of
      // it on, which lifts the second pixel to 130 and so to 128, whose
      // error of 2 leaves the third at 96.
      {"Floyd-Steinberg",
       0,
       3,
       Row({{120, 0, 0, 255}, {120, 0, 0, 255}, {120, 0, 0, 255}}),
       {{96, 0, 0, 255}, {128, 0, 0, 255}, {96, 0, 0, 255}},
       8,
       2},
      // Stucki hands 8/42 to the next pixel and 4/42 to the one after:
      // 124 and then 127, both still 96.
      {"Stucki",
       1,
       3,
       Row({{120, 0, 0, 255}, {120, 0, 0, 255}, {120, 0, 0, 255}}),
       {{96, 0, 0, 255}, {96, 0, 0, 255}, {96, 0, 0, 255}},
       8,
       1},
      // Burkes hands 8/32 and 4/32: 126 (96, error 30) and then
      // 120 + (96 + 240) / 32 = 130, which is 128.
      {"Burkes",
       2,
       3,
       Row({{120, 0, 0, 255}, {120, 0, 0, 255}, {120, 0, 0, 255}}),
       {{96, 0, 0, 255}, {96, 0, 0, 255}, {128, 0, 0, 255}},
       8,
       2},
      // Ordered: the 4 x 4 matrix's thresholds (0 and 8 in the first row)
      // added in sixteenths of a step: blue 100 + 0 gives 64, 100 + 32
      // gives 128; red and green 100 + 0 or + 16 stay at 96.
      {"ordered", 6, 3, Row({Grey(100), Grey(100)}), {{96, 96, 64, 255}, {96, 96, 128, 255}}, 8, 2},
      // The 16-bit method: 5 bits of red and blue, 6 of green, rounded to
      // the nearest level. Red 4 rounds to 0 (error 4, 7/16 of it to the
      // next pixel), 5 rounds to level 1 (8), and the error of -3 leaves
      // the third at 0; green 4 is a level of its own.
      {"16 bits",
       7,
       3,
       Row({{4, 4, 4, 255}, {4, 4, 4, 255}, {4, 4, 4, 255}}),
       {{0, 4, 0, 255}, {8, 4, 8, 255}, {0, 4, 0, 255}},
       16,
       0},
      // Without dithering the picture is kept.
      {"plain", 101, 0, Row({{120, 7, 3, 255}, {1, 2, 250, 255}}), {{120, 7, 3, 255}, {1, 2, 250, 255}}, 24, 0},
  };
  for (const auto& c : cases) {
    CImageResource resource(kImageResourceType, "p.bmp");
    resource.SetImage(c.source);
    EXPECT_EQ(resource.ResConvertBitmap(c.method, c.mode), 1) << c.what;
    EXPECT_EQ(PixelsOf(resource), c.expected) << c.what;
    EXPECT_EQ(resource.GetBitsPerPixel(), c.bpp) << c.what;
    EXPECT_EQ(resource.GetColors(), c.colours) << c.what;
  }
}

TEST(PicturePreparation, APalettePictureKeepsItsPaletteUnderEveryMethod) {
  for (int method = 0; method <= 6; ++method) {
    Image palette;
    palette.SetPaletteImage(3, 1, 8, {{10, 20, 30, 255}, {200, 100, 50, 255}, {1, 2, 3, 255}}, {2, 0, 1});
    CImageResource resource(kImageResourceType, "p.bmp");
    resource.SetImage(palette);
    EXPECT_EQ(resource.ResConvertBitmap(method, 3), 1);
    EXPECT_EQ(PixelsOf(resource), (std::vector<Rgba>{{1, 2, 3, 255}, {10, 20, 30, 255}, {200, 100, 50, 255}}))
        << method;
    EXPECT_EQ(resource.GetColors(), 3) << method;
  }
}

TEST(PicturePreparation, TheEighteenBitMarkKeepsSixBitsAndTheTransparentColourExact) {
  CImageResource resource(kImageResourceType, "p.bmp");
  resource.SetImage(Row({{0x0F, 0x13, 0x87, 255}, {0x0F, 0x13, 0x87, 255}}));
  resource.Set18BitColour(TRUE);
  ASSERT_EQ(resource.ResConvertBitmap(101, 0), 1);
  // 0x0F - 0x0C leaves an error of 3, of which 7/16 (1) goes on: 0x10 for
  // the second pixel's red; green 0x13 + 1 = 0x14 and blue 0x87 + 1 = 0x88.
  EXPECT_EQ(PixelsOf(resource), (std::vector<Rgba>{{0x0C, 0x10, 0x84, 255}, {0x10, 0x14, 0x88, 255}}));
  // A pixel of the transparent colour is left as it is.
  CImageResource keyed(kImageResourceType, "k.bmp");
  keyed.SetImage(Row({{0x0F, 0x13, 0x87, 255}, {1, 2, 3, 255}}));
  keyed.Set18BitColour(TRUE);
  keyed.SetTransparency(1);
  keyed.SetTransparencyColor(RGB(0x0F, 0x13, 0x87));
  ASSERT_EQ(keyed.ResConvertBitmap(101, 0), 1);
  EXPECT_EQ(PixelsOf(keyed), (std::vector<Rgba>{{0x0F, 0x13, 0x87, 255}, {0, 0, 0, 255}}));
  // Without the mark nothing changes.
  CImageResource plain(kImageResourceType, "q.bmp");
  plain.SetImage(Row({{0x0F, 0x13, 0x87, 255}}));
  ASSERT_EQ(plain.ResConvertBitmap(101, 0), 1);
  EXPECT_EQ(PixelsOf(plain), (std::vector<Rgba>{{0x0F, 0x13, 0x87, 255}}));
}

TEST(PicturePreparation, ATwoColourPictureTakesTheForeAndBackColours) {
  Image twoColour;
  twoColour.SetPaletteImage(3, 1, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}}, {0, 1, 0});
  CImageResource resource(kImageResourceType, "t.bmp");
  resource.SetImage(twoColour);
  EXPECT_EQ(resource.GetColors(), 2);
  COLORREF fore = 1, back = 1;
  ASSERT_TRUE(resource.GetTwoColor(fore, back));
  EXPECT_EQ(fore, RGB(0, 0, 0));
  EXPECT_EQ(back, RGB(255, 255, 255));
  ASSERT_EQ(resource.ResTwoColor(RGB(200, 10, 10), RGB(0, 0, 90), nullptr, 0), 1);
  EXPECT_EQ(PixelsOf(resource), (std::vector<Rgba>{{200, 10, 10, 255}, {0, 0, 90, 255}, {200, 10, 10, 255}}));
  EXPECT_EQ(resource.GetColors(), 2);
  // A picture of more colours is no two-colour picture.
  CImageResource many(kImageResourceType, "m.bmp");
  many.SetImage(Row({Grey(1), Grey(2), Grey(3)}));
  EXPECT_FALSE(many.GetTwoColor(fore, back));
  EXPECT_EQ(many.ResTwoColor(0, 0, nullptr, 0), 0);
}

TEST(PicturePreparation, UnknownMethodsAndEmptyResourcesAreRefused) {
  CImageResource empty;
  EXPECT_EQ(empty.ResConvertBitmap(0, 3), 0);
  CImageResource resource(kImageResourceType, "p.bmp");
  resource.SetImage(Row({Grey(9)}));
  EXPECT_EQ(resource.ResConvertBitmap(8, 3), 0);
  EXPECT_EQ(resource.ResConvertBitmap(0, 1), 0);
  EXPECT_EQ(PixelsOf(resource), (std::vector<Rgba>{Grey(9)}));
  EXPECT_EQ(CImageResource::DitherOfMethod(4), qv::image::Dither::StevensonArce);
  EXPECT_EQ(CImageResource::DitherOfMethod(7), qv::image::Dither::None);
}
