// What the themes keep for the whole program: the theme library folder,
// the pool of theme graphics that the open projects share, and the
// program-wide switches that the theme operations raise while they read,
// convert or copy styles (which the object classes read).
//
// One per process, on the user-interface thread.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CTheme;
class CThemeResPool;

namespace qv::themes {

// The registry key and value that hold the theme library folder.
inline constexpr const char* kThemeSettingsKey = "SOFTWARE\\Norvane Electronics Inc.\\Quorvel Settings";
inline constexpr const char* kThemePathValue = "Theme Path";
// The library folder of the settings folder, used until "Theme Path" names
// another one.
inline constexpr const char* kDefaultLibraryName = "themes";

// The theme library folder: the one set for this run, else the registry
// value "Theme Path", else the settings folder's "themes" folder, which is
// created and given the shipped themes the first time it is used.
CString GetThemePath();
// Sets the folder for this run; a temporary folder is not written to the
// registry (the configuration tool's folder for one run). An empty folder
// names no library: the run's folder is forgotten and the next
// GetThemePath resolves it again as above.
void SetThemePath(const CString& folder, BOOL temporary);
BOOL IsThemePathTemporary();
// The committed library folder: the one in force at the last OK of the
// theme library dialog (the registry's "Theme Path" until then).
void SetCommittedThemePath(const CString& folder);
CString GetCommittedThemePath();
// Forgets the folder set for this run and the committed one: the next
// GetThemePath reads the registry again.
void ResetThemePath();
// The themes shipped with the program: "../share/quorvel/themes" beside
// the running program, else the source tree's data/themes folder; empty
// when neither exists.
CString ShippedThemesFolder();
// Gives an empty or missing library folder the shipped themes (each
// panel-type folder copied whole). FALSE when the folder cannot be made.
BOOL SeedThemeLibrary(const CString& library);

// The program's pool of theme graphics.
CThemeResPool& GetThemeGraphicPool();

// Program-wide switches of the theme operations.
struct ThemeSwitches {
  // The theme being read, and the one whose styles are being converted or
  // pasted (object classes ask them while they check themselves).
  CTheme* loadingTheme = nullptr;
  CTheme* convertingTheme = nullptr;
  // A panel type that themes being read take instead of their own; empty
  // for none.
  CString themePanelType;
  // Themes keep the panel type the program selected: reading a theme gives
  // the panel library its current panel type back and exports no browser
  // graphics.
  BOOL panelTypeOverride = FALSE;
  // The program answers every theme question itself with yes (its no-prompt
  // mode, set by the configuration tool's wizard mode).
  BOOL silentMode = FALSE;
  // Raised while the project theme is applied to the project's objects.
  BOOL applyingTheme = FALSE;
  // Raised while a style takes an object's looks.
  BOOL styleEditing = FALSE;
  BOOL newStyleFromObject = FALSE;
  // Raised while the project is saved to its backup before a redefinition.
  BOOL savingBackup = FALSE;
  // The theme whose style is being edited in its properties dialog (theme-
  // edit mode): the graphic pages then take their pictures from its
  // graphics and keep them in step with the style. Null otherwise.
  CTheme* editedTheme = nullptr;
};
ThemeSwitches& Switches();

// Theme-edit mode for the time of a scope (a style's properties dialog).
class ThemeEditScope {
 public:
  explicit ThemeEditScope(CTheme* theme) : m_previous(Switches().editedTheme) { Switches().editedTheme = theme; }
  ~ThemeEditScope() { Switches().editedTheme = m_previous; }
  ThemeEditScope(const ThemeEditScope&) = delete;
  ThemeEditScope& operator=(const ThemeEditScope&) = delete;

 private:
  CTheme* m_previous;
};

}  // namespace qv::themes
