// CFlashContainer: the host side of one rich page's graphics container.
//
// It keeps what the page's container needs from the program, and every
// request to the container goes through its call convention: the request
// is one invoke text (qvcontainer/invoke.h), logged first with a line
// beginning ">>>--> CONTAINER: ", sent only while the page has both its
// control and its view (else the operation reports failure), and, for the
// requests marked skippable, not sent while the application runs a
// project-wide batch operation or pauses after re-activation (the
// operation then reports success). The reply is read by presence of
// "Success", by the text of its first <string>, or by the word "Fail".
// A failed call (FlashDispatchError) is dropped unless the operation names
// a follow-up; any other failure is logged with the operation's own text.
//
// Everything runs on the UI thread; the container's events come back
// through the page's CFlashDlg (qvbridge/flashdlg.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvbridge/flashcontrol.h"
#include "qvbridge/flashdatasources.h"
#include "qvbridge/flashpagehost.h"
#include "qvbridge/myswf.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"

class CArchive;
class CFlashDlg;
class CPrjItem;
class CObjectPage;
class TiXmlDocument;

// A control command remembered for a control type (its command property's
// key and the value last chosen).
struct FlashControlCommand {
  CString controlType, key, value;
};

// The application's state that the bridge reads and writes.
struct FlashAppState {
  int batchOperation = 0;          // 1 while a project-wide operation runs
  bool reactivationPause = false;  // set for a moment after re-activation
  int containerSuspended = 0;      // set and cleared by "SuspendContainer"
  int propertyGridEnabled = 1;
  int pageLoadComplete = 0;
  CString containerVersion;       // the reply of the version query
  int controlPackageVersion = 0;  // the UI-control package version without dots
  bool verboseContainerLog = false;
  CString systemControlsFolder;  // the controls folders (library kinds 0 and 1)
  CString userControlsFolder;
  CString tempControlsFolder;  // the library's temporary folder (kind 2)
  std::vector<FlashControlCommand> controlCommands;
  int copiedChildrenCount = 0;     // the list of copied rich-page children
  int pendingCommandProperty = 0;  // no selection request goes out while set
  int commandPropertyMode = 0;     // which row a double click opens (0, 1 or 2)
  int simulationRunning = 0;       // the object-properties bar stays disabled
  int gridShowsPageObject = 0;     // the grid shows a rich page's object
  int gridSelectedRow = -1;        // the grid's row and top row remembered
  int gridTopRow = 0;              // when a command row was opened
  int snapToGrid = 0;
  int gridX = 32, gridY = 32;
  int showAssigns = 0;  // "Show Assigns": the rich pages show their joins
  int selectionFlag = 0;
  int containerEvents = 0;  // the main frame's count of container events
  int pendingPosts = 0;     // posts to page views not yet handled
};

// Marks the application busy with a project-wide operation (a conversion,
// a control update, a resource replacement, an archive, a compile) for the
// scope's life: the property grid loads nothing and the containers are
// sent no skippable request meanwhile; the mark found comes back on every
// way out.
class FlashBatchOperation {
 public:
  explicit FlashBatchOperation(FlashAppState& state) : m_state(state), m_nBefore(state.batchOperation) {
    state.batchOperation = 1;
  }
  ~FlashBatchOperation() { m_state.batchOperation = m_nBefore; }
  FlashBatchOperation(const FlashBatchOperation&) = delete;
  FlashBatchOperation& operator=(const FlashBatchOperation&) = delete;

 private:
  FlashAppState& m_state;
  int m_nBefore;
};

// The page view's state that the bridge reads and writes.
struct FlashPageView {
  int zoomState = 0;
  int liveUpdateCount = 0;
};

// The codes of StartStopLoadingObjects.
enum : int {
  kStartLoadingChildren = 1100,
  kStopLoadingChildren = 1101,
  kStartPaste = 1102,
  kStopPaste = 1103,
  kTurnOnPageResizeMove = 1104,
  kTurnOffPageResizeMove = 1105,
};

// What adding a control takes of its control library entry.
struct FlashLibraryEntry {
  CString movieName;  // the control's movie ("TargetControl")
  CString moviePath;
  CString descriptionFile;  // full path of its XML description
  CString controlName;
  CString dspLabel;  // DSP controls: their device entry
  int isDsp = 0;
  int isDataSourceControl = 0;
};

class CFlashContainer {
 public:
  // A request argument: a text or a number.
  struct Arg {
    bool number = false;
    CString text;
    static Arg Text(const CString& s) { return {false, s}; }
    static Arg Number(int n) { return {true, CString(std::to_string(n))}; }
  };

  explicit CFlashContainer(FlashAppState* app);
  ~CFlashContainer();
  CFlashContainer(const CFlashContainer&) = delete;
  CFlashContainer& operator=(const CFlashContainer&) = delete;

  // The archive record ("FlashContainer Class"), inside the page item's:
  //   int32 N; N child records (mySWF); the page record (mySWF); the page
  //   property tree (CProperty).
  // Loading gives the next child id the largest id read plus 1 (it stays
  // as it was without children), makes a fresh page tree named after the
  // page record and renews its keys. Storing writes a page tree always, so
  // that what is written reads back. A failure is noted in the archive's
  // context ("An error occured while trying to load an object of type:
  // FlashContainer Class") and passed on; the children read before it stay.
  void Serialize(CArchive& ar);

  // The owning page item (set by the page item before its record runs).
  void SetPageItem(CPrjItem* item) { m_pPageItem = item; }
  CPrjItem* GetPageItem() const { return m_pPageItem; }
  // The same page as the drawing model knows it (the page item that owns
  // the container), through whose project the container reaches the
  // program's questions; null for a container of no page.
  void SetObjectPage(CObjectPage* page) { m_pObjectPage = page; }
  CObjectPage* GetObjectPage() const { return m_pObjectPage; }
  // The page's own record and its property tree (the record's tree).
  mySWF& GetPageRecord() { return *m_pPageRecord; }
  CProperty* GetPagePropertyTree() const { return m_pPageRecord->PropertyRoot; }
  // The children in archive order.
  std::vector<std::unique_ptr<mySWF>>& Children() { return m_children; }
  const std::vector<std::unique_ptr<mySWF>>& Children() const { return m_children; }
  mySWF* FindChildById(int id) const;
  // The first child with that SWF name (exact comparison).
  mySWF* FindChildByName(const CString& swfName) const;

  // Set when the page's view attaches the page; a null control never
  // replaces a set one.
  void AttachControl(IFlashControl* control, FlashPageView* view);
  void DetachView() { m_pPageView = nullptr; }
  // The view closed with its control: the container has neither.
  void DetachControl() {
    m_pFlashControl = nullptr;
    m_pPageView = nullptr;
  }
  IFlashControl* GetFlashControl() const { return m_pFlashControl; }
  FlashPageView* GetPageView() const { return m_pPageView; }
  // The program state the container reads and writes: the one it was made
  // with, or, once a source is given, what the source answers at each use
  // (a page item answers its project's, which can change as the item goes
  // into a project or the project to another owner); null for none.
  void SetAppSource(std::function<FlashAppState*()> source) { m_appSource = std::move(source); }
  FlashAppState* GetApp() const { return m_appSource ? m_appSource() : m_pApp; }

  // The request text of a call: the invoke element with the arguments in
  // order; `withArguments` false leaves out the arguments element.
  static CString FormatRequest(const char* name, const std::vector<Arg>& args, bool withArguments = true);

  // Where the container log's lines go (the page's Kelvo Graphics object);
  // without one they are dropped.
  void SetLogTarget(std::function<void(const CString&)> target) { m_logTarget = std::move(target); }
  void LogMessage(CString text);

  // The deferred host request: the container echoes it as a "Ping" event
  // after everything asked before it. 1 when the reply holds "Success" or
  // the call was skipped, else 0.
  int Ping(const CString& requestName, int code);
  // The child-loading and paste commands (codes 1100 to 1105).
  void StartStopLoadingObjects(int code);
  // The container's version text; empty on failure.
  CString GetContainerVersion();
  // Asks the container for its last error (the reply is not used).
  void GetContainerError();

  // ---- Child geometry ------------------------------------------------------------
  // Every operation reads and writes the layout the page edits (the rotated
  // one when the page item's rotated-layout flag is set). The record
  // follows the container: requests change the container, and its reports
  // (ChildMoved, ChildResized) change the record and its properties.
  void SetPageHost(IFlashPageHost* host) { m_pPageHost = host; }
  IFlashPageHost* GetPageHost() const { return m_pPageHost; }
  bool RotatedLayout() const { return m_pPageHost && m_pPageHost->IsRotatedLayout(); }
  // The page the children are kept in: the page's size, turned in the
  // rotated layout.
  CSize EditedPageSize() const;

  int SetChildTransform(int id, int left, int top);
  int SendSubpageTransform(mySWF& record, int readFromProperties);
  void RequestChildTransform(int id);
  int ChildMoved(int id, int left, int top, int refresh);
  void ChildResized(int id, int width, int height, int refresh, float scaleX, float scaleY);
  void SetChildPositionProperty(mySWF& record, const CString& name, const CString& value, int refresh);
  int GetChildSize(int id, int& width, int& height) const;
  int StoreChildCoordinates(int id, int left, int top);
  int GetChildZ(int id) const;
  CRect ChildBounds(int id) const;
  // What a zoom keeps in view: the bounds of the selected children in the
  // layout shown (page pixels). False, with the bounds left alone, when no
  // child is selected.
  bool GetZoomTarget(CRect& bounds) const;
  void ResetChildPosition(mySWF& record, int rotated);
  void WriteChildGeometryToProperties(mySWF& record, int layout);
  double GetZoomFactor() const;
  CString GetObjectIdsAtPoint(int x, int y);
  void StartResizeAid();
  void EndResizeAid();
  enum class ZDirection { Top, Bottom, Up, Down };
  void MoveChildZLevel(int id, ZDirection direction);
  int SetChildZLevel(const mySWF& record, const CString& zText);

  // ---- Loading one child ------------------------------------------------------------
  // Loads a child record into the container: a control as its
  // "addChildToCurrentPage" document (its movie and name filled in), a
  // subpage reference as its "LoadSubpageRef" document. An empty XML is
  // read from the control's XML file. 1 when the container loaded it.
  int Load_Base_SWF(const CString& swfName, CString xml, mySWF& record, int asNew);
  // A child's XML written for another theme made to name only styles the
  // page's theme offers: each <StyleID> checked against the theme's entries
  // of the control, replaced by the entry's default (or a style of the same
  // name as in the old theme) where the theme lacks it, and the child's
  // StyleID rows set to what it uses. `oldTheme` is the project-theme index
  // the XML was written for, -1 for the page's previous theme. The XML comes
  // back unchanged without a window or a document, for a subpage reference
  // and when the page's theme did not change.
  CString Verify_Or_Update_SWF_Styles(const CString& xml, mySWF& child, int oldTheme);
  // The style each StyleID row of the child (by uid) names enters its
  // theme-style history under the page theme ("theme$id$choice$;", the id
  // the value's part before "-", else before "$", the choice index -1
  // counted as 0), each row in its own slot in tree order; the page's
  // theme-change mark is then cleared. The XML comes back unchanged.
  CString RecordChildStyleIds(const CString& xml, int uid);
  // While the page's theme-change mark is set: each state-style row of the
  // child (by uid), in tree order, enters its theme-state history in its
  // slot under the page theme; a row whose history gives back the entry it
  // had under this theme before takes that style again (the choice of that
  // index, its value when the choice list is shorter). The XML is then the
  // part before "<TargetControl>" followed by the child's whole tree and
  // "</Child>". Unchanged without the mark, the child, "<TargetControl>",
  // or when a row matches none of its choices.
  CString RecordChildStateStyles(const CString& xml, const CString& controlName, int uid);
  // The properties part of a control's XML file (from the first
  // "<Properties" through the first "</Properties>"): the name itself when
  // such a file exists, else "<system controls>/controls/<name>.xml";
  // empty when there is none or it cannot be read.
  CString Read_SWF_XML_File(const CString& name);
  CString m_strLoadingFileName;
  CString m_strLoadingChildId;

  // ---- Adding children ------------------------------------------------------------
  // Adds a control of the library at page pixels (x, y): the panel and the
  // document must admit it (each refusal says why in a message box), a new
  // control (empty XML) gets its record, its property tree built by the
  // page host with the position in it, and is loaded into the container,
  // recorded as one undo step and selected. Its text format follows its
  // label's theme style, and a style row left at "0" takes the first style
  // of its category in the page theme (the container is sent the child's
  // XML again then). 1 when added and loaded; a control the container
  // cannot load leaves the children as they were.
  int AddControlFromLibrary(const FlashLibraryEntry& entry, int x, int y, const CString& xml, int userAdded);
  // The style rows of a child just added, in tree order: one still at "0"
  // (no style) takes the first style the page theme files under the row's
  // category (logged either way), and every row with a style enters the
  // child's theme-style history in its slot. Whether a row was changed.
  bool RepairAddedChildStyles(mySWF& child);
  // The admission checks (1 admits). The description is searched as text.
  int CheckEmbeddedAppSupport(const CString& descriptionFile);
  int CheckEmbeddedVideoSupport(const CString& descriptionFile, int show, const CString& videoInput);
  int CheckMobileAppControl(const CString& descriptionFile);
  int CheckControlCount(const CString& kind, int objectType, int disregard, int show, CString panelType);
  int CheckPanelAllowsControl(CString name, CString panelType, int show);
  int IsValidEmbedApp(int number);
  // Ids of the children added since the page was last saved.
  std::vector<int> m_addedIds;
  // A pasted or re-added child's Z: the number of children plus 1, written
  // into its tree's "Z" (0 when it has none).
  int SetNewChildZ(mySWF& record);
  // The SWF name of the child with the id; empty when none has it.
  CString GetChildName(int id);
  // The references whose subpage is gone from the project (the page host
  // knows its pages) leave the page, each named in the log.
  void DeleteOrphanSubpageRefs();
  // The child's picture as the container draws it, written to the file: 1
  // when written.
  int SaveChildImage(int id, const CString& path);
  // The first `length` characters of a Base64 text decoded into the file
  // (1 when written), or as a text (empty when it does not decode).
  int WriteBase64File(const CString& path, const CString& text, int length);
  CString DecodeBase64Text(const CString& text, int length);

  // ---- XML exchange ----------------------------------------------------------------
  // Sends one "Set_Object_XML" request (kind, document, id, and for
  // "LoadSubpageRef" the flag): 1 when sent and answered "Success" or when
  // nothing needs sending (batch operation, re-activation pause); 0 without
  // a container, for a document that does not parse (logged with its row
  // and column) and after a failed call (which asks for the container's
  // diagnostic data).
  int SetObjectXml(const CString& kind, const CString& document, int id, int flag);
  // Whether an XML document to be sent parses (bounded); where it does not,
  // `line` is the log line naming the parser's reason, the object's name
  // and id, and the row and column.
  static bool CheckXmlText(const CString& name, int id, const CString& document, CString& line);
  // The child's update document, kept in the record and sent; a subpage
  // reference sends its transform instead.
  void UpdateChildXml(mySWF& child);
  int UpdatePageXml(const CString& xml);
  // 0: the page and every child again (a loaded page only); 1: nothing;
  // 2: the container checks the positions of all page objects.
  void RefreshContainerXml(int mode);
  int ShowInfoControls();
  int HideInfoControls();
  // Every SourceID value cut at its first "$".
  static CString TrimSourceIds(const CString& xml);
  // Applies the command property remembered for the child's control type.
  int ApplyRememberedCommand(mySWF& child);
  // The diagnostic reply kept after a failed "Set_Object_XML".
  const CString& LastDiagnosticReply() const { return m_strDiagnosticReply; }

  // ---- Selection -----------------------------------------------------------------
  // Requests go out only while the page has its control and view; a
  // failed call is dropped, any other failure logged with the operation's
  // text. Several ids travel as "C<id>" (controls) and "S<id>" (subpage
  // references), comma-separated to the container, ";"-ended back.
  void SelectChildObjects(int id);
  void AddToMultipleSelection(int id);
  void SelectMultipleIds(const CString& list);
  void ClearContainerSelection();
  void UnselectAllChildren(int value);
  // The number of children selected in the container (0: none).
  int GetSelectedCount() const { return static_cast<int>(m_selection.size()); }
  CString GetAllSelectedChildObjects();
  CString GetSelectedObjectInGroup();
  void SetChildInMultiSelectionOn(const CString& idText);
  // Tab and Shift+Tab: the child after (before) the last selected one,
  // wrapping at the ends; nothing before a child was selected. Its
  // properties go to the grid.
  void SelectNextChild();
  void SelectPreviousChild();
  // The project tree's entry of a subpage reference selected: the
  // reference is selected in the container (while the page is loaded in
  // it) and its properties go to the grid.
  void SelectChildByTreeItem(void* treeItem);
  // The grid shows the child's properties again (id 0: the page's; -1:
  // nothing); with singleOnly nothing while several are selected. A tree
  // without help text takes its "ControlSummary" row's text as its help.
  void ShowSelectionProperties(int id, int singleOnly);
  // Gives the container the keyboard on its selection: a press at the
  // first selected child's corner, which the container answers with its
  // selection. Nothing selected: the container's selection is cleared.
  // 0 when nothing was pressed.
  int FocusSelectedChild();
  // 0 and 2: the previous selection; 1: the selection order; 3: the
  // selection text.
  void SelectIdList(int kind);
  // Mode 1 keeps the text and asks the container to echo "ReSelectSwfs";
  // mode 0 hands the text to the page view to select.
  int ReSelectSwfs(int mode, const CString& text);
  // Arrow-key moves of the selection (a grid step, or one pixel when fine
  // or without snap), kept inside the page.
  void MoveSelectionRight(int fine);
  void MoveSelectionLeft(int fine);
  void MoveSelectionDown(int fine);
  void MoveSelectionUp(int fine);

  // The summary of a multiple selection: the rows every selected child
  // shares, rows whose values differ marked as mixed.
  void BuildSelectionSummary(int id, int show, int otherId);
  int MergeCommonProperties(CProperty* node, const mySWF& child, bool join);
  int MarkDifferingValues(CProperty* node, const mySWF& child);
  void ApplySummaryChange(CProperty* property, const mySWF* child, int mode);
  void DeleteSelectionSummary() {
    m_pCommonTree.reset();
    ++m_nSummaryBuild;
  }
  // Mode 1: the record's row of the tree's key takes the tree's
  // synchronise mark. Mode 0: the summary (the tree, or the container's
  // own when null) shows the record's values again, each row marked when
  // a selected child does not share it; 0 when nothing was refreshed.
  int RefreshSelection(CProperty* tree, mySWF* record, int mode, int flag);
  // The summary of several selected children, null when none.
  CProperty* SelectionSummary() const { return m_pCommonTree.get(); }
  // Counts the summary's builds and merges (a new count: rows may be new).
  int SelectionSummaryBuild() const { return m_nSummaryBuild; }

  // ---- Removing children --------------------------------------------------------------
  // The page's dialog (its debug child list follows removals).
  void SetDialog(CFlashDlg* dialog) { m_pDialog = dialog; }
  // Takes a child out of the page: from the array with `erase`, else
  // marked removed; out of the container while the page is loaded there.
  // 1 when the container has its page (whether or not the id was found).
  int RemoveChild(int id, int erase);
  // Drops the children marked removed; how many. A subpage reference
  // whose subpage has left the project takes its undo steps with it.
  int PurgeDeletedChildren();
  // The page's undo list forgets the actions of the reference when the
  // subpage it shows is no longer one of the document's pages: undone or
  // redone, they would bring back a reference to nothing.
  void PruneSubpageRefUndoActions(const mySWF& reference);
  // The children added since the page was last saved: with `keep` (the
  // page was saved) they stay and are no longer counted as added; without
  // it (the page's changes are discarded) each leaves the page, the
  // document forgets its Kelvo Object entry and the page's tree entry is
  // built anew.
  void DropUnsavedChildren(int keep);
  // The subpages sent to the container (a name, its page id and whether
  // the container confirmed it).
  struct SubpageEntry {
    CString name;
    int pageId = 0;
    int confirmed = 0;
  };
  std::vector<SubpageEntry> m_subpageList;
  void ForgetSubpage(const CString& name);

  // ---- Editing aids the container draws ------------------------------------------------------
  // Each sends nothing without the control and the view; a failed call is
  // dropped, any other failure logged with the aid's text.
  void ShowRulers(int show);
  // The placement grid's snap on or off in the container; the container's
  // own snap state (what the page's Snap to Grid shows) follows. The
  // page's setting is its caller's to keep.
  void SetPlacementGridSnap(int on);
  int IsPlacementGridSnapOn() const { return m_bGridSnapOn; }
  // The snap that loading switched off (the page's snap was on) comes on
  // again: after the first move of a control, before a control is added.
  void ResumeSnapAfterLoad();
  // All guides (1) or the last one (0, after which the remaining guides
  // are fetched again).
  void ClearGuides(int all);
  void LockRulerGuides(int lock);
  // The container's guides as it writes them, kept verbatim (empty for
  // "<string></string>"), and sent back as they were.
  void FetchRulerData();
  void RestoreRulerData();
  void SetZoom(double zoom);
  // The joins shown on every control (not hidden while click-assign runs:
  // 0 and a message then); a subpage asks for its page update with
  // `notify`. 1 when the container did it.
  int ShowPageJoins(int show, int notify);
  // Tells the live page which of the project's themes is the project theme
  // (its index in the project's theme list).
  void SetProjectThemeId(int index);
  // Turns the container's check of the children's theme styles on or off
  // (logged first); the reply is not looked at.
  void SetThemeStyleCheck(int on);
  // The page's picture written as a JPEG file: to the path, or without one
  // to "<project folder>/<title>.doc/images/<title>_<page>.jpg". 1 when
  // written.
  int SavePagePicture(const CString& path);
  // Toggles the lock of the child the id text names ("C" or "S" and its
  // id), with an undo step when asked; 1 when any child is locked
  // afterwards. Nothing (0) without a live page.
  int ToggleObjectLock(const CString& idText, int undo);
  // The lock of the child the id text names turned the other way (a child
  // of the other kind with that id is passed over), whether or not the page
  // is live; the child, null when none.
  mySWF* ToggleChildLock(const CString& idText);
  // Tells the live page that the object the id text names is locked now
  // (LockObjByIDStr) or not (UnLockObjByIDStr); a failure is logged.
  void SendObjectLock(const CString& idText, bool locked);
  // 1 when a child that is still on the page is locked, else 0.
  int AnyChildLocked() const;
  // The next join number to assign from `start` that the used-join list
  // does not hold (numbering modes 2 and 3 keep `start`).
  int NextFreeJoin(int start) const;
  // The click-assign tool's click on a child (the id text names it, "C" or
  // "S" and its id; id 0 only clears the selection): every writable join
  // row of the kind being assigned gets the next number, one undo step for
  // the child (none for Kelvo Object IDs). A row already joined is kept or
  // replaced as the "Object Already Joined" question answers (`answer`
  // holds the answer remembered: 3 replace and 4 skip without asking; a
  // new answer is stored there; Cancel, 0, ends the click). Numbering
  // modes: 0 the first join from the current one (from 1) that no child
  // uses, 1 the same from the current one as it is, 2 the current one and
  // up (it advances), 3 always the current one. A Kelvo Object ID on a
  // page of a document comes from the document in modes 0 and 1 and must
  // be taken by its table (a refused one keeps its value). The page then
  // shows its joins. The number of rows given a number.
  int ClickAssignJoin(const CString& idText, int* answer);
  // The rows that hold a child's joins of a click-assign kind: the rows
  // named "DigitalPressJoin" (1), the analog (2), serial (3) and Kelvo
  // Object ID (22) rows by their property id; hidden rows too.
  static void CollectClickAssignJoins(const CProperty& root, int kind, std::vector<CProperty*>& rows);
  // Records the page's undo step of a change of that kind for the record:
  // 8 a lock, 9 an analog, 10 a digital and 11 a serial join (any other
  // kind records nothing here); nothing while a project-wide operation
  // runs.
  void RecordUndoStep(const mySWF& record, int kind);
  // The property id of a join kind's properties (1 digital 8, 2 analog 7,
  // 3 serial 9, 22 Kelvo Object ID 48); 0 for another kind.
  static int JoinPropertyId(int kind);
  // Every join of the kind on the child (its writable join rows) set to 0
  // and the child sent again; child id 0 only clears the selection. The
  // number of joins cleared.
  int ClearChildJoins(int childId, int kind);
  // The same for the page's own joins (its record is not sent again).
  int ClearPageJoins(int kind);
  // The container shows the rotated (1) or the primary (0) layout; the
  // main frame is redrawn first, and the request goes out only while the
  // page is loaded. 1, or 0 when the container threw.
  int SetRotation(int rotated);
  // The container forgets every child's rotated place and size.
  void ClearRotatedLayout();
  // The rows of the record's tree whose showing depends on the layout
  // (marked 1: the primary layout's, 2: the rotated layout's) are shown
  // in the layout the page edits now and hidden in the other; nothing
  // without a tree or with `skip`. The number of rows that changed.
  int RefreshMarkedProperties(mySWF& record, int skip);
  // The page's background drawn by the container: a fill kind ("RAMP1",
  // "CLEAR", ...) and two colours ("0x" and six hexadecimal digits), or
  // the page's <Backgrounds> element (empty clears the picture).
  void SetBackgroundColor(const CString& fill, const CString& first, const CString& second);
  void SetBackgroundImage(const CString& backgrounds);
  // The container takes the arrow keys once the page has loaded.
  void SetForArrowKeys();
  // The property grid on the row that holds the child's command (a double
  // click or Enter on the page; -1 when several are selected). Mode 0: the
  // row the child's tree names; 1: the row remembered for its control
  // type; 2: the child's rows are only shown again. 1 when the row was
  // reached (or the grid shown again), else 0.
  int OpenCommandProperty(int childId, int mode);
  // The command row asked for by the page (its pending command-property
  // mark set): opened in the program's command-property mode, and the
  // mark cleared, so that selection requests go to the container again.
  // 0 without the mark.
  int OpenPendingCommandProperty(int childId);
  // The page has loaded: the document's work on its pages one at a time
  // goes on (the main window is posted its step).
  void ContinuePageUpdates();
  CString m_strRulerData;
  // Whether the rulers were shown when the page's view last closed (they
  // come back with the page).
  int m_bRulersShown = 0;
  int m_bGuidesLocked = 0;
  int m_bLockedObjectsExist = 0;
  int m_bJoinsShown = 0;
  // Set by the click-assign tool while it assigns joins on the page, with
  // the kind it assigns (1 digital, 2 analog, 3 serial, 22 Kelvo Object
  // ID), the join it stands at and its numbering mode (0 to 3).
  int m_bClickAssignMode = 0;
  int m_nClickAssignKind = 0;
  int m_nClickAssignJoin = 1;
  int m_nNumberingMode = 0;
  std::vector<int> m_usedJoins;

  // ---- Label markup and text formats ------------------------------------------------------
  // A theme's font style: its uid, theme name, style name and the font's
  // texts as its theme file writes them.
  struct FontStyle {
    int uid = 0;
    CString theme, name, face, bold, italic, size, colour, horizontalAlign, underline;
    CString verticalAlign{}, antiAliasing{}, orientation{}, rotation{};
  };
  // The font styles of the themes the page loaded (read from their theme
  // files), one per uid and theme name.
  std::vector<FontStyle> m_fontStyles;
  // Reads a theme file's text into the font-style table; a text that does
  // not parse is logged with where it fails and adds nothing.
  void LoadThemeFontStyles(const CString& themeXml);
  // The table's uid of a style with the same uid and theme name; -1 when
  // the table has none.
  int FindFontStyleIndex(const FontStyle& style) const;
  static void ClearFontStyle(FontStyle& style);
  // Reads the theme file's font styles; a theme whose font library names
  // the "Arial Unicode MS" family is cut down to its first font (the file
  // as it was is kept beside it as "..._original.xml") and the page marked
  // modified. The path, unchanged.
  CString TrimThemeFontLibrary(const CString& themeFilePath);
  // The page theme's font names (its theme file's FontName display names,
  // else its FontClasses families, each once), kept in the font-name list
  // and returned joined by ";"; empty without a page theme file or when it
  // cannot be read (the reason is logged).
  CString GetPageThemeFontNames();
  // The font face of a theme's style: in the theme file, after
  // "<Styles>", the style of that uid, then its "<Font Type="Font">"
  // element's Name. Empty when a step is not found or the file cannot be
  // read.
  static CString GetThemeStyleFontFace(const CString& themeFilePath, const CString& uid);
  std::vector<CString> m_fontNames;
  // The first style of that uid in that theme; null when there is none.
  FontStyle* FindFontStyle(int uid, const CString& theme);
  // Halves away from zero.
  static int RoundHalfAwayFromZero(double value);
  // One spelling of the FONT tags and their attributes: doubled blanks and
  // blanks around "=" go, an attribute follows the quote before it after
  // one blank, and the tag's name is upper case.
  static CString NormalizeFontTags(CString label);
  // A font size times the factor, cut toward zero and raised to 12 when
  // smaller (unless small fonts are kept, see ScaleChildText).
  int ScaledFontSize(int size, double factor) const;
  // A "<FONT ...>" start tag with its size scaled (its face and colour kept).
  CString ScaleFontTag(const CString& tag, double factor) const;
  // Every FONT start tag of a label scaled, each run closed.
  CString ScaleLabelFontTags(const CString& label, double factor) const;
  // The label fonts of a tree scaled (a "FontSizeChoice" row instead when
  // the node has one).
  void ScaleLabelFonts(CProperty* node, double factor, const CString& name, const CString& face, int size,
                       const CString& colour, mySWF& child);
  // The child's text format and label fonts scaled; the style and
  // alignment marks go. A size scaled below 12 becomes 12 unless
  // `keepSmallFonts` (the pages are scaled for a project of the page size
  // of the project pages were last copied from).
  void ScaleChildText(mySWF& child, double factor, bool keepSmallFonts = false);
  // The child's text format from its label's theme style.
  void SetChildTextFormatFromStyle(mySWF& child);
  // The child's text format from a style row's value ("<uid>-<theme>",
  // read as the label's style rows are): "face|size|colour|" with the
  // style's marks; false (nothing changed) for a value without "-" or a
  // style the page does not have.
  bool SetChildTextFormatFromStyleValue(mySWF& child, const CString& value);
  // Every face of the tree's labels other than `face` (up to the first that
  // is it) becomes it; the container has the child's XML again when a
  // label changed. 1 when one changed.
  int AdjustLabelHTMLForThemeChange(CProperty* tree, mySWF* child, const CString& face);
  // Every face of the tree's labels that the page theme's fonts (`fonts`,
  // each followed by ";") lack becomes the theme's first font (is emptied
  // when it has none); the container has the child's XML again when a
  // label changed. 1 when one changed. The first form asks the page host
  // for the fonts and changes nothing on a page without a theme.
  int AdjustLabelHTMLForNewTheme(CProperty* tree, mySWF* child);
  int AdjustLabelHTMLForNewTheme(CProperty* tree, mySWF* child, const CString& fonts);
  // Whether the reported transform is the stored one (or the child sits at
  // 0, 0 bigger than the page).
  int IsChildTransformUnchanged(int uid, int x, int y, int width, int height) const;
  int m_bKeepSmallFonts = 0;

  // ---- Fitting a page to a new panel size ------------------------------------------------
  // What the page's document decides about fitting one page to a new
  // panel size: the page-resize options as they hold for the page, the
  // panel's rotation and the project's sizes, and where its subpages'
  // records are.
  struct PageResizeFacts {
    bool subpage = false;
    bool scaleSubpages = false;         // option 1 as it holds for the page
    bool scaleControls = false;         // option 2 as it holds for the page
    bool projectScaleControls = false;  // the project's own option 2
    bool applyToAllPages = false;       // the project decides both options for every page
    bool ownScaleSubpages = false;      // the page's own option 1
    bool oversize = false;              // a subpage larger than the new panel page
    bool orientationLocked = false;
    bool rotationSupported = false;
    // The project's rotated size is the one the application gives
    // (`givenRotatedSize`) instead of the page size turned.
    bool useGivenRotatedSize = false;
    CSize givenRotatedSize;
    CSize pageSize;            // the page's size now
    CSize projectPageSize;     // the project's page size
    CSize projectRotatedSize;  // the project's rotated size
    int rotationOffset = 0;    // the project's; set to the new size's offset
    CString rackName;          // the panel's rack
    // The project's page size (after the change) is the page size of the
    // project pages were last copied from: scaled label fonts may stay
    // below 12.
    bool keepSmallFonts = false;
    // The offset an app panel keeps free for a page size (none: 0).
    std::function<int(int width, int height)> offsetOf;
    // The record of the page of that name, or null; `found` tells whether
    // the project has such a page at all.
    std::function<const mySWF*(const CString& name, bool& found)> pageRecord;
  };
  // The page (`record`: its own record, or with `projectLevel` the
  // project's) fitted from the old panel size to the new one: its new size
  // and rotated size, and, unless `projectLevel`, every placed child's
  // geometry and text, all written into the records and their
  // position-and-size rows. The container is not told (the page is loaded
  // again afterwards). The page's new size; (0, 0) for old sizes of none.
  CSize ResizePageContents(mySWF& record, bool projectLevel, int oldWidth, int oldHeight, int newWidth, int newHeight,
                           const CString& panelType, bool force, PageResizeFacts& facts);
  // One child fitted from the old page size to the new one (a control added
  // or pasted from a page of another size): with the page's option to
  // scale controls its place and size (a subpage reference: its place, and
  // its subpage's size); its labels by the ratio that grew least when its
  // size changed (1.0 with the option off); a child this container shows
  // takes its new place in the loaded container. Its rows are the caller's.
  // The ratio (new height - 10) / (old height - 10); 1.0 when nothing was
  // done.
  double ScaleChildForPageResize(mySWF& child, int oldWidth, int oldHeight, int newWidth, int newHeight,
                                 const PageResizeFacts& facts);
  // A child's rotated place (not its size) scaled from one rotated page
  // size to another, on panels that turn and for a child placed in the
  // rotated layout (its rotated left and top not -1).
  void ScaleRotatedPosition(mySWF& child, int fromWidth, int fromHeight, int toWidth, int toHeight,
                            const PageResizeFacts& facts);
  // Switches a child between its two layouts: its normal place, size and
  // scale become its rotated ones and the other way round (a control taken
  // from a page shown in one layout onto a page shown in the other keeps
  // the place the designer saw).
  static void SwapChildLayout(mySWF& child);
  // A child's rotated place and size scaled from the old rotated page size
  // to the new one (a subpage reference: its place when the project scales
  // controls, and its subpage's rotated size). Only on panels that turn;
  // the ratio (new height - 10) / (old height - 10), 1.0 when nothing was
  // done.
  double ScaleChildRotatedForPageResize(mySWF& child, int oldWidth, int oldHeight, int newWidth, int newHeight,
                                        const PageResizeFacts& facts);

  // ---- Subpage references ---------------------------------------------------------------
  // A reference's document that waits for its subpage (or its subpage's
  // theme) to be in the container.
  struct PendingSubpageRef {
    int pageId = 0;
    int refId = 0;
    int visible = 1;
    CString document;
  };
  std::vector<PendingSubpageRef> m_pendingSubpageRefs;
  // 1 while a subpage goes to the container for a new reference.
  int m_bSubpageSendPhase = 0;
  int m_bSubrefListLoaded = 0;
  // Subpages sent while loading or pasting, still to be confirmed.
  int m_nSubpagesSent = 0;
  // The "LoadSubpageRef" document of a reference (its id and its tree's XML).
  static CString SubpageRefDocument(int id, const CString& xml);
  // Puts a reference's document in the queue (once a reference).
  void QueueSubpageRef(int pageId, int refId, int visible, const CString& document);
  bool IsSubpageRefQueued(int refId) const;
  // Sends the queued references that are ready: those of the page id (-2
  // for every page; with mode 2 the entry of the reference id), mode 1
  // confirming the subpage first, mode 2 waiting for the confirmation; an
  // entry whose subpage's theme is not in the container stays. When the
  // queue has emptied and no child load runs, the container is told that
  // the children's loading is over.
  void FlushPendingSubpageRefs(int pageId, int mode);
  void MarkSubpageLoaded(int pageId);
  int IsSubpageConfirmed(int pageId) const;
  int IsSubpageLoaded(const CString& name) const;
  // The container's reply naming the themes it has loaded, as it stands.
  CString GetLoadedThemeIdsAndName();
  // 1 when the project theme of that index is among them (index -1: no
  // theme to wait for).
  int IsThemeLoadedInContainer(int themeIndex);
  // Hands the container one project theme by its file name: a theme the
  // container does not have yet joins the project's list, has its font
  // library trimmed and its fonts listed among the page's resources; the
  // container then gets the theme list of that one theme. `result`: 1 sent,
  // 0 nothing to do (no page or document; a theme the container has while
  // subpages are being sent), -1 failure. Returns 1 when sent or when
  // nothing had to be.
  int AddProjectThemeToContainer(const CString& fileName, int& result);
  // The same for the project theme of that index: -1 gives 0 at once; the
  // result of the hand-over.
  int AddProjectThemeByIndex(int index);
  // Every font the installed theme of that file name names (the font
  // library's display names, else its font families) is listed among the
  // page's resources, each once.
  void AddThemeFontsToResources(const CString& fileName);
  // The project tree's check box of a reference: its visible flag, sent to
  // the container when the page is loaded there; the page is modified.
  void SetSubpageRefVisible(void* treeItem, int visible);
  // The reference's stored visible flag sent to the container again.
  void ResendSubpageRefVisibility(int id);
  // A page that goes: the page lists (a subpage's own subpage lists) that
  // name it are set to "(None)".
  void ClearPageReferences(const CString& name);
  // The subpage-reference lists that show the subpage: the page view is
  // told of each (message 1029); with mode 1 they show nothing any more.
  void ClearSubpageListReferences(const CString& name, int mode);

  // ---- Child housekeeping -------------------------------------------------------------
  // Comparers of the child sorts: by Z value, and by "CategoryName(ObjectName)".
  static int CompareChildZ(const mySWF& a, const mySWF& b);
  static int CompareChildLabel(const mySWF& a, const mySWF& b);
  using ChildComparer = int (*)(const mySWF&, const mySWF&);
  // Sorts the children in place (not while removals hold sorting off).
  void SortChildren(ChildComparer compare);
  // Sorts the report copy, made from the children when it is empty.
  void SortReportCopy(ChildComparer compare);
  const std::vector<std::unique_ptr<mySWF>>& ReportCopy() const { return m_reportCopy; }
  // Children not removed whose "ControlName" is a, and (into countB) b.
  int CountChildrenByControlName(const CString& a, const CString& b, int& countB) const;
  // The panel library's message for a control, its pieces on lines of
  // their own, in a message box. Always 1.
  int ShowControlMessage(const CString& panelType, const CString& control);
  // The state choice of `property` that matches "A-B" (by B first, then
  // by A); a text without "-" comes back unchanged.
  static CString MatchStateChoice(const CString& text, const CProperty* property, int& index);
  // With the verbose container log on, one line of every child's place
  // and stacking level (the container has just restacked them).
  void LogChildPositions();
  int m_bSortAllowed = 1;
  // Set while the debug screen's Delete key takes a child off the page.
  int m_bRemoving = 0;

  // The ids of the children selected in the container, the previous
  // selection, the order of selection (newest first), and the merged tree
  // shown for several.
  std::vector<int> m_selection;
  std::vector<int> m_previousSelection;
  std::vector<int> m_selectionOrder;
  std::unique_ptr<CProperty> m_pCommonTree;
  int m_bPasteLoad = 0;
  int m_bSuppressSelectionEcho = 0;
  int m_nSummaryAnchorId = -1;
  int m_nSummaryBuild = 0;
  int m_nSummaryChildId = -1;
  int m_nPendingSelectionCount = 0;
  int m_nCtrlFirstId = -1;
  int m_bChildLoaded = 0;
  // Set by the style and state boxes that offer a preview, with the value
  // they preview.
  int m_bPreviewPending = 0;
  CString m_strPreviewValue;
  CString m_strSummaryJoinOwner;

  // ---- Data sources ---------------------------------------------------------------------
  // The document's side of the project's data sources (none: the
  // operations do nothing and report failure).
  void SetDataSourceHost(IFlashDataSourceHost* host) { m_pDataSourceHost = host; }
  IFlashDataSourceHost* GetDataSourceHost() const { return m_pDataSourceHost; }
  // A device file to add: its XML text (empty: read from the path), its
  // path and its kind (0 and 2 read the file item's value, 1 the path, 3
  // stores the path in the file item and reads the text).
  struct DspFileRequest {
    CString xml, path;
    int kind = 1;
  };
  // Runs the "Add DSP Device" dialog and adds the file to a new data
  // source or to each one chosen. 1 added, -2 cancelled, -1 the file entry
  // has no XMLScript row, 0 otherwise (a new data source's count is then
  // as it was).
  int AddDspFile(const DspFileRequest& request);
  // A data source for a data-source control dropped on a page: the count
  // raised by one, the new item labelled "<control> <count>" and built from
  // the control, one file entry made, its Kelvo Object ID given a free id.
  // Always 0.
  int AddDataSource(const FlashLibraryEntry& entry);
  // Fills a data source's item (its rows replaced) from the library's
  // data-source control: "DSPDataSource" in mode 0, the named one in mode
  // 1. 1 done; 0 when the control is not in the library or the mode is
  // neither.
  int BuildDataSourceProperties(CProperty* dataSource, int mode, const CString& controlName);
  // The rows of a library control's whole property tree copied, with
  // their values, below the target (taking the target's owner and uid); a
  // DSP control's device row names the entry's device. 1 done, 0 without
  // a document or when the tree could not be built.
  int CopyControlProperties(const FlashLibraryEntry& entry, CProperty* target);
  // Reads a file into the file item of a data source (mode 0: the item's
  // value names the file, 1: the path, 2: the text as given) and generates
  // its controls. 1 done, -1 no file item or no XMLScript row, 0 failed.
  int LoadDspScript(CProperty* file, CProperty* dataSource, const CString& text, const CString& path, int mode);
  // A data-source control pasted from another project, loaded with the
  // device file (its XML script) of the data source it served there: 1
  // when the script is a device file the container reads (its DeviceType
  // given), 0 when it refuses it. Mode 3 is the paste's.
  int LoadPastedDspControl(const CString& script, const CString& controlId, int mode, const CString& instance,
                           const CString& deviceValue);
  // The parameters of a parsed device file handed to the document; how
  // many were accepted (0 without a DeviceType).
  int ReadDspParameters(const TiXmlDocument& document, DSPParam& record);
  // The parameter id of every typed ZKGObject (empty when it has none); 0
  // when the text (or, when it is empty, the file) does not parse or has
  // no DeviceType.
  int ListDspParameterIds(const CString& path, const CString& xml, std::vector<CString>& ids);
  // A device file's XML text as the container reads it: a declaration in
  // front, the labels, titles, parameter ids and preset names escaped for
  // the locale's code page; the root's Lang into `language`. Empty when
  // the file cannot be read.
  CString ReadDspFile(CString& language, const CString& path);
  // A device file that cannot be read: to the data-source host's reporter,
  // a line of the container's log without a host.
  void ReportDataSourceError(const CString& text);
  // One text escaped for the code page: on 1252 every character from 256
  // on as "!#<code>;", and with `spaces` a run of n blanks as n-1 times
  // "!#160;" and one blank; on other single-byte pages a text beginning
  // above 255 converted by the host.
  static CString EscapeDspText(const CString& text, bool spaces, int codePage, const IFlashDataSourceHost* host);
  void SetProgressText(const CString& text);
  void StepProgress(int count);
  void RefreshControlBar();
  CString m_strDspLanguage;
  IFlashDataSourceHost* m_pDataSourceHost = nullptr;

  // Whether a request can be sent now (control and view present).
  bool CanSend() const { return m_pFlashControl && m_pPageView; }
  // Whether skippable requests are held back now.
  bool SkipsNow() const {
    const FlashAppState* app = GetApp();
    return app && (app->batchOperation == 1 || app->reactivationPause);
  }
  // Sends a request through the control; throws FlashDispatchError.
  CString Send(const CString& request);

  // Core state (the feature operations use these).
  int m_nNextChildId = 1;
  int m_nLastSelectedId = -1;
  int m_bChildLoadSecondPass = 0;
  int m_bPageLoaded = 0;
  int m_bLoadingInProgress = 0;
  int m_bPasting = 0;
  int m_bArrowKeysReady = 0;
  int m_nChildrenToLoad = 0;
  // 1 while the snap the page keeps on stays off after its children
  // loaded (until the first move of a control or a control added).
  int m_bGridSnapAtLoad = 0;
  int m_bGridSnapOn = 0;  // the container's own snap state
  int m_bRenumberOnLoad = 1;
  int m_bChildrenLoading = 0;
  CString m_strSelectionText;

 private:
  // The child's property XML to the container after its labels changed.
  void SendAdjustedLabels(CProperty* tree, mySWF& child);
  // The child Tab or Shift+Tab reached, selected and shown.
  void SelectByTab(const mySWF& child);
  FlashAppState* m_pApp;
  std::function<FlashAppState*()> m_appSource;
  IFlashPageHost* m_pPageHost = nullptr;
  CFlashDlg* m_pDialog = nullptr;
  CPrjItem* m_pPageItem = nullptr;
  CObjectPage* m_pObjectPage = nullptr;
  std::unique_ptr<mySWF> m_pPageRecord;
  std::vector<std::unique_ptr<mySWF>> m_children;
  std::vector<std::unique_ptr<mySWF>> m_reportCopy;
  IFlashControl* m_pFlashControl = nullptr;
  FlashPageView* m_pPageView = nullptr;
  std::function<void(const CString&)> m_logTarget;
  CString m_strDiagnosticReply;
};
