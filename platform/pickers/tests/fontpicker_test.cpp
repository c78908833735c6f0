/*
 * Checks the font descriptions, the comparison of fonts and the font picker's model, including the
 * way a project font chooser opens it. Most heights are meant for 96 pixels per inch, where four
 * pixels make three points, so -16 is 12 points. Several tests go through a whole font and back,
 * because fields the picker does not offer must survive the trip.
 */
#include "qvpickers/fontpicker.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace qv::pickers;

// The record starts as zeros, so character set, marks and the other fields are 0 unless a test
// sets them.
LOGFONTA Font(const char* face, LONG height, LONG weight = 400) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  qv::SetFaceName(font, face);
  return font;
}

TEST(FontDescription, NamesFaceSizeStyleAndTheMarksThatAreSet) {
  struct Case {
    LOGFONTA font;
    const char* text;
  };
  LOGFONTA boldUnderlined = Font("Arial", -16, 700);
  boldUnderlined.lfUnderline = 1;
  LOGFONTA everything = Font("Times New Roman", -32, 700);
  everything.lfItalic = 1;
  everything.lfStrikeOut = 1;
  everything.lfUnderline = 1;
  everything.lfCharSet = 161;
  // A positive height is described without a sign: 13 gives 9.75, rounded to 10 points.
  LOGFONTA italic = Font("Arial", 13);
  italic.lfItalic = 1;
  // 77 is not in the table of character sets; as it is not 0 it is still printed, under the
  // fallback name.
  LOGFONTA unknownSet = Font("Arial", -16);
  unknownSet.lfCharSet = 77;
  // Weight 600 is "Regular", since only 700 is bold, and strikeout is named before underline.
  const Case cases[] = {
      {boldUnderlined, "Arial (12,Bold,Underline)"},
      {Font("Arial", -16, 600), "Arial (12,Regular)"},
      {everything, "Times New Roman (24,BoldItalic,Strikeout,Underline,Greek)"},
      {italic, "Arial (10,Italic)"},
      {unknownSet, "Arial (12,Regular,Western)"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeFont(c.font, 96), c.text);
  // Another screen gives another point size for the same height.
  EXPECT_EQ(DescribeFont(Font("Arial", -16), 72), "Arial (16,Regular)");
}

// The last two codes, 128 and 255, are not in the table and give the fallback.
TEST(FontDescription, NamesEveryCharacterSetOfTheTable) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "Western"},   {1, "Default"},      {2, "Symbol"},           {136, "Chinese Big5"}, {161, "Greek"},
               {162, "Turkish"}, {163, "Vietnamese"}, {177, "Hebrew"},         {178, "Arabic"},       {186, "Baltic"},
               {204, "Russian"}, {222, "Thai"},       {238, "Eastern Europe"}, {128, "Western"},      {255, "Western"}};
  for (const auto& c : cases) EXPECT_EQ(CharsetName(c.code), c.name) << c.code;
}

TEST(SamePickedFont, IgnoresEscapementQualityAndFaceCaseButNotThePointSize) {
  const LOGFONTA base = Font("Arial", -16);
  LOGFONTA other = base;
  other.lfEscapement = 900;
  other.lfQuality = 4;
  other.lfOutPrecision = 7;
  qv::SetFaceName(other, "ARIAL");
  EXPECT_TRUE(IsSamePickedFont(base, other, 96));
  // A positive height of the same size is the same point size.
  EXPECT_TRUE(IsSamePickedFont(base, Font("Arial", 16), 96));
  // -19 is 14.25 points, rounded to 14, against 12 for the base.
  EXPECT_FALSE(IsSamePickedFont(base, Font("Arial", -19), 96));
  LOGFONTA italic = base;
  italic.lfItalic = 1;
  EXPECT_FALSE(IsSamePickedFont(base, italic, 96));
  EXPECT_FALSE(IsSamePickedFont(base, Font("Arial", -16, 700), 96));
  EXPECT_FALSE(IsSamePickedFont(base, Font("Verdana", -16), 96));
}

TEST(FontPicker, GivesTheInitialFontBackByteForByteWhenNothingIsChanged) {
  // The values are ones a careless conversion would change: weight 0 is shown as regular but must
  // not become 400, and -15 is 11.25 points, shown as 11.
  LOGFONTA initial = Font("DejaVu Sans", -15, 0);
  initial.lfWidth = 3;
  initial.lfEscapement = 450;
  initial.lfQuality = 5;
  initial.lfPitchAndFamily = 0x22;
  initial.lfCharSet = 204;
  CFontPickerModel picker(initial, {"Arial", "DejaVu Sans"});
  const LOGFONTA back = picker.Font();
  // All bytes are compared, also those behind the end of the face name.
  EXPECT_EQ(std::memcmp(&back, &initial, sizeof initial), 0);
  EXPECT_EQ(picker.PointSize(), 11);
  EXPECT_EQ(picker.CharsetCode(), 204);
}

TEST(FontPicker, ListsTheFacesSortedOnceEachWithTheInitialFaceAmongThem) {
  // "arial" comes before "Arial" in the input, so its spelling is the one kept. The initial face
  // is missing from the input and must be added.
  CFontPickerModel picker(Font("Quorvel Panel", -16), {"Verdana", "arial", "Arial", "Courier New"});
  const std::vector<CString> expected = {"arial", "Courier New", "Quorvel Panel", "Verdana"};
  EXPECT_EQ(picker.Faces(), expected);
  EXPECT_EQ(picker.Face(), "Quorvel Panel");
  // The face is found whatever its case, and the list's spelling is taken.
  EXPECT_TRUE(picker.SetFace("VERDANA"));
  EXPECT_EQ(picker.Face(), "Verdana");
  EXPECT_FALSE(picker.SetFace("Wingdings"));
  EXPECT_EQ(picker.Face(), "Verdana");
}

TEST(FontPicker, BuildsTheChosenFontFromFaceSizeStyleMarksAndCharacterSet) {
  CFontPickerModel picker(Font("Arial", -16), {"Arial", "Verdana"});
  ASSERT_TRUE(picker.SetFace("Verdana"));
  CString error;
  // The blanks around the number are trimmed. 24 points are 24 * 96 / 72 = 32 pixels, stored as
  // -32 below.
  ASSERT_TRUE(picker.SetPointSizeText(" 24 ", error));
  picker.SetStyle(CFontPickerModel::kBoldItalic);
  picker.SetUnderline(true);
  picker.SetStrikeOut(true);
  ASSERT_TRUE(picker.SetCharset(238));
  // A code outside the table is refused, and 238 stays chosen.
  EXPECT_FALSE(picker.SetCharset(77));
  const LOGFONTA font = picker.Font();
  EXPECT_EQ(std::string(qv::FaceNameOf(font)), "Verdana");
  EXPECT_EQ(font.lfHeight, -32);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(font.lfStrikeOut, 1);
  EXPECT_EQ(font.lfCharSet, 238);
  EXPECT_EQ(picker.Description(), "Verdana (24,BoldItalic,Strikeout,Underline,Eastern Europe)");
  // Back to regular: bold goes, the rest of the weight is the font's.
  picker.SetStyle(CFontPickerModel::kRegular);
  // Font() starts from the initial font each time, so the 700 it gave before does not linger.
  EXPECT_EQ(picker.Font().lfWeight, 400);
  EXPECT_EQ(picker.Font().lfItalic, 0);
}

// "0" consists of digits but lies under the minimum, "1000" passes the maximum at its fourth
// digit, and the sign, the point and the letters are no digits. Each refusal leaves the size at
// 12.
TEST(FontPicker, RefusesSizesThatAreNoWholeNumberOfPointsFromOneTo999) {
  for (const char* text : {"0", "1000", "-3", "12.5", "", "twelve", "12pt"}) {
    CFontPickerModel picker(Font("Arial", -16), {"Arial"});
    CString error;
    EXPECT_FALSE(picker.SetPointSizeText(text, error)) << text;
    EXPECT_EQ(picker.PointSize(), 12) << text;
    EXPECT_EQ(error, CString("\"") + text + "\" is not a font size. Type a whole number of points from 1 to 999.");
  }
  CFontPickerModel picker(Font("Arial", -16), {"Arial"});
  CString error;
  EXPECT_TRUE(picker.SetPointSizeText("999", error));
  EXPECT_TRUE(picker.SetPointSizeText("1", error));
  // One point is 1.33 pixels, rounded to 1.
  EXPECT_EQ(picker.Font().lfHeight, -1);
}

// The default face is used even though the caller's list does not have it.
TEST(FontPicker, TakesTheDefaultFaceForAFontWithoutOne) {
  CFontPickerModel picker(Font("", -16), {"Verdana"});
  EXPECT_EQ(picker.Face(), "Arial");
  EXPECT_EQ(std::string(qv::FaceNameOf(picker.Font())), "Arial");
}

// A font as the project file and the panel library hold it: the 60 bytes
// of the ANSI record, little-endian 32-bit height, width, escapement,
// orientation and weight, eight bytes of flags, the face in 32 bytes.
// Those bytes, read as a font, are described as the selectors list it;
// the font built from its fields gives the same bytes back.
TEST(FontDescription, ReadsAndGivesBackTheSixtyByteRecord) {
  // The array names 39 bytes; the other 21 are zero and fill up the face field. Lowest byte first,
  // 0x84 0x03 is 0x0384, or 900, and 0xBC 0x02 is 0x02BC, or 700.
  const unsigned char record[60] = {0xE8, 0xFF, 0xFF, 0xFF,     // height -24
                                    0x00, 0x00, 0x00, 0x00,     // width
                                    0x84, 0x03, 0x00, 0x00,     // escapement 900
                                    0x00, 0x00, 0x00, 0x00,     // orientation
                                    0xBC, 0x02, 0x00, 0x00,     // weight 700
                                    1, 1, 0, 161, 3, 2, 1, 34,  // italic, underline, strike-out, Greek,
                                                                // out/clip precision, quality, pitch
                                    'C', 'o', 'u', 'r', 'i', 'e', 'r', ' ', 'N', 'e', 'w'};
  // The copy below takes sizeof(LOGFONTA) bytes from the array, so the sizes must agree.
  static_assert(sizeof record == sizeof(LOGFONTA));
  LOGFONTA read{};
  std::memcpy(&read, record, sizeof read);
  // A height of 24 pixels at 96 per inch is 18 points.
  EXPECT_EQ(qv::pickers::DescribeFont(read, 96), "Courier New (18,BoldItalic,Underline,Greek)");

  LOGFONTA built{};
  built.lfHeight = -24;
  built.lfEscapement = 900;
  built.lfWeight = 700;
  built.lfItalic = 1;
  built.lfUnderline = 1;
  built.lfCharSet = 161;
  built.lfOutPrecision = 3;
  built.lfClipPrecision = 2;
  built.lfQuality = 1;
  built.lfPitchAndFamily = 34;
  qv::SetFaceName(built, "Courier New");
  // The comparison covers the zeros after the face name too, so the rest of that field must be
  // zero in both.
  EXPECT_EQ(std::memcmp(&built, record, sizeof record), 0);
}

}  // namespace

// Every value given differs from the one expected, so a choice that is not reset shows: "Zapf"
// sorts last, -40 is 30 points rather than 8, and bold, italic and both marks are set.
TEST(ProjectFontChooserTest, ItOpensOnTheFirstFaceRegularTheThirdSizeAndNoEffectsWhateverItWasGiven) {
  LOGFONTA given{};
  given.lfHeight = -40;
  given.lfWeight = 700;
  given.lfItalic = 1;
  given.lfUnderline = 1;
  given.lfStrikeOut = 1;
  qv::SetFaceName(given, "Zapf");
  qv::pickers::CFontPickerModel model(given, {"Courier New", "Arial", "Comic Sans MS"});
  model.OpenOnFirstChoices();
  EXPECT_EQ(model.Face(), model.Faces().front());
  EXPECT_EQ(model.GetStyle(), qv::pickers::CFontPickerModel::kRegular);
  EXPECT_EQ(model.PointSize(), qv::pickers::CFontPickerModel::OfferedSizes()[2]);
  EXPECT_FALSE(model.Underline());
  EXPECT_FALSE(model.StrikeOut());
}

// The given font has no face, so the model starts on the default one. "Lab Sans" is not in the
// list and is taken all the same.
TEST(ProjectFontChooserTest, AFaceTypedIsTheFaceChosenCutToWhatAFontDescriptionHolds) {
  LOGFONTA given{};
  qv::pickers::CFontPickerModel model(given, {"Arial"});
  model.SetTypedFace("Lab Sans");
  EXPECT_EQ(std::string(qv::FaceNameOf(model.Font())), "Lab Sans");
  // The name has 36 characters; 31 are kept, which leaves room for the closing zero in the 32
  // bytes of the face field.
  const CString longer("Abcdefghijklmnopqrstuvwxyz0123456789");
  model.SetTypedFace(longer);
  const LOGFONTA font = model.Font();
  EXPECT_EQ(std::string(qv::FaceNameOf(font)), std::string(longer.Left(31).GetString()));
}
