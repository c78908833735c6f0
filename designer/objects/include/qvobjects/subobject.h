// CSubObject: the subpage reference, as far as the page's object list uses
// it (the referenced subpage and its name).
#pragma once

#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"

class CSubObject : public CDrawRect, public CSubpageReference {
  DECLARE_DYNAMIC(CSubObject)
 public:
  CSubObject() = default;
  int GetClassID() const override { return 10; }

  // Sets the referenced subpage and takes its name; null clears it.
  void SetSubpage(CObjectPage* page) override;
  CObjectPage* GetSubpage() const override { return m_pSubpage; }
  const CString& GetSubpageName() const override { return m_strSubpageName; }
  void SetSubpageName(const CString& name) { m_strSubpageName = name; }

 private:
  CObjectPage* m_pSubpage = nullptr;  // not owned
  CString m_strSubpageName;
};
