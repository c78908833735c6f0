// The window of an object dialog's "Text" page.
#pragma once

#include <wx/window.h>

#include "qvobjdialogs/objectpropdlg.h"

namespace qv::windows {

// The page's window, or null when the page is no text page.
wxWindow* MakeTextPageWindow(wxWindow* parent, qv::objdialogs::CObjectPropPage& page);

}  // namespace qv::windows
