#include "qvdocument/pagegroupaction.h"

CActionPageGroups::CActionPageGroups(CPrjDoc* document) : m_pDocument(document) {
  m_nType = ACTION_PROJECT_PROPERTIES;
  Init();
}

void CActionPageGroups::Init() {
  if (m_pDocument) m_groups = m_pDocument->GetPageGroupSnapshot();
}

BOOL CActionPageGroups::IsUnchanged() {
  return m_pDocument && m_pDocument->GetPageGroupSnapshot() == m_groups;
}

BOOL CActionPageGroups::Exchange() {
  if (!m_pDocument) return FALSE;
  CPrjDoc::PageGroupSnapshot present = m_pDocument->GetPageGroupSnapshot();
  if (present == m_groups) return FALSE;
  m_pDocument->RestorePageGroups(m_groups);
  m_groups = std::move(present);
  return TRUE;
}
