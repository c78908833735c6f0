// The classes a design script sees, each as a table of script expressions
// against a real scripted control on a real page and what they give (or
// the exception they raise).
#include <algorithm>

#include "qvapp/app.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/modelhost.h"
#include "qvobjects/animatedobject.h"
#include "qvproperties/property.h"
#include "qvui/msgbox.h"
#include "qvcore/debugoutput.h"
#include "scripthost_support.h"

using namespace scripthosttest;

namespace {

// A result that is an exception reads "throws " followed by its text, so the prefix is part of
// this constant and a row compares it whole. It answers a wrong number of arguments, as in RGB(1,
// 2). The right number with one of the wrong kind gets a message with that argument's position
// instead: RGB(1, 2, 'y') names parameter 3.
constexpr const char* kInvalidParams = "throws Invalid parameters passed to internal function.";

TEST_F(ScriptHostTest, GlobalFunctions) {
  // RGB packs red into the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121, which the three Get
  // functions take apart again into 1, 2 and 3. The length row pins the parameter counts the
  // functions declare, which is separate from how many arguments they accept:
  // GetFirmwareVersionMajor declares 0 and still answers when given 7 and 8.
  CheckTable({
      {"RGB(1, 2, 3)", "197121"},
      {"GetRValue(197121) + ',' + GetGValue(197121) + ',' + GetBValue(197121)", "1,2,3"},
      {"RGB(1, 2)", kInvalidParams},
      {"RGB('x', 2, 3)", "throws Parameter 1 was invalid."},
      {"RGB(1, 2, 'y')", "throws Parameter 3 was invalid."},
      {"GetFirmwareVersionMajor(7, 8)", "1"},
      {"GetFirmwareVersionMinor()", "0"},
      {"GetFirmwareVersionRevision('any')", "5"},
      {"GetFirmwareVersionBuild()", "0"},
      {"GetFirmwareVersionString()", "undefined"},
      {"GetFirmwareVersionMajor.length + ',' + RGB.length + ',' + DebugPrint.length", "0,3,1"},
      {"SendDigital(1, 1)", "2"},
      {"SendDigital(1)", kInvalidParams},
      {"SendDigital(1, 'x')", "throws Parameter 2 was invalid."},
      {"SendAnalog(1, 2)", "2"},
      {"SendSerial(1, 'text')", "2"},
      {"PlaySoundFile('beep.wav')", "2"},
      {"MessageBox('hello')", "undefined"},
      {"MessageBox()", kInvalidParams},
      {"GetTextBounds()", "undefined"},
      {"GetPanelWidth() > 0 && GetPanelHeight() > 0", "true"},
      {"typeof GetTickCount()", "number"},
      {"PopUp('text', 9)", "1"},
      {"DebugPrint('x', 'y')", kInvalidParams},
  });
  // The page functions need the document: called as globals they end the
  // script without an exception (nothing after them runs).
  log.clear();
  // The row "1" is there as a probe. On its own it would print 1, so its missing line shows that
  // the script stopped at GetPage and did not go on to the next row, as it does after an
  // exception.
  CheckTable({{"GetPage('Main')", "(no line)"}, {"1", "(no line)"}}, 1);
  // The failure is reported by the event's name, and it is the last thing logged. These tables run
  // while the document is opened, hence ONDOCOPEN.
  EXPECT_EQ(log.back(), "Failed to call 'EVENT_ONDOCOPEN'.");
}

// DebugPrint's text goes to the program's debug output with its newline and
// to the message log without; a property the script adds is named there too.
// While the application suppresses script output DebugPrint writes neither.
TEST_F(ScriptHostTest, DebugPrintAndAddedPropertiesGoToTheDebugOutput) {
  std::vector<std::string> debug;
  // The sink writes into a local vector by reference, so it must be replaced before the vector
  // goes; the empty sink set further down does that.
  qv::SetDebugOutputSink([&](const CString& text) { debug.push_back(text.GetString()); });
  CScript* placed = Start(
      "function OnCreate() {\n"
      "  DebugPrint('first ' + 1);\n"
      "  this.Properties.Add('Level', PropertyType.Long, 'Level');\n"
      "  this.Properties.Add('Again', PropertyType.Long, 'Level');\n"
      "}\n");
  ASSERT_NE(placed, nullptr);
  // Both lists are emptied after Start, so that the exact comparison below sees the lines of one
  // explicit run of OnCreate and nothing from starting up.
  debug.clear();
  log.clear();
  ASSERT_EQ(ScriptFireOnCreate(placed, &program), 0);
  // The order follows the script: it prints before it adds. The second Add brings a new name,
  // Again, but the label Level once more, and the label is what decides that it is a duplicate.
  EXPECT_EQ(debug, (std::vector<std::string>{"first 1\n", "DocPropAdd - Prop Name = Level\n"}))
      << "the refused duplicate label writes nothing";
  EXPECT_NE(std::find(log.begin(), log.end(), "first 1"), log.end());
  debug.clear();
  log.clear();
  // Suppression has to be on before the engine starts, because OnDocOpen runs, and would print,
  // during that start.
  qv::scripthost::SetOutputSuppressed(true);
  Write(package, "design.js", "function OnDocOpen(doc) { DebugPrint('quiet'); }\n");
  // The engine still runs the script it was started with. Stopping it first makes the following
  // EnsureScriptEngine start again from the design.js just written; otherwise the quiet script
  // would not be the one under test.
  StopScriptEngine(placed);
  EXPECT_EQ(EnsureScriptEngine(placed, &program), 0);
  // The switch belongs to the process and not to this control or fixture, so it is turned off
  // again before the checks; left on, it would silence DebugPrint for the tests that follow.
  qv::scripthost::SetOutputSuppressed(false);
  qv::SetDebugOutputSink({});
  EXPECT_TRUE(debug.empty());
  EXPECT_EQ(std::find(log.begin(), log.end(), "quiet"), log.end());
}

// Each property a script adds is offered to the property grid of the
// program the script runs for as its current row (the grid takes it when it
// has none yet); a refused duplicate offers nothing.
TEST_F(ScriptHostTest, AnAddedPropertyIsOfferedToThePropertyGridAsItsCurrentRow) {
  std::vector<std::string> offered;
  CAppWindowHooks hooks;
  // The hook notes the name of the row it is offered and takes nothing. It refers to a local
  // vector, which is why the program gets empty hooks again before the test ends.
  hooks.offerCurrentPropertyRow = [&](CProperty* row) { offered.push_back(row->GetName().GetString()); };
  program.SetWindowHooks(hooks);
  CScript* placed = Start(
      "function OnCreate() {\n"
      "  this.Properties.Add('Level', PropertyType.Long, 'Level');\n"
      "  this.Properties.Add('Again', PropertyType.Long, 'Level');\n"
      "  this.Properties.Add('Mode', PropertyType.Long, 'Mode');\n"
      "}\n");
  ASSERT_NE(placed, nullptr);
  offered.clear();
  EXPECT_EQ(ScriptFireOnCreate(placed, &program), 0);
  program.SetWindowHooks({});
  // The comparison covers order and number. Again is missing because its label is taken, and Mode
  // after it shows that a refused Add does not end the script: it gives null and the next
  // statement runs.
  EXPECT_EQ(offered, (std::vector<std::string>{"Level", "Mode"}));
}

// A control of no program's project (or of no project): its new rows go to
// the grid of the program whose engine runs the script, not to the
// process's program; an engine that works for no program refuses the row
// and says why.
TEST_F(ScriptHostTest, ARowOfAControlOfNoProgramGoesToTheProgramRunningTheScriptOrIsRefused) {
  // One list for the program that runs the script and one for the process's own program, so that a
  // row sent to the wrong grid shows up by name in the other list.
  std::vector<std::string> runner, process;
  CAppWindowHooks runnerHooks, processHooks;
  runnerHooks.offerCurrentPropertyRow = [&](CProperty* row) { runner.push_back(row->GetName().GetString()); };
  processHooks.offerCurrentPropertyRow = [&](CProperty* row) { process.push_back(row->GetName().GetString()); };
  CQuorvelApp running;
  running.SetWindowHooks(runnerHooks);
  GetQuorvelApp().SetWindowHooks(processHooks);
  Write(package, "design.js", "function OnCreate() { this.Properties.Add('Level', PropertyType.Long, 'Level'); }\n");
  // On a page of a project no program owns.
  CScript* placed = Place(main, "Meter", package);
  // This is the condition the first half rests on: the page's project names no owning program, so
  // the choice of grid falls to the engine's program.
  ASSERT_EQ(qv::model::HostOf(*placed), nullptr);
  {
    // The engine is made directly, since it has to work for the local program and not for the
    // fixture's. The block bounds its life: leaving it destroys the engine, and the check after
    // the block relies on that.
    qv::scripthost::CDesignScriptEngine otherEngine(&running);
    ASSERT_EQ(otherEngine.Ensure(placed), 0);
    EXPECT_EQ(otherEngine.FireOnCreate(placed), 0);
    EXPECT_EQ(runner, std::vector<std::string>{"Level"});
    ASSERT_NE(placed->GetPropertyTree()->FindPropertyByDisplayName("Level"), nullptr);
  }
  EXPECT_EQ(qv::scripthost::HostControl(), nullptr) << "the engine that went stopped its run";

  // On no page at all.
  CPivraPkgInfo info;
  info.m_strControlName = "Meter";
  info.m_strPackageName = "Meters";
  info.m_strPackagePath = package.path().string().c_str();
  info.m_strDesignFile = "design.js";
  // Built by hand because Place would put the control on a page. The test owns it through the
  // unique_ptr, and the engine declared further down is destroyed before it, so the control
  // outlives the engine that ran its script.
  auto unplaced = std::make_unique<CScript>(CRect(10, 20, 110, 70), TRUE, &info);
  unplaced->SetDefaultProperties();
  CScript* loose = unplaced.get();
  ASSERT_EQ(loose->GetDocument(), nullptr);
  // What holds it lends it the owner's message log.
  loose->SetDialogHolder(&pageless);
  log.clear();
  qv::scripthost::CDesignScriptEngine noProgram(nullptr);
  ASSERT_EQ(noProgram.Ensure(loose), 0);
  // The event still succeeds with 0 although the row is refused. The refusal is visible just in
  // the missing row and in the logged message, which are both checked below.
  EXPECT_EQ(noProgram.FireOnCreate(loose), 0);
  StopScriptEngine(nullptr);
  // The hooks of the process's program refer to a local list, and that program lives on after this
  // test, so they are taken away here.
  GetQuorvelApp().SetWindowHooks({});
  EXPECT_EQ(loose->GetPropertyTree()->FindPropertyByDisplayName("Level"), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "The property 'Level' is not added: the control belongs to no program's project."),
            log.end());
  // Still the single row from the first half: the control without a page offered nothing to either
  // program, and the process's program was offered nothing in the whole test.
  EXPECT_EQ(runner, std::vector<std::string>{"Level"});
  EXPECT_EQ(process, std::vector<std::string>{});
}

// A control of a project another program owns offers its rows to that
// program's grid; the grid of the program the engine runs for is offered
// nothing.
TEST_F(ScriptHostTest, AnAddedPropertyIsOfferedToTheGridOfItsProjectsOwnProgram) {
  std::vector<std::string> mine, theirs;
  CAppWindowHooks processHooks, otherHooks;
  processHooks.offerCurrentPropertyRow = [&](CProperty* row) { mine.push_back(row->GetName().GetString()); };
  otherHooks.offerCurrentPropertyRow = [&](CProperty* row) { theirs.push_back(row->GetName().GetString()); };
  program.SetWindowHooks(processHooks);
  CQuorvelApp secondProgram;
  secondProgram.SetWindowHooks(otherHooks);
  // The fixture's context is copied and only its program and model host are replaced, so the
  // second project shares the rest of the setting. The project is handed the address of this copy,
  // which therefore has to be declared before it and so outlives it.
  qv::document::ProjectContext owner = context;
  owner.modelHost = &secondProgram;
  owner.program = &secondProgram;
  CPrjDoc second;
  second.UseProjectContext(&owner);
  second.SetPanelType("VELKOR");
  second.SetPathName((project.path() / "second.qvp").string().c_str(), FALSE);
  CPrjItem* page = second.CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);
  Write(package, "design.js", "function OnCreate() { this.Properties.Add('Level', PropertyType.Long, 'Level'); }\n");
  CScript* placed = Place(page, "Meter", package);
  placed->SetPageItem(page);
  // The mismatch under test: the engine runs for the fixture's program while the control's project
  // belongs to the second one. The offer has to follow the project.
  ASSERT_EQ(EnsureScriptEngine(placed, &program), 0);
  mine.clear();
  theirs.clear();
  EXPECT_EQ(ScriptFireOnCreate(placed, &program), 0);
  // The run is ended while the second project, its page and its program still exist; they are
  // locals and go at the end of this function, whereas the engine behind these free functions does
  // not belong to it.
  StopScriptEngine(nullptr);
  program.SetWindowHooks({});
  EXPECT_EQ(theirs, std::vector<std::string>{"Level"});
  EXPECT_EQ(mine, std::vector<std::string>{});
}

// PopUp shows a box with the script's text, title and buttons, and gives
// the button pressed as a PopUpReturn value.
TEST_F(ScriptHostTest, PopUpShowsTheScriptsTextTitleAndButtonsAndAnswersTheButtonPressed) {
  struct Case {
    const char* call;
    int pressed;
    UINT buttons;
    const char* text;
    const char* title;
    const char* result;
  };
  // The result is the script's own number for the button: OK 1, Cancel 2, Yes 3, No 4, which are
  // not the Windows IDs. Style 0 shows OK with a Help button, and Help pressed there reads as 1.
  // Without a style the box has OK alone, and without a title it carries the program's name.
  const std::vector<Case> cases = {
      {"PopUp('Keep it?', PopUpStyle.YesNo, 'Meter')", IDNO, MB_YESNO, "Keep it?", "Meter", "4"},
      {"PopUp('Keep it?', PopUpStyle.YesNoCancel, 'Meter')", IDYES, MB_YESNOCANCEL, "Keep it?", "Meter", "3"},
      {"PopUp('Go on?', PopUpStyle.OKCancel, 'Meter')", IDCANCEL, MB_OKCANCEL, "Go on?", "Meter", "2"},
      {"PopUp('Done', PopUpStyle.OK, 'Meter')", IDOK, MB_OK, "Done", "Meter", "1"},
      {"PopUp('Read on', 0, 'Meter')", IDHELP, MB_OK | MB_HELP, "Read on", "Meter", "1"},
      {"PopUp('Plain')", IDOK, MB_OK, "Plain", "Quorvel", "1"},
  };
  std::vector<qv::ui::MessageBoxRequest> shown;
  std::size_t next = 0;
  // Boxes are answered in the order the rows call them, one row per box. A box beyond the table
  // gets IDOK, which keeps the index within the list; the comparison of the two sizes afterwards
  // then reports it.
  const qv::ui::MessageBoxPresenter before = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    shown.push_back(r);
    return next < cases.size() ? cases[next++].pressed : IDOK;
  });
  std::vector<Row> rows;
  for (const Case& c : cases) rows.push_back({c.call, c.result});
  CheckTable(rows);
  // The presenter refers to locals of this test, so the earlier one is put back before the checks,
  // where a failing ASSERT would leave the function.
  qv::ui::SetMessageBoxPresenter(before);
  ASSERT_EQ(shown.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // MB_TYPEMASK covers just the group of button sets, and the Help button is a bit outside it,
    // so it is added to the mask. Other style bits, such as an icon, do not take part in the
    // comparison.
    EXPECT_EQ(shown[i].style & (MB_TYPEMASK | MB_HELP), cases[i].buttons) << cases[i].call;
    EXPECT_EQ(std::string(shown[i].text.GetString()), cases[i].text) << cases[i].call;
    EXPECT_EQ(std::string(shown[i].caption.GetString()), cases[i].title) << cases[i].call;
  }
}

// The panel's size is the project's page size, also for a control on a
// smaller popup page.
TEST_F(ScriptHostTest, ThePanelSizeIsTheProjectsPageSizeOnAPopupPageToo) {
  CPrjItem* popup = document->CreatePageItem("Popup", TRUE);
  ASSERT_NE(popup, nullptr);
  popup->SetPageSize(120, 80);
  const CSize panel = document->GetProjectPageSize();
  // Without this guard the test would prove little: the project's page has to be wider than the
  // popup's 120, or the printed width could not tell the two sizes apart.
  ASSERT_GT(panel.cx, 120);
  Write(package, "design.js", "function OnDocOpen() { DebugPrint(GetPanelWidth() + 'x' + GetPanelHeight()); }\n");
  CScript* control = Place(popup, "Meter", package);
  control->SetPageItem(popup);
  ASSERT_EQ(EnsureScriptEngine(control, &program), 0);
  EXPECT_EQ(log, (std::vector<std::string>{std::to_string(panel.cx) + "x" + std::to_string(panel.cy)}));
}

// The control's own object is the `this` of the global events: these
// tables run in OnCreate, with the document kept from OnDocOpen.
std::string ObjectScript(const std::vector<std::string>& expressions) {
  // The script is put together from the table. Show keeps null and undefined apart, since the rows
  // give them different meanings, such as doc.GetGraphic('none.png') being null and
  // doc.GetPage('Nowhere') undefined. The names self, root and page are there for the rows to use.
  std::string script =
      "function Show(v) { if (v === null) return 'null'; if (v === undefined) return 'undefined'; return String(v); }\n"
      "var doc;\nfunction OnDocOpen(d) { doc = d; }\n"
      "function OnCreate() {\n  var self = this, root = this.Properties, page = this.Page;\n";
  // Each expression has its own try, so one that throws costs no other row its line, and its index
  // leads the line: row 2 giving true prints "2:true". The text is pasted as the argument of Show,
  // so a row with a comma expression needs its own parentheses; without them Show would take the
  // first part and drop the rest. Rows share one function and run in order, so later ones see what
  // earlier ones changed.
  for (std::size_t i = 0; i < expressions.size(); ++i)
    script += "  try { DebugPrint('" + std::to_string(i) + ":' + Show(" + expressions[i] +
              ")); } catch (e) { DebugPrint('" + std::to_string(i) + ":throws ' + e); }\n";
  return script + "}\n";
}

// Runs a table inside OnCreate of one control that is kept for the whole test. A second table in
// the same test therefore still finds the children, rows and settings the first one left, and the
// tests use this to check C++ state between two tables.
class ObjectTableTest : public ScriptHostTest {
 protected:
  // expectedFire is what firing the event should return: 0 for a script that runs to its end, 1
  // for one that ends early.
  void CheckObjectTable(const std::vector<Row>& rows, int expectedFire = 0) {
    std::vector<std::string> expressions;
    for (const Row& r : rows) expressions.push_back(r.expression);
    Write(package, "design.js", ObjectScript(expressions));
    if (!shared) shared = Place(main, "Meter", package);
    // Stopping the engine makes the fire below load the script just written; on a second table the
    // control would otherwise still be bound to the script of the first.
    StopScriptEngine(shared);
    log.clear();
    // A failing ASSERT leaves this helper but not the test that called it, so the checks after a
    // table still run.
    ASSERT_EQ(ScriptFireOnCreate(shared, &program), expectedFire);
    const std::vector<std::string> results = Results(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(results[i], rows[i].result) << rows[i].expression;
  }
};

TEST_F(ObjectTableTest, TheDocument) {
  // The picture has to be in the project before the table looks it up. The lookup ignores case and
  // gives the stored spelling, so LOGO.PNG answers logo.png. Order matters here too: CurrentPage
  // is undefined until the third row assigns it.
  AddImage("logo.png");
  CheckObjectTable({
      {"doc.Name", document->GetProjectFilePath().GetString()},
      {"doc.CurrentPage", "undefined"},
      {"(doc.CurrentPage = 'Main', doc.CurrentPage)", "Main"},
      {"doc.PageMarkedAsFirst", "undefined"},
      {"doc.GetPage('Main').Name", "Main"},
      {"doc.GetPage('Main') === doc.GetPage('Main')", "true"},
      {"doc.GetPage('Main') === self.Page", "true"},
      {"doc.GetPage('Nowhere')", "undefined"},
      {"doc.GetPage(5)", "undefined"},
      {"doc.GetPage()", "undefined"},
      {"doc.GetFirstPage()", "undefined"},
      {"doc.GetNextPage(doc.GetPage('Main'))", "undefined"},
      {"doc.GetFirstConnection()", "undefined"},
      {"doc.DoReturnPageFlip()", "1"},
      {"doc.PlaySound('a.wav')", "2"},
      {"doc.PlayKeyClick()", "2"},
      {"doc.GetGraphic('logo.png').Name", "logo.png"},
      {"doc.GetGraphic('LOGO.PNG').Name", "logo.png"},
      {"doc.GetGraphic('none.png')", "null"},
      {"GetGraphic('logo.png').Name", "logo.png"},
      {"doc.RemoveGraphic(doc.GetGraphic('logo.png'))", "2"},
      {"doc.RemoveGraphic('logo.png')", "2"},
      {"doc.RemoveGraphic('none.png')", "null"},
      {"doc.RemoveGraphic({})", "1"},
      {"doc.RemoveGraphic()", "0"},
      {"doc.AddGraphic('../escape.png')", "null"},
      {"doc.AddEventHandler('OnNetNwxConnect', function () {})", "0"},
      {"doc.AddEventHandler('OnPress', function () {})", "throws OnPress is not a valid function name."},
      {"doc.AddEventHandler('OnNetNwxDisconnect', 5)", "throws Parameter 2 was invalid."},
  });
}

TEST_F(ObjectTableTest, TheControlsObject) {
  // The control starts at 10,20 with 100 by 50. Writing x moves it and keeps its width, hence
  // "5,100". A write to Type is dropped without an exception. SetMode(ModeCount, 0) is one past
  // the last mode and answers 1, as SetText does for state 99; 0 means taken. For SetOnPress a
  // missing argument and null differ: leaving out the later ones is accepted, null in their place
  // is refused by its position.
  CheckObjectTable({
      {"self.Name", "Meter"},
      {"self.Type", "255"},
      {"(self.Type = 3, self.Type)", "255"},
      {"[self.x, self.y, self.Width, self.Height].join()", "10,20,100,50"},
      {"(self.x = 5, [self.x, self.Width].join())", "5,100"},
      {"(self.Width = 30, self.Width)", "30"},
      {"(self.SetPosition(10, 20, 30, 40), self.GetPosition().x + ',' + self.GetPosition().y + ',' +"
       " self.GetPosition().Width + ',' + self.GetPosition().Height + ',' + self.GetPosition().z)",
       "10,20,30,40,0"},
      {"self.SetPosition(1, 2, 3)", kInvalidParams},
      {"self.Move(new Position())", "0"},
      {"self.Page.Name", "Main"},
      {"self.SourcePage === self.Page", "true"},
      {"self.Properties.Name", "Meter"},
      {"self.Properties === self.Properties", "true"},
      {"self.ModeCount", "1"},
      {"self.SetMode(self.ModeCount, 0)", "1"},
      {"self.SetMode(0, 0)", "0"},
      {"self.Alpha", "0"},
      {"self.WordWrap", "null"},
      {"self.SetWordWrap(1, 0, 0)", "2"},
      {"self.z", "null"},
      {"(self.FaceColor = 255, self.FaceColor)", "255"},
      {"self.GetFaceColor(0, 0)", "255"},
      // The control's states keep no mask colour.
      {"(self.MaskColorEnabled = 1, self.MaskColorEnabled)", "false"},
      {"(self.SetTextJustification(0, 0, 0), self.GetTextJustification(0, 0))", "1"},
      {"(self.SetTextJustification(TextJustification.TopLeft, 0, 0), self.TextJustification)", "6"},
      {"self.SetFrameStyle(7, 0, 0) + ',' + self.GetFrameStyle(0, 0)", "0,0"},
      {"self.SetFaceStyle(9, 0, 0) + ',' + self.GetFaceStyle(0, 0)", "0,2"},
      {"self.GetJoin(JoinType.ScrollingText, 0, 0)", "null"},
      {"self.SetJoin(JoinType.DigitalPress, 17, 0, 0) + ',' + self.GetJoin(JoinType.DigitalPress, 0, 0)", "0,17"},
      {"self.SetJoin(JoinType.Width, 1, 0, 0)", "null"},
      {"(self.SetText('Hi', 0, 0), self.GetText(0, 0) + self.Text)", "HiHi"},
      {"self.SetText('x', 99, 0)", "1"},
      {"self.SetFont({}, 0, 0)", "5"},
      {"(self.SetFont(new Font(), 0, 0), self.GetFont(0, 0).Name + ' ' + self.GetFont(0, 0).Size)", "Arial 12"},
      {"self.SetGraphic(5, 0, 0)", "throws Parameter 0 must be of type NorvaneGraphic"},
      {"self.Style", "0"},
      {"self.SetShape(ObjectShape.Radius2) + ',' + self.GetShape()", "0,5"},
      {"self.GetShapeStyle()", "0"},
      {"self.SetOnPress(function () {})", "0"},
      {"self.SetOnPress(5)", "throws Parameter 1 was invalid."},
      {"self.SetOnPress(function () {}, null)", "throws Parameter 2 was invalid."},
      {"self.SetOnPress(function () {}, null, {})", "0"},
      {"self.SetOnPress(function () {}, null, null)", "throws Parameter 3 was invalid."},
  });
  // A handler of no argument (or of more than three) ends the script
  // silently.
  CheckObjectTable({{"self.SetOnPress()", "(no line)"}, {"1", "(no line)"}}, 1);
  // These rows have a table of their own because a script that ends here prints nothing for the
  // rows behind it. The message names ONCREATE, the event in which object tables run.
  EXPECT_EQ(log.back(), "Failed to call 'EVENT_ONCREATE'.");
}

// Visible, State and SetJoinFlag write the object's own settings; the reads
// stay what the object answers (the visibility query, 0).
TEST_F(ObjectTableTest, VisibleStateAndTheJoinFlagsAreTheObjectsSettings) {
  // The last row ends in 0 merely to have something to print; what it does is in the assignments,
  // one made on the object AddObject returns and one on the same child looked up again by
  // GetObject.
  CheckObjectTable({
      {"(self.Visible = 0, self.Visible)", "1"},
      {"(self.State = 7, self.State)", "0"},
      {"self.SetJoinFlag(JoinType.DigitalPress, 2, 0, 0)", "0"},
      {"(self.AddObject('Up', ObjectType.Button).Visible = 0, self.GetObject('Up').State = 1, 0)", "0"},
  });
  // The script's own reads do not reflect these writes, as Visible still answers 1 after being set
  // to 0, so the settings are read from the C++ object.
  EXPECT_EQ(shared->m_bVisibleSetting, 0);
  EXPECT_EQ(shared->m_bStateFlag, 1);
  // The flag written was 2, binary 10. Its lowest bit is clear, so both entries stay at 1; the 3
  // written further down, binary 11, turns both to 0.
  EXPECT_EQ(shared->m_bJoinVisible[0], 1);
  EXPECT_EQ(shared->m_bJoinVisible[1], 1);
  CDrawObj* up = nullptr;
  // The child is sought among the page's own drawing objects, where it is listed under its full
  // name: the control's name, a bar and the name given to AddObject.
  for (POSITION at = main->GetDrawObjList()->GetHeadPosition(); at;)
    if (auto* o = dynamic_cast<CDrawObj*>(main->GetDrawObjList()->GetNext(at)); o && o->GetObjectName() == "Meter|Up")
      up = o;
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->m_bVisibleSetting, 0);
  EXPECT_EQ(up->m_bStateFlag, 1);
  // Set back: any other number is 1, a flag with its lowest bit set hides.
  CheckObjectTable({
      {"(self.Visible = -3, self.State = 0, self.SetJoinFlag(0, 3, 1, 1))", "0"},
  });
  // The value written was -3: a negative number counts as set, and the setting keeps 1 and not the
  // number itself.
  EXPECT_EQ(shared->m_bVisibleSetting, 1);
  EXPECT_EQ(shared->m_bStateFlag, 0);
  EXPECT_EQ(shared->m_bJoinVisible[0], 0);
  EXPECT_EQ(shared->m_bJoinVisible[1], 0);
}

TEST_F(ObjectTableTest, ChildObjectsAndTheirMembers) {
  // The rows build on the child that the first one adds. Near the end it is removed while the
  // script still holds it: the held object then raises on use, and because the row catches that
  // itself the result has no "throws " before it. Removing it a second time finds nothing and
  // gives null.
  CheckObjectTable({
      {"self.AddObject('Up', ObjectType.Button).Name", "Meter|Up"},
      {"self.GetObject('Up') === self.GetObject('Up')", "true"},
      {"self.GetObject('Nothing')", "null"},
      {"self.GetObject('Up').z", "1"},
      // Setting the mask colour leaves it enabled.
      {"(function () { var up = self.GetObject('Up'); up.MaskColorEnabled = 1; up.MaskColor = 0;"
       " return up.MaskColorEnabled + ',' + up.GetMaskColorEnabled(0, 0); })()",
       "true,true"},
      {"(self.GetObject('Up').z = 0, self.GetObject('Up').z)", "1"},
      {"self.GetObject('Up').Properties === self.Properties", "true"},
      {"self.GetObject('Up').AddEventHandler('OnRelease', function () {})", "0"},
      {"self.GetObject('Up').AddEventHandler('OnTimer', function () {})",
       "throws OnTimer is not a valid function name."},
      {"(self.GetObject('Up').SetPageFlip(self.Page), self.GetObject('Up').GetPageFlip().Name)", "Main"},
      {"self.GetObject('Up').SetPageFlip({})", "1"},
      {"self.SetPageFlip(self.Page)", "1"},
      {"(function () { var up = self.GetObject('Up'); self.RemoveObject('Up'); try { return up.Name; }"
       " catch (e) { return e; } })()",
       "Object has lost its internal data."},
      {"self.RemoveObject('Up')", "null"},
      {"self.AddObject('Odd', 99)", "null"},
  });
}

TEST_F(ObjectTableTest, TheProperty) {
  // Rows are found by label, the third argument of Add: the row added as Label with the label
  // Caption answers to Get('Caption'). Without a label the name serves, as with Ratio. A value a
  // Long cannot take leaves the old one, so Level stays 42 after 'abc'. The Move row turns the
  // order Level, Ratio, Caption into Caption, Level, Ratio, which is why the row after Caption is
  // then Level.
  CheckObjectTable({
      {"root.Name", "Meter"},
      {"root.Parent", "null"},
      {"root.Add('Level', PropertyType.Long, 'Level').Type", "1"},
      {"root.Get('Level') === root.Get('Level')", "true"},
      {"(root.Get('Level').Value = '42', root.Get('Level').Value)", "42"},
      {"(root.Get('Level').Value = 'abc', root.Get('Level').Value)", "42"},
      {"root.Get('Level').Parent === root", "true"},
      {"root.Add('Level', PropertyType.String, 'Level')", "null"},
      {"root.Add('Ratio', PropertyType.Float).Type", "5"},
      {"root.Add('Label', PropertyType.String, 'Caption', PropertyOption.Hidden | PropertyOption.Disabled).Options",
       "6"},
      {"(root.Get('Caption').Value = 7, typeof root.Get('Caption').Value)", "string"},
      {"root.Get('Caption').Name", "Caption"},
      {"(root.Get('Caption').Name = 'label2', root.Get('Caption').Name)", "Caption"},
      {"(root.Get('Caption').Parameter = 'p', root.Get('Caption').Parameter)", "p"},
      {"(root.Get('Caption').Type = 9, root.Get('Caption').Type)", "3"},
      {"root.Add('x')", kInvalidParams},
      {"root.Add('x', 'long')", "throws Parameter 2 was invalid."},
      {"root.GetFirstChild().Name", "#Internal"},
      {"root.GetNextChild(root.Get('Level')).Name", "Ratio"},
      {"root.GetNextChild({})", "null"},
      {"root.Get('Caption').Move(root.Get('Level'), PropertyRelationship.Before)", "0"},
      {"root.GetNextChild(root.Get('Caption')).Name", "Level"},
      {"root.Get('Level').Move({}, 2)", "0"},
      {"root.Remove('Ratio')", "true"},
      {"root.Get('Ratio')", "null"},
      {"root.Remove('Ratio')", "null"},
      {"(function () { try { root.Get('Level').Extra = 1; return 'added'; } catch (e) { return e; } })()",
       "Can not add properties to objects of type Property."},
      {"root.Get()", kInvalidParams},
  });
}

// The values of typed rows through the script and the records they keep.
TEST_F(ScriptHostTest, PropertyValuesByTypeAndTheirRecords) {
  Write(package, "design.js",
        "function OnCreate() {\n"
        "  var r = this.Properties;\n"
        "  var f = r.Add('Face', PropertyType.Font, 'Face');\n"
        "  f.Value = null;\n"
        "  var c = r.Add('Tint', PropertyType.Color, 'Tint');\n"
        "  var cp = new ColorProperty(); cp.Color = 255; cp.Flags = 2; cp.Alpha = 100; c.Value = cp;\n"
        "  var d = r.Add('Live', PropertyType.DynamicGraphic, 'Live');\n"
        "  var g = new GraphicProperty(); g.DefaultPath = 'a.jpg'; g.SerialPathJoin = 3; g.AnalogErrorJoin = 4;\n"
        "  g.RefreshRate = 10; g.KeepAspectRatio = true; d.Value = g;\n"
        "  var p = r.Add('Target', PropertyType.Page, 'Target');\n"
        "  p.Value = this.Page;\n"
        "  DebugPrint(p.Value.Name + ' ' + (p.Value === this.Page));\n"
        "  var back = d.Value;\n"
        "  DebugPrint(back.DefaultPath + ' ' + back.SerialPathJoin + ' ' + back.AnalogErrorJoin + ' ' +\n"
        "             back.RefreshRate + ' ' + back.KeepAspectRatio + ' ' + back.Graphic);\n"
        "  var fb = f.Value;\n"
        "  DebugPrint(fb.Name + ' ' + fb.Size + ' ' + fb.Bold + ' ' + fb.Script);\n"
        "  var cb = c.Value;\n"
        "  DebugPrint(cb.Color + ' ' + cb.Flags + ' ' + cb.Alpha);\n"
        "}\n");
  CScript* control = Place(main, "Meter", package);
  ASSERT_EQ(ScriptFireOnCreate(control, &program), 0);
  CProperty* tree = control->GetPropertyTree();
  // The rows are looked up from C++ by the label the script gave them, so what is checked below is
  // what the control keeps and not what the script got back.
  const CProperty* face = tree->FindPropertyByDisplayName("Face");
  const CProperty* tint = tree->FindPropertyByDisplayName("Tint");
  const CProperty* live = tree->FindPropertyByDisplayName("Live");
  ASSERT_TRUE(face && tint && live);
  EXPECT_EQ(face->GetKind(), 11);
  // Assigning null to the font gave the row a default font, not an empty one. It is kept twice, as
  // record text and as a LOGFONT, and the two have to agree: Arial with height -21, and 400, the
  // normal weight, for a font that is not bold.
  EXPECT_EQ(face->GetValue(), "|Arial|-21|0|0|0|0|0|Western");
  EXPECT_EQ(std::string(qv::FaceNameOf(face->GetFont())), "Arial");
  EXPECT_EQ(face->GetFont().lfHeight, -21);
  EXPECT_EQ(face->GetFont().lfWeight, 400);
  EXPECT_EQ(face->GetFont().lfQuality, 3);
  EXPECT_EQ(face->GetFont().lfCharSet, 0);
  // The record lists Color, Flags and Alpha in that order, and the same three numbers are kept as
  // separate members.
  EXPECT_EQ(tint->GetValue(), "|255|2|100");
  EXPECT_EQ(tint->GetColor(), 255u);
  EXPECT_EQ(tint->GetColorFlag(), 2);
  EXPECT_EQ(tint->GetColorExtra(), 100);
  // A handle that names no image resource stores "<None>".
  EXPECT_EQ(live->GetValue(), "<None>");
  // Behind the leading 0 the record holds the serial join 3, the default path a.jpg, the error
  // join 4, the refresh rate 10 and 1 for the kept aspect ratio. It lies in the editor text, since
  // the value of such a row is taken by the picture's name.
  EXPECT_EQ(live->GetEditorText(), "|0|3|a.jpg|4|10|1");
  EXPECT_EQ(log,
            (std::vector<std::string>{"Main true", "a.jpg 3 4 10 true null", "Arial -21 false Western", "255 2 100"}));
}

// A dynamic graphic row showing "<Default>" reads the program's stand-in
// picture, which the project takes in from the program's graphics folder
// the first time.
TEST_F(ScriptHostTest, TheDefaultDynamicGraphicIsTakenIntoTheProjectFromTheProgramsGraphics) {
  // The graphics folder is a setting of the process, so the old one is saved here and put back
  // right after the run, ahead of the checks.
  const CString before = qv::objects::GetProgramGraphicsFolder();
  qv::objects::SetProgramGraphicsFolder(QV_SHIPPED_DEVICES "/../Graphics");
  Write(package, "design.js",
        "function OnCreate() {\n"
        "  var v = this.Properties.Get('Live').Value;\n"
        "  DebugPrint(v.Graphic.Name + ' ' + v.SerialPathJoin + ' ' + v.DefaultPath);\n"
        "}\n");
  CScript* control = Place(main, "Meter", package);
  // Kind 14 is a dynamic graphic row. Its value names the picture, and its editor text carries the
  // joins and the path, from which the script should read 5 and cam.jpg.
  CProperty* live = control->GetPropertyTree()->AddChildProperty("Live", nullptr, 14, 0);
  live->SetImagePath("<Default>");
  live->SetEditorText("|0|5|cam.jpg|0|0|0");
  // The picture must be absent before the run; otherwise finding it afterwards would not show that
  // reading the row took it in.
  ASSERT_EQ(document->FindImageResource("~Norvane Dynamic Graphic.jpg", FALSE), nullptr);
  ASSERT_EQ(ScriptFireOnCreate(control, &program), 0);
  qv::objects::SetProgramGraphicsFolder(before);
  EXPECT_EQ(log, (std::vector<std::string>{"~Norvane Dynamic Graphic.jpg 5 cam.jpg"}));
  EXPECT_NE(document->FindImageResource("~Norvane Dynamic Graphic.jpg", FALSE), nullptr);
}

TEST_F(ScriptHostTest, AColourModeOf64ReadsAs16AndStoring16ReadsBack0) {
  Write(package, "design.js",
        "function OnCreate() {\n"
        "  var c = this.Properties.Get('Tint');\n"
        "  DebugPrint(c.Value.Flags);\n"
        "  var v = c.Value; v.Flags = 16; c.Value = v;\n"
        "  DebugPrint(c.Value.Flags);\n"
        "}\n");
  CScript* control = Place(main, "Meter", package);
  CProperty* tint = control->GetPropertyTree()->AddChildProperty("Tint", nullptr, 12, 0);
  tint->SetColorFlag(64);
  ASSERT_EQ(ScriptFireOnCreate(control, &program), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"16", "0"}));
  // Reading and storing do not mirror each other. The row holds 64 and the script reads 16; the
  // script stores 16, the row holds 16, and that reads as 0. So assigning a value back unchanged,
  // as this script in effect does, alters what the next read gives.
  EXPECT_EQ(tint->GetColorFlag(), 16);
}

TEST_F(ScriptHostTest, ValueClassesAndTheirRecordsRoundTrip) {
  // A Position turns the text '7' into a number but keeps 'abc' as it is. It also takes members of
  // its own, unlike a Property, a page or a Timer, which refuse them with an exception.
  // NorvaneGraphic is not a name a script can construct from.
  CheckTable({
      {"[new Position().x, new Position().y, new Position().z, new Position().Width, new Position().Height].join()",
       "0,0,0,0,0"},
      {"(function () { var p = new Position(); p.x = '7'; return typeof p.x + p.x; })()", "number7"},
      {"(function () { var p = new Position(); p.x = 'abc'; return p.x; })()", "abc"},
      {"(function () { var p = new Position(); p.extra = 1; return p.extra; })()", "1"},
      {"[new ColorProperty().Color, new ColorProperty().Flags, new ColorProperty().Alpha].join()", "0,0,0"},
      {"new Font().Name + new Font().Size + new Font().Script + new Font().Bold", "Arial12Westernfalse"},
      {"new GraphicProperty().DefaultPath === '' && new GraphicProperty().Graphic === null", "true"},
      {"typeof NorvaneGraphic", "undefined"},
  });
  // Records through the typed rows: text in, object out, text back.
  struct Case {
    // Kind 11 is a font, 12 a colour and 14 a dynamic graphic. The record is what the row starts
    // with, and stored is what it must hold after the script has read its value and assigned it
    // back.
    int kind;
    const char* record;
    const char* stored;
  } cases[] = {
      {11, "|Tahoma|-13|1|0|1|0|1|Greek", "|Tahoma|-13|1|0|1|0|1|Greek"},
      {12, "|255|2|100", "|255|2|100"},
      // A blank path reads as none, which no record can be made of: the
      // row keeps its record.
      {14, "|0|0| |0|0|0", "|0|0| |0|0|0"},
      {14, "|0|5|b.jpg|6|50|0", "|0|5|b.jpg|6|50|0"},
  };
  // Assigning a value to itself looks idle but goes the whole way: reading makes an object from
  // the record, and assigning makes a record from the object. The test on the name keeps the
  // script off the control's internal rows, which are children of the same tree.
  Write(package, "design.js",
        "function OnCreate() { var r = this.Properties; for (var c = r.GetFirstChild(); c; c = r.GetNextChild(c))"
        " { if (c.Name.indexOf('row') == 0) c.Value = c.Value; } }\n");
  // The table above ran an engine of its own; it is ended here so that the control placed next
  // starts with the script just written.
  StopScriptEngine(nullptr);
  CScript* control = Place(main, "Meter", package);
  std::vector<CProperty*> rows;
  for (const Case& c : cases) {
    CProperty* row =
        control->GetPropertyTree()->AddChildProperty(("row" + std::to_string(rows.size())).c_str(), nullptr, c.kind, 0);
    // A dynamic graphic keeps its record in the editor text. A font or colour row keeps it in the
    // value and holds the same data in typed members as well, so both have to be filled and have
    // to match: weight 700 for the bold font and character set 161 for Greek. The colour set on
    // the font row, and the font set on the colour row, do not show in their records.
    if (c.kind == 14) {
      row->SetEditorText(c.record);
    } else {
      row->SetValue(c.record);
      LOGFONTA font{};
      const std::vector<std::string> f = {"Tahoma"};
      qv::SetFaceName(font, f[0]);
      font.lfHeight = -13;
      font.lfWeight = 700;
      font.lfItalic = 1;
      font.lfQuality = 4;
      font.lfCharSet = 161;
      row->SetFont(font);
      row->SetColor(255);
      row->SetColorFlag(2);
      row->SetColorExtra(100);
    }
    rows.push_back(row);
  }
  ASSERT_EQ(ScriptFireOnCreate(control, &program), 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The record is read from the same place it was put in, which depends on the kind.
    const CString stored = cases[i].kind == 14 ? rows[i]->GetEditorText() : rows[i]->GetValue();
    EXPECT_EQ(std::string(stored.GetString()), cases[i].stored) << cases[i].record;
  }
}

TEST_F(ObjectTableTest, PagesAndConnections) {
  // Writing the page's width has no effect and raises nothing. Refresh takes no argument, a single
  // null or four numbers, while two are refused as a wrong count. GetObject('Meter') gives null
  // although the control of that name stands on this page.
  CheckObjectTable({
      {"page.Name", "Main"},
      {"page.Width > 0 && page.Height > 0", "true"},
      {"(function () { var w = page.Width; page.Width = 5; return page.Width == w; })()", "true"},
      {"page.Color + ',' + page.Visible + ',' + page.IsSubpage + ',' + page.Graphic", "0,0,0,null"},
      {"page.Show() + ',' + page.Hide()", "1,0"},
      {"page.GetObject('')", "undefined"},
      {"page.GetObject('Meter')", "null"},
      {"page.Refresh()", "undefined"},
      {"page.Refresh(1, 2, 3, 4)", "0"},
      {"page.Refresh(1, 2)", kInvalidParams},
      {"page.Refresh(null)", "undefined"},
      {"page.GetFirstObject()", "undefined"},
      {"page.GetJoin(1)", "null"},
      {"page.SetOnShow(function () {}, page)", "0"},
      {"page.AddEventHandler('OnTimer', function () {})", "throws OnTimer is not a valid function name."},
      {"page.AddEventHandler('OnHide', function () {}, page, {})", "0"},
      {"(function () { try { page.Extra = 1; return 'added'; } catch (e) { return e; } })()",
       "Can not add properties to objects of type NorvanePage."},
      {"typeof NorvaneNetNwx", "undefined"},
      {"doc.GetNextConnection({})", "undefined"},
  });
}

TEST_F(ScriptHostTest, Enumerations) {
  // The values are constant: an assignment is ignored and delete answers false, without an
  // exception. The third-last kind of row is a count: none of 5, 9 and 10 is a member of
  // ObjectType, which is why other tables here write the plain number 10 for an image. The closing
  // row counts the enumerations as the global objects without a prototype. Names such as 2D start
  // with a digit and so need brackets.
  CheckTable({
      {"ObjectType.Button", "3"},
      {"(ObjectType.Button = 9, ObjectType.Button)", "3"},
      {"delete ObjectType.Button", "false"},
      {"ObjectType.Custom", "255"},
      {"[5, 9, 10].filter(function (v) { return Object.keys(ObjectType).some(function (k) { return ObjectType[k] == v; "
       "});"
       " }).length",
       "0"},
      {"Object.keys(TextJustification).length", "10"},
      {"TextJustification.Long", "undefined"},
      {"FrameStyle['2D'] + ',' + FaceStyle['3D']", "0,1"},
      {"PropertyOption.Hidden | PropertyOption.Disabled", "6"},
      {"ColorState.Transparent | ColorState.RGB", "10"},
      {"Object.keys(PropertyType).length + ',' + PropertyType.Checkbox", "18,17"},
      {"PopUpStyle.YesNoCancel + ',' + PopUpReturn.No", "3,4"},
      {"GraphicDithering.Ordered_8B + ',' + JoinType.Top + ',' + TextEffect.Shadow", "8,11,4"},
      {"Object.getOwnPropertyNames(this).filter(function (k) { var v = this[k]; return v && typeof v == 'object' &&"
       " Object.getPrototypeOf(v) === null; }, this).length",
       "17"},
  });
}

TEST_F(ScriptHostTest, TimersNeverRunAtDesignTime) {
  // A delay below 10 is raised to it, so 5 reads as 10 while 250 stays. Start gives null and
  // leaves Enabled false. Timer.Start() is called on the class and not on a timer, and so answers
  // as an object without data.
  CheckTable({
      {"new Timer().Delay + ',' + new Timer().Enabled", "0,false"},
      {"(function () { var t = new Timer(); t.Delay = 5; return t.Delay; })()", "10"},
      {"(function () { var t = new Timer(); t.Delay = 250; return t.Delay; })()", "250"},
      {"(function () { var t = new Timer(); return t.Start() + ',' + t.Enabled + ',' + t.Stop(); })()",
       "null,false,true"},
      {"new Timer().SetOnTimer(function () { DebugPrint('tick'); })", "0"},
      {"new Timer().AddEventHandler('OnTimer', function () {})", "0"},
      {"new Timer().AddEventHandler('OnPress', function () {})", "throws OnPress is not a valid function name."},
      {"Timer.Start()", "throws Object has lost its internal data."},
      {"(function () { try { new Timer().Extra = 1; return 'added'; } catch (e) { return e; } })()",
       "Can not add properties to objects of type Timer."},
  });
  // A handler was attached above, so no tick in the log means that it was accepted but not run.
  EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), 0);
}

// The pictures and dynamic graphics of the children a script places: a
// push button and an image take them into their states; the control
// itself keeps none.
TEST_F(ObjectTableTest, TheGraphicsOfAControlsButtonAndImageChildren) {
  CObjectResource* logo = AddImage("logo.png");
  ASSERT_NE(logo, nullptr);
  // The value read back tells whether a path was taken, not the return value: SetGraphicPath
  // answers 1 for the button, which keeps cam.jpg, and also for the control, which keeps nothing.
  // The texts 'null', '' and '(null)' leave the path alone. The aspect ratio depends on the child:
  // the button reads true after 5, the image false after 1.
  CheckObjectTable({
      {"self.AddObject('Up', ObjectType.Button).Name", "Meter|Up"},
      {"self.AddObject('Pic', 10).Name", "Meter|Pic"},
      {"(self.GetObject('Up').SetGraphic(doc.GetGraphic('logo.png'), 0, 0), self.GetObject('Up').GetGraphic(0, "
       "0).Name)",
       "logo.png"},
      {"(self.GetObject('Pic').Graphic = GetGraphic('logo.png'), self.GetObject('Pic').Graphic.Name)", "logo.png"},
      {"self.GetObject('Up').SetGraphicPath('cam.jpg', 0, 0) + ',' + self.GetObject('Up').GetGraphicPath(0, 0)",
       "1,cam.jpg"},
      {"(self.GetObject('Up').SetGraphicPath('null', 0, 0), self.GetObject('Up').SetGraphicPath('', 0, 0),"
       " self.GetObject('Up').SetGraphicPath('(null)', 0, 0), self.GetObject('Up').GraphicPath)",
       "cam.jpg"},
      {"self.GetObject('Up').SetKeepAspectRatio(5, 0, 0) + ',' + self.GetObject('Up').GetKeepAspectRatio(0, 0)",
       "0,true"},
      {"self.GetObject('Up').SetRefreshRate(10, 0, 0) + ',' + self.GetObject('Up').GetRefreshRate(0, 0)", "0,10"},
      {"[self.GetObject('Up').SetJoin(JoinType.DynamicGraphicPath, 21, 0, 0),"
       " self.GetObject('Up').GetJoin(JoinType.DynamicGraphicPath, 0, 0),"
       " self.GetObject('Up').SetJoin(JoinType.DynamicGraphicAnalogError, 22, 0, 0),"
       " self.GetObject('Up').GetJoin(JoinType.DynamicGraphicAnalogError, 0, 0)].join()",
       "0,21,0,22"},
      {"self.GetObject('Up').SetJoin(JoinType.DynamicGraphicPath, 23, 99, 0)", "1"},
      {"(self.GetObject('Pic').GraphicPath = 'live.jpg', self.GetObject('Pic').GetGraphicPath(0, 0))", "live.jpg"},
      {"self.GetObject('Pic').SetRefreshRate(30, 0, 0) + ',' + self.GetObject('Pic').GetRefreshRate(0, 0)", "0,30"},
      {"self.GetObject('Pic').SetKeepAspectRatio(1, 0, 0) + ',' + self.GetObject('Pic').GetKeepAspectRatio(0, 0)",
       "0,false"},
      {"[self.GetObject('Pic').SetJoin(JoinType.DynamicGraphicPath, 31, 0, 0),"
       " self.GetObject('Pic').GetJoin(JoinType.DynamicGraphicPath, 0, 0),"
       " self.GetObject('Pic').SetJoin(JoinType.DynamicGraphicAnalogError, 32, 0, 0),"
       " self.GetObject('Pic').GetJoin(JoinType.DynamicGraphicAnalogError, 0, 0)].join()",
       "0,31,0,32"},
      {"self.SetGraphicPath('x.jpg', 0, 0) + ',' + self.GetGraphicPath(0, 0) + ',' + self.GraphicPath", "1,,"},
      {"self.SetJoin(JoinType.DynamicGraphicPath, 5, 0, 0) + ',' + self.GetJoin(JoinType.DynamicGraphicPath, 0, 0)",
       "0,0"},
      {"self.SetRefreshRate(7, 0, 0) + ',' + self.GetRefreshRate(0, 0) + ',' + self.GetKeepAspectRatio(0, 0)",
       "0,0,false"},
      {"self.GetObject('Pic').GetGraphicPath(99, 0)", "null"},
  });
  // The lookup takes the short name given to AddObject, not the full "Meter|Up" that the script's
  // Name property shows.
  CDrawObj* up = shared->GetChildObject("Up");
  CDrawObj* pic = shared->GetChildObject("Pic");
  ASSERT_NE(up, nullptr);
  ASSERT_NE(pic, nullptr);
  // The pictures are bound to the states, so the page draws them.
  for (CDrawObj* child : {up, pic}) {
    CDrawObjPropState* state = child->GetInactivePropState(0);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(std::string(state->GetImageName().GetString()), "logo.png");
    ASSERT_NE(state->GetImageContainer(), nullptr);
    // This compares the resource itself and not its name: the state must refer to the very picture
    // that was added to the project.
    EXPECT_EQ(state->GetImageContainer()->GetResourceItem(), logo);
  }
  // The two children keep their dynamic graphic settings in different state classes, so each is
  // cast to its own; a null here means that the child was made with another kind of state.
  auto* button = dynamic_cast<CButtonPropState*>(up->GetInactivePropState(0));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(std::string(button->m_dynamic.defaultPath.GetString()), "cam.jpg");
  EXPECT_EQ(button->m_dynamic.keepAspectRatio, 1);
  EXPECT_EQ(button->m_dynamic.refreshRate, 10);
  // Still 21: the table also tried to write 23 to state 99, which was refused with 1 and must not
  // have reached state 0.
  EXPECT_EQ(button->m_dynamic.serialJoin, 21);
  EXPECT_EQ(button->m_dynamic.errorJoin, 22);
  auto* image = dynamic_cast<CImagePropState*>(pic->GetInactivePropState(0));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::string(image->GetDefaultPath().GetString()), "live.jpg");
  EXPECT_EQ(image->GetRefreshRate(), 30);
  EXPECT_EQ(image->GetSerialPathJoin(), 31);
  EXPECT_EQ(image->GetErrorReportJoin(), 32);

  // Null clears a picture: the state lets go of it.
  CheckObjectTable(
      {{"self.GetObject('Up').SetGraphic(null, 0, 0)", "0"}, {"self.GetObject('Up').GetGraphic(0, 0)", "null"}});
  // The container stays with the state and only lets go of its resource, so it is the resource
  // that has to be null.
  EXPECT_EQ(up->GetInactivePropState(0)->GetImageContainer()->GetResourceItem(), nullptr);
  // No name is left that the project would look for as a picture.
  EXPECT_TRUE(up->GetInactivePropState(0)->GetImageName().IsEmpty());
  // GetImageNames gathers the pictures the object refers to; a leftover logo.png would appear in
  // this list.
  CStringArray names;
  up->GetImageNames(names);
  EXPECT_EQ(names.GetSize(), 0);
}

}  // namespace

// Members walks the prototype chain up to Object.prototype, so methods defined on a class are
// found as well as an object's own. The argument lists are none, nine nulls, mixed kinds, huge
// numbers with NaN, and empty strings. Exceptions that fit the expected patterns pass in silence
// and others are printed with label, method and list number. The raw string lets the backslashes
// of the patterns reach the script unchanged.
TEST_F(ScriptHostTest, EveryMethodOfEveryClassAnswersArgumentsOfTheWrongCountAndKind) {
  // Each function member of each object a design script reaches is called
  // with no arguments, with too many, and with arguments of the wrong
  // kind; an exception other than the argument messages (or a crash) is a
  // fault.
  const std::string script = R"(
var doc;
function OnDocOpen(d) { doc = d; }
function Members(o) {
  var names = [];
  for (var p = o; p && p !== Object.prototype; p = Object.getPrototypeOf(p))
    Object.getOwnPropertyNames(p).forEach(function (n) {
      if (n != 'constructor' && names.indexOf(n) < 0) names.push(n);
    });
  return names;
}
var expected = [/^Invalid parameters passed to internal function\.$/, /^Parameter \d+ was invalid\.$/,
                /^Parameter \d+ must be of type \w+$/, / is not a valid function name\.$/,
                /^Object has lost its internal data\.$/];
function Sweep(label, o) {
  if (!o) { DebugPrint('missing ' + label); return; }
  var lists = [[], [null, null, null, null, null, null, null, null, null], [{}, 'x', {}, 'y', {}, 'z', {}],
               [1e12, -1e12, NaN, 1e12, -1e12, NaN, 1e12], ['', '', '', '', '', '', '']];
  var calls = 0;
  Members(o).forEach(function (n) {
    var f;
    try { f = o[n]; } catch (e) { return; }
    if (typeof f != 'function') return;
    // A handler given with no argument or more than three ends the script
    // without a message, as it should: those get three of the wrong kind.
    var own = /^SetOn|^AddEventHandler$/.test(n) ? [[{}, 'x', {}]] : lists;
    own.forEach(function (args, i) {
      ++calls;
      try { f.apply(o, args); } catch (e) {
        var text = String(e);
        if (!expected.some(function (r) { return r.test(text); }))
          DebugPrint('odd ' + label + '.' + n + ' #' + i + ': ' + text);
      }
    });
  });
  DebugPrint('swept ' + label + (calls > 0 ? '' : ' (no methods)'));
}
function OnCreate() {
  var self = this, root = this.Properties;
  var button = self.AddObject('Up', ObjectType.Button);
  var image = self.AddObject('Lamp', 10);
  var row = root.Add('Level', PropertyType.Long, 'Level');
  Sweep('row', row);
  Sweep('page', self.Page);
  Sweep('button', button);
  Sweep('image', image);
  Sweep('timer', new Timer());
  // A child the script took away answers every call as lost.
  var gone = self.AddObject('Gone', ObjectType.Button);
  self.RemoveObject('Gone');
  Sweep('gone', gone);
  var goneRow = root.Add('Ratio', PropertyType.Long, 'Ratio');
  root.Remove('Ratio');
  Sweep('gone row', goneRow);
  Sweep('root', root);
  Sweep('doc', doc);
  Sweep('self', self);
}
)";
  Write(package, "design.js", script);
  CScript* control = Place(main, "Meter", package);
  ASSERT_EQ(EnsureScriptEngine(control, &program), 0);
  // Lines from starting the engine are dropped, as the comparison below is exact.
  log.clear();
  // The return value is left aside because the log says more: an odd exception or a missing object
  // adds a line, an object without methods alters its line, and a script that ends midway lacks
  // the labels that should follow.
  ScriptFireOnCreate(control, &program);
  EXPECT_EQ(log, (std::vector<std::string>{"swept row", "swept page", "swept button", "swept image", "swept timer",
                                           "swept gone", "swept gone row", "swept root", "swept doc", "swept self"}));
}
