// The theme library folder and the graphic pool.
#include "qvthemes/themeapp.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "qvcore/paths.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvthemes/themeres.h"

namespace fs = std::filesystem;

namespace qv::themes {

namespace {

struct PathState {
  std::optional<CString> folder;  // resolved or set for this run
  BOOL temporary = FALSE;
  std::optional<CString> committed;
};

PathState& Path() {
  static PathState state;
  return state;
}

CString RegistryThemePath() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kThemeSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
  DWORD type = 0;
  DWORD size = 0;
  CString value;
  if (RegQueryValueEx(key, kThemePathValue, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ &&
      size > 0 && size < 4096) {
    std::vector<BYTE> buffer(size + 1, 0);
    if (RegQueryValueEx(key, kThemePathValue, nullptr, &type, buffer.data(), &size) == ERROR_SUCCESS)
      value = CString(reinterpret_cast<const char*>(buffer.data()));
  }
  RegCloseKey(key);
  return value;
}

std::string ExeFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

CString GetThemePath() {
  PathState& state = Path();
  if (state.folder) return *state.folder;
  CString folder = RegistryThemePath();
  if (folder.IsEmpty()) {
    folder = qv::JoinPath(qv::GetSettingsFolder(), kDefaultLibraryName);
    SeedThemeLibrary(folder);
  }
  state.folder = folder;
  return folder;
}

void SetThemePath(const CString& folder, BOOL temporary) {
  if (folder.IsEmpty())
    Path().folder.reset();
  else
    Path().folder = folder;
  Path().temporary = temporary;
}

BOOL IsThemePathTemporary() { return Path().temporary; }

void SetCommittedThemePath(const CString& folder) { Path().committed = folder; }

CString GetCommittedThemePath() {
  PathState& state = Path();
  if (!state.committed) state.committed = RegistryThemePath();
  return *state.committed;
}

void ResetThemePath() {
  Path().folder.reset();
  Path().temporary = FALSE;
  Path().committed.reset();
}

CString ShippedThemesFolder() {
  std::error_code ec;
  const std::string exe = ExeFolder();
  if (!exe.empty()) {
    const fs::path installed = (fs::path(exe) / ".." / "share" / "quorvel" / "themes").lexically_normal();
    if (fs::is_directory(installed, ec)) return qv::FromNativePath(installed.string());
  }
  const fs::path source(QVTHEMES_SOURCE_DATA_DIR);
  if (!source.empty() && fs::is_directory(source, ec)) return qv::FromNativePath(source.string());
  return CString();
}

BOOL SeedThemeLibrary(const CString& library) {
  std::error_code ec;
  const fs::path target(qv::NativePath(library));
  if (fs::exists(target, ec)) return fs::is_directory(target, ec) ? TRUE : FALSE;
  fs::create_directories(target, ec);
  if (ec) return FALSE;
  const CString shipped = ShippedThemesFolder();
  if (!shipped.IsEmpty())
    fs::copy(fs::path(qv::NativePath(shipped)), target, fs::copy_options::recursive | fs::copy_options::skip_existing,
             ec);
  return TRUE;
}

CThemeResPool& GetThemeGraphicPool() {
  static CThemeResPool pool;
  return pool;
}

}  // namespace qv::themes
