// Whole compiles of the generic family: a project given through the
// setters becomes its output files; every frame, CRC, page file section and
// the page table are read back; cancel and failures keep the old output.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "convtest.h"
#include "qvconvert/nvzip.h"
#include "qvconvert/oldconverter.h"
#include "qvconvert/textfonts.h"
#include "qvimageres/imageres.h"
#include "qvzip/zip.h"
#include "qvtest/testsupport.h"

namespace fs = std::filesystem;
using cvtest::ReadByPython;
using cvtest::TestControl;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

// ---- the project given to the compile ------------------------------------

struct ControlSpec {
  // Edges in page pixels, in the order left, top, right, bottom. RunCompile gives each page a size
  // of 800 by 600, so {790, 10, 850, 60} crosses the right edge by 50 and the control is left out
  // with a warning.
  RECT position;
  const char* type = "Test";
  int join = 0;
  int feedback = 0;
  // Name of the interlock group the button belongs to. RunCompile defines one group, "G", with the
  // joins 20 and 21; a control that names it has to use one of these joins to match the group's
  // member list.
  const char* interlock = nullptr;
  // Number of inactive states. RunCompile hands it to the TestControl constructor and gives each
  // state the same face colour.
  int states = 1;
  COLORREF face = 0;
};

// One hard key of a page. The page flip takes three forms: a page name, "(Return)" for going back,
// and nullptr for no flip. They come out as a string position, 0xFFFF and 0.
struct HardKeySpec {
  int join;
  const char* pageFlip;
};

// Settings of one page in the order-free form that RunCompile turns into setter calls. The
// defaults describe an ordinary page with a red background; a page with colorFlag 2 gets no
// background record at all.
struct PageSpec {
  const char* name;
  int join = 0;
  int subpage = 0;
  int popup = 0;
  int displayMode = 0;
  int first = 0;
  unsigned short colorFlag = 0;
  COLORREF color = RGB(255, 0, 0);
  std::vector<ControlSpec> controls;
  std::vector<HardKeySpec> hardKeys;
  int focusJoin = 0;
};

// Everything a run needs apart from the output path. Project type 3 is the generic family checked
// here, while type 1 is passed on to the older converter. The panel name selects the panel
// description through cvtest::UsePanel, and with it byte order, signals and package layout.
struct ProjectSpec {
  const char* panel = "Generic";
  int projectType = 3;
  int join = 0;
  int compileLog = 1;
  int soundFeedback = 0;
  int clickMute = 0;
  std::vector<PageSpec> pages;
};

PageSpec Page(const char* name, int join, int subpage = 0, int popup = 0, int displayMode = 0) {
  PageSpec p;
  p.name = name;
  p.join = join;
  p.subpage = subpage;
  p.popup = popup;
  p.displayMode = displayMode;
  return p;
}

// The project most tests share. Expected file names, warnings, logic text and record counts are
// spelled out in several tests and in kDemoFiles, so a change to a page, join or control here has
// to be carried into all of them.
ProjectSpec DemoProject() {
  ProjectSpec p;
  p.join = 50;
  p.soundFeedback = 5;
  PageSpec main = Page("Main", 1);
  main.first = 1;
  // The joins are chosen to meet the groups set in RunCompile: 10 owns the sequence "30,31,", and
  // 20 and 21 are the members of interlock "G". The control without a join adds a display record
  // but no logic.
  main.controls = std::vector<ControlSpec>{
      {{10, 10, 110, 60}, "Button", 10, 1, nullptr, 1, RGB(0, 0, 255)},
      {{10, 70, 110, 120}, "Button", 11, 2},
      {{120, 10, 220, 60}, "Button", 20, 3, "G"},
      {{120, 70, 220, 120}, "Button", 21, 3, "G"},
      {{300, 300, 400, 350}, "Test", 0, 0, nullptr, 2},
      {{790, 10, 850, 60}, "Button", 22, 1},  // off the page: not compiled
  };
  // Gives the main page a signal section of its own. Join 15 comes out as the two pairs (15, 1)
  // and (18100, 15), the second signal being 0x46B4 in the bytes.
  main.focusJoin = 15;
  PageSpec settings = Page("Settings", 2);
  settings.colorFlag = 2;
  settings.controls = std::vector<ControlSpec>{{{0, 0, 40, 40}, "Button", 30, 4}};
  settings.hardKeys = std::vector<HardKeySpec>{{40, "(Return)"}, {41, "Main"}, {42, nullptr}};
  PageSpec popup = Page("Popup", 3, 1, 1);
  popup.controls = std::vector<ControlSpec>{{{5, 5, 50, 50}, "Test"}};
  PageSpec panel = Page("Panel", 4, 1, 0, 1);
  p.pages = std::vector<PageSpec>{main, settings, popup, panel};
  return p;
}

struct Compile {
  // false: the compile stops before the package, so that the output folder
  // can be read (cvtest::UnpackagedProject); true: the converter as it ships.
  bool asShipped = false;
  // Kept after the run so that a test can read the file list and the time stamp. Tests that
  // compare folders reset it first, so that whatever the destructor does to the disk is part of
  // the comparison.
  std::unique_ptr<CPanelProjectConversion> project;
  cvtest::RecordingSink sink;
  int begin = 0;
  // One entry for each page that was started, 1 or 0. The run stops at the first failing page, so
  // a 0 can only be the last entry and later pages have none.
  std::vector<int> pageResults;
  int convert = 0;
  int end = 0;
};

// Drives a compile in the order the design program uses.
void RunCompile(const ProjectSpec& spec, const std::string& projectName, Compile& c, qv::IProgressView* view = nullptr,
                void (*settings)(CPanelProjectConversion&) = nullptr) {
  // The panel is selected before the project object is built, and the sink and the progress view
  // are attached before BeginConvertProject, so that messages and cancels of the begin step reach
  // the test as well.
  cvtest::UsePanel(spec.panel);
  if (c.asShipped)
    c.project = std::make_unique<CPanelProjectConversion>();
  else
    c.project = std::make_unique<cvtest::UnpackagedProject>();
  CPanelProjectConversion& project = *c.project;
  project.SetCompileSink(&c.sink);
  project.SetProgressView(view);
  project.SetJoin(spec.join);
  project.SetProjectName(projectName.c_str());
  project.SetTarget("Generic");
  project.SetProjectType(static_cast<unsigned short>(spec.projectType));
  project.SetPageCountTotal(static_cast<int>(spec.pages.size()));
  project.SetCompileLog(spec.compileLog);
  project.SetPanelSize(SIZE{800, 600});
  c.begin = project.BeginConvertProject();
  // A failed begin leaves pageResults empty and both convert and end at 0. The project object
  // stays alive, so the caller can still inspect it.
  if (!c.begin) return;
  project.SetSoundFeedBack(spec.soundFeedback);
  project.SetSoundMute(0);
  project.SetClickMute(spec.clickMute);
  // Both groups are defined on each run, even for projects that have no such buttons. The older
  // converter test relies on this: it expects these calls recorded with exactly these values.
  const int members[] = {20, 21};
  project.IniInterlockGroup(1);
  project.SetInterlockGroup("G", 0, 2, members);
  project.IniSequenceGroup(1);
  project.SetSequenceGroup(10, 0, "30,31,");
  // The hook runs after the setters above and before the first page, so it can override the sound
  // settings or add files, pads and times. It is a plain function pointer: a lambda passed here
  // cannot capture anything.
  if (settings) settings(project);
  for (const PageSpec& ps : spec.pages) {
    // The page lives for one turn of the loop, and its controls for a shorter time inside it. Each
    // page is therefore closed and destroyed before the next one begins and before the project
    // itself is converted.
    CPanelPageConversion page(&project);
    page.SetName(ps.name);
    page.SetJoin(ps.join);
    page.SetSubPage(ps.subpage);
    page.SetPopupFlag(ps.popup);
    page.SetSubPageDisplayMode(ps.displayMode);
    page.SetFirstPage(ps.first);
    page.SetPageWidth(800);
    page.SetPageHeight(600);
    page.SetBackgroundColor(ps.color);
    page.SetBackgroundColorFlag(ps.colorFlag);
    page.SetDefaultFocusJoin(ps.focusJoin);
    // The table is sized first, because SetHardKeys below takes an index into it as its third
    // argument.
    page.InitialHardKeys(static_cast<int>(ps.hardKeys.size()));
    for (size_t i = 0; i < ps.hardKeys.size(); ++i)
      page.SetHardKeys(ps.hardKeys[i].join, ps.hardKeys[i].pageFlip, static_cast<int>(i), 1, 0);
    // A page that cannot begin is recorded as 0 and ends the loop without EndConvertPage. The
    // project level calls after the loop still run, which is how the tests see that an earlier
    // page failure turns the end result into 0.
    if (!page.BeginConvertPage()) {
      c.pageResults.push_back(0);
      break;
    }
    for (const ControlSpec& cs : ps.controls) {
      TestControl control(&page, cs.states, 1, cs.type);
      control.SetPosition(cs.position);
      control.SetJoin(cs.join);
      control.SetFeedbackType(cs.feedback);
      control.SetInterlockName(cs.interlock);
      for (int i = 0; i < cs.states; ++i) control.Inactive(i).SetFaceColor(cs.face);
      control.Convert();
    }
    const int result = page.Convert();
    // The page is ended even when Convert failed, and the two results are joined into one entry: 1
    // only if both succeeded.
    const int end = page.EndConvertPage();
    c.pageResults.push_back(result && end);
    if (!result || !end) break;
  }
  // Reached after a cancelled or failed page too. EndConvertProject is the call whose result
  // decides the compile, so it has to be made for the old output to be kept or the new output put
  // in place.
  c.convert = project.Convert();
  c.end = project.EndConvertProject();
}

// ---- reading the output back ----------------------------------------------

std::map<std::string, std::vector<BYTE>> Snapshot(const fs::path& folder) {
  // Maps each regular file's path relative to the folder to its bytes, so that comparing two
  // snapshots finds added, missing, renamed and changed files at once. Empty directories do not
  // show, and a folder that does not exist gives an empty map.
  std::map<std::string, std::vector<BYTE>> files;
  if (!fs::exists(folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = qvtest::ReadFileBytes(e.path().string());
  return files;
}

// Direct children only, files and directories alike. A leftover temporary folder or backup beside
// the output therefore shows up as an extra name. The iterator throws if the folder does not
// exist.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Walks the sections of a page file and checks their framing; returns the
// strings of the string pool by position.
struct PageSections {
  std::vector<std::vector<BYTE>> display;  // records
  // Indexed by string position, the number that page table entries and hard keys use to refer to a
  // name.
  std::vector<std::string> strings;
  std::vector<std::pair<int, int>> pageTable;  // join, string position
  std::vector<std::vector<BYTE>> touch;
  std::vector<std::vector<BYTE>> hardKeys;
  std::vector<std::vector<BYTE>> signals;  // the blocks of the section as one
  DWORD signalCount = 0;
  // Offsets from the start of the page data as read from the table; 0 means the slot has no
  // section.
  DWORD slots[16] = {};
};

// The page data starts with sixteen 4-byte offsets, 64 bytes in all. Sections must follow each
// other in slot order without gaps, the first one at 64. Each is parsed to its own end, and that
// end must meet the offset of the next. Results are appended to out, so pass a fresh PageSections.
// The flag lsb gives the byte order of the panel, not of the machine.
testing::AssertionResult ReadSections(const cvtest::Frame& f, bool lsb, PageSections& out) {
  const cvtest::PageFile p = cvtest::ReadPage(f, lsb);
  if (p.data.size() < 64) return testing::AssertionFailure() << "no table";
  if (f.payloadLength != f.payload.size()) return testing::AssertionFailure() << "data length " << f.payloadLength;
  std::vector<int> present;
  for (int i = 0; i < 16; ++i) {
    out.slots[i] = p.offsets[i];
    if (p.offsets[i]) present.push_back(i);
  }
  for (int i = 13; i < 16; ++i)
    if (p.offsets[i]) return testing::AssertionFailure() << "slot " << i << " used";
  // Where the next section has to begin. It starts behind the table and moves to the end of each
  // section in turn, so a gap, an overlap or swapped sections fail at the first slot concerned.
  size_t expected = 64;
  for (size_t k = 0; k < present.size(); ++k) {
    const int slot = present[k];
    if (p.offsets[slot] != expected) return testing::AssertionFailure() << "slot " << slot << " at " << p.offsets[slot];
    const size_t end = k + 1 < present.size() ? p.offsets[present[k + 1]] : p.data.size();
    size_t at = expected;
    auto u32 = [&](size_t o) { return p.At(o); };
    // Reads a 4-byte count and then that many records. With fixed at 0 a record's first 4 bytes
    // give its length, which includes those 4 bytes; otherwise each record has the fixed length. A
    // record reaching past the section's end makes it return false.
    auto counted = [&](std::vector<std::vector<BYTE>>* into, size_t fixed) -> bool {
      const DWORD count = u32(at);
      at += 4;
      for (DWORD i = 0; i < count; ++i) {
        // On a least significant first panel the size bytes 00 00 00 0C would read as 0x0C000000,
        // about 201 million, and fail the bounds check. The test below recognises that one record
        // by its bytes and puts the size back to 12.
        size_t size = fixed ? fixed : u32(at);
        // The page background record's size and kind are most significant
        // byte first on every panel type but 5.
        if (!fixed && at + 8 <= end && cvtest::BE32(&p.data.at(at)) == 12 && cvtest::BE32(&p.data.at(at + 4)) == 6)
          size = 12;
        // A size of 0 would leave the position where it is, so that the same bytes would be taken
        // as record after record until the count ran out.
        if (size == 0 || at + size > end) return false;
        if (into)
          into->emplace_back(p.data.begin() + static_cast<long>(at), p.data.begin() + static_cast<long>(at + size));
        at += size;
      }
      return true;
    };
    bool ok = true;
    // Slots without a case of their own are skipped whole, so for them only the start offset is
    // checked. A test that needs such a section, like the sound section in slot 6, reads it by
    // hand.
    switch (slot) {
      case 0: ok = counted(&out.display, 0); break;
      case 2: ok = counted(&out.touch, 28); break;
      case 4:
        for (;;) {
          // Each string is a length and that many bytes, and a length of 0 ends the pool. The
          // length is most significant byte first even when lsb is set. It may count a closing
          // zero, so strnlen cuts the text at the first zero byte. A length that runs out of the
          // data makes at() throw.
          const DWORD n = cvtest::BE32(&p.data.at(at));
          at += 4;
          if (n == 0) break;
          const char* s = reinterpret_cast<const char*>(&p.data.at(at));
          out.strings.emplace_back(s, strnlen(s, n));
          at += n;
        }
        break;
      case 7: {
        // Entries are 4 bytes: a 2-byte join and a 2-byte string position. The strings sit in slot
        // 4, ahead of this slot, but the positions are resolved by the tests and not here.
        const DWORD count = u32(at);
        at += 4;
        for (DWORD i = 0; i < count; ++i, at += 4)
          out.pageTable.emplace_back(cvtest::U16(&p.data.at(at), lsb), cvtest::U16(&p.data.at(at + 2), lsb));
        break;
      }
      case 8: {
        // The count is kept apart from the bytes because the length of a block is not worked out
        // here. All that follows up to the section's end is taken as one piece, so in a last
        // section it can include padding.
        out.signalCount = u32(at);
        at += 4;
        out.signals.emplace_back(p.data.begin() + static_cast<long>(at), p.data.begin() + static_cast<long>(end));
        at = end;
        break;
      }
      case 10:
        // Each record opens with its own length, the 2-byte value 8. The first word that is not 8
        // ends the list, and the 4 bytes found there must be 0.
        while (cvtest::U16(&p.data.at(at), lsb) == 8) {
          out.hardKeys.emplace_back(p.data.begin() + static_cast<long>(at), p.data.begin() + static_cast<long>(at + 8));
          at += 8;
        }
        if (u32(at) != 0) return testing::AssertionFailure() << "hard keys end without 0";
        at += 4;
        break;
      default: at = end; break;
    }
    if (!ok) return testing::AssertionFailure() << "slot " << slot << " framing";
    // The section ends where the next begins (the last one: within the padding).
    if (k + 1 < present.size() ? at != end : (at > end || end - at > 3))
      return testing::AssertionFailure() << "slot " << slot << " ends at " << at << " not " << end;
    // The next section is expected at the offset already taken from the table, which for all but
    // the last section equals the position just reached.
    expected = end;
  }
  return testing::AssertionSuccess();
}

// Uses EXPECT and returns an empty frame on failure, because ASSERT needs a function that returns
// void. The test goes on after a bad file and reports further mismatches against the empty frame.
cvtest::Frame MustParse(const fs::path& file) {
  std::string why;
  auto f = cvtest::ParseFrame(qvtest::ReadFileBytes(file.string()), &why);
  EXPECT_TRUE(f) << file << ": " << why;
  return f.value_or(cvtest::Frame{});
}

}  // namespace

TEST(Compile, AProjectBecomesItsFramedOutputFiles) {
  qvtest::TempDir dir;
  Compile c;
  RunCompile(DemoProject(), dir.file("Demo.qvz"), c);
  ASSERT_EQ(c.begin, 1);
  EXPECT_EQ(c.pageResults, std::vector<int>({1, 1, 1, 1}));
  EXPECT_EQ(c.convert, 1);
  EXPECT_EQ(c.end, 1);
  // The output folder takes the project file's name with the extension replaced: Demo.qvz becomes
  // Demo.pnl beside it.
  const fs::path out = dir.path() / "Demo.pnl";
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>({"Demo.pnl"}));  // no package probe, no backup
  const std::set<std::string> expected = {"FirstPage.qvinfo", "Main.qvpage",       "Settings.qvpage", "Popup.qvpage",
                                          "Panel.qvpage",     "~.Info.qvpage",     "~.Sound.qvpage",  "~.Logic.qvlogic",
                                          "~.popups.qvdata",  "~.LocalInfo.qvpage"};
  EXPECT_EQ(Entries(out), expected);

  // Every file: a whole frame with a good CRC, entered in the file list
  // with that CRC.
  std::map<std::string, DWORD> listed;
  // The size comparison below makes this work both ways: each expected file is looked up by name,
  // and an additional name in the list would raise the count above ten.
  for (const CFileEntry* e = c.project->GetFileList(); e; e = e->next) listed[e->name] = e->checksum;
  EXPECT_EQ(listed.size(), expected.size());
  const std::map<std::string, WORD> kinds = {{"FirstPage.qvinfo", 12},   {"Popup.qvpage", 2},
                                             {"Panel.qvpage", 2},        {"~.Logic.qvlogic", 14},
                                             {"~.LocalInfo.qvpage", 13}, {"~.popups.qvdata", 37}};
  for (const std::string& name : expected) {
    const cvtest::Frame f = MustParse(out / name);
    EXPECT_EQ(f.name, name);
    EXPECT_EQ(f.storedCrc, f.computedCrc) << name;
    EXPECT_EQ(listed[name], f.storedCrc) << name;
    EXPECT_EQ(f.time, c.project->GetTime32()) << name;
    EXPECT_EQ(f.flags, 0xA0000000u) << name;
    EXPECT_EQ(f.subKind, 0) << name;
    const auto kind = kinds.find(name);
    // Names missing from the table above, such as Main.qvpage and ~.Sound.qvpage, are expected to
    // be of kind 1.
    EXPECT_EQ(f.kind, kind == kinds.end() ? 1 : kind->second) << name;
  }

  EXPECT_EQ(Hex(MustParse(out / "FirstPage.qvinfo").payload), Hex(Bytes("00 00 00 0C 'Main.qvpage' 00")));

  // The page table of the info page: the return page, then every page
  // with a join that is not a popup, each naming its page file.
  PageSections info;
  ASSERT_TRUE(ReadSections(MustParse(out / "~.Info.qvpage"), false, info));
  std::vector<std::pair<int, std::string>> table;
  // The table holds string positions, so each is turned into its name before comparing. at()
  // throws on a position outside the pool.
  for (const auto& [join, pos] : info.pageTable) table.emplace_back(join, info.strings.at(static_cast<size_t>(pos)));
  EXPECT_EQ(table, (std::vector<std::pair<int, std::string>>{
                       {50, "~.RETURN_PAGE.QVPAGE"}, {1, "Main.qvpage"}, {2, "Settings.qvpage"}, {4, "Panel.qvpage"}}));

  // The main page: a background record and five control records; the
  // control off the page was left out.
  PageSections main;
  ASSERT_TRUE(ReadSections(MustParse(out / "Main.qvpage"), false, main));
  ASSERT_EQ(main.display.size(), 6u);
  // Size 12, kind 6, then the colour as a 16-bit word with five bits of red on top: 255 keeps its
  // upper five bits, 31, and 31 shifted left by 11 is 0xF800. Blue fills the low five bits
  // instead, which gives the 0x001F checked below.
  EXPECT_EQ(Hex(main.display[0]), "00 00 00 0C 00 00 00 06 F8 00 00 00");
  EXPECT_EQ(cvtest::BE32(&main.display[1][4]), 1u);
  EXPECT_EQ(cvtest::BE16(&main.display[1][26]), 10);
  EXPECT_EQ(cvtest::BE16(&main.display[1][36 + 14]), 0x001F);  // blue face
  EXPECT_EQ(cvtest::BE16(&main.display[5][28]), 2);            // two inactive states
  EXPECT_TRUE(main.touch.empty());
  // The default focus join: two pairs, sorted by their bytes (this panel
  // has no navigation, so the list keeps its blocks).
  EXPECT_EQ(main.signalCount, 2u);
  ASSERT_EQ(main.signals.size(), 1u);
  // Four 4-byte values forming the pairs (15, 1) and (18100, 15). In byte order 00 00 00 0F comes
  // before 00 00 46 B4.
  EXPECT_EQ(Hex(main.signals[0]), Hex(Bytes("00 00 00 0F 00 00 00 01 00 00 46 B4 00 00 00 0F")));
  // The dropped button spans 790 to 850 on a page 800 wide. Crossing the edge is enough to lose
  // it; it need not lie wholly outside. Leaving it out is a warning, and the compile still
  // succeeds.
  const std::vector<std::string> warnings = c.sink.Texts(qv::kCompileWarning);
  EXPECT_EQ(warnings, std::vector<std::string>(
                          {"[Main]:[Button]:Object is off the right of the page and has not been compiled."}));

  // Hard keys: "(Return)" is 0xFFFF; a page flip refers to its name in the
  // string pool, which starts with "PlaceHolder"; none is 0.
  PageSections settings;
  ASSERT_TRUE(ReadSections(MustParse(out / "Settings.qvpage"), false, settings));
  EXPECT_TRUE(settings.display.size() == 1u);  // no background record for colour flag 2
  // Three keys were set and four records are written: the first has join 0 and no flip. Joins 40,
  // 41 and 42 follow as 0x28, 0x29 and 0x2A, in the order they were set.
  ASSERT_EQ(settings.hardKeys.size(), 4u);
  EXPECT_EQ(Hex(settings.hardKeys[0]), "00 08 00 01 00 00 00 00");
  EXPECT_EQ(Hex(settings.hardKeys[1]), "00 08 00 01 00 28 FF FF");
  EXPECT_EQ(Hex(settings.hardKeys[2]), "00 08 00 01 00 29 00 01");
  EXPECT_EQ(Hex(settings.hardKeys[3]), "00 08 00 01 00 2A 00 00");
  // "PlaceHolder" takes up position 0, so that a flip to a real page never gets the value 0, which
  // means no flip. Main.qvpage is at position 1, the number in the record of join 41.
  EXPECT_EQ(settings.strings, std::vector<std::string>({"PlaceHolder", "Main.qvpage"}));

  // Subpages: the popup and the display-mode-1 subpage take touch over the
  // whole page.
  PageSections popup, panel;
  ASSERT_TRUE(ReadSections(MustParse(out / "Popup.qvpage"), false, popup));
  ASSERT_TRUE(ReadSections(MustParse(out / "Panel.qvpage"), false, panel));
  // The 28 bytes are seven 4-byte values. The third and fourth are 0x320 and 0x258, that is 800
  // and 600, the page size from RunCompile.
  ASSERT_EQ(popup.touch.size(), 1u);
  EXPECT_EQ(Hex(popup.touch[0]),
            Hex(Bytes("00 00 00 00 00 00 00 00 00 00 03 20 00 00 02 58 00 00 00 00 00 00 00 00 00 00 00 00")));
  EXPECT_EQ(panel.touch.size(), 1u);
  EXPECT_EQ(panel.display.size(), 1u);  // background only

  // System sounds.
  PageSections sound;
  ASSERT_TRUE(ReadSections(MustParse(out / "~.Sound.qvpage"), false, sound));
  EXPECT_EQ(sound.strings, std::vector<std::string>({"~.SOUNDFEEDBACK.qvsnd"}));

  // The logic script of the buttons, interlocks and sequence.
  const cvtest::Frame logic = MustParse(out / "~.Logic.qvlogic");
  const std::string text(logic.payload.begin(), logic.payload.begin() + static_cast<long>(logic.payloadLength));
  // The blocks follow the order of the buttons on the page. Join 10 carries its sequence joins 30
  // and 31 in both its press and its release block. The interlocked buttons name each other: the
  // block of 20 holds #R21 and the block of 21 holds #R20.
  EXPECT_EQ(text,
            "*P10\r\n#P10\r\n#S10\r\n#I30\r\n#I31\r\n"
            "*R10\r\n#R10\r\n#O30\r\n#O31\r\n"
            "*P11\r\n#T11\r\n#?11\r\n#S11\r\n#E#S511\r\n#C*R11\r\n"
            "*P20\r\n#R21\r\n#P20\r\n#S20\r\n"
            "*P21\r\n#R20\r\n#P21\r\n#S21\r\n");
  // The pulse button without a duration and the button off the page add no
  // block.

  // The compile log.
  const std::vector<std::string> lines = c.sink.Texts(qv::kCompileMessage);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "---------- Exporting ----------"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[Global Data]"), lines.end());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "."), 4);  // one per page file with a display list
  EXPECT_TRUE(c.sink.Texts(qv::kCompileFail).empty());
}

TEST(Compile, CancelHalfWayFailsAndKeepsThePreviousOutput) {
  qvtest::TempDir dir;
  {
    Compile first;
    RunCompile(DemoProject(), dir.file("Demo.qvz"), first);
    ASSERT_EQ(first.end, 1);
  }
  const auto before = Snapshot(dir.path());
  ASSERT_FALSE(before.empty());
  // Three cancel points, from the first pump to well into the pages. The expectation on
  // pageResults below also pins them to the page phase: if a change makes a compile pump less
  // often, 12 may fall behind the last page and the check fails.
  for (int pumps : {1, 3, 12}) {
    ProjectSpec changed = DemoProject();
    // The changed colour and the additional page make the second project's output differ from the
    // first, so that a single file put in place before the cancel would show in the snapshot.
    changed.pages[0].color = RGB(0, 255, 0);
    changed.pages.push_back(Page("Extra", 9));
    cvtest::CancelAfter view(pumps);
    Compile c;
    RunCompile(changed, dir.file("Demo.qvz"), c, &view);
    EXPECT_EQ(c.begin, 1);
    EXPECT_EQ(c.end, 0) << pumps;
    EXPECT_NE(std::find(c.pageResults.begin(), c.pageResults.end(), 0), c.pageResults.end());
    // The project is destroyed before the folder is read, so temporary files it removes only at
    // that point do not count as leftovers, while those it forgets do.
    c.project.reset();
    EXPECT_EQ(Snapshot(dir.path()), before) << "cancelled after " << pumps << " pumps";
  }
}

TEST(Compile, AFailingWriteFailsAndKeepsThePreviousOutput) {
  qvtest::TempDir dir;
  {
    Compile first;
    RunCompile(DemoProject(), dir.file("Demo.qvz"), first);
    ASSERT_EQ(first.end, 1);
  }
  const auto before = Snapshot(dir.path());
  // Files may not grow past 200 bytes: the main page file cannot be
  // written whole.
  struct rlimit old {};
  // The old limit is saved because it applies to the whole process: the test program's own output
  // files and the tests that follow would be cut off at 200 bytes too.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Exceeding the file size limit raises SIGXFSZ, whose default action ends the process. With the
  // signal ignored the write returns an error instead, and the compile can report it.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays as it was, so that an unprivileged
  // process may raise the soft limit again afterwards.
  small.rlim_cur = 200;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Compile c;
  RunCompile(DemoProject(), dir.file("Demo.qvz"), c);
  // Limit and handler are put back before the first check on the result, so that a failing
  // assertion cannot leave the process with the small limit.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(c.end, 0);
  const auto errors = c.sink.Texts(qv::kCompileError);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "Could not write the file \"Main.qvpage\".");
  EXPECT_EQ(c.sink.Texts(qv::kCompileFail).size(), 1u);
  c.project.reset();
  EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST(Compile, AFailedFirstCompileLeavesNoOutputAndNamesStayInTheFolder) {
  qvtest::TempDir dir;
  fs::create_directory(dir.path() / "out");
  ProjectSpec spec = DemoProject();
  // Inserted as the second page, which explains the results {1, 0}: Main succeeds, the bad name
  // fails at once, and Settings, Popup and Panel are never started.
  spec.pages.insert(spec.pages.begin() + 1, Page("../escape", 5));
  Compile c;
  RunCompile(spec, dir.file("out/Demo.qvz"), c);
  EXPECT_EQ(c.end, 0);
  EXPECT_EQ(c.pageResults, std::vector<int>({1, 0}));
  EXPECT_EQ(c.sink.Texts(qv::kCompileError),
            std::vector<std::string>(
                {"The page name \"../escape\" cannot be used as a file name; the page has not been compiled."}));
  EXPECT_EQ(c.sink.Texts(qv::kCompileFail).size(), 1u);
  c.project.reset();
  // From out/Demo.pnl the name "../escape" would land in out itself, so an empty out proves that
  // neither it nor the output folder was left behind. The check on the parent folder covers one
  // level further up.
  EXPECT_TRUE(fs::is_empty(dir.path() / "out"));
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>({"out"}));
}

TEST(Compile, ARecompileReplacesFilesAndKeepsOnesItNoLongerWrites) {
  qvtest::TempDir dir;
  {
    ProjectSpec spec = DemoProject();
    // Only the first compile has this page. Its file has to survive the second compile on disk,
    // yet must be missing from the second file list. In a package the same page is removed, as the
    // package test further down shows.
    spec.pages.push_back(Page("Old", 8));
    Compile c;
    RunCompile(spec, dir.file("Demo.qvz"), c);
    ASSERT_EQ(c.end, 1);
  }
  const auto oldMain = qvtest::ReadFileBytes(dir.file("Demo.pnl/Main.qvpage"));
  ProjectSpec spec = DemoProject();
  spec.pages[0].color = RGB(0, 255, 0);
  Compile c;
  RunCompile(spec, dir.file("Demo.qvz"), c);
  ASSERT_EQ(c.end, 1);
  EXPECT_NE(qvtest::ReadFileBytes(dir.file("Demo.pnl/Main.qvpage")), oldMain);
  EXPECT_TRUE(fs::exists(dir.path() / "Demo.pnl/Old.qvpage"));
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>({"Demo.pnl"}));
  EXPECT_EQ(c.project->IsFileAlreadyInFileList("Old.qvpage", 0, 0), 0);
}

TEST(Compile, InitialSignalsOfPadsResolutionsOutputsEffectsAndPointers) {
  qvtest::TempDir dir;
  ProjectSpec spec;
  spec.panel = "Signals";
  spec.pages = std::vector<PageSpec>{Page("Main", 1)};
  Compile c;
  // The values are mostly distinct, so that each can be found again in the signal list: device 77,
  // serial number 9, resolution 1024 by 768, and the refresh rate given as text but expected as
  // the number 75.
  RunCompile(spec, dir.file("Demo.qvz"), c, nullptr, [](CPanelProjectConversion& p) {
    p.SetPadArea(1);
    p.SetComm_2(2);
    p.SetDeviceID_2(77);
    p.SetPadType_1(3);
    p.SetSerialNum_2(9);
    p.SetResolutionX(1024);
    p.SetResolutionY(768);
    p.SetRefreshRate("75");
    p.SetConfig("2X2 layout");
    p.SetAdditionalOutput(0, 1, 2);
    p.SetAdditionalOutput(1, 3, 4);
    p.SetAdditionalOutput(2, 5, 6);
    p.SetTranslucent(50);
    p.SetMousePointerType(4);
    p.SetSubPageZOrder(1);
  });
  ASSERT_EQ(c.end, 1);
  PageSections signals;
  ASSERT_TRUE(ReadSections(MustParse(dir.path() / "Demo.pnl/~.Initial_Signals.qvpage"), false, signals));
  ASSERT_EQ(signals.signalCount, 1u);
  std::vector<DWORD> values;
  // Cuts the block into 4-byte values, most significant byte first as this panel writes them. The
  // loop condition drops a remainder shorter than four bytes.
  for (size_t i = 0; i + 4 <= signals.signals[0].size(); i += 4) values.push_back(cvtest::BE32(&signals.signals[0][i]));
  // The values 24 and, near the start, the second 2 are counts of the signal and value pairs that
  // follow them. Adding or removing a signal changes the count as well as the pairs. The
  // translucency 50 appears as 32767, half of 65535 with the fraction dropped.
  const std::vector<DWORD> want = {2,     2,     17971, 1,     18226, 1,     24,    17209, 3,     17205, 2,
                                   17206, 0,     17215, 0,     17211, 77,    17212, 9,     17907, 1024,  17908,
                                   768,   17909, 4,     17910, 75,    26035, 3,     26036, 1,     26039, 3,
                                   26040, 1,     26043, 0,     26044, 2,     26037, 3,     26045, 4,     26041,
                                   3,     26038, 5,     26042, 5,     26046, 6,     19000, 32767, 18241, 4};
  EXPECT_EQ(values, want);
}

TEST(Compile, InitialSignalsOfAPadTableAndNoPageWhenNothingIsToInitialise) {
  qvtest::TempDir dir;
  {
    ProjectSpec spec;
    spec.panel = "Pads";
    spec.pages = std::vector<PageSpec>{Page("Main", 1)};
    Compile c;
    RunCompile(spec, dir.file("Pads.qvz"), c, nullptr, [](CPanelProjectConversion& p) {
      p.SetPadArea(1);
      p.IniPadArea(10);  // the panel has signals for eight
      // The last two arguments vary with the index, 100 + i and i, so each entry can be told apart
      // in the output: entry 7 must show 107 and 7.
      for (int i = 0; i < 10; ++i) p.SetPadData(i, 1, 0, 100 + i, i);
      p.SetPadData(10, 1, 1, 1, 1);  // outside the table: ignored
    });
    ASSERT_EQ(c.end, 1);
    PageSections signals;
    ASSERT_TRUE(ReadSections(MustParse(dir.path() / "Pads.pnl/~.Initial_Signals.qvpage"), false, signals));
    std::vector<DWORD> values;
    for (size_t i = 0; i + 4 <= signals.signals[0].size(); i += 4)
      values.push_back(cvtest::BE32(&signals.signals[0][i]));
    // Three leading values, then eight entries of three pairs each, 8 * 6 = 48 values. The third
    // leading value is the pair count, 8 * 3 = 24. Entries 8 and 9 of the table leave no trace.
    ASSERT_EQ(values.size(), 3u + 8 * 6);
    EXPECT_EQ(values[2], 24u);
    // Entry i: (type, d), (comm, comm value of (a, b)), (serial, c).
    EXPECT_EQ(std::vector<DWORD>(values.begin() + 3, values.begin() + 9),
              std::vector<DWORD>({17209, 0, 17205, 1, 17206, 100}));
    EXPECT_EQ(std::vector<DWORD>(values.end() - 6, values.end()), std::vector<DWORD>({17256, 7, 17252, 1, 17253, 107}));
  }
  {
    // The same single page on the plain panel with nothing set: the file must not be written at
    // all, rather than written with an empty list.
    ProjectSpec spec;
    spec.pages = std::vector<PageSpec>{Page("Main", 1)};
    Compile c;
    RunCompile(spec, dir.file("Plain.qvz"), c);
    ASSERT_EQ(c.end, 1);
    EXPECT_FALSE(fs::exists(dir.path() / "Plain.pnl/~.Initial_Signals.qvpage"));
  }
}

TEST(Compile, SystemSoundsAreListedOnlyWhenSet) {
  qvtest::TempDir dir;
  ProjectSpec spec;
  spec.pages = std::vector<PageSpec>{Page("Main", 1)};
  // Only the click mute is set, and the sound feedback stays 0, so the string pool must hold one
  // name and not also the feedback sound the demo project lists.
  spec.clickMute = 5;
  Compile c;
  RunCompile(spec, dir.file("Demo.qvz"), c);
  ASSERT_EQ(c.end, 1);
  const cvtest::Frame f = MustParse(dir.path() / "Demo.pnl/~.Sound.qvpage");
  PageSections sound;
  ASSERT_TRUE(ReadSections(f, false, sound));
  EXPECT_EQ(sound.strings, std::vector<std::string>({"~.CLICKMUTE.qvsnd"}));
  // ReadSections checks only where slot 6 begins, so its content is read here directly: a 4-byte
  // count, then the first twelve bytes behind it.
  const cvtest::PageFile p = cvtest::ReadPage(f, false);
  const size_t at = p.offsets[6];
  ASSERT_NE(at, 0u);
  EXPECT_EQ(p.At(at), 2u);
  EXPECT_EQ(
      Hex(std::vector<BYTE>(p.data.begin() + static_cast<long>(at) + 4, p.data.begin() + static_cast<long>(at) + 16)),
      "00 05 01 00 00 00 00 05 00 00 00 00");
}

TEST(Compile, LeastSignificantFirstPanelsWriteTablesAndCountsInTheirOrder) {
  // The page background record: size 12 and kind 6 least significant byte
  // first on panel type 5, most significant byte first on type 14 as on
  // every other type; its colour (red as the word F800 and a zero word) in
  // the panel's order on both.
  const struct {
    const char* panel;
    const char* background;
  } cases[] = {{"Type5", "0C 00 00 00 06 00 00 00 00 F8 00 00"}, {"GenericLSB", "00 00 00 0C 00 00 00 06 00 F8 00 00"}};
  for (const auto& k : cases) {
    qvtest::TempDir dir;
    ProjectSpec spec = DemoProject();
    spec.panel = k.panel;
    Compile c;
    RunCompile(spec, dir.file("Demo.qvz"), c);
    ASSERT_EQ(c.end, 1) << k.panel;
    const cvtest::Frame f = MustParse(dir.path() / "Demo.pnl/Main.qvpage");
    EXPECT_EQ(f.storedCrc, f.computedCrc) << k.panel;
    PageSections main;
    // The second argument makes the offsets, counts and record sizes be read least significant
    // byte first. Read the other way round, the first offset 64 would be 0x40000000, far beyond
    // the data.
    ASSERT_TRUE(ReadSections(f, true, main)) << k.panel;
    EXPECT_EQ(main.slots[0], 64u) << k.panel;
    ASSERT_EQ(main.display.size(), 6u) << k.panel;
    EXPECT_EQ(Hex(main.display[0]), k.background) << k.panel;
    EXPECT_EQ(cvtest::LE32(&main.display[1][0]), main.display[1].size()) << k.panel;
    EXPECT_EQ(cvtest::LE16(&main.display[1][26]), 10) << k.panel;
    PageSections info;
    ASSERT_TRUE(ReadSections(MustParse(dir.path() / "Demo.pnl/~.Info.qvpage"), true, info)) << k.panel;
    // The return page comes first with the project's join 50. Its name is at position 0 here,
    // since the info page's pool begins with it and has no placeholder in front.
    EXPECT_EQ(info.pageTable.front(), std::make_pair(50, 0)) << k.panel;
  }
}

TEST(Compile, OtherProjectTypesGoToTheOlderConverter) {
  qvtest::TempDir dir;
  // The recorded calls are kept outside the project object, so calls of an earlier test in the
  // same process would shift every index checked below.
  oldcvt::ClearRecordedCalls();
  ProjectSpec spec;
  spec.projectType = 1;
  spec.soundFeedback = 7;
  spec.pages = std::vector<PageSpec>{Page("Main", 1)};
  Compile c;
  RunCompile(spec, dir.file("Old.qvz"), c);
  EXPECT_EQ(c.end, 1);
  const auto& calls = oldcvt::RecordedCalls();
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(calls[0], "BeginConvertProject(null, 0, \"" + dir.file("Old.qvz") + "\", \"Generic\", 1, progress)");
  EXPECT_EQ(calls[1], "IniInterlockGroup(1)");
  EXPECT_EQ(calls[2], "SetInterlockGroup(\"G\", 0, 2, [20 21])");
  EXPECT_EQ(calls[3], "IniSequenceGroup(1)");
  EXPECT_EQ(calls[4], "SetSequenceGroup(10, 0, \"30,31,\")");
  // The red background appears as 255 because a COLORREF keeps red in its lowest byte.
  EXPECT_EQ(calls[5], "BeginConvertPage(800, 600, 1, 255, 0, \"Main\", null, null, 0, 0, 0, 1)");
  // RunCompile sets the sound feedback before any group or page, yet the older converter receives
  // it after the page has begun. The position in the list is part of what is checked.
  EXPECT_EQ(calls[6], "SetSoundFeedBackInPanel(7)");
  EXPECT_EQ(calls.back(), "EndConvertProject()");
  // Its files are the older converter's: no generic page files.
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir.path() / "Old.pnl")) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Main.qvopage", "~.Project.qvodata"}));
}

TEST(Compile, ASaveAsCompileOnlyRunSucceedsWithoutPages) {
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  cvtest::UnpackagedProject project;
  project.SetProjectName(dir.file("Copy.qvz").c_str());
  project.SetProjectType(3);
  project.SetSaveAsCompileOnly(1);
  EXPECT_EQ(project.BeginConvertProject(), 1);
  // The old project's name is set between begin and end, the same order as in the package tests of
  // this mode. No page is compiled and Demo.qvz does not exist, and the run still has to succeed.
  project.SetOldProjectName(dir.file("Demo.qvz").c_str());
  EXPECT_EQ(project.EndConvertProject(), 1);
  EXPECT_TRUE(fs::is_directory(dir.path() / "Copy.pnl"));
}

// ---- the package -------------------------------------------------------------

namespace {

// The names are sorted, so a comparison says nothing about the order of entries in the archive.
// Lists compared with the result must be sorted in the same way.
std::vector<std::string> ArchiveNames(const std::string& archive) {
  std::vector<qv::zip::Entry> entries;
  EXPECT_TRUE(qv::zip::ListEntries(archive, entries)) << archive;
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<BYTE> Stored(const std::string& archive, const std::string& name) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(qv::zip::ReadEntry(archive, name, bytes)) << name;
  return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// Kept in byte order, as std::sort leaves the names: capitals before small letters and "~" behind
// both, so "~.Sound.qvpage" precedes "~.popups.qvdata". Tests compare it directly with
// ArchiveNames, so a new name has to go in at its sorted place.
const std::vector<std::string> kDemoFiles = {
    "FirstPage.qvinfo", "Main.qvpage",        "Panel.qvpage",    "Popup.qvpage",   "Settings.qvpage",
    "~.Info.qvpage",    "~.LocalInfo.qvpage", "~.Logic.qvlogic", "~.Sound.qvpage", "~.popups.qvdata"};

// Fixed times 600 seconds apart, so that the stamp in a frame tells which of two compiles wrote
// it. They are passed to RunCompile as its settings hook, like the two functions below.
void AtFirstTime(CPanelProjectConversion& p) { p.SetCompileTime(1700000000); }
void AtSecondTime(CPanelProjectConversion& p) { p.SetCompileTime(1700000600); }
void WithAFileFromOutside(CPanelProjectConversion& p) { p.AddToFileList("../evil.qvimg", 0, 0, 0, 0, 0, 0, 0, 0); }
// A listed file that was never written: the archive cannot take it.
void WithAMissingFile(CPanelProjectConversion& p) { p.AddToFileList("Missing.qvpage", 0, 0, 0, 0, 0, 0, 0, 0); }

}  // namespace

// With asShipped set the project name doubles as the archive path: the compile writes Demo.pnl,
// packs it into Demo.qvz and removes the folder.
TEST(Package, AShippedCompileEndsInAPackageOfEveryFile) {
  qvtest::TempDir dir;
  Compile c;
  c.asShipped = true;
  RunCompile(DemoProject(), dir.file("Demo.qvz"), c);
  EXPECT_EQ(c.end, 1);
  EXPECT_TRUE(c.sink.Texts(qv::kCompileError).empty());
  c.project.reset();
  // The files went into the package; the emptied output folder is gone.
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>({"Demo.qvz"}));
  const std::string archive = dir.file("Demo.qvz");
  EXPECT_EQ(ArchiveNames(archive), kDemoFiles);
  std::string names;
  for (const std::string& n : kDemoFiles) names += (names.empty() ? "" : " ") + n;
  EXPECT_EQ(ReadByPython(archive), names + " None\n");
  for (const std::string& n : kDemoFiles) {
    const auto frame = cvtest::ParseFrame(Stored(archive, n));
    ASSERT_TRUE(frame) << n;
    EXPECT_EQ(frame->storedCrc, frame->computedCrc) << n;
    EXPECT_EQ(frame->name, n);
  }
  const std::vector<std::string> lines = c.sink.Texts(qv::kCompileMessage);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[Adding Data]"), lines.end());
}

TEST(Package, ARecompileUpdatesThePackageFileByFileAndKeepsTheRemapFile) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("Demo.qvz");
  {
    ProjectSpec spec = DemoProject();
    spec.pages.push_back(Page("Old", 8));
    Compile c;
    c.asShipped = true;
    RunCompile(spec, archive, c, nullptr, AtFirstTime);
    ASSERT_EQ(c.end, 1);
  }
  {
    qv::zip::Writer zip;  // a remap file that an earlier tool put there
    ASSERT_TRUE(zip.Open(archive, true));
    ASSERT_TRUE(zip.AddBytes("~.QLT_Join_Number_Remap.qvremap", "remap", 5, 0));
    ASSERT_TRUE(zip.Close());
  }
  const auto oldMain = Stored(archive, "Main.qvpage");
  const auto oldSettings = Stored(archive, "Settings.qvpage");
  // Apart from the time stamp the second project differs in two ways: Main has another colour and
  // the page Old is missing. That gives one file to replace and one to remove, while Settings
  // stays the same.
  ProjectSpec spec = DemoProject();
  spec.pages[0].color = RGB(0, 255, 0);
  Compile c;
  c.asShipped = true;
  RunCompile(spec, archive, c, nullptr, AtSecondTime);
  ASSERT_EQ(c.end, 1);
  c.project.reset();
  std::vector<std::string> expected = kDemoFiles;
  expected.push_back("~.QLT_Join_Number_Remap.qvremap");
  // The remap name was added at the end but belongs between "~.Logic.qvlogic" and
  // "~.Sound.qvpage", so the list is sorted again before comparing.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ArchiveNames(archive), expected);  // Old.qvpage is gone, the remap file stays
  EXPECT_NE(Stored(archive, "Main.qvpage"), oldMain);
  // An unchanged file keeps its entry, stamped with the first compile.
  EXPECT_EQ(Stored(archive, "Settings.qvpage"), oldSettings);
  // Bytes 4 to 7 of a frame are its time. The entry still says 1700000000 and not 1700000600, so a
  // file that differs only in its stamp counts as unchanged and its old entry is kept.
  EXPECT_EQ(cvtest::BE32(&oldSettings[4]), 1700000000u);
  EXPECT_EQ(Entries(dir.path()), std::set<std::string>({"Demo.qvz"}));
  const std::vector<std::string> lines = c.sink.Texts(qv::kCompileMessage);
  for (const char* phase : {"[Removing Data]", "[Updating Data]"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), phase), lines.end()) << phase;
}

TEST(Package, AnArchiveOfAnotherZipWriterIsWrittenAnewWithItsRemapFile) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("Demo.qvz");
  // The archive holds one file that no compile writes and one remap file. Only the remap file may
  // be carried over; the stale page must disappear together with the old archive.
  qvtest::WriteFileBytes(
      archive, cvtest::HandMadeZip({{"Stale.qvpage", "stale"}, {"~.QLT_Join_Number_Remap.qvremap", "remap"}}, 0x0314));
  Compile c;
  c.asShipped = true;
  RunCompile(DemoProject(), archive, c);
  ASSERT_EQ(c.end, 1);
  c.project.reset();
  std::vector<std::string> expected = kDemoFiles;
  expected.push_back("~.QLT_Join_Number_Remap.qvremap");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ArchiveNames(archive), expected);
  EXPECT_EQ(Stored(archive, "~.QLT_Join_Number_Remap.qvremap"), Bytes("'remap'"));
  // After the compile the archive is recognised as one of the built-in writer, which is the
  // condition for updating it in place next time.
  EXPECT_EQ(IsBuiltInZipArchive(archive.c_str()), 1);
}

TEST(Package, AFileTheArchiveCannotTakeFailsTheCompileAndKeepsThePreviousPackage) {
  const struct {
    void (*settings)(CPanelProjectConversion&);
    const char* error;
  } cases[] = {
      {WithAFileFromOutside,
       "The file \"../evil.qvimg\" cannot go into the package: it lies outside the output folder."},
      // Found while the entries are read and deflated together, and
      // reported as a failed entry always was.
      {WithAMissingFile,
       "An unknown error occurred while creating the compiled QVZ file. Project may need to be recompiled."},
  };
  for (const auto& k : cases) {
    // Each error is tried with and without a package already there. Without one the snapshot taken
    // before is empty, so the failed compile must leave neither a partial archive nor an output
    // folder.
    for (const bool existing : {false, true}) {
      qvtest::TempDir dir;
      const std::string archive = dir.file("Demo.qvz");
      if (existing) {
        Compile first;
        first.asShipped = true;
        RunCompile(DemoProject(), archive, first);
        ASSERT_EQ(first.end, 1);
      }
      const auto before = Snapshot(dir.path());
      Compile c;
      c.asShipped = true;
      RunCompile(DemoProject(), archive, c, nullptr, k.settings);
      EXPECT_EQ(c.end, 0);
      EXPECT_EQ(c.sink.Texts(qv::kCompileError), std::vector<std::string>({k.error})) << existing;
      c.project.reset();
      EXPECT_EQ(Snapshot(dir.path()), before) << k.error << " " << existing;
    }
  }
}

TEST(Package, ACancelWhilePackagingKeepsThePreviousPackage) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("Demo.qvz");
  // A limit of 1 << 30 is never reached in practice, so this view only counts the pumps of a
  // complete compile.
  cvtest::CancelAfter counter(1 << 30);
  {
    Compile first;
    first.asShipped = true;
    RunCompile(DemoProject(), archive, first, &counter);
    ASSERT_EQ(first.end, 1);
  }
  const auto before = Snapshot(dir.path());
  ProjectSpec changed = DemoProject();
  changed.pages[0].color = RGB(0, 255, 0);
  // The last pumps of a compile are those of the packaging.
  cvtest::CancelAfter view(counter.pumps - 2);
  Compile c;
  c.asShipped = true;
  RunCompile(changed, archive, c, &view);
  EXPECT_EQ(c.pageResults, std::vector<int>({1, 1, 1, 1}));
  EXPECT_EQ(c.end, 0);
  c.project.reset();
  EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST(Package, LargeFontPanelsKeepCommonFilesInTheirFolderAndTheLoadOrderAtTheRoot) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("Demo.qvz");
  std::vector<std::string> expected;
  // On this panel each file moves into "common/" except ~.LocalInfo.qvpage, which stays at the
  // root next to the added ~.LoadLogic.ini.
  for (const std::string& n : kDemoFiles) expected.push_back(n == "~.LocalInfo.qvpage" ? n : "common/" + n);
  expected.push_back("~.LoadLogic.ini");
  std::sort(expected.begin(), expected.end());
  for (int round = 0; round < 2; ++round) {  // written whole, then updated
    ProjectSpec spec = DemoProject();
    spec.panel = "BigFonts";
    // The second round starts from the package of the first. The changed colour makes sure that at
    // least one file in the folder really has to be replaced.
    if (round == 1) spec.pages[0].color = RGB(0, 255, 0);
    Compile c;
    c.asShipped = true;
    RunCompile(spec, archive, c);
    ASSERT_EQ(c.end, 1) << round;
    c.project.reset();
    EXPECT_EQ(ArchiveNames(archive), expected) << round;
    const auto load = Stored(archive, "~.LoadLogic.ini");
    ASSERT_GT(load.size(), 12u);
    // The text starts behind the first twelve bytes of the entry; "[Header]" with its line end is
    // ten characters, hence the range 12 to 22.
    EXPECT_EQ(std::string(load.begin() + 12, load.begin() + 22), "[Header]\r\n");
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>({"Demo.qvz"})) << round;
  }
}

TEST(Compile, TheFontStepWritesTheRegisteredFontsAndConsumesTheList) {
  // The using declaration makes the member callable from the test, so that the font step can be
  // run alone, without a begin, pages or an end.
  struct Probe : CPanelProjectConversion {
    using CPanelProjectConversion::CompileTextFonts;
  };
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  {
    // Nothing registered: nothing to write, no error.
    cvtest::RecordingSink sink;
    Probe project;
    project.SetCompileSink(&sink);
    EXPECT_EQ(project.CompileTextFonts("Demo"), 1);
    EXPECT_EQ(project.GetErrorCount(), 0);
  }
  cvtest::RecordingSink sink;
  Probe project;
  project.SetCompileSink(&sink);
  project.SetProjectName((dir.path().string() + "/Demo.qvz").c_str());
  // BeginConvertProject is not called here, so the output path has to be set by hand after the
  // project name and before the fonts are written.
  ASSERT_EQ(project.SetOutputFilesPath(), 1);
  LOGFONTA font{};
  font.lfHeight = -12;
  std::strcpy(font.lfFaceName, "Arial");
  // The font is registered on this project, which owns the list that CompileTextFonts reads. The
  // checks below follow it all the way: the list is emptied, and the font file is on disk and in
  // the file list.
  ASSERT_NE(RegisterTextFont(&font, &project, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(project.CompileTextFonts("Demo"), 1);
  EXPECT_EQ(sink.Texts(qv::kCompileError), std::vector<std::string>());
  EXPECT_EQ(project.TextFonts().Head(), nullptr);  // the list is consumed
  ASSERT_NE(project.GetFileList(), nullptr);
  EXPECT_STREQ(project.GetFileList()->name, "Arial_009_0400.qvfon");
  EXPECT_TRUE(std::filesystem::exists(dir.file("Demo.pnl/Arial_009_0400.qvfon")));
}

TEST(Package, AColdFirePackageCarriesItsManifestOfEveryFile) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("Demo.qvz");
  ProjectSpec spec = DemoProject();
  spec.panel = "ColdFire";
  Compile c;
  c.asShipped = true;
  RunCompile(spec, archive, c);
  ASSERT_EQ(c.end, 1);
  c.project.reset();
  std::vector<std::string> expected = kDemoFiles;
  expected.push_back("~.Manifest.dat");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ArchiveNames(archive), expected);
  const auto manifest = cvtest::ParseFrame(Stored(archive, "~.Manifest.dat"));
  ASSERT_TRUE(manifest);
  const std::vector<BYTE>& p = manifest->payload;
  // The two bytes at 26 hold the number of entries. They count the ten demo files and not the
  // manifest itself, although the archive then has eleven entries.
  ASSERT_EQ(cvtest::BE16(&p[26]), kDemoFiles.size());
  // Each entry carries the first twelve bytes of its file in the package.
  size_t at = 36;
  // An entry is laid out as a 2-byte tag 0x8001, a 2-byte entry length, twelve bytes copied from
  // the file, a 2-byte name length and the name at offset 18. The file is looked up by the name
  // read, so the order of the entries does not matter.
  for (size_t i = 0; i < kDemoFiles.size(); ++i) {
    ASSERT_EQ(cvtest::BE16(&p[at]), 0x8001);
    const std::string name(reinterpret_cast<const char*>(&p[at + 18]), cvtest::BE16(&p[at + 16]));
    const auto file = Stored(archive, name);
    EXPECT_EQ(std::vector<BYTE>(p.begin() + static_cast<long>(at + 4), p.begin() + static_cast<long>(at + 16)),
              std::vector<BYTE>(file.begin(), file.begin() + 12))
        << name;
    // Steps by the length the entry itself states, so a wrong length makes the tag check of the
    // next turn fail. Behind the last entry another tag, 0x0101, must follow.
    at += cvtest::BE16(&p[at + 2]);
  }
  EXPECT_EQ(cvtest::BE16(&p[at]), 0x0101);
}

TEST(Package, ASaveAsCompileOnlyRunRenewsTheInfoPageAndKeepsItsFlags) {
  qvtest::TempDir dir;
  {
    Compile first;
    first.asShipped = true;
    RunCompile(DemoProject(), dir.file("Demo.qvz"), first);
    ASSERT_EQ(first.end, 1);
  }
  // The run works on a copy of the finished package under a new name, as a save under another name
  // leaves it. No page is compiled; only the info page inside is expected to change.
  fs::copy_file(dir.path() / "Demo.qvz", dir.path() / "Copy.qvz");
  cvtest::UsePanel("Generic");
  cvtest::RecordingSink sink;
  CPanelProjectConversion project;
  project.SetCompileSink(&sink);
  project.SetProjectName(dir.file("Copy.qvz").c_str());
  project.SetProjectType(3);
  project.SetSaveAsCompileOnly(1);
  project.SetPGN(1);  // not read: the old info page says PNG=false
  EXPECT_EQ(project.BeginConvertProject(), 1);
  project.SetOldProjectName(dir.file("Demo.qvz").c_str());
  EXPECT_EQ(project.EndConvertProject(), 1);
  EXPECT_TRUE(sink.Texts(qv::kCompileError).empty());
  const auto frame = cvtest::ParseFrame(Stored(dir.file("Copy.qvz"), "~.LocalInfo.qvpage"));
  ASSERT_TRUE(frame);
  const std::string text(frame->payload.begin(), frame->payload.end());
  // The renewed page names the copy and no longer Demo.qvz, while the three flags keep the values
  // from the old page. The entry list stays the same, so the info page was replaced and not added
  // a second time.
  EXPECT_NE(text.find("QVZ=Copy.qvz\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Video=false\r\nRGB=false\r\nPNG=false\r\n"), std::string::npos) << text;
  EXPECT_EQ(ArchiveNames(dir.file("Copy.qvz")), kDemoFiles);
}

TEST(Package, ASaveAsCompileOnlyRunWithoutAPackageWritesNothing) {
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  cvtest::RecordingSink sink;
  CPanelProjectConversion project;
  project.SetCompileSink(&sink);
  project.SetProjectName(dir.file("Copy.qvz").c_str());
  project.SetProjectType(3);
  project.SetSaveAsCompileOnly(1);
  // Neither Copy.qvz nor Demo.qvz exists. With nothing to renew the run still reports success
  // without an error, and it must not create an archive.
  EXPECT_EQ(project.BeginConvertProject(), 1);
  project.SetOldProjectName(dir.file("Demo.qvz").c_str());
  EXPECT_EQ(project.EndConvertProject(), 1);
  EXPECT_TRUE(sink.Texts(qv::kCompileError).empty());
  EXPECT_FALSE(fs::exists(dir.path() / "Copy.qvz"));
}

TEST(Compile, APageWhoseBackgroundPictureCannotBeReadFailsNamingThePictureAndThePage) {
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  cvtest::RecordingSink sink;
  cvtest::UnpackagedProject project;
  project.SetCompileSink(&sink);
  project.SetProjectName(dir.file("Demo.qvz").c_str());
  project.SetProjectType(3);
  project.SetCompileLog(1);
  ASSERT_EQ(project.BeginConvertProject(), 1);
  CPanelPageConversion page(&project);
  page.SetName("Main");
  page.SetJoin(1);
  page.SetPageWidth(800);
  page.SetPageHeight(600);
  // The picture is named but never created in the temporary folder, so reading it has to fail. The
  // resource is a local of the test and outlives its use by the page.
  const std::string missing = dir.file("back.bmp");
  CImageResource resource(kImageResourceType, missing.c_str());
  page.SetImageRes(&resource);
  page.SetImageFileName("back.bmp");
  EXPECT_EQ(page.BeginConvertPage(), 0);
  const std::vector<std::string> errors = sink.Texts(qv::kCompileError);
  ASSERT_EQ(errors.size(), 1u);
  // rfind with start position 0 can match only at the beginning, so this tests the prefix: page,
  // part and full picture path. The reason behind the colon is left open.
  EXPECT_EQ(errors[0].rfind("[Main]:[Image]:The picture \"" + missing + "\" cannot be compiled: ", 0), 0u) << errors[0];
  // The page failed at its begin and was never converted; ending the project must still report the
  // failure.
  EXPECT_EQ(project.EndConvertProject(), 0);
}

TEST(Compile, AnUncreatableProjectFileEndsTheCompileAtBegin) {
  cvtest::UsePanel("Generic");
  cvtest::RecordingSink sink;
  CPanelProjectConversion project;
  project.SetCompileSink(&sink);
  project.SetProjectName("/no/such/folder/Demo.qvz");
  project.SetProjectType(3);
  // The parent folder does not exist, so begin itself returns 0. RunCompile leaves early on the
  // same result, before any group or page is set.
  EXPECT_EQ(project.BeginConvertProject(), 0);
  EXPECT_EQ(sink.Texts(qv::kCompileError),
            std::vector<std::string>({"Could not compile this project because the project pathname is too long."}));
}
