#include "qvmodel/objecthost.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"

IMPLEMENT_DYNAMIC(CPanelImage, CDrawRect)
IMPLEMENT_DYNAMIC(CAnimatedObject, CDrawRect)

BOOL CAnimatedObject::UsesImageFile(const CString& fileName) const {
  for (const CString& frame : m_frameNames)
    if (frame.CompareNoCase(fileName) == 0) return TRUE;
  return FALSE;
}

