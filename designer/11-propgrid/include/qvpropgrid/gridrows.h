// The rows of the object-property grid without its window: a property tree
// turned into rows (name, value text, the in-place control of the value
// cell, the choices of a list cell, group rows and their expansion, help
// text), and an edited value taken back to the grid manager's apply path.
//
// CPropertyGridRows is the grid the manager talks to (IPropertyGrid); the
// window that shows the rows listens through IView and only draws what the
// rows say, so tests drive everything here without a display. The rows
// point at property nodes they do not own: the trees belong to the objects
// and pages (through the manager), and a tree must not be deleted while it
// is shown.
//
// Runs on the user-interface thread only.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"
#include "qvpropgrid/gridmanager.h"

struct FlashAppState;
class CQuorvelApp;

namespace qv::propgrid {

struct DynamicGraphicChoice;

// Whether a rich page's own theme row ("ThemeID", the Parts' "Page
// Theme") is held by the project theme: the page's own record's tree
// says "UseProjectTheme" is "true". The row is not edited then (Part
// 19.172's project-theme lock).
bool IsPageThemeHeld(const CProperty& property);

// The in-place control of a value cell.
enum GridControlType {
  kControlNone = 0,
  kControlDropList = 1,
  kControlColour = 2,
  kControlFont = 3,
  kControlJoin = 4,
  kControlDynamicGraphic = 6,
  kControlSerialTextJoin = 7,
  kControlText = 8,
  kControlSlider = 9,
  kControlSortedDropList = 11,
  kControlMultiLineText = 12,
  kControlCheckBox = 13,
  kControlAddRemove = 15,
  kControlThreeZoneList = 16,
  kControlListControl = 19,
  kControlLabelText = 20,
  kControlExpandButtons = 21,
  kControlWidthHeight = 22,
};

struct GridRow {
  CProperty* property = nullptr;  // not owned
  int parent = -1;                // index of the parent row; -1 for a root row
  int indent = 0;                 // 0 for a root row
  CString name;                   // the name column
  CString value;                  // the value column
  int control = kControlNone;
  bool category = false;  // drawn in the category colours
  bool group = false;     // a group whose rows follow it
  bool collapsed = false;
  bool visible = true;           // an invisible row is shown greyed and not edited
  bool editable = false;         // the grid edits the value in place (text, number, join, list or check box)
  std::vector<CString> choices;  // entries of a list cell
  // The entries its drop list offers: the choices trimmed to those that
  // fit beside the row's neighbours, an image list sorted. An edit names
  // one of them; the property keeps its place among the choices.
  std::vector<CString> offered;
  CString help;
  // What the drawing needs of the property, taken when the row is built
  // (the grid may paint after the property's tree has gone, before the
  // rows are read again).
  int kind = -1;        // the property's type code
  COLORREF colour = 0;  // a colour row's colour, kind and look
  WORD colourKind = 0;
  bool transparent = false;
  bool valuesDiffer = false;  // the selected objects' values differ
  // The row's own icon (GridRowIcon of qvpropgrid/gridpaint.h): the
  // "Synchronize States" row on or off, a row copied to the other states;
  // -1 lets the grid choose by the row's place in the tree.
  int icon = -1;
  // Drawn one icon further left: on a rich page whose "Synchronize" row is
  // on, whether a row its states can share is shared (kIconSynchronized)
  // or not (kIconSyncable); -1 none.
  int secondIcon = -1;
};

class CPropertyGridRows : public IPropertyGrid {
 public:
  // What the window of the grid is told.
  class IView {
   public:
    virtual ~IView() = default;
    // The rows were replaced (loaded or cleared).
    virtual void RowsChanged() = 0;
    // The value column of one row changed.
    virtual void RowChanged(int index) = 0;
    // The help pane shows this text.
    virtual void ShowHelp(const CString& text) = 0;
    virtual void SelectRow(int index) = 0;
    // Groups were expanded or collapsed by the rows themselves (a collapse
    // closes the groups below too, a selection opens the groups above).
    virtual void ExpansionChanged() = 0;
    // The line the view shows at its top; a view that does not scroll
    // shows every line from the first.
    virtual int GetTopLine() const { return 0; }
  };

  explicit CPropertyGridRows(CPropertyGridManager& manager);
  CPropertyGridRows(const CPropertyGridRows&) = delete;
  CPropertyGridRows& operator=(const CPropertyGridRows&) = delete;
  ~CPropertyGridRows() override;

  void SetView(IView* view) { m_pView = view; }
  CPropertyGridManager& GetManager() const { return m_manager; }
  // The rich-page state of the program whose window the grid is (its
  // marks of a project-wide operation and of the pause after
  // re-activation), read for a tree of no project; a tree of a project
  // reads its project's. Without one such a tree is marked by nothing.
  void SetRichPageState(const FlashAppState* state) { m_pRichPages = state; }
  // The program whose window the grid is: its grid-update switch holds
  // back the grid's clearing and a tree of no project; a tree of a project
  // is held back by its project's program. Without one nothing holds them.
  void SetProgram(const CQuorvelApp* program) { m_pProgram = program; }

  // ---- IPropertyGrid --------------------------------------------------------------
  // Shows the tree after the rows already shown (callers replacing the
  // shown tree load null first); null clears the grid. A load that starts
  // while another runs does nothing.
  void LoadProperties(CProperty* root) override;
  BOOL IsLoaded() const override { return m_bLoaded; }
  void SetLoaded(BOOL loaded) override { m_bLoaded = loaded; }
  void RedrawRow(CProperty* property) override;
  void ShowPropertyHelp(CProperty* tree) override;
  // Selects the line (the line the grid was last left on for -1), when
  // the grid has that many; the top line is the view's own.
  void RestoreSelectedRow(int line, int topLine) override;
  std::vector<CProperty*> GetSelectedRows() const override;

  // ---- Rows ----------------------------------------------------------------------
  const std::vector<GridRow>& Rows() const { return m_rows; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  const GridRow* GetRow(int index) const;
  // The row showing a property; -1 when none does.
  int FindRow(const CProperty* property) const;
  // The row of the property with that id and item (exact id); -1 when none.
  int FindRowById(int id, int item) const;
  // The root property of the last tree loaded; null while nothing is.
  CProperty* GetRootProperty() const { return m_pRoot; }
  // Whether a row and all its ancestors' groups are expanded (the grid
  // lists it).
  bool IsRowListed(int index) const;

  // ---- The listed rows --------------------------------------------------------------
  // The grid lists the rows whose ancestors are all expanded, in tree order
  // (a group, then its listed rows, then the group after it); a row's line
  // is its place in that list. Rows are always given by their index in
  // Rows().
  int GetListedCount() const;
  // The line of a row; -1 when it is hidden below a collapsed group or is
  // no row.
  int GetRowIndex(int index) const;
  // The row on a line; -1 for a negative line or one past the list.
  int GetRowItem(int line) const;
  // Lists the children of a collapsed group, one level: children with
  // children of their own come out collapsed. The line of the last row
  // listed, or the group's own line when nothing was listed (a group
  // already expanded, a row without children).
  int Expand(int index);
  // Hides the group's listed rows; every group below it ends collapsed too,
  // so that expanding it again lists only its children.
  void Collapse(int index);
  // Expands every group above the row and selects it; its line, or -1 for
  // no row.
  int SelectTreeItem(int index);
  // Closes every open group but the ones on the way down to the row, which
  // open (both remembered as the designer's own would be); the row's line,
  // or -1 for no row.
  int CloseGroupsAround(int index);
  // Removes a row with every row below it; the line it stood on (or the
  // one before it, when it was the last) is selected afterwards.
  void DeleteRow(int index);
  // Whether target is node or any row below it (collapsed or not).
  bool IsInSubtree(int node, int target) const;

  // ---- Remembered rows ----------------------------------------------------------------
  // The name under which the project remembers where the grid stood for a
  // tree: "CommonProp" for the summary of several objects; for a tree of
  // a rich page by its record: a page's tree its own name ("Page" when no
  // page container holds the record), a subpage's and every control's
  // tree "Subpage" (a control no container holds: the tree's display
  // name), so that every control of the rich pages comes back on the row
  // left on any of them; any other tree its display name (the kind of
  // object or the page, the name its objects' rows are remembered under).
  // After a page choice of a data-source control, or of one of the
  // project's data sources, is edited, the other side takes the same page
  // flip: the control's data source, or every data-source control of that
  // data source on the pages that are not subpages.
  static void FollowDataSourcePageFlip(CProperty& edited);
  static CString GetRememberedRowKey(const CProperty* root);
  // The name the selected row is restored from: "CommonProp" for the
  // summary, "Subpage" for a rich tree whose record is no page's, else
  // the tree's display name.
  static CString GetRestoreRowKey(const CProperty* root);
  // The user moved the selection to a line of the shown tree: the grid
  // remembers it; the project remembers it under the tree's remembered-row
  // key for the summary of several objects and for the trees of rich pages
  // and ordinary pages, so that showing such a tree again selects the
  // same row.
  void RememberTreeRow(int line, int topLine);
  // The same for a line of an object's tree: the object keeps the line and
  // the top line itself (CDrawObj::SetGridSelectedRow; only objects that
  // keep them, a scripted control), the grid remembers the line, and the
  // project remembers both under the name of the object's tree, so that
  // another object of the kind comes back on that row.
  void RememberObjectRow(int line, int topLine, CDrawObj& object);
  // Selects the line the project remembers under the shown tree's restore
  // key, else the given one; line 0 (the root) and lines past the list
  // select nothing.
  void RestoreSelectedRow(int line);
  int GetRememberedLine() const { return m_nRememberedRow; }
  // The line the view is to show at its top once a tree is loaded. A tree
  // let go of leaves the view's top line under its remembered-row key; a
  // tree loaded gets the line last left under its key, so that the rows
  // stay where they were when the same tree is read again after an edit,
  // or when another object of the kind is selected. 0 for a kind not shown
  // before.
  int GetTopLine() const { return m_nTopLine; }
  // The groups open in the rows let go of are left under the tree's key
  // too, by their names from the root down: a group that has no property
  // id of its own (the rows of a rich page and its controls) opens again
  // when a tree of that key is loaded, if it was open when its key was
  // last let go of.
  bool WasGroupLeftOpen(const CString& key, const CString& path) const;
  // A row's names from the root's child down to it, "\n" between them.
  CString GetGroupPath(int index) const;
  // The groups of a tree not shown left open (or closed) under its key, as
  // its rows would list them: every group shown, down through the groups
  // that are visible (a hidden group is never opened, nor what is below
  // it). Those of other trees of the key keep their state.
  void LeaveGroupsOpen(CProperty& root, bool open);

  // The user moved the selection to a row (the groups above it open): the
  // help pane shows the property's help text and the row is remembered
  // (RememberTreeRow).
  void SelectRow(int index);
  // The configuration tool driving the program (wizard mode) hears of a
  // row the user selected: an object's row tells it the object is selected,
  // unless the tool shows that object already and this row was the last
  // one told; a page's row tells it the page is selected when the tool
  // shows another page, or an object, or another row was told last.
  void TellToolOfSelectedRow(int index);
  int GetSelectedRow() const { return m_nSelected; }
  // Several rows selected at once (Ctrl+click): the row joins the selected
  // ones, or leaves them when it was one of several (the first row left is
  // then the selected row). Any other selection, a load or a deleted row
  // ends it. The selected rows in list order (the selected row alone
  // unless there are several; a row a closed group hides is left out);
  // whether a row is one of them.
  void ToggleRowSelected(int index);
  // Shift+click: the listed rows from the selected row to this one.
  void SelectRowsUpTo(int index);
  std::vector<int> GetSelectedIndexes() const;
  bool IsRowSelected(int index) const;
  // The user expanded or collapsed a group row (Expand, Collapse); the
  // manager remembers the expanded ones across reloads and forgets every
  // group a collapse closed.
  void SetRowCollapsed(int index, bool collapsed);
  // The row's second icon (GridRow::secondIcon) replaced (the view draws
  // it again when it next paints the row).
  void SetRowSecondIcon(int index, int icon);

  // ---- The press gate ----------------------------------------------------------------
  // What the selected row's cell under the keyboard column (0 the name
  // column, 1 the value column; -1 or another column: none) may edit:
  // 2 a list or a size cell, 1 a font, multi-line, counted-list or label
  // cell, 3 a slider, 4 a check box. Any other case (no keyboard column,
  // no selected row, no such control) gives 1 when the press hit a row
  // (`hitRow` not -1), else 0. A press or double click that gives 0 goes
  // no further than the list's own handling: no click routine, no value
  // editing.
  static constexpr int kGridColumns = 2;
  int GetCellEditKind(int keyboardColumn, int hitRow) const;

  // Commits the edited value text of a row through the grid manager: the
  // owning objects take it (a page's row goes to its page), each change one
  // undo step. A value the object refuses leaves the object and the row as
  // they were, the manager showing its message. The rows are read again
  // from the tree afterwards. True when the value was taken.
  bool CommitRowValue(int index, const CString& text);
  // A value the row's property was given from outside the grid (a property
  // file read into it) held to what the grid lets a designer give it: a
  // list row's text must be one of its entries (the row then takes the
  // entry's index, as a pick gives it), a slider row's number one in the
  // slider's range (the row then takes the number as the slider gives
  // it), a colour row's colour one that "RGB(r,g,b)" gives. Empty when the
  // row takes the value, else why not.
  CString TakeOutsideValue(int index);

  // The two halves of a commit, for a window that may not reload its rows
  // at the moment the value is edited. Where an applied row stood, to find
  // it again once the rows are read back.
  struct RowPlace {
    int index = -1;  // -1: nothing was applied
    int id = 0, item = 0, sub = 0;
    CString name;
    bool Matches(const GridRow& row) const;
  };
  // Applies the value as a commit does, leaving the rows as they are (the
  // row's property may now hold a value the object or page did not take,
  // until the rows are read again). True when the value was taken; the
  // place is set when the value went to the manager.
  bool ApplyRowValue(int index, const CString& text, RowPlace* place);
  // ---- Colour and font cells -------------------------------------------------------
  // What a colour row's picker starts from and may offer: the property's
  // colour, kind and extra value, and the options its parameter text asks
  // for where the panel has them (8 RGB input and 4 video only on panels
  // with such inputs, 2 transparent, 64 opaque for its 16). False for a row
  // that is no shown colour row.
  struct ColourPick {
    COLORREF colour = 0;
    WORD kind = 0;
    int extra = 0;
    WORD options = 0;
  };
  bool GetColourPick(int index, ColourPick& pick) const;
  // Where the picker opens for a value cell (screen coordinates): below
  // the cell left of its button, above it when it would reach past the
  // bottom of the work area.
  static CPoint ColourPickerPlace(const CRect& cellOnScreen, int buttonSize, int workAreaBottom);
  // "TRANSPARENT" for kind 2, "OPAQUE" for 64, else "RGB(r,g,b)".
  static CString PickedColourText(COLORREF colour, WORD kind);
  // A picked colour goes into the row's property (colour, kind, extra and
  // its text) and to the selected objects or the page, one undo step.
  bool CommitPickedColour(int index, COLORREF colour, WORD kind, int extra, RowPlace* place);
  // The font a font row's picker starts from; false for no shown font row.
  bool GetFontPick(int index, LOGFONTA& font) const;
  // A picked font goes to the row and the objects, one undo step; the
  // same font again (face ignoring case, height, weight, italic,
  // underline, strike-out and character set) records nothing and only
  // shows its face.
  bool CommitPickedFont(int index, const LOGFONTA& font, RowPlace* place);
  static bool IsSameFont(const LOGFONTA& a, const LOGFONTA& b);
  // A slider row's value as its slider left it (the number and the text
  // it is shown in), to the objects or the page as one undo step; false
  // for no shown slider row.
  bool CommitSliderValue(int index, int value, const CString& text, RowPlace* place);
  // What the dynamic-graphic dialog gave for a dynamic-graphic row goes
  // into its property (parameter string, serial-path flag, value text,
  // graphic name) and to the selected objects or the page as one undo
  // step; false for no shown dynamic-graphic row.
  bool CommitDynamicGraphic(int index, const DynamicGraphicChoice& choice, RowPlace* place);
  // Whether a row's property belongs to a rich page (its values are
  // shown and typed in that page's forms).
  bool IsRichPageRow(int index) const;
  COLORREF GetLastColour() const { return m_lastColour; }
  const LOGFONTA& GetLastFont() const { return m_lastFont; }

  // Reads the rows again from the tree (when the manager still shows the
  // tree last loaded) and selects the applied row in its place.
  void ReadRowsAgain(const RowPlace& place);

  // ---- Drawing ------------------------------------------------------------------
  // The colour of a row's value text by its property's type code: joins and
  // lists in their colours (analog red, digital blue, serial black, object
  // ids green), choices in the grid's text colour, others in the row's.
  static COLORREF ValueTextColour(int kind, COLORREF rowText, COLORREF textColour);

  // ---- Check boxes ------------------------------------------------------------------
  // A check-box row holds one value of a pair: "1" or "0" as the objects
  // keep it, "true" or "false" on a rich page, "Enabled" or "Disabled".
  // Its box is checked unless the value is the pair's "off" one; a press
  // flips it to the other value of its pair. False for a value of no pair.
  static bool IsCheckValue(const CString& value);
  static bool IsCheckedValue(const CString& value);
  static CString ToggledCheckValue(const CString& value);

  // ---- Display forms ------------------------------------------------------------
  // "0x" + eight or six hex digits (the alpha digits of ten characters are
  // dropped) gives colour n, kind 0 and extra 0; otherwise the "|"-fields
  // colour, kind and extra, 0 as soon as one is missing (those read stay).
  static int ParseColorText(const CString& text, COLORREF& colour, int& kind, int& extra);
  // The "|"-fields face, height, bold, strike-out, italic, underline,
  // antialiased and script into the font; 0 when one is missing (those
  // read stay).
  static int ParseFontText(const CString& text, LOGFONTA& font);
  // The value text a row shows for a property (rewriting the property's
  // value into its display form where the rules say so); false when the
  // property gets no row.
  bool BuildRow(CProperty* property, GridRow& row);

 private:
  bool IsShown(CProperty* property) const;
  static bool IsNumberOnlySlider(const CProperty* property);
  // Puts the new value into the row's property (`store`) and applies it to
  // the row's objects or page.
  bool StoreAndApply(int index, RowPlace* place, const std::function<void()>& store);
  // A scripted control's place and size rows ("#Left", "#Top", "#Width",
  // "#Height") given a text with a point: the row keeps what stands before
  // the first point, as one undo step of the control, and shows it again;
  // the control's script is not asked. False for any other row or text
  // (the value then goes the usual way).
  bool KeepWholePlaceNumber(CProperty& property, const CString& text);
  // The project a tree belongs to: its object's, its page's (for the shown
  // tree the page it was shown for), else a selected object's; null for no
  // tree.
  CPrjDoc* DocumentOfTree(const CProperty* root) const;
  CPrjDoc* DocumentOfTree() const { return DocumentOfTree(m_pRoot); }
  int SubtreeEnd(int index) const;
  void CollapseBelow(int index);
  void OpenGroupsAbove(int index);
  void BuildRows(CProperty* parent, int parentRow);
  void AttachChoiceList(CProperty* property, GridRow& row, int source, int style);
  void ApplyExpansion(int index);
  bool IsPageOfKelvoGraphics() const;

  CPropertyGridManager& m_manager;
  IView* m_pView = nullptr;
  std::vector<GridRow> m_rows;
  CProperty* m_pRoot = nullptr;
  CPrjItem* m_pTreePage = nullptr;
  int m_nSelected = -1;
  // The row's property last told to the configuration tool (compared,
  // never read through).
  const CProperty* m_pToldToTool = nullptr;
  std::vector<int> m_selectedRows;  // a selection of several rows, in list order
  int m_nRememberedRow = -1;
  int m_nTopLine = 0;
  CString m_shownKey;                 // the remembered-row key of the tree shown
  std::map<CString, int> m_topLines;  // by remembered-row key: the top line the view left
  // By remembered-row key: the paths of the groups open when it was let go of.
  std::map<CString, std::vector<CString>> m_openGroups;
  // The modes whose rows were left open: the manager's pairs of expanded
  // rows never hold a mode row, and no tree keeps a list of its keys.
  std::set<int> m_openModes;
  // Remembers a group row opened or closed by the designer.
  void RememberGroup(const GridRow& row, bool open);
  void LeaveShownTree();
  BOOL m_bLoaded = FALSE;
  // Whether a load or a restored selection of the tree may run now: not
  // while one runs, nor while the program of the tree's project keeps the
  // grid from updating (its grid-update switch off), nor while a
  // project-wide operation runs or the program was just reactivated.
  bool MayLoad(const CProperty* root) const;
  const FlashAppState* m_pRichPages = nullptr;  // the owner's
  const CQuorvelApp* m_pProgram = nullptr;      // the owner's
  bool m_bBusy = false;
  bool m_bShowingGroup = false;  // a selected group row shows its group
  bool m_bSynchronize = false;
  LOGFONTA m_lastFont{};
  COLORREF m_lastColour = static_cast<COLORREF>(-1);
};

}  // namespace qv::propgrid
