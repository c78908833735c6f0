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

// The pixels of the area of a render, folded into one hash.
std::uint64_t HashArea(const CDibDC& dib, const RECT& area, std::uint64_t h) {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF p = dib.GetPixel(x, y);
      for (int i = 0; i < 3; ++i) {
        h ^= (p >> (8 * i)) & 0xFF;
        h *= 0x100000001B3ull;
      }
    }
  return h;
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
  EXPECT_EQ(HashArea(dib, all, 0xCBF29CE484222325ull), 0xCD4101425998B1D1ull);
}

// A page of curved and square faces and frames: every shape, sizes from
// tiny to large, flat, raised and shaded faces of several depths, frames of
// every style and several widths, radii, smooth and aliased, buttons and
// borders. Shapes overlap their neighbours so that arcs land on arcs.
std::unique_ptr<LoadedProject> ShapesPage() {
  Page page;
  page.width = 1500;
  page.height = 1400;
  page.bg = RGB(228, 231, 236);
  const unsigned depths[] = {1, 2, 4, 9};
  const unsigned frames[] = {0, 1, 2, 3, 6};
  const unsigned radii[] = {3, 10, 30};
  std::vector<std::function<void(Dl&)>> objects;
  for (int i = 0; i < 360; ++i) {
    const int column = i % 15, row = i / 15;
    const int w = 9 + (i * 37) % 131, h = 7 + (i * 53) % 97;
    const int l = column * 100 + (i * 7) % 13, t = row * 58 + (i * 11) % 17;
    const Generic g{.left = l,
                    .top = t,
                    .right = l + w,
                    .bottom = t + h,
                    .shape = static_cast<unsigned>(i % 4),
                    .style = 0,
                    .aliased = static_cast<unsigned>((i / 4 + i / 60) % 2),
                    .radius = radii[(i / 3) % 3]};
    const Appear a{.face = RGB(40 + (i * 29) % 200, 60 + (i * 13) % 180, 90 + (i * 7) % 160),
                   .faceFlag = 0,
                   .frame = RGB((i * 17) % 255, 80, 200 - (i * 5) % 150),
                   .style = static_cast<unsigned>((i / 8) % 3),
                   .frameB = frames[(i / 24) % 5],
                   .frameFlag = 0,
                   .depth = depths[(i / 12) % 4],
                   .contrast = 20 + static_cast<unsigned>(i % 5) * 15,
                   .frameContrast = 50,
                   .frameStyle = static_cast<unsigned>((i / 120) % 3)};
    if (i % 5 == 0)
      objects.push_back([=](Dl& d) { Button(d, g, a, Graphic{}, Text{}); });
    else
      objects.push_back([=](Dl& d) { Border(d, g, a, Text{}); });
  }
  return std::make_unique<LoadedProject>(page, objects);
}

// The rings and arcs of faces and frames lay their points in a set order,
// later rings over earlier ones; the hash is of the pixels they have always
// drawn, over the whole page and over clips that cut through shapes, so a
// change that leaves out or moves one pixel of an arc shows here.
TEST(ShapesPage, DrawsTheSamePixels) {
  auto project = ShapesPage();
  ASSERT_TRUE(project->Loaded());
  const RECT areas[] = {
      {0, 0, 1500, 1400}, {37, 41, 611, 397}, {503, 610, 517, 1390}, {1, 700, 1499, 713}, {255, 333, 910, 1201}};
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const RECT& area : areas) {
    CDibDC dib;
    RECT all{0, 0, 1500, 1400};
    ASSERT_EQ(dib.Create(nullptr, &all), 1);
    RenderPage(*project, dib, area);
    h = HashArea(dib, area, h);
    if (area.right - area.left == 1500) {
      // For people to look at: the render of this build.
      std::vector<std::uint8_t> png;
      ASSERT_TRUE(qv::image::EncodePng(ToImage(dib, 1500, 1400), png));
      qvtest::WriteFileBytes(std::string(QV_BINARY_DIR) + "/draw-shapes-page.png", png);
    }
  }
  EXPECT_EQ(h, 0xE978BF9FE226180Aull);
}

}  // namespace
