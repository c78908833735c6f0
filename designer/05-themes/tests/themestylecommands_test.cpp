// The Style page's commands over several selected styles of a theme: the
// scroll bar that steps the preview through them, the value commands of
// the context menu (each into the state every style shows), the shapes and
// control styles with their panel rules, the colour and font pickers'
// starting values and results, and the page styles' own commands.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjects/displays.h"
#include "qvobjects/propdialogs.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themelibpages.h"
#include "theme_test_support.h"

namespace themetest {
namespace {

using qv::themes::CThemeDlgModel;
using qv::themes::CThemeStylePageModel;
using qv::themes::StateButton;
using Ref = CThemeStylePageModel::StyleRef;

class ThemeStyleCommandsTest : public ThemeTest {
 protected:
  // A theme of the panel type with its default styles, shown on the page.
  void Make(const char* panel) {
    Use(panel);
    theme.SetProgramThemes(&themes);
    theme.SetPanelTypeName(panel);
    theme.SetName("Alpha");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    page.SetTheme(&theme);
    page.SetPanelType(panel);
    page.Rebuild();
  }
  // A new style of the kind (copying the kind's default looks).
  CDrawObj* Add(const char* category, const char* name) {
    const int type = theme.FindObjectType(category);
    EXPECT_GE(type, 0) << category;
    return theme.CreateStyle(type, name, TRUE);
  }
  CDrawObj* Style(const char* category, const char* name) { return theme.FindStyle(category, name); }

  CTheme theme;
  CThemeStylePageModel page;
};

TEST_F(ThemeStyleCommandsTest, TheScrollBarStepsThePreviewThroughTheSelectedStyles) {
  Make("THEME-ROUND");
  for (const char* name : {"B", "C", "D"}) ASSERT_NE(Add("Button", name), nullptr);
  page.Rebuild();
  page.Select("Button", "Style1");
  EXPECT_FALSE(page.GetScrollBar().enabled);
  EXPECT_EQ(page.GetScrollBar().position, 0);

  // Three selected, the middle one previewed: position 50.
  const std::vector<Ref> three = {{"Button", "B"}, {"Button", "C"}, {"Button", "D"}};
  page.SetSelection(three, {"Button", "C"});
  EXPECT_TRUE(page.GetScrollBar().enabled);
  EXPECT_EQ(page.GetScrollBar().position, 50);
  EXPECT_EQ(page.GetPreviewCaption(), "Preview: Button - C");
  // A caret outside the selection previews the first.
  page.SetSelection(three, {"Text", "Style1"});
  EXPECT_EQ(page.GetSelectedStyle(), "B");

  struct Step {
    int step;
    int position;
    const char* shown;
    int bar;
  };
  page.SetSelection({{"Button", "B"}, {"Button", "C"}, {"Button", "D"}, {"Button", "Style1"}}, {"Button", "B"});
  const Step steps[] = {
      {CThemeDlgModel::kScrollUp, 0, "B", 0},          {CThemeDlgModel::kScrollDown, 0, "C", 33},
      {CThemeDlgModel::kScrollDown, 0, "D", 66},       {CThemeDlgModel::kScrollDown, 0, "Style1", 100},
      {CThemeDlgModel::kScrollDown, 0, "Style1", 100}, {CThemeDlgModel::kScrollTo, 0, "B", 0},
      {CThemeDlgModel::kScrollTo, 100, "Style1", 100}, {CThemeDlgModel::kScrollTo, 50, "D", 66},
      {CThemeDlgModel::kScrollBottom, 0, "B", 0},      {CThemeDlgModel::kScrollTop, 0, "Style1", 100},
  };
  for (const Step& s : steps) {
    page.Scroll(s.step, s.position);
    EXPECT_EQ(page.GetSelectedStyle(), s.shown) << s.step << " " << s.position;
    EXPECT_EQ(page.GetScrollBar().position, s.bar) << s.step << " " << s.position;
  }
  // Read again: nothing selected.
  page.Rebuild();
  EXPECT_EQ(page.CountSelectedStyles(), 0);
  EXPECT_EQ(page.GetCurrentStyle(), nullptr);
}

TEST_F(ThemeStyleCommandsTest, AValueCommandSetsEverySelectedStyleInTheStateItShows) {
  Make("THEME-ROUND");
  CDrawObj* button = Style("Button", "Style1");
  CDrawObj* text = Style("Text", "Style1");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(text, nullptr);
  // The button shows its active state, the text its inactive one.
  page.Select("Button", "Style1");
  page.ChooseState(StateButton::kActive);
  page.Select("Text", "Style1");
  page.ChooseState(StateButton::kInactive);
  page.SetSelection({{"Button", "Style1"}, {"Text", "Style1"}}, {"Text", "Style1"});
  const int buttonInactive = button->GetInactivePropState(0)->GetFrameWidth();

  // Several styles: the commands are offered and none is checked.
  EXPECT_TRUE(page.IsCommandOffered(125));
  EXPECT_FALSE(page.IsCommandChecked(125));
  page.RunCommand(125);
  EXPECT_EQ(button->GetActivePropState(0)->GetFrameWidth(), 3);
  EXPECT_EQ(button->GetInactivePropState(0)->GetFrameWidth(), buttonInactive);
  EXPECT_EQ(text->GetInactivePropState(0)->GetFrameWidth(), 3);
  EXPECT_FALSE(page.IsCommandChecked(125));

  // One style again: checked at its value.
  page.Select("Button", "Style1");
  EXPECT_TRUE(page.IsCommandChecked(125));
  EXPECT_FALSE(page.IsCommandChecked(122));
}

TEST_F(ThemeStyleCommandsTest, TheMenuOffersWhatThePanelFamilyHas) {
  struct Case {
    const char* panel;
    int command;
    bool single;  // offered for one button style
    bool multi;   // offered for a button and a text style
  };
  const Case cases[] = {
      // The rich families: the radius list, no 2D/3D list, no fringe list.
      {"THEME-ROUND", 134, false, false},
      {"THEME-ROUND", 162, true, true},
      {"THEME-ROUND", 140, false, false},
      {"THEME-ROUND", 156, false, false},
      {"THEME-ROUND", 148, false, false},
      {"THEME-ROUND", 153, true, true},
      {"THEME-ROUND", 183, false, false},
      {"THEME-ROUND", 120, true, true},
      // A plain panel: one "Radius", the style list, the fringe list.
      {"THEME-PLAIN", 134, true, true},
      {"THEME-PLAIN", 162, false, false},
      {"THEME-PLAIN", 140, true, true},
      {"THEME-PLAIN", 156, true, true},
  };
  for (const Case& c : cases) {
    theme.DeleteStyles();
    theme.DeleteObjectTypes();
    Make(c.panel);
    page.Select("Button", "Style1");
    EXPECT_EQ(page.IsCommandOffered(c.command) != FALSE, c.single) << c.panel << " " << c.command;
    page.SetSelection({{"Button", "Style1"}, {"Text", "Style1"}}, {"Button", "Style1"});
    EXPECT_EQ(page.IsCommandOffered(c.command) != FALSE, c.multi) << c.panel << " " << c.command;
  }
}

TEST_F(ThemeStyleCommandsTest, ShapesGoToTheStylesThatAllowThemAndAreRefusedForTheOthers) {
  Make("THEME-ROUND");
  CDrawObj* button = Style("Button", "Style1");
  ASSERT_NE(button, nullptr);
  page.Select("Button", "Style1");
  page.RunCommand(164);  // radius 4
  EXPECT_EQ(button->m_nShape, 3);
  EXPECT_EQ(button->m_nCornerRadius, 4);
  EXPECT_TRUE(page.IsCommandChecked(164));
  EXPECT_TRUE(page.IsCommandEnabled(164));
  // An extruded style keeps radius 2, and its radius entries are grey.
  button->m_nStyle = 2;
  page.RunCommand(161);
  EXPECT_EQ(button->m_nCornerRadius, 2);
  EXPECT_FALSE(page.IsCommandEnabled(161));
  button->m_nStyle = 0;
  page.RunCommand(131);
  EXPECT_EQ(button->m_nShape, 0);
  EXPECT_EQ(button->m_nCornerRadius, 0);
}

TEST_F(ThemeStyleCommandsTest, AShapeTheStyleDoesNotAllowIsRefusedWithItsKindNamed) {
  Make("THEME-PLAIN");
  CDrawObj* button = Style("Button", "Style1");
  CDrawObj* text = Style("Text", "Style1");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_FALSE(text->SupportsShape());
  const int textShape = text->m_nShape;
  // A 2D button takes any shape; a text none.
  button->m_nStyle = 0;
  page.SetSelection({{"Button", "Style1"}, {"Text", "Style1"}}, {"Button", "Style1"});
  // The refusal goes to the reporter the dialog's window gives, not a box.
  std::vector<std::string> reports;
  std::vector<UINT> icons;
  page.SetReporter([&](const CString& said, UINT icon) {
    reports.push_back(said.GetString());
    icons.push_back(icon);
  });
  messages.clear();
  page.RunCommand(132);
  EXPECT_EQ(button->m_nShape, 1);
  EXPECT_EQ(text->m_nShape, textShape);
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(reports, std::vector<std::string>{"The current style doesn't allow assigning the selected shape to Text!"});
  EXPECT_EQ(icons, std::vector<UINT>{MB_ICONWARNING});
  // A 3D button only the rectangle.
  button->m_nStyle = 1;
  page.Select("Button", "Style1");
  reports.clear();
  page.RunCommand(133);
  EXPECT_EQ(button->m_nShape, 1);
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(reports,
            std::vector<std::string>{"The current style doesn't allow assigning the selected shape to Button!"});
  page.RunCommand(131);
  EXPECT_EQ(button->m_nShape, 0);
}

TEST_F(ThemeStyleCommandsTest, TheStyleEntriesStoreThePanelsOwnValues) {
  struct Case {
    const char* panel;
    int command;
    int style;
    int shapeBefore;
    int shape;   // after
    int radius;  // after (the radius before is 4)
  };
  const Case cases[] = {
      {"THEME-PLAIN", 139, 0, 3, 3, 4},
      // 3D on panel code 1 is rectangular.
      {"THEME-PLAIN", 140, 1, 3, 0, 4},
      {"THEME-PLAIN", 141, 2, 3, 3, 4},
      {"THEME-PLAIN", 142, 3, 1, 1, 4},
      // Code 3: Shadow is 1 and Extruded 2, which on a radius shape has
      // radius 2.
      {"THEME-ROUND", 141, 1, 3, 3, 4},
      {"THEME-ROUND", 142, 2, 3, 3, 2},
      {"THEME-ROUND", 138, 0, 3, 3, 4},
  };
  for (const Case& c : cases) {
    theme.DeleteStyles();
    theme.DeleteObjectTypes();
    Make(c.panel);
    CDrawObj* button = Style("Button", "Style1");
    ASSERT_NE(button, nullptr);
    button->m_nShape = c.shapeBefore;
    button->m_nCornerRadius = 4;
    button->m_bAliased = 0;
    page.Select("Button", "Style1");
    page.RunCommand(c.command);
    EXPECT_EQ(button->m_nStyle, c.style) << c.panel << " " << c.command;
    EXPECT_EQ(button->m_nShape, c.shape) << c.panel << " " << c.command;
    EXPECT_EQ(button->m_nCornerRadius, c.radius) << c.panel << " " << c.command;
    EXPECT_EQ(button->m_bAliased, 1) << c.panel << " " << c.command;
  }
}

TEST_F(ThemeStyleCommandsTest, ColoursStartFromOneStyleAndGoIntoEverySelectedStyle) {
  Make("THEME-ROUND");
  CDrawObj* button = Style("Button", "Style1");
  CDrawObj* text = Style("Text", "Style1");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(text, nullptr);
  button->GetInactivePropState(0)->SetFaceColor(RGB(1, 2, 3));
  button->GetInactivePropState(0)->SetFaceColorFlag(0x02);
  page.Select("Button", "Style1");
  page.ChooseState(StateButton::kInactive);
  CThemeStylePageModel::Colour start = page.GetColourStart(120);
  EXPECT_EQ(start.colour, RGB(1, 2, 3));
  EXPECT_EQ(start.kind, 0x02);
  // Panel code 3 offers the transparent kind.
  EXPECT_TRUE(page.GetOfferedColourKinds() & 0x02);

  page.SetSelection({{"Button", "Style1"}, {"Text", "Style1"}}, {"Button", "Style1"});
  start = page.GetColourStart(120);
  EXPECT_EQ(start.colour, 0u);
  EXPECT_EQ(start.kind, 0);
  page.SetColour(146, {RGB(200, 10, 20), 0x04});
  for (CDrawObj* style : {button, text}) {
    if (!style->SupportsText() || !style->SupportsTextColor()) continue;
    EXPECT_EQ(style->GetInactivePropState(0)->GetTextColor(), RGB(200, 10, 20)) << style->GetTypeName().GetString();
    EXPECT_EQ(style->GetInactivePropState(0)->GetTextColorFlag(), 0x04) << style->GetTypeName().GetString();
  }
  // The control background takes the colour only.
  page.Select("Button", "Style1");
  button->GetInactivePropState(0)->SetBackColorFlag(0);
  page.SetColour(148, {RGB(9, 9, 9), 0x02});
  if (button->SupportsBackgroundColor()) {
    EXPECT_EQ(button->GetInactivePropState(0)->GetBackColor(), RGB(9, 9, 9));
    EXPECT_EQ(button->GetInactivePropState(0)->GetBackColorFlag(), 0);
  }
}

TEST_F(ThemeStyleCommandsTest, TheFontStartsAtOneStylesFontOrHeightThirteenAndGoesIntoEachStyle) {
  Make("THEME-ROUND");
  CDrawObj* button = Style("Button", "Style1");
  CDrawObj* text = Style("Text", "Style1");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(text, nullptr);
  LOGFONTA own{};
  own.lfHeight = -21;
  std::strcpy(own.lfFaceName, "Serif");
  text->GetInactivePropState(0)->SetFont(&own);
  page.Select("Text", "Style1");
  EXPECT_EQ(page.GetFontStart().lfHeight, -21);
  EXPECT_STREQ(page.GetFontStart().lfFaceName, "Serif");
  page.SetSelection({{"Button", "Style1"}, {"Text", "Style1"}}, {"Text", "Style1"});
  EXPECT_EQ(page.GetFontStart().lfHeight, 13);
  LOGFONTA chosen{};
  chosen.lfHeight = -30;
  chosen.lfWeight = 700;
  std::strcpy(chosen.lfFaceName, "Sans");
  page.SetFont(chosen);
  for (CDrawObj* style : {button, text}) {
    if (!style->SupportsText()) continue;
    const LOGFONTA* font = style->GetInactivePropState(0)->GetFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->lfHeight, -30);
    EXPECT_EQ(font->lfWeight, 700);
    EXPECT_STREQ(font->lfFaceName, "Sans");
  }
}

// A kind object (the style a theme makes of a kind whose class the object
// factory lacks; here one of the text kind) opens the theme dialog of the
// kind's class: the dialog works on an object of that class carrying the
// style's values; Cancel leaves the style as it was, OK gives it what the
// dialog changed.
TEST_F(ThemeStyleCommandsTest, AKindObjectStyleOpensItsClasssThemeDialog) {
  Make("THEME-ROUND");
  // A text style itself is a text object.
  ASSERT_NE(dynamic_cast<CText*>(Style("Text", "Style1")), nullptr);
  auto kindObject = std::make_unique<CThemeKindObject>(42);
  CDrawObj* style = kindObject.get();
  qv::themes::SetThemeObject(*style, TRUE);
  style->SetDescription("Plain");
  style->GetInactivePropState(0)->SetFaceColor(RGB(1, 2, 3));
  std::vector<qv::objects::PropertyDialogRun> runs;
  std::vector<int> classes;
  std::vector<CString> shownDescriptions;
  int closedWith = IDCANCEL;
  // The style lies in no project: what holds it lends it these dialogs,
  // and its stand-in shows them too.
  qv::objects::ObjectDialogServices dialogs;
  dialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
    runs.push_back(run);
    classes.push_back(dynamic_cast<CThemeKindObject*>(&object) ? -1 : object.GetClassID());
    shownDescriptions.push_back(object.GetDescription());
    EXPECT_EQ(object.GetInactivePropState(0)->GetFaceColor(), RGB(1, 2, 3));
    object.SetDescription("Bold");
    object.GetInactivePropState(0)->SetFaceColor(RGB(9, 8, 7));
    return closedWith;
  };
  const qv::objects::LentObjectDialogs holder(&dialogs);
  style->SetDialogHolder(&holder);
  style->ShowThemePropertiesDialog(0);
  EXPECT_EQ(style->GetDescription(), "Plain");
  EXPECT_EQ(style->GetInactivePropState(0)->GetFaceColor(), RGB(1, 2, 3));
  closedWith = IDOK;
  style->ShowThemePropertiesDialog(0);
  EXPECT_EQ(style->GetDescription(), "Bold");
  EXPECT_EQ(style->GetInactivePropState(0)->GetFaceColor(), RGB(9, 8, 7));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].title, "Theme Text Properties");
  EXPECT_TRUE(runs[0].themeMode);
  EXPECT_EQ(classes[0], 5);  // a text object, not the style itself
  EXPECT_EQ(shownDescriptions[0], "Plain");
  EXPECT_EQ(shownDescriptions[1], "Plain");
}

// A theme's styles show the dialogs handed to the theme (by the window
// that holds it), each theme its own even while another theme's dialog
// runs; the styles it makes or reads later too; without dialogs handed,
// those of the theme's owner project; without either none.
TEST_F(ThemeStyleCommandsTest, EachThemesStylesShowTheDialogsOfWhatHoldsTheTheme) {
  Make("THEME-ROUND");
  CTheme other;
  other.SetProgramThemes(&themes);
  other.SetPanelTypeName("THEME-ROUND");
  other.SetName("Beta");
  other.BuildObjectTypes();
  other.CreateDefaultStyles();
  CDrawObj* mine = Style("Text", "Style1");
  CDrawObj* theirs = other.FindStyle("Text", "Style1");
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(qv::objects::FindObjectDialogs(*mine), nullptr);
  qv::objects::ObjectDialogServices first;
  qv::objects::ObjectDialogServices second;
  theme.SetObjectDialogs(&first);
  other.SetObjectDialogs(&second);
  std::vector<std::string> shown;
  first.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj&) {
    shown.push_back("first " + std::string(run.title.GetString()));
    theirs->ShowThemePropertiesDialog(0);
    return IDCANCEL;
  };
  second.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj&) {
    shown.push_back("second " + std::string(run.title.GetString()));
    EXPECT_EQ(qv::objects::FindObjectDialogs(*mine), &first);
    return IDCANCEL;
  };
  mine->ShowThemePropertiesDialog(0);
  EXPECT_EQ(shown, (std::vector<std::string>{"first Theme Text Properties", "second Theme Text Properties"}));
  EXPECT_EQ(qv::objects::FindObjectDialogs(*theirs), &second);
  const CDrawObj* later = Add("Button", "Later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(qv::objects::FindObjectDialogs(*later), &first);
  // Read from its file, every style of the theme shows its dialogs.
  ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  CTheme reopened;
  reopened.SetProgramThemes(&themes);
  reopened.SetPanelTypeName("THEME-ROUND");
  reopened.SetName("Alpha");
  reopened.BuildObjectTypes();
  reopened.SetObjectDialogs(&second);
  ASSERT_TRUE(reopened.Load()) << reopened.GetLastError().GetString();
  ASSERT_GT(reopened.GetStyleList()->GetCount(), 0);
  for (POSITION pos = reopened.GetStyleList()->GetHeadPosition(); pos;)
    EXPECT_EQ(qv::objects::FindObjectDialogs(*static_cast<CDrawObj*>(reopened.GetStyleList()->GetNext(pos))), &second);
  // A theme of a project: the dialogs handed first, else the project's.
  FakeProject project(themes);
  qv::objects::ObjectDialogServices projects;
  project.objectDialogs = &projects;
  other.SetOwner(&project);
  EXPECT_EQ(qv::objects::FindObjectDialogs(*theirs), &second);
  other.SetObjectDialogs(nullptr);
  EXPECT_EQ(qv::objects::FindObjectDialogs(*theirs), &projects);
  other.SetOwner(nullptr);
  EXPECT_EQ(qv::objects::FindObjectDialogs(*theirs), nullptr);
}

TEST_F(ThemeStyleCommandsTest, PageStylesHaveTheirOwnCommandsOnTheirBackground) {
  Make("THEME-ROUND");
  CDrawObj* pageStyle = Style("Page", "Style1");
  CDrawObj* subpage = Style("Subpage", "Style1");
  ASSERT_NE(pageStyle, nullptr);
  ASSERT_NE(subpage, nullptr);
  page.SetSelection({{"Page", "Style1"}, {"Subpage", "Style1"}}, {"Page", "Style1"});
  EXPECT_TRUE(page.AreAllSelectedPageStyles());
  // Only the page commands: no face colour, no frame.
  EXPECT_FALSE(page.IsCommandOffered(120));
  EXPECT_FALSE(page.IsCommandOffered(122));
  EXPECT_TRUE(page.IsCommandOffered(183));
  page.RunCommand(183);
  page.RunCommand(186);
  page.SetColour(180, {RGB(5, 6, 7), 0x02});
  for (CDrawObj* style : {pageStyle, subpage}) {
    CDrawObjPropState* background = style->GetInactivePropState(0);
    EXPECT_EQ(background->GetGraphicsMode(), 2);
    EXPECT_TRUE(qv::themes::GetReplaceGraphics(*style));
    EXPECT_EQ(background->GetFaceColor(), RGB(5, 6, 7));
    EXPECT_EQ(background->GetFaceColorFlag(), 0x02);
  }
  page.Select("Page", "Style1");
  EXPECT_TRUE(page.IsCommandChecked(183));
  page.RunCommand(184);
  EXPECT_EQ(pageStyle->GetInactivePropState(0)->GetGraphicsMode(), 0);
  EXPECT_TRUE(page.IsCommandChecked(184));
  // A page style and a button together: the object commands, which pass
  // the page style by.
  page.SetSelection({{"Page", "Style1"}, {"Button", "Style1"}}, {"Button", "Style1"});
  EXPECT_FALSE(page.IsCommandOffered(183));
  EXPECT_TRUE(page.IsCommandOffered(158));
  page.RunCommand(158);
  EXPECT_TRUE(qv::themes::GetReplaceGraphics(*Style("Button", "Style1")));
}

TEST_F(ThemeStyleCommandsTest, APageStylesGraphicModeIsKeptInTheThemeFile) {
  for (const int command : {183, 184}) {
    theme.DeleteStyles();
    theme.DeleteObjectTypes();
    Make("THEME-ROUND");
    page.Select("Subpage", "Style1");
    page.RunCommand(command);
    ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
    CTheme read;
    read.SetProgramThemes(&themes);
    read.SetPanelTypeName("THEME-ROUND");
    read.SetName("Alpha");
    ASSERT_TRUE(read.Load()) << read.GetLastError().GetString();
    CDrawObj* subpage = read.FindStyle("Subpage", "Style1");
    ASSERT_NE(subpage, nullptr);
    EXPECT_EQ(subpage->GetInactivePropState(0)->GetGraphicsMode(), command == 183 ? 2 : 0) << command;
  }
}

TEST_F(ThemeStyleCommandsTest, TheFringeListOfThePlainPanelsFringesTexts) {
  Make("THEME-PLAIN");
  CDrawObj* text = Style("Text", "Style1");
  ASSERT_NE(text, nullptr);
  page.Select("Text", "Style1");
  ASSERT_TRUE(page.IsCommandOffered(156));
  page.RunCommand(156);
  EXPECT_EQ(text->GetInactivePropState(0)->GetFringe(), 1);
  EXPECT_TRUE(page.IsCommandChecked(156));
  page.RunCommand(155);
  EXPECT_EQ(text->GetInactivePropState(0)->GetFringe(), 0);
  EXPECT_TRUE(page.IsCommandChecked(155));
}

TEST_F(ThemeStyleCommandsTest, PastedStylesTakeTheFirstFreeNameOfTheirKindAndBecomeTheSelection) {
  Make("THEME-ROUND");
  CDrawObj* glass = Add("Button", "Glass");
  ASSERT_NE(glass, nullptr);
  glass->GetInactivePropState(0)->SetFaceColor(RGB(10, 20, 30));
  ASSERT_NE(Add("Button", "Glass1"), nullptr);
  page.Rebuild();
  EXPECT_FALSE(page.PasteStyles());  // nothing copied yet
  EXPECT_FALSE(page.CopySelectedStyles());
  page.SetSelection({{"Button", "Glass"}, {"Text", "Style1"}}, {"Button", "Glass"});
  ASSERT_TRUE(page.CopySelectedStyles());
  ASSERT_TRUE(page.PasteStyles());
  // Glass and Glass1 are taken: Glass2; the text's Style1 becomes Style11
  // (Style1 followed by 1).
  CDrawObj* copy = Style("Button", "Glass2");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, glass);
  EXPECT_EQ(copy->GetInactivePropState(0)->GetFaceColor(), RGB(10, 20, 30));
  EXPECT_EQ(copy->GetInactivePropState(0)->GetThemeStyleName(), "Glass2");
  EXPECT_NE(Style("Text", "Style11"), nullptr);
  EXPECT_EQ(page.GetSelection(), (std::vector<Ref>{{"Button", "Glass2"}, {"Text", "Style11"}}));
  EXPECT_EQ(page.GetSelectedStyle(), "Glass2");
  // The original keeps its name; a second paste finds the next free name.
  EXPECT_EQ(Style("Button", "Glass"), glass);
  page.Select("Button", "Glass");
  ASSERT_TRUE(page.CopySelectedStyles());
  ASSERT_TRUE(page.PasteStyles());
  EXPECT_NE(Style("Button", "Glass3"), nullptr);
}

// Past fifty names taken, Add and Paste still find a free name: a kind
// never holds two styles of one name.
TEST_F(ThemeStyleCommandsTest, AddAndPasteFindAFreeNamePastFiftyTakenOnes) {
  Make("THEME-ROUND");
  ASSERT_NE(Add("Button", "Glass"), nullptr);
  for (int n = 1; n <= 50; ++n) {
    CString name;
    name.Format("Glass%d", n);
    ASSERT_NE(Add("Button", name), nullptr);
    name.Format("Style%d", n + 1);
    ASSERT_NE(Add("Button", name), nullptr);
  }
  page.Rebuild();
  EXPECT_EQ(page.AddStyle("Button"), "Style52");
  page.Select("Button", "Glass");
  ASSERT_TRUE(page.CopySelectedStyles());
  ASSERT_TRUE(page.PasteStyles());
  EXPECT_EQ(page.GetSelection(), (std::vector<Ref>{{"Button", "Glass51"}}));
  int named50 = 0;
  CObList buttons;
  theme.GetStylesOfType("Button", &buttons);
  for (POSITION pos = buttons.GetHeadPosition(); pos;)
    named50 += static_cast<CDrawObj*>(buttons.GetNext(pos))->m_strThemeStyle == "Glass50" ? 1 : 0;
  EXPECT_EQ(named50, 1);
}

TEST_F(ThemeStyleCommandsTest, AGraphicFileJoinsTheThemeForEverySelectedStyleAndClearReleasesIt) {
  Make("THEME-ROUND");
  ASSERT_NE(Add("Button", "Glass"), nullptr);
  page.Rebuild();
  const std::string picture = WritePicture(File("Wood.bmp"));
  page.SetSelection({{"Button", "Glass"}, {"Button", "Style1"}, {"Page", "Style1"}}, {"Button", "Glass"});
  EXPECT_EQ(page.GetGraphicFileStart(), "");
  page.SetGraphicFile(128, picture.c_str());
  for (const char* name : {"Glass", "Style1"})
    EXPECT_EQ(Style("Button", name)->GetInactivePropState(0)->GetImageName(), "Wood.bmp") << name;
  // The page style takes the page command only.
  EXPECT_EQ(Style("Page", "Style1")->GetInactivePropState(0)->GetImageName(), "");
  ASSERT_NE(theme.FindGraphic("Wood.bmp"), nullptr);
  page.Select("Button", "Glass");
  EXPECT_EQ(page.GetGraphicFileStart(), "Wood.bmp");
  // Cleared from both: the theme lets the graphic go.
  page.SetSelection({{"Button", "Glass"}, {"Button", "Style1"}}, {"Button", "Glass"});
  page.SetGraphicFile(128, CString());
  for (const char* name : {"Glass", "Style1"})
    EXPECT_EQ(Style("Button", name)->GetInactivePropState(0)->GetImageName(), "") << name;
  EXPECT_EQ(theme.FindGraphic("Wood.bmp"), nullptr);
  // A page style's background graphic.
  page.Select("Page", "Style1");
  page.SetGraphicFile(182, picture.c_str());
  EXPECT_EQ(Style("Page", "Style1")->GetInactivePropState(0)->GetImageName(), "Wood.bmp");
}

TEST_F(ThemeStyleCommandsTest, SynchronizeStatesSetsTheStylesFlag) {
  Make("THEME-ROUND");
  CDrawObj* button = Style("Button", "Style1");
  ASSERT_NE(button, nullptr);
  page.Select("Button", "Style1");
  page.RunCommand(153);
  EXPECT_EQ(button->m_bSyncStates, 0);
  EXPECT_TRUE(page.IsCommandChecked(153));
  page.RunCommand(154);
  EXPECT_EQ(button->m_bSyncStates, 1);
  EXPECT_TRUE(page.IsCommandChecked(154));
}

}  // namespace
}  // namespace themetest
