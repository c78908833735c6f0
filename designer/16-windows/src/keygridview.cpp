/*
 * Copies a key-grid model into a wxGrid and the grid's selection back into the model. Model row 0
 * and column 0 hold the labels, so each model index is one higher than the grid's: model cell (1,
 * 1) is grid cell (0, 0). UseMarkedRowLabels has to run before ShowKeyGridCells for row marks to
 * appear. The rest places pop-up editors and the join map over a cell, which needs its rectangle
 * in screen coordinates.
 */
#include "keygridview.h"

#include <wx/artprov.h>
#include <wx/settings.h>

#include <algorithm>
#include <set>

#include "qvwindows/gridedit.h"
#include "qvwindows/joinmapwindow.h"
#include "wxtext.h"

namespace qv::windows {

using namespace qv::windows::hardkeys;

// A COLORREF keeps red in its lowest byte: 0x00C08040 gives red 64, green 128 and blue 192.
wxColour KeyGridColour(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

namespace {

// The attribute store of a key grid whose marked rows draw their label
// after a warning picture.
class CMarkedRowLabels : public wxGridCellAttrProvider {
 public:
  std::set<int> marked;  // the grid's rows

  const wxGridRowHeaderRenderer& GetRowHeaderRenderer(int row) override {
    return marked.count(row) ? static_cast<const wxGridRowHeaderRenderer&>(m_marked)
                             : wxGridCellAttrProvider::GetRowHeaderRenderer(row);
  }

 private:
  class CMarkedLabel : public wxGridRowHeaderRendererDefault {
   public:
    void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect, int horizontal,
                   int vertical, int orientation) const override {
      const wxBitmap mark = wxArtProvider::GetBitmap(wxART_WARNING, wxART_OTHER, wxSize(16, 16));
      dc.DrawBitmap(mark, rect.x + 2, rect.y + (rect.height - mark.GetHeight()) / 2, true);
      wxRect rest = rect;
      rest.x += mark.GetWidth() + 4;
      // A picture 16 wide takes 20 pixels with its gaps, so a label 80 wide keeps 60 for its text.
      // The max stops a very narrow label from getting a negative width.
      rest.width = std::max(0, rest.width - mark.GetWidth() - 4);
      wxGridRowHeaderRendererDefault::DrawLabel(grid, dc, value, rest, horizontal, vertical, orientation);
    }
  } m_marked;
};

}  // namespace

void UseMarkedRowLabels(wxGrid& grid) {
  // The table takes ownership of the new store.
  if (wxGridTableBase* table = grid.GetTable()) table->SetAttrProvider(new CMarkedRowLabels);
}

void ShowKeyGridCells(wxGrid& grid, const CKeyGrid& model, const KeyGridLook& look) {
  // Replacing the editor of a cell while it is open would disturb the typing, so during an edit no
  // combo cell gets a new one.
  const bool editing = grid.IsCellEditControlEnabled();
  grid.BeginBatch();
  for (int c = 1; c < model.ColumnCount(); ++c) {
    grid.SetColLabelValue(c - 1, U(model.GetCellText(0, c)));
    if (model.GetColumnWidthAt(c) == 0) grid.HideCol(c - 1);
  }
  auto* labels = grid.GetTable() ? dynamic_cast<CMarkedRowLabels*>(grid.GetTable()->GetAttrProvider()) : nullptr;
  // Marks are collected afresh on each call, so a row that lost its mark shows a plain label
  // again. Without the marking store the pointer is null and marks are skipped.
  if (labels) labels->marked.clear();
  for (int r = 1; r < model.RowCount(); ++r) {
    grid.SetRowLabelValue(r - 1, U(model.GetCellText(r, 0)));
    if (labels && model.GetCellAt(r, 0) && model.GetCellAt(r, 0)->image == 0) labels->marked.insert(r - 1);
    for (int c = 1; c < model.ColumnCount(); ++c) {
      const GridCell& cell = *model.GetCellAt(r, c);
      if (cell.kind == CellKind::kCheck) {
        grid.SetCellRenderer(r - 1, c - 1, new wxGridCellBoolRenderer);
        // The bool renderer reads "1" as checked and an empty string as unchecked.
        grid.SetCellValue(r - 1, c - 1, cell.checked ? "1" : "");
        grid.SetCellAlignment(r - 1, c - 1, wxALIGN_CENTRE, wxALIGN_CENTRE);
      } else {
        grid.SetCellValue(r - 1, c - 1, U(cell.text));
        if (look.textsRight) grid.SetCellAlignment(r - 1, c - 1, wxALIGN_RIGHT, wxALIGN_CENTRE);
      }
      if (cell.kind == CellKind::kCombo && !editing) {
        wxArrayString choices;
        if (c == look.noneFirstColumn) choices.Add("None");
        for (const CString& option : cell.options) choices.Add(U(option));
        grid.SetCellEditor(r - 1, c - 1,
                           new wxGridCellChoiceEditor(choices, look.combosTakeText || c == look.noneFirstColumn));
      }
      grid.SetCellBackgroundColour(r - 1, c - 1, KeyGridColour(cell.back));
      // Check cells are read-only to wxGrid whatever the model says, so no text editor opens over
      // them.
      grid.SetReadOnly(r - 1, c - 1, cell.kind == CellKind::kCheck || !model.IsCellEditableAt(r, c));
    }
  }
  grid.EndBatch();
  grid.ForceRefresh();
}

void TakeKeyGridSelection(wxGrid& grid, CKeyGrid& model) {
  model.ClearSelection();
  bool any = false;
  for (int r = 1; r < model.RowCount(); ++r)
    for (int c = 1; c < model.ColumnCount(); ++c)
      if (grid.IsInSelection(r - 1, c - 1)) {
        model.SetCellState(r, c, model.GetCellState(r, c) | kStateSelected);
        any = true;
      }
  // wxGrid gives -1 when there is no cursor cell, which becomes 0 here, a label index; hence the
  // tests for values above zero.
  const int row = grid.GetGridCursorRow() + 1, column = grid.GetGridCursorCol() + 1;
  if (!any && row > 0 && column > 0) model.SetCellState(row, column, model.GetCellState(row, column) | kStateSelected);
  model.SetFocusCellAt(row, column);
}

wxRect KeyGridCellOnScreen(const wxGrid& grid, int row, int column) {
  const wxRect cell = grid.CellToRect(row - 1, column - 1);
  // CellToRect ignores scrolling, so the scroll offset is applied first. The result is relative to
  // the inner grid window, which starts after the labels, not to the whole wxGrid.
  const wxPoint at = grid.GetGridWindow()->ClientToScreen(grid.CalcScrolledPosition(cell.GetPosition()));
  return wxRect(at, cell.GetSize());
}

CString EditLongTextCell(wxWindow* owner, const wxGrid& grid, const CKeyGrid& model, int row, int column) {
  const CString text = model.GetCellText(row, column);
  const std::optional<wxString> edited = RunMultilineEditor(owner, U(text), KeyGridCellOnScreen(grid, row, column));
  // An empty optional means the edit was cancelled.
  return edited ? A(*edited) : text;
}

// GetMetric returns -1 where the metric is unknown; the floor of 16 keeps the zone usable.
int JoinZoneWidth(const wxWindow* window) { return std::max(16, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window)); }

qv::objdialogs::IJoinMapDialog* CJoinCellBox::GetJoinMap() const { return FindJoinMap(m_grid); }

CRect CJoinCellBox::GetScreenRect() const {
  // wxRect's right and bottom are the last pixels inside, while CRect's lie one past them: x 10
  // and width 50 give GetRight 59 and a CRect right of 60.
  return CRect(m_cell.x, m_cell.y, m_cell.GetRight() + 1, m_cell.GetBottom() + 1);
}
int CJoinCellBox::GetScrollBarWidth() const { return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X); }
int CJoinCellBox::GetEdgeWidth() const { return wxSystemSettings::GetMetric(wxSYS_EDGE_X); }

}  // namespace qv::windows
