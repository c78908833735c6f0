// The ruler's scale: its labels over a range, the ticks of a label step by
// the number of divisions, and a step of 0 drawing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvpageview/rulerscale.h"

namespace {

using namespace qv::views;

TEST(RulerScale, TheTicksOfAStepFollowTheDivisions) {
  // A strip 20 deep: half ticks reach 10, thirds 14, quarters 15.
  struct Case {
    // With 0 or fewer divisions there are no ticks at all, not even the one at the step's start.
    int divisions;
    // Offset and depth of each tick. Offsets are cut to whole pixels: 8 divisions of 100 are 12.5
    // apart, giving 12, 25, 37. Depth goes by the tick's place among the divisions, not its
    // offset: 25 reaches 14 of 8 divisions but 15 of 4.
    std::vector<RulerTick> ticks;
  } cases[] = {
      {10, {{0, 10}, {10, 15}, {20, 15}, {30, 15}, {40, 15}, {50, 10}, {60, 15}, {70, 15}, {80, 15}, {90, 15}}},
      {4, {{0, 10}, {25, 15}, {50, 10}, {75, 15}}},
      {8, {{0, 10}, {12, 15}, {25, 14}, {37, 15}, {50, 10}, {62, 15}, {75, 14}, {87, 15}}},
      {5, {{0, 10}, {20, 15}, {40, 15}, {60, 15}, {80, 15}}},
      {1, {{0, 10}}},
      {0, {}},
      {-3, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RulerStepTicks(0, 100, 20, c.divisions), c.ticks) << c.divisions;
  // Offsets follow the step's start.
  EXPECT_EQ(RulerStepTicks(200, 300, 20, 4).front(), (RulerTick{200, 10}));
  // The step's end gets no tick: the last is 200 + 3 * 25 = 275, not 300.
  EXPECT_EQ(RulerStepTicks(200, 300, 20, 4).back(), (RulerTick{275, 15}));
}

TEST(RulerScale, LabelsCoverTheRangeAndAStepOfZeroDrawsNothing) {
  struct Case {
    double start, end, step;
    bool drawn;
    // Label numbers in steps, rounded outwards: -15 / 10 = -1.5 gives -2, and 95 / 10 = 9.5 gives
    // 10. A negative step counts down, so last lies below first.
    int first, last;
  } cases[] = {
      {0, 100, 10, true, 0, 10}, {5, 95, 10, true, 0, 10},    {-15, 40, 10, true, -2, 4},
      {0, 100, 0, false, 0, 0},  {0, 100, -10, true, 0, -10},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a step of 0 must set both to 0 although it returns false.
    int first = 99, last = 99;
    EXPECT_EQ(RulerLabelIndexes(c.start, c.end, c.step, first, last), c.drawn) << c.start << " " << c.step;
    EXPECT_EQ(first, c.first) << c.start << " " << c.end << " " << c.step;
    EXPECT_EQ(last, c.last) << c.start << " " << c.end << " " << c.step;
  }
  const RulerScale none = MakeRulerScale(400, 20, 0, 100, 0, 10);
  EXPECT_TRUE(none.labels.empty());
  EXPECT_TRUE(none.ticks.empty());
  // An empty range draws nothing either (no division by zero).
  EXPECT_TRUE(MakeRulerScale(400, 20, 50, 50, 10, 10).labels.empty());
}

TEST(RulerScale, AHundredUnitsOnAThousandPixelsLabelEveryTenthPixelHundred) {
  const RulerScale scale = MakeRulerScale(1000, 20, 0, 100, 10, 10);
  ASSERT_EQ(scale.labels.size(), 11u);
  std::vector<std::string> texts;
  for (const RulerLabel& label : scale.labels) texts.push_back(label.text.GetString());
  EXPECT_EQ(texts, (std::vector<std::string>{" 0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
  EXPECT_EQ(scale.labels[3].at, 300);
  // All eleven labels start a step of 10 ticks, including the last at pixel 1000.
  EXPECT_EQ(scale.ticks.size(), 110u);
  EXPECT_EQ(scale.ticks[5], (RulerTick{50, 10}));
  EXPECT_EQ(scale.ticks[6], (RulerTick{60, 15}));
}

TEST(RulerScale, ALabelHasNoDecimalsAndAtLeastTwoCharacters) {
  struct Case {
    double value;
    // Values are rounded, not cut (12.6 gives 13), and a single digit gets a leading space.
    const char* text;
  } cases[] = {{5, " 5"}, {0, " 0"}, {12.4, "12"}, {12.6, "13"}, {-5, "-5"}, {1000, "1000"}};
  for (const Case& c : cases) EXPECT_EQ(std::string(RulerLabelText(c.value).GetString()), c.text) << c.value;
}

}  // namespace
