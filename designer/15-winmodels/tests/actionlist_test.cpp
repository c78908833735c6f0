// The undo and redo list of the tool bar: its entries, rows, selection,
// count text and the clicks that run the steps or close it.
#include <gtest/gtest.h>

#include "qvundo/actionhistory.h"
#include "qvwinmodels/actionlist.h"

using qv::windows::CActionListModel;

namespace {

class CCounter : public CActionBase {
 public:
  CCounter(int& value, int type) : m_value(value) {
    m_nType = type;
    Init();
  }
  void Init() override {}
  BOOL Undo() override {
    --m_value;
    return TRUE;
  }
  BOOL Redo() override {
    ++m_value;
    return TRUE;
  }

 private:
  int& m_value;
};

void Record(CActionHistory& history, int& value, int type) {
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CCounter>(value, type));
  ++value;
  history.AddStep(std::move(step), 1);
}

TEST(ActionList, SevenStepsShowFiveRowsAndAScrollBar) {
  CActionHistory history;
  int value = 0;
  for (int i = 0; i < 7; ++i) Record(history, value, i % 2 ? ACTION_MOVE_OBJECTS : ACTION_TEXT);
  CActionListModel list(&history, 1);
  ASSERT_EQ(list.GetNames().size(), 7u);
  EXPECT_EQ(list.GetNames().front(), "Text");  // newest first
  EXPECT_EQ(list.GetNames()[1], "Move Objects");
  EXPECT_EQ(list.GetVisibleRows(), 5);
  EXPECT_TRUE(list.HasScrollBar());
  // Scrolling with the strip keeps the list open.
  EXPECT_EQ(list.OnLeftButtonUp(CActionListModel::Place::kList),
            CActionListModel::Outcome::kStayOpen);  // the opening press
  EXPECT_EQ(list.OnLeftButtonUp(CActionListModel::Place::kScrollStrip), CActionListModel::Outcome::kStayOpen);
}

TEST(ActionList, TheThirdEntrySelectsThreeAndAClickUndoesTheThreeNewestSteps) {
  CActionHistory history;
  int value = 0;
  for (int i = 0; i < 4; ++i) Record(history, value, ACTION_TEXT);
  CActionListModel list(&history, 1);
  EXPECT_EQ(list.GetCountText(), "Undo 0 action");
  list.HoverEntry(2);
  EXPECT_EQ(list.GetSelectedCount(), 3);
  EXPECT_TRUE(list.IsSelected(0));
  EXPECT_FALSE(list.IsSelected(3));
  EXPECT_EQ(list.GetCountText(), "Undo 3 actions");
  list.HoverEntry(-1);  // outside every entry: the selection stays
  EXPECT_EQ(list.GetSelectedCount(), 3);
  // The release of the opening press does nothing; the next click decides.
  EXPECT_EQ(list.OnLeftButtonUp(CActionListModel::Place::kList), CActionListModel::Outcome::kStayOpen);
  ASSERT_EQ(list.OnLeftButtonUp(CActionListModel::Place::kList), CActionListModel::Outcome::kRunAndClose);
  EXPECT_EQ(list.Run(), 3);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(history.GetRedoCount(), 3);
  CActionListModel redo(&history, 0);
  redo.HoverEntry(9);  // past the end: the last entry
  EXPECT_EQ(redo.GetCountText(), "Redo 3 actions");
}

TEST(ActionList, AClickOutsideClosesWithNothingRun) {
  CActionHistory history;
  int value = 0;
  Record(history, value, ACTION_TEXT);
  CActionListModel list(&history, 1);
  list.HoverEntry(0);
  list.OnLeftButtonUp(CActionListModel::Place::kList);
  EXPECT_EQ(list.OnLeftButtonUp(CActionListModel::Place::kOutside), CActionListModel::Outcome::kClose);
  EXPECT_EQ(value, 1);
  // Nothing selected: a run does nothing.
  CActionListModel empty(&history, 1);
  EXPECT_EQ(empty.Run(), 0);
  CActionListModel none(nullptr, 0);
  EXPECT_TRUE(none.GetNames().empty());
}

}  // namespace
