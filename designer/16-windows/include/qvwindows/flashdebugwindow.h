// "Kelvo Graphics Functions": the debug screen of a rich page's container,
// shown beside the page's view when the registry value "ShowFlashDlg" asks
// for it. It lists the page's children, the place and size the container
// last reported, the container's load messages, and runs the functions of
// its list (CFlashDlg::OnSelectFunction) on the child chosen in it; the
// Delete key takes the chosen child off the page.
#pragma once

#include <functional>

#include <wx/dialog.h>

class CFlashDlg;

namespace qv::windows {

// The screen over the page's event side; `changed` runs after each
// function (the page view repaints). Modeless; its owner destroys it.
wxDialog* MakeFlashDebugScreen(wxWindow* parent, CFlashDlg& dialog, std::function<void()> changed);
// Shows what the event side holds now (children, fields, messages).
void RefreshFlashDebugScreen(wxDialog* screen);

}  // namespace qv::windows
