// The property grid under a display as the designer uses it: the rows of
// the selection always shown, following edits made elsewhere (undo, a move
// with the mouse), and its groups opened and closed with the mouse.
#include "gui_test_support.h"
#include "synthetic_user.h"
#include "qvcore/logfont.h"
#include "qvgdi/gdi.h"
#include "qvmodel/propstate.h"
#include "qvpropgrid/gridcommands.h"
#include "qvpropgrid/gridpaint.h"
#include "qvsettings/profile.h"
#include "qvproperties/catalogueids.h"

namespace {

namespace prop = qv::propgrid::prop;

using namespace qvguitest;
using qv::propgrid::GridRow;

class PropertyGridUse : public WindowsTest {
 protected:
  // The demo's first page with the grid shown and a button of the test's
  // own selected.
  bool SelectNewButton() {
    session = OpenDemoWithPropertyGrid();
    if (!session.grid) return false;
    grid = session.grid;
    button = CQWNObjectFactory().NewObject(20, TRUE, 40, 300, 160, 360);
    if (!button) return false;
    button->SetPageItem(session.page);
    if (session.page->AddObject(button) != 1) return false;
    session.view->SelectDrawObj(button);
    return WaitUntil([&] { return Rows().GetRootProperty() == button->GetPropertyTree() && ShownCount() > 1; });
  }
  qv::propgrid::CPropertyGridRows& Rows() { return grid->Rows(); }
  // Whether the grid on the screen shows text (dark pixels in its label
  // column), not only its empty background.
  bool ShowsText() {
    SyncWithServer();
    const wxImage shot = ClientShot(grid);
    int dark = 0;
    const int columns = std::min(shot.GetWidth(), std::max(1, grid->GetSplitterPosition()));
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < columns; ++x)
        if (shot.GetRed(x, y) < 80 && shot.GetGreen(x, y) < 80 && shot.GetBlue(x, y) < 80) ++dark;
    return dark > 200;
  }
  // The cells the grid window holds.
  int ShownCount() const {
    int count = 0;
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) ++count;
    return count;
  }
  int RowById(int id) { return Rows().FindRowById(id, 0); }
  // The cell text of a row, "" when it has no cell.
  wxString CellText(int row) {
    wxPGProperty* cell = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    return cell ? cell->GetValueAsString() : wxString();
  }
  // Types a text into a row's cell and presses Enter, as the user does.
  bool TypeInto(int row, const char* text) {
    wxPGProperty* cell = grid->GetRowProperty(row);
    if (!cell) return false;
    for (int parent = Rows().Rows()[static_cast<size_t>(row)].parent; parent >= 0;
         parent = Rows().Rows()[static_cast<size_t>(parent)].parent)
      grid->Expand(grid->GetRowProperty(parent));
    grid->EnsureVisible(cell);
    grid->SelectProperty(cell, true);
    if (!WaitUntil([&] { return dynamic_cast<wxTextCtrl*>(grid->GetEditorControl()) != nullptr; })) return false;
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    editor->SetFocus();
    if (!WaitUntil([&] { return editor->HasFocus(); })) return false;
    editor->SelectAll();
    wxUIActionSimulator sim;
    sim.Text(text);
    if (!WaitUntil([&] { return editor->GetValue() == text; })) return false;
    sim.Char(WXK_RETURN);
    return true;
  }

  GridSession session;
  qv::windows::CObjPropGrid* grid = nullptr;
  CDrawObj* button = nullptr;
};

TEST_F(PropertyGridUse, AColourTypedIntoItsCellLeavesTheGridShowingTheButtonsRows) {
  ASSERT_TRUE(SelectNewButton());
  int face = -1;
  for (int i = 0; i < Rows().GetRowCount() && face < 0; ++i)
    if (Rows().Rows()[static_cast<size_t>(i)].control == qv::propgrid::kControlColour &&
        Rows().Rows()[static_cast<size_t>(i)].property->GetPropertyId() == prop::FaceColour)
      face = i;
  ASSERT_GE(face, 0);
  ASSERT_TRUE(TypeInto(face, "RGB(255,0,0)"));
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  ASSERT_TRUE(WaitUntil([&] { return state->GetFaceColor() == RGB(255, 0, 0); }));
  PumpUntilIdle();
  // The grid holds a cell for every row, and the colour's shows the colour.
  EXPECT_TRUE(WaitUntil([&] { return ShownCount() == Rows().GetRowCount(); })) << ShownCount();
  const int again = Rows().FindRow(state ? button->GetPropertyTree()->FindPropertyByIdAndItem(1012, 0, 1) : nullptr);
  EXPECT_EQ(CellText(again >= 0 ? again : face), "RGB(255,0,0)");
  EXPECT_TRUE(grid->IsShownOnScreen());
  // The value column keeps at least 51 pixels.
  EXPECT_LE(grid->GetSplitterPosition(), qv::windows::FitNameColumn(grid->GetClientSize().x, grid->GetClientSize().x));
  EXPECT_TRUE(WaitUntil([&] { return ShowsText(); }));
  // The colour's swatch in front of its value is red.
  grid->EnsureVisible(grid->GetRowProperty(again >= 0 ? again : face));
  EXPECT_TRUE(WaitUntil([&] {
    SyncWithServer();
    const wxImage shot = ClientShot(grid);
    int red = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = grid->GetSplitterPosition(); x < shot.GetWidth(); ++x)
        if (shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 0 && shot.GetBlue(x, y) == 0) ++red;
    return red > 100;
  }));
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-rows-after-colour.png");
}

// The demo's button with every group of its rows open: the name column
// shows every label whole and the value column every value whole, beside
// its swatch and clear of its buttons, in a grid wide enough for both. A
// divider the designer drags stays where it was put when the grid shows
// another object.
TEST_F(PropertyGridUse, TheColumnsShowTheLabelsAndValuesOfTheDemosButtonWhole) {
  session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  grid = session.grid;
  ASSERT_EQ(session.page->GetPageName(), "Main");
  // The grid's pane 360 pixels wide.
  frame->Aui().GetPane("PropertyGrid").MinSize(wxSize(360, -1)).BestSize(wxSize(360, -1));
  frame->Aui().Update();
  ASSERT_TRUE(WaitUntil([&] { return grid->GetClientSize().x >= 340; }));
  std::vector<CDrawObj*> buttons;
  for (POSITION pos = session.page->GetDrawObjList()->GetHeadPosition(); pos;)
    if (auto* object = static_cast<CDrawObj*>(session.page->GetDrawObjList()->GetNext(pos)); object->GetClassID() == 20)
      buttons.push_back(object);
  ASSERT_GE(buttons.size(), 2u);
  session.view->SelectDrawObj(buttons[0]);
  ASSERT_TRUE(WaitUntil([&] { return Rows().GetRootProperty() == buttons[0]->GetPropertyTree() && ShownCount() > 1; }));
  // The root row's "+" (left of its "-" at the cell's right end) opens
  // every group.
  Mouse mouse;
  PumpUntilIdle();
  const wxRect rootCell = grid->ValueCellOnScreen(0);
  const wxPoint plus(rootCell.GetRight() + 1 - grid->ValueButtonArrowWidth() / 2 - (grid->GetRowHeight() - 3),
                     rootCell.y + rootCell.height / 2);
  ASSERT_TRUE(mouse.MoveTo(grid, grid->ScreenToClient(plus)));
  ASSERT_TRUE(mouse.Click(grid));
  ASSERT_TRUE(WaitUntil([&] {
    for (const GridRow& row : Rows().Rows())
      if (row.group && row.parent == 0 && row.collapsed) return false;
    return true;
  }));
  PumpUntilIdle();

  // What is cut, measured with the font the rows are drawn in (the
  // program's face, 12 pixels high).
  auto cut = [&](std::vector<std::string>& names, std::vector<std::string>& values) {
    const int split = grid->GetSplitterPosition();
    const int width = grid->GetClientSize().x;
    const int height = grid->GetRowHeight();
    const qv::propgrid::CGridRowPainter painter(grid->Colours(), qv::propgrid::TreeIconSize{});
    qv::windows::DrawToImage(1, 1, [&](HDC dc) {
      LOGFONTA lf{};
      lf.lfHeight = -12;
      lf.lfWeight = FW_NORMAL;
      qv::SetFaceName(lf, qv::kDefaultFaceName);
      HFONT font = CreateFontIndirectA(&lf);
      HGDIOBJ old = SelectObject(dc, font);
      auto extent = [&](const CString& text) {
        SIZE size{};
        GetTextExtentPoint32A(dc, text.GetString(), text.GetLength(), &size);
        return static_cast<int>(size.cx);
      };
      for (int i = 0; i < Rows().GetRowCount(); ++i) {
        const GridRow& row = Rows().Rows()[static_cast<size_t>(i)];
        wxPGProperty* cell = grid->GetRowProperty(i);
        if (!cell || !cell->IsVisible()) continue;
        // A name stays whole while its width and offset are less than its
        // label's (the name field to the divider).
        const CRect field = painter.NameField(row, CRect(0, 0, split, height), split, false);
        if (field.left - 2 + extent(row.name) + qv::propgrid::kNameTextOffset >= split)
          names.push_back(row.name.GetString());
        // A check box shows no text (kind 16); a colour (12, or 39 on rich
        // pages) its swatch before it.
        if (row.value.IsEmpty() || row.kind == 16) continue;
        const bool colour = row.kind == 12 || row.kind == 39;
        int right = width;
        for (const qv::propgrid::CellButton& cellButton : qv::propgrid::CellButtonsOf(
                 row, CRect(split, 0, width, height), std::max(1, height - 3), grid->ValueButtonArrowWidth(),
                 qv::propgrid::IsAnalogJoinListOnly(frame->GetPropertyGridManager().GetShownProject())))
          right = std::min(right, static_cast<int>(cellButton.rect.left));
        const int text = extent(row.value);
        if (text + qv::propgrid::kValueTextOffset >= width - split || split + 6 + (colour ? 20 : 0) + text > right)
          values.push_back((row.name + ": " + row.value).GetString());
      }
      SelectObject(dc, old);
      DeleteObject(font);
    });
  };
  std::vector<std::string> names, values;
  cut(names, values);
  std::printf("grid %d wide, divider at %d\n", grid->GetClientSize().x, grid->GetSplitterPosition());
  EXPECT_EQ(names, std::vector<std::string>{});
  EXPECT_EQ(values, std::vector<std::string>{});
  SyncWithServer();
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-columns-demo-button.png");

  // The divider dragged 40 pixels to the left, on the second row.
  const int split = grid->GetSplitterPosition();
  wxPGProperty* second = grid->GetRowProperty(1);
  ASSERT_NE(second, nullptr);
  const wxRect place = grid->GetPropertyRect(second, second);
  const wxPoint from = grid->CalcScrolledPosition(wxPoint(split, place.y + place.height / 2));
  ASSERT_TRUE(mouse.Drag(grid, from, from - wxPoint(40, 0), 8));
  ASSERT_TRUE(WaitUntil([&] { return std::abs(grid->GetSplitterPosition() - (split - 40)) <= 1; }))
      << split << " " << grid->GetSplitterPosition();
  const int dragged = grid->GetSplitterPosition();
  session.view->SelectDrawObj(buttons[1]);
  ASSERT_TRUE(WaitUntil([&] { return Rows().GetRootProperty() == buttons[1]->GetPropertyTree(); }));
  PumpUntilIdle();
  EXPECT_EQ(grid->GetSplitterPosition(), dragged);
  SyncWithServer();
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-columns-divider-kept.png");
}

TEST_F(PropertyGridUse, TheGridFollowsAMoveWithTheMouseAndItsUndo) {
  ASSERT_TRUE(SelectNewButton());
  qv::windows::CPageViewWindow* window = session.window;
  CPageView* view = session.view;
  auto left = [&] { return CellText(RowById(prop::Left)); };
  ASSERT_EQ(left(), "40");
  auto steps = [&] { return session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0; };
  const int before = steps();
  // Dragged 60 pixels to the right at 100 %.
  CPoint from = button->GetPosition().CenterPoint();
  view->DocToClient(from);
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(from.x, from.y)));
  ASSERT_TRUE(mouse.Down(window));
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(from.x + 30, from.y)));
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(from.x + 60, from.y)));
  ASSERT_TRUE(mouse.Up(window));
  ASSERT_TRUE(WaitUntil([&] { return steps() > before; }));
  const CString moved = [&] {
    CString text;
    text.Format("%d", static_cast<int>(button->GetPosition().left));
    return text;
  }();
  ASSERT_NE(moved, "40");
  EXPECT_TRUE(WaitUntil([&] { return left() == wxString(moved.GetString()); })) << left();
  EXPECT_EQ(Rows().Rows()[static_cast<size_t>(RowById(prop::Left))].value, moved);
  // Undo puts it back, and the grid shows it.
  frame->RunCommand(qv::views::kCmdUndo);
  ASSERT_EQ(button->GetPosition().left, 40);
  EXPECT_TRUE(WaitUntil([&] { return left() == "40"; })) << left();
  // Redo again.
  frame->RunCommand(qv::views::kCmdRedo);
  EXPECT_TRUE(WaitUntil([&] { return left() == wxString(moved.GetString()); })) << left();
  EXPECT_TRUE(WaitUntil([&] { return ShowsText(); }));
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-rows-after-redo.png");
}

TEST_F(PropertyGridUse, TheSummaryOfTwoObjectsFollowsAnEditAndItsUndo) {
  ASSERT_TRUE(SelectNewButton());
  CDrawObj* second = CQWNObjectFactory().NewObject(20, TRUE, 200, 300, 320, 350);
  ASSERT_NE(second, nullptr);
  second->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(second), 1);
  session.view->SelectDrawObj(button);
  session.view->SelectDrawObj(second, TRUE);
  ASSERT_TRUE(WaitUntil([&] {
    return Rows().GetRowCount() > 1 && Rows().Rows()[0].name.Find("2 Selected (last = ") != -1 && ShownCount() > 1;
  }));
  // Both 120 wide: the summary shows the width they share, and no height.
  EXPECT_EQ(CellText(RowById(prop::Width)), "120");
  EXPECT_EQ(CellText(RowById(prop::Height)), "");
  // The height typed in the summary reaches both.
  ASSERT_TRUE(TypeInto(RowById(prop::Height), "77"));
  ASSERT_TRUE(WaitUntil([&] { return button->GetPosition().Height() == 77 && second->GetPosition().Height() == 77; }));
  EXPECT_TRUE(WaitUntil([&] { return CellText(RowById(prop::Height)) == "77"; })) << CellText(RowById(prop::Height));
  frame->RunCommand(qv::views::kCmdUndo);
  ASSERT_EQ(button->GetPosition().Height(), 60);
  ASSERT_EQ(second->GetPosition().Height(), 50);
  // The heights differ again: the summary's cell is empty.
  EXPECT_TRUE(WaitUntil([&] { return CellText(RowById(prop::Height)) == ""; })) << CellText(RowById(prop::Height));
}

TEST_F(PropertyGridUse, AGroupOpenedWithTheMouseStaysOpenAndClosingItsParentClosesIt) {
  ASSERT_TRUE(SelectNewButton());
  // The first group with a group inside it.
  int outer = -1, inner = -1;
  for (int i = 1; i < Rows().GetRowCount() && inner < 0; ++i) {
    const GridRow& row = Rows().Rows()[static_cast<size_t>(i)];
    if (row.group && row.parent > 0 && Rows().Rows()[static_cast<size_t>(row.parent)].parent == 0) {
      outer = row.parent;
      inner = i;
    }
  }
  ASSERT_GT(inner, 0);
  Mouse mouse;
  wxUIActionSimulator& sim = mouse.Simulator();
  // A double click on a group's name opens or closes it.
  auto toggle = [&](int row) {
    wxPGProperty* cell = grid->GetRowProperty(row);
    if (!cell) return false;
    grid->EnsureVisible(cell);
    const bool was = cell->IsExpanded();
    wxRect rect = grid->GetPropertyRect(cell, cell);
    const wxPoint at = grid->CalcScrolledPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    if (!mouse.MoveTo(grid, wxPoint(std::min(at.x, grid->GetSplitterPosition() - 10), at.y))) return false;
    sim.MouseDblClick();
    return WaitUntil([&] { return grid->GetRowProperty(row) && grid->GetRowProperty(row)->IsExpanded() != was; });
  };
  ASSERT_TRUE(Rows().Rows()[static_cast<size_t>(outer)].collapsed);
  ASSERT_TRUE(toggle(outer));
  EXPECT_FALSE(Rows().Rows()[static_cast<size_t>(outer)].collapsed);
  EXPECT_TRUE(Rows().Rows()[static_cast<size_t>(inner)].collapsed);
  ASSERT_TRUE(toggle(inner));
  EXPECT_FALSE(Rows().Rows()[static_cast<size_t>(inner)].collapsed);
  EXPECT_GT(Rows().GetRowIndex(inner + 1), 0);
  KeepShot(ClientShot(grid), "grid-groups-opened.png");
  // Another object and back: both groups are open again.
  session.view->ClearSelection();
  ASSERT_TRUE(
      WaitUntil([&] { return Rows().GetRootProperty() == session.page->GetPropertyTree() && ShownCount() > 1; }));
  // The picture once the window holds the page's cells and has drawn
  // them, not the button's still.
  EXPECT_TRUE(WaitUntil([&] {
    wxPGProperty* top = grid->GetRowProperty(0);
    return top && top->GetLabel() == wxString::FromUTF8(session.page->GetPropertyTree()->GetName().GetString());
  }));
  wxWindow* bar = frame->GetObjPropBar();
  KeepShot(SettledShot(wxRect(bar->ClientToScreen(wxPoint(0, 0)), bar->GetClientSize())), "grid-page-selected.png");
  session.view->SelectDrawObj(button);
  ASSERT_TRUE(WaitUntil([&] { return Rows().GetRootProperty() == button->GetPropertyTree() && ShownCount() > 1; }));
  EXPECT_TRUE(WaitUntil([&] {
    return grid->GetRowProperty(outer) && grid->GetRowProperty(outer)->IsExpanded() && grid->GetRowProperty(inner) &&
           grid->GetRowProperty(inner)->IsExpanded();
  }));
  // Closing the outer group closes the inner one: opened again, the outer
  // group shows the inner one closed, in the grid as in its rows.
  ASSERT_TRUE(toggle(outer));
  ASSERT_TRUE(toggle(outer));
  EXPECT_TRUE(Rows().Rows()[static_cast<size_t>(inner)].collapsed);
  EXPECT_TRUE(WaitUntil([&] { return !grid->GetRowProperty(inner)->IsExpanded(); }));
  EXPECT_TRUE(WaitUntil([&] { return ShowsText(); }));
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-push-button.png");
}

TEST_F(PropertyGridUse, TheGroupRowsAreDrawnInTheCategoryColourOfTheIniFile) {
  // Green group rows with yellow text; the other colours their defaults.
  const CString ini = GetQuorvelApp().GetIniFilePath();
  ASSERT_TRUE(WritePrivateProfileString("PropGridSettings", "CatBkgColor", "32768", ini.GetString()));
  ASSERT_TRUE(WritePrivateProfileString("PropGridSettings", "CatTextColor", "65535", ini.GetString()));
  ASSERT_TRUE(WritePrivateProfileString("PropGridSettings", "SelBkgColor", "-1", ini.GetString()));
  ASSERT_TRUE(SelectNewButton());
  EXPECT_EQ(grid->Colours().categoryBackground, RGB(0, 128, 0));
  EXPECT_EQ(grid->Colours().categoryText, RGB(255, 255, 0));
  EXPECT_EQ(grid->Colours().selectedBackground, RGB(0, 0, 255));
  auto count = [&](const wxImage& shot, unsigned char r, unsigned char g, unsigned char b) {
    int n = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < shot.GetWidth(); ++x)
        if (shot.GetRed(x, y) == r && shot.GetGreen(x, y) == g && shot.GetBlue(x, y) == b) ++n;
    return n;
  };
  EXPECT_TRUE(WaitUntil([&] {
    SyncWithServer();
    const wxImage shot = ClientShot(grid);
    return count(shot, 0, 128, 0) > 500 && count(shot, 255, 255, 0) > 20;
  }));
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-category-colours.png");
}

TEST_F(PropertyGridUse, APressOnACheckBoxFlipsItAsOneUndoStep) {
  ASSERT_TRUE(SelectNewButton());
  auto find = [&] {
    for (int i = 0; i < Rows().GetRowCount(); ++i) {
      const GridRow& row = Rows().Rows()[static_cast<size_t>(i)];
      if (row.control == qv::propgrid::kControlCheckBox && row.visible && row.editable && row.name == "Indirect Text")
        return i;
    }
    return -1;
  };
  const int found = find();
  ASSERT_GE(found, 0);
  const CProperty* property = Rows().Rows()[static_cast<size_t>(found)].property;
  const int id = property->GetPropertyId(), item = property->GetItemNumber();
  const CString before = Rows().Rows()[static_cast<size_t>(found)].value;
  ASSERT_EQ(before, "0");
  auto value = [&] {
    const int row = Rows().FindRowById(id, item);
    return row >= 0 ? Rows().Rows()[static_cast<size_t>(row)].value : CString("(none)");
  };
  auto steps = [&] { return session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0; };
  const int stepsBefore = steps();
  for (int parent = Rows().Rows()[static_cast<size_t>(found)].parent; parent > 0;
       parent = Rows().Rows()[static_cast<size_t>(parent)].parent)
    grid->Expand(grid->GetRowProperty(parent));
  wxPGProperty* cell = grid->GetRowProperty(found);
  ASSERT_NE(cell, nullptr);
  grid->EnsureVisible(cell);
  PumpUntilIdle();
  Mouse mouse;
  // A press in the value cell, where its box is drawn; pressed again only
  // when the first one moved nothing (it may only have selected the row).
  for (int attempt = 0; attempt < 2 && value() == before; ++attempt) {
    wxPGProperty* shown = grid->GetRowProperty(Rows().FindRowById(id, item));
    ASSERT_NE(shown, nullptr);
    // The box is in the editor the first press may have opened, else in
    // the grid's cell.
    if (wxWindow* editor = grid->GetEditorControl()) {
      ASSERT_TRUE(mouse.MoveTo(editor, wxPoint(8, editor->GetClientSize().y / 2)));
    } else {
      const wxRect rect = grid->GetPropertyRect(shown, shown);
      ASSERT_TRUE(mouse.MoveTo(
          grid, grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition() + 9, rect.y + rect.height / 2))));
    }
    mouse.Simulator().MouseClick();
    WaitUntil([&] { return value() != before; }, 3000);
  }
  EXPECT_EQ(value(), "1");
  EXPECT_TRUE(WaitUntil([&] { return steps() == stepsBefore + 1; })) << steps();
  // The box shows checked once the rows are read back.
  EXPECT_TRUE(WaitUntil([&] {
    wxPGProperty* shown = grid->GetRowProperty(Rows().FindRowById(id, item));
    return shown && shown->GetValue().GetBool();
  }));
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-check-box-pressed.png");
}

}  // namespace

namespace {

// A join typed into the grid for the demo's button is checked against the
// wall panel's join range while a keypad's project (digital joins 1 to
// 250) is open beside it and has been made the active one, as a click in
// its project tree makes it.
TEST_F(PropertyGridUse, AJoinTypedForTheDemosButtonKeepsToItsOwnPanelWhileAKeypadProjectIsActive) {
  // The keypad's project opened first, then the demo, whose page comes to
  // the front with the grid beside it.
  MakeFrame();
  SizeFrame(1280, 900);
  std::filesystem::create_directories(File("keypad"));
  const CString path = Path("keypad/Keypad.qvp");
  auto made = std::make_unique<CPrjDoc>();
  made->UseProjectContext(&shell->GetProjectContext());
  ASSERT_TRUE(made->NewProjectOfType(path, "OPLU"));
  ASSERT_NE(made->CreatePageItem("Main", FALSE), nullptr);
  ASSERT_TRUE(made->OnSaveDocument(path));
  DropProject(made);
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* keypad = shell->FindOpenProject(path);
  ASSERT_NE(keypad, nullptr);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(keypad, demo);
  session.window = WaitForActivePageView();
  ASSERT_NE(session.window, nullptr);
  session.view = session.window->View();
  session.page = session.window->Page();
  ASSERT_EQ(session.page->GetDocument(), demo);
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  grid = frame->GetObjPropBar()->GetGrid();
  button = CQWNObjectFactory().NewObject(20, TRUE, 40, 300, 160, 360);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(button), 1);
  session.view->SelectDrawObj(button);
  ASSERT_TRUE(WaitUntil([&] { return Rows().GetRootProperty() == button->GetPropertyTree() && ShownCount() > 1; }));
  // The panel library answers for the keypad's panel by default, as it did
  // while the keypad's project was worked on last: the demo's button still
  // takes its own panel's rows and ranges.
  ASSERT_EQ(pnlSetCurrentPanelType(keypad->GetPanelType()), 0);
  PumpUntilIdle();
  ASSERT_EQ(Rows().GetRootProperty(), button->GetPropertyTree());
  int join = RowById(4);
  if (join < 0) join = RowById(5);
  ASSERT_GE(join, 0);
  ASSERT_TRUE(TypeInto(join, "500"));
  EXPECT_TRUE(WaitUntil([&] { return button->GetMainJoin() == 500; })) << button->GetMainJoin();
  EXPECT_TRUE(WaitUntil([&] { return CellText(join) == "500"; })) << CellText(join);
  grid->EnsureVisible(grid->GetRowProperty(join));
  EXPECT_TRUE(WaitUntil([&] { return ShowsText(); }));
  KeepShot(ClientShot(frame), "grid-join-of-its-own-panel.png");
}

}  // namespace
