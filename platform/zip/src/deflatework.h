// What the archive writer's deflate paths share: a raw deflate stream kept
// for many entries or pieces.
#pragma once

#include <zlib.h>

namespace qv::zip::detail {

// One raw deflate stream (no zlib header, as zip entries hold them: level
// 6, 15-bit window, memory level 8), made on first use and reset for every
// further entry: its tables are large enough that a fresh stream for each
// costs more than many small entries take to compress.
class EntryDeflater {
 public:
  EntryDeflater() = default;
  EntryDeflater(const EntryDeflater&) = delete;
  EntryDeflater& operator=(const EntryDeflater&) = delete;
  ~EntryDeflater() {
    if (m_ready) deflateEnd(&m_z);
  }
  z_stream* Begin() {
    if (m_ready) return deflateReset(&m_z) == Z_OK ? &m_z : nullptr;
    m_z = z_stream{};
    if (deflateInit2(&m_z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      return nullptr;
    m_ready = true;
    return &m_z;
  }

 private:
  z_stream m_z{};
  bool m_ready = false;
};

}  // namespace qv::zip::detail
