/*
 * Walks the document's pages once and fills two lookups by name, one for pages and one for slots.
 * Find and Slot then answer from these without walking the document again. Slots count from 1;
 * groups, subpages and unknown names have 0.
 */
#include "pageindex.h"

#include "qvdocument/prjdoc.h"

namespace qv::compile {

CompilePageIndex::CompilePageIndex(CPrjDoc& doc) {
  int slot = 0;
  CPrjDocIterator it(&doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const std::string name(page->GetPageName().GetString());
    // The first page of a name stands for it in both lookups.
    m_byName.emplace(name, page);
    if (page->IsPageGroup() || page->IsSubpage()) {
      m_slots.emplace(name, 0);
      continue;
    }
    // The number is used up even when the name is already present, because the count rises before
    // the insertion is tried.
    m_slots.emplace(name, ++slot);
  }
}

CPrjItem* CompilePageIndex::Find(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  const auto it = m_byName.find(std::string_view(name.GetString(), static_cast<size_t>(name.GetLength())));
  return it == m_byName.end() ? nullptr : it->second;
}

int CompilePageIndex::Slot(const CString& name) const {
  const auto it = m_slots.find(std::string(name.GetString(), static_cast<size_t>(name.GetLength())));
  return it == m_slots.end() ? 0 : it->second;
}

}  // namespace qv::compile
