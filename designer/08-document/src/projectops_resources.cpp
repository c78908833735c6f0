// Unused resources of a project: counting and purging them (an undoable
// step; undo puts every purged resource back at its place in the list).
#include <memory>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvpanelcaps/pnl.h"

namespace {

// The undo record of one purged resource: the document's list position it
// had, and the item itself while it is out of the list.
class CActionResItem : public CAction {
 public:
  static constexpr int kPurge = 91;

  CActionResItem(CPrjDoc& document, std::unique_ptr<CDocItem> item, int index)
      : m_document(document), m_item(std::move(item)), m_raw(m_item.get()), m_index(index) {}
  void Undo() override {
    if (!m_item) return;
    if (m_index <= 0) {
      m_document.InsertItemAfter(nullptr, std::move(m_item));
    } else {
      CPrjDocIterator it(&m_document);
      it.InsertItemAt(std::move(m_item), m_index);
    }
  }
  void Redo() override {
    if (m_item) return;
    m_item = m_document.RemoveItem(m_raw);
  }
  BOOL Concerns(const CObject* object) const override { return object == m_raw; }

 private:
  CPrjDoc& m_document;
  std::unique_ptr<CDocItem> m_item;  // held while the item is out of the document
  CDocItem* m_raw;
  int m_index;
};

bool NamedByImageList(const CPrjData& data, const CString& name) {
  for (int i = 0; i < data.m_aoLists.GetCount(); ++i) {
    const CAOListObject* list = data.m_aoLists.GetAt(i);
    for (int n = 0; n < list->m_imageNames.GetSize(); ++n)
      if (list->m_imageNames[n].CompareNoCase(name) == 0) return true;
  }
  return false;
}

// How many pages have the resource as their background image.
int PageUses(CPrjDoc& document, const CResourceItem& resource) {
  int uses = 0;
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const CResContainer& background = page->GetPageData()->GetResContainer();
    if (background.GetResourceItem() == &resource ||
        (!background.GetResourceName().IsEmpty() &&
         background.GetResourceName().CompareNoCase(resource.GetFileName()) == 0))
      ++uses;
  }
  return uses;
}

std::vector<CResourceItem*> UnusedResources(CPrjDoc& document) {
  std::vector<CResourceItem*> unused;
  CPrjDocIterator it(&document);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) {
    if (item->GetObjectRefCount() != 0 || PageUses(document, *item) != 0) continue;
    if (NamedByImageList(*document.GetPrjData(), item->GetFileName())) continue;
    unused.push_back(item);
  }
  return unused;
}

}  // namespace

int CPrjDoc::CountUnusedResources() { return static_cast<int>(UnusedResources(*this).size()); }

void CPrjDoc::DeleteUnusedResources() {
  if (GetModifiedFlag() || IsModified()) {
    if (AppMessageBox("The project must be saved before you can perform this action. Save now and then delete the "
                      "unused resources ?",
                      MB_YESNO) != IDYES)
      return;
    if (!OnSaveDocument(CString(GetProjectFilePath()))) return;
  }
  auto step = std::make_unique<CActionStep>(CActionResItem::kPurge);
  int removed = 0;
  for (CResourceItem* item : UnusedResources(*this)) {
    CPrjDocIterator it(this);
    const int index = it.GetItemIndex(item);
    std::unique_ptr<CDocItem> owned = RemoveItem(item);
    if (!owned) continue;
    step->AddAction(std::make_unique<CActionResItem>(*this, std::move(owned), index));
    ++removed;
  }
  if (removed == 0) return;
  AddUndoAction(std::move(step));
  if (pnlIsSoundOnlyPanel() && !GetQuorvelApp().IsWizardMode()) return;
  CString text;
  if (removed == 1)
    text = "One resource was purged from this project.";
  else
    text.Format("%u resources were purged from this project.", static_cast<unsigned>(removed));
  AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
