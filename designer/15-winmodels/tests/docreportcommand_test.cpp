// The "Project Documentation" dialog's model: page selection and its count,
// the sections and their dependencies, what OK hands back.
#include <gtest/gtest.h>

#include "qvwinmodels/docreportcommand.h"

namespace {

using qv::windows::CPresentationModel;

// Exercises CPresentationModel, which holds the dialog's choices without its window. The
// constructor takes the page names and the stored section flags, setters stand for the user's
// clicks, and Accept writes the resulting flags and page names into the caller's variables. The
// tests follow that path and check on the way which controls are enabled. These two arrays are the
// stored flags most tests start from.
constexpr int kAllOff[CPresentationModel::kSectionCount] = {};
// One entry per section. A section added later would be 0 here without a compile error, so this
// list has to grow along with kSectionCount.
constexpr int kAllOn[CPresentationModel::kSectionCount] = {1, 1, 1, 1, 1, 1, 1};

TEST(PresentationModel, NoPageSelectedCannotBeConfirmedAndTheCountFollowsTheSelection) {
  CPresentationModel model({"Main", "Lights", "Pop"}, kAllOn, true, false);
  EXPECT_EQ(model.GetCountText(), CString("None"));
  EXPECT_FALSE(model.IsOkEnabled());
  model.SetPageSelected(2, true);
  model.SetPageSelected(0, true);
  EXPECT_EQ(model.GetCountText(), CString("2"));
  EXPECT_TRUE(model.IsOkEnabled());
  model.SelectAll();
  EXPECT_EQ(model.GetCountText(), CString("3"));
  model.UnselectAll();
  EXPECT_EQ(model.GetCountText(), CString("None"));
  EXPECT_FALSE(model.IsOkEnabled());
  model.SetPageSelected(7, true);  // outside the list: nothing
  EXPECT_EQ(model.GetSelectedCount(), 0);
}

TEST(PresentationModel, OkHandsBackTheSelectedPagesInListOrderAndTheSections) {
  CPresentationModel model({"Main", "Lights", "Pop"}, kAllOff, false, false);
  // Selected last page first on purpose: Accept must return "Main" before "Pop", by position in
  // the list and not by order of clicking.
  model.SetPageSelected(2, true);
  model.SetPageSelected(0, true);
  model.SetSection(CPresentationModel::kSerial, true);
  model.SetSection(CPresentationModel::kGraphics, true);
  int sections[CPresentationModel::kSectionCount] = {};
  std::vector<CString> pages;
  // The array must have room for kSectionCount flags, since only a bare array is passed.
  model.Accept(sections, pages);
  EXPECT_EQ(pages, (std::vector<CString>{"Main", "Pop"}));
  const int expected[] = {0, 0, 0, 1, 0, 0, 1};
  for (int i = 0; i < CPresentationModel::kSectionCount; ++i) EXPECT_EQ(sections[i], expected[i]) << i;
}

TEST(PresentationModel, SubpagesDependOnTheDigitalObjects) {
  struct Case {
    const char* what;
    bool digital, subpages;  // as stored
    std::vector<std::pair<CPresentationModel::Section, bool>> clicks;
    bool subpagesEnabled;
    int storedDigital, storedSubpages;
  };
  using S = CPresentationModel;
  // The stored subpages flag survives while it is disabled. In the last row it starts as 1 without
  // digital objects, and ticking those brings it back as 1; in the first row, with no click,
  // Accept hands back 0.
  const Case cases[] = {
      {"subpages stored without digital objects: disabled, stored as 0", false, true, {}, false, 0, 0},
      {"both stored: enabled and kept", true, true, {}, true, 1, 1},
      {"clearing the digital objects disables the subpages", true, true, {{S::kDigital, false}}, false, 0, 0},
      {"ticking the subpages ticks the digital objects", false, false, {{S::kSubpages, true}}, true, 1, 1},
      {"ticking the digital objects enables the subpages", false, true, {{S::kDigital, true}}, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int stored[S::kSectionCount] = {};
    stored[S::kDigital] = c.digital;
    stored[S::kSubpages] = c.subpages;
    CPresentationModel model({"Main"}, stored, false, false);
    // The clicks go through SetSection in order, because that is where ticking the subpages also
    // ticks the digital objects.
    for (const auto& [section, on] : c.clicks) model.SetSection(section, on);
    EXPECT_EQ(model.IsSectionEnabled(S::kSubpages), c.subpagesEnabled);
    int out[S::kSectionCount] = {};
    std::vector<CString> pages;
    model.Accept(out, pages);
    EXPECT_EQ(out[S::kDigital], c.storedDigital);
    EXPECT_EQ(out[S::kSubpages], c.storedSubpages);
  }
}

TEST(PresentationModel, RichGraphicsProjectsOfferOnlyThePagesAndTheGraphics) {
  CPresentationModel model({"Main"}, kAllOn, true, true);
  for (int i = 0; i < CPresentationModel::kSectionCount; ++i) {
    const auto section = static_cast<CPresentationModel::Section>(i);
    // All sections were stored as on, so it is the last constructor argument, not the stored
    // flags, that disables all but the graphics.
    EXPECT_EQ(model.IsSectionEnabled(section), section == CPresentationModel::kGraphics) << i;
  }
  EXPECT_FALSE(model.IsJoinsEnabled());
  EXPECT_EQ(model.GetHelpTopic(), 84);
  // The same arguments except for the last one, which shows that the help topic depends on that
  // flag.
  EXPECT_EQ(CPresentationModel({"Main"}, kAllOn, true, false).GetHelpTopic(), 1676);
}

}  // namespace
