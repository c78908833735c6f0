#include <sys/mman.h>

#include <cstring>

#include "bigpages.h"
#include "velkordata/xlist.h"

namespace {
// Chunks from this size on are mapped on whole huge pages, made as the
// model first fills them (a few faults, none for what stays unused).
constexpr std::size_t kMapThreshold = 256 * 1024;
constexpr std::size_t kMaxChunk = 16u << 20;
using velkordata::detail::kHugePage;
}  // namespace

namespace velkordata::detail {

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

}  // namespace velkordata::detail

void CXArena::ReserveHint(std::size_t bytes) {
  std::size_t chunk = std::min<std::size_t>(bytes / 2, kHugePage);
  if (chunk < 16 * 1024) chunk = 16 * 1024;
  if (chunk > kMaxChunk) chunk = kMaxChunk;
  m_nextChunk = chunk;
}

void* CXArena::Allocate(std::size_t n, std::size_t align) {
  std::size_t pad = m_pos ? (align - reinterpret_cast<std::uintptr_t>(m_pos) % align) % align : 0;
  if (!m_pos || static_cast<std::size_t>(m_end - m_pos) < n + pad) {
    std::size_t size = m_nextChunk;
    if (size < n + align) size = n + align;
    Chunk chunk{nullptr, size, false};
    if (size >= kMapThreshold) {
      const velkordata::detail::BigBuffer big = velkordata::detail::MapBigBuffer(size);
      if (big.p) {
        chunk.p = big.p;
        size = chunk.size = big.size;
        chunk.mapped = true;
      }
    }
    if (!chunk.p) chunk.p = new char[size];
    m_chunks.push_back(chunk);
    m_pos = chunk.p;
    m_end = m_pos + size;
    m_reserved += size;
    if (m_nextChunk < kMaxChunk && m_nextChunk < kMapThreshold) m_nextChunk *= 2;
    pad = (align - reinterpret_cast<std::uintptr_t>(m_pos) % align) % align;
  }
  void* p = m_pos + pad;
  m_pos += pad + n;
  return p;
}

const char* CXArena::Str(std::string_view s) {
  if (s.empty()) return nullptr;
  char* p = static_cast<char*>(Allocate(s.size() + 1, 1));
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = 0;
  return p;
}

void CXArena::Release() {
  for (const Chunk& c : m_chunks) {
    if (c.mapped)
      velkordata::detail::UnmapBigBuffer({c.p, c.size});
    else
      delete[] c.p;
  }
  m_chunks.clear();
  m_pos = m_end = nullptr;
  m_reserved = 0;
  m_nextChunk = 16 * 1024;
}
