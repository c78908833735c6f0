// Where Run As finds the runtime program "Velkor": beside the running
// program (an installed toolset keeps its programs together in bin/), in
// the runtime folder of the build tree the running program was built in
// (only while it runs from that tree: an installed copy never looks into a
// build), then in the folders of the PATH.
#pragma once

#include <string>

#include "qvcore/cstring.h"

namespace qv::compile {

struct RuntimeProgramPlaces {
  std::string programFolder;  // the folder of the running program
  std::string buildFolder;    // the build tree the program was built in (empty: none)
  std::string buildProgram;   // the runtime program that build makes
  std::string path;           // the PATH: folders separated by ':'

  // The places of the running program: its own folder, the build tree and
  // runtime program its build was configured with, and its PATH.
  static RuntimeProgramPlaces OfThisProgram();
};

// The first runtime program of the places, in their order (an executable
// file named "Velkor"); empty when there is none.
CString FindRuntimeProgram(const RuntimeProgramPlaces& places);

}  // namespace qv::compile
