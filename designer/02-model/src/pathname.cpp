/*
 * Takes path strings apart and answers questions about the files they name. Cuts are made on the
 * stored text, where a separator, or else a colon, marks the start of the name; file system calls
 * use a converted native path. Failures come back as return values such as -1, 0 or FALSE. The
 * free functions at the end take a path directly.
 */
#include "qvmodel/pathname.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "qvcore/paths.h"
#include "qvcore/stringtable.h"

namespace {

constexpr int kShortDisplayLimit = 55;

int LastSeparator(const CString& path) { return static_cast<int>(qv::FileNameStart(path.view())) - 1; }

// Index of the first character of the file name.
int FileNameStart(const CString& path) {
  const int sep = LastSeparator(path);
  if (sep >= 0) return sep + 1;
  // With no separator a colon ends the prefix: in "C:a.txt" the name starts at index 2.
  const int colon = path.ReverseFind(':');
  return colon >= 0 ? colon + 1 : 0;
}

// Index of the last dot of the file name, -1 when it has none.
int FileNameDot(const CString& path) {
  const size_t dot = qv::ExtensionDot(path.view());
  // A dot in a folder, as in "dir.d/file", lies before the name and does not count.
  return dot != std::string_view::npos && static_cast<int>(dot) >= FileNameStart(path) ? static_cast<int>(dot) : -1;
}

bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// '*' matches any run of characters, '?' any one; "*.*" matches every name.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Lets the last star take one more character and tries again. "a*c" on "abcc" first uses up
      // the pattern at index 2 with a "c" left over, then matches on the next try.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A file search for the path: TRUE when it finds a file or folder.
bool FindsAnything(const CString& path) {
  if (path.IsEmpty()) return false;
  const std::string native = qv::NativePath(path);
  const std::string_view name = qv::NativeFileName(native);
  if (!HasWildcard(name)) {
    struct stat st;
    // lstat does not follow a link, so a link without a target still counts as found.
    return ::lstat(native.c_str(), &st) == 0;
  }
  const std::string folder = qv::NativeFolder(native);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (dirent* e = ::readdir(dir)) {
    if (WildcardMatch(name, e->d_name)) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

CString CPathName::GetFileName() const { return m_path.Mid(FileNameStart(m_path)); }

CString CPathName::GetFileTitle() const {
  const int dot = FileNameDot(m_path);
  // A name without a dot gives an empty title, not the whole name.
  if (dot < 0) return CString();
  const int start = FileNameStart(m_path);
  return m_path.Mid(start, dot - start);
}

CString CPathName::GetDirectory() const {
  const int sep = LastSeparator(m_path);
  if (sep >= 0) return m_path.Left(sep);
  const int colon = m_path.Find(':');
  if (colon >= 0) return m_path.Left(colon);
  // A bare file name lies in the folder it is taken from: the working one.
  return m_path.IsEmpty() ? m_path : CString(".");
}

CString CPathName::GetShortDisplayName() const {
  if (m_path.GetLength() <= kShortDisplayLimit) return m_path;
  // The file name is kept whole, so the result can still be longer than the limit.
  if (HasDriveSpec()) return CString(m_path[0]) + ":\\...\\" + GetFileName();
  return CString(m_path[0] == '/' ? "/.../" : ".../") + GetFileName();
}

int CPathName::SetExtension(const CString& extension) {
  const int dot = FileNameDot(m_path);
  // The dot is added here, so the extension comes without one: with "txt", "a" becomes "a.txt" and
  // returns 0, while "a.b" becomes "a.txt" and returns 1.
  if (dot < 0) {
    m_path += ".";
    m_path += extension;
    return 0;
  }
  m_path = m_path.Left(dot + 1) + extension;
  return 1;
}

int CPathName::SetExtensionFromResource(UINT stringId) {
  const CString extension = qv::LoadStringOrEmpty(stringId);
  const int dot = FileNameDot(m_path);
  // Unlike in SetExtension, a name with no dot is left unchanged.
  if (dot < 0) return 0;
  m_path = m_path.Left(dot + 1) + extension;
  return 1;
}

BOOL CPathName::Exists() const { return FindsAnything(m_path) ? TRUE : FALSE; }

// Returns 0 for equal times, 2 when this file is newer, 1 when it is older, and -1 when a path is
// empty or stat fails on it.
int CPathName::CompareModifiedTime(const CString& otherPath) const {
  struct stat mine, other;
  if (m_path.IsEmpty() || otherPath.IsEmpty()) return -1;
  if (::stat(qv::NativePath(m_path).c_str(), &mine) != 0) return -1;
  if (::stat(qv::NativePath(otherPath).c_str(), &other) != 0) return -1;
  const auto& a = mine.st_mtim;
  const auto& b = other.st_mtim;
  if (a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec) return 0;
  const bool newer = a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
  return newer ? 2 : 1;
}

void CPathName::Delete() const {
  if (m_path.IsEmpty()) return;
  ::unlink(qv::NativePath(m_path).c_str());
}

BOOL CPathName::HasDriveSpec() const { return (m_path.GetLength() >= 2 && m_path[1] == ':') ? TRUE : FALSE; }

// With blank set, a run of removed characters leaves one space and a leading run leaves none:
// taking "/" out of "//a//b" gives "a b" and returns 4.
int CPathName::RemoveCharacter(char c, BOOL blank) {
  if (m_path.IsEmpty()) return 0;
  std::string out;
  out.reserve(static_cast<size_t>(m_path.GetLength()));
  int removed = 0;
  for (char ch : m_path.view()) {
    if (ch != c) {
      out += ch;
      continue;
    }
    ++removed;
    if (blank && !out.empty() && out.back() != ' ') out += ' ';
  }
  m_path = CString(std::move(out));
  return removed;
}

int access32(const CString& path) {
  if (path.IsEmpty()) return -1;
  // Opening the file tests that it can be read, not just that it exists; a folder can be opened
  // too and is refused below.
  const int fd = ::open(qv::NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  const bool isFile = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return isFile ? 0 : -1;
}

// Answers 1 for a plain file too, since it uses the general search, wildcards included.
int FolderExists(const CString& path) { return FindsAnything(path) ? 1 : 0; }

int mkdir32(LPCTSTR path) {
  if (!path || !*path) return -1;
  // Makes one level only: a missing parent or an existing path gives -1.
  return ::mkdir(qv::NativePath(CString(path)).c_str(), 0777) == 0 ? 0 : -1;
}
