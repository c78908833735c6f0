// Text fitting of the compile, glyph measuring, word wrapping, bevel
// colours and the nearest palette colour.
#include <gtest/gtest.h>

#include <vector>

#include <cstring>

#include "model_test_support.h"
#include "qvgdi/gdi.h"
#include "qvgditesting/testing.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textdisplay.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTypedObject;

namespace {

// Every test gets a new fixture and so an empty page, which frees the objects added to it when the
// fixture ends.
class TextFitTest : public modeltest::ModelTest {
 protected:
  // The object starts at the origin, so width and height are its whole rectangle. A test that
  // needs another font calls SetFont again on the result.
  CTypedObject* Text(int width, int height, const char* text) {
    CTypedObject* object = page.Add(new CTypedObject(5, CRect(0, 0, width, height)));
    CDrawObjPropState* state = object->GetInactivePropState(0);
    state->SetText(text);
    LOGFONTA font{};
    std::strcpy(font.lfFaceName, "Arial");
    // A negative height asks for the character height in pixels, not for the height of the line
    // cell.
    font.lfHeight = -12;
    font.lfWeight = 400;
    state->SetFont(&font);
    state->TextDisplay().m_nTextJustify = 4;
    return object;
  }
  static LOGFONTA Arial() {
    LOGFONTA font{};
    std::strcpy(font.lfFaceName, "Arial");
    font.lfHeight = -12;
    font.lfWeight = 400;
    return font;
  }
  CTestPage page;
};

TEST_F(TextFitTest, TextsFitWideObjectsAndNotNarrowOnes) {
  CTypedObject* wide = Text(300, 40, "Hello World");
  EXPECT_TRUE(wide->TextFits(wide->GetInactivePropState(0), ""));
  CTypedObject* narrow = Text(20, 40, "Hello World");
  EXPECT_FALSE(narrow->TextFits(narrow->GetInactivePropState(0), ""));
  // The check of the state gives the same answer as TextFits here, because no flag exempts the
  // text yet.
  EXPECT_FALSE(narrow->CheckStateTextFits(narrow->GetInactivePropState(0)));
  // A given text replaces the state's; an empty one always fits.
  EXPECT_TRUE(narrow->TextFits(narrow->GetInactivePropState(0), "."));
  CTypedObject* flat = Text(300, 4, "Hello");
  EXPECT_FALSE(flat->TextFits(flat->GetInactivePropState(0), ""));  // the glyphs are taller than the object
  // Indirect text and scrolling text are not checked.
  narrow->GetInactivePropState(0)->SetIndirectTextFlag(1);
  // Text and width are those that failed above; the flag alone turns the answer round.
  EXPECT_TRUE(narrow->CheckStateTextFits(narrow->GetInactivePropState(0)));
}

TEST_F(TextFitTest, CompilerType13CountsEightPixelsACharacter) {
  // Chosen before the objects are made and measured, so that both answers follow this compiler
  // type's rule.
  Use("TEST-C13");
  CTypedObject* a = Text(39, 10, "Hello");
  CTypedObject* b = Text(40, 10, "Hello");
  // Five characters at 8 pixels need 40, so 39 is one too few and 40 is just enough. No glyph
  // width enters into it.
  EXPECT_FALSE(a->TextFits(a->GetInactivePropState(0), ""));
  EXPECT_TRUE(b->TextFits(b->GetInactivePropState(0), ""));
}

TEST_F(TextFitTest, WordWrapBreaksBeforeTheWordThatOverflows) {
  CTypedObject* object = Text(60, 100, "");
  CDrawObjPropState* state = object->GetInactivePropState(0);
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontIndirectA(state->GetFont());
  // The state's font is selected into the DC handed to WrapText, so that DC and state name the
  // same font. The previous one is kept to be put back.
  HGDIOBJ old = SelectObject(dc, font);
  EXPECT_EQ(object->WrapText("alpha beta gamma", dc, state), CString("alpha beta gamma"));  // no word wrap
  state->TextDisplay().m_bWordWrapped = 1;
  const CString wrapped = object->WrapText("alpha beta gamma delta", dc, state);
  EXPECT_GE(wrapped.Find("\r\n"), 0) << wrapped.GetString();
  EXPECT_EQ(wrapped.Find("alpha beta gamma delta"), -1);
  // Turning each break back into a space must give the original text, which shows that a break
  // takes the place of a space and that no word is split, lost or repeated.
  CString joined = wrapped;
  joined.Replace("\r\n", " ");
  EXPECT_EQ(joined, CString("alpha beta gamma delta"));
  // The order matters: GDI does not delete a font properly while it is selected into a DC, so the
  // old one goes back first.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
}

TEST_F(TextFitTest, RenderedWidthAddsTheSpacingPerCharacter) {
  CTypedObject* object = Text(10, 10, "");
  const LOGFONTA font = Arial();
  EXPECT_EQ(object->MeasureRenderedTextWidth("", 0, font, nullptr), 0);
  // The single glyph's width is the unit for the checks below, so no pixel count of a particular
  // font has to be written down.
  const int one = object->MeasureRenderedTextWidth("i", 1, font, nullptr);
  EXPECT_GT(one, 0);
  int spacing = -2;
  // A spacing of -2 widens the text by 2 pixels for each character, the last one included: 2 * 2 =
  // 4 on top of the two glyphs.
  EXPECT_EQ(object->MeasureRenderedTextWidth("ii", 2, font, &spacing), 2 * one + 4);
  EXPECT_EQ(object->MeasureRenderedTextWidth("iiii", 2, font, nullptr), 2 * one);  // only `length` characters
}

// A glyph is measured once per font and character; when the fonts the text
// layer sees change, it is measured again with the font that now stands
// for the face.
TEST_F(TextFitTest, AGlyphIsMeasuredAfreshWhenTheFontsChange) {
  // The measures below are compared with each other under a known set of fonts, so that set has to
  // be in force before the first glyph is measured.
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  CTypedObject* object = Text(100, 40, "W");
  // Makes a new DC for every call, so nothing can be carried over in the DC itself. The inner
  // block ends the font's selection while the DC still exists.
  const auto measure = [&] {
    HDC dc = CreateCompatibleDC(nullptr);
    CDrawObj::CGlyphMeasure glyph;
    {
      qv::gdi::testing::SelectedFont font(dc, Arial());
      EXPECT_EQ(object->MeasureGlyph(dc, 'W', glyph), 1);
    }
    DeleteDC(dc);
    return glyph;
  };
  const CDrawObj::CGlyphMeasure liberation = measure();
  // Nothing has changed since the first call, so the answer must be the same whether it is
  // measured again or remembered.
  const CDrawObj::CGlyphMeasure again = measure();
  EXPECT_EQ(again.advance, liberation.advance);
  EXPECT_EQ(again.inkTop, liberation.inkTop);
  EXPECT_EQ(again.inkHeight, liberation.inkHeight);
  // Without that directory the rest of the test is skipped; the checks made so far still count.
  if (!qv::gdi::SetFontDirectory("/usr/share/fonts/truetype/dejavu")) GTEST_SKIP() << "no DejaVu fonts";
  const CDrawObj::CGlyphMeasure dejavu = measure();
  // The first fonts come back before the DejaVu result is judged, so the last check also covers
  // the way back.
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  // Had both fonts given the same width, a remembered glyph could not be told from a fresh one and
  // the check after this would prove nothing.
  EXPECT_NE(dejavu.advance, liberation.advance);  // DejaVu Sans draws a wider W
  EXPECT_EQ(measure().advance, liberation.advance);
}

// Texts in different fonts measured in turns: each character answers what
// its own font measures, not what the font asked for just before gave.
TEST_F(TextFitTest, GlyphsOfFontsMeasuredInTurnsKeepTheirOwnFontsMeasures) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  CTypedObject* object = Text(100, 40, "W");
  // The character is an unsigned char so that 0xC4 stays 196; a plain char may be signed and make
  // it negative.
  const auto measure = [&](int height, int weight, unsigned char character) {
    HDC dc = CreateCompatibleDC(nullptr);
    CDrawObj::CGlyphMeasure glyph;
    {
      LOGFONTA font = Arial();
      font.lfHeight = height;
      font.lfWeight = weight;
      qv::gdi::testing::SelectedFont selected(dc, font);
      EXPECT_EQ(object->MeasureGlyph(dc, character, glyph), 1);
    }
    DeleteDC(dc);
    return glyph;
  };
  struct Case {
    int height, weight;
    unsigned char character;
  };
  // The cases share characters, heights and weights in different pairings. A measure remembered by
  // character alone would confuse the first two, and one remembered without the weight would
  // confuse the first and third.
  const Case cases[] = {{-12, FW_NORMAL, 'W'}, {-40, FW_NORMAL, 'W'}, {-12, FW_BOLD, 'W'},
                        {-40, FW_NORMAL, 'i'}, {-12, FW_NORMAL, 'i'}, {-40, FW_BOLD, 0xC4}};
  std::vector<CDrawObj::CGlyphMeasure> first;
  for (const Case& c : cases) first.push_back(measure(c.height, c.weight, c.character));
  // Makes sure that the cases really differ; if they measured alike, answers mixed up between
  // fonts would still pass.
  EXPECT_GT(first[1].advance, first[0].advance);  // the larger W is wider
  EXPECT_GT(first[1].inkHeight, first[0].inkHeight);
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      // Going backwards changes which font was measured just before: case 1 follows case 0 in the
      // first round and case 2 in the second. Case 5 ends one round and opens the next, so it is
      // also measured twice running.
      const std::size_t k = round == 0 ? i : std::size(cases) - 1 - i;  // forwards, then backwards
      const CDrawObj::CGlyphMeasure again = measure(cases[k].height, cases[k].weight, cases[k].character);
      EXPECT_EQ(again.advance, first[k].advance) << k;
      EXPECT_EQ(again.inkTop, first[k].inkTop) << k;
      EXPECT_EQ(again.inkHeight, first[k].inkHeight) << k;
      // Compared along with the other fields so that a measure made up of two fonts' values is
      // noticed.
      EXPECT_EQ(again.a, first[k].a) << k;
    }
}

// Texts fitted in turns in different fonts, and again once the fonts the
// text layer sees have changed: each answer is its own font's. An object
// exactly as wide as the text's glyphs takes it; one pixel narrower does
// not (centred text has no margin).
TEST_F(TextFitTest, TextsFittedInTurnsInOtherFontsAnswerForTheirOwnFont) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  struct Case {
    const char* face;
    int height, weight;
    BYTE italic;
  };
  // The last case repeats the first, so the same font returns right after another face. The others
  // differ from the first in one property each: height, weight, italic or face.
  const Case cases[] = {{"Arial", -12, FW_NORMAL, 0}, {"Arial", -30, FW_NORMAL, 0},       {"Arial", -12, FW_BOLD, 0},
                        {"Arial", -12, FW_NORMAL, 1}, {"Courier New", -12, FW_NORMAL, 0}, {"Arial", -12, FW_NORMAL, 0}};
  const auto fontOf = [](const Case& c) {
    LOGFONTA font = Arial();
    std::strcpy(font.lfFaceName, c.face);
    font.lfHeight = c.height;
    font.lfWeight = c.weight;
    font.lfItalic = c.italic;
    return font;
  };
  const CString text = "Panel Quorvel";
  // Adds a new object for every question, so no answer can be kept in the object. The height of
  // 200 leaves ample room for the tallest font here, and only the width decides.
  const auto fits = [&](const Case& c, int width) {
    CTypedObject* object = Text(width, 200, text);
    const LOGFONTA font = fontOf(c);
    object->GetInactivePropState(0)->SetFont(&font);
    return object->TextFits(object->GetInactivePropState(0), "") != FALSE;
  };
  std::vector<int> widths;
  // Measured on objects of one pixel, since the text's rendered width must not depend on the
  // rectangle it is drawn in. These widths are the exact limits tried below.
  for (const Case& c : cases)
    widths.push_back(page.Add(new CTypedObject(5, CRect(0, 0, 1, 1)))
                         ->MeasureRenderedTextWidth(text, text.GetLength(), fontOf(c), nullptr));
  // This check and the two after it make sure that the widths differ between cases, as a mixed-up
  // font would otherwise go unseen. The italic case has no such check.
  EXPECT_GT(widths[1], widths[0]);
  EXPECT_NE(widths[2], widths[0]) << "bold";
  EXPECT_NE(widths[4], widths[0]) << "Courier New";
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const std::size_t k = round == 0 ? i : std::size(cases) - 1 - i;  // forwards, then backwards
      // The two questions enclose the limit: an answer based on a width one pixel too large fails
      // the first, one pixel too small the second.
      EXPECT_TRUE(fits(cases[k], widths[k])) << k;
      EXPECT_FALSE(fits(cases[k], widths[k] - 1)) << k;
    }
  // The text as wide as Liberation Sans draws it, in DejaVu Sans (wider),
  // then in Liberation Sans again.
  EXPECT_TRUE(fits(cases[0], widths[0]));
  if (!qv::gdi::SetFontDirectory("/usr/share/fonts/truetype/dejavu")) GTEST_SKIP() << "no DejaVu fonts";
  // The answer is kept and judged only after the pinned fonts are back, so the final check runs
  // with the fonts that widths was measured in.
  const bool dejavu = fits(cases[0], widths[0]);
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  EXPECT_FALSE(dejavu);
  EXPECT_TRUE(fits(cases[0], widths[0]));
}

TEST_F(TextFitTest, BevelColoursStepByTheirDeltas) {
  // The text is empty and the size arbitrary; the bevel colours come from the state's face colour,
  // loops and deltas.
  CTypedObject* object = Text(10, 10, "");
  CDrawObjPropState* state = object->GetInactivePropState(0);
  state->SetFaceColor(RGB(100, 100, 100));
  state->SetLighterLoop(3);
  state->SetLighterDelta(10);
  state->SetDarkerLoop(4);
  state->SetDarkerDelta(10);
  COLORREF lighter = 0, darker = 0;
  EXPECT_EQ(object->GetBevelColors(state, &lighter, &darker), 1);  // (4 - 1) / 2
  // Three lighter steps give 100 + 1 + 3 * 10 = 131, and four darker ones give 100 - 1 - 4 * 10 =
  // 59 on the next line.
  EXPECT_EQ(lighter, RGB(131, 131, 131));
  EXPECT_EQ(darker, RGB(59, 59, 59));
  state->SetFaceColor(RGB(0, 0, 0));  // no darker step possible: step 0 answers 0
  EXPECT_EQ(object->GetBevelColors(state, &lighter, &darker), 0);
  EXPECT_EQ(darker, RGB(0, 0, 0));
  state->SetFaceColor(RGB(25, 25, 25));  // steps 0 to 2 darken (24, 14, 4, 0), step 3 cannot
  EXPECT_EQ(object->GetBevelColors(state, &lighter, &darker), 1);
  // With no darker steps at all the answer is 0, although this face colour could still be
  // darkened.
  state->SetDarkerLoop(0);
  EXPECT_EQ(object->GetBevelColors(state, &lighter, &darker), 0);
}

TEST_F(TextFitTest, ClosestPaletteColour) {
  const COLORREF palette[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(200, 0, 0)};
  // The colour goes in and comes out through the same int, hence the casts on both sides.
  int colour = static_cast<int>(RGB(180, 20, 20));
  CDrawRect::GetClosestColor(palette, 3, &colour);
  // By the sum of the channel differences the red entry is 60 away, black 220 and white 545.
  EXPECT_EQ(static_cast<COLORREF>(colour), RGB(200, 0, 0));
  colour = static_cast<int>(RGB(60, 60, 60));
  CDrawRect::GetClosestColor(palette, 3, &colour);
  // Here black is 180 away, the red entry 260 and white 585.
  EXPECT_EQ(static_cast<COLORREF>(colour), RGB(0, 0, 0));
  // There is no entry to choose and no array to read, so the call has to return without looking at
  // the palette.
  CDrawRect::GetClosestColor(nullptr, 0, &colour);  // nothing without a palette
}

}  // namespace

namespace {

// Records what the common compile step sets.
class CRecordingConversion : public CControlConversionSink {
 public:
  void SetPosition(const CRect& r) override { position = r; }
  void SetShape(int v) override { shape = v; }
  void SetStyle(int v) override { style = v; }
  void SetJoin(int v) override { join = v; }
  void SetInactiveStateJoin(int v) override { inactiveJoin = v; }
  void SetActiveStateJoin(int v) override { activeJoin = v; }
  void SetDescription(const CString& t) override { description = t; }
  void SetScriptName(const CString& t) override { scriptName = t; }
  void SetObjectName(const CString& t) override { objectName = t; }
  void SetScriptChildFlag(int v) override { scriptChild = v; }
  void SetTouchIndex(int v) override { touch = v; }
  void SetSimFeedbackType(int v) override { feedback = v; }
  void SetAliasedFlag(int v) override { aliased = v; }
  void SetRadiusValue(int v) override { radius = v; }
  void SetAnchorType(int v) override { anchors = v; }
  void SetObjectIndex(int v) override { index = v; }
  void SetObjectEditType(int v) override { editType = v; }
  CRect position;
  // The start values of -1, and "unset" for two of the texts, tell a setter that was not called
  // from one called with 0 or an empty text.
  int shape = -1, style = -1, join = -1, inactiveJoin = -1, activeJoin = -1, scriptChild = -1, touch = -1;
  int feedback = -1, aliased = -1, radius = -1, anchors = -1, index = -1, editType = -1;
  CString description{"unset"}, scriptName, objectName{"unset"};
};

// Each tag adds one entry to all four lists, so an index stands for the same tag in each. Nothing
// is cleared between calls, and the counts in the test add up.
class CRecordingTags : public CJoinTagTarget {
 public:
  void AddJoinTagControl(const CRect& rect, const CString& text, const LOGFONTA& font, COLORREF colour) override {
    rects.push_back(rect);
    texts.push_back(text.GetString());
    colours.push_back(colour);
    heights.push_back(font.lfHeight);
  }
  std::vector<CRect> rects;
  std::vector<std::string> texts;
  std::vector<COLORREF> colours;
  std::vector<LONG> heights;
};

TEST_F(TextFitTest, CommonCompileStepFillsTheConversion) {
  CTypedObject* object = page.Add(new CTypedObject(20, CRect(5, 6, 45, 26)));
  object->SetMainJoin(17);
  object->m_nInactiveModeJoin = 3;
  object->m_nStyle = 1;
  object->m_nAnchorFlags = 64;
  // Two values share one number: the high 16 bits hold the index, 5, and the low 16 bits the edit
  // type, 7.
  object->m_nIndexAndEditType = 0x00050007;
  object->m_strObjectName = "Go";
  object->m_nSimulationMode = 2;
  CRecordingConversion conversion;
  object->FillControlConversion(conversion);
  EXPECT_EQ(conversion.position, CRect(5, 6, 45, 26));
  EXPECT_EQ(conversion.style, 2);  // panel code 3: style 1 becomes 2
  EXPECT_EQ(conversion.join, 17);
  EXPECT_EQ(conversion.inactiveJoin, 3);
  EXPECT_EQ(conversion.objectName, CString("Go"));
  // The one object name fills both the object name and the script name.
  EXPECT_EQ(conversion.scriptName, CString("Go"));
  EXPECT_EQ(conversion.description, CString("unset"));  // an empty description is not set
  EXPECT_EQ(conversion.feedback, 2);
  // The recorder starts at -1, so this 0 was really set: 64 is replaced by 0 and not merely left
  // out.
  EXPECT_EQ(conversion.anchors, 0);  // above 63
  EXPECT_EQ(conversion.index, 5);
  EXPECT_EQ(conversion.editType, 7);
  // A script child with option K compiles without its main join.
  object->m_bScriptChild = 1;
  object->m_nOptionK = 1;
  // Fills the same recorder again. The join was 17 after the first call, so the 0 below must come
  // from this one.
  object->FillControlConversion(conversion);
  EXPECT_EQ(conversion.join, 0);
}

TEST_F(TextFitTest, JoinTagsGrowPerDigitAndStayOutOfReleaseOutput) {
  modeltest::CTestProject project;
  // The object reaches the project through its page, so this has to be set before tags are asked
  // for.
  page.project = &project;
  CTypedObject* object = page.Add(new CTypedObject(20, CRect(0, 0, 100, 50)));
  object->SetMainJoin(123);
  CRecordingTags tags;
  object->AddJoinTags(&tags, 1, 0);
  ASSERT_EQ(tags.rects.size(), 1u);
  // The first digit takes 9 pixels and each further one 8, so 123 needs 25. Width() is right minus
  // left, which leaves out one edge, hence the + 1.
  EXPECT_EQ(tags.rects[0].Width() + 1, 25);  // 9 + 8 + 8 pixels, both edges counted
  EXPECT_EQ(tags.texts[0], "123");
  // A COLORREF keeps red in its lowest byte, so this is pure red.
  EXPECT_EQ(tags.colours[0], 0x0000FFu);
  EXPECT_EQ(tags.heights[0], -14);
  // Kind 3 with a number adds a second tag of its own kind.
  object->AddJoinTags(&tags, 3, 45);
  // One tag from the first call and two from this one; the number's own tag comes last, at index
  // 2.
  ASSERT_EQ(tags.rects.size(), 3u);
  EXPECT_EQ(tags.texts[2], "45");
  struct ReleaseProject : modeltest::CTestProject {
    BOOL IsReleaseOutput() const override { return TRUE; }
  } release;
  page.project = &release;
  object->AddJoinTags(&tags, 1, 0);
  // Still the three tags from before: with release output the call adds none, though object and
  // join are unchanged.
  EXPECT_EQ(tags.rects.size(), 3u);
  // Both projects are locals and end before the fixture's page does, so the page must not keep a
  // pointer to either.
  page.project = nullptr;
}

}  // namespace
