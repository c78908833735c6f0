// What the script classes share: the host state, handler lists, argument
// conventions, text conversion and the registries of script objects.
//
// Conventions of every native (a function or accessor that scripts call):
// 1. It takes its object's record first, and only from an object of its
//    own class; without one the object and timer natives raise "Object has
//    lost its internal data.", the document, page and connection natives
//    fail without an exception.
// 2. A wrong argument count raises "Invalid parameters passed to internal
//    function."; an argument that does not convert raises "Parameter %d
//    was invalid." (1-based).
// 3. Natives that change something return 0 done, 1 failed, 2 not
//    supported; getters that cannot answer give null.
// 4. Texts cross as the program's ANSI code page on our side and as
//    Unicode on the script's side, through the one codec of the core.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <jsapi.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/Object.h>
#include <js/PropertySpec.h>
#include <js/SourceText.h>
#include <js/String.h>

#include "qvcore/types.h"
#include "qvjs/engine.h"

class CXEngine;
class CPageX;
class CObjX;
class CScriptHost;
class CResGraphicXData;

namespace velkorscript {

// ---- handlers -------------------------------------------------------------------

// One registered handler: a function, its `this` (null: the global object)
// and an extra argument appended after the event's own. Traced by the list's
// owner. A handler removed from its list is marked and no longer called; a
// firing that took it before keeps it alive until it is done.
struct ScriptHandler {
  JS::Heap<JSObject*> function;
  JS::Heap<JSObject*> thisObject;
  JS::Heap<JSObject*> argument;
  bool removed = false;
  // Calls in a row that were stopped at the time limit.
  unsigned stops = 0;
};
using HandlerPtr = std::shared_ptr<ScriptHandler>;

struct ScriptHandlerList {
  std::vector<HandlerPtr> items;
  ~ScriptHandlerList();
  void Trace(JSTracer* trc);
};
using ListPtr = std::unique_ptr<ScriptHandlerList>;

void TraceList(JSTracer* trc, const ListPtr& list);
// Algorithm of building a handler from (function[, this[, argument]]).
bool BuildScriptHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, HandlerPtr& out);
// Appends (or with replace, makes the only handler); false when the build
// failed (an exception may be pending).
bool AddScriptHandler(JSContext* cx, ListPtr& list, const JS::CallArgs& args, unsigned first, bool replace);
// 1 when a handler was removed, 0 otherwise.
int RemoveScriptHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, ScriptHandlerList* list);
// 1 when a list was destroyed, 0 when there was none.
int DestroyScriptHandlerList(ListPtr& list);
// Calls every handler of a snapshot of the list; 1 when every call failed,
// 0 otherwise (also for no list). result gets the last normal return.
int CallScriptHandlers(JSContext* cx, const std::vector<JS::Value>& eventArgs, JS::MutableHandleValue result,
                       ScriptHandlerList* list);

// An event name and the list it selects.
struct EventSlot {
  const char* name;
  ListPtr* list;
};
// The three event natives over a record's slots (replaceOnAdd: the page
// class's AddEventHandler replaces).
bool AddEventHandlerNative(JSContext* cx, const JS::CallArgs& args, const std::vector<EventSlot>& slots,
                           bool replaceOnAdd);
bool RemoveEventHandlerNative(JSContext* cx, const JS::CallArgs& args, const std::vector<EventSlot>& slots);
bool ClearEventHandlersNative(JSContext* cx, const JS::CallArgs& args, const std::vector<EventSlot>& slots);
bool SetOnNative(JSContext* cx, const JS::CallArgs& args, ListPtr& list);

// ---- errors and conversions --------------------------------------------------------

using qv::js::ThrowText;
bool InvalidParams(JSContext* cx);
bool InvalidParam(JSContext* cx, unsigned position);
bool LostData(JSContext* cx);
using qv::js::NewText;
using qv::js::ToInt;
using qv::js::ToObj;
using qv::js::ToText;
// Converts the arguments [first, first+count) as integers; raises the
// parameter error for the first that fails.
bool IntArgs(JSContext* cx, const JS::CallArgs& args, unsigned first, unsigned count, int* out);

// ---- records in reserved slot 0 -------------------------------------------------------

template <class T>
T* RecordOf(JSObject* obj, const JSClass* cls) {
  if (!obj || JS::GetClass(obj) != cls) return nullptr;
  return JS::GetMaybePtrFromReservedSlot<T>(obj, 0);
}
void SetRecord(JSObject* obj, void* record);
// The `this` object of a native (null when it has none).
JSObject* ThisObject(JSContext* cx, const JS::CallArgs& args);

// ---- host state ------------------------------------------------------------------------

struct PageRecord;
struct ObjectRecord;
struct ConnectionRecord;
struct TimerRecord;

struct Host {
  CScriptHost* owner = nullptr;
  CXEngine* engine = nullptr;
  JSContext* cx = nullptr;
  JS::Realm* previousRealm = nullptr;
  std::unique_ptr<JS::PersistentRootedObject> global;
  std::unique_ptr<JS::PersistentRootedScript> entryScript;
  std::vector<std::unique_ptr<JS::PersistentRootedScript>> included;
  std::recursive_mutex lock;
  ListPtr docConnect, docDisconnect;
  std::unique_ptr<JS::PersistentRootedObject> document;
  std::map<CPageX*, std::unique_ptr<JS::PersistentRootedObject>> pages;
  std::map<CObjX*, std::unique_ptr<JS::PersistentRootedObject>> objects;
  std::map<void*, std::unique_ptr<JS::PersistentRootedObject>> connections;
  // Timers: the ids of the platform timers that run, in start order, and
  // every timer record alive (a record is freed with its object).
  std::vector<unsigned long long> timerIds;
  std::set<TimerRecord*> timers;
  // The project folder (ends with a separator).
  std::string projectPath;
  // The classes the entry script's scripted-control blocks make. While the
  // document-open call runs, outside included files, such a class that no
  // script defined answers with a stand-in (MissingClassStandIn), so that
  // each control of it costs no error object with its stack; the stand-ins
  // are taken away when the call ends.
  std::set<std::string> controlClasses;
  bool controlClassesAnswered = false;
  int includeDepth = 0;
  std::vector<std::string> standIns;
  // The missing classes the log has named.
  std::set<std::string> missingClassesLogged;
  unsigned timeLimitMs = 5000;
  unsigned stopsBeforeDisable = 3;
  std::uint64_t memoryLimitBytes = 0;
  long branchCounter = 0;
  // The memory limit, asked at the script's interrupt points; installed
  // while a limit applies.
  qv::js::MemoryBound memory;
  // Set when a call went over the memory limit: what it left is collected
  // when the outermost call ends.
  bool memoryCut = false;

  // The watchdog: an outermost call into script starts the clock; a call
  // past the limit is interrupted.
  std::mutex watchLock;
  std::condition_variable watchWake;
  std::thread watchdog;
  bool watchStop = false;
  int callDepth = 0;
  std::uint64_t callSerial = 0;
  std::chrono::steady_clock::time_point callStart;
  bool timedOut = false;

  void Log(const char* text);
  void Logf(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

extern Host* g_host;

// A call into script: counts for the watchdog while it lasts.
class ScriptCall {
 public:
  explicit ScriptCall(Host* host);
  ~ScriptCall();
  ScriptCall(const ScriptCall&) = delete;
  ScriptCall& operator=(const ScriptCall&) = delete;
  // Whether the call was stopped at the time limit (asked before it ends).
  bool StoppedAtTimeLimit() const;

 private:
  Host* m_host;
};

// Logs the pending exception of a failed call in the error report's form
// and clears it.
void ReportPending(JSContext* cx);
// Reads, confines and compiles a script of the project folder; null on
// failure (logged).
// The file's text in *text when asked.
JSScript* CompileProjectFile(JSContext* cx, const std::string& name, bool& opened, std::string* text = nullptr);

// ---- classes ---------------------------------------------------------------------------

extern const JSClass kDocumentClass;
extern const JSClass kPageClass;
extern const JSClass kConnectionClass;
extern const JSClass kObjectClass;
extern const JSClass kGraphicClass;
extern const JSClass kConstantClass;
extern const JSClass kPositionClass;
extern const JSClass kTimerClass;
extern const JSClass kFontClass;

extern const JSFunctionSpec kGlobalFunctions[];

JSObject* CreateDocumentObject(JSContext* cx, CXEngine* engine);
void DestroyDocumentObject(Host* host);

JSObject* GetPageObject(JSContext* cx, CPageX* page);
void DestroyPageObjects(Host* host);
PageRecord* PageRecordOf(JSObject* obj);
ListPtr* PageEventList(PageRecord* record, int event);

JSObject* GetConnectionObject(JSContext* cx, void* connection);
void DestroyConnectionObject(Host* host, void* connection);
void DestroyConnectionObjects(Host* host);
ListPtr* ConnectionEventList(ConnectionRecord* record, int event);
ConnectionRecord* ConnectionRecordOf(JSObject* obj);

JSObject* GetScriptObject(JSContext* cx, CObjX* object, CPageX* page, bool create);
void ReleaseScriptObjects(Host* host);
ListPtr* ObjectEventList(ObjectRecord* record, int event);
ObjectRecord* ObjectRecordOf(JSObject* obj);

// Events of pages and objects: 0 press, 1 release, 2 drag; pages also
// 3 pre-show, 4 show, 5 pre-hide, 6 hide. Connections: 0 analog,
// 1 digital, 2 serial, 3 connect, 4 disconnect, 5 error, 6 all clear.

bool RegisterValueClasses(JSContext* cx, JS::HandleObject global);
JSObject* NewPosition(JSContext* cx, int x, int y, int width, int height, int z);
// Reads x, y, Width, Height (and z when asked) from an object.
bool ReadPosition(JSContext* cx, JS::HandleObject obj, int* x, int* y, int* width, int* height, int* z);
JSObject* NewFont(JSContext* cx, const char* name, int size, bool bold, bool strikeOut, bool italic, bool underline,
                  bool aliased, const char* script);
JSObject* NewGraphic(JSContext* cx, CResGraphicXData* resource);
CResGraphicXData* GraphicOf(JSObject* obj);
void ReleaseTimers(Host* host);
void FireScriptTimer(Host* host, unsigned long long id);

// Firing of the page events (used by the page and object classes too).
unsigned long FirePageEvent(Host* host, CPageX* page, int event);

}  // namespace velkorscript
