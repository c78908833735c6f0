// For benches that time a read from the disk rather than from memory.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace qvbench {

// Asks the system to drop a file's cached pages (written back first), so
// the next read comes from the disk where the system honours the request.
inline void DropCachedPages(const std::string& path) {
  const int drop = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (drop < 0) return;
  ::fdatasync(drop);
  ::posix_fadvise(drop, 0, 0, POSIX_FADV_DONTNEED);
  ::close(drop);
}

}  // namespace qvbench
