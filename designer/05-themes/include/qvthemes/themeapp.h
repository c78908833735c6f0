// What the themes keep for one program (CProgramThemes): its theme library
// folder and the pool of theme graphics its open projects share. The
// program's shell owns one and hands it down: to its projects through
// their context, to its theme library and theme manager dialogs and to
// the configuration tool's requests. Two programs each hold their own, so
// that a folder picked in one program's dialog reaches that program only.
//
// What a theme operation is doing is the operation's own: a theme read
// takes its panel type and prompts from the theme (CTheme), the apply of
// a project theme and the backup save before it belong to the project's
// theme manager (CThemeMgr), and the theme whose style a properties
// dialog edits to that dialog's run.
//
// UI thread only.
#pragma once

#include <memory>
#include <optional>

#include "qvarchive/collections.h"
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

class CProgramThemes {
 public:
  CProgramThemes();
  // The pool's graphics go with it: every project theme that shared them
  // has let them go before (a project holds its program's themes while it
  // is open).
  ~CProgramThemes();
  CProgramThemes(const CProgramThemes&) = delete;
  CProgramThemes& operator=(const CProgramThemes&) = delete;

  // The theme library folder: the one set for this run, else the registry
  // value "Theme Path", else the settings folder's "themes" folder, which
  // is created and given the shipped themes the first time it is used.
  CString GetThemePath();
  // Sets the folder for this run; a temporary folder is not written to the
  // registry (the configuration tool's folder for one run). An empty
  // folder names no library: the run's folder is forgotten and the next
  // GetThemePath resolves it again as above.
  void SetThemePath(const CString& folder, BOOL temporary);
  BOOL IsThemePathTemporary() const { return m_bTemporary; }
  // The committed library folder: the one in force at the last OK of the
  // theme library dialog (the registry's "Theme Path" until then).
  void SetCommittedThemePath(const CString& folder) { m_committed = folder; }
  CString GetCommittedThemePath();
  // Forgets the folder set for this run and the committed one: the next
  // GetThemePath reads the registry again.
  void ResetThemePath();

  // The library folder (an empty sub-folder) or a folder below it, such as
  // a panel type's; empty for a sub-folder that would leave the library.
  CString GetThemeFolder(const CString& subFolder);
  // The names of the panel type's themes (its ".thm" files, sorted, each
  // once, "None" first); backupsFound is set when the folder holds backups
  // of the theme library dialog. FALSE when the panel type has no folder.
  BOOL ListThemeFiles(const CString& panelType, CStringArray* names, BOOL* backupsFound);

  // The pool of theme graphics the program's project themes share.
  CThemeResPool& GetGraphicPool() { return *m_pool; }

 private:
  std::optional<CString> m_folder;  // resolved or set for this run
  BOOL m_bTemporary = FALSE;
  std::optional<CString> m_committed;
  std::unique_ptr<CThemeResPool> m_pool;
};

// The themes shipped with the program: "../share/quorvel/themes" beside
// the running program, else the source tree's data/themes folder; empty
// when neither exists.
CString ShippedThemesFolder();
// Gives an empty or missing library folder the shipped themes (each
// panel-type folder copied whole). FALSE when the folder cannot be made.
BOOL SeedThemeLibrary(const CString& library);

}  // namespace qv::themes
