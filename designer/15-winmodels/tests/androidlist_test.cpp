// The device list of app projects: its file byte for byte, damaged files
// refused, the rows of the device database or the fallback rows, and the
// designer's rows added, updated, deleted, hidden and kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvtest/testsupport.h"
#include "qvwinmodels/androidlist.h"

namespace {

using qv::windows::CAndroidListModel;

class AndroidListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    std::filesystem::create_directories(dir.file("user"));
    std::filesystem::create_directories(dir.file("system"));
  }
  void TearDown() override { qvpanelcaps::ResetLibrary(); }
  // A database without app devices, or the shipped one.
  void OpenDatabase(bool shipped) {
    if (shipped) {
      ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
      return;
    }
    // The shipped database without its app devices.
    std::ifstream in(QV_SOURCE_ROOT "/data/devices/devices.txt");
    std::filesystem::create_directories(dir.file("db"));
    std::ofstream out(dir.file("db/devices.txt"));
    for (std::string line; std::getline(in, line);)
      if (line.rfind("appdevice =", 0) != 0) out << line << "\n";
    out.close();
    ASSERT_EQ(pnlOpenNewDatabase(dir.file("db").c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
  }
  CAndroidListModel Model() { return CAndroidListModel(dir.file("user").c_str(), dir.file("system").c_str()); }
  static std::vector<std::string> Names(const CAndroidListModel& m) {
    std::vector<std::string> out;
    for (const auto& row : m.GetRows()) out.push_back(row[CAndroidListModel::kName].GetString());
    return out;
  }
  qvtest::TempDir dir;
};

TEST_F(AndroidListTest, TheDeviceFileIsAStringArrayByteForByte) {
  const std::string longRow = "L|" + std::string(298, 'x');  // 300 bytes: the 16-bit length
  const std::vector<CString> rows = {"Pad|800|1280|1280|800|0|Tablet|0", "", CString(longRow)};
  const std::string path = dir.file("user/AndroidResolution.bin");
  ASSERT_TRUE(CAndroidListModel::WriteDeviceFile(path.c_str(), rows));
  std::vector<BYTE> expected = {0x03, 0x00, 32};
  for (char c : std::string("Pad|800|1280|1280|800|0|Tablet|0")) expected.push_back(static_cast<BYTE>(c));
  expected.push_back(0x00);
  for (BYTE b : {0xFF, 0x2C, 0x01}) expected.push_back(b);
  for (char c : longRow) expected.push_back(static_cast<BYTE>(c));
  EXPECT_EQ(qvtest::ReadFileBytes(path), expected);
  std::vector<CString> back;
  ASSERT_TRUE(CAndroidListModel::ReadDeviceFile(path.c_str(), back));
  EXPECT_EQ(back, rows);
}

TEST_F(AndroidListTest, DamagedOrMissingFilesGiveNoRows) {
  const std::vector<std::vector<BYTE>> damaged = {
      {},                                    // empty
      {0x05, 0x00, 0x01, 'a'},               // five rows announced, one there
      {0x01, 0x00, 0x10, 'a', 'b'},          // a row longer than the file
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // a count no file holds
  };
  const std::string path = dir.file("user/AndroidResolution.bin");
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    qvtest::WriteFileBytes(path, damaged[i]);
    std::vector<CString> rows = {"stale"};
    EXPECT_FALSE(CAndroidListModel::ReadDeviceFile(path.c_str(), rows));
    EXPECT_TRUE(rows.empty());
  }
  std::vector<CString> rows;
  EXPECT_FALSE(CAndroidListModel::ReadDeviceFile(dir.file("none.bin").c_str(), rows));
}

TEST_F(AndroidListTest, RowsSplitAtTheirBars) {
  CAndroidListModel::Row row;
  EXPECT_FALSE(CAndroidListModel::ParseRow("no bars", row));
  ASSERT_TRUE(CAndroidListModel::ParseRow("A|1|2|3|4|0|Phone|1", row));
  EXPECT_EQ(row[0], CString("A"));
  EXPECT_EQ(row[6], CString("Phone"));
  EXPECT_EQ(row[7], CString("1"));
  EXPECT_EQ(CAndroidListModel::FormatRow(row), CString("A|1|2|3|4|0|Phone|1"));
  ASSERT_TRUE(CAndroidListModel::ParseRow("B|5|", row));
  EXPECT_EQ(row[1], CString("5"));
  EXPECT_EQ(row[2], CString(""));
}

TEST_F(AndroidListTest, WithoutDatabaseDevicesTheFourBuiltInRowsAreWrittenOnOk) {
  OpenDatabase(false);
  CAndroidListModel m = Model();
  m.Open("Nexus 7(2013)");
  EXPECT_EQ(Names(m), (std::vector<std::string>{"Nexus 5", "Nexus 7(2012)", "Nexus 7(2013)",
                                                "Samsung Galaxy Note 10.1(SM-P600)"}));
  EXPECT_EQ(m.GetCurrentRow(), 2);
  EXPECT_EQ(m.Fields()[CAndroidListModel::kPortraitWidth], CString("1200"));
  EXPECT_FALSE(m.IsCurrentEditable()) << "built-in rows cannot be changed";
  EXPECT_TRUE(m.IsDirty());
  m.Accept();
  std::vector<CString> system;
  ASSERT_TRUE(CAndroidListModel::ReadDeviceFile(dir.file("system/AndroidResolution.bin").c_str(), system));
  EXPECT_EQ(system, CAndroidListModel::FallbackRows());
}

TEST_F(AndroidListTest, TheDatabasesDevicesComeFirstAndTheDesignersRowsAfterThem) {
  OpenDatabase(true);
  ASSERT_TRUE(CAndroidListModel::WriteDeviceFile(
      dir.file("user/AndroidResolution.bin").c_str(),
      {"Mine A|300|500|500|300|0|Phone|0", "Mine B|400|600|600|400|0|Tablet|0", "Mine C|700|900|900|700|0|Tablet|0"}));
  CAndroidListModel m = Model();
  m.Open("Nowhere");
  EXPECT_EQ(Names(m), (std::vector<std::string>{"Phone 5 inch", "Tablet 10 inch", "Mine A", "Mine B", "Mine C"}));
  EXPECT_EQ(m.GetCurrentRow(), 0);
  EXPECT_FALSE(m.IsDirty());
  // Cancel: nothing written.
  EXPECT_FALSE(std::filesystem::exists(dir.file("system/AndroidResolution.bin")));
  // Hiding the defaults leaves the designer's rows; showing them puts them back on top.
  m.ShowDefaults(false);
  EXPECT_EQ(Names(m), (std::vector<std::string>{"Mine A", "Mine B", "Mine C"}));
  m.ShowDefaults(true);
  EXPECT_EQ(Names(m), (std::vector<std::string>{"Phone 5 inch", "Tablet 10 inch", "Mine A", "Mine B", "Mine C"}));
}

TEST_F(AndroidListTest, AddUpdateAndDeleteKeepTheDesignersRowsOnOk) {
  OpenDatabase(false);
  CAndroidListModel m = Model();
  m.Open("");
  // The fields of a built-in row added: a second row, the designer's.
  m.SelectRow(1);
  m.AddRow();
  ASSERT_EQ(m.GetRows().size(), 5u);
  EXPECT_EQ(m.GetCurrentRow(), 4);
  EXPECT_EQ(CAndroidListModel::FormatRow(m.GetRows()[4]), CString("Nexus 7(2012)|800|1180|1280|711|0|Tablet|0"));
  EXPECT_TRUE(m.IsCurrentEditable());
  // Updated with a size below the least: 240.
  m.Fields()[CAndroidListModel::kName] = "Small";
  m.Fields()[CAndroidListModel::kPortraitWidth] = "100";
  m.UpdateRow();
  EXPECT_EQ(CAndroidListModel::FormatRow(m.GetRows()[4]), CString("Small|240|1180|1280|711|0|Tablet|0"));
  m.Fields()[CAndroidListModel::kName] = "Second";
  m.AddRow();
  // A built-in row is neither updated nor deleted.
  m.SelectRow(0);
  m.DeleteRow();
  EXPECT_EQ(m.GetRows().size(), 6u);
  // The first of the designer's deleted: the next takes its place.
  m.SelectRow(4);
  m.DeleteRow();
  EXPECT_EQ(m.GetCurrentRow(), 4);
  EXPECT_EQ(m.GetRows()[4][CAndroidListModel::kName], CString("Second"));
  EXPECT_EQ(m.Fields()[CAndroidListModel::kName], CString("Small")) << "the fields keep the deleted row";
  m.Accept();
  std::vector<CString> user;
  ASSERT_TRUE(CAndroidListModel::ReadDeviceFile(dir.file("user/AndroidResolution.bin").c_str(), user));
  EXPECT_EQ(user, (std::vector<CString>{"Second|240|1180|1280|711|0|Tablet|0"}));
}

TEST(AndroidListSizes, ASizeBelowTheLeastBecomesTheLeast) {
  const std::pair<const char*, const char*> cases[] = {
      {"100", "240"}, {"239", "240"}, {"240", "240"}, {"1080", "1080"}, {"", "240"}, {"12ab", "240"}, {"300x", "300x"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(CAndroidListModel::CheckSize(in), CString(out)) << in;
}

// Where the list opens: beside the dialog that opened it, or under a grid
// cell, always on the monitor's work area.
TEST(AndroidListPlacement, TheListOpensBesideItsDialogOrUnderItsCellOnTheMonitor) {
  const CRect work(0, 0, 1600, 1000);
  const CSize list(500, 330);
  const struct {
    const char* what;
    CRect anchor;
    bool anchored;
    CRect placed;
  } cases[] = {
      {"beside the dialog", CRect(100, 100, 700, 500), false, CRect(700, 310, 1200, 640)},
      {"beside a dialog near the right edge", CRect(900, 100, 1400, 500), false, CRect(1100, 310, 1600, 640)},
      {"beside a dialog near the bottom", CRect(100, 600, 700, 900), false, CRect(700, 670, 1200, 1000)},
      {"under a small cell", CRect(300, 200, 400, 220), true, CRect(298, 217, 798, 555)},
      {"under a cell wider than the list", CRect(300, 200, 900, 220), true, CRect(298, 217, 898, 555)},
      {"under a cell near the bottom right", CRect(1400, 900, 1500, 920), true, CRect(1098, 687, 1598, 1025)},
  };
  for (const auto& c : cases) {
    const CRect placed = CAndroidListModel::Placement(c.anchor, c.anchored, list, work);
    EXPECT_EQ(placed.left, c.placed.left) << c.what;
    EXPECT_EQ(placed.top, c.placed.top) << c.what;
    EXPECT_EQ(placed.right, c.placed.right) << c.what;
    EXPECT_EQ(placed.bottom, c.placed.bottom) << c.what;
  }
}

}  // namespace

// Leaving the list for another window cancels it while it is open; once OK
// or Cancel closes it, leaving it changes nothing. Rows added before a
// cancel (by the button or by leaving) are written nowhere.
TEST_F(AndroidListTest, LeavingTheOpenListCancelsItAndNothingIsWritten) {
  OpenDatabase(true);
  struct Case {
    const char* name;
    bool accept;
  };
  for (const Case& c : {Case{"cancelled", false}, Case{"confirmed", true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.file("user/AndroidResolution.bin"));
    CAndroidListModel m = Model();
    m.Open("");
    EXPECT_TRUE(m.CancelsWhenLeft()) << "an open list";
    m.Fields()[CAndroidListModel::kName] = "Mine";
    m.AddRow();
    EXPECT_TRUE(m.CancelsWhenLeft()) << "editing keeps it open";
    if (c.accept) {
      m.Accept();
    } else {
      m.Cancel();
    }
    EXPECT_FALSE(m.CancelsWhenLeft()) << "a closing list is not cancelled again";
    std::vector<CString> user;
    EXPECT_EQ(CAndroidListModel::ReadDeviceFile(dir.file("user/AndroidResolution.bin").c_str(), user), c.accept);
    EXPECT_EQ(user, c.accept ? std::vector<CString>{"Mine|480|800|800|480|48|Phone|0"} : std::vector<CString>{});
  }
}
