// The property sheet of the scrolling list (object type 36) and of the
// vertical list (type 39) on the screen: the "Text" page's item grid and
// the list's "Design" page over the sheet's model (qvobjects/listsheet.h),
// with the vertical list's "Item Icon Selection" and "Advance" dialogs.
#pragma once

#include <wx/dialog.h>

#include <vector>

class wxWindow;
class CQuorvelShell;

namespace qv::objects {
class CScrollListPropSheet;
class CVerticalScrollListItemIcon;
}  // namespace qv::objects

namespace qv::windows {

// Run modally; wxID_OK or wxID_CANCEL (OK only once the sheet's check of
// the items passed).
// The shell (may be null) keeps the folder and file type last used for
// pictures.
int RunScrollListSheetWindow(wxWindow* parent, qv::objects::CScrollListPropSheet& sheet, CQuorvelShell* shell);
int RunItemIconWindow(wxWindow* parent, qv::objects::CVerticalScrollListItemIcon& model, CQuorvelShell* shell);

// The window becomes the lists' sheet and item icon dialog of the shell's
// projects (the properties commands of both lists) and the project's
// pages, free joins, pictures and animation lists its document services.
void UseListSheetWindows(wxWindow* parent, CQuorvelShell* shell);

// The sheet over a model of no object, made without being shown.
std::vector<wxDialog*> MakeListSheetDialogs(wxWindow* parent);

}  // namespace qv::windows
