// The property grid's value cells as the designer works them: a button of
// the test's own selected on the demo's first page, its rows by id or
// name, a click into a value cell and a press of the cell's value button.
#pragma once

#include "gui_test_support.h"

namespace qvguitest {

class GridCellsTest : public WindowsTest {
 protected:
  bool SelectNewButton() {
    session = OpenDemoWithPropertyGrid();
    if (!session.grid) return false;
    grid = session.grid;
    button = CQWNObjectFactory().NewObject(20, TRUE, 40, 300, 160, 360);
    if (!button) return false;
    button->SetPageItem(session.page);
    if (session.page->AddObject(button) != 1) return false;
    session.view->SelectDrawObj(button);
    return WaitUntil([&] { return grid->Rows().GetRootProperty() == button->GetPropertyTree(); });
  }
  // The row of a property id (or name) with that control; -1 when none.
  int RowOf(int id, int control) {
    return FindRow([&](const qv::propgrid::GridRow& row) {
      return row.property->GetPropertyId() == id && row.control == control;
    });
  }
  int RowNamed(const char* name, int control) {
    return FindRow([&](const qv::propgrid::GridRow& row) { return row.name == name && row.control == control; });
  }
  int Steps() const { return session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0; }
  wxString CellText(int row) {
    wxPGProperty* cell = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    return cell ? cell->GetValueAsString() : wxString();
  }
  // Clicks a row's value cell (its groups opened, scrolled into view);
  // true once the grid has selected it and shows its editor.
  ::testing::AssertionResult ClickCell(int row) {
    wxPGProperty* cell = grid->GetRowProperty(row);
    if (!cell) return ::testing::AssertionFailure() << "row " << row << " has no cell";
    for (int parent = grid->Rows().Rows()[static_cast<size_t>(row)].parent; parent >= 0;
         parent = grid->Rows().Rows()[static_cast<size_t>(parent)].parent)
      grid->Expand(grid->GetRowProperty(parent));
    grid->EnsureVisible(cell);
    PumpUntilIdle();
    const wxRect onScreen = grid->ValueCellOnScreen(row);
    const wxPoint middle =
        grid->ScreenToClient(onScreen.GetTopLeft()) + wxPoint(onScreen.width / 3, onScreen.height / 2);
    Mouse mouse;
    if (auto moved = mouse.MoveTo(grid, middle); !moved) return moved;
    // The release goes to the cell's editor, which the press made.
    if (auto pressed = mouse.Down(grid); !pressed) return pressed;
    mouse.Simulator().MouseUp();
    if (!WaitUntil([&] { return grid->GetSelection() == cell && grid->GetEditorControl(); }))
      return ::testing::AssertionFailure() << "the cell shows no editor";
    return ::testing::AssertionSuccess();
  }
  // Clicks the cell, then its value button once the grid shows it. The
  // click is not waited on: the button may open a modal picker.
  ::testing::AssertionResult PressValueButton(int row) {
    if (auto clicked = ClickCell(row); !clicked) return clicked;
    if (!WaitUntil([&] { return grid->GetEditorControlSecondary() != nullptr; }))
      return ::testing::AssertionFailure() << "the cell shows no value button";
    wxWindow* valueButton = grid->GetEditorControlSecondary();
    Mouse mouse;
    if (auto moved =
            mouse.MoveTo(valueButton, wxPoint(valueButton->GetClientSize().x / 2, valueButton->GetClientSize().y / 2));
        !moved)
      return moved;
    mouse.Simulator().MouseClick();
    return ::testing::AssertionSuccess();
  }

  GridSession session;
  qv::windows::CObjPropGrid* grid = nullptr;
  CDrawObj* button = nullptr;

  // The first row that matches; -1 when none.
  int FindRow(const std::function<bool(const qv::propgrid::GridRow&)>& matches) {
    auto& rows = grid->Rows();
    for (int i = 0; i < rows.GetRowCount(); ++i)
      if (rows.Rows()[static_cast<size_t>(i)].property && matches(rows.Rows()[static_cast<size_t>(i)])) return i;
    return -1;
  }
};

}  // namespace qvguitest
