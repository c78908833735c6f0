// The pages that copied rich pages show: a page copy of a Kelvo Graphics
// project brings the subpages its pages' controls show ahead of them, and a
// paste that brings such a subpage in as a copy points the pasted pages'
// controls at the copy.
#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvproperties/property.h"

namespace {

// The new name the table gives an old one; null when it has none.
const CString* RenamedTo(const std::vector<std::pair<CString, CString>>& table, const CString& name) {
  for (const auto& [from, to] : table)
    if (from == name) return &to;
  return nullptr;
}

}  // namespace

void CPrjDoc::SetControlCopyMarks(const CObList& pages, int mark) {
  for (POSITION pos = pages.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(const_cast<CObList&>(pages).GetNext(pos))) page->m_nControlCopyMark = mark;
}

void CPrjDoc::SetTransferNames(const CStringArray& names) { m_transferNames.Copy(names); }

void CPrjDoc::CollectCopiedSubpages(CObList& pages) {
  GetProgram().SetCopySourceDoc(this);
  GetProgram().SetCopySourcePanelType(GetPanelType());
  SetControlCopyMarks(pages, 0);
  // The shown pages, in the order they are met (a page shown twice is
  // met twice).
  std::vector<CPrjItem*> shown;
  auto collect = [&](const CString& name) {
    if (name.IsEmpty()) return;
    if (CPrjItem* page = FindPageByName(name)) {
      page->m_nControlCopyMark = 1;
      shown.push_back(page);
    }
  };
  for (POSITION pos = pages.GetHeadPosition(); pos;) {
    auto* page = dynamic_cast<CPrjItem*>(pages.GetNext(pos));
    if (!page || !page->IsFlashPage()) continue;
    for (const auto& record : page->GetFlashContainer().Children()) {
      if (record->Removed) continue;
      collect(record->ShownPageName());
      if (!record->IsSubpageRef) continue;
      // The controls of the subpage shown bring the pages they name.
      CPrjItem* subpage = FindPageByName(record->Name);
      if (!subpage || !subpage->IsFlashPage()) continue;
      for (const auto& inner : subpage->GetFlashContainer().Children())
        if (!inner->Removed && !inner->IsSubpageRef)
          if (const CProperty* row = inner->ShownPageRow()) collect(row->GetValue());
    }
  }
  // Each one not listed yet goes to the head, so that a page comes after
  // the pages it shows.
  for (CPrjItem* page : shown) {
    if (pages.Find(page)) continue;
    page->m_nControlCopyMark = 1;
    pages.AddHead(page);
  }
  m_transferNames.RemoveAll();
  for (POSITION pos = pages.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(pages.GetNext(pos))) m_transferNames.Add(page->GetPageName());
}

void CPrjDoc::CopyPagesForTransfer(CObList& pages) {
  if (pages.IsEmpty()) return;
  if (!IsKelvoGraphicsProject()) {
    CopyPages(pages);
    return;
  }
  CollectCopiedSubpages(pages);
  m_bKelvoTransfer = TRUE;
  CopyPages(pages, TRUE);
}

void CPrjDoc::ApplySubpageRenames(CPrjItem* page) {
  if (!page || !IsKelvoGraphicsProject() || m_subpageRenames.empty() || !page->IsFlashPage()) return;
  for (const auto& record : page->GetFlashContainer().Children()) {
    if (record->Removed) continue;
    if (CProperty* row = record->ShownPageRow())
      if (const CString* to = RenamedTo(m_subpageRenames, row->GetValue())) row->SetValue(*to);
    if (record->IsSubpageRef)
      if (const CString* to = RenamedTo(m_subpageRenames, record->Name)) record->Name = *to;
  }
}
