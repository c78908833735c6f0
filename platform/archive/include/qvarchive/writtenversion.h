// The build number that records stored into an archive carry: the one its
// opener set in the archive's context, else the program's own. Old builds'
// records are produced by opening an archive with their number.
#pragma once

#include "qvarchive/archive.h"

namespace qv {

// The program's own build number: the file version's digits ("6.2.02" is
// 6202).
int ProgramBuildNumber();

// The version written into records stored into the archive.
int WrittenVersion(const CArchive& ar);

}  // namespace qv
