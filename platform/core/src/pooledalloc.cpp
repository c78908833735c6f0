#include "qvcore/pooledalloc.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QV_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_POOL_USES_HEAP 1
#endif
#endif

namespace qv {

#if defined(QV_POOL_USES_HEAP)

void* PoolAllocate(std::size_t size) { return ::operator new(size); }
void PoolFree(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;  // slabs are aligned to their size

struct FreeBlock {
  FreeBlock* next;
};

// At the start of every slab.
struct Slab {
  Slab* nextWithRoom;  // in its class's list of slabs with blocks given back, or of empty slabs
  FreeBlock* free;     // blocks given back
  char* bump;          // the room never handed out yet
  char* end;
  std::uint32_t live;  // blocks handed out and not given back
  std::uint32_t blockBytes;
  bool listed;         // in the list of slabs with blocks given back
};

constexpr std::size_t kFirstBlock = (sizeof(Slab) + kGranule - 1) / kGranule * kGranule;

struct SizeClass {
  Slab* current = nullptr;   // carved from first
  Slab* withRoom = nullptr;  // other slabs with blocks given back
  Slab* empty = nullptr;     // slabs with no block in use
};

// One short lock for every class: the work under it is a few stores.
struct Pool {
  std::atomic_flag busy = ATOMIC_FLAG_INIT;
  SizeClass classes[kClasses];
};

Pool& ThePool() {
  // Never destroyed: blocks can be given back while the process's static
  // objects are destroyed. The slabs stay reachable from here.
  static Pool* const pool = new Pool;
  return *pool;
}

class Guard {
 public:
  explicit Guard(Pool& pool) : m_pool(pool) {
    while (m_pool.busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Guard() { m_pool.busy.clear(std::memory_order_release); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  Pool& m_pool;
};

void Restart(Slab* slab) {
  char* base = reinterpret_cast<char*>(slab);
  slab->free = nullptr;
  slab->bump = base + kFirstBlock;
  slab->end = base + kFirstBlock + ((kSlabBytes - kFirstBlock) / slab->blockBytes) * slab->blockBytes;
  slab->live = 0;
}

Slab* NewSlab(std::size_t blockBytes) {
  void* memory = std::aligned_alloc(kSlabBytes, kSlabBytes);
  if (!memory) throw std::bad_alloc();
  Slab* slab = static_cast<Slab*>(memory);
  slab->nextWithRoom = nullptr;
  slab->listed = false;
  slab->blockBytes = static_cast<std::uint32_t>(blockBytes);
  Restart(slab);
  return slab;
}

void* TakeFrom(Slab* slab) {
  void* block;
  if (slab->bump < slab->end) {
    block = slab->bump;
    slab->bump += slab->blockBytes;
  } else if (slab->free) {
    block = slab->free;
    slab->free = slab->free->next;
  } else {
    return nullptr;
  }
  ++slab->live;
  return block;
}

}  // namespace

void* PoolAllocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargest) return ::operator new(size);
  const std::size_t klass = (size - 1) / kGranule;
  Pool& pool = ThePool();
  Guard guard(pool);
  SizeClass& c = pool.classes[klass];
  if (c.current)
    if (void* block = TakeFrom(c.current)) return block;
  // The current slab is full: go on with one that has blocks given back,
  // else an empty one, else a new one.
  Slab* next = c.withRoom;
  if (next) {
    c.withRoom = next->nextWithRoom;
    next->listed = false;
  } else if ((next = c.empty) != nullptr) {
    c.empty = next->nextWithRoom;
  } else {
    next = NewSlab((klass + 1) * kGranule);
  }
  next->nextWithRoom = nullptr;
  c.current = next;
  return TakeFrom(next);
}

void PoolFree(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0) size = 1;
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  Slab* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1));
  Pool& pool = ThePool();
  Guard guard(pool);
  SizeClass& c = pool.classes[(slab->blockBytes / kGranule) - 1];
  FreeBlock* freed = static_cast<FreeBlock*>(block);
  freed->next = slab->free;
  slab->free = freed;
  if (--slab->live == 0) {
    // Nothing in use: carve from the beginning again.
    Restart(slab);
    if (slab != c.current) {
      if (slab->listed) {
        Slab** link = &c.withRoom;
        while (*link != slab) link = &(*link)->nextWithRoom;
        *link = slab->nextWithRoom;
        slab->listed = false;
      }
      slab->nextWithRoom = c.empty;
      c.empty = slab;
    }
    return;
  }
  if (slab != c.current && !slab->listed) {
    slab->listed = true;
    slab->nextWithRoom = c.withRoom;
    c.withRoom = slab;
  }
}

#endif

}  // namespace qv
