#include "qvcore/bigbuffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace qv {

BigBuffer MapBigBuffer(std::size_t size) {
  size = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* p = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return {};
  char* base = static_cast<char*>(p);
  char* aligned =
      reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(base) + kHugePage - 1) / kHugePage * kHugePage);
  if (aligned > base) ::munmap(base, static_cast<std::size_t>(aligned - base));
  const std::size_t tail = static_cast<std::size_t>(base + size + kHugePage - (aligned + size));
  if (tail) ::munmap(aligned + size, tail);
  ::madvise(aligned, size, MADV_HUGEPAGE);
  return BigBuffer{aligned, size};
}

void UnmapBigBuffer(const BigBuffer& b) {
  if (b.p) ::munmap(b.p, b.size);
}

}  // namespace qv
