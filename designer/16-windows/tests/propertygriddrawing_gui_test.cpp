// The property grid's own drawing under a display: the tree's lines and
// expand boxes (a press on a box opens or closes its rows), the row icons,
// names and values shortened with "...", the group rows' name field in
// the category colour and the value cells' buttons, as the designer sees
// them with a push button and with a page selected; rows as high as their
// text font.
#include "gui_test_support.h"
#include "qvsettings/profile.h"

#include <set>

namespace {

using namespace qvguitest;
using qv::propgrid::GridRow;

class PropertyGridDrawing : public WindowsTest {
 protected:
  // The demo with the grid shown 360 pixels wide.
  bool OpenWideGrid() {
    session = OpenDemoWithPropertyGrid();
    if (!session.grid) return false;
    grid = session.grid;
    frame->Aui().GetPane("PropertyGrid").MinSize(wxSize(360, -1)).BestSize(wxSize(360, -1));
    frame->Aui().Update();
    return WaitUntil([&] { return grid->GetClientSize().x >= 340; });
  }
  bool SelectNewButton() {
    button = CQWNObjectFactory().NewObject(20, TRUE, 40, 300, 160, 360);
    if (!button) return false;
    button->SetPageItem(session.page);
    if (session.page->AddObject(button) != 1) return false;
    session.view->SelectDrawObj(button);
    return WaitUntil([&] { return Rows().GetRootProperty() == button->GetPropertyTree() && grid->GetRowProperty(1); });
  }
  qv::propgrid::CPropertyGridRows& Rows() { return grid->Rows(); }
  // The first collapsed group right below the root.
  int FirstClosedGroup() {
    for (int i = 1; i < Rows().GetRowCount(); ++i) {
      const GridRow& row = Rows().Rows()[static_cast<size_t>(i)];
      if (row.group && row.parent == 0 && row.collapsed && grid->GetRowProperty(i)) return i;
    }
    return -1;
  }
  // The screen's colour at a point of the screen.
  wxColour ScreenColour(const wxPoint& at) {
    const wxImage shot = ScreenShot(wxRect(at, wxSize(1, 1)));
    return wxColour(shot.GetRed(0, 0), shot.GetGreen(0, 0), shot.GetBlue(0, 0));
  }

  // The screen around a box as characters (black '#', white '.', other '+').
  std::string Around(const wxRect& box) {
    const wxImage shot = ScreenShot(wxRect(box.x - 2, box.y - 2, box.width + 4, box.height + 4));
    std::string picture = "\n";
    for (int y = 0; y < shot.GetHeight(); ++y) {
      for (int x = 0; x < shot.GetWidth(); ++x) {
        const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
        picture += r + g + b == 0 ? '#' : r + g + b == 765 ? '.' : '+';
      }
      picture += '\n';
    }
    return picture;
  }

  GridSession session;
  qv::windows::CObjPropGrid* grid = nullptr;
  CDrawObj* button = nullptr;
};

TEST_F(PropertyGridDrawing, APressOnAGroupsExpandBoxOpensItAndAnotherClosesIt) {
  ASSERT_TRUE(OpenWideGrid());
  ASSERT_TRUE(SelectNewButton());
  const int group = FirstClosedGroup();
  ASSERT_GT(group, 0);
  PumpUntilIdle();
  const wxRect box = grid->ExpandBoxOnScreen(group);
  ASSERT_EQ(box.GetSize(), wxSize(11, 11));
  const wxPoint centre(box.x + 5, box.y + 5);
  const wxColour frameGrey(0xC6, 0xC6, 0xC6);
  // Drawn closed: a grey frame around a plus.
  ASSERT_TRUE(WaitUntil([&] {
    SyncWithServer();
    return ScreenColour(box.GetTopLeft()) == frameGrey && ScreenColour(centre) == *wxBLACK &&
           ScreenColour(centre - wxPoint(0, 2)) == *wxBLACK;
  }));
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(grid, grid->ScreenToClient(centre)));
  ASSERT_TRUE(mouse.Click(grid));
  ASSERT_TRUE(WaitUntil([&] { return !Rows().Rows()[static_cast<size_t>(group)].collapsed; }));
  EXPECT_TRUE(WaitUntil([&] { return grid->GetRowProperty(group)->IsExpanded(); }));
  EXPECT_GT(Rows().GetRowIndex(group + 1), Rows().GetRowIndex(group));
  // Drawn open: a minus only (the pointer moved off it).
  ASSERT_TRUE(mouse.MoveTo(grid, wxPoint(grid->GetClientSize().x - 20, grid->GetClientSize().y - 20)));
  EXPECT_TRUE(WaitUntil([&] {
    SyncWithServer();
    return ScreenColour(centre) == *wxBLACK && ScreenColour(centre - wxPoint(0, 2)) == *wxWHITE;
  })) << Around(box);
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-drawn-push-button.png"), "");
  // Pressed again, the group closes.
  ASSERT_TRUE(mouse.MoveTo(grid, grid->ScreenToClient(centre)));
  ASSERT_TRUE(mouse.Click(grid));
  EXPECT_TRUE(WaitUntil([&] { return Rows().Rows()[static_cast<size_t>(group)].collapsed; }));
  EXPECT_TRUE(WaitUntil([&] { return !grid->GetRowProperty(group)->IsExpanded(); }));
  EXPECT_EQ(Rows().GetRowIndex(group + 1), -1);
}

TEST_F(PropertyGridDrawing, TheRootRowsDrawnButtonsCloseAndOpenEveryGroup) {
  ASSERT_TRUE(OpenWideGrid());
  ASSERT_TRUE(SelectNewButton());
  ASSERT_EQ(Rows().Rows()[0].control, qv::propgrid::kControlExpandButtons);
  PumpUntilIdle();
  auto groups = [&](bool collapsed) {
    int n = 0;
    for (const GridRow& row : Rows().Rows())
      if (row.group && row.parent >= 0 && row.collapsed == collapsed) ++n;
    return n;
  };
  // The groups right below the root, all closed at first.
  auto topClosed = [&] {
    int n = 0;
    for (const GridRow& row : Rows().Rows())
      if (row.group && row.parent == 0 && row.collapsed) ++n;
    return n;
  };
  const int top = topClosed();
  ASSERT_GT(top, 3);
  const int open = groups(false);
  // The first button at the cell's right end is "-", the second "+".
  // (Where they are now: a scroll bar may have come or gone.)
  auto minus = [&] {
    PumpUntilIdle();
    const wxRect cell = grid->ValueCellOnScreen(0);
    return wxPoint(cell.GetRight() + 1 - grid->ValueButtonArrowWidth() / 2, cell.y + cell.height / 2);
  };
  auto plus = [&] { return minus() - wxPoint(grid->GetRowHeight() - 3, 0); };
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(grid, grid->ScreenToClient(plus())));
  ASSERT_TRUE(mouse.Click(grid));
  // Every group right below the root opens, and groups below them too.
  ASSERT_TRUE(WaitUntil([&] { return topClosed() == 0 && groups(false) > open + top; })) << groups(false);
  EXPECT_TRUE(WaitUntil([&] {
    for (int i = 1; i < Rows().GetRowCount(); ++i)
      if (Rows().Rows()[static_cast<size_t>(i)].group && !Rows().Rows()[static_cast<size_t>(i)].collapsed &&
          grid->GetRowProperty(i) && !grid->GetRowProperty(i)->IsExpanded())
        return false;
    return true;
  }));
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-drawn-all-open.png"), "");
  ASSERT_TRUE(mouse.MoveTo(grid, grid->ScreenToClient(minus())));
  ASSERT_TRUE(mouse.Click(grid));
  EXPECT_TRUE(WaitUntil([&] { return topClosed() == top && groups(false) <= open; })) << topClosed() << " of " << top;
}

TEST_F(PropertyGridDrawing, APagesRowsAreDrawnWithTheirTreeAndCategoryLook) {
  const CString ini = GetQuorvelApp().GetIniFilePath();
  ASSERT_TRUE(WritePrivateProfileString("PropGridSettings", "CatBkgColor", "32768", ini.GetString()));
  ASSERT_TRUE(OpenWideGrid());
  session.view->ClearSelection();
  ASSERT_TRUE(WaitUntil(
      [&] { return Rows().GetRootProperty() == session.page->GetPropertyTree() && grid->GetRowProperty(1); }));
  const int group = FirstClosedGroup();
  ASSERT_GT(group, 0);
  PumpUntilIdle();
  Mouse mouse;
  const wxRect box = grid->ExpandBoxOnScreen(group);
  ASSERT_TRUE(mouse.MoveTo(grid, grid->ScreenToClient(wxPoint(box.x + 5, box.y + 5))));
  ASSERT_TRUE(mouse.Click(grid));
  ASSERT_TRUE(WaitUntil([&] { return !Rows().Rows()[static_cast<size_t>(group)].collapsed; }));
  // The group's name field in green after its icon, its value cell white.
  const CRect bounds = grid->RowBounds(group);
  const wxPoint field = grid->ClientToScreen(wxPoint(bounds.left + 40 + 60, bounds.top + 2));
  const wxPoint value = grid->ClientToScreen(wxPoint(grid->GetSplitterPosition() + 4, bounds.top + 2));
  const bool category = Rows().Rows()[static_cast<size_t>(group)].category;
  EXPECT_TRUE(WaitUntil([&] {
    SyncWithServer();
    return ScreenColour(field) == (category ? wxColour(0, 128, 0) : *wxWHITE) && ScreenColour(value) == *wxWHITE;
  }));
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-drawn-page.png"), "");
}

// Every row is as high as the text font the rows are drawn in (12 pixels:
// 14 from top to bottom, no leading) and 4 pixels; a font set on the grid
// keeps that height.
TEST_F(PropertyGridDrawing, RowsAreAsHighAsTheirTextFontAndFourPixels) {
  ASSERT_TRUE(OpenWideGrid());
  session.view->ClearSelection();
  ASSERT_TRUE(WaitUntil(
      [&] { return Rows().GetRootProperty() == session.page->GetPropertyTree() && grid->GetRowProperty(2); }));
  constexpr int kRowHeight = 18;
  // The height of every row shown (its cells and the line below them).
  auto spacing = [&] {
    PumpUntilIdle();
    std::set<int> heights;
    for (int i = 0; i < Rows().GetRowCount(); ++i)
      if (grid->GetRowProperty(i)) heights.insert(grid->RowBounds(i).Height() + 1);
    return heights.size() == 1 ? *heights.begin() : -static_cast<int>(heights.size());
  };
  EXPECT_EQ(grid->GetRowHeight(), kRowHeight);
  EXPECT_EQ(spacing(), kRowHeight);
  grid->SetFont(wxFont(wxFontInfo(20)));
  EXPECT_EQ(grid->GetRowHeight(), kRowHeight);
  EXPECT_EQ(spacing(), kRowHeight);
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-row-height.png"), "");
}

}  // namespace
