// What a project reaches above the document library, handed down by its
// owner: the shell fills one for the projects it opens and hands it to its
// document template, which hands it to every project it makes or takes
// over. What it names stays its owner's and outlives the projects; two
// shells (two frames) each give their projects their own. A project made
// without one (tests, the command line, the scratch projects of some
// dialogs) reaches none of it, and what needs it says so.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvdocument/windowservices.h"
#include "qvobjects/objectdialogs.h"
#include "qvpanelcaps/panelref.h"
#include "qvprogress/progresswnd.h"
#include "qvthemes/thememgrdialogs.h"

class CFlashCtrlMgr;
struct FlashAppState;
class CScriptEngineHooks;
class CScriptPackageSource;
class IKelvoWindows;
class CModelHost;
class CConfigToolLink;
class CQuorvelApp;
class CPrjDoc;
class CProgressWnd;
class CSoundPlayer;
struct AddDeviceRequest;
struct DSPParam;

namespace qv::themes {
class CProgramThemes;
}

namespace qv::document {

class CDataSourceRemoval;
struct CopiedRichControls;
struct PagePropertySheet;

// What the upload needs of the layers above the document: the compile of a
// project (1 when it succeeded), the path of its compiled file, whether
// the upload tool is installed and the upload request (the text handed to
// the tool). Without them nothing compiles and no tool is installed.
struct UploadServices {
  std::function<int(CPrjDoc&)> compile;
  std::function<CString(CPrjDoc&)> compiledFilePath;
  std::function<BOOL()> uploadToolInstalled;
  std::function<void(const CString&)> requestUpload;
};

// What the frame's windows lend the import of device files into a
// project's data sources; a missing dialog cancels it.
struct DspImportHooks {
  std::function<bool(CPrjDoc&, AddDeviceRequest&)> addDeviceDialog;
  std::function<void(const CString& groupName, int position)> addCategory;
  std::function<void(const DSPParam& record)> generateControl;
  std::function<void()> refreshControlBar;
  // Removes the library's categories of data-source controls whose names
  // begin with the prefix, with their controls.
  std::function<void(const CString& prefix)> unloadControls;
  // The slot count the library's DSPDataSource control carries; false
  // without one.
  std::function<bool(int& slots)> dataSourceSlots;
};

// One installed theme: its file name and its full path.
using InstalledTheme = std::pair<CString, CString>;

// The themes of the shell's control library and the theme questions of
// its frame. Without a source no theme is installed; without a chooser a
// new project takes the first installed theme and a missing theme stays
// as it is.
struct ThemeServices {
  // The installed themes, in the library's order.
  std::function<std::vector<InstalledTheme>()> installed;
  // The package file of an installed user theme of that file name (no
  // regard to case; empty for a system theme or one not installed).
  std::function<CString(const CString& fileName)> userPackage;
  // The theme of a new Kelvo Graphics project (its file name, or empty
  // for the first installed theme).
  std::function<CString(const std::vector<InstalledTheme>&)> chooseForNewProject;
  // The replacement of a theme a project names that is not installed,
  // asked with the prompt given: its file name, or empty for none.
  std::function<CString(const CString& prompt, const std::vector<InstalledTheme>&)> chooseReplacement;
  // Reads the installed themes and controls again (the library and the
  // control browser that shows it); the number of items read.
  std::function<int()> reloadControlLibrary;
};

// The Kelvo Graphics player and controls the program has installed, as its
// shell found them when it loaded its control library: the player is the
// program's own page container, the controls are the library whose
// manifest names its version (dotted, such as 2.12.16.00). A project made
// without an owner that filled it in has no installation to be checked
// against, and its Kelvo Graphics projects are not refused for one.
struct InstalledKelvoControls {
  bool known = false;
  bool playerInstalled = false;
  bool controlsInstalled = false;
  CString version;
  // The program's ignore-version switch: the version is not checked.
  bool ignoreVersion = false;
};

struct ProjectContext {
  // The shell's control library, where the data sources put the controls
  // made for their parameters; null without one.
  CFlashCtrlMgr* controlLibrary = nullptr;
  // The design-time script engine that runs the design scripts of the
  // projects' scripted controls (the frame's script host), and the
  // installed scripted-control packages the controls are read with (the
  // shell's package manager). Without an engine no design script runs;
  // without packages a control read from a project keeps the package
  // record it was saved with (none is looked up).
  CScriptEngineHooks* scriptEngine = nullptr;
  CScriptPackageSource* scriptPackages = nullptr;
  // The program's control-command list, where a control schema's
  // double-click setting of a control type is recorded (its kind, the
  // property's key and the command). Without it the project's message log
  // says what was not recorded.
  std::function<void(const CString& kind, const CString& key, const CString& command)> recordControlCommand;
  // The installed Kelvo Graphics player and controls a Kelvo Graphics
  // project needs to be made or opened (CPrjDoc::CheckKelvoGraphicsSupport).
  InstalledKelvoControls kelvoControls;
  // The shell's compile and upload tool.
  UploadServices upload;
  // The frame's subpage-reference manager: shown for the pages (names)
  // that refer to a subpage being deleted, it answers one of the
  // SubpageRefChoice results (qvdocument/pageops.h). Without it (and in
  // quiet mode) the dialog's preselected choice, deleting the references,
  // is taken.
  std::function<int(const CString& subpage, const CStringArray& referringPages)> subpageRefManager;
  // The frame's part of the device-file import.
  DspImportHooks dspImport;
  // The program's sound output, on which the project's sounds are
  // previewed (shared by the frames of the program; a preview that is
  // still open when it goes stops with it). Without it nothing plays and
  // the preview says so.
  std::shared_ptr<CSoundPlayer> soundPlayer;

  // The frame's windows: the busy window, the join manager, the page
  // editors, the project tree and views, the property grid, the theme
  // style dialogs and the status bar.
  WindowServices windows;
  // The shell's installed themes and the frame's theme questions.
  ThemeServices themes;
  // The frame's dialogs of the project theme manager's questions (a new
  // style's name, a redefinition, an INI theme's conversion), handed to the
  // manager of each project.
  ThemeStyleDialogs themeStyleDialogs;
  // The frame's property grid, message log and page views as the rich
  // pages' manager of each project uses them (null: no windows).
  IKelvoWindows* kelvoWindows = nullptr;
  // The frame's dialogs that a project's own operations show. Without
  // them the operation says there is no window for it (the first-page
  // question falls back to the program's message box).
  // The controls a deletion of data sources affects, shown before
  // anything goes: true when the designer chose OK.
  std::function<bool(CDataSourceRemoval&)> dataSourceRemoval;
  // "No Page Marked As First": IDOK lets the project tag the first page of
  // its list, IDCANCEL sends the designer back.
  std::function<int()> markPageAsFirst;
  // A page's "Page Properties" sheet, shown modally: IDOK or IDCANCEL.
  std::function<int(PagePropertySheet&)> pagePropertySheet;
  // The program's message box for what a project's objects ask the
  // designer (the ID* answer of the MB_* style). Without it a question
  // takes the safe answer and is written into the project's message log.
  // What they tell him is a report (below).
  std::function<int(const CString& text, UINT style)> askDesigner;
  // The frame's dialogs of the project's objects (their property dialogs,
  // navigation dialogs, list sheets and the feedback warning).
  qv::objects::ObjectDialogServices objectDialogs;
  // Where the project's operations report an error or a warning for the
  // designer to read: its text and its icon (MB_ICONERROR, MB_ICONSTOP,
  // MB_ICONWARNING, MB_ICONEXCLAMATION, MB_ICONINFORMATION or none,
  // MB_OK). The frame shows it on its main
  // window; the shell of a run without windows writes it to its error
  // output. Without one the text is a line of the project's message log
  // (CPrjDoc::Report).
  std::function<void(const CString& text, UINT icon)> report;
  // The program's services for the project's objects: its settings file,
  // its windows' questions and grid, the configuration tool it works for,
  // the object defaults of the project's panel (CObjectProject::
  // GetModelHost). Without one the objects take the answers of a program
  // without windows and settings.
  CModelHost* modelHost = nullptr;
  // The program the project belongs to: its open projects and the active
  // one, its settings file, the configuration tool it works for, the
  // project pages are copied from and its program-wide modes (wizard
  // mode, an internal operation, a page import). The shell hands its own
  // program; a project reaches it through CPrjDoc::GetProgram, a view or
  // a window model through its document. Without one (the scratch
  // projects of dialogs) the project has a program of its own, with the
  // default settings, no tool link and wizard mode off.
  CQuorvelApp* program = nullptr;
  // The program's rich-page state, shared by the containers of all its
  // projects' rich pages: the control folders, the debug-log switch, the
  // marks of a project-wide operation and of the pause after re-activation,
  // the control commands kept per control type and the grid's marks. The
  // shell hands its own; a project reaches it through
  // CPrjDoc::RichPageState, and holds it while it is open (a project can
  // outlive its shell). Without one the project keeps a state of its own,
  // empty at first (no control folders, nothing marked).
  std::shared_ptr<FlashAppState> richPages;
  // The program's theme library folder and the pool of theme graphics its
  // projects' themes share. The shell hands its own; a project reaches it
  // through CPrjDoc::GetProgramThemes and holds it while it is open, so
  // that its theme's shared graphics outlive the shell that goes first.
  // Without one the project keeps a library of its own (the registry's
  // "Theme Path", else the settings folder's themes) and shares no graphic
  // with another project.
  std::shared_ptr<qv::themes::CProgramThemes> programThemes;
  // The rich-page controls last copied in the program, which every project
  // of the program pastes from (never the system clipboard): the shell
  // hands its own; a project reaches it through CPrjDoc::RichClipboard and
  // holds it while it is open. Without one the project copies to and
  // pastes from a clipboard of its own.
  std::shared_ptr<CopiedRichControls> richClipboard;
  // The program's message log window: each line of the project's message
  // log as it comes (CPrjDoc::LogMessage). Without it the lines stay in the
  // project's log alone.
  std::function<void(const CString& line)> messageLog;
  // How a progress window's last text stays in view before it closes, for
  // the time in ms (CPrjDoc::HoldProgressFor). Without it the window's
  // events are let through for that long while it is on screen.
  std::function<void(CProgressWnd& window, int ms)> progressHoldPause;
  // Told as the project closes, once its pages have closed with it and it
  // has left the program's open projects: the owner counts again the pages
  // its projects have open (the program's budget of open pages).
  std::function<void()> projectClosed;
  // The frame's progress windows: the view of every progress window the
  // project's operations and the shell's commands open. Without it a
  // progress window shows nothing and is never cancelled.
  qv::ProgressWndViewMaker progressViews;
};

// The program a project belongs to: its context's, or for a project made
// without one a program of the project's own (its settings, tool link and
// wizard mode the defaults, never another program's).
CQuorvelApp& ProgramOf(const CPrjDoc& project);
// The same for a project that may be none: no project has no program.
CQuorvelApp* ProgramOf(const CPrjDoc* project);
// What a project's program answers, and for no project what a program of
// none answers: no tool link (none driving it), not in wizard mode, and
// no settings file (every setting reads its default).
CConfigToolLink* ToolLinkOf(const CPrjDoc* project);
CConfigToolLink* DrivingToolOf(const CPrjDoc* project);
bool IsWizardModeOf(const CPrjDoc* project);
CString SettingsFileOf(const CPrjDoc* project);
// The panel a project's work asks about (CPrjDoc::GetPanel); for no
// project a panel of none, which answers every question as for none.
const qvpanelcaps::PanelRef& PanelOf(const CPrjDoc* project);

}  // namespace qv::document
