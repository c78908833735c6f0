// The theme library folder and the graphic pool of one program.
#include "qvthemes/themeapp.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "qvcore/paths.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeres.h"

namespace fs = std::filesystem;

namespace qv::themes {

namespace {

// Backups the theme library dialog leaves in a panel-type folder: the theme
// file as "<name>.tmp", the layout picture as "<name>_jpg.tmp".
bool IsBackupName(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0; }

// Returns the library folder kept in the registry, or an empty string when the key or value can't
// be read, isn't REG_SZ, or has a size of zero or of 4096 bytes and more. Both callers treat the
// registry as the only source here, so empty means "not set".
CString RegistryThemePath() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kThemeSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
  DWORD type = 0;
  DWORD size = 0;
  CString value;
  if (RegQueryValueEx(key, kThemePathValue, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ &&
      size > 0 && size < 4096) {
    // The first query fetched only type and size. The extra zero byte ends the text even when the
    // stored string has no terminator of its own, since a REG_SZ value needn't carry one.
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

CProgramThemes::CProgramThemes() : m_pool(std::make_unique<CThemeResPool>()) {}

CProgramThemes::~CProgramThemes() = default;

// The first call settles the folder and later calls return the cached one. An override from
// SetThemePath wins, then the registry, then a folder under the settings folder; only that last
// default is seeded with the shipped themes.
CString CProgramThemes::GetThemePath() {
  if (m_folder) return *m_folder;
  CString folder = RegistryThemePath();
  if (folder.IsEmpty()) {
    folder = qv::JoinPath(qv::GetSettingsFolder(), kDefaultLibraryName);
    SeedThemeLibrary(folder);
  }
  m_folder = folder;
  return folder;
}

// An empty folder drops the override, so the next GetThemePath resolves the location from the
// registry again.
void CProgramThemes::SetThemePath(const CString& folder, BOOL temporary) {
  if (folder.IsEmpty())
    m_folder.reset();
  else
    m_folder = folder;
  m_bTemporary = temporary;
}

// Ignores both SetThemePath and the default folder, so the result is empty when the registry holds
// no path. The value is read once and kept until ResetThemePath.
CString CProgramThemes::GetCommittedThemePath() {
  if (!m_committed) m_committed = RegistryThemePath();
  return *m_committed;
}

void CProgramThemes::ResetThemePath() {
  m_folder.reset();
  m_bTemporary = FALSE;
  m_committed.reset();
}

CString CProgramThemes::GetThemeFolder(const CString& subFolder) {
  const CString library = GetThemePath();
  if (subFolder.IsEmpty()) return library;
  const std::optional<CString> folder = qv::ConfinedJoin(library, subFolder);
  return folder ? *folder : CString();
}

// Sets backupsFound to TRUE when a backup turns up but never to FALSE, so the caller must clear it
// beforehand.
BOOL CProgramThemes::ListThemeFiles(const CString& panelType, CStringArray* names, BOOL* backupsFound) {
  const CString folder = GetThemeFolder(panelType);
  if (!CTheme::FolderExists(folder, TRUE)) return FALSE;
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(qv::NativePath(folder), ec))
    files.push_back(entry.path().filename().string());
  if (ec) return FALSE;
  for (const std::string& file : files) {
    if (IsBackupName(file)) {
      if (backupsFound) *backupsFound = TRUE;
      continue;
    }
    if (file.size() < 3 || file.compare(file.size() - 3, 3, "thm") != 0) continue;
    const CString name = qv::FromNativePath(file);
    // Only the part after the last dot goes: "Blue.v2.thm" is listed as "Blue.v2".
    const int dot = name.ReverseFind('.');
    CTheme::InsertThemeName(names, dot >= 0 ? name.Left(dot) : name);
  }
  return TRUE;
}

// Prefers the folder installed beside the program: an executable in /opt/q/bin gives
// /opt/q/share/quorvel/themes. Otherwise it takes the data folder fixed at build time, and returns
// empty if neither is a directory.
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
  // An existing library is left untouched, so themes that were edited or deleted there don't come
  // back from the shipped set.
  if (fs::exists(target, ec)) return fs::is_directory(target, ec) ? TRUE : FALSE;
  fs::create_directories(target, ec);
  if (ec) return FALSE;
  const CString shipped = ShippedThemesFolder();
  if (!shipped.IsEmpty())
    fs::copy(fs::path(qv::NativePath(shipped)), target, fs::copy_options::recursive | fs::copy_options::skip_existing,
             ec);
  return TRUE;
}

}  // namespace qv::themes
