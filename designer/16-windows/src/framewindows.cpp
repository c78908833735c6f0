// The main frame as the window side of the program's commands
// (IFrameWindows): its panes and bars, the page tabs, the dialogs the
// commands open, the compile's log and progress window, and the prompts
// the libraries ask for.
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "qvcontrollib/flashctrlmgr.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/dspremoval.h"
#include "qvdocument/prjdsp.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/codec.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pageops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvpageview/pageview.h"
#include "qvobjects/objectdialogs.h"
#include "qvshell/presetpage.h"
#include "qvshell/shell.h"
#include "qvthemes/themelibdialog.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwindows/loadprojectwindow.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/pagesheetwindow.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/remotepropswindow.h"
#include "qvwindows/pagefilesaveaswindow.h"
#include "qvwindows/soundmanagerwindow.h"
#include "qvwindows/themelibrarywindows.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/compileprogress.h"
#include "qvwinmodels/importcheck.h"
#include "qvwinmodels/projectdialogs.h"

#include "wxtext.h"

namespace qv::windows {

namespace {}  // namespace

CommandContext CMainFrame::MakeCommandContext() {
  CommandContext context;
  context.shell = &m_shell;
  context.document = m_shell.GetActiveDocument();
  CPageViewWindow* window = ActivePageView();
  context.view = window ? window->View() : nullptr;
  const int tab = m_pages ? m_pages->GetSelection() : wxNOT_FOUND;
  if (tab >= 0 && static_cast<size_t>(tab) < m_tabPages.size())
    context.page = m_tabPages[static_cast<size_t>(tab)].second;
  context.windows = this;
  return context;
}

void CMainFrame::InstallPrompts() {
  // The new-project dialog of the document template.
  if (CQPCDocTemplate* docTemplate = m_shell.App().GetDocTemplate())
    docTemplate->SetNewProjectDialog([this](
                                         const CString& folder, const CString&,
                                         const CString& panelType) -> std::optional<CQPCDocTemplate::NewProjectChoice> {
      // Nobody at the screen names a new project: none is made.
      if (IsUnattended()) return std::nullopt;
      // The device named and the size accepted go to the shell's program,
      // which the project is made for.
      CNewProjectModel model(m_shell.App());
      model.SetReporter(ShowReportBox);
      // Before any project was made (no folder remembered or set), the
      // dialog offers the designer's home folder rather than an empty box.
      model.Open(m_shell.GetIniFilePath(), folder.IsEmpty() ? CString(wxGetHomeDir().utf8_str()) : folder, panelType);
      if (RunNewProjectDialog(this, model, m_shell) != wxID_OK) return std::nullopt;
      CQPCDocTemplate::NewProjectChoice choice;
      choice.path = model.GetPath();
      choice.panelType = model.GetPanelType();
      return choice;
    });
  // The new-name dialogs of folders and page groups, and of new pages.
  m_shell.SetNamePrompt([this](const CString& proposal, int mode) -> std::optional<CString> {
    CPrjDoc* doc = m_shell.GetActiveDocument();
    CNewPageNameModel model(doc, FALSE, proposal, FALSE, mode == 0 ? TRUE : FALSE, mode == 7 || mode == 8 ? mode : 0);
    if (!RunNewPageNameDialog(this, m_shell, model, CString())) return std::nullopt;
    return model.GetName();
  });
  m_shell.SetNewPagePrompt(
      [this](const CQuorvelShell::NewPageRequest& request) -> std::optional<CQuorvelShell::NewPageAnswer> {
        // Panels with page layouts start the page from one of them; the
        // shell names it from the layout chosen.
        if (request.presetPage) {
          if (!RunNewPresetPageDialog(this, m_shell, *request.presetPage)) return std::nullopt;
          CQuorvelShell::NewPageAnswer answer;
          answer.name = request.presetPage->GetLayout();
          return answer;
        }
        CPrjDoc* doc = m_shell.GetActiveDocument();
        CNewPageNameModel model(doc, request.subpage, request.defaultName, request.popup, FALSE, request.kind);
        model.SetSizeTexts(wxString::Format("%d", request.width).utf8_string().c_str(),
                           wxString::Format("%d", request.height).utf8_string().c_str());
        const CString prefix = doc ? m_shell.GetFolderPrefix(*doc) : CString();
        if (!RunNewPageNameDialog(this, m_shell, model, prefix)) return std::nullopt;
        CQuorvelShell::NewPageAnswer answer;
        answer.name = model.GetName();
        answer.width = std::atoi(model.GetWidthText());
        answer.height = std::atoi(model.GetHeightText());
        return answer;
      });
  // The compiled package an import or a package report reads.
  m_shell.SetPackageChooser([this](const CString& folder) -> std::optional<CString> {
    const std::vector<CString> chosen = ChooseFiles("Open", "Import Files (*.qvz)|*.qvz||", folder, false);
    if (chosen.empty()) return std::nullopt;
    return chosen.front();
  });
  m_shell.SetProjectDefaultsPrompt([this](CQuorvelShell::ProjectDefaultsValues& values) {
    return RunProjectDefaultsDialog(this, values) ? TRUE : FALSE;
  });
  // A project's error or warning is shown to the designer in a box
  // (a box nobody waits for while the program works for the tool).
  m_shell.GetProjectContext().report = ShowReportBox;
  // (Asked only while someone is at the screen: the project's box asks
  // otherwise.)
  m_shell.GetProjectContext().markPageAsFirst = [this] {
    return RunMarkPageAsFirstDialog(this) == wxID_OK ? IDOK : IDCANCEL;
  };
  // Deleting a subpage that pages still show asks what becomes of them.
  m_shell.GetProjectContext().subpageRefManager = [this](const CString& subpage, const CStringArray& pages) {
    CSubpageRefManagerModel model;
    model.SetSubpageName(subpage);
    for (int i = 0; i < pages.GetSize(); ++i) model.AddPageName(pages[i]);
    return RunSubpageRefManagerDialog(this, model);
  };
  // A PNG picture on a panel that loses its translucency.
  m_shell.SetPngWarningPresenter(
      [this](const CString& path) { return RunPngWarningDialog(this, path) ? TRUE : FALSE; });
  // A picture an object needs from a project that is not open.
  m_shell.SetProjectLocationPrompt(
      [this](const CQuorvelShell::ProjectLocation& preset) { return RunLoadProjectDialog(this, preset); });
  // The page's "Page Properties" sheet (double click on the bare page,
  // the page's Properties).
  m_shell.GetProjectContext().pagePropertySheet = [this](qv::document::PagePropertySheet& sheet) {
    return RunPagePropertiesSheet(this, m_shell, sheet);
  };
  // A device file imported into a Kelvo Graphics project's data sources:
  // the "Add DSP Device" dialog, and the controls of its parameters in the
  // control library.
  // Data sources and device files deleted from the grid: the controls the
  // deletion affects, shown before anything goes.
  m_shell.GetProjectContext().dataSourceRemoval = [this](qv::document::CDataSourceRemoval& removal) {
    return !IsUnattended() && RunDataSourceRemovalDialog(this, m_shell, removal);
  };
  qv::document::DspImportHooks dsp;
  dsp.addDeviceDialog = [this](CPrjDoc& document, AddDeviceRequest& request) {
    return !IsUnattended() &&
           RunAddDeviceDialog(
               this, m_shell, request, *document.GetKelvo().DataSources(),
               [&document](int slots, const CString& type) {
                 return document.HasFreeDataSourceSlot(slots, type) != FALSE;
               },
               [this, &document, &request](wxWindow* dialog, int number, bool asNew, const CString& type) {
                 return qv::document::CheckNewDspFile(document, request.path, request.xml, type, number, asNew,
                                                      [this, dialog](qv::document::CDataSourceReplacement& warning) {
                                                        return RunDspReplaceWarning(dialog, m_shell, warning);
                                                      });
               });
  };
  dsp.addCategory = [this](const CString& group, int position) {
    m_shell.GetFlashCtrlMgr().AddCategory(group, position);
  };
  dsp.generateControl = [this](const DSPParam& record) {
    CDspParameter parameter;
    parameter.m_nDataSourceNumber = record.number;
    parameter.m_strType = record.controlType;
    parameter.m_strName = record.name;
    m_shell.GetFlashCtrlMgr().AddDspControl(record.groupName, parameter);
  };
  // The library's data-source categories came or went: a browser on the
  // screen shows them in the view it has (list or tree, of its size); a
  // hidden one fills its view as it comes up.
  dsp.refreshControlBar = [this] {
    m_shell.UpdateFlashControlBrowser();
    if (auto* browser = dynamic_cast<CControlBrowserBar*>(m_browser); browser && browser->IsShown())
      browser->ShowCurrentView();
  };
  dsp.unloadControls = [this](const CString& prefix) { m_shell.GetFlashCtrlMgr().UnloadDspControls(prefix); };
  dsp.dataSourceSlots = [this](int& slots) {
    const CFlashCtrlProp* control = m_shell.GetFlashCtrlMgr().FindControl("DSPDataSource", "DataSources");
    if (control) slots = control->m_nDataSourceMax;
    return control != nullptr;
  };
  m_shell.GetProjectContext().dspImport = std::move(dsp);
  m_compileLog = std::make_unique<CFrameCompileLog>(m_output, [this](BOOL show) { ShowPane("MessageLog", show); });
}

// ---- Panes, bars, tabs -----------------------------------------------------------------------------

bool CMainFrame::IsStatusBarShown() { return GetStatusBar() && GetStatusBar()->IsShown(); }

void CMainFrame::ToggleStatusBar() {
  if (!GetStatusBar()) return;
  GetStatusBar()->Show(!GetStatusBar()->IsShown());
  SendSizeEvent();
}

void CMainFrame::Zoom(UINT id) {
  // The page of the active tab zooms; without one the slider steps.
  if (CPageViewWindow* view = ActivePageView(); !view || !view->RunCommand(id)) {
    if (id == cmd::kZoomIn)
      m_zoom.ZoomInButton();
    else if (id == cmd::kZoomOut)
      m_zoom.ZoomOutButton();
    else
      m_zoom.Command(3, 0);
  }
  UpdateZoomControls();
}

void CMainFrame::OnTabContextMenu(wxAuiNotebookEvent& event) {
  if (event.GetSelection() >= 0) m_pages->SetSelection(static_cast<size_t>(event.GetSelection()));
  wxMenu menu;
  AppendCommandEntries(menu, ContextMenu("Page Tab").entries);
  UpdateCommandItems(menu);
  const int chosen = GetPopupMenuSelectionFromUser(menu);
  if (chosen != wxID_NONE) RunCommand(static_cast<int>(FromWxId(chosen)));
}

// ---- Dialogs ----------------------------------------------------------------------------------------

void CMainFrame::ShowPreferences() {
  RunPreferencesDialog(this, m_shell, [this] { m_ticker.Reset(); });
}
void CMainFrame::ShowObjectDefaults() { RunObjectDefaultsDialog(this, m_shell); }
void CMainFrame::ShowPageTemplates() {
  if (m_workspace) m_workspace->ProjectModel().ShowPageTemplates();
}
void CMainFrame::ShowAbout() { RunAboutDialog(this, m_shell); }
void CMainFrame::ShowDatabaseAbout() { RunDatabaseDialog(this, m_shell); }

bool CMainFrame::RunSaveAsDialog(CPrjSaveAsModel& model) { return qv::windows::RunSaveAsDialog(this, m_shell, model); }
bool CMainFrame::RunRenameDialog(CRenamePageModel& model) { return qv::windows::RunRenameDialog(this, model); }
bool CMainFrame::RunPageFileSaveAsDialog(CPageFileSaveAsModel& model) {
  return qv::windows::RunPageFileSaveAsDialog(this, model);
}
bool CMainFrame::RunPasteSpecialDialog(CPasteSpecialModel& model) {
  return qv::windows::RunPasteSpecialDialog(this, m_shell, model);
}
bool CMainFrame::RunDocumentationDialog(CPresentationModel& model) {
  return qv::windows::RunPresentationDialog(this, m_shell, model);
}
void CMainFrame::ShowDocumentationReport(const CString& reportPath) {
  qv::windows::ShowDocumentationReport(this, reportPath);
}
bool CMainFrame::RunProjectPropertiesSheet(CProjectPropSheetModel& sheet) {
  return qv::windows::RunProjectPropertiesSheet(this, m_shell, sheet);
}

void CMainFrame::RunRemotePropertiesDialog(qv::remote::CZDLProjPropertiesModel& model) {
  qv::windows::RunRemotePropertiesWindow(NewestModalDialog(this), m_shell, model);
}
void CMainFrame::ShowHardButtonManager(CPrjDoc& document) {
  qv::windows::OpenHardButtonManager(this, m_shell, document);
}
bool CMainFrame::RunRunAsDialog(qv::compile::CRunAsVelkor& settings) {
  return qv::windows::RunRunAsDialog(this, m_shell, settings);
}
bool CMainFrame::RunThemeLibrary(qv::themes::CThemeLibDialogModel& model) {
  // The library's themes lie in no project: their styles' "All Properties"
  // shows the frame's object dialogs.
  model.SetObjectDialogs(&m_shell.GetProjectContext().objectDialogs);
  return RunThemeLibraryDialog(this, model, m_shell.App().GetIniFilePath(),
                               [this](int topic) { m_shell.OpenHelpTopic(topic); }) == wxID_OK;
}
bool CMainFrame::RunThemeManager(qv::themes::CThemeMgrDialogModel& model) {
  // The working theme's styles show the dialogs of the model's project.
  return RunThemeManagerDialog(this, model, m_shell.App().GetIniFilePath(),
                               [this](int topic) { m_shell.OpenHelpTopic(topic); }) == wxID_OK;
}
bool CMainFrame::RunSoundManager(CSoundManagerModel& model) {
  return RunSoundManagerDialog(NewestModalDialog(this), m_shell, model) == wxID_OK;
}
void CMainFrame::ShowSoundManagerOf(CPrjDoc& document, int focus, const CString& sound) {
  CommandContext context = MakeCommandContext();
  context.document = &document;
  ShowSoundManager(context, focus, sound);
}
int CMainFrame::ConfirmFileReplace(CConfirmFileReplaceModel& model) { return RunConfirmFileReplaceDialog(this, model); }

std::vector<CString> CMainFrame::ChooseFiles(const CString& title, const CString& filter, const CString& folder,
                                             bool multiple) {
  wxString wxFilter;
  for (const auto& [label, pattern] : FilterEntries(filter)) wxFilter += U(label) + "|" + U(pattern) + "|";
  if (!wxFilter.empty()) wxFilter.RemoveLast();
  long style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
  if (multiple) style |= wxFD_MULTIPLE;
  wxFileDialog dialog(this, U(title), U(folder), wxString(), wxFilter, style);
  std::vector<CString> paths;
  if (dialog.ShowModal() != wxID_OK) return paths;
  wxArrayString chosen;
  if (multiple)
    dialog.GetPaths(chosen);
  else
    chosen.Add(dialog.GetPath());
  for (const wxString& path : chosen) paths.push_back(A(path));
  return paths;
}

void CMainFrame::ShowFirmwareNotice(const CString& section, const CString& message) {
  RunFirmwareWarning(this, message, section, m_shell.GetIniFilePath());
}

bool CMainFrame::IsControlKeyDown() { return wxGetKeyState(WXK_CONTROL); }
// The toolkit tells no right Ctrl key from the left one.
bool CMainFrame::IsRightControlKeyDown() { return false; }

// ---- The compile's windows ----------------------------------------------------------------------------

qv::compile::CCompileLogWindow& CMainFrame::CompileLog() { return *m_compileLog; }

qv::IProgressView* CMainFrame::OpenProgressWindow(CCompileProgressModel& model) {
  m_progress.reset();
  m_progress = std::make_unique<CCompileProgressWindow>(this, model, [this] {
    RefreshLog(true);
    if (m_progressWatch && m_progress) m_progressWatch(*m_progress->GetWindow());
  });
  return &model;
}

void CMainFrame::CloseProgressWindow() {
  m_progress.reset();
  RefreshLog();
}

wxDialog* CMainFrame::GetProgressWindow() const { return m_progress ? m_progress->GetWindow() : nullptr; }

}  // namespace qv::windows
