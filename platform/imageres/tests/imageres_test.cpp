/*
 * Checks the picture resource as a holder of file bytes: bytes go in through SetData or
 * LoadImageFile, and the format, size, colour count and pixels are read back from the decoded
 * picture. Two helpers encode tiny pictures in memory, and the file test writes its input into a
 * temporary folder. Bytes and decoded picture are expected to move together: bytes that fail to
 * decode clear both, and a colour change reaches both. Each test builds its own resources, so none
 * depends on another having run.
 */
#include <gtest/gtest.h>

#include "qvimageres/imageres.h"
#include "qvtest/testsupport.h"

TEST(ImageResource, ConstructionKeepsTypeAndFile) {
  const CImageResource empty;
  EXPECT_EQ(empty.GetResourceType(), 0);
  EXPECT_TRUE(empty.GetFileName().IsEmpty());
  EXPECT_FALSE(empty.IsPngCapable());

  const CImageResource plain(kImageResourceType, "images/Logo.bmp");
  EXPECT_EQ(plain.GetResourceType(), 100);
  EXPECT_EQ(plain.GetFileName(), "images/Logo.bmp");
  EXPECT_FALSE(plain.IsPngCapable());

  const CImageResourceX png(kImageResourceType, "images/Logo.png");
  EXPECT_EQ(png.GetResourceType(), 100);
  EXPECT_EQ(png.GetFileName(), "images/Logo.png");
  EXPECT_TRUE(png.IsPngCapable());
  EXPECT_TRUE(png.IsKindOf(RUNTIME_CLASS(CImageResource)));
  EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CImageResourceX)));
  // Compares the text of the class name; EXPECT_EQ would compare two char pointers.
  EXPECT_STREQ(png.GetRuntimeClass()->m_lpszClassName, "CImageResourceX");
}

namespace {

// A 4 x 2 picture encoded as a file of the format.
std::vector<BYTE> PictureFile(qv::image::Format format) {
  qv::image::Image image(4, 2, {200, 100, 50, 255});
  // One pixel differs from the fill, so the picture is not uniform. Tests that need the fill
  // colour must read another pixel, such as (1, 1).
  image.SetPixel(0, 0, {0, 0, 255, 255});
  std::vector<std::uint8_t> bytes;
  switch (format) {
    case qv::image::Format::Png: qv::image::EncodePng(image, bytes); break;
    case qv::image::Format::Jpeg: qv::image::EncodeJpeg(image, 90, bytes); break;
    default: qv::image::EncodeBmp(image, bytes); break;
  }
  return bytes;
}

// A two-colour (1-bit palette) picture as a PNG file.
std::vector<BYTE> TwoColorFile() {
  qv::image::Image image;
  image.SetPaletteImage(3, 1, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}}, {0, 1, 0});
  std::vector<std::uint8_t> bytes;
  qv::image::EncodePng(image, bytes);
  return bytes;
}

}  // namespace

TEST(ImageResource, TakesTheBytesOfAFileAndDescribesThePicture) {
  const struct {
    qv::image::Format format;
    int id;
  } cases[] = {{qv::image::Format::Bmp, kImageFormatBmp},
               {qv::image::Format::Png, kImageFormatPng},
               {qv::image::Format::Jpeg, kImageFormatJpeg}};
  for (const auto& c : cases) {
    CImageResource resource;
    const std::vector<BYTE> bytes = PictureFile(c.format);
    ASSERT_TRUE(resource.SetData(bytes)) << c.id;
    // The bytes are kept as given. Encoding the decoded picture again could change them, above all
    // for JPEG, which loses detail.
    EXPECT_EQ(resource.GetData(), bytes);
    EXPECT_EQ(resource.GetSize(), bytes.size());
    EXPECT_EQ(resource.GetFormat(), c.id);
    EXPECT_EQ(resource.GetWidth(), 4);
    EXPECT_EQ(resource.GetHeight(), 2);
    // 0 stands for a picture without a palette; a palette picture gives its number of colours, and
    // a resource without a picture gives -1.
    EXPECT_EQ(resource.GetColors(), 0);
    EXPECT_EQ(resource.GetOrder(), kImageOrderBgr);
  }
}

TEST(ImageResource, BytesThatDoNotDecodeLeaveNoImage) {
  CImageResource resource;
  // A good picture goes in first, so the checks below show that a failed SetData also drops what
  // was held before.
  ASSERT_TRUE(resource.SetData(PictureFile(qv::image::Format::Bmp)));
  CString why;
  std::vector<BYTE> damaged = PictureFile(qv::image::Format::Png);
  // 20 bytes hold the 8-byte PNG signature and the header chunk's length, type and width; the cut
  // falls before the height.
  damaged.resize(20);
  EXPECT_FALSE(resource.SetData(damaged, &why));
  EXPECT_FALSE(resource.HasImage());
  EXPECT_TRUE(resource.GetData().empty());
  EXPECT_FALSE(why.IsEmpty());
  EXPECT_EQ(resource.GetColors(), -1);
}

TEST(ImageResource, ATwoColorPictureTakesNewColors) {
  CImageResourceX resource;
  ASSERT_TRUE(resource.SetData(TwoColorFile()));
  EXPECT_EQ(resource.GetColors(), 2);
  // 1 is neither black (0) nor white, so the checks below fail if GetTwoColor leaves its arguments
  // unwritten.
  COLORREF first = 1, second = 1;
  ASSERT_TRUE(resource.GetTwoColor(first, second));
  EXPECT_EQ(first, RGB(0, 0, 0));
  EXPECT_EQ(second, RGB(255, 255, 255));
  resource.SetTwoColor(RGB(255, 0, 0), RGB(0, 0, 255));
  ASSERT_TRUE(resource.GetTwoColor(first, second));
  EXPECT_EQ(first, RGB(255, 0, 0));
  EXPECT_EQ(second, RGB(0, 0, 255));
  // The stored bytes follow the picture.
  CImageResource reread;
  // A second resource decodes the bytes afresh, so a SetTwoColor that changed the decoded picture
  // alone would fail here.
  ASSERT_TRUE(reread.SetData(resource.GetData()));
  ASSERT_TRUE(reread.GetTwoColor(first, second));
  EXPECT_EQ(second, RGB(0, 0, 255));
}

TEST(ImageResource, CopiesCompareByTheirBytesAndKeepTheirClass) {
  CImageResourceX resource(kImageResourceType, "face.png");
  ASSERT_TRUE(resource.SetData(PictureFile(qv::image::Format::Png)));
  std::unique_ptr<CImageResource> copy = resource.CreateImageResCopy();
  EXPECT_TRUE(copy->IsPngCapable());
  EXPECT_EQ(copy->GetFileName(), "face.png");
  EXPECT_TRUE(copy->IsSameImageResource(resource));
  CImageResource other;
  ASSERT_TRUE(other.SetData(PictureFile(qv::image::Format::Bmp)));
  // Both resources hold the same 4 x 2 picture, but as BMP and PNG files; the comparison goes by
  // bytes, not by pixels.
  EXPECT_FALSE(other.IsSameImageResource(resource));
  // Two resources without a picture do not count as the same, although their bytes are equally
  // empty.
  EXPECT_FALSE(CImageResource().IsSameImageResource(CImageResource()));
}

TEST(ImageResource, ReducingTo16BitsKeepsFiveSixFiveLevels) {
  CImageResource resource;
  ASSERT_TRUE(resource.SetData(PictureFile(qv::image::Format::Bmp)));
  resource.ReduceToBits(16, FALSE);
  EXPECT_EQ(resource.GetBitsPerPixel(), 16);
  const qv::image::Rgba p = resource.GetImage().Pixel(1, 1);
  // 200 in 5 bits is level 24 (197), 100 in 6 bits level 25 (101), 50 in 5 bits level 6 (49).
  EXPECT_EQ(p.r, 197);
  // Green shows that levels are rounded: 100 * 63 / 255 is 24.7, so level 25; cutting off would
  // give level 24, which is 97.
  EXPECT_EQ(p.g, 101);
  EXPECT_EQ(p.b, 49);
}

TEST(ImageResource, LoadsAndSavesFiles) {
  qvtest::TempDir dir;
  qvtest::WriteFileBytes(dir.file("in.bmp"), PictureFile(qv::image::Format::Bmp));
  CImageResource resource;
  ASSERT_TRUE(resource.LoadImageFile(CString(dir.file("in.bmp").c_str())));
  ASSERT_TRUE(resource.SaveImageToFile(CString(dir.file("same.bmp").c_str()), kImageFormatBmp));
  // Saving in the format already held writes the stored bytes unchanged; the JPEG below has to be
  // encoded from the picture.
  EXPECT_EQ(qvtest::ReadFileBytes(dir.file("same.bmp")), resource.GetData());
  ASSERT_TRUE(resource.SaveImageToFile(CString(dir.file("out.jpg").c_str()), kImageFormatJpeg));
  CImageResource jpeg;
  ASSERT_TRUE(jpeg.LoadImageFile(CString(dir.file("out.jpg").c_str())));
  EXPECT_EQ(jpeg.GetFormat(), kImageFormatJpeg);
  CString why;
  EXPECT_FALSE(jpeg.LoadImageFile(CString(dir.file("missing.bmp").c_str()), &why));
  EXPECT_NE(why.Find("missing.bmp"), -1);
  EXPECT_FALSE(CImageResource().SaveImageToFile(CString(dir.file("none.bmp").c_str()), kImageFormatBmp));
}
