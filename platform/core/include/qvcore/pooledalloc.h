// Memory for the small objects a project holds by the ten thousand (its
// drawing objects, their looks and the lists holding them).
//
// Blocks of one size are carved in turn out of 64 KB slabs. A slab whose
// blocks have all been given back starts again from its beginning, so that
// reading a project after another was closed carves its objects one after
// the other instead of picking them out of the general heap's free lists
// one by one. Blocks given back in a slab still in use are reused before
// new room is taken. Slabs stay with the process for the next project.
// A thread takes the blocks of a size a few at a time, in that same order,
// and hands them out without the pool's lock; those it never handed out
// go back when the thread ends. Blocks above 2 KB come from the general
// heap. Builds with AddressSanitizer use the general heap throughout, so
// that misuse of such an object is still found.
#pragma once

#include <cstddef>

namespace qv {

void* PoolAllocate(std::size_t size);
// `size` is the size the block was asked with.
void PoolFree(void* block, std::size_t size) noexcept;

// For the nodes of a container a project fills by the ten thousand while
// it is read (such as the users of a picture).
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: converting, as allocators are
  T* allocate(std::size_t count) { return static_cast<T*>(PoolAllocate(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { PoolFree(block, count * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace qv

// In a class body: objects of the class and of the classes derived from
// it take their memory from the pool. The size given back is the size of
// the object's own class, as the language passes it to a sized delete.
#define QV_POOLED_ALLOCATION                                                       \
 public:                                                                           \
  static void* operator new(std::size_t size) { return ::qv::PoolAllocate(size); } \
  static void operator delete(void* block, std::size_t size) noexcept { ::qv::PoolFree(block, size); }
