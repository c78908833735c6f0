// The in-place join editor over a recording combo box: the reserved lists
// of each kind, how a join finds its entry, what typing keeps, the mode
// switch of its context menu, the automatic actions and the join map.
#include "qvobjdialogs/joineditonobj.h"

#include <gtest/gtest.h>

#include <vector>

#include "qvdocument/prjdata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "recording_combo.h"

namespace {

using objdialogstest::AnsweringJoinMap;
using objdialogstest::RecordingCombo;
using qv::objdialogs::CJoinEditOnObj;
using qv::objdialogs::IJoinMapDialog;
using qv::objdialogs::JoinMapRequest;

// The editors in these tests keep pointers to the combo and the document, so both are fixture
// members: they are fresh for each test and outlive the editors made in its body. The panel type
// is set twice, in the panel library and in the document.
class JoinEditOnObjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/13-objdialogs/tests/data"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("RULE-JOINNAMES"), PNL_OK);
    document.SetPanelType("RULE-JOINNAMES");
  }
  void TearDown() override { qvpanelcaps::ResetLibrary(); }
  // Kind, join, mode and action must all be set before OnInitDialog, which fills the combo from
  // them and may already carry out the automatic action. The returned Opening tells the caller
  // whether the popup stays, drops its list or ends at once.
  CJoinEditOnObj::Opening Open(CJoinEditOnObj& editor, int kind, int join, bool reserved, int action = 0) {
    editor.SetJoinKind(kind);
    editor.SetJoin(join);
    editor.SetReservedMode(reserved);
    editor.SetAutomaticAction(action);
    return editor.OnInitDialog(&combo);
  }

  RecordingCombo combo;
  CPrjDoc document;
};

TEST_F(JoinEditOnObjTest, ReservedListsHoldNoneAndThePanelsDescriptionsOfTheKind) {
  // The keyboard flag is what brings Key Enter into the digital list and Key Text into the serial
  // list. It has to be set before the editor opens, because the list is built then.
  document.GetPrjData()->m_bKeyboard = 1;
  struct Case {
    int kind;
    std::vector<CString> entries;
  };
  const Case cases[] = {
      {CJoinEditOnObj::kDigital, {"(None)", "Power On", "Power Off", "Key Enter"}},
      {CJoinEditOnObj::kAnalog, {"(None)", "Volume"}},
      // Serial: the keyboard's serial joins come before the descriptions.
      {CJoinEditOnObj::kSerial, {"(None)", "Key Text", "Title Text", "Title Text Long"}},
      // A control join of a rich page lists no descriptions.
      {6, {"(None)"}},
  };
  for (const Case& c : cases) {
    // Each kind gets a new editor but the combo is shared, so the entries of the kind before must
    // be gone from it when the next editor has opened.
    CJoinEditOnObj editor(&document, nullptr, false);
    Open(editor, c.kind, 0, true);
    EXPECT_EQ(editor.GetEntries(), c.entries) << "kind " << c.kind;
    EXPECT_EQ(combo.entries, c.entries) << "kind " << c.kind;
    EXPECT_EQ(combo.selected, 0) << "kind " << c.kind;
  }
}

TEST_F(JoinEditOnObjTest, WithoutTheKeyboardNoKeyboardJoinsAreListed) {
  CJoinEditOnObj editor(&document, nullptr, false);
  Open(editor, CJoinEditOnObj::kDigital, 0, true);
  EXPECT_EQ(editor.GetEntries(), (std::vector<CString>{"(None)", "Power On", "Power Off"}));
}

TEST_F(JoinEditOnObjTest, AJoinOpensOnItsEntryAndAnUndescribedOneOnNone) {
  struct Case {
    int kind, join;
    // The selection and the join are checked apart because they can disagree: digital 17 ends as
    // entry 0 with join 0, while serial 7 also shows entry 0 but keeps its 7.
    int selected, joinAfter;
  };
  // The keyboard flag is off here, so 3902 is entry 2, right after Power On. In the serial list
  // Title Text is also the start of Title Text Long, and still 401 must land on entry 1 and 402 on
  // entry 2.
  const Case cases[] = {
      {CJoinEditOnObj::kDigital, 3902, 2, 3902},
      {CJoinEditOnObj::kAnalog, 1901, 1, 1901},
      // Not described by the panel: no reserved join at all.
      {CJoinEditOnObj::kDigital, 17, 0, 0},
      // Serial entries are found by the start of their text.
      {CJoinEditOnObj::kSerial, 402, 2, 402},
      {CJoinEditOnObj::kSerial, 401, 1, 401},
      {CJoinEditOnObj::kSerial, 7, 0, 7},
  };
  for (const Case& c : cases) {
    CJoinEditOnObj editor(&document, nullptr, false);
    Open(editor, c.kind, c.join, true);
    EXPECT_EQ(combo.selected, c.selected) << c.join;
    EXPECT_EQ(editor.GetJoin(), c.joinAfter) << c.join;
  }
}

TEST_F(JoinEditOnObjTest, ChoosingAnEntryGivesItsJoinAndNoneGivesNoJoin) {
  document.GetPrjData()->m_bKeyboard = 1;
  CJoinEditOnObj editor(&document, nullptr, false);
  Open(editor, CJoinEditOnObj::kDigital, 0, true);
  // The argument is a position in the list, not a join: 1 gives 3901, 3 gives 3950 and 0 gives no
  // join. A choice from the list does not count as typing, so IsTyped stays false to the end.
  editor.OnSelChangeJoin(1);
  EXPECT_EQ(editor.GetJoin(), 3901);
  EXPECT_EQ(editor.GetChosenText(), "Power On");
  editor.OnSelChangeJoin(3);  // a keyboard join
  EXPECT_EQ(editor.GetJoin(), 3950);
  editor.OnSelChangeJoin(0);
  EXPECT_EQ(editor.GetJoin(), 0);
  EXPECT_EQ(editor.GetChosenText(), "(None)");
  EXPECT_FALSE(editor.IsTyped());
}

TEST_F(JoinEditOnObjTest, NumberModeShowsTheJoinAndDropsWhatIsNoDigit) {
  CJoinEditOnObj editor(&document, nullptr, false);
  EXPECT_EQ(Open(editor, CJoinEditOnObj::kDigital, 12, false), CJoinEditOnObj::kStayOpen);
  EXPECT_EQ(combo.text, "12");
  // The result is the position of the dropped character, or -1 when the text is taken whole: the
  // letter in 12a is at 2, the one in x5 at 0. For 12a the digits before it still give join 12.
  EXPECT_EQ(editor.OnEditChangeJoin("12a"), 2);
  EXPECT_EQ(editor.GetJoin(), 12);
  EXPECT_EQ(editor.OnEditChangeJoin("x5"), 0);
  EXPECT_EQ(editor.OnEditChangeJoin("125"), -1);
  EXPECT_EQ(editor.GetJoin(), 125);
  EXPECT_TRUE(editor.IsTyped());
  // With -1 for the list selection the text decides, so 77 replaces the 125 typed before.
  editor.OnOK(-1, "77");
  EXPECT_EQ(editor.GetJoin(), 77);
}

TEST_F(JoinEditOnObjTest, FreeTextKeepsLettersAndTheJoinIsTheLeadingNumber) {
  // The third constructor argument allows free text. Nothing is dropped then, so the result is -1
  // even for letters, and text without a leading number gives join 0.
  CJoinEditOnObj editor(&document, nullptr, true);
  Open(editor, CJoinEditOnObj::kSerial, 0, false);
  EXPECT_EQ(editor.OnEditChangeJoin("42 kitchen"), -1);
  EXPECT_EQ(editor.GetJoin(), 42);
  EXPECT_EQ(editor.OnEditChangeJoin("kitchen"), -1);
  EXPECT_EQ(editor.GetJoin(), 0);
}

TEST_F(JoinEditOnObjTest, TheContextMenuSwitchesBetweenNumbersAndReservedJoins) {
  CJoinEditOnObj editor(&document, nullptr, false);
  Open(editor, CJoinEditOnObj::kDigital, 3902, false);
  // The command carries the current selection and text. The text 3902 is read as the join first
  // and then looked up in the reserved list, where it is entry 2.
  editor.OnCommand(CJoinEditOnObj::kCmdReservedJoin, -1, "3902");
  EXPECT_TRUE(editor.IsReservedMode());
  EXPECT_EQ(combo.selected, 2);
  EXPECT_EQ(editor.GetJoin(), 3902);
  // Selection 2 would still mean 3902, but on the way back to numbers the text counts, so the join
  // becomes 33.
  editor.OnCommand(CJoinEditOnObj::kCmdNormalJoin, 2, "33");
  EXPECT_FALSE(editor.IsReservedMode());
  EXPECT_EQ(editor.GetJoin(), 33);
  EXPECT_EQ(combo.text, "33");
  // With the menu disabled the mode stays.
  CJoinEditOnObj fixed(&document, nullptr, false);
  fixed.SetMenuDisabled(true);
  Open(fixed, CJoinEditOnObj::kDigital, 5, false);
  fixed.OnCommand(CJoinEditOnObj::kCmdReservedJoin, -1, "5");
  EXPECT_FALSE(fixed.IsReservedMode());
}

TEST_F(JoinEditOnObjTest, PickingAtOnceDropsTheListOrRunsTheJoinMap) {
  CJoinEditOnObj reserved(&document, nullptr, false);
  // In reserved mode the editor only reports that the list should drop. In number mode, below, it
  // runs the join map itself and reports the end.
  EXPECT_EQ(Open(reserved, CJoinEditOnObj::kDigital, 0, true, CJoinEditOnObj::kPickAtOnce), CJoinEditOnObj::kDropList);

  AnsweringJoinMap map(88);
  // The map has to be in place before Open, as it is run from inside OnInitDialog.
  combo.joinMap = &map;
  CJoinEditOnObj number(&document, nullptr, false);
  number.SetRectanglePlacement(true);
  number.SetPlacementRect(CRect(300, 400, 420, 424));
  EXPECT_EQ(Open(number, CJoinEditOnObj::kAnalog, 4, false, CJoinEditOnObj::kPickAtOnce), CJoinEditOnObj::kEndOk);
  EXPECT_EQ(number.GetJoin(), 88);
  // One pick opens the map once. The request carries the join held before the pick, 4, and not the
  // answer 88.
  ASSERT_EQ(map.requests.size(), 1u);
  EXPECT_EQ(map.requests[0].mode, JoinMapRequest::kAnalog);
  EXPECT_EQ(map.requests[0].join, 4);
  EXPECT_EQ(map.requests[0].document, &document);
}

TEST_F(JoinEditOnObjTest, TheNextFreeJoinIsTakenAndThePopupEnds) {
  CJoinEditOnObj editor(&document, nullptr, false);
  EXPECT_EQ(Open(editor, CJoinEditOnObj::kDigital, 0, false, CJoinEditOnObj::kNextFreeJoin), CJoinEditOnObj::kEndOk);
  // The document is asked after the editor has taken its join and must still name the same number:
  // taking a join here does not mark it as used in the document.
  EXPECT_EQ(editor.GetJoin(), document.Joins().GetFreeDigitalJoin(0));
  EXPECT_GT(editor.GetJoin(), 0);
}

TEST_F(JoinEditOnObjTest, APressOnTheDropDownPicksFromTheMapOnlyInNumberMode) {
  AnsweringJoinMap map(0);
  combo.joinMap = &map;
  CJoinEditOnObj editor(&document, nullptr, false);
  Open(editor, CJoinEditOnObj::kDigital, 9, false);
  // The map answers 0, which replaces join 9 and is shown as None. True means that the press was
  // handled, false that it is left to the list.
  EXPECT_TRUE(editor.OnDropDownPress());
  EXPECT_EQ(editor.GetJoin(), 0);
  EXPECT_EQ(combo.text, "None");
  CJoinEditOnObj reserved(&document, nullptr, false);
  Open(reserved, CJoinEditOnObj::kDigital, 9, true);
  EXPECT_FALSE(reserved.OnDropDownPress());
  // Both editors share the combo and its map, so a count still at 1 shows that the reserved editor
  // did not open it.
  EXPECT_EQ(map.requests.size(), 1u);
}

TEST_F(JoinEditOnObjTest, ThePopupSitsOnItsAnchorOrOverItsRectangle) {
  CJoinEditOnObj anchored(&document, nullptr, false);
  // The anchor is the lower right corner of an 80 by 22 popup: 500 - 80 = 420 and 300 - 22 = 278.
  anchored.SetAnchor(500, 300);
  EXPECT_EQ(anchored.GetPopupRect(), CRect(420, 278, 500, 300));
  CJoinEditOnObj placed(&document, nullptr, false);
  placed.SetRectanglePlacement(true);
  placed.SetPlacementRect(CRect(10, 20, 130, 41));
  EXPECT_EQ(placed.GetPopupRect(), CRect(10, 20, 130, 41));
  // The combo is placed relative to the popup, one pixel up and left of its corner, and ends at
  // the rectangle's size: 130 - 10 = 120 wide and 41 - 20 = 21 high.
  EXPECT_EQ(placed.GetComboRect(), CRect(-1, -1, 120, 21));
  // Its reserved list drops down as wide as the field.
  combo.droppedWidth = 50;
  Open(placed, CJoinEditOnObj::kDigital, 0, true);
  EXPECT_EQ(combo.droppedWidth, 120);
}

TEST_F(JoinEditOnObjTest, APressOutsideTakesTheTypedJoinOnlyWhenAnObjectIsEdited) {
  CJoinEditOnObj bare(&document, nullptr, false);
  Open(bare, CJoinEditOnObj::kDigital, 3, false);
  // The editor was built with nullptr as its second argument, so the press is not taken: the
  // result is false and the join stays 3 although 14 is in the field.
  EXPECT_FALSE(bare.OnPressOutside("14"));
  EXPECT_EQ(bare.GetJoin(), 3);
}

}  // namespace
