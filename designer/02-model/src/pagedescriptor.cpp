/*
 * Stores two texts, a WORD and a DWORD, and reads them back in the same order.
 */
#include "qvmodel/pagedescriptor.h"

IMPLEMENT_SERIAL(CPageDescriptor, CObject, 0)

void CPageDescriptor::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strTextA << m_strTextB << static_cast<WORD>(m_wValue) << static_cast<DWORD>(m_dwValue);
  } else {
    WORD w = 0;
    DWORD d = 0;
    ar >> m_strTextA >> m_strTextB >> w >> d;
    m_wValue = w;
    m_dwValue = d;
  }
}
