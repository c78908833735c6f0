// CThemeMgr: the project's theme manager, one per project document. It
// holds the project's copy of a theme (a CTheme whose graphics the open
// projects share through the graphic pool), the name under which the
// project shows it ("<theme> for <project title>", "None" without theme)
// and the theme folder last used for the project; it writes all of this
// into the project file as the record "Project-Theme Mgr.", replaces the
// project theme by a theme of the library, applies the theme's styles to
// every page and object or clears them, finds the style an object or page
// follows, and makes and redefines styles from the project's objects and
// pages.
//
// The record (tagged fields): (6, count) (9, version) (10, has theme)
// [(24, theme count) theme record] (11, theme path). The count is 5 with a
// theme and 4 without from version 3109 (4 and 3 from 2400, 0 below);
// records of 2400 to 3108 end after the theme.
//
// A project theme whose styles or graphics cannot be read is read without
// them: the project opens, and a warning names what was left out.
//
// The sound-manager page "_QUORVEL_Sound_Manager_QUORVEL_" is never
// themed: every walk over the project's pages skips it.
#pragma once

#include <memory>
#include <vector>

#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvthemes/thememgrdialogs.h"

class CDrawObj;
class CDrawObjPropState;
class CTheme;
class CThemePage;
class CThemeProject;
class CThemedPage;

class CThemeMgr : public CObject {
  DECLARE_DYNAMIC(CThemeMgr)
 public:
  // The page every theme walk skips.
  static constexpr const char* kSoundManagerPage = "_QUORVEL_Sound_Manager_QUORVEL_";

  // The manager of the project (null for a manager of none).
  explicit CThemeMgr(CThemeProject* project);
  CThemeMgr(const CThemeMgr&) = delete;
  CThemeMgr& operator=(const CThemeMgr&) = delete;
  ~CThemeMgr() override;

  // ---- Record ---------------------------------------------------------------------
  void Serialize(CArchive& ar) override;
  int GetFieldCount(int version);
  int GetFileVersion() const { return m_nFileVersion; }
  // What reading the project theme left out (empty when nothing).
  const std::vector<CString>& GetReadReport() const { return m_readReport; }

  // ---- Project theme -------------------------------------------------------------
  BOOL HasProjectTheme() const { return m_pTheme ? TRUE : FALSE; }
  CTheme* GetProjectTheme() const { return m_pTheme.get(); }
  // Takes a theme (the manager owns it) and gives it the project.
  void SetProjectTheme(std::unique_ptr<CTheme> theme);
  const CString& GetProjectThemeName() const { return m_strDisplayName; }
  void SetProjectThemeName(const CString& name) { m_strDisplayName = name; }
  const CString& GetThemePath() const { return m_strThemePath; }
  void SetThemePath(const CString& path) { m_strThemePath = path; }
  CThemeProject* GetProject() const { return m_pProject; }
  // Makes the library theme of that name (or "None": an empty theme) the
  // project theme and applies it. FALSE, the project theme unchanged, for
  // an empty name or a theme that cannot be read (after a message).
  BOOL LoadProjectTheme(const CString& themeName);
  void ReleaseProjectTheme();
  void UpdateProjectThemeName();
  void ValidateThemePath();
  void ApplyThemeToObjects();
  void ClearAllStyleNames();
  // The style of that category (type name) and name, else the category's
  // default style; null without project theme.
  CDrawObj* FindThemeStyle(const CString& category, const CString& styleName) const;
  BOOL HasThemeStyle(const CString& category, const CString& styleName) const;
  // Gives a page the project's page style: mode -5 looks the page's own
  // style name up (by the page's category) and takes its background when
  // the style replaces graphics; -7 clears the page's style name; any
  // other mode takes the given style's name and background (without a
  // style, nothing changes).
  void ApplyPageStyle(CThemedPage& page, CDrawObj* style, int mode);
  // The page category of a page: "Page" or "Subpage", "Web Page" or "Web
  // Subpage" on the browser panel type.
  CString PageCategory(const CThemedPage& page) const;

  // ---- What the manager's operations are doing -------------------------------------
  // TRUE while the project theme's styles are applied to the project's
  // objects or pages (the objects then take no theme graphics into the
  // project's resources).
  BOOL IsApplyingTheme() const { return m_nApplying > 0 ? TRUE : FALSE; }
  // TRUE while the project is written to its backup file before a theme
  // operation changes it (the INI conversion then applies no styles).
  BOOL IsSavingBackup() const { return m_nSavingBackup > 0 ? TRUE : FALSE; }
  // Writes the project to its backup path (GetBackupPath); FALSE without a
  // project or when the copy was not written.
  BOOL SaveBackup();
  // The project theme is being applied for the time of a scope; a null
  // manager raises nothing. Scopes nest.
  class ApplyingScope {
   public:
    explicit ApplyingScope(CThemeMgr* themes) : m_themes(themes) {
      if (m_themes) ++m_themes->m_nApplying;
    }
    ~ApplyingScope() {
      if (m_themes) --m_themes->m_nApplying;
    }
    ApplyingScope(const ApplyingScope&) = delete;
    ApplyingScope& operator=(const ApplyingScope&) = delete;

   private:
    CThemeMgr* m_themes;
  };

  // ---- INI theme conversion -----------------------------------------------------
  // The old INI theme of the panel type ("<theme root><p>.INI", p the panel
  // type in lower case without "-") and the theme file it would become
  // ("<theme root>/<panel type>/<p>.thm"); TRUE when the INI file exists and
  // the theme file does not.
  BOOL FindIniThemeConversion(CString& iniPath, CString& themeFile) const;
  // Offers the conversion (the INI conversion dialog) when
  // FindIniThemeConversion finds one.
  void OfferIniThemeConversion();

  // ---- Files beside the project ---------------------------------------------------
  void UpdateLayoutImage(const CString& oldDisplayName);
  CString GetBackupPath() const;
  CString GetBackupFileName() const;

  // ---- Defining and redefining styles ------------------------------------------------
  BOOL IsRedefiningStyle() const { return m_nBusy != 0; }
  void RedefineObjectStyle(CDrawObj* object);
  void RedefinePageStyle(CThemedPage& page);
  void DefineObjectStyle(CDrawObj* object);
  void DefinePageStyle(CThemedPage& page);
  void AddStyleFromObject(CDrawObj* object);
  void AddStyleFromPage(CThemedPage& page);
  void AddStateGraphicsToTheme(CDrawObjPropState* first, CDrawObjPropState* second, CThemedPage* page);
  void ApplyStyleToAllObjects(CDrawObj* style);
  void ReapplyPageStyles(CDrawObj* style);

  // The dialogs the operations ask through, handed by the manager's owner
  // (not owned; they outlive the manager or are handed again). Without
  // them every question is cancelled and the project's reporter hears which
  // dialog was not shown.
  using RedefineChoice = ThemeRedefineChoice;
  using Dialogs = ThemeStyleDialogs;
  void UseDialogs(const Dialogs* dialogs) { m_pDialogs = dialogs; }
  const Dialogs* GetDialogs() const { return m_pDialogs; }
  BOOL ConfirmRedefineStyle(const CString& styleName, const CString& typeName, BOOL& applyToAll, BOOL& replaceGraphics);

 private:
  CString ProjectTitle() const;
  // Pages of the project except the sound-manager page.
  std::vector<std::unique_ptr<CThemedPage>> Pages() const;
  void ReadRecord(CArchive& ar);
  void CopyObjectStatesToStyle(CDrawObj* object, CDrawObj* style, int key, BOOL second);
  // A new style of the object's (or page's) kind named `name`, made from
  // its current look; null when the theme makes no style of the kind.
  CDrawObj* MakeStyleFromObject(CDrawObj* object, const CString& name);
  CDrawObj* MakePageStyle(CThemedPage& page, const CString& name);
  void ReportLostParts();
  // The project's reporter hears that the dialog (named as the sentence's
  // subject) could not be shown, and what was therefore left as it is.
  void ReportNoDialog(const CString& dialog, const CString& left) const;
  // The theme goes, untold (the manager itself is going, or another theme
  // takes its place).
  void DropProjectTheme();
  // The project hears that its theme or the theme's styles changed.
  void TellThemeChanged();

  CThemeProject* m_pProject;            // not owned
  const Dialogs* m_pDialogs = nullptr;  // not owned
  std::unique_ptr<CTheme> m_pTheme;
  CString m_strDisplayName{"None"};
  int m_nFileVersion = 0;
  CString m_strThemePath;
  int m_nBusy = 0;
  int m_nApplying = 0;
  int m_nSavingBackup = 0;
  std::vector<CString> m_readReport;
};
