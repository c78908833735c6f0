// Helpers for archive tests: write through a memory archive, read back.
#pragma once

#include <functional>
#include <vector>

#include "qvarchive/archive.h"
#include "qvtest/testsupport.h"

inline std::vector<BYTE> Store(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  return file.Detach();
}

inline void Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  read(ar);
}

// Reads with `read`, expecting an archive error of the given cause.
inline CArchiveException::Cause LoadError(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  try {
    Load(bytes, read);
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::none;
}
