// Page groups: named, ordered sets of at most six ordinary pages that the
// panel shows as one swipeable group, at most 32 of them in a project;
// every grouped page references the "PageGroupIndicator" subpage when the
// project has it. The project data keeps the groups (name and page names);
// each page records the name of its group.
#include <memory>
#include <vector>

#include "qvprojectrecords/projectrecords.h"
#include "qvui/msgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"

namespace {

constexpr int kMaxGroups = 32;
constexpr int kMaxPagesInGroup = 6;
constexpr int kSubpageRef = 10;
constexpr const char* kIndicator = "PageGroupIndicator";

// Compares without regard to case and returns the index of the first match. Index 0 is a real hit,
// so callers test for >= 0 and treat -1 as absent.
int FindMember(const CPageGroup& group, const CString& page) {
  for (int i = 0; i < group.m_members.GetSize(); ++i)
    if (group.m_members[i].CompareNoCase(page) == 0) return i;
  return -1;
}

// Takes out only the first reference to the indicator subpage and then stops. A page without one
// is left as it is.
void RemoveIndicatorReference(CPrjItem& page) {
  CObList& list = *page.GetDrawObjList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* ref = DYNAMIC_DOWNCAST(CSubObject, static_cast<CObject*>(list.GetNext(pos)));
    if (!ref || ref->GetClassID() != kSubpageRef || ref->GetSubpageName().CompareNoCase(kIndicator) != 0) continue;
    // The object leaves the page's list and the undo records before it is deleted, so neither is
    // left holding a pointer to freed memory. GetNext has already moved pos on by this point.
    page.GetObjectList()->Remove(ref);
    if (CPrjDoc* document = page.GetDocument()) document->ForgetUndoRecordsOf(ref);
    delete ref;
    return;
  }
}

// RestorePageGroups asks this before adding a reference, so that a page which still has one does
// not get a second.
bool HasIndicatorReference(CPrjItem& page) {
  CObList& list = *page.GetDrawObjList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* ref = DYNAMIC_DOWNCAST(CSubObject, static_cast<CObject*>(list.GetNext(pos)));
    if (ref && ref->GetClassID() == kSubpageRef && ref->GetSubpageName().CompareNoCase(kIndicator) == 0) return true;
  }
  return false;
}

void AddIndicatorReference(CPrjItem& page) {
  CQWNObjectFactory factory(page.GetPanel());
  if (auto* ref = DYNAMIC_DOWNCAST(CSubObject, factory.NewObject(kSubpageRef, TRUE, 0, 0, 10, 10))) {
    ref->SetSubpageName(kIndicator);
    // From here the page's list holds the object; RemoveIndicatorReference is what later unlinks
    // and deletes it.
    page.GetObjectList()->AddTail(ref);
  }
}

// The groups rebuilt without the one at the index (the list keeps its
// records by value).
void RemoveGroupAt(CPageGroupList& groups, int index) {
  // The survivors are copied before DeleteAll and added back in their old order. The list then
  // holds new records, so a CPageGroup pointer taken before this call, even to a group that was
  // kept, must not be used afterwards.
  std::vector<std::unique_ptr<CPageGroup>> kept;
  for (int i = 0; i < groups.GetCount(); ++i) {
    if (i == index) continue;
    auto copy = std::make_unique<CPageGroup>();
    copy->m_strName = groups.GetAt(i)->m_strName;
    copy->m_members.Copy(groups.GetAt(i)->m_members);
    kept.push_back(std::move(copy));
  }
  groups.DeleteAll();
  for (auto& group : kept) groups.Add(std::move(group));
}

}  // namespace

int CPrjDoc::GetPageGroupCount() const { return m_prjData.m_pageGroups.GetCount(); }

// Names match without regard to case and the first match wins. The pointer refers to the list's
// own record, so it lasts only until the list is rebuilt by RemoveGroupAt or RestorePageGroups.
CPageGroup* CPrjDoc::FindPageGroup(const CString& name) const {
  const CPageGroupList& groups = m_prjData.m_pageGroups;
  for (int i = 0; i < groups.GetCount(); ++i)
    if (groups.GetAt(i)->m_strName.CompareNoCase(name) == 0) return groups.GetAt(i);
  return nullptr;
}

CPageGroup* CPrjDoc::FindPageGroupOfPage(const CString& pageName) const {
  const CPageGroupList& groups = m_prjData.m_pageGroups;
  for (int i = 0; i < groups.GetCount(); ++i)
    if (FindMember(*groups.GetAt(i), pageName) >= 0) return groups.GetAt(i);
  return nullptr;
}

// Asks the groups' member lists, not the group name recorded in the page's data.
BOOL CPrjDoc::IsPageInAnyPageGroup(const CPrjItem* page) const {
  return page && FindPageGroupOfPage(page->GetPageName()) != nullptr;
}

// Membership is kept in two places, the group's member list and the page's m_strPageGroupName, and
// both are written here. All the conditions are tested first, so a FALSE return leaves group and
// page untouched.
BOOL CPrjDoc::AddPageToGroup(CPageGroup& group, CPrjItem& page) {
  const CPageData& data = *page.GetPageData();
  if (!data.m_bCompile || page.IsSoundManagerPage() || page.IsSubpage() || page.IsWindowLayout() ||
      page.IsPopupWindow() || page.IsPageGroup() || group.m_members.GetSize() >= kMaxPagesInGroup ||
      FindMember(group, page.GetPageName()) >= 0)
    return FALSE;
  group.m_members.Add(page.GetPageName());
  page.GetPageData()->m_strPageGroupName = group.m_strName;
  // A grouped page shows both arrows on its display's second line.
  page.GetPageData()->m_nIndicatorFlags = 0x00010001;
  page.GetPageData()->m_bFooterData = 1;
  if (FindPageByName(kIndicator)) AddIndicatorReference(page);
  return TRUE;
}

void CPrjDoc::ReportPagesAlreadyGrouped(const CString& names) {
  if (names.IsEmpty()) return;
  Report("The Page(s) '" + names + "' already exists in Page Groups.", MB_ICONINFORMATION);
}

// Fills new groups in the order of the pages and asks for a name each time one is needed. With
// eight eligible pages the first six go into one group, and the seventh prompts for a second group
// that takes the last two. Pages already in a group are skipped and named in one report at the
// end.
void CPrjDoc::AddPagesToPageGroups(const std::vector<CPrjItem*>& pages, const std::function<CString()>& askGroupName) {
  CPageGroupList& groups = m_prjData.m_pageGroups;
  auto limit = [this] { Report("Reached maximum number of Page Groups.", MB_ICONINFORMATION); };
  if (groups.GetCount() >= kMaxGroups) return limit();
  auto newGroup = [&]() -> CPageGroup* {
    // An empty answer, or no callback at all, counts as a cancel and gives nullptr.
    const CString name = askGroupName ? askGroupName() : CString();
    if (name.IsEmpty()) return nullptr;
    auto group = std::make_unique<CPageGroup>();
    group->m_strName = name;
    return groups.Add(std::move(group));
  };
  // With no pages given, the result is just an empty group under the name entered.
  if (pages.empty()) {
    newGroup();
    return;
  }
  CString grouped;
  CPageGroup* current = nullptr;
  for (CPrjItem* page : pages) {
    if (!page) continue;
    if (IsPageInAnyPageGroup(page)) {
      grouped += page->GetPageName() + " ";
      continue;
    }
    // A new group is due at the first ungrouped page and again once the current one holds six. The
    // group limit is checked before the name is asked for. Leaving here on the limit or a cancel
    // keeps the groups filled so far but skips the final report.
    if (!current || current->m_members.GetSize() > kMaxPagesInGroup - 1) {
      if (groups.GetCount() > kMaxGroups - 1) return limit();
      current = newGroup();
      if (!current) return;  // cancelled: no report
    }
    if (AddPageToGroup(*current, *page)) continue;
    // The page was refused and the group just made for it is still empty, so it is removed again.
    // The pointer has to be cleared because the deletion rebuilds the list; the next eligible page
    // asks for a name anew.
    if (current->m_members.GetSize() == 0) {
      DeletePageGroup(current->m_strName);
      current = nullptr;
    }
  }
  ReportPagesAlreadyGrouped(grouped);
}

void CPrjDoc::AddPageToPageGroup(CPrjItem* page, const CString& groupName) {
  if (!page || groupName.IsEmpty()) return;
  if (page->IsSoundManagerPage() || page->IsSubpage() || page->IsWindowLayout()) return;
  // The message does not end the call: the page still goes to AddPageToGroup, which refuses it for
  // the same flag, so the project is not marked modified.
  if (!page->GetPageData()->m_bCompile)
    Report("First set Page(s) to compile to add in Page Groups", MB_ICONINFORMATION);
  CPageGroup* group = FindPageGroup(groupName);
  if (group && AddPageToGroup(*group, *page)) SetProjectModified(TRUE, TRUE);
}

void CPrjDoc::RemovePageFromPageGroup(CPrjItem* page, const CString& groupName) {
  if (!page) return;
  // An empty group name means whichever group lists the page.
  CPageGroup* group = groupName.IsEmpty() ? FindPageGroupOfPage(page->GetPageName()) : FindPageGroup(groupName);
  if (!group) return;
  const int at = FindMember(*group, page->GetPageName());
  if (at >= 0) group->m_members.RemoveAt(at);
  RemoveIndicatorReference(*page);
  page->GetPageData()->m_strPageGroupName.Empty();
}

// The member pages are cleaned up while the member list still exists, and only then is the group
// dropped.
void CPrjDoc::DeletePageGroup(const CString& name) {
  CPageGroupList& groups = m_prjData.m_pageGroups;
  for (int i = 0; i < groups.GetCount(); ++i) {
    CPageGroup* group = groups.GetAt(i);
    if (group->m_strName.CompareNoCase(name) != 0) continue;
    for (int m = 0; m < group->m_members.GetSize(); ++m) {
      if (CPrjItem* page = FindPageByName(group->m_members[m])) {
        page->GetPageData()->m_strPageGroupName.Empty();
        RemoveIndicatorReference(*page);
      }
    }
    RemoveGroupAt(groups, i);
    // The rebuild invalidates the group pointer, and also the name argument when the caller passed
    // the group's own m_strName, so nothing may use either after it.
    return;
  }
}

// Returns the name in force afterwards: the entered one, or the current one on a cancel or an
// unknown group. The group is looked up only after the callback has returned.
CString CPrjDoc::RenamePageGroup(const CString& current, const std::function<CString(const CString&)>& askName) {
  const CString entered = askName ? askName(current) : CString();
  if (entered.IsEmpty()) return current;
  CPageGroup* group = FindPageGroup(current);
  if (!group) return current;
  group->m_strName = entered;
  for (int m = 0; m < group->m_members.GetSize(); ++m)
    if (CPrjItem* page = FindPageByName(group->m_members[m])) page->GetPageData()->m_strPageGroupName = entered;
  return entered;
}

BOOL CPrjDoc::MovePageInPageGroup(const CString& groupName, const CString& pageName, const CString& after) {
  CPageGroup* group = FindPageGroup(groupName);
  if (!group || !FindPageByName(pageName) || !FindPageByName(after)) return FALSE;
  const int from = FindMember(*group, pageName);
  const int anchor = FindMember(*group, after);
  if (from < 0 || anchor < 0) return FALSE;
  if (from != anchor) {
    // A copy, because inserting can reallocate the array that holds the element.
    const CString moved = group->m_members[from];
    group->m_members.InsertAt(anchor + 1, moved);
    // Inserting shifts the old entry by one if it stood behind the anchor. In A B C D, moving A
    // after C gives A B C A D and index 0 goes; moving D after A gives A D B C D and index 4 goes,
    // not 3.
    group->m_members.RemoveAt(from < anchor + 1 ? from : from + 1);
  }
  SetProjectModified(TRUE, TRUE);
  return TRUE;
}

void CPrjDoc::RenamePageInPageGroup(CPrjItem* page, const CString& oldName, const CString& newName) {
  if (!page || page->GetPageData()->m_strPageGroupName.IsEmpty()) return;
  // The group is found through the name recorded in the page's data, so it does not matter whether
  // the page itself already carries its new name.
  CPageGroup* group = FindPageGroup(page->GetPageData()->m_strPageGroupName);
  if (!group) return;
  const int at = FindMember(*group, oldName);
  if (at >= 0) group->m_members.RemoveAt(at);
  group->m_members.Add(newName);
}

void CPrjDoc::RemoveAllPageGroups() {
  // Each pass removes one group, since the name taken from the last group matches at least that
  // one, so the loop ends. The members lose their references here, before the indicator page
  // itself is removed.
  CPageGroupList& groups = m_prjData.m_pageGroups;
  while (groups.GetCount() > 0) DeletePageGroup(groups.GetAt(groups.GetCount() - 1)->m_strName);
  if (CPrjItem* indicator = FindPageByName(kIndicator)) {
    indicator->ReleaseObjects();
    ForgetUndoRecordsOf(indicator);
    RemoveItem(indicator);  // the returned owner deletes it
  }
}

// Finds the page by its kind, not by the indicator name used elsewhere here; a panel whose page
// group type is 0 gives nullptr without a search.
CPrjItem* CPrjDoc::FindPageGroupIndicatorPage() {
  if (GetPanel().GetPageGroupType() == 0) return nullptr;
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (page->GetPageData()->m_nKind == 7 || page->IsPageGroup()) return page;
  return nullptr;
}

// Holds copies of the names in group and member order, so it stays valid when the list is later
// cleared or rebuilt.
CPrjDoc::PageGroupSnapshot CPrjDoc::GetPageGroupSnapshot() const {
  PageGroupSnapshot snapshot;
  const CPageGroupList& groups = m_prjData.m_pageGroups;
  for (int i = 0; i < groups.GetCount(); ++i) {
    const CPageGroup& group = *groups.GetAt(i);
    std::vector<CString> members;
    for (int m = 0; m < group.m_members.GetSize(); ++m) members.push_back(group.m_members[m]);
    snapshot.emplace_back(group.m_strName, std::move(members));
  }
  return snapshot;
}

void CPrjDoc::RestorePageGroups(const PageGroupSnapshot& snapshot) {
  // The group each page is in before and after.
  auto groupOf = [](const PageGroupSnapshot& groups, const CString& page) -> CString {
    for (const auto& [name, members] : groups)
      for (const CString& member : members)
        if (member.CompareNoCase(page) == 0) return name;
    return CString();
  };
  // Must be taken before DeleteAll, or every page would look ungrouped before the restore.
  const PageGroupSnapshot before = GetPageGroupSnapshot();
  CPageGroupList& groups = m_prjData.m_pageGroups;
  groups.DeleteAll();
  for (const auto& [name, members] : snapshot) {
    auto group = std::make_unique<CPageGroup>();
    group->m_strName = name;
    for (const CString& member : members) group->m_members.Add(member);
    groups.Add(std::move(group));
  }
  const bool indicator = FindPageByName(kIndicator) != nullptr;
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const CString was = groupOf(before, page->GetPageName());
    const CString now = groupOf(snapshot, page->GetPageName());
    page->GetPageData()->m_strPageGroupName = now;
    // Only entering or leaving the grouped state changes the reference. A page going from one
    // group to another has its recorded name updated above, keeps its reference and sends no
    // notification.
    if (was.IsEmpty() == now.IsEmpty()) continue;
    if (now.IsEmpty())
      RemoveIndicatorReference(*page);
    else if (indicator && !HasIndicatorReference(*page))
      AddIndicatorReference(*page);
    Notify(qv::document::CDocumentEvent::kObjectChanged, page);
  }
  SetProjectModified(TRUE, TRUE);
}
