// The list of "Pivra Selection": items, the notice, the result and the
// layout of an item's texts.
#include <gtest/gtest.h>

#include "qvwinmodels/pivraselection.h"

namespace {

// The one name serves as control name, display name and stem of the package file, so "Meter" gives
// "Meter.zip".
CPivraPkgInfo Package(const char* name, const char* description, const char* version) {
  CPivraPkgInfo p;
  p.m_strPackageName = CString(name) + ".zip";
  p.m_strControlName = name;
  p.m_strDisplayName = name;
  p.m_strDescription = description;
  p.m_strVersion = version;
  return p;
}

TEST(PivraSelection, WithoutPackagesTheNoticeChoosesNone) {
  // An empty list still gives one row, the notice, so a count of 1 does not mean that a control is
  // there. Choosing that row enables OK while the result stays null.
  CPivraSelectionModel model({});
  ASSERT_EQ(model.GetItemCount(), 1);
  EXPECT_EQ(model.GetTitle(0), "You do not have Norvane Pivra Controls installed.");
  EXPECT_EQ(model.GetDetails(0), "");
  EXPECT_FALSE(model.IsOkEnabled());
  model.SetCurrent(0);
  EXPECT_TRUE(model.IsOkEnabled());
  EXPECT_EQ(model.GetResult(), nullptr);
}

TEST(PivraSelection, DetailsHoldTheDescriptionAndTheVersionWhenGiven) {
  // The three packages have both texts, only a version and only a description. The line break
  // appears only between two texts, never before or after a single one.
  CPivraSelectionModel model(
      {Package("Meter", "Shows a level.", "2.1"), Package("Clock", "", "1.0"), Package("Plain", "Only text.", "")});
  ASSERT_EQ(model.GetItemCount(), 3);
  EXPECT_EQ(model.GetDetails(0), "Shows a level.\nVersion 2.1");
  EXPECT_EQ(model.GetDetails(1), "Version 1.0");
  EXPECT_EQ(model.GetDetails(2), "Only text.");
  model.SetCurrent(1);
  ASSERT_NE(model.GetResult(), nullptr);
  EXPECT_EQ(model.GetResult()->m_strControlName, "Clock");
  // Index -1 takes the choice back: the result is null again, yet OK stays enabled, unlike before
  // the first choice.
  model.SetCurrent(-1);
  EXPECT_EQ(model.GetResult(), nullptr);
  EXPECT_TRUE(model.IsOkEnabled());
}

TEST(PivraSelection, AnItemsTextsStandRightOfThePictureInTwoParts) {
  // The texts start 69 right of the item's left edge. For an item from 66 to 132 the middle is 99:
  // the lower part starts there and the upper one ends at 100, so the two share one row.
  struct Case {
    CRect item;
    CRect upper, lower;
  } cases[] = {
      {CRect(0, 0, 300, 66), CRect(69, 0, 300, 34), CRect(69, 33, 300, 66)},
      {CRect(0, 66, 300, 132), CRect(69, 66, 300, 100), CRect(69, 99, 300, 132)},
      // Narrower than the picture: the texts have no width.
      {CRect(0, 0, 40, 66), CRect(40, 0, 40, 34), CRect(40, 33, 40, 66)},
      // Too low for two parts: the upper part is all of it.
      {CRect(0, 0, 300, 2), CRect(69, 0, 300, 2), CRect(69, 1, 300, 2)},
  };
  for (const Case& c : cases) {
    CRect upper, lower;
    CPivraSelectionModel::SplitText(CPivraSelectionModel::TextRect(c.item), upper, lower);
    EXPECT_EQ(upper, c.upper) << c.item.top << "," << c.item.bottom;
    EXPECT_EQ(lower, c.lower) << c.item.top << "," << c.item.bottom;
  }
}

}  // namespace
