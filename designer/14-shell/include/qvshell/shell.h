// CQuorvelShell: the design program's application object as a program.
//
// The application state that the libraries below read and set (the open
// project list, the active project, the flags of the document operations)
// lives in the CQuorvelApp the shell is handed (its program: the one the
// process started for the program's own run, one of its own for a second
// program or a test); this object works on it and owns
// what only the program needs: the settings record and the project
// defaults, the installation and registry lookups, the debug log, the
// memory watchdog and the open-page budget, the control-command list, the
// upload-tool hand-off, the command line and its actions, opening
// projects, archive extraction, help and start-up.
//
// Parts built elsewhere are reached through the interfaces of
// qvshell/seams.h; without windows every one of them has a default that
// works on the command line.
//
// Everything runs on the user-interface thread.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "qvapp/app.h"
#include "qvdocument/projectcontext.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvsettings/registry.h"
#include "qvshell/appsettings.h"
#include "qvshell/cmdline.h"
#include "qvshell/presetpage.h"
#include "qvshell/seams.h"
#include "qvui/hwnd.h"

class CDrawObj;
class CPrjDoc;
class CPrjItem;
class CPrjSettings;
class CQuorvelApp;
class CQPCDocTemplate;

// One record of the control-command list: which property a double-click
// on a kind of control edits. Stored byte for byte (330 bytes).
struct CtrlCommands {
  char szControlName[100];  // the control kind, or "SubpageRef"
  char szPropertyKey[200];  // dotted key of the property
  char szValue[30];         // the command value
};
static_assert(sizeof(CtrlCommands) == 330);

// A control kind and its help context id.
struct ControlHelpIDs {
  CString strControlName;
  int nHelpId = 0;
};

// The process's memory as the watchdog reads it.
struct MemoryStatus {
  std::uint64_t workingSet = 0;  // bytes of the process in memory
  int load = 0;                  // percent of the machine's memory in use
};

// The status-bar memory gauge of the main frame.
class IMemoryGauge {
 public:
  virtual ~IMemoryGauge() = default;
  virtual void SetPosition(int percent) = 0;
  virtual void SetBarColor(COLORREF color) = 0;
  virtual void SetText(const CString& text) = 0;
};

namespace qv::automation {
class CAutomationObject;
struct CToolWindowHost;
}  // namespace qv::automation

namespace qvui {
class CSingleInstance;
}

class CFlashCtrlMgr;
class CFlashCtrlHost;
namespace qv::document {
class IProjectOpenFollower;
}
class CPivraPkgMgr;

class CQuorvelShell : public CAppShellServices {
 public:
  // Registered names and fixed texts.
  static constexpr const char* kWindowClassName = "QWV32AppClass";
  static constexpr const char* kPageClipFormatName = "Quorvel Page Document";
  static constexpr const char* kMemoryWarning =
      "Warning! Allocated memory limit has been reached.\nPlease close some projects, pages or other "
      "applications to free up memory.";

  // Builds the object on the application state: every member takes its
  // default, and the four marker files are looked for.
  explicit CQuorvelShell(CQuorvelApp& app);
  // Destruction order: see shell_core.cpp.
  ~CQuorvelShell();
  CQuorvelShell(const CQuorvelShell&) = delete;
  CQuorvelShell& operator=(const CQuorvelShell&) = delete;

  CQuorvelApp& App() { return m_app; }

  // ---- Parts built elsewhere -------------------------------------------------------
  qv::shell::IOutputWindow& Output() { return *m_output; }
  void SetOutputWindow(std::unique_ptr<qv::shell::IOutputWindow> output);
  void SetCompileDriver(std::unique_ptr<qv::shell::ICompileDriver> driver);
  qv::shell::IUploadTool& UploadTool() { return *m_uploadTool; }
  void SetUploadTool(std::unique_ptr<qv::shell::IUploadTool> tool);
  void SetProjectProperties(std::unique_ptr<qv::shell::IProjectProperties> properties);
  void SetUrlOpener(std::unique_ptr<qv::shell::IUrlOpener> opener);
  void SetFolderChooser(std::unique_ptr<qv::shell::IFolderChooser> chooser);
  qv::shell::ISystemLocale& SystemLocale() { return *m_systemLocale; }
  void SetSystemLocale(std::unique_ptr<qv::shell::ISystemLocale> locale);
  // The main window (not owned): used when a display is present.
  void SetMainFrameHost(qv::shell::IMainFrameHost* host) { m_mainFrameHost = host; }
  // Whether this run has windows: a display and a main window to show.
  BOOL HasWindows() const { return m_bWindows; }
  // The memory gauge of the status bar (not owned; null: none).
  void SetMemoryGauge(IMemoryGauge* gauge) { m_memoryGauge = gauge; }
  // Creates the memory gauge in the status bar when the marker file asks
  // for one (the main frame's part); none without windows.
  void SetMemoryGaugeFactory(std::function<IMemoryGauge*()> factory) { m_gaugeFactory = std::move(factory); }
  // The PNG warning dialog: shows the path, answers whether "Don't show this
  // message while I work on this project." was ticked.
  void SetPngWarningPresenter(std::function<BOOL(const CString& path)> presenter) {
    m_pngWarningPresenter = std::move(presenter);
  }
  // The help topic of the active page view's selection (no value while the
  // active view is no page canvas, 0 for none, negative when the canvas has
  // told the designer why it has none); Help Contents opens it.
  void SetSelectionHelpIdSource(std::function<std::optional<int>()> source) { m_selectionHelpId = std::move(source); }
  // Reads the process's memory (tests give their own).
  void SetMemoryReader(std::function<MemoryStatus()> reader) { m_memoryReader = std::move(reader); }
  static MemoryStatus ReadProcessMemory();

  // ---- Open projects ----------------------------------------------------------------
  void AddOpenProject(CPrjDoc* project);
  // Also clears the active project when the list becomes empty.
  void RemoveOpenProject(CPrjDoc* project);
  int CountOpenProjects() const;
  CPrjDoc* GetFirstOpenProject() const;
  // The open project saved at the path (null for an empty path).
  CPrjDoc* FindOpenProject(const CString& path) const;
  // The same for the drawing model (through the application object).
  // The first project whose file name without extension equals the title,
  // ignoring case; null for an empty title.
  CPrjDoc* FindOpenProjectByTitle(const CString& title) const;
  // Makes the project active and its panel type current.
  int SetActiveDocument(CPrjDoc* project, BOOL selectInTrees, BOOL refreshTrees);
  CPrjDoc* GetActiveDocument() const;
  // Closes the page windows of every project; FALSE as soon as one is
  // cancelled.
  BOOL CloseAllProjectPages(BOOL askToSave);
  // "C&lose All" (32848).
  void OnCloseAll();
  // "&Minimize All" (32849): every open project minimises its page windows,
  // none of them made the active one.
  void OnMinimizeAll();
  // Every open project fits its page windows to what the docked bars leave
  // of the main window (after the property grid docks).
  void FitAllPageWindows();

  // ---- Messages ---------------------------------------------------------------------
  // Dispatches at most one waiting message of the thread.
  void PumpOneMessage();
  // Waits (pumping) until the page container's reply arrived; Escape or the
  // end of the message loop also end the wait.
  int WaitForReply(CPrjDoc* project, BOOL endWait);
  void SetReplyReceived(BOOL received) { m_bReplyReceived = received; }
  // Posts to the main frame (nothing without one).
  void PostActivatePageView(void* pageItem, int mode);
  void PostBringToFront(HWND window);
  void PostOpenPageCheck(int kind);
  // The main frame's page-opening timer (1125): on with a period in
  // milliseconds starts it and zeroes the step counter of queued opening,
  // else it stops. The page-ready flag (IsIdleDone): cleared while the
  // timer starts, set when it stops and when a page opened from the queue
  // has loaded.
  void SetIdleTimer(int on, int periodMs);
  BOOL IsIdleDone() const { return m_bIdleDone; }
  void SetPageReady(BOOL ready) { m_bIdleDone = ready; }
  int GetPageOpenSteps() const { return m_nPageOpenSteps; }
  void SetPageOpenSteps(int steps) { m_nPageOpenSteps = steps; }
  // What gives up the project tree's queue of pages to open (the tree
  // sets it; only its owner takes it away again).
  void SetPageOpenQueueCanceller(const void* owner, std::function<void()> cancel);
  void ClearPageOpenQueueCanceller(const void* owner);
  void SetFeedbackDialog(HWND window) { m_hFeedbackDialog = window; }
  HWND GetFeedbackDialog() const { return m_hFeedbackDialog; }
  void NotifyFeedbackDialog(int value);
  int ShowMessageText(const CString& text);
  // The calling thread's last system error, as text, in a message box.
  void ShowLastSystemError();

  // ---- Objects and states -------------------------------------------------------------
  void SetSerializeError();
  CString GetDocumentKind() const { return m_strDocumentKind; }
  void SetDocumentKind(const CString& kind) { m_strDocumentKind = kind; }
  // Stores the panel type and its page size in the project defaults.
  int SetDefaultPanelType(const CString& panelType);
  // Wizard modes (the configuration tool drives the program); -7 without
  // the configuration-tool link.
  int SetWizardMode();
  int ClearWizardMode();
  void SetWizardEmbeddedMode(BOOL on);
  BOOL IsWizardEmbeddedMode() const { return m_bWizardEmbedded; }

  // ---- Recent files (five, kept in the profile) ------------------------------------------
  void LoadRecentFileList();
  void AddToRecentFileList(const CString& path);
  void RemoveFileNameFromRecentFileList(const CString& path);
  void RemoveFromRecentFileList(const CString& path);
  const std::vector<CString>& GetRecentFiles() const;
  // Opens the recent file of the command (57616-57631).
  void OnOpenRecentFile(UINT id);

  // ---- Automatic saving --------------------------------------------------------------------
  void AutoSaveProjects();
  BOOL m_bAutoSaveSuspended = FALSE;
  BOOL m_bInteractionGuard = FALSE;

  // ---- Exit ---------------------------------------------------------------------------------
  // Saves what the run changed (unless a second instance) and releases the
  // instance lock, the window class and the upload tool.
  int ExitInstance();

  // ---- Installation folders and registry paths ------------------------------------------
  void ReadThemePath();
  void WriteThemePath();
  // The theme library folder in force (the one the theme dialogs use); a
  // temporary one holds for this run only and is not stored.
  CString GetThemePath() const;
  const CString& GetStoredThemePath() const { return m_strStoredThemePath; }
  void SetThemePath(const CString& path, BOOL temporary = FALSE);
  CString ReadDatabasePath(const CString& kind);
  LONG WriteDatabasePath(const CString& kind, const CString& folder);
  CString GetDeviceDatabaseVersion();
  CString GetBuildVersion();
  CString GetTemplatesFolder();
  CString GetThemesFolder(const CString& themeSet);
  CString ReadDeviceDatabaseImagesKey();
  CString GetProgramImagesFolder();
  CString GetBuiltInImagesFolder();
  CString GetPanelBuiltInImagesFolder(const CString& panelType);
  CString ResolveBuiltInImageName(const CString& name, const CString& panelType) override;
  // Whether a name ends in a file's extension (a dot four characters from
  // its end, or anywhere in a name of four or fewer): such a name is no
  // built-in image's display name.
  static bool NamesFileWithExtension(const CString& name);
  CString GetBuiltInImagePath(const CString& fileName, const CString& panelType) override;
  // 0 system controls, 1 user controls, 2 temporary folder, 3 user themes.
  CString GetControlsPath(int which);
  CString GetNavPackagesFolder();
  // The control library's folder (0 to 3 as above): the installed one, or
  // without it a folder below the user's settings (the temporary one below
  // the cache).
  CString GetControlLibraryFolder(int which);
  // The control library shipped with the program (installed, or written by
  // the build); empty when neither is there.
  CString GetShippedControlsFolder() const;
  // The control library the application owns (made when first asked).
  CFlashCtrlMgr& GetFlashCtrlMgr();
  // Brings the shipped controls into the system folder and loads the
  // library (package count, then themes, packages and controls); packages
  // that could not be unpacked are listed in the output.
  void LoadControlLibrary();
  // Reads the library's themes and controls again (package count, then
  // themes, packages and controls), lists the packages that could not be
  // unpacked in the output and has the control browser show the library
  // anew. Always 1.
  int ReloadControlLibrary();
  void SetControlLibraryReloadedHandler(std::function<void()> handler) {
    m_controlLibraryReloaded = std::move(handler);
  }
  // The scripted controls' packages (made when first asked), and their
  // load: the shipped packages are brought into the package folder, which
  // is then read with the settings' user folder; the controls read from
  // projects find their packages in the list.
  CPivraPkgMgr& GetPivraPkgMgr();
  void LoadPivraPackages();
  // The folder packages are read from and unpacked in: the installed one,
  // else the settings' system folder where it exists, else a folder below
  // the user's settings.
  CString GetPivraPackagesFolder();
  // The scripted-control packages shipped with the program (installed, or
  // written by the build); empty when neither is there.
  CString GetShippedPivraFolder() const;
  CString GetProgramFolder() const;
  CString GetProgramGraphicsFolder() const;
  BOOL ProgramFileExists(const CString& name) const;
  // The temporary resource folder ("QvpTempRes" in the per-user cache).
  CString GetTempResourceFolder() const;
  void CleanTempResourceFolder();
  BOOL HasCustomSetting(const CString& valueName, char character);
  CString GetMakerDatabasePath() { return ReadDatabasePath("Norvane"); }
  LONG SetMakerDatabasePath(const CString& folder) { return WriteDatabasePath("Norvane", folder); }
  // A string value under HKEY_LOCAL_MACHINE; empty when the key or value is
  // missing or empty (the value name must be given).
  static CString ReadMachineRegistryString(const CString& subKey, const CString& valueName);
  // Deletes a value of a key under HKEY_CLASSES_ROOT.
  static BOOL DeleteClassesRootValue(const CString& subKey, const CString& valueName);
  // The default values of the shell's file-type DDE commands; the result
  // of the last deletion.
  BOOL RemoveDdeExecKeys();

  // ---- Automation ------------------------------------------------------------------------
  // Offers the automation object on the user's session bus (every start
  // that runs on: one running design program serves every tool); the link
  // to the tool comes with a tool's first call. FALSE, with the reason
  // reported, when the name is not to be had; quietly FALSE without a
  // session bus when asked to be quiet then.
  BOOL OfferAutomation(BOOL quietWithoutBus);
  // The same for a program the configuration tool started (/Automation,
  // /Embedding): the link is made at once.
  BOOL StartAutomation();
  qv::automation::CAutomationObject* GetAutomation() const { return m_automation.get(); }
  // How the main frame hides and shows itself for the tool.
  void SetToolWindowHost(qv::automation::CToolWindowHost host);

  // ---- Debug log -------------------------------------------------------------------------
  // Appends "DD/MM/YYYY - hh:mm:ss TEXT . TEXT2 = VALUE" (UTC) to the debug
  // log when logging is on and the log's folder exists. A text that holds a
  // registered secret is written with the secret masked.
  int DebugLog(const char* text, const char* text2, int value);
  void SetDebugLogging(BOOL on) { m_bDebugLog = on; }
  BOOL IsDebugLogging() const { return m_bDebugLog; }
  // The log file: "norvane/debug.txt" in the per-user state folder.
  static CString GetDebugLogPath();
  // Secrets (passwords of projects and settings) never reach the log.
  void RegisterSecret(const CString& secret);

  // ---- Memory watchdog and open-page budget -------------------------------------------
  void RequestMemoryCheck(int value);
  void OnMemoryCheck(int value);
  void UpdateMemoryGauge(std::uint64_t workingSet, qv::shell::IOutputWindow* output);
  BOOL WarnIfMemoryLimitReached();
  void CheckOpenPageLimit();
  BOOL CheckOpenPages(int kind);
  void CancelPageOpenQueue();
  BOOL IsMemoryLimitReached() const;
  void SetMemoryLimitReached(BOOL reached);
  int GetOpenPageLimit() const { return m_nOpenPageLimit; }
  int GetOpenPageCount() const { return m_nOpenPageCount; }
  BOOL m_bCompileRunning = FALSE;

  // ---- Control-command list and control help ids ---------------------------------------
  CString GetControlCommandFilePath();
  void SaveControlCommandList();
  void LoadControlCommandList();
  CtrlCommands* FindControlCommand(const CString& controlName);
  int FindControlCommandIndex(const CString& controlName) const;
  void SetControlCommand(const CtrlCommands& record);
  // The entry of a control type taken into the list (replacing the one it
  // had) and into what the rich pages read of the list.
  void RecordControlCommand(const CString& kind, const CString& key, const CString& command);
  void RemoveControlCommand(const CString& controlName);
  const std::vector<CtrlCommands>& GetControlCommands() const { return m_controlCommands; }
  void AddControlHelpId(const CString& controlName, const CString& helpIdText);
  const std::vector<ControlHelpIDs>& GetControlHelpTable() const { return m_controlHelpIds; }
  // A record with the three texts cut to their fields (the bytes after each
  // text are zero).
  static CtrlCommands MakeControlCommand(const CString& name, const CString& key, const CString& value);

  // ---- Upload tool and output-folder checks --------------------------------------------
  CString GetUploadToolFolder();
  BOOL IsUploadToolInstalled();
  void SendToUploadTool(const CString& projectPath);
  void UploadProject(int option);
  // The parameter text and ability name handed over for the compiler type.
  static CString MakeUploadParameters(int compilerType, const CString& projectPath, CString& ability);
  static BOOL IsFolderUnwritable(const CString& folder);
  static CString CheckOutputAccess(const CString& folder, const CString& outputFile);
  // Whether a compile of the project may write its output file: a file can
  // be made in the project's folder and the output file is not in use
  // (the reason when not, else empty).
  static CString CheckOutputWritable(const CString& projectPath, const CString& outputPath);
  // "Kestro..." (33248) and "Manage Address Book" (33252).
  void OnShowUploadTool();
  void OnManageAddressBook();
  // What an upload that finds no upload tool tells the designer (message
  // log and box).
  static constexpr const char* kUploadToolMissing =
      "The upload tool (Kestro) is not installed on this system: nothing was uploaded.";
  // The project document's upload (compile before upload, the compiled
  // file, the tool) goes through this shell while it lives: its compile
  // driver, its upload tool.
  void MakeUploadServices();
  // Compiles the project for an upload; 1 when it was compiled.
  int CompileForUpload(CPrjDoc& document);
  // The time the frame's compiles stamp on the files they write: now, or
  // what the clock given answers (one time for every compile of a run
  // whose output is compared byte for byte).
  void SetCompileClock(std::function<std::time_t()> clock) { m_compileClock = std::move(clock); }
  std::time_t GetCompileTime() const { return m_compileClock ? m_compileClock() : std::time(nullptr); }
  // Compiles the project with the program's compile driver, its report in
  // the output window; FALSE when it was not compiled (or a compile runs).
  BOOL CompileDocument(CPrjDoc& document);

  // ---- Small settings and utilities -------------------------------------------------------
  void ShowPngWarning(const CString& path);
  int GetPngWarningFlag(int which) const { return which == 0 ? m_bPngWarningSuppressed : m_bPngWarningShown; }
  void SetPngWarningFlag(int value, int which);
  static BOOL IsDirectUploadModel(const CString& model);
  int ReadGenerateCedFiles();
  int ReadClosePrjAfterSaveAs();
  void SetGraphicsTypeIndex(int index);
  int GetGraphicsTypeIndex();
  void SetLastGraphicsDir(const CString& path);
  CString GetLastGraphicsDir();
  void SetHardBtnWarning(int value);
  int GetHardBtnWarning() const { return m_nHardBtnWarning; }
  // The always-show-folders copy of the project tree.
  void SetShowFolders(int value) { m_nShowFolders = value; }
  int GetShowFolders() const { return m_nShowFolders; }
  // Whether the font family of a description ("Name" or "Name (remark)":
  // the part before the bracket, a blank before it included) is installed;
  // a face that stands in for it (Arial: Liberation Sans) counts.
  static BOOL IsFontInstalled(const CString& description);
  // Reads the object defaults of a panel type into the object when its
  // kind is one the defaults file may hold; 1 without reading for
  // other kinds; 0 when the panel-capability library cannot name the
  // panel database (or there is no settings record).
  // The panel is that of `project` (the project the object is made for),
  // whichever project is active; null: the panel type current now.
  int ApplyObjectDefaults(CDrawObj* object, const CObjectProject* project) override;
  int GetHbmResizeFlag() const { return m_nHbmResizeFlag; }
  void SetHbmResizeFlag(int value) { m_nHbmResizeFlag = value; }

  // ---- The main window's place -----------------------------------------------------------
  // The main window's rectangle when it first shows, inside the work area
  // of its monitor and no larger: the saved one while "Remember main window
  // size and position" (RestoreAppDims) is on, else the default size in the
  // middle. `maximized` says whether [MainWindow] Maximized asks for it
  // (only while the setting is on).
  CRect GetMainWindowStartRect(const CRect& workArea, BOOL& maximized) const;
  static constexpr int kDefaultMainWidth = 1280, kDefaultMainHeight = 860;
  // The frame was moved or resized: the flags are kept, and the rectangle
  // while the frame is neither minimised nor maximised.
  void NoteMainWindowPlace(const CRect& rect, BOOL maximized, BOOL minimized);
  const CRect& GetMainWindowRect() const { return m_rcMainWindow; }
  // Closing: unless the frame is minimised, the kept rectangle goes into
  // the settings (written with them at exit), and [MainWindow] Minimized
  // becomes "False" and Maximized "True" or "False".
  void SaveMainWindowState();

  // ---- Application INI accessors -------------------------------------------------------
  CString GetIniFilePath() const;
  CAppSettings* GetAppSettings() const { return m_pSettings.get(); }
  CPrjSettings* GetProjectSettings() const { return m_pProjectSettings.get(); }
  // The grid flag new projects start with (the project defaults).
  bool GetDefaultShowGrid() const;
  // The page size new projects start with (the project defaults' width
  // and height; the defaults' own 640 x 480 before the settings exist).
  CSize GetDefaultPageSize() const;
  // Creates the settings record and the project defaults on the INI path
  // and loads both.
  BOOL CreateSettings(const CString& iniPath);
  CString GetGraphicsFolderSetting();
  void SetGraphicsFolderSetting(const CString& folder);
  CString GetSoundFolderSetting();
  void SetSoundFolderSetting(const CString& folder);
  CString GetSwfFolderSetting();
  void SetSwfFolderSetting(const CString& folder);
  CString GetDspFolderSetting();
  void SetDspFolderSetting(const CString& folder);
  CString GetProjectsFolderSetting();
  CString GetProjectFolder();
  int GetAutoSavePeriod();
  int GetPagePropsLastIndex();
  void SetPagePropsLastIndex(int index);
  // The kind name of an object class id (the dialog-index keys).
  static CString GetObjectKindName(int classId);
  int GetObjectGraphicDlgIndex(int classId);
  void SetObjectGraphicDlgIndex(int classId, int index);
  int GetObjectDlgIndex(int classId);
  void SetObjectDlgIndex(int classId, int index);
  int GetObjectPropIndex(int classId);
  void SetObjectPropIndex(int classId, int index);
  CString GetCompilerPath();
  CString GetCompilerWarning();
  CString GetTemplateFolder();
  BOOL GetCompileOption();
  void SetCompileOption(BOOL on);
  BOOL ReadServerLogging();

  // ---- Shell commands and settings accessors ------------------------------------------------
  // Start-up settings.
  void EnableScrollOverride() { m_bScrollOverride = TRUE; }
  BOOL IsScrollOverride() const { return m_bScrollOverride; }
  void ReadQuibToolsFlag();
  BOOL IsDeveloperTools() const { return m_bDeveloperTools; }
  // The object display option ("&Morvisk", 33204): toggles it and stores
  // the new state.
  void OnObjectDisplayOption();
  BOOL GetObjDisplayOption() const { return m_bObjDisplay; }
  // The folder chooser of the device-database check.
  CString BrowseForFolder(const CString& title, const CString& initialFolder);

  // ---- Application commands ---------------------------------------------------------------
  // What an update handler gives a command.
  struct CommandState {
    BOOL decided = FALSE;  // FALSE: left as it is (quiet mode, or not the shell's rule)
    BOOL enabled = TRUE;
    BOOL checked = FALSE;
    BOOL removed = FALSE;  // the menu entry is taken out
  };
  // The state of one of the application's commands.
  CommandState UpdateCommand(UINT id);
  // Runs one of the application's commands; FALSE when the shell has no
  // handler for the id (the main frame routes it elsewhere).
  BOOL OnCommand(UINT id);
  // The application's commands as actions: one record per id the shell
  // handles, with its condition (what UpdateCommand answers; a command
  // whose state the shell leaves as it is answers so) and its handler
  // (what OnCommand runs).
  struct Action {
    UINT id = 0;
    std::function<CommandState(CQuorvelShell&)> update;
    std::function<void(CQuorvelShell&)> run;
  };
  static const Action* FindAction(UINT id);
  // "&Project Defaults..." (32906): the six values the dialog edits.
  struct ProjectDefaultsValues {
    int width = 0;
    int height = 0;
    int gridX = 0;
    int gridY = 0;
    int gridShown = 0;
    int snapToGrid = 0;
  };
  // The project-defaults dialog: edits the values; FALSE for Cancel.
  // Without windows there is none and the command changes nothing.
  void SetProjectDefaultsPrompt(std::function<BOOL(ProjectDefaultsValues&)> prompt) {
    m_projectDefaultsPrompt = std::move(prompt);
  }
  void OnProjectDefaults();
  // "&Theme Library..." (33164): the dialog gets the default panel type
  // and answers the panel type chosen in it. Without windows there is none.
  void SetThemeLibraryPresenter(std::function<CString(const CString&)> presenter) {
    m_themeLibraryPresenter = std::move(presenter);
  }
  void OnThemeLibrary();
  BOOL IsThemeLibraryOpen() const { return m_bThemeLibraryOpen; }
  // "Set Kelvo Graphics Default Layout" (33299): asks first; the bar layout
  // itself is the main frame's.
  void OnResetDefaultLayout();
  void SetDefaultLayoutHandler(std::function<void()> handler) { m_defaultLayoutHandler = std::move(handler); }
  // The main frame's hiding (false) and showing again (true) of all its
  // bars, for the embedded mode of the configuration tool.
  void SetAllBarsHandler(std::function<void(bool show)> handler) { m_allBarsHandler = std::move(handler); }
  // The Kelvo Graphics control browser follows the active project: its
  // controls are offered (true) only while that project has rich-control
  // pages. The handler is the main frame's bar.
  void UpdateFlashControlBrowser();
  void SetControlBrowserFollower(std::function<void(bool richPages)> follower) {
    m_controlBrowserFollower = std::move(follower);
  }

  // ---- Opening project files --------------------------------------------------------------
  // Results of OpenProjectFile.
  static constexpr int kOpened = 0;
  static constexpr int kRefused = -7;
  static constexpr int kNoTemplate = -10;
  static constexpr int kAlreadyOpen = -14;
  static constexpr int kNewerVersion = -16;
  static constexpr int kConfigToolFailure = 2;
  // Opens a project, a template or a project archive; an opened project
  // (or one open already) becomes the active document. The follower (null:
  // none) hears the open's texts and progress and may stop it.
  int OpenProjectFile(const CString& path, const CString& panelType = CString(), BOOL trial = FALSE,
                      qv::document::IProjectOpenFollower* follower = nullptr);
  // "&Project" (File New): the new-project dialog of the document template
  // names the project and its panel type; the new project becomes active.
  // The result of OpenProjectFile.
  int OnNewProject();
  // Whether the New Project command runs.
  BOOL IsNewProjectRunning() const { return m_bNewProjectRunning; }
  // The document opened or found by the last OpenProjectFile.
  CPrjDoc* GetLastOpenedDocument() const { return m_pLastOpened; }
  // What the projects of this shell reach above the document (its frame
  // fills the windows' part); handed to the document template.
  qv::document::ProjectContext& GetProjectContext() { return m_projectContext; }
  // The rich-page state of this shell's program, which its projects' rich
  // pages and its frame's windows share.
  FlashAppState& RichPageState() const { return *m_projectContext.richPages; }
  // The theme library folder and the graphic pool of this shell's program,
  // which its projects, its theme dialogs and the configuration tool's
  // requests share.
  qv::themes::CProgramThemes& ProgramThemes() const { return *m_projectContext.programThemes; }
  // The rich-page controls last copied in this shell's program.
  qv::document::CopiedRichControls& RichClipboard() const { return *m_projectContext.richClipboard; }
  // The document template (owned by the program; null without one).
  void SetDocTemplate(CQPCDocTemplate* docTemplate);
  // The names of the registered document templates, in order.
  const std::vector<CString>& GetDocTemplateNames() const { return m_docTemplateNames; }
  void RegisterDocTemplates();
  CString GetSelectedPanelType() const;
  BOOL IsImportingQvz() const;
  // Whether a template is being opened.
  BOOL IsOpeningTemplate() const;
  // Clears the two scrolling values of the text of every state of objects
  // read from files older than 3800, on panels whose horizontal-scrolling
  // support is 2.
  static void PrepareHorizontalScrolling(CPrjDoc* project);

  // ---- Pages, themes and page groups of open projects ---------------------------------------
  // The page of that name in the open project saved at the path; when the
  // project has no such page its page list is written to "qvp_error.txt" in
  // the working folder. Null when no open project has the path.
  CPrjItem* FindPageInProject(const CString& projectPath, const CString& pageName);
  // Copies the named pages of the open source project into the open target
  // project, with their resources: 0, -10 when either project is not open
  // (paths compared without regard to case), -13 when a name is no page of
  // the source; every name is checked before anything is copied. A copy
  // whose name the target has already takes a free one. Unless the list
  // has them or the flags skip them, the target also gets the panel's
  // system bar, docking release and page-group indicator pages it lacks.
  int CopyPagesBetweenProjects(const std::vector<CString>& names, const CString& sourcePath, const CString& targetPath,
                               BOOL skipSystemBar, BOOL skipTemplates);
  int CopyPage(const CString& name, const CString& sourcePath, const CString& targetPath) {
    return CopyPagesBetweenProjects({name}, sourcePath, targetPath, FALSE, FALSE);
  }
  // The panel's special pages a page copy brings along: each is imported
  // into the open target project from the panel's template project (the
  // source project itself in wizard mode) only when the target lacks it
  // (a system bar page; a docking release page; the page-group indicator)
  // and both projects are open.
  void ImportSystemBarIfMissing(const CString& sourcePath, const CString& targetPath);
  void ImportDockingPageIfMissing(const CString& sourcePath, const CString& targetPath);
  void ImportPageGroupIndicatorIfMissing(const CString& sourcePath, const CString& targetPath);
  // Each embedded application of the target takes the settings of the
  // source's application of the same type (the type itself stays), in the
  // target's order until one has no counterpart; the target is marked so
  // that later copies leave its settings alone.
  static void CopyEmbeddedAppSettings(CPrjDoc& source, CPrjDoc& target);
  // A page copied into a project with another theme takes that project's
  // theme: every object its styles' looks, the page its page style. The
  // sound manager page is left alone.
  static void ApplyThemeToCopiedPage(CPrjItem& page);
  // The image an object made in another project names, brought into the
  // destination: the destination's own image of that file name, else the
  // source project's image copied into it (null when the name is empty or
  // no picture, the source path empty or an automatic save, or the source
  // has no such image). A source that is not open is asked for (see
  // SetProjectLocationPrompt) unless the application's no-prompt flag or
  // built-in-image mode is on (then only the destination is looked in), in
  // wizard or quiet mode, or without windows; Cancel gives null. A project
  // opened for it is closed again when the designer chose so, and the
  // project that was active before stays active.
  CObjectResource* ImportImageFromProject(CObjectProject* destination, const CString& sourcePath,
                                          const CString& imageName) override;
  // "Open Project Resource": the project to open for a needed resource and
  // whether to close it again afterwards, preset with the source project's
  // path; nothing for Cancel.
  struct ProjectLocation {
    CString path;
    BOOL closeAfter = FALSE;
  };
  void SetProjectLocationPrompt(std::function<std::optional<ProjectLocation>(const ProjectLocation&)> prompt) {
    m_projectLocationPrompt = std::move(prompt);
  }
  // Copies the theme set of one project into another, opening either when
  // it is not open; 0, or -7 when a project is still not open or has no
  // theme manager (or its theme record cannot be read).
  int CopyTheme(const CString& sourcePath, const CString& destinationPath);
  // The name for a new page group: "Group N" with the first free N (names
  // compared ignoring case) without asking when the project has 32 groups
  // or more, else what the name dialog answers (empty when cancelled or
  // when the name is taken).
  CString GetNewPageGroupName(CPrjDoc* document);
  // The new-name dialog (proposal, mode) -> the name entered, or nothing for
  // Cancel. Without windows there is none: the dialog counts as cancelled.
  void SetNamePrompt(std::function<std::optional<CString>(const CString&, int)> prompt) {
    m_namePrompt = std::move(prompt);
  }
  // Asks for a name in that dialog (mode 7: a page group's).
  std::optional<CString> PromptName(const CString& proposal, int mode) {
    if (!m_namePrompt) return std::nullopt;
    return m_namePrompt(proposal, mode);
  }

  // ---- New pages and folders of the project tree ---------------------------------------------
  // The project tree (default: the folder model read from page names, its
  // selection set by whoever drives it).
  qv::shell::IProjectTree& ProjectTree() { return *m_projectTree; }
  void SetProjectTree(std::unique_ptr<qv::shell::IProjectTree> tree);
  // The number to put after the base name of a new folder: the depth when
  // no child of the selected item is called name, else the search goes on
  // with "<baseName> (depth + 1)"; -1 when no tree item is selected.
  int FindFreeFolderNumber(int depth, const CString& name, const CString& baseName);
  // "New Folder": asks for the name ("New Folder", "New Folder (n)"
  // proposed); "a/b" makes one folder "[a] [b]" (below the selected
  // folder) shown as b, recorded as one undo step. The document null: the
  // active project.
  void CreateProjectFolder(CPrjDoc* document);
  // A new item of the active project below the folder path: a placeholder
  // the tree shows for a moment, or (without the flag) a folder.
  CPrjItem* AddTreePlaceholderItem(const std::vector<CString>& folderPath, BOOL placeholder);
  // The default name offered to a new page (kind 5: window layout; popup:
  // popup window; else page or subpage, prefixed with "[folder] " for each
  // folder of the tree's selection): the first number from the base
  // number on whose name no page has and no undo step holds. The number
  // used is given back through number.
  CString FindDefaultPageName(CPrjDoc& document, int kind, BOOL subpage, BOOL popup, int* number = nullptr);
  // The folder prefix of the project tree's selection in the document:
  // "[folder] " for each folder from the root down.
  CString GetFolderPrefix(CPrjDoc& document);
  // What the new-page dialog is given and answers.
  struct NewPageRequest {
    CString defaultName;
    int kind = 0;
    BOOL subpage = FALSE;
    BOOL popup = FALSE;
    int folderOption = 0;
    BOOL presetLayouts = FALSE;  // the panel's preset page dialog
    int width = 0, height = 0;   // the project's page size
    // With preset layouts: the dialog's model, opened; the window shows
    // its layouts and selects the designer's choice in it. The shell makes
    // the name from the choice after OK.
    qv::shell::CNewPresetPage* presetPage = nullptr;
  };
  struct NewPageAnswer {
    CString name;
    int width = 0, height = 0;
    CString description;
  };
  // The new-page dialog; nothing for Cancel. Without windows there is
  // none: only pages given a name are created.
  void SetNewPagePrompt(std::function<std::optional<NewPageAnswer>(const NewPageRequest&)> prompt) {
    m_newPagePrompt = std::move(prompt);
  }
  // The theme style name of the active project, resources or page view,
  // which a new page takes; the view's name goes back to "None" as it is
  // taken. Empty (or "None") when no such view is active; none without
  // windows.
  void SetActiveViewThemeStyleSource(std::function<CString()> source) { m_activeViewThemeStyle = std::move(source); }
  // The theme style a new page takes: the project tree's pending one, else
  // the active view's; the page gets the style's name and background when
  // the project's theme has a page style of that name.
  void ApplyNewPageThemeStyle(CPrjItem& page);
  // Shows a page in its editor window (the main frame's; none without
  // windows).
  void SetPageViewOpener(std::function<void(CPrjDoc&, CPrjItem&)> opener) { m_pageViewOpener = std::move(opener); }
  // With a document: shows its active page. Without: creates a page in the
  // active project (kind 5 window layout, 6 the default window layout,
  // else a page, subpage or popup window) under the name, or under the
  // name the dialog gives (the first free default name proposed), records
  // it for undo (not the default window layout), puts it into the project
  // tree and shows it. folderOption takes the always-show-folders setting
  // before the dialog is asked.
  void OpenPageView(CPrjDoc* document, BOOL subpage, BOOL popup, int& folderOption, int kind, const CString& name,
                    int unused = 0);
  // "Pa&ge" (32798), the tool bar's new page (33290), "S&ubpage" (32870)
  // and "Popup Window" (33239): the memory and open-page checks, then a
  // new page, subpage or popup window.
  void OnNewPage(BOOL subpage, BOOL popup = FALSE);

  // ---- Project archive extraction ----------------------------------------------------------
  // Unpacks a project archive (".qva") beside itself; the path of the
  // project file it held, or empty.
  CString ExtractProjectArchive(const CString& archivePath);
  // "<folder><T>/<T><X>", or the first free "<folder><T>/<T>_<n><X>";
  // "<folder><T>" with folderOnly.
  static CString MakeUniqueFilePath(const CString& folder, const CString& fileName, BOOL folderOnly);
  // The largest entry and the largest content of all entries together
  // that archive extraction and package import accept (256 MiB each, the
  // bounds of every unpacker of the toolset); settable for tests.
  void SetArchiveLimits(std::uint64_t maxEntry, std::uint64_t maxTotal) {
    m_nMaxArchiveEntry = maxEntry;
    m_nMaxArchiveTotal = maxTotal;
  }

  // ---- Compiled-package import ---------------------------------------------------------------
  // "Import Project QVZ" (61929): unpacks a ".qvz" package beside itself
  // (entry names confined, sizes bounded, every entry whole or nothing),
  // reads its "swf/Environment.xml" and creates a project for the panel
  // type named there. A refused or damaged package leaves nothing behind;
  // each step and failure is written to the output window.
  void OnImportProjectPackage();
  // The package chooser (the open-file dialog in the initial folder); the
  // chosen path, nothing for Cancel. Without windows there is none.
  void SetPackageChooser(std::function<std::optional<CString>(const CString& initialFolder)> chooser) {
    m_packageChooser = std::move(chooser);
  }
  // "Generate Project Document from QVZ" (32992): refused with its warning
  // while a project is open (CheckNoProjectOpen, TRUE then); else the
  // display and report settings are kept aside and the package is
  // imported from a copy in the temporary folder. TRUE when the import
  // made the project to report: the documentation request then stays set
  // (IsDocumentationRequested) until the report command ends it (which
  // restores the settings); on any other way out they are restored here.
  BOOL CheckNoProjectOpen();
  BOOL OnDocumentProjectPackage();
  BOOL IsDocumentationRequested() const { return m_bDocumentationRequested; }
  // Shows a folder in the desktop's file manager.
  void OpenFolderInFileManager(const CString& folder);
  void EndDocumentationRequest() { m_bDocumentationRequested = FALSE; }
  // The package chosen by the last import, and the project it made (empty
  // when it made none).
  const CString& GetReportedPackagePath() const { return m_strReportedPackage; }
  const CString& GetImportedProjectPath() const { return m_strImportedProject; }
  // The embedded application named by an application package's panel type.
  const CString& GetImportedAppName() const { return m_strImportedAppName; }
  // The largest "Environment.xml" read (16 MiB).
  static constexpr std::uint64_t kMaxEnvironmentBytes = 16ull << 20;

  // ---- Help, documentation and web links --------------------------------------------------
  // The help context id as opened (9000 added for Flash-container
  // projects unless noOffset; the fixed remaps applied).
  static int MapHelpId(int id, BOOL flash, BOOL noOffset);
  void OpenHelpTopic(int id, BOOL flash = FALSE, BOOL noOffset = FALSE);
  void OnHelpContents();
  void SetPromptContext(int id) { m_nPromptContext = id; }
  void OpenControlsDocumentation(const CString& controlType);
  void OnDatabaseHelp();
  void OnReleaseNotes();
  void OnMakerWebSite();
  void OnWhatsNew();
  void OnDesignCenter();
  int GetLastHelpId() const { return m_nLastHelpId; }
  // Set when help opens; the main frame clears it when the program is
  // activated again, so one F1 opens help once.
  BOOL m_bHelpGuard = FALSE;

  // ---- Start-up and command-line actions ---------------------------------------------------
  // Whether a display is present ($DISPLAY or $WAYLAND_DISPLAY).
  static bool HasDisplay();
  // The start-up sequence on the command line's arguments; FALSE ends the
  // program before its message loop.
  BOOL InitInstance(int argc, const char* const* argv);
  // Runs the command-line action on the opened project; the action's
  // result (FALSE: it failed, the reason on standard error).
  BOOL RunCommandLineAction(CParseCommandLineInfo& info);
  const CParseCommandLineInfo& GetCommandLine() const { return m_cmdInfo; }
  // Files dropped on the main window are opened, unless the configuration
  // tool started the program (embedded or automated).
  BOOL AcceptsDroppedFiles() const { return !m_cmdInfo.m_bRunEmbedded && !m_cmdInfo.m_bRunAutomated; }
  // The whole program: start-up, the action, exit. The exit status.
  int Run(int argc, const char* const* argv);
  void DetectUiLanguage(int ansiCodePage, int oemCodePage);
  const CString& GetUiLanguage() const { return m_strUiLanguage; }
  BOOL CheckDeviceDatabase();
  // Whether start-up shows the splash: [Startup] SplashScreen of the
  // application INI file (default "Yes") begins with 'Y' or 'y'.
  BOOL WantsSplash() const;

  // ---- One instance per user and display ------------------------------------------------
  // The main window's private message that says a later start handed over
  // its file name (the receiver takes them with TakeHandedOverFiles).
  static constexpr UINT kMsgCopyData = 0x004A;
  // Run by start-up when this run makes windows: true when this is the
  // first instance (or the instance folder cannot be used, which is told on
  // the error stream and lets the program run alone). False for a later
  // start, which has handed its file name (made absolute) to the running
  // instance and ends with status 0 without saving settings.
  BOOL CheckSingleInstance();
  // The first instance listens for later starts once its main window is
  // there; each file name handed over is queued and the main window gets
  // kMsgCopyData.
  void ListenForLaterStarts();
  // The file names (as the later starts sent them) since the last call.
  std::vector<CString> TakeHandedOverFiles();
  // The folder and name of the instance lock (tests set their own folder).
  void SetInstanceFolder(const std::string& folder) { m_instanceFolder = folder; }
  std::string GetInstanceFolder() const;
  static std::string InstanceName();

  BOOL IsUnattended() const { return m_bUnattended; }
  BOOL IsCloseRequested() const { return m_bCloseRequested; }
  // Asks the main window to close (without one: marks the run to end).
  void RequestClose();
  // Closing the program with its open projects:
  //  1. every modified template: its first-page check, then "Do you want to
  //     save the changes you made to project %s ?" (Yes, No, Cancel);
  //  2. every other project asks as its own close does (Yes saves, No
  //     drops the changes, Cancel keeps everything open);
  //  3. only when every project agreed are they closed.
  // A Cancel, a refused first-page check or a save that fails keeps every
  // project open with its changes (a failed save is never taken as done).
  // TRUE when the projects were closed and the program may end.
  BOOL CloseProjectsForExit();
  int GetFileVersionNumber() const { return m_nFileVersion; }
  int GetProductVersionNumber() const { return m_nProductVersion; }
  int GetMajorVersionNumber() const { return m_nMajorVersion; }
  int GetUiControlsVersion() const { return m_nUiControlsVersion; }
  UINT GetPageClipFormat() const { return m_nPageClipFormat; }
  // Where messages of a command-line run go (standard error by default).
  void SetErrorStream(std::FILE* stream) { m_err = stream; }
  // The projects' reports of errors and warnings (ProjectContext::report)
  // go to the caller the program works for (CUnattendedBoxes), else to the
  // error output: the default, and what a frame puts back when its
  // windows, which show them meanwhile, go.
  void ReportProjectsToErrorOutput();

  // ---- Flags --------------------------------------------------------------------------------
  BOOL m_bSecondInstance = FALSE;
  // A later start that handed its command line to the running instance.
  BOOL m_bHandedOver = FALSE;
  BOOL m_bDebugFlash = FALSE;
  BOOL m_bIgnoreVersion = FALSE;
  BOOL m_bMemoryCheck = FALSE;
  BOOL m_bExtraFunctions = FALSE;
  int m_nSoundLengthLimit = 11000;
  BOOL m_bViewRedrawPending = FALSE;

 private:
  // The records FindAction looks the ids up in.
  static std::vector<Action> MakeActions();
  std::function<std::optional<int>()> m_selectionHelpId;
  std::string m_instanceFolder;
  std::mutex m_handOverMutex;
  std::vector<CString> m_handedOver;
  // After what its listener uses, so that it stops first.
  std::unique_ptr<qvui::CSingleInstance> m_instance;

  void ReportError(const CString& text);
  // The same of a text in UTF-8 as it came (a command-line argument the
  // code page cannot hold), written unchanged.
  void ReportErrorAsGiven(const std::string& text);
  // An error or warning of the shell's own work (icon MB_ICONWARNING ...):
  // it goes the projects' reports' way (ProjectContext::report), shown by a
  // frame, else heard by the caller or written to the error output.
  void Report(const CString& text, UINT icon);
  void ReportUploadToolMissing();
  CString ReadControlsValue(const char* valueName);
  BOOL RunSaveAs(CPrjDoc* document, CParseCommandLineInfo& info);
  BOOL RunSetIpId(CPrjDoc* document, CParseCommandLineInfo& info);
  BOOL RunCompile(CPrjDoc* document);
  int m_nExitStatus = 0;
  void WriteRecentFileList();
  CString MaskSecrets(const char* text) const;

  CQuorvelApp& m_app;
  // The main window's place as the frame reports it.
  CRect m_rcMainWindow{0, 0, 640, 480};
  BOOL m_bMaximized = FALSE;
  BOOL m_bMinimized = FALSE;
  std::unique_ptr<CAppSettings> m_pSettings;
  std::unique_ptr<CPrjSettings> m_pProjectSettings;
  std::unique_ptr<qv::shell::IOutputWindow> m_output;
  std::unique_ptr<qv::shell::ICompileDriver> m_compileDriver;
  std::unique_ptr<qv::shell::IUploadTool> m_uploadTool;
  std::unique_ptr<qv::shell::IProjectProperties> m_projectProperties;
  std::unique_ptr<qv::shell::IUrlOpener> m_urlOpener;
  std::unique_ptr<qv::shell::IFolderChooser> m_folderChooser;
  std::unique_ptr<qv::shell::ISystemLocale> m_systemLocale;
  std::unique_ptr<qv::shell::IProjectTree> m_projectTree;
  IMemoryGauge* m_memoryGauge = nullptr;
  qv::shell::IMainFrameHost* m_mainFrameHost = nullptr;
  std::unique_ptr<qv::automation::CAutomationObject> m_automation;
  std::unique_ptr<qv::automation::CToolWindowHost> m_toolWindowHost;
  BOOL m_bWindows = FALSE;
  std::function<IMemoryGauge*()> m_gaugeFactory;
  std::function<BOOL(const CString&)> m_pngWarningPresenter;
  std::function<std::optional<ProjectLocation>(const ProjectLocation&)> m_projectLocationPrompt;
  std::function<MemoryStatus()> m_memoryReader;
  std::function<std::optional<CString>(const CString&, int)> m_namePrompt;
  std::function<std::optional<NewPageAnswer>(const NewPageRequest&)> m_newPagePrompt;
  std::function<std::time_t()> m_compileClock;
  std::function<CString()> m_activeViewThemeStyle;
  std::function<void(CPrjDoc&, CPrjItem&)> m_pageViewOpener;
  std::function<std::optional<CString>(const CString&)> m_packageChooser;
  CString m_strImportedAppName;
  BOOL m_bDocumentationRequested = FALSE;
  CString m_strReportedPackage, m_strImportedProject;
  std::function<BOOL(ProjectDefaultsValues&)> m_projectDefaultsPrompt;
  std::function<CString(const CString&)> m_themeLibraryPresenter;
  std::function<void()> m_defaultLayoutHandler;
  std::function<void(bool show)> m_allBarsHandler;
  std::function<void(bool richPages)> m_controlBrowserFollower;
  std::function<void()> m_controlLibraryReloaded;
  BOOL m_bThemeLibraryOpen = FALSE;
  std::FILE* m_err;

  CQPCDocTemplate* m_pDocTemplate = nullptr;
  // The tab positions the program's property dialogs closed on, for the
  // session; its objects reach them through the context's dialogs.
  qv::objects::CDialogPositionMemory m_dialogPositions;
  // What the projects of this shell reach above the document, handed to
  // the document template.
  qv::document::ProjectContext m_projectContext;
  std::vector<CString> m_docTemplateNames;
  CPrjDoc* m_pLastOpened = nullptr;
  CParseCommandLineInfo m_cmdInfo;

  CString m_strDocumentKind;
  CString m_strStoredThemePath;
  CString m_strUiLanguage;
  std::vector<CtrlCommands> m_controlCommands;
  std::vector<ControlHelpIDs> m_controlHelpIds;
  std::unique_ptr<CFlashCtrlHost> m_flashCtrlHost;
  std::unique_ptr<CFlashCtrlMgr> m_flashCtrlMgr;
  std::unique_ptr<CPivraPkgMgr> m_pivraPkgMgr;
  std::vector<CString> m_secrets;
  HWND m_hFeedbackDialog = nullptr;

  BOOL m_bWizardEmbedded = FALSE;
  BOOL m_bNewProjectRunning = FALSE;
  BOOL m_bReplyReceived = TRUE;
  BOOL m_bDebugLog = FALSE;
  BOOL m_bPngWarningSuppressed = FALSE;
  BOOL m_bPngWarningShown = TRUE;
  BOOL m_bObjDisplay = TRUE;
  BOOL m_bScrollOverride = FALSE;
  BOOL m_bDeveloperTools = FALSE;
  BOOL m_bUnattended = FALSE;
  BOOL m_bCloseRequested = FALSE;
  BOOL m_bClassRegistered = FALSE;
  BOOL m_bUploadServersStarted = FALSE;
  BOOL m_bWarningInProgress = FALSE;
  BOOL m_bMemoryMessageShowing = FALSE;
  BOOL m_bPageMessageShowing = FALSE;
  int m_nOpenPageLimit = 16;
  BOOL m_bIdleDone = TRUE;
  int m_nPageOpenSteps = 0;
  const void* m_pageQueueOwner = nullptr;
  std::function<void()> m_pageQueueCanceller;
  int m_nOpenPageCount = 0;
  int m_nLastReportedPageCount = 0;
  int m_nHardBtnWarning = 1;
  int m_nHbmResizeFlag = 0;
  int m_nShowFolders = 1;
  int m_nPromptContext = 0;
  int m_nLastHelpId = 0;
  int m_nFileVersion = 0;
  int m_nProductVersion = 0;
  int m_nMajorVersion = 0;
  int m_nUiControlsVersion = 0;
  UINT m_nPageClipFormat = 0;
  std::uint64_t m_nMaxArchiveEntry = 256ull << 20;
  std::uint64_t m_nMaxArchiveTotal = 256ull << 20;
};
