// The project tree's "Workspace Search" dialog, and its developers' "Scan
// Theme".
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
// The project tree's "Scan Theme" for the project and its panel type.
void RunScanThemeDialog(wxWindow* parent, CPrjDoc& document);

}  // namespace qv::windows
