/*
 * Switches a document between two states of its page groups and per-page marks. The action holds
 * one state; Exchange puts it into the document and keeps the state it replaced, so calling it
 * again switches back.
 */
#include "qvdocument/pagegroupaction.h"

#include "qvdocument/pagedata.h"
#include "qvdocument/prjitem.h"

CActionPageGroups::CActionPageGroups(CPrjDoc* document) : m_pDocument(document) {
  m_nType = ACTION_PROJECT_PROPERTIES;
  Init();
}

void CActionPageGroups::Init() {
  if (!m_pDocument) return;
  m_groups = m_pDocument->GetPageGroupSnapshot();
  m_marks = TakeMarks();
}

std::vector<CActionPageGroups::PageMarks> CActionPageGroups::TakeMarks() const {
  std::vector<PageMarks> marks;
  CPrjDocIterator it(m_pDocument);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    marks.push_back({page->GetPageName(), page->GetPageData()->m_nIndicatorFlags, page->GetPageData()->m_bFooterData});
  return marks;
}

// Pages are matched by name, so a mark whose page is not found under that name is skipped.
void CActionPageGroups::PutMarks(const std::vector<PageMarks>& marks) const {
  for (const PageMarks& mark : marks)
    if (CPrjItem* page = m_pDocument->FindPageByName(mark.page)) {
      page->GetPageData()->m_nIndicatorFlags = mark.arrows;
      page->GetPageData()->m_bFooterData = mark.secondLine;
    }
}

BOOL CActionPageGroups::IsUnchanged() {
  return m_pDocument && m_pDocument->GetPageGroupSnapshot() == m_groups && TakeMarks() == m_marks;
}

BOOL CActionPageGroups::Exchange() {
  if (!m_pDocument) return FALSE;
  // Both present states are taken before anything is written, since PutMarks and RestorePageGroups
  // overwrite what the next Exchange has to bring back.
  CPrjDoc::PageGroupSnapshot present = m_pDocument->GetPageGroupSnapshot();
  std::vector<PageMarks> presentMarks = TakeMarks();
  if (present == m_groups && presentMarks == m_marks) return FALSE;
  PutMarks(m_marks);
  m_pDocument->RestorePageGroups(m_groups);
  m_groups = std::move(present);
  m_marks = std::move(presentMarks);
  return TRUE;
}
