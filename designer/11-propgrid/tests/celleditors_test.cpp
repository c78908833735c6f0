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
      {CRect(100, 200, 250, 218), CRect(100, 217, 400, 337)},     // small cell: grows right and down
      {CRect(100, 200, 600, 400), CRect(100, 217, 600, 417)},     // large cell keeps its size
      {CRect(1100, 200, 1250, 218), CRect(980, 217, 1280, 337)},  // moved in from the right
      {CRect(100, 950, 250, 968), CRect(100, 897, 400, 1017)},    // moved up, then 17 down
      {CRect(-40, -30, 100, -10), CRect(0, 17, 300, 137)},        // moved in from the top left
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
  } cases[] = {{"", 0, 100, 1},         {"10", 10, 100, 1},     {"10,50", 10, 50, 1}, {"0,100,0", 0, 100, 1},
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

namespace {

TEST(LabelStyle, SplitsTheFirstThreeFieldsOfTheStyleText) {
  const struct {
    const char* style;
    const char* face;
    const char* size;
    const char* color;
  } cases[] = {
      {"Arial|16|#FFFFFF|", "Arial", "16", "#FFFFFF"},
      {"Sans Bold|24|#00ff00|<B>|<U>|", "Sans Bold", "24", "#00ff00"},
      // A missing separator leaves that field and those after it empty.
      {"Arial|16", "Arial", "", ""},
      {"Arial", "", "", ""},
      {"", "", "", ""},
      {"||#123456|", "", "", "#123456"},
  };
  for (const auto& c : cases) {
    const LabelStyle style = SplitLabelStyle(c.style);
    EXPECT_STREQ(style.face, c.face) << c.style;
    EXPECT_STREQ(style.size, c.size) << c.style;
    EXPECT_STREQ(style.color, c.color) << c.style;
  }
}

TEST(LabelStyle, WritesTheEmphasisMarkersInTheirOrder) {
  const LabelStyle style{"Sans", "18", "#ff0000"};
  const struct {
    bool bold, italic, underline;
    const char* text;
  } cases[] = {
      {false, false, false, "Sans|18|#ff0000|"},       {true, false, false, "Sans|18|#ff0000|<B>|"},
      {false, true, false, "Sans|18|#ff0000|<I>|"},    {true, true, true, "Sans|18|#ff0000|<B>|<I>|<U>|"},
      {false, true, true, "Sans|18|#ff0000|<I>|<U>|"},
  };
  for (const auto& c : cases) EXPECT_STREQ(LabelStyleText(style, c.bold, c.italic, c.underline), c.text);
}

TEST(LabelEdit, OpensOnTheRowsTextForOneControlAndASampleForSeveral) {
  const CString style = "Sans|20|#0000ff|<B>|";
  // One control: its own text and its record's style.
  LabelEditStart one = StartLabelEdit("<B>Hall</B>", 1, &style);
  EXPECT_TRUE(one.open);
  EXPECT_STREQ(one.text, "<B>Hall</B>");
  EXPECT_TRUE(one.styled);
  EXPECT_STREQ(one.style.face, "Sans");
  EXPECT_STREQ(one.style.size, "20");
  EXPECT_STREQ(one.style.color, "#0000ff");
  // Several: the sample text, the first one's style.
  LabelEditStart two = StartLabelEdit("<B>Hall</B>", 2, &style);
  EXPECT_TRUE(two.open);
  EXPECT_STREQ(two.text, kSharedLabelSample);
  EXPECT_STREQ(two.style.face, "Sans");
  // No record: no style, the editor keeps its own defaults.
  LabelEditStart bare = StartLabelEdit("Hall", 1, nullptr);
  EXPECT_TRUE(bare.open);
  EXPECT_FALSE(bare.styled);
  // Nothing selected: nothing opens.
  EXPECT_FALSE(StartLabelEdit("Hall", 0, &style).open);
}

TEST(LabelEdit, StoresTheTextWithoutLineBreaksAndTheStyleOfOneControlOnly) {
  const LabelStyle style{"Sans", "20", "#0000ff"};
  // A bold label confirmed with only italic on keeps the three fields and
  // writes "<I>|" without "<B>|".
  LabelEditResult one = FinishLabelEdit("<P>Hall\r\n</P>\n<P>B</P>", 1, true, style, false, true, false);
  EXPECT_STREQ(one.value, "<P>Hall</P><P>B</P>");
  EXPECT_TRUE(one.writeStyle);
  EXPECT_STREQ(one.style, "Sans|20|#0000ff|<I>|");
  // Several controls: the shared value only.
  LabelEditResult several = FinishLabelEdit("Hall", 2, true, style, true, false, false);
  EXPECT_STREQ(several.value, "Hall");
  EXPECT_FALSE(several.writeStyle);
  // No record: no style.
  EXPECT_FALSE(FinishLabelEdit("Hall", 1, false, style, true, false, false).writeStyle);
  // A text of line breaks only stores nothing.
  LabelEditResult empty = FinishLabelEdit("\r\n\n", 1, true, style, false, false, false);
  EXPECT_TRUE(empty.value.IsEmpty());
  EXPECT_FALSE(empty.writeStyle);
}

}  // namespace

namespace {

TEST(WidthHeightPopup, OpensOverTheCellAtLeastItsOwnSizeInsideTheWorkArea) {
  const CRect work(0, 0, 1280, 1024);
  const CSize popup(180, 100);
  const struct {
    CRect cell;
    CRect place;
  } cases[] = {
      // A cell narrower and lower than the popup: the popup's own size from
      // the cell's corner, the top 17 and the bottom 25 pixels down.
      {CRect(600, 300, 700, 318), CRect(600, 317, 780, 425)},
      // A wider cell keeps its width.
      {CRect(400, 300, 700, 318), CRect(400, 317, 700, 425)},
      // At the work area's right and bottom edges it is moved inside first.
      {CRect(1200, 1000, 1260, 1018), CRect(1100, 941, 1280, 1049)},
      // Past the left and top edges as well.
      {CRect(-40, -10, 20, 8), CRect(0, 17, 180, 125)},
  };
  for (const auto& c : cases) {
    const CRect place = PlaceWidthHeightPopup(c.cell, popup, work);
    EXPECT_EQ(place, c.place) << c.cell.left << "," << c.cell.top;
  }
}

}  // namespace

namespace {

TEST(CellEditorFilter, ARestrictedTextTakesOnlyItsCharactersAndItsLength) {
  CProperty text;
  text.SetKind(2);
  // No facets: any character, no limit.
  EXPECT_EQ(TextLimitOf(text), -1);
  EXPECT_TRUE(AllowedCharsOf(text).IsEmpty());
  EXPECT_TRUE(AcceptsTypedChar(&text, true, 'z'));
  text.Schema().restrictionKind = "xs:maxLength";
  text.Schema().rangeMax = 255;
  EXPECT_EQ(TextLimitOf(text), 255);
  EXPECT_TRUE(AcceptsTypedChar(&text, true, '#'));
  CProperty code;
  code.SetKind(2);
  code.Schema().restrictionKind = "xs:charset";
  code.Schema().pattern = "ABCDEF0123456789";
  EXPECT_EQ(TextLimitOf(code), -1);
  EXPECT_STREQ(AllowedCharsOf(code), "ABCDEF0123456789");
  const struct {
    int ch;
    bool taken;
  } typed[] = {{'A', true},
               {'7', true},
               {'a', false},
               {'G', false},
               {' ', false},
               // Ctrl+C, Backspace, Ctrl+V and Ctrl+X pass.
               {3, true},
               {8, true},
               {22, true},
               {24, true},
               {1, false}};
  for (const auto& t : typed) EXPECT_EQ(AcceptsTypedChar(&code, false, t.ch), t.taken) << t.ch;
  // A regular expression facet is no character set.
  code.Schema().restrictionKind = "xs:pattern";
  EXPECT_TRUE(AllowedCharsOf(code).IsEmpty());
  EXPECT_TRUE(AcceptsTypedChar(&code, false, 'a'));
}

}  // namespace
