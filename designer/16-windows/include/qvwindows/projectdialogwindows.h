// The project dialogs on the screen: each an XRC dialog over its model
// (qvwinmodels/projectdialogs.h, compileprogress.h): the new-project and
// Save Project As dialogs, the new page name and rename dialogs, the two
// small confirmations, Run As, the compile's progress window and the
// project defaults.
#pragma once

#include <wx/dialog.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qvbridge/flashdatasources.h"
#include "qvcore/cstring.h"
#include "qvshell/shell.h"

namespace qv::compile {
class CRunAsVelkor;
}

namespace qv::document {
class CDataSourceRemoval;
class CDataSourceReplacement;
}  // namespace qv::document

namespace qv::windows {

class CNewProjectModel;
class CPrjSaveAsModel;
class CNewPageNameModel;
class CRenamePageModel;
class CConfirmFileReplaceModel;
class CSubpageRefManagerModel;
class CCompileProgressModel;
class CPasteSpecialModel;
class CPresentationModel;
class CProjectPropSheetModel;

// "Name New Project File As...": wxID_OK once the model accepted a path.
// The shell's folders and help serve its device list.
int RunNewProjectDialog(wxWindow* parent, CNewProjectModel& model, CQuorvelShell& shell);
// "Save Project As...": shown until a name is accepted (true) or the
// designer cancels (false).
bool RunSaveAsDialog(wxWindow* parent, CQuorvelShell& shell, CPrjSaveAsModel& model);
// "Enter New Page Name" (and its window-layout, folder, popup, subpage
// and page-group forms): true when the name was taken.
bool RunNewPageNameDialog(wxWindow* parent, CQuorvelShell& shell, CNewPageNameModel& model, const CString& prefix);
// "Rename Page": true for OK with an accepted name.
bool RunRenameDialog(wxWindow* parent, CRenamePageModel& model);
// "No Page Marked As First": wxID_OK to tag the first page, wxID_CANCEL.
int RunMarkPageAsFirstDialog(wxWindow* parent);
// "SubPage Reference List Manager": the model's result for OK (100, 101
// or 102), IDCANCEL for Cancel.
int RunSubpageRefManagerDialog(wxWindow* parent, CSubpageRefManagerModel& model);
// "PNG Warning" for the picture's path: true when "Don't show this
// message while I work on this project." was ticked.
bool RunPngWarningDialog(wxWindow* parent, const CString& path);
// "Image Update": IDOK to replace, 0 not to.
int RunConfirmFileReplaceDialog(wxWindow* parent, CConfirmFileReplaceModel& model);
// "Run As": true for OK (the settings hold the choice).
bool RunRunAsDialog(wxWindow* parent, CQuorvelShell& shell, qv::compile::CRunAsVelkor& settings);
// "Project Defaults": true for OK (the values hold the choice).
bool RunProjectDefaultsDialog(wxWindow* parent, CQuorvelShell::ProjectDefaultsValues& values);
// "Paste Special": true for OK (the model has stored the offsets in its
// document); Help opens the dialog's help topic.
bool RunPasteSpecialDialog(wxWindow* parent, CQuorvelShell& shell, CPasteSpecialModel& model);
// One for the test that opens every dialog.
wxDialog* MakePasteSpecialDialog(wxWindow* parent, CQuorvelShell& shell);
// The compile page's "Advanced...": the HTML entries before and after the
// runtime control, edited in two colouring edits; true for OK (both texts
// taken back).
bool RunProjectCompileAdvanced(wxWindow* parent, CString& before, CString& after, int pageWidth, int pageHeight);
wxDialog* MakeProjectCompileAdvancedDialog(wxWindow* parent);
// "Select Resolutions": the device list of app projects (the designer's
// devices kept in the user controls folder); the chosen device's fields
// and orientation after OK.
struct AndroidListChoice {
  std::array<CString, 8> fields;
  bool portrait = true;
};
std::optional<AndroidListChoice> RunAndroidList(wxWindow* parent, CQuorvelShell* shell, const CString& deviceName,
                                                bool portrait);
// The same list dropped under a cell (screen coordinates) of the
// property grid, for an app project's own size.
std::optional<AndroidListChoice> RunAndroidListUnderCell(wxWindow* parent, CQuorvelShell* shell,
                                                         const CString& deviceName, bool portrait,
                                                         const wxRect& cellOnScreen);
wxDialog* MakeAndroidListDialog(wxWindow* parent);
// "Project Documentation" over its model: true for OK.
bool RunPresentationDialog(wxWindow* parent, CQuorvelShell& shell, CPresentationModel& model);
wxDialog* MakePresentationDialog(wxWindow* parent, CQuorvelShell& shell);
// The documentation report (an HTML file) in a browser window of its own,
// named "DocumentationReport" (its browser "m_report"; the report's source
// where no browser can be made, or where QV_REPORT_VIEWER_TEXT is set).
wxWindow* ShowDocumentationReport(wxWindow* parent, const CString& reportPath);
// "Project Properties" over the sheet model: true for OK (the sheet's OK
// steps ran). Help opens the sheet's help topic for the panel.
bool RunProjectPropertiesSheet(wxWindow* parent, CQuorvelShell& shell, CProjectPropSheetModel& model);
// The sheet with its pages and the two password dialogs, for the test that
// opens every dialog.
std::vector<wxDialog*> MakeProjectSheetDialogs(wxWindow* parent, CQuorvelShell& shell);

// The compile's progress window: shown over the frame while the compile
// runs; the model's refresh and pump are the window's while it is open.
class CCompileProgressWindow {
 public:
  // onRefresh runs after the window followed a change (the frame brings
  // its message log up to date).
  CCompileProgressWindow(wxWindow* parent, CCompileProgressModel& model, std::function<void()> onRefresh = {});
  ~CCompileProgressWindow();
  wxDialog* GetWindow() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The dialogs above made without being shown (the test that opens every
// dialog); the caller destroys them.
std::vector<wxDialog*> MakeProjectDialogs(wxWindow* parent, CQuorvelShell& shell);

// "Add DSP Device" for a device file: false for Cancel and when the file
// is refused (its box shown first); the request then holds the choice.
bool RunAddDeviceDialog(
    wxWindow* parent, CQuorvelShell& shell, AddDeviceRequest& request, const std::vector<DSPParam>& records,
    std::function<bool(int slots, const CString& deviceType)> slotCheck = {},
    std::function<int(wxWindow* dialog, int number, bool addAsNew, const CString& deviceType)> replaceCheck = {});
wxDialog* MakeAddDeviceDialog(wxWindow* parent, CQuorvelShell& shell);
// "Warning" over "Add DSP Device": the data sources whose file of that name
// the new file replaces, the controls of the parameters it lacks, the files
// the chosen data source loses; true for OK.
bool RunDspReplaceWarning(wxWindow* parent, CQuorvelShell& shell, const qv::document::CDataSourceReplacement& warning);
// The same dialog for data sources and device files being deleted: the
// controls the deletion affects; true for OK.
bool RunDataSourceRemovalDialog(wxWindow* parent, CQuorvelShell& shell, qv::document::CDataSourceRemoval& removal);

}  // namespace qv::windows
