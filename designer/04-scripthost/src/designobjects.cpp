// NorvaneObject: a drawing object as the design script sees it (the
// scripted control itself and the child objects it places).
#include "hostcore.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvproperties/property.h"

namespace qv::scripthost {

namespace {

// The first hook, RefuseAddProperty, is consulted when a property is added, which includes the
// members GetObjectWrapper defines; the record is attached only after those are in place. The
// remaining hooks are null, finalize among them, so collecting a wrapper frees nothing. The
// records belong to the host's object map instead.
const JSClassOps kObjectOps = {RefuseAddProperty, nullptr, nullptr, nullptr, nullptr,
                               nullptr,           nullptr, nullptr, nullptr, nullptr};

}  // namespace

// The address of this class tells a drawing object's wrapper from other script objects:
// ObjectRecordOf hands it to RecordOf as the expected class. It must therefore stay a single
// shared definition.
const JSClass kObjectClass = {"NorvaneObject",   JSCLASS_HAS_RESERVED_SLOTS(1),
                              &kObjectOps,       JS_NULL_CLASS_SPEC,
                              JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

// Whether the object is still the host control or on the host control's
// page: an object the designer deleted is never read again.
bool StillThere(CDrawObj* object) {
  // The pointer is compared but not followed, so a record may still hold the address of an object
  // that is gone. Without a running host, or with a null pointer, the answer is false.
  Host* host = RunningHost();
  if (!host || !object) return false;
  CDrawObj* control = host->hostControl;
  // The control is accepted before its page is looked at, so it still counts when it sits on no
  // page at all.
  if (object == control) return true;
  CObjectPage* page = control ? control->GetPageItem() : nullptr;
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  // This walks the page's list on each script call that goes through ObjectOfCall, so the cost
  // grows with the number of objects on the page.
  return list && list->Find(object) != nullptr;
}

ObjectRecord* ObjectOfCall(JSContext* cx, const JS::CallArgs& args) {
  // Each native starts here. Null means LostData has already dealt with the call, so the native
  // has to return false at once and leave its result unset. The record is returned rather than the
  // object because the event natives need its handler slots.
  ObjectRecord* r = ObjectRecordOf(ThisObject(args));
  if (!r || !StillThere(r->object)) {
    LostData(cx);
    return nullptr;
  }
  return r;
}

CScript* AsControl(CDrawObj* object) {
  // The class ID 35 is what justifies the static_cast. For another kind of object the result is
  // null, and the callers turn that into a null result for the script instead of an error.
  return object && object->GetClassID() == 35 ? static_cast<CScript*>(object) : nullptr;
}

// The scripted control a child belongs to (its name begins with the
// control's name and "|"); null for the control itself or another object.
CScript* OwnerOf(CDrawObj* object) {
  // Two things must hold: the script-child mark and the name prefix. The bar is part of the prefix
  // so that similar names stay apart. With a control named Panel the prefix is "Panel|", six
  // characters, so "Panel|Ok" belongs to it, while "Panel2|Ok" gives "Panel2" and does not.
  Host* host = RunningHost();
  CScript* control = host ? host->hostControl : nullptr;
  if (!control || object == control || !object->m_bScriptChild) return nullptr;
  const CString prefix = control->GetObjectName() + "|";
  return object->GetObjectName().Left(prefix.GetLength()) == prefix ? control : nullptr;
}

// The state the two addressing integers name.
CDrawObjPropState* StateOf(CDrawObj* object, int mode, int state) {
  // Just the low byte of the state is tested, so 0 and 256 both name the inactive state and 1
  // names the active one. The result can be null for a mode the object lacks, and callers have to
  // check it.
  return (state & 0xFF) == 0 ? object->GetInactivePropState(mode) : object->GetActivePropState(mode);
}

// Returns true so that a getter can end with "return Int(...)", since for a native that value
// means the call succeeded.
bool Int(JS::MutableHandleValue out, int v) {
  out.setInt32(v);
  return true;
}

bool Text(JSContext* cx, JS::MutableHandleValue out, const CString& text) {
  // A null string means it could not be created. Returning false passes that failure on to the
  // engine instead of handing the script an empty value.
  JSString* s = NewText(cx, text.GetString());
  if (!s) return false;
  out.setString(s);
  return true;
}

bool Obj(JS::MutableHandleValue out, JSObject* obj) {
  // A missing object reaches the script as null and the call still succeeds, so getters can pass
  // on a failed lookup without a check of their own.
  if (obj)
    out.setObject(*obj);
  else
    out.setNull();
  return true;
}

// Declared ahead because ShowGraphic calls it before its definition.
void RefreshViews(CDrawObj* object);

// The kinds whose states carry a picture and a dynamic graphic: the push
// button (20) and the image object (19, whose states are image states).
constexpr int kPushButtonClass = 20;
constexpr int kImageClass = 19;

bool HasGraphics(CDrawObj* object) {
  return object->GetClassID() == kPushButtonClass || object->GetClassID() == kImageClass;
}

// A push button state's dynamic-graphic values (null for another object).
qv::model::DynamicGraphicValues* ButtonDynamic(CDrawObj* object, CDrawObjPropState* state) {
  // The class test comes first, and the cast then confirms that the state really has the button
  // type. The pointer leads into the state itself, so writing through it changes the state, and it
  // must not be kept longer than the state lives.
  if (object->GetClassID() != kPushButtonClass) return nullptr;
  auto* button = dynamic_cast<CButtonPropState*>(state);
  return button ? &button->m_dynamic : nullptr;
}

// An image object's state, through which its dynamic graphic is read and
// set (null for another object).
CImagePropState* ImageState(CDrawObj* object, CDrawObjPropState* state) {
  return object->GetClassID() == kImageClass ? dynamic_cast<CImagePropState*>(state) : nullptr;
}

// The picture of a state: the resource's file name (none: no name, so
// nothing takes the state for one showing a picture), the state's image
// bound to it (the picture it showed before gives its reference back), and
// the object drawn again.
void ShowGraphic(CDrawObj* object, CDrawObjPropState* state, CObjectResource* resource) {
  // The order matters: the name and the bound image are changed first, so that the fitting and the
  // redraw that follow work on the new picture. A null resource runs through the same steps to
  // clear it.
  state->SetImageName(resource ? resource->GetFileName() : CString());
  // A state without an image container still gets its new name; just the binding is left out.
  if (CResContainer* container = state->GetImageContainer()) container->BindOwned(object, resource);
  object->FitStateImage(state);
  object->Invalidate();
  RefreshViews(object);
}

// The dynamic graphic's path of a state: a button's path, an image's
// default path; empty for other objects.
CString GraphicPathOf(CDrawObj* object, CDrawObjPropState* state) {
  // The button is tried before the image, but the order has no effect, since an object has one
  // class ID and at most one of the two helpers can answer.
  if (qv::model::DynamicGraphicValues* dynamic = ButtonDynamic(object, state)) return dynamic->defaultPath;
  if (CImagePropState* image = ImageState(object, state)) return image->GetDefaultPath();
  return CString();
}

// Sets it; "(null)", "" and "null" change nothing.
void SetGraphicPathOf(CDrawObj* object, CDrawObjPropState* state, const CString& path) {
  // As a result a script can replace a path through here but cannot clear one that is set.
  if (path.IsEmpty() || path == "(null)" || path == "null") return;
  if (qv::model::DynamicGraphicValues* dynamic = ButtonDynamic(object, state))
    dynamic->defaultPath = path;
  else if (CImagePropState* image = ImageState(object, state))
    image->SetDefaultPath(path);
}

// Values other than 2, 4 and 8 are stored as 0, and GetFaceMode reports a stored 0 as 1. Writing 3
// therefore stores 0 and reads back as 1.
int StoreMode(int v) { return v == 2 || v == 4 || v == 8 ? v : 0; }

// Text justification: the script's values and the state's nine sectors.
int SectorOfJustification(int v) {
  // Must stay the inverse of the table in JustificationOfSector. Value 1 has no case of its own
  // and takes the default, sector 4, together with unknown values: 6 gives sector 0 and reads back
  // as 6, while 42 gives sector 4 and reads back as 1.
  switch (v) {
    case 6: return 0;
    case 4: return 1;
    case 5: return 2;
    case 3: return 3;
    case 2: return 5;
    case 9: return 6;
    case 7: return 7;
    case 8: return 8;
    default: return 4;
  }
}

int JustificationOfSector(int sector) {
  // Indexed by sector, so the position in the list carries the meaning: sector 5 gives 2, and the
  // switch above maps 2 back to 5. A sector outside 0 to 8 reads as 0, which no entry of the table
  // uses.
  static const int kBack[] = {6, 4, 5, 3, 1, 2, 9, 7, 8};
  return sector >= 0 && sector <= 8 ? kBack[sector] : 0;
}

// Applied both when reading and when writing, so a style the script does not know, such as 3,
// becomes 0 in either direction.
int FrameStyleValue(int v) { return v == 1 || v == 2 ? v : 0; }
// Unknown styles become 2 here, not 0. ReadProperty gives the same 2 when the object has no state.
int FaceStyleValue(int v) { return v >= 0 && v <= 2 ? v : 2; }
int TextEffectValue(int v) { return v >= 1 && v <= 4 ? v : 0; }

// Folds two fields into one script number. Shape 3 is extended by its corner index, so shape 3
// with corner index 2 reads as 5, and SetShape splits 5 back into the same pair. A shape outside 0
// to 3 reads as 0.
int ShapeOf(CDrawObj* object) {
  if (object->m_nShape == 3) return 3 + CDrawObj::CornerRadiusIndexInRange(object->m_nCornerRadius);
  return object->m_nShape >= 0 && object->m_nShape <= 2 ? object->m_nShape : 0;
}

void RefreshViews(CDrawObj* object) {
  // An object that is on no page has no views to update, so the call then does nothing.
  if (CObjectPage* page = object->GetPageItem()) page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

JSObject* PageWrapperOf(JSContext* cx, CDrawObj* object) {
  CObjectPage* page = object->GetPageItem();
  return page ? GetPageWrapper(cx, page) : nullptr;
}

CProperty* TreeOf(CDrawObj* object) {
  // The control answers with its own property tree and a child with the tree of the control that
  // owns it, so they share one set of properties. An object that is neither gives null.
  if (CScript* control = AsControl(object)) return control->GetPropertyTree();
  CScript* owner = OwnerOf(object);
  return owner ? owner->GetPropertyTree() : nullptr;
}

// The object's drawing order above its owning control (null when it is no
// child or lies below the control).
bool ReadZ(CDrawObj* object, JS::MutableHandleValue out) {
  CScript* owner = OwnerOf(object);
  CObjectPage* page = object->GetPageItem();
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!owner || !list) {
    out.setNull();
    return true;
  }
  // One pass finds both positions. With the control at place 2 and the child at place 5, the
  // script reads 3. An index left at -1 means that object was not in the list.
  int index = -1, ownerIndex = -1, i = 0;
  for (POSITION pos = list->GetHeadPosition(); pos; ++i) {
    CObject* o = list->GetNext(pos);
    if (o == object) index = i;
    if (o == owner) ownerIndex = i;
  }
  if (index < 0 || ownerIndex < 0 || index < ownerIndex) {
    out.setNull();
    return true;
  }
  return Int(out, index - ownerIndex);
}

void WriteZ(CDrawObj* object, int z) {
  // The counterpart of ReadZ: z counts places above the owning control, with 1 directly above it.
  // An object without an owner is left where it is, so the control itself cannot be moved this
  // way.
  CScript* owner = OwnerOf(object);
  CObjectPage* page = object->GetPageItem();
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!owner || !list) return;
  POSITION at = list->Find(object);
  if (!at) return;
  // The object leaves the list before the places are counted, otherwise it could count itself.
  // Take the order A, control, B, X and z = 2 for X: without X the walk goes from the control one
  // step to B, X goes in after B, and ReadZ then gives 3 - 1 = 2.
  list->RemoveAt(at);
  POSITION pos = list->Find(owner);
  // The object has already been taken out by now, so if the control is not in the list it has to
  // be put back somewhere. The tail keeps it on the page.
  if (!pos) {
    list->AddTail(object);
    return;
  }
  // Values below 1 are treated as 1, the place directly above the control. A value larger than the
  // list allows stops at the last entry, which brings the object to the front.
  for (int step = z < 1 ? 1 : z; step > 1 && pos; --step) {
    // GetNext moves the position it is given and leaves null after the last entry. Stepping on a
    // copy keeps pos on a real entry for InsertAfter.
    POSITION next = pos;
    list->GetNext(next);
    if (!next) break;
    pos = next;
  }
  list->InsertAfter(pos, object);
}

// ---- properties ---------------------------------------------------------------------------------

enum PropId {
  // In this code the numbers are used as template arguments and switch labels, so gaps such as 16
  // to 18 have no effect. A new property needs an id here, a case in ReadProperty and, if it can
  // be set, in WriteProperty, and a row in kObjectProperties.
  kText = 0,
  kX = 1,
  kY = 2,
  kWidth = 3,
  kHeight = 4,
  kVisible = 5,
  kAlpha = 6,
  kGraphic = 7,
  kType = 8,
  kMode = 9,
  kState = 10,
  kFaceColor = 11,
  kFrameColor = 12,
  kFrameStyle = 13,
  kFrameThickness = 14,
  kTextColor = 15,
  kName = 19,
  kPage = 20,
  kGraphicX = 21,
  kGraphicY = 22,
  kGraphicWidth = 23,
  kGraphicHeight = 24,
  kZ = 25,
  kGraphicPath = 26,
  kFrameContrast = 28,
  kFaceContrast = 29,
  kWordWrap = 30,
  kTextJustification = 31,
  kSourcePage = 32,
  kFaceStyle = 33,
  kFaceMode = 35,
  kModeCount = 36,
  kProperties = 37,
  kShape = 38,
  kStyle = 39,
  kMaskColor = 40,
  kMaskColorEnabled = 41
};

bool ReadProperty(JSContext* cx, CDrawObj* o, int id, JS::MutableHandleValue out) {
  // Properties that describe a look are read from inactive state 0, whatever mode is selected now;
  // the methods with mode and state arguments reach the others. The state may be null, which is
  // why the cases below carry their own fallback values.
  CDrawObjPropState* s = o->GetInactivePropState(0);
  const CRect& r = o->GetPosition();
  switch (id) {
    case kText: return Text(cx, out, s ? s->GetText() : CString());
    case kX: return Int(out, r.left);
    case kY: return Int(out, r.top);
    case kWidth: return Int(out, r.Width());
    case kHeight: return Int(out, r.Height());
    case kVisible: return Int(out, 1);
    // These ids share one answer: they read 0 even after the script has written something else.
    case kAlpha:
    case kState:
    case kGraphicX:
    case kGraphicY:
    case kGraphicWidth:
    case kGraphicHeight:
    case kStyle: return Int(out, 0);
    // The state holds the picture's file name, not the picture, so the resource is searched in the
    // document at each read. ShowGraphic stores that name, which is how a picture set by script is
    // found again here.
    case kGraphic:
      return Obj(out, HasGraphics(o) && s ? NewGraphicObject(cx, o->GetDocument() ? o->GetDocument()->FindImageResource(
                                                                                        s->GetImageName(), FALSE)
                                                                                  : nullptr)
                                          : nullptr);
    case kType: return Int(out, 255);
    // This is the selected inactive mode, the one that writing Mode changes. The selected active
    // mode can be read with GetMode.
    case kMode: return Int(out, o->m_nCurrentInactiveKey);
    case kFaceColor: return Int(out, s ? static_cast<int>(s->GetFaceColor()) : 0);
    case kFrameColor: return Int(out, s ? static_cast<int>(s->GetFrameColor()) : 0);
    case kFrameStyle: return Int(out, s ? FrameStyleValue(s->GetFrameStyle()) : 0);
    case kFrameThickness: return Int(out, s ? s->GetFrameWidth() : 0);
    case kTextColor: return Int(out, s ? static_cast<int>(s->GetTextColor()) : 0);
    case kName: return Text(cx, out, o->GetObjectName());
    // Both names answer with the wrapper of the page the object is on now, or null when it is on
    // none.
    case kPage:
    case kSourcePage: return Obj(out, PageWrapperOf(cx, o));
    case kZ: return ReadZ(o, out);
    case kGraphicPath: return Text(cx, out, s ? GraphicPathOf(o, s) : CString());
    case kFrameContrast: return Int(out, s ? s->GetFrameStyleContrast() : 0);
    case kFaceContrast: return Int(out, s ? s->GetStyleContrast() : 0);
    case kWordWrap: out.setNull(); return true;
    case kTextJustification: return Int(out, s ? JustificationOfSector(s->GetTextSector()) : 0);
    case kFaceStyle: return Int(out, s ? FaceStyleValue(s->GetStyle()) : 2);
    case kFaceMode: return Int(out, 1);
    case kModeCount:
      // Counts the inactive modes alone; the GetModeCount method can count either list.
      return Int(out, o->GetInactiveStateList() ? static_cast<int>(o->GetInactiveStateList()->GetCount()) : 0);
    case kProperties: return Obj(out, GetPropertyWrapper(cx, TreeOf(o), true));
    case kShape: return Int(out, ShapeOf(o));
    case kMaskColor: return Int(out, s ? static_cast<int>(s->GetTransparentColor()) : 0);
    case kMaskColorEnabled: out.setBoolean(s && s->IsTransparent()); return true;
    default: out.setUndefined(); return true;
  }
}

// Values 3 to 8 stand for shape 3 with a corner index, so 5 stores shape 3 and corner 2, the
// reverse of ShapeOf. Values outside 0 to 8 leave the shape alone, but the views are still
// refreshed.
void SetShape(CDrawObj* o, int v) {
  if (v >= 0 && v <= 2) {
    o->m_nShape = v;
  } else if (v >= 3 && v <= 8) {
    o->m_nShape = 3;
    o->m_nCornerRadius = v - 3;
  }
  RefreshViews(o);
}

// Works in three stages whose order matters: properties whose value is no integer, then integers
// kept on the object, then integers kept in its state. A value that cannot be converted changes
// nothing, and ObjSet still reports success to the engine.
void WriteProperty(JSContext* cx, CDrawObj* o, int id, JS::HandleValue v) {
  CDrawObjPropState* s = o->GetInactivePropState(0);
  // Text and path have to be handled before the integer conversion below, which would drop
  // ordinary text.
  if (id == kText) {
    std::string text;
    if (s && ToText(cx, v, text)) s->SetText(CString(text.c_str()));
    return;
  }
  if (id == kGraphic) {
    if (!HasGraphics(o) || !s) return;
    // As SetGraphic on the first state: null clears the picture, another
    // object than a graphic changes nothing.
    if (v.isNull())
      ShowGraphic(o, s, nullptr);
    else if (v.isObject())
      if (CObjectResource* resource = GraphicResourceOf(&v.toObject())) ShowGraphic(o, s, resource);
    return;
  }
  if (id == kGraphicPath) {
    std::string path;
    if (s && ToText(cx, v, path)) SetGraphicPathOf(o, s, CString(path.c_str()));
    return;
  }
  // The value is not stored; writing Style just has the views drawn again.
  if (id == kStyle) {
    RefreshViews(o);
    return;
  }
  int n = 0;
  // Every property below this point takes an integer, so one conversion serves them all.
  if (!ToInt(cx, v, n)) return;
  CRect r = o->GetPosition();
  switch (id) {
    case kX:
      // Shifts the whole rectangle, so the size is kept. With left 10, right 60 and a new x of 30,
      // the offset is 20 and the result runs from 30 to 80.
      r.OffsetRect(n - r.left, 0);
      o->MoveToRect(r);
      return;
    case kY:
      r.OffsetRect(0, n - r.top);
      o->MoveToRect(r);
      return;
    case kWidth:
      // The left edge stays and the right one moves: with left 10, a width of 40 puts the right
      // edge at 50. Height treats the bottom edge likewise.
      r.right = r.left + n;
      o->MoveToRect(r);
      return;
    case kHeight:
      r.bottom = r.top + n;
      o->MoveToRect(r);
      return;
    case kMode:
      // The mode is checked against the number of inactive modes before it is selected; a value
      // outside that range is ignored without a message.
      if (n >= 0 && o->GetInactiveStateList() && n < o->GetInactiveStateList()->GetCount()) o->SelectInactiveState(n);
      return;
    case kZ: WriteZ(o, n); return;
    case kShape: SetShape(o, n); return;
    // Kept on the object; the reads stay the visibility query and 0.
    case kVisible: o->m_bVisibleSetting = n != 0 ? 1 : 0; return;
    case kState: o->m_bStateFlag = n != 0 ? 1 : 0; return;
    default: break;
  }
  // The properties above belong to the object and can be set when it has no inactive state 0.
  // Those below write into that state and need this check.
  if (!s) return;
  switch (id) {
    case kFaceColor:
      s->SetFaceColor(static_cast<COLORREF>(n));
      // This is the same flag that FaceMode stores its value in, so setting a face colour also
      // resets the face mode, and GetFaceMode then reports 1. To keep both, a script has to set
      // the colour before the mode.
      s->SetFaceColorFlag(0);
      return;
    case kFrameColor:
      s->SetFrameColor(static_cast<COLORREF>(n));
      s->SetFrameColorFlag(0);
      return;
    case kFrameStyle: s->SetFrameStyle(FrameStyleValue(n)); return;
    case kFrameThickness: s->SetFrameWidth(n); return;
    case kTextColor: s->SetTextColor(static_cast<COLORREF>(n)); return;
    case kFrameContrast: s->SetFrameStyleContrast(n); return;
    case kFaceContrast: s->SetStyleContrast(n); return;
    case kTextJustification: s->SetTextSector(SectorOfJustification(n)); return;
    case kFaceStyle: s->SetStyle(FaceStyleValue(n)); return;
    case kFaceMode: s->SetFaceColorFlag(static_cast<WORD>(StoreMode(n))); return;
    case kMaskColor: s->SetTransparentColor(static_cast<COLORREF>(n)); return;
    case kMaskColorEnabled: s->SetTransparent(n != 0); return;
    default: return;  // Alpha and the graphic rectangle change nothing here
  }
}

// One native is made per property, with its id fixed at compile time, so no property name has to
// be looked up during the call. Returning false tells the engine that the call failed.
template <int Id>
bool ObjGet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  return ReadProperty(cx, r->object, Id, args.rval());
}

template <int Id>
bool ObjSet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  // args.get gives undefined when the argument is missing, so WriteProperty can be called without
  // a length check.
  WriteProperty(cx, r->object, Id, args.get(0));
  args.rval().setUndefined();
  return true;
}

constexpr unsigned kEnum = JSPROP_ENUMERATE;
// JSPROP_PERMANENT makes a property non-configurable, so a script can neither delete nor redefine
// it. Properties with kEnum alone stay configurable.
constexpr unsigned kFixed = JSPROP_ENUMERATE | JSPROP_PERMANENT;

#define QV_RW(name, id) JS_PSGS(name, ObjGet<id>, ObjSet<id>, kEnum)
// Without a setter, a script's assignment is ignored in ordinary code and throws in strict mode.
#define QV_RO(name, id, attrs) JS_PSG(name, ObjGet<id>, attrs)

// The strings are the names scripts use and are case-sensitive, so x, y and z stay in lower case.
// Page, WordWrap, Alpha and the graphic rectangle do have setters, but their writes end in
// WriteProperty's default branch and change nothing. JS_PS_END must stay last, since the engine
// reads up to it.
const JSPropertySpec kObjectProperties[] = {QV_RW("Text", kText),
                                            QV_RW("x", kX),
                                            QV_RW("y", kY),
                                            QV_RW("z", kZ),
                                            QV_RW("Width", kWidth),
                                            QV_RW("Height", kHeight),
                                            QV_RW("Visible", kVisible),
                                            QV_RW("Alpha", kAlpha),
                                            QV_RW("Graphic", kGraphic),
                                            QV_RO("Type", kType, kEnum),
                                            QV_RW("Mode", kMode),
                                            QV_RW("State", kState),
                                            QV_RW("FaceColor", kFaceColor),
                                            QV_RW("FrameColor", kFrameColor),
                                            QV_RW("FrameStyle", kFrameStyle),
                                            QV_RW("FrameThickness", kFrameThickness),
                                            QV_RW("TextColor", kTextColor),
                                            QV_RO("Name", kName, kEnum),
                                            QV_RW("Page", kPage),
                                            QV_RW("GraphicX", kGraphicX),
                                            QV_RW("GraphicY", kGraphicY),
                                            QV_RW("GraphicWidth", kGraphicWidth),
                                            QV_RW("GraphicHeight", kGraphicHeight),
                                            QV_RW("GraphicPath", kGraphicPath),
                                            QV_RW("FrameContrast", kFrameContrast),
                                            QV_RW("FaceContrast", kFaceContrast),
                                            QV_RW("WordWrap", kWordWrap),
                                            QV_RW("TextJustification", kTextJustification),
                                            QV_RO("SourcePage", kSourcePage, kFixed),
                                            QV_RW("FaceStyle", kFaceStyle),
                                            QV_RW("FaceMode", kFaceMode),
                                            QV_RO("ModeCount", kModeCount, kFixed),
                                            QV_RO("Properties", kProperties, kFixed),
                                            QV_RW("Shape", kShape),
                                            QV_RW("Style", kStyle),
                                            QV_RW("MaskColor", kMaskColor),
                                            QV_RW("MaskColorEnabled", kMaskColorEnabled),
                                            JS_PS_END};

#undef QV_RW
#undef QV_RO

// ---- methods ---------------------------------------------------------------------------------

// Reads the trailing mode and state integers at [first, first + 2).
bool ModeState(JSContext* cx, const JS::CallArgs& args, unsigned first, int& mode, int& state) {
  // Callers pass the place where the pair begins: 0 for getters, 1 where a value comes first. On
  // failure the two outputs keep their old values, and the native has to return false.
  int v[2];
  if (!IntArgs(cx, args, first, 2, v)) return false;
  mode = v[0];
  state = v[1];
  return true;
}

// Normalizing allows negative sizes: x = 100 with a width of -30 gives the edges 100 and 70, which
// are swapped to 70 and 100. The object therefore ends up to the left of the given x.
bool MoveTo(CDrawObj* o, int x, int y, int w, int h) {
  CRect r(x, y, x + w, y + h);
  r.NormalizeRect();
  o->MoveToRect(r);
  return true;
}

// Takes either four integers or one position object, and the number of arguments decides which.
// Move and SetPosition both lead here.
bool ObjSetPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  int v[4] = {0, 0, 0, 0};
  if (args.length() == 4) {
    if (!IntArgs(cx, args, 0, 4, v)) return false;
  } else if (args.length() == 1) {
    // The object is rooted because reading its fields can run the garbage collector, which may
    // move or free what is not rooted.
    JS::RootedObject pos(cx);
    if (!ToObj(cx, args[0], &pos) || !pos || !ReadPosition(cx, pos, &v[0], &v[1], &v[2], &v[3], nullptr))
      return InvalidParam(cx, 1);
  } else {
    return InvalidParams(cx);
  }
  MoveTo(r->object, v[0], v[1], v[2], v[3]);
  args.rval().setInt32(0);
  return true;
}

bool ObjGetPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  // A copy is normalized, so the script sees sizes that are not negative while the object's own
  // rectangle stays as it was.
  CRect rect = r->object->GetPosition();
  rect.NormalizeRect();
  return Obj(args.rval(), NewPosition(cx, rect.left, rect.top, rect.Width(), rect.Height(), 0));
}

// SetGraphicPosition and SetTextPosition: the arguments are checked, and
// nothing changes.
template <unsigned Long, unsigned Short>
bool ObjSetNothing(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() == Long) {
    // Six is the largest Long used in the function table; a longer form would need a larger array.
    int v[6];
    if (!IntArgs(cx, args, 0, Long, v)) return false;
  } else if (args.length() == Short) {
    // In the short form the position object comes first and the mode and state follow at places 1
    // and 2. It is enough that the first argument is an object; its fields are not read.
    JS::RootedObject pos(cx);
    if (!ToObj(cx, args[0], &pos) || !pos) return InvalidParam(cx, 1);
    int mode = 0, state = 0;
    if (!ModeState(cx, args, 1, mode, state)) return false;
  } else {
    return InvalidParams(cx);
  }
  args.rval().setInt32(0);
  return true;
}

// The mode and state must be integers, but the state is not looked up, so a mode that does not
// exist also gets the zero position.
bool ObjGetZeroPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 2) return InvalidParams(cx);
  int mode = 0, state = 0;
  if (!ModeState(cx, args, 0, mode, state)) return false;
  return Obj(args.rval(), NewPosition(cx, 0, 0, 0, 0, 0));
}

// A state setter: (value, mode, state) with an integer value.
using IntStateSetter = int (*)(CDrawObj*, CDrawObjPropState*, int);
// A state getter: (mode, state).
using StateGetter = bool (*)(JSContext*, CDrawObj*, CDrawObjPropState*, JS::MutableHandleValue);

// Turns a small setter into a script method, so the checks are written once. The script passes the
// value first, then mode and state. The result is 1 when that state does not exist, otherwise
// whatever the setter returns.
template <IntStateSetter Set>
bool ObjIntStateSetter(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 3) return InvalidParams(cx);
  int v[3];
  if (!IntArgs(cx, args, 0, 3, v)) return false;
  CDrawObjPropState* s = StateOf(r->object, v[1], v[2]);
  args.rval().setInt32(s ? Set(r->object, s, v[0]) : 1);
  return true;
}

// The reading counterpart: it checks the two integers, finds the state and passes it on. A missing
// state gives null to the script rather than an error, so the getters used with it can rely on a
// non-null state.
template <StateGetter Get>
bool ObjStateGetter(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 2) return InvalidParams(cx);
  int mode = 0, state = 0;
  if (!ModeState(cx, args, 0, mode, state)) return false;
  CDrawObjPropState* s = StateOf(r->object, mode, state);
  if (!s) {
    args.rval().setNull();
    return true;
  }
  return Get(cx, r->object, s, args.rval());
}

// Builds a function with the StateGetter signature from one expression. The expression must refer
// to the state as s, since that is the parameter's name in the generated body.
#define QV_STATE_INT(Name, expr)                                                            \
  bool Get##Name(JSContext*, CDrawObj*, CDrawObjPropState* s, JS::MutableHandleValue out) { \
    return Int(out, static_cast<int>(expr));                                                \
  }
QV_STATE_INT(TextColor, s->GetTextColor())
QV_STATE_INT(FaceColor, s->GetFaceColor())
QV_STATE_INT(FrameColor, s->GetFrameColor())
QV_STATE_INT(FrameThickness, s->GetFrameWidth())
QV_STATE_INT(FrameStyle, FrameStyleValue(s->GetFrameStyle()))
QV_STATE_INT(FaceStyle, FaceStyleValue(s->GetStyle()))
QV_STATE_INT(TextEffect, TextEffectValue(s->GetTextStyle()))
QV_STATE_INT(FrameContrast, s->GetFrameStyleContrast())
QV_STATE_INT(FaceContrast, s->GetStyleContrast())
QV_STATE_INT(FaceDepth, s->GetStyleDepth())
QV_STATE_INT(TextJustification, JustificationOfSector(s->GetTextSector()))
QV_STATE_INT(MaskColor, s->GetTransparentColor())

#undef QV_STATE_INT

bool GetZero(JSContext*, CDrawObj*, CDrawObjPropState*, JS::MutableHandleValue out) { return Int(out, 0); }

// Reads what is really stored, unlike the FaceMode property, which answers 1 whatever was set. A
// stored 0 is reported as 1.
bool GetFaceMode(JSContext*, CDrawObj*, CDrawObjPropState* s, JS::MutableHandleValue out) {
  const int mode = s->GetFaceColorFlag();
  return Int(out, mode == 2 || mode == 4 || mode == 8 ? mode : 1);
}
bool GetText(JSContext* cx, CDrawObj*, CDrawObjPropState* s, JS::MutableHandleValue out) {
  return Text(cx, out, s->GetText());
}
bool GetMaskColorEnabled(JSContext*, CDrawObj*, CDrawObjPropState* s, JS::MutableHandleValue out) {
  out.setBoolean(s->IsTransparent());
  return true;
}
bool GetNull(JSContext*, CDrawObj*, CDrawObjPropState*, JS::MutableHandleValue out) {
  out.setNull();
  return true;
}
bool GetGraphicPath(JSContext* cx, CDrawObj* o, CDrawObjPropState* s, JS::MutableHandleValue out) {
  return Text(cx, out, GraphicPathOf(o, s));
}
// The setting is kept in push button states alone, so image objects and all other kinds answer
// false.
bool GetKeepAspectRatio(JSContext*, CDrawObj* o, CDrawObjPropState* s, JS::MutableHandleValue out) {
  const qv::model::DynamicGraphicValues* dynamic = ButtonDynamic(o, s);
  out.setBoolean(dynamic && dynamic->keepAspectRatio != 0);
  return true;
}
// Button and image keep the rate in different places, so both are tried; for other objects the
// answer is 0.
bool GetRefreshRate(JSContext*, CDrawObj* o, CDrawObjPropState* s, JS::MutableHandleValue out) {
  if (const qv::model::DynamicGraphicValues* dynamic = ButtonDynamic(o, s)) return Int(out, dynamic->refreshRate);
  if (const CImagePropState* image = ImageState(o, s)) return Int(out, image->GetRefreshRate());
  return Int(out, 0);
}
// Works as the Graphic property does, but for the mode and state the caller names instead of
// inactive state 0. Without a document there is nowhere to search and the script gets null.
bool GetGraphicOf(JSContext* cx, CDrawObj* o, CDrawObjPropState* s, JS::MutableHandleValue out) {
  CObjectProject* document = o->GetDocument();
  return Obj(out, HasGraphics(o) && document
                      ? NewGraphicObject(cx, document->FindImageResource(s->GetImageName(), FALSE))
                      : nullptr);
}
// The reverse of ObjSetFont: weight 700 counts as bold and quality 3 as the sixth field being set.
// The comparisons are exact, so a font of weight 600 is reported as not bold. A state without a
// font gives undefined, which differs from the null for a missing state.
bool GetFont(JSContext* cx, CDrawObj*, CDrawObjPropState* s, JS::MutableHandleValue out) {
  const LOGFONTA* f = s->GetFont();
  if (!f) {
    out.setUndefined();
    return true;
  }
  const std::string face(qv::FaceNameOf(*f));
  return Obj(out, NewFontOf(cx, face.c_str(), f->lfHeight, f->lfWeight == 700, f->lfStrikeOut != 0, f->lfItalic != 0,
                            f->lfUnderline != 0, f->lfQuality == 3, nullptr));
}
// The reverse of SetDithering. Method 7 is the script's 1 and methods 0 to 6 are its 2 to 8, so
// method 3 reads as 5. Dithering that is switched off, or a method outside that range, reads as 0.
bool GetDithering(JSContext*, CDrawObj*, CDrawObjPropState* s, JS::MutableHandleValue out) {
  if (!s->IsDither()) return Int(out, 0);
  const int method = s->GetDitherStyle();
  return Int(out, method == 7 ? 1 : method >= 0 && method <= 6 ? method + 2 : 0);
}

int SetTextColor(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetTextColor(static_cast<COLORREF>(v));
  return 0;
}
// Clears the flag that holds the face mode, as writing the FaceColor property does, so a script
// that wants both has to call SetFaceMode afterwards.
int SetFaceColor(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetFaceColor(static_cast<COLORREF>(v));
  s->SetFaceColorFlag(0);
  return 0;
}
int SetFrameColor(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetFrameColor(static_cast<COLORREF>(v));
  s->SetFrameColorFlag(0);
  return 0;
}
// Values other than 2, 4 and 8 end up as 0, which GetFaceMode shows as 1.
int SetFaceMode(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetFaceColorFlag(static_cast<WORD>(StoreMode(v)));
  return 0;
}
int SetFrameThickness(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetFrameWidth(v);
  return 0;
}
int SetFrameStyle(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetFrameStyle(FrameStyleValue(v));
  return 0;
}
int SetFaceStyle(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetStyle(FaceStyleValue(v));
  return 0;
}
// An effect outside 1 to 4 is stored as 0.
int SetTextEffect(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetTextStyle(TextEffectValue(v));
  return 0;
}
int SetFrameContrast(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetFrameStyleContrast(v);
  return 0;
}
int SetFaceContrast(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetStyleContrast(v);
  return 0;
}
int SetFaceDepth(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetStyleDepth(v);
  return 0;
}
int SetTextJustification(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetTextSector(SectorOfJustification(v));
  return 0;
}
int SetMaskColor(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetTransparentColor(static_cast<COLORREF>(v));
  return 0;
}
int SetMaskColorEnabled(CDrawObj*, CDrawObjPropState* s, int v) {
  s->SetTransparent(v != 0);
  return 0;
}
// Used for SetAlpha: the arguments are still checked and the state must exist, but the value is
// dropped.
int SetUnchanged(CDrawObj*, CDrawObjPropState*, int) { return 0; }
// On objects other than push buttons nothing is stored, yet the result is 0 as for a successful
// call.
int SetKeepAspectRatio(CDrawObj* o, CDrawObjPropState* s, int v) {
  if (qv::model::DynamicGraphicValues* dynamic = ButtonDynamic(o, s)) dynamic->keepAspectRatio = v != 0 ? 1 : 0;
  return 0;
}
int SetRefreshRate(CDrawObj* o, CDrawObjPropState* s, int v) {
  if (qv::model::DynamicGraphicValues* dynamic = ButtonDynamic(o, s))
    dynamic->refreshRate = v;
  else if (CImagePropState* image = ImageState(o, s))
    image->SetRefreshRate(v);
  return 0;
}
int SetDithering(CDrawObj*, CDrawObjPropState* s, int v) {
  // Indexed by the script's value, so entry 0 is a filler that the range check below keeps from
  // being used. A value of 5 picks method 3, and GetDithering turns 3 back into 5.
  static const int kMethod[] = {-1, 7, 0, 1, 2, 3, 4, 5, 6};
  if (v >= 1 && v <= 8) {
    s->SetDitherStyle(kMethod[v]);
    s->SetDither(TRUE);
  } else {
    // Switches dithering off and leaves the stored method alone; GetDithering answers 0 without
    // reading it.
    s->SetDither(FALSE);
  }
  return 0;
}

// Does not go through ObjIntStateSetter because the first argument is text. The results are the
// same: 0 when stored, 1 when the state does not exist.
bool ObjSetText(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 3) return InvalidParams(cx);
  std::string text;
  if (!ToText(cx, args[0], text)) return InvalidParam(cx, 1);
  int mode = 0, state = 0;
  if (!ModeState(cx, args, 1, mode, state)) return false;
  CDrawObjPropState* s = StateOf(r->object, mode, state);
  if (s) s->SetText(CString(text.c_str()));
  args.rval().setInt32(s ? 0 : 1);
  return true;
}

bool ObjSetGraphic(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  // A fourth argument is accepted but not read; mode and state are taken from places 1 and 2 in
  // both forms.
  if (args.length() != 3 && args.length() != 4) return InvalidParams(cx);
  CObjectResource* resource = nullptr;
  // A null argument skips the class check and leaves the resource null, which makes ShowGraphic
  // clear the picture. A graphic object for which GraphicResourceOf gives null has the same
  // effect, whereas the Graphic property ignores such an object.
  if (!args[0].isNull()) {
    if (!args[0].isObject() || JS::GetClass(&args[0].toObject()) != &kGraphicClass)
      return ThrowText(cx, "Parameter 0 must be of type NorvaneGraphic");
    resource = GraphicResourceOf(&args[0].toObject());
  }
  int mode = 0, state = 0;
  if (!ModeState(cx, args, 1, mode, state)) return false;
  CDrawObjPropState* s = StateOf(r->object, mode, state);
  if (!s) {
    args.rval().setInt32(1);
    return true;
  }
  // An object that cannot show a picture is left as it is, but the result is still 0; 1 is kept
  // for a missing state.
  if (HasGraphics(r->object)) ShowGraphic(r->object, s, resource);
  args.rval().setInt32(0);
  return true;
}

// The result tells the cases apart: 5 for an argument that is no font, -1 for a font that cannot
// be turned into a record, 1 for a missing state or one without a font, and 0 when the font was
// set. A wrong number of arguments is handled by InvalidParams instead.
bool ObjSetFont(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 3) return InvalidParams(cx);
  int mode = 0, state = 0;
  if (!ModeState(cx, args, 1, mode, state)) return false;
  if (!args[0].isObject() || JS::GetClass(&args[0].toObject()) != &kFontClass) {
    std::printf("Invalid Param: %d\n", 2);
    args.rval().setInt32(5);
    return true;
  }
  JS::RootedObject font(cx, &args[0].toObject());
  CString record;
  CDrawObjPropState* s = StateOf(r->object, mode, state);
  // Checked before the state, so a font that cannot be converted gives -1 even when the state is
  // missing too.
  if (!FontToRecord(cx, font, record)) {
    args.rval().setInt32(-1);
    return true;
  }
  if (!s || !s->GetFont()) {
    args.rval().setInt32(1);
    return true;
  }
  const std::vector<CString> f = RecordFields(record);
  // Starts from the font the state already has, so members the script's font does not describe
  // keep their values.
  LOGFONTA lf = *s->GetFont();
  qv::SetFaceName(lf, f[0].GetString());
  const int size = FieldInt(f, 1);
  // A size of 0 would leave the choice of height to the system, so it is replaced by -16. Other
  // sizes are taken as they are, sign included.
  lf.lfHeight = size ? size : -16;
  // Bold is reduced to two weights, so a finer weight the state had before is lost. GetFont tests
  // for the same 700, and for the quality value 3 set below.
  lf.lfWeight = FieldInt(f, 2) == 1 ? 700 : 400;
  lf.lfStrikeOut = FieldInt(f, 3) ? 1 : 0;
  lf.lfItalic = FieldInt(f, 4) ? 1 : 0;
  lf.lfUnderline = FieldInt(f, 5) ? 1 : 0;
  lf.lfQuality = FieldInt(f, 6) == 1 ? 3 : 4;
  s->SetFont(&lf);
  args.rval().setInt32(0);
  return true;
}

bool ObjRefresh(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  RefreshViews(r->object);
  // The refresh has already been tried at this point; 1 reports that the object belongs to no
  // document.
  args.rval().setInt32(r->object->GetDocument() ? 0 : 1);
  return true;
}

bool ObjSetShape(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 1) return InvalidParams(cx);
  int v = 0;
  if (!IntArgs(cx, args, 0, 1, &v)) return false;
  // Checked before anything is changed, so a result of 1 means that the shape is still the old
  // one. Writing the Shape property makes no such check.
  if (!r->object->GetDocument()) {
    args.rval().setInt32(1);
    return true;
  }
  SetShape(r->object, v);
  args.rval().setInt32(0);
  return true;
}

bool ObjGetShape(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  args.rval().setInt32(ShapeOf(r->object));
  return true;
}

// The value has to be an integer but is not stored; what the call does is refresh the views, as
// writing the Style property does.
bool ObjSetShapeStyle(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 1) return InvalidParams(cx);
  int v = 0;
  if (!IntArgs(cx, args, 0, 1, &v)) return false;
  RefreshViews(r->object);
  args.rval().setInt32(r->object->GetDocument() ? 0 : 1);
  return true;
}

// Checks that the object still exists and ignores the arguments. GetShapeStyle uses it, matching
// SetShapeStyle, which stores nothing.
bool ObjReturnZero(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!ObjectOfCall(cx, args)) return false;
  args.rval().setInt32(0);
  return true;
}

bool ObjMoveToBack(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  // For a child, the back is the place directly above its control, not the bottom of the page, so
  // it cannot slip behind the control. The control itself has no owner and stays where it is.
  WriteZ(r->object, 1);
  // The child's name is moved to place 0 in the control as well, so that its own order follows the
  // change made on the page.
  if (CScript* owner = OwnerOf(r->object)) owner->MoveChildName(r->object, 0);
  args.rval().setInt32(0);
  return true;
}

// Moves the object to the tail of the page's list, above everything on the page and not just above
// its siblings. No owner is needed, so this works for the control too. A page without a view gives
// 1 and nothing moves.
bool ObjMoveToFront(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  CObjectPage* page = r->object->GetPageItem();
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!page || !page->GetView() || !list) {
    args.rval().setInt32(1);
    return true;
  }
  if (POSITION at = list->Find(r->object)) {
    list->RemoveAt(at);
    list->AddTail(r->object);
    RefreshViews(r->object);
  }
  args.rval().setInt32(0);
  return true;
}

// Children can be added to the scripted control alone; called on a child, this gives null. The new
// child gets its wrapper at once, so the script can go on working with the result.
bool ObjAddObject(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 2) return InvalidParams(cx);
  std::string name;
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  int type = 0;
  if (!IntArgs(cx, args, 1, 1, &type)) return false;
  CScript* control = AsControl(r->object);
  CDrawObj* child = control ? control->AddChildObject(type, CString(name.c_str()), TRUE) : nullptr;
  return Obj(args.rval(), child ? GetObjectWrapper(cx, child, 0, true) : nullptr);
}

// Asking twice for the same child gives the same script object, because GetObjectWrapper returns
// the one already in the map. Handlers set on it earlier are therefore still there.
bool ObjGetObject(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 1) return InvalidParams(cx);
  std::string name;
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  CScript* control = AsControl(r->object);
  CDrawObj* child = control ? control->GetChildObject(CString(name.c_str())) : nullptr;
  return Obj(args.rval(), child ? GetObjectWrapper(cx, child, 0, true) : nullptr);
}

bool ObjRemoveObject(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 1) return InvalidParams(cx);
  std::string name;
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  CScript* control = AsControl(r->object);
  CDrawObj* child = control ? control->GetChildObject(CString(name.c_str())) : nullptr;
  // Covers both an unknown name and a call on an object that is not the control, so control is
  // known to be non-null below.
  if (!child) {
    args.rval().setNull();
    return true;
  }
  // The wrapper goes before the child: nothing reads a deleted object.
  DropObjectWrapper(RunningHost(), child);
  // If the removal fails, the child stays but its wrapper is already gone. A later GetObject then
  // makes a new wrapper without the old event handlers, and the one the script holds stays
  // unusable.
  if (!control->RemoveChildObject(CString(name.c_str()))) {
    args.rval().setNull();
    return true;
  }
  args.rval().setBoolean(true);
  return true;
}

// The three integers are checked and dropped, and the result is 2 whatever they were. GetWordWrap
// answers null for a state that exists.
bool ObjSetWordWrap(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!ObjectOfCall(cx, args)) return false;
  if (args.length() != 3) return InvalidParams(cx);
  int v[3];
  if (!IntArgs(cx, args, 0, 3, v)) return false;
  args.rval().setInt32(2);
  return true;
}

bool ObjSetGraphicPath(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 3) return InvalidParams(cx);
  std::string path;
  if (!ToText(cx, args[0], path)) return InvalidParam(cx, 1);
  int mode = 0, state = 0;
  if (!ModeState(cx, args, 1, mode, state)) return false;
  if (CDrawObjPropState* s = StateOf(r->object, mode, state)) SetGraphicPathOf(r->object, s, CString(path.c_str()));
  // The result is 1 whether or not the path was stored, so a script has to read it back with
  // GetGraphicPath to find out.
  args.rval().setInt32(1);
  return true;
}

bool ObjSetPageFlip(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 1) return InvalidParams(cx);
  Host* host = RunningHost();
  auto* button = dynamic_cast<CPushButton*>(r->object);
  PageRecord* page = args[0].isObject() ? PageRecordOf(&args[0].toObject()) : nullptr;
  // Null is a legal argument with its own meaning below. Anything else must be a page object, and
  // the target must be a push button.
  if ((!args[0].isNull() && !page) || !button) {
    args.rval().setInt32(1);
    return true;
  }
  if (page) {
    // The flip is kept as a page name. A page object whose page is gone gives an empty name, which
    // clears the flip.
    button->m_strPageFlip = page->page ? page->page->GetPageName() : CString();
  } else {
    // With null, the host's stored page name decides: "(Return)" makes the button go back, and any
    // other text clears the flip.
    button->m_strPageFlip = host && host->scriptPageName == "(Return)" ? CString("Return") : CString();
    // The stored name counts for one call; emptying it keeps a later call with null from being
    // taken for a return again.
    if (host) host->scriptPageName.Empty();
  }
  args.rval().setInt32(0);
  return true;
}

bool ObjGetPageFlip(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  auto* button = dynamic_cast<CPushButton*>(r->object);
  CObjectProject* document = r->object->GetDocument();
  // Since just the name is stored, the page is looked up again on every call; a name the document
  // does not know gives null.
  CObjectPage* page = button && document ? document->FindObjectPage(button->m_strPageFlip) : nullptr;
  return Obj(args.rval(), page ? GetPageWrapper(cx, page) : nullptr);
}

// The number is the place in the record's handler array: 0 for press, 1 for release, 2 for drag.
// ObjAddEventHandler uses the same places, so the two have to be changed together.
template <int Event>
bool ObjSetOn(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  return SetEventHandler(cx, args, 0, r->handlers[Event]);
}

bool ObjAddEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  // Passes the addresses of the same slots the SetOn methods fill, so both ways of registering act
  // on one set of handlers per object.
  return AddEventHandlerNative(
      cx, args, {{"OnPress", &r->handlers[0]}, {"OnRelease", &r->handlers[1]}, {"OnDrag", &r->handlers[2]}});
}

CDrawObjPropStateList* ListOf(CDrawObj* o, int state) {
  // Uses the same low-byte test as StateOf, so a state integer picks matching lists and states.
  return (state & 0xFF) == 0 ? o->GetInactiveStateList() : o->GetActiveStateList();
}

bool ObjGetModeCount(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 1) return InvalidParams(cx);
  int state = 0;
  if (!IntArgs(cx, args, 0, 1, &state)) return false;
  CDrawObjPropStateList* list = ListOf(r->object, state);
  args.rval().setInt32(list ? static_cast<int>(list->GetCount()) : 0);
  return true;
}

// One body serves AddMode and RemoveMode. The calls with Second in their names work on the active
// modes, the others on the inactive ones. The result is 0 for any two integers, so it does not
// tell whether a mode was really added or removed.
template <bool Add>
bool ObjAddRemoveMode(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 2) return InvalidParams(cx);
  int v[2];
  if (!IntArgs(cx, args, 0, 2, v)) return false;
  const bool inactive = (v[1] & 0xFF) == 0;
  if (Add) {
    if (inactive)
      r->object->AddPropState(v[0]);
    else
      r->object->AddSecondPropState(v[0]);
  } else {
    if (inactive)
      r->object->RemovePropState(v[0]);
    else
      r->object->RemoveSecondPropState(v[0]);
  }
  args.rval().setInt32(0);
  return true;
}

bool ObjSetMode(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 2) return InvalidParams(cx);
  int v[2];
  if (!IntArgs(cx, args, 0, 2, v)) return false;
  // Just the exact value 1 selects the active list here, while StateOf and GetMode take any
  // non-zero low byte as active.
  const bool active = v[1] == 1;
  CDrawObjPropStateList* list = active ? r->object->GetActiveStateList() : r->object->GetInactiveStateList();
  // An index outside the list is refused with 1 before anything is selected, so the current mode
  // stays valid.
  if (!list || v[0] < 0 || v[0] >= list->GetCount()) {
    args.rval().setInt32(1);
    return true;
  }
  if (active)
    r->object->SelectActiveState(v[0]);
  else
    r->object->SelectInactiveState(v[0]);
  args.rval().setInt32(0);
  return true;
}

bool ObjGetMode(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 1) return InvalidParams(cx);
  int state = 0;
  if (!IntArgs(cx, args, 0, 1, &state)) return false;
  args.rval().setInt32((state & 0xFF) == 0 ? r->object->m_nCurrentInactiveKey : r->object->m_nCurrentActiveKey);
  return true;
}

// The arguments are join type, join number, mode and state. The type decides where the number is
// kept: on the object for 0, 3 and 5, in one state for 1, 6 and 7. Types without a place give
// null.
bool ObjSetJoin(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 4) return InvalidParams(cx);
  int v[4];
  if (!IntArgs(cx, args, 0, 4, v)) return false;
  CDrawObj* o = r->object;
  switch (v[0]) {
    case 0:
      o->GetMainJoinRecord().SetNumber(v[1]);
      args.rval().setInt32(0);
      return true;
    case 1: {
      CDrawObjPropState* s = StateOf(o, v[2], v[3]);
      if (!s) {
        args.rval().setInt32(1);
        return true;
      }
      s->SetIndirectTextJoin(v[1]);
      // A join of 0 clears the number but leaves the flag as it was.
      if (v[1]) s->SetIndirectTextFlag(1);
      args.rval().setInt32(0);
      return true;
    }
    // Writes the same record as type 0, so the later of the two calls wins; the difference is the
    // null result.
    case 3:
      o->GetMainJoinRecord().SetNumber(v[1]);
      args.rval().setNull();
      return true;
    case 5:
      // One join serves all modes of a kind, so the state's low byte chooses between the two
      // fields and the mode argument is ignored.
      if ((v[3] & 0xFF) == 0)
        o->m_nInactiveModeJoin = v[1];
      else
        o->m_nActiveModeJoin = v[1];
      args.rval().setInt32(0);
      return true;
    case 6:
    case 7: {
      // The dynamic graphic's serial path join (6) or analog error join (7)
      // of a button or image state; other objects keep none.
      if (!HasGraphics(o)) {
        args.rval().setInt32(0);
        return true;
      }
      CDrawObjPropState* s = StateOf(o, v[2], v[3]);
      if (!s) {
        args.rval().setInt32(1);
        return true;
      }
      if (qv::model::DynamicGraphicValues* dynamic = ButtonDynamic(o, s)) {
        (v[0] == 6 ? dynamic->serialJoin : dynamic->errorJoin) = v[1];
      } else if (CImagePropState* image = ImageState(o, s)) {
        if (v[0] == 6)
          image->SetSerialPathJoin(v[1]);
        else
          image->SetErrorReportJoin(v[1]);
      }
      args.rval().setInt32(0);
      return true;
    }
    case 2:
    case 4:
    case 8:
    case 9:
    case 10:
    case 11: args.rval().setNull(); return true;
    default: args.rval().setNull(); return true;
  }
}

// There is no join number among the arguments, so mode and state sit one place earlier than in
// SetJoin. A number written with type 3 is read with type 0, since type 3 falls to the default
// here and gives null.
bool ObjGetJoin(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 3) return InvalidParams(cx);
  int v[3];
  if (!IntArgs(cx, args, 0, 3, v)) return false;
  CDrawObj* o = r->object;
  switch (v[0]) {
    case 0: args.rval().setInt32(o->GetMainJoinRecord().GetNumber()); return true;
    case 1: {
      CDrawObjPropState* s = StateOf(o, v[1], v[2]);
      if (s)
        args.rval().setInt32(s->GetIndirectTextJoin());
      else
        args.rval().setNull();
      return true;
    }
    case 5: args.rval().setInt32((v[2] & 0xFF) == 0 ? o->m_nInactiveModeJoin : o->m_nActiveModeJoin); return true;
    case 6:
    case 7: {
      // A missing state and an object without graphics both lead to 0, while type 1 reports a
      // missing state as null.
      CDrawObjPropState* s = HasGraphics(o) ? StateOf(o, v[1], v[2]) : nullptr;
      int join = 0;
      if (const qv::model::DynamicGraphicValues* dynamic = s ? ButtonDynamic(o, s) : nullptr)
        join = v[0] == 6 ? dynamic->serialJoin : dynamic->errorJoin;
      else if (const CImagePropState* image = s ? ImageState(o, s) : nullptr)
        join = v[0] == 6 ? image->GetSerialPathJoin() : image->GetErrorReportJoin();
      args.rval().setInt32(join);
      return true;
    }
    default: args.rval().setNull(); return true;
  }
}

bool ObjSetJoinFlag(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ObjectRecord* r = ObjectOfCall(cx, args);
  if (!r) return false;
  if (args.length() != 4) return InvalidParams(cx);
  int v[4];
  if (!IntArgs(cx, args, 0, 4, v)) return false;
  // Both flags, whatever the join type, mode and state: shown for a flag
  // whose lowest bit is clear.
  CDrawObj* o = r->object;
  // A flag of 2 has its lowest bit clear and stores 1 in both places; a flag of 3 stores 0.
  o->m_bJoinVisible[0] = o->m_bJoinVisible[1] = (v[1] & 1) == 0 ? 1 : 0;
  args.rval().setInt32(0);
  return true;
}

// The number after each native is the length a script sees on the function, not a check. The
// natives count their arguments themselves, so GetText is listed with 0 yet needs a mode and a
// state. The extra parentheses around ObjSetNothing keep its comma from splitting the macro's
// arguments. JS_FS_END must stay last.
const JSFunctionSpec kObjectFunctions[] = {JS_FN("Move", ObjSetPosition, 4, 0),
                                           JS_FN("SetPosition", ObjSetPosition, 4, 0),
                                           JS_FN("GetPosition", ObjGetPosition, 0, 0),
                                           JS_FN("SetGraphicPosition", (ObjSetNothing<6, 3>), 6, 0),
                                           JS_FN("GetGraphicPosition", ObjGetZeroPosition, 2, 0),
                                           JS_FN("SetTextPosition", (ObjSetNothing<4, 3>), 4, 0),
                                           JS_FN("GetTextPosition", ObjGetZeroPosition, 2, 0),
                                           JS_FN("SetText", ObjSetText, 3, 0),
                                           JS_FN("GetText", ObjStateGetter<GetText>, 0, 0),
                                           JS_FN("SetTextColor", ObjIntStateSetter<SetTextColor>, 3, 0),
                                           JS_FN("GetTextColor", ObjStateGetter<GetTextColor>, 0, 0),
                                           JS_FN("SetGraphic", ObjSetGraphic, 3, 0),
                                           JS_FN("GetGraphic", ObjStateGetter<GetGraphicOf>, 0, 0),
                                           JS_FN("SetAlpha", ObjIntStateSetter<SetUnchanged>, 3, 0),
                                           JS_FN("GetAlpha", ObjStateGetter<GetZero>, 0, 0),
                                           JS_FN("SetFaceColor", ObjIntStateSetter<SetFaceColor>, 3, 0),
                                           JS_FN("GetFaceColor", ObjStateGetter<GetFaceColor>, 0, 0),
                                           JS_FN("SetFaceMode", ObjIntStateSetter<SetFaceMode>, 3, 0),
                                           JS_FN("GetFaceMode", ObjStateGetter<GetFaceMode>, 0, 0),
                                           JS_FN("SetFrameColor", ObjIntStateSetter<SetFrameColor>, 3, 0),
                                           JS_FN("GetFrameColor", ObjStateGetter<GetFrameColor>, 0, 0),
                                           JS_FN("SetFrameThickness", ObjIntStateSetter<SetFrameThickness>, 3, 0),
                                           JS_FN("GetFrameThickness", ObjStateGetter<GetFrameThickness>, 2, 0),
                                           JS_FN("SetFrameStyle", ObjIntStateSetter<SetFrameStyle>, 3, 0),
                                           JS_FN("GetFrameStyle", ObjStateGetter<GetFrameStyle>, 2, 0),
                                           JS_FN("SetFaceStyle", ObjIntStateSetter<SetFaceStyle>, 3, 0),
                                           JS_FN("GetFaceStyle", ObjStateGetter<GetFaceStyle>, 2, 0),
                                           JS_FN("SetShape", ObjSetShape, 3, 0),
                                           JS_FN("GetShape", ObjGetShape, 2, 0),
                                           JS_FN("SetShapeStyle", ObjSetShapeStyle, 3, 0),
                                           JS_FN("GetShapeStyle", ObjReturnZero, 2, 0),
                                           JS_FN("SetTextEffect", ObjIntStateSetter<SetTextEffect>, 3, 0),
                                           JS_FN("GetTextEffect", ObjStateGetter<GetTextEffect>, 0, 0),
                                           JS_FN("SetFont", ObjSetFont, 3, 0),
                                           JS_FN("GetFont", ObjStateGetter<GetFont>, 0, 0),
                                           JS_FN("Refresh", ObjRefresh, 0, 0),
                                           JS_FN("MoveToBack", ObjMoveToBack, 0, 0),
                                           JS_FN("MoveToFront", ObjMoveToFront, 0, 0),
                                           JS_FN("AddObject", ObjAddObject, 2, 0),
                                           JS_FN("GetObject", ObjGetObject, 1, 0),
                                           JS_FN("RemoveObject", ObjRemoveObject, 1, 0),
                                           JS_FN("SetFrameContrast", ObjIntStateSetter<SetFrameContrast>, 3, 0),
                                           JS_FN("GetFrameContrast", ObjStateGetter<GetFrameContrast>, 0, 0),
                                           JS_FN("SetFaceContrast", ObjIntStateSetter<SetFaceContrast>, 3, 0),
                                           JS_FN("GetFaceContrast", ObjStateGetter<GetFaceContrast>, 0, 0),
                                           JS_FN("SetFaceDepth", ObjIntStateSetter<SetFaceDepth>, 3, 0),
                                           JS_FN("GetFaceDepth", ObjStateGetter<GetFaceDepth>, 0, 0),
                                           JS_FN("SetWordWrap", ObjSetWordWrap, 3, 0),
                                           JS_FN("GetWordWrap", ObjStateGetter<GetNull>, 0, 0),
                                           JS_FN("SetTextJustification", ObjIntStateSetter<SetTextJustification>, 3, 0),
                                           JS_FN("GetTextJustification", ObjStateGetter<GetTextJustification>, 0, 0),
                                           JS_FN("SetGraphicPath", ObjSetGraphicPath, 3, 0),
                                           JS_FN("GetGraphicPath", ObjStateGetter<GetGraphicPath>, 0, 0),
                                           JS_FN("SetPageFlip", ObjSetPageFlip, 1, 0),
                                           JS_FN("GetPageFlip", ObjGetPageFlip, 0, 0),
                                           JS_FN("SetOnPress", ObjSetOn<0>, 1, 0),
                                           JS_FN("SetOnRelease", ObjSetOn<1>, 1, 0),
                                           JS_FN("SetOnDrag", ObjSetOn<2>, 1, 0),
                                           JS_FN("AddEventHandler", ObjAddEventHandler, 2, 0),
                                           JS_FN("GetModeCount", ObjGetModeCount, 1, 0),
                                           JS_FN("AddMode", ObjAddRemoveMode<true>, 2, 0),
                                           JS_FN("RemoveMode", ObjAddRemoveMode<false>, 2, 0),
                                           JS_FN("SetMode", ObjSetMode, 2, 0),
                                           JS_FN("GetMode", ObjGetMode, 1, 0),
                                           JS_FN("SetJoin", ObjSetJoin, 4, 0),
                                           JS_FN("GetJoin", ObjGetJoin, 3, 0),
                                           JS_FN("SetJoinFlag", ObjSetJoinFlag, 4, 0),
                                           JS_FN("SetMaskColor", ObjIntStateSetter<SetMaskColor>, 3, 0),
                                           JS_FN("GetMaskColor", ObjStateGetter<GetMaskColor>, 2, 0),
                                           JS_FN("SetMaskColorEnabled", ObjIntStateSetter<SetMaskColorEnabled>, 3, 0),
                                           JS_FN("GetMaskColorEnabled", ObjStateGetter<GetMaskColorEnabled>, 2, 0),
                                           JS_FN("SetKeepAspectRatio", ObjIntStateSetter<SetKeepAspectRatio>, 3, 0),
                                           JS_FN("GetKeepAspectRatio", ObjStateGetter<GetKeepAspectRatio>, 2, 0),
                                           JS_FN("SetRefreshRate", ObjIntStateSetter<SetRefreshRate>, 3, 0),
                                           JS_FN("GetRefreshRate", ObjStateGetter<GetRefreshRate>, 2, 0),
                                           JS_FN("SetGraphicDithering", ObjIntStateSetter<SetDithering>, 3, 0),
                                           JS_FN("GetGraphicDithering", ObjStateGetter<GetDithering>, 2, 0),
                                           JS_FS_END};

}  // namespace

ObjectRecord* ObjectRecordOf(JSObject* obj) { return RecordOf<ObjectRecord>(obj, &kObjectClass); }

// Each drawing object has at most one wrapper per host, found by its address. With create false
// this is a pure lookup. Null means no host, no object, no wrapper yet, or a failed creation.
JSObject* GetObjectWrapper(JSContext* cx, CDrawObj* object, int owner, bool create) {
  Host* host = RunningHost();
  if (!host || !object) return nullptr;
  auto it = host->objects.find(object);
  if (it != host->objects.end()) return *it->second.object;
  if (!create) return nullptr;
  // The prototype is null, so a wrapper inherits nothing, not even toString. That is why
  // properties and functions are defined on each wrapper.
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kObjectClass, nullptr));
  if (!obj || !JS_DefineProperties(cx, obj, kObjectProperties) || !JS_DefineFunctions(cx, obj, kObjectFunctions)) {
    // The pending exception is cleared, so a failed creation shows up as a null result for the
    // script and does not end it.
    JS_ClearPendingException(cx);
    return nullptr;
  }
  Wrapped<ObjectRecord> w;
  w.record = std::make_unique<ObjectRecord>();
  w.record->object = object;
  w.record->owner = owner;
  // The script object gets a plain pointer to the record. Moving w into the map does not move the
  // record, which lives on the heap behind the unique_ptr, so the pointer stays valid until the
  // map entry is erased.
  SetRecord(obj, w.record.get());
  // The persistent root keeps the wrapper alive while it is in the map, even when no script
  // variable refers to it, so its handlers are not lost.
  w.object = std::make_unique<JS::PersistentRootedObject>(cx, obj);
  host->objects.emplace(object, std::move(w));
  return obj;
}

void DropObjectWrapper(Host* host, CDrawObj* object) {
  if (!host) return;
  auto it = host->objects.find(object);
  if (it == host->objects.end()) return;
  // The script may still hold the object after this, so its pointer is cleared before erase frees
  // the record. A later call on it finds no record, and ObjectOfCall reports the lost object.
  if (it->second.object && *it->second.object) SetRecord(*it->second.object, nullptr);
  host->objects.erase(it);
}

void DropObjectWrappers(Host* host) {
  // Does for all wrappers what DropObjectWrapper does for one, in the same order: first the
  // pointers, then the records and their persistent roots. The host must not be null here.
  for (auto& [o, w] : host->objects)
    if (w.object && *w.object) SetRecord(*w.object, nullptr);
  host->objects.clear();
}

}  // namespace qv::scripthost
