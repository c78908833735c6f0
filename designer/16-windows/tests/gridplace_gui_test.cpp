// The property grid keeping its place as the designer works: the rows
// scrolled to stay where they are when a value is typed (the rows are read
// again), when another object of the same kind is clicked, and when the
// page's rows came in between.
#include <dlfcn.h>

#include "gui_test_support.h"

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
    return grid->ScreenToClient(wxPoint(grid->ClientToScreen(wxPoint(0, 0)).x + grid->GetSplitterPosition() / 2,
                                        cell.y + cell.height / 2));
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
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-place-after-typed-value.png");

  // The other button: its rows stand on the same line, the same groups
  // open, the same row selected.
  ASSERT_NO_FATAL_FAILURE(ClickObject(second));
  EXPECT_TRUE(WaitUntil([&] { return grid->GetTopLine() == top; })) << grid->GetTopLine() << " for " << top;
  EXPECT_EQ(OpenGroups(), open);
  EXPECT_EQ(Rows().GetSelectedRow(), Rows().FindRowById(id, item));
  EXPECT_TRUE(grid->GetSelection() && grid->GetSelection() == grid->GetRowProperty(Rows().GetSelectedRow()));
  EXPECT_EQ(help->GetValue(), told);  // the help pane tells of the row selected
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-place-push-button.png");

  // The page's rows start from their own first line; back on a button
  // the rows stand where the buttons' were left.
  session.view->ClearSelection();
  ASSERT_TRUE(Shows(session.page->GetPropertyTree()));
  PumpUntilIdle();
  EXPECT_EQ(grid->GetTopLine(), 0);
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-place-page.png");
  ASSERT_NO_FATAL_FAILURE(ClickObject(first));
  EXPECT_TRUE(WaitUntil([&] { return grid->GetTopLine() == top; })) << grid->GetTopLine() << " for " << top;
  EXPECT_EQ(value(), "Place");
}

}  // namespace
