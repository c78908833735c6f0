// The handheld remote's project properties model: opening, groups and pages
// with their limits, page-flip targets and their renaming, and the record
// it commits.
#include <gtest/gtest.h>

#include "qvcompile/remoteprops.h"

using namespace qv::remote;

// ID word 1 has bit 15 clear, which means radio, so RfFlag is 1. The null record leaves the single
// blank favourites page that Commit counts.
TEST(RemoteProperties, ANewProjectCommitsOneMainPageAndOneFavouritesPage) {
  CRemoteProperties props;
  props.Open(nullptr, 1, 19, false);
  const RemoteData d = props.Commit();
  EXPECT_EQ(d.MainCount, 1);
  EXPECT_EQ(d.FavPageCount, 1);
  EXPECT_EQ(d.FavGroup, 19);
  EXPECT_EQ(d.IdWord, 1);
  EXPECT_EQ(d.RfFlag, 1);
  EXPECT_EQ(props.FlipChoices(), (std::vector<std::string>{"(NONE)", "MAIN_1"}));
}

TEST(RemoteProperties, GroupAndPageLimitsAnswerTheirMessages) {
  CRemoteProperties props;
  props.Open(nullptr, 1, 19, true);
  EXPECT_EQ(props.AddGroup(1, ""), "Group names could not be empty.");
  // All ten fit because the reserved favourites slot, 19, lies on the second main page.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(props.AddGroup(1, "G" + std::to_string(i)), "") << i;
  EXPECT_EQ(props.AddGroup(1, "G10"), "You have reached the limit of 10 groups.");
  // "G1" is already on the first main page, but duplicates are refused only within one main page.
  EXPECT_EQ(props.AddGroup(2, "G1"), "");
  EXPECT_EQ(props.AddGroup(2, "G1"), "Duplicate Group names are not allowed.");
  for (int p = 0; p < 4; ++p) EXPECT_EQ(props.AddGroupPage(0), "");
  EXPECT_EQ(props.AddGroupPage(0), "You have reached the maximum number of pages.");
  // Four additions reach the limit of five, since Open has already made one page.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(props.AddFavouritesPage(), "");
  EXPECT_EQ(props.AddFavouritesPage(), "You have reached the maximum number of pages.");
  EXPECT_TRUE(props.IsChanged());
  // The favourites slot 19 takes no group: the second main page's tenth
  // group cannot be added.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(props.AddGroup(2, "H" + std::to_string(i)), "");
  // "G1" holds slot 10 and "H0" to "H7" hold 11 to 18, so only the reserved slot 19 is left.
  EXPECT_EQ(props.AddGroup(2, "H9"), "You have reached the limit of 10 groups.");
}

TEST(RemoteProperties, TargetsOfGroupsOnBothMainPagesAndPageRemoval) {
  CRemoteProperties props;
  props.Open(nullptr, 1, 19, true);
  ASSERT_EQ(props.AddGroup(1, "TV"), "");
  ASSERT_EQ(props.AddGroup(2, "TV"), "");
  for (int p = 0; p < 3; ++p) props.AddGroupPage(0);
  // Slot 10 is the first slot of the second main page, where the second "TV" went.
  props.AddGroupPage(10);
  props.AddGroupPage(10);
  // Both main pages have a "TV", so the targets carry the suffix of their main page.
  EXPECT_EQ(props.PageTarget(0, 0), "TV:PAGE1(1)");
  EXPECT_EQ(props.PageTarget(10, 0), "TV:PAGE1(2)");
  // The suffix limits the search to slots 10 to 19; without it the "TV" in slot 0 would be found
  // first.
  const KeyJump j = props.TargetToJump("TV:PAGE2(2)");
  EXPECT_EQ(j.Group, 10);
  EXPECT_EQ(j.Page, 1);
  EXPECT_EQ(props.TargetToJump("MAIN_2").Group, 20);
  EXPECT_EQ(props.TargetToJump("MAIN_2").Page, 1);
  EXPECT_EQ(props.TargetToJump("(NONE)").Group, -1);
  EXPECT_EQ(props.TargetToJump("XX:PAGE1").Group, -1);
  // Flips to the removed page become "(NONE)"; those to PAGE3 follow it to PAGE2.
  props.GroupAt(10).pages[0].flips[0] = "TV:PAGE2(1)";
  props.GroupAt(10).pages[0].flips[1] = "TV:PAGE3(1)";
  // Page index 1 is PAGE2. The flips sit in another group than the one losing the page, so this
  // also shows that the replacement reaches across groups.
  props.RemoveGroupPage(0, 1);
  EXPECT_EQ(props.GroupAt(0).pages.size(), 2u);
  EXPECT_EQ(props.GroupAt(10).pages[0].flips[0], "(NONE)");
  EXPECT_EQ(props.GroupAt(10).pages[0].flips[1], "TV:PAGE2(1)");
  // Switching the second main page off removes its groups.
  props.SetSecondMainPage(false);
  EXPECT_FALSE(props.GroupAt(10).used);
  // With the other "TV" gone the name is unique again and the suffix disappears.
  EXPECT_EQ(props.PageTarget(0, 0), "TV:PAGE1");
}

TEST(RemoteProperties, CommitAndReopenKeepGroupsLabelsFlipsAndFavourites) {
  CRemoteProperties props;
  // Bit 15 makes this infrared, with index 3 in the lower bits.
  props.Open(nullptr, 0x8003, 19, false);
  // The empty labels leave their slots unused: "A" goes to slot 0 and "TV" to slot 6, which is in
  // the right column.
  ASSERT_EQ(props.SaveMainLabels(1, {"A", "", "", "", "", "", "TV", "", "", ""}), "");
  // The refusal comes before any change, so "TV" is still in slot 6 for the steps below.
  EXPECT_EQ(props.SaveMainLabels(1, {"A", "A", "", "", "", "", "", "", "", ""}),
            "Group names do not allow duplicates. Please change the name and save again.");
  props.AddGroupPage(6);
  props.GroupAt(6).pages[0].labels[0] = "On";
  props.GroupAt(6).pages[0].labels[9] = "Of";
  props.GroupAt(6).pages[0].flips[2] = "MAIN_1";
  props.GroupAt(6).powerOn = "TV:PAGE1";
  props.Favourites()[0].labels[0] = "News";
  props.Favourites()[0].flips[0] = "TV:PAGE1";
  const RemoteData d = props.Commit();
  EXPECT_EQ(d.IdWord, 0x8003);
  EXPECT_EQ(d.RfFlag, 0);
  EXPECT_EQ(std::string(d.Groups[6].Name), "   TV");  // right column
  EXPECT_EQ(std::string(d.Groups[0].Name), "A    ");
  EXPECT_EQ(d.Groups[6].PageCount, 1);
  EXPECT_EQ(std::string(d.Groups[6].Labels[0]), "On   ");
  EXPECT_EQ(std::string(d.Groups[6].Labels[9]), "   Of");
  // Key 2 of the first page is stored at 36 + 2 = 38, and group 20 stands for a main page.
  EXPECT_EQ(d.Groups[6].Jumps[38].Group, 20);
  EXPECT_EQ(d.Groups[6].Jumps[0].Group, 6);
  // The favourite's flip "TV:PAGE1" is resolved by name to slot 6, page 0.
  EXPECT_EQ(d.Favorites[0].Group, 6);
  EXPECT_EQ(d.Favorites[0].Page, 0);
  EXPECT_EQ(props.IdChoices(), (std::vector<std::string>{"00", "10"}));

  CRemoteProperties again;
  // The ID word and the favourites slot are passed beside the record, because Open does not read
  // them from it.
  again.Open(&d, d.IdWord, d.FavGroup, false);
  EXPECT_TRUE(again.GroupAt(6).used);
  EXPECT_EQ(again.GroupAt(6).name, "TV");
  // The stored label "   Of" loses its left padding again because key 9 is in the right column.
  EXPECT_EQ(again.GroupAt(6).pages.at(0).labels[9], "Of");
  EXPECT_EQ(again.GroupAt(6).pages.at(0).flips[2], "MAIN_1");
  EXPECT_EQ(again.GroupAt(6).powerOn, "TV:PAGE1");
  EXPECT_EQ(again.Favourites().at(0).labels[0], "News");
  EXPECT_TRUE(again.IsInfrared());
  EXPECT_EQ(again.GetIdIndex(), 3);
  // Renaming a group moves the flips that name its pages.
  ASSERT_EQ(again.SaveMainLabels(1, {"A", "", "", "", "", "", "Tele", "", "", ""}), "");
  // The rename has to reach the group's own power flip as well as the favourites.
  EXPECT_EQ(again.GroupAt(6).powerOn, "Tele:PAGE1");
  EXPECT_EQ(again.Favourites()[0].flips[0], "Tele:PAGE1");
}
