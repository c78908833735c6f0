// The arrange commands of the selection: align, make same size, space
// evenly and centre on the page, and the stacking-order commands. Each
// records one undo step with an action per object it changes.
#include <algorithm>
#include <set>
#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/drawview.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectlist.h"

namespace {

constexpr int kTypeScript = 35;

// The spacing codes share their undo types with the page versions: 9 and 33 give 54, 10 and 34
// give 55. An unknown code gives 0.
int UndoTypeOf(int code) {
  switch (code) {
    case 0: return 48;
    case 1: return 49;
    case 2: return 50;
    case 3: return 51;
    case 4: return 52;
    case 5: return 53;
    case 6: return 56;
    case 7: return 57;
    case 8: return 58;
    case 9:
    case 33: return 54;
    case 10:
    case 34: return 55;
    case 11: return 60;
    case 12: return 59;
    default: return 0;
  }
}

// An unchecked cast, so the lists walked here must hold nothing but CDrawObj.
CDrawObj* AsObject(CObject* object) { return static_cast<CDrawObj*>(object); }

// Grouped as the arrange commands see it: in a group, outside group-edit mode.
bool Grouped(const CDrawObj* object) {
  if (object->m_groupIds.IsEmpty()) return false;
  const CObjectProject* document = object->GetDocument();
  // An object without a document counts as grouped, since no group can be open for editing.
  return !document || document->GetCurrentGroup() == 0;
}

void AddAction(CObjectEditStep* step, int type, CDrawObj* object) {
  // The step is null when there is no page to record on. Callers add the action before they change
  // the object.
  if (step) step->AddObjectAction(type, object);
}

// Offsets an object through its move (locked objects stay) and lets a
// script object's children follow.
void OffsetObject(CDrawObj* object, int dx, int dy, CDrawView* view) {
  CRect r(object->GetPosition());
  r.OffsetRect(dx, dy);
  object->MoveTo(r, view);
  if (object->GetClassID() == kTypeScript) {
    // The position is read back instead of using r, because a locked script may not have moved and
    // its children must follow where it really is.
    object->MoveToRect(object->GetPosition());
    object->Invalidate();
  }
}

// One unit of the spacing commands: an ungrouped object, or a group once.
struct Unit {
  CDrawObj* object;  // the object (the first member met for a group)
  int groupId;       // 0 for an ungrouped object
  bool locked;
};

}  // namespace

// Gives an empty rectangle when there is no object, no page or no group.
CRect CObjectSelection::GetGroupBounds(CDrawObj* object) const {
  if (!object || !object->GetPageItem() || object->m_groupIds.IsEmpty()) return CRect();
  return object->GetPageItem()->GetGroupBounds(object->GetGroupId());
}

// Falls back from the selection's own view to that of the primary's page, and may still give null,
// so callers test it before updating.
CDrawView* CObjectSelection::ArrangeView() const {
  if (m_pView) return m_pView;
  CDrawObj* primary = GetPrimary();
  return primary && primary->GetPageItem() ? primary->GetPageItem()->GetView() : nullptr;
}

// Codes 0 to 3 align edges, 4 and 5 align centres, 6 to 8 copy the size, 9 to 12 work against the
// page and 33 and 34 space between the outer objects. Other codes return before an edit step is
// made.
void CObjectSelection::Arrange(int code) {
  CDrawObj* primary = GetPrimary();
  if (!primary) return;
  if (code >= 9 && code <= 12) {
    SpaceOnPage(code);
    return;
  }
  if (code == 33 || code == 34) {
    SpaceBetween(code);
    return;
  }
  if (code < 0 || code > 8) return;
  CObjectPage* page = primary->GetPageItem();
  // Copied before the loop, so moving objects can't shift the rectangle that the others are
  // aligned to.
  const CRect reference = primary->m_groupIds.IsEmpty() ? primary->GetPosition() : GetGroupBounds(primary);
  m_nAlignOffset = 0;
  std::unique_ptr<CObjectEditStep> step = page ? page->CreateEditStep(0) : nullptr;
  for (POSITION pos = GetTailPosition(); pos;) {
    CDrawObj* object = AsObject(GetPrev(pos));
    AddAction(step.get(), UndoTypeOf(code), object);
    if (code <= 3) {
      // A group is measured as a whole. With the reference's left at 100 and the group's left at
      // 140, the offset is -40, and each selected member moves by it, which keeps the group's
      // layout.
      const CRect own = Grouped(object) ? GetGroupBounds(object) : object->GetPosition();
      switch (code) {
        case 0: m_nAlignOffset = reference.left - own.left; break;
        case 1: m_nAlignOffset = reference.right - own.right; break;
        case 2: m_nAlignOffset = reference.top - own.top; break;
        default: m_nAlignOffset = reference.bottom - own.bottom; break;
      }
    }
    AlignStep(code, primary, object);
  }
  if (page) {
    // Done after the loop: recalculating between members would give the later ones a different
    // offset.
    page->RecalcGroupBounds();
    page->AddEditStep(std::move(step));
  }
}

// Answers s fitted to the reference r. Codes 0 to 5 move it and keep its size; 6 to 8 keep its top
// left corner and change the size. With r.right at 200 and s from 10 to 60, code 1 gives 150 to
// 200.
CRect qv::model::AlignedRect(int code, const CRect& r, CRect s) {
  switch (code) {
    case 0: s.MoveToX(r.left); break;
    case 1: s.MoveToX(r.right - s.Width()); break;
    case 2: s.MoveToY(r.top); break;
    case 3: s.MoveToY(r.bottom - s.Height()); break;
    // Both centres are halved as integers: r from 0 to 100 and s from 20 to 41 give 50 - 30, a
    // move of 20.
    case 4: s.OffsetRect((r.left + r.right) / 2 - (s.left + s.right) / 2, 0); break;
    case 5: s.OffsetRect(0, (r.top + r.bottom) / 2 - (s.top + s.bottom) / 2); break;
    case 6: s.right = s.left + r.Width(); break;
    case 7: s.bottom = s.top + r.Height(); break;
    case 8:
      s.right = s.left + r.Width();
      s.bottom = s.top + r.Height();
      break;
    default: break;
  }
  return s;
}

// Relies on m_nAlignOffset, which Arrange sets for this object just before the call. Codes 0 and 1
// apply it across, 2 and 3 down. Centring and sizing fit even a grouped object by its own
// rectangle.
void CObjectSelection::AlignStep(int code, CDrawObj* primary, CDrawObj* object) {
  if (!primary || !object || code < 0 || code > 8) return;
  CRect s(object->GetPosition());
  // A grouped object's edge alignment moves it by its group's offset.
  if (code <= 3 && Grouped(object))
    s.OffsetRect(code <= 1 ? m_nAlignOffset : 0, code <= 1 ? 0 : m_nAlignOffset);
  else
    s = qv::model::AlignedRect(code, primary->GetPosition(), s);
  CDrawView* view = ArrangeView();
  object->MoveTo(s, view);
  if (view) view->OnUpdate(ViewUpdate::kFonts, object);
}

namespace {

// The selected objects sorted by their left (across) or top edge; an
// object whose edge equals that of objects sorted before it goes after them.
std::vector<CDrawObj*> SortedByEdge(const CObjectSelection& selection, bool across) {
  std::vector<CDrawObj*> sorted;
  for (POSITION pos = selection.GetHeadPosition(); pos;) sorted.push_back(AsObject(selection.GetNext(pos)));
  std::stable_sort(sorted.begin(), sorted.end(), [across](CDrawObj* a, CDrawObj* b) {
    return across ? a->GetPosition().left < b->GetPosition().left : a->GetPosition().top < b->GetPosition().top;
  });
  return sorted;
}

// The units in sorted order, a group at its first member.
std::vector<Unit> UnitsOf(const std::vector<CDrawObj*>& sorted) {
  std::vector<Unit> units;
  std::set<int> groups;
  for (CDrawObj* object : sorted) {
    // Group 0 stands for an ungrouped object, so such objects are never merged.
    const int group = Grouped(object) ? object->GetGroupId() : 0;
    // The insert fails for a group already met. Sorted objects A (group 5), B and C (group 5) give
    // two units: A for the whole group, then B.
    if (group != 0 && !groups.insert(group).second) continue;
    // For a group, the lock of its first member in sorted order speaks for the whole unit.
    units.push_back({object, group, object->IsLocked() != FALSE});
  }
  return units;
}

// Offsets a group member by member (an action for each) and answers its
// new bounds.
CRect OffsetGroup(CObjectPage* page, int group, int dx, int dy, CObjectEditStep* step, int type, CDrawView* view) {
  // Walks the page's list instead of the selection, so members that aren't selected move with
  // their group.
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!list) return CRect();
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    CDrawObj* member = AsObject(list->GetNext(pos));
    bool inGroup = false;
    // Looks at all the object's group IDs, so a member that also belongs to other groups is still
    // found.
    for (INT_PTR i = 0; i < member->m_groupIds.GetSize(); ++i) inGroup |= member->m_groupIds.GetAt(i) == group;
    if (!inGroup) continue;
    AddAction(step, type, member);
    OffsetObject(member, dx, dy, view);
  }
  // Needed before the return: the spacing commands place the next unit against these bounds.
  page->RecalcGroupBounds();
  return page->GetGroupBounds(group);
}

}  // namespace

CRect CObjectSelection::UnitRect(CDrawObj* object, int groupId) const {
  return groupId != 0 ? GetGroupBounds(object) : object->GetPosition();
}

// Tells whether the units side by side are narrower than the page. A group counts once with its
// full bounds, and a sum equal to the page width doesn't fit.
BOOL CObjectSelection::FitsAcross() {
  CDrawObj* primary = GetPrimary();
  if (!primary) return FALSE;
  int sum = 0;
  for (const Unit& u : UnitsOf(SortedByEdge(*this, true))) sum += UnitRect(u.object, u.groupId).Width();
  return sum < primary->GetPageSize().cx ? TRUE : FALSE;
}

BOOL CObjectSelection::FitsDown() {
  CDrawObj* primary = GetPrimary();
  if (!primary) return FALSE;
  int sum = 0;
  for (const Unit& u : UnitsOf(SortedByEdge(*this, false))) sum += UnitRect(u.object, u.groupId).Height();
  return sum < primary->GetPageSize().cy ? TRUE : FALSE;
}

// Starts from the page's size and takes smaller edges, so an empty selection gives the page's far
// corner and the result never lies beyond it.
CPoint CObjectSelection::GetTopLeft() {
  CDrawObj* primary = GetPrimary();
  const CSize page = primary ? primary->GetPageSize() : CSize();
  CPoint p(page.cx, page.cy);
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CRect& r = AsObject(GetNext(pos))->GetPosition();
    p.x = std::min<int>(p.x, r.left);
    p.y = std::min<int>(p.y, r.top);
  }
  return p;
}

// Starts from the origin, so neither coordinate drops below 0, even when the selection lies off
// the page to the left or above.
CPoint CObjectSelection::GetBottomRight() {
  CPoint p(0, 0);
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CRect& r = AsObject(GetNext(pos))->GetPosition();
    p.x = std::max<int>(p.x, r.right);
    p.y = std::max<int>(p.y, r.bottom);
  }
  return p;
}

int CObjectSelection::GetBottom() { return GetBottomRight().y; }

void CObjectSelection::SpaceOnPage(int code) {
  CDrawObj* primary = GetPrimary();
  if (!primary) return;
  CObjectPage* page = primary->GetPageItem();
  CDrawView* view = ArrangeView();
  const CSize size = primary->GetPageSize();
  std::unique_ptr<CObjectEditStep> step = page ? page->CreateEditStep(0) : nullptr;
  const int type = UndoTypeOf(code);
  if (code == 9 || code == 10) {
    const bool across = code == 9;
    // Returns before anything has moved; the unused step is freed by its unique_ptr and no undo
    // entry is added.
    if (!(across ? FitsAcross() : FitsDown())) return;
    const std::vector<Unit> units = UnitsOf(SortedByEdge(*this, across));
    int sum = 0;
    for (const Unit& u : units)
      sum += across ? UnitRect(u.object, u.groupId).Width() : UnitRect(u.object, u.groupId).Height();
    const int n = static_cast<int>(units.size());
    // There is a gap before, between and after the units, hence n + 1. Widths 100 and 200 on a
    // page of 640 give 340 / 3 = 113: the units stand at 113 to 213 and 326 to 526, and the right
    // margin takes the remaining 114.
    const int gap = ((across ? size.cx : size.cy) - sum) / (n + 1);
    bool first = true;
    CRect previous;
    for (const Unit& u : units) {
      // A locked unit stays put and doesn't become the previous one, though its size and gap are
      // in the sums above.
      if (u.locked) continue;
      const CRect own = UnitRect(u.object, u.groupId);
      const int want = first ? gap : (across ? previous.right : previous.bottom) + gap;
      const int delta = want - (across ? own.left : own.top);
      const int dx = across ? delta : 0;
      const int dy = across ? 0 : delta;
      if (u.groupId != 0) {
        previous = OffsetGroup(page, u.groupId, dx, dy, step.get(), type, view);
      } else {
        AddAction(step.get(), type, u.object);
        OffsetObject(u.object, dx, dy, view);
        previous = u.object->GetPosition();
      }
      first = false;
    }
  } else {
    const CPoint topLeft = GetTopLeft();
    const CPoint bottomRight = GetBottomRight();
    // The offset is the selection's centre less the page's centre, and objects move by its
    // negative. A selection from 100 to 300 on a page 640 wide gives 200 - 320 = -120, so it moves
    // right to 220 to 420. One offset serves all, which keeps the distances between unlocked
    // objects.
    const int offset =
        code == 11 ? (topLeft.x + bottomRight.x) / 2 - size.cx / 2 : (topLeft.y + GetBottom()) / 2 - size.cy / 2;
    for (POSITION pos = GetHeadPosition(); pos;) {
      CDrawObj* object = AsObject(GetNext(pos));
      // Locked objects are left in place, but their edges have already counted towards the centre.
      if (object->IsLocked()) continue;
      AddAction(step.get(), type, object);
      OffsetObject(object, code == 11 ? -offset : 0, code == 12 ? -offset : 0, view);
    }
  }
  if (page) {
    page->RecalcGroupBounds();
    page->AddEditStep(std::move(step));
  }
  if (view) view->OnUpdate(ViewUpdate::kFonts, nullptr);
}

// Evens out the gaps between the units inside the span they already cover, unlike SpaceOnPage,
// which uses the whole page.
void CObjectSelection::SpaceBetween(int code) {
  CDrawObj* primary = GetPrimary();
  if (!primary) return;
  CObjectPage* page = primary->GetPageItem();
  CDrawView* view = ArrangeView();
  const bool across = code == 33;
  const std::vector<CDrawObj*> sorted = SortedByEdge(*this, across);
  // The span runs from the first sorted object's near edge to the last one's far edge. Last means
  // the greatest left or top edge, which needn't be the object reaching furthest.
  const int span = across ? sorted.back()->GetPosition().right - sorted.front()->GetPosition().left
                          : sorted.back()->GetPosition().bottom - sorted.front()->GetPosition().top;
  const std::vector<Unit> units = UnitsOf(sorted);
  const int n = static_cast<int>(units.size());
  // One unit has no gap to share, and n - 1 would divide by zero below.
  if (n < 2) return;
  int sum = 0;
  for (const Unit& u : units)
    sum += across ? UnitRect(u.object, u.groupId).Width() : UnitRect(u.object, u.groupId).Height();
  // A span of 0 to 400 with widths 50, 100 and 50 gives (400 - 200) / 2 = 100, so the middle unit
  // goes to 150 to 250. The gap is negative when the units together are larger than the span, and
  // they then overlap evenly.
  const int gap = (span - sum) / (n - 1);
  std::unique_ptr<CObjectEditStep> step = page ? page->CreateEditStep(0) : nullptr;
  const int type = UndoTypeOf(code);
  int placed = 0;
  CRect previous;
  for (const Unit& u : units) {
    if (u.locked) continue;
    ++placed;
    const CRect own = UnitRect(u.object, u.groupId);
    // The first unlocked unit is the anchor: it stays, gets no undo action, and the next one is
    // placed from its far edge.
    if (placed == 1) {
      previous = own;
      continue;
    }
    const int delta = (across ? previous.right : previous.bottom) + gap - (across ? own.left : own.top);
    const int dx = across ? delta : 0;
    const int dy = across ? 0 : delta;
    if (u.groupId != 0) {
      // A group that comes last stays where it is.
      if (placed == n) {
        previous = own;
        continue;
      }
      previous = OffsetGroup(page, u.groupId, dx, dy, step.get(), type, view);
    } else {
      AddAction(step.get(), type, u.object);
      OffsetObject(u.object, dx, dy, view);
      previous = u.object->GetPosition();
    }
  }
  if (page) page->AddEditStep(std::move(step));
  if (view) view->OnUpdate(ViewUpdate::kFonts, nullptr);
}

// ---- Stacking order ------------------------------------------------------------------------

namespace {

// Gives the zero-based place in the list, or -1 when the object isn't there.
int IndexIn(CObList* list, CObject* object) {
  int i = 0;
  for (POSITION pos = list->GetHeadPosition(); pos; ++i)
    if (list->GetNext(pos) == object) return i;
  return -1;
}

// The objects with the script-child flag that follow the script directly.
std::vector<CDrawObj*> ChildrenOf(CObList* list, CDrawObj* script) {
  std::vector<CDrawObj*> children;
  // The run ends at the first object without the flag, so a script's children must stay directly
  // behind it in the list. The move commands below keep that order.
  POSITION pos = list->Find(script);
  if (!pos) return children;
  list->GetNext(pos);
  while (pos) {
    CDrawObj* object = AsObject(list->GetNext(pos));
    if (!object->m_bScriptChild) break;
    children.push_back(object);
  }
  return children;
}

}  // namespace

// Puts the children waiting in m_workList back behind their script, which must already stand in
// its new place. Inserting each one after the one before it keeps their order. The work list is
// left empty for the next command.
void CObjectSelection::MoveScriptChildren(CObjectPage*, CDrawObj* script, CObList* list, BOOL, POSITION) {
  CDrawObj* previous = script;
  for (POSITION pos = m_workList.GetHeadPosition(); pos;) {
    CDrawObj* child = AsObject(m_workList.GetNext(pos));
    POSITION at = list->Find(child);
    // A waiting object that is no longer in the page's list is passed over.
    if (!at) continue;
    list->RemoveAt(at);
    list->InsertAfter(list->Find(previous), child);
    // Children get the index they have after the move, counted once they are back in the list.
    child->m_nStackIndex = IndexIn(list, child);
    previous = child;
  }
  m_workList.RemoveAll();
}

void CObjectSelection::ReselectSubpageRefItem(CDrawView*, CDrawObj* object) {
  if (!object || object->GetClassID() != 10) return;
  if (CModelHost* host = qv::model::HostOf(*object)) host->ReselectSubpageRefItem(object);
}

namespace {

// The common end of the stacking commands, called once the list has its final order. It hands the
// step over to the page, redraws the target, and tells the host about the new order in config tool
// mode.
void FinishMove(CObjectSelection& selection, CDrawObj* target, CObjectPage* page, std::unique_ptr<CObjectEditStep> step,
                CDrawView* view) {
  if (page) page->AddEditStep(std::move(step));
  if (view) view->InvalidateObject(target);
  selection.ReselectSubpageRefItem(view, target);
  if (CModelHost* host = qv::model::HostOf(*target); host && host->IsConfigToolMode())
    host->NotifyZOrderChanged(target);
}

}  // namespace

// The list's tail is the front of the stack. A script child passed in moves alone when the primary
// is a script; otherwise the primary moves, and a script takes its children along.
void CObjectSelection::MoveToFront(CDrawView* view, CDrawObj* scriptChild) {
  CDrawObj* primary = GetPrimary();
  if (!primary || !primary->GetPageItem()) return;
  CObjectPage* page = primary->GetPageItem();
  CObList* list = page->GetDrawObjList();
  if (!list) return;
  CDrawObj* target = (scriptChild && primary->GetClassID() == kTypeScript) ? scriptChild : primary;
  const bool bringsChildren = target == primary && target->GetClassID() == kTypeScript;
  // Collected before the list changes, because the children are found by their place behind the
  // script.
  std::vector<CDrawObj*> children = bringsChildren ? ChildrenOf(list, target) : std::vector<CDrawObj*>{};
  // Set before the action is added and the list is changed, so it holds the index the target is
  // moved from.
  target->m_nStackIndex = IndexIn(list, target);
  std::unique_ptr<CObjectEditStep> step = page->CreateEditStep(0);
  AddAction(step.get(), 62, target);
  list->RemoveAt(list->Find(target));
  list->AddTail(target);
  if (bringsChildren) {
    for (CDrawObj* child : children) m_workList.AddTail(child);
    // With S a script and c1, c2 its children, the list S c1 c2 X becomes c1 c2 X S after the move
    // to the tail, and X S c1 c2 here.
    MoveScriptChildren(page, target, list, TRUE, nullptr);
  }
  FinishMove(*this, target, page, std::move(step), view);
}

// The list's head is the back of the stack.
void CObjectSelection::MoveToBack(CDrawView* view, CDrawObj* scriptChild) {
  CDrawObj* primary = GetPrimary();
  if (!primary || !primary->GetPageItem()) return;
  CObjectPage* page = primary->GetPageItem();
  CObList* list = page->GetDrawObjList();
  if (!list) return;
  const bool pickedChild = scriptChild && primary->GetClassID() == kTypeScript;
  CDrawObj* target = pickedChild ? scriptChild : primary;
  target->m_nStackIndex = IndexIn(list, target);
  std::unique_ptr<CObjectEditStep> step = page->CreateEditStep(0);
  // Recorded for every object (also those the drawing tools made): an
  // edit left out of the history would have Undo take back the one before.
  AddAction(step.get(), 63, target);
  if (pickedChild) {
    // The child becomes the script's first child.
    list->RemoveAt(list->Find(target));
    // It goes right behind the script and not to the list's head, where it would no longer be
    // found among the script's children.
    list->InsertAfter(list->Find(primary), target);
  } else {
    std::vector<CDrawObj*> children =
        target->GetClassID() == kTypeScript ? ChildrenOf(list, target) : std::vector<CDrawObj*>{};
    list->RemoveAt(list->Find(target));
    list->AddHead(target);
    // For an object that isn't a script the children are empty, and this adds nothing.
    for (CDrawObj* child : children) m_workList.AddTail(child);
    MoveScriptChildren(page, target, list, TRUE, nullptr);
  }
  FinishMove(*this, target, page, std::move(step), view);
}

void CObjectSelection::MoveForward(CDrawView* view) { MoveOneLevel(view, true); }
void CObjectSelection::MoveBackward(CDrawView* view) { MoveOneLevel(view, false); }

// Moves the primary past the nearest object that overlaps it, which may be several places away in
// the list. Without such an object nothing changes and no undo step is made.
void CObjectSelection::MoveOneLevel(CDrawView* view, bool forward) {
  CDrawObj* target = GetPrimary();
  if (!target || !target->GetPageItem()) return;
  CObjectPage* page = target->GetPageItem();
  CObList* list = page->GetDrawObjList();
  if (!list) return;
  const bool script = target->GetClassID() == kTypeScript;
  m_workList.RemoveAll();
  if (script)
    for (CDrawObj* child : ChildrenOf(list, target)) m_workList.AddTail(child);
  POSITION at = list->Find(target);
  // Already at the end it would move towards. The work list was filled above, so each early return
  // empties it again.
  if (!at || (forward ? list->GetTail() : list->GetHead()) == target) {
    m_workList.RemoveAll();
    return;
  }
  // Walk to the first object (script children aside) that overlaps the target.
  POSITION pos = at;
  // Steps off the target first, so the search starts at its neighbour.
  forward ? list->GetNext(pos) : list->GetPrev(pos);
  CDrawObj* found = nullptr;
  while (pos) {
    CDrawObj* object = AsObject(forward ? list->GetNext(pos) : list->GetPrev(pos));
    // Forward, this also passes the target's own children, which lie directly behind it.
    if (object->m_bScriptChild || object == target) continue;
    CRect common;
    const CRect a(object->GetPosition());
    const CRect b(target->GetPosition());
    // IntersectRect fails for an empty intersection, so objects that merely touch, such as 0 to 50
    // and 50 to 100, don't count as overlapping.
    if (common.IntersectRect(&a, &b)) {
      found = object;
      break;
    }
  }
  if (!found) {
    m_workList.RemoveAll();
    return;
  }
  target->m_nStackIndex = IndexIn(list, target);
  std::unique_ptr<CObjectEditStep> step = page->CreateEditStep(0);
  AddAction(step.get(), forward ? 64 : 65, target);
  list->RemoveAt(list->Find(target));
  if (forward) {
    // Passes the found object and, for a script, its children.
    CDrawObj* after = found;
    // Landing between a script and its children would cut them off from it. With T overlapping S,
    // the list T A S c1 c2 becomes A S c1 c2 T.
    if (found->GetClassID() == kTypeScript) {
      const std::vector<CDrawObj*> children = ChildrenOf(list, found);
      if (!children.empty()) after = children.back();
    }
    list->InsertAfter(list->Find(after), target);
  } else {
    // Going in before the found object is enough here: if that is a script, its children lie
    // behind it and stay attached.
    list->InsertBefore(list->Find(found), target);
  }
  // The children still stand at their old place until this call brings them behind the script.
  if (script) MoveScriptChildren(page, target, list, TRUE, nullptr);
  FinishMove(*this, target, page, std::move(step), view);
}
