// The Property class: a scripted control's property rows as the design
// script sees them, their values by type and the value records of font,
// colour and dynamic-graphic rows.
#include <cstdio>

#include "hostcore.h"
#include "qvapp/app.h"
#include "qvcore/debugoutput.h"
#include "qvcore/logfont.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/animatedobject.h"
#include "qvproperties/property.h"
#include "qvscripthost/designscripts.h"

namespace qv::scripthost {

namespace {

// Exposes property rows to the design script as objects whose reserved slot points directly at the
// CProperty. Natives fetch the row from the this object, and the row's kind, mapped to a script
// type number, decides how ReadValue and WriteValue convert it. Font, colour and dynamic-graphic
// rows pass through bar-separated record texts, which StoreText parses back into the row. Adding,
// finding, moving and removing rows work on the model itself. The host keeps one wrapper per row
// and watches the row's deletion, so a wrapper's slot is emptied when its row goes.
const JSClassOps kPropertyOps = {RefuseAddProperty, nullptr, nullptr, nullptr, nullptr,
                                 nullptr,           nullptr, nullptr, nullptr, nullptr};

}  // namespace

// The reserved slot holds the CProperty itself, which the model owns, so there is no record to
// free here. The address of this class object is what PropertyOf and PropMove test for.
const JSClass kPropertyClass = {"Property",        JSCLASS_HAS_RESERVED_SLOTS(1),
                                &kPropertyOps,     JS_NULL_CLASS_SPEC,
                                JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

// Script type numbers and the property model's kinds.
struct TypePair {
  int script;
  int kind;
};
// Both columns hold distinct numbers, so the table can be searched either way. Script type 15, for
// example, is kind 14, while script type 14 is kind 12, so the two numberings must not be mixed.
constexpr TypePair kTypes[] = {{1, 1},   {3, 2},   {4, 6},   {5, 0},   {6, 3},   {7, 4},   {8, 5},   {9, 7},
                               {10, 8},  {11, 9},  {12, 10}, {13, 11}, {14, 12}, {15, 14}, {16, 15}, {17, 16},
                               {18, 26}, {19, 27}, {20, 28}, {21, 29}, {22, 30}, {23, 31}, {24, 32}};

// A kind outside the table, such as 13, gives 0, which ReadValue answers with undefined and
// WriteValue ignores.
int ScriptTypeOfKind(int kind) {
  for (const TypePair& t : kTypes)
    if (t.kind == kind) return t.script;
  return 0;
}

// An unlisted type also gives 0, but 0 is a real kind here: Add with type 2 makes a row of kind 0,
// which then reports Type 5.
int KindOfScriptType(int type) {
  for (const TypePair& t : kTypes)
    if (t.script == type) return t.kind;
  return 0;
}

// A row without an owning object, or whose owner has no document, falls back to the host control's
// document. The result is null only when that is missing too.
CObjectProject* DocumentOf(const CProperty* p) {
  CDrawObj* owner = p->GetOwningObject();
  CObjectProject* document = owner ? owner->GetDocument() : nullptr;
  return document ? document : HostDocument();
}

// An empty name or a missing document gives null without a lookup.
CObjectResource* ImageNamed(const CProperty* p, const CString& name) {
  CObjectProject* document = DocumentOf(p);
  return document && !name.IsEmpty() ? document->FindImageResource(name, FALSE) : nullptr;
}

// The program's stand-in picture of a dynamic graphic, taken into the
// row's document from the program's graphics folder when it is not there
// yet.
CObjectResource* DefaultDynamicGraphic(const CProperty* p) {
  static const char kFile[] = "~Norvane Dynamic Graphic.jpg";
  // Looking in the document first means the file is loaded only when its resource is not found
  // there.
  if (CObjectResource* resource = ImageNamed(p, kFile)) return resource;
  CObjectProject* document = DocumentOf(p);
  CString folder = qv::objects::GetProgramGraphicsFolder();
  if (!document || folder.IsEmpty()) return nullptr;
  // The folder may come with or without a final separator, and either slash counts as one, so the
  // file name is never glued to the folder name.
  if (folder.Right(1) != "/" && folder.Right(1) != "\\") folder += "/";
  return document->LoadImageFileResource(folder + kFile);
}

// ---- records ---------------------------------------------------------------------------------

CString FontRecordOf(const CProperty* p) {
  // Builds face, height, bold, strike-out, italic, underline, a quality flag and script, in the
  // order StoreText reads them. A font with no face, height -21, weight 700 and all else 0 gives
  // "|none|-21|1|0|0|0|0|Western". Only weight 700 counts as bold; a weight of 600 reads as 0.
  const LOGFONTA& f = p->GetFont();
  std::string face(qv::FaceNameOf(f));
  if (face.empty()) face = "none";
  const char* script = f.lfCharSet == 161 ? "Greek" : f.lfCharSet == 178 ? "Arabic" : "Western";
  return RecordPrintf("|%s|%ld|%d|%d|%d|%d|%d|%s", face.c_str(), static_cast<long>(f.lfHeight),
                      f.lfWeight == 700 ? 1 : 0, f.lfStrikeOut ? 1 : 0, f.lfItalic ? 1 : 0, f.lfUnderline ? 1 : 0,
                      f.lfQuality == 4 ? 1 : 0, script)
      .c_str();
}

// Passes 2, 4 and 8 through, turns 64 into 16 and gives 0 for anything else, so the script sees
// one of five values.
int ReadMode(int mode) {
  if (mode == 2 || mode == 4 || mode == 8) return mode;
  return mode == 64 ? 16 : 0;
}

CString ColourRecordOf(const CProperty* p) {
  return RecordPrintf("|%ld|%d|%d", static_cast<long>(p->GetColor()), ReadMode(p->GetColorFlag()), p->GetColorExtra())
      .c_str();
}

CString DynamicGraphicRecordOf(const CProperty* p) {
  CObjectResource* resource = nullptr;
  // "<Default>" is a marker rather than a resource name, so it must be caught before the lookup by
  // name.
  if (p->GetImagePath() == "<Default>")
    resource = DefaultDynamicGraphic(p);
  else
    resource = ImageNamed(p, p->GetImagePath());
  // Handles hold only while the program runs, so the record gets a fresh one here and the handle
  // kept in the stored text is not used.
  const long handle = ResourceHandle(resource);
  std::string stored = p->GetEditorText().GetString();
  if (stored.empty()) stored = "|0|0| |0|0|0";
  // Searching from position 1 skips the leading bar and finds the end of the first field. With
  // handle 5 and stored text "|3|1|a|0|0|0" the bar is at 2, and the result is "|5" followed by
  // "|1|a|0|0|0".
  const std::size_t second = stored.find('|', 1);
  if (stored.empty() || stored[0] != '|' || second == std::string::npos) {
    // Text that is not a record becomes the third field of a new one: with handle 5 both "abc" and
    // "|abc" give "|5|0|abc|0|0|0".
    const std::string text = !stored.empty() && stored[0] == '|' ? stored.substr(1) : stored;
    return RecordPrintf("|%ld|0|%s|0|0|0", handle, text.c_str()).c_str();
  }
  return (RecordPrintf("|%ld", handle) + stored.substr(second)).c_str();
}

CString RecordTextOf(const CProperty* p) {
  switch (p->GetKind()) {
    case 11: return FontRecordOf(p);
    case 12: return ColourRecordOf(p);
    case 14: return DynamicGraphicRecordOf(p);
    default: return p->GetValue();
  }
}

CString FileNameOr(CObjectResource* resource, const char* none) {
  return resource ? resource->GetFileName() : CString(none);
}

// Stores a text as the row's value, and parses a record into the row's
// font, colour or dynamic graphic.
void StoreText(CProperty* p, const CString& text) {
  // The raw text becomes the value before it is parsed, so a record too short for its kind still
  // changes the value while the font or graphic stays as it was.
  p->SetValue(text);
  const std::vector<CString> f = RecordFields(text);
  switch (p->GetKind()) {
    case 11: {
      if (f.size() < 8) return;
      // Starting from the row's present font keeps every LOGFONT field the record does not carry.
      LOGFONTA font = p->GetFont();
      qv::SetFaceName(font, f[0].GetString());
      font.lfHeight = FieldInt(f, 1);
      // The record has only a bold flag, so the weight becomes 700 or 400 and no value between
      // them can be written this way.
      font.lfWeight = FieldInt(f, 2) == 1 ? 700 : 400;
      font.lfStrikeOut = FieldInt(f, 3) ? 1 : 0;
      font.lfItalic = FieldInt(f, 4) ? 1 : 0;
      font.lfUnderline = FieldInt(f, 5) ? 1 : 0;
      font.lfQuality = FieldInt(f, 6) == 1 ? 4 : 3;
      font.lfCharSet = f[7] == "Greek" ? 161 : f[7] == "Arabic" ? 178 : 0;
      p->SetFont(font);
      return;
    }
    case 12:
      // Each field is applied only when it is present, so "|255" changes the colour and leaves the
      // flag and the extra value alone.
      if (f.size() > 0) p->SetColor(static_cast<COLORREF>(FieldInt(f, 0)));
      if (f.size() > 1) p->SetColorFlag(static_cast<WORD>(FieldInt(f, 1)));
      if (f.size() > 2) p->SetColorExtra(FieldInt(f, 2));
      return;
    case 14: {
      std::string blanked = text.GetString();
      // Puts a blank into each empty field, so that it counts as a field with text.
      // "|null|0||0|0|0" becomes "|null|0| |0|0|0", which has six fields. The search restarts from
      // the beginning after every replacement, because in "|||" the second pair shares a bar with
      // the first.
      for (std::size_t at = blanked.find("||"); at != std::string::npos; at = blanked.find("||"))
        blanked.replace(at, 2, "| |");
      const std::vector<CString> g = RecordFields(CString(blanked.c_str()));
      if (g.size() < 6) return;
      const long handle = FieldInt(g, 0);
      // A zero handle, or one that no longer leads to a resource, gives the name "<None>".
      const CString name = FileNameOr(handle ? ResourceOfHandle(handle) : nullptr, "<None>");
      p->SetImagePath(name);
      // The file name replaces the raw record that was stored as the value at the top. The record
      // itself lives on in the editor text, from which DynamicGraphicRecordOf takes every field
      // but the handle.
      p->SetValue(name);
      p->SetEditorText(RecordPrintf("|%ld|%d|%s|%d|%d|%d", handle, FieldInt(g, 1), g[2].GetString(), FieldInt(g, 3),
                                    FieldInt(g, 4), FieldInt(g, 5))
                           .c_str());
      return;
    }
    default: return;
  }
}

// ---- the class --------------------------------------------------------------------------------

CProperty* PropertyOfCall(JSContext* cx, const JS::CallArgs& args) {
  // Raises the lost-data error itself when the wrapper has no row, so the caller has only to
  // return false and must not raise again.
  CProperty* p = PropertyOf(ThisObject(args));
  if (!p) LostData(cx);
  return p;
}

// Script sees null both for a missing row and for a wrapper that could not be made, and the call
// itself succeeds. The plain object pointer goes into the result at once, with no allocation
// between that could move it.
bool SetWrapperResult(JSContext* cx, const JS::CallArgs& args, CProperty* p) {
  JSObject* obj = p ? GetPropertyWrapper(cx, p, true) : nullptr;
  if (obj)
    args.rval().setObject(*obj);
  else
    args.rval().setNull();
  return true;
}

// Returns false only when a text cannot be created. Types without a case, among them 5 and 17 to
// 24, give undefined.
bool ReadValue(JSContext* cx, CProperty* p, JS::MutableHandleValue out) {
  const int type = ScriptTypeOfKind(p->GetKind());
  switch (type) {
    case 1:
    case 9:
    case 10:
    // The number is parsed from the stored text, so an empty or non-numeric value reads as 0 and
    // "12px" as 12.
    case 11: out.setInt32(static_cast<int>(std::strtol(p->GetValue().GetString(), nullptr, 10))); return true;
    case 3:
    case 12:
    case 16: {
      JSString* s = NewText(cx, p->GetValue().GetString());
      if (!s) return false;
      out.setString(s);
      return true;
    }
    case 4: {
      // The value of such a row is an image's file name. A name not found in the document passes a
      // null resource on.
      JSObject* obj = NewGraphicPropertyOf(cx, ImageNamed(p, p->GetValue()));
      if (obj)
        out.setObject(*obj);
      else
        out.setNull();
      return true;
    }
    case 13: {
      JSObject* obj = NewFont(cx, RecordTextOf(p));
      if (obj)
        out.setObject(*obj);
      else
        out.setNull();
      return true;
    }
    case 14: {
      JSObject* obj = NewColorProperty(cx, RecordTextOf(p));
      if (obj)
        out.setObject(*obj);
      else
        out.setNull();
      return true;
    }
    case 6:
    case 7:
    case 8: {
      Host* host = RunningHost();
      CObjectProject* document = DocumentOf(p);
      // The name is noted before the page is looked up, so the host remembers it even when the
      // document has no such page and the script gets null.
      if (host) host->scriptPageName = p->GetValue();
      CObjectPage* page = document ? document->FindObjectPage(p->GetValue()) : nullptr;
      JSObject* obj = page ? GetPageWrapper(cx, page) : nullptr;
      if (obj)
        out.setObject(*obj);
      else
        out.setNull();
      return true;
    }
    case 15: {
      JSObject* obj = NewGraphicProperty(cx, RecordTextOf(p));
      if (obj)
        out.setObject(*obj);
      else
        out.setNull();
      return true;
    }
    default: out.setUndefined(); return true;
  }
}

// A value that does not suit the row's type changes nothing, and there is no result to tell the
// caller so. Null is a real value for graphic, page, font, colour and dynamic-graphic rows and
// resets them.
void WriteValue(JSContext* cx, CProperty* p, JS::HandleValue v) {
  const int type = ScriptTypeOfKind(p->GetKind());
  // The object is rooted because the conversion functions below may allocate and so start a
  // garbage collection.
  JS::RootedObject obj(cx, v.isObject() ? &v.toObject() : nullptr);
  switch (type) {
    case 1:
    case 9:
    case 10:
    case 11: {
      int n = 0;
      if (ToInt(cx, v, n)) StoreText(p, RecordPrintf("%ld", static_cast<long>(n)).c_str());
      return;
    }
    case 3:
    case 12:
    case 16: {
      std::string text;
      if (ToText(cx, v, text)) StoreText(p, text.c_str());
      return;
    }
    case 4: {
      CObjectResource* resource = nullptr;
      if (obj) {
        if (JS::GetClass(obj) == &kGraphicClass)
          resource = GraphicResourceOf(obj);
        else if (JS::GetClass(obj) == &kGraphicPropertyClass)
          resource = GraphicPropertyResource(cx, obj);
        // An object of another class, or a graphic whose resource is gone, leaves the row as it
        // was. Only an explicit null goes on with an empty resource and stores "<None>".
        if (!resource) return;
      } else if (!v.isNull()) {
        return;
      }
      const CString name = FileNameOr(resource, "<None>");
      p->SetValue(name);
      p->SetImagePath(name);
      return;
    }
    case 6:
    case 7:
    case 8: {
      // A page may be given by name, by wrapper or as null, which clears the value. A name is
      // stored without a check that the page exists; ReadValue looks it up later.
      if (v.isString()) {
        std::string text;
        if (ToText(cx, v, text)) StoreText(p, text.c_str());
      } else if (v.isNull()) {
        StoreText(p, CString());
      } else if (PageRecord* page = obj ? PageRecordOf(obj) : nullptr) {
        // The name is stored, not the page, so the row holds no pointer that could outlive the
        // page.
        if (page->page) StoreText(p, page->page->GetPageName());
      }
      return;
    }
    case 13: {
      CString record;
      if (v.isNull())
        StoreText(p, CString("|") + qv::kDefaultFaceName + "|-21|0|0|0|0|0|Western");
      else if (obj && FontToRecord(cx, obj, record))
        StoreText(p, record);
      return;
    }
    case 14: {
      CString record;
      if (v.isNull())
        StoreText(p, "|0|0|0");
      else if (obj && ColorPropertyToRecord(cx, obj, record))
        StoreText(p, record);
      return;
    }
    case 15: {
      CString record;
      if (v.isNull())
        StoreText(p, "|null|0||0|0|0");
      else if (obj && GraphicPropertyToRecord(cx, obj, record))
        StoreText(p, record);
      return;
    }
    default: return;
  }
}

bool PropGetValue(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  return ReadValue(cx, p, args.rval());
}

bool PropSetValue(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  // args.get(0) gives undefined when no argument came, where args[0] would read past the end. The
  // setters below use it for the same reason.
  WriteValue(cx, p, args.get(0));
  args.rval().setUndefined();
  return true;
}

bool PropGetOptions(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  args.rval().setInt32(static_cast<int>(p->GetScriptFlags()));
  return true;
}

// Script flags change only when the value converts to an integer; otherwise the old flags stay and
// the assignment still succeeds.
bool PropSetOptions(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  int n = 0;
  if (ToInt(cx, args.get(0), n)) p->SetScriptFlags(static_cast<DWORD>(n));
  args.rval().setUndefined();
  return true;
}

bool PropGetName(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  JSString* s = NewText(cx, p->GetDisplayName().GetString());
  if (!s) return false;
  args.rval().setString(s);
  return true;
}

bool PropSetName(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  std::string text;
  // Only a real string renames the row. Numbers, null and objects are ignored rather than turned
  // into text, which would give names such as "null".
  if (args.get(0).isString() && ToText(cx, args[0], text)) p->SetName(text.c_str());
  args.rval().setUndefined();
  return true;
}

bool PropGetParent(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  CProperty* parent = p->GetParent();
  // A row recorded as its own parent answers null, so a script climbing through Parent comes to an
  // end.
  return SetWrapperResult(cx, args, parent && parent != p ? parent : nullptr);
}

bool PropGetParameter(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  JSString* s = NewText(cx, p->GetParamText().GetString());
  if (!s) return false;
  args.rval().setString(s);
  return true;
}

bool PropSetParameter(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  std::string text;
  if (ToText(cx, args.get(0), text)) {
    p->SetParamText(text.c_str());
    // A link row lists its objects anew through the grid that shows the
    // project of the control it belongs to.
    if (p->GetKind() == 32) {
      CDrawObj* owner = p->GetOwningObject();
      // There is no fallback to the host's document as in DocumentOf: a row without an owner, or
      // whose project has no grid attached, keeps its present list.
      CObjectProject* project = owner ? owner->GetDocument() : nullptr;
      if (CProperty::IObjectListHost* grid = project ? project->GetObjectListHost() : nullptr)
        p->RebuildObjectList(*grid);
    }
  }
  args.rval().setUndefined();
  return true;
}

bool PropGetType(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  args.rval().setInt32(ScriptTypeOfKind(p->GetKind()));
  return true;
}

// The program whose grid is offered a new row: the owner of the object's
// project (its model host), or for an object of no project, or of a project
// no program owns, the program whose engine runs the script; null when
// there is none.
CQuorvelApp* ProgramOfRow(const CProperty& parent) {
  // The cast gives null when the object's host is some other kind of model host, and the running
  // program is used then.
  const CDrawObj* object = parent.GetOwningObject();
  if (auto* owner = object ? dynamic_cast<CQuorvelApp*>(qv::model::HostOf(*object)) : nullptr) return owner;
  const Host* host = RunningHost();
  return host ? host->program : nullptr;
}

// Adds a child row (0 done, 1 failed, 6 a row of that label exists). A row
// no program would show is refused, and the message log says so.
int DocPropAdd(CProperty* parent, const std::string& name, int type, const std::string* label, CProperty** added) {
  *added = nullptr;
  if (!parent) return 1;
  if (label) {
    // The label is compared with the root and searched for from there, so it must be unique in the
    // whole tree, not just among the parent's children. A row added without a label skips this
    // test.
    const CProperty* root = parent->GetRoot() ? parent->GetRoot() : parent;
    const CString text(label->c_str());
    if (root->GetDisplayName() == text || root->FindPropertyByDisplayName(text)) return 6;
  }
  CQuorvelApp* program = ProgramOfRow(*parent);
  if (!program) {
    ScriptOutput("The property '" + name + "' is not added: the control belongs to no program's project.");
    return 1;
  }
  CProperty* child =
      parent->AddChildProperty(name.c_str(), label ? label->c_str() : nullptr, KindOfScriptType(type), 0);
  if (child) {
    // A row's document and program are found through its owning object, so the child takes over
    // its parent's owner and page item before the grid hears of it.
    child->SetOwningObject(parent->GetOwner());
    child->SetPageItem(parent->GetPageItem());
  }
  // The grid that has no current row yet takes the new one.
  if (child) program->OfferCurrentPropertyRow(child);
  qv::OutputDebugText(CString(("DocPropAdd - Prop Name = " + name + "\n").c_str()));
  *added = child;
  return child ? 0 : 1;
}

bool PropAdd(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  // Name and type are required, label and options optional. The checks run from left to right, so
  // the first bad argument is the one named in the error.
  if (args.length() < 2 || args.length() > 4) return InvalidParams(cx);
  std::string name, label;
  int type = 0, options = 0;
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  if (!ToInt(cx, args[1], type)) return InvalidParam(cx, 2);
  if (args.length() >= 3 && !ToText(cx, args[2], label)) return InvalidParam(cx, 3);
  if (args.length() >= 4 && !ToInt(cx, args[3], options)) return InvalidParam(cx, 4);
  CProperty* added = nullptr;
  // Script does not learn why a row was refused: a duplicate label, a missing program and a failed
  // insertion all answer null. A label is passed only when a third argument came, so an empty
  // label differs from none.
  if (DocPropAdd(p, name, type, args.length() >= 3 ? &label : nullptr, &added) != 0 || !added) {
    args.rval().setNull();
    return true;
  }
  // Without a fourth argument the new row's flags are left as the model set them, rather than
  // overwritten with 0.
  if (args.length() >= 4) added->SetScriptFlags(static_cast<DWORD>(options));
  return SetWrapperResult(cx, args, added);
}

// The descendant that Get and Remove name: a positive number finds the
// property id (same list item), any other text the display name.
CProperty* FindNamed(CProperty* p, const std::string& key) {
  // "12" is taken as an id, and when no row has it the display name "12" is not tried. "0", "-3"
  // and the empty text go to the search by display name.
  bool digits = !key.empty();
  for (char c : key)
    if (c < '0' || c > '9') digits = false;
  if (digits) {
    const long id = std::strtol(key.c_str(), nullptr, 10);
    if (id > 0) return p->FindPropertyByIdAndItem(static_cast<int>(id), p->GetItemNumber(), 1);
  }
  return p->FindPropertyByDisplayName(CString(key.c_str()));
}

bool PropGet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  if (args.length() != 1) return InvalidParams(cx);
  std::string key;
  if (!ToText(cx, args[0], key)) return InvalidParam(cx, 1);
  return SetWrapperResult(cx, args, FindNamed(p, key));
}

bool PropRemove(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  if (args.length() != 1) return InvalidParams(cx);
  std::string key;
  if (!ToText(cx, args[0], key)) return InvalidParam(cx, 1);
  CProperty* found = FindNamed(p, key);
  // FindNamed may return a row deeper in the tree, but only a direct child can be removed here;
  // for any other the answer is null and nothing is deleted.
  if (!found || found->GetParent() != p) {
    args.rval().setNull();
    return true;
  }
  // Deleting the row tells the host (the delete sink) to drop its script
  // object and those of its subtree.
  if (!p->DeleteChild(found)) {
    args.rval().setNull();
    return true;
  }
  args.rval().setBoolean(true);
  return true;
}

// Both arguments are converted before the target's class is looked at, so a bad position raises
// even when the target is not a Property.
bool PropMove(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  if (args.length() != 2) return InvalidParams(cx);
  JS::RootedObject target(cx);
  if (!ToObj(cx, args[0], &target)) return InvalidParam(cx, 1);
  int where = 0;
  if (!ToInt(cx, args[1], where)) return InvalidParam(cx, 2);
  if (!target || JS::GetClass(target) != &kPropertyClass) {
    args.rval().setInt32(0);
    return true;
  }
  // The target can be a genuine Property object whose row has since been deleted; its slot is
  // empty then and the answer is 1.
  CProperty* other = PropertyOf(target);
  if (!other) {
    args.rval().setInt32(1);
    return true;
  }
  p->MoveTo(other, where);
  args.rval().setInt32(0);
  return true;
}

bool PropGetFirstChild(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  return SetWrapperResult(cx, args, p->GetFirstChild());
}

bool PropGetNextChild(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CProperty* p = PropertyOfCall(cx, args);
  if (!p) return false;
  if (args.length() != 1) return InvalidParams(cx);
  JS::RootedObject child(cx);
  if (!ToObj(cx, args[0], &child)) return InvalidParam(cx, 1);
  CProperty* c = child ? PropertyOf(child) : nullptr;
  // A child that was removed, or moved under another parent since the last step, gives null, so a
  // script's loop ends instead of continuing in another list.
  return SetWrapperResult(cx, args, c && c->GetParent() == p ? p->GetChildAfter(c) : nullptr);
}

// Without the permanent flag a script can delete or redefine these accessors on its wrapper. Type
// alone adds that flag below.
constexpr unsigned kEnum = JSPROP_ENUMERATE;

const JSPropertySpec kPropertyProperties[] = {JS_PSGS("Value", PropGetValue, PropSetValue, kEnum),
                                              JS_PSGS("Options", PropGetOptions, PropSetOptions, kEnum),
                                              JS_PSGS("Name", PropGetName, PropSetName, kEnum),
                                              JS_PSG("Parent", PropGetParent, kEnum),
                                              JS_PSGS("Parameter", PropGetParameter, PropSetParameter, kEnum),
                                              JS_PSG("Type", PropGetType, kEnum | JSPROP_PERMANENT),
                                              JS_PS_END};

// The counts only set each function's length in script; Add, for one, takes two to four arguments
// and checks that itself.
const JSFunctionSpec kPropertyFunctions[] = {JS_FN("Add", PropAdd, 2, 0),
                                             JS_FN("Get", PropGet, 1, 0),
                                             JS_FN("Remove", PropRemove, 1, 0),
                                             JS_FN("Move", PropMove, 2, 0),
                                             JS_FN("GetFirstChild", PropGetFirstChild, 0, 0),
                                             JS_FN("GetNextChild", PropGetNextChild, 1, 0),
                                             JS_FS_END};

}  // namespace

CProperty* PropertyOf(JSObject* obj) { return RecordOf<CProperty>(obj, &kPropertyClass); }

// One row has at most one wrapper, so two lookups give the same script object. With create false
// an existing wrapper is returned but none is made. Null also means that no host runs or that
// building the object failed.
JSObject* GetPropertyWrapper(JSContext* cx, CProperty* property, bool create) {
  Host* host = RunningHost();
  if (!host || !property) return nullptr;
  auto it = host->properties.find(property);
  if (it != host->properties.end()) return *it->second;
  if (!create) return nullptr;
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kPropertyClass, nullptr));
  // The members are defined while the slot is still empty, because the add-property hook refuses
  // additions to an object with a record.
  if (!obj || !JS_DefineProperties(cx, obj, kPropertyProperties) || !JS_DefineFunctions(cx, obj, kPropertyFunctions)) {
    JS_ClearPendingException(cx);
    return nullptr;
  }
  SetRecord(obj, property);
  host->properties.emplace(property, std::make_unique<JS::PersistentRootedObject>(cx, obj));
  // Without this watch a deleted row would stay in the map, and its wrapper would lead natives to
  // freed memory.
  property->WatchDeletion(host);
  return obj;
}

void DropPropertyWrappers(Host* host) {
  // Every row still in the list is alive (a deleted one left it at once).
  for (auto& [p, root] : host->properties) {
    // A script object can outlive its root, so its slot is emptied; a later call on it then raises
    // the lost-data error.
    if (root && *root) SetRecord(*root, nullptr);
    // Rows outlive the engine, so they must not go on pointing at this host. A row that has
    // another watcher by now keeps it.
    if (p->GetDeletionWatcher() == host) p->WatchDeletion(nullptr);
  }
  host->properties.clear();
}

// Called by the model for a watched row; one that has no entry is ignored. The slot is emptied
// before the erase, since the erase frees the root through which the object is reached.
void Host::PropertyDeleted(CProperty* node) {
  auto it = properties.find(node);
  if (it == properties.end()) return;
  if (it->second && *it->second) SetRecord(*it->second, nullptr);
  properties.erase(it);
}

}  // namespace qv::scripthost
