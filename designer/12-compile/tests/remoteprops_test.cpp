// The handheld remote's project properties model: opening, groups and pages
// with their limits, page-flip targets and their renaming, and the record
// it commits.
#include <gtest/gtest.h>

#include "qvcompile/remoteprops.h"

using namespace qv::remote;

// Tests the editing model behind the remote's properties in two layers. The first tests drive
// CRemoteProperties, which holds groups, pages, labels and flips, answers a refused edit with a
// message and an accepted one with an empty string, and turns its state into a RemoteData in
// Commit. The later ones drive CZDLProjPropertiesModel, which adds a selected tree item, edits
// that wait to be saved, and questions to the user. Talk plays the user there, so a test must set
// the answers before the call that asks.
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
  // Main page 1 has group indexes 0 to 9, so ten names fit and the eleventh is refused.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(props.AddGroup(1, "G" + std::to_string(i)), "") << i;
  EXPECT_EQ(props.AddGroup(1, "G10"), "You have reached the limit of 10 groups.");
  // Names need to be unique only within one main page: G1 is already on the first and is still
  // accepted on the second.
  EXPECT_EQ(props.AddGroup(2, "G1"), "");
  EXPECT_EQ(props.AddGroup(2, "G1"), "Duplicate Group names are not allowed.");
  // A new group starts without pages and takes four.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(props.AddGroupPage(0), "");
  EXPECT_EQ(props.AddGroupPage(0), "You have reached the maximum number of pages.");
  // The favourites start with one page, so four more reach the limit of five.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(props.AddFavouritesPage(), "");
  EXPECT_EQ(props.AddFavouritesPage(), "You have reached the maximum number of pages.");
  EXPECT_TRUE(props.IsChanged());
  // The favourites slot 19 takes no group: the second main page's tenth
  // group cannot be added.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(props.AddGroup(2, "H" + std::to_string(i)), "");
  EXPECT_EQ(props.AddGroup(2, "H9"), "You have reached the limit of 10 groups.");
}

TEST(RemoteProperties, TargetsOfGroupsOnBothMainPagesAndPageRemoval) {
  CRemoteProperties props;
  props.Open(nullptr, 1, 19, true);
  ASSERT_EQ(props.AddGroup(1, "TV"), "");
  // The first group of main page 2 has index 10, the first of main page 1 index 0.
  ASSERT_EQ(props.AddGroup(2, "TV"), "");
  for (int p = 0; p < 3; ++p) props.AddGroupPage(0);
  props.AddGroupPage(10);
  props.AddGroupPage(10);
  // With two main pages a target carries the main page's number in brackets, which keeps the two
  // groups named TV apart.
  EXPECT_EQ(props.PageTarget(0, 0), "TV:PAGE1(1)");
  EXPECT_EQ(props.PageTarget(10, 0), "TV:PAGE1(2)");
  // Targets count pages from one and jumps from zero, so PAGE2 of the group at index 10 becomes
  // group 10, page 1.
  const KeyJump j = props.TargetToJump("TV:PAGE2(2)");
  EXPECT_EQ(j.Group, 10);
  EXPECT_EQ(j.Page, 1);
  // Both main pages share the jump group 20; the page tells them apart, 0 for MAIN_1 and 1 for
  // MAIN_2.
  EXPECT_EQ(props.TargetToJump("MAIN_2").Group, 20);
  EXPECT_EQ(props.TargetToJump("MAIN_2").Page, 1);
  EXPECT_EQ(props.TargetToJump("(NONE)").Group, -1);
  // A target that names no existing page gives the same -1 as "(NONE)".
  EXPECT_EQ(props.TargetToJump("XX:PAGE1").Group, -1);
  // Flips to the removed page become "(NONE)"; those to PAGE3 follow it to PAGE2.
  props.GroupAt(10).pages[0].flips[0] = "TV:PAGE2(1)";
  props.GroupAt(10).pages[0].flips[1] = "TV:PAGE3(1)";
  // Arguments are the group index and the page counted from zero, so this removes PAGE2 of the
  // first TV group. The flips that must change belong to another group.
  props.RemoveGroupPage(0, 1);
  EXPECT_EQ(props.GroupAt(0).pages.size(), 2u);
  EXPECT_EQ(props.GroupAt(10).pages[0].flips[0], "(NONE)");
  EXPECT_EQ(props.GroupAt(10).pages[0].flips[1], "TV:PAGE2(1)");
  // Switching the second main page off removes its groups.
  props.SetSecondMainPage(false);
  EXPECT_FALSE(props.GroupAt(10).used);
  // With one main page left the bracketed number is dropped from the targets.
  EXPECT_EQ(props.PageTarget(0, 0), "TV:PAGE1");
}

TEST(RemoteProperties, CommitAndReopenKeepGroupsLabelsFlipsAndFavourites) {
  CRemoteProperties props;
  // Infrared offers "00" and "10": an ID index beyond them opens as 0.
  props.Open(nullptr, 0x8003, 19, false);
  EXPECT_EQ(props.GetIdIndex(), 0);
  props.Open(nullptr, 0x8001, 19, false);
  // The position in the list is the group's index on the main page: TV at position 6 becomes group
  // 6, and empty entries make no group.
  ASSERT_EQ(props.SaveMainLabels(1, {"A", "", "", "", "", "", "TV", "", "", ""}), "");
  // A refused save must leave the stored groups alone. This list has nothing at position 6, yet TV
  // is still there in the commit below.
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
  EXPECT_EQ(d.IdWord, 0x8001);
  EXPECT_EQ(d.RfFlag, 0);
  // Positions 0 to 4 form the left column and 5 to 9 the right one. Right-hand names are padded in
  // front, so TV at 6 becomes three blanks and TV.
  EXPECT_EQ(std::string(d.Groups[6].Name), "   TV");  // right column
  EXPECT_EQ(std::string(d.Groups[0].Name), "A    ");
  EXPECT_EQ(d.Groups[6].PageCount, 1);
  EXPECT_EQ(std::string(d.Groups[6].Labels[0]), "On   ");
  EXPECT_EQ(std::string(d.Groups[6].Labels[9]), "   Of");
  // The page's flips follow the power and other fixed keys in the jump table, starting at 36, so
  // flip 2 of the first page is jump 38.
  EXPECT_EQ(d.Groups[6].Jumps[38].Group, 20);
  // powerOn is stored as jump 0, and TV:PAGE1 resolves to group 6, page 0.
  EXPECT_EQ(d.Groups[6].Jumps[0].Group, 6);
  EXPECT_EQ(d.Favorites[0].Group, 6);
  EXPECT_EQ(d.Favorites[0].Page, 0);
  EXPECT_EQ(props.IdChoices(), (std::vector<std::string>{"00", "10"}));

  CRemoteProperties again;
  // Opening from the committed record has to undo the padding and turn the jump numbers back into
  // target names.
  again.Open(&d, d.IdWord, d.FavGroup, false);
  EXPECT_TRUE(again.GroupAt(6).used);
  EXPECT_EQ(again.GroupAt(6).name, "TV");
  EXPECT_EQ(again.GroupAt(6).pages.at(0).labels[9], "Of");
  EXPECT_EQ(again.GroupAt(6).pages.at(0).flips[2], "MAIN_1");
  EXPECT_EQ(again.GroupAt(6).powerOn, "TV:PAGE1");
  EXPECT_EQ(again.Favourites().at(0).labels[0], "News");
  EXPECT_TRUE(again.IsInfrared());
  // The ID word 0x8001 holds the infrared mark in its top bit and the index 1 below it.
  EXPECT_EQ(again.GetIdIndex(), 1);
  // Renaming a group moves the flips that name its pages.
  ASSERT_EQ(again.SaveMainLabels(1, {"A", "", "", "", "", "", "Tele", "", "", ""}), "");
  // Flips are kept as text, so a rename has to rewrite each one that names the group, or it would
  // point to no page at commit.
  EXPECT_EQ(again.GroupAt(6).powerOn, "Tele:PAGE1");
  EXPECT_EQ(again.Favourites()[0].flips[0], "Tele:PAGE1");
}

// ---- the dialog's model --------------------------------------------------------------

namespace {

// Answers the questions from a list (Yes when it runs out) and keeps every
// question and message in order.
struct Talk {
  std::vector<bool> answers;
  std::vector<std::string> questions, messages;
  // The returned model keeps callbacks that hold this object's address, so the Talk must outlive
  // it and stay where it is. The tests declare it first for that reason.
  CZDLProjPropertiesModel Model() {
    return CZDLProjPropertiesModel(
        [this](const std::string& q) {
          questions.push_back(q);
          if (answers.empty()) return true;
          // front() of a vector<bool> is a proxy into the vector, so the value is copied to a bool
          // before the erase shifts the rest.
          const bool a = answers.front();
          answers.erase(answers.begin());
          return a;
        },
        [this](const std::string& m) { messages.push_back(m); });
  }
};

// Stands for the add dialog with a name typed in; the name passes through SetName, so its
// five-character limit applies here too.
CZDLAddDeviceModel Named(const std::string& name) {
  CZDLAddDeviceModel dialog;
  dialog.SetName(name);
  return dialog;
}

// An item is a kind, a group index and a page index, with -1 where one does not apply. The default
// value is the root.
const CItemInfo kRoot{};
const CItemInfo kMain1{CItemInfo::kMain1, -1, -1};
const CItemInfo kMain2{CItemInfo::kMain2, -1, -1};
const CItemInfo kFav{CItemInfo::kFavourites, -1, -1};

}  // namespace

TEST(RemotePropertiesDialog, ANewProjectOpensWithTheRootMainPageAndOneFavouritesPage) {
  Talk talk;
  auto model = talk.Model();
  model.Open(nullptr, 1, 19, false, "ZDL-500");
  const std::vector<CItemInfo> items = model.Items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(model.ItemText(items[0]), "ZDL-500");
  EXPECT_EQ(model.ItemText(items[1]), "MAIN_1");
  EXPECT_EQ(model.ItemText(items[2]), "FAV");
  EXPECT_EQ(model.ItemText(items[3]), "PAGE1");
  EXPECT_EQ(model.Title(), "ZDL-500");
  const auto root = model.GetControls();
  EXPECT_FALSE(root.addGroup || root.removeGroup || root.addPage || root.removePage || root.labels);
  EXPECT_EQ(model.IdCaption(), "RF ID:");
  // Index 1 is the ID "10", and the second ID is the next one up, "20"; index 3 below gives "40"
  // in the same way.
  EXPECT_EQ(model.SecondIdText(), "20");
  model.Select(kMain1);
  EXPECT_EQ(model.Title(), "ZDL-500:MAIN_1");
  EXPECT_EQ(model.LabelTitles()[0], "GRP1");
  EXPECT_EQ(model.LabelTitles()[9], "GRP10");
  EXPECT_TRUE(model.GetControls().addGroup);
  EXPECT_EQ(model.GetControls().hiddenLabel, -1);  // slot 19 lies on the second main page
  const RemoteData d = model.CommitToProject();
  EXPECT_TRUE(model.IsCommitted());
  EXPECT_FALSE(model.IsChanged());
  EXPECT_EQ(d.MainCount, 1);
  EXPECT_EQ(d.FavPageCount, 1);
  EXPECT_EQ(d.FavGroup, 19);
  EXPECT_TRUE(talk.questions.empty());
}

TEST(RemotePropertiesDialog, GroupsPagesAndTheirLimitsThroughTheButtons) {
  Talk talk;
  auto model = talk.Model();
  model.Open(nullptr, 1, 19, true);
  model.Select(kMain2);
  EXPECT_EQ(model.LabelTitles()[0], "GRP11");
  // The hidden label is a position on the selected main page: index 19 is 19 - 10 = 9.
  EXPECT_EQ(model.GetControls().hiddenLabel, 9);  // the favourites slot 20
  model.AddGroup(Named(""));
  model.AddGroup(Named("TVROOMS"));  // the edit holds five characters
  EXPECT_EQ(model.Labels()[0], "TVROO");
  // The earlier name was cut to TVROO, so this one is its duplicate.
  model.AddGroup(Named("TVROO"));
  EXPECT_EQ(talk.messages,
            (std::vector<std::string>{"Group names could not be empty.", "Duplicate Group names are not allowed."}));
  const CItemInfo group{CItemInfo::kGroup, 10, -1};
  model.Select(group);
  EXPECT_EQ(model.Title(), "MAIN_2:TVROO");
  EXPECT_TRUE(model.GetControls().powerFlipsOnly);
  for (int p = 0; p < 4; ++p) {
    // AddPage selects the page it made, so the group is selected again before each further page.
    model.Select(group);
    model.AddPage();
    EXPECT_EQ(model.Selected(), (CItemInfo{CItemInfo::kGroupPage, 10, p}));
  }
  EXPECT_EQ(model.Title(), "TVROO:PAGE4");
  // Keys are numbered on through a group's pages, ten to a page: the fourth starts at 3 * 10 + 1 =
  // 31.
  EXPECT_EQ(model.LabelTitles()[0], "KEY31");
  model.Select(group);
  EXPECT_FALSE(model.GetControls().addPage);
  model.AddPage();
  EXPECT_EQ(talk.messages.back(), "You have reached the maximum number of pages.");
  // The favourites: five pages at most, the last one stays.
  model.Select(kFav);
  for (int p = 0; p < 4; ++p) {
    model.Select(kFav);
    model.AddPage();
  }
  model.Select(kFav);
  EXPECT_FALSE(model.GetControls().addPage);
  model.Select(CItemInfo{CItemInfo::kFavouritesPage, -1, 4});
  EXPECT_EQ(model.Title(), "FAV:PAGE5");
  model.RemovePage();
  EXPECT_EQ(model.Selected(), kFav);
  EXPECT_EQ(model.Data().Favourites().size(), 4u);
  // Removing the group drops its pages from the flip choices.
  model.Select(group);
  // "(NONE)" and the two main pages, plus the group's four pages. The favourites pages are not
  // offered as targets.
  EXPECT_EQ(model.FlipChoices().size(), 3u + 4u);
  model.RemoveGroup();
  EXPECT_EQ(model.Selected(), kMain2);
  EXPECT_EQ(model.FlipChoices(), (std::vector<std::string>{"(NONE)", "MAIN_1", "MAIN_2"}));
  EXPECT_TRUE(model.IsChanged());
}

TEST(RemotePropertiesDialog, PendingEditsAreSavedOrDroppedAsAnswered) {
  Talk talk;
  auto model = talk.Model();
  model.Open(nullptr, 1, 19, false);
  model.Select(kMain1);
  model.Labels()[0] = "TV";
  model.Labels()[5] = "DVD";
  // One No for the next question; once it is used up, later questions are answered Yes.
  talk.answers = {false};
  model.Select(kRoot);  // No: the labels are dropped
  EXPECT_EQ(talk.questions, (std::vector<std::string>{"Do you want to save the changes?"}));
  EXPECT_FALSE(model.Data().GroupAt(0).used);
  model.Select(kMain1);
  // The field is empty again because selecting an item loads its stored labels, and the dropped
  // ones were not stored.
  EXPECT_EQ(model.Labels()[0], "");
  model.Labels()[0] = "TV";
  model.Labels()[5] = "DVD";
  model.Select(kRoot);  // Yes
  EXPECT_TRUE(model.Data().GroupAt(0).used);
  EXPECT_EQ(model.Data().GroupAt(5).name, "DVD");
  // Duplicates refuse the save with their message.
  model.Select(kMain1);
  model.Labels()[1] = "TV";
  model.SaveLabels();
  EXPECT_EQ(talk.messages.back(), "Group names do not allow duplicates. Please change the name and save again.");
  EXPECT_FALSE(model.Data().GroupAt(1).used);
  // A group page's labels and flips are stored by "Save Labels".
  const CItemInfo group{CItemInfo::kGroup, 0, -1};
  model.Select(group);
  model.AddPage();
  // AddPage has selected the new page, so Labels and Flips now edit that page and no longer the
  // group.
  model.Labels()[0] = "On";
  model.Flips()[0] = "MAIN_1";
  model.SaveLabels();
  EXPECT_EQ(model.Data().GroupAt(0).pages[0].labels[0], "On");
  EXPECT_EQ(model.Data().GroupAt(0).pages[0].flips[0], "MAIN_1");
  // "Clear Labels" empties the edits and resets the flips, storing nothing.
  model.ClearLabels();
  EXPECT_EQ(model.Labels()[0], "");
  EXPECT_EQ(model.Flips()[0], "(NONE)");
  EXPECT_EQ(model.Data().GroupAt(0).pages[0].labels[0], "On");
  // Committing with a new label on the main page makes the group with one
  // page.
  talk.answers = {false};
  // The cleared edits of the group page are still pending, and this selection uses up the No that
  // drops them. The commit's own question is then answered Yes, which stores SAT and leaves "On"
  // in group 0.
  model.Select(kMain1);
  model.Labels()[2] = "SAT";
  const RemoteData d = model.CommitToProject();
  EXPECT_EQ(talk.questions.back(), "Do you want to save the changes?");
  EXPECT_EQ(std::string(d.Groups[2].Name), "SAT  ");
  EXPECT_EQ(d.Groups[2].PageCount, 1);
  EXPECT_EQ(std::string(d.Groups[0].Labels[0]), "On   ");
}

TEST(RemotePropertiesDialog, SecondMainPageIdAndFavouritesSlotAskBeforeRemoving) {
  Talk talk;
  auto model = talk.Model();
  model.Open(nullptr, 0x8000 | 1, 19, true);
  // Infrared with the second main page: only "00"; the index became 0.
  EXPECT_EQ(model.IdChoices(), (std::vector<std::string>{"00"}));
  // The word asks for index 1, but with infrared and two main pages only "00" is offered, so the
  // index falls back to 0.
  EXPECT_EQ(model.GetIdIndex(), 0);
  EXPECT_EQ(model.IdCaption(), "IR ID:");
  model.SetInfrared(false);
  EXPECT_EQ(model.IdChoices().size(), 16u);
  model.Select(kMain2);
  model.AddGroup(Named("TV"));
  // F0 would remove the second main page: No keeps the ID.
  talk.answers = {false};
  // Index 15 is F0, the last ID, which has no next one for the second main page to use.
  model.SelectId(15);
  EXPECT_EQ(talk.questions.back(), "MAIN2 is not avalible if ID is F0. Are you sure you want to remove MAIN2.");
  EXPECT_EQ(model.GetIdIndex(), 0);
  EXPECT_TRUE(model.Data().HasSecondMainPage());
  model.SelectId(3);
  EXPECT_EQ(model.SecondIdText(), "40");
  // The favourites slot 11 holds TV: No keeps the slot, Yes deletes TV.
  talk.answers = {false};
  // The slot counts from zero: 10 is the first group of the second main page, where TV was just
  // added.
  model.SetFavouritesSlot(10);
  EXPECT_EQ(talk.questions.back(), "The group TV and pages will not available to use. Do you wand to delete them?");
  EXPECT_EQ(model.Data().GetFavouritesSlot(), 19);
  // The list of answers is empty now, so the same call is answered Yes: TV goes and the slot
  // moves.
  model.SetFavouritesSlot(10);
  EXPECT_EQ(model.Data().GetFavouritesSlot(), 10);
  EXPECT_FALSE(model.Data().GroupAt(10).used);
  EXPECT_EQ(model.GetControls().hiddenLabel, 0);
  // Switching the second main page off asks; No keeps it.
  talk.answers = {false};
  model.EnableSecondMainPage(false);
  EXPECT_EQ(talk.questions.back(), "Are you sure you want to remove MAIN2.");
  EXPECT_TRUE(model.Data().HasSecondMainPage());
  model.EnableSecondMainPage(false);
  EXPECT_FALSE(model.Data().HasSecondMainPage());
  // The selection cannot stay on an item that has left the tree, so it goes back to the root.
  EXPECT_EQ(model.Selected(), kRoot);  // MAIN_2 went away
  const RemoteData d = model.CommitToProject();
  EXPECT_EQ(d.MainCount, 1);
  EXPECT_EQ(d.IdWord, 3);
  EXPECT_EQ(d.RfFlag, 1);
  EXPECT_EQ(d.FavGroup, 10);
  // Committing does not clear the changed mark. The first dialog test reads false after its commit
  // because nothing was edited there.
  EXPECT_TRUE(model.IsChanged());
}
