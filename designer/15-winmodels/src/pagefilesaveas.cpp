/*
 * Decides whether a page may be saved under a typed name and lists the names already taken. The
 * constructor fills the list, a clicked entry becomes the new name, and each change of the name
 * works out anew whether OK is allowed.
 */
#include "qvwinmodels/pagefilesaveas.h"

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/pathname.h"
#include "qvwinmodels/projectdialogs.h"

namespace qv::windows {

namespace {

CString Trimmed(const CString& text) {
  CString name = text;
  name.TrimRight();
  return name;
}

}  // namespace

CPageFileSaveAsModel::CPageFileSaveAsModel(CPrjDoc* document, CPrjItem* page) : m_document(document) {
  if (page) m_pathLabel = CPathName(page->GetPagePath()).GetShortDisplayName();
  if (!document) return;
  const CObList& items = document->GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    auto* item = dynamic_cast<CPrjItem*>(items.GetNext(pos));
    if (!item || item->IsDeleted() || item->IsSoundManagerPage() || item == document->GetDummyFlashPage() ||
        item->GetPageName() == CPrjItem::kDummyFlashPage)
      continue;
    // The mark is for the list alone; EntryClicked takes it off again.
    m_entries.push_back(item->IsSubpage() ? item->GetPageName() + kSubpageMark : item->GetPageName());
  }
}

// The text is kept as typed but judged without its trailing blanks, so a name of blanks counts as
// empty.
void CPageFileSaveAsModel::SetNewName(const CString& text) {
  m_newName = text;
  const CString name = Trimmed(text);
  m_okEnabled = !name.IsEmpty() && name[0] != '\\' && !names::HasPageNameCharacter(name) &&
                !(m_document && m_document->FindPageByName(name));
}

CString CPageFileSaveAsModel::EntryClicked(int index) {
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return CString();
  CString name = m_entries[static_cast<size_t>(index)];
  const CString mark(kSubpageMark);
  if (name.GetLength() >= mark.GetLength() && name.Right(mark.GetLength()) == mark)
    name = name.Left(name.GetLength() - mark.GetLength());
  SetNewName(name);
  return name;
}

bool CPageFileSaveAsModel::Accept() {
  // Judged once more against the document's pages as they are now.
  SetNewName(m_newName);
  if (!m_okEnabled) return false;
  m_newName = Trimmed(m_newName);
  return true;
}

}  // namespace qv::windows
