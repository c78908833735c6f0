#pragma once

// The dialogs that the theme style pages' commands open: "Text", "Text
// Alignment", "Text Style", "Control Style", "Frame Style", "State Style",
// "Alignment" and "Graphic File", on the screen.

#include <wx/dialog.h>

#include <functional>
#include <vector>

#include "qvcore/cstring.h"

namespace qv::themes {
class CThemeStylePageModel;
}

namespace qv::windows {

// Runs the dialog of the style command (one of the page model's dialog
// commands) over the page's caret style; `preview` redraws the page's
// preview after each change the dialog makes to the style. On OK the
// values go into the selected styles; TRUE then. A graphic file browsed
// for keeps its folder and type in the settings file ini.
bool RunThemeStyleDialog(wxWindow* parent, qv::themes::CThemeStylePageModel& page, const CString& ini, int command,
                         std::function<void()> preview);

// "All Properties" of the page's caret style: a page or subpage style's
// "Theme Page Properties" sheet, else the style kind's own properties
// dialog in theme mode. Each change shows in the preview at once; Cancel
// puts the style back. TRUE when the dialog was shown (ini as above).
bool ShowThemeStyleProperties(wxWindow* parent, qv::themes::CThemeStylePageModel& page, const CString& ini,
                              std::function<void()> preview, std::function<void(int)> help);

// The dialogs, not shown, for the test that opens every dialog.
std::vector<wxDialog*> MakeThemeStyleDialogs(wxWindow* parent, const CString& ini);

}  // namespace qv::windows
