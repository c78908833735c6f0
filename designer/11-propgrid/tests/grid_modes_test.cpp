// The modes of an object's state groups from the grid's rows: added at the
// lowest free number, deleted one by one or all at once, each one undo
// step, with the messages and questions the designer meets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/propstate.h"
#include "qvpropgrid/gridcommands.h"
#include "qvui/msgbox.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;

class GridModesTest : public GridRowsFixture<SilentRowsView> {
 protected:
  void SetUp() override {
    GridRowsFixture<SilentRowsView>::SetUp();
    commands = std::make_unique<CGridCommands>(*rows, *manager, clipboard);
    button = Make(20);
    ASSERT_NE(button, nullptr);
    Show(button);
    manager->RefreshGrid(2);
    ASSERT_GE(rows->FindRowById(3900, 0), 0) << "the inactive state's mode list";
  }
  void TearDown() override {
    commands.reset();
    GridRowsFixture<SilentRowsView>::TearDown();
  }
  // Selects the row of the id and item as a click on it does.
  bool Select(int id, int item) {
    const int index = rows->FindRowById(id, item);
    if (index < 0) return false;
    rows->SelectTreeItem(index);
    rows->SelectRow(index);
    return true;
  }
  std::vector<int> Modes(const CDrawObjPropStateList* list) const {
    std::vector<int> modes;
    for (INT_PTR i = 0; list && i < list->GetCount(); ++i)
      modes.push_back(list->GetStateAt(static_cast<int>(i))->GetMode());
    return modes;
  }
  std::vector<int> InactiveModes() const { return Modes(button->GetInactiveStateList()); }
  // The modes the grid lists below the inactive state's mode list.
  std::vector<int> ModeRows() const {
    std::vector<int> modes;
    for (const GridRow& row : rows->Rows())
      if (row.property && row.property->GetPropertyId() == 3901 && row.property->GetDisplayName().Left(5) == "#Mode")
        modes.push_back(row.property->GetItemNumber());
    return modes;
  }
  void SetModeJoin(int join) {
    const int index = rows->FindRowById(1001, 0);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(rows->CommitRowValue(index, std::to_string(join).c_str()));
    ASSERT_EQ(button->m_nInactiveModeJoin, join);
  }
  bool AddMode() { return Select(3900, 0) && commands->AddMode(); }
  bool DeleteMode(int mode) { return Select(3901, mode) && commands->DeleteMode(); }
  std::vector<int> MenuIds() {
    std::vector<int> ids;
    for (const GridMenuEntry& entry : commands->BuildMenu())
      if (entry.id == kGridCmdAddMode || entry.id == kGridCmdDeleteMode || entry.id == kGridCmdDeleteAllModes)
        ids.push_back(entry.enabled ? entry.id : -entry.id);
    return ids;
  }

  PropertyClipboard clipboard;
  std::unique_ptr<CGridCommands> commands;
  CDrawObj* button = nullptr;
};

TEST_F(GridModesTest, AModeNeedsTheModeJoinAndTakesTheLowestFreeNumber) {
  // Without a mode join the entry is grayed and the command says why.
  ASSERT_TRUE(Select(3900, 0));
  EXPECT_EQ(MenuIds(), (std::vector<int>{-kGridCmdAddMode, -kGridCmdDeleteAllModes}));
  const int steps = UndoSteps();
  EXPECT_FALSE(commands->AddMode());
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't add mode. Analog Mode Join is 0."});
  EXPECT_EQ(InactiveModes(), std::vector<int>{0});
  EXPECT_EQ(UndoSteps(), steps);

  SetModeJoin(12);
  ASSERT_TRUE(Select(3900, 0));
  EXPECT_EQ(MenuIds(), (std::vector<int>{kGridCmdAddMode, -kGridCmdDeleteAllModes}));
  // A closed mode list opens, so the new mode is seen.
  rows->SetRowCollapsed(rows->FindRowById(3900, 0), true);
  const int before = UndoSteps();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(AddMode()) << i;
  EXPECT_FALSE(rows->Rows()[static_cast<size_t>(rows->FindRowById(3900, 0))].collapsed);
  EXPECT_EQ(InactiveModes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(ModeRows(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(UndoSteps(), before + 5);

  // Modes 1, 2 and 5 left: the next one is 3.
  messages.answer = IDYES;
  ASSERT_TRUE(DeleteMode(3));
  ASSERT_TRUE(DeleteMode(4));
  EXPECT_EQ(messages.asked, std::vector<std::string>(2, "This will delete this Mode permanently. Proceed?"));
  EXPECT_EQ(InactiveModes(), (std::vector<int>{0, 1, 2, 5}));
  ASSERT_TRUE(AddMode());
  EXPECT_EQ(InactiveModes(), (std::vector<int>{0, 1, 2, 3, 5}));
  EXPECT_EQ(ModeRows(), (std::vector<int>{1, 2, 3, 5}));

  // Undo takes the added mode back, with its rows once they are read again.
  page->Undo();
  EXPECT_EQ(InactiveModes(), (std::vector<int>{0, 1, 2, 5}));
  manager->RebuildObjectRows(button);
  manager->RefreshGrid(2);
  EXPECT_EQ(ModeRows(), (std::vector<int>{1, 2, 5}));
}

TEST_F(GridModesTest, ADeletedModeShowsTheModeBelowItAndNoIsNoChange) {
  SetModeJoin(7);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(AddMode());
  messages.answer = IDYES;
  ASSERT_TRUE(DeleteMode(2));
  ASSERT_TRUE(DeleteMode(4));
  EXPECT_EQ(InactiveModes(), (std::vector<int>{0, 1, 3, 5}));
  // Modes 1 and 3 are there: deleting 5 shows 3, deleting 1 shows 0.
  ASSERT_TRUE(DeleteMode(5));
  EXPECT_EQ(button->m_nCurrentInactiveKey, 3);
  ASSERT_TRUE(DeleteMode(1));
  EXPECT_EQ(button->m_nCurrentInactiveKey, 0);
  EXPECT_EQ(InactiveModes(), (std::vector<int>{0, 3}));
  EXPECT_EQ(ModeRows(), std::vector<int>{3});

  // A mode's row offers its deletion; answered No, nothing changes.
  ASSERT_TRUE(Select(3901, 3));
  EXPECT_EQ(MenuIds(), std::vector<int>{kGridCmdDeleteMode});
  messages.answer = IDNO;
  const int steps = UndoSteps();
  EXPECT_FALSE(commands->DeleteMode());
  EXPECT_EQ(UndoSteps(), steps);
  EXPECT_EQ(InactiveModes(), (std::vector<int>{0, 3}));
}

TEST_F(GridModesTest, AllModesOfAGroupGoAtOnceAndTheNormalStateStays) {
  SetModeJoin(3);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(AddMode());
  ASSERT_TRUE(Select(3900, 0));
  EXPECT_EQ(MenuIds(), (std::vector<int>{kGridCmdAddMode, kGridCmdDeleteAllModes}));
  messages.answer = IDYES;
  const int steps = UndoSteps();
  ASSERT_TRUE(commands->DeleteAllModes());
  EXPECT_EQ(messages.asked, std::vector<std::string>{"This will delete All Modes in this state permanently. Proceed?"});
  EXPECT_EQ(InactiveModes(), std::vector<int>{0});
  EXPECT_TRUE(ModeRows().empty());
  EXPECT_EQ(button->m_nCurrentInactiveKey, 0);
  EXPECT_EQ(UndoSteps(), steps + 1);
  // Only the normal state left: nothing is asked, nothing happens.
  messages.asked.clear();
  ASSERT_TRUE(Select(3900, 0));
  EXPECT_FALSE(commands->DeleteAllModes());
  EXPECT_TRUE(messages.asked.empty());
  page->Undo();
  EXPECT_EQ(InactiveModes(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(GridModesTest, NinetyNineModesAreTheMostAndTwoObjectsOfferNoModeEntries) {
  SetModeJoin(9);
  for (int mode = 1; mode <= 99; ++mode) button->AddPropState(mode);
  messages.texts.clear();
  EXPECT_FALSE(AddMode());
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Maximum number of modes reached."});
  EXPECT_EQ(InactiveModes().size(), 100u);

  CDrawObj* other = Make(20);
  ASSERT_NE(other, nullptr);
  manager->SetSelectedObjects({button, other});
  ASSERT_TRUE(Select(3900, 0));
  EXPECT_TRUE(MenuIds().empty());
}

TEST_F(GridModesTest, TheActiveGroupUsesTheActiveModeJoinAndList) {
  const int list = rows->FindRowById(3900 + 3000, 0);
  ASSERT_GE(list, 0) << "the active state's mode list";
  const int join = rows->FindRowById(1001 + 3000, 0);
  ASSERT_GE(join, 0);
  // With the states kept apart, the inactive join does not open the
  // active group's modes.
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(2, 0), "No"));
  ASSERT_EQ(button->m_bSyncStates, 0);
  SetModeJoin(4);
  ASSERT_EQ(button->m_nActiveModeJoin, 0);
  ASSERT_TRUE(Select(3900 + 3000, 0));
  messages.texts.clear();
  EXPECT_FALSE(commands->AddMode());
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't add mode. Analog Mode Join is 0."});
  ASSERT_TRUE(rows->CommitRowValue(rows->FindRowById(1001 + 3000, 0), "8"));
  ASSERT_EQ(button->m_nActiveModeJoin, 8);
  ASSERT_TRUE(Select(3900 + 3000, 0));
  ASSERT_TRUE(commands->AddMode());
  EXPECT_EQ(Modes(button->GetActiveStateList()), (std::vector<int>{0, 1}));
  EXPECT_EQ(InactiveModes(), std::vector<int>{0});
  messages.answer = IDYES;
  ASSERT_TRUE(Select(3901 + 3000, 1));
  ASSERT_TRUE(commands->DeleteMode());
  EXPECT_EQ(Modes(button->GetActiveStateList()), std::vector<int>{0});
}

}  // namespace

namespace {

TEST_F(GridModesTest, AModeRowPastedOntoAnotherObjectsModeListAddsTheModeWithItsValuesAsOneStep) {
  SetModeJoin(12);
  ASSERT_TRUE(AddMode());
  ASSERT_TRUE(AddMode());
  ASSERT_EQ(InactiveModes(), (std::vector<int>{0, 1, 2}));
  // Mode 2's text, typed into its row.
  auto textRow = [&](int mode) {
    for (int i = 0; i < rows->GetRowCount(); ++i) {
      const GridRow* row = rows->GetRow(i);
      if (row && row->property && row->property->GetPropertyId() == 1401 && row->property->GetItemNumber() == mode)
        return i;
    }
    return -1;
  };
  ASSERT_GE(textRow(2), 0);
  ASSERT_TRUE(rows->CommitRowValue(textRow(2), "Night"));
  ASSERT_EQ(button->GetInactiveStateList()->FindState(2)->GetText(), "Night");
  ASSERT_TRUE(Select(3901, 2));
  ASSERT_TRUE(commands->Copy());

  // Another button without modes: its mode list takes the copied mode.
  CDrawObj* other = Make(20);
  ASSERT_NE(other, nullptr);
  Show(other);
  manager->RefreshGrid(2);
  ASSERT_TRUE(Select(3900, 0));
  ASSERT_TRUE(commands->CanPaste());
  const int steps = UndoSteps();
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(Modes(other->GetInactiveStateList()), (std::vector<int>{0, 2}));
  ASSERT_NE(other->GetInactiveStateList()->FindState(2), nullptr);
  EXPECT_EQ(other->GetInactiveStateList()->FindState(2)->GetText(), "Night");
  EXPECT_EQ(ModeRows(), std::vector<int>{2});
  ASSERT_GE(textRow(2), 0);
  EXPECT_EQ(rows->GetRow(textRow(2))->value, "Night");
  EXPECT_EQ(UndoSteps(), steps + 1);
  // Pasted again, the mode is there: its values are pasted into it.
  ASSERT_TRUE(rows->CommitRowValue(textRow(2), "Day"));
  ASSERT_TRUE(Select(3900, 0));
  ASSERT_TRUE(commands->Paste());
  EXPECT_EQ(Modes(other->GetInactiveStateList()), (std::vector<int>{0, 2}));
  EXPECT_EQ(other->GetInactiveStateList()->FindState(2)->GetText(), "Night");

  // Undone: the second paste, then the added mode goes.
  page->Undo();
  EXPECT_EQ(other->GetInactiveStateList()->FindState(2)->GetText(), "Day");
  page->Undo();
  page->Undo();
  EXPECT_EQ(Modes(other->GetInactiveStateList()), std::vector<int>{0});
  EXPECT_TRUE(messages.texts.empty());
}

// A mode row shows the mode its state's list has selected, and applying it
// selects its mode in that list: the highlighted states' lists too.
TEST_F(GridModesTest, AModeRowShowsAndSelectsTheModeOfItsStatesList) {
  SetModeJoin(12);
  ASSERT_TRUE(AddMode());
  ASSERT_TRUE(AddMode());
  ASSERT_NE(button->GetActiveStateList(), nullptr);
  for (int mode : {1, 2}) {
    auto* state = new CButtonPropState();
    state->SetMode(mode);
    button->GetActiveStateList()->AddState(state);
  }
  // Both highlighted lists, each of modes 0, 1 and 2.
  const auto highlighted = [](bool active) {
    auto list = std::make_unique<CDrawObjPropStateList>(active);
    for (int mode : {0, 1, 2}) {
      auto* state = new CButtonPropState();
      state->SetMode(mode);
      list->AddState(state);
    }
    return list;
  };
  button->SetHighlightedInactiveStateList(highlighted(false));
  button->SetHighlightedActiveStateList(highlighted(true));
  manager->SetNavigation(1);
  struct Case {
    int state;
    int CDrawObj::*key;
  };
  const Case cases[] = {{1, &CDrawObj::m_nCurrentInactiveKey},
                        {2, &CDrawObj::m_nCurrentActiveKey},
                        {3, &CDrawObj::m_nCurrentHighlightedInactiveKey},
                        {4, &CDrawObj::m_nCurrentHighlightedActiveKey}};
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    CProperty row;
    row.SetPropertyId(3901 + CPropertyGridManager::GetStateOffset(c.state));
    row.SetStateNumber(c.state);
    row.SetOwningObject(button);
    row.SetRoot(manager->GetCurrentTree());
    for (int mode : {2, 1}) {
      row.SetItemNumber(mode);
      manager->ApplyPropertyValue(button, &row, document.get(), 1, c.state, 1);
      EXPECT_EQ(button->*c.key, mode);
      row.SetSelectedIndex(-1);
      manager->ReadPropertyValue(button, &row, document.get(), 1, c.state);
      EXPECT_EQ(row.GetSelectedIndex(), mode);
    }
  }
}

// A mode's row opened by the designer is open again when its object is
// shown again after another one, as any other group; one closed again
// stays closed.
TEST_F(GridModesTest, AModeRowOpenedIsOpenAgainWhenItsObjectIsShownAgain) {
  SetModeJoin(12);
  ASSERT_TRUE(AddMode());
  ASSERT_TRUE(AddMode());
  const auto modeRow = [&](int mode) { return rows->FindRowById(3901, mode); };
  const auto collapsed = [&](int mode) {
    const int index = modeRow(mode);
    return index < 0 || rows->Rows()[static_cast<size_t>(index)].collapsed;
  };
  ASSERT_GE(modeRow(1), 0);
  ASSERT_GE(modeRow(2), 0);
  rows->SetRowCollapsed(modeRow(1), false);
  rows->SetRowCollapsed(modeRow(2), false);
  rows->SetRowCollapsed(modeRow(2), true);
  ASSERT_FALSE(collapsed(1));
  CDrawObj* other = Make(20);
  ASSERT_NE(other, nullptr);
  Show(other);
  manager->RefreshGrid(2);
  ASSERT_EQ(rows->GetRootProperty(), other->GetPropertyTree());
  Show(button);
  manager->RefreshGrid(2);
  ASSERT_EQ(rows->GetRootProperty(), button->GetPropertyTree());
  EXPECT_FALSE(collapsed(1));
  EXPECT_TRUE(collapsed(2));
  EXPECT_TRUE(rows->IsRowListed(modeRow(1) + 1));
  // The manager's pairs of expanded rows still hold no mode row.
  EXPECT_FALSE(manager->HasMarkedPair(3901, 1));
}

}  // namespace
