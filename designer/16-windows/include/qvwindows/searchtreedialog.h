// The project tree's "Workspace Search" dialog.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <utility>

#include "qvcore/cstring.h"

class CPrjDoc;

namespace qv::windows {

// The search kind and its text (CSearchTreeModel), nothing for Cancel.
std::optional<std::pair<int, CString>> RunSearchTreeDialog(wxWindow* parent, CPrjDoc* document);
// One, for the test that opens every dialog.
wxDialog* MakeSearchTreeDialog(wxWindow* parent);

}  // namespace qv::windows
