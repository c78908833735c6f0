// The interlock groups of the logic wizard as the configuration tool walks
// and edits them, in the link's project.
#pragma once

#include "qvshell/toollink.h"

namespace qv::automation {

class CToolInterlocks {
 public:
  explicit CToolInterlocks(CToolLink& link) : m_link(link) {}

  int GetFirstInterlockJoin(const CString& name);
  int GetNextInterlockJoin(const CString& name);
  CString GetFirstInterlockName();
  CString GetNextInterlockName();
  CString GetLastSelectedInterlock() const;
  // Moves the join into the group of that name (out of its group when no
  // group has the name); 1, 0 without a project.
  int AddJoinToInterlock(const CString& group, int join);
  CString GetInterlockGroup(int join);
  // The group maintenance keeps the project's copy of the groups in step;
  // 0 without a project.
  int RemoveAllInterlockGroups();
  int RenameInterlockGroup(const CString& oldName, const CString& newName);
  int AddInterlockGroup(const CString& name);
  int DeleteInterlockGroup(const CString& name);

 private:
  CToolLink& m_link;
};

}  // namespace qv::automation
