// The pixel operations the compile asks of a picture: loading, copies,
// depth changes, dithering, scaling, tiling, rows, palettes and encoding.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qvimageres/imageres.h"
#include "qvtest/testsupport.h"

using qv::image::Image;
using qv::image::Rgba;

namespace {

// The indices run against the palette order, so pixel 0 is (200, 100, 50) and pixel 1 is (10, 20,
// 30). Code that mixes up pixel position and palette index gives a visibly different result.
Image Palette2x1() {
  Image im;
  im.SetPaletteImage(2, 1, 8, {{10, 20, 30, 255}, {200, 100, 50, 255}}, {1, 0});
  return im;
}

TEST(ImageResourcePixels, LoadReadsTheFileOnceAndNamesWhyItCannot) {
  qvtest::TempDir dir;
  Image source(3, 2, Rgba{0x10, 0x20, 0x30, 255});
  // The marked pixel sits in the last column of the last row. BMP files commonly store rows from
  // the bottom up, so a flipped or mirrored read would put 0x10 where 0xFF is expected.
  source.SetPixel(2, 1, Rgba{0xFF, 0, 0, 255});
  std::vector<std::uint8_t> bmp;
  ASSERT_TRUE(qv::image::EncodeBmp(source, bmp));
  qvtest::WriteFileBytes(dir.file("a.bmp"), bmp);

  CImageResource r(kImageResourceType, dir.file("a.bmp").c_str());
  // Naming a file in the constructor reads nothing; until Load succeeds there is no picture and
  // the width is 0.
  EXPECT_FALSE(r.HasImage());
  EXPECT_EQ(r.GetWidth(), 0);
  ASSERT_TRUE(r.Load());
  EXPECT_EQ(r.GetWidth(), 3);
  EXPECT_EQ(r.GetHeight(), 2);
  EXPECT_EQ(r.GetBitsPerPixel(), 24);
  EXPECT_EQ(r.Image().Pixel(2, 1).r, 0xFF);

  CImageResource missing(kImageResourceType, dir.file("none.bmp").c_str());
  std::string why;
  EXPECT_FALSE(missing.Load(&why));
  EXPECT_FALSE(why.empty());
  std::string again;
  EXPECT_FALSE(missing.Load(&again));
  // A repeated Load must fail with the same reason, so a caller that asks again still learns why.
  EXPECT_EQ(again, why);

  // The signature is right, but 5 bytes are less than the 14-byte BMP file header, so the failure
  // comes from the content and not from a missing file.
  qvtest::WriteFileBytes(dir.file("bad.bmp"), {'B', 'M', 1, 2, 3});
  CImageResource damaged(kImageResourceType, dir.file("bad.bmp").c_str());
  EXPECT_FALSE(damaged.Load(&why));

  CImageResource unnamed;
  EXPECT_FALSE(unnamed.Load(&why));
  EXPECT_EQ(why, "the picture names no file");
  // Setting an Image without pixels counts as having no picture.
  unnamed.SetImage(Image());
  EXPECT_FALSE(unnamed.HasImage());
}

TEST(ImageResourcePixels, ACopyIsIndependentAndKeepsTheTargetsName) {
  CImageResource source(kImageResourceType, "pic.bmp");
  source.SetImage(Image(2, 2, Rgba{1, 2, 3, 255}));
  CImageResource named(kImageResourceType, "other.bmp");
  // This form fills an object the caller owns and returns that same pointer, so there is nothing
  // new to delete. A null result means there was no target or no source picture.
  EXPECT_EQ(source.CreateImageResCopy(&named, 0), &named);
  EXPECT_EQ(named.GetFileName(), "other.bmp");
  // Resizing the copy in place would change the source's width as well if the two shared their
  // pixels.
  ASSERT_EQ(named.ReSizeImage(4, 1, 0), 1);
  EXPECT_EQ(named.GetWidth(), 4);
  EXPECT_EQ(source.GetWidth(), 2);
  CImageResource unnamed;
  source.CreateImageResCopy(&unnamed, 0);
  // The source's name is taken over when the target has none; a name already set, as above, stays.
  EXPECT_EQ(unnamed.GetFileName(), "pic.bmp");
  EXPECT_EQ(source.CreateImageResCopy(nullptr, 0), nullptr);
  CImageResource empty;
  EXPECT_EQ(empty.CreateImageResCopy(&unnamed, 0), nullptr);
}

TEST(ImageResourcePixels, SixteenBitsKeepFiveBitsPerChannelAndRowsAreWords) {
  Image im(2, 1, Rgba{0xFF, 0x84, 0x0F, 255});
  im.SetPixel(1, 0, Rgba{0x08, 0x10, 0x18, 255});
  CImageResource r(kImageResourceType, "pic.bmp");
  r.SetImage(im);
  ASSERT_EQ(r.ConvertColorPixel(16, 0, nullptr, 0), 1);
  EXPECT_EQ(r.GetBitsPerPixel(), 16);
  unsigned char row[4];
  ASSERT_EQ(r.GetImageRow(row, 0, sizeof row, 16), 4);
  // Red in bits 0-4, green 5-9, blue 10-14, low byte first.
  const unsigned first = row[0] | (row[1] << 8), second = row[2] | (row[3] << 8);
  // 0xFF, 0x84 and 0x0F lose their low three bits and become 0x1F, 0x10 and 0x01. Packed, that is
  // 0x061F, stored as the bytes 0x1F, 0x06.
  EXPECT_EQ(first, 0x1Fu | (0x10u << 5) | (0x01u << 10));
  EXPECT_EQ(second, 0x01u | (0x02u << 5) | (0x03u << 10));
  // A buffer too small and a row that does not exist give nothing.
  EXPECT_EQ(r.GetImageRow(row, 0, 3, 16), 0);
  EXPECT_EQ(r.GetImageRow(row, 1, sizeof row, 16), 0);
  EXPECT_EQ(r.GetImageRow(row, -1, sizeof row, 16), 0);
}

TEST(ImageResourcePixels, AlphaSurvivesSixteenBitsOnlyForPngOutput) {
  Image im(1, 1, Rgba{0xFF, 0xFF, 0xFF, 0x40});
  im.SetBitsPerPixel(32);
  CImageResource plain(kImageResourceType, "pic.bmp");
  plain.SetImage(im);
  ASSERT_EQ(plain.ConvertColorPixel(16, 0, nullptr, 0), 1);
  // With 0 as the second argument the conversion makes the pixel opaque; the 4 passed further down
  // keeps its alpha of 0x40.
  EXPECT_EQ(plain.Image().Pixel(0, 0).a, 255);
  EXPECT_EQ(plain.IsPNGTranslucent(), 0);
  CImageResource png(kImageResourceType, "pic.bmp");
  png.SetImage(im);
  // The class and the .bmp name are the same as for the plain resource, so the answer comes from
  // the picture's alpha and not from the file name.
  EXPECT_EQ(png.IsPNGTranslucent(), 1);
  ASSERT_EQ(png.ConvertColorPixel(16, 4, nullptr, 0), 1);
  EXPECT_EQ(png.Image().Pixel(0, 0).a, 0x40);
  // 0xFF becomes 0xF8: the low three bits are cleared and the level is not stretched back to 255,
  // unlike the result of ReduceToBits.
  EXPECT_EQ(png.Image().Pixel(0, 0).r, 0xF8);
  unsigned char row[4];
  // A row can be asked for at another depth than the picture's own: one pixel at 32 bits takes
  // four bytes, with alpha last.
  ASSERT_EQ(png.GetImageRow(row, 0, sizeof row, 32), 4);
  EXPECT_EQ(row[3], 0x40);
}

TEST(ImageResourcePixels, PaletteDepthsPackIndicesFromTheHighBit) {
  // A palette that fits the depth is kept as it is.
  CImageResource r(kImageResourceType, "pic.bmp");
  r.SetImage(Palette2x1());
  ASSERT_EQ(r.ConvertColorPixel(4, 2, nullptr, 0), 1);
  EXPECT_EQ(r.GetBitsPerPixel(), 4);
  unsigned char row[1];
  ASSERT_EQ(r.GetImageRow(row, 0, sizeof row, 4), 1);
  // Two 4-bit pixels share the byte: index 1 in the high half and index 0 in the low half.
  EXPECT_EQ(row[0], 0x10);
  COLORREF colours[3];
  // The result is the number of entries asked for, not the number the palette has, so it cannot be
  // used to learn the palette's size.
  EXPECT_EQ(r.GetImageColors(0, 3, colours), 3);
  EXPECT_EQ(colours[0], RGB(10, 20, 30));
  EXPECT_EQ(colours[1], RGB(200, 100, 50));
  EXPECT_EQ(colours[2], 0u);  // past the palette's end
  EXPECT_EQ(r.GetClosestColor(RGB(190, 90, 60)), RGB(200, 100, 50));

  // A true-colour picture gets a palette made for it.
  Image im(4, 1, Rgba{0, 0, 0, 255});
  im.SetPixel(3, 0, Rgba{255, 255, 255, 255});
  CImageResource one(kImageResourceType, "pic.bmp");
  one.SetImage(im);
  ASSERT_EQ(one.ConvertColorPixel(1, 2, nullptr, 0), 1);
  ASSERT_EQ(one.GetImageRow(row, 0, sizeof row, 1), 1);
  // Three black pixels and a white one give the bits 0001, filled from the high end; the four
  // unused low bits stay zero. Black therefore got index 0 and white index 1.
  EXPECT_EQ(row[0], 0x10);
  EXPECT_EQ(one.GetClosestColor(RGB(250, 250, 250)), RGB(255, 255, 255));
  // 12 is not a depth the conversion accepts, and it answers 0.
  EXPECT_EQ(one.ConvertColorPixel(12, 0, nullptr, 0), 0);
}

TEST(ImageResourcePixels, TwoColoursBecomeForeAndBack) {
  Image im;
  im.SetPaletteImage(2, 1, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}}, {0, 1});
  CImageResource r(kImageResourceType, "pic.bmp");
  r.SetImage(im);
  // The first colour replaces palette entry 0 and the second entry 1; the pixels keep their
  // indices.
  ASSERT_EQ(r.ResTwoColor(RGB(255, 0, 0), RGB(0, 0, 255), nullptr, 0), 1);
  EXPECT_EQ(r.Image().Pixel(0, 0).r, 255);
  EXPECT_EQ(r.Image().Pixel(1, 0).b, 255);
  CImageResource deep(kImageResourceType, "pic.bmp");
  deep.SetImage(Image(1, 1));
  // Without a palette there are no two entries to replace, so the call is refused.
  EXPECT_EQ(deep.ResTwoColor(0, 0, nullptr, 0), 0);
}

TEST(ImageResourcePixels, ATwoColourPaletteOfEightBitsIsATwoColourPictureAsWell) {
  // A BMP file keeps two colours in an 8-bit palette: the page counts it
  // as two colours, so it recolours as one too.
  const struct {
    int bpp;
    std::vector<Rgba> palette;
    // Goes by the number of palette entries, not by the colours in use: the pixels of the last
    // case use just entries 0 and 1, but its third entry rules it out.
    bool twoColour;
  } cases[] = {
      {1, {{0, 0, 0, 255}, {255, 255, 255, 255}}, true},
      {8, {{0, 0, 0, 255}, {255, 255, 255, 255}}, true},
      {8, {{0, 0, 0, 255}, {255, 255, 255, 255}, {9, 9, 9, 255}}, false},
  };
  for (const auto& c : cases) {
    Image im;
    im.SetPaletteImage(2, 1, c.bpp, c.palette, {0, 1});
    CImageResource r(kImageResourceType, "pic.bmp");
    r.SetImage(im);
    // 7 is neither black nor white, so a value left unwritten shows up in the checks below.
    COLORREF first = 7, second = 7;
    EXPECT_EQ(r.GetTwoColor(first, second) != FALSE, c.twoColour) << c.bpp << "/" << c.palette.size();
    EXPECT_EQ(r.ResTwoColor(RGB(255, 0, 0), RGB(0, 0, 255), nullptr, 0), c.twoColour ? 1 : 0);
    if (!c.twoColour) continue;
    // These were read before ResTwoColor ran, so they still hold the old colours.
    EXPECT_EQ(first, RGB(0, 0, 0));
    EXPECT_EQ(second, RGB(255, 255, 255));
    // Recolouring must not change the depth: the 8-bit picture stays at 8 bits.
    EXPECT_EQ(r.GetBitsPerPixel(), c.bpp);
    EXPECT_EQ(r.Image().Pixel(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(r.Image().Pixel(1, 0), (Rgba{0, 0, 255, 255}));
  }
}

TEST(ImageResourcePixels, DitheringModesAndTheKeptTransparentColour) {
  for (unsigned long mode : {0x00000ul, 0x10000ul, 0x20000ul, 0x30000ul, 0x40000ul, 0x50000ul, 0x60000ul, 0x70000ul}) {
    // Dithering changes the picture in place, so each mode starts from a fresh one.
    CImageResource r(kImageResourceType, "pic.bmp");
    // 0x84 is 132, halfway between the 5-bit levels 128 and 136, so it cannot stay as it is; the
    // check below wants multiples of 8.
    r.SetImage(Image(8, 8, Rgba{0x84, 0x84, 0x84, 255}));
    ASSERT_EQ(r.ResDitherBitmap16bit(mode, 0, 0), 1);
    EXPECT_EQ(r.GetBitsPerPixel(), 16);
    for (const Rgba& p : r.Image().Pixels()) EXPECT_EQ(p.r % 8, 0) << mode;
  }
  Image im(4, 4, Rgba{0x82, 0x82, 0x82, 255});
  // 0x13 is 19, no multiple of 4 and so no 6-bit level. It can survive the dithering only if the
  // transparent colour is left out.
  im.SetPixel(1, 1, Rgba{0x13, 0x13, 0x13, 255});
  CImageResource r(kImageResourceType, "pic.bmp");
  r.SetImage(im);
  // The transparency and its colour have to be set before the dithering, which reads them to know
  // which pixels to leave alone.
  r.SetTransparency(1);
  r.SetTransparencyColor(RGB(0x13, 0x13, 0x13));
  ASSERT_EQ(r.ResDitherBitmap18bit(0, 0, 0, 0, 0), 1);
  EXPECT_EQ(r.Image().Pixel(1, 1).r, 0x13);
  for (int i = 0; i < 16; ++i) {
    // Pixel (1, 1) of a picture 4 wide is number 1 * 4 + 1 = 5, the transparent one checked above.
    if (i == 5) continue;
    EXPECT_EQ(r.Image().Pixels()[static_cast<size_t>(i)].r % 4, 0);
  }
  CImageResource palette(kImageResourceType, "pic.bmp");
  palette.SetImage(Palette2x1());
  // A palette picture is refused and keeps its palette; it is not turned into true colour.
  EXPECT_EQ(palette.ResDitherBitmap18bit(0, 0, 0, 0, 0), 0);
  EXPECT_TRUE(palette.Image().HasPalette());
}

TEST(ImageResourcePixels, ScalingTilingAndEncoding) {
  Image im(2, 1, Rgba{255, 0, 0, 255});
  im.SetPixel(1, 0, Rgba{0, 0, 255, 255});
  CImageResource r(kImageResourceType, "pic.bmp");
  r.SetImage(im);
  ASSERT_EQ(r.BuildImageTiled(5, 2, 0, 0, 0), 1);
  EXPECT_EQ(r.GetWidth(), 5);
  // Tiles repeat from the left edge: column 4 is 4 % 2 = 0, red, and column 3 is 1, blue. The
  // source has one row, so row 1 repeats row 0.
  EXPECT_EQ(r.Image().Pixel(4, 1).r, 255);
  EXPECT_EQ(r.Image().Pixel(3, 1).b, 255);
  EXPECT_EQ(r.BuildImageTiled(0, 2, 0, 0, 0), 0);
  ASSERT_EQ(r.ReSizeImage(10, 4, 0), 1);
  EXPECT_EQ(r.GetHeight(), 4);
  // A refused size must leave the picture alone; the encoded copy below is still 10 wide.
  EXPECT_EQ(r.ReSizeImage(-1, 4, 0), 0);

  std::vector<std::uint8_t> png, jpeg;
  ASSERT_TRUE(r.SaveImageToMemory(kImageFormatPng, 0, 24, png));
  Image back;
  ASSERT_TRUE(qv::image::Decode(png.data(), png.size(), qv::image::Format::Png, back));
  EXPECT_EQ(back.Width(), 10);
  // PNG loses nothing, so a pixel can be compared exactly. JPEG does not keep exact values, so for
  // it the test checks just the format of the bytes.
  EXPECT_EQ(back.Pixel(9, 3).r, r.Image().Pixel(9, 3).r);
  ASSERT_TRUE(r.SaveImageToMemory(kImageFormatJpeg, 2, 24, jpeg));
  EXPECT_EQ(qv::image::SniffFormat(jpeg.data(), jpeg.size()), qv::image::Format::Jpeg);
  EXPECT_FALSE(r.SaveImageToMemory(3, 2, 24, jpeg));
  CImageResource empty;
  EXPECT_FALSE(empty.SaveImageToMemory(kImageFormatPng, 0, 24, png));
}

TEST(ImageResourcePixels, TheClassFollowsTheFileName) {
  for (const char* name : {"a.png", "B.PNG", "c.Png"}) {
    EXPECT_TRUE(IsGraphicPNG(name)) << name;
    // GetImageClass hands over a new object that the caller must delete. It may be of the derived
    // class behind a base pointer, so deleting it relies on a virtual destructor.
    CImageResource* r = GetImageClass(name);
    EXPECT_TRUE(r->IsPngCapable()) << name;
    EXPECT_EQ(r->GetFileName(), name);
    delete r;
  }
  // The dot and the full extension are both needed: "png" has no dot and ".pn" is one letter
  // short.
  for (const char* name : {"a.bmp", "png", ".pn", ""}) {
    EXPECT_FALSE(IsGraphicPNG(name)) << name;
    CImageResource* r = GetImageClass(name);
    EXPECT_FALSE(r->IsPngCapable()) << name;
    delete r;
  }
  EXPECT_FALSE(IsGraphicPNG(nullptr));
  // A null name still gives an object, a plain one with an empty file name, so the result has to
  // be deleted here too.
  CImageResource* r = GetImageClass(nullptr);
  EXPECT_TRUE(r->GetFileName().IsEmpty());
  delete r;
}

}  // namespace

TEST(ImageResourcePixels, ABleedColourIsTheColourThePictureHolds) {
  CImageResource none(kImageResourceType, "pic.bmp");
  CImageResource palette(kImageResourceType, "pic.bmp");
  palette.SetImage(Palette2x1());
  CImageResource deep(kImageResourceType, "pic.bmp");
  deep.SetImage(Image(2, 2, Rgba{1, 2, 3, 255}));
  CImageResource sixteen(kImageResourceType, "pic.bmp");
  // Starts with the same pixels as the true-colour picture, so the different answers below come
  // from the depth alone.
  sixteen.SetImage(Image(2, 2, Rgba{1, 2, 3, 255}));
  sixteen.ReduceToBits(16, FALSE);
  ASSERT_EQ(sixteen.GetBitsPerPixel(), 16);
  struct Case {
    const CImageResource* picture;
    COLORREF picked;
    COLORREF bleed;
  };
  const Case cases[] = {
      {&none, RGB(13, 14, 15), RGB(13, 14, 15)},        // no picture: the colour itself
      {&palette, RGB(190, 90, 60), RGB(200, 100, 50)},  // the nearest palette entry
      {&palette, RGB(0, 0, 0), RGB(10, 20, 30)},
      {&deep, RGB(13, 14, 15), RGB(13, 14, 15)},     // true colour holds every colour
      {&sixteen, RGB(13, 14, 15), RGB(16, 12, 16)},  // the nearest 5-6-5 colour
      {&sixteen, RGB(255, 255, 255), RGB(255, 255, 255)},
  };
  // The colour is printed in hex with blue first, as COLORREF stores it: RGB(13, 14, 15) shows as
  // f0e0d.
  for (const Case& c : cases) EXPECT_EQ(c.picture->GetBleedColor(c.picked), c.bleed) << std::hex << c.picked;
}
