#pragma once

// The join map as a test's user meets it: found on the screen, its cells,
// and the press on a join box's drop-down part that opens it.

#include <wx/combobox.h>
#include <wx/dialog.h>

#include "gui_test_support.h"
#include "synthetic_user.h"

namespace qvguitest {

// (ShownJoinMap, the join map on the screen, is in synthetic_user.h.)

// The cells of a join map (the window the mouse works on).
inline wxWindow* MapCells(wxWindow* map) { return map->FindWindow("m_cells"); }

// The centre of a join's cell on a map whose first cell is `first`.
inline wxPoint MapCellCentre(int join, int first) {
  const int index = join - first;
  return wxPoint(12 + 40 * (index % 4) + 18, 13 + 25 * (index / 4) + 9);
}

// A press on the drop-down part of the box (its right end).
inline void PressDropDown(wxComboBox* box) {
  Mouse mouse;
  const wxSize size = box->GetClientSize();
  EXPECT_TRUE(mouse.MoveTo(box, wxPoint(size.x - 8, size.y / 2)));
  mouse.Simulator().MouseClick();
}

}  // namespace qvguitest
