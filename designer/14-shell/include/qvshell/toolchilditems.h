// The child items of a page object as the configuration tool edits them:
// the items of a list and the four directions of a navigation object.
#pragma once

#include "qvshell/toollink.h"

namespace qv::automation {

class CToolChildItems {
 public:
  explicit CToolChildItems(CToolLink& link) : m_link(link) {}

  // Index 0 left, 1 right, 2 top, 3 bottom on a navigation object; the
  // list's order on a list. -11: no page object of that id (or, for the
  // reads, no child there).
  int SupportsChildItems(int id, CObject* item) const;
  int GetNumberOfChildItems(int id) const;
  int AddChildItem(int id, const CString& text) { return InsertChildItem(id, text, -1); }
  int InsertChildItem(int id, const CString& text, int index);
  int RemoveChildItem(int id, int index);
  int GetChildItemJoin(int id, int index) const;
  int GetChildItemJoinType(int id, int index) const;
  CString GetChildItemPageFlip(int id, int index) const;
  CString GetChildItemText(int id, int index) const;
  CString GetChildItemTempData(int id, int index) const;
  int GetSelectedChildItemIndex(int id) const;
  int SetChildItemJoin(int id, int join, int index);
  int SetChildItemSerialJoin(int id, int join, int index);
  int SetChildItemPageFlip(int id, const CString& text, int index);
  int SetChildItemText(int id, const CString& text, int index);
  int SetChildItemTempData(int id, const CString& text, int index);

 private:
  CToolLink& m_link;
};

}  // namespace qv::automation
