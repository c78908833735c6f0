// The working configuration-tool link: the program's side of its exchange
// with the outside configuration tool. It keeps what the tool works on
// (document, current page and item, their path names), the change lists
// the tool reads back, the sets of messages the tool waits for or that are
// swallowed once, and the flags that hold notifications back; it posts the
// notifications to the tool through a channel (the automation object's
// signals on the session bus) and, for messages the tool asked to wait for,
// runs a nested loop until the tool acknowledges them or the user stops
// waiting.
//
// Items are addressed by path name: a page item by its page name, the
// project document by its project file path, a widget by "Widgets\<name>",
// an embedded application by "Embedded Applications\<name>". Item kinds:
// -1 none, -2 project document, -3 page item, -4 widget, -5 embedded
// application.
//
// Everything runs on the UI thread.
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qvapp/configtoollink.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvwizard/logicgroup.h"

class CDrawObj;
class CObject;
class CObList;
class CPrjDoc;
class CPrjItem;
class CQuorvelShell;
class CProperty;
class CScrollListChildItem;
class CVerticalScrollListChildItem;
class CWidget;
class CEmbedApp;
class HARDKEYS;

namespace qv::automation {

// The notification messages, in registration order; each name is
// registered once per process (qvui::RegisterWindowMessage) and sent to
// the tool as a signal of that name.
inline constexpr const char* kToolMessageNames[] = {"WM_WIZARD_OBJECTSELECTED",
                                                    "WM_WIZARD_ONFUNCTIONDIALOG",
                                                    "WM_WIZARD_NOOBJECTSELECTED",
                                                    "WM_WIZARD_PROPERTIESCHANGED",
                                                    "WM_WIZARD_MULTIPLEPROPERTIESCHANGING",
                                                    "WM_WIZARD_PROJECT_JOINS_CLEARED",
                                                    "WM_WIZARD_SAVEPROJECT",
                                                    "WM_WIZARD_PROJECT_MODIFIED",
                                                    "WM_WIZARD_CLOSEAPP",
                                                    "WM_WIZARD_ONHIDEFUNCTIONDIALOG",
                                                    "WM_WIZARD_ONDELETEOBJECTS",
                                                    "WM_WIZARD_OBJECTJOINDELETED",
                                                    "WM_WIZARD_PAGESELECTED",
                                                    "WM_WIZARD_PAGESELECTEDEX",
                                                    "WM_WIZARD_ONINTERLOCKEDITOK",
                                                    "WM_WIZARD_COMPILEENTRYADDED",
                                                    "WM_WIZARD_COMPILECOMPLETE",
                                                    "WM_WIZARD_OBJECTRIGHTCLICK",
                                                    "WM_WIZARD_ONCLICKCUSTOMMENU",
                                                    "WM_WIZARD_EMBEDDAPPSELECTED",
                                                    "WM_WIZARD_OBJECTJOINADDED",
                                                    "WM_WIZARD_WIDGETSELECTED",
                                                    "WM_WIZARD_PROJECTPROPOPEN",
                                                    "WM_WIZARD_PAGEADDED",
                                                    "WM_WIZARD_HARD_BUTTON_MGR_OPENED",
                                                    "WM_WIZARD_PAGEDELETED",
                                                    "WM_WIZARD_PAGERENAMED",
                                                    "WM_WIZARD_PAGE_CLOSED",
                                                    "WM_WIZARD_OBJECT_ZORDER_CHANGED",
                                                    "WM_WIZARD_PAGE_SIZE_PROPERTIES_CHANGING",
                                                    "WM_WIZARD_PROJECT_PAGE_CHANGED",
                                                    "WM_WIZARD_SHOW_EMBEDDED_PROP_GRID",
                                                    "WM_WIZARD_PROJECT_TOOL_OPENED",
                                                    "WM_WIZARD_PROJECT_TOOL_CLOSED",
                                                    "WM_WIZARD_PAGE_OBJECTS_FOUND",
                                                    "WM_WIZARD_ITEM_COPIED",
                                                    "WM_WIZARD_CHILD_OBJECT_ORDER_CHANGED",
                                                    "WM_WIZARD_APP_BUSY_STATE_CHANGED",
                                                    "WM_WIZARD_GET_AUTO_JOIN",
                                                    "WM_WIZARD_PROJECT_SAVING_PAGE",
                                                    "WM_WIZARD_PROJECT_LOADING_PROGRESS",
                                                    "WM_WIZARD_PROJECT_UPDATING_RESOURCES_PROGRESS",
                                                    "WM_WIZARD_PROJECT_DOCS_GENERATED",
                                                    "WM_WIZARD_SWAP_OBJECT_JOINS"};
inline constexpr size_t kToolMessageCount = sizeof kToolMessageNames / sizeof kToolMessageNames[0];

// The process-wide id of a message name (registered on first use); 0 for
// a name that is not of the set.
UINT ToolMessageId(const char* name);
// The name of a message id of the set; null for another id.
const char* ToolMessageName(UINT id);

// Where notifications go: the tool's message endpoint, looked up anew for
// every notification (empty: the tool is not there).
class CToolChannel {
 public:
  virtual ~CToolChannel() = default;
  virtual std::string FindToolWindow() = 0;
  virtual void Post(const std::string& tool, UINT message, int wparam, int lparam) = 0;
  // A text block (the tool's copy-data record: a data word, the text and
  // its terminating zero).
  virtual void SendData(const std::string& tool, int dataWord, const CString& text) = 0;
};

// What the wait loop needs of the program.
// How the tool's main window looks while the program waits for it.
struct CToolWindowLook {
  // FALSE while a modal dialog of the tool holds the window.
  bool enabled = true;
  // A window of the tool that is itself enabled stands over it (a dialog,
  // a popup).
  bool hasEnabledPopup = false;
};

// The icon the project tree shows for an item: its number and whether it
// is one of the tree's warning icons.
struct CTreeIcon {
  int id = 0;
  bool flagged = false;
};

struct CWaitHost {
  // Runs pending work once (the tool's calls among it); with block, waits
  // a short while for something to arrive first.
  std::function<void(bool block)> pump;
  // TRUE while a modal dialog of the program holds the main window.
  std::function<BOOL()> isModalOpen;
  // Milliseconds of a steadily rising clock.
  std::function<DWORD()> tickCount;
  // The program's message box (MB_* style, ID* answer).
  std::function<int(const CString& text, UINT style)> prompt;
  // TRUE when the debug switch file "_debugwizard_" lies in the program's folder.
  std::function<BOOL()> hasDebugSwitch;
  // The designer's input while waiting: held from the start (the stroke
  // under way kept, later input thrown away, closing the main window
  // refused) and, at the end, what was kept given back (replay) or thrown
  // away (the program is quiet). None without the program's windows.
  std::function<void()> holdInput;
  std::function<void(BOOL replay)> releaseInput;
  // The tool's main window, found on the desktop by its title (the name
  // the tool gave with SetWindowName); nothing when there is no such
  // window or no desktop to look on.
  std::function<std::optional<CToolWindowLook>(const CString& title)> findToolWindow;
};

// What hiding and showing the program for the tool needs of its main
// window (installed by the main frame; without it the program has no
// window to hide).
struct CToolWindowHost {
  std::function<BOOL()> isVisible;
  std::function<void()> hide;
  // Shows the window again as the saved placement says (maximised or not).
  std::function<void()> show;
  // TRUE while the window is shown as an icon only (minimised).
  std::function<BOOL()> isMinimized;
  // TRUE while a modal dialog of the program holds the main window.
  std::function<BOOL()> isModalOpen;
  // The designer's input while the program waits for the tool (see
  // CWaitHost).
  std::function<void()> holdInput;
  std::function<void(BOOL replay)> releaseInput;
  // Empties the property grid (the document's page and object forgotten).
  std::function<void(CPrjDoc* document)> clearPropertyGrid;
  // The project's properties sheet over the main window: 1 when the
  // designer confirmed it (its changes applied), 0 when cancelled.
  std::function<int(CPrjDoc& document)> showProjectProperties;
  // Runs a menu command of the main window: now, or once the call under
  // way has returned (through the window's queue).
  std::function<void(UINT command, bool now)> runCommand;
  // Opens the document's hard-key manager under the main window, telling
  // the tool nothing; TRUE when it is open then.
  std::function<BOOL(CPrjDoc& document)> openHardKeyManager;
  // Whether the property grid shows the object (alone or among the
  // objects it shows), and selecting the row of a list's item (by its
  // place in the list) in the list's properties the grid shows (FALSE
  // when the grid shows no such row).
  std::function<BOOL(CDrawObj& object)> gridShowsObject;
  // The property of the grid's selected row while the grid shows the
  // object; null otherwise.
  std::function<const CProperty*(const CDrawObj& object)> gridRowProperty;
  std::function<BOOL(int itemIndex)> selectListItemRow;
  // The main window's handle for the dialogs it owns.
  std::function<HWND()> mainWindow;
  // The views of the logic wizard's dialogs in the main window's toolkit
  // (the interlock editor the tool opens); empty: they run headless.
  qvwizard::ViewFactory wizardViews;
  // The File menu's Open (its dialog, then the open), and the project
  // documentation report of the active project, whatever the menus allow.
  std::function<void()> openProjectWithDialog;
  std::function<void()> generateDocumentation;
  // The property of the grid's selected row, whatever the grid shows (null
  // without a selected row), and the page whose properties it shows (null
  // while it shows objects or nothing).
  std::function<const CProperty*()> gridSelectedRow;
  std::function<CPrjItem*()> gridShownPage;
  // Selects the property's row in the grid; while the grid shows several
  // objects, the row of the same id and sub-item in their summary.
  std::function<void(const CProperty& row)> selectGridRow;
  // The grid reads the values of what it shows again.
  std::function<void()> reloadPropertyGrid;
  // Has the grid build the rows of an object that has none (its values
  // read), the grid then showing what it showed before.
  std::function<void(CDrawObj& object)> buildPropertyTree;
  // Applies one of the object's rows to the object as the grid applies the
  // designer's edit (an undo step of its page).
  std::function<void(CDrawObj& object, CProperty& row)> applyPropertyRow;
  // The tool's main window on the desktop (see CWaitHost).
  std::function<std::optional<CToolWindowLook>(const CString& title)> findToolWindow;
  // The display's ids of the program's windows, as other programs there
  // know them (0 for none): the page's open view, the bar holding the
  // property grid, and the document's open project tool (0 the join
  // manager, 3 the hard-key manager).
  std::function<long(CPrjItem& page)> pageWindowId;
  std::function<long()> propertyBarWindowId;
  std::function<long(CPrjDoc& document, int tool)> projectToolWindowId;
  // The icon the project tree shows for a page item, widget or embedded
  // application; nothing without a project tree.
  std::function<std::optional<CTreeIcon>(CObject& item)> treeIcon;
  // The workspace's trees let go of every project (they follow none while
  // the program works hidden) or show the open ones again; and the project
  // tree's folder mode, its pages regrouped.
  std::function<void(bool detached)> detachTrees;
  std::function<void(int folderMode)> setTreeFolderMode;
};

// The link keeps the connection to the tool (the channel, the waits, the
// notices held back) and what the tool works on; the tool's calls are
// dispatched to it or to one of the record families, each a class of its
// own that takes the link for the call: CToolRemote (the handheld remote's
// groups and keys), CToolChildItems (list items and navigation
// directions), CToolThemeStyles (theme styles and list item icons),
// CToolPropertyIds (property ids and the joins behind them),
// CToolInfoRecords (project, application and panel records), CToolNetwork
// (network settings, page size, subpage references), CToolInterlocks
// (the logic wizard's interlock groups) and CToolPageRecords (the project
// tree's records of page items, widgets and embedded applications).
class CToolLink : public CConfigToolLink {
 public:
  explicit CToolLink(CQuorvelShell& owner);
  // The program runs without prompts (the tool switched its wizard mode
  // on): the questions of what the tool asks count as answered yes.
  BOOL IsProgramWithoutPrompts() const;
  ~CToolLink() override;

  void SetChannel(CToolChannel* channel) { m_channel = channel; }
  void SetWaitHost(CWaitHost host) { m_wait = std::move(host); }
  const CWaitHost& WaitHost() const { return m_wait; }

  // ---- Items ---------------------------------------------------------------
  static CString GetItemPath(const CObject* item);
  static int GetItemKind(const CObject* item);
  // Resolves a path name to its item (kind and item out, either may be
  // null); the resolved name, empty when nothing matches.
  CString FindPageItem(const CString& name, int* kind, CObject** item, CPrjDoc* document = nullptr) const;
  // The page object with that id: of the given document alone, else the
  // current item when it matches, else of the link's document.
  CObject* FindObject(int id, CPrjDoc* document = nullptr) const;
  void ClearCurrentItem() { m_pCurrentItem = nullptr; }
  void OnObjectDeleted(const CObject* item) override;

  // ---- Notification channel ------------------------------------------------
  int IsBusy() const;
  std::string FindToolWindow() const { return m_channel ? m_channel->FindToolWindow() : std::string(); }
  void PostNotification(const std::string& tool, UINT message, int wparam, int lparam, BOOL noWait);
  // 1 when every outstanding event was processed, 0 when the user stopped.
  int WaitForEventProcessed();
  static DWORD SecondsSinceTick(DWORD tick, DWORD now);
  static CString StopPrompt(const CString& toolName);
  // Whether the tool's own window holds a wait that has lasted totalWait
  // seconds so far.
  bool ToolHoldsTheWait(DWORD totalWait) const;
  static const char* DebugPrompt();

  // ---- Hiding, showing and ending the program for the tool -------------------
  void SetWindowHost(CToolWindowHost host) {
    if (host.isModalOpen) m_wait.isModalOpen = host.isModalOpen;
    m_wait.holdInput = host.holdInput;
    m_wait.releaseInput = host.releaseInput;
    if (host.findToolWindow) m_wait.findToolWindow = host.findToolWindow;
    m_window = std::move(host);
  }
  // Hides the main window and makes the program quiet; -12 while it is busy.
  int Hide();
  int Show();
  void Terminate();
  void ResetCurrentItem() {
    m_pCurrentItem = nullptr;
    m_strCurrentItemName.Empty();
  }
  // TRUE when a file of that name lies in the program's folder.
  BOOL HasSwitchFile(const char* name) const;

  // ---- Events to wait for, page options, server mode ------------------------
  // Only messages of the tool's set can be waited for (the program posts
  // no other), so the set stays bounded whatever a caller sends.
  void AddEventToWaitFor(UINT id) {
    if (ToolMessageName(id)) m_waitFor.insert(id);
  }
  void RemoveEventToWaitFor(UINT id) { m_waitFor.erase(id); }
  BOOL IsEventToWaitFor(UINT id) const { return m_waitFor.count(id) ? TRUE : FALSE; }
  void NotifyEventProcessed() {
    if (m_nOutstanding > 0) --m_nOutstanding;
  }
  int IsWaitingForPropertiesChanged() const;
  void SuppressOnce(UINT id) { m_suppressOnce.insert(id); }
  void SetPageOption(int option, int value);
  int GetPageOption(int option) const;
  static int SupportsPageOption(int option) { return option == 0 || option == 1 ? 1 : 0; }
  int SetEmbeddedServerMode();
  int ClearEmbeddedServerMode();

  // ---- Selection and object notices ------------------------------------------
  // (item, adding, no-wait): 1 when an object was reported.
  int SelectObject(CObject* item, BOOL adding, int noWait);
  // A list whose items row the grid shows one of its items in: that item
  // (by its place in the list); anything else as it is.
  CObject* ListItemShownInGrid(CObject* item) const;
  // The property of the object property grid's selected row while the
  // grid shows the object (a scripted control's join row); null otherwise.
  const CProperty* GridRowPropertyOf(const CDrawObj& object) const {
    return m_window.gridRowProperty ? m_window.gridRowProperty(object) : nullptr;
  }
  // Makes the item the current one and posts its selection (id above 0),
  // else reports that nothing is selected: 1 when it was posted.
  int ReportSelected(CObject* item, int id, int state, int noWait);
  void NotifyObjectSelected(CObject* item, BOOL adding, int noWait) override { SelectObject(item, adding, noWait); }
  void NotifyPageSelected(CObject* page, int flag, int noWait) override;
  void NotifyEmbeddedAppSelected(CObject* application, int noWait) override;
  void NotifyWidgetSelected(CObject* widget, int noWait) override;
  void NotifyPropertiesChanged(const CObject* item, int changed, int undoRedo) override;
  void NotifyObjectDeleted(CObject* item, int undoRedo) override;
  void NotifyObjectJoinAdded(CObject* item, int flag, int undoRedo, int recordPath) override;
  void WaitForPendingMessages() override { WaitForEventProcessed(); }
  void NotifyObjectZOrderChanged(const CObject* object) override;
  // Empties the document's custom menu items and tells the tool (id 0 for
  // the page); nothing for a document that is not the current one.
  void NotifyObjectRightClick(CObject* item, int x, int y) override;
  BOOL IsNotificationPending() const override { return m_bChangedWhileHeldBack; }
  const CObject* GetCurrentObject() const override { return m_pCurrentItem; }
  CString GetCurrentItemName() const override { return m_strCurrentItemName; }
  CString GetToolName() const override { return m_strToolWindowName; }
  BOOL HasToolWindow() const override { return FindToolWindow().empty() ? FALSE : TRUE; }
  BOOL IsLoadingProject() const override { return m_strOpeningPath.IsEmpty() ? FALSE : TRUE; }

  // ---- Page change lists and project notices --------------------------------
  void NotifyPageAdded(CObject* item, int flag, int undoRedo, int recordPath) override;
  void NotifyPageDeleted(CObject* item, int undoRedo) override;
  void NotifyPageRenamed(CObject* item, const CString& oldName, int undoRedo) override;
  CString GetPagesAdded() { return Take(m_strPagesAdded); }
  CString GetPagesDeleted() { return Take(m_strPagesDeleted); }
  CString GetPagesRenamed() { return Take(m_strPagesRenamed); }
  void NotifyProjectModified() override;
  void NotifyMultiplePropertiesChanging(int flag, int undoRedo) override;
  void NotifyNoObjectSelected(int closing) override;
  void NotifyInterlockEditOk() override;
  void NotifyHideFunctionDialog() override;
  void NotifyShowFunctionDialog(int force) override;
  BOOL IsFunctionDialogHidden() const override { return m_bDialogHidden; }
  void NotifyBusyStateChanged(BOOL busy) override;
  void NotifyCloseApp() override;
  void NotifyItemCopied() override;
  void NotifyPageSizePropertiesChanging() override;
  // (document, begin, autoSave): an embedded program tells only its
  // automatic saves; a document the tool waits to hear of is the current
  // one while the tool handles the notice.
  void NotifySaveProject(CObject* document, int begin, int autoSave) override;
  void NotifyPageClosed(CObject* page, int kept, int hadChanges) override;
  // The page becomes the link's changed item (the project record's
  // PAGECHANGED).
  void NotifyProjectPageChanged(CObject* page) override;
  void NotifyHardButtonManagerOpened() override;
  void NotifyProjectJoinsCleared(int value);
  void NotifyCustomMenuClick(int value) override;

  // ---- Project commands ----------------------------------------------------------
  // Results: 0 done, -7 nothing to work on or refused, -9 an exception was
  // caught; opening and creating pass on the shell's open result (2 when
  // the tool cancelled a failed open meanwhile). Opening or creating does
  // not change the link's document: the tool chooses it with SetUseProject.
  int OpenProject(const CString& path, int options);
  int CreateProjectOfType(const CString& name, const CString& panelType);
  int SetUseProject(const CString& path);
  // The panel type of the link's project (its information file's when it
  // has one); empty without a project.
  CString GetPanelType() const;
  // The panel type stored in a project file, read without keeping it open
  // in wizard mode.
  CString GetPanelTypeOfProject(const CString& path);
  int CompileProject();
  int UploadProject();
  // -7 as well when the project could not be written: it stays modified.
  int SaveProject();
  // -7 as well when the project stayed open (the save it asked for failed).
  int CloseProject();
  int DeleteProject();
  // The tool's answer to an open it asked for (-1: it cancelled it).
  int OnToolCopyData(int value) {
    m_bOpenResult = value == -1 ? 1 : 0;
    return 1;
  }

  // ---- Pages and objects ---------------------------------------------------------
  // The next page name of the link's document (first: from the start);
  // empty at the end.
  CString EnumPageName(BOOL first);
  // Makes the item of that path name the current page (a page item is made
  // the document's active page and, with open, its window opened); 0 or -7.
  int SetUsePage(const CString& name, BOOL open);
  int SetFirstPage(const CString& name);
  // Renames the current page; -7 for a reserved name, a name with one of
  // / \ | = ; : * ? " < >, or no current page item.
  int EditPageName(const CString& name);
  // The edits of an item named by id (a page object, or the current hard
  // key or list item): 0, -7 refused, -11 no item of a kind that has it.
  int EditObjectJoin(int id, int join);
  int EditObjectCaption(int id, const CString& text, CObject* item = nullptr);
  int EditPageFlipName(int id, const CString& page, CObject* item = nullptr);
  CString GetObjectPageFlipName(int id, CObject* item = nullptr, int* hasPageFlip = nullptr) const;

  // ---- Single items: text, joins, type, looks ------------------------------------
  // An item given is used, else the id is looked up. -11: no item of a
  // kind that has the value.
  // "font=<face>|text=<text>" of a button, border, text or legend (its
  // active state), the bare text with textOnly or for a list item.
  CString GetObjectText(int id, CObject* item, BOOL textOnly, int* found) const;
  CString GetObjectSubPageRef(int id, CObject* item) const;
  // -7 for a window layout (the name is kept), -11 for no such subpage.
  int SetObjectSubPageRef(int id, const CString& subpage, CObject* item);
  int EditObjectSerialJoin(int id, int join, BOOL indirect);
  int GetObjectSerialJoin(int id) const;
  int GetObjectTextFieldNumber(int id, BOOL active) const;
  int GetObjectJoin(int id) const;
  int GetObjectType(int id) const;
  // 2 analog, 1 digital, 0 neither.
  int GetObjectJoinType(int id, CObject* item) const;
  int IsReservedJoin(int id) const;
  // Kinds 1 digital, 2 analog, 4 serial.
  int JoinExists(int join, int kind) const;
  CString GetObjectDescription(int id, CObject* item) const;
  int SetObjectDescription(int id, const CString& description);
  // 0 also when the object may not be deleted or is on no page.
  int RemoveObject(int id);
  // States 0 inactive, 1 active, 2 and 3 the highlighted looks (panels
  // with navigation only); -7 for another state.
  int SetObjectState(int id, int state, CObject* item);
  // -1 for an item that is no page object.
  int GetObjectState(int id, CObject* item) const;
  int SetButtonHasFunction() const { return m_pDocument ? 0 : -7; }
  // Feedback modes 0 None, 1 Momentary, 2 Toggle, 3 Interlock, 4 Duration.
  // A new mode spreads, with the feedback value, to every object with a
  // digital join on the same main join.
  int SetObjectFeedback(int id, int mode, CObject* item);
  // 1 (Momentary) for a hard key or list item.
  int GetObjectFeedback(int id, CObject* item) const;
  // The object a join's feedback belongs to: the current item when it is a
  // page object (whatever the join), else the first object on the join.
  CDrawObj* FindObjectByJoin(int join, BOOL preferCurrent) const;
  // The feedback type of the join's object; without one, 1 when a hard key
  // of a page or of the project sends the join; else -7.
  int GetJoinFeedback(int join) const;
  int GetHardKeyFeedback(int join) const;
  // The type to the join's object (or the one given) and the objects on
  // its join; a type other than Interlock takes the join out of its
  // interlock group. 0, or -7 without a project or an object.
  int SetJoinFeedback(int join, int type, CDrawObj* object);
  // 1 when stored (the object alone; nothing marked modified).
  int SetFeedbackDuration(int join, int duration);
  // -7 when no object has the join.
  int GetFeedbackDuration(int join) const;

  // ---- Press groups and join actions ---------------------------------------------
  // Sets (an empty sequence removes) the press group of the group join.
  int SetPressGroup(int groupJoin, const CString& sequence);
  // Marks whether the tool has an action for the join, on the push buttons
  // (digital or analog) and the hard keys that use it.
  int SetJoinHasAction(int join, BOOL flag);
  // The same for every join of a comma-separated list that ends with a
  // comma ("5,12,"); nothing unless apply is set.
  int SetJoinsHasAction(const CString& joins, BOOL flag, int apply);

  // ---- Pages and project facts ----------------------------------------------------
  // Every page item's name followed by "|" (not the sound manager's page).
  CString GetPageList() const;
  int RemovePage(const CString& name);
  int GetPageJoinNumber(const CString& name) const;
  int SetPageJoinNumber(const CString& name, int join);
  CString GetActivePage() const;
  CString GetActiveProject() const;
  // The link's project's owner text and savior (the name the designer is
  // told the tool by): the empty text without a project; the setters -7
  // without one, else 0. Neither marks the project modified: the texts go
  // with its next save.
  CString GetProjectOwner() const;
  int SetProjectOwner(const CString& owner);
  CString GetSavior() const;
  int SetSavior(const CString& name);

  // ---- Page, style and project facts ----------------------------------------------
  // Page names resolve as path names (empty: the current page); only page
  // items count.
  CString GetPageDescription(const CString& name) const;
  int SetPageDescription(const CString& name, const CString& description);
  int IsSubPage(const CString& name) const;
  // Makes a library theme the project theme: -7 for an empty name, no
  // project, or a theme that cannot be read; 0 without a theme manager.
  int SetTheme(const CString& name);
  // The project theme's name ("None" when none was applied).
  CString GetTheme() const;
  int SetStyle(int id, const CString& style);
  CString GetStyle(int id) const;
  // The command text of a scripted control (its row 28): set (the project
  // marked modified), or read. -11 for an id that names nothing, -7 for a
  // control without rows or for an item that keeps no command text.
  int SetObjectCommand(int id, const CString& command, CObject* item);
  CString GetObjectCommand(int id, CObject* item);
  int IsSubPageVisible(int id, CObject* item) const;
  int SetSubPageVisible(int id, BOOL visible, CObject* item);
  int IsProjectDirty() const;
  int IsSimulationMode() const;
  int SetSimulationMode(BOOL on);
  CString GetTargetMode() const;

  // ---- Geometry, page windows, the hard-key manager ---------------------------------
  // 1 with the object's top, left, width and height (a horizontal list and
  // its items: the whole page); 0 for an item that is no page object, -11
  // for no item.
  int GetObjectSizeAndPosition(int id, int& top, int& left, int& width, int& height) const;
  int IsPageOpen(const CString& name) const;
  // The display's ids of the page's open view (the item named as for
  // IsPageOpen), of the bar holding the property grid, of the link
  // document's open hard-key manager and of its open project tool 0 or 3;
  // 0 for a window that is not there (and for tools 1 and 2, which are
  // modal).
  long GetPageHandle(const CString& name) const;
  long GetPropertyGridHwnd() const;
  long GetHardButtonManagerHwnd() const { return GetProjectToolHwnd(3); }
  long GetProjectToolHwnd(int tool) const;
  int SupportsHardButtonManager(const CString& panelType) const;
  int IsHardButtonManagerOpen() const;
  // Makes the panel type current and answers whether its projects may be
  // edited.
  static int IsEditablePanel(const CString& panelType);
  // Tools 0 and 3 (the hard-key manager) have modeless windows.
  static int IsProjectToolModeless(int tool) { return tool == 0 || tool == 3 ? 1 : 0; }

  // One line of the document's last compile, by its number (from 1): its
  // text, its page (kept when the line names none) and its kind. FALSE
  // without it (text and page emptied, kind kept) or without a project
  // (nothing changed).
  BOOL GetCompileLogEntry(int number, CString& text, CString& page, int& kind) const;

  // ---- The designer's windows and project-wide commands ------------------------------
  // Opens the hard-key manager (or brings it to the front) without telling
  // the tool; closing keeps what it shows, and the tool does not hear of it.
  void OpenHardButtonManager();
  void CloseHardButtonManager();
  // The current page's hard keys onto a page of an open project: 0 done
  // (also without a current page), -7 refused.
  int CopyPageHardButtons(const CString& projectPath, const CString& pageName);
  // Every use of every picture of the project; 1 done, 0 no project.
  int SetAllImageResourcesCompressed(BOOL compressed);
  // Runs the documentation report (its graphics as asked); the project's
  // path with the extension "htm", empty without a project.
  CString GenerateDocumentation(BOOL displayGraphics);
  // The source project's settings into the target's, each opened when it
  // is not open.
  BOOL CopyProjectProperties(const CString& sourcePath, const CString& targetPath);
  // The File menu's Open with its dialog; the current project's path after
  // it (empty: none).
  CString OpenProjectWithDialog();
  // The logic wizard's interlock editor on the interlock of that name: 0
  // open, -7 without a project or when it could not be made.
  int ShowInterlockDialog(int ownerWindow, const CString& name);

  // ---- Item records (KEY=value) --------------------------------------------------
  // The record of the item with the id (or the item given) for every
  // selector of the request; empty when any selector gives nothing. The
  // short form (page listings) is the type word, NUMBER and JOIN.
  CString GetObjectInfoRecords(int id, const CString& request, CObject* item, BOOL shortForm);
  // What the records of one request ask of the item's panel, asked of the
  // panel once for all its selectors (a request's own: never another's).
  struct RecordPanel {
    std::optional<bool> navigation;
    std::optional<bool> hardKeyJoins;
  };
  CString GetObjectRecord(CDrawObj* object, BOOL shortForm, const CString& selector, RecordPanel& panel);
  CString GetHardButtonRecord(HARDKEYS* key, BOOL shortForm, const CString& selector, RecordPanel& panel);
  CString GetListItemRecord(CScrollListChildItem* item, const CString& selector);
  CString GetVerticalListItemInfo(CVerticalScrollListChildItem* item, const CString& selector);
  // The value properties below the node as entries keyed by their dotted
  // paths.
  static CString GetPropertyTreeRecord(const CProperty* node, const CString& selector);
  // The records of the object's child items, each closed by an empty entry.
  CString GetChildItemRecords(CDrawObj* object, const CString& request);
  // The next entry of the walk over the current page (or the given page
  // item): its objects' records, then (with extras) "Page|JOIN=<join>",
  // then the records of its hard keys, then "". The project as the page
  // walks its hard keys. Objects of scripted controls, embedded
  // applications and widgets are passed over unless last in the list.
  CString EnumObjectRecord(BOOL first, BOOL extras, CObject* pageItem, const CString& selectors, CDrawObj** taken);
  CString GetFirstObject() { return EnumObjectRecord(TRUE, TRUE, nullptr, CString(), nullptr); }
  // The records of a page's objects (each followed by its list items'
  // records) and hard keys, or of the project's hard keys, each ended by
  // an empty entry; the current page for an empty path name.
  CString GetPageObjects(const CString& path, const CString& selectors);
  CString GetProjectObjects(const CString& selectors);
  CString GetNextObject() { return EnumObjectRecord(FALSE, TRUE, nullptr, CString(), nullptr); }

  // A PP<id>JOIN field (after the prefix): the join behind the property id
  // of the item (a dotted path of a scripted control's property tree in
  // place of the id). 0 when set, else -11. related carries the switch of
  // related properties in and whether any was switched out.
  int SetPropertyJoinByKey(CObject* item, const CString& key, const CString& value, const CString& prefix, int mode,
                           int& related);
  // Selects the items of the ids as SetObjectSelected does (with only, the
  // first replaces the view's selection; the grid shows the last one when
  // asked); 0, or the last failure's code.
  int SelectPageObjects(const std::vector<int>& ids, BOOL only, CObject* item, BOOL showInGrid);

  // ---- Join lines: "|JOIN=<join>~IO=<direction>~TYPE=<kind>~DESC=<tag>" -----------
  // "BOTH", "INPUT", "OUTPUT" or "" for a property id.
  CString GetPropertyIOWord(int propertyId) const;
  // "DIGITAL", "ANALOG", "SERIAL" or "" for a property id.
  CString GetPropertyTypeWord(int propertyId) const;
  // The lines of the project's own joins (panels of code 4 only), of its
  // embedded applications and of its widgets.
  CString GetProjectJoinList(CPrjDoc& document) const;
  CString GetEmbeddedAppJoinList(CPrjDoc& document) const;
  CString GetWidgetJoinList(CPrjDoc& document) const;
  // The walk with join lines over the current page: one entry per object
  // (empty for a sound object), the page's entry, one per hard key, then
  // "". Every object and key listed gets a new id. At the project level
  // each call gives the next project key's line (while any is left) and
  // the project-level lines. Its position is its own, apart from the
  // walk of GetFirstObject.
  CString EnumObjectRecordEx(BOOL first);
  CString GetFirstObjectEx() { return EnumObjectRecordEx(TRUE); }
  CString GetNextObjectEx() { return EnumObjectRecordEx(FALSE); }
  // Applies KEY=value fields to the item; 0, 1 (related properties were
  // switched along), -6, -7 or -11; the first failing field ends the run.
  int SetObjectRecord(int id, const CString& keys, const CString& values);
  // Sets one row of an item's property tree (found by its dotted path, or
  // by the property id when the path is empty) and brings the program up
  // to date: the grid shows the object's values again (when asked and no
  // series of changes is under way), and a scripted control's design
  // script hears of the change. A scripted control's picture row takes a
  // "GRAPHIC=name" field. With applied, the object already holds the value
  // and only the program follows. The owner is the tree's object when not
  // given. 0; -7 without a tree or for a picture value of another form;
  // -11 for a row the tree does not have or a field other than GRAPHIC.
  // The rows of the object: a scripted control's own, else those the grid
  // keeps for it (built first when it has none and the program's windows
  // are there); null without any.
  CProperty* PropertyTreeOf(CDrawObj& object);
  int ApplyPropertyValue(CProperty* tree, const CString& path, const CString& value, int propertyId, BOOL refreshGrid,
                         BOOL applied, CDrawObj* owner = nullptr);
  // Gives the item's id when it has none; the id.
  static int EnsureItemId(CObject* item);

  // ---- Project and page questions, dynamic graphics, project-level commands -------
  // The project's start page when a page item has its name; else empty.
  CString GetProjectFirstPageName() const;
  // The themes of the library's folder (or of its sub-folder: a panel
  // type), each followed by ";"; "None" first.
  CString GetThemes(const CString& subFolder);
  // What compiling the project writes: its output file, or the folder of
  // the runtime panel's package beside it.
  CString GetProjectCompiledFilename() const;
  // Types 0 "Browser", 1 "Executable - PC", 2 "Executable - HPC", 3
  // "Executable - PPC" (simulation: always the PC); FALSE without a project.
  int SetCompileType(int type, BOOL simulation);
  // Only while the tool drives the program: the number of items, else -1.
  int AddCustomMenuItem(const CString& text, BOOL top, BOOL enabled);
  CString GetSelectedCustomMenuItem(int index) const;
  // The panel's name of a reserved join (types 1 digital, 2 analog, 3 serial).
  CString GetReservedJoinName(int join, int type) const;
  int GetReturnPageJoinNumber() const;
  CString GetUsedProject() const;
  // 0, -7, -9, or -17 for a panel type the project cannot be converted to.
  int SaveProjectAs(const CString& panelType, const CString& path);
  int SetActiveProject();
  int CloseAllProjects();
  // The properties dialog of a page item, widget or embedded application
  // (0 whether confirmed or not, -7 for no such item), of a page object
  // (1 when it changed something, 0 when not, -11 for no page object or a
  // scripted control); the tool's notices are held back meanwhile.
  int ShowPageProperties(const CString& path);
  int ShowObjectPropertiesEx(int id, CObject* object);
  int ShowObjectProperties(int id);
  // The project's properties sheet with the notices held back: 1
  // confirmed (the project marked modified), 0 cancelled, -7 without a
  // project, a window to show it in, or when it failed.
  int ShowProjectProperties();

  // ---- Selection for the tool ------------------------------------------------------
  // Selects what the tool names: a page object in its open page view (and
  // the property grid), a hard key in the open hard-key manager, a page
  // (id below 0; id 0 selects nothing). clear empties the view's selection
  // first; item is the page-like item for ids of 0 or less (default: the
  // current page); update has the property grid follow. 0, -7 (no project,
  // no page, the hard-key manager closed) or -11 (no such item, a list's
  // child item).
  int SetObjectSelected(int id, BOOL clear, CObject* item, BOOL update);
  // Shows the key's row set (the project's for an empty page name or the
  // project's path) in the open hard-key manager and selects the key's row;
  // the manager's report of that selection does not reach the tool.
  void SelectHardButton(int index, const CString& pageName, BOOL flag);
  // Closes the current page without saving it: its changes and undo
  // history dropped, its window closed; 0, or -7 without a current page.
  int CloseUsePageName(BOOL markModified);
  // Stores the zoom in the current page (0.25 and 0.5 as their codes,
  // others truncated) and lays its open view out again; 1, or 0 without
  // a current page. The project is not marked modified.
  int SetPageZoom(double zoom);
  // Copies every object of one page of the project onto another through
  // the page views' clipboard, opening (and closing again) pages that have
  // no view; 1, or 0 without a project, either page or their views.
  int CopyAllObjects(const CString& sourceName, const CString& targetName);
  // Purges the resources no item uses (0 without a project, else 1).
  int DeleteUnusedResources();
  int IsPageSetToCompile(const CString& path) const;
  int IsPageDirty(const CString& name) const;
  // The zoom factor of the current page (0 for no page item).
  double GetPageZoom() const;
  // 0 with the page's size, or -7 (the outputs as they were).
  int GetPageSize(const CString& name, int& width, int& height) const;
  // Deletes the page after dealing with the subpage references to it:
  // emptied with keep, else deleted (for a subpage; a page's references
  // stay unless kept).
  int RemoveSubpage(const CString& name, BOOL keepReferences);
  // The dynamic-graphic join (serial: the path's; analog: the load-error
  // report's) of an image, of a button's first inactive or active state
  // (an edit sets its theme state too) or, with a page name, of the page.
  // Edits: 0, -7 no page (or, analog, no project), -11 no image or button.
  int EditDynamicGraphicJoin(int id, int join, BOOL active, const CString& pageName, BOOL analog);
  int GetDynamicGraphicJoin(int id, BOOL active, const CString& pageName, BOOL analog) const;

  // ---- Progress, status texts, compile entries, join requests ---------------------
  // The tool's answer for the join of a new object (kinds 1, 2, 4): asked
  // only when the tool waits for WM_WIZARD_GET_AUTO_JOIN; it answers with
  // AUTO-JOIN while it handles the message. 0 when not asked.
  int RequestAutoJoin(int kind, int suggested);
  int RequestFreeJoin(int kind, int suggested) override { return RequestAutoJoin(kind, suggested); }
  // A page of a save the tool asked for was written: the save's percent
  // before this page in the high 16 bits, the page's index in the low; the
  // running count, 0 when nothing was sent.
  int NotifySavingPage(const CPrjItem* page);
  // How far an open the tool asked for has come (low 16 bits).
  void NotifyLoadingProgress(const CPrjDoc* document, int value);
  // A status line of an open the tool asked for, as a text block (data 0).
  void SendStatusText(const CPrjDoc* document, const CString& text);
  // While the program is quiet, the options the tool gave the open it
  // asked for that is running; else 0.
  int GetOpenFlag() const;
  // An entry of a compile the tool asked for (category in the high 16
  // bits, entry in the low), then, when the document keeps that entry, its
  // TEXT, PAGE and TYPE record as a text block (data 1); entry 0 ends a
  // compile the user started.
  void NotifyCompileEntry(const CPrjDoc* document, int entry, int category);
  void NotifyProjectDocsGenerated() override;
  // ---- Order, search and list notices -------------------------------------------
  void NotifyChildObjectOrderChanged(CObject* item, int position) override;
  // Two items of a list changed places: the ids of vertical-list items
  // (0 for any other item).
  void NotifySwapObjectJoins(CObject* first, CObject* second) override;
  // The join map marked objects on the page: the page's index and the
  // marked object nearest the top (then the left).
  void NotifyPageObjectsFound(CPrjItem* page);
  void NotifyShowEmbeddedPropGrid();

  // ---- Subpage references placed on listed pages ------------------------------------
  // The model reference (by id, in the project of the path, opened when
  // needed; empty path: the link's project) gives its place (with move) and
  // settings to the references of its subpage (or of the record's
  // TARGETSUBPAGEREF) on the listed pages of the link's project; pages
  // without one get one. The record (when given) comes back as NEWOBJECTS,
  // their owners, OLDOBJECTS, theirs. 0, -7, -11, or -13 for a name that is
  // no page (nothing changed).
  int ApplySubpageReferences(const std::vector<CString>& pageNames, int modelId, const CString& projectPath, BOOL move,
                             CString* record);

  // ---- Project tools: 0 the join manager, 1 the sound manager, 2 the theme
  // manager, 3 the hard-key manager ----------------------------------------------------
  int SupportsProjectTool(int tool) const;
  // Opens or closes a project tool for the tool: 0 the join manager, 1 the
  // sound manager and 2 the theme manager (modal: opened once the call has
  // returned; closing does nothing), 3 the hard-key manager (closed as its
  // OK with accept, else as its Cancel). 1, or 0 without a project, for
  // another number, without the program's windows, or when the hard-key
  // manager did not open.
  static constexpr UINT kSoundManagerCommand = 33092, kThemeManagerCommand = 33170;
  int OpenCloseProjectTool(int tool, BOOL open, BOOL accept);
  void NotifyProjectToolOpened(int tool) override;
  void NotifyProjectToolClosed(int tool) override;

  // ---- Fields the automation methods read and write --------------------------
  CString m_strToolWindowName;
  int m_bRefreshViews = 1;
  int m_nZdl500Mode = 0;
  int m_nSavedDisplayFlag = 0;
  // Whether Hide kept the folder mode in it (for Show to give back).
  BOOL m_bDisplayFlagKept = FALSE;
  CPrjDoc* m_pDocument = nullptr;
  CObject* m_pCurrentPage = nullptr;
  int m_bCallInProgress = 0;
  DWORD m_dwTickMark = 0;
  int m_bDialogHidden = 0;
  CString m_strOpeningPath, m_strSavingPath, m_strCompilingPath;
  int m_nOutstanding = 0;
  int m_bHeldBack = 0;
  int m_bChangedWhileHeldBack = 0;
  CString m_strRecordedDocPath;
  int m_bUndoRedo = 0;
  int m_bMultiPropUpdate = 0;
  const CObject* m_pCurrentItem = nullptr;
  CString m_strCurrentItemName;
  // The tool cancelled the open it asked for.
  int m_bOpenResult = 0;
  int m_nOpeningOptions = 0;
  // The save-progress counts of a save the tool asked for.
  int m_nPagesSaved = 0, m_nPagesToSave = 0;
  // The time Hide recorded (the "_showtimer_" switch reports it on close).
  std::time_t m_tHidden = 0;
  // What the tool set through the application record.
  int m_bAutoSaveAllowed = 1;
  int m_nAutoJoin = 0;
  // The tool told the program which joins its logic uses.
  int m_bJoinsProgrammedKnown = 0;
  // The pages whose look the last programmed-joins update changed.
  std::vector<CString> m_pagesRefreshed;
  // The item the program last reported as changed (the project tree
  // reports it; none until then).
  const CObject* m_pChangedItem = nullptr;
  // The two interlock-dialog flags of the logic wizard's dialogs.
  int m_bCreateInterlockOpen = 0, m_bEditInterlockOpen = 0;

 private:
  friend class CToolPageRecords;
  friend class CToolInterlocks;
  // The record families reach the link's private state.
  friend class CToolNetwork;
  friend class CToolInfoRecords;
  friend class CToolPropertyIds;
  friend class CToolThemeStyles;
  friend class CToolChildItems;
  friend class CToolRemote;
  static CString Take(CString& list) {
    CString copy = list;
    list.Empty();
    return copy;
  }
  void Post(const char* name, int wparam, int lparam, BOOL noWait = FALSE);
  CPrjDoc* DocumentOf(const CObject* item) const;
  void MakeCurrent(CPrjDoc* document);
  // Closes the document's open hard-key manager as its OK (keep) or its
  // Cancel does, the tool not told of the close it asked for.
  void CloseHardKeyManager(bool keep);

  CQuorvelShell& m_owner;
  CToolChannel* m_channel = nullptr;
  CWaitHost m_wait;
  CToolWindowHost m_window;
  std::set<UINT> m_waitFor;
  std::set<UINT> m_suppressOnce;
  CString m_strPagesAdded, m_strPagesDeleted, m_strPagesRenamed;
  BOOL m_bBatchAdded = FALSE, m_bBatchDeleted = FALSE, m_bBatchRenamed = FALSE;
  BOOL m_bDeletionReported = FALSE, m_bAdditionReported = FALSE;
  std::map<int, std::map<int, int>> m_programmedJoins;
  // The walk of EnumObjectRecord over a page's objects and keys: the list
  // walked, the index of the next object (-1: the objects are walked;
  // kept as an index, so that an object removed between two calls leaves
  // nothing dangling), whether the page's join was given, the next key.
  struct ObjectWalk {
    const CObList* list = nullptr;
    int next = -1;
    int pageJoinGiven = 0;
    int keyCounter = 0;
  };
  ObjectWalk m_objectWalk;
  // The walk of EnumObjectRecordEx over the join lines of a page's
  // objects and keys: the list walked, the next object's index (-1: none
  // left), the next key, whether the page's line was given.
  struct JoinWalk {
    const CObList* list = nullptr;
    int next = -1;
    int keyCounter = 0;
    int pageLineGiven = 0;
  };
  JoinWalk m_joinWalk;
  // The walk of EnumPageName: an index into the item list of whichever
  // document the link works on when it is asked (an index, so that a
  // changed list never leaves it pointing at an item that is gone).
  int m_pageWalkIndex = 0;
};

// A compile line of the document (its number; -1 a progress tick, 0 the
// compile's end) told to the program's link, when it has one.
void NotifyToolOfCompileLine(CPrjDoc& document, int entry, int category);

}  // namespace qv::automation
