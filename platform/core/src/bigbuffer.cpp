/*
 * Maps large anonymous buffers aligned to kHugePage and decides between huge and small pages by
 * timing the first page it touches. The HugePageChoice, one per process for MapBigBuffer, receives
 * that time and is asked again for later buffers. UnmapBigBuffer needs the pointer and the rounded
 * size just as they were returned.
 */
#include "qvcore/bigbuffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <ctime>

namespace qv {

namespace {

double MonotonicSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

HugePageChoice& ProcessChoice() {
  static HugePageChoice choice;
  return choice;
}

}  // namespace

namespace bigbuffer_detail {

BigBuffer Map(std::size_t size, HugePageChoice& choice, double (*clock)()) {
  size = (size + kHugePage - 1) / kHugePage * kHugePage;
  // The extra kHugePage leaves room to align. With H for kHugePage and a base at 5H + 4096, the
  // buffer starts at 6H; the H - 4096 bytes before it and the 4096 after it are given back.
  void* p = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return {};
  char* base = static_cast<char*>(p);
  char* aligned =
      reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(base) + kHugePage - 1) / kHugePage * kHugePage);
  if (aligned > base) ::munmap(base, static_cast<std::size_t>(aligned - base));
  const std::size_t tail = static_cast<std::size_t>(base + size + kHugePage - (aligned + size));
  if (tail) ::munmap(aligned + size, tail);
  if (choice.Wanted() && ::madvise(aligned, size, MADV_HUGEPAGE) == 0) {
    // The first page made now, and timed: what the others would cost.
    const double before = clock();
    *static_cast<volatile char*>(aligned) = 0;
    const double took = clock() - before;
    choice.Made(took);
    // The first page has been touched already, so the advice covers just the pages after it.
    if ((HugePageChoice::Slow(took) || !choice.Wanted()) && size > kHugePage)
      ::madvise(aligned + kHugePage, size - kHugePage, MADV_NOHUGEPAGE);
  } else {
    // Small pages, also where the system would make huge ones unasked.
    ::madvise(aligned, size, MADV_NOHUGEPAGE);
  }
  return BigBuffer{aligned, size};
}

}  // namespace bigbuffer_detail

BigBuffer MapBigBuffer(std::size_t size) { return bigbuffer_detail::Map(size, ProcessChoice(), MonotonicSeconds); }

void UnmapBigBuffer(const BigBuffer& b) {
  if (b.p) ::munmap(b.p, b.size);
}

}  // namespace qv
