// Key navigation of a page's objects: Auto Navigation and Clear
// Navigation, names and defaults of new objects, the default focus across
// panel types, and the focus joins that targets stand for.
#include <cstdlib>
#include <vector>

#include "pageops_internal.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectroles.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"

namespace {

// The vector is a copy of the pointers in list order, so callers can go on walking it if the list
// itself changes. It does not own the objects.
std::vector<CDrawObj*> Objects(CPrjItem& page) {
  std::vector<CDrawObj*> out;
  CObList* list = page.GetDrawObjList();
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos))) out.push_back(object);
  return out;
}

// Tests the class ID, while Navigation tests the C++ type. Callers that use both therefore still
// check the pointer for null.
bool IsButtonOrSlider(const CDrawObj* object) {
  const int type = object->GetClassID();
  return type == 20 || type == 17;
}

qv::objects::KeyNavigation* Navigation(CDrawObj* object) {
  if (auto* button = dynamic_cast<CPushButton*>(object)) return button;
  if (auto* slider = dynamic_cast<CPanelSlider*>(object)) return slider;
  return nullptr;
}

bool SupportsNavigation(CDrawObj* object) {
  qv::objects::KeyNavigation* nav = Navigation(object);
  return nav && nav->m_bSupportsNavigation;
}

// 0 stands for no join: it is also the answer for objects that are neither buttons, sliders nor
// subpage references.
int FocusJoin(CDrawObj* object) {
  if (qv::objects::KeyNavigation* nav = Navigation(object)) return nav->m_nFocusJoin;
  if (auto* reference = dynamic_cast<CSubObject*>(object)) return reference->m_nFocusJoin;
  return 0;
}

bool IsDefaultFocus(const CDrawObj* object) { return object->m_nOptionF != 0; }

}  // namespace

namespace qv::document::detail {

// A null object matches neither branch and is ignored. Panel push buttons take the name through
// their own method, so the cast has to come first.
void SetNavigationName(CDrawObj* object, const CString& name) {
  if (auto* button = dynamic_cast<CPanelPushButton*>(object))
    button->AssignNavigationName(name);
  else if (object)
    object->SetNavigationName(name);
}

}  // namespace qv::document::detail

// Tries "Item 1", "Item 2" and so on and returns the first free name, so gaps left by deleted
// objects are filled again. Without a document the name is empty.
CString CPrjItem::MakeUniqueObjectName(const CString& base) const {
  if (!GetDocument()) return CString();
  const CString stem = base.IsEmpty() ? CString("Item") : base;
  for (int n = 1;; ++n) {
    CString name;
    name.Format("%s %d", stem.GetString(), n);
    if (!IsObjectNameUsed(name, nullptr)) return name;
  }
}

// For each direction the nearest fitting button or slider becomes the target, stored by its
// navigation name. A direction with no fitting neighbour keeps the target it had. Returns 1 when
// at least one direction found a neighbour.
int CPrjItem::AssignNavigationDirections(CDrawObj* object) {
  if (!object) return 0;
  CRect own = object->m_position;
  const int L = own.left, T = own.top, R = own.right, B = own.bottom;
  const int W = std::abs(R - L), H = std::abs(B - T);
  const std::vector<CDrawObj*> objects = Objects(*this);
  bool any = false;
  for (int direction = 0; direction < 4; ++direction) {
    CDrawObj* best = nullptr;
    int bestDistance = 0;
    for (CDrawObj* candidate : objects) {
      if (candidate == object || !IsButtonOrSlider(candidate) || !SupportsNavigation(candidate)) continue;
      const CRect& c = candidate->m_position;
      bool lies = false;
      bool overlaps = false;
      int distance = 0;
      bool taken = false;
      if (direction == qv::objects::kDirectionUp || direction == qv::objects::kDirectionDown) {
        // The candidate has to lie wholly on that side; touching edges are enough. The distance
        // goes to its far edge, so of two that start at the same line the shorter one is nearer.
        lies = direction == qv::objects::kDirectionUp ? c.bottom <= T : c.top >= B;
        overlaps = c.left <= R && c.right >= L;
        distance = direction == qv::objects::kDirectionUp ? std::abs(T - c.top) : std::abs(B - c.bottom);
        // A candidate that is out of line must share more than half of the object's width. For an
        // object from 0 to 100, one starting at 40 shares 60 and is taken, while one starting at
        // 60 shares 40 and is not. An equal left edge is taken at any width.
        if (c.left == L)
          taken = true;
        else if (c.left > L)
          taken = std::abs(R - c.left) > W / 2;
        else
          taken = std::abs(c.right - L) > W / 2;
      } else {
        // The same test turned by 90 degrees: left and right compare tops and heights. Whatever is
        // not up, down or right is treated as left.
        lies = direction == qv::objects::kDirectionRight ? c.left >= R : c.right <= L;
        overlaps = c.top <= B && c.bottom >= T;
        distance = direction == qv::objects::kDirectionRight ? std::abs(R - c.right) : std::abs(L - c.left);
        if (c.top == T)
          taken = true;
        else if (c.top > T)
          taken = std::abs(c.top - B) > H / 2;
        else
          taken = std::abs(c.bottom - T) > H / 2;
      }
      if (!lies || !overlaps || !taken) continue;
      // Only a greater distance is refused, so of two equally near candidates the later one in the
      // list wins.
      if (best && distance > bestDistance) continue;
      best = candidate;
      bestDistance = distance;
    }
    if (!best) continue;
    any = true;
    if (qv::objects::KeyNavigation* nav = Navigation(object); nav && IsButtonOrSlider(object))
      nav->m_strNavTarget[direction] = best->GetNavigationName();
  }
  if (!any) return 0;
  SetModified(TRUE);
  return 1;
}

// Returns 1 only when settings were really cleared. The first pass just looks, so a page with
// nothing to clear does not bring up the question.
int CPrjItem::ClearNavigation() {
  if (!GetDocument()) return 0;
  bool found = false;
  for (CDrawObj* object : Objects(*this)) {
    qv::objects::KeyNavigation* nav = IsButtonOrSlider(object) ? Navigation(object) : nullptr;
    if (!nav) continue;
    for (int d = 0; d < 4; ++d)
      if (!nav->m_strNavTarget[d].IsEmpty() || nav->m_nNavType[d] != 0) found = true;
  }
  if (!found) return 0;
  // Any answer but Yes leaves the page untouched and unmodified.
  if (AppMessageBox("Are you sure you wish to delete all the Navigation settings?", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return 0;
  for (CDrawObj* object : Objects(*this)) {
    qv::objects::KeyNavigation* nav = IsButtonOrSlider(object) ? Navigation(object) : nullptr;
    if (!nav) continue;
    for (int d = 0; d < 4; ++d) {
      nav->m_strNavTarget[d].Empty();
      nav->m_nNavType[d] = 0;
    }
  }
  SetModified(TRUE);
  return 1;
}

int CPrjItem::AutoAssignNavigation() {
  if (GetPanel().GetNavigation() == 0) return 0;
  // The result is not used: after a No the assignment still runs and replaces the targets of those
  // directions that find a neighbour.
  ClearNavigation();
  // All names have to exist before the directions are assigned, because targets are stored by name
  // and an unnamed neighbour would give an empty one.
  for (CDrawObj* object : Objects(*this))
    if (IsButtonOrSlider(object) && object->GetNavigationName().IsEmpty())
      qv::document::detail::SetNavigationName(object, MakeUniqueObjectName(CString()));
  for (CDrawObj* object : Objects(*this))
    if (IsButtonOrSlider(object)) AssignNavigationDirections(object);
  return 0;
}

// Gives a new object its name and, when the page has no default focus yet, makes it the default.
// Panels of mode 1 cover buttons and sliders; mode 2 adds class ID 10.
void CPrjItem::InitObjectNavigation(CDrawObj* object) {
  if (!object) return;
  const int mode = GetPanel().GetNavigation();
  const int type = object->GetClassID();
  if (mode == 0) return;
  if (mode == 1 && !IsButtonOrSlider(object)) return;
  if (mode == 2 && !IsButtonOrSlider(object) && type != 10) return;
  auto name = [&] {
    if (object->GetNavigationName().IsEmpty())
      qv::document::detail::SetNavigationName(object, MakeUniqueObjectName(CString()));
  };
  // Subpages on mode 1 panels get names but no default focus, in line with AdjustDefaultFocus,
  // which clears the flag there.
  if (IsSubpage() && mode == 1) {
    name();
    return;
  }
  for (CDrawObj* other : Objects(*this)) {
    const bool candidate = IsButtonOrSlider(other) || (mode == 2 && other->GetClassID() == 10);
    if (!candidate || !IsDefaultFocus(other)) continue;
    // The first holder found keeps the focus. If that is another object, the new one gives up its
    // own flag, for example one it brought along from a copy.
    if (other != object && IsDefaultFocus(object)) object->m_nOptionF = 0;
    name();
    return;
  }
  const bool supports = type == 10 ? true : SupportsNavigation(object);
  if (supports) object->m_nOptionF = 1;
  name();
}

// A subpage reference is named after its subpage, with _2, _3 and so on when that is taken: a
// second "Menu" becomes "Menu_2". Buttons and sliders whose name is already in use get a fresh
// "Item" name instead.
void CPrjItem::MakeNavigationNameUnique(CDrawObj* object) {
  const int mode = GetPanel().GetNavigation();
  if (!object || mode == 0) return;
  const CString name = object->GetNavigationName();
  if (auto* reference = dynamic_cast<CSubObject*>(object)) {
    const CString base = reference->GetSubpageName();
    // Nothing to do when the reference names no subpage or already has the plain name to itself. A
    // reference called "Menu_2" goes back to "Menu" once that is free.
    if (base.IsEmpty() || (name == base && !IsObjectNameUsed(name, object))) return;
    CString unique = base;
    for (int n = 2; IsObjectNameUsed(unique, object); ++n) unique.Format("%s_%i", base.GetString(), n);
    if (unique != name) qv::document::detail::SetNavigationName(object, unique);
    return;
  }
  if (!IsButtonOrSlider(object) || name.IsEmpty() || !IsObjectNameUsed(name, object)) return;
  qv::document::detail::SetNavigationName(object, MakeUniqueObjectName(CString()));
}

CDrawObj* CPrjItem::GetDefaultFocusObject() {
  const int mode = GetPanel().GetNavigation();
  for (CDrawObj* object : Objects(*this)) {
    if (IsButtonOrSlider(object) && IsDefaultFocus(object)) return object;
    // In mode 2 an object of class ID 10 is the answer even without the flag, provided it comes
    // before any flagged button or slider.
    if (mode == 2 && object->GetClassID() == 10) return object;
  }
  return nullptr;
}

void CPrjItem::AdjustDefaultFocus(const CString& targetType, const CString& sourceType) {
  if (IsWindowLayout()) return;
  const int target = pnlGetNavigation(targetType);
  const int source = pnlGetNavigation(sourceType);
  // A panel type without navigation on either side leaves the flags alone, so they are still there
  // after a later change of type.
  if (target == 0 || source == 0) return;
  CDrawObj* focus = GetDefaultFocusObject();
  for (CDrawObj* object : Objects(*this)) {
    if (!IsButtonOrSlider(object)) continue;
    const bool supports = SupportsNavigation(object);
    // Only changes between modes 2 and 1 touch the flags. Going to mode 1, the buttons and sliders
    // of a subpage all lose theirs, as does any object that does not support navigation.
    if (source == 2 && target == 1) {
      if (IsSubpage() || !supports)
        object->m_nOptionF = 0;
      else if (!focus)
        object->m_nOptionF = 1;
    } else if (source == 1 && target == 2) {
      // When the page has a focus object, the others lose the flag. If that object is of class ID
      // 10, this clears it on all buttons and sliders.
      if ((focus && focus != object) || !supports)
        object->m_nOptionF = 0;
      else if (!focus)
        object->m_nOptionF = 1;
    }
  }
}

// Unlike GetDefaultFocusJoin this does not fall back on the position: without a flagged object, or
// one of class ID 10 in mode 2, the result is 0.
int CPrjItem::GetFirstFocusJoin() {
  const int mode = GetPanel().GetNavigation();
  for (CDrawObj* object : Objects(*this)) {
    if (IsButtonOrSlider(object) && IsDefaultFocus(object) && !object->m_bScriptChild) return FocusJoin(object);
    if (mode == 2 && object->GetClassID() == 10) return FocusJoin(object);
  }
  return 0;
}

// Ignores case, whereas FindSubpageReference and GetReferenceFocusJoin compare exactly. The first
// reference with the name decides, even if it leads to no page.
CPrjItem* CPrjItem::FindReferencedSubpage(const CString& navigationName) {
  for (CDrawObj* object : Objects(*this))
    if (auto* reference = dynamic_cast<CSubObject*>(object);
        reference && reference->GetNavigationName().CompareNoCase(navigationName) == 0)
      return dynamic_cast<CPrjItem*>(reference->GetSubpage());
  return nullptr;
}

// The subpage name is used only when no navigation name is given. A navigation name that is not
// found gives null and does not fall back on it.
CSubObject* CPrjItem::FindSubpageReference(const CString& navigationName, const CString& subpageName) {
  for (CDrawObj* object : Objects(*this)) {
    auto* reference = dynamic_cast<CSubObject*>(object);
    if (!reference) continue;
    if (!navigationName.IsEmpty() && reference->GetNavigationName() == navigationName) return reference;
    if (navigationName.IsEmpty() && !subpageName.IsEmpty() && reference->GetSubpageName() == subpageName)
      return reference;
  }
  return nullptr;
}

// A target such as "Menu:OK" means the object "OK" on the subpage shown by the reference "Menu".
// Each call takes off one name and its colon and passes the rest to that subpage, so "A:B:OK" goes
// down two levels.
int CPrjItem::GetTargetFocusJoin(const CString& target) {
  const int colon = target.Find(':');
  if (colon < 0) {
    const int mode = GetPanel().GetNavigation();
    for (CDrawObj* object : Objects(*this)) {
      if (IsButtonOrSlider(object) && object->GetNavigationName() == target) return FocusJoin(object);
      // In mode 2 a plain target stops at the first object of class ID 10, whatever its name,
      // unless the named button or slider comes earlier.
      if (mode == 2 && object->GetClassID() == 10) return FocusJoin(object);
    }
    return 0;
  }
  CPrjItem* subpage = FindReferencedSubpage(target.Left(colon));
  // A subpage that shows the page itself would never end.
  if (!subpage || subpage == this) return 0;
  return subpage->GetTargetFocusJoin(target.Mid(colon + 1));
}

// Gives the join of the reference itself, not of the object inside the subpage. For "Menu:OK" that
// is the join of "Menu"; a target without a colon gives 0.
int CPrjItem::GetReferenceFocusJoin(const CString& target) {
  const int colon = target.Find(':');
  if (colon < 0) return 0;
  const CString name = target.Left(colon);
  for (CDrawObj* object : Objects(*this))
    if (auto* reference = dynamic_cast<CSubObject*>(object); reference && reference->GetNavigationName() == name)
      return reference->m_nFocusJoin;
  return 0;
}

// Returns -1 for a page without objects and 0 when none of them qualifies, so callers can tell the
// two apart. Objects with m_bScriptChild set are left out of both passes.
int CPrjItem::GetDefaultFocusJoin(int mode) {
  const std::vector<CDrawObj*> objects = Objects(*this);
  if (objects.empty()) return -1;
  for (CDrawObj* object : objects) {
    if (object->m_bScriptChild) continue;
    if ((IsButtonOrSlider(object) || (mode == 2 && object->GetClassID() == 10)) && IsDefaultFocus(object))
      return FocusJoin(object);
  }
  const CSize size = GetPageSize();
  // Distances are compared as squares, in long long because large coordinates would overflow an
  // int. The start value is the page's diagonal, 870400 for 800 by 480, so an object whose corner
  // lies farther out is not chosen.
  long long bestDistance = static_cast<long long>(size.cx) * size.cx + static_cast<long long>(size.cy) * size.cy;
  int bestTop = size.cy;
  CDrawObj* best = nullptr;
  for (CDrawObj* object : objects) {
    if (object->m_bScriptChild) continue;
    if (!IsButtonOrSlider(object) && !(mode == 2 && object->GetClassID() == 10)) continue;
    const CRect& r = object->m_position;
    const long long distance = static_cast<long long>(r.left) * r.left + static_cast<long long>(r.top) * r.top;
    // Of two equally near objects the higher one wins: (10, 40) and (40, 10) both give 1700, and
    // the second is taken because its top is 10.
    if (distance < bestDistance || (distance == bestDistance && r.top < bestTop)) {
      best = object;
      bestDistance = distance;
      bestTop = r.top;
    }
  }
  return best ? FocusJoin(best) : 0;
}
