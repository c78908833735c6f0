// The rich page's container menu as actions and conditions: every entry
// the menu can hold is an action of one registry (its number as id, its
// text, its enable and check rules, its handler over the page's session),
// and the menu is a list of items, each naming an action and the
// condition under which it is in the menu. The session builds its menu
// by walking the list over the situation the right press made, and runs
// a chosen number as that action.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/types.h"
#include "qvui/commands.h"

class CPageView;
class CPrjDoc;
class CRichPageSession;

namespace qv::views {

// What the rules and handlers of the container menu look at: the page's
// session, the view it shows in (null for a session without one, whose
// grid size entry then keeps the page's spacing), and whether the press
// was on a control (the children's entries) or on empty page (the page's).
struct RichPageMenuContext {
  CRichPageSession* session = nullptr;
  CPageView* view = nullptr;
  CPrjDoc* document = nullptr;
  bool onControl = false;
};

// One item of the menu: the action it names and the condition it is in
// the menu under.
struct RichPageMenuItem {
  UINT id = 0;
  std::function<bool(const RichPageMenuContext&)> shown;
};

// How the menu's actions find its situation in the context their
// registry runs them with (null: the menu is not open; its actions are
// greyed then and do nothing).
using RichPageMenuReach = RichPageMenuContext* (*)(const void* context);
// The records of the menu's actions over the situation the reach finds
// (the frame's one registry holds them).
std::vector<qvui::CommandInfo> RichPageMenuActionRecords(RichPageMenuReach reach);
// The same actions over a bare RichPageMenuContext: the registry of a
// page whose project no frame lends its registry to.
const qvui::CommandRegistry& RichPageMenuActions();
// The items of the menu, in their order: the page's, then the children's.
const std::vector<RichPageMenuItem>& RichPageMenuItems();
// Calls `use` with the registry the menu is built and run from and the
// context its actions take: the frame's, lent through the project's
// window services, or the menu's own.
void WithRichPageMenuActions(RichPageMenuContext& situation, const qvui::ActionUse& use);
// Runs the menu's action of the number (false: no such action).
bool RunRichPageMenuAction(RichPageMenuContext& situation, UINT number);

}  // namespace qv::views
