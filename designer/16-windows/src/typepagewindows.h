// The windows of the display kinds' "Design" pages (gauge, digital and
// hex gauge, clock, timer).
#pragma once

#include <wx/window.h>

#include "qvobjdialogs/objectpropdlg.h"

namespace qv::windows {

// The page's window, or null when the page is no design page of theirs.
wxWindow* MakeTypePageWindow(wxWindow* parent, qv::objdialogs::CObjectPropPage& page);

}  // namespace qv::windows
