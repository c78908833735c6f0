// Display lists read from their files: the open indexes the pages, which
// are built when first asked for, and a file gives what its bytes give when
// read from memory, whole or cut short at any point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dl_controls.h"
#include "qvtest/testsupport.h"
#include "velkordata/prjxdata.h"

using namespace dltest;

namespace {

// What a load gave: its result, its error, and an outline of the model.
std::string Outline(CPrjXData& prj, int result) {
  std::string out = std::to_string(result) + " [" + prj.GetLoadError() + "] pages " +
                    std::to_string(prj.GetPageCount()) + " sounds " + std::to_string(prj.GetSoundResCount()) +
                    " warning " + (prj.GetConnectionWarning() ? prj.GetConnectionWarning() : "-") + "\n";
  for (CPageXData* p = prj.GetFirstPage(); p; p = prj.GetNextPage()) {
    out += std::string(p->GetPageName() ? p->GetPageName() : "-") + ":";
    for (CObjXData* o : p->Objects()) {
      const RECT r = o->GetPosition();
      out += " " + std::to_string(o->GetClassId()) + "@" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
             std::to_string(r.right) + "," + std::to_string(r.bottom) + "#" + std::to_string(o->GetJoin());
      int states = 0;
      for (CObjStateXData* s = o->GetFirstInactiveState(); s; s = o->GetNextInactiveState()) ++states;
      for (CObjStateXData* s = o->GetFirstActiveState(); s; s = o->GetNextActiveState()) ++states;
      out += "/" + std::to_string(states);
    }
    out += "\n";
  }
  return out;
}

std::string FromMemory(const std::vector<std::uint8_t>& bytes) {
  CErrorInfo::SetLastErrorCode(0);
  CPrjXDataPC prj;
  int r = prj.LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr);
  if (r) r = prj.BuildAllPages();
  return Outline(prj, r) + "error " + std::to_string(CErrorInfo::GetLastErrorCode());
}

std::string FromFile(const qvtest::TempDir& dir, const std::vector<std::uint8_t>& bytes) {
  qvtest::WriteFileBytes(dir.file("Big.qvx"), bytes);
  CErrorInfo::SetLastErrorCode(0);
  CPrjXDataPC prj;
  const std::string folder = dir.path().string() + "/";
  int r = prj.LoadPrjData(folder.c_str(), "Big.qvx", nullptr);
  if (r) r = prj.BuildAllPages();
  return Outline(prj, r) + "error " + std::to_string(CErrorInfo::GetLastErrorCode());
}

}  // namespace

TEST(FileRead, LargeListFromItsFileIsTheListOfItsBytes) {
  qvtest::TempDir dir;
  // Some 700 KB: read in several slices.
  const std::vector<std::uint8_t> bytes = RichProject(32, 100);
  ASSERT_GT(bytes.size(), 600u * 1024);
  const std::string memory = FromMemory(bytes);
  ASSERT_EQ(memory.rfind("1 []", 0), 0u) << memory.substr(0, 200);
  EXPECT_EQ(FromFile(dir, bytes), memory);
}

TEST(FileRead, LargeListCutShortReadsAsItsBytesFromMemory) {
  qvtest::TempDir dir;
  const std::vector<std::uint8_t> whole = RichProject(32, 100);
  constexpr std::size_t kSlice = 256 * 1024;
  // Around the slices' ends, inside a page, and in the sections behind the
  // pages (the last byte, an optional field, may go: that list reads).
  const std::size_t cuts[] = {
      kSlice, kSlice + 1, 2 * kSlice - 1, 2 * kSlice + 3, whole.size() / 2 + 17, whole.size() - 40, whole.size() - 1};
  for (const std::size_t cut : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    const std::string memory = FromMemory(part);
    if (cut < whole.size() - 1) {
      EXPECT_EQ(memory.rfind("0 [damaged display list at offset ", 0), 0u) << memory.substr(0, 200);
    }
    EXPECT_EQ(FromFile(dir, part), memory);
  }
}

TEST(FileRead, LargeListWithHostileBytesReadsAsFromMemory) {
  qvtest::TempDir dir;
  std::vector<std::uint8_t> bytes = RichProject(32, 100);
  // Bytes far into the file, in some later page, made hostile: one run of
  // 0xFF (lengths and counts beyond any record: damage), and one of zeros
  // (which may read as fields of their own).
  for (const std::uint8_t fill : {std::uint8_t{0xFF}, std::uint8_t{0}}) {
    SCOPED_TRACE(static_cast<int>(fill));
    std::vector<std::uint8_t> damaged = bytes;
    for (std::size_t i = 0; i < 16; ++i) damaged[bytes.size() * 3 / 4 + i] = fill;
    const std::string memory = FromMemory(damaged);
    if (fill == 0xFF) {
      EXPECT_EQ(memory.rfind("0 [damaged display list at offset ", 0), 0u) << memory.substr(0, 200);
    }
    EXPECT_EQ(FromFile(dir, damaged), memory);
  }
}
