// Writing a record's values one after another, in the project's panel
// order: into the room the record was given through the bounded
// qv::ByteWriter, so a value that does not fit is refused and marks the
// writer failed instead of running past the record; or, for the small
// blocks of the page's lists that carry their size in front, through the
// growing qv::ByteBuilder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

// A block of the project's order that starts with room for its size.
inline qv::ByteBuilder SizedBlock(const CProjectConversion* project) {
  qv::ByteBuilder b(project->PanelOrder());
  b.U32(0);
  return b;
}

// The bytes of a SizedBlock, its size put in front.
inline std::vector<BYTE> Sized(qv::ByteBuilder& b) {
  b.Put32(0, static_cast<std::uint32_t>(b.Size()));
  return b.Data();
}

}  // namespace qv::cvt
