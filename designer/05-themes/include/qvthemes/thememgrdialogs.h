// The dialogs a project theme manager asks through when it defines or
// redefines a style or offers the conversion of an old INI theme. The
// frame fills one set for the projects of its shell (their context hands
// it to each project's manager); a manager handed none asks nobody and
// tells its project's reporter which dialog it could not show.
#pragma once

#include <functional>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CTheme;
class CThemeMgr;

// What the "Redefine Theme Style" dialog answers.
struct ThemeRedefineChoice {
  BOOL applyToAll = FALSE;
  BOOL replaceGraphics = TRUE;
  BOOL backup = FALSE;
};

struct ThemeStyleDialogs {
  // The "Redefine Theme Style" dialog: style name, type name, project
  // path, backup file name; FALSE for Cancel.
  std::function<BOOL(const CString&, const CString&, const CString&, const CString&, ThemeRedefineChoice&)> redefine;
  // The "Enter New Theme Style Name" dialog: the theme, the type name;
  // FALSE for Cancel.
  std::function<BOOL(CTheme&, const CString&, CString&)> newStyleName;
  // The INI conversion dialog: the manager, INI path, theme file name,
  // panel name, panel type, project title.
  std::function<void(CThemeMgr&, const CString&, const CString&, const CString&, const CString&, const CString&)>
      iniConversion;
};
