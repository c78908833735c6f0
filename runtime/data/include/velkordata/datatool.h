// Big-endian read and write helpers under every runtime reader and writer,
// file reads, runtime path and settings lookups and IPv4 text helpers.
//
// The cursor operations of CDataTool work on a raw pointer and check no
// bound: they serve buffers that the caller has sized itself (packets being
// built). Everything read from a file goes through CDataCursor instead,
// which checks every item against the end of the buffer and of the record
// it stands in, and throws CDisplayListError on damage. Both take their
// byte order from qvcore/byteorder.h.
//
// Paths: folders that CDataTool finds end with a '/' (MakeFilePath joins a
// folder and a name directly); the machine settings it reads are the
// registry store of qv_settings (HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT).
#pragma once

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "qvcore/byteorder.h"
#include "qvcore/exceptions.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CXArena;
class CPrjXData;

// A damaged or hostile display list: what was wrong and where.
class CDisplayListError : public CException {
 public:
  CDisplayListError(std::string message, std::size_t offset) : CException(std::move(message)), m_offset(offset) {}
  const std::string& Message() const { return m_message; }
  std::size_t Offset() const { return m_offset; }

 private:
  std::size_t m_offset;
};

// A bounded read cursor over one buffer. Records that carry their own
// length narrow the readable end to the record (EnterRecord) until they are
// left (LeaveRecord), so no field can be read past its record.
// Its reads are made inline where they are used: a parse is mostly reads.
class CDataCursor {
 public:
  CDataCursor(const char* data, std::size_t size) : m_base(data), m_pos(data), m_end(data + size) {}
  // A cursor over size bytes that stood at fileOffset in their file: the
  // offsets it reports are the file's.
  CDataCursor(const char* data, std::size_t size, std::size_t fileOffset)
      : m_base(data), m_pos(data), m_end(data + size), m_baseOffset(fileOffset) {}

  const char* Pos() const { return m_pos; }
  std::size_t Offset() const { return m_baseOffset + static_cast<std::size_t>(m_pos - m_base); }
  std::size_t OffsetOf(const char* p) const { return m_baseOffset + static_cast<std::size_t>(p - m_base); }
  std::size_t Remaining() const { return static_cast<std::size_t>(m_end - m_pos); }
  // True while the current record has bytes left: optional trailing fields.
  bool HasRoom() const { return m_pos < m_end; }

  [[gnu::always_inline]] BYTE Byte() {
    Need(1, "byte");
    return static_cast<BYTE>(*m_pos++);
  }
  [[gnu::always_inline]] WORD Word() {
    Need(2, "16-bit value");
    const WORD v = qv::LoadBE16(m_pos);
    m_pos += 2;
    return v;
  }
  SHORT Short() { return static_cast<SHORT>(Word()); }
  [[gnu::always_inline]] DWORD DWord() {
    Need(4, "32-bit value");
    const DWORD v = qv::LoadBE32(m_pos);
    m_pos += 4;
    return v;
  }
  LONG Long() { return static_cast<LONG>(DWord()); }
  // A stored string: 16-bit length and that many bytes, as a view into the
  // buffer (empty for length 0).
  [[gnu::always_inline]] std::string_view String() {
    const WORD n = Word();
    Need(n, "string");
    std::string_view s(m_pos, n);
    m_pos += n;
    return s;
  }
  // n raw bytes, as a pointer into the buffer.
  [[gnu::always_inline]] const char* Take(std::size_t n, const char* what) {
    Need(n, what);
    const char* p = m_pos;
    m_pos += n;
    return p;
  }
  // A count of items of at least minBytes each must fit what is left.
  void CheckCount(std::size_t count, std::size_t minBytes, const char* what) const;

  // Enters a record that began at start and declares length bytes from
  // there. Refuses a length shorter than what was already read of it or
  // longer than its enclosing record; returns the enclosing end.
  const char* EnterRecord(const char* start, DWORD length, const char* what);
  // Goes on behind the record and restores the enclosing end.
  void LeaveRecord(const char* start, DWORD length, const char* outerEnd) {
    m_pos = start + length;
    m_end = outerEnd;
  }

  [[noreturn]] void Fail(const std::string& problem) const;

  // Reading context: the project being read and its arena.
  CPrjXData* m_pProject = nullptr;
  CXArena* m_pArena = nullptr;

 private:
  [[gnu::always_inline]] void Need(std::size_t n, const char* what) const {
    if (static_cast<std::size_t>(m_end - m_pos) < n) Truncated(n, what);
  }
  [[noreturn]] void Truncated(std::size_t n, const char* what) const;

  const char* m_base;
  const char* m_pos;
  const char* m_end;
  std::size_t m_baseOffset = 0;
};

// Enters a record for the scope of a reader; Leave() goes on behind it.
class CRecordScope {
 public:
  // The record begins at start; its 32-bit length has just been read.
  CRecordScope(CDataCursor& c, const char* start, DWORD length, const char* what)
      : m_cursor(c), m_start(start), m_length(length), m_outer(c.EnterRecord(start, length, what)) {}
  // Reads the record's 32-bit length at the cursor and enters it.
  // (Members initialize in declaration order: start, then length.)
  CRecordScope(CDataCursor& c, const char* what)
      : m_cursor(c), m_start(c.Pos()), m_length(c.DWord()), m_outer(c.EnterRecord(m_start, m_length, what)) {}
  void Leave() { m_cursor.LeaveRecord(m_start, m_length, m_outer); }
  const char* Start() const { return m_start; }

 private:
  CDataCursor& m_cursor;
  const char* m_start;
  DWORD m_length;
  const char* m_outer;
};

class CDataTool {
 public:
  virtual ~CDataTool() = default;

  // Cursor reads: big-endian, unchecked; the caller guarantees the bytes.
  static void ReadByte(char& v, char*& p) { v = *p++; }
  static void ReadWord(WORD& v, char*& p);
  static void ReadShort(SHORT& v, char*& p);
  static void ReadDWord(DWORD& v, char*& p);
  static void ReadLong(LONG& v, char*& p);
  static void ReadQWord(ULONGLONG& v, char*& p);
  static void ReadWordLE(WORD& v, char*& p);
  // A new terminated copy (free with delete[]); null for length 0.
  static void ReadString(char*& v, char*& p);
  // A new zero-filled block of size bytes holding a copy (free with
  // delete[]); size 0 leaves both arguments alone.
  static void ReadBlock(BYTE*& v, char*& p, DWORD size);

  // File reads, big-endian; a short read leaves the value 0.
  static void ReadFileWord(WORD& v, std::FILE* f);
  static void ReadFileDWord(DWORD& v, std::FILE* f);
  // A new terminated string (free with delete[]), empty and never null for
  // length 0; a short read gives the bytes that were there.
  static char* ReadFileString(std::FILE* f);

  // Cursor writes, big-endian.
  static void WriteByte(char v, char*& p) { *p++ = v; }
  static void WriteWord(WORD v, char*& p);
  static void WriteShort(SHORT v, char*& p) { WriteWord(static_cast<WORD>(v), p); }
  static void WriteDWord(DWORD v, char*& p);
  static void WriteLong(LONG v, char*& p) { WriteDWord(static_cast<DWORD>(v), p); }
  static void WriteQWord(ULONGLONG v, char*& p);
  static void WriteWordLE(WORD v, char*& p);
  static WORD WriteString(const char* s, char*& p);
  static void WriteBlock(const void* src, char*& p, DWORD size);

  // Paths. Returned strings are new (delete[]); null means not found. A
  // joined path that would not fit its fixed size gives null. A folder
  // found in the settings keeps the separators it was stored with; the
  // separator added after it is '/'.
  static bool GetActiveXCacheFolder(char* buffer, DWORD size);
  static bool GetInprocServerFolder(char* buffer, DWORD size, const char* classId);
  static char* GetPanelControlFolderPath(const char* fileName);
  static char* GetInstallerControlFolderPath(const char* fileName);
  static char* MakeFilePath(const char* folder, const char* fileName);
  static char* GetRegistryFolderPath(const char* keyPath, const char* valueName, const char* fileName, bool withName);
  // The executable's folder with its trailing separator (buffer of 256).
  static void GetModuleFolder(char* buffer, std::size_t size);
  static void MakeModuleFilePath(char* out, std::size_t size, const char* fileName);

  // Text helpers. The output buffers hold outSize bytes: an extension that
  // does not fit leaves the buffer empty (false); a path that does not fit
  // is not copied (null), as an empty path is not.
  static bool GetFileExtension(const char* path, char* out, std::size_t outSize);
  static char* CopyAndFindExtension(const char* path, char* out, std::size_t outSize);
  static void DuplicateString(char*& target, const char* text);
  static bool IsIPAddress(const char* text);
  static void StripIPLeadingZeros(char* text);
  static bool IsNTVersion4Or5() { return false; }
  static bool IsRectEqual(const RECT& a, const RECT& b);
  static bool IsRectEnclosing(const RECT& outer, const RECT& inner);
};
