// CScrollListChildItem: one item of a scrolling list (text, number and two
// extra strings), as far as the scroll-list state uses it.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/object.h"

class CDrawObj;

class CScrollListChildItem : public CObject {
 public:
  // An empty item of the owning list object.
  explicit CScrollListChildItem(CDrawObj* owner) : m_pOwner(owner) {}
  CDrawObj* GetOwner() const { return m_pOwner; }

  CString m_strText;
  int m_nNumber = 0;
  CString m_strExtra1;
  CString m_strExtra2;

 private:
  CDrawObj* m_pOwner;  // not owned
};
