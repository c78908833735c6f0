// The theme library dialog's model: theme list, new, save as, delete,
// panel types, the library folder and the backups that Cancel restores.
#include "qvthemes/themelibdialog.h"

#include <filesystem>
#include <system_error>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themenamedialogs.h"

namespace fs = std::filesystem;

namespace qv::themes {

namespace {

// Gives an empty string when the value is missing, is not REG_SZ or does not fit the size passed,
// so a caller cannot tell these cases apart.
CString ReadRegistryThemePath(HKEY key) {
  BYTE buffer[260] = {};
  DWORD type = 0;
  // Stored text need not carry its terminator, so one byte is held back from the call and the last
  // zero of the buffer ends the string.
  DWORD size = sizeof buffer - 1;
  if (RegQueryValueEx(key, kThemePathValue, nullptr, &type, buffer, &size) != ERROR_SUCCESS || type != REG_SZ)
    return CString();
  return CString(reinterpret_cast<const char*>(buffer));
}

// The length is tested first because a text shorter than the ending would make the unsigned
// subtraction wrap. Case counts: "A.THM" does not end with ".thm".
BOOL EndsWith(const std::string& text, const char* end) {
  const std::string tail(end);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void CopyOver(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

void RemoveFile(const fs::path& path) {
  std::error_code ec;
  // A read-only file can refuse to be deleted, so write permission is added first. A failure here
  // does not stop the attempt to remove it.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove(path, ec);
}

}  // namespace

// An empty folder, or a registry key that cannot be opened, leaves both the registry and the
// folder in themes as they were.
void StoreThemePath(CProgramThemes& themes, const CString& folder) {
  if (folder.IsEmpty()) return;
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kThemeSettingsKey, 0, nullptr, 0,
                     KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, &key, &disposition) != ERROR_SUCCESS)
    return;
  if (ReadRegistryThemePath(key) != folder) {
    themes.SetThemePath(folder, FALSE);
    BYTE buffer[260] = {};
    // At most 259 characters go into the zeroed buffer, which keeps a terminator at the end: a
    // folder of 300 characters is cut to its first 259.
    const int length = std::min(folder.GetLength(), 259);
    std::copy_n(folder.GetString(), length, reinterpret_cast<char*>(buffer));
    RegSetValueEx(key, kThemePathValue, 0, REG_SZ, buffer, sizeof buffer);
  }
  RegCloseKey(key);
}

// One matching entry settles the check: a subfolder named like a panel type, case ignored, or a
// file with ".thm" in its name. Finding none brings a warning but still returns the folder, so the
// caller goes on with the choice.
CString CheckThemeLibraryFolder(const CString& folder, const std::vector<CString>& panelTypes) {
  std::error_code ec;
  const fs::path root(qv::NativePath(folder));
  if (fs::is_directory(root, ec)) {
    for (const auto& entry : fs::directory_iterator(root, ec)) {
      const CString name = qv::FromNativePath(entry.path().filename().string());
      if (entry.is_directory(ec)) {
        for (const CString& type : panelTypes)
          if (type.CompareNoCase(name) == 0) return folder;
      } else if (name.Find(".thm") >= 0) {
        CString trimmed = folder;
        while (trimmed.GetLength() > 1 && qv::IsPathSeparator(trimmed[trimmed.GetLength() - 1]))
          trimmed = trimmed.Left(trimmed.GetLength() - 1);
        return trimmed;
      }
    }
  }
  AppMessageBox("Warning: The selected theme library folder does not contain any Panel Type subfolders!", MB_OK);
  return folder;
}

CThemeLibDialogModel::CThemeLibDialogModel(CProgramThemes& themes) : m_themes(themes) {
  m_theme.SetPanelTypeName(m_strPanelType);
  m_theme.SetProgramThemes(&themes);
}

CString CThemeLibDialogModel::GetLocation() const { return m_themes.GetThemeFolder(CString()); }

// The folder and its temporary flag are noted first because Cancel goes back to them. The list is
// loaded before the backup, which walks the names in it.
void CThemeLibDialogModel::Open() {
  m_themes.GetCommittedThemePath();
  m_strFolderAtOpen = m_themes.GetThemePath();
  m_bTemporaryAtOpen = m_themes.IsThemePathTemporary();
  if (!m_bTemporaryAtOpen) StoreThemePath(m_themes, m_strFolderAtOpen);
  m_theme.SetPanelTypeName(m_strPanelType);
  LoadThemeList();
  // Backups already in the folder are kept. The theme files may have changed since those were
  // made, and copying again would make Cancel restore the changed ones.
  if (!m_bBackupsFound && m_themeNames.GetSize() > 0) BackupThemeFiles();
  FillPanelTypes();
  FillThemeList();
}

void CThemeLibDialogModel::CollectPanelTypes() {
  m_panelTypes.clear();
  for (const CString& type : TargetPanelTypes())
    if (type != "ZDL-500" && type != "ZDL-600") m_panelTypes.push_back(type);
}

void CThemeLibDialogModel::FillPanelTypes() {
  CollectPanelTypes();
  BOOL listed = FALSE;
  for (const CString& type : m_panelTypes) listed = listed || type == m_strPanelType;
  // A type that is not offered gives way to the first one offered; with nothing offered the
  // current type stays.
  if (!listed && !m_panelTypes.empty()) m_strPanelType = m_panelTypes.front();
  m_theme.SetPanelTypeName(m_strPanelType);
  // FinishBackups walks this list, so a folder missing from it is neither restored by Cancel nor
  // cleared of backups by OK.
  m_visitedFolders.RemoveAll();
  if (m_themeNames.GetSize() > 0) m_visitedFolders.Add(m_strPanelTypeFolder);
}

// The names, the backup flag and the type's folder are renewed together, as the backup code reads
// all three. Unless m_bKeepSelection is set, loading the first theme replaces what m_theme held.
void CThemeLibDialogModel::LoadThemeList() {
  m_themeNames.RemoveAll();
  m_bBackupsFound = FALSE;
  m_strPanelTypeFolder = m_themes.GetThemeFolder(m_strPanelType);
  m_themes.ListThemeFiles(m_strPanelType, &m_themeNames, &m_bBackupsFound);
  if (!m_bKeepSelection) SelectFirstTheme();
}

// Picks the smallest name with case ignored, so "Alpha" wins over "beta" whatever their order in
// the list. An empty list leaves the name and the record alone.
void CThemeLibDialogModel::SelectFirstTheme() {
  if (m_themeNames.GetSize() == 0) return;
  INT_PTR first = 0;
  for (INT_PTR i = 1; i < m_themeNames.GetSize(); ++i)
    if (m_themeNames[first].CompareNoCase(m_themeNames[i]) > 0) first = i;
  m_strThemeName = m_themeNames[first];
  m_theme.SetName(m_strThemeName);
  m_theme.Load();
}

void CThemeLibDialogModel::FillThemeList() {
  if (m_themeNames.GetSize() == 0) return;
  for (INT_PTR i = 0; i < m_themeNames.GetSize(); ++i)
    if (m_themeNames[i] == m_strThemeName) return;
  m_strThemeName = m_themeNames[0];
}

// Blue.thm is copied to Blue.tmp and Blue.jpg to Blue_jpg.tmp. The endings must differ because
// both files share a base name, and FinishBackups finds the original from them. Earlier backups
// are overwritten, so callers test m_bBackupsFound first.
void CThemeLibDialogModel::BackupThemeFiles() {
  const fs::path folder(qv::NativePath(m_strPanelTypeFolder));
  for (INT_PTR i = 0; i < m_themeNames.GetSize(); ++i) {
    const std::string name = qv::NativePath(m_themeNames[i]);
    CopyOver(folder / (name + ".thm"), folder / (name + ".tmp"));
  }
  for (INT_PTR i = 0; i < m_themeNames.GetSize(); ++i) {
    const std::string name = qv::NativePath(m_themeNames[i]);
    std::error_code ec;
    if (fs::is_regular_file(folder / (name + ".jpg"), ec))
      CopyOver(folder / (name + ".jpg"), folder / (name + "_jpg.tmp"));
  }
}

// Call this after LoadThemeList and before the first save into the folder, so that the backup
// holds untouched files. A folder already listed is not backed up again. One without themes is
// listed too, which lets Cancel remove what was added there.
void CThemeLibDialogModel::RememberFolder(const CString& panelType) {
  const CString folder = m_themes.GetThemeFolder(panelType);
  for (INT_PTR i = 0; i < m_visitedFolders.GetSize(); ++i)
    if (m_visitedFolders[i] == folder) return;
  m_visitedFolders.Add(folder);
  if (!m_bBackupsFound && m_themeNames.GetSize() > 0) BackupThemeFiles();
}

void CThemeLibDialogModel::FinishBackups(BOOL keep) {
  for (INT_PTR i = 0; i < m_visitedFolders.GetSize(); ++i) {
    const fs::path folder(qv::NativePath(m_visitedFolders[i]));
    std::error_code ec;
    // The files are collected before any is touched, because a directory iterator gives no promise
    // about entries added or removed while it runs.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file(ec)) files.push_back(entry.path());
    if (keep) {
      for (const fs::path& file : files)
        if (EndsWith(file.string(), ".tmp")) RemoveFile(file);
      continue;
    }
    // All themes and pictures go before the backups return. A theme made in the dialog has no
    // backup and so disappears, while a deleted one comes back.
    for (const fs::path& file : files)
      if (EndsWith(file.string(), ".thm") || EndsWith(file.string(), ".jpg")) RemoveFile(file);
    for (const fs::path& file : files) {
      const std::string path = file.string();
      if (!EndsWith(path, ".tmp")) continue;
      // The longer ending is tested first, since it also ends in ".tmp". Blue_jpg.tmp loses 8
      // characters and becomes Blue.jpg; Blue.tmp loses 4 and becomes Blue.thm.
      const std::string origin = EndsWith(path, "_jpg.tmp") ? path.substr(0, path.size() - 8) + ".jpg"
                                                            : path.substr(0, path.size() - 4) + ".thm";
      CopyOver(file, origin);
      RemoveFile(file);
    }
  }
}

void CThemeLibDialogModel::SaveCurrentTheme() {
  if (!m_theme.GetName().IsEmpty()) m_theme.Save();
}

// The type name is set before the object types are built for it. The record and its name are
// emptied first, so nothing of the old type remains if the new folder has no themes.
void CThemeLibDialogModel::ChangePanelType(const CString& panelType) {
  m_theme.DeleteStyles();
  m_theme.DeleteGraphics();
  m_theme.DeleteObjectTypes();
  m_strThemeName.Empty();
  m_theme.SetName(CString());
  m_strPanelType = panelType;
  m_theme.SetPanelTypeName(panelType);
  m_theme.BuildObjectTypes();
  LoadThemeList();
  FillThemeList();
  if (!m_strThemeName.IsEmpty()) RememberFolder(panelType);
}

void CThemeLibDialogModel::ChoosePanelType(const CString& panelType) {
  if (panelType == m_strPanelType) return;
  SaveCurrentTheme();
  ChangePanelType(panelType);
}

void CThemeLibDialogModel::ChooseTheme(const CString& name) {
  const CString old = m_strThemeName;
  if (name == old) return;
  // "None" stands for no theme, so it is neither saved nor loaded. Any other old theme is saved
  // under its own name before its styles are emptied below.
  if (old != "None") {
    m_theme.SetName(old);
    m_theme.Save();
  }
  m_theme.DeleteStyles();
  m_theme.DeleteGraphics();
  m_strThemeName = name;
  m_theme.SetName(name);
  if (name != "None" && !m_theme.Load()) {
    CString text;
    text.Format("Theme %s doesn't exist!", name.GetString());
    AppMessageBox(text, MB_OK);
    // The theme shown before stays, read again from the file just saved:
    // the emptied record must not be saved over it later. The missing one
    // is no longer offered.
    for (INT_PTR i = 0; i < m_themeNames.GetSize(); ++i)
      if (m_themeNames[i] == name) {
        m_themeNames.RemoveAt(i);
        break;
      }
    m_theme.DeleteStyles();
    m_theme.DeleteGraphics();
    m_strThemeName = old;
    m_theme.SetName(old);
    if (!old.IsEmpty() && old != "None") m_theme.Load();
    FillThemeList();
  }
}

// Gives the lowest free number: with Theme1, Theme2 and Theme4 taken the result is Theme3. If all
// hundred are taken it returns Theme100, so the result is a suggestion and not proof of a free
// name.
CString NextFreeThemeName(const CStringArray& names) {
  CString name;
  for (int n = 1; n <= 100; ++n) {
    name.Format("%s%d", "Theme", n);
    BOOL taken = FALSE;
    for (INT_PTR i = 0; i < names.GetSize() && !taken; ++i) taken = names[i] == name;
    if (!taken) return name;
  }
  return name;
}

CString CThemeLibDialogModel::GetNextThemeName() const { return NextFreeThemeName(m_themeNames); }

BOOL CThemeLibDialogModel::AskThemeName(CThemeNameModel& names, const CString& suggested) {
  names.SetThemeName(suggested);
  names.SetLibraryFolder(m_themes.GetThemeFolder(CString()));
  names.SetFolder(m_strPanelTypeFolder);
  names.SetPanelType(m_strPanelType);
  // Without a hook the question counts as cancelled, and both callers then leave without changing
  // anything.
  return m_hooks.askThemeName && m_hooks.askThemeName(names);
}

void CThemeLibDialogModel::NewTheme() {
  CThemeNameModel names;
  const CString oldPanelType = m_strPanelType;
  if (!AskThemeName(names, GetNextThemeName())) return;
  if (!m_strThemeName.IsEmpty()) SaveCurrentTheme();
  m_theme.DeleteStyles();
  m_theme.DeleteGraphics();
  m_strPanelType = names.GetPanelType();
  m_strThemeName = names.GetThemeName();
  m_theme.SetName(m_strThemeName);
  m_theme.SetLayoutFile(CString());
  // A theme made from nothing does not take the description of the one
  // shown before.
  m_theme.SetDescription(CString());
  if (m_strPanelType != oldPanelType) {
    m_theme.SetPanelTypeName(m_strPanelType);
    m_theme.BuildObjectTypes();
    m_theme.CreateDefaultStyles();
    // The empty old type tells the reload that there is nothing to convert, since the default
    // styles were just made for the new type.
    ReloadAfterPanelTypeChange(CString());
    return;
  }
  if (m_theme.GetObjectTypeCount() < 1) m_theme.BuildObjectTypes();
  m_theme.CreateDefaultStyles();
  // ChangePanelType does not list a folder without themes. It must be listed before the save
  // below, or Cancel would leave the new file behind.
  if (m_themeNames.GetSize() == 0) RememberFolder(m_strPanelType);
  m_theme.Save();
  CTheme::InsertThemeName(&m_themeNames, m_strThemeName);
  FillThemeList();
}

void CThemeLibDialogModel::SaveAsNewTheme() {
  CThemeNameModel names;
  const CString oldPanelType = m_strPanelType;
  const CString suggested = m_strThemeName.IsEmpty() ? GetNextThemeName() : m_strThemeName;
  if (!AskThemeName(names, suggested)) return;
  // The shown theme is saved under its old name first. The record keeps its styles when it is
  // renamed, so the later save writes the same content under the new name.
  SaveCurrentTheme();
  m_strThemeName = names.GetThemeName();
  m_theme.SetName(m_strThemeName);
  if (names.GetPanelType() != oldPanelType) {
    m_strPanelType = names.GetPanelType();
    m_theme.SetPanelTypeName(m_strPanelType);
    m_theme.BuildObjectTypes();
    ReloadAfterPanelTypeChange(oldPanelType);
    return;
  }
  CTheme::InsertThemeName(&m_themeNames, m_strThemeName);
  FillThemeList();
  m_theme.Save();
}

void CThemeLibDialogModel::ReloadAfterPanelTypeChange(const CString& oldPanelType) {
  // Without this flag LoadThemeList would load the first theme of the new folder over the record
  // that is about to be saved.
  m_bKeepSelection = TRUE;
  LoadThemeList();
  m_bKeepSelection = FALSE;
  // The order matters: the folder is backed up while its files are untouched, then the record is
  // converted, then saved.
  RememberFolder(m_strPanelType);
  if (!oldPanelType.IsEmpty()) m_theme.ConvertPanelType(m_strPanelType, oldPanelType);
  SaveCurrentTheme();
  CTheme::InsertThemeName(&m_themeNames, m_strThemeName);
  FillThemeList();
}

void CThemeLibDialogModel::DeleteTheme() {
  if (AppMessageBox("Delete selected theme?", MB_ICONERROR | MB_YESNO) != IDYES) return;
  if (m_strThemeName == kUndeletableThemeName) {
    AppMessageBox("Can't delete default theme!", MB_OK);
    return;
  }
  m_theme.DeleteStyles();
  m_theme.DeleteGraphics();
  for (INT_PTR i = 0; i < m_themeNames.GetSize(); ++i) {
    if (m_themeNames[i] != m_strThemeName) continue;
    RemoveFile(fs::path(qv::NativePath(m_strPanelTypeFolder)) / qv::NativePath(m_strThemeName + ".thm"));
    // The neighbour is chosen before RemoveAt shifts the positions. In A, B, C, deleting B shows C
    // and deleting C shows B; deleting the last remaining theme empties the name.
    if (i + 1 < m_themeNames.GetSize())
      m_strThemeName = m_themeNames[i + 1];
    else if (i > 0)
      m_strThemeName = m_themeNames[i - 1];
    else
      m_strThemeName.Empty();
    m_themeNames.RemoveAt(i);
    break;
  }
  FillThemeList();
  m_theme.SetName(m_strThemeName);
  if (!m_strThemeName.IsEmpty()) m_theme.Load();
}

CString CThemeLibDialogModel::CheckThemeLibraryFolder(const CString& folder) const {
  return qv::themes::CheckThemeLibraryFolder(folder, m_panelTypes);
}

void CThemeLibDialogModel::Browse() {
  const CString chosen =
      m_hooks.browseFolder ? m_hooks.browseFolder(kBrowseFolderTitle, m_themes.GetThemePath()) : CString();
  const CString folder = chosen.IsEmpty() ? CString() : CheckThemeLibraryFolder(chosen);
  if (!folder.IsEmpty()) {
    // The shown theme is saved before the folder moves, while the record still belongs to the old
    // library.
    SaveCurrentTheme();
    StoreThemePath(m_themes, folder);
  }
  // Called directly because ChoosePanelType returns early for an unchanged type, and here the same
  // type must be read again from another folder.
  ChangePanelType(m_strPanelType);
}

void CThemeLibDialogModel::OK() {
  m_themes.SetCommittedThemePath(m_themes.GetThemePath());
  // The last edits are written before the backups are dropped; from then on Cancel would have
  // nothing to restore.
  SaveCurrentTheme();
  FinishBackups(TRUE);
}

// Edits still in memory are not saved. The files are put back through the visited folders noted
// earlier, and then the folder setting returns to what Open found.
void CThemeLibDialogModel::Cancel() {
  FinishBackups(FALSE);
  if (m_bTemporaryAtOpen) {
    // The registry back at the committed folder; this run keeps the
    // temporary folder it had.
    StoreThemePath(m_themes, m_themes.GetCommittedThemePath());
    m_themes.SetThemePath(m_strFolderAtOpen, TRUE);
  } else {
    StoreThemePath(m_themes, m_strFolderAtOpen);
  }
}

}  // namespace qv::themes
