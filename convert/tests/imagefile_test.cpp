// Compiled image files: written by the image path, read back by a reader
// written here from the file's tables (frame, image header, palette, rows
// bottom-up with their padding, LZSS), and compared pixel for pixel with
// the source picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imagefilereader.h"
#include "objtest.h"
#include "qvconvert/imageobjects.h"
#include "qvimageres/imageres.h"

using cvtest::Decoded;
using objtest::Bytes;
using objtest::Fixture;
using qv::image::Image;
using qv::image::Rgba;

namespace {

// The file does not tell the reader its byte order or form, so lsb and coldFire must match the
// panel the fixture was built for.
testing::AssertionResult ReadImageFile(const std::string& path, bool lsb, bool coldFire, Decoded& d) {
  return cvtest::ReadImageFile(qvtest::ReadFileBytes(path), lsb, coldFire, d);
}

// ---- pictures -------------------------------------------------------------------

// A picture whose channels are multiples of 8 (exact at five bits).
Image Gradient(int w, int h) {
  Image img(w, h);
  // The mask also wraps large products into a byte: at x = 7 red is 280 (0x118), which leaves
  // 0x18, so wide pictures repeat their ramp.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y,
                   Rgba{static_cast<BYTE>((x * 40) & 0xF8), static_cast<BYTE>((y * 24) & 0xF8),
                        static_cast<BYTE>(((x + y) * 16) & 0xF8), 255});
  return img;
}

std::unique_ptr<CImageResource> Resource(const char* name, Image img) {
  auto r = std::make_unique<CImageResource>(kImageResourceType, name);
  r->SetImage(std::move(img));
  return r;
}

// Runs the conversion with the arguments that the tests do not vary held fixed. The result serves
// as an index into fx.Strings() and is -1 when the picture was not compiled. bpp 0 leaves the
// depth to the conversion.
int Prepare(Fixture& fx, CImageResource* image, const char* name, RECT rect, unsigned short bpp = 0, int compress = 0,
            int transparency = 0, COLORREF transparent = 0, COLORREF fore = 0, COLORREF back = 0, int dither = 0,
            unsigned long mode = 0) {
  // back goes in before fore, the reverse of this helper's own parameters. "Main" and "Image" are
  // the names that the expected messages show in brackets.
  return CPanelImageConversion::PrepareBitmap(rect, compress, dither, mode, back, 0, fore, 0, image, name, bpp,
                                              fx.page.get(), fx.project.get(), "Main", "Image", nullptr, 0, transparent,
                                              transparency, 0, 0, 0, 0, 0, 0, nullptr, 0, 0);
}

// at() throws on an index such as -1, so the result of Prepare has to be asserted first.
std::string FileOf(Fixture& fx, int index) { return (fx.dir.path() / "Test.pnl" / fx.Strings().at(index)).string(); }

// The reader leaves 16-bit channels as their five bits, so the source is shifted down to match:
// 0xF8 becomes 31. Sizes come first because d.pixels is indexed by them. A failed ASSERT leaves
// only this helper; the calling test runs on.
void ExpectSameAtFiveBits(const Image& source, const Decoded& d) {
  ASSERT_EQ(d.width, static_cast<DWORD>(source.Width()));
  ASSERT_EQ(d.height, static_cast<DWORD>(source.Height()));
  for (int y = 0; y < source.Height(); ++y)
    for (int x = 0; x < source.Width(); ++x) {
      const Rgba s = source.Pixel(x, y), p = d.pixels[static_cast<size_t>(y) * d.width + x];
      ASSERT_EQ(p.r, s.r >> 3) << x << "," << y;
      ASSERT_EQ(p.g, s.g >> 3) << x << "," << y;
      ASSERT_EQ(p.b, s.b >> 3) << x << "," << y;
    }
}

// ---- tests ---------------------------------------------------------------------

TEST(ImageFiles, SixteenBitPicturesOfAGenericPanel) {
  // Twelve pixels take 192 bits, exactly three 64-bit units, while thirteen take 208 and need 48
  // bits (six bytes) of padding.
  for (int width : {12, 13}) {  // an odd width pads its rows to four pixels
    Fixture fx;
    const Image src = Gradient(width, 7);
    auto r = Resource("grad.bmp", src);
    const int index = Prepare(fx, r.get(), "grad.bmp", RECT{0, 0, width, 7});
    ASSERT_EQ(index, 0);
    EXPECT_EQ(fx.Strings()[0], width == 12 ? "grad.bmp(0012_0007_16_0_00).qvimg" : "grad.bmp(0013_0007_16_0_00).qvimg");
    Decoded d;
    ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), false, false, d));
    EXPECT_EQ(d.encoding, 1);
    EXPECT_EQ(d.bpp, 16);
    EXPECT_EQ(d.flags, 0);
    ExpectSameAtFiveBits(src, d);
    ASSERT_NE(fx.project->GetFileList(), nullptr);
    EXPECT_EQ(fx.project->GetFileList()->kind, 1);
  }
}

TEST(ImageFiles, CompressedPicturesUnpackToTheSameRows) {
  Fixture fx;
  // Equal pixels give long runs for back references, and the single red row makes a flipped or
  // shifted result visible.
  Image src(64, 32, Rgba{0x40, 0x80, 0xC0, 255});
  for (int x = 0; x < 64; ++x) src.SetPixel(x, 5, Rgba{0xF8, 0, 0, 255});
  auto r = Resource("flat.bmp", src);
  ASSERT_EQ(Prepare(fx, r.get(), "flat.bmp", RECT{0, 0, 64, 32}, 0, 1), 0);
  Decoded d;
  ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), false, false, d));
  EXPECT_EQ(d.encoding, 2);
  ExpectSameAtFiveBits(src, d);
  EXPECT_EQ(fx.project->GetFileList()->compressed, 1);
}

TEST(ImageFiles, PalettePicturesKeepTheirColoursAndIndices) {
  Fixture fx;
  Image src = Gradient(10, 6);
  auto r = Resource("pal.bmp", src);
  // Ten by six is 60 pixels, so at most 60 colours need room in 256 entries and none has to be
  // merged; that is why exact colours can be demanded here.
  ASSERT_EQ(Prepare(fx, r.get(), "pal.bmp", RECT{0, 0, 10, 6}, 8), 0);
  Decoded d;
  ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), false, false, d));
  EXPECT_EQ(d.bpp, 8);
  EXPECT_EQ(d.palette.size(), 256u);
  ExpectSameAtFiveBits(src, d);

  // White palette entries are written 0xFFFF.
  Fixture white;
  Image w(4, 4, Rgba{255, 255, 255, 255});
  w.SetPixel(0, 0, Rgba{0, 0, 0, 255});
  auto wr = Resource("w.bmp", w);
  ASSERT_EQ(Prepare(white, wr.get(), "w.bmp", RECT{0, 0, 4, 4}, 4), 0);
  // The raw bytes are checked because the reader drops the lowest green bit: 0xFFDF and 0xFFFF
  // would both decode to 31, 31, 31.
  const Bytes file = qvtest::ReadFileBytes(FileOf(white, 0));
  // The name has 30 characters, rounded up to 32, so the palette starts at 28 + 32 + 16 = 76 and
  // the white entry at 78. The last 16 is the image header.
  const size_t palette = 28 + ((std::string("w.bmp(0004_0004_04_0_00).qvimg").size() + 3) / 4 * 4) + 16;
  EXPECT_EQ(file.at(palette + 2), 0xFF);  // second entry (white), low byte first
  EXPECT_EQ(file.at(palette + 3), 0xFF);
}

TEST(ImageFiles, OneBitPicturesTakeTheObjectsColours) {
  for (const char* panel : {"Generic", "ColdFire"}) {
    Fixture fx(panel);
    std::vector<std::uint8_t> idx(9 * 5);
    // i * 7 / 3 equals 2 * i + i / 3, so the index flips after each three pixels: 0 0 0 1 1 1 and
    // so on. Nine pixels a row also carry the last one into a second byte.
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<std::uint8_t>((i * 7 / 3) % 2);
    Image src;
    src.SetPaletteImage(9, 5, 1, {Rgba{0, 0, 0, 255}, Rgba{255, 255, 255, 255}}, idx);
    auto r = Resource("mono.bmp", src);
    // 0x0000FF is red and 0xFF0000 is blue as COLORREF. They replace the source's black and white:
    // index 0 takes the fore colour and index 1 the back colour.
    ASSERT_EQ(Prepare(fx, r.get(), "mono.bmp", RECT{0, 0, 9, 5}, 0, 0, 0, 0, 0x0000FF, 0xFF0000), 0) << panel;
    const bool coldFire = std::string(panel) == "ColdFire";
    Decoded d;
    ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), false, coldFire, d)) << panel;
    EXPECT_EQ(d.bpp, 1);
    ASSERT_EQ(d.palette.size(), 2u);
    if (coldFire) {
      EXPECT_EQ(d.palette[0], (Rgba{255, 0, 0, 255}));
      EXPECT_EQ(d.palette[1], (Rgba{0, 0, 255, 255}));
    } else {
      EXPECT_EQ(d.palette[0], (Rgba{31, 0, 0, 255}));  // fore, then back
      EXPECT_EQ(d.palette[1], (Rgba{0, 0, 31, 255}));
    }
    // Only the palette changes; the indices must come through as they were.
    for (size_t i = 0; i < idx.size(); ++i) ASSERT_EQ(d.indices[i], idx[i]) << panel << " " << i;
  }
}

TEST(ImageFiles, FullColourTargetsAndColdFireTransparency) {
  {
    Fixture fx;
    fx.project->SetTarget("ZRV-4");
    Image src = Gradient(5, 3);
    // These channels are below 8 and would all become 0 at five bits, so this pixel shows that the
    // 32-bit file keeps the full colour.
    src.SetPixel(1, 1, Rgba{1, 2, 3, 255});
    auto r = Resource("full.bmp", src);
    ASSERT_EQ(Prepare(fx, r.get(), "full.bmp", RECT{0, 0, 5, 3}), 0);
    Decoded d;
    ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), false, false, d));
    EXPECT_EQ(d.bpp, 32);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(d.pixels[static_cast<size_t>(y) * 5 + x], src.Pixel(x, y));
  }
  Fixture fx("ColdFire");
  Image src = Gradient(6, 4);
  // The key colour occurs only at this pixel: red in the gradient runs 0, 40, 80 up to 200 here
  // and is never 16.
  src.SetPixel(2, 2, Rgba{0x10, 0x20, 0x30, 255});
  auto r = Resource("key.bmp", src);
  ASSERT_EQ(Prepare(fx, r.get(), "key.bmp", RECT{0, 0, 6, 4}, 0, 0, 1, RGB(0x10, 0x20, 0x30)), 0);
  Decoded d;
  ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), false, true, d));
  EXPECT_EQ(d.bpp, 32);
  EXPECT_EQ(d.flags, 0x8000);
  // The key is held as blue, green, red and then 0xFF, while the matching pixel keeps its colour
  // and gets alpha 0.
  EXPECT_EQ(d.transparent, 0x302010FFu);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const Rgba s = src.Pixel(x, y), p = d.pixels[static_cast<size_t>(y) * 6 + x];
      EXPECT_EQ((Rgba{p.r, p.g, p.b, 255}), s);
      EXPECT_EQ(p.a, x == 2 && y == 2 ? 0 : 255);
    }
}

TEST(ImageFiles, PngAndJpegPayloads) {
  Fixture fx("PagesPng");
  Image src = Gradient(8, 8);
  // One half-transparent pixel is enough to set the 0x8000 flag, though the transparency argument
  // stays 0. Its alpha of 128 must survive exactly.
  src.SetPixel(3, 3, Rgba{1, 2, 3, 128});
  src.SetBitsPerPixel(32);
  auto png = std::make_unique<CImageResourceX>(kImageResourceType, "logo.png");
  png->SetImage(src);
  ASSERT_EQ(Prepare(fx, png.get(), "logo.png", RECT{0, 0, 8, 8}, 0, 1), 0);
  Decoded d;
  ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), false, false, d));
  EXPECT_EQ(d.encoding, 4);
  EXPECT_EQ(d.flags, 0x8000);  // translucent pixels
  Image back;
  ASSERT_TRUE(qv::image::Decode(d.encoded.data(), d.encoded.size(), qv::image::Format::Png, back));
  // Sixteen bits of colour on this panel, and the alpha channel.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const Rgba b = back.Pixel(x, y), s = src.Pixel(x, y);
      EXPECT_EQ((Rgba{static_cast<BYTE>(b.r >> 3), static_cast<BYTE>(b.g >> 3), static_cast<BYTE>(b.b >> 3), b.a}),
                (Rgba{static_cast<BYTE>(s.r >> 3), static_cast<BYTE>(s.g >> 3), static_cast<BYTE>(s.b >> 3), s.a}));
    }
  EXPECT_EQ(fx.project->IsPNG(), 1);

  auto jpg = Resource("photo.jpg", Gradient(8, 8));
  ASSERT_EQ(Prepare(fx, jpg.get(), "photo.jpg", RECT{0, 0, 8, 8}, 0, 1), 1);
  Decoded j;
  ASSERT_TRUE(ReadImageFile(FileOf(fx, 1), false, false, j));
  EXPECT_EQ(j.encoding, 3);
  // JPEG is lossy, so only a successful decode and the width are checked, not the pixels.
  Image decoded;
  EXPECT_TRUE(qv::image::Decode(j.encoded.data(), j.encoded.size(), qv::image::Format::Jpeg, decoded));
  EXPECT_EQ(decoded.Width(), 8);
}

TEST(ImageFiles, ScalingDitheringAndLeastFirstHeaders) {
  {
    Fixture fx;
    auto r = Resource("small.bmp", Gradient(4, 4));
    ASSERT_EQ(Prepare(fx, r.get(), "small.bmp", RECT{0, 0, 8, 12}), 0);
    Decoded d;
    ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), false, false, d));
    EXPECT_EQ(d.width, 8u);
    EXPECT_EQ(d.height, 12u);
  }
  {
    Fixture fx;
    // Red 100 lies between the five-bit steps 12 and 13 (96 and 104), so no single value can
    // represent it and dithering has to mix them.
    Image src(16, 16, Rgba{100, 150, 200, 255});
    auto r = Resource("dith.bmp", src);
    ASSERT_EQ(Prepare(fx, r.get(), "dith.bmp", RECT{0, 0, 16, 16}, 0, 0, 0, 0, 0, 0, 1, 0x10000), 0);
    EXPECT_EQ(fx.Strings()[0], "dith.bmp(0016_0016_16_1_65536_00.qvimg");
    Decoded d;
    ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), false, false, d));
    EXPECT_EQ(d.bpp, 16);
    // Error diffusion keeps the average colour.
    long red = 0;
    for (const Rgba& p : d.pixels) red += p.r * 8;
    EXPECT_NEAR(static_cast<double>(red) / 256.0, 100.0, 4.0);
  }
  Fixture fx("GenericLSB");
  auto r = Resource("lsb.bmp", Gradient(3, 2));
  ASSERT_EQ(Prepare(fx, r.get(), "lsb.bmp", RECT{0, 0, 3, 2}), 0);
  Decoded d;
  ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), true, false, d));
  EXPECT_EQ(d.width, 3u);
  EXPECT_EQ(d.bpp, 16);
  ExpectSameAtFiveBits(Gradient(3, 2), d);
}

TEST(ImageFiles, NamesOfCompiledPictures) {
  Fixture fx;
  // One row per call, in the argument order of GenerateBitmapName apart from res and dyn. The rows
  // show that folders are dropped and letters lowered in case, that colours are written as four
  // hex digits, and that dyn leaves out the bracketed part.
  struct Case {
    int w, h, b, t;
    WORD tw, bw, fw;
    int d, s, p, dyn;
    const char* res;
    const char* name;
  } cases[] = {
      {100, 50, 16, 1, 0xF81F, 0, 0, 1, 65536, 0, 0, "pic", "pic(0100_0050_16_f81f_1_65536_01).qvimg"},
      {100, 50, 16, 1, 0xF81F, 0, 0, 0, 0, 1, 0, "pic", "pic(0100_0050_16_f81f_0_1_1).qvimg"},
      {10, 5, 1, 1, 0xF81F, 0x001F, 0xF800, 0, 0, 0, 0, "a\\b\\pic", "pic(0010_0005_01_001f_f800_f81f_0_01).qvimg"},
      {10, 5, 1, 0, 0, 0x001F, 0xF800, 1, 7, 0, 0, "pic", "pic(0010_0005_01_001f_.f800_1_7_00).qvimg"},
      {10, 5, 2, 0, 0, 0x001F, 0, 0, 0, 0, 0, "pic", "pic(0010_0005_02_001f_1_0_00).qvimg"},
      {10, 5, 24, 0, 0, 0, 0, 0, 0, 1, 0, "images/PIC.BMP", "pic.bmp(0010_0005_24_0_10).qvimg"},
      {10, 5, 24, 0, 0, 0, 0, 1, 3, 0, 0, "pic", "pic(0010_0005_24_1_3_00.qvimg"},
      {10, 5, 24, 0, 0, 0, 0, 0, 0, 0, 1, "~Norvane Dynamic Graphic.jpg", "~norvane dynamic graphic.jpg.qvimg"},
  };
  for (const Case& c : cases) {
    // The returned string belongs to the caller and goes back through FreeString, as do the names
    // below.
    char* name = CPanelImageConversion::GenerateBitmapName(c.res, c.w, c.h, c.b, c.t, c.tw, c.bw, c.fw, c.d, c.s, c.p,
                                                           fx.project.get(), "Main", c.dyn);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, c.name);
    CProjectConversion::FreeString(name);
  }
  EXPECT_EQ(CPanelImageConversion::GetDitherMode(0), 0x10000u);
  EXPECT_EQ(CPanelImageConversion::GetDitherMode(6), 0x70000u);
  EXPECT_EQ(CPanelImageConversion::GetDitherMode(7), 7u);
  EXPECT_EQ(CPanelImageConversion::GetDitherMode(8), 0u);

  // Multibyte names get a counted default name, or are refused.
  fx.project->SetLanguage(932);
  char* first = CPanelImageConversion::GenerateBitmapName("\x82\xA0.bmp", 1, 1, 16, 0, 0, 0, 0, 0, 0, 0,
                                                          fx.project.get(), "Main", 0);
  char* second = CPanelImageConversion::GenerateBitmapName("\x82\xA1.bmp", 1, 1, 16, 0, 0, 0, 0, 0, 0, 0,
                                                           fx.project.get(), "Main", 0);
  EXPECT_STREQ(first, "~norvane default imagename 1(0001_0001_16_0_00).qvimg");
  EXPECT_STREQ(second, "~norvane default imagename 2(0001_0001_16_0_00).qvimg");
  CProjectConversion::FreeString(first);
  CProjectConversion::FreeString(second);
  // With this setting the name is refused: the call returns null, leaving nothing to free, and
  // reports an error under the page's name.
  fx.project->SetDoubleByteConvert(2);
  EXPECT_EQ(CPanelImageConversion::GenerateBitmapName("\x82\xA0.bmp", 1, 1, 16, 0, 0, 0, 0, 0, 0, 0, fx.project.get(),
                                                      "Main", 0),
            nullptr);
  ASSERT_EQ(fx.Errors().size(), 1u);
  EXPECT_EQ(fx.Errors()[0], "[Main]:The image name must be English.");
}

TEST(ImageFiles, SharedFilesMissingAndDamagedPicturesAndPicturesLargerThanThePage) {
  Fixture fx;
  auto r = Resource("same.bmp", Gradient(4, 4));
  EXPECT_EQ(Prepare(fx, r.get(), "same.bmp", RECT{0, 0, 4, 4}), 0);
  // The position differs but the size is again 4 by 4, so the name is the same and the first file
  // is reused.
  EXPECT_EQ(Prepare(fx, r.get(), "same.bmp", RECT{10, 10, 14, 14}), 0);
  EXPECT_EQ(fx.project->GetFileList()->CountEntries(), 1);
  EXPECT_EQ(Prepare(fx, r.get(), "same.bmp", RECT{0, 0, 801, 4}), 0);  // wider than the page
  EXPECT_EQ(fx.project->GetFileList()->CountEntries(), 1);

  // No picture: skipped with a warning.
  EXPECT_EQ(Prepare(fx, nullptr, "none.bmp", RECT{0, 0, 4, 4}), -1);
  ASSERT_EQ(fx.Warnings().size(), 1u);
  EXPECT_EQ(fx.Warnings()[0], "[Main]:[Image]:Object has no graphic and has not been compiled.");
  EXPECT_EQ(fx.project->GetErrorCount(), 0);

  // A picture whose file is missing or damaged fails the compile.
  CImageResource missing(kImageResourceType, (fx.dir.path() / "gone.bmp").string().c_str());
  EXPECT_EQ(Prepare(fx, &missing, "gone.bmp", RECT{0, 0, 4, 4}), -1);
  // The eight signature bytes mark it as PNG, but only two bytes follow, so decoding must fail.
  qvtest::WriteFileBytes(fx.dir.file("bad.png"), qvtest::Bytes("89 'PNG' 0D 0A 1A 0A 00 00"));
  CImageResource damaged(kImageResourceType, fx.dir.file("bad.png").c_str());
  EXPECT_EQ(Prepare(fx, &damaged, "bad.png", RECT{0, 0, 4, 4}), -1);
  ASSERT_EQ(fx.Errors().size(), 2u);
  // rfind with position 0 matches only at the start of the string, which leaves the reason after
  // the colon free to differ.
  EXPECT_EQ(
      fx.Errors()[0].rfind("[Main]:[Image]:The picture \"" + fx.dir.file("gone.bmp") + "\" cannot be compiled: ", 0),
      0u)
      << fx.Errors()[0];
  EXPECT_NE(fx.Errors()[1].find("bad.png\" cannot be compiled: "), std::string::npos) << fx.Errors()[1];
  EXPECT_EQ(fx.project->GetErrorCount(), 2);

  // A picture file read from the disk.
  std::vector<BYTE> bmp;
  ASSERT_TRUE(qv::image::EncodeBmp(Gradient(3, 3), bmp));
  qvtest::WriteFileBytes(fx.dir.file("disk.bmp"), bmp);
  CImageResource disk(kImageResourceType, fx.dir.file("disk.bmp").c_str());
  EXPECT_GE(Prepare(fx, &disk, "disk.bmp", RECT{0, 0, 3, 3}), 0);
}

TEST(ImageFiles, PageBackgroundsOfEighteenBitPanelsAreTiled) {
  Fixture fx("Bpp18");
  // The page size must be set before BeginConvertPage. At 20 by 10 a 4 by 3 tile fits five times
  // across, and three times down with one row left over.
  fx.page->SetPageWidth(20);
  fx.page->SetPageHeight(10);
  const Image src = Gradient(4, 3);
  auto r = Resource("tile.bmp", src);
  // The page gets a borrowed pointer; r must stay alive through the conversion.
  fx.page->SetImageRes(r.get());
  fx.page->SetImageFileName("tile.bmp");
  fx.page->SetImageType(1);
  ASSERT_EQ(fx.page->BeginConvertPage(), 1);
  ASSERT_EQ(fx.Display().size(), 1u);  // the image record of the background
  EXPECT_EQ(objtest::U32At(fx.Display()[0], 4, false), 3u);
  Decoded d;
  ASSERT_TRUE(ReadImageFile(FileOf(fx, 0), false, false, d));
  ASSERT_EQ(d.width, 20u);
  ASSERT_EQ(d.height, 10u);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      // Tiles start at the top left corner: pixel (5, 4) repeats source pixel (1, 1), and the last
      // row, y = 9, is the tile's row 0.
      const Rgba s = src.Pixel(x % 4, y % 3), p = d.pixels[static_cast<size_t>(y) * 20 + x];
      ASSERT_EQ(p.r, s.r >> 3) << x << "," << y;
      ASSERT_EQ(p.b, s.b >> 3) << x << "," << y;
    }
}

}  // namespace
