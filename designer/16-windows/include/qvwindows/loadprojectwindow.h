// "Open Project Resource": asked when a picture an object needs lives in a
// project that is not open. The designer confirms or changes the project
// file (typed, or chosen with Browse...) and says whether it is closed
// again once its pictures are taken.
#pragma once

#include <optional>

#include <wx/dialog.h>

#include "qvshell/shell.h"

namespace qv::windows {

// The choice after Open; nothing after Cancel.
std::optional<CQuorvelShell::ProjectLocation> RunLoadProjectDialog(wxWindow* parent,
                                                                   const CQuorvelShell::ProjectLocation& preset);
// The dialog over a path of its own (for the test that opens every
// dialog); the caller destroys it.
wxDialog* MakeLoadProjectDialog(wxWindow* parent);

}  // namespace qv::windows
