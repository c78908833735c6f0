// CArchive: the class library's archive wire format, byte for byte.
//
// Primitives are little-endian. Strings carry the length prefix (one byte
// below 255; 0xFF and a 16-bit length below 0xFFFE; 0xFF 0xFFFF and a
// 32-bit length; 0xFF 0xFFFF 0xFFFFFFFF and a 64-bit length), and a reader
// accepts the 16-bit-character form marked 0xFF 0xFFFE, which it narrows
// to the program's code page. Objects are written as a class announcement
// (0xFFFF, 16-bit schema, 16-bit name length, name) or a class index
// (0x8000 | index), followed by the object's own record; an object written
// again is a back reference by index; a null pointer is 0x0000. Indices of
// 0x7FFF and above use the escape 0x7FFF followed by a 32-bit tag.
//
// Everything read is untrusted: lengths and counts are checked against what
// the stream still holds before anything is allocated, and every failure
// is a CArchiveException.
#pragma once

#include <bit>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "qvarchive/file.h"
#include "qvcore/cstring.h"
#include "qvcore/exceptions.h"
#include "qvcore/object.h"
#include "qvcore/sharedtext.h"
#include "qvcore/types.h"

namespace qv {
// What decides the form of a record: set by whoever opens the archive,
// never taken from process-wide state. The record failure goes the other
// way: a record that fails to load or save notes it here as the failure
// passes through it, and whoever opened the archive reports it.
struct ArchiveContext {
  int fileVersion = 0;        // version number of the document being read or written
  int writtenVersion = 0;     // the build number records written into it carry (0: the program's own)
  bool taggedFormat = false;  // object records use the tagged form
  CString panelType;          // the panel type the records are for ("" = that of the objects' project)
  bool recordFailed = false;  // a record failed to load or save
  CString recordFailure;      // the message of the innermost record that gave one ("" for none)
  // What the records' library last found the archive's document to be
  // (its view of `castOf`, the document then), kept for the archive's life
  // by that library: each record asks, and finding it out is a search.
  const CObject* castOf = nullptr;
  void* castTo = nullptr;
};
}  // namespace qv

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* unusedBuffer = nullptr);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  // Flushes a storing archive that was not closed, swallowing errors; call
  // Close() to learn whether the data reached the file.
  ~CArchive();

  BOOL IsLoading() const { return m_loading; }
  BOOL IsStoring() const { return !m_loading; }
  BOOL IsByteSwapping() const { return FALSE; }
  CFile* GetFile() const { return m_file; }
  void Flush();
  void Close();
  void Abort();

  qv::ArchiveContext& Context() { return m_context; }
  const qv::ArchiveContext& Context() const { return m_context; }
  CObject* m_pDocument = nullptr;

  // Raw bytes. Read returns how many were read; EnsureRead throws at the end.
  UINT Read(void* buffer, UINT count);
  void EnsureRead(void* buffer, size_t count);
  void Write(const void* buffer, UINT count);
  // Steps over count bytes of a loading archive (end-of-file error when short).
  void Skip(ULONGLONG count);
  // Bytes a loading archive still holds.
  ULONGLONG BytesRemaining() const;
  // Throws end-of-file when fewer than count bytes remain.
  void CheckAvailable(ULONGLONG count, const char* what = nullptr) const;
  // Where the archive stands in its file: the offset of the next byte a
  // loading archive reads, or writes, counted from the file's start.
  ULONGLONG GetPosition() const;

  // Primitives; LONGLONG and ULONGLONG are 8 bytes.
  CArchive& operator<<(BYTE v) { return WriteRaw(&v, 1); }
  CArchive& operator<<(char v) { return WriteRaw(&v, 1); }
  CArchive& operator<<(signed char v) { return WriteRaw(&v, 1); }
  CArchive& operator<<(bool v) { return *this << static_cast<BYTE>(v ? 1 : 0); }
  CArchive& operator<<(WORD v) { return WriteLE(v); }
  CArchive& operator<<(short v) { return WriteLE(static_cast<WORD>(v)); }
  CArchive& operator<<(int v) { return WriteLE(static_cast<DWORD>(v)); }
  CArchive& operator<<(unsigned int v) { return WriteLE(static_cast<DWORD>(v)); }
  CArchive& operator<<(LONGLONG v) { return WriteLE(static_cast<ULONGLONG>(v)); }
  CArchive& operator<<(ULONGLONG v) { return WriteLE(v); }
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);

  CArchive& operator>>(BYTE& v) { return ReadRaw(&v, 1); }
  CArchive& operator>>(char& v) { return ReadRaw(&v, 1); }
  CArchive& operator>>(signed char& v) { return ReadRaw(&v, 1); }
  CArchive& operator>>(bool& v);
  CArchive& operator>>(WORD& v) { return ReadLE(v); }
  CArchive& operator>>(short& v) {
    WORD w;
    ReadLE(w);
    v = static_cast<short>(w);
    return *this;
  }
  CArchive& operator>>(int& v) {
    DWORD d;
    ReadLE(d);
    v = static_cast<int>(d);
    return *this;
  }
  CArchive& operator>>(unsigned int& v) { return ReadLE(v); }
  CArchive& operator>>(LONGLONG& v) {
    ULONGLONG q;
    ReadLE(q);
    v = static_cast<LONGLONG>(q);
    return *this;
  }
  CArchive& operator>>(ULONGLONG& v) { return ReadLE(v); }
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);

  // A run of integer fields of 1, 2, 4 or 8 bytes each (not bool, which
  // reads as a test of its byte), read in order as by >>: when the buffer
  // holds the whole run it is taken in one step, else field by field (so
  // an error comes at the same field, the earlier ones set).
  template <class... T>
  requires((std::is_integral_v<T> && !std::is_same_v<T, bool>)&&...) CArchive& ReadInts(T&... v) {
    constexpr size_t n = (sizeof(T) + ...);
    if constexpr (std::endian::native == std::endian::little) {
      if (m_loading && m_lim - m_cur >= n) [[likely]] {
        const BYTE* p = m_in + m_cur;
        (TakeInt(p, v), ...);
        m_cur += n;
        return *this;
      }
    }
    return (*this >> ... >> v);
  }

  // Strings in the archive form.
  CArchive& operator<<(const CString& s) {
    // A short text with room in the buffer (the usual case): length byte and bytes.
    const size_t n = static_cast<size_t>(s.GetLength());
    if (n < 255 && !m_loading && m_file && n + 1 < m_buf.size() - m_lim) {
      m_buf[m_lim] = static_cast<BYTE>(n);
      std::memcpy(m_buf.data() + m_lim + 1, s.GetString(), n);
      m_lim += n + 1;
      return *this;
    }
    return WriteStringSlow(s);
  }
  CArchive& operator<<(const char* s) { return *this << CString(s); }
  CArchive& operator>>(CString& s) {
    // A short text lying whole in the buffer (the usual case), into the
    // string's own storage; the rest out of line.
    if (m_loading && m_cur < m_lim && m_in[m_cur] < 0xFF && m_in[m_cur] < m_lim - m_cur) {
      const size_t len = m_in[m_cur];
      s.Empty();
      s.Append(reinterpret_cast<const char*>(m_in + m_cur + 1), static_cast<int>(len));
      m_cur += 1 + len;
      return *this;
    }
    return ReadStringSlow(s);
  }
  // A text many records hold alike (the project path every object keeps),
  // in the string form. Read, it takes the buffer of the last shared text
  // this archive read when its bytes are the same, so that the records of
  // a project do not each make a copy of it; a read that fails leaves the
  // text as it was and reports as a string's read does.
  CArchive& operator<<(const qv::SharedText& s) { return *this << s.Get(); }
  CArchive& operator>>(qv::SharedText& s);
  static void WriteStringLength(CArchive& ar, ULONGLONG length, bool wide);
  // Returns the length and whether the characters are 16-bit.
  static ULONGLONG ReadStringLength(CArchive& ar, bool& wide);
  // A line of text ending in "\r\n" or "\n" (newline not kept); FALSE at the end.
  BOOL ReadString(CString& line);
  void WriteString(const char* text);

  // Element counts of the class library's collections: below 0xFFFF as
  // 16 bits, else 0xFFFF and 32 bits (0xFFFFFFFF and 64 bits beyond).
  void WriteCount(ULONGLONG count);
  ULONGLONG ReadCount();
  // ReadCount, refusing a count whose elements (each at least
  // minBytesEach bytes long) cannot all be in the rest of the stream.
  size_t ReadCheckedCount(size_t minBytesEach, const char* what = nullptr);

  // Objects.
  void WriteObject(const CObject* object);
  // Reads an object of the requested class (or any class for null). The
  // result is a new object or, for a back reference, one read earlier.
  CObject* ReadObject(const CRuntimeClass* requested);
  // Reads an object that the caller will own: a back reference to an
  // object read earlier is refused as a bad index, so no object ends up
  // owned twice. Null is returned for a null tag.
  std::unique_ptr<CObject> ReadOwnedObject(const CRuntimeClass* requested);
  // As ReadOwnedObject, where an object must stand: a null tag is refused
  // as a bad index, whose message names `what` was due ("a page object")
  // and the offset of the tag.
  std::unique_ptr<CObject> ReadRequiredObject(const CRuntimeClass* requested, const char* what);
  // The archive whose ReadObject is making and reading an object on this
  // thread, while it does (the innermost; null at any other time): what an
  // object's constructor, or a part it makes as it reads, takes from the
  // document being read (ar.m_pDocument) it finds through it.
  static CArchive* Reading();
  void WriteClass(const CRuntimeClass* cls);
  const CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr,
                                 DWORD* objectTag = nullptr);
  void SerializeClass(const CRuntimeClass* cls);
  // The schema stored with the object being read; (UINT)-1 after the first call.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT schema) { m_objectSchema = schema; }
  // Enters an object in the index tables without writing or reading it.
  void MapObject(const CObject* object);
  // Asks for the memory that writing `object` looks in first, so that a
  // walk writing many objects can ask for the next one's while it writes
  // one (the index of objects written is larger than the caches).
  void PrefetchObject(const CObject* object) const { m_storeMap.Prefetch(object); }
  // Makes room in the index of objects written for about `count` of them,
  // which a writer that knows how many it writes names beforehand, so the
  // index is not made again and again as it fills.
  void ReserveObjects(size_t count) { m_storeMap.Reserve(count); }

  CArchive& operator<<(const CObject* object) {
    WriteObject(object);
    return *this;
  }
  CArchive& operator>>(CObject*& object) {
    object = ReadObject(nullptr);
    return *this;
  }

  CString m_strFileName;

 private:
  template <class T>
  CArchive& WriteLE(T v) {
    static_assert(std::is_unsigned_v<T> && sizeof(T) <= sizeof(ULONGLONG));
    if constexpr (std::endian::native == std::endian::little) {
      if (!m_loading && m_file && sizeof(T) < m_buf.size() - m_lim) {
        std::memcpy(m_buf.data() + m_lim, &v, sizeof(T));
        m_lim += sizeof(T);
        return *this;
      }
    }
    return WriteLEBytes(static_cast<ULONGLONG>(v), sizeof(T));
  }
  template <class T>
  CArchive& ReadLE(T& v) {
    static_assert(std::is_unsigned_v<T> && sizeof(T) <= sizeof(ULONGLONG));
    // A little-endian host takes the bytes as they are.
    if constexpr (std::endian::native == std::endian::little) {
      if (m_loading && m_lim - m_cur >= sizeof(T)) {
        std::memcpy(&v, m_in + m_cur, sizeof(T));
        m_cur += sizeof(T);
        return *this;
      }
    }
    v = static_cast<T>(ReadLEBytes(sizeof(T)));
    return *this;
  }
  // One field of a run at p, stored with its own type (so that the
  // compiler knows the store leaves the archive's members alone).
  template <class T>
  static void TakeInt(const BYTE*& p, T& v) {
    T value;
    std::memcpy(&value, p, sizeof(T));
    p += sizeof(T);
    v = value;
  }
  // The low n bytes of v, least significant first, and back: the path of
  // a value at the buffer's end or on a big-endian host.
  CArchive& WriteLEBytes(ULONGLONG v, size_t n);
  ULONGLONG ReadLEBytes(size_t n);
  // The records' many small fields: copied within the buffer inline; the
  // rest (buffer boundaries, errors) out of line. A write that would fill
  // the buffer takes the out-of-line path, so the file sees the same writes.
  CArchive& WriteRaw(const void* p, size_t n) {
    if (!m_loading && m_file && n < m_buf.size() - m_lim) {
      std::memcpy(m_buf.data() + m_lim, p, n);
      m_lim += n;
      return *this;
    }
    return WriteRawSlow(p, n);
  }
  CArchive& ReadRaw(void* p, size_t n) {
    if (m_loading && m_lim - m_cur >= n) {
      std::memcpy(p, m_in + m_cur, n);
      m_cur += n;
      return *this;
    }
    return ReadRawSlow(p, n);
  }
  CArchive& WriteRawSlow(const void* p, size_t n);
  CArchive& WriteStringSlow(const CString& s);
  CArchive& ReadRawSlow(void* p, size_t n);
  CArchive& ReadStringSlow(CString& s);
  void FillBuffer();
  [[noreturn]] void Throw(CArchiveException::Cause cause, const char* detail = nullptr) const;
  // Refuses the object tag at `offset` whose index names no new object:
  // what the index holds (an object read before, a class, nothing yet).
  [[noreturn]] void ThrowObjectIndex(DWORD index, ULONGLONG offset) const;
  std::unique_ptr<CObject> ReadOwned(const CRuntimeClass* requested, const char* requiredWhat);
  void RequireLoading() const;
  void RequireStoring() const;
  DWORD NextMapIndex();

  struct LoadEntry {
    const CRuntimeClass* cls = nullptr;  // set for a class entry
    CObject* object = nullptr;           // set for an object entry
  };

  CFile* m_file;
  bool m_loading;
  bool m_flushOnDelete;
  qv::ArchiveContext m_context;
  std::vector<BYTE> m_buf;
  // Loading: the bytes read from, [m_cur, m_lim). Either m_buf, topped up
  // from the file, or the file's own content when it holds it in memory
  // (then m_fileRemaining counts the bytes of it still arriving).
  const BYTE* m_in = nullptr;
  bool m_inPlace = false;
  ULONGLONG m_inPlaceStart = 0;  // where m_in lies in the file's content
  static constexpr ULONGLONG kInPlaceStep = 64 * 1024;
  size_t m_cur = 0;
  size_t m_lim = 0;
  ULONGLONG m_fileRemaining = 0;  // loading: bytes not yet pulled into the buffer
  UINT m_objectSchema = static_cast<UINT>(-1);
  UINT m_lastTagBytes = 2;  // the size of the last object or class tag read
  DWORD m_mapCount = 1;
  // The map index of every object and class written so far: open
  // addressing over the pointers (indices start at 1, so 0 means none).
  // Classes, few and asked for with every object, have a table of their
  // own that stays small; objects and classes share the one numbering.
  class StoreIndex {
   public:
    DWORD Find(const void* key) const;
    // Enters a key that is not in the map yet.
    void Add(const void* key, DWORD index);
    // Asks for the slot where a look-up of the key begins.
    void Prefetch(const void* key) const;
    // Room for `count` keys without growing.
    void Reserve(size_t count);

   private:
    struct Slot {
      const void* key = nullptr;
      DWORD index = 0;
    };
    static size_t Home(const void* key, size_t mask);
    std::vector<Slot> m_slots;  // a power of two long, at most half full
    size_t m_count = 0;
  };
  StoreIndex m_storeMap;  // objects
  StoreIndex m_classMap;  // classes
  std::vector<LoadEntry> m_loadArray;
  qv::SharedText m_lastShared;  // loading: the last shared text read
  std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;
};

// Class-library style typed object reading: `ar >> pObj` for a derived type.
template <class T>
CArchive& ReadTypedObject(CArchive& ar, T*& object) {
  object = static_cast<T*>(ar.ReadObject(T::GetThisClass()));
  return ar;
}
