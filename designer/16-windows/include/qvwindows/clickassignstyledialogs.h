// The click-assign tool's style dialogs: frame style, control style,
// state style (with its control style) and text style; and its template
// data dialog.
#pragma once

#include <functional>
#include <vector>

#include <wx/dialog.h>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

namespace qv::windows {

// The values the tool takes from a style dialog after OK.
struct ClickAssignStateStyle {
  int controlStyle = 0;
  int stateStyle = 0;
  int aliased = 1;
  int contrast = 25;
  int depth = 1;
};
struct ClickAssignTextStyle {
  int effect = 0;
  int fringed = 1;
  COLORREF fringeColour = 0x0000FFFF;
  int contrast = 25;
};

// "Click Assign Frame Style": true after OK with the frame style and its
// contrast.
bool RunClickAssignFrameStyleDialog(wxWindow* parent, int& style, int& contrast, std::function<void(int)> help);
// "Select Style" of the panels without state styles: the control style
// (taken even when the dialog is cancelled); true after OK.
bool RunClickAssignObjStyleDialog(wxWindow* parent, int& style, std::function<void(int)> help);
// "Select Style" of the panels with state styles: true after OK.
bool RunClickAssignStateStyleDialog(wxWindow* parent, ClickAssignStateStyle& chosen, std::function<void(int)> help);
// "Click Assign Text Style": true after OK.
bool RunClickAssignTextStyleDialog(wxWindow* parent, ClickAssignTextStyle& chosen, std::function<void(int)> help);
// "Assign template data": true after OK with the text.
bool RunClickAssignTemplateDataDialog(wxWindow* parent, CString& data, std::function<void(int)> help);
// All of them, for the test that opens every dialog.
std::vector<wxDialog*> MakeClickAssignStyleDialogs(wxWindow* parent);

}  // namespace qv::windows
