// The global functions of a design script and the document object.
#include <chrono>

#include <js/CompilationAndEvaluation.h>

#include "hostcore.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/script.h"

namespace qv::scripthost {

namespace {

// Sets the result and returns true, which tells the engine the call succeeded, so a native can
// finish in one statement. A native that returns false has failed, and its result is not used.
bool ReturnInt(const JS::CallArgs& args, int value) {
  args.rval().setInt32(value);
  return true;
}

bool ReturnUndefined(const JS::CallArgs& args) {
  args.rval().setUndefined();
  return true;
}

bool GlobalGetTickCount(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The steady clock counts from an arbitrary start and is not moved by changes to the system
  // time, so the value serves for measuring intervals and not as a time of day.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  // Keeps the low 32 bits and reads them as signed: a count of 2147483648 ms, a little under 25
  // days, comes out as -2147483648, and the sequence repeats after about 49.7 days.
  return ReturnInt(args, static_cast<int>(static_cast<std::uint32_t>(ms)));
}

bool GlobalDebugPrint(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() != 1) return InvalidParams(cx);
  std::string text;
  // The number passed to InvalidParam is the position of the bad argument counted from one, so
  // args[0] is reported as 1. The other natives count the same way.
  if (!ToText(cx, args[0], text)) return InvalidParam(cx, 1);
  ScriptDebugPrint(text);
  return ReturnUndefined(args);
}

bool GlobalMessageBox(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() != 1) return InvalidParams(cx);
  std::string text;
  if (!ToText(cx, args[0], text)) return InvalidParam(cx, 1);
  return ReturnUndefined(args);
}

bool GlobalSendDigital(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() < 2) return InvalidParams(cx);
  // The third value is optional and starts as 1, so a call with two arguments leaves it at that.
  int v[3] = {0, 0, 1};
  // Three values are converted only when exactly three arguments are given. With four or more,
  // just the first two are checked and the rest are ignored.
  if (!IntArgs(cx, args, 0, args.length() == 3 ? 3 : 2, v)) return false;
  return ReturnInt(args, 2);
}

bool GlobalSendAnalog(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() != 2) return InvalidParams(cx);
  int v[2];
  if (!IntArgs(cx, args, 0, 2, v)) return false;
  return ReturnInt(args, 2);
}

bool GlobalSendSerial(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() != 2) return InvalidParams(cx);
  int join = 0;
  if (!IntArgs(cx, args, 0, 1, &join)) return false;
  std::string text;
  if (!ToText(cx, args[1], text)) return InvalidParam(cx, 2);
  return ReturnInt(args, 2);
}

// Runs another script file inside the running one. The result is 0 when it ran to its end, 1 when
// it threw, and undefined when no host is running or the host has no package folder.
bool GlobalInclude(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() != 1) return InvalidParams(cx);
  std::string name;
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  Host* host = RunningHost();
  if (!host || host->packageFolder.IsEmpty()) return ReturnUndefined(args);
  std::string bytes;
  CString path;
  JS::RootedScript script(cx);
  // An unreadable file, an empty file and a failed compile all leave script null, so all three
  // take the same exit below. ScriptReadFile fills in path, which CompileText then receives along
  // with the text.
  if (ScriptReadFile(CString(name.c_str()), bytes, path) && !bytes.empty()) script = CompileText(cx, bytes, path);
  // Nothing compiled: the calling script stops (the error is reported).
  if (!script) {
    args.rval().setBoolean(false);
    return false;
  }
  JS::RootedValue rval(cx);
  // The included script runs against the current global object, so functions and vars it declares
  // at top level are available to the caller afterwards. The value of its last expression lands in
  // rval and is dropped.
  if (!JS_ExecuteScript(cx, script, &rval)) {
    // A run-time error is reported here because the native then returns true: the calling script
    // carries on and sees 1, unlike the compile failure above, which stops it.
    ReportPending(cx);
    return ReturnInt(args, 1);
  }
  // The rooted local ends with this call, so a persistent root owned by the host keeps the script
  // from being collected. It is added only after a run without error. Names are not compared with
  // earlier entries, so including a file twice runs it twice.
  host->included.push_back(std::make_unique<JS::PersistentRootedScript>(cx, script));
  return ReturnInt(args, 0);
}

bool GlobalPlaySoundFile(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() != 1) return InvalidParams(cx);
  std::string text;
  if (!ToText(cx, args[0], text)) return InvalidParam(cx, 1);
  return ReturnInt(args, 2);
}

bool GlobalNothing(JSContext*, unsigned argc, JS::Value* vp) { return ReturnUndefined(JS::CallArgsFromVp(argc, vp)); }

bool GlobalRGB(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() != 3) return InvalidParams(cx);
  int v[3];
  if (!IntArgs(cx, args, 0, 3, v)) return false;
  // The first value goes in the lowest byte: RGB(1, 2, 3) gives 1 + 512 + 196608 = 197121. Values
  // are expected in 0 to 255, as nothing masks them and a larger one runs into its neighbour's
  // bits. The unsigned casts keep the shifts clear of signed overflow.
  return ReturnInt(args, static_cast<int>(static_cast<unsigned>(v[0]) | (static_cast<unsigned>(v[1]) << 8) |
                                          (static_cast<unsigned>(v[2]) << 16)));
}

// Takes one byte out of a colour packed by GlobalRGB, with Shift as 0, 8 or 16. For 197121 and a
// shift of 8, the shifted value is 770 and its low byte is 2.
template <int Shift>
bool GlobalColourPart(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() != 1) return InvalidParams(cx);
  int c = 0;
  if (!IntArgs(cx, args, 0, 1, &c)) return false;
  // The cast to unsigned makes the shift bring in zeros, so a negative colour number still yields
  // a part between 0 and 255.
  return ReturnInt(args, static_cast<int>((static_cast<unsigned>(c) >> Shift) & 255u));
}

// The panel's size: the project's page size (a popup page the control
// lies on may be smaller); -1 by -1 without a project.
CSize PanelSize() {
  Host* host = RunningHost();
  // Takes the document from any host control, without the class check that HostDocument makes, so
  // the panel size can be known where HostDocument gives null.
  CObjectProject* document = host && host->hostControl ? host->hostControl->GetDocument() : nullptr;
  if (!document) return CSize(-1, -1);
  return document->GetProjectPageSize();
}

template <bool Width>
bool GlobalPanelSize(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const CSize size = PanelSize();
  // A negative width is the mark for no project, and the script then reads undefined. A width of
  // zero is passed on as 0.
  if (size.cx < 0) return ReturnUndefined(args);
  return ReturnInt(args, Width ? size.cx : size.cy);
}

// The number is a template argument because a native receives no extra data from the function
// table: each value used there gets a function of its own.
template <int Value>
bool GlobalConstant(JSContext*, unsigned argc, JS::Value* vp) {
  return ReturnInt(JS::CallArgsFromVp(argc, vp), Value);
}

bool GlobalPopUp(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string text, caption;
  // Each argument may be left out. PopUp() alone shows an empty text and caption with style 1, a
  // single OK button.
  int style = 1;
  if (args.length() >= 1 && !ToText(cx, args[0], text)) return InvalidParam(cx, 1);
  if (args.length() >= 2 && !ToInt(cx, args[1], style)) return InvalidParam(cx, 2);
  if (args.length() >= 3 && !ToText(cx, args[2], caption)) return InvalidParam(cx, 3);
  UINT buttons = 0;
  switch (style) {
    case 0: buttons = MB_OK | MB_HELP; break;
    case 1: buttons = MB_OK; break;
    case 2: buttons = MB_OKCANCEL; break;
    case 3: buttons = MB_YESNOCANCEL; break;
    case 4: buttons = MB_YESNO; break;
    // An unknown style returns 1 without showing a box, the same answer as OK.
    default: return ReturnInt(args, 1);
  }
  // Turns the button identifiers into the script's own codes: Cancel 2, Yes 3, No 4, and 1 for OK
  // or anything else. With style 3, pressing No therefore gives 4.
  switch (AppMessageBoxCaption(text.c_str(), caption.c_str(), buttons)) {
    case IDCANCEL: return ReturnInt(args, 2);
    case IDYES: return ReturnInt(args, 3);
    case IDNO: return ReturnInt(args, 4);
    default: return ReturnInt(args, 1);
  }
}

// ---- the document -------------------------------------------------------------------------

CScript* DocumentControl(JSContext*, const JS::CallArgs& args) {
  Host* host = RunningHost();
  JSObject* self = ThisObject(args);
  // The class is compared first because the graphic functions are also in the global table, where
  // the object they are called on is not a document. A document object without a record yields
  // null here and does not fall back to the host control.
  if (self && JS::GetClass(self) == &kDocumentClass) return RecordOf<CScript>(self, &kDocumentClass);
  // The global functions of the same names work on the host control.
  return host ? host->hostControl : nullptr;
}

bool DocGetPage(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JSObject* self = ThisObject(args);
  // A missing record fails the call, while a wrong argument or an unknown page further down only
  // gives undefined. The raw self pointer is not used again after this line, so a later garbage
  // collection cannot leave it stale.
  if (!self || !RecordOf<CScript>(self, &kDocumentClass)) return false;
  if (args.length() < 1 || !args[0].isString()) return ReturnUndefined(args);
  std::string name;
  if (!ToText(cx, args[0], name)) return ReturnUndefined(args);
  Host* host = RunningHost();
  CObjectProject* document = HostDocument();
  if (!host || !document) return ReturnUndefined(args);
  // Stored before the lookup, so the host holds the name last asked for even when no such page
  // exists.
  host->scriptPageName = name.c_str();
  CObjectPage* page = document->FindObjectPage(CString(name.c_str()));
  JSObject* wrapper = page ? GetPageWrapper(cx, page) : nullptr;
  if (!wrapper) return ReturnUndefined(args);
  args.rval().setObject(*wrapper);
  return true;
}

// The guard for natives that work only as methods of the document object. Unlike DocumentControl
// it has no fallback, so calling one of them on another object fails.
bool DocNeedsRecord(const JS::CallArgs& args) {
  JSObject* self = ThisObject(args);
  return self && RecordOf<CScript>(self, &kDocumentClass);
}

bool DocUndefined(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!DocNeedsRecord(args)) return false;
  return ReturnUndefined(args);
}

// Serves both GetNextPage and GetNextConnection. The argument must convert to an object, and is
// checked even though the answer is undefined.
bool DocGetNextPage(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!DocNeedsRecord(args)) return false;
  if (args.length() != 1) return InvalidParams(cx);
  JS::RootedObject page(cx);
  if (!ToObj(cx, args[0], &page)) return InvalidParam(cx, 1);
  return ReturnUndefined(args);
}

bool DocDoReturnPageFlip(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!DocNeedsRecord(args)) return false;
  return ReturnInt(args, 1);
}

bool DocPlaySound(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!DocNeedsRecord(args)) return false;
  if (args.length() != 1) return InvalidParams(cx);
  std::string text;
  if (!ToText(cx, args[0], text)) return InvalidParam(cx, 1);
  return ReturnInt(args, 2);
}

bool DocPlayKeyClick(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!DocNeedsRecord(args)) return false;
  return ReturnInt(args, 2);
}

// Shared ending of GetGraphic and AddGraphic. A missing resource and a wrapper that could not be
// made both reach the script as null, and the call itself succeeds.
bool GraphicResult(JSContext* cx, const JS::CallArgs& args, CObjectResource* resource) {
  // The new object is held by a raw pointer, so it goes straight into the result, with no
  // allocation in between that could start a collection.
  JSObject* obj = resource ? NewGraphicObject(cx, resource) : nullptr;
  if (obj)
    args.rval().setObject(*obj);
  else
    args.rval().setNull();
  return true;
}

bool DocGetGraphic(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Here DocumentControl serves as a check: as a method the call needs a document record, as a
  // global function it needs a host control.
  if (!DocumentControl(cx, args)) return false;
  if (args.length() != 1) return InvalidParams(cx);
  std::string name;
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  CObjectProject* document = HostDocument();
  return GraphicResult(cx, args, document ? document->FindImageResource(CString(name.c_str()), FALSE) : nullptr);
}

bool DocAddGraphic(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!DocumentControl(cx, args)) return false;
  if (args.length() != 1) return InvalidParams(cx);
  std::string name;
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  Host* host = RunningHost();
  CObjectProject* document = HostDocument();
  if (!host || !document) return GraphicResult(cx, args, nullptr);
  // The image comes from the package folder, never from outside it.
  const std::optional<CString> full = qv::ConfinedJoin(host->packageFolder, CString(name.c_str()));
  // A name that cannot be joined within the package folder gives null. This comes before the
  // lookup by name, so such a path does not reach an image that is already loaded.
  if (!full) return GraphicResult(cx, args, nullptr);
  std::string base = name;
  // Images are looked up by file name alone, and either kind of slash ends the folder part. For
  // icons/a.png the cut is at 5, six characters are erased and a.png remains.
  const std::size_t cut = base.find_last_of("\\/");
  if (cut != std::string::npos) base.erase(0, cut + 1);
  CObjectResource* resource = document->FindImageResource(CString(base.c_str()), FALSE);
  // The file is read only when no image of that name is found, so adding the same one again gives
  // the existing resource.
  if (!resource) resource = document->LoadImageFileResource(*full);
  return GraphicResult(cx, args, resource);
}

bool DocRemoveGraphic(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!DocumentControl(cx, args)) return false;
  // The answers are 0 for a wrong number of arguments, 1 for an argument that is not a graphic or
  // not text, 2 for a graphic that was found, and null for a name the document does not have.
  if (args.length() != 1) return ReturnInt(args, 0);
  // Objects are handled before the text conversion, which could otherwise turn a graphic object
  // into a string and look that up as a name.
  if (args[0].isObject()) return ReturnInt(args, GraphicResourceOf(&args[0].toObject()) ? 2 : 1);
  std::string name;
  if (!ToText(cx, args[0], name)) return ReturnInt(args, 1);
  CObjectProject* document = HostDocument();
  if (!document || !document->FindImageResource(CString(name.c_str()), FALSE)) {
    args.rval().setNull();
    return true;
  }
  return ReturnInt(args, 2);
}

bool DocGlobalPageFunction(JSContext*, unsigned argc, JS::Value* vp) {
  // GetPage, GetFirstPage and GetNextPage called as globals: the global
  // object has no document record.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Fails when called plainly as a global. A script gets undefined only by supplying the document
  // object itself, as in GetPage.call with the document as its argument.
  if (!DocNeedsRecord(args)) return false;
  return ReturnUndefined(args);
}

bool DocAddEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Host* host = RunningHost();
  if (!DocNeedsRecord(args) || !host) return false;
  // Each event name is paired with the address of a handler list or slot in the host, so the
  // handlers belong to the host and not to the document object.
  return AddEventHandlerNative(
      cx, args, {{"OnNetNwxConnect", &host->onNetNwxConnect}, {"OnNetNwxDisconnect", &host->onNetNwxDisconnect}});
}

bool DocGetName(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!DocNeedsRecord(args)) return false;
  CObjectProject* document = HostDocument();
  // Name is the path of the project file, or an empty text when HostDocument gives null. A null
  // string from NewText fails the call.
  JSString* s = NewText(cx, document ? document->GetProjectFilePath().GetString() : "");
  if (!s) return false;
  args.rval().setString(s);
  return true;
}

// Scripts can list these properties but cannot delete or redefine them.
constexpr unsigned kPerm = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// Name has a getter and no setter, so an assignment from a script does not change it. The end
// marker stops the engine's walk through the table.
const JSPropertySpec kDocumentProperties[] = {JS_PSG("Name", DocGetName, kPerm), JS_PS_END};

// The number after each native is only the function's length as a script sees it. The engine does
// not enforce it, so the natives count arguments themselves: PlaySound is listed with 0 and still
// demands one.
const JSFunctionSpec kDocumentFunctions[] = {JS_FN("GetPage", DocGetPage, 1, 0),
                                             JS_FN("GetFirstPage", DocUndefined, 0, 0),
                                             JS_FN("GetNextPage", DocGetNextPage, 1, 0),
                                             JS_FN("GetFirstConnection", DocUndefined, 0, 0),
                                             JS_FN("GetNextConnection", DocGetNextPage, 1, 0),
                                             JS_FN("DoReturnPageFlip", DocDoReturnPageFlip, 0, 0),
                                             JS_FN("PlaySound", DocPlaySound, 0, 0),
                                             JS_FN("GetGraphic", DocGetGraphic, 1, 0),
                                             JS_FN("AddGraphic", DocAddGraphic, 1, 0),
                                             JS_FN("RemoveGraphic", DocRemoveGraphic, 1, 0),
                                             JS_FN("PlayKeyClick", DocPlayKeyClick, 0, 0),
                                             JS_FN("AddEventHandler", DocAddEventHandler, 2, 0),
                                             JS_FS_END};

// The three graphic functions are the same natives as in the document's table, while the page
// functions have a separate one. A change to a shared native affects both ways of calling it.
const JSFunctionSpec kGlobalFunctions[] = {JS_FN("GetTickCount", GlobalGetTickCount, 0, 0),
                                           JS_FN("DebugPrint", GlobalDebugPrint, 1, 0),
                                           JS_FN("MessageBox", GlobalMessageBox, 1, 0),
                                           JS_FN("SendDigital", GlobalSendDigital, 2, 0),
                                           JS_FN("SendAnalog", GlobalSendAnalog, 2, 0),
                                           JS_FN("SendSerial", GlobalSendSerial, 2, 0),
                                           JS_FN("Include", GlobalInclude, 1, 0),
                                           JS_FN("PlaySoundFile", GlobalPlaySoundFile, 1, 0),
                                           JS_FN("GetTextBounds", GlobalNothing, 2, 0),
                                           JS_FN("RGB", GlobalRGB, 3, 0),
                                           JS_FN("GetRValue", GlobalColourPart<0>, 0, 0),
                                           JS_FN("GetGValue", GlobalColourPart<8>, 0, 0),
                                           JS_FN("GetBValue", GlobalColourPart<16>, 0, 0),
                                           JS_FN("GetPanelWidth", GlobalPanelSize<true>, 0, 0),
                                           JS_FN("GetPanelHeight", GlobalPanelSize<false>, 0, 0),
                                           JS_FN("GetFirmwareVersionMajor", GlobalConstant<1>, 0, 0),
                                           JS_FN("GetFirmwareVersionMinor", GlobalConstant<0>, 0, 0),
                                           JS_FN("GetFirmwareVersionRevision", GlobalConstant<5>, 0, 0),
                                           JS_FN("GetFirmwareVersionBuild", GlobalConstant<0>, 0, 0),
                                           JS_FN("GetFirmwareVersionString", GlobalNothing, 0, 0),
                                           JS_FN("GetPage", DocGlobalPageFunction, 1, 0),
                                           JS_FN("GetFirstPage", DocGlobalPageFunction, 0, 0),
                                           JS_FN("GetNextPage", DocGlobalPageFunction, 1, 0),
                                           JS_FN("GetGraphic", DocGetGraphic, 1, 0),
                                           JS_FN("AddGraphic", DocAddGraphic, 1, 0),
                                           JS_FN("RemoveGraphic", DocRemoveGraphic, 1, 0),
                                           JS_FN("PopUp", GlobalPopUp, 1, 0),
                                           JS_FS_END};

}  // namespace

// With no hooks there is no finalizer, so collecting a document object does not free the control
// recorded in it.
const JSClassOps kDocumentOps = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr};
// The address of this structure is what identifies a document object in DocumentControl and
// RecordOf, so there must be a single instance of it.
const JSClass kDocumentClass = {"NorvaneDocument", JSCLASS_HAS_RESERVED_SLOTS(1),
                                &kDocumentOps,     JS_NULL_CLASS_SPEC,
                                JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

bool DefineGlobalFunctions(JSContext* cx, JS::HandleObject global) {
  return JS_DefineFunctions(cx, global, kGlobalFunctions);
}

CObjectProject* HostDocument() {
  Host* host = RunningHost();
  // Gives null when no host runs, when it has no control, or when the control's class number is
  // not 35. Callers must test the result before using it.
  if (!host || !host->hostControl || host->hostControl->GetClassID() != 35) return nullptr;
  return host->hostControl->GetDocument();
}

// Makes the document object once per host. Later calls return the first object and ignore control,
// so the record stays the one given at first.
JSObject* CreateDocumentObject(JSContext* cx, CScript* control) {
  Host* host = RunningHost();
  if (!host) return nullptr;
  if (host->document) return *host->document;
  // The null prototype means the object inherits nothing, not even toString. The root keeps it
  // alive while the definitions below allocate.
  JS::RootedObject doc(cx, JS_NewObjectWithGivenProto(cx, &kDocumentClass, nullptr));
  if (!doc) {
    std::printf("Cant doc_obj = JS_NewObject.\n");
    return nullptr;
  }
  if (!JS_DefineProperties(cx, doc, kDocumentProperties)) {
    std::printf("Cant JS_DefineProperties.\n");
    return nullptr;
  }
  // CurrentPage keeps what the script assigns; PageMarkedAsFirst reads
  // undefined.
  if (!JS_DefineProperty(cx, doc, "CurrentPage", JS::UndefinedHandleValue, kPerm) ||
      !JS_DefineProperty(cx, doc, "PageMarkedAsFirst", JS::UndefinedHandleValue, kPerm | JSPROP_READONLY)) {
    std::printf("Cant JS_DefineProperties.\n");
    return nullptr;
  }
  if (!JS_DefineFunctions(cx, doc, kDocumentFunctions)) {
    std::printf("Cant JS_DefineFunctions.\n");
    return nullptr;
  }
  // The record must be set before a script can use the object, since the methods fail without it.
  SetRecord(doc, control);
  // Stored as the last step, so a failure above leaves the host without a document and a later
  // call starts afresh instead of returning a half-built object.
  host->document = std::make_unique<JS::PersistentRootedObject>(cx, doc);
  return doc;
}

}  // namespace qv::scripthost
