// The compiled-file frame, the output folders and the file list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convtest.h"
#include "qvconvert/fileheader.h"
#include "qvtest/testsupport.h"

namespace fs = std::filesystem;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

// Checks the byte layout and checksum of a compiled file, the folders a project name leads to, and
// how the project's file list stores and finds names. Where a test needs an output folder, it
// picks the panel with UsePanel and then builds a Project, whose constructor creates the folder;
// the panel decides the folder's extension and sub-folders, so that order matters. WriteFile takes
// a CPANELFileHeader through fields, name, Open, header, payload, padding and Close. What lands on
// disk is read back and compared with bytes and CRCs worked out in the test.
struct Project {
  explicit Project(const qvtest::TempDir& dir, const char* name = "Demo.qvz") {
    project.SetProjectName((dir.path().string() + "/" + name).c_str());
    // EXPECT is used here because the ASSERT macros return from the function, which a constructor
    // does not allow.
    EXPECT_EQ(project.SetOutputFilesPath(), 1);
  }
  CPanelProjectConversion project;
};

// Writes one file the way every producer does and returns its CRC.
DWORD WriteFile(CPanelProjectConversion& project, const char* name, const std::vector<BYTE>& payload, WORD kind = 1) {
  CPANELFileHeader w(&project);
  w.kind = kind;
  w.timeStamp = 0x01020304;
  // These two flags come out as A0 00 00 00 in the header, the highest and the third highest bit
  // of the field.
  w.flag1 = w.flag3 = 1;
  w.payloadLength = static_cast<DWORD>(payload.size());
  // The payload length stays unpadded while this one is rounded up to four: 5 payload bytes give 5
  // and 8. The length stored in the file also covers header and name, so a 20-character name gives
  // 28 + 20 + 8 = 56.
  w.totalLength = static_cast<DWORD>((payload.size() + 3) / 4 * 4);
  w.SetName(name);
  // With no file name passed, Open takes the one from SetName, which therefore has to come first.
  EXPECT_EQ(w.Open(project.GetProjectName(), nullptr), 1);
  std::vector<BYTE> header(w.HeaderLength() + 1);
  // FormatRecordHeader fills the buffer before Write starts, since arguments are evaluated before
  // the call, and its result is the number of bytes to write. The spare byte of the buffer is not
  // counted in it.
  w.Write(header.data(), w.FormatRecordHeader(header.data()));
  w.Write(payload.data(), static_cast<DWORD>(payload.size()));
  const BYTE zeros[3] = {0, 0, 0};
  // Pads the file to a multiple of four. At position 53 this is (4 - 1) % 4 = 3 zeros; at 56 the
  // outer remainder turns 4 into 0, which also keeps the count within the three zeros available.
  w.Write(zeros, static_cast<DWORD>((4 - w.GetPosition() % 4) % 4));
  // Closing with 1 stores the finished CRC at offset 8 and returns it.
  return w.Close(1);
}

}  // namespace

TEST(FileFrame, HeaderNameAndCrcFollowTheFrame) {
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  Project p(dir);
  // A 20-character name and 5 payload bytes make a 56-byte file.
  const DWORD crc = WriteFile(p.project, "abcdefghijklmnop.bin", Bytes("01 02 03 04 05"));
  const auto file = qvtest::ReadFileBytes(dir.file("Demo.pnl/abcdefghijklmnop.bin"));
  ASSERT_EQ(file.size(), 56u);
  // The CRC starts behind the length, time and CRC fields, 12 bytes, and so covers 56 - 12 = 44
  // bytes, padding included.
  const DWORD zipCrc = static_cast<DWORD>(crc32(0L, file.data() + 12, 44));
  EXPECT_EQ(crc, zipCrc);
  std::vector<BYTE> want = Bytes("00 00 00 38  01 02 03 04");
  // Numbers in the frame are stored high byte first, so the CRC is taken apart from the top.
  for (int shift = 24; shift >= 0; shift -= 8) want.push_back(static_cast<BYTE>(zipCrc >> shift));
  // In order: kind 1 with sub-kind 0, the unpadded payload length 5, the flags, the name field's
  // length 0x14 = 20, the name, and the payload with three zeros.
  const std::vector<BYTE> rest =
      Bytes("00 01 00 00  00 00 00 05  A0 00 00 00  00 00 00 14  'abcdefghijklmnop.bin'  01 02 03 04 05 00 00 00");
  want.insert(want.end(), rest.begin(), rest.end());
  EXPECT_EQ(Hex(file), Hex(want));
}

TEST(FileFrame, NamesArePaddedToFourWithoutATerminatorOfTheirOwn) {
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  Project p(dir);
  // A name of 12 characters fills its field exactly and gets no zero behind it, so a reader has to
  // go by the field length. 13 characters round up to 16 and one to 4.
  struct Case {
    const char* name;
    DWORD field;
  } cases[] = {{"twelve.chars", 12}, {"thirteen.char", 16}, {"a", 4}};
  for (const Case& c : cases) {
    WriteFile(p.project, c.name, Bytes("AA"));
    std::string why;
    const auto f = cvtest::ParseFrame(qvtest::ReadFileBytes(dir.file(std::string("Demo.pnl/") + c.name)), &why);
    ASSERT_TRUE(f) << why;
    EXPECT_EQ(f->nameField, c.field) << c.name;
    EXPECT_EQ(f->name, c.name);
    EXPECT_EQ(f->storedCrc, f->computedCrc);
    EXPECT_EQ(f->payload, Bytes("AA 00 00 00"));
  }
}

TEST(FileFrame, TheFirstTwelveBytesWrittenStayOutOfTheCrc) {
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  Project p(dir);
  CPANELFileHeader w(&p.project);
  // The name can also go straight to Open; without a project name the file still lands in the
  // project's output folder.
  ASSERT_EQ(w.Open(nullptr, "split.bin"), 1);
  // The first two pieces add up to exactly 12 bytes, so the uncounted part ends between two writes
  // and the CRC must be that of the third piece alone.
  const std::vector<BYTE> first = Bytes("11 11 11 11"), second = Bytes("22 22 22 22 22 22 22 22"),
                          third = Bytes("33 44 55 66");
  w.Write(first.data(), 4);
  w.Write(second.data(), 8);
  w.Write(third.data(), 4);
  const DWORD crc = w.Close(0);
  EXPECT_EQ(crc, static_cast<DWORD>(crc32(0L, third.data(), 4)));
  // Close(0) keeps what was written at offset 8.
  const auto file = qvtest::ReadFileBytes(dir.file("Demo.pnl/split.bin"));
  EXPECT_EQ(Hex(file), "11 11 11 11 22 22 22 22 22 22 22 22 33 44 55 66");
}

TEST(FileFrame, CloseWithoutCrcLeavesTheRunningValueAndStampsTheFileTimes) {
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  Project p(dir);
  CPANELFileHeader w(&p.project);
  w.SetName("fresh.bin");
  // The file's access and modification times are set from this value, which the checks below
  // compare with the project's time.
  w.fileTime = p.project.GetSavedSystemTime();
  ASSERT_EQ(w.Open(nullptr, nullptr), 1);
  BYTE header[64];
  const DWORD n = w.FormatRecordHeader(header);
  // The name has 9 characters and takes a field of 12 behind the fixed 28 bytes.
  EXPECT_EQ(n, 28u + 12u);
  // Until a close with 1 replaces it, the CRC field holds the starting value of the running CRC.
  EXPECT_EQ(Hex(std::vector<BYTE>(header + 8, header + 12)), "FF FF FF FF");
  w.Write(header, n);
  // Goes back to overwrite the first four bytes with the length written so far, 28 + 12 = 40, and
  // leaves the position at 4. It therefore belongs after the last Write.
  w.WriteLengthAtStart();
  EXPECT_EQ(w.GetPosition(), 4u);
  w.Close(0);
  // The times are looked at before the file is read: reading it may move
  // its access time on.
  struct stat st {};
  ASSERT_EQ(stat(dir.file("Demo.pnl/fresh.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, p.project.GetTime());
  EXPECT_EQ(st.st_atime, p.project.GetTime());
  const auto file = qvtest::ReadFileBytes(dir.file("Demo.pnl/fresh.bin"));
  EXPECT_EQ(cvtest::BE32(file.data()), 40u);
  EXPECT_EQ(cvtest::BE32(file.data() + 8), 0xFFFFFFFFu);
}

TEST(FileFrame, NamesThatLeaveTheOutputFolderAreRefused) {
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  Project p(dir);
  // Covers both kinds of slash, an absolute path, a path that first goes down and then climbs out,
  // and the empty name.
  for (const char* name : {"../escape.bin", "/tmp/escape.bin", "..\\escape.bin", "a/../../escape.bin", ""}) {
    CPANELFileHeader w(&p.project);
    EXPECT_EQ(w.Open(nullptr, name), 0) << name;
    EXPECT_TRUE(w.HasFailed());
  }
  // The output folder is Demo.pnl, so a name climbing one level would have ended up here.
  EXPECT_FALSE(fs::exists(dir.path() / "escape.bin"));
  EXPECT_TRUE(IsPlainFileName("Main.qvpage"));
  // This test is about bare names: a/b is turned down although it would stay inside the folder,
  // and so are a colon and a control character.
  for (const char* name : {"", ".", "..", "a/b", "a\\b", "c:x", "tab\there"})
    EXPECT_FALSE(IsPlainFileName(name)) << name;
}

TEST(OutputFolders, TheProjectNameGivesTheFolders) {
  qvtest::TempDir dir;
  {
    cvtest::UsePanel("Generic");
    CPanelProjectConversion project;
    // The backslash survives in the reported folder name, yet the folder created on disk is the
    // same as with a slash.
    const std::string name = dir.path().string() + "\\Demo.qvz";
    project.SetProjectName(name.c_str());
    ASSERT_EQ(project.SetOutputFilesPath(), 1);
    EXPECT_EQ(std::string(project.GetOutputFolder()), dir.path().string() + "\\Demo.pnl");
    EXPECT_STREQ(project.GetOutputExt(), ".pnl");
    EXPECT_EQ(project.GetCommonFolder(), nullptr);
    EXPECT_TRUE(fs::is_directory(dir.path() / "Demo.pnl"));
    // Clearing the output path removes the folder from disk as well.
    project.ClearOutputPath();
    EXPECT_FALSE(fs::exists(dir.path() / "Demo.pnl"));
  }
  {
    cvtest::UsePanel("Odn");
    CPanelProjectConversion project;
    project.SetProjectName((dir.path().string() + "/Demo.qvz").c_str());
    ASSERT_EQ(project.SetOutputFilesPath(), 1);
    EXPECT_EQ(std::string(project.GetOutputFolder()), dir.path().string() + "/Demo.Odn");
  }
  {
    cvtest::UsePanel("BigFonts");
    CPanelProjectConversion project;
    project.SetProjectName((dir.path().string() + "/Demo.qvz").c_str());
    ASSERT_EQ(project.SetOutputFilesPath(), 1);
    const std::string out = dir.path().string() + "/Demo.pnl";
    // The sub-folder paths end in a slash; the output folder itself does not, so callers add one
    // before appending a name.
    EXPECT_EQ(std::string(project.GetCommonFolder()), out + "/common/");
    EXPECT_EQ(std::string(project.GetType3FontFolder()), out + "/Type3Fonts/");
    EXPECT_EQ(std::string(project.GetLegacyFontFolder()), out + "/LegacyFonts/");
    for (const char* sub : {"common", "Type3Fonts", "LegacyFonts"}) EXPECT_TRUE(fs::is_directory(out + "/" + sub));
  }
  {
    cvtest::UsePanel("Generic");
    CPanelProjectConversion project;
    // The output folder's name comes from exchanging the extension, so a name without one yields
    // no folder and the call fails.
    project.SetProjectName((dir.path().string() + "/NoExtension").c_str());
    EXPECT_EQ(project.SetOutputFilesPath(), 0);
  }
}

TEST(OutputFolders, LargeFontScalesSortFilesIntoArchiveFolders) {
  cvtest::UsePanel("BigFonts");
  qvtest::TempDir dir;
  Project p(dir);
  const std::string out = dir.path().string() + "/Demo.pnl";
  // The sorting goes by name: a .qvfon with the _A_ mark goes to LegacyFonts, one without it to
  // common, a .qvfon3 to Type3Fonts. The local info page stays in the root and is listed by its
  // bare name, the others by full path. Archive folders use backslashes.
  struct Case {
    const char* name;
    std::string stored;
    const char* archive;  // null: archive root
    const char* onDisk;
  } cases[] = {
      {"Face_A_000.qvfon", out + "/LegacyFonts/Face_A_000.qvfon", "LegacyFonts\\Face_A_000.qvfon",
       "LegacyFonts/Face_A_000.qvfon"},
      {"Face_000.qvfon", out + "/common/Face_000.qvfon", "common\\Face_000.qvfon", "common/Face_000.qvfon"},
      {"Face_A_000.qvfon3", out + "/Type3Fonts/Face_A_000.qvfon3", "Type3Fonts\\Face_A_000.qvfon3",
       "Type3Fonts/Face_A_000.qvfon3"},
      {"~.LocalInfo.qvpage", "~.LocalInfo.qvpage", nullptr, "~.LocalInfo.qvpage"},
      {"Main.qvpage", out + "/common/Main.qvpage", "common\\Main.qvpage", "common/Main.qvpage"},
  };
  for (const Case& c : cases) {
    // The bare name is passed to the writer, which picks the same sub-folder as the list entry
    // does afterwards.
    const DWORD crc = WriteFile(p.project, c.name, Bytes("01"));
    EXPECT_TRUE(fs::exists(out + "/" + c.onDisk)) << c.name;
    CFileEntry* e = p.project.AddToFileList(c.name, 0, 0, 0, 0, crc, p.project.GetTime32(), 0, 0);
    EXPECT_EQ(std::string(e->name), c.stored);
    if (c.archive)
      EXPECT_STREQ(e->archiveFolder, c.archive);
    else
      EXPECT_EQ(e->archiveFolder, nullptr);
    EXPECT_EQ(e->checksum, crc);
  }
  EXPECT_EQ(p.project.GetFileCount(), 5);
  // Entries are listed newest first.
  EXPECT_STREQ(p.project.GetFileList()->name, (out + "/common/Main.qvpage").c_str());
}

TEST(OutputFolders, AntiAliasedFontNames) {
  // The mark may stand in the middle or at the end of a name, but F_A does not count while Fac_A
  // does, so its distance from the start matters too.
  struct Case {
    const char* name;
    int want;
  } cases[] = {{"Face_A_000.qvfon", 1},
               {"Face_000_A.qvfon", 1},
               {"Face_000.qvfon", 0},
               {"F_A", 0},
               {"Fac_A", 1},
               {"NoUnderscore.qvfon", 0},
               {"Ab_A_1", 1}};
  for (const Case& c : cases) EXPECT_EQ(CPanelProjectConversion::IsAntiAliasFont(c.name), c.want) << c.name;
  // The first folder gives way to Type3Fonts, the deeper one stays, and the extension is matched
  // without regard to case. The caller owns the result and frees it with FreeString.
  char* z = CPanelProjectConversion::SetZipFolder(nullptr, "dir/sub\\x.QVFON3");
  EXPECT_STREQ(z, "Type3Fonts\\sub\\x.QVFON3");
  CProjectConversion::FreeString(z);
  z = CPanelProjectConversion::SetZipFolder(nullptr, "~.LoadLogic.ini");
  EXPECT_EQ(z, nullptr);
  // Keeps what follows the given marker folder. Without a folder in the name, as with plain.swf
  // below, the result is null and there is nothing to free.
  z = CPanelProjectConversion::SetFlashZipFolder(nullptr, "c:/flash/objs/a.swf", "flash/");
  EXPECT_STREQ(z, "objs/a.swf");
  CProjectConversion::FreeString(z);
  EXPECT_EQ(CPanelProjectConversion::SetFlashZipFolder(nullptr, "plain.swf", nullptr), nullptr);
  EXPECT_EQ(CPanelProjectConversion::GetFlashZipName("a/b\\c.swf"), 2);
  EXPECT_EQ(CPanelProjectConversion::GetFlashZipName("c.swf"), 0);
}

TEST(FileList, ListedNamesAreFoundByTheirBeginning) {
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  Project p(dir);
  p.project.AddToFileList("picture.qvimg", 1, 1, 1, 0x00FF00, 0, 0, 0, 0);
  p.project.AddToFileList("Main.qvpage", 0, 0, 0, 0, 0, 0, 0, 0);
  // The answer is 0 for a name not listed, 1 for one listed in the compression state asked for,
  // and 2 for one listed in the other state.
  EXPECT_EQ(p.project.IsFileAlreadyInFileList("PICTURE.QVIMG", 1, 1), 1);
  EXPECT_EQ(p.project.IsFileAlreadyInFileList("picture.qvimg", 1, 0), 2);  // listed compressed
  EXPECT_EQ(p.project.IsFileAlreadyInFileList("pic", 1, 1), 1);            // the beginning of a listed name
  EXPECT_EQ(p.project.IsFileAlreadyInFileList("main.qvpage", 0, 0), 1);
  EXPECT_EQ(p.project.IsFileAlreadyInFileList("picture.qvimg2", 1, 1), 0);  // longer than any listed name
  EXPECT_EQ(p.project.IsFileAlreadyInFileList("other.qvimg", 1, 1), 0);
  EXPECT_EQ(p.project.GetTransparentColor("picture.qvimg"), 0x00FF00u);
  EXPECT_EQ(p.project.GetTransparentColor("PIC"), 0x00FF00u);
  // A name that is not found gives colour 0, which a caller cannot tell from a listed black.
  EXPECT_EQ(p.project.GetTransparentColor("picture.qvimg2"), 0u);
  p.project.ChangeCompressedState("picture.qvimg", 0);
  EXPECT_EQ(p.project.IsFileAlreadyInFileList("picture.qvimg", 1, 0), 1);
}

TEST(FileList, ListedNamesInTheCommonFolderAreFoundByTheirBaseName) {
  cvtest::UsePanel("BigFonts");
  qvtest::TempDir dir;
  Project p(dir);
  p.project.AddToFileList("picture.qvimg", 1, 0, 1, 0x0000FF, 0, 0, 0, 0);
  // Without this the lookups below would prove nothing, since a bare stored name matches anyway.
  ASSERT_NE(std::string(p.project.GetFileList()->name), "picture.qvimg");  // stored with the common folder
  EXPECT_EQ(p.project.IsFileAlreadyInFileList("pic", 1, 0), 1);
  EXPECT_EQ(p.project.GetTransparentColor("picture.qvimg"), 0x0000FFu);
}

TEST(FileList, RemovingListedFilesAcceptsFullAndBareNames) {
  cvtest::UsePanel("BigFonts");
  qvtest::TempDir dir;
  Project p(dir);
  WriteFile(p.project, "Main.qvpage", Bytes("01"));
  WriteFile(p.project, "~.LocalInfo.qvpage", Bytes("01"));
  p.project.AddToFileList("Main.qvpage", 0, 0, 0, 0, 0, 0, 0, 0);
  p.project.AddToFileList("~.LocalInfo.qvpage", 0, 0, 0, 0, 0, 0, 0, 0);
  // One entry is stored with its full path and the other as a bare name. The folder passed here,
  // with its slash added, is what completes the bare one.
  p.project.RemoveAllFileInFileList(p.project.GetFileList(), (std::string(p.project.GetOutputFolder()) + "/").c_str());
  EXPECT_FALSE(fs::exists(dir.path() / "Demo.pnl/common/Main.qvpage"));
  EXPECT_FALSE(fs::exists(dir.path() / "Demo.pnl/~.LocalInfo.qvpage"));
}
