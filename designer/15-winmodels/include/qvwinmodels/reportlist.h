// The owner-drawn report list (`CListCtrlEx`) without its window: whole-row
// selection, the column a left click falls in, the routing of label edits
// (the first column edits in place, any other column is handed to the
// parent with message 5111), the text an edit ends with, and how a row is
// drawn: its highlight, each cell's clipped text, rectangle and alignment,
// and the focus rectangle. The window measures texts and draws the plan.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

namespace qv::windows {

class CListCtrlExModel {
 public:
  // The message the parent gets to edit a cell of a column other than the
  // first: wParam = item * 65536 + column.
  static constexpr UINT kEditCellMessage = 5111;
  // The list styles the control adds: owner-drawn fixed, always show the
  // selection.
  static constexpr unsigned kOwnerDrawFixed = 0x0400, kShowSelAlways = 0x0008;
  // Text offsets of the first column's label and of the other cells.
  static constexpr int kLabelOffset = 4, kCellOffset = 12;
  // Drawing flags of a cell text.
  static constexpr unsigned kLeft = 0x0000, kCenter = 0x0001, kRight = 0x0002, kVCenter = 0x0004, kSingleLine = 0x0020,
                            kNoPrefix = 0x0800;
  enum Format { kFormatLeft = 0, kFormatRight = 1, kFormatCenter = 2 };

  struct Colours {
    COLORREF window = RGB(255, 255, 255);
    COLORREF windowText = RGB(0, 0, 0);
    COLORREF highlight = RGB(0, 120, 215);
    COLORREF highlightText = RGB(255, 255, 255);
  };
  using SendToParent = std::function<void(UINT message, WPARAM wParam)>;
  using Extent = std::function<int(const CString&)>;

  CListCtrlExModel() = default;
  explicit CListCtrlExModel(const Colours& colours);

  // The styles with the two list styles of the control added.
  static unsigned PreSubclassStyles(unsigned styles) { return styles | kOwnerDrawFixed | kShowSelAlways; }

  // A left button press at x: the clicked column becomes the first column
  // whose right edge lies beyond x (the number of columns when none does).
  void OnLButtonDown(int x, const std::vector<int>& columnWidths);
  int GetClickedColumn() const { return m_nClickedColumn; }
  int GetEditItem() const { return m_nEditItem; }

  // A label edit begins on the item. In the first column the list's own
  // edit runs (FALSE); in another column it is cancelled (TRUE), the item
  // is remembered and the parent is sent 5111 so that it edits the cell.
  BOOL OnBeginLabelEdit(int item, const SendToParent& send);
  // A label edit ended: a text (not null) is stored through setText as the
  // text of the item and sub-item. The result is 0.
  LRESULT OnEndLabelEdit(int item, int subItem, const CString* text,
                         const std::function<void(int item, int subItem, const CString& text)>& setText) const;

  // ---- Drawing a row ---------------------------------------------------------------------------
  struct Column {
    CString text;
    CRect rect;  // the column's cell rectangle in the row (the first: its label rectangle)
    int format = kFormatLeft;
  };
  struct RowState {
    bool selected = false;
    bool dropHighlighted = false;
    bool focused = false;          // the item has the focus
    bool controlHasFocus = false;  // the control is the focus window
    bool showSelectionAlways = true;
  };
  struct Cell {
    CString text;
    CRect rect;
    unsigned flags = 0;
  };
  struct RowPlan {
    bool highlighted = false;
    COLORREF fill = 0;
    COLORREF textColour = 0;
    std::vector<Cell> cells;
    bool focusRect = false;
    CRect row;
  };
  RowPlan PlanRow(const CRect& row, const RowState& state, const std::vector<Column>& columns,
                  const Extent& extent) const;

  int m_nStateIconOffset = 0;
  BOOL m_bFullRowSelect = TRUE;
  Colours m_colours;

 private:
  int m_nClickedColumn = 0;
  int m_nEditItem = 0;
};

}  // namespace qv::windows
