// The design-time script host's life: one engine for one scripted control
// at a time, the design script and its events, errors in the message log,
// the time limit and the package folder as the script's only files.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include "scripthost_support.h"

using namespace scripthosttest;

namespace {

using Lines = std::vector<std::string>;

// One host serves both controls in turn, so the calls run A, A, B, A. A switch to another control
// drops the previous engine, and the returning control's script runs from its first line with new
// globals. That is why neither "A sees an old A" nor "A sees B" may turn up in the log.
TEST_F(ScriptHostTest, EachControlGetsAFreshEngineThatKeepsNothingOfTheOneBefore) {
  qvtest::TempDir packageB;
  Write(package, "design.js",
        "if (typeof fromB != 'undefined') DebugPrint('A sees B');\n"
        "if (typeof fromA != 'undefined') DebugPrint('A sees an old A');\n"
        "fromA = 1;\n"
        "function OnDocOpen(doc) { DebugPrint('A opens ' + doc.Name.length); doc.CurrentPage = 'kept'; }\n");
  Write(packageB, "design.js",
        "if (typeof fromA != 'undefined') DebugPrint('B sees A');\n"
        "fromB = 1;\n"
        "function OnDocOpen(doc) { DebugPrint('B opens ' + doc.CurrentPage); }\n");
  CScript* a = Place(main, "Meter", package);
  CScript* b = Place(other, "Dial", packageB);
  // The document object's Name is as long as the project file path. The script prints only the
  // length, so the expected line is built from the same number.
  const std::string nameLength = std::to_string(document->GetProjectFilePath().GetLength());
  EXPECT_EQ(EnsureScriptEngine(a, &program), 0);
  EXPECT_EQ(qv::scripthost::HostControl(), a);
  // Asking again for the same control keeps its engine (no second open).
  EXPECT_EQ(EnsureScriptEngine(a, &program), 0);
  // No stop is needed in between: asking for b replaces the engine of a.
  EXPECT_EQ(EnsureScriptEngine(b, &program), 0);
  EXPECT_EQ(qv::scripthost::HostControl(), b);
  EXPECT_EQ(EnsureScriptEngine(a, &program), 0);
  // Four starts give three lines, because the repeated call for a opened nothing. B prints
  // "undefined" since the CurrentPage that A set lived on the document object of A's engine.
  EXPECT_EQ(log, (Lines{"A opens " + nameLength, "B opens undefined", "A opens " + nameLength}));
  StopScriptEngine(a);
  EXPECT_EQ(qv::scripthost::HostControl(), nullptr);
}

// The lines of a control's script go to the owner of the control's own
// project: two projects of two owners each hear their own.
TEST_F(ScriptHostTest, TheLinesOfAScriptGoToTheOwnerOfItsControlsProject) {
  // The owner and its log are declared before the second project, so they are destroyed after it
  // and its pointer to the owner stays valid to the end.
  qv::document::ProjectContext otherOwner;
  Lines otherLog;
  otherOwner.objectDialogs.scriptOutput = [&otherLog](const CString& line) { otherLog.emplace_back(line.GetString()); };
  CPrjDoc second;
  second.UseProjectContext(&otherOwner);
  second.SetPanelType("VELKOR");
  second.SetPathName((project.path() / "second.qvp").string().c_str(), FALSE);
  CPrjItem* page = second.CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  Write(package, "design.js", "function OnDocOpen(doc) { DebugPrint('open'); }\n");
  CScript* mine = Place(main, "Meter", package);
  // MakeControl sets the page item only for a control placed with its script. Place goes the other
  // way, so both controls are tied to their pages here before their engines start.
  mine->SetPageItem(main);
  CScript* theirs = Place(page, "Meter", package);
  theirs->SetPageItem(page);
  EXPECT_EQ(EnsureScriptEngine(theirs, &program), 0);
  EXPECT_EQ(otherLog, (Lines{"open"}));
  EXPECT_TRUE(log.empty());
  // Starting mine replaces the engine of theirs. The other log must keep its single line, which
  // shows that the output follows the control now running.
  EXPECT_EQ(EnsureScriptEngine(mine, &program), 0);
  EXPECT_EQ(log, (Lines{"open"}));
  EXPECT_EQ(otherLog, (Lines{"open"}));
  // Null names no particular control and stops whichever engine runs. This happens before the
  // local project goes out of scope at the end of the body.
  StopScriptEngine(nullptr);
}

// A design script that can't run to its end leaves no engine behind: the start returns 1 and
// HostControl is null. An empty file fails in the same way but logs nothing, while a missing file
// and a thrown value each log one line.
TEST_F(ScriptHostTest, AStartFailsWithoutAUsableDesignScript) {
  struct Case {
    const char* name;
    const char* script;  // null: no file
    Lines log;
  } cases[] = {
      {"an empty file", "", {}},
      {"no file", nullptr, {"Unable to open entry point script file: " + package.file("design.js")}},
      {"a script that throws", "throw 'Broken.';", {"uncaught exception: Broken. [1]"}},
  };
  for (const Case& c : cases) {
    // Each round starts without the file of the round before, so the null case really finds none.
    // Removing a file that isn't there is no error.
    std::filesystem::remove(package.file("design.js"));
    // An empty string is not null: it writes a file of zero bytes, which is a different case from
    // no file.
    if (c.script) Write(package, "design.js", c.script);
    log.clear();
    CScript* control = Place(main, "Meter", package);
    EXPECT_EQ(EnsureScriptEngine(control, &program), 1) << c.name;
    EXPECT_EQ(qv::scripthost::HostControl(), nullptr) << c.name;
    EXPECT_EQ(log, c.log) << c.name;
  }
  // A package without a design script runs nothing and says nothing.
  log.clear();
  CScript* bare = Place(main, "Meter", package);
  // Place always names "design.js", so the name is cleared afterwards. The throwing script of the
  // last case still lies in the folder, and the empty log shows that the name decides and not the
  // file.
  bare->Package().m_strDesignFile.Empty();
  EXPECT_EQ(EnsureScriptEngine(bare, &program), 1);
  EXPECT_EQ(qv::scripthost::HostControl(), nullptr);
  EXPECT_TRUE(log.empty());
}

// The line is put together as message, line number in brackets, then the source text. Here the
// error is in the second line, hence "[2]" followed directly by "var b = ;".
TEST_F(ScriptHostTest, ASyntaxErrorIsOneLineWithTheMessageTheLineNumberAndTheLine) {
  int result = 0;
  Start("var a = 1;\nvar b = ;\nvar c = 3;\n", &result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "expected expression, got ';' [2]var b = ;");
}

// Event functions are optional. Without OnDocOpen the start still returns 0, and firing the
// missing OnCreate returns 1 without a line in the log.
TEST_F(ScriptHostTest, AScriptWithoutEventsStartsAndOnCreateIsThenMissingSilently) {
  int result = 0;
  CScript* control = Start("var quiet = 1;\n", &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ScriptFireOnCreate(control, &program), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(ScriptHostTest, OnCreateRunsOnTheControlsOwnObject) {
  CScript* control = Start("function OnCreate() { DebugPrint(this.Name + ' ' + this.Type + ' ' + this.x); }\n");
  EXPECT_EQ(ScriptFireOnCreate(control, &program), 0);
  // In OnCreate, "this" is the control's object: x is 10, the left edge of the default rectangle
  // in Place.
  EXPECT_EQ(log, (Lines{"Meter 255 10"}));
  // The control placed by the designer starts its script through its hooks.
  log.clear();
  EXPECT_EQ(control->StartDesignScript(), 0);
  EXPECT_EQ(log, (Lines{"Meter 255 10"}));
}

TEST_F(ScriptHostTest, AScriptThatLoopsForeverIsStoppedAtTheTimeLimit) {
  // The braces fill the first member of the settings, which is the time limit in milliseconds, as
  // the expected message shows.
  qv::scripthost::SetSettings({300});
  const auto start = std::chrono::steady_clock::now();
  int result = 0;
  CScript* control =
      Start("function OnDocOpen(doc) { for (;;) {} }\nfunction OnCreate() { DebugPrint('after'); }\n", &result);
  // The bound is a hundred times the limit, so a slow machine passes and only a script that isn't
  // stopped fails.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // A result of 1 doesn't always mean that there is no engine. Here the script loaded and only its
  // OnDocOpen failed, so the engine remains, unlike after a script that fails while it loads.
  EXPECT_EQ(result, 1);
  EXPECT_EQ(log, (Lines{"Script stopped: it ran longer than 300 ms.", "Failed to call 'EVENT_ONDOCOPEN'."}));
  // Only the call was stopped: the engine stays for the control.
  log.clear();
  EXPECT_EQ(ScriptFireOnCreate(control, &program), 0);
  EXPECT_EQ(log, (Lines{"after"}));
}

// Include looks for its argument below the package folder, runs the file among the globals of the
// calling script and returns 0. "0 42" shows both: the return value, and Twice(21) called from the
// including script. A failed Include ends OnDocOpen, so "went on" is never printed and the start
// returns 1. A call without arguments instead throws something the script can catch, and the start
// returns 0.
TEST_F(ScriptHostTest, IncludeRunsFilesOfThePackageFolderAndNoOtherFiles) {
  Write(package, "lib.js", "function Twice(n) { return 2 * n; }\n");
  Write(package, "broken.js", "var x = ;\n");
  Write(project, "outside.js", "DebugPrint('outside ran');\n");
  const std::string outside = "../" + project.path().filename().string() + "/outside.js";
  // The message puts the argument after the package folder as it was given. An absolute path is
  // treated no differently, so its expected line holds two full paths, one after the other.
  const std::string unable = "Unable to open entry point script file: ";
  struct Case {
    std::string call;
    Lines log;
    int start;
  } cases[] = {
      {"DebugPrint(Include('lib.js') + ' ' + Twice(21))", {"0 42"}, 0},
      // Twice the same file runs it twice.
      {"Include('lib.js'); DebugPrint(Include('lib.js'))", {"0"}, 0},
      // Nothing of another folder is read; the script stops after the call.
      {"Include('" + outside + "'); DebugPrint('went on')",
       {unable + package.path().string() + "/" + outside, "Failed to call 'EVENT_ONDOCOPEN'."},
       1},
      {"Include('" + project.file("outside.js") + "'); DebugPrint('went on')",
       {unable + package.path().string() + "/" + project.file("outside.js"), "Failed to call 'EVENT_ONDOCOPEN'."},
       1},
      // A file with a syntax error stops the including script after the
      // error is shown.
      {"Include('broken.js'); DebugPrint('went on')",
       {"expected expression, got ';' [1]var x = ;", "Failed to call 'EVENT_ONDOCOPEN'."},
       1},
      {"try { Include(); } catch (e) { DebugPrint(e); }", {"Invalid parameters passed to internal function."}, 0},
  };
  for (const Case& c : cases) {
    StopScriptEngine(nullptr);
    log.clear();
    // No case expects -1, so a result that Start failed to fill in would show.
    int result = -1;
    Start("function OnDocOpen(doc) { " + c.call + "; }\n", &result);
    EXPECT_EQ(result, c.start) << c.call;
    EXPECT_EQ(log, c.log) << c.call;
  }
}

// The events answer with 0 for accepted and a code of their own for refused: 0x20006 for a change,
// 0x20002 for a drag, 0x20003 for a paste or a drop. The three questions also set the flag to 1 or
// 0.
TEST_F(ScriptHostTest, ThePropertyEventsAskTheScript) {
  CScript* control = Start(
      "function OnPropSelected(p) { DebugPrint('selected ' + p.Name); }\n"
      "function OnPropChanged(changed, old) { DebugPrint('changed ' + changed.Name); return changed.Name != 'Locked'; "
      "}\n"
      "function OnPropCanDrag(p) { return p.Name == 'Free'; }\n"
      "function OnPropCanPaste(t, s) { return 1; }\n"
      "function OnPropCanDrop(t, d) { return true; }\n"
      "function OnPropDrop(t, d) { DebugPrint('dropped ' + d.Name + ' on ' + t.Name); }\n");
  CProperty* tree = control->GetPropertyTree();
  CProperty* locked = tree->AddChildProperty("Locked", nullptr, 1, 0);
  CProperty* free = tree->AddChildProperty("Free", nullptr, 1, 0);
  int flag = -1;
  EXPECT_EQ(ScriptFireOnPropSelected(control, free, &program), 0);
  // The two rows reach the script in the opposite order: the last row passed here is its first
  // parameter, "changed". So this call asks about Locked, for which the script returns false, and
  // the next one about Free.
  EXPECT_EQ(ScriptFireOnPropChanged(control, free, locked, &program), 0x20006);
  EXPECT_EQ(ScriptFireOnPropChanged(control, locked, free, &program), 0);
  EXPECT_EQ(ScriptFireOnPropCanDrag(control, free, &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(ScriptFireOnPropCanDrag(control, locked, &flag), 0x20002);
  EXPECT_EQ(flag, 0);
  // Only the boolean true is a yes.
  EXPECT_EQ(ScriptFireOnPropCanPaste(control, free, locked, &flag), 0x20003);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(ScriptFireOnPropCanDrop(control, free, locked, &flag), 0);
  EXPECT_EQ(flag, 1);
  // Here the order is the same on both sides: the target comes first and the dropped row second,
  // so the log reads "dropped Locked on Free".
  EXPECT_EQ(ScriptFireOnPropDrop(control, free, locked), 0);
  EXPECT_EQ(log, (Lines{"selected Free", "changed Locked", "changed Free", "dropped Locked on Free"}));
  // The scripted control hears the refusal through its own change handler.
  EXPECT_EQ(control->OnPropertyChanged(locked, free, 0, {}), 0);
  EXPECT_EQ(control->OnPropertyChanged(free, locked, 0, {}), 1);
}

// The three questions and the drop take no program and start no engine, though the package holds a
// script that would allow the drag. Without an engine the questions give their refusal codes, and
// the drop returns 0.
TEST_F(ScriptHostTest, TheDragAndDropQuestionsRefuseWhileNoEngineRuns) {
  Write(package, "design.js", "function OnPropCanDrag(p) { return true; }\n");
  CScript* control = Place(main, "Meter", package);
  CProperty* row = control->GetPropertyTree()->AddChildProperty("Free", nullptr, 1, 0);
  int flag = -1;
  EXPECT_EQ(ScriptFireOnPropCanDrag(control, row, &flag), 0x20002);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(ScriptFireOnPropCanPaste(control, row, row, &flag), 0x20003);
  EXPECT_EQ(ScriptFireOnPropCanDrop(control, row, row, &flag), 0x20003);
  EXPECT_EQ(ScriptFireOnPropDrop(control, row, row), 0);
  EXPECT_EQ(qv::scripthost::HostControl(), nullptr);
}

// The engine stays between events, so the global "kept" still holds the row's object when OnCreate
// runs. The script's object outlives the row: after DeleteChild, reading its Name throws a message
// the script can catch, and the event itself still returns 0.
TEST_F(ScriptHostTest, ARowDeletedWhileTheScriptHoldsItHasLostItsData) {
  CScript* control = Start(
      "var kept;\n"
      "function OnPropSelected(p) { kept = p; }\n"
      "function OnCreate() { try { DebugPrint(kept.Name); } catch (e) { DebugPrint(e); } }\n");
  CProperty* tree = control->GetPropertyTree();
  CProperty* row = tree->AddChildProperty("Gone", nullptr, 1, 0);
  EXPECT_EQ(ScriptFireOnPropSelected(control, row, &program), 0);
  EXPECT_EQ(ScriptFireOnCreate(control, &program), 0);
  tree->DeleteChild(row);
  EXPECT_EQ(ScriptFireOnCreate(control, &program), 0);
  EXPECT_EQ(log, (Lines{"Gone", "Object has lost its internal data."}));
}

TEST_F(ScriptHostTest, DestroyingTheControlStopsItsEngine) {
  CScript* control = Start("function OnDocOpen(doc) {}\n");
  ASSERT_EQ(qv::scripthost::HostControl(), control);
  CObList* list = main->GetDrawObjList();
  // The control leaves the page's list before it is deleted, so the list doesn't keep a pointer to
  // a destroyed object. Afterwards only HostControl is looked at, never the control.
  list->RemoveAt(list->Find(control));
  delete control;
  EXPECT_EQ(qv::scripthost::HostControl(), nullptr);
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;

// What a test checks of the project after a script was stopped: the
// control's place, its property rows and the document's modified mark.
std::string ProjectState(CScript* control, CPrjDoc& document) {
  // The result is one string to compare before and after. A control at the default place gives
  // "10,20 modified=" with 0 or 1, then the names of the tree's rows in order. Values of rows are
  // not part of it, so a changed value alone goes unnoticed.
  std::string state = std::to_string(control->m_position.left) + "," + std::to_string(control->m_position.top) +
                      " modified=" + std::to_string(document.IsModified() ? 1 : 0);
  const CProperty* tree = control->GetPropertyTree();
  for (CProperty* row = tree->GetFirstChild(); row; row = tree->GetChildAfter(row))
    state += " " + std::string(row->GetName().GetString());
  return state;
}

}  // namespace

TEST_F(ScriptHostTest, AnEventThatAsksForGigabytesIsRefusedAtTheMemoryLimitAndTheDesignerAnswersOn) {
  // Each property event asks for 2 GiB its own way; the bound is 16 MiB.
  // Every one gets the out-of-memory exception long before the program
  // holds that much, the next event runs at once, and the project is as
  // it was.
  qv::scripthost::Settings settings;
  settings.memoryLimitBytes = 16u << 20;
  qv::scripthost::SetSettings(settings);
  // The name of the selected row picks the function to run. "held" is printed only if the whole
  // amount was granted, and a name not in the table, such as Plain, takes the harmless branch. The
  // sizes work out as 268435456 numbers of 8 bytes, or 2048 strings of 1 MiB, each 2 GiB.
  CScript* control = Start(
      "var asks = {\n"
      "  Array: function () { var a = []; for (var i = 0; i < 268435456; ++i) a.push(i + 0.5); return a; },\n"
      "  Typed: function () { return new Float64Array(268435456).fill(1); },\n"
      "  Buffer: function () { return new Uint8Array(new ArrayBuffer(2147483647)).fill(1); },\n"
      "  Strings: function () { var k = []; for (var i = 0; i < 2048; ++i) { var s = 'x'.repeat(1048576) + i;"
      " s.indexOf('y'); k.push(s); } return k; },\n"
      "  Objects: function () { var k = []; for (var i = 0; i < 1e8; ++i) k.push({ n: i }); return k; }\n"
      "};\n"
      "function OnPropSelected(p) { if (asks[p.Name]) { asks[p.Name](); DebugPrint('held'); } else "
      "DebugPrint('selected ' + p.Name); }\n");
  CProperty* tree = control->GetPropertyTree();
  // The state is taken before the rows of the loop exist. Each round must delete both of its rows,
  // or the last comparison would fail on their names.
  const std::string before = ProjectState(control, *document);
  rusage start{}, end{};
  ::getrusage(RUSAGE_SELF, &start);
  for (const char* ask : {"Array", "Typed", "Buffer", "Strings", "Objects"}) {
    SCOPED_TRACE(ask);
    CProperty* row = tree->AddChildProperty(ask, nullptr, 1, 0);
    CProperty* plain = tree->AddChildProperty("Plain", nullptr, 1, 0);
    log.clear();
    EXPECT_EQ(ScriptFireOnPropSelected(control, row, &program), 1);
    // One refusal gives three lines in this order: the limit that was hit, the exception that
    // ended the script, and the event that failed.
    EXPECT_EQ(log, (Lines{"Script stopped: it used more than 16 MiB of memory.",
                          "uncaught exception: out of memory [0]", "Failed to call 'EVENT_ONSELECTED'."}));
    log.clear();
    const auto at = Clock::now();
    EXPECT_EQ(ScriptFireOnPropSelected(control, plain, &program), 0);
    EXPECT_LT(Clock::now() - at, std::chrono::seconds(2));
    EXPECT_EQ(log, (Lines{"selected Plain"}));
    tree->DeleteChild(row);
    tree->DeleteChild(plain);
  }
  ::getrusage(RUSAGE_SELF, &end);
  // ru_maxrss is the peak of the process and never falls, so the difference is how far the loop
  // raised it. Linux counts it in KiB, which makes the bound 400 MiB, well below the 2 GiB of a
  // single request.
  EXPECT_LT(end.ru_maxrss - start.ru_maxrss, 400 * 1024) << "KiB";
  EXPECT_EQ(ProjectState(control, *document), before);
  // Five refusals in a row have not cost the control its engine.
  EXPECT_EQ(qv::scripthost::HostControl(), control);
}

TEST_F(ScriptHostTest, AnEventStoppedAtTheTimeLimitOnEveryCallIsSwitchedOffAfterItsCountOfStops) {
  // The selection handler never ends; the change handler ends every other
  // time and stays. After three stops in a row the selection costs nothing.
  qv::scripthost::Settings settings;
  settings.timeLimitMs = 200;
  qv::scripthost::SetSettings(settings);
  // In OnPropChanged the counter is raised first, so calls 1, 3 and 5 loop until they are stopped,
  // and calls 2, 4 and 6 print and return.
  CScript* control = Start(
      "var changes = 0;\n"
      "function OnPropSelected(p) { for (;;) {} }\n"
      "function OnPropChanged(c, o) { if (++changes % 2) for (;;) {} DebugPrint('changed ' + changes); }\n");
  CProperty* tree = control->GetPropertyTree();
  CProperty* row = tree->AddChildProperty("Free", nullptr, 1, 0);
  const std::string before = ProjectState(control, *document);
  const std::string stopped = "Script stopped: it ran longer than 200 ms.",
                    failed = "Failed to call 'EVENT_ONSELECTED'.";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ScriptFireOnPropSelected(control, row, &program), 1);
  // Three stops give seven lines: two for each stop, plus the notice that the function is switched
  // off. The notice stands between the two lines of the third stop.
  EXPECT_EQ(log, (Lines{stopped, failed, stopped, failed, stopped,
                        "The script function OnPropSelected was stopped at the time limit 3 times in a row; it is not "
                        "called any more.",
                        failed}));
  log.clear();
  const auto at = Clock::now();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ScriptFireOnPropSelected(control, row, &program), 1);
  // All five calls together must take less than one time limit, so not even one of them can have
  // run the endless loop.
  EXPECT_LT(Clock::now() - at, std::chrono::milliseconds(200));
  EXPECT_TRUE(log.empty());
  // The same function of a fresh engine for another control of the
  // package stays off.
  StopScriptEngine(control);
  CScript* second = Place(main, "Meter", package);
  CProperty* secondRow = second->GetPropertyTree()->AddChildProperty("Free", nullptr, 1, 0);
  ASSERT_EQ(EnsureScriptEngine(second, &program), 0);
  // The switched-off mark outlives the engine it arose in: this first call on the second control
  // already returns 1 without a line.
  EXPECT_EQ(ScriptFireOnPropSelected(second, secondRow, &program), 1);
  EXPECT_TRUE(log.empty());
  // A handler that ends now and then is not switched off.
  for (int i = 0; i < 6; ++i) ScriptFireOnPropChanged(second, secondRow, secondRow, &program);
  // The fresh engine counts changes from 0, so six calls give three stops and end with "changed
  // 6". As a call that returns lies between any two stops, they never make three in a row.
  EXPECT_EQ(std::count(log.begin(), log.end(), "changed 6"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), stopped), 3);
  EXPECT_EQ(ProjectState(control, *document), before);
}

TEST_F(ScriptHostTest, ADesignScriptStoppedWhileItLoadsIsNotRunAgain) {
  // A script that never finishes loading, and one that asks for more
  // memory than it may have while it loads: each costs its limit once, and
  // runs again only when its package brings another script.
  qv::scripthost::Settings settings;
  settings.timeLimitMs = 200;
  settings.memoryLimitBytes = 16u << 20;
  qv::scripthost::SetSettings(settings);
  struct Case {
    const char* script;
    std::string stopped;
  } cases[] = {
      {"for (;;) {}\nfunction OnCreate() { DebugPrint('created'); }\n", "Script stopped: it ran longer than 200 ms."},
      {"var kept = [];\nfor (var i = 0; i < 2048; ++i) kept.push(new Float64Array(131072).fill(1));\n"
       "function OnCreate() { DebugPrint('created'); }\n",
       "Script stopped: it used more than 16 MiB of memory."},
      // The stop is no exception the script can catch and go on after.
      {"var kept = [];\nfor (var i = 0; i < 2048; ++i) { try { kept.push(new Float64Array(131072).fill(1)); } "
       "catch (e) { DebugPrint('caught ' + e); } }\nfunction OnCreate() { DebugPrint('created'); }\n",
       "Script stopped: it used more than 16 MiB of memory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case has a folder of its own, so a script marked as stopped in one case can't affect
    // the next.
    qvtest::TempDir folder;
    Write(folder, "design.js", c.script);
    CScript* control = Place(main, "Meter", folder);
    const std::string before = ProjectState(control, *document);
    log.clear();
    EXPECT_EQ(EnsureScriptEngine(control, &program), 1);
    // The log's first and last line are read next, which needs lines to be there. What may stand
    // between them is left open, except that the stop is reported just once.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), c.stopped);
    EXPECT_EQ(std::count(log.begin(), log.end(), c.stopped), 1) << ::testing::PrintToString(log);
    EXPECT_EQ(log.back(),
              "The design script " + folder.file("design.js") + " was stopped while it loaded; it is not run again.");
    log.clear();
    const auto at = Clock::now();
    // Firing an event would start the engine if none ran. For a script stopped while loading it
    // returns 1 without trying, and all six calls together stay below one time limit.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ScriptFireOnCreate(control, &program), 1);
    EXPECT_EQ(ScriptFireOnPropSelected(control, control->GetPropertyTree(), &program), 1);
    EXPECT_LT(Clock::now() - at, std::chrono::milliseconds(200));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(qv::scripthost::HostControl(), nullptr);
    EXPECT_EQ(ProjectState(control, *document), before);
    // The package installed anew with another script: it runs.
    Write(folder, "design.js", "function OnCreate() { DebugPrint('created'); }\n");
    // No explicit start is needed: the event finds the changed script, starts an engine for it and
    // runs OnCreate.
    EXPECT_EQ(ScriptFireOnCreate(control, &program), 0);
    EXPECT_EQ(log, (Lines{"created"}));
  }
}

TEST_F(ScriptHostTest, AScriptFileLongerThanTheSizeLimitIsNotCompiled) {
  qv::scripthost::Settings settings;
  settings.scriptSizeLimitBytes = 1000;
  qv::scripthost::SetSettings(settings);
  // The first line has 11 bytes, so the file has 1011. The padding is spaces, which leaves the
  // script valid: only its length can be the reason for the refusal.
  const std::string longFile = "var a = 1;\n" + std::string(1000, ' ');
  Write(package, "long.js", longFile);
  Write(package, "short.js", "var b = 2;\n");
  const std::string tooLong = "The script file " + package.file("long.js") + " is not run: it has " +
                              std::to_string(longFile.size()) +
                              " bytes, more than the 1000 bytes a design script may have.";
  // Included: the including script stops there.
  Start(
      "function OnDocOpen(doc) { Include('short.js'); DebugPrint('b ' + b); Include('long.js'); DebugPrint('after'); "
      "}\n");
  // "b 2" shows that the short file ran in the same call. The long one ends OnDocOpen, so "after"
  // is missing.
  EXPECT_EQ(log, (Lines{"b 2", tooLong, "Failed to call 'EVENT_ONDOCOPEN'."}));
  // The design script itself: the engine does not start.
  StopScriptEngine(nullptr);
  log.clear();
  CScript* control = Place(main, "Meter", package);
  // Place has named "design.js", so the long file is put in its place before the first start.
  control->Package().m_strDesignFile = "long.js";
  EXPECT_EQ(EnsureScriptEngine(control, &program), 1);
  EXPECT_EQ(log, (Lines{tooLong}));
  EXPECT_EQ(qv::scripthost::HostControl(), nullptr);
}

TEST_F(ScriptHostTest, AFortyFourMegabyteScriptIsRefusedAtOnce) {
  // The shipped bound (4 MiB): a script ten times that long is refused
  // without being read or compiled.
  std::string huge;
  // No settings are made here: SetUp has put back the defaults before each test, which gives the
  // bound of 4194304 bytes. The loop ends with the first whole line that reaches 44 MiB, so the
  // expected message takes the true size from the string.
  huge.reserve(44u << 20);
  while (huge.size() < (44u << 20)) huge += "function f" + std::to_string(huge.size()) + "(p) { return p + 1; }\n";
  Write(package, "design.js", huge);
  CScript* control = Place(main, "Meter", package);
  // The clock starts after the file is written, so only the refusal is timed.
  const auto at = Clock::now();
  EXPECT_EQ(EnsureScriptEngine(control, &program), 1);
  EXPECT_LT(Clock::now() - at, std::chrono::seconds(1));
  EXPECT_EQ(log,
            (Lines{"The script file " + package.file("design.js") + " is not run: it has " +
                   std::to_string(huge.size()) + " bytes, more than the 4194304 bytes a design script may have."}));
}
