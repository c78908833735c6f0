// A person's hand on the property grid's row menu, for the window tests:
// a right click on a row's name and the entry wanted chosen with the keys,
// as the menu lists its entries that may be chosen.
#pragma once

#include <wx/settings.h>

#include <algorithm>
#include <chrono>

#include "qvpropgrid/gridcommands.h"
#include "qvwindows/propertybar.h"

// Last: the X server's headers come with it.
#include "synthetic_user.h"

namespace qvguitest {

// The row's menu opened with a right click on its name and `entry`
// chosen. `lastClick` is when the last menu was opened on the grid: a
// press that soon after it is the toolkit's double click, which opens no
// menu, so a person pauses first.
inline void ChooseFromGridMenuAt(qv::windows::CObjPropGrid* grid, Mouse& mouse, Keyboard& keys,
                                 std::chrono::steady_clock::time_point& lastClick, int index, int entry,
                                 const char* shot, int height = 200) {
  const wxRect cell = grid->ValueCellOnScreen(index);
  const wxPoint name(grid->ClientToScreen(wxPoint(0, 0)).x + grid->GetSplitterPosition() / 2, cell.y);
  const wxPoint at = grid->ScreenToClient(name + wxPoint(0, cell.height / 2));
  // The menu opens at the pointer, or left of it near the screen's edge.
  const wxRect area = wxRect(name - wxPoint(240, 0), wxSize(480, height)).Intersect(wxRect(wxGetDisplaySize()));
  // The entries that can be chosen, down to the one wanted.
  MenuPickHand hand(
      grid,
      [grid, entry] {
        int downs = 0;
        for (const qv::propgrid::GridMenuEntry& item : grid->MenuEntries()) {
          if (!item.enabled) continue;
          ++downs;
          if (item.id == entry) return downs;
        }
        return 0;
      },
      keys, area, shot);
  ASSERT_TRUE(mouse.MoveTo(grid, at));
  const auto pause = std::chrono::milliseconds(2 * std::max(1, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)));
  WaitUntil([&] { return std::chrono::steady_clock::now() - lastClick > pause; }, 4 * pause.count());
  keys.MouseClick(wxMOUSE_BTN_RIGHT);
  lastClick = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }));
  PumpUntilIdle();
}

}  // namespace qvguitest
