// The sample page with one object of every kind, rendered and compared with
// the golden picture a person has looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvimage/image.h"
#include "qvtest/testsupport.h"
#include "sample_page.h"

using namespace drawtest;

namespace {

qv::image::Image ToImage(const CDibDC& dib, int w, int h) {
  qv::image::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = dib.GetPixel(x, y);
      img.SetPixel(x, y, qv::image::Rgba{GetRValue(c), GetGValue(c), GetBValue(c), 255});
    }
  return img;
}

TEST(SamplePage, RendersLikeTheGolden) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  auto project = SamplePage();
  ASSERT_TRUE(project->Loaded());
  CDibDC dib;
  RECT all{0, 0, 320, 240};
  ASSERT_EQ(dib.Create(nullptr, &all), 1);
  EXPECT_EQ(RenderPage(*project, dib, all), 16);
  const qv::image::Image got = ToImage(dib, 320, 240);
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(got, png));
  // For people to look at: the render of this build.
  qvtest::WriteFileBytes(std::string(QV_BINARY_DIR) + "/draw-sample-page.png", png);
  qv::image::Image large = got;
  std::vector<std::uint8_t> largePng;
  if (large.Resample(960, 720) && qv::image::EncodePng(large, largePng))
    qvtest::WriteFileBytes(std::string(QV_BINARY_DIR) + "/draw-sample-page-x3.png", largePng);
  const std::string golden = std::string(QV_SOURCE_ROOT) + "/runtime/draw/tests/data/sample_page.png";
  ASSERT_TRUE(std::filesystem::exists(golden)) << "no golden at " << golden;
  qv::image::Image want;
  ASSERT_TRUE(qv::image::Load(golden, qv::image::Format::Png, want));
  ASSERT_EQ(want.Width(), 320);
  ASSERT_EQ(want.Height(), 240);
  int different = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const auto a = got.Pixel(x, y), b = want.Pixel(x, y);
      different += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(different, 0);
}

TEST(SamplePage, ARedrawOfOneRectangleMatchesTheFullRender) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  auto project = SamplePage();
  CDibDC full;
  RECT all{0, 0, 320, 240};
  full.Create(nullptr, &all);
  RenderPage(*project, full, all);
  // The partial surface covers the gauge's rectangle only.
  qv::gdi::testing::Surface target(320, 240, 24, false, RGB(1, 2, 3));
  {
    CDibDC part;
    RECT r{10, 60, 110, 80};
    ASSERT_EQ(part.Create(target.dc(), &r), 1);
    EXPECT_LT(RenderPage(*project, part, r), 16);
  }
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= 10 && x < 110 && y >= 60 && y < 80;
      ASSERT_EQ(target.Pixel(x, y), inside ? full.GetPixel(x, y) : RGB(1, 2, 3)) << x << "," << y;
    }
}

// The large page of mixed objects the drawing benchmark draws, at full
// size: the hash is of the pixels it has always been drawn with, so a
// faster drawing that changes one byte shows here.
TEST(GridPage, DrawsTheSamePixels) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  auto project = GridPage(1920, 1080, 200);
  ASSERT_TRUE(project->Loaded());
  CDibDC dib;
  RECT all{0, 0, 1920, 1080};
  ASSERT_EQ(dib.Create(nullptr, &all), 1);
  EXPECT_EQ(RenderPage(*project, dib, all), 200);
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x) {
      const COLORREF p = dib.GetPixel(x, y);
      for (int i = 0; i < 3; ++i) {
        h ^= (p >> (8 * i)) & 0xFF;
        h *= 0x100000001B3ull;
      }
    }
  EXPECT_EQ(h, 0xCD4101425998B1D1ull);
}

}  // namespace
