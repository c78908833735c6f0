// The window of a line's "Appearance" page.
#pragma once

#include <wx/window.h>

#include "qvobjdialogs/objectpropdlg.h"

namespace qv::windows {

// The page's window, or null when the page is no line page.
wxWindow* MakeLinePageWindow(wxWindow* parent, qv::objdialogs::CObjectPropPage& page);

}  // namespace qv::windows
