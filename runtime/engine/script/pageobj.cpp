// The page class (NorvanePage) and the net-connection class (NorvaneNetNwx).
#include <cstring>

#include "qvcore/nocase.h"
#include "scriptcore.h"
#include "velkorengine/objx.h"
#include "velkorengine/pagex.h"
#include "velkorengine/subpagex.h"
#include "velkorengine/xengine.h"

namespace velkorscript {

// The page's record; `page` is the first field (the document reads it).
struct PageRecord {
  CPageX* page = nullptr;
  ListPtr lists[7];  // press, release, drag, pre-show, show, pre-hide, hide
};

struct ConnectionRecord {
  void* connection = nullptr;
  ListPtr lists[7];  // analog, digital, serial, connect, disconnect, error, all clear
};

namespace {

bool RefuseAdd(JSContext* cx, JS::HandleObject obj, const char* text) {
  if (JS::GetMaybePtrFromReservedSlot<void>(obj, 0) == nullptr) return true;
  return ThrowText(cx, text);
}

bool PageAddProperty(JSContext* cx, JS::HandleObject obj, JS::HandleId, JS::HandleValue) {
  return RefuseAdd(cx, obj, "Can not add properties to objects of type NorvanePage.");
}

bool ConnectionAddProperty(JSContext* cx, JS::HandleObject obj, JS::HandleId, JS::HandleValue) {
  return RefuseAdd(cx, obj, "Can not add properties to objects of type NorvaneNetNwx.");
}

void PageTrace(JSTracer* trc, JSObject* obj) {
  if (auto* r = JS::GetMaybePtrFromReservedSlot<PageRecord>(obj, 0))
    for (auto& l : r->lists) TraceList(trc, l);
}

void ConnectionTrace(JSTracer* trc, JSObject* obj) {
  if (auto* r = JS::GetMaybePtrFromReservedSlot<ConnectionRecord>(obj, 0))
    for (auto& l : r->lists) TraceList(trc, l);
}

const JSClassOps kPageOps = {PageAddProperty, nullptr, nullptr, nullptr, nullptr,
                             nullptr,         nullptr, nullptr, nullptr, PageTrace};
const JSClassOps kConnectionOps = {
    ConnectionAddProperty, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ConnectionTrace};

}  // namespace

const JSClass kPageClass = {
    "NorvanePage", JSCLASS_HAS_RESERVED_SLOTS(1), &kPageOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};
const JSClass kConnectionClass = {"NorvaneNetNwx",   JSCLASS_HAS_RESERVED_SLOTS(1),
                                  &kConnectionOps,   JS_NULL_CLASS_SPEC,
                                  JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

PageRecord* PageRecordOf(JSObject* obj) { return RecordOf<PageRecord>(obj, &kPageClass); }
ConnectionRecord* ConnectionRecordOf(JSObject* obj) { return RecordOf<ConnectionRecord>(obj, &kConnectionClass); }
ListPtr* PageEventList(PageRecord* record, int event) {
  return record && event >= 0 && event < 7 ? &record->lists[event] : nullptr;
}
ListPtr* ConnectionEventList(ConnectionRecord* record, int event) {
  return record && event >= 0 && event < 7 ? &record->lists[event] : nullptr;
}

namespace {

// ---- page helpers -----------------------------------------------------------------------

CPageX* PageOf(JSContext* cx, const JS::CallArgs& args) {
  PageRecord* r = PageRecordOf(ThisObject(cx, args));
  return r ? r->page : nullptr;
}

// 1 or 0, or -1 when the visibility cannot be told.
int PageVisible(CPageX* page) {
  CXEngine* engine = page ? page->GetEngine() : nullptr;
  if (!engine || !page->GetData()) return -1;
  if (page->GetData()->IsSubpage()) {
    CPageX* current = engine->GetCurrentPageX();
    int visible = 0;
    if (!current || current->IsSubpageVisible(page, &visible) != 1) return -1;
    return visible ? 1 : 0;
  }
  return engine->GetCurrentPageX() == page ? 1 : 0;
}

int ShowPage(CPageX* page, int show) {
  CXEngine* engine = page ? page->GetEngine() : nullptr;
  if (!engine || !page->GetData()) return 1;
  if (page->GetData()->IsSubpage() && !page->GetData()->IsPopupWnd()) {
    if (FirePageEvent(g_host, page, show ? 3 : 5) != 0) return 1;
    page->SetVisibleFlagSubpageRefs(show);
    return 0;
  }
  return static_cast<int>(engine->DoPageFlip(page, show));
}

template <int Id>
bool PageGet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CPageX* page = PageOf(cx, args);
  if (!page) return false;
  CPageXData* data = page->GetData();
  args.rval().setNull();
  switch (Id) {
    case 0: args.rval().setInt32(page->GetHeight()); break;
    case 1: args.rval().setInt32(page->GetWidth()); break;
    case 2:
      if (data) args.rval().setInt32(static_cast<std::int32_t>(data->GetBackgroundColor()));
      break;
    case 3: {
      const int v = PageVisible(page);
      if (v >= 0) args.rval().setInt32(v);
      break;
    }
    case 4:
      if (data && data->GetPageName()) {
        JSString* s = NewText(cx, data->GetPageName());
        if (!s) return false;
        args.rval().setString(s);
      }
      break;
    case 5:
      if (data && data->GetGraphicRes())
        if (JSObject* g = NewGraphic(cx, data->GetGraphicRes())) args.rval().setObject(*g);
      break;
    case 6:
      if (data) args.rval().setInt32(data->IsSubpage() ? 1 : 0);
      break;
    case 7:
      if (data) args.rval().setInt32(data->GetFinalEffect());
      break;
    case 8:
      if (data) args.rval().setInt32(data->GetInitEffect());
      break;
  }
  return true;
}

template <int Id>
bool PageSet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CPageX* page = PageOf(cx, args);
  if (!page) return false;
  CPageXData* data = page->GetData();
  args.rval().setUndefined();
  JS::HandleValue v = args.get(0);
  int n = 0;
  switch (Id) {
    case 2:
      if (data && ToInt(cx, v, n)) data->SetBackgroundColor(static_cast<DWORD>(n));
      break;
    case 3:
      if (ToInt(cx, v, n)) ShowPage(page, n != 0 ? 1 : 0);
      break;
    case 5: {
      JS::RootedObject obj(cx);
      if (!data || !data->GetGraphicState() || !ToObj(cx, v, &obj)) break;
      if (!obj)
        data->GetGraphicState()->SetGraphicRes(nullptr, 1);
      else if (JS::GetClass(obj) == &kGraphicClass)
        data->GetGraphicState()->SetGraphicRes(GraphicOf(obj), 1);
      break;
    }
    case 7:
      if (data && ToInt(cx, v, n)) data->SetFinalEffect(static_cast<WORD>(n));
      break;
    case 8:
      if (data && ToInt(cx, v, n)) data->SetInitEffect(static_cast<WORD>(n));
      break;
    default: break;
  }
  return true;
}

bool PageGetObject(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CPageX* page = PageOf(cx, args);
  if (!page) return false;
  std::string name;
  if (args.length() != 1) return InvalidParams(cx);
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  if (name.empty()) {
    args.rval().setUndefined();
    return true;
  }
  args.rval().setNull();
  for (CObjX* o = page->GetHeadObj(); o; o = o->m_pNext) {
    const char* own = o->GetData() ? o->GetData()->GetScriptName() : nullptr;
    if (!own || !*own || qv::CompareNoCase(own, name.c_str()) != 0) continue;
    if (JSObject* obj = GetScriptObject(cx, o, page, true)) args.rval().setObject(*obj);
    break;
  }
  return true;
}

void InvalidatePanel(CXEngine* engine, const RECT& r) {
  if (r.left < r.right && r.top < r.bottom) engine->InvalidateRect(&r, false);
}

bool PageRefresh(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CPageX* page = PageOf(cx, args);
  if (!page) return false;
  CXEngine* engine = page->GetEngine();
  CPageXData* data = page->GetData();
  args.rval().setUndefined();
  if (args.length() == 0) {
    if (data && data->IsSubpage()) {
      page->UpdateVisibleSubpageRefs();
    } else if (data && engine && PageVisible(page) == 1) {
      const RECT r{data->GetLeft(), data->GetTop(), data->GetLeft() + static_cast<LONG>(data->GetWidth()),
                   data->GetTop() + static_cast<LONG>(data->GetHeight())};
      InvalidatePanel(engine, r);
    }
    return true;
  }
  int v[4] = {0, 0, 0, 0};
  if (args.length() == 1) {
    JS::RootedObject obj(cx);
    if (!ToObj(cx, args[0], &obj) || !obj) return true;
    if (!ReadPosition(cx, obj, &v[0], &v[1], &v[2], &v[3], nullptr)) return true;
  } else if (args.length() == 4) {
    if (!IntArgs(cx, args, 0, 4, v)) return false;
  } else {
    return InvalidParams(cx);
  }
  const int visible = PageVisible(page);
  if (visible < 0) {
    args.rval().setInt32(1);
    return true;
  }
  args.rval().setInt32(0);
  if (visible == 0) return true;
  if (!data || !engine) {
    args.rval().setInt32(1);
    return true;
  }
  if (data->IsSubpage()) {
    if (CPageX* current = engine->GetCurrentPageX())
      for (CObjX* o = current->GetHeadObj(); o; o = o->m_pNext) {
        if (o->GetClassId() != 10 || static_cast<CSubpageX*>(o)->GetPageXRef() != page) continue;
        const RECT p = o->GetPosition(0);
        InvalidatePanel(engine, RECT{p.left + v[0], p.top + v[1], p.left + v[0] + v[2], p.top + v[1] + v[3]});
      }
    return true;
  }
  const RECT pr{data->GetLeft(), data->GetTop(), data->GetLeft() + static_cast<LONG>(data->GetWidth()),
                data->GetTop() + static_cast<LONG>(data->GetHeight())};
  const RECT r{std::max<LONG>(v[0], pr.left), std::max<LONG>(v[1], pr.top), std::min<LONG>(v[0] + v[2], pr.right),
               std::min<LONG>(v[1] + v[3], pr.bottom)};
  InvalidatePanel(engine, r);
  return true;
}

bool PageGetFirstObject(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CPageX* page = PageOf(cx, args);
  if (!page) return false;
  args.rval().setUndefined();
  if (CObjX* o = page->GetHeadObj())
    if (JSObject* obj = GetScriptObject(cx, o, page, true)) args.rval().setObject(*obj);
  return true;
}

bool PageGetNextObject(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CPageX* page = PageOf(cx, args);
  if (!page) return false;
  JS::RootedObject obj(cx);
  if (args.length() != 1) return InvalidParams(cx);
  if (!ToObj(cx, args[0], &obj) || !obj) return InvalidParam(cx, 1);
  args.rval().setUndefined();
  ObjectRecord* record = ObjectRecordOf(obj);
  CObjX* object = record ? *reinterpret_cast<CObjX**>(record) : nullptr;
  if (!object || !object->m_pNext) return true;
  if (JSObject* next = GetScriptObject(cx, object->m_pNext, page, true)) args.rval().setObject(*next);
  return true;
}

template <int Show>
bool PageShowHide(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CPageX* page = PageOf(cx, args);
  if (!page) return false;
  args.rval().setInt32(ShowPage(page, Show));
  return true;
}

template <int Event>
bool PageSetOn(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  PageRecord* r = PageRecordOf(ThisObject(cx, args));
  if (!r || !r->page) return false;
  return SetOnNative(cx, args, r->lists[Event]);
}

std::vector<EventSlot> PageSlots(PageRecord* r) {
  return {{"OnPress", &r->lists[0]}, {"OnRelease", &r->lists[1]}, {"OnDrag", &r->lists[2]}, {"OnPreShow", &r->lists[3]},
          {"OnShow", &r->lists[4]},  {"OnPreHide", &r->lists[5]}, {"OnHide", &r->lists[6]}};
}

bool PageAddEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  PageRecord* r = PageRecordOf(ThisObject(cx, args));
  if (!r || !r->page) return false;
  return AddEventHandlerNative(cx, args, PageSlots(r), true);
}

bool PageRemoveEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  PageRecord* r = PageRecordOf(ThisObject(cx, args));
  if (!r || !r->page) return false;
  return RemoveEventHandlerNative(cx, args, PageSlots(r));
}

bool PageClearEventHandlers(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  PageRecord* r = PageRecordOf(ThisObject(cx, args));
  if (!r || !r->page) return false;
  return ClearEventHandlersNative(cx, args, PageSlots(r));
}

bool PageGetJoin(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CPageX* page = PageOf(cx, args);
  if (!page) return false;
  int kind = 0;
  if (args.length() != 1) return InvalidParams(cx);
  if (!IntArgs(cx, args, 0, 1, &kind)) return false;
  CPageXData* data = page->GetData();
  args.rval().setNull();
  if (!data) return true;
  switch (kind) {
    case 0: args.rval().setInt32(static_cast<std::int32_t>(data->GetPageJoin())); break;
    case 1:
    case 2:
    case 3: break;
    case 6: args.rval().setInt32(static_cast<std::int32_t>(data->GetDGJoinSerial())); break;
    case 7: args.rval().setInt32(static_cast<std::int32_t>(data->GetDGJoinAnalog())); break;
    default: args.rval().setInt32(0); break;
  }
  return true;
}

constexpr unsigned kRW = JSPROP_ENUMERATE | JSPROP_PERMANENT;

const JSPropertySpec kPageProperties[] = {JS_PSGS("Height", PageGet<0>, PageSet<0>, kRW),
                                          JS_PSGS("Width", PageGet<1>, PageSet<1>, kRW),
                                          JS_PSGS("Color", PageGet<2>, PageSet<2>, kRW),
                                          JS_PSGS("Visible", PageGet<3>, PageSet<3>, kRW),
                                          JS_PSG("Name", PageGet<4>, kRW),
                                          JS_PSGS("Graphic", PageGet<5>, PageSet<5>, kRW),
                                          JS_PSG("IsSubpage", PageGet<6>, kRW),
                                          JS_PSGS("HideEffect", PageGet<7>, PageSet<7>, kRW),
                                          JS_PSGS("ShowEffect", PageGet<8>, PageSet<8>, kRW),
                                          JS_PS_END};

const JSFunctionSpec kPageFunctions[] = {JS_FN("GetObject", PageGetObject, 1, 0),
                                         JS_FN("Refresh", PageRefresh, 4, 0),
                                         JS_FN("GetFirstObject", PageGetFirstObject, 0, 0),
                                         JS_FN("GetNextObject", PageGetNextObject, 1, 0),
                                         JS_FN("Show", PageShowHide<1>, 0, 0),
                                         JS_FN("Hide", PageShowHide<0>, 0, 0),
                                         JS_FN("SetOnPress", PageSetOn<0>, 2, 0),
                                         JS_FN("SetOnRelease", PageSetOn<1>, 2, 0),
                                         JS_FN("SetOnDrag", PageSetOn<2>, 2, 0),
                                         JS_FN("SetOnPreShow", PageSetOn<3>, 2, 0),
                                         JS_FN("SetOnShow", PageSetOn<4>, 2, 0),
                                         JS_FN("SetOnPreHide", PageSetOn<5>, 2, 0),
                                         JS_FN("SetOnHide", PageSetOn<6>, 2, 0),
                                         JS_FN("AddEventHandler", PageAddEventHandler, 2, 0),
                                         JS_FN("GetJoin", PageGetJoin, 2, 0),
                                         JS_FN("RemoveEventHandler", PageRemoveEventHandler, 2, 0),
                                         JS_FN("ClearEventHandlers", PageClearEventHandlers, 2, 0),
                                         JS_FS_END};

// ---- connections ------------------------------------------------------------------------

ConnectionRecord* ConnOf(JSContext* cx, const JS::CallArgs& args) {
  ConnectionRecord* r = ConnectionRecordOf(ThisObject(cx, args));
  return r && r->connection ? r : nullptr;
}

bool ConnConnected(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ConnectionRecord* r = ConnOf(cx, args);
  if (!r || !g_host || !g_host->engine) return false;
  args.rval().setBoolean(g_host->engine->IsConnected(r->connection) == 1);
  return true;
}

bool ConnIgnoreSet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  args.rval().setUndefined();
  return ConnOf(cx, args) != nullptr;
}

// kind: 0 digital, 1 analog, 2 serial.
template <int Kind, bool Assert>
bool ConnSend(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ConnectionRecord* r = ConnOf(cx, args);
  if (!r || !g_host || !g_host->engine) return false;
  if (Kind == 0 ? args.length() < 2 : args.length() != 2) return InvalidParams(cx);
  int join = 0, value = 0, repeat = 1;
  std::string text;
  if (!ToInt(cx, args[0], join)) return InvalidParam(cx, 1);
  if (Kind == 2) {
    if (!ToText(cx, args[1], text)) return InvalidParam(cx, 2);
  } else if (!ToInt(cx, args[1], value)) {
    return InvalidParam(cx, 2);
  }
  if (Kind == 0 && args.length() == 3) {
    int rep = 0;
    if (ToInt(cx, args[2], rep)) repeat = rep != 0 ? 1 : 0;
  }
  if (Assert) {
    args.rval().setInt32(1);
    return true;
  }
  CXEngine* engine = g_host->engine;
  int ok = 0;
  if (Kind == 0)
    ok = engine->SendXDigital(r->connection, join, (value & 0xFF) ? 1 : 0, repeat);
  else if (Kind == 1)
    ok = engine->SendXAnalog(r->connection, join, static_cast<unsigned short>(value & 0xFFFF));
  else
    ok = engine->SendXSerial(r->connection, join, text.data(), static_cast<int>(std::strlen(text.c_str())));
  args.rval().setInt32(ok ? 0 : 1);
  return true;
}

template <int Event>
bool ConnSetOn(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ConnectionRecord* r = ConnOf(cx, args);
  if (!r) return false;
  return SetOnNative(cx, args, r->lists[Event]);
}

std::vector<EventSlot> ConnSlots(ConnectionRecord* r) {
  return {{"OnAnalog", &r->lists[0]},  {"OnDigital", &r->lists[1]},    {"OnSerial", &r->lists[2]},
          {"OnConnect", &r->lists[3]}, {"OnDisconnect", &r->lists[4]}, {"OnError", &r->lists[5]},
          {"OnAllClear", &r->lists[6]}};
}

bool ConnAddEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ConnectionRecord* r = ConnOf(cx, args);
  if (!r) return false;
  return AddEventHandlerNative(cx, args, ConnSlots(r), false);
}

bool ConnRemoveEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ConnectionRecord* r = ConnOf(cx, args);
  if (!r) return false;
  return RemoveEventHandlerNative(cx, args, ConnSlots(r));
}

bool ConnClearEventHandlers(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ConnectionRecord* r = ConnOf(cx, args);
  if (!r) return false;
  return ClearEventHandlersNative(cx, args, ConnSlots(r));
}

const JSPropertySpec kConnectionProperties[] = {
    JS_PSGS("Connected", ConnConnected, ConnIgnoreSet, JSPROP_ENUMERATE | JSPROP_PERMANENT), JS_PS_END};

const JSFunctionSpec kConnectionFunctions[] = {JS_FN("SendDigital", (ConnSend<0, false>), 2, 0),
                                               JS_FN("SendAnalog", (ConnSend<1, false>), 2, 0),
                                               JS_FN("SendSerial", (ConnSend<2, false>), 2, 0),
                                               JS_FN("AssertDigital", (ConnSend<0, true>), 2, 0),
                                               JS_FN("AssertAnalog", (ConnSend<1, true>), 2, 0),
                                               JS_FN("AssertSerial", (ConnSend<2, true>), 2, 0),
                                               JS_FN("SetOnAnalog", ConnSetOn<0>, 2, 0),
                                               JS_FN("SetOnDigital", ConnSetOn<1>, 2, 0),
                                               JS_FN("SetOnSerial", ConnSetOn<2>, 2, 0),
                                               JS_FN("SetOnConnect", ConnSetOn<3>, 2, 0),
                                               JS_FN("SetOnDisconnect", ConnSetOn<4>, 2, 0),
                                               JS_FN("SetOnError", ConnSetOn<5>, 2, 0),
                                               JS_FN("SetOnAllClear", ConnSetOn<6>, 2, 0),
                                               JS_FN("AddEventHandler", ConnAddEventHandler, 2, 0),
                                               JS_FN("RemoveEventHandler", ConnRemoveEventHandler, 2, 0),
                                               JS_FN("ClearEventHandlers", ConnClearEventHandlers, 2, 0),
                                               JS_FS_END};

template <class Record>
void ReleaseRecord(JSObject* obj) {
  if (!obj) return;
  delete JS::GetMaybePtrFromReservedSlot<Record>(obj, 0);
  SetRecord(obj, nullptr);
}

}  // namespace

JSObject* GetPageObject(JSContext* cx, CPageX* page) {
  Host* host = g_host;
  if (!host || !page) return nullptr;
  auto it = host->pages.find(page);
  if (it != host->pages.end()) return *it->second;
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kPageClass, nullptr));
  if (!obj || !JS_DefineProperties(cx, obj, kPageProperties) || !JS_DefineFunctions(cx, obj, kPageFunctions)) {
    JS_ClearPendingException(cx);
    return nullptr;
  }
  auto* record = new PageRecord;
  record->page = page;
  SetRecord(obj, record);
  host->pages[page] = std::make_unique<JS::PersistentRootedObject>(cx, obj);
  return obj;
}

void DestroyPageObjects(Host* host) {
  for (auto& [page, root] : host->pages) ReleaseRecord<PageRecord>(*root);
  host->pages.clear();
}

JSObject* GetConnectionObject(JSContext* cx, void* connection) {
  Host* host = g_host;
  if (!host) return nullptr;
  auto it = host->connections.find(connection);
  if (it != host->connections.end()) return *it->second;
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kConnectionClass, nullptr));
  if (!obj || !JS_DefineProperties(cx, obj, kConnectionProperties) ||
      !JS_DefineFunctions(cx, obj, kConnectionFunctions)) {
    JS_ClearPendingException(cx);
    return nullptr;
  }
  auto* record = new ConnectionRecord;
  record->connection = connection;
  SetRecord(obj, record);
  host->connections[connection] = std::make_unique<JS::PersistentRootedObject>(cx, obj);
  return obj;
}

void DestroyConnectionObject(Host* host, void* connection) {
  auto it = host->connections.find(connection);
  if (it == host->connections.end()) return;
  ReleaseRecord<ConnectionRecord>(*it->second);
  host->connections.erase(it);
}

void DestroyConnectionObjects(Host* host) {
  for (auto& [c, root] : host->connections) ReleaseRecord<ConnectionRecord>(*root);
  host->connections.clear();
}

}  // namespace velkorscript
