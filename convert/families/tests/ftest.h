// What the Fennik tests share: their panels in a device database made
// for the test, a fixed clock, fonts, and the files of an archive.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qvconvert/fennik.h"
#include "qvpanelcaps/database.h"
#include "qvzip/zip.h"
#include "vtest.h"

namespace ftest {

// Test panels: one of each format with every optional attribute the
// writers ask for, a 16-bit one, one of the Flash variant, and one that
// supports none of them.
inline const char* kPanels = R"(
[panel FNK-TEST]
code = 2
compiler = 14
typenumber = 12
id = 960
rack = FNK_PHONE
pagesize = 480x320
joins.digital = 1-4000
joins.analog = 1-4000
joins.serial = 1-500
prop.12 = 2
prop.1012/5 = 2
prop.4012/5 = 2
prop.1010 = 2
prop.1011 = 2
prop.1072/1 = 2
prop.1082 = 2
prop.1042/4 = 2
prop.1804 = 2
prop.1815 = 2
prop.1814 = 2
prop.20640 = 2
prop.30 = 2
prop.2211 = 2
prop.2205 = 2
prop.171 = 2
prop.2200 = 2
propinit.90307 = iPhone 4
propinit.90330 = 4.0
hardkey = Home|NONE|1
hardkey = Back|NONE|1
pagekeys = 1
supportfont = Arial
supportfont = Arial Bold
compilefont = Arial Bold=ArialBD
compilefont = Arial=ArialMT
image = 7|btn_ok.png|OK button||

[panel FNK-OLD]
like = FNK-TEST
typenumber = 6
id = 961
maxdisplaylist = 100000

[panel FNK-16]
like = FNK-TEST
id = 963
bpp = 16

[panel FNK-FLASH]
code = 12
compiler = 16
typenumber = 198
id = 964
rack = FLASH_APP
pagesize = 480x320

[panel FNK-PLAIN]
code = 2
compiler = 14
typenumber = 13
id = 962
pagesize = 480x320
)";

// The shipped database with the test panels, opened from the test's folder.
inline void UsePanels(qvtest::TempDir& dir) {
  qvpanelcaps::ResetLibrary();
  std::ifstream in(std::string(QV_SOURCE_ROOT) + "/data/devices/devices.txt");
  std::stringstream text;
  text << in.rdbuf() << kPanels;
  std::filesystem::create_directories(dir.file("db"));
  std::ofstream(dir.file("db/devices.txt")) << text.str();
  ASSERT_EQ(pnlOpenNewDatabase(dir.file("db").c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
}

inline SYSTEMTIME FixedTime() {
  SYSTEMTIME t{};
  t.wYear = 2009;
  t.wMonth = 11;
  t.wDay = 5;
  t.wHour = 9;
  t.wMinute = 30;
  t.wSecond = 7;
  t.wMilliseconds = 370;
  return t;
}

inline std::string Entry(const std::string& archive, const std::string& name) {
  std::vector<std::uint8_t> bytes;
  qv::zip::ReadEntry(archive, name, bytes);
  return std::string(bytes.begin(), bytes.end());
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline LOGFONTA Font(const char* face, LONG height, LONG weight) {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  std::snprintf(f.lfFaceName, sizeof f.lfFaceName, "%s", face);
  return f;
}

}  // namespace ftest
