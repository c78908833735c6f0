// The style pages' shared pieces without their windows: the trackbar that
// settles on its value grid, and the text style page's effect list rules.
#include <gtest/gtest.h>

#include "objdialogs_test_support.h"
#include "qvobjdialogs/framestyledlg.h"
#include "qvobjdialogs/textstylebase.h"
#include "qvpanelcaps/pnl.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using qv::objdialogs::CSliderCtrlBase;
using qv::objdialogs::CTextStyleBase;

TEST(ValueSliderTest, SetupBuildsTheGridFromTheMinimumInSteps) {
  CSliderCtrlBase slider;
  int owner = 0;
  slider.Setup(25, 100, 25, 25, 50, &owner);
  EXPECT_EQ(slider.GetValueGrid(), (std::vector<WORD>{25, 50, 75, 100}));
  EXPECT_EQ(slider.GetPosition(), 50);
  EXPECT_EQ(slider.GetOwner(), &owner);
  // A maximum off the grid is not reached by it.
  slider.Setup(1, 10, 4, 4, 1, nullptr);
  EXPECT_EQ(slider.GetValueGrid(), (std::vector<WORD>{1, 5, 9}));
}

TEST(ValueSliderTest, AThumbSnapsToTheNearerGridValueAndHalfWayGoesDown) {
  CSliderCtrlBase slider;
  slider.Setup(0, 100, 25, 25, 0, nullptr);
  const struct {
    int thumb;
    int snapped;
  } cases[] = {{37, 25}, {38, 50}, {12, 0}, {13, 25}, {0, 0}, {99, 100}, {100, 100}, {140, 140}};
  for (const auto& c : cases) EXPECT_EQ(slider.SnapToValue(c.thumb), c.snapped) << c.thumb;
  // With an even step the exact middle goes to the lower value.
  slider.Setup(0, 40, 10, 10, 0, nullptr);
  EXPECT_EQ(slider.SnapToValue(15), 10);
  EXPECT_EQ(slider.SnapToValue(16), 20);
}

TEST(ValueSliderTest, ScrollCodesMoveTheStoredPositionAndStopAtTheEnds) {
  const struct {
    int start;
    UINT code;
    int thumb;
    BOOL handled;
    int position;
  } cases[] = {
      {50, CSliderCtrlBase::kLineLeft, 0, TRUE, 25},    {25, CSliderCtrlBase::kLineLeft, 0, TRUE, 25},
      {75, CSliderCtrlBase::kLineRight, 0, TRUE, 100},  {100, CSliderCtrlBase::kLineRight, 0, TRUE, 100},
      {50, CSliderCtrlBase::kPageLeft, 0, TRUE, 25},    {100, CSliderCtrlBase::kPageRight, 0, TRUE, 100},
      {50, CSliderCtrlBase::kThumbTrack, 62, TRUE, 50}, {50, CSliderCtrlBase::kThumbPosition, 63, TRUE, 75},
      {75, CSliderCtrlBase::kLeft, 0, TRUE, 25},        {50, CSliderCtrlBase::kRight, 0, TRUE, 100},
      {75, CSliderCtrlBase::kEndScroll, 30, TRUE, 75},  {75, 12, 30, FALSE, 75},
  };
  for (const auto& c : cases) {
    CSliderCtrlBase slider;
    slider.Setup(25, 100, 25, 25, c.start, nullptr);
    EXPECT_EQ(slider.OnScroll(c.code, c.thumb), c.handled) << c.start << " code " << c.code;
    EXPECT_EQ(slider.GetPosition(), c.position) << c.start << " code " << c.code;
  }
}

TEST(ValueSliderTest, TheLineStepWorksOnTheStoredPositionNotOnTheTrackbars) {
  CSliderCtrlBase slider;
  slider.Setup(1, 5, 1, 1, 3, nullptr);
  // The trackbar may already show where it went by itself.
  ASSERT_TRUE(slider.OnScroll(CSliderCtrlBase::kLineRight, 5));
  EXPECT_EQ(slider.GetPosition(), 4);
}

TEST(TextStyleListTest, AnEffectIsInAListThatNamesItOrAShadowedEntry) {
  const struct {
    const char* list;
    int index;
    BOOL found;
  } cases[] = {
      {"Aliased|Anti-Aliased", 1, TRUE},
      {"aliased|anti-aliased", 0, TRUE},
      {"Aliased|Anti-Aliased", 2, FALSE},
      {"Aliased|Shadowed", 3, TRUE},
      {"Aliased|Shadowed", 4, TRUE},
      {"Aliased|Shadowed", 5, FALSE},
      {"Embossed", 2, TRUE},
      {"Raised|Embossed", 3, TRUE},
      {"", 0, FALSE},
      {"Shadow", 4, TRUE},
      {"Shadow", 0, FALSE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CTextStyleBase::IsEffectInList(c.list, c.index), c.found) << c.list << " " << c.index;
}

// A text style page without an object, as the click-assign tool shows it.
class ObjectlessTextStyle : public CTextStyleBase {
 public:
  int changes = 0;

 protected:
  void OnStyleChanged() override { ++changes; }
};

class TextStylePageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK); }
};

TEST_F(TextStylePageTest, ChoosingEmbossedClearsTheFringeAndOffersTheContrast) {
  ASSERT_EQ(pnlSetCurrentPanelType("GRN-500"), PNL_OK);
  ObjectlessTextStyle page;
  page.SetFringe(1);
  page.OnInitDialog();
  ASSERT_EQ(page.GetEffects().size(), 5u);
  EXPECT_TRUE(page.Control(CTextStyleBase::kFringed).enabled);
  EXPECT_TRUE(page.Control(CTextStyleBase::kFringeColour).enabled);
  EXPECT_FALSE(page.Control(CTextStyleBase::kContrast).enabled);
  page.OnEffectSelChange(2);
  EXPECT_EQ(page.GetEffect(), 2);
  EXPECT_EQ(page.GetFringe(), 0);
  EXPECT_FALSE(page.Control(CTextStyleBase::kFringed).enabled);
  EXPECT_FALSE(page.Control(CTextStyleBase::kFringeColour).enabled);
  EXPECT_TRUE(page.Control(CTextStyleBase::kContrast).enabled);
  EXPECT_EQ(page.changes, 1);
  page.OnContrastMoved(60);
  EXPECT_EQ(page.GetContrast(), 50);
  EXPECT_EQ(page.GetContrastText(), "(50%)");
  EXPECT_EQ(page.changes, 2);
}

TEST_F(TextStylePageTest, AnAliasedOnlyPanelOffersOneAliasedEntryAndNoFringe) {
  ASSERT_EQ(pnlSetCurrentPanelType("HMDX-10"), PNL_OK);
  ObjectlessTextStyle page;
  page.SetFringe(1);
  page.OnInitDialog();
  // Never a second "Aliased": it would stand for an effect that does not
  // exist.
  int aliased = 0;
  for (const CString& effect : page.GetEffects()) aliased += effect == "Aliased" ? 1 : 0;
  EXPECT_EQ(aliased, 1);
  EXPECT_FALSE(page.Control(CTextStyleBase::kFringed).enabled);
  page.SetFringeAllowed(TRUE);
  EXPECT_EQ(page.GetFringe(), 0);
  page.SetTextEffect(3);
  EXPECT_EQ(page.GetEffect(), 0);
}

}  // namespace

namespace {

// A text style page of an object.
class ObjectTextStyle : public CTextStyleBase {
 public:
  explicit ObjectTextStyle(CDrawObj* object) : m_object(object) {}

 protected:
  CDrawObj* GetDrawObj() const override { return m_object; }

 private:
  CDrawObj* m_object;
};

// The fringe follows the object's own answer: where the panel's fringe
// property or the kind's rule refuses it (the image and the video window
// here), "Fringed" stays off.
TEST_F(TextStylePageTest, TheFringeIsOfferedOnlyWhereTheObjectsFringeQueryAllowsIt) {
  ASSERT_EQ(pnlSetCurrentPanelType("GRN-500"), PNL_OK);
  const struct {
    int classId;
    bool fringed;
  } cases[] = {{5, true}, {2, true}, {8, true}, {13, true}, {19, false}, {23, false}};
  CQWNObjectFactory factory;
  for (const auto& c : cases) {
    std::unique_ptr<CDrawObj> object(factory.NewObject(c.classId, TRUE, 10, 20, 110, 70));
    ASSERT_NE(object, nullptr) << c.classId;
    ObjectTextStyle page(object.get());
    page.OnInitDialog();
    EXPECT_EQ(page.Control(CTextStyleBase::kFringed).enabled, c.fringed) << c.classId;
  }
}

}  // namespace

namespace {

// A text style page beside a text page whose text scrolls horizontally.
class ScrollingTextStyle : public CTextStyleBase {
 public:
  int changes = 0;

 protected:
  void OnStyleChanged() override { ++changes; }
  bool IsHorizontalScrolling() const override { return true; }
};

class ScrollingTextStyleTest : public objdialogstest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
  }
};

// On a panel that scrolls text horizontally such text is aliased or
// anti-aliased only: a later effect is refused with the warning, the page
// shows "Anti-Aliased" and its owner hears of no change; where the panel
// does not scroll text so, every effect is taken.
TEST_F(ScrollingTextStyleTest, HorizontallyScrollingTextTakesOnlyTheAliasedEffects) {
  const struct {
    const char* panel;
    bool refused;
  } cases[] = {{"QLT-5000", true}, {"GRN-500", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    Use(c.panel);
    ASSERT_EQ(pnlIsSupportHoriScrolling() == 2, c.refused);
    reports.clear();
    ScrollingTextStyle page;
    // The page's window hands it where refusals are said; no box is shown.
    page.SetReporter([&](const CString& text, UINT icon) {
      reports.push_back(text.GetString());
      EXPECT_EQ(icon, UINT(MB_ICONWARNING));
    });
    page.OnInitDialog();
    page.OnEffectSelChange(3);  // Raised
    if (c.refused) {
      EXPECT_EQ(page.GetEffect(), 1);
      EXPECT_EQ(page.changes, 0);
      EXPECT_EQ(reports, std::vector<std::string>{CTextStyleBase::kHorizontalOnlyText});
    } else {
      EXPECT_EQ(page.GetEffect(), 3);
      EXPECT_EQ(page.changes, 1);
      EXPECT_TRUE(reports.empty());
    }
    reports.clear();
    page.OnEffectSelChange(0);
    EXPECT_EQ(page.GetEffect(), 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(messages.empty());
  }
}

}  // namespace
