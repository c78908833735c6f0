// A file's bytes mapped read-only, with its descriptor kept for reads of
// parts of it after the mapping has gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { Close(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the regular file at path when it holds at most maxSize bytes;
  // false when it cannot be opened, is no regular file, is larger or cannot
  // be mapped. An empty file opens with no bytes. Its pages are read as
  // they are first touched.
  bool Open(const std::string& path, std::uint64_t maxSize);
  const char* Data() const { return m_data; }
  std::size_t Size() const { return m_size; }
  bool IsOpen() const { return m_fd >= 0; }
  // Asks the system to read the whole file ahead, while its first parts are
  // used.
  void ReadAhead() const;
  // Drops the mapping; the descriptor stays open for ReadAt.
  void Unmap();
  void Close();
  // Reads up to size bytes at offset through the descriptor, not the
  // mapping: a file cut short since it was opened gives fewer bytes, never
  // a fault. The count of bytes read.
  std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t size) const;
  // True while the file still has the size and modification time it had
  // when it was opened.
  bool Unchanged() const;

 private:
  int m_fd = -1;
  const char* m_data = nullptr;
  std::size_t m_size = 0;
  std::int64_t m_mtimeSec = 0;
  long m_mtimeNsec = 0;
};

}  // namespace qv
