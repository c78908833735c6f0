// The model of the "Theme Library" dialog: the themes of the theme library
// folder, one panel type at a time, without a project. The designer picks
// the panel type and a theme of it, makes a new theme, saves the current
// theme under a new name (optionally for another panel type), deletes a
// theme and moves the library to another folder. Every change is made on
// disk at once; OK keeps it, Cancel puts each panel-type folder the dialog
// touched back as it was when the dialog (or the folder) was first
// visited, from backups beside the files:
//
//   <theme>.thm  ->  <theme>.tmp        <theme>.jpg  ->  <theme>_jpg.tmp
//
// Backups found in a folder when it is listed (left by a run that ended
// otherwise) are taken as the state to go back to: no new ones are made,
// Cancel restores them and OK deletes them.
//
// The window moves values between its controls and this model and shows
// the theme record on its Style, Sample Layout and Description pages; the
// questions the dialog asks go through the hooks (the theme name dialog,
// the folder browser) and the program's message box.
#pragma once

#include <functional>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvthemes/theme.h"

namespace qv::themes {

class CProgramThemes;
class CThemeNameModel;

inline constexpr int kThemeLibraryDialog = 531;
inline constexpr int kThemeLibraryHelpContext = 2000;
// The theme the library refuses to delete.
inline constexpr const char* kUndeletableThemeName = "Norvane Theme";
// The folder browser's title: only the library's parent folder is to be
// chosen.
inline constexpr const char* kBrowseFolderTitle =
    "IMPORTANT:   ONLY select Theme Library folder (Parent).\n"
    "                        It is the parent folder which has panel-type named subfolders under it.";

// Writes the folder as the registry's "Theme Path" when it differs from
// it, and makes it the program's library folder for good. Nothing for an
// empty folder or a registry that cannot be opened.
void StoreThemePath(CProgramThemes& themes, const CString& folder);

// The folder of a chosen library folder as the library dialogs check it:
// without a folder of one of the panel types or a theme file in it, the
// warning that it holds none. The folder in every case (after a theme
// file was met, without a trailing separator).
CString CheckThemeLibraryFolder(const CString& folder, const std::vector<CString>& panelTypes);

// The name a new theme gets first: the first of Theme1 to Theme100 that
// no name of the list is, Theme100 when all are taken.
CString NextFreeThemeName(const CStringArray& names);

class CThemeLibDialogModel {
 public:
  struct Hooks {
    // The "Enter New Theme Name" dialog over the model; FALSE for Cancel.
    std::function<BOOL(CThemeNameModel&)> askThemeName;
    // The folder browser: title, folder to start in; the folder chosen,
    // empty for Cancel.
    std::function<CString(const CString&, const CString&)> browseFolder;
  };

  // The dialog of the program whose theme library it shows and moves (not
  // owned; it outlives the dialog).
  explicit CThemeLibDialogModel(CProgramThemes& themes);
  CThemeLibDialogModel(const CThemeLibDialogModel&) = delete;
  CThemeLibDialogModel& operator=(const CThemeLibDialogModel&) = delete;

  Hooks& GetHooks() { return m_hooks; }
  // The dialogs the styles of the themes shown show (those of the window
  // that runs the dialog; not owned, they outlive the model). Without them
  // a style's dialogs say they cannot be shown.
  void SetObjectDialogs(const qv::objects::ObjectDialogServices* dialogs) { m_theme.SetObjectDialogs(dialogs); }
  void SetPanelType(const CString& panelType) { m_strPanelType = panelType; }
  const CString& GetPanelType() const { return m_strPanelType; }

  // The dialog opens: the library folder of the program, the theme list
  // of the panel type with the first theme loaded, the backups of its
  // folder, the panel-type list.
  void Open();
  // What the controls show.
  const std::vector<CString>& GetPanelTypes() const { return m_panelTypes; }
  const CStringArray& GetThemeNames() const { return m_themeNames; }
  const CString& GetCurrentThemeName() const { return m_strThemeName; }
  // The theme combo box and the Save As New Theme and Delete Theme
  // buttons work only while the panel type has a theme.
  BOOL CanUseThemeList() const { return m_themeNames.GetSize() > 0; }
  // The library folder the Location box shows.
  CString GetLocation() const;
  CTheme& GetTheme() { return m_theme; }
  const CString& GetPanelTypeFolder() const { return m_strPanelTypeFolder; }
  const CStringArray& GetVisitedFolders() const { return m_visitedFolders; }

  // The commands. Each leaves the model as the controls and pages are to
  // show it next.
  void ChoosePanelType(const CString& panelType);
  void ChooseTheme(const CString& name);
  void NewTheme();
  void SaveAsNewTheme();
  void DeleteTheme();
  void Browse();
  // OK keeps every change (the backups go); Cancel puts the visited
  // folders back and the library folder as it was at opening.
  void OK();
  void Cancel();

  // The name New Theme suggests (NextFreeThemeName of the theme list).
  CString GetNextThemeName() const;
  // Checks a folder chosen in the browser against the dialog's panel
  // types (the free function above).
  CString CheckThemeLibraryFolder(const CString& folder) const;

 private:
  void CollectPanelTypes();
  void FillPanelTypes();
  void LoadThemeList();
  void SelectFirstTheme();
  // The current name on the list (the first entry when it is not there).
  void FillThemeList();
  void BackupThemeFiles();
  void RememberFolder(const CString& panelType);
  void FinishBackups(BOOL keep);
  void ChangePanelType(const CString& panelType);
  void ReloadAfterPanelTypeChange(const CString& oldPanelType);
  BOOL AskThemeName(CThemeNameModel& names, const CString& suggested);
  void SaveCurrentTheme();

  CProgramThemes& m_themes;
  Hooks m_hooks;
  CTheme m_theme;
  CString m_strFolderAtOpen;
  BOOL m_bTemporaryAtOpen = FALSE;
  CString m_strPanelType{"QLT-5000"};
  CString m_strPanelTypeFolder;
  CString m_strThemeName;
  CStringArray m_themeNames;
  CStringArray m_visitedFolders;
  std::vector<CString> m_panelTypes;
  BOOL m_bBackupsFound = FALSE;
  BOOL m_bKeepSelection = FALSE;
};

}  // namespace qv::themes
