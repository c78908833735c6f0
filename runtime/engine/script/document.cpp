// The document object (NorvaneDocument) and the global functions.
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "qvcore/nocase.h"
#include "qvui/clock.h"
#include "qvui/screen.h"
#include "scriptcore.h"
#include "velkorengine/objx.h"
#include "velkorengine/pagex.h"
#include "velkorengine/xengine.h"
#include "velkorengine/xjoin.h"

namespace velkorscript {

// Puts the engine in reach of the project's scripts through one document object and a table of
// global functions. The document's natives for pages and connections take the CXEngine from the
// object they are called on, while its event natives, its key click and the global functions go
// through g_host. Pages and connections are handed out as script objects, and the calls for the
// next one read the native pointer back out of such an object to continue a walk.
// CreateDocumentObject has to run before scripts can use the document, and DestroyDocumentObject
// cuts it off from the engine again. A native returns false when the call itself fails, and
// otherwise sets a result and returns true.
const JSClassOps kDocumentOps = {};
const JSClass kDocumentClass = {"NorvaneDocument", JSCLASS_HAS_RESERVED_SLOTS(1),
                                &kDocumentOps,     JS_NULL_CLASS_SPEC,
                                JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

// Finds the engine behind the object a native was called on, with kDocumentClass as the class
// expected of it. Callers must check for null and return false, which tells SpiderMonkey that the
// call failed.
CXEngine* DocEngine(JSContext* cx, const JS::CallArgs& args) {
  return RecordOf<CXEngine>(ThisObject(cx, args), &kDocumentClass);
}

// No page, or a page for which no script object can be had, becomes undefined and not an error, so
// a script can test the result directly.
void SetPageResult(JSContext* cx, const JS::CallArgs& args, CPageX* page) {
  JSObject* obj = page ? GetPageObject(cx, page) : nullptr;
  if (obj)
    args.rval().setObject(*obj);
  else
    args.rval().setUndefined();
}

bool DocName(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CXEngine* engine = DocEngine(cx, args);
  if (!engine) return false;
  // Project data or the name in it may be absent; the script then reads an empty string. Only a
  // failure to make the string fails the read.
  const char* name = engine->GetPrjXData() ? engine->GetPrjXData()->GetProjectName() : nullptr;
  JSString* s = NewText(cx, name ? name : "");
  if (!s) return false;
  args.rval().setString(s);
  return true;
}

bool DocCurrentPage(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CXEngine* engine = DocEngine(cx, args);
  if (!engine) return false;
  SetPageResult(cx, args, engine->GetCurrentPageX());
  return true;
}

bool DocFirstMarked(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CXEngine* engine = DocEngine(cx, args);
  if (!engine) return false;
  SetPageResult(cx, args, engine->GetMarkedFirstPage());
  return true;
}

// Writes are taken and forgotten: every read gives the engine's value again.
bool DocIgnoreSet(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  args.rval().setUndefined();
  // A write is dropped without a look at its value, but it still fails when no engine is found for
  // the object.
  return DocEngine(cx, args) != nullptr;
}

// A missing or non-string argument gives undefined here, unlike GetNextPage, which reports a wrong
// argument. The comparison is exact, so upper and lower case matter.
bool DocGetPage(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CXEngine* engine = DocEngine(cx, args);
  if (!engine) return false;
  args.rval().setUndefined();
  if (args.length() < 1 || !args[0].isString()) return true;
  std::string name;
  if (!ToText(cx, args[0], name)) return true;
  // The names of the open's index: only the page found is built.
  for (int i = 0; i < engine->GetPageCount(); ++i) {
    const char* own = engine->PageNameAt(i);
    if (!own || name != own) continue;
    CPageX* page = engine->GetPage(i);
    // A match that cannot be built or has no data does not end the search: a later page of the
    // same name can still be returned.
    if (!page || !page->GetData()) continue;
    SetPageResult(cx, args, page);
    return true;
  }
  return true;
}

bool DocGetFirstPage(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CXEngine* engine = DocEngine(cx, args);
  if (!engine) return false;
  SetPageResult(cx, args, engine->GetNextScriptablePage(0));
  return true;
}

bool DocGetNextPage(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CXEngine* engine = DocEngine(cx, args);
  if (!engine) return false;
  // The object is rooted because SpiderMonkey's collector may move or free it during later calls
  // that allocate.
  JS::RootedObject obj(cx);
  if (args.length() != 1) return InvalidParams(cx);
  if (!ToObj(cx, args[0], &obj) || !obj) return InvalidParam(cx, 1);
  args.rval().setUndefined();
  PageRecord* record = PageRecordOf(obj);
  // The page pointer is read from the very start of the record, so PageRecord must keep it as its
  // first member. A null pointer there gives undefined.
  CPageX* page = record ? *reinterpret_cast<CPageX**>(record) : nullptr;
  if (!page) return true;
  // The walk goes by page id: after a page with id 7 the search starts at 8. Undefined marks the
  // end for a script's loop.
  SetPageResult(cx, args, engine->GetNextScriptablePage(page->GetId() + 1));
  return true;
}

bool DocGetFirstConnection(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CXEngine* engine = DocEngine(cx, args);
  if (!engine) return false;
  // Undefined is set first and stands both when there is no connection and when no object can be
  // made for it.
  args.rval().setUndefined();
  if (void* c = engine->GetFirstConnection())
    if (JSObject* obj = GetConnectionObject(cx, c)) args.rval().setObject(*obj);
  return true;
}

bool DocGetNextConnection(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CXEngine* engine = DocEngine(cx, args);
  if (!engine) return false;
  JS::RootedObject obj(cx);
  if (args.length() != 1) return InvalidParams(cx);
  if (!ToObj(cx, args[0], &obj) || !obj) return InvalidParam(cx, 1);
  args.rval().setUndefined();
  ConnectionRecord* record = ConnectionRecordOf(obj);
  // As with pages, the connection handle must stay the first member of ConnectionRecord, since it
  // is read through a cast of the record's address.
  void* connection = record ? *reinterpret_cast<void**>(record) : nullptr;
  if (!connection) return true;
  if (void* next = engine->GetNextConnection(connection))
    if (JSObject* o = GetConnectionObject(cx, next)) args.rval().setObject(*o);
  return true;
}

bool DocReturnPageFlip(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CXEngine* engine = DocEngine(cx, args);
  if (!engine) return false;
  CPageX* current = engine->GetCurrentPageX();
  // The result is turned round for the script: 0 from DoPageFlip becomes 1, and anything else
  // becomes 0. Without a current page r stays 0, so the script gets 1.
  const int r = current ? current->DoPageFlip("Return") : 0;
  args.rval().setInt32(r == 0 ? 1 : 0);
  return true;
}

bool DocPlaySound(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string name;
  if (args.length() != 1) return InvalidParams(cx);
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  args.rval().setInt32(2);
  return true;
}

bool DocGetGraphic(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string name;
  if (args.length() != 1) return InvalidParams(cx);
  if (!ToText(cx, args[0], name)) return InvalidParam(cx, 1);
  args.rval().setNull();
  return true;
}

// The answer depends on the kind of argument: 0 for a wrong count, 2 for a graphic object, 1 for
// another object, for null or for a value that does not convert to text, and null for text. A
// wrong count is not raised as an error here, unlike in GetGraphic.
bool DocRemoveGraphic(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (args.length() != 1) {
    args.rval().setInt32(0);
    return true;
  }
  if (args[0].isObject()) {
    args.rval().setInt32(JS::GetClass(&args[0].toObject()) == &kGraphicClass ? 2 : 1);
    return true;
  }
  if (args[0].isNull()) {
    args.rval().setInt32(1);
    return true;
  }
  std::string name;
  if (!ToText(cx, args[0], name))
    args.rval().setInt32(1);
  else
    args.rval().setNull();
  return true;
}

bool DocPlayKeyClick(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  (void)cx;
  // The cast passes -1. The engine comes from g_host and not from the object, so the call works on
  // whatever it is made on, and the result is 0 with or without an engine.
  if (g_host && g_host->engine) g_host->engine->ApplyKeyClick(static_cast<int>(0xFFFFFFFFu));
  args.rval().setInt32(0);
  return true;
}

// Ties each event name to its handler slot in the current host. The slots are addresses inside
// *g_host, so the table is built anew for each call and must not be cached, and callers must check
// g_host for null first.
std::vector<EventSlot> DocSlots() {
  return {{"OnNetNwxConnect", &g_host->docConnect}, {"OnNetNwxDisconnect", &g_host->docDisconnect}};
}

bool DocAddEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!g_host) return false;
  return AddEventHandlerNative(cx, args, DocSlots(), false);
}

bool DocRemoveEventHandler(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!g_host) return false;
  return RemoveEventHandlerNative(cx, args, DocSlots());
}

bool DocClearEventHandlers(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!g_host) return false;
  return ClearEventHandlersNative(cx, args, DocSlots());
}

// Name and CurrentPage have a setter that swallows writes, so assigning to them raises nothing
// even in strict code. PageMarkedAsFirst has none, so a strict-mode assignment throws.
// JSPROP_PERMANENT keeps scripts from deleting the properties.
const JSPropertySpec kDocumentProperties[] = {
    JS_PSGS("Name", DocName, DocIgnoreSet, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_PSGS("CurrentPage", DocCurrentPage, DocIgnoreSet, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_PSG("PageMarkedAsFirst", DocFirstMarked, JSPROP_ENUMERATE | JSPROP_PERMANENT), JS_PS_END};

// The number in each entry only sets the function's length property; the natives that care about
// the argument count check it themselves. GetGraphic and AddGraphic share one native.
const JSFunctionSpec kDocumentFunctions[] = {JS_FN("GetPage", DocGetPage, 1, 0),
                                             JS_FN("GetFirstPage", DocGetFirstPage, 0, 0),
                                             JS_FN("GetNextPage", DocGetNextPage, 1, 0),
                                             JS_FN("GetFirstConnection", DocGetFirstConnection, 0, 0),
                                             JS_FN("GetNextConnection", DocGetNextConnection, 1, 0),
                                             JS_FN("DoReturnPageFlip", DocReturnPageFlip, 0, 0),
                                             JS_FN("PlaySound", DocPlaySound, 0, 0),
                                             JS_FN("GetGraphic", DocGetGraphic, 1, 0),
                                             JS_FN("AddGraphic", DocGetGraphic, 1, 0),
                                             JS_FN("RemoveGraphic", DocRemoveGraphic, 1, 0),
                                             JS_FN("PlayKeyClick", DocPlayKeyClick, 0, 0),
                                             JS_FN("AddEventHandler", DocAddEventHandler, 2, 0),
                                             JS_FN("RemoveEventHandler", DocRemoveEventHandler, 2, 0),
                                             JS_FN("ClearEventHandlers", DocClearEventHandlers, 2, 0),
                                             JS_FS_END};

// ---- global functions -----------------------------------------------------------------------

CXEngine* Engine() { return g_host ? g_host->engine : nullptr; }

// The unsigned count is stored as a signed number, so from 2147483648 ms (about 24.9 days) on
// scripts see negative values. Differences between two readings have to allow for the wrap.
bool GlobalTickCount(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  (void)cx;
  // Milliseconds as a 32-bit count that wraps like the platform's.
  args.rval().setInt32(static_cast<std::int32_t>(qvui::GetTickCount()));
  return true;
}

bool GlobalDebugPrint(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string text;
  if (args.length() != 1) return InvalidParams(cx);
  if (!ToText(cx, args[0], text)) return InvalidParam(cx, 1);
  // The argument is converted before this test, so a wrong call is reported even while printing is
  // off. A non-null Engine() also proves that g_host is set, which the Log call relies on.
  if (Engine() && Engine()->IsPIVRADebugPrintEnabled()) g_host->Log(text.c_str());
  args.rval().setUndefined();
  return true;
}

bool GlobalMessageBox(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string text;
  if (args.length() != 1) return InvalidParams(cx);
  if (!ToText(cx, args[0], text)) return InvalidParam(cx, 1);
  args.rval().setUndefined();
  return true;
}

// kind: 0 digital, 1 analog, 2 serial.
bool SendArgs(JSContext* cx, const JS::CallArgs& args, int kind, int& join, int& value, int& repeat,
              std::string& text) {
  // A digital send takes two or more arguments, the other kinds exactly two.
  if (kind == 0 ? args.length() < 2 : args.length() != 2) return InvalidParams(cx);
  if (!ToInt(cx, args[0], join)) return InvalidParam(cx, 1);
  if (kind == 2) {
    if (!ToText(cx, args[1], text)) return InvalidParam(cx, 2);
  } else if (!ToInt(cx, args[1], value)) {
    return InvalidParam(cx, 2);
  }
  // The third argument counts only when a digital call has exactly three: SendDigital(5, 1, 0)
  // gives repeat 0, while two or four arguments leave it at 1, as does a third one that is no
  // number.
  repeat = 1;
  if (kind == 0 && args.length() == 3) {
    int r = 0;
    if (ToInt(cx, args[2], r)) repeat = r != 0 ? 1 : 0;
  }
  return true;
}

// Narrows the script's value to what the kind carries. Digital looks at the low byte only, so 256
// sends 0 and 257 sends 1. Analog keeps 16 bits, so 65541 sends 5 and -1 sends 65535. Serial text
// ends at its first zero byte, even if the string goes on after it.
int SendOn(CXEngine* engine, void* connection, int kind, int join, int value, int repeat, std::string& text) {
  if (kind == 0) return engine->SendXDigital(connection, join, (value & 0xFF) ? 1 : 0, repeat);
  if (kind == 1) return engine->SendXAnalog(connection, join, static_cast<unsigned short>(value & 0xFFFF));
  const std::size_t n = std::strlen(text.c_str());
  return engine->SendXSerial(connection, join, text.data(), static_cast<int>(n));
}

// One body serves six script functions. Kind picks the join kind as in SendArgs; with Assert true
// the arguments are checked and 1 is returned, but nothing is sent.
template <int Kind, bool Assert>
bool GlobalSend(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  int join = 0, value = 0, repeat = 1;
  std::string text;
  if (!SendArgs(cx, args, Kind, join, value, repeat, text)) return false;
  args.rval().setInt32(1);
  CXEngine* engine = Engine();
  if (Assert || !engine) return true;
  // The value goes to the connections in turn until one send returns 0; those after it get
  // nothing. The script cannot tell, because its result was set to 1 beforehand.
  for (void* c = engine->GetFirstConnection(); c; c = engine->GetNextConnection(c))
    if (SendOn(engine, c, Kind, join, value, repeat, text) == 0) break;
  return true;
}

// Plays by number: the text is read as a decimal join number and passed as a digital join to the
// objects of the sound manager page. Leading digits are enough, so "12abc" gives 12, while "abc"
// gives 0 and is ignored. The result is 0 in each of these cases.
bool GlobalPlaySoundFile(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string text;
  if (args.length() != 1) return InvalidParams(cx);
  if (!ToText(cx, args[0], text)) return InvalidParam(cx, 1);
  args.rval().setInt32(0);
  const long n = std::strtol(text.c_str(), nullptr, 10);
  CXEngine* engine = Engine();
  // The upper limit keeps the later cast of n to int from changing the number where long is wider
  // than int.
  if (n < 1 || n > 0x7FFFFFFF || !engine) return true;
  for (int i = 0; i < engine->GetPageCount(); ++i) {
    const char* own = engine->PageNameAt(i);
    if (!own || std::strcmp(own, CXEngine::kSoundManagerPage) != 0) continue;
    CPageX* page = engine->GetPage(i);
    if (!page) continue;
    for (CObjX* o = page->GetHeadObj(); o; o = o->m_pNext) {
      // Each object gets its own record, which lives on the stack for this one call, so OnXDigital
      // must not keep the pointer. The engine's own join lists are not touched here.
      CXJoinDigital record;
      record.Create(page, o, static_cast<int>(n), nullptr, 0);
      record.SetValue(1);
      o->OnXDigital(&record, 0);
    }
    // Only the first page of that name that can be built is used.
    break;
  }
  return true;
}

bool GlobalNothing(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  (void)cx;
  args.rval().setUndefined();
  return true;
}

bool GlobalRGB(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  int v[3];
  if (args.length() != 3) return InvalidParams(cx);
  if (!IntArgs(cx, args, 0, 3, v)) return false;
  // Red goes into the lowest byte and blue into the third, so RGB(255, 128, 0) gives 0x0080FF, or
  // 33023. Each part is cut to 8 bits, not clamped: 256 becomes 0 and -1 becomes 255.
  args.rval().setInt32(((v[2] & 0xFF) << 16) | ((v[1] & 0xFF) << 8) | (v[0] & 0xFF));
  return true;
}

template <int Shift>
bool GlobalColorPart(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  int c = 0;
  if (args.length() != 1) return InvalidParams(cx);
  if (!IntArgs(cx, args, 0, 1, &c)) return false;
  // The inverse of RGB, with Shift 0 for red, 8 for green and 16 for blue: 33023 shifted by 8 and
  // masked gives 128. The cast to unsigned makes the shift fill with zeros for a negative colour.
  args.rval().setInt32((static_cast<unsigned>(c) >> Shift) & 0xFF);
  return true;
}

template <bool Height>
bool GlobalPanelSize(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  (void)cx;
  const CRect desktop = qv::ui::Screen().GetDesktopRect();
  const int v = Height ? desktop.Height() : desktop.Width();
  if (v > 0)
    args.rval().setInt32(v);
  else
    args.rval().setUndefined();
  return true;
}

// Part 0 to 3 picks one number of the version and Part 4 the whole text. Undefined is set at the
// start and stays when there is no engine or it gives no version.
template <int Part>
bool GlobalVersion(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  args.rval().setUndefined();
  CXEngine* engine = Engine();
  if (!engine) return true;
  if (Part == 4) {
    char text[260] = {0};
    if (!engine->GetFirmwareVersion(text, sizeof text)) return true;
    // Ends the text at the last byte of the buffer, whatever the engine wrote, so NewText cannot
    // read past it.
    text[259] = 0;
    JSString* s = NewText(cx, text);
    if (!s) return false;
    args.rval().setString(s);
    return true;
  }
  // The -1 marks a part the engine did not fill in; the script then reads undefined and not a
  // false 0.
  long v[4] = {-1, -1, -1, -1};
  if (!engine->GetFirmwareVersion(&v[0], &v[1], &v[2], &v[3]) || v[Part] < 0) return true;
  args.rval().setInt32(static_cast<std::int32_t>(v[Part]));
  return true;
}

// Days from the civil date (proleptic Gregorian) to 1970-01-01.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // January and February count as the last months of the year before, which puts a leap day at the
  // very end of the counted year and keeps the month formula free of leap cases.
  y -= m <= 2;
  // Division in C++ rounds toward zero; taking off 399 first makes it round down for negative
  // years, so yoe stays within 0 to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months are numbered from March as 0 to February as 11. The -3 is added in unsigned arithmetic,
  // where it wraps round to the right result because m is above 2 there.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// SetSystemTime(month, day, year, hour, minute, second): the runtime's own
// clock (the clock and time displays) shows the given time from now on;
// the machine's clock and time zone are left alone.
bool GlobalSetSystemTime(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  int v[6];
  if (args.length() != 6) return InvalidParams(cx);
  if (!IntArgs(cx, args, 0, 6, v)) return false;
  // The result is 1 from here on, also when there is no engine or the date is refused below.
  args.rval().setInt32(1);
  CXEngine* engine = Engine();
  if (!engine) return true;
  const unsigned month = static_cast<unsigned short>(v[0]), day = static_cast<unsigned short>(v[1]);
  const unsigned year = static_cast<unsigned short>(v[2]);
  // Month and day are checked one by one and not together, so February 30, 2023 passes and counts
  // as March 2. Hours, minutes and seconds are not checked and simply add up: hour 25 means 1
  // o'clock on the next day.
  if (month < 1 || month > 12 || day < 1 || day > 31) return true;
  qvui::SYSTEMTIME now;
  qvui::GetLocalTime(&now);
  const long long nowSec =
      DaysFromCivil(now.wYear, now.wMonth, now.wDay) * 86400LL + now.wHour * 3600LL + now.wMinute * 60LL + now.wSecond;
  const long long target = DaysFromCivil(year, month, day) * 86400LL + static_cast<unsigned short>(v[3]) * 3600LL +
                           static_cast<unsigned short>(v[4]) * 60LL + static_cast<unsigned short>(v[5]);
  // The engine gets the distance from the wanted time to now in units of 100 ns: if it is 12:00:00
  // and the script sets 11:59:00, that is 60 s, or 600000000. A wanted time ahead of now gives a
  // negative distance, which wraps in the unsigned cast, so the sign survives only in two's
  // complement.
  engine->UpdateTime(static_cast<unsigned long long>((nowSec - target) * 10000000LL));
  return true;
}

}  // namespace

// Build takes part 3 and Revision part 2, following the order in which the engine fills in the
// version. The GlobalSend entries need their parentheses, or the comma between the template
// arguments would split the macro's arguments.
const JSFunctionSpec kGlobalFunctions[] = {JS_FN("GetTickCount", GlobalTickCount, 0, 0),
                                           JS_FN("DebugPrint", GlobalDebugPrint, 1, 0),
                                           JS_FN("MessageBox", GlobalMessageBox, 1, 0),
                                           JS_FN("SendDigital", (GlobalSend<0, false>), 2, 0),
                                           JS_FN("SendAnalog", (GlobalSend<1, false>), 2, 0),
                                           JS_FN("SendSerial", (GlobalSend<2, false>), 2, 0),
                                           JS_FN("AssertDigital", (GlobalSend<0, true>), 2, 0),
                                           JS_FN("AssertAnalog", (GlobalSend<1, true>), 2, 0),
                                           JS_FN("AssertSerial", (GlobalSend<2, true>), 2, 0),
                                           JS_FN("PlaySoundFile", GlobalPlaySoundFile, 1, 0),
                                           JS_FN("GetTextBounds", GlobalNothing, 2, 0),
                                           JS_FN("RGB", GlobalRGB, 3, 0),
                                           JS_FN("GetRValue", GlobalColorPart<0>, 0, 0),
                                           JS_FN("GetBValue", GlobalColorPart<16>, 0, 0),
                                           JS_FN("GetGValue", GlobalColorPart<8>, 0, 0),
                                           JS_FN("GetPanelHeight", GlobalPanelSize<true>, 0, 0),
                                           JS_FN("GetPanelWidth", GlobalPanelSize<false>, 0, 0),
                                           JS_FN("GetFirmwareVersionMajor", GlobalVersion<0>, 0, 0),
                                           JS_FN("GetFirmwareVersionMinor", GlobalVersion<1>, 0, 0),
                                           JS_FN("GetFirmwareVersionBuild", GlobalVersion<3>, 0, 0),
                                           JS_FN("GetFirmwareVersionRevision", GlobalVersion<2>, 0, 0),
                                           JS_FN("GetFirmwareVersionString", GlobalVersion<4>, 0, 0),
                                           JS_FN("SetSystemTime", GlobalSetSystemTime, 6, 0),
                                           JS_FS_END};

JSObject* CreateDocumentObject(JSContext* cx, CXEngine* engine) {
  Host* host = g_host;
  if (!host) return nullptr;
  // There is one document per host: a second call returns the existing object and does not look at
  // the engine passed in.
  if (host->document) return *host->document;
  // The null prototype means that scripts find only the members defined below on the object, and
  // nothing inherited from Object.prototype.
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kDocumentClass, nullptr));
  if (!obj) return nullptr;
  if (!JS_DefineProperties(cx, obj, kDocumentProperties)) {
    std::fputs("Cant JS_DefineProperties.\n", stdout);
    return nullptr;
  }
  if (!JS_DefineFunctions(cx, obj, kDocumentFunctions)) {
    std::fputs("Cant JS_DefineFunctions.\n", stdout);
    return nullptr;
  }
  SetRecord(obj, engine);
  // The persistent root keeps the object alive while no script refers to it. It is made last, so a
  // failure above leaves host->document empty and a later call starts afresh.
  host->document = std::make_unique<JS::PersistentRootedObject>(cx, obj);
  return obj;
}

void DestroyDocumentObject(Host* host) {
  if (!host->document) return;
  // Scripts may still hold the object after the root is gone, so its link to the engine is cleared
  // first. A repeated call does nothing.
  if (JSObject* obj = *host->document) SetRecord(obj, nullptr);
  host->document.reset();
}

}  // namespace velkorscript
