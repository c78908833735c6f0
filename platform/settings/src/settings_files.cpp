/*
 * Works out where settings, cache and state files live, and reads settings files whole. A folder
 * given to a setter wins while it is not empty; otherwise the path starts from the XDG base
 * folder. SettingsFilePath puts a bare name into the settings folder and yields a native path, the
 * form ReadWholeFile and MakeFolders take. The three overrides are shared state under one mutex.
 */
#include "settings_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "qvcore/paths.h"
#include "qvsettings/settings_folder.h"

namespace qv {
namespace {
std::mutex g_folderMutex;
CString g_folderOverride;
CString g_cacheOverride;
CString g_stateOverride;

// An XDG base folder, or the same folder under /tmp when neither the
// variable nor $HOME names one.
CString BaseFolder(const std::string& xdg, const char* fallback) {
  return FromNativePath(xdg.empty() ? "/tmp/" + std::string(fallback) : xdg);
}

// True for an empty name as well, so ResolveSettingsFile tests for that first; otherwise "" would
// turn into the path of the folder itself.
bool IsBareName(const CString& name) {
  for (int i = 0; i < name.GetLength(); ++i)
    if (IsPathSeparator(name[i])) return false;
  return !(name.GetLength() >= 2 && name[1] == ':');  // "C:name" names a drive
}
}  // namespace

CString GetSettingsFolder() {
  {
    // The returned copy is made before the lock is released, so a setter on another thread cannot
    // change it halfway.
    std::lock_guard<std::mutex> lock(g_folderMutex);
    if (!g_folderOverride.IsEmpty()) return g_folderOverride;
  }
  return JoinPath(BaseFolder(XdgConfigHome(), ".config"), "quorvel");
}

void SetSettingsFolder(const CString& folder) {
  std::lock_guard<std::mutex> lock(g_folderMutex);
  g_folderOverride = folder;
}

CString GetCacheFolder() {
  {
    std::lock_guard<std::mutex> lock(g_folderMutex);
    if (!g_cacheOverride.IsEmpty()) return g_cacheOverride;
  }
  return JoinPath(BaseFolder(XdgCacheHome(), ".cache"), "quorvel");
}

void SetCacheFolder(const CString& folder) {
  std::lock_guard<std::mutex> lock(g_folderMutex);
  g_cacheOverride = folder;
}

CString GetStateFolder() {
  {
    std::lock_guard<std::mutex> lock(g_folderMutex);
    if (!g_stateOverride.IsEmpty()) return g_stateOverride;
  }
  return BaseFolder(XdgStateHome(), ".local/state");
}

void SetStateFolder(const CString& folder) {
  std::lock_guard<std::mutex> lock(g_folderMutex);
  g_stateOverride = folder;
}

CString ResolveSettingsFile(const CString& fileName) {
  if (fileName.IsEmpty() || !IsBareName(fileName)) return fileName;
  return JoinPath(GetSettingsFolder(), fileName);
}

}  // namespace qv

namespace qv::settings_detail {

ReadResult ReadWholeFile(const std::string& native, std::string& out) {
  out.clear();
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  // ENOTDIR means that a parent in the path is a plain file, so the settings file cannot exist
  // either.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::missing : ReadResult::failed;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMaxSettingsFile) {
    ::close(fd);
    errno = EFBIG;
    return ReadResult::failed;
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close() may overwrite errno, and the caller needs the error of read().
      const int err = errno;
      ::close(fd);
      errno = err;
      return ReadResult::failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    // Checked again because the file can grow after fstat. On this failure out keeps what was read
    // so far.
    if (out.size() > kMaxSettingsFile) {
      ::close(fd);
      errno = EFBIG;
      return ReadResult::failed;
    }
  }
  ::close(fd);
  return ReadResult::ok;
}

bool MakeFolders(const std::string& native) {
  std::string path;
  size_t start = 0;
  while (start <= native.size()) {
    // For "/a/b" the rounds give "" (skipped), "/a" and "/a/b".
    const size_t slash = native.find('/', start);
    path = native.substr(0, slash == std::string::npos ? native.size() : slash);
    if (!path.empty() && ::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  struct stat st;
  // EEXIST also comes back for a plain file of that name, so this last check decides.
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string SettingsFilePath(const CString& fileName, bool createFolder) {
  const CString resolved = ResolveSettingsFile(fileName);
  std::string native = NativePath(resolved);
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) {
    if (auto real = ResolveRealName(resolved)) return *real;
    // The two differ only when a bare name was joined to the settings folder; for other paths no
    // folder is created.
    if (createFolder && resolved != fileName) MakeFolders(NativePath(GetSettingsFolder()));
  }
  return native;
}

}  // namespace qv::settings_detail
