// The key-navigation part of the compile steps that the push button and
// the slider share: the same setters on the generic and the runtime
// conversion classes of either kind.
#pragma once

#include "qvobjects/pushbutton.h"

class CObjectPage;

namespace qv::objects {

// The number of a navigation exit name: 0 for an empty name and "(None)",
// 1 for "Exit Default", 2-16 for "Exit 1" to "Exit 15", else 0.
int ExitNumber(const CString& name);

// The navigation-target lookups of a page for the runtime form: the focus
// join of the push button or slider of that navigation name on the page,
// or for "<reference>:<object>" of the object on the named subpage
// reference's subpage; and, for that second form, the focus join of the
// reference itself (0 for a plain name). 0 when nothing matches.
int NavigationTargetFocusJoin(CObjectPage* page, const CString& name);
int NavigationTargetRefFocusJoin(CObjectPage* page, const CString& name);

// The generic (navigation kind 1) filling: focus join, neighbour joins,
// navigation joins and types, the entry lists (up, right, down, left
// codes 2, 1, 3, 0) and the subpage-reference joins and ids.
template <class Conversion>
void FillGenericNavigation(Conversion& conversion, const KeyNavigation& nav) {
  conversion.SetFocusJoin(nav.m_nFocusJoin);
  conversion.SetJoinUp(nav.m_nNeighbourJoin[kUp]);
  conversion.SetJoinRight(nav.m_nNeighbourJoin[kRight]);
  conversion.SetJoinDown(nav.m_nNeighbourJoin[kDown]);
  conversion.SetJoinLeft(nav.m_nNeighbourJoin[kLeft]);
  conversion.SetDigitalJoinUp(nav.m_nNavJoin[kUp]);
  conversion.SetDigitalJoinRight(nav.m_nNavJoin[kRight]);
  conversion.SetDigitalJoinBottom(nav.m_nNavJoin[kDown]);
  conversion.SetDigitalJoinLeft(nav.m_nNavJoin[kLeft]);
  conversion.SetNavTypeTop(nav.m_nNavType[kUp]);
  conversion.SetNavTypeRight(nav.m_nNavType[kRight]);
  conversion.SetNavTypeBottom(nav.m_nNavType[kDown]);
  conversion.SetNavTypeLeft(nav.m_nNavType[kLeft]);
  for (int code : {2, 1, 3, 0}) {
    const std::vector<int>& list = nav.m_navEntryList[KeyNavigation::EntrySlot(code)];
    if (!list.empty()) conversion.SetEnterSubRefList(nav.m_nNavEntryCount, list.data(), code);
  }
  conversion.SetSubrefJoinT(nav.m_nSubrefJoin[kUp]);
  conversion.SetSubrefJoinR(nav.m_nSubrefJoin[kRight]);
  conversion.SetSubrefJoinB(nav.m_nSubrefJoin[kDown]);
  conversion.SetSubrefJoinL(nav.m_nSubrefJoin[kLeft]);
  conversion.SetSubrefIDT(nav.m_nSubrefID[kUp]);
  conversion.SetSubrefIDR(nav.m_nSubrefID[kRight]);
  conversion.SetSubrefIDB(nav.m_nSubrefID[kDown]);
  conversion.SetSubrefIDL(nav.m_nSubrefID[kLeft]);
}

// The runtime (navigation kind 2) head: the forward lists (a direction
// without entries takes its target, unless the target is empty or
// "(Nonoe)"; a list of one empty name counts 0), their counts in the order
// up, left, down, right given to the forward and exit lists, the navigation
// types and joins. `counts` receives the four counts in that order.
template <class Conversion>
void FillRuntimeNavigation(Conversion& conversion, KeyNavigation& nav, int counts[4]) {
  conversion.SetFocusJoin(nav.m_nFocusJoin);
  const int order[4] = {kUp, kLeft, kDown, kRight};
  for (int k = 0; k < 4; ++k) {
    CStringArray& list = nav.ForwardList(order[k]);
    const CString& target = nav.m_strNavTarget[order[k]];
    if (list.GetSize() == 0 && !target.IsEmpty() && target != "(Nonoe)") list.Add(target);
    counts[k] = static_cast<int>(list.GetSize());
    if (counts[k] == 1 && list[0].IsEmpty()) counts[k] = 0;
  }
  conversion.IntialForwardList(counts[0], counts[1], counts[2], counts[3]);
  conversion.IntialExitList(counts[0], counts[1], counts[2], counts[3]);
  conversion.SetNavTypeTop(nav.m_nNavType[kUp]);
  conversion.SetNavTypeRight(nav.m_nNavType[kRight]);
  conversion.SetNavTypeBottom(nav.m_nNavType[kDown]);
  conversion.SetNavTypeLeft(nav.m_nNavType[kLeft]);
  conversion.SetDigitalJoinUp(nav.m_nNavJoin[kUp]);
  conversion.SetDigitalJoinRight(nav.m_nNavJoin[kRight]);
  conversion.SetDigitalJoinBottom(nav.m_nNavJoin[kDown]);
  conversion.SetDigitalJoinLeft(nav.m_nNavJoin[kLeft]);
}

// The page flip of a direction whose navigation type is 1 (runtime form).
template <class Conversion>
void SetRuntimePageflip(Conversion& conversion, int direction, const char* target) {
  switch (direction) {
    case kUp:
      conversion.SetPageflipT(target);
      break;
    case kRight:
      conversion.SetPageflipR(target);
      break;
    case kDown:
      conversion.SetPageflipB(target);
      break;
    default:
      conversion.SetPageflipL(target);
      break;
  }
}

// The runtime (navigation kind 2) targets, direction by direction (up,
// right, down, left): navigation type 0 walks the forward list within its
// count (`counts` in the order up, left, down, right): an exit name gives
// its exit, any other name the forward entry of the page's focus joins;
// type 1 sends the direction's page flip.
template <class Conversion>
void FillRuntimeTargets(Conversion& conversion, KeyNavigation& nav, const int counts[4], CObjectPage* page) {
  for (int direction : {kUp, kRight, kDown, kLeft}) {
    const int slot = direction == kUp ? 0 : direction == kLeft ? 1 : direction == kDown ? 2 : 3;
    if (nav.m_nNavType[direction] == 1) {
      SetRuntimePageflip(conversion, direction, nav.m_strNavTarget[direction].GetString());
      continue;
    }
    if (nav.m_nNavType[direction] != 0) continue;
    CStringArray& list = nav.ForwardList(direction);
    for (int i = 0; i < counts[slot] && i < list.GetSize(); ++i) {
      const int exit = ExitNumber(list[i]);
      const int join = exit ? 0 : NavigationTargetFocusJoin(page, list[i]);
      const int reference = exit ? 0 : NavigationTargetRefFocusJoin(page, list[i]);
      switch (direction) {
        case kUp:
          exit ? conversion.SetExitT(exit, i) : conversion.SetForwardT(join, reference, i);
          break;
        case kRight:
          exit ? conversion.SetExitR(exit, i) : conversion.SetForwardR(join, reference, i);
          break;
        case kDown:
          exit ? conversion.SetExitB(exit, i) : conversion.SetForwardB(join, reference, i);
          break;
        default:
          exit ? conversion.SetExitL(exit, i) : conversion.SetForwardL(join, reference, i);
          break;
      }
    }
  }
}

}  // namespace qv::objects
