// The windows of pad navigation: the "Navigation" dialog of a push button
// or navigation slider (its name, whether it takes part, and per key the
// object or page it moves to and the join it sends) and the "Navigation
// Forward List" dialog it opens from "Advanced Settings...". Each shows
// its model (qvobjdialogs/navprops.h, navforward.h) and reports the
// designer's choices to it.
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "qvobjdialogs/navforward.h"

class CQuorvelShell;
class wxWindow;

namespace qv::objdialogs {
class CDlgNavigationOptions;
class CDlgNavigationProps;
}  // namespace qv::objdialogs

namespace qv::windows {

// Run modally; wxID_OK or wxID_CANCEL.
int RunNavigationPropsWindow(wxWindow* parent, CQuorvelShell& shell, qv::objdialogs::CDlgNavigationProps& model);
int RunNavigationOptionsWindow(wxWindow* parent, CQuorvelShell& shell, qv::objdialogs::CDlgNavigationOptions& model);

// The two windows as the models' runs take them, opened above the dialog
// that asks (else `parent`): the property dialogs' "Navigation" category
// and the forward lists open them.
qv::objdialogs::NavigationDialogWindows NavigationWindowsOver(wxWindow* parent, CQuorvelShell& shell);
// The objects' own navigation command of the shell's projects opens them.
void UseNavigationWindows(wxWindow* parent, CQuorvelShell& shell);

// Both dialogs over models of their own, made without being shown.
std::vector<wxDialog*> MakeNavigationDialogs(wxWindow* parent, CQuorvelShell& shell);

}  // namespace qv::windows
