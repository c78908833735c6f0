// Room in an object dialog for an editor that shows more than its place
// was made for.
#pragma once

#include <wx/window.h>

namespace qv::windows {

// The panel's place, and the dialog it is in, grow to hold the panel as it
// is shown now (its hidden controls take no room); they never shrink.
void MakeRoomFor(wxWindow* panel);

}  // namespace qv::windows
