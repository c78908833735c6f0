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

namespace qv::windows {

namespace {

constexpr const char* kPageGroupsLabel = "Page Groups";
constexpr const char* kGroupIndicatorPage = "PageGroupIndicator";
constexpr int kMostPagesByDrag = 6;
constexpr int kPageGroupNameMode = 7;

bool IsIndicatorLabel(const CString& label) {
  return CPrjTreeModel::CutJoin(label).CompareNoCase(kGroupIndicatorPage) == 0;
}

// Runs a change of the document's groups as one undo step (dropped when
// nothing changed).
template <typename Change>
void AsOneGroupStep(CPrjDoc& document, Change change) {
  auto action = std::make_unique<CActionPageGroups>(&document);
  CActionPageGroups* recorded = action.get();
  change();
  if (recorded->IsUnchanged()) return;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::move(action));
  document.AddUndoAction(std::move(step));
  document.SetProjectModified(TRUE, TRUE);
}

}  // namespace

// ---- Kinds ----------------------------------------------------------------------------------

bool CPrjTreeModel::HasPageGroups(const CPrjDoc* document) const {
  return document && !m_shell.App().IsWizardMode() && pnlGetPageGroupType(document->GetPanelType().GetString()) != 0;
}

TreeItem CPrjTreeModel::GetPageGroupsBranch(const CPrjDoc* document) const {
  const Project* project = FindProject(document);
  return project && project->groupsBranch != kNoTreeItem && Exists(project->groupsBranch) ? project->groupsBranch
                                                                                          : kNoTreeItem;
}

bool CPrjTreeModel::IsPageGroupsBranch(TreeItem item) const {
  if (!Exists(item) || IsRootItem(item) || !IsProjectItem(GetParent(item))) return false;
  const int image = GetImage(item);
  return (image == kImagePageGroupsBranch || image == kImagePageGroupsBranchOpen) && GetText(item) == kPageGroupsLabel;
}

bool CPrjTreeModel::IsInPageGroupsBranch(TreeItem item) const {
  for (TreeItem walk = Exists(item) ? GetParent(item) : kNoTreeItem; walk != kNoTreeItem; walk = GetParent(walk))
    if (IsPageGroupsBranch(walk)) return true;
  return false;
}

bool CPrjTreeModel::IsPageGroupItem(TreeItem item) const {
  const int image = Exists(item) ? GetImage(item) : 0;
  return (image == kImagePageGroup || image == kImagePageGroupOpen) && IsPageGroupsBranch(GetParent(item));
}

bool CPrjTreeModel::IsGroupMemberItem(TreeItem item) const {
  return Exists(item) && GetImage(item) == kImageGroupMember && IsPageGroupItem(GetParent(item));
}

bool CPrjTreeModel::IsIndicatorPageItem(TreeItem item) const {
  return Exists(item) && IsPageGroupsBranch(GetParent(item)) && IsIndicatorLabel(GetText(item));
}

bool CPrjTreeModel::IsPageGroupEntryItem(TreeItem item) const {
  if (!IsInPageGroupsBranch(item)) return false;
  return IsGroupMemberItem(item) || IsIndicatorLabel(GetText(item));
}

CPrjItem* CPrjTreeModel::GetPageOfGroupEntry(TreeItem item) const {
  if (!IsPageGroupEntryItem(item)) return nullptr;
  CPrjDoc* document = GetProjectOfItem(item);
  return document ? document->FindPageByName(CutJoin(GetText(item))) : nullptr;
}

bool CPrjTreeModel::AreAllSelectedGroupEntries() const {
  if (m_selected.empty()) return false;
  for (TreeItem item : m_selected) {
    if (IsPageGroupsBranch(GetParent(item))) break;
    if (!IsPageGroupEntryItem(item) && !IsPageGroupItem(item)) return false;
  }
  return true;
}

// ---- The branch -----------------------------------------------------------------------------

void CPrjTreeModel::SyncPageGroups(CPrjDoc& document) {
  Project* project = FindProject(&document);
  if (!project) return;
  auto forget = [&](TreeItem item) {
    std::function<void(TreeItem)> walk = [&](TreeItem at) {
      DeselectItem(at);
      if (m_caret == at) m_caret = kNoTreeItem;
      if (m_anchor == at) m_anchor = kNoTreeItem;
      if (m_dragItem == at) m_dragItem = kNoTreeItem;
      for (TreeItem child : GetChildren(at)) walk(child);
    };
    walk(item);
  };
  const bool shown = project->groupsBranch != kNoTreeItem && Exists(project->groupsBranch);
  if (!HasPageGroups(&document)) {
    if (shown) {
      forget(project->groupsBranch);
      Delete(project->groupsBranch);
    }
    project->groupsBranch = kNoTreeItem;
    project->groupsShown.clear();
    return;
  }
  const int type = pnlGetPageGroupType(document.GetPanelType().GetString());
  const bool indicators = type != 2;
  const bool indicatorPage = indicators && document.FindPageByName(kGroupIndicatorPage) != nullptr;
  const CPrjDoc::PageGroupSnapshot groups = document.GetPageGroupSnapshot();
  if (shown && groups == project->groupsShown && indicatorPage == project->indicatorPageShown &&
      indicators == project->memberIndicatorsShown)
    return;

  // What the reader had open and selected, by group and page name.
  std::set<CString> openGroups;
  std::set<std::pair<CString, CString>> selected;  // (group, member); member empty: the group
  bool branchOpen = true, branchSelected = false, indicatorSelected = false;
  if (shown) {
    branchOpen = IsExpanded(project->groupsBranch);
    branchSelected = IsSelected(project->groupsBranch);
    for (TreeItem child : GetChildren(project->groupsBranch)) {
      if (IsIndicatorLabel(GetText(child))) {
        indicatorSelected = IsSelected(child);
        continue;
      }
      if (IsExpanded(child)) openGroups.insert(GetText(child));
      if (IsSelected(child)) selected.emplace(GetText(child), CString());
      for (TreeItem member : GetChildren(child))
        if (IsSelected(member)) selected.emplace(GetText(child), GetText(member));
    }
    forget(project->groupsBranch);
    DeleteChildren(project->groupsBranch);
  } else {
    project->groupsBranch = Insert(project->item, kPageGroupsLabel, kImagePageGroupsBranch, InsertAt::kSorted);
  }
  const TreeItem branch = project->groupsBranch;
  if (indicatorPage) {
    const TreeItem item = Insert(branch, kGroupIndicatorPage, kImageSubpage, InsertAt::kFirst);
    if (indicatorSelected) m_selected.push_back(item);
  }
  for (const auto& [name, members] : groups) {
    const TreeItem group = Insert(branch, name, kImagePageGroup);
    if (selected.count({name, CString()})) m_selected.push_back(group);
    for (const CString& member : members) {
      const TreeItem item = Insert(group, member, kImageGroupMember);
      if (indicators) Insert(item, kGroupIndicatorPage, kImageSubpage);
      if (selected.count({name, member})) m_selected.push_back(item);
    }
    SetExpanded(group, openGroups.count(name) != 0);
  }
  if (branchSelected) m_selected.push_back(branch);
  SetExpanded(branch, branchOpen);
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
    if (GetProjectItem(selected) != GetProjectItemOf(document) || IsPlaceholderItem(selected)) continue;
    CPrjItem* page = GetPageOfItem(selected);
    if (!page || page->GetPageName() == kGroupIndicatorPage) continue;
    if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.insert(pages.begin(), page);
  }
  AsOneGroupStep(*document,
                 [&] { document->AddPagesToPageGroups(pages, [&] { return m_shell.GetNewPageGroupName(document); }); });
  SyncPageGroups(*document);
  for (CPrjItem* page : pages) SyncReferences(*page);
  if (const TreeItem branch = GetPageGroupsBranch(document); branch != kNoTreeItem) SetExpanded(branch, true);
  return 1;
}

int CPrjTreeModel::RenamePageGroup(TreeItem groupItem) {
  CPrjDoc* document = GetProjectOfItem(groupItem);
  if (!IsPageGroupItem(groupItem) || !document) return 0;
  const CString current = GetText(groupItem);
  CString taken;
  AsOneGroupStep(*document, [&] {
    document->RenamePageGroup(current, [&](const CString& proposal) -> CString {
      const std::optional<CString> entered = m_shell.PromptName(proposal, kPageGroupNameMode);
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
  SyncPageGroups(*document);
  return 1;
}

int CPrjTreeModel::DeletePageGroups() {
  std::vector<CString> names;
  CPrjDoc* document = nullptr;
  for (TreeItem item : m_selected)
    if (IsPageGroupItem(item)) {
      CPrjDoc* own = GetProjectOfItem(item);
      if (document && own != document) continue;
      document = own;
      names.push_back(GetText(item));
    }
  if (!document || names.empty()) return 0;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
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
  SyncPageGroups(*document);
  for (CPrjItem* page : touched) SyncReferences(*page);
  SelectOnly(GetPageGroupsBranch(document));
  return 1;
}

int CPrjTreeModel::RemoveFromPageGroups() {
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
    for (const auto& [page, group] : members) document->RemovePageFromPageGroup(page, group);
    for (const CString& group : groups) document->DeletePageGroup(group);
  });
  SyncPageGroups(*document);
  for (const auto& [page, group] : members) SyncReferences(*page);
  SelectOnly(GetPageGroupsBranch(document));
  return 1;
}

int CPrjTreeModel::OpenPageGroupEntries() {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  int opened = 0;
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
  return IsIndicatorLabel(GetText(dragged));
}

}  // namespace qv::windows
