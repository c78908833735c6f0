// "Assign Graphic": the click-assign tool's graphic chooser on the screen.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "qvcore/types.h"
#include "qvwindows/windowdialogs.h"

class CDrawObj;

namespace qv::windows {

// The graphic page over the tool's scratch button; true after OK, with the
// states the graphic goes to (the scratch button's states hold it).
bool RunAssignGraphicDialog(wxWindow* parent, CDrawObj& scratch, BOOL& inactive, BOOL& active, BOOL& hiInactive,
                            BOOL& hiActive, ObjectDialogCalls calls);
// The dialog over a scratch button of its own, for the test that opens
// every dialog.
std::vector<wxDialog*> MakeAssignGraphicDialogs(wxWindow* parent);

}  // namespace qv::windows
