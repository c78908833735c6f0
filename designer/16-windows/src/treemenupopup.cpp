/*
 * Turns a tree's menu entries into a wxMenu, submenus included, and runs it modally on the tree.
 * The menu lives only for that call, so the caller gets the chosen id back and acts on it.
 */
#include "treemenupopup.h"

#include <wx/menu.h>

#include "qvuiwx/menus.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

void Fill(wxMenu& menu, const std::vector<CTreeMenuEntry>& entries, const std::function<bool(UINT)>& isCheckEntry) {
  for (const CTreeMenuEntry& entry : entries) {
    if (entry.IsSeparator()) {
      // The count is this menu's own, so the rule holds in each submenu too: separator, A,
      // separator, B becomes A, separator, B.
      if (menu.GetMenuItemCount() > 0) menu.AppendSeparator();
      continue;
    }
    if (!entry.children.empty()) {
      // Filled once in its menu (adding a submenu writes its labels
      // again, without a default entry's bold).
      auto* sub = new wxMenu;
      menu.AppendSubMenu(sub, U(entry.text));
      Fill(*sub, entry.children, isCheckEntry);
      continue;
    }
    const int id = static_cast<int>(entry.id);
    // The kind is fixed when the item is appended, and Check() below is valid only on a check
    // item, so a ticked entry must take this path.
    const bool check = entry.IsChecked() || (isCheckEntry && isCheckEntry(entry.id));
    wxMenuItem* added = check ? menu.AppendCheckItem(id, U(entry.text)) : menu.Append(id, U(entry.text));
    if (entry.IsChecked()) added->Check(true);
    if (entry.IsGrayed()) added->Enable(false);
    if (entry.IsDefault()) qvuiwx::MarkDefaultMenuItem(*added);
  }
}

}  // namespace

int TrackTreeMenu(wxWindow& tree, const std::vector<CTreeMenuEntry>& entries, const wxPoint& point,
                  const std::function<bool(UINT id)>& isCheckEntry) {
  wxMenu menu;
  Fill(menu, entries, isCheckEntry);
  return tree.GetPopupMenuSelectionFromUser(menu, point);
}

}  // namespace qv::windows
