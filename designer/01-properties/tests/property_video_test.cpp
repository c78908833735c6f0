// Video-source rows against the panels of the shipped device database: the
// panel's sources as "id-name" choices, and a row's source re-selected for
// another panel type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvpanelcaps/database.h"
#include "qvpanelcaps/panelref.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

namespace {

// Each test starts with the shipped database open and QV-3500 current. The library keeps its open
// database and current panel type outside the fixture, so it is reset on both sides to keep one
// test's choice from reaching the next.
class VideoSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    // A fatal failure here makes gtest skip the test body, so no case runs against a database that
    // did not open.
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + "/data/devices").c_str()), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  }
  void TearDown() override { qvpanelcaps::ResetLibrary(); }

  // The zeroed buffer makes the result an empty string if the call writes nothing.
  static std::string CurrentPanel() {
    char current[100] = {};
    pnlGetCurrentPanelType(current, sizeof current);
    return current;
  }
};

// The panel handed answers, not the current one (QV-3500, which has none).
TEST_F(VideoSourceTest, TheListNamesEachSourceOfTheGivenPanelWithItsId) {
  const struct {
    const char* panel;
    std::vector<CString> list;
  } cases[] = {
      {"HMDX-10", {"1-Video 1", "3-RGB 1"}},
      {"VELKOR", {"1-Video 1", "2-Camera"}},
      {"QV-3500", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    CProperty row(43, "Source", "SourceID", 1);
    row.SetValue("0-Old");
    // The entry already in the list shows that the sources are appended, not put in place of what
    // was there.
    std::vector<CString> list{"kept"};
    row.BuildVideoSourceList(qvpanelcaps::PanelRef(c.panel), list, 0);
    std::vector<CString> expected{"kept"};
    expected.insert(expected.end(), c.list.begin(), c.list.end());
    EXPECT_EQ(list, expected);
    EXPECT_EQ(row.GetValue(), "0-Old");
    list.clear();
    // With 0 as last argument the row's value stayed; with 1 it becomes the first source, so
    // "0-Old" turns into "1-Video 1" for HMDX-10. QV-3500 offers nothing to take, so the old value
    // remains.
    row.BuildVideoSourceList(qvpanelcaps::PanelRef(c.panel), list, 1);
    EXPECT_EQ(row.GetValue(), c.list.empty() ? CString("0-Old") : c.list.front());
  }
}

TEST_F(VideoSourceTest, TheSourceIsReselectedForTheGivenPanelAndAnUnknownOneBecomesItsDefault) {
  const struct {
    const char* current;  // the current panel type before
    const char* given;
    const char* value;
    const char* adapted;
    int selected;  // 7 when left as it was
  } cases[] = {
      {"QV-3500", "QLT-6X", "9-Nowhere", "1-Video 1", 0},
      {"QV-3500", "HMDX-10", "7-RGB 1", "3-RGB 1", 1},  // known by name: the panel's id
      {"QV-3500", "VELKOR", "5-Camera", "2-Camera", 1},
      {"QV-3500", "HMDX-10", "Camera", "1-Video 1", 0},  // no "id-": no name
      {"QV-3500", "HMDX-10", "", "1-Video 1", 0},
      {"HMDX-10", "", "2-RGB 1", "2-RGB 1", 7},           // none: not the current panel's
      {"QV-3500", "QV-3500", "5-Camera", "5-Camera", 7},  // no sources, no default
      {"QV-3500", "", "5-Camera", "5-Camera", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.given) + " " + c.value);
    ASSERT_EQ(pnlSetCurrentPanelType(c.current), PNL_OK);
    CProperty tree(0, "Object", nullptr, 1);
    CProperty* name = tree.AddChildProperty("Name", "Name", 2, 1);
    // This is the same text as a source value that HMDX-10 turns into "3-RGB 1". It must survive,
    // which shows that rows are not picked by what they hold.
    name->SetValue("7-RGB 1");
    CProperty* source = tree.AddChildProperty("Source", "SourceID", 43, 1);
    source->SetValue(c.value);
    // No expected selection uses 7, so an index still at 7 means the row was not touched.
    source->SetSelectedIndex(7);
    tree.SelectVideoSource(qvpanelcaps::PanelRef(c.given));
    // Working on the given panel must leave the library's current type as it was.
    EXPECT_EQ(CurrentPanel(), c.current);
    EXPECT_EQ(source->GetValue(), c.adapted);
    EXPECT_EQ(source->GetSelectedIndex(), c.selected);
    EXPECT_EQ(name->GetValue(), "7-RGB 1");
  }
}

TEST_F(VideoSourceTest, OnlyTheFirstSourceRowIsReselectedAndATreeWithoutOneIsLeftAlone) {
  CProperty tree(0, "Object", nullptr, 1);
  CProperty* first = tree.AddChildProperty("Source", "SourceID", 43, 1);
  CProperty* second = tree.AddChildProperty("Source2", "SourceID", 43, 1);
  first->SetValue("9-Nowhere");
  // Both rows start alike, so only their order can explain the different results.
  second->SetValue("9-Nowhere");
  tree.SelectVideoSource(qvpanelcaps::PanelRef("QLT-6X"));
  EXPECT_EQ(first->GetValue(), "1-Video 1");
  EXPECT_EQ(second->GetValue(), "9-Nowhere");

  CProperty bare(0, "Object", nullptr, 1);
  // Name and kind match the row changed above; only the second argument differs, so "SourceID"
  // there is what marks a source row.
  CProperty* other = bare.AddChildProperty("Source", "Input", 43, 1);
  other->SetValue("9-Nowhere");
  bare.SelectVideoSource(qvpanelcaps::PanelRef("QLT-6X"));
  EXPECT_EQ(other->GetValue(), "9-Nowhere");
  EXPECT_EQ(CurrentPanel(), "QV-3500");
}

}  // namespace
