/*
 * Moves numbers, strings, counts and object graphs between memory and a CFile, in one direction
 * per archive. Loading reads a window from m_cur to m_lim of m_in, which is either the archive's
 * own buffer or the file's memory content, and FillBuffer extends it while m_fileRemaining counts
 * what is still to come. Storing gathers bytes in m_buf up to m_lim until Flush hands them to the
 * file. On top of that, WriteObject and ReadObject number classes and objects in one shared
 * sequence, so a repeated one is stored as its number. Both sides must therefore take numbers in
 * exactly the same order.
 */
#include "qvarchive/archive.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "qvcore/byteorder.h"
#include "qvcore/codec.h"

namespace {
// A 16-bit tag opens each object: 0 is null, 0xFFFF a class described in full, 0x8000 plus an
// index a class met before, 0x7FFF the sign that a 32-bit tag follows. Other values are the index
// of an object met before.
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr WORD kBigObjectTag = 0x7FFF;
// The highest index given out; it stays clear of kBigClassTag, so an index and the class bit fit
// in one DWORD.
constexpr DWORD kMaxMapCount = 0x3FFFFFFEu;
// Counts the closing zero, so a stored name has at most 63 characters.
constexpr size_t kMaxClassName = 64;
}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : m_file(file), m_loading((mode & load) != 0), m_flushOnDelete((mode & bNoFlushOnDelete) == 0) {
  if (file) m_strFileName = file->GetFilePath();
  if (m_loading && file) {
    const ULONGLONG len = file->GetLength();
    const ULONGLONG pos = file->GetPosition();
    const ULONGLONG rest = len > pos ? len - pos : 0;
    ULONGLONG held = 0;
    const BYTE* content = file->GetMemoryContent(held);
    // With 100 bytes in the file and the position at 20, rest is 80 and m_in points at byte 20;
    // offsets within the window then start at 0.
    if (content && held == len) {
      // Read in place: the whole rest counts as pulled in at once, so the
      // file is left at its end as after a buffer that held it all. Bytes
      // still arriving count as not yet pulled in.
      m_in = content + (len - rest);
      m_inPlace = true;
      m_inPlaceStart = len - rest;
      m_fileRemaining = rest;
      file->Seek(0, CFile::end);
      // Needs m_inPlace, m_inPlaceStart and m_fileRemaining set above; takes in the first step of
      // the content.
      FillBuffer();
    } else {
      m_fileRemaining = rest;
    }
  }
  // In place, m_buf stays empty, which Read has to allow for.
  if (!m_inPlace) {
    m_buf.resize(static_cast<size_t>(std::max(bufferSize, 512)));
    m_in = m_buf.data();
  }
  // Keeps an entry's place in m_loadArray equal to its number in the stream.
  m_loadArray.emplace_back();  // index 0: the null object
}

// After Close or Abort m_file is null, so nothing is written here.
CArchive::~CArchive() {
  if (m_file && !m_loading && m_flushOnDelete) {
    try {
      Flush();
    } catch (...) {
      // A destructor cannot report; Close() is the way to learn of errors.
    }
  }
}

void CArchive::Throw(CArchiveException::Cause cause, const char* detail) const {
  throw CArchiveException(cause, m_strFileName, detail);
}

void CArchive::RequireLoading() const {
  if (!m_loading) Throw(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const {
  if (m_loading) Throw(CArchiveException::readOnly);
}

// Has no effect on a loading archive or after Close.
void CArchive::Flush() {
  if (!m_file) return;
  if (!m_loading) {
    if (m_lim > 0) m_file->Write(m_buf.data(), static_cast<UINT>(m_lim));
    m_lim = 0;
  }
}

// The order matters: once m_file is null, Flush would drop out without writing the pending bytes.
void CArchive::Close() {
  Flush();
  m_file = nullptr;
}

// Pending bytes are discarded, and the null m_file keeps the destructor from writing.
void CArchive::Abort() {
  m_lim = 0;
  m_cur = 0;
  m_file = nullptr;
}

// ---------------------------------------------------------------- raw bytes

void CArchive::FillBuffer() {
  if (m_inPlace) {
    // Take in what has arrived, waiting for the next step of it.
    if (m_fileRemaining == 0 || !m_file) return;
    // The sum of what is in the window and what is to come stays the same from step to step.
    // wanted and ready count from the start of the file, m_lim from m_inPlaceStart: with a start
    // of 20, a total of 80 and 60 bytes ready, m_lim becomes 40 and 40 remain.
    const ULONGLONG total = m_lim + m_fileRemaining;
    const ULONGLONG wanted = m_inPlaceStart + std::min<ULONGLONG>(m_lim + kInPlaceStep, total);
    const ULONGLONG ready = m_file->WaitForMemoryContent(wanted);
    const ULONGLONG lim = std::min<ULONGLONG>(ready > m_inPlaceStart ? ready - m_inPlaceStart : 0, total);
    if (lim > m_lim) {
      m_lim = static_cast<size_t>(lim);
      m_fileRemaining = total - lim;
    } else if (ready < wanted) {
      m_fileRemaining = 0;  // the content ended early
    }
    return;
  }
  // Keep what is unread, then top up from the file.
  if (m_cur > 0) {
    // The old and new places can overlap, hence memmove.
    std::memmove(m_buf.data(), m_buf.data() + m_cur, m_lim - m_cur);
    m_lim -= m_cur;
    m_cur = 0;
  }
  if (!m_file || m_fileRemaining == 0) return;
  // A full buffer with nothing consumed gives a want of 0, and m_fileRemaining is left as it was.
  // Callers learn of the end by finding the window no larger.
  const size_t want = static_cast<size_t>(std::min<ULONGLONG>(m_buf.size() - m_lim, m_fileRemaining));
  const UINT got = m_file->Read(m_buf.data() + m_lim, static_cast<UINT>(want));
  m_lim += got;
  m_fileRemaining -= got;
  if (got < want) m_fileRemaining = 0;  // the file ended early
}

// Returns less than count only when the data ends; EnsureRead turns that into an exception.
UINT CArchive::Read(void* buffer, UINT count) {
  RequireLoading();
  auto* out = static_cast<BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (m_cur == m_lim) {
      // Large reads go straight to the file.
      if (!m_inPlace && count - done >= m_buf.size() && m_file && m_fileRemaining > 0) {
        // The window is empty here, so the file stands exactly at the next byte wanted. In-place
        // archives must not come this way: their file already stands at its end.
        const UINT want = static_cast<UINT>(std::min<ULONGLONG>(count - done, m_fileRemaining));
        const UINT got = m_file->Read(out + done, want);
        m_fileRemaining -= got;
        if (got < want) m_fileRemaining = 0;
        done += got;
        if (got == 0) break;
        continue;
      }
      FillBuffer();
      if (m_cur == m_lim) break;
    }
    const size_t n = std::min<size_t>(count - done, m_lim - m_cur);
    std::memcpy(out + done, m_in + m_cur, n);
    m_cur += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::EnsureRead(void* buffer, size_t count) {
  auto* out = static_cast<BYTE*>(buffer);
  while (count > 0) {
    // Read counts in UINT, so larger requests go in pieces of 0x40000000 bytes.
    const UINT chunk = static_cast<UINT>(std::min<size_t>(count, 0x40000000));
    if (Read(out, chunk) != chunk) Throw(CArchiveException::endOfFile);
    out += chunk;
    count -= chunk;
  }
}

// Lays out all eight bytes, lowest first, and writes the first n, so n must be at most 8. For
// 0x1234 and n = 2 the bytes are 34 12.
CArchive& CArchive::WriteLEBytes(ULONGLONG v, size_t n) {
  BYTE b[sizeof(ULONGLONG)];
  qv::StoreLE64(b, v);
  return WriteRaw(b, n);
}

ULONGLONG CArchive::ReadLEBytes(size_t n) {
  // Bytes beyond n stay zero, so a shorter value is widened without its sign.
  BYTE b[sizeof(ULONGLONG)] = {};
  ReadRaw(b, n);
  return qv::LoadLE64(b);
}

CArchive& CArchive::ReadRawSlow(void* p, size_t n) {
  RequireLoading();
  EnsureRead(p, n);
  return *this;
}

void CArchive::Write(const void* buffer, UINT count) { WriteRaw(buffer, count); }

CArchive& CArchive::WriteRawSlow(const void* p, size_t n) {
  RequireStoring();
  if (!m_file) Throw(CArchiveException::genericException, "the archive is closed");
  const auto* in = static_cast<const BYTE*>(p);
  while (n > 0) {
    // A direct write is allowed only with an empty buffer, or it would overtake pending bytes.
    // With a 4096-byte buffer holding 100, a write of 10000 first copies 3996, flushes, then sends
    // the other 6004 straight to the file.
    if (m_lim == m_buf.size()) Flush();
    if (m_lim == 0 && n >= m_buf.size()) {
      const UINT chunk = static_cast<UINT>(std::min<size_t>(n, 0x40000000));
      m_file->Write(in, chunk);
      in += chunk;
      n -= chunk;
      continue;
    }
    const size_t k = std::min(n, m_buf.size() - m_lim);
    std::memcpy(m_buf.data() + m_lim, in, k);
    m_lim += k;
    in += k;
    n -= k;
  }
  return *this;
}

// Counts the unread window and the bytes not yet pulled in, including in-place content still
// arriving. Length checks rest on this figure; a storing archive reports 0.
ULONGLONG CArchive::BytesRemaining() const {
  if (!m_loading) return 0;
  return (m_lim - m_cur) + m_fileRemaining;
}

ULONGLONG CArchive::GetPosition() const {
  // Pending bytes lie beyond the file's own position when storing. When loading through the buffer
  // the file is ahead instead: at 4096 with 96 bytes unread, the answer is 4000.
  if (!m_loading) return (m_file ? m_file->GetPosition() : 0) + m_lim;
  if (m_inPlace) return m_inPlaceStart + m_cur;
  const ULONGLONG filePosition = m_file ? m_file->GetPosition() : 0;
  const ULONGLONG buffered = m_lim - m_cur;
  return filePosition > buffered ? filePosition - buffered : 0;
}

void CArchive::CheckAvailable(ULONGLONG count, const char* what) const {
  if (count > BytesRemaining()) Throw(CArchiveException::endOfFile, what);
}

void CArchive::Skip(ULONGLONG count) {
  RequireLoading();
  CheckAvailable(count);
  const ULONGLONG inBuffer = m_lim - m_cur;
  if (count <= inBuffer) {
    m_cur += static_cast<size_t>(count);
    return;
  }
  if (m_inPlace) {
    // Move past bytes still arriving.
    while (count > m_lim - m_cur && m_fileRemaining > 0) FillBuffer();
    if (count > m_lim - m_cur) Throw(CArchiveException::endOfFile);
    m_cur += static_cast<size_t>(count);
    return;
  }
  // The file already stands behind the buffered bytes, so they come off the count before the
  // window is dropped. With 100 unread, skipping 500 moves the file by 400.
  count -= inBuffer;
  m_cur = m_lim = 0;
  // The rest lies in the file: move past it.
  m_file->Seek(static_cast<LONGLONG>(count), CFile::current);
  m_fileRemaining -= count;
}

// ---------------------------------------------------------------- primitives

CArchive& CArchive::operator<<(float v) {
  // The bit pattern is copied as an integer, so the value is not converted and WriteLE settles the
  // byte order.
  DWORD bits;
  std::memcpy(&bits, &v, 4);
  return WriteLE(bits);
}

CArchive& CArchive::operator<<(double v) {
  ULONGLONG bits;
  std::memcpy(&bits, &v, 8);
  return WriteLE(bits);
}

CArchive& CArchive::operator>>(bool& v) {
  BYTE b;
  *this >> b;
  // Any nonzero byte loads as true.
  v = b != 0;
  return *this;
}

CArchive& CArchive::operator>>(float& v) {
  DWORD bits;
  ReadLE(bits);
  std::memcpy(&v, &bits, 4);
  return *this;
}

CArchive& CArchive::operator>>(double& v) {
  ULONGLONG bits;
  ReadLE(bits);
  std::memcpy(&v, &bits, 8);
  return *this;
}

// ---------------------------------------------------------------- strings

void CArchive::WriteStringLength(CArchive& ar, ULONGLONG length, bool wide) {
  // The mark for 16-bit characters comes first, then a complete length prefix of its own; length
  // counts characters, not bytes.
  if (wide) {
    ar << static_cast<BYTE>(0xFF);
    ar << static_cast<WORD>(0xFFFE);
  }
  // The top value of each width announces the next width. 254 is the single byte FE, while 255
  // becomes FF FF 00.
  if (length < 255) {
    ar << static_cast<BYTE>(length);
  } else if (length < 0xFFFE) {
    ar << static_cast<BYTE>(0xFF);
    ar << static_cast<WORD>(length);
  } else if (length < 0xFFFFFFFFull) {
    // 0xFFFE as a WORD would read as the wide mark, so this length already takes the 32-bit form:
    // 65534 is FF, FF FF, FE FF 00 00.
    ar << static_cast<BYTE>(0xFF);
    ar << static_cast<WORD>(0xFFFF);
    ar << static_cast<DWORD>(length);
  } else {
    ar << static_cast<BYTE>(0xFF);
    ar << static_cast<WORD>(0xFFFF);
    ar << static_cast<DWORD>(0xFFFFFFFFu);
    ar << static_cast<ULONGLONG>(length);
  }
}

// Reverses WriteStringLength and reports the character width in wide; the caller doubles the
// length to get bytes.
ULONGLONG CArchive::ReadStringLength(CArchive& ar, bool& wide) {
  wide = false;
  BYTE b;
  ar >> b;
  if (b < 0xFF) return b;
  WORD w;
  ar >> w;
  if (w == 0xFFFE) {
    // 16-bit characters: the length prefix starts again.
    wide = true;
    ar >> b;
    if (b < 0xFF) return b;
    ar >> w;
  }
  if (w < 0xFFFF) return w;
  DWORD d;
  ar >> d;
  if (d < 0xFFFFFFFFu) return d;
  ULONGLONG q;
  ar >> q;
  return q;
}

CArchive& CArchive::WriteStringSlow(const CString& s) {
  // The characters follow the prefix without a closing zero, one byte each.
  WriteStringLength(*this, static_cast<ULONGLONG>(s.GetLength()), false);
  if (s.GetLength() > 0) WriteRaw(s.GetString(), static_cast<size_t>(s.GetLength()));
  return *this;
}

CArchive& CArchive::ReadStringSlow(CString& s) {
  RequireLoading();
  bool wide = false;
  const ULONGLONG len = ReadStringLength(*this, wide);
  const ULONGLONG bytes = wide ? len * 2 : len;
  // Both tests come before memory is set aside for the text. The limit on len also covers the
  // doubling: a wide length of 2^63 would wrap to 0 bytes and pass the second test alone.
  if (len > (1ull << 40) || bytes > BytesRemaining())
    Throw(CArchiveException::endOfFile, "string longer than the data");
  if (!wide) {
    std::string text(static_cast<size_t>(len), '\0');
    EnsureRead(text.data(), text.size());
    s = CString(std::move(text));
    return *this;
  }
  std::u16string text(static_cast<size_t>(len), u'\0');
  std::vector<BYTE> raw(static_cast<size_t>(bytes));
  EnsureRead(raw.data(), raw.size());
  // Each character is put together from its two bytes, so the machine's byte order plays no part.
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(qv::LoadLE16(&raw[2 * i]));
  s = qv::Utf16ToAnsi(text);
  return *this;
}

CArchive& CArchive::operator>>(qv::SharedText& s) {
  // The bytes of a short text lying whole in the buffer are compared with
  // the last shared text before anything is made of them.
  if (m_loading && m_cur < m_lim && m_in[m_cur] < 0xFF && m_in[m_cur] < m_lim - m_cur) {
    // The prefix was only looked at, not consumed. A length of 5 needs 6 bytes in the window,
    // which is why the test above compares strictly.
    const size_t len = m_in[m_cur];
    const CString& last = m_lastShared.Get();
    if (len > 0 && static_cast<size_t>(last.GetLength()) == len &&
        std::memcmp(last.GetString(), m_in + m_cur + 1, len) == 0) {
      // Steps over the prefix byte and the text together.
      m_cur += 1 + len;
      s = m_lastShared;
      return *this;
    }
  }
  CString text;
  *this >> text;
  s = std::move(text);
  // An empty text leaves the last one in place, so equal texts with empty ones between them still
  // match.
  if (!s.IsEmpty()) m_lastShared = s;
  return *this;
}

// Reads up to a newline, which is consumed but not returned, and drops one carriage return before
// it. An empty line gives TRUE with an empty text; FALSE means no byte was left.
BOOL CArchive::ReadString(CString& line) {
  RequireLoading();
  std::string out;
  bool any = false;
  for (;;) {
    if (m_cur == m_lim) {
      FillBuffer();
      if (m_cur == m_lim) break;
    }
    any = true;
    const char c = static_cast<char>(m_in[m_cur++]);
    if (c == '\n') break;
    out += c;
  }
  if (!out.empty() && out.back() == '\r') out.pop_back();
  line = CString(std::move(out));
  return any ? TRUE : FALSE;
}

// Writes neither a length nor a line end; ReadString finds the end of the text only if the caller
// writes a newline.
void CArchive::WriteString(const char* text) {
  if (text) WriteRaw(text, std::strlen(text));
}

// ---------------------------------------------------------------- counts

void CArchive::WriteCount(ULONGLONG count) {
  // 0xFFFF and then 0xFFFFFFFF announce the next width. 70000 is stored as FF FF 70 11 01 00.
  // Unlike in string lengths, 0xFFFE is an ordinary count here.
  if (count < 0xFFFF) {
    *this << static_cast<WORD>(count);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (count < 0xFFFFFFFFull) {
    *this << static_cast<DWORD>(count);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFFu);
  *this << static_cast<ULONGLONG>(count);
}

ULONGLONG CArchive::ReadCount() {
  WORD w;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD d;
  *this >> d;
  if (d != 0xFFFFFFFFu) return d;
  ULONGLONG q;
  *this >> q;
  return q;
}

// Lets callers such as CArray::Serialize size their memory from a stored count: it cannot exceed
// what the remaining bytes could hold.
size_t CArchive::ReadCheckedCount(size_t minBytesEach, const char* what) {
  const ULONGLONG count = ReadCount();
  const ULONGLONG each = std::max<size_t>(minBytesEach, 1);
  // Dividing avoids the overflow that count times each could have. With 100 bytes left and 8 per
  // element, 12 passes and 13 throws.
  if (count > BytesRemaining() / each) {
    std::string detail = "a count of " + std::to_string(count);
    if (what) detail += std::string(" ") + what;
    detail += " exceeds the data";
    Throw(CArchiveException::endOfFile, detail.c_str());
  }
  return static_cast<size_t>(count);
}

// ---------------------------------------------------------------- objects

size_t CArchive::StoreIndex::Home(const void* key, size_t mask) {
  // Aligned addresses have equal low bits, so the key is multiplied and the upper half of the
  // product used. The mask works only for table sizes that are powers of two.
  const auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 32) & mask;
}

// Returns 0 for a key not in the table, which is unambiguous because number 0 belongs to the null
// object. The search ends at a free slot, and there is one because Add keeps the table at most
// half full.
DWORD CArchive::StoreIndex::Find(const void* key) const {
  if (m_slots.empty()) return 0;
  const size_t mask = m_slots.size() - 1;
  for (size_t i = Home(key, mask);; i = (i + 1) & mask) {
    if (m_slots[i].key == key) return m_slots[i].index;
    if (!m_slots[i].key) return 0;
  }
}

// Only a hint to the processor; results do not depend on it.
void CArchive::StoreIndex::Prefetch(const void* key) const {
  if (!m_slots.empty()) __builtin_prefetch(&m_slots[Home(key, m_slots.size() - 1)]);
}

void CArchive::StoreIndex::Reserve(size_t count) {
  // The table starts at 64 slots and doubles until it has two per key: a count of 100 gives 256.
  // It does not shrink.
  count = std::min<size_t>(count, kMaxMapCount);
  size_t size = std::max<size_t>(64, m_slots.size());
  while (size < count * 2) size *= 2;
  if (size == m_slots.size()) return;
  std::vector<Slot> old(size);
  old.swap(m_slots);
  // Slots depend on the mask, so each key is added afresh, and Add counts them again.
  m_count = 0;
  for (const Slot& slot : old)
    if (slot.key) Add(slot.key, slot.index);
}

// The key must not be in the table yet, since Add does not look for it; callers use Find first.
void CArchive::StoreIndex::Add(const void* key, DWORD index) {
  if ((m_count + 1) * 2 > m_slots.size()) Reserve(m_slots.size());
  const size_t mask = m_slots.size() - 1;
  size_t i = Home(key, mask);
  while (m_slots[i].key) i = (i + 1) & mask;
  m_slots[i] = Slot{key, index};
  ++m_count;
}

// Classes and objects draw from this one counter, when storing and when loading.
DWORD CArchive::NextMapIndex() {
  if (m_mapCount > kMaxMapCount) Throw(CArchiveException::badIndex, "too many objects");
  return m_mapCount++;
}

// Numbers an object that does not pass through WriteObject or ReadObject, so that later references
// can name it. Loading takes a number on each call, storing only for a non-null object without
// one.
void CArchive::MapObject(const CObject* object) {
  if (m_loading) {
    NextMapIndex();
    LoadEntry e;
    e.object = const_cast<CObject*>(object);
    m_loadArray.push_back(e);
  } else if (object && !m_storeMap.Find(object)) {
    m_storeMap.Add(object, NextMapIndex());
  }
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
  RequireStoring();
  if (!cls->IsSerializable()) Throw(CArchiveException::badClass, cls->m_lpszClassName);
  if (const DWORD index = m_classMap.Find(cls)) {
    // Index 3 becomes 0x8003. From 0x7FFF on the short form would collide with the special tags,
    // so 0x8000 is written as 0x7FFF followed by 0x80008000.
    if (index < kBigObjectTag) {
      *this << static_cast<WORD>(kClassTag | index);
    } else {
      *this << kBigObjectTag;
      *this << static_cast<DWORD>(kBigClassTag | index);
    }
    return;
  }
  const size_t nameLength = std::strlen(cls->m_lpszClassName);
  *this << kNewClassTag;
  *this << static_cast<WORD>(cls->m_wSchema & ~VERSIONABLE_SCHEMA);
  *this << static_cast<WORD>(nameLength);
  WriteRaw(cls->m_lpszClassName, nameLength);
  // The class takes its number before the object that follows; ReadClass does the same after the
  // name.
  m_classMap.Add(cls, NextMapIndex());
}

void CArchive::WriteObject(const CObject* object) {
  RequireStoring();
  if (!object) {
    *this << kNullTag;
    return;
  }
  if (const DWORD index = m_storeMap.Find(object)) {
    if (index < kBigObjectTag) {
      *this << static_cast<WORD>(index);
    } else {
      *this << kBigObjectTag;
      *this << index;
    }
    return;
  }
  WriteClass(object->GetRuntimeClass());
  // The object is numbered before its contents are written, so a reference back to it from within,
  // even in a cycle, is stored as an index instead of recursing without end.
  m_storeMap.Add(object, NextMapIndex());
  const_cast<CObject*>(object)->Serialize(*this);
}

// Returns the class for a new object, or null with the index in *objectTag for a null or known
// object. Callers that pass no objectTag accept nothing but a class.
const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema, DWORD* objectTag) {
  RequireLoading();
  if (requested && !requested->IsSerializable()) Throw(CArchiveException::badClass, requested->m_lpszClassName);
  WORD wTag;
  *this >> wTag;
  DWORD obTag;
  // Lets ReadObject report the offset where the tag began, after it has been read.
  m_lastTagBytes = wTag == kBigObjectTag ? 6 : 2;
  if (wTag == kBigObjectTag) {
    *this >> obTag;
  } else {
    // Moves the class bit from the 16-bit place to the 32-bit one: 0x8003 becomes 0x80000003.
    obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
  }
  if (!(obTag & kBigClassTag)) {
    if (!objectTag) Throw(CArchiveException::badIndex, "an object where a class was expected");
    *objectTag = obTag;
    return nullptr;
  }

  const CRuntimeClass* cls = nullptr;
  UINT storedSchema = 0;
  // Tests the short tag, because obTag is 0x80007FFF both for a new class and for a long reference
  // to class index 0x7FFF.
  if (wTag == kNewClassTag) {
    WORD w;
    WORD nameLength;
    *this >> w >> nameLength;
    storedSchema = w;
    if (nameLength >= kMaxClassName) Throw(CArchiveException::badClass, "class name too long");
    char name[kMaxClassName];
    EnsureRead(name, nameLength);
    name[nameLength] = '\0';
    // With a zero inside, the lookup would see a shorter name than the one stored.
    if (std::memchr(name, '\0', nameLength)) Throw(CArchiveException::badClass, "malformed class name");
    cls = CRuntimeClass::FromName(name);
    if (!cls || !cls->IsSerializable() || !cls->m_pfnCreateObject) {
      const std::string detail = std::string("unknown class \"") + name + "\"";
      Throw(CArchiveException::badClass, detail.c_str());
    }
    // A differing schema is accepted only from a class marked versionable. It is remembered by
    // class, so later objects that name the class by index get it too; without an entry the
    // class's own schema applies.
    if ((cls->m_wSchema & ~VERSIONABLE_SCHEMA) != storedSchema) {
      if (!(cls->m_wSchema & VERSIONABLE_SCHEMA)) {
        const std::string detail = std::string("class \"") + name + "\" schema " + std::to_string(storedSchema);
        Throw(CArchiveException::badSchema, detail.c_str());
      }
      m_schemaMap[cls] = storedSchema;
    }
    NextMapIndex();
    LoadEntry e;
    e.cls = cls;
    m_loadArray.push_back(e);
  } else {
    const DWORD index = obTag & ~kBigClassTag;
    // The slot must hold a class: 0 is the null object, and an entry without cls stands for an
    // object.
    if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls)
      Throw(CArchiveException::badIndex, "unknown class index");
    cls = m_loadArray[index].cls;
    auto it = m_schemaMap.find(cls);
    storedSchema = it != m_schemaMap.end() ? it->second : (cls->m_wSchema & ~VERSIONABLE_SCHEMA);
  }
  if (requested && !cls->IsDerivedFrom(requested)) {
    const std::string detail =
        std::string("\"") + cls->m_lpszClassName + "\" where \"" + requested->m_lpszClassName + "\" was expected";
    Throw(CArchiveException::badClass, detail.c_str());
  }
  if (schema)
    *schema = storedSchema;
  else
    m_objectSchema = storedSchema;
  if (objectTag) *objectTag = obTag;
  return cls;
}

// When loading, the stored schema goes to m_objectSchema, where GetObjectSchema picks it up.
void CArchive::SerializeClass(const CRuntimeClass* cls) {
  if (m_loading)
    ReadClass(cls, nullptr, nullptr);
  else
    WriteClass(cls);
}

// Gives the schema once: a second call before another one is set returns the largest UINT.
UINT CArchive::GetObjectSchema() {
  const UINT s = m_objectSchema;
  m_objectSchema = static_cast<UINT>(-1);
  return s;
}

void CArchive::ThrowObjectIndex(DWORD index, ULONGLONG offset) const {
  std::string detail;
  if (index >= m_loadArray.size())
    detail = "object index " + std::to_string(index) + ", which was never written";
  else if (m_loadArray[index].cls)
    detail = "object index " + std::to_string(index) + ", which names a class";
  else
    detail = "an object stored twice (object index " + std::to_string(index) + ")";
  detail += ", at offset " + std::to_string(offset);
  Throw(CArchiveException::badIndex, detail.c_str());
}

namespace {
// The archive whose object is being read on this thread, the innermost one when reads are nested;
// null outside of them.
thread_local CArchive* t_reading = nullptr;
}  // namespace

CArchive* CArchive::Reading() { return t_reading; }

CObject* CArchive::ReadObject(const CRuntimeClass* requested) {
  UINT schema = 0;
  DWORD obTag = 0;
  const CRuntimeClass* cls = ReadClass(requested, &schema, &obTag);
  if (!cls) {
    // The tag has been consumed by now, so its size is taken off the position to give where it
    // began.
    if (obTag >= m_loadArray.size() || m_loadArray[obTag].cls) ThrowObjectIndex(obTag, GetPosition() - m_lastTagBytes);
    CObject* object = m_loadArray[obTag].object;
    if (object && requested && !object->IsKindOf(requested))
      Throw(CArchiveException::badClass, "back reference of another class");
    // Index 0 is a plain null and is returned as such.
    if (obTag != 0 && !object) Throw(CArchiveException::badIndex, "reference to an object that failed to load");
    return object;
  }
  // Restores the outer archive on every way out, exceptions included.
  struct ReadingScope {
    CArchive* outer;
    explicit ReadingScope(CArchive* archive) : outer(t_reading) { t_reading = archive; }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;
    ~ReadingScope() { t_reading = outer; }
  } reading(this);
  std::unique_ptr<CObject> object(cls->CreateObject());
  if (!object) throw CMemoryException();
  // The number must equal the slot filled next. The entry exists before Serialize runs, so the
  // object's own contents can refer back to it.
  const DWORD index = NextMapIndex();
  LoadEntry e;
  e.object = object.get();
  m_loadArray.push_back(e);
  // Reads within Serialize may change or use up the schema, so the enclosing object's value is put
  // back afterwards.
  const UINT savedSchema = m_objectSchema;
  m_objectSchema = schema;
  try {
    object->Serialize(*this);
  } catch (...) {
    // The object is deleted as the exception leaves, so its pointer must go. The slot stays to
    // keep later numbers right, and a reference to it is refused above.
    m_loadArray[index].object = nullptr;
    m_objectSchema = savedSchema;
    throw;
  }
  m_objectSchema = savedSchema;
  return object.release();
}

std::unique_ptr<CObject> CArchive::ReadOwnedObject(const CRuntimeClass* requested) {
  return ReadOwned(requested, nullptr);
}

// Differs from ReadOwnedObject in that a null object is an error, described with what.
std::unique_ptr<CObject> CArchive::ReadRequiredObject(const CRuntimeClass* requested, const char* what) {
  return ReadOwned(requested, what ? what : "an object");
}

std::unique_ptr<CObject> CArchive::ReadOwned(const CRuntimeClass* requested, const char* requiredWhat) {
  RequireLoading();
  // Peek at the tag: a back reference to an object is not a new object.
  if (m_lim - m_cur < 6) FillBuffer();
  // Two bytes are enough for a short tag; the long form checks for its six below.
  if (m_lim - m_cur < 2) Throw(CArchiveException::endOfFile);
  // m_cur does not move, so ReadObject reads the same tag again. A known object has to be refused
  // here, as wrapping its pointer a second time would give it two owners.
  const WORD wTag = qv::LoadLE16(m_in + m_cur);
  if (wTag == kBigObjectTag) {
    if (m_lim - m_cur < 6) Throw(CArchiveException::endOfFile);
    const DWORD big = qv::LoadLE32(m_in + m_cur + 2);
    // The tag is still unread, so the position is already its offset.
    if (!(big & kBigClassTag)) ThrowObjectIndex(big, GetPosition());
  } else if (wTag == kNullTag) {
    if (requiredWhat) {
      const std::string detail =
          std::string("a null object where ") + requiredWhat + " is due, at offset " + std::to_string(GetPosition());
      Throw(CArchiveException::badIndex, detail.c_str());
    }
  } else if (!(wTag & kClassTag)) {
    ThrowObjectIndex(wTag, GetPosition());
  }
  // What gets this far is a null or a newly created object, so the pointer has no other owner.
  return std::unique_ptr<CObject>(ReadObject(requested));
}
