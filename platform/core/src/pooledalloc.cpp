#include "qvcore/pooledalloc.h"
#include "qvcore/bigbuffer.h"
#include "qvcore/sanitizers.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>

#if QV_ADDRESS_SANITIZER
#define QV_POOL_USES_HEAP 1
#endif

namespace qv {

#if defined(QV_POOL_USES_HEAP)

void* PoolAllocate(std::size_t size) { return ::operator new(size); }
void PoolFree(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 2048;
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
  bool listed;  // in the list of slabs with blocks given back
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
      // The holder may have lost its processor (more threads than
      // processors): it runs again sooner than a spin would give way.
      std::this_thread::yield();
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

// Slabs are carved from chunks the kernel may back with large pages: a
// project's objects fill tens of megabytes, and with small pages nearly
// every new object's first store misses the address cache. Chunks, like
// slabs, are never given back. Under the pool's lock.
constexpr std::size_t kChunkBytes = kHugePage;

void* NewSlabMemory() {
  static char* next = nullptr;
  static char* end = nullptr;
  if (next == end) {
    const BigBuffer chunk = MapBigBuffer(kChunkBytes);
    if (!chunk.p) return std::aligned_alloc(kSlabBytes, kSlabBytes);
    next = chunk.p;
    end = chunk.p + chunk.size;
  }
  char* slab = next;
  next += kSlabBytes;
  return slab;
}

Slab* NewSlab(std::size_t blockBytes) {
  void* memory = NewSlabMemory();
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

// Takes one block of the class; under the pool's lock.
void* TakeLocked(SizeClass& c, std::size_t klass) {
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

// Gives a block back to its slab; under the pool's lock.
void GiveBackLocked(void* block) {
  Slab* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1));
  Pool& pool = ThePool();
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

// The blocks a thread has taken from the pool ahead, kReserved of a class
// at a time under one lock, and hands out in the order they were taken:
// a thread that makes many small objects of a kind takes the pool's lock
// once for every kReserved of them instead of for each. Blocks reserved
// count as in use in their slabs until they are handed out and given back;
// those never handed out go back when the thread ends.
constexpr std::size_t kReserved = 16;

struct Reserve {
  void* blocks[kReserved];
  std::uint8_t next = 0;
  std::uint8_t count = 0;
};

struct ThreadReserve {
  Reserve classes[kClasses];
  ~ThreadReserve() {
    Pool& pool = ThePool();
    Guard guard(pool);
    for (Reserve& reserve : classes)
      for (std::size_t i = reserve.next; i < reserve.count; ++i) GiveBackLocked(reserve.blocks[i]);
  }
};

// The thread's reserve, made on its first small block, and whether the
// thread is ending: then its last blocks (those its objects of static
// duration take while they are destroyed) come from the pool one by one.
// Plain data read on every block, in the thread's own static storage.
struct ThreadSlot {
  ThreadReserve* reserve;
  bool ending;
};
__attribute__((tls_model("initial-exec"))) constinit thread_local ThreadSlot t_slot{nullptr, false};

// Gives the reserve back when the thread ends.
struct ReserveOwner {
  ~ReserveOwner() {
    t_slot.ending = true;
    delete t_slot.reserve;
    t_slot.reserve = nullptr;
  }
};
thread_local ReserveOwner t_owner;

// A block of the class for a thread without a reserve yet (or any more).
void* TakeWithoutReserve(std::size_t klass) {
  if (!t_slot.ending) {
    (void)&t_owner;  // the reserve goes back when the thread ends
    t_slot.reserve = new (std::nothrow) ThreadReserve;
  }
  if (!t_slot.reserve) {
    Pool& pool = ThePool();
    Guard guard(pool);
    return TakeLocked(pool.classes[klass], klass);
  }
  return nullptr;
}

// A reserved block is asked into the cache, for writing, kAhead blocks
// before it is handed out. The blocks of a project's objects come back cold
// (last touched when the project before was closed): without this, an
// object's constructor and its reading wait on every line they first store
// to. A thread making objects of a kind one after the other fetches the
// next ones while it fills the current one.
constexpr std::size_t kAhead = 4;
constexpr std::size_t kCacheLine = 64;

void WarmForWriting(const void* block, std::size_t bytes) {
  const char* at = static_cast<const char*>(block);
  for (std::size_t offset = 0; offset < bytes; offset += kCacheLine) __builtin_prefetch(at + offset, 1, 3);
}

// Fills the reserve of the class and hands out its first block.
// (Under the pool's lock; the caller warms the blocks after it.)
void* Refill(Reserve& reserve, std::size_t klass) {
  Pool& pool = ThePool();
  Guard guard(pool);
  SizeClass& c = pool.classes[klass];
  std::size_t taken = 0;
  try {
    for (; taken < kReserved; ++taken) reserve.blocks[taken] = TakeLocked(c, klass);
  } catch (const std::bad_alloc&) {
    if (taken == 0) throw;  // no room for even one block
  }
  reserve.next = 1;
  reserve.count = static_cast<std::uint8_t>(taken);
  return reserve.blocks[0];
}

}  // namespace

void* PoolAllocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargest) return ::operator new(size);
  const std::size_t klass = (size - 1) / kGranule;
  if (!t_slot.reserve)
    if (void* block = TakeWithoutReserve(klass)) return block;
  Reserve& reserve = t_slot.reserve->classes[klass];
  const std::size_t bytes = (klass + 1) * kGranule;
  if (reserve.next == reserve.count) {
    void* block = Refill(reserve, klass);
    for (std::size_t i = 1; i <= kAhead && i < reserve.count; ++i) WarmForWriting(reserve.blocks[i], bytes);
    return block;
  }
  if (reserve.next + kAhead < reserve.count) WarmForWriting(reserve.blocks[reserve.next + kAhead], bytes);
  return reserve.blocks[reserve.next++];
}

void PoolFree(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0) size = 1;
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  Guard guard(ThePool());
  GiveBackLocked(block);
}

#endif

}  // namespace qv
