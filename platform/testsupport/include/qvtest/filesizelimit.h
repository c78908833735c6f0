// A limit on the size of the files this process writes, for tests of
// writes that fail part way (the superuser may write into any folder, but
// not past this limit).
#pragma once

#include <cstdint>

namespace qvtest {

// Files cannot grow past `bytes` for the scope: a write past it fails with
// EFBIG instead of ending the program.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(std::uint64_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  std::uint64_t m_oldLimit = 0;
  void (*m_oldHandler)(int) = nullptr;
};

}  // namespace qvtest
