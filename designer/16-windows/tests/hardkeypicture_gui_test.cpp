// The hard-key manager's picture of the panel under a display: the demo's
// wall panel shown with its keys, a click on a key selecting its row, Ctrl
// adding another, a click beside the keys clearing them, and a row chosen
// in the grid lighting its key.
#include <wx/grid.h>

#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qv::windows::cmd::kHardButtonManager;

class HardKeyPictureUse : public SyntheticUserTest {
 protected:
  static bool RowSelected(wxGrid* grid, int row) { return grid->IsInSelection(row, 0) && grid->IsInSelection(row, 1); }
  static wxPoint Centre(const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); }
  void ClickAt(wxWindow* window, wxPoint at, int modifiers = wxMOD_NONE) {
    ASSERT_TRUE(m_mouse.MoveTo(window, at));
    if (modifiers) m_sim.KeyDown(WXK_CONTROL);
    m_sim.MouseClick();
    if (modifiers) m_sim.KeyUp(WXK_CONTROL);
    WaitForModifiersUp();
  }
};

TEST_F(HardKeyPictureUse, AClickOnAKeySelectsItsRowAndTheGridLightsTheKey) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  Choose(kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*demo);
    return manager && OnScreen(manager);
  }));
  wxWindow* picture = qv::windows::HardButtonManagerKeyImage(manager);
  ASSERT_NE(picture, nullptr) << "the panel's picture is not shown";
  wxGrid* grid = qv::windows::HardButtonManagerGrid(manager);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(picture) && picture->GetClientSize().y > 100; }));
  PumpUntilIdle();
  std::vector<qv::windows::KeyOutline> outlines;
  // The outlines are placed with the picture.
  ASSERT_TRUE(WaitUntil([&] {
    outlines = qv::windows::HardButtonManagerKeyOutlines(manager);
    return outlines.size() == 6u && outlines[0].place.width > 0;
  }));
  // The setup file names the buttons: no outline until a key is chosen.
  for (const auto& o : outlines) EXPECT_FALSE(o.shown);

  // "Up", the second key.
  ClickAt(picture, Centre(outlines[1].place));
  ASSERT_TRUE(WaitUntil([&] { return RowSelected(grid, 1); }));
  EXPECT_FALSE(RowSelected(grid, 0));
  EXPECT_EQ(grid->GetGridCursorRow(), 1);
  EXPECT_TRUE(qv::windows::HardButtonManagerKeyOutlines(manager)[1].shown);
  // Ctrl adds "Down".
  ClickAt(picture, Centre(outlines[2].place), wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return RowSelected(grid, 2); }));
  EXPECT_TRUE(RowSelected(grid, 1));
  Shoot(*manager, "hard-key-picture-two-keys.png");
  // Beside the keys: nothing selected.
  ClickAt(picture, wxPoint(outlines[0].place.x, outlines[0].place.y - 20));
  ASSERT_TRUE(WaitUntil([&] { return !RowSelected(grid, 1) && !RowSelected(grid, 2); }));
  ASSERT_TRUE(WaitUntil([&] {
    for (const auto& o : qv::windows::HardButtonManagerKeyOutlines(manager))
      if (o.shown) return false;
    return true;
  }));

  // The grid's row of "Power" (the sixth) chosen at its label: its key's
  // outline shows.
  ASSERT_TRUE(m_mouse.MoveTo(
      grid->GetGridRowLabelWindow(),
      wxPoint(grid->GetRowLabelSize() / 2, grid->CellToRect(5, 0).y + grid->CellToRect(5, 0).height / 2)));
  m_sim.MouseClick();
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::HardButtonManagerKeyOutlines(manager)[5].shown; }));
  Shoot(*manager, "hard-key-picture-grid-row.png");
  Click(manager->FindWindow(wxID_CANCEL));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*demo) == nullptr; }));
}

}  // namespace
