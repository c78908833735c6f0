// The object dialogs tool: the model's questions about objects (off the
// page, joined already, a conversion's losses, a file to replace), every
// object's properties dialog and the dialogs of subpage references,
// navigation, lists, embedded applications, feedback and theme styles are
// shown over its frame; the join manager's sheets stand over it too.
#include <wx/dcscreen.h>
#include <wx/dialog.h>

#include "frametools.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/subobject.h"
#include "qvpageview/charpageview.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/installpaths.h"
#include "qvwindows/appdialogwindows.h"
#include "qvwindows/feedbackwarning.h"
#include "qvwindows/joinmanagerwindow.h"
#include "qvwindows/listsheetwindow.h"
#include "qvwindows/navigationwindows.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/themelibrarywindows.h"
#include "qvwindows/undodialogs.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/subpagenav.h"

namespace qv::windows {

class CMainFrame::CObjectDialogsTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    auto help = [&f](int topic) { f.m_shell.OpenHelpTopic(topic); };
    qv::document::WindowServices& services = Services();
    SetJoinManagerServices(services, &f, help);
    // The theme style dialogs of the page views.
    services.themeObjectDialog = [&f, help](qv::themes::CThemeObjEditModel& model) {
      return RunThemeObjectDialog(&f, model, help) == wxID_OK ? TRUE : FALSE;
    };
    services.themeObjectsDialog = [&f, help](qv::themes::CThemeObjEditMultiModel& model) {
      return RunThemeObjectsDialog(&f, model, help) == wxID_OK ? TRUE : FALSE;
    };
    services.themePageDialog = [&f, help](qv::themes::CThemePageEditModel& model) {
      return RunThemePageDialog(&f, model, help) == wxID_OK ? TRUE : FALSE;
    };
    // "Image Update" and its twins: the replace question with "Apply to all.".
    services.confirmFileReplace = [&f](const CString& name, const CString& kind, BOOL& applyToAll) {
      CConfirmFileReplaceModel model(name, kind);
      const int answer = RunConfirmFileReplaceDialog(&f, model) == IDOK ? IDOK : IDNO;
      applyToAll = model.m_applyToAll ? TRUE : FALSE;
      return answer;
    };
    // The model's questions, as the program's windows.
    EditWindowHooks([&f](CAppWindowHooks& hooks) {
      hooks.objectOffPage = [&f](const CObject*, BOOL& warnAgain) { return RunObjectOffPageDialog(&f, warnAgain); };
      hooks.objectAlreadyJoined = [&f](BOOL& dontAskAgain) { return RunObjectAlreadyJoinedDialog(&f, dontAskAgain); };
      hooks.conversionWarning = [&f](const CStringArray& objects, const CStringArray& features) {
        RunConversionWarningDialog(&f, objects, features);
      };
    });
    {
      const wxSize ppi = wxScreenDC().GetPPI();
      f.m_shell.App().SetScreenPixelsPerInch(ppi.x, ppi.y);
    }
    // Character pages find the shipped handset picture in the data folder.
    CDrawCView::SetDataFolder(qv::shell::GetDataFolder());
    // A subpage reference's navigation dialog, over the page that holds it.
    qv::objects::ObjectDialogServices& objectDialogs = f.m_shell.GetProjectContext().objectDialogs;
    objectDialogs.subpageNavigation = [&f](qv::objects::SubpageNavigationValues& values, CSubObject& reference, HWND) {
      // The navigation of the panel of the project that holds the reference.
      const CObjectPage* page = reference.GetPageItem();
      const CObjectProject* project = page ? page->GetProject() : nullptr;
      const CString panelType = project ? project->GetPanelType() : CString();
      CSubpageRefNavigationModel model(reference.GetPageItem(), values, pnlGetNavigation(panelType));
      if (RunSubpageNavigationDialog(&f, f.m_shell, model) != wxID_OK) return IDCANCEL;
      values = model.GetValues();
      return IDOK;
    };
    // A push button's or slider's "Navigation" dialog and its forward lists.
    UseNavigationWindows(&f, f.m_shell);
    // The two lists' property sheets.
    UseListSheetWindows(&f, &f.m_shell);
    // The embedded applications' property sheets and the widgets' dialog.
    UseAppDialogWindows(&f, f.m_shell);
    // The warning that a button's feedback type became Momentary.
    objectDialogs.feedbackWarning = [&f](const CString& text) {
      bool dontShowAgain = false;
      RunLogicFeedbackWarning(&f, text, dontShowAgain);
      return dontShowAgain ? TRUE : FALSE;
    };
    // Every object's "... Properties" dialog (double click or Properties).
    objectDialogs.propertyDialog = [&f, help](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
      // Opened from a dialog (a theme style's All Properties), it stands over
      // that dialog.
      wxWindow* parent = &f;
      if (wxWindow* active = wxGetActiveWindow())
        if (wxWindow* top = wxGetTopLevelParent(active); top && top != &f && wxDynamicCast(top, wxDialog)) parent = top;
      return RunObjectPropertiesDialog(parent, run, object, {help, &f.m_shell});
    };
    // The project theme's questions: a new style's name, a redefinition.
    UseThemeStyleDialogs(&f, f.m_shell.GetProjectContext().themeStyleDialogs);
  }
  void Uninstall() override {
    qv::document::WindowServices& services = Services();
    services.createJoinManager = {};
    services.bringJoinManagerToFront = {};
    services.destroyJoinManager = {};
    services.themeObjectDialog = {};
    services.themeObjectsDialog = {};
    services.themePageDialog = {};
    services.confirmFileReplace = {};
    EditWindowHooks([](CAppWindowHooks& hooks) {
      hooks.objectOffPage = {};
      hooks.objectAlreadyJoined = {};
      hooks.conversionWarning = {};
    });
    // The object dialogs go (what the script host lent them stays its own,
    // and the tab positions stay the program's).
    qv::objects::ObjectDialogServices& objectDialogs = m_frame.m_shell.GetProjectContext().objectDialogs;
    qv::objects::ObjectDialogServices kept;
    kept.scriptOutput = std::move(objectDialogs.scriptOutput);
    kept.dialogPositions = objectDialogs.dialogPositions;
    objectDialogs = std::move(kept);
    UseThemeStyleDialogs(nullptr, m_frame.m_shell.GetProjectContext().themeStyleDialogs);
  }
};

void CMainFrame::AddObjectDialogsTool() { m_tools->Add(std::make_unique<CObjectDialogsTool>(*this)); }

}  // namespace qv::windows
