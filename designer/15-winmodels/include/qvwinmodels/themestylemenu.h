// The context menu of a theme's style tree (the theme library's and the
// theme manager's Style page) as actions and conditions: every entry is an
// action of one registry (the menu's number as id, its text, its enable
// and check rules, its handler), and the menu is a list of items, each
// naming an action with the condition it is in the menu under, or a
// separator, or a submenu of value entries. The keys of the tree run the
// same handlers.
//
// The handlers act on the page's model; what needs the tree or a window
// (reading the tree again, the in-place rename, the pickers and dialogs
// that ask for a value, the properties sheet) goes to the tree's host.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvthemes/themelibpages.h"
#include "qvui/commands.h"
#include "qvwinmodels/prjtree.h"

namespace qv::windows {

// The menu numbers of the tree's own edits.
namespace themestyle {
inline constexpr UINT kAdd = 100, kDelete = 101, kRename = 102, kSetDefault = 103, kClearDefault = 104;
inline constexpr UINT kCopy = 105, kPaste = 106, kAllProperties = 119;
}  // namespace themestyle

// What the style tree does for the handlers.
class CThemeStyleTreeHost {
 public:
  using StyleRef = qv::themes::CThemeStylePageModel::StyleRef;
  virtual ~CThemeStyleTreeHost() = default;
  // The tree read again from the theme with the style selected (the kind
  // alone for an empty style name).
  virtual void ReloadAt(const CString& category, const CString& style) = 0;
  // The tree read again with these styles selected, the first previewed.
  virtual void ReloadSelecting(std::vector<StyleRef> styles) = 0;
  // The in-place edit of the style's name.
  virtual void StartRename(const CString& category, const CString& style) = 0;
  // Every property of the previewed style in its own dialog.
  virtual void ShowProperties() = 0;
  // A style command that asks for its value first (a colour, the font,
  // one of the style dialogs) and gives it to the selected styles.
  virtual void AskStyleValue(int command) = 0;
  // The page's controls and preview after a value changed.
  virtual void ShowStyle() = 0;
};

// What the rules and handlers look at: the page's model (its selected
// styles), the tree's selection as the tree holds it and the host.
struct ThemeStyleMenuContext {
  qv::themes::CThemeStylePageModel* model = nullptr;
  CThemeStyleTreeHost* tree = nullptr;
  // The kinds (object types) whose items are selected, in the tree's
  // order, and how many items are selected in all (root, kinds, styles).
  std::vector<CString> categories;
  int selectedItems = 0;
};

using ThemeStyleMenuItem = TreeMenuItem<ThemeStyleMenuContext>;

// The actions of the menu (context: a ThemeStyleMenuContext); the value
// entries of the submenus and "&Set Default" are check actions.
const qvui::CommandRegistry& ThemeStyleMenuActions();
// The items of the menu, in their order.
const std::vector<ThemeStyleMenuItem>& ThemeStyleMenuItems();
// The menu for the context: the entries shown, greyed and checked by their
// actions' rules.
std::vector<CTreeMenuEntry> BuildThemeStyleMenu(ThemeStyleMenuContext& context);
// A key of the tree: the action's handler runs as the key asks, whatever
// the menu would grey; false for a number without an action.
bool RunThemeStyleKey(UINT id, ThemeStyleMenuContext& context);

}  // namespace qv::windows
