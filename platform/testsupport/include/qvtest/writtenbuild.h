// The build number that the archives a test opens write their records as:
// a test that produces the records of an older build names it, and the
// test helpers that open archives hand it to each (0: the program's own).
#pragma once

namespace qvtest {

inline int& WrittenBuild() {
  static int build = 0;
  return build;
}
inline void WriteAs(int build) { WrittenBuild() = build; }
// The archive (a CArchive) writes its records as the build the test named.
template <class Archive>
void WriteAsNamed(Archive& ar) {
  ar.Context().writtenVersion = WrittenBuild();
}

}  // namespace qvtest
