// CPageDescriptor: a small record that projects may hold by class name.
// Nothing in the program makes one; an archive that names the class has
// one created and read.
//
// Record: text A, text B (archive strings), the 16-bit value (2 bytes),
// the 32-bit value (4 bytes).
#pragma once

#include "qvarchive/archive.h"
#include "qvcore/object.h"

class CPageDescriptor : public CObject {
  DECLARE_SERIAL(CPageDescriptor)
 public:
  CPageDescriptor() = default;
  void Serialize(CArchive& ar) override;

  DWORD m_wValue = 0;  // a 16-bit value, kept zero-extended
  CString m_strTextA;
  CString m_strTextB;
  DWORD m_dwValue = 0;
};
