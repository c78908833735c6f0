/*
 * Maps a regular file read-only and keeps its descriptor open beside the mapping. Open records the
 * size and modification time, which Unchanged later compares with the file's present state. After
 * Unmap, ReadAt can still read through the descriptor until Close.
 */
#include "qvcore/mappedfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

bool MappedFile::Open(const std::string& path, std::uint64_t maxSize) {
  Close();
  m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_fd < 0) return false;
  struct stat st;
  if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxSize) {
    Close();
    return false;
  }
  m_size = static_cast<std::size_t>(st.st_size);
  m_mtimeSec = st.st_mtim.tv_sec;
  m_mtimeNsec = st.st_mtim.tv_nsec;
  // mmap refuses a length of zero, so an empty file opens successfully without a mapping.
  if (m_size > 0) {
    void* p = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, m_fd, 0);
    if (p == MAP_FAILED) {
      Close();
      return false;
    }
    m_data = static_cast<const char*>(p);
  }
  return true;
}

void MappedFile::ReadAhead() const {
  if (m_fd >= 0) ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_WILLNEED);
}

void MappedFile::Unmap() {
  if (m_data) ::munmap(const_cast<char*>(m_data), m_size);
  m_data = nullptr;
}

void MappedFile::Close() {
  // Must come before m_size is cleared, as munmap needs the mapped length.
  Unmap();
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_size = 0;
}

std::size_t MappedFile::ReadAt(std::uint64_t offset, char* out, std::size_t size) const {
  std::size_t got = 0;
  while (m_fd >= 0 && got < size) {
    const ssize_t n = ::pread(m_fd, out + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    // End of file or an error ends the loop, so the result may be less than size.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

bool MappedFile::Unchanged() const {
  struct stat st;
  return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && static_cast<std::size_t>(st.st_size) == m_size &&
         st.st_mtim.tv_sec == m_mtimeSec && st.st_mtim.tv_nsec == m_mtimeNsec;
}

}  // namespace qv
