// What the document's rich (Kelvo Graphics) pages share with the program:
// the application state their containers read and write, and the themes
// the control library has installed (the shell tells the document where
// to find them; without that, no theme is installed).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "qvcore/cstring.h"

struct FlashAppState;

namespace qv::document {

FlashAppState& RichPageAppState();

// One installed theme: its file name and its full path.
using InstalledTheme = std::pair<CString, CString>;
using InstalledThemesSource = std::function<std::vector<InstalledTheme>()>;
void SetInstalledThemesSource(InstalledThemesSource source);
std::vector<InstalledTheme> InstalledThemes();
// Asks the designer for the theme of a new Kelvo Graphics project (the
// program's theme choice); its file name, or empty for the first
// installed theme. Without a chooser the first installed theme is taken.
using NewProjectThemeChooser = std::function<CString(const std::vector<InstalledTheme>&)>;
void SetNewProjectThemeChooser(NewProjectThemeChooser chooser);

}  // namespace qv::document
