// The windows of the project's applications: an embedded application's
// property sheet ("... Embedded Application Properties", its "Design:"
// page and, for the camera viewer, its "Camera Controls:" page) and the
// "Widget Properties" dialog. Each shows its model (qvobjects/appdialogs.h)
// and hands the designer's changes to it; the placeholders' double click
// and the records' own edit commands open them.
#pragma once

#include <wx/dialog.h>

#include <vector>

class CEmbedAppPropModel;
class CQuorvelShell;
class CWidgetPropModel;
class wxWindow;

namespace qv::windows {

// Run modally; wxID_OK or wxID_CANCEL.
int RunEmbedAppPropWindow(wxWindow* parent, CQuorvelShell& shell, CEmbedAppPropModel& model);
int RunWidgetPropWindow(wxWindow* parent, CQuorvelShell& shell, CWidgetPropModel& model);

// The windows become the records' sheet and dialog, above the newest
// modal dialog (else `parent`).
void UseAppDialogWindows(wxWindow* parent, CQuorvelShell& shell);

// Both over models of their own, made without being shown.
std::vector<wxDialog*> MakeAppDialogs(wxWindow* parent, CQuorvelShell& shell);

}  // namespace qv::windows
