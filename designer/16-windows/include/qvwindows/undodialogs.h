// The small dialogs of editing and its undo: "Object Position is Off the
// Page", "Object Already Joined", and the undo and redo list that drops
// down under the Undo and Redo tool bar buttons.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/types.h"

class CActionHistory;
class wxWindow;

namespace qv::windows {

// "Object Position is Off the Page": 1 Yes, 3 No (also Escape), 2 Yes
// All, 4 No All; the "Always display this warning" box into warnAgain.
int RunObjectOffPageDialog(wxWindow* parent, BOOL& warnAgain);
// "Object Already Joined": 1 Replace, 2 Skip, 0 Cancel; the "Don't show
// this message again" box into dontAskAgain.
int RunObjectAlreadyJoinedDialog(wxWindow* parent, BOOL& dontAskAgain);
// "Warning": the objects and features a conversion or a paste into
// another panel type did not convert (an empty list leaves its box empty).
void RunConversionWarningDialog(wxWindow* parent, const CStringArray& objects, const CStringArray& features);
// The undo (mode 1) or redo (mode 0) list of the history, under the
// screen rectangle of the button (left, top, right, bottom); the number
// of steps run, each by `step` when given (see CActionListModel).
int RunActionList(wxWindow* parent, CActionHistory* history, int mode, const wxRect& button,
                  std::function<void()> step = {});

// One of each for the test that opens every dialog.
std::vector<wxDialog*> MakeUndoDialogs(wxWindow* parent);

}  // namespace qv::windows
