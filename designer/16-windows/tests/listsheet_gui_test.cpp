// The scrolling list's property sheet as a designer uses it: a double
// click on the list opens "Scrolling List Properties"; an item typed in the
// grid, its join taken with "Auto", a title on the "Design" page reach the
// list at once; OK is one undo step, Cancel leaves the list byte for byte.
#include <wx/grid.h>
#include <wx/notebook.h>

#include "objectdialog_driver.h"
#include "qvmodel/liststates.h"
#include "qvobjects/scrolllist.h"
#include "qvwindows/listsheetwindow.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

wxDialog* ListSheet() { return ShownDialog("Scrolling List Properties"); }
wxGrid* ItemGrid() { return ListSheet() ? dynamic_cast<wxGrid*>(ListSheet()->FindWindow("m_itemGrid")) : nullptr; }

CScrollListPropState* StateOf(CDrawObj& list) {
  return dynamic_cast<CScrollListPropState*>(list.m_pCurrentInactiveState);
}

class ScrollListSheetUse : public SyntheticUserTest {
 protected:
  void Place() {
    session = OpenDemoWithPropertyGrid();
    ASSERT_NE(session.view, nullptr);
    list = CQWNObjectFactory().NewObject(36, TRUE, 60, 300, 300, 440);
    ASSERT_NE(list, nullptr);
    list->SetPageItem(session.page);
    ASSERT_EQ(session.page->AddObject(list), 1);
    session.view->InvalidateAll();
    PumpUntilIdle();
  }
  // A click on a grid cell where the grid shows it.
  static void ClickCell(wxGrid& grid, int row, int column) {
    const wxRect cell = grid.CellToRect(row, column);
    wxWindow* area = grid.GetGridWindow();
    int x = 0, y = 0;
    grid.CalcScrolledPosition(cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y);
    Mouse mouse;
    if (mouse.MoveTo(area, wxPoint(x, y))) mouse.Simulator().MouseClick();
  }

  GridSession session;
  CDrawObj* list = nullptr;
};

TEST_F(ScrollListSheetUse, AnItemTypedItsAutoJoinAndATitleReachTheListAndOkIsOneUndoStep) {
  Place();
  const std::vector<BYTE> before = RecordOf(*list);
  wxTextCtrl* title = nullptr;
  wxImage last;
  int stable = 0;
  ModalDriver driver({
      {[] { return ItemGrid() != nullptr; }, [] { ClickCell(*ItemGrid(), 0, 0); }, std::chrono::seconds(3)},
      {[] { return ItemGrid()->GetGridCursorRow() == 0 && ItemGrid()->GetGridCursorCol() == 0; },
       [] { wxUIActionSimulator().Text("Lamp"); }},
      {[] { return ItemGrid()->IsCellEditControlShown(); },
       [] { wxUIActionSimulator().Char(WXK_RETURN); }},
      // The item is the list's at once.
      {[&] { return StateOf(*list)->GetItemCount() == 1; },
       [] { ClickCell(*ItemGrid(), 0, 2); }, std::chrono::seconds(3)},
      {[] { return ItemGrid()->GetCellValue(0, 1) != "None"; }, [] { ItemGrid()->ForceRefresh(); }},
      // The grid drawn anew (its picture stays the same for a few turns).
      {[&] {
         const wxImage shot = ClientShot(ListSheet());
         stable = last.IsOk() && Difference(shot, last) == 0 ? stable + 1 : 0;
         last = shot;
         return stable >= 3;
       },
       [&] {
         KeepShot(last, "scrolling-list-text-page.png");
         auto* pages = dynamic_cast<wxNotebook*>(ListSheet()->FindWindow("m_listPages"));
         pages->SetSelection(1);
       }},
      {[&] { return (title = Shown<wxTextCtrl>(ListSheet(), "m_title")) != nullptr; },
       [&] { qvguitest::ClickOn(title); }, std::chrono::seconds(3)},
      {[&] { return wxWindow::FindFocus() == title; }, [] { wxUIActionSimulator().Text("Rooms"); }},
      {[&] { return title->GetValue() == "Rooms" && StateOf(*list)->m_strTitle == "Rooms"; },
       [] {
         KeepShot(ClientShot(ListSheet()), "scrolling-list-design-page.png");
         qvguitest::ClickOn(ListSheet()->FindWindow(wxID_OK));
       },
       std::chrono::seconds(3)},
  });
  DoubleClickOn(*session.window, *session.view, *list);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ListSheet(); }, 25000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 9u);
  CScrollListPropState* state = StateOf(*list);
  ASSERT_EQ(state->GetItemCount(), 1);
  EXPECT_STREQ(state->GetItem(0)->m_strText.GetString(), "Lamp");
  EXPECT_GT(state->GetItem(0)->m_nNumber, 0);
  EXPECT_STREQ(state->m_strTitle.GetString(), "Rooms");
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, list);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(RecordOf(*undone), before);
}

TEST_F(ScrollListSheetUse, CancelLeavesTheListAsItWasAfterLiveChanges) {
  Place();
  const std::vector<BYTE> before = RecordOf(*list);
  ModalDriver driver({
      {[] { return ItemGrid() != nullptr; }, [] { ClickCell(*ItemGrid(), 0, 0); }, std::chrono::seconds(3)},
      {[] { return ItemGrid()->GetGridCursorRow() == 0 && ItemGrid()->GetGridCursorCol() == 0; },
       [] { wxUIActionSimulator().Text("Kitchen"); }},
      {[] { return ItemGrid()->IsCellEditControlShown(); }, [] { wxUIActionSimulator().Char(WXK_RETURN); }},
      {[&] { return StateOf(*list)->GetItemCount() == 1; },
       [] { qvguitest::ClickOn(ListSheet()->FindWindow(wxID_CANCEL)); }, std::chrono::seconds(3)},
  });
  DoubleClickOn(*session.window, *session.view, *list);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ListSheet(); }, 25000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 4u);
  EXPECT_EQ(RecordOf(*list), before);
}

// A vertical list's sheet has no window yet: the designer is told so and
// the list stays as it was.
TEST_F(ScrollListSheetUse, AVerticalListsSheetTellsTheDesignerItIsNotAvailable) {
  session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* vertical = CQWNObjectFactory().NewObject(39, TRUE, 60, 300, 300, 440);
  ASSERT_NE(vertical, nullptr);
  vertical->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(vertical), 1);
  session.view->InvalidateAll();
  PumpUntilIdle();
  const std::vector<BYTE> before = RecordOf(*vertical);
  std::vector<std::string> told;
  answer = [&](const qv::ui::MessageBoxRequest& request) {
    told.push_back(request.text.GetString());
    return IDOK;
  };
  DoubleClickOn(*session.window, *session.view, *vertical);
  ASSERT_TRUE(WaitUntil([&] { return !told.empty(); }));
  EXPECT_EQ(told.front(), qv::windows::kVerticalListSheetNotBuilt);
  EXPECT_EQ(RecordOf(*vertical), before);
}

}  // namespace
