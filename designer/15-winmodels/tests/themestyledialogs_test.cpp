// The theme style pages' small dialogs over the styles of a theme: the
// frame and state styles previewed on the caret style as they change and
// put back exactly by Cancel, OK giving the values to every selected
// style, the alignment's start values and what OK writes, and the text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvthemes/theme.h"
#include "qvthemes/themelibpages.h"
#include "qvthemes/themepage.h"
#include "qvwinmodels/themestyledialogs.h"

namespace {

using qv::themes::CThemeStylePageModel;
using qv::windows::CThemeFrameStyleDlg;
using qv::windows::CThemeGraphAlignDlg;
using qv::windows::CThemeStateStyleDlg;

// SetUp only opens the panel database, so each test calls Make with its panel before it touches
// the theme or the page. A test that needs other panels opens their database first.
class ThemeStyleDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK); }
  // A theme of the panel type's default styles and two more buttons, on
  // the page with the buttons selected.
  void Make(const char* panel) {
    // A fatal check in here ends Make only; the calling test runs on with whatever has been set up
    // so far.
    ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel;
    theme.SetPanelTypeName(panel);
    theme.SetName("Alpha");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    for (const char* name : {"Blue", "Copper"})
      ASSERT_NE(theme.CreateStyle(theme.FindObjectType("Button"), name, TRUE), nullptr) << name;
    // The theme gets its styles before the page is rebuilt and the selection is set, so the names
    // selected below exist by then.
    page.SetTheme(&theme);
    page.SetPanelType(panel);
    page.Rebuild();
    // The second argument is the caret style. Previews go to Blue alone, while OK reaches both
    // selected styles.
    page.SetSelection({{"Button", "Blue"}, {"Button", "Copper"}}, {"Button", "Blue"});
  }
  // The style's first inactive state, or null for a name the theme lacks. Many tests use the
  // result unchecked and rely on Make having created both styles.
  CDrawObjPropState* Look(const char* style) {
    CDrawObj* found = theme.FindStyle("Button", style);
    return found ? found->GetInactivePropState(0) : nullptr;
  }

  // Declared before the page, which is given its address, so the theme is destroyed after the
  // page.
  CTheme theme;
  CThemeStylePageModel page;
  // Counts the calls of onPreview over the whole test; a second dialog on the same counter would
  // add to it.
  int previews = 0;
};

TEST_F(ThemeStyleDialogsTest, TheFrameStyleIsPreviewedOnTheCaretStyleAndCancelPutsItBack) {
  Make("QV-3500");
  CDrawObjPropState* blue = Look("Blue");
  ASSERT_NE(blue, nullptr);
  ASSERT_TRUE(theme.FindStyle("Button", "Blue")->SupportsFrameStyle());
  // Known values go into the style before Open, which takes its start values from there, and they
  // differ from those chosen below, so that a preview and its undoing both show.
  blue->SetFrameWidth(2);
  blue->SetFrameStyle(0);
  blue->SetFrameStyleContrast(50);
  CThemeFrameStyleDlg dialog(page);
  dialog.onPreview = [&] { ++previews; };
  dialog.Open();
  EXPECT_EQ(dialog.GetThickness(), 2);
  EXPECT_EQ(dialog.GetStyle(), 0);
  EXPECT_EQ(dialog.GetContrast(), 50);
  dialog.OnSelchangeStyle(1);
  dialog.OnContrastMoved(80);  // snaps to 75
  EXPECT_EQ(blue->GetFrameStyle(), 1);
  EXPECT_EQ(blue->GetFrameStyleContrast(), 75);
  // One for the style and one for the contrast; opening the dialog shows none.
  EXPECT_EQ(previews, 2);
  // The other selected style changes only on OK.
  EXPECT_NE(Look("Copper")->GetFrameStyle(), 1);
  dialog.Cancel();
  EXPECT_EQ(blue->GetFrameWidth(), 2);
  EXPECT_EQ(blue->GetFrameStyle(), 0);
  EXPECT_EQ(blue->GetFrameStyleContrast(), 50);
  // Cancel puts three values back but shows the result once.
  EXPECT_EQ(previews, 3);

  // Style1 is one of the theme's default styles and is not selected. Its frame is noted before the
  // second dialog opens, to prove afterwards that OK left it alone.
  const int unselected = theme.FindStyle("Button", "Style1")->GetInactivePropState(0)->GetFrameStyle();
  CThemeFrameStyleDlg again(page);
  again.Open();
  again.OnSelchangeStyle(2);
  again.OK();
  for (const char* style : {"Blue", "Copper"}) EXPECT_EQ(Look(style)->GetFrameStyle(), 2) << style;
  // The thickness is kept; a style not selected keeps its frame.
  EXPECT_EQ(Look("Blue")->GetFrameWidth(), 2);
  EXPECT_EQ(theme.FindStyle("Button", "Style1")->GetInactivePropState(0)->GetFrameStyle(), unselected);
}

TEST_F(ThemeStyleDialogsTest, AShadedStateStyleOnPanelCodeOneIsRectangularAndCancelPutsTheShapeBack) {
  // The theme tests' panel of code 1 with buttons.
  ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/05-themes/data/devices"), PNL_OK);
  Make("THEME-PLAIN");
  CDrawObj* blue = theme.FindStyle("Button", "Blue");
  ASSERT_NE(blue, nullptr);
  // The shape belongs to the style object, while style, contrast and depth belong to its state.
  // Cancel therefore has to put values back in two places.
  blue->m_nShape = 3;
  CDrawObjPropState* look = Look("Blue");
  look->SetStyle(0);
  look->SetStyleContrast(50);
  look->SetStyleDepth(2);
  CThemeStateStyleDlg dialog(page);
  dialog.onPreview = [&] { ++previews; };
  dialog.Open();
  EXPECT_EQ(dialog.GetStyle(), 0);
  EXPECT_EQ(dialog.GetContrast(), 50);
  EXPECT_EQ(dialog.GetDepth(), 2);
  dialog.OnSelchangeStyle(1);
  // Choosing style 1 turns shape 3 into shape 0 at once, in the preview and not only on OK.
  EXPECT_EQ(blue->m_nShape, 0);
  // A lower bound only: the test leaves open how many previews the change of style and shape
  // takes.
  EXPECT_GE(previews, 1);
  dialog.Cancel();
  EXPECT_EQ(blue->m_nShape, 3);
  EXPECT_EQ(look->GetStyle(), 0);
  EXPECT_EQ(look->GetStyleContrast(), 50);
  EXPECT_EQ(look->GetStyleDepth(), 2);
}

TEST_F(ThemeStyleDialogsTest, TheStateStyleGoesToEverySelectedStyleOnOk) {
  Make("QV-3500");
  ASSERT_TRUE(theme.FindStyle("Button", "Blue")->SupportsStateStyle());
  CThemeStateStyleDlg dialog(page);
  dialog.Open();
  dialog.OnSelchangeStyle(1);
  dialog.OK();
  // Copper was not the caret style, so it gets its value from OK.
  for (const char* style : {"Blue", "Copper"}) EXPECT_EQ(Look(style)->GetStyle(), 1) << style;
}

TEST_F(ThemeStyleDialogsTest, TheAlignmentStartsAtOneStylesPictureAndOkGivesPositionAndEdgeOnly) {
  Make("QV-3500");
  ASSERT_TRUE(theme.FindStyle("Button", "Blue")->SupportsGraphicAlignment());
  for (const char* style : {"Blue", "Copper"}) {
    // Each value differs from what the dialog shows for several styles (4, inner edge, no
    // offsets), so values taken from Blue by mistake would be noticed.
    Look(style)->SetGraphicSector(0);
    Look(style)->SetInsideFrame(FALSE);
    Look(style)->SetImageOffsetX(5);
    Look(style)->SetImageOffsetY(6);
  }
  // Several styles: the middle, the inner edge, no offsets.
  CThemeGraphAlignDlg several(page);
  several.Open();
  EXPECT_EQ(several.GetPosition(), 4);
  EXPECT_TRUE(several.IsInnerEdge());
  EXPECT_EQ(several.GetOffsetX(), 0);
  // One: its own.
  page.Select("Button", "Blue");
  CThemeGraphAlignDlg one(page);
  one.Open();
  EXPECT_EQ(one.GetPosition(), 0);
  EXPECT_FALSE(one.IsInnerEdge());
  EXPECT_EQ(one.GetOffsetX(), 5);
  EXPECT_EQ(one.GetOffsetY(), 6);
  EXPECT_EQ(one.GetPositionName(), "Upper Left");

  page.SetSelection({{"Button", "Blue"}, {"Button", "Copper"}}, {"Button", "Blue"});
  // The positions run from 0 at the upper left to 8, and the button ids run in step with them: the
  // first id plus 8 is position 8.
  several.OnPositionChosen(CThemeGraphAlignDlg::kFirstPositionId + 8);
  several.OK();
  for (const char* style : {"Blue", "Copper"}) {
    EXPECT_EQ(Look(style)->GetGraphicSector(), 8) << style;
    // The edge was never chosen in this dialog. TRUE is its start value for several styles, and OK
    // writes it over the FALSE set above.
    EXPECT_TRUE(Look(style)->IsInsideFrame()) << style;
    // The dialog showed the offset 0, yet the styles keep their own 5 and 6: OK does not write
    // offsets.
    EXPECT_EQ(Look(style)->GetImageOffsetX(), 5) << style;
    EXPECT_EQ(Look(style)->GetImageOffsetY(), 6) << style;
  }
}

TEST_F(ThemeStyleDialogsTest, TheTextStartsAtOneStylesTextAndGoesIntoEverySelectedStyle) {
  Make("QV-3500");
  Look("Blue")->SetText("Lobby");
  // Two styles are selected, so the start is empty although the caret style has a text.
  EXPECT_EQ(page.GetTextStart(), "");
  page.Select("Button", "Blue");
  EXPECT_EQ(page.GetTextStart(), "Lobby");
  // The caret is on Copper this time, and Blue must still receive the text. No dialog is involved:
  // the page model writes it directly.
  page.SetSelection({{"Button", "Blue"}, {"Button", "Copper"}}, {"Button", "Copper"});
  page.SetText("Hall");
  for (const char* style : {"Blue", "Copper"}) EXPECT_EQ(Look(style)->GetText(), "Hall") << style;
}

TEST_F(ThemeStyleDialogsTest, TheTextAlignmentIsPreviewedAndOkGivesItToEverySelectedStyle) {
  Make("QV-3500");
  for (const char* style : {"Blue", "Copper"}) Look(style)->SetTextSector(4);
  qv::windows::CThemeTextAlignDlg dialog(page);
  dialog.onPreview = [&] { ++previews; };
  dialog.Open();
  EXPECT_EQ(dialog.GetAlignment(), 4);
  // The grid marks the current place with an X and leaves the button empty once another place is
  // chosen.
  EXPECT_EQ(dialog.GetButtonText(4), "X");
  // The place is named under the grid as the text page names it.
  EXPECT_EQ(dialog.GetLabel(), "Middle Center");
  dialog.Choose(6);
  EXPECT_EQ(Look("Blue")->GetTextSector(), 6);
  EXPECT_EQ(Look("Copper")->GetTextSector(), 4);
  EXPECT_EQ(dialog.GetLabel(), "Lower Left");
  EXPECT_EQ(dialog.GetButtonText(4), "");
  // The places are 0 to 8, so 9 is refused and place, label and style stay as they were.
  dialog.Choose(9);  // no such place
  EXPECT_EQ(dialog.GetAlignment(), 6);
  EXPECT_EQ(dialog.GetLabel(), "Lower Left");
  dialog.Cancel();
  EXPECT_EQ(Look("Blue")->GetTextSector(), 4);
  // The same dialog is used on after Cancel; this choice starts from the value put back.
  dialog.Choose(2);
  dialog.OK();
  for (const char* style : {"Blue", "Copper"}) EXPECT_EQ(Look(style)->GetTextSector(), 2) << style;
  // Choosing 6, Cancel and choosing 2 show one preview each. The refused 9 and OK show none.
  EXPECT_EQ(previews, 3);
}

TEST_F(ThemeStyleDialogsTest, TheTextStyleIsPreviewedAndCancelPutsAllFourValuesBack) {
  Make("QV-3500");
  CDrawObjPropState* blue = Look("Blue");
  blue->SetTextStyle(0);
  blue->SetFringe(0);
  blue->SetFringeColor(RGB(1, 2, 3));
  blue->SetTextContrast(50);
  qv::windows::CThemeTextStyleDlg dialog(page);
  dialog.Open();
  // Effect 0 has no contrast to set; Raised switches the control on.
  EXPECT_FALSE(dialog.IsContrastEnabled());
  dialog.ChooseEffect(3);  // Raised
  EXPECT_TRUE(dialog.IsContrastEnabled());
  dialog.SetFringed(TRUE);
  dialog.SetFringeColour(RGB(9, 8, 7));
  // The contrast goes to the nearest step of 25: 90 is 10 away from 100 but 15 away from 75. In
  // the frame dialog 80 becomes 75 in the same way.
  dialog.MoveContrast(90);  // snaps to 100
  EXPECT_EQ(blue->GetTextStyle(), 3);
  EXPECT_EQ(blue->GetFringe(), 1);
  EXPECT_EQ(blue->GetFringeColor(), RGB(9, 8, 7));
  EXPECT_EQ(blue->GetTextContrast(), 100);
  dialog.Cancel();
  EXPECT_EQ(blue->GetTextStyle(), 0);
  EXPECT_EQ(blue->GetFringe(), 0);
  EXPECT_EQ(blue->GetFringeColor(), RGB(1, 2, 3));
  EXPECT_EQ(blue->GetTextContrast(), 50);
  qv::windows::CThemeTextStyleDlg again(page);
  again.Open();
  again.ChooseEffect(4);
  again.OK();
  for (const char* style : {"Blue", "Copper"}) EXPECT_EQ(Look(style)->GetTextStyle(), 4) << style;
}

// The theme's text style offers what the text style page offers for the
// style on its panel: an effect other than "Aliased" takes the fringe away
// and the box cannot be checked until "Aliased" is chosen again.
TEST_F(ThemeStyleDialogsTest, TheTextStyleFollowsTheRulesOfTheTextStylePage) {
  Make("QV-3500");
  CDrawObjPropState* blue = Look("Blue");
  ASSERT_NE(blue, nullptr);
  blue->SetTextStyle(0);
  blue->SetFringe(1);
  qv::windows::CThemeTextStyleDlg dialog(page);
  dialog.Open();
  std::vector<std::string> effects;
  for (const CString& name : dialog.GetEffects()) effects.push_back(name.GetString());
  // An effect's number is its place in this list, so 2 is Embossed, 3 is Raised and 4 is Shadow.
  EXPECT_EQ(effects, (std::vector<std::string>{"Aliased", "Anti-Aliased", "Embossed", "Raised", "Shadow"}));
  EXPECT_TRUE(dialog.Control(dialog.kFringed).enabled);
  EXPECT_TRUE(dialog.Control(dialog.kFringeColour).enabled);
  EXPECT_EQ(dialog.GetValues().fringe, 1);
  dialog.ChooseEffect(2);  // Embossed
  EXPECT_EQ(blue->GetTextStyle(), 2);
  // The fringe is taken from the style itself during the preview, not merely greyed in the dialog.
  EXPECT_EQ(blue->GetFringe(), 0);
  EXPECT_FALSE(dialog.Control(dialog.kFringed).enabled);
  EXPECT_FALSE(dialog.Control(dialog.kFringeColour).enabled);
  EXPECT_TRUE(dialog.IsContrastEnabled());
  // A number past the five effects leaves the current one in place.
  dialog.ChooseEffect(9);  // no such effect
  EXPECT_EQ(dialog.GetEffect(), 2);
  dialog.ChooseEffect(0);
  EXPECT_TRUE(dialog.Control(dialog.kFringed).enabled);
  // Fringe and contrast take turns: with Aliased the fringe can be set and the contrast cannot,
  // with Embossed it is the other way round.
  EXPECT_FALSE(dialog.IsContrastEnabled());
  dialog.Cancel();
  EXPECT_EQ(blue->GetTextStyle(), 0);
  // The fringe was cleared by the rule and not by the user, but Cancel brings it back all the
  // same.
  EXPECT_EQ(blue->GetFringe(), 1);
}

TEST_F(ThemeStyleDialogsTest, TheControlStyleIsPreviewedAndOkKeepsTheExtrudedRadiusRule) {
  Make("QV-3500");
  CDrawObj* blue = theme.FindStyle("Button", "Blue");
  CDrawObj* copper = theme.FindStyle("Button", "Copper");
  ASSERT_TRUE(blue->SupportsStyle());
  // Shape 3 and radius 5 matter only for the extruded rule at the end, where the radius drops from
  // 5 to 2.
  for (CDrawObj* style : {blue, copper}) {
    style->m_nStyle = 0;
    style->m_bAliased = 1;
    style->m_nShape = 3;
    style->m_nCornerRadius = 5;
  }
  qv::windows::CThemeObjStyleDlg dialog(page);
  dialog.onPreview = [&] { ++previews; };
  dialog.Open();
  EXPECT_EQ(dialog.GetValues().style, 0);
  EXPECT_EQ(dialog.StyleList().GetEntries(), (std::vector<CString>{"None", "Shadow", "Extruded"}));
  EXPECT_TRUE(dialog.StyleList().IsEnabled());
  EXPECT_TRUE(dialog.AreAliasRadiosEnabled());
  dialog.ChooseStyle(1);
  EXPECT_EQ(blue->m_nStyle, 1);
  // The preview reaches the caret style only.
  EXPECT_EQ(copper->m_nStyle, 0);
  // An anti-aliased face takes the first style, and the list is locked.
  dialog.SetAliased(FALSE);
  EXPECT_EQ(blue->m_bAliased, 0);
  EXPECT_EQ(blue->m_nStyle, 0);
  EXPECT_FALSE(dialog.StyleList().IsEnabled());
  EXPECT_EQ(dialog.StyleList().GetSelection(), 0);
  // Refused while the list is locked, so the style stays 0 and no preview is shown.
  dialog.ChooseStyle(2);
  EXPECT_EQ(blue->m_nStyle, 0);
  dialog.Cancel();
  EXPECT_EQ(blue->m_nStyle, 0);
  EXPECT_EQ(blue->m_bAliased, 1);
  // The style, the aliasing and Cancel, one each.
  EXPECT_EQ(previews, 3);
  // Extruded on a radius shape of panel code 3: radius 2 for each.
  qv::windows::CThemeObjStyleDlg again(page);
  again.Open();
  again.ChooseStyle(2);
  again.OK();
  for (CDrawObj* style : {blue, copper}) {
    EXPECT_EQ(style->m_nStyle, 2);
    EXPECT_EQ(style->m_nCornerRadius, 2);
  }
}

TEST_F(ThemeStyleDialogsTest, TheControlStyleOffersNoAliasingChoiceOnAPanelWithoutIt) {
  Make("FENNIK-PHONE");
  CDrawObj* blue = theme.FindStyle("Button", "Blue");
  ASSERT_NE(blue, nullptr);
  ASSERT_TRUE(blue->SupportsStyle());
  blue->m_nStyle = 1;
  // Stored as not aliased on purpose: the dialog has to show 1 for this panel whatever the style
  // holds.
  blue->m_bAliased = 0;
  qv::windows::CThemeObjStyleDlg dialog(page);
  dialog.onPreview = [&] { ++previews; };
  dialog.Open();
  // The panel draws its faces aliased: the radios are greyed, the face
  // shows aliased and keeps its style.
  EXPECT_FALSE(dialog.AreAliasRadiosEnabled());
  EXPECT_EQ(dialog.GetValues().aliased, 1);
  EXPECT_EQ(dialog.GetValues().style, 1);
  EXPECT_TRUE(dialog.StyleList().IsEnabled());
  dialog.SetAliased(FALSE);
  EXPECT_EQ(dialog.GetValues().aliased, 1);
  // Neither opening the dialog nor the refused switch shows a preview, so the corrected value is
  // not yet passed on.
  EXPECT_EQ(previews, 0);
  dialog.ChooseStyle(2);
  EXPECT_EQ(blue->m_nStyle, 2);
  // The first accepted change writes the whole set of values, so the aliasing that was corrected
  // on opening arrives together with the style.
  EXPECT_EQ(blue->m_bAliased, 1);
  dialog.OK();
  // OK carries the corrected aliasing to the other selected style too.
  EXPECT_EQ(theme.FindStyle("Button", "Copper")->m_bAliased, 1);
  EXPECT_EQ(theme.FindStyle("Button", "Copper")->m_nStyle, 2);
}

TEST_F(ThemeStyleDialogsTest, TheGraphicDialogKeepsApplyOffForTheSameGraphicAndReadsTheTypeFromTheSettings) {
  Make("QV-3500");
  Look("Blue")->SetImageName("Wood.bmp");
  page.Select("Button", "Blue");
  qv::windows::CThemeResDlg dialog(page, 128);
  dialog.Open();
  EXPECT_EQ(dialog.GetSelectedName(), "Wood.bmp");
  EXPECT_FALSE(dialog.IsListEnabled());  // the theme has no graphics
  // The name differs from the style's own only in case, which counts as the same graphic and
  // leaves nothing to apply.
  dialog.Choose("WOOD.BMP");
  EXPECT_FALSE(dialog.IsApplyEnabled());
  dialog.Choose("Stone.bmp");
  EXPECT_TRUE(dialog.IsApplyEnabled());
  // A type above the seven is the last, all graphic files.
  const std::string ini = ::testing::TempDir() + "themeres-settings.ini";
  WritePrivateProfileString("Graphics", "TypeIndex", "9", ini.c_str());
  // The index counts from 1, as in the Windows file dialog, and the stored 9 is cut down to the
  // last type, 7.
  EXPECT_EQ(dialog.GetBrowseFilterIndex(ini.c_str()), 7);
  // 21 characters cover the first type's description and its separator; the rest of the filter is
  // not compared here.
  EXPECT_EQ(dialog.GetBrowseFilter().Left(21), "Bitmap Files (*.BMP)|");
  // One call does three things: it stores the chosen type, stores the file's folder and selects
  // the graphic by its bare file name.
  dialog.Browsed("/pictures/Stone.png", 5, ini.c_str());
  EXPECT_EQ(GetPrivateProfileInt("Graphics", "TypeIndex", 0, ini.c_str()), 5u);
  char folder[261] = {};
  GetPrivateProfileString("Folders", "LastGraphicsDirSelected", "", folder, sizeof folder, ini.c_str());
  EXPECT_STREQ(folder, "/pictures");
  EXPECT_EQ(dialog.GetSelectedName(), "Stone.png");
}

TEST_F(ThemeStyleDialogsTest, TheGraphicDialogOfPanelCodeTwoBrowsesJpegFilesOnly) {
  // The theme tests' browser panel, with buttons.
  ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/05-themes/data/devices"), PNL_OK);
  Make("THEME-WEB");
  page.Select("Button", "Blue");
  qv::windows::CThemeResDlg dialog(page, 128);
  dialog.Open();
  EXPECT_EQ(dialog.GetBrowseFilter(), "JPEG Files (*.JPG)|*.jpg||");
  // The filter holds a single type, so 1 is the only index there is.
  EXPECT_EQ(dialog.GetBrowseFilterIndex(CString()), 1);
}

}  // namespace

// ---- Page style properties ----------------------------------------------------------------------------

namespace {

using qv::windows::CThemePagePropSheet;

// A picture of one red pixel, as a 24-bit BMP file.
std::string WriteOnePixelBmp(const std::string& name) {
  // The file lands in the test framework's temporary folder and replaces an earlier one of the
  // same name. Nothing here deletes it.
  const std::string path = ::testing::TempDir() + name;
  const unsigned char bytes[58] = {
      'B', 'M', 58,  0, 0,    0,    0, 0, 0,    0,    54, 0, 0, 0,  // file header
      40,  0,   0,   0, 1,    0,    0, 0, 1,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
      4,   0,   0,   0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,  // info header
      0,   0,   255, 0};                                                               // the pixel, padded
  FILE* file = std::fopen(path.c_str(), "wb");
  // Not a fatal check, because those can only stand in functions that return nothing. The write is
  // therefore guarded by its own test of the pointer.
  EXPECT_NE(file, nullptr) << path;
  if (file) {
    std::fwrite(bytes, 1, sizeof bytes, file);
    std::fclose(file);
  }
  return path;
}

class ThemePageSheetTest : public ThemeStyleDialogsTest {
 protected:
  // The first style of the category, or null when there is none or it is no page style. The list
  // dies with this call, but it holds plain pointers, so the style lives on in the theme.
  CThemePage* PageStyle(const char* category) {
    CObList styles;
    theme.GetStylesOfType(category, &styles);
    return styles.IsEmpty() ? nullptr : dynamic_cast<CThemePage*>(static_cast<CDrawObj*>(styles.GetHead()));
  }
  // The page is rebuilt first, then the one style is made both the selection and the caret style.
  void SelectPage(const char* category, CThemePage& style) {
    page.Rebuild();
    page.SetSelection({{category, style.m_strThemeStyle}}, {category, style.m_strThemeStyle});
  }
};

TEST_F(ThemePageSheetTest, TheSheetIsNamedByTheKindOfStyleAndHelpsByPanelCode) {
  Make("QV-3500");
  CThemePage* pageStyle = PageStyle("Page");
  CThemePage* subpageStyle = PageStyle("Subpage");
  ASSERT_NE(pageStyle, nullptr);
  ASSERT_NE(subpageStyle, nullptr);
  // The sheet is never opened here: title and colour kinds are there once it is constructed.
  EXPECT_EQ(CThemePagePropSheet(page, *pageStyle).GetTitle(), "Theme Page Properties");
  EXPECT_EQ(CThemePagePropSheet(page, *subpageStyle).GetTitle(), "Theme Subpage Properties");
  // Only a subpage's background may be left unpainted.
  EXPECT_EQ(CThemePagePropSheet(page, *pageStyle).GetOfferedColourKinds(), 0);
  EXPECT_EQ(CThemePagePropSheet(page, *subpageStyle).GetOfferedColourKinds(), 0x02);
  // Panel codes 1 and 3 have topics of their own; the other codes tried share 1657.
  for (const auto& [code, topic] : {std::pair{1, 1653}, {3, 1660}, {0, 1657}, {2, 1657}, {4, 1657}})
    EXPECT_EQ(CThemePagePropSheet::HelpTopic(code), topic) << code;
}

TEST_F(ThemePageSheetTest, EveryChangeGoesIntoTheStyleAtOnceAndCancelReadsItBackAsItWas) {
  Make("QV-3500");
  CThemePage* style = PageStyle("Page");
  ASSERT_NE(style, nullptr);
  SelectPage("Page", *style);
  // This pointer is good for the changes below but is fetched again after Cancel, since reading
  // the style back may give it another state object.
  CThemePagePropState* state = style->GetPageState();
  state->SetFaceColor(0x112233);
  state->SetFaceColorFlag(0);
  state->SetImageName("Back.bmp");
  state->m_container.m_nGraphicsMode = 0;
  state->m_container.m_bDither = FALSE;
  state->m_container.m_nDitherStyle = 3;

  CThemePagePropSheet sheet(page, *style);
  sheet.onPreview = [&] { ++previews; };
  sheet.Open();
  EXPECT_EQ(sheet.GetValues().background, 0x112233u);
  EXPECT_EQ(sheet.GetValues().graphic, "Back.bmp");
  EXPECT_EQ(sheet.GetValues().tile, 0);  // mode 0 is tiled
  EXPECT_EQ(sheet.GetDitherSelection(), 3);

  sheet.SetBackground(0x445566, 0);
  sheet.SetTile(1);
  sheet.SetDither(TRUE);
  sheet.ChooseDitherMethod(5);
  EXPECT_EQ(state->GetFaceColor(), 0x445566u);
  // The sheet's choice and the stored mode are different numbers: choice 0 stands for mode 0,
  // choice 1 for mode 2.
  EXPECT_EQ(state->m_container.m_nGraphicsMode, 2);  // stretched
  EXPECT_TRUE(state->m_container.m_bDither);
  EXPECT_EQ(state->m_container.m_nDitherStyle, 5);
  sheet.Set16Bit(1);
  // Switching to 16 bit replaces method 5 with 7 without being asked, and the list shrinks to that
  // single method.
  EXPECT_EQ(state->m_container.m_nDitherStyle, 7);
  EXPECT_EQ(sheet.GetDitherMethodNames(), std::vector<CString>{"Norvane"});
  sheet.ChooseDitherMethod(2);  // the 16-bit method has no others
  EXPECT_EQ(state->m_container.m_nDitherStyle, 7);
  sheet.ClearGraphic();
  EXPECT_EQ(state->GetImageName(), "");
  // Background, tile, dither, method 5, 16 bit and the cleared graphic make six.
  EXPECT_EQ(previews, 6);  // the refused method showed nothing new

  sheet.Cancel();
  state = style->GetPageState();
  EXPECT_EQ(state->GetFaceColor(), 0x112233u);
  EXPECT_EQ(state->GetImageName(), "Back.bmp");
  EXPECT_EQ(state->m_container.m_nGraphicsMode, 0);
  EXPECT_FALSE(state->m_container.m_bDither);
  EXPECT_EQ(state->m_container.m_nDitherStyle, 3);
  // The copy kept for Cancel is gone once the sheet is closed; OK drops it as well, as the next
  // test checks.
  EXPECT_FALSE(style->HasSnapshot());
}

TEST_F(ThemePageSheetTest, OKGivesTheThemeTheGraphicChosenAndLetsTheOldOneGo) {
  Make("QV-3500");
  CThemePage* style = PageStyle("Subpage");
  ASSERT_NE(style, nullptr);
  SelectPage("Subpage", *style);
  const std::string first = WriteOnePixelBmp("sheet-first.bmp");
  const std::string second = WriteOnePixelBmp("sheet-second.bmp");

  CThemePagePropSheet sheet(page, *style);
  sheet.Open();
  // The sheet is given a full path, but the style keeps the file name only. The theme itself is
  // not touched until OK.
  sheet.BrowseGraphic(first.c_str());
  EXPECT_EQ(style->GetPageState()->GetImageName(), "sheet-first.bmp");
  // Not in the theme before OK: Cancel would leave its graphics alone.
  EXPECT_EQ(theme.FindGraphic("sheet-first.bmp"), nullptr);
  sheet.OK();
  EXPECT_NE(theme.FindGraphic("sheet-first.bmp"), nullptr);
  EXPECT_FALSE(style->HasSnapshot());

  // A new sheet on the same style: what the first OK stored is now the old graphic that this one
  // replaces.
  CThemePagePropSheet again(page, *style);
  again.Open();
  again.BrowseGraphic(second.c_str());
  again.OK();
  EXPECT_EQ(style->GetPageState()->GetImageName(), "sheet-second.bmp");
  EXPECT_NE(theme.FindGraphic("sheet-second.bmp"), nullptr);
  // Replacing the graphic removes the former one from the theme, so each OK leaves only what the
  // style still names.
  EXPECT_EQ(theme.FindGraphic("sheet-first.bmp"), nullptr);

  // Cleared on the sheet: the theme's graphic goes with OK.
  CThemePagePropSheet cleared(page, *style);
  cleared.Open();
  cleared.ClearGraphic();
  cleared.OK();
  EXPECT_EQ(style->GetPageState()->GetImageName(), "");
  EXPECT_EQ(theme.FindGraphic("sheet-second.bmp"), nullptr);
}

}  // namespace
