// The hard-key manager's grids on the screen: a wxGrid shows a key-grid
// model (its row 0 as column labels, its column 0 as row labels) and hands
// its selection back to it.
#pragma once

#include <wx/grid.h>

#include "qvcore/cstring.h"

#include "qvobjdialogs/joinpicker.h"
#include "qvwinmodels/keygrid.h"

namespace qv::windows {

struct KeyGridLook {
  // The column whose choices start with "None" and take typed text too
  // (-1: none).
  int noneFirstColumn = -1;
  // Every combo cell takes typed text.
  bool combosTakeText = false;
  // Texts stand at the cells' right edge.
  bool textsRight = false;
};

wxColour KeyGridColour(COLORREF colour);
// Lets the grid's row labels carry the model's mark (image 0 of a row's
// column 0: a join the configuration tool has no action for) as a warning
// picture before the label. Called once, right after the grid is created
// (it replaces the grid's attribute store).
void UseMarkedRowLabels(wxGrid& grid);
// Texts, checks, colours, read-only cells, hidden columns and the choices
// of the combo cells (the editor of a cell being edited stays).
void ShowKeyGridCells(wxGrid& grid, const hardkeys::CKeyGrid& model, const KeyGridLook& look);
// The model's selection from the grid's (the cursor cell when nothing else
// is selected), and its focus cell.
void TakeKeyGridSelection(wxGrid& grid, hardkeys::CKeyGrid& model);
// A cell of the grid (the model's row and column) on the screen.
wxRect KeyGridCellOnScreen(const wxGrid& grid, int row, int column);
// A long-text cell's edit: the multi-line pop-up editor over the cell.
// The text the edit ends with: the pop-up's on OK, the cell's own on
// Cancel.
CString EditLongTextCell(wxWindow* owner, const wxGrid& grid, const hardkeys::CKeyGrid& model, int row, int column);

// The width of each zone at a join cell's right end (its buttons and its
// drop-down arrow): a vertical scroll bar's.
int JoinZoneWidth(const wxWindow* window);

// A grid's join cell as the join picker sees a combo box: the join map
// (the one the grid's frame offers) opens below the cell.
class CJoinCellBox : public qv::objdialogs::IJoinComboBox {
 public:
  CJoinCellBox(const wxWindow* grid, const wxRect& cellOnScreen) : m_grid(grid), m_cell(cellOnScreen) {}
  int GetDlgCtrlID() const override { return 0; }
  qv::objdialogs::IJoinMapDialog* GetJoinMap() const override;
  CString GetEditText() const override { return m_text; }
  void SetEditText(const CString& text) override { m_text = text; }
  void ResetContent() override {}
  void AddString(const CString&) override {}
  void SetCurSel(int) override {}
  CRect GetScreenRect() const override;
  void SetFocus() override {}
  int GetTextWidth(const CString&) const override { return 0; }
  int GetDroppedWidth() const override { return m_cell.width; }
  int GetScrollBarWidth() const override;
  int GetEdgeWidth() const override;
  void SetDroppedWidth(int) override {}

 private:
  const wxWindow* m_grid;
  wxRect m_cell;
  CString m_text;
};

}  // namespace qv::windows
