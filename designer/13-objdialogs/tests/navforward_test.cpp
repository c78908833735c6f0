// The navigation forward-list dialog without its window: opening on the
// up list, the names offered beside it, moving entries in, out, up and
// down, and the lists kept across directions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvobjdialogs/navforward.h"

namespace {

using objdialogstest::Texts;
using qv::objdialogs::CDlgNavigationOptions;

// Builds the CString list that the dialog's setters take from plain literals, kept in the given
// order with empties and repeats left in.
std::vector<CString> List(std::initializer_list<const char*> texts) {
  std::vector<CString> list;
  for (const char* text : texts) list.emplace_back(text);
  return list;
}

class ForwardListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.SetNavigationNames(List({"Vol", "Down1", "Pad:K1", "Exit 1", "alpha"}));
    // The empty entry and the second "Down1" are there to be dropped on opening, which leaves
    // Down1, Vol. Those two then leave the offered names, so alpha, Exit 1 and Pad:K1 remain,
    // sorted without regard to case: by character code "Exit 1" would come before "alpha".
    dialog.SetForwardList(CDlgNavigationOptions::kUp, List({"Down1", "", "Vol", "Down1"}));
    dialog.SetForwardList(CDlgNavigationOptions::kLeft, List({"Pad:K1", "Pad:K1"}));
    // Comes after the setters because opening works from the names and lists the dialog already
    // holds.
    dialog.OnInitDialog();
  }
  CDlgNavigationOptions dialog;
};

TEST_F(ForwardListTest, ItOpensOnTheUpListWithoutEmptiesOrRepeatsAndOffersTheOtherNamesSorted) {
  EXPECT_EQ(dialog.GetDirection(), CDlgNavigationOptions::kUp);
  EXPECT_EQ(Texts(dialog.GetShownList()), (std::vector<std::string>{"Down1", "Vol"}));
  EXPECT_EQ(Texts(dialog.GetNames()), (std::vector<std::string>{"alpha", "Exit 1", "Pad:K1"}));
}

TEST_F(ForwardListTest, NamesMoveInAndOutAndEntriesMoveUpAndDown) {
  struct Step {
    const char* action;
    int index;
    std::vector<std::string> shown;
    std::vector<std::string> names;
    // The entry selected after the step, or -1 for none.
    int selection;
  };
  // All steps run on one dialog, so each row starts from the lists the row before left. The first
  // adds index 1 of alpha, Exit 1, Pad:K1, which is "Exit 1", and it goes to the end of the shown
  // list.
  const std::vector<Step> steps = {
      {"add", 1, {"Down1", "Vol", "Exit 1"}, {"alpha", "Pad:K1"}, -1},
      {"up", 2, {"Down1", "Exit 1", "Vol"}, {"alpha", "Pad:K1"}, 1},
      {"up", 1, {"Exit 1", "Down1", "Vol"}, {"alpha", "Pad:K1"}, 0},
      {"up", 0, {"Exit 1", "Down1", "Vol"}, {"alpha", "Pad:K1"}, 0},    // the first stays
      {"down", 2, {"Exit 1", "Down1", "Vol"}, {"alpha", "Pad:K1"}, 2},  // the last stays
      {"down", 0, {"Down1", "Exit 1", "Vol"}, {"alpha", "Pad:K1"}, 1},
      {"remove", 0, {"Exit 1", "Vol"}, {"alpha", "Down1", "Pad:K1"}, -1},
      {"remove", 5, {"Exit 1", "Vol"}, {"alpha", "Down1", "Pad:K1"}, 5},  // no such entry
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.action) + " " + std::to_string(step.index));
    const std::string action = step.action;
    // The index of an "add" counts in the offered names; for the other actions it counts in the
    // shown list.
    if (action == "add") {
      dialog.SelectName(step.index);
      dialog.OnAdd();
    } else {
      dialog.SelectEntry(step.index);
      if (action == "up") dialog.OnMoveUp();
      if (action == "down") dialog.OnMoveDown();
      if (action == "remove") dialog.OnRemove();
    }
    EXPECT_EQ(Texts(dialog.GetShownList()), step.shown);
    EXPECT_EQ(Texts(dialog.GetNames()), step.names);
    // The selection follows a moved entry (up from 2 gives 1) and is cleared by an add or a
    // removal. An index past the end removes nothing and stays as it was set.
    EXPECT_EQ(dialog.GetEntrySelection(), step.selection);
  }
}

TEST_F(ForwardListTest, EachDirectionKeepsItsListAndAnEmptiedListComesBackEmpty) {
  dialog.SelectEntry(1);
  dialog.OnMoveUp();  // up: Vol, Down1
  dialog.OnDirection(CDlgNavigationOptions::kLeft);
  // Another direction's list is shown as it is, repeats and all.
  EXPECT_EQ(Texts(dialog.GetShownList()), (std::vector<std::string>{"Pad:K1", "Pad:K1"}));
  // Entry 0 is removed twice, because after the first removal the second entry has moved into its
  // place.
  for (int i = 0; i < 2; ++i) {
    dialog.SelectEntry(0);
    dialog.OnRemove();
  }
  // Changing direction must keep both edits: the new order of the up list and the emptied left
  // list, which must not get its old entries back.
  dialog.OnDirection(CDlgNavigationOptions::kUp);
  EXPECT_EQ(Texts(dialog.GetShownList()), (std::vector<std::string>{"Vol", "Down1"}));
  EXPECT_TRUE(dialog.GetForwardList(CDlgNavigationOptions::kLeft).empty());
  EXPECT_EQ(Texts(dialog.GetForwardList(CDlgNavigationOptions::kUp)), (std::vector<std::string>{"Vol", "Down1"}));
  EXPECT_TRUE(dialog.GetForwardList(CDlgNavigationOptions::kRight).empty());
}

}  // namespace
