// What the document's rich (Kelvo Graphics) pages share with the program:
// the themes the control library has installed (each project asks its own
// owner's context; without a source, no theme is installed).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "qvbridge/myswf.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvdocument/projectcontext.h"

struct FlashAppState;
class CPrjDoc;
class CPrjItem;

namespace qv::document {

// The themes the project's owner has installed (its context's theme
// services): none without a source.
std::vector<InstalledTheme> InstalledThemes(const CPrjDoc& document);
// The package file of an installed user theme of that file name (no
// regard to case; empty for a system theme, one not installed, or without
// a source): what a project archive carries to another machine.
CString UserThemePackage(const CPrjDoc& document, const CString& fileName);
// Whether the project's owner gave it a source of installed themes (the
// control library is there).
bool HasInstalledThemesSource(const CPrjDoc& document);
// Asks the project's owner for a replacement of a theme the project names
// that is not installed, with the prompt given: the chosen theme's file
// name, or empty for none (Cancel, or no one to ask).
CString ChooseMissingThemeReplacement(const CPrjDoc& document, const CString& prompt);

// The controls last copied from a rich page, kept by the program for all
// its projects (never on the system clipboard; CPrjDoc::RichClipboard):
// copies of their records, so that what the source page does afterwards
// leaves them as they were copied. The project copied from is the
// program's copy source document; a paste after it closed is refused.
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

}  // namespace qv::document
