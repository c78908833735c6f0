// "Group Editor", without its window: the name of a group of a page, and
// its members. OK renames the group (square brackets become round ones, as
// the group lists of the objects cannot hold them) in the group and in
// every member's list of group names, and marks the page modified.
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CGroup;
class CPrjItem;

namespace qv::windows {

class CGroupEditorModel {
 public:
  CGroupEditorModel(CPrjItem& page, CGroup& group);
  // The name the name box shows.
  const CString& GetName() const { return m_name; }
  // The members, one a line: the object's name or, without one, its kind.
  std::vector<CString> MemberLines() const;
  // OK with the name box's text.
  void OnOK(const CString& name);

 private:
  CPrjItem& m_page;
  CGroup& m_group;
  CString m_name;
};

}  // namespace qv::windows
