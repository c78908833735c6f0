// The page's context menu as actions and conditions: every entry the menu
// can hold is an action of one registry (its number as id, its text, its
// enable and check rules, its handler), and the menu is a list of items,
// each naming an action and the condition under which it is in the menu
// (a separator or the generated entries of the state displays and of the
// configuration tool likewise). BuildContextMenu walks the list over the
// view's situation; RunContextEntry runs the action of a chosen number.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvpageview/viewcommands.h"
#include "qvui/commands.h"

class CDrawObj;
class CPageView;
class CPrjDoc;
class CPrjItem;
class CTheme;
class CThemeMgr;

namespace qv::views {

// What the rules and handlers of the page menu look at: the view, its
// page and project, the object under the mouse, the selection's count.
struct PageMenuContext {
  explicit PageMenuContext(CPageView& view);
  CPageView* view = nullptr;
  CPrjItem* page = nullptr;
  CPrjDoc* document = nullptr;
  CDrawObj* object = nullptr;  // under the context point; may be null
  int count = 0;               // selected objects
  BOOL isTemplate = FALSE;
  BOOL direct = FALSE;        // the direct-select tool is current
  BOOL toolAttached = FALSE;  // the configuration tool is attached
  CThemeMgr* themes = nullptr;
  CTheme* theme = nullptr;  // the project's theme; null without one
  BOOL result = FALSE;      // what the handler that ran reports
};

// One item of the menu: an action (id above 0) or a separator (id 0, put
// in only after an entry), with the submenu it goes into, the text it
// shows where that is not the action's own, and the condition it is in
// the menu under (empty: always). An item with `generate` adds the
// entries it makes instead (their numbers run through RunContextEntry's
// ranges).
struct PageMenuItem {
  using Condition = std::function<bool(const PageMenuContext&)>;
  using Text = std::function<CString(const PageMenuContext&)>;
  using Generate = std::function<void(PageMenuContext&, std::vector<ContextEntry>&)>;
  UINT id = 0;
  std::string submenu;
  Condition shown;
  Text text;
  Generate generate;
};

// How the page menu's actions find the menu's situation in the context
// their registry runs them with (null: the menu is not open; its actions
// are greyed then and do nothing).
using PageMenuReach = PageMenuContext* (*)(const void* context);
// The records of the page menu's actions, each with its rules and its
// handler over the situation the reach finds (the frame's one registry
// holds them).
std::vector<qvui::CommandInfo> PageMenuActionRecords(PageMenuReach reach);
// The same actions over a bare PageMenuContext: the registry of a view
// whose project no frame lends its registry to.
const qvui::CommandRegistry& PageMenuActions();
// Calls `use` with the registry the view's menu is built and run from and
// the context its actions take for the situation: the frame's, lent
// through the project's window services, or the menu's own.
void WithPageMenuActions(PageMenuContext& situation, const qvui::ActionUse& use);
// The items of the page menu, in their order.
const std::vector<PageMenuItem>& PageMenuItems();

}  // namespace qv::views
