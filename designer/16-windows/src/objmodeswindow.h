#pragma once

// The mode controls of a multi-mode object dialog on the screen: the
// inactive and active groups' analog join and mode boxes and the mode
// buttons, a panel the object dialog's window places under its state
// buttons.

#include <wx/panel.h>

namespace qv::objdialogs {
class CObjectMultiPropDialog;
}

namespace qv::windows {

// Made before the model's OnInitDialog (the join boxes are bound to the
// model's join pickers then); the panel shows the model's mode controls
// whenever the model asks, and its buttons' Ctrl accelerators are given to
// `dialog`.
wxPanel* MakeObjectModesWindow(wxWindow* parent, wxWindow* dialog, qv::objdialogs::CObjectMultiPropDialog& model);

}  // namespace qv::windows
