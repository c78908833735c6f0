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
  CScrollListChildItem(const CScrollListChildItem&) = delete;
  // Gives back the unique id.
  ~CScrollListChildItem() override;
  CDrawObj* GetOwner() const { return m_pOwner; }
  // Copies the owner, the text, the join, the page flip and the template
  // data; the unique id stays.
  CScrollListChildItem& operator=(const CScrollListChildItem& other);
  // The item's id for the configuration tool (0: none; not stored): a new
  // id gives the old one (above 0) back to the owner's document.
  void SetUniqueId(int id);
  int GetUniqueId() const { return m_nUniqueId; }

  CString m_strText;
  int m_nNumber = 0;
  CString m_strExtra1;
  CString m_strExtra2;

 private:
  CDrawObj* m_pOwner;  // not owned
  int m_nUniqueId = 0;
};
