// The small accessors of drawing objects: the state records by key in
// each of the four state lists, the state counts the object keeps, and
// the size, group and join values read off an object.
#include <gtest/gtest.h>

#include <memory>

#include "model_test_support.h"
#include "qvmodel/propstate.h"
#include "test_objects.h"

namespace {

class ObjectAccessorsTest : public modeltest::ModelTest {};

CDrawObjPropState* StateOfMode(CDrawRect& owner, int active, int mode) {
  auto* state = new CDrawRectPropState(&owner, active);
  state->SetMode(mode);
  return state;
}

// An object whose four lists hold the modes 0, 2 and 5.
std::unique_ptr<CTestObject> ObjectWithThreeStatesPerList() {
  auto object = std::make_unique<CTestObject>(CRect(10, 20, 110, 70));
  auto fill = [&](int active) {
    auto list = std::make_unique<CDrawObjPropStateList>(active);
    for (int mode : {0, 2, 5}) list->AddState(StateOfMode(*object, active, mode));
    return list;
  };
  object->SetInactiveStateList(fill(0));
  object->SetActiveStateList(fill(1));
  object->SetHighlightedInactiveStateList(fill(0));
  object->SetHighlightedActiveStateList(fill(1));
  return object;
}

// One row per list: how the row selects a key and reads a key.
struct ListAccess {
  const char* name;
  CDrawObj* (CDrawObj::*select)(int);
  CDrawObjPropState* (*get)(CDrawObj&, int);
  CDrawObjPropStateList* (CDrawObj::*list)() const;
};

const ListAccess kLists[] = {
    {"inactive", &CDrawObj::SelectInactiveState, [](CDrawObj& o, int key) { return o.GetInactivePropState(key); },
     &CDrawObj::GetInactiveStateList},
    {"active", &CDrawObj::SelectActiveState, [](CDrawObj& o, int key) { return o.GetActivePropState(key); },
     &CDrawObj::GetActiveStateList},
    {"hi/inactive", &CDrawObj::SelectInactiveThemeState,
     [](CDrawObj& o, int key) { return o.GetInactiveThemePropState(key); }, &CDrawObj::GetHighlightedInactiveStateList},
    {"hi/active", &CDrawObj::SelectActiveThemeState,
     [](CDrawObj& o, int key) { return o.GetActiveThemePropState(key); }, &CDrawObj::GetHighlightedActiveStateList},
};

TEST_F(ObjectAccessorsTest, EachStateListGivesTheRecordOfAKeyAndSelectingAKeyMakesItCurrent) {
  for (const ListAccess& l : kLists) {
    SCOPED_TRACE(l.name);
    auto object = ObjectWithThreeStatesPerList();
    CDrawObjPropStateList* list = ((*object).*l.list)();
    ASSERT_NE(list, nullptr);
    CDrawObjPropState* second = l.get(*object, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetMode(), 2);
    EXPECT_EQ(l.get(*object, 5)->GetMode(), 5);
    EXPECT_EQ(l.get(*object, 0), list->GetHead()) << "key 0 is the list's head";
    EXPECT_EQ(l.get(*object, 3), nullptr) << "no record has key 3";
    // Selecting answers the object and makes the key's record current (-1).
    EXPECT_EQ(((*object).*l.select)(5), object.get());
    EXPECT_EQ(l.get(*object, -1), l.get(*object, 5));
    // A key no record has leaves no current record.
    ((*object).*l.select)(4);
    EXPECT_EQ(l.get(*object, -1), nullptr);
  }
}

TEST_F(ObjectAccessorsTest, AnObjectWithoutStateListsHasNoRecordsAndCountsNone) {
  CTestKind object(12, CRect(0, 0, 40, 30));
  for (const ListAccess& l : kLists) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(((object).*l.list)(), nullptr);
    EXPECT_EQ(l.get(object, -1), nullptr);
    EXPECT_EQ(l.get(object, 0), nullptr);
    EXPECT_EQ(l.get(object, 7), nullptr);
    EXPECT_EQ(((object).*l.select)(0), &object);
    EXPECT_EQ(l.get(object, -1), nullptr);
  }
  EXPECT_EQ(object.GetInactiveStateCount(), 0);
  EXPECT_EQ(object.GetActiveStateCount(), 0);
  // The count is kept in the object's record value as well.
  EXPECT_EQ(object.m_nInactiveStateCount, 0);
}

TEST_F(ObjectAccessorsTest, StateCountsAreCountedFromTheListsAndKeptInTheObject) {
  auto object = ObjectWithThreeStatesPerList();
  object->m_nInactiveStateCount = 9;  // a stale count
  object->m_nActiveStateCount = 9;
  EXPECT_EQ(object->GetInactiveStateCount(), 3);
  EXPECT_EQ(object->m_nInactiveStateCount, 3);
  object->GetActiveStateList()->AddState(StateOfMode(*object, 1, 8));
  EXPECT_EQ(object->GetActiveStateCount(), 4);
  EXPECT_EQ(object->m_nActiveStateCount, 4);
}

TEST_F(ObjectAccessorsTest, SizeGroupAndJoinValuesAreReadOffTheObject) {
  CTestObject object(CRect(10, 20, 110, 70));
  EXPECT_EQ(object.GetWidth(), 100);
  EXPECT_EQ(object.GetHeight(), 50);
  // The left edge moves alone.
  object.SetLeft(40);
  EXPECT_EQ(object.GetPosition(), CRect(40, 20, 110, 70));
  EXPECT_EQ(object.GetWidth(), 70);
  EXPECT_EQ(object.GetGroupCount(), 0);
  object.m_groupIds.Add(3);
  object.m_groupIds.Add(8);
  EXPECT_EQ(object.GetGroupCount(), 2);
  CRect group(1, 1, 1, 1);
  object.GetGroupRect(group);
  EXPECT_TRUE(group.IsRectNull()) << "no group rectangle recorded yet";
  object.SetGroupRect(CRect(5, 6, 200, 90));
  object.GetGroupRect(group);
  EXPECT_EQ(group, CRect(5, 6, 200, 90));
  EXPECT_EQ(object.GetActiveStateJoin(), 0);
  object.SetActiveStateJoin(44);
  EXPECT_EQ(object.GetActiveStateJoin(), 44);
  EXPECT_EQ(object.m_nActiveModeJoin, 44);
  // The push-button kinds' highlight state is the hi/inactive record.
  auto highlighted = ObjectWithThreeStatesPerList();
  EXPECT_EQ(highlighted->GetHighlightState(2), highlighted->GetInactiveThemePropState(2));
  EXPECT_EQ(highlighted->GetHighlightState(2)->GetMode(), 2);
}

}  // namespace
