// The automation object on a private session bus, driven by a recording
// client that plays the configuration tool: each method's answer and its
// trace lines (start, collision, exception, return, end), and the
// notification rules seen from the tool's side (suppressed once, dropped
// while an event is outstanding, the wait ended by the tool's
// acknowledgement or by the user, the page change lists).
#include "qvshell/automation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdbustest/testclient.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/projectapps.h"
#include "qvsettings/profile.h"
#include "qvshell/toollink.h"
#include "shell_test_support.h"

namespace {

using qv::automation::AutomationArgs;
using qv::automation::AutomationMethod;
using qv::automation::CAutomationObject;
using qv::automation::CToolLink;
using qv::automation::kBusName;
using qv::automation::kInterfaceName;
using qv::automation::kMessagesInterfaceName;
using qv::automation::kObjectPath;
using qv::automation::kToolBusName;
using qvdbus::Arg;
using qvdbus::Reply;
using qvdbus::Result;
using qvdbus::testing::Answer;
using qvdbus::testing::TestClient;
using Lines = std::vector<std::string>;

// Builds a table entry that takes no arguments, so a probe can be called over the bus with null
// parameters. No dispid is set here; the check that DISPIDs rise therefore runs over
// ProgramMethods() and not over the object's own table.
AutomationMethod Probe(const char* name, Result result,
                       std::function<void(CAutomationObject&, const AutomationArgs&, Reply&)> work) {
  AutomationMethod method;
  method.signature = {name, {}, result};
  method.work = std::move(work);
  return method;
}

// The message text is not expected in the trace: a throwing probe is recognised by its Exception
// line alone.
void Throw() { throw std::runtime_error("the work failed"); }

// The program's table and, after it, probes whose work gives each kind of
// outcome.
std::vector<AutomationMethod> TableWithProbes(std::function<void(CAutomationObject&)>* hold) {
  // Works on a copy of the program's table and appends to it, so the program's methods keep their
  // positions. The hold pointer is stored, not followed, while the table is built.
  std::vector<AutomationMethod> table = qv::automation::ProgramMethods();
  auto add = [&](AutomationMethod m) { table.push_back(std::move(m)); };
  add(Probe("LongValue", Result::Long, [](auto&, auto&, Reply& r) { r.result.number = 0; }));
  add(Probe("LongCode", Result::Long, [](auto&, auto&, Reply& r) { r.result.number = -7; }));
  // A value is set before the throw on purpose: the expected answer is -9, so a 3 reaching the
  // tool would show that a half-finished result had leaked out.
  add(Probe("LongThrows", Result::Long, [](auto&, auto&, Reply& r) {
    r.result.number = 3;
    Throw();
  }));
  add(Probe("BoolNegative", Result::Truth, [](auto&, auto&, Reply& r) { r.result.number = -1; }));
  add(Probe("BoolThrows", Result::Truth, [](auto&, auto&, Reply& r) {
    r.result.number = 1;
    Throw();
  }));
  add(Probe("TextValue", Result::Text, [](auto&, auto&, Reply& r) { r.result.text = "A=b|"; }));
  // The counterpart of LongThrows: text set before the throw is expected to survive, so the answer
  // here is "part" and not an empty string.
  add(Probe("TextThrowsAfterSetting", Result::Text, [](auto&, auto&, Reply& r) {
    r.result.text = "part";
    Throw();
  }));
  add(Probe("TextThrows", Result::Text, [](auto&, auto&, Reply&) { Throw(); }));
  add(Probe("FloatValue", Result::Float, [](auto&, auto&, Reply& r) { r.result.real = 1.5; }));
  add(Probe("FloatThrows", Result::Float, [](auto&, auto&, Reply& r) {
    r.result.real = 2.0;
    Throw();
  }));
  add(Probe("NoneValue", Result::Void, [](auto&, auto&, Reply&) {}));
  add(Probe("NoneThrows", Result::Void, [](auto&, auto&, Reply&) { Throw(); }));
  // Runs whatever the test has put into the fixture's hold at the time of the call. The flag is
  // read after hold returns, so the answer shows what a nested call did to it.
  add(Probe("Hold", Result::Long, [hold](CAutomationObject& o, auto&, Reply& r) {
    (*hold)(o);
    r.result.number = o.Link().m_bCallInProgress;
  }));
  // Posts a notification from inside a bus call and answers with the outstanding count straight
  // after it, which lets a test tell counting an event from waiting for it.
  add(Probe("Touch", Result::Long, [](CAutomationObject& o, auto&, Reply& r) {
    o.Link().NotifyProjectModified();
    r.result.number = o.Link().m_nOutstanding;
  }));
  return table;
}

// Puts a shell, its automation object and a playing tool in one process. Both sides share the
// process, so a test can call the link directly and look at its fields while also talking to it
// over the bus.
class AutomationTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The shell comes first because the object is built on a reference to it.
    shell = MakeShell();
    object = std::make_unique<CAutomationObject>(*shell, TableWithProbes(&hold));
    // Catches the trace lines in memory, so tests can compare them exactly without the date and
    // time that the debug log puts in front.
    object->SetTraceWriter([this](const CString& line) { lines.push_back(line.GetString()); });
    std::string error;
    ASSERT_TRUE(object->Export(error)) << error;
    ASSERT_TRUE(client.Connected());
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp. The application may still hold the address of the
    // object's link, so that pointer is cleared while the shell still exists to reach the
    // application through.
    object.reset();
    shell->App().SetConfigToolLink(nullptr);
    shell->App().SetWizardMode(FALSE);
    shell.reset();
    // Quiet mode needs its own reset: leaving wizard mode through ClearWizardMode keeps it on, and
    // a link that is quiet sends no notifications.
    SetQuietMode(0);
    ShellTest::TearDown();
  }

  CToolLink& Link() { return object->Link(); }
  Answer Call(const char* method, GVariant* parameters = nullptr) {
    return client.Call(kBusName, kObjectPath, kInterfaceName, method, parameters);
  }
  // The number the program posts a message under, as the tool learns it.
  UINT MessageId(const char* name) {
    const Answer reply =
        client.Call(kBusName, kObjectPath, kMessagesInterfaceName, "RegisterWindowMessage", g_variant_new("(s)", name));
    EXPECT_EQ(reply.error, "");
    // An error reply has already failed the expectation above; the 0 merely avoids indexing an
    // empty list. The program itself also answers 0, for a name outside the tool's set.
    return reply.items.empty() ? 0 : static_cast<UINT>(reply.items[0].number);
  }
  // The tool is there and hears the program's signals.
  void AttachTool() {
    // Owning the tool's bus name is what makes the tool present for the link; before that,
    // notifications go nowhere. A failed assertion here leaves this helper but not the test that
    // called it.
    ASSERT_TRUE(client.Own(kToolBusName));
    client.Listen(kBusName, kObjectPath, kInterfaceName);
  }
  // Writes each signal as NAME(wparam,lparam) in order of arrival, for example
  // WM_WIZARD_PAGEADDED(-1,0), so that one comparison checks names, values, order and the absence
  // of extra signals.
  std::vector<std::string> Heard() const {
    std::vector<std::string> names;
    for (const auto& signal : client.heard)
      names.push_back(signal.name + "(" + std::to_string(signal.wparam) + "," + std::to_string(signal.lparam) + ")");
    return names;
  }
  // Lets signals already sent arrive.
  void Settle() {
    // The bus keeps the order of messages from one sender, so signals sent before this call arrive
    // ahead of its answer. Fire suits this because it is not traced and leaves the recorded lines
    // alone. Tests that expect silence need this step too, or they could pass merely by looking
    // too early.
    const Answer fired = Call("Fire");
    ASSERT_EQ(fired.error, "");
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CAutomationObject> object;
  // The probe table keeps the address of this member, so a test may assign a new function after
  // SetUp and the Hold method will use it. The default does nothing, which keeps the function
  // callable at all times.
  std::function<void(CAutomationObject&)> hold = [](CAutomationObject&) {};
  TestClient client;
  Lines lines;
};

// How an answer reads: numbers in decimal, truth values as true/false,
// nothing as "(none)".
std::string Show(const Answer& answer, Result result) {
  // The error text is returned as the answer, so a failed call shows up in the comparison with the
  // bus error spelled out.
  if (!answer.error.empty()) return answer.error;
  if (result == Result::Void) return answer.items.empty() ? "(none)" : "unexpected values";
  // A method with a result must answer with exactly one value; this check also guards the indexing
  // that follows.
  if (answer.items.size() != 1) return "unexpected values";
  const auto& item = answer.items[0];
  switch (result) {
    case Result::Long: return std::to_string(item.number);
    case Result::Truth: return item.number ? "true" : "false";
    case Result::Text: return "\"" + item.text + "\"";
    case Result::Float: {
      char text[32];
      // %g drops trailing zeros, so 1.5 reads "1.5" and -9.0 reads "-9"; std::to_string would give
      // "-9.000000".
      std::snprintf(text, sizeof text, "%g", item.real);
      return text;
    }
    case Result::Void: break;
  }
  return "";
}

// Runs the cases one after the other on the same object, so a case also shows that the one before
// it, thrown or not, left the object ready for the next call.
TEST_F(AutomationTest, EveryOutcomeGivesItsAnswerAndItsTraceLines) {
  struct Case {
    const char* method;
    Result result;
    const char* answer;
    Lines lines;
  };
  // A throw turns a Long or Float into -9 (the 3 and the 2.0 set earlier are lost) and a Truth
  // into false, but keeps a Text as it stood. It adds an Exception line ahead of Return. A Void
  // has no Return line in either case.
  const Case cases[] = {
      {"LongValue", Result::Long, "0", {"LongValue: Start", "LongValue: Return=0", "LongValue: End"}},
      {"LongCode", Result::Long, "-7", {"LongCode: Start", "LongCode: Return=-7", "LongCode: End"}},
      {"LongThrows",
       Result::Long,
       "-9",
       {"LongThrows: Start", "LongThrows: Exception", "LongThrows: Return=-9", "LongThrows: End"}},
      // A negative code through a truth value reaches the tool as true.
      {"BoolNegative", Result::Truth, "true", {"BoolNegative: Start", "BoolNegative: Return=-1", "BoolNegative: End"}},
      {"BoolThrows",
       Result::Truth,
       "false",
       {"BoolThrows: Start", "BoolThrows: Exception", "BoolThrows: Return=0", "BoolThrows: End"}},
      {"TextValue", Result::Text, "\"A=b|\"", {"TextValue: Start", "TextValue: Return=A=b|", "TextValue: End"}},
      {"TextThrowsAfterSetting",
       Result::Text,
       "\"part\"",
       {"TextThrowsAfterSetting: Start", "TextThrowsAfterSetting: Exception", "TextThrowsAfterSetting: Return=part",
        "TextThrowsAfterSetting: End"}},
      {"TextThrows",
       Result::Text,
       "\"\"",
       {"TextThrows: Start", "TextThrows: Exception", "TextThrows: Return=", "TextThrows: End"}},
      {"FloatValue", Result::Float, "1.5", {"FloatValue: Start", "FloatValue: Return=1.5", "FloatValue: End"}},
      {"FloatThrows",
       Result::Float,
       "-9",
       {"FloatThrows: Start", "FloatThrows: Exception", "FloatThrows: Return=-9", "FloatThrows: End"}},
      {"NoneValue", Result::Void, "(none)", {"NoneValue: Start", "NoneValue: End"}},
      {"NoneThrows", Result::Void, "(none)", {"NoneThrows: Start", "NoneThrows: Exception", "NoneThrows: End"}},
      // The program's own methods.
      {"SetBaud", Result::Long, "0", {"SetBaud: Start", "SetBaud: Return=0", "SetBaud: End"}},
      {"GetStopbits", Result::Text, "\"\"", {"GetStopbits: Start", "GetStopbits: Return=", "GetStopbits: End"}},
      {"GetCompilerWarning",
       Result::Text,
       "\"OK\"",
       {"GetCompilerWarning: Start", "GetCompilerWarning: Return=OK", "GetCompilerWarning: End"}},
      {"GetCompilerPath",
       Result::Text,
       "\"C:\\\"",
       {"GetCompilerPath: Start", "GetCompilerPath: Return=C:\\", "GetCompilerPath: End"}},
      {"GetPagesAdded", Result::Text, "\"\"", {"GetPagesAdded: Start", "GetPagesAdded: Return=", "GetPagesAdded: End"}},
      {"SetEmbeddedServerMode",
       Result::Long,
       "0",
       {"SetEmbeddedServerMode: Start", "SetEmbeddedServerMode: Return=0", "SetEmbeddedServerMode: End"}},
      {"ClearEmbeddedServerMode",
       Result::Long,
       "0",
       {"ClearEmbeddedServerMode: Start", "ClearEmbeddedServerMode: Return=0", "ClearEmbeddedServerMode: End"}},
      {"NotifyEventProcessed", Result::Void, "(none)", {"NotifyEventProcessed: Start", "NotifyEventProcessed: End"}},
      // Fire answers 0 and is not traced.
      {"Fire", Result::Long, "0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    lines.clear();
    // SetBaud is the one case called with an argument; the others pass null for an empty argument
    // list.
    GVariant* parameters = std::string(c.method) == "SetBaud" ? g_variant_new("(s)", "9600") : nullptr;
    const Answer reply = Call(c.method, parameters);
    EXPECT_EQ(Show(reply, c.result), c.answer);
    EXPECT_EQ(lines, c.lines);
    // The flag must be down again after an exception as well. If it stayed up, the next call would
    // be traced as COLLISION instead of Start.
    EXPECT_EQ(Link().m_bCallInProgress, 0);
  }
}

TEST_F(AutomationTest, TraceLinesGoToTheDebugLogOnlyWhileLoggingIsOn) {
  // Takes out the fixture's recording writer, so the lines go the normal way to the debug log.
  object->SetTraceWriter(nullptr);
  const std::string log = CQuorvelShell::GetDebugLogPath().GetString();
  // The log's folder need not exist yet in the test's environment; create_directories does nothing
  // when it is already there.
  std::filesystem::create_directories(std::filesystem::path(log).parent_path());
  auto logText = [&] {
    // A file that cannot be opened reads as empty text, so the first check holds whether the log
    // is missing or has no content.
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(Show(Call("SetBaud", g_variant_new("(s)", "9600")), Result::Long), "0");
  EXPECT_EQ(logText(), "");
  shell->SetDebugLogging(TRUE);
  EXPECT_EQ(Show(Call("SetBaud", g_variant_new("(s)", "9600")), Result::Long), "0");
  shell->SetDebugLogging(FALSE);
  // "DD/MM/YYYY - hh:mm:ss TEXT . TEXT2 = VALUE", the trace line as the text.
  const std::regex line(R"(\d\d/\d\d/\d{4} - \d\d:\d\d:\d\d SetBaud: (Start|Return=0|End) \.  = 0)");
  std::istringstream written(logText());
  std::vector<std::string> found;
  for (std::string text; std::getline(written, text);) {
    EXPECT_TRUE(std::regex_match(text, line)) << text;
    // Cuts off the date and time, which change from run to run, and keeps the text from the method
    // name on. The two spaces before "= 0" in the expected lines surround an empty second text.
    found.push_back(text.substr(text.find("SetBaud")));
  }
  EXPECT_EQ(found, (Lines{"SetBaud: Start .  = 0", "SetBaud: Return=0 .  = 0", "SetBaud: End .  = 0"}));
}

TEST_F(AutomationTest, TheBusDescriptionListsTheMethodsInDispatchOrderWithTheirTypes) {
  // The searches below match the layout as well, line breaks and indentation included, so a change
  // to how the description is formatted needs a change here.
  const std::string xml = object->IntrospectionXml();
  const size_t fire = xml.find("<method name=\"Fire\">");
  const size_t baud = xml.find(
      "<method name=\"SetBaud\">\n      <arg name=\"a1\" type=\"s\" direction=\"in\"/>\n"
      "      <arg name=\"result\" type=\"i\" direction=\"out\"/>");
  // The match runs on to the closing tag, which proves that no result argument follows: the method
  // answers nothing.
  const size_t option = xml.find(
      "<method name=\"SetPageOption\">\n      <arg name=\"a1\" type=\"i\" direction=\"in\"/>\n"
      "      <arg name=\"a2\" type=\"b\" direction=\"in\"/>\n    </method>");
  const size_t supports = xml.find("<method name=\"SupportsPageOption\">");
  // These must hold before the positions are compared. npos is the largest size_t, so a method
  // that was not found would otherwise pass as coming last.
  ASSERT_NE(fire, std::string::npos);
  ASSERT_NE(baud, std::string::npos);
  ASSERT_NE(option, std::string::npos);
  ASSERT_NE(supports, std::string::npos);
  EXPECT_LT(fire, baud);
  EXPECT_LT(baud, option);
  EXPECT_LT(option, supports);
  EXPECT_NE(xml.find("<signal name=\"WM_WIZARD_SWAP_OBJECT_JOINS\">"), std::string::npos);
  // DISPIDs rise through the program's table.
  const auto& table = qv::automation::ProgramMethods();
  // Comparing neighbours with a strict less-than is enough to rule out duplicates anywhere in the
  // table. Starting at 1 keeps i - 1 in range, also for an empty table.
  for (size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].dispid, table[i].dispid) << table[i].signature.name;
  EXPECT_EQ(object->FindMethod("getpagesadded"), object->FindMethod("GetPagesAdded"));
  // FindMethod gives a position in Methods(), not a DISPID. The probes stand after the program's
  // methods, so they do not shift this position.
  EXPECT_EQ(object->Methods()[static_cast<size_t>(object->FindMethod("supportspageoption"))].dispid, 272);
}

// The tool finds methods by name without regard to case, over the bus as
// well: each spelling reaches the one method and is traced under the
// table's name; the bus description keeps the table's spelling.
TEST_F(AutomationTest, MethodsAnswerToTheirNameInAnyCaseAndAreTracedUnderTheTablesName) {
  // The answer under the table's spelling serves as the reference, so the test does not depend on
  // what the version text is.
  const Answer version = Call("GetAppVersion");
  ASSERT_EQ(version.error, "");
  for (const char* name : {"getappversion", "GETAPPVERSION", "gEtApPvErSiOn"}) {
    const Answer same = Call(name);
    ASSERT_EQ(same.error, "") << name;
    EXPECT_EQ(same.items.at(0).text, version.items.at(0).text) << name;
  }
  // The GetAppVersion calls above were traced too; without clearing, their lines would precede
  // those of SetBaud.
  lines.clear();
  const Answer baud = Call("setbaud", g_variant_new("(s)", "9600"));
  ASSERT_EQ(baud.error, "");
  EXPECT_EQ(baud.items.at(0).number, 0);
  EXPECT_EQ(lines, (Lines{"SetBaud: Start", "SetBaud: Return=0", "SetBaud: End"}));
  // One letter more than a real name must not match, so the lookup ignores case but not length.
  EXPECT_NE(Call("GetAppVersions").error.find("UnknownMethod"), std::string::npos);
  const Answer description = client.Call(kBusName, kObjectPath, "org.freedesktop.DBus.Introspectable", "Introspect");
  ASSERT_EQ(description.error, "");
  EXPECT_NE(description.items.at(0).text.find("<method name=\"GetAppVersion\">"), std::string::npos);
  // The search respects case, so it would find a lower-case alias if the calls above had added one
  // to the description.
  EXPECT_EQ(description.items.at(0).text.find("getappversion"), std::string::npos);
}

// Offered on the bus, the object makes the program's link to the tool only
// when a tool first calls it, as a client's creation request makes it: a
// program nobody drives behaves as one without a tool.
TEST_F(AutomationTest, TheLinkToTheToolIsMadeByTheFirstCall) {
  EXPECT_EQ(shell->App().GetConfigToolLink(), nullptr);
  EXPECT_FALSE(shell->App().HasConfigToolLink());
  // Fire is enough to make the link, although it does no traced work. SetUp only exported the
  // object, so this is the first call of the test.
  ASSERT_EQ(Call("Fire").error, "");
  ASSERT_TRUE(shell->App().HasConfigToolLink());
  EXPECT_EQ(shell->App().GetConfigToolLink(), &Link());
}

TEST_F(AutomationTest, SettingsGettersReadTheApplicationIniFile) {
  // The settings are written after the object was made, so the getters must read the file when
  // they are called.
  WritePrivateProfileString("vexlc", "compiler", "/opt/vexlc", shell->App().GetIniFilePath());
  WritePrivateProfileString("Folders", "Projects", "/home/designer/projects", shell->App().GetIniFilePath());
  EXPECT_EQ(Show(Call("GetCompilerPath"), Result::Text), "\"/opt/vexlc\"");
  EXPECT_EQ(Show(Call("GetProjectFolder"), Result::Text), "\"/home/designer/projects\"");
  // This folder was not written and reads as empty. A missing compiler path behaves differently:
  // it reads as C:\, as the table of outcomes shows.
  EXPECT_EQ(Show(Call("GetTemplateFolder"), Result::Text), "\"\"");
}

TEST_F(AutomationTest, ACallArrivingWhileAnotherPumpsIsLoggedAsACollisionAndStillRuns) {
  // Declared outside the lambda because the answer is filled in while the outer call is still
  // running and is examined after it has ended.
  Answer nested;
  hold = [&](CAutomationObject&) {
    // The outer call pumps (as a long operation does); the tool's next
    // call arrives inside.
    client.Start(kBusName, kObjectPath, kInterfaceName, "LongCode", nullptr, &nested);
    ASSERT_TRUE(TestClient::PumpUntil([&] { return nested.done; }));
  };
  // Hold raises the flag to 1 and pumps; LongCode finds it raised, logs COLLISION in place of
  // Start, runs and leaves the flag alone; Hold then reads 1 and lowers it on its way out. The
  // expected lines follow this nesting.
  const Answer outer = Call("Hold");
  EXPECT_EQ(Show(nested, Result::Long), "-7");
  // The nested call left the flag set: the outer call still ran.
  EXPECT_EQ(Show(outer, Result::Long), "1");
  EXPECT_EQ(lines, (Lines{"Hold: Start", "LongCode: COLLISION", "LongCode: Return=-7", "LongCode: End",
                          "Hold: Return=1", "Hold: End"}));
  EXPECT_EQ(Link().m_bCallInProgress, 0);
}

TEST_F(AutomationTest, WizardModeTurnsQuietModeOnAndClearingItLeavesQuietModeOn) {
  EXPECT_EQ(Show(Call("SetWizardMode"), Result::Long), "0");
  EXPECT_TRUE(shell->App().IsWizardMode());
  EXPECT_EQ(IsQuietMode(), 1);
  // Setting the mode a second time also answers 0, and one clear is enough to leave it again.
  EXPECT_EQ(Show(Call("SetWizardMode"), Result::Long), "0");
  EXPECT_EQ(Show(Call("ClearWizardMode"), Result::Long), "0");
  EXPECT_FALSE(shell->App().IsWizardMode());
  EXPECT_EQ(IsQuietMode(), 1);
  // Quiet, the link is busy: the tool hears nothing.
  AttachTool();
  Link().NotifyProjectModified();
  Settle();
  EXPECT_TRUE(client.heard.empty());
  // This is the call that makes the link talk again. It works although SetEmbeddedServerMode was
  // never called in this test.
  EXPECT_EQ(Show(Call("ClearEmbeddedServerMode"), Result::Long), "0");
  Link().NotifyProjectModified();
  Settle();
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_PROJECT_MODIFIED(0,0)"}));
}

TEST_F(AutomationTest, PageOptionsNeedADocumentToBeReadAndOnlyOptionsZeroAndOneExist) {
  struct Case {
    int option;
    const char* supported;
  };
  for (const Case c : {Case{0, "true"}, Case{1, "true"}, Case{2, "false"}, Case{-1, "false"}})
    EXPECT_EQ(Show(Call("SupportsPageOption", g_variant_new("(i)", c.option)), Result::Truth), c.supported) << c.option;
  // The two options get opposite values, so a read that mixed them up would show below.
  ASSERT_EQ(Call("SetPageOption", g_variant_new("(ib)", 1, FALSE)).error, "");
  ASSERT_EQ(Call("SetPageOption", g_variant_new("(ib)", 0, TRUE)).error, "");
  // Without a document the option reads as off, though it is stored.
  EXPECT_EQ(Show(Call("GetPageOption", g_variant_new("(i)", 0)), Result::Truth), "false");
  CPrjDoc document;
  // The link now points at a local variable. It is reset at the end of the test because the
  // document is gone before TearDown runs, while the link is still alive.
  Link().m_pDocument = &document;
  EXPECT_EQ(Show(Call("GetPageOption", g_variant_new("(i)", 0)), Result::Truth), "true");
  EXPECT_EQ(Show(Call("GetPageOption", g_variant_new("(i)", 1)), Result::Truth), "false");
  EXPECT_EQ(Show(Call("GetPageOption", g_variant_new("(i)", 2)), Result::Truth), "false");
  ASSERT_EQ(Call("SetPageOption", g_variant_new("(ib)", 0, FALSE)).error, "");
  EXPECT_EQ(Show(Call("GetPageOption", g_variant_new("(i)", 0)), Result::Truth), "false");
  Link().m_pDocument = nullptr;
}

TEST_F(AutomationTest, NoToolOnTheBusMeansNoNotificationAndNoStateChange) {
  // Takes the number directly from the program's function, since at this point no tool is there to
  // ask for it over the bus.
  const UINT modified = qv::automation::ToolMessageId("WM_WIZARD_PROJECT_MODIFIED");
  // The entry must outlast the notice sent while no tool is present. Had that notice used it up,
  // the first one after AttachTool would be heard and the check for silence would fail.
  Link().SuppressOnce(modified);
  Link().NotifyProjectModified();
  // The tool comes: the entry swallows the first notice, the second flows.
  AttachTool();
  Link().NotifyProjectModified();
  Settle();
  EXPECT_TRUE(client.heard.empty());
  Link().NotifyProjectModified();
  Settle();
  ASSERT_EQ(Heard(), (Lines{"WM_WIZARD_PROJECT_MODIFIED(0,0)"}));
  // The number carried by the signal must equal the one given for its name, or the tool could not
  // recognise the message.
  EXPECT_EQ(client.heard[0].id, MessageId("WM_WIZARD_PROJECT_MODIFIED"));
  // Only the names of the tool's set have numbers; an id outside the set
  // cannot be waited for.
  EXPECT_EQ(MessageId("SOME_OTHER_MESSAGE"), 0u);
  ASSERT_EQ(Call("AddEventToWaitFor", g_variant_new("(i)", 12345)).error, "");
  EXPECT_FALSE(Link().IsEventToWaitFor(12345));
}

TEST_F(AutomationTest, AWaitedForEventHoldsTheProgramUntilTheToolAcknowledgesItAndDropsOtherNotices) {
  AttachTool();
  const UINT modified = MessageId("WM_WIZARD_PROJECT_MODIFIED");
  // The bus type "i" is a signed 32-bit integer, hence the cast from UINT.
  ASSERT_EQ(Call("AddEventToWaitFor", g_variant_new("(i)", static_cast<gint32>(modified))).error, "");
  Answer processed;
  int outstandingSeen = -1;
  // This handler runs while NotifyProjectModified below has not yet returned: the wait pumps, the
  // signal arrives, and the acknowledgement sent from here ends the wait.
  client.onSignal = [&](const qvdbus::testing::HeardSignal& signal) {
    if (signal.name != "WM_WIZARD_PROJECT_MODIFIED") return;
    outstandingSeen = Link().m_nOutstanding;
    // Meanwhile the designer copies something: the notice is lost.
    Link().NotifyItemCopied();
    // Start does not wait for the answer; it lands in processed, which the test pumps for once the
    // notification has returned.
    client.Start(kBusName, kObjectPath, kInterfaceName, "NotifyEventProcessed", nullptr, &processed);
  };
  Link().NotifyProjectModified();
  // Back here only after the acknowledgement.
  EXPECT_EQ(outstandingSeen, 1);
  EXPECT_EQ(Link().m_nOutstanding, 0);
  ASSERT_TRUE(TestClient::PumpUntil([&] { return processed.done; }));
  EXPECT_EQ(processed.error, "");
  // The client outlives this test's local variables, which the handler holds by reference, so it
  // is taken off before more signals arrive.
  client.onSignal = nullptr;
  Link().NotifyItemCopied();
  Settle();
  // The item was copied twice but is heard once: the notice sent during the wait was dropped, not
  // queued for later.
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_PROJECT_MODIFIED(0,0)", "WM_WIZARD_ITEM_COPIED(0,0)"}));
}

TEST_F(AutomationTest, AWaitedForEventPostedDuringACallIsCountedButNotWaitedFor) {
  AttachTool();
  const UINT modified = MessageId("WM_WIZARD_PROJECT_MODIFIED");
  ASSERT_EQ(Call("AddEventToWaitFor", g_variant_new("(i)", static_cast<gint32>(modified))).error, "");
  // The tool is blocked in its own call: waiting there would never end.
  EXPECT_EQ(Show(Call("Touch"), Result::Long), "1");
  // No Settle is needed: the signal was sent before the answer to Touch and so has already
  // arrived.
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_PROJECT_MODIFIED(0,0)"}));
  // Touch left one event outstanding, so this notice is dropped. The list further down therefore
  // holds a single WM_WIZARD_ITEM_COPIED, from the notice sent after the acknowledgement.
  Link().NotifyItemCopied();
  EXPECT_EQ(Show(Call("NotifyEventProcessed"), Result::Void), "(none)");
  EXPECT_EQ(Link().m_nOutstanding, 0);
  // A second acknowledgement leaves the count at 0.
  Call("NotifyEventProcessed");
  EXPECT_EQ(Link().m_nOutstanding, 0);
  Link().NotifyItemCopied();
  Settle();
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_PROJECT_MODIFIED(0,0)", "WM_WIZARD_ITEM_COPIED(0,0)"}));
  // Removed from the set, the event is not waited for any more.
  ASSERT_EQ(Call("RemoveEventToWaitFor", g_variant_new("(i)", static_cast<gint32>(modified))).error, "");
  // Nobody acknowledges this one, so the call can return promptly only because the event is no
  // longer waited for; the count stays at 0 as well.
  Link().NotifyProjectModified();
  EXPECT_EQ(Link().m_nOutstanding, 0);
}

TEST_F(AutomationTest, TheUserStopsAWaitTheToolNeverAnswersAndTheStopPromptNamesTheTool) {
  struct Case {
    const char* windowName;
    const char* prompt;
  };
  const Case cases[] = {
      {"",
       "Norvane Quorvel has been waiting for an external application to respond to your last action.  If the "
       "external application appears to be idle, you may tell Quorvel to stop waiting.\n\nDo you want Quorvel to "
       "continue waiting?"},
      {"Brevald",
       "Norvane Quorvel has been waiting for Brevald to respond to your last action.  If Brevald appears to "
       "be idle, you may tell Quorvel to stop waiting.\n\nDo you want Quorvel to continue waiting?"},
  };
  AttachTool();
  const UINT modified = MessageId("WM_WIZARD_PROJECT_MODIFIED");
  ASSERT_EQ(Call("AddEventToWaitFor", g_variant_new("(i)", static_cast<gint32>(modified))).error, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowName);
    ASSERT_EQ(Call("SetWindowName", g_variant_new("(s)", c.windowName)).error, "");
    // A made-up clock: the first look gives 11000, the second 22000, so the wait grows long
    // without the test taking that time.
    DWORD now = 0;
    std::vector<std::string> prompts;
    std::vector<UINT> promptStyles;
    // Starts from the link's present host and replaces the clock and the prompt, so the rest of
    // the host keeps working as before.
    qv::automation::CWaitHost host = Link().WaitHost();
    // Eleven seconds pass between two looks at the clock.
    host.tickCount = [&] { return now += 11000; };
    host.prompt = [&](const CString& text, UINT style) {
      prompts.push_back(text.GetString());
      promptStyles.push_back(style);
      // Continue once, then stop waiting.
      return prompts.size() == 1 ? IDYES : IDNO;
    };
    Link().SetWaitHost(host);
    // Returns after the second prompt: the first answer, IDYES, resumes the wait, and the second,
    // IDNO, gives it up. The tool never acknowledges anything here.
    Link().NotifyProjectModified();
    EXPECT_EQ(prompts, (Lines{c.prompt, c.prompt}));
    EXPECT_EQ(promptStyles, (std::vector<UINT>{MB_YESNO | MB_ICONWARNING, MB_YESNO | MB_ICONWARNING}));
    // Giving up must also clear the count. An event left outstanding would make the link drop the
    // notice of the next case, and no prompt would appear.
    EXPECT_EQ(Link().m_nOutstanding, 0);
  }
}

TEST_F(AutomationTest, PageChangeListsAreReadInBatchesAndEmptiedByReading) {
  AttachTool();
  CPrjDoc document;
  document.UseProjectContext(&shell->GetProjectContext());
  CPrjItem* a = document.CreatePageItem("A", FALSE);
  CPrjItem* b = document.CreatePageItem("B", FALSE);
  CPrjItem* c = document.CreatePageItem("C", FALSE);
  ASSERT_TRUE(a && b && c);
  // Each page is announced on its own with wparam 0 and its second argument as lparam; the call
  // with a null item closes the batch and is sent with wparam -1.
  Link().NotifyPageAdded(a, 0, 0, 0);
  Link().NotifyPageAdded(b, 1, 0, 0);
  Link().NotifyPageAdded(nullptr, 0, 0, 0);
  Settle();
  EXPECT_EQ(Heard(), (Lines{"WM_WIZARD_PAGEADDED(0,0)", "WM_WIZARD_PAGEADDED(0,1)", "WM_WIZARD_PAGEADDED(-1,0)"}));
  EXPECT_EQ(Show(Call("GetPagesAdded"), Result::Text), "\"A|B\"");
  EXPECT_EQ(Show(Call("GetPagesAdded"), Result::Text), "\"\"");
  // A batch the tool did not read is replaced by the next one.
  Link().NotifyPageAdded(a, 0, 0, 0);
  Link().NotifyPageAdded(nullptr, 0, 0, 0);
  // The closed batch with A is discarded when C starts a new one, so the list reads "C" and not
  // "A|C". C's batch is still open when it is read. The third argument, 1, is what m_bUndoRedo
  // shows below.
  Link().NotifyPageAdded(c, 0, 1, 0);
  EXPECT_EQ(Show(Call("GetPagesAdded"), Result::Text), "\"C\"");
  EXPECT_EQ(Link().m_bUndoRedo, 1);

  CWidget widget(&document);
  widget.m_strName = "W2";
  Link().NotifyPageRenamed(&widget, "W1", 0);
  Link().NotifyPageRenamed(b, "Old", 0);
  Link().NotifyPageRenamed(nullptr, "", 0);
  EXPECT_EQ(Show(Call("GetPagesRenamed"), Result::Text), "\"Widgets\\W1=Widgets\\W2|Old=B\"");

  // Deleting the current page forgets it; deleting the item named as the
  // current one tells the tool nothing is selected first.
  Link().m_pCurrentPage = c;
  Link().m_strCurrentItemName = "C";
  // The answer to GetPagesRenamed has already brought in the earlier signals, so clearing here
  // leaves only those of the deletion.
  client.heard.clear();
  Link().NotifyPageDeleted(c, 0);
  Link().NotifyPageDeleted(nullptr, 0);
  Settle();
  EXPECT_EQ(Link().m_pCurrentPage, nullptr);
  EXPECT_EQ(Link().m_strCurrentItemName, "");
  EXPECT_EQ(Heard(),
            (Lines{"WM_WIZARD_NOOBJECTSELECTED(0,0)", "WM_WIZARD_PAGEDELETED(0,0)", "WM_WIZARD_PAGEDELETED(-1,0)"}));
  EXPECT_EQ(Show(Call("GetPagesDeleted"), Result::Text), "\"C\"");

  // An embedded application is not a page: nothing is posted.
  CEmbedApp app(&document);
  client.heard.clear();
  Link().NotifyPageAdded(&app, 0, 0, 0);
  Settle();
  EXPECT_TRUE(client.heard.empty());
}

TEST_F(AutomationTest, TheToolReadsBackWhereAddedObjectsCameFromAndWhetherUndoBroughtThem) {
  AttachTool();
  // The shell's project: the link makes it the program's current one.
  CPrjDoc document;
  document.UseProjectContext(&shell->GetProjectContext());
  document.SetPathName(Path("source.qvp"));
  CPrjItem* page = document.CreatePageItem("Lobby", FALSE);
  CQWNObjectFactory factory;
  auto* added = static_cast<CDrawObj*>(factory.NewObject(5, TRUE, 0, 0, 10, 10));
  page->GetObjectList()->AddTail(added);
  // Before any object is reported as added, the source project is an empty text, not an error.
  EXPECT_EQ(Show(Call("GetSourceProjectForObjectsAdded"), Result::Text), "\"\"");
  Link().NotifyObjectJoinAdded(added, 0, 1, 1);
  // The closing call has no object to take a project from, yet the path and the undo answer
  // reported before it must still be readable afterwards.
  Link().NotifyObjectJoinAdded(nullptr, 0, 1, 0);
  lines.clear();
  EXPECT_EQ(Show(Call("GetSourceProjectForObjectsAdded"), Result::Text),
            "\"" + std::string(document.GetProjectFilePath().GetString()) + "\"");
  EXPECT_EQ(Show(Call("GetObjectAddedWasFromUndoRedo"), Result::Truth), "true");
  // The text call before it wrote three lines, at 0 to 2, so this call's Start is at 3 and its
  // Return at 4. The trace shows the truth value as 1 where the bus carries true.
  EXPECT_EQ(lines.at(4), "GetObjectAddedWasFromUndoRedo: Return=1");
  ASSERT_EQ(Call("SetZDL500Mode", g_variant_new("(b)", TRUE)).error, "");
  EXPECT_EQ(Link().m_nZdl500Mode, 1);
  ASSERT_EQ(Call("SetZDL500Mode", g_variant_new("(b)", FALSE)).error, "");
  EXPECT_EQ(Link().m_nZdl500Mode, 0);
}

}  // namespace
