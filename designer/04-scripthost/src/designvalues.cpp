// The value classes (Position, ColorProperty, GraphicProperty, Font), the
// image resource class NorvaneGraphic with its resource handles, the
// enumerations and the Timer class, which never runs in the design program.
#include <cstdio>

#include <js/Conversions.h>

#include "hostcore.h"
#include "qvcore/logfont.h"
#include "qvmodel/objecthost.h"

namespace qv::scripthost {

namespace {

const JSClassOps kValueOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

void GraphicFinalize(JS::GCContext*, JSObject* obj) { delete JS::GetMaybePtrFromReservedSlot<CString>(obj, 0); }
const JSClassOps kGraphicOps = {nullptr, nullptr,         nullptr, nullptr, nullptr,
                                nullptr, GraphicFinalize, nullptr, nullptr, nullptr};
const JSClassOps kTimerOps = {RefuseAddProperty, nullptr, nullptr, nullptr, nullptr,
                              nullptr,           nullptr, nullptr, nullptr, nullptr};

// Resource handles: the file names of the resources handed out, in order;
// a handle is its name's place plus one, the same for the program's run.
std::vector<CString>& HandleNames() {
  static std::vector<CString> names;
  return names;
}

void Say(const std::string& text) { ScriptOutput(text); }

}  // namespace

const JSClass kPositionClass = {
    "Position", JSCLASS_HAS_RESERVED_SLOTS(5), &kValueOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};
const JSClass kColorPropertyClass = {"ColorProperty",   JSCLASS_HAS_RESERVED_SLOTS(3),
                                     &kValueOps,        JS_NULL_CLASS_SPEC,
                                     JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};
const JSClass kGraphicPropertyClass = {"GraphicProperty", 0, &kValueOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT,
                                       JS_NULL_OBJECT_OPS};
const JSClass kFontClass = {"Font", 0, &kValueOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};
const JSClass kGraphicClass = {"NorvaneGraphic",  JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                               &kGraphicOps,      JS_NULL_CLASS_SPEC,
                               JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};
const JSClass kConstantClass = {"NorvaneConstant", 0, &kValueOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT,
                                JS_NULL_OBJECT_OPS};
const JSClass kTimerClass = {
    "Timer", JSCLASS_HAS_RESERVED_SLOTS(1), &kTimerOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

// ---- Position and ColorProperty: integer fields in reserved slots --------------------------

template <const JSClass* Cls, int Slot>
bool SlotGet(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JSObject* obj = ThisObject(args);
  args.rval().set(obj && JS::GetClass(obj) == Cls ? JS::GetReservedSlot(obj, Slot) : JS::UndefinedValue());
  return true;
}

// A value that converts to an integer is stored as one; any other is
// stored as it is.
template <const JSClass* Cls, int Slot>
bool SlotSet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JSObject* obj = ThisObject(args);
  args.rval().setUndefined();
  if (!obj || JS::GetClass(obj) != Cls) return true;
  int n = 0;
  JS::SetReservedSlot(obj, Slot, ToInt(cx, args.get(0), n) ? JS::Int32Value(n) : args.get(0).get());
  return true;
}

constexpr unsigned kEnum = JSPROP_ENUMERATE;
constexpr unsigned kPermEnum = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// Slots: x 0, y 1, z 2, Width 3, Height 4.
const JSPropertySpec kPositionProperties[] = {
    JS_PSGS("x", (SlotGet<&kPositionClass, 0>), (SlotSet<&kPositionClass, 0>), kEnum),
    JS_PSGS("y", (SlotGet<&kPositionClass, 1>), (SlotSet<&kPositionClass, 1>), kEnum),
    JS_PSGS("z", (SlotGet<&kPositionClass, 2>), (SlotSet<&kPositionClass, 2>), kEnum),
    JS_PSGS("Width", (SlotGet<&kPositionClass, 3>), (SlotSet<&kPositionClass, 3>), kEnum),
    JS_PSGS("Height", (SlotGet<&kPositionClass, 4>), (SlotSet<&kPositionClass, 4>), kEnum),
    JS_PS_END};

// Slots: Alpha 0, Flags 1, Color 2.
const JSPropertySpec kColorProperties[] = {
    JS_PSGS("Alpha", (SlotGet<&kColorPropertyClass, 0>), (SlotSet<&kColorPropertyClass, 0>), kEnum),
    JS_PSGS("Flags", (SlotGet<&kColorPropertyClass, 1>), (SlotSet<&kColorPropertyClass, 1>), kEnum),
    JS_PSGS("Color", (SlotGet<&kColorPropertyClass, 2>), (SlotSet<&kColorPropertyClass, 2>), kEnum), JS_PS_END};

bool ZeroSlots(JSObject* obj, unsigned count) {
  for (unsigned i = 0; i < count; ++i) JS::SetReservedSlot(obj, i, JS::Int32Value(0));
  return true;
}

bool PositionCtor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedObject obj(cx, JS_NewObjectForConstructor(cx, &kPositionClass, args));
  if (!obj) return false;
  ZeroSlots(obj, 5);
  args.rval().setObject(*obj);
  return true;
}

bool ColorCtor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedObject obj(cx, JS_NewObjectForConstructor(cx, &kColorPropertyClass, args));
  if (!obj) return false;
  ZeroSlots(obj, 3);
  args.rval().setObject(*obj);
  return true;
}

// ---- GraphicProperty and Font: plain fields -------------------------------------------------------

bool StoreField(JSContext* cx, JS::HandleObject obj, const char* name, JS::HandleValue v, const char* owner,
                unsigned attrs) {
  if (JS_DefineProperty(cx, obj, name, v, attrs)) return true;
  JS_ClearPendingException(cx);
  Say(std::string("Failed to set ") + name + " for " + owner + ".");
  return false;
}

bool StoreInt(JSContext* cx, JS::HandleObject obj, const char* name, int value, const char* owner, unsigned attrs) {
  JS::RootedValue v(cx, JS::Int32Value(value));
  return StoreField(cx, obj, name, v, owner, attrs);
}

bool StoreBool(JSContext* cx, JS::HandleObject obj, const char* name, bool value, const char* owner, unsigned attrs) {
  JS::RootedValue v(cx, JS::BooleanValue(value));
  return StoreField(cx, obj, name, v, owner, attrs);
}

bool StoreText(JSContext* cx, JS::HandleObject obj, const char* name, const char* text, const char* owner,
               unsigned attrs) {
  JS::RootedValue v(cx, JS::NullValue());
  if (text) {
    JSString* s = NewText(cx, text);
    if (!s) return false;
    v.setString(s);
  }
  return StoreField(cx, obj, name, v, owner, attrs);
}

void FillGraphicProperty(JSContext* cx, JS::HandleObject obj, CObjectResource* resource, const char* path,
                         int serialJoin, int errorJoin, int rate, bool keep) {
  const char* owner = "GRAPHICPROPERTY_CLASS_NAME";
  JS::RootedValue g(cx, JS::NullValue());
  if (JSObject* graphic = resource ? NewGraphicObject(cx, resource) : nullptr) g.setObject(*graphic);
  StoreField(cx, obj, "Graphic", g, owner, kEnum);
  StoreText(cx, obj, "DefaultPath", path, owner, kEnum);
  StoreInt(cx, obj, "SerialPathJoin", serialJoin, owner, kEnum);
  StoreInt(cx, obj, "AnalogErrorJoin", errorJoin, owner, kEnum);
  StoreInt(cx, obj, "RefreshRate", rate, owner, kEnum);
  StoreBool(cx, obj, "KeepAspectRatio", keep, owner, kEnum);
}

bool GraphicPropertyCtor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedObject obj(cx, JS_NewObjectForConstructor(cx, &kGraphicPropertyClass, args));
  if (!obj) return false;
  FillGraphicProperty(cx, obj, nullptr, "", 0, 0, 0, false);
  args.rval().setObject(*obj);
  return true;
}

void FillFont(JSContext* cx, JS::HandleObject obj, const char* name, int size, bool bold, bool strikeOut, bool italic,
              bool underline, bool aliased, const char* script) {
  const char* owner = "FONT_CLASS_NAME";
  StoreText(cx, obj, "Name", name, owner, kPermEnum);
  StoreBool(cx, obj, "Bold", bold, owner, kPermEnum);
  StoreBool(cx, obj, "Italic", italic, owner, kPermEnum);
  StoreInt(cx, obj, "Size", size, owner, kPermEnum);
  StoreBool(cx, obj, "Aliased", aliased, owner, kPermEnum);
  StoreBool(cx, obj, "StrikeOut", strikeOut, owner, kPermEnum);
  StoreBool(cx, obj, "Underline", underline, owner, kPermEnum);
  StoreText(cx, obj, "Script", script, owner, kPermEnum);
}

bool FontCtor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedObject obj(cx, JS_NewObjectForConstructor(cx, &kFontClass, args));
  if (!obj) return false;
  FillFont(cx, obj, qv::kDefaultFaceName, 12, false, false, false, false, false, "Western");
  args.rval().setObject(*obj);
  return true;
}

JSObject* NewFromProto(JSContext* cx, const JSClass* cls, const std::unique_ptr<JS::PersistentRootedObject>& proto) {
  if (!proto) return nullptr;
  JS::RootedObject p(cx, *proto);
  return JS_NewObjectWithGivenProto(cx, cls, p);
}

bool GetField(JSContext* cx, JS::HandleObject obj, const char* name, JS::MutableHandleValue v) {
  if (JS_GetProperty(cx, obj, name, v)) return true;
  JS_ClearPendingException(cx);
  return false;
}

bool GetIntField(JSContext* cx, JS::HandleObject obj, const char* name, int& out) {
  JS::RootedValue v(cx);
  return GetField(cx, obj, name, &v) && ToInt(cx, v, out);
}

// A flag field: true for the boolean true or any non-zero number.
bool GetFlagField(JSContext* cx, JS::HandleObject obj, const char* name, bool& out) {
  JS::RootedValue v(cx);
  if (!GetField(cx, obj, name, &v)) return false;
  out = JS::ToBoolean(v);
  return true;
}

// ---- NorvaneGraphic ---------------------------------------------------------------------------------

bool GraphicName(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CObjectResource* resource = GraphicResourceOf(ThisObject(args));
  if (!resource) {
    args.rval().setNull();
    return true;
  }
  JSString* s = NewText(cx, resource->GetFileName().GetString());
  if (!s) return false;
  args.rval().setString(s);
  return true;
}

const JSPropertySpec kGraphicProperties[] = {JS_PSG("Name", GraphicName, kEnum), JS_PS_END};

// ---- Timer ---------------------------------------------------------------------------------------------

TimerRecord* TimerRec(JSContext* cx, const JS::CallArgs& args) {
  TimerRecord* r = RecordOf<TimerRecord>(ThisObject(args), &kTimerClass);
  if (!r) LostData(cx);
  return r;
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
  if (ToInt(cx, args.get(0), n)) r->delay = n < 10 ? 10 : n;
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

// Starting is not available at design time: null, and nothing runs.
bool TimerStart(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r) return false;
  if (r->timerId)
    args.rval().setBoolean(true);
  else
    args.rval().setNull();
  return true;
}

bool TimerStop(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r) return false;
  r->timerId = 0;
  args.rval().setBoolean(true);
  return true;
}

bool TimerSetOnTimer(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r) return false;
  return SetEventHandler(cx, args, 0, r->onTimer);
}

bool TimerAddEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  TimerRecord* r = TimerRec(cx, args);
  if (!r) return false;
  return AddEventHandlerNative(cx, args, {{"OnTimer", &r->onTimer}});
}

const JSPropertySpec kTimerProperties[] = {JS_PSGS("Delay", TimerGetDelay, TimerSetDelay, kPermEnum),
                                           JS_PSG("Enabled", TimerGetEnabled, kPermEnum), JS_PS_END};

const JSFunctionSpec kTimerFunctions[] = {JS_FN("Start", TimerStart, 1, 0), JS_FN("Stop", TimerStop, 1, 0),
                                          JS_FN("SetOnTimer", TimerSetOnTimer, 1, 0),
                                          JS_FN("AddEventHandler", TimerAddEventHandler, 2, 0), JS_FS_END};

bool TimerCtor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Host* host = RunningHost();
  if (!host) return false;
  JS::RootedObject obj(cx, JS_NewObjectForConstructor(cx, &kTimerClass, args));
  if (!obj || !JS_DefineProperties(cx, obj, kTimerProperties) || !JS_DefineFunctions(cx, obj, kTimerFunctions))
    return false;
  auto record = std::make_unique<TimerRecord>();
  SetRecord(obj, record.get());
  host->timers.emplace_back(std::move(record), std::make_unique<JS::PersistentRootedObject>(cx, obj));
  args.rval().setObject(*obj);
  return true;
}

// ---- enumerations -----------------------------------------------------------------------------

// The design program's enumerations beyond the common ones.
const std::vector<qv::js::Enumeration>& DesignEnumerations() {
  static const std::vector<qv::js::Enumeration> e = {
      {"PropertyType",
       {{"None", 0},
        {"Long", 1},
        {"Float", 2},
        {"String", 3},
        {"Graphic", 4},
        {"List", 5},
        {"Page", 6},
        {"Subpage", 7},
        {"AnyPage", 8},
        {"AnalogJoin", 9},
        {"DigitalJoin", 10},
        {"SerialJoin", 11},
        {"Parameters", 12},
        {"Font", 13},
        {"Color", 14},
        {"DynamicGraphic", 15},
        {"DynamicText", 16},
        {"Checkbox", 17}}},
      {"PropertyOption", {{"Disabled", 2}, {"Runtime", 1}, {"Hidden", 4}, {"Expanded", 8}}},
      {"PropertyRelationship", {{"FirstChild", 0}, {"LastChild", 1}, {"Before", 2}, {"After", 3}}},
      {"PopUpStyle", {{"OK", 1}, {"OKCancel", 2}, {"YesNo", 4}, {"YesNoCancel", 3}}},
      {"PopUpReturn", {{"OK", 1}, {"Cancel", 2}, {"Yes", 3}, {"No", 4}}},
  };
  return e;
}

}  // namespace

bool RegisterValueClasses(JSContext* cx, JS::HandleObject global) {
  Host* host = RunningHost();
  if (!host) return false;
  JS::RootedObject proto(cx);
  proto = JS_InitClass(cx, global, nullptr, &kFontClass, FontCtor, 0, nullptr, nullptr, nullptr, nullptr);
  if (!proto) return false;
  host->fontProto = std::make_unique<JS::PersistentRootedObject>(cx, proto);
  if (!JS_InitClass(cx, global, nullptr, &kTimerClass, TimerCtor, 0, nullptr, nullptr, kTimerProperties,
                    kTimerFunctions))
    return false;
  proto = JS_InitClass(cx, global, nullptr, &kGraphicPropertyClass, GraphicPropertyCtor, 0, nullptr, nullptr, nullptr,
                       nullptr);
  if (!proto) return false;
  host->graphicPropProto = std::make_unique<JS::PersistentRootedObject>(cx, proto);
  proto = JS_InitClass(cx, global, nullptr, &kColorPropertyClass, ColorCtor, 0, kColorProperties, nullptr, nullptr,
                       nullptr);
  if (!proto) return false;
  host->colorProto = std::make_unique<JS::PersistentRootedObject>(cx, proto);
  proto = JS_InitClass(cx, global, nullptr, &kPositionClass, PositionCtor, 0, kPositionProperties, nullptr, nullptr,
                       nullptr);
  if (!proto) return false;
  host->positionProto = std::make_unique<JS::PersistentRootedObject>(cx, proto);
  return true;
}

bool DefineEnumerations(JSContext* cx, JS::HandleObject global) {
  for (const auto* list : {&qv::js::CommonEnumerations(), &DesignEnumerations()})
    for (const qv::js::Enumeration& e : *list) qv::js::AddEnumeration(cx, global, &kConstantClass, e, &Say);
  return true;
}

JSObject* NewPosition(JSContext* cx, int x, int y, int width, int height, int z) {
  Host* host = RunningHost();
  if (!host) return nullptr;
  JS::RootedObject obj(cx, NewFromProto(cx, &kPositionClass, host->positionProto));
  if (!obj) return nullptr;
  const int values[5] = {x, y, z, width, height};
  for (unsigned i = 0; i < 5; ++i) JS::SetReservedSlot(obj, i, JS::Int32Value(values[i]));
  return obj;
}

bool ReadPosition(JSContext* cx, JS::HandleObject obj, int* x, int* y, int* width, int* height, int* z) {
  if (JS::GetClass(obj) != &kPositionClass) Say("Value is not of POSITION_CLASS_NAME");
  const char* const names[] = {"x", "y", "z", "Width", "Height"};
  int* const outs[] = {x, y, z, width, height};
  for (int i = 0; i < 5; ++i)
    if (outs[i] && !GetIntField(cx, obj, names[i], *outs[i])) return false;
  return true;
}

JSObject* NewColorProperty(JSContext* cx, const CString& record) {
  Host* host = RunningHost();
  if (!host) return nullptr;
  JS::RootedObject obj(cx, NewFromProto(cx, &kColorPropertyClass, host->colorProto));
  if (!obj) return nullptr;
  const std::vector<CString> fields = RecordFields(record);
  JS::SetReservedSlot(obj, 2, JS::Int32Value(FieldInt(fields, 0)));
  JS::SetReservedSlot(obj, 1, JS::Int32Value(FieldInt(fields, 1)));
  JS::SetReservedSlot(obj, 0, JS::Int32Value(FieldInt(fields, 2)));
  return obj;
}

bool ColorPropertyToRecord(JSContext* cx, JS::HandleObject obj, CString& record) {
  if (!obj || JS::GetClass(obj) != &kColorPropertyClass) return false;
  int colour = 0, flags = 0, alpha = 0;
  if (!GetIntField(cx, obj, "Color", colour) || !GetIntField(cx, obj, "Flags", flags) ||
      !GetIntField(cx, obj, "Alpha", alpha))
    return false;
  record = RecordPrintf("|%d|%d|%d", colour, flags, alpha).c_str();
  return true;
}

JSObject* NewGraphicPropertyOf(JSContext* cx, CObjectResource* resource) {
  Host* host = RunningHost();
  if (!host) return nullptr;
  JS::RootedObject obj(cx, NewFromProto(cx, &kGraphicPropertyClass, host->graphicPropProto));
  if (!obj) return nullptr;
  FillGraphicProperty(cx, obj, resource, nullptr, 0, 0, 0, false);
  return obj;
}

JSObject* NewGraphicProperty(JSContext* cx, const CString& record) {
  Host* host = RunningHost();
  if (!host) return nullptr;
  JS::RootedObject obj(cx, NewFromProto(cx, &kGraphicPropertyClass, host->graphicPropProto));
  if (!obj) return nullptr;
  const std::vector<CString> fields = RecordFields(record);
  const bool hasPath = fields.size() > 2 && !(fields[2].GetLength() > 0 && fields[2][0] == ' ');
  FillGraphicProperty(cx, obj, ResourceOfHandle(FieldInt(fields, 0)), hasPath ? fields[2].GetString() : nullptr,
                      FieldInt(fields, 1), FieldInt(fields, 3), FieldInt(fields, 4), FieldInt(fields, 5) != 0);
  return obj;
}

CObjectResource* GraphicPropertyResource(JSContext* cx, JS::HandleObject obj) {
  JS::RootedValue g(cx);
  if (!obj || !GetField(cx, obj, "Graphic", &g) || !g.isObject()) return nullptr;
  return GraphicResourceOf(&g.toObject());
}

bool GraphicPropertyToRecord(JSContext* cx, JS::HandleObject obj, CString& record) {
  if (!obj || JS::GetClass(obj) != &kGraphicPropertyClass) return false;
  JS::RootedValue g(cx), path(cx), keep(cx);
  if (!GetField(cx, obj, "Graphic", &g) || !GetField(cx, obj, "DefaultPath", &path) ||
      !GetField(cx, obj, "KeepAspectRatio", &keep))
    return false;
  long handle = 0;
  if (g.isObject()) {
    if (JS::GetClass(&g.toObject()) != &kGraphicClass) return false;
    handle = ResourceHandle(GraphicResourceOf(&g.toObject()));
  } else if (!g.isNullOrUndefined()) {
    return false;
  }
  if (!path.isString()) return false;
  std::string pathText;
  if (!ToText(cx, path, pathText)) return false;
  int serialJoin = 0, errorJoin = 0, rate = 0;
  if (!GetIntField(cx, obj, "SerialPathJoin", serialJoin) || !GetIntField(cx, obj, "AnalogErrorJoin", errorJoin) ||
      !GetIntField(cx, obj, "RefreshRate", rate))
    return false;
  const bool keepOn = (keep.isBoolean() && keep.toBoolean()) || (keep.isInt32() && keep.toInt32() == 1) ||
                      (keep.isDouble() && keep.toDouble() == 1.0);
  record = RecordPrintf("|%ld|%d|%s|%d|%d|%d", handle, serialJoin, pathText.c_str(), errorJoin, rate, keepOn ? 1 : 0)
               .c_str();
  return true;
}

JSObject* NewFontOf(JSContext* cx, const char* name, int size, bool bold, bool strikeOut, bool italic, bool underline,
                    bool aliased, const char* script) {
  Host* host = RunningHost();
  if (!host) return nullptr;
  JS::RootedObject obj(cx, NewFromProto(cx, &kFontClass, host->fontProto));
  if (!obj) return nullptr;
  FillFont(cx, obj, name, size, bold, strikeOut, italic, underline, aliased, script);
  return obj;
}

JSObject* NewFont(JSContext* cx, const CString& record) {
  const std::vector<CString> f = RecordFields(record);
  const auto text = [&](std::size_t i) -> const char* { return i < f.size() ? f[i].GetString() : nullptr; };
  return NewFontOf(cx, text(0), FieldInt(f, 1), FieldInt(f, 2) != 0, FieldInt(f, 3) != 0, FieldInt(f, 4) != 0,
                   FieldInt(f, 5) != 0, FieldInt(f, 6) != 0, text(7));
}

bool FontToRecord(JSContext* cx, JS::HandleObject obj, CString& record) {
  if (!obj || JS::GetClass(obj) != &kFontClass) return false;
  JS::RootedValue name(cx), script(cx);
  if (!GetField(cx, obj, "Name", &name) || !name.isString() || !GetField(cx, obj, "Script", &script)) return false;
  std::string nameText, scriptText = "(null)";
  if (!ToText(cx, name, nameText)) return false;
  if (script.isString() && !ToText(cx, script, scriptText)) return false;
  int size = 0;
  bool bold = false, strikeOut = false, italic = false, underline = false, aliased = false;
  if (!GetIntField(cx, obj, "Size", size) || !GetFlagField(cx, obj, "Bold", bold) ||
      !GetFlagField(cx, obj, "StrikeOut", strikeOut) || !GetFlagField(cx, obj, "Italic", italic) ||
      !GetFlagField(cx, obj, "Underline", underline) || !GetFlagField(cx, obj, "Aliased", aliased))
    return false;
  record = RecordPrintf("|%s|%d|%d|%d|%d|%d|%d|%s", nameText.c_str(), size, bold, strikeOut, italic, underline, aliased,
                        scriptText.c_str())
               .c_str();
  return true;
}

JSObject* NewGraphicObject(JSContext* cx, CObjectResource* resource) {
  if (!resource) return nullptr;
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kGraphicClass, nullptr));
  if (!obj || !JS_DefineProperties(cx, obj, kGraphicProperties)) {
    JS_ClearPendingException(cx);
    return nullptr;
  }
  // The resource is found again by its file name, so that a graphic the
  // script keeps never points at a resource the project let go of.
  SetRecord(obj, new CString(resource->GetFileName()));
  return obj;
}

CObjectResource* GraphicResourceOf(JSObject* obj) {
  const CString* name = RecordOf<CString>(obj, &kGraphicClass);
  CObjectProject* document = HostDocument();
  return name && document ? document->FindImageResource(*name, FALSE) : nullptr;
}

long ResourceHandle(CObjectResource* resource) {
  if (!resource) return 0;
  const CString name = resource->GetFileName();
  std::vector<CString>& names = HandleNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].CompareNoCase(name) == 0) return static_cast<long>(i + 1);
  names.push_back(name);
  return static_cast<long>(names.size());
}

CObjectResource* ResourceOfHandle(long handle) {
  const std::vector<CString>& names = HandleNames();
  CObjectProject* document = HostDocument();
  if (handle <= 0 || static_cast<std::size_t>(handle) > names.size() || !document) return nullptr;
  return document->FindImageResource(names[static_cast<std::size_t>(handle) - 1], FALSE);
}

void ReleaseTimers(Host* host) {
  for (auto& [record, root] : host->timers) {
    if (root && *root) SetRecord(*root, nullptr);
    record->timerId = 0;
  }
  host->timers.clear();
}

}  // namespace qv::scripthost
