// The grid's in-place editors without windows: the characters a typed
// value takes, the popup's and the slider's places, the slider's values.
#include "qvpropgrid/celleditors.h"

#include <gtest/gtest.h>

#include <string>

#include "qvproperties/property.h"

namespace {

using namespace qv::propgrid;

TEST(CellEditorFilter, LetsThroughTheCharactersOfTheValuesType) {
  const struct {
    int type;
    int id;
    int state;  // 2 active, 3 inactive theme: ids 3000 and 6000 above their base
    bool richPage;
    const char* accepted;
    const char* dropped;
  } cases[] = {
      // A floating-point value checks characters, not the number's form.
      {33, 5000, 0, false, "0123456789.--", "a+ e,"},
      // Integers elsewhere take "." and "-" as well, but not on a rich page.
      {1, 5000, 0, false, "42.-", "xE+"},
      {1, 5000, 0, true, "-42", ".x"},
      {33, 5000, 0, true, "-4.2", "x,"},
      // Places and sizes take digits only, in every state variant.
      {1, 101, 0, false, "0123456789", ".-"},
      {1, 3104, 2, false, "77", ".-"},
      {1, 6103, 3, false, "77", "-"},
      {1, 1815, 0, false, "5", "-"},
      {1, 2532, 0, false, "5", "."},
      // Text takes everything.
      {2, 5000, 0, false, "Any text, 1.5 - ok!", ""},
  };
  for (const auto& c : cases) {
    CProperty property(c.type, "Value", nullptr, 1);
    property.SetPropertyId(c.id);
    property.SetStateNumber(c.state);
    for (const char* p = c.accepted; *p; ++p)
      EXPECT_TRUE(AcceptsTypedChar(&property, c.richPage, *p)) << c.type << " " << c.id << " '" << *p << "'";
    for (const char* p = c.dropped; *p; ++p)
      EXPECT_FALSE(AcceptsTypedChar(&property, c.richPage, *p)) << c.type << " " << c.id << " '" << *p << "'";
    // Backspace always goes in.
    EXPECT_TRUE(AcceptsTypedChar(&property, c.richPage, 8));
  }
  // Without a property nothing is typed.
  EXPECT_FALSE(AcceptsTypedChar(nullptr, false, '1'));
}

TEST(CellEditorFilter, TheTextColourCodeKeepsOnlyItsFirstCharacter) {
  CProperty code(2, "Text Colour Code", nullptr, 1);
  code.SetPropertyId(2605);
  EXPECT_EQ(AfterTyping(code, "RG"), "R");
  EXPECT_EQ(AfterTyping(code, "G"), "G");
  EXPECT_EQ(AfterTyping(code, ""), "");
  CProperty other(2, "Name", nullptr, 1);
  other.SetPropertyId(2604);
  EXPECT_EQ(AfterTyping(other, "RG"), "RG");
}

TEST(MultilinePopup, TrimsLineBreaksAtBothEndsOnly) {
  EXPECT_EQ(TrimLineBreaks("\r\n\r\n"), "");
  EXPECT_EQ(TrimLineBreaks("\r\nOne\r\nTwo\n"), "One\r\nTwo");
  EXPECT_EQ(TrimLineBreaks(" One "), " One ");
}

TEST(MultilinePopup, OpensAtLeastItsOwnSizeInsideTheWorkAreaSeventeenPixelsDown) {
  const CRect work(0, 0, 1280, 1000);
  const CSize size(300, 120);
  const struct {
    CRect cell;
    CRect place;
  } cases[] = {
      {CRect(100, 200, 250, 218), CRect(100, 217, 400, 337)},   // small cell: grows right and down
      {CRect(100, 200, 600, 400), CRect(100, 217, 600, 417)},   // large cell keeps its size
      {CRect(1100, 200, 1250, 218), CRect(980, 217, 1280, 337)},  // moved in from the right
      {CRect(100, 950, 250, 968), CRect(100, 897, 400, 1017)},  // moved up, then 17 down
      {CRect(-40, -30, 100, -10), CRect(0, 17, 300, 137)},      // moved in from the top left
  };
  for (const auto& c : cases) {
    const CRect place = PlaceMultilinePopup(c.cell, size, work);
    EXPECT_EQ(place, c.place) << c.cell.left << "," << c.cell.top;
  }
}

TEST(SliderEdit, TakesRangeAndStepFromTheExtraTextAndStandsForMultiplesOfTheStep) {
  CProperty property(17, "Frame Percentage", nullptr, 1);
  property.SetValue("55%");
  property.SetEditorText("0,200,10");
  CSliderEdit slider(property, false);
  EXPECT_EQ(slider.GetStep(), 10);
  EXPECT_EQ(slider.GetMinPosition(), 0);
  EXPECT_EQ(slider.GetMaxPosition(), 20);
  EXPECT_EQ(slider.GetPosition(), 5);
  EXPECT_FALSE(slider.IsChanged());
  slider.SetPosition(7);
  EXPECT_EQ(slider.GetValue(), 70);
  EXPECT_EQ(slider.ValueText(), "70%");
  EXPECT_TRUE(slider.IsChanged());
  EXPECT_EQ(slider.OpeningText(), "55%");
}

TEST(SliderEdit, KeepsTheDefaultsOfWhatTheExtraTextLeavesOut) {
  const struct {
    const char* extra;
    int minPosition, maxPosition, step;
  } cases[] = {{"", 0, 100, 1}, {"10", 10, 100, 1}, {"10,50", 10, 50, 1}, {"0,100,0", 0, 100, 1},
               {"0,100,-5", 0, 100, 1}, {"20,80,20", 1, 4, 20}, {"junk", 0, 100, 1}};
  for (const auto& c : cases) {
    CProperty property(17, "Translucency", nullptr, 1);
    property.SetValue("not a number");
    property.SetEditorText(c.extra);
    CSliderEdit slider(property, false);
    EXPECT_EQ(slider.GetMinPosition(), c.minPosition) << c.extra;
    EXPECT_EQ(slider.GetMaxPosition(), c.maxPosition) << c.extra;
    EXPECT_EQ(slider.GetStep(), c.step) << c.extra;
    EXPECT_EQ(slider.GetValue(), 0) << c.extra;
  }
}

TEST(SliderEdit, ShowsABareNumberForDepthsSpeedsAndRichPagesAndAPercentElsewhere) {
  const struct {
    const char* name;
    bool richPage;
    const char* shown;
  } cases[] = {{"Depth", false, "30"},
               {"Inactivation Speed", false, "30"},
               {"Activation Speed", false, "30"},
               {"Translucency", false, "30%"},
               {"Translucency", true, "30"}};
  for (const auto& c : cases) {
    CProperty property(17, c.name, nullptr, 1);
    property.SetValue("30");
    CSliderEdit slider(property, c.richPage);
    EXPECT_EQ(slider.ValueText(), c.shown) << c.name;
    // "30" and "30%" are the same value.
    EXPECT_FALSE(slider.IsChanged()) << c.name;
  }
}

TEST(SliderEdit, OpensUnderTheCellOrAboveItNearTheBottom) {
  EXPECT_EQ(CSliderEdit::Place(CRect(100, 40, 300, 60), 17, 500), CRect(101, 57, 300, 95));
  EXPECT_EQ(CSliderEdit::Place(CRect(100, 460, 300, 480), 17, 500), CRect(101, 424, 300, 459));
}

}  // namespace
