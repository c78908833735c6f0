// Writing a record's values one after another, in the project's panel
// order, into the room the record was given: the bounded qv::ByteWriter,
// so a value that does not fit is refused and marks the writer failed
// instead of running past the record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qvcore/byteorder.h"
#include "qvconvert/projectconversion.h"

namespace qv::cvt {

// A writer over the n bytes at the address, in the panel order of the
// project.
inline qv::ByteWriter RecordBytes(const CProjectConversion* project, void* at, std::size_t n) {
  return qv::ByteWriter(at, n, project->PanelOrder());
}

// A colour as the panel takes it: 32 bits on ColdFire panels, else 16.
inline bool PutColour(qv::ByteWriter& w, unsigned long v, bool coldFire) {
  return coldFire ? w.U32(static_cast<std::uint32_t>(v)) : w.U16(static_cast<std::uint16_t>(v));
}

}  // namespace qv::cvt
