// A handheld remote's Project Properties: the tree of its main pages,
// device groups, their pages and the favourites, the shown item's ten
// labels and page flips, and the remote's ID, radio or infrared and
// favourites group; "Add Group" asks the name in "Group Name".
#pragma once

#include <wx/dialog.h>

#include <vector>

class CQuorvelShell;
class wxWindow;

namespace qv::remote {
class CZDLProjPropertiesModel;
}

namespace qv::windows {

// Run modally; OK and Escape commit the model (wxID_OK), Cancel and the
// close box do not (wxID_CANCEL).
int RunRemotePropertiesWindow(wxWindow* parent, CQuorvelShell& shell, qv::remote::CZDLProjPropertiesModel& model);

// The dialog and "Group Name" over models of their own, not shown.
std::vector<wxDialog*> MakeRemotePropertiesDialogs(wxWindow* parent, CQuorvelShell& shell);

}  // namespace qv::windows
