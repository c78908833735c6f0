// Damaged and truncated compound files: every one is refused with a clear
// error, never a crash, a leak or half a stream.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "qvstorage/storage.h"
#include "qvtest/testsupport.h"
#include "storage_test_util.h"

using stgtest::EntryAt;
using stgtest::Put16;
using stgtest::Put32;
using stgtest::SectorAt;

namespace {

struct Damage {
  const char* what;
  std::function<void(std::vector<BYTE>&)> apply;
  CStorageException::Cause cause;
  const char* detail;  // expected in the message
};

void Truncate(std::vector<BYTE>& b, size_t n) { b.resize(n); }
size_t FatEntry(DWORD sector) { return SectorAt(0) + 4 * sector; }

}  // namespace

TEST(DamagedCompoundFile, EveryDamageIsRefusedWithItsCause) {
  const auto notCfb = CStorageException::kNotStorageFile;
  const auto damaged = CStorageException::kCorruptFile;
  const Damage cases[] = {
      {"empty file", [](auto& b) { Truncate(b, 0); }, notCfb, ""},
      {"seven bytes", [](auto& b) { Truncate(b, 7); }, notCfb, ""},
      {"wrong signature", [](auto& b) { b[7] = 0xE0; }, notCfb, ""},
      {"cut inside the header", [](auto& b) { Truncate(b, 300); }, damaged, "the file ends inside the header"},
      {"header only", [](auto& b) { Truncate(b, 512); }, damaged, "more table sectors than the file holds"},
      {"cut after the directory", [](auto& b) { Truncate(b, SectorAt(2)); }, damaged, "beyond the end of the file"},
      {"last sector missing", [](auto& b) { Truncate(b, b.size() - 512); }, damaged, "beyond the end of the file"},
      {"half the last sector", [](auto& b) { Truncate(b, b.size() - 256); }, damaged, "beyond the end of the file"},
      {"byte order", [](auto& b) { Put16(b, 28, 0xFEFF); }, damaged, "byte-order mark"},
      {"sector shift", [](auto& b) { Put16(b, 30, 10); }, damaged, "unsupported version 3 with sector shift 10"},
      {"major version", [](auto& b) { Put16(b, 26, 5); }, damaged, "unsupported version 5"},
      {"mini sector shift", [](auto& b) { Put16(b, 32, 7); }, damaged, "mini sector shift"},
      {"mini cutoff", [](auto& b) { Put32(b, 56, 2048); }, damaged, "mini stream cutoff"},
      {"table count", [](auto& b) { Put32(b, 44, 1000); }, damaged, "more table sectors"},
      {"table sector outside", [](auto& b) { Put32(b, 76, 400); }, damaged, "beyond the end of the file"},
      {"extension count without a chain", [](auto& b) { Put32(b, 72, 0x2B00); }, damaged,
       "chain of the extension table is broken"},
      {"extension chain outside",
       [](auto& b) {
         Put32(b, 72, 1);
         Put32(b, 68, 30);
       },
       damaged, "refers to sector 30 beyond the end"},
      {"table list incomplete", [](auto& b) { Put32(b, 44, 2); }, damaged, "sector table list is incomplete"},
      {"directory outside", [](auto& b) { Put32(b, 48, 99); }, damaged, "beyond the end of the file"},
      {"directory is the table", [](auto& b) { Put32(b, 48, 0); }, damaged, "used twice"},
      {"chain loops", [](auto& b) { Put32(b, FatEntry(8), 5); }, damaged, "used twice"},
      {"chain broken", [](auto& b) { Put32(b, FatEntry(8), stgtest::kFree); }, damaged, "is broken (mark 0xFFFFFFFF)"},
      {"chain runs off the table", [](auto& b) { Put32(b, FatEntry(8), 127); }, damaged, "beyond the end of the file"},
      {"chains cross", [](auto& b) { Put32(b, FatEntry(3), 4); }, damaged, "used twice"},
      {"root is no root", [](auto& b) { b[EntryAt(0) + 66] = 1; }, damaged, "first directory entry is not the root"},
      {"root with a sibling", [](auto& b) { Put32(b, EntryAt(0) + 72, 3); }, damaged, "the root entry has siblings"},
      {"stream with a child", [](auto& b) { Put32(b, EntryAt(3) + 76, 1); }, damaged, "stream \"Big\" has children"},
      {"child outside the directory", [](auto& b) { Put32(b, EntryAt(0) + 76, 77); }, damaged,
       "entry 77 beyond the directory"},
      {"sibling loops", [](auto& b) { Put32(b, EntryAt(3) + 68, 3); }, damaged, "the directory tree loops"},
      {"storage holds itself", [](auto& b) { Put32(b, EntryAt(2) + 76, 1); }, damaged, "the directory tree loops"},
      {"child is the root", [](auto& b) { Put32(b, EntryAt(2) + 76, 0); }, damaged, "the directory tree loops"},
      {"unused entry in the tree", [](auto& b) { b[EntryAt(3) + 66] = 0; }, damaged, "entry 3 has a bad type"},
      {"unknown entry type", [](auto& b) { b[EntryAt(1) + 66] = 7; }, damaged, "entry 1 has a bad type"},
      {"name length odd", [](auto& b) { Put16(b, EntryAt(1) + 64, 17); }, damaged, "bad name length"},
      {"name length too long", [](auto& b) { Put16(b, EntryAt(1) + 64, 70); }, damaged, "bad name length"},
      {"name not terminated", [](auto& b) { Put16(b, EntryAt(1) + 64, 8); }, damaged, "not terminated"},
      {"duplicate name",  // the stream "Contents" renamed "Pages" beside the storage renamed "PAGES"
       [](auto& b) {
         for (int i = 0; i < 6; ++i) {
           Put16(b, EntryAt(2) + 2 * i, static_cast<BYTE>("PAGES"[i]));
           Put16(b, EntryAt(1) + 2 * i, static_cast<BYTE>("Pages"[i]));
         }
         Put16(b, EntryAt(1) + 64, 12);
       },
       damaged, "the name \"PAGES\" appears twice in one storage"},
      {"mini stream too short", [](auto& b) { Put32(b, EntryAt(0) + 120, 600); }, damaged, "mini stream is shorter"},
      {"mini stream cut short", [](auto& b) { Put32(b, EntryAt(0) + 120, 1); }, damaged,
       "\"Contents\" runs outside the mini stream"},
      {"mini stream outside", [](auto& b) { Put32(b, EntryAt(0) + 116, 50); }, damaged, "beyond the end of the file"},
      {"small stream too long", [](auto& b) { Put32(b, EntryAt(1) + 120, 100); }, damaged,
       "\"Contents\" is shorter than its size"},
      {"small stream chain loops", [](auto& b) { Put32(b, SectorAt(2), 0); }, damaged, "used twice"},
      {"mini table missing", [](auto& b) { Put32(b, 60, stgtest::kEnd); }, damaged, "mini sector table is not as long"},
      {"mini table count", [](auto& b) { Put32(b, 64, 2); }, damaged, "mini sector table is not as long"},
      {"mini table entry", [](auto& b) { Put32(b, SectorAt(2) + 8, 0x24FFFFFF); }, damaged, "invalid entry 0x24FFFFFF"},
      {"table entry", [](auto& b) { Put32(b, FatEntry(40), 0xFFFFFFFB); }, damaged,
       "sector table holds the invalid entry 0xFFFFFFFB"},
      {"big stream longer than its chain", [](auto& b) { Put32(b, EntryAt(3) + 120, 5000); }, damaged,
       "\"Big\" is shorter than its size"},
      {"big stream larger than the file", [](auto& b) { Put32(b, EntryAt(3) + 120, 0xFFFFFF00); }, damaged,
       "claims more bytes than the file holds"},
      {"big stream starts in the table", [](auto& b) { Put32(b, EntryAt(3) + 116, 0); }, damaged, "used twice"},
  };
  qvtest::TempDir dir;
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = stgtest::HandMadeFile();
    c.apply(bytes);
    const std::string path = dir.file("damaged" + std::to_string(i++) + ".qvp");
    qvtest::WriteFileBytes(path, bytes);
    try {
      CCompoundFile::Open(path.c_str(), CFile::modeRead);
      ADD_FAILURE() << "a damaged file was opened";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.detail), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST(DamagedCompoundFile, TheErrorMessageReadsWell) {
  qvtest::TempDir dir;
  auto bytes = stgtest::HandMadeFile();
  Put32(bytes, EntryAt(0) + 76, 77);
  const std::string path = dir.file("p.qvp");
  qvtest::WriteFileBytes(path, bytes);
  try {
    CCompoundFile::Open(path.c_str(), CFile::modeRead);
    FAIL();
  } catch (const CStorageException& e) {
    EXPECT_EQ(std::string(e.what()), "Storage error: the compound file is damaged (\"" + path +
                                         "\"): a directory entry refers to entry 77 beyond the directory.");
  }
}

// Random damage to real files: each attempt ends in a clean open or a
// CStorageException. Under the sanitizers this also proves that nothing
// leaks or reads outside the data.
TEST(DamagedCompoundFile, RandomDamageNeverCrashes) {
  qvtest::TempDir dir;
  const std::string writtenPath = dir.file("written.qvp");
  {
    auto file = CCompoundFile::Create(writtenPath.c_str());
    std::vector<BYTE> big(9000, 'b');
    file->Root().CreateStream("Contents")->Write(big.data(), 9000);
    auto pages = file->Root().CreateStorage("Pages");
    for (int k = 0; k < 6; ++k) {
      auto s = pages.CreateStream(CString("P") + CString('0' + k));
      s->Write(big.data(), static_cast<UINT>(k * 700));
    }
    pages.CreateStorage("Inner").CreateStream("Deep")->Write(big.data(), 5000);
    file->Commit();
  }
  const std::vector<std::vector<BYTE>> originals = {qvtest::ReadFileBytes(writtenPath), stgtest::HandMadeFile()};
  std::mt19937 rng(20240611);
  int opened = 0, refused = 0;
  const std::string path = dir.file("random.qvp");
  for (int iteration = 0; iteration < 1500; ++iteration) {
    std::vector<BYTE> bytes = originals[iteration % 2];
    if (rng() % 4 == 0) bytes.resize(rng() % bytes.size());
    const int changes = 1 + static_cast<int>(rng() % 6);
    for (int k = 0; k < changes && bytes.size() >= 4; ++k) {
      const size_t at = (rng() % bytes.size()) & ~size_t{3};
      if (at + 4 > bytes.size()) continue;
      switch (rng() % 3) {
        case 0: bytes[at + rng() % 4] = static_cast<BYTE>(rng()); break;
        case 1: Put32(bytes, at, static_cast<DWORD>(rng() % 64)); break;
        default: Put32(bytes, at, 0xFFFFFFFF - static_cast<DWORD>(rng() % 6)); break;
      }
    }
    qvtest::WriteFileBytes(path, bytes);
    try {
      auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead);
      // Whatever opened can be walked completely.
      std::vector<CStorage> pending{file->Root()};
      while (!pending.empty()) {
        CStorage s = pending.back();
        pending.pop_back();
        for (const auto& e : s.EnumElements()) {
          if (e.isStorage) {
            pending.push_back(s.OpenStorage(e.name));
          } else {
            EXPECT_EQ(s.OpenStream(e.name)->GetLength(), e.size);
          }
        }
      }
      ++opened;
    } catch (const CStorageException& e) {
      EXPECT_TRUE(e.m_cause == CStorageException::kCorruptFile || e.m_cause == CStorageException::kNotStorageFile)
          << e.what();
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
  RecordProperty("opened", opened);
}
