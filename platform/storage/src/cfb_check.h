// Structure check of a compound file held in memory, made before libgsf
// reads it: libgsf accepts many damaged files and reads what it can of
// them, which would hand half a stream to the archive readers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "qvcore/types.h"

namespace qv::storage_detail {

enum class CfbProblem { kNone, kNotCompoundFile, kDamaged };

struct CfbCheck {
  CfbProblem problem = CfbProblem::kNone;
  std::string what;  // for damaged files: what was found wrong
};

// For a file whose bytes are still arriving: `need` is called with every
// range of the file that the check reads, before it reads it, and with the
// sectors of every stream that is not kept in place (smaller than
// `inPlaceFrom` bytes, or not in one run of the file), so that they are
// there before the tree is read. The first 512 bytes must be there already.
struct CfbLoading {
  std::function<void(size_t offset, size_t length)> need;
  ULONGLONG inPlaceFrom = 0;
};

// Checks the header, the sector tables, the directory tree reachable from
// the root and the sector chain of every stream in it. Work and memory are
// bounded by the size of the data.
CfbCheck CheckCompoundFile(const BYTE* data, size_t size, const CfbLoading* loading = nullptr);

}  // namespace qv::storage_detail
