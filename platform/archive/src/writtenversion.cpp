/*
 * Picks the version number for an archive: the one set in its context or, if that is 0, the
 * program's build number.
 */
#include "qvarchive/writtenversion.h"

#include <climits>

#include "qvcore/version.h"

namespace qv {

int ProgramBuildNumber() {
  static const int number = [] {
    long long value = 0;
    // Dots and blanks are dropped and the digits joined, so "2.10.3" gives 2103; another character
    // ends the number.
    for (const char* c = kFileVersion; *c; ++c) {
      if (*c == '.' || *c == ' ') continue;
      if (*c < '0' || *c > '9') break;
      value = value * 10 + (*c - '0');
      if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
  }();
  return number;
}

int WrittenVersion(const CArchive& ar) {
  const int set = ar.Context().writtenVersion;
  return set != 0 ? set : ProgramBuildNumber();
}

}  // namespace qv
