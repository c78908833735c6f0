// The property bar and its grid under a display: following the selection,
// editing cells as undo steps, and edits whose objects go away.
#include "gui_test_support.h"
#include "qvproperties/catalogueids.h"

namespace {

namespace prop = qv::propgrid::prop;

using namespace qvguitest;

TEST_F(WindowsTest, ThePropertyBarFollowsTheSelectionAndTheKeys) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  // A second object for Tab to reach.
  CQWNObjectFactory factory;
  CDrawObj* added = factory.NewObject(20, TRUE, 300, 300, 380, 340);
  ASSERT_NE(added, nullptr);
  added->SetPageItem(window->Page());
  ASSERT_EQ(window->Page()->AddObject(added), 1);
  const std::vector<CDrawObj*> objects = view->GetPageObjects();
  ASSERT_GE(objects.size(), 2u);
  EXPECT_EQ(frame->GetPropertySummary(), "No object selected");
  view->SelectDrawObj(objects[0]);
  const CRect first = objects[0]->GetPosition();
  wxString expected =
      wxString::FromUTF8(objects[0]->GetTypeName().GetString()) +
      wxString::Format("\nPosition: %d, %d\nSize: %d x %d", static_cast<int>(first.left), static_cast<int>(first.top),
                       static_cast<int>(first.Width()), static_cast<int>(first.Height()));
  EXPECT_EQ(frame->GetPropertySummary(), expected);
  // A 4-pixel move by key shows the new place.
  if (!objects[0]->IsLocked()) {
    view->OnKeyDown(qv::views::kVkRight, FALSE, FALSE, FALSE);
    EXPECT_NE(frame->GetPropertySummary().Find(
                  wxString::Format("Position: %d, %d", static_cast<int>(first.left) + 4, static_cast<int>(first.top))),
              wxNOT_FOUND);
  }
  // Tab shows the next object.
  view->OnKeyDown(qv::views::kVkTab, FALSE, FALSE, FALSE);
  ASSERT_EQ(view->GetSelectedObjects().size(), 1u);
  EXPECT_NE(
      frame->GetPropertySummary().Find(wxString::FromUTF8(view->GetSelectedObjects()[0]->GetTypeName().GetString())),
      wxNOT_FOUND);
  view->ClearSelection();
  EXPECT_EQ(frame->GetPropertySummary(), "No object selected");
}

TEST_F(WindowsTest, ThePropertyGridShowsTheSelectionAndEditsItAsOneUndoStep) {
  const GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPageView* view = session.view;
  CPrjItem* page = session.page;
  qv::windows::CObjPropBar* bar = frame->GetObjPropBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsShownOnScreen());
  // First shown docked at the right.
  EXPECT_TRUE(bar->IsVertDocked());
  EXPECT_FALSE(bar->IsHorzDocked());
  EXPECT_FALSE(bar->IsFloating());
  qv::windows::CObjPropGrid* grid = bar->GetGrid();
  ASSERT_NE(grid, nullptr);
  qv::propgrid::CPropertyGridRows& rows = grid->Rows();
  // Nothing selected: the page's own rows.
  ASSERT_GT(rows.GetRowCount(), 1);
  EXPECT_EQ(rows.GetRootProperty(), page->GetPropertyTree());
  EXPECT_EQ(rows.Rows()[0].name, page->GetPageName());

  // A button of its own, so the rows are known.
  CQWNObjectFactory factory;
  CDrawObj* button = factory.NewObject(20, TRUE, 40, 60, 140, 110);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  view->SelectDrawObj(button);
  WaitUntil([&] { return rows.GetRootProperty() == button->GetPropertyTree(); });
  ASSERT_EQ(rows.GetRootProperty(), button->GetPropertyTree());
  ASSERT_GT(rows.GetRowCount(), 10);
  const int width = rows.FindRowById(prop::Width, 0);
  ASSERT_GE(width, 0);
  EXPECT_EQ(rows.Rows()[static_cast<size_t>(width)].value, "100");
  wxPGProperty* cell = grid->GetRowProperty(width);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetValueAsString(), "100");
  // The group of the size rows opened, the width row selected: its help shows.
  grid->Expand(grid->GetRowProperty(rows.Rows()[static_cast<size_t>(width)].parent));
  rows.SelectRow(width);
  grid->SelectRow(width);
  const wxString help = wxString::FromUTF8(rows.Rows()[static_cast<size_t>(width)].help.GetString());
  WaitUntil([&] { return bar->GetHelpPane()->GetValue() == help; });
  EXPECT_EQ(bar->GetHelpPane()->GetValue(), help);

  // An edit in the cell reaches the object as one undo step.
  const int stepsBefore = page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0;
  grid->EditRow(width, "123");
  WaitUntil([&] {
    return button->GetPosition().Width() == 123 && rows.FindRowById(prop::Width, 0) >= 0 &&
           grid->GetRowProperty(rows.FindRowById(prop::Width, 0))->GetValueAsString() == "123";
  });
  EXPECT_EQ(button->GetPosition().Width(), 123);
  ASSERT_NE(page->GetUndoHistory(), nullptr);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), stepsBefore + 1);
  const int widthAfter = rows.FindRowById(prop::Width, 0);
  ASSERT_GE(widthAfter, 0);
  EXPECT_EQ(grid->GetRowProperty(widthAfter)->GetValueAsString(), "123");
  // The row stays open and selected after the reload.
  EXPECT_TRUE(grid->GetRowProperty(widthAfter)->IsVisible());
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "property-grid-edited.png"), "");

  // A refused value: the manager's message, object and cell unchanged.
  const int height = rows.FindRowById(prop::Height, 0);
  ASSERT_GE(height, 0);
  messages.clear();
  grid->EditRow(height, "0");
  WaitUntil([&] { return !messages.empty(); });
  PumpUntilIdle();
  EXPECT_EQ(messages, std::vector<std::string>{"Error! Height must be > 0"});
  EXPECT_EQ(button->GetPosition().Height(), 50);
  EXPECT_EQ(grid->GetRowProperty(rows.FindRowById(prop::Height, 0))->GetValueAsString(), "50");
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), stepsBefore + 1);

  // Undo puts the object back and the grid shows it.
  frame->RunCommand(qv::views::kCmdUndo);
  WaitUntil([&] {
    return rows.FindRowById(prop::Width, 0) >= 0 &&
           grid->GetRowProperty(rows.FindRowById(prop::Width, 0))->GetValueAsString() == "100";
  });
  EXPECT_EQ(button->GetPosition().Width(), 100);
  EXPECT_EQ(rows.Rows()[static_cast<size_t>(rows.FindRowById(prop::Width, 0))].value, "100");
  EXPECT_EQ(grid->GetRowProperty(rows.FindRowById(prop::Width, 0))->GetValueAsString(), "100");

  // The column widths the designer gave by dragging the divider are kept
  // with the bar layout; a split the grid fitted to its rows is not. The
  // grid takes no label column as wide as itself: the column is set once
  // the pane has its width (it comes in the window manager's time).
  ASSERT_TRUE(WaitUntil([&] { return grid->GetClientSize().x > 150; })) << grid->GetClientSize().x;
  SyncWithServer();
  std::vector<BYTE> widths;
  frame->SaveBarLayout();
  EXPECT_FALSE(profile.GetProfileBinary("Settings", "ObjPropGridColWidth", widths));
  {
    wxPGProperty* divided = grid->GetRowProperty(1);
    ASSERT_NE(divided, nullptr);
    const wxRect place = grid->GetPropertyRect(divided, divided);
    const wxPoint from = grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition(), place.y + place.height / 2));
    const int wanted = from.x - 30;
    Mouse mouse;
    ASSERT_TRUE(mouse.Drag(grid, from, wxPoint(wanted, from.y), 8));
    ASSERT_TRUE(WaitUntil([&] { return std::abs(grid->GetSplitterPosition() - wanted) <= 1; }))
        << wanted << " " << grid->GetSplitterPosition();
  }
  frame->SaveBarLayout();
  ASSERT_TRUE(profile.GetProfileBinary("Settings", "ObjPropGridColWidth", widths));
  ASSERT_EQ(widths.size(), 8u);
  EXPECT_EQ(widths[0], grid->GetSplitterPosition());

  // Two objects: the summary of both, and an edit of it reaches each.
  CDrawObj* second = factory.NewObject(20, TRUE, 200, 60, 300, 110);
  ASSERT_NE(second, nullptr);
  second->SetPageItem(page);
  ASSERT_EQ(page->AddObject(second), 1);
  view->SelectDrawObj(button);
  view->SelectDrawObj(second, TRUE);
  WaitUntil([&] { return rows.GetRowCount() > 1 && rows.Rows()[0].name.Find("2 Selected (last = ") != -1; });
  ASSERT_EQ(view->GetSelectedObjects().size(), 2u);
  ASSERT_GT(rows.GetRowCount(), 1);
  EXPECT_NE(rows.Rows()[0].name.Find("2 Selected (last = "), -1) << rows.Rows()[0].name.GetString();
  const int both = rows.FindRowById(prop::Width, 0);
  ASSERT_GE(both, 0);
  grid->EditRow(both, "90");
  WaitUntil([&] { return button->GetPosition().Width() == 90 && second->GetPosition().Width() == 90; });
  EXPECT_EQ(button->GetPosition().Width(), 90);
  EXPECT_EQ(second->GetPosition().Width(), 90);

  view->ClearSelection();
  WaitUntil([&] { return rows.GetRootProperty() == page->GetPropertyTree(); });
  EXPECT_EQ(rows.GetRootProperty(), page->GetPropertyTree());
}

// The user types into a cell and, without Enter, clicks another object on
// the page: leaving the cell ends the edit before the click selects the
// other object, and the value reaches the object that was edited.
TEST_F(WindowsTest, AValueLeftInItsCellByClickingAnotherObjectReachesTheObjectItEdited) {
  const GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  qv::windows::CPageViewWindow* window = session.window;
  CPageView* view = session.view;
  CPrjItem* page = session.page;
  qv::windows::CObjPropGrid* grid = session.grid;
  qv::propgrid::CPropertyGridRows& rows = grid->Rows();
  CQWNObjectFactory factory;
  CDrawObj* first = factory.NewObject(20, TRUE, 40, 300, 140, 350);
  CDrawObj* second = factory.NewObject(20, TRUE, 200, 300, 300, 350);
  ASSERT_TRUE(first && second);
  for (CDrawObj* object : {first, second}) {
    object->SetPageItem(page);
    ASSERT_EQ(page->AddObject(object), 1);
  }
  view->SelectDrawObj(first);
  WaitUntil([&] { return rows.GetRootProperty() == first->GetPropertyTree(); });
  ASSERT_EQ(rows.GetRootProperty(), first->GetPropertyTree());
  const int stepsBefore = page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0;

  // The width typed into its cell's editor.
  const int width = rows.FindRowById(prop::Width, 0);
  ASSERT_GE(width, 0);
  wxPGProperty* cell = grid->GetRowProperty(width);
  ASSERT_NE(cell, nullptr);
  grid->Expand(grid->GetRowProperty(rows.Rows()[static_cast<size_t>(width)].parent));
  grid->SelectProperty(cell, true);
  WaitUntil([&] { return dynamic_cast<wxTextCtrl*>(grid->GetEditorControl()) != nullptr; });
  auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_NE(editor, nullptr);
  editor->SetFocus();
  editor->SetValue("123");
  WaitUntil([&] { return wxWindow::FindFocus() == editor; });
  PumpUntilIdle();
  EXPECT_EQ(first->GetPosition().Width(), 100);

  // A click on the second object.
  Mouse mouse;
  const CPoint centre = second->GetPosition().CenterPoint();
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(centre.x, centre.y)));
  ASSERT_TRUE(mouse.Click(window));
  WaitUntil([&] { return rows.GetRootProperty() == second->GetPropertyTree(); });
  ASSERT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>{second});
  EXPECT_EQ(first->GetPosition(), CRect(40, 300, 163, 350));
  EXPECT_EQ(second->GetPosition(), CRect(200, 300, 300, 350));
  ASSERT_NE(page->GetUndoHistory(), nullptr);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), stepsBefore + 1);
  // The grid shows the object clicked.
  EXPECT_EQ(rows.GetRootProperty(), second->GetPropertyTree());
  ASSERT_GE(rows.FindRowById(prop::Width, 0), 0);
  EXPECT_EQ(grid->GetRowProperty(rows.FindRowById(prop::Width, 0))->GetValueAsString(), "100");

  // Undo gives the first object its width back.
  frame->RunCommand(qv::views::kCmdUndo);
  PumpUntilIdle();
  bool found = false;
  for (CDrawObj* object : view->GetPageObjects())
    if (object->GetPosition().TopLeft() == CPoint(40, 300)) {
      EXPECT_EQ(object->GetPosition().Width(), 100);
      found = true;
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), stepsBefore);
  EXPECT_TRUE(messages.empty());
}

// A cell's edit is applied in the grid's event and its rows are read back
// after it. What the rows show may have gone before either: an edit of rows
// whose object or page has gone is dropped, and rows let go of after an
// edit are not read back.
TEST_F(WindowsTest, AnEditOfRowsWhoseObjectIsGoneIsDroppedAndGoneRowsAreNotReadBack) {
  const GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPageView* view = session.view;
  CPrjItem* page = session.page;
  qv::windows::CObjPropGrid* grid = session.grid;
  qv::propgrid::CPropertyGridRows& rows = grid->Rows();
  const size_t objects = view->GetPageObjects().size();
  CQWNObjectFactory factory;
  CDrawObj* button = factory.NewObject(20, TRUE, 40, 60, 140, 110);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  view->SelectDrawObj(button);
  WaitUntil([&] { return rows.GetRootProperty() == button->GetPropertyTree(); });
  ASSERT_EQ(rows.GetRootProperty(), button->GetPropertyTree());
  auto undoCount = [&] { return page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0; };

  // Undo puts the button back where it was: the same object, so the rows
  // that showed it still edit it.
  view->OnKeyDown(qv::views::kVkRight, FALSE, FALSE, FALSE);
  PumpUntilIdle();
  const int moved = undoCount();
  const int width = rows.FindRowById(prop::Width, 0);
  ASSERT_GE(width, 0);
  frame->RunCommand(qv::views::kCmdUndo);
  grid->EditRow(width, "123");
  WaitUntil([&] {
    return view->GetSelectedObjects() == std::vector<CDrawObj*>{button} &&
           button->GetPosition() == CRect(40, 60, 163, 110) && rows.GetRootProperty() == button->GetPropertyTree();
  });
  ASSERT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>{button});
  EXPECT_EQ(button->GetPosition(), CRect(40, 60, 163, 110));
  EXPECT_EQ(undoCount(), moved);  // the move undone, the edit recorded
  ASSERT_EQ(rows.GetRootProperty(), button->GetPropertyTree());

  // An edit applied just before the object is deleted: its rows are not
  // read back, and an edit of them after the delete is dropped.
  const int editedWidth = rows.FindRowById(prop::Width, 0);
  ASSERT_GE(editedWidth, 0);
  grid->EditRow(editedWidth, "130");
  EXPECT_EQ(button->GetPosition().Width(), 130);
  EXPECT_EQ(undoCount(), moved + 1);
  frame->RunCommand(qv::views::kCmdDelete);
  grid->EditRow(editedWidth, "90");
  WaitUntil([&] { return rows.GetRootProperty() == page->GetPropertyTree(); });
  EXPECT_EQ(view->GetPageObjects().size(), objects);
  EXPECT_EQ(rows.GetRootProperty(), page->GetPropertyTree());
  // The delete is one step more; the object's earlier steps stay (the
  // object comes back with the delete's undo, and they undo on it again).
  EXPECT_EQ(undoCount(), moved + 2);
  // Undo of the delete gives the same button with the edits applied before it.
  frame->RunCommand(qv::views::kCmdUndo);
  WaitUntil([&] { return view->GetPageObjects().size() == objects + 1; });
  ASSERT_EQ(view->GetPageObjects().size(), objects + 1);
  EXPECT_EQ(view->GetPageObjects().back(), button);
  EXPECT_EQ(button->GetPosition(), CRect(40, 60, 170, 110));
  view->ClearSelection();
  WaitUntil([&] { return rows.GetRootProperty() == page->GetPropertyTree(); });
  ASSERT_EQ(rows.GetRootProperty(), page->GetPropertyTree());

  // An edit of the page applied just before the project is closed.
  int text = -1;
  for (int i = 0; i < rows.GetRowCount() && text < 0; ++i)
    if (rows.Rows()[static_cast<size_t>(i)].editable && rows.Rows()[static_cast<size_t>(i)].choices.empty()) text = i;
  ASSERT_GE(text, 0);
  grid->EditRow(text, "Welcome");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_TRUE(frame->CloseProjects());
  WaitUntil([&] { return rows.GetRowCount() == 0 && rows.GetRootProperty() == nullptr; });
  EXPECT_EQ(rows.GetRowCount(), 0);
  EXPECT_EQ(rows.GetRootProperty(), nullptr);
}

// The grid's edits and the page editor's steps are one history: undone and
// redone across each other, the page comes back byte for byte and the
// button stays the same object.
TEST_F(WindowsTest, AGridEditIsUndoneAndRedoneAcrossTheEditorsOwnSteps) {
  const GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPageView* view = session.view;
  CPrjItem* page = session.page;
  qv::windows::CObjPropGrid* grid = session.grid;
  qv::propgrid::CPropertyGridRows& rows = grid->Rows();
  CQWNObjectFactory factory;
  CDrawObj* button = factory.NewObject(20, TRUE, 40, 60, 140, 110);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  view->SelectDrawObj(button);
  WaitUntil([&] { return rows.GetRootProperty() == button->GetPropertyTree(); });
  // A new button's first record settles the states it writes.
  qv::document::WritePageRecord(*page);
  const std::vector<BYTE> added = qv::document::WritePageRecord(*page);
  ASSERT_GE(rows.FindRowById(prop::Width, 0), 0);
  grid->EditRow(rows.FindRowById(prop::Width, 0), "123");
  WaitUntil([&] { return button->GetPosition().Width() == 123; });
  PumpUntilIdle();
  ASSERT_EQ(button->GetPosition().Width(), 123);
  const std::vector<BYTE> edited = qv::document::WritePageRecord(*page);
  // Moved by a key: a step of the editor after the grid's.
  view->OnKeyDown(qv::views::kVkRight, FALSE, FALSE, FALSE);
  PumpUntilIdle();
  const std::vector<BYTE> moved = qv::document::WritePageRecord(*page);
  ASSERT_NE(moved, edited);
  // The width the grid's row shows ("" without the row).
  auto shownWidth = [&]() -> std::string {
    const int row = rows.FindRowById(prop::Width, 0);
    return row >= 0 ? std::string(rows.Rows()[static_cast<size_t>(row)].value.GetString()) : std::string();
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    frame->RunCommand(qv::views::kCmdUndo);
    WaitUntil([&] { return qv::document::WritePageRecord(*page) == edited && shownWidth() == "123"; });
    EXPECT_EQ(qv::document::WritePageRecord(*page), edited);
    frame->RunCommand(qv::views::kCmdUndo);
    WaitUntil([&] { return view->GetSelectedObjects() == std::vector<CDrawObj*>{button} && shownWidth() == "100"; });
    EXPECT_EQ(qv::document::WritePageRecord(*page), added);
    ASSERT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>{button});
    EXPECT_EQ(button->GetPosition().Width(), 100);
    ASSERT_GE(rows.FindRowById(prop::Width, 0), 0);
    EXPECT_EQ(rows.Rows()[static_cast<size_t>(rows.FindRowById(prop::Width, 0))].value, "100");
    frame->RunCommand(qv::views::kCmdRedo);
    WaitUntil([&] { return qv::document::WritePageRecord(*page) == edited; });
    EXPECT_EQ(qv::document::WritePageRecord(*page), edited);
    frame->RunCommand(qv::views::kCmdRedo);
    WaitUntil([&] { return qv::document::WritePageRecord(*page) == moved && shownWidth() == "123"; });
    EXPECT_EQ(qv::document::WritePageRecord(*page), moved);
    ASSERT_GE(rows.FindRowById(prop::Width, 0), 0);
    EXPECT_EQ(rows.Rows()[static_cast<size_t>(rows.FindRowById(prop::Width, 0))].value, "123");
  }
  // Deleted: the undo brings the same button back as it was, byte for byte.
  auto onPage = [&] {
    const std::vector<CDrawObj*>& objects = view->GetPageObjects();
    return std::find(objects.begin(), objects.end(), button) != objects.end();
  };
  frame->RunCommand(qv::views::kCmdDelete);
  WaitUntil([&] { return !onPage() && rows.GetRootProperty() == page->GetPropertyTree(); });
  ASSERT_FALSE(onPage());
  frame->RunCommand(qv::views::kCmdUndo);
  WaitUntil([&] { return onPage(); });
  EXPECT_EQ(qv::document::WritePageRecord(*page), moved);
  EXPECT_EQ(view->GetPageObjects().back(), button);
  frame->RunCommand(qv::views::kCmdRedo);
  WaitUntil([&] { return !onPage() && rows.GetRootProperty() == page->GetPropertyTree(); });
  EXPECT_FALSE(onPage());
  frame->RunCommand(qv::views::kCmdUndo);
  WaitUntil([&] { return onPage(); });
  EXPECT_EQ(qv::document::WritePageRecord(*page), moved);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
