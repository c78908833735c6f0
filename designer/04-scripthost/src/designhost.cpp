// The design-time script host: the engine's context and global object for
// one scripted control, the design script, error reports, the time and
// memory limits, stored handlers and the global events.
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <js/CompilationAndEvaluation.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/GCAPI.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <js/SourceText.h>

#include "hostcore.h"
#include "qvcore/codec.h"
#include "qvcore/debugoutput.h"
#include "qvcore/paths.h"
#include "qvobjects/objectdialogs.h"
#include "qvobjects/script.h"
#include "qvproperties/property.h"
#include "qvscripthost/designscripts.h"

namespace qv::scripthost {

namespace {

// The one run of the process. RunningHost() also tests the context inside it, while ScriptOutput
// and ScriptReadFile use this pointer directly: they need the control and the package folder, not
// a context.
std::unique_ptr<Host> g_running;
Settings g_settings;
bool g_suppressed = false;
// Set the first time the engine is asked for; nothing clears it.
bool g_scriptingEnabled = false;
// Design scripts stopped at a limit while they loaded, by their keys (see
// ScriptKey): they are not run again.
std::set<std::string> g_stoppedLoads;
// Calls in a row stopped at the time limit, by design script key and event
// function name.
std::map<std::pair<std::string, std::string>, unsigned> g_stopsInARow;

// What the stops of a design script are kept by: its path and its text, so
// that a package installed anew with another script runs it again.
std::string ScriptKey(const CString& path, const std::string& bytes) {
  // The path and the hash of the bytes are joined by a line break. The hash need only be stable
  // while the program runs, since the containers that use the key live in memory alone.
  return std::string(path.GetString()) + "\n" + std::to_string(std::hash<std::string>{}(bytes));
}

// The trace hook lets the collector reach what the engine itself hangs on a global; a class with
// JSCLASS_GLOBAL_FLAGS has to have it.
const JSClassOps kGlobalOps = {nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, JS_GlobalObjectTraceHook};
const JSClass kGlobalClass = {"NorvaneGlobal",    JSCLASS_GLOBAL_FLAGS, &kGlobalOps,
                              JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT,    JS_NULL_OBJECT_OPS};

// Returning true lets the script go on, false ends it. The time stop sets no exception, so the
// script's try/catch cannot hold it and ReportPending later finds nothing to report; the line
// written here is the only word of it.
bool InterruptCallback(JSContext* cx) {
  Host* host = RunningHost();
  if (!host || host->cx != cx) return true;
  // A stop under way (the engine may ask again while the script unwinds,
  // a collection having requested it) is said once.
  if (host->stoppedAtTimeLimit || host->stoppedAtMemoryLimit) return false;
  // Time is tested before memory: a call past both limits counts as a time stop and so adds to the
  // stops in a row.
  if (host->watch.TimedOut()) {
    ScriptOutput("Script stopped: it ran longer than " + std::to_string(host->watch.LimitMs()) + " ms.");
    host->stoppedAtTimeLimit = true;
    return false;
  }
  // The line shows whole MiB: the default of 67108864 bytes, shifted right by 20, reads 64.
  if (host->memory.Exceeded()) {
    // The script gets the engine's own out-of-memory exception.
    ScriptOutput("Script stopped: it used more than " + std::to_string(host->memory.LimitBytes() >> 20) +
                 " MiB of memory.");
    host->stoppedAtMemoryLimit = true;
    JS_ReportOutOfMemory(cx);
    return false;
  }
  return true;
}

// Before a call into script: no limit has stopped it yet.
void ClearStops(Host* host) {
  // InterruptCallback ends the script at once while either flag is set, so a flag left from the
  // last call would cut the next one short. The flags stay set after a call, for CallEvent,
  // LoadDesignScript and AfterCall to read.
  host->stoppedAtTimeLimit = false;
  host->stoppedAtMemoryLimit = false;
}

// After a call into script: what a call cut at the memory limit held is
// given back at once.
void AfterCall(Host* host) {
  // Both callers run ReportPending first, so a pending exception no longer keeps script objects
  // alive when this collects. Other calls are spared the full collection.
  if (host->stoppedAtMemoryLimit) JS_GC(host->cx);
}

// The folder gets a closing separator because ScriptReadFile appends the name directly when it
// forms the path for a message: "pkg" becomes "pkg/", while "pkg/" and "pkg\" stay as they are. An
// empty path stays empty, and ScriptReadFile then opens nothing.
CString PackageFolderOf(CScript* control) {
  CString folder = control->Package().m_strPackagePath;
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/' && folder[folder.GetLength() - 1] != '\\')
    folder += "/";
  return folder;
}

// Builds the context in the order the engine needs: self-hosted code, then the global and its
// realm, then the standard classes and the host's own definitions. A failure returns 1 and leaves
// the half-built state in the host; the caller must pass it to StopHost, which copes with a
// missing context or global.
int CreateContext(Host* host) {
  // The bound of the engine's collected heap, 64 MiB in bytes. It is fixed and separate from the
  // memory limit of the settings, which is installed at the end.
  host->cx = JS_NewContext(67108864);
  if (!host->cx) return 1;
  JSContext* cx = host->cx;
  // Endless recursion in a script meets this bound of 1 MiB and ends as a script error, instead of
  // running the UI thread out of stack.
  JS_SetNativeStackQuota(cx, 1024 * 1024);
  if (!qv::js::InitSelfHostedCode(cx)) return 1;
  if (!JS_AddInterruptCallback(cx, &InterruptCallback)) return 1;
  JS::RealmOptions options;
  JS::RootedObject global(cx, JS_NewGlobalObject(cx, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
  if (!global) return 1;
  // The local root ends with this function; the persistent one keeps the global alive for the
  // whole run.
  host->global = std::make_unique<JS::PersistentRootedObject>(cx, global);
  // The realm stays entered after this function returns, so later calls compile and create objects
  // without entering it again. StopHost leaves it with the realm remembered here.
  host->previousRealm = JS::EnterRealm(cx, global);
  if (!JS::InitRealmStandardClasses(cx)) return 1;
  if (!DefineGlobalFunctions(cx, global)) return 1;
  if (!RegisterValueClasses(cx, global)) return 1;
  if (!DefineEnumerations(cx, global)) return 1;
  if (!host->memory.Install(cx, g_settings.memoryLimitBytes)) return 1;
  return 0;
}

// Returns 1 for a script that cannot be read, is empty, was stopped in an earlier load, does not
// compile or fails while it runs. The caller then ends the run, so no event reaches a script that
// loaded only in part.
int LoadDesignScript(Host* host, CScript* control) {
  JSContext* cx = host->cx;
  std::string bytes;
  CString path;
  if (!ScriptReadFile(control->Package().m_strDesignFile, bytes, path) || bytes.empty()) return 1;
  // SwitchedOff and CallEvent look up their counts by this key, so it has to be set before the
  // first event.
  host->scriptKey = ScriptKey(path, bytes);
  // Nothing is written here: the line was shown when the load was stopped.
  if (g_stoppedLoads.count(host->scriptKey)) return 1;
  JS::RootedScript script(cx, CompileText(cx, bytes, path));
  if (!script) return 1;
  host->entryScript = std::make_unique<JS::PersistentRootedScript>(cx, script);
  JS::RootedValue rval(cx);
  bool ok = false;
  ClearStops(host);
  {
    // The block ends the life of the WatchedCall before any error is reported, so it spans the
    // script's run alone.
    qv::js::WatchedCall call(host->watch);
    ok = JS_ExecuteScript(cx, script, &rval);
  }
  if (!ok) {
    ReportPending(cx);
    // Only a stop at a limit bars the script. One that throws is reported and gets another try at
    // the next start.
    if (host->stoppedAtTimeLimit || host->stoppedAtMemoryLimit) {
      g_stoppedLoads.insert(host->scriptKey);
      ScriptOutput("The design script " + std::string(path.GetString()) +
                   " was stopped while it loaded; it is not run again.");
    }
    AfterCall(host);
    return 1;
  }
  return 0;
}

// Takes a run apart while its context still lives: handlers, timers, wrappers, scripts and
// prototypes hold roots in the context, and these must be gone before JS_DestroyContext. It also
// serves a run whose start failed halfway, hence the tests for a null context, document and
// global.
void StopHost(Host* host) {
  JSContext* cx = host->cx;
  // The watch was started with this context, so it stops before anything else is released.
  host->watch.Stop();
  if (!cx) return;
  host->onNetNwxConnect.reset();
  host->onNetNwxDisconnect.reset();
  ReleaseTimers(host);
  DropObjectWrappers(host);
  DropPageWrappers(host);
  DropConnectionWrappers(host);
  DropPropertyWrappers(host);
  if (host->document) {
    // The record is cleared before the root is dropped: whoever still reaches the object finds an
    // empty slot and not an old pointer.
    SetRecord(*host->document, nullptr);
    host->document.reset();
  }
  host->included.clear();
  host->entryScript.reset();
  host->positionProto.reset();
  host->colorProto.reset();
  host->graphicPropProto.reset();
  host->fontProto.reset();
  // CreateContext sets the global right before it enters the realm, so a set global means there is
  // a realm to leave.
  if (host->global) JS::LeaveRealm(cx, host->previousRealm);
  host->global.reset();
  // With the roots released and the realm left, this collection can finalize the script's objects.
  // The memory hook is still installed for it and is removed only then, before the context goes.
  JS_GC(cx);
  host->memory.Remove();
  JS_DestroyContext(cx);
  host->cx = nullptr;
}

// Whether the design script's event function is switched off (it was
// stopped at the time limit on its count of calls in a row).
bool SwitchedOff(Host* host, const char* name) {
  // The setting is read at each event, so a change applies at once. With 3, a function with two
  // stops in a row is still called and one with three is not; with 0 none is switched off. The
  // counts outlast a restart of the engine, since their key is the script and not the run.
  const unsigned count = g_settings.stopsBeforeDisable;
  if (count == 0) return false;
  const auto it = g_stopsInARow.find({host->scriptKey, name});
  return it != g_stopsInARow.end() && it->second >= count;
}

// Calls an event function: a call stopped at the time limit adds to the
// function's stops in a row, any other call ends them; at its count of
// stops the function is switched off, with a line that says so.
bool CallEvent(Host* host, const char* name, JS::HandleObject self, JS::HandleObject fn,
               const JS::HandleValueArray& args, JS::MutableHandleValue rval) {
  const bool ok = CallFunction(host->cx, self, fn, args, rval);
  const std::pair<std::string, std::string> key(host->scriptKey, name);
  // The flag is that of the call just made. With a setting of 3, the outcomes stop, stop, success
  // remove the entry and counting starts over. An ordinary script error or a memory stop ends the
  // row as well.
  if (!host->stoppedAtTimeLimit) {
    g_stopsInARow.erase(key);
  } else if (++g_stopsInARow[key] == g_settings.stopsBeforeDisable) {
    // The comparison is for equality, so the line appears when the count is reached and not again
    // at a higher one.
    ScriptOutput("The script function " + key.second + " was stopped at the time limit " +
                 std::to_string(g_settings.stopsBeforeDisable) + " times in a row; it is not called any more.");
  }
  return ok;
}

// The control's wrapper and the global function for an event; false when
// either is missing or the function is switched off (nothing is
// reported).
bool EventTarget(Host* host, const char* name, JS::MutableHandleObject self, JS::MutableHandleObject fn) {
  JSContext* cx = host->cx;
  if (SwitchedOff(host, name)) return false;
  self.set(GetObjectWrapper(cx, static_cast<CDrawObj*>(host->hostControl), 0, true));
  if (!self) return false;
  JS::RootedObject global(cx, *host->global);
  fn.set(ScriptLookupFunction(cx, global, name));
  return fn != nullptr;
}

// Calls an event with property arguments; 0 called, 1 something missing,
// 2 the call failed. rval holds what the script returned.
int FirePropertyEvent(Host* host, const char* name, CProperty* first, CProperty* second, JS::MutableHandleValue rval) {
  JSContext* cx = host->cx;
  JS::RootedObject self(cx), fn(cx);
  if (!EventTarget(host, name, &self, &fn)) return 1;
  // The wrappers are kept in a rooted array because making the second one, and the call itself,
  // can start a collection.
  JS::RootedValueArray<2> argv(cx);
  JS::RootedObject a(cx, GetPropertyWrapper(cx, first, true));
  if (!a) return 1;
  argv[0].setObject(*a);
  unsigned count = 1;
  if (second) {
    JS::RootedObject b(cx, GetPropertyWrapper(cx, second, true));
    if (!b) return 1;
    argv[1].setObject(*b);
    count = 2;
  }
  // Only the filled part of the array is passed: without a second property the script sees one
  // argument, not a trailing undefined.
  if (!CallEvent(host, name, self, fn, JS::HandleValueArray::subarray(argv, 0, count), rval)) return 2;
  return 0;
}

// Starts nothing: the result is null when no engine runs or when it runs another control. Events
// that rely on this alone never tear down another control's run.
Host* HostFor(CScript* control) {
  Host* host = RunningHost();
  return host && host->hostControl == control ? host : nullptr;
}

// The two-argument drag-and-drop questions.
int FireQuestion(CScript* control, const char* name, const char* failure, CProperty* first, CProperty* second,
                 int refused, int* flag) {
  // Set before any test, so each early return leaves the flag at refusal.
  if (flag) *flag = 0;
  Host* host = HostFor(control);
  if (!host || !first) return refused;
  JS::RootedValue rval(host->cx);
  const int r = FirePropertyEvent(host, name, first, second, &rval);
  if (r == 2) {
    ScriptOutput(failure);
    return 1;
  }
  // Only the boolean true consents. If OnPropCanDrop returns true, the flag is 1 and the result 0;
  // if it returns 1, a string or nothing, or does not exist, the flag stays 0 and the result is
  // 0x20003.
  if (r == 0 && rval.isBoolean() && rval.toBoolean()) {
    if (flag) *flag = 1;
    return 0;
  }
  return refused;
}

// What a control that a script runs tells as it goes away or its object
// list is destroyed (CScript::SetRunningEngine): the one run of the
// process stops; these notices need no program.
CDesignScriptEngine g_runtime{nullptr};

}  // namespace

// A host without a context counts as not running. That is its state before CreateContext has made
// one and after StopHost has destroyed it.
Host* RunningHost() { return g_running && g_running->cx ? g_running.get() : nullptr; }

// A run takes its time and memory limits when it starts, so new values for these reach the next
// run. The script size limit and the count of stops are read at each use and apply at once.
void SetSettings(const Settings& settings) { g_settings = settings; }
const Settings& GetSettings() { return g_settings; }
void SetOutputSuppressed(bool suppressed) { g_suppressed = suppressed; }

// An engine without a program stops nothing here, g_runtime among them.
CDesignScriptEngine::~CDesignScriptEngine() {
  // A run for this engine's program does not outlive the engine.
  if (Host* host = RunningHost(); host && m_program && host->program == m_program) StopScriptEngine(nullptr);
}

int CDesignScriptEngine::Ensure(CScript* control) { return EnsureScriptEngine(control, m_program); }
int CDesignScriptEngine::Stop(CScript* control) { return StopScriptEngine(control); }
// StopScriptEngine ends whatever run there is, so the comparison keeps a control that goes away
// from stopping another control's script.
void CDesignScriptEngine::Forget(CScript* control) {
  if (HostControl() == control) StopScriptEngine(control);
}
int CDesignScriptEngine::FireOnCreate(CScript* control) { return ScriptFireOnCreate(control, m_program); }
int CDesignScriptEngine::FireOnPropSelected(CScript* control, CProperty* property) {
  return ScriptFireOnPropSelected(control, property, m_program);
}
int CDesignScriptEngine::FireOnPropChanged(CScript* control, CProperty* companion, CProperty* changed) {
  return ScriptFireOnPropChanged(control, companion, changed, m_program);
}
// The integer result is not needed: the flag is 1 only for a consent and 0 for each kind of
// refusal or failure. The two questions below work alike.
bool CDesignScriptEngine::CanDragRow(CScript* control, CProperty* row) {
  int flag = 0;
  ScriptFireOnPropCanDrag(control, row, &flag);
  return flag == 1;
}
bool CDesignScriptEngine::CanDropRow(CScript* control, CProperty* target, CProperty* dropped) {
  int flag = 0;
  ScriptFireOnPropCanDrop(control, target, dropped, &flag);
  return flag == 1;
}
bool CDesignScriptEngine::CanPasteRow(CScript* control, CProperty* target, CProperty* copied) {
  int flag = 0;
  ScriptFireOnPropCanPaste(control, target, copied, &flag);
  return flag == 1;
}
void CDesignScriptEngine::RowDropped(CScript* control, CProperty* target, CProperty* dropped) {
  ScriptFireOnPropDrop(control, target, dropped);
}

CScript* HostControl() {
  Host* host = RunningHost();
  return host ? host->hostControl : nullptr;
}

int ScriptOutput(const std::string& text) {
  if (g_suppressed) return 0;
  // The lines go to the owner of the running control's project.
  const CScript* control = g_running ? g_running->hostControl : nullptr;
  // The owner is looked up for each line through the running control; without a run, an owner or
  // its scriptOutput the line is dropped.
  const qv::objects::ObjectDialogServices* owner = control ? qv::objects::FindObjectDialogs(*control) : nullptr;
  if (!owner || !owner->scriptOutput) return 0;
  // Line breaks are taken out with nothing put in their place, so a report of several lines
  // reaches the log as one.
  std::string line;
  line.reserve(text.size());
  for (char c : text)
    if (c != '\n' && c != '\r') line += c;
  owner->scriptOutput(CString(line.c_str()));
  return 0;
}

// The debug output gets a closing line break; the message log gets the same text through
// ScriptOutput, which strips breaks.
void ScriptDebugPrint(const std::string& text) {
  if (g_suppressed) return;
  qv::OutputDebugText(CString((text + "\n").c_str()));
  ScriptOutput(text);
}

// Takes the pending exception off the context and writes it to the log, so the next call into the
// engine starts without one.
void ReportPending(JSContext* cx) {
  if (!JS_IsExceptionPending(cx)) return;
  JS::ExceptionStack stack(cx);
  if (!JS::StealPendingExceptionStack(cx, &stack)) return;
  JS::ErrorReportBuilder builder(cx);
  // WithSideEffects lets the builder turn a thrown value into text by running its toString. That
  // can throw in turn, which is why the pending exception is cleared again on both paths below.
  if (!builder.init(cx, stack, JS::ErrorReportBuilder::WithSideEffects)) {
    JS_ClearPendingException(cx);
    return;
  }
  JS_ClearPendingException(cx);
  JSErrorReport* report = builder.report();
  std::string message;
  if (report && report->message())
    message = report->message().c_str();
  else if (builder.toStringResult())
    message = builder.toStringResult().c_str();
  if (message.empty()) return;
  // The engine hands out UTF-8, while the log takes the program's ANSI text; the source line below
  // is converted from UTF-16 for the same reason.
  message = qv::Utf8ToAnsi(message).GetString();
  std::string text;
  if (!report) {
    text = message;
  } else {
    text = message + " [" + std::to_string(report->lineno) + "]";
    if (report->linebuf() && report->linebufLength()) {
      std::u16string line(report->linebuf(), report->linebufLength());
      while (!line.empty() && (line.back() == u'\n' || line.back() == u'\r')) line.pop_back();
      text += "\n" + std::string(qv::Utf16ToAnsi(line).GetString());
    }
  }
  // The bound covers the whole text, with line number and source line, so a long source line is
  // what gets cut.
  if (text.size() > 1023) text.resize(1023);
  ScriptOutput(text);
}

bool InvalidParams(JSContext* cx) { return ThrowText(cx, "Invalid parameters passed to internal function."); }

bool InvalidParam(JSContext* cx, unsigned position) {
  return ThrowText(cx, "Parameter " + std::to_string(position) + " was invalid.");
}

bool LostData(JSContext* cx) { return ThrowText(cx, "Object has lost its internal data."); }

// The arguments must reach at least to first + count, since args[] does not check for it. Indexes
// count from 0 but messages from 1: with first 2 and a bad second value, args[3] fails and the
// script reads "Parameter 4 was invalid."
bool IntArgs(JSContext* cx, const JS::CallArgs& args, unsigned first, unsigned count, int* out) {
  for (unsigned i = 0; i < count; ++i)
    if (!ToInt(cx, args[first + i], out[i])) return InvalidParam(cx, first + i + 1);
  return true;
}

JSObject* ThisObject(const JS::CallArgs& args) { return args.thisv().isObject() ? &args.thisv().toObject() : nullptr; }

// Slot 0 holds the bare pointer, or undefined for none. The object does not own the record, so
// whoever frees a record has to clear the slot first.
void SetRecord(JSObject* obj, void* record) {
  JS::SetReservedSlot(obj, 0, record ? JS::PrivateValue(record) : JS::UndefinedValue());
}

bool RefuseAddProperty(JSContext* cx, JS::HandleObject obj, JS::HandleId, JS::HandleValue) {
  // While slot 0 is empty, before the record is set or after it is cleared, properties may be
  // added; with a record in place the script gets an exception that names the class.
  if (JS::GetMaybePtrFromReservedSlot<void>(obj, 0) == nullptr) return true;
  return ThrowText(cx, std::string("Can not add properties to objects of type ") + JS::GetClass(obj)->name + ".");
}

// Reads a file of the running control's package. The path is filled in on failure too, for
// messages, but bytes is assigned only when the file opens. An empty file is a success with empty
// bytes, which LoadDesignScript refuses itself.
bool ScriptReadFile(const CString& name, std::string& bytes, CString& path) {
  Host* host = g_running.get();
  const CString folder = host ? host->packageFolder : CString();
  const std::optional<CString> joined = folder.IsEmpty() ? std::nullopt : qv::ConfinedJoin(folder, name);
  // The plain concatenation for a refused name only serves the message; the file is opened through
  // the confined path alone.
  path = joined ? *joined : folder + name;
  bool opened = false;
  if (joined && !name.IsEmpty()) {
    // A file too long to compile within the time limit is not read.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(qv::NativePath(*joined), error);
    // A file of exactly the limit is still read: with the default, 4194304 bytes pass and 4194305
    // do not. If the size cannot be had, the open below decides, and its failure gives the usual
    // message.
    if (!error && size > g_settings.scriptSizeLimitBytes) {
      ScriptOutput("The script file " + std::string(path.GetString()) + " is not run: it has " + std::to_string(size) +
                   " bytes, more than the " + std::to_string(g_settings.scriptSizeLimitBytes) +
                   " bytes a design script may have.");
      return false;
    }
    std::ifstream in(qv::NativePath(*joined), std::ios::binary);
    if (in) {
      opened = true;
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (!opened) {
    char buffer[255];
    std::snprintf(buffer, sizeof buffer, "Unable to open entry point script file: %s\n", path.GetString());
    ScriptOutput(buffer);
  }
  return opened;
}

// Compile errors are reported here, so callers only test for null. The result is a bare pointer:
// root it before the next call into the engine, which may collect.
JSScript* CompileText(JSContext* cx, const std::string& bytes, const CString& path) {
  const std::u16string source = qv::js::ScriptSourceText(bytes);
  JS::SourceText<char16_t> src;
  // Borrowed means the engine reads the text in place, so source must live until JS::Compile
  // returns; the same holds for the file name given to the options.
  if (!src.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed)) return nullptr;
  JS::CompileOptions options(cx);
  const std::string file = qv::AnsiToUtf8(path.GetString());
  options.setFileAndLine(file.c_str(), 1);
  JSScript* script = JS::Compile(cx, options, src);
  if (!script) ReportPending(cx);
  return script;
}

// A missing function is normal, as a script defines only the events it wants, and passes without a
// line; so does a failing property read, whose exception is dropped. Something else under the name
// is reported: "var OnDocOpen = 5" gives "OnDocOpen is not a function." The caller must root the
// result at once.
JSObject* ScriptLookupFunction(JSContext* cx, JS::HandleObject obj, const char* name) {
  JS::RootedValue v(cx);
  if (!JS_GetProperty(cx, obj, name, &v) || v.isUndefined()) {
    JS_ClearPendingException(cx);
    return nullptr;
  }
  if (!v.isObject() || !JS_ObjectIsFunction(&v.toObject())) {
    ScriptOutput(std::string(name) + " is not a function.");
    return nullptr;
  }
  return &v.toObject();
}

// The one way into a script function for events: it clears the stops, puts the call under the
// watch, reports its exception and frees memory after a memory stop. Callers add only their own
// line about which event failed.
bool CallFunction(JSContext* cx, JS::HandleObject thisObj, JS::HandleObject fn, const JS::HandleValueArray& args,
                  JS::MutableHandleValue rval) {
  Host* host = RunningHost();
  if (!host) return false;
  JS::RootedValue fval(cx, JS::ObjectValue(*fn));
  bool ok = false;
  ClearStops(host);
  {
    qv::js::WatchedCall call(host->watch);
    ok = JS_CallFunctionValue(cx, thisObj, fval, args, rval);
  }
  if (!ok) ReportPending(cx);
  AfterCall(host);
  return ok;
}

// ---- handler records ---------------------------------------------------------------------

bool SetEventHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, HandlerPtr& slot) {
  // From first on, the arguments are the function, then optionally its this object and one extra
  // argument. The caller makes sure that first does not exceed the argument count, as the
  // subtraction is unsigned.
  const unsigned n = args.length() - first;
  if (n < 1 || n > 3) {
    args.rval().setBoolean(false);
    return false;
  }
  JS::RootedValue fv(cx, args[first]);
  if (!fv.isObject() || !JS_ObjectIsFunction(&fv.toObject())) return InvalidParam(cx, first + 1);
  JS::RootedObject self(cx), extra(cx);
  if (n >= 2) {
    // With two arguments the this object is required. With three it may be missing, so a script
    // can pass an extra argument without one.
    if (!ToObj(cx, args[first + 1], &self) || (n == 2 && !self)) return InvalidParam(cx, first + 2);
  }
  if (n == 3) {
    if (!ToObj(cx, args[first + 2], &extra) || !extra) return InvalidParam(cx, first + 3);
  }
  // The old handler goes only after all arguments have passed, so a call with a bad argument
  // leaves it in place.
  slot.reset();
  auto record = std::make_unique<HandlerRecord>();
  // Persistent roots keep the function and its objects alive between events, even when the script
  // holds no other reference. The record must therefore be released before the context is
  // destroyed.
  record->callback = std::make_unique<JS::PersistentRootedObject>(cx, &fv.toObject());
  if (self) record->thisObject = std::make_unique<JS::PersistentRootedObject>(cx, self);
  if (extra) record->argument = std::make_unique<JS::PersistentRootedObject>(cx, extra);
  slot = std::move(record);
  args.rval().setInt32(0);
  return true;
}

bool AddEventHandlerNative(JSContext* cx, const JS::CallArgs& args, const std::vector<EventSlot>& slots) {
  if (args.length() < 2) return InvalidParams(cx);
  std::string name;
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  // Names are compared exactly, case included. The handler starts at argument 1, so a bad function
  // is reported as parameter 2.
  for (const EventSlot& s : slots)
    if (name == s.name) return SetEventHandler(cx, args, 1, *s.slot);
  return ThrowText(cx, name + " is not a valid function name.");
}

// ---- record texts -------------------------------------------------------------------------------

std::vector<CString> RecordFields(const CString& record) {
  // What stands before the first bar is not a field: "A|1|2" gives "1" and "2", "A||2" gives an
  // empty field and "2", "A|" gives one empty field, and a text without a bar gives none.
  std::vector<CString> fields;
  const std::string text = record.GetString();
  std::size_t at = text.find('|');
  while (at != std::string::npos) {
    const std::size_t next = text.find('|', at + 1);
    fields.emplace_back(text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1).c_str());
    at = next;
  }
  return fields;
}

std::string RecordPrintf(const char* format, ...) {
  // Holds 1023 characters and the terminator; a longer record is cut there.
  char buffer[1024];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buffer, sizeof buffer, format, ap);
  va_end(ap);
  return buffer;
}

// A missing field and one that does not start with a number both read as 0; "12px" reads as 12.
int FieldInt(const std::vector<CString>& fields, std::size_t index) {
  if (index >= fields.size()) return 0;
  return static_cast<int>(std::strtol(fields[index].GetString(), nullptr, 10));
}

}  // namespace qv::scripthost

using namespace qv::scripthost;

int EnsureScriptEngine(CScript* control, CQuorvelApp* program) {
  if (!control) return 1;
  if (g_running && g_running->cx && g_running->hostControl == control) {
    // The script works for the program whose engine asked for it last.
    g_running->program = program;
    return 0;
  }
  if (g_running) StopScriptEngine(g_running->hostControl);
  // Has to come before the start, which does nothing while this is false.
  g_scriptingEnabled = true;
  return StartScriptEngine(control, program);
}

int StartScriptEngine(CScript* control, CQuorvelApp* program) {
  if (!g_scriptingEnabled || !control) return 0;
  if (g_running) StopScriptEngine(g_running->hostControl);
  // A control whose package has no design script has nothing to run.
  if (control->Package().m_strDesignFile.IsEmpty()) return 1;
  if (!qv::js::InitEngineOnce()) return 1;
  g_running = std::make_unique<Host>();
  Host* host = g_running.get();
  // The host is filled in before the context is made: ScriptOutput finds the log through the
  // control, and the script is read from the package folder.
  host->packageFolder = PackageFolderOf(control);
  host->hostControl = control;
  host->program = program;
  // The control tells the engine when it goes away while the engine runs it.
  control->SetRunningEngine(&g_runtime);
  // From here a failed step goes through StopScriptEngine, which takes back SetRunningEngine and
  // releases whatever part of the context exists.
  if (CreateContext(host) != 0) {
    StopScriptEngine(control);
    return 1;
  }
  // Started before the design script is loaded, so its top-level code is under the time limit as
  // well.
  host->watch.Start(host->cx, g_settings.timeLimitMs);
  if (LoadDesignScript(host, control) != 0) {
    StopScriptEngine(control);
    return 1;
  }
  JSContext* cx = host->cx;
  JS::RootedObject doc(cx, CreateDocumentObject(cx, control));
  if (!doc) return 1;
  JS::RootedObject global(cx, *host->global);
  // A script without OnDocOpen, or with one that is switched off, still counts as started: the
  // engine keeps running for the other events.
  if (SwitchedOff(host, "OnDocOpen")) return 0;
  JS::RootedObject fn(cx, ScriptLookupFunction(cx, global, "OnDocOpen"));
  if (!fn) return 0;
  JS::RootedValueArray<1> argv(cx);
  argv[0].setObject(*doc);
  JS::RootedValue rval(cx);
  if (!CallEvent(host, "OnDocOpen", global, fn, argv, &rval)) {
    ScriptOutput("Failed to call 'EVENT_ONDOCOPEN'.");
    return 1;
  }
  return 0;
}

// The argument is not looked at: the one run there is ends, whichever control it belongs to. A
// second stop finds nothing and returns 0.
int StopScriptEngine(CScript*) {
  if (!g_scriptingEnabled || !g_running) return 0;
  // The control forgets the engine before the teardown, so it sends no notice to a run that is
  // already going away.
  if (CScript* control = g_running->hostControl) control->SetRunningEngine(nullptr);
  StopHost(g_running.get());
  g_running.reset();
  return 0;
}

int ScriptFireOnCreate(CScript* control, CQuorvelApp* program) {
  // Starts the engine if needed, so the script's top level and OnDocOpen have run before OnCreate
  // is called.
  if (EnsureScriptEngine(control, program) != 0) return 1;
  Host* host = HostFor(control);
  if (!host) return 1;
  JSContext* cx = host->cx;
  JS::RootedObject self(cx), fn(cx);
  if (!EventTarget(host, "OnCreate", &self, &fn)) return 1;
  JS::RootedValue rval(cx);
  if (!CallEvent(host, "OnCreate", self, fn, JS::HandleValueArray::empty(), &rval)) {
    ScriptOutput("Failed to call 'EVENT_ONCREATE'.");
    return 1;
  }
  return 0;
}

int ScriptFireOnPropSelected(CScript* control, CProperty* property, CQuorvelApp* program) {
  if (const int r = EnsureScriptEngine(control, program)) return r;
  Host* host = HostFor(control);
  if (!host || !property) return 1;
  JS::RootedValue rval(host->cx);
  const int r = FirePropertyEvent(host, "OnPropSelected", property, nullptr, &rval);
  if (r == 2) {
    ScriptOutput("Failed to call 'EVENT_ONSELECTED'.");
    return 1;
  }
  return r;
}

int ScriptFireOnPropChanged(CScript* control, CProperty* companion, CProperty* changed, CQuorvelApp* program) {
  if (const int r = EnsureScriptEngine(control, program)) return r;
  Host* host = HostFor(control);
  if (!host || !changed || !companion) return 1;
  JS::RootedValue rval(host->cx);
  // The script receives the changed property first and the companion second, the reverse of this
  // function's parameters.
  const int r = FirePropertyEvent(host, "OnPropChanged", changed, companion, &rval);
  if (r == 2) {
    ScriptOutput("Failed to call 'EVENT_ONCHANGED'.");
    return 1;
  }
  if (r == 1) return 1;
  // Only the boolean false refuses the change. A function that returns nothing, or 0, accepts it,
  // unlike the drag-and-drop questions, where anything but true refuses.
  if (rval.isBoolean() && !rval.toBoolean()) return 0x20006;
  return 0;
}

int ScriptFireOnPropCanDrag(CScript* control, CProperty* property, int* canDrag) {
  return FireQuestion(control, "OnPropCanDrag", "Failed to call 'EVENT_ONDOCPROPCANDRAG'.", property, nullptr, 0x20002,
                      canDrag);
}

int ScriptFireOnPropCanPaste(CScript* control, CProperty* target, CProperty* source, int* canPaste) {
  // Tested here because FireQuestion takes a null second property for a one-argument event, as
  // OnPropCanDrag is; the script would be asked without a source.
  if (!source) {
    if (canPaste) *canPaste = 0;
    return 0x20003;
  }
  return FireQuestion(control, "OnPropCanPaste", "Failed to call 'EVENT_ONDOCPROPCANPASTE'.", target, source, 0x20003,
                      canPaste);
}

int ScriptFireOnPropCanDrop(CScript* control, CProperty* target, CProperty* dropped, int* canDrop) {
  if (!dropped) {
    if (canDrop) *canDrop = 0;
    return 0x20003;
  }
  return FireQuestion(control, "OnPropCanDrop", "Failed to call 'EVENT_ONDOCPROPCANDROP'.", target, dropped, 0x20003,
                      canDrop);
}

int ScriptFireOnPropDrop(CScript* control, CProperty* target, CProperty* dropped) {
  Host* host = HostFor(control);
  if (!host || !target || !dropped) return 0;
  JS::RootedValue rval(host->cx);
  // What the script returns is not read. A missing or switched-off OnPropDrop counts as success,
  // and only a failed call gives 1.
  if (FirePropertyEvent(host, "OnPropDrop", target, dropped, &rval) == 2) {
    ScriptOutput("Failed to call 'EVENT_ONDOCPROPDROP'.");
    return 1;
  }
  return 0;
}
