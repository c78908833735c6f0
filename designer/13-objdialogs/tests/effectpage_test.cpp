// The "Effect" page: the effect names of both sides and their values, the
// packed translucency, speeds against durations, the rule that keeps
// translucency and transitions apart, and the page's values going into
// the edited state at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objdialogs_test_support.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/effectpage.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjects/subobject.h"

namespace {

using namespace qv::objdialogs;
using Page = CObjectEffectPage;

// Both sides share one number for a movement and differ in its wording: 3 is "Fly From Left" on
// activation and "Fly To Right" on inactivation. Looking up either wording gives 3 again.
TEST(EffectNames, EachValueNamesOneMovementOnBothSidesAndEitherNameGivesItBack) {
  const struct {
    int value;
    const char* activation;
    const char* inactivation;
  } cases[] = {
      {0, "[None]", "[None]"},
      {1, "Dissolve", "Dissolve"},
      {2, "Emerge", "Emerge"},
      {3, "Fly From Left", "Fly To Right"},
      {4, "Fly From Top", "Fly To Bottom"},
      {6, "Fly From Bottom", "Fly To Top"},
      {9, "Fly From BottomLeft", "Fly To TopRight"},
      {13, "Roll From Right", "Roll To Left"},
      {18, "Roll From BottomRight", "Roll To TopLeft"},
      {19, "Collapse Inward", "Collapse Inward"},
      {20, "Expand Outward", "Expand Outward"},
      {21, "", ""},
      {-1, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(BuiltInEffectName(c.value, true).GetString()), c.activation) << c.value;
    EXPECT_EQ(std::string(BuiltInEffectName(c.value, false).GetString()), c.inactivation) << c.value;
    // Values 21 and -1 have no name, and their empty text is not looked up here because it gives
    // -1, which would not match 21.
    if (*c.activation) {
      EXPECT_EQ(BuiltInEffectCode(c.activation), c.value) << c.activation;
    }
    if (*c.inactivation) {
      EXPECT_EQ(BuiltInEffectCode(c.inactivation), c.value) << c.inactivation;
    }
  }
  EXPECT_EQ(BuiltInEffectCode("Fly Sideways"), -1);
  EXPECT_EQ(BuiltInEffectCode(""), -1);
}

// On effect type 5 the upper 16 bits are the join and the lower 16 the level. With join 50 and
// level 40 the number is 50 * 65536 + 40 = 3276840. On types 2 and 0 that same number is the level
// as it stands, and the join is 0.
TEST(EffectValue, EffectTypeFivePacksTheJoinAboveTheLevelAndOtherTypesKeepTheWholeValue) {
  const int packed = (50 << 16) | 40;
  const struct {
    int value;
    int effectType;
    int level;
    int join;
  } cases[] = {
      {packed, 5, 40, 50},    {packed, 2, packed, 0},
      {packed, 0, packed, 0}, {static_cast<int>(0xFFFF0001u), 5, 1, 0xFFFF},
      {75, 5, 75, 0},
  };
  // The row 0xFFFF0001 is negative as an int, yet its join must read 65535 and not -1, so the
  // upper half has to be taken without its sign. Packing the result again must return the number
  // it came from.
  for (const auto& c : cases) {
    const PackedTranslucency unpacked = UnpackTranslucency(c.value, c.effectType);
    EXPECT_EQ(unpacked.level, c.level) << c.value << " type " << c.effectType;
    EXPECT_EQ(unpacked.join, c.join) << c.value << " type " << c.effectType;
    EXPECT_EQ(PackTranslucency(unpacked, c.effectType), c.value) << c.value << " type " << c.effectType;
  }
  // A join or level beyond 16 bits is cut to them.
  EXPECT_EQ(PackTranslucency({0x12345, 0x10002}, 5), (2 << 16) | 0x2345);
}

class EffectPageTest : public objdialogstest::RuleDatabaseTest {
 protected:
  // The effect page of an object's dialog on the panel, the window made.
  Page* OpenPage(const char* panel, int classId, const std::function<void(Page&)>& before = {}) {
    // The panel is selected first, because the object and the dialog are both made for the panel
    // in use and pnlGetPanelCode is read only afterwards.
    Use(panel);
    object = NewObject(classId);
    if (!object) return nullptr;
    dialog = CreateObjectPropDialog(*object, "Properties", pnlGetPanelCode(), false);
    if (!dialog) return nullptr;
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    Page* page = EffectPageOf(dialog->GetSheet());
    if (!page) return nullptr;
    // Runs between the load and OnInitDialog: earlier, the load could overwrite the values given
    // here, and later, the controls would already have been filled without them.
    if (before) before(*page);
    page->OnInitDialog();
    return page;
  }
  void TearDown() override {
    // The dialog was created on the object and goes before it.
    dialog.reset();
    object.reset();
    objdialogstest::RuleDatabaseTest::TearDown();
  }

  std::unique_ptr<CDrawObj> object;
  std::unique_ptr<CObjectPropDialog> dialog;
  objdialogstest::RecordingHost host;
};

// Rows with the same class differ in the panel or in the multi-mode flag, so each pair shows what
// turns the page on: class 35 on RULE-EFFECT1 has it in multi mode and lacks it otherwise, while
// class 23 on RULE-EFFECT5 is the reverse.
TEST_F(EffectPageTest, WhichKindsGetThePageFollowsTheKindsOwnRule) {
  const struct {
    const char* panel;
    int classId;
    bool multiMode;
    bool page;
  } cases[] = {
      {"RULE-EFFECT1", 13, false, true},  // a clock on effect type 1
      {"RULE-EFFECT1", 4, false, false},  // a line: effect types 2 and 3 only
      {"RULE-EFFECT2", 4, false, true},   {"RULE-CODE4", 4, false, true},
      {"RULE-EFFECT1", 10, false, false},  // a subpage reference likewise
      {"ZRV-4", 10, false, false},         // ... not by the model's name
      {"ZRV-4", 13, false, true},         {"RULE-EFFECT2", 10, false, true},
      {"RULE-EFFECT1", 35, false, false},  // a scripted control: its multi-mode dialog only
      {"RULE-EFFECT1", 35, true, true},   {"RULE-EFFECT5", 23, false, true},  // a video window on effect type 5
      {"RULE-EFFECT5", 23, true, false},  {"RULE-EFFECT5", 13, false, false},
      {"RULE-NOEFFECT", 4, false, false},  // the panel's refusal
  };
  for (const auto& c : cases) {
    Use(c.panel);
    std::unique_ptr<CDrawObj> made = NewObject(c.classId);
    ASSERT_NE(made, nullptr) << c.classId;
    // The panel code is given by hand, 3 for multi mode and 1 otherwise, rather than asked of the
    // panel selected above.
    std::unique_ptr<CObjectPropDialog> kind =
        CreateObjectPropDialog(*made, "Properties", c.multiMode ? 3 : 1, c.multiMode);
    // The dialog must exist even in the rows without a page, so that a null page below means the
    // page was left out and not that the dialog failed.
    ASSERT_NE(kind, nullptr) << c.panel << " " << c.classId;
    EXPECT_EQ(EffectPageOf(kind->GetSheet()) != nullptr, c.page) << c.panel << " class " << c.classId;
  }
}

TEST_F(EffectPageTest, ADurationInHundredthsShowsInSecondsAndTheDefaultBoxGivesMinusOne) {
  // One side gets a real duration and the other -1, the number that stands for the panel's
  // default, so both forms are seen on one page.
  Page* page = OpenPage("RULE-DURATION", 13, [](Page& p) {
    p.SetActivationSpeed(150);
    p.SetInactivationSpeed(-1);
  });
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->UsesActivationDuration());
  EXPECT_EQ(page->GetText(Page::kActivationDuration), "1.50");
  EXPECT_FALSE(page->IsChecked(Page::kActivationDefault));
  EXPECT_TRUE(page->GetControl(Page::kActivationDuration).enabled);
  // When durations are in use this text is a plain label. Without them the same control shows the
  // speed as a number, as the next test expects.
  EXPECT_EQ(page->GetText(Page::kActivationValue), " Duration:");
  EXPECT_EQ(page->GetActivationSpeed(), 150);

  EXPECT_TRUE(page->IsChecked(Page::kInactivationDefault));
  // The edit is disabled while the default box is checked, as its content would not count.
  EXPECT_FALSE(page->GetControl(Page::kInactivationDuration).enabled);
  EXPECT_EQ(page->GetInactivationSpeed(), -1);
  // Unchecking the box offers a quarter of a second.
  page->OnDefaultDuration(false);
  EXPECT_EQ(page->GetText(Page::kInactivationDuration), "0.25");
  EXPECT_TRUE(page->GetControl(Page::kInactivationDuration).enabled);
  EXPECT_EQ(page->GetInactivationSpeed(), 25);
  // The false names the inactivation side, here and in OnDefaultDuration; it is not the new state
  // of the box. The text is read as seconds and kept in hundredths, so "2.5" becomes 250.
  page->OnDurationEdited(false, "2.5");
  EXPECT_EQ(page->GetInactivationSpeed(), 250);
  // Checking it again: the panel's default.
  page->OnDefaultDuration(false);
  // OnDefaultDuration toggles: the same call that unchecked the box before has now checked it, and
  // the 2.5 seconds typed in between are dropped.
  EXPECT_EQ(page->GetText(Page::kInactivationDuration), "");
  EXPECT_EQ(page->GetInactivationSpeed(), -1);
}

TEST_F(EffectPageTest, WithoutTheDurationPropertyTheValueIsTheSpeed) {
  Page* page = OpenPage("RULE-EFFECT7", 13, [](Page& p) {
    p.SetActivationSpeed(4);
    p.SetInactivationSpeed(2);
  });
  ASSERT_NE(page, nullptr);
  // On this panel the number is a step of the slider from 1 to 5 and not a time, so it is shown
  // without conversion.
  EXPECT_FALSE(page->UsesActivationDuration());
  EXPECT_EQ(page->GetActivationSpeed(), 4);
  EXPECT_EQ(page->GetText(Page::kActivationValue), "4");
  EXPECT_EQ(page->GetSlider(Page::kActivationSpeed).minimum, 1);
  EXPECT_EQ(page->GetSlider(Page::kActivationSpeed).maximum, 5);
  // A position past the end is cut to the slider's maximum, so 9 is kept and shown as 5.
  page->OnSliderChanged(Page::kInactivationSpeed, 9);  // beyond the range
  EXPECT_EQ(page->GetInactivationSpeed(), 5);
  EXPECT_EQ(page->GetText(Page::kInactivationValue), "5");
}

TEST_F(EffectPageTest, TheListsShowTheSidesNamesOfOneValueAndAChoiceGivesItsValue) {
  // Both sides get the same value 3, so any difference between the two selected names comes from
  // the side.
  Page* page = OpenPage("RULE-EFFECT7", 13, [](Page& p) {
    p.SetActivationEffect(3);
    p.SetInactivationEffect(3);
  });
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->GetControl(Page::kActivationList).shown);
  EXPECT_EQ(page->GetEntries(true)[static_cast<size_t>(page->GetSelection(true))], "Fly From Left");
  EXPECT_EQ(page->GetEntries(false)[static_cast<size_t>(page->GetSelection(false))], "Fly To Right");
  // The argument is an index into the list and not an effect value. The two agree for entries 0
  // and 1 used here, but entry 2 of this panel's list stands for value 3, as the exclusion test
  // shows.
  page->OnSelchangeActivation(1);
  EXPECT_EQ(page->GetActivationEffect(), 1);
  page->OnSelchangeInactivation(0);
  EXPECT_EQ(page->GetInactivationEffect(), 0);
  // A value the panel does not name selects nothing.
  Page* again = OpenPage("RULE-EFFECT7", 13, [](Page& p) { p.SetActivationEffect(17); });
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetSelection(true), -1);
}

// The page starts with neither a transition nor a level, so both ways in are open. The test then
// takes each in turn and goes back to the start in between, which shows that a block is lifted
// once its cause is gone.
TEST_F(EffectPageTest, OnEffectTypeSevenATransitionAndTheTranslucencyExcludeEachOther) {
  Page* page = OpenPage("RULE-EFFECT7", 13);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->GetControl(Page::kLevelSlider).shown);
  EXPECT_TRUE(page->GetControl(Page::kLevelSlider).enabled);
  EXPECT_FALSE(page->GetControl(Page::kActivationSpeed).enabled);
  page->OnSelchangeActivation(2);  // "Fly From Left"
  EXPECT_EQ(page->GetActivationEffect(), 3);
  // A transition on one side is enough to block the level, while the speeds follow their own
  // sides: activation is enabled and inactivation, still without a transition, is not.
  EXPECT_FALSE(page->GetControl(Page::kLevelSlider).enabled);
  EXPECT_TRUE(page->GetControl(Page::kActivationSpeed).enabled);
  EXPECT_FALSE(page->GetControl(Page::kInactivationSpeed).enabled);
  page->OnSelchangeActivation(0);
  EXPECT_TRUE(page->GetControl(Page::kLevelSlider).enabled);
  EXPECT_FALSE(page->GetControl(Page::kActivationSpeed).enabled);
  page->OnSliderChanged(Page::kLevelSlider, 30);
  // The block works the other way too: any level other than 0 here disables both lists, and
  // setting it back to 0 enables them.
  EXPECT_FALSE(page->GetControl(Page::kActivationList).enabled);
  EXPECT_FALSE(page->GetControl(Page::kInactivationList).enabled);
  page->OnSliderChanged(Page::kLevelSlider, 0);
  EXPECT_TRUE(page->GetControl(Page::kActivationList).enabled);
  EXPECT_TRUE(page->GetControl(Page::kInactivationList).enabled);
}

TEST_F(EffectPageTest, PanelsWithoutALevelHaveTheEnabledBoxWhichTogglesZeroAndOne) {
  Page* page = OpenPage("RULE-EFFECT1", 13);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->GetControl(Page::kEnabled).shown);
  EXPECT_FALSE(page->GetControl(Page::kLevelSlider).shown);
  EXPECT_FALSE(page->IsChecked(Page::kEnabled));
  // Opening the page may already have asked for redraws, so the count is compared with this
  // starting number and not with zero.
  const int redraws = host.redraws;
  page->OnEnabled();
  EXPECT_EQ(page->GetEffectValue(), 1);
  EXPECT_TRUE(page->IsChecked(Page::kEnabled));
  EXPECT_EQ(host.redraws, redraws + 1);
  // The object's state holds the value although OK was not pressed and StoreToObject was not
  // called.
  EXPECT_EQ(object->GetInactivePropState(-1)->GetTranslucency(), 1);
  page->OnEnabled();
  EXPECT_EQ(page->GetEffectValue(), 0);
}

// Uses a project because these objects sit on one of its pages, where the changes can be shown
// while the dialog is open.
class EffectPageProjectTest : public objdialogstest::ProjectTest {};

TEST_F(EffectPageProjectTest, TheLevelGoesIntoTheShownStateAtOnceAsAPercentage) {
  ASSERT_NE(MakeProject("QLT-5000"), nullptr);
  CDrawObj* clock = Add(13);
  ASSERT_NE(clock, nullptr);
  // Set before the load, so that a slider standing at 20 proves that the page read it from the
  // object's state.
  clock->GetInactivePropState(-1)->SetTranslucency(20);
  objdialogstest::RecordingHost host;
  std::unique_ptr<CObjectPropDialog> dialog =
      CreateObjectPropDialog(*clock, "Clock Properties", pnlGetPanelCode(), true);
  ASSERT_NE(dialog, nullptr);
  dialog->SetHost(&host);
  dialog->LoadFromObject();
  Page* effect = EffectPageOf(dialog->GetSheet());
  ASSERT_NE(effect, nullptr);
  effect->OnInitDialog();
  EXPECT_TRUE(effect->GetControl(Page::kLevelSlider).shown);
  EXPECT_EQ(effect->GetSlider(Page::kLevelSlider).maximum, 100);
  EXPECT_EQ(effect->GetSliderPosition(Page::kLevelSlider), 20);
  EXPECT_EQ(effect->GetText(Page::kLevelText), "20");
  const int redraws = host.redraws;
  effect->OnSliderChanged(Page::kLevelSlider, 60);
  EXPECT_EQ(clock->GetInactivePropState(-1)->GetTranslucency(), 60);
  EXPECT_EQ(effect->GetText(Page::kLevelText), "60");
  // At least one redraw is required; the exact number is left open, unlike in the test of the
  // enabled box.
  EXPECT_GT(host.redraws, redraws);
}

TEST_F(EffectPageProjectTest, ASubpageReferenceKeepsItsTransitionsAndTranslucencyOnTheObject) {
  ASSERT_NE(MakeProject("QLT-5000"), nullptr);
  CDrawObj* object = Add(10);
  auto* reference = dynamic_cast<CSubObject*>(object);
  ASSERT_NE(reference, nullptr);
  // Three different numbers, so that a value read from or written to the wrong member would show.
  reference->m_nEntryEffect = 1;
  reference->m_nExitEffect = 2;
  reference->m_nTranslucency = 30;
  objdialogstest::RecordingHost host;
  std::unique_ptr<CObjectPropDialog> dialog =
      CreateObjectPropDialog(*object, "Subpage Reference Properties", pnlGetPanelCode(), false);
  ASSERT_NE(dialog, nullptr);
  dialog->SetHost(&host);
  dialog->LoadFromObject();
  Page* effect = EffectPageOf(dialog->GetSheet());
  ASSERT_NE(effect, nullptr);
  effect->OnInitDialog();
  EXPECT_EQ(effect->GetActivationEffect(), 1);
  EXPECT_EQ(effect->GetInactivationEffect(), 2);
  EXPECT_EQ(effect->GetLevel(), 30);
  // Only the level is moved. The change goes straight to the reference object, and the two
  // transitions stored beside it must come through unaltered.
  effect->OnSliderChanged(Page::kLevelSlider, 45);
  EXPECT_EQ(reference->m_nTranslucency, 45);
  EXPECT_EQ(reference->m_nEntryEffect, 1);
  EXPECT_EQ(reference->m_nExitEffect, 2);
}

}  // namespace
