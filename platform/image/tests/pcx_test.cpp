// PCX pictures byte for byte: the header of a 3 by 2 picture and its
// run-length encoded planes (runs, a single byte, a byte that looks like a
// run count, the pad byte of an odd width).
#include <gtest/gtest.h>

#include <vector>

#include "qvimage/image.h"

namespace {

using qv::image::Image;
using qv::image::Rgba;

TEST(Pcx, ASmallPictureIsWrittenByteForByte) {
  Image image(3, 2, Rgba{10, 20, 30, 255});
  image.SetPixel(2, 0, Rgba{200, 20, 31, 255});
  std::vector<std::uint8_t> out;
  ASSERT_TRUE(qv::image::EncodePcx(image, out));
  ASSERT_GE(out.size(), 128u);
  const std::vector<std::uint8_t> head(out.begin(), out.begin() + 16);
  EXPECT_EQ(head, (std::vector<std::uint8_t>{10, 5, 1, 8, 0, 0, 0, 0, 2, 0, 1, 0, 72, 0, 72, 0}));
  EXPECT_EQ(out[65], 3);  // planes
  EXPECT_EQ(out[66], 4);  // bytes per line: 3 made even
  EXPECT_EQ(out[67], 0);
  EXPECT_EQ(out[68], 1);  // colour palette
  const std::vector<std::uint8_t> data(out.begin() + 128, out.end());
  EXPECT_EQ(data, (std::vector<std::uint8_t>{// line 0: red 10 10 200 0, green 20 20 20 0, blue 30 30 31 0
                                             0xC2, 10, 0xC1, 200, 0, 0xC3, 20, 0, 0xC2, 30, 31, 0,
                                             // line 1: red 10 10 10 0, green 20 20 20 0, blue 30 30 30 0
                                             0xC3, 10, 0, 0xC3, 20, 0, 0xC3, 30, 0}));
}

TEST(Pcx, RunsStopAtSixtyThreeAndInvalidPicturesAreRefused) {
  Image wide(64, 1, Rgba{7, 7, 7, 255});
  std::vector<std::uint8_t> out;
  ASSERT_TRUE(qv::image::EncodePcx(wide, out));
  const std::vector<std::uint8_t> red(out.begin() + 128, out.begin() + 128 + 3);
  EXPECT_EQ(red, (std::vector<std::uint8_t>{0xFF, 7, 7}));
  EXPECT_FALSE(qv::image::EncodePcx(Image(), out));
}

}  // namespace
