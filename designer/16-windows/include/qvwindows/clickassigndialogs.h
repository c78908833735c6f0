// The click-assign tool's join and shape dialogs.
#pragma once

#include <functional>
#include <vector>

#include <wx/dialog.h>

#include "qvcore/cstring.h"

class CPrjDoc;

namespace qv::windows {

// "Click Assign Join" for the join kind (1 digital, 2 analog, 3 serial,
// 4 state, 5 scrolling text, 22 page): true after OK with the starting
// join, whether always that join is used, and the start choice (0-3).
bool RunClickAssignJoinDialog(wxWindow* parent, CPrjDoc& document, int kind, int& join, int& alwaysUse,
                              int& startChoice, std::function<void(int)> help);
// "Select Shape": true after OK with the shape (0 rectangular, 1
// elliptical, 2 obround, 3 radius) and the corner radius.
bool RunClickAssignShapeDialog(wxWindow* parent, int& shape, int& radius, std::function<void(int)> help);
// Both, for the test that opens every dialog.
std::vector<wxDialog*> MakeClickAssignJoinDialogs(wxWindow* parent);

}  // namespace qv::windows
