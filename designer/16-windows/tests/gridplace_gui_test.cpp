// The property grid keeping its place as the designer works: the rows
// scrolled to stay where they are when a value is typed (the rows are read
// again), when another object of the same kind is clicked, and when the
// page's rows came in between; and a rich control's groups opened stay
// open on another control of its kind and after an edit.
#include <dlfcn.h>

#include "controlbrowser_user.h"
#include "gui_test_support.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvpageview/richpagesession.h"

namespace {

using namespace qvguitest;
using qv::propgrid::GridRow;

// A turn of the mouse wheel through the X server (buttons 4 and 5 are the
// wheel); false when the server cannot be asked.
bool TurnGridWheel(int notches) {
  using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
  static void* library = dlopen("libXtst.so.6", RTLD_NOW);
  static auto fake = library ? reinterpret_cast<FakeButton>(dlsym(library, "XTestFakeButtonEvent")) : nullptr;
  Display* display = fake ? XOpenDisplay(nullptr) : nullptr;
  if (!display) return false;
  for (int i = 0; i < std::abs(notches); ++i) {
    fake(display, notches > 0 ? 4 : 5, 1, 0);
    fake(display, notches > 0 ? 4 : 5, 0, 0);
  }
  XFlush(display);
  XCloseDisplay(display);
  return true;
}

class GridPlaceUse : public WindowsTest {
 protected:
  CDrawObj* AddButton(int left, int top) {
    CDrawObj* made = CQWNObjectFactory().NewObject(20, TRUE, left, top, left + 120, top + 60);
    if (!made) return nullptr;
    made->SetPageItem(session.page);
    if (session.page->AddObject(made) != 1) return nullptr;
    return made;
  }
  qv::propgrid::CPropertyGridRows& Rows() { return grid->Rows(); }
  int CellCount() const {
    int count = 0;
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) ++count;
    return count;
  }
  // The grid shows the tree with a cell for every row.
  bool Shows(const CProperty* tree) {
    return WaitUntil([&] { return Rows().GetRootProperty() == tree && CellCount() == Rows().GetRowCount(); });
  }
  // A click on an object on the page, as the designer selects it.
  void ClickObject(CDrawObj* object) {
    CPoint at = object->GetPosition().CenterPoint();
    session.view->DocToClient(at);
    ASSERT_TRUE(m_mouse.MoveTo(session.window, wxPoint(at.x, at.y)));
    ASSERT_TRUE(m_mouse.Click(session.window));
    ASSERT_TRUE(Shows(object->GetPropertyTree()));
    PumpUntilIdle();
  }
  wxPoint NameOf(int index) const {
    const wxRect cell = grid->ValueCellOnScreen(index);
    return grid->ScreenToClient(
        wxPoint(grid->ClientToScreen(wxPoint(0, 0)).x + grid->GetSplitterPosition() / 2, cell.y + cell.height / 2));
  }
  void ClickName(int index) {
    ASSERT_TRUE(m_mouse.MoveTo(grid, NameOf(index)));
    ASSERT_TRUE(m_mouse.Click(grid));
    ASSERT_TRUE(WaitUntil([&] { return Rows().GetSelectedRow() == index; }));
  }
  // How many lines the grid shows at once.
  int VisibleLines() const { return grid->GetClientSize().y / std::max(1, grid->GetRowHeight()); }
  // The open groups that have rows of their own.
  int OpenGroups() const {
    const std::vector<GridRow>& rows = grid->Rows().Rows();
    int open = 0;
    for (size_t i = 0; i + 1 < rows.size(); ++i)
      if (rows[i].group && rows[i].parent >= 0 && !rows[i].collapsed && rows[i + 1].parent == static_cast<int>(i))
        ++open;
    return open;
  }

  GridSession session;
  qv::windows::CObjPropGrid* grid = nullptr;
  Mouse m_mouse;
};

TEST_F(GridPlaceUse, TheRowsStayWhereTheyWereScrolledAcrossATypedValueAnotherButtonAndThePage) {
  session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  grid = session.grid;
  CDrawObj* first = AddButton(40, 300);
  CDrawObj* second = AddButton(200, 300);
  ASSERT_TRUE(first && second);
  ASSERT_NO_FATAL_FAILURE(ClickObject(first));
  // The root's "+" opens every group.
  const wxRect root = grid->ValueCellOnScreen(0);
  const wxPoint plus(root.GetRight() + 1 - grid->ValueButtonArrowWidth() / 2 - (grid->GetRowHeight() - 3),
                     root.y + root.height / 2);
  ASSERT_TRUE(m_mouse.MoveTo(grid, grid->ScreenToClient(plus)));
  ASSERT_TRUE(m_mouse.Click(grid));
  ASSERT_TRUE(WaitUntil([&] { return Rows().GetListedCount() > 2 * VisibleLines() && CellCount() > 0; }));
  PumpUntilIdle();
  // A text row well below the first screen of rows.
  int text = -1;
  for (int i = 1; i < Rows().GetRowCount() && text < 0; ++i) {
    const GridRow& row = Rows().Rows()[static_cast<size_t>(i)];
    if (row.control == qv::propgrid::kControlText && row.editable && row.kind == 2 &&
        Rows().GetRowIndex(i) > VisibleLines() + 5)
      text = i;
  }
  ASSERT_GT(text, 0);
  const int line = Rows().GetRowIndex(text);
  const int id = Rows().Rows()[static_cast<size_t>(text)].property->GetPropertyId();
  const int item = Rows().Rows()[static_cast<size_t>(text)].property->GetItemNumber();
  // The wheel over the grid brings the row near the top.
  ASSERT_TRUE(m_mouse.MoveTo(grid, wxPoint(grid->GetClientSize().x / 2, grid->GetClientSize().y / 2)));
  for (int turn = 0; turn < 60 && grid->GetTopLine() < line - 4; ++turn) {
    const int before = grid->GetTopLine();
    ASSERT_TRUE(TurnGridWheel(-1));
    WaitUntil([&] { return grid->GetTopLine() != before; }, 2000);
  }
  ASSERT_GE(grid->GetTopLine(), line - 6);
  ASSERT_LE(grid->GetTopLine(), line);
  ASSERT_NO_FATAL_FAILURE(ClickName(text));
  const int top = grid->GetTopLine();
  const int open = OpenGroups();
  wxTextCtrl* help = frame->GetObjPropBar()->GetHelpPane();
  const wxString told = help->GetValue();
  ASSERT_FALSE(told.empty());

  // A value typed and Enter: the rows are read again where they stood.
  ASSERT_TRUE(WaitUntil([&] { return dynamic_cast<wxTextCtrl*>(grid->GetEditorControl()) != nullptr; }));
  auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_TRUE(m_mouse.MoveTo(editor, wxPoint(20, editor->GetClientSize().y / 2)));
  ASSERT_TRUE(m_mouse.Click(editor));
  ASSERT_TRUE(WaitUntil([&] { return editor->HasFocus(); }));
  editor->SelectAll();
  wxUIActionSimulator& sim = m_mouse.Simulator();
  sim.Text("Place");
  ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == "Place"; }));
  const int steps = session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0;
  sim.Char(WXK_RETURN);
  auto value = [&] {
    const int row = Rows().FindRowById(id, item);
    return row >= 0 ? Rows().Rows()[static_cast<size_t>(row)].value : CString();
  };
  ASSERT_TRUE(WaitUntil([&] { return value() == "Place"; })) << value().GetString();
  EXPECT_TRUE(WaitUntil([&] { return session.page->GetUndoHistory()->GetUndoCount() == steps + 1; }));
  ASSERT_TRUE(Shows(first->GetPropertyTree()));
  PumpUntilIdle();
  EXPECT_EQ(grid->GetTopLine(), top);
  EXPECT_EQ(Rows().GetSelectedRow(), Rows().FindRowById(id, item));
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-place-after-typed-value.png"), "");

  // The other button: its rows stand on the same line, the same groups
  // open, the same row selected.
  ASSERT_NO_FATAL_FAILURE(ClickObject(second));
  EXPECT_TRUE(WaitUntil([&] { return grid->GetTopLine() == top; })) << grid->GetTopLine() << " for " << top;
  EXPECT_EQ(OpenGroups(), open);
  EXPECT_EQ(Rows().GetSelectedRow(), Rows().FindRowById(id, item));
  EXPECT_TRUE(grid->GetSelection() && grid->GetSelection() == grid->GetRowProperty(Rows().GetSelectedRow()));
  EXPECT_EQ(help->GetValue(), told);  // the help pane tells of the row selected
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-place-push-button.png"), "");

  // The page's rows start from their own first line; back on a button
  // the rows stand where the buttons' were left.
  session.view->ClearSelection();
  ASSERT_TRUE(Shows(session.page->GetPropertyTree()));
  PumpUntilIdle();
  EXPECT_EQ(grid->GetTopLine(), 0);
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-place-page.png"), "");
  ASSERT_NO_FATAL_FAILURE(ClickObject(first));
  EXPECT_TRUE(WaitUntil([&] { return grid->GetTopLine() == top; })) << grid->GetTopLine() << " for " << top;
  EXPECT_EQ(value(), "Place");
}

}  // namespace

namespace qvguitest {
namespace {

class RichGridPlaceUse : public ControlBrowserUserTest {
 protected:
  bool DropButtons() {
    shell->LoadControlLibrary();
    m_session = OpenProjectOfPanel("PELIX-UI");
    if (!m_session.page) return false;
    frame->ShowPane("PropertyGrid", true);
    m_grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
    if (!m_session.window->View()->GetRichPage() || !m_grid) return false;
    if (!OpenFirstFolder("Button")) return false;
    for (CPoint target : {CPoint(120, 100), CPoint(400, 100)})
      if (!DropControl(*m_session.window, target, "Button")) return false;
    CFlashContainer& box = m_session.page->GetFlashContainer();
    if (box.Children().size() != 2) return false;
    m_first = box.Children().front().get();
    m_second = box.Children().back().get();
    return WaitUntil([&] { return m_grid->Rows().GetRootProperty() == m_second->PropertyRoot; });
  }
  GridSession m_session;
  qv::windows::CObjPropGrid* m_grid = nullptr;
  mySWF* m_first = nullptr;
  mySWF* m_second = nullptr;
};

TEST_F(RichGridPlaceUse, TheGroupsOpenOnOneRichButtonAreOpenOnTheOtherAndAfterAnEdit) {
  ASSERT_TRUE(DropButtons());
  PumpUntilIdle();
  qv::propgrid::CPropertyGridRows& rows = m_grid->Rows();
  auto find = [&](const char* name) {
    for (int i = 1; i < rows.GetRowCount(); ++i)
      if (rows.Rows()[static_cast<size_t>(i)].name == name) return i;
    return -1;
  };
  auto open = [&](const char* name) {
    const int row = find(name);
    return row > 0 && !rows.Rows()[static_cast<size_t>(row)].collapsed && m_grid->GetRowProperty(row) &&
           m_grid->GetRowProperty(row)->IsExpanded();
  };
  // A double click on a group's name opens or closes it.
  auto toggle = [&](const char* name) {
    const int row = find(name);
    wxPGProperty* cell = row > 0 ? m_grid->GetRowProperty(row) : nullptr;
    if (!cell) return false;
    const bool was = open(name);
    const wxRect rect = m_grid->GetPropertyRect(cell, cell);
    const wxPoint at =
        m_grid->CalcScrolledPosition(wxPoint(m_grid->GetSplitterPosition() / 2, rect.y + rect.height / 2));
    if (!m_mouse.MoveTo(m_grid, at)) return false;
    m_sim.MouseDblClick();
    return WaitUntil([&] { return open(name) != was; });
  };
  ASSERT_FALSE(open("Properties"));
  ASSERT_TRUE(toggle("Properties"));
  ASSERT_TRUE(toggle("Position And Size"));
  auto clickControl = [&](mySWF* control) {
    CPoint at(control == m_first ? 160 : 440, 130);
    m_session.window->View()->DocToClient(at);
    Click(m_session.window, wxPoint(at.x, at.y));
    return WaitUntil([&] {
      return rows.GetRootProperty() == control->PropertyRoot && m_grid->GetRowProperty(rows.GetRowCount() - 1);
    });
  };
  // The other button shows the same groups open.
  ASSERT_TRUE(clickControl(m_first));
  EXPECT_TRUE(WaitUntil([&] { return open("Properties") && open("Position And Size"); }));
  EXPECT_FALSE(open("Rotated Position And Size"));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-place-rich-button.png"), "");
  // Closed on this one, closed on the other.
  ASSERT_TRUE(toggle("Position And Size"));
  ASSERT_TRUE(clickControl(m_second));
  EXPECT_TRUE(WaitUntil([&] { return open("Properties") && !open("Position And Size"); }));
  // An edit reads the rows again: the groups stay as they were.
  ASSERT_TRUE(toggle("Position And Size"));
  const int left = find("Left");
  ASSERT_GT(left, 0);
  CProperty* property = rows.Rows()[static_cast<size_t>(left)].property;
  m_grid->EditRow(left, "33");
  EXPECT_TRUE(WaitUntil([&] { return property->GetValue() == "33"; }));
  PumpUntilIdle();
  EXPECT_TRUE(WaitUntil([&] { return open("Properties") && open("Position And Size"); }));
}

}  // namespace
}  // namespace qvguitest
