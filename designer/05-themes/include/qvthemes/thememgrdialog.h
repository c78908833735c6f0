// The model of the "Theme Manager" dialog: the theme of one open project.
// The designer chooses a theme of the library (or "None"), makes it the
// project theme, edits the project's copy, exports that copy as a theme
// file of the library and, on OK, applies it to the project's pages and
// objects (after offering a backup copy of the project, as this cannot be
// undone).
//
// The project theme is known under "<theme> for <project title>". While
// the dialog is open it also lies as a theme file in a folder of its own
// (the program's "Temp" folder under its cache folder), so that it loads
// by name like a library theme; the file goes when the dialog closes.
//
// The window moves values between its controls and this model and shows
// the working theme on the Style, Sample Layout and Description pages.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CDrawObj;
class CTheme;
class CThemeMgr;
class CThemeProject;

namespace qv::themes {

class CProgramThemes;
class CThemeNameModel;

inline constexpr int kThemeManagerDialog = 532;
inline constexpr int kThemeManagerHelpContext = 2001;

class CThemeMgrDialogModel {
 public:
  struct Hooks {
    // The "Enter New Theme Name" dialog; FALSE for Cancel.
    std::function<BOOL(CThemeNameModel&)> askThemeName;
    // The folder browser: title, folder to start in; empty for Cancel.
    std::function<CString(const CString&, const CString&)> browseFolder;
  };
  // What OK did.
  enum class Closing { kClosed, kStaysOpen, kCancelled };

  // The project (its manager is the project's theme manager).
  explicit CThemeMgrDialogModel(CThemeProject& project);
  ~CThemeMgrDialogModel();
  CThemeMgrDialogModel(const CThemeMgrDialogModel&) = delete;
  CThemeMgrDialogModel& operator=(const CThemeMgrDialogModel&) = delete;

  Hooks& GetHooks() { return m_hooks; }
  // The dialog opens: the project theme written into the temporary
  // folder, the library's themes of the project's panel type listed, the
  // project theme shown.
  void Open();

  // What the controls show.
  CString GetTitle() const;
  // "None" first, then the theme names.
  std::vector<CString> GetThemeChoices() const;
  const CString& GetSelectedName() const { return m_strSelected; }
  CString GetProjectThemeName() const;
  CTheme& GetTheme() { return *m_pTheme; }
  const CString& GetPanelType() const { return m_strPanelType; }
  CString GetLocation() const;
  // Whether the theme shown is the project's (its styles may be edited).
  BOOL IsShowingProjectTheme() const;
  BOOL CanSetProjectTheme() const { return m_bCanSet; }
  // "Set the Selected Theme as Project Theme" or "Set the Project Theme
  // to None".
  CString GetSetProjectThemeTip() const;
  BOOL CanExport() const { return m_bCanExport; }
  BOOL CanApplyToObjects() const { return m_bCanApply; }
  BOOL IsDescriptionEnabled() const { return m_bDescription; }
  BOOL GetApplyToObjects() const { return m_bApplyToObjects; }
  void SetApplyToObjects(BOOL on) { m_bApplyToObjects = on; }

  // The commands.
  void ChooseTheme(const CString& name);
  void SetProjectTheme();
  void ExportTheme();
  void Browse();
  Closing OK();
  void Cancel();

  // The Style page tells of a style renamed (operation 1, the new name)
  // or deleted (operation 0) in the project theme; OK carries these into
  // every page, object and state of the project that names the style.
  void OnStyleChanged(CDrawObj* style, const CString& name, int operation);

  // The temporary folder of the project theme's file.
  static CString GetTempFolder();

 private:
  // A style of the project theme as it was at the opening.
  struct StyleRecord {
    CDrawObj* style = nullptr;  // null while another theme is shown
    BOOL deleted = FALSE;
    CString category, nameAtOpen, currentName;
  };
  void RecordStyles();
  // The records follow the style objects of the project theme read again.
  void BindRecords(BOOL bind);
  void ApplyStyleChanges();
  const StyleRecord* FindRecord(const CString& category, const CString& name) const;

  void ReloadThemeList();
  void SetLibraryLocation(const CString& folder);
  void DeleteTempFiles();
  void UpdateButtons();
  BOOL HasPages() const;

  CThemeProject& m_project;
  CProgramThemes& m_themes;  // the project's program's
  CThemeMgr& m_manager;
  Hooks m_hooks;
  std::unique_ptr<CTheme> m_pTheme;  // the working theme until OK hands it on
  CString m_strPanelType;
  CString m_strThemeAtOpen;
  CString m_strTitle;
  CString m_strLibraryAtOpen;
  BOOL m_bTemporaryAtOpen = FALSE;
  CString m_strSelected{"None"};
  CStringArray m_themeNames;
  std::vector<CString> m_panelTypes;
  BOOL m_bApplyToObjects = TRUE;
  BOOL m_bCanSet = FALSE;
  BOOL m_bCanExport = FALSE;
  BOOL m_bCanApply = FALSE;
  BOOL m_bDescription = FALSE;
  BOOL m_bNoneTip = FALSE;
  std::vector<StyleRecord> m_records;
};

}  // namespace qv::themes
