// "Group Editor": the name of a group of objects on a page.
#pragma once

#include <vector>

#include <wx/dialog.h>

class CGroup;
class CPrjItem;

namespace qv::windows {

// True after OK (the group renamed).
bool RunGroupEditor(wxWindow* parent, CPrjItem& page, CGroup& group);
// The dialog over a page and group of its own, for the test that opens
// every dialog.
std::vector<wxDialog*> MakeGroupEditorDialogs(wxWindow* parent);

}  // namespace qv::windows
