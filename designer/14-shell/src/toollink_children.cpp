// The child items the configuration tool names by an object's id and an
// index: the items of the scrolling lists, and the four directions of an
// object that takes part in key navigation.
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/liststates.h"
#include "qvmodel/scrolllistitem.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"
#include "qvshell/toolchilditems.h"
#include "qvshell/toollink.h"
#include "toolitems.h"

namespace qv::automation {

using namespace toolitems;
namespace prop = qv::propgrid::prop;

namespace {

// The direction of a child index (0 left, 1 right, 2 top, 3 bottom) in the
// objects' own order (up, right, down, left); -1 for another index.
int DirectionOfIndex(int index) {
  // The result is a subscript into m_nNavJoin and m_strNavTarget, so callers must rule out -1
  // before they use it.
  switch (index) {
    case 0: return qv::objects::kDirectionLeft;
    case 1: return qv::objects::kDirectionRight;
    case 2: return qv::objects::kDirectionUp;
    case 3: return qv::objects::kDirectionDown;
    default: return -1;
  }
}

// The template-data text of a child index: 2 the first, 1 the second, 0 the
// third, 3 the fourth.
int TemplateSlotOfIndex(int index) {
  // This order differs from DirectionOfIndex, so the two results can't be exchanged: child index 0
  // is the left direction for joins and page flips, but slot 2 of m_strNavString.
  switch (index) {
    case 2: return 0;
    case 1: return 1;
    case 0: return 2;
    case 3: return 3;
    default: return -1;
  }
}

// Decides for most methods here whether an index means a direction or a list item. The object's
// own setting is not enough: it must also belong to a document whose panel type has navigation,
// otherwise it is handled like a list.
BOOL IsNavigationObject(CDrawObj& object) {
  if (!object.IsNavigationEnabled()) return FALSE;
  CPrjDoc* document = ObjectDocument(&object);
  return document && pnlGetNavigation(document->GetPanelType()) != 0 ? TRUE : FALSE;
}

// The per-direction settings of a navigation object; null for a kind that
// keeps none (the subpage reference).
qv::objects::KeyNavigation* DirectionsOf(CDrawObj& object) {
  return dynamic_cast<qv::objects::KeyNavigation*>(&object);
}

// A null item gives an empty text, so getters can pass on the result of ChildItemAt untested. The
// outcome of the read is not reported.
CString ItemText(CObject* item, int field) {
  CString text;
  if (item) qv::propgrid::ReadItemTextField(qv::propgrid::kToolRoad, field, *item, text);
  return text;
}

// Sets an item's text field: false when the item keeps none.
bool SetItemText(CObject& item, int field, const CString& text) {
  return qv::propgrid::WriteItemTextField(qv::propgrid::kToolRoad, field, item, text);
}

// Marks the project as modified and tells the views about the object. An object without a document
// is passed over, and the page sent along is null when the page item is not a CPrjItem.
void Changed(CDrawObj& object) {
  if (CPrjDoc* document = ObjectDocument(&object)) {
    document->SetProjectModified(TRUE, FALSE);
    document->Notify(qv::document::CDocumentEvent::kObjectChanged, dynamic_cast<CPrjItem*>(object.GetPageItem()),
                     &object, ViewUpdate::kEverything);
  }
}

// One setter of a child item: on a navigation object the direction's
// setting (when the setter has one for the index), else the field of the
// list item at the index. 1 when something was set.
template <typename OnDirection, typename OnItem>
int SetChildValue(CObject* found, int index, OnDirection onDirection, OnItem onItem) {
  // The answers differ by cause: an id that finds nothing gives kNoSuchItem, while a find that is
  // no drawing object, a missing item or a refused value gives 0.
  if (!found) return answer::kNoSuchItem;
  auto* object = dynamic_cast<CDrawObj*>(found);
  if (!object) return 0;
  if (IsNavigationObject(*object)) {
    if (!onDirection(*object, index)) return 0;
  } else {
    CObject* item = ChildItemAt(*object, index);
    if (!item || !onItem(*item)) return 0;
  }
  // Reached only after a setter has succeeded, so a refused value neither marks the project as
  // modified nor redraws anything.
  Changed(*object);
  return 1;
}

// For setters without a per-direction value. It makes SetChildValue answer 0 on a navigation
// object and leave the project unmodified.
bool NoDirection(CDrawObj&, int) { return false; }

}  // namespace

// A caller that already holds the object passes it as given, which saves the lookup by id.
// Scripted controls are turned down before the navigation test, so they answer 0 even where key
// navigation is on.
int CToolChildItems::SupportsChildItems(int id, CObject* given) const {
  auto* object = dynamic_cast<CDrawObj*>(given ? given : m_link.FindObject(id));
  if (!object || object->GetClassID() == kScriptedControlType) return 0;
  if (IsNavigationObject(*object)) return 1;
  return HasChildItems(*object) ? 1 : 0;
}

int CToolChildItems::GetNumberOfChildItems(int id) const {
  auto* object = dynamic_cast<CDrawObj*>(m_link.FindObject(id));
  if (!object) return answer::kNoSuchItem;
  if (IsNavigationObject(*object)) return 4;
  // An object of a kind without child items answers kNoSuchItem, which keeps it apart from a list
  // that is merely empty.
  return HasChildItems(*object) ? ChildItemCount(*object) : answer::kNoSuchItem;
}

int CToolChildItems::InsertChildItem(int id, const CString& text, int index) {
  CObject* item = m_link.FindObject(id);
  if (!item) return answer::kNoSuchItem;
  auto* object = dynamic_cast<CDrawObj*>(item);
  if (!object) return 0;
  CObject* made = nullptr;
  const int count = ChildItemCount(*object);
  // An index outside the list appends. With three items, index 1 inserts at 1, while -1, 3 and 7
  // all insert at 3.
  const int at = index >= 0 && index < count ? index : count;
  if (auto* h = dynamic_cast<CScrollList*>(object)) {
    if (h->FirstState()) made = h->FirstState()->InsertItem(at);
  } else if (auto* v = dynamic_cast<CVerticalScrollList*>(object)) {
    made = v->InsertListItem(at);
  }
  // Still null when the object is neither kind of scrolling list, or when a CScrollList has no
  // first state.
  if (!made) return 0;
  // The text is set before Changed, so views that redraw on the notification find the item already
  // labelled.
  SetItemText(*made, prop::ItemText, text);
  Changed(*object);
  return 1;
}

int CToolChildItems::RemoveChildItem(int id, int index) {
  CObject* item = m_link.FindObject(id);
  if (!item) return answer::kNoSuchItem;
  auto* object = dynamic_cast<CDrawObj*>(item);
  if (!object || !ChildItemAt(*object, index)) return 0;
  // Must come before the removal: afterwards the link would hold a pointer to a destroyed item,
  // and the same index could name the item that moved up.
  if (m_link.m_pCurrentItem == ChildItemAt(*object, index)) m_link.m_pCurrentItem = nullptr;
  // The item goes for good (its id with it).
  if (auto* h = dynamic_cast<CScrollList*>(object))
    h->FirstState()->RemoveItemAt(index).reset();
  else if (auto* v = dynamic_cast<CVerticalScrollList*>(object))
    v->RemoveListItem(index).reset();
  Changed(*object);
  return 1;
}

int CToolChildItems::GetChildItemJoin(int id, int index) const {
  auto* object = dynamic_cast<CDrawObj*>(m_link.FindObject(id));
  if (!object) return answer::kNoSuchItem;
  if (IsNavigationObject(*object)) {
    const int direction = DirectionOfIndex(index);
    // A bad index is kNoSuchItem, whereas a valid direction on a kind that keeps no settings reads
    // as join 0.
    if (direction < 0) return answer::kNoSuchItem;
    auto* directions = DirectionsOf(*object);
    return directions ? directions->m_nNavJoin[direction] : 0;
  }
  // A missing item and an item without a digital join field both answer kNoSuchItem, so a returned
  // 0 is a join that was really read.
  CObject* item = ChildItemAt(*object, index);
  int join = 0;
  return item && qv::propgrid::ReadItemField(qv::propgrid::kToolRoad, prop::ItemDigitalJoin, *item, join)
             ? join
             : answer::kNoSuchItem;
}

// The type belongs to the join GetChildItemJoin reads, which is the digital one, hence 1. For a
// navigation object the index plays no part.
int CToolChildItems::GetChildItemJoinType(int id, int index) const {
  auto* object = dynamic_cast<CDrawObj*>(m_link.FindObject(id));
  if (!object) return answer::kNoSuchItem;
  if (IsNavigationObject(*object)) return 1;
  return ChildItemAt(*object, index) ? 1 : answer::kNoSuchItem;
}

CString CToolChildItems::GetChildItemPageFlip(int id, int index) const {
  auto* object = dynamic_cast<CDrawObj*>(m_link.FindObject(id));
  if (!object) return CString();
  if (IsNavigationObject(*object)) {
    const int direction = DirectionOfIndex(index);
    auto* directions = DirectionsOf(*object);
    // The direction is tested before it is used as a subscript. An unknown id, a bad index and a
    // kind without directions all give the same empty text.
    return direction >= 0 && directions ? directions->m_strNavTarget[direction] : CString();
  }
  CObject* item = ChildItemAt(*object, index);
  return ItemText(item, prop::ItemPageFlip);
}

// Has no branch for directions: a navigation object is asked for a list item like any other
// object, in line with SetChildItemText, which sets nothing on a direction.
CString CToolChildItems::GetChildItemText(int id, int index) const {
  auto* object = dynamic_cast<CDrawObj*>(m_link.FindObject(id));
  CObject* item = object ? ChildItemAt(*object, index) : nullptr;
  return ItemText(item, prop::ItemText);
}

CString CToolChildItems::GetChildItemTempData(int id, int index) const {
  auto* object = dynamic_cast<CDrawObj*>(m_link.FindObject(id));
  if (!object) return CString();
  if (IsNavigationObject(*object)) {
    // Only the four known indexes are answered from the directions; with another index the code
    // goes on to look for a list item.
    const int slot = TemplateSlotOfIndex(index);
    if (slot >= 0) {
      auto* directions = DirectionsOf(*object);
      return directions ? directions->m_strNavString[slot] : CString();
    }
  }
  CObject* item = ChildItemAt(*object, index);
  return ItemText(item, prop::ItemTemplateData);
}

int CToolChildItems::GetSelectedChildItemIndex(int id) const {
  // Comes before the lookup, so while no item is current even an unknown id answers -1 and not
  // kNoSuchItem.
  if (!m_link.m_pCurrentItem) return -1;
  CObject* item = m_link.FindObject(id);
  if (!item) return answer::kNoSuchItem;
  auto* object = dynamic_cast<CDrawObj*>(item);
  if (!object) return answer::kRefused;
  // Items are compared by address. A current item that belongs to another object is not found here
  // and ends in -1.
  for (int index = 0; index < ChildItemCount(*object); ++index)
    if (ChildItemAt(*object, index) == m_link.m_pCurrentItem) return index;
  return -1;
}

int CToolChildItems::SetChildItemJoin(int id, int join, int index) {
  return SetChildValue(
      m_link.FindObject(id), index,
      [join](CDrawObj& object, int i) {
        const int direction = DirectionOfIndex(i);
        // The index is checked before the kind of object, so a bad index fails even for a kind
        // that keeps no directions.
        if (direction < 0) return false;
        // A kind that keeps no directions (the subpage reference) takes
        // nothing, yet counts as set.
        if (auto* directions = DirectionsOf(object)) directions->m_nNavJoin[direction] = join;
        return true;
      },
      [join](CObject& item) {
        return qv::propgrid::WriteItemField(qv::propgrid::kToolRoad, prop::ItemDigitalJoin, item, join);
      });
}

// Directions have no serial join to set, so this works on list items only and answers 0 for a
// navigation object.
int CToolChildItems::SetChildItemSerialJoin(int id, int join, int index) {
  return SetChildValue(m_link.FindObject(id), index, NoDirection, [join](CObject& item) {
    return qv::propgrid::WriteItemField(qv::propgrid::kToolRoad, prop::ItemSerialJoin, item, join);
  });
}

int CToolChildItems::SetChildItemPageFlip(int id, const CString& text, int index) {
  return SetChildValue(
      m_link.FindObject(id), index,
      [&text](CDrawObj& object, int i) {
        const int direction = DirectionOfIndex(i);
        if (direction < 0) return false;
        // As with the join, a kind without directions stores nothing, yet the call answers 1 and
        // the project is marked as modified.
        if (auto* directions = DirectionsOf(object)) directions->m_strNavTarget[direction] = text;
        return true;
      },
      [&text](CObject& item) { return SetItemText(item, prop::ItemPageFlip, text); });
}

int CToolChildItems::SetChildItemText(int id, const CString& text, int index) {
  return SetChildValue(m_link.FindObject(id), index, NoDirection,
                       [&text](CObject& item) { return SetItemText(item, prop::ItemText, text); });
}

int CToolChildItems::SetChildItemTempData(int id, const CString& text, int index) {
  return SetChildValue(
      m_link.FindObject(id), index,
      [&text](CDrawObj& object, int i) {
        // Uses the same slot order as GetChildItemTempData, so a text set at an index is read back
        // at that index. With index 2 both use slot 0.
        const int slot = TemplateSlotOfIndex(i);
        if (slot < 0) return false;
        if (auto* directions = DirectionsOf(object)) directions->m_strNavString[slot] = text;
        return true;
      },
      [&text](CObject& item) { return SetItemText(item, prop::ItemTemplateData, text); });
}

}  // namespace qv::automation
