// Label markup and the text format of a rich page's children: FONT tags
// normalised and scaled, text formats scaled and taken from theme styles,
// label faces replaced on a theme change, and the check of a reported
// transform; the font styles read from theme files, and the cut of a
// theme font library that names the "Arial Unicode MS" family.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "page_fixture.h"
#include "qvproperties/property.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"

namespace {

// The box, page, log and Sent() used below come with the base fixture. Nothing here resets box
// between the rows of one test, so children, styles and flags add up until the test ends.
class TextFormatTest : public AttachedContainerTest {
 protected:
  // A child whose "Label" (a label row) sits in the "Label" group with
  // the group's StyleID.
  mySWF& AddLabelled(const char* markup, const char* styleId = nullptr) {
    // The number is taken before the push, so the first child of a test gets 1, the second 2. The
    // theme change test relies on this when it looks for uid='1' in the sent text.
    box.Children().push_back(MakeChild(static_cast<int>(box.Children().size()) + 1, false));
    // The reference is to the child itself and not to its slot in the list, so tests can keep it
    // while later calls add more children.
    mySWF& child = *box.Children().back();
    // Group and row share the name "Label", so a lookup by name would be ambiguous; LabelOf goes
    // by 45, the number given to the row.
    CProperty* group = child.PropertyRoot->AddChildProperty("Label", "Label", 32, 0);
    group->AddChildProperty("Label", "Label", 45, 0)->SetValue(markup);
    // A null styleId leaves the row out altogether, which is how a test gets a child whose text
    // follows no theme style.
    if (styleId) group->AddChildProperty("StyleID", "StyleID", 38, 0)->SetValue(styleId);
    child.AssignUniquePropId(child.PropertyRoot);
    return child;
  }
  static CString LabelOf(const mySWF& child) { return child.PropertyRoot->FindPropertyById(45)->GetValue(); }
};

// The tag name goes to upper case in start and end tags, blanks around "=" go, and one blank is
// left between attributes, also where the input has none. Order and values of the attributes stay,
// and so does text without tags.
TEST_F(TextFormatTest, FontTagsAreNormalisedToOneSpelling) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<font face = \"Arial\"  size= \"10\">Hi</font>", "<FONT face=\"Arial\" size=\"10\">Hi</FONT>"},
      {"<Font size=\"10\"face=\"Arial\">Hi</Font>", "<FONT size=\"10\" face=\"Arial\">Hi</FONT>"},
      {"<FONT face=\"Arial\"color=\"#FF0000\"size=\"9\">", "<FONT face=\"Arial\" color=\"#FF0000\" size=\"9\">"},
      {"plain text", "plain text"},
  };
  for (const auto& c : cases) EXPECT_EQ(CFlashContainer::NormalizeFontTags(c.in), c.out) << c.in;
}

// The tag is rebuilt as face, size, colour, whatever the spelling of the attribute names. With a
// usable size the face keeps its case, while the colour comes out in lower case: #FF00AA gives
// #ff00aa. A size of 0 counts as no size and is left out.
TEST_F(TextFormatTest, AStartTagKeepsItsFaceAndColourAndScalesItsSize) {
  const struct {
    const char* tag;
    double factor;
    const char* out;
  } cases[] = {
      {"<FONT face=\"Verdana\" size=\"10\" COLOR=\"#FF00AA\">", 2.0,
       "<FONT face=\"Verdana\" size=\"20\" color=\"#ff00aa\">"},
      {"<FONT size=\"30\">", 0.5, "<FONT size=\"15\">"},
      {"<FONT size=\"30\">", 0.3, "<FONT size=\"12\">"},                   // raised to 12
      {"<FONT size=\"0\" face=\"Arial\">", 2.0, "<FONT face=\"arial\">"},  // no size: the face as the copy has it
      {"<FONT FACE=\"Verdana\">", 1.0, "<FONT face=\"verdana\">"},
      {"<FONT>", 1.0, "<FONT>"},
  };
  for (const auto& c : cases) EXPECT_EQ(box.ScaleFontTag(c.tag, c.factor), c.out) << c.tag;
  // The flag lifts the lower limit of 12: 30 times 0.3 is 9 and now stays 9, where the table above
  // expects 12. It is set after the loop because those rows need the limit.
  box.m_bKeepSmallFonts = 1;
  EXPECT_EQ(box.ScaleFontTag("<FONT size=\"30\">", 0.3), "<FONT size=\"9\">");
}

// A run that is still open is closed before the next start tag and at the end of the label, while
// a run with its own end tag gets no second one. Text between runs is kept. The limit of 12
// applies even at factor 1.0, so 10 becomes 12 and 14 stays.
TEST_F(TextFormatTest, EveryRunOfALabelIsScaledAndClosed) {
  EXPECT_EQ(box.ScaleLabelFontTags("<FONT size=\"10\">a<FONT size=\"14\">b", 1.0),
            "<FONT size=\"12\">a</FONT><FONT size=\"14\">b</FONT>");
  EXPECT_EQ(box.ScaleLabelFontTags("<FONT size=\"20\">a</FONT> and <FONT size=\"40\">b</FONT>", 1.5),
            "<FONT size=\"30\">a</FONT> and <FONT size=\"60\">b</FONT>");
}

// Format and label are scaled separately. A label without a FONT tag is wrapped in one with the
// scaled size of the format; a label with its own tag scales its own size. In the last row the
// format goes from 16 to 32 and the label from 10 to 20. A format of "|0|" falls back to Arial and
// 16, hence 32 at factor 2. Black turns to white, but red stays.
TEST_F(TextFormatTest, ScalingAChildsTextScalesItsFormatAndItsLabels) {
  const struct {
    const char* format;
    const char* markup;
    double factor;
    const char* formatAfter;
    const char* markupAfter;
  } cases[] = {
      {"Arial|16|#000000|", "Hi", 1.0, "Arial|16|#FFFFFF|", "<FONT size=\"16\">Hi</FONT>"},
      {"Arial|10|#FF0000|<B>|", "Hi", 1.0, "Arial|12|#FF0000|", "<FONT size=\"12\">Hi</FONT>"},
      {"Arial|20|#FFFFFF|", "Lights", 1.0, "Arial|20|#FFFFFF|", "<FONT size=\"20\">Lights</FONT>"},
      {"|0|", "x", 2.0, "Arial|32|#FFFFFF|", "<FONT size=\"32\">x</FONT>"},
      {"Arial|16|#FFFFFF|", "<font face = \"Arial\" size = \"10\">Hi", 2.0, "Arial|32|#FFFFFF|",
       "<FONT face=\"Arial\" size=\"20\">Hi</FONT>"},
  };
  // Each row adds a child of its own, so no row sees the format or label left by the one before.
  for (const auto& c : cases) {
    mySWF& child = AddLabelled(c.markup);
    child.FontInfo = c.format;
    box.ScaleChildText(child, c.factor);
    EXPECT_EQ(child.FontInfo, c.formatAfter) << c.format;
    EXPECT_EQ(LabelOf(child), c.markupAfter) << c.markup;
  }
  // A label of a theme style is built from the style, which gives the
  // child its text format.
  box.m_fontStyles.push_back({3, "Carbon", "Title", "Verdana", "true", "", "18", "#00FF00", "center", "true"});
  // The StyleID is the style's uid, a hyphen and the theme name, so "3-Carbon" finds the style
  // with uid 3 of theme Carbon.
  mySWF& styled = AddLabelled("Hall", "3-Carbon");
  box.ScaleChildText(styled, 1.5);
  // Face, colour, bold and underline are the style's; its empty italic adds no tag. The size is
  // not the style's 18 times 1.5, which would be 27. The centred alignment leaves no mark in the
  // format checked next.
  EXPECT_EQ(LabelOf(styled), "<FONT face=\"Verdana\" size=\"24\" color=\"#00FF00\"><B><U>Hall</U></B></FONT>");
  EXPECT_EQ(styled.FontInfo, "Verdana|24|#00FF00|<B>|<U>|");
  // A control with a size choice scales only that.
  mySWF& sized = AddLabelled("Big");
  // The row is added straight to the root, beside the "Label" group. Its presence alone makes
  // ScaleChildText leave the label as it is, which is why "Big" gets no FONT tag below.
  CProperty* choice = sized.PropertyRoot->AddChildProperty("FontSizeChoice", "FontSizeChoice", 5, 0);
  choice->SetChoiceList("12|16|");
  choice->SetValue("16");
  box.ScaleChildText(sized, 1.5);
  // 16 times 1.5 is 24, which the list lacks, so it is appended and selected as entry 2. The list,
  // the value and the index have to change together.
  EXPECT_EQ(choice->GetValue(), "24");
  EXPECT_EQ(choice->GetChoiceList(), "12|16|24|");
  EXPECT_EQ(choice->GetSelectedIndex(), 2);
  EXPECT_EQ(LabelOf(sized), "Big");
  // 24 times 0.5 is 12, which the list already has, so the selection moves back to entry 0.
  box.ScaleChildText(sized, 0.5);
  EXPECT_EQ(choice->GetValue(), "12");
  EXPECT_EQ(choice->GetSelectedIndex(), 0);
}

TEST_F(TextFormatTest, TheTextFormatComesFromTheLabelsThemeStyle) {
  // The texts stand in the order uid, theme, name, face, bold, italic, size, colour, horizontal
  // alignment, underline; texts left out at the end stay empty. The mixed case of "TRUE" and
  // "Right" is deliberate input: both are read without regard to case.
  box.m_fontStyles = {{3, "Carbon", "Title", "", "TRUE", "true", "", "", "Right", "false"},
                      {4, "Carbon", "Body", "Tahoma", "false", "false", "14", "#102030", "left", "true"}};
  mySWF& title = AddLabelled("a", "3-Carbon");
  box.SetChildTextFormatFromStyle(title);
  // Empty face, size and colour become Arial, 16 and #FFFFFF. Only flags that are true leave a
  // mark, in the order bold, italic, underline, then <AR> or <AL> for the alignment.
  EXPECT_EQ(title.FontInfo, "Arial|16|#FFFFFF|<B>|<I>|<AR>|");
  // The style's empty texts were filled in.
  EXPECT_EQ(box.FindFontStyle(3, "Carbon")->face, "Arial");
  mySWF& body = AddLabelled("b", "4-Carbon");
  box.SetChildTextFormatFromStyle(body);
  EXPECT_EQ(body.FontInfo, "Tahoma|14|#102030|<U>|<AL>|");
  // A style of another theme, or none: the format stays.
  mySWF& other = AddLabelled("c", "4-Slate");
  // A style with uid 4 exists, but in Carbon and not in Slate; both parts of the StyleID have to
  // match.
  box.SetChildTextFormatFromStyle(other);
  EXPECT_EQ(other.FontInfo, kDefaultFontInfo);
}

// The walk over the faces starts at the front and ends at the first one that equals the new face.
// The return value is 1 when at least one face was replaced and 0 when none was.
TEST_F(TextFormatTest, AThemeChangePutsItsFaceIntoTheLabelsAndTellsTheContainer) {
  mySWF& child =
      AddLabelled("<FONT face=\"Arial\">a</FONT><FONT face=\"Verdana\">b</FONT><FONT face=\"Tahoma\">c</FONT>");
  // The page has to count as loaded, or the changed label would not be sent to the container.
  box.m_bPageLoaded = 1;
  EXPECT_EQ(box.AdjustLabelHTMLForThemeChange(child.PropertyRoot, &child, "Verdana"), 1);
  // Up to the first face that is the new one.
  EXPECT_EQ(LabelOf(child),
            "<FONT face=\"Verdana\">a</FONT><FONT face=\"Verdana\">b</FONT><FONT face=\"Tahoma\">c</FONT>");
  const std::vector<std::string> sent = Sent();
  // The label is sent as one request, however many of its faces were replaced.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(
      sent[0].find("<string>UpdateChildXML</string><string><Child uid='1'>\n<TargetControl>Button</TargetControl>\n"
                   "<Properties/>\n</Child>\n</string><number>1</number>"),
      std::string::npos)
      << sent[0];
  // Nothing to change: nothing sent; without the child nothing is sent either.
  EXPECT_EQ(box.AdjustLabelHTMLForThemeChange(child.PropertyRoot, &child, "Verdana"), 0);
  // This call returns 1 because the label does change; the null child only means that there is
  // nothing to send.
  mySWF& other = AddLabelled("<FONT face=\"Arial\">x</FONT>");
  EXPECT_EQ(box.AdjustLabelHTMLForThemeChange(other.PropertyRoot, nullptr, "Tahoma"), 1);
  // Sent() gives the requests made since it was last called, so the one read above no longer shows
  // up here.
  EXPECT_TRUE(Sent().empty());
}

// Unlike the change to a single face, this walk goes on past a face the theme has and looks at
// each tag of the label. Only the face text is exchanged; the spelling of the tag and its other
// attributes stay.
TEST_F(TextFormatTest, ANewThemeKeepsTheFacesItHasAndGivesEveryOtherItsFirstFont) {
  struct Case {
    const char* fonts;
    const char* markup;
    const char* after;
    int changed;
  };
  // The font list ends each name with ";". Its first name replaces a face that is not in it: in
  // the second row Verdana is kept, and Courier and Arial both become Tahoma. In the third row
  // "Arial;" does not occur in "Arial Black;", so the face is replaced.
  const Case cases[] = {
      {"Tahoma;Verdana;", "<FONT face=\"Arial\" size=\"12\">a</FONT>", "<FONT face=\"Tahoma\" size=\"12\">a</FONT>", 1},
      {"Tahoma;Verdana;", "<font FACE=\"Verdana\">a</font><FONT face=\"Courier\">b</FONT><FONT face=\"Arial\">c</FONT>",
       "<font FACE=\"Verdana\">a</font><FONT face=\"Tahoma\">b</FONT><FONT face=\"Tahoma\">c</FONT>", 1},
      // A face is looked up with its ";": a part of a family name is no match.
      {"Arial Black;", "<FONT face=\"Arial\">a</FONT>", "<FONT face=\"Arial Black\">a</FONT>", 1},
      {"Tahoma;Verdana;", "<FONT face=\"Tahoma\">a</FONT>", "<FONT face=\"Tahoma\">a</FONT>", 0},
      {"Tahoma;", "Plain text", "Plain text", 0},
      // A theme without fonts empties the faces.
      {"", "<FONT face=\"Arial\">a</FONT>", "<FONT face=\"\">a</FONT>", 1},
  };
  for (const Case& c : cases) {
    mySWF& child = AddLabelled(c.markup);
    // The null child keeps the rows from sending anything, which is checked once after the loop.
    EXPECT_EQ(box.AdjustLabelHTMLForNewTheme(child.PropertyRoot, nullptr, c.fonts), c.changed) << c.markup;
    EXPECT_EQ(LabelOf(child), c.after) << c.markup;
  }
  EXPECT_TRUE(Sent().empty());
  // A changed label of a loaded page goes to the container.
  box.m_bPageLoaded = 1;
  mySWF& child = AddLabelled("<FONT face=\"Arial\">a</FONT>");
  EXPECT_EQ(box.AdjustLabelHTMLForNewTheme(child.PropertyRoot, &child, "Tahoma;"), 1);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("<string>UpdateChildXML</string><string><Child uid='"), std::string::npos) << sent[0];
  // Without a page host there is no page theme: nothing changes.
  mySWF& other = AddLabelled("<FONT face=\"Arial\">a</FONT>");
  // Called without a font list, the method has to get the fonts from the page's theme. With none
  // to be had it returns 0 before touching the label. That differs from an empty list, which
  // blanks the faces and returns 1.
  EXPECT_EQ(box.AdjustLabelHTMLForNewTheme(other.PropertyRoot, &other), 0);
  EXPECT_EQ(LabelOf(other), "<FONT face=\"Arial\">a</FONT>");
}

// The negative halves are the telling rows: adding 0.5 and rounding down would turn -2.5 into -2,
// and rounding halves to even would turn 2.5 into 2.
TEST_F(TextFormatTest, HalvesRoundAwayFromZero) {
  const std::pair<double, int> cases[] = {{2.5, 3}, {-2.5, -3}, {2.4, 2}, {-2.4, -2}, {0.0, 0}, {7.5, 8}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(CFlashContainer::RoundHalfAwayFromZero(value), rounded) << value;
}

// The arguments are the child's uid, then left, top, width and height. The method compares them
// with the stored place, and with the second, rotated set when the page is rotated.
TEST_F(TextFormatTest, AReportedTransformIsTheStoredOneOrAChildAtTheOriginBiggerThanThePage) {
  box.Children().push_back(MakeChild(1, false));
  mySWF& child = *box.Children().back();
  // The two sets differ in all four values, so a check against the wrong set cannot pass by
  // chance.
  child.Left = 10;
  child.Top = 20;
  child.Width = 100;
  child.Height = 40;
  child.RotatedLeft = 5;
  child.RotatedTop = 6;
  child.RotatedWidth = 40;
  child.RotatedHeight = 100;
  EXPECT_EQ(box.IsChildTransformUnchanged(1, 10, 20, 100, 40), 1);
  // One value off by one is enough to count as changed.
  EXPECT_EQ(box.IsChildTransformUnchanged(1, 11, 20, 100, 40), 0);
  // There is no child 2; an unknown uid gives 0 and not "unchanged".
  EXPECT_EQ(box.IsChildTransformUnchanged(2, 10, 20, 100, 40), 0);
  page.rotated = true;
  EXPECT_EQ(box.IsChildTransformUnchanged(1, 5, 6, 40, 100), 1);
  EXPECT_EQ(box.IsChildTransformUnchanged(1, 10, 20, 100, 40), 0);
  page.rotated = false;
  // At 0, 0 and wider than the 640 x 480 page: taken as unchanged.
  child.Left = child.Top = 0;
  // 700 is more than the page's 640, so the report of 3, 3, 10, 10 gives 1 although none of its
  // values matches. At 600 the ordinary comparison applies again and the same report gives 0.
  child.Width = 700;
  EXPECT_EQ(box.IsChildTransformUnchanged(1, 3, 3, 10, 10), 1);
  child.Width = 600;
  EXPECT_EQ(box.IsChildTransformUnchanged(1, 3, 3, 10, 10), 0);
}

// The method is static and works from a file path and a uid text, so this test needs no container
// fixture.
TEST(ThemeStyleFace, AStylesFaceIsTheNameOfItsFontInTheThemeFile) {
  qvtest::TempDir dir;
  // The stream is a temporary and is closed at the end of its statement, so the text is on disk
  // before the path is returned.
  const auto write = [&](const char* name, const char* text) {
    const std::string path = dir.file(name);
    std::ofstream(path) << text;
    return CString(path.c_str());
  };
  // Style 12 has a States element ahead of its Font, which the lookup has to pass over. Style 3
  // has no font and stands last, so no later font can be taken for its own.
  const CString theme =
      write("t.xml",
            "<Theme><Name>T</Name><Styles>\n"
            "<Style uid=\"1\" Name=\"Red\"><Font Type=\"Font\"><Name>DejaVu Sans</Name></Font></Style>\n"
            "<Style uid=\"12\" Name=\"Blue\"><States/><Font Type=\"Font\"><Name>DejaVu Serif</Name>"
            "</Font></Style>\n<Style uid=\"3\" Name=\"Plain\"/></Styles></Theme>");
  EXPECT_EQ(CFlashContainer::GetThemeStyleFontFace(theme, "12"), "DejaVu Serif");
  EXPECT_EQ(CFlashContainer::GetThemeStyleFontFace(theme, "1"), "DejaVu Sans");
  EXPECT_EQ(CFlashContainer::GetThemeStyleFontFace(theme, "3"), "");  // no font of its own after it
  EXPECT_EQ(CFlashContainer::GetThemeStyleFontFace(theme, "7"), "");  // no such style
  EXPECT_EQ(CFlashContainer::GetThemeStyleFontFace(write("n.xml",
                                                         "<Style uid=\"1\" Name=\"Red\">"
                                                         "<Font Type=\"Font\"><Name>X</Name></Font></Style>"),
                                                   "1"),
            "");  // no Styles element
  // A file that cannot be opened gives an empty face, the same answer as for an unknown style.
  EXPECT_EQ(CFlashContainer::GetThemeStyleFontFace(CString(dir.file("missing.xml").c_str()), "1"), "");
}

// ---- Theme font styles ----------------------------------------------------------------------

using Style = CFlashContainer::FontStyle;

// Binary mode keeps "\r\n" as it is, so files can be compared byte for byte. A file that cannot be
// opened reads as an empty text.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The table of member pointers compares the texts one by one, so a failure names the field and the
// style. A text added to FontStyle needs a row here, or a difference in it goes unnoticed.
void ExpectStyle(const Style& got, const Style& want) {
  EXPECT_EQ(got.uid, want.uid);
  const struct {
    const char* field;
    CString Style::*member;
  } fields[] = {{"theme", &Style::theme},
                {"name", &Style::name},
                {"face", &Style::face},
                {"bold", &Style::bold},
                {"italic", &Style::italic},
                {"size", &Style::size},
                {"colour", &Style::colour},
                {"horizontalAlign", &Style::horizontalAlign},
                {"underline", &Style::underline},
                {"verticalAlign", &Style::verticalAlign},
                {"antiAliasing", &Style::antiAliasing},
                {"orientation", &Style::orientation},
                {"rotation", &Style::rotation}};
  for (const auto& [field, member] : fields)
    EXPECT_EQ((got.*member).str(), (want.*member).str()) << "style " << want.uid << ", " << field;
}

// Fills only uid and theme, the pair by which a style is looked up.
Style Keyed(int uid, const char* theme) {
  Style style;
  style.uid = uid;
  style.theme = theme;
  return style;
}

using ThemeFontsTest = AttachedContainerTest;

// The loader collects the texts of a style as it reads and stores them under uid and theme. A pair
// already stored is skipped, so the first style read for it wins.
TEST_F(ThemeFontsTest, AThemesStylesAreReadWithTheirStatesFirstAndEachUidOnce) {
  box.LoadThemeFontStyles(
      "<?xml version=\"1.0\"?>\n<Theme><Name>Carbon</Name><Styles>\n"
      // States set bold and colour; the style's own font fills the rest.
      "<Style uid=\"4\" Name=\"Title\"><States><State Name=\"Up\"><Font><IsBold>true</IsBold>"
      "<Color>#80ff8800</Color></Font></State></States>"
      "<Font Type=\"Font\"><Name>Verdana</Name><IsBold>false</IsBold><IsItalic>false</IsItalic><Size>18</Size>"
      "<Color>#000000</Color><HorizontalAlign>Center</HorizontalAlign><VerticalAlign>Middle</VerticalAlign>"
      "<AntiAliasing>true</AntiAliasing><Orientation>0</Orientation><Rotation>90</Rotation>"
      "<IsUnderline>true</IsUnderline></Font></Style>\n"
      "<Style uid=\"9\" Name=\"Body\"><Font Type=\"Font\"><Name>Arial</Name><Color>#ffaabbcc</Color>"
      "<Size>12</Size></Font></Style>\n"
      // The same uid again: dropped, and its texts stay for the next style.
      "<Style uid=\"9\" Name=\"Again\"><Font Type=\"Font\"><Name>Courier</Name><IsItalic>true</IsItalic>"
      "</Font></Style>\n"
      "<Style uid=\"11\" Name=\"Note\"><Font Type=\"Font\"><Name>Tahoma</Name><Size>10</Size></Font></Style>\n"
      "</Styles></Theme>");
  EXPECT_TRUE(log.empty());
  // The text holds four Style elements, but uid 9 occurs twice.
  ASSERT_EQ(box.m_fontStyles.size(), 3u);
  // Bold is the "true" of the state, not the "false" of the style's own font. The colour is the
  // state's too: #80ff8800 loses its first two digits and goes to upper case, giving #FF8800.
  ExpectStyle(box.m_fontStyles[0], {4, "Carbon", "Title", "Verdana", "true", "false", "18", "#FF8800", "Center", "true",
                                    "Middle", "true", "0", "90"});
  ExpectStyle(box.m_fontStyles[1], {9, "Carbon", "Body", "Arial", "", "", "12", "#AABBCC", "", ""});
  // Note has no IsItalic of its own; the "true" is left over from the dropped style before it. Its
  // face and size are its own and replace what was left.
  ExpectStyle(box.m_fontStyles[2], {11, "Carbon", "Note", "Tahoma", "", "true", "10", "", "", ""});
  // A second theme with the same uids is its own; the same theme again adds nothing.
  box.LoadThemeFontStyles(
      "<Theme><Name>Ivory</Name><Styles><Style uid=\"4\" Name=\"Title\"><Font>"
      "<Name>Georgia</Name></Font></Style></Styles></Theme>");
  // Uid 4 of Carbon is already stored, so "Other" is ignored and the count below is 3 plus the one
  // from Ivory.
  box.LoadThemeFontStyles(
      "<Theme><Name>Carbon</Name><Styles><Style uid=\"4\" Name=\"Title\"><Font>"
      "<Name>Other</Name></Font></Style></Styles></Theme>");
  ASSERT_EQ(box.m_fontStyles.size(), 4u);
  EXPECT_EQ(box.FindFontStyle(4, "Ivory")->face, "Georgia");
  EXPECT_EQ(box.FindFontStyle(4, "Carbon")->face, "Verdana");
  // Theme names are compared with regard to case.
  EXPECT_EQ(box.FindFontStyle(4, "carbon"), nullptr);
  // In spite of its name the method returns the uid and not the position: Note stands at position
  // 2, but the answer is 11. No match gives -1.
  EXPECT_EQ(box.FindFontStyleIndex(Keyed(11, "Carbon")), 11);
  EXPECT_EQ(box.FindFontStyleIndex(Keyed(11, "Ivory")), -1);
  // A copy is cleared, so the stored style stays as it was.
  Style cleared = box.m_fontStyles[0];
  CFlashContainer::ClearFontStyle(cleared);
  ExpectStyle(cleared, {});
}

// The second line opens Style but closes Styles, which is where the parser gives up. The theme
// name on the first line has been well formed, yet no style is stored. The whole message is
// compared, so the row and column are part of what is checked.
TEST_F(ThemeFontsTest, AThemeTextThatDoesNotParseIsLoggedWithWhereItFailsAndAddsNothing) {
  box.LoadThemeFontStyles("<Theme><Name>Carbon</Name>\n<Styles><Style uid=\"1\"></Styles></Theme>");
  EXPECT_TRUE(box.m_fontStyles.empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Error reading end tag.. Examine code at Row=2 , Col=31.");
}

// The styles are read from each file, cut or not. A file is cut only if it names the family and
// has a Library element: the first entry of the library stays, and what follows it there, elements
// after the library and text after the root element go. The path returned is the one passed in.
TEST_F(ThemeFontsTest, AFontLibraryNamingArialUnicodeIsCutToItsFirstFontAndTheOriginalKept) {
  qvtest::TempDir dir;
  const std::string styles =
      "<Name>Slate</Name><Styles><Style uid=\"2\" Name=\"Big\"><Font><Name>Sans</Name><Size>30</Size></Font>"
      "</Style></Styles>";
  // In uni.xml the first entry is a FontName, so the family's own entry goes. In classes.xml that
  // entry is the first and stays, and only Extra is dropped. The file open.xml names the family
  // but has no Library, so it is left alone.
  const struct {
    const char* file;
    std::string text;
    std::string rewritten;  // empty: left alone
  } cases[] = {
      {"plain.xml",
       "<Theme>" + styles +
           "<Fonts><Library><FontName displayName=\"A\">a</FontName></Library></Fonts>"
           "</Theme>",
       ""},
      {"uni.xml",
       "<Theme>" + styles +
           "<Fonts><Library><FontName displayName=\"A\">a</FontName><FontName displayName=\"B\">b"
           "</FontName><FontClasses FontFamily=\"Arial Unicode MS\"/></Library></Fonts></Theme>\r\ntrailing",
       "<Theme>" + styles + "<Fonts><Library><FontName displayName=\"A\">a</FontName></Library></Fonts></Theme>"},
      {"classes.xml",
       "<Theme>" + styles +
           "<Fonts><Library><FontClasses FontFamily=\"Arial Unicode MS\"/></Library><Extra/></Fonts>"
           "</Theme>",
       "<Theme>" + styles + "<Fonts><Library><FontClasses FontFamily=\"Arial Unicode MS\"/></Library></Fonts></Theme>"},
      {"open.xml", "<Theme>" + styles + "<Fonts><FontClasses FontFamily=\"Arial Unicode MS\"/></Fonts></Theme>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each file carries the same style, uid 2 of Slate. Without clearing, the styles of the first
    // file would satisfy the checks for the later ones.
    box.m_fontStyles.clear();
    page.calls.clear();
    const std::string path = dir.file(c.file);
    // Written in binary so that the "\r\n" in uni.xml reaches the file unchanged and the kept
    // original can be compared with it.
    std::ofstream(path, std::ios::binary) << c.text;
    EXPECT_EQ(box.TrimThemeFontLibrary(path.c_str()), path.c_str());
    ASSERT_EQ(box.m_fontStyles.size(), 1u);
    EXPECT_EQ(box.m_fontStyles[0].size, "30");
    // The original is kept beside the cut file, with "_original" before the extension: uni.xml
    // gives uni_original.xml.
    std::string original = path;
    original.replace(original.find(".xml"), 4, "_original.xml");
    if (c.rewritten.empty()) {
      EXPECT_EQ(Read(path), c.text);
      EXPECT_FALSE(std::filesystem::exists(original));
      // A file that is left alone must not report the page as modified.
      EXPECT_TRUE(page.calls.empty());
    } else {
      EXPECT_EQ(Read(path), c.rewritten);
      EXPECT_EQ(Read(original), c.text);
      // Counting leaves room for other page calls, but the page is marked as modified exactly once
      // per cut file.
      EXPECT_EQ(std::count(page.calls.begin(), page.calls.end(), "modified"), 1);
    }
  }
  EXPECT_TRUE(log.empty());
  // A missing file adds one log entry that carries the system's reason; no style check follows,
  // since nothing could be read.
  box.TrimThemeFontLibrary(dir.file("missing.xml").c_str());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Theme file " + dir.file("missing.xml") + " cannot be read: No such file or directory");
}

// The fonts a theme names go to the page's resources each once: the font
// library's display names, else its font families.
TEST_F(ThemeFontsTest, AThemesFontNamesAreListedAmongThePagesResourcesEachOnce) {
  qvtest::TempDir dir;
  // In names.xml the second Sans is skipped, and Mono is not listed because display names were
  // found. In families.xml there are none, so the families count, inside the library and beside
  // it, in the order of their first mention.
  const struct {
    const char* file;
    std::string text;
    std::vector<std::string> fonts;
  } cases[] = {
      {"names.xml",
       "<Theme><Fonts><Library><FontName displayName=\"Sans\">s</FontName><FontName displayName=\"Serif\">r"
       "</FontName><FontName displayName=\"Sans\">t</FontName><FontClasses FontFamily=\"Mono\"/></Library></Fonts>"
       "</Theme>",
       {"font Sans", "font Serif"}},
      {"families.xml",
       "<Theme><Fonts><Library><FontClasses FontFamily=\"Mono\"></FontClasses></Library><FontClasses "
       "FontFamily=\"Wide\"></FontClasses><FontClasses FontFamily=\"Mono\"></FontClasses></Fonts></Theme>",
       {"font Mono", "font Wide"}},
      {"none.xml", "<Theme><Styles/></Theme>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    page.calls.clear();
    std::ofstream(dir.file(c.file), std::ios::binary) << c.text;
    // The method takes a theme's name, not a path; the page's list of installed themes turns one
    // into the other.
    page.installed = {{c.file, dir.file(c.file)}};
    box.AddThemeFontsToResources(c.file);
    EXPECT_EQ(page.calls, c.fonts);
  }
  EXPECT_TRUE(log.empty());
  // A theme not installed gives nothing; an installed file that is gone is
  // logged with the system's reason.
  page.calls.clear();
  box.AddThemeFontsToResources("Other.xml");
  page.installed = {{"Gone.xml", dir.file("gone.xml")}};
  box.AddThemeFontsToResources("Gone.xml");
  EXPECT_TRUE(page.calls.empty());
  // The comparison is with the whole log, so it also shows that the theme not installed was passed
  // over without an entry.
  EXPECT_EQ(log, std::vector<std::string>{"Theme file " + dir.file("gone.xml") +
                                          " cannot be read: No such file or directory"});
}

using ContainerThemeTest = AttachedContainerTest;

namespace {

// Builds the expected hand-over with the same FormatRequest the container uses, so the cases check
// what is sent and not how a request is written. The themes text has to end with its own line
// break.
std::string ThemesRequest(const std::string& themes) {
  return CFlashContainer::FormatRequest(
             "Set_Object_XML",
             {CFlashContainer::Arg::Text("SetDefaultThemes"),
              CFlashContainer::Arg::Text(("<Properties>\n<Themes>\n" + themes + "</Themes>\n</Properties>").c_str()),
              CFlashContainer::Arg::Number(0)})
      .str();
}

}  // namespace

// A theme the container lacks joins the project's list, has its font
// library read and its fonts listed, and goes to the container alone,
// under its place in the list; the project theme is named with it.
TEST_F(ContainerThemeTest, AThemeTheContainerLacksJoinsTheProjectAndGoesToTheContainerAlone) {
  qvtest::TempDir dir;
  const std::string ivory = dir.file("Ivory.xml");
  std::ofstream(ivory, std::ios::binary)
      << "<Theme><Name>Ivory</Name><Styles><Style uid=\"3\" Name=\"Head\"><Font><Name>Georgia</Name></Font></Style>"
         "</Styles><Fonts><Library><FontName displayName=\"Georgia\">g</FontName></Library></Fonts></Theme>";
  // Ivory points to a real file and Carbon to a path that does not exist, which later yields the
  // two log entries.
  page.installed = {{"Carbon.xml", "/themes/Carbon.xml"}, {"Ivory.xml", ivory}};
  box.m_bPageLoaded = 1;
  // On a loaded page the container is first asked which themes it holds. This is its answer, which
  // names only Carbon, so Ivory has to be handed over.
  control.replies = {"<array><string>0</string><string>Carbon</string></array>"};
  // 9 is not among the expected results, so the check shows that the method sets the result
  // itself.
  int result = 9;
  EXPECT_EQ(box.AddProjectThemeToContainer("Ivory.xml", result), 1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(page.themes, (std::vector<std::string>{"Carbon.xml", "Slate.xml", "Ivory.xml"}));
  // The theme is appended before its fonts are listed. Its place in the list becomes the uid:
  // after Carbon and Slate it is entry 2.
  EXPECT_EQ(page.calls, (std::vector<std::string>{"append theme Ivory.xml", "font Georgia"}));
  ASSERT_EQ(box.m_fontStyles.size(), 1u);
  EXPECT_EQ(box.m_fontStyles[0].face, "Georgia");
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{CFlashContainer::FormatRequest("GetLoadedThemeIDsAndName", {}).str(),
                                      ThemesRequest("<Theme uid=\"2\" Type=\"Theme\">\n<Name>Ivory.xml</Name>\n<Path>" +
                                                    ivory + "</Path>\n</Theme>\n")}));
  // The project theme goes with the line that names it.
  page.calls.clear();
  control.replies.clear();
  // On a page that is not loaded the question about loaded themes is left out, so the hand-over is
  // the only request. With no reply arranged it counts as accepted.
  box.m_bPageLoaded = 0;
  EXPECT_EQ(box.AddProjectThemeByIndex(0), 1);
  // The append call is made although Carbon.xml is already in the project's list. No font is
  // listed, because the file cannot be read, but the theme is still handed over.
  EXPECT_EQ(page.calls, std::vector<std::string>{"append theme Carbon.xml"});
  EXPECT_EQ(Sent(), std::vector<std::string>{ThemesRequest(
                        "<ProjectTheme>0</ProjectTheme>\n<Theme uid=\"0\" Type=\"Theme\">\n<Name>Carbon.xml</Name>\n"
                        "<Path>/themes/Carbon.xml</Path>\n</Theme>\n")});
  // Read for its font library, then for its font names.
  const std::string missing = "Theme file /themes/Carbon.xml cannot be read: No such file or directory";
  EXPECT_EQ(log, (std::vector<std::string>{missing, missing}));
}

// What is not handed over: a theme the container has while subpages are
// being sent, an index of none, a page without document, a project
// without its properties, a theme not installed, a refused hand-over.
TEST_F(ContainerThemeTest, AThemeIsNotHandedOverWhenThereIsNothingToDoOrItCannotBe) {
  page.installed = {{"Carbon.xml", "/themes/Carbon.xml"}};
  std::vector<std::string> boxes;
  // The presenter catches message boxes that would otherwise wait for a user. It refers to the
  // local list, so the old one has to be put back before the test returns; the checks in between
  // are EXPECTs because an ASSERT would return early.
  auto old = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    boxes.push_back(r.text.str());
    return IDOK;
  });
  // A theme already held returns 1 with result 0: nothing had to be done. The failures return 0,
  // with result 0 when the page has no document and -1 in the other three. Slate.xml is in the
  // project's list but not installed, so it fails before a request is sent.
  const struct {
    const char* what;
    std::function<void()> arrange;
    const char* theme;
    int returned, result;
    std::vector<std::string> sent;
  } cases[] = {
      {"held while subpages are sent",
       [&] {
         box.m_bPageLoaded = 1;
         box.m_bSubpageSendPhase = 1;
         control.replies = {"<array><string>0</string><string>Carbon</string></array>"};
       },
       "Carbon.xml",
       1,
       0,
       {CFlashContainer::FormatRequest("GetLoadedThemeIDsAndName", {}).str()}},
      {"no document", [&] { page.document = false; }, "Carbon.xml", 0, 0, {}},
      {"no project properties", [&] { page.projectProperties = false; }, "Carbon.xml", 0, -1, {}},
      {"not installed", [] {}, "Slate.xml", 0, -1, {}},
      {"refused",
       [&] { control.replies = {"Fail"}; },
       "Carbon.xml",
       0,
       -1,
       {ThemesRequest("<ProjectTheme>0</ProjectTheme>\n<Theme uid=\"0\" Type=\"Theme\">\n<Name>Carbon.xml</Name>\n"
                      "<Path>/themes/Carbon.xml</Path>\n</Theme>\n")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The defaults are put back before arrange runs, so each case changes only the conditions it
    // names.
    box.m_bPageLoaded = box.m_bSubpageSendPhase = 0;
    page.document = page.projectProperties = true;
    control.replies.clear();
    c.arrange();
    int result = 9;
    EXPECT_EQ(box.AddProjectThemeToContainer(c.theme, result), c.returned);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Sent(), c.sent);
  }
  EXPECT_EQ(box.AddProjectThemeByIndex(-1), 0);
  EXPECT_TRUE(Sent().empty());
  qv::ui::SetMessageBoxPresenter(old);
  // The whole list is compared: the case without project properties is the one that shows a box,
  // and the other failures stay quiet towards the user.
  EXPECT_EQ(boxes, std::vector<std::string>{"Error! Project properties were not created."});
  EXPECT_EQ(std::count(log.begin(), log.end(), "Could not add theme"), 1);
}

}  // namespace
