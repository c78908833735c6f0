// The windows of an object dialog's sheet pages.
#pragma once

#include <wx/dialog.h>
#include <wx/window.h>

#include <vector>

#include "qvobjdialogs/objectpropdlg.h"
#include "qvwindows/windowdialogs.h"

namespace qv::windows {

// The window of a page of the dialog's sheet (null for a page this
// program has no window for).
// The graphic file dialog over a model of its own (the dialogs every
// smoke test opens).
std::vector<wxDialog*> MakeGraphicDialogs(wxWindow* parent);

wxWindow* MakeSheetPageWindow(wxWindow* parent, qv::objdialogs::CObjectPropPage& page, const ObjectDialogCalls& calls);

}  // namespace qv::windows
