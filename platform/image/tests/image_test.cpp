/*
 * Checks the image library through its public calls: decoding, encoding, resampling and finding a
 * format by file name. Small pictures written as hex go through DecodeHex, and the tests then look
 * at size, depth, palette and single pixels. Encoder tests decode what was just written, so they
 * rely on the decoders working too. The tests build their own images and can run in any order, but
 * the decode limits are shared state that has to be put back after a change.
 */
#include <gtest/gtest.h>

#include "qvcore/byteorder.h"
#include "qvimage/image.h"
#include "qvtest/testsupport.h"

using qv::image::Format;
using qv::image::Image;
using qv::image::Rgba;

namespace {

// 2 x 2, 24 bits, bottom-up: red, white / blue, green.
const char* kBmp24 =
    "42 4D 46 00 00 00 00 00 00 00 36 00 00 00 "
    "28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00 00 00 00 00 10 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "FF 00 00 00 FF 00 00 00 "
    "00 00 FF FF FF FF 00 00";
// 2 x 1, 4 bits, two palette entries; pixel nibbles 1, 0.
const char* kBmp4 =
    "42 4D 42 00 00 00 00 00 00 00 3E 00 00 00 "
    "28 00 00 00 02 00 00 00 01 00 00 00 01 00 04 00 00 00 00 00 04 00 00 00 "
    "00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 "
    "30 20 10 00 60 50 40 00 "
    "10 00 00 00";
// 2 x 1 GIF89a: colours red and blue, transparency index 1, pixels 0, 1.
const char* kGif =
    "'GIF89a' 02 00 01 00 80 00 00 FF 00 00 00 00 FF "
    "21 F9 04 01 00 00 01 00 "
    "2C 00 00 00 00 02 00 01 00 00 02 02 44 0A 00 3B";
// 2 x 1 RGB PNG: red, blue.
const char* kPngRgb =
    "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 02 00 00 00 01 08 02 00 00 00 "
    "7B 40 E8 DD 00 00 00 0D 49 44 41 54 78 9C 63 F8 CF 00 04 FF 01 07 00 01 FF E2 23 9E 59 "
    "00 00 00 00 49 45 4E 44 AE 42 60 82";
// 2 x 2 palette PNG: entry 0 (10 20 30) with alpha 80, entry 1 (40 50 60).
const char* kPngPalette =
    "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 02 00 00 00 02 08 03 00 00 00 "
    "45 68 FD 16 00 00 00 06 50 4C 54 45 10 20 30 40 50 60 10 C8 DD 3D 00 00 00 01 74 52 4E 53 "
    "80 AD 5E 5B 46 00 00 00 0C 49 44 41 54 78 9C 63 60 60 04 42 00 00 0C 00 03 2B 63 CB 50 "
    "00 00 00 00 49 45 4E 44 AE 42 60 82";

// Turns a fixture into bytes and decodes it with f as the format hint. Fixtures may mix hex pairs
// with quoted text, as kGif does. The byte buffer lives only until the return.
bool DecodeHex(const char* hex, Format f, Image& img, std::string* err = nullptr) {
  const auto bytes = qvtest::Bytes(hex);
  return qv::image::Decode(bytes.data(), bytes.size(), f, img, err);
}

}  // namespace

// The file stores blue and green first, yet they must come out as row 1, since BMP rows run from
// the bottom up. Channels are stored blue first, and each 6-byte row is padded to 8, so mistakes
// in order or padding show up as wrong colours.
TEST(ImageDecode, Bmp24BottomUp) {
  Image img;
  ASSERT_TRUE(DecodeHex(kBmp24, Format::Bmp, img));
  EXPECT_EQ(img.Width(), 2);
  EXPECT_EQ(img.Height(), 2);
  EXPECT_EQ(img.BitsPerPixel(), 24);
  EXPECT_EQ(img.Pixel(0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(img.Pixel(1, 0), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(img.Pixel(0, 1), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(img.Pixel(1, 1), (Rgba{0, 255, 0, 255}));
  EXPECT_FALSE(img.HasPalette());
}

TEST(ImageDecode, Bmp4WithPalette) {
  Image img;
  // Without a hint the format has to be found from the bytes themselves.
  ASSERT_TRUE(DecodeHex(kBmp4, Format::Unknown, img));
  EXPECT_EQ(img.BitsPerPixel(), 4);
  ASSERT_EQ(img.Palette().size(), 2u);
  // The pixel byte 0x10 holds the left pixel in its high half, so pixel 0 uses entry 1, stored as
  // 60 50 40 in blue, green, red order. The entry's fourth byte is 0, yet the colour must come out
  // opaque.
  EXPECT_EQ(img.Pixel(0, 0), (Rgba{0x40, 0x50, 0x60, 255}));
  EXPECT_EQ(img.Pixel(1, 0), (Rgba{0x10, 0x20, 0x30, 255}));
  // The squared distance to entry 0 is 4 + 1 + 9 = 14, against 6542 for entry 1.
  EXPECT_EQ(img.NearestIndex(Rgba{0x12, 0x1F, 0x33, 255}), 0);
  img.IncreaseBpp24();
  EXPECT_FALSE(img.HasPalette());
  EXPECT_EQ(img.BitsPerPixel(), 24);
  // Once the palette is gone there is no index to find, and -1 says so.
  EXPECT_EQ(img.NearestIndex(Rgba{}), -1);
}

TEST(ImageDecode, GifFirstFrameWithTransparency) {
  Image img;
  ASSERT_TRUE(DecodeHex(kGif, Format::Gif, img));
  EXPECT_EQ(img.SourceFormat(), Format::Gif);
  EXPECT_EQ(img.Width(), 2);
  EXPECT_EQ(img.Height(), 1);
  // A colour table of two entries needs one bit per pixel.
  EXPECT_EQ(img.BitsPerPixel(), 1);
  EXPECT_EQ(img.TransIndex(), 1);
  EXPECT_EQ(img.Pixel(0, 0), (Rgba{255, 0, 0, 255}));
  // Only alpha is checked, because the transparent index is what makes this pixel see-through,
  // whatever its table colour.
  EXPECT_EQ(img.Pixel(1, 0).a, 0);
  EXPECT_TRUE(img.PaletteHasAlpha());
}

TEST(ImageDecode, PngRgbAndPalette) {
  Image rgb;
  ASSERT_TRUE(DecodeHex(kPngRgb, Format::Png, rgb));
  // Three channels of 8 bits, as DecodePng works it out from the file's own format and not from
  // the RGBA buffer it reads into.
  EXPECT_EQ(rgb.BitsPerPixel(), 24);
  EXPECT_EQ(rgb.Pixel(0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(rgb.Pixel(1, 0), (Rgba{0, 0, 255, 255}));

  Image pal;
  ASSERT_TRUE(DecodeHex(kPngPalette, Format::Png, pal));
  EXPECT_TRUE(pal.HasPalette());
  // DecodePng picks 1, 4 or 8 from the entry count libpng reports; the test asks only that the
  // picture stays below true colour.
  EXPECT_LT(pal.BitsPerPixel(), 24);
  EXPECT_TRUE(pal.PaletteHasAlpha());
  EXPECT_EQ(pal.Pixel(1, 0), (Rgba{0x40, 0x50, 0x60, 255}));
  // The tRNS chunk carries one alpha byte, for entry 0. Entry 1 has none and counts as opaque, as
  // the check before this one shows.
  EXPECT_EQ(pal.Pixel(0, 0).a, 0x80);
  pal.IncreaseBpp24();
  EXPECT_FALSE(pal.HasPalette());
}

// The format argument is only a hint: a wrong one must neither fail the call nor end up as the
// source format.
TEST(ImageDecode, WrongHintStillDecodesByContent) {
  Image img;
  ASSERT_TRUE(DecodeHex(kPngRgb, Format::Bmp, img));
  EXPECT_EQ(img.SourceFormat(), Format::Png);
  ASSERT_TRUE(DecodeHex(kBmp24, Format::Jpeg, img));
  EXPECT_EQ(img.SourceFormat(), Format::Bmp);
}

TEST(ImageEncode, RoundTripsThroughEachEncoder) {
  Image src(3, 2, Rgba{10, 200, 30, 255});
  // One odd pixel in a corner of an uneven size, so swapped rows, columns or channels would be
  // noticed.
  src.SetPixel(2, 1, Rgba{250, 5, 5, 255});
  std::vector<std::uint8_t> bytes;
  Image back;
  ASSERT_TRUE(qv::image::EncodePng(src, bytes));
  ASSERT_TRUE(qv::image::Decode(bytes.data(), bytes.size(), Format::Png, back));
  EXPECT_EQ(back.Pixel(2, 1), (Rgba{250, 5, 5, 255}));
  ASSERT_TRUE(qv::image::EncodeBmp(src, bytes));
  ASSERT_TRUE(qv::image::Decode(bytes.data(), bytes.size(), Format::Bmp, back));
  EXPECT_EQ(back.Pixel(2, 1), (Rgba{250, 5, 5, 255}));
  EXPECT_EQ(back.Pixel(0, 0), (Rgba{10, 200, 30, 255}));
  // JPEG is lossy, so this uses a picture of one colour and allows each checked channel to be off
  // by 4.
  ASSERT_TRUE(qv::image::EncodeJpeg(Image(16, 16, Rgba{200, 100, 50, 255}), 90, bytes));
  ASSERT_TRUE(qv::image::Decode(bytes.data(), bytes.size(), Format::Jpeg, back));
  EXPECT_EQ(back.Width(), 16);
  EXPECT_NEAR(back.Pixel(8, 8).r, 200, 4);
  EXPECT_NEAR(back.Pixel(8, 8).b, 50, 4);
  Image pal;
  ASSERT_TRUE(DecodeHex(kBmp4, Format::Bmp, pal));
  ASSERT_TRUE(qv::image::EncodeBmp(pal, bytes));
  ASSERT_TRUE(qv::image::Decode(bytes.data(), bytes.size(), Format::Bmp, back));
  // The 4-bit source comes back at 8 bits: without a request to keep the depth, the palette
  // survives but the depth doesn't.
  EXPECT_EQ(back.BitsPerPixel(), 8);
  EXPECT_EQ(back.Pixel(0, 0), (Rgba{0x40, 0x50, 0x60, 255}));
}

// A picture of 16 bits per pixel (its channels cut to five bits) keeps that
// depth when asked: a 16-bit BMP whose words hold the channels' top bits, and
// a PNG that records five significant bits and reads back at 16 bits.
TEST(ImageEncode, SixteenBitPicturesKeepTheirDepthWhenAsked) {
  // These channels are multiples of 8, so cutting them to five bits loses nothing: 8, 200 and 248
  // become 1, 25 and 31.
  Image src(3, 2, Rgba{8, 200, 248, 255});
  src.SetPixel(2, 1, Rgba{248, 0, 16, 255});
  src.SetBitsPerPixel(16);
  std::vector<std::uint8_t> bytes;
  Image back;
  ASSERT_TRUE(qv::image::EncodeBmp(src, bytes, true));
  EXPECT_EQ(qv::LoadLE16(bytes.data() + 28), 16u);  // bits per pixel
  EXPECT_EQ(bytes.size(), 54u + 2 * 8u);            // rows of 6 bytes padded to 8
  // The bottom row first: pixel (0, 1) = 1, 25, 31.
  EXPECT_EQ(qv::LoadLE16(bytes.data() + 54), static_cast<std::uint16_t>((1 << 10) | (25 << 5) | 31));
  // Two 2-byte pixels further along is (2, 1): 248, 0, 16 shifted right by three gives 31, 0, 2.
  EXPECT_EQ(qv::LoadLE16(bytes.data() + 54 + 4), static_cast<std::uint16_t>((31 << 10) | (0 << 5) | 2));
  ASSERT_TRUE(qv::image::Decode(bytes.data(), bytes.size(), Format::Bmp, back));
  EXPECT_EQ(back.BitsPerPixel(), 16);
  // Five bits are widened to the full range on reading, so 31 becomes 255 and not the 248 that
  // went in, while 2 becomes 16.
  EXPECT_EQ(back.Pixel(2, 1), (Rgba{255, 0, 16, 255}));
  // Without the request, and for other depths, BMP stays at 24 bits.
  ASSERT_TRUE(qv::image::EncodeBmp(src, bytes));
  EXPECT_EQ(qv::LoadLE16(bytes.data() + 28), 24u);
  ASSERT_TRUE(qv::image::EncodePng(src, bytes, true));
  const std::string text(bytes.begin(), bytes.end());
  const std::size_t at = text.find("sBIT");
  // find gives the place of the chunk's type, which follows its own 4-byte length. That is the
  // last 4 in the sum; the others are the signature, the header chunk's length and type, its 13
  // data bytes and its checksum.
  ASSERT_EQ(at, 8u + 8u + 13u + 4u + 4u);  // right behind the header chunk
  EXPECT_EQ(qv::LoadBE32(bytes.data() + at - 4), 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + at + 4, bytes.begin() + at + 8),
            (std::vector<std::uint8_t>{5, 5, 5, 8}));
  ASSERT_TRUE(qv::image::Decode(bytes.data(), bytes.size(), Format::Png, back));
  EXPECT_EQ(back.BitsPerPixel(), 16);
  // PNG keeps the 8-bit samples as they were, so 248 stays 248; sBIT only records the depth.
  EXPECT_EQ(back.Pixel(2, 1), (Rgba{248, 0, 16, 255}));
  ASSERT_TRUE(qv::image::EncodePng(src, bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("sBIT"), std::string::npos);
  ASSERT_TRUE(qv::image::Decode(bytes.data(), bytes.size(), Format::Png, back));
  // With no sBIT the file is plain RGBA, and four channels of 8 bits make 32.
  EXPECT_EQ(back.BitsPerPixel(), 32);
}

TEST(ImageDecode, DamagedInputsFailCleanly) {
  // Every truncation of every fixture either decodes or fails; none crashes.
  for (const char* hex : {kBmp24, kBmp4, kGif, kPngRgb, kPngPalette}) {
    const auto bytes = qvtest::Bytes(hex);
    // n starts at 0 and stops one short of the full length, so the empty input is tried and the
    // whole file is not.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      Image img;
      std::string err;
      std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + n);
      if (!qv::image::Decode(cut.data(), cut.size(), Format::Unknown, img, &err)) {
        // A failed decode must give a message and leave no half-filled image behind.
        EXPECT_FALSE(err.empty());
        EXPECT_FALSE(img.IsValid());
      }
    }
  }
  Image img;
  std::string err;
  EXPECT_FALSE(qv::image::Decode(nullptr, 0, Format::Png, img, &err));
  EXPECT_EQ(err, "no image data");
}

TEST(ImageDecode, DimensionsBeyondLimitsAreRefused) {
  // A BMP header that claims 100000 x 100000 pixels.
  auto bytes = qvtest::Bytes(kBmp24);
  // 100000 is 0x000186A0, stored low byte first. Width starts at byte 18 and height at 22; their
  // top bytes are already 0 in the fixture.
  bytes[18] = 0xA0;
  bytes[19] = 0x86;
  bytes[20] = 0x01;
  bytes[22] = 0xA0;
  bytes[23] = 0x86;
  bytes[24] = 0x01;
  Image img;
  std::string err;
  EXPECT_FALSE(qv::image::Decode(bytes.data(), bytes.size(), Format::Bmp, img, &err));
  EXPECT_EQ(err, "BMP dimensions out of range");
  // The same for a PNG header, and for limits lowered by the caller.
  auto png = qvtest::Bytes(kPngRgb);
  const auto saved = qv::image::GetDecodeLimits();
  // The fixture is 2 x 1, so a limit of one is enough to refuse it.
  qv::image::SetDecodeLimits({1, 1, 1});
  // EXPECT rather than ASSERT matters here: a failed ASSERT would leave the test before the limits
  // are restored, and later tests in the same process would fail to decode.
  EXPECT_FALSE(qv::image::Decode(png.data(), png.size(), Format::Png, img, &err));
  EXPECT_EQ(err, "PNG dimensions out of range");
  qv::image::SetDecodeLimits(saved);
}

TEST(ImageResample, NearestNeighbourKeepsIndices) {
  Image img;
  ASSERT_TRUE(DecodeHex(kBmp4, Format::Bmp, img));
  // Doubling both sides turns the index row 1, 0 into 1, 1, 0, 0, twice. Column 1 therefore still
  // shows entry 1 and column 2 already shows entry 0, with no blended colours that the palette
  // lacks.
  ASSERT_TRUE(img.Resample(4, 2));
  EXPECT_EQ(img.Width(), 4);
  // One index for each of the 4 x 2 pixels.
  EXPECT_EQ(img.Indices().size(), 8u);
  EXPECT_EQ(img.Pixel(1, 1), (Rgba{0x40, 0x50, 0x60, 255}));
  EXPECT_EQ(img.Pixel(2, 0), (Rgba{0x10, 0x20, 0x30, 255}));
  EXPECT_FALSE(img.Resample(0, 5));
}

// Case is ignored, only the part after the last dot counts, and a name without a dot has no
// extension even if it ends in one.
TEST(ImageFormat, FromExtension) {
  EXPECT_EQ(qv::image::FormatFromExtension("a.JPG"), Format::Jpeg);
  EXPECT_EQ(qv::image::FormatFromExtension("a.b.png"), Format::Png);
  EXPECT_EQ(qv::image::FormatFromExtension("a.gif"), Format::Gif);
  EXPECT_EQ(qv::image::FormatFromExtension("abmp"), Format::Unknown);
}

TEST(ImageEncode, GifRoundTripsItsColoursAndAnimatedFramesDecodeTheFirst) {
  using qv::image::Rgba;
  // Three colours fit a GIF palette, so the round trip can be compared exactly, pixel by pixel.
  qv::image::Image img(5, 3, Rgba{255, 255, 255, 255});
  img.SetPixel(1, 1, Rgba{255, 0, 0, 255});
  img.SetPixel(4, 2, Rgba{0, 0, 255, 255});
  std::vector<std::uint8_t> gif;
  ASSERT_TRUE(qv::image::EncodeGif(img, gif));
  // A still picture is written with the older signature; the animated file below has the newer
  // one, whose format has the extensions that animation uses.
  EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF87a");
  qv::image::Image back;
  std::string error;
  ASSERT_TRUE(qv::image::Decode(gif.data(), gif.size(), qv::image::Format::Gif, back, &error)) << error;
  ASSERT_EQ(back.Width(), 5);
  ASSERT_EQ(back.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(back.Pixel(x, y), img.Pixel(x, y)) << x << "," << y;

  // All black, so decoding the wrong frame would turn the red pixel checked below black.
  qv::image::Image second(5, 3, Rgba{0, 0, 0, 255});
  std::vector<std::uint8_t> animated;
  ASSERT_TRUE(qv::image::EncodeGifFrames({img, second}, 50, animated));
  EXPECT_EQ(std::string(animated.begin(), animated.begin() + 6), "GIF89a");
  ASSERT_TRUE(qv::image::Decode(animated.data(), animated.size(), qv::image::Format::Gif, back, &error)) << error;
  EXPECT_EQ(back.Pixel(1, 1), (Rgba{255, 0, 0, 255}));
  // Frames of different sizes make no file.
  EXPECT_FALSE(qv::image::EncodeGifFrames({img, qv::image::Image(2, 2)}, 50, animated));
  // The buffer still held the animation written above, so being empty shows that a failed call
  // clears its output.
  EXPECT_TRUE(animated.empty());
}
