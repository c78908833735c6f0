// Writes the themes shipped with the program:
//   make_default_theme <device database folder> <theme library folder>
// gives <library>/<panel type>/<name>.thm for every shipped panel type
// (see qvthemes/defaulttheme.h).
#include <cstdio>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/defaulttheme.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_default_theme <device database folder> <theme library folder>\n");
    return 2;
  }
  SetQuietMode(1);
  if (pnlOpenNewDatabase(argv[1]) != PNL_OK) {
    std::fprintf(stderr, "make_default_theme: the device database %s cannot be read\n", argv[1]);
    return 1;
  }
  qv::themes::CProgramThemes library;
  library.SetThemePath(argv[2], TRUE);
  // The application object hosts the records, as in the program: the theme
  // is written with the program's build number.
  GetQuorvelApp();
  for (const char* panelType : qv::themes::kShippedThemePanelTypes) {
    if (!pnlIsValidPanelType(panelType)) {
      std::fprintf(stderr, "make_default_theme: the device database has no panel type %s\n", panelType);
      return 1;
    }
    auto theme = qv::themes::MakeDefaultTheme(panelType, qv::themes::kDefaultThemeName);
    theme->SetProgramThemes(&library);
    if (!theme->Save()) {
      std::fprintf(stderr, "make_default_theme: %s: %s\n", panelType, theme->GetLastError().GetString());
      return 1;
    }
  }
  return 0;
}
