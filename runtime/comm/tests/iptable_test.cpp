// The IP table: entries, the files with their backups, the table list.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qvtest/filesizelimit.h"
#include "qvtest/testsupport.h"
#include "velkorcomm/iptable.h"
#include "velkorcommsim/recordinglist.h"

using qvtest::Bytes;
using qvtest::Hex;
using velkorsim::RecordingSocketList;
namespace fs = std::filesystem;

namespace {

// One control-system entry: IP id 3, "10.0.0.3", no device id, port 41794.
const char* const kOneEntry =
    "00 00 00 1E 00 00 00 01 00 03 00 08 31 30 2E 30 2E 30 2E 33 FF FD 00 00 A3 42 00 00 00 00";

// Gives each test a fresh directory, a socket list that records messages instead of showing them,
// and a table that works against that list. The tests drive the table, then judge it by the bytes
// of the files in the directory and by the recorded messages.
class IPTableTest : public ::testing::Test {
 protected:
  // Declaration order matters: the list takes its path from the directory and the table keeps
  // company with the list's address, so each must be built after the one it uses and is destroyed
  // before it.
  qvtest::TempDir dir;
  RecordingSocketList list{dir.path().string()};
  std::unique_ptr<CIPTable> table = std::make_unique<CIPTable>(&list);

  std::string File(const char* name) const { return dir.file(name); }
  bool Exists(const char* name) const { return fs::exists(File(name)); }
  // The text is hex pairs, with literal characters in single quotes, so '10' stands for the bytes
  // 31 30.
  void Write(const char* name, const char* bytes) { qvtest::WriteFileBytes(File(name), Bytes(bytes)); }
  std::string Read(const char* name) const { return Hex(qvtest::ReadFileBytes(File(name))); }
  std::vector<std::string> Addresses() {
    std::vector<std::string> out;
    for (CElement* e = table->GetHead(); e; e = e->m_pNext) out.push_back(static_cast<CIPTableEntry*>(e)->GetAddress());
    return out;
  }
  // The text must match exactly. Of the code only the part above the low 16 bits is compared,
  // which must be 4; the low 16 bits may hold anything.
  bool Reported(const char* text) {
    for (const auto& [t, code] : list.messages)
      if (t == text && (code >> 16) == 4) return true;
    return false;
  }
};

}  // namespace

TEST_F(IPTableTest, AnEntryIsWrittenToItsFileAtOnce) {
  short error = -1;
  CIPTableEntry* e = table->InsertEntry(3, "10.0.0.3", -3, 41794, 0, error);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(error, 0);
  // The size word counts itself: 4 (size) + 4 (count) + 2 (IP id) + 2 (address length) + 8
  // (address) + 2 (device id) + 4 (port) + 4 (peer flag) = 30 = 0x1E.
  EXPECT_EQ(Read("IPTable.ipt"), Hex(Bytes(kOneEntry)));
  EXPECT_FALSE(Exists("IPTablePeer.ipt"));
  EXPECT_EQ(e->IsHostName(), 0);
  EXPECT_EQ(e->GetStatus(), 6);
  // A peer entry goes to the peer file.
  ASSERT_NE(table->InsertEntry(4, "panel-2", -3, 41794, 1, error), nullptr);
  // One byte less than the other file, 29 = 0x1D, because "panel-2" has seven characters; the last
  // word is now 1. The count is 1 as each file counts only its own kind.
  EXPECT_EQ(Read("IPTablePeer.ipt"),
            "00 00 00 1D 00 00 00 01 00 04 00 07 70 61 6E 65 6C 2D 32 FF FD 00 00 A3 42 00 00 00 01");
  EXPECT_EQ(table->GetEntryCount(0), 1);
  EXPECT_EQ(table->GetEntryCount(1), 1);
}

// The rows share one table and run in order, so a row's result can depend on the rows accepted
// before it. Moving or removing a row can change later errors and the final count.
TEST_F(IPTableTest, InsertChecksItsArguments) {
  struct Case {
    unsigned short ipId;
    const char* address;
    short device;
    int port;
    short error;  // -1: accepted
    int hostName;
    unsigned storedPort;
  } cases[] = {
      {3, "10.0.0.3", -3, 41794, -1, 0, 41794},
      {3, "10.0.0.300", -3, 41794, 5, 0, 0},
      {4, "ctl-1", -3, 41794, -1, 1, 41794},
      {5, "10.0.3", -3, 41794, -1, 1, 41794},
      {6, "10.0.0.6", -3, -1, -1, 0, 41794},  // port -1: the protocol's port
      {7, "", -3, 41794, 3, 0, 0},
      {8, nullptr, -3, 41794, 3, 0, 0},
      {9, "10.0.0.9", 7, 41794, -1, 0, 41794},
      {10, "10.0.0.10", 7, 41794, 2, 0, 0},  // device id 7 is taken
      {11, "10.0.0.11", -3, 41794, -1, 0, 41794},
      {3, "CTL-1", -3, 41794, -1, 1, 41794},  // another IP id
      {4, "Ctl-1", -3, 41794, 9, 0, 0},       // same IP id, address and device id
  };
  for (const Case& c : cases) {
    short error = -1;
    CIPTableEntry* e = table->InsertEntry(c.ipId, c.address, c.device, c.port, 0, error);
    if (c.error == -1) {
      ASSERT_NE(e, nullptr) << (c.address ? c.address : "null");
      EXPECT_EQ(e->IsHostName(), c.hostName) << c.address;
      EXPECT_EQ(e->GetPort(), c.storedPort) << c.address;
    } else {
      EXPECT_EQ(e, nullptr) << (c.address ? c.address : "null");
      EXPECT_EQ(error, c.error) << (c.address ? c.address : "null");
    }
  }
  EXPECT_EQ(table->GetCount(), 7);
  // The index of an inserted entry is the count before it.
  EXPECT_EQ(static_cast<CIPTableEntry*>(table->GetAt(6))->GetIndex(), 6);
  // The entry was stored as "ctl-1", so the lookup ignores case just as the duplicate check does.
  EXPECT_NE(table->GetEntry(4, "CTL-1"), nullptr);
  EXPECT_EQ(table->IsHostExist("ctl-1"), 1);
  EXPECT_EQ(table->IsHostExist("ctl-2"), 0);
}

TEST_F(IPTableTest, RemovingTheLastEntryOfAKindDeletesItsFile) {
  short error = 0;
  CIPTableEntry* e = table->InsertEntry(3, "10.0.0.3", -3, 41794, 0, error);
  ASSERT_TRUE(Exists("IPTable.ipt"));
  // A value no call here returns, to show that handle 0 is turned down without touching the error,
  // whereas an unknown handle sets it to 6.
  error = 77;
  EXPECT_EQ(table->RemoveEntry(0, error), 0);
  EXPECT_EQ(error, 77);
  EXPECT_EQ(table->RemoveEntry(12345, error), 0);
  EXPECT_EQ(error, 6);
  EXPECT_EQ(table->RemoveEntry(e->GetHandle(), error), 1);
  EXPECT_EQ(error, 0);
  EXPECT_FALSE(Exists("IPTable.ipt"));
}

TEST_F(IPTableTest, AddEntryCreatesTheConnection) {
  // The list takes the table over and the fixture's pointer is null from here on, so the rest of
  // the test must go through GetIPTable().
  list.SetIPTable(std::move(table));
  short error = 0;
  EXPECT_EQ(list.GetIPTable()->AddEntry(3, "127.0.0.1", -3, 41794, 0, error), 1);
  auto* c = dynamic_cast<CTcpSocketExtended*>(list.GetFirstConnection());
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->GetServerAddr(), "127.0.0.1");
  EXPECT_EQ(c->GetIPID(), 3);
  EXPECT_EQ(list.GetIPTableCount(), 1);
  // Removing the entry removes its connection.
  EXPECT_EQ(
      list.GetIPTable()->RemoveEntry(static_cast<CIPTableEntry*>(list.GetIPTable()->GetHead())->GetHandle(), error), 1);
  EXPECT_EQ(list.GetFirstConnection(), nullptr);
}

TEST_F(IPTableTest, ACleanLoadRefreshesTheBackup) {
  Write("IPTable.ipt", kOneEntry);
  table->LoadIPTable();
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10.0.0.3"}));
  EXPECT_EQ(Read("IPTable.bak"), Hex(Bytes(kOneEntry)));
  EXPECT_FALSE(Exists("IPTablePeer.bak"));
  EXPECT_TRUE(list.messages.empty());
}

TEST_F(IPTableTest, AnEmptyFileIsLeftAlone) {
  Write("IPTable.ipt", "");
  Write("IPTable.bak", kOneEntry);
  // No address appears, so the backup was not used as a fallback, and it keeps its bytes, so the
  // load did not refresh it either.
  table->LoadIPTable();
  EXPECT_TRUE(Addresses().empty());
  EXPECT_TRUE(Exists("IPTable.ipt"));
  EXPECT_EQ(Read("IPTable.bak"), Hex(Bytes(kOneEntry)));
}

TEST_F(IPTableTest, ACorruptMainFileFallsBackToTheBackup) {
  // Two bytes cannot even hold the four-byte size word.
  Write("IPTable.ipt", "00 00");
  Write("IPTable.bak", kOneEntry);
  table->LoadIPTable();
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10.0.0.3"}));
  EXPECT_EQ(Read("IPTable.ipt"), Hex(Bytes(kOneEntry)));  // rewritten from the table
  EXPECT_TRUE(list.messages.empty());
  // A size word that does not match the file is corrupt too.
  std::unique_ptr<CIPTable> other = std::make_unique<CIPTable>(&list);
  // The size word says 31 but the file has 8 bytes; the backup says 9 and has 4. With both
  // unusable the load reports the loss and deletes both.
  Write("IPTable.ipt", "00 00 00 1F 00 00 00 00");
  Write("IPTable.bak", "00 00 00 09");
  other->LoadIPTable();
  EXPECT_TRUE(Reported("The IP table was corrupted and has been removed"));
  EXPECT_FALSE(Exists("IPTable.ipt"));
  EXPECT_FALSE(Exists("IPTable.bak"));
}

TEST_F(IPTableTest, RecordsRunningPastTheEndMakeTheFileCorrupt) {
  // The count says two records; the data holds one and a half.
  Write("IPTable.ipt", "00 00 00 24 00 00 00 02 00 03 00 08 '10.0.0.3' FF FD 00 00 A3 42 00 00 00 00 00 04 00 08 '10'");
  // The main file's size word, 0x24 = 36, does match its length, so only reading the records finds
  // the fault: the second announces 8 address bytes and 2 are left.
  Write("IPTable.bak", kOneEntry);
  table->LoadIPTable();
  // The broken file's first record is whole and has the same address, so entries read before the
  // fault must be discarded, or they could stand beside those from the backup.
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10.0.0.3"}));  // from the backup, once
  EXPECT_EQ(Read("IPTable.ipt"), Hex(Bytes(kOneEntry)));
  // An address length beyond the data.
  std::unique_ptr<CIPTable> other = std::make_unique<CIPTable>(&list);
  // Again the size is right (14 bytes); the length 0xFFFF is 65535 unsigned but -1 as a signed
  // 16-bit number, so the bounds check has to hold for such values too.
  Write("IPTable.ipt", "00 00 00 0E 00 00 00 01 00 03 FF FF 'ab'");
  // With the backup still there the load would restore its entry instead of ending empty.
  fs::remove(File("IPTable.bak"));
  other->LoadIPTable();
  EXPECT_EQ(other->GetCount(), 0);
  EXPECT_FALSE(Exists("IPTable.ipt"));
}

TEST_F(IPTableTest, InvalidRecordsAreDroppedAndReported) {
  // Records: IP id 3 (kept), 255 (dropped), 254 (kept), device id 1 and 2
  // (dropped), IP id 0 as the hosts add theirs (dropped), an empty address.
  Write("IPTable.ipt",
        "00 00 00 70 00 00 00 07"
        " 00 03 00 01 'a' FF FD 00 00 A3 42 00 00 00 01"
        " 00 FF 00 01 'b' FF FD 00 00 A3 42 00 00 00 01"
        " 00 FE 00 01 'c' FF FD 00 00 A3 42 00 00 00 01"
        " 00 05 00 01 'd' 00 01 00 00 A3 42 00 00 00 01"
        " 00 06 00 01 'e' 00 02 00 00 A3 42 00 00 00 01"
        " 00 00 00 01 'f' FF FD 00 00 A3 42 00 00 00 01"
        " 00 07 00 00 FF FD 00 00 A3 42 00 00 00 01");
  table->LoadIPTable();
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(static_cast<CIPTableEntry*>(table->GetAt(0))->GetIndex(), 0);
  // The index is the record's place in the file, counted with the dropped ones: "b" used up 1, so
  // "c" has 2 although it is second in the table.
  EXPECT_EQ(static_cast<CIPTableEntry*>(table->GetAt(1))->GetIndex(), 2);
  EXPECT_TRUE(Reported("Invalid IP table entries were detected and have been removed"));
  // The cleaned table is written back; the backup is not touched.
  EXPECT_EQ(Read("IPTable.ipt"),
            "00 00 00 26 00 00 00 02 00 03 00 01 61 FF FD 00 00 A3 42 00 00 00 01 00 FE 00 01 63 FF FD 00 00 A3 42 00 "
            "00 00 01");
  EXPECT_FALSE(Exists("IPTable.bak"));
}

TEST_F(IPTableTest, AHostEntryWithIpIdZeroDoesNotSurviveALoad) {
  short error = 0;
  // InsertEntry accepts IP id 0 and saves it; the check that refuses it is made on loading.
  ASSERT_NE(table->InsertEntry(0, "10.0.0.3", -1, 41794, 0, error), nullptr);
  EXPECT_TRUE(Exists("IPTable.ipt"));
  std::unique_ptr<CIPTable> reloaded = std::make_unique<CIPTable>(&list);
  reloaded->LoadIPTable();
  EXPECT_EQ(reloaded->GetCount(), 0);
  EXPECT_TRUE(Reported("Invalid IP table entries were detected and have been removed"));
  // The dropped record was the only one, and saving a table without entries of a kind deletes that
  // kind's file.
  EXPECT_FALSE(Exists("IPTable.ipt"));
}

TEST_F(IPTableTest, AFileOfOnlyItsSizeIsACleanEmptyLoad) {
  // The size word counts itself, so 4 is correct for a file that ends right after it; the missing
  // count is taken as no entries.
  Write("IPTable.ipt", "00 00 00 04");
  Write("IPTable.bak", kOneEntry);
  table->LoadIPTable();
  EXPECT_EQ(table->GetCount(), 0);
  EXPECT_FALSE(Exists("IPTable.bak"));  // rewritten from a table without entries
  EXPECT_TRUE(list.messages.empty());
}

TEST_F(IPTableTest, TheTableListOfEveryKind) {
  // The filler 0xEE shows which bytes were written: an empty table still writes its four-byte
  // count of zero.
  std::vector<BYTE> out(4, 0xEE);
  table->GetIPTableList(static_cast<int>(out.size()), out.data());
  EXPECT_EQ(Hex(out), "00 00 00 00");
  short error = 0;
  CIPTableEntry* e = table->InsertEntry(3, "ab", 5, 41794, 1, error);
  out.assign(static_cast<size_t>(table->GetIPTableListSize()), 0);
  // The count takes 4 bytes, "ab" takes 2, and the fixed part 22: IP id 2, address length 2,
  // device id 2, port 4, handle 8, peer flag 2, status 2.
  EXPECT_EQ(out.size(), 4u + 22 + 2);
  // A buffer one byte short is not written.
  std::vector<BYTE> shorter(out.size() - 1, 0xEE);
  table->GetIPTableList(static_cast<int>(shorter.size()), shorter.data());
  EXPECT_EQ(shorter, std::vector<BYTE>(out.size() - 1, 0xEE));
  table->GetIPTableList(static_cast<int>(out.size()), out.data());
  std::vector<BYTE> handle(8);
  // The handle goes out high byte first: i = 0 shifts by 56 and i = 7 by 0. It is read from the
  // entry because its value is not fixed by the test.
  for (int i = 0; i < 8; ++i) handle[i] = static_cast<BYTE>(e->GetHandle() >> (56 - 8 * i));
  EXPECT_EQ(Hex(out), "00 00 00 01 00 03 00 02 61 62 00 05 00 00 A3 42 " + Hex(handle) + " 00 01 00 06");
  int size = 0;
  table->GetIPTableSize(size);
  EXPECT_EQ(size, 8 + 18 + 2);
}

TEST_F(IPTableTest, AFailedSaveLeavesTheOldFile) {
  Write("IPTable.ipt", kOneEntry);
  short error = 0;
  {
    // The new image cannot be written whole.
    qvtest::ScopedFileSizeLimit limit(8);
    // The new image would need 30 bytes and the limit stops it at 8. The old file can survive only
    // if the image is not written straight over it.
    table->InsertEntry(9, "10.0.0.9", -3, 41794, 0, error);
  }
  EXPECT_EQ(Read("IPTable.ipt"), Hex(Bytes(kOneEntry)));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(File(""))) names.push_back(entry.path().filename().string());
  // A single name also proves that no partly written file stays behind in the directory.
  EXPECT_EQ(names, std::vector<std::string>{"IPTable.ipt"});
}
