// The project tree's commands on the subpage references shown below a
// page: their property dialog, their visibility and the order of their
// items. Each change is one undo step of the page.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/actions.h"
#include "qvpageview/pageview.h"
#include "qvundo/actionhistory.h"
#include "qvpageview/richpagesession.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "qvwinmodels/prjtree.h"
#include "prjtreestructure.h"

namespace {

// A rich page's children put in that stacking order (by id, lowest
// first): each takes its place as its level, in its record's Z rows and,
// while the page is shown, in its container.
void ApplyRichStackingOrder(CPrjItem& page, const std::vector<int>& ids) {
  // Ids with no live child are skipped and the levels run over what is left, so they stay without
  // gaps: for ids 7, 4, 9 with 4 removed, 7 gets level 0 and 9 gets level 1.
  CFlashContainer& box = page.GetFlashContainer();
  std::vector<mySWF*> order;
  for (int id : ids)
    if (mySWF* child = box.FindChildById(id); child && !child->Removed) order.push_back(child);
  CString level;
  // Only the messages to the container depend on CanSend; the records below are updated either
  // way, so a page that is not shown keeps the new order too.
  if (box.CanSend())
    for (size_t i = 0; i < order.size(); ++i) {
      level.Format("%d", static_cast<int>(i));
      box.SetChildZLevel(*order[i], level);
    }
  for (size_t i = 0; i < order.size(); ++i) {
    mySWF& child = *order[i];
    // Set before the check for a property tree, because the sort below needs the level even for a
    // child that has no Z rows to fill.
    child.ZOrder = static_cast<int>(i);
    if (!child.PropertyRoot) continue;
    level.Format("%d", static_cast<int>(i));
    for (const char* group : {"PositionAndSize", "RotatedPositionAndSize"})
      if (CProperty* row = child.PropertyRoot->FindPropertyByNameAndParent("Z", group, 1)) row->SetValue(level);
  }
  // The child list itself is kept lowest first: copying and reordering read the stacking order
  // straight from it. The sort is stable, so children with equal levels, such as a removed one
  // that kept its old level, do not swap places.
  std::stable_sort(box.Children().begin(), box.Children().end(),
                   [](const auto& a, const auto& b) { return a->ZOrder < b->ZOrder; });
  page.SetModified(TRUE);
  if (CPrjDoc* document = page.GetDocument()) {
    document->SetProjectModified(TRUE, TRUE);
    document->Notify(qv::document::CDocumentEvent::kRichPageChanged, &page);
  }
  // The view's session is told last, when levels, rows and list already agree.
  if (auto* view = dynamic_cast<CPageView*>(page.GetView()); view && view->GetRichPage())
    view->GetRichPage()->NotifyPageChanged();
}

// The undo history's record of a restack from the tree: the page's
// children in their order before and after.
class CActionRichRestack : public CPageOrderAction<std::vector<int>> {
 public:
  using CPageOrderAction::CPageOrderAction;

 private:
  // The order is a list of ids looked up afresh on each call, so the action holds no child
  // pointers that could go stale between undo and redo.
  BOOL ApplyOrder(const std::vector<int>& order) override {
    ApplyRichStackingOrder(m_page, order);
    return TRUE;
  }
};

// Whether every item selected in the tree is a subpage reference of an
// ordinary page that passes the test.
template <class Test>
bool EverySelectedReference(const qv::windows::CPrjTreeModel& tree, Test test) {
  // An empty selection passes, so callers first make sure that the selected objects have a page.
  // An item without an object, or with one of another type, fails the cast and makes the whole
  // answer false.
  for (qv::windows::TreeItem item : tree.GetSelection()) {
    const auto* reference = dynamic_cast<const CSubObject*>(tree.GetObjectOfItem(item));
    if (!reference || !test(*reference)) return false;
  }
  return true;
}

}  // namespace

namespace qv::windows {

// Returns 0 when the command does not apply to the item and 1 once a dialog was shown, even if it
// was cancelled.
int CPrjTreeModel::ShowObjectProperties(TreeItem item) {
  auto* reference = dynamic_cast<CSubObject*>(GetObjectOfItem(item));
  CPrjItem* page = GetPageOfItem(GetParent(item));
  CPrjDoc* document = GetProjectOfItem(item);
  if (!m_bActive || m_selected.size() != 1 || !reference || !page || !document || IsPageLocked(*page)) return 0;
  CPrjItem* subpage = document->FindPageByName(reference->GetSubpageName());
  // Built before a dialog can change anything, but given to the page only after confirmation; on
  // cancel it is simply destroyed and no undo step appears.
  auto step = qv::document::MakeObjectStep(ACTION_EDIT_PROPERTIES, {reference});
  int confirmed = 0;
  // A name that finds no page leaves subpage null, and the reference then gets its own dialog, as
  // it does for a subpage that is not a popup.
  if (subpage && subpage->IsPopupWindow()) {
    // A popup window's reference shows what the popup's page says.
    step->AddAction(std::make_unique<CActionItem>(subpage, ACTION_PAGE_PROPERTIES));
    confirmed = subpage->ShowPropertiesDialog();
    // The dialog edited the popup's page, so its join is copied to the reference here. Both
    // objects are in the same step, and one undo covers them together.
    if (confirmed) reference->SetMainJoin(subpage->GetPageJoin());
  } else {
    confirmed = reference->ShowPropertiesDialog(nullptr);
  }
  if (!confirmed) return 1;
  page->AddUndoAction(std::move(step));
  page->SetModified(TRUE);
  document->SetProjectModified(TRUE, TRUE);
  Structure().SyncPages(*document);
  return 1;
}

// True only if no selected item is hidden; one hidden item or one that is not a reference gives
// false. Rich pages keep their references as container children, ordinary pages as drawing
// objects, hence the two paths.
bool CPrjTreeModel::AreSelectedRefsVisible() const {
  CPrjItem* page = GetPageOfSelectedObjects();
  if (!page) return false;
  if (page->IsFlashPage()) {
    for (TreeItem item : m_selected) {
      const mySWF* reference = GetRichReferenceOfItem(item);
      if (!reference || !reference->Visible) return false;
    }
    return true;
  }
  return EverySelectedReference(*this, [](const CSubObject& reference) { return reference.IsVisible() != FALSE; });
}

// Returns 0 if there is no page or project or the page is locked. Asking for a state that all
// references already have still returns 1, but marks nothing as modified.
int CPrjTreeModel::SetSelectedRefsVisible(bool visible) {
  CPrjItem* page = GetPageOfSelectedObjects();
  CPrjDoc* document = page ? page->GetDocument() : nullptr;
  if (!page || !document || IsPageLocked(*page)) return 0;
  if (page->IsFlashPage()) {
    // The container finds each reference by its item and, while it shows
    // the page, hides or shows it there.
    bool changed = false;
    for (TreeItem item : m_selected) {
      mySWF* reference = GetRichReferenceOfItem(item);
      // The stored flag is an integer, so it is reduced to a bool before comparing; references
      // already in the wanted state are left alone and do not count as a change.
      if (!reference || (reference->Visible != 0) == visible) continue;
      page->GetFlashContainer().SetSubpageRefVisible(reinterpret_cast<void*>(static_cast<intptr_t>(item)),
                                                     visible ? 1 : 0);
      // The image follows the flag as it stands after the container call, not the requested value,
      // so the tree shows what really took effect.
      SetImage(item, reference->Visible ? kImageVisibleReference : kImageReference);
      changed = true;
    }
    if (changed) {
      page->SetModified(TRUE);
      document->SetProjectModified(TRUE, TRUE);
      document->Notify(qv::document::CDocumentEvent::kRichPageChanged, page);
    }
    return 1;
  }
  // Only references that will change are collected, which keeps the others out of the undo step
  // and the notices.
  std::vector<CDrawObj*> changed;
  for (TreeItem item : m_selected)
    if (auto* reference = dynamic_cast<CSubObject*>(GetObjectOfItem(item));
        reference && (reference->IsVisible() != 0) != visible)
      changed.push_back(reference);
  if (changed.empty()) return 1;
  // The step has to be made before the flags are set, since it is what undo goes back to. The
  // static_cast in the next line is sound because only CSubObject pointers were put in the list.
  auto step = qv::document::MakeObjectStep(ACTION_EDIT_PROPERTIES, changed);
  for (CDrawObj* object : changed) static_cast<CSubObject*>(object)->m_bVisible = visible ? 1 : 0;
  page->AddUndoAction(std::move(step));
  page->SetModified(TRUE);
  document->SetProjectModified(TRUE, TRUE);
  for (CDrawObj* object : changed) document->Notify(qv::document::CDocumentEvent::kObjectChanged, page, object);
  Structure().SyncReferences(*page);
  return 1;
}

// Rich pages always answer false here, matching SetSelectedRefsPickable, which refuses them.
bool CPrjTreeModel::AreSelectedRefsPickable() const {
  const CPrjItem* page = GetPageOfSelectedObjects();
  if (!page || page->IsFlashPage()) return false;
  return EverySelectedReference(*this, [](const CSubObject& reference) { return reference.IsPickable() != FALSE; });
}

int CPrjTreeModel::SetSelectedRefsPickable(bool pickable) {
  CPrjItem* page = GetPageOfSelectedObjects();
  if (!page || page->IsFlashPage() || IsPageLocked(*page)) return 0;
  CObList references;
  CollectSelectedObjects(*page, references);
  // The page applies the flag to the collected list itself; this method then only brings the
  // tree's rows in line.
  page->SetSubpageReferencesPickable(references, pickable ? TRUE : FALSE);
  Structure().SyncReferences(*page);
  return 1;
}

int CPrjTreeModel::SetAllRichRefsVisible(bool visible) {
  if (m_selected.empty()) return 0;
  const TreeItem first = m_selected.front();
  // Works from a reference or from the page's own entry. It must be found before the selection is
  // cleared, as it comes from the first selected item.
  const TreeItem pageItem = IsObjectItem(first) ? GetParent(first) : first;
  CPrjItem* page = GetPageOfItem(pageItem);
  if (!page || !page->IsFlashPage()) return 0;
  // The selection is replaced by all the page's references so that SetSelectedRefsVisible can do
  // the work; they stay selected afterwards. A page without references gets its own entry selected
  // instead.
  ClearSelection();
  for (TreeItem child : GetChildren(pageItem))
    if (GetRichReferenceOfItem(child)) AddToSelection(child);
  if (m_selected.empty()) {
    SelectOnly(pageItem);
    return 1;
  }
  return SetSelectedRefsVisible(visible);
}

int CPrjTreeModel::DeleteSelectedRichRefs(CPrjItem& page) {
  CPrjDoc* document = page.GetDocument();
  CFlashContainer& box = page.GetFlashContainer();
  // Ids are gathered first because the children die during the removal and the selection changes
  // at the end; neither can be relied on after that.
  std::vector<int> ids;
  for (TreeItem item : m_selected)
    if (const mySWF* reference = GetRichReferenceOfItem(item)) ids.push_back(reference->SwfId);
  if (!document || ids.empty()) return 0;
  // The step keeps copies of the references that bring them back.
  auto step = std::make_unique<CActionStep>();
  // The copies are taken from the live children, so this loop has to finish before the removal
  // below starts.
  for (int id : ids)
    if (const mySWF* child = box.FindChildById(id))
      step->AddAction(std::make_unique<CActionSwfObj>(page, *child, ACTION_DELETE_OBJECTS));
  step->SetType(ACTION_DELETE_OBJECTS);
  step->SetPageItem(&page);
  page.AddUndoAction(std::move(step));
  // A page its view shows loses them in its container too.
  auto* view = dynamic_cast<CPageView*>(page.GetView());
  const bool shown = view && view->GetRichPage();
  for (int id : ids) {
    if (shown) {
      box.RemoveChild(id, 1);
    } else {
      auto& children = box.Children();
      children.erase(std::remove_if(children.begin(), children.end(), [&](const auto& c) { return c->SwfId == id; }),
                     children.end());
      // The id also leaves the container's selection, or it would go on naming a child that no
      // longer exists.
      std::erase(box.m_selection, id);
    }
  }
  page.SetModified(TRUE);
  document->SetProjectModified(TRUE, TRUE);
  SelectOnly(GetPageItem(&page));
  document->Notify(qv::document::CDocumentEvent::kRichPageChanged, &page);
  if (shown) view->GetRichPage()->NotifyPageChanged();
  return 1;
}

int CPrjTreeModel::CopySelectedRichRefs(CPrjItem& page) {
  // In the page's stacking order, as the page copies its selection.
  std::vector<const mySWF*> chosen;
  for (TreeItem item : m_selected)
    if (const mySWF* reference = GetRichReferenceOfItem(item)) chosen.push_back(reference);
  std::vector<int> ids;
  // Walking the children instead of the selection gives the stacking order: with children 5, 8, 2
  // and a selection made as 2, 5, the ids come out as 5, 2.
  for (const auto& child : page.GetFlashContainer().Children())
    if (!child->Removed && std::find(chosen.begin(), chosen.end(), child.get()) != chosen.end())
      ids.push_back(child->SwfId);
  if (ids.empty() || CRichPageSession::CopyControlsOfPage(page, ids, true, false).empty()) return 0;
  // Set only after a copy that produced something, so a failed one leaves the flag as it was.
  m_bLastCopyObjects = true;
  return 1;
}

int CPrjTreeModel::PasteRichControls(CPrjItem& page, TreeItem pageItem) {
  CPrjDoc* document = page.GetDocument();
  if (!document || document->RichClipboard().controls.empty() || IsPageLocked(page)) return 0;
  // The page's own paste needs its container, which its view loads.
  if (!page.GetView() && m_host) m_host->OpenPageView(*document, page);
  // The view is asked for again because the call above may just have opened it. If there is still
  // no rich page session, nothing is pasted and 0 is returned.
  auto* view = dynamic_cast<CPageView*>(page.GetView());
  CRichPageSession* session = view ? view->GetRichPage() : nullptr;
  if (!session) return 0;
  session->PasteControls();
  document->Notify(qv::document::CDocumentEvent::kRichPageChanged, &page);
  // Checked after the paste and the notice, so an entry that went away meanwhile is not touched.
  if (Exists(pageItem)) {
    SetExpanded(pageItem, true);
    SelectOnly(pageItem);
  }
  return 1;
}

int CPrjTreeModel::ReorderRichRefs(CPrjItem& page, TreeItem target) {
  CPrjDoc* document = page.GetDocument();
  mySWF* moving = m_selected.size() == 1 ? GetRichReferenceOfItem(m_selected.front()) : nullptr;
  const mySWF* below = GetRichReferenceOfItem(target);
  // Dropped on the page's own entry it goes first among the references.
  const bool first = !below && GetPageItem(&page) == target;
  if (!document || !moving || (!below && !first) || moving == below || IsPageLocked(page)) return 0;
  // The stacking order without the moved reference; it goes right above
  // the target (below the lowest reference). One undo step of the page.
  std::vector<int> before, after;
  // Runs parallel to after: entry i says whether the child at after[i] is a subpage reference.
  std::vector<bool> references;
  for (const auto& child : page.GetFlashContainer().Children()) {
    if (child->Removed) continue;
    before.push_back(child->SwfId);
    if (child.get() == moving) continue;
    after.push_back(child->SwfId);
    references.push_back(child->IsSubpageRef != 0);
  }
  auto at = after.end();
  if (first) {
    // The index of the first reference becomes the insert position. With children 3 (a control), 6
    // and 9 (references), moving 9 to the page's entry gives after = 3, 6 and index 1, so the
    // result is 3, 9, 6. With no other reference the index equals the size and the moved one goes
    // to the end.
    at = after.begin() + (std::find(references.begin(), references.end(), true) - references.begin());
  } else {
    at = std::find(after.begin(), after.end(), below->SwfId);
    // A target that is not among this page's live children ends the move before anything has
    // changed.
    if (at == after.end()) return 0;
    // insert places before the iterator, so it is moved one past the target: with 3, 6, 9,
    // dropping 6 on 9 gives 3, 9, 6.
    ++at;
  }
  after.insert(at, moving->SwfId);
  // A drop that leaves the order as it was counts as done but adds no undo step.
  if (after == before) return 1;
  ApplyRichStackingOrder(page, after);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionRichRestack>(page, before, after));
  step->SetType(ACTION_Z_ORDER);
  step->SetPageItem(&page);
  page.AddUndoAction(std::move(step));
  // The child stores its tree item as a pointer-sized value. It is read after the restack and
  // checked, so only an entry that exists now gets selected.
  if (const TreeItem moved = static_cast<TreeItem>(reinterpret_cast<intptr_t>(moving->TreeItem)); Exists(moved))
    SelectOnly(moved);
  return 1;
}

void CPrjTreeModel::ShowSelectedObjectsOnPage() const {
  CPrjItem* page = GetPageOfSelectedObjects();
  auto* view = page ? dynamic_cast<CPageView*>(page->GetView()) : nullptr;
  if (!view) return;
  if (page->IsFlashPage()) {
    CRichPageSession* rich = view->GetRichPage();
    if (!rich) return;
    CFlashContainer& box = page->GetFlashContainer();
    std::vector<int> ids;
    const mySWF* single = nullptr;
    for (TreeItem item : m_selected)
      if (const mySWF* reference = GetRichReferenceOfItem(item)) {
        ids.push_back(reference->SwfId);
        single = reference;
      }
    // Stops when the container already has this selection, so nothing is marked or notified twice.
    // The comparison includes the order: 4, 7 and 7, 4 count as different.
    if (ids.empty() || box.m_selection == ids) return;
    // The container marks them; the page's selection is them. One entry
    // is selected by its tree item, which shows it in the grid too.
    box.m_selection = ids;
    if (ids.size() == 1) {
      box.SelectChildByTreeItem(single->TreeItem);
    } else {
      box.SelectChildObjects(ids.front());
      for (size_t i = 1; i < ids.size(); ++i) box.AddToMultipleSelection(ids[i]);
    }
    box.m_nLastSelectedId = ids.back();
    rich->NotifyPageChanged();
    return;
  }
  CObList objects;
  CollectSelectedObjects(*page, objects);
  std::vector<CDrawObj*> wanted;
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* reference = dynamic_cast<CSubObject*>(static_cast<CDrawObj*>(objects.GetNext(pos)));
    // Hidden or unpickable references are left out, so the view may end up with fewer objects
    // selected than the tree, or with none.
    if (reference && reference->IsVisible() && reference->IsPickable()) wanted.push_back(reference);
  }
  if (wanted == view->GetSelectedObjects()) return;
  view->ClearSelection();
  for (CDrawObj* object : wanted) view->SelectDrawObj(object, TRUE);
}

int CPrjTreeModel::GetObjectSortMode(TreeItem pageItem) const {
  const CPrjItem* page = GetPageOfItem(pageItem);
  return page ? page->GetPageData()->m_nObjectSort : 0;
}

int CPrjTreeModel::SetObjectSortMode(TreeItem pageItem, int mode) {
  CPrjItem* page = GetPageOfItem(pageItem);
  if (!page) return 0;
  // Any mode other than 1 is stored as 0, so a value such as 2 cannot reach the page data.
  page->GetPageData()->m_nObjectSort = mode == 1 ? 1 : 0;
  Structure().SyncReferences(*page);
  SetExpanded(pageItem, true);
  return 1;
}

bool CPrjTreeModel::CanMarkAdditiveExclusive() const {
  if (!m_bActive || m_selected.empty()) return false;
  CPrjDoc* document = GetProjectOfItem(m_selected.front());
  if (!document) return false;
  const int code = pnlGetPanelCodeForPanel(document->GetPanelType());
  if (code != 3 && code != 4) return false;
  // All items must belong to the first one's project, because SetSelectedSubpagesAdditive puts the
  // whole change into that one project's undo history.
  return std::all_of(m_selected.begin(), m_selected.end(), [&](TreeItem item) {
    return IsPopupPageItem(item) && GetProjectOfItem(item) == document && GetPageOfItem(item);
  });
}

// Gives 0 if all selected pages are additive, 1 if none is, and -1 if they differ or no page is
// selected. Inside the loop, -2 means that no page has been seen yet; display modes 0 and 1 turn
// it into 0 and then return -1.
int CPrjTreeModel::GetAdditiveExclusiveState() const {
  int state = -2;
  for (TreeItem item : m_selected)
    if (const CPrjItem* page = GetPageOfItem(item)) {
      const int mode = page->GetPageData()->m_nSubpageDisplayMode != 0 ? 1 : 0;
      if (state == -2)
        state = mode;
      else if (state != mode)
        return -1;
    }
  return state == -2 ? -1 : state;
}

int CPrjTreeModel::SetSelectedSubpagesAdditive(bool additive) {
  if (!CanMarkAdditiveExclusive()) return 0;
  CPrjDoc* document = GetProjectOfItem(m_selected.front());
  std::vector<CPrjItem*> pages;
  // Additive is stored as 0, so a page needs the change exactly when its mode being nonzero equals
  // the wanted flag; pages already right are skipped.
  for (TreeItem item : m_selected)
    if (CPrjItem* page = GetPageOfItem(item); page && (page->GetPageData()->m_nSubpageDisplayMode != 0) == additive)
      pages.push_back(page);
  if (pages.empty()) return 1;
  auto step = std::make_unique<CActionStep>();
  // Two separate loops, so every page is recorded in the step before the first one is changed.
  for (CPrjItem* page : pages) step->AddAction(std::make_unique<CActionItem>(page, ACTION_PAGE_PROPERTIES));
  for (CPrjItem* page : pages) page->GetPageData()->m_nSubpageDisplayMode = additive ? 0 : 1;
  // The step goes to the project rather than to a page, since it can span several pages and is
  // undone as one.
  document->AddUndoAction(std::move(step));
  document->SetProjectModified(TRUE, TRUE);
  return 1;
}

}  // namespace qv::windows
