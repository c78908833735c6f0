// The key-navigation part of the compile steps that the push button and
// the slider share: the same setters on the generic and the runtime
// conversion classes of either kind.
#pragma once

#include "qvobjects/pushbutton.h"

namespace qv::objects {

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

}  // namespace qv::objects
