/*
 * Gives files on disk and bytes in memory the same reading, writing and seeking interface. CFile
 * wraps a POSIX descriptor, with m_fd below zero meaning closed, and turns system errors into
 * CFileException with a cause, the errno value and the path. CMemFile has two states: with m_view
 * set it reads memory it does not own and refuses writes, otherwise it works on its own growing
 * m_buf. Both forms of CMemFile share the position m_pos.
 */
#include "qvarchive/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "qvcore/paths.h"

CFile::CFile(const char* path, UINT flags) {
  CFileException error;
  if (!Open(path, flags, &error)) throw error;
}

CFile::~CFile() {
  if (m_fd >= 0) ::close(m_fd);
}

// A file still open is closed first, and that Close can throw. Later failures return FALSE, fill
// *error when one is given, and leave m_fd at -1 because it is set only after every check has
// passed.
BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
  if (m_fd >= 0) Close();
  m_path = path ? path : "";
  const std::string native = qv::NativePath(m_path);
  int oflags = O_CLOEXEC;
  switch (flags & 3) {
    case modeWrite: oflags |= O_WRONLY; break;
    case modeReadWrite: oflags |= O_RDWR; break;
    default: oflags |= O_RDONLY; break;
  }
  if (flags & modeCreate) {
    oflags |= O_CREAT;
    if (!(flags & modeNoTruncate)) oflags |= O_TRUNC;
  }
  const int fd = ::open(native.c_str(), oflags, 0666);
  if (fd < 0) {
    const int err = errno;
    if (error) *error = CFileException(CFileException::OsErrorToCause(err), err, m_path);
    return FALSE;
  }
  // Opening a directory for reading succeeds on POSIX, so it has to be refused here.
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    if (error) *error = CFileException(CFileException::accessDenied, EISDIR, m_path);
    return FALSE;
  }
  // Exclusive sharing: an advisory lock that a second opener with
  // exclusive or deny-write sharing respects.
  const UINT share = flags & 0x70;
  // LOCK_NB makes a conflicting lock fail at once instead of waiting. The lock belongs to the open
  // descriptor and goes when that is closed.
  if (share == shareExclusive || share == shareDenyWrite) {
    const int op = (share == shareExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (::flock(fd, op) != 0) {
      // Saved before close, which may overwrite errno.
      const int err = errno;
      ::close(fd);
      if (error) *error = CFileException(CFileException::sharingViolation, err, m_path);
      return FALSE;
    }
  }
  m_fd = fd;
  return TRUE;
}

void CFile::ThrowOsError(int err) const { throw CFileException(CFileException::OsErrorToCause(err), err, m_path); }

CString CFile::GetFileName() const {
  int i = m_path.GetLength();
  while (i > 0 && !qv::IsPathSeparator(m_path[i - 1])) --i;
  return m_path.Mid(i);
}

// Keeps reading through short reads and interrupted calls, so a result below count means the end
// of the file was reached.
UINT CFile::Read(void* buffer, UINT count) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_path);
  UINT done = 0;
  while (done < count) {
    const ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_path);
  UINT done = 0;
  while (done < count) {
    const ssize_t n = ::write(m_fd, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    // A write that makes no progress is reported as a full disk; otherwise the loop would never
    // end.
    if (n == 0) throw CFileException(CFileException::diskFull, ENOSPC, m_path);
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_path);
  // A value other than current or end counts from the start.
  const int whence = from == current ? SEEK_CUR : (from == end ? SEEK_END : SEEK_SET);
  const off_t r = ::lseek(m_fd, static_cast<off_t>(offset), whence);
  if (r < 0) ThrowOsError(errno);
  return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetPosition() const {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_path);
  const off_t r = ::lseek(m_fd, 0, SEEK_CUR);
  if (r < 0) ThrowOsError(errno);
  return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_path);
  struct stat st;
  if (::fstat(m_fd, &st) != 0) ThrowOsError(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_path);
  if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) ThrowOsError(errno);
}

void CFile::Flush() {
  // EINVAL and EROFS come from descriptors that cannot be synced, such as pipes, and do not count
  // as failures. A closed file is ignored.
  if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) ThrowOsError(errno);
}

void CFile::Close() {
  if (m_fd < 0) return;
  const int fd = m_fd;
  // Cleared before the close, so that if an error is thrown the destructor does not close the same
  // number again, which may by then belong to another file.
  m_fd = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowOsError(errno);
}

// Unlike Close, drops the descriptor without reporting an error.
void CFile::Abort() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

void CFile::Remove(const char* path) {
  const std::string native = qv::NativePath(path);
  if (::unlink(native.c_str()) != 0) {
    const int err = errno;
    throw CFileException(CFileException::OsErrorToCause(err), err, path);
  }
}

void CFile::Rename(const char* oldPath, const char* newPath) {
  if (::rename(qv::NativePath(oldPath).c_str(), qv::NativePath(newPath).c_str()) != 0) {
    const int err = errno;
    // The exception names the old path, even if the new one caused the failure.
    throw CFileException(CFileException::OsErrorToCause(err), err, oldPath);
  }
}

// ---------------------------------------------------------------------------

CMemFile::CMemFile(const BYTE* data, size_t size) { Attach(data, size); }

CMemFile::CMemFile(std::vector<BYTE> data) : m_buf(std::move(data)) {}

// The bytes are not copied, so they must outlive their use here. Null data still gives a non-null
// m_view of size 0, which keeps the file in its read-only state.
void CMemFile::Attach(const BYTE* data, size_t size) {
  m_buf.clear();
  m_view = data ? data : reinterpret_cast<const BYTE*>("");
  m_viewSize = data ? size : 0;
  m_pos = 0;
}

// A view is copied out, while an owned buffer is moved out without copying. Either way the file is
// left empty and writable.
std::vector<BYTE> CMemFile::Detach() {
  std::vector<BYTE> out;
  if (m_view) {
    out.assign(m_view, m_view + m_viewSize);
  } else {
    out.swap(m_buf);
  }
  m_view = nullptr;
  m_viewSize = 0;
  m_pos = 0;
  return out;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  const size_t len = GetLength();
  // Seek allows positions past the end; without this test len - m_pos would wrap around. With 10
  // bytes, position 8 and count 5, the read returns 2.
  if (m_pos >= len) return 0;
  const size_t n = std::min<size_t>(count, len - m_pos);
  std::memcpy(buffer, GetData() + m_pos, n);
  m_pos += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (m_view) throw CFileException(CFileException::accessDenied, EROFS, m_path);
  if (count == 0) return;
  // Writing past the end fills the gap with zeros: with 4 bytes and position 6, writing 2 gives 8
  // bytes, of which 4 and 5 are zero.
  if (m_pos + count > m_buf.size()) m_buf.resize(m_pos + count);
  std::memcpy(m_buf.data() + m_pos, buffer, count);
  m_pos += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
  LONGLONG base = 0;
  if (from == current) base = static_cast<LONGLONG>(m_pos);
  if (from == end) base = static_cast<LONGLONG>(GetLength());
  const LONGLONG target = base + offset;
  if (target < 0) throw CFileException(CFileException::badSeek, EINVAL, m_path);
  m_pos = static_cast<size_t>(target);
  return m_pos;
}

void CMemFile::SetLength(ULONGLONG length) {
  if (m_view) throw CFileException(CFileException::accessDenied, EROFS, m_path);
  m_buf.resize(length);
  if (m_pos > length) m_pos = length;
}

// Discards the content as well, so Detach has to come first if the bytes are still wanted.
void CMemFile::Close() {
  m_buf.clear();
  m_view = nullptr;
  m_viewSize = 0;
  m_pos = 0;
}
