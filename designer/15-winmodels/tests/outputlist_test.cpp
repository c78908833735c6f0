// The message log's lines: adding, continuing and inserting, the spinner,
// the log file, copying, and reading lines back on a double click.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "qvtest/testsupport.h"
#include "qvwinmodels/outputlist.h"

namespace {

using qv::windows::COutputListModel;
using qv::windows::OutputLineAction;
using qv::windows::ParseOutputLine;

// A FALSE flag joins the text to the last line as it stands, adding no separator, so the blank
// before "page 1" comes from the caller. On an empty log, FALSE still starts the first line.
TEST(OutputList, TextWithoutNewLineContinuesTheLastLine) {
  COutputListModel log;
  log.AddLine("Compiling", FALSE);
  log.AddLine(" page 1", FALSE);
  ASSERT_EQ(log.GetLineCount(), 1);
  EXPECT_EQ(log.GetLines()[0], "Compiling page 1");
  log.AddLine("Done", TRUE);
  EXPECT_EQ(log.GetLineCount(), 2);
}

TEST(OutputList, SpinnerFramesGiveWayAndANewLineTakesTheLastCharacterOff) {
  COutputListModel log;
  log.SetSpinnerShown(TRUE);
  log.AddLine("Working", TRUE);
  log.AddLine(" |", FALSE);
  EXPECT_EQ(log.GetLines()[0], "Working |");
  // The new frame replaces the whole two-character " |", not just the bar; otherwise the line
  // would read "Working | /" or carry a doubled blank.
  log.AddLine(" /", FALSE);
  EXPECT_EQ(log.GetLines()[0], "Working /");
  // Starting a new line strips one character from the line before it, so "Working /" becomes
  // "Working " and the frame's leading blank stays.
  log.AddLine("Next", TRUE);
  EXPECT_EQ(log.GetLines()[0], "Working ");
  EXPECT_EQ(log.GetLines()[1], "Next");
}

// No frame was added after the banner, so its last character is real text. Stripping on every new
// line while the spinner is shown would cut the closing hyphen.
TEST(OutputList, ABannerEndingInAHyphenKeepsItWhenALineFollows) {
  for (BOOL spinner : {FALSE, TRUE}) {
    COutputListModel log;
    log.SetSpinnerShown(spinner);
    log.AddLine("---------- DONE ----------", TRUE);
    log.AddLine("    [ output ]: a.qva", TRUE);
    EXPECT_EQ(log.GetLines()[0], "---------- DONE ----------") << spinner;
  }
}

TEST(OutputList, InsertLineByIndex) {
  COutputListModel log;
  log.AddLine("a", TRUE);
  // A negative index is ignored, leaving the count at 1.
  log.InsertLine(-1, "x");
  EXPECT_EQ(log.GetLineCount(), 1);
  log.InsertLine(1, "b");
  EXPECT_EQ(log.GetLines()[1], "b");
  // With two lines in the log, index 5 is past the end; the text lands at index 2 and no blank
  // lines fill the gap.
  log.InsertLine(5, "c");
  EXPECT_EQ(log.GetLines()[2], "c");
  // An index already in use overwrites that line: "A" takes the place of "a", which is why the
  // count stays at 3.
  log.InsertLine(0, "A");
  EXPECT_EQ(log.GetLines()[0], "A");
  EXPECT_EQ(log.GetLineCount(), 3);
}

TEST(OutputList, SavesBesideTheProjectAndNothingWhenEmpty) {
  qvtest::TempDir dir;
  const CString project(dir.file("p.qvp").c_str());
  COutputListModel log;
  // Saving an empty log reports success yet creates no file, so callers can't take TRUE as proof
  // that p.log exists.
  EXPECT_TRUE(log.SaveLog(project));
  EXPECT_FALSE(std::ifstream(dir.file("p.log")).good());
  log.AddLine("one", TRUE);
  log.AddLine("two", TRUE);
  EXPECT_TRUE(log.SaveLog(project));
  // Binary mode keeps the CR LF pairs as written; text mode on Windows would turn them into plain
  // line feeds and fail the comparison.
  std::ifstream in(dir.file("p.log"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "one\r\ntwo\r\n");
}

TEST(OutputList, CopiesSelectedLinesInOrder) {
  COutputListModel log;
  for (const char* line : {"a", "b", "c"}) log.AddLine(line, TRUE);
  // Indexes 2 and 0 come back in log order, and the last line gets its CR LF too.
  EXPECT_EQ(log.CopyText({2, 0}), "a\r\nc\r\n");
  EXPECT_EQ(log.CopyText({}), "");
}

TEST(OutputList, HelpIsOfferedForDiagnosticLinesOnly) {
  EXPECT_TRUE(COutputListModel::IsHelpLine("x [ ERROR ]: bad"));
  EXPECT_TRUE(COutputListModel::IsHelpLine("Warning! [demo] something"));
  EXPECT_TRUE(COutputListModel::IsHelpLine("                    Page Name:P"));
  // The tag match is case-sensitive, although ParseOutputLine does act on lower-case tags.
  EXPECT_FALSE(COutputListModel::IsHelpLine("   [ warning ]: lower case only"));
  EXPECT_FALSE(COutputListModel::IsHelpLine(""));
}

TEST(OutputLineParsing, EachRecognisedFormGivesItsAction) {
  OutputLineAction a = ParseOutputLine("    [ output ]: /tmp/out/demo.qvz", false);
  EXPECT_EQ(a.kind, OutputLineAction::kShowFile);
  EXPECT_EQ(a.path, "/tmp/out/demo.qvz");

  a = ParseOutputLine("[Export Devices] /tmp/devices.xml", false);
  EXPECT_EQ(a.kind, OutputLineAction::kShowFile);
  EXPECT_EQ(a.path, "/tmp/devices.xml");

  const char* object =
      "                    Page Name:Main     Object Name:Btn1     Control Type:Button     Kelvo Object ID:42";
  a = ParseOutputLine(object, true);
  EXPECT_EQ(a.kind, OutputLineAction::kSelectObject);
  EXPECT_EQ(a.page, "Main");
  EXPECT_EQ(a.object, "Btn1");
  EXPECT_EQ(a.controlType, "Button");
  EXPECT_EQ(a.id, "42");
  // Without Kelvo Graphics pages an object line does nothing.
  EXPECT_EQ(ParseOutputLine(object, false).kind, OutputLineAction::kNothing);

  // The line carries two IDs, and the action keeps the old one, 7, rather than 9. The full stop
  // after "Main" is not part of the page name.
  a = ParseOutputLine(
      "Warning! [demo] Reassigning Kelvo Object ID 7 to 9 Object Name to Btn2 for control Slider on page Main.", true);
  EXPECT_EQ(a.kind, OutputLineAction::kSelectInProject);
  EXPECT_EQ(a.projectTitle, "demo");
  EXPECT_EQ(a.id, "7");
  EXPECT_EQ(a.object, "Btn2");
  EXPECT_EQ(a.controlType, "Slider");
  EXPECT_EQ(a.page, "Main");

  a = ParseOutputLine(
      "    [ warning ]: Object Button with name \"B3\" on Page \"Setup\" has an unassigned Kelvo Object ID.", true);
  EXPECT_EQ(a.kind, OutputLineAction::kSelectObject);
  EXPECT_EQ(a.controlType, "Button");
  EXPECT_EQ(a.object, "B3");
  EXPECT_EQ(a.page, "Setup");
  // This form has no ID in its text, so the action reports "0".
  EXPECT_EQ(a.id, "0");

  a = ParseOutputLine("    [ error ]: [Setup]: the page is too large", false);
  EXPECT_EQ(a.kind, OutputLineAction::kOpenPage);
  EXPECT_EQ(a.page, "Setup");

  EXPECT_EQ(ParseOutputLine("---------- Success ----------", false).kind, OutputLineAction::kNothing);
}

TEST(OutputLineParsing, TheCompileHeaderNamesTheProject) {
  // The path is what stands between the square brackets; a list without such a header gives an
  // empty string.
  EXPECT_EQ(qv::windows::CompiledProjectPath({"---------- Compiling for QLT-6000: [/p/demo.qvp] ----------"}),
            "/p/demo.qvp");
  EXPECT_EQ(qv::windows::CompiledProjectPath({"something else"}), "");
  EXPECT_EQ(qv::windows::CompiledProjectPath({}), "");
}

}  // namespace
