/*
 * Implements a grid of text, check and combo cells with selection, in-place editing and clipboard
 * transfer, followed by free functions with the rules for join and image cells. An optional owner
 * can veto an edit before it starts and again when it ends, in both cases by a negative answer.
 * Typed text, toggled checks and pasted fields all pass through that exchange. A row height or
 * column width of 0 means hidden, and copying, pasting and fitting all skip such rows or columns.
 * Cells, heights and widths are resized together, so an index that passes IsValid fits all of
 * them.
 */
#include "qvwinmodels/keygrid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "qvpanelcaps/pnl.h"
#include "qvui/clipboard.h"

namespace qv::windows::hardkeys {

// One context is shared by all grids, so a paste can learn how many rows were copied in a
// different grid.
GridCopyContext& CopyContext() {
  static GridCopyContext context;
  return context;
}

// ---- Counts and cells ---------------------------------------------------------------------

void CKeyGrid::SetRows(int rows) {
  rows = std::max(0, rows);
  m_cells.resize(static_cast<size_t>(rows));
  // Existing rows keep their cells; the new ones start without any and need the current column
  // count.
  for (auto& row : m_cells) row.resize(static_cast<size_t>(m_columns));
  m_rowHeights.resize(static_cast<size_t>(rows), kDefaultRowHeight);
  m_rows = rows;
  // Focus is a pair: when the row is gone, the column is dropped with it.
  if (m_focusRow >= rows) m_focusRow = m_focusColumn = -1;
}

void CKeyGrid::SetColumns(int columns) {
  columns = std::max(0, columns);
  const int old = m_columns;
  for (auto& row : m_cells) row.resize(static_cast<size_t>(columns));
  m_columnWidths.resize(static_cast<size_t>(columns), kDefaultColumnWidth);
  m_columns = columns;
  // Only newly added columns are checked with the owner; widths of existing columns stay as they
  // were set.
  for (int c = old; c < columns; ++c) {
    if (m_owner && m_owner->IsColumnHidden(c)) {
      m_columnWidths[static_cast<size_t>(c)] = 0;
      m_hiddenColumnsResizable = false;
    }
  }
  if (m_focusColumn >= columns) m_focusRow = m_focusColumn = -1;
}

// Gives null outside the grid, which the setters turn into FALSE and the getters into an empty or
// zero value. The pointer goes stale when the rows or columns are resized.
GridCell* CKeyGrid::GetCellAt(int row, int column) {
  return IsValid(row, column) ? &m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)] : nullptr;
}
const GridCell* CKeyGrid::GetCellAt(int row, int column) const {
  return IsValid(row, column) ? &m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)] : nullptr;
}

BOOL CKeyGrid::ChangeCellKind(int row, int column, CellKind kind) {
  GridCell* cell = GetCellAt(row, column);
  if (!cell) return FALSE;
  cell->kind = kind;
  return TRUE;
}

BOOL CKeyGrid::SetCellText(int row, int column, const CString& text) {
  GridCell* cell = GetCellAt(row, column);
  if (!cell) return FALSE;
  cell->text = text;
  // Setting text marks the cell modified, whereas setting its check, colour, image or options does
  // not.
  cell->state |= kStateModified;
  return TRUE;
}

CString CKeyGrid::GetCellText(int row, int column) const {
  const GridCell* cell = GetCellAt(row, column);
  return cell ? cell->text : CString();
}

BOOL CKeyGrid::SetCellCheck(int row, int column, BOOL checked) {
  GridCell* cell = GetCellAt(row, column);
  if (!cell) return FALSE;
  cell->checked = checked ? TRUE : FALSE;
  return TRUE;
}

BOOL CKeyGrid::GetCellCheck(int row, int column) const {
  const GridCell* cell = GetCellAt(row, column);
  return cell && cell->checked;
}

BOOL CKeyGrid::SetCellState(int row, int column, UINT state) {
  GridCell* cell = GetCellAt(row, column);
  if (!cell) return FALSE;
  // Replaces the whole state, so selected and modified bits that are not passed in are lost.
  cell->state = state;
  return TRUE;
}

UINT CKeyGrid::GetCellState(int row, int column) const {
  const GridCell* cell = GetCellAt(row, column);
  return cell ? cell->state : 0;
}

BOOL CKeyGrid::SetCellBackColor(int row, int column, COLORREF colour) {
  GridCell* cell = GetCellAt(row, column);
  if (!cell) return FALSE;
  cell->back = colour;
  return TRUE;
}

BOOL CKeyGrid::SetCellImage(int row, int column, int image) {
  GridCell* cell = GetCellAt(row, column);
  if (!cell) return FALSE;
  cell->image = image;
  return TRUE;
}

BOOL CKeyGrid::SetCellOptions(int row, int column, const std::vector<CString>& options) {
  GridCell* cell = GetCellAt(row, column);
  if (!cell) return FALSE;
  cell->options = options;
  return TRUE;
}

BOOL CKeyGrid::IsCheckCell(int row, int column) const {
  const GridCell* cell = GetCellAt(row, column);
  return cell && cell->kind == CellKind::kCheck;
}

BOOL CKeyGrid::IsComboCell(int row, int column) const {
  const GridCell* cell = GetCellAt(row, column);
  return cell && cell->kind == CellKind::kCombo;
}

BOOL CKeyGrid::IsCellEditableAt(int row, int column) const {
  const GridCell* cell = GetCellAt(row, column);
  if (!cell || !m_editable) return FALSE;
  // Fixed rows and columns lead the grid and are refused whatever their cells' own state says.
  if (row < m_fixedRows || column < m_fixedColumns) return FALSE;
  return (cell->state & (kStateReadOnly | kStateFixed)) == 0;
}

BOOL CKeyGrid::IsCellSelectedAt(int row, int column) const {
  const GridCell* cell = GetCellAt(row, column);
  return cell && (cell->state & kStateSelected);
}

int CKeyGrid::GetRowHeightAt(int row) const {
  // Out of range gives -1, because 0 already means a hidden row.
  return row >= 0 && row < m_rows ? m_rowHeights[static_cast<size_t>(row)] : -1;
}

BOOL CKeyGrid::SetRowHeightAt(int row, int height) {
  if (row < 0 || row >= m_rows) return FALSE;
  m_rowHeights[static_cast<size_t>(row)] = height;
  return TRUE;
}

int CKeyGrid::GetColumnWidthAt(int column) const {
  return column >= 0 && column < m_columns ? m_columnWidths[static_cast<size_t>(column)] : -1;
}

BOOL CKeyGrid::SetColumnWidthAt(int column, int width) {
  if (column < 0 || column >= m_columns) return FALSE;
  m_columnWidths[static_cast<size_t>(column)] = width;
  return TRUE;
}

// Brings the visible columns to the given total width. Hidden ones stay at 0 and are not counted.
// When growing, floors play no part; when shrinking, the total may stay above the width once the
// floors are reached.
void CKeyGrid::FitColumnsToWidth(int width, const std::vector<int>& floors) {
  auto at = [this](int c) -> int& { return m_columnWidths[static_cast<size_t>(c)]; };
  auto floorOf = [&floors](int c) {
    // A floor is at least 1, since a column shrunk to 0 would from then on count as hidden.
    return std::max(1, c < static_cast<int>(floors.size()) ? floors[static_cast<size_t>(c)] : 1);
  };
  int shown = 0, total = 0, last = -1;
  for (int c = 0; c < m_columns; ++c)
    if (at(c) > 0) {
      ++shown;
      total += at(c);
      last = c;
    }
  if (shown == 0 || total == width) return;
  if (total < width) {
    const int share = (width - total) / shown;
    for (int c = 0; c < m_columns; ++c)
      if (at(c) > 0) at(c) += share;
    // The last visible column takes the rounding rest: 50, 50, 50 fitted to 200 gets 16 each plus
    // 2, giving 66, 66, 68.
    at(last) += (width - total) - share * shown;
    return;
  }
  // Too wide: the columns above their floors give up the excess alike,
  // round by round, until it is gone or every one is at its floor.
  int excess = total - width;
  while (excess > 0) {
    std::vector<int> giving;
    for (int c = 0; c < m_columns; ++c)
      if (at(c) > floorOf(c)) giving.push_back(c);
    if (giving.empty()) return;
    // At least 1 is taken, so a round makes progress even when the excess is smaller than the
    // number of columns. With widths 100 and 40, floors of 30 and a target of 100, the first round
    // takes 20 and 10, and the second takes the last 10 from the first column.
    const int share = std::max(1, excess / static_cast<int>(giving.size()));
    for (int c : giving) {
      const int taken = std::min({share, excess, at(c) - floorOf(c)});
      at(c) -= taken;
      excess -= taken;
      if (excess == 0) return;
    }
  }
}

// ---- Selection ----------------------------------------------------------------------------

void CKeyGrid::SetFocusCellAt(int row, int column) {
  if (IsValid(row, column)) {
    m_focusRow = row;
    m_focusColumn = column;
  } else {
    m_focusRow = m_focusColumn = -1;
  }
}

void CKeyGrid::SelectRange(const CellRange& range) {
  // The old selection goes even when the new range is invalid, so an invalid range serves to
  // deselect.
  ClearSelection();
  if (!range.IsValid()) return;
  for (int r = range.minRow; r <= range.maxRow && r < m_rows; ++r)
    for (int c = range.minCol; c <= range.maxCol && c < m_columns; ++c) GetCellAt(r, c)->state |= kStateSelected;
}

void CKeyGrid::ClearSelection() {
  for (auto& row : m_cells)
    for (GridCell& cell : row) cell.state &= ~kStateSelected;
}

// Gives the smallest rectangle around the selected cells. It can enclose unselected ones, so
// callers that act on cells test each for themselves. With nothing selected the range stays
// invalid.
CellRange CKeyGrid::GetSelectionRange() const {
  CellRange range;
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      if (!IsCellSelectedAt(r, c)) continue;
      if (range.minRow < 0) {
        range = {r, c, r, c};
        continue;
      }
      range.minRow = std::min(range.minRow, r);
      range.minCol = std::min(range.minCol, c);
      range.maxRow = std::max(range.maxRow, r);
      range.maxCol = std::max(range.maxCol, c);
    }
  }
  return range;
}

// ---- Flag tables --------------------------------------------------------------------------

void CKeyGrid::SetFlag(std::array<int, 6>& table, int column) {
  if (column < 1 || column > 5) return;
  // A flagged column is stored as its own number at its own index, and 0 means not flagged. That
  // is why filling with 0 resets a table.
  table[static_cast<size_t>(column)] = column;
}

bool CKeyGrid::IsFlagged(const std::array<int, 6>& table, int column) {
  // Column 0 has to be ruled out first, because the 0 stored there would otherwise match it.
  return column > 0 && column < static_cast<int>(table.size()) && table[static_cast<size_t>(column)] == column;
}

void CKeyGrid::SetLongTextColumn(int column) { SetFlag(m_longTextColumns, column); }
bool CKeyGrid::IsLongTextColumn(int column) const { return IsFlagged(m_longTextColumns, column); }
void CKeyGrid::ResetLongTextColumns() { m_longTextColumns.fill(0); }
void CKeyGrid::SetImageColumn(int column) { SetFlag(m_imageColumns, column); }
bool CKeyGrid::IsImageColumn(int column) const { return IsFlagged(m_imageColumns, column); }
void CKeyGrid::ResetImageColumns() { m_imageColumns.fill(0); }

// ---- Editing ------------------------------------------------------------------------------

bool CKeyGrid::StartJoinMode(bool byName) {
  if (!IsOwned() || !IsValid(m_focusRow, m_focusColumn)) return false;
  if (m_focusRow < m_fixedRows || m_focusColumn < m_fixedColumns || m_focusColumn != 2) return false;
  if (byName ? m_joinByNameMode : m_assignJoinMode) return false;
  // The mode is set before the edit starts because StartCellEdit reads it: by-name mode skips the
  // button test, and assign mode leaves the cell to the owner. EndCellEdit clears both.
  if (byName)
    m_joinByNameMode = true;
  else
    m_assignJoinMode = true;
  StartCellEdit(m_focusRow, m_focusColumn);
  return true;
}

// Decides whether an edit may start and which editor it needs; the caller opens that editor. A
// negative answer from the owner stops it before any editing position is recorded.
CKeyGrid::EditStart CKeyGrid::StartCellEdit(int row, int column, int clickX) {
  EditStart start;
  m_inPlaceEditorOpen = false;
  if (!IsValid(row, column)) return start;
  if (IsOwned() && !IsCellEditableAt(row, column)) return start;
  if (m_owner && m_owner->OnGridBeginEdit(row, column) < 0) return start;
  start.started = true;
  const GridCell& cell = *GetCellAt(row, column);
  if (cell.kind == CellKind::kCheck) {
    // A check cell needs no editor, so it is never recorded as the cell being edited.
    start.editor = EditorKind::kNone;
  } else if (!m_tabPageGrid) {
    if (column == 2 && !m_joinByNameMode && !m_ellipsisMode)
      start.buttonIndex = clickX < 0 ? -1 : clickX < 17 ? 0 : clickX < 34 ? 1 : -1;
    // These cells count as started, but no in-place editor is chosen for them here.
    const bool ownerHandles = column == 3 || m_assignJoinMode || (m_secondJoinColumn && column == 5);
    if (!ownerHandles) {
      if (cell.kind == CellKind::kCombo)
        start.editor = start.buttonIndex == -1 && column == 2 ? EditorKind::kText : EditorKind::kList;
      else
        start.editor =
            (IsLongTextColumn(column) || (IsOwned() && column == 8)) ? EditorKind::kLongText : EditorKind::kText;
      m_inPlaceEditorOpen = true;
    }
  } else if (cell.kind != CellKind::kCombo || IsOwned()) {
    start.editor = cell.kind == CellKind::kCombo ? EditorKind::kList
                   : IsLongTextColumn(column)    ? EditorKind::kLongText
                                                 : EditorKind::kText;
    m_inPlaceEditorOpen = true;
  }
  if (start.editor != EditorKind::kNone) {
    m_editingRow = row;
    m_editingColumn = column;
  }
  return start;
}

int CKeyGrid::EndEditAnswer(int row, int column) { return m_owner ? m_owner->OnGridEndEdit(row, column) : 0; }

int CKeyGrid::EndCellEdit(int row, int column, const CString& text) {
  // Modes and editing position are cleared before the cell is looked up, so the edit ends even if
  // the cell no longer exists.
  m_assignJoinMode = m_joinByNameMode = m_ellipsisMode = m_inPlaceEditorOpen = false;
  m_editingRow = m_editingColumn = -1;
  GridCell* cell = GetCellAt(row, column);
  if (!cell) return 0;
  const CString old = cell->text;
  // The new text is stored before the owner is asked, so the owner finds it in the cell. A
  // negative answer puts the old text back.
  if (text != old) cell->text = text;
  // The end-edit notice goes to the owner also when nothing changed.
  const int answer = EndEditAnswer(row, column);
  if (answer < 0)
    cell->text = old;
  else if (text != old)
    cell->state |= kStateModified;
  return answer;
}

bool CKeyGrid::ToggleCheck(int row, int column) {
  GridCell* cell = GetCellAt(row, column);
  if (!cell || cell->kind != CellKind::kCheck || !IsCellEditableAt(row, column)) return false;
  // As with text, the owner sees the new value first and a negative answer undoes it.
  cell->checked = !cell->checked;
  if (EndEditAnswer(row, column) < 0) {
    cell->checked = !cell->checked;
    return false;
  }
  cell->state |= kStateModified;
  return true;
}

// ---- Clipboard text -----------------------------------------------------------------------

std::string CKeyGrid::CopySelectionText() {
  // Builds the text that PasteTextAt reads: tabs between fields, "\r\v" between rows and a zero
  // byte at the end. Hidden rows, hidden columns and unselected cells inside the range are left
  // out.
  const CellRange range = GetSelectionRange();
  if (!range.IsValid()) return {};
  if (m_owner) {
    GridCopyContext& context = CopyContext();
    m_owner->RecordCopySource(context);
    // The row count covers the whole range, hidden rows included; PasteTextAt uses it to extend a
    // smaller selection.
    context.rows = range.maxRow - range.minRow + 1;
  }
  std::string text;
  for (int r = range.minRow; r <= range.maxRow; ++r) {
    if (GetRowHeightAt(r) == 0) continue;
    std::string line;
    for (int c = range.minCol; c <= range.maxCol; ++c) {
      if (GetColumnWidthAt(c) == 0) continue;
      const GridCell* cell = GetCellAt(r, c);
      if (!cell || !(cell->state & kStateSelected)) continue;
      if (cell->kind == CellKind::kCheck)
        line += cell->checked ? kTokenChecked : kTokenUnchecked;
      else
        line += cell->text.IsEmpty() ? std::string(kTokenEmpty) : std::string(cell->text.GetString());
      if (c != range.maxCol) line += '\t';
    }
    if (line.empty()) continue;
    if (r != range.maxRow) line += "\r\v";
    text += line;
  }
  text += '\0';
  return text;
}

// Puts one pasted or cleared field into a cell with the same owner exchange as a typed edit. Cells
// that cannot be edited are skipped silently.
void CKeyGrid::SetCellFromText(int row, int column, const CString& field) {
  GridCell* cell = GetCellAt(row, column);
  if (!cell || !IsCellEditableAt(row, column)) return;
  if (m_owner && m_owner->OnGridBeginEdit(row, column) < 0) return;
  if (cell->kind == CellKind::kCheck) {
    // A locked column keeps its check. Elsewhere, a field holding neither token leaves the check
    // as it was.
    if (!(m_owner && m_owner->IsColumnLocked(column))) {
      if (field.Find(kTokenChecked) >= 0)
        cell->checked = TRUE;
      else if (field.Find(kTokenUnchecked) >= 0)
        cell->checked = FALSE;
    }
    cell->text.Empty();
    if (EndEditAnswer(row, column) >= 0) cell->state |= kStateModified;
    return;
  }
  // An unchanged text sends no end-edit notice, unlike EndCellEdit.
  if (field == cell->text) return;
  if (field == kTokenEmpty) {
    cell->text.Empty();
  } else if (field == kTokenChecked || field == kTokenUnchecked) {
    // A check mark copied from a check cell has no meaning in a text cell, so it is dropped.
    return;
  } else {
    cell->text = field;
  }
  if (EndEditAnswer(row, column) >= 0) cell->state |= kStateModified;
}

// Fills rows from the given cell down to the end of the selection, starting over with the first
// line when the lines run out: two copied lines over five visible rows go in as 1, 2, 1, 2, 1.
// Columns beyond the selection are not touched.
bool CKeyGrid::PasteTextAt(int row, int column, const std::string& data, bool select) {
  if (m_owner && !m_owner->CanPasteHere()) return false;
  const std::string text(data.c_str());  // up to the zero byte
  CellRange range = GetSelectionRange();
  if (!range.IsValid()) return true;  // with no selection no column is filled
  int lastRow = range.maxRow;
  const int lastColumn = range.maxCol;
  const int contextRows = CopyContext().rows;
  // A selection with fewer rows than were copied grows downwards, but not past the grid: with one
  // row selected and three copied, three are filled if they exist.
  if (range.Rows() < contextRows) lastRow = std::min(range.minRow + contextRows - 1, m_rows - 1);

  std::vector<std::string> lines;
  // Splitting at '\v' leaves the '\r' on the last field of a line; the Trim below removes it.
  for (size_t start = 0;;) {
    const size_t end = text.find('\v', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  CellRange pasted{row, column, row, column};
  int r = row;
  bool anyLine = false;
  while (r <= lastRow) {
    anyLine = false;
    for (const std::string& line : lines) {
      while (r <= lastRow && GetRowHeightAt(r) == 0) ++r;
      if (r > lastRow) break;
      anyLine = true;
      std::vector<std::string> fields;
      for (size_t start = 0;;) {
        const size_t end = line.find('\t', start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      size_t next = 0;
      for (int c = column; c <= lastColumn && next < fields.size(); ++c) {
        // A hidden or skipped column uses up no field. With column 3 hidden, fields A and B pasted
        // at column 2 land in columns 2 and 4.
        if (GetColumnWidthAt(c) == 0) continue;
        if (m_owner && m_owner->IsColumnSkippedOnPaste(c)) continue;
        CString field(fields[next++].c_str());
        field.Trim();
        SetCellFromText(r, c, field);
        if (GridCell* cell = GetCellAt(r, c)) cell->state &= ~kStateSelected;
        pasted.maxRow = std::max(pasted.maxRow, r);
        pasted.maxCol = std::max(pasted.maxCol, c);
      }
      ++r;
    }
    if (!anyLine) break;
  }
  if (select)
    SelectRange(pasted);
  else
    ClearSelection();
  return true;
}

void CKeyGrid::ClearSelectedCells() {
  if (!m_editable) return;
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      if (!IsCellSelectedAt(r, c)) continue;
      // The first row and first column are kept even when selected.
      if (c == 0 || r == 0) continue;
      if (m_owner && (m_owner->IsColumnHidden(c) || m_owner->IsColumnLocked(c))) continue;
      // The empty text goes through the owner exchange first; the default texts below are written
      // after it, directly into the cell.
      SetCellFromText(r, c, CString());
      GridCell& cell = *GetCellAt(r, c);
      if (!m_owner) {
        if (c == 4)
          cell.text = "(None)";
        else if (c == 2)
          cell.text = "None";
        else if (c == 1)
          cell.text.Empty();
      } else if (!m_tabPageGrid && c == 7 && !m_owner->IsRowChecked(r)) {
        cell.text = "(None)";
      }
      if (IsImageColumn(c)) cell.text = "<None>";
      if (cell.kind != CellKind::kCheck) continue;
      const bool rowUsesProject = m_owner && !m_tabPageGrid && m_owner->IsRowChecked(r);
      if (rowUsesProject && c == 1) m_owner->SetRowUseProject(r, 0);
      // On a row the owner reports as checked, columns 3 to 6 keep their checks.
      if (!(rowUsesProject && c >= 3 && c <= 6)) cell.checked = FALSE;
      // The owner is told again here, since the earlier call ran before the check was cleared.
      EndEditAnswer(r, c);
    }
  }
}

bool CKeyGrid::EditCopy() {
  const std::string text = CopySelectionText();
  // The copied text always carries its zero byte, so it is empty only when nothing was selected.
  if (text.empty()) return false;
  return qv::ui::SetClipboardData(kGridClipboardFormat, std::vector<BYTE>(text.begin(), text.end())) != FALSE;
}

bool CKeyGrid::EditCut() {
  // Cells are cleared only after the clipboard has accepted the copy, so a failed copy loses
  // nothing.
  if (!m_editable || !EditCopy()) return false;
  ClearSelectedCells();
  return true;
}

bool CKeyGrid::EditPaste() {
  // A grid that is not editable still accepts a paste while the focus is on a check cell.
  if (!m_editable && !IsCheckCell(m_focusRow, m_focusColumn)) return false;
  int row = -1, column = -1;
  const CellRange range = GetSelectionRange();
  // The start is the selection's top left corner, then the focus cell, then the first cell that is
  // not fixed.
  if (range.IsValid()) {
    row = range.minRow;
    column = range.minCol;
  } else if (IsValid(m_focusRow, m_focusColumn)) {
    row = m_focusRow;
    column = m_focusColumn;
  } else if (IsValid(m_fixedRows, m_fixedColumns)) {
    row = m_fixedRows;
    column = m_fixedColumns;
  }
  if (!IsValid(row, column)) return false;
  if (m_owner && !m_owner->CanPasteHere()) return false;
  const auto data = qv::ui::GetClipboardData(kGridClipboardFormat, 1 << 20);
  if (!data) return false;
  return PasteTextAt(row, column, std::string(data->begin(), data->end()), true);
}

// ---- In-place editor rules ----------------------------------------------------------------

bool IsRefusedJoinCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  static const char kMarks[] = "!@#$%^&()-_+=~/\\|:*?<>{};.,[]`\"";
  // strchr also finds the terminating zero, so '\0' is excluded first. Digits, spaces and control
  // characters such as backspace are let through.
  return c != '\0' && std::strchr(kMarks, c) != nullptr;
}

JoinRules CurrentJoinRules(int joinKind) {
  // Kind 1 takes the digital limits, 2 the analog ones and any other value the serial ones. Names
  // are looked up the same way for all kinds.
  JoinRules rules;
  rules.lookupName = [](const CString& name) { return pnlGetJoinValue(name); };
  rules.compilerType = pnlGetCompilerType();
  if (joinKind == 1) {
    rules.minJoin = pnlGetMinDigitalJoin();
    rules.maxJoin = pnlGetMaxDigitalJoin();
  } else if (joinKind == 2) {
    rules.minJoin = pnlGetMinAnalogJoin();
    rules.maxJoin = pnlGetMaxAnalogJoin();
  } else {
    rules.minJoin = pnlGetMinSerialJoin();
    rules.maxJoin = pnlGetMaxSerialJoin();
  }
  return rules;
}

static int LookupName(const JoinRules& rules, const CString& text) {
  return rules.lookupName ? rules.lookupName(text) : 0;
}

CString CheckEditedJoin(const CString& text, const CString& initial, const JoinRules& rules) {
  if (text == "None") return text;
  int value = LookupName(rules, text);
  // A text that is no known name is read as a number. "abc" without a match gives 0 and so becomes
  // "None", while "12" stays as typed.
  if (value <= 0) value = std::atoi(text);
  if (value == 0 || text.CompareNoCase("0") == 0) return "None";
  // The limits apply to this compiler type only; a value outside them brings back the initial
  // text.
  if (rules.compilerType == 12 && (value < rules.minJoin || value > rules.maxJoin)) return initial;
  return text;
}

CString EndListJoinText(const CString& text, const CString& initial, const JoinRules& rules) {
  if (text.IsEmpty()) return initial;
  if (text == "None") return text;
  // Unlike CheckEditedJoin, a list choice is not checked against the limits.
  if (std::atoi(text) == 0 && LookupName(rules, text) <= 0) return "None";
  return text;
}

CString EndListPageFlipText(const CString& text, const CString& initial,
                            const std::function<bool(const CString&)>& isPage) {
  if (text.IsEmpty()) return initial;
  if (text == "(None)" || text == "(Return)" || text == "<Project-Level>") return text;
  // Any other text must name a page; without an isPage test it falls back to the initial text.
  return isPage && isPage(text) ? text : initial;
}

std::vector<CString> ImageColumnOptions(const std::vector<CString>& options) {
  bool none = false, import = false;
  std::vector<CString> rest;
  for (const CString& option : options) {
    if (option == "<None>")
      none = true;
    else if (option == "<Import...>")
      import = true;
    else
      rest.push_back(option);
  }
  // Only ordinary entries are sorted, ignoring case. The two special ones go in front, once each,
  // and only if they were present.
  std::stable_sort(rest.begin(), rest.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  std::vector<CString> sorted;
  if (none) sorted.emplace_back("<None>");
  if (import) sorted.emplace_back("<Import...>");
  sorted.insert(sorted.end(), rest.begin(), rest.end());
  return sorted;
}

CString PreviewImageName(const CString& entry) {
  // Drops a leading bracketed part: "[3] logo.png" has "] " at 2, so the name starts at 4 and is
  // "logo.png".
  const int at = entry.Find("] ");
  return at >= 0 ? entry.Mid(at + 2) : entry;
}

bool HasPreviewImage(const CString& entry) {
  const CString name = PreviewImageName(entry);
  return !name.IsEmpty() && name != "<None>" && name != "<Import...>";
}

JoinCellZone HitJoinCellZone(int cellWidth, int x, int zoneWidth) {
  if (zoneWidth <= 0 || x < 0 || x >= cellWidth) return JoinCellZone::kText;
  // Zones are measured from the right edge. With a width of 100 and zones of 17, x from 83 to 99
  // is the arrow, 66 to 82 the ellipsis, 49 to 65 assign, and the rest text. In a narrow cell the
  // leftmost zones disappear first.
  const int fromRight = cellWidth - 1 - x;
  if (fromRight < zoneWidth) return JoinCellZone::kDropArrow;
  if (fromRight < 2 * zoneWidth) return JoinCellZone::kEllipsis;
  if (fromRight < 3 * zoneWidth) return JoinCellZone::kAssign;
  return JoinCellZone::kText;
}

}  // namespace qv::windows::hardkeys
