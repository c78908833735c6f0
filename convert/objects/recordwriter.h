// Writing values one after another into a record, in the project's panel
// order.
#pragma once

#include "qvconvert/projectconversion.h"

namespace qv::cvt {

class RecordWriter {
 public:
  RecordWriter(const CProjectConversion* project, unsigned char* at) : m_project(project), m_at(at) {}
  void U8(unsigned int v) { *m_at++ = static_cast<unsigned char>(v); }
  void U16(unsigned long v) {
    m_project->WriteUShort2Buffer(static_cast<unsigned short>(v & 0xFFFF), m_at);
    m_at += 2;
  }
  void S16(long v) { U16(static_cast<unsigned long>(v)); }
  void U32(unsigned long v) {
    m_project->WriteULong2Buffer(v & 0xFFFFFFFFul, m_at);
    m_at += 4;
  }
  // A colour as the panel takes it: 32 bits on ColdFire panels, else 16.
  void Colour(unsigned long v, bool coldFire) {
    if (coldFire)
      U32(v);
    else
      U16(v);
  }
  void Bytes(const void* p, size_t n);
  void Zeros(size_t n);
  unsigned char* At() const { return m_at; }

 private:
  const CProjectConversion* m_project;
  unsigned char* m_at;
};

inline void RecordWriter::Bytes(const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) *m_at++ = b[i];
}

inline void RecordWriter::Zeros(size_t n) {
  for (size_t i = 0; i < n; ++i) *m_at++ = 0;
}

}  // namespace qv::cvt
