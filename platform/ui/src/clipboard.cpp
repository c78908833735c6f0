/*
 * Stores each clipboard format as one file in a folder, so data outlives the process that set it.
 * FileOf turns a format name into a path under ClipboardFolder, and the calls that read, write,
 * test or clear one format go through it. Writing and emptying first check that the folder is a
 * real directory owned by the user. g_mutex guards only the folder override, not the files.
 */
#include "qvui/clipboard.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

#include "qvcore/atomicfile.h"

namespace qv::ui {

namespace {

std::mutex g_mutex;
std::string g_folder;

// Format names become file names of letters, digits, '.', '-' and '_'.
std::string FileOf(const char* format) {
  std::string name;
  for (const char* p = format ? format : ""; *p; ++p) {
    const char c = *p;
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (plain) {
      name += c;
    } else {
      char hex[4];
      // Without the cast a byte from 0x80 up could be sign-extended and print more than two
      // digits. A space gives "%20", so "HTML Format" becomes "HTML%20Format".
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      name += hex;
    }
  }
  // The prefix keeps an empty name, "." and ".." from meaning the folder itself or its parent:
  // ".." becomes "_..".
  if (name.empty() || name[0] == '.') name.insert(0, "_");
  return ClipboardFolder() + "/" + name;
}

bool EnsureFolder() {
  const std::string folder = ClipboardFolder();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat does not follow symbolic links, so a link at this path fails S_ISDIR even when it points
  // to a directory.
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

}  // namespace

std::string ClipboardFolder() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_folder.empty()) return g_folder;
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
    return std::string(runtime) + "/quorvel-clipboard";
  return "/tmp/quorvel-clipboard-" + std::to_string(::getuid());
}

void SetClipboardFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_folder = folder;
}

BOOL SetClipboardData(const char* format, const std::vector<BYTE>& data) {
  if (!EnsureFolder()) return FALSE;
  const std::string file = FileOf(format);
  // The block appears whole or not at all.
  const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
  if (!qv::WriteFileAtomically(file, bytes, false).empty()) return FALSE;
  return TRUE;
}

std::optional<std::vector<BYTE>> GetClipboardData(const char* format, std::size_t maxBytes) {
  std::ifstream in(FileOf(format), std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // The limit is checked before the buffer is allocated. An empty file passes and yields an empty
  // vector, which is distinct from nullopt.
  if (size < 0 || static_cast<std::uintmax_t>(size) > maxBytes) return std::nullopt;
  in.seekg(0, std::ios::beg);
  std::vector<BYTE> data(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) return std::nullopt;
  return data;
}

void ClearClipboardData(const char* format) { std::remove(FileOf(format).c_str()); }

void EmptyClipboard() {
  std::error_code ec;
  const std::string folder = ClipboardFolder();
  // Only a folder of the user's own is emptied, and only its files.
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
}

// Tests only that the file exists; GetClipboardData can still return nothing when the block
// exceeds its maxBytes.
BOOL IsClipboardFormatAvailable(const char* format) {
  std::error_code ec;
  return std::filesystem::is_regular_file(FileOf(format), ec) ? TRUE : FALSE;
}

}  // namespace qv::ui
