// "Quorvel Feedback Settings Warning": a message of its caller's (a
// button's feedback type changed to Momentary, hard-key settings applied
// only to pages without project-level settings) with the check box "Do
// not show this message again.", which starts as the caller gives it and
// is read back after OK.
#pragma once

#include <wx/dialog.h>

#include "qvcore/cstring.h"

namespace qv::windows {

void RunLogicFeedbackWarning(wxWindow* parent, const CString& text, bool& dontShowAgain);
// The dialog over a text of its own (for the test that opens every
// dialog); the caller destroys it.
wxDialog* MakeLogicFeedbackWarningDialog(wxWindow* parent);

}  // namespace qv::windows
