// The "Set Theme" dialog: the installed themes in a list with their theme
// groups, the preview of the theme under the selection, "Choose" (and a
// double click); Escape records the selection too.
#pragma once

class wxWindow;
class CThemeSelectModel;

namespace qv::windows {

// Runs the dialog over the model; true when "Choose" closed it (the model
// holds the theme either way).
bool RunThemeSelectDialog(wxWindow* parent, CThemeSelectModel& model);

}  // namespace qv::windows
