// Project conversions whose compile ends before the package archive, so
// that tests read the files of the output folder as the compile wrote them
// (the package takes the files in and removes them from the folder). The
// font files are left out too: they depend on the fonts of the machine.
#pragma once

#include "qvconvert/panelproject.h"
#include "qvconvert/textfonts.h"

namespace cvtest {

template <class Project>
class Unpackaged : public Project {
 protected:
  int PackageOutput() override { return 1; }
  int CompileTextFonts(const char*) override {
    this->TextFonts().Free();
    return 1;
  }
};

using UnpackagedProject = Unpackaged<CPanelProjectConversion>;

}  // namespace cvtest
