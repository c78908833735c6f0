// What the themes keep for the whole program: the theme library folder
// and the pool of theme graphics that the open projects share.
//
// What a theme operation is doing is the operation's own: a theme read
// takes its panel type and prompts from the theme (CTheme), the apply of
// a project theme and the backup save before it belong to the project's
// theme manager (CThemeMgr), and the theme whose style a properties
// dialog edits to that dialog's run.
//
// One per process, on the user-interface thread.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"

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

}  // namespace qv::themes
