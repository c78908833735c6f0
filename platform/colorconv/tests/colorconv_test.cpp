/*
 * Checks clrConvertColor against a small panel database that the fixture writes to a temporary
 * folder and opens before each test. SIXTEEN has code 1 and loses colour bits, while FULL has code
 * 3 and keeps them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvcolorconv/colorconv.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"

namespace {

class ColorConv : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    m_folder = std::filesystem::temp_directory_path() / ("qvcolorconv-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder);
    std::ofstream(m_folder / "devices.txt") << "[database]\nversion = 20010017\nname = COLORS\n\n"
                                               "[panel SIXTEEN]\ncode = 1\ncompiler = 1\nid = 1\n\n"
                                               "[panel FULL]\ncode = 3\ncompiler = 1\nid = 2\n";
    // Starts from a reset library, so that the panels come from the file just written.
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(m_folder.c_str()), PNL_OK);
  }
  void TearDown() override {
    qvpanelcaps::ResetLibrary();
    std::filesystem::remove_all(m_folder);
  }
  std::filesystem::path m_folder;
};

TEST_F(ColorConv, SixteenBitPanelsKeepFiveSixFiveBitsAndTheFlags) {
  struct Case {
    const char* panel;
    // White stays white because the low bits are refilled from the high ones; 7, 3 and 7 lie below
    // the smallest kept step and become 0.
    COLORREF in, out;
  } cases[] = {{"SIXTEEN", RGB(0x12, 0x34, 0x56), RGB(0x10, 0x34, 0x52)},
               {"SIXTEEN", RGB(255, 255, 255), RGB(255, 255, 255)},
               {"SIXTEEN", RGB(7, 3, 7), RGB(0, 0, 0)},
               {"FULL", RGB(0x12, 0x34, 0x56), RGB(0x12, 0x34, 0x56)}};
  for (const Case& c : cases) {
    COLORREF colour = c.in;
    // 6 sets the transparent bit (2) and a theme bit (4) together, and both have to survive.
    WORD flag = 6;
    ASSERT_TRUE(clrConvertColor(c.panel, &colour, &flag));
    EXPECT_EQ(colour, c.out) << c.panel;
    EXPECT_EQ(flag, 6);
  }
}

TEST_F(ColorConv, UnknownPanelChangesNothing) {
  COLORREF c = RGB(1, 2, 3);
  WORD flag = 0;
  EXPECT_FALSE(clrConvertColor("NO-SUCH-PANEL", &c, &flag));
  EXPECT_EQ(c, RGB(1, 2, 3));
  EXPECT_FALSE(clrConvertColor("FULL", nullptr, &flag));
}

}  // namespace
