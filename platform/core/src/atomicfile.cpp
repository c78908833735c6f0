/*
 * Replaces a file's contents by filling a hidden temporary in the same folder and renaming it over
 * the target, so the path leads to either the old bytes or the complete new ones. Both ways of
 * writing start in OpenNewFile and end in PutInPlace: one writes through the open descriptor, the
 * other lets a callback write by path while PendingFile keeps the names between Begin and Commit.
 * Success is an empty string, failure a message.
 */
#include "qvcore/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace qv {
namespace {

std::string Failure(const std::string& path, const char* what, int err) {
  // Building the text may itself change errno, so err is stored back last for the caller.
  std::string message = "The file \"" + path + "\" " + what;
  if (err != 0) message += ": " + std::generic_category().message(err);
  message += ".";
  errno = err;
  return message;
}

// The new file beside the target, created empty and open for writing.
struct NewFile {
  std::string target;  // the file the link (if any) leads to
  std::string folder;
  std::string temporary;
  int fd = -1;
};

// Opens the new file; "" or the message.
std::string OpenNewFile(const std::string& nativePath, NewFile& file) {
  file.target = nativePath;
  // Following links first makes the rename replace the linked file, not the link. For a target
  // that does not exist yet realpath fails and the path stays as given.
  if (char* real = ::realpath(nativePath.c_str(), nullptr)) {
    file.target = real;
    std::free(real);
  }
  const size_t slash = file.target.rfind('/');
  // "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
  file.folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.target.substr(0, slash));
  const std::string base = slash == std::string::npos ? file.target : file.target.substr(slash + 1);
  // The process id and this shared counter keep concurrent writers apart; O_EXCL turns a leftover
  // name into EEXIST, and the next number is tried.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    file.temporary = file.folder + "/." + base + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    file.fd = ::open(file.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file.fd >= 0) break;
    if (errno != EEXIST) return Failure(nativePath, "cannot be written", errno);
  }
  if (file.fd < 0) return Failure(nativePath, "cannot be written", EEXIST);
  return {};
}

// Drops the new file, keeping errno.
void DropNewFile(NewFile& file) {
  const int err = errno;
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  ::unlink(file.temporary.c_str());
  errno = err;
}

// Syncs the complete new file and renames it over the target.
std::string PutInPlace(const std::string& nativePath, NewFile& file, bool sync) {
  struct stat st;
  // The rename brings the new file's mode along, so an existing file's permission bits are copied
  // first.
  if (::stat(file.target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(file.fd, st.st_mode & 07777);
  // Data is synced before the rename, so that after a crash the name does not lead to unstored
  // bytes. EINVAL and EROFS mean syncing is unsupported there and are tolerated.
  if (sync && ::fsync(file.fd) != 0 && errno != EINVAL && errno != EROFS) {
    const std::string message = Failure(nativePath, "cannot be written", errno);
    DropNewFile(file);
    return message;
  }
  if (::close(file.fd) != 0 && errno != EINTR) {
    // Linux releases the descriptor even when close fails; -1 stops DropNewFile from closing it
    // again.
    file.fd = -1;
    const std::string message = Failure(nativePath, "cannot be written", errno);
    DropNewFile(file);
    return message;
  }
  file.fd = -1;
  if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
    const std::string message = Failure(nativePath, "cannot be replaced", errno);
    DropNewFile(file);
    return message;
  }
  if (sync) {
    // Makes the rename itself durable; best effort.
    const int folderFd = ::open(file.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
      ::fsync(folderFd);
      ::close(folderFd);
    }
  }
  return {};
}

}  // namespace

std::string WriteFileAtomically(const std::string& nativePath, std::string_view bytes, bool sync) {
  NewFile file;
  if (std::string message = OpenNewFile(nativePath, file); !message.empty()) return message;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
    // A short write just advances done: 4 of 10 bytes written leaves 6 from offset 4.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A result of 0 sets no errno, so ENOSPC is reported.
      const std::string message = Failure(nativePath, "cannot be written", n < 0 ? errno : ENOSPC);
      DropNewFile(file);
      return message;
    }
    done += static_cast<size_t>(n);
  }
  return PutInPlace(nativePath, file, sync);
}

std::string WriteFileAtomically(const std::string& nativePath, const FileWriter& write, bool sync) {
  PendingFile file;
  if (std::string message = file.Begin(nativePath); !message.empty()) return message;
  if (std::string message = write(file.Path()); !message.empty()) {
    file.Abandon();
    return message;
  }
  return file.Commit(sync);
}

PendingFile::~PendingFile() { Abandon(); }

std::string PendingFile::Begin(const std::string& nativePath) {
  Abandon();
  NewFile file;
  if (std::string message = OpenNewFile(nativePath, file); !message.empty()) return message;
  ::close(file.fd);
  m_path = nativePath;
  m_target = file.target;
  m_folder = file.folder;
  m_temporary = file.temporary;
  return {};
}

std::string PendingFile::Commit(bool sync) {
  if (m_temporary.empty()) return {};
  NewFile file{m_target, m_folder, m_temporary};
  // PutInPlace or DropNewFile now settles the temporary, so the destructor finds nothing to
  // remove.
  m_temporary.clear();
  // The writer may have put another file in the new file's place: the
  // sync and the rename take what stands there now.
  file.fd = ::open(file.temporary.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) {
    const std::string message = Failure(m_path, "cannot be written", errno);
    DropNewFile(file);
    return message;
  }
  return PutInPlace(m_path, file, sync);
}

void PendingFile::Abandon() {
  if (m_temporary.empty()) return;
  const int err = errno;
  ::unlink(m_temporary.c_str());
  m_temporary.clear();
  errno = err;
}

}  // namespace qv
