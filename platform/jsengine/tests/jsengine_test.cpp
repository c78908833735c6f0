// The shared engine set-up: conversions at the script boundary, script
// file decoding, the enumerations and the time limit of a call.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <js/CompilationAndEvaluation.h>
#include <js/Initialization.h>
#include <js/SourceText.h>

#include "qvjs/engine.h"

namespace {

// A global needs this trace hook so that the collector reaches what its realm holds.
const JSClassOps kGlobalOps = {nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, JS_GlobalObjectTraceHook};
const JSClass kGlobal = {"Global",           JSCLASS_GLOBAL_FLAGS, &kGlobalOps,
                         JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT,    JS_NULL_OBJECT_OPS};
const JSClassOps kPlainOps = {};
const JSClass kConstant = {"Constant", 0, &kPlainOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

qv::js::CallWatch* g_watch = nullptr;
// The engine passes an interrupt callback nothing but the context, so the watch is reached through
// g_watch. Without a watch the script goes on; false ends it.
bool Interrupt(JSContext*) { return !(g_watch && g_watch->TimedOut()); }

class JsEngineTest : public ::testing::Test {
 protected:
  // The order matters: the engine before a context, the self-hosted code before the first global,
  // and the realm entered before the standard classes are set up in it.
  void SetUp() override {
    ASSERT_TRUE(qv::js::InitEngineOnce());
    cx = JS_NewContext(8 * 1024 * 1024);
    ASSERT_NE(cx, nullptr);
    ASSERT_TRUE(qv::js::InitSelfHostedCode(cx));
    JS::RealmOptions options;
    global = std::make_unique<JS::PersistentRootedObject>(
        cx, JS_NewGlobalObject(cx, &kGlobal, nullptr, JS::FireOnNewGlobalHook, options));
    ASSERT_TRUE(*global);
    // Kept because JS::LeaveRealm in TearDown needs the realm that was current before.
    previous = JS::EnterRealm(cx, *global);
    ASSERT_TRUE(JS::InitRealmStandardClasses(cx));
  }
  void TearDown() override {
    JS::LeaveRealm(cx, previous);
    // Releases the root while its context still exists.
    global.reset();
    JS_DestroyContext(cx);
  }
  // Runs the source; false when it threw or was stopped.
  bool Eval(const std::string& source, JS::MutableHandleValue rval) {
    JS::SourceText<mozilla::Utf8Unit> src;
    // Borrowed means the engine does not take over the characters; source outlives the evaluation.
    if (!src.init(cx, source.c_str(), source.size(), JS::SourceOwnership::Borrowed)) return false;
    JS::CompileOptions options(cx);
    options.setFileAndLine("test.js", 1);
    return JS::Evaluate(cx, options, src, rval);
  }
  JSContext* cx = nullptr;
  JS::Realm* previous = nullptr;
  std::unique_ptr<JS::PersistentRootedObject> global;
};

TEST_F(JsEngineTest, EveryContextRunsTheSelfHostedCodeTheFirstOneKept) {
  // The library functions written in script (map, padStart, fill, sort
  // with a comparison, the iterators) work alike in contexts that parsed
  // the self-hosted code and in those that decoded what was kept.
  const std::string source =
      "[3, 1, 2].map(function (n) { return n * 2; }).sort(function (a, b) { return a - b; }).join() + '|' +"
      " 'x'.padStart(3, '-') + '|' + new Uint8Array(3).fill(7).join() + '|' + Array.from(new Set([1, 1, 2])).join()";
  // Doubling gives 6,2,4, sorted 2,4,6; 'x' is padded to three characters; the Set drops the
  // second 1.
  const std::string expected = "2,4,6|--x|7,7,7|1,2";
  // A thread has one context at a time: the others run on threads of
  // their own.
  for (int i = 0; i < 3; ++i) {
    // Stays in place when a step on the thread fails, so the comparison below reports it.
    std::string text = "(not run)";
    // Capturing by reference works because the thread is joined before the loop goes on. SetUp has
    // already started a context, so these find the self-hosted code kept.
    std::thread([&] {
      JSContext* other = JS_NewContext(8 * 1024 * 1024);
      if (!other) return;
      // The roots and the entered realm live inside this block, so they are gone before
      // JS_DestroyContext.
      if (qv::js::InitSelfHostedCode(other)) {
        JS::RealmOptions options;
        JS::RootedObject otherGlobal(other,
                                     JS_NewGlobalObject(other, &kGlobal, nullptr, JS::FireOnNewGlobalHook, options));
        if (otherGlobal) {
          JSAutoRealm realm(other, otherGlobal);
          JS::SourceText<mozilla::Utf8Unit> src;
          JS::CompileOptions compile(other);
          JS::RootedValue v(other);
          if (JS::InitRealmStandardClasses(other) &&
              src.init(other, source.c_str(), source.size(), JS::SourceOwnership::Borrowed) &&
              JS::Evaluate(other, compile, src, &v))
            qv::js::ToText(other, v, text);
        }
      }
      JS_DestroyContext(other);
    }).join();
    EXPECT_EQ(text, expected) << i;
  }
  // The fixture's own context must give the same result as the three others.
  JS::RootedValue v(cx);
  ASSERT_TRUE(Eval(source, &v));
  std::string text;
  ASSERT_TRUE(qv::js::ToText(cx, v, text));
  EXPECT_EQ(text, expected);
}

TEST_F(JsEngineTest, ValuesBecomeIntegersAsTheFirstEngineGenerationRoundedThem) {
  // 4294967296 is 2^32 and must be refused, not wrapped to 0. The lowest int is written as
  // -2147483647 - 1 because 2147483648 does not fit an int literal.
  struct Case {
    const char* source;
    bool converts;
    int value;
  } cases[] = {{"7", true, 7},           {"'7'", true, 7},
               {"2.5", true, 3},         {"-2.5", true, -2},
               {"true", true, 1},        {"null", true, 0},
               {"'x'", false, 0},        {"undefined", false, 0},
               {"4294967296", false, 0}, {"-2147483648", true, -2147483647 - 1}};
  for (const Case& c : cases) {
    JS::RootedValue v(cx);
    ASSERT_TRUE(Eval(c.source, &v)) << c.source;
    // A value that no case expects, so a conversion that claims success without writing n is
    // noticed.
    int n = 12345;
    EXPECT_EQ(qv::js::ToInt(cx, v, n), c.converts) << c.source;
    if (c.converts) {
      EXPECT_EQ(n, c.value) << c.source;
    }
    // Checked after successes and failures alike, as a pending exception would disturb the next
    // case.
    EXPECT_FALSE(JS_IsExceptionPending(cx)) << c.source;
  }
}

TEST_F(JsEngineTest, TextsCrossInTheProgramsCodePageBothWays) {
  JS::RootedValue v(cx);
  ASSERT_TRUE(Eval("'caf\\u00e9 \\u20ac'", &v));
  std::string ansi;
  ASSERT_TRUE(qv::js::ToText(cx, v, ansi));
  // One byte per character: é is 0xE9 and the euro sign 0x80, where UTF-8 would need two and
  // three.
  EXPECT_EQ(ansi, "caf\xE9 \x80");
  JS::RootedString back(cx, qv::js::NewText(cx, ansi.c_str()));
  ASSERT_TRUE(back);
  JS::RootedValue bv(cx, JS::StringValue(back));
  JS::RootedObject g(cx, *global);
  // Handed back as a global so that the script itself compares it, character by character, with
  // the original.
  ASSERT_TRUE(JS_SetProperty(cx, g, "back", bv));
  ASSERT_TRUE(Eval("back === 'caf\\u00e9 \\u20ac'", &v));
  EXPECT_TRUE(v.isTrue());
}

TEST_F(JsEngineTest, AThrownTextReachesTheScriptAsAString) {
  JS::RootedObject g(cx, *global);
  // A lambda without captures converts to the plain function pointer the engine expects of a
  // native.
  JS_DefineFunction(
      cx, g, "fail", [](JSContext* c, unsigned, JS::Value*) { return qv::js::ThrowText(c, "No way."); }, 0, 0);
  JS::RootedValue v(cx);
  // The closing r is the value the evaluation returns. typeof tells a bare string from an Error
  // object, which would give "object".
  ASSERT_TRUE(Eval("var r; try { fail(); } catch (e) { r = typeof e + ':' + e; } r", &v));
  std::string text;
  ASSERT_TRUE(qv::js::ToText(cx, v, text));
  EXPECT_EQ(text, "string:No way.");
}

// Needs no fixture, since the decoding uses neither the engine nor a context.
TEST(ScriptSourceText, ReadsUtf8WithOrWithoutMarkAndOtherwiseTheCodePage) {
  EXPECT_EQ(qv::js::ScriptSourceText("\xEF\xBB\xBFvar a = 'x';"), u"var a = 'x';");
  EXPECT_EQ(qv::js::ScriptSourceText("'\xC3\xA9'"), u"'\u00e9'");
  // A lone byte above 127 is no UTF-8: the program's code page.
  EXPECT_EQ(qv::js::ScriptSourceText("'\xE9'"), u"'\u00e9'");
  // 0x80 has the form of a continuation byte and cannot start a character, so the whole text is
  // read in the code page.
  EXPECT_EQ(qv::js::ScriptSourceText("'\x80'"), u"'\u20ac'");
  EXPECT_EQ(qv::js::ScriptSourceText(""), u"");
}

TEST_F(JsEngineTest, EnumerationsAreReadOnlyAndPermanent) {
  JS::RootedObject g(cx, *global);
  std::string log;
  for (const qv::js::Enumeration& e : qv::js::CommonEnumerations())
    EXPECT_EQ(qv::js::AddEnumeration(cx, g, &kConstant, e, [&](const std::string& t) { log += t; }), 1);
  EXPECT_EQ(log, "");
  JS::RootedValue v(cx);
  // The script is not strict, so the refused writes and the refused delete pass silently and the
  // values can still be read. In strict code the first assignment would throw.
  ASSERT_TRUE(
      Eval("ObjectType.Button = 9; delete ObjectType.Button; ObjectType = 1;"
           "[ObjectType.Button, FrameStyle['2D'], Object.keys(TextJustification).length,"
           " ObjectType.Custom].join()",
           &v));
  std::string text;
  ASSERT_TRUE(qv::js::ToText(cx, v, text));
  // Button is still 3, '2D' is reachable by index, Object.keys finds all ten members because they
  // are enumerable, and Custom is 255.
  EXPECT_EQ(text, "3,0,10,255");
  qv::js::Enumeration tooLong{"", {}};
  // One character over the limit of 70. The enumeration just borrows the pointer, so name must
  // outlive its use below.
  const std::string name(71, 'N');
  tooLong.name = name.c_str();
  EXPECT_EQ(qv::js::AddEnumeration(cx, g, &kConstant, tooLong, [&](const std::string& t) { log += t; }), 0);
  // The log was empty until now, so this also shows that the refusal is told once.
  EXPECT_EQ(log, "AddEnumeration: enum_name too long");
}

TEST_F(JsEngineTest, ACallThatLoopsForeverIsStoppedAtTheLimit) {
  qv::js::CallWatch watch;
  g_watch = &watch;
  ASSERT_TRUE(JS_AddInterruptCallback(cx, &Interrupt));
  watch.Start(cx, 200);
  const auto start = std::chrono::steady_clock::now();
  JS::RootedValue v(cx);
  // Starts true so that only the stopped evaluation can make it false.
  bool ok = true;
  {
    qv::js::WatchedCall call(watch);
    ok = Eval("for (;;) {}", &v);
  }
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(ok);
  // The lower bound is firm: start lies before Enter, and the watch gives its verdict only after
  // the full 200 ms. The upper one is wide, to allow for a slow machine.
  EXPECT_GE(took, std::chrono::milliseconds(200));
  EXPECT_LT(took, std::chrono::seconds(20));
  // The next call has its own time.
  {
    // Leaving the first call cleared its verdict; otherwise the callback would end this one too.
    qv::js::WatchedCall call(watch);
    EXPECT_TRUE(Eval("1 + 1", &v));
  }
  // The watch thread must end before TearDown destroys the context, and g_watch must not keep
  // pointing at a local object.
  watch.Stop();
  g_watch = nullptr;
}

}  // namespace
