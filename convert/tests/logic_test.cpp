// The logic script: button, interlock, sequence, toggle, pulse and hard-key
// blocks, the regrouping by event and the logic file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "convtest.h"
#include "qvconvert/msgscript.h"
#include "qvtest/testsupport.h"

using cvtest::TestControl;

namespace {

// The defaults let a row give only join and feedback. The table shows how the rest is used: the
// interlock name with feedback 3, the duration with feedback 4, and a logicOnly of 1 suppresses
// the block.
struct ButtonSpec {
  int join;
  int feedback;
  const char* interlock = nullptr;
  int duration = 0;
  int logicOnly = 0;
};

// Names need not be unique: the "interlock" row has two entries called "G", and the members of
// both are reset.
struct Group {
  const char* name;
  std::vector<int> members;
};

// The member list is text that the logic parses. A number counts only when a comma follows it, so
// "5,6,7" yields 5 and 6.
struct Sequence {
  int trigger;
  const char* members;
};

// One row: the input for a new project and the script expected from it, before and after the
// regrouping.
struct LogicCase {
  const char* what;
  std::vector<ButtonSpec> buttons;
  std::vector<int> hardKeys;  // after the buttons
  std::vector<Group> interlocks;
  std::vector<Sequence> sequences;
  const char* raw;      // the text as appended
  const char* grouped;  // the text of the logic file
};

// Runs one row through its own project and returns the script as appended; the regrouped text goes
// to the second argument. Interlock groups and sequences are set up before the buttons, since the
// block of a button already contains the lines that come from them.
std::string Emit(const LogicCase& c, std::string* grouped) {
  CPanelProjectConversion project;
  project.SetProjectType(3);
  CPanelPageConversion page(&project);
  CPanelLogic* logic = project.GetOrCreateLogic();
  // The number of groups is announced first, then each one is stored under its index. The
  // sequences below follow the same pattern.
  logic->IniInterlockGroup(static_cast<int>(c.interlocks.size()));
  for (size_t i = 0; i < c.interlocks.size(); ++i)
    logic->SetInterlockGroup(c.interlocks[i].name, static_cast<int>(i),
                             static_cast<int>(c.interlocks[i].members.size()), c.interlocks[i].members.data());
  logic->IniSequenceGroup(static_cast<int>(c.sequences.size()));
  for (size_t i = 0; i < c.sequences.size(); ++i)
    logic->SetSequenceGroup(c.sequences[i].trigger, static_cast<int>(i), c.sequences[i].members);
  for (const ButtonSpec& b : c.buttons) {
    // The button lives for one turn of the loop, while the text is read after it. Whatever the
    // script needs from a button must therefore be taken during AddButtonLogic.
    TestControl button(&page, 1, 1, "Button");
    button.SetJoin(b.join);
    button.SetFeedbackType(b.feedback);
    // Null for rows without a group. With feedback 3 that means no other join is reset and only
    // the button's own press lines appear.
    button.SetInterlockName(b.interlock);
    button.SetDuration(b.duration);
    button.SetLogicOnly(b.logicOnly);
    logic->AddButtonLogic(&button);
  }
  // Hard keys come after the buttons because a key whose join already has a block adds nothing: in
  // the last row key 10 is dropped, key 40 is written, and key 0 gives no block.
  for (int k : c.hardKeys) logic->AddHardKeyLogic(k);
  // Taken before the regrouping, so it is the appended text whatever GroupByEvent does with it.
  const std::string raw = logic->GetText();
  logic->GroupByEvent();
  grouped->clear();
  // Joining each header to its body gives back one text that can be compared with the row.
  for (const auto& g : logic->GetEventGroups()) *grouped += g.header + g.body;
  return raw;
}

}  // namespace

// Some rows need reading with the numbers in mind. A toggle's off state is its join plus 500, so
// join 10 runs the sequence of trigger 510 in the "#E" branch. An interlock resets the other
// members of its own group before it sets itself: join 10 in "G" resets 11, 12 and 14, but not 13,
// which is only in "H". A pulse resets its join inside the press block, after "#D5", and its
// release block is empty; join 21 with duration 0 writes nothing.
TEST(Logic, EmissionTable) {
  cvtest::UsePanel("Generic");
  const std::vector<LogicCase> cases = {
      {"feedback 1",
       {{10, 1}},
       {},
       {},
       {},
       "*P10\r\n#P10\r\n#S10\r\n*R10\r\n#R10\r\n",
       "*P10\r\n#P10\r\n#S10\r\n*R10\r\n#R10\r\n"},
      {"one block per join",
       {{10, 1}, {10, 1}, {10, 2}},
       {},
       {},
       {},
       "*P10\r\n#P10\r\n#S10\r\n*R10\r\n#R10\r\n",
       "*P10\r\n#P10\r\n#S10\r\n*R10\r\n#R10\r\n"},
      {"nothing to emit", {{0, 1}, {11, 0}, {12, 1, nullptr, 0, 1}, {13, 7}}, {}, {}, {}, "", ""},
      // Toggles: "#E" and "#C" have no line end. Above join 500 the off
      // branch has no "#S" line, so "#E" runs straight into "#C"; "#C" runs
      // into the release header, which then is no header of its own: the
      // release lines stay in the press block.
      {"toggle above join 500",
       {{600, 2}},
       {},
       {},
       {},
       "*P600\r\n#T600\r\n#?600\r\n#S600\r\n#E#C*R600\r\n",
       "*P600\r\n#T600\r\n#?600\r\n#S600\r\n#E#C*R600\r\n"},
      {"toggle",
       {{11, 2}},
       {},
       {},
       {},
       "*P11\r\n#T11\r\n#?11\r\n#S11\r\n#E#S511\r\n#C*R11\r\n",
       "*P11\r\n#T11\r\n#?11\r\n#S11\r\n#E#S511\r\n#C*R11\r\n"},
      {"toggle with an off sequence",
       {{10, 2}},
       {},
       {},
       {{510, "1,2,"}, {10, "3,"}},
       "*P10\r\n#T10\r\n#?10\r\n#S10\r\n#I3\r\n#E#S510\r\n#I1\r\n#I2\r\n#C*R10\r\n#O3\r\n",
       "*P10\r\n#T10\r\n#?10\r\n#S10\r\n#I3\r\n#E#S510\r\n#I1\r\n#I2\r\n#C*R10\r\n#O3\r\n"},
      {"interlock",
       {{10, 3, "G"}},
       {},
       {{"G", {10, 11, 12}}, {"H", {10, 13}}, {"G", {14}}},
       {},
       "*P10\r\n#R11\r\n#R12\r\n#R14\r\n#P10\r\n#S10\r\n",
       "*P10\r\n#R11\r\n#R12\r\n#R14\r\n#P10\r\n#S10\r\n"},
      {"interlock without a group name",
       {{10, 3}},
       {},
       {{"G", {10, 11}}},
       {},
       "*P10\r\n#P10\r\n#S10\r\n",
       "*P10\r\n#P10\r\n#S10\r\n"},
      {"interlock with its sequence",
       {{10, 3, "G"}},
       {},
       {{"G", {10, 11}}},
       {{10, "P4,P5,"}},
       "*P10\r\n#R11\r\n#P10\r\n#S10\r\n#I4\r\n#I5\r\n#O4\r\n#O5\r\n",
       "*P10\r\n#R11\r\n#P10\r\n#S10\r\n#I4\r\n#I5\r\n#O4\r\n#O5\r\n"},
      {"pulse",
       {{20, 4, nullptr, 5}, {21, 4, nullptr, 0}},
       {},
       {},
       {},
       "*P20\r\n#P20\r\n#S20\r\n#D5\r\n#R20\r\n*R20\r\n",
       "*P20\r\n#P20\r\n#S20\r\n#D5\r\n#R20\r\n*R20\r\n"},
      {"sequence with a final comma",
       {{30, 1}},
       {},
       {},
       {{30, "5,6,7,"}},
       "*P30\r\n#P30\r\n#S30\r\n#I5\r\n#I6\r\n#I7\r\n*R30\r\n#R30\r\n#O5\r\n#O6\r\n#O7\r\n",
       "*P30\r\n#P30\r\n#S30\r\n#I5\r\n#I6\r\n#I7\r\n*R30\r\n#R30\r\n#O5\r\n#O6\r\n#O7\r\n"},
      {"a number after the last comma is no member",
       {{30, 1}},
       {},
       {},
       {{30, "5,6,7"}},
       "*P30\r\n#P30\r\n#S30\r\n#I5\r\n#I6\r\n*R30\r\n#R30\r\n#O5\r\n#O6\r\n",
       "*P30\r\n#P30\r\n#S30\r\n#I5\r\n#I6\r\n*R30\r\n#R30\r\n#O5\r\n#O6\r\n"},
      {"the logic wizard's member list",
       {{30, 1}},
       {},
       {},
       {{30, "P5,P6,"}},
       "*P30\r\n#P30\r\n#S30\r\n#I5\r\n#I6\r\n*R30\r\n#R30\r\n#O5\r\n#O6\r\n",
       "*P30\r\n#P30\r\n#S30\r\n#I5\r\n#I6\r\n*R30\r\n#R30\r\n#O5\r\n#O6\r\n"},
      {"sequence skips its trigger and stray characters",
       {{30, 1}},
       {},
       {},
       {{30, "5, 30,x7,"}},
       "*P30\r\n#P30\r\n#S30\r\n#I5\r\n#I7\r\n*R30\r\n#R30\r\n#O5\r\n#O7\r\n",
       "*P30\r\n#P30\r\n#S30\r\n#I5\r\n#I7\r\n*R30\r\n#R30\r\n#O5\r\n#O7\r\n"},
      {"high joins have no set line and are emitted once",
       {{1200, 1}, {1200, 1}},
       {1200},
       {},
       {},
       "*P1200\r\n#P1200\r\n*R1200\r\n#R1200\r\n",
       "*P1200\r\n#P1200\r\n*R1200\r\n#R1200\r\n"},
      {"hard keys pass through unless a button has the join",
       {{10, 1}},
       {10, 40, 0},
       {},
       {},
       "*P10\r\n#P10\r\n#S10\r\n*R10\r\n#R10\r\n*P40\r\n#P40\r\n#S40\r\n*R40\r\n#R40\r\n",
       "*P10\r\n#P10\r\n#S10\r\n*R10\r\n#R10\r\n*P40\r\n#P40\r\n#S40\r\n*R40\r\n#R40\r\n"},
  };
  // No row puts two blocks of the same event into the script, so raw and grouped text are equal in
  // each of them. Merging is left to the next test.
  for (const LogicCase& c : cases) {
    std::string grouped;
    EXPECT_EQ(Emit(c, &grouped), c.raw) << c.what;
    EXPECT_EQ(grouped, c.grouped) << c.what;
  }
}

// Blocks come out in the order in which their events first appear: "*P10", "%P22000", "*R10". The
// second press block is moved up behind the first, ahead of the "%P22000" that stood between them.
TEST(Logic, RegroupingMergesBlocksOfOneEvent) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelLogic logic(&project);
  // Besides the repeated header, this input has a line ahead of any header, an empty line and a
  // bare line feed. The empty line is gone from the result and the bare line feed comes out as a
  // full line end.
  logic.AppendText("#X1\r\n*P10\r\n#P10\r\n\r\n%P22000\r\n#TP5\r\n*P10\r\n#A\r\n*R10\n#R10\r\n");
  logic.GroupByEvent();
  std::string text;
  for (const auto& g : logic.GetEventGroups()) text += g.header + g.body;
  // The line before the first header is dropped; both press blocks of join
  // 10 share one header; a lone line feed ends a line too.
  EXPECT_EQ(text, "*P10\r\n#P10\r\n#A\r\n%P22000\r\n#TP5\r\n*R10\r\n#R10\r\n");
}

namespace {

// A project saved in a temporary folder, whose logic file can be written and read back. The
// directory is declared before the project, so it is created first and destroyed last, after the
// project that writes into it.
struct LogicFileFixture {
  explicit LogicFileFixture(const char* panel) {
    cvtest::UsePanel(panel);
    project = std::make_unique<CPanelProjectConversion>();
    // The name has to be set before the output path, which follows from it: "Demo.qvz" leads to
    // the folder "Demo.pnl" that Read looks in.
    project->SetProjectName((dir.path().string() + "/Demo.qvz").c_str());
    project->SetProjectType(3);
    EXPECT_EQ(project->SetOutputFilesPath(), 1);
  }
  // Reads the logic file from disk and splits it into its frame. If that fails, the reason is
  // recorded as a test failure and an empty frame is returned, so callers can go on to their own
  // checks without testing an optional.
  cvtest::Frame Read() {
    std::string why;
    auto f = cvtest::ParseFrame(qvtest::ReadFileBytes(dir.file("Demo.pnl/~.Logic.qvlogic")), &why);
    EXPECT_TRUE(f) << why;
    return f.value_or(cvtest::Frame{});
  }
  qvtest::TempDir dir;
  std::unique_ptr<CPanelProjectConversion> project;
};

}  // namespace

// Follows one button from its block to the framed file and the project's file list. The stored
// length covers the text only, five lines of 6 bytes, while the payload is filled with zeros to 32
// bytes.
TEST(LogicFile, TextIsFramedAndEndsWithZeros) {
  LogicFileFixture fx("Generic");
  CPanelPageConversion page(fx.project.get());
  TestControl button(&page, 1, 1, "Button");
  button.SetJoin(10);
  button.SetFeedbackType(1);
  fx.project->GetOrCreateLogic()->AddButtonLogic(&button);
  fx.project->GetLogic()->WriteLogicFile();
  const cvtest::Frame f = fx.Read();
  EXPECT_EQ(f.kind, 14);
  EXPECT_EQ(f.flags, 0xA0000000u);
  EXPECT_EQ(f.name, "~.Logic.qvlogic");
  EXPECT_EQ(f.storedCrc, f.computedCrc);
  EXPECT_EQ(f.time, fx.project->GetTime32());
  EXPECT_EQ(f.payloadLength, 30u);
  // The length 32 is given because a string built from the literal alone would end at the first
  // zero and lose the padding from the comparison.
  EXPECT_EQ(std::string(f.payload.begin(), f.payload.end()),
            std::string("*P10\r\n#P10\r\n#S10\r\n*R10\r\n#R10\r\n\0\0", 32));
  // The entry is read through this pointer below, so a null must end the test here.
  ASSERT_NE(fx.project->GetFileList(), nullptr);
  EXPECT_STREQ(fx.project->GetFileList()->name, "~.Logic.qvlogic");
  // The file list has to carry the same checksum as the frame on disk.
  EXPECT_EQ(fx.project->GetFileList()->checksum, f.storedCrc);
}

// Checks the toggle's unusual line ends in the file itself, with a second button after it. The
// "*P20" header starts a line of its own and so opens a new block, whereas the toggle's "*R600"
// does not.
TEST(LogicFile, AToggleButtonIsWrittenAsThePanelReadsIt) {
  LogicFileFixture fx("Generic");
  CPanelPageConversion page(fx.project.get());
  TestControl toggle(&page, 1, 1, "Button");
  toggle.SetJoin(600);
  toggle.SetFeedbackType(2);
  TestControl press(&page, 1, 1, "Button");
  press.SetJoin(20);
  press.SetFeedbackType(1);
  fx.project->GetOrCreateLogic()->AddButtonLogic(&toggle);
  fx.project->GetLogic()->AddButtonLogic(&press);
  fx.project->GetLogic()->WriteLogicFile();
  const cvtest::Frame f = fx.Read();
  // The toggle's "#E" and "#C" have no line end: with no off line above join
  // 500 "#E" meets "#C", and "#C" meets the release header, which stays in
  // the press block. 39 + 30 bytes of text and three zero bytes.
  EXPECT_EQ(f.payloadLength, 69u);
  EXPECT_EQ(std::string(f.payload.begin(), f.payload.end()),
            std::string("*P600\r\n#T600\r\n#?600\r\n#S600\r\n#E#C*R600\r\n"
                        "*P20\r\n#P20\r\n#S20\r\n*R20\r\n#R20\r\n\0\0\0",
                        72));
  EXPECT_EQ(f.storedCrc, f.computedCrc);
}

// The payload is filled up to the next multiple of four and gains a whole word of zeros when the
// text already ends on one. Text of 0 bytes gives 4, 30 gives 32, 69 gives 72 and 44 gives 48, so
// at least one zero follows the text.
TEST(LogicFile, EmptyScriptAndFullWordsStillEndWithZeros) {
  {
    LogicFileFixture fx("Generic");
    fx.project->GetOrCreateLogic()->WriteLogicFile();
    const cvtest::Frame f = fx.Read();
    EXPECT_EQ(f.payloadLength, 0u);
    EXPECT_EQ(qvtest::Hex(f.payload), "00 00 00 00");
  }
  {
    LogicFileFixture fx("Generic");
    // The headers in this script are all different and there are no empty lines, so regrouping
    // keeps the length and the sums beside the calls hold for the file.
    fx.project->GetOrCreateLogic()->AppendText("*P1\r\n#P1\r\n");  // 10 bytes, then *P1 grouped
    fx.project->GetLogic()->AppendText("*P12\r\n#R1\r\n");         // 6 + 5 bytes: 21 in all
    fx.project->GetLogic()->AppendText("#P3\r\n");                 // 5 more: 26
    fx.project->GetLogic()->AppendText("#R3333\r\n");              // 8 more: 34
    fx.project->GetLogic()->AppendText("#S1\r\n#S2\r\n");          // 10 more: 44, a multiple of 4
    fx.project->GetLogic()->WriteLogicFile();
    const cvtest::Frame f = fx.Read();
    EXPECT_EQ(f.payloadLength, 44u);
    EXPECT_EQ(f.payload.size(), 48u);
    EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(f.payload.end() - 4, f.payload.end())), "00 00 00 00");
  }
}

// The keys of the panel are added when the file is written, after what the script already holds;
// that is why key 2 stands before key 1. The trailing blocks go last, under a "*P0" header.
TEST(LogicFile, PanelHardKeysPassThroughAndTrailingBlocksFollowStarP0) {
  LogicFileFixture fx("HardKeys");
  CPanelLogic* logic = fx.project->GetOrCreateLogic();
  logic->AddHardKeyLogic(2);  // already there: the file adds key 1 only
  // Allocated here and never deleted here: once appended, it is left to the logic's list.
  CDataBlock* trailing = new CDataBlock;
  trailing->Allocate(8);
  // Copies exactly the 8 characters, without the terminator, and the size is then set by hand to
  // match. A different text needs all three numbers changed.
  std::memcpy(trailing->data, "#AB1,0\r\n", 8);
  trailing->size = 8;
  trailing->AppendTo(&logic->GetTrailingBlocks());
  logic->WriteLogicFile();
  const cvtest::Frame f = fx.Read();
  const std::string text = "*P2\r\n#P2\r\n#S2\r\n*R2\r\n#R2\r\n*P1\r\n#P1\r\n#S1\r\n*R1\r\n#R1\r\n*P0\r\n#AB1,0\r\n";
  EXPECT_EQ(f.payloadLength, text.size());
  // Compares only as many bytes as the text has, here 63, and leaves the padding out.
  EXPECT_EQ(std::string(f.payload.begin(), f.payload.begin() + static_cast<long>(text.size())), text);
}

namespace {

// Redirects the project's file lookup to a given folder, so a test can supply the keyboard file or
// leave it out without touching the folder of the test program.
class KeyboardProject : public CPanelProjectConversion {
 public:
  explicit KeyboardProject(std::string folder) : m_folder(std::move(folder)) {}
  // Replaces a string: the old one is freed and a newly allocated path is returned. A caller must
  // keep the result and not use the old pointer again.
  char* GetFullFilePath(char* old, const char* fileName) override {
    FreeString(old);
    return CopyString(nullptr, (m_folder + "/" + fileName).c_str());
  }

 private:
  std::string m_folder;
};

}  // namespace

// Covers a missing keyboard file, the file with an argument of 5, and the file with 0. Only the
// non-zero argument adds the block of join 23150 after the file's text.
TEST(LogicFile, TheInternalKeyboardIsReadBesideTheProgram) {
  cvtest::UsePanel("Generic");
  qvtest::TempDir dir;
  KeyboardProject project(dir.path().string());
  CPanelLogic logic(&project);
  logic.AddInternalKeyboard(5);
  // The same logic object finds the file later on, so a failed lookup must not be remembered.
  EXPECT_EQ(logic.GetText(), "");  // no keyboard file: nothing
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the next call reads it.
  std::ofstream(dir.file("QLT Internal Keyboard.dat"), std::ios::binary) << "*P23100\r\n#P23100\r\n";
  logic.AddInternalKeyboard(5);
  EXPECT_EQ(logic.GetText(), "*P23100\r\n#P23100\r\n*P23150\r\n#P23150\r\n#ST32780,4\r\n*R23150\r\n#R23150\r\n");
  // Without this the last check would also see the text of the call before it.
  logic.ResetText();
  logic.AddInternalKeyboard(0);
  EXPECT_EQ(logic.GetText(), "*P23100\r\n#P23100\r\n");
}

// This body runs in two processes. The first prepares a folder and starts a copy of the test
// program from there; the copy takes the branch at the top and does the actual check.
TEST(LogicFile, TheKeyboardBesideAProgramInAFolderNamedBeyondAsciiIsRead) {
  if (qvtest::IsCopyOfTestProgram()) {
    // The copy started below: its folder holds the keyboard file.
    cvtest::UsePanel("Generic");
    // The plain project class, not the one with the redirected path, because the real lookup
    // beside the program is what is being tested.
    CPanelProjectConversion project;
    CPanelLogic logic(&project);
    logic.AddInternalKeyboard(0);
    EXPECT_EQ(logic.GetText(), "*P23100\r\n#P23100\r\n");
    return;
  }
  qvtest::TempDir dir;
  // The name is split into two literals because a hex escape takes in every hex digit that
  // follows: the "f" would otherwise become part of "\xBC".
  const std::filesystem::path folder = dir.path() /
                                       "Pr\xC3\xBC"
                                       "fstand";  // "Prüfstand" in UTF-8
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "QLT Internal Keyboard.dat", std::ios::binary) << "*P23100\r\n#P23100\r\n";
  // The name passed here has to stay equal to the name of this test, so rename both together. A
  // result of 0 from the copy stands for success.
  EXPECT_EQ(qvtest::RunThisProgramFrom(folder, "LogicFile.TheKeyboardBesideAProgramInAFolderNamedBeyondAsciiIsRead"),
            0);
}

// ---- focus navigation ----------------------------------------------------------

namespace {

// Builds the navigation script for records supplied by the callback. That is a plain function
// pointer, so the lambdas in the table can't capture anything. The text is returned as a string of
// its own, since the project ends with this function.
std::string Navigation(void (*fill)(CPanelProjectConversion&)) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  fill(project);
  CPanelLogic* logic = project.GetOrCreateLogic();
  logic->BuildFocusNavigation();
  return logic->GetText();
}

// Passes the address of the list head, so the first record of an empty list can become its head.
void Add(CPanelProjectConversion& p, CPanelProjectConversion::NavigationList which, CPanelMsgScript* r) {
  r->AddMe2List(&p.GetNavigationList(which));
}

// Sets just the three common fields. The record is allocated with new, and the caller has to link
// it into a list or delete it.
CPanelMsgScript* Record(int focus, int pulse, int target) {
  auto* r = new CPanelMsgScript;
  r->focusJoin = focus;
  r->pulseJoin = pulse;
  r->target = target;
  return r;
}

}  // namespace

// In the expected text, 18100 is compared with a record's focus join and set to its target: moving
// from 10 to 11 tests for 10, resets it, sets 11 and stores 11. The pulse join 5 is kept in 18107,
// so the release block can tell which pulse to end and then clears the value. The top, left,
// bottom, right and select lists give the headers 18100 to 18104 in that order. The forward list
// is headed by the record's own analog join, here "%R40".
TEST(FocusNavigation, RecordsBecomeDirectionBlocks) {
  struct Case {
    const char* what;
    void (*fill)(CPanelProjectConversion&);
    const char* text;
  };
  const Case cases[] = {
      {"no records", [](CPanelProjectConversion&) {}, ""},
      {"a move up with a pulse",
       [](CPanelProjectConversion& p) { Add(p, CPanelProjectConversion::kNavTop, Record(10, 5, 11)); },
       "%P18100\r\n#AEQ18100,10\r\n#TP5\r\n#AS18107,5\r\n#R10\r\n#P11\r\n#AS18100,11\r\n#B\r\n#C\r\n"
       "%R18100\r\n#AEQ18107,5\r\n#TR5\r\n#AS18107,0\r\n#C\r\n"},
      {"a move into a forward slot",
       [](CPanelProjectConversion& p) { Add(p, CPanelProjectConversion::kNavRight, Record(10, 0, 18121)); },
       "%P18103\r\n#AEQ18100,10\r\n#AS18118,0\r\n#R10\r\n#ASD18121,1\r\n#ACA18121,18100\r\n#B\r\n#C\r\n%R18103\r\n"},
      {"a pass-through",
       [](CPanelProjectConversion& p) {
         CPanelMsgScript* r = Record(10, 0, 30);
         r->passThrough = 1;
         Add(p, CPanelProjectConversion::kNavLeft, r);
       },
       "%P18101\r\n#AEQ18100,10\r\n#P30\r\n#R30\r\n#B\r\n#C\r\n%R18101\r\n"},
      {"a ramping slider with no steps",
       [](CPanelProjectConversion& p) {
         CPanelMsgScript* r = Record(10, 0, 0);
         r->kind = 1;
         r->rampFlag = 1;
         r->conditionJoin = 7;
         r->analogJoin = 3;
         r->rampValue = 9;
         Add(p, CPanelProjectConversion::kNavBottom, r);
       },
       "%P18102\r\n#AEQ18100,10\r\n#!7\r\n#E\r\n#AL3,0\r\n#AK3,1\r\n#AH3,65535\r\n#AA3,3\r\n#AC3,1\r\n#AW3,1\r\n"
       "#AF3,10\r\n#AZ3,1310\r\n#AV3,9\r\n#AB3,0\r\n#TA3\r\n#AP3\r\n#B\r\n#C\r\n#B\r\n#C\r\n"
       "%R18102\r\n#AEQ18100,10\r\n#AX3\r\n#C\r\n"},
      {"a select of every join",
       [](CPanelProjectConversion& p) {
         // The target -1 is written as 65535. The release block compares 18111 with the analog
         // join 6, not with the pulse join 4 stored there on the press.
         CPanelMsgScript* r = Record(10, 4, -1);
         r->analogJoin = 6;
         Add(p, CPanelProjectConversion::kNavSelect, r);
       },
       "%P18104\r\n#AEQ18100,10\r\n#P65535\r\n#R65535\r\n#TP4\r\n#AS18111,4\r\n#B\r\n#C\r\n"
       "%R18104\r\n#AEQ18111,6\r\n#TR6\r\n#AS18111,0\r\n#C\r\n"},
      {"a sub-page forward",
       [](CPanelProjectConversion& p) {
         CPanelMsgScript* r = Record(12, 0, 0);
         r->analogJoin = 40;
         Add(p, CPanelProjectConversion::kNavSubpageForward, r);
       },
       "%R40\r\n#AEQ18118,12\r\n#AS18118,0\r\n#ASD18100,0\r\n#ASD18120,1\r\n#ACA18120,18100\r\n#B\r\n#C\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Navigation(c.fill), c.text) << c.what;
}

// With no navigation records, all that can be seen is what happens to the earlier text: its two
// "*P10" blocks end up in one event group, the script's own text is empty afterwards and the raw
// flag is set.
TEST(FocusNavigation, TheTextWrittenBeforeIsRegroupedAndTheFileIsRaw) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelLogic* logic = project.GetOrCreateLogic();
  logic->AppendText("*P10\r\n#P10\r\n*P10\r\n#S10\r\n");
  logic->BuildFocusNavigation();
  EXPECT_EQ(logic->GetRawFlag(), 1);
  ASSERT_EQ(logic->GetEventGroups().size(), 1u);
  EXPECT_EQ(logic->GetEventGroups()[0].body, "#P10\r\n#S10\r\n");
  EXPECT_EQ(logic->GetText(), "");
}

// The first list record with the given focus join is copied, and its focus join and ordinary
// target move by the offset: 10 becomes 1010 and 300 becomes 1300. A focus join that is not in the
// list gives null. The result belongs to the caller, hence the unique_ptr.
TEST(FocusNavigation, ADuplicateMovesTheJoinsByTheOffset) {
  CPanelMsgScript* list = Record(10, 0, 300);
  list->next = Record(10, 0, 18125);
  // The remaining 13 entries are zero, and the size passed below counts them too.
  const int enter[16] = {1, 2, 3};
  std::unique_ptr<CPanelMsgScript> a(
      CPanelProjectConversion::DuplicatScript(10, list, enter, 16, 1000, 7, 2, 0, nullptr, 0));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->focusJoin, 1010);
  EXPECT_EQ(a->target, 1300);
  EXPECT_EQ(a->subpageOffset, 1000);
  EXPECT_EQ(a->forwardTableSize, 16);
  EXPECT_EQ(a->forwardTable[2], 3);
  EXPECT_EQ(a->forwardConditionJoin, 7);
  std::unique_ptr<CPanelMsgScript> none(
      CPanelProjectConversion::DuplicatScript(99, list, enter, 16, 1000, 0, 0, 0, nullptr, 0));
  EXPECT_FALSE(none);
  list->target = 0;  // no pass and no target: not a select record
  // The last argument is 1 here, and the search passes over the first record, whose target is now
  // 0. The second one is copied instead, with 18125 unchanged although the offset is 5.
  std::unique_ptr<CPanelMsgScript> select(
      CPanelProjectConversion::DuplicatScript(10, list, nullptr, 0, 5, 0, 0, 0, nullptr, 1));
  ASSERT_TRUE(select);
  EXPECT_EQ(select->target, 18125);  // the second record, its slot target kept
  // The second record is deleted first, since list->next can't be read once list is gone.
  delete list->next;
  delete list;
}

// One offset object makes copies in several navigation lists at once, each placed behind the
// record it was copied from. The lists differ in which enter table and which forward values they
// receive.
TEST(FocusNavigation, ASubpageReferenceDuplicatesItsFocusRecordsInEveryList) {
  CPanelProjectConversion project;
  using P = CPanelProjectConversion;
  // The target contains the list's number, so a copy taken from the wrong list would show. The
  // select record also gets a pulse join.
  for (P::NavigationList l : {P::kNavTop, P::kNavLeft, P::kNavBottom, P::kNavRight, P::kNavSelect})
    project.GetNavigationList(l) = Record(10, l == P::kNavSelect ? 4 : 0, 300 + l);
  // The bottom list has no record of the focus join: nothing is added there.
  project.GetNavigationList(P::kNavBottom)->focusJoin = 11;
  // Eight different values, so a single element is enough to tell which of the four tables a copy
  // received.
  int top[2] = {1, 2}, left[2] = {3, 4}, bottom[2] = {5, 6}, right[2] = {7, 8};
  CSubrefOffsetObject reference;
  reference.SetFocusJoin(10);
  reference.SetOffset(1000);
  reference.SetEnterSubRefLists(top, left, bottom, right);
  reference.SetEnterListCount(2);
  reference.SetForwardValues(2, 41, 1);  // up: the top list
  reference.SetForwardValues(1, 42, 2);  // right: the left list
  // The forward data is set up before its entry 0 is filled in below. The direction 2 is the one
  // used for "up" above, so the entry appears in the top list's copy.
  reference.InitialSubrefForwardData(1, 2);
  const int forward[3] = {9, 8, 7};
  reference.SetSubrefForwardDataForDir(0, 3, 2, 55, 6, 18121, forward);
  // The copies are made during this call, so the reference has to be filled in completely
  // beforehand.
  project.SetOffsetObject(&reference);

  CPanelMsgScript* t = project.GetNavigationList(P::kNavTop)->next;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->focusJoin, 1010);
  EXPECT_EQ(t->target, 1300);
  EXPECT_EQ(t->subpageOffset, 1000);
  // The table's size comes from the enter list count, 2 for all four directions.
  EXPECT_EQ(std::vector<int>(t->forwardTable, t->forwardTable + t->forwardTableSize), std::vector<int>({1, 2}));
  EXPECT_EQ(t->forwardConditionJoin, 41);
  EXPECT_EQ(t->forwardIndex, 1);
  // Guards the reads of entry 0 below, which would go through a null pointer.
  ASSERT_NE(t->forwardEntries, nullptr);
  EXPECT_EQ(std::vector<int>(t->forwardEntries[0].table, t->forwardEntries[0].table + 3), std::vector<int>({9, 8, 7}));
  EXPECT_EQ(t->forwardEntries[0].target, 18121);
  EXPECT_EQ(t->forwardEntries[0].forwardIndex, 6);
  EXPECT_EQ(t->forwardEntries[0].conditionJoin, 55);
  // The left list takes the right enter list.
  CPanelMsgScript* l = project.GetNavigationList(P::kNavLeft)->next;
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->forwardTable[0], 7);
  EXPECT_EQ(l->forwardConditionJoin, 42);
  // This list's only record has focus join 11, which does not match the reference's 10, so nothing
  // follows it.
  EXPECT_EQ(project.GetNavigationList(P::kNavBottom)->next, nullptr);
  CPanelMsgScript* r = project.GetNavigationList(P::kNavRight)->next;
  ASSERT_NE(r, nullptr);
  // The right list takes the left enter list, the mirror of the case above: 4 is the second value
  // of {3, 4}.
  EXPECT_EQ(r->forwardTable[1], 4);
  CPanelMsgScript* s = project.GetNavigationList(P::kNavSelect)->next;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->focusJoin, 1010);
  // 304 is 300 plus the list number 4. The focus join does move by 1000, and the enter tables are
  // not passed on to a select copy.
  EXPECT_EQ(s->target, 304);  // select records keep their target
  EXPECT_EQ(s->forwardTable, nullptr);
}
