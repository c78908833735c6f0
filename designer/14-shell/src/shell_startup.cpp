// Start-up of the design program and the command-line actions.
//
// Start-up runs the sequence of the application object in its order. Every
// step that would create or show a window (splash, main frame, status bar,
// tool windows) is left to the main window's host; without one the program
// starts without windows, which is how a command-line action runs, and how
// the program runs on a machine without a display.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvcore/stringtable.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/pathname.h"
#include "qvmodel/versioninfo.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvsettings/settings_folder.h"
#include "qvdbus/busservice.h"
#include "qvshell/automation.h"
#include "qvshell/shell.h"
#include "qvui/messages.h"
#include "qvui/singleinstance.h"
#include "qvui/window.h"

namespace {

const bool g_strings = [] {
  qv::RegisterStrings({
      {51216, "quorvel.ini"},
      {51472,
       "Quorvel cannot start until the Norvane Device Database is located. Select Yes to browse a folder for "
       "the database or click No to close this application."},
      {51473,
       "Quorvel cannot start because it could not find the Norvane Device Database in folder %s. Would you "
       "like to browse for the database some more ?"},
      {51474, "The Norvane Device Database was successfully located in the folder %s."},
  });
  return true;
}();

constexpr const char* kUiControlsKey = "SOFTWARE\\Wow6432Node\\Norvane Electronics Inc.\\Norvane Pelix UI Controls";

// The argument as program text; false when the code page cannot hold it
// (it would name another file).
bool TakesProgramText(const char* argument) { return qv::AnsiToUtf8(qv::FromNativePath(argument).view()) == argument; }

}  // namespace

bool CQuorvelShell::HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

void CQuorvelShell::DetectUiLanguage(int ansiCodePage, int oemCodePage) {
  auto known = [](int page) { return page == 932 || page == 936 || page == 949 || page == 950 || page == 1361; };
  int page = ansiCodePage;
  if (!known(page)) page = oemCodePage;
  switch (known(page) ? page : 0) {
    case 932: m_strUiLanguage = "Japanese"; break;
    case 936: m_strUiLanguage = "chinese-simplified"; break;
    case 949:
    case 1361: m_strUiLanguage = "Korean"; break;
    case 950: m_strUiLanguage = "chinese-traditional"; break;
    default: m_strUiLanguage = "Engilish"; break;
  }
}

BOOL CQuorvelShell::CheckDeviceDatabase() {
  const int loaded = pnlGetLoadPanels();
  if (loaded == PNL_OK) return TRUE;
  if (loaded == PNL_ERR_NO_DATABASE) {
    CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
    AppMessageBox("Unable to locate required system files.\nPlease install the Device Database.", MB_OK);
    return FALSE;
  }
  for (;;) {
    const CString folder = BrowseForFolder("Device Database Finder", GetMakerDatabasePath());
    if (folder.IsEmpty()) {
      CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
      if (AppMessageBoxId(51472, MB_YESNO) != IDYES) return FALSE;
      continue;
    }
    if (pnlOpenNewDatabase(folder) == PNL_OK) {
      SetMakerDatabasePath(folder);
      CString text;
      text.Format(qv::LoadStringOrEmpty(51474), folder.GetString());
      CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
      AppMessageBox(text, MB_ICONINFORMATION);
      return TRUE;
    }
    CString text;
    text.Format(qv::LoadStringOrEmpty(51473), folder.GetString());
    CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
    if (AppMessageBox(text, MB_YESNO) != IDYES) return FALSE;
  }
}

BOOL CQuorvelShell::WantsSplash() const {
  char value[33] = {};
  GetPrivateProfileString("Startup", "SplashScreen", "Yes", value, sizeof value, GetIniFilePath());
  return value[0] == 'Y' || value[0] == 'y';
}

std::string CQuorvelShell::InstanceName() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return qvui::InstanceNameForDisplay("quorvel", x11 && *x11 ? x11 : wayland);
}

std::string CQuorvelShell::GetInstanceFolder() const {
  return m_instanceFolder.empty() ? qvui::DefaultInstanceFolder("quorvel") : m_instanceFolder;
}

BOOL CQuorvelShell::CheckSingleInstance() {
  auto instance = std::make_unique<qvui::CSingleInstance>();
  std::string error;
  const std::string folder = GetInstanceFolder();
  switch (instance->Acquire(folder, InstanceName(), error)) {
    case qvui::CSingleInstance::Result::kFirst: m_instance = std::move(instance); return TRUE;
    case qvui::CSingleInstance::Result::kFailed:
      // Without a folder of the user's own the program runs alone: later
      // starts run alone too.
      ReportError(CString(("later starts cannot find this one: " + error).c_str()));
      return TRUE;
    case qvui::CSingleInstance::Result::kOther: break;
  }
  // A later start: its file name goes to the running instance, and it ends
  // without saving settings. Its own working folder means nothing to the
  // running instance, so the name goes over as an absolute path.
  m_bSecondInstance = TRUE;
  m_bHandedOver = TRUE;
  CString file = m_cmdInfo.m_strFileName;
  if (!file.IsEmpty()) file = qv::AbsolutePath(file).value_or(file);
  if (!qvui::HandOverToRunningInstance(folder, InstanceName(), std::string(file.GetString(), file.GetLength()),
                                       std::chrono::seconds(10), error)) {
    ReportError(CString(("the running design program did not take the command line: " + error).c_str()));
    m_nExitStatus = 1;
  }
  return FALSE;
}

void CQuorvelShell::ListenForLaterStarts() {
  if (!m_instance) return;
  std::string error;
  const bool listening = m_instance->Listen(
      [this](const std::string& text) {
        {
          std::lock_guard lock(m_handOverMutex);
          m_handedOver.emplace_back(text.data(), static_cast<int>(text.size()));
        }
        if (const HWND frame = m_app.GetMainWindow()) qvui::PostMessage(frame, kMsgCopyData, 0, 0);
      },
      error);
  if (!listening) ReportError(CString(("later starts cannot reach this one: " + error).c_str()));
}

std::vector<CString> CQuorvelShell::TakeHandedOverFiles() {
  std::lock_guard lock(m_handOverMutex);
  std::vector<CString> files;
  files.swap(m_handedOver);
  return files;
}

BOOL CQuorvelShell::InitInstance(int argc, const char* const* argv) {
  m_cmdInfo = CParseCommandLineInfo();
  m_bHandedOver = FALSE;
  // One design program per user and display: a later start with windows
  // hands its file name to the running one and ends.
  if (HasDisplay() && m_mainFrameHost) {
    qv::shell::ParseCommandLine(m_cmdInfo, argc, argv);
    if (!CheckSingleInstance()) return FALSE;
    m_cmdInfo = CParseCommandLineInfo();
  }
  const CString iniPath = qv::ResolveSettingsFile(qv::LoadStringOrEmpty(51216));

  CVersionInfo version;
  m_nProductVersion = version.GetProductVersionNumber();
  m_nFileVersion = version.GetFileVersionNumber();
  m_nMajorVersion = version.GetMajorVersionNumber();

  if (!qvui::RegisterClass(kWindowClassName, qvui::DefWindowProc)) return FALSE;
  m_bClassRegistered = TRUE;
  if (!CreateSettings(iniPath)) return FALSE;
  m_nPageClipFormat = qvui::RegisterWindowMessage(kPageClipFormatName);
  LoadRecentFileList();
  SetGraphicsTypeIndex(7);
  RegisterDocTemplates();
  GetControlsPath(0);

  qv::shell::ParseCommandLine(m_cmdInfo, argc, argv);
  // Started by the configuration tool: the main window stays hidden until
  // the tool shows it.
  const BOOL embedded = m_cmdInfo.m_bRunEmbedded || m_cmdInfo.m_bRunAutomated;
  const BOOL plainStart = !embedded && m_cmdInfo.m_strFileName.IsEmpty();

  // With a display the main frame is made (and shown, unless the tool
  // started the program); without one (or while the program has no main
  // window) it runs without windows, which is how a command-line action
  // runs on a machine without a display.
  m_bWindows = HasDisplay() && m_mainFrameHost;
  if (m_bWindows && !m_mainFrameHost->CreateMainFrame(!embedded)) return FALSE;
  if (m_bWindows) ListenForLaterStarts();
  // The automation object goes on the session bus: the tool that started
  // the program reaches it there, and so does a tool the user starts
  // beside a program that runs (one running program serves every tool).
  // A program without windows that runs only its command line's action
  // serves nobody and offers nothing.
  if (embedded) {
    if (!StartAutomation()) m_nExitStatus = 1;
  } else if (m_bWindows) {
    OfferAutomation(TRUE);
  }
  RemoveDdeExecKeys();

  pnlSetQVPropVersion(m_nFileVersion);
  if (!CheckDeviceDatabase()) return FALSE;

  // The control library and its themes come before the project named on
  // the command line: a rich-control project is read with its themes.
  ReadThemePath();
  LoadControlLibrary();
  LoadPivraPackages();

  if (!plainStart && !m_cmdInfo.m_strFileName.IsEmpty()) {
    const CString& file = m_cmdInfo.m_strFileName;
    if (!CPathName(file).Exists()) {
      // Opening a path where nothing is would start a new project there.
      ReportError(file + ": no such project file");
      m_nExitStatus = 1;
    } else {
      if (m_cmdInfo.m_nActionMode != CParseCommandLineInfo::kNone) m_bUnattended = TRUE;
      const int result = OpenProjectFile(file);
      if (result != kOpened && result != kAlreadyOpen) {
        ReportError(file + ": the project could not be opened");
        m_nExitStatus = 1;
      }
    }
  }

  const CString ini = GetIniFilePath();
  m_bPngWarningShown = static_cast<int>(GetPrivateProfileInt("PNGWarning", "HideDialog", 1, ini));
  m_bObjDisplay = GetPrivateProfileInt("ObjDisplay", "Morvisk", 1, ini) != 0;

  if (IsUploadToolInstalled()) {
    CString failure;
    if (!m_uploadTool->StartServers(failure)) {
      AppMessageBox(failure, MB_OK);
      return FALSE;
    }
    m_bUploadServersStarted = TRUE;
  }

  m_app.SetReportsToOutputList(TRUE);
  ReadQuibToolsFlag();
  ReadServerLogging();
  DetectUiLanguage(qv::GetAnsiCodePage(), qv::GetAnsiCodePage());
  LoadControlCommandList();
  if (m_nExitStatus == 0 && !RunCommandLineAction(m_cmdInfo)) m_nExitStatus = 1;
  m_bUnattended = FALSE;
  UpdateFlashControlBrowser();

  CString uiVersion = ReadMachineRegistryString(kUiControlsKey, "Version");
  uiVersion.Remove('.');
  m_nUiControlsVersion = uiVersion.IsEmpty() ? 0 : std::atoi(uiVersion);
  return TRUE;
}

BOOL CQuorvelShell::RunCompile(CPrjDoc* document) {
  m_output->Clear();
  m_bCompileRunning = TRUE;
  const BOOL compiled = m_compileDriver->Compile(*document, *m_output);
  m_bCompileRunning = FALSE;
  if (!SaveOutputToLogFile(*m_output, document->GetPathName()))
    ReportError(qv::shell::LogFilePathOf(document->GetPathName()) + ": the compile log could not be written");
  if (!compiled) ReportError(document->GetPathName() + ": the project was not compiled");
  return compiled;
}

BOOL CQuorvelShell::RunSaveAs(CPrjDoc* document, CParseCommandLineInfo& info) {
  if (info.m_strNewPath.IsEmpty()) {
    ReportError("save as: no new project path was given");
    return FALSE;
  }
  const CString source = document->GetProjectFilePath();
  const CString target = qv::AbsolutePath(info.m_strNewPath).value_or(info.m_strNewPath);
  if (target == qv::AbsolutePath(source).value_or(source)) {
    ReportError("save as: the new path is the project's own path; nothing was saved");
    return FALSE;
  }
  const CString panelType = info.m_strPanelType.IsEmpty() ? document->GetPanelType() : info.m_strPanelType;
  if (!document->SaveAsPanel(source, target, document->GetPanelType(), panelType)) {
    ReportError(target + ": the project could not be saved for panel type " + panelType);
    return FALSE;
  }
  if (info.m_nActionMode == CParseCommandLineInfo::kSaveAsExit) RequestClose();
  return TRUE;
}

BOOL CQuorvelShell::RunSetIpId(CPrjDoc* document, CParseCommandLineInfo& info) {
  BOOL done = FALSE;
  if (info.m_strIpId.IsEmpty()) {
    ReportError("set IP id: no IP id was given");
  } else if (!m_projectProperties->HasPropertyTree(*document) ||
             !m_projectProperties->SetPropertyValue(*document, "IPID", "RQLConnection", info.m_strIpId)) {
    ReportError(document->GetPathName() +
                ": the project has no \"IPID\" property under \"RQLConnection\"; nothing was saved");
  } else {
    const CString path = document->GetProjectFilePath();
    done = document->OnSaveDocument(path);
    if (!done)
      ReportError(path + ": the project could not be saved");
    else if (info.m_nActionMode == CParseCommandLineInfo::kSetIpId)
      m_projectProperties->RedrawPropertyGrid(*document);
  }
  if (info.m_nActionMode == CParseCommandLineInfo::kSetIpIdExit) RequestClose();
  return done;
}

BOOL CQuorvelShell::RunCommandLineAction(CParseCommandLineInfo& info) {
  const CString& path = info.m_strProjectFile;
  if (info.m_nActionMode == CParseCommandLineInfo::kNone) return TRUE;
  // Opening needs nothing more: start-up opened the file. Without one the
  // main window opens empty; a run without windows has nothing to open.
  if (path.IsEmpty() && (m_bWindows || !info.m_strFileName.IsEmpty()) &&
      (info.m_nActionMode == CParseCommandLineInfo::kOpen || info.m_nActionMode == CParseCommandLineInfo::kOpenExit))
    return TRUE;
  if (path.IsEmpty()) {
    ReportError("the command line names no project for its action");
    return FALSE;
  }
  if (!CPathName(path).Exists()) {
    ReportError(path + ": no such project file");
    return FALSE;
  }
  CPrjDoc* document = FindOpenProject(path);
  if (!document) {
    m_bUnattended = FALSE;
    ReportError(path + ": the project is not open");
    return FALSE;
  }
  m_bUnattended = TRUE;
  BOOL result = TRUE;
  switch (info.m_nActionMode) {
    case CParseCommandLineInfo::kOpen: OpenProjectFile(path); break;
    case CParseCommandLineInfo::kCompile:
    case CParseCommandLineInfo::kCompileExit:
      result = RunCompile(document);
      if (info.m_nActionMode == CParseCommandLineInfo::kCompileExit) RequestClose();
      break;
    case CParseCommandLineInfo::kSaveAs:
    case CParseCommandLineInfo::kSaveAsExit: result = RunSaveAs(document, info); break;
    case CParseCommandLineInfo::kSetIpId:
    case CParseCommandLineInfo::kSetIpIdExit: result = RunSetIpId(document, info); break;
    default: break;
  }
  m_bUnattended = FALSE;
  return result;
}

int CQuorvelShell::Run(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] && !qv::shell::IsCommandLineSwitch(argv[i]) && !TakesProgramText(argv[i])) {
      // The name as given: it cannot be program text.
      ReportErrorAsGiven(std::string(argv[i]) + ": the name has characters that code page " +
                         std::to_string(qv::GetAnsiCodePage()) + " cannot hold");
      return 1;
    }
  }
  CQPCDocTemplate docTemplate;
  SetDocTemplate(&docTemplate);
  m_nExitStatus = 0;
  const BOOL started = InitInstance(argc, argv);
  // A later start that handed its file name over has done its work.
  int status = started || m_bHandedOver ? m_nExitStatus : 1;
  if (started && m_bWindows && !m_bCloseRequested) {
    const int loop = m_mainFrameHost->RunMessageLoop();
    if (status == 0) status = loop;
  } else if (started && m_automation && m_automation->IsExported()) {
    // Without windows the program serves the tool until it is told to end;
    // then its projects close as the main window's do: a changed project is
    // asked about (the tool's Terminate made the program quiet, whose
    // answer saves it). A save that fails keeps the program serving, with
    // its projects open and their changes kept.
    for (;;) {
      while (!m_bCloseRequested) qvdbus::BusService::Iterate(200);
      if (CloseProjectsForExit()) break;
      ReportError("the program stays: an open project could not be saved or closed");
      m_bCloseRequested = FALSE;
    }
  } else if (started && m_cmdInfo.m_nActionMode == CParseCommandLineInfo::kNone && m_cmdInfo.m_strFileName.IsEmpty() &&
             !m_cmdInfo.m_bRunEmbedded && !m_cmdInfo.m_bRunAutomated) {
    ReportError(HasDisplay() ? "the design program was started without its main window; it runs only the actions "
                               "of its command line (/c, /s, /i, /o)"
                             : "there is no display to show the design program's windows on (neither DISPLAY nor "
                               "WAYLAND_DISPLAY is set); without one it runs only the actions of its command line "
                               "(/c, /s, /i, /o)");
    status = 2;
  }
  // Projects still open close without questions: their own actions have
  // saved what they were asked to save.
  while (!m_app.GetProjectList().empty()) m_app.GetProjectList().back()->OnCloseDocument();
  ExitInstance();
  SetDocTemplate(nullptr);
  return status;
}
