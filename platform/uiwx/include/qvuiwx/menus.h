// What the toolkit's menus lack beside the command registry: a menu's
// default item, shown in bold.
#pragma once

#include <wx/menuitem.h>

namespace qvuiwx {

// Shows the item's label in bold, as the default entry of its menu. The
// item must be in its menu already, and that menu in its parent menu (the
// toolkit writes a submenu's labels again as the submenu is added, and a
// changed label loses the bold too). False where the toolkit cannot show
// it (the label is then unchanged).
bool ShowMenuItemBold(wxMenuItem& item);
// Whether the item's label is shown in bold.
bool IsMenuItemBold(const wxMenuItem& item);
// Marks the item as its menu's default: bold, or, where the toolkit
// cannot show that, " (default)" after its label.
void MarkDefaultMenuItem(wxMenuItem& item);

}  // namespace qvuiwx
