// The main frame's commands: what each one does and when it is enabled,
// as entries of the one command registry (qvwinmodels/commandtable.h).
//
// A command works on a context: the application shell, the active project,
// the page view of the tab on top and the frame's windows. Its handler is a
// plain function over that context; its rule a predicate over it (the
// Part's update rule). What needs a window (a dialog, a pane, the page
// tabs) is asked of the frame through IFrameWindows, so that the commands
// run without a display in tests. Commands the page view or the
// application shell have their own command maps for (the views' editing
// commands, the shell's tool windows and help) hand the id to those maps,
// the page view first, as the program routes a command.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvui/commands.h"
#include "qvwinmodels/restree.h"

class CQuorvelShell;
class CPrjDoc;
class CQuorvelApp;
class CPrjItem;
class CResourceItem;
class CPageView;
class CProperty;

namespace qv {
class IProgressView;
}
namespace qv::compile {
class CCompileLogWindow;
class CRunAsVelkor;
}  // namespace qv::compile

namespace qv::remote {
class CZDLProjPropertiesModel;
}
namespace qv::views {
struct PageMenuContext;
struct RichPageMenuContext;
}  // namespace qv::views
namespace qv::propgrid {
struct GridMenuContext;
}

namespace qv::themes {
class CThemeLibDialogModel;
class CThemeMgrDialogModel;
}  // namespace qv::themes

namespace qv::windows {

class CPrjSaveAsModel;
class CRenamePageModel;
class CCompileProgressModel;
class CConfirmFileReplaceModel;
class CPasteSpecialModel;
class CProjectPropSheetModel;
class CPresentationModel;
class CPageFileSaveAsModel;
class CSoundManagerModel;
class CZKGFontBar;

// The frame's side of the commands.
class IFrameWindows {
 public:
  virtual ~IFrameWindows() = default;
  // Docking and tool bars by pane name, the status bar, the icon size.
  virtual bool IsPaneShown(const std::string& pane) = 0;
  virtual void TogglePane(const std::string& pane) = 0;
  // A floating bar that is shown and reaches past the right or bottom edge
  // of the screen is moved back onto it, keeping its size.
  virtual void KeepFloatingBarOnScreen(const std::string& pane) = 0;
  virtual bool IsStatusBarShown() = 0;
  virtual void ToggleStatusBar() = 0;
  virtual bool IsLargeIcons() const = 0;
  virtual void SetLargeIcons(bool large) = 0;
  // The Kelvo Graphics font bar's flags and boxes (none before the frame
  // has made the bar).
  virtual CZKGFontBar* KelvoFontBar() { return nullptr; }
  // The page tabs.
  virtual int GetPageTabCount() const = 0;
  // The page windows shrunk to their captions (none while the pages are
  // tabs).
  virtual int GetMinimizedPageWindowCount() const = 0;
  // Arrange the minimised page windows along the bottom (57649), cascade
  // (57650) or tile (57651, 57652) the page windows.
  virtual void ArrangePageWindows(UINT id) = 0;
  // The zoom commands (61934-61936) of the status bar's zoom.
  virtual void Zoom(UINT id) = 0;
  // The program's dialogs.
  virtual void ShowPreferences() = 0;
  virtual void ShowObjectDefaults() = 0;
  virtual void ShowAbout() = 0;
  virtual void ShowDatabaseAbout() = 0;
  // "Save Project As..." shown until the model accepts a name or the
  // designer cancels; false for Cancel.
  virtual bool RunSaveAsDialog(CPrjSaveAsModel& model) = 0;
  // "Rename Page": false for Cancel.
  virtual bool RunRenameDialog(CRenamePageModel& model) = 0;
  // "Save Page As": false for Cancel (the model holds the new name
  // otherwise).
  virtual bool RunPageFileSaveAsDialog(CPageFileSaveAsModel& model) = 0;
  // "Paste Special": true for OK (the model has stored the offsets in
  // its document), false for Cancel.
  virtual bool RunPasteSpecialDialog(CPasteSpecialModel& model) = 0;
  // "Project Properties": true for OK (the sheet's OK steps have run and
  // the shown pages hold their values), false for Cancel.
  virtual bool RunProjectPropertiesSheet(CProjectPropSheetModel& sheet) = 0;
  // "Project Properties" of a handheld remote's project: the remote's own
  // dialog over the model; OK and Escape commit the model, Cancel and the
  // close box leave it uncommitted.
  virtual void RunRemotePropertiesDialog(qv::remote::CZDLProjPropertiesModel& model) = 0;
  // The project tree's page-template manager ("Page from Template..."):
  // the pages chosen go to the project of the tree's selection.
  virtual void ShowPageTemplates() = 0;
  // The hard-key manager of the project (modeless; an open one is brought
  // to the front).
  virtual void ShowHardButtonManager(CPrjDoc& document) = 0;
  // "Project Documentation": false for Cancel.
  virtual bool RunDocumentationDialog(CPresentationModel& model) = 0;
  // The documentation report (an HTML file) in a browser window.
  virtual void ShowDocumentationReport(const CString& reportPath) = 0;
  // "Run As": false for Cancel.
  virtual bool RunRunAsDialog(qv::compile::CRunAsVelkor& settings) = 0;
  // "Theme Library" over the model: true for OK (the model's OK or Cancel
  // has run).
  virtual bool RunThemeLibrary(qv::themes::CThemeLibDialogModel& model) = 0;
  // "Theme Manager" over the model: true when the theme went to the
  // project.
  virtual bool RunThemeManager(qv::themes::CThemeMgrDialogModel& model) = 0;
  // "Sound Manager" over the model: true for OK (the model's Accept or
  // Cancel has run).
  virtual bool RunSoundManager(CSoundManagerModel& model) = 0;
  // "Image Update": IDOK to replace, 0 not to (the model's apply-to-all
  // tells whether the answer holds for the further items).
  virtual int ConfirmFileReplace(CConfirmFileReplaceModel& model) = 0;
  // An open-file dialog: the chosen paths (empty for Cancel).
  virtual std::vector<CString> ChooseFiles(const CString& title, const CString& filter, const CString& folder,
                                           bool multiple) = 0;
  // The compile's windows: the message log the compile writes into (shown
  // or hidden by the compile), and its progress window over the model
  // (shown modally while the compile runs; the view it answers is the
  // model's window, which the compile pumps).
  virtual qv::compile::CCompileLogWindow& CompileLog() = 0;
  virtual qv::IProgressView* OpenProgressWindow(CCompileProgressModel& model) = 0;
  virtual void CloseProgressWindow() = 0;
  // Whether the Ctrl key, and the right Ctrl key, are held now.
  virtual bool IsControlKeyDown() = 0;
  virtual bool IsRightControlKeyDown() = 0;
  // A firmware notice of the compile.
  virtual void ShowFirmwareNotice(const CString& section, const CString& message) = 0;
  // The frame closes (the projects are asked first).
  virtual void CloseMainWindow() = 0;
};

// What a command works on.
struct CommandContext {
  CQuorvelShell* shell = nullptr;
  CPrjDoc* document = nullptr;  // the active project
  CPageView* view = nullptr;    // the page view of the tab on top
  CPrjItem* page = nullptr;     // the page of the tab on top
  IFrameWindows* windows = nullptr;
  // The situation of the context menu whose entries are being made or one
  // of whose entries runs (null while no such menu is): the page view's
  // point and selection, the project tree's or the resource tree's hit item
  // and selection, the property grid's row. The menus' actions read it.
  qv::views::PageMenuContext* pageMenu = nullptr;
  CPrjTreeModel::MenuContext* projectTreeMenu = nullptr;
  CResTreeModel::MenuContext* resourceTreeMenu = nullptr;
  qv::propgrid::GridMenuContext* gridMenu = nullptr;
  // The program the commands work for: the shell's, or without a shell
  // the one the active project belongs to (qv::document::ProgramOf), and
  // with neither a program of none (made on first use: default settings,
  // no tool link, no projects).
  CQuorvelApp& Program() const;
  mutable std::shared_ptr<CQuorvelApp> noProgram;
  qv::views::RichPageMenuContext* richPageMenu = nullptr;  // a rich page's container menu
};

// Fills a command's handler and rules (the registry's rows are built with
// it); a command neither the frame nor the page view handles
// (CPageView::HandlesCommand) is left without one.
void AttachFrameCommand(qvui::CommandInfo& info);

// The enable (or check) rule and the handler of an action over the
// command context, as every action of the frame has them: the panel
// library is asked about the panel of the project the action works on.
// The frame's tools make their actions' rules and handlers with them.
qvui::CommandRule FrameRule(std::function<bool(const CommandContext&)> rule);
qvui::CommandHandler FrameHandler(std::function<void(CommandContext&)> run);

// The actions of the frame's Compile and Run tool, with their handlers and
// rules: Compile Project (F12), Run Project, Run As... and the project
// tree's Run Quiet Backup (the tool registers them as the frame adds it).
std::vector<qvui::CommandInfo> CompileAndRunActions();
// The actions of the frame's Upload tool: Upload Project... (the File
// menu's), the bar's Upload Project, the upload program ("Kestro...") and
// its address book.
std::vector<qvui::CommandInfo> UploadActions();
// The actions of the frame's Themes tool: Options > Theme Library... and
// Tools > Theme Manager....
std::vector<qvui::CommandInfo> ThemeActions();
// The actions of the frame's Project tool: the File menu's projects (new,
// open, close, save, archives, documents, imports), the Project menu's
// pages from the shell and templates, its properties, joins, caches,
// memory and remap files, File > Import Project QVZ, and Tools > Hard
// Button Manager... and Sound Manager....
std::vector<qvui::CommandInfo> ProjectActions();
// The actions of the frame's Page editing tool: the Edit menu (undo, the
// clipboard, the page commands, theme styles, the page's join clean-up),
// the Display menu, the page layout bar's alignments, the stacking order,
// the rotated layouts, the zoom keys and the page view's own keys.
std::vector<qvui::CommandInfo> PageEditingActions();
// The actions of the frame's Layout tool: the View menu's panes, bars,
// status bar and icon sizes, the Kelvo Graphics default layout and the
// Window menu's arrangements of the page windows.
std::vector<qvui::CommandInfo> LayoutActions();

// Ids of the commands the frame adds to the program's (the page commands
// of the page tabs' context menu; the project tree has its own).
namespace cmd {
inline constexpr UINT kCopyPage = 33400, kPastePage = 33401, kDeletePage = 33402, kRenamePage = 33403;
inline constexpr UINT kMarkFirstPage = 33404;
// The page copied under a new name.
inline constexpr UINT kSavePageAs = 32844;
}  // namespace cmd

// ---- The handlers that need more than one line (tests call them) -------------------------
// File > New Project: the new-project dialog (through the document
// template), then the new project's preparation; the project becomes
// active.
void NewProject(CommandContext& c);
// File > Open: the open dialog, then every file chosen.
void OpenProjects(CommandContext& c);
// File > Import Archive: the open dialog for one project archive (".qva"),
// which is unpacked beside itself and its project opened.
void ImportArchive(CommandContext& c);
// File > Save and Save As (the dialog until a name is accepted or the
// designer cancels; the source project closes afterwards when the
// settings say so).
void SaveProject(CommandContext& c);
void SaveProjectAs(CommandContext& c);
// File > Export Archive... and Export Archive with QVZ: the project (and
// its compiled output, with the second or the preference) in
// "<title>.qva" beside it; the message log shows where and how large.
void ExportArchive(CommandContext& c, bool withCompiled);
// File > Import Resource(s) and Import Sound(s): the files chosen are
// checked and added to the active project, one undo step each import.
void ImportResources(CommandContext& c);
void ImportSounds(CommandContext& c);
// Imports the files (the part of the commands after their dialogs): the
// number of resources added.
int ImportImageFiles(CommandContext& c, const std::vector<CString>& paths);
// The image files a grid or dialog command takes (an animation's frames):
// the designer picks them in "Select Resource(s) to Import", they are
// imported into the active project as "Import Resource(s)" does, and the
// names of the project's images that now hold them come back in the
// order chosen. Nothing comes back when the designer cancels, when a file
// of a type the project does not show was among them (".%s image files
// not supported in this project") or when nothing could be imported.
std::vector<CString> SelectImageFilesToImport(CommandContext& c);
// The project's image of the file's name takes the file's bytes wherever
// it is used, as one undo step (a graphic page's answer Yes to replacing
// it); FALSE when the file does not hold a picture.
BOOL ReplaceProjectImageFile(CPrjDoc& doc, CResourceItem& existing, const CString& path);
// The property grid's Replace Image: the designer picks a picture file in
// "Select Replacement Resource" (a type the project does not show is
// refused and the dialog shown again), and the project image takes the
// file's picture wherever it is used, as one undo step. FALSE when the
// designer cancels, the file holds no picture or its name is another
// picture's of the project (said in a message box). The resource tree's
// Replace Image runs it too.
BOOL ReplaceImageWithChosenFile(CommandContext& c, CResourceItem& image);
int ImportSoundFiles(CommandContext& c, const std::vector<CString>& paths);
// The sounds a list of the property grid imports: the designer picks
// sound files in "Select Resource(s) to Import" and they are imported as
// Import Sound(s) does; the names of the project's sounds that now hold
// them come back in the order chosen (nothing when the designer cancels
// or nothing could be imported).
std::vector<CString> SelectSoundFilesToImport(CommandContext& c);
// The Flash movies a grid row's "<Import Swf...>" entry imports: the
// designer picks ".swf" or ".rsl" files in "Select Resource(s) to Import"
// (the folder "Swf" of the settings remembered), each is added to the
// active project as a Flash movie, or replaces the movie of its name when
// the designer agrees, all as one undo step; the names of the project's
// movies that hold them come back in the order chosen (nothing when the
// designer cancels or nothing could be imported). A file that holds no
// movie is refused with its reason.
std::vector<CString> SelectSwfFilesToImport(CommandContext& c);
int ImportSwfFiles(CommandContext& c, const std::vector<CString>& paths);
// Project > Compile Project (F12): the compile with its progress window
// and the log in the message log; 1 when it succeeded.
int CompileProject(CommandContext& c);
// The project tree's "Run Quiet Backup" (Kelvo Graphics projects): the
// quiet background compile, its findings in the compile log.
void RunQuietBackup(CommandContext& c);
// Project > Run Project and Run As...: Velkor on the compiled project
// (compiled first when needed); the dialog first for Run As....
void RunProject(CommandContext& c);
void RunProjectAs(CommandContext& c);
// Project > Memory Usage.
void ShowMemoryUsage(CommandContext& c);
// Project > Insert and Delete Remap File.
void InsertRemapFile(CommandContext& c);
void DeleteRemapFile(CommandContext& c);
// The page commands on the page of the tab on top.
void CopyPage(CommandContext& c);
void PastePage(CommandContext& c);
// Edit > Paste Special...: the join offsets in their dialog, then the
// clipboard's objects pasted onto the page on top with the offsets added
// to their joins (one undo step).
void PasteSpecial(CommandContext& c);
void DeletePage(CommandContext& c);
void RenamePage(CommandContext& c);
// Save Page As (the page tab's menu): the page copied under the name the
// dialog takes, one undo step; the copy opens in its own tab.
void SavePageAs(CommandContext& c);
// Project > Project Properties...: the sheet on the active project; the
// values go back as one undo step on OK.
void ProjectProperties(CommandContext& c);
// The sheet over the project, for that command and the configuration
// tool: 1 after OK (the projects' windows told), 0 after Cancel.
int ShowProjectProperties(CPrjDoc& document, IFrameWindows& windows);
// Tools > Hard Button Manager...: the project's and pages' key arrays
// brought to the panel's counts, then the manager (an open one comes to
// the front).
void OpenHardButtonManager(CommandContext& c);
// The manager opened for that command and the configuration tool (telling
// the tool nothing): false on a panel without keys or when it did not open.
bool ShowHardKeyManager(CPrjDoc& document, IFrameWindows& windows);
// Makes the page the project's first page (the page the compiled project
// starts on).
void MarkFirstPage(CommandContext& c);
// Options > Theme Library...: the themes of the library, opened at the
// panel type the program's settings remember ("ThemeManager",
// "DefaultPanelType"), which keep the panel type the dialog ends on. The
// active project's panel type is the panel library's current one again
// afterwards.
void ShowThemeLibrary(CommandContext& c);
// Tools > Theme Manager...: the active project's theme chosen, edited,
// exported and applied to its pages and objects.
void ShowThemeManager(CommandContext& c);
// The property grid's Export Data Source(s) and Export All Data Sources
// on the project's rows (selectionKind as the grid counts the selected
// data sources): the device files written and packed into
// "<project>.Devices" beside the project, which the message log names;
// the designer is told when the rows hold no device file.
void ExportDataSourceRows(CommandContext& c, const std::vector<CProperty*>& rows, int selectionKind);
// Tools > Sound Manager...: the project's sounds and its three audio
// joins (on sound-only panels the panel's joins are kept; "ZLT-1000C"
// switches the key-click mute only). `focus` and `sound` say where the
// dialog starts (CSoundManagerModel::Focus).
void ShowSoundManager(CommandContext& c, int focus = 0, const CString& sound = CString());

}  // namespace qv::windows
