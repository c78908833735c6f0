// The grid of the hard-key manager without a display: rows of text, check
// and combo cells with their state bits, the selection and focus cell, the
// grid's own clipboard text ("QWN32.Text"), paste with its tokens, repeat
// and skipped columns, clearing by the owner's rules, and the rules of the
// in-place editors (which editor a cell opens, the join filter of the text
// edit, the end of the in-place list). The window over it (a wxGrid) only
// shows the cells and hands keys and clicks to it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

namespace qv::windows::hardkeys {

// The grid's private clipboard format and its tokens.
inline constexpr const char* kGridClipboardFormat = "QWN32.Text";
inline constexpr const char* kTokenChecked = "_~Y~_";
inline constexpr const char* kTokenUnchecked = "_~N~_";
inline constexpr const char* kTokenEmpty = "_~EMPTY~_";

// Cell state bits.
inline constexpr UINT kStateSelected = 0x02, kStateReadOnly = 0x08, kStateFixed = 0x10, kStateFixedRow = 0x20,
                      kStateFixedColumn = 0x40, kStateModified = 0x80;

enum class CellKind { kText, kCheck, kCombo };

struct GridCell {
  CellKind kind = CellKind::kText;
  CString text;
  BOOL checked = FALSE;
  UINT state = 0;
  COLORREF back = 0xFFFFFF;
  int image = -1;
  std::vector<CString> options;  // of a combo cell
};

struct CellRange {
  int minRow = -1, minCol = -1, maxRow = -1, maxCol = -1;
  bool IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= minRow && maxCol >= minCol; }
  int Rows() const { return IsValid() ? maxRow - minRow + 1 : 0; }
};

// What a copy leaves for the paste that follows (kept by the program
// between a copy and a paste).
struct GridCopyContext {
  CString sourcePanel;
  int tabType = 0;
  int pageKind = 0;
  int rows = 0;
};
GridCopyContext& CopyContext();

// What the grid asks of the hard-key manager that owns it. A grid without
// an owner follows the plain rules.
class IKeyGridOwner {
 public:
  virtual ~IKeyGridOwner() = default;
  virtual bool IsColumnHidden(int column) const = 0;
  virtual bool IsColumnLocked(int column) const = 0;
  virtual bool IsColumnSkippedOnPaste(int column) const = 0;
  // The row's use-project check box (column 1) is checked.
  virtual bool IsRowChecked(int row) const = 0;
  virtual void SetRowUseProject(int row, int value) = 0;
  // The begin-edit and end-edit answers: negative refuses.
  virtual int OnGridBeginEdit(int row, int column) = 0;
  virtual int OnGridEndEdit(int row, int column) = 0;
  // The copy's source (its panel, tab and page kind go into the context).
  virtual void RecordCopySource(GridCopyContext& context) = 0;
  // Whether the clipboard's cells may be pasted here (the owner says why
  // not itself).
  virtual bool CanPasteHere() = 0;
};

// Which editor a cell opens when its edit starts.
enum class EditorKind { kNone, kText, kList, kLongText };

class CKeyGrid {
 public:
  CKeyGrid() = default;

  void SetOwner(IKeyGridOwner* owner) { m_owner = owner; }
  IKeyGridOwner* GetOwner() const { return m_owner; }

  // Counts; new columns take the default width, or 0 when the owner hides
  // them (dragging then passes over them).
  void SetRows(int rows);
  void SetColumns(int columns);
  void SetFixedRows(int rows) { m_fixedRows = rows; }
  void SetFixedColumns(int columns) { m_fixedColumns = columns; }
  int RowCount() const { return m_rows; }
  int ColumnCount() const { return m_columns; }
  int FixedRowCount() const { return m_fixedRows; }
  int FixedColumnCount() const { return m_fixedColumns; }
  bool IsValid(int row, int column) const { return row >= 0 && column >= 0 && row < m_rows && column < m_columns; }

  GridCell* GetCellAt(int row, int column);
  const GridCell* GetCellAt(int row, int column) const;
  // Replaces a cell by one of another kind, keeping its settings.
  BOOL ChangeCellKind(int row, int column, CellKind kind);
  BOOL SetCellText(int row, int column, const CString& text);
  CString GetCellText(int row, int column) const;
  BOOL SetCellCheck(int row, int column, BOOL checked);
  BOOL GetCellCheck(int row, int column) const;
  BOOL SetCellState(int row, int column, UINT state);
  UINT GetCellState(int row, int column) const;
  BOOL SetCellBackColor(int row, int column, COLORREF colour);
  BOOL SetCellImage(int row, int column, int image);
  BOOL SetCellOptions(int row, int column, const std::vector<CString>& options);
  BOOL IsCheckCell(int row, int column) const;
  BOOL IsComboCell(int row, int column) const;
  // Editable = the grid is editable, the cell neither read-only nor fixed.
  BOOL IsCellEditableAt(int row, int column) const;
  BOOL IsCellSelectedAt(int row, int column) const;
  void SetEditable(bool editable) { m_editable = editable; }
  bool IsEditable() const { return m_editable; }

  int GetRowHeightAt(int row) const;
  BOOL SetRowHeightAt(int row, int height);
  int GetColumnWidthAt(int column) const;
  BOOL SetColumnWidthAt(int column, int width);
  // Makes the shown columns (width above 0) together `width` pixels wide:
  // each gains alike what they lack (the last shown column takes what the
  // division leaves), or gives up alike what they have too much, none
  // below its floor (`floors[c]`, 1 for columns past the end) nor by more
  // than it has above it; columns at their floors together wider than
  // `width` stay so.
  void FitColumnsToWidth(int width, const std::vector<int>& floors = {});

  // Selection and focus.
  void SetFocusCellAt(int row, int column);
  int FocusRow() const { return m_focusRow; }
  int FocusColumn() const { return m_focusColumn; }
  void SelectRange(const CellRange& range);
  void ClearSelection();
  // The bounding range of the selected cells (invalid when none).
  CellRange GetSelectionRange() const;

  // The layout and behaviour switches.
  void SetTabPageGrid(bool on) { m_tabPageGrid = on; }
  bool IsTabPageGrid() const { return m_tabPageGrid; }
  void SetSecondJoinColumn(bool on) { m_secondJoinColumn = on; }
  bool HasSecondJoinColumn() const { return m_secondJoinColumn; }
  bool AreHiddenColumnsResizable() const { return m_hiddenColumnsResizable; }
  void SetHiddenColumnsResizable(bool on) { m_hiddenColumnsResizable = on; }
  // Column flag tables: columns 1 to 5 only; 0 and numbers above 5 are
  // ignored.
  void SetLongTextColumn(int column);
  bool IsLongTextColumn(int column) const;
  void ResetLongTextColumns();
  void SetImageColumn(int column);
  bool IsImageColumn(int column) const;
  void ResetImageColumns();

  // Mode flags of column 2 (Alt+A, Alt+R, the "..." button); end of an
  // edit clears them.
  bool IsAssignJoinMode() const { return m_assignJoinMode; }
  bool IsJoinByNameMode() const { return m_joinByNameMode; }
  bool IsEllipsisMode() const { return m_ellipsisMode; }
  void SetEllipsisMode(bool on) { m_ellipsisMode = on; }
  // Alt+A (assign) or Alt+R (by name) on the focus cell: only for an owned
  // grid, the focus on a non-fixed cell of column 2 and the mode not yet
  // set. True when the mode was set.
  bool StartJoinMode(bool byName);
  // Ends a join mode the owner has handled (no edit followed).
  void ClearJoinModes() { m_assignJoinMode = m_joinByNameMode = m_ellipsisMode = false; }

  // The start of an edit: which editor opens (kNone when refused or when
  // the owner handles it, as for column 3 and the assign mode). A negative
  // begin-edit answer refuses. `buttonIndex` is the in-cell button hit on
  // column 2 (-1 for the text edit).
  struct EditStart {
    bool started = false;
    EditorKind editor = EditorKind::kNone;
    int buttonIndex = 0;
  };
  EditStart StartCellEdit(int row, int column, int clickX = -1);
  // The end of an edit with the editor's text: a changed text is set and
  // offered to the owner; a refusal puts the old text back. The owner's
  // end-edit answer comes back (0 without an owner).
  int EndCellEdit(int row, int column, const CString& text);
  // Enter on a check cell toggles it (when editable) and tells the owner.
  bool ToggleCheck(int row, int column);
  bool IsEditing() const { return m_editingRow >= 0; }

  // Clipboard text of the selection: the rows and fields with their
  // tokens, closed by one zero byte; empty when there is no selection.
  std::string CopySelectionText();
  // Pastes the text at the cell: false when refused (the owner refuses or
  // the text is not the grid's).
  bool PasteTextAt(int row, int column, const std::string& text, bool select);
  // Sets one cell from one field with the token rules.
  void SetCellFromText(int row, int column, const CString& field);
  // Delete: clears the selected cells by the owner's rules.
  void ClearSelectedCells();
  // The clipboard commands (the program's clipboard under the format).
  bool EditCopy();
  bool EditCut();
  bool EditPaste();

 private:
  bool IsOwned() const { return m_owner != nullptr; }
  int EndEditAnswer(int row, int column);
  void SetFlag(std::array<int, 6>& table, int column);
  static bool IsFlagged(const std::array<int, 6>& table, int column);

  IKeyGridOwner* m_owner = nullptr;
  int m_rows = 0, m_columns = 0, m_fixedRows = 1, m_fixedColumns = 1;
  std::vector<std::vector<GridCell>> m_cells;
  std::vector<int> m_rowHeights, m_columnWidths;
  int m_focusRow = -1, m_focusColumn = -1;
  int m_editingRow = -1, m_editingColumn = -1;
  bool m_editable = true;
  bool m_tabPageGrid = false, m_secondJoinColumn = false, m_hiddenColumnsResizable = true;
  bool m_assignJoinMode = false, m_joinByNameMode = false, m_ellipsisMode = false, m_inPlaceEditorOpen = false;
  std::array<int, 6> m_longTextColumns{}, m_imageColumns{};
};

inline constexpr int kDefaultColumnWidth = 80, kDefaultRowHeight = 20;

// ---- The in-place editors' rules ----------------------------------------------------------

// A character the join column's text edit refuses (a letter or one of the
// marks the join texts never hold); a refused character acts as Esc.
bool IsRefusedJoinCharacter(char c);

// What the panel library knows of a join for the join check: its value for
// a join name (0 or less for no name), the compiler type and the range of
// each join kind.
struct JoinRules {
  std::function<int(const CString&)> lookupName;
  int compilerType = 0;
  int minJoin = 0, maxJoin = 65535;
};
// The panel library's rules for the current panel type and join kind
// (1 digital, 2 analog, other serial).
JoinRules CurrentJoinRules(int joinKind);

// The text edit's end check on the join column: the text the cell ends
// with. "None" stays; a value of 0, "0" or letters that are no join name
// end as "None"; a number outside the range on compiler type 12 keeps the
// initial text.
CString CheckEditedJoin(const CString& text, const CString& initial, const JoinRules& rules);

// The in-place list's end on a join column: "None" stays; a text whose
// number is 0 and that is no join name becomes "None"; an empty text the
// initial text.
CString EndListJoinText(const CString& text, const CString& initial, const JoinRules& rules);
// The in-place list's end on the page-flip column of the manager's key
// grid: a text that is neither "(None)", "(Return)", "<Project-Level>" nor
// a page (`isPage`) goes back to the initial text; an empty text too.
CString EndListPageFlipText(const CString& text, const CString& initial,
                            const std::function<bool(const CString&)>& isPage);
// The options of an image column's list: sorted without regard to case,
// "<None>" first and "<Import...>" after it when they were there.
std::vector<CString> ImageColumnOptions(const std::vector<CString>& options);
// The image name an entry of the preview list names ("3] Logo" names
// "Logo").
CString PreviewImageName(const CString& entry);
// Whether an entry of the preview list has a picture to show ("<None>"
// and "<Import...>" have none).
bool HasPreviewImage(const CString& entry);

// The right end of a join cell of the manager's key grid holds three
// zones, each as wide as a vertical scroll bar, from the right: the
// drop-down arrow, "..." and "A"; the rest of the cell is its text. `x` is
// counted from the cell's left edge.
enum class JoinCellZone { kText, kDropArrow, kEllipsis, kAssign };
JoinCellZone HitJoinCellZone(int cellWidth, int x, int zoneWidth);

}  // namespace qv::windows::hardkeys
