/*
 * Pins how version texts become numbers, for a default-constructed object, for blocks lacking a
 * text or absent altogether, and for irregular texts.
 */
#include <gtest/gtest.h>

#include "qvmodel/versioninfo.h"

namespace {

TEST(VersionInfo, TheProgramsOwnNumbers) {
  CVersionInfo v;
  EXPECT_EQ(v.GetProductVersion(), "6.2");
  EXPECT_EQ(v.GetFileVersion(), "6.2.02");
  EXPECT_EQ(v.GetProductVersionNumber(), 6200);
  EXPECT_EQ(v.GetFileVersionNumber(), 6202);
  EXPECT_EQ(v.GetFileVersionMajor(), "6");
  // The text stays empty until GetMajorVersionNumber has run, so this check must precede that
  // call.
  EXPECT_TRUE(v.GetMajorVersionText().IsEmpty());
  EXPECT_EQ(v.GetMajorVersionNumber(), 6000);
  EXPECT_EQ(v.GetMajorVersionText(), "6000");
}

TEST(VersionInfo, BlockWithoutTexts) {
  CVersionInfo noProduct(CVersionInfo::Block{std::nullopt, CString("6.2.02")});
  EXPECT_EQ(noProduct.GetProductVersion(), "?.?");
  EXPECT_EQ(noProduct.GetProductVersionNumber(), 0);
  EXPECT_EQ(noProduct.GetFileVersionNumber(), 6202);

  CVersionInfo noFile(CVersionInfo::Block{CString("6.2"), std::nullopt});
  EXPECT_EQ(noFile.GetFileVersion(), "?.?.?");
  EXPECT_EQ(noFile.GetFileVersionNumber(), 0);
  EXPECT_EQ(noFile.GetFileVersionMajor(), "?");
  EXPECT_EQ(noFile.GetMajorVersionNumber(), 0);
  EXPECT_EQ(noFile.GetMajorVersionText(), "?000");

  // Without a block the texts are empty, whereas a block lacking one text yields question marks
  // for it; the numbers are 0 either way.
  CVersionInfo noBlock(std::nullopt);
  EXPECT_TRUE(noBlock.GetProductVersion().IsEmpty());
  EXPECT_TRUE(noBlock.GetFileVersion().IsEmpty());
  EXPECT_EQ(noBlock.GetProductVersionNumber(), 0);
  EXPECT_EQ(noBlock.GetFileVersionNumber(), 0);
  EXPECT_EQ(noBlock.GetMajorVersionNumber(), 0);
}

TEST(VersionInfo, BlanksDotsAndOtherCharacters) {
  // The expected numbers fit digits joined across blanks and dots: "10.1" gives 101, times 100 is
  // 10100, while "10 1 7" gives 1017 unscaled.
  const struct {
    const char* product;
    const char* file;
    int productNumber;
    int fileNumber;
    const char* major;
    int majorNumber;
  } cases[] = {
      {"6. 2", "6, 2, 0, 2", 6200, 6, "6,", 6},  // reading stops at ','
      {"10.1", "10 1 7", 10100, 1017, "10", 10000},
      {"v6.2", "6.2.02 beta", 0, 6202, "6", 6000},
      {"9999999.9", "99999.9.9.9", 2147483647, 99999999, "99999", 99999000},  // saturates
  };
  for (const auto& c : cases) {
    CVersionInfo v(CVersionInfo::Block{CString(c.product), CString(c.file)});
    EXPECT_EQ(v.GetProductVersionNumber(), c.productNumber) << c.product;
    EXPECT_EQ(v.GetFileVersionNumber(), c.fileNumber) << c.file;
    EXPECT_EQ(v.GetFileVersionMajor(), c.major) << c.file;
    // The expected value fits the major text with "000" appended and then read: "6,000" ends at
    // the comma and gives 6.
    EXPECT_EQ(v.GetMajorVersionNumber(), c.majorNumber) << c.file;
  }
}

}  // namespace
