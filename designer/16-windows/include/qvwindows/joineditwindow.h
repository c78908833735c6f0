// The in-place join editor on the screen (qvobjdialogs/joineditonobj.h):
// a popup with one combo box over the join field it edits. Typing a
// number, choosing a described join from the list, Enter or a press
// outside the popup end it with OK; Escape cancels. In number mode a press
// on the box's drop-down part opens the join map, whose join the box then
// shows; a right-button press offers "Reserved Join" and "Normal Join"
// unless the caller disabled that menu.
#pragma once

#include <wx/dialog.h>

namespace qv::objdialogs {
class CJoinEditOnObj;
}

namespace qv::windows {

// Runs the editor modally over its model; true when it ended with OK (the
// caller reads the join from the model).
bool RunJoinEditOnObj(wxWindow* parent, qv::objdialogs::CJoinEditOnObj& model);

// The editor's window over a model of its own (for the test that opens
// every dialog); the caller destroys it.
wxDialog* MakeJoinEditOnObjDialog(wxWindow* parent);

}  // namespace qv::windows
