#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvcore/paths.h"
#include "qvtest/testsupport.h"

TEST(Paths, NativePathUsesSlashes) {
  EXPECT_EQ(qv::NativePath("Projects\\Lobby\\Lobby.qvp"), "Projects/Lobby/Lobby.qvp");
  EXPECT_EQ(qv::NativePath("caf\xE9.qvp"), "caf\xC3\xA9.qvp");
  EXPECT_EQ(qv::FromNativePath("caf\xC3\xA9.qvp"), "caf\xE9.qvp");
}

TEST(Paths, JoinPath) {
  EXPECT_EQ(qv::JoinPath("/a/b/", "\\c.txt"), "/a/b/c.txt");
  EXPECT_EQ(qv::JoinPath("/", "c"), "/c");
  EXPECT_EQ(qv::JoinPath("", "c"), "c");
}

TEST(Paths, AbsolutePathKeepsAnAbsolutePathAsGiven) {
  EXPECT_EQ(qv::AbsolutePath("\\Projects\\Lobby.qvp").value_or(""), "\\Projects\\Lobby.qvp");
  EXPECT_EQ(qv::AbsolutePath("/a/../b.qvp").value_or(""), "/a/../b.qvp");
  const CString cwd = qv::FromNativePath(std::filesystem::current_path().string());
  EXPECT_EQ(qv::AbsolutePath("Lobby\\Lobby.qvp").value_or(""), cwd + "/Lobby/Lobby.qvp");
}

TEST(Paths, ResolveRealNameIgnoresCaseOnlyWhenNeeded) {
  qvtest::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Images");
  std::ofstream(dir.path() / "Images" / "Logo.PNG") << "x";
  std::ofstream(dir.path() / "Images" / "logo.png") << "y";
  const CString root = qv::FromNativePath(dir.path().string());
  // An exact match wins over a case-insensitive one.
  EXPECT_EQ(qv::ResolveRealName(root + "/Images/logo.png"), (dir.path() / "Images" / "logo.png").string());
  EXPECT_EQ(qv::ResolveRealName(root + "\\IMAGES\\LOGO.PNG").value_or(""),
            (dir.path() / "Images" / "Logo.PNG").string());
  EXPECT_FALSE(qv::ResolveRealName(root + "/Images/missing.png"));
}

TEST(Paths, ConfinedJoinRefusesEscapes) {
  struct Case {
    const char* name;
    const char* want;  // null: refused
  } cases[] = {
      {"img/a.png", "/out/img/a.png"},
      {"img\\a.png", "/out/img/a.png"},
      {"..\\evil.txt", nullptr},
      {"a/../../evil", nullptr},
      {"/etc/passwd", nullptr},
      {"\\share\\x", nullptr},
      {"C:\\x", nullptr},
      {"", nullptr},
      {"..a/b", "/out/..a/b"},
  };
  for (const auto& c : cases) {
    auto got = qv::ConfinedJoin("/out", c.name);
    if (c.want) {
      ASSERT_TRUE(got) << c.name;
      EXPECT_EQ(*got, c.want);
    } else {
      EXPECT_FALSE(got) << c.name;
    }
  }
}
