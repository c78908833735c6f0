// The project tree's page groups: the "Page Groups" branch of a project,
// kept in step with the document's groups, and the commands and drops
// that make, fill, reorder, rename and delete them. Every command is one
// undo step of the document.
#include <algorithm>
#include <memory>
#include <set>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/actions.h"
#include "qvdocument/pagegroupaction.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/prjtreedrag.h"
#include "prjtreestructure.h"

namespace qv::windows {

namespace {

// Mirrors a document's page groups as a branch of tree items and changes them through commands and
// drops. The document holds the groups and the tree only pictures them: items are recognised by
// image, label and parent, and the names read from them lead back to groups and pages. A change of
// the groups runs inside AsOneGroupStep and is followed by SyncPageGroups, which rebuilds the
// branch when it differs from what was last shown. Items below the branch do not outlast a
// rebuild, so names are copied beforehand and items looked up again afterwards.
constexpr const char* kPageGroupsLabel = "Page Groups";
constexpr const char* kGroupIndicatorPage = "PageGroupIndicator";
// CanDropOnGroup compares this with the members a group already has: a group of five still takes a
// drop of pages, a group of six does not.
constexpr int kMostPagesByDrag = 6;
constexpr int kPageGroupNameMode = 7;

// The label goes through CutJoin before the comparison, and case does not matter, so
// "pagegroupindicator" is recognised too.
bool IsIndicatorLabel(const CString& label) {
  return CPrjTreeModel::CutJoin(label).CompareNoCase(kGroupIndicatorPage) == 0;
}

// Runs a change of the document's groups as one undo step (dropped when
// nothing changed).
template <typename Change>
void AsOneGroupStep(CPrjDoc& document, Change change) {
  // The action has to exist before change() runs, since IsUnchanged() afterwards judges whether
  // the groups differ from how they stood at this point.
  auto action = std::make_unique<CActionPageGroups>(&document);
  CActionPageGroups* recorded = action.get();
  change();
  // Leaving here destroys the action, so a cancelled rename, for example, adds no undo step and
  // does not mark the project as modified.
  if (recorded->IsUnchanged()) return;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::move(action));
  document.AddUndoAction(std::move(step));
  document.SetProjectModified(TRUE, TRUE);
}

}  // namespace

// ---- Kinds ----------------------------------------------------------------------------------

bool CPrjTreeModel::HasPageGroups(const CPrjDoc* document) const {
  // The null test comes first, so callers may pass the result of GetProjectOfItem unchecked.
  // Wizard mode hides the groups whatever the panel supports, and a group type of 0 means that the
  // panel has none.
  return document && !m_shell.App().IsWizardMode() && pnlGetPageGroupType(document->GetPanelType().GetString()) != 0;
}

// The stored item is checked against the tree, so a branch that has been deleted in the meantime
// is reported as kNoTreeItem.
TreeItem CPrjTreeModel::GetPageGroupsBranch(const CPrjDoc* document) const {
  const Project* project = FindProject(document);
  return project && project->groupsBranch != kNoTreeItem && Exists(project->groupsBranch) ? project->groupsBranch
                                                                                          : kNoTreeItem;
}

// Label, image and place are tested together: a folder that happens to be called "Page Groups" has
// another image and is not taken for the branch.
bool CPrjTreeModel::IsPageGroupsBranch(TreeItem item) const {
  if (!Exists(item) || IsRootItem(item) || !IsProjectItem(GetParent(item))) return false;
  const int image = GetImage(item);
  return (image == kImagePageGroupsBranch || image == kImagePageGroupsBranchOpen) && GetText(item) == kPageGroupsLabel;
}

// The walk starts at the parent, so the branch itself does not count as lying inside it.
bool CPrjTreeModel::IsInPageGroupsBranch(TreeItem item) const {
  for (TreeItem walk = Exists(item) ? GetParent(item) : kNoTreeItem; walk != kNoTreeItem; walk = GetParent(walk))
    if (IsPageGroupsBranch(walk)) return true;
  return false;
}

bool CPrjTreeModel::IsPageGroupItem(TreeItem item) const {
  const int image = Exists(item) ? GetImage(item) : 0;
  return (image == kImagePageGroup || image == kImagePageGroupOpen) && IsPageGroupsBranch(GetParent(item));
}

// The tests build on one another: a member needs a group as its parent, and a group needs the
// branch as its parent.
bool CPrjTreeModel::IsGroupMemberItem(TreeItem item) const {
  return Exists(item) && GetImage(item) == kImageGroupMember && IsPageGroupItem(GetParent(item));
}

// This is the single indicator entry directly under the branch. The indicator entries below the
// members fail the parent test and are covered by IsPageGroupEntryItem.
bool CPrjTreeModel::IsIndicatorPageItem(TreeItem item) const {
  return Exists(item) && IsPageGroupsBranch(GetParent(item)) && IsIndicatorLabel(GetText(item));
}

bool CPrjTreeModel::IsPageGroupEntryItem(TreeItem item) const {
  if (!IsInPageGroupsBranch(item)) return false;
  return IsGroupMemberItem(item) || IsIndicatorLabel(GetText(item));
}

// The tree item carries no pointer to its page here; the page is looked up by the label after
// CutJoin. The result is null for items that are no entries and for names the document does not
// know.
CPrjItem* CPrjTreeModel::GetPageOfGroupEntry(TreeItem item) const {
  if (!IsPageGroupEntryItem(item)) return nullptr;
  CPrjDoc* document = GetProjectOfItem(item);
  return document ? document->FindPageByName(CutJoin(GetText(item))) : nullptr;
}

bool CPrjTreeModel::AreAllSelectedGroupEntries() const {
  // An empty selection gives false, which lets RemoveFromPageGroups take the first selected item
  // after this test without checking again.
  if (m_selected.empty()) return false;
  for (TreeItem item : m_selected) {
    if (IsPageGroupsBranch(GetParent(item))) break;
    if (!IsPageGroupEntryItem(item) && !IsPageGroupItem(item)) return false;
  }
  return true;
}

// ---- The branch -----------------------------------------------------------------------------

void CPrjTreeStructure::SyncPageGroups(CPrjDoc& document) {
  CPrjTreeModel::Project* project = m_tree.FindProject(&document);
  if (!project) return;
  // Takes an item and everything below it out of the selection, the caret, the anchor and the drag
  // item. It has to run before the items are deleted, or these would go on naming items that no
  // longer exist.
  auto forget = [&](TreeItem item) {
    std::function<void(TreeItem)> walk = [&](TreeItem at) {
      m_tree.DeselectItem(at);
      if (m_tree.m_caret == at) m_tree.m_caret = kNoTreeItem;
      if (m_tree.m_anchor == at) m_tree.m_anchor = kNoTreeItem;
      if (m_tree.m_dragItem == at) m_tree.m_dragItem = kNoTreeItem;
      for (TreeItem child : m_tree.GetChildren(at)) walk(child);
    };
    walk(item);
  };
  const bool shown = project->groupsBranch != kNoTreeItem && m_tree.Exists(project->groupsBranch);
  // The document no longer shows groups, for instance in wizard mode. The branch goes and the
  // remembered state is emptied, so that nothing of it is left when groups appear again.
  if (!m_tree.HasPageGroups(&document)) {
    if (shown) {
      forget(project->groupsBranch);
      m_tree.Delete(project->groupsBranch);
    }
    project->groupsBranch = kNoTreeItem;
    project->groupsShown.clear();
    return;
  }
  const int type = pnlGetPageGroupType(document.GetPanelType().GetString());
  // With group type 2 neither the indicator page nor the indicator entries below the members are
  // shown. With other types the entries below the members appear even when the document has no
  // indicator page; the entry at the head needs that page.
  const bool indicators = type != 2;
  const bool indicatorPage = indicators && document.FindPageByName(kGroupIndicatorPage) != nullptr;
  const CPrjDoc::PageGroupSnapshot groups = document.GetPageGroupSnapshot();
  // All three parts decide what the branch looks like, so all must match before the rebuild is
  // skipped. Skipping leaves the items, and with them the selection and the open groups,
  // untouched.
  if (shown && groups == project->groupsShown && indicatorPage == project->indicatorPageShown &&
      indicators == project->memberIndicatorsShown)
    return;

  // What the reader had open and selected, by group and page name.
  std::set<CString> openGroups;
  std::set<std::pair<CString, CString>> selected;  // (group, member); member empty: the group
  // These values hold when the branch is shown for the first time: it starts open, with nothing
  // selected.
  bool branchOpen = true, branchSelected = false, indicatorSelected = false;
  if (shown) {
    branchOpen = m_tree.IsExpanded(project->groupsBranch);
    branchSelected = m_tree.IsSelected(project->groupsBranch);
    for (TreeItem child : m_tree.GetChildren(project->groupsBranch)) {
      if (IsIndicatorLabel(m_tree.GetText(child))) {
        indicatorSelected = m_tree.IsSelected(child);
        continue;
      }
      if (m_tree.IsExpanded(child)) openGroups.insert(m_tree.GetText(child));
      if (m_tree.IsSelected(child)) selected.emplace(m_tree.GetText(child), CString());
      for (TreeItem member : m_tree.GetChildren(child))
        if (m_tree.IsSelected(member)) selected.emplace(m_tree.GetText(child), m_tree.GetText(member));
    }
    // The open and selected names must be read before this, because forget clears the selection.
    // The branch item itself is kept and only its children are replaced; it loses its selection
    // too and gets it back further down.
    forget(project->groupsBranch);
    m_tree.DeleteChildren(project->groupsBranch);
  } else {
    project->groupsBranch = m_tree.Insert(project->item, kPageGroupsLabel, CPrjTreeModel::kImagePageGroupsBranch,
                                          CTreeModel::InsertAt::kSorted);
  }
  const TreeItem branch = project->groupsBranch;
  if (indicatorPage) {
    const TreeItem item =
        m_tree.Insert(branch, kGroupIndicatorPage, CPrjTreeModel::kImageSubpage, CTreeModel::InsertAt::kFirst);
    if (indicatorSelected) m_tree.m_selected.push_back(item);
  }
  // Selection and open state return by name. A group renamed since the last sync matches none of
  // the remembered names and therefore comes back closed and unselected.
  for (const auto& [name, members] : groups) {
    const TreeItem group = m_tree.Insert(branch, name, CPrjTreeModel::kImagePageGroup);
    if (selected.count({name, CString()})) m_tree.m_selected.push_back(group);
    for (const CString& member : members) {
      const TreeItem item = m_tree.Insert(group, member, CPrjTreeModel::kImageGroupMember);
      if (indicators) m_tree.Insert(item, kGroupIndicatorPage, CPrjTreeModel::kImageSubpage);
      if (selected.count({name, member})) m_tree.m_selected.push_back(item);
    }
    m_tree.SetExpanded(group, openGroups.count(name) != 0);
  }
  if (branchSelected) m_tree.m_selected.push_back(branch);
  m_tree.SetExpanded(branch, branchOpen);
  // What was just drawn is remembered for the comparison at the next call; without this each sync
  // would rebuild the branch.
  project->groupsShown = groups;
  project->indicatorPageShown = indicatorPage;
  project->memberIndicatorsShown = indicators;
}

// ---- Commands -------------------------------------------------------------------------------

int CPrjTreeModel::CreatePageGroup(TreeItem item) {
  CPrjDoc* document = GetProjectOfItem(item);
  if (!HasPageGroups(document)) return 0;
  // The selected pages of the project; each goes to the head of the list,
  // so the groups take them in the reverse of the selection's order.
  std::vector<CPrjItem*> pages;
  for (TreeItem selected : m_selected) {
    // Selected items of other projects and folder placeholders are passed over, so the step stays
    // within one document.
    if (GetProjectItem(selected) != GetProjectItemOf(document) || IsPlaceholderItem(selected)) continue;
    CPrjItem* page = GetPageOfItem(selected);
    if (!page || page->GetPageName() == kGroupIndicatorPage) continue;
    // A page selected through more than one item is taken once. Selecting A, B and C yields the
    // list C, B, A.
    if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.insert(pages.begin(), page);
  }
  AsOneGroupStep(*document,
                 [&] { document->AddPagesToPageGroups(pages, [&] { return m_shell.GetNewPageGroupName(document); }); });
  Structure().SyncPageGroups(*document);
  for (CPrjItem* page : pages) Structure().SyncReferences(*page);
  if (const TreeItem branch = GetPageGroupsBranch(document); branch != kNoTreeItem) SetExpanded(branch, true);
  // The result 1 says that the project has page groups and the command ran, not that a group was
  // made.
  return 1;
}

int CPrjTreeModel::RenamePageGroup(TreeItem groupItem) {
  CPrjDoc* document = GetProjectOfItem(groupItem);
  if (!IsPageGroupItem(groupItem) || !document) return 0;
  // Copied before the change, because the sync at the end may remove the item the name is read
  // from.
  const CString current = GetText(groupItem);
  CString taken;
  AsOneGroupStep(*document, [&] {
    document->RenamePageGroup(current, [&](const CString& proposal) -> CString {
      const std::optional<CString> entered = m_shell.PromptName(proposal, kPageGroupNameMode);
      // An empty string tells RenamePageGroup to leave the name alone. Cancelling, entering
      // nothing and keeping the proposal all end this way, and the undo step is then dropped.
      if (!entered || entered->IsEmpty() || *entered == proposal) return CString();
      // Two groups of one name could not be told apart.
      if (CPageGroup* other = document->FindPageGroup(*entered); other && entered->CompareNoCase(current) != 0) {
        taken = *entered;
        return CString();
      }
      return *entered;
    });
  });
  if (!taken.IsEmpty())
    AppMessageBox("A Group with this name already exists. Please use a different name.", MB_OK | MB_ICONINFORMATION);
  Structure().SyncPageGroups(*document);
  return 1;
}

int CPrjTreeModel::DeletePageGroups() {
  std::vector<CString> names;
  CPrjDoc* document = nullptr;
  for (TreeItem item : m_selected)
    if (IsPageGroupItem(item)) {
      CPrjDoc* own = GetProjectOfItem(item);
      // The first selected group fixes the document; groups of other projects in the selection are
      // left alone.
      if (document && own != document) continue;
      document = own;
      names.push_back(GetText(item));
    }
  if (!document || names.empty()) return 0;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  // The member pages are collected before the groups are deleted, since the member lists are gone
  // afterwards. Their references are synced at the end.
  const std::vector<CPrjItem*> touched = [&] {
    std::vector<CPrjItem*> pages;
    for (const CString& name : names)
      if (const CPageGroup* group = document->FindPageGroup(name))
        for (int m = 0; m < group->m_members.GetSize(); ++m)
          if (CPrjItem* page = document->FindPageByName(group->m_members[m])) pages.push_back(page);
    return pages;
  }();
  AsOneGroupStep(*document, [&] {
    for (const CString& name : names) document->DeletePageGroup(name);
  });
  Structure().SyncPageGroups(*document);
  for (CPrjItem* page : touched) Structure().SyncReferences(*page);
  // The deleted groups were the selection, so the branch takes their place.
  SelectOnly(GetPageGroupsBranch(document));
  return 1;
}

int CPrjTreeModel::RemoveFromPageGroups() {
  // Besides checking the kinds, this makes sure that there is a first item for the next line.
  if (!AreAllSelectedGroupEntries()) return 0;
  CPrjDoc* document = GetProjectOfItem(m_selected.front());
  if (!document) return 0;
  std::vector<std::pair<CPrjItem*, CString>> members;  // (page, group)
  std::vector<CString> groups;
  for (TreeItem item : m_selected) {
    if (GetProjectOfItem(item) != document) continue;
    if (IsGroupMemberItem(item)) {
      if (CPrjItem* page = document->FindPageByName(GetText(item)))
        members.emplace_back(page, GetText(GetParent(item)));
    } else if (IsPageGroupItem(item)) {
      groups.push_back(GetText(item));
    }
  }
  if (members.empty() && groups.empty()) return 0;
  AsOneGroupStep(*document, [&] {
    // Pages leave their groups before whole groups are deleted, so a group that is selected along
    // with one of its members still exists when that member is removed from it.
    for (const auto& [page, group] : members) document->RemovePageFromPageGroup(page, group);
    for (const CString& group : groups) document->DeletePageGroup(group);
  });
  Structure().SyncPageGroups(*document);
  for (const auto& [page, group] : members) Structure().SyncReferences(*page);
  SelectOnly(GetPageGroupsBranch(document));
  return 1;
}

int CPrjTreeModel::OpenPageGroupEntries() {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  int opened = 0;
  // The loop runs over a copy, because opening a page view may change the selection and would then
  // upset an iteration over m_selected itself.
  for (TreeItem item : std::vector<TreeItem>(m_selected)) {
    if (!IsPageGroupEntryItem(item)) continue;
    CPrjItem* page = GetPageOfGroupEntry(item);
    if (!page || !page->GetDocument() || !m_host) continue;
    m_host->OpenPageView(*page->GetDocument(), *page);
    ++opened;
  }
  return opened > 0 ? 1 : 0;
}

// ---- Drops ----------------------------------------------------------------------------------

bool CPrjTreeModel::CanDropOnGroup(TreeItem dragged, TreeItem groupItem) const {
  if (!Exists(dragged) || !IsPageGroupItem(groupItem)) return false;
  CPrjDoc* document = GetProjectOfItem(groupItem);
  const CPageGroup* group = document ? document->FindPageGroup(GetText(groupItem)) : nullptr;
  if (!group) return false;
  if (group->m_members.GetSize() < kMostPagesByDrag) return true;
  // The indicator page does not become a member when it is dropped, so a full group still accepts
  // it.
  return IsIndicatorLabel(GetText(dragged));
}

int CPrjTreeDragDrop::GetGroupDropAction(TreeItem dragged, TreeItem target) {
  // 0: not a drop that page groups decide.
  const bool targetInGroups = m_tree.IsPageGroupItem(target) || m_tree.IsPageGroupEntryItem(target);
  // One selected item from the branch is enough for the decision to be made here. Group entries
  // dragged onto a folder or a page thus end in a refusal and do not reach the rules for pages.
  const bool draggedEntries = std::any_of(m_tree.m_selected.begin(), m_tree.m_selected.end(),
                                          [&](TreeItem i) { return m_tree.IsInPageGroupsBranch(i); });
  if (!targetInGroups && !draggedEntries) return 0;
  auto refuse = [&] {
    m_nDropAction = 3;
    return static_cast<int>(CPrjTreeModel::kCursorRefused);
  };
  // Groups take nothing from another project, as their members are names looked up in their own
  // document.
  if (m_tree.GetProjectOfItem(dragged) != m_tree.GetProjectOfItem(target) ||
      !m_tree.HasPageGroups(m_tree.GetProjectOfItem(target)))
    return refuse();
  if (m_tree.IsPageGroupEntryItem(target)) {
    // A member onto another of its group: it moves to that place.
    if (m_tree.m_selected.size() == 1 && m_tree.IsGroupMemberItem(dragged) && m_tree.IsGroupMemberItem(target) &&
        dragged != target && m_tree.GetParent(dragged) == m_tree.GetParent(target)) {
      m_nDropAction = CPrjTreeModel::kDropMoveMember;
      return CPrjTreeModel::kCursorMove;
    }
    return refuse();
  }
  // A member dropped on the group it already belongs to is refused here; its place within the
  // group changes only by a drop on another member.
  if (!m_tree.IsPageGroupItem(target) || m_tree.GetParent(dragged) == target || !m_tree.CanDropOnGroup(dragged, target))
    return refuse();
  if (m_tree.IsIndicatorPageItem(dragged) || m_tree.IsGroupMemberItem(dragged)) {
    const bool allMembers = std::all_of(m_tree.m_selected.begin(), m_tree.m_selected.end(),
                                        [&](TreeItem i) { return m_tree.IsGroupMemberItem(i); });
    // When a member is dragged, the whole selection must consist of members. The indicator page is
    // exempt, since DropOnGroup handles it by itself and ignores the rest of the selection.
    if (!m_tree.IsIndicatorPageItem(dragged) && !allMembers) return refuse();
    m_nDropAction = CPrjTreeModel::kDropOnGroup;
    return CPrjTreeModel::kCursorLink;
  }
  // The dragged item is no group entry but something else in the selection is: such a mixture is
  // refused.
  if (draggedEntries) return refuse();
  const bool pages =
      std::all_of(m_tree.m_selected.begin(), m_tree.m_selected.end(), [&](TreeItem i) { return m_tree.IsPageItem(i); });
  // all_of is true for an empty selection, so emptiness needs its own test.
  if (!pages || m_tree.m_selected.empty()) return refuse();
  m_nDropAction = CPrjTreeModel::kDropPagesOnGroup;
  return CPrjTreeModel::kCursorLink;
}

void CPrjTreeDragDrop::DropOnGroup(TreeItem dragged, TreeItem target) {
  CPrjDoc* document = m_tree.GetProjectOfItem(target);
  if (!document) return;
  if (!m_tree.IsIndicatorPageItem(dragged)) {
    if (m_tree.IsGroupMemberItem(dragged)) DropPagesOnGroup(dragged, target);
    return;
  }
  // The indicator page: every page of the group that lacks a reference to
  // it gets one, an undo step of that page's objects.
  const CPageGroup* group = document->FindPageGroup(m_tree.GetText(target));
  CPrjItem* indicator = document->FindPageByName(kGroupIndicatorPage);
  if (!group || !indicator) return;
  bool added = false;
  for (int m = 0; m < group->m_members.GetSize(); ++m) {
    CPrjItem* page = document->FindPageByName(group->m_members[m]);
    if (!page) continue;
    bool has = false;
    CObList& objects = *page->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      // The cast gives null for objects that are no subpage references, and the next line passes
      // over them.
      auto* reference = dynamic_cast<CSubObject*>(objects.GetNext(pos));
      if (reference && reference->GetSubpageName().CompareNoCase(kGroupIndicatorPage) == 0) has = true;
    }
    if (has) continue;
    CSubObject* reference = page->AddSubpageReference(indicator, 0, 0, nullptr);
    if (!reference) continue;
    auto step = std::make_unique<CActionStep>();
    step->AddAction(std::make_unique<CActionObj>(reference, ACTION_DRAW_OBJECT));
    // The step goes to the page and not to the document, so each page undoes its own new
    // reference. The groups do not change here, which is why AsOneGroupStep is not used.
    page->AddUndoAction(std::move(step));
    page->SetModified(TRUE);
    m_tree.Structure().SyncReferences(*page);
    added = true;
  }
  if (added) document->SetProjectModified(TRUE, TRUE);
}

void CPrjTreeDragDrop::DropPagesOnGroup(TreeItem dragged, TreeItem target) {
  CPrjDoc* document = m_tree.GetProjectOfItem(target);
  if (!document) return;
  // The name is copied because the target item may be gone after the sync; the rebuilt group is
  // found by this text at the end.
  const CString groupName = m_tree.GetText(target);
  const TreeItem parent = m_tree.GetParent(dragged);
  std::vector<TreeItem> items;
  // Only selected items with the same parent as the dragged one go along. With pages from two
  // folders selected, those in the other folder stay where they are.
  for (TreeItem item : m_tree.m_selected)
    if (m_tree.GetParent(item) == parent) items.push_back(item);
  std::vector<CPrjItem*> touched;
  CString refused;
  AsOneGroupStep(*document, [&] {
    if (m_tree.IsPageGroupItem(parent)) {
      // Members of another group move to this one.
      for (TreeItem item : items) {
        CPrjItem* page = document->FindPageByName(m_tree.GetText(item));
        if (!page) continue;
        // Leaving the old group and joining the new one lie in the same undo step, so a single
        // undo brings the page back.
        document->RemovePageFromPageGroup(page, m_tree.GetText(parent));
        document->AddPageToPageGroup(page, groupName);
        touched.push_back(page);
      }
      return;
    }
    for (TreeItem item : items) {
      CPrjItem* page = m_tree.GetPageOfItem(item);
      if (!page) continue;
      // A page coming from the project's folders is not taken out of a group it is already in. Its
      // name joins the list for the report, and the other pages are still added.
      if (document->IsPageInAnyPageGroup(page)) {
        refused += page->GetPageName() + " ";
        continue;
      }
      document->AddPageToPageGroup(page, groupName);
      touched.push_back(page);
    }
  });
  refused.TrimRight();
  document->ReportPagesAlreadyGrouped(refused);
  m_tree.Structure().SyncPageGroups(*document);
  for (CPrjItem* page : touched) m_tree.Structure().SyncReferences(*page);
  for (TreeItem child : m_tree.GetChildren(m_tree.GetPageGroupsBranch(document)))
    if (m_tree.GetText(child) == groupName) m_tree.SetExpanded(child, true);
}

void CPrjTreeDragDrop::MoveGroupMember(TreeItem dragged, TreeItem target) {
  CPrjDoc* document = m_tree.GetProjectOfItem(target);
  if (!document || !m_tree.IsGroupMemberItem(dragged) || !m_tree.IsGroupMemberItem(target)) return;
  // Both names are read now, since the sync replaces the items when the order changes. The member
  // is then found again by group and page name and selected at its new place.
  const CString group = m_tree.GetText(m_tree.GetParent(dragged));
  const CString page = m_tree.GetText(dragged);
  AsOneGroupStep(*document, [&] { document->MovePageInPageGroup(group, page, m_tree.GetText(target)); });
  m_tree.Structure().SyncPageGroups(*document);
  for (TreeItem child : m_tree.GetChildren(m_tree.GetPageGroupsBranch(document)))
    if (m_tree.GetText(child) == group)
      for (TreeItem member : m_tree.GetChildren(child))
        if (m_tree.GetText(member) == page) m_tree.SelectOnly(member);
}

}  // namespace qv::windows
