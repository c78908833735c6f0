// What the object property dialogs ask of a panel and the rules they fall
// back on, each rule over a panel of the test database made for it.
#include "qvobjdialogs/panelrules.h"

#include <gtest/gtest.h>

#include <memory>

#include "objdialogs_test_support.h"
#include "qvmodel/drawobj.h"
#include "qvpanelcaps/panelref.h"
#include "qvpanelcaps/pnl.h"

namespace {

using namespace qv::objdialogs;
using objdialogstest::RuleDatabaseTest;

TEST_F(RuleDatabaseTest, TheFrameRemembersOnlyTheSpecialModelsByName) {
  const struct {
    const char* panel;
    const char* model;
  } cases[] = {{"ZRV-4", "ZRV-4"},         {"ZRV-4DI", "ZRV-4DI"}, {"ODN", "ODN"},    {"ODN-2-MSO", "ODN-2-MSO"},
               {"ODN-2_1GB", "ODN-2_1GB"}, {"HMDX-10", ""},        {"RULE-PLAIN", ""}};
  for (const auto& c : cases) {
    Use(c.panel);
    EXPECT_EQ(SpecialModelName(qvpanelcaps::PanelRef(c.panel)), c.model) << c.panel;
  }
}

TEST_F(RuleDatabaseTest, TheEffectPageFollowsPanelCodeModelsEffectTypesAndThePanelsAnswer) {
  const struct {
    const char* panel;
    int classId;
    bool page;
  } cases[] = {
      {"RULE-PLAIN", 20, false},                          // code 3, no effects: no page
      {"RULE-CODE4", 20, true},                           // code 4
      {"HMDX-10", 20, false},                             // code 4, but an HMDX-10 model
      {"HMDX-4X", 20, false},                             // ... an HMDX-4 model
      {"HMDX-4XG", 20, false},      {"ZRV-4", 20, true},  // the model by name
      {"ZRV-4DI", 20, true},        {"ODN", 20, false},
      {"RULE-EFFECT1", 20, true},  // effect types 1 to 3
      {"RULE-EFFECT2", 20, true},   {"RULE-EFFECT3", 20, true},
      {"RULE-EFFECT5", 20, false},                                  // effect type 5: video windows only
      {"RULE-EFFECT5", 23, true},   {"RULE-EFFECTPROP", 20, true},  // the panel supports property 2200
      {"RULE-NOEFFECT", 20, false},                                 // code 4, but the panel refuses 2200
  };
  for (const auto& c : cases) {
    Use(c.panel);
    std::unique_ptr<CDrawObj> object = NewObject(c.classId);
    ASSERT_NE(object, nullptr) << c.panel;
    EXPECT_EQ(OffersEffectPage(*object, SpecialModelName(object->GetPanel())) != FALSE, c.page)
        << c.panel << " class " << c.classId;
  }
}

TEST_F(RuleDatabaseTest, AnchorAndEditorDataComeOnlyWithThePanelsSupport) {
  Use("RULE-ANCHOR");
  std::unique_ptr<CDrawObj> button = NewObject(20);
  EXPECT_TRUE(OffersAnchor(*button));
  EXPECT_TRUE(OffersEditorData(*button));
  Use("RULE-PLAIN");
  std::unique_ptr<CDrawObj> other = NewObject(20);
  EXPECT_FALSE(OffersAnchor(*other));
  EXPECT_FALSE(OffersEditorData(*other));
}

TEST_F(RuleDatabaseTest, ReservedJoinsNeedJoinDescriptionsOfEitherKind) {
  EXPECT_FALSE(PanelHasJoinDescriptions(qvpanelcaps::PanelRef("RULE-PLAIN")));
  EXPECT_TRUE(PanelHasJoinDescriptions(qvpanelcaps::PanelRef("RULE-DIGITALNAMES")));
  EXPECT_TRUE(PanelHasJoinDescriptions(qvpanelcaps::PanelRef("RULE-ANALOGNAMES")));
}

TEST_F(RuleDatabaseTest, JoinRangesArePerKindAndEmptyForOtherKinds) {
  const qvpanelcaps::PanelRef plain("RULE-PLAIN");
  EXPECT_EQ(PanelJoinRange(plain, 1).maximum, 4000);
  EXPECT_EQ(PanelJoinRange(plain, 1).minimum, 1);
  EXPECT_EQ(PanelJoinRange(plain, 2).maximum, 2000);
  EXPECT_EQ(PanelJoinRange(plain, 3).maximum, 500);
  EXPECT_EQ(PanelJoinRange(plain, 4).maximum, 0);
  EXPECT_EQ(PanelJoinRange(plain, 4).minimum, 0);
}

TEST_F(RuleDatabaseTest, KeyClickSpringReturnAndSimulationFollowTheirRules) {
  const struct {
    const char* panel;
    int dialogCode;
    bool buttonKeyClick, sliderKeyClick, springReturn, simulation;
  } cases[] = {
      // With the objects' property lists the panel's answers for 12 and 17.
      {"RULE-LISTS", 3, true, true, true, true},
      {"RULE-LISTS-REFUSED", 3, false, false, false, true},
      // Without: the button unless on code 8; the slider on code 3 (the
      // dialog's) or 4 (the panel's); spring return always; simulation on
      // codes 3 and 4 without the panel's logic.
      {"RULE-PLAIN", 3, true, true, true, true},
      {"RULE-CODE8", 8, false, false, true, false},
      {"RULE-CODE4", 4, true, true, true, true},
      {"RULE-CODE5", 5, true, false, true, false},
      {"RULE-LOGIC", 3, true, true, true, false},
      {"RULE-SINGLE", 1, true, false, true, false},
  };
  for (const auto& c : cases) {
    Use(c.panel);
    std::unique_ptr<CDrawObj> button = NewObject(20);
    std::unique_ptr<CDrawObj> slider = NewObject(17);
    EXPECT_EQ(OffersButtonKeyClick(*button, c.dialogCode) != FALSE, c.buttonKeyClick) << c.panel;
    EXPECT_EQ(OffersSliderKeyClick(*slider, c.dialogCode) != FALSE, c.sliderKeyClick) << c.panel;
    EXPECT_EQ(OffersSliderSpringReturn(*slider) != FALSE, c.springReturn) << c.panel;
    EXPECT_EQ(OffersSimulationMode(qvpanelcaps::PanelRef(c.panel)) != FALSE, c.simulation) << c.panel;
  }
}

}  // namespace
