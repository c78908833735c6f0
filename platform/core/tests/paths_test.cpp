/*
 * Checks the path helpers, which deal with two kinds of text: paths in the process code page,
 * where both '\' and '/' separate, and native UTF-8 paths, where only '/' does. Most tests run a
 * table of paths and expected results; others use real files, the current folder, the program's
 * folder or environment variables. Tests with accented or double-byte names depend on the active
 * code page, and the one that changes it sets 1252 again at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvtest/testsupport.h"

TEST(Paths, NativePathUsesSlashes) {
  EXPECT_EQ(qv::NativePath("Projects\\Lobby\\Lobby.qvp"), "Projects/Lobby/Lobby.qvp");
  // 0xE9 is one byte in code page 1252 and becomes the two UTF-8 bytes C3 A9; the next check goes
  // back the other way.
  EXPECT_EQ(qv::NativePath("caf\xE9.qvp"), "caf\xC3\xA9.qvp");
  EXPECT_EQ(qv::FromNativePath("caf\xC3\xA9.qvp"), "caf\xE9.qvp");
}

TEST(Paths, JoinPath) {
  EXPECT_EQ(qv::JoinPath("/a/b/", "\\c.txt"), "/a/b/c.txt");
  // The root's slash is its whole name and must survive the trimming of separators. An empty
  // folder, below, adds none, or "c" would turn into the full path "/c".
  EXPECT_EQ(qv::JoinPath("/", "c"), "/c");
  EXPECT_EQ(qv::JoinPath("", "c"), "c");
}

TEST(Paths, AbsolutePathKeepsAnAbsolutePathAsGiven) {
  EXPECT_EQ(qv::AbsolutePath("\\Projects\\Lobby.qvp").value_or(""), "\\Projects\\Lobby.qvp");
  // Even ".." stays in a path that is already full; only relative paths have their steps worked
  // out.
  EXPECT_EQ(qv::AbsolutePath("/a/../b.qvp").value_or(""), "/a/../b.qvp");
  const CString cwd = qv::FromNativePath(std::filesystem::current_path().string());
  EXPECT_EQ(qv::AbsolutePath("Lobby\\Lobby.qvp").value_or(""), cwd + "/Lobby/Lobby.qvp");
  // One file, one full path: the steps of a relative path are taken away.
  EXPECT_EQ(qv::AbsolutePath("./Lobby.qvp").value_or(""), cwd + "/Lobby.qvp");
  EXPECT_EQ(qv::AbsolutePath("Site/../Lobby.qvp").value_or(""), cwd + "/Lobby.qvp");
  EXPECT_EQ(qv::AbsolutePath("Lobby.qvp").value_or(""), cwd + "/Lobby.qvp");
}

TEST(Paths, AFullPathBeginsAtTheRootFolder) {
  for (const char* full : {"/a/b.qvp", "\\Projects\\Lobby.qvp", "/"}) EXPECT_TRUE(qv::IsFullPath(full)) << full;
  // Only a leading '/' or '\' makes a path full, so one with a drive letter counts as relative.
  for (const char* relative : {"b.qvp", "./b.qvp", "../b.qvp", "a/b.qvp", "C:\\P\\b.qvp", ""})
    EXPECT_FALSE(qv::IsFullPath(relative)) << relative;
}

TEST(Paths, ResolveRealNameIgnoresCaseOnlyWhenNeeded) {
  qvtest::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Images");
  std::ofstream(dir.path() / "Images" / "Logo.PNG") << "x";
  // The two names differ only in case, so this test needs a file system that keeps them apart.
  std::ofstream(dir.path() / "Images" / "logo.png") << "y";
  const CString root = qv::FromNativePath(dir.path().string());
  // An exact match wins over a case-insensitive one.
  EXPECT_EQ(qv::ResolveRealName(root + "/Images/logo.png"), (dir.path() / "Images" / "logo.png").string());
  // "LOGO.PNG" matches neither file exactly and both without case; the expected answer is the name
  // whose first byte is lower, 'L' (0x4C) against 'l' (0x6C).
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
  // "a/../../evil" goes one folder down and two up, so it would leave /out and is refused. "..a"
  // only begins with dots and is an ordinary name.
  for (const auto& c : cases) {
    auto got = qv::ConfinedJoin("/out", c.name);
    if (c.want) {
      // Stops the test before the line below would read an empty optional.
      ASSERT_TRUE(got) << c.name;
      EXPECT_EQ(*got, c.want);
    } else {
      EXPECT_FALSE(got) << c.name;
    }
  }
}

TEST(Paths, PartsOfAPath) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* extension;
    const char* stem;
  };
  // The last separator of either kind divides folder from name, and the last dot of the name
  // starts the extension: "a/b\c.tar.gz" gives "a/b", ".gz" and "c.tar". Dots in the folder do not
  // count, and ".hidden" is all extension with an empty stem.
  const Case cases[] = {
      {"C:\\Proj\\Lobby.qvp", "C:\\Proj", "Lobby.qvp", ".qvp", "Lobby"},
      {"/home/u/a.b/c", "/home/u/a.b", "c", "", "c"},
      {"a/b\\c.tar.gz", "a/b", "c.tar.gz", ".gz", "c.tar"},
      {"a\\b/c", "a\\b", "c", "", "c"},
      {"name", "", "name", "", "name"},
      {"/", "", "", "", ""},
      {"dir/", "dir", "", "", ""},
      {".hidden", "", ".hidden", ".hidden", ""},
      {"v1.2/notes.", "v1.2", "notes.", ".", "notes"},
      {"a.b\\", "a.b", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(qv::FolderPart(c.path), c.folder);
    EXPECT_EQ(qv::FileNamePart(c.path), c.name);
    EXPECT_STREQ(qv::FileNameOf(CString(c.path)).GetString(), c.name);
    EXPECT_STREQ(qv::FolderOf(CString(c.path)).GetString(), c.folder);
    EXPECT_EQ(qv::ExtensionPart(c.path), c.extension);
    EXPECT_EQ(qv::StemPart(c.path), c.stem);
  }
}

TEST(Paths, TrailBytesAreNeitherSeparatorsNorDots) {
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  // 0x95 0x5C is one character whose second byte has the value of '\'.
  EXPECT_EQ(qv::FileNamePart("dir\\\x95\x5C.txt"), "\x95\x5C.txt");
  EXPECT_EQ(qv::FileNamePart("\x95\x5C"), "\x95\x5C");
  // Separators before and after such a character.
  EXPECT_EQ(qv::FileNamePart("a/b\\\x95\x5C"), "\x95\x5C");
  EXPECT_EQ(qv::FileNamePart("a/\x95\x5C\\name.txt"), "name.txt");
  EXPECT_EQ(qv::FolderPart("a/\x95\x5C\\name.txt"), "a/\x95\x5C");
  // 0x83 0x2E: a character whose second byte has the value of '.'.
  EXPECT_EQ(qv::ExtensionPart("a\x83."), "");
  // A text of single bytes only splits as in any code page.
  EXPECT_EQ(qv::FileNamePart("dir\\sub/a.b.txt"), "a.b.txt");
  EXPECT_EQ(qv::ExtensionPart("dir.x\\name"), "");
  EXPECT_EQ(qv::ExtensionPart("dir\\a.b.txt"), ".txt");
  ASSERT_TRUE(qv::SetAnsiCodePage(1252));
  // In 1252 0x5C is a real backslash, so the path ends in a separator and has no name.
  EXPECT_EQ(qv::FileNamePart("dir\\\x95\x5C"), "");
}

TEST(Paths, NativeParts) {
  // A backslash is an ordinary character in a native name, so the split is at the '/'.
  EXPECT_EQ(qv::NativeFileName("/a/b\\c"), "b\\c");
  EXPECT_EQ(qv::NativeFileName("c"), "c");
  EXPECT_EQ(qv::NativeFolder("/a/b\\c"), "/a");
  EXPECT_EQ(qv::NativeFolder("/c"), "/");
  // A bare name gives ".", a folder that can be opened, where FolderPart gives an empty text.
  EXPECT_EQ(qv::NativeFolder("c"), ".");
}

TEST(Paths, ProgramFolderHoldsThisTest) {
  const std::string folder = qv::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  // Looks for the test program by its file name, so renaming the executable breaks this check.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "qv_core_tests"));
}

using qvtest::ScopedEnv;

TEST(Paths, XdgFoldersFollowTheXdgRules) {
  struct Case {
    const char* variable;
    const char* home;
    const char* config;
    const char* data;
  };
  // An unset, empty or relative variable falls back to a folder under HOME, and a slash at the end
  // of HOME is not doubled. When HOME is missing or relative too, the result is empty.
  const Case cases[] = {
      {"/x/conf", "/home/u", "/x/conf", "/x/conf"},
      {nullptr, "/home/u", "/home/u/.config", "/home/u/.local/share"},
      {"", "/home/u/", "/home/u/.config", "/home/u/.local/share"},
      {"relative/conf", "/home/u", "/home/u/.config", "/home/u/.local/share"},
      {nullptr, "/", "/.config", "/.local/share"},
      {nullptr, nullptr, "", ""},
      {nullptr, "relative", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.variable ? c.variable : "(unset)") << " / " << (c.home ? c.home : "(unset)"));
    ScopedEnv home("HOME", c.home);
    // Both XDG variables get the same value, so the first row expects /x/conf from both functions.
    ScopedEnv config("XDG_CONFIG_HOME", c.variable);
    ScopedEnv data("XDG_DATA_HOME", c.variable);
    EXPECT_EQ(qv::XdgConfigHome(), c.config);
    EXPECT_EQ(qv::XdgDataHome(), c.data);
  }
}
