/*
 * Checks the static helpers of CDataTool: cursor reads and writes of binary fields, paths built
 * from settings, text parsing, and the folder of the running module. The cursor functions take the
 * caller's pointer by reference and move it past what they handled, so the reads in a case depend
 * on their order. Path helpers hand back a heap string that the caller frees with delete[], hence
 * the unique_ptr<char[]> holders, or null when there is no path. The settings case must redirect
 * the settings store before its first lookup, and the last case runs a second time in a copy of
 * the program.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "qvcore/paths.h"
#include "qvtest/testsupport.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "velkordata/datatool.h"

TEST(DataTool, CursorReadsAndWrites) {
  char b[] = {0x12, 0x34, 0x01, 0x02, 0x03, 0x04, 1, 2, 3, 4, 5, 6, 7, 8};
  char* p = b;
  WORD w;
  CDataTool::ReadWord(w, p);
  EXPECT_EQ(w, 0x1234);
  // ReadWord moved p by two, so it is set back to read 12 34 again, now low byte first: 0x3412.
  // The cursor then stands at offset 2 for the DWORD and at 6 for the QWORD.
  p = b;
  CDataTool::ReadWordLE(w, p);
  EXPECT_EQ(w, 0x3412);
  DWORD d;
  CDataTool::ReadDWord(d, p);
  EXPECT_EQ(d, 0x01020304u);
  ULONGLONG q;
  CDataTool::ReadQWord(q, p);
  EXPECT_EQ(q, 0x0102030405060708ull);

  char out[8];
  char* o = out;
  EXPECT_EQ(CDataTool::WriteString("abc", o), 3);
  // The result counts the characters, while the cursor also passes the 16-bit count: 3 + 2 = 5. No
  // terminating zero is written.
  EXPECT_EQ(o - out, 5);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(out, out + 5)), "00 03 61 62 63");
  char* r = out;
  char* s = nullptr;
  CDataTool::ReadString(s, r);
  std::unique_ptr<char[]> own(s);
  EXPECT_STREQ(s, "abc");
  EXPECT_EQ(r - out, 5);
  char zero[2] = {0, 0};
  r = zero;
  CDataTool::ReadString(s, r);
  // A zero count gives null, not an empty string, yet the cursor still passes the two count bytes.
  // The earlier string stays owned by own although s is overwritten.
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(r - zero, 2);
}

TEST(DataTool, FileStringOfLengthZeroIsEmpty) {
  qvtest::TempDir dir;
  qvtest::WriteFileBytes(dir.file("s"), qvtest::Bytes("00 00"));
  std::FILE* f = std::fopen(dir.file("s").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::unique_ptr<char[]> s(CDataTool::ReadFileString(f));
  std::fclose(f);
  // The same two zero bytes that ReadString turns into null give an allocated empty string when
  // read from a file.
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s.get(), "");
}

namespace {
// Creates the key if needed and stores a text value; an empty name addresses the key's default
// value. A failed ASSERT leaves this helper only, not the calling test.
void SetText(HKEY root, const char* key, const char* name, const char* value) {
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyEx(root, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                          static_cast<DWORD>(std::strlen(value) + 1)),
            ERROR_SUCCESS);
  RegCloseKey(k);
}
}  // namespace

TEST(DataTool, PathsAndSettings) {
  qvtest::TempDir dir;
  qv::SetSettingsFolder(dir.path().string().c_str());
  std::unique_ptr<char[]> p(CDataTool::MakeFilePath("C:\\Proj\\", "VAzar.qvx"));
  EXPECT_STREQ(p.get(), "C:\\Proj\\VAzar.qvx");
  EXPECT_EQ(CDataTool::MakeFilePath("C:\\Proj\\", ""), nullptr);
  // Without the setting the cache folder is not found.
  EXPECT_EQ(CDataTool::MakeFilePath(nullptr, "x"), nullptr);
  // The machine settings come from the settings store.
  SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ActiveX Cache", "0",
          "/cache");
  SetText(HKEY_CLASSES_ROOT, "CLSID\\{15A7CF10-CB3E-4265-8779-9FD22619E8ED}\\InprocServer32", "",
          "/opt/velkor/velkorpanel.so");
  p.reset(CDataTool::MakeFilePath(nullptr, "x"));
  // "/cache" ends without a separator, so one is added; "C:\\Proj\\" above already had its own and
  // got no second.
  EXPECT_STREQ(p.get(), "/cache/x");
  p.reset(CDataTool::GetPanelControlFolderPath("a.ini"));
  EXPECT_STREQ(p.get(), "/opt/velkor/a.ini");
  // A folder stored with backslashes is cut at its last one; the separator
  // added after it is '/'.
  SetText(HKEY_CLASSES_ROOT, "CLSID\\{15A7CF10-CB3E-4265-8779-9FD22619E8ED}\\InprocServer32", "",
          "C:\\Panel\\velkorpanel.dll");
  p.reset(CDataTool::GetPanelControlFolderPath("a.ini"));
  EXPECT_STREQ(p.get(), "C:\\Panel/a.ini");
  EXPECT_EQ(CDataTool::GetInstallerControlFolderPath("a"), nullptr);
  // "/cache" needs seven bytes with its zero, so four are refused.
  char tiny[4];
  EXPECT_FALSE(CDataTool::GetActiveXCacheFolder(tiny, sizeof tiny));
  // A registered folder that exists is used; one that does not falls back to the cache.
  SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane\\Velkor", "Folder", dir.path().string().c_str());
  p.reset(CDataTool::GetRegistryFolderPath("SOFTWARE\\Norvane\\Velkor", "Folder", "f.txt", true));
  EXPECT_EQ(std::string(p.get()), dir.path().string() + "/f.txt");
  // No value of this name was stored, so the fallback is taken for an absent value.
  p.reset(CDataTool::GetRegistryFolderPath("SOFTWARE\\Norvane\\Velkor", "Missing", "f.txt", true));
  EXPECT_STREQ(p.get(), "/cache/f.txt");
  qv::SetSettingsFolder(CString());
  char folder[256];
  CDataTool::GetModuleFolder(folder, sizeof folder);
  EXPECT_EQ(folder[std::strlen(folder) - 1], '/');
}

TEST(DataTool, TextHelpers) {
  char ext[16] = "x";
  EXPECT_TRUE(CDataTool::GetFileExtension("a.b/c.txt", ext, sizeof ext));
  EXPECT_STREQ(ext, ".txt");
  EXPECT_TRUE(CDataTool::GetFileExtension("none", ext, sizeof ext));
  EXPECT_STREQ(ext, "");
  // The buffer's size bounds what is written.
  char small[4] = "x";
  // ".text" needs six bytes with its zero and fails, leaving the buffer empty; ".tx" needs exactly
  // four and fits.
  EXPECT_FALSE(CDataTool::GetFileExtension("a.text", small, sizeof small));
  EXPECT_STREQ(small, "");
  EXPECT_TRUE(CDataTool::GetFileExtension("a.tx", small, sizeof small));
  EXPECT_STREQ(small, ".tx");
  // Nine bytes hold the eight characters of "d.e/f.gh" and the zero; one character more gives
  // null. The result points into copy, at the dot of the last path part.
  char copy[9];
  char* dot = CDataTool::CopyAndFindExtension("d.e/f.gh", copy, sizeof copy);
  ASSERT_NE(dot, nullptr);
  EXPECT_STREQ(copy, "d.e/f.gh");
  EXPECT_STREQ(dot, ".gh");
  EXPECT_EQ(CDataTool::CopyAndFindExtension("d.e/f.ghi", copy, sizeof copy), nullptr);
  EXPECT_TRUE(CDataTool::IsIPAddress("10.0.0.1"));
  EXPECT_FALSE(CDataTool::IsIPAddress("10.0.0"));
  EXPECT_FALSE(CDataTool::IsIPAddress("10.0.0.a"));
  EXPECT_TRUE(CDataTool::IsIPAddress("..."));
  EXPECT_FALSE(CDataTool::IsIPAddress(""));
  // Each group keeps at least one digit, so "000" becomes "0", and zeros after another digit stay,
  // as in "100". The text is changed in place, hence the copy.
  for (auto [in, out] : {std::pair{"192.168.001.010", "192.168.1.10"}, std::pair{"000.0.00.7", "0.0.0.7"},
                         std::pair{"100.5", "100.5"}}) {
    char t[32];
    std::strcpy(t, in);
    CDataTool::StripIPLeadingZeros(t);
    EXPECT_STREQ(t, out);
  }
  const RECT r{1, 2, 3, 4};
  EXPECT_TRUE(CDataTool::IsRectEnclosing(r, r));
  EXPECT_TRUE(CDataTool::IsRectEqual(r, r));
  // The first rectangle is the outer one and shared edges count as enclosed; here the second
  // sticks out at the left, 0 against 1.
  EXPECT_FALSE(CDataTool::IsRectEnclosing(r, RECT{0, 2, 3, 4}));
}

TEST(DataTool, TheModuleFolderNamedBeyondAsciiIsProgramText) {
  if (qvtest::IsCopyOfTestProgram()) {
    // The copy started below: the folder comes back in the code page, and
    // names the folder that holds the probe.
    char folder[256];
    CDataTool::GetModuleFolder(folder, sizeof folder);
    // The folder's two UTF-8 bytes C3 BC come back as the single byte FC. The literal is split
    // because the "f" that follows would otherwise be read as part of the hex escape.
    EXPECT_NE(std::strstr(folder,
                          "Pr\xFC"
                          "fstand/"),
              nullptr)
        << folder;
    char path[256];
    CDataTool::MakeModuleFilePath(path, sizeof path, "probe.txt");
    EXPECT_TRUE(std::filesystem::exists(qv::NativePath(CString(path)))) << path;
    // Ends the copy's run here; going on would start yet another copy.
    return;
  }
  qvtest::TempDir dir;
  const std::filesystem::path folder = dir.path() /
                                       "Pr\xC3\xBC"
                                       "fstand";  // "Prüfstand" in UTF-8
  std::filesystem::create_directory(folder);
  qvtest::WriteFileBytes((folder / "probe.txt").string(), qvtest::Bytes("'probe'"));
  // The string selects this very case in the copy, so it must change along with the test's name.
  // Exit code 0 means the copy's checks passed.
  EXPECT_EQ(qvtest::RunThisProgramFrom(folder, "DataTool.TheModuleFolderNamedBeyondAsciiIsProgramText"), 0);
}
