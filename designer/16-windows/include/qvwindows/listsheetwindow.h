// The property sheet of the scrolling list (object type 36) on the screen:
// the "Text" page's item grid and the "Design" page over the sheet's model
// (qvobjects/listsheet.h).
#pragma once

#include <wx/dialog.h>

#include <vector>

class wxWindow;

namespace qv::objects {
class CScrollListPropSheet;
}

namespace qv::windows {

// What the designer is told when a vertical list's sheet is asked for.
inline constexpr const char* kVerticalListSheetNotBuilt =
    "The vertical list's property sheet is not available in this version; the list was not changed.";

// Run modally; wxID_OK or wxID_CANCEL (OK only once the sheet's check of
// the items passed).
int RunScrollListSheetWindow(wxWindow* parent, qv::objects::CScrollListPropSheet& sheet);

// The window becomes the lists' sheet presenter (the properties commands
// of the scrolling list) and the project's pages and free joins its
// document services.
void UseListSheetWindows(wxWindow* parent);

// The sheet over a model of no object, made without being shown.
std::vector<wxDialog*> MakeListSheetDialogs(wxWindow* parent);

}  // namespace qv::windows
