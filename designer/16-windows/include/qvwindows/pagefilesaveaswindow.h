// "Save Page As" on the screen over its model (qvwinmodels/pagefilesaveas.h):
// the project's pages in a list (a click puts a page's name into the name
// box), the page's file, the new name; OK only for a name the model takes.
#pragma once

#include <wx/dialog.h>

namespace qv::windows {

class CPageFileSaveAsModel;

// True for OK (the model holds the name taken), false for Cancel.
bool RunPageFileSaveAsDialog(wxWindow* parent, CPageFileSaveAsModel& model);
// The dialog over a model of its own (for the test that opens every
// dialog); the caller destroys it.
wxDialog* MakePageFileSaveAsDialog(wxWindow* parent);

}  // namespace qv::windows
