/*
 * Finds the program, data and module folders. An override, if not empty, wins; otherwise the
 * program folder comes from the running executable's link, and the data folder from a share folder
 * beside it or else the source data folder. A folder that can't be found is given as an empty
 * string, and one mutex guards both overrides.
 */
#include "qvshell/installpaths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "qvcore/paths.h"

namespace fs = std::filesystem;

namespace qv::shell {

namespace {

std::mutex g_mutex;
CString g_programOverride;
CString g_dataOverride;

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace

CString GetProgramFolder() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_programOverride.IsEmpty()) return g_programOverride;
  }
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return CString();
  return FromNativePath(exe.parent_path().string());
}

CString GetDataFolder() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_dataOverride.IsEmpty()) return g_dataOverride;
  }
  // The lock must be released by now, because GetProgramFolder takes the same mutex, which is not
  // recursive.
  const CString program = GetProgramFolder();
  if (!program.IsEmpty()) {
    const fs::path installed = (fs::path(NativePath(program)) / ".." / "share" / "quorvel").lexically_normal();
    if (IsFolder(installed)) return FromNativePath(installed.string());
  }
  const fs::path source(QV_SHELL_SOURCE_DATA_DIR);
  if (!source.empty() && IsFolder(source)) return FromNativePath(source.string());
  return CString();
}

void SetProgramFolderOverride(const CString& folder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_programOverride = folder;
}

void SetDataFolderOverride(const CString& folder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_dataOverride = folder;
}

CString DefaultDriveRoot() {
  const char* home = std::getenv("HOME");
  // A HOME that is unset or not absolute falls back to "/".
  CString root = FromNativePath(home && *home == '/' ? home : "/");
  if (root.IsEmpty() || root[root.GetLength() - 1] != '/') root += '/';
  return root;
}

CString DefaultModulesFolder() { return DefaultDriveRoot() + "Norvane/Norvdb/Modules/"; }

}  // namespace qv::shell
