// The project tree's drags and drops: a drag inside the tree (the cursor a
// drop would show, the feedback on the target, the drop), files dropped on
// it from the desktop, and the tree's selection dragged onto a page shown in
// a view. It works on its tree's items and selection; every change goes
// through the project document as one undo step.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvwinmodels/prjtree.h"

class CDrawObj;
class CPrjDoc;
class CPrjItem;

namespace qv::windows {

class CPrjTreeDragDrop {
 public:
  explicit CPrjTreeDragDrop(CPrjTreeModel& tree) : m_tree(tree) {}

  // The kind of the dragged selection as an image number: 6 pages, 13
  // popup pages, 53 folders; 1 or 2 when it cannot be dragged.
  int ClassifyDragSelection() const;
  // The cursor a drop of the dragged selection on the target would show
  // (2 copy, 3 move, 4 refused, 5 link); remembers the drop action.
  int GetDropAction(TreeItem dragged, TreeItem target);
  int GetLastDropAction() const { return m_nDropAction; }
  // The feedback on the target the dragged selection is over (kNoTreeItem:
  // none in the tree): one reference over another of its page while the
  // page lists them in stacking order, or one group member over another of
  // its group, puts an insert mark after the target; any other target is
  // shown bold (a project item keeps its own mark). The target shown
  // before goes back to how it was.
  void ShowDropTarget(TreeItem dragged, TreeItem target);
  // The item the insert mark follows (kNoTreeItem: no mark).
  TreeItem GetInsertMarkItem() const { return m_insertMark; }
  // The drag ended: no insert mark, no target shown.
  void EndDropTargetFeedback() { ShowDropTarget(kNoTreeItem, kNoTreeItem); }
  // The drop: with folders shown, a copy inside one project asks copy or
  // move first.
  void DropItems(TreeItem dragged, TreeItem target);

  // Drops on a page view.
  // The dragged selection over a page shown in a view, at a point of the
  // page: subpages become references there (copy cursor), references of
  // a page are copied onto it (copy cursor), and one page held over a
  // button lights the button (link cursor) to become its page flip. Any
  // other drag is refused. A button lit by an earlier call goes back to
  // the state it showed.
  int GetPageDropAction(CPrjItem& page, const CPoint& at);
  // The drop itself: true when the page changed (one undo step). The new
  // references lie from the point on (their top left corner there) and
  // are the ones selected, in the tree and on the page's view.
  bool DropOnPage(CPrjItem& page, const CPoint& at);
  // The drag left the page (or ended): the lit button shows its own state
  // again.
  void EndPageDropFeedback();
  // The button (class 1, 20 or 78 with a page flip) topmost at the point of
  // the page; null when none.
  static CDrawObj* FindPageFlipButtonAt(CPrjItem& page, const CPoint& at);

  // Files dropped from the desktop at an item (kNoTreeItem: below the
  // items): project files (".qvp", ".qva", ".qvt") open; any other file is
  // answered with a message naming its extension. Device configuration
  // files (".dsx") go only to projects of rich-control pages, one at a
  // time.
  void OnDropFiles(const std::vector<CString>& paths, TreeItem at);

  // A project that goes takes the button its page lit with it.
  void ForgetDocument(const CPrjDoc* document);
  // "Copy Selected Here" / "Move Selected Here" of the copy-or-move menu a
  // drop inside one project asks with: the dragged item's selection into
  // the drop's target.
  void RunCopyOrMove(UINT id, TreeItem dragged);

 private:
  void DropTreeItems(TreeItem dragged, TreeItem target);
  void MovePagesInto(TreeItem target);
  void CopyInto(TreeItem target);
  // The drop rules and drops of the page groups.
  int GetGroupDropAction(TreeItem dragged, TreeItem target);
  void DropOnGroup(TreeItem dragged, TreeItem target);
  void DropPagesOnGroup(TreeItem dragged, TreeItem target);
  void MoveGroupMember(TreeItem dragged, TreeItem target);
  // The subpages of the drag selection (pasted into the page's project
  // first when they come from another one).
  std::vector<CPrjItem*> SubpagesForDrop(CPrjDoc& target);
  bool CanDropSubpagesOn(CPrjItem& page) const;
  // Subpages dropped on a rich page: its container places a reference to
  // each at the point.
  bool DropSubpagesOnRichPage(CPrjItem& page, CPrjDoc& target, const CPoint& at);

  CPrjTreeModel& m_tree;
  int m_nDropAction = 3;
  // The drop feedback: the target shown bold (and whether it was bold
  // before), the item the insert mark follows.
  TreeItem m_boldTarget = kNoTreeItem;
  bool m_bBoldTargetWasBold = false;
  TreeItem m_insertMark = kNoTreeItem;
  // The target of a drop while its copy-or-move menu is open.
  TreeItem m_dropTargetForMenu = kNoTreeItem;
  // The button a page held over a view lit, with the state it showed.
  CDrawObj* m_litButton = nullptr;
  CPrjItem* m_litPage = nullptr;
  CPrjDoc* m_litDocument = nullptr;
  int m_litButtonShowed = 0;
};

}  // namespace qv::windows
