// The arrange commands on selections of one, two and many objects, with
// their undo steps, and the stacking-order commands.
#include <gtest/gtest.h>

#include <vector>

#include "model_test_support.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTestView;
using modeltest::CTypedObject;

namespace {

class ArrangeTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    page.view = &view;
    page.size = CSize(640, 480);
  }
  CTypedObject* Add(const CRect& r, int type = 5) {
    CTypedObject* o = page.Add(new CTypedObject(type, r));
    return o;
  }
  void Select(std::initializer_list<CDrawObj*> objects) {
    view.selection.RemoveAll();
    for (CDrawObj* o : objects) view.selection.AddTail(o);
  }
  // The undo actions of the last step: (type, object).
  std::vector<std::pair<int, CDrawObj*>> LastActions() {
    return page.steps.empty() ? std::vector<std::pair<int, CDrawObj*>>{} : page.steps.back()->actions;
  }
  std::vector<int> Order() {
    std::vector<int> lefts;
    for (POSITION pos = page.objects.GetHeadPosition(); pos;)
      lefts.push_back(static_cast<CDrawObj*>(page.objects.GetNext(pos))->GetPosition().left);
    return lefts;
  }
  CTestPage page;
  CTestView view;
};

TEST_F(ArrangeTest, AlignAndSizeToThePrimary) {
  struct Case {
    int code, undo;
    CRect expected;
  } cases[] = {
      {0, 48, CRect(100, 200, 130, 220)}, {1, 49, CRect(120, 200, 150, 220)}, {2, 50, CRect(300, 50, 330, 70)},
      {3, 51, CRect(300, 80, 330, 100)},  {4, 52, CRect(110, 200, 140, 220)}, {5, 53, CRect(300, 65, 330, 85)},
      {6, 56, CRect(300, 200, 350, 220)}, {7, 57, CRect(300, 200, 330, 250)}, {8, 58, CRect(300, 200, 350, 250)},
  };
  for (const Case& c : cases) {
    page.steps.clear();
    CTypedObject* primary = Add(CRect(100, 50, 150, 100));
    CTypedObject* other = Add(CRect(300, 200, 330, 220));
    Select({primary, other});
    view.selection.Arrange(c.code);
    EXPECT_EQ(other->GetPosition(), c.expected) << c.code;
    EXPECT_EQ(primary->GetPosition(), CRect(100, 50, 150, 100)) << c.code;
    ASSERT_EQ(page.steps.size(), 1u) << c.code;
    // One action per object, the primary last.
    ASSERT_EQ(LastActions().size(), 2u);
    EXPECT_EQ(LastActions()[0], std::make_pair(c.undo, static_cast<CDrawObj*>(other)));
    EXPECT_EQ(LastActions()[1].second, primary);
  }
}

TEST_F(ArrangeTest, OneObjectRecordsItsActionAndLockedObjectsStay) {
  CTypedObject* only = Add(CRect(10, 10, 20, 20));
  Select({only});
  view.selection.Arrange(0);
  ASSERT_EQ(page.steps.size(), 1u);
  EXPECT_EQ(LastActions().size(), 1u);
  CTypedObject* locked = Add(CRect(300, 300, 320, 320));
  locked->m_bLocked = 1;
  Select({only, locked});
  view.selection.Arrange(2);
  EXPECT_EQ(locked->GetPosition(), CRect(300, 300, 320, 320));
  EXPECT_EQ(LastActions().size(), 2u);  // its action is recorded all the same
}

TEST_F(ArrangeTest, GroupsMoveTogetherToThePrimarysGroup) {
  CTypedObject* primary = Add(CRect(100, 0, 110, 10));
  CTypedObject* partner = Add(CRect(50, 0, 60, 10));  // the primary's group reaches left to 50
  primary->AddGroup(1);
  partner->AddGroup(1);
  CTypedObject* g1 = Add(CRect(200, 100, 210, 110));
  CTypedObject* g2 = Add(CRect(230, 100, 240, 110));
  g1->AddGroup(2);
  g2->AddGroup(2);
  CTypedObject* loose = Add(CRect(300, 200, 310, 210));
  Select({primary, g1, g2, loose});
  view.selection.Arrange(0);
  EXPECT_EQ(g1->GetPosition().left, 50);
  EXPECT_EQ(g2->GetPosition().left, 80);      // keeps its place in the group
  EXPECT_EQ(loose->GetPosition().left, 100);  // the primary's own left edge
}

TEST_F(ArrangeTest, SpaceEvenlyAcrossThePage) {
  CTypedObject* a = Add(CRect(300, 0, 400, 10));
  CTypedObject* b = Add(CRect(0, 20, 100, 30));
  CTypedObject* c = Add(CRect(150, 40, 250, 50));
  Select({a, b, c});
  view.selection.Arrange(9);
  EXPECT_EQ(b->GetPosition().left, 85);
  EXPECT_EQ(c->GetPosition().left, 270);
  EXPECT_EQ(a->GetPosition().left, 455);
  ASSERT_EQ(page.steps.size(), 1u);
  EXPECT_EQ(LastActions().size(), 3u);
  EXPECT_EQ(LastActions()[0].first, 54);
  // Objects wider together than the page: nothing happens.
  page.steps.clear();
  CTypedObject* wide = Add(CRect(0, 0, 600, 10));
  Select({a, wide});
  view.selection.Arrange(9);
  EXPECT_EQ(a->GetPosition().left, 455);
  EXPECT_TRUE(page.steps.empty());
}

TEST_F(ArrangeTest, EqualEdgesAreSpacedInSelectionOrder) {
  CTypedObject* a = Add(CRect(10, 0, 30, 10));
  CTypedObject* b = Add(CRect(10, 20, 50, 30));
  Select({a, b});
  view.selection.Arrange(9);  // gap (640 - 60) / 3 = 193
  EXPECT_EQ(a->GetPosition().left, 193);
  EXPECT_EQ(b->GetPosition().left, 193 + 20 + 193);
}

TEST_F(ArrangeTest, SpaceEvenlyBetweenObjects) {
  CTypedObject* a = Add(CRect(0, 0, 10, 10));
  CTypedObject* b = Add(CRect(15, 0, 25, 10));
  CTypedObject* c = Add(CRect(90, 0, 100, 10));
  Select({c, a, b});
  view.selection.Arrange(33);  // span 100, widths 30: gap 35
  EXPECT_EQ(a->GetPosition().left, 0);
  EXPECT_EQ(b->GetPosition().left, 45);
  EXPECT_EQ(c->GetPosition().left, 90);
  // One unit (two members of one group) does nothing.
  page.steps.clear();
  a->AddGroup(4);
  b->AddGroup(4);
  Select({a, b});
  view.selection.Arrange(33);
  EXPECT_TRUE(page.steps.empty());
  EXPECT_EQ(b->GetPosition().left, 45);
}

TEST_F(ArrangeTest, CentreOnThePage) {
  CTypedObject* a = Add(CRect(10, 10, 50, 20));
  CTypedObject* b = Add(CRect(60, 100, 110, 140));
  Select({a, b});
  view.selection.Arrange(11);  // spans 10..110: offset by 260
  EXPECT_EQ(a->GetPosition(), CRect(270, 10, 310, 20));
  EXPECT_EQ(b->GetPosition(), CRect(320, 100, 370, 140));
  EXPECT_EQ(LastActions()[0].first, 60);
  view.selection.Arrange(12);  // spans 10..140: (10 + 140) / 2 - 240 = -165
  EXPECT_EQ(a->GetPosition().top, 175);
  EXPECT_EQ(LastActions()[0].first, 59);
}

TEST_F(ArrangeTest, StackingOrderFollowsOverlaps) {
  CTypedObject* back = Add(CRect(0, 0, 50, 50));
  CTypedObject* far = Add(CRect(100, 0, 150, 50));
  CTypedObject* over = Add(CRect(20, 20, 70, 70));
  Select({back});
  view.selection.MoveForward(&view);  // passes the object it overlaps, not the one far away
  EXPECT_EQ(Order(), (std::vector<int>{100, 20, 0}));
  EXPECT_EQ(LastActions()[0], std::make_pair(64, static_cast<CDrawObj*>(back)));
  page.steps.clear();
  Select({far});
  view.selection.MoveForward(&view);  // overlaps nothing in front of it
  EXPECT_EQ(Order(), (std::vector<int>{100, 20, 0}));
  EXPECT_TRUE(page.steps.empty());
  Select({over});
  view.selection.MoveToBack(&view);
  EXPECT_EQ(Order(), (std::vector<int>{20, 100, 0}));
  // Objects made by the drawing tools (option flag H set) record their move
  // to the back like any other: Undo takes back this edit, not the one before.
  ASSERT_EQ(page.steps.size(), 1u);
  EXPECT_EQ(LastActions()[0], std::make_pair(63, static_cast<CDrawObj*>(over)));
  page.steps.clear();
  over->m_nOptionFlagH = 0;
  Select({far});
  view.selection.MoveToFront(&view);
  EXPECT_EQ(Order(), (std::vector<int>{20, 0, 100}));
  EXPECT_EQ(LastActions()[0].first, 62);
  EXPECT_EQ(far->m_nStackIndex, 1);
  Select({far});
  view.selection.MoveBackward(&view);  // far overlaps nothing behind it
  EXPECT_EQ(Order(), (std::vector<int>{20, 0, 100}));
  Select({back});
  view.selection.MoveBackward(&view);
  EXPECT_EQ(Order(), (std::vector<int>{0, 20, 100}));
  EXPECT_EQ(LastActions()[0].first, 65);
}

TEST_F(ArrangeTest, ScriptObjectsKeepTheirChildrenBehindThem) {
  CTypedObject* script = Add(CRect(0, 0, 100, 100), 35);
  CTypedObject* child1 = Add(CRect(1, 0, 10, 10));
  CTypedObject* child2 = Add(CRect(2, 0, 10, 10));
  child1->m_bScriptChild = child2->m_bScriptChild = 1;
  CTypedObject* other = Add(CRect(50, 50, 150, 150));
  Select({script});
  view.selection.MoveToFront(&view);
  EXPECT_EQ(Order(), (std::vector<int>{50, 0, 1, 2}));
  view.selection.MoveToBack(&view);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 50}));
  view.selection.MoveForward(&view);
  EXPECT_EQ(Order(), (std::vector<int>{50, 0, 1, 2}));
  // A child picked inside the script and sent to the back becomes its first child.
  Select({script});
  view.selection.MoveToBack(&view, child2);
  EXPECT_EQ(Order(), (std::vector<int>{50, 0, 2, 1}));
  (void)other;
}

}  // namespace
