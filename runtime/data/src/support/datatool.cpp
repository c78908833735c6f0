#include "velkordata/datatool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <mutex>

#include "qvcore/codec.h"
#include "qvcore/paths.h"

// ---- CDataCursor ----------------------------------------------------------

void CDataCursor::Fail(const std::string& problem) const {
  throw CDisplayListError("damaged display list at offset " + std::to_string(Offset()) + ": " +
                              problem,
                          Offset());
}

void CDataCursor::Truncated(std::size_t n, const char* what) const {
  Fail(std::string(what) + " needs " + std::to_string(n) + " bytes but its record has " +
       std::to_string(Remaining()) + " left");
}

void CDataCursor::CheckCount(std::size_t count, std::size_t minBytes, const char* what) const {
  if (minBytes != 0 && count > Remaining() / minBytes)
    Fail(std::string(what) + " count " + std::to_string(count) + " exceeds what the record holds");
}

const char* CDataCursor::EnterRecord(const char* start, DWORD length, const char* what) {
  const std::size_t read = static_cast<std::size_t>(m_pos - start);
  const std::size_t room = static_cast<std::size_t>(m_end - start);
  if (length < read) {
    throw CDisplayListError("damaged display list at offset " + std::to_string(OffsetOf(start)) +
                                ": " + what + " length " + std::to_string(length) +
                                " is shorter than its own head",
                            OffsetOf(start));
  }
  if (length > room) {
    throw CDisplayListError("damaged display list at offset " + std::to_string(OffsetOf(start)) +
                                ": " + what + " length " + std::to_string(length) +
                                " runs past the end of its enclosing record (" +
                                std::to_string(room) + " bytes)",
                            OffsetOf(start));
  }
  const char* outer = m_end;
  m_end = start + length;
  return outer;
}

// ---- unchecked cursor reads and writes ------------------------------------

namespace {
inline BYTE U8(const char* p) { return static_cast<BYTE>(*p); }
}  // namespace

void CDataTool::ReadWord(WORD& v, char*& p) {
  v = static_cast<WORD>((U8(p) << 8) | U8(p + 1));
  p += 2;
}
void CDataTool::ReadShort(SHORT& v, char*& p) {
  WORD w;
  ReadWord(w, p);
  v = static_cast<SHORT>(w);
}
void CDataTool::ReadDWord(DWORD& v, char*& p) {
  v = (static_cast<DWORD>(U8(p)) << 24) | (static_cast<DWORD>(U8(p + 1)) << 16) |
      (static_cast<DWORD>(U8(p + 2)) << 8) | U8(p + 3);
  p += 4;
}
void CDataTool::ReadLong(LONG& v, char*& p) {
  DWORD d;
  ReadDWord(d, p);
  v = static_cast<LONG>(d);
}
void CDataTool::ReadQWord(ULONGLONG& v, char*& p) {
  v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | U8(p + i);
  p += 8;
}
void CDataTool::ReadWordLE(WORD& v, char*& p) {
  v = static_cast<WORD>(U8(p) | (U8(p + 1) << 8));
  p += 2;
}
void CDataTool::ReadString(char*& v, char*& p) {
  WORD n;
  ReadWord(n, p);
  if (n == 0) {
    v = nullptr;
    return;
  }
  v = new char[n + 1];
  std::memcpy(v, p, n);
  v[n] = 0;
  p += n;
}
void CDataTool::ReadBlock(BYTE*& v, char*& p, DWORD size) {
  if (size == 0) return;
  v = new BYTE[size]();
  std::memcpy(v, p, size);
  p += size;
}

void CDataTool::ReadFileWord(WORD& v, std::FILE* f) {
  BYTE b[2] = {0, 0};
  v = 0;
  if (std::fread(b, 1, 2, f) == 2) v = static_cast<WORD>((b[0] << 8) | b[1]);
}
void CDataTool::ReadFileDWord(DWORD& v, std::FILE* f) {
  BYTE b[4] = {0, 0, 0, 0};
  v = 0;
  if (std::fread(b, 1, 4, f) == 4)
    v = (static_cast<DWORD>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}
char* CDataTool::ReadFileString(std::FILE* f) {
  WORD n;
  ReadFileWord(n, f);
  char* s = new char[n + 1]();
  const std::size_t got = n ? std::fread(s, 1, n, f) : 0;
  s[got] = 0;
  return s;
}

void CDataTool::WriteWord(WORD v, char*& p) {
  *p++ = static_cast<char>(v >> 8);
  *p++ = static_cast<char>(v);
}
void CDataTool::WriteDWord(DWORD v, char*& p) {
  for (int s = 24; s >= 0; s -= 8) *p++ = static_cast<char>(v >> s);
}
void CDataTool::WriteQWord(ULONGLONG v, char*& p) {
  for (int s = 56; s >= 0; s -= 8) *p++ = static_cast<char>(v >> s);
}
void CDataTool::WriteWordLE(WORD v, char*& p) {
  *p++ = static_cast<char>(v);
  *p++ = static_cast<char>(v >> 8);
}
WORD CDataTool::WriteString(const char* s, char*& p) {
  const WORD n = s ? static_cast<WORD>(std::strlen(s)) : 0;
  WriteWord(n, p);
  if (n) std::memcpy(p, s, n);
  p += n;
  return n;
}
void CDataTool::WriteBlock(const void* src, char*& p, DWORD size) {
  if (size == 0) return;
  std::memcpy(p, src, size);
  p += size;
}

// ---- settings and paths ---------------------------------------------------

namespace {
std::mutex g_settingLock;
CDataTool::SettingLookup g_setting;

std::optional<std::string> LookupSetting(const char* hive, const std::string& key,
                                         const std::string& value) {
  CDataTool::SettingLookup fn;
  {
    std::lock_guard<std::mutex> lock(g_settingLock);
    fn = g_setting;
  }
  if (!fn) return std::nullopt;
  return fn(hive, key, value);
}

// The last separator of the text, not taking a trail byte of a double-byte
// character for one.
const char* LastOf(const char* text, char a, char b = 0) {
  const char* last = nullptr;
  for (const char* p = text; *p; ++p) {
    if (qv::IsLeadByte(static_cast<unsigned char>(*p)) && p[1]) {
      ++p;
      continue;
    }
    if (*p == a || (b && *p == b)) last = p;
  }
  return last;
}

char* NewString(const std::string& s) {
  char* r = new char[s.size() + 1];
  std::memcpy(r, s.c_str(), s.size() + 1);
  return r;
}

char* ControlFolderPath(const char* classId, const char* fileName) {
  char folder[500];
  if (!CDataTool::GetInprocServerFolder(folder, sizeof folder, classId)) return nullptr;
  std::string r = folder;
  r += '\\';
  if (fileName && *fileName) r += fileName;
  if (r.size() >= 500) return nullptr;
  return NewString(r);
}
}  // namespace

void CDataTool::SetSettingLookup(SettingLookup lookup) {
  std::lock_guard<std::mutex> lock(g_settingLock);
  g_setting = std::move(lookup);
}

bool CDataTool::GetActiveXCacheFolder(char* buffer, DWORD size) {
  if (!buffer || size == 0) return false;
  const auto v = LookupSetting(
      "HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ActiveX Cache",
      "0");
  // Room for the value, the backslash and the terminator.
  if (!v || v->size() + 2 > size) return false;
  std::memcpy(buffer, v->c_str(), v->size());
  buffer[v->size()] = '\\';
  buffer[v->size() + 1] = 0;
  return true;
}

bool CDataTool::GetInprocServerFolder(char* buffer, DWORD size, const char* classId) {
  if (!buffer || size == 0 || !classId) return false;
  const auto v = LookupSetting("HKEY_CLASSES_ROOT",
                               std::string("CLSID\\") + classId + "\\InprocServer32", "");
  if (!v || v->size() + 1 > size) return false;
  std::memcpy(buffer, v->c_str(), v->size() + 1);
  if (char* cut = const_cast<char*>(LastOf(buffer, '\\'))) *cut = 0;
  return true;
}

char* CDataTool::GetPanelControlFolderPath(const char* fileName) {
  return ControlFolderPath("{15A7CF10-CB3E-4265-8779-9FD22619E8ED}", fileName);
}

char* CDataTool::GetInstallerControlFolderPath(const char* fileName) {
  return ControlFolderPath("{F74959B0-1779-472E-BE6E-3023E1DBEC73}", fileName);
}

char* CDataTool::MakeFilePath(const char* folder, const char* fileName) {
  std::string r;
  if (folder) {
    if (!fileName || !*fileName) return nullptr;
    r = std::string(folder) + fileName;
  } else {
    char cache[500];
    if (!GetActiveXCacheFolder(cache, sizeof cache)) return nullptr;
    r = cache;
    if (fileName) r += fileName;
  }
  if (r.size() >= 500) return nullptr;
  return NewString(r);
}

char* CDataTool::GetRegistryFolderPath(const char* keyPath, const char* valueName,
                                       const char* fileName, bool withName) {
  std::string folder;
  const auto v = keyPath ? LookupSetting("HKEY_LOCAL_MACHINE", keyPath, valueName ? valueName : "")
                         : std::nullopt;
  struct stat st;
  if (v && !v->empty() && v->size() < 500 &&
      ::stat(qv::NativePath(CString(v->c_str())).c_str(), &st) == 0) {
    folder = *v + "\\";
  } else {
    char cache[500];
    if (!GetActiveXCacheFolder(cache, sizeof cache)) return nullptr;
    folder = cache;
  }
  if (withName) {
    if (!fileName || !*fileName) return nullptr;
    return NewString(folder + fileName);
  }
  return NewString(folder);
}

void CDataTool::GetModuleFolder(char* buffer) {
  if (!buffer) return;
  buffer[0] = 0;
  char native[4096];
  const ssize_t n = ::readlink("/proc/self/exe", native, sizeof native - 1);
  if (n <= 0) return;
  native[n] = 0;
  // The system's name (UTF-8) as program text, as every path here is.
  const CString path = qv::FromNativePath(native);
  const char* text = path.GetString();
  const char* slash = LastOf(text, '/', '\\');
  if (!slash) return;
  const std::size_t len = static_cast<std::size_t>(slash - text) + 1;
  if (len >= 256) return;  // the design's 256-character limit
  std::memcpy(buffer, text, len);
  buffer[len] = 0;
}

void CDataTool::MakeModuleFilePath(char* out, const char* fileName) {
  if (!out) return;
  char folder[256];
  GetModuleFolder(folder);
  std::snprintf(out, 256, "%s%s", folder, fileName ? fileName : "");
}

// ---- text helpers ---------------------------------------------------------

void CDataTool::GetFileExtension(const char* path, char* out) {
  if (!path || !*path || !out) return;
  const char* dot = LastOf(path, '.');
  if (!dot) {
    out[0] = 0;
    return;
  }
  std::strcpy(out, dot);
}

char* CDataTool::CopyAndFindExtension(const char* path, char* out) {
  if (!path || !*path || !out) return nullptr;
  std::strcpy(out, path);
  return const_cast<char*>(LastOf(out, '.'));
}

void CDataTool::DuplicateString(char*& target, const char* text) {
  target = (text && *text) ? NewString(text) : nullptr;
}

bool CDataTool::IsIPAddress(const char* text) {
  if (!text || !*text) return false;
  int dots = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '.') ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  }
  return dots == 3;
}

void CDataTool::StripIPLeadingZeros(char* text) {
  if (!text) return;
  std::size_t i = 0;
  while (text[i]) {
    const bool partStart = i == 0 || text[i - 1] == '.';
    if (partStart && text[i] == '0' && text[i + 1] && text[i + 1] != '.') {
      std::memmove(text + i, text + i + 1, std::strlen(text + i + 1) + 1);
      continue;
    }
    ++i;
  }
}

bool CDataTool::IsRectEqual(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool CDataTool::IsRectEnclosing(const RECT& o, const RECT& i) {
  return o.left <= i.left && o.top <= i.top && o.right >= i.right && o.bottom >= i.bottom;
}
