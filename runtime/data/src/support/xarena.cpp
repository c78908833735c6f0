#include <cstring>

#include "velkordata/xlist.h"

void* CXArena::Allocate(std::size_t n, std::size_t align) {
  std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(m_pos) % align) % align;
  if (!m_pos || static_cast<std::size_t>(m_end - m_pos) < n + pad) {
    std::size_t size = m_nextChunk;
    if (size < n + align) size = n + align;
    m_chunks.emplace_back(new char[size]);
    m_pos = m_chunks.back().get();
    m_end = m_pos + size;
    m_reserved += size;
    m_nextChunk = size < (1u << 20) ? size * 2 : size;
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
  m_chunks.clear();
  m_pos = m_end = nullptr;
  m_reserved = 0;
  m_nextChunk = 16 * 1024;
}
