// The dialogs of page templates: the save-to-template dialog (template
// name and folder, with its "..." folder chooser), the folder chooser
// with its tree of folders and "New Folder", and the question box of
// three buttons.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <utility>
#include <vector>

#include "qvcore/cstring.h"

class CQuorvelShell;

namespace qv::windows {

// The template's name and folder, nothing for Cancel.
std::optional<std::pair<CString, CString>> RunSavePgTempDialog(wxWindow* parent, CQuorvelShell& shell);
// The folder chosen, nothing for Cancel.
std::optional<CString> RunDirSelectDialog(wxWindow* parent, CQuorvelShell& shell);
// 6 for the first button, 7 for the second, IDCANCEL for Cancel.
int RunMessageBoxDlg(wxWindow* parent, const CString& message, const CString& first, const CString& second);
class CDirTreeModel;
class CWorkspaceTree;
// A tree of the file system's folders over the model (which outlives it):
// a click selects a folder, a branch reads its folders as it opens.
CWorkspaceTree* MakeFolderTree(wxWindow* parent, CDirTreeModel& folders);
// One of each, for the test that opens every dialog.
std::vector<wxDialog*> MakeTemplateDialogs(wxWindow* parent, CQuorvelShell& shell);

}  // namespace qv::windows
