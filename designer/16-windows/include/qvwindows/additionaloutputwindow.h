// The "Additional Output" dialog over its model.
#pragma once

#include <wx/dialog.h>

namespace qv::windows {

class CPrjAdditionalOutputModel;

// Runs the dialog modally over the model (prepared by its caller); OK has
// run the model's OK step when it returns true.
bool RunAdditionalOutputDialog(wxWindow* parent, CPrjAdditionalOutputModel& model);
// The dialog over a model of its own, for the test that opens every dialog.
wxDialog* MakeAdditionalOutputDialog(wxWindow* parent);

}  // namespace qv::windows
