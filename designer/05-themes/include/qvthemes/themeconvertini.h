// The offer to turn a panel type's old INI file of object defaults into a
// theme (the dialog the project theme manager opens for a new project when
// the library holds such a file and no theme made from it), without its
// window: three boxes, each open only while the one before is ticked —
// convert the INI file into the theme file, make the new theme the project
// theme, apply it to the existing objects.
#pragma once

#include <functional>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CDrawObj;
class CThemeMgr;

namespace qv::themes {

class CThemeConvertIniModel {
 public:
  struct Setup {
    CString iniPath;        // the dialog's caption
    CString themeFileName;  // "<theme>.thm"
    CString themeName;      // the panel type without dashes, in lower case
    CString panelType;
    CString projectTitle;  // the project file's name without its extension
  };
  // `loadDefaults` fills a style with the object defaults of the INI file.
  CThemeConvertIniModel(CThemeMgr& themes, Setup setup,
                        std::function<void(const CString& iniPath, CDrawObj&)> loadDefaults);

  const CString& GetCaption() const { return m_setup.iniPath; }
  CString GetConvertText() const { return "&Convert the .INI file into theme file " + m_setup.themeFileName; }
  BOOL IsConvertTicked() const { return m_bConvert; }
  BOOL IsSetProjectThemeTicked() const { return m_bSetProjectTheme; }
  BOOL IsApplyTicked() const { return m_bApply; }
  BOOL IsSetProjectThemeEnabled() const { return m_bSetEnabled; }
  BOOL IsApplyEnabled() const { return m_bApplyEnabled; }
  // The boxes ticked or cleared; clearing one clears and closes the boxes
  // after it. "&Apply to existing objects" opens only while no backup of the
  // project is being saved.
  void SetConvert(BOOL ticked);
  void SetProjectTheme(BOOL ticked);
  void SetApply(BOOL ticked);

  // The question asked before the project theme is replaced or applied
  // (with the backup's file name); empty when none is asked.
  CString GetBackupQuestion() const;
  // OK: without "convert" nothing is made. Else the theme of the INI
  // defaults is written into the panel type's library folder and, when
  // asked, becomes the project theme "<theme> for <project>" (after the
  // backup question: Yes saves a copy of the project as its backup, Cancel
  // makes nothing and keeps the dialog open) and is applied to the
  // project's objects. FALSE: the dialog stays open.
  BOOL OK(const std::function<int(const CString& question)>& ask);

 private:
  CThemeMgr& m_themes;
  Setup m_setup;
  std::function<void(const CString&, CDrawObj&)> m_loadDefaults;
  BOOL m_bConvert = FALSE;
  BOOL m_bSetProjectTheme = FALSE;
  BOOL m_bApply = FALSE;
  BOOL m_bSetEnabled = FALSE;
  BOOL m_bApplyEnabled = FALSE;
};

}  // namespace qv::themes
