/*
 * Checks the font selector's model against small font tables built in memory. Each test hands the
 * model an initial font, built-in fonts, project fonts and a maximum, then looks at what was found
 * and selected. Entries number the joined table from 0, built-in fonts first, while lines number
 * the sorted list. A selection made by line has to lead back to the table entry behind it.
 */
#include "qvpickers/limitedfonts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qv::pickers::CLimitedFontSelectorModel;

LOGFONTA TableFont(const char* face, LONG height, LONG weight = 400, BYTE charset = 0) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfCharSet = charset;
  qv::SetFaceName(font, face);
  return font;
}

// memcmp also covers the bytes of the face name after its terminator, so both fonts must start out
// zeroed, as TableFont's do.
bool SameBytes(const LOGFONTA& a, const LOGFONTA& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(LimitedFontSelector, ListsBuiltInThenProjectFontsSortedAndSelectsTheInitialOne) {
  const std::vector<LOGFONTA> builtIn = {TableFont("Courier New", -16), TableFont("Arial", -24, 700)};
  const std::vector<LOGFONTA> project = {TableFont("arial", -16), TableFont("Times New Roman", -16, 400, 161)};
  LOGFONTA initial = TableFont("Arial", -16);
  // Escapement and quality are not compared.
  initial.lfEscapement = 900;
  initial.lfQuality = 4;
  CLimitedFontSelectorModel selector(initial, builtIn, project, 10);
  ASSERT_TRUE(selector.IsInitialFound());
  // Points are three quarters of the pixels here: 16 gives 12 and 24 gives 18. The order ignores
  // the case of the face, so entry 2 comes before entry 1, and both before entry 0.
  const std::vector<CString> lines = {"arial (12,Regular)", "Arial (18,Bold)", "Courier New (12,Regular)",
                                      "Times New Roman (12,Regular,Greek)"};
  EXPECT_EQ(selector.Lines(), lines);
  EXPECT_EQ(selector.GetSelectedEntry(), 2);
  EXPECT_EQ(selector.GetSelectedLine(), 0);
  EXPECT_EQ(selector.SelectedFontLabel(), "Selected Font: arial (12,Regular)");
  EXPECT_TRUE(SameBytes(selector.GetSelectedLogFont(), project[0]));
  // The sorted line gives back its table entry.
  selector.SelectLine(3);
  EXPECT_EQ(selector.GetSelectedEntry(), 3);
  EXPECT_TRUE(SameBytes(selector.GetSelectedLogFont(), project[1]));
  selector.SelectLine(1);
  EXPECT_TRUE(SameBytes(selector.GetSelectedLogFont(), builtIn[1]));
  selector.SelectLine(4);
  selector.SelectLine(-1);
  EXPECT_EQ(selector.GetSelectedLine(), 1);
}

TEST(LimitedFontSelector, AnInitialFontOfAnotherPointSizeIsNotFound) {
  const std::vector<LOGFONTA> builtIn = {TableFont("Arial", -16)};
  // 19 pixels round to 14 points, not 12.
  CLimitedFontSelectorModel selector(TableFont("Arial", -19), builtIn, {}, 10);
  EXPECT_FALSE(selector.IsInitialFound());
  EXPECT_STREQ(CLimitedFontSelectorModel::kNotInListMessage,
               "Current Font not in Font List - Add through Properties Font Tab");
}

TEST(LimitedFontSelector, TwoFontsOfOneDescriptionGiveTheFirstInTableOrder) {
  LOGFONTA second = TableFont("Arial", -16);
  second.lfPitchAndFamily = 0x22;
  const std::vector<LOGFONTA> builtIn = {TableFont("Arial", -16), second};
  CLimitedFontSelectorModel selector(second, builtIn, {}, 10);
  ASSERT_TRUE(selector.IsInitialFound());
  EXPECT_EQ(selector.GetSelectedEntry(), 1);
  selector.SelectLine(1);
  EXPECT_EQ(selector.GetSelectedEntry(), 0);
}

TEST(LimitedFontSelector, KeepsTheTableWithinThePanelsMaximum) {
  const std::vector<LOGFONTA> builtIn = {TableFont("Arial", -16), TableFont("Arial", -24)};
  const std::vector<LOGFONTA> project = {TableFont("Verdana", -16)};
  // The two built-in fonts use up the maximum of 2, so Verdana doesn't enter the table and can't
  // be found.
  CLimitedFontSelectorModel selector(TableFont("Verdana", -16), builtIn, project, 2);
  EXPECT_EQ(selector.GetTableCount(), 2);
  EXPECT_FALSE(selector.IsInitialFound());
  CLimitedFontSelectorModel none(TableFont("Arial", -16), builtIn, project, 0);
  EXPECT_EQ(none.GetTableCount(), 0);
  EXPECT_EQ(none.GetSelectedLine(), -1);
  // With an empty table the initial font itself comes back.
  EXPECT_TRUE(SameBytes(none.GetSelectedLogFont(), TableFont("Arial", -16)));
}

}  // namespace
