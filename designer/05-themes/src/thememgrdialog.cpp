// The theme manager dialog's model: the project theme chosen, set, exported
// and applied.
#include "qvthemes/thememgrdialog.h"

#include <filesystem>
#include <system_error>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvsettings/settings_folder.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themelibdialog.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themenamedialogs.h"
#include "qvthemes/themeproject.h"

namespace fs = std::filesystem;

namespace qv::themes {

CThemeMgrDialogModel::CThemeMgrDialogModel(CThemeProject& project)
    : m_project(project),
      m_themes(project.GetProgramThemes()),
      m_manager(*project.GetProjectThemeMgr()),
      m_pTheme(std::make_unique<CTheme>()) {
  m_strPanelType = project.GetThemeProjectPanelType();
  m_pTheme->SetPanelTypeName(m_strPanelType);
  m_pTheme->SetProgramThemes(&m_themes);
  // The working theme is the project's own to be: its styles show the
  // project's dialogs.
  m_pTheme->SetObjectDialogs(project.GetThemeProjectDialogs());
  m_strTitle = CPathName(project.GetThemeProjectPath()).GetFileTitle();
}

CThemeMgrDialogModel::~CThemeMgrDialogModel() = default;

CString CThemeMgrDialogModel::GetTempFolder() { return qv::JoinPath(qv::GetCacheFolder(), "Temp"); }

CString CThemeMgrDialogModel::GetProjectThemeName() const { return m_manager.GetProjectThemeName(); }

CString CThemeMgrDialogModel::GetLocation() const { return m_themes.GetThemeFolder(CString()); }

CString CThemeMgrDialogModel::GetTitle() const {
  CString title;
  title.Format("Theme Manager: %s.qvp", m_strTitle.GetString());
  return title;
}

std::vector<CString> CThemeMgrDialogModel::GetThemeChoices() const {
  std::vector<CString> choices{"None"};
  for (INT_PTR i = 0; i < m_themeNames.GetSize(); ++i) choices.push_back(m_themeNames[i]);
  return choices;
}

BOOL CThemeMgrDialogModel::IsShowingProjectTheme() const {
  return m_strSelected != "None" && m_strSelected == GetProjectThemeName();
}

CString CThemeMgrDialogModel::GetSetProjectThemeTip() const {
  return m_bNoneTip ? "Set the Project Theme to None" : "Set the Selected Theme as Project Theme";
}

void CThemeMgrDialogModel::Open() {
  // The committed folder as it is now: a Browse writes the registry, which
  // Cancel puts back to this one.
  m_themes.GetCommittedThemePath();
  m_strThemeAtOpen = GetProjectThemeName();
  m_strLibraryAtOpen = m_themes.GetThemePath();
  m_bTemporaryAtOpen = m_themes.IsThemePathTemporary();
  if (!m_bTemporaryAtOpen) SetLibraryLocation(m_strLibraryAtOpen);
  const CString project = GetProjectThemeName();
  const BOOL hasTheme = project != "None" && m_manager.GetProjectTheme() != nullptr;
  if (hasTheme) {
    // The project's copy as a theme file of its display name.
    CTheme* theme = m_manager.GetProjectTheme();
    const CString name = theme->GetName();
    std::error_code ec;
    fs::create_directories(qv::NativePath(GetTempFolder()), ec);
    theme->SetName(project);
    theme->Save(GetTempFolder());
    theme->SaveLayoutPicture(GetTempFolder());
    theme->SetName(name);
  }
  m_themeNames.RemoveAll();
  BOOL backups = FALSE;
  m_themes.ListThemeFiles(m_strPanelType, &m_themeNames, &backups);
  if (hasTheme) {
    CTheme::InsertThemeName(&m_themeNames, project);
    m_strSelected = project;
    m_pTheme->SetName(project);
    m_pTheme->BuildObjectTypes();
    m_pTheme->Load(GetTempFolder());
    RecordStyles();
  } else {
    m_strSelected = "None";
  }
  m_panelTypes = TargetPanelTypes();
  UpdateButtons();
  // Nothing to set at first.
  m_bCanSet = FALSE;
  if (project == "None") m_bCanExport = m_bCanApply = FALSE;
}

void CThemeMgrDialogModel::UpdateButtons() {
  const CString project = GetProjectThemeName();
  m_bNoneTip = FALSE;
  if (m_strSelected == "None") {
    m_bCanSet = project != "None";
    m_bNoneTip = m_bCanSet;
    m_bCanExport = m_bCanApply = m_bDescription = FALSE;
  } else if (m_strSelected == project) {
    m_bCanSet = FALSE;
    m_bCanExport = m_bCanApply = m_bDescription = TRUE;
  } else {
    m_bCanSet = TRUE;
    m_bCanExport = FALSE;
    m_bCanApply = TRUE;
    m_bDescription = FALSE;
  }
}

void CThemeMgrDialogModel::ChooseTheme(const CString& name) {
  const CString project = GetProjectThemeName();
  const CString old = m_strSelected;
  if (name == old) return;
  if (old != "None" && old == project) {
    m_pTheme->Save(GetTempFolder());
    BindRecords(FALSE);
  }
  m_pTheme->DeleteStyles();
  m_pTheme->DeleteGraphics();
  m_strSelected = name;
  m_pTheme->SetName(name);
  if (name != "None") {
    m_pTheme->BuildObjectTypes();
    if (!m_pTheme->Load(name == project ? GetTempFolder() : CString())) {
      CString text;
      text.Format("Theme %s doesn't exist!", name.GetString());
      AppMessageBox(text, MB_OK);
      // The theme shown before stays (the project's copy from the file
      // just saved): an emptied one must not become the project theme.
      if (name != project)
        for (INT_PTR i = 0; i < m_themeNames.GetSize(); ++i)
          if (m_themeNames[i] == name) {
            m_themeNames.RemoveAt(i);
            break;
          }
      m_pTheme->DeleteStyles();
      m_pTheme->DeleteGraphics();
      m_strSelected = old;
      m_pTheme->SetName(old);
      if (old != "None") {
        m_pTheme->Load(old == project ? GetTempFolder() : CString());
        if (old == project) BindRecords(TRUE);
      }
      UpdateButtons();
      return;
    }
    if (name == project) BindRecords(TRUE);
  }
  UpdateButtons();
}

void CThemeMgrDialogModel::RecordStyles() {
  m_records.clear();
  CObList* styles = m_pTheme->GetStyleList();
  for (POSITION pos = styles->GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(styles->GetNext(pos));
    m_records.push_back({style, FALSE, style->GetTypeName(), style->m_strThemeStyle, style->m_strThemeStyle});
  }
}

void CThemeMgrDialogModel::BindRecords(BOOL bind) {
  for (StyleRecord& record : m_records)
    record.style = bind && !record.deleted ? m_pTheme->FindStyle(record.category, record.currentName) : nullptr;
}

void CThemeMgrDialogModel::OnStyleChanged(CDrawObj* style, const CString& name, int operation) {
  if (!style || !IsShowingProjectTheme()) return;
  for (StyleRecord& record : m_records) {
    if (record.style != style) continue;
    if (operation == 0) {
      record.deleted = TRUE;
      record.style = nullptr;
    } else {
      record.currentName = name;
    }
    return;
  }
}

const CThemeMgrDialogModel::StyleRecord* CThemeMgrDialogModel::FindRecord(const CString& category,
                                                                          const CString& name) const {
  for (const StyleRecord& record : m_records)
    if (record.category == category && record.nameAtOpen == name) return &record;
  return nullptr;
}

void CThemeMgrDialogModel::ApplyStyleChanges() {
  if (GetProjectThemeName() == "None") {
    m_manager.ClearAllStyleNames();
    return;
  }
  // Only the renamed and deleted styles count.
  std::erase_if(m_records, [](const StyleRecord& r) { return !r.deleted && r.currentName == r.nameAtOpen; });
  if (m_records.empty()) return;
  auto renamed = [](const StyleRecord& record) { return record.deleted ? CString("None") : record.currentName; };
  for (const auto& page : m_project.GetThemedPages()) {
    if (page->GetThemedPageName() == CThemeMgr::kSoundManagerPage) continue;
    const CString pageStyle = page->GetPageStyleName();
    if (pageStyle != "None") {
      for (const StyleRecord& record : m_records) {
        const BOOL kind = page->IsThemedSubpage() ? record.category == "Subpage" || record.category == "Web Subpage"
                                                  : record.category == "Page" || record.category == "Web Page";
        if (kind && record.nameAtOpen == pageStyle) {
          page->SetPageStyleName(renamed(record));
          break;
        }
      }
    }
    CObList& objects = page->GetPageObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      if (object->m_strThemeStyle == "None") continue;
      const CString type = object->GetTypeName();
      if (const StyleRecord* record = FindRecord(type, object->m_strThemeStyle))
        object->m_strThemeStyle = renamed(*record);
      CDrawObjPropStateList* lists[] = {object->GetInactiveStateList(),
                                        object->HasActiveState() ? object->GetActiveStateList() : nullptr};
      for (CDrawObjPropStateList* list : lists) {
        if (!list) continue;
        for (POSITION at = list->GetHeadPosition(); at;) {
          auto* state = static_cast<CDrawObjPropState*>(list->GetNext(at));
          if (const StyleRecord* record = FindRecord(type, state->GetThemeStyleName()))
            state->SetStyleName(renamed(*record));
        }
      }
    }
  }
}

void CThemeMgrDialogModel::SetProjectTheme() {
  const CString project = GetProjectThemeName();
  for (INT_PTR i = 0; i < m_themeNames.GetSize(); ++i)
    if (m_themeNames[i] == project) {
      m_themeNames.RemoveAt(i);
      std::error_code ec;
      fs::remove(fs::path(qv::NativePath(GetTempFolder())) / qv::NativePath(project + ".thm"), ec);
      break;
    }
  if (m_strSelected == "None") {
    m_pTheme->SetName("None");
    m_manager.SetProjectThemeName("None");
    m_bCanApply = m_bCanSet = m_bDescription = FALSE;
    m_bCanExport = FALSE;
    return;
  }
  const CString named = m_strSelected + " for " + m_strTitle;
  m_strSelected = named;
  CTheme::InsertThemeName(&m_themeNames, named);
  m_pTheme->SetName(named);
  m_manager.SetProjectThemeName(named);
  m_bCanApply = TRUE;
  m_bCanExport = TRUE;
  m_bCanSet = FALSE;
  m_bDescription = TRUE;
}

void CThemeMgrDialogModel::ExportTheme() {
  CThemeNameModel names;
  names.SetThemeName(NextFreeThemeName(m_themeNames));
  names.SetLibraryFolder(m_themes.GetThemeFolder(CString()));
  names.SetFolder(m_themes.GetThemeFolder(m_strPanelType));
  names.SetPanelType(m_strPanelType);
  if (!m_hooks.askThemeName || !m_hooks.askThemeName(names)) return;
  m_pTheme->SetName(names.GetThemeName());
  if (names.GetPanelType() == m_strPanelType) CTheme::InsertThemeName(&m_themeNames, names.GetThemeName());
  std::error_code ec;
  fs::create_directories(qv::NativePath(names.GetFolder()), ec);
  m_pTheme->Save(names.GetFolder());
  // The sample layout picture goes beside the theme file, also when that
  // is the folder of another panel type.
  m_pTheme->SaveLayoutPicture(names.GetFolder());
  m_pTheme->SetName(m_strSelected);
  m_pTheme->SetPanelTypeName(m_strPanelType);
}

void CThemeMgrDialogModel::SetLibraryLocation(const CString& folder) {
  CString location = folder;
  if (location.IsEmpty()) {
    // No folder given: the stored "Theme Path", else the program's own
    // library.
    m_themes.SetThemePath(CString(), FALSE);
    location = m_themes.GetThemePath();
  }
  std::error_code ec;
  if (fs::is_directory(qv::NativePath(location), ec)) StoreThemePath(m_themes, location);
  m_manager.SetThemePath(location);
  m_themes.SetThemePath(location, FALSE);
}

void CThemeMgrDialogModel::ReloadThemeList() {
  m_themeNames.RemoveAll();
  BOOL backups = FALSE;
  m_themes.ListThemeFiles(m_strPanelType, &m_themeNames, &backups);
  if (m_strSelected != "None") CTheme::InsertThemeName(&m_themeNames, m_strSelected);
}

void CThemeMgrDialogModel::Browse() {
  const CString chosen =
      m_hooks.browseFolder ? m_hooks.browseFolder(kBrowseFolderTitle, m_themes.GetThemePath()) : CString();
  if (chosen.IsEmpty()) return;
  SetLibraryLocation(CheckThemeLibraryFolder(chosen, m_panelTypes));
  ReloadThemeList();
}

BOOL CThemeMgrDialogModel::HasPages() const {
  for (const auto& page : m_project.GetThemedPages())
    if (page->GetThemedPageName() != CThemeMgr::kSoundManagerPage) return TRUE;
  return FALSE;
}

void CThemeMgrDialogModel::DeleteTempFiles() {
  const fs::path folder(qv::NativePath(GetTempFolder()));
  for (const CString& name : {GetProjectThemeName(), m_strThemeAtOpen}) {
    if (!CTheme::IsValidFileName(name)) continue;
    std::error_code ec;
    fs::remove(folder / qv::NativePath(name + ".thm"), ec);
    fs::remove(folder / qv::NativePath(name + ".jpg"), ec);
  }
}

CThemeMgrDialogModel::Closing CThemeMgrDialogModel::OK() {
  BOOL refused = FALSE;
  if (m_strSelected != GetProjectThemeName()) {
    if (AppMessageBox("Do you want to set the selected theme as your project theme?", MB_YESNO) == IDYES)
      SetProjectTheme();
    else
      refused = TRUE;
  }
  if (!refused && HasPages()) {
    CString question;
    question.Format(
        "The selected theme will now be applied to the project.  This action cannot be undone.\rWould you like to "
        "back up the file as %s ?",
        m_manager.GetBackupFileName().GetString());
    const int answer = AppMessageBox(question, MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDCANCEL) return Closing::kStaysOpen;
    if (answer == IDYES) {
      m_manager.SaveBackup();
    }
  }
  if (refused) {
    // Closed as cancelled: everything goes back as Cancel puts it, the
    // library folder too.
    Cancel();
    return Closing::kCancelled;
  }
  m_themes.SetCommittedThemePath(m_themes.GetThemePath());
  m_manager.ReleaseProjectTheme();
  if (m_strSelected != "None") {
    // The working theme becomes the project's (its styles reach the
    // project's dialogs through their owner from now on).
    m_pTheme->SetObjectDialogs(nullptr);
    m_manager.SetProjectTheme(std::move(m_pTheme));
    m_pTheme = std::make_unique<CTheme>();
    m_pTheme->SetProgramThemes(&m_themes);
    m_pTheme->SetObjectDialogs(m_project.GetThemeProjectDialogs());
    CTheme* theme = m_manager.GetProjectTheme();
    theme->SyncGraphics();
    m_manager.UpdateLayoutImage(m_strThemeAtOpen);
  }
  if (m_strThemeAtOpen != "None" && m_strThemeAtOpen == GetProjectThemeName()) ApplyStyleChanges();
  if (m_strSelected == "None")
    m_manager.ClearAllStyleNames();
  else if (m_bApplyToObjects)
    m_manager.ApplyThemeToObjects();
  m_project.SetThemeProjectModified();
  m_project.UpdateThemeProjectViews();
  DeleteTempFiles();
  return Closing::kClosed;
}

void CThemeMgrDialogModel::Cancel() {
  DeleteTempFiles();
  m_manager.SetProjectThemeName(m_strThemeAtOpen);
  if (m_bTemporaryAtOpen) {
    // The registry back at the committed folder; this run keeps its
    // temporary folder.
    StoreThemePath(m_themes, m_themes.GetCommittedThemePath());
    m_themes.SetThemePath(m_strLibraryAtOpen, TRUE);
  } else {
    SetLibraryLocation(m_strLibraryAtOpen);
  }
}

}  // namespace qv::themes
