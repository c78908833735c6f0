// NorvanePage, the script's view of a page, and NorvaneNetNwx, the class of
// control-system connections (the design program has none).
#include "hostcore.h"
#include "qvmodel/objecthost.h"

namespace qv::scripthost {

namespace {

// Gives scripts a wrapper object for a page and for a connection, one per model pointer, kept in
// the running host's registries. MakeWrapper builds the object, points its reserved slot at a heap
// record and roots it; natives get from the call's this object back to that record and return
// false when it is missing. Page natives read the size and name from the page, and most others
// check their arguments and answer a fixed value. Handlers are stored in the record's numbered
// slots. The Drop functions must empty the slots before the records are freed.
const JSClassOps kRefusingOps = {RefuseAddProperty, nullptr, nullptr, nullptr, nullptr,
                                 nullptr,           nullptr, nullptr, nullptr, nullptr};

}  // namespace

// The one reserved slot holds the PageRecord pointer. RecordOf compares the address of this class
// object before it reads the slot, so an object of another class yields null instead of a record
// of the wrong type.
const JSClass kPageClass = {"NorvanePage",     JSCLASS_HAS_RESERVED_SLOTS(1),
                            &kRefusingOps,     JS_NULL_CLASS_SPEC,
                            JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};
// This class shares the hooks of the page class but has its own address, which is what stops a
// page native called on a connection object from reading a ConnectionRecord as a PageRecord.
const JSClass kConnectionClass = {"NorvaneNetNwx",   JSCLASS_HAS_RESERVED_SLOTS(1),
                                  &kRefusingOps,     JS_NULL_CLASS_SPEC,
                                  JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

// Gives null for a this object of another class, for a wrapper whose slot was emptied by
// DropWrappers and for a record without a page. Callers return false on null before they touch the
// page or the arguments.
PageRecord* PageOfCall(const JS::CallArgs& args) {
  PageRecord* r = RecordOf<PageRecord>(ThisObject(args), &kPageClass);
  return r && r->page ? r : nullptr;
}

// A native has a fixed signature, so the choice between width and height is a template argument
// and gives two separate functions. The size is asked of the page at each read, so a script sees a
// change of size without a new wrapper.
template <bool Width>
bool PageGetSize(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  PageRecord* r = PageOfCall(args);
  if (!r) return false;
  const CSize size = r->page->GetPageSize();
  args.rval().setInt32(Width ? size.cx : size.cy);
  return true;
}

// Serves the getters of Color, Visible and IsSubpage, so those answer 0 whatever the page's state.
bool PageGetZero(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!PageOfCall(args)) return false;
  args.rval().setInt32(0);
  return true;
}

bool PageGetNull(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!PageOfCall(args)) return false;
  args.rval().setNull();
  return true;
}

// Writes are accepted and change nothing.
bool PageIgnoreSet(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!PageOfCall(args)) return false;
  args.rval().setUndefined();
  return true;
}

bool PageGetName(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  PageRecord* r = PageOfCall(args);
  if (!r) return false;
  JSString* s = NewText(cx, r->page->GetPageName().GetString());
  if (!s) return false;
  args.rval().setString(s);
  return true;
}

// Does not search the page: an empty name answers undefined and any other name null. An argument
// count other than one, or an argument that does not convert, still raises, so a faulty call shows
// up here too.
bool PageGetObject(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!PageOfCall(args)) return false;
  if (args.length() != 1) return InvalidParams(cx);
  std::string name;
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  if (name.empty())
    args.rval().setUndefined();
  else
    args.rval().setNull();
  return true;
}

// Accepts three shapes, told apart by argument count: none redraws the page's views, four integers
// or one position object are only checked. Any other count, for example two, raises through
// InvalidParams.
bool PageRefresh(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  PageRecord* r = PageOfCall(args);
  if (!r) return false;
  if (args.length() == 0) {
    r->page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
    args.rval().setUndefined();
    return true;
  }
  if (args.length() == 4) {
    int v[4];
    // The four numbers are converted so that a bad one raises, but they do not limit or start a
    // redraw; the call just answers 0.
    if (!IntArgs(cx, args, 0, 4, v)) return false;
    args.rval().setInt32(0);
    return true;
  }
  if (args.length() != 1) return InvalidParams(cx);
  // Null has to be handled before ToObj, because the check below treats a null object as an
  // invalid parameter.
  if (args[0].isNull()) {
    args.rval().setUndefined();
    return true;
  }
  JS::RootedObject pos(cx);
  if (!ToObj(cx, args[0], &pos) || !pos) return InvalidParam(cx, 1);
  int x = 0, y = 0, w = 0, h = 0;
  // The position is read and its values are dropped. The last argument is null because the z order
  // is not wanted here.
  ReadPosition(cx, pos, &x, &y, &w, &h, nullptr);
  args.rval().setInt32(0);
  return true;
}

bool PageUndefined(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!PageOfCall(args)) return false;
  args.rval().setUndefined();
  return true;
}

// Checks its one argument and then answers undefined, as GetFirstObject does, so a script's loop
// over a page's objects ends at once.
bool PageGetNextObject(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!PageOfCall(args)) return false;
  if (args.length() != 1) return InvalidParams(cx);
  JS::RootedObject obj(cx);
  if (!ToObj(cx, args[0], &obj)) return InvalidParam(cx, 1);
  args.rval().setUndefined();
  return true;
}

// Show is built with 1 and Hide with 0. The page itself is not touched by either.
template <int Result>
bool PageShowHide(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!PageOfCall(args)) return false;
  args.rval().setInt32(Result);
  return true;
}

// Event is the index into PageRecord::handlers. The numbers in kPageFunctions, the names in
// PageAddEventHandler and the order given at the record must agree, or a handler lands in the slot
// of another event.
template <int Event>
bool PageSetOn(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  PageRecord* r = PageOfCall(args);
  if (!r) return false;
  return SetEventHandler(cx, args, 0, r->handlers[Event]);
}

bool PageAddEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  PageRecord* r = PageOfCall(args);
  if (!r) return false;
  // The pairs point straight into the record's handler slots, so a handler set by name replaces
  // the one set through the matching SetOn function: "OnShow" and SetOnShow both use slot 4.
  return AddEventHandlerNative(cx, args,
                               {{"OnPress", &r->handlers[0]},
                                {"OnRelease", &r->handlers[1]},
                                {"OnDrag", &r->handlers[2]},
                                {"OnPreShow", &r->handlers[3]},
                                {"OnShow", &r->handlers[4]},
                                {"OnPreHide", &r->handlers[5]},
                                {"OnHide", &r->handlers[6]}});
}

// Needs exactly one integer and answers null for each one that converts.
bool PageGetJoin(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!PageOfCall(args)) return false;
  if (args.length() != 1) return InvalidParams(cx);
  int type = 0;
  if (!IntArgs(cx, args, 0, 1, &type)) return false;
  args.rval().setNull();
  return true;
}

// Permanent keeps a script from deleting or redefining these accessors on a wrapper.
constexpr unsigned kPerm = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// An entry made with JS_PSG has no setter, so Name and IsSubpage cannot be assigned. The others
// pair their getter with PageIgnoreSet, so an assignment runs and leaves the page as it was.
const JSPropertySpec kPageProperties[] = {JS_PSGS("Height", PageGetSize<false>, PageIgnoreSet, kPerm),
                                          JS_PSGS("Width", PageGetSize<true>, PageIgnoreSet, kPerm),
                                          JS_PSGS("Color", PageGetZero, PageIgnoreSet, kPerm),
                                          JS_PSGS("Visible", PageGetZero, PageIgnoreSet, kPerm),
                                          JS_PSG("Name", PageGetName, kPerm),
                                          JS_PSGS("Graphic", PageGetNull, PageIgnoreSet, kPerm),
                                          JS_PSG("IsSubpage", PageGetZero, kPerm),
                                          JS_PS_END};

// The number after each native is only the function's length as script sees it. The engine does
// not enforce it, so every native that reads arguments has to check args.length() itself.
const JSFunctionSpec kPageFunctions[] = {
    JS_FN("GetObject", PageGetObject, 1, 0),      JS_FN("Refresh", PageRefresh, 4, 0),
    JS_FN("GetFirstObject", PageUndefined, 0, 0), JS_FN("GetNextObject", PageGetNextObject, 1, 0),
    JS_FN("Show", PageShowHide<1>, 0, 0),         JS_FN("Hide", PageShowHide<0>, 0, 0),
    JS_FN("SetOnPress", PageSetOn<0>, 2, 0),      JS_FN("SetOnRelease", PageSetOn<1>, 2, 0),
    JS_FN("SetOnDrag", PageSetOn<2>, 2, 0),       JS_FN("SetOnPreShow", PageSetOn<3>, 2, 0),
    JS_FN("SetOnShow", PageSetOn<4>, 2, 0),       JS_FN("SetOnPreHide", PageSetOn<5>, 2, 0),
    JS_FN("SetOnHide", PageSetOn<6>, 2, 0),       JS_FN("AddEventHandler", PageAddEventHandler, 2, 0),
    JS_FN("GetJoin", PageGetJoin, 2, 0),          JS_FS_END};

// ---- connections ---------------------------------------------------------------------------------

ConnectionRecord* ConnectionOfCall(const JS::CallArgs& args) {
  // Unlike PageOfCall this asks only for the record; the connection pointer inside it is not
  // tested or used by the natives below.
  return RecordOf<ConnectionRecord>(ThisObject(args), &kConnectionClass);
}

bool ConnectionGetConnected(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!ConnectionOfCall(args)) return false;
  args.rval().setUndefined();
  return true;
}

bool ConnectionIgnoreSet(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  args.rval().setUndefined();
  return true;
}

// Two or more arguments are accepted. The answer is 2 once the integers convert, as nothing can be
// sent from the design program.
bool ConnectionSendDigital(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!ConnectionOfCall(args)) return false;
  if (args.length() < 2) return InvalidParams(cx);
  // The third number is read only when exactly three arguments came; otherwise it keeps its preset
  // 1. With four arguments only the first two are converted.
  int v[3] = {0, 0, 1};
  if (!IntArgs(cx, args, 0, args.length() == 3 ? 3 : 2, v)) return false;
  args.rval().setInt32(2);
  return true;
}

bool ConnectionSendAnalog(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!ConnectionOfCall(args)) return false;
  if (args.length() != 2) return InvalidParams(cx);
  int v[2];
  if (!IntArgs(cx, args, 0, 2, v)) return false;
  args.rval().setInt32(2);
  return true;
}

// The join is converted before the text, so when both are bad the error names parameter 1.
bool ConnectionSendSerial(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!ConnectionOfCall(args)) return false;
  if (args.length() != 2) return InvalidParams(cx);
  int join = 0;
  if (!IntArgs(cx, args, 0, 1, &join)) return false;
  std::string text;
  if (!ToText(cx, args[1], text)) return InvalidParam(cx, 2);
  args.rval().setInt32(2);
  return true;
}

// Event indexes ConnectionRecord::handlers and must match the order used in
// ConnectionAddEventHandler, for example 3 for OnConnect.
template <int Event>
bool ConnectionSetOn(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ConnectionRecord* r = ConnectionOfCall(args);
  if (!r) return false;
  return SetEventHandler(cx, args, 0, r->handlers[Event]);
}

bool ConnectionAddEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ConnectionRecord* r = ConnectionOfCall(args);
  if (!r) return false;
  return AddEventHandlerNative(cx, args,
                               {{"OnAnalog", &r->handlers[0]},
                                {"OnDigital", &r->handlers[1]},
                                {"OnSerial", &r->handlers[2]},
                                {"OnConnect", &r->handlers[3]},
                                {"OnDisconnect", &r->handlers[4]},
                                {"OnError", &r->handlers[5]},
                                {"OnAllClear", &r->handlers[6]}});
}

const JSPropertySpec kConnectionProperties[] = {
    JS_PSGS("Connected", ConnectionGetConnected, ConnectionIgnoreSet, kPerm), JS_PS_END};

const JSFunctionSpec kConnectionFunctions[] = {JS_FN("SendDigital", ConnectionSendDigital, 2, 0),
                                               JS_FN("SendAnalog", ConnectionSendAnalog, 2, 0),
                                               JS_FN("SendSerial", ConnectionSendSerial, 2, 0),
                                               JS_FN("SetOnAnalog", ConnectionSetOn<0>, 2, 0),
                                               JS_FN("SetOnDigital", ConnectionSetOn<1>, 2, 0),
                                               JS_FN("SetOnSerial", ConnectionSetOn<2>, 2, 0),
                                               JS_FN("SetOnConnect", ConnectionSetOn<3>, 2, 0),
                                               JS_FN("SetOnDisconnect", ConnectionSetOn<4>, 2, 0),
                                               JS_FN("SetOnError", ConnectionSetOn<5>, 2, 0),
                                               JS_FN("SetOnAllClear", ConnectionSetOn<6>, 2, 0),
                                               JS_FN("AddEventHandler", ConnectionAddEventHandler, 2, 0),
                                               JS_FS_END};

// Returns the registered object when the key has one, so a script that fetches the same page twice
// gets the identical object with its handlers still set. Null comes back for a null key or when
// the object cannot be built. The fill function stores the key in the new record, which keeps this
// template free of the record's field names.
template <class Record, class Key>
JSObject* MakeWrapper(JSContext* cx, std::map<Key*, Wrapped<Record>>& registry, Key* key, const JSClass* cls,
                      const JSPropertySpec* props, const JSFunctionSpec* functions, void (*fill)(Record&, Key*)) {
  if (!key) return nullptr;
  auto it = registry.find(key);
  if (it != registry.end()) return *it->second.object;
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, cls, nullptr));
  // The members have to be defined before SetRecord, since the add-property hook refuses new
  // properties once an object has a record. On failure the exception is cleared, so the caller
  // sees only null and nothing enters the registry.
  if (!obj || !JS_DefineProperties(cx, obj, props) || !JS_DefineFunctions(cx, obj, functions)) {
    JS_ClearPendingException(cx);
    return nullptr;
  }
  Wrapped<Record> w;
  w.record = std::make_unique<Record>();
  fill(*w.record, key);
  // The slot gets the raw address of the heap record. Moving w into the map moves only the owning
  // pointer, so that address stays valid until the entry is erased.
  SetRecord(obj, w.record.get());
  w.object = std::make_unique<JS::PersistentRootedObject>(cx, obj);
  registry.emplace(key, std::move(w));
  return obj;
}

// A script variable or closure may keep a wrapper alive after its root is gone. Its slot is
// therefore emptied first, and only then are the records freed by clear(); in the reverse order
// the slot would point at freed memory.
template <class Record, class Key>
void DropWrappers(std::map<Key*, Wrapped<Record>>& registry) {
  for (auto& [key, w] : registry)
    if (w.object && *w.object) SetRecord(*w.object, nullptr);
  registry.clear();
}

}  // namespace

// Needs a running host, because the registry belongs to it; without one the answer is null.
JSObject* GetPageWrapper(JSContext* cx, CObjectPage* page) {
  Host* host = RunningHost();
  if (!host) return nullptr;
  return MakeWrapper<PageRecord, CObjectPage>(cx, host->pages, page, &kPageClass, kPageProperties, kPageFunctions,
                                              [](PageRecord& r, CObjectPage* p) { r.page = p; });
}

JSObject* GetConnectionWrapper(JSContext* cx, void* connection) {
  Host* host = RunningHost();
  if (!host) return nullptr;
  return MakeWrapper<ConnectionRecord, void>(cx, host->connections, connection, &kConnectionClass,
                                             kConnectionProperties, kConnectionFunctions,
                                             [](ConnectionRecord& r, void* c) { r.connection = c; });
}

PageRecord* PageRecordOf(JSObject* obj) { return RecordOf<PageRecord>(obj, &kPageClass); }

void DropPageWrappers(Host* host) { DropWrappers(host->pages); }
void DropConnectionWrappers(Host* host) { DropWrappers(host->connections); }

}  // namespace qv::scripthost
