// The lists' property sheets as a designer uses them: a double click on a
// scrolling list opens "Scrolling List Properties"; an item typed in the
// grid, its join taken with "Auto", a title on the "Design" page reach the
// list at once; OK is one undo step, Cancel leaves the list byte for byte.
// A vertical list's "List Properties" with its icons and design page.
#include <wx/grid.h>
#include <wx/notebook.h>

#include "joinmap_user.h"
#include "objectdialog_driver.h"
#include "qvmodel/liststates.h"
#include "graphicpage_gui_support.h"
#include "qvimage/image.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/vscrolllist.h"
#include "qvwindows/listsheetwindow.h"
#include "synthetic_user.h"

#include <filesystem>
#include <fstream>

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
      {[] { return ItemGrid()->IsCellEditControlShown(); }, [] { wxUIActionSimulator().Char(WXK_RETURN); }},
      // The item is the list's at once.
      {[&] { return StateOf(*list)->GetItemCount() == 1; }, [] { ClickCell(*ItemGrid(), 0, 2); },
       std::chrono::seconds(3)},
      {[] { return ItemGrid()->GetCellValue(0, 1) != "None"; }, [] { ItemGrid()->ForceRefresh(); }},
      // The grid drawn anew (its picture stays the same for a few turns).
      {[&] {
         const wxImage shot = ClientShot(ListSheet());
         stable = last.IsOk() && Difference(shot, last) == 0 ? stable + 1 : 0;
         last = shot;
         return stable >= 3;
       },
       [&] {
         EXPECT_EQ(CheckShot(last, "scrolling-list-text-page.png"), "");
         auto* pages = dynamic_cast<wxNotebook*>(ListSheet()->FindWindow("m_listPages"));
         pages->SetSelection(1);
       }},
      {[&] { return (title = Shown<wxTextCtrl>(ListSheet(), "m_title")) != nullptr; },
       [&] { qvguitest::ClickOn(title); }, std::chrono::seconds(3)},
      {[&] { return wxWindow::FindFocus() == title; }, [] { wxUIActionSimulator().Text("Rooms"); }},
      {[&] { return title->GetValue() == "Rooms" && StateOf(*list)->m_strTitle == "Rooms"; },
       [] {
         EXPECT_EQ(CheckShot(SettledClientShot(ListSheet()), "scrolling-list-design-page.png"), "");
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

// The drop-down arrow at the right end of an item's "Digital Join" cell
// opens the join map; the join clicked there goes into the cell and, on
// OK, to the item.
TEST_F(ScrollListSheetUse, AnItemsDigitalJoinIsPickedInTheJoinMapFromItsCell) {
  Place();
  wxDialog* map = nullptr;
  auto pressArrow = [] {
    wxGrid& grid = *ItemGrid();
    const wxRect cell = grid.CellToRect(0, 1);
    int x = 0, y = 0;
    grid.CalcScrolledPosition(cell.GetRight() - 4, cell.y + cell.height / 2, &x, &y);
    Mouse mouse;
    if (mouse.MoveTo(grid.GetGridWindow(), wxPoint(x, y))) mouse.Simulator().MouseClick();
  };
  ModalDriver driver(
      {
          {[] { return ItemGrid() != nullptr; }, [] { ClickCell(*ItemGrid(), 0, 0); }, std::chrono::seconds(3)},
          {[] { return ItemGrid()->GetGridCursorRow() == 0 && ItemGrid()->GetGridCursorCol() == 0; },
           [] { wxUIActionSimulator().Text("Lamp"); }},
          {[] { return ItemGrid()->IsCellEditControlShown(); }, [] { wxUIActionSimulator().Char(WXK_RETURN); }},
          {[&] { return StateOf(*list)->GetItemCount() == 1 && !ItemGrid()->IsCellEditControlShown(); },
           [&] {
             EXPECT_EQ(CheckShot(SettledClientShot(ListSheet()), "scrolling-list-join-arrow.png"), "");
             pressArrow();
           },
           std::chrono::seconds(3)},
          {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
           [&] {
             EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(map)), "scrolling-list-join-map.png"), "");
             Mouse mouse;
             EXPECT_TRUE(mouse.MoveTo(MapCells(map), MapCellCentre(3, 1)));
           }},
          {[&] { return !MapCells(map)->GetToolTipText().empty(); }, [] { Mouse().Simulator().MouseClick(); }},
          {[] { return !ShownJoinMap() && ItemGrid()->GetCellValue(0, 1) == "3"; },
           [] {
             EXPECT_EQ(CheckShot(SettledClientShot(ListSheet()), "scrolling-list-join-picked.png"), "");
             qvguitest::ClickOn(ListSheet()->FindWindow(wxID_OK));
           },
           std::chrono::seconds(3)},
      },
      std::chrono::seconds(60));
  DoubleClickOn(*session.window, *session.view, *list);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ListSheet(); }, 70000)) << driver.StepsTaken();
  CScrollListPropState* state = StateOf(*list);
  ASSERT_EQ(state->GetItemCount(), 1);
  EXPECT_EQ(state->GetItem(0)->m_nNumber, 3);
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

wxDialog* VerticalSheet() { return ShownDialog("List Properties"); }
wxGrid* VerticalGrid() {
  return VerticalSheet() ? dynamic_cast<wxGrid*>(VerticalSheet()->FindWindow("m_itemGrid")) : nullptr;
}
wxDialog* ItemIcons() { return ShownDialog("Item Icon Selection"); }
wxDialog* Advance() { return ShownDialog("Advance"); }

// A vertical list's sheet as a designer uses it: an item typed, its icons
// picked in "Item Icon Selection" (a join typed for all four states, a
// picture browsed, its dithering set to 16 bits in "Advance"), then the
// "Design" page's item height typed and its scroll bar switched on: each
// reaches the list at once, and OK is one undo step.
TEST_F(ScrollListSheetUse, AVerticalListsIconsAndDesignReachTheListAndOkIsOneUndoStep) {
  session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  auto* vertical = dynamic_cast<CVerticalScrollList*>(CQWNObjectFactory().NewObject(39, TRUE, 60, 300, 300, 440));
  ASSERT_NE(vertical, nullptr);
  vertical->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(vertical), 1);
  session.view->InvalidateAll();
  PumpUntilIdle();
  const std::vector<BYTE> before = RecordOf(*vertical);
  const int scrollBar = vertical->m_bDisplayScrollBar;
  // The picture the icon's "Browse..." finds in the folder last used.
  const std::string folder = File("pictures");
  std::filesystem::create_directories(folder);
  const std::string picture = folder + "/lamp.bmp";
  {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodeBmp(qv::image::Image(16, 16, qv::image::Rgba{200, 120, 40, 255}), bytes));
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  frame->GetShell().SetLastGraphicsDir(CString(picture.c_str()));
  frame->GetShell().SetGraphicsTypeIndex(1);
  auto item = [&]() { return vertical->GetListItemCount() ? vertical->GetListItem(0) : nullptr; };
  wxFileCtrl* files = nullptr;
  wxWindow* join = nullptr;
  // A window's picture once it stays the same for a few turns (drawn anew
  // after the last change).
  wxImage last;
  int stable = 0;
  auto Settled = [&](wxWindow* window) {
    const wxImage shot = ClientShot(window);
    stable = last.IsOk() && shot.GetSize() == last.GetSize() && Difference(shot, last) == 0 ? stable + 1 : 0;
    last = shot;
    return stable >= 3;
  };
  wxTextCtrl* height = nullptr;
  ModalDriver driver(
      {
          {[] { return VerticalGrid() != nullptr; }, [] { ClickCell(*VerticalGrid(), 0, 0); }, std::chrono::seconds(3)},
          {[] { return VerticalGrid()->GetGridCursorRow() == 0 && VerticalGrid()->GetGridCursorCol() == 0; },
           [] { wxUIActionSimulator().Text("Lamp"); }},
          {[] { return VerticalGrid()->IsCellEditControlShown(); }, [] { wxUIActionSimulator().Char(WXK_RETURN); }},
          // The item is the list's at once; its icons cell opens the dialog.
          {[&] { return item() && item()->m_strText == "Lamp" && VerticalGrid(); },
           [] { ClickCell(*VerticalGrid(), 0, 5); }, std::chrono::seconds(3)},
          {[&] { return ItemIcons() && (join = Shown<wxWindow>(ItemIcons(), "m_iconJoin0")) != nullptr; },
           // The box takes the focus as a Tab to it gives it (a press on a
           // box's drop-down part opens the join map instead).
           [&] { join->SetFocus(); }, std::chrono::seconds(5)},
          {[&] { return wxWindow::FindFocus() == join; }, [] { wxUIActionSimulator().Text("12"); }},
          // With the states synchronised every icon takes the join.
          {[] {
             auto* lastJoin = dynamic_cast<wxComboBox*>(ItemIcons()->FindWindow("m_iconJoin3"));
             return lastJoin && lastJoin->GetValue() == "12";
           },
           [] { qvguitest::ClickOn(ItemIcons()->FindWindow("m_iconBrowse0")); }},
          ClickFirstFileStep(files, folder),
          ConfirmFileStep(files, picture),
          {[] { return !ShownGraphicFileDialog() && ItemIcons()->FindWindow("m_iconAdvance0")->IsEnabled(); },
           [] { qvguitest::ClickOn(ItemIcons()->FindWindow("m_iconAdvance0")); }, std::chrono::seconds(5)},
          {[] { return Advance() && Shown<wxWindow>(Advance(), "m_advDither"); },
           [] { qvguitest::ClickOn(Advance()->FindWindow("m_advDither")); }},
          {[] { return Advance()->FindWindow("m_adv16")->IsEnabled(); },
           [] { qvguitest::ClickOn(Advance()->FindWindow("m_adv16")); }},
          {[] {
             auto* methods = dynamic_cast<wxChoice*>(Advance()->FindWindow("m_advMethod"));
             return methods && methods->GetCount() == 1 && methods->GetString(0) == "Norvane";
           },
           [] {}},
          {[&] { return Settled(Advance()); },
           [&] {
             EXPECT_EQ(CheckShot(last, "vertical-list-advance.png"), "");
             qvguitest::ClickOn(Advance()->FindWindow(wxID_OK));
           }},
          {[&] { return !Advance() && Settled(ItemIcons()); },
           [&] {
             EXPECT_EQ(CheckShot(last, "vertical-list-item-icons.png"), "");
             qvguitest::ClickOn(ItemIcons()->FindWindow(wxID_OK));
           }},
          // The icons are the item's once the dialog closed.
          {[&] { return !ItemIcons() && item()->GetIconAnalogJoin(2) == 12 && !item()->GetIconName(0).IsEmpty(); },
           [] { dynamic_cast<wxNotebook*>(VerticalSheet()->FindWindow("m_listPages"))->SetSelection(1); },
           std::chrono::seconds(5)},
          {[&] { return (height = Shown<wxTextCtrl>(VerticalSheet(), "m_itemHeight")) != nullptr; },
           [&] { qvguitest::ClickOn(height); }, std::chrono::seconds(3)},
          {[&] { return wxWindow::FindFocus() == height; },
           [&] {
             height->SelectAll();
             wxUIActionSimulator().Text("30");
           }},
          {[&] { return vertical->m_nItemHeight == 30; },
           [] { qvguitest::ClickOn(VerticalSheet()->FindWindow("m_displayScrollBar")); }, std::chrono::seconds(3)},
          {[&] { return vertical->m_bDisplayScrollBar != scrollBar && Settled(VerticalSheet()); },
           [&] {
             EXPECT_EQ(CheckShot(last, "vertical-list-design-page.png"), "");
             qvguitest::ClickOn(VerticalSheet()->FindWindow(wxID_OK));
           },
           std::chrono::seconds(3)},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *vertical);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !VerticalSheet(); }, 50000)) << driver.StepsTaken() << Said();
  ASSERT_EQ(driver.StepsTaken(), 20u) << Said();
  ASSERT_NE(item(), nullptr);
  for (int state = 0; state < 4; ++state) EXPECT_EQ(item()->GetIconAnalogJoin(state), 12) << state;
  EXPECT_EQ(vertical->m_nItemHeight, 30);
  EXPECT_NE(vertical->m_bDisplayScrollBar, scrollBar);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, vertical);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(RecordOf(*undone), before);
}

}  // namespace
