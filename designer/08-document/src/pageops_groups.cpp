// The object groups of a page: creation and removal, membership, names,
// showing one group alone, the group selector of the property grid.
#include <algorithm>
#include <set>

#include "qvdocument/pagegroup.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvproperties/catalogueids.h"
#include "qvproperties/property.h"
#include "pageops_internal.h"

// ---- CGroup ----------------------------------------------------------------------------

BOOL CGroup::HasMember(const CDrawObj* object) const {
  return std::find(m_members.begin(), m_members.end(), object) != m_members.end() ? TRUE : FALSE;
}

// With record set, the object's own id and name lists gain the group too. Callers pass FALSE when
// the object already carries the id, which would otherwise be entered twice.
void CGroup::AddMember(CDrawObj* object, BOOL record) {
  if (!object || HasMember(object)) return;
  m_members.push_back(object);
  if (record) {
    object->m_groupIds.Add(m_nId);
    object->m_groupNames.Add(m_strName);
  }
}

namespace {

// What the views draw again after a change to the page's groups.
constexpr ViewUpdate kGroupUpdate = ViewUpdate::kGroup;

// Takes the group's id (and the name beside it) out of the object's lists.
void ForgetGroup(CDrawObj* object, int id) {
  // Ids and names are parallel lists, but the names may be shorter, hence the separate bounds
  // check. Only the first entry with the id is taken out.
  for (INT_PTR i = 0; i < object->m_groupIds.GetSize(); ++i) {
    if (object->m_groupIds.GetAt(i) != id) continue;
    object->m_groupIds.RemoveAt(i);
    if (i < object->m_groupNames.GetSize()) object->m_groupNames.RemoveAt(i);
    return;
  }
}

}  // namespace

// With clear set, the object forgets the group as well; without it, only the group's side of the
// link is cut.
void CGroup::RemoveMember(CDrawObj* object, BOOL clear) {
  auto it = std::find(m_members.begin(), m_members.end(), object);
  if (it == m_members.end()) return;
  m_members.erase(it);
  if (clear) ForgetGroup(object, m_nId);
}

// The pointer is only compared and never followed, so PurgeGroupMembers can pass objects that are
// no longer on the page. The object's own id list stays as it is.
void CGroup::DropMember(CDrawObj* object) {
  auto it = std::find(m_members.begin(), m_members.end(), object);
  if (it != m_members.end()) m_members.erase(it);
}

void CGroup::ClearMembers() {
  // Each member must forget the id before the list is emptied, since afterwards nothing here leads
  // to those objects.
  for (CDrawObj* member : m_members) ForgetGroup(member, m_nId);
  m_members.clear();
}

void CGroup::RecalcBounds() {
  // A group that has lost its members keeps the place it had.
  if (m_members.empty()) return;
  bool first = true;
  for (CDrawObj* member : m_members) {
    // A copy is normalized, so an object stored with swapped edges still counts properly and its
    // own position is not altered.
    CRect r = member->m_position;
    r.NormalizeRect();
    if (first) {
      // The first member replaces the old bounds instead of widening them, so a group can also
      // shrink. Members (10,10,50,40) and (30,5,60,20) give (10,5,60,40).
      m_bounds = r;
      first = false;
      continue;
    }
    m_bounds.left = std::min(m_bounds.left, r.left);
    m_bounds.top = std::min(m_bounds.top, r.top);
    m_bounds.right = std::max(m_bounds.right, r.right);
    m_bounds.bottom = std::max(m_bounds.bottom, r.bottom);
  }
}

// ---- Lookups ---------------------------------------------------------------------------------

namespace {

std::vector<CDrawObj*> Objects(CPrjItem& page) {
  std::vector<CDrawObj*> out;
  CObList* list = page.GetDrawObjList();
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos))) out.push_back(object);
  return out;
}

}  // namespace

CGroup* CPrjItem::FindGroupById(int id) const {
  for (const auto& group : m_groups)
    if (group->GetId() == id) return group.get();
  return nullptr;
}

CGroup* CPrjItem::GetFirstGroup() const { return m_groups.empty() ? nullptr : m_groups.front().get(); }

CGroup* CPrjItem::GetGroupAfter(const CGroup* group) const {
  // Writing i + 1 < size, not i < size - 1, avoids an unsigned wrap when there are no groups. The
  // last group and an unknown one both give null.
  for (size_t i = 0; i + 1 < m_groups.size(); ++i)
    if (m_groups[i].get() == group) return m_groups[i + 1].get();
  return nullptr;
}

// Gives the lowest unused id, so gaps are filled: with groups 1, 2 and 4 the answer is 3.
int CPrjItem::GetFreeGroupId() const {
  for (int id = 1;; ++id)
    if (!FindGroupById(id)) return id;
}

// The order of the objects does not matter: a group matches when the counts are equal and each of
// its members is among the objects. CreateGroup uses this to refuse a second group over the same
// selection.
BOOL CPrjItem::IsExactGroup(const std::vector<CDrawObj*>& objects) const {
  for (const auto& group : m_groups) {
    if (group->GetMemberCount() != static_cast<int>(objects.size())) continue;
    bool all = true;
    for (CDrawObj* member : group->GetMembers())
      if (std::find(objects.begin(), objects.end(), member) == objects.end()) all = false;
    if (all) return TRUE;
  }
  return FALSE;
}

BOOL CPrjItem::ContainsObject(const CDrawObj* object) const {
  for (const auto& group : m_groups)
    if (group->HasMember(object)) return TRUE;
  return FALSE;
}

namespace qv::document::detail {

// The lists hold what is hidden, so an object nobody has mentioned is shown.
bool IsShownIn(const std::vector<const CDrawObj*>& hidden, const CDrawObj* object) {
  return std::find(hidden.begin(), hidden.end(), object) == hidden.end();
}

void SetShownIn(std::vector<const CDrawObj*>& hidden, const CDrawObj* object, bool shown) {
  // An object is entered at most once, so a single erase is enough to show it again, and repeating
  // a call changes nothing.
  auto it = std::find(hidden.begin(), hidden.end(), object);
  if (shown && it != hidden.end()) hidden.erase(it);
  if (!shown && it == hidden.end()) hidden.push_back(object);
}

}  // namespace qv::document::detail

BOOL CPrjItem::IsObjectShown(const CDrawObj* object) const {
  return qv::document::detail::IsShownIn(m_hiddenObjects, object) ? TRUE : FALSE;
}

void CPrjItem::SetObjectShown(const CDrawObj* object, BOOL shown) {
  qv::document::detail::SetShownIn(m_hiddenObjects, object, shown != FALSE);
}

// ---- Membership --------------------------------------------------------------------------------

namespace {

// A group accepts shown objects that are no part of a scripted control.
bool Accepts(const CPrjItem& page, const CDrawObj* object) {
  return object && page.IsObjectShown(object) && !object->m_bScriptChild;
}

}  // namespace

// Rebuilds the links from the ids the object carries, creating groups the page does not have.
void CPrjItem::AddObjectToGroups(CDrawObj* object) {
  if (!object) return;
  for (INT_PTR i = 0; i < object->m_groupIds.GetSize(); ++i) {
    const int id = object->m_groupIds.GetAt(i);
    CGroup* group = FindGroupById(id);
    if (!group) {
      // The name beside the id is used if there is one; otherwise id 3 becomes "Group-3".
      CString name = i < object->m_groupNames.GetSize() ? object->m_groupNames.GetAt(i) : CString();
      if (name.IsEmpty()) name.Format("Group-%d", id);
      auto made = std::make_unique<CGroup>(id, name, this);
      group = made.get();
      // Inserting before the first larger id keeps the groups in ascending order, the order in
      // which the selector lists them.
      auto at = std::find_if(m_groups.begin(), m_groups.end(), [&](const auto& g) { return g->GetId() > id; });
      m_groups.insert(at, std::move(made));
    }
    // The group is created even when the object is not accepted; it then simply gains no member
    // here.
    if (Accepts(*this, object)) {
      group->AddMember(object, FALSE);
      group->SetInUse(TRUE);
    }
  }
  RecalcNamedGroupBounds();
}

void CPrjItem::RemoveObjectFromGroups(CDrawObj* object) {
  if (!object) return;
  for (auto& group : m_groups) group->RemoveMember(object, TRUE);
  // A group never keeps a single member.
  for (size_t i = 0; i < m_groups.size();) {
    // A group left with one member is dissolved, and that member forgets the id too. The index
    // stays put after an erase because the next group has moved into this place.
    if (m_groups[i]->GetMemberCount() == 1) {
      m_groups[i]->ClearMembers();
      m_groups.erase(m_groups.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

// TRUE means that the group itself was deleted, not merely that the object left it. The object
// keeps the id in its own lists, while a last remaining member loses it through ClearMembers.
BOOL CPrjItem::RemoveFromGroup(int groupId, CDrawObj* object, BOOL deleteEmpty) {
  CGroup* group = FindGroupById(groupId);
  if (!group) return FALSE;
  group->DropMember(object);
  if (!deleteEmpty || group->GetMemberCount() > 1) return FALSE;
  group->ClearMembers();
  auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const auto& g) { return g.get() == group; });
  m_groups.erase(it);
  return TRUE;
}

CRect CPrjItem::GetGroupBounds(int groupId) const {
  CRect rect;
  if (const CGroup* group = FindGroupById(groupId)) group->GetRect(rect);
  return rect;
}

// Gives the object ids that no group on the page uses, so that it does not join existing groups by
// accident. Only the object's list changes; no group is created here.
void CPrjItem::RenumberObjectGroups(CDrawObj* object) {
  if (!object || object->m_groupIds.IsEmpty()) return;
  int highest = 0;
  for (const auto& group : m_groups) highest = std::max(highest, group->GetId());
  if (object->m_groupIds.GetSize() == 1) {
    object->m_groupIds.SetAt(0, GetFreeGroupId());
    return;
  }
  // Adding the highest id in use keeps several ids distinct and in order: with groups up to 3, ids
  // 1 and 2 become 4 and 5.
  for (INT_PTR i = 0; i < object->m_groupIds.GetSize(); ++i)
    object->m_groupIds.SetAt(i, highest + object->m_groupIds.GetAt(i));
}

CGroup* CPrjItem::CreateGroup(const std::vector<CDrawObj*>& objects) {
  // A group needs at least two objects, and a selection that already forms a group is not grouped
  // again.
  if (objects.size() < 2 || IsExactGroup(objects)) return nullptr;
  ClearShownGroup();
  const int id = GetFreeGroupId();
  CString name;
  name.Format("Group-%d", id);
  auto made = std::make_unique<CGroup>(id, name, this);
  // The raw pointer is kept because the unique_ptr is moved into the page's list, which then owns
  // the group.
  CGroup* group = made.get();
  auto at = std::find_if(m_groups.begin(), m_groups.end(), [&](const auto& g) { return g->GetId() > id; });
  m_groups.insert(at, std::move(made));
  for (CDrawObj* object : objects)
    if (Accepts(*this, object)) group->AddMember(object, TRUE);
  group->RecalcBounds();
  UpdateGroupSelector();
  RefreshGroupProperty();
  SetModified(TRUE);
  return group;
}

void CPrjItem::UngroupObjects(const std::vector<CDrawObj*>& objects) {
  ClearShownGroup();
  std::vector<int> ids;
  for (CDrawObj* object : objects) {
    if (!object || object->m_groupIds.IsEmpty()) continue;
    // The last id in an object's list is the group it joined most recently, so an object in
    // several groups is released from one per call. Ids are gathered first and without repeats,
    // because deleting a group changes these very lists.
    const int id = object->m_groupIds.GetAt(object->m_groupIds.GetUpperBound());
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  for (int id : ids)
    if (CGroup* group = FindGroupById(id)) DeleteGroup(group);
}

int CPrjItem::DeleteGroup(CGroup* group) {
  auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const auto& g) { return g.get() == group; });
  if (it == m_groups.end()) return 0;
  // Members are made visible while the list still names them; ClearMembers empties it on the next
  // line.
  for (CDrawObj* member : group->GetMembers()) SetObjectShown(member, TRUE);
  group->ClearMembers();
  // The page owns the group, so the caller's pointer is dangling from here on. The selector is
  // rebuilt afterwards and no longer offers it.
  m_groups.erase(it);
  UpdateGroupSelector();
  RefreshGroupProperty();
  SetModified(TRUE);
  RecalcNamedGroupBounds();
  return 1;
}

void CPrjItem::DeleteAllGroups() {
  ClearShownGroup();
  for (auto& group : m_groups) group->ClearMembers();
  m_groups.clear();
  SetModified(TRUE);
  RecalcNamedGroupBounds();
}

void CPrjItem::PurgeGroupMembers() {
  const std::vector<CDrawObj*> objects = Objects(*this);
  for (auto& group : m_groups) {
    group->SetInUse(TRUE);
    // A copy is walked because DropMember erases from the group's own list.
    const std::vector<CDrawObj*> members = group->GetMembers();
    for (CDrawObj* member : members)
      if (std::find(objects.begin(), objects.end(), member) == objects.end()) group->DropMember(member);
    // An emptied group stays on the page, marked as not in use, which keeps it out of the
    // selector, the frames and ShowGroup. The mark is set afresh for each group on every purge.
    if (group->GetMemberCount() == 0) group->SetInUse(FALSE);
  }
  // Objects that left the page are not shown or hidden any more.
  std::erase_if(m_hiddenObjects,
                [&](const CDrawObj* o) { return std::find(objects.begin(), objects.end(), o) == objects.end(); });
  // Stale pointers must leave both hidden lists, or a later object at the same address would start
  // out hidden.
  std::erase_if(m_hiddenItems,
                [&](const CDrawObj* o) { return std::find(objects.begin(), objects.end(), o) == objects.end(); });
  UpdateGroupSelector();
  RefreshGroupProperty();
  RecalcGroupBounds();
  // A purge also ends the showing of a single group: everything still on the page becomes visible
  // through the object list.
  ShowAllGroups(TRUE);
}

void CPrjItem::RenameGroup(const CString& newName, const CString& oldName, int id) {
  CGroup* group = FindGroupById(id);
  if (!group || !group->IsInUse()) return;
  CString name = newName;
  // The selector writes each group as "[id] name", so square brackets in a name become round ones:
  // "Lamp[2]" is stored as "Lamp(2)".
  name.Replace("[", "(");
  name.Replace("]", ")");
  group->SetName(name);
  for (CDrawObj* member : group->GetMembers())
    for (INT_PTR i = 0; i < member->m_groupNames.GetSize(); ++i)
      if (member->m_groupNames.GetAt(i) == oldName) {
        // Members are matched by the old name, not by id, and just the first match in each is
        // changed. The old name must therefore be the one the members still carry.
        member->m_groupNames.SetAt(i, name);
        break;
      }
  UpdateGroupSelector();
}

// ---- Showing -------------------------------------------------------------------------------------

namespace {

constexpr int kScriptedControl = 35;

// A group member is shown or hidden together with the items of a scripted
// control.
void ShowMember(CPrjItem& page, CDrawObj* member, BOOL shown) {
  page.SetObjectShown(member, shown);
  if (member->GetClassID() != kScriptedControl) return;
  // Items are no members of the group themselves, as Accepts turns them away, so they are reached
  // through their owner.
  for (CDrawObj* object : Objects(page))
    if (object->m_bScriptChild && page.FindScriptOwner(object) == member) page.SetObjectShown(object, shown);
}

// In a group, or an item of a scripted control that is.
bool IsGroupedWithOwner(CPrjItem& page, CDrawObj* object) {
  if (page.ContainsObject(object)) return true;
  // Without this, the items of a grouped scripted control would count as ungrouped and be switched
  // apart from their owner.
  return object->m_bScriptChild && page.ContainsObject(page.FindScriptOwner(object));
}

}  // namespace

void CPrjItem::SetShownGroup(int id) { m_nShownGroup = id; }

void CPrjItem::ShowGroup(int id, BOOL isolate) {
  CGroup* group = FindGroupById(id);
  if (!group || !group->IsInUse()) return;
  if (isolate) {
    // The order matters: both calls hide, and HideUngroupedObjects also clears the shown group, so
    // the id is set after them and the members are shown last. FALSE holds back the redraw until
    // the one at the end.
    HideAllGroups(FALSE);
    HideUngroupedObjects(FALSE);
    SetShownGroup(id);
  }
  // Without isolate, these members are added to what is already visible.
  for (CDrawObj* member : group->GetMembers()) ShowMember(*this, member, TRUE);
  UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

void CPrjItem::HideGroup(int id) {
  if (CGroup* group = FindGroupById(id))
    for (CDrawObj* member : group->GetMembers()) ShowMember(*this, member, FALSE);
  UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

void CPrjItem::HideAllGroups(BOOL redraw) {
  for (auto& group : m_groups)
    for (CDrawObj* member : group->GetMembers()) ShowMember(*this, member, FALSE);
  if (redraw) UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

void CPrjItem::HideUngroupedObjects(BOOL redraw) {
  ClearShownGroup();
  for (CDrawObj* object : Objects(*this))
    if (!IsGroupedWithOwner(*this, object)) SetObjectShown(object, FALSE);
  if (redraw) UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

void CPrjItem::ShowUngroupedObjects(BOOL redraw) {
  ClearShownGroup();
  for (CDrawObj* object : Objects(*this))
    if (!IsGroupedWithOwner(*this, object)) SetObjectShown(object, TRUE);
  if (redraw) UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

void CPrjItem::ShowAllGroups(BOOL redraw) {
  ClearShownGroup();
  for (auto& group : m_groups)
    if (group->IsInUse())
      for (CDrawObj* member : group->GetMembers()) ShowMember(*this, member, TRUE);
  // Objects outside all groups are included, so "all" means the whole page and not only the
  // groups.
  for (CDrawObj* object : Objects(*this))
    if (!IsGroupedWithOwner(*this, object)) SetObjectShown(object, TRUE);
  if (redraw) UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

// ---- Selector and bounds -----------------------------------------------------------------------------

CString CPrjItem::UpdateGroupSelector(CProperty* property) {
  // Choices are parted by bars, and the last bar is cut off below. Groups 1 and 3 give "Show
  // All|[1] Group-1|[3] Group-3"; with no group in use only "Show All" remains.
  CString text = "Show All|";
  for (const auto& group : m_groups) {
    if (!group->IsInUse()) continue;
    text.AppendFormat("[%d] %s|", group->GetId(), group->GetName().GetString());
  }
  text = text.Left(text.GetLength() - 1);
  // Callers without a property at hand leave it to be looked up in the tree. With no tree the text
  // is still built and returned.
  if (!property && m_pPropertyTree)
    property = m_pPropertyTree->FindPropertyByIdAndItem(qv::propgrid::prop::GroupSelector, 0, 0);
  if (property) property->SetChoiceList(text);
  return text;
}

void CPrjItem::RefreshGroupProperty() {
  if (CPrjDoc* document = GetDocument())
    document->Notify(qv::document::CDocumentEvent::kObjectChanged, this, nullptr, kGroupUpdate);
}

void CPrjItem::SetGroupsMovedFlag(BOOL moved) {
  for (auto& group : m_groups) group->SetMovedFlag(moved);
}

void CPrjItem::RecalcGroupBounds() {
  // Groups not in use are included here, but one without members keeps its former bounds.
  for (auto& group : m_groups) group->RecalcBounds();
}

void CPrjItem::RecalcNamedGroupBounds() {
  for (auto& group : m_groups)
    if (group->IsInUse()) group->RecalcBounds();
}
