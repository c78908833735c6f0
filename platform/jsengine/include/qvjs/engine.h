// What every script host of the toolset does the same way on SpiderMonkey:
// the engine's one initialisation per process, the value conversions at the
// boundary between scripts and our code, thrown string exceptions, the
// decoding of script files, the constant enumerations both object models
// offer, the time limit of a call into script and the memory bound of a
// script context.
//
// The runtime's project scripts and the design program's design scripts
// each keep their own host on top of this; they may share a process (the
// design program's tests link the runtime), so the engine is initialised
// here once and shut down at exit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <jsapi.h>
#include <js/GCAPI.h>

namespace qv::js {

// JS_Init once per process (JS_ShutDown at exit); false when it failed.
bool InitEngineOnce();
// The engine's self-hosted code for a new context (JS::InitSelfHostedCode):
// parsed for the process's first context and kept, then decoded from what
// was kept (a context starts some fifteen times faster).
bool InitSelfHostedCode(JSContext* cx);

// Integer conversion of the script engine's first generation: finite and
// within 32 bits, rounded half up; false (no exception left) otherwise.
bool ToInt(JSContext* cx, JS::HandleValue v, int& out);
// The value as a string in the program's code page; false (no exception
// left) when it does not convert.
bool ToText(JSContext* cx, JS::HandleValue v, std::string& ansi);
// null and undefined give a null object; false when the value cannot
// become an object.
bool ToObj(JSContext* cx, JS::HandleValue v, JS::MutableHandleObject out);
// A script string of a text in the program's code page.
JSString* NewText(JSContext* cx, const char* ansi);
JSString* NewText(JSContext* cx, const char* ansi, std::size_t length);
// Sets a string made of the text as the pending exception; returns false
// so that a native returning it raises the exception in the script.
bool ThrowText(JSContext* cx, const std::string& text);

// A script file's bytes as UTF-16: a UTF-8 byte-order mark is dropped;
// UTF-8 when the bytes are valid UTF-8, otherwise the program's code page.
std::u16string ScriptSourceText(const std::string& bytes);

// ---- enumerations ---------------------------------------------------------------
struct EnumMember {
  const char* name;
  int value;
};
struct Enumeration {
  const char* name;
  std::vector<EnumMember> members;
};
// The twelve enumerations of the object model that both hosts offer, in
// their order of definition (ObjectType ... GraphicDithering).
const std::vector<Enumeration>& CommonEnumerations();
// Defines the enumeration as a read-only, permanent global property holding
// an object of the class with the members as read-only, permanent integer
// properties. Failures are told to `log` with the host's texts; 1 on
// success, 0 on failure.
int AddEnumeration(JSContext* cx, JS::HandleObject global, const JSClass* cls, const Enumeration& e,
                   const std::function<void(const std::string&)>& log);

// ---- the time limit of a call into script -----------------------------------------
// A watchdog thread: while a call runs (between the outermost Enter and its
// Leave) it asks the engine every tick for the interrupt callback; once the
// call has run longer than the limit, TimedOut() answers true and the
// host's interrupt callback ends the script by returning false.
class CallWatch {
 public:
  CallWatch() = default;
  CallWatch(const CallWatch&) = delete;
  CallWatch& operator=(const CallWatch&) = delete;
  ~CallWatch() { Stop(); }

  void Start(JSContext* cx, unsigned limitMs);
  void Stop();
  void Enter();
  void Leave();
  bool TimedOut() const;
  unsigned LimitMs() const { return m_limitMs; }

 private:
  void Run();
  JSContext* m_cx = nullptr;
  unsigned m_limitMs = 5000;
  mutable std::mutex m_lock;
  std::condition_variable m_wake;
  std::thread m_thread;
  bool m_stop = false;
  int m_depth = 0;
  std::uint64_t m_serial = 0;
  std::chrono::steady_clock::time_point m_start;
  bool m_timedOut = false;
};

// ---- the memory bound of a script context ------------------------------------------
// SpiderMonkey's own limit (JSGC_MAX_BYTES, the limit JS_NewContext takes)
// bounds only the collected heap's cells. What the cells own outside it
// (array elements, the contents of array buffers and typed arrays, the
// characters of strings) the engine counts per zone as malloc bytes, and
// that count only makes it collect sooner; a young object's buffers are
// not counted at all until a collection tenures the object, which an array
// a script keeps filling may never meet. So the bound holds the scripts to
// the engine's two counts, and collects (tenuring every young object, its
// buffers then counted) whenever the process has grown by more than the
// bound since it last looked.
//
// The host asks Exceeded() at its interrupt points: on every tick of its
// call watch, and after every collection (the engine collects when malloc
// memory grows, so memory allocated faster than the ticks is seen soon).
// What a single native call makes at once (a string of up to 2^30
// characters flattened from its pieces) is made before the bound sees it,
// and is given back when the call is stopped.
class MemoryBound {
 public:
  MemoryBound() = default;
  MemoryBound(const MemoryBound&) = delete;
  MemoryBound& operator=(const MemoryBound&) = delete;
  ~MemoryBound() { Remove(); }

  // Bounds what the context's scripts hold (0: no bound); the context is
  // in a realm. The context's garbage-collection callback is the bound's.
  // False when the engine refused.
  bool Install(JSContext* cx, std::uint64_t limitBytes);
  // Takes the bound off; before the context is destroyed.
  void Remove();
  bool Installed() const { return m_info != nullptr; }
  std::uint64_t LimitBytes() const { return m_limit; }
  // What the scripts hold by the engine's counts: the collected heap and
  // what its cells own.
  double HeldBytes() const;
  // True when the scripts hold more than the bound after a full collection
  // (what is garbage does not count against them).
  bool Exceeded();

 private:
  static void AfterCollection(JSContext* cx, JSGCStatus status, JS::GCReason reason, void* data);
  JSContext* m_cx = nullptr;
  std::uint64_t m_limit = 0;
  // The process's resident size when the bound last collected (or the
  // least seen since).
  std::uint64_t m_residentMark = 0;
  std::unique_ptr<JS::PersistentRootedObject> m_info;
};

// The process's resident size in bytes (0 when it cannot be read).
std::uint64_t ResidentBytes();

// A call into script for the time of its scope.
class WatchedCall {
 public:
  explicit WatchedCall(CallWatch& watch) : m_watch(watch) { m_watch.Enter(); }
  ~WatchedCall() { m_watch.Leave(); }
  WatchedCall(const WatchedCall&) = delete;
  WatchedCall& operator=(const WatchedCall&) = delete;

 private:
  CallWatch& m_watch;
};

}  // namespace qv::js
