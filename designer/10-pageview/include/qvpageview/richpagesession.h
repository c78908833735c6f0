// The live graphics container of a rich (Kelvo Graphics) page while its
// view is open: the page and its children are loaded into the container,
// which draws them and takes the designer's clicks; the container's events
// come back through the page's event side (CFlashDlg), and the view is
// told to repaint after each.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashcontrol.h"
#include "qvbridge/flashdlg.h"
#include "qvbridge/flashpagehost.h"
#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"
#include "qvundo/actionhistory.h"

class CActionStep;
class CClickAssign;
class CRichPageKelvo;
class CPrjDoc;
class CPrjItem;

namespace qv::container {
class Container;
}
namespace qv::document {
struct CopiedRichControls;
}

// What a rich page's session asks of the view that shows the page: the
// scale the page is shown at, and the property grid showing the page's own
// rows.
class IRichPageOwner {
 public:
  virtual ~IRichPageOwner() = default;
  // The scale the view shows the page at, in percent.
  virtual int RichPageZoomPercent() const = 0;
  // The property grid shows the page's own rows (whatever it showed).
  virtual void ShowRichPageProperties() = 0;
};

class CRichPageSession : public IFlashPageHost {
 public:
  // The owner is the view that shows the page (none: the page shown at
  // 100 % and the grid told through the document's selection notice).
  CRichPageSession(CPrjDoc* document, CPrjItem& page, IRichPageOwner* owner = nullptr);
  ~CRichPageSession() override;
  CRichPageSession(const CRichPageSession&) = delete;
  CRichPageSession& operator=(const CRichPageSession&) = delete;

  // Loads the page in its stages (the control library, the project's
  // themes, the page) and then every stored child; the number of children
  // the container refused (each named in the page's container log), or
  // all of them when a stage failed (the watchdog then tells which).
  int Load();
  // One second of the load watchdog: a page not loaded after 45 is
  // reported once, in the log and in a message box naming its stage.
  static constexpr int kLoadTimeoutTicks = 45;
  void Tick();
  // Whether the watchdog still waits for the page.
  bool Watching() const { return m_bWatching; }
  // The page as the container draws it, page (0, 0) at the context's origin.
  void Draw(HDC dc) const;
  // A click of the designer at a page point: the container selects what is
  // there (with Ctrl or Shift added to the selection).
  void Click(const CPoint& pagePoint, bool ctrl, bool shift);
  // The keys the container's selection takes: the arrows move the selected
  // controls (a grid step, or one pixel with Ctrl or without snapping),
  // Delete takes them off the page, Enter opens the command row of the
  // selected control (OpenCommandProperty). FALSE for any other key.
  BOOL OnKeyDown(UINT key, BOOL ctrl);
  // Tab (forward) and Shift+Tab: the container selects the child after or
  // before the last selected one and the grid shows it.
  void SelectNextChild(bool forward);
  // The help topic of the page (F1): with controls selected, that of the
  // selected control (with several, the one picked inside the group, else
  // the first selected)
  // as `topicOfType` gives it for its control type; a selected control
  // whose tree has no "HelpID" row is named in a message box and gives
  // -1, as does a selected id with no control. With none selected, or a
  // type `topicOfType` does not know: the panel's subpage or page
  // properties topic (65 or 48 when the panel gives none).
  int ContainerHelpId(const std::function<std::optional<int>(const CString& controlType)>& topicOfType);
  // The container's menu at a page point: the page's entries over empty
  // space, the children's over a control (which a right press selects
  // when it is not selected). Numbers and texts, in order. A locked
  // control stays where it is: the arrow keys pass it by.
  enum : int {
    kMenuDeleteObject = 30,
    kMenuShowGrid = 1761,
    kMenuSnapToGrid = 1762,
    kMenuGridSize = 1763,
    kMenuLockSelected = 1776,
    kMenuShowAssigns = 1778,
    kMenuMoveToFront = 1766,
    kMenuMoveForward = 1767,
    kMenuMoveBack = 1768,
    kMenuMoveToBack = 1769,
    kMenuLockObject = 1777,
    kMenuRuler = 1781,
    kMenuClearAllGuides = 1782,
    kMenuClearLastGuide = 1783,
    kMenuLockGuides = 1784,
    // Added to an entry's number: the entry carries a check mark.
    kMenuChecked = 0x10000,
  };
  // The entries are the actions of the container menu's registry
  // (qvpageview/richpagemenu.h) its items show for the press.
  std::vector<std::pair<int, CString>> ContextMenu(const CPoint& pagePoint);
  // Whether the last menu was opened on a control (the children's entries).
  bool MenuOnControl() const { return m_nMenuChild != 0 || m_bMenuOnControl; }
  // Runs a chosen entry of that menu as its action.
  void RunContextEntry(int number);
  // What an entry's action does on the session (RunContextEntry runs it
  // through the menu's registry).
  void RunMenuEntry(int number);
  // Whether the check entry of the number carries its mark now.
  bool ContextEntryChecked(int number) const;
  // The page's placement grid spacing ("Set grid pixel size"): both
  // numbers above 0 become the page's; the container's grid follows the
  // page's spacing either way.
  void SetGridSize(int width, int height);
  // Every control selected is locked ("Lock Selected Objects"), or, with
  // `lock` false, every control of the page unlocked ("Unlock all locked
  // objects", which also empties the selection).
  void LockSelectedObjects(bool lock);
  bool AllLocked() const;
  // The container shows or hides every control's joins.
  void ShowPageJoins(bool show);
  // The scale the view shows the page at (1 for 100 %, 0.25 to 4): the
  // container is told, so that what it reports in page pixels stays so.
  void SetZoom(double zoom);
  // A control of the library dropped at a page point: added to the page
  // (its tree built from its schema, loaded, selected, one undo step). 1
  // when added; nothing for a point left of the page.
  int DropControl(const FlashLibraryEntry& entry, const CPoint& pagePoint);
  // The designer's drag of the selection with the mouse: a press on a
  // selected control's sizing corner (its bottom right) resizes it, on a
  // selected control moves the selected ones. The container follows every
  // step; the page's undo step is recorded at the first step.
  enum class DragKind { Idle, Move, Resize };
  DragKind BeginDrag(const CPoint& pagePoint);
  void DragTo(const CPoint& pagePoint);
  void EndDrag(const CPoint& pagePoint);
  bool Dragging() const { return m_drag != DragKind::Idle; }
  // Whether the point is on the sizing corner of the lone selected control
  // (its id text then).
  bool OverSizingCorner(const CPoint& pagePoint, std::string* idText = nullptr) const;
  // A row of a control's tree edited in the property grid (its value
  // already set; `before` the value it had): the control takes it (its
  // place and size, or its document in the container), as one undo step
  // of the page. False for a row of no control of this page.
  bool ApplyChildProperty(CProperty* property, const CString& before);
  // A row of the summary of several selected controls edited in the grid
  // (its value already set): every selected control that has the row
  // takes the value (a locked one keeps its place and size), as one undo
  // step of the page, and the summary shows the controls' values again.
  // False for a row of no summary of this page, a value out of the row's
  // limits, or a list's count.
  bool ApplySummaryProperty(CProperty* property, const CString& before);
  // A control's list count row edited: the list grows (items copied from
  // its template) or shrinks to it, as one undo step; a count outside the
  // list's occurrences is refused with the range message.
  bool ApplyListCount(mySWF& child, CProperty& count, CProperty& list, const CString& before);
  // A control's width and height set from the grid's size popup (the
  // texts as typed): both rows of the shown layout take them and the
  // control its new size, as one undo step of the page when either text
  // changed. False for a locked control or one of no page of this session.
  bool ApplyChildSize(mySWF& child, const CString& width, const CString& height);

  // ---- Copying and pasting controls ------------------------------------------------
  // Whether the page has a selection to copy, and the program copied
  // controls to paste.
  bool HasCopySelection() const;
  bool CanPasteControls() const;
  // Copies the selected controls into the program's list of copied
  // controls (emptied first with `clear`), with the pages they show; a
  // cut also takes them off the page as one undo step. The number copied.
  int CopySelectedControls(bool clear, bool cut = false);
  // Copies those controls of a page (by id; the page need not be shown)
  // into the program's list of copied controls, as the page's own copy
  // does: the ids copied.
  static std::vector<int> CopyControlsOfPage(CPrjItem& page, const std::vector<int>& ids, bool clear, bool rotated);
  // Leaves out of the copied controls those the page's panel cannot show
  // (each named in the message log); how many.
  int FilterCopiedControlsForPage();
  // Puts copies of the copied controls on the page, as one undo step, and
  // selects them: the number pasted.
  int PasteControls();
  // Hands the pasted controls still pending to the container, then
  // selects the pasted ones.
  void AddNextPastedControl(int id);

  // ---- Subpage references ----------------------------------------------------------
  // A reference to the subpage placed at a page point (moved in so that
  // the subpage fits): the container receives the subpage first when it
  // has not yet, then the reference; selected, one undo step. Null when the
  // page is a subpage itself or the container refused it.
  mySWF* AddSubpageRef(CPrjItem& subpage, const CPoint& pagePoint);
  // What sending a subpage does with the subpage lists among its controls.
  enum class NestedLists {
    Ignore,  // they are not followed
    Load,    // their subpage is sent once (LoadSubpageForList)
    Reload,  // their subpage is sent again (ReloadSubpageForList)
  };
  // Sends the subpage to the container once (its page record and its
  // controls; again when `again` is set); 1 when it is there. A subpage
  // list among its controls has its own subpage sent first as `nested` says.
  int SendSubpage(CPrjItem& subpage, NestedLists nested = NestedLists::Ignore, bool again = false);
  // A subpage list control shows the subpage: the container has the subpage
  // once (the control's nested lists are not followed). 1 when it was sent.
  int LoadSubpageForList(CPrjItem& subpage, int pageId, mySWF& list);
  // As LoadSubpageForList, following nested lists, and then the control's
  // entry waits for the container to confirm the subpage ("UpdateChildXML").
  // A subpage the container has already is reloaded. 1 when it was sent.
  int LoadSubpageAndQueueRef(CPrjItem& subpage, int pageId, mySWF& list);
  // The container has the list's subpage again (a second entry in the list
  // of subpages sent); with `queue` the control's entry waits for it. 0.
  int ReloadSubpageForList(CPrjItem& subpage, int pageId, mySWF& list, int queue);
  // The subpage changed: it goes to the container again and the
  // references that show it follow it (its size, its controls) once the
  // container has it; the page's subpage hosts that show it have it again,
  // and so does a subpage a reference shows whose host shows it. Nothing
  // when none of these is on the page.
  void LiveUpdateSubpage(CPrjItem& subpage);
  bool RefreshSubpageShown(const CString& name) override;
  // The page index of the subpage a reference shows; -1 for a control.
  int ShownPageId(const mySWF& child) const;

  // ---- Text formats of the selected controls ----------------------------------------
  // The font toolbar's commands, in its order.
  enum TextCommand : int {
    kTextFace,
    kTextSize,
    kTextColour,
    kTextBold,
    kTextItalic,
    kTextUnderline,
    kTextGrow,
    kTextShrink,
    kTextAlignLeft,
    kTextAlignCentre,
    kTextAlignRight,
  };
  // Applies one command to the labels of every selected control (their
  // markup and text format), as one undo step, and the container shows
  // them: the value is the face, size or colour ("#RRGGBB"); `on` says
  // whether bold, italic or underline is switched on; `sizes` is the
  // toolbar's size list that grow and shrink step through. The number of
  // controls changed.
  int ApplyTextFormat(int command, const CString& value, bool on = true, const std::vector<CString>& sizes = {});
  // ---- The Layout menu ---------------------------------------------------------------
  // Arranges the selected controls by the view's arrange code: 0-5 align
  // each with the primary control (the one the container names as selected
  // inside a group, else the one selected first), 6-8 give them its width,
  // height or both, 9 and 10 space them evenly across the page, 11 and 12
  // centre them on it, 33 and 34 space them evenly between the outer two.
  // Locked controls keep their place; subpage references keep their size.
  // One undo step of the page; the number of controls changed.
  int Arrange(int code);
  // Whether the selection is enough for the code (two controls; one to
  // centre; three to space between).
  bool CanArrange(int code) const;
  // "Snap Back Inside": every control placed left of, above or beyond the
  // page comes back inside it (one too big for the page at its left or
  // top edge), as one undo step; locked ones stay. The number moved.
  int SnapBackInsidePage();
  // The controls on the page (not those taken off).
  int ControlCount() const;

  // ---- Joins -------------------------------------------------------------------
  // Every join of the kind (1 digital, 2 analog, 3 serial, 0 all of them
  // and the Kelvo Object IDs) on the page's controls and on the page itself
  // set to 0, the controls sent again, after the designer's OK (it cannot be
  // undone). The number of joins cleared.
  int ClearJoins(int kind);

  // ---- Click-assigning joins ---------------------------------------------------------
  // The click-assign tool's join command on the page (kind 1 digital, 2
  // analog, 3 serial, 22 Kelvo Object ID), `chosen` when the designer
  // chose its first join: the page's container stops snapping to its grid,
  // assigns joins of the kind and shows every control's joins (as the
  // program does). Without a join chosen a page not assigning before stops
  // assigning as EndJoinAssign(true) does.
  void StartJoinAssign(int kind, bool chosen);
  // The page stops assigning joins; with `hideJoins` the joins shown go
  // too (and the program stops showing join numbers).
  void EndJoinAssign(bool hideJoins);
  bool AssigningJoins() const;
  // A click while the page assigns joins: the control under the page point
  // (the topmost) takes joins from the tool's join as its numbering mode
  // says, through the "Object Already Joined" question the tool remembers,
  // and is selected; the tool's join moves on with the page's. The number
  // of rows given a join.
  int ClickAssign(const CPoint& pagePoint, CClickAssign& tool);

  // ---- The rotated layout ------------------------------------------------------
  // Whether the page can show its rotated layout: a page of a project whose
  // panel turns and whose orientation is not locked.
  bool CanRotate() const;
  // Shows and edits the rotated layout of the page and of its controls
  // (or, with `rotated` false, the primary one): the container switches,
  // the controls never placed in that layout are given a place there, and
  // the rows of each tree that belong to one layout show in it only. With
  // `record`, one undo step of the page that switches back. False when the
  // page cannot rotate or already shows that layout.
  bool Rotate(bool rotated, bool record = true);
  bool ShowsRotatedLayout() const;
  // The page's editor closes: a page left in its rotated layout edits its
  // primary one again (it opens so next time), and the rows of its own and
  // its controls' trees show that layout's. Nothing for a page of no
  // project or one already upright.
  void ReturnToPrimaryLayout();
  // The page back in its primary layout and every control's rotated place
  // forgotten (each starts again from its primary place when the page is
  // turned next); not undone. The number of controls reset.
  int ResetRotatedLayout();

  // The text format of the first selected control that has a label
  // ("Arial|16|#FFFFFF|<B>|"), empty when none has.
  CString SelectedTextFormat() const;

  // A double click or Enter on the page: the property grid goes to the row
  // that holds the command of the one control selected (the program's
  // command-property mode says which row that is). 1 when it did.
  int OpenCommandProperty();

  // The property grid shows again what the container has selected (the
  // program came back to the front): the page's own rows when nothing is
  // selected, else the selected controls' (the container is asked to
  // display their common rows first).
  void RefreshGridFromSelection();

  // The one control selected on the page, else none.
  mySWF* SelectedChild() const;
  // How many controls are selected on the page.
  int SelectedCount() const;
  // The page theme's font names joined by ";" (the font bar's name box).
  CString PageThemeFontNames();
  // Called after each event the container raised (the view repaints).
  void SetChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

  // Loads one stored child into the container; 1 when it loaded.
  int LoadChild(mySWF& child);
  CFlashContainer& Container() const;
  qv::container::Container& Inside() { return m_control.container(); }
  CFlashDlg& Dialog() { return m_dialog; }
  // The container's log lines of this session, oldest first.
  const std::vector<CString>& Log() const { return m_log; }

  // The child's document the container loads: its control name, place,
  // size and label from the record.
  static CString ChildDocument(const mySWF& child, int pageId = -1);
  // Text as element content: the characters XML gives a meaning escaped.
  static CString Escaped(const CString& text);

  // ---- IFlashPageHost -------------------------------------------------------------
  bool IsRotatedLayout() const override { return ShowsRotatedLayout(); }
  bool IsSubpage() const override;
  bool HasDocument() const override { return m_pDocument != nullptr; }
  // The page keeps no saved tree-refresh flag: stacking changes of its
  // subpage references always refresh its project-tree entry.
  bool SavedTreeRefresh() const override { return false; }
  void SetModified() override;
  // The page changed: a subpage's references on the open pages follow it
  // once the present edit is over (the next change notice).
  void RequestPageUpdate() override { m_bPageUpdatePending = true; }
  // The project tree lists the page's subpage references again (their
  // order and labels), once the present edit is over.
  void RefreshPageTreeItem() override { NoticeTreeChange(); }
  // The view's scale.
  int ZoomPercent() const override;
  CString TreeXml(CProperty* tree, bool wrap = true) override;
  // The children of the id texts ("C12;S13;") selected again: one by its
  // number, several as a list; none for an empty text.
  void SelectInView(const CString& idTexts) override;
  // The keys held at the designer's last click, until the container has
  // reported the selection that click made.
  void KeyStates(bool& ctrl, bool& shift) const override {
    ctrl = m_bClickCtrl;
    shift = m_bClickShift;
  }
  bool DocumentClosing() const override;
  void NotifyPageChanged() override { Changed(); }
  void RedrawMainFrame(bool) override { Changed(); }
  // The grid shows the page's own rows when nothing is selected, else the
  // rows the selected controls share.
  void ShowPageProperties() override;
  // The document recounts the project's memory (the main window shows it).
  void RequestMemoryUpdate() override;
  // The project tree follows the container's stacking order.
  void UpdateTreeZOrder() override { NoticeTreeChange(); }
  void ForgetKelvoObject(const CString& guid, int objectNumber) override;
  // A subpage reference's tree entry goes with it: the tree lists the
  // page's references again once the reference is gone.
  void DeleteTreeItem(void*) override { NoticeTreeChange(); }
  // The project keeps no table of the control types its pages use:
  // nothing to forget.
  void ForgetUsedControl(const CString&) override {}
  CString PageName() const override;
  int PageWidth() const override;
  int PageHeight() const override;
  CString PanelType() const override;
  int PanelCode() const override;
  bool HasProjectTheme() const override;
  bool BuildChildProperties(mySWF& record) override;
  void RecordChildAdded(const mySWF& record) override;
  void RegisterAddedChild(mySWF& record) override;
  void ApplyChildZLevels(const CString& levels) override;
  bool HasPageNamed(const CString& name) const override;
  CString ProjectThemeName(int index) const override;
  CString PageThemeFilePath() const override;
  CString PageThemeName() const override;
  std::vector<CString> PageThemeCategories() const override;
  bool HasProjectProperties() const override;
  CString ProjectThemeChoice() const override;
  std::vector<CString> ProjectThemes() const override;
  void AppendProjectTheme(const CString& name) override;
  CString InstalledThemePath(const CString& name) const override;
  void AddPageFont(const CString& face) override;
  std::optional<CString> PageThemeFonts() const override;
  void ShowObjectPropertiesBar(bool enable) override;
  bool HasObjectPropertyGrid() const override;
  bool OpenGridRow(mySWF& child, CProperty* property, bool openEditor, GridPlace& place) override;
  void RememberGridState(const CString& kind, int row, int topRow, const CProperty* tree) override;
  void RedrawPropertyGrid(mySWF& child) override;
  // The page's loaded report goes to the main window for the document's
  // work on its pages one at a time; the theme switch waits to close this
  // page (its current page) or a subpage whose theme was replaced.
  void PostDocumentCommand(unsigned command) override;
  bool PageWaitingToClose() const override;
  CString ProjectFolder() const override;
  CString ProjectTitle() const override;
  int SubpageThemeIndex(const mySWF& child) const override;
  bool PageThemeIndices(int& index, int& previous) const override;
  void SetPageThemeIndex(int index) override;
  bool PageThemeChanged() const override;
  void SetPageThemeChanged(bool changed) override;
  bool ApplyChangedPageTheme() override;
  void SendPageTheme() override;
  // The subpage a subpage host shows (empty when it shows none).
  static CString HostedSubpage(const mySWF& record);
  CString WholeTreeXml(CProperty* tree) override;
  int InstalledThemeIndexOf(int projectIndex) const override;
  int LoadedThemeCount() const override;
  std::vector<CString> ThemeControlStyles(int installed) const override;
  CString ThemeStyleById(int installed, const CString& uid) const override;
  CString ThemeStyleByName(int installed, const CString& name) const override;
  int NextFreeKelvoObjectId(int mode) const override;
  bool TakeKelvoObjectId(mySWF& child, CProperty& row, const CString& before) override;
  void SubpageRefPropertyChanged(mySWF& reference, CProperty& row) override;
  void RecordChildStep(const mySWF& record, int actionCode) override;
  // The page's undo list forgets the control and property actions of the
  // child of that id.
  void ForgetChildUndoActions(int id) override;
  // A press the container takes at a point of its control (the view's
  // zoom applied): a click there without keys.
  void PressContainerAt(int x, int y) override;

 private:
  // The pages the copied controls show, pasted first into a project that
  // lacks them (from the source project): each page's old and new name.
  std::vector<std::pair<CString, CString>> PasteShownPages(CPrjDoc& source,
                                                           const qv::document::CopiedRichControls& copied,
                                                           bool sameProject);
  // The pasted controls become one undo step and go to the container one
  // at a time, which then selects them.
  void OfferPastedControls(const std::vector<mySWF*>& pasted);
  // The view hears of changes once the page has loaded (while it loads,
  // the view that owns the session is still being made).
  void Changed();
  // The project tree is told that the page's references changed, after the
  // container event or edit at hand (a removed reference has left the
  // page's records by then).
  void NoticeTreeChange();
  void FlushTreeNotice();
  bool m_bTreeNoticePending = false;
  bool m_bLoading = false;
  bool m_bPageUpdatePending = false;
  bool m_bClickCtrl = false;
  bool m_bClickShift = false;
  // The pages of the project whose open views show this subpage follow it.
  void UpdatePagesShowingThis();
  // Queues the reference's document until its subpage is in the container.
  void QueueSubpageRef(const mySWF& reference);
  // Queues a subpage list control's entry until its subpage is confirmed.
  void QueueSubpageListEntry(const mySWF& list, int pageId);
  // Subpages being sent again through nested lists (a list that leads back
  // to one of them is not followed once more).
  std::vector<CString> m_reloadingLists;
  // The references of this page that show the subpage take it again (its
  // size too); false when none does or the container refused it.
  bool ReloadReferencesTo(CPrjItem& subpage);
  bool m_bWatching = false;
  int InitializeLibrary();
  int InitializeThemes();

  CPrjDoc* m_pDocument;
  CPrjItem& m_page;
  IRichPageOwner* m_pOwner;
  mutable ContainerFlashControl m_control;
  FlashPageView m_view;
  CFlashDlg m_dialog;
  // The records follow the container's stacking order, lowest first (the
  // order the page stores and loads them in).
  void TakeStackingOrder();
  // Tells the container whether the control is locked.
  void SendLock(const mySWF& child);
  int m_nMenuChild = 0;
  bool m_bMenuOnControl = false;
  // The control the Layout menu's commands line the others up with.
  int ArrangePrimaryId();
  // The control given that size in the layout shown, its rows too; false
  // when it had it already.
  bool ResizeChildTo(int id, int width, int height);
  // Records the page's undo step of a delete or move of the selection.
  void RecordSelectionStep(int type);
  std::vector<CString> m_log;
  std::function<void()> m_changed;
  DragKind m_drag = DragKind::Idle;
  CPoint m_dragFrom;
  CPoint m_dragLast;
  CSize m_dragSize;
  std::string m_dragChild;
  bool m_dragRecorded = false;
  // The page's lifetime: a session outliving its page touches nothing of it.
  std::weak_ptr<void> m_pageLifetime;
  std::unique_ptr<CRichPageKelvo> m_kelvo;
  // A paste's controls still to load, and all it pasted.
  std::vector<int> m_pendingPaste;
  std::vector<int> m_pastedIds;
  void ClearContainerSelection();
};

// The undo history's record of a container child's edit on a rich page:
// a delete (the child comes back with its record and place, and goes
// again), an add (the child goes, and comes back), a move or a resize
// (the places and sizes change places), a click-assigned digital, analog
// or serial join (the join rows' values change places). The page's view, when
// one shows the page, gets the child in its container too.
class CActionSwfObj : public CActionBase {
 public:
  CActionSwfObj(CPrjItem& page, const mySWF& child, int type);
  BOOL Undo() override;
  BOOL Redo() override;
  void Init() override {}
  BOOL RefersToPageItem(const CObject* pageItem, int) const override;
  // Whether the action was recorded for the child of that id with its
  // property tree.
  bool RecordsChild(int id) const { return m_nId == id && m_pRecorded && m_pRecorded->PropertyRoot; }

 private:
  BOOL Exchange();
  BOOL Restore();
  BOOL Take();
  // A join step: the child's join rows of the step's kind and the
  // recorded ones change values.
  BOOL ExchangeJoins();
  // A lock step: the child's lock is turned the other way again.
  BOOL ToggleLock();
  CPrjItem& m_page;
  std::weak_ptr<void> m_pageLifetime;
  std::unique_ptr<mySWF> m_pRecorded;
  int m_nId = 0;
  int m_nIndex = -1;
  // The layout the page edited when the step was taken (a move or resize
  // changes that layout's place and size).
  bool m_bRotated = false;
};

// The undo history's record of a rich page's switch between its primary
// and its rotated layout: undone, the page shows the other layout again.
class CActionSwfRotation : public CActionBase {
 public:
  CActionSwfRotation(CPrjItem& page, bool rotated);
  BOOL Undo() override { return Show(!m_bRotated); }
  BOOL Redo() override { return Show(m_bRotated); }
  void Init() override {}
  BOOL RefersToPageItem(const CObject* pageItem, int) const override;

 private:
  BOOL Show(bool rotated);
  CPrjItem& m_page;
  std::weak_ptr<void> m_pageLifetime;
  bool m_bRotated;
};

// The undo history's record of a text-format command on a container
// child: its text format and the values of its labels before and after.
class CActionSwfText : public CActionBase {
 public:
  CActionSwfText(CPrjItem& page, const mySWF& child);
  // Takes the child's state after the command.
  void Done(const mySWF& child);
  BOOL Undo() override { return Set(m_before); }
  BOOL Redo() override { return Set(m_after); }
  void Init() override {}
  BOOL RefersToPageItem(const CObject* pageItem, int) const override;

 private:
  struct State {
    CString format;
    std::vector<CString> labels;  // in the tree's order
  };
  static State Take(const mySWF& child);
  BOOL Set(const State& state);
  CPrjItem& m_page;
  std::weak_ptr<void> m_pageLifetime;
  int m_nId = 0;
  State m_before, m_after;
};

// The undo history's record of one property of a container child edited
// in the property grid: the value before and after, by the row's key.
// The undo record of a control's list count changed: the count row and
// the items beyond the smaller count, which are kept whole while they are
// out of the list (no row the grid still names is freed).
class CActionSwfListCount : public CActionBase {
 public:
  CActionSwfListCount(CPrjItem& page, const mySWF& child, const CProperty& count, const CProperty& list,
                      const CString& before, int smaller);
  BOOL Undo() override { return Exchange(); }
  BOOL Redo() override { return Exchange(); }
  void Init() override {}
  BOOL RefersToPageItem(const CObject* pageItem, int) const override;
  // The items beyond the smaller count: out of the list when `park`, back
  // at its end otherwise. The number moved.
  int Move(CProperty& list, bool park);

 private:
  BOOL Exchange();
  CPrjItem& m_page;
  std::weak_ptr<void> m_pageLifetime;
  int m_nId = 0;
  CString m_strCountKey, m_strListKey, m_strOther;
  int m_nSmaller = 0;
  std::vector<std::unique_ptr<CProperty>> m_parked;
};

class CActionSwfProperty : public CActionBase {
 public:
  CActionSwfProperty(CPrjItem& page, const mySWF& child, const CProperty& property, const CString& before);
  BOOL Undo() override { return Set(m_strBefore); }
  BOOL Redo() override { return Set(m_strAfter); }
  void Init() override {}
  BOOL RefersToPageItem(const CObject* pageItem, int) const override;
  // What the child makes of an edited row: the place and size rows move
  // and size it in its container; any other row sends its document again.
  static void ApplyToChild(CPrjItem& page, mySWF& child, const CProperty& property);
  // What the project makes of an edited row (`before` its value before):
  // the object name and a Kelvo Object ID in the document's index (refused
  // when another object holds them), the text format of a style, the place
  // of a movie or sound file, the rows that follow a DSP control's device,
  // a data source's join, the subpage a subpage-reference list shows
  // (refused while a list on another page shows it). False when refused:
  // the row has its old value back.
  static bool ApplyToProject(CPrjItem& page, mySWF& child, CProperty& property, const CString& before);
  // Whether the action was recorded for the child of that id.
  bool RecordsChild(int id) const { return m_nId == id; }

 private:
  BOOL Set(const CString& value);
  CPrjItem& m_page;
  std::weak_ptr<void> m_pageLifetime;
  int m_nId = 0;
  CString m_strKey, m_strBefore, m_strAfter;
};
