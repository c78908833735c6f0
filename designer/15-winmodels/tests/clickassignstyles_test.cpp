// The click-assign style dialogs without their windows: what each starts
// on by panel family, and which of its controls the panel leaves usable.
#include <gtest/gtest.h>

#include "qvpanelcaps/pnl.h"
#include "qvwinmodels/clickassignstyles.h"

namespace {

using qv::windows::CCAFrameStyleModel;
using qv::windows::CCAObjStyleModel;
using qv::windows::CCAStateStyleModel;
using qv::windows::CCATextStyleModel;

class ClickAssignStylesTest : public ::testing::Test {
 protected:
  // A failed open stops the test here, before a panel type is looked up in a database that is not
  // there.
  void SetUp() override { ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK); }
};

TEST_F(ClickAssignStylesTest, TheFrameStyleStartsAsTheFamilyAllows) {
  struct Case {
    const char* panel;
    int thickness, style, contrast;
    bool styleEnabled, contrastEnabled;
  } cases[] = {
      // A rich family: a thin neon frame at 50 %, every control usable.
      {"GRN-500", 1, 1, 50, true, true},
      // Elsewhere no thickness, so neither style nor contrast.
      {"TPS-100", 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel), PNL_OK) << c.panel;
    CCAFrameStyleModel model;
    // No OnInitDialog comes first: the starting values and the usable controls have to be right
    // after this call alone.
    model.UpdateControls();
    EXPECT_EQ(model.GetThickness(), c.thickness) << c.panel;
    EXPECT_EQ(model.GetStyle(), c.style) << c.panel;
    EXPECT_EQ(model.GetContrast(), c.contrast) << c.panel;
    EXPECT_EQ(model.GetControls().style != FALSE, c.styleEnabled) << c.panel;
    EXPECT_EQ(model.GetControls().contrast != FALSE, c.contrastEnabled) << c.panel;
    // The slider has to stand where the model's contrast is, also when its control is disabled: 50
    // on GRN-500, 0 on TPS-100.
    EXPECT_EQ(model.ContrastSlider().GetPosition(), c.contrast) << c.panel;
  }
}

TEST_F(ClickAssignStylesTest, TheFrameContrastIsOfferedOnlyForNeonAndRaised) {
  ASSERT_EQ(pnlSetCurrentPanelType("GRN-500"), PNL_OK);
  CCAFrameStyleModel model;
  model.UpdateControls();
  // Indexed by the style number. One model goes through all three: it starts on style 1 with
  // contrast usable, so style 0 has to close the control, style 1 open it again and style 2 leave
  // it open.
  const bool expected[] = {false, true, true};
  for (int style = 0; style < 3; ++style) {
    model.OnSelchangeStyle(style);
    EXPECT_EQ(model.GetControls().contrast != FALSE, expected[style]) << style;
  }
}

TEST_F(ClickAssignStylesTest, TheStateStyleStartsFlatWithItsControlStyleAliased) {
  ASSERT_EQ(pnlSetCurrentPanelType("GRN-500"), PNL_OK);
  CCAStateStyleModel model;
  // A style set before the dialog opens does not survive: OnInitDialog puts it back to 0, as
  // checked below.
  model.SetStyle(2);
  model.OnInitDialog();
  EXPECT_EQ(model.GetStyle(), 0);
  EXPECT_EQ(model.GetContrast(), 25);
  EXPECT_EQ(model.GetDepth(), 1);
  // The contrast holds its 25 even while its control is disabled.
  EXPECT_FALSE(model.GetControls().contrast);
  EXPECT_EQ(model.ControlStyle().GetStyle(), 0);
  EXPECT_EQ(model.ControlStyle().GetAliased(), 1);
  ASSERT_FALSE(model.ControlStyle().StyleList().GetEntries().empty());
  // "Shaded" opens contrast and depth on panel codes 3, 4 and 8.
  model.OnSelchangeStyle(2);
  EXPECT_TRUE(model.GetControls().contrast);
  EXPECT_TRUE(model.GetControls().depth);
  model.OnDepthMoved(4);
  EXPECT_EQ(model.GetDepth(), 4);
}

TEST_F(ClickAssignStylesTest, TheEmbeddedControlStylePageEndsNothingOnPanelCodesThreeAndFour) {
  const struct {
    const char* panel;
    bool ends;
  } cases[] = {{"GRN-500", false}, {"GRN-700", false}, {"TPS-100", true}, {"RMT-500", true}};
  for (const auto& c : cases) {
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel), PNL_OK) << c.panel;
    // Asked of the class without a model, so the current panel type set just above is all that
    // differs between the cases.
    EXPECT_EQ(CCAObjStyleModel::EndsOnEnterOrEscape(), c.ends) << c.panel;
  }
}

TEST_F(ClickAssignStylesTest, TheTextStyleStartsFringedAndOnARichFamilyYellowAtHalfContrast) {
  struct Case {
    const char* panel;
    COLORREF colour;
    int contrast;
  } cases[] = {{"GRN-500", 0x0000FFFF, 50}, {"TPS-100", 0x0000FFFF, 25}};
  for (const Case& c : cases) {
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel), PNL_OK) << c.panel;
    CCATextStyleModel model;
    model.OnInitDialog();
    EXPECT_EQ(model.GetFringe(), 1) << c.panel;
    EXPECT_EQ(model.GetFringeColour(), c.colour) << c.panel;
    EXPECT_EQ(model.GetContrast(), c.contrast) << c.panel;
  }
}

TEST_F(ClickAssignStylesTest, TheFringeColourComesFromThePickerAndCancelKeepsIt) {
  ASSERT_EQ(pnlSetCurrentPanelType("GRN-500"), PNL_OK);
  CCATextStyleModel model;
  model.OnInitDialog();
  std::optional<COLORREF> answer;
  // The picker holds answer by reference, so the assignment further down changes what the next
  // pick returns without setting a new picker. Empty stands for a cancelled picker, and the first
  // pick therefore keeps the yellow. The variable has to live as long as picks are made.
  model.SetColourPicker([&](COLORREF) { return answer; });
  model.PickFringeColour();
  EXPECT_EQ(model.GetFringeColour(), 0x0000FFFFu);
  answer = 0x00112233;
  model.PickFringeColour();
  EXPECT_EQ(model.GetFringeColour(), 0x00112233u);
}

}  // namespace
