// Large buffers on whole 2 MiB pages where the system offers them cheaply:
// building a model of many small objects, or reading a large file into
// memory, then takes a few faults on fresh memory instead of one for every
// small page.
#pragma once

#include <atomic>
#include <cstddef>

namespace qv {

constexpr std::size_t kHugePage = 2u << 20;

struct BigBuffer {
  char* p = nullptr;
  std::size_t size = 0;  // rounded up to whole huge pages
};

// Maps at least size bytes, aligned to a huge page; null p when the mapping
// fails. Its pages are made as they are first written (the first one at
// once while huge pages are asked for, to time it).
BigBuffer MapBigBuffer(std::size_t size);
void UnmapBigBuffer(const BigBuffer& b);

// Whether a process's big buffers ask for huge pages. A fresh huge page is
// usually made far faster than its 512 small pages, but not everywhere: on
// a virtual machine whose host takes back the memory its guest has freed,
// a huge page made of such memory can take several times as long as its
// small pages together, while one the process before has just given back
// comes as fast as ever. So each buffer's first huge page is made as it is
// mapped and timed: when it came slow (slower than kSlowHugePageSeconds),
// the rest of that buffer takes small pages. Slow ones now and then, even a
// few in a row, are borne; once kSlowToChoose have come slow and they
// outnumber those that came fast, the memory is taken to come from the
// host, and the buffers mapped after it take small pages.
class HugePageChoice {
 public:
  static constexpr double kSlowHugePageSeconds = 0.001;
  static constexpr int kSlowToChoose = 6;

  static bool Slow(double seconds) { return seconds > kSlowHugePageSeconds; }
  // No first page is timed once small pages are chosen, so the counts, and
  // the choice, stay as they are from then on.
  bool Wanted() const {
    const int slow = m_slow.load(std::memory_order_relaxed);
    return slow < kSlowToChoose || slow <= m_fast.load(std::memory_order_relaxed);
  }
  // The time the first huge page of a buffer took to be made.
  void Made(double seconds) { (Slow(seconds) ? m_slow : m_fast).fetch_add(1, std::memory_order_relaxed); }

 private:
  std::atomic<int> m_fast{0};
  std::atomic<int> m_slow{0};
};

namespace bigbuffer_detail {
// MapBigBuffer with the choice it follows and the clock (seconds) that
// times the first page; MapBigBuffer passes the process's and the
// monotonic clock.
BigBuffer Map(std::size_t size, HugePageChoice& choice, double (*clock)());
}  // namespace bigbuffer_detail

}  // namespace qv
