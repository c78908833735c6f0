// "Paste Special": the entries of its combos, the entry each selects for
// the document's offsets, what typing keeps, and OK storing the offsets.
#include "qvwinmodels/pastespecial.h"

#include <gtest/gtest.h>

#include "qvtest/testsupport.h"

#include <climits>
#include <string>

#include "qvdocument/prjdoc.h"

namespace {

using qv::windows::CPasteSpecialModel;

using qvtest::Str;

// These tests fill the model from a document, change offsets by typing or by choosing an entry,
// and look at the document again after Accept. The model keeps a text, a selection and an offset
// for each of the three combos, and the tests check that these agree. A selection is a zero-based
// index into the shared entry list, or -1 when the text matches no entry. Until Accept runs,
// changes stay in the model.
TEST(PasteSpecial, EveryComboOffersTheThirtyEightOffsetsFromZeroToTenThousand) {
  const std::vector<CString>& entries = CPasteSpecialModel::OffsetEntries();
  std::string all;
  for (const CString& entry : entries) all += Str(entry) + " ";
  EXPECT_EQ(all,
            "0 1 2 3 4 5 6 7 8 9 10 20 30 40 50 60 70 80 90 100 200 300 400 500 600 700 800 900 "
            "1000 2000 3000 4000 5000 6000 7000 8000 9000 10000 ");
  // The count follows from the steps: 11 entries from 0 to 10, then 9 each for the tens up to 100,
  // the hundreds up to 1000 and the thousands up to 10000.
  EXPECT_EQ(entries.size(), 38u);
}

// Several entries can begin with the same digits, so the first one has to win: 1 selects index 1
// although 10 and 100 also begin with it, and 100 selects index 19, not the 1000 further down.
TEST(PasteSpecial, EachComboSelectsTheFirstEntryThatBeginsWithTheDocumentsOffset) {
  struct Case {
    int offset;
    int selection;
    const char* text;
  } cases[] = {
      {0, 0, "0"},
      {1, 1, "1"},
      {9, 9, "9"},
      {40, 13, "40"},
      {100, 19, "100"},
      {10000, 37, "10000"},
      // No entry begins with these: the combo shows the number itself.
      {25, -1, "25"},
      {-5, -1, "-5"},
      {12345, -1, "12345"},
  };
  for (const Case& c : cases) {
    CPrjDoc document;
    document.SetPasteDigitalJoinOffset(c.offset);
    // The other two combos get different offsets, so a model that mixed up the three would fail: 3
    // sits at index 3 and 200 at index 20.
    document.SetPasteSerialJoinOffset(3);
    document.SetPasteAnalogJoinOffset(200);
    CPasteSpecialModel model(&document);
    model.FillOffsetCombos();
    EXPECT_EQ(model.GetOffset(CPasteSpecialModel::kDigital), c.offset);
    EXPECT_EQ(model.GetSelection(CPasteSpecialModel::kDigital), c.selection) << c.offset;
    EXPECT_EQ(Str(model.GetText(CPasteSpecialModel::kDigital)), c.text);
    EXPECT_EQ(model.GetSelection(CPasteSpecialModel::kSerial), 3);
    EXPECT_EQ(model.GetSelection(CPasteSpecialModel::kAnalog), 20);
  }
}

// Without a leading minus, characters that are not digits are deleted one at a time, and the
// position of the first deletion is reported. For "1a2b" the letter at 1 goes, leaving "12b", then
// the one at 2, leaving "12", and 1 is reported. Text with a leading minus is kept as typed.
// Numbers too large for an int stop at its limits.
TEST(PasteSpecial, TypingKeepsDigitsAndALeadingMinusGivesANegativeOffset) {
  struct Case {
    const char* typed;
    const char* kept;
    int removedAt;
    int offset;
  } cases[] = {
      {"100", "100", -1, 100},
      {"10x", "10", 2, 10},
      {"x5", "5", 0, 5},
      {"1a2b", "12", 1, 12},  // what is left after each deletion is checked again
      {"-25", "-25", -1, -25},
      {"-2x5", "-2x5", -1, -2},  // the number ends at the first non-digit
      {"-", "-", -1, 0},
      {"", "", -1, 0},
      {"abc", "", 0, 0},
      {"99999999999", "99999999999", -1, INT_MAX},
      {"-99999999999", "-99999999999", -1, INT_MIN},
  };
  for (const Case& c : cases) {
    CPrjDoc document;
    // Starting from 7 shows that text without a number really sets the offset to 0 and does not
    // leave the old value.
    document.SetPasteSerialJoinOffset(7);
    CPasteSpecialModel model(&document);
    model.FillOffsetCombos();
    // 99 is no expected result, so a -1 afterwards proves that the model wrote it to say that
    // nothing was removed.
    int removedAt = 99;
    EXPECT_EQ(Str(model.ValidateOffsetText(CPasteSpecialModel::kSerial, c.typed, &removedAt)), c.kept) << c.typed;
    EXPECT_EQ(removedAt, c.removedAt) << c.typed;
    EXPECT_EQ(model.GetOffset(CPasteSpecialModel::kSerial), c.offset) << c.typed;
    EXPECT_EQ(Str(model.GetText(CPasteSpecialModel::kSerial)), c.kept);
  }
}

TEST(PasteSpecial, AnEntryChosenFromTheListBecomesTheOffset) {
  CPrjDoc document;
  CPasteSpecialModel model(&document);
  model.FillOffsetCombos();
  // Index 28 is the last of the hundreds: 0 to 10 fill indexes 0 to 10, 20 to 100 fill 11 to 19,
  // and 200 to 1000 fill 20 to 28.
  model.SelectEntry(CPasteSpecialModel::kAnalog, 28);
  EXPECT_EQ(model.GetOffset(CPasteSpecialModel::kAnalog), 1000);
  EXPECT_EQ(Str(model.GetText(CPasteSpecialModel::kAnalog)), "1000");
  // The last valid index is 37, so 38 is the nearest one outside the list.
  model.SelectEntry(CPasteSpecialModel::kAnalog, 38);  // past the list: nothing changes
  EXPECT_EQ(model.GetOffset(CPasteSpecialModel::kAnalog), 1000);
  // Typing an entry's text selects it.
  model.ValidateOffsetText(CPasteSpecialModel::kAnalog, "300");
  EXPECT_EQ(model.GetSelection(CPasteSpecialModel::kAnalog), 21);
}

// Typed and chosen offsets are mixed so that both ways reach the document, including -40, which is
// not an entry of the list.
TEST(PasteSpecial, OkStoresTheThreeOffsetsInTheDocumentAndNothingIsStoredBefore) {
  CPrjDoc document;
  CPasteSpecialModel model(&document);
  model.FillOffsetCombos();
  model.ValidateOffsetText(CPasteSpecialModel::kDigital, "100");
  model.SelectEntry(CPasteSpecialModel::kSerial, 2);
  model.ValidateOffsetText(CPasteSpecialModel::kAnalog, "-40");
  EXPECT_EQ(document.GetPasteDigitalJoinOffset(), 0);
  EXPECT_EQ(document.GetPasteSerialJoinOffset(), 0);
  EXPECT_EQ(document.GetPasteAnalogJoinOffset(), 0);
  model.Accept();
  EXPECT_EQ(document.GetPasteDigitalJoinOffset(), 100);
  EXPECT_EQ(document.GetPasteSerialJoinOffset(), 2);
  EXPECT_EQ(document.GetPasteAnalogJoinOffset(), -40);
}

TEST(PasteSpecial, AutoAdjustDisablesTheCombos) {
  // Switching the combos on and off needs no document, so the model is built with a null one and
  // the combos are never filled here.
  CPasteSpecialModel model(nullptr);
  EXPECT_TRUE(model.AreCombosEnabled());
  model.SetAutoAdjust(true);
  EXPECT_FALSE(model.AreCombosEnabled());
  model.SetAutoAdjust(false);
  EXPECT_TRUE(model.AreCombosEnabled());
  EXPECT_EQ(CPasteSpecialModel::kHelpTopic, 2153);
}

}  // namespace
