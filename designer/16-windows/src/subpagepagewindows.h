// The windows of the subpage reference's "Attributes" and "Logic" pages.
#pragma once

#include <wx/window.h>

#include "qvobjdialogs/objectpropdlg.h"

namespace qv::windows {

// The page's window, or null when the page is neither.
wxWindow* MakeSubpagePageWindow(wxWindow* parent, qv::objdialogs::CObjectPropPage& page);

}  // namespace qv::windows
