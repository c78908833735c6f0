// The project's scripts on the engine: the entry script and Include, error
// reports, the watchdog, the document, page, object, connection and value
// classes, timers in virtual time and the firing of events.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>

#include "engine_fixture.h"
#include "qvgditesting/testing.h"
#include "qvui/clock.h"
#include "qvui/msgloop.h"
#include "velkorengine/objx.h"
#include "velkorengine/popups.h"
#include "velkorengine/scripthost.h"

using namespace enginetest;

namespace {

// An engine with two fake connections whose sends are recorded as
// "C1 D 5=1 r", "C2 A 3=7", "C1 S 4='x'".
class ConnEngine : public TestEngine {
 public:
  using TestEngine::SendXAnalog;
  using TestEngine::SendXDigital;
  using TestEngine::SendXSerial;
  using TestEngine::TestEngine;
  void* GetFirstConnection() const override { return connections.empty() ? nullptr : connections[0]; }
  void* GetNextConnection(void* c) const override {
    // The bound is written as i + 1 < size because size - 1 would wrap round to a huge number for
    // an empty list. The last connection, or one that isn't in the list, gives null and ends the
    // walk.
    for (std::size_t i = 0; i + 1 < connections.size(); ++i)
      if (connections[i] == c) return connections[i + 1];
    return nullptr;
  }
  // The first connection reports itself connected and the second does not, so a script can be seen
  // to tell the two states apart.
  int IsConnected(void* c) const override { return c == connections[0] ? 1 : 0; }
  // The three send functions log before they look at refuse, so a refused send is still on record.
  // The engine's own sending is replaced and not called.
  int SendXDigital(void* c, int join, int value, int repeat) override {
    log.push_back(Name(c) + " D " + std::to_string(join) + "=" + std::to_string(value) + (repeat ? " r" : ""));
    return refuse ? 0 : 1;
  }
  int SendXAnalog(void* c, int join, unsigned short value) override {
    log.push_back(Name(c) + " A " + std::to_string(join) + "=" + std::to_string(value));
    return refuse ? 0 : 1;
  }
  int SendXSerial(void* c, int join, char* text, int length) override {
    // The text is taken by its length and not up to a zero byte.
    log.push_back(Name(c) + " S " + std::to_string(join) + "='" + std::string(text, length) + "'");
    return refuse ? 0 : 1;
  }
  std::string Name(void* c) const { return c == connections[0] ? "C1" : "C2"; }
  // The values are mere identities. This class compares them and never reads through them, so any
  // distinct non-null values would do.
  std::vector<void*> connections{reinterpret_cast<void*>(0x1000), reinterpret_cast<void*>(0x2000)};
  std::vector<std::string> log;
  bool refuse = false;
};

State Look(COLORREF face, const std::string& text = "") {
  State s;
  s.look = State::Flat(face);
  s.text = State::Label(text);
  return s;
}

// The sound manager's page is written first and takes index 0, so Main is page 1 and Other page 2.
// Tests that use page numbers depend on this order.
std::vector<std::uint8_t> TwoPages() {
  PageSpec main{Page{.name = "Main", .join = 1, .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(10, 20, 30), "Hi");
    s.image = Graphic{.left = 12, .top = 22, .right = 42, .bottom = 52};
    // The button covers 10,20 to 110,70, and its script name Power is what GetObject finds. Its
    // graphic is 30 by 30.
    ButtonRecord(d, Generic{.left = 10, .top = 20, .right = 110, .bottom = 70, .join = 5, .script = "Power"}, "", {s},
                 {Look(RGB(1, 2, 3))});
  });
  main.objects.push_back([](Dl& d) {
    // This button has no script name, so a script reads its Name as null. It can still be reached
    // by walking the page's objects.
    ButtonRecord(d, Generic{.left = 200, .top = 20, .right = 300, .bottom = 70, .join = 6}, "", {Look(0)}, {Look(0)});
  });
  PageSpec other{Page{.name = "Other", .join = 2, .width = 320, .height = 240}, {}};
  PageSpec sound{Page{.name = "_QUORVEL_Sound_Manager_QUORVEL_", .join = 0, .width = 320, .height = 240}, {}};
  return ProjectBytes(Project{.firstPage = "Main"}, {sound, main, other});
}

// An engine on a project folder with the script host attached; index.js and
// further files are written into the folder first.
struct ScriptRun {
  explicit ScriptRun(const std::string& index, const std::map<std::string, std::string>& files = {},
                     const CScriptHost::Settings& settings = CScriptHost::Settings(),
                     const std::vector<std::uint8_t>& project = TwoPages(), bool debugPrint = true)
      : folder(project), script(settings) {
    // An empty index writes no file at all, which stands for a missing entry script. To get a file
    // that exists but is empty, a test passes it through files.
    if (!index.empty()) Write("index.js", index);
    for (const auto& [name, text] : files) Write(name, text);
    engine = std::make_unique<ConnEngine>(window.Handle(), nullptr);
    engine->SetHost(&host);
    // The hosts are attached and debug printing is set before the script engine starts, so that
    // output from the entry script's first line is already recorded.
    engine->SetScriptHost(&script);
    engine->EnablePIVRADebugPrint(debugPrint ? 1 : 0);
    engine->InitScriptEngine("index.js");
    // The path is kept in a named string so that the pointer passed to Create stays valid for the
    // whole call.
    const std::string path = folder.Path();
    created = engine->Create(320, 240, path.c_str(), nullptr) != 0;
    Settle();
  }
  ~ScriptRun() {
    // The engine goes first, and the messages it may have left are then worked off while the
    // window, the host and the script host still exist.
    engine.reset();
    qvui::PumpMessages();
  }
  void Write(const std::string& name, const std::string& text) {
    // The name is appended straight to Path(), which therefore has to end in its separator. Binary
    // mode keeps line ends as written.
    std::ofstream(folder.Path() + name, std::ios::binary) << text;
  }
  void Settle() {
    // Stops when the queue is empty, or after eight rounds, so a script that keeps causing new
    // messages can't hang a test.
    for (int i = 0; i < 8 && qvui::PumpMessages() > 0; ++i) {
    }
  }
  // The log lines since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    // The swap hands over the lines and leaves the host's list empty, so each check covers what
    // happened since the one before.
    out.swap(host.logs);
    return out;
  }
  CObjX* Object(int page, int index) {
    // Walks index steps from the head of the page's list. A page with too few objects gives null.
    CObjX* o = engine->GetPage(page)->GetHeadObj();
    while (o && index-- > 0) o = o->m_pNext;
    return o;
  }
  ProjectFolder folder;
  PanelWindow window;
  RecordingHost host;
  CScriptHost script;
  std::unique_ptr<ConnEngine> engine;
  bool created = false;
};

using Lines = std::vector<std::string>;

// The default memory limit is 256 MiB, as the shift by 20 turns MiB into bytes. Tests of the
// watchdog pass smaller limits.
CScriptHost::Settings Limits(unsigned timeMs, unsigned stopsBeforeDisable = 3, std::uint64_t memoryBytes = 256u << 20) {
  CScriptHost::Settings s;
  s.timeLimitMs = timeMs;
  s.stopsBeforeDisable = stopsBeforeDisable;
  s.memoryLimitBytes = memoryBytes;
  return s;
}

class Script : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

// ---- the host -----------------------------------------------------------------------------

TEST_F(Script, TheEntryScriptRunsAndOnDocOpenGetsTheDocument) {
  // Asking twice for a page gives the same object, so === holds. Page names are case-sensitive,
  // and an unknown name, the number 7 or the page after the last one gives undefined. Writing
  // doc.Name has no effect and raises no error.
  ScriptRun r(R"(var early = typeof Timer;
function OnDocOpen(doc) {
  DebugPrint(early + " " + doc.Name + " " + doc.GetFirstPage().Name);
  DebugPrint(String(doc.GetPage("Main") === doc.GetPage("Main")) + " " + String(doc.CurrentPage === doc.GetPage("Main")));
  DebugPrint(String(doc.GetPage("main")) + " " + String(doc.GetPage(7)) + " " + doc.GetNextPage(doc.GetFirstPage()).Name);
  doc.Name = "x"; DebugPrint(doc.Name);
  DebugPrint(String(doc.GetNextPage(doc.GetPage("Other"))) + " " + doc.PlaySound("a") + " " + doc.GetGraphic("g"));
  DebugPrint(doc.RemoveGraphic() + " " + doc.RemoveGraphic(null) + " " + doc.RemoveGraphic("name"));
})");
  ASSERT_TRUE(r.created);
  EXPECT_TRUE(r.script.IsRunning());
  // The project's name is its display list's; the sound manager's page is
  // not one a script walks.
  EXPECT_EQ(r.Take(), (Lines{"function Test.qvx Main", "true true", "undefined undefined Other", "Test.qvx",
                             "undefined 2 null", "0 1 null"}));
}

// The runtime-panel compile names the entry script "Index.js", as a system
// that ignores case would; the host finds it, and the files it includes,
// by their names in any case.
TEST_F(Script, TheEntryScriptAndItsIncludesAreFoundWhateverTheirCase) {
  // The first argument is empty so that no index.js is written. The folder then holds Index.js
  // alone, and the host is asked for index.js.
  ScriptRun r("", {{"Index.js", "function OnDocOpen(doc) { Include(\"PARTS.js\"); DebugPrint(part); }"},
                   {"parts.js", "var part = \"included\";"}});
  EXPECT_TRUE(r.script.IsRunning());
  EXPECT_EQ(r.Take(), (Lines{"included"}));
}

// The entry script as the runtime-panel compile writes it: the files of
// the controls' classes included, then one block per scripted control that
// makes it with its class and keeps it.
std::string ControlScript(const std::vector<std::string>& includes,
                          const std::vector<std::pair<std::string, std::string>>& controls) {
  // Copies the layout of the compile's entry script as a string. Each control's block has its own
  // try, so a class that fails does not keep later controls from being made.
  std::string js = "function OnDocOpen(Document)\n{\n    /* include all files required by all used controls */\n";
  for (const std::string& file : includes)
    js += "    try {\n        Include(\"" + file + "\")\n    }\n    catch (e) {\n        DebugPrint(e)\n    }\n";
  js += "\n    /* declare variables that will be used for all controls */\n    var Properties\n    var Control\n";
  js +=
      "\n    // references to all the controls we create\n    var Controls = new Object\n\n    /* for each control "
      "*/\n";
  for (const auto& [cls, name] : controls) {
    js += "    /* create instance of properties for control */\n    Properties = new Object\n\n";
    js += "    Properties[\"#Name\"] = \"" + name + "\"\n    Properties[\"#Page\"] = \"Main\"\n\n";
    js += "    /* create instance of control */\n    try {\n        Control = new " + cls + "(Document, Properties)\n";
    js += "    }\n    catch (e) {\n        DebugPrint(e)\n    }\n\n";
    js += "    /* add control to our collection of controls */\n    if (Control != null)\n    {\n";
    // Control isn't reset between blocks. When a constructor throws, the variable still holds the
    // control before it, and that one is stored again under the failed control's key.
    js += "        Controls[Properties[\"#Page\"] + \"|\" + Properties[\"#Name\"]] = Control\n    }\n\n";
  }
  // Summary is a hook for the tests: the script that comes before this text has to define it, and
  // it receives the finished collection.
  js += "    Summary(Controls)\n}\n";
  return js;
}

// Scripted controls whose class no script of the project defines: each
// class is named once in the log, the control blocks of the compile catch
// the same error as before, the controls of the classes that are there are
// made and the first page is shown. A file the script includes sees the
// class as undefined, and so does the script after the open.
TEST_F(Script, AMissingControlClassIsLoggedOnceAndTheOpenGoesOn) {
  // The virtual clock is set up before the engine, so the timers run on it, and the test decides
  // when the 10 ms have passed.
  qvui::VirtualClock clock;
  const std::string present =
      "if (typeof Missing != \"undefined\") Seen = \"seen\";\n"
      "function Present(doc, properties) { this.name = properties[\"#Name\"]; }\n";
  const std::string index =
      "var Seen = \"not seen\";\n"
      "function Summary(controls) {\n"
      "  var n = 0; for (var k in controls) if (controls[k] instanceof Present) ++n;\n"
      "  DebugPrint(n + \" \" + Seen);\n"
      "  var t = new Timer(); t.Delay = 10;\n"
      "  t.SetOnTimer(function () {\n"
      "    t.Stop();\n"
      "    try { new Missing(); DebugPrint(\"made\"); } catch (e) { DebugPrint(String(e) + \" \" + typeof Missing); }\n"
      "  });\n"
      "  t.Start();\n"
      "}\n" +
      ControlScript({"present.js"},
                    {{"Present", "a"}, {"Missing", "b"}, {"Gone", "c"}, {"Missing", "d"}, {"Present", "e"}});
  // Missing is used twice and Gone once. The host's own line appears at the first use of each,
  // while the ReferenceError reaches the catch block all three times.
  ScriptRun r(index, {{"present.js", present}});
  ASSERT_TRUE(r.created);
  EXPECT_TRUE(r.script.IsRunning());
  const std::string missing =
      "Scripted controls of the class \"Missing\" are not created: no script of the project defines the class.";
  const std::string gone =
      "Scripted controls of the class \"Gone\" are not created: no script of the project defines the class.";
  // A block whose class is missing keeps the control before it, as the
  // compile's blocks do: five entries, all made by Present.
  EXPECT_EQ(r.Take(),
            (Lines{missing, "ReferenceError: Missing is not defined", gone, "ReferenceError: Gone is not defined",
                   "ReferenceError: Missing is not defined", "5 not seen"}));
  // The timer handler runs after the open has ended. By then new Missing() must throw and typeof
  // must say undefined, as for a name that was never declared.
  clock.Advance(10);
  r.Settle();
  EXPECT_EQ(r.Take(), (Lines{"ReferenceError: Missing is not defined undefined"}));
  EXPECT_EQ(r.engine->GetCurrentPage(), 1);
  EXPECT_GT(r.host.paints, 0);
}

// Many controls of missing classes, debug printing off as the runtime
// starts: one line per class and nothing else.
TEST_F(Script, ManyControlsOfMissingClassesGiveOneLinePerClass) {
  std::vector<std::pair<std::string, std::string>> controls;
  // Of the 800 controls, those with i divisible by 3 are Gone, 267 of them, and the other 533 are
  // Missing. Control 0 is Gone, so its line is expected first.
  for (int i = 0; i < 800; ++i) controls.emplace_back(i % 3 ? "Missing" : "Gone", "c" + std::to_string(i));
  ScriptRun r("function Summary(controls) {}\n" + ControlScript({}, controls), {}, CScriptHost::Settings(), TwoPages(),
              false);
  // With debug printing off, the DebugPrint calls in the catch blocks stay silent. The host's line
  // for each class is logged all the same.
  ASSERT_TRUE(r.created);
  EXPECT_TRUE(r.script.IsRunning());
  EXPECT_EQ(r.Take(),
            (Lines{"Scripted controls of the class \"Gone\" are not created: no script of the project defines the "
                   "class.",
                   "Scripted controls of the class \"Missing\" are not created: no script of the project defines "
                   "the class."}));
  EXPECT_EQ(r.engine->GetCurrentPage(), 1);
  EXPECT_GT(r.host.paints, 0);
}

TEST_F(Script, AMissingOrEmptyEntryScriptStopsTheHost) {
  {
    // No file is written here, and the host reports the path it tried. The message is compared
    // with its own line break at the end.
    ScriptRun r("");
    EXPECT_FALSE(r.script.IsRunning());
    EXPECT_EQ(r.Take(), (Lines{"Unable to open entry point script file: " + r.folder.Path() + "index.js\n"}));
  }
  {
    // An empty file also leaves the host stopped, but it counts as found, so nothing is logged.
    ScriptRun r("", {{"index.js", ""}});
    EXPECT_FALSE(r.script.IsRunning());
    EXPECT_TRUE(r.Take().empty());
  }
}

TEST_F(Script, AScriptErrorIsReportedWithItsLineAndSource) {
  // The bad statement is on the fourth line, hence [4] and its source text. The wording in between
  // comes from the script engine, so just the start and the end of the message are checked.
  ScriptRun r("var a = 1;\n\n\nvar b = ;\n");
  EXPECT_FALSE(r.script.IsRunning());
  const Lines logs = r.Take();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("index.js: ", 0), 0u) << logs[0];
  EXPECT_NE(logs[0].find(" [4]\nvar b = ;"), std::string::npos) << logs[0];

  // Here the entry script itself loads, and the error comes later from OnDocOpen. The host keeps
  // running and logs two lines, one for the exception and one for the event call that failed.
  ScriptRun thrown("function OnDocOpen() { throw 'bad'; }\nvar t = new Timer();");
  EXPECT_TRUE(thrown.script.IsRunning());
  const Lines lines = thrown.Take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "index.js: uncaught exception: bad [1]");
  EXPECT_EQ(lines[1], "Failed to call 'EVENT_ONDOCOPEN'.");
}

TEST_F(Script, IncludeReadsOnlyFilesOfTheProjectFolder) {
  // Neither "threw" nor "ran" may appear: a file that can't be opened ends the including script,
  // and its own try and catch do not hold it. The remaining names and the Include without
  // arguments are therefore not reached.
  ScriptRun r(R"(Include("lib.js");
DebugPrint(fromLib);
var bad = ["../outside.js", "/etc/hostname", "http://example.invalid/x.js"];
for (var i = 0; i < bad.length; ++i) { try { Include(bad[i]); DebugPrint("ran " + bad[i]); } catch (e) { DebugPrint("threw"); } }
try { Include(); } catch (e) { DebugPrint(e); }
)",
              {{"lib.js", "var fromLib = 'from lib';"}});
  const Lines logs = r.Take();
  const std::string folder = r.folder.Path();
  ASSERT_GE(logs.size(), 2u);
  EXPECT_EQ(logs[0], "from lib");
  // An escape is refused: the include fails and ends the including script.
  EXPECT_EQ(logs[1], "Unable to open entry point script file: " + folder + "../outside.js\n");
  EXPECT_EQ(logs.size(), 2u);
}

TEST_F(Script, AnIncludedFileRunsEachTimeAndItsErrorsNameIt) {
  // The counter shows that a second Include runs the file again and isn't skipped as already
  // loaded. An error thrown inside an included file is reported under that file's name and line,
  // and the including script goes on.
  ScriptRun r(R"(var runs = 0;
Include("count.js"); Include("count.js");
DebugPrint(String(runs));
Include("broken.js");
DebugPrint("after a failed include");
)",
              {{"count.js", "++runs;"}, {"broken.js", "var ok = 1;\nthrow 'from the library';\n"}});
  EXPECT_EQ(r.Take(), (Lines{"2", "broken.js: uncaught exception: from the library [2]", "after a failed include"}));
}

TEST_F(Script, AnEndlessLoopIsStoppedAndTheRuntimeGoesOn) {
  // The press handler is set before the loop starts. Stopping OnDocOpen must not undo what it did
  // so far, and the press shows that the handler still works.
  ScriptRun r(R"(var doc;
function OnDocOpen(d) { doc = d; d.GetPage("Main").SetOnPress(function () { DebugPrint("pressed"); }); while (true) {} }
)",
              {}, Limits(200));
  EXPECT_TRUE(r.script.IsRunning());
  EXPECT_EQ(r.Take(), (Lines{"Script stopped: it ran longer than 200 ms.", "Failed to call 'EVENT_ONDOCOPEN'."}));
  // The point 150,150 lies below both buttons, which end at y 70, so the page itself gets the
  // press.
  r.engine->OnLButtonDown(0, velkorengine::MakePoint(150, 150));
  EXPECT_EQ(r.Take(), (Lines{"pressed"}));
}

TEST_F(Script, AHandlerStoppedAtTheTimeLimitEveryCallIsDisabledAfterItsCountOfStops) {
  // A timer every 10 ms whose handler never ends kept the runtime busy all
  // the time; a press handler that ends sometimes is not disabled.
  qvui::VirtualClock clock;
  // Odd presses loop until the limit and even presses return, so the press handler never has two
  // stops in a row. The timer handler is stopped on each call and reaches the count of 3.
  ScriptRun r(R"(var presses = 0;
var t = new Timer(); t.Delay = 10;
function spin() { while (true) {} }
t.SetOnTimer(spin); t.Start();
function OnDocOpen(d) { d.GetPage("Main").SetOnPress(function () { if (++presses % 2) while (true) {} DebugPrint("pressed " + presses); }); }
)",
              {}, Limits(50, 3));
  ASSERT_TRUE(r.script.IsRunning());
  const std::string stopped = "Script stopped: it ran longer than 50 ms.", failed = "Failed to call 'EVENT_ONTIMER'.";
  // Five delays pass but the handler runs three times. The third stop adds the notice that it is
  // disabled, and the last two rounds log nothing.
  for (int i = 0; i < 5; ++i) {
    clock.Advance(10);
    r.Settle();
  }
  EXPECT_EQ(r.Take(), (Lines{stopped, failed, stopped, failed, stopped,
                             "The script function spin was stopped at the time limit 3 times in a row; it is not "
                             "called any more.",
                             failed}));
  for (int i = 0; i < 6; ++i) {
    r.engine->OnLButtonDown(0, velkorengine::MakePoint(150, 150));
    r.engine->OnLButtonUp(0, velkorengine::MakePoint(150, 150));
  }
  // Presses 1, 3 and 5 are stopped, which makes three in all, yet press 6 still prints. The count
  // of stops starts again after a call that ends by itself.
  const Lines presses = r.Take();
  EXPECT_EQ(std::count(presses.begin(), presses.end(), "pressed 6"), 1) << ::testing::PrintToString(presses);
  EXPECT_EQ(std::count(presses.begin(), presses.end(), stopped), 3);
}

TEST_F(Script, AScriptOverItsMemoryLimitGetsTheOutOfMemoryExceptionAndTheRuntimeGoesOn) {
  // Typed arrays and arrays' elements count as much as objects do: a
  // gigabyte asked for in 8 MiB pieces, 64 MiB allowed. The script gets the
  // engine's out-of-memory exception (caught or not), what the call held is
  // freed and the next call runs.
  rusage before{}, after{};
  ::getrusage(RUSAGE_SELF, &before);
  // A Float64Array of 1 << 20 elements is 8 MiB, so 128 of them ask for 1 GiB and the limit of 64
  // MiB is met after a few. The fill writes to the memory so that it is really used, and k + 0.5
  // makes the plain arrays hold fractions.
  ScriptRun r(
      R"(function typed() { var kept = []; for (var i = 0; i < 128; ++i) kept.push(new Float64Array(1 << 20).fill(1)); }
function elements() {
  var kept = [];
  for (var i = 0; i < 128; ++i) { var a = []; for (var k = 0; k < (1 << 20); ++k) a.push(k + 0.5); kept.push(a); }
}
function OnDocOpen(d) {
  d.GetPage("Main").SetOnPress(function () { DebugPrint("pressed"); elements(); });
  try { typed(); } catch (e) { DebugPrint("caught " + e); }
  DebugPrint("goes on");
}
)",
      {}, Limits(30000, 3, 64u << 20));
  ASSERT_TRUE(r.script.IsRunning());
  const std::string stopped = "Script stopped: it used more than 64 MiB of memory.",
                    exception = "uncaught exception: out of memory [0]";
  // The exception is an ordinary catchable one: typed() fails inside the try, and OnDocOpen then
  // runs on to its last line.
  EXPECT_EQ(r.Take(), (Lines{stopped, "caught out of memory", "goes on"}));
  // The same press is made twice. The second must start and print like the first, which shows that
  // the memory of the failed call was given back and the handler is still called.
  for (int i = 0; i < 2; ++i) {
    r.engine->OnLButtonDown(0, velkorengine::MakePoint(150, 150));
    EXPECT_EQ(r.Take(), (Lines{"pressed", stopped, exception, "Failued to call 'EVENT_ONPRESS'."}));
  }
  ::getrusage(RUSAGE_SELF, &after);
  // ru_maxrss is the highest use so far, in KiB on Linux, and never falls again, so even a short
  // peak would show. The allowed growth of 400 MiB is far less than the 1 GiB each function asks
  // for.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 400 * 1024) << "KiB";
}

TEST_F(Script, TwoGigabytesOfArraysTypedArraysOrStringsAreRefusedAtTheMemoryLimit) {
  // Each function asks for 2 GiB in its own way, 64 MiB allowed: one array
  // that grows (its elements never leave the young generation), one made
  // at its full length, a typed array, an array buffer, and strings of a
  // megabyte each (made whole by a search), in one- and two-byte
  // characters. Each gets the out-of-memory exception long before the
  // process holds that much.
  rusage before{}, after{};
  ::getrusage(RUSAGE_SELF, &before);
  // The sizes: 268435456 numbers of 8 bytes are 2 GiB; the buffer is one byte short of 2 GiB; 2048
  // strings of 1048576 one-byte or 524288 two-byte characters are 2 GiB as well. Adding i makes
  // each string a different one.
  ScriptRun r(R"(var asks = [
  function () { var a = []; for (var i = 0; i < 268435456; ++i) a.push(i + 0.5); return a.length; },
  function () { return new Array(268435456).fill(0.5).length; },
  function () { return new Float64Array(268435456).fill(1).length; },
  function () { return new Uint8Array(new ArrayBuffer(2147483647)).fill(1).length; },
  function () { var k = []; for (var i = 0; i < 2048; ++i) { var s = "x".repeat(1048576) + i; s.indexOf("y"); k.push(s); } return k.length; },
  function () { var k = []; for (var i = 0; i < 2048; ++i) { var s = "\u1234".repeat(524288) + i; s.indexOf("y"); k.push(s); } return k.length; }
];
function OnDocOpen(d) {
  for (var i = 0; i < asks.length; ++i) { try { DebugPrint("held " + asks[i]()); } catch (e) { DebugPrint(i + " caught " + e); } }
  DebugPrint("goes on");
}
)",
              {}, Limits(20000, 3, 64u << 20));
  // The time limit is set to 20 seconds so that the memory limit, not the watchdog's clock, is
  // what ends these requests.
  ASSERT_TRUE(r.script.IsRunning());
  const std::string stopped = "Script stopped: it used more than 64 MiB of memory.";
  Lines expected;
  // Each of the six functions gives two lines, the host's notice and then the script's catch. The
  // count has to match the length of asks.
  for (int i = 0; i < 6; ++i) {
    expected.push_back(stopped);
    expected.push_back(std::to_string(i) + " caught out of memory");
  }
  expected.push_back("goes on");
  EXPECT_EQ(r.Take(), expected);
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 400 * 1024) << "KiB";
}

// ---- global functions ---------------------------------------------------------------------

TEST_F(Script, GlobalFunctionsSendOnEveryConnectionAndCheckTheirArguments) {
  // t prints a call's result, or the error with an E in front. Values are cut to their width: 256
  // sent as a digital becomes 0, and 70000 as an analog becomes 70000 - 65536 = 4464. Without a
  // third argument SendDigital repeats, and with 0 it does not. Calls with bad arguments send
  // nothing.
  ScriptRun r(R"(function t(f) { try { DebugPrint(String(f())); } catch (e) { DebugPrint("E " + e); } }
t(function () { return SendDigital(12, 256); });
t(function () { return SendDigital(12, 1, 0); });
t(function () { return SendAnalog(3, 70000); });
t(function () { return SendSerial(4, "abc"); });
t(function () { return SendAnalog(3, 1, 2); });
t(function () { return SendDigital(1); });
t(function () { return SendSerial("x", "y"); });
t(function () { return AssertDigital(1, 1); });
t(function () { return RGB(255, 128, 1) + " " + GetGValue(RGB(255, 128, 1)) + " " + RGB(256, 0, 0) + " " + GetBValue(0x0180FF) + " " + GetRValue(0x0180FF); });
t(function () { return MessageBox(); });
t(function () { return MessageBox("hi"); });
t(function () { return [PlaySoundFile("0"), PlaySoundFile("-2"), PlaySoundFile("abc")].join(); });
t(function () { return SetSystemTime(2, 29, 2024, 13, 5, 0); });
t(function () { return typeof GetTickCount() + " " + GetTextBounds(); });
DebugPrint("100% %s %d");
)");
  // RGB(255, 128, 1) is 255 + 128 * 256 + 1 * 65536 = 98559, with red in the lowest byte, and a
  // red of 256 is cut to 0. The last line comes out with its percent signs unchanged, so script
  // text isn't used as a format string.
  EXPECT_EQ(r.Take(), (Lines{"1", "1", "1", "1", "E Invalid parameters passed to internal function.",
                             "E Invalid parameters passed to internal function.", "E Parameter 1 was invalid.", "1",
                             "98559 128 0 1 255", "E Invalid parameters passed to internal function.", "undefined",
                             "0,0,0", "1", "number undefined", "100% %s %d"}));
  // The walk stops after the first connection that refuses; here none does.
  EXPECT_EQ(r.engine->log, (Lines{"C1 D 12=0 r", "C2 D 12=0 r", "C1 D 12=1", "C2 D 12=1", "C1 A 3=4464", "C2 A 3=4464",
                                  "C1 S 4='abc'", "C2 S 4='abc'"}));
}

// ---- the value classes ----------------------------------------------------------------------

TEST_F(Script, ValueClassesAndEnumerationsHoldTheirValues) {
  // Font takes no notice of its arguments and starts with its defaults. Position turns "12" into a
  // number, keeps "abc" as it is and accepts new properties, while a Timer refuses them with an
  // exception.
  ScriptRun r(R"(var f = new Font(1, 2, 3);
DebugPrint([f.Name, f.Size, f.Script, f.Bold, f.StrikeOut].join());
var p = new Position(); p.x = "12"; p.y = "abc";
DebugPrint([typeof p.x, p.x, p.y, p.z, p.Width].join());
p.extra = 5; DebugPrint(String(p.extra));
DebugPrint([FontStyle.Strikeout, FrameStyle["2D"], FaceStyle["3D"], ObjectType.Button, JoinType.Top].join());
ObjectType.Button = 99; DebugPrint(String(ObjectType.Button));
var t = new Timer(); t.Delay = 5; DebugPrint(String(t.Delay) + " " + t.Enabled);
try { t.newProperty = 1; } catch (e) { DebugPrint(e); }
)");
  // Two results differ from what was assigned: ObjectType.Button stays 3 because enumerations
  // can't be changed, and a Delay of 5 is raised to 10.
  EXPECT_EQ(r.Take(), (Lines{"Arial,12,Western,false,false", "number,12,abc,0,0", "5", "8,0,1,3,11", "3", "10 false",
                             "Can not add properties to objects of type Timer."}));
}

TEST_F(Script, TimersFireInVirtualTimeAndStop) {
  qvui::VirtualClock clock;
  // Starting a running timer again gives true once more. The second timer has two handlers for one
  // event, the first of which throws. Event names are case-sensitive, so onTimer is refused with
  // an exception.
  ScriptRun r(R"(var count = 0;
var t = new Timer();
t.Delay = 100;
t.SetOnTimer(function (timer) { ++count; DebugPrint("tick " + count + " " + (timer === t)); if (count == 3) DebugPrint(String(timer.Stop())); });
DebugPrint(String(t.Start()) + " " + t.Start() + " " + t.Enabled);
var second = new Timer();
second.AddEventHandler("OnTimer", function () { throw "first fails"; });
second.AddEventHandler("OnTimer", function () { DebugPrint("second still runs"); });
second.Delay = 1000; second.Start();
try { second.AddEventHandler("onTimer", function () {}); } catch (e) { DebugPrint(e); }
)");
  EXPECT_EQ(r.Take(), (Lines{"true true true", "onTimer is not a valid function name."}));
  // Time moves in steps of one delay, with the messages worked off after each. The timer stops
  // itself in its third tick, so steps four and five log nothing.
  for (int i = 0; i < 5; ++i) {
    clock.Advance(100);
    r.Settle();
  }
  EXPECT_EQ(r.Take(), (Lines{"tick 1 true", "tick 2 true", "tick 3 true", "true"}));
  // With the 500 ms above this makes 1000, the second timer's delay. One line reports the
  // exception, and the next shows that the handler after it was still called.
  clock.Advance(500);
  r.Settle();
  const Lines logs = r.Take();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("first fails"), std::string::npos);
  EXPECT_EQ(logs[1], "second still runs");
}

TEST_F(Script, AtMost102TimersRunAtOnce) {
  // The 103rd Start gives null because 102 timers are running. Stopping one frees its place, and
  // the refused timer can then start. The long delay keeps all of them from firing during the
  // test.
  ScriptRun r(R"(var timers = [], results = [];
for (var i = 0; i < 103; ++i) { var t = new Timer(); t.Delay = 100000; timers.push(t); results.push(t.Start()); }
DebugPrint(results.filter(function (x) { return x === true; }).length + " " + results[102]);
timers[0].Stop(); DebugPrint(String(timers[102].Start()));
)");
  EXPECT_EQ(r.Take(), (Lines{"102 null", "true"}));
}

// ---- events ------------------------------------------------------------------------------------

TEST_F(Script, TouchesReachPageHandlersAndOnlyObjectsAScriptObtained) {
  // The two extra values given with a handler have different uses: the first becomes this, and the
  // second is passed after the event's own arguments. GetObject ignores case, unlike GetPage. An
  // unknown name gives null, and an empty one undefined.
  ScriptRun r(R"(function OnDocOpen(doc) {
  var main = doc.GetPage("Main");
  main.AddEventHandler("OnPress", function (p, x, y) { DebugPrint("page press " + x + "," + y + " " + (p === main)); });
  main.SetOnRelease(function (p, x, y, extra) { DebugPrint("page release " + extra.tag + " " + this.tag); }, {tag: "this"}, {tag: "arg"});
  var power = main.GetObject("POWER");
  power.SetOnPress(function (o, x, y) { DebugPrint("object press " + o.Name + " " + x + "," + y); });
  DebugPrint(String(main.GetObject("nothing")) + " " + String(main.GetObject("")));
})");
  EXPECT_EQ(r.Take(), (Lines{"null undefined"}));
  // The first touch hits the bare page. The second, at 50,40, is inside the Power button, so the
  // object's handler gets it and the page's does not.
  r.engine->OnLButtonDown(0, velkorengine::MakePoint(150, 150));
  r.engine->OnLButtonUp(0, velkorengine::MakePoint(150, 150));
  r.engine->OnLButtonDown(0, velkorengine::MakePoint(50, 40));
  r.engine->OnLButtonUp(0, velkorengine::MakePoint(50, 40));
  // The second button was never obtained by the script: its touch fires nothing.
  r.engine->OnLButtonDown(0, velkorengine::MakePoint(250, 40));
  r.engine->OnLButtonUp(0, velkorengine::MakePoint(250, 40));
  EXPECT_EQ(r.Take(), (Lines{"page press 150,150 true", "page release arg this", "object press Power 50,40"}));
}

TEST_F(Script, APreShowHandlerReturningFalseVetoesTheFlip) {
  // The first Show is refused by the handler and leaves Main as the current page. The second is
  // allowed, because the handler reads allow again at each call.
  ScriptRun r(R"(var allow = false;
function OnDocOpen(doc) {
  doc.GetPage("Other").SetOnPreShow(function () { DebugPrint("pre-show"); return allow; });
  doc.GetPage("Main").SetOnHide(function () { DebugPrint("main hidden"); });
  doc.GetPage("Other").AddEventHandler("OnShow", function () { DebugPrint("never"); });
  doc.GetPage("Other").AddEventHandler("OnShow", function () { DebugPrint("other shown"); });
  DebugPrint(String(doc.GetPage("Other").Show()) + " " + doc.CurrentPage.Name);
  allow = true;
  DebugPrint(String(doc.GetPage("Other").Show()) + " " + doc.CurrentPage.Name + " " + doc.GetPage("Other").Visible);
})");
  const Lines logs = r.Take();
  ASSERT_EQ(logs.size(), 6u);
  EXPECT_EQ(logs[0], "pre-show");
  // A refused Show must not look like a successful one, which returns 0. The exact value isn't
  // fixed here, just that it differs and that the page is still Main.
  EXPECT_NE(logs[1], "0 Main");
  EXPECT_EQ(logs[1].substr(logs[1].size() - 4), "Main");
  EXPECT_EQ(logs[2], "pre-show");
  // The flip is done when Show returns; its hide and show events follow.
  EXPECT_EQ(logs[3], "0 Other 1");
  EXPECT_EQ(logs[4], "main hidden");
  EXPECT_EQ(logs[5], "other shown");  // AddEventHandler on a page replaces
}

TEST_F(Script, AHandlerRemovedWhileItsEventFiresIsNotCalled) {
  // The first OnDigital handler empties the list it is being called from. The walk over the
  // handlers has to cope with that: the second one, though next in line, must not run.
  ScriptRun r(R"(function second() { DebugPrint("second"); }
function first(p) { DebugPrint("first"); p.RemoveEventHandler("OnHide", second); p.ClearEventHandlers("OnPress", 0); }
function OnDocOpen(doc) {
  var c = doc.GetFirstConnection();
  c.AddEventHandler("OnDigital", function (conn, join, state) { DebugPrint("digital " + join + " " + state); conn.ClearEventHandlers("OnDigital", 0); });
  c.AddEventHandler("OnDigital", function () { DebugPrint("removed with the list"); });
})");
  // Fired twice to show that the cleared list stays empty. The 0 passed here reaches the script as
  // state 1.
  r.engine->FireOnXDigitalEvent(r.engine->connections[0], 7, 0);
  r.engine->FireOnXDigitalEvent(r.engine->connections[0], 7, 0);
  EXPECT_EQ(r.Take(), (Lines{"digital 7 1"}));
}

TEST_F(Script, ConnectionsCarryTheirEventsAndEndWithTheirDisconnection) {
  // Connected is read-only, so the write leaves it true. The connection's own send functions
  // return 0 when a send is accepted, where the global ones return 1. Clearing the document's
  // handlers gives true the first time and false when none are left, so the connect handler is
  // added again afterwards.
  ScriptRun r(R"(var c1;
function OnDocOpen(doc) {
  c1 = doc.GetFirstConnection();
  var c2 = doc.GetNextConnection(c1);
  DebugPrint(c1.Connected + " " + c2.Connected + " " + String(doc.GetNextConnection(c2)));
  c1.Connected = false; DebugPrint(String(c1.Connected));
  DebugPrint(c1.SendDigital(5, 1) + " " + c1.SendDigital(5, 256, 0) + " " + c2.SendAnalog(3, 7) + " " + c1.SendSerial(4, "x"));
  try { c1.SendSerial(4); } catch (e) { DebugPrint(e); }
  try { c1.Extra = 1; } catch (e) { DebugPrint(e); }
  c1.SetOnConnect(function () { DebugPrint("never"); });
  c1.SetOnSerial(function (c, join, text) { DebugPrint("serial " + join + " '" + text + "'"); });
  c1.AddEventHandler("OnAnalog", function (c, join, value) { DebugPrint("analog " + join + " " + value); });
  doc.AddEventHandler("OnNetNwxConnect", function (c, a) { DebugPrint("doc connect " + (c === c1) + " " + a.tag + " " + this.tag); }, {tag: "o"}, {tag: "a"});
  doc.AddEventHandler("OnNetNwxDisconnect", function (c) { DebugPrint("doc disconnect " + (c === c1)); });
  DebugPrint(doc.ClearEventHandlers("OnNetNwxConnect", 0) + " " + doc.ClearEventHandlers("OnNetNwxConnect", 0));
  doc.AddEventHandler("OnNetNwxConnect", function (c, a) { DebugPrint("doc connect " + (c === c1) + " " + a.tag + " " + this.tag); }, {tag: "o"}, {tag: "a"});
}
function after() { try { return String(c1.SendAnalog(1, 1)); } catch (e) { return "threw"; } }
)");
  EXPECT_EQ(r.Take(),
            (Lines{"true false undefined", "true", "0 0 0 0", "Invalid parameters passed to internal function.",
                   "Can not add properties to objects of type NorvaneNetNwx.", "true false"}));
  // Each send goes to the connection it was called on and no other. A missing third argument means
  // repeat, and 256 is again cut to 0. The SendSerial call without text threw and left no entry.
  EXPECT_EQ(r.engine->log, (Lines{"C1 D 5=1 r", "C1 D 5=0", "C2 A 3=7", "C1 S 4='x'"}));
  void* c1 = r.engine->connections[0];
  r.engine->FireOnXConnectEvent(c1);
  // Null text with length 0 must reach the script as an empty string, neither as null nor as an
  // error.
  r.engine->FireOnXSerialEvent(c1, 9, nullptr, 0);
  std::string text = "on";
  r.engine->FireOnXSerialEvent(c1, 9, text.data(), 2);
  // The largest 16-bit value shows that analog values are handed over unsigned; read as signed it
  // would be -1.
  r.engine->FireOnXAnalogEvent(c1, 4, 65535);
  r.engine->FireOnXDisconnectEvent(c1);
  // The connection's object (and its handlers) ended with the disconnection.
  r.engine->FireOnXAnalogEvent(c1, 4, 1);
  EXPECT_EQ(r.Take(),
            (Lines{"doc connect true a o", "serial 9 ''", "serial 9 'on'", "analog 4 65535", "doc disconnect true"}));
}

// ---- pages and objects -------------------------------------------------------------------------

TEST_F(Script, PagePropertiesAndFunctions) {
  // Width can't be changed and stays 320, while Color can: 0x123456 is 1193046. Unknown
  // properties, unknown event names and a ClearEventHandlers call without its second argument each
  // throw. Refresh returns 0 for the hidden page as well as for the visible one.
  ScriptRun r(R"(function OnDocOpen(doc) {
  var p = doc.GetPage("Main");
  p.Width = 5; p.Color = 0x123456;
  DebugPrint([p.Name, p.Width, p.Height, p.IsSubpage, p.Visible, p.Color, p.GetJoin(0), String(p.GetJoin(2)), p.GetJoin(4), String(p.Graphic)].join());
  try { p.Extra = 1; } catch (e) { DebugPrint(e); }
  try { p.AddEventHandler("OnFoo", function () {}); } catch (e) { DebugPrint(e); }
  try { p.ClearEventHandlers("OnHide"); } catch (e) { DebugPrint(e); }
  DebugPrint(p.Refresh(10, 10, 50, 50) + " " + doc.GetPage("Other").Refresh(10, 10, 50, 50) + " " + doc.GetPage("Other").Visible);
  var o = p.GetFirstObject(); var n = p.GetNextObject(o);
  DebugPrint(o.Name + " " + String(n.Name) + " " + String(p.GetNextObject(n)) + " " + (p.GetObject("power") === o));
})");
  EXPECT_EQ(r.Take(),
            (Lines{"Main,320,240,0,1,1193046,1,null,0,null", "Can not add properties to objects of type NorvanePage.",
                   "OnFoo is not a valid function name.", "Invalid parameters passed to internal function.", "0 0 0",
                   "Power null undefined true"}));
}

TEST_F(Script, ObjectPropertiesMoveAndKeepWholeColours) {
  // The face colour 10 + 20 * 256 + 30 * 65536 gives 1971210. Moving the object by 10 takes its
  // graphic along, and setting Width to its own value leaves the graphic's width alone. A FaceMode
  // of 3 reads back as 1. An empty Position is all zeros, so Move with it also makes the object 0
  // wide.
  ScriptRun r(R"(var o;
function OnDocOpen(doc) {
  o = doc.GetPage("Main").GetObject("Power");
  DebugPrint([o.Type, o.x, o.y, o.Width, o.Height, o.Text, o.FaceColor, o.FaceMode, o.GraphicX, String(o.z)].join());
  var gx = o.GraphicX, gw = o.GraphicWidth;
  o.x = o.x + 10; o.Width = o.Width;
  DebugPrint([o.x, o.Width, o.GraphicX - gx, o.GraphicWidth - gw].join());
  o.FaceMode = 3; o.FrameColor = 0x123456; o.Text = "Off";
  DebugPrint([o.FaceMode, o.FrameColor, o.Text, o.GetText(0, 0), o.GetText(5, 0)].join());
  DebugPrint([o.GetJoin(0, 0, 0), o.GetJoin(4, 0, 0), String(o.GetJoin(6, 0, 0)), o.SetGraphicPosition(0, 0, 10, 10, 7, 1)].join());
  DebugPrint([o.SetFaceColor(0xABCDEF, 0, 1), o.GetFaceColor(0, 1), String(o.GetFaceColor(3, 1)), o.SetFaceStyle(1, 0, 0), String(o.GetFaceStyle(0, 0))].join());
  try { o.AddEventHandler("onpress", function () {}); } catch (e) { DebugPrint(e); }
  try { o.SetGraphic({}, 0, 0); } catch (e) { DebugPrint(e); }
  var pos = o.GetPosition(); DebugPrint([pos.x, pos.y, pos.Width, pos.Height, pos.z].join());
  DebugPrint(o.Move(new Position()) + " " + o.Width);
})");
  EXPECT_EQ(r.Take(), (Lines{"3,10,20,100,50,Hi,1971210,1,10,null", "20,100,10,0", "1,1193046,Off,Off,1", "5,-1,null,1",
                             "0,11259375,null,2,null", "onpress is not a valid function name.",
                             "Parameter 0 must be of type NorvaneGraphic", "20,20,100,50,0", "0 0"}));
  // Main is page 1 and Power its first object. Reading the colour from the engine's own state
  // shows that the script's write got there with all three bytes, not just into the script's
  // object.
  CObjX* power = r.Object(1, 0);
  ASSERT_NE(power, nullptr);
  CObjStateXData* s = power->GetData()->GetInactiveState(0);
  EXPECT_EQ(s->GetAppearState()->GetFrameColor(), 0x123456u);
}

TEST_F(Script, StoppingReleasesEverythingAndLaterEventsDoNothing) {
  // A running timer and a page handler are both in place when the script engine shuts down, so
  // there is something to release on each side.
  auto r = std::make_unique<ScriptRun>(R"(var t = new Timer(); t.Delay = 10; t.SetOnTimer(function () {}); t.Start();
function OnDocOpen(doc) { doc.GetPage("Main").SetOnPress(function () { DebugPrint("pressed"); }); })");
  ASSERT_TRUE(r->script.IsRunning());
  // The script engine ends while the panel engine goes on. The press that follows still reaches
  // the page but has to find no handler, as the function it would call no longer exists.
  r->engine->ShutdownScriptEngine();
  EXPECT_FALSE(r->script.IsRunning());
  r->engine->OnLButtonDown(0, velkorengine::MakePoint(150, 150));
  EXPECT_TRUE(r->Take().empty());
}

}  // namespace
