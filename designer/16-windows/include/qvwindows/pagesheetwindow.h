// The "Page Properties" sheet's window.
#pragma once

#include <vector>

#include "qvdocument/pageprops.h"

class wxWindow;
class wxDialog;
class CQuorvelShell;

namespace qv::windows {

// Runs the sheet modally over the values the page's properties command
// filled; IDOK or IDCANCEL.
int RunPagePropertiesSheet(wxWindow* parent, CQuorvelShell& shell, qv::document::PagePropertySheet& sheet);
// The sheet with every page, for the test that opens every dialog.
std::vector<wxDialog*> MakePageSheetDialogs(wxWindow* parent, CQuorvelShell& shell);

}  // namespace qv::windows
