// The display kinds' "Design" pages: the clock's offsets and their
// direction, the digital gauge's digits against its decimal point, the
// hex gauge's captions, the gauge's indicator, dimension and layout, the
// timer's and the date's format; each choice applied to the object at once, a choice
// already made changing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/textstates.h"
#include "qvobjdialogs/joindlg.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/typepages.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"

namespace {

using namespace qv::objdialogs;

// Builds an object of a given kind on a named panel, opens its dialog and hands the test that
// kind's design page. Tests then make choices on the page and check three places: the page's
// controls, the object's inactive state and the host's redraw count, which shows whether a choice
// was applied. Object, dialog and host are shared through the fixture, and the page belongs to the
// dialog, so pages and states from an earlier Open must not be used after the next one. The last
// test goes through the property catalogue instead, to compare what the pages load and store field
// by field.
class DesignPageTest : public objdialogstest::RuleDatabaseTest {
 protected:
  // The design page of a new object's dialog on the panel, its window
  // made; `loaded` runs on the state before the dialog loads it.
  template <class Page>
  Page* Open(const char* panel, int classId, int left = 10, int top = 20, int right = 110, int bottom = 70,
             const std::function<void(CDrawObjPropState&)>& loaded = {}) {
    // The panel comes first, because the panel code passed to the dialog below is that of the
    // panel in use.
    Use(panel);
    CQWNObjectFactory factory;
    object.reset(factory.NewObject(classId, TRUE, left, top, right, bottom));
    if (!object) return nullptr;
    // Runs on the new object before the dialog exists, so the page's first load already sees these
    // values. Values set after Open would miss that load.
    if (loaded) loaded(*object->GetInactivePropState(-1));
    // The last argument is false on panel code 1 and true on any other code.
    dialog = CreateObjectPropDialog(*object, "Properties", pnlGetPanelCode(), pnlGetPanelCode() != 1);
    if (!dialog) return nullptr;
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    // Gives null when the dialog has no design page or one of another kind, so the caller's null
    // check also proves that the class id leads to the expected page type.
    auto* page = dynamic_cast<Page*>(DesignPageOf(dialog->GetSheet()));
    if (!page) return nullptr;
    page->OnInitDialog();
    page->UpdateControls();
    return page;
  }
  // Gives null if the object's state is not of the type asked for. It reads the inactive state,
  // the same one that `loaded` fills in Open.
  template <class State>
  State* StateOf() {
    return dynamic_cast<State*>(object->GetInactivePropState(-1));
  }
  void TearDown() override {
    // The dialog was created on the object by reference, so it is released before the object, and
    // both before the base class cleans up.
    dialog.reset();
    object.reset();
    objdialogstest::RuleDatabaseTest::TearDown();
  }

  // Declared before the dialog, so that it would also outlive it under C++'s reverse order of
  // destruction.
  std::unique_ptr<CDrawObj> object;
  std::unique_ptr<CObjectPropDialog> dialog;
  objdialogstest::RecordingHost host;
};

// ---- Clock ----------------------------------------------------------------------------------------

TEST_F(DesignPageTest, ABackwardClockNegatesItsOffsetsAndListsThemWithTheSign) {
  auto* page = Open<CClockPage>("RULE-PLAIN", 13, 10, 20, 110, 70, [](CDrawObjPropState& s) {
    auto& clock = dynamic_cast<CClockPropState&>(s);
    clock.m_nHourOffset = 3;
    clock.m_nMinuteOffset = 15;
  });
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->GetControl(CClockPage::kOffsetsGroup).shown);  // panel code 3
  EXPECT_TRUE(page->GetControl(CClockPage::kForward).checked);
  // One entry for each hour from 0 to 23 and each minute from 0 to 59, so the index of an entry is
  // the size of its offset.
  ASSERT_EQ(page->GetHourEntries().size(), 24u);
  ASSERT_EQ(page->GetMinuteEntries().size(), 60u);
  EXPECT_EQ(page->GetHourEntries()[page->GetHourSelection()], "3");

  // Both offsets change sign together, 3 to -3 and 15 to -15, and the lists are relabelled. The
  // zero entry stays "0" without a sign.
  page->SelectDirection(CClockPage::kBackward);
  auto* state = StateOf<CClockPropState>();
  EXPECT_EQ(state->m_nHourOffset, -3);
  EXPECT_EQ(state->m_nMinuteOffset, -15);
  EXPECT_EQ(objdialogstest::Texts({page->GetHourEntries().begin(), page->GetHourEntries().begin() + 3}),
            (std::vector<std::string>{"0", "-1", "-2"}));
  EXPECT_EQ(page->GetMinuteEntries()[page->GetMinuteSelection()], "-15");
  // The direction already chosen changes nothing.
  const int redraws = host.redraws;
  page->SelectDirection(CClockPage::kBackward);
  EXPECT_EQ(host.redraws, redraws);
  page->SelectDirection(CClockPage::kForward);
  EXPECT_EQ(state->m_nHourOffset, 3);
  EXPECT_EQ(state->m_nMinuteOffset, 15);
  // With Forward chosen the list index goes in as a positive offset, so entry 23 stores 23.
  page->OnSelchangeHourOffset(23);
  EXPECT_EQ(state->m_nHourOffset, 23);
}

TEST_F(DesignPageTest, ZeroOffsetsAlwaysLoadAsForward) {
  auto* page = Open<CClockPage>("RULE-PLAIN", 13);
  ASSERT_NE(page, nullptr);
  // Negating zero leaves zero, so the state has nowhere to keep this direction. The page shows
  // Backward until its controls are updated again, and then goes back to Forward.
  page->SelectDirection(CClockPage::kBackward);
  EXPECT_TRUE(page->GetControl(CClockPage::kBackward).checked);
  page->UpdateControls();
  EXPECT_TRUE(page->GetControl(CClockPage::kForward).checked);
  EXPECT_EQ(page->m_bForward, 1);
}

TEST_F(DesignPageTest, TheClocksPartsFollowThePanelCode) {
  const struct {
    const char* panel;
    bool display;
    bool colon;
    bool offsets;
  } cases[] = {
      {"RULE-SINGLE", false, false, false},  // code 1: the format only
      {"RULE-CODE8", true, false, false},    // code 8: no blinking colon, no offsets
      {"RULE-PLAIN", true, true, true},      // code 3
      {"RULE-CODE5", true, true, false},
  };
  // Seconds are expected wherever the display group is, while the colon and the offsets each have
  // a rule of their own. The 12-hour choice is there on all four panels.
  for (const auto& c : cases) {
    auto* page = Open<CClockPage>(c.panel, 13);
    ASSERT_NE(page, nullptr) << c.panel;
    EXPECT_EQ(page->GetControl(CClockPage::kDisplayGroup).shown, c.display) << c.panel;
    EXPECT_EQ(page->GetControl(CClockPage::kSeconds).shown, c.display) << c.panel;
    EXPECT_EQ(page->GetControl(CClockPage::kBlinkingColon).shown, c.colon) << c.panel;
    EXPECT_EQ(page->GetControl(CClockPage::kOffsetsGroup).shown, c.offsets) << c.panel;
    EXPECT_TRUE(page->GetControl(CClockPage::kHour12).shown) << c.panel;
  }
}

TEST_F(DesignPageTest, TheClocksChoicesGoIntoItsState) {
  auto* page = Open<CClockPage>("RULE-PLAIN", 13);
  ASSERT_NE(page, nullptr);
  // The hour format is a pair of radio buttons, so choosing 24 hours must also clear the 12-hour
  // mark, as checked at the end.
  page->SelectHourFormat(CClockPage::kHour24);
  // The two click handlers take no value. One click on each, starting from a new clock, has to
  // leave 1 in the state.
  page->OnSeconds();
  page->OnBlinkingColon();
  auto* state = StateOf<CClockPropState>();
  EXPECT_EQ(state->m_b24Hour, 1);
  EXPECT_EQ(state->m_bShowSeconds, 1);
  EXPECT_EQ(state->m_bFlashingColon, 1);
  EXPECT_TRUE(page->GetControl(CClockPage::kHour24).checked);
  EXPECT_FALSE(page->GetControl(CClockPage::kHour12).checked);
}

// ---- Digital and hex gauges -------------------------------------------------------------------

TEST_F(DesignPageTest, ADecimalPointRaisesTheDigitsAndDisablesTheCountsTooSmall) {
  auto* page = Open<CDigitalGaugePage>("RULE-PLAIN", 12, 10, 20, 110, 70, [](CDrawObjPropState& s) {
    auto& gauge = dynamic_cast<CDigitalGaugePropState&>(s);
    gauge.m_nDigits = 2;
    gauge.m_nDecimalPosition = 0;
  });
  ASSERT_NE(page, nullptr);
  // A point at position 3 needs at least four digits, so the count of 2 is raised to 4. Counts 1
  // to 3 become disabled, and 4 and 5 stay available.
  page->SelectDecimalPos(3);
  auto* state = StateOf<CDigitalGaugePropState>();
  EXPECT_EQ(state->m_nDigits, 4);
  EXPECT_EQ(state->m_nDecimalPosition, 3);
  // The control names are indexed from 0, so count n is found at n - 1.
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(page->GetControl(CDigitalGaugePage::kDigits[n - 1]).enabled, n > 3) << n;
  EXPECT_TRUE(page->GetControl(CDigitalGaugePage::kDigits[3]).checked);
  // Back to no decimals: every count offered, the count kept.
  page->SelectDecimalPos(0);
  for (const char* name : CDigitalGaugePage::kDigits) EXPECT_TRUE(page->GetControl(name).enabled) << name;
  EXPECT_EQ(state->m_nDigits, 4);
  page->SelectDigits(1);
  EXPECT_EQ(state->m_nDigits, 1);
}

TEST_F(DesignPageTest, LoadingTwoDigitsWithTheDecimalPointAtFourShowsFive) {
  auto* page = Open<CDigitalGaugePage>("RULE-PLAIN", 12, 10, 20, 110, 70, [](CDrawObjPropState& s) {
    auto& gauge = dynamic_cast<CDigitalGaugePropState&>(s);
    gauge.m_nDigits = 2;
    gauge.m_nDecimalPosition = 4;
  });
  ASSERT_NE(page, nullptr);
  // The same limit holds on load: position 4 needs five digits, so the page holds 5 although the
  // state was given 2.
  EXPECT_EQ(page->m_nDigits, 5);
  EXPECT_TRUE(page->GetControl(CDigitalGaugePage::kDigits[4]).checked);
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(page->GetControl(CDigitalGaugePage::kDigits[n - 1]).enabled) << n;
}

TEST_F(DesignPageTest, TheHexDigitsCaptionsFollowThePrefixAndTheSuffix) {
  const struct {
    int prefix;
    int suffix;
    const char* captions[4];
  } cases[] = {
      {1, 1, {"0xFH", "0xFFH", "0xFFFH", "0xFFFFH"}},
      {1, 0, {"0xF", "0xFF", "0xFFF", "0xFFFF"}},
      {0, 1, {"FH", "FFH", "FFFH", "FFFFH"}},
      {0, 0, {"F", "FF", "FFF", "FFFF"}},
  };
  auto* page = Open<CHexGaugePage>("RULE-PLAIN", 27);
  ASSERT_NE(page, nullptr);
  for (const auto& c : cases) {
    // Set directly on the page, since the caption is worked out from these two members and the
    // digit index. Index 0 stands for one digit, so index 2 with both options on reads "0xFFFH".
    page->m_bPrefix = c.prefix;
    page->m_bSuffix = c.suffix;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::string(page->DigitCaption(i).GetString()), c.captions[i]) << i;
  }
  // Switching the prefix relabels the radios, the count kept.
  page->m_bPrefix = 1;
  page->m_bSuffix = 1;
  // Index 2 means three digits. Turning the prefix off changes that radio's caption from "0xFFFH"
  // to "FFFH", while the stored index stays 2.
  page->SelectHexDigits(2);
  // The handler flips the option from 1 to 0 and applies it, which is why the state's own prefix
  // field is 0 below.
  page->OnPrefix();
  EXPECT_EQ(page->GetControl(CHexGaugePage::kDigits[2]).caption, "FFFH");
  EXPECT_TRUE(page->GetControl(CHexGaugePage::kDigits[2]).checked);
  auto* state = StateOf<CHexGaugePropState>();
  EXPECT_EQ(state->m_nHexDigits, 2);
  EXPECT_EQ(state->m_bPrefix0x, 0);
}

TEST_F(DesignPageTest, OnPanelCodeOneTheHexSuffixIsAlwaysOff) {
  auto* page = Open<CHexGaugePage>("RULE-SINGLE", 27, 10, 20, 110, 70,
                                   [](CDrawObjPropState& s) { dynamic_cast<CHexGaugePropState&>(s).m_bSuffixH = 1; });
  ASSERT_NE(page, nullptr);
  // The state was given a suffix of 1 before the load, so the 0 comes from the panel's rule and
  // not from a default.
  EXPECT_EQ(page->m_bSuffix, 0);
  EXPECT_FALSE(page->GetControl(CHexGaugePage::kSuffix).enabled);
  EXPECT_EQ(page->GetControl(CHexGaugePage::kDigits[0]).caption, "0xF");
  EXPECT_EQ(page->GetControl(CHexGaugePage::kDigits[3]).caption, "0xFFFF");
  // The rule must hold in the handler as well as in the greyed control: a click that still arrives
  // leaves the suffix at 0.
  page->OnSuffix();
  EXPECT_EQ(page->m_bSuffix, 0);
}

// ---- Gauge ----------------------------------------------------------------------------------------

TEST_F(DesignPageTest, TwoDimensionsTurnABarIntoALineAndShowTheNextJoinAsTheSecond) {
  auto* page = Open<CGaugePage>("RULE-PLAIN", 18, 10, 20, 210, 70);
  ASSERT_NE(page, nullptr);
  // The join box belongs to the dialog and not to the design page, so this test covers the page's
  // effect on a neighbouring part.
  auto* join = dynamic_cast<CDlgJoin*>(dialog->GetJoinDialog());
  ASSERT_NE(join, nullptr);
  join->SetJoin(7);
  ASSERT_EQ(page->m_nIndicatorType, 0);
  // Two dimensions store 1 in both the line style and the bar-or-line field. The bar and both
  // direction choices are disabled, and join 7 gives 8 as the second join.
  page->SelectTwoDimensions();
  auto* state = StateOf<qv::model::GaugeLikePropState>();
  EXPECT_EQ(state->m_nLineStyle, 1);
  EXPECT_EQ(state->m_nBarOrLine, 1);
  EXPECT_TRUE(page->GetControl(CGaugePage::kLine).checked);
  EXPECT_FALSE(page->GetControl(CGaugePage::kBar).enabled);
  EXPECT_FALSE(page->GetControl(CGaugePage::kFirstDirection).enabled);
  EXPECT_FALSE(page->GetControl(CGaugePage::kSecondDirection).enabled);
  EXPECT_TRUE(join->GetControls().secondJoinShown);
  EXPECT_EQ(join->GetControls().secondJoinText, "8");
  page->SelectOneDimension();
  EXPECT_FALSE(join->GetControls().secondJoinShown);
  EXPECT_TRUE(page->GetControl(CGaugePage::kBar).enabled);
  // Without a join the second reads NONE.
  join->SetJoin(0);
  page->SelectTwoDimensions();
  EXPECT_EQ(join->GetControls().secondJoinText, "NONE");
}

TEST_F(DesignPageTest, OnASingleStatePanelTheSecondJoinFollowsTheChosenJoin) {
  for (int classId : {18, 17}) {
    SCOPED_TRACE(classId);
    auto* page = Open<CGaugePage>("RULE-SINGLE", classId, 10, 20, 210, 70);
    ASSERT_NE(page, nullptr);
    auto* join = dynamic_cast<CDlgJoin*>(dialog->GetJoinDialog());
    ASSERT_NE(join, nullptr);
    // The second join is shown as soon as two dimensions are chosen, before a join is picked.
    page->SelectTwoDimensions();
    EXPECT_TRUE(join->GetControls().secondJoinShown);
    struct Case {
      int chosen;
      const char* second;
    };
    for (const Case& c : {Case{30, "31"}, Case{1999, "2000"}, Case{0, "NONE"}}) {
      SCOPED_TRACE(c.chosen);
      // The design page is not touched in this loop, so the join box has to refresh the second
      // number by itself: 30 gives 31 and 1999 gives 2000.
      join->OnJoinSelChange(c.chosen);
      EXPECT_TRUE(join->GetControls().secondJoinShown);
      EXPECT_EQ(join->GetControls().secondJoinText, c.second);
    }
    // A one-dimensional gauge has none, whatever the join.
    page->SelectOneDimension();
    // Join 12 would give 13 as its second, but picking a join must not bring the hidden field
    // back.
    join->OnJoinSelChange(12);
    EXPECT_FALSE(join->GetControls().secondJoinShown);
  }
}

TEST_F(DesignPageTest, ATypedThicknessIsStoredAsTyped) {
  auto* page = Open<CGaugePage>("RULE-PLAIN", 18);
  ASSERT_NE(page, nullptr);
  // The thickness belongs to the line, so the line is chosen first and the field is then expected
  // to be enabled.
  page->SelectIndicatorType(CGaugePage::kLine);
  EXPECT_TRUE(page->GetControl(CGaugePage::kThickness).enabled);
  page->OnEditchangeThickness("35");
  EXPECT_EQ(StateOf<qv::model::GaugeLikePropState>()->m_nLineThickness, 35);
  // The list ends at 511, but a typed value is not limited by it: 600 is stored as 600.
  page->OnEditchangeThickness("600");
  EXPECT_EQ(StateOf<qv::model::GaugeLikePropState>()->m_nLineThickness, 600);
  // Picking from the list passes an index, and the index is the thickness itself, so entry 12
  // stores 12.
  page->OnSelchangeThickness(12);
  EXPECT_EQ(StateOf<qv::model::GaugeLikePropState>()->m_nLineThickness, 12);
  EXPECT_EQ(CGaugePage::ThicknessEntries().size(), 512u);
  EXPECT_EQ(CGaugePage::ThicknessEntries().back(), "511");
}

TEST_F(DesignPageTest, TheBarsDirectionsReadByTheGaugesShapeAndAPanelGaugeHasNoNone) {
  const struct {
    int classId;
    int width;
    int height;
    const char* first;
    const char* second;
    bool none;
  } cases[] = {
      {18, 200, 50, "&Left to Right", "&Right to Left", false},
      {18, 50, 200, "&Bottom to Top", "&Top to Bottom", false},
      {6, 200, 50, "&Left to Right", "&Right to Left", true},
  };
  for (const auto& c : cases) {
    // The corner is fixed at 10,20 and the size added to it, so 200 by 50 gives a right edge of
    // 210 and a bottom of 70. The shape decides the words: wide reads left to right, tall reads
    // bottom to top.
    auto* page = Open<CGaugePage>("RULE-PLAIN", c.classId, 10, 20, 10 + c.width, 20 + c.height);
    ASSERT_NE(page, nullptr) << c.classId;
    EXPECT_EQ(page->GetControl(CGaugePage::kFirstDirection).caption, c.first) << c.width;
    EXPECT_EQ(page->GetControl(CGaugePage::kSecondDirection).caption, c.second) << c.width;
    EXPECT_EQ(page->GetControl(CGaugePage::kNone).shown, c.none) << c.classId;
    // For a line the same two radios choose an orientation, and the first one reads "&Horizontal"
    // whatever the gauge's shape.
    page->SelectIndicatorType(CGaugePage::kLine);
    EXPECT_EQ(page->GetControl(CGaugePage::kFirstDirection).caption, "&Horizontal");
    // The radio that would set a bar's fill direction now writes the line's orientation. The fill
    // direction has to stay 0, so the two fields are not mixed up.
    page->SelectDirection(CGaugePage::kSecondDirection);
    EXPECT_EQ(StateOf<qv::model::GaugeLikePropState>()->m_nLineOrientation, 1);
    EXPECT_EQ(StateOf<qv::model::GaugeLikePropState>()->m_nBarFillDirection, 0);
  }
}

// ---- Timer ----------------------------------------------------------------------------------------

TEST_F(DesignPageTest, TheTimersFormatChosenAgainAppliesNothing) {
  auto* page = Open<CAnalogTimePage>("RULE-PLAIN", 14);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->GetControl(CAnalogTimePage::kSigned).shown);  // a rich panel
  const int redraws = host.redraws;
  // A new timer opens with this format, so picking it is a repeat and the redraw count must not
  // move.
  page->SelectFormat(CAnalogTimePage::kHms);
  EXPECT_EQ(host.redraws, redraws);
  page->SelectFormat(CAnalogTimePage::kMs);
  EXPECT_GT(host.redraws, redraws);
  EXPECT_EQ(StateOf<CTimePropState>()->m_nTimeFormat, 1);
  EXPECT_TRUE(page->GetControl(CAnalogTimePage::kMs).checked);
  EXPECT_FALSE(page->GetControl(CAnalogTimePage::kHms).checked);
}

// ---- Date -----------------------------------------------------------------------------------------

// The six formats, each marked and stored as chosen and applied at once;
// the format chosen again is applied again.
TEST_F(DesignPageTest, TheDatesFormatIsAppliedAtOnceEvenWhenChosenAgain) {
  for (const char* panel : {"RULE-PLAIN", "RULE-SINGLE-FULL"}) {
    // Format 3 is stored before the load, so the mark checked below comes from the state and not
    // from a default.
    auto* page = Open<CADatePage>(panel, 15, 10, 20, 110, 70,
                                  [](CDrawObjPropState& s) { dynamic_cast<CDatePropState&>(s).m_nDateFormat = 3; });
    ASSERT_NE(page, nullptr) << panel;
    EXPECT_EQ(std::string(page->GetTitle().GetString()), "Design");
    EXPECT_TRUE(page->GetControl(CADatePage::kFormats[3]).checked) << panel;
    for (int format = 0; format < 6; ++format) {
      const int redraws = host.redraws;
      page->SelectFormat(format);
      EXPECT_GT(host.redraws, redraws) << panel << " " << format;
      EXPECT_EQ(StateOf<CDatePropState>()->m_nDateFormat, format) << panel;
      // Checks all six radios after each choice, so a mark left on the previous format fails as
      // surely as a missing one.
      for (int other = 0; other < 6; ++other)
        EXPECT_EQ(page->GetControl(CADatePage::kFormats[other]).checked, other == format) << panel << " " << format;
    }
    const int redraws = host.redraws;
    // The loop ended on format 5, so this is a repeat. Unlike the timer's page, this one redraws
    // again.
    page->SelectFormat(5);
    EXPECT_GT(host.redraws, redraws) << panel;
    // A format the page does not have changes nothing.
    page->SelectFormat(6);
    EXPECT_EQ(StateOf<CDatePropState>()->m_nDateFormat, 5) << panel;
  }
  EXPECT_STREQ(CADatePage::kExamples[3], "2004-09-28");
}

// ---- The pages' fields ----------------------------------------------------------------------------

// Each page shows the property catalogue's fields of the edited state and
// stores them through it: the numbers written through the catalogue are
// what the page loads, and storing the page puts them back after they
// were changed behind it.
TEST_F(DesignPageTest, EachPageLoadsAndStoresItsStatesCatalogueFields) {
  namespace prop = qv::propgrid::prop;
  using Fields = std::vector<std::pair<int, int>>;  // id, number
  using Opener = std::function<CKindDesignPage*(const std::function<void(CDrawObjPropState&)>&)>;
  // The opener takes the callback that fills the state, which lets pages of different types run
  // through one loop by their common base.
  struct Case {
    const char* name;
    Fields fields;
    Opener open;
  };
  // The numbers are chosen to survive loading together. The digital gauge has 4 digits for a point
  // at 2, so the count is not raised, and both clock offsets are positive, so they agree on one
  // direction.
  const Case cases[] = {
      {"clock",
       {{prop::FieldTwentyFourHour, 1},
        {prop::FieldFlashingColon, 1},
        {prop::FieldShowSeconds, 1},
        {prop::FieldHourOffset, 2},
        {prop::FieldMinuteOffset, 5},
        {prop::FieldSignedFeedback, 1}},
       [this](const auto& loaded) { return Open<CClockPage>("RULE-PLAIN", 13, 10, 20, 110, 70, loaded); }},
      {"digital gauge",
       {{prop::FieldDigits, 4}, {prop::FieldDecimalPosition, 2}, {prop::FieldSignedFeedback, 1}},
       [this](const auto& loaded) { return Open<CDigitalGaugePage>("RULE-PLAIN", 12, 10, 20, 110, 70, loaded); }},
      {"hex gauge",
       {{prop::FieldHexDigits, 2}, {prop::FieldHexPrefix, 1}, {prop::FieldHexSuffix, 1}},
       [this](const auto& loaded) { return Open<CHexGaugePage>("RULE-PLAIN", 27, 10, 20, 110, 70, loaded); }},
      {"gauge",
       {{prop::FieldLineStyle, 1},
        {prop::FieldBarOrLine, 1},
        {prop::FieldGaugeDirection, 0},  // the page reads it from the wide shape
        {prop::FieldGaugePolarity, 1},
        {prop::FieldGaugeLineOrientation, 1},
        {prop::FieldGaugeLineThickness, 3},
        {prop::FieldSignedFeedback, 1}},
       [this](const auto& loaded) { return Open<CGaugePage>("RULE-PLAIN", 18, 10, 20, 210, 70, loaded); }},
      {"timer",
       {{prop::FieldTimerFormat, 1}, {prop::FieldSignedFeedback, 1}},
       [this](const auto& loaded) { return Open<CAnalogTimePage>("RULE-PLAIN", 14, 10, 20, 110, 70, loaded); }},
      {"date",
       {{prop::FieldDateFormat, 2}},
       [this](const auto& loaded) { return Open<CADatePage>("RULE-PLAIN", 15, 10, 20, 110, 70, loaded); }},
  };
  // Reads the fixture's object at the time of the call. Open has already replaced it when the
  // callback runs, so the write goes to the new object and not to the previous case's.
  const auto write = [this](CDrawObjPropState& state, int id, int value) {
    return qv::propgrid::WriteField(qv::propgrid::kDialogRoad, id, *object, &state, value);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKindDesignPage* page = c.open([&](CDrawObjPropState& state) {
      for (const auto& [id, value] : c.fields) EXPECT_TRUE(write(state, id, value)) << id;
    });
    ASSERT_NE(page, nullptr);
    // Fetched after the page is opened, because each case has a new object and a state of its own.
    CDrawObjPropState& state = *object->GetInactivePropState(-1);
    // Makes every field wrong on purpose: a 1 becomes 0 and any other number becomes 1, so 4
    // digits turn into 1 and a direction of 0 turns into 1. A field the page fails to store then
    // stays wrong and is caught.
    for (const auto& [id, value] : c.fields) write(state, id, value == 1 ? 0 : 1);
    StoreDesignPage(*page, *object);
    for (const auto& [id, value] : c.fields) {
      // None of the expected numbers is negative, so a read that leaves this untouched cannot pass
      // for a right value.
      int stored = -1;
      EXPECT_TRUE(qv::propgrid::ReadField(qv::propgrid::kDialogRoad, id, *object, &state, stored)) << id;
      EXPECT_EQ(stored, value) << id;
    }
  }
}

}  // namespace
