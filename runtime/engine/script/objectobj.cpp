// The object class (NorvaneObject): one script object per runtime object.
#include <cstdio>
#include <cstring>

#include "scriptcore.h"
#include "velkorengine/objx.h"
#include "velkorengine/pagex.h"
#include "velkorengine/subpagex.h"
#include "velkorengine/xengine.h"
#include "velkorengine/xjoin.h"

namespace velkorscript {

// `object` is the first field (the page class reads it).
struct ObjectRecord {
  // Rec treats a null pointer here as lost data, so natives that got their record from Rec may use
  // this field without another test.
  CObjX* object = nullptr;
  // The page handed to GetScriptObject when the script object was created. It may be null, so
  // ObjRefresh tests it before use.
  CPageX* page = nullptr;
  // The index is the event number used by ObjectEventList, ObjSetOn and ObjSlots. Reordering the
  // entries means changing all three together with the registration table.
  ListPtr lists[3];  // press, release, drag
};

namespace {

// Hook that runs when a property is added. While slot 0 is empty the addition passes, which lets
// GetScriptObject install the built-in properties and functions first. Once the record is
// attached, a script assignment to an unknown name throws instead of creating the property.
bool ObjectAddProperty(JSContext* cx, JS::HandleObject obj, JS::HandleId, JS::HandleValue) {
  if (JS::GetMaybePtrFromReservedSlot<void>(obj, 0) == nullptr) return true;
  return ThrowText(cx, "Can not add properties to objects of type NorvaneObject.");
}

// The handler lists live in native memory, where the garbage collector cannot see them, so they
// are reported here. A collection can run before the record is attached or after it was released,
// hence the null test.
void ObjectTrace(JSTracer* trc, JSObject* obj) {
  if (auto* r = JS::GetMaybePtrFromReservedSlot<ObjectRecord>(obj, 0))
    for (auto& l : r->lists) TraceList(trc, l);
}

// The hooks are positional: the first entry is the add-property hook and the last is the trace
// hook. There is no finalizer, so collecting a script object does not free its record;
// ReleaseScriptObjects does that.
const JSClassOps kObjectOps = {ObjectAddProperty, nullptr, nullptr, nullptr, nullptr,
                               nullptr,           nullptr, nullptr, nullptr, ObjectTrace};

}  // namespace

// The single reserved slot holds the ObjectRecord pointer. The address of this class also serves
// as the type tag that ObjectRecordOf hands to RecordOf.
const JSClass kObjectClass = {"NorvaneObject",   JSCLASS_HAS_RESERVED_SLOTS(1),
                              &kObjectOps,       JS_NULL_CLASS_SPEC,
                              JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

ObjectRecord* ObjectRecordOf(JSObject* obj) { return RecordOf<ObjectRecord>(obj, &kObjectClass); }
// Valid events are 0 to 2. A null record or any other number, such as 3 or -1, gives nullptr
// instead of an address outside the array. The pointer leads into the record and is good only as
// long as the record lives.
ListPtr* ObjectEventList(ObjectRecord* record, int event) {
  return record && event >= 0 && event < 3 ? &record->lists[event] : nullptr;
}

namespace {

// The record of `this`, raising the lost-data exception when there is none.
ObjectRecord* Rec(JSContext* cx, const JS::CallArgs& args) {
  ObjectRecord* r = ObjectRecordOf(ThisObject(cx, args));
  // A receiver without a record and a record whose object is null are handled alike. Callers
  // answer nullptr by returning false at once, which tells the engine that an exception is
  // pending.
  if (!r || !r->object) {
    LostData(cx);
    return nullptr;
  }
  return r;
}

// Finds the state that a script's (mode, active) pair selects. Callers test the result for null,
// since the object may have no data.
CObjStateXData* StateOf(CObjX* o, int mode, int active) {
  CObjXData* d = o ? o->GetData() : nullptr;
  if (!d) return nullptr;
  // Just the low 16 bits of the mode count, so 65537 selects mode 1 and -1 selects 65535.
  const int m = mode & 0xFFFF;
  // Just the low byte of active counts: 1 and 255 pick the active list, while 0 and 256 pick the
  // inactive one.
  return (active & 0xFF) ? d->GetActiveState(m) : d->GetInactiveState(m);
}

// Calls f for the graphic part of each state in the four state lists: inactive, active,
// highlighted inactive and highlighted active. States without a graphic part are skipped.
template <class F>
void ForEachGraphic(CObjXData* d, F f) {
  using Getter = CObjStateXData* (CObjXData::*)();
  // Each row pairs the call that starts a list with the call that steps it. The stepping call
  // takes no argument, so the position is kept outside this loop, and f must not start a walk over
  // the same list.
  const Getter lists[4][2] = {{&CObjXData::GetFirstInactiveState, &CObjXData::GetNextInactiveState},
                              {&CObjXData::GetFirstActiveState, &CObjXData::GetNextActiveState},
                              {&CObjXData::GetFirstHighlightInactiveState, &CObjXData::GetNextHighlightInactiveState},
                              {&CObjXData::GetFirstHighlightActiveState, &CObjXData::GetNextHighlightActiveState}};
  for (auto& l : lists)
    for (CObjStateXData* s = (d->*l[0])(); s; s = (d->*l[1])())
      if (CObjGraphicStateXData* g = s->GetGraphicState()) f(g);
}

// Moving and sizing: the object rectangle and every state's image rectangle.
void MoveObject(CObjXData* d, const int* x, const int* y, const int* w, const int* h) {
  // Copy of the rectangle before the change. All differences are measured against it, and it is
  // still needed after the images have been moved.
  const RECT old = d->GetPosition();
  // A null pointer means that the value stays as it is and gives a difference of 0. This lets the
  // x, y, Width and Height setters each change one value through the same code.
  const int dx = x ? *x - old.left : 0, dy = y ? *y - old.top : 0;
  // Sizes are also passed on as differences, so an image keeps its margin to the object edge. With
  // the object at left 10 and 100 wide, and an image at left 15 and 90 wide, x = 30 and w = 120
  // give dx = 20 and dw = 20. The image then spans 35 to 145 and the object 30 to 150.
  const int dw = w ? *w - (old.right - old.left) : 0, dh = h ? *h - (old.bottom - old.top) : 0;
  ForEachGraphic(d, [&](CObjGraphicStateXData* g) {
    RECT r = g->GetImagePosition();
    // The image size has to be taken before left and top are shifted, because right and bottom are
    // rebuilt from it below.
    const LONG iw = r.right - r.left, ih = r.bottom - r.top;
    r.left += dx;
    r.top += dy;
    r.right = r.left + iw + dw;
    r.bottom = r.top + ih + dh;
    g->SetImagePosition(r);
  });
  RECT n = old;
  n.left = old.left + dx;
  n.top = old.top + dy;
  // When a width was given, old width plus dw equals that width, so the right edge lands at the
  // new left plus the requested value. The bottom edge works the same way with the height.
  n.right = n.left + (old.right - old.left) + dw;
  n.bottom = n.top + (old.bottom - old.top) + dh;
  d->SetPosition(n);
}

// Translates the engine's class id into the number scripts read from the Type property. Several
// ids share one number, for example 1 and 20 both give 3. Ids without a case give 255, among them
// 10, the id this code treats as a subpage reference.
int ObjectType(DWORD classId) {
  switch (classId) {
    case 1:
    case 20: return 3;
    case 2: return 2;
    case 4: return 11;
    case 5: return 16;
    case 6:
    case 18: return 0;
    case 7:
    case 17: return 14;
    case 8:
    case 19: return 10;
    case 11:
    case 12: return 7;
    case 13: return 4;
    case 14:
    case 15: return 6;
    case 16: return 12;
    case 21: return 15;
    case 22:
    case 23: return 18;
    case 24: return 13;
    case 25: return 1;
    case 27: return 9;
    case 28: return 8;
    case 29: return 5;
    default: return 255;
  }
}

// The current mode of a list: its value, or -1 when its join is unknown.
int CurrentMode(CObjX* o, int active) {
  // The data pointer is used without a test, so callers check GetData first, as ObjGet and
  // ObjGetMode do.
  CObjXData* d = o->GetData();
  const DWORD join = active ? d->GetActiveStateJoin() : d->GetInactiveStateJoin();
  // Join number 0 means that no join drives the mode, so it is read from the object's own data.
  if (join == 0) {
    // Preset to 0 because the return value of GetMode is not looked at. A WORD cannot be negative,
    // so this path cannot be confused with the -1 answer.
    WORD mode = 0;
    d->GetMode(active, mode);
    return mode;
  }
  // With a join, the mode is the current value of that analog join, which is looked up in the
  // engine's list. A missing engine, list or entry ends in -1, which the callers turn into a
  // script null.
  CXEngine* engine = o->GetEngine();
  CXJoinList* list = engine ? engine->GetAnalogJoinList() : nullptr;
  if (!list) return -1;
  const int i = CXEngine::FindJoin(static_cast<int>(join), list->GetArray(), list->GetCount());
  if (i < 0) return -1;
  // The cast relies on the list holding analog joins, which is why the index must come from a
  // search in this same list.
  return static_cast<CXJoinAnalog*>(list->GetAt(i))->GetValue();
}

// Turns the stored text into a script string. False means that the string could not be created;
// callers pass that on as the result of the native.
bool SetTextResult(JSContext* cx, JS::MutableHandleValue rval, CObjTextStateXData* t) {
  const CDrawTextRef ref = t->GetDrawText();
  JSString* s = nullptr;
  // The text comes either as wide characters or as bytes. The wide form carries no length, so its
  // units are counted up to the terminating zero before copying. A null byte pointer becomes an
  // empty string.
  if (ref.wide) {
    std::size_t n = 0;
    while (ref.wide[n]) ++n;
    s = JS_NewUCStringCopyN(cx, ref.wide, n);
  } else {
    s = NewText(cx, ref.bytes ? ref.bytes : "");
  }
  if (!s) return false;
  rval.setString(s);
  return true;
}

// Passes a bare pointer without a length, so a zero byte inside the text marks its end for the
// receiver.
void SetDrawText(CObjTextStateXData* t, const std::string& text) { t->SetDrawText(text.c_str()); }

// Stores 2, 4 and 8 as they are and everything else as 0. FaceModeRead reports such a 0 as 1, so
// writing 4 reads back 4, while writing 3 stores 0 and reads back 1.
void SetFaceMode(CObjAppearStateXData* a, int mode) {
  a->SetFaceColorFlag(static_cast<WORD>(mode == 2 || mode == 4 || mode == 8 ? mode : 0));
}

// Counterpart of SetFaceMode. Any flag other than 2, 4 or 8 is reported as 1, so scripts do not
// see a raw 0.
int FaceModeRead(CObjAppearStateXData* a) {
  const WORD f = a->GetFaceColorFlag();
  return f == 2 || f == 4 || f == 8 ? f : 1;
}

// Changes visibility and, for a subpage reference, tells the referenced page before and after.
// Showing uses events 3 and 4, hiding uses 5 and 6.
void SetVisibleObject(CObjX* o, int flag) {
  // The class id must be tested before the cast to CSubpageX, because other objects reach this
  // function too.
  const bool reference = o->GetClassId() == 10;
  CPageX* target = reference ? static_cast<CSubpageX*>(o)->GetPageXRef() : nullptr;
  // A result of 1 from the first event cancels the change: visibility stays as it was and the
  // second event is not sent. A reference without a target page skips both events and is simply
  // switched.
  if (reference && target && FirePageEvent(g_host, target, flag ? 3 : 5) == 1) return;
  o->SetVisible(flag);
  if (reference && target) FirePageEvent(g_host, target, flag ? 4 : 6);
}

// Selects the property at compile time as the template argument of ObjGet and ObjSet. Scripts do
// not see these numbers, so their order matters to nothing else here.
enum Prop {
  kText,
  kX,
  kY,
  kWidth,
  kHeight,
  kZ,
  kVisible,
  kAlpha,
  kGraphic,
  kType,
  kMode,
  kState,
  kModeCount,
  kFaceColor,
  kFaceMode,
  kFrameColor,
  kFrameStyle,
  kFrameThickness,
  kTextColor,
  kName,
  kGraphicX,
  kGraphicY,
  kGraphicWidth,
  kGraphicHeight,
  kPage,
  kGraphicPath,
  // Shared by the property names that exist without a function behind them. Neither switch has a
  // case for it, so reading gives null and writing changes nothing.
  kUnsupported,
  kSourcePage
};

// One getter is generated per property. It collects the parts of the object that may be needed,
// each possibly null, and the switch then picks one value.
template <int Id>
bool ObjGet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  CObjX* o = r->object;
  CObjXData* d = o->GetData();
  // Null is the preset answer. Each case that finds its part missing can simply break, and the
  // script sees null instead of an exception.
  args.rval().setNull();
  if (!d) return true;
  // Properties describe the inactive state of mode 0, whatever mode the object is showing. Other
  // states are reached through the functions that take a mode and an active argument.
  CObjStateXData* s = d->GetInactiveState(0);
  CObjAppearStateXData* a = s ? s->GetAppearState() : nullptr;
  CObjGraphicStateXData* g = s ? s->GetGraphicState() : nullptr;
  CObjTextStateXData* t = s ? s->GetTextState() : nullptr;
  const RECT p = d->GetPosition();
  // The empty rectangle just fills in for a missing graphic; the image cases test g again before
  // they report a number.
  const RECT ip = g ? g->GetImagePosition() : RECT{0, 0, 0, 0};
  JS::MutableHandleValue rv = args.rval();
  switch (Id) {
    case kText:
      if (t) return SetTextResult(cx, rv, t);
      break;
    case kX: rv.setInt32(p.left); break;
    case kY: rv.setInt32(p.top); break;
    // The engine stores edges, scripts see sizes: left 10 and right 110 read as Width 100.
    case kWidth: rv.setInt32(p.right - p.left); break;
    case kHeight: rv.setInt32(p.bottom - p.top); break;
    case kVisible: rv.setInt32(o->IsVisible() ? 1 : 0); break;
    case kAlpha:
      if (s) rv.setInt32(s->GetTranslucentLevel());
      break;
    case kGraphic:
      if (g && g->GetGraphicRes(d->GetPageXData() ? d->GetPageXData()->GetParent() : nullptr))
        if (JSObject* go = NewGraphic(cx, g->GetGraphicRes(d->GetPageXData()->GetParent()))) rv.setObject(*go);
      break;
    case kType: rv.setInt32(ObjectType(o->GetClassId())); break;
    case kMode: {
      const int m = CurrentMode(o, 0);
      // A negative mode means that the join could not be resolved, and the preset null stays.
      if (m >= 0) rv.setInt32(m);
      break;
    }
    case kState: rv.setInt32(d->IsActive() ? 1 : 0); break;
    case kModeCount: rv.setInt32(d->GetInactiveStateCount()); break;
    case kFaceColor:
      // Colours are unsigned 32-bit values, while the script integer is signed. A colour with its
      // top bit set reads as negative, for example 0xFFFFFFFF as -1. The setters cast back to
      // DWORD, which restores the same bits.
      if (a) rv.setInt32(static_cast<std::int32_t>(a->GetFaceColor()));
      break;
    case kFaceMode:
      if (a) rv.setInt32(FaceModeRead(a));
      break;
    case kFrameColor:
      if (a) rv.setInt32(static_cast<std::int32_t>(a->GetFrameColor()));
      break;
    case kFrameStyle:
      if (a) rv.setInt32(a->GetFrameStyle());
      break;
    case kFrameThickness:
      if (a) rv.setInt32(a->GetFrame());
      break;
    case kTextColor:
      if (t) rv.setInt32(static_cast<std::int32_t>(t->GetTextColor()));
      break;
    case kName:
      // An object without a script name reads as null, not as an empty string.
      if (d->GetScriptName()) {
        JSString* str = NewText(cx, d->GetScriptName());
        if (!str) return false;
        rv.setString(str);
      }
      break;
    case kGraphicX:
      if (g) rv.setInt32(ip.left);
      break;
    case kGraphicY:
      if (g) rv.setInt32(ip.top);
      break;
    case kGraphicWidth:
      if (g) rv.setInt32(ip.right - ip.left);
      break;
    case kGraphicHeight:
      if (g) rv.setInt32(ip.bottom - ip.top);
      break;
    case kPage:
      if (JSObject* po = GetPageObject(cx, o->GetPage())) rv.setObject(*po);
      break;
    case kGraphicPath:
      // The zeros select the inactive list and mode 0. A missing path gives null here, whereas the
      // GetGraphicPath function answers with an empty string.
      if (const char* path = d->GetGraphicPath(0, 0, 0)) {
        JSString* str = NewText(cx, path);
        if (!str) return false;
        rv.setString(str);
      }
      break;
    case kSourcePage:
      // Subpage references alone have a source page. The test also guards the cast, and other
      // objects keep the null result.
      if (o->GetClassId() == 10)
        if (JSObject* po = GetPageObject(cx, static_cast<CSubpageX*>(o)->GetPageXRef())) rv.setObject(*po);
      break;
    default: break;
  }
  return true;
}

// One setter is generated per property. A missing part or a value that does not convert leaves the
// object unchanged, and the native still returns true.
template <int Id>
bool ObjSet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  args.rval().setUndefined();
  CObjX* o = r->object;
  CObjXData* d = o->GetData();
  if (!d) return true;
  CObjStateXData* s = d->GetInactiveState(0);
  CObjAppearStateXData* a = s ? s->GetAppearState() : nullptr;
  CObjGraphicStateXData* g = s ? s->GetGraphicState() : nullptr;
  CObjTextStateXData* t = s ? s->GetTextState() : nullptr;
  // Yields undefined when no argument was passed, so no length test is needed.
  JS::HandleValue v = args.get(0);
  int n = 0;
  // Text, graphic and path take no number, so they are dealt with and left before the integer
  // conversion further down.
  if (Id == kText) {
    std::string text;
    if (t && ToText(cx, v, text)) SetDrawText(t, text);
    return true;
  }
  if (Id == kGraphic) {
    JS::RootedObject obj(cx);
    if (!g || !ToObj(cx, v, &obj)) return true;
    // Script null removes the graphic. An object of another class is ignored here, whereas the
    // SetGraphic function throws for it.
    if (!obj)
      g->SetGraphicRes(nullptr, 1);
    else if (JS::GetClass(obj) == &kGraphicClass)
      g->SetGraphicRes(GraphicOf(obj), 1);
    return true;
  }
  if (Id == kGraphicPath) {
    std::string text;
    if (ToText(cx, v, text)) d->SetGraphicPath(text.c_str(), 0, 0, 0);
    return true;
  }
  // From here on the value is an integer for all remaining properties, converted once for the
  // whole switch.
  if (!ToInt(cx, v, n)) return true;
  RECT ip = g ? g->GetImagePosition() : RECT{0, 0, 0, 0};
  const bool imageEmpty = ip.right <= ip.left || ip.bottom <= ip.top;
  switch (Id) {
    // MoveObject receives one pointer and three nulls, so a single coordinate or size changes and
    // the images of all states follow.
    case kX: MoveObject(d, &n, nullptr, nullptr, nullptr); break;
    case kY: MoveObject(d, nullptr, &n, nullptr, nullptr); break;
    case kWidth: MoveObject(d, nullptr, nullptr, &n, nullptr); break;
    case kHeight: MoveObject(d, nullptr, nullptr, nullptr, &n); break;
    // Any nonzero number counts as visible. The helper is used instead of SetVisible so that
    // subpage references send their page events.
    case kVisible: SetVisibleObject(o, n != 0 ? 1 : 0); break;
    case kAlpha:
      // The cast keeps the low byte: 255 stays 255, 256 becomes 0 and 300 becomes 44.
      if (s) s->SetTranslucentLevel(static_cast<BYTE>(n));
      break;
    // Sets the mode of the inactive list. The value is cut to 16 bits, so 65537 acts like 1.
    case kMode: d->SetMode(0, static_cast<WORD>(n)); break;
    case kState: d->SetActiveState(n != 0 ? 1 : 0, 1); break;
    case kFaceColor:
      if (a) {
        a->SetFaceColor(static_cast<DWORD>(n));
        // Setting a colour also resets the face mode: a mode of 2, 4 or 8 set earlier is dropped
        // and FaceMode reads 1 afterwards. To have both, write the colour first and the mode
        // second.
        a->SetFaceColorFlag(0);
      }
      break;
    case kFaceMode:
      if (a) SetFaceMode(a, n);
      break;
    case kFrameColor:
      if (a) {
        a->SetFrameColor(static_cast<DWORD>(n));
        a->SetFrameColorFlag(0);
      }
      break;
    case kFrameStyle:
      if (a) a->SetFrameStyle(static_cast<BYTE>(n));
      break;
    case kFrameThickness:
      if (a) a->SetFrame(static_cast<BYTE>(n));
      break;
    case kTextColor:
      if (t) t->SetTextColor(static_cast<DWORD>(n));
      break;
    case kGraphicX:
      if (g && !imageEmpty) {
        // The width is saved before left is overwritten, so the image moves without changing size.
        // An image from 10 to 60 with a new x of 30 ends up from 30 to 80.
        const LONG w = ip.right - ip.left;
        ip.left = n;
        ip.right = n + w;
        g->SetImagePosition(ip);
      }
      break;
    case kGraphicY:
      if (g && !imageEmpty) {
        const LONG h = ip.bottom - ip.top;
        ip.top = n;
        ip.bottom = n + h;
        g->SetImagePosition(ip);
      }
      break;
    case kGraphicWidth:
      if (g && !imageEmpty) {
        // The left edge stays and the right edge moves. A value of 0 or less stores a rectangle
        // without area, which the emptiness test above then excludes from later image writes.
        ip.right = ip.left + n;
        g->SetImagePosition(ip);
      }
      break;
    case kGraphicHeight:
      if (g && !imageEmpty) {
        ip.bottom = ip.top + n;
        g->SetImagePosition(ip);
      }
      break;
    default: break;
  }
  return true;
}

// ---- functions ------------------------------------------------------------------------------

// Checks the count and converts the trailing (mode, active) pair.
bool ModeActive(JSContext* cx, const JS::CallArgs& args, unsigned count, unsigned at, int& mode, int& active) {
  // The count covers all arguments of the calling native, and the index says where the pair
  // begins. SetText passes 3 and 1, so args[1] is the mode and args[2] the active flag. The two
  // outputs are written only when both numbers convert.
  if (args.length() != count) return InvalidParams(cx);
  int v[2];
  if (!IntArgs(cx, args, at, 2, v)) return false;
  mode = v[0];
  active = v[1];
  return true;
}

// Moves and resizes in one call, and is registered under both Move and SetPosition. It takes
// either one position object or the four numbers x, y, width and height. The script gets 0 when it
// was done and 1 when the object has no data.
bool ObjMove(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  int v[4] = {0, 0, 0, 0};
  if (args.length() == 1) {
    JS::RootedObject obj(cx);
    // A script null converts to an empty object pointer, so it needs its own test; both cases are
    // reported as parameter 1.
    if (!ToObj(cx, args[0], &obj) || !obj) return InvalidParam(cx, 1);
    if (!ReadPosition(cx, obj, &v[0], &v[1], &v[2], &v[3], nullptr)) return InvalidParam(cx, 1);
  } else if (args.length() == 4) {
    if (!IntArgs(cx, args, 0, 4, v)) return false;
  } else {
    return InvalidParams(cx);
  }
  CObjXData* d = r->object->GetData();
  if (!d) {
    args.rval().setInt32(1);
    return true;
  }
  // All four pointers are set, so nothing keeps its old value, and the image rectangles are
  // shifted and resized by the same differences.
  MoveObject(d, &v[0], &v[1], &v[2], &v[3]);
  args.rval().setInt32(0);
  return true;
}

// Returns a new position object built from the rectangle, with edges turned into sizes: 10, 20,
// 110, 70 becomes x 10, y 20, width 100, height 50. An object without data gives null.
bool ObjGetPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  args.rval().setNull();
  CObjXData* d = r->object->GetData();
  if (!d) return true;
  const RECT p = d->GetPosition();
  if (JSObject* pos = NewPosition(cx, p.left, p.top, p.right - p.left, p.bottom - p.top, 0))
    args.rval().setObject(*pos);
  return true;
}

// Reports the image rectangle of the state chosen by the two arguments. An unknown state or one
// without a graphic gives null.
bool ObjGetGraphicPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  int mode = 0, active = 0;
  // The record is tested first, so the arguments are not examined while the lost-data exception is
  // already pending. The other natives that take a pair rely on the same order.
  if (!r || !ModeActive(cx, args, 2, 0, mode, active)) return false;
  args.rval().setNull();
  CObjStateXData* s = StateOf(r->object, mode, active);
  CObjGraphicStateXData* g = s ? s->GetGraphicState() : nullptr;
  if (!g) return true;
  const RECT p = g->GetImagePosition();
  if (JSObject* pos = NewPosition(cx, p.left, p.top, p.right - p.left, p.bottom - p.top, 0))
    args.rval().setObject(*pos);
  return true;
}

// Accepts (position, mode, active) or (x, y, width, height, mode, active); the argument count
// decides which form is read.
bool ObjSetGraphicPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  int v[4] = {0, 0, 0, 0}, mode = 0, active = 0;
  if (args.length() == 3) {
    JS::RootedObject obj(cx);
    if (!ToObj(cx, args[0], &obj) || !obj) return InvalidParam(cx, 1);
    if (!ReadPosition(cx, obj, &v[0], &v[1], &v[2], &v[3], nullptr)) return InvalidParam(cx, 1);
    // The pair follows the position object here and starts at index 1; in the six-argument form it
    // starts at index 4.
    if (!ModeActive(cx, args, 3, 1, mode, active)) return false;
  } else {
    if (args.length() != 6) return InvalidParams(cx);
    if (!IntArgs(cx, args, 0, 4, v) || !ModeActive(cx, args, 6, 4, mode, active)) return false;
  }
  CObjStateXData* s = StateOf(r->object, mode, active);
  CObjGraphicStateXData* g = s ? s->GetGraphicState() : nullptr;
  const RECT old = g ? g->GetImagePosition() : RECT{0, 0, 0, 0};
  // An image rectangle without area is not replaced, in line with the GraphicX family of setters.
  // The script sees the code 1 instead of an exception.
  if (!g || old.right <= old.left || old.bottom <= old.top) {
    args.rval().setInt32(1);
    return true;
  }
  // The script gives sizes, the engine wants edges: 5, 6, 40, 30 is stored as left 5, top 6, right
  // 45, bottom 36.
  g->SetImagePosition(RECT{v[0], v[1], v[0] + v[2], v[1] + v[3]});
  args.rval().setInt32(0);
  return true;
}

// Text has an offset but no size of its own here, so the position object carries the left and top
// deltas, with 0 for width and height.
bool ObjGetTextPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  int mode = 0, active = 0;
  if (!r || !ModeActive(cx, args, 2, 0, mode, active)) return false;
  args.rval().setNull();
  CObjStateXData* s = StateOf(r->object, mode, active);
  CObjTextStateXData* t = s ? s->GetTextState() : nullptr;
  if (!t) return true;
  if (JSObject* pos = NewPosition(cx, t->GetTextRectLeftDelta(), t->GetTextRectTopDelta(), 0, 0, 0))
    args.rval().setObject(*pos);
  return true;
}

// Takes (position, mode, active) or (x, y, mode, active) and stores the two offsets of the chosen
// text state.
bool ObjSetTextPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  int v[2] = {0, 0}, mode = 0, active = 0;
  if (args.length() == 3) {
    JS::RootedObject obj(cx);
    // ReadPosition fills in a size as well. It is received here and dropped, because a text state
    // takes just the offsets.
    int w = 0, h = 0;
    if (!ToObj(cx, args[0], &obj) || !obj) return InvalidParam(cx, 1);
    if (!ReadPosition(cx, obj, &v[0], &v[1], &w, &h, nullptr)) return InvalidParam(cx, 1);
    if (!ModeActive(cx, args, 3, 1, mode, active)) return false;
  } else {
    if (args.length() != 4) return InvalidParams(cx);
    if (!IntArgs(cx, args, 0, 2, v) || !ModeActive(cx, args, 4, 2, mode, active)) return false;
  }
  CObjStateXData* s = StateOf(r->object, mode, active);
  CObjTextStateXData* t = s ? s->GetTextState() : nullptr;
  if (!t) {
    args.rval().setInt32(1);
    return true;
  }
  t->SetTextRectLeftDelta(v[0]);
  t->SetTextRectTopDelta(v[1]);
  // Set along with the offsets. Writing the text itself, through SetText or the Text property,
  // does not touch this flag.
  t->SetIsScriptText(1);
  args.rval().setInt32(0);
  return true;
}

// Sets the text of one chosen state, unlike the Text property, which is bound to inactive mode 0.
// Arguments are checked from the left, so a bad text is reported before a bad mode. The answer is
// 0 when stored and 1 when the state has no text part.
bool ObjSetText(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  if (args.length() != 3) return InvalidParams(cx);
  std::string text;
  if (!ToText(cx, args[0], text)) return InvalidParam(cx, 1);
  int mode = 0, active = 0;
  if (!ModeActive(cx, args, 3, 1, mode, active)) return false;
  CObjStateXData* s = StateOf(r->object, mode, active);
  CObjTextStateXData* t = s ? s->GetTextState() : nullptr;
  if (t) SetDrawText(t, text);
  args.rval().setInt32(t ? 0 : 1);
  return true;
}

bool ObjGetText(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  int mode = 0, active = 0;
  if (!r || !ModeActive(cx, args, 2, 0, mode, active)) return false;
  CObjStateXData* s = StateOf(r->object, mode, active);
  CObjTextStateXData* t = s ? s->GetTextState() : nullptr;
  // A missing text state is answered with the number 1, not null, so a script has to look at the
  // type of the result to tell it from text.
  if (!t) {
    args.rval().setInt32(1);
    return true;
  }
  return SetTextResult(cx, args.rval(), t);
}

// The colour, frame and alpha pairs: Field 0 text colour, 1 face colour,
// 2 face mode, 3 frame colour, 4 frame thickness, 5 frame style, 6 alpha.
template <int Field>
bool ObjSetField(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  if (args.length() != 3) return InvalidParams(cx);
  // Holds the new value, the mode and the active flag, in that order.
  int v[3];
  if (!IntArgs(cx, args, 0, 3, v)) return false;
  CObjStateXData* s = StateOf(r->object, v[1], v[2]);
  CObjAppearStateXData* a = s ? s->GetAppearState() : nullptr;
  CObjTextStateXData* t = s ? s->GetTextState() : nullptr;
  // Stays 1 unless the state has the part that the field belongs to; each case clears it in the
  // same statement that stores the value.
  int code = 1;
  switch (Field) {
    case 0:
      if (t) t->SetTextColor(static_cast<DWORD>(v[0])), code = 0;
      break;
    case 1:
      // Clears the face flag together with the colour, exactly as the FaceColor property does, so
      // both ways leave the face mode reading 1.
      if (a) a->SetFaceColor(static_cast<DWORD>(v[0])), a->SetFaceColorFlag(0), code = 0;
      break;
    case 2:
      if (a) SetFaceMode(a, v[0]), code = 0;
      break;
    case 3:
      if (a) a->SetFrameColor(static_cast<DWORD>(v[0])), a->SetFrameColorFlag(0), code = 0;
      break;
    case 4:
      // Thickness, style and alpha are single bytes in the engine; larger numbers lose their upper
      // bits, so 256 is stored as 0.
      if (a) a->SetFrame(static_cast<BYTE>(v[0])), code = 0;
      break;
    case 5:
      if (a) a->SetFrameStyle(static_cast<BYTE>(v[0])), code = 0;
      break;
    case 6:
      if (s) s->SetTranslucentLevel(static_cast<BYTE>(v[0])), code = 0;
      break;
  }
  args.rval().setInt32(code);
  return true;
}

// Reads with the same field numbers as ObjSetField, plus 7 for the text style, which has no
// counterpart there. A state without the needed part gives null.
template <int Field>
bool ObjGetField(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  int mode = 0, active = 0;
  if (!r || !ModeActive(cx, args, 2, 0, mode, active)) return false;
  CObjStateXData* s = StateOf(r->object, mode, active);
  CObjAppearStateXData* a = s ? s->GetAppearState() : nullptr;
  CObjTextStateXData* t = s ? s->GetTextState() : nullptr;
  JS::MutableHandleValue rv = args.rval();
  rv.setNull();
  switch (Field) {
    case 0:
      if (t) rv.setInt32(static_cast<std::int32_t>(t->GetTextColor()));
      break;
    case 1:
      if (a) rv.setInt32(static_cast<std::int32_t>(a->GetFaceColor()));
      break;
    case 2:
      if (a) rv.setInt32(FaceModeRead(a));
      break;
    case 3:
      if (a) rv.setInt32(static_cast<std::int32_t>(a->GetFrameColor()));
      break;
    case 4:
      if (a) rv.setInt32(a->GetFrame());
      break;
    case 5:
      if (a) rv.setInt32(a->GetFrameStyle());
      break;
    case 6:
      if (s) rv.setInt32(s->GetTranslucentLevel());
      break;
    case 7:
      if (t) {
        const BYTE e = t->GetTextStyle();
        // Styles 1 to 4 are passed through and any other stored value is reported as 0.
        rv.setInt32(e >= 1 && e <= 4 ? e : 0);
      }
      break;
  }
  return true;
}

// Puts a graphic on the chosen state, or removes it when the first argument is null. Extra
// arguments after the third are tolerated, while most setters here insist on an exact count.
bool ObjSetGraphic(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  if (args.length() < 3) return InvalidParams(cx);
  JS::RootedObject obj(cx);
  // A wrong object type throws a text of its own that counts parameters from 0. Null is let
  // through, because it is the way to clear the graphic.
  if (!ToObj(cx, args[0], &obj) || (obj && JS::GetClass(obj) != &kGraphicClass))
    return ThrowText(cx, "Parameter 0 must be of type NorvaneGraphic");
  int v[2];
  if (!IntArgs(cx, args, 1, 2, v)) return false;
  CObjStateXData* s = StateOf(r->object, v[0], v[1]);
  CObjGraphicStateXData* g = s ? s->GetGraphicState() : nullptr;
  if (g) g->SetGraphicRes(obj ? GraphicOf(obj) : nullptr, 1);
  args.rval().setInt32(g ? 0 : 1);
  return true;
}

// Wraps the graphic resource of the chosen state in a new script object. A missing state, graphic
// part or resource gives null.
bool ObjGetGraphic(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  int mode = 0, active = 0;
  if (!r || !ModeActive(cx, args, 2, 0, mode, active)) return false;
  args.rval().setNull();
  CObjStateXData* s = StateOf(r->object, mode, active);
  CObjGraphicStateXData* g = s ? s->GetGraphicState() : nullptr;
  CObjXData* d = r->object->GetData();
  // The resource is looked up with the project, which is reached through the page data. Each step
  // may be missing, and then a null project is passed on.
  CPrjXData* project = d && d->GetPageXData() ? d->GetPageXData()->GetParent() : nullptr;
  if (g)
    if (CResGraphicXData* res = g->GetGraphicRes(project))
      if (JSObject* go = NewGraphic(cx, res)) args.rval().setObject(*go);
  return true;
}

bool ObjSetGraphicPath(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  if (args.length() != 3) return InvalidParams(cx);
  std::string path;
  if (!ToText(cx, args[0], path)) return InvalidParam(cx, 1);
  int mode = 0, active = 0;
  if (!ModeActive(cx, args, 3, 1, mode, active)) return false;
  CObjXData* d = r->object->GetData();
  // The path is set through the object data instead of a state pointer, so the numbers are reduced
  // here the way StateOf does it: low byte for active, low 16 bits for the mode. Missing data
  // counts as failure and gives 1.
  const BOOL ok = d ? d->SetGraphicPath(path.c_str(), (active & 0xFF) != 0, static_cast<WORD>(mode), 0) : 0;
  args.rval().setInt32(ok ? 0 : 1);
  return true;
}

bool ObjGetGraphicPath(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  int mode = 0, active = 0;
  if (!r || !ModeActive(cx, args, 2, 0, mode, active)) return false;
  CObjXData* d = r->object->GetData();
  const char* path = d ? d->GetGraphicPath((active & 0xFF) != 0, static_cast<WORD>(mode), 0) : nullptr;
  // A missing path or missing data becomes an empty string, so a successful call returns a string
  // in every case.
  JSString* s = NewText(cx, path ? path : "");
  if (!s) return false;
  args.rval().setString(s);
  return true;
}

// Builds a script font from the Windows LOGFONT of the chosen text state. The result is undefined,
// not null, when there is no text state or the face name is empty.
bool ObjGetFont(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  int mode = 0, active = 0;
  if (!r || !ModeActive(cx, args, 2, 0, mode, active)) return false;
  args.rval().setUndefined();
  CObjStateXData* s = StateOf(r->object, mode, active);
  CObjTextStateXData* t = s ? s->GetTextState() : nullptr;
  if (!t || !t->GetFont()->lfFaceName[0]) return true;
  const LOGFONTA* f = t->GetFont();
  // One byte longer than the source field and zero-filled, so the name is terminated even when it
  // uses the whole field.
  char face[sizeof f->lfFaceName + 1] = {0};
  std::memcpy(face, f->lfFaceName, sizeof f->lfFaceName);
  // In a LOGFONT a negative height means character height and a positive one cell height. The sign
  // is dropped, so -16 and 16 both give size 16.
  const int size = f->lfHeight < 0 ? -f->lfHeight : f->lfHeight;
  // Windows calls weight 700 bold, so 700 and above are passed as true and 600 as false.
  if (JSObject* font = NewFont(cx, face, size, f->lfWeight >= 700, f->lfStrikeOut != 0, f->lfItalic != 0,
                               f->lfUnderline != 0, false, nullptr))
    args.rval().setObject(*font);
  return true;
}

// Checks its arguments and answers with a status number; the text state is not touched. The mode
// pair is converted before the class test, so a bad number raises an exception even when the
// object is no font.
bool ObjSetFont(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  if (args.length() != 3) return InvalidParams(cx);
  JS::RootedObject obj(cx);
  if (!ToObj(cx, args[0], &obj) || !obj) return InvalidParam(cx, 1);
  int v[2];
  if (!IntArgs(cx, args, 1, 2, v)) return false;
  if (JS::GetClass(obj) != &kFontClass) {
    std::printf("Invalid Param: %d", 2);
    args.rval().setInt32(5);
    return true;
  }
  JS::RootedValue name(cx);
  // Reading the property can run script code and fail. That failure, like a Name that is not a
  // string, becomes the result -1, and the pending exception is cleared so that it does not
  // surface in the caller.
  if (!JS_GetProperty(cx, obj, "Name", &name) || !name.isString()) {
    JS_ClearPendingException(cx);
    args.rval().setInt32(-1);
    return true;
  }
  args.rval().setInt32(2);
  return true;
}

bool ObjGetMode(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  int active = 0;
  if (args.length() != 1) return InvalidParams(cx);
  if (!IntArgs(cx, args, 0, 1, &active)) return false;
  args.rval().setNull();
  // CurrentMode uses the data without a test, so this check has to come first.
  if (!r->object->GetData()) return true;
  // The flag is reduced to 0 or 1 from its low byte, because CurrentMode treats any nonzero value
  // as active.
  const int m = CurrentMode(r->object, (active & 0xFF) != 0);
  if (m >= 0) args.rval().setInt32(m);
  return true;
}

// Arguments come as (mode, active), the reverse of the order that the engine's SetMode takes.
bool ObjSetMode(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  int v[2];
  if (args.length() != 2) return InvalidParams(cx);
  if (!IntArgs(cx, args, 0, 2, v)) return false;
  CObjXData* d = r->object->GetData();
  // Missing data and a refusal by SetMode both give 1. The mode is cut to 16 bits first.
  args.rval().setInt32(d && d->SetMode((v[1] & 0xFF) != 0, static_cast<WORD>(v[0])) ? 0 : 1);
  return true;
}

bool ObjGetModeCount(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  int active = 0;
  if (args.length() != 1) return InvalidParams(cx);
  if (!IntArgs(cx, args, 0, 1, &active)) return false;
  CObjXData* d = r->object->GetData();
  if (!d)
    args.rval().setNull();
  else
    args.rval().setInt32((active & 0xFF) ? d->GetActiveStateCount() : d->GetInactiveStateCount());
  return true;
}

// The first argument picks the kind of join, the other two the state. A kind that does not apply,
// or an unknown one such as 4, gives -1; an object without data gives null.
bool ObjGetJoin(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  int v[3];
  if (args.length() != 3) return InvalidParams(cx);
  if (!IntArgs(cx, args, 0, 3, v)) return false;
  CObjXData* d = r->object->GetData();
  args.rval().setNull();
  if (!d) return true;
  CObjStateXData* s = StateOf(r->object, v[1], v[2]);
  std::int32_t result = -1;
  switch (v[0]) {
    case 0:
      // Kinds 0 and 3 read the same join number. The object's type of join decides which of them
      // reports it, and the other gives -1.
      if (d->HasDigitalJoin()) result = static_cast<std::int32_t>(d->GetJoin());
      break;
    case 1:
      if (s && s->GetAppearState()) result = static_cast<std::int32_t>(s->GetAppearState()->GetIndirectTextJoin());
      break;
    case 2:
      if (s && s->GetTextState()) result = static_cast<std::int32_t>(s->GetTextState()->GetScollingTextJoin());
      break;
    case 3:
      if (d->HasAnalogJoin()) result = static_cast<std::int32_t>(d->GetJoin());
      break;
    // The comparison is with exactly 1, unlike the low-byte test in StateOf. An active value of 2
    // therefore reports the inactive join here.
    case 5: result = static_cast<std::int32_t>(v[2] == 1 ? d->GetActiveStateJoin() : d->GetInactiveStateJoin()); break;
    case 6:
    // Leaves before a number is stored, so these two kinds keep the null set above.
    case 7: return true;
    default: break;
  }
  args.rval().setInt32(result);
  return true;
}

// Redraws the object and returns 0 on success or 1 when Update fails.
bool ObjRefresh(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  CObjX* o = r->object;
  CPageXData* pd = o->GetPage() ? o->GetPage()->GetData() : nullptr;
  // An object on an embedded subpage can be visible through several references, so the page stored
  // in the record is asked to update those. Popup subpages, ordinary pages and records without a
  // page take the direct update below.
  if (pd && pd->IsSubpage() && !pd->IsPopupWnd() && r->page) {
    r->page->UpdateObjectOnVisibleSubpageRefs(o);
    args.rval().setInt32(0);
  } else {
    args.rval().setInt32(o->Update() ? 0 : 1);
  }
  return true;
}

// The template argument is the index into the record's lists, so it must stay within 0 to 2. The
// registration table binds 0, 1 and 2 to SetOnPress, SetOnRelease and SetOnDrag.
template <int Event>
bool ObjSetOn(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  return SetOnNative(cx, args, r->lists[Event]);
}

// Ties the event names that scripts use to the lists of this record. The entries point into the
// record itself, so the shared handler natives change the real lists and not copies.
std::vector<EventSlot> ObjSlots(ObjectRecord* r) {
  return {{"OnPress", &r->lists[0]}, {"OnRelease", &r->lists[1]}, {"OnDrag", &r->lists[2]}};
}

bool ObjAddEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  // ObjSlots dereferences the record, so the null test must stand first. A null record makes the
  // native return false with the exception from Rec pending.
  return r && AddEventHandlerNative(cx, args, ObjSlots(r), false);
}

bool ObjRemoveEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  return r && RemoveEventHandlerNative(cx, args, ObjSlots(r));
}

bool ObjClearEventHandlers(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  return r && ClearEventHandlersNative(cx, args, ObjSlots(r));
}

// Natives that exist by name only. Count: the argument count checked
// (-1: not checked); Ints: how many leading arguments must convert.
template <int Count, int Ints, int Result>
bool ObjUnsupported(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  // Count must be tested before the cast: as an unsigned number -1 would be huge and would refuse
  // every call.
  if (Count >= 0 && args.length() != static_cast<unsigned>(Count)) return InvalidParams(cx);
  // Room for three numbers, so Ints may not exceed 3.
  int v[3];
  if (Ints > 0 && !IntArgs(cx, args, 0, Ints, v)) return false;
  // A negative Result stands for null. With the arguments <3, 3, 2> a call needs three integers
  // and returns 2; with <2, 2, -1> it needs two and returns null.
  if (Result < 0)
    args.rval().setNull();
  else
    args.rval().setInt32(Result);
  return true;
}

bool ObjSetPageFlip(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = Rec(cx, args);
  if (!r) return false;
  if (args.length() != 1) return InvalidParams(cx);
  // Gives 1 for an object that is not a page, and 2 for a page or for a value that is no object at
  // all. Nothing is stored in either case.
  args.rval().setInt32(args[0].isObject() && JS::GetClass(&args[0].toObject()) != &kPageClass ? 1 : 2);
  return true;
}

// Makes a property show up in enumeration and keeps scripts from deleting or redefining it.
// Whether it can be written depends on having a setter, not on these flags.
constexpr unsigned kRW = JSPROP_ENUMERATE | JSPROP_PERMANENT;

#define QV_OBJ_RW(name, id) JS_PSGS(name, ObjGet<id>, ObjSet<id>, kRW)
// Without a setter, an assignment is ignored in ordinary script code and throws a TypeError in
// strict mode.
#define QV_OBJ_R(name, id) JS_PSG(name, ObjGet<id>, kRW)

// Installed on each script object separately by GetScriptObject. Type and Name lack the permanent
// flag, so scripts can delete or redefine those two. The end marker is required, because the
// engine reads entries until it meets it.
const JSPropertySpec kObjectProperties[] = {QV_OBJ_RW("Text", kText),
                                            QV_OBJ_RW("x", kX),
                                            QV_OBJ_RW("y", kY),
                                            QV_OBJ_RW("Width", kWidth),
                                            QV_OBJ_RW("Height", kHeight),
                                            QV_OBJ_RW("z", kZ),
                                            QV_OBJ_RW("Visible", kVisible),
                                            QV_OBJ_RW("Alpha", kAlpha),
                                            QV_OBJ_RW("Graphic", kGraphic),
                                            JS_PSG("Type", ObjGet<kType>, JSPROP_ENUMERATE),
                                            QV_OBJ_RW("Mode", kMode),
                                            QV_OBJ_RW("State", kState),
                                            QV_OBJ_R("ModeCount", kModeCount),
                                            QV_OBJ_RW("FaceColor", kFaceColor),
                                            QV_OBJ_RW("FaceMode", kFaceMode),
                                            QV_OBJ_RW("FrameColor", kFrameColor),
                                            QV_OBJ_RW("FrameStyle", kFrameStyle),
                                            QV_OBJ_RW("FrameThickness", kFrameThickness),
                                            QV_OBJ_RW("TextColor", kTextColor),
                                            JS_PSG("Name", ObjGet<kName>, JSPROP_ENUMERATE),
                                            QV_OBJ_RW("GraphicX", kGraphicX),
                                            QV_OBJ_RW("GraphicY", kGraphicY),
                                            QV_OBJ_RW("GraphicWidth", kGraphicWidth),
                                            QV_OBJ_RW("GraphicHeight", kGraphicHeight),
                                            QV_OBJ_RW("Page", kPage),
                                            QV_OBJ_RW("GraphicPath", kGraphicPath),
                                            QV_OBJ_RW("FaceContrast", kUnsupported),
                                            QV_OBJ_RW("FrameContrast", kUnsupported),
                                            QV_OBJ_RW("WordWrap", kUnsupported),
                                            QV_OBJ_RW("TextJustification", kUnsupported),
                                            QV_OBJ_RW("FaceStyle", kUnsupported),
                                            QV_OBJ_RW("Shape", kUnsupported),
                                            QV_OBJ_RW("Style", kUnsupported),
                                            QV_OBJ_RW("MaskColor", kUnsupported),
                                            QV_OBJ_RW("MaskColorEnabled", kUnsupported),
                                            QV_OBJ_R("SourcePage", kSourcePage),
                                            JS_PS_END};

#undef QV_OBJ_RW
#undef QV_OBJ_R

using Set3 = decltype(&ObjUnsupported<3, 3, 2>);
// JS_FN is a macro, and the commas between template arguments would split its parameter list. A
// named constant avoids this here, and extra parentheses do so in the table. The template
// arguments do not affect the signature, so one pointer type fits all instances.
constexpr Set3 kSetUnsupported = &ObjUnsupported<3, 3, 2>;
// Needs two integers, the mode and the active flag, and returns null.
constexpr Set3 kGetUnsupported = &ObjUnsupported<2, 2, -1>;

// The number after each native sets just the length property of the script function. The real
// check is inside the native, which is why Move is listed with 4 and still accepts a single
// position object.
const JSFunctionSpec kObjectFunctions[] = {JS_FN("Move", ObjMove, 4, 0),
                                           JS_FN("SetPosition", ObjMove, 4, 0),
                                           JS_FN("GetPosition", ObjGetPosition, 0, 0),
                                           JS_FN("GetGraphicPosition", ObjGetGraphicPosition, 2, 0),
                                           JS_FN("SetGraphicPosition", ObjSetGraphicPosition, 6, 0),
                                           JS_FN("GetTextPosition", ObjGetTextPosition, 2, 0),
                                           JS_FN("SetTextPosition", ObjSetTextPosition, 4, 0),
                                           JS_FN("SetText", ObjSetText, 3, 0),
                                           JS_FN("GetText", ObjGetText, 2, 0),
                                           JS_FN("SetTextColor", ObjSetField<0>, 3, 0),
                                           JS_FN("GetTextColor", ObjGetField<0>, 2, 0),
                                           JS_FN("SetFaceColor", ObjSetField<1>, 3, 0),
                                           JS_FN("GetFaceColor", ObjGetField<1>, 2, 0),
                                           JS_FN("SetFaceMode", ObjSetField<2>, 3, 0),
                                           JS_FN("GetFaceMode", ObjGetField<2>, 2, 0),
                                           JS_FN("SetFrameColor", ObjSetField<3>, 3, 0),
                                           JS_FN("GetFrameColor", ObjGetField<3>, 2, 0),
                                           JS_FN("SetFrameThickness", ObjSetField<4>, 3, 0),
                                           JS_FN("GetFrameThickness", ObjGetField<4>, 2, 0),
                                           JS_FN("SetFrameStyle", ObjSetField<5>, 3, 0),
                                           JS_FN("GetFrameStyle", ObjGetField<5>, 2, 0),
                                           JS_FN("SetAlpha", ObjSetField<6>, 3, 0),
                                           JS_FN("GetAlpha", ObjGetField<6>, 2, 0),
                                           JS_FN("SetGraphic", ObjSetGraphic, 3, 0),
                                           JS_FN("GetGraphic", ObjGetGraphic, 2, 0),
                                           JS_FN("SetGraphicPath", ObjSetGraphicPath, 3, 0),
                                           JS_FN("GetGraphicPath", ObjGetGraphicPath, 2, 0),
                                           JS_FN("GetTextEffect", ObjGetField<7>, 2, 0),
                                           JS_FN("GetFont", ObjGetFont, 2, 0),
                                           JS_FN("SetFont", ObjSetFont, 3, 0),
                                           JS_FN("GetMode", ObjGetMode, 1, 0),
                                           JS_FN("SetMode", ObjSetMode, 2, 0),
                                           JS_FN("GetModeCount", ObjGetModeCount, 1, 0),
                                           JS_FN("GetJoin", ObjGetJoin, 3, 0),
                                           JS_FN("Refresh", ObjRefresh, 0, 0),
                                           JS_FN("SetOnPress", ObjSetOn<0>, 1, 0),
                                           JS_FN("SetOnRelease", ObjSetOn<1>, 1, 0),
                                           JS_FN("SetOnDrag", ObjSetOn<2>, 1, 0),
                                           JS_FN("AddEventHandler", ObjAddEventHandler, 2, 0),
                                           JS_FN("RemoveEventHandler", ObjRemoveEventHandler, 2, 0),
                                           JS_FN("ClearEventHandlers", ObjClearEventHandlers, 2, 0),
                                           JS_FN("SetFaceStyle", kSetUnsupported, 3, 0),
                                           JS_FN("SetTextEffect", kSetUnsupported, 3, 0),
                                           JS_FN("SetFrameContrast", kSetUnsupported, 3, 0),
                                           JS_FN("SetFaceDepth", kSetUnsupported, 3, 0),
                                           JS_FN("SetFaceContrast", kSetUnsupported, 3, 0),
                                           JS_FN("SetWordWrap", kSetUnsupported, 3, 0),
                                           JS_FN("SetTextJustification", kSetUnsupported, 3, 0),
                                           JS_FN("SetRefreshRate", kSetUnsupported, 3, 0),
                                           JS_FN("SetGraphicDithering", kSetUnsupported, 3, 0),
                                           JS_FN("SetKeepAspectRatio", kSetUnsupported, 3, 0),
                                           JS_FN("SetMaskColor", kSetUnsupported, 3, 0),
                                           JS_FN("SetMaskColorEnabled", kSetUnsupported, 3, 0),
                                           JS_FN("GetFaceStyle", kGetUnsupported, 2, 0),
                                           JS_FN("GetFrameContrast", kGetUnsupported, 2, 0),
                                           JS_FN("GetFaceDepth", kGetUnsupported, 2, 0),
                                           JS_FN("GetFaceContrast", kGetUnsupported, 2, 0),
                                           JS_FN("GetTextJustification", kGetUnsupported, 2, 0),
                                           JS_FN("GetRefreshRate", kGetUnsupported, 2, 0),
                                           JS_FN("GetGraphicDithering", kGetUnsupported, 2, 0),
                                           JS_FN("GetWordWrap", kGetUnsupported, 2, 0),
                                           JS_FN("GetKeepAspectRatio", kGetUnsupported, 2, 0),
                                           JS_FN("GetMaskColor", kGetUnsupported, 2, 0),
                                           JS_FN("GetMaskColorEnabled", kGetUnsupported, 2, 0),
                                           JS_FN("SetShape", (ObjUnsupported<1, 0, 2>), 1, 0),
                                           JS_FN("SetShapeStyle", (ObjUnsupported<1, 0, 2>), 1, 0),
                                           JS_FN("GetShape", (ObjUnsupported<-1, 0, -1>), 0, 0),
                                           JS_FN("GetShapeStyle", (ObjUnsupported<-1, 0, -1>), 0, 0),
                                           JS_FN("GetPageFlip", (ObjUnsupported<-1, 0, -1>), 0, 0),
                                           JS_FN("SetPageFlip", ObjSetPageFlip, 1, 0),
                                           JS_FN("MoveToBack", (ObjUnsupported<-1, 0, 2>), 0, 0),
                                           JS_FN("MoveToFront", (ObjUnsupported<-1, 0, 2>), 0, 0),
                                           JS_FN("AddMode", (ObjUnsupported<2, 0, -1>), 2, 0),
                                           JS_FN("RemoveMode", (ObjUnsupported<2, 0, -1>), 2, 0),
                                           JS_FN("SetJoin", (ObjUnsupported<4, 0, -1>), 4, 0),
                                           JS_FN("SetJoinFlag", (ObjUnsupported<4, 0, -1>), 4, 0),
                                           JS_FN("AddObject", (ObjUnsupported<2, 0, -1>), 2, 0),
                                           JS_FN("GetObject", (ObjUnsupported<1, 0, -1>), 1, 0),
                                           JS_FN("RemoveObject", (ObjUnsupported<1, 0, -1>), 1, 0),
                                           JS_FS_END};

}  // namespace

// Returns the one script object that belongs to a runtime object, so repeated calls give scripts
// the same identity and the same handlers. With create false it only looks it up. The page counts
// at creation alone; a later call with another page does not change the record.
JSObject* GetScriptObject(JSContext* cx, CObjX* object, CPageX* page, bool create) {
  Host* host = g_host;
  if (!host || !object) return nullptr;
  auto it = host->objects.find(object);
  if (it != host->objects.end()) return *it->second;
  if (!create) return nullptr;
  // The null prototype means that the object inherits nothing, not even toString, so its members
  // are defined on it directly. It is rooted because the following definitions allocate and can
  // start a collection.
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kObjectClass, nullptr));
  // This has to happen before the record is attached, since ObjectAddProperty refuses additions
  // afterwards. On failure the exception is cleared and the caller just gets nullptr; no record
  // has been allocated yet, so there is nothing to free.
  if (!obj || !JS_DefineProperties(cx, obj, kObjectProperties) || !JS_DefineFunctions(cx, obj, kObjectFunctions)) {
    JS_ClearPendingException(cx);
    return nullptr;
  }
  // The record belongs to the script object's slot from SetRecord on and is deleted in
  // ReleaseScriptObjects.
  auto* record = new ObjectRecord;
  record->object = object;
  record->page = page;
  // From this point the natives find their object, and scripts can no longer add properties.
  SetRecord(obj, record);
  // The persistent root keeps the script object alive while the map holds it, even if no script
  // refers to it. Its handlers therefore survive garbage collection.
  host->objects[object] = std::make_unique<JS::PersistentRootedObject>(cx, obj);
  return obj;
}

// Frees all records and lets go of the script objects. Scripts may still hold references to them,
// so each object is detached from its record and not merely dropped.
void ReleaseScriptObjects(Host* host) {
  for (auto& [o, root] : host->objects) {
    if (JSObject* obj = *root) {
      delete JS::GetMaybePtrFromReservedSlot<ObjectRecord>(obj, 0);
      // Clearing the slot right after the delete keeps ObjectTrace and the natives from reaching
      // freed memory. With the slot empty, ObjectAddProperty also stops refusing additions.
      SetRecord(obj, nullptr);
    }
  }
  // Destroys the persistent roots, after which the collector may reclaim the objects. It comes
  // after the loop because the loop reaches each object through its root.
  host->objects.clear();
}

}  // namespace velkorscript
