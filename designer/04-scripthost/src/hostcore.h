// What the design-time script classes share: the host state, the wrapper
// records, handler records and the argument conventions.
//
// Conventions of every native a script calls:
// 1. A native of a class with a record takes its object's record first;
//    without one the property, object and timer natives raise "Object has
//    lost its internal data.", the document, page and connection natives
//    return false without an exception (the script stops silently).
// 2. A wrong argument count raises "Invalid parameters passed to internal
//    function."; an argument that does not convert raises "Parameter %d
//    was invalid." (1-based).
// 3. Setters answer 0 done, 1 failed, 2 not available in the design
//    program; getters that cannot answer give null.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <jsapi.h>
#include <js/CallArgs.h>
#include <js/Object.h>
#include <js/PropertySpec.h>

#include "qvcore/cstring.h"
#include "qvjs/engine.h"
#include "qvproperties/property.h"

class CScript;
class CProperty;
class CDrawObj;
class CObjectPage;
class CObjectProject;
class CObjectResource;
class CQuorvelApp;

namespace qv::scripthost {

using qv::js::NewText;
using qv::js::ThrowText;
using qv::js::ToInt;
using qv::js::ToObj;
using qv::js::ToText;

// ---- handler records ----------------------------------------------------------------
// A stored event handler: the function, the object it is called on (none:
// the global object) and an extra argument. Each slot is a root while it
// holds a value.
struct HandlerRecord {
  std::unique_ptr<JS::PersistentRootedObject> callback;
  std::unique_ptr<JS::PersistentRootedObject> thisObject;
  std::unique_ptr<JS::PersistentRootedObject> argument;
};
using HandlerPtr = std::unique_ptr<HandlerRecord>;

// The shared body of SetOn... and AddEventHandler: (function), (function,
// this) or (function, this, argument) from args[first]; `position` is the
// 1-based position of args[first] among the call's arguments.
bool SetEventHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, HandlerPtr& slot);
// AddEventHandler(name, ...) over the named slots.
struct EventSlot {
  const char* name;
  HandlerPtr* slot;
};
bool AddEventHandlerNative(JSContext* cx, const JS::CallArgs& args, const std::vector<EventSlot>& slots);

// ---- wrapper records -------------------------------------------------------------------
struct PageRecord {
  CObjectPage* page = nullptr;
  HandlerPtr handlers[7];  // OnPress, OnRelease, OnDrag, OnPreShow, OnShow, OnPreHide, OnHide
};
struct ObjectRecord {
  CDrawObj* object = nullptr;
  int owner = 0;
  HandlerPtr handlers[3];  // OnPress, OnRelease, OnDrag
};
struct ConnectionRecord {
  void* connection = nullptr;
  HandlerPtr handlers[7];  // OnAnalog, OnDigital, OnSerial, OnConnect, OnDisconnect, OnError, OnAllClear
};
struct TimerRecord {
  int timerId = 0;  // always 0: timers do not run in the design program
  int delay = 0;
  HandlerPtr onTimer;
};

template <class Record>
struct Wrapped {
  std::unique_ptr<Record> record;
  std::unique_ptr<JS::PersistentRootedObject> object;
};

// ---- the host ------------------------------------------------------------------------------
// The host watches every row it wraps, so a row the property model deletes
// is forgotten at once.
struct Host : IPropertyDeleteWatcher {
  Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  virtual ~Host() = default;
  void PropertyDeleted(CProperty* node) override;

  CScript* hostControl = nullptr;
  // The program whose engine runs the script (not owned; null: none): a
  // row added to a control of no program's project is offered to its grid.
  CQuorvelApp* program = nullptr;
  JSContext* cx = nullptr;
  JS::Realm* previousRealm = nullptr;
  std::unique_ptr<JS::PersistentRootedObject> global;
  std::unique_ptr<JS::PersistentRootedScript> entryScript;
  std::vector<std::unique_ptr<JS::PersistentRootedScript>> included;
  HandlerPtr onNetNwxConnect, onNetNwxDisconnect;
  std::unique_ptr<JS::PersistentRootedObject> document;
  std::map<CProperty*, std::unique_ptr<JS::PersistentRootedObject>> properties;
  std::map<CObjectPage*, Wrapped<PageRecord>> pages;
  std::map<CDrawObj*, Wrapped<ObjectRecord>> objects;
  std::map<void*, Wrapped<ConnectionRecord>> connections;
  // Every timer made, each kept alive (a root) until the engine stops.
  std::vector<std::pair<std::unique_ptr<TimerRecord>, std::unique_ptr<JS::PersistentRootedObject>>> timers;
  // The prototypes the natives give the value objects they make.
  std::unique_ptr<JS::PersistentRootedObject> positionProto, colorProto, graphicPropProto, fontProto;
  // The page name the script named last (GetPage and page-typed values).
  CString scriptPageName;
  // The control's package folder, ending with a separator.
  CString packageFolder;
  // The design script's path and text, by which its stops are kept.
  std::string scriptKey;
  qv::js::CallWatch watch;
  qv::js::MemoryBound memory;
  // Which limit stopped the last call into script, if one did.
  bool stoppedAtTimeLimit = false;
  bool stoppedAtMemoryLimit = false;
};

// The running host (null while no engine runs).
Host* RunningHost();

// ---- output ----------------------------------------------------------------------------
// A diagnostic line to the message log (line breaks removed); 0.
int ScriptOutput(const std::string& text);
// DebugPrint's text: the program's debug output (with a newline) and the
// message log, neither while the application suppresses script output.
void ScriptDebugPrint(const std::string& text);
// Logs the pending exception in the error report's form and clears it.
void ReportPending(JSContext* cx);

// ---- errors and arguments -------------------------------------------------------------------
bool InvalidParams(JSContext* cx);
bool InvalidParam(JSContext* cx, unsigned position);
bool LostData(JSContext* cx);
bool IntArgs(JSContext* cx, const JS::CallArgs& args, unsigned first, unsigned count, int* out);
JSObject* ThisObject(const JS::CallArgs& args);
void SetRecord(JSObject* obj, void* record);
template <class T>
T* RecordOf(JSObject* obj, const JSClass* cls) {
  if (!obj || JS::GetClass(obj) != cls) return nullptr;
  return JS::GetMaybePtrFromReservedSlot<T>(obj, 0);
}
// The add-property hook of the classes whose instances take no new
// properties: refuses on an object with a record.
bool RefuseAddProperty(JSContext* cx, JS::HandleObject obj, JS::HandleId id, JS::HandleValue v);
// Reads a file of the package folder (confined to it); false when it
// cannot be opened ("Unable to open entry point script file: %s\n" shown).
bool ScriptReadFile(const CString& name, std::string& bytes, CString& path);
// Compiles the bytes against the global object (null on a compile error,
// which is reported).
JSScript* CompileText(JSContext* cx, const std::string& bytes, const CString& path);
// Looks up a global function; null when there is none.
JSObject* ScriptLookupFunction(JSContext* cx, JS::HandleObject obj, const char* name);
// Calls a function under the time limit; false when the call failed (the
// error is reported).
bool CallFunction(JSContext* cx, JS::HandleObject thisObj, JS::HandleObject fn, const JS::HandleValueArray& args,
                  JS::MutableHandleValue rval);

// ---- classes -----------------------------------------------------------------------------------
extern const JSClass kDocumentClass;
extern const JSClass kPropertyClass;
extern const JSClass kPageClass;
extern const JSClass kConnectionClass;
extern const JSClass kGraphicClass;
extern const JSClass kConstantClass;
extern const JSClass kPositionClass;
extern const JSClass kColorPropertyClass;
extern const JSClass kGraphicPropertyClass;
extern const JSClass kTimerClass;
extern const JSClass kFontClass;
extern const JSClass kObjectClass;

// globals.cpp
bool DefineGlobalFunctions(JSContext* cx, JS::HandleObject global);
JSObject* CreateDocumentObject(JSContext* cx, CScript* control);
// The host control's document (null without one).
CObjectProject* HostDocument();

// designvalues.cpp
bool RegisterValueClasses(JSContext* cx, JS::HandleObject global);
bool DefineEnumerations(JSContext* cx, JS::HandleObject global);
JSObject* NewPosition(JSContext* cx, int x, int y, int width, int height, int z);
bool ReadPosition(JSContext* cx, JS::HandleObject obj, int* x, int* y, int* width, int* height, int* z);
JSObject* NewColorProperty(JSContext* cx, const CString& record);
bool ColorPropertyToRecord(JSContext* cx, JS::HandleObject obj, CString& record);
JSObject* NewGraphicProperty(JSContext* cx, const CString& record);
JSObject* NewGraphicPropertyOf(JSContext* cx, CObjectResource* resource);
bool GraphicPropertyToRecord(JSContext* cx, JS::HandleObject obj, CString& record);
// The resource named by a GraphicProperty's Graphic (null: none).
CObjectResource* GraphicPropertyResource(JSContext* cx, JS::HandleObject obj);
JSObject* NewFont(JSContext* cx, const CString& record);
JSObject* NewFontOf(JSContext* cx, const char* name, int size, bool bold, bool strikeOut, bool italic, bool underline,
                    bool aliased, const char* script);
bool FontToRecord(JSContext* cx, JS::HandleObject obj, CString& record);
JSObject* NewGraphicObject(JSContext* cx, CObjectResource* resource);
// The resource of a NorvaneGraphic (null for another object or one whose
// resource is gone).
CObjectResource* GraphicResourceOf(JSObject* obj);
// Resource handles: stable numbers for image resources while the program
// runs (0 none).
long ResourceHandle(CObjectResource* resource);
CObjectResource* ResourceOfHandle(long handle);
void ReleaseTimers(Host* host);

// pages.cpp
JSObject* GetPageWrapper(JSContext* cx, CObjectPage* page);
JSObject* GetConnectionWrapper(JSContext* cx, void* connection);
PageRecord* PageRecordOf(JSObject* obj);
void DropPageWrappers(Host* host);
void DropConnectionWrappers(Host* host);

// properties.cpp
JSObject* GetPropertyWrapper(JSContext* cx, CProperty* property, bool create);
void DropPropertyWrappers(Host* host);
CProperty* PropertyOf(JSObject* obj);

// designobjects.cpp
JSObject* GetObjectWrapper(JSContext* cx, CDrawObj* object, int owner, bool create);
void DropObjectWrapper(Host* host, CDrawObj* object);
void DropObjectWrappers(Host* host);
ObjectRecord* ObjectRecordOf(JSObject* obj);

// ---- record texts ----------------------------------------------------------------------------------
// Splits "|a|b|c" into its fields (the text before the first "|" is not a
// field).
std::vector<CString> RecordFields(const CString& record);
// A record text in printf form (at most 1023 characters).
std::string RecordPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int FieldInt(const std::vector<CString>& fields, std::size_t index);

}  // namespace qv::scripthost
