// The application object's core: construction and destruction, the open
// project list, messages, wizard modes, recent files, automatic saving
// and exit.
#include <cerrno>
#include <cstring>

#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjsettings.h"
#include "qvdocument/projectcontext.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvdocument/projectops.h"
#include "qvdocument/richpages.h"
#include "qvobjects/kinddraw.h"
#include "qvshell/automation.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvcontrollib/pivrapkgmgr.h"
#include "qvcrashreport/crashreport.h"
#include "qvshell/shell.h"
#include "qvthemes/themeapp.h"
#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "qvui/singleinstance.h"
#include "qvui/timers.h"
#include "qvui/window.h"

namespace {

// Private messages of the main frame.
constexpr UINT kMsgOpenPageCheck = 32247;
constexpr UINT kMsgActivatePageView = 32248;
constexpr UINT kMsgBringToFront = 32249;
constexpr UINT kMsgMemoryCheck = 32250;
// The main frame's idle timer (its periodic task steps the page views
// waiting to open).
constexpr UINT_PTR kIdleTimer = 1125;
constexpr UINT kWmClose = 0x0010;
constexpr WPARAM kEscapeKey = 27;

// The profile of the class library's application: the recent-file list.
CWinAppProfile& Profile() {
  static CWinAppProfile profile("Quorvel");
  profile.SetRegistryKey("Norvane");
  return profile;
}

}  // namespace

CQuorvelShell::CQuorvelShell(CQuorvelApp& app)
    : m_app(app),
      m_output(std::make_unique<qv::shell::CTextOutputWindow>()),
      m_compileDriver(std::make_unique<qv::shell::CNoCompileDriver>()),
      m_uploadTool(std::make_unique<qv::shell::CUploadToolNotInstalled>()),
      m_projectProperties(std::make_unique<qv::shell::CProjectRecordProperties>()),
      m_urlOpener(std::make_unique<qv::shell::CXdgOpener>()),
      m_folderChooser(std::make_unique<qv::shell::CNoFolderChooser>()),
      m_systemLocale(std::make_unique<qv::shell::CLocalectlSystemLocale>()),
      m_projectTree(std::make_unique<qv::shell::CFolderModelTree>()),
      m_err(stderr) {
  // Diagnostic switches: files of these names beside the program or in the
  // user's settings folder; their content is never read.
  m_bDebugFlash = ProgramFileExists("_debugflash_");
  // The Kelvo Graphics lines follow the debugging switch too.
  m_projectContext.richPages = std::make_shared<FlashAppState>();
  m_projectContext.richPages->verboseContainerLog = m_bDebugFlash != FALSE;
  m_projectContext.programThemes = std::make_shared<qv::themes::CProgramThemes>();
  // The rich-page controls copied in one project are pasted in any other
  // project of the program.
  m_projectContext.richClipboard = std::make_shared<qv::document::CopiedRichControls>();
  // Each property dialog of the program's objects opens where the last one
  // of its class closed.
  m_projectContext.objectDialogs.dialogPositions = &m_dialogPositions;
  m_bIgnoreVersion = ProgramFileExists("_ignoreversion_");
  m_bMemoryCheck = ProgramFileExists("_EnableMemoryCheck_");
  m_app.SetMemoryCheck(m_bMemoryCheck);
  m_bExtraFunctions = ProgramFileExists("_ExtraFunctions_");
  m_app.m_onRecentFilesChanged = [this] { WriteRecentFileList(); };
  MakeUploadServices();
  // The projects' objects ask through the program's message box (quiet,
  // embedded and unattended runs as every box of the program); their
  // reports and the projects' own go to the error output until a frame
  // shows them.
  m_projectContext.askDesigner = [](const CString& text, UINT style) { return AppMessageBox(text, style); };
  // The double-click settings the projects' control schemas give go into
  // the program's control-command list.
  m_projectContext.recordControlCommand = [this](const CString& kind, const CString& key, const CString& command) {
    RecordControlCommand(kind, key, command);
  };
  // The program's settings, windows and configuration tool serve the
  // projects' objects.
  m_projectContext.modelHost = &m_app;
  m_projectContext.program = &m_app;
  // A project that closed takes its open pages out of the budget.
  m_projectContext.projectClosed = [this] { CheckOpenPages(2); };
  ReportProjectsToErrorOutput();
  m_app.SetShellServices(this);
}

CQuorvelShell::~CQuorvelShell() {
  // The link works for this shell: it goes with it.
  if (m_automation) {
    m_automation.reset();
    m_app.SetConfigToolLink(nullptr);
  }
  if (m_app.GetShellServices() == this) m_app.SetShellServices(nullptr);
  // The projects' installed themes were this shell's control library's.
  m_projectContext.themes.installed = {};
  m_projectContext.themes.userPackage = {};
  m_projectContext.themes.reloadControlLibrary = {};
  m_app.m_onRecentFilesChanged = nullptr;
  if (m_crashReporter) m_app.m_onProjectPathsChanged = nullptr;
  // The projects still open reach this shell's context no more (a template
  // destroyed already has left the application).
  if (m_pDocTemplate && m_app.GetDocTemplate() == m_pDocTemplate) m_pDocTemplate->UseProjectContext(nullptr);
  if (m_app.GetDocTemplate() == m_pDocTemplate) m_app.SetDocTemplate(nullptr);
  CleanTempResourceFolder();
}

void CQuorvelShell::SetOutputWindow(std::unique_ptr<qv::shell::IOutputWindow> output) {
  if (output) m_output = std::move(output);
}
void CQuorvelShell::SetCompileDriver(std::unique_ptr<qv::shell::ICompileDriver> driver) {
  if (driver) m_compileDriver = std::move(driver);
}
void CQuorvelShell::SetUploadTool(std::unique_ptr<qv::shell::IUploadTool> tool) {
  if (tool) m_uploadTool = std::move(tool);
}
void CQuorvelShell::SetProjectProperties(std::unique_ptr<qv::shell::IProjectProperties> properties) {
  if (properties) m_projectProperties = std::move(properties);
}
void CQuorvelShell::SetUrlOpener(std::unique_ptr<qv::shell::IUrlOpener> opener) {
  if (opener) m_urlOpener = std::move(opener);
}
void CQuorvelShell::SetFolderChooser(std::unique_ptr<qv::shell::IFolderChooser> chooser) {
  if (chooser) m_folderChooser = std::move(chooser);
}
void CQuorvelShell::SetSystemLocale(std::unique_ptr<qv::shell::ISystemLocale> locale) {
  if (locale) m_systemLocale = std::move(locale);
}
void CQuorvelShell::SetProjectTree(std::unique_ptr<qv::shell::IProjectTree> tree) {
  if (tree) m_projectTree = std::move(tree);
}

void CQuorvelShell::ReportProjectsToErrorOutput() {
  // While the program works for a caller (an automation call, a run of the
  // command line) the report goes where that caller hears it.
  m_projectContext.report = [this](const CString& text, UINT icon) {
    if (!CUnattendedBoxes::HearReport(text, MB_OK | icon)) ReportError(CUnattendedBoxes::OneLine(text));
  };
}

void CQuorvelShell::Report(const CString& text, UINT icon) {
  if (m_projectContext.report)
    m_projectContext.report(text, icon);
  else if (!CUnattendedBoxes::HearReport(text, MB_OK | icon))
    ReportError(CUnattendedBoxes::OneLine(text));
}

void CQuorvelShell::ReportError(const CString& text) {
  // Program text holds names in the code page; the terminal reads UTF-8.
  ReportErrorAsGiven(qv::AnsiToUtf8(text.view()));
}

void CQuorvelShell::ReportErrorAsGiven(const std::string& text) {
  if (m_err) {
    std::fputs("quorvel: ", m_err);
    std::fputs(text.c_str(), m_err);
    std::fputc('\n', m_err);
  }
}

// ---- Open projects --------------------------------------------------------------------

void CQuorvelShell::AddOpenProject(CPrjDoc* project) { m_app.RegisterProject(project); }

void CQuorvelShell::RemoveOpenProject(CPrjDoc* project) {
  m_app.UnregisterProject(project);
  if (m_app.GetProjectList().empty()) m_app.SetActiveDocument(nullptr);
}

int CQuorvelShell::CountOpenProjects() const { return static_cast<int>(m_app.GetProjectList().size()); }

CPrjDoc* CQuorvelShell::GetFirstOpenProject() const {
  const auto& projects = m_app.GetProjectList();
  return projects.empty() ? nullptr : projects.front();
}

CPrjDoc* CQuorvelShell::FindOpenProject(const CString& path) const {
  if (path.IsEmpty()) return nullptr;
  // File names are case-sensitive here, so a path names one file only.
  return qv::document::FindOpenProject(m_app, qv::AbsolutePath(path).value_or(path));
}

CPrjDoc* CQuorvelShell::FindOpenProjectByTitle(const CString& title) const {
  if (title.IsEmpty()) return nullptr;
  for (CPrjDoc* project : m_app.GetProjectList())
    if (CPathName(project->GetPathName()).GetFileTitle().CompareNoCase(title) == 0) return project;
  return nullptr;
}

int CQuorvelShell::SetActiveDocument(CPrjDoc* project, BOOL, BOOL) {
  // The application makes the project's panel type current.
  // The windows follow the project that became active (it tells them).
  m_app.SetActiveDocument(project);
  return 0;
}

CPrjDoc* CQuorvelShell::GetActiveDocument() const { return m_app.GetActiveDocument(); }

void CQuorvelShell::UpdateFlashControlBrowser() {
  if (!m_controlBrowserFollower) return;
  const CPrjDoc* active = GetActiveDocument();
  m_controlBrowserFollower(active && active->IsKelvoGraphicsProject());
}

BOOL CQuorvelShell::CloseAllProjectPages(BOOL askToSave) {
  const std::vector<CPrjDoc*> projects = m_app.GetProjectList();
  for (CPrjDoc* project : projects)
    if (!project->CloseAllPages(askToSave)) return FALSE;
  return TRUE;
}

void CQuorvelShell::OnCloseAll() {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  // Each project's page windows close with a save prompt per page; the
  // project keeps its own modified mark, so its unsaved changes are still
  // asked about when it closes.
  const std::vector<CPrjDoc*> projects = m_app.GetProjectList();
  for (CPrjDoc* project : projects) {
    // A page the designer kept back (Cancel) keeps its window, and so do
    // the project's other pages.
    if (!project->CloseAllPages(TRUE)) continue;
    project->CloseAllPageWindows();
  }
  // The property grid showed an object of a page that closed.
  for (CPrjDoc* project : projects) m_app.ClearObjectProperties(project);
  SetMemoryLimitReached(FALSE);
  PostOpenPageCheck(2);
}

void CQuorvelShell::OnMinimizeAll() {
  const std::vector<CPrjDoc*> projects = m_app.GetProjectList();
  for (CPrjDoc* project : projects) project->MinimizeAllPages();
}

void CQuorvelShell::FitAllPageWindows() {
  const std::vector<CPrjDoc*> projects = m_app.GetProjectList();
  for (CPrjDoc* project : projects) project->ArrangePageWindows();
}

// ---- Messages -------------------------------------------------------------------------

void CQuorvelShell::PumpOneMessage() {
  qvui::MSG msg;
  if (qvui::PeekMessage(&msg, nullptr, 0, 0, qvui::PM_REMOVE)) qvui::DispatchMessage(&msg);
}

int CQuorvelShell::WaitForReply(CPrjDoc* project, BOOL endWait) {
  if (m_bReplyReceived) return 0;
  if (!project || !project->IsKelvoGraphicsProject()) return 0;
  if (endWait) {
    m_bReplyReceived = TRUE;
    return 0;
  }
  while (!m_bReplyReceived) {
    qvui::MSG msg;
    if (qvui::PeekMessage(&msg, nullptr, 0, 0, qvui::PM_NOREMOVE) && msg.wParam == kEscapeKey) break;
    if (!qvui::GetMessage(&msg, nullptr, 0, 0)) break;
    qvui::DispatchMessage(&msg);
  }
  return 0;
}

void CQuorvelShell::PostActivatePageView(void* pageItem, int mode) {
  const HWND frame = m_app.GetMainWindow();
  if (!frame) return;
  // The page item travels in wParam, where the frame reads it.
  const WPARAM item = reinterpret_cast<WPARAM>(pageItem);
  if (mode == 0)
    qvui::PostMessage(frame, kMsgActivatePageView, item, 0);
  else if (mode == 1)
    qvui::SendMessage(frame, kMsgActivatePageView, item, 0);
}

void CQuorvelShell::PostBringToFront(HWND window) {
  if (const HWND frame = m_app.GetMainWindow())
    qvui::PostMessage(frame, kMsgBringToFront, reinterpret_cast<WPARAM>(window), 0);
}

void CQuorvelShell::PostOpenPageCheck(int kind) {
  if (const HWND frame = m_app.GetMainWindow())
    qvui::PostMessage(frame, kMsgOpenPageCheck, static_cast<WPARAM>(kind), 0);
}

void CQuorvelShell::SetIdleTimer(int on, int periodMs) {
  // The frame's timer itself: starting it clears the idle-done flag,
  // stopping it sets the flag.
  const HWND frame = m_app.GetMainWindow();
  if (on && periodMs > 0) {
    m_bIdleDone = FALSE;
    m_nPageOpenSteps = 0;
    if (frame) qvui::SetTimer(frame, kIdleTimer, static_cast<UINT>(periodMs), nullptr);
    return;
  }
  m_bIdleDone = TRUE;
  if (frame) qvui::KillTimer(frame, kIdleTimer);
}

void CQuorvelShell::SetPageOpenQueueCanceller(const void* owner, std::function<void()> cancel) {
  m_pageQueueOwner = owner;
  m_pageQueueCanceller = std::move(cancel);
}

void CQuorvelShell::ClearPageOpenQueueCanceller(const void* owner) {
  if (m_pageQueueOwner != owner) return;
  m_pageQueueOwner = nullptr;
  m_pageQueueCanceller = nullptr;
}

void CQuorvelShell::NotifyFeedbackDialog(int value) {
  if (!m_hFeedbackDialog) return;
  static const UINT update = qvui::RegisterWindowMessage("WM_FEEDBACKDIALOG_UPDATE");
  qvui::PostMessage(m_hFeedbackDialog, update, static_cast<WPARAM>(value), 1);
}

int CQuorvelShell::ShowMessageText(const CString& text) {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
  AppMessageBox(text, MB_OK);
  return 0;
}

void CQuorvelShell::ShowLastSystemError() {
  const int error = errno;
  AppMessageBox(CString(std::strerror(error)), MB_OK | MB_ICONINFORMATION);
}

void CQuorvelShell::RequestMemoryCheck(int value) {
  if (const HWND frame = m_app.GetMainWindow())
    qvui::PostMessage(frame, kMsgMemoryCheck, static_cast<WPARAM>(value), 0);
}

void CQuorvelShell::RequestClose() {
  m_bCloseRequested = TRUE;
  if (const HWND frame = m_app.GetMainWindow()) qvui::PostMessage(frame, kWmClose, 0, 0);
}

// ---- Objects and states ---------------------------------------------------------------

void CQuorvelShell::SetSerializeError() { m_app.SetSerializeError(TRUE); }

int CQuorvelShell::SetDefaultPanelType(const CString& panelType) {
  if (!m_pProjectSettings) return 0;
  m_pProjectSettings->Load();
  CPrjData& defaults = m_pProjectSettings->GetData();
  defaults.m_strPanelType = panelType;
  char current[100] = {};
  if (pnlGetCurrentPanelType(current, sizeof current) != PNL_OK) {
    defaults.m_nPageWidth = 640;
    defaults.m_nPageHeight = 480;
  } else {
    const CString previous(current);
    pnlSetCurrentPanelType(panelType);
    const DWORD size = pnlGetMaxPageSize();
    pnlSetCurrentPanelType(previous);
    defaults.m_nPageWidth = static_cast<int>(size & 0xFFFF);
    defaults.m_nPageHeight = static_cast<int>((size >> 16) & 0xFFFF);
  }
  m_pProjectSettings->Save();
  return 0;
}

int CQuorvelShell::SetWizardMode() {
  if (!m_app.HasConfigToolLink()) return qv::automation::answer::kRefused;
  if (m_app.IsWizardMode()) return 0;
  m_app.SetWizardMode(TRUE);
  SetQuietMode(1);
  return 0;
}

int CQuorvelShell::ClearWizardMode() {
  if (!m_app.HasConfigToolLink()) return qv::automation::answer::kRefused;
  m_app.SetWizardMode(FALSE);
  return 0;
}

void CQuorvelShell::SetWizardEmbeddedMode(BOOL on) {
  if ((on != FALSE) == (m_bWizardEmbedded != FALSE)) return;
  m_bWizardEmbedded = on ? TRUE : FALSE;
  m_app.SetEmbedded(m_bWizardEmbedded);
  // Embedded, the frame shows no bars; back out of it, they return unless
  // the program is quiet.
  if (m_allBarsHandler && (on || !IsQuietMode())) m_allBarsHandler(!on);
}

// ---- Recent files ---------------------------------------------------------------------

void CQuorvelShell::LoadRecentFileList() {
  std::vector<CString> files;
  for (int i = 1; i <= 5; ++i) {
    CString entry;
    entry.Format("File%d", i);
    const CString path = Profile().GetProfileString("Recent File List", entry, "");
    if (!path.IsEmpty()) files.push_back(path);
  }
  m_app.SetRecentFiles(std::move(files));
}

void CQuorvelShell::WriteRecentFileList() {
  const std::vector<CString>& files = m_app.GetRecentFiles();
  // A store that holds the list already is left as it is: each write of
  // the store is a whole file put in place and synced, three of them for
  // a list (the section cleared, then filled).
  bool stored = true;
  for (size_t i = 0; i < 5 && stored; ++i) {
    CString entry;
    entry.Format("File%d", static_cast<int>(i + 1));
    const CString path = Profile().GetProfileString("Recent File List", entry, "");
    stored = i < files.size() ? path == files[i] : path.IsEmpty();
  }
  if (stored) return;
  Profile().WriteProfileString("Recent File List", nullptr, nullptr);
  for (size_t i = 0; i < files.size(); ++i) {
    CString entry;
    entry.Format("File%d", static_cast<int>(i + 1));
    Profile().WriteProfileString("Recent File List", entry, files[i]);
  }
}

void CQuorvelShell::AddToRecentFileList(const CString& path) { m_app.AddToRecentFileList(path); }

void CQuorvelShell::RemoveFileNameFromRecentFileList(const CString& path) {
  if (path.IsEmpty()) return;
  const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  const CString name = slash >= 0 ? path.Mid(slash + 1) : path;
  const std::vector<CString> files = m_app.GetRecentFiles();
  for (const CString& entry : files) {
    const int entrySlash = std::max(entry.ReverseFind('\\'), entry.ReverseFind('/'));
    const CString display = entrySlash >= 0 ? entry.Mid(entrySlash + 1) : entry;
    if (display.CompareNoCase(name) == 0) m_app.RemoveRecentFile(entry);
  }
}

void CQuorvelShell::RemoveFromRecentFileList(const CString& path) {
  if (!path.IsEmpty()) m_app.RemoveRecentFile(path);
}

const std::vector<CString>& CQuorvelShell::GetRecentFiles() const { return m_app.GetRecentFiles(); }

void CQuorvelShell::OnOpenRecentFile(UINT id) {
  const std::vector<CString>& files = m_app.GetRecentFiles();
  const size_t index = id - 57616;
  if (id < 57616 || index >= files.size()) return;
  const CString path = files[index];
  if (CPathName(path).Exists()) {
    m_strDocumentKind = path.Right(3).CompareNoCase("qvp") == 0 ? "Project" : "Template";
    const int result = OpenProjectFile(path);
    if (result == kAlreadyOpen && !FindOpenProject(path)) RemoveFromRecentFileList(path);
    return;
  }
  CString text;
  text.Format(
      "%s could not be found. Check the spelling of the file name, and verify that the file location is "
      "correct.\n\nIf you are trying to open the file from your list of most recently used files on the "
      "file menu, make sure that the file has not been removed, moved or deleted.",
      path.GetString());
  AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
  text.Format("Do you want to remove a reference to a file %s from the Most Recently Used (MRU) list?",
              path.GetString());
  if (AppMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES) RemoveFromRecentFileList(path);
}

// ---- Automatic saving ---------------------------------------------------------------------

void CQuorvelShell::AutoSaveProjects() {
  if (m_bAutoSaveSuspended || IsQuietMode() || IsBusy() || m_bInteractionGuard) return;
  std::unique_ptr<CBusyScope> busy;
  const std::vector<CPrjDoc*> projects = m_app.GetProjectList();
  for (CPrjDoc* project : projects) {
    if (!project->NeedsAutoSave()) continue;
    if (!busy) busy = std::make_unique<CBusyScope>(CBusyScope::kBusy | CBusyScope::kWaitCursor);
    project->AutoSave();
  }
}

// ---- Exit ---------------------------------------------------------------------------------

int CQuorvelShell::ExitInstance() {
  m_instance.reset();
  if (!m_bSecondInstance) {
    SaveControlCommandList();
    if (!IsQuietMode()) {
      if (m_pSettings) {
        // What the Display commands left on.
        m_pSettings->GetSettingValues().m_bDisplayJoins = qv::objects::DisplaysJoins(&m_app) ? 1 : 0;
        m_pSettings->GetSettingValues().m_bDisplayGroups = qv::objects::DisplaysGroups(&m_app) ? 1 : 0;
        m_pSettings->Save();
      }
      if (m_pProjectSettings) m_pProjectSettings->Save();
    }
  }
  m_pSettings.reset();
  m_pProjectSettings.reset();
  if (m_bClassRegistered) {
    qvui::UnregisterClass(kWindowClassName);
    m_bClassRegistered = FALSE;
  }
  if (m_bUploadServersStarted) {
    m_uploadTool->ReleaseServers();
    m_bUploadServersStarted = FALSE;
  }
  return 0;
}
