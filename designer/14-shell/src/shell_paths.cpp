// Installation folders and registry paths: where the design program finds
// its theme library, device database, images, UI controls and navigation
// packages, read from the keys the installers write (the per-user registry
// store) or derived from the program's own folder.
#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "qvcore/paths.h"
#include "qvdocument/prjdata.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvshell/installpaths.h"
#include "qvshell/shell.h"
#include "qvthemes/themeapp.h"

namespace {

constexpr const char* kSettingsKey = "SOFTWARE\\Norvane Electronics Inc.\\Quorvel Settings";
constexpr const char* kProgramKey = "SOFTWARE\\Norvane Electronics Inc.\\Quorvel";
constexpr const char* kDatabaseKey = "SOFTWARE\\Norvane Electronics Inc.\\Device Database";
constexpr const char* kOldDatabaseKey = "SOFTWARE\\Norvane Electronics Inc.\\Norvane Database";
constexpr const char* kControlsKey = "SOFTWARE\\Norvane Electronics Inc.\\Norvane Pelix UI Controls";
constexpr const char* kOldControlsKey = "SOFTWARE\\Norvane Electronics Inc.\\Norvane Flash Controls";
constexpr const char* kNavKey = "SOFTWARE\\Norvane Electronics Inc.\\Norvane Pivra Controls";
constexpr const char* kCustomKey = qv::document::kCustomSettingKey;

// An open registry key, closed when it goes.
class Key {
 public:
  Key() = default;
  ~Key() {
    if (m_key) RegCloseKey(m_key);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  LONG Open(HKEY root, const char* path, REGSAM access) { return RegOpenKeyEx(root, path, 0, access, &m_key); }
  LONG Create(HKEY root, const char* path, REGSAM access) {
    return RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &m_key, nullptr);
  }
  // Reads a value into a zeroed buffer of bufferSize bytes; the text read
  // (empty when the read failed).
  LONG Query(const char* name, CString& text, int bufferSize = 260, DWORD* type = nullptr) const {
    std::string buffer(static_cast<size_t>(bufferSize), '\0');
    DWORD size = static_cast<DWORD>(bufferSize);
    DWORD kind = REG_SZ;
    const LONG rc = RegQueryValueEx(m_key, name, nullptr, &kind, reinterpret_cast<LPBYTE>(buffer.data()), &size);
    if (type) *type = kind;
    text = rc == ERROR_SUCCESS ? CString(buffer.c_str()) : CString();
    return rc;
  }
  HKEY get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};

}  // namespace

void CQuorvelShell::ReadThemePath() {
  Key key;
  if (key.Create(HKEY_LOCAL_MACHINE, kSettingsKey, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE) != ERROR_SUCCESS) {
    m_strStoredThemePath = qv::shell::ReadIniText(GetIniFilePath(), "Theme", "Libray", "", 260);
    SetThemePath(m_strStoredThemePath);
    return;
  }
  CString path;
  DWORD type = REG_SZ;
  key.Query("Theme Path", path, 260, &type);
  if (path.IsEmpty()) {
    Key program;
    if (program.Open(HKEY_LOCAL_MACHINE, kProgramKey, KEY_READ) == ERROR_SUCCESS)
      program.Query("Quorvel Path", path, 260, &type);
    // The whole buffer is written back, as the installation wrote it.
    std::string buffer(260, '\0');
    std::memcpy(buffer.data(), path.GetString(), std::min<size_t>(259, static_cast<size_t>(path.GetLength())));
    RegSetValueEx(key.get(), "Theme Path", 0, type, reinterpret_cast<const BYTE*>(buffer.data()), 260);
  }
  SetThemePath(path);
  m_strStoredThemePath = path;
}

CString CQuorvelShell::GetThemePath() const { return ProgramThemes().GetThemePath(); }

void CQuorvelShell::SetThemePath(const CString& path, BOOL temporary) { ProgramThemes().SetThemePath(path, temporary); }

void CQuorvelShell::WriteThemePath() {
  Key key;
  if (key.Create(HKEY_LOCAL_MACHINE, kSettingsKey, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE) != ERROR_SUCCESS)
    return;
  const CString path = GetThemePath();
  std::string buffer(260, '\0');
  std::memcpy(buffer.data(), path.GetString(), std::min<size_t>(259, static_cast<size_t>(path.GetLength())));
  RegSetValueEx(key.get(), "Theme Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(buffer.data()), 260);
  m_strStoredThemePath = path;
}

CString CQuorvelShell::ReadDatabasePath(const CString& kind) {
  const char* name = kind == "Norvane" ? "NorvaneDBPath" : "UserDbPath";
  Key key;
  if (key.Create(HKEY_LOCAL_MACHINE, kDatabaseKey, KEY_READ | KEY_SET_VALUE) != ERROR_SUCCESS) return CString();
  CString value;
  if (key.Query(name, value) == ERROR_SUCCESS) return value;
  Key old;
  if (old.Create(HKEY_LOCAL_MACHINE, kOldDatabaseKey, KEY_READ | KEY_SET_VALUE) == ERROR_SUCCESS &&
      old.Query(name, value) == ERROR_SUCCESS)
    return value;
  return CString();
}

LONG CQuorvelShell::WriteDatabasePath(const CString& kind, const CString& folder) {
  const char* name = kind == "Norvane" ? "NorvaneDBPath" : "UserDbPath";
  Key key;
  LONG rc = key.Create(HKEY_LOCAL_MACHINE, kDatabaseKey, KEY_READ | KEY_SET_VALUE);
  Key old;
  HKEY target = key.get();
  if (rc != ERROR_SUCCESS) {
    rc = old.Create(HKEY_LOCAL_MACHINE, kOldDatabaseKey, KEY_READ | KEY_SET_VALUE);
    if (rc != ERROR_SUCCESS) return rc;
    target = old.get();
  }
  return RegSetValueEx(target, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.GetString()),
                       static_cast<DWORD>(folder.GetLength() + 1));
}

CString CQuorvelShell::GetDeviceDatabaseVersion() {
  CString value;
  Key key;
  if (key.Open(HKEY_LOCAL_MACHINE, kDatabaseKey, KEY_READ) == ERROR_SUCCESS &&
      key.Query("Version", value) == ERROR_SUCCESS)
    return value;
  Key old;
  if (old.Open(HKEY_LOCAL_MACHINE, kOldDatabaseKey, KEY_READ) == ERROR_SUCCESS &&
      old.Query("Version", value) == ERROR_SUCCESS)
    return value;
  return CString();
}

CString CQuorvelShell::GetBuildVersion() {
  Key key;
  CString value;
  if (key.Create(HKEY_LOCAL_MACHINE, kProgramKey, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE) == ERROR_SUCCESS)
    key.Query("BuildVersion", value);
  return value;
}

namespace {

// A value of the device-database key; empty when the key or the value
// cannot be read (keyOpened tells which).
CString DatabaseValue(const char* name, bool* keyOpened = nullptr) {
  Key key;
  CString value;
  const bool opened = key.Open(HKEY_LOCAL_MACHINE, kDatabaseKey, KEY_READ) == ERROR_SUCCESS;
  if (keyOpened) *keyOpened = opened;
  if (opened) key.Query(name, value);
  return value;
}

}  // namespace

CString CQuorvelShell::GetTemplatesFolder() { return DatabaseValue("Quorvel Templates"); }

CString CQuorvelShell::GetThemesFolder(const CString& themeSet) {
  const CString folder = DatabaseValue("Quorvel Themes");
  if (folder.IsEmpty()) return CString();
  return qv::JoinPath(folder, themeSet) + "/";
}

CString CQuorvelShell::ReadDeviceDatabaseImagesKey() { return DatabaseValue("Images"); }

CString CQuorvelShell::GetProgramImagesFolder() {
  bool opened = false;
  const CString images = DatabaseValue("Images", &opened);
  if (!opened || images.IsEmpty()) return CString();
  return qv::JoinPath(images, "Quorvel");
}

CString CQuorvelShell::GetBuiltInImagesFolder() { return DatabaseValue("Built In Images"); }

CString CQuorvelShell::GetPanelBuiltInImagesFolder(const CString& panelType) {
  const CString folder = GetBuiltInImagesFolder();
  if (folder.IsEmpty()) return CString();
  CString panel = panelType;
  if (panel.IsEmpty()) {
    char current[100] = {};
    pnlGetCurrentPanelType(current, sizeof current);
    panel = current;
  }
  return qv::JoinPath(folder, panel) + "/";
}

CString CQuorvelShell::GetBuiltInImagePath(const CString& fileName, const CString& panelType) {
  const CString panelFolder = GetPanelBuiltInImagesFolder(panelType);
  char subFolder[200] = {};
  if (pnlGetImageSubFolder(subFolder, sizeof subFolder, fileName, -2,
                           panelType.IsEmpty() ? nullptr : panelType.GetString()) &&
      subFolder[0])
    return qv::JoinPath(qv::JoinPath(GetBuiltInImagesFolder(), subFolder), fileName);
  return panelFolder + fileName;
}

bool CQuorvelShell::NamesFileWithExtension(const CString& name) {
  const int length = name.GetLength();
  return length > 4 ? name[length - 4] == '.' : name.Find('.') >= 0;
}

CString CQuorvelShell::ResolveBuiltInImageName(const CString& name, const CString& panelType) {
  if (NamesFileWithExtension(name)) return name;
  const char* panel = panelType.IsEmpty() ? nullptr : panelType.GetString();
  if (pnlGetImageID(name, panel) == 0) return name;
  char fileName[200] = {};
  if (!pnlGetImageFileName(fileName, sizeof fileName, name, panel) || !fileName[0]) return name;
  return GetBuiltInImagePath(fileName, panelType);
}

CString CQuorvelShell::ReadControlsValue(const char* valueName) {
  Key key;
  if (key.Open(HKEY_LOCAL_MACHINE, kControlsKey, KEY_QUERY_VALUE) != ERROR_SUCCESS &&
      key.Open(HKEY_LOCAL_MACHINE, kOldControlsKey, KEY_QUERY_VALUE) != ERROR_SUCCESS)
    return CString();
  CString value;
  key.Query(valueName, value, 261);
  return value;
}

CString CQuorvelShell::GetControlsPath(int which) {
  if (!m_pSettings) return CString();
  static const char* const kNames[4] = {"SysCtrls Path", "UserCtrls Path", "Temp Path", "UserThemes Path"};
  CString* cache = m_pSettings->GetSettingValues().m_strControlFolders;
  for (int i = 0; i < 4; ++i) {
    if (!cache[i].IsEmpty()) continue;
    Key key;
    if (key.Open(HKEY_LOCAL_MACHINE, kControlsKey, KEY_QUERY_VALUE) != ERROR_SUCCESS &&
        key.Open(HKEY_LOCAL_MACHINE, kOldControlsKey, KEY_QUERY_VALUE) != ERROR_SUCCESS)
      return CString();
    key.Query(kNames[i], cache[i], 261);
  }
  return which >= 0 && which < 4 ? cache[which] : CString();
}

CString CQuorvelShell::GetNavPackagesFolder() {
  if (!m_pSettings) return CString();
  CAppSettingValues& values = m_pSettings->GetSettingValues();
  if (values.m_strNavPathFolder.IsEmpty()) {
    Key key;
    CString path;
    if (key.Open(HKEY_LOCAL_MACHINE, kNavKey, KEY_QUERY_VALUE) == ERROR_SUCCESS &&
        key.Query("Path", path, 261) == ERROR_SUCCESS) {
      values.m_strNavPathFolder = path;
      values.m_strNavPackagesFolder = path;
      return path;
    }
  }
  // The navigation package manager, which would follow the panel type's
  // own packages folder, belongs to the control packages; without it the
  // packages folder found before stands.
  const CString candidate = values.m_strNavPackagesFolder;
  values.m_strNavPathFolder = candidate;
  return candidate;
}

CString CQuorvelShell::GetProgramFolder() const { return qv::shell::GetProgramFolder(); }

CString CQuorvelShell::GetProgramGraphicsFolder() const {
  return qv::JoinPath(qv::shell::GetDataFolder(), "Graphics") + "/";
}

BOOL CQuorvelShell::ProgramFileExists(const CString& name) const {
  std::error_code ec;
  const CString program = GetProgramFolder();
  if (!program.IsEmpty() && std::filesystem::exists(qv::NativePath(qv::JoinPath(program, name)), ec)) return TRUE;
  // A user cannot put files beside an installed program: the settings
  // folder stands in for it.
  return std::filesystem::exists(qv::NativePath(qv::JoinPath(qv::GetSettingsFolder(), name)), ec) ? TRUE : FALSE;
}

CString CQuorvelShell::GetTempResourceFolder() const { return qv::JoinPath(qv::GetCacheFolder(), "QvpTempRes"); }

void CQuorvelShell::CleanTempResourceFolder() {
  const std::string folder = qv::NativePath(GetTempResourceFolder());
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string path = folder + "/" + entry->d_name;
    std::error_code fileEc;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, fileEc))) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

BOOL CQuorvelShell::HasCustomSetting(const CString& valueName, char character) {
  Key key;
  if (key.Create(HKEY_CURRENT_USER, kCustomKey, KEY_READ) != ERROR_SUCCESS) return FALSE;
  unsigned char buffer[50] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  if (RegQueryValueEx(key.get(), valueName, nullptr, &type, buffer, &size) != ERROR_SUCCESS) return FALSE;
  for (DWORD i = 0; i < size && i < sizeof buffer; ++i)
    if (buffer[i] == static_cast<unsigned char>(character)) return TRUE;
  return FALSE;
}

CString CQuorvelShell::ReadMachineRegistryString(const CString& subKey, const CString& valueName) {
  if (valueName.IsEmpty()) return CString();
  Key key;
  if (key.Open(HKEY_LOCAL_MACHINE, subKey, KEY_READ) != ERROR_SUCCESS) return CString();
  CString value;
  key.Query(valueName, value);
  return value;
}

BOOL CQuorvelShell::DeleteClassesRootValue(const CString& subKey, const CString& valueName) {
  Key key;
  if (key.Open(HKEY_CLASSES_ROOT, subKey, KEY_ALL_ACCESS) != ERROR_SUCCESS) return FALSE;
  return RegDeleteValue(key.get(), valueName) == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CQuorvelShell::RemoveDdeExecKeys() {
  static const char* const kKeys[] = {"Quorvel.Document\\shell\\open\\ddeexec", "Quorvel.Project\\shell\\open\\ddeexec",
                                      "Quorvel.Template\\shell\\open\\ddeexec", "QWN32.Dispatch\\shell\\open\\ddeexec"};
  BOOL result = FALSE;
  for (const char* key : kKeys) result = DeleteClassesRootValue(key, "");
  return result;
}

void CQuorvelShell::ReadQuibToolsFlag() {
  m_bDeveloperTools =
      ReadMachineRegistryString("Software\\Norvane\\Quorvel(R)\\Settings", "QuibToolsActiveFlag") == "Active";
}
