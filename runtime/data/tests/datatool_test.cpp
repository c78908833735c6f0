#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "qvcore/paths.h"
#include "qvtest/testsupport.h"
#include "velkordata/datatool.h"

TEST(DataTool, CursorReadsAndWrites) {
  char b[] = {0x12, 0x34, 0x01, 0x02, 0x03, 0x04, 1, 2, 3, 4, 5, 6, 7, 8};
  char* p = b;
  WORD w;
  CDataTool::ReadWord(w, p);
  EXPECT_EQ(w, 0x1234);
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
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s.get(), "");
}

TEST(DataTool, PathsAndSettings) {
  std::unique_ptr<char[]> p(CDataTool::MakeFilePath("C:\\Proj\\", "VAzar.qvx"));
  EXPECT_STREQ(p.get(), "C:\\Proj\\VAzar.qvx");
  EXPECT_EQ(CDataTool::MakeFilePath("C:\\Proj\\", ""), nullptr);
  // Without the settings layer the cache folder is not found.
  EXPECT_EQ(CDataTool::MakeFilePath(nullptr, "x"), nullptr);
  CDataTool::SetSettingLookup([](const std::string& hive, const std::string& key, const std::string& value)
                                  -> std::optional<std::string> {
    if (hive == "HKEY_LOCAL_MACHINE" && key.ends_with("ActiveX Cache") && value == "0") return "/cache";
    if (hive == "HKEY_CLASSES_ROOT" && key == "CLSID\\{15A7CF10-CB3E-4265-8779-9FD22619E8ED}\\InprocServer32")
      return "C:\\Panel\\velkorpanel.dll";
    return std::nullopt;
  });
  p.reset(CDataTool::MakeFilePath(nullptr, "x"));
  EXPECT_STREQ(p.get(), "/cache\\x");
  p.reset(CDataTool::GetPanelControlFolderPath("a.ini"));
  EXPECT_STREQ(p.get(), "C:\\Panel\\a.ini");
  EXPECT_EQ(CDataTool::GetInstallerControlFolderPath("a"), nullptr);
  char tiny[4];
  EXPECT_FALSE(CDataTool::GetActiveXCacheFolder(tiny, sizeof tiny));
  CDataTool::SetSettingLookup(nullptr);
  char folder[256];
  CDataTool::GetModuleFolder(folder);
  EXPECT_EQ(folder[std::strlen(folder) - 1], '/');
}

TEST(DataTool, TextHelpers) {
  char ext[16] = "x";
  CDataTool::GetFileExtension("a.b/c.txt", ext);
  EXPECT_STREQ(ext, ".txt");
  CDataTool::GetFileExtension("none", ext);
  EXPECT_STREQ(ext, "");
  EXPECT_TRUE(CDataTool::IsIPAddress("10.0.0.1"));
  EXPECT_FALSE(CDataTool::IsIPAddress("10.0.0"));
  EXPECT_FALSE(CDataTool::IsIPAddress("10.0.0.a"));
  EXPECT_TRUE(CDataTool::IsIPAddress("..."));
  EXPECT_FALSE(CDataTool::IsIPAddress(""));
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
  EXPECT_FALSE(CDataTool::IsRectEnclosing(r, RECT{0, 2, 3, 4}));
}

TEST(DataTool, TheModuleFolderNamedBeyondAsciiIsProgramText) {
  if (qvtest::IsCopyOfTestProgram()) {
    // The copy started below: the folder comes back in the code page, and
    // names the folder that holds the probe.
    char folder[256];
    CDataTool::GetModuleFolder(folder);
    EXPECT_NE(std::strstr(folder, "Pr\xFC" "fstand/"), nullptr) << folder;
    char path[256];
    CDataTool::MakeModuleFilePath(path, "probe.txt");
    EXPECT_TRUE(std::filesystem::exists(qv::NativePath(CString(path)))) << path;
    return;
  }
  qvtest::TempDir dir;
  const std::filesystem::path folder = dir.path() / "Pr\xC3\xBC" "fstand";  // "Prüfstand" in UTF-8
  std::filesystem::create_directory(folder);
  qvtest::WriteFileBytes((folder / "probe.txt").string(), qvtest::Bytes("'probe'"));
  EXPECT_EQ(qvtest::RunThisProgramFrom(folder, "DataTool.TheModuleFolderNamedBeyondAsciiIsProgramText"), 0);
}
