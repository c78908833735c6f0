// The windows of an object dialog's sheet pages.
#pragma once

#include <wx/dialog.h>
#include <wx/window.h>

#include <functional>
#include <optional>
#include <vector>

#include "qvobjdialogs/graphfiledlg.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvwindows/windowdialogs.h"

namespace qv::objdialogs {
class CGraphFileDlg;
}

namespace qv::windows {

// The graphic file dialog over a model of its own (the dialogs every
// smoke test opens).
std::vector<wxDialog*> MakeGraphicDialogs(wxWindow* parent);
// Runs the graphic file dialog over its model: the path chosen, or none
// when cancelled. `help` shows a help topic (may be empty).
std::optional<CString> RunGraphicFileWindow(wxWindow* parent, qv::objdialogs::CGraphFileDlg& dialog,
                                            std::function<void(int)> help = {});

// The window of a page of the dialog's sheet (null for a page this
// program has no window for).
wxWindow* MakeSheetPageWindow(wxWindow* parent, qv::objdialogs::CObjectPropPage& page, const ObjectDialogCalls& calls);

}  // namespace qv::windows
