/*
 * Models a report list whose cells can be edited in any column, and plans how its rows are drawn.
 * A mouse press records the column, which the following label edit uses to tell the parent which
 * cell is meant. Row planning is separate: it returns colours, rectangles and text flags and
 * changes no state.
 */
#include "qvwinmodels/reportlist.h"

#include "qvwinmodels/widgets.h"

namespace qv::windows {

CListCtrlExModel::CListCtrlExModel(const Colours& colours) : m_colours(colours) {}

void CListCtrlExModel::OnLButtonDown(int x, const std::vector<int>& columnWidths) {
  m_nClickedColumn = ColumnAt(x, columnWidths);
}

BOOL CListCtrlExModel::OnBeginLabelEdit(int item, const SendToParent& send) {
  // Column 0 sends no message and leaves the last edited item as it was.
  if (m_nClickedColumn == 0) return FALSE;
  m_nEditItem = item;
  // The row sits above the low 16 bits and the column within them: item 3, column 2 gives 196610.
  if (send) send(kEditCellMessage, static_cast<WPARAM>(item) * 65536 + static_cast<WPARAM>(m_nClickedColumn));
  return TRUE;
}

LRESULT CListCtrlExModel::OnEndLabelEdit(int item, int subItem, const CString* text,
                                         const std::function<void(int, int, const CString&)>& setText) const {
  // A null text stores nothing.
  if (text && setText) setText(item, subItem, *text);
  return 0;
}

CListCtrlExModel::RowPlan CListCtrlExModel::PlanRow(const CRect& row, const RowState& state,
                                                    const std::vector<Column>& columns, const Extent& extent) const {
  RowPlan plan;
  plan.row = row;
  plan.highlighted = (state.selected && (state.controlHasFocus || state.showSelectionAlways)) || state.dropHighlighted;
  plan.fill = plan.highlighted ? m_colours.highlight : m_colours.window;
  plan.textColour = plan.highlighted ? m_colours.highlightText : m_colours.windowText;
  const unsigned line = kSingleLine | kNoPrefix | kVCenter;
  for (size_t i = 0; i < columns.size(); ++i) {
    const Column& column = columns[i];
    Cell cell;
    CRect rect = column.rect;
    const int offset = i == 0 ? kLabelOffset : kCellOffset;
    if (i == 0) rect.right -= m_nStateIconOffset;
    // Clipping takes the full cell width and the offset, so it must run before the rectangle is
    // narrowed.
    cell.text = ClipWithEllipsis(column.text, rect.Width(), offset, extent);
    // The text keeps half the offset free on either side.
    rect.left += offset / 2;
    // The right side takes the remainder, so an odd offset is used up in full: 5 splits into 2 and
    // 3.
    rect.right -= offset - offset / 2;
    cell.rect = rect;
    cell.flags = line | kLeft;
    // Only a text shown whole is aligned as its column is.
    if (i > 0 && cell.text == column.text) {
      if (column.format == kFormatRight)
        cell.flags = line | kRight;
      else if (column.format == kFormatCenter)
        cell.flags = line | kCenter;
    }
    plan.cells.push_back(cell);
  }
  plan.focusRect = state.focused && state.controlHasFocus;
  return plan;
}

}  // namespace qv::windows
