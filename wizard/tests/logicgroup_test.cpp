// The logic group: interlocks keep their joins in order, a join lives in
// one interlock, sequence groups without items vanish, sequence items
// match only as whole items.
#include <gtest/gtest.h>

#include <vector>

#include "qvwizard/logicgroup.h"

namespace {

// Stops at 0 as well as at -1, so an empty interlock and an unknown name both give an empty
// vector. The walk position lives in the group, since the next call gets nothing but the name;
// that is why the group is passed as non-const.
std::vector<int> Joins(CLogicGroup& group, const char* name) {
  std::vector<int> joins;
  for (int j = group.GetFirstInterlockJoin(name); j > 0; j = group.GetNextInterlockJoin(name)) joins.push_back(j);
  return joins;
}

// The empty string ends the walk, which works because AddInterlock refuses an empty name.
std::vector<CString> Names(CLogicGroup& group) {
  std::vector<CString> names;
  for (CString n = group.GetFirstInterlockName(); !n.IsEmpty(); n = group.GetNextInterlockName()) names.push_back(n);
  return names;
}

TEST(LogicGroupTest, InterlocksKeepOrderAndOwnEachJoinOnce) {
  CLogicGroup group;
  EXPECT_TRUE(group.AddInterlock("Lights"));
  EXPECT_TRUE(group.AddInterlock("Shades"));
  EXPECT_FALSE(group.AddInterlock("Lights"));
  EXPECT_TRUE(group.AddInterlock("lights"));  // names compare with case
  EXPECT_FALSE(group.AddInterlock(""));       // an empty name would end the name walk
  EXPECT_TRUE(group.AddInterlockJoin("Lights", 12));
  EXPECT_TRUE(group.AddInterlockJoin("Lights", 300));
  EXPECT_TRUE(group.AddInterlockJoin("Lights", 12));  // no duplicate
  EXPECT_FALSE(group.AddInterlockJoin("Lights", 0));
  EXPECT_FALSE(group.AddInterlockJoin("Lights", -4));
  EXPECT_EQ(Joins(group, "Lights"), (std::vector<int>{12, 300}));
  EXPECT_EQ(Names(group), (std::vector<CString>{"Lights", "Shades", "lights"}));

  EXPECT_EQ(group.RenameInterlockGroup("Lights", "Shades"), 0);  // would give two groups one name
  // A group's own name is no clash: the rename succeeds and changes nothing.
  EXPECT_EQ(group.RenameInterlockGroup("Lights", "Lights"), 1);
  EXPECT_EQ(group.RenameInterlockGroup("Lights", "Lamps"), 1);
  EXPECT_EQ(group.RenameInterlockGroup("Nothing", "X"), 0);
  // Lookup compares with case too, so "lamps" does not find "Lamps".
  EXPECT_EQ(group.DeleteInterlockGroup("lamps"), 0);
  EXPECT_EQ(group.DeleteInterlockGroup("Lamps"), 1);
  // Two groups are left here, Shades and lights, yet the result is 1: it reports success and is
  // not a count.
  EXPECT_EQ(group.RemoveAllInterlockGroups(), 1);
  EXPECT_TRUE(group.GetFirstInterlockName().IsEmpty());
}

// Giving join 5 to B takes it from A, because a join has one owner. A keeps its name with no
// joins, unlike after DeleteInterlockJoin, which removes a group along with its last join.
TEST(LogicGroupTest, AJoinMovedToAnotherGroupLeavesTheFirstEmptyButPresent) {
  CLogicGroup group;
  group.AddInterlock("A");
  group.AddInterlock("B");
  group.AddInterlockJoin("A", 5);
  group.AddInterlockJoin("B", 5);
  EXPECT_EQ(Names(group), (std::vector<CString>{"A", "B"}));
  EXPECT_TRUE(Joins(group, "A").empty());
  EXPECT_EQ(Joins(group, "B"), (std::vector<int>{5}));
  EXPECT_EQ(group.IsInterlockJoinExist(5), "B");
  EXPECT_EQ(group.IsInterlockJoinExist(6), "");
  // A join given to a group nobody has ends in no group.
  group.AddInterlockJoin("Nothing", 5);
  EXPECT_EQ(group.IsInterlockJoinExist(5), "");
}

// The result 1 means that the whole group went. Taking out join 1 gives 0 just as an unknown name
// does, so 0 does not tell whether a join was removed.
TEST(LogicGroupTest, DeletingTheLastJoinDeletesTheGroup) {
  CLogicGroup group;
  group.AddInterlock("A");
  group.AddInterlockJoin("A", 1);
  group.AddInterlockJoin("A", 2);
  EXPECT_EQ(group.DeleteInterlockJoin("A", 1), 0);
  EXPECT_EQ(group.DeleteInterlockJoin("", 2), 0);
  EXPECT_EQ(group.DeleteInterlockJoin("Nothing", 2), 0);
  EXPECT_EQ(group.DeleteInterlockJoin("A", 2), 1);
  EXPECT_EQ(group.GetInterlockCount(), 0);
}

// The first call answers 0 for both an empty and an unknown group; the next call tells them apart
// with -1. Loops must therefore test for j > 0, not for j != 0.
TEST(LogicGroupTest, JoinWalksEndWithZeroAndUnknownNamesWithMinusOne) {
  CLogicGroup group;
  group.AddInterlock("A");
  EXPECT_EQ(group.GetFirstInterlockJoin("A"), 0);
  EXPECT_EQ(group.GetFirstInterlockJoin("X"), 0);
  EXPECT_EQ(group.GetNextInterlockJoin("X"), -1);
  group.AddInterlockJoin("A", 7);
  group.AddInterlockJoin("A", 8);
  group.AddInterlockJoin("A", 9);
  EXPECT_EQ(group.GetFirstInterlockJoin("A"), 7);
  // Deleting a join behind the walk keeps the walk on the next join.
  EXPECT_EQ(group.DeleteInterlockJoin("A", 7), 0);
  // Removing 7 moves 8 into its place. A walk that simply went on to the next position would skip
  // 8 and return 9.
  EXPECT_EQ(group.GetNextInterlockJoin("A"), 8);
  EXPECT_EQ(group.GetNextInterlockJoin("A"), 9);
  EXPECT_EQ(group.GetNextInterlockJoin("A"), 0);
}

// 65535 is the largest value of sixteen bits. Larger joins are refused, not cut down: 70000 cut to
// sixteen bits would become 4464, a valid but different join.
TEST(LogicGroupTest, InterlockJoinsStayWithinSixteenBits) {
  CLogicGroup group;
  ASSERT_TRUE(group.AddInterlock("Lights"));
  EXPECT_TRUE(group.AddInterlockJoin("Lights", 65535));
  EXPECT_FALSE(group.AddInterlockJoin("Lights", 65536));
  EXPECT_FALSE(group.AddInterlockJoin("Lights", 70000));
  EXPECT_EQ(Joins(group, "Lights"), (std::vector<int>{65535}));
}

TEST(LogicGroupTest, SequenceGroupsWithoutItemsAreNotCounted) {
  CLogicGroup group;
  EXPECT_TRUE(group.AddSequenceGroup(20, "P1,P2,P3,"));
  EXPECT_TRUE(group.AddSequenceGroup(21, ""));  // an empty group, until the next count
  EXPECT_TRUE(group.AddSequenceGroup(22, "P7,"));
  EXPECT_FALSE(group.AddSequenceGroup(0, "P1,"));
  EXPECT_EQ(group.IsGroupJoin(21), 1);
  // Counting has a side effect: it drops groups without items. Group 21 exists on the line before
  // and is gone on the line after, so of three groups two are counted.
  EXPECT_EQ(group.GetTotalSequenceGroup(), 2);
  EXPECT_EQ(group.IsGroupJoin(21), 0);
  EXPECT_EQ(group.GetFirstSequenceGroup(), 20);
  EXPECT_EQ(group.GetNextSequenceGroup(), 22);
  EXPECT_EQ(group.GetNextSequenceGroup(), 0);
  EXPECT_EQ(group.GetSequenceItems(22), "P7,");
  EXPECT_TRUE(group.AddSequenceGroup(22, ""));  // an empty text deletes the group
  EXPECT_EQ(group.GetTotalSequenceGroup(), 1);
  EXPECT_EQ(group.IsGroupJoin(0), 0);
}

TEST(LogicGroupTest, SequenceItemsMatchAsWholeItems) {
  CLogicGroup group;
  group.AddSequenceGroup(1, "P12,");
  group.AddSequenceGroup(12, "P1,");
  // "P1" is the beginning of "P12,", so a plain text search would wrongly find it in group 1.
  EXPECT_EQ(group.IsSequenceItemExist("P1", 1), 0);
  EXPECT_EQ(group.IsSequenceItemExist("P1", 12), 1);
  EXPECT_EQ(group.IsSequenceItemExist("P1", 7), 0);
  EXPECT_EQ(group.IsSequenceItemExist("P1", 0), 0);

  group.AddSequenceGroup(5, "P10,P1,P100,");
  // The item goes from the middle, and its neighbours P10 and P100, which begin with the same
  // text, stay with their commas.
  group.DeleteSequenceItem(5, "P1");
  EXPECT_EQ(group.GetSequenceItems(5), "P10,P100,");
  group.DeleteSequenceItem(5, "P10");
  group.DeleteSequenceItem(5, "P100");
  EXPECT_EQ(group.IsGroupJoin(5), 0);  // the last item took its group along

  // Group 12 already holds "P1,". The new item goes to the end, and adding it again changes
  // nothing.
  group.AddSequenceItem("P4", 12);
  group.AddSequenceItem("P4", 12);
  EXPECT_EQ(group.GetSequenceItems(12), "P1,P4,");
  EXPECT_EQ(group.GetFirstSequenceItem(12), "P1");
  EXPECT_EQ(group.GetNextSequenceItem(12), "P4");
  EXPECT_EQ(group.GetNextSequenceItem(12), "");
}

// The original is changed after copying: its interlock is deleted and its sequence group emptied.
// If the copy shared the groups, it would lose join 3 and the item P5 as well.
TEST(LogicGroupTest, ACopyHoldsGroupsOfItsOwn) {
  CLogicGroup group;
  group.AddInterlock("A");
  group.AddInterlockJoin("A", 3);
  group.AddSequenceGroup(4, "P5,");
  group.SetFeedbackType(2);
  CLogicGroup copy(group);
  group.DeleteInterlockGroup("A");
  group.AddSequenceGroup(4, "");
  EXPECT_EQ(Joins(copy, "A"), (std::vector<int>{3}));
  EXPECT_EQ(copy.GetSequenceItems(4), "P5,");
  EXPECT_EQ(copy.GetFeedbackType(), 2);
  EXPECT_EQ(copy.GetEditInterlockDialog(), nullptr);
}

}  // namespace
