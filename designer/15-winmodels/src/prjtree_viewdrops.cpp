// The project tree's drags that end on a page view: subpages dropped there
// become references at the drop point (on a rich page, references of its
// container), references of one page are copied onto another, and a page
// held over a button becomes the button's page flip. Each drop is one undo
// step of the page's project.
#include <algorithm>
#include <memory>

#include "qvapp/app.h"
#include "qvbridge/myswf.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"
#include "qvshell/shell.h"
#include "qvwinmodels/prjtree.h"
#include "prjtreestructure.h"
#include "qvwinmodels/prjtreedrag.h"

namespace qv::windows {

namespace {

// The page's objects in their stacking order.
std::vector<CDrawObj*> PageObjects(CPrjItem& page) {
  std::vector<CDrawObj*> objects;
  if (CObList* list = page.GetDrawObjList())
    for (POSITION pos = list->GetHeadPosition(); pos;)
      if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos))) objects.push_back(object);
  return objects;
}

// The kinds of the drag selection (ClassifyDragSelection).
constexpr int kDragPages = 6;
constexpr int kDragSubpages = 13;
constexpr int kDragReferences = 18;

bool IsPageFlipButton(CDrawObj& object) {
  const int type = object.GetClassID();
  return (type == 1 || type == 20 || type == 78) && object.HasPageFlip();
}

}  // namespace

CDrawObj* CPrjTreeDragDrop::FindPageFlipButtonAt(CPrjItem& page, const CPoint& at) {
  CObList* objects = page.GetDrawObjList();
  if (!objects) return nullptr;
  // The object drawn last is the one the designer sees at the point.
  for (POSITION pos = objects->GetTailPosition(); pos;) {
    auto* object = dynamic_cast<CDrawObj*>(objects->GetPrev(pos));
    if (!object) continue;
    CRect rect(object->m_position);
    rect.NormalizeRect();
    if (!rect.PtInRect(at)) continue;
    if (IsPageFlipButton(*object)) return object;
  }
  return nullptr;
}

bool CPrjTreeDragDrop::CanDropSubpagesOn(CPrjItem& page) const {
  if (m_tree.IsPageLocked(page)) return false;
  // A subpage holds no references; a popup window only where the panel
  // lets it.
  if (page.IsSubpage() && !page.IsPopupWindow()) return false;
  if (page.IsPopupWindow() && page.GetDocument() && !pnlIsPopupWinAllowSubref(page.GetDocument()->GetPanelType()))
    return false;
  return true;
}

void CPrjTreeDragDrop::EndPageDropFeedback() {
  // The window paints the page again after each step of the drag.
  if (m_litButton) m_litButton->m_bShowsActive = m_litButtonShowed;
  m_litButton = nullptr;
  m_litPage = nullptr;
  m_litDocument = nullptr;
}

int CPrjTreeDragDrop::GetPageDropAction(CPrjItem& page, const CPoint& at) {
  const int kind = ClassifyDragSelection();
  CDrawObj* button = nullptr;
  int cursor = CPrjTreeModel::kCursorRefused;
  if (kind == kDragSubpages) {
    if (CanDropSubpagesOn(page)) cursor = CPrjTreeModel::kCursorCopy;
  } else if (kind == kDragReferences) {
    if (!page.IsSubpage() && !m_tree.IsPageLocked(page)) cursor = CPrjTreeModel::kCursorCopy;
  } else if (kind == kDragPages &&
             m_tree.GetPageOfItem(m_tree.m_dragItem != kNoTreeItem ? m_tree.m_dragItem : m_tree.GetFirstSelected())) {
    button = m_tree.IsPageLocked(page) ? nullptr : FindPageFlipButtonAt(page, at);
    if (button) cursor = CPrjTreeModel::kCursorLink;
  }
  // The button under a dragged page shows its active state while the page
  // is held over it.
  if (button != m_litButton) {
    EndPageDropFeedback();
    if (button) {
      m_litButton = button;
      m_litPage = &page;
      m_litDocument = page.GetDocument();
      m_litButtonShowed = button->m_bShowsActive;
      button->m_bShowsActive = 1;
    }
  }
  return cursor;
}

std::vector<CPrjItem*> CPrjTreeDragDrop::SubpagesForDrop(CPrjDoc& target) {
  std::vector<CPrjItem*> subpages;
  CPrjDoc* source = m_tree.GetProjectOfItem(m_tree.GetFirstSelected());
  if (!source) return subpages;
  if (source == &target) {
    for (TreeItem item : m_tree.m_selected)
      if (m_tree.IsPopupPageItem(item))
        if (CPrjItem* page = m_tree.GetPageOfItem(item)) subpages.push_back(page);
    return subpages;
  }
  // From another project the subpages are pasted into the page's project
  // first; the pages the paste made are the ones referenced.
  std::vector<CPrjItem*> before;
  const CObList& items = target.GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos))) before.push_back(page);
  CopyInto(m_tree.GetProjectItemOf(&target));
  for (POSITION pos = items.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos));
        page && page->IsSubpage() && std::find(before.begin(), before.end(), page) == before.end())
      subpages.push_back(page);
  return subpages;
}

bool CPrjTreeDragDrop::DropSubpagesOnRichPage(CPrjItem& page, CPrjDoc& target, const CPoint& at) {
  // The page's container holds its references: it places each one where
  // the subpages were let go (inside the page) and records its placing as
  // a step of the page.
  auto* view = dynamic_cast<CPageView*>(page.GetView());
  CRichPageSession* rich = view ? view->GetRichPage() : nullptr;
  if (!rich || m_tree.m_shell.WarnIfMemoryLimitReached()) return false;
  std::vector<const mySWF*> added;
  for (CPrjItem* subpage : SubpagesForDrop(target))
    if (const mySWF* reference = rich->AddSubpageRef(*subpage, at)) added.push_back(reference);
  if (added.empty()) return false;
  target.SetProjectModified(TRUE, TRUE);
  m_tree.Structure().SyncReferences(page);
  if (const TreeItem pageItem = m_tree.GetPageItem(&page); pageItem != kNoTreeItem) m_tree.SetExpanded(pageItem, true);
  // The last one placed is the one selected, on the page and in the tree.
  if (const TreeItem item = m_tree.GetRichReferenceItem(added.back()); item != kNoTreeItem) m_tree.SelectOnly(item);
  view->InvalidateAll();
  return true;
}

bool CPrjTreeDragDrop::DropOnPage(CPrjItem& page, const CPoint& at) {
  const int kind = ClassifyDragSelection();
  CPrjDoc* target = page.GetDocument();
  const bool refused = !target || GetPageDropAction(page, at) == CPrjTreeModel::kCursorRefused;
  EndPageDropFeedback();
  if (refused) return false;
  if (kind == kDragSubpages && page.IsFlashPage()) return DropSubpagesOnRichPage(page, *target, at);
  if (kind == kDragSubpages || kind == kDragReferences) {
    std::vector<CDrawObj*> added;
    if (kind == kDragSubpages) {
      if (m_tree.m_shell.WarnIfMemoryLimitReached()) return false;
      const std::vector<CPrjItem*> subpages = SubpagesForDrop(*target);
      CObList list;
      for (CPrjItem* subpage : subpages) list.AddTail(subpage);
      const std::vector<CDrawObj*> before = PageObjects(page);
      // Panels that place every subpage at the page's corner take it there.
      const bool corner = pnlGetPanelCodeForPanel(target->GetPanelType()) == 11;
      if (!list.IsEmpty() && page.AddSubpageReferences(list, corner ? 0 : at.x, corner ? 0 : at.y) > 0)
        for (CDrawObj* object : PageObjects(page))
          if (std::find(before.begin(), before.end(), object) == before.end()) added.push_back(object);
      if (!added.empty()) target->SetProjectModified(TRUE, TRUE);
    } else {
      CPrjItem* source = m_tree.GetPageOfSelectedObjects();
      if (!source) return false;
      CObList references;
      m_tree.CollectSelectedObjects(*source, references);
      if (references.IsEmpty()) return false;
      source->CopySubpageReferences(references);
      added = page.PasteFromClipboard(&at);
      if (!added.empty()) target->SetProjectModified(TRUE, TRUE);
    }
    m_tree.Structure().SyncReferences(page);
    const TreeItem pageItem = m_tree.GetPageItem(&page);
    if (pageItem != kNoTreeItem) m_tree.SetExpanded(pageItem, true);
    if (added.empty()) return false;
    // What was dropped is what is selected, in the tree and on the page.
    std::vector<TreeItem> items;
    for (CDrawObj* object : added)
      if (const TreeItem item = m_tree.GetObjectItem(object); item != kNoTreeItem) items.push_back(item);
    if (!items.empty()) {
      m_tree.SelectOnly(items.front());
      for (size_t i = 1; i < items.size(); ++i) m_tree.AddToSelection(items[i]);
    }
    m_tree.ShowSelectedObjectsOnPage();
    return true;
  }
  // A page dropped on a button: the button flips to it.
  CPrjItem* flipTo =
      m_tree.GetPageOfItem(m_tree.m_dragItem != kNoTreeItem ? m_tree.m_dragItem : m_tree.GetFirstSelected());
  auto* button = dynamic_cast<CPushButton*>(FindPageFlipButtonAt(page, at));
  if (!flipTo || !button) return false;
  // The drop sets the page flip the button's dialog edits.
  CString flip;
  qv::propgrid::ReadTextField(qv::propgrid::kDialogRoad, qv::propgrid::prop::FieldButtonPageFlip, *button, nullptr,
                              flip);
  if (flip == flipTo->GetPageName()) return false;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionButton>(button, ACTION_PAGE_FLIP_NAME));
  qv::propgrid::WriteTextField(qv::propgrid::kDialogRoad, qv::propgrid::prop::FieldButtonPageFlip, *button, nullptr,
                               flipTo->GetPageName());
  page.AddUndoAction(std::move(step));
  target->SetProjectModified(TRUE, TRUE);
  target->Notify(qv::document::CDocumentEvent::kObjectChanged, &page, button);
  return true;
}

}  // namespace qv::windows
