/*
 * Hands out memory by moving a pointer through large chunks, which are freed together and never
 * piece by piece. Allocate takes from the current chunk and adds another when the request does not
 * fit; Str copies text through it. ReserveHint sizes the next chunk, and Release ends the life of
 * every pointer given out.
 */
#include <cstring>

#include "qvcore/bigbuffer.h"
#include "velkordata/xlist.h"

namespace {
// Chunks from this size on are mapped on whole huge pages, made as the
// model first fills them (a few faults, none for what stays unused).
constexpr std::size_t kMapThreshold = 256 * 1024;
constexpr std::size_t kMaxChunk = 16u << 20;
using qv::kHugePage;
}  // namespace

// A hint of 100000 gives a chunk of 50000 bytes; one of 20000 is raised to 16384.
void CXArena::ReserveHint(std::size_t bytes) {
  std::size_t chunk = std::min<std::size_t>(bytes / 2, kHugePage);
  if (chunk < 16 * 1024) chunk = 16 * 1024;
  if (chunk > kMaxChunk) chunk = kMaxChunk;
  m_nextChunk = chunk;
}

void* CXArena::Allocate(std::size_t n, std::size_t align) {
  // With align 8 and an address ending in 5 the pad is 3; the outer remainder turns a pad of 8
  // into 0.
  std::size_t pad = m_pos ? (align - reinterpret_cast<std::uintptr_t>(m_pos) % align) % align : 0;
  if (!m_pos || static_cast<std::size_t>(m_end - m_pos) < n + pad) {
    std::size_t size = m_nextChunk;
    // The extra align bytes cover the worst padding at the start of a new chunk.
    if (size < n + align) size = n + align;
    Chunk chunk{nullptr, size, false};
    if (size >= kMapThreshold) {
      const qv::BigBuffer big = qv::MapBigBuffer(size);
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
    // From 16 KB the size doubles up to 256 KB and then stays there.
    if (m_nextChunk < kMaxChunk && m_nextChunk < kMapThreshold) m_nextChunk *= 2;
    pad = (align - reinterpret_cast<std::uintptr_t>(m_pos) % align) % align;
  }
  void* p = m_pos + pad;
  m_pos += pad + n;
  return p;
}

const char* CXArena::Str(std::string_view s) {
  // Callers get null for empty text, not a pointer to "".
  if (s.empty()) return nullptr;
  char* p = static_cast<char*>(Allocate(s.size() + 1, 1));
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = 0;
  return p;
}

void CXArena::Release() {
  for (const Chunk& c : m_chunks) {
    if (c.mapped)
      qv::UnmapBigBuffer({c.p, c.size});
    else
      delete[] c.p;
  }
  m_chunks.clear();
  m_pos = m_end = nullptr;
  m_reserved = 0;
  m_nextChunk = 16 * 1024;
}
