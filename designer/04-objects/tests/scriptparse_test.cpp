// The generated script of a scripted control compiles with the JavaScript
// engine the runtime uses, whatever texts the project holds; texts from the
// project stay string data (they add no statements of their own).
#include <jsapi.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Initialization.h>
#include <js/SourceText.h>

#include <string>

#include "kindtest.h"
#include "qvconvert/descriptions.h"
#include "qvobjects/script.h"

using namespace kindtest;

namespace {

// One engine for the test program (the engine is set up once per process
// and shut down after the last test).
class Engine : public ::testing::Environment {
 public:
  // The first call makes the instance, and that call comes from the initializer of g_engine,
  // before main runs. No engine function may be called here, since SetUp has not yet started the
  // engine.
  static Engine& Get() {
    if (!s_engine) s_engine = new Engine;  // gtest owns the environment
    return *s_engine;
  }
  // The order matters: the persistent root is registered with the context's runtime, so it has to
  // go before the context, and JS_ShutDown may run only once no context is left.
  void TearDown() override {
    delete m_global;
    m_global = nullptr;
    JS_DestroyContext(m_cx);
    m_cx = nullptr;
    JS_ShutDown();
  }
  // TRUE when the text compiles as a script; the engine's message otherwise.
  bool Compiles(const std::string& text, std::string* error) {
    // Compiling needs a current realm; this enters the global's realm and leaves it again on every
    // return.
    JSAutoRealm realm(m_cx, *m_global);
    JS::CompileOptions options(m_cx);
    options.setFileAndLine("generated.js", 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    // Borrowed means the engine reads the caller's buffer without taking it over, so text must
    // stay alive and unchanged until the compile below is done.
    if (!source.init(m_cx, text.data(), text.size(), JS::SourceOwnership::Borrowed)) return false;
    // The script is parsed but never run, so names such as Document, Controls or Meter need not
    // exist in the global.
    JS::RootedScript script(m_cx, JS::Compile(m_cx, options, source));
    if (script) return true;
    JS::RootedValue exception(m_cx);
    if (JS_GetPendingException(m_cx, &exception)) {
      // The context is shared by all the tests, so an exception left pending here would carry over
      // into the next call.
      JS_ClearPendingException(m_cx);
      if (exception.isObject()) {
        JS::RootedObject object(m_cx, &exception.toObject());
        // The report is null when the thrown object is no Error; error then keeps what the caller
        // put in it.
        if (JSErrorReport* report = JS_ErrorFromException(m_cx, object))
          if (report->message()) *error = report->message().c_str();
      }
    }
    return false;
  }

  // The engine starts when the tests run (not when they are only listed).
  void SetUp() override {
    JS_Init();
    // The argument limits the garbage-collected heap, here to 8,388,608 bytes.
    m_cx = JS_NewContext(8L * 1024 * 1024);
    // This has to come after the context is made and before the first global is created.
    JS::InitSelfHostedCode(m_cx);
    // Static because the global object keeps pointing to its class for as long as it lives.
    static JSClass globalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr,
                                  nullptr};
    JS::RealmOptions realmOptions;
    m_global = new JS::PersistentRootedObject(
        m_cx, JS_NewGlobalObject(m_cx, &globalClass, nullptr, JS::FireOnNewGlobalHook, realmOptions));
  }

 private:
  Engine() = default;
  JSContext* m_cx = nullptr;
  JS::PersistentRootedObject* m_global = nullptr;
  static Engine* s_engine;
};
// A null constant is set before any dynamic initializer runs, so the Get() call on the next line
// reliably finds null and makes the engine.
Engine* Engine::s_engine = nullptr;
::testing::Environment* const g_engine = ::testing::AddGlobalTestEnvironment(&Engine::Get());

class ScriptParseTest : public kindtest::KindTest {};

// The control name given here ends up as the class after "new" in the generated script.
CPivraPkgInfo Package(const char* controlName) {
  CPivraPkgInfo package;
  package.m_strControlName = controlName;
  package.m_strPackageName = "Meters";
  return package;
}

}  // namespace

TEST_F(ScriptParseTest, TheGeneratedScriptHasItsFixedFormAndCompiles) {
  const CPivraPkgInfo package = Package("Meter");
  CScript script(CRect(0, 0, 100, 50), TRUE, &package);
  // The object name differs from the control name on purpose: "Meter_2" must show up only as
  // #Name, while the class stays Meter.
  script.SetObjectName("Meter_2");
  CProperty* tree = script.GetPropertyTree();
  // The group has no script flags and gets no line of its own, yet its flagged children are
  // written.
  CProperty* group = tree->AddChildProperty("Runtime", "#Runtime", 0, 1);
  CProperty* min = group->AddChildProperty("Min", "#Min", 1, 1);
  min->SetValue("10");
  min->SetScriptFlags(1);
  // With an empty second name the row is written under its first one, as Properties["Title"].
  CProperty* title = group->AddChildProperty("Title", "", 2, 1);
  title->SetValue("Volume");
  title->SetScriptFlags(1);
  // No script flag is set on this row, so neither its name nor its value may appear in the text.
  tree->AddChildProperty("Design only", "#Design", 2, 1)->SetValue("not written");
  const CString text = script.BuildScriptText("Main");
  EXPECT_EQ(std::string(text.GetString()),
            "    /* create instance of properties for control */\n"
            "    Properties = new Object\n\n"
            "    Properties[\"#Name\"] = \"Meter_2\"\n"
            "    Properties[\"#Page\"] = \"Main\"\n"
            "    Properties[\"#Min\"] = 10\n"
            "    Properties[\"Title\"] = \"Volume\"\n"
            "\n"
            "    /* create instance of control */\n"
            "    try {\n"
            "        Control = new Meter(Document, Properties)\n"
            "    }\n    catch (e) {\n"
            "        DebugPrint(e)\n"
            "    }\n\n"
            "    /* add control to our collection of controls */\n"
            "    if (Control != null)\n    {\n"
            "        Controls[Properties[\"#Page\"] + \"|\" + Properties[\"#Name\"]] = Control\n"
            "    }\n");
  std::string error;
  EXPECT_TRUE(Engine::Get().Compiles(text.GetString(), &error)) << error;
  // The panels that want CR-LF line ends get a script that compiles too.
  CString crlf = text;
  // The text compared above has bare line feeds only, so no line can end up with a doubled
  // carriage return.
  crlf.Replace("\n", "\r\n");
  EXPECT_TRUE(Engine::Get().Compiles(crlf.GetString(), &error)) << error;
}

TEST_F(ScriptParseTest, TextsFromTheProjectStayStringData) {
  const CPivraPkgInfo package = Package("Meter");
  CScript script(CRect(0, 0, 100, 50), TRUE, &package);
  // Written unescaped, this name would close its string and leave Injected() as a statement of its
  // own.
  script.SetObjectName("A\" ; Injected() ; \"");
  CProperty* value = script.GetPropertyTree()->AddChildProperty("Quote", "#Quote", 2, 1);
  // One value with the three characters that need escaping: quote, line feed and backslash.
  value->SetValue("say \"hi\"\nback\\slash");
  value->SetScriptFlags(1);
  // A value of type 1 that is no plain number is quoted.
  CProperty* code = script.GetPropertyTree()->AddChildProperty("Number", "#Number", 1, 1);
  code->SetValue("1; Injected()");
  code->SetScriptFlags(1);
  const CString text = script.BuildScriptText("Page \"One\"");
  std::string error;
  EXPECT_TRUE(Engine::Get().Compiles(text.GetString(), &error)) << error << "\n" << text.GetString();
  // Compiling is not proof enough: the raw name and the raw number would also parse, as extra
  // statements. These searches show that each text stays inside one literal.
  EXPECT_NE(text.Find("Properties[\"#Name\"] = \"A\\\" ; Injected() ; \\\"\"\n"), -1) << text.GetString();
  EXPECT_NE(text.Find("Properties[\"#Quote\"] = \"say \\\"hi\\\"\\nback\\\\slash\"\n"), -1) << text.GetString();
  EXPECT_NE(text.Find("Properties[\"#Number\"] = \"1; Injected()\"\n"), -1) << text.GetString();
}

TEST_F(ScriptParseTest, AClassNameThatIsNoScriptNameIsRefusedByTheCompile) {
  EXPECT_TRUE(qv::objects::IsScriptIdentifier("Meter_2"));
  EXPECT_TRUE(qv::objects::IsScriptIdentifier("$x"));
  EXPECT_FALSE(qv::objects::IsScriptIdentifier("2Meter"));
  EXPECT_FALSE(qv::objects::IsScriptIdentifier("Meter(x); Evil"));
  EXPECT_FALSE(qv::objects::IsScriptIdentifier(""));
  // Put after "new", this would read new Meter(Document); Evil(Document, Properties), which
  // parses. Only the identifier check can stop it, not the JavaScript compiler.
  const CPivraPkgInfo package = Package("Meter(Document); Evil");
  CScript script(CRect(0, 0, 100, 50), TRUE, &package);
  Compile c;
  EXPECT_EQ(script.CompileForPanel(c.page.get()), 1);
  // A refused control adds nothing to the project, so the list is still null.
  EXPECT_EQ(c.project->GetScriptObjList(), nullptr);
  ASSERT_FALSE(c.sink.lines.empty());
  EXPECT_NE(c.sink.lines.back().find("is not a valid script name"), std::string::npos);
}

TEST_F(ScriptParseTest, TheCompileHandsTheScriptToTheProjectWithCrLfOnTheGenericPanel) {
  CPivraPkgInfo package = Package("Meter");
  package.m_strRuntimeFile = "meter.js";
  package.m_runtimeDependencies.Add("base.js");
  CScript script(CRect(0, 0, 100, 50), TRUE, &package);
  script.SetObjectName("Meter");
  Compile c;
  EXPECT_EQ(script.CompileForPanel(c.page.get()), 0);
  const CScriptObjInfo* info = c.project->GetScriptObjList();
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(info->GetName(), "Meter");
  EXPECT_STREQ(info->GetRunFile(), "meter.js");
  EXPECT_EQ(info->GetDependencyCount(), 1u);
  // Without a package path the package name serves as the extract path.
  EXPECT_STREQ(info->GetPkgExtractPath(), "Meters");
  const std::string dump = info->GetPropDump();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix,
  // CR-LF included.
  EXPECT_EQ(dump.rfind("    /* create instance of properties for control */\r\n", 0), 0u);
  std::string error;
  EXPECT_TRUE(Engine::Get().Compiles(dump, &error)) << error;

  // An unpacked package: its runtime files are read from its folder.
  package.m_strPackagePath = "/packages/qvpdpm_Meters";
  CScript unpacked(CRect(0, 0, 100, 50), TRUE, &package);
  unpacked.SetObjectName("Meter");
  // A fresh project, so the entry read below can only come from the unpacked control.
  Compile again;
  EXPECT_EQ(unpacked.CompileForPanel(again.page.get()), 0);
  ASSERT_NE(again.project->GetScriptObjList(), nullptr);
  EXPECT_STREQ(again.project->GetScriptObjList()->GetPkgExtractPath(), "/packages/qvpdpm_Meters");
}
