/*
 * Sends lines through CFlashObj::LogMessage and checks where they end up: the host's output log,
 * one of two files beside the project, or nowhere. The compile state, the debug switch, an open
 * project and the marks in the text decide between them. Route is one row of that table, and the
 * fake host records the lines and the calls that show the window.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "kelvo_host.h"
#include "qvtest/testsupport.h"

namespace {

// A file that does not exist reads as an empty text, so "" in a Route also stands for a file that
// was not made.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Route {
  bool compiling, debugging, project;
  int clearFirst;
  const char* text;
  std::vector<CString> lines;  // the output log afterwards (it held "old")
  std::vector<int> shows;      // the window shown (1) or left as it was (0)
  const char* dbgFile;         // what pelixdbg.log holds afterwards
  const char* memFile;         // what pelix_Memory.log holds afterwards
};

TEST(KelvoMessages, EachLineIsRoutedByCompileStateSwitchProjectAndMark) {
  // Marks are case sensitive: "WARNING!" passes with the switch off and "Warning!" does not. A
  // leading "~" is removed and the rest trimmed, so "~   " shows the window but adds no line.
  // While compiling, each "ConvertWarning!" is shortened to "Warning!".
  const Route routes[] = {
      // While compiling only converter warnings pass, unless a report begins.
      {true,
       false,
       false,
       0,
       "  ConvertWarning! Page 1: ConvertWarning! x  ",
       {"old", "Warning! Page 1: Warning! x"},
       {0},
       "",
       ""},
      {true, false, false, 0, "ERROR! bad", {"old"}, {}, "", ""},
      {true, true, true, 0, "#Dbg:trace", {"old"}, {}, "", ""},
      {true, false, false, 1, " ERROR! bad ", {" ERROR! bad "}, {}, "", ""},
      // Not compiling, switch off: only marked lines.
      {false, false, true, 0, "~ shown ", {"old", "shown"}, {1}, "", ""},
      {false, false, true, 0, "x WARNING! y", {"old", "x WARNING! y"}, {1}, "", ""},
      {false, false, true, 0, "x ERROR! y", {"old", "x ERROR! y"}, {1}, "", ""},
      {false, false, true, 0, "x Warning! y", {"old"}, {}, "", ""},
      {false, false, true, 0, "plain", {"old"}, {}, "", ""},
      {false, false, true, 0, "#Mem:12 KB", {"old"}, {}, "", ""},
      {false, false, true, 1, "~new report", {"new report"}, {1}, "", ""},
      {false, false, true, 0, "~   ", {"old"}, {1}, "", ""},
      // Switch on: every line shows; with a project the two prefixes go to files.
      {false, true, false, 0, "#Dbg:trace", {"old", "#Dbg:trace"}, {1}, "", ""},
      {false, true, false, 0, "plain", {"old", "plain"}, {1}, "", ""},
      {false, true, true, 0, "#Dbg:trace one", {"old"}, {}, "trace one\n", ""},
      {false, true, true, 0, "#Mem: 12 KB", {"old"}, {}, "", " 12 KB\n"},
      {false, true, true, 0, "x#Dbg:late", {"old", "x#Dbg:late"}, {1}, "", ""},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.text);
    qvtest::TempDir dir;
    FakeKelvoHost host;
    host.compiling = r.compiling, host.debugging = r.debugging, host.project = r.project;
    // The two log files are looked for in the folder of this path, and a new temporary folder per
    // row keeps the rows apart.
    host.projectPath = CString(dir.file("demo.qvp"));
    // This line tells adding from clearing: it stays in front of a new line, and is gone when
    // clearFirst is 1.
    host.lines = {"old"};
    CFlashObj flash(&host);
    flash.LogMessage(r.text, r.clearFirst);
    EXPECT_EQ(host.lines, r.lines);
    EXPECT_EQ(host.shows, r.shows);
    EXPECT_EQ(ReadText(dir.file("pelixdbg.log")), r.dbgFile);
    EXPECT_EQ(ReadText(dir.file("pelix_Memory.log")), r.memFile);
  }
}

TEST(KelvoMessages, TheLogShownFlagRisesOnTheFirstShownLineAndCompileWarningsFollowIt) {
  FakeKelvoHost host;
  CFlashObj flash(&host);
  host.compiling = true;
  flash.LogMessage("ConvertWarning! a", 0);
  host.compiling = false;
  flash.LogMessage("~b", 0);
  EXPECT_EQ(flash.IsLogShown(), 1);
  host.compiling = true;
  flash.LogMessage("ConvertWarning! c", 0);
  // The first warning leaves the window as it was (0), the marked line shows it and raises the
  // flag (1), and the later warning follows the flag (1).
  EXPECT_EQ(host.shows, (std::vector<int>{0, 1, 1}));
}

TEST(KelvoMessages, DebugLinesAreAppendedBesideTheProjectLineByLine) {
  qvtest::TempDir dir;
  FakeKelvoHost host;
  host.debugging = host.project = true;
  host.projectPath = CString(dir.file("demo.qvp"));
  CFlashObj flash(&host);
  flash.LogMessage("#Dbg:one", 0);
  flash.LogMessage("#Dbg:two", 0);
  EXPECT_EQ(ReadText(dir.file("pelixdbg.log")), "one\ntwo\n");
  // A folder that is not there loses the line without a report.
  host.projectPath = CString(dir.file("missing/demo.qvp"));
  flash.LogMessage("#Dbg:three", 0);
  EXPECT_TRUE(host.lines.empty());
  EXPECT_TRUE(host.shows.empty());
}

}  // namespace
