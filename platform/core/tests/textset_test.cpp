/*
 * Checks that a text set keeps each text once, compared byte for byte, in the order of first
 * insertion. Small cases cover what counts as the same text, a run of 5000 texts drives the
 * growth, and a last test refills a cleared set. The tests read the contents back by index through
 * TextsOf, so a wrong order fails as a wrong text does.
 */
#include "qvcore/textset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> TextsOf(const qv::TextSet& set) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < set.size(); ++i) texts.emplace_back(set[i]);
  return texts;
}

TEST(TextSetTest, EachTextOnceByteForByteInTheOrderFirstAdded) {
  // Element i of firstTime is what Insert must return for element i of added, so the two lists
  // need equal lengths.
  struct Case {
    const char* name;
    std::vector<std::string> added;
    std::vector<bool> firstTime;
    std::vector<std::string> kept;
  };
  // The length is given because a string built from the bare literal would end at the zero byte
  // and be just "a".
  const std::string withNul("a\0b", 3);
  const Case cases[] = {
      {"nothing", {}, {}, {}},
      {"the empty text is a text", {"", "", "x"}, {true, false, true}, {"", "x"}},
      {"case is not folded",
       {"Art.png", "art.png", "ART.PNG", "art.png"},
       {true, true, true, false},
       {"Art.png", "art.png", "ART.PNG"}},
      {"a text and its start differ", {"ab", "a", "abc", "a"}, {true, true, true, false}, {"ab", "a", "abc"}},
      {"bytes after a zero count",
       {withNul, "a", withNul, std::string("a\0c", 3)},
       {true, true, false, true},
       {withNul, "a", std::string("a\0c", 3)}},
      {"repeats far apart",
       {"p", "q", "r", "q", "p", "s", "r"},
       {true, true, true, false, false, true, false},
       {"p", "q", "r", "s"}},
  };
  for (const Case& c : cases) {
    qv::TextSet set;
    EXPECT_TRUE(set.empty()) << c.name;
    for (size_t i = 0; i < c.added.size(); ++i)
      EXPECT_EQ(set.Insert(c.added[i]), c.firstTime[i]) << c.name << ": text " << i;
    EXPECT_EQ(TextsOf(set), c.kept) << c.name;
    EXPECT_EQ(set.size(), c.kept.size()) << c.name;
    EXPECT_EQ(set.empty(), c.kept.empty()) << c.name;
    for (const std::string& text : c.kept) EXPECT_TRUE(set.Contains(text)) << c.name << ": " << text;
  }
}

TEST(TextSetTest, KeepsEveryTextAsTheTableGrows) {
  // Far past the first table's size, so that it grows several times and
  // the texts placed before each growth are found after it.
  qv::TextSet set;
  std::vector<std::string> expected;
  for (int i = 0; i < 5000; ++i) {
    expected.push_back("Art\\button-" + std::to_string(i) + ".png");
    ASSERT_TRUE(set.Insert(expected.back())) << i;
  }
  for (int i = 0; i < 5000; ++i) {
    EXPECT_FALSE(set.Insert(expected[static_cast<size_t>(i)])) << i;
    EXPECT_TRUE(set.Contains(expected[static_cast<size_t>(i)])) << i;
  }
  // The loop stops at 4999, so this text was never added; the next one differs from an added text
  // in case alone.
  EXPECT_FALSE(set.Contains("Art\\button-5000.png"));
  EXPECT_FALSE(set.Contains("art\\button-1.png"));
  EXPECT_EQ(TextsOf(set), expected);
}

TEST(TextSetTest, ClearedSetHoldsNothingAndTakesTextsAgain) {
  qv::TextSet set;
  EXPECT_FALSE(set.Contains("a"));
  EXPECT_FALSE(set.Contains(""));
  for (int i = 0; i < 100; ++i) set.Insert(std::to_string(i));
  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.Contains("7"));
  // The loop had added "7" before the clearing, so true here shows that the set forgot it.
  EXPECT_TRUE(set.Insert("7"));
  EXPECT_FALSE(set.Insert("7"));
  EXPECT_EQ(TextsOf(set), std::vector<std::string>{"7"});
}

}  // namespace
