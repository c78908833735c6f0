// Theme graphics: their record byte for byte, their counts, loading them
// from files, and the pool in which the projects share them.
#include <gtest/gtest.h>

#include "qvapp/app.h"
#include "qvtest/writtenbuild.h"
#include "qvarchive/tagged.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themeres.h"
#include "theme_test_support.h"

using namespace themetest;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

class ThemeResTest : public ThemeTest {
 protected:
  // A graphic loaded from a picture file of the test.
  std::unique_ptr<CThemeRes> Graphic(const char* name, const char* format = "bmp", BYTE red = 200) {
    auto graphic = std::make_unique<CThemeRes>();
    EXPECT_TRUE(graphic->LoadFromFile(CString(WritePicture(File(name), format, red).c_str()), nullptr, nullptr));
    return graphic;
  }
  // Two projects (owners only).
  FakeProject lobby{themes};
  FakeProject hall{themes};
};

}  // namespace

TEST_F(ThemeResTest, TheRecordHoldsTwelveTaggedFieldsAndTheImageFileBytes) {
  qvtest::WriteAs(6202);
  auto graphic = Graphic("face.bmp");
  graphic->AddUse(2, nullptr);
  const std::vector<BYTE> picture = graphic->GetImage()->GetData();
  ASSERT_EQ(picture.size(), 78u);
  const auto bytes = Store([&](CArchive& ar) { graphic->Serialize(ar); });
  std::vector<BYTE> want = Bytes(
      "06 00 00 00 0C 00 00 00"     // field count 12
      " 09 00 00 00 3A 18 00 00"    // version 6202
      " 0B 00 00 00 08 'face.bmp'"  // name
      " 06 00 00 00 03 00 00 00"    // use count
      " 06 00 00 00 01 00 00 00"    // colour order
      " 06 00 00 00 18 00 00 00"    // bits per pixel
      " 06 00 00 00 06 00 00 00"    // format: BMP
      " 06 00 00 00 00 00 00 00"    // colours: true colour
      " 03 00 00 00 00 00 00 00"    // first colour
      " 03 00 00 00 00 00 00 00"    // second colour
      " 15 00 00 00 4E 00 00 00"    // image bytes: 78
      " 16 00 00 00");
  want.insert(want.end(), picture.begin(), picture.end());
  EXPECT_EQ(Hex(bytes), Hex(want));

  CThemeRes read;
  Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetName(), "face.bmp");
  EXPECT_EQ(read.GetTotalUseCount(), 3);
  EXPECT_EQ(read.GetFormat(), 6);
  ASSERT_TRUE(read.HasImage());
  EXPECT_EQ(read.GetImage()->GetData(), picture);
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { read.Serialize(ar); })), Hex(bytes));
}

TEST_F(ThemeResTest, AGraphicWithoutImageWritesAnEmptyDataField) {
  CThemeRes graphic;
  graphic.SetName("gone.png");
  const auto bytes = Store([&](CArchive& ar) { graphic.Serialize(ar); });
  // ... the two colours, then the length 0 and the bare data tag.
  const auto tail = Bytes("15 00 00 00 00 00 00 00 16 00 00 00");
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<long>(tail.size())));
  CThemeRes read;
  Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetName(), "gone.png");
  EXPECT_FALSE(read.HasImage());
  EXPECT_FALSE(read.IsDamaged());
}

TEST_F(ThemeResTest, ANewerRecordsExtraFieldsAreSkipped) {
  auto graphic = Graphic("face.bmp");
  auto bytes = Store([&](CArchive& ar) { graphic->Serialize(ar); });
  bytes[4] = 14;  // two more fields follow
  const auto extra = Bytes("0A 00 00 00 01 00 00 00 0B 00 00 00 02 'ok' 5A");
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  Load(bytes, [&](CArchive& ar) {
    CThemeRes read;
    read.Serialize(ar);
    EXPECT_TRUE(read.HasImage());
    BYTE next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x5A);
  });
}

TEST_F(ThemeResTest, DamagedRecordsEndWithAnArchiveErrorOrADamagedMark) {
  auto graphic = Graphic("face.bmp");
  const auto bytes = Store([&](CArchive& ar) { graphic->Serialize(ar); });
  auto read = [](CArchive& ar) {
    CThemeRes g;
    g.Serialize(ar);
  };
  // Every cut ends with an error, never a crash.
  for (size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_NE(LoadError(cut, read), CArchiveException::none) << "cut at " << n;
  }
  // A count between 0 and 12 belongs to no writer.
  auto fewer = bytes;
  fewer[4] = 5;
  EXPECT_EQ(LoadError(fewer, read), CArchiveException::badSchema);
  // An image length beyond the record.
  auto longer = bytes;
  longer[bytes.size() - 78 - 8] = 0xFF;
  longer[bytes.size() - 78 - 7] = 0xFF;
  EXPECT_EQ(LoadError(longer, read), CArchiveException::endOfFile);
  // Image bytes that are no picture: read whole, marked damaged.
  auto garbage = bytes;
  for (size_t i = bytes.size() - 78; i < bytes.size(); ++i) garbage[i] = 0x11;
  Load(garbage, [](CArchive& ar) {
    CThemeRes g;
    g.Serialize(ar);
    EXPECT_TRUE(g.IsDamaged());
    EXPECT_FALSE(g.HasImage());
  });
}

TEST_F(ThemeResTest, UsesCountInTotalAndPerOwner) {
  CThemeRes graphic;
  graphic.AddUse(2, &lobby);
  graphic.AddUse(1, &hall);
  graphic.AddUse(1, nullptr);
  EXPECT_EQ(graphic.GetTotalUseCount(), 4);
  EXPECT_EQ(graphic.GetOwnerUseCount(&lobby), 2);
  // An entry larger than the release shrinks and stays; an equal one goes.
  graphic.ReleaseUse(1, &lobby);
  EXPECT_EQ(graphic.GetOwnerUseCount(&lobby), 1);
  EXPECT_EQ(graphic.GetOwnerCount(), 2);
  graphic.ReleaseUse(1, &lobby);
  EXPECT_EQ(graphic.GetOwnerCount(), 1);
  EXPECT_EQ(graphic.GetTotalUseCount(), 2);
  EXPECT_EQ(graphic.RemoveOwner(&hall), 1);
  EXPECT_EQ(graphic.RemoveOwner(&hall), 0);
  EXPECT_EQ(graphic.GetTotalUseCount(), 2);
  // While a project theme is written its graphics write that project's count.
  graphic.AddOwner(&hall, 5);
  {
    CThemeRes::SerializingOwnerScope owner(&hall);
    EXPECT_EQ(graphic.GetUseCount(), 5);
  }
  EXPECT_EQ(graphic.GetUseCount(), 2);
}

TEST_F(ThemeResTest, LoadingFiles) {
  CThemeRes graphic;
  // No file: nothing happens.
  EXPECT_FALSE(graphic.LoadFromFile(CString(File("missing.bmp").c_str()), nullptr, nullptr));
  EXPECT_TRUE(messages.empty());
  // A picture in a format themes do not take: the message names the file.
  qvtest::WriteFileBytes(File("anim.gif"), Bytes("'GIF89a' 01 00 01 00 00 00 00 3B"));
  EXPECT_FALSE(graphic.LoadFromFile(CString(File("anim.gif").c_str()), nullptr, nullptr));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("anim.gif"), std::string::npos);
  EXPECT_NE(messages[0].find("only load BMP, PCX, DIB, JPG and PNG files"), std::string::npos);
  // A file named ".PNG" is a PNG whatever its bytes announce.
  WritePicture(File("Face.PNG"), "bmp");
  ASSERT_TRUE(graphic.LoadFromFile(CString(File("Face.PNG").c_str()), nullptr, nullptr));
  EXPECT_EQ(graphic.GetFormat(), kImageFormatPng);
  EXPECT_EQ(graphic.GetName(), "Face.PNG");
  EXPECT_EQ(graphic.GetTotalUseCount(), 1);
}

TEST_F(ThemeResTest, ATwoColorPictureGivesItsColors) {
  qv::image::Image image;
  image.SetPaletteImage(2, 1, 1, {{10, 20, 30, 255}, {250, 240, 230, 255}}, {0, 1});
  std::vector<std::uint8_t> png;
  qv::image::EncodePng(image, png);
  qvtest::WriteFileBytes(File("mono.png"), png);
  CThemeRes graphic;
  COLORREF first = 0;
  COLORREF second = 0;
  ASSERT_TRUE(graphic.LoadFromFile(CString(File("mono.png").c_str()), &first, &second));
  EXPECT_EQ(graphic.GetColors(), 2);
  EXPECT_EQ(first, RGB(10, 20, 30));
  EXPECT_EQ(second, RGB(250, 240, 230));
  // A converted copy shows the colours asked for; the graphic keeps its own.
  auto copy = graphic.CreateConvertedImage(FALSE, 0, RGB(255, 0, 0), RGB(0, 0, 255));
  ASSERT_TRUE(copy);
  COLORREF a = 0, b = 0;
  ASSERT_TRUE(copy->GetTwoColor(a, b));
  EXPECT_EQ(a, RGB(255, 0, 0));
  ASSERT_TRUE(graphic.GetImage()->GetTwoColor(a, b));
  EXPECT_EQ(a, RGB(10, 20, 30));
}

TEST_F(ThemeResTest, ConvertingToJpegRenamesAndKeepsTheUses) {
  auto graphic = Graphic("face.png", "png");
  graphic->AddUse(2, nullptr);
  ASSERT_TRUE(graphic->ConvertToJpeg(themes.GetThemeFolder("BROWSER")));
  EXPECT_EQ(graphic->GetName(), "face.jpg");
  EXPECT_EQ(graphic->GetFormat(), kImageFormatJpeg);
  EXPECT_EQ(graphic->GetTotalUseCount(), 3);
  EXPECT_TRUE(std::filesystem::exists(Library() + "/BROWSER/Graphics/face.jpg"));
}

// ---- The pool ------------------------------------------------------------------------------

TEST_F(ThemeResTest, TwoProjectsShareAGraphicOfTheSameNameAndImage) {
  CThemeResPool& pool = themes.GetGraphicPool();
  CThemeRes* first = Graphic("face.bmp").release();
  first->SetTotalUseCount(2);
  EXPECT_EQ(pool.Merge(first, &lobby), nullptr);  // joins the pool
  CThemeRes* second = Graphic("face.bmp").release();
  second->SetName("FACE.bmp");
  second->SetTotalUseCount(3);
  CThemeRes* shared = pool.Merge(second, &hall);
  ASSERT_EQ(shared, first);
  delete second;
  EXPECT_EQ(first->GetTotalUseCount(), 5);
  EXPECT_EQ(first->GetOwnerUseCount(&lobby), 2);
  EXPECT_EQ(first->GetOwnerUseCount(&hall), 3);
  // Releasing one project keeps the graphic for the other.
  EXPECT_FALSE(pool.Release(first, &lobby));
  EXPECT_TRUE(pool.Contains(first));
  EXPECT_EQ(first->GetTotalUseCount(), 3);
  // The last owner takes it out; the caller deletes it.
  EXPECT_TRUE(pool.Release(first, &hall));
  EXPECT_FALSE(pool.Contains(first));
  delete first;
  EXPECT_EQ(pool.GetCount(), 0);
}

TEST_F(ThemeResTest, AnotherPictureUnderAPooledNameNeverReplacesTheOtherProjectsPicture) {
  CThemeResPool& pool = themes.GetGraphicPool();
  CThemeRes* red = Graphic("face.bmp", "bmp", 200).release();
  red->SetTotalUseCount(1);
  pool.Merge(red, &lobby);
  CThemeRes* blue = Graphic("face.bmp", "bmp", 20).release();
  blue->SetTotalUseCount(1);
  // The lobby still shows its picture: the hall keeps its own, unpooled.
  EXPECT_EQ(pool.Merge(blue, &hall), nullptr);
  EXPECT_FALSE(pool.Contains(blue));
  EXPECT_EQ(pool.FindByName("face.bmp"), red);
  // Releasing the hall's own graphic leaves the pooled one alone.
  EXPECT_TRUE(pool.Release(blue, &hall));
  delete blue;
  EXPECT_EQ(red->GetTotalUseCount(), 1);
  // Once nothing uses the pooled picture, another one takes its place.
  CThemeRes* green = Graphic("face.bmp", "bmp", 90).release();
  green->SetTotalUseCount(1);
  pool.Merge(red, &lobby);  // already pooled: nothing changes
  EXPECT_EQ(red->GetTotalUseCount(), 1);
  EXPECT_FALSE(pool.Release(nullptr, &lobby));
  EXPECT_TRUE(pool.Release(red, &lobby));
  delete red;
  EXPECT_EQ(pool.Merge(green, &hall), nullptr);
  EXPECT_TRUE(pool.Contains(green));
}

TEST_F(ThemeResTest, AGraphicWithoutImageTakesThePooledOneAndAPooledOneWithoutImageTakesTheNewPicture) {
  CThemeResPool& pool = themes.GetGraphicPool();
  CThemeRes* empty = new CThemeRes;
  empty->SetName("face.bmp");
  empty->SetTotalUseCount(1);
  pool.Merge(empty, &lobby);
  CThemeRes* full = Graphic("face.bmp").release();
  full->SetTotalUseCount(1);
  ASSERT_EQ(pool.Merge(full, &hall), empty);
  EXPECT_TRUE(empty->HasImage());
  delete full;
  EXPECT_EQ(empty->GetTotalUseCount(), 2);
}
