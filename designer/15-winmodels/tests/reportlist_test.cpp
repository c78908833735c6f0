// The report list's decisions: the clicked column, where a label edit
// goes, the text an edit ends with, and how each row is drawn.
#include "qvwinmodels/reportlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qv::windows::CListCtrlExModel;

// Ten pixels a character.
int Width(const CString& text) { return text.GetLength() * 10; }

// A click exactly on a right edge belongs to the next column. Widths 50, 60 and 70 put the edges
// at 50, 110 and 180, so x 49 gives column 0, x 50 gives 1 and x 110 gives 2. From 180 on the
// result is 3, the number of columns and so no column's index, while a negative x still falls in
// column 0.
TEST(ReportListModel, TheClickedColumnIsTheFirstWhoseRightEdgeLiesBeyondTheClick) {
  const std::vector<int> widths = {50, 60, 70};
  const struct {
    int x;
    int column;
  } cases[] = {{0, 0}, {49, 0}, {50, 1}, {109, 1}, {110, 2}, {179, 2}, {180, 3}, {-5, 0}};
  CListCtrlExModel model;
  for (const auto& c : cases) {
    model.OnLButtonDown(c.x, widths);
    EXPECT_EQ(model.GetClickedColumn(), c.column) << c.x;
  }
  // With no columns at all the count is 0, so the result is 0 as well.
  model.OnLButtonDown(10, {});
  EXPECT_EQ(model.GetClickedColumn(), 0);
}

TEST(ReportListModel, AnEditInAnotherColumnGoesToTheParentAsMessage5111) {
  CListCtrlExModel model;
  std::vector<std::pair<UINT, WPARAM>> sent;
  auto send = [&](UINT message, WPARAM wParam) { sent.emplace_back(message, wParam); };
  // The third column of item 4: the list's own edit is cancelled.
  model.OnLButtonDown(115, {50, 60, 70});
  // The call gets no column: it uses the one left by the last OnLButtonDown. Here x 115 lies past
  // the edge at 110 and before the one at 180, which is column 2.
  EXPECT_TRUE(model.OnBeginLabelEdit(4, send));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 5111u);
  // The item goes in the high word and the column in the low word: item 4, column 2 is 4 * 65536 +
  // 2 = 262146.
  EXPECT_EQ(sent[0].second, 4u * 65536u + 2u);
  EXPECT_EQ(model.GetEditItem(), 4);
  // The first column edits in place and tells the parent nothing.
  model.OnLButtonDown(20, {50, 60, 70});
  EXPECT_FALSE(model.OnBeginLabelEdit(7, send));
  EXPECT_EQ(sent.size(), 1u);
  // An edit in place leaves the remembered item alone, so it is still 4 and not 7.
  EXPECT_EQ(model.GetEditItem(), 4);
}

TEST(ReportListModel, AnEndedEditStoresItsTextAndACancelledOneNothing) {
  CListCtrlExModel model;
  std::vector<std::string> stored;
  auto set = [&](int item, int subItem, const CString& text) {
    stored.push_back(std::to_string(item) + "/" + std::to_string(subItem) + "=" + text.GetString());
  };
  const CString text = "Lobby";
  EXPECT_EQ(model.OnEndLabelEdit(3, 0, &text, set), 0);
  // A null text stands for a cancelled edit. The result is 0 as for a stored one, so what was
  // stored is the thing to compare.
  EXPECT_EQ(model.OnEndLabelEdit(3, 0, nullptr, set), 0);
  EXPECT_EQ(stored, std::vector<std::string>{"3/0=Lobby"});
}

TEST(ReportListModel, RowsAreHighlightedWhenSelectedAndShownOrDropTargets) {
  CListCtrlExModel::Colours colours;
  colours.window = RGB(250, 250, 250);
  colours.windowText = RGB(1, 2, 3);
  colours.highlight = RGB(10, 20, 200);
  colours.highlightText = RGB(255, 255, 0);
  CListCtrlExModel model(colours);
  using State = CListCtrlExModel::RowState;
  const struct {
    // The five flags are given by position: selected, drop target, focused item, control has the
    // focus, selection shown always.
    State state;
    bool highlighted;
    bool focusRect;
  } cases[] = {
      {{true, false, false, true, false}, true, false},    // selected, the control has the focus
      {{true, false, false, false, true}, true, false},    // selected, shown always
      {{true, false, false, false, false}, false, false},  // selected, neither
      {{false, true, false, false, false}, true, false},   // drop target
      {{false, false, true, true, false}, false, true},    // focused item in the focus window
      {{false, false, true, false, true}, false, false},   // focused item, focus elsewhere
  };
  for (const auto& c : cases) {
    // The columns are left empty, so the plan here is about the row alone: its fill, text colour
    // and focus rectangle.
    const auto plan = model.PlanRow(CRect(0, 0, 200, 18), c.state, {}, Width);
    EXPECT_EQ(plan.highlighted, c.highlighted);
    EXPECT_EQ(plan.fill, c.highlighted ? colours.highlight : colours.window);
    EXPECT_EQ(plan.textColour, c.highlighted ? colours.highlightText : colours.windowText);
    EXPECT_EQ(plan.focusRect, c.focusRect);
  }
}

// At ten pixels a character the clipped texts can be worked out. "Main..." takes 70 of the 76
// pixels between 2 and 78, and one more character would take 80. In the 60 pixel columns 48 remain
// after 6 on either side, so "a..." with 40 fits and five characters with 50 do not.
TEST(ReportListModel, CellsAreClippedWithAnEllipsisAndOnlyWholeTextsFollowTheirAlignment) {
  CListCtrlExModel model;
  model.m_nStateIconOffset = 20;
  using Column = CListCtrlExModel::Column;
  const std::vector<Column> columns = {
      {"Main page", CRect(0, 0, 100, 18), CListCtrlExModel::kFormatLeft},  // 80 wide after the icon offset
      {"42", CRect(100, 0, 160, 18), CListCtrlExModel::kFormatRight},
      {"a long name", CRect(160, 0, 220, 18), CListCtrlExModel::kFormatRight},  // clipped: drawn left
      {"mid", CRect(220, 0, 300, 18), CListCtrlExModel::kFormatCenter},
      {"centre text", CRect(300, 0, 360, 18), CListCtrlExModel::kFormatCenter},  // clipped: drawn left
  };
  const auto plan = model.PlanRow(CRect(0, 0, 360, 18), {}, columns, Width);
  // The loop below indexes the expected rows with the plan's cell count, so a wrong count has to
  // stop the test here.
  ASSERT_EQ(plan.cells.size(), 5u);
  const unsigned line = CListCtrlExModel::kSingleLine | CListCtrlExModel::kNoPrefix | CListCtrlExModel::kVCenter;
  const struct {
    const char* text;
    unsigned flags;
    CRect rect;
  } expected[] = {
      {"Main...", line | CListCtrlExModel::kLeft, CRect(2, 0, 78, 18)},
      {"42", line | CListCtrlExModel::kRight, CRect(106, 0, 154, 18)},
      {"a...", line | CListCtrlExModel::kLeft, CRect(166, 0, 214, 18)},
      {"mid", line | CListCtrlExModel::kCenter, CRect(226, 0, 294, 18)},
      {"c...", line | CListCtrlExModel::kLeft, CRect(306, 0, 354, 18)},
  };
  for (size_t i = 0; i < plan.cells.size(); ++i) {
    EXPECT_EQ(plan.cells[i].text, expected[i].text) << i;
    EXPECT_EQ(plan.cells[i].flags, expected[i].flags) << i;
    EXPECT_EQ(plan.cells[i].rect, expected[i].rect) << i;
  }
}

TEST(ReportListModel, TheControlAddsOwnerDrawingAndAlwaysShownSelection) {
  // The style passed in is kept and the two bits are added to it: 0x0001 becomes 0x0409.
  EXPECT_EQ(CListCtrlExModel::PreSubclassStyles(0x0001), 0x0001u | 0x0400u | 0x0008u);
}

}  // namespace
