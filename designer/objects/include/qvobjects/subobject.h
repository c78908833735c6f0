// CSubObject: the subpage reference, as far as the page's object list uses
// it (the referenced subpage and its name).
#pragma once

#include "qvmodel/drawrect.h"

class CPrjItem;

class CSubObject : public CDrawRect {
  DECLARE_DYNAMIC(CSubObject)
 public:
  CSubObject() = default;
  int GetClassID() const override { return 10; }

  // Sets the referenced subpage and takes its name; null clears it.
  void SetSubpage(CPrjItem* pageItem);
  CPrjItem* GetSubpage() const { return m_pSubpage; }
  const CString& GetSubpageName() const { return m_strSubpageName; }
  void SetSubpageName(const CString& name) { m_strSubpageName = name; }

 private:
  CPrjItem* m_pSubpage = nullptr;  // not owned
  CString m_strSubpageName;
};
