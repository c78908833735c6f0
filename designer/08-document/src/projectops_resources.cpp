// Resources leaving the project and coming back (the undo of their
// deletion), and the unused resources of a project: counting and purging
// them as one step (undo puts every purged resource back at its place).
#include <memory>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvpanelcaps/pnl.h"

namespace {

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

bool ItemIsInProject(CPrjDoc& document, const CDocItem* item) {
  for (POSITION pos = document.GetItemList().GetHeadPosition(); pos;)
    if (document.GetItemList().GetNext(pos) == item) return true;
  return false;
}

}  // namespace

void CPrjDoc::PurgeRedoResource(CResourceItem* item) {
  if (m_pUndoHistory) {
    m_pUndoHistory->PurgeRedoResource(item, ACTION_DELETE_RESOURCES);
    m_pUndoHistory->PurgeRedoResource(item, ACTION_REPLACE_RESOURCES);
  }
}

std::unique_ptr<CDocItem> CPrjDoc::DeleteResource(CResourceItem* item) {
  CPrjDocIterator at(this);
  const int position = at.GetItemIndex(item);
  std::unique_ptr<CDocItem> owned = RemoveItem(item);
  if (!owned) return nullptr;
  // Every object's state that used it lets go, and the item keeps where.
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
      if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos))) object->ReleaseStateImages(item);
  }
  if (item->GetObjectRefCount() != 0) {
    // Still held elsewhere (an animation's frame, a page's background):
    // it stays where it was.
    item->ApplyRestoreRecords();
    if (position <= 0)
      InsertItemAfter(nullptr, std::move(owned));
    else
      at.InsertItemAt(std::move(owned), position);
    return nullptr;
  }
  Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr, item);
  SetProjectModified(TRUE, TRUE);
  return owned;
}

void CPrjDoc::RefreshResourceUsers(CObjectResource* item) {
  auto* resource = dynamic_cast<CResourceItem*>(item);
  Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr, resource);
  for (int index = 0; CObjectPage* page = GetObjectPageAt(index); ++index) page->UpdateObjectViews(0, nullptr);
}

CResourceItem* CPrjDoc::RestoreResource(std::unique_ptr<CDocItem> owned, int position) {
  auto* item = dynamic_cast<CResourceItem*>(owned.get());
  if (!item) return nullptr;
  CPrjDocIterator it(this);
  if (CResourceItem* like = it.FindLikeResource(item)) {
    // An equal resource came in meanwhile: it takes the places.
    like->TakeRestoreRecords(*item);
    like->ApplyRestoreRecords();
    Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr, like);
    return like;
  }
  if (position <= 0) {
    InsertItemAfter(nullptr, std::move(owned));
  } else {
    CPrjDocIterator at(this);
    at.InsertItemAt(std::move(owned), position);
  }
  item->ApplyRestoreRecords();
  Notify(qv::document::CDocumentEvent::kResourceChanged, nullptr, item);
  SetProjectModified(TRUE, TRUE);
  return item;
}

BOOL CPrjDoc::CheckResourceNameFree(const CString& fileName) {
  CPrjDocIterator it(this);
  for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
    if (item->GetFileName().CompareNoCase(fileName) == 0) return FALSE;
  return TRUE;
}

int CPrjDoc::CountUnusedResources() { return static_cast<int>(UnusedResources(*this).size()); }

void CPrjDoc::DeleteUnusedResources() {
  if (GetModifiedFlag() || IsModified()) {
    if (AppMessageBox("The project must be saved before you can perform this action. Save now and then delete the "
                      "unused resources ?",
                      MB_YESNO) != IDYES)
      return;
    if (!OnSaveDocument(CString(GetProjectFilePath()))) return;
  }
  auto step = std::make_unique<CActionStep>();
  int removed = 0;
  for (CResourceItem* item : UnusedResources(*this)) {
    // The action takes the item out of the project and keeps it.
    PurgeRedoResource(item);
    auto action = std::make_unique<CActionResItem>(item, ACTION_DELETE_RESOURCES);
    if (!action->GetResourceItem() || ItemIsInProject(*this, item)) continue;
    step->AddAction(std::move(action));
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
