// The small containers of the communication library: an intrusive list, a
// block-chained byte queue, the process-wide locked map and a value kept
// per master thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "qvcore/nextiterator.h"
#include "qvcore/types.h"
#include "qvui/window.h"
#include "qvui/masterthread.h"

using INT64 = std::int64_t;
using UINT64 = std::uint64_t;

// An element of a CListBase; it belongs to at most one list.
class CElement {
 public:
  CElement() = default;
  virtual ~CElement() = default;
  CElement(const CElement&) = delete;
  CElement& operator=(const CElement&) = delete;

  CElement* m_pNext = nullptr;
  CElement* m_pPrev = nullptr;
};

// A doubly linked list that owns its elements.
//
// GetFirst and GetNext walk with the list's one cursor, for a caller that
// walks the list alone. Any other walk (one nested in another, or one that
// calls code which may walk the same list) takes a position of its own:
// range for over the list, or GetHead and each element's m_pNext.
class CListBase {
 public:
  // A position of its own over the list.
  using Iterator = qv::NextIterator<CElement>;

  CListBase() = default;
  virtual ~CListBase();
  CListBase(const CListBase&) = delete;
  CListBase& operator=(const CListBase&) = delete;

  Iterator begin() const { return Iterator(m_pFirst); }
  Iterator end() const { return Iterator(nullptr); }

  // The head; the list's cursor moves to its successor.
  CElement* GetFirst();
  // The cursor's element; the cursor advances. Null at the end.
  CElement* GetNext();
  CElement* GetAt(int n) const;
  static CElement* Skip(CElement* element, int n);
  void AddHead(CElement* element);
  void AddTail(CElement* element);
  void InsertBefore(CElement* element, CElement* position);
  void InsertAfter(CElement* element, CElement* position);
  // Unlinks without deleting. A cursor on the element moves on to its
  // successor, so that GetNext never returns an element no longer listed.
  void Remove(CElement* element);
  void RemoveAll();
  // Forgets every element without deleting it.
  void Reset();
  int GetCount() const { return m_iCount; }
  CElement* GetHead() const { return m_pFirst; }
  CElement* GetTail() const { return m_pLast; }

 protected:
  CElement* m_pFirst = nullptr;
  CElement* m_pLast = nullptr;
  CElement* m_pCursor = nullptr;
  int m_iCount = 0;
};

// A chain of equal blocks of bytes: written at the tail, read at the head,
// read-out blocks recycled behind the tail. Each block: next-block address
// (8 bytes), byte count (4 bytes), both big-endian, then the data.
class CMsgQueue {
 public:
  explicit CMsgQueue(int size);
  virtual ~CMsgQueue();
  CMsgQueue(const CMsgQueue&) = delete;
  CMsgQueue& operator=(const CMsgQueue&) = delete;

  DWORD WriteLong(DWORD value);
  DWORD WriteShort(unsigned short value);
  DWORD WriteBytes(const char* data, int n);
  DWORD WriteWideText(const wchar_t* text, int n);
  DWORD ReadLong(DWORD* out);
  DWORD ReadShort(unsigned short* out);
  // Copies n bytes out (or only consumes them when out is null).
  DWORD ReadBytes(char* out, int n);

  int GetFreeSpace() const;
  void NextWriteBlock();
  DWORD NextReadBlock();
  void Clear();
  DWORD RemoveLastRecord();
  DWORD MergeLastRecords();
  int GetLastRecordLength() const;

  // The bytes of the read block not yet read, and where they start.
  DWORD GetReadCount() const;
  const char* GetReadPosition() const { return m_pRead; }
  // The data capacity of one block.
  int GetDataSize() const { return m_iBlockSize - m_iHeaderSize; }
  // True when no block holds unread bytes.
  bool IsEmpty() const;

 private:
  static DWORD CountOf(const char* block);
  static void SetCount(char* block, DWORD count);
  static char* NextOf(const char* block);
  static void SetNext(char* block, const char* next);
  DWORD AddToWriteCount(int n);
  DWORD SubtractFromReadCount(int n);
  char* NewBlock();

  const int m_iHeaderSize = 12;
  int m_iBlockSize;
  char* m_pFirstBlock = nullptr;
  char* m_pLastBlock = nullptr;
  char* m_pWriteBlock = nullptr;
  char* m_pWrite = nullptr;
  char* m_pReadBlock = nullptr;
  char* m_pRead = nullptr;
  char* m_pLastRecord = nullptr;
  char* m_pPrevRecord = nullptr;
};

// A locked map from a window handle or timer id to the object that owns it.
class CLockedMap {
 public:
  CLockedMap() = default;
  CLockedMap(const CLockedMap&) = delete;
  CLockedMap& operator=(const CLockedMap&) = delete;

  // Adds the pair; a key already present keeps its object.
  void Insert(std::uintptr_t key, void* object);
  // Removes the key only while it holds that object.
  void Remove(std::uintptr_t key, void* object);
  void* Find(std::uintptr_t key);

  // The process's map of the library's hidden windows to their owners.
  static CLockedMap& WindowMap();
  // The process's registry of connect and update-request timers.
  static CLockedMap& TimerMap();

 private:
  std::mutex m_cs;
  std::map<std::uintptr_t, void*> m_map;
};

// A value kept separately for each master thread (each runtime in the
// process): the key is always the master of the calling thread.
template <class T>
class CGlobalMapper {
 public:
  T Get() {
    std::lock_guard<std::mutex> lock(m_cs);
    return GetLocked();
  }
  void Set(T value) {
    std::lock_guard<std::mutex> lock(m_cs);
    m_map[Key()] = value;
  }
  T Increment() {
    std::lock_guard<std::mutex> lock(m_cs);
    T v = GetLocked() + 1;
    m_map[Key()] = v;
    return v;
  }
  void Modulo(T n) {
    std::lock_guard<std::mutex> lock(m_cs);
    m_map[Key()] = GetLocked() % n;
  }
  bool Equals(T x) {
    std::lock_guard<std::mutex> lock(m_cs);
    return GetLocked() == x;
  }

 private:
  static DWORD Key() { return MasterThreadFinder::GetMasterThread(qvui::GetCurrentThreadId()); }
  T GetLocked() {
    auto [it, added] = m_map.try_emplace(Key(), T{});
    return it->second;
  }
  std::mutex m_cs;
  std::map<DWORD, T> m_map;
};
