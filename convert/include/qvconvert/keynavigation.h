// Key navigation as the navigable controls' classes take it, family-neutral:
// the focus form of the generic families (navigation kind 1) and the exits
// form of the runtime families (kind 2), with the templates that set
// either form on a control class. Directions are indexed up, right, down,
// left.
#pragma once

#include <string>
#include <vector>

namespace qv::convert {

// The focus form: the focus join, the neighbours' focus joins, the
// navigation joins and types, the sub-page entry lists (by direction code:
// 0 left, 1 right, 2 up, 3 down) with their common count, and the sub-page
// reference joins and ids.
struct FocusNavigation {
  int focusJoin = 0;
  int neighbourJoin[4] = {0, 0, 0, 0};
  int navJoin[4] = {0, 0, 0, 0};
  int navType[4] = {0, 0, 0, 0};
  int entryCount = 0;
  std::vector<int> entries[4];
  int subrefJoin[4] = {0, 0, 0, 0};
  int subrefId[4] = {0, 0, 0, 0};
};

// A button's forward data of one entry into a sub-page reference.
struct SubrefForward {
  std::vector<int> list;
  int value1 = 0;
  int value2 = 0;
  int value3 = 0;
};

// One forward target of a direction: an exit (its number), or the focus
// join of an object and of the sub-page reference that holds it.
struct NavigationTarget {
  int exit = 0;
  int join = 0;
  int reference = 0;
};

// The exits form: the focus join, the forward counts (in the order up,
// left, down, right), the navigation types and joins, and per direction
// its page flip (type 1) or its forward targets (type 0).
struct ExitsNavigation {
  int focusJoin = 0;
  int counts[4] = {0, 0, 0, 0};
  int navType[4] = {0, 0, 0, 0};
  int navJoin[4] = {0, 0, 0, 0};
  std::string pageflip[4];
  std::vector<NavigationTarget> targets[4];
};

template <class Conversion>
void ApplyFocusNavigation(Conversion& conversion, const FocusNavigation& nav) {
  conversion.SetFocusJoin(nav.focusJoin);
  conversion.SetJoinUp(nav.neighbourJoin[0]);
  conversion.SetJoinRight(nav.neighbourJoin[1]);
  conversion.SetJoinDown(nav.neighbourJoin[2]);
  conversion.SetJoinLeft(nav.neighbourJoin[3]);
  conversion.SetDigitalJoinUp(nav.navJoin[0]);
  conversion.SetDigitalJoinRight(nav.navJoin[1]);
  conversion.SetDigitalJoinBottom(nav.navJoin[2]);
  conversion.SetDigitalJoinLeft(nav.navJoin[3]);
  conversion.SetNavTypeTop(nav.navType[0]);
  conversion.SetNavTypeRight(nav.navType[1]);
  conversion.SetNavTypeBottom(nav.navType[2]);
  conversion.SetNavTypeLeft(nav.navType[3]);
  for (int code : {2, 1, 3, 0}) {
    const std::vector<int>& list = nav.entries[code];
    if (!list.empty()) conversion.SetEnterSubRefList(nav.entryCount, list.data(), code);
  }
  conversion.SetSubrefJoinT(nav.subrefJoin[0]);
  conversion.SetSubrefJoinR(nav.subrefJoin[1]);
  conversion.SetSubrefJoinB(nav.subrefJoin[2]);
  conversion.SetSubrefJoinL(nav.subrefJoin[3]);
  conversion.SetSubrefIDT(nav.subrefId[0]);
  conversion.SetSubrefIDR(nav.subrefId[1]);
  conversion.SetSubrefIDB(nav.subrefId[2]);
  conversion.SetSubrefIDL(nav.subrefId[3]);
}

template <class Conversion>
void ApplyExitsNavigation(Conversion& conversion, const ExitsNavigation& nav) {
  conversion.SetFocusJoin(nav.focusJoin);
  conversion.IntialForwardList(nav.counts[0], nav.counts[1], nav.counts[2], nav.counts[3]);
  conversion.IntialExitList(nav.counts[0], nav.counts[1], nav.counts[2], nav.counts[3]);
  conversion.SetNavTypeTop(nav.navType[0]);
  conversion.SetNavTypeRight(nav.navType[1]);
  conversion.SetNavTypeBottom(nav.navType[2]);
  conversion.SetNavTypeLeft(nav.navType[3]);
  conversion.SetDigitalJoinUp(nav.navJoin[0]);
  conversion.SetDigitalJoinRight(nav.navJoin[1]);
  conversion.SetDigitalJoinBottom(nav.navJoin[2]);
  conversion.SetDigitalJoinLeft(nav.navJoin[3]);
  for (int direction = 0; direction < 4; ++direction) {
    if (nav.navType[direction] == 1) {
      const char* target = nav.pageflip[direction].c_str();
      switch (direction) {
        case 0: conversion.SetPageflipT(target); break;
        case 1: conversion.SetPageflipR(target); break;
        case 2: conversion.SetPageflipB(target); break;
        default: conversion.SetPageflipL(target); break;
      }
      continue;
    }
    int i = 0;
    for (const NavigationTarget& t : nav.targets[direction]) {
      switch (direction) {
        case 0: t.exit ? conversion.SetExitT(t.exit, i) : conversion.SetForwardT(t.join, t.reference, i); break;
        case 1: t.exit ? conversion.SetExitR(t.exit, i) : conversion.SetForwardR(t.join, t.reference, i); break;
        case 2: t.exit ? conversion.SetExitB(t.exit, i) : conversion.SetForwardB(t.join, t.reference, i); break;
        default: t.exit ? conversion.SetExitL(t.exit, i) : conversion.SetForwardL(t.join, t.reference, i); break;
      }
      ++i;
    }
  }
}

}  // namespace qv::convert
