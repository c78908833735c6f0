/*
 * Exercises a clipboard that keeps its data in a folder: blocks of bytes are stored under a format
 * name, read back under a size limit and removed singly or together. The fixture points the
 * clipboard at a folder under the system's temporary directory before each test and deletes it
 * afterwards, so no block passes from one test to the next. The tests look at the folder itself as
 * well as at the results of the calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "qvui/clipboard.h"

namespace {

class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() / ("qvclip-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run could otherwise make a format
    // look available at the start.
    std::filesystem::remove_all(m_folder);
    qv::ui::SetClipboardFolder(m_folder.string());
  }
  void TearDown() override {
    qv::ui::SetClipboardFolder("");
    std::filesystem::remove_all(m_folder);
  }
  std::filesystem::path m_folder;
};

TEST_F(Clipboard, BlocksAreKeptPerFormatAndReplaced) {
  EXPECT_FALSE(qv::ui::IsClipboardFormatAvailable("QWN32.Objects"));
  // A format that was not stored gives an empty optional, which differs from a stored block of no
  // bytes.
  EXPECT_FALSE(qv::ui::GetClipboardData("QWN32.Objects", 100).has_value());
  ASSERT_TRUE(qv::ui::SetClipboardData("QWN32.Objects", {1, 2, 3}));
  ASSERT_TRUE(qv::ui::SetClipboardData("Other Format", {9}));
  EXPECT_EQ(*qv::ui::GetClipboardData("QWN32.Objects", 100), (std::vector<BYTE>{1, 2, 3}));
  ASSERT_TRUE(qv::ui::SetClipboardData("QWN32.Objects", {4}));
  EXPECT_EQ(*qv::ui::GetClipboardData("QWN32.Objects", 100), (std::vector<BYTE>{4}));
  EXPECT_EQ(*qv::ui::GetClipboardData("Other Format", 100), (std::vector<BYTE>{9}));
  // The mask leaves the nine access bits and the set-id and sticky bits; they must come to exactly
  // 0700, so group and others have no access.
  EXPECT_EQ(std::filesystem::status(m_folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  qv::ui::ClearClipboardData("QWN32.Objects");
  EXPECT_FALSE(qv::ui::IsClipboardFormatAvailable("QWN32.Objects"));
}

TEST_F(Clipboard, LargerBlocksThanAskedForAreNotRead) {
  ASSERT_TRUE(qv::ui::SetClipboardData("F", std::vector<BYTE>(10, 7)));
  // The limit is inclusive: ten bytes are refused at 9, not cut short, and returned whole at 10.
  EXPECT_FALSE(qv::ui::GetClipboardData("F", 9).has_value());
  EXPECT_EQ(qv::ui::GetClipboardData("F", 10)->size(), 10u);
}

TEST_F(Clipboard, FormatNamesStayInsideTheFolder) {
  // Joined to the folder as it stands, this name would lead to the parent folder. The block must
  // still be found again under the same unaltered name.
  ASSERT_TRUE(qv::ui::SetClipboardData("../escape", {1}));
  ASSERT_TRUE(qv::ui::SetClipboardData("a/b", {2}));
  EXPECT_FALSE(std::filesystem::exists(m_folder.parent_path() / "escape"));
  EXPECT_EQ(*qv::ui::GetClipboardData("../escape", 10), (std::vector<BYTE>{1}));
  EXPECT_EQ(*qv::ui::GetClipboardData("a/b", 10), (std::vector<BYTE>{2}));
}

TEST_F(Clipboard, EmptyingRemovesTheBlockOfEveryFormatAndNothingElse) {
  qv::ui::EmptyClipboard();  // no folder yet: nothing happens
  ASSERT_TRUE(qv::ui::SetClipboardData("QWN32.Objects", {1}));
  ASSERT_TRUE(qv::ui::SetClipboardData("Quorvel Page Document", {2}));
  // A subfolder is no format block, so emptying has to pass over it.
  std::filesystem::create_directory(m_folder / "kept");
  qv::ui::EmptyClipboard();
  EXPECT_FALSE(qv::ui::IsClipboardFormatAvailable("QWN32.Objects"));
  EXPECT_FALSE(qv::ui::IsClipboardFormatAvailable("Quorvel Page Document"));
  EXPECT_TRUE(std::filesystem::is_directory(m_folder / "kept"));
}

}  // namespace
