// Structure check of a compound file held in memory, made before libgsf
// reads it: libgsf accepts many damaged files and reads what it can of
// them, which would hand half a stream to the archive readers.
#pragma once

#include <cstddef>
#include <string>

#include "qvcore/types.h"

namespace qv::storage_detail {

enum class CfbProblem { none, notCompoundFile, damaged };

struct CfbCheck {
  CfbProblem problem = CfbProblem::none;
  std::string what;  // for damaged files: what was found wrong
};

// Checks the header, the sector tables, the directory tree reachable from
// the root and the sector chain of every stream in it. Work and memory are
// bounded by the size of the data.
CfbCheck CheckCompoundFile(const BYTE* data, size_t size);

}  // namespace qv::storage_detail
