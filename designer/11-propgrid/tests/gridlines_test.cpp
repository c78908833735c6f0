// The grid's lines without a window: which rows are listed as groups are
// expanded and collapsed, a row's line and the row on a line, selecting a
// hidden row, deleting rows, and the row the grid puts the user back on
// when a tree of the same kind is shown again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "qvpropgrid/gridcolours.h"
#include "qvpropgrid/gridrows.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid::testing;
using qv::propgrid::CPropertyGridRows;

// What the window of the lines is told.
class LinesView : public CPropertyGridRows::IView {
 public:
  void RowsChanged() override { ++reloads; }
  void RowChanged(int) override {}
  void ShowHelp(const CString&) override {}
  void SelectRow(int index) override { selected = index; }
  void ExpansionChanged() override { ++expansions; }
  int reloads = 0;
  int selected = -1;
  int expansions = 0;
};

class GridLinesTest : public GridRowsFixture<LinesView> {
 protected:
  void MakeTree(CProperty& root) { MakeLinesTree(root); }

  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (int line = 0; line < rows->GetListedCount(); ++line)
      names.push_back(rows->Rows()[static_cast<size_t>(rows->GetRowItem(line))].name.GetString());
    return names;
  }

  // Two buttons selected, 100 wide, 50 and 70 high: the summary shown.
  std::pair<CDrawObj*, CDrawObj*> SelectTwoButtons() {
    CDrawObj* first = Make(20);
    CDrawObj* second = Make(20);
    second->MoveToRect(CRect(10, 20, 110, 90));
    Show(first);
    Show(second);
    manager->SetSelectedObjects({first, second});
    manager->ShowObjectProperties(second, document.get(), 0, nullptr, 0);
    return {first, second};
  }
};

using Names = std::vector<std::string>;

TEST_F(GridLinesTest, ExpandingListsOneLevelAndCollapsingClosesEveryGroupBelow) {
  CProperty root(0, "Root", nullptr, 1);
  MakeTree(root);
  rows->LoadProperties(&root);
  ASSERT_EQ(rows->GetRowCount(), 9);
  // Fresh: the root and its collapsed groups only.
  EXPECT_EQ(Listed(), (Names{"Root", "A", "C"}));
  EXPECT_EQ(rows->GetRowIndex(2), -1);
  EXPECT_EQ(rows->GetRowIndex(7), 2);
  // A's three children directly below it, B still collapsed.
  EXPECT_EQ(rows->Expand(1), 4);
  EXPECT_EQ(Listed(), (Names{"Root", "A", "a1", "B", "a3", "C"}));
  EXPECT_TRUE(rows->Rows()[3].collapsed);
  EXPECT_EQ(rows->GetRowIndex(4), -1);
  EXPECT_EQ(rows->GetRowIndex(7), 5);
  // Expanding what is expanded, or a row without children, lists nothing.
  EXPECT_EQ(rows->Expand(1), 1);
  EXPECT_EQ(rows->Expand(2), 2);
  EXPECT_EQ(rows->Expand(3), 5);
  EXPECT_EQ(Listed(), (Names{"Root", "A", "a1", "B", "b1", "b2", "a3", "C"}));
  // Collapsing A hides B's rows too; A opened again shows B collapsed.
  rows->Collapse(1);
  EXPECT_EQ(Listed(), (Names{"Root", "A", "C"}));
  EXPECT_TRUE(rows->Rows()[3].collapsed);
  rows->Expand(1);
  EXPECT_EQ(Listed(), (Names{"Root", "A", "a1", "B", "a3", "C"}));
  // The row on each line, and none past the list.
  struct Line {
    int line, row;
  };
  for (const Line& c : {Line{0, 0}, Line{1, 1}, Line{3, 3}, Line{5, 7}, Line{6, -1}, Line{-1, -1}})
    EXPECT_EQ(rows->GetRowItem(c.line), c.row) << c.line;
}

TEST_F(GridLinesTest, ASecondRootComesAfterEveryListedRowOfTheFirst) {
  CProperty root(0, "Root", nullptr, 1);
  MakeTree(root);
  rows->LoadProperties(&root);
  rows->Expand(1);
  rows->LoadProperties(&root);
  ASSERT_EQ(rows->GetRowCount(), 18);
  EXPECT_EQ(rows->GetRowIndex(9), 1 + 5);
}

TEST_F(GridLinesTest, SelectingAHiddenRowOpensTheGroupsAboveIt) {
  CProperty root(0, "Root", nullptr, 1);
  MakeTree(root);
  rows->LoadProperties(&root);
  EXPECT_EQ(rows->SelectTreeItem(5), 5);
  EXPECT_FALSE(rows->Rows()[1].collapsed);
  EXPECT_FALSE(rows->Rows()[3].collapsed);
  EXPECT_TRUE(rows->Rows()[7].collapsed);
  EXPECT_EQ(rows->GetSelectedRow(), 5);
  EXPECT_EQ(view.selected, 5);
  EXPECT_EQ(view.expansions, 1);
  // A row already listed opens nothing.
  EXPECT_EQ(rows->SelectTreeItem(2), 2);
  EXPECT_EQ(view.expansions, 1);
  EXPECT_EQ(rows->SelectTreeItem(99), -1);
}

TEST_F(GridLinesTest, DeletingARowTakesItsRowsAndSelectsTheLineItLeft) {
  CProperty root(0, "Root", nullptr, 1);
  MakeTree(root);
  rows->LoadProperties(&root);
  rows->Expand(1);
  rows->Expand(3);
  rows->Expand(7);
  // B with b1 and b2: a3 takes its line.
  rows->DeleteRow(3);
  ASSERT_EQ(rows->GetRowCount(), 6);
  EXPECT_EQ(Listed(), (Names{"Root", "A", "a1", "a3", "C", "c1"}));
  EXPECT_EQ(rows->GetSelectedRow(), 3);
  EXPECT_EQ(rows->Rows()[5].parent, 4);
  EXPECT_TRUE(rows->IsInSubtree(4, 5));
  // The last line goes: the one before it is selected.
  rows->DeleteRow(5);
  EXPECT_EQ(rows->GetSelectedRow(), 4);
  // The root of a one-root grid: nothing left, nothing selected.
  rows->DeleteRow(0);
  EXPECT_EQ(rows->GetRowCount(), 0);
  EXPECT_EQ(rows->GetSelectedRow(), -1);
  EXPECT_EQ(rows->GetRootProperty(), nullptr);
}

TEST_F(GridLinesTest, ARowIsInTheSubtreeOfItselfAndOfEveryGroupAboveIt) {
  CProperty root(0, "Root", nullptr, 1);
  MakeTree(root);
  rows->LoadProperties(&root);
  struct Case {
    int node, target;
    bool in;
  };
  for (const Case& c : {Case{0, 8, true}, Case{1, 5, true}, Case{3, 3, true}, Case{3, 6, false}, Case{1, 7, false},
                        Case{4, 3, false}, Case{7, 8, true}, Case{2, 99, false}})
    EXPECT_EQ(rows->IsInSubtree(c.node, c.target), c.in) << c.node << " " << c.target;
}

TEST_F(GridLinesTest, AGroupClosedByItsParentStaysClosedAfterAReload) {
  CDrawObj* button = Make(20);
  CProperty* tree = Show(button);
  ASSERT_NE(tree, nullptr);
  manager->RefreshGrid(2);
  // The first group with a group below it.
  int outer = -1, inner = -1;
  for (int i = 1; i < rows->GetRowCount() && inner < 0; ++i) {
    const auto& row = rows->Rows()[static_cast<size_t>(i)];
    if (row.group && row.parent > 0 && rows->Rows()[static_cast<size_t>(row.parent)].parent == 0) {
      outer = row.parent;
      inner = i;
    }
  }
  ASSERT_GT(inner, 0) << "the button's tree has a group inside a group";
  rows->SetRowCollapsed(outer, false);
  rows->SetRowCollapsed(inner, false);
  rows->SetLoaded(FALSE);
  manager->RefreshGrid(2);
  EXPECT_FALSE(rows->Rows()[static_cast<size_t>(inner)].collapsed);
  // Closing the outer group closes the inner one with it, for good.
  rows->SetRowCollapsed(outer, true);
  EXPECT_TRUE(rows->Rows()[static_cast<size_t>(inner)].collapsed);
  rows->SetRowCollapsed(outer, false);
  EXPECT_TRUE(rows->Rows()[static_cast<size_t>(inner)].collapsed);
  rows->SetLoaded(FALSE);
  manager->RefreshGrid(2);
  EXPECT_FALSE(rows->Rows()[static_cast<size_t>(outer)].collapsed);
  EXPECT_TRUE(rows->Rows()[static_cast<size_t>(inner)].collapsed);
}

TEST_F(GridLinesTest, ATreeOfTheSameKindShowsTheRowTheUserLeft) {
  CDrawObj* first = Make(20);
  CDrawObj* second = Make(20);
  Show(first);
  manager->RefreshGrid(2);
  const int width = rows->FindRowById(104, 0);
  ASSERT_GT(width, 0);
  // The user opens the size rows and selects the width.
  rows->SetRowCollapsed(rows->Rows()[static_cast<size_t>(width)].parent, false);
  rows->SelectRow(width);
  const int line = rows->GetRowIndex(width);
  ASSERT_GT(line, 0);
  const CPrjDoc::RememberedRows* record =
      document->FindRememberedRows(CPropertyGridRows::GetRememberedRowKey(manager->GetCurrentTree()));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->selectedRow, line);
  // Another button: the same row is selected on it.
  rows->LoadProperties(nullptr);
  Show(second);
  rows->SetLoaded(FALSE);
  manager->RefreshGrid(2);
  ASSERT_EQ(rows->GetRootProperty(), second->GetPropertyTree());
  EXPECT_EQ(rows->GetSelectedRow(), rows->FindRowById(104, 0));
  // Line 0 selects nothing; a line past the list does nothing.
  rows->LoadProperties(nullptr);
  rows->LoadProperties(first->GetPropertyTree());
  ASSERT_EQ(rows->GetSelectedRow(), -1);
  rows->RestoreSelectedRow(0);
  EXPECT_EQ(rows->GetSelectedRow(), -1);
  rows->RestoreSelectedRow(rows->GetListedCount());
  EXPECT_EQ(rows->GetSelectedRow(), -1);
}

TEST_F(GridLinesTest, WithSeveralObjectsSelectedEachKeepsItsOwnPlaceAndSizeInItsTree) {
  auto [first, second] = SelectTwoButtons();
  ASSERT_EQ(manager->GetCurrentTree(), manager->GetMultiSelectTree());
  // The last one's own tree holds its own height, not the summary's blank.
  EXPECT_EQ(second->GetPropertyTree()->FindPropertyByIdAndItem(103, 0, 1)->GetValue(), "70");
  EXPECT_EQ(first->GetPropertyTree()->FindPropertyByIdAndItem(103, 0, 1)->GetValue(), "50");
  // The summary shows the width they share and marks the height.
  const CProperty* height = manager->GetMultiSelectTree()->FindPropertyByIdAndItem(103, 0, 1);
  ASSERT_NE(height, nullptr);
  EXPECT_TRUE(height->IsValuesDiffer());
  EXPECT_EQ(manager->GetMultiSelectTree()->FindPropertyByIdAndItem(104, 0, 1)->GetValue(), "100");
}

TEST_F(GridLinesTest, AValueTypedIntoTheSummaryReachesEverySelectedObjectAsOneUndoStep) {
  auto [first, second] = SelectTwoButtons();
  rows->SetLoaded(FALSE);
  manager->RefreshGrid(2);
  ASSERT_EQ(rows->GetRootProperty(), manager->GetMultiSelectTree());
  struct Case {
    int id;
    const char* typed;
    bool taken;
    int firstHeight, secondHeight;
    const char* message;
  };
  const Case cases[] = {
      {103, "33", true, 33, 33, nullptr},
      {103, "0", false, 33, 33, "Error! Height must be > 0"},
      {103, "-5", false, 33, 33, "Error! Height must be > 0"},
  };
  int steps = UndoSteps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    messages.texts.clear();
    EXPECT_EQ(rows->CommitRowValue(rows->FindRowById(c.id, 0), c.typed), c.taken);
    EXPECT_EQ(first->GetPosition().Height(), c.firstHeight);
    EXPECT_EQ(second->GetPosition().Height(), c.secondHeight);
    if (c.taken) ++steps;
    EXPECT_EQ(UndoSteps(), steps);
    if (c.message)
      EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(messages.texts.empty());
  }
  // One undo puts both back.
  page->Undo();
  EXPECT_EQ(first->GetPosition().Height(), 50);
  EXPECT_EQ(second->GetPosition().Height(), 70);
}

TEST_F(GridLinesTest, TheSummaryOfSeveralObjectsIsRememberedUnderOneName) {
  CProperty summary(0, "2 Selected (last = Button)", nullptr, 1);
  CProperty single(0, "Button", nullptr, 1);
  struct Case {
    const CProperty* root;
    const char* key;
  };
  for (const Case& c : {Case{&summary, "CommonProp"}, Case{&single, "Button"}, Case{nullptr, ""}})
    EXPECT_EQ(CPropertyGridRows::GetRememberedRowKey(c.root), c.key);
  single.SetDisplayName("Push Button");
  EXPECT_EQ(CPropertyGridRows::GetRememberedRowKey(&single), "Push Button");
}

}  // namespace

namespace {

using qv::propgrid::GridColours;

class GridColoursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("qv-gridcolours-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    ini = (folder / "quorvel.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Read() const {
    std::ifstream in(ini);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::path folder;
  std::string ini;
};

TEST_F(GridColoursTest, MissingKeysAndMinusOneGiveTheDefaults) {
  const GridColours defaults = GridColours::Load(ini.c_str());
  EXPECT_EQ(defaults.tree, 0xC0C0C0u);
  EXPECT_EQ(defaults.text, 0u);
  EXPECT_EQ(defaults.categoryBackground, 8421504u);
  EXPECT_EQ(defaults.categoryText, 16777215u);
  EXPECT_EQ(defaults.selectedBackground, 16711680u);
  EXPECT_EQ(defaults.selectedText, 16777215u);
  EXPECT_EQ(defaults.disabledText, 8421504u);
  {
    std::ofstream out(ini);
    out << "[PropGridSettings]\nTextColor=255\nCatBkgColor=-1\nSelTextColor=0\n";
  }
  GridColours expected;
  expected.text = 255;
  expected.selectedText = 0;
  EXPECT_EQ(GridColours::Load(ini.c_str()), expected);
}

TEST_F(GridColoursTest, TheSixColoursAreWrittenAsDecimalNumbersAndReadBack) {
  GridColours colours;
  colours.tree = 0x123456;  // not kept
  colours.text = RGB(1, 2, 3);
  colours.categoryBackground = RGB(255, 255, 255);
  ASSERT_TRUE(colours.Save(ini.c_str()));
  EXPECT_EQ(Read(),
            "[PropGridSettings]\r\nTextColor=197121\r\nCatBkgColor=16777215\r\nCatTextColor=16777215\r\n"
            "SelBkgColor=16711680\r\nSelTextColor=16777215\r\nDsblTextColor=8421504\r\n");
  GridColours read = GridColours::Load(ini.c_str());
  EXPECT_EQ(read.tree, 0xC0C0C0u);
  read.tree = colours.tree;
  EXPECT_EQ(read, colours);
}

}  // namespace

namespace {

TEST(GridDrawing, ValuesAreColouredByTheirType) {
  using qv::propgrid::CPropertyGridRows;
  const COLORREF row = 0x00123456, text = 0x00654321;
  struct Case {
    int kind;
    COLORREF colour;
  };
  for (const Case& c :
       {Case{0, 0x00FF0000}, Case{7, 0x000000FF}, Case{27, 0x000000FF}, Case{8, 0x00FF0000}, Case{29, 0x00FF0000},
        Case{9, 0}, Case{31, 0}, Case{44, text}, Case{51, text}, Case{48, 0x0000C000}, Case{2, row}, Case{12, row}})
    EXPECT_EQ(CPropertyGridRows::ValueTextColour(c.kind, row, text), c.colour) << c.kind;
}

}  // namespace

namespace {

TEST(GridCheckBoxes, APressFlipsTheValueToTheOtherOfItsPair) {
  using qv::propgrid::CPropertyGridRows;
  struct Case {
    const char* value;
    bool pair, checked;
    const char* flipped;
  };
  for (const Case& c : {Case{"1", true, true, "0"}, Case{"0", true, false, "1"}, Case{"true", true, true, "false"},
                        Case{"false", true, false, "true"}, Case{"Enabled", true, true, "Disabled"},
                        Case{"Disabled", true, false, "Enabled"}, Case{"yes", false, true, "yes"},
                        Case{"", false, true, ""}, Case{"TRUE", false, true, "TRUE"}}) {
    EXPECT_EQ(CPropertyGridRows::IsCheckValue(c.value), c.pair) << c.value;
    EXPECT_EQ(CPropertyGridRows::IsCheckedValue(c.value), c.checked) << c.value;
    EXPECT_EQ(CPropertyGridRows::ToggledCheckValue(c.value), c.flipped) << c.value;
  }
}

}  // namespace

namespace {

// A tree read again by the grid manager stands on the line it was last
// left on, though another tree was left on another line meanwhile; a tree
// never left on a line stands where the grid was last left.
using GridTreeRowTest = GridLinesTest;

TEST_F(GridTreeRowTest, ATreeReadAgainStandsOnTheLineItWasLastLeftOn) {
  CProperty first(0, "First", nullptr, 1), second(0, "Second", nullptr, 1), third(0, "Third", nullptr, 1);
  for (CProperty* tree : {&first, &second, &third})
    for (const char* name : {"One", "Two", "Three", "Four"}) tree->AddChildProperty(name, name, 1, 0);
  auto refresh = [&](CProperty& tree) {
    manager->SetCurrentTree(&tree);
    rows->SetLoaded(FALSE);
    manager->RefreshGrid(2);
    EXPECT_EQ(rows->GetRootProperty(), &tree);
    return rows->GetRowIndex(rows->GetSelectedRow());
  };
  EXPECT_EQ(first.GetRememberedRow(), -1);
  refresh(first);
  rows->SelectRow(rows->GetRowItem(3));
  EXPECT_EQ(first.GetRememberedRow(), 3);
  refresh(second);
  rows->SelectRow(rows->GetRowItem(1));
  EXPECT_EQ(second.GetRememberedRow(), 1);
  struct Case {
    CProperty* tree;
    int line;
  };
  const Case cases[] = {{&first, 3}, {&second, 1}, {&third, 1}, {&first, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tree->GetName().GetString());
    EXPECT_EQ(refresh(*c.tree), c.line);
  }
  manager->SetCurrentTree(nullptr);
  rows->LoadProperties(nullptr);
}

}  // namespace
