// A rich page deleted from a Kelvo Graphics project: what the other rich
// pages' containers hold of it, and what Undo gives back.
#include <algorithm>
#include <utility>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/docevents.h"
#include "qvdocument/prjkelvo.h"
#include "qvproperties/property.h"

namespace {

// The property kinds of a page list and of a subpage list.
constexpr int kPageList = 3;
constexpr int kSubpageList = 4;

}  // namespace

void CPrjItem::AddRemovedSubpageReference(RemovedSubpageReference reference) {
  m_removedRefs.push_back(std::move(reference));
}

std::vector<CPrjItem::RemovedSubpageReference> CPrjItem::TakeRemovedSubpageReferences() {
  return std::exchange(m_removedRefs, {});
}

int CPrjDoc::RemoveSubpageReferencesTo(CPrjItem* page) {
  if (!page || !IsKelvoGraphicsProject()) return 0;
  const CString name = page->GetPageName();
  int removed = 0;
  for (CPrjItem* other : GetKelvo().PageItems()) {
    if (other == page || !other->IsFlashPage() || other->IsSubpage()) continue;
    CFlashContainer& container = other->GetFlashContainer();
    auto& children = container.Children();
    bool changed = false;
    for (int index = 0; index < static_cast<int>(children.size());) {
      mySWF* child = children[static_cast<std::size_t>(index)].get();
      if (!child || child->Removed || !child->IsSubpageRef || child->Name != name) {
        ++index;
        continue;
      }
      // The reference's id and name are free while it is off the page.
      GetKelvo().ForgetKelvoObject(child->Guid, child->KelvoObjectId, other);
      std::erase(container.m_selection, child->SwfId);
      child->TreeItem = nullptr;
      page->AddRemovedSubpageReference(
          {other->GetPageName(), index, std::move(children[static_cast<std::size_t>(index)])});
      children.erase(children.begin() + index);
      changed = true;
      ++removed;
    }
    if (!changed) continue;
    other->SetModified(TRUE);
    // A page shown in its view loads its container again, without them;
    // the project tree lets their items go.
    Notify(qv::document::CDocumentEvent::kRichPageRefitted, other);
    Notify(qv::document::CDocumentEvent::kRichPageChanged, other);
  }
  if (removed) SetProjectModified(TRUE, TRUE);
  return removed;
}

void CPrjDoc::RemovePageFromContainers(CPrjItem* page) {
  if (!page || !IsKelvoGraphicsProject() || !page->IsFlashPage()) return;
  const CString name = page->GetPageName();
  page->ForgetClearedPageReferences();
  // The references that show it go from the other pages.
  RemoveSubpageReferencesTo(page);
  // Its controls' ids and names are free for the pages that stay.
  page->ReleaseKelvoObjectIds();
  // The project record's own lists (its hard keys' flips) first: an empty
  // page name stands for it.
  if (CProperty* root = GetProjectSWF().PropertyRoot) {
    CPropertyList lists;
    root->CollectPropertiesById(kPageList, lists, 1, 0);
    root->CollectPropertiesById(kSubpageList, lists, 1, 0);
    for (CProperty* list : lists) {
      if (list->GetValue() != name) continue;
      page->AddClearedPageReference({CString(), 0, list->GetKey(), list->GetName(), name, list->GetSelectedIndex()});
      list->SetSelectedIndex(0);
      list->SetValue("(None)");
      SetProjectModified(TRUE, TRUE);
    }
  }
  for (CPrjItem* other : GetKelvo().PageItems()) {
    if (other == page || !other->IsFlashPage()) continue;
    CFlashContainer& container = other->GetFlashContainer();
    container.ForgetSubpage(name);
    bool changed = false;
    for (const auto& child : container.Children()) {
      if (!child || child->Removed || !child->PropertyRoot) continue;
      CPropertyList lists;
      child->PropertyRoot->CollectPropertiesById(kPageList, lists, 1, 0);
      child->PropertyRoot->CollectPropertiesById(kSubpageList, lists, 1, 0);
      bool cleared = false;
      for (CProperty* list : lists) {
        if (list->GetValue() != name) continue;
        page->AddClearedPageReference(
            {other->GetPageName(), child->SwfId, list->GetKey(), list->GetName(), name, list->GetSelectedIndex()});
        list->SetSelectedIndex(0);
        list->SetValue("(None)");
        cleared = true;
      }
      if (!cleared) continue;
      if (container.m_bPageLoaded) container.UpdateChildXml(*child);
      changed = true;
    }
    if (changed) other->SetModified(TRUE);
  }
}

void CPrjDoc::RestorePageReferences(CPrjItem* page) {
  if (!page) return;
  // A rich page brought back takes its controls' ids and names again.
  if (IsKelvoGraphicsProject() && page->IsFlashPage()) GetKelvo().RegisterPageKelvoObjects(*page, true);
  std::vector<CPrjItem*> changed;
  std::vector<CPrjItem*> reloaded;
  // The references taken off the other pages go back to their places (the
  // last taken first, so that each place is as it was).
  std::vector<CPrjItem::RemovedSubpageReference> references = page->TakeRemovedSubpageReferences();
  for (auto it = references.rbegin(); it != references.rend(); ++it) {
    CPrjItem* other = FindPageByName(it->pageName);
    if (!other || !other->IsFlashPage() || !it->record) continue;
    auto& children = other->GetFlashContainer().Children();
    const int index = std::clamp(it->index, 0, static_cast<int>(children.size()));
    mySWF& back = **children.insert(children.begin() + index, std::move(it->record));
    back.PageItem = other;
    GetKelvo().RegisterRestoredKelvoObject(back, back, *other);
    if (std::find(reloaded.begin(), reloaded.end(), other) == reloaded.end()) reloaded.push_back(other);
  }
  for (CPrjItem* other : reloaded) {
    other->SetModified(TRUE);
    Notify(qv::document::CDocumentEvent::kRichPageRefitted, other);
    Notify(qv::document::CDocumentEvent::kRichPageChanged, other);
  }
  for (const CPrjItem::ClearedPageReference& reference : page->GetClearedPageReferences()) {
    if (reference.pageName.IsEmpty()) {
      CProperty* root = GetProjectSWF().PropertyRoot;
      CProperty* list = !root                     ? nullptr
                        : reference.key.IsEmpty() ? root->FindPropertyByName(reference.name, 1)
                                                  : root->FindPropertyByKey(reference.key, 0);
      if (list && list->GetValue() == "(None)") {
        list->SetValue(reference.value);
        list->SetSelectedIndex(reference.selected);
        SetProjectModified(TRUE, TRUE);
      }
      continue;
    }
    CPrjItem* other = FindPageByName(reference.pageName);
    if (!other || !other->IsFlashPage()) continue;
    CFlashContainer& container = other->GetFlashContainer();
    mySWF* child = container.FindChildById(reference.controlId);
    if (!child || child->Removed || !child->PropertyRoot) continue;
    CProperty* list = reference.key.IsEmpty() ? nullptr : child->PropertyRoot->FindPropertyByKey(reference.key, 0);
    if (!list) list = child->PropertyRoot->FindPropertyByName(reference.name, 1);
    // A list the designer set meanwhile keeps its choice.
    if (!list || list->GetValue() != "(None)") continue;
    list->SetValue(reference.value);
    list->SetSelectedIndex(reference.selected);
    if (container.m_bPageLoaded) container.UpdateChildXml(*child);
    if (std::find(changed.begin(), changed.end(), other) == changed.end()) changed.push_back(other);
  }
  for (CPrjItem* other : changed) other->SetModified(TRUE);
  page->ForgetClearedPageReferences();
}
