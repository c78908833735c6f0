// The window of the video windows' "Design" page.
#pragma once

#include <wx/window.h>

#include "qvobjdialogs/objectpropdlg.h"

namespace qv::windows {

// The page's window, or null when the page is no video size page.
wxWindow* MakeVideoPageWindow(wxWindow* parent, qv::objdialogs::CObjectPropPage& page);

}  // namespace qv::windows
