// Joins of objects: the lists the join manager reads, matching a join,
// assignment by click, the join-list export and the paste offsets.
#include <gtest/gtest.h>

#include <vector>

#include "model_test_support.h"
#include "qvmodel/propstate.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTestProject;
using modeltest::CTypedObject;

namespace {

// An object whose join capabilities the test sets.
class CJoinObject : public CTypedObject {
 public:
  explicit CJoinObject(int type) : CTypedObject(type, CRect(0, 0, 20, 20)) {}
  BOOL HasDigitalJoin() override { return digital; }
  BOOL HasAnalogJoin() override { return analog; }
  BOOL HasSerialJoin() override { return serial; }
  BOOL SupportsText() override { return text; }
  BOOL SupportsScrollingText() override { return scrolling; }
  BOOL SupportsDigitalScrollingText() override { return digitalScrolling; }
  BOOL HasStateJoin() override { return stateJoin; }
  BOOL HasCursorJoin() override { return cursor; }
  // Shares the flag of HasAnalogJoin, so one switch in a test changes both answers together.
  BOOL HasAnalogMainJoin() const override { return analog; }
  // Only text starts as TRUE. A test turns on the other capabilities it needs, and can do so
  // between two calls on the same object.
  BOOL digital = FALSE, analog = FALSE, serial = FALSE, text = TRUE, scrolling = FALSE, digitalScrolling = FALSE,
       stateJoin = FALSE, cursor = FALSE;
};

// Empties the list as it reads, so a test can pass the same list to the next call. RemoveHead only
// unlinks the pointer, so each join is deleted here. The cast is unchecked: the list must hold
// nothing but CJoinNumber objects.
std::vector<int> Numbers(CObList& list) {
  std::vector<int> out;
  while (!list.IsEmpty()) {
    auto* join = static_cast<CJoinNumber*>(list.RemoveHead());
    out.push_back(join->GetNumber());
    delete join;
  }
  return out;
}

class JoinsTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    page.project = &project;
  }
  CJoinObject* Add(int type) { return page.Add(new CJoinObject(type)); }
  CTestProject project;
  CTestPage page;
};

TEST_F(JoinsTest, JoinForKindAnswersPerCode) {
  CJoinObject* obj = Add(20);
  obj->SetMainJoin(10);
  obj->GetInactivePropState(0)->SetIndirectTextJoin(7);
  obj->GetInactivePropState(0)->SetScrollingTextJoin(8);
  obj->m_nInactiveModeJoin = 3;
  obj->m_nActiveModeJoin = 4;
  // Main join 10 is already set, but the object has no digital capability yet, so the answer is -1
  // and not the number.
  EXPECT_EQ(obj->GetJoinForKind(40), -1);
  obj->digital = TRUE;
  obj->serial = TRUE;
  obj->scrolling = TRUE;
  obj->stateJoin = TRUE;
  // Code 41 stays at -1 although main join 10 is set, because the analog flag is off.
  struct Case {
    int code, join;
  } cases[] = {{40, 10}, {41, -1}, {42, 7}, {43, 8}, {44, 3}, {45, -1}};
  for (const Case& c : cases) EXPECT_EQ(obj->GetJoinForKind(c.code), c.join) << c.code;
  obj->m_bShowsActive = 1;
  // The mode join follows the shown state: 3 while inactive, 4 while active.
  EXPECT_EQ(obj->GetJoinForKind(44), 4);
  EXPECT_EQ(obj->GetJoinForKind(43), 0);  // the shown active state has none
  obj->text = FALSE;
  // With text switched off the answer goes from 0 to -1, although scrolling is still on. 0 means
  // that no join is set, -1 that the object cannot take one.
  EXPECT_EQ(obj->GetJoinForKind(43), -1);
}

TEST_F(JoinsTest, ClickAssignmentAsksOnceAndRemembersTheChoice) {
  CJoinObject* slider = Add(17);
  slider->analog = TRUE;
  slider->SetMainJoin(10);
  // choice goes in and out: a value of 3 or 4 settles a conflict without a question, and an answer
  // given to a question is written back for the next object.
  int choice = 4;  // skip without asking
  EXPECT_TRUE(slider->AssignJoinByClick(41, 25, &choice));
  EXPECT_EQ(slider->GetMainJoin(), 10);
  choice = 3;  // replace without asking
  EXPECT_TRUE(slider->AssignJoinByClick(41, 25, &choice));
  EXPECT_EQ(slider->GetMainJoin(), 25);
  // No join of that kind yet: assigned at once; a kind the object cannot take: a message.
  CJoinObject* text = Add(5);
  text->serial = TRUE;
  choice = 0;
  EXPECT_TRUE(text->AssignJoinByClick(42, 12, &choice));
  EXPECT_EQ(text->GetInactivePropState(0)->GetIndirectTextJoin(), 12);
  // Assigning the join also sets the indirect-text flag, without which GetSerialJoins leaves the
  // join out.
  EXPECT_EQ(text->GetInactivePropState(0)->GetIndirectTextFlag(), 1);
  // The call returns TRUE even for a kind the object cannot take; the refusal shows only in the
  // message.
  EXPECT_TRUE(text->AssignJoinByClick(40, 5, &choice));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Cannot click join this object");
  // Without a host dialog the question is answered Skip (2), which is remembered.
  EXPECT_TRUE(slider->AssignJoinByClick(41, 30, &choice));
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(slider->GetMainJoin(), 25);
}

TEST_F(JoinsTest, JoinListsOfEachKind) {
  Use("TEST-RICH");
  CJoinObject* button = Add(20);
  button->digital = TRUE;
  button->digitalScrolling = TRUE;
  button->SetMainJoin(5);
  button->GetInactivePropState(0)->SetScrollingTextJoin(7);
  CObList list;
  EXPECT_TRUE(button->GetDigitalJoins(&list, 100));
  // The offset of 100 applies to the main join (5 becomes 105) but not to the digital scrolling
  // join, which stays 7.
  EXPECT_EQ(Numbers(list), (std::vector<int>{105, 7}));
  // This flag keeps the main join out of the list. With the scrolling join at 0 as well, nothing
  // is left and the call returns FALSE.
  button->m_bPanelDescribedJoin = 1;
  button->GetInactivePropState(0)->SetScrollingTextJoin(0);
  EXPECT_FALSE(button->GetDigitalJoins(&list, 100));

  CJoinObject* gauge = Add(18);
  gauge->analog = TRUE;
  gauge->stateJoin = TRUE;
  gauge->scrolling = TRUE;
  gauge->SetMainJoin(3);
  gauge->m_nInactiveModeJoin = 4;
  gauge->GetActivePropState(0)->SetScrollingTextJoin(6);
  gauge->GetInactivePropState(0)->SetScrollRateWord(12);
  EXPECT_TRUE(gauge->GetAnalogJoins(&list, 10));
  // In order: main 3 + 10, inactive mode 4 + 10, the scroll rate word 12 without the offset, and
  // the active state's scrolling join 6 + 10.
  EXPECT_EQ(Numbers(list), (std::vector<int>{13, 14, 12, 16}));
  project.panelType = "TEST-RICH4";  // scroll words hold their joins in the high half
  gauge->GetInactivePropState(0)->SetScrollRateWord(12 << 16);
  EXPECT_TRUE(gauge->GetAnalogJoins(&list, 0));
  EXPECT_EQ(Numbers(list), (std::vector<int>{3, 4, 12, 6}));

  CJoinObject* text = Add(5);
  text->serial = TRUE;
  text->GetInactivePropState(0)->SetIndirectTextJoin(9);
  EXPECT_FALSE(text->GetSerialJoins(&list, 1));  // no indirect-text flag
  text->GetInactivePropState(0)->SetIndirectTextFlag(1);
  EXPECT_TRUE(text->GetSerialJoins(&list, 1));
  EXPECT_EQ(Numbers(list), (std::vector<int>{10}));
}

TEST_F(JoinsTest, MatchingFindsJoinsAndAddsHighlights) {
  CJoinObject* button = Add(20);
  button->digital = TRUE;
  button->digitalScrolling = TRUE;
  button->GetActivePropState(0)->SetScrollingTextJoin(33);
  // With FALSE as second argument the call only reports the match. With TRUE it also adds a
  // highlight under the id in the third argument, which later removes it.
  EXPECT_TRUE(button->MatchDigitalJoin(33, FALSE, 1, 0));
  EXPECT_FALSE(button->HasJoinAnimateCtrl(1));
  EXPECT_TRUE(button->MatchDigitalJoin(33, TRUE, 1, 0));
  EXPECT_TRUE(button->HasJoinAnimateCtrl(1));
  EXPECT_FALSE(button->MatchDigitalJoin(34, TRUE, 2, 0));
  button->RemoveJoinAnimateCtrl(1);
  EXPECT_FALSE(button->HasJoinAnimateCtrl(1));

  CJoinObject* gauge = Add(18);
  gauge->analog = TRUE;
  gauge->stateJoin = TRUE;
  gauge->SetMainJoin(3);
  gauge->m_nActiveModeJoin = 8;
  BOOL main = FALSE, mode = FALSE, scroll = FALSE;
  // Joins are compared after the offset is added: main 3 + 10 matches 13, and active mode 8 + 10
  // matches 18. The three flags tell which kind matched.
  EXPECT_TRUE(gauge->MatchAnalogJoin(13, FALSE, 5, &main, &mode, &scroll, 10));
  EXPECT_TRUE(main);
  EXPECT_FALSE(mode);
  EXPECT_TRUE(gauge->MatchAnalogJoin(18, FALSE, 5, &main, &mode, &scroll, 10));
  EXPECT_TRUE(mode);
  EXPECT_FALSE(gauge->MatchAnalogJoin(19, FALSE, 5, &main, &mode, &scroll, 10));
  // The flag pointers may be null when the caller only wants the highlight.
  EXPECT_TRUE(gauge->MatchAnalogJoin(18, TRUE, 6, nullptr, nullptr, nullptr, 10));
  EXPECT_TRUE(gauge->HasJoinAnimateCtrl(6));
  gauge->RemoveAllJoinAnimateCtrls();
  EXPECT_FALSE(gauge->HasJoinAnimateCtrl(6));

  CJoinObject* text = Add(5);
  text->serial = TRUE;
  text->GetActivePropState(0)->SetIndirectTextFlag(1);
  text->GetActivePropState(0)->SetIndirectTextJoin(4);
  EXPECT_TRUE(text->MatchSerialJoin(14, TRUE, 9, 10));
  // The stored number 4 no longer matches by itself, since the offset makes it 14.
  EXPECT_FALSE(text->MatchSerialJoin(4, TRUE, 9, 10));
}

TEST_F(JoinsTest, JoinListExportNamesEachJoin) {
  Use("TEST-RICH");
  CJoinObject* obj = Add(5);
  // With separate states both are exported, the inactive one first. Once the states are
  // synchronised below, the active state's join 12 drops out.
  obj->m_bSyncStates = 0;
  obj->GetInactivePropState(0)->SetIndirectTextJoin(11);
  obj->GetActivePropState(0)->SetScrollingTextJoin(12);
  EXPECT_EQ(obj->ExportJoinList(), CString("|JOIN=11~IO=INPUT~TYPE=SERIAL~DESC=INDIRECT_TEXT_INACTIVE"
                                           "|JOIN=12~IO=INPUT~TYPE=ANALOG~DESC=SCROLLING_TEXT_ACTIVE"));
  obj->m_nInactiveModeJoin = 2;
  obj->m_bSyncStates = 1;
  EXPECT_EQ(obj->ExportJoinList(), CString("|JOIN=2~IO=INPUT~TYPE=ANALOG~DESC=MODE_INACTIVE"
                                           "|JOIN=11~IO=INPUT~TYPE=SERIAL~DESC=INDIRECT_TEXT_INACTIVE"));
}

TEST_F(JoinsTest, PasteOffsetsMoveEveryJoinByItsKind) {
  // Three different offsets make it plain from each result which kind a join was counted as.
  project.pasteDigital = 1000;
  project.pasteAnalog = 100;
  project.pasteSerial = 10;
  CJoinObject* slider = Add(17);
  slider->analog = TRUE;
  slider->SetMainJoin(5);
  CDrawObjPropState* s = slider->GetInactivePropState(0);
  s->SetScrollRateWord(5);
  s->SetScrollDelayWord(0);
  s->SetScrollModeWord(7);
  s->SetIndirectTextJoin(3);
  slider->m_nActiveModeJoin = 9;
  slider->OffsetJoinsForPaste();
  EXPECT_EQ(slider->GetMainJoin(), 105);
  EXPECT_EQ(s->GetScrollRateWord(), 105);
  // A word of 0 means no join and must stay 0; adding the offset would create join 100.
  EXPECT_EQ(s->GetScrollDelayWord(), 0);
  EXPECT_EQ(s->GetScrollModeWord(), 107);
  // Indirect text is a serial join, so it moves by 10 even on an analog slider.
  EXPECT_EQ(s->GetIndirectTextJoin(), 13);
  EXPECT_EQ(slider->m_nActiveModeJoin, 109);
  EXPECT_EQ(slider->m_nInactiveModeJoin, 0);
  EXPECT_TRUE(page.modified);

  CJoinObject* button = Add(20);
  button->SetMainJoin(5);
  project.pasteAnalog = 2;
  project.panelType = "TEST-RICH4";
  // On this panel only the high half is a join: 3 + 2 gives 5, and the low half 4 is kept. The
  // delay word below has a high half of 0, so it does not change at all.
  button->GetInactivePropState(0)->SetScrollRateWord(0x00030004);
  button->GetInactivePropState(0)->SetScrollDelayWord(0x0000FFFF);
  button->OffsetJoinsForPaste();
  EXPECT_EQ(button->GetMainJoin(), 1005);
  EXPECT_EQ(button->GetInactivePropState(0)->GetScrollRateWord(), 0x00050004);
  EXPECT_EQ(button->GetInactivePropState(0)->GetScrollDelayWord(), 0x0000FFFF);
}

TEST_F(JoinsTest, FlattenLineBreaksJoinsOnlyCarriageReturnLineFeedPairs) {
  CJoinObject* obj = Add(5);
  // The pair becomes one space, while a line feed or carriage return standing alone is kept.
  EXPECT_EQ(obj->FlattenLineBreaks("a\r\nb\nc\rd"), CString("a b\nc\rd"));
}

}  // namespace
