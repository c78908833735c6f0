#include "qvcore/bigbuffer.h"
#include "qvcore/pooledalloc.h"
#include "qvcore/sanitizers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr bool kPoolUsesHeap = QV_ADDRESS_SANITIZER;

// An odd size that no other test of this program asks for, so that its
// slabs are this test's own.
constexpr std::size_t kSize = 700;

std::vector<void*> Take(std::size_t count, std::size_t size) {
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < count; ++i) {
    void* block = qv::PoolAllocate(size);
    std::memset(block, 0xA5, size);  // the whole block is usable
    blocks.push_back(block);
  }
  return blocks;
}

void GiveBack(const std::vector<void*>& blocks, std::size_t size) {
  for (void* block : blocks) qv::PoolFree(block, size);
}

TEST(PooledAlloc, BlocksAreDistinctAlignedAndWholeForEverySize) {
  for (std::size_t size : {1, 15, 16, 17, 96, 408, 1024, 1025, 5000}) {
    SCOPED_TRACE(size);
    const std::vector<void*> blocks = Take(300, size);
    std::set<std::uintptr_t> starts;
    for (void* block : blocks) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
      starts.insert(reinterpret_cast<std::uintptr_t>(block));
    }
    EXPECT_EQ(starts.size(), blocks.size());
    // No two blocks overlap.
    std::vector<std::uintptr_t> sorted(starts.begin(), starts.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i] - sorted[i - 1], size);
    GiveBack(blocks, size);
  }
}

TEST(PooledAlloc, AllBlocksGivenBackAreCarvedAgainFromTheStart) {
  if (kPoolUsesHeap) GTEST_SKIP() << "sanitizer builds use the general heap";
  // Several slabs' worth, all given back: the next blocks come from the
  // same slabs, one after the other, with no new memory taken.
  const auto slabOf = [](void* block) { return reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t{0xFFFF}; };
  const std::vector<void*> first = Take(500, kSize);
  std::set<std::uintptr_t> slabs;
  for (void* block : first) slabs.insert(slabOf(block));
  GiveBack(first, kSize);
  const std::vector<void*> second = Take(500, kSize);
  for (void* block : second) EXPECT_TRUE(slabs.count(slabOf(block)));
  EXPECT_EQ(static_cast<char*>(second[1]) - static_cast<char*>(second[0]), 704);
  GiveBack(second, kSize);
}

TEST(PooledAlloc, BlocksGivenBackInASlabInUseAreReused) {
  if (kPoolUsesHeap) GTEST_SKIP() << "sanitizer builds use the general heap";
  std::vector<void*> blocks = Take(300, kSize);
  // Give back every other block; the slabs stay in use.
  std::vector<void*> freed;
  for (std::size_t i = 0; i < blocks.size(); i += 2) freed.push_back(blocks[i]);
  GiveBack(freed, kSize);
  const std::vector<void*> again = Take(freed.size(), kSize);
  std::set<void*> freedSet(freed.begin(), freed.end());
  std::size_t reused = 0;
  for (void* block : again) reused += freedSet.count(block);
  // Only the newest slab may still have fresh room; the rest comes from
  // the blocks given back.
  EXPECT_GE(reused, freed.size() - 110);
  for (std::size_t i = 1; i < blocks.size(); i += 2) qv::PoolFree(blocks[i], kSize);
  GiveBack(again, kSize);
}

TEST(PooledAlloc, BlocksMayBeGivenBackOnAnotherThread) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  std::vector<std::vector<void*>> taken(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &taken] {
      for (int r = 0; r < kRounds; ++r) {
        std::vector<void*> blocks = Take(20, 96 + 16 * (r % 3));
        // Half are given back here, half by the next thread.
        for (std::size_t i = 0; i < blocks.size(); ++i) {
          std::memset(blocks[i], t, 96);
          if (i % 2) {
            qv::PoolFree(blocks[i], 96 + 16 * (r % 3));
          } else {
            taken[static_cast<size_t>(t)].push_back(blocks[i]);
          }
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  threads.clear();
  // Every block still held is distinct and holds what its thread wrote.
  std::set<void*> held;
  for (int t = 0; t < kThreads; ++t)
    for (void* block : taken[static_cast<size_t>(t)]) {
      EXPECT_TRUE(held.insert(block).second);
      EXPECT_EQ(static_cast<unsigned char*>(block)[95], static_cast<unsigned char>(t));
    }
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &taken] {
      const auto& mine = taken[static_cast<size_t>((t + 1) % kThreads)];
      for (std::size_t i = 0; i < mine.size(); ++i) qv::PoolFree(mine[i], 96 + 16 * ((i / 10) % 3));
    });
  }
  for (auto& thread : threads) thread.join();
}

TEST(PooledAlloc, BlocksAThreadTookAheadGoBackWhenItEnds) {
  if (kPoolUsesHeap) GTEST_SKIP() << "sanitizer builds use the general heap";
  // A size of its own: no other thread holds blocks of it ahead.
  constexpr std::size_t kOwnSize = 1900;
  void* first = nullptr;
  std::thread([&first] {
    first = qv::PoolAllocate(kOwnSize);
    qv::PoolFree(first, kOwnSize);
  }).join();
  // The thread took more than the one block it used; once it ended they
  // all went back, so its slab is carved again from the start.
  void* again = qv::PoolAllocate(kOwnSize);
  EXPECT_EQ(again, first);
  qv::PoolFree(again, kOwnSize);
}

struct Base {
  QV_POOLED_ALLOCATION
  virtual ~Base() = default;
  char bytes[100];
};
struct Derived : Base {
  char more[500];
};

TEST(PooledAlloc, AClassAndItsDerivedClassesGiveBackTheirOwnSize) {
  std::vector<std::unique_ptr<Base>> objects;
  for (int i = 0; i < 200; ++i) {
    if (i % 2)
      objects.push_back(std::make_unique<Derived>());
    else
      objects.push_back(std::make_unique<Base>());
    std::memset(objects.back()->bytes, i, sizeof objects.back()->bytes);
  }
  for (int i = 1; i < 200; i += 2) std::memset(static_cast<Derived&>(*objects[static_cast<size_t>(i)]).more, i, 500);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(objects[static_cast<size_t>(i)]->bytes[99], static_cast<char>(i));
  objects.clear();
  // Sizes given back were right: the memory serves new objects of both sizes.
  for (int i = 0; i < 200; ++i) objects.push_back(std::make_unique<Derived>());
}

}  // namespace

// The pool finds a block's slab by masking its address: the chunks its
// slabs come from start on a huge page, whatever size is asked for.
TEST(BigBuffer, IsAlignedToAHugePageAndRoundedUpToWholeOnes) {
  struct Case {
    std::size_t asked;
    std::size_t size;
  };
  for (const Case& c : {Case{1, qv::kHugePage}, Case{qv::kHugePage, qv::kHugePage},
                        Case{qv::kHugePage + 1, 2 * qv::kHugePage}, Case{5 * qv::kHugePage - 7, 5 * qv::kHugePage}}) {
    const qv::BigBuffer b = qv::MapBigBuffer(c.asked);
    ASSERT_NE(b.p, nullptr) << c.asked;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % qv::kHugePage, 0u) << c.asked;
    EXPECT_EQ(b.size, c.size) << c.asked;
    // Every byte of it is there to be written.
    b.p[0] = 1;
    b.p[b.size - 1] = 2;
    EXPECT_EQ(b.p[0] + b.p[b.size - 1], 3);
    qv::UnmapBigBuffer(b);
  }
}

namespace {

// The flags /proc/self/smaps gives the mapping that holds `at`: "hg" when
// huge pages were asked for it, "nh" when small ones were.
std::set<std::string> FlagsOfMappingAt(const void* at) {
  std::ifstream smaps("/proc/self/smaps");
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-') {  // a mapping's first line, not a "Key:" line
      inside = from <= address && address < to;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) {
      std::istringstream flags(line.substr(8));
      std::set<std::string> result;
      for (std::string f; flags >> f;) result.insert(f);
      return result;
    }
  }
  return {};
}

bool SystemMakesHugePages() {
  std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(enabled, modes);
  return modes.find("[never]") == std::string::npos && !modes.empty();
}

// The clock the first page of a buffer is timed by: it reads 0 before the
// page is made and the step a case sets after it.
double g_step = 0;
bool g_after = false;
double FakeClock() {
  g_after = !g_after;
  return g_after ? 0 : g_step;
}

}  // namespace

// A buffer's first huge page is timed as it is mapped: when it came slower
// than small pages would, the rest of that buffer takes small pages. While
// they come fast, or slow now and then (even five in a row), the buffers
// after ask for huge pages; once six have come slow and they outnumber the
// fast ones, every buffer after takes small pages, even if huge pages would
// come fast again.
TEST(BigBuffer, TakesSmallPagesOnceHugePagesComeSlowMoreOftenThanFast) {
  if (!SystemMakesHugePages()) GTEST_SKIP() << "this system makes no huge pages";
  const double limit = qv::HugePageChoice::kSlowHugePageSeconds;
  struct Case {
    const char* firstPages;  // each buffer's first page: f fast, l at the limit, s slow
    const char* rests;       // the flag of each buffer's pages after its first: h "hg", n "nh"
    char later;              // the flag of a buffer mapped after them (its first page fast)
  };
  for (const Case& c : {Case{"fff", "hhh", 'h'}, Case{"llllll", "hhhhhh", 'h'}, Case{"fsssssf", "hnnnnnh", 'h'},
                        Case{"fffffffssssss", "hhhhhhhnnnnnn", 'h'}, Case{"fssssssf", "hnnnnnnn", 'n'},
                        Case{"ssssss", "nnnnnn", 'n'}}) {
    SCOPED_TRACE(c.firstPages);
    qv::HugePageChoice choice;
    std::vector<qv::BigBuffer> buffers;
    const auto flag = [](char f) { return f == 'h' ? "hg" : "nh"; };
    for (std::size_t i = 0; c.firstPages[i]; ++i) {
      g_step = c.firstPages[i] == 's' ? 2 * limit : c.firstPages[i] == 'l' ? limit : limit / 20;
      const qv::BigBuffer b = qv::bigbuffer_detail::Map(3 * qv::kHugePage, choice, FakeClock);
      ASSERT_NE(b.p, nullptr);
      buffers.push_back(b);
      EXPECT_EQ(FlagsOfMappingAt(b.p + qv::kHugePage).count(flag(c.rests[i])), 1u) << "buffer " << i;
      EXPECT_EQ(FlagsOfMappingAt(b.p + b.size - 1).count(flag(c.rests[i])), 1u) << "buffer " << i;
    }
    g_step = limit / 20;
    const qv::BigBuffer later = qv::bigbuffer_detail::Map(qv::kHugePage, choice, FakeClock);
    ASSERT_NE(later.p, nullptr);
    buffers.push_back(later);
    EXPECT_EQ(FlagsOfMappingAt(later.p).count(flag(c.later)), 1u);
    EXPECT_EQ(choice.Wanted(), c.later == 'h');
    // Every byte is there to be written, whichever pages hold it.
    for (const qv::BigBuffer& b : buffers) {
      std::memset(b.p, 7, b.size);
      EXPECT_EQ(b.p[0] + b.p[b.size - 1], 14);
      qv::UnmapBigBuffer(b);
    }
  }
}
