// Colour reduction: channel reduction with each dithering kernel, palettes
// by median cut, palette mapping and tiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "qvimage/image.h"

using qv::image::Dither;
using qv::image::Image;
using qv::image::Rgba;

namespace {

// The modes the two ReduceChannels loops below run through. The palette diffusion test lists its
// own set, which leaves out Ordered.
const Dither kKernels[] = {Dither::FloydSteinberg, Dither::Stucki, Dither::Burkes, Dither::Sierra,
                           Dither::StevensonArce,  Dither::Jarvis, Dither::Ordered};

// Averages one channel over the whole picture: 0 is red, 1 green and any other number blue. The
// picture must have pixels, because the sum is divided by their count.
double MeanOf(const Image& im, int channel) {
  double sum = 0;
  for (const Rgba& p : im.Pixels()) sum += channel == 0 ? p.r : channel == 1 ? p.g : p.b;
  return sum / static_cast<double>(im.Pixels().size());
}

bool Equal(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Five bits keep the top five of eight, so 0x87 becomes 0x80 and 0x0F becomes 0x08; six bits clear
// only the lowest two, so 0x13 becomes 0x10.
TEST(ReduceChannels, WithoutDitheringClearsTheLowBits) {
  Image im(2, 1, Rgba{0xFF, 0xFF, 0xFF, 0x40});
  im.SetPixel(1, 0, Rgba{0x0F, 0x13, 0x87, 0xFF});
  qv::image::ReduceChannels(im, 5, 6, 5, Dither::None);
  EXPECT_TRUE(Equal(im.Pixel(0, 0), Rgba{0xF8, 0xFC, 0xF8, 0x40}));  // alpha untouched
  EXPECT_TRUE(Equal(im.Pixel(1, 0), Rgba{0x08, 0x10, 0x80, 0xFF}));
  // Bits outside 1-8 are taken as the nearest of them.
  Image full(1, 1, Rgba{0x87, 0x87, 0x87, 0xFF});
  // Nine bits count as eight, so red stays whole; zero counts as one, so blue keeps only its top
  // bit and 0x87 becomes 0x80.
  qv::image::ReduceChannels(full, 9, 8, 0, Dither::None);
  EXPECT_TRUE(Equal(full.Pixel(0, 0), Rgba{0x87, 0x87, 0x80, 0xFF}));
}

TEST(ReduceChannels, EveryKernelKeepsTheMeanAndGivesOnlyReducedValues) {
  for (Dither d : kKernels) {
    // Red 0x84 lies halfway between the steps 0x80 and 0x88, green 0x42 halfway between 0x40 and
    // 0x44, and blue 0x21 one eighth of the way from 0x20 to 0x28.
    Image im(32, 32, Rgba{0x84, 0x42, 0x21, 0xFF});
    qv::image::ReduceChannels(im, 5, 6, 5, d);
    std::set<int> reds;
    for (const Rgba& p : im.Pixels()) {
      // Five bits leave multiples of 8 and six bits multiples of 4.
      EXPECT_EQ(p.r % 8, 0) << static_cast<int>(d);
      EXPECT_EQ(p.g % 4, 0) << static_cast<int>(d);
      EXPECT_EQ(p.b % 8, 0) << static_cast<int>(d);
      reds.insert(p.r);
    }
    // A flat colour between two steps becomes a mix of both of them whose
    // mean is close to the colour.
    EXPECT_EQ(reds, (std::set<int>{0x80, 0x88})) << static_cast<int>(d);
    EXPECT_NEAR(MeanOf(im, 0), 0x84, 1.0) << static_cast<int>(d);
    EXPECT_NEAR(MeanOf(im, 1), 0x42, 1.0) << static_cast<int>(d);
    EXPECT_NEAR(MeanOf(im, 2), 0x21, 1.0) << static_cast<int>(d);
  }
}

TEST(ReduceChannels, ColoursOnAStepStayAndTheKeptColourIsExact) {
  for (Dither d : kKernels) {
    // The three channels are multiples of 8, 4 and 8, so they are already on a step and have no
    // error to spread.
    Image im(8, 8, Rgba{0x80, 0x40, 0x20, 0xFF});
    im.SetPixel(3, 3, Rgba{0xFF, 0x01, 0xFF, 0xFF});
    // This colour is off the steps. Its neighbours must also stay exact, so the kept pixel may not
    // pass an error on to them.
    const Rgba keep{0xFF, 0x01, 0xFF, 0xFF};
    qv::image::ReduceChannels(im, 5, 6, 5, d, &keep);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const Rgba want = x == 3 && y == 3 ? keep : Rgba{0x80, 0x40, 0x20, 0xFF};
        EXPECT_TRUE(Equal(im.Pixel(x, y), want)) << static_cast<int>(d) << " " << x << "," << y;
      }
  }
}

TEST(MakePalette, AFewColoursAreTheImagesOwnInOrderOfAppearance) {
  // The fill has alpha 0, yet its palette entry below is expected opaque. Three colours fit a
  // limit of three, so no cut is needed.
  Image im(3, 2, Rgba{1, 2, 3, 0});
  im.SetPixel(1, 0, Rgba{9, 9, 9, 255});
  im.SetPixel(2, 1, Rgba{4, 5, 6, 255});
  const std::vector<Rgba> p = qv::image::MakePalette(im, 3);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(Equal(p[0], Rgba{1, 2, 3, 255}));
  EXPECT_TRUE(Equal(p[1], Rgba{9, 9, 9, 255}));
  EXPECT_TRUE(Equal(p[2], Rgba{4, 5, 6, 255}));
  EXPECT_TRUE(qv::image::MakePalette(im, 0).empty());
  EXPECT_TRUE(qv::image::MakePalette(Image(), 4).empty());
}

TEST(MakePalette, MedianCutFindsTheClustersAndIsRepeatable) {
  // Four clusters of near colours, more colours than the palette holds.
  Image im(16, 16);
  const Rgba centres[4] = {{200, 20, 20, 255}, {20, 200, 20, 255}, {20, 20, 200, 255}, {200, 200, 200, 255}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The quadrant picks the cluster: x 10, y 3 gives 0 * 2 + 1, the green one.
      const Rgba c = centres[(y / 8) * 2 + x / 8];
      // The jitter runs from -3 to 2, so channels stay within 17 to 202 and the casts below cannot
      // wrap.
      const int jitter = (x % 4) - 2 + ((y % 3) - 1);
      im.SetPixel(x, y,
                  Rgba{static_cast<std::uint8_t>(c.r + jitter), static_cast<std::uint8_t>(c.g + jitter),
                       static_cast<std::uint8_t>(c.b + jitter), 255});
    }
  const std::vector<Rgba> p = qv::image::MakePalette(im, 4);
  ASSERT_EQ(p.size(), 4u);
  for (const Rgba& c : centres) {
    int best = 1 << 30;
    for (const Rgba& e : p) {
      const int dr = c.r - e.r, dg = c.g - e.g, db = c.b - e.b;
      best = std::min(best, dr * dr + dg * dg + db * db);
    }
    // A squared distance of 12 allows an entry to be off by 2 in each channel.
    EXPECT_LE(best, 12);
  }
  const std::vector<Rgba> again = qv::image::MakePalette(im, 4);
  for (size_t i = 0; i < p.size(); ++i) EXPECT_TRUE(Equal(p[i], again[i]));
}

TEST(ApplyPalette, EveryPixelTakesTheNearestEntryAndAlphaIsDropped) {
  Image im(3, 1, Rgba{250, 0, 0, 10});
  im.SetPixel(1, 0, Rgba{0, 0, 240, 255});
  im.SetPixel(2, 0, Rgba{120, 120, 120, 255});
  // The first entry has alpha 0 to show that the stored palette is made opaque.
  const std::vector<Rgba> palette = {{255, 0, 0, 0}, {0, 0, 255, 255}, {128, 128, 128, 255}};
  qv::image::ApplyPalette(im, palette, 4, Dither::None);
  ASSERT_TRUE(im.HasPalette());
  EXPECT_EQ(im.BitsPerPixel(), 4);
  EXPECT_EQ(im.Indices(), (std::vector<std::uint8_t>{0, 1, 2}));
  ASSERT_EQ(im.Palette().size(), 3u);
  EXPECT_EQ(im.Palette()[0].a, 255);
  EXPECT_TRUE(Equal(im.Pixel(0, 0), Rgba{255, 0, 0, 255}));
}

TEST(ApplyPalette, DiffusionMixesTheEntriesToTheMean) {
  for (Dither d : {Dither::FloydSteinberg, Dither::Stucki, Dither::Burkes, Dither::Sierra, Dither::StevensonArce,
                   Dither::Jarvis}) {
    Image im(32, 32, Rgba{96, 96, 96, 255});
    qv::image::ApplyPalette(im, {{0, 0, 0, 255}, {255, 255, 255, 255}}, 1, d);
    // A mean of 96 needs about 385 of the 1024 pixels white; the tolerance of 4 allows some 16
    // pixels either way.
    EXPECT_NEAR(MeanOf(im, 0), 96, 4.0) << static_cast<int>(d);
  }
  Image flat(8, 8, Rgba{96, 96, 96, 255});
  qv::image::ApplyPalette(flat, {{0, 0, 0, 255}, {255, 255, 255, 255}}, 1, Dither::None);
  // Without diffusion each pixel goes to black, as 96 is nearer to 0 than to 255.
  EXPECT_EQ(MeanOf(flat, 0), 0);
}

TEST(Tile, RepeatsFromTheTopLeftCorner) {
  Image im(2, 2, Rgba{1, 1, 1, 255});
  im.SetPixel(1, 0, Rgba{2, 2, 2, 255});
  im.SetPixel(0, 1, Rgba{3, 3, 3, 255});
  im.SetPixel(1, 1, Rgba{4, 4, 4, 255});
  ASSERT_TRUE(qv::image::Tile(im, 5, 3));
  ASSERT_EQ(im.Width(), 5);
  ASSERT_EQ(im.Height(), 3);
  // The four source pixels have red 1 to 4 in reading order, so (4, 1) must repeat (0, 1): 1 + 0 +
  // 2 = 3.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(im.Pixel(x, y).r, 1 + (x % 2) + 2 * (y % 2)) << x << "," << y;
  EXPECT_FALSE(qv::image::Tile(im, 0, 3));
  EXPECT_FALSE(qv::image::Tile(im, 3, -1));
  Image empty;
  EXPECT_FALSE(qv::image::Tile(empty, 3, 3));
}

TEST(Tile, APaletteImageKeepsItsPaletteAndIndices) {
  Image im;
  im.SetPaletteImage(2, 1, 8, {{10, 0, 0, 255}, {0, 20, 0, 255}}, {0, 1});
  im.SetTransIndex(1);
  ASSERT_TRUE(qv::image::Tile(im, 3, 2));
  ASSERT_TRUE(im.HasPalette());
  EXPECT_EQ(im.BitsPerPixel(), 8);
  // The single row 0 1 is cut after three pixels and then repeated for the second row.
  EXPECT_EQ(im.Indices(), (std::vector<std::uint8_t>{0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(im.TransIndex(), 1);
  EXPECT_EQ(im.Pixel(1, 1).g, 20);
}

}  // namespace
