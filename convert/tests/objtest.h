// Helpers of the object conversion tests: a project and page ready for
// object conversions (with an output folder for the files they write), and
// readers of the page's lists and of control records written from the
// record tables alone.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "convtest.h"
#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/textfonts.h"
#include "qvtest/testsupport.h"

namespace objtest {

using Bytes = std::vector<BYTE>;

// Copies the block's bytes, so the result stays valid if the list changes later. A null block
// gives an empty vector, which lets a test read an empty list without a check.
inline Bytes Of(const CDataBlock* b) { return b ? Bytes(b->data, b->data + b->size) : Bytes(); }

// The position in the result is the position in the list, which is what the indices stored in the
// records refer to.
inline std::vector<Bytes> Blocks(const CDataBlock* head) {
  std::vector<Bytes> out;
  for (const CDataBlock* b = head; b; b = b->next) out.push_back(Of(b));
  return out;
}

inline LOGFONTA Font(const char* face, LONG height, LONG weight = 400) {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the last
  // byte stays 0 and even a name that is too long ends properly.
  std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
  return f;
}

// Sets up one panel, project and page for a test. The panel is selected before the project is
// made, and the page is made last because it takes the project's pointer. Project type 3 uses the
// conversion under test, while the tests that pass 1 reach the older converter.
struct Fixture {
  explicit Fixture(const char* panel = "Generic", int projectType = 3) {
    cvtest::UsePanel(panel);
    project = std::make_unique<CPanelProjectConversion>();
    project->SetProjectType(static_cast<unsigned short>(projectType));
    project->SetVersion(3800);
    project->SetPIVRASupport(1);
    project->SetCompileSink(&sink);
    project->SetCompileLog(1);
    project->SetTarget("Generic");
    // The name has to be set before SetOutputFilesPath. With Test.qvz in the temporary folder, the
    // tests find their files under Test.pnl beside it.
    project->SetProjectName(dir.file("Test.qvz").c_str());
    project->SetOutputFilesPath();
    for (const char* face : {"Arial", "Courier New"})
      AddDataBlock(&project->GetSystemFontList(), reinterpret_cast<const BYTE*>(face),
                   static_cast<DWORD>(std::strlen(face)), 0, 0, nullptr);
    page = std::make_unique<CPanelPageConversion>(project.get());
    page->SetName("Main");
    // Tests that place a control off the page rely on this size of 800 by 600.
    page->SetPageWidth(800);
    page->SetPageHeight(600);
  }
  bool Lsb() const { return project->IsLsbFirst(); }
  std::vector<Bytes> Display() const { return Blocks(page->GetDisplayList()); }
  std::vector<Bytes> Styles() const { return Blocks(page->GetStyleList()); }
  std::vector<Bytes> Touch() const { return Blocks(page->GetTouchList()); }
  std::vector<Bytes> Texts() const { return Blocks(page->GetTextList()); }
  std::vector<Bytes> Scripts() const { return Blocks(page->GetScriptList()); }
  // The strings of the page's string pool, by position (their prefixes
  // are checked to be the padded length, most significant byte first).
  std::vector<std::string> Strings() const {
    std::vector<std::string> out;
    for (const CDataBlock* b = page->GetStringPool(); b; b = b->next) {
      EXPECT_GE(b->size, 4u);
      // The prefix is read most significant byte first whatever order the panel uses, so Lsb plays
      // no part here.
      const DWORD n = cvtest::BE32(b->data);
      EXPECT_EQ(n + 4, b->size);
      const char* s = reinterpret_cast<const char*>(b->data + 4);
      // The read stops at the first zero or after n bytes. "Bell.qvsnd" with n = 12 gives its 10
      // characters without the padding, and a string that fills all n bytes needs no terminator.
      out.emplace_back(s, strnlen(s, n));
    }
    return out;
  }
  std::vector<std::string> Errors() const { return sink.Texts(qv::kCompileError); }
  std::vector<std::string> Warnings() const { return sink.Texts(qv::kCompileWarning); }

  // Members are destroyed in reverse order: the page goes before the project whose pointer it was
  // given, and the project before the sink it reports to. The folder goes last.
  qvtest::TempDir dir;
  cvtest::RecordingSink sink;
  std::unique_ptr<CPanelProjectConversion> project;
  std::unique_ptr<CPanelPageConversion> page;
};

// A control record read back from the record tables.
struct StateBlock {
  // Counts the 12-byte header as well, so a state without entries has size 12.
  DWORD size = 0;
  WORD mode = 0;
  WORD styleType = 0;  // bit 15: translucent
  WORD styleIndex = 0;
  BYTE aliasedByte = 0;
  Bytes entries;  // after the 12-byte header
};

struct ControlRecord {
  DWORD size = 0;
  DWORD kind = 0;
  WORD radius = 0, left = 0, selFocus = 0, top = 0, width = 0, focus = 0, height = 0, shape = 0, join = 0;
  WORD firstCount = 0, inactiveJoin = 0, secondCount = 0, activeJoin = 0;
  // The states of the first group come before those of the second: with firstCount 1, states[1] is
  // the first one of the second group.
  std::vector<StateBlock> states;
};

// Reads a record strictly and returns the reason for a failure, which ASSERT_TRUE prints. The
// output is reset first, but a failure part of the way leaves the fields read so far in it.
inline ::testing::AssertionResult ParseControlRecord(const Bytes& r, bool lsb, ControlRecord& out) {
  out = ControlRecord{};
  if (r.size() < 36) return ::testing::AssertionFailure() << "shorter than the header";
  // These readers do not check bounds; the length test above covers the header, and the tests in
  // the loop cover each state.
  auto u32 = [&](size_t o) { return cvtest::U32(&r[o], lsb); };
  auto u16 = [&](size_t o) { return cvtest::U16(&r[o], lsb); };
  out.size = u32(0);
  out.kind = u32(4);
  if (out.size != r.size()) return ::testing::AssertionFailure() << "size field " << out.size << " of " << r.size();
  out.radius = u16(8);
  out.left = u16(10);
  out.selFocus = u16(12);
  out.top = u16(14);
  if (u16(16) != 0) return ::testing::AssertionFailure() << "offset 16 not 0";
  out.width = u16(18);
  out.focus = u16(20);
  out.height = u16(22);
  out.shape = u16(24);
  out.join = u16(26);
  out.firstCount = u16(28);
  out.inactiveJoin = u16(30);
  out.secondCount = u16(32);
  out.activeJoin = u16(34);
  size_t at = 36;
  for (int i = 0; i < out.firstCount + out.secondCount; ++i) {
    if (at + 12 > r.size()) return ::testing::AssertionFailure() << "state " << i << " past the end";
    StateBlock s;
    s.size = u32(at);
    // A size below 12 could not hold the header and would make the range of entries run backwards;
    // a size of 0 would also keep the loop at the same place.
    if (s.size < 12 || at + s.size > r.size()) return ::testing::AssertionFailure() << "state " << i << " size";
    s.mode = u16(at + 4);
    s.styleType = u16(at + 6);
    s.styleIndex = u16(at + 8);
    s.aliasedByte = r[at + 10];
    if (r[at + 11] != 0) return ::testing::AssertionFailure() << "state byte 11";
    s.entries.assign(r.begin() + static_cast<long>(at + 12), r.begin() + static_cast<long>(at + s.size));
    out.states.push_back(s);
    at += s.size;
  }
  // The states have to fill the record exactly, so a wrong count in the header is caught even when
  // each state reads well.
  if (at != r.size()) return ::testing::AssertionFailure() << "bytes after the last state";
  return ::testing::AssertionSuccess();
}

// The check is made on the value's last byte, then the pointer steps back to its first. An offset
// too near the end throws instead of reading past the vector: in 28 bytes, offset 26 is the last
// one allowed.
inline WORD U16At(const Bytes& b, size_t o, bool lsb) { return cvtest::U16(&b.at(o + 1) - 1, lsb); }
inline DWORD U32At(const Bytes& b, size_t o, bool lsb) {
  (void)b.at(o + 3);
  return cvtest::U32(&b[o], lsb);
}
// Reads the same two bytes as a signed value, so 0xFFFF gives -1.
inline short S16At(const Bytes& b, size_t o, bool lsb) { return static_cast<short>(U16At(b, o, lsb)); }

}  // namespace objtest
