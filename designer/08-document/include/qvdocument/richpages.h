// What the document's rich (Kelvo Graphics) pages share with the program:
// the application state their containers read and write, and the themes
// the control library has installed (the shell tells the document where
// to find them; without that, no theme is installed).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "qvbridge/myswf.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"

struct FlashAppState;
class CPrjItem;

namespace qv::document {

FlashAppState& RichPageAppState();

// One installed theme: its file name and its full path.
using InstalledTheme = std::pair<CString, CString>;
using InstalledThemesSource = std::function<std::vector<InstalledTheme>()>;
void SetInstalledThemesSource(InstalledThemesSource source);
std::vector<InstalledTheme> InstalledThemes();
// The package file of an installed user theme of that file name (no
// regard to case; empty for a system theme or one not installed): what a
// project archive carries to another machine.
using UserThemePackageSource = std::function<CString(const CString& fileName)>;
void SetUserThemePackageSource(UserThemePackageSource source);
CString UserThemePackage(const CString& fileName);
// Whether the shell gave the document a source of installed themes (the
// control library is there).
bool HasInstalledThemesSource();
// Asks the designer for the theme of a new Kelvo Graphics project (the
// program's theme choice); its file name, or empty for the first
// installed theme. Without a chooser the first installed theme is taken.
using NewProjectThemeChooser = std::function<CString(const std::vector<InstalledTheme>&)>;
void SetNewProjectThemeChooser(NewProjectThemeChooser chooser);
// Asks the designer for a replacement of a theme a project names that is
// not installed, with the prompt given: the chosen theme's file name, or
// empty for none (Cancel, or no one to ask).
using MissingThemeChooser = std::function<CString(const CString& prompt, const std::vector<InstalledTheme>&)>;
void SetMissingThemeChooser(MissingThemeChooser chooser);
CString ChooseMissingThemeReplacement(const CString& prompt);
// Reads the installed themes and controls again (the shell's control
// library, and the control browser that shows it); without one set,
// nothing is read and the answer is 0.
using ControlLibraryReloader = std::function<int()>;
void SetControlLibraryReloader(ControlLibraryReloader reloader);
int ReloadControlLibrary();

// The controls last copied from a rich page, kept for the whole program
// (never on the system clipboard): copies of their records, so that what
// the source page does afterwards leaves them as they were copied. The
// project copied from is the application's copy source document; a paste
// after it closed is refused.
struct CopiedRichControls {
  std::vector<std::unique_ptr<mySWF>> controls;
  // The page copied from: its name, its identity (only compared, while
  // its lifetime lasts), size, orientation and theme.
  CString pageName;
  const CPrjItem* page = nullptr;
  std::weak_ptr<void> pageLifetime;
  CSize pageSize;
  bool rotated = false;
  CString panelType;
  // The pages the copied controls show (their names, in the order found).
  std::vector<CString> subpageNames;
  bool FromPage(const CPrjItem* item) const { return item && item == page && !pageLifetime.expired(); }
  void Clear();
};
CopiedRichControls& CopiedControls();

}  // namespace qv::document
