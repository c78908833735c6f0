// The windows of an object dialog's sheet pages.
#pragma once

#include <wx/window.h>

#include "qvobjdialogs/objectpropdlg.h"
#include "qvwindows/windowdialogs.h"

namespace qv::windows {

// The window of a page of the dialog's sheet (null for a page this
// program has no window for).
wxWindow* MakeSheetPageWindow(wxWindow* parent, qv::objdialogs::CObjectPropPage& page, const ObjectDialogCalls& calls);

}  // namespace qv::windows
