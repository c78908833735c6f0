// Damaged and hostile display lists: every one gives a clean error.
#include <gtest/gtest.h>

#include <functional>

#include "dl_controls.h"
#include "velkordata/prjxdata.h"

using namespace dltest;

namespace {

// Builds the well-formed file that the other tests damage. The 6 passed to PageRecord must match
// the number of controls written above it. After the page come four section counts, here 0, 1, 0
// and 1, each 1 followed by its record; the block near the end has a count of its own.
std::vector<std::uint8_t> Small() {
  Dl c;
  Button(c, 0, true);
  Slider(c, true);
  SubpageRef(c, "P", 0, true);
  Animation(c, 2);
  EditBox(c, 28, true);
  Video(c);
  Dl body;
  PageRecord(body, Page{}, 6, c.b);
  body.u16(0).u16(1);
  const std::size_t s = body.open();
  body.str("a.wav").u32(2).raw("AB").u16(0).u32(3);
  body.close(s);
  body.u16(0).u16(1);
  const std::size_t e = body.open();
  body.u8(23);
  for (int i = 0; i < 9; ++i) body.u32(i);
  body.u8(0).u16(0).u16(0);
  body.close(e);
  body.u8(0).str("").u16(5).str("w").u16(1);
  const std::size_t w = body.open();
  for (int i = 0; i < 10; ++i) body.u32(i);
  body.str("p").u8(0);
  body.close(w);
  body.u8(0);
  return File(Project{}, 1, body);
}

// The open, then every page built, as the runtime asks for them.
int Load(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
  // Returns 1 for a file that reads and 0 for a refused one, and checks on each refusal that the
  // state left behind is consistent. A failed open must leave no pages. When building fails later
  // the pages may remain, but a damaged one must hold no objects. The global last error has to
  // match the project's own message.
  CPrjXData prj;
  int r = prj.LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr);
  const bool opened = r == 1;
  if (opened) r = prj.BuildAllPages();
  if (error) *error = prj.GetLoadError();
  if (r == 0) {
    if (!opened) {
      EXPECT_EQ(prj.GetFirstPage(), nullptr);  // nothing half-read is left
    }
    for (CPageXData* p = prj.GetFirstPage(); p; p = prj.GetNextPage()) {
      if (p->IsDamaged()) {
        EXPECT_EQ(p->Objects().Head(), nullptr);  // nor of a damaged page
      }
    }
    EXPECT_FALSE(prj.GetLoadError().empty());
    EXPECT_NE(CErrorInfo::GetLastErrorCode(), 0u);
    EXPECT_EQ(CErrorInfo::GetLastErrorMessage(), prj.GetLoadError());
  }
  return r;
}

// Writes the high byte first, as the format stores it: 0x01020304 becomes 01 02 03 04. The caller
// must leave four bytes from at.
void SetU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

// The baseline: if the undamaged fixture did not read, refusals in the other tests would prove
// nothing.
TEST(Damaged, WholeFixtureReads) {
  std::string err;
  ASSERT_EQ(Load(Small(), &err), 1) << err;
}

TEST(Damaged, TruncatedAtEveryByte) {
  // Cutting the file anywhere either ends it in an optional tail, which
  // reads, or inside a record, which is refused; the byte count at 14
  // keeps claiming the whole file.
  const auto full = Small();
  int refused = 0;
  for (std::size_t n = 0; n < full.size(); ++n) {
    std::vector<std::uint8_t> cut(full.begin(), full.begin() + n);
    if (Load(cut) == 0) ++refused;
  }
  // Some cuts may read, so the test asks for a share: of 1000 cuts, more than 900 must be refused.
  // Load checks the state after each refusal.
  EXPECT_GT(refused, static_cast<int>(full.size()) * 9 / 10);
}

TEST(Damaged, ByteCountTrimmedAtEveryByte) {
  // The same cuts made through the byte count: the record ends early, the
  // file goes on.
  const auto full = Small();
  // The count field fills bytes 14 to 17, so n runs from 0 to one less than the number of bytes
  // after it.
  for (std::size_t n = 0; n + 18 < full.size(); ++n) {
    auto b = full;
    SetU32(b, 14, static_cast<std::uint32_t>(n));
    // The result is not compared, since a shortened count may also end in an optional tail. What
    // counts are the checks inside Load and getting through every length.
    Load(b);
  }
}

TEST(Damaged, ErrorCodesAndMessages) {
  std::string err;
  // Cleared first, so that the code read below must come from this load.
  CErrorInfo::SetLastErrorCode(0);
  EXPECT_EQ(Load({}, &err), 0);
  EXPECT_EQ(CErrorInfo::GetLastErrorCode(), CErrorInfo::kNoData);
  EXPECT_EQ(err, "The project file holds no data.");

  auto b = Small();
  // A count of 0 is reported like an empty buffer, although the bytes are still there.
  SetU32(b, 14, 0);
  EXPECT_EQ(Load(b, &err), 0);
  EXPECT_EQ(CErrorInfo::GetLastErrorCode(), CErrorInfo::kNoData);

  // A byte count of 0xFFFFFFFF (which wrapped when one was added to it)
  // reads what the file holds.
  b = Small();
  SetU32(b, 14, 0xFFFFFFFFu);
  EXPECT_EQ(Load(b, &err), 1) << err;
}

TEST(Damaged, TableOfHostileFields) {
  const auto base = Small();
  // Offsets inside the fixture: the page record starts at 56 (file head 18,
  // project head 30, first page name "Main" 6).
  const std::size_t page = 18 + 30 + 6 + 2;
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width;
    const char* message;
  } cases[] = {
      {"page length wraps", page, 0xFFFFFFFFu, 4, "page record length 4294967295 runs past"},
      {"page length below its head", page, 3, 4, "page record length 3 is shorter than its own head"},
      {"page count beyond the buffer", page - 2, 0xFFFF, 2, "page count 65535 exceeds"},
  };
  for (const Case& c : cases) {
    auto b = base;
    if (c.width == 4)
      SetU32(b, c.at, c.value);
    else {
      // The two-byte form of SetU32: 65535 is written as FF FF.
      b[c.at] = static_cast<std::uint8_t>(c.value >> 8);
      b[c.at + 1] = static_cast<std::uint8_t>(c.value);
    }
    std::string err;
    EXPECT_EQ(Load(b, &err), 0) << c.what;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(err.rfind("damaged display list at offset ", 0), 0u) << err;
    EXPECT_EQ(CErrorInfo::GetLastErrorCode(), CErrorInfo::kDamaged);
  }
}

// Each case writes one control with a false length or count into an otherwise ordinary page. The
// message is compared as well, so a refusal for some other reason does not pass.
TEST(Damaged, RecordsThatLieAboutTheirLength) {
  struct Case {
    const char* what;
    std::function<void(Dl&)> write;
    const char* message;
  };
  const Case cases[] = {
      {"unknown class with short length", [](Dl& d) { d.u32(99).u32(4); },
       "object record length 4 is shorter than its own head"},
      {"unknown class past the page", [](Dl& d) { d.u32(99).u32(100000); }, "runs past"},
      {"object length wraps", [](Dl& d) { d.u32(20).u32(0xFFFFFFFFu); }, "object record length 4294967295"},
      {"string longer than its record",
       [](Dl& d) {
         const std::size_t at = d.openObj(26);
         GenericPart(d);
         d.u16(60000);
         d.closeObj(at);
       },
       "string needs 60000 bytes"},
      {"state count beyond the record",
       [](Dl& d) {
         const std::size_t at = d.openObj(19);
         GenericPart(d);
         d.u16(5000);
         d.closeObj(at);
       },
       "state count 5000 exceeds"},
      {"state length wraps inside an object",
       [](Dl& d) {
         const std::size_t at = d.openObj(19);
         GenericPart(d);
         // In 32 bits, adding 16 to 0xFFFFFFF0 gives 0, so an end position computed that way would
         // seem to lie inside the object.
         d.u16(1).u32(0xFFFFFFF0u);
         for (int i = 0; i < 12; ++i) d.u8(0);
         d.closeObj(at);
       },
       "state record length"},
      {"common part longer than the object",
       [](Dl& d) {
         const std::size_t at = d.openObj(2);
         d.u32(5000);
         d.closeObj(at);
       },
       "common part length 5000"},
      {"navigation choices beyond the block",
       [](Dl& d) {
         const std::size_t at = d.openObj(20);
         GenericPart(d);
         d.str("").u16(0).u16(0).u8(0);
         const std::size_t nav = d.open();
         // 40000 is above 32767 and would turn negative in a signed 16-bit count.
         d.u16(0).u16(0).u16(1).u16(40000);
         d.close(nav);
         d.closeObj(at);
       },
       "navigation choice count 40000"},
  };
  for (const Case& c : cases) {
    Dl ctl;
    c.write(ctl);
    Dl body;
    PageRecord(body, Page{}, 1, ctl.b);
    // The rest of the file is kept regular, leaving the control as the one thing to refuse.
    EmptyTail(body);
    std::string err;
    EXPECT_EQ(Load(File(Project{}, 1, body), &err), 0) << c.what;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
  }
}

// Puts 900 into one count at a time, with no records behind it. Sections 0 to 3 are the four
// counts after the page and 5 is the later one. Section 4 has no count here, so nothing is damaged
// and the file must read, which shows that the layout itself is accepted.
TEST(Damaged, SectionCountsBeyondTheBuffer) {
  for (int section = 0; section < 6; ++section) {
    Dl body;
    PageRecord(body, Page{}, 0, {});
    const unsigned counts[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) body.u16(i == section ? 900 : counts[i]);
    body.u8(0).str("").u16(5).str("").u16(section == 5 ? 900 : 0).u8(0);
    std::string err;
    EXPECT_EQ(Load(File(Project{}, 1, body), &err), section == 4 ? 1 : 0) << section << ": " << err;
  }
}
