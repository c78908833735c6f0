// "Select Shape" without its window: the shapes each panel family offers,
// the shape menu of the rich families, and the shape and radius chosen.
#include <gtest/gtest.h>

#include <string>

#include "qvpanelcaps/pnl.h"
#include "qvwinmodels/clickassignshape.h"

namespace {

using qv::objects::CObjStyleBase;
using qv::windows::CCAShapeModel;

// Joins the list's entries with bars, so one string comparison checks their text, number and order
// together. The bar goes in front of an entry only once there is text before it; an empty list
// gives "".
std::string Entries(const CCAShapeModel& model) {
  std::string text;
  for (const CString& entry : model.ShapeList().GetEntries())
    text += std::string(text.empty() ? "" : "|") + entry.GetString();
  return text;
}

class ClickAssignShapeTest : public ::testing::Test {
 protected:
  // The panel types come from this database, so it has to be open before a test calls
  // pnlSetCurrentPanelType.
  void SetUp() override { ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK); }
};

TEST_F(ClickAssignShapeTest, EachPanelFamilyOffersItsShapesAndStartsRectangular) {
  struct Case {
    const char* panel;
    const char* entries;
    bool enabled;
    bool menu;
  } cases[] = {
      {"ODN", "Rectangular|Elliptical|Obround|Radius - 0|Radius - 1|Radius - 2|Radius - 3|Radius - 4|Radius - 5", true,
       true},
      {"TPS-100", "Rectangular|Elliptical|Obround|Radius", true, false},
      {"OPLU", "Rectangular|Elliptical|Obround|Radius", false, false},  // compiler type 12
  };
  for (const Case& c : cases) {
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel), PNL_OK) << c.panel;
    // A new model for each panel, made after the panel type is set, so that no shape or entry
    // carries over from the case before.
    CCAShapeModel model;
    model.OnInitDialog();
    EXPECT_EQ(Entries(model), c.entries) << c.panel;
    EXPECT_EQ(model.ShapeList().GetSelection(), 0) << c.panel;
    // The comparison with FALSE turns the BOOL into a bool, so that a nonzero value counts as
    // enabled whatever its number.
    EXPECT_EQ(model.ShapeList().IsEnabled() != FALSE, c.enabled) << c.panel;
    EXPECT_EQ(model.GetShape(), CObjStyleBase::kRectangular) << c.panel;
    EXPECT_EQ(model.GetRadius(), 0) << c.panel;
    EXPECT_EQ(model.GetShapeMenu().shown != FALSE, c.menu) << c.panel;
  }
}

TEST_F(ClickAssignShapeTest, TheMenuOfARichFamilyChoosesShapeAndRadiusAndShowsItsOwnEntry) {
  ASSERT_EQ(pnlSetCurrentPanelType("ODN"), PNL_OK);
  CCAShapeModel model;
  model.OnInitDialog();
  const CObjStyleBase::ShapeMenu menu = model.GetShapeMenu();
  EXPECT_TRUE(menu.rectangular && menu.elliptical && menu.obround && menu.radius);
  // The radius commands follow one another from kCmdRadius0, so the offset is the radius: + 3
  // gives radius 3 and selects "Radius - 3", the entry at index 6 after the three plain shapes and
  // radii 0 to 2.
  model.OnShapeCommand(CObjStyleBase::kCmdRadius0 + 3);
  EXPECT_EQ(model.GetShape(), CObjStyleBase::kRadius);
  EXPECT_EQ(model.GetRadius(), 3);
  EXPECT_EQ(std::string(model.ShapeList().GetSelectedText().GetString()), "Radius - 3");
  model.OnShapeCommand(CObjStyleBase::kCmdObround);
  EXPECT_EQ(model.GetShape(), CObjStyleBase::kObround);
  EXPECT_EQ(std::string(model.ShapeList().GetSelectedText().GetString()), "Obround");
}

TEST_F(ClickAssignShapeTest, ElsewhereTheListsOwnEntryIsTheShape) {
  ASSERT_EQ(pnlSetCurrentPanelType("TPS-100"), PNL_OK);
  CCAShapeModel model;
  model.OnInitDialog();
  model.ChooseFromList("Elliptical");
  EXPECT_EQ(model.GetShape(), CObjStyleBase::kElliptical);
  EXPECT_EQ(std::string(model.ShapeList().GetSelectedText().GetString()), "Elliptical");
  // The entry here carries no number, so the shape changes to radius while the radius itself stays
  // 0.
  model.ChooseFromList("Radius");
  EXPECT_EQ(model.GetShape(), CObjStyleBase::kRadius);
  EXPECT_EQ(model.GetRadius(), 0);
  EXPECT_EQ(std::string(model.ShapeList().GetSelectedText().GetString()), "Radius");
}

}  // namespace
