#pragma once

// The dialogs that the theme style pages' commands open: "Text", "Text
// Alignment", "Text Style", "Control Style", "Frame Style", "State Style",
// "Alignment" and "Graphic File", on the screen.

#include <wx/dialog.h>

#include <functional>
#include <vector>

namespace qv::themes {
class CThemeStylePageModel;
}

namespace qv::windows {

// Runs the dialog of the style command (one of the page model's dialog
// commands) over the page's caret style; `preview` redraws the page's
// preview after each change the dialog makes to the style. On OK the
// values go into the selected styles; TRUE then.
bool RunThemeStyleDialog(wxWindow* parent, qv::themes::CThemeStylePageModel& page, int command,
                         std::function<void()> preview);

// The eight dialogs, not shown, for the test that opens every dialog.
std::vector<wxDialog*> MakeThemeStyleDialogs(wxWindow* parent);

}  // namespace qv::windows
