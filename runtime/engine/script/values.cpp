// Value classes (Position, Font, NorvaneGraphic), the constant
// enumerations and the Timer class with its platform timers.
#include <algorithm>

#include "qvui/timers.h"
#include "scriptcore.h"
#include "velkorengine/scripthost.h"
#include "velkorengine/xengine.h"

namespace velkorscript {

// Implements the script value classes and the timers. Script constructors and the natives
// NewPosition, NewFont and NewGraphic make the objects; a Position keeps its numbers in reserved
// slots, a Font in ordinary properties, a graphic a pointer to its resource. A Timer object owns a
// TimerRecord in slot 0, which is also entered in the host's timer set. Start takes a free id and
// a platform timer; a tick enters by TimerProcedure, goes to the host's owner, and FireScriptTimer
// finds the record by platform id and calls its handlers. RegisterValueClasses must run before
// NewPosition or NewFont, and ReleaseTimers drops what both rely on.
struct TimerRecord {
  unsigned long long timerId = 0;     // the script's id (1000 to 1101), 0 while stopped
  unsigned long long platformId = 0;  // the id the platform timer fires with
  int delay = 0;
  ListPtr handlers;
  // Keeps the timer alive while it runs; a stopped timer lives as long as
  // scripts hold it.
  std::unique_ptr<JS::PersistentRootedObject> running;
};

namespace {

// The prototypes made by registration, for the objects natives make.
struct Prototypes {
  // Empty until registration succeeds and again after ReleaseTimers; NewPosition and NewFont then
  // return null instead of making an object without accessors or defaults.
  std::unique_ptr<JS::PersistentRootedObject> position, font;
};
Prototypes& Protos() {
  static Prototypes p;
  return p;
}

// The slot order is a contract between the accessor templates, the constructor and NewPosition:
// slot 2 is z, so Width is slot 3 and Height slot 4.
constexpr unsigned kPositionSlots = 5;  // x, y, z, Width, Height

void TimerFinalize(JS::GCContext*, JSObject* obj);
void TimerTrace(JSTracer* trc, JSObject* obj);
bool TimerAddProperty(JSContext* cx, JS::HandleObject obj, JS::HandleId, JS::HandleValue);

// The hooks are positional: add-property first, finalize seventh, trace tenth. An entry in the
// wrong place would leave the handlers untraced or the record unfreed.
const JSClassOps kTimerOps = {TimerAddProperty, nullptr,       nullptr, nullptr, nullptr,
                              nullptr,          TimerFinalize, nullptr, nullptr, TimerTrace};
// No finalizer, so nothing is freed when a Position, Font or graphic is collected; their slots
// must not own memory.
const JSClassOps kPlainOps = {};

}  // namespace

const JSClass kPositionClass = {"Position",        JSCLASS_HAS_RESERVED_SLOTS(kPositionSlots),
                                &kPlainOps,        JS_NULL_CLASS_SPEC,
                                JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};
const JSClass kFontClass = {"Font", 0, &kPlainOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};
const JSClass kGraphicClass = {"NorvaneGraphic",  JSCLASS_HAS_RESERVED_SLOTS(1),
                               &kPlainOps,        JS_NULL_CLASS_SPEC,
                               JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};
const JSClass kConstantClass = {"NorvaneConstant", 0, &kPlainOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT,
                                JS_NULL_OBJECT_OPS};
// Foreground finalization keeps TimerFinalize on the engine's main thread. It needs that because
// it changes the host's timer tables and kills platform timers.
const JSClass kTimerClass = {"Timer",           JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                             &kTimerOps,        JS_NULL_CLASS_SPEC,
                             JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

// ---- Position ------------------------------------------------------------------------------

template <int Slot>
bool PositionGet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  (void)cx;
  JSObject* obj = ThisObject(cx, args);
  // A foreign `this` reads as undefined and raises nothing, unlike the timer accessors. The class
  // check must come before the slot read, since another class may not have that slot.
  args.rval().set(obj && JS::GetClass(obj) == &kPositionClass ? JS::GetReservedSlot(obj, Slot) : JS::UndefinedValue());
  return true;
}

template <int Slot>
bool PositionSet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JSObject* obj = ThisObject(cx, args);
  args.rval().setUndefined();
  if (!obj || JS::GetClass(obj) != &kPositionClass) return true;
  int n = 0;
  // A value that converts is stored as an integer; one that does not is stored as it came, so a
  // slot may hold a non-integer. ReadPosition therefore converts again when it reads.
  JS::SetReservedSlot(obj, Slot, ToInt(cx, args.get(0), n) ? JS::Int32Value(n) : args.get(0).get());
  return true;
}

constexpr unsigned kEnumRW = JSPROP_ENUMERATE;

const JSPropertySpec kPositionProperties[] = {JS_PSGS("x", PositionGet<0>, PositionSet<0>, kEnumRW),
                                              JS_PSGS("y", PositionGet<1>, PositionSet<1>, kEnumRW),
                                              JS_PSGS("z", PositionGet<2>, PositionSet<2>, kEnumRW),
                                              JS_PSGS("Width", PositionGet<3>, PositionSet<3>, kEnumRW),
                                              JS_PSGS("Height", PositionGet<4>, PositionSet<4>, kEnumRW),
                                              JS_PS_END};

bool PositionCtor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedObject obj(cx, JS_NewObjectForConstructor(cx, &kPositionClass, args));
  if (!obj) return false;
  // New reserved slots are undefined; filling them makes a fresh Position read 0 for all five.
  // Constructor arguments are not read.
  for (unsigned i = 0; i < kPositionSlots; ++i) JS::SetReservedSlot(obj, i, JS::Int32Value(0));
  args.rval().setObject(*obj);
  return true;
}

// ---- Font --------------------------------------------------------------------------------------

bool SetFontProperties(JSContext* cx, JS::HandleObject obj, const char* name, int size, bool bold, bool strikeOut,
                       bool italic, bool underline, bool aliased, const char* script) {
  // Runs parallel to kNames and values below: index i must mean the same property in all three, or
  // a failure is logged under the wrong name.
  static const char* const kFailure[] = {
      "Failed to set PROP_NAME for FONT_CLASS_NAME.\n",    "Failed to set PROP_SIZE for FONT_CLASS_NAME.\n",
      "Failed to set PROP_BOLD for FONT_CLASS_NAME.\n",    "Failed to set PROP_STRIKEOUT for FONT_CLASS_NAME.\n",
      "Failed to set PROP_ITALIC for FONT_CLASS_NAME.\n",  "Failed to set PROP_UNDERLINE for FONT_CLASS_NAME.\n",
      "Failed to set PROP_ALIASED for FONT_CLASS_NAME.\n", "Failed to set PROP_SCRIPT for FONT_CLASS_NAME.\n"};
  static const char* const kNames[] = {"Name", "Size", "Bold", "StrikeOut", "Italic", "Underline", "Aliased", "Script"};
  // Every value is rooted because making the texts and setting the properties can each trigger a
  // collection.
  JS::RootedValue values[8] = {JS::RootedValue(cx), JS::RootedValue(cx), JS::RootedValue(cx), JS::RootedValue(cx),
                               JS::RootedValue(cx), JS::RootedValue(cx), JS::RootedValue(cx), JS::RootedValue(cx)};
  // A null name becomes script null, not an empty text. Failure to make a text ends the function
  // with false, before any property has been set.
  if (name) {
    JSString* s = NewText(cx, name);
    if (!s) return false;
    values[0].setString(s);
  } else {
    values[0].setNull();
  }
  values[1].setInt32(size);
  values[2].setBoolean(bold);
  values[3].setBoolean(strikeOut);
  values[4].setBoolean(italic);
  values[5].setBoolean(underline);
  values[6].setBoolean(aliased);
  if (script) {
    JSString* s = NewText(cx, script);
    if (!s) return false;
    values[7].setString(s);
  } else {
    values[7].setNull();
  }
  // A property that cannot be set is logged and skipped, and the others are still tried. The
  // exception is cleared so that it does not surface later in a script call that succeeded; the
  // function still returns true.
  for (int i = 0; i < 8; ++i)
    if (!JS_SetProperty(cx, obj, kNames[i], values[i])) {
      JS_ClearPendingException(cx);
      if (g_host) g_host->Log(kFailure[i]);
    }
  return true;
}

bool FontCtor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedObject obj(cx, JS_NewObjectForConstructor(cx, &kFontClass, args));
  // Script arguments are ignored: a new Font starts as the default face, size 12, all styles off,
  // script "Western", and scripts change the properties afterwards.
  if (!obj || !SetFontProperties(cx, obj, qv::kDefaultFaceName, 12, false, false, false, false, false, "Western"))
    return false;
  args.rval().setObject(*obj);
  return true;
}

// ---- NorvaneGraphic --------------------------------------------------------------------------------

bool GraphicName(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  (void)cx;
  args.rval().setNull();
  return true;
}

const JSPropertySpec kGraphicProperties[] = {JS_PSG("Name", GraphicName, JSPROP_ENUMERATE), JS_PS_END};

// ---- Timer --------------------------------------------------------------------------------------

TimerRecord* TimerOf(JSObject* obj) { return RecordOf<TimerRecord>(obj, &kTimerClass); }

// On null the exception has already been raised, so callers just return false. A Timer without a
// record, such as the prototype, counts as lost too.
TimerRecord* TimerRec(JSContext* cx, const JS::CallArgs& args) {
  TimerRecord* r = TimerOf(ThisObject(cx, args));
  if (!r) LostData(cx);
  return r;
}

bool TimerAddProperty(JSContext* cx, JS::HandleObject obj, JS::HandleId, JS::HandleValue) {
  // Slot 0 is still empty while the constructor defines the accessors and functions, so those
  // pass. Once the record is set, `t.tag = 1` raises, while assigning Delay still works because it
  // adds no property.
  if (JS::GetMaybePtrFromReservedSlot<void>(obj, 0) == nullptr) return true;
  return ThrowText(cx, "Can not add properties to objects of type Timer.");
}

void TimerTrace(JSTracer* trc, JSObject* obj) {
  // The handlers' functions, `this` objects and arguments are held in the record, where the
  // collector sees them only through this hook. The record is null if a collection comes before
  // the constructor has set it.
  if (auto* r = JS::GetMaybePtrFromReservedSlot<TimerRecord>(obj, 0)) TraceList(trc, r->handlers);
}

// The id here is the platform's, which differs from the script's id when there is no panel window.
// A tick that arrives without a host is dropped.
void TimerProcedure(qvui::HWND, UINT, UINT_PTR id, DWORD) {
  if (g_host && g_host->owner) g_host->owner->FireTimer(id);
}

// 0 when the platform timer is gone (the id was in the table), 1 otherwise.
int StopPlatformTimer(Host* host, TimerRecord* r) {
  // Looks up by the script's id but kills by the platform id, so the caller must clear timerId
  // only after this call.
  auto it = std::find(host->timerIds.begin(), host->timerIds.end(), r->timerId);
  if (it == host->timerIds.end()) return 1;
  qvui::HWND window = host->engine ? host->engine->GetPanelWindow() : nullptr;
  qvui::KillTimer(window, static_cast<UINT_PTR>(r->platformId));
  host->timerIds.erase(it);
  return 0;
}

int StartPlatformTimer(Host* host, TimerRecord* r, JS::HandleObject self) {
  // Takes the lowest free id: with 1000 and 1002 running, the next timer gets 1001. When 1000 to
  // 1101 are all taken, the check at 1101 gives up, so at most 102 timers run at once.
  unsigned long long id = 1000;
  while (std::find(host->timerIds.begin(), host->timerIds.end(), id) != host->timerIds.end()) {
    if (id > 1100) return 1;
    ++id;
  }
  qvui::HWND window = host->engine ? host->engine->GetPanelWindow() : nullptr;
  // With a panel window the timer is bound to it under our id; without one, 0 is passed and the
  // returned id is the one that ticks carry. That is why platformId is kept apart from timerId.
  const UINT_PTR platform = qvui::SetTimer(window, window ? static_cast<UINT_PTR>(id) : 0,
                                           static_cast<UINT>(std::max(r->delay, 0)), &TimerProcedure);
  if (!platform) {
    r->timerId = 0;
    return 1;
  }
  // Reached only with a live platform timer, so a failed start leaves no id in the table and no
  // root behind.
  host->timerIds.push_back(id);
  r->timerId = id;
  r->platformId = platform;
  // The root lets a timer tick on after the script has dropped its last reference. Without it a
  // collection could finalize the object and stop the timer.
  r->running = std::make_unique<JS::PersistentRootedObject>(host->cx, self);
  return 0;
}

// Stop(): true when stopped (or not running), false when the id was lost.
bool StopTimer(Host* host, TimerRecord* r) {
  if (!r->timerId) return true;
  const int result = StopPlatformTimer(host, r);
  r->timerId = 0;
  r->platformId = 0;
  // Dropping the root makes the object collectable, and its finalizer deletes the record. Code
  // that goes on using the record must hold the object some other way, as FireScriptTimer does
  // with its own root.
  r->running.reset();
  return result == 0;
}

void TimerFinalize(JS::GCContext*, JSObject* obj) {
  auto* r = JS::GetMaybePtrFromReservedSlot<TimerRecord>(obj, 0);
  if (!r) return;
  // The record must leave the host's set before it is deleted, or ReleaseTimers and
  // FireScriptTimer would walk into freed memory. Without a host there are no tables to update,
  // and only the record goes.
  if (g_host) {
    if (r->timerId) StopPlatformTimer(g_host, r);
    g_host->timers.erase(r);
  }
  delete r;
}

bool TimerGetDelay(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r) return false;
  args.rval().setInt32(r->delay);
  return true;
}

bool TimerSetDelay(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r) return false;
  int n = 0;
  // Raises small values to 10, so 3 or -5 gives 10; a value that does not convert leaves the delay
  // as it was. A running timer keeps its old interval, since the delay is read only when the
  // platform timer starts.
  if (ToInt(cx, args.get(0), n)) r->delay = std::max(n, 10);
  args.rval().setUndefined();
  return true;
}

bool TimerGetEnabled(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r) return false;
  args.rval().setBoolean(r->timerId != 0);
  return true;
}

// Setter of Enabled: the assigned value is dropped without an error, so only Start and Stop change
// the state.
bool TimerIgnoreSet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  args.rval().setUndefined();
  return TimerRec(cx, args) != nullptr;
}

bool TimerStart(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r || !g_host) return false;
  // Starting a running timer succeeds without restarting it; a second platform timer would
  // overwrite the ids of the first and leave it unstoppable.
  if (r->timerId) {
    args.rval().setBoolean(true);
    return true;
  }
  JS::RootedObject self(cx, ThisObject(cx, args));
  // Failure to start is answered with null and raises nothing, so scripts must test the result.
  if (StartPlatformTimer(g_host, r, self) == 0)
    args.rval().setBoolean(true);
  else
    args.rval().setNull();
  return true;
}

bool TimerStop(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r || !g_host) return false;
  args.rval().setBoolean(StopTimer(g_host, r));
  return true;
}

bool TimerSetOnTimer(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r) return false;
  return SetOnNative(cx, args, r->handlers);
}

bool TimerAddEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r) return false;
  return AddEventHandlerNative(cx, args, {{"OnTimer", &r->handlers}}, false);
}

// Shared check of RemoveEventHandler and ClearEventHandlers; both need at least two arguments. The
// name is compared exactly, so "ontimer" raises. On false an exception has been raised and the
// caller must return false.
bool TimerEventName(JSContext* cx, const JS::CallArgs& args) {
  std::string name;
  if (args.length() < 2) return InvalidParams(cx);
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  if (name != "OnTimer") return ThrowText(cx, name + " is not a valid function name.");
  return true;
}

bool TimerRemoveEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r || !g_host || !TimerEventName(cx, args)) return false;
  // Handler arguments begin at 1 because argument 0 is the event name.
  if (RemoveScriptHandler(cx, args, 1, r->handlers.get()) == 0) {
    args.rval().setBoolean(false);
    return true;
  }
  // While handlers remain the timer goes on. Removing the last one stops it, and the answer is
  // then that of the stop, which is true for a timer that was not running.
  if (r->handlers && !r->handlers->items.empty()) {
    args.rval().setBoolean(true);
    return true;
  }
  args.rval().setBoolean(StopTimer(g_host, r));
  return true;
}

bool TimerClearEventHandlers(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r || !g_host || !TimerEventName(cx, args)) return false;
  // Clearing also stops the timer, even when there was no list to destroy.
  DestroyScriptHandlerList(r->handlers);
  args.rval().setBoolean(StopTimer(g_host, r));
  return true;
}

const JSPropertySpec kTimerProperties[] = {
    JS_PSGS("Delay", TimerGetDelay, TimerSetDelay, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_PSGS("Enabled", TimerGetEnabled, TimerIgnoreSet, JSPROP_ENUMERATE | JSPROP_PERMANENT), JS_PS_END};

const JSFunctionSpec kTimerFunctions[] = {JS_FN("Start", TimerStart, 0, 0),
                                          JS_FN("Stop", TimerStop, 0, 0),
                                          JS_FN("SetOnTimer", TimerSetOnTimer, 1, 0),
                                          JS_FN("AddEventHandler", TimerAddEventHandler, 2, 0),
                                          JS_FN("RemoveEventHandler", TimerRemoveEventHandler, 2, 0),
                                          JS_FN("ClearEventHandlers", TimerClearEventHandlers, 2, 0),
                                          JS_FS_END};

bool TimerCtor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!g_host) return false;
  JS::RootedObject obj(cx, JS_NewObjectForConstructor(cx, &kTimerClass, args));
  // The members go on before the record does; after SetRecord the add-property hook would refuse
  // each of them.
  if (!obj || !JS_DefineProperties(cx, obj, kTimerProperties) || !JS_DefineFunctions(cx, obj, kTimerFunctions))
    return false;
  auto* record = new TimerRecord;
  SetRecord(obj, record);
  // ReleaseTimers and FireScriptTimer find timers only through this set, so every record has to be
  // entered here.
  g_host->timers.insert(record);
  args.rval().setObject(*obj);
  return true;
}

}  // namespace

bool RegisterValueClasses(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject proto(cx);
  proto = JS_InitClass(cx, global, nullptr, &kFontClass, FontCtor, 0, nullptr, nullptr, nullptr, nullptr);
  if (proto) {
    // The eight properties live on the prototype; a Font made by its
    // constructor or a native holds its own values.
    static const char* const kNames[] = {"Name",   "Size",      "Bold",    "StrikeOut",
                                         "Italic", "Underline", "Aliased", "Script"};
    for (const char* n : kNames) JS_DefineProperty(cx, proto, n, JS::UndefinedHandleValue, JSPROP_ENUMERATE);
    Protos().font = std::make_unique<JS::PersistentRootedObject>(cx, proto);
  }
  JS_InitClass(cx, global, nullptr, &kTimerClass, TimerCtor, 0, nullptr, nullptr, nullptr, nullptr);
  proto = JS_InitClass(cx, global, nullptr, &kPositionClass, PositionCtor, 0, kPositionProperties, nullptr, nullptr,
                       nullptr);
  if (proto) Protos().position = std::make_unique<JS::PersistentRootedObject>(cx, proto);
  // Registration is best effort: a class that failed is left out, its exception is cleared so that
  // the enumerations start clean, and the function still returns true.
  JS_ClearPendingException(cx);
  for (const qv::js::Enumeration& e : qv::js::CommonEnumerations())
    qv::js::AddEnumeration(cx, global, &kConstantClass, e, [](const std::string& text) {
      if (g_host) g_host->Log(text.c_str());
    });
  return true;
}

JSObject* NewPosition(JSContext* cx, int x, int y, int width, int height, int z) {
  if (!Protos().position) return nullptr;
  JS::RootedObject proto(cx, *Protos().position);
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kPositionClass, proto));
  if (!obj) return nullptr;
  // The parameters end with z but the slots have it third: (10, 20, 300, 40, 1) is stored as 10,
  // 20, 1, 300, 40.
  const int values[kPositionSlots] = {x, y, z, width, height};
  for (unsigned i = 0; i < kPositionSlots; ++i) JS::SetReservedSlot(obj, i, JS::Int32Value(values[i]));
  return obj;
}

bool ReadPosition(JSContext* cx, JS::HandleObject obj, int* x, int* y, int* width, int* height, int* z) {
  // Another class is only logged. The values are read by property name, so a plain object with x,
  // y, Width and Height works as well.
  if (JS::GetClass(obj) != &kPositionClass && g_host) g_host->Log("Value is not of POSITION_CLASS_NAME");
  const char* const names[] = {"x", "y", "z", "Width", "Height"};
  int* const outs[] = {x, y, z, width, height};
  for (int i = 0; i < 5; ++i) {
    // A null output skips its property, so a caller that passes no z accepts objects without one.
    if (!outs[i]) continue;
    JS::RootedValue v(cx);
    // Outputs are written one by one: if Width fails, x and y have already been overwritten.
    // Callers must not use any of them after false.
    if (!JS_GetProperty(cx, obj, names[i], &v) || !ToInt(cx, v, *outs[i])) {
      JS_ClearPendingException(cx);
      return false;
    }
  }
  return true;
}

JSObject* NewFont(JSContext* cx, const char* name, int size, bool bold, bool strikeOut, bool italic, bool underline,
                  bool aliased, const char* script) {
  if (!Protos().font) return nullptr;
  JS::RootedObject proto(cx, *Protos().font);
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kFontClass, proto));
  if (!obj || !SetFontProperties(cx, obj, name, size, bold, strikeOut, italic, underline, aliased, script))
    return nullptr;
  return obj;
}

JSObject* NewGraphic(JSContext* cx, CResGraphicXData* resource) {
  if (!resource) return nullptr;
  // The null prototype leaves the object without inherited members; Name is defined on the object
  // itself.
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kGraphicClass, nullptr));
  if (!obj || !JS_DefineProperties(cx, obj, kGraphicProperties)) {
    JS_ClearPendingException(cx);
    return nullptr;
  }
  // The pointer is borrowed: the class has no finalizer, so collecting the script object leaves
  // the resource alone.
  SetRecord(obj, resource);
  return obj;
}

CResGraphicXData* GraphicOf(JSObject* obj) { return RecordOf<CResGraphicXData>(obj, &kGraphicClass); }

// The records stay in the set, since each belongs to its script object and is deleted by the
// finalizer. Zeroing timerId after the stop keeps the finalizer from stopping the same timer
// again.
void ReleaseTimers(Host* host) {
  for (TimerRecord* r : host->timers) {
    if (r->timerId) StopPlatformTimer(host, r);
    r->timerId = 0;
    r->running.reset();
    DestroyScriptHandlerList(r->handlers);
  }
  host->timerIds.clear();
  // The prototypes sit in a function's static, which outlives the script context, so their roots
  // have to be released here.
  Protos().position.reset();
  Protos().font.reset();
}

void FireScriptTimer(Host* host, unsigned long long id) {
  if (!host || !host->cx) return;
  std::lock_guard<std::recursive_mutex> guard(host->lock);
  JSContext* cx = host->cx;
  TimerRecord* found = nullptr;
  // Matches the platform id, not the script's id. The timerId test skips stopped records, whose
  // platformId may be left over from an earlier run.
  for (TimerRecord* r : host->timers)
    if (r->timerId && r->platformId == id) found = r;
  if (!found) {
    // A tick with no record is logged and its platform timer killed, otherwise it would keep
    // firing and fill the log.
    host->Logf("Orphaned timer: %llu\n", id);
    qvui::KillTimer(host->engine ? host->engine->GetPanelWindow() : nullptr, static_cast<UINT_PTR>(id));
    return;
  }
  if (!found->handlers || !found->running) return;
  // This root keeps the object, and with it the record, alive when a handler stops its own timer
  // and so clears `running`. The object is also the event's argument.
  JS::RootedObject self(cx, *found->running);
  JS::RootedValue result(cx);
  // The result is 1 only when every handler failed; one success among several keeps this line out
  // of the log.
  if (CallScriptHandlers(cx, {JS::ObjectValue(*self)}, &result, found->handlers.get()) == 1)
    host->Log("Failed to call 'EVENT_ONTIMER'.");
}

}  // namespace velkorscript
