/*
 * Holds the low-level helpers for display lists, settings and paths. The cursor's checks keep
 * reads within the current record and throw with the offset of the damage, while the static read
 * and write helpers move a plain pointer and trust the caller for the room. The path helpers build
 * on registry values and fall back to the cache folder in some cases. Texts returned as char* come
 * from new[] and belong to the caller.
 */
#include "velkordata/datatool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvcore/textlines.h"
#include "qvsettings/registry.h"

// ---- CDataCursor ----------------------------------------------------------

void CDataCursor::Fail(const std::string& problem) const {
  // The offset goes into the message for people and into the exception as a number for code.
  throw CDisplayListError("damaged display list at offset " + std::to_string(Offset()) + ": " + problem, Offset());
}

void CDataCursor::Truncated(std::size_t n, const char* what) const {
  Fail(std::string(what) + " needs " + std::to_string(n) + " bytes but its record has " + std::to_string(Remaining()) +
       " left");
}

void CDataCursor::CheckCount(std::size_t count, std::size_t minBytes, const char* what) const {
  // Divides instead of multiplying, so a huge count cannot overflow: with 20 bytes left and 6 per
  // item, 3 pass and 4 fail. A minimum of 0 turns the check off.
  if (minBytes != 0 && count > Remaining() / minBytes)
    Fail(std::string(what) + " count " + std::to_string(count) + " exceeds what the record holds");
}

// Narrows the cursor to a record whose length counts from start, the head already read included.
// With 4 bytes read and 50 left in the enclosing record from start, lengths 4 to 50 pass. The
// return value is the enclosing end, which the caller must put back when it leaves the record.
const char* CDataCursor::EnterRecord(const char* start, DWORD length, const char* what) {
  const std::size_t read = static_cast<std::size_t>(m_pos - start);
  const std::size_t room = static_cast<std::size_t>(m_end - start);
  if (length < read) {
    throw CDisplayListError("damaged display list at offset " + std::to_string(OffsetOf(start)) + ": " + what +
                                " length " + std::to_string(length) + " is shorter than its own head",
                            OffsetOf(start));
  }
  if (length > room) {
    throw CDisplayListError("damaged display list at offset " + std::to_string(OffsetOf(start)) + ": " + what +
                                " length " + std::to_string(length) + " runs past the end of its enclosing record (" +
                                std::to_string(room) + " bytes)",
                            OffsetOf(start));
  }
  const char* outer = m_end;
  m_end = start + length;
  return outer;
}

// ---- unchecked cursor reads and writes ------------------------------------

void CDataTool::ReadWord(WORD& v, char*& p) { v = qv::TakeBE<WORD>(p); }
void CDataTool::ReadShort(SHORT& v, char*& p) { v = static_cast<SHORT>(qv::TakeBE<WORD>(p)); }
void CDataTool::ReadDWord(DWORD& v, char*& p) { v = qv::TakeBE<DWORD>(p); }
void CDataTool::ReadLong(LONG& v, char*& p) { v = static_cast<LONG>(qv::TakeBE<DWORD>(p)); }
void CDataTool::ReadQWord(ULONGLONG& v, char*& p) { v = qv::TakeBE<ULONGLONG>(p); }
void CDataTool::ReadWordLE(WORD& v, char*& p) { v = qv::TakeLE<WORD>(p); }
// Reads a 16-bit length and that many bytes. Length 0 gives null, not an empty text; otherwise the
// caller owns the new[] copy.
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
  // For size 0 the target is not touched, so the caller must have set it before.
  if (size == 0) return;
  v = new BYTE[size]();
  std::memcpy(v, p, size);
  p += size;
}

void CDataTool::ReadFileWord(WORD& v, std::FILE* f) {
  BYTE b[2];
  // A short read gives 0, the same as a stored zero.
  v = std::fread(b, 1, 2, f) == 2 ? qv::LoadBE16(b) : 0;
}
void CDataTool::ReadFileDWord(DWORD& v, std::FILE* f) {
  BYTE b[4];
  v = std::fread(b, 1, 4, f) == 4 ? qv::LoadBE32(b) : 0;
}
char* CDataTool::ReadFileString(std::FILE* f) {
  WORD n;
  ReadFileWord(n, f);
  char* s = new char[n + 1]();
  // If the file ends early, the text is what could be read. The result is not null, even for
  // length 0.
  const std::size_t got = n ? std::fread(s, 1, n, f) : 0;
  s[got] = 0;
  return s;
}

void CDataTool::WriteWord(WORD v, char*& p) { qv::PutBE(p, v); }
void CDataTool::WriteDWord(DWORD v, char*& p) { qv::PutBE(p, v); }
void CDataTool::WriteQWord(ULONGLONG v, char*& p) { qv::PutBE(p, v); }
void CDataTool::WriteWordLE(WORD v, char*& p) { qv::PutLE(p, v); }
// The counterpart of ReadString: null is written as length 0, and no terminator is stored. The
// result counts the text without its 2 length bytes.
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

// The last c of the text, not taking a trail byte of a double-byte
// character for one.
const char* LastOf(const char* text, char c) {
  const char* last = nullptr;
  const std::string_view t(text);
  const int cp = qv::GetAnsiCodePage();
  // Walks from the front by whole characters, because a trail byte cannot be recognised reliably
  // from the back.
  for (std::size_t i = 0; i < t.size(); i += qv::CharLength(t, i, cp))
    if (t[i] == c) last = text + i;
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
  r += '/';
  if (fileName && *fileName) r += fileName;
  // The limit of 500 includes the terminator, so 499 characters pass.
  if (r.size() >= 500) return nullptr;
  return NewString(r);
}
}  // namespace

bool CDataTool::GetActiveXCacheFolder(char* buffer, DWORD size) {
  if (!buffer || size == 0) return false;
  const auto v = RegGetText(HKEY_LOCAL_MACHINE,
                            "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ActiveX Cache", "0");
  // Room for the value, the separator and the terminator.
  if (!v || v->size() + 2 > size) return false;
  std::memcpy(buffer, v->c_str(), v->size());
  buffer[v->size()] = '/';
  buffer[v->size() + 1] = 0;
  return true;
}

bool CDataTool::GetInprocServerFolder(char* buffer, DWORD size, const char* classId) {
  if (!buffer || size == 0 || !classId) return false;
  const auto v = RegGetText(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + classId + "\\InprocServer32").c_str(), "");
  // Tests the whole value, although only its folder is copied; the folder is no longer than the
  // value, so it fits as well.
  if (!v || v->size() + 1 > size) return false;
  // The server's folder: its path cut at the last separator.
  const std::size_t start = qv::FileNameStart(*v);
  // Drops the separator too: "/a/b.so" gives "/a". A value without a folder is returned whole.
  const std::string folder = start ? v->substr(0, start - 1) : *v;
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return true;
}

char* CDataTool::GetPanelControlFolderPath(const char* fileName) {
  return ControlFolderPath("{15A7CF10-CB3E-4265-8779-9FD22619E8ED}", fileName);
}

char* CDataTool::GetInstallerControlFolderPath(const char* fileName) {
  return ControlFolderPath("{F74959B0-1779-472E-BE6E-3023E1DBEC73}", fileName);
}

// The folder must end with its separator, since the name is appended directly. Without a folder
// the cache folder is used, and only then may the name be missing.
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

char* CDataTool::GetRegistryFolderPath(const char* keyPath, const char* valueName, const char* fileName,
                                       bool withName) {
  std::string folder;
  const auto v = keyPath ? RegGetText(HKEY_LOCAL_MACHINE, keyPath, valueName ? valueName : "") : std::nullopt;
  struct stat st;
  // The registry value counts only if it names something that exists now; otherwise the cache
  // folder takes its place.
  if (v && !v->empty() && v->size() < 500 && ::stat(qv::NativePath(CString(v->c_str())).c_str(), &st) == 0) {
    folder = *v + "/";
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

void CDataTool::GetModuleFolder(char* buffer, std::size_t size) {
  if (!buffer || size == 0) return;
  buffer[0] = 0;
  const std::string native = qv::ProgramFolder();
  if (native.empty() || native == ".") return;
  // The system's name (UTF-8) as program text, as every path here is.
  const std::string folder = qv::FromNativePath(native).str();
  // The design's 256 characters, the separator and terminator included.
  if (folder.size() + 2 > std::min<std::size_t>(size, 256)) return;
  // The root folder is its own separator; adding another would give "//".
  qv::CopyToBuffer(buffer, size, folder == "/" ? folder : folder + "/");
}

void CDataTool::MakeModuleFilePath(char* out, std::size_t size, const char* fileName) {
  if (!out || size == 0) return;
  char folder[256];
  GetModuleFolder(folder, sizeof folder);
  // With an unknown program folder the result is the bare file name, and a path too long for out
  // is cut.
  std::snprintf(out, size, "%s%s", folder, fileName ? fileName : "");
}

// ---- text helpers ---------------------------------------------------------

bool CDataTool::GetFileExtension(const char* path, char* out, std::size_t outSize) {
  if (!path || !*path || !out || outSize == 0) return false;
  const char* dot = LastOf(path, '.');
  // No dot is a success with an empty result; false means bad arguments or too little room. The
  // dot is part of the extension, so ".txt" needs 5 bytes.
  if (!dot) {
    out[0] = 0;
    return true;
  }
  if (std::strlen(dot) >= outSize) {
    out[0] = 0;
    return false;
  }
  return qv::CopyToBuffer(out, outSize, dot);
}

char* CDataTool::CopyAndFindExtension(const char* path, char* out, std::size_t outSize) {
  if (!path || !*path || !out || std::strlen(path) >= outSize) return nullptr;
  qv::CopyToBuffer(out, outSize, path);
  // The result points into out. It is also null when the text has no dot, though the copy has then
  // been made.
  return const_cast<char*>(LastOf(out, '.'));
}

void CDataTool::DuplicateString(char*& target, const char* text) {
  // The previous pointer is overwritten and not freed; that is left to the caller.
  target = (text && *text) ? NewString(text) : nullptr;
}

bool CDataTool::IsIPAddress(const char* text) { return text && qv::IsDottedQuadText(text); }

void CDataTool::StripIPLeadingZeros(char* text) {
  if (!text) return;
  std::size_t i = 0;
  while (text[i]) {
    const bool partStart = i == 0 || text[i - 1] == '.';
    if (partStart && text[i] == '0' && text[i + 1] && text[i + 1] != '.') {
      std::memmove(text + i, text + i + 1, std::strlen(text + i + 1) + 1);
      // The position stays, since the character moved here may be another leading zero.
      continue;
    }
    ++i;
  }
}

bool CDataTool::IsRectEqual(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool CDataTool::IsRectEnclosing(const RECT& o, const RECT& i) {
  // Shared edges count as enclosed, so a rectangle encloses itself.
  return o.left <= i.left && o.top <= i.top && o.right >= i.right && o.bottom >= i.bottom;
}
