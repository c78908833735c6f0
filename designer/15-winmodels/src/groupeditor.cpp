/*
 * Backs an editor for one group on a page: it lists the group's members as text and renames the
 * group through the page.
 */
#include "qvwinmodels/groupeditor.h"

#include "qvdocument/pagegroup.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"

namespace qv::windows {

CGroupEditorModel::CGroupEditorModel(CPrjItem& page, CGroup& group)
    : m_page(page), m_group(group), m_name(group.GetName()) {}

std::vector<CString> CGroupEditorModel::MemberLines() const {
  std::vector<CString> lines;
  for (const CDrawObj* member : m_group.GetMembers()) {
    const CString name = member->GetObjectName();
    // A member without a name is listed by its type name, so no line is left blank for want of
    // one.
    lines.push_back(name.IsEmpty() ? member->GetTypeName() : name);
  }
  return lines;
}

void CGroupEditorModel::OnOK(const CString& name) {
  const CString old = m_group.GetName();
  m_page.RenameGroup(name, old, m_group.GetId());
  // Read back from the group, so m_name holds what the rename produced rather than what was asked
  // for.
  m_name = m_group.GetName();
  m_page.SetModified(TRUE);
}

}  // namespace qv::windows
