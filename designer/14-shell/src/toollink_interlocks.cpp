// The interlock groups of the logic wizard as the configuration tool walks
// and edits them. The walks use the project's logic group as it is and never
// make one: a project without one has no interlocks.
#include "qvdocument/prjdoc.h"
#include "qvshell/toolinterlocks.h"
#include "qvshell/toollink.h"
#include "qvwizard/logicgroup.h"

namespace qv::automation {

// Starts the walk over a group's joins, which GetNextInterlockJoin continues. This class keeps no
// position of its own. Without a logic group the answer is 0 here but -1 from the next call, so
// the two must be tested differently.
int CToolInterlocks::GetFirstInterlockJoin(const CString& name) {
  if (!m_link.m_pDocument) return answer::kRefused;
  CLogicGroup* group = m_link.m_pDocument->GetLogicGroup();
  return group ? group->GetFirstInterlockJoin(name) : 0;
}

int CToolInterlocks::GetNextInterlockJoin(const CString& name) {
  if (!m_link.m_pDocument) return answer::kRefused;
  CLogicGroup* group = m_link.m_pDocument->GetLogicGroup();
  return group ? group->GetNextInterlockJoin(name) : -1;
}

// The name walks have no error code: no document and no logic group both give an empty text.
CString CToolInterlocks::GetFirstInterlockName() {
  CLogicGroup* group = m_link.m_pDocument ? m_link.m_pDocument->GetLogicGroup() : nullptr;
  return group ? group->GetFirstInterlockName() : CString();
}

CString CToolInterlocks::GetNextInterlockName() {
  CLogicGroup* group = m_link.m_pDocument ? m_link.m_pDocument->GetLogicGroup() : nullptr;
  return group ? group->GetNextInterlockName() : CString();
}

CString CToolInterlocks::GetLastSelectedInterlock() const {
  CLogicGroup* group = m_link.m_pDocument ? m_link.m_pDocument->GetLogicGroup() : nullptr;
  return group ? group->GetLastSelectedInterlock() : CString();
}

// Unlike the walks, this calls CreateLogicGroup, so a project can gain its logic group here. The 1
// means that the join was handed over; AddInterlockJoin reports nothing back to this method.
int CToolInterlocks::AddJoinToInterlock(const CString& name, int join) {
  CLogicGroup* group = m_link.m_pDocument ? m_link.m_pDocument->CreateLogicGroup() : nullptr;
  if (!group) return 0;
  group->AddInterlockJoin(name, join);
  return 1;
}

// Despite its name, IsInterlockJoinExist is used here for the text it returns, not as a yes or no.
CString CToolInterlocks::GetInterlockGroup(int join) {
  CLogicGroup* group = m_link.m_pDocument ? m_link.m_pDocument->GetLogicGroup() : nullptr;
  return group ? group->IsInterlockJoinExist(join) : CString();
}

// This and the three methods below leave the work to the document and pass on its answer. With no
// document they give 0, not kRefused as the join walks do.
int CToolInterlocks::RemoveAllInterlockGroups() {
  return m_link.m_pDocument ? m_link.m_pDocument->RebuildInterlocks() : 0;
}

int CToolInterlocks::RenameInterlockGroup(const CString& oldName, const CString& newName) {
  return m_link.m_pDocument ? m_link.m_pDocument->RenameInterlock(oldName, newName) : 0;
}

int CToolInterlocks::AddInterlockGroup(const CString& name) {
  return m_link.m_pDocument ? m_link.m_pDocument->AddInterlockGroup(name) : 0;
}

int CToolInterlocks::DeleteInterlockGroup(const CString& name) {
  return m_link.m_pDocument ? m_link.m_pDocument->DeleteInterlockGroup(name) : 0;
}

}  // namespace qv::automation
