// CPageView: the page view of the editor without its window. It shows one
// page item of the project document: maps page coordinates to the window
// at the page's zoom, keeps the selection, hit-tests, routes mouse and key
// input to the drawing tools, runs the view's commands (each edit one undo
// step) and paints the page into an off-screen surface. The window shell
// (wx) only forwards its events and blits the surface; tests drive it with
// synthetic events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvdocument/docevents.h"
#include "qvmodel/drawtool.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvobjects/script.h"
#include "qvpanelcaps/panelref.h"

class CActionHistory;
class CActionStep;
class CGroup;
class CDC;
class CDrawObj;
class CNavigationAnimateCtrl;
class CPrjDoc;
class CQuorvelApp;
class CPrjItem;
class CRichPageSession;
class IRichPageOwner;
class CTheme;
namespace qv::image {
class Image;
}
namespace qv::views {
class IClickAssignChooser;
// Clears the object's joins of one kind (0 all, 1 digital, 2 analog, 3
// serial) as "Clear Join Numbers" does on a page or on the whole project:
// its own join, its states' analog and serial joins, its mode joins and the
// kind's joins of its own. Returns the action type of the first join
// cleared, -1 when it had none of the kind.
int ClearObjectJoins(CDrawObj& object, int kind);
}  // namespace qv::views

// Mouse-message key flags.
inline constexpr UINT kMkLButton = 0x0001;
inline constexpr UINT kMkRButton = 0x0002;
inline constexpr UINT kMkShift = 0x0004;
inline constexpr UINT kMkControl = 0x0008;

// What the subpage reference sheet chose for a new reference.
struct SubpageReferenceChoice {
  CString subpage;
  int digitalJoin = 0;
  int analogOffset = 0;
  int digitalOffset = 0;
  int mode = 0;  // 0 additive, 1 exclusive
};

// One row of the page's subpage-reference list: the reference, whether it
// is visible, and its text ("(Visible) Keypad ( join: 12 )").
struct SubpageListRow {
  CDrawObj* object = nullptr;
  BOOL visible = TRUE;
  CString text;
};

// What the view asks of its window. The defaults do nothing (a view
// without a window, as in tests).
class IPageViewHost {
 public:
  virtual ~IPageViewHost() = default;
  // A client rectangle must be painted again.
  virtual void InvalidateClient(const CRect& /*rect*/) {}
  virtual void SetViewCursor(int /*cursor*/) {}
  virtual void CaptureMouse() {}
  virtual void ReleaseMouse() {}
  // Puts the mouse pointer at a client point.
  virtual void SetPointerPos(const CPoint& /*client*/) {}
  // The client area's size in pixels.
  virtual CSize GetClientArea() const { return CSize(0, 0); }
  // Where the mouse pointer is now, in client points; FALSE when the
  // window cannot tell.
  virtual BOOL GetPointerClientPos(CPoint& /*client*/) const { return FALSE; }
  // Shows a context menu at a client point; the number of the entry chosen
  // (0 none). A text "Sub/Entry" puts the entry into the submenu Sub; "//"
  // stands for a slash of the text itself. A number with kCheckedEntry
  // added is an entry with a check mark (chosen, it comes back without).
  static constexpr int kCheckedEntry = 0x10000;
  virtual int TrackContextMenu(const std::vector<std::pair<int, CString>>& /*entries*/, const CPoint& /*client*/) {
    return 0;
  }
  // The status bar's panes changed.
  virtual void StatusChanged() {}
  // The dialogs that choose click-assign values (null: none; nothing is
  // chosen).
  virtual qv::views::IClickAssignChooser* GetClickAssignChooser() { return nullptr; }
  // A left press on the canvas while the logic wizard's feedback dialog may
  // follow the clicked object (null: empty canvas).
  virtual void CanvasPressed(CDrawObj* /*object*/) {}
  // The logic wizard waits for a join: hands it the object's join (above
  // 0). FALSE when nobody waits.
  virtual BOOL PostWizardJoin(CDrawObj* /*object*/) { return FALSE; }
  // The selection of the view changed.
  virtual void SelectionChanged() {}
  // The property grid shows the page's own rows, whatever it showed (a
  // rich page whose container asked for them). The view has told the
  // document's listeners already.
  virtual void ShowPageProperties() {}
  // A save-file dialog for Print to File ("Text (*.ext)|*.ext|...||"
  // filter, start folder, default extension, suggested name); the chosen
  // path, empty when cancelled.
  virtual CString ChooseSaveFile(const CString& /*filter*/, const CString& /*folder*/, const CString& /*ext*/,
                                 const CString& /*name*/) {
    return CString();
  }
  // Prints the page through the print dialog as a job of that name; FALSE
  // when nothing was printed.
  virtual BOOL PrintPage(const CString& /*jobName*/) { return FALSE; }
  // Opens the print preview of the page as a job of that name, set up as
  // the view says (`CPageView::OnPreparePrinting`); FALSE when the preview
  // could not be made. When it closes the window tells the view
  // (`CPageView::OnEndPrintPreview`).
  virtual BOOL PreviewPage(const CString& /*jobName*/) { return FALSE; }
  // The subpage reference sheet in insertion mode; FALSE when cancelled.
  virtual BOOL ChooseSubpageReference(CPrjDoc& /*document*/, SubpageReferenceChoice& /*choice*/) { return FALSE; }
  // The package of the scripted control to place ("Pivra Object..."),
  // chosen and unpacked; FALSE when none was (the tool does not start).
  virtual BOOL ChooseScriptPackage(CPivraPkgInfo& /*package*/) { return FALSE; }
  // Opens the logic wizard's feedback dialog for the object; FALSE when
  // the project has no logic.
  virtual BOOL OpenFeedbackDialog(CDrawObj* /*object*/) { return FALSE; }
  // TRUE while the logic wizard creates or edits an interlock group
  // (objects are then not deleted).
  virtual BOOL IsLogicWizardOpen() const { return FALSE; }
  // TRUE while the logic wizard's feedback dialog is open (objects are
  // then neither deleted nor moved, nor is the selection stepped by Tab).
  virtual BOOL IsFeedbackDialogOpen() const { return FALSE; }
  // Opens the group editor on a group of the page; TRUE when it was
  // renamed.
  virtual BOOL EditGroup(CPrjItem& /*page*/, CGroup& /*group*/) { return FALSE; }
  // Opens the page in its own tab (the source subpage of a reference).
  virtual BOOL OpenPage(CPrjItem* /*page*/) { return FALSE; }
  // The object under the mouse changed: its tooltip text (empty: none).
  virtual void ShowToolTip(const CString& /*text*/) {}
  // The view's scroll size or scroll position changed (a zoom, the wheel):
  // the window takes both from the view.
  virtual void ScrollChanged() {}
  // A new scroll size waits (`CPageView::SetPageScrollSizes` without
  // `now`): the window calls `CPageView::OnPostedScrollSize` once the
  // events waiting have been handled.
  virtual void PostScrollSize() {}
  // The "Page Grid Size" dialog on a grid spacing: FALSE when cancelled
  // (the numbers typed, whatever they are, otherwise).
  virtual BOOL ChooseGridSize(int& /*width*/, int& /*height*/) { return FALSE; }
  // The list of the page's subpage references, each ticked when visible;
  // the user's ticks go back into the rows. FALSE when cancelled.
  virtual BOOL ChooseVisibleSubpages(std::vector<SubpageListRow>& /*rows*/) { return FALSE; }
  // The tool choice of the frame that shows the view (shared by the
  // frame's views); null: the view keeps a choice of its own.
  virtual CToolChoice* GetToolChoice() { return nullptr; }
  // TRUE while the property grid of the view's frame gives its ticked
  // rows to each object picked (its apply mode).
  virtual BOOL IsGridApplyMode() const { return FALSE; }
};

class CPageView : public CDrawView, public CDrawToolContext, public qv::document::CDocumentListener {
 public:
  CPageView(CPrjDoc* document, CPrjItem* page, IPageViewHost* host = nullptr);
  CPageView(const CPageView&) = delete;
  CPageView& operator=(const CPageView&) = delete;
  ~CPageView() override;

  CPrjItem* GetPageItem() const { return m_pPageItem; }
  // A rich page's live container while the view shows it (null for other
  // pages).
  CRichPageSession* GetRichPage() const { return m_pRichPage.get(); }
  // The page has gone (its project closed): the view lets go of it without
  // touching it.
  void DetachPage();
  CPrjDoc* GetDocument() const { return m_pDocument; }
  // The panel of the view's project, which the view asks about (none for a
  // view of no project).
  const qvpanelcaps::PanelRef& GetPanel() const;
  // The program the view's document belongs to (qv::document::ProgramOf);
  // a view of no document has a program of none of its own (default
  // settings, no tool link).
  CQuorvelApp& GetProgram() const;
  void SetHost(IPageViewHost* host) { m_pHost = host; }
  IPageViewHost* GetHost() const { return m_pHost; }

  // ---- Coordinates (page pixels <-> client pixels) ------------------------------
  // The zoom factor: 1, 2, 4 multiply, -2, -4 divide; other values leave
  // the page unscaled. Setting it shows the page at its percentage.
  int GetZoom() const { return m_nZoom; }
  void SetZoom(int zoom);
  // The percentage of a zoom factor (100 for values that do not scale).
  static int PercentOfZoom(int zoom);
  // The scale the page is shown at, in percent: that of the zoom factor,
  // or the one the zoom slider, the wheel or the zoom keys chose (10 to
  // 400). Page coordinates stay design pixels at every scale.
  int GetZoomPercent() const { return m_nZoomPercent; }
  static constexpr int kMinZoomPercent = 10, kMaxZoomPercent = 400;
  // Shows the page at the percentage (kept within 10 to 400), keeping the
  // page point under the client point where it is. FALSE when nothing
  // changed (or the view does not take such a zoom). On a rich page with
  // selected controls the zoom keeps them in view instead: zooming in
  // with the pointer over the view centres them; zooming out, or with the
  // pointer elsewhere, shows their corner where it is at 100 % unscrolled.
  // A zoom reset ignores the selection.
  BOOL ZoomAbout(int percent, const CPoint& client);
  // Steps the scale by the zoom slider's steps (10 % each, within 10 to
  // 200 %) about the client point; FALSE at the end of the range.
  BOOL ZoomStep(int steps, const CPoint& client);
  // The centre of the client area (the anchor of zooms without a pointer).
  CPoint GetClientCentre() const;
  // The scroll position at the percentage that keeps the selected
  // controls' bounds (page pixels) in view, as ZoomAbout tells.
  CPoint ScrollForSelection(const CRect& target, int percent) const;
  // Whether the slider, the wheel and the zoom keys zoom this view (the
  // character-page view keeps to its zoom factors).
  virtual BOOL TakesFreeZoom() const { return TRUE; }
  void SetScrollPosition(const CPoint& client);
  CPoint GetScrollPosition() const { return m_scroll; }
  // Scrolls by the distance, kept within the scroll range (the scroll
  // size less the client area); FALSE when the position stayed.
  BOOL ScrollBy(int dx, int dy);
  // The page size at the zoom (the scroll size).
  CSize GetScrollSize() const;
  // The page's size as the view shows it (a rich page in its rotated
  // layout turned).
  CSize GetShownPageSize() const;
  void DocToClient(CPoint& point) override;
  void DocToClient(CRect& rect) override;
  void ClientToDoc(CPoint& point) override;
  void ClientToDoc(CRect& rect) override;
  CPoint SnapToGrid(CPoint point) override;
  // Snaps one corner of the rectangle to the page grid into `out`; FALSE
  // (out untouched) when a grid spacing is not positive.
  BOOL SnapTopLeft(const CRect& rect, CPoint& out) const;
  BOOL SnapTopRight(const CRect& rect, CPoint& out) const;
  BOOL SnapBottomRight(const CRect& rect, CPoint& out) const;
  BOOL SnapBottomLeft(const CRect& rect, CPoint& out) const;
  // Snap is on: the page snaps and both spacings are positive.
  BOOL IsSnapOn() const;

  // ---- Invalidation -------------------------------------------------------------------
  void InvalidatePageRect(const CRect& rect) override;
  void InvalidateObject(CDrawObj* object) override;
  void OnUpdate(ViewUpdate update, CObject* object) override;
  void InvalidateAll();
  // The group's bounds (page) to client, grown by 12 to the left and top
  // and 13 to the right and bottom, painted again.
  void InvalidateGroup(const CGroup& group);
  // Shows a tracking rectangle (page) as a dotted frame over the page, or
  // takes it away when the same rectangle is shown already: drawing it
  // twice removes it, as a frame drawn by inverting does.
  void DrawTrackRect(const CRect& rect);
  // The tracking rectangles shown (client).
  const std::vector<CRect>& GetTrackRects() const { return m_trackRects; }
  // The scroll area for a page of this size (page pixels): scaled by the
  // page's zoom factor (factors 1, 2 and 4 multiply, -2 and -4 divide;
  // a rich page's container zooms itself and is not scaled). At once with
  // `now`, else the window takes it when the events waiting have been
  // handled (`IsScrollSizePending` until then). The view is painted again.
  // The scaled size.
  CSize SetPageScrollSizes(int width, int height, BOOL now);
  // The window took a posted scroll size.
  void OnPostedScrollSize();
  BOOL IsScrollSizePending() const { return m_bSized; }
  // The document's notices: the page's objects that changed, came or went
  // are drawn again; an object that went leaves the selection.
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override;
  // The client rectangles waiting to be painted (and forgets them).
  std::vector<CRect> TakeDirtyRects();

  // ---- Selection ------------------------------------------------------------------------
  CObjectSelection& GetSelection() override { return m_selection; }
  BOOL IsSelected(const CDrawObj* object) const;
  // An object that is not pickable (a subpage reference made so) is not
  // selected, neither by a click nor by the rubber band.
  void SelectDrawObj(CDrawObj* object, BOOL add = FALSE);
  void DeselectDrawObj(CDrawObj* object) override;
  // Rubber band (client rectangle).
  void SelectObjectsInRect(const CRect& client, BOOL add, BOOL ignoreGroups);
  BOOL SelectGroupOf(CDrawObj* object, BOOL refresh, BOOL toggle);
  void RemoveFromSelection(CDrawObj* object);
  void ClearSelection() { SelectDrawObj(nullptr, FALSE); }
  std::vector<CDrawObj*> GetSelectedObjects() const;
  // The objects of the page, back to front.
  std::vector<CDrawObj*> GetPageObjects() const;
  // Whether an object is shown (groups shown alone hide the others).
  BOOL IsObjectShown(const CDrawObj* object) const;
  // The topmost shown, pickable object whose area meets an 8 by 8 box
  // centred on the page point (null when none).
  CDrawObj* HitTest(const CPoint& page) const;
  // The selected object under the page point, topmost first.
  CDrawObj* SelectedObjectAt(const CPoint& page) const;
  // The window and the document's listeners hear that the selection
  // changed.
  void NotifySelectionChanged();

  // ---- Mouse and keys (client pixels) --------------------------------------------------
  void OnLButtonDown(UINT flags, const CPoint& client);
  void OnLButtonUp(UINT flags, const CPoint& client);
  void OnLButtonDblClk(UINT flags, const CPoint& client);
  void OnMouseMove(UINT flags, const CPoint& client);
  // Picks the object under the pointer and opens the context menu; the
  // command chosen is run. Returns the entry number chosen (0 none).
  int OnRButtonDown(UINT flags, const CPoint& client);
  // Virtual-key codes; ctrl/shift/alt as held.
  // TRUE when the key is one of the view's (the others are the program's:
  // its menus' keys).
  BOOL OnKeyDown(UINT key, BOOL ctrl, BOOL shift, BOOL alt);
  // The mouse wheel (delta in 120ths of a notch, positive when turned
  // away from the user) at a client point: with Ctrl the zoom steps about
  // the pointer, one slider step a notch; otherwise the page scrolls up and
  // down, or sideways with Shift, 48 pixels a notch; a sideways wheel
  // (positive to the right) scrolls sideways.
  // TRUE when the view zoomed or scrolled.
  BOOL OnMouseWheel(UINT flags, int delta, const CPoint& client, BOOL sideways = FALSE);
  static constexpr int kWheelDelta = 120, kWheelScroll = 48;
  // How far the selection marks drawn over an object reach past its edges,
  // in page pixels.
  static constexpr int kSelectionMarkReach = 8;
  BOOL HasCapture() const { return m_bCapture; }
  CPoint GetCursorPagePoint() const { return m_ptCursor; }
  // The pointer shape the view last asked for.
  int GetCursorShape() const { return m_nCursor; }
  CPoint GetContextPoint() const { return m_ptContext; }

  // ---- Tools ---------------------------------------------------------------------------
  // The tool chosen in the view's frame (its host's choice, else the
  // view's own).
  int GetCurrentToolKind() const { return ToolChoice().kind; }
  void SetCurrentToolKind(int kind) { GetToolChoice().kind = kind; }
  // The package the scripted-control tool places (chosen when the tool
  // was taken).
  const CPivraPkgInfo& GetScriptPackage() const { return m_scriptPackage; }
  CString GetThemeStyleName() const override { return m_strThemeStyle; }
  void SetThemeStyle(const CString& style) override { m_strThemeStyle = style; }
  // "RevertToSelect": after a release the selection tool is current again.
  void SetRevertToSelect(BOOL on) { GetToolChoice().revertToSelect = on; }
  BOOL GetRevertToSelect() const { return ToolChoice().revertToSelect; }

  // ---- Commands --------------------------------------------------------------------------
  // Runs a command of the view by id; FALSE when the view does not handle
  // it (or it is disabled).
  BOOL OnCommand(UINT id);
  // The update rule: enabled, checked, and the menu text when it changes.
  struct CommandState {
    BOOL handled = FALSE;
    BOOL enabled = FALSE;
    BOOL checked = FALSE;
    CString text;
  };
  CommandState UpdateCommand(UINT id);
  // The view's commands as actions: one record per id the view handles,
  // with its condition (what UpdateCommand answers) and its handler (what
  // OnCommand runs once the condition enables it).
  struct Action {
    UINT id = 0;
    std::function<void(CPageView&, CommandState&)> update;
    std::function<BOOL(CPageView&, const CommandState&)> run;
  };
  static const Action* FindAction(UINT id);
  // Whether the view has an action of the id (no view needed to know).
  static BOOL HandlesCommand(UINT id);
  // A rich page's rotated layout discarded (the page back in its primary
  // layout, every control's rotated place and size cleared), without a
  // question; FALSE without a rich page.
  BOOL ResetRotatedLayout();

  // ---- Undo steps ---------------------------------------------------------------------------
  // Hands the step to the page's history; TRUE when the history kept it
  // (a step without actions, or one the unchanged check empties, is not).
  BOOL RecordStep(std::unique_ptr<CActionStep> step);
  // The same for a step recorded wide (the objects an edit may change):
  // the actions whose thing did not change leave it first.
  BOOL RecordChangedStep(std::unique_ptr<CActionStep> step);
  // The objects whose navigation (names, targets, default focus) an edit
  // of one of them may change: the page's push buttons, sliders and
  // subpage references.
  std::vector<CDrawObj*> GetNavigationObjects() const;
  // Around a command whose step the drawing model records itself: TRUE
  // when a step was recorded since the mark.
  struct StepMark {
    int count = 0;
    std::uint64_t newest = 0;
  };
  StepMark MarkSteps() const;
  BOOL StepRecordedSince(const StepMark& mark) const;

  // Editing operations (each one undo step).
  BOOL MoveSelection(int dx, int dy, int type);
  BOOL ResizeSelection(int dw, int dh);
  BOOL DeleteSelection();
  BOOL CopySelection();
  // Whether Copy is offered for the selection: not on a locked page or in
  // a Kelvo Graphics project, nor for one reference to a popup window or
  // the system bar, one embedded application, or one object of a docking
  // release page.
  BOOL CanCopySelection() const;
  BOOL CutSelection();
  // `offsetJoins`: Paste Special, each pasted object first adds the
  // document's paste join offsets to its joins.
  BOOL Paste(BOOL offsetJoins = FALSE);
  // An object with interlock feedback leaves the project: unless another
  // object of the project still uses its join, the join leaves its
  // interlock group; its feedback becomes momentary either way.
  void ReleaseInterlockJoin(CDrawObj* object);
  BOOL SelectAll();
  // Nothing selected; the configuration tool hears of it.
  BOOL UnselectAll();
  // Expires when the view goes: a handler that let the configuration tool
  // run meanwhile (a notice it waits on) tests it before going on.
  std::weak_ptr<int> Life() const { return m_life; }
  // The view got the focus: the configuration tool hears of its first
  // selected object when it shows another, else of the page when it works
  // on no object or on another page.
  void SyncConfigTool();
  BOOL Arrange(int code);
  BOOL ChangeStackOrder(UINT command);
  BOOL GroupSelection(BOOL group);
  // The group editor on the outermost group of the first selected object
  // (nothing without a page, a selection or a group).
  BOOL EditGroupOfSelection();
  BOOL SelectNextObject(BOOL forward);
  BOOL SetLockPosition(BOOL lock);
  BOOL ShowActiveState(BOOL active);
  // Font and colour of what the selected objects show.
  BOOL SetSelectionFontFace(LOGFONTA& font);
  BOOL SetSelectionFontSize(int points);
  // 0 bold, 1 italics, 2 underline.
  BOOL ToggleSelectionFontStyle(int which);
  // A colour-target code of the colour toolbar (see CObjectSelection).
  BOOL ApplySelectionColor(int code, COLORREF color, WORD flags);
  // The format operation of the format bar, Apply Color and the text
  // styles. Codes: 0 makes kind the current colour target (the selection
  // is not touched), 1 applies the colour value to the current target
  // given as kind (0-15; others do nothing), 2 the font face whose record
  // value points to, 3 the font size value in points, 4-6 toggle bold,
  // italics and underline; any other code does nothing.
  void ApplyTextFormat(UINT code, UINT kind, std::intptr_t value, int flags);
  // The colour the next Apply Color sets: one target for every view.
  static int s_nColorTarget;
  // The simulated behaviour of the selected push buttons: 0 interlock,
  // 1 momentary, 2 toggle.
  BOOL SetSimFeedbackType(int type);
  // Undo and Redo take the step the designer took last, from the page's
  // history or from its project's (a page deleted from its tab or renamed
  // is undone from the page shown next).
  BOOL Undo();
  BOOL Redo();
  // Moves selected objects that stick out of the page back onto it.
  virtual void CheckSelectionOffPage();
  // Text regions of character pages (the page view has none).
  virtual BOOL FindRegionAtPoint(CDrawObj* /*object*/, CSize& /*size*/) { return FALSE; }
  virtual BOOL FitObjectToRegion(CDrawObj* /*object*/) { return FALSE; }
  // The page's grid, snap and zoom settings.
  BOOL ToggleGrid();
  BOOL ToggleSnap();
  // The page setting or program switch of a display command, as one undo
  // step (group marks are no step): the object join numbers, a frame on
  // every subpage reference, the video grid.
  BOOL ToggleJoinNumbers();
  BOOL ToggleGroupMarks();
  BOOL ToggleHighlightSubpages();
  BOOL ToggleRuler();
  BOOL ToggleVideoGrid();
  // List Subpages: the rows of the page's subpage references, and the
  // command that shows them and applies the visible flags the user ticked
  // (no undo step, as a visibility switch of the design view).
  std::vector<SubpageListRow> BuildSubpageList() const;
  BOOL ListSubpages();
  // The navigation arrows' clip: each arrow that plays moves on by one
  // frame (of kNavigationFrames, a frame every kNavigationFrameMs; the
  // arrow sways up to 3 pixels the way it points and back) and its box is
  // drawn again. FALSE when the page shows no playing arrow.
  BOOL StepNavigationArrows();
  BOOL HasNavigationArrows() const;
  static constexpr int kNavigationFrames = 6, kNavigationFrameMs = 100;
  // How far the arrow of a frame is moved the way it points.
  static int NavigationArrowShift(int frame);
  // The client box (32 x 32 at the page's scale) an arrow of the object is
  // drawn in.
  CRect NavigationArrowBox(const CDrawObj& object, const CNavigationAnimateCtrl& arrow);
  // The help topic of the selection: the object's own with exactly one
  // object selected, else 0.
  int GetSelectionHelpId() const;
  // Zoom In, Zoom Out and Zoom Reset: one slider step about the centre,
  // and back to 100 %.
  BOOL ZoomIn();
  BOOL ZoomOut();
  BOOL ZoomReset();
  // A zoom preset of the Display menu: the page's zoom factor (an undo
  // step of the page) and the view shown at it.
  BOOL SetPageZoom(int zoom);

  // ---- Object states (context-menu state display) ----------------------------------------
  // Makes state n of a group current on the object at the context point, as
  // one undo step (the display change is recorded only when it changes).
  BOOL ShowSelectionState(int n, BOOL active, BOOL highlight);
  // The type filter before SetObjectShownState.
  void ApplyShownState(CDrawObj* object, int n, BOOL active, BOOL highlight);
  // Makes the state at position n of the group current and redraws.
  void SetObjectShownState(int n, BOOL active, CDrawObj* object, BOOL highlight);
  // Swaps every selected object between its inactive and active look.
  virtual BOOL ToggleSelectionState();
  // Context numbers 36 (toggle), 37 (lock), 38 (unlock).
  BOOL SetSelectionPositionLock(int number);
  // The state counts of the object whose state submenus were built last.
  int m_nMenuInactiveStates = 1;
  int m_nMenuActiveStates = 1;

  // ---- Canvas picks and click-assign -----------------------------------------------------------
  // The logic wizard's join pick on the object.
  void PickJoinForWizard(CDrawObj* object);
  // The transparent-colour pick at a page point.
  void PickTransparentColor(CDrawObj* object, const CPoint& page);
  // Removes the join markers of the object (of every object for null).
  void ClearJoinMarkers(CDrawObj* object);
  // The object under the mouse while click-assign is on.
  CDrawObj* GetClickAssignHover() const { return OnPage(m_pClickAssignHover); }
  void SetClickAssignHover(CDrawObj* object) { m_pClickAssignHover = object; }
  // The colour the view shows at a client point.
  COLORREF GetClientPixel(const CPoint& client);
  // Starts a click-assign mode through the window's chooser (the command
  // of the mode); the tool returns to the selection tool either way.
  BOOL StartClickAssignMode(int mode);
  // Whether the command of a click-assign value mode (6 to 20) or of a
  // join mode (1 to 5, 22) is available in this view.
  virtual BOOL IsClickAssignModeEnabled(int mode) const;
  virtual BOOL IsClickAssignJoinEnabled(int mode) const;

  // Places a subpage reference at the page point through the reference
  // sheet (the subpage-reference tool's release); TRUE when one was placed.
  BOOL InsertSubpageReference(const CPoint& page);
  // Gives every reference to the same subpage on the other pages the
  // context reference's place, join and reference settings (after a
  // question; not undoable). TRUE when done.
  BOOL ApplyToReferencesOfSameSubpage();
  BOOL OpenFeedbackDialog(CDrawObj* object) { return object && m_pHost ? m_pHost->OpenFeedbackDialog(object) : FALSE; }
  // Opens a page through the window.
  BOOL OpenPage(CPrjItem* page) { return m_pHost ? m_pHost->OpenPage(page) : FALSE; }
  // ---- Theme styles -----------------------------------------------------------------------------
  // "Theme Style": the style dialog of the one selected object, or of
  // several, through the window; the chosen styles applied as one undo
  // step. FALSE when cancelled or nothing changed.
  BOOL OpenThemeStyleDialog();
  // Every selected object takes the style its category names in the map
  // ("None": it drops its style for the state it shows), as one undo step.
  BOOL ApplyThemeStyles(CTheme* theme, const std::map<CString, CString>& styles);
  // Every selected object drops its theme style, as one undo step.
  BOOL DetachThemeStyles();
  // "Page Theme Style...": the page's style dialog through the window; the
  // chosen style applied as one undo step.
  BOOL OpenPageThemeStyleDialog();

  // The graphic fit of the selected push buttons: 0 normal, 1 locked as
  // is, 2 stretched; one undo step.
  BOOL SetGraphicsFit(int fit);

  // ---- Navigation ---------------------------------------------------------------------------------
  // The navigation dialog of the object (its name, targets and joins) as
  // one undo step, announced to the configuration tool before and after;
  // TRUE when the object changed. Ctrl+E runs it for the one selected
  // object on panels with navigation (a protected object is refused with a
  // message).
  BOOL EditNavigationName(CDrawObj* object);
  BOOL EditSelectionNavigationName();
  // Ctrl+W: on panels with navigation, the arrows of the one selected
  // object's navigation, after the page's old arrows are removed.
  BOOL ShowSelectionNavigation();
  // Removes the navigation arrows of every object of the page.
  void ClearNavigationMarks();
  // Makes the object its page's default focus, or clears its mark, as one
  // undo step.
  BOOL ToggleDefaultFocus(CDrawObj* object);
  // Ctrl+T: starts the template-data click-assign mode; the selection tool
  // is current again.
  BOOL StartTemplateDataClickAssign();

  // ---- Page output --------------------------------------------------------------------------------
  // Print to File: asks for a file in the folder used last and writes the
  // page picture in the format of its extension. FALSE when cancelled or
  // not written.
  BOOL PrintToFile();
  // The file-dialog filter of Print to File for the view's panel.
  CString GetPrintToFileFilter() const;
  // The print job's name: the page's name, at most 31 characters.
  CString GetPrintJobName() const;
  // The compiled web page of the page: the project's path with its
  // extension replaced by "web", then the page name and ".html".
  CString GetCompiledPagePath() const;
  // Tells where the compiled page is missing; FALSE then.
  BOOL ViewCompiledPage();
  // Pasted objects join groups of their own on the page (renumbered for
  // it); on a character page they keep their group ids and join none.
  virtual bool PastesIntoGroups() const { return true; }
  // ---- Printing ---------------------------------------------------------------------------------
  // What the print dialog and the preview are set up with: the preview
  // shows one page, the page printed is the one page there is, the dialog
  // offers neither a selection nor page numbers and calls its one range
  // "Current page".
  struct PrintSetup {
    BOOL preview = FALSE;
    int previewPages = 0;
    int currentPage = 0;
    int minPage = 1, maxPage = 1;
    BOOL noSelection = FALSE;
    BOOL noPageNumbers = FALSE;
    CString rangeText;
  };
  // Fills the setup for a print (or, with `preview` set in it, a preview);
  // FALSE without a page (nothing is printed then).
  virtual BOOL OnPreparePrinting(PrintSetup& setup) const;
  // The job starts: the page gives the view its size again (a preview or
  // a print of an enlarged display shows the page itself).
  void OnBeginPrinting();
  // Print preview of the page, where Print is offered: a page, on a panel
  // whose pages print (not panel codes 2 and 14).
  virtual BOOL HasPrintPreview() const;
  // File > Print Preview: the preview through the window; "Command
  // failed." when it cannot be shown.
  BOOL PrintPreview();
  // Opens the preview of the page in a window of its own; while it is open
  // the view is in preview (the program's main window cannot be closed
  // meanwhile, which the window sees to). FALSE when it could not be made.
  BOOL DoPrintPreview();
  // The preview window closed.
  void OnEndPrintPreview();
  BOOL IsInPrintPreview() const { return m_bInPrintPreview; }

  // ---- Join clean-up ------------------------------------------------------------------------------
  // Sets join numbers of the page to 0: kind 0 all, 1 digital, 2 analog,
  // 3 serial; one undo step. FALSE when the question was declined or
  // nothing changed.
  BOOL ClearPageJoins(int kind);

  // ---- Status panes ------------------------------------------------------------------------
  // The texts of the page view's panes: cursor, selection rectangle, page
  // size and zoom.
  CString GetCursorPaneText() const;
  CString GetSelectionPaneText() const;
  // "RGB(r,g,b)" of the pixel under the mouse after a move without
  // buttons or keys (empty before one).
  const CString& GetRgbText() const { return m_strRgb; }
  // The join of the selection (of the object under the mouse while
  // click-assign is on).
  CString GetJoinPaneText() const;
  CString GetPagePaneText() const;
  CString GetZoomPaneText() const;

  // ---- Rulers --------------------------------------------------------------------------------------
  // The rulers run along the top and the left of the client area, in
  // page units, with a cursor line at the mouse; the page starts after
  // them.
  static constexpr int kRulerSize = 20;
  // The rulers follow the page's show-ruler setting, so each page keeps its
  // own and an undo of the Display menu's Ruler brings them back.
  BOOL AreRulersShown() const;
  void ShowRulers(BOOL show);
  int GetRulerSize() const { return AreRulersShown() ? kRulerSize : 0; }
  // Where the page's top-left corner lies in the client area before
  // scrolling (after the rulers; character pages add their device frame),
  // and the client width and height beyond the page's right and bottom
  // edges that belong to the view.
  virtual CPoint GetPageInset() const { return CPoint(GetRulerSize(), GetRulerSize()); }
  virtual CSize GetPageOutset() const { return CSize(0, 0); }
  // The page range the horizontal (or vertical) ruler shows.
  void GetRulerRange(BOOL horizontal, int& lower, int& upper) const;

  // ---- Object tooltips -----------------------------------------------------------------------
  // Follows the mouse (client point): the topmost object under it while
  // [Properties] ShowTooltips is on. TRUE when the hovered object changed.
  BOOL UpdateToolTip(const CPoint& client);
  CDrawObj* GetHoverObject() const { return OnPage(m_pHoverObj); }
  // The information text of the hovered object (empty without one).
  CString GetToolTipText();
  // Forgets the hovered object and takes its tooltip away.
  void HideToolTip();

  // ---- Painting -----------------------------------------------------------------------------
  // Paints the page (background, image, grid, objects, selection handles)
  // for the client rectangle into the surface, whose (0, 0) is the client
  // point `origin`. The surface is a memory DC with a bitmap selected.
  void Paint(CDC& surface, const CRect& clientRect, const CPoint& origin = CPoint(0, 0));
  // Draws the page at 100 % without selection marks (export, print).
  void PaintPage(CDC& dc, BOOL withSelection);
  // The page at 100 % as a picture (export, print); FALSE when the page
  // has no size or is too large to draw.
  BOOL RenderPagePicture(qv::image::Image& picture);
  // The rubber band being dragged (client), empty when none.
  CRect GetRubberBand() const { return m_rubberBand; }

  // ---- Export ---------------------------------------------------------------------------------
  // Writes the page picture (PNG, JPEG, BMP or GIF by the name's
  // extension). With the size limit on, pictures larger than 800 x 600 are
  // shrunk to fit. FALSE when it cannot be written.
  BOOL ExportPageImage(const CString& path);
  void SetLimitExportSize(BOOL on) { m_bLimitExportSize = on; }

  // ---- CDrawToolContext ------------------------------------------------------------------
  void SetCursor(int cursor) override;
  void CaptureMouse() override;
  void ReleaseMouse() override;
  int GetPageEditingMode() const override;
  // The property grid's apply mode, as the view's window tells it; the
  // document's click-assign mode while its tool is active.
  BOOL IsGridApplyMode() const override;
  int GetActiveClickAssignMode() const override;
  CToolChoice& GetToolChoice() override;
  const CToolChoice& ToolChoice() const;
  // A rich page whose container assigns joins by click: the pointer is
  // the click-assign tool's while it lies inside the client area, the
  // arrow on its edge and beyond.
  void UpdateContainerCursor(const CPoint& client);
  BOOL IsCursorInsideContainer() const { return m_bCursorInsideContainer; }
  // Puts the pointer at a page point (snapping tools).
  void SetPointerPagePos(const CPoint& page);

  // Values shared with the tools.
  BOOL m_bInPropertiesDialog = FALSE;
  BOOL m_bDragUndoPending = FALSE;
  BOOL m_bPageSnapSaved = FALSE;

 protected:
  // Paints what surrounds the page (a character page's device frame) into
  // the surface before the page.
  virtual void PaintPageSurround(CDC& /*surface*/, const CRect& /*target*/, const CPoint& /*origin*/) {}
  // What a left press found under the pointer (null: the empty canvas),
  // before anything else happens with it.
  virtual void OnPressHit(CDrawObj* /*hit*/) {}
  // The property grid after a click-assign click on the object (null:
  // the empty canvas): it shows the clicked object.
  virtual void OnClickAssigned(CDrawObj* hit);
  // The tool a right press works with: the selection tool, or direct
  // selection while that is current.
  virtual int RightPressToolKind() const;
  // What a right press found under the pointer, after the selection took
  // it.
  virtual void OnRightPressHit(CDrawObj* /*hit*/) {}
  // The object when it is still one of the page's (edits and undo replace
  // or delete objects), else null.
  CDrawObj* OnPage(CDrawObj* object) const;
  // Asks each selected object whether to bring it back onto the page and
  // does so; the last answer (1 or 2: something was moved).
  int BringSelectionOnPage();

 private:
  static std::vector<Action> MakeActions();
  // An error or warning of the view's work for the designer to read: the
  // reporter of the view's project (the page's when the view names none).
  void Report(const CString& text, UINT icon) const;
  std::shared_ptr<int> m_life = std::make_shared<int>(0);
  friend class CSelectTool;
  friend class CRectTool;
  // What the rich page's session asks of the view (declared before the
  // session, which uses it to the end).
  std::unique_ptr<IRichPageOwner> m_pRichOwner;
  std::unique_ptr<CRichPageSession> m_pRichPage;
  // A rich page's container session made and loaded (again after the page
  // was fitted to a new size).
  void StartRichPage();
  void InvalidateClient(const CRect& rect);
  int ScaleUp(int v) const;
  int ScaleDown(int v) const;
  void DrawGrid(CDC& dc, const CRect& pageClip) const;
  void DrawRulers(CDC& surface, const CRect& target, const CPoint& origin);
  void PaintPageArea(CDC& surface, const CRect& target, const CPoint& origin, const CRect& pageClip,
                     const CRect& pageArea);
  void DrawObjects(CDC& dc, const CRect& pageClip, BOOL withSelection);
  void DrawNavigationArrows(CDC& dc);
  // The history Undo (or Redo) works on: the page's, or the project's when
  // the project's newest step of that list went onto it later (or the
  // page has none); null when neither has a step.
  CActionHistory* UndoHistoryFor(BOOL redo) const;

  CPrjDoc* m_pDocument;
  mutable std::shared_ptr<CQuorvelApp> m_noProgram;  // for a view of no document
  CPrjItem* m_pPageItem;
  IPageViewHost* m_pHost;
  CToolChoice m_ownToolChoice;  // without a frame's
  CObjectSelection m_selection;
  int m_nZoom = 1;
  int m_nZoomPercent = 100;
  // The page's zoom factor as the view last set or saw it: another value in
  // the page is an undo or redo of a preset, which the view follows.
  int m_nPageZoomSeen = 1;
  CPoint m_scroll;
  CPoint m_ptCursor;
  CPoint m_ptContext;
  CString m_strThemeStyle = "None";
  CPivraPkgInfo m_scriptPackage;
  BOOL m_bLimitExportSize = FALSE;
  BOOL m_bCapture = FALSE;
  BOOL m_bInButtonUp = FALSE;  // while the button-up is handled
  int m_nCursor = 32512;
  BOOL m_bCursorInsideContainer = FALSE;
  CRect m_rubberBand;
  std::vector<CRect> m_trackRects;
  BOOL m_bSized = FALSE;
  // Set while a zoom reset runs: that zoom ignores the selected controls.
  BOOL m_bZoomReset = FALSE;
  BOOL m_bInPrintPreview = FALSE;
  CDrawObj* m_pClickAssignHover = nullptr;
  CDrawObj* m_pHoverObj = nullptr;
  CString m_strRgb;
  CPoint m_ptCursorClient{-1, -1};
  std::vector<CRect> m_dirty;
  BOOL m_bAllDirty = FALSE;
};
