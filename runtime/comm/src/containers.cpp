/*
 * Implements a doubly linked list with a built-in cursor, a byte queue made of chained blocks, and
 * a mutex-guarded map from keys to object pointers. The queue writes at one block and reads at
 * another; each block starts with a link to the next and a count of its unread bytes, and drained
 * blocks go back to the end of the chain. The list and the queue take no lock of their own, while
 * the map locks within each operation.
 */
#include "velkorcomm/containers.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "qvcore/byteorder.h"
#include "velkorcomm/wire.h"

namespace wire = velkorcomm::wire;

// ---- CListBase ----

CListBase::~CListBase() { RemoveAll(); }

// The cursor already stands on the second element when the first is returned, so a caller may
// remove the element it was just given and go on with GetNext.
CElement* CListBase::GetFirst() {
  m_pCursor = m_pFirst ? m_pFirst->m_pNext : nullptr;
  return m_pFirst;
}

CElement* CListBase::GetNext() {
  CElement* e = m_pCursor;
  if (e) m_pCursor = e->m_pNext;
  return e;
}

// A negative index is refused here because Skip would answer it with the first element; an index
// past the end gives null.
CElement* CListBase::GetAt(int n) const { return n < 0 ? nullptr : Skip(m_pFirst, n); }

CElement* CListBase::Skip(CElement* element, int n) {
  while (element && n-- > 0) element = element->m_pNext;
  return element;
}

void CListBase::AddHead(CElement* element) {
  element->m_pPrev = nullptr;
  element->m_pNext = m_pFirst;
  if (m_pFirst)
    m_pFirst->m_pPrev = element;
  else
    m_pLast = element;
  m_pFirst = element;
  ++m_iCount;
}

void CListBase::AddTail(CElement* element) {
  element->m_pNext = nullptr;
  element->m_pPrev = m_pLast;
  if (m_pLast)
    m_pLast->m_pNext = element;
  else
    m_pFirst = element;
  m_pLast = element;
  ++m_iCount;
}

void CListBase::InsertBefore(CElement* element, CElement* position) {
  if (position == nullptr) {
    // Only meaningful on an empty list; elsewhere the element goes first.
    AddHead(element);
    return;
  }
  element->m_pNext = position;
  element->m_pPrev = position->m_pPrev;
  if (position->m_pPrev)
    position->m_pPrev->m_pNext = element;
  else
    m_pFirst = element;
  position->m_pPrev = element;
  ++m_iCount;
}

// Without a position the element goes last, the mirror of InsertBefore.
void CListBase::InsertAfter(CElement* element, CElement* position) {
  if (position == nullptr) {
    AddTail(element);
    return;
  }
  element->m_pPrev = position;
  element->m_pNext = position->m_pNext;
  if (position->m_pNext)
    position->m_pNext->m_pPrev = element;
  else
    m_pLast = element;
  position->m_pNext = element;
  ++m_iCount;
}

// Unlinks the element without deleting it, so it belongs to the caller afterwards. It must be in
// this list, as the count drops whether or not it was found.
void CListBase::Remove(CElement* element) {
  if (m_iCount == 0 || element == nullptr) return;
  // A walk in progress would otherwise continue from an element that has left the list.
  if (m_pCursor == element) m_pCursor = element->m_pNext;
  if (element->m_pPrev)
    element->m_pPrev->m_pNext = element->m_pNext;
  else if (m_pFirst == element)
    m_pFirst = element->m_pNext;
  if (element->m_pNext)
    element->m_pNext->m_pPrev = element->m_pPrev;
  else if (m_pLast == element)
    m_pLast = element->m_pPrev;
  element->m_pNext = element->m_pPrev = nullptr;
  if (--m_iCount == 0) m_pFirst = m_pLast = m_pCursor = nullptr;
}

void CListBase::RemoveAll() {
  CElement* e = m_pFirst;
  while (e) {
    // The link has to be read before the element that holds it is deleted.
    CElement* next = e->m_pNext;
    delete e;
    --m_iCount;
    e = next;
  }
  m_pFirst = m_pLast = m_pCursor = nullptr;
  m_iCount = 0;
}

// Forgets the elements without deleting them, unlike RemoveAll; someone else must own them by
// then.
void CListBase::Reset() {
  m_pFirst = m_pLast = m_pCursor = nullptr;
  m_iCount = 0;
}

// ---- CMsgQueue ----

DWORD CMsgQueue::CountOf(const char* block) { return qv::LoadBE32(block + 8); }

void CMsgQueue::SetCount(char* block, DWORD count) { qv::StoreBE32(block + 8, count); }

// The link is stored in the block itself as a 64-bit big-endian number in bytes 0 to 7; the count
// follows in bytes 8 to 11.
char* CMsgQueue::NextOf(const char* block) {
  return reinterpret_cast<char*>(static_cast<std::uintptr_t>(qv::LoadBE64(block)));
}

void CMsgQueue::SetNext(char* block, const char* next) {
  qv::StoreBE64(block, static_cast<ULONGLONG>(reinterpret_cast<std::uintptr_t>(next)));
}

char* CMsgQueue::NewBlock() {
  // The extra zero byte lies outside m_iBlockSize, so data filling a new block to its end is still
  // followed by a zero.
  char* block = new char[m_iBlockSize + 1];
  std::memset(block, 0, m_iBlockSize + 1);
  return block;
}

CMsgQueue::CMsgQueue(int size) : m_iBlockSize((size < 0 ? 0 : size) + 12) {
  m_pFirstBlock = m_pLastBlock = m_pWriteBlock = m_pReadBlock = NewBlock();
  m_pWrite = m_pRead = m_pFirstBlock + m_iHeaderSize;
}

CMsgQueue::~CMsgQueue() {
  char* block = m_pFirstBlock;
  while (block) {
    char* next = NextOf(block);
    delete[] block;
    block = next;
  }
}

DWORD CMsgQueue::AddToWriteCount(int n) {
  // A negative n works through unsigned wraparound: 10 plus -4 gives 6.
  const DWORD count = CountOf(m_pWriteBlock) + static_cast<DWORD>(n);
  SetCount(m_pWriteBlock, count);
  return count;
}

DWORD CMsgQueue::SubtractFromReadCount(int n) {
  const DWORD old = CountOf(m_pReadBlock);
  // Stops at zero instead of wrapping: reading 4 with a count of 3 leaves 0.
  const DWORD count = static_cast<DWORD>(n) >= old ? 0 : old - static_cast<DWORD>(n);
  SetCount(m_pReadBlock, count);
  if (count == 0) m_pLastRecord = m_pPrevRecord = nullptr;
  return count;
}

DWORD CMsgQueue::WriteLong(DWORD value) {
  wire::PutLong(m_pWrite, value);
  return AddToWriteCount(4);
}

DWORD CMsgQueue::WriteShort(unsigned short value) {
  wire::PutShort(m_pWrite, value);
  return AddToWriteCount(2);
}

// Starts a new record and remembers the one before it. The n bytes must fit into GetFreeSpace,
// since no new block is begun here; NextWriteBlock does that.
DWORD CMsgQueue::WriteBytes(const char* data, int n) {
  m_pPrevRecord = m_pLastRecord;
  m_pLastRecord = m_pWrite;
  if (n > 0) std::memcpy(m_pWrite, data, n);
  m_pWrite += n;
  return AddToWriteCount(n);
}

DWORD CMsgQueue::WriteWideText(const wchar_t* text, int n) {
  // Each character below 256 becomes one byte; others become '?'.
  for (int i = 0; i < n; ++i) {
    // A null text writes n zero bytes. Otherwise n characters are read, even past a terminator.
    const wchar_t c = text ? text[i] : 0;
    m_pWrite[i] = static_cast<char>(c < 256 ? c : '?');
  }
  m_pWrite += n;
  return AddToWriteCount(n);
}

DWORD CMsgQueue::ReadLong(DWORD* out) {
  *out = wire::Long(m_pRead);
  return SubtractFromReadCount(4);
}

DWORD CMsgQueue::ReadShort(unsigned short* out) {
  *out = wire::Short(m_pRead);
  return SubtractFromReadCount(2);
}

DWORD CMsgQueue::ReadBytes(char* out, int n) {
  // With a null out the bytes are skipped but still counted as read.
  if (out && n > 0) std::memcpy(out, m_pRead, n);
  m_pRead += n;
  return SubtractFromReadCount(n);
}

// Both numbers include the header: in a block of 112 bytes with m_pWrite at offset 40, 72 are
// free.
int CMsgQueue::GetFreeSpace() const { return m_iBlockSize - static_cast<int>(m_pWrite - m_pWriteBlock); }

void CMsgQueue::NextWriteBlock() {
  char* next = NextOf(m_pWriteBlock);
  // A block recycled by NextReadBlock is used before a new one is allocated.
  if (next == nullptr) {
    next = NewBlock();
    SetNext(m_pWriteBlock, next);
    m_pLastBlock = next;
  }
  m_pWriteBlock = next;
  m_pWrite = next + m_iHeaderSize;
}

DWORD CMsgQueue::NextReadBlock() {
  char* next = NextOf(m_pReadBlock);
  // With nothing further to read the position stays as it is, and 0 tells the caller so.
  if (next == nullptr || CountOf(next) == 0) return 0;
  char* done = m_pReadBlock;
  // The emptied block moves behind the last one for reuse.
  SetNext(done, nullptr);
  // Call this once the current block is read out, as a count left in it is dropped.
  SetCount(done, 0);
  if (m_pLastBlock != done) {
    SetNext(m_pLastBlock, done);
    m_pLastBlock = done;
  }
  m_pFirstBlock = next;
  m_pReadBlock = next;
  m_pRead = next + m_iHeaderSize;
  return CountOf(next);
}

void CMsgQueue::Clear() {
  // The blocks stay allocated for reuse; only their counts are cleared, not their data.
  for (char* block = m_pFirstBlock; block; block = NextOf(block)) SetCount(block, 0);
  m_pWriteBlock = m_pReadBlock = m_pFirstBlock;
  m_pWrite = m_pRead = m_pFirstBlock + m_iHeaderSize;
  m_pLastRecord = m_pPrevRecord = nullptr;
}

DWORD CMsgQueue::RemoveLastRecord() {
  if (m_pLastRecord == nullptr) return CountOf(m_pWriteBlock);
  const int length = static_cast<int>(m_pWrite - m_pLastRecord);
  std::memset(m_pLastRecord, 0, length);
  m_pWrite = m_pLastRecord;
  m_pLastRecord = m_pPrevRecord;
  // Only two records are remembered, so a second call removes the earlier one and a third does
  // nothing.
  m_pPrevRecord = nullptr;
  return AddToWriteCount(-length);
}

// Replaces the previous record with the last one. With 10 bytes before and 4 in the last, the 4
// move to the front, the 10 behind them are zeroed and the count falls by 10.
DWORD CMsgQueue::MergeLastRecords() {
  if (m_pLastRecord == nullptr || m_pPrevRecord == nullptr) return CountOf(m_pWriteBlock);
  const int length = static_cast<int>(m_pWrite - m_pLastRecord);
  // The ranges overlap when the last record is longer than the previous one, hence memmove.
  std::memmove(m_pPrevRecord, m_pLastRecord, length);
  std::memset(m_pPrevRecord + length, 0, m_pWrite - (m_pPrevRecord + length));
  const int removed = static_cast<int>(m_pWrite - (m_pPrevRecord + length));
  m_pWrite = m_pPrevRecord + length;
  m_pLastRecord = m_pPrevRecord;
  m_pPrevRecord = nullptr;
  return AddToWriteCount(-removed);
}

int CMsgQueue::GetLastRecordLength() const { return m_pLastRecord ? static_cast<int>(m_pWrite - m_pLastRecord) : 0; }

DWORD CMsgQueue::GetReadCount() const { return CountOf(m_pReadBlock); }

bool CMsgQueue::IsEmpty() const {
  // Later blocks may hold data although the current one is drained.
  for (const char* block = m_pReadBlock; block; block = NextOf(block))
    if (CountOf(block) != 0) return false;
  return true;
}

// ---- CLockedMap ----

void CLockedMap::Insert(std::uintptr_t key, void* object) {
  std::lock_guard<std::mutex> lock(m_cs);
  // An existing key keeps its old object; emplace does not replace it.
  m_map.emplace(key, object);
}

void CLockedMap::Remove(std::uintptr_t key, void* object) {
  std::lock_guard<std::mutex> lock(m_cs);
  auto it = m_map.find(key);
  // The entry goes only if it still refers to this object, so a late removal cannot drop another
  // object stored under the same key.
  if (it != m_map.end() && it->second == object) m_map.erase(it);
}

void* CLockedMap::Find(std::uintptr_t key) {
  std::lock_guard<std::mutex> lock(m_cs);
  auto it = m_map.find(key);
  return it == m_map.end() ? nullptr : it->second;
}

CLockedMap& CLockedMap::WindowMap() {
  static CLockedMap map;
  return map;
}

CLockedMap& CLockedMap::TimerMap() {
  static CLockedMap map;
  return map;
}
