/*
 * Holds what script hosts share, in the order a host meets it. InitEngineOnce comes first, then a
 * new context goes to InitSelfHostedCode, and after that the conversions can be used; those that
 * yield C++ values clear the engine's exception on failure, so the caller sees just false.
 * CallWatch and MemoryBound both act through the interrupt callback: the watch thread and the
 * collection callback merely request it, and the host's callback then asks TimedOut and Exceeded.
 * The once flag and the kept self-hosted bytes are shared by the whole process, while a watch or a
 * bound serves one context.
 */
#include "qvjs/engine.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <js/BuildId.h>
#include <js/Conversions.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <js/String.h>

#include "qvcore/codec.h"

namespace qv::js {

namespace {

// The self-hosted code as the first context parsed it; it must stay until
// JS_ShutDown, so it is never freed.
std::mutex g_selfHostedLock;
std::vector<std::uint8_t>* g_selfHosted = new std::vector<std::uint8_t>();

// Runs inside JS::InitSelfHostedCode, so g_selfHostedLock is already held. The span does not own
// its bytes, hence the copy.
bool KeepSelfHosted(JSContext*, JS::SelfHostedCache bytes) {
  g_selfHosted->assign(bytes.begin(), bytes.end());
  return true;
}

// What the engine's encoding of the self-hosted code is marked with: the
// kept bytes are only read back by this process.
bool SelfHostedBuildId(JS::BuildIdCharVector* id) {
  static constexpr char kId[] = "qv-jsengine-self-hosted";
  // sizeof counts the terminating zero, which is left out of the id.
  return id->append(kId, sizeof kId - 1);
}

}  // namespace

bool InitEngineOnce() {
  static std::once_flag once;
  static bool ok = false;
  // Threads arriving together wait here until the first has finished, so ok is settled before it
  // is read. A failed JS_Init is remembered, not tried again.
  std::call_once(once, [] {
    ok = JS_Init();
    if (ok) {
      // Set before a context can exist, because the engine needs the id when it encodes the
      // self-hosted code.
      JS::SetProcessBuildIdOp(&SelfHostedBuildId);
      std::atexit([] { JS_ShutDown(); });
    }
  });
  return ok;
}

bool InitSelfHostedCode(JSContext* cx) {
  // Held during the parse as well: a second thread starting its first context waits, then decodes
  // instead of parsing again. The vector is filled only while empty, so the pointer handed out
  // below stays valid.
  std::lock_guard<std::mutex> lock(g_selfHostedLock);
  if (g_selfHosted->empty()) return JS::InitSelfHostedCode(cx, nullptr, &KeepSelfHosted);
  return JS::InitSelfHostedCode(cx, JS::SelfHostedCache(g_selfHosted->data(), g_selfHosted->size()));
}

bool ToInt(JSContext* cx, JS::HandleValue v, int& out) {
  if (v.isInt32()) {
    out = v.toInt32();
    return true;
  }
  double d = 0;
  // Converting an object can run its valueOf in script, and that may throw; out keeps its old
  // value on failure.
  if (!JS::ToNumber(cx, v, &d)) {
    JS_ClearPendingException(cx);
    return false;
  }
  // undefined and 'x' arrive as NaN and stop here. The range is tested before rounding, so
  // 2147483647.2 is refused although it would round to a number that fits.
  if (!std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0) return false;
  // Halves go upwards: 2.5 gives floor(3.0) = 3, and -2.5 gives floor(-2.0) = -2.
  const double r = std::floor(d + 0.5);
  out = r > 2147483647.0 ? 2147483647 : static_cast<int>(r);
  return true;
}

bool ToText(JSContext* cx, JS::HandleValue v, std::string& ansi) {
  // Rooted because the encoding below can allocate and so collect.
  JS::RootedString s(cx, JS::ToString(cx, v));
  if (!s) {
    JS_ClearPendingException(cx);
    return false;
  }
  JS::UniqueChars utf8 = JS_EncodeStringToUTF8(cx, s);
  if (!utf8) {
    JS_ClearPendingException(cx);
    return false;
  }
  ansi = qv::Utf8ToAnsi(utf8.get()).GetString();
  return true;
}

bool ToObj(JSContext* cx, JS::HandleValue v, JS::MutableHandleObject out) {
  // Answered first because JS::ToObject throws a TypeError for both. Other primitives get their
  // wrapper object.
  if (v.isNullOrUndefined()) {
    out.set(nullptr);
    return true;
  }
  JSObject* obj = JS::ToObject(cx, v);
  if (!obj) {
    JS_ClearPendingException(cx);
    return false;
  }
  out.set(obj);
  return true;
}

JSString* NewText(JSContext* cx, const char* ansi) { return NewText(cx, ansi, ansi ? std::strlen(ansi) : 0); }

JSString* NewText(JSContext* cx, const char* ansi, std::size_t length) {
  // A null pointer makes an empty string whatever the length says. The engine copies the
  // characters, so wide may end with this call.
  const std::u16string wide = qv::AnsiToUtf16(std::string_view(ansi ? ansi : "", ansi ? length : 0));
  return JS_NewUCStringCopyN(cx, wide.data(), wide.size());
}

bool ThrowText(JSContext* cx, const std::string& text) {
  JS::RootedString s(cx, NewText(cx, text.c_str()));
  // When the text cannot be allocated, that failure is replaced by an empty string, so the script
  // still catches a string.
  if (!s) {
    JS_ClearPendingException(cx);
    s = JS_GetEmptyString(cx);
  }
  JS::RootedValue v(cx, JS::StringValue(s));
  JS_SetPendingException(cx, v);
  return false;
}

namespace {

bool IsUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte announces, 9 marking a byte that cannot
    // lead. 0xC3 >> 5 is 6, so one follows; 0x80 matches no pattern and gives 9.
    const std::size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    // Also refuses a sequence cut off by the end: 0xE9 announces two more bytes, so with one left
    // the text is not UTF-8.
    if (n == 9 || i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

std::u16string ScriptSourceText(const std::string& bytes) {
  std::string_view view(bytes);
  if (view.size() >= 3 && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
  return IsUtf8(view) ? qv::Utf8ToUtf16(std::string(view)) : qv::AnsiToUtf16(view);
}

// ---- enumerations -------------------------------------------------------------------

const std::vector<Enumeration>& CommonEnumerations() {
  // Built on the first call and kept, so references to it stay valid. ObjectType has gaps (no 5, 9
  // or 10). ColorState and FontStyle values are single bits and can be combined: Bold with
  // Underline is 5.
  static const std::vector<Enumeration> e = {
      {"ObjectType",
       {{"AnalogGauge", 0},
        {"Animation", 1},
        {"Border", 2},
        {"Button", 3},
        {"Clock", 4},
        {"Date", 6},
        {"DigitalGauge", 7},
        {"Edit", 8},
        {"Line", 11},
        {"Percent", 12},
        {"RGB", 13},
        {"Slider", 14},
        {"SubPageRef", 15},
        {"Text", 16},
        {"Timer", 17},
        {"Video", 18},
        {"Custom", 255}}},
      {"TextEffect", {{"Aliased", 0}, {"AntiAliased", 1}, {"Embossed", 2}, {"Raised", 3}, {"Shadow", 4}}},
      {"GraphicLayout", {{"Normal", 0}, {"Specific", 1}, {"Stretch", 2}, {"Tiled", 3}}},
      {"ColorState", {{"Color", 1}, {"Transparent", 2}, {"Video", 4}, {"RGB", 8}, {"Opaque", 16}}},
      {"FontStyle", {{"Bold", 1}, {"Italic", 2}, {"Underline", 4}, {"Strikeout", 8}}},
      {"FrameStyle", {{"2D", 0}, {"Neon", 1}, {"Raised", 2}}},
      {"FaceStyle", {{"2D", 0}, {"3D", 1}, {"Shaded", 2}}},
      {"ObjectShape",
       {{"Rectangular", 0},
        {"Elliptical", 1},
        {"Obround", 2},
        {"Radius0", 3},
        {"Radius1", 4},
        {"Radius2", 5},
        {"Radius3", 6},
        {"Radius4", 7},
        {"Radius5", 8}}},
      {"JoinType",
       {{"DigitalPress", 0},
        {"DynamicText", 1},
        {"ScrollingText", 2},
        {"AnalogFeedback", 3},
        {"AnalogEx", 4},
        {"ModeControl", 5},
        {"DynamicGraphicPath", 6},
        {"DynamicGraphicAnalogError", 7},
        {"Width", 8},
        {"Height", 9},
        {"Left", 10},
        {"Top", 11}}},
      {"JoinFlag", {{"Normal", 0}, {"Hidden", 1}, {"DontCompile", 2}}},
      {"TextJustification",
       {{"None", 0},
        {"Center", 1},
        {"Right", 2},
        {"Left", 3},
        {"TopCenter", 4},
        {"TopRight", 5},
        {"TopLeft", 6},
        {"BottomCenter", 7},
        {"BottomRight", 8},
        {"BottomLeft", 9}}},
      {"GraphicDithering",
       {{"Disable", 0},
        {"Norvane_16B", 1},
        {"FloydStein_8B", 2},
        {"Stucki_8B", 3},
        {"Burkes_8B", 4},
        {"Sierra_8B", 5},
        {"StevensonArce_8B", 6},
        {"Jarvis_8B", 7},
        {"Ordered_8B", 8}}},
  };
  return e;
}

int AddEnumeration(JSContext* cx, JS::HandleObject global, const JSClass* cls, const Enumeration& e,
                   const std::function<void(const std::string&)>& log) {
  constexpr unsigned kConst = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
  if (std::strlen(e.name) > 70) {
    log("AddEnumeration: enum_name too long");
    return 0;
  }
  // Created without a prototype, so names such as toString are not inherited from
  // Object.prototype.
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, cls, nullptr));
  if (!obj) {
    JS_ClearPendingException(cx);
    log(std::string("Unable to create '") + e.name + "' object.");
    return 0;
  }
  // Adding the same name to a global twice fails here, since the first property is permanent and
  // holds another object.
  if (!JS_DefineProperty(cx, global, e.name, obj, kConst)) {
    JS_ClearPendingException(cx);
    log(std::string("Unable to SetProperty: '") + e.name + "'.");
    return 0;
  }
  for (const EnumMember& m : e.members)
    if (!JS_DefineProperty(cx, obj, m.name, m.value, kConst)) {
      JS_ClearPendingException(cx);
      log("Failed to set enumeration value.\n");
    }
  return 1;
}

// ---- the time limit ------------------------------------------------------------------

namespace {
// How often the watchdog lets the interrupt callback run while a script is
// busy.
constexpr auto kTick = std::chrono::milliseconds(20);
}  // namespace

void CallWatch::Start(JSContext* cx, unsigned limitMs) {
  // Ends an earlier thread first; assigning to a std::thread that is still joinable would
  // terminate the process.
  Stop();
  // The new thread blocks on this lock until Start returns, so it sees every field set.
  std::lock_guard<std::mutex> lock(m_lock);
  m_cx = cx;
  m_limitMs = limitMs ? limitMs : 5000;
  m_stop = false;
  m_depth = 0;
  m_timedOut = false;
  m_thread = std::thread(&CallWatch::Run, this);
}

void CallWatch::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_stop = true;
    m_wake.notify_all();
  }
  // Joined outside the lock, because Run must take it to see m_stop. Once joined, nothing requests
  // interrupts on the context, so Stop belongs before the context's destruction.
  if (m_thread.joinable()) m_thread.join();
  m_cx = nullptr;
}

void CallWatch::Enter() {
  std::lock_guard<std::mutex> lock(m_lock);
  // Nested calls share the outermost call's clock and limit.
  if (m_depth++ == 0) {
    m_start = std::chrono::steady_clock::now();
    ++m_serial;
    m_timedOut = false;
    m_wake.notify_all();
  }
}

void CallWatch::Leave() {
  std::lock_guard<std::mutex> lock(m_lock);
  if (--m_depth == 0) {
    m_timedOut = false;
    ++m_serial;
  }
}

bool CallWatch::TimedOut() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_timedOut;
}

void CallWatch::Run() {
  std::unique_lock<std::mutex> lock(m_lock);
  while (!m_stop) {
    if (m_depth == 0) {
      // Idle, the thread sleeps without a timeout until Enter or Stop wakes it. The wait releases
      // the lock.
      m_wake.wait(lock);
      continue;
    }
    const std::uint64_t serial = m_serial;
    m_wake.wait_for(lock, kTick);
    // A changed serial means the call seen before the wait is over. With serial 5, a Leave and a
    // new Enter make it 7, and the new call is not charged with the old tick.
    if (m_stop || m_depth == 0 || m_serial != serial) continue;
    if (std::chrono::steady_clock::now() - m_start >= std::chrono::milliseconds(m_limitMs)) m_timedOut = true;
    // Requested on ticks before the limit too, which gives the host's callback its regular chance
    // to look at the memory bound.
    JS_RequestInterruptCallback(m_cx);
  }
}

// ---- the memory bound ----------------------------------------------------------------

std::uint64_t ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long size = 0, resident = 0;
  // The first two fields are total and resident size in pages: 2560 resident pages of 4096 bytes
  // make 10485760 bytes.
  const int read = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  if (read != 2) return 0;
  const long page = ::sysconf(_SC_PAGESIZE);
  return resident * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

bool MemoryBound::Install(JSContext* cx, std::uint64_t limitBytes) {
  Remove();
  if (limitBytes == 0) return true;
  // The leading :: is needed, as a plain js inside qv::js names this namespace. HeldBytes reads
  // the counts from this object's properties.
  JS::RootedObject info(cx, ::js::gc::NewMemoryInfoObject(cx));
  if (!info) {
    JS_ClearPendingException(cx);
    return false;
  }
  m_cx = cx;
  m_limit = limitBytes;
  m_residentMark = ResidentBytes();
  m_info = std::make_unique<JS::PersistentRootedObject>(cx, info);
  JS_SetGCCallback(cx, &MemoryBound::AfterCollection, this);
  return true;
}

void MemoryBound::Remove() {
  if (!m_info) return;
  JS_SetGCCallback(m_cx, nullptr, nullptr);
  // The persistent root must be gone before its context is destroyed.
  m_info.reset();
  m_cx = nullptr;
  m_limit = 0;
}

double MemoryBound::HeldBytes() const {
  if (!m_info) return 0;
  JS::RootedObject info(m_cx, *m_info);
  double total = 0;
  for (const char* name : {"gcBytes", "mallocBytes"}) {
    JS::RootedValue v(m_cx);
    // A count that cannot be read adds nothing, and its exception must not leak into the running
    // script.
    if (JS_GetProperty(m_cx, info, name, &v) && v.isNumber())
      total += v.toNumber();
    else
      JS_ClearPendingException(m_cx);
  }
  return total;
}

bool MemoryBound::Exceeded() {
  if (!m_info) return false;
  const double limit = static_cast<double>(m_limit);
  const std::uint64_t resident = ResidentBytes();
  // The mark follows the process down. With a bound of 64 MB and a mark of 100 MB, a drop to 80 MB
  // means growth counts from there, and passing 144 MB forces a collection.
  if (resident < m_residentMark) m_residentMark = resident;
  // Young objects' buffers are not in the counts: a process grown by more
  // than the bound has them tenured (and counted) by a collection.
  const bool grown = resident > m_residentMark + m_limit;
  if (!grown && HeldBytes() <= limit) return false;
  JS_GC(m_cx);
  // The collection itself requests another interrupt through AfterCollection. The fresh mark keeps
  // that next look from collecting again when the scripts are within the bound.
  m_residentMark = ResidentBytes();
  return HeldBytes() > limit;
}

void MemoryBound::AfterCollection(JSContext* cx, JSGCStatus status, JS::GCReason, void*) {
  // Merely requests the callback: Exceeded reads properties and may collect, which must not happen
  // from inside the collector.
  if (status == JSGC_END) JS_RequestInterruptCallback(cx);
}

}  // namespace qv::js
