// The theme library's services without a window: what the theme library
// dialog does on its theme record, its theme list and its panel-type
// folder, for the requests of the outside configuration tool (update the
// sample layout pictures, summarise the themes, read and set a style
// property, copy a theme). Every service reads the current theme folder of
// the program it is made for and gives the theme record the panel type.
//
// The integer services answer -7 (the theme list is not to be read, or a
// theme does not load), 0 (theme, style or state not found, no theme of
// the panel type, or a copy that would replace another theme) or 1.
#pragma once

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvthemes/theme.h"

namespace qv::themes {
class CProgramThemes;
}

class CThemeLibrary {
 public:
  // The services on the theme library of the program (not owned; it
  // outlives the services).
  explicit CThemeLibrary(qv::themes::CProgramThemes& themes);

  // The panel type whose themes the services work on ("QLT-5000" at first).
  void SetPanelType(const CString& panelType);
  const CString& GetPanelType() const { return m_strPanelType; }
  // The dialog reads its theme list when it opens; while this is cleared
  // the services refuse.
  void SetListOnOpen(BOOL on) { m_bListOnOpen = on; }
  // Reads the names of the panel type's themes (sorted, each once).
  void LoadThemeList();
  const CStringArray& GetThemeNames() const { return m_themeNames; }
  BOOL BackupsFound() const { return m_bBackupsFound; }
  CTheme& GetTheme() { return m_theme; }

  int UpdateLayoutPictures(const CString& folder);
  CString GetThemeSummary();
  int SetStyleProperty(const CString& theme, const CString& objectType, const CString& styleName, short state,
                       const CString& property, const CString& value);
  CString GetStyleProperty(const CString& theme, const CString& objectType, const CString& styleName, short state,
                           const CString& property);
  int CopyTheme(const CString& sourceName, const CString& sourcePanelType, const CString& newName,
                const CString& newPanelType);

 private:
  // Loads the theme of that name of the panel type into the record.
  BOOL LoadTheme(const CString& name);

  qv::themes::CProgramThemes& m_themes;
  CTheme m_theme;
  CString m_strPanelType{"QLT-5000"};
  CStringArray m_themeNames;
  BOOL m_bListOnOpen = TRUE;
  BOOL m_bBackupsFound = FALSE;
};
