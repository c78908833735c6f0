// The logic group: interlocks keep their joins in order, a join lives in
// one interlock, sequence groups without items vanish.
#include <gtest/gtest.h>

#include <vector>

#include "qvwizard/logicgroup.h"

namespace {

std::vector<int> Joins(CLogicGroup& group, const char* name) {
  std::vector<int> joins;
  for (int j = group.GetFirstInterlockJoin(name); j != 0; j = group.GetNextInterlockJoin(name)) joins.push_back(j);
  return joins;
}

TEST(LogicGroupTest, InterlocksKeepOrderAndOwnEachJoinOnce) {
  CLogicGroup group;
  EXPECT_TRUE(group.AddInterlock("Lights"));
  EXPECT_TRUE(group.AddInterlock("Shades"));
  EXPECT_FALSE(group.AddInterlock("lights"));  // names compare without case
  EXPECT_FALSE(group.AddInterlock(""));
  EXPECT_TRUE(group.AddInterlockJoin("Lights", 12));
  EXPECT_TRUE(group.AddInterlockJoin("Lights", 300));
  EXPECT_FALSE(group.AddInterlockJoin("Lights", 0));
  EXPECT_FALSE(group.AddInterlockJoin("Nothing", 5));
  EXPECT_EQ(Joins(group, "Lights"), (std::vector<int>{12, 300}));
  // A join moves out of the interlock that held it.
  EXPECT_TRUE(group.AddInterlockJoin("Shades", 12));
  EXPECT_EQ(Joins(group, "Lights"), (std::vector<int>{300}));
  EXPECT_EQ(Joins(group, "Shades"), (std::vector<int>{12}));

  std::vector<CString> names;
  for (CString n = group.GetFirstInterlockName(); !n.IsEmpty(); n = group.GetNextInterlockName()) names.push_back(n);
  EXPECT_EQ(names, (std::vector<CString>{"Lights", "Shades"}));

  EXPECT_FALSE(group.RenameInterlockGroup("Lights", "shades"));
  EXPECT_TRUE(group.RenameInterlockGroup("Lights", "Lamps"));
  EXPECT_FALSE(group.DeleteInterlockGroup("Lights"));
  EXPECT_TRUE(group.DeleteInterlockGroup("lamps"));
  EXPECT_EQ(group.RemoveAllInterlockGroups(), 1);
  EXPECT_TRUE(group.GetFirstInterlockName().IsEmpty());
}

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
  EXPECT_TRUE(group.AddSequenceGroup(20, "1,2,3"));
  EXPECT_TRUE(group.AddSequenceGroup(21, ""));
  EXPECT_TRUE(group.AddSequenceGroup(22, "7"));
  EXPECT_FALSE(group.AddSequenceGroup(0, "x"));
  EXPECT_EQ(group.GetTotalSequenceGroup(), 2);
  EXPECT_EQ(group.GetFirstSequenceGroup(), 20);
  EXPECT_EQ(group.GetNextSequenceGroup(), 22);
  EXPECT_EQ(group.GetNextSequenceGroup(), 0);
  EXPECT_EQ(group.GetSequenceItems(22), "7");
  EXPECT_TRUE(group.AddSequenceGroup(22, ""));  // empty items delete the group
  EXPECT_EQ(group.GetTotalSequenceGroup(), 1);
}

}  // namespace
