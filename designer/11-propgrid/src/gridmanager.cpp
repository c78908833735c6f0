// The grid manager: binding the selection, refreshing the grid, building
// trees from the panel definitions, and the row operations.
#include <climits>
#include <cerrno>
#include "qvpropgrid/gridmanager.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvobjects/script.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvproperties/catalogueids.h"

namespace prop = qv::propgrid::prop;
namespace setting = qv::propgrid::setting;

namespace {

CPrjItem* PageItemOf(const CDrawObj* object) { return object ? object->GetOwnerPageItem() : nullptr; }

// A subpage reference whose page is a popup window: the grid shows that
// window instead of the reference.
bool IsPopupReference(const CDrawObj* object) {
  const auto* reference = dynamic_cast<const CSubObject*>(object);
  if (!reference || object->GetClassID() != 10) return false;
  const auto* document = dynamic_cast<const CPrjDoc*>(object->GetDocument());
  // The page is looked up by name in the object's own project, so a reference to a page that does
  // not exist counts as an ordinary object.
  const CPrjItem* target = document ? document->FindPageByName(reference->GetSubpageName()) : nullptr;
  return target && target->IsPopupWindow();
}

// Makes a root its own root and parent and gives every row below it the
// owning object and page item.
void PlaceTree(CProperty* tree, CDrawObj* object, CPrjItem* page, const CString& name) {
  tree->SetRoot(tree);
  tree->SetOwningObject(object);
  tree->SetPageItem(page);
  tree->SetOwningObjectRecursive(object);
  // A null object marks the tree of a page: its rows then get the page as their owner instead.
  if (!object) tree->SetOwnerRecursive(page);
  tree->SetName(name);
}

}  // namespace

// Gives property rows a narrow way back into the manager. It holds a plain reference, so it must
// not be called once the manager is gone.
class CPropertyGridManager::ObjectListHost : public CProperty::IObjectListHost {
 public:
  explicit ObjectListHost(CPropertyGridManager& manager) : m_manager(manager) {}
  CDrawObj* FindChildObject(CDrawObj* owner, const CString& name) override {
    auto* control = dynamic_cast<CScript*>(owner);
    return control ? control->FindChildObject(name) : nullptr;
  }
  void ClearSelectedObjects() override { m_manager.m_selected.clear(); }
  // Adds to the selection rather than replacing it: to end up with a single object, call
  // ClearSelectedObjects first. The object must not be null.
  void SelectAndShowObject(CDrawObj* object) override {
    m_manager.m_selected.push_back(object);
    m_manager.ShowObjectProperties(object, dynamic_cast<CPrjDoc*>(object->GetDocument()), 0, nullptr, 0);
  }
  CProperty* GetCurrentTree() override { return m_manager.m_pCurrentTree; }
  void ApplyCurrentTree(CDrawObj* object) override {
    if (!m_manager.m_pCurrentTree) return;
    // Applying the whole tree must not change which state the object shows, so m_bShowsActive is
    // saved and put back. The no-state-copy setting ends at 0 whatever it was before the call.
    const int shownActive = object->m_bShowsActive;
    m_manager.SetNoStateCopy(1);
    m_manager.ApplyTreeToObject(m_manager.m_pCurrentTree, object, dynamic_cast<CPrjDoc*>(object->GetDocument()), 0);
    m_manager.SetNoStateCopy(0);
    object->m_bShowsActive = shownActive;
  }
  void ApplyRowToObject(CProperty* row, CDrawObj* object) override {
    m_manager.ApplyPropertyValue(object, row, dynamic_cast<CPrjDoc*>(object->GetDocument()), FALSE, 0, TRUE);
  }

 private:
  CPropertyGridManager& m_manager;
};

CPropertyGridManager::CPropertyGridManager() : m_pObjectListHost(std::make_shared<ObjectListHost>(*this)) {}

CProperty::IObjectListHost& CPropertyGridManager::GetObjectListHost() const { return *m_pObjectListHost; }

// The object has precedence over the page. If its document is not a CPrjDoc the result is null,
// without falling back to the page.
CPrjDoc* CPropertyGridManager::GetShownProject() const {
  if (m_pCurrentObject) return dynamic_cast<CPrjDoc*>(m_pCurrentObject->GetDocument());
  return m_pCurrentPage ? m_pCurrentPage->GetDocument() : nullptr;
}

// Only forgets what was shown. It does not empty the grid itself, as ClearGrid does, and it keeps
// the multi-selection tree for reuse.
void CPropertyGridManager::ShowNothing() {
  m_pCurrentObject = nullptr;
  m_pCurrentPage = nullptr;
  m_selected.clear();
  m_pCurrentTree = nullptr;
  m_pLastBuilt = nullptr;
  m_pSourceTree = nullptr;
  m_bPageShown = 0;
  m_bObjectShown = 0;
}

CPropertyGridManager::~CPropertyGridManager() {
  m_markedIds.clear();
  m_markedItems.clear();
  if (m_pMultiTree) m_pMultiTree->DeleteChildren();
  m_pMultiTree.reset();
  // m_pCurrentTree may point at the multi-selection tree freed just above, so it is dropped as
  // well. The objects belong to their documents and are merely forgotten.
  m_pCurrentTree = nullptr;
  m_selected.clear();
  m_pCurrentObject = nullptr;
}

namespace {

// A non-zero clear empties the list and ignores the text, so refilling a list takes one clearing
// call and then one call for each name.
void AddToNames(std::vector<CString>& names, const CString& text, int clear) {
  if (clear)
    names.clear();
  else
    names.push_back(text);
}

}  // namespace

void CPropertyGridManager::AddImportName(const CString& text, int clear) { AddToNames(m_importNames, text, clear); }
void CPropertyGridManager::AddImportName2(const CString& text, int clear) { AddToNames(m_importNames2, text, clear); }
void CPropertyGridManager::AddImportName3(const CString& text, int clear) { AddToNames(m_importNames3, text, clear); }

// ---- Binding -------------------------------------------------------------------------------

void CPropertyGridManager::ShowObjectProperties(CDrawObj* object, CPrjDoc* document, BOOL noSummary,
                                                CProperty* valueSource, int buildArg) {
  // Without a document the navigation flag keeps the value of the project shown before.
  // HideNavigationGroupRow relies on it.
  if (document) m_bNavigation = pnlGetNavigation(document->GetPanelType().GetString());
  m_pCurrentObject = object;
  // The rows are those the shown project's panel gives the object.
  const qvpanelcaps::PanelRef& panel = document ? document->GetPanel()
                                       : object ? object->GetPanel()
                                                : qv::document::PanelOf(nullptr);
  // A null object forgets the current object and the selection but leaves the loaded rows in the
  // grid. ReloadPageProperties uses this to drop the old object before it shows a page.
  if (!object) {
    m_selected.clear();
    return;
  }
  if (!m_pGrid) return;
  // The project's link rows rebuild their lists through this grid now.
  if (document) document->SetShowingGrid(m_pObjectListHost);
  m_bPageTreeRequested = 0;
  m_bPageShown = 0;
  m_bObjectShown = 1;
  if (object->GetClassID() == kScriptedControlClassId) {
    // The shown control's design script runs (it may build the rows the
    // grid then shows).
    auto* control = static_cast<CScript*>(object);
    // Must run before the tree is fetched below, because the script may create the rows that are
    // then loaded.
    if (CScriptEngineHooks* hooks = control->GetEngineHooks()) hooks->Ensure(control);
    // The control shows the tree it keeps itself (its own, not the tree
    // the grid builds for other objects).
    m_pCurrentTree = control->GetPropertyTree();
    if (m_pCurrentTree) m_pGrid->LoadProperties(m_pCurrentTree);
    return;
  }
  m_pCurrentPage = PageItemOf(object);
  m_nSelectedCount = static_cast<int>(m_selected.size());
  // With several objects selected, the last one stands for them all, whatever object was passed
  // in. A set noSummary turns this off, which is how OnSelectionChanged gets a tree built for each
  // object in turn.
  if (m_nSelectedCount > 1 && !noSummary) m_pCurrentObject = m_selected.back();
  CString name = m_pCurrentObject->GetObjectName();
  if (name.IsEmpty()) name = m_pCurrentObject->GetTypeName();

  // The tree is built once and then kept by the object, so later calls only place it again and
  // refresh its values.
  CProperty* tree = m_pCurrentObject->GetPropertyTree();
  if (!tree) {
    auto root = std::make_unique<CProperty>(0, "Object", nullptr, 1);
    if (!BuildObjectTree(panel, root.get(), m_pCurrentObject->GetClassID(), TRUE, buildArg)) {
      // The root is freed on return, so m_pLastBuilt must not be left pointing at it. Building
      // fails when the panel has no definitions for this class id.
      if (m_pLastBuilt == root.get()) m_pLastBuilt = nullptr;
      m_pCurrentObject = nullptr;
      m_pCurrentTree = nullptr;
      ClearGrid(document);
      return;
    }
    tree = root.get();
    // The object now owns the tree. The raw pointer taken just before stays valid, because the
    // move hands over ownership and not the address.
    m_pCurrentObject->SetPropertyTree(std::move(root));
  }
  // RefreshGrid does nothing while the grid counts as loaded, so clearing the flag is what lets
  // the next refresh read the new rows.
  m_pGrid->SetLoaded(FALSE);
  m_pCurrentTree = tree;
  PlaceTree(tree, m_pCurrentObject, m_pCurrentPage, name);
  // With a value source the rows take over its values; otherwise they are read from the object.
  // UpdateObjectValues writes into m_pCurrentTree, which is why that was set first.
  if (valueSource)
    tree->CopyFrom(*valueSource);
  else
    UpdateObjectValues(m_pCurrentObject);

  if (!m_pMultiTree) {
    m_pMultiTree = std::make_unique<CProperty>(0, "Object", nullptr, 1);
    m_pMultiTree->SetRoot(m_pMultiTree.get());
    m_pMultiTree->CloneChildrenFrom(tree, 1);
  }
  // A single selection starts the multi-selection tree afresh as a copy of this object's rows, so
  // that rows removed for an earlier selection come back.
  if (m_nSelectedCount == 1) {
    m_bSyncStates = 0;
    m_pMultiTree->DeleteChildren();
    m_pMultiTree->SetRoot(m_pMultiTree.get());
    m_pMultiTree->CloneChildrenFrom(tree, 1);
    PlaceTree(m_pMultiTree.get(), m_pCurrentObject, m_pCurrentPage, name);
  }
  if (m_nSelectedCount > 1 && !noSummary) {
    CString caption;
    caption.Format("%d Selected (last = %s)", m_nSelectedCount, name.GetString());
    // The rows are owned by the first selected object, while the caption names the last: three
    // objects ending with Lamp give "3 Selected (last = Lamp)". No rows are copied here; the loop
    // below only marks or removes those already in the tree.
    PlaceTree(m_pMultiTree.get(), m_selected.front(), m_pCurrentPage, caption);
    // A value is shared only when every selected object has it.
    for (CDrawObj* other : m_selected)
      if (other->GetPropertyTree()) MarkDifferingRows(m_pMultiTree.get(), other);
    m_pCurrentTree = m_pMultiTree.get();
  }
  m_pGrid->ShowPropertyHelp(m_pCurrentTree);
  CProperty* first = m_pCurrentTree->GetFirstChild();
  if (first && first->GetPropertyId() == 2) m_bSyncStates = object->m_bSyncStates;
  SetSourceTree(m_pCurrentTree);
}

// Copies the rows of the first selected object and then compares them with every selected object.
// The objects need their trees by then, since MarkDifferingRows gives up on one without a tree;
// OnSelectionChanged builds them beforehand.
void CPropertyGridManager::BuildMultiSelectTree() {
  if (!m_pMultiTree) m_pMultiTree = std::make_unique<CProperty>(0, "Object", nullptr, 1);
  m_nSelectedCount = static_cast<int>(m_selected.size());
  if (m_nSelectedCount == 0) return;
  CString lastName = m_selected.back()->GetObjectName();
  CString caption;
  caption.Format("%d Selected (last = %s)", m_nSelectedCount, lastName.GetString());
  CDrawObj* first = m_selected.front();
  if (CProperty* cached = first->GetPropertyTree()) {
    m_pMultiTree->DeleteChildren();
    m_pMultiTree->SetRoot(m_pMultiTree.get());
    m_pMultiTree->CloneChildrenFrom(cached, 1);
  }
  PlaceTree(m_pMultiTree.get(), first, m_pCurrentPage, caption);
  for (CDrawObj* object : m_selected) MarkDifferingRows(m_pMultiTree.get(), object);
}

// Compares the rows under node with those of another object, removes the ones it lacks and marks
// the ones whose values differ. A null object stands for the last one selected. Returns the number
// of children left in node, 0 when nothing is selected, or -1 when there is no current object or
// no tree to compare with.
int CPropertyGridManager::MarkDifferingRows(CProperty* node, CDrawObj* other) {
  if (!other) {
    if (m_selected.empty()) return 0;
    other = m_selected.back();
  }
  if (!m_pCurrentObject || !other->GetPropertyTree()) return -1;
  const CProperty* otherTree = other->GetPropertyTree();
  // Collected first and removed afterwards, so that the walk never visits
  // a removed row.
  std::vector<CProperty*> missing;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* row = node->GetChildAt(i);
    // Rows of kind 0 are groups: they are walked into, and stay even if all their rows are
    // removed.
    if (row->GetKind() == 0) {
      if (MarkDifferingRows(row, other) == -1) return -1;
      continue;
    }
    const CProperty* theirs = otherTree->FindPropertyByIdAndItem(row->GetPropertyId(), row->GetItemNumber(), 1);
    // Frame rows are removed for a multiple selection even when the other object has them.
    if (!theirs || row->GetPropertyId() == prop::Frame) {
      missing.push_back(row);
      continue;
    }
    CString mine = row->GetValue(), their = theirs->GetValue();
    // In rows of kind 17 the percent sign does not count, so 50% and 50 are equal.
    if (row->GetKind() == 17) {
      mine.Remove('%');
      their.Remove('%');
    }
    // A mark set for an earlier object stays: with the values A, A and B the third comparison
    // marks the row, and no later match takes the mark away. An empty value counts as differing
    // even if both are empty.
    bool differs = mine.IsEmpty() || mine != their || row->IsValuesDiffer();
    // For a colour row the flag is part of the value, so equal texts with different flags still
    // differ.
    if (row->GetKind() == 12 && row->GetColorFlag() != theirs->GetColorFlag()) differs = true;
    if (differs) row->SetValuesDiffer(1);
  }
  for (CProperty* row : missing) node->DeleteChild(row);
  return node->GetChildCount();
}

void CPropertyGridManager::ShowPageProperties(CPrjItem* page, BOOL requested) {
  // This request outlives the call until ShowObjectProperties resets it. While neither a page nor
  // an object is shown, GetSelectionKind reads it as 40 and returns 31.
  if (requested == 1) m_bPageTreeRequested = 1;
  m_pCurrentPage = page;
  if (!page) return;
  const qvpanelcaps::PanelRef& panel = qv::document::PanelOf(page->GetDocument());
  if (CPrjDoc* document = page->GetDocument()) m_bNavigation = pnlGetNavigation(document->GetPanelType().GetString());
  if (!m_pGrid) return;
  m_nSelectedCount = static_cast<int>(m_selected.size());
  m_pCurrentObject = nullptr;
  m_bPageShown = 1;
  m_bObjectShown = 0;
  // The page's tree image index serves as its object id in the panel definitions, just as the
  // class id does for an object.
  const int kind = page->GetTreeImageIndex();
  CProperty* tree = page->GetPropertyTree();
  if (!tree) {
    auto root = std::make_unique<CProperty>(0, "PageItem", nullptr, 1);
    const CPrjItem* saved = m_pCurrentPage;
    if (!BuildObjectTree(panel, root.get(), kind, TRUE, 0)) {
      if (m_pLastBuilt == root.get()) m_pLastBuilt = nullptr;
      m_pCurrentPage = nullptr;
      m_pCurrentTree = nullptr;
      ClearGrid(page->GetDocument());
      return;
    }
    (void)saved;
    tree = root.get();
    page->SetPropertyTree(std::move(root));
  }
  m_pGrid->SetLoaded(FALSE);
  // The rows are placed and shown here, but their values are not read from the page. A caller that
  // needs current values calls RefreshTreeValues next, as ReloadPageProperties does.
  m_pCurrentTree = tree;
  PlaceTree(tree, nullptr, page, page->GetPageName());
  m_pGrid->ShowPropertyHelp(tree);
  m_bSyncStates = 0;
}

// Shows a page in place of whatever is current. The order matters: the old object is forgotten,
// the page's tree is made current, its values are read, and only then does the grid load it.
void CPropertyGridManager::ReloadPageProperties(CPrjItem* page) {
  if (!page || !page->GetDocument()) return;
  CProperty* tree = m_pCurrentTree ? m_pCurrentTree : page->GetPropertyTree();
  if (tree)
    if (CProperty* groups = tree->FindPropertyByIdAndItem(prop::GroupList, 0, 0))
      while (groups->GetChildCount() > 1) groups->DeleteChild(groups->GetLastChild());
  m_pCurrentObject = nullptr;
  // The page becomes its project's current page; no object is current.
  page->GetDocument()->SetPropertyPage(page);
  page->GetDocument()->SetPropertyObject(nullptr);
  ShowObjectProperties(nullptr, page->GetDocument(), 0, nullptr, 0);
  ShowPageProperties(page, 0);
  RefreshTreeValues(page, 0);
  // This loads the rows only because the two calls before it cleared the grid's loaded flag.
  RefreshGrid(2);
}

void CPropertyGridManager::RemoveFromSelection(CDrawObj* object) {
  // Removes every occurrence, so an object that was added twice does not linger.
  std::erase(m_selected, object);
  if (m_pCurrentObject == object) m_pCurrentObject = nullptr;
  // The object may be on its way out: it is no longer the one to show.
  // What shows instead is its own project's current object, never one of
  // another open project.
  CPrjDoc* document = object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr;
  if (!document) return;
  // Has to come before the project's current object is read below, or the object being removed
  // would be shown again.
  if (document->GetPropertyObject() == object) document->SetPropertyObject(nullptr);
  if (CDrawObj* current = document->GetPropertyObject()) ShowObjectProperties(current, document, 0, nullptr, 0);
}

// Refills m_selected from the view and returns the last object kept, or null if none is. Left out
// are popup references, scripted controls and objects flagged m_bNoGrid, since they do not take
// part in a multiple selection.
CDrawObj* CPropertyGridManager::CollectSelectableObjects(CDrawView* view) {
  m_selected.clear();
  if (!view) return nullptr;
  CDrawObj* last = nullptr;
  const CObjectSelection& selection = view->GetSelection();
  for (POSITION pos = selection.GetHeadPosition(); pos;) {
    auto* object = dynamic_cast<CDrawObj*>(selection.GetNext(pos));
    if (!object || IsPopupReference(object) || object->GetClassID() == kScriptedControlClassId || object->m_bNoGrid)
      continue;
    m_selected.push_back(object);
    last = object;
  }
  return last;
}

// Works out which object the grid should show after a selection change, builds missing trees and
// refreshes the grid. The two in/out values are optional: a non-zero changed forces a refresh, and
// count is the selection size the caller knew. Without them a refresh is forced and the size of
// m_selected is used.
void CPropertyGridManager::OnSelectionChanged(CDrawObj* object, unsigned* changedInOut, int* countInOut) {
  if (!object || !object->GetDocument()) return;
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(object->GetDocument());
  CPrjItem* page = PageItemOf(object);
  CDrawView* view = page ? page->GetView() : nullptr;
  // The project's current object counts as shown only while the grid
  // still shows it (another project's object may have been shown since).
  CDrawObj* previous = document ? document->GetPropertyObject() : nullptr;
  if (previous != m_pCurrentObject) previous = nullptr;
  if (document) document->SetPropertyPage(nullptr);
  unsigned changed = changedInOut ? *changedInOut : 1;
  // Read before the selection is collected again, because CollectSelectableObjects overwrites
  // m_selected.
  const int previousCount = countInOut ? *countInOut : static_cast<int>(m_selected.size());
  int count = previousCount;

  // The object to show.
  CDrawObj* chosen = object;
  const bool scripted = object->GetClassID() == kScriptedControlClassId;
  // A selected scripted control is shown alone, so the list is emptied. If the view no longer has
  // it selected, the view's own selection decides what is shown.
  if (scripted && (!view || view->GetSelection().Find(object))) {
    m_selected.clear();
  } else if (view) {
    chosen = CollectSelectableObjects(view);
    // Every selected object may have been filtered out. The last one is then taken anyway, so that
    // a lone popup reference or scripted control can still be shown.
    if (!chosen && !view->GetSelection().IsEmpty()) chosen = dynamic_cast<CDrawObj*>(view->GetSelection().GetTail());
  } else {
    m_selected = {object};
  }

  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kNoNotify);
  if (!chosen) {
    ClearGrid(document);
    // Nothing is left to show, so the change reported is whether anything was selected before.
    changed = previousCount != 0 ? 1 : 0;
    count = 0;
  } else if (chosen->GetClassID() == kScriptedControlClassId) {
    busy.ShowWaitCursor();
    ShowObjectProperties(chosen, document, 0, nullptr, 0);
    // This also resets the project's current object and empties the grid, which is why both are
    // set again below. m_pCurrentTree is not touched and stays the control's own tree.
    ClearGrid(document);
    // Cleared of rows, the grid shows the control: it is the current object.
    if (document) {
      document->SetPropertyPage(nullptr);
      document->SetPropertyObject(chosen);
    }
    // The control shows the tree it keeps itself.
    CProperty* own = static_cast<CScript*>(chosen)->GetPropertyTree();
    if (m_pGrid && own) m_pGrid->LoadProperties(own);
    changed = 0;
  } else {
    bool built = false;
    // Walks a copy, because ShowObjectProperties clears m_selected when a tree cannot be built,
    // and that would break a loop over m_selected itself. The check on the emptied list then ends
    // the loop.
    const std::vector<CDrawObj*> others = m_selected;
    for (CDrawObj* other : others) {
      if (m_selected.empty()) break;
      if (other == chosen || other->GetClassID() == kScriptedControlClassId || other->GetPropertyTree()) continue;
      if (!built) busy.ShowWaitCursor();
      built = true;
      // The third argument sets noSummary, so that this object itself becomes current and gets its
      // tree instead of the last selected one.
      ShowObjectProperties(other, dynamic_cast<CPrjDoc*>(other->GetDocument()), 1, nullptr, 0);
    }
    if (built) BuildMultiSelectTree();
    // A different number of selected objects counts as a change even if the chosen object is the
    // same, because the shared rows and the caption depend on the whole selection.
    if (static_cast<int>(m_selected.size()) != previousCount) {
      changed = 1;
      count = static_cast<int>(m_selected.size());
    }
    // The same object with an unchanged selection leaves the grid alone.
    if (chosen != previous || changed) {
      if (IsPopupReference(chosen)) {
        m_selected.clear();
        auto* reference = dynamic_cast<CSubObject*>(chosen);
        if (CPrjItem* target = document ? document->FindPageByName(reference->GetSubpageName()) : nullptr)
          ReloadPageProperties(target);
        if (page) page->UpdateViews(ViewUpdate::kEverything, nullptr);
      } else {
        ShowObjectProperties(chosen, document, 0, nullptr, 0);
        if (document) {
          document->SetPropertyPage(nullptr);
          document->SetPropertyObject(chosen);
        }
        if (m_selected.size() == 1 && m_pCurrentTree) {
          // The tree is a root, so SetSiblingsVisible acts on its own top-level rows: a protected
          // object has them hidden, any other has them shown and its values read again.
          if (chosen->IsProtected()) {
            SetSiblingsVisible(m_pCurrentTree, 0, 0, 1);
          } else {
            SetSiblingsVisible(m_pCurrentTree, 0, 1, 1);
            UpdateObjectValues(chosen);
          }
        }
      }
      RefreshGrid(2);
      // The grid is up to date, so the caller is told that no further refresh is needed.
      changed = 0;
    }
  }
  if (changedInOut) *changedInOut = changed;
  if (countInOut) *countInOut = count;
}

void CPropertyGridManager::ClearSelectedObjects() {
  m_selected.clear();
  m_pCurrentObject = nullptr;
}

// Empties the grid and the selection. Without a document the current page is kept. m_pCurrentTree
// keeps its value in either case, so a caller that drops the tree resets it itself, as
// ShowObjectProperties does when building fails.
void CPropertyGridManager::ClearGrid(CPrjDoc* document) {
  ClearSelectedObjects();
  if (document) {
    // Nothing is shown: the project forgets its current page and object
    // too, so that nothing forgotten is shown again later.
    m_pCurrentPage = nullptr;
    document->SetPropertyPage(nullptr);
    document->SetPropertyObject(nullptr);
  }
  if (m_pGrid) m_pGrid->LoadProperties(nullptr);
}

// Mode lists are emptied for every state, but list items and frames only for the state passed in.
void CPropertyGridManager::ClearListRows(int state) {
  if (!m_pCurrentTree) return;
  for (int s = 1; s <= prop::kStateCount; ++s)
    if (CProperty* row = m_pCurrentTree->FindPropertyByIdAndItem(prop::ModeList + GetStateOffset(s), 0, 0))
      row->DeleteChildren();
  const int offset = GetStateOffset(state);
  for (int id : {prop::ListItems + offset, prop::Frames + offset})
    if (CProperty* row = m_pCurrentTree->FindPropertyByIdAndItem(id, 0, 0)) row->DeleteChildren();
}

// Ignored while m_bKeepSourceTree is set. A null tree also forgets the ids marked as changed,
// while switching to another tree keeps them.
void CPropertyGridManager::SetSourceTree(CProperty* tree) {
  if (m_bKeepSourceTree) return;
  m_pSourceTree = tree;
  if (!tree) m_changedIds.clear();
}

// Maps what is shown to another numbering. An object has precedence over a page, and both use the
// same table: an object of class 10 gives 16, a page with image index 39 gives 5. Nothing shown,
// or a number not listed, gives 0.
int CPropertyGridManager::GetSelectionKind() const {
  int value = 0;
  if (m_bObjectShown)
    value = m_pCurrentObject ? m_pCurrentObject->GetClassID() : 0;
  else if (m_bPageShown)
    value = m_pCurrentPage ? m_pCurrentPage->GetTreeImageIndex() : 0;
  else
    value = m_bPageTreeRequested ? 40 : 0;
  switch (value) {
    case 1:
    case 20: return 3;
    case 2: return 2;
    case 4: return 12;
    case 5: return 17;
    case 6:
    case 18: return 8;
    case 7:
    case 17: return 15;
    case 10: return 16;
    case 11: return 11;
    case 12: return 6;
    case 13: return 4;
    case 14: return 18;
    case 15: return 20;
    case 16: return 13;
    case 19: return 10;
    case 21: return 27;
    case 22: return 26;
    case 23: return 19;
    case 24: return 14;
    case 25: return 1;
    case 27: return 9;
    case 32: return 22;
    case 33: return 21;
    case 34: return 28;
    case 35: return 25;
    case 36:
    case 39: return 5;
    case 37: return 29;
    case 38: return 30;
    case 40: return 31;
    default: return 0;
  }
}

// ---- Refresh -----------------------------------------------------------------------------------

int CPropertyGridManager::RefreshGrid(int mode) {
  if (!m_pCurrentTree || !m_pGrid) return 0;
  // A non-zero result means the grid was already loaded and nothing was read again. Callers that
  // need a reload clear the flag first.
  if (m_pGrid->IsLoaded()) return m_pGrid->IsLoaded();
  // The tree is read again where it was left.
  CProperty* tree = m_pCurrentTree;
  // Taken before the grid is reloaded, so that the selected line and scroll position restored
  // afterwards are the ones the tree was left with.
  const int line = tree->GetRememberedRow(), top = tree->GetRememberedTopRow();
  switch (mode) {
    case 0: break;
    case 1:
      m_pGrid->LoadProperties(tree);
      m_pGrid->RestoreSelectedRow(line, top);
      break;
    case 2:
      // Mode 2 empties the grid before it loads the tree, where mode 1 loads over what is there.
      m_pGrid->LoadProperties(nullptr);
      m_pGrid->LoadProperties(tree);
      m_pGrid->RestoreSelectedRow(line, top);
      break;
    default: return 0;
  }
  // Mode 0 does not set the flag, so a later call with mode 1 or 2 still loads the tree.
  if (mode == 1 || mode == 2) m_pGrid->SetLoaded(TRUE);
  return 0;
}

// Returns 1 for a read-only row, which is not redrawn, and 0 in all other cases. While the grid is
// not loaded there is nothing to redraw: the next RefreshGrid reads the row anyway.
int CPropertyGridManager::RefreshPropertyRow(CProperty* row) {
  if (!row) return 0;
  if (row->IsReadOnly()) return 1;
  if (!m_pGrid || !m_pGrid->IsLoaded()) return 0;
  m_pGrid->RedrawRow(row);
  return 0;
}

// A null object means the current one. The values go into m_pCurrentTree, whichever tree that is,
// so the object's tree has to be made current first.
void CPropertyGridManager::UpdateObjectValues(CDrawObj* object) {
  if (!object) object = m_pCurrentObject;
  if (!m_pCurrentTree || !object) return;
  // A scripted control's rows are its own tree: the grid reads them again
  // (its design script may have added rows).
  if (object->GetClassID() == kScriptedControlClassId) {
    if (m_pGrid && m_pCurrentTree == static_cast<CScript*>(object)->GetPropertyTree()) m_pGrid->SetLoaded(FALSE);
    return;
  }
  RefreshObjectRows(m_pCurrentTree, object);
  if (m_pGrid) m_pGrid->SetLoaded(FALSE);
}

// Makes the page's tree the current one as a side effect. The tree must already exist, since a
// page without one is left alone and nothing is built here.
void CPropertyGridManager::RefreshTreeValues(CPrjItem* page, int mode) {
  if (!page) page = m_pCurrentPage;
  if (!page || !page->GetPropertyTree()) return;
  m_pCurrentTree = page->GetPropertyTree();
  RefreshPageValueRows(m_pCurrentTree, page, mode);
  if (m_pGrid) m_pGrid->SetLoaded(FALSE);
}

// ---- Building trees ------------------------------------------------------------------------------

int CPropertyGridManager::GetStateOfDefinitionId(int id) {
  if (id < prop::kStateGroup) return 0;
  for (int s = 1; s <= prop::kStateCount; ++s)
    if (id < prop::kStateGroup + s * prop::kStateIdSpan) return s;
  return 0;
}

// Several definitions can be parts of one property, and this gives the id they share. The id
// passed in must already be free of its state offset. Both ends of a range belong to it, so Shape
// + 2 gives Shape; an id in no range comes back unchanged.
int CPropertyGridManager::GroupedPropertyId(int l) {
  struct Range {
    int from, to, id;
  };
  // A row's first id, the number of parts after it, and the row they
  // are shown as.
  static constexpr Range kRanges[] = {
      {prop::Shape, prop::Shape + 2, prop::Shape},
      {prop::Style, prop::Style + 1, prop::Style},
      {prop::StateStyle, prop::StateStyle + 2, prop::StateStyle},
      {prop::FaceColour, prop::FaceColour + 5, prop::FaceColour},
      {prop::FaceColourFlag, prop::FaceColourFlag + 9, prop::FaceColourFlag},
      {prop::FrameColour, prop::FrameColour + 4, prop::FrameColour},
      {prop::FrameColourFlag, prop::FrameColourFlag + 4, prop::FrameColourFlag},
      {prop::FaceColourOther, prop::FaceColourOther + 3, prop::FaceColourOther},
      {prop::ExtraColour, prop::ExtraColour + 3, prop::ExtraColour},
      {prop::ExtraColourFlag, prop::ExtraColourFlag + 8, prop::ExtraColourFlag},
      {prop::RowGroup1120, prop::RowGroup1120 + 3, prop::RowGroup1120},
      {prop::RowGroup1133, prop::RowGroup1133 + 3, prop::RowGroup1133},
      {prop::BarOrLine, prop::BarOrLine + 1, prop::BarOrLine},
      {prop::PadType, prop::PadType + 2, prop::PadType},
      {prop::TextColour, prop::TextColour + 3, prop::TextColour},
      {prop::TextColourFlag, prop::TextColourFlag, prop::TextColourFlag},
      {prop::RowGroup1437, prop::RowGroup1437 + 2, prop::TextColourFlag},
      {prop::TextSector, prop::TextSector + 2, prop::TextSector},
      {prop::TextStyle, prop::TextStyle + 2, prop::TextStyle},
      {prop::ScrollVertical, prop::ScrollVertical + 2, prop::ScrollVertical},
      {prop::VideoInput, prop::VideoInput + 6, prop::VideoInput},
      {prop::VideoInput + 9, prop::VideoInput + 9, prop::VideoInput},
      {prop::VideoEffect, prop::VideoEffect + 1, prop::VideoEffect},
      {prop::VideoEffectDirection, prop::VideoEffectDirection + 1, prop::VideoEffectDirection},
      {prop::AnimationDither, prop::AnimationDither + 1, prop::AnimationDither},
      {prop::ForwardType, prop::ForwardType + 1, prop::ForwardType},
      {prop::ReverseType, prop::ReverseType + 1, prop::ReverseType},
      {prop::FeedbackSetsHigh, prop::FeedbackSetsHigh + 1, prop::FeedbackSetsHigh},
  };
  for (const Range& r : kRanges)
    if (l >= r.from && l <= r.to) return r.id;
  return l;
}

int CPropertyGridManager::BuildObjectTree(const qvpanelcaps::PanelRef& panel, CProperty* root, int objectId,
                                          BOOL remember, int skipSelection) {
  const int count = panel.GetObjPropCount(objectId);
  if (count == 0) return 0;
  // AddDefinitionRow hangs rows without a parent under m_pLastBuilt, so a remembered root must be
  // set before the first row is added.
  if (remember) m_pLastBuilt = root;
  PanelPropertyRecord record;
  pnlSetCurrectObjID(objectId);
  // Reads records 1 to count - 1 and skips any the panel cannot deliver. The result is the panel's
  // count and not the number of rows made, so callers can only tell zero from non-zero.
  for (int index = 1; index < count; ++index) {
    // Starts each record afresh so that nothing carries over from the one before, with
    // synchronized preset to 1 for definitions that do not set it.
    record = PanelPropertyRecord();
    record.synchronized = 1;
    record.placementId = 0;
    if (!panel.GetObjPropData(&record, index)) continue;
    // For id 39 the groups of states 3 and 4 get names of their own.
    if (objectId == 39 && record.id == prop::kStateGroup + 2 * prop::kStateIdSpan) record.name = "Highlighted";
    if (objectId == 39 && record.id == prop::kStateGroup + 3 * prop::kStateIdSpan) record.name = "Selected";
    AddDefinitionRow(panel, &record, root, skipSelection);
  }
  // AddDefinitionRow writes a state number into the parent of each row, and that may be the root,
  // so it is reset once all rows are in.
  root->SetStateNumber(0);
  return count;
}

// Turns one panel definition into a row of the tree. Returns 1 if a row was added and 0 if the
// definition does not apply to this panel or its kind is not handled.
int CPropertyGridManager::AddDefinitionRow(const qvpanelcaps::PanelRef& panel, PanelPropertyRecord* def,
                                           CProperty* root, int skipSelection) {
  const int id = def->id;
  if (id >= setting::PageRows + setting::DisplayRowsFirst && id <= setting::PageRows + setting::DisplayRowsLast)
    return 0;
  int kind = def->kind;
  // Mode lists and mode rows become groups in every state, whatever kind the panel gives, because
  // other rows are placed under them.
  for (int s = 1; s <= prop::kStateCount; ++s)
    if (id == prop::ModeList + GetStateOffset(s) || id == prop::ModeRow + GetStateOffset(s)) kind = 0;
  if (id >= prop::DynamicGraphicFirst && id <= prop::VideoFirst && !panel.HasDynamicGraphic()) return 0;
  char buffer[PNL_TEXT_SIZE] = {};
  // Video rows are kept if any one of the three checks finds a source.
  const bool video = panel.GetFirstVideoInputSource(buffer, sizeof buffer) ||
                     panel.IsPropSupport(pnl::kPropStreamUrlSource, 0, -1) == 2 || panel.GetVideoSourceType() == 7;
  if (!video && id >= prop::VideoFirst && id <= prop::VideoLast) return 0;
  // A vertical list's images are the same in every state.
  for (int s = 1; s <= prop::kStateCount; ++s)
    if (id == prop::Image + GetStateOffset(s) && m_pCurrentObject && m_pCurrentObject->GetClassID() == 39)
      def->synchronized = 1;
  int parentId = def->parentId;
  // These four parents are only headings for whole sets of rows, so their children go to the top
  // level of the tree.
  if (parentId == setting::PageRows || parentId == setting::SubpageRows || parentId == setting::SystemBarRows ||
      parentId == setting::PopupRows)
    parentId = 0;
  const int state = GetStateOfDefinitionId(parentId);
  // The search uses the raw id because grouped rows share a property id. A parent has to be
  // defined before its children: if it is not found, the row lands on the top level.
  CProperty* parent = parentId > 1 ? root->FindPropertyByRawId(parentId) : nullptr;
  if (!parent) parent = m_pLastBuilt ? m_pLastBuilt : root;
  parent->SetStateNumber(state);
  const int item = parent->GetItemNumber();
  const int offset = GetStateOffset(state);
  // The id without its state offset, so that one set of comparisons serves all states.
  const int local = id - offset;
  if (skipSelection == 1 && (local == prop::ObjectName || (local >= prop::kPositionGroup && local <= prop::LineTop)))
    return 0;
  // Definitions of any other kind get no row.
  const bool created = (kind >= 0 && kind <= 24) || kind == 33 || kind == 34 || kind == 36 || kind == 45 || kind == 47;
  if (!created) return 0;
  CProperty* row = parent->AddChildProperty(def->name.GetString(), "Create_ID_Name", kind, 1);
  if (kind == 12 && !def->defaultValue.IsEmpty()) {
    int r = 0, g = 0, b = 0;
    // All three parts must be read or the colour stays unset. COLORREF keeps red in the lowest
    // byte, so RGB(255,128,0) becomes 0x000080FF.
    if (std::sscanf(def->defaultValue.GetString(), "RGB(%d,%d,%d)", &r, &g, &b) == 3)
      row->SetColor(static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)));
  }
  int propertyId = id;
  const int grouped = GroupedPropertyId(local);
  // The row takes the shared id of its group, moved back to its state: Style + 1 in some state
  // becomes Style plus that state's offset. The raw id set below still tells the parts apart.
  if (grouped != local) propertyId = grouped + offset;
  if ((local >= prop::VideoInput && local <= prop::VideoInput + 6) || local == prop::VideoInput + 9) row->SetValue("");
  for (int rows : {setting::PageRows, setting::SubpageRows})
    if (id == rows + setting::Row24TextFirst || id == rows + setting::Row24TextSecond) row->SetEditorKind(16);
  row->SetPropertyId(propertyId);
  row->SetRawId(id);
  if (def->name != "Input Source") row->SetValue(def->defaultValue);
  row->SetChoiceList(def->choices);
  // The default also serves as the choice index. A text that does not begin with a number gives
  // index 0.
  row->SetSelectedIndex(std::atoi(def->defaultValue.GetString()));
  row->SetStateNumber(state);
  row->SetItemNumber(item);
  row->SetSynchronized(def->synchronized);
  row->SetOwningObject(nullptr);
  row->SetRoot(root);
  row->SetPageItem(m_pCurrentPage);
  row->SetSuppressed(def->shown == 0 ? 1 : 0);
  row->SetVisible(def->shown);
  if (propertyId - offset == prop::ModeList) {
    CString help;
    help.Format("%s\r\nPlease Note: In order to ADD a Mode make sure the Analog Join value is set.",
                def->help.GetString());
    row->SetDescription(help);
  } else {
    row->SetDescription(def->help);
  }
  // The row was added at the end and is now moved to the sibling whose raw id is named here,
  // within the same item. If several match, the last one counts; if none does, the row stays at
  // the end.
  if (def->placementId > 0) {
    CProperty* anchor = nullptr;
    for (int i = 0; i < parent->GetChildCount(); ++i) {
      CProperty* c = parent->GetChildAt(i);
      if (c->GetRawId() == def->placementId && c->GetItemNumber() == item && c != row) anchor = c;
    }
    if (anchor) {
      std::unique_ptr<CProperty> moved;
      // The parent hands over ownership through moved, which keeps the row alive between its
      // removal and its insertion.
      parent->RemoveChild(row, 0, 0, &moved);
      parent->InsertChild(std::move(moved), anchor, 3);
    }
  }
  // Needs the choice list and the index set above, so it comes last.
  if (kind == 10) row->FillChoicesFromList(row->GetSelectedIndex());
  return 1;
}

int CPropertyGridManager::IsModeNumberUsed(int number, const CDrawObjPropStateList* list) {
  if (!list) return 0;
  for (INT_PTR i = 0; i < list->GetCount(); ++i)
    if (const CDrawObjPropState* s = list->GetStateAt(static_cast<int>(i)))
      if (s->GetMode() == number) return 1;
  return 0;
}

namespace {

// State 1, and any number other than 2 to 4, gives the inactive list.
CDrawObjPropStateList* StateList(CDrawObj* object, int state) {
  switch (state) {
    case 2: return object->GetActiveStateList();
    case 3: return object->GetHighlightedInactiveStateList();
    case 4: return object->GetHighlightedActiveStateList();
    default: return object->GetInactiveStateList();
  }
}

}  // namespace

// Returns the lowest free mode number from 1 to 99: with 1, 2 and 4 in use it is 3. If all are
// taken the result is -1, and without a row or owning object it is 0. The loop runs on after the
// first hit so that m_modeUsed is filled completely.
int CPropertyGridManager::GetFirstFreeModeNumber(CProperty* row) {
  if (!row || !row->GetOwningObject()) return 0;
  const CDrawObjPropStateList* list = StateList(row->GetOwningObject(), row->GetStateNumber());
  int first = -1;
  for (int& used : m_modeUsed) used = 0;
  for (int n = 1; n <= 99; ++n) {
    m_modeUsed[n] = IsModeNumberUsed(n, list);
    if (!m_modeUsed[n] && first < 0) first = n;
  }
  return first;
}

// Unlike GetFirstFreeModeNumber this also offers 0. The free numbers are joined with a bar: if 0
// to 97 are in use, the text is "98|99". Without a row or owner it is empty.
void CPropertyGridManager::BuildFreeModeNumbers(CProperty* row) {
  m_strFreeModes.Empty();
  if (!row || !row->GetOwningObject()) return;
  const CDrawObjPropStateList* list = StateList(row->GetOwningObject(), row->GetStateNumber());
  for (int n = 0; n <= 99; ++n) {
    m_modeUsed[n] = IsModeNumberUsed(n, list);
    if (m_modeUsed[n]) continue;
    if (!m_strFreeModes.IsEmpty()) m_strFreeModes += "|";
    m_strFreeModes += FormatNumber(n);
  }
}

// ---- Row operations ------------------------------------------------------------------------------

int CPropertyGridManager::GetBasePropertyId(const CProperty* row) {
  return row ? row->GetPropertyId() - GetStateOffset(row->GetStateNumber()) : 0;
}

// On a panel without navigation the navigation group and the groups of states 3 and 4 are hidden.
// Read-only is set too, which makes RefreshPropertyRow pass over the row. Returns 1 only if the
// row was hidden.
int CPropertyGridManager::HideNavigationGroupRow(CProperty* row, int id) {
  if (m_bNavigation || !row) return 0;
  if (id != prop::NavigationGroup && id != prop::kStateGroup + 2 * prop::kStateIdSpan &&
      id != prop::kStateGroup + 3 * prop::kStateIdSpan)
    return 0;
  row->SetReadOnly(1);
  row->SetVisible(0);
  return 1;
}

CProperty* CPropertyGridManager::FindRow(int baseId, int item) const {
  if (!m_pCurrentTree) return nullptr;
  // Ids in the image range are moved to the graphic part being worked on; the offset of the
  // current state is added after that.
  if (baseId >= prop::Image && baseId <= prop::ImageListValue) baseId += m_nGraphicPartIds;
  return m_pCurrentTree->FindPropertyByIdAndItem(baseId + GetStateOffset(m_nCurrentState), item, 1);
}

int CPropertyGridManager::SetRowVisible(int baseId, int item, int show, int refresh) {
  CProperty* row = FindRow(baseId, item);
  if (!row) return 0;
  // A protected object overrides the request: its rows stay hidden even if the caller asks to show
  // them.
  if (row->GetOwningObject() && row->GetOwningObject()->IsProtected()) show = 0;
  row->SetVisible(show ? 1 : 0);
  if (!refresh) return 0;
  if (row->IsReadOnly()) return 1;
  return RefreshPropertyRow(row);
}

// The kind decides what is written: 0 the colour flag, 1 to 3 a choice, 4 a number as text, 5 only
// the index, 6 the sign, 7 the index and its text. Kinds 2 and 3 also show or hide the row, and an
// unknown kind writes nothing. Returns the row, or null if the current tree has none.
CProperty* CPropertyGridManager::SetRowValue(int baseId, int item, int kind, int value, int hide) {
  CProperty* row = FindRow(baseId, item);
  if (!row) return nullptr;
  switch (kind) {
    case 0: row->SetColorFlag(static_cast<WORD>(value & 0xFFFF)); break;
    case 1:
    case 2:
    case 3:
      // The choices are filled on first use, since the range check below needs their number.
      if (row->GetChoiceTexts().GetSize() == 0) row->FillChoicesFromList(row->GetSelectedIndex());
      row->SelectChoice(value);
      if (value < 0 || value >= row->GetChoiceTexts().GetSize()) row->SetValue(row->GetChoiceText(value));
      if (kind == 2) row->SetVisible(1);
      if (kind == 3) row->SetVisible(0);
      break;
    case 4: row->SetValue(FormatNumber(value)); break;
    case 5: row->SetSelectedIndex(value); break;
    case 6: {
      // The sign follows the value; the lowest number turns into the
      // highest (its negation has no int).
      int d = ParseNumber(row->GetValue());
      // Only the sign of value counts, and only if it differs: 5 with -1 becomes -5, -5 with 1
      // becomes 5, and 5 with 1 stays.
      if ((d >= 0 && value == -1) || (d < 0 && value == 1)) d = d == INT_MIN ? INT_MAX : -d;
      row->SetValue(FormatNumber(d));
      break;
    }
    case 7:
      if (row->GetChoiceTexts().GetSize() == 0) row->FillChoicesFromList(row->GetSelectedIndex());
      row->SetSelectedIndex(value);
      row->SetValue(row->GetChoiceTextAt(value));
      break;
    default: break;
  }
  if (hide) row->SetVisible(0);
  if (!row->IsReadOnly()) RefreshPropertyRow(row);
  return row;
}

// With a setFlag other than 1 the text is ignored and the row is only redrawn.
CProperty* CPropertyGridManager::SetRowText(int baseId, int item, int setFlag, const CString& text) {
  CProperty* row = FindRow(baseId, item);
  if (!row) return nullptr;
  if (setFlag == 1) row->SetValue(text);
  if (!row->IsReadOnly()) RefreshPropertyRow(row);
  return row;
}

void CPropertyGridManager::SetSiblingsVisible(CProperty* node, int, int show, int refresh) {
  if (!node) return;
  // For a root the rows are its own children; for any other node they are the children of its
  // parent, the node included.
  CProperty* parent = node->GetParent() && node->GetParent() != node ? node->GetParent() : node;
  if (!node->GetParent() && node->GetRoot() != node) return;
  const int offset = GetStateOffset(m_nCurrentState);
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    CProperty* row = parent->GetChildAt(i);
    const int base = row->GetPropertyId() - offset;
    // The two image rows of the current state keep their visibility.
    if (base == prop::Image || base == prop::SecondImage) continue;
    row->SetVisible(show ? 1 : 0);
    if (refresh && !row->IsReadOnly()) RefreshPropertyRow(row);
  }
}

// Unlike SetSiblingsVisible this does nothing for a node without a parent, and it leaves out no
// rows.
void CPropertyGridManager::SetSiblingsSuppressed(CProperty* node, int suppressed, int refresh) {
  if (!node || !node->GetParent()) return;
  CProperty* parent = node->GetParent();
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    CProperty* row = parent->GetChildAt(i);
    row->SetSuppressed(suppressed);
    if (refresh && !row->IsReadOnly()) RefreshPropertyRow(row);
  }
}

int CPropertyGridManager::ParseNumber(const CString& text) {
  // As atoi reads it (leading blanks, a sign, the digits; 0 for no
  // number), but a number past the range of an int is held at its end
  // rather than wrapped.
  errno = 0;
  // Parsing in 64 bits makes the range check possible: "3000000000" gives 2147483647, "12%" gives
  // 12 and an empty text gives 0.
  const long long value = std::strtoll(text.GetString(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

CString CPropertyGridManager::FormatNumber(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

// Splits a number into 16-bit halves: 0x00030005 gives 5 for which 0 and 3 for which 1. The shift
// is unsigned, so the upper half of -1 is 65535. Any other which returns the whole value.
int CPropertyGridManager::GetWordPart(int value, int which) {
  const DWORD v = static_cast<DWORD>(value);
  if (which == 0) return static_cast<int>(v & 0xFFFF);
  if (which == 1) return static_cast<int>(v >> 16);
  return value;
}

// Replaces one half and keeps the other: 0x00030005 with part 7 and which 1 becomes 0x00070005.
// Part is cut to 16 bits first so that it cannot spill into the other half.
int CPropertyGridManager::SetWordPart(int value, int part, int which) {
  DWORD v = static_cast<DWORD>(value);
  const DWORD p = static_cast<DWORD>(part) & 0xFFFF;
  if (which == 0) v = (v & 0xFFFF0000u) | p;
  if (which == 1) v = (v & 0x0000FFFFu) | (p << 16);
  return static_cast<int>(v);
}

int CPropertyGridManager::FindMarkedPair(int id, int item) const {
  for (size_t i = 0; i < m_markedIds.size(); ++i)
    if (m_markedIds[i] == id && m_markedItems[i] == item) return static_cast<int>(i);
  return -1;
}

// Mode 1 adds a pair unless it is there already, mode 0 removes it, and other modes do nothing.
// The ids and items are two parallel lists, so both must change together or FindMarkedPair would
// match the wrong item.
void CPropertyGridManager::MarkPair(int mode, int id, int item) {
  if (id == prop::ModeRow) return;
  const int at = FindMarkedPair(id, item);
  if (mode == 0 && at >= 0) {
    m_markedIds.erase(m_markedIds.begin() + at);
    m_markedItems.erase(m_markedItems.begin() + at);
  } else if (mode == 1 && at < 0) {
    m_markedIds.push_back(id);
    m_markedItems.push_back(item);
  }
}

int CPropertyGridManager::FindChangedId(int id) const {
  for (size_t i = 0; i < m_changedIds.size(); ++i)
    if (m_changedIds[i] == id) return static_cast<int>(i);
  return -1;
}

// Status 1 adds the id if needed and returns its index, so no id is listed twice. Status 0 removes
// it and returns the index it had, or -1 if it was not there; ids behind it move down by one, so
// indexes must not be kept. Any other status is returned as it came.
int CPropertyGridManager::MarkChangedId(int id, int status) {
  const int at = FindChangedId(id);
  if (status == 1) {
    if (at >= 0) return at;
    m_changedIds.push_back(id);
    return static_cast<int>(m_changedIds.size()) - 1;
  }
  if (status == 0) {
    if (at < 0) return -1;
    m_changedIds.erase(m_changedIds.begin() + at);
    return at;
  }
  return status;
}
