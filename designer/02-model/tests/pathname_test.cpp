/*
 * Checks how CPathName takes paths apart and rewrites them, how OrderRectCorners sorts a
 * rectangle's edges, and how the file helpers behave on a real disk. The tests up to
 * OrderRectCorners work on strings and numbers alone, mostly as tables of input and expected
 * result. Those on PathFiles first create files or folders in a temporary folder and then pass the
 * helpers full paths into it. Both separators, dots in folder names and paths beyond 260
 * characters recur throughout, since code that handles paths tends to break on them.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "qvcore/stringtable.h"
#include "qvmodel/pathname.h"
#include "qvmodel/rectutil.h"
#include "qvtest/testsupport.h"

namespace {

struct SplitCase {
  const char* path;
  const char* fileName;
  const char* fileTitle;
  const char* directory;
};

// The title ends at the last dot of the file name, so Archive.tar.gz gives Archive.tar. A drive
// colon separates like a slash and is itself left out: D:Main.qvp lies in the directory D.
TEST(PathName, SplitsIntoFolderNameAndTitle) {
  const SplitCase cases[] = {
      {"D:\\Projects\\Lobby\\Main.qvp", "Main.qvp", "Main", "D:\\Projects\\Lobby"},
      {"D:Main.qvp", "Main.qvp", "Main", "D"},
      // A bare file name lies in the folder it is taken from.
      {"Main.qvp", "Main.qvp", "Main", "."},
      {"D:\\Projects\\README", "README", "", "D:\\Projects"},
      {"Archive.tar.gz", "Archive.tar.gz", "Archive.tar", "."},
      // '/' separates like '\', alone or mixed.
      {"/home/ann/Lobby/Main.qvp", "Main.qvp", "Main", "/home/ann/Lobby"},
      {"D:\\Projects/Lobby\\Main.qvp", "Main.qvp", "Main", "D:\\Projects/Lobby"},
      // A dot in a folder name is not the file's extension.
      {"/home/ann/P.x/file", "file", "", "/home/ann/P.x"},
      {"D:\\P.x\\file", "file", "", "D:\\P.x"},
      {"", "", "", ""},
  };
  for (const SplitCase& c : cases) {
    const CPathName p(c.path);
    EXPECT_EQ(p.GetFileName(), c.fileName) << c.path;
    EXPECT_EQ(p.GetFileTitle(), c.fileTitle) << c.path;
    EXPECT_EQ(p.GetDirectory(), c.directory) << c.path;
    EXPECT_EQ(p.GetLength(), static_cast<int>(std::string(c.path).size()));
  }
}

// The result is 1 if an extension was replaced and 0 if one was appended. A lone dot at the end
// counts as an extension, so Lobby. gives 1.
struct ExtensionCase {
  const char* path;
  const char* after;
  int result;
};

TEST(PathName, SetExtensionLooksAtTheFileNameOnly) {
  const ExtensionCase cases[] = {
      {"D:\\P\\Lobby.qvt", "D:\\P\\Lobby.qvp", 1},
      {"D:\\P\\Lobby", "D:\\P\\Lobby.qvp", 0},
      {"Lobby", "Lobby.qvp", 0},
      {"Lobby.", "Lobby.qvp", 1},
      // The folder's dot stays: the result names a file in the same folder.
      {"D:\\P.x\\file", "D:\\P.x\\file.qvp", 0},
      {"/home/ann/P.x/file", "/home/ann/P.x/file.qvp", 0},
      {"/home/ann/P.x/file.old.txt", "/home/ann/P.x/file.old.qvp", 1},
  };
  for (const ExtensionCase& c : cases) {
    CPathName p(c.path);
    // 0 is no failure here: the path has changed in that case too.
    EXPECT_EQ(p.SetExtension("qvp"), c.result) << c.path;
    EXPECT_EQ(p.GetPath(), c.after) << c.path;
  }
}

// Unlike SetExtension, this one appends nothing: a file name without a dot stays as it is and the
// result is 0.
TEST(PathName, SetExtensionFromResourceKeepsTheCaseOfThePath) {
  // Has to run before the loop, which looks the extensions up by these ids.
  qv::RegisterStrings({{64101, "QVX"}, {64102, "hex"}});
  const struct {
    const char* path;
    UINT id;
    const char* after;
    int result;
  } cases[] = {
      {"/Home/Ann/My Projects/Lobby.QVP", 64101, "/Home/Ann/My Projects/Lobby.QVX", 1},
      {"D:\\Projects\\Lobby.qvp", 64102, "D:\\Projects\\Lobby.hex", 1},
      {"/Home/Ann/P.x/Lobby", 64102, "/Home/Ann/P.x/Lobby", 0},  // no dot in the file name
      {"Lobby", 64102, "Lobby", 0},
  };
  for (const auto& c : cases) {
    CPathName p(c.path);
    EXPECT_EQ(p.SetExtensionFromResource(c.id), c.result) << c.path;
    EXPECT_EQ(p.GetPath(), c.after) << c.path;
  }
}

// 55 characters are shown in full; from 56 on, the folders between the root and the file name give
// way to dots.
TEST(PathName, ShortDisplayNameFrom56Characters) {
  const CString name = "Main.qvp";
  // 3 characters of drive, 43 of x, 1 separator and 8 of file name make 55.
  CString path55 = "D:\\" + CString('x', 55 - 3 - 1 - name.GetLength()) + "\\" + name;
  ASSERT_EQ(path55.GetLength(), 55);
  EXPECT_EQ(CPathName(path55).GetShortDisplayName(), path55);

  // Replaces the 3 characters of the drive by 4, which makes the path just one character too long.
  const CString path56 = "D:\\y" + path55.Mid(3);
  ASSERT_EQ(path56.GetLength(), 56);
  EXPECT_EQ(CPathName(path56).GetShortDisplayName(), "D:\\...\\Main.qvp");

  const CString unix56 = "/home/" + CString('z', 56 - 6 - 1 - name.GetLength()) + "/" + name;
  ASSERT_EQ(unix56.GetLength(), 56);
  EXPECT_EQ(CPathName(unix56).GetShortDisplayName(), "/.../Main.qvp");
  // A relative path has no root to keep, so the short name starts with the dots.
  const CString relative56 = "ho/" + CString('z', 56 - 3 - 1 - name.GetLength()) + "/" + name;
  ASSERT_EQ(relative56.GetLength(), 56);
  EXPECT_EQ(CPathName(relative56).GetShortDisplayName(), ".../Main.qvp");
}

// The result counts the characters taken out, whether or not a blank took their place. In a||b|
// the first and the last become blanks and the second, coming after a blank, just goes: 3 in all.
TEST(PathName, RemoveCharacter) {
  CPathName withBlanks("a||b|");
  EXPECT_EQ(withBlanks.RemoveCharacter('|', TRUE), 3);
  EXPECT_EQ(withBlanks.GetPath(), "a b ");

  CPathName plain("a||b|");
  EXPECT_EQ(plain.RemoveCharacter('|', FALSE), 3);
  EXPECT_EQ(plain.GetPath(), "ab");

  CPathName leading("|x |y");  // no blank at the start nor after a blank
  EXPECT_EQ(leading.RemoveCharacter('|', TRUE), 2);
  EXPECT_EQ(leading.GetPath(), "x y");

  CPathName empty("");
  EXPECT_EQ(empty.RemoveCharacter('|', TRUE), 0);
}

// The colon has to be the second character; one further along in the path does not make a drive.
TEST(PathName, DriveSpec) {
  EXPECT_TRUE(CPathName("D:\\P").HasDriveSpec());
  EXPECT_TRUE(CPathName("D:").HasDriveSpec());
  EXPECT_FALSE(CPathName("/home/D:x").HasDriveSpec());
  EXPECT_FALSE(CPathName("D").HasDriveSpec());
}

TEST(PathName, LongPathsAreKeptWhole) {
  // 10 + 250 + 1 + 250 + 4 = 515 characters, well beyond the usual 260 of a Windows path.
  CString path = "/projects/" + CString('f', 250) + "/" + CString('g', 250) + ".qvt";
  CPathName p(path);
  EXPECT_EQ(p.SetExtension("qvp"), 1);
  EXPECT_EQ(p.GetPath(), path.Left(path.GetLength() - 3) + "qvp");
  EXPECT_EQ(p.GetFileName(), CString('g', 250) + ".qvp");
}

TEST(OrderRectCorners, EachPairOnItsOwn) {
  // Left and right swapped, top and bottom swapped, both swapped, and already in order.
  const RECT cases[] = {{100, 50, 20, 80}, {20, 80, 100, 50}, {100, 80, 20, 50}, {20, 50, 100, 80}};
  // Taken by value, because the corners are reordered in place and the table is const.
  for (RECT r : cases) {
    OrderRectCorners(r);
    EXPECT_EQ(CRect(r), CRect(20, 50, 100, 80));
  }
  CRect degenerate(5, 7, 5, 7);
  OrderRectCorners(degenerate);
  EXPECT_EQ(degenerate, CRect(5, 7, 5, 7));
}

// File-system helpers against a real folder.
class PathFiles : public testing::Test {
 protected:
  // gtest builds a new fixture for each test, so no test sees the files of another.
  qvtest::TempDir dir;
  CString Path(const char* name) const { return CString(dir.file(name)); }
  void Touch(const char* name) const { qvtest::WriteFileBytes(dir.file(name), {'x'}); }
};

TEST_F(PathFiles, ExistsFindsFilesAndFoldersAndWildcards) {
  Touch("Main.qvp");
  // An ASSERT, since the checks below mean nothing without the folder.
  ASSERT_EQ(mkdir32(Path("Images")), 0);
  EXPECT_TRUE(CPathName(Path("Main.qvp")).Exists());
  EXPECT_TRUE(CPathName(Path("Images")).Exists());
  EXPECT_FALSE(CPathName(Path("main.qvp")).Exists());  // names are case-sensitive
  EXPECT_FALSE(CPathName(Path("Other.qvp")).Exists());
  EXPECT_FALSE(CPathName("").Exists());
  EXPECT_TRUE(CPathName(Path("*.qvp")).Exists());
  EXPECT_TRUE(CPathName(Path("M?in.*")).Exists());
  EXPECT_FALSE(CPathName(Path("*.png")).Exists());

  EXPECT_EQ(FolderExists(Path("Images")), 1);
  // A plain file gives 1 as well: the function tells whether the name or pattern matches
  // something, not whether that is a folder.
  EXPECT_EQ(FolderExists(Path("Main.qvp")), 1);
  EXPECT_EQ(FolderExists(Path("Images/*.*")), 1);  // an empty folder still holds "." and ".."
  EXPECT_EQ(FolderExists(Path("Images/*.png")), 0);
  EXPECT_EQ(FolderExists(Path("Missing")), 0);
  EXPECT_EQ(FolderExists(Path("Missing/*.*")), 0);

  // Backslashes reach the same files.
  CString backslashed = Path("Images");
  backslashed.Replace('/', '\\');
  EXPECT_TRUE(CPathName(backslashed).Exists());
}

TEST_F(PathFiles, AccessAndMkdir) {
  Touch("Main.qvp");
  EXPECT_EQ(access32(Path("Main.qvp")), 0);
  EXPECT_EQ(access32(Path("Missing.qvp")), -1);
  EXPECT_EQ(access32(CString()), -1);

  EXPECT_EQ(mkdir32(Path("Output")), 0);
  EXPECT_EQ(access32(Path("Output")), -1);  // a folder is not a file
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("Output")));
  EXPECT_EQ(mkdir32(Path("Output")), -1);          // exists already
  EXPECT_EQ(mkdir32(Path("Missing/Output")), -1);  // one level only
  EXPECT_EQ(mkdir32(nullptr), -1);
  EXPECT_EQ(mkdir32(""), -1);
}

TEST_F(PathFiles, DeleteUsesTheNativeName) {
  // "Caf\xE9.png" is program text (Windows-1252); on disk the name is UTF-8.
  qvtest::WriteFileBytes(dir.file("Caf\xC3\xA9.png"), {'x'});
  const CPathName p(Path("Caf\xE9.png"));
  // Shows that the name is converted before Delete is tried; otherwise the check after the delete
  // could not be trusted to concern the same file.
  EXPECT_TRUE(p.Exists());
  p.Delete();
  EXPECT_FALSE(std::filesystem::exists(dir.file("Caf\xC3\xA9.png")));
  p.Delete();  // a failed delete goes unnoticed
  ASSERT_EQ(mkdir32(Path("Folder")), 0);
  CPathName(Path("Folder")).Delete();  // deletes files only
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("Folder")));
}

TEST_F(PathFiles, PathsLongerThan260Characters) {
  // Each name stays below the 255 bytes that common file systems allow, so only the length of the
  // whole path is put to the test.
  const std::string folder = "/" + std::string(200, 'f');
  const std::string file = folder + "/" + std::string(150, 'g') + ".qvp";
  // Skips the leading slash, because file() is given names relative to the temporary folder.
  ASSERT_EQ(mkdir32(Path(folder.c_str() + 1)), 0);
  const CString path = CString(dir.file(file.substr(1)));
  ASSERT_GT(path.GetLength(), 360);
  qvtest::WriteFileBytes(path.GetString(), {'x'});
  const CPathName p(path);
  EXPECT_TRUE(p.Exists());
  EXPECT_EQ(access32(path), 0);
  p.Delete();
  EXPECT_FALSE(p.Exists());
}

// The result is 0 for equal times, 1 if the object's own file is older, 2 if it is newer and -1 if
// either file is missing.
TEST_F(PathFiles, CompareModifiedTime) {
  Touch("a.qvp");
  Touch("b.qvp");
  // Sets fixed times, so the outcome does not depend on how fast the files were written. A failed
  // ASSERT in here leaves only the lambda; the test itself goes on.
  auto setTime = [&](const char* name, time_t sec, long nsec) {
    const timespec times[2] = {{sec, nsec}, {sec, nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.file(name).c_str(), times, 0), 0);
  };
  setTime("a.qvp", 1700000000, 0);
  setTime("b.qvp", 1700000000, 0);
  const CPathName a(Path("a.qvp"));
  EXPECT_EQ(a.CompareModifiedTime(Path("b.qvp")), 0);
  setTime("b.qvp", 1700000100, 0);
  EXPECT_EQ(a.CompareModifiedTime(Path("b.qvp")), 1);  // a is older
  EXPECT_EQ(CPathName(Path("b.qvp")).CompareModifiedTime(Path("a.qvp")), 2);
  // The same second as b.qvp but 500 nanoseconds later: fractions of a second count.
  setTime("a.qvp", 1700000100, 500);
  EXPECT_EQ(a.CompareModifiedTime(Path("b.qvp")), 2);
  EXPECT_EQ(a.CompareModifiedTime(Path("missing.qvp")), -1);
  EXPECT_EQ(CPathName(Path("missing.qvp")).CompareModifiedTime(Path("a.qvp")), -1);
}

}  // namespace
