// The key-navigation part of the compile steps that the push button and
// the slider share: the two forms of an object's key navigation that the
// generic and the runtime conversion classes take.
#pragma once

#include "qvconvert/keynavigation.h"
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

// The focus form (navigation kind 1) of an object's key navigation: focus
// join, neighbour joins, navigation joins and types, the entry lists by
// direction code and the subpage-reference joins and ids.
qv::convert::FocusNavigation FocusFormOf(const KeyNavigation& nav);

// The exits form (navigation kind 2): the forward lists (a direction
// without entries takes its target, unless the target is empty or
// "(Nonoe)", and keeps it; a list of one empty name counts 0), their
// counts in the order up, left, down, right, the navigation types and
// joins, and direction by direction: type 1 its page flip, type 0 the
// forward list within its count, an exit name giving its exit and any
// other name the focus joins on the page (NavigationTargetFocusJoin and
// NavigationTargetRefFocusJoin).
qv::convert::ExitsNavigation ExitsFormOf(KeyNavigation& nav, CObjectPage* page);

}  // namespace qv::objects
