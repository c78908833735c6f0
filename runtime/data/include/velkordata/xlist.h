// The storage under the project model: a bump arena for the pages, objects
// and states that the reader builds (created once, freed with the project),
// and the doubly linked lists with one iteration cursor each that the model
// keeps its elements in.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

class CXArena {
 public:
  CXArena() = default;
  CXArena(const CXArena&) = delete;
  CXArena& operator=(const CXArena&) = delete;

  void* Allocate(std::size_t n, std::size_t align);
  template <class T, class... A>
  T* New(A&&... a) {
    return new (Allocate(sizeof(T), alignof(T))) T(std::forward<A>(a)...);
  }
  // A terminated copy of the text; null for an empty text.
  const char* Str(std::string_view s);
  // The next chunk holds at least this many bytes (a hint from the reader).
  void ReserveHint(std::size_t bytes) { m_nextChunk = bytes; }
  // Frees every chunk; the objects in it must have been destroyed.
  void Release();
  std::size_t BytesReserved() const { return m_reserved; }

 private:
  std::vector<std::unique_ptr<char[]>> m_chunks;
  char* m_pos = nullptr;
  char* m_end = nullptr;
  std::size_t m_nextChunk = 16 * 1024;
  std::size_t m_reserved = 0;
};

// Runs the destructor of an arena object; its memory goes with the arena.
template <class T>
void DestroyInArena(T* p) {
  if (p) p->~T();
}

// Elements carry m_pNext and m_pPrev; the list holds head, tail, one cursor
// and the count.
template <class T>
class CXList {
 public:
  void Append(T* p) {
    p->m_pPrev = m_pTail;
    p->m_pNext = nullptr;
    if (m_pTail) m_pTail->m_pNext = p;
    else m_pHead = p;
    m_pTail = p;
    ++m_nCount;
  }
  // The head; the cursor moves to its successor.
  T* First() {
    m_pCursor = m_pHead ? m_pHead->m_pNext : nullptr;
    return m_pHead;
  }
  // The cursor's element; the cursor advances. Null at the end.
  T* Next() {
    T* p = m_pCursor;
    if (p) m_pCursor = p->m_pNext;
    return p;
  }
  T* Head() const { return m_pHead; }
  int Count() const { return m_nCount; }
  template <class F>
  void Clear(F destroy) {
    T* p = m_pHead;
    m_pHead = m_pTail = m_pCursor = nullptr;
    m_nCount = 0;
    while (p) {
      T* next = p->m_pNext;
      destroy(p);
      p = next;
    }
  }

 private:
  T* m_pHead = nullptr;
  T* m_pTail = nullptr;
  T* m_pCursor = nullptr;
  int m_nCount = 0;
};
