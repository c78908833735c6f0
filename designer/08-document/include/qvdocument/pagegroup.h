// CGroup: a named group of objects of one page. The page item keeps its
// groups in ascending order of id; every member object keeps the group's
// id and name in its own lists (outermost group last), which is what the
// page's record stores. A group is rebuilt from those lists when objects
// are loaded, pasted or restored.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"

class CDrawObj;
class CPrjItem;

class CGroup {
 public:
  CGroup(int id, const CString& name, CPrjItem* page) : m_nId(id), m_strName(name), m_pPage(page) {}
  CGroup(const CGroup&) = delete;
  CGroup& operator=(const CGroup&) = delete;

  int GetId() const { return m_nId; }
  const CString& GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }
  CPrjItem* GetPage() const { return m_pPage; }
  BOOL IsInUse() const { return m_bInUse; }
  void SetInUse(BOOL inUse) { m_bInUse = inUse; }
  BOOL GetMovedFlag() const { return m_bMoved; }
  void SetMovedFlag(BOOL moved) { m_bMoved = moved; }
  const std::vector<CDrawObj*>& GetMembers() const { return m_members; }
  int GetMemberCount() const { return static_cast<int>(m_members.size()); }
  BOOL HasMember(const CDrawObj* object) const;
  // Adds the object (once); with `record` the object's own group lists
  // take the group's id and name.
  void AddMember(CDrawObj* object, BOOL record);
  // Takes the object out; with `clear` the object forgets the group in its
  // own lists.
  void RemoveMember(CDrawObj* object, BOOL clear);
  // Every member forgets the group; the member list is emptied.
  void ClearMembers();
  // Takes the members out without touching their lists (a purge).
  void DropMember(CDrawObj* object);
  // The union of the members' rectangles (empty without members).
  void GetRect(CRect& rect) const { rect = m_bounds; }
  void RecalcBounds();

 private:
  int m_nId;
  CString m_strName;
  CPrjItem* m_pPage;  // not owned
  BOOL m_bInUse = TRUE;
  BOOL m_bMoved = TRUE;
  std::vector<CDrawObj*> m_members;  // not owned: the page owns its objects
  CRect m_bounds;
};
