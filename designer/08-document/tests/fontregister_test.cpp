// The project's font register: keys written face(points,style), read back
// into fonts, records for the resource tree's font items, use counts, and
// a font replaced in every state of the objects that use it.
#include <gtest/gtest.h>

#include <cstring>

#include "document_test_support.h"
#include "qvdocument/fontregister.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/propstate.h"
#include "qvobjects/subobject.h"

namespace {

// The font starts zeroed, so charset, pitch and underline stay 0 unless a test sets them. Copying
// at most one byte less than the array leaves the last zero in place, so even an overlong face
// stays terminated.
LOGFONTA Font(const char* face, int height, int weight, int italic) {
  LOGFONTA font{};
  std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = static_cast<BYTE>(italic);
  return font;
}

// At 96 pixels per inch 16 pixels are 12 points.
TEST(FontRegister, KeysNameFaceSizeAndStyle) {
  struct Case {
    LOGFONTA font;
    const char* key;
  } cases[] = {
      {Font("Arial", -16, 700, 0), "Arial(12,Bold)"},
      {Font("Arial", -16, 600, 0), "Arial(12,Regular)"},
      {Font("Arial", 16, 800, 0), "Arial(12,Regular)"},
      {Font("Arial", -16, 700, 1), "Arial(12,BoldItalic)"},
      {Font("Arial", -16, 400, 1), "Arial(12,Italic)"},
      {Font("Times New Roman", -32, 400, 0), "Times New Roman(24,Regular)"},
  };
  // The height goes through 72/96: 16 gives 12 and 32 gives 24, and the sign makes no difference.
  // Of the weights tried only 700 reads as Bold; 600 and 800 both come out as Regular.
  for (const Case& c : cases) EXPECT_EQ(CFontTreeCtrl::FormatFontString(c.font), c.key) << c.key;
}

TEST(FontRegister, AKeyReadsBackIntoAFont) {
  const LOGFONTA bold = CFontTreeCtrl::ParseFontString("Arial(12,Bold)");
  EXPECT_STREQ(bold.lfFaceName, "Arial");
  EXPECT_EQ(bold.lfHeight, -16);
  EXPECT_EQ(bold.lfWeight, 700);
  EXPECT_EQ(bold.lfItalic, 0);
  // A key carries neither charset nor pitch, so the parser fills in these fixed values.
  EXPECT_EQ(bold.lfCharSet, 1);
  EXPECT_EQ(bold.lfPitchAndFamily, 0x22);
  // Blanks before the bracket and around the size must not end up in the face or hide the style.
  const LOGFONTA italic = CFontTreeCtrl::ParseFontString("Arial (12 , Italic)");
  EXPECT_STREQ(italic.lfFaceName, "Arial");
  EXPECT_EQ(italic.lfWeight, 400);
  EXPECT_EQ(italic.lfItalic, 1);
  // 9 points are 12 pixels exactly, so the round trip loses nothing to rounding.
  EXPECT_EQ(CFontTreeCtrl::FormatFontString(CFontTreeCtrl::ParseFontString("Verdana(9,BoldItalic)")),
            "Verdana(9,BoldItalic)");
  // Without a bracket the whole text is the face, and the height stays 0.
  const LOGFONTA bare = CFontTreeCtrl::ParseFontString("Courier");
  EXPECT_STREQ(bare.lfFaceName, "Courier");
  EXPECT_EQ(bare.lfHeight, 0);
}

TEST(FontRegister, ARecordCarriesTheFontAndGivesItBack) {
  LOGFONTA font = Font("Arial", -16, 700, 1);
  // Underline has no place in the key, so it is checked on its own in the record and again in the
  // font made from it.
  font.lfUnderline = 1;
  font.lfCharSet = 0;
  font.lfPitchAndFamily = 34;
  // The caller owns the record that MakeFontData returns, hence the unique_ptr.
  std::unique_ptr<CFontData> record(CFontTreeCtrl::MakeFontData(font));
  EXPECT_EQ(record->m_strFaceName, "Arial");
  EXPECT_EQ(record->m_strPointSize, "12");
  EXPECT_EQ(record->m_strStyleName, "BoldItalic");
  EXPECT_EQ(record->m_strPitchAndFamily, "34");
  EXPECT_EQ(record->m_strCharSet, "0");
  EXPECT_EQ(record->m_nItalic, 1);
  EXPECT_EQ(record->m_nUnderline, 1);
  const LOGFONTA back = CFontTreeCtrl::MakeLogFont(record.get());
  EXPECT_EQ(CFontTreeCtrl::FormatFontString(back), "Arial(12,BoldItalic)");
  EXPECT_EQ(back.lfUnderline, 1);
  EXPECT_EQ(back.lfPitchAndFamily, 34);
  // A null record yields an empty font instead of failing.
  const LOGFONTA none = CFontTreeCtrl::MakeLogFont(nullptr);
  EXPECT_EQ(none.lfHeight, 0);
  EXPECT_EQ(none.lfFaceName[0], 0);
}

class FontRegisterTest : public doctest::DocumentTest {};

TEST_F(FontRegisterTest, UsesAreCountedPerKey) {
  std::unique_ptr<CPrjDoc> document = NewProject("fonts");
  CFontTreeCtrl& fonts = document->GetFontData();
  CSubObject a(CRect(0, 0, 10, 10), TRUE), b(CRect(0, 0, 10, 10), TRUE);
  // Two objects share one key, and b also holds a second one, so counting per key differs from
  // counting per object.
  fonts.AddFontUse(&a, "Arial(12,Bold)");
  fonts.AddFontUse(&b, "Arial(12,Bold)");
  fonts.AddFontUse(&b, "Verdana(9,Regular)");
  EXPECT_EQ(fonts.GetFontUseCount(document.get(), "Arial(12,Bold)"), 2);
  EXPECT_EQ(fonts.GetLastUseCount(), 2);
  // Registrations number the AddFontUse calls, three here, while only two keys exist.
  EXPECT_EQ(fonts.GetRegistrations(), 3);
  EXPECT_EQ(fonts.GetFontUseCount(nullptr, "Arial(12,Bold)"), 0) << "no document, no count";
  fonts.RemoveFontUse(&a, "Arial(12,Bold)");
  EXPECT_EQ(fonts.GetFontUseCount(document.get(), "Arial(12,Bold)"), 1);
  fonts.RemoveFontUse(&b, "Verdana(9,Regular)");
  EXPECT_EQ(fonts.GetFontUses().count("Verdana(9,Regular)"), 0u) << "a key whose count reaches 0 goes";
  // Removing a key that was never added leaves the register alone: only Arial remains.
  fonts.RemoveFontUse(&b, "Gone(1,Regular)");
  EXPECT_EQ(fonts.GetFontUses().size(), 1u);
  fonts.ClearFontUse();
  EXPECT_TRUE(fonts.GetFontUses().empty());
}

TEST_F(FontRegisterTest, ReplacingAFontChangesEveryStateThatUsesItAndMovesTheCounts) {
  std::unique_ptr<CPrjDoc> document = NewProject("fonts");
  CFontTreeCtrl& fonts = document->GetFontData();
  CSubObject object(CRect(0, 0, 10, 10), TRUE);
  const LOGFONTA arial = Font("Arial", -16, 700, 0), verdana = Font("Verdana", -12, 400, 0);
  int states = 0;
  for (CDrawObjPropStateList* list : {object.GetInactiveStateList(), object.GetActiveStateList()}) {
    ASSERT_NE(list, nullptr);
    // The list keeps the position of the walk itself, so finish one walk before starting another
    // on the same list.
    for (CDrawObjPropState* state = list->GetFirstState(); state; state = list->GetNextState()) {
      state->SetFont(&arial);
      // One use is added per state, not per object, so the count for Arial must equal the number
      // of states. It is also the only call here that hands the object to the document's register.
      fonts.AddFontUse(&object, CFontTreeCtrl::FormatFontString(arial));
      ++states;
    }
  }
  // With no states the later count comparisons would pass without testing anything.
  ASSERT_GT(states, 0);
  // Cancel changes nothing but the current font.
  EXPECT_EQ(CFontTreeCtrl::FormatFontString(
                fonts.ChangeFont(document.get(), arial, [](const LOGFONTA&) { return std::optional<LOGFONTA>(); })),
            "Arial(12,Bold)");
  EXPECT_EQ(fonts.GetFontUseCount(document.get(), "Arial(12,Bold)"), states);
  // An empty face is refused.
  messages.clear();
  // An empty LOGFONTA inside the optional is a choice that was made, unlike the empty optional
  // above, which means cancel. It therefore brings a message, and the counts stay as they were.
  fonts.ChangeFont(document.get(), arial, [](const LOGFONTA&) { return std::optional<LOGFONTA>(LOGFONTA{}); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front(), "Font name could not be empty");
  EXPECT_EQ(fonts.GetFontUseCount(document.get(), "Arial(12,Bold)"), states);
  // A new font: every state takes it, the counts follow.
  const LOGFONTA now = fonts.ChangeFont(document.get(), arial, [&](const LOGFONTA&) { return std::optional(verdana); });
  // Height -12 is 12 * 72 / 96 = 9 points.
  EXPECT_EQ(CFontTreeCtrl::FormatFontString(now), "Verdana(9,Regular)");
  EXPECT_EQ(fonts.GetFontUseCount(document.get(), "Arial(12,Bold)"), 0);
  EXPECT_EQ(fonts.GetFontUseCount(document.get(), "Verdana(9,Regular)"), states);
  // Counts could move without the objects changing, so the fonts in both lists are read back as
  // well.
  for (CDrawObjPropStateList* list : {object.GetInactiveStateList(), object.GetActiveStateList()})
    for (CDrawObjPropState* state = list->GetFirstState(); state; state = list->GetNextState())
      EXPECT_EQ(CFontTreeCtrl::FormatFontString(*state->GetFont()), "Verdana(9,Regular)");
}

}  // namespace
