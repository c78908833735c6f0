// The window of a percent display's "Design" page.
#pragma once

#include <wx/window.h>

#include "qvobjdialogs/objectpropdlg.h"

namespace qv::windows {

// The page's window, or null when the page is no percent page.
wxWindow* MakePercentPageWindow(wxWindow* parent, qv::objdialogs::CObjectPropPage& page);

}  // namespace qv::windows
