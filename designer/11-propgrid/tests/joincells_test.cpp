// Join cells of the grid without a window: the value buttons under a
// press, what the join editor opens with for each request, and the join it
// gives back taken into the object as one undo step (the same join again,
// a cancelled map and a typed join out of range change nothing).
#include "qvpropgrid/joincells.h"

#include <gtest/gtest.h>

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid::testing;
using qv::propgrid::CPropertyGridRows;
using qv::propgrid::GridRow;
using qv::propgrid::JoinBoxResult;
using qv::propgrid::JoinBoxSettings;
using qv::propgrid::JoinRequest;

class JoinCellsView : public CPropertyGridRows::IView {
 public:
  void RowsChanged() override {}
  void RowChanged(int) override {}
  void ShowHelp(const CString&) override {}
  void SelectRow(int) override {}
  void ExpansionChanged() override {}
};

class JoinCellsTest : public GridRowsFixture<JoinCellsView> {
 protected:
  // The first join row of a button whose key names a join.
  int ButtonJoinRow(CDrawObj*& button) {
    button = Make(20);
    Show(button);
    manager->RefreshGrid(2);
    for (int i = 0; i < rows->GetRowCount(); ++i) {
      const GridRow& row = rows->Rows()[static_cast<size_t>(i)];
      if (row.control == qv::propgrid::kControlJoin && row.editable && row.property &&
          row.property->GetKey().Find("Join") >= 0)
        return i;
    }
    return -1;
  }
  CString Value(int index) const { return rows->Rows()[static_cast<size_t>(index)].value; }
};

TEST(JoinCellButtons, TheButtonsSitAtTheCellsRightEndTheFirstRightmost) {
  struct Case {
    int x, button;
  };
  // A cell ending at 200 with buttons 17 pixels wide.
  const Case cases[] = {{199, 1}, {183, 1}, {182, 2}, {166, 2}, {165, 3}, {149, 3}, {148, 0}, {200, 0}, {10, 0}};
  for (const Case& c : cases) EXPECT_EQ(qv::propgrid::JoinButtonAt(c.x, 200, 17), c.button) << c.x;
  EXPECT_EQ(qv::propgrid::JoinButtonAt(199, 200, 0), 0);
  EXPECT_EQ(qv::propgrid::RequestOfButton(1), JoinRequest::kList);
  EXPECT_EQ(qv::propgrid::RequestOfButton(2), JoinRequest::kMap);
  EXPECT_EQ(qv::propgrid::RequestOfButton(3), JoinRequest::kNextFreeJoin);
  EXPECT_EQ(qv::propgrid::RequestOfButton(0), JoinRequest::kNumber);
}

TEST_F(JoinCellsTest, EachRequestOpensTheEditorItsWay) {
  CDrawObj* button = nullptr;
  const int index = ButtonJoinRow(button);
  ASSERT_GE(index, 0);
  struct Case {
    JoinRequest request;
    bool listMode;
    int action;
  };
  // The shipped panel describes digital joins: the list is offered for
  // digital rows. (An analog row of it has none, and the list request
  // types a number there.)
  const bool described = rows->Rows()[static_cast<size_t>(index)].property->GetKind() == 8 ||
                         rows->Rows()[static_cast<size_t>(index)].property->GetKind() == 28 ||
                         rows->Rows()[static_cast<size_t>(index)].property->GetKind() == 29;
  const Case cases[] = {
      {JoinRequest::kNumber, false, 0},
      {JoinRequest::kList, described, described ? 1 : 0},
      {JoinRequest::kMap, false, 1},
      {JoinRequest::kNextFreeJoin, false, 2},
  };
  for (const Case& c : cases) {
    JoinBoxSettings settings;
    ASSERT_TRUE(qv::propgrid::GetJoinBoxSettings(*rows, index, c.request, settings));
    EXPECT_EQ(settings.listMode, c.listMode);
    EXPECT_EQ(settings.action, c.action);
    EXPECT_EQ(settings.object, button);
    EXPECT_EQ(settings.document, document.get());
    EXPECT_EQ(settings.noDescriptions, !described);
  }
  // A row that is no join row opens nothing.
  JoinBoxSettings settings;
  EXPECT_FALSE(qv::propgrid::GetJoinBoxSettings(*rows, 0, JoinRequest::kNumber, settings));
  EXPECT_FALSE(qv::propgrid::GetJoinBoxSettings(*rows, 9999, JoinRequest::kNumber, settings));
}

TEST_F(JoinCellsTest, AJoinFromTheEditorGoesToTheObjectAsOneUndoStep) {
  CDrawObj* button = nullptr;
  int index = ButtonJoinRow(button);
  ASSERT_GE(index, 0);
  JoinBoxSettings settings;
  ASSERT_TRUE(qv::propgrid::GetJoinBoxSettings(*rows, index, JoinRequest::kNumber, settings));
  const int before = settings.join;
  const int chosen = before + 41;
  CPropertyGridRows::RowPlace place;
  ASSERT_TRUE(qv::propgrid::CommitJoinBox(*rows, index, JoinBoxResult{chosen, false, false}, &place));
  EXPECT_EQ(UndoSteps(), 1);
  rows->ReadRowsAgain(place);
  index = rows->FindRowById(place.id, place.item);
  ASSERT_GE(index, 0);
  CString expected;
  expected.Format("%d", chosen);
  EXPECT_EQ(Value(index), expected);

  // The same join again, a cancelled map (-1) and a typed join out of
  // range change nothing; only the range is told.
  EXPECT_FALSE(qv::propgrid::CommitJoinBox(*rows, index, JoinBoxResult{chosen, false, true}, &place));
  EXPECT_FALSE(qv::propgrid::CommitJoinBox(*rows, index, JoinBoxResult{-1, false, false}, &place));
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_FALSE(qv::propgrid::CommitJoinBox(*rows, index, JoinBoxResult{123456, false, true}, &place));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "Invalid entry - valid entries range from 0 to 99999");
  EXPECT_EQ(Value(index), expected);
  EXPECT_EQ(UndoSteps(), 1);

  const int id = rows->Rows()[static_cast<size_t>(index)].property->GetPropertyId();
  page->Undo();
  Show(button);
  manager->RefreshGrid(2);
  index = -1;
  for (int i = 0; i < rows->GetRowCount() && index < 0; ++i)
    if (rows->Rows()[static_cast<size_t>(i)].property &&
        rows->Rows()[static_cast<size_t>(i)].property->GetPropertyId() == id)
      index = i;
  ASSERT_GE(index, 0) << rows->GetRowCount();
  CString old;
  old.Format("%d", before);
  EXPECT_EQ(Value(index), old);
}

TEST_F(JoinCellsTest, AJoinShownByItsDescriptionIsTakenAsItsNumber) {
  CDrawObj* button = Make(20);
  Show(button);
  manager->RefreshGrid(2);
  int index = -1;
  for (int i = 0; i < rows->GetRowCount() && index < 0; ++i) {
    const GridRow& row = rows->Rows()[static_cast<size_t>(i)];
    if (row.control == qv::propgrid::kControlJoin && row.editable && row.property &&
        (row.property->GetKind() == 8 || row.property->GetKind() == 28 || row.property->GetKind() == 29))
      index = i;
  }
  ASSERT_GE(index, 0) << "no digital join row";
  const int id = rows->Rows()[static_cast<size_t>(index)].property->GetPropertyId();
  // The shipped panel describes digital joins 17901-17903; a described
  // join shows as its description.
  CPropertyGridRows::RowPlace place;
  ASSERT_TRUE(qv::propgrid::CommitJoinBox(*rows, index, JoinBoxResult{17902, true, false}, &place));
  rows->ReadRowsAgain(place);
  index = rows->FindRowById(id, place.item);
  ASSERT_GE(index, 0);
  ASSERT_EQ(Value(index), "System Sound Mute");
  const int steps = UndoSteps();
  // The editor opens on the join's number, so the same join again changes
  // nothing.
  JoinBoxSettings settings;
  ASSERT_TRUE(qv::propgrid::GetJoinBoxSettings(*rows, index, JoinRequest::kList, settings));
  EXPECT_EQ(settings.join, 17902);
  EXPECT_FALSE(qv::propgrid::CommitJoinBox(*rows, index, JoinBoxResult{17902, true, false}, &place));
  EXPECT_EQ(UndoSteps(), steps);

  struct Case {
    const char* text;  // put into the cell
    int join;          // the button's join afterwards
    const char* shown;
  };
  const Case cases[] = {
      {"System Sound Feedback", 17901, "System Sound Feedback"},
      {"17903", 17903, "System Sound Mute Key Click"},
      {"41", 41, "41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(rows->ApplyRowValue(index, c.text, &place));
    rows->ReadRowsAgain(place);
    index = rows->FindRowById(id, place.item);
    ASSERT_GE(index, 0);
    EXPECT_EQ(button->GetMainJoin(), c.join);
    EXPECT_EQ(Value(index), c.shown);
  }
  EXPECT_EQ(UndoSteps(), steps + 3);
}

}  // namespace
