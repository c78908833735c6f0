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

#include "qvcore/nextiterator.h"

class CXArena {
 public:
  CXArena() = default;
  ~CXArena() { Release(); }
  CXArena(const CXArena&) = delete;
  CXArena& operator=(const CXArena&) = delete;

  void* Allocate(std::size_t n, std::size_t align);
  template <class T, class... A>
  T* New(A&&... a) {
    return new (Allocate(sizeof(T), alignof(T))) T(std::forward<A>(a)...);
  }
  // A terminated copy of the text; null for an empty text.
  const char* Str(std::string_view s);
  // The reader's estimate of what it will need: chunks are sized from it.
  void ReserveHint(std::size_t bytes);
  // Frees every chunk; the objects in it must have been destroyed.
  void Release();
  std::size_t BytesReserved() const { return m_reserved; }
  // What the chunks hold so far: reserved less the room left in the last.
  std::size_t BytesUsed() const { return m_reserved - static_cast<std::size_t>(m_end - m_pos); }

 private:
  struct Chunk {
    char* p;
    std::size_t size;
    bool mapped;
  };
  std::vector<Chunk> m_chunks;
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
// and the count. First and Next walk with the list's one cursor, as the
// project's GetFirst.../GetNext... operations offer it to the engine; every
// walk inside the library uses a position of its own (range for, At), so a
// walk nested in another, or one on another thread, leaves that cursor
// alone.
template <class T>
class CXList {
 public:
  // A position of its own over the list.
  using Iterator = qv::NextIterator<T>;
  Iterator begin() const { return Iterator(m_pHead); }
  Iterator end() const { return Iterator(nullptr); }
  // The element at the zero-based index; null when there is none.
  T* At(int index) const {
    if (index < 0) return nullptr;
    T* p = m_pHead;
    while (p && index-- > 0) p = p->m_pNext;
    return p;
  }

  void Append(T* p) {
    p->m_pPrev = m_pTail;
    p->m_pNext = nullptr;
    if (m_pTail)
      m_pTail->m_pNext = p;
    else
      m_pHead = p;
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
