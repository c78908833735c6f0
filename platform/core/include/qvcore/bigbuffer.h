// Large buffers on whole 2 MiB pages where the system offers them: building
// a model of many small objects, or reading a large file into memory, then
// takes a few faults on fresh memory instead of one for every small page.
#pragma once

#include <cstddef>

namespace qv {

constexpr std::size_t kHugePage = 2u << 20;

struct BigBuffer {
  char* p = nullptr;
  std::size_t size = 0;  // rounded up to whole huge pages
};

// Maps at least size bytes, aligned to a huge page; null p when the mapping
// fails. Its pages are made as they are first written.
BigBuffer MapBigBuffer(std::size_t size);
void UnmapBigBuffer(const BigBuffer& b);

}  // namespace qv
