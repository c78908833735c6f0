// The windows of the page dialogs: the "Page Properties" sheet, the
// "New Page" dialog of panels with page layouts and the sheet that inserts
// a subpage reference.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvdocument/pageprops.h"

class wxWindow;
class wxDialog;
class CQuorvelShell;
class CPrjDoc;
class CPrjItem;
namespace qv::shell {
class CNewPresetPage;
}

namespace qv::windows {

// Runs the sheet modally over the values the page's properties command
// filled; IDOK or IDCANCEL.
int RunPagePropertiesSheet(wxWindow* parent, CQuorvelShell& shell, qv::document::PagePropertySheet& sheet);
// The sheet with every page, for the test that opens every dialog.
std::vector<wxDialog*> MakePageSheetDialogs(wxWindow* parent, CQuorvelShell& shell);

// "New Page" with the panel's page layouts: true for OK (the model then
// holds the layout chosen).
bool RunNewPresetPageDialog(wxWindow* parent, CQuorvelShell& shell, qv::shell::CNewPresetPage& model);
wxDialog* MakeNewPresetPageDialog(wxWindow* parent, CQuorvelShell& shell);

// "Insert Subpage Reference Object": the subpage a new reference on the
// page shows; true for OK with the name chosen (empty when the project has
// none). The help callback opens a help topic.
bool RunSubpageReferenceSheet(wxWindow* parent, CPrjDoc& document, const CPrjItem* onPage, CString& chosen,
                              std::function<void(int)> help);

// The click-assign tool's "Assign Page Flip Name" (true for OK, with the
// page or "None" when no entry was chosen) and "Assign Frame Thickness"
// (0 none to 3 thick; the choice is kept also on Cancel).
bool RunAssignPageFlipDialog(wxWindow* parent, CPrjDoc& document, CString& page, std::function<void(int)> help);
bool RunAssignFrameThicknessDialog(wxWindow* parent, int& thickness, std::function<void(int)> help);
std::vector<wxDialog*> MakeClickAssignDialogs(wxWindow* parent);

}  // namespace qv::windows
