// The design program's main window: a wxFrame whose bars, docking windows
// and page tabs are panes of one wxAuiManager.
//
//   tool bars      "ProjectTools", "FormatBar", "ClickAssign", "LayoutTools",
//                  "DrawingTools" (top, in that order on first start)
//   docking bars   "Workspace" (left, shown), "PropertyGrid" (right,
//                  hidden), "ControlBrowser" (left, hidden), "MessageLog"
//                  (bottom, hidden)
//   auto-hide      "AutoHide0".."AutoHide3": one thin bar per edge, shown
//                  while it holds the tab of an unpinned docking bar
//   page area      "PageArea": an AUI notebook, one tab per page of the
//                  open projects
//   status bar     seven panes; the last holds the zoom slider
//
// Menus, tool bars, context menus and accelerators come from the command
// registry (qvwinmodels/commandtable.h), whose every command has its
// handler and rule; a chosen item runs the command's handler and one update
// pass asks each command's rule, over the context of the active project,
// the page view of the tab on top and the frame's windows (the frame is
// the commands' IFrameWindows). The bar
// layout is saved in the registry profile with a format tag and restored
// on the next start; a layout that cannot be used gives the default
// arrangement without a message.
//
// The frame is also the application's main window of the message layer
// (qvui): what the libraries post to the main window arrives here.
#pragma once

#include <wx/aui/aui.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qvcore/cstring.h"
#include "qvdocument/docevents.h"
#include "qvmodel/drawtool.h"
#include "qvshell/reactivation.h"
#include "qvshell/seams.h"
#include "qvui/hwnd.h"
#include "qvuiwx/wxhost.h"
#include "qvwindows/joinmapwindow.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/editbar.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/framelogic.h"
#include "qvwinmodels/kelvofontbar.h"
#include "qvwinmodels/outputlist.h"
#include "qvwinmodels/toolstyles.h"
#include "qvwinmodels/widgets.h"
#include "qvwinmodels/wizardlink.h"
#include "qvwindows/workspacebar.h"

class CActionHistory;
class CQuorvelShell;
class CPrjDoc;
class CPrjItem;
class CDrawObj;
class CPageView;
class CWinAppProfile;
class CPropertyGridManager;
class IPropertyMessages;

class IMemoryGauge;

namespace qv::windows {

class CBarLayoutStore;
class CObjPropBar;
class CPageViewWindow;

class CCompileProgressWindow;
class CFrameCompileLog;
class CToolWaitInput;

// The program's command ids as wx ids (menus keep ids below 32767) and
// back.
int ToWxId(UINT id);
UINT FromWxId(int id);

// The main window's docking manager. A floating pane dragged by its title
// bar shows, at every move, where it will dock, and docks there when let
// go, at whatever speed the hand moves.
class CDockingManager : public wxAuiManager {
 public:
  wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;
};

class CMainFrame : public wxFrame, private IFrameWindows, public IJoinMapOwner {
 public:
  static constexpr const char* kPageArea = "PageArea";
  // The rotation button's picture while the page shows its rotated
  // layout (upright: the command's own).
  static constexpr const char* kRotatedPicture = "layout-rotated";

  CMainFrame(CQuorvelShell& shell, CWinAppProfile& profile);
  ~CMainFrame() override;
  // Whether one of the program's windows is the active one (as the frame
  // last learnt it).
  bool IsAppActive() const { return m_appActive; }

  // The application shell the frame runs for.
  CQuorvelShell& GetShell() { return m_shell; }
  // Files dropped from the desktop onto the window (the frame itself or a
  // window of it that passes files on): taken unless the program runs
  // embedded or automated; they open once the drop is over, as the
  // project tree opens dropped files.
  bool TakesDroppedFiles() const;
  void OpenDroppedFiles(const std::vector<CString>& paths);

  // The pane names of the frame.
  std::set<std::string> PaneNames() const;
  wxAuiManager& Aui() { return m_aui; }
  // The logic wizard's messages and commands.
  CWizardLink& WizardLink() { return *m_wizard; }
  bool IsPaneShown(const std::string& pane) override;
  void ShowPane(const std::string& pane, bool show);
  // A floating pane that is shown and reaches past the right or bottom
  // edge of the screen moves back onto it (30 pixels inside that edge),
  // keeping its size; a docked or hidden one stays as it is.
  void KeepFloatingBarOnScreen(const std::string& pane) override;
  // Hides every bar, the status bar and the docking bars, remembering
  // which docking bars were shown; RestoreAllBars shows the tool bars and
  // the status bar again and the docking bars that were shown.
  void HideAllBars();
  void RestoreAllBars();
  // While a modal progress window runs: the tool, format and docking bars
  // and the frame take no input.
  void DisableBars();
  void EnableBars();
  // Saves the bar layout, or puts the default arrangement back. From the
  // first load (start-up) until the frame closes, a tool bar that moves or
  // changes size saves the layout at once.
  void SaveBarLayout();
  bool LoadBarLayout();
  void ResetDefaultLayout();
  // Shown for the first time, the frame brings up the floating bars of the
  // layout loaded before, over itself.
  bool Show(bool show = true) override;
  // The tabs of the page area (one per page of the open projects).
  int GetPageTabCount() const override;
  int GetMinimizedPageWindowCount() const override;
  wxString GetPageTabText(int index) const;
  // The pages and subpages of a project that the user sees (not the
  // hidden host and sound-manager pages), in the project's order.
  static std::vector<CPrjItem*> VisiblePages(CPrjDoc* project);
  // Brings the tabs and the project tree in line with the open projects.
  void SyncProjects();
  // Shows a page of an open project in its tab (adding the tab and the
  // page's tree item when the page is new).
  void ShowPage(CPrjDoc& project, CPrjItem& page);
  COutputListModel& Output() { return m_output; }
  // The frame's action space: the actions its tools brought (theirs while
  // the tools are in).
  const qvui::CommandRegistry& Actions() const { return m_actions; }
  // The workspace bar with the project and resource trees.
  CWorkspaceBar* GetWorkspaceBar() const { return m_workspace; }
  // Runs a command as its menu item does.
  void RunCommand(int id);
  // The window id of a command's menu item and tool.
  static int WindowIdOf(UINT command);
  // The page view of the selected tab (null without one); a tab makes its
  // view the first time it is chosen.
  CPageViewWindow* ActivePageView() const;
  // The page on top was clicked (its tab or its canvas): its project
  // becomes the active one if another was.
  void ActivateProjectOnTop();
  // The page view of a tab if the tab has made it (null before the tab was
  // first chosen).
  CPageViewWindow* PageViewOfTab(int index) const;
  // The page tool chosen in this frame: every page view of the frame works
  // with it; another frame has its own.
  CToolChoice& GetToolChoice() { return m_toolChoice; }
  // The object the page editor names (its kind, place and size as they
  // are now), or "No object selected".
  wxString GetPropertySummary() const;
  // The property bar and the manager of what its grid shows.
  CObjPropBar* GetObjPropBar() const { return m_propertyBar; }
  CPropertyGridManager& GetPropertyGridManager() { return *m_gridManager; }
  // Binds the grid to the active page view's selection (its objects, else
  // its page) when that changed, and reloads a grid whose rows are stale.
  void SyncPropertyGrid();
  // The grid shows a rich page's, control's or project's record tree (null:
  // it lets go of its rows) once it next follows (kPropertyTreeShown).
  void ShowPropertyTree(CProperty* root);
  // The grid shows the object a project asks for, or none (kObjectShown).
  void FollowShownObject(CObject* object);
  // The grid reads the values of an object an editor changed again.
  void RereadObjectValues(CDrawObj* object);
  // The open projects' notices: the tree, the property bar, the format bar
  // and the status bar follow them (once the events of the moment are
  // handled, however many came).
  void OnDocumentChanged(const qv::document::CDocumentEvent& event);
  // The project tree selects what a project asks (kTreeSelectionWanted).
  void FollowTreeSelection(const qv::document::CDocumentEvent& event);
  // The binding part of it alone: a grid whose selection, page or view
  // changed lets go of its rows and is bound anew (reloaded when next
  // synchronised).
  void RebindPropertyGrid();
  // The page view whose selection the grid shows: the one on top, when it
  // is of the active project (null otherwise).
  CPageViewWindow* GridPageView() const;
  // The grid shows nothing and the frame forgets what it was bound to.
  void ShowNothingInGrid();
  // A Kelvo Graphics project's item clicked in the project tree: the grid
  // shows the project's own tree (its themes, data sources …) until the
  // page views' selection changes.
  void ShowProjectRecordInGrid(CPrjDoc& document);
  // The grid shows the page's own rows of the view (when it is the active
  // one) instead of the project's tree it may show.
  void ShowPagePropertiesOf(const CPageView& view);
  void LeaveProjectRecordInGrid();
  // An object taken off its page that the grid shows: the grid lets go of
  // it at once (it may be deleted right after) and is bound anew once the
  // events of the moment are handled.
  void ForgetGridObject(CDrawObj* object);
  bool IsLargeIcons() const override { return m_largeIcons; }
  void SetIconSize(bool large);
  CAutoHideBarModel& AutoHide(int side) { return m_autoHide[side]; }
  // Moves a docking bar to the auto-hide bar of its edge, or back.
  void UnpinPane(const std::string& pane);
  void PinBackPane(const std::string& pane);
  CZoomSliderModel& Zoom() { return m_zoom; }
  // The zoom slider and its label show the zoom of the active tab's page.
  void UpdateZoomControls();
  // The format bar's model and its boxes.
  CEditBarModel& EditBar() { return m_editBar; }
  wxChoice* ColorBox() const { return m_colorBox; }
  wxComboBox* FontBox() const { return m_fontBox; }
  wxComboBox* SizeBox() const { return m_sizeBox; }
  // Brings the format bar in step with the active page view's selection
  // (with `force` also when the selection is the same: its objects
  // changed).
  void SyncFormatBar(bool force = false);
  // The Kelvo Graphics font bar's model and its boxes; the bar follows the
  // active rich page's selection (with the format bar).
  CZKGFontBar& KelvoFontBarModel() { return m_kelvoFontBar; }
  wxComboBox* KelvoFaceBox() const { return m_kelvoFaceBox; }
  wxComboBox* KelvoSizeBox() const { return m_kelvoSizeBox; }
  void SyncKelvoFontBar(bool force = false);
  CFolderBarModel& Folders() { return m_folders; }
  // The message-layer handle of the frame.
  HWND GetMessageWindow() const { return m_hwnd; }
  // Whether the frame may close now (the projects are asked); closing
  // saves the layout first.
  bool CloseProjects();
  // What the commands work on now.
  CommandContext MakeCommandContext();
  // The frame as the commands' window side.
  IFrameWindows& Windows() { return *this; }
  // The frame's join map: its windows' join boxes pick there.
  qv::objdialogs::IJoinMapDialog* GetJoinMap() override { return m_joinMap.get(); }
  // The compile's progress window while a compile runs (null otherwise).
  wxDialog* GetProgressWindow() const;
  // Called with that window each time it has shown a change of the
  // compile's progress (on the screen by then, the compile going on once
  // it returns); empty: nobody is told.
  void WatchProgressWindow(std::function<void(wxDialog&)> watch) { m_progressWatch = std::move(watch); }
  // The sound manager of a project, started at a join box or a sound
  // (CSoundManagerModel::Focus), as the join map asks for it.
  void ShowSoundManagerOf(CPrjDoc& document, int focus, const CString& sound);

 private:
  CToolChoice m_toolChoice;
  void BuildMenus();
  // Appends the entries as the registry describes their commands: a
  // separator only between entries, an empty submenu left out, an entry
  // shown only when enabled left out while the context disables it.
  void AppendCommandEntries(wxMenu& menu, const std::vector<MenuEntry>& entries,
                            const CommandContext* context = nullptr);
  // Enables and checks a context menu's items as their commands' rules
  // say now.
  void UpdateCommandItems(wxMenu& menu);
  void BuildToolBars();
  void BuildPanes();
  void BuildStatusBar();
  void DefaultArrangement();
  wxAuiToolBar* MakeToolBar(const std::string& pane, const std::vector<unsigned>& buttons,
                            const std::vector<unsigned>& dropDowns, int iconSize);
  // A command's button: its picture, its tool tip and its status-bar prompt.
  void AddCommandTool(wxAuiToolBar* bar, const qvui::CommandInfo& info, int iconSize, bool arrow = false);
  void ShowToolPrompts(wxAuiToolBar* bar);
  // A tool bar moved or changed size: the layout is saved once the
  // moves of the moment are done.
  void NoteToolBarMoved();
  void WatchToolBarMoves(wxAuiToolBar* bar);
  // The style popup under a drawing tool's arrow; the tool starts in the
  // style chosen.
  void ShowToolStyles(wxAuiToolBar* bar, UINT command);
  // The "&Draw" menu and the Project menu's New Page and New Subpage as the
  // project theme and the page shown have them: a style submenu per kind
  // with styles. Built again when what they show changed: the page on top
  // (its window layout, its video windows), the active project, its theme
  // and its panel type, each as it is told.
  void SyncStyleMenus();
  // The Display menu's zoom items as the page shown takes them: Zoom In,
  // Zoom Out and Zoom Reset on a rich page, the five scales on the others.
  void SyncZoomItems(CPrjItem* page);
  // A style item of those menus chosen: the tool starts in the style, or
  // the page is made in it. FALSE for another id.
  bool RunStyleCommand(UINT id);
  void RefillToolBarIcons();
  void FitToolBars();
  void EndGridApplyModeFor(UINT id);
  void OnMenu(wxCommandEvent& event);
  void OnUpdateUi(wxUpdateUIEvent& event);
  void ShowRotatePicture(wxAuiToolBar& bar, wxAuiToolBarItem& tool, bool rotated);
  void OnClose(wxCloseEvent& event);
  void OnPaneButton(wxAuiManagerEvent& event);
  // A docked pane asks for the size it has now (the one a sash gave it),
  // so that shown again, and in the layout kept for the next start, it
  // comes back at that size.
  void KeepDockedSize(wxAuiPaneInfo& info);
  void OnAutoSave(wxTimerEvent& event);
  // The program came to the front or left it: a rich page on top is left
  // alone for a moment, then shows its selection in the grid again. The
  // toolkit tells it (OnActivateApp) where it can; otherwise it is known
  // from its windows: one of them became active, or, a moment after one
  // was left, the window manager's active window is none of them (the
  // moment lets a window of the program that takes over become active
  // first).
  void OnActivateApp(wxActivateEvent& event);
  void OnWindowActivate(wxActivateEvent& event);
  void SetAppActive(bool active);
  void CheckAppLeft();
  static bool AnyWindowActive();
  // The memory watchdog's tick: every 3 seconds while on.
  void EnableMemoryCheckTimer(bool on);
  // The memory gauge in the status bar's fifth pane, made at the first
  // check that wants one.
  IMemoryGauge* MakeMemoryGauge();
  void PlaceMemoryGauge();
  // The active project's memory estimate in its gauge (hidden without one).
  void ShowProjectMemory();
  void RequestMemoryRecount(CPrjDoc& document);
  void OnIdle(wxIdleEvent& event);
  // Runs what the notices asked for, once the events of the moment are in.
  void ScheduleFollowUp();
  void RunFollowUp();
  // The grid re-reads the values of what it shows.
  void RefreshPropertyValues();
  // The history the Undo and Redo lists show: the page on top's, else the
  // project's.
  CActionHistory* ActiveHistory() const;
  void ToggleBar(const std::string& pane);
  void PlaceZoom();
  void RebuildTree();
  // The page's item becomes the project tree's selection (unless it is
  // selected already).
  void SelectPageInTree(CPrjItem* page);
  // The subpage references selected on the page on top are selected in
  // the project tree too, while the tree shows the page's references.
  void SyncTreeSelection();
  // The title, the control browser and the page area follow the project
  // that became active.
  void FollowActiveProject();
  void SyncTitle();
  void ShowPageArea(bool show);
  // Whether the keyboard is in the project tree (the Edit commands are
  // then the tree's).
  bool IsProjectTreeFocused() const;
  bool IsResourceTreeFocused() const;
  int FindPageTab(const CPrjItem* page) const;
  // The page of the tab on top (null: none), its view made or not.
  CPrjItem* PageOnTop() const;
  // A page of an open project comes up in its tab (opened when it has
  // none, after the memory and open-page checks): 1 shown or nothing to
  // show, 0 refused or not a page of an open project.
  LRESULT OnActivatePageView(CPrjItem* page);
  void ClosePageTab(const CPrjItem* page);
  // The project is closing: its tabs, canvases and the grid let go of it,
  // its pages and objects at once, before it is destroyed, and another
  // open project's page on top becomes the active project.
  void ForgetProject(const CPrjDoc* project);
  // Takes a tab whose page and view have been let go of out of the page
  // area; its windows are freed later.
  void DiscardPageTab(size_t tab);
  void RefreshFormatBar();
  // Fills the format bar for its layout: the boxes at their places, or
  // (docked at a side) buttons instead of them.
  void LayOutFormatBar();
  // The format bar and the Kelvo Graphics font bar (the format bars
  // tool's windows, src/tool_formatbars.cpp).
  void BuildFormatBars();
  void BuildKelvoFontBar();
  void RefreshKelvoFontBar();
  CZKGFontBar* KelvoFontBar() override { return &m_kelvoFontBar; }
  // Cascade (overlapping page windows) or tile the page windows.
  void ArrangePageWindows(UINT id) override;
  static LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The page tabs' context menu (the page commands).
  void OnTabContextMenu(wxAuiNotebookEvent& event);
  // The tab texts: the page name, with the project's title in front while
  // pages of several projects are open.
  void RefreshTabTexts();
  // A double click on a page's tab: the page's properties in the grid.
  void OnPageTabDoubleClick(size_t tab);
  // A tab chosen: its project becomes the active one; the status bar and
  // the format bar follow its view.
  // With `activate`, the project of the page on top becomes the active one
  // (the tab was chosen, or came to the top with its project).
  void OnPageTabChanged(bool activate = true);
  // The active project's data-source controls in place of the last rich
  // project's (the data-source unload, then the load); not while the
  // configuration tool drives the program.
  void SwapDataSourceControls();
  // The dialogs and prompts the libraries ask for (new project, page
  // names, first page, project defaults).
  void InstallPrompts();

  // IFrameWindows.
  void TogglePane(const std::string& pane) override { ToggleBar(pane); }
  bool IsStatusBarShown() override;
  void ToggleStatusBar() override;
  void SetLargeIcons(bool large) override { SetIconSize(large); }
  void Zoom(UINT id) override;
  void ShowPreferences() override;
  void ShowObjectDefaults() override;
  void ShowPageTemplates() override;
  void ShowAbout() override;
  void ShowDatabaseAbout() override;
  bool RunSaveAsDialog(CPrjSaveAsModel& model) override;
  bool RunRenameDialog(CRenamePageModel& model) override;
  bool RunPageFileSaveAsDialog(CPageFileSaveAsModel& model) override;
  bool RunPasteSpecialDialog(CPasteSpecialModel& model) override;
  bool RunDocumentationDialog(CPresentationModel& model) override;
  void ShowDocumentationReport(const CString& reportPath) override;
  bool RunProjectPropertiesSheet(CProjectPropSheetModel& sheet) override;
  void RunRemotePropertiesDialog(qv::remote::CZDLProjPropertiesModel& model) override;
  bool RunRunAsDialog(qv::compile::CRunAsVelkor& settings) override;
  void ShowHardButtonManager(CPrjDoc& document) override;
  bool RunThemeLibrary(qv::themes::CThemeLibDialogModel& model) override;
  bool RunThemeManager(qv::themes::CThemeMgrDialogModel& model) override;
  bool RunSoundManager(CSoundManagerModel& model) override;
  int ConfirmFileReplace(CConfirmFileReplaceModel& model) override;
  std::vector<CString> ChooseFiles(const CString& title, const CString& filter, const CString& folder,
                                   bool multiple) override;
  qv::compile::CCompileLogWindow& CompileLog() override;
  qv::IProgressView* OpenProgressWindow(CCompileProgressModel& model) override;
  void CloseProgressWindow() override;
  bool IsControlKeyDown() override;
  bool IsRightControlKeyDown() override;
  void ShowFirmwareNotice(const CString& section, const CString& message) override;
  void CloseMainWindow() override { Close(); }

  CQuorvelShell& m_shell;
  CWinAppProfile& m_profile;
  std::unique_ptr<CBarLayoutStore> m_layout;
  std::unique_ptr<CWizardLink> m_wizard;
  std::unique_ptr<qv::objdialogs::IJoinMapDialog> m_joinMap;
  // The docking bars HideAllBars found shown (workspace, property grid,
  // message log, control browser), and the tool bars and status bar.
  std::map<std::string, bool> m_hiddenBars;
  bool m_barsHidden = false;
  bool m_barLayoutAutosave = false;
  bool m_barLayoutSavePending = false;
  // The floating bars of the loaded layout that wait for the frame to be
  // shown (a floating frame shown before the main window comes up behind
  // it).
  std::vector<std::string> m_floatingAtShow;
  wxTimer m_floatingShowTimer;
  void ShowWaitingFloatingBars();
  CDockingManager m_aui;
  wxAuiNotebook* m_pages = nullptr;
  CWorkspaceBar* m_workspace = nullptr;
  wxListBox* m_log = nullptr;
  wxWindow* m_browser = nullptr;
  wxWindow* m_properties = nullptr;
  // What the property grid shows, and what it was last bound to (the
  // pointers only compared, as the format bar's below).
  std::unique_ptr<CPropertyGridManager> m_gridManager;
  std::unique_ptr<IPropertyMessages> m_gridMessages;
  CObjPropBar* m_propertyBar = nullptr;
  CPageView* m_gridView = nullptr;
  CPrjItem* m_gridPage = nullptr;
  // The project of m_gridPage, known without asking the page (which goes
  // with its project when that closes).
  CPrjDoc* m_gridDocument = nullptr;
  std::vector<CDrawObj*> m_gridSelection;
  // The control of a rich page the grid shows, and the value texts of its
  // tree when they were shown (a change made elsewhere reloads the rows).
  void* m_gridRichChild = nullptr;
  std::vector<CString> m_gridRichValues;
  // Which merge of a rich page's summary the grid shows.
  int m_gridSummaryBuild = 0;
  // Set while the grid's own edit reaches the control: the rows it is
  // changing stay as they are.
  bool m_gridRichCommit = false;
  // The project whose own tree the grid shows, and the page views' state
  // when it was shown (the grid keeps the project's tree while it stays).
  CPrjDoc* m_gridProject = nullptr;
  CPageView* m_gridProjectView = nullptr;
  std::vector<CDrawObj*> m_gridProjectSelection;
  std::vector<int> m_gridProjectRichSelection;
  bool m_gridApplying = false;  // the grid was in apply mode at the last binding
  // The menus, bars and keys run the actions of this registry.
  qvui::CommandRegistry m_actions;
  // The frame's tools, one per concern (src/frametools.h): each registers
  // its actions and wires its windows and services once, and lets them go
  // as the frame closes.
  class CFrameTool;
  class CToolManager;
  class CMessageLogTool;
  class CToolLinkTool;
  class CScriptHostTool;
  class CWindowsAndBarsTool;
  class CCompileAndRunTool;
  class CUploadTool;
  class CThemesTool;
  class CMemoryWatchdogTool;
  class CKelvoWindowsTool;
  class CProjectTool;
  class CPageEditingTool;
  class CLayoutTool;
  class CActivationTool;
  class CHelpTool;
  class CPrintingTool;
  class COptionsTool;
  class CFormatBarsTool;
  class CDrawingTool;
  class CSessionTool;
  class CPageTabsTool;
  class CPropertyGridTool;
  class CObjectDialogsTool;
  class CProjectFollowTool;
  class CMessageLayerTool;
  class CContextMenusTool;
  std::unique_ptr<CToolManager> m_tools;
  // Each makes one tool (its class is known in its own file only) and adds
  // it to the frame's own manager.
  void AddWindowsAndBarsTool();
  void AddScriptHostTool();
  void AddToolLinkTool();
  void AddMessageLogTool();
  void AddCompileAndRunTool();
  void AddUploadTool();
  void AddThemesTool();
  void AddMemoryWatchdogTool();
  void AddKelvoWindowsTool();
  void AddProjectTool();
  void AddPageEditingTool();
  void AddLayoutTool();
  void AddActivationTool();
  void AddHelpTool();
  void AddPrintingTool();
  void AddOptionsTool();
  void AddFormatBarsTool();
  void AddDrawingTool();
  void AddSessionTool();
  void AddPageTabsTool();
  void AddPropertyGridTool();
  void AddObjectDialogsTool();
  void AddProjectFollowTool();
  void AddMessageLayerTool();
  void AddContextMenusTool();
  CMessageLogTool& MessageLogTool() const;
  // The log's list shows its lines again (`onlyChanged`: when they changed
  // since it last did).
  void RefreshLog(bool onlyChanged = false);
  // Follows the open projects; what their notices asked for.
  class CProjectFollower;
  class CFileDrop;
  std::unique_ptr<CProjectFollower> m_follower;
  bool m_followUpPending = false;
  // Document progress windows open: the trees and bars follow the
  // document once the long work is done, not at every step of it.
  int m_docProgressShown = 0;
  bool m_treeStale = false;
  bool m_selectionStale = false;
  bool m_valuesStale = false;
  bool m_activeStale = false;
  bool m_styleMenusStale = false;
  wxWindow* m_autoHideBars[4] = {};
  wxPanel* m_zoomPanel = nullptr;
  wxSlider* m_zoomSlider = nullptr;
  wxStaticText* m_zoomText = nullptr;
  std::map<std::string, wxAuiToolBar*> m_toolBars;
  CEditBarModel m_editBar;
  wxChoice* m_colorBox = nullptr;
  wxComboBox* m_fontBox = nullptr;
  wxComboBox* m_sizeBox = nullptr;
  // A size typed into a size box is applied when it is committed (Enter,
  // the focus leaving the box, an entry picked): one step, not one per key.
  bool m_sizeTyped = false;
  // Alive while the frame is: a box that loses the focus while the frame's
  // windows are destroyed commits nothing.
  std::shared_ptr<bool> m_boxesLive = std::make_shared<bool>(true);
  CZKGFontBar m_kelvoFontBar;
  wxComboBox* m_kelvoFaceBox = nullptr;
  wxComboBox* m_kelvoSizeBox = nullptr;
  bool m_kelvoSizeTyped = false;
  CString m_kelvoSynced;  // what the bar was last brought in step with
  // What the format bar was last brought in step with (the pointers only
  // compared, never followed).
  CPageView* m_formatView = nullptr;
  std::vector<CDrawObj*> m_formatSelection;
  CString m_formatRich;  // the text format a rich page's boxes show
  std::string m_defaultPerspective;
  COutputListModel m_output;
  CAutoSaveTicker m_ticker;
  wxTimer m_autoSaveTimer;
  wxTimer m_memoryTimer;
  // The steps of work on a project's pages one at a time, each run from a
  // timer of its own so that the designer's input (the progress window's
  // Cancel) and the other timers come between two steps.
  std::vector<std::pair<UINT, LPARAM>> m_openPageSteps;
  wxTimer m_openPageStepTimer;
  class CReactivationTimer : public qv::shell::CReactivationPause::ITimer {
   public:
    explicit CReactivationTimer(wxTimer& timer) : m_timer(timer) {}
    void Start(int milliseconds) override { m_timer.StartOnce(milliseconds); }
    void Stop() override { m_timer.Stop(); }

   private:
    wxTimer& m_timer;
  };
  wxTimer m_reactivationWxTimer;
  wxTimer m_leftCheckTimer;
  bool m_appActive = true;
  CReactivationTimer m_reactivationTimer{m_reactivationWxTimer};
  std::unique_ptr<qv::shell::CReactivationPause> m_reactivation;
  // The designer's input while the program waits for the configuration tool.
  std::unique_ptr<CToolWaitInput> m_toolWaitInput;
  std::unique_ptr<IMemoryGauge> m_memoryGauge;
  // The panel memory estimate of the active Kelvo Graphics project (status
  // pane 5), and the projects whose recount waits for the next message.
  std::unique_ptr<IMemoryGauge> m_projectMemoryGauge;
  std::vector<CPrjDoc*> m_memoryRecounts;
  CZoomSliderModel m_zoom;
  CFolderBarModel m_folders;
  CAutoHideBarModel m_autoHide[4] = {CAutoHideBarModel(0), CAutoHideBarModel(1), CAutoHideBarModel(2),
                                     CAutoHideBarModel(3)};
  std::map<std::string, int> m_unpinned;  // pane -> side
  bool m_largeIcons = false;
  // Tool bars moved to a row of their own by a change of icon size, with
  // the row they came from.
  std::map<std::string, int> m_wrappedBars;
  int m_toolBarWidth = 0;  // the frame's width the tool bars were laid out for
  bool m_closing = false;
  bool m_programClose = false;  // the close under way is the program's own
  bool m_closeRefused = false;  // a control update runs: the window manager's close does nothing
  std::vector<std::pair<CPrjDoc*, CPrjItem*>> m_tabPages;
  // The pages whose editors were closed (a page's tab closed, Close All):
  // they get no tab again until they are opened, with their projects
  // (compared only).
  std::vector<std::pair<const CPrjDoc*, const CPrjItem*>> m_closedPages;
  std::vector<CPrjDoc*> m_knownProjects;
  HWND m_hwnd = nullptr;
  bool m_pagesDirty = false;
  bool m_syncingTabs = false;
  std::unique_ptr<CFrameCompileLog> m_compileLog;
  std::unique_ptr<CCompileProgressWindow> m_progress;
  std::function<void(wxDialog&)> m_progressWatch;
  wxMenu* m_drawMenu = nullptr;  // the menu bar owns it
  wxMenu* m_projectMenu = nullptr;
  int m_newPagePlace = -1, m_newSubpagePlace = -1;  // in the Project menu
  std::unique_ptr<CStyleMenus> m_drawStyles;
  CStyleMenus m_pageStyles{1540};
  CPrjDoc* m_styleMenuDocument = nullptr;
  // The rich project whose data-source controls the control browser holds
  // (compared only: it may have closed).
  const CPrjDoc* m_dataSourceProject = nullptr;
  CString m_styleMenuPanelType;
  std::string m_styleMenuSignature;
};

// The frame as the application shell's main window: creates the wx
// application (when there is none), the splash, the frame, and runs the
// wx loop, inside which the message layer's queue runs.
class CMainFrameHost : public qv::shell::IMainFrameHost {
 public:
  CMainFrameHost(CQuorvelShell& shell, int argc, char** argv);
  ~CMainFrameHost() override;
  BOOL CreateMainFrame(BOOL show) override;
  int RunMessageLoop() override;
  CMainFrame* GetFrame() const { return m_frame; }

 private:
  struct State;
  CQuorvelShell& m_shell;
  int m_argc;
  char** m_argv;
  std::unique_ptr<State> m_state;
  CMainFrame* m_frame = nullptr;
};

// Where dialogs keep their size and position: the registry profile,
// section "Dialogs", one 16-byte value (x, y, width, height) per dialog.
std::unique_ptr<qvui::IPlacementStore> MakeDialogPlacementStore(CWinAppProfile& profile);

// Makes the wx application once per process (tests and the program) and
// loads the program's resources; false without a display.
bool EnsureWxApplication(int argc, char** argv);

}  // namespace qv::windows
