// Project conversions for measuring and testing the parts of a compile that
// are built: the output files that are not built yet (info page, load-logic
// file, manifest, window and popup lists, package archive, font files) are
// left out without the "not built" error that fails a real compile.
#pragma once

#include "qvconvert/panelproject.h"
#include "qvconvert/textfonts.h"

namespace cvtest {

template <class Project>
class BuiltParts : public Project {
 protected:
  int CreateLoadLogic() override { return 1; }
  int CreateInfoPage() override { return 1; }
  int WriteWindowLayout2File() override { return 1; }
  int WritePopupWindows2File() override { return 1; }
  int CreateManitestPage() override { return 1; }
  int PackageOutput() override { return 1; }
  int CompileTextFonts(const char*) override {
    FreeTextFontList();
    return 1;
  }
};

using BuiltPartsProject = BuiltParts<CPanelProjectConversion>;

}  // namespace cvtest
