// Where the grid's rows stand: the line at the top of the view is left
// under the tree's remembered-row key when the rows let go of a tree, and
// a tree of that key loaded later (the same tree read again after an edit,
// another object of the kind) is shown from that line.
#include <gtest/gtest.h>

#include <string>

#include "qvobjects/script.h"
#include "qvpropgrid/gridrows.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid::testing;
using qv::propgrid::CPropertyGridRows;

// A view scrolled to a line of the test's choosing.
class ScrolledView : public CPropertyGridRows::IView {
 public:
  void RowsChanged() override { ++reloads; }
  void RowChanged(int) override {}
  void ShowHelp(const CString& text) override { help = text.GetString(); }
  void SelectRow(int) override {}
  void ExpansionChanged() override {}
  int GetTopLine() const override { return top; }
  int top = 0;
  int reloads = 0;
  std::string help;
};

class GridPlaceTest : public GridRowsFixture<ScrolledView> {
 protected:
  // Binds and loads as the frame does when the selection changes.
  void Bind(CDrawObj* object) {
    rows->LoadProperties(nullptr);
    if (object) {
      Show(object);
    } else {
      manager->ShowObjectProperties(nullptr, document.get(), 0, nullptr, 0);
      manager->ShowPageProperties(page, 0);
    }
    rows->SetLoaded(FALSE);
    manager->RefreshGrid(2);
  }
};

TEST_F(GridPlaceTest, ATreeOfAKindShownAgainStandsOnTheLineTheViewLeftForThatKind) {
  CDrawObj* first = Make(20);
  CDrawObj* second = Make(20);
  Bind(first);
  ASSERT_EQ(rows->GetRootProperty(), first->GetPropertyTree());
  EXPECT_EQ(rows->GetTopLine(), 0);  // a kind not shown before
  view.top = 12;
  // Another button: shown from the line the first one was left on.
  Bind(second);
  ASSERT_EQ(rows->GetRootProperty(), second->GetPropertyTree());
  EXPECT_EQ(rows->GetTopLine(), 12);
  // The page is another kind: from its first line, and it keeps its own.
  view.top = 12;
  Bind(nullptr);
  ASSERT_EQ(rows->GetRootProperty(), page->GetPropertyTree());
  EXPECT_EQ(rows->GetTopLine(), 0);
  view.top = 3;
  Bind(first);
  EXPECT_EQ(rows->GetTopLine(), 12);
  view.top = 20;
  Bind(nullptr);
  EXPECT_EQ(rows->GetTopLine(), 3);
  Bind(second);
  EXPECT_EQ(rows->GetTopLine(), 20);
  // Nothing shown lets go of nothing: clearing twice leaves the lines.
  view.top = 7;
  rows->LoadProperties(nullptr);
  view.top = 0;
  rows->LoadProperties(nullptr);
  Show(first);
  rows->SetLoaded(FALSE);
  manager->RefreshGrid(2);
  EXPECT_EQ(rows->GetTopLine(), 7);
}

TEST_F(GridPlaceTest, AnEditReadsTheRowsAgainOnTheLineTheyStoodOnAndTheProjectRemembersIt) {
  CDrawObj* button = Make(20);
  Bind(button);
  const int width = rows->FindRowById(104, 0);
  ASSERT_GT(width, 0);
  rows->SetRowCollapsed(rows->Rows()[static_cast<size_t>(width)].parent, false);
  view.top = 2;
  rows->SelectRow(width);
  // The project remembers the selected line with the line at the top.
  const CPrjDoc::RememberedRows* record =
      document->FindRememberedRows(CPropertyGridRows::GetRememberedRowKey(rows->GetRootProperty()));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->selectedRow, rows->GetRowIndex(width));
  EXPECT_EQ(record->topRow, 2);
  const int reloads = view.reloads;
  ASSERT_TRUE(rows->CommitRowValue(width, "140"));
  EXPECT_EQ(button->GetPosition().Width(), 140);
  EXPECT_GT(view.reloads, reloads);  // the rows were read again
  EXPECT_EQ(rows->GetTopLine(), 2);
  EXPECT_EQ(rows->GetSelectedRow(), rows->FindRowById(104, 0));
}

TEST_F(GridPlaceTest, TheRowSelectedAgainOnAnotherObjectShowsItsHelpText) {
  CDrawObj* first = Make(20);
  CDrawObj* second = Make(20);
  Bind(first);
  const int width = rows->FindRowById(104, 0);
  ASSERT_GT(width, 0);
  const CString help = rows->Rows()[static_cast<size_t>(width)].help;
  ASSERT_FALSE(help.IsEmpty());
  rows->SelectRow(width);
  ASSERT_EQ(view.help, help.GetString());
  // The page's rows show nothing selected: its own help, or none.
  Bind(nullptr);
  view.help = "(stale)";
  // The other button selects the width again, and the pane tells of it.
  Bind(second);
  ASSERT_EQ(rows->GetSelectedRow(), rows->FindRowById(104, 0));
  EXPECT_EQ(view.help, help.GetString());
}

// A rich control's tree: groups without property ids of their own.
//   Button
//     Properties          (group)
//       Position And Size (group)
//         Left
//       Label
//     Style               (group)
//       Face
void MakeRichTree(CProperty& root) {
  CProperty* properties = root.AddChildProperty("Properties", nullptr, 0, 1);
  CProperty* position = properties->AddChildProperty("Position And Size", nullptr, 0, 1);
  position->AddChildProperty("Left", nullptr, 2, 1);
  properties->AddChildProperty("Label", nullptr, 2, 1);
  root.AddChildProperty("Style", nullptr, 0, 1)->AddChildProperty("Face", nullptr, 2, 1);
}

TEST_F(GridPlaceTest, GroupsWithoutIdsOpenAgainOnATreeOfTheKeyTheyWereLeftOpenOn) {
  CProperty first(0, "Button", "Button", 0), second(0, "Button", "Button", 0), other(0, "Slider", "Slider", 0);
  MakeRichTree(first);
  MakeRichTree(second);
  MakeRichTree(other);
  auto open = [&](const char* name) {
    for (const auto& row : rows->Rows())
      if (row.name == name) return !row.collapsed;
    return false;
  };
  auto find = [&](const char* name) {
    for (int i = 0; i < rows->GetRowCount(); ++i)
      if (rows->Rows()[static_cast<size_t>(i)].name == name) return i;
    return -1;
  };
  auto show = [&](CProperty& tree) {
    rows->LoadProperties(nullptr);
    rows->LoadProperties(&tree);
  };
  show(first);
  EXPECT_FALSE(open("Properties"));  // a key never let go of: every group closed
  rows->SetRowCollapsed(find("Properties"), false);
  rows->SetRowCollapsed(find("Position And Size"), false);
  show(second);
  EXPECT_TRUE(open("Properties"));
  EXPECT_TRUE(open("Position And Size"));
  EXPECT_FALSE(open("Style"));
  EXPECT_EQ(rows->GetRowIndex(find("Left")), 3);
  // Another key keeps its own groups.
  show(other);
  EXPECT_FALSE(open("Properties"));
  rows->SetRowCollapsed(find("Style"), false);
  // Closing the outer group closes the inner one with it.
  show(first);
  EXPECT_FALSE(open("Style"));
  rows->SetRowCollapsed(find("Properties"), true);
  show(second);
  EXPECT_FALSE(open("Properties"));
  EXPECT_FALSE(open("Position And Size"));
  rows->SetRowCollapsed(find("Properties"), false);
  EXPECT_FALSE(open("Position And Size"));
  show(other);
  EXPECT_TRUE(open("Style"));
}

}  // namespace

namespace {

TEST_F(GridPlaceTest, AnObjectsRowIsKeptByTheObjectThatKeepsItAndByTheProjectUnderItsTreesName) {
  CDrawObj* button = Make(20);
  ASSERT_EQ(page->AddObject(objects.back().release()), 1);
  objects.pop_back();
  Bind(button);
  ASSERT_NE(button->GetPropertyTree(), nullptr);
  button->GetPropertyTree()->SetDisplayName("Shown Otherwise");
  rows->RememberObjectRow(6, 2, *button);
  const CPrjDoc::RememberedRows* record = document->FindRememberedRows(button->GetPropertyTree()->GetName());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->selectedRow, 6);
  EXPECT_EQ(record->topRow, 2);
  EXPECT_EQ(document->FindRememberedRows("Shown Otherwise"), nullptr);
  EXPECT_EQ(rows->GetRememberedLine(), 6);
  // A button keeps nothing itself; a scripted control keeps both lines.
  EXPECT_EQ(button->GetGridSelectedRow(), 0);
  EXPECT_EQ(button->GetGridTopRow(), 0);
  CScript control(CRect(0, 0, 50, 50));
  rows->RememberObjectRow(5, 3, control);
  EXPECT_EQ(control.GetGridSelectedRow(), 5);
  EXPECT_EQ(control.GetGridTopRow(), 3);
  EXPECT_EQ(rows->GetRememberedLine(), 5);
}

}  // namespace
