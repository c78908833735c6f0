#include "qvmodel/objecthost.h"
#include "qvobjects/script.h"
#include "qvobjects/subobject.h"

IMPLEMENT_DYNAMIC(CScript, CDrawRect)
IMPLEMENT_DYNAMIC(CSubObject, CDrawRect)

void CSubObject::SetSubpage(CObjectPage* page) {
  m_pSubpage = page;
  m_strSubpageName = page ? page->GetPageName() : CString();
}
