#include "qvmodel/objecthost.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/script.h"
#include "qvobjects/subobject.h"

IMPLEMENT_DYNAMIC(CPanelImage, CDrawRect)
IMPLEMENT_DYNAMIC(CAnimatedObject, CDrawRect)
IMPLEMENT_DYNAMIC(CScript, CDrawRect)
IMPLEMENT_DYNAMIC(CSubObject, CDrawRect)

BOOL CAnimatedObject::UsesImageFile(const CString& fileName) const {
  for (const CString& frame : m_frameNames)
    if (frame.CompareNoCase(fileName) == 0) return TRUE;
  return FALSE;
}

void CSubObject::SetSubpage(CObjectPage* page) {
  m_pSubpage = page;
  m_strSubpageName = page ? page->GetPageName() : CString();
}
