/*
 * Turns paths in the ANSI code page, perhaps with backslashes, into native UTF-8 paths with
 * forward slashes and back, and joins, resolves and splits them. Splitting rests on FileNameStart
 * and ExtensionDot, which step by character where needed, because the second byte of a double-byte
 * character can look like a separator. The parts come back as views into the caller's text. The
 * functions at the end find the program's and the user's folders through /proc and the
 * environment.
 */
#include "qvcore/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "qvcore/codec.h"
#include "qvcore/nocase.h"

namespace qv {

// The conversion comes before the replacement: in UTF-8 a backslash byte is always a character of
// its own, while in a double-byte code page it may be the second half of one.
std::string NativePath(const CString& path) {
  std::string s = AnsiToUtf8(path.view());
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

CString FromNativePath(std::string_view native) { return Utf8ToAnsi(native); }

bool IsFullPath(const CString& path) { return NativePath(path).starts_with('/'); }

std::optional<CString> AbsolutePath(const CString& path) {
  const std::string native = NativePath(path);
  // Only a relative path is normalised; a full one comes back unchanged, with any backslashes and
  // ".." it has.
  if (native.starts_with('/')) return path;
  std::error_code ec;
  // "./" and "dir/../" of the relative part are taken away, so that one
  // file has one full path.
  const std::filesystem::path absolute = std::filesystem::absolute(native, ec).lexically_normal();
  if (ec) return std::nullopt;
  return FromNativePath(absolute.string());
}

// One separator ends up between the two: "a//" and "/b" give "a/b". A folder made of separators
// only shrinks to one, which is the root and must not be doubled.
CString JoinPath(const CString& folder, const CString& name) {
  if (folder.IsEmpty()) return name;
  CString f(folder);
  while (f.GetLength() > 1 && IsPathSeparator(f[f.GetLength() - 1])) f = f.Left(f.GetLength() - 1);
  int skip = 0;
  while (skip < name.GetLength() && IsPathSeparator(name[skip])) ++skip;
  if (f.GetLength() == 1 && IsPathSeparator(f[0])) return CString("/") + name.Mid(skip);
  return f + "/" + name.Mid(skip);
}

namespace {
bool Exists(const std::string& p) {
  struct stat st;
  // lstat does not follow a final link, so a dangling symbolic link counts as existing.
  return ::lstat(p.c_str(), &st) == 0;
}
}  // namespace

std::optional<std::string> ResolveRealName(const CString& path) {
  const std::string native = NativePath(path);
  if (native.empty()) return std::nullopt;
  if (Exists(native)) return native;

  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= native.size()) {
    const size_t slash = native.find('/', pos);
    const size_t end = slash == std::string::npos ? native.size() : slash;
    // Empty parts are dropped, so "a//b" is looked up as "a" and "b".
    if (end > pos) parts.push_back(native.substr(pos, end - pos));
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  std::string current = native[0] == '/' ? "/" : "";
  for (const std::string& part : parts) {
    std::string candidate = current.empty() ? part : (current.back() == '/' ? current + part : current + "/" + part);
    if (part == "." || part == ".." || Exists(candidate)) {
      current = candidate;
      continue;
    }
    // The exact name is missing here, so the folder is searched without regard to case. The first
    // match read wins: with "Data" and "DATA" on disk, "data" becomes whichever readdir returns
    // first.
    DIR* dir = ::opendir(current.empty() ? "." : current.c_str());
    if (!dir) return std::nullopt;
    std::string found;
    while (dirent* e = ::readdir(dir)) {
      if (CompareNoCase(e->d_name, part) == 0) {
        found = e->d_name;
        break;
      }
    }
    ::closedir(dir);
    if (found.empty()) return std::nullopt;
    current = current.empty() ? found : (current.back() == '/' ? current + found : current + "/" + found);
  }
  return current;
}

// Takes relative names only. An empty name, a leading separator, a colon in second place as in
// "C:x", a ".." part or a NUL byte gives no result. Whole parts are compared, so "a/../b" is
// refused and "..a" passes.
std::optional<CString> ConfinedJoin(const CString& folder, const CString& untrustedName) {
  const std::string& n = untrustedName.str();
  if (n.empty()) return std::nullopt;
  if (IsPathSeparator(n[0])) return std::nullopt;
  if (n.size() >= 2 && n[1] == ':') return std::nullopt;
  size_t pos = 0;
  while (pos <= n.size()) {
    size_t end = pos;
    while (end < n.size() && !IsPathSeparator(n[end])) ++end;
    const std::string_view part(n.data() + pos, end - pos);
    if (part == "..") return std::nullopt;
    if (part.find('\0') != std::string_view::npos) return std::nullopt;
    if (end >= n.size()) break;
    pos = end + 1;
  }
  CString name(untrustedName);
  name.Replace('\\', '/');
  return JoinPath(folder, name);
}

// ---- the parts of a path ----

namespace {

// No byte from 0x81 up: then no character of the text is two bytes long in
// any code page, and the last separator or dot is the last such byte.
bool SingleBytesOnly(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x81) return false;
  return true;
}

}  // namespace

// Gives the index after the last separator, or 0 without one: "dir/a.txt" gives 4, and so does
// "dir/", whose file name is then empty.
std::size_t FileNameStart(std::string_view path) {
  // Bytes below 0x81 are characters of their own: they are walked by the
  // byte, the rest of the text (from a byte that may start a double-byte
  // character) by the character.
  std::size_t start = 0;
  std::size_t i = 0;
  for (; i < path.size() && static_cast<unsigned char>(path[i]) < 0x81; ++i)
    if (IsPathSeparator(path[i])) start = i + 1;
  if (i == path.size()) return start;
  const int cp = GetAnsiCodePage();
  while (i < path.size()) {
    const std::size_t n = CharLength(path, i, cp);
    if (n == 1 && IsPathSeparator(path[i])) start = i + 1;
    i += n;
  }
  return start;
}

std::string_view FileNamePart(std::string_view path) { return path.substr(FileNameStart(path)); }

CString FileNameOf(const CString& path) { return CString(FileNamePart(path.view())); }

std::string_view FolderPart(std::string_view path) {
  const std::size_t start = FileNameStart(path);
  // The separator itself is left out, so "/a" has an empty folder part just as "a" has;
  // NativeFolder tells the two apart.
  return start == 0 ? std::string_view() : path.substr(0, start - 1);
}

CString FolderOf(const CString& path) { return CString(FolderPart(path.view())); }

// Only a dot in the file name counts: "a.b/c" has none. A leading dot does count, so ".profile" is
// all extension and its stem is empty.
std::size_t ExtensionDot(std::string_view path) {
  if (SingleBytesOnly(path)) {
    // From the end: the last dot, unless a separator comes before it does.
    for (std::size_t i = path.size(); i > 0; --i) {
      if (path[i - 1] == '.') return i - 1;
      if (IsPathSeparator(path[i - 1])) break;
    }
    return std::string_view::npos;
  }
  const int cp = GetAnsiCodePage();
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = FileNameStart(path); i < path.size();) {
    const std::size_t n = CharLength(path, i, cp);
    if (n == 1 && path[i] == '.') dot = i;
    i += n;
  }
  return dot;
}

std::string_view ExtensionPart(std::string_view path) {
  const std::size_t dot = ExtensionDot(path);
  return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

std::string_view StemPart(std::string_view path) {
  const std::size_t start = FileNameStart(path);
  const std::size_t dot = ExtensionDot(path);
  // A dot that is found never lies before start, so the length cannot wrap: "dir/a.tar.gz" has
  // start 4 and dot 9, which gives "a.tar".
  return path.substr(start, (dot == std::string_view::npos ? path.size() : dot) - start);
}

std::string_view NativeFileName(std::string_view native) {
  const std::size_t slash = native.rfind('/');
  return slash == std::string_view::npos ? native : native.substr(slash + 1);
}

// The result is never empty: "a" gives "." and "/a" gives "/".
std::string NativeFolder(std::string_view native) {
  const std::size_t slash = native.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? std::string("/") : std::string(native.substr(0, slash));
}

// ---- folders of the running system ----

std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty() || !exe.has_parent_path()) return ".";
  return exe.parent_path().string();
}

namespace {
// A variable counts only if its value starts with '/'; otherwise HOME is tried, and without a
// usable HOME the result is empty. HOME "/home/u/" with ".config" gives "/home/u/.config".
std::string XdgFolder(const char* variable, const char* underHome) {
  if (const char* v = std::getenv(variable); v && *v == '/') return v;
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    std::string h(home);
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    return (h == "/" ? h : h + "/") + underHome;
  }
  return {};
}
}  // namespace

std::string XdgConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::string XdgDataHome() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::string XdgCacheHome() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }
std::string XdgStateHome() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

int MakePrivateFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  struct stat st {};
  // lstat looks at the link itself, so a path that names a symbolic link instead of a folder is
  // refused, as is a folder of another user.
  if (ec || ::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return 1;
  // 0077 picks the rights of group and others: mode 0755 leaves 0055 and is cut to 0700, while
  // 0700 is left alone.
  if ((st.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return 2;
  return 0;
}

}  // namespace qv
