// A property tree's archive record in memory, written with the version
// given and read back, for the tests of the record.
#pragma once

#include <vector>

#include "qvproperties/property.h"

namespace propertytest {

inline std::vector<BYTE> Store(CProperty& root, int version) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().writtenVersion = version;
    root.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// Reads the record into the node; returns the bytes the reader left.
inline ULONGLONG Load(CProperty& root, const std::vector<BYTE>& bytes) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  root.Serialize(ar);
  return ar.BytesRemaining();
}

}  // namespace propertytest
