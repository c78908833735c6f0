// The script host: SpiderMonkey's context and global object, the entry
// script and Include, error reports, the watchdog, handler lists and the
// firing entries through which the engine raises script events.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/GCAPI.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <jsfriendapi.h>

#include "qvcore/codec.h"
#include "qvcore/pendingfiles.h"
#include "qvcore/paths.h"
#include "scriptcore.h"
#include "velkorengine/pagex.h"
#include "velkorengine/scripthost.h"
#include "velkorengine/subpagex.h"
#include "velkorengine/xengine.h"

namespace velkorscript {

// The one host whose scripts run. The native functions, the interrupt callback and the resolve
// hooks get no host passed in and find it here. CScriptHost::Start sets it before any script is
// compiled, and Stop clears it after the teardown, so code reached in between still finds its
// host.
Host* g_host = nullptr;

namespace {

bool ResolveGlobal(JSContext* cx, JS::HandleObject obj, JS::HandleId id, bool* resolved);
bool MayResolveGlobal(const JSAtomState& names, jsid id, JSObject* obj);

// The entries go by position: resolve and mayResolve are the fifth and sixth. The trace hook in
// the last place is what a global's class must have, so that the collector reaches what the realm
// holds.
const JSClassOps kGlobalOps = {nullptr,           nullptr, nullptr, nullptr, &ResolveGlobal,
                               &MayResolveGlobal, nullptr, nullptr, nullptr, JS_GlobalObjectTraceHook};

constexpr const char* kMissingClass =
    "Scripted controls of the class \"%s\" are not created: no script of the project defines the class.";

// A scripted-control class that no script defined, as its control blocks
// meet it while the project opens: the log names the class once, and the
// block catches the error the name's lookup gives, made without the stack
// that lookup would capture (for each of hundreds of controls).
bool MissingClassStandIn(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string name;
  JS::RootedString id(cx);
  if (JSFunction* f = JS_GetObjectFunction(&args.callee())) id = JS_GetFunctionId(f);
  if (id)
    if (JS::UniqueChars utf8 = JS_EncodeStringToUTF8(cx, id)) name = utf8.get();
  // insert reports whether the name is new to the set, so a class used by 300 controls gives one
  // line in the log, while each of the 300 calls still throws.
  if (Host* host = g_host; host && host->missingClassesLogged.insert(name).second)
    host->Logf(kMissingClass, name.c_str());
  JS::RootedString message(cx, JS_NewStringCopyZ(cx, (name + " is not defined").c_str()));
  JS::RootedString file(cx, JS_GetEmptyString(cx));
  JS::Rooted<mozilla::Maybe<JS::Value>> cause(cx, mozilla::Nothing());
  JS::RootedValue error(cx);
  if (!message || !JS::CreateError(cx, JSEXN_REFERENCEERR, nullptr, file, 0, 0, nullptr, message, cause, &error))
    return false;
  // The error is set as pending and the function returns false, which the script sees as an
  // ordinary throw that its try block can catch.
  JS_SetPendingException(cx, error, JS::ExceptionStackBehavior::DoNotCapture);
  return false;
}

// The engine may ask this at times when no lookup can run, so it neither allocates nor reads the
// object. It may answer true too often but must not answer false for a name ResolveGlobal would
// define, so while the answers are on it says true for any string id and leaves the test of the
// class set to ResolveGlobal.
bool MayResolveGlobal(const JSAtomState&, jsid id, JSObject*) {
  return id.isString() && g_host && g_host->controlClassesAnswered;
}

// A name not found on the global object: a scripted-control class of the
// entry script gets its stand-in while the document-open call runs, unless
// an included file is running (which may ask whether the class is there
// before it defines it).
bool ResolveGlobal(JSContext* cx, JS::HandleObject obj, JS::HandleId id, bool* resolved) {
  *resolved = false;
  Host* host = g_host;
  // Returning true with resolved left false means "not here", and the lookup goes on as usual.
  // Returning false would mean that an error is pending, which is why that is kept for failed
  // allocations and definitions.
  if (!host || !host->controlClassesAnswered || host->includeDepth > 0 || !id.isString()) return true;
  JS::RootedString text(cx, id.toString());
  JS::UniqueChars utf8 = JS_EncodeStringToUTF8(cx, text);
  if (!utf8) return false;
  if (!host->controlClasses.count(utf8.get())) return true;
  if (!JS_DefineFunctionById(cx, obj, id, &MissingClassStandIn, 2, JSFUN_CONSTRUCTOR)) return false;
  // The name is noted so that the destructor of ControlClassAnswers can take the property off the
  // global object again.
  host->standIns.emplace_back(utf8.get());
  *resolved = true;
  return true;
}

// The classes the scripted-control blocks of an entry script make: the
// runtime-panel compile writes each control as a line
// "Control = new <class>(Document, Properties)".
std::set<std::string> ControlClassesOf(const std::string& text) {
  static const std::string kLead = "Control = new ", kTail = "(Document, Properties)";
  auto identifier = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
  std::set<std::string> classes;
  // The search goes on one character after each hit, whether or not the hit was accepted. "Control
  // = new Dial(Document, Properties)" adds "Dial"; with other arguments between the brackets the
  // same line adds nothing.
  for (std::size_t at = text.find(kLead); at != std::string::npos; at = text.find(kLead, at + 1)) {
    // A hit must begin the text or follow a blank, tab or line feed, so "myControl = new
    // Dial(Document, Properties)" is not taken for a control block.
    if (at > 0 && text[at - 1] != ' ' && text[at - 1] != '\t' && text[at - 1] != '\n') continue;
    const std::size_t begin = at + kLead.size();
    std::size_t end = begin;
    while (end < text.size() && identifier(text[end])) ++end;
    // An empty name, or one that begins with a digit, is no identifier. compare with a length
    // checks that the argument list follows directly after the name, and it simply fails when the
    // text ends early.
    if (end > begin && !std::isdigit(static_cast<unsigned char>(text[begin])) &&
        text.compare(end, kTail.size(), kTail) == 0)
      classes.insert(text.substr(begin, end - begin));
  }
  return classes;
}

// Answers the missing control classes for the time it lives, then takes
// the stand-ins that are still there away.
class ControlClassAnswers {
 public:
  explicit ControlClassAnswers(Host* host) : m_host(host) {
    // With no control classes in the entry script the flag stays false, and lookups of unknown
    // globals cost no string conversion.
    host->controlClassesAnswered = !host->controlClasses.empty();
  }
  ~ControlClassAnswers() {
    m_host->controlClassesAnswered = false;
    JSContext* cx = m_host->cx;
    JS::RootedObject global(cx, *m_host->global);
    for (const std::string& name : m_host->standIns) {
      JS::RootedValue v(cx);
      if (JS_GetProperty(cx, global, name.c_str(), &v) && v.isObject() &&
          JS_IsNativeFunction(&v.toObject(), &MissingClassStandIn))
        JS_DeleteProperty(cx, global, name.c_str());
      // A failed lookup or delete must not leave an exception behind for the next name or for the
      // caller.
      JS_ClearPendingException(cx);
    }
    m_host->standIns.clear();
  }
  ControlClassAnswers(const ControlClassAnswers&) = delete;
  ControlClassAnswers& operator=(const ControlClassAnswers&) = delete;

 private:
  Host* m_host;
};
const JSClass kGlobalClass = {"NorvaneGlobal",    JSCLASS_GLOBAL_FLAGS, &kGlobalOps,
                              JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT,    JS_NULL_OBJECT_OPS};

// How often the watchdog lets the interrupt callback run while a script is
// busy: the callback counts these in place of the first generation's branch
// callback and asks the collector for a check past 5000 of them.
constexpr auto kTick = std::chrono::milliseconds(20);

// Runs on the script's thread at points where the engine can be interrupted. Returning false ends
// the running script. It is called because Watchdog asks for it, about every 20 ms while a script
// is busy, so 5000 calls stand for roughly 100 seconds of running script.
bool InterruptCallback(JSContext* cx) {
  Host* host = g_host;
  if (!host || host->cx != cx) return true;
  ++host->branchCounter;
  if (host->branchCounter > 5000) JS_MaybeGC(cx);
  bool stop = false;
  {
    // timedOut is written by the watchdog thread, so it is read under watchLock. The lock is let
    // go before logging or reporting, which need nothing from it.
    std::lock_guard<std::mutex> lock(host->watchLock);
    stop = host->timedOut;
  }
  // No exception is set here, so a script's try block cannot catch the stop. timedOut stays set
  // until the outermost ScriptCall ends: code that goes on after a stopped inner call is stopped
  // in turn at the next interrupt.
  if (stop) {
    host->Logf("Script stopped: it ran longer than %u ms.", host->timeLimitMs);
    return false;
  }
  if (host->memory.Exceeded()) {
    // The script gets the engine's own out-of-memory exception.
    host->Logf("Script stopped: it used more than %llu MiB of memory.",
               static_cast<unsigned long long>(host->memoryLimitBytes >> 20));
    // The garbage cannot be collected well while the script's frames still hold it. The flag makes
    // the outermost ScriptCall run a full collection once they are gone.
    host->memoryCut = true;
    JS_ReportOutOfMemory(cx);
    return false;
  }
  return true;
}

// The body of the watchdog thread. It holds watchLock except while it waits, so the depth, serial
// and start time it reads belong together. It never runs script itself; it marks a timeout and
// asks the engine to call InterruptCallback on the script's thread.
void Watchdog(Host* host) {
  std::unique_lock<std::mutex> lock(host->watchLock);
  while (!host->watchStop) {
    // With no script running the thread sleeps without a time limit, and the ScriptCall
    // constructor or StopHost wakes it. The loop checks everything again after a wake-up, so a
    // spurious one does no harm.
    if (host->callDepth == 0) {
      host->watchWake.wait(lock);
      continue;
    }
    // The serial changes when an outermost call starts and when it ends. If it differs after the
    // wait, the call that was being timed is over, and a new one that began during the tick is not
    // interrupted on its account.
    const std::uint64_t serial = host->callSerial;
    host->watchWake.wait_for(lock, kTick);
    if (host->watchStop || host->callDepth == 0 || host->callSerial != serial) continue;
    // The time counts from the start of the outermost call. With a limit of 5000 ms the mark is
    // set at the first tick at or after 5000 ms, so up to about one tick late, and the script
    // stops when it next reaches an interrupt point.
    if (std::chrono::steady_clock::now() - host->callStart >= std::chrono::milliseconds(host->timeLimitMs))
      host->timedOut = true;
    // Asked for on each tick of a busy call, not just at the timeout, because the memory limit and
    // the collector check in InterruptCallback depend on it too.
    JS_RequestInterruptCallback(host->cx);
  }
}

// The host lives outside the script heap, so the collector does not see these two lists by itself.
// Without this tracer a function referenced from nowhere else would be collected while still
// registered. CreateScriptContext adds it and StopHost takes it away.
void TraceHostRoots(JSTracer* trc, void* data) {
  auto* host = static_cast<Host*>(data);
  TraceList(trc, host->docConnect);
  TraceList(trc, host->docDisconnect);
}

}  // namespace

// ---- log ------------------------------------------------------------------------------

void Host::Log(const char* text) {
  // The text is passed as an argument of "%s", so percent signs in a script's message are not read
  // as format directives.
  if (engine) engine->OnLogMessage(4, "%s", text ? text : "");
}

// Formats into a fixed buffer: a message longer than 1023 characters is cut there, not refused.
void Host::Logf(const char* format, ...) {
  char buffer[1024];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buffer, sizeof buffer, format, ap);
  va_end(ap);
  Log(buffer);
}

// ---- calls ------------------------------------------------------------------------------

ScriptCall::ScriptCall(Host* host) : m_host(host) {
  std::lock_guard<std::mutex> lock(host->watchLock);
  if (host->callDepth++ == 0) {
    host->callStart = std::chrono::steady_clock::now();
    ++host->callSerial;
    host->timedOut = false;
    host->watchWake.notify_all();
  }
}

ScriptCall::~ScriptCall() {
  bool outermost = false;
  {
    std::lock_guard<std::mutex> lock(m_host->watchLock);
    if (--m_host->callDepth == 0) {
      m_host->timedOut = false;
      ++m_host->callSerial;
      outermost = true;
    }
  }
  // The collection runs after watchLock is released, and just for the outermost call, when no
  // script frame is left that could keep the memory alive.
  if (outermost && m_host->memoryCut) {
    m_host->memoryCut = false;
    JS_GC(m_host->cx);
  }
}

// Must be asked while the ScriptCall still lives, since the destructor of the outermost one resets
// timedOut.
bool ScriptCall::StoppedAtTimeLimit() const {
  std::lock_guard<std::mutex> lock(m_host->watchLock);
  return m_host->timedOut;
}

// Takes the pending exception off the context and logs it as "file: message [line]", followed by
// the source line if the engine kept it. The context has no exception pending afterwards, so the
// caller can go on using it.
void ReportPending(JSContext* cx) {
  Host* host = g_host;
  // A script stopped at the time limit ends without an exception, so it gives no second message
  // here; InterruptCallback has already logged the stop.
  if (!JS_IsExceptionPending(cx)) return;
  JS::ExceptionStack stack(cx);
  if (!JS::StealPendingExceptionStack(cx, &stack)) return;
  JS::ErrorReportBuilder builder(cx);
  // WithSideEffects lets a thrown object be turned into text through its own toString, which is
  // script and can throw in turn. That is why the exception is cleared on both paths below.
  if (!builder.init(cx, stack, JS::ErrorReportBuilder::WithSideEffects)) {
    JS_ClearPendingException(cx);
    return;
  }
  JS_ClearPendingException(cx);
  if (!host) return;
  JSErrorReport* report = builder.report();
  std::string message;
  if (report && report->message())
    message = report->message().c_str();
  else if (builder.toStringResult())
    message = builder.toStringResult().c_str();
  if (message.empty()) return;
  message = qv::Utf8ToAnsi(message).GetString();
  std::string text;
  if (!report) {
    text = message;
  } else {
    // The file first (relative to the project folder), so that an error in
    // an included file is found.
    if (report->filename) {
      std::string file = qv::Utf8ToAnsi(report->filename).GetString();
      if (!host->projectPath.empty() && file.compare(0, host->projectPath.size(), host->projectPath) == 0)
        file.erase(0, host->projectPath.size());
      if (!file.empty()) text = file + ": ";
    }
    text += message + " [" + std::to_string(report->lineno) + "]";
    if (report->linebuf() && report->linebufLength()) {
      std::u16string line(report->linebuf(), report->linebufLength());
      while (!line.empty() && (line.back() == u'\n' || line.back() == u'\r')) line.pop_back();
      text += "\n" + std::string(qv::Utf16ToAnsi(line).GetString());
    }
  }
  // Holds a report to the same 1023 characters that Logf allows; a very long source line is what
  // would otherwise exceed them.
  if (text.size() > 1023) text.resize(1023);
  host->Log(text.c_str());
}

// ---- errors and conversions --------------------------------------------------------------

bool InvalidParams(JSContext* cx) { return ThrowText(cx, "Invalid parameters passed to internal function."); }

// Positions count from one, as a script author counts arguments, so callers add one to their
// index.
bool InvalidParam(JSContext* cx, unsigned position) {
  return ThrowText(cx, "Parameter " + std::to_string(position) + " was invalid.");
}

bool LostData(JSContext* cx) { return ThrowText(cx, "Object has lost its internal data."); }

// Reads count integers from argument first on. The caller must have checked that so many arguments
// were passed, because the arguments are indexed without a look at their number. With first 1, a
// bad first value is reported as parameter 2.
bool IntArgs(JSContext* cx, const JS::CallArgs& args, unsigned first, unsigned count, int* out) {
  for (unsigned i = 0; i < count; ++i)
    if (!ToInt(cx, args[first + i], out[i])) return InvalidParam(cx, first + i + 1);
  return true;
}

// The record goes into reserved slot 0, so the object's class must have at least one reserved
// slot. A null record is stored as undefined, which marks the object as having lost its data.
void SetRecord(JSObject* obj, void* record) {
  JS::SetReservedSlot(obj, 0, record ? JS::PrivateValue(record) : JS::UndefinedValue());
}

// Gives null for a primitive "this" and sets no exception, so a caller that fails on null has to
// throw its own error.
JSObject* ThisObject(JSContext* cx, const JS::CallArgs& args) {
  if (!args.thisv().isObject()) return nullptr;
  (void)cx;
  return &args.thisv().toObject();
}

// ---- handler lists ----------------------------------------------------------------------

ScriptHandlerList::~ScriptHandlerList() {
  for (auto& h : items) h->removed = true;
}

void ScriptHandlerList::Trace(JSTracer* trc) {
  for (auto& h : items) {
    JS::TraceEdge(trc, &h->function, "FunctionCallback");
    JS::TraceEdge(trc, &h->thisObject, "FunctionThis");
    JS::TraceEdge(trc, &h->argument, "FunctionArg");
  }
}

void TraceList(JSTracer* trc, const ListPtr& list) {
  if (list) list->Trace(trc);
}

namespace {
// Fills function, this and argument from the handler arguments; strict
// applies the non-null rules of building.
bool FillHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, bool strict, JS::MutableHandleObject fn,
                 JS::MutableHandleObject self, JS::MutableHandleObject arg) {
  // The count of handler arguments, zero when the call has no more than first; the subtraction is
  // unsigned and would wrap without the test.
  const unsigned n = args.length() > first ? args.length() - first : 0;
  if (n >= 1) {
    JSFunction* f = nullptr;
    // JS_ValueToFunction is asked for real functions only, so another kind of value does not raise
    // the engine's own error in place of InvalidParam.
    if (args[first].isObject() && JS_ObjectIsFunction(&args[first].toObject())) f = JS_ValueToFunction(cx, args[first]);
    if (!f) {
      if (strict) return InvalidParam(cx, first + 1);
    } else {
      fn.set(JS_GetFunctionObject(f));
    }
  }
  if (n >= 2) {
    // Building accepts (fn), (fn, this), (fn, this, arg) and (fn, null, arg), but refuses (fn,
    // null): a null "this" makes sense just as a place holder before a third argument. Without
    // strict, a failed conversion ends the filling and the fields not reached stay null, so the
    // search finds no match or one with null there.
    if (!ToObj(cx, args[first + 1], self) || (strict && n == 2 && !self))
      return strict ? InvalidParam(cx, first + 2) : true;
  }
  if (n >= 3) {
    if (!ToObj(cx, args[first + 2], arg) || (strict && !arg)) return strict ? InvalidParam(cx, first + 3) : true;
  }
  return true;
}
}  // namespace

// out is set only on success, so a caller's handler is untouched by a call with bad arguments.
bool BuildScriptHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, HandlerPtr& out) {
  const unsigned n = args.length() > first ? args.length() - first : 0;
  if (n == 0 || n > 3) return false;
  JS::RootedObject fn(cx), self(cx), arg(cx);
  if (!FillHandler(cx, args, first, true, &fn, &self, &arg)) return false;
  auto h = std::make_shared<ScriptHandler>();
  h->function = fn;
  h->thisObject = self;
  h->argument = arg;
  out = std::move(h);
  return true;
}

// With replace the old handlers go before the new arguments are looked at, so after a call with
// bad arguments the list is there but empty. Without replace, bad arguments leave the existing
// handlers as they were.
bool AddScriptHandler(JSContext* cx, ListPtr& list, const JS::CallArgs& args, unsigned first, bool replace) {
  if (replace) {
    DestroyScriptHandlerList(list);
    list = std::make_unique<ScriptHandlerList>();
  } else if (!list) {
    list = std::make_unique<ScriptHandlerList>();
  }
  HandlerPtr h;
  if (!BuildScriptHandler(cx, args, first, h)) return false;
  // The same function with the same "this" and argument is kept once, and adding it again succeeds
  // without effect. The same function with another "this" is a handler of its own.
  for (auto& e : list->items)
    if (e->function == h->function && e->thisObject == h->thisObject && e->argument == h->argument) return true;
  list->items.push_back(std::move(h));
  return true;
}

// Finds the handler by all three parts: one added as (fn, obj) is not removed by (fn) alone.
// AddScriptHandler keeps no equal entries, so the first match is the one match. Returns 1 if
// something was removed, else 0.
int RemoveScriptHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, ScriptHandlerList* list) {
  JS::RootedObject fn(cx), self(cx), arg(cx);
  FillHandler(cx, args, first, false, &fn, &self, &arg);
  // The loose filling may leave an exception from a failed conversion; a failed removal is told by
  // the return value instead.
  JS_ClearPendingException(cx);
  if (!list) return 0;
  for (auto it = list->items.begin(); it != list->items.end(); ++it) {
    ScriptHandler& h = **it;
    if (h.function == fn && h.thisObject == self && h.argument == arg) {
      // A round already under way holds this handler in its snapshot, and the mark makes it skip
      // the call.
      h.removed = true;
      list->items.erase(it);
      return 1;
    }
  }
  return 0;
}

int DestroyScriptHandlerList(ListPtr& list) {
  if (!list) return 0;
  list.reset();
  return 1;
}

namespace {
// h has to refer to a pointer outside the list, as the snapshot's does: the erase below would
// otherwise shift or destroy the pointer that it compares with and that the log line still reads.
void DisableHandler(JSContext* cx, ScriptHandlerList& list, const HandlerPtr& h) {
  std::string name;
  if (JSFunction* f = JS_GetObjectFunction(h->function)) {
    JS::RootedString id(cx, JS_GetFunctionDisplayId(f));
    if (id) {
      if (JS::UniqueChars utf8 = JS_EncodeStringToUTF8(cx, id)) name = qv::Utf8ToAnsi(utf8.get()).GetString();
    }
  }
  JS_ClearPendingException(cx);
  h->removed = true;
  list.items.erase(std::remove(list.items.begin(), list.items.end(), h), list.items.end());
  g_host->Logf("%s was stopped at the time limit %u times in a row; it is not called any more.",
               name.empty() ? "An unnamed script function" : ("The script function " + name).c_str(), h->stops);
}
}  // namespace

// Calls the list's handlers in the order they were added. Returns 0 when there was nothing to call
// or at least one handler ended normally, and 1 when none did. result keeps the value of the last
// one that ended normally: after handlers that return false, return true and throw, it is true and
// the answer is 0.
int CallScriptHandlers(JSContext* cx, const std::vector<JS::Value>& eventArgs, JS::MutableHandleValue result,
                       ScriptHandlerList* list) {
  if (!list || list->items.empty() || !g_host) return 0;
  // A handler may add or remove handlers or destroy the list while it runs, which would invalidate
  // an iterator over items. The shared pointers keep each ScriptHandler alive until the round
  // ends, and a handler added during the round is first called at the next event.
  const std::vector<HandlerPtr> snapshot = list->items;
  JS::RootedValueVector argv(cx);
  for (const JS::Value& v : eventArgs)
    if (!argv.append(v)) return 1;
  JS::RootedObject global(cx, *g_host->global);
  bool anyOk = false;
  for (const HandlerPtr& h : snapshot) {
    if (h->removed || !h->function) continue;
    JS::RootedValue fval(cx, JS::ObjectValue(*h->function));
    // A handler registered without "this" runs with the global object as its "this".
    JS::RootedObject self(cx, h->thisObject ? h->thisObject.get() : global.get());
    JS::RootedValueVector callArgs(cx);
    if (!callArgs.appendAll(argv)) continue;
    // The handler's own argument comes after the event's arguments, so its position depends on the
    // event: fourth for a touch, which passes the target, x and y.
    if (h->argument && !callArgs.append(JS::ObjectValue(*h->argument))) continue;
    JS::RootedValue rval(cx);
    bool ok = false;
    bool stopped = false;
    {
      ScriptCall call(g_host);
      ok = JS_CallFunctionValue(cx, self, fval, callArgs, &rval);
      // Read inside the block, because leaving it can clear the timeout mark.
      stopped = !ok && call.StoppedAtTimeLimit();
    }
    if (ok) {
      anyOk = true;
      result.set(rval);
    } else {
      ReportPending(cx);
    }
    // The handler may have led to the scripts being stopped; the rest of the round and the count
    // below need the host.
    if (!g_host) break;
    if (!stopped) {
      // The count is of stops in a row, so any other ending, a throw included, starts it again.
      // With stopsBeforeDisable 3, the third stop running disables the handler. With 0 it is never
      // disabled, since the raised count is at least 1.
      h->stops = 0;
    } else if (++h->stops == g_host->stopsBeforeDisable && !h->removed) {
      // A handler that never ends keeps the runtime busy for the whole time
      // limit on every call: after its count of stops it is taken off. (A
      // handler not marked removed is still in its list, and the list is
      // alive: destroying a list marks its handlers.)
      DisableHandler(cx, *list, h);
    }
  }
  return anyOk ? 0 : 1;
}

namespace {
// Names are compared exactly, upper and lower case included. The result points to the owner's list
// pointer itself, which lets the callers create or destroy the list through it.
ListPtr* FindSlot(const std::vector<EventSlot>& slots, const std::string& name) {
  for (const EventSlot& s : slots)
    if (name == s.name) return s.list;
  return nullptr;
}

// Reads the event name for the add, remove and clear natives alike, so each of them needs at least
// two arguments. On failure the error is already set and the caller just returns false.
bool EventName(JSContext* cx, const JS::CallArgs& args, std::string& name) {
  if (args.length() < 2) return InvalidParams(cx);
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  return true;
}
}  // namespace

bool AddEventHandlerNative(JSContext* cx, const JS::CallArgs& args, const std::vector<EventSlot>& slots,
                           bool replaceOnAdd) {
  std::string name;
  if (!EventName(cx, args, name)) return false;
  ListPtr* list = FindSlot(slots, name);
  if (!list) return ThrowText(cx, name + " is not a valid function name.");
  args.rval().setUndefined();
  // The handler starts at argument 1, after the event name, so a value that is not a function is
  // reported as parameter 2.
  return AddScriptHandler(cx, *list, args, 1, replaceOnAdd);
}

bool RemoveEventHandlerNative(JSContext* cx, const JS::CallArgs& args, const std::vector<EventSlot>& slots) {
  std::string name;
  if (!EventName(cx, args, name)) return false;
  ListPtr* list = FindSlot(slots, name);
  if (!list) return ThrowText(cx, name + " is not a valid function name.");
  args.rval().setUndefined();
  return RemoveScriptHandler(cx, args, 1, list->get()) == 1;
}

bool ClearEventHandlersNative(JSContext* cx, const JS::CallArgs& args, const std::vector<EventSlot>& slots) {
  std::string name;
  if (!EventName(cx, args, name)) return false;
  ListPtr* list = FindSlot(slots, name);
  if (!list) return ThrowText(cx, name + " is not a valid function name.");
  // The script gets true if the event had a list, even an empty one, and false if there was
  // nothing to clear.
  args.rval().setBoolean(DestroyScriptHandlerList(*list) == 1);
  return true;
}

// Here the arguments are the handler alone, with no event name before it, and the new handler
// takes the place of all earlier ones.
bool SetOnNative(JSContext* cx, const JS::CallArgs& args, ListPtr& list) {
  args.rval().setUndefined();
  return AddScriptHandler(cx, list, args, 0, true);
}

// ---- project files -----------------------------------------------------------------------------

// Opens the project's file name (kept inside the project folder): whether
// it opened, the path it has (or would have) in local, its bytes in text
// when asked.
bool OpenProjectFile(const std::string& projectPath, const std::string& name, std::string& local, std::string* text) {
  // When the join refuses the name, local still gets the plain path, so that the caller has
  // something to name in its log message.
  const std::optional<CString> joined = qv::ConfinedJoin(CString(projectPath.c_str()), CString(name.c_str()));
  local = joined ? std::string(joined->GetString()) : projectPath + name;
  if (!joined) return false;
  // The project names its files as a system that ignores case does (its
  // entry script is "Index.js" in the package), and a package may still be
  // writing its files into the folder.
  qv::AwaitFile(qv::NativePath(*joined));
  if (const std::optional<std::string> real = qv::ResolveRealName(*joined)) local = *real;
  std::ifstream in(local, std::ios::binary);
  if (!in) return false;
  if (text) text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

constexpr const char* kNoEntryScript = "Unable to open entry point script file: %s\n";

// Null has several causes: opened tells a file that could not be opened (logged here) from one
// that is empty (silent) or does not compile (its error is logged here). No exception is left for
// the caller to report. textOut hands back the file's bytes when the caller needs them after
// compiling.
JSScript* CompileProjectFile(JSContext* cx, const std::string& name, bool& opened, std::string* textOut) {
  opened = false;
  Host* host = g_host;
  if (!host) return nullptr;
  std::string local, read;
  std::string& text = textOut ? *textOut : read;
  opened = OpenProjectFile(host->projectPath, name, local, &text);
  if (!opened) {
    host->Logf(kNoEntryScript, local.c_str());
    return nullptr;
  }
  if (text.empty()) return nullptr;
  const std::u16string source = qv::js::ScriptSourceText(text);
  JS::SourceText<char16_t> src;
  // Borrowed means the engine does not take over the characters: source has to outlive the compile
  // call, as it does here.
  if (!src.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed)) return nullptr;
  JS::CompileOptions options(cx);
  // Script file names are given to the engine as UTF-8; ReportPending turns them back before it
  // compares them with the project folder.
  const std::string file = qv::AnsiToUtf8(local);
  options.setFileAndLine(file.c_str(), 1);
  JSScript* script = JS::Compile(cx, options, src);
  if (!script) ReportPending(cx);
  return script;
}

namespace {

// Include(name): compiles and runs a file of the project folder.
bool IncludeNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() != 1) return InvalidParams(cx);
  std::string name;
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  args.rval().setUndefined();
  Host* host = g_host;
  if (!host || host->projectPath.empty()) return true;
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(host->includeDepth);
  bool opened = false;
  JS::RootedScript script(cx, CompileProjectFile(cx, name, opened));
  if (!script) {
    args.rval().setInt32(1);
    return false;
  }
  JS::RootedValue rval(cx);
  // The file runs on the time of the script that included it, as no ScriptCall is made here. There
  // is no record of names either: a file included twice is compiled and run twice.
  if (JS_ExecuteScript(cx, script, &rval)) {
    host->included.push_back(std::make_unique<JS::PersistentRootedScript>(cx, script));
    args.rval().setInt32(0);
  } else {
    // An error in the included file ends here: it is logged, and the including script goes on with
    // 1 as the result of Include instead of getting the exception.
    ReportPending(cx);
    args.rval().setInt32(1);
  }
  return true;
}

const JSFunctionSpec kIncludeFunction[] = {JS_FN("Include", IncludeNative, 1, 0), JS_FS_END};

// Builds the context, the global object and its functions. Each failure returns 1 and leaves what
// was made so far for StopHost to take down, which is why that function checks the context and the
// global separately.
int CreateScriptContext(Host* host) {
  // With a memory limit the collected heap may grow to it; the limit itself
  // is kept at the interrupt points.
  const std::uint64_t heapMax = host->memoryLimitBytes ? host->memoryLimitBytes : JS::DefaultHeapMaxBytes;
  // JS_NewContext takes 32 bits. A limit of 64 MiB passes unchanged as 67108864, while one of 8
  // GiB is capped at 0xFFFFFFFF instead of wrapping to 0.
  host->cx = JS_NewContext(static_cast<uint32_t>(std::min<std::uint64_t>(heapMax, 0xFFFFFFFFu)));
  if (!host->cx) return 1;
  JSContext* cx = host->cx;
  // Endless recursion in a script then ends in a script error after 1 MiB of stack instead of
  // overflowing the thread's stack.
  JS_SetNativeStackQuota(cx, 1024 * 1024);
  if (!qv::js::InitSelfHostedCode(cx)) return 1;
  if (!JS_AddInterruptCallback(cx, &InterruptCallback)) return 1;
  JS::RealmOptions options;
  JS::RootedObject global(cx, JS_NewGlobalObject(cx, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
  if (!global) return 1;
  host->global = std::make_unique<JS::PersistentRootedObject>(cx, global);
  // The realm stays entered for the context's whole life, so the firing functions need not enter
  // it. It is entered right after host->global is set, and StopHost relies on that: a global means
  // there is a realm to leave.
  host->previousRealm = JS::EnterRealm(cx, global);
  if (!JS::InitRealmStandardClasses(cx)) return 1;
  if (!JS_DefineFunctions(cx, global, kGlobalFunctions) || !JS_DefineFunctions(cx, global, kIncludeFunction)) return 1;
  JS_AddExtraGCRootsTracer(cx, &TraceHostRoots, host);
  RegisterValueClasses(cx, global);
  if (!host->memory.Install(cx, host->memoryLimitBytes)) return 1;
  return 0;
}

int RunEntryScript(Host* host) {
  JSContext* cx = host->cx;
  if (host->projectPath.empty()) return 1;
  bool opened = false;
  std::string text;
  JS::RootedScript script(cx, CompileProjectFile(cx, "index.js", opened, &text));
  if (!script) return 1;
  // Set before the script runs, but without effect until ControlClassAnswers turns the answers on
  // for OnDocOpen. While the entry script itself runs, a missing class gives the engine's usual
  // error.
  host->controlClasses = ControlClassesOf(text);
  host->entryScript = std::make_unique<JS::PersistentRootedScript>(cx, script);
  JS::RootedValue rval(cx);
  // Needs the watchdog thread already running, since that thread enforces the time limit on the
  // entry script's top-level code.
  ScriptCall call(host);
  if (!JS_ExecuteScript(cx, script, &rval)) {
    ReportPending(cx);
    return 1;
  }
  return 0;
}

// Takes down whatever Start managed to build, in three steps: the script objects and roots while
// the context and realm still work, then the watchdog thread, then the context.
void StopHost(Host* host) {
  JSContext* cx = host->cx;
  if (cx) {
    DestroyScriptHandlerList(host->docConnect);
    DestroyScriptHandlerList(host->docDisconnect);
    ReleaseTimers(host);
    ReleaseScriptObjects(host);
    DestroyPageObjects(host);
    DestroyConnectionObjects(host);
    DestroyDocumentObject(host);
    // Persistent roots are registered with the context, so the included scripts, the entry script
    // and the global must be let go before JS_DestroyContext.
    host->included.clear();
    host->entryScript.reset();
    host->memory.Remove();
    JS_RemoveExtraGCRootsTracer(cx, &TraceHostRoots, host);
    if (host->global) JS::LeaveRealm(cx, host->previousRealm);
    host->global.reset();
  }
  {
    std::lock_guard<std::mutex> lock(host->watchLock);
    // Set under the lock, so the watchdog cannot miss it between its test of watchStop and its
    // wait.
    host->watchStop = true;
    host->watchWake.notify_all();
  }
  // The watchdog uses the context to request interrupts, so it must have ended before the context
  // is destroyed. The thread is not joinable when Start failed before creating it.
  if (host->watchdog.joinable()) host->watchdog.join();
  if (cx) {
    JS_DestroyContext(cx);
    host->cx = nullptr;
  }
}

}  // namespace

// ---- firing -------------------------------------------------------------------------------------

unsigned long FirePageEvent(Host* host, CPageX* page, int event) {
  static const char* const kFailure[] = {"Failued to call 'EVENT_ONPRESS'.", "Failued to call 'EVENT_ONRELEASE'.",
                                         "Failued to call 'EVENT_ONDRAG'.",  "Failed to call 'EVENT_ONPRESHOW'.",
                                         "Failed to call 'EVENT_ONSHOW'.",   "Failed to call 'EVENT_ONPREHIDE'.",
                                         "Failed to call 'EVENT_ONHIDE'."};
  if (!host || !host->cx || !page) return 0;
  std::lock_guard<std::recursive_mutex> guard(host->lock);
  JSContext* cx = host->cx;
  JS::RootedObject obj(cx, GetPageObject(cx, page));
  PageRecord* record = obj ? PageRecordOf(obj) : nullptr;
  if (!record) return 0;
  ListPtr* list = PageEventList(record, event);
  if (!list || !*list) return 0;
  JS::RootedValue result(cx);
  const int r = CallScriptHandlers(cx, {JS::ObjectValue(*obj)}, &result, list->get());
  if (r == 1) {
    host->Log(kFailure[event]);
    return 1;
  }
  // Only the boolean false counts, and it comes from the last handler that ended normally;
  // undefined or 0 changes nothing. Events 3 (before show) and 5 (before hide) have an answer for
  // it, while for the others it is ignored.
  if (result.isBoolean() && !result.toBoolean()) {
    if (event == 3) return 0x20001;
    if (event == 5) return 0x20000;
  }
  return 0;
}

}  // namespace velkorscript

using namespace velkorscript;

// ---- CScriptHost ------------------------------------------------------------------------------

CScriptHost::CScriptHost() = default;
CScriptHost::CScriptHost(const Settings& settings) : m_settings(settings) {}
// Stop does nothing without a host, so destroying after an explicit Stop, or without a Start, is
// fine.
CScriptHost::~CScriptHost() { Stop(); }

bool CScriptHost::IsRunning() const { return m_host && m_host->cx; }

int CScriptHost::Start(CXEngine* engine) {
  if (!engine || !engine->IsScriptingEnabled()) return 0;
  // One host at a time in the process, because the natives find theirs through g_host. A second
  // Start on a host that is already running is turned away here as well.
  if (g_host) {
    if (engine) engine->OnLogMessage(4, "%s", "Another project's scripts are running; this project's do not start.");
    return 1;
  }
  qv::js::InitEngineOnce();
  m_host = std::make_unique<Host>();
  Host* host = m_host.get();
  host->owner = this;
  host->engine = engine;
  // A limit of 0 in the settings means the default of 5000 ms, not "no limit".
  host->timeLimitMs = m_settings.timeLimitMs ? m_settings.timeLimitMs : 5000;
  host->stopsBeforeDisable = m_settings.stopsBeforeDisable;
  host->memoryLimitBytes = m_settings.memoryLimitBytes;
  if (CPrjXDataPC* data = engine->GetPrjXData())
    if (const char* path = data->GetProjectPath()) host->projectPath = path;
  // The folder must end in a separator, because names are appended to it directly and
  // ReportPending cuts it off file names as a prefix. "/data/p" becomes "/data/p/".
  if (!host->projectPath.empty() && host->projectPath.back() != '/' && host->projectPath.back() != '\\')
    host->projectPath += '/';
  // Must be set before the steps below: CompileProjectFile, the natives and the interrupt callback
  // all return early without it.
  g_host = host;
  // A project without its entry script runs none: it is said so, and no
  // script context is made for nothing.
  if (std::string local; host->projectPath.empty() || !OpenProjectFile(host->projectPath, "index.js", local, nullptr)) {
    if (!host->projectPath.empty()) host->Logf(kNoEntryScript, local.c_str());
    Stop();
    return 1;
  }
  if (CreateScriptContext(host) != 0) {
    Stop();
    return 1;
  }
  // Started after the context exists, because the thread uses it, and before the entry script
  // runs, because that already needs its time limit.
  host->watchdog = std::thread(&Watchdog, host);
  if (RunEntryScript(host) != 0) {
    Stop();
    return 1;
  }
  JSContext* cx = host->cx;
  JS::RootedObject doc(cx, CreateDocumentObject(cx, engine));
  if (!doc) return 1;
  JS::RootedObject global(cx, *host->global);
  JS::RootedValue fval(cx);
  // OnDocOpen is optional. Without it, or with a value that is not a function, Start still
  // succeeds, and the handlers the entry script registered are served.
  if (!JS_GetProperty(cx, global, "OnDocOpen", &fval) || fval.isUndefined()) {
    JS_ClearPendingException(cx);
    return 0;
  }
  if (!fval.isObject() || !JS_ObjectIsFunction(&fval.toObject())) {
    host->Log("OnDocOpen is not a function.");
    return 0;
  }
  JS::RootedValueArray<1> argv(cx);
  argv[0].setObject(*doc);
  JS::RootedValue rval(cx);
  bool ok = false;
  {
    ControlClassAnswers answers(host);
    {
      ScriptCall call(host);
      ok = JS_CallFunctionValue(cx, global, fval, argv, &rval);
    }
    if (!ok) ReportPending(cx);
  }
  if (!ok) {
    // Unlike a failing entry script, a failing OnDocOpen does not stop the host: Start returns 1,
    // but the scripts stay loaded and go on getting events.
    host->Log("Failed to call 'EVENT_ONDOCOPEN'.");
    return 1;
  }
  return 0;
}

void CScriptHost::Stop() {
  if (!m_host) return;
  StopHost(m_host.get());
  if (g_host == m_host.get()) g_host = nullptr;
  m_host.reset();
}

namespace {
// Gives the host just when events can be delivered, else null, which the firing functions answer
// with 0. The comparison with g_host matters because the natives called by a handler would
// otherwise work on another host.
Host* Running(const std::unique_ptr<Host>& host) {
  return host && host->cx && g_host == host.get() && host->engine && host->engine->IsScriptingEnabled() ? host.get()
                                                                                                        : nullptr;
}

// Handlers get the connection's object first and then extra, so OnDigital with join 5 and value 1
// calls them with (connection, 5, 1). event is the number ConnectionEventList knows: 0 analog, 1
// digital, 2 serial, 6 clear all.
int FireConnection(Host* host, void* connection, int event, const std::vector<JS::Value>& extra, const char* failure) {
  if (!host) return 0;
  std::lock_guard<std::recursive_mutex> guard(host->lock);
  JSContext* cx = host->cx;
  JS::RootedObject obj(cx, GetConnectionObject(cx, connection));
  ConnectionRecord* record = obj ? ConnectionRecordOf(obj) : nullptr;
  if (!record) return 0;
  ListPtr* list = ConnectionEventList(record, event);
  if (!list || !*list) return 0;
  JS::RootedValueVector argv(cx);
  if (!argv.append(JS::ObjectValue(*obj))) return 0;
  for (const JS::Value& v : extra)
    if (!argv.append(v)) return 0;
  std::vector<JS::Value> values(argv.begin(), argv.end());
  JS::RootedValue result(cx);
  const int r = CallScriptHandlers(cx, values, &result, list->get());
  if (r == 1) host->Log(failure);
  return r;
}

int FireDocument(Host* host, void* connection, bool connect) {
  if (!host) return 0;
  std::lock_guard<std::recursive_mutex> guard(host->lock);
  JSContext* cx = host->cx;
  int r = 0;
  {
    // The block ends the root on the connection's object before that object is destroyed below.
    JS::RootedObject obj(cx, GetConnectionObject(cx, connection));
    ListPtr& list = connect ? host->docConnect : host->docDisconnect;
    if (obj && list) {
      JS::RootedValue result(cx);
      r = CallScriptHandlers(cx, {JS::ObjectValue(*obj)}, &result, list.get());
      if (r == 1) host->Log(connect ? "Failed to call 'EVENT_ONCONNECT'." : "Failed to call 'EVENT_ONDISCONNECT'.");
    }
  }
  // Done on each disconnect, with or without handlers, but after them, since they still get the
  // object. A handler may have stopped the scripts, in which case the host must not be used.
  if (!connect && g_host == host) DestroyConnectionObject(host, connection);
  return r;
}

// event is 0, 1 or 2 and also indexes kFailure. With an object, just that object's handlers are
// called and the page's are not; a null object stands for a touch on the page itself.
int FireTouch(Host* host, CPageX* page, CObjX* object, int x, int y, int event) {
  static const char* const kFailure[] = {"Failued to call 'EVENT_ONPRESS'.", "Failued to call 'EVENT_ONRELEASE'.",
                                         "Failued to call 'EVENT_ONDRAG'."};
  if (!host) return 0;
  std::lock_guard<std::recursive_mutex> guard(host->lock);
  JSContext* cx = host->cx;
  JS::RootedObject target(cx);
  ListPtr* list = nullptr;
  if (object) {
    target = GetScriptObject(cx, object, page, false);
    ObjectRecord* record = target ? ObjectRecordOf(target) : nullptr;
    if (!record) return 0;
    list = ObjectEventList(record, event);
  } else {
    target = GetPageObject(cx, page);
    PageRecord* record = target ? PageRecordOf(target) : nullptr;
    if (!record) return 0;
    list = PageEventList(record, event);
  }
  if (!list || !*list) return 0;
  JS::RootedValue result(cx);
  const int r =
      CallScriptHandlers(cx, {JS::ObjectValue(*target), JS::Int32Value(x), JS::Int32Value(y)}, &result, list->get());
  if (r == 1) host->Log(kFailure[event]);
  return r;
}
}  // namespace

int CScriptHost::OnDigital(void* connection, int join, int value) {
  return FireConnection(Running(m_host), connection, 1, {JS::Int32Value(join), JS::Int32Value(value)},
                        "Failed to call 'EVENT_ODIGITAL'.");
}

int CScriptHost::OnAnalog(void* connection, int join, unsigned short value) {
  return FireConnection(Running(m_host), connection, 0, {JS::Int32Value(join), JS::Int32Value(value)},
                        "Failed to call 'EVENT_ONANALOG'.");
}

int CScriptHost::OnSerial(void* connection, int join, const char* text, int length) {
  Host* host = Running(m_host);
  if (!host) return 0;
  // Taken before the string is made, because that already uses the context. FireConnection locks
  // again on the same thread, which works because the mutex is recursive.
  std::lock_guard<std::recursive_mutex> guard(host->lock);
  // A null text or a length of 0 or less gives the handlers an empty string. The root keeps the
  // string alive while FireConnection looks up the connection's object, which can start a
  // collection.
  JS::RootedString s(host->cx, NewText(host->cx, text, text && length > 0 ? static_cast<std::size_t>(length) : 0));
  if (!s) {
    JS_ClearPendingException(host->cx);
    return 0;
  }
  return FireConnection(host, connection, 2, {JS::Int32Value(join), JS::StringValue(s)},
                        "Failed to call 'EVENT_ONSERIAL'.");
}

int CScriptHost::OnConnect(void* connection) { return FireDocument(Running(m_host), connection, true); }
int CScriptHost::OnDisconnect(void* connection) { return FireDocument(Running(m_host), connection, false); }

int CScriptHost::OnClearAll(void* connection) {
  return FireConnection(Running(m_host), connection, 6, {}, "Failed to call 'EVENT_ONALLCLEAR'.");
}

unsigned long CScriptHost::OnPagePreHide(CPageX* page) { return FirePageEvent(Running(m_host), page, 5); }
unsigned long CScriptHost::OnPagePreShow(CPageX* page) { return FirePageEvent(Running(m_host), page, 3); }
unsigned long CScriptHost::OnPageHide(CPageX* page) { return FirePageEvent(Running(m_host), page, 6); }
unsigned long CScriptHost::OnPageShow(CPageX* page) { return FirePageEvent(Running(m_host), page, 4); }

int CScriptHost::OnPress(CPageX* page, CObjX* object, int x, int y) {
  return FireTouch(Running(m_host), page, object, x, y, 0);
}
int CScriptHost::OnRelease(CPageX* page, CObjX* object, int x, int y) {
  return FireTouch(Running(m_host), page, object, x, y, 1);
}
int CScriptHost::OnDrag(CPageX* page, CObjX* object, int x, int y) {
  return FireTouch(Running(m_host), page, object, x, y, 2);
}
int CScriptHost::OnSubpageRelease(CSubpageX* reference, CObjX* object, int x, int y) {
  // The reference stands for the page: only the object's own handlers
  // can be reached (a reference has no page object of its own).
  if (!object) return 0;
  return FireTouch(Running(m_host), reference ? reference->GetPage() : nullptr, object, x, y, 1);
}

void CScriptHost::FireTimer(unsigned long long id) { FireScriptTimer(Running(m_host), id); }

// Looks the function up once and calls it times times with the same integers. Returns 1 if the
// scripts do not run, the name is no function or a call fails, and the first failing call ends the
// series. With times 0 nothing is called and the answer is 0.
int CScriptHost::CallGlobalFunctionRepeatedly(const char* name, const int* args, int count, int times) {
  Host* host = Running(m_host);
  if (!host || !name) return 1;
  // Held over the whole series, so events from other threads wait until the last call is done.
  std::lock_guard<std::recursive_mutex> guard(host->lock);
  JSContext* cx = host->cx;
  JS::RootedObject global(cx, *host->global);
  JS::RootedValue fval(cx);
  if (!JS_GetProperty(cx, global, name, &fval) || !fval.isObject() || !JS_ObjectIsFunction(&fval.toObject())) {
    JS_ClearPendingException(cx);
    return 1;
  }
  JS::RootedValueVector argv(cx);
  for (int i = 0; i < count; ++i)
    if (!argv.append(JS::Int32Value(args[i]))) return 1;
  JS::RootedValue rval(cx);
  for (int i = 0; i < times; ++i) {
    // Made anew for each call: from outside any script, each one gets the full time limit, so
    // three calls at 5000 ms may take up to about 15 seconds together. Inside a running script
    // they share the outer call's limit.
    ScriptCall call(host);
    if (!JS_CallFunctionValue(cx, global, fval, argv, &rval)) {
      ReportPending(cx);
      return 1;
    }
  }
  return 0;
}

int CScriptHost::CallGlobalFunction(const char* name, const int* args, int count) {
  return CallGlobalFunctionRepeatedly(name, args, count, 1);
}
