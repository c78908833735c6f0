// Drags inside the project tree and files dropped on it: the cursor a
// drop would show, the feedback on the target, and the drop itself (pages
// and folders copied or moved, references reordered or copied, entries of
// the page groups).
#include "qvdocument/toolsession.h"
#include "qvwinmodels/prjtree.h"
#include "prjtreestructure.h"
#include "qvwinmodels/prjtreedrag.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "qvwinmodels/pastespecial.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/searchtree.h"
#include "qvwinmodels/themescan.h"
#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/configtoollink.h"
#include "qvapp/projectpanel.h"
#include "qvcore/stringtable.h"
#include "qvdocument/actions.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/pagedata.h"
#include "qvpageview/viewcommands.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/richpages.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvshell/seams.h"
#include "qvshell/shell.h"
#include "qvui/clipboard.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvdocument/pageops.h"
#include "qvwinmodels/prjtreedrag.h"

namespace qv::windows {

// Turns a drag over the project tree into a change of the documents. GetDropAction sorts the
// selection with ClassifyDragSelection, returns a cursor and leaves its verdict in m_nDropAction;
// DropItems acts on that stored verdict, so it has to follow a GetDropAction for the same target.
// ShowDropTarget keeps the bold item or insertion mark up to date meanwhile. A page or folder drop
// within one project can ask first, and the answer comes back through RunCopyOrMove, which stores
// a new verdict and drops again. Dropped files take a separate path and are opened or imported one
// by one.
void CPrjTreeDragDrop::OnDropFiles(const std::vector<CString>& paths, TreeItem at) {
  if (paths.size() > 1) {
    const auto devices =
        std::count_if(paths.begin(), paths.end(), [](const CString& p) { return UpperExtension(p) == ".DSX"; });
    // The count is taken before any file is handled, so two .DSX files turn away the whole drop,
    // project files included.
    if (devices > 1) {
      AppMessageBox("Only 1 DSP Design Time Configuration File can be imported at a time.", MB_OK);
      return;
    }
  }
  for (const CString& path : paths) {
    const CString extension = UpperExtension(path);
    if (extension == ".QVP" || extension == ".QVA" || extension == ".QVT") {
      m_tree.m_shell.OpenProjectFile(path);
      continue;
    }
    if (extension == ".DSX") {
      // Into the project of the project item it was dropped on, else into
      // the active project, when it is one of rich-control pages.
      if (at != kNoTreeItem && m_tree.IsProjectItem(at)) {
        // A project item under the drop settles the matter: when its project is not one of rich
        // pages, the active project is not tried instead and the file falls through to the message
        // below.
        CPrjDoc* document = m_tree.GetProjectOfItem(at);
        if (document && document->IsKelvoGraphicsProject()) {
          // The selection and the active document change only after a successful import, and not
          // when the item already leads the selection.
          if (document->ImportDspFile(path) && (m_tree.m_selected.empty() || m_tree.m_selected.front() != at)) {
            m_tree.SelectOnly(at);
            m_tree.m_shell.App().SetActiveDocument(document);
          }
          continue;
        }
      } else if (CPrjDoc* active = m_tree.m_shell.App().GetActiveDocument();
                 active && active->IsKelvoGraphicsProject()) {
        active->ImportDspFile(path);
        continue;
      }
    }
    // Reached by unknown extensions and by a .DSX file that found no rich-page project to go into.
    // The loop then goes on with the next file.
    CString message;
    message.Format("The selected file with extension %s is not a valid Norvane file.", extension.GetString());
    AppMessageBox(message, MB_OK);
  }
  m_tree.SyncProjects();
}

// Gives one code for the whole selection: 1 for nothing that can be dragged, 2 for a project, 6
// pages, 13 popup pages, 18 references of a page, 53 folders, or an image constant for entries of
// the page groups. In a mixed selection the order of the tests at the end decides, so a page
// selected together with a folder gives 6.
int CPrjTreeDragDrop::ClassifyDragSelection() const {
  if (m_tree.m_selected.empty()) return 1;
  // Group members (of one project) and the indicator page drag as entries
  // of the page groups.
  if (std::any_of(m_tree.m_selected.begin(), m_tree.m_selected.end(),
                  [&](TreeItem i) { return m_tree.IsInPageGroupsBranch(i); })) {
    // The indicator page drags only by itself. Selected along with group members it fails the
    // member test in the loop below, and the answer is 1.
    if (m_tree.m_selected.size() == 1 && m_tree.IsIndicatorPageItem(m_tree.m_selected.front()))
      return CPrjTreeModel::kImageSubpage;
    const TreeItem project = m_tree.GetProjectItem(m_tree.m_selected.front());
    for (TreeItem item : m_tree.m_selected)
      if (!m_tree.IsGroupMemberItem(item) || m_tree.GetProjectItem(item) != project) return 1;
    return CPrjTreeModel::kImageGroupMember;
  }
  bool pages = false, popups = false, folders = false;
  TreeItem project = kNoTreeItem;
  for (TreeItem item : m_tree.m_selected) {
    if (m_tree.IsProjectItem(item)) return 2;
    if (m_tree.IsRootItem(item) || m_tree.IsWindowLayoutItem(item)) return 1;
    if (m_tree.IsAnyFolderItem(item))
      folders = true;
    else if (m_tree.IsPageItem(item))
      pages = true;
    else if (m_tree.IsPopupPageItem(item))
      popups = true;
    else
      continue;
    // Folders, pages and popup pages get this far and must all lie in one project; items of other
    // kinds were skipped above without that check.
    const TreeItem own = m_tree.GetProjectItem(item);
    if (project != kNoTreeItem && own != project) return 1;
    project = own;
  }
  if (pages) return 6;
  if (popups) return 13;
  if (m_tree.GetPageOfSelectedObjects()) return 18;
  if (folders) return 53;
  return 1;
}

// The return value is only the cursor. What the drop will do is left in m_nDropAction: 0 copies
// references, 1 moves one, 2 brings in pages or folders, 3 is a refusal, and the page groups add
// values of their own.
int CPrjTreeDragDrop::GetDropAction(TreeItem dragged, TreeItem target) {
  auto refuse = [&] {
    m_nDropAction = 3;
    return static_cast<int>(CPrjTreeModel::kCursorRefused);
  };
  const int kind = ClassifyDragSelection();
  if (target == kNoTreeItem || !m_tree.Exists(target)) return refuse();
  // Page groups have the first say. A result of 0 means that the target is no group or group entry
  // and nothing selected lies in their branch, so the ordinary rules follow.
  if (const int cursor = GetGroupDropAction(dragged, target)) return cursor;
  CPrjDoc* targetDocument = m_tree.GetProjectOfItem(target);
  if (!targetDocument) return refuse();
  const bool dropsAllowed = !targetDocument->IsTemplate() && !targetDocument->IsClosing();
  const bool projectOrFolder = m_tree.IsProjectItem(target) || m_tree.IsAnyFolderItem(target);
  if (kind == 6 || kind == 13) {
    if (projectOrFolder && dropsAllowed) {
      // Action 2 leaves copy or move open: DropTreeItems asks when both ends lie in one project
      // and the tree shows folders, and otherwise copies.
      m_nDropAction = 2;
      return CPrjTreeModel::kCursorCopy;
    }
    return refuse();
  }
  if (kind == 18) {
    // One reference onto another of its page: it moves behind it (on a
    // rich page: above it in the page's stacking order); onto another
    // page: the references are copied there (a rich page's onto pages,
    // which alone hold subpage references).
    const CPrjItem* source = m_tree.GetPageOfSelectedObjects();
    // A rich source tightens the cases below: a move needs its page unlocked, and a copy must land
    // on another rich page that is not itself a subpage.
    const bool rich = source && source->IsFlashPage();
    // (Only while the page lists them in their stacking order.)
    if (m_tree.IsObjectItem(target) && m_tree.GetParent(target) == m_tree.GetParent(dragged) &&
        m_tree.m_selected.size() == 1 && target != dragged && m_tree.GetObjectSortMode(m_tree.GetParent(target)) == 0 &&
        (!rich || !m_tree.IsPageLocked(*source))) {
      m_nDropAction = 1;
      return CPrjTreeModel::kCursorMove;
    }
    // Onto its own rich page's entry: it becomes the page's first reference.
    if (rich && target == m_tree.GetParent(dragged) && m_tree.m_selected.size() == 1 &&
        m_tree.GetObjectSortMode(target) == 0 && !m_tree.IsPageLocked(*source)) {
      m_nDropAction = 1;
      return CPrjTreeModel::kCursorMove;
    }
    const CPrjItem* targetPage = m_tree.GetPageOfItem(target);
    // The page the references already lie on is excluded, so a drop on its entry is either the
    // move above or a refusal.
    if ((m_tree.IsPageItem(target) || (!rich && m_tree.IsPopupPageItem(target))) && !m_tree.IsPopupWindowItem(target) &&
        target != m_tree.GetParent(dragged) && !(targetPage && m_tree.IsPageLocked(*targetPage)) &&
        (!rich || (targetPage && targetPage->IsFlashPage() && !targetPage->IsSubpage()))) {
      m_nDropAction = 0;
      return CPrjTreeModel::kCursorCopy;
    }
    return refuse();
  }
  if (kind == 53) {
    if (target == m_tree.GetParent(dragged) || !projectOrFolder || !dropsAllowed) return refuse();
    // A folder never goes into itself.
    if (m_tree.IsAncestorOrSelf(dragged, target)) return refuse();
    m_nDropAction = 2;
    return CPrjTreeModel::kCursorCopy;
  }
  return refuse();
}

// Called without a target it only takes the feedback down: the mark goes, and the item made bold
// earlier, if it still exists, gets its former weight back.
void CPrjTreeDragDrop::ShowDropTarget(TreeItem dragged, TreeItem target) {
  m_insertMark = kNoTreeItem;
  if (m_boldTarget != target && m_boldTarget != kNoTreeItem) {
    if (m_tree.Exists(m_boldTarget)) m_tree.SetBold(m_boldTarget, m_bBoldTargetWasBold);
    m_boldTarget = kNoTreeItem;
  }
  if (dragged == kNoTreeItem || target == kNoTreeItem || !m_tree.Exists(dragged) || !m_tree.Exists(target)) return;
  // One item held over another of its own list moves behind it: the mark
  // shows where.
  const auto dragCount = std::count_if(m_tree.m_selected.begin(), m_tree.m_selected.end(), [&](TreeItem i) {
    return m_tree.IsObjectItem(i) || m_tree.IsGroupMemberItem(i);
  });
  // The mark promises a place in the stacking order, so a page whose list is sorted another way
  // gets the bold feedback instead.
  const bool onePage = m_tree.IsObjectItem(dragged) && m_tree.IsObjectItem(target) &&
                       m_tree.GetParent(dragged) == m_tree.GetParent(target) &&
                       m_tree.GetObjectSortMode(m_tree.GetParent(target)) == 0;
  const bool oneGroup = m_tree.IsGroupMemberItem(dragged) && m_tree.IsGroupMemberItem(target) &&
                        m_tree.GetParent(dragged) == m_tree.GetParent(target);
  if ((onePage || oneGroup) && dragCount == 1) {
    m_insertMark = target;
    return;
  }
  // An item already made bold by this drag must not get past here: its bold state would be stored
  // as the original one and it would stay bold afterwards.
  if (m_tree.IsProjectItem(target) || m_boldTarget == target) return;
  m_boldTarget = target;
  m_bBoldTargetWasBold = m_tree.IsBold(target);
  m_tree.SetBold(target, true);
}

// DropTreeItems returns from many places; tidying the folder placeholders in this wrapper makes it
// follow each of them.
void CPrjTreeDragDrop::DropItems(TreeItem dragged, TreeItem target) {
  DropTreeItems(dragged, target);
  m_tree.TidyFolderPlaceholders();
}

void CPrjTreeDragDrop::DropTreeItems(TreeItem dragged, TreeItem target) {
  if (target == kNoTreeItem || !m_tree.Exists(target) || !m_tree.Exists(dragged)) return;
  switch (m_nDropAction) {
    case CPrjTreeModel::kDropPagesOnGroup: return DropPagesOnGroup(dragged, target);
    case CPrjTreeModel::kDropOnGroup: return DropOnGroup(dragged, target);
    case CPrjTreeModel::kDropMoveMember: return MoveGroupMember(dragged, target);
    default: break;
  }
  if (CPrjItem* page = m_tree.GetPageOfSelectedObjects();
      page && page->IsFlashPage() && (m_nDropAction == 0 || m_nDropAction == 1)) {
    if (m_nDropAction == 1) {
      // The target is either another reference of the page or the page's own entry, which stands
      // for the first place.
      m_tree.ReorderRichRefs(*page, target);
      return;
    }
    CPrjItem* targetPage = m_tree.GetPageOfItem(target);
    if (targetPage && m_tree.CopySelectedRichRefs(*page)) m_tree.PasteRichControls(*targetPage, target);
    return;
  }
  if (CPrjItem* page = m_tree.GetPageOfSelectedObjects(); page && (m_nDropAction == 0 || m_nDropAction == 1)) {
    CObList references;
    m_tree.CollectSelectedObjects(*page, references);
    if (m_nDropAction == 1) {
      page->MoveSubpageReferencesAfter(m_tree.GetObjectOfItem(target), references);
      m_tree.Structure().SyncReferences(*page);
      // The moved reference is found again through its object, since the sync may have replaced
      // the tree items.
      if (!references.IsEmpty())
        if (const TreeItem moved = m_tree.GetObjectItem(dynamic_cast<CDrawObj*>(references.GetHead())); moved)
          m_tree.SelectOnly(moved);
      return;
    }
    CPrjItem* targetPage = m_tree.GetPageOfItem(target);
    if (!targetPage) return;
    // The references travel through the clipboard, so the copy has to come before the paste, and
    // the sync after both so that it sees the new references.
    page->CopySubpageReferences(references);
    targetPage->PasteFromClipboard();
    m_tree.Structure().SyncReferences(*targetPage);
    m_tree.SetExpanded(target, true);
    m_tree.SelectOnly(target);
    return;
  }
  CPrjDoc* source = m_tree.GetProjectOfItem(dragged);
  CPrjDoc* destination = m_tree.GetProjectOfItem(target);
  if (!source || !destination) return;
  if (m_nDropAction == 2 && !m_tree.IsPopupWindowItem(dragged) && m_tree.m_bShowFolders && source == destination) {
    // RunCopyOrMove takes its target from this field, so it is set before the question and cleared
    // after the command. The action stored there is 5 or 6, which fails the test for 2 above, so
    // the question does not come twice. Without a host the choice is 0 and nothing is dropped.
    m_dropTargetForMenu = target;
    const UINT choice = m_tree.m_host ? m_tree.m_host->ChooseCopyOrMove() : 0;
    if (choice == CPrjTreeModel::kCmdCopySelected || choice == CPrjTreeModel::kCmdMoveSelected)
      m_tree.RunCommand(choice);
    m_dropTargetForMenu = kNoTreeItem;
    return;
  }
  if (m_nDropAction == 2 || m_nDropAction == 6) {
    CopyInto(target);
  } else if (m_nDropAction == 5) {
    // A move is a renaming inside one document; between two projects action 5 copies instead.
    if (source == destination)
      MovePagesInto(target);
    else
      CopyInto(target);
  }
  if (const TreeItem project = m_tree.GetProjectItem(target); project != kNoTreeItem) m_tree.SetCurrentProject(project);
}

// Paste has no parameter for its destination, so the target is made the only selected item and the
// drag item first. That has to wait until CopySelection has taken the old selection; when the copy
// fails, the selection stays as it was.
void CPrjTreeDragDrop::CopyInto(TreeItem target) {
  if (!m_tree.CopySelection()) return;
  m_tree.ClearSelection();
  m_tree.AddToSelection(target);
  m_tree.m_dragItem = target;
  m_tree.Paste();
}

// A page's folder is the leading part of its name, so moving means renaming. The new names are all
// gathered first and then handed to RenamePages in one call.
void CPrjTreeDragDrop::MovePagesInto(TreeItem target) {
  CPrjDoc* document = m_tree.GetProjectOfItem(target);
  if (!document) return;
  const CString prefix = m_tree.FolderPrefixOf(target);
  std::vector<std::pair<CPrjItem*, CString>> names;
  for (TreeItem item : m_tree.m_selected) {
    if (m_tree.IsAnyFolderItem(item)) {
      // A folder moves with everything below it: its own name and what
      // lies below it stay, the part above it becomes the target's.
      const CString oldPrefix = m_tree.FolderPrefixOf(m_tree.GetParent(item));
      std::vector<CPrjItem*> pages;
      m_tree.CollectPagesBelow(item, pages);
      for (CPrjItem* page : pages) {
        // With the folder's parent prefix "A" and the target prefix "C", page "A B P1" is cut to "
        // B P1", trimmed to "B P1" and becomes "C B P1". Dropped on a target without a prefix it
        // stays "B P1".
        CString rest = page->GetPageName().Mid(oldPrefix.GetLength());
        rest.TrimLeft();
        names.emplace_back(page, prefix.IsEmpty() ? rest : prefix + " " + rest);
      }
    } else if (CPrjItem* page = m_tree.GetPageOfItem(item)) {
      const CString own = m_tree.OwnNameOf(page->GetPageName());
      // Own name "P1" under prefix "C" gives "C P1". When either part is empty the other stands
      // alone, without a stray blank.
      CString name = prefix.IsEmpty() ? own : own.IsEmpty() ? prefix : prefix + " " + own;
      names.emplace_back(page, name);
    }
  }
  std::vector<CPrjItem*> moved;
  moved.reserve(names.size());
  for (const auto& entry : names) moved.push_back(entry.first);
  // Pages moved out of a folder leave it in place; a moved folder goes
  // with them.
  m_tree.m_bKeepEmptiedFolders = std::none_of(m_tree.m_selected.begin(), m_tree.m_selected.end(),
                                              [&](TreeItem i) { return m_tree.IsAnyFolderItem(i); });
  m_tree.RenamePages(*document, names, ACTION_RENAME_PAGE);
  m_tree.Structure().KeepEmptiedFolders();
  m_tree.TidyFolderPlaceholders();
  // The old selection may go only now, because both the gathering of names and the folder flag
  // above read it. The new one is built from page pointers, which the renaming does not change.
  m_tree.ClearSelection();
  for (CPrjItem* page : moved)
    if (const TreeItem item = m_tree.GetPageItem(page); item != kNoTreeItem) m_tree.AddToSelection(item);
  m_tree.SetExpanded(target, true);
  m_tree.PushSelectionToShell();
}

// The lit button and page are dropped together with their document, so that no pointer to them is
// kept. Another document leaves all three alone.
void CPrjTreeDragDrop::ForgetDocument(const CPrjDoc* document) {
  if (m_litDocument != document) return;
  m_litButton = nullptr;
  m_litPage = nullptr;
  m_litDocument = nullptr;
}

// Any id but kCmdCopySelected counts as a move. The target is the one DropTreeItems keeps while it
// asks; once that is reset, the drop finds no target and does nothing.
void CPrjTreeDragDrop::RunCopyOrMove(UINT id, TreeItem dragged) {
  m_nDropAction = id == CPrjTreeModel::kCmdCopySelected ? 6 : 5;
  DropItems(dragged, m_dropTargetForMenu);
}

}  // namespace qv::windows
