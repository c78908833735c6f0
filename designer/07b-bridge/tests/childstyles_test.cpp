// A child's XML written under another theme checked against the page's
// theme: the style ids the theme lacks replaced, the StyleID rows set, and
// what was found written to the container log.
#include <string>
#include <vector>

#include "page_fixture.h"
#include "qvproperties/property.h"
#include "qvui/msgbox.h"

namespace {

// Two installed themes: Carbon (index 0, no control entries) and Slate
// (index 1) whose button face offers S10 "Flat" and S11 "Raised", S11 its
// default.
class ThemedPage : public FakePage {
 public:
  CString TreeXml(CProperty*, bool) override {
    return CString("<root><ControlName>") + control.c_str() +
           "</ControlName><CategoryName>Buttons</CategoryName></root>";
  }
  bool PageThemeIndices(int& index, int& previous) const override {
    index = themeIndex;
    previous = previousIndex;
    return true;
  }
  void SetPageThemeIndex(int index) override { themeIndex = index; }
  int InstalledThemeIndexOf(int projectIndex) const override {
    return projectIndex == 0 || projectIndex == 1 ? projectIndex : -1;
  }
  int LoadedThemeCount() const override { return loaded; }
  std::vector<CString> ThemeControlStyles(int theme) const override {
    if (theme == 1) return {"Buttons$Button$Face$Normal$S10$S11$d=S11$"};
    return {};
  }
  CString ThemeStyleById(int theme, const CString& uid) const override {
    for (const auto& [index, style] : styles)
      if (index == theme && style.Left(style.Find('$')) == uid) return style;
    return CString();
  }
  CString ThemeStyleByName(int theme, const CString& name) const override {
    for (const auto& [index, style] : styles)
      if (index == theme && style.Mid(style.Find('$') + 1) == name) return style;
    return CString();
  }
  std::vector<std::pair<int, CString>> styles{{0, "C5$Raised"}, {0, "C6$Glow"}, {1, "S10$Flat"}, {1, "S11$Raised"}};
  std::string control = "Button";
  int themeIndex = 1, previousIndex = 0, loaded = 2;
};

class ChildStylesTest : public ::testing::Test {
 protected:
  ChildStylesTest() {
    box.SetLogTarget([this](const CString& line) { log.push_back(line.str()); });
    box.SetPageHost(&page);
    box.AttachControl(&control, &view);
    old = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.str());
      return IDOK;
    });
  }
  ~ChildStylesTest() override { qv::ui::SetMessageBoxPresenter(old); }
  // A button whose style groups (name, attribute text, StyleID value) each
  // hold one StyleID row.
  CProperty* AddGroup(const char* name, const char* attributes, const char* value) {
    CProperty* props = child->PropertyRoot->FindPropertyByName("Properties", 1);
    CProperty* group = props->AddChildProperty(name, name, 0, 0);
    group->SetAttributes(attributes);
    CProperty* row = group->AddChildProperty("StyleID", "StyleID", 38, 0);
    row->SetValue(value);
    return row;
  }
  std::string Verify(const std::string& xml, int oldTheme = -1) {
    return box.Verify_Or_Update_SWF_Styles(xml.c_str(), *child, oldTheme).str();
  }

  FlashAppState app;
  FlashPageView view;
  ThemedPage page;
  RecordingControl control;
  CFlashContainer box{&app};
  std::unique_ptr<mySWF> child;
  qv::ui::MessageBoxPresenter old;
  std::vector<std::string> log, boxes;
  void SetUp() override { child = MakeChild(3, false); }
};

const char* const kReplaced =
    "StyleID %s not found for control Button with style title 'Normal'. Will replace it with the category default "
    "StyleID";

std::string Line(const char* format, const char* id) {
  CString text;
  text.Format(format, id);
  return text.str();
}

TEST_F(ChildStylesTest, EachStyleIdIsKeptOrReplacedAsThePageThemeOffersIt) {
  const struct {
    const char* group;
    const char* id;
    const char* xmlAfter;  // the id the XML holds afterwards
    const char* value;     // the StyleID row afterwards
    std::string line;
  } cases[] = {
      // The old theme's "Raised" is found by name in the new one.
      {"Normal", "C5", "S11", "S11-Raised", Line(kReplaced, "C5")},
      // An id neither theme knows takes the entry's default.
      {"Normal", "C9", "S11", "S11-Raised", Line(kReplaced, "C9")},
      // The group's title is not the entry's, but the id is offered.
      {"Pressed", "S10", "S10", "S10-Flat",
       "Style title Pressed for control Button is not found in the theme but the styleID S10 was found and will be "
       "used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    log.clear();
    CProperty* row = AddGroup(c.group, "", "old");
    const std::string xml =
        std::string("<Properties><Face><StyleID>") + c.id + "</StyleID><Color>1</Color></Face></Properties>";
    EXPECT_EQ(Verify(xml), std::string("<Properties><Face><StyleID>") + c.xmlAfter +
                               "</StyleID><Color>1</Color></Face></Properties>");
    EXPECT_EQ(row->GetValue().str(), c.value);
    EXPECT_EQ(log, std::vector<std::string>{c.line});
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ChildStylesTest, SeveralStyleIdsAreTakenInTreeOrderAndAStyleTypeBecomesTheTitle) {
  CProperty* first = AddGroup("Normal", "", "old");
  CProperty* second = AddGroup("Pressed", "styleType=\"Hover\" x=\"1\"", "old");
  const std::string xml =
      "<Properties><Face><StyleID>C5</StyleID></Face><Down styleType=\"Hover\"><StyleID>S10</StyleID></Down>"
      "</Properties>";
  EXPECT_EQ(Verify(xml),
            "<Properties><Face><StyleID>S11</StyleID></Face><Down  title=\"Normal\"><StyleID>S10</StyleID></Down>"
            "</Properties>");
  EXPECT_EQ(first->GetValue().str(), "S11-Raised");
  EXPECT_EQ(second->GetValue().str(), "S10-Flat");
  EXPECT_EQ(second->GetParent()->GetAttributes().str(), "title=\"Normal\" x=\"1\"");
}

TEST_F(ChildStylesTest, ARowTheXmlHasNoElementForIsCheckedByTheIdItHolds) {
  CProperty* offered = AddGroup("Normal", "", "S10-Flat");
  CProperty* named = AddGroup("Normal", "", "C5-Raised");
  const std::string xml = "<Properties><Label>Go</Label></Properties>";
  EXPECT_EQ(Verify(xml), xml);
  // Offered by the theme: kept; the old theme's "Raised": Slate's of that name.
  EXPECT_EQ(offered->GetValue().str(), "S10-Flat");
  EXPECT_EQ(named->GetValue().str(), "S11-Raised");
  EXPECT_EQ(log, std::vector<std::string>{Line(kReplaced, "C5")});
}

TEST_F(ChildStylesTest, NothingIsCheckedWhereTheThemeDidNotChangeOrTheControlIsUnknown) {
  CProperty* row = AddGroup("Normal", "", "C5-Raised");
  const std::string xml = "<Properties><Face><StyleID>C5</StyleID></Face></Properties>";
  // The same theme as before: untouched, nothing logged.
  page.previousIndex = 1;
  EXPECT_EQ(Verify(xml), xml);
  EXPECT_TRUE(log.empty());
  // A subpage reference is never checked.
  page.previousIndex = 0;
  child->IsSubpageRef = 1;
  EXPECT_EQ(Verify(xml), xml);
  EXPECT_TRUE(log.empty());
  child->IsSubpageRef = 0;
  // A control the theme has no entry for.
  page.control = "Knob";
  EXPECT_EQ(Verify(xml), xml);
  EXPECT_EQ(log, std::vector<std::string>{
                     "Control Knob is not found in the theme. This control may display incorrectly or not at all"});
  EXPECT_EQ(row->GetValue().str(), "C5-Raised");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ChildStylesTest, AMissingPageThemeFallsBackToTheFirstAndNoThemesStopTheCheck) {
  CProperty* row = AddGroup("Normal", "", "C5-Raised");
  const std::string xml = "<Properties><Face><StyleID>S11</StyleID></Face></Properties>";
  page.themeIndex = 5;
  EXPECT_EQ(Verify(xml), xml);
  EXPECT_EQ(boxes, std::vector<std::string>{"The page is referencing a theme which is not installed. The default theme "
                                            "will be be used instead, but it may display incorrectly."});
  EXPECT_EQ(page.themeIndex, 0);
  // Checked against the first theme, which has no entry for the button.
  EXPECT_EQ(log, std::vector<std::string>{
                     "Control Button is not found in the theme. This control may display incorrectly or not at all"});
  EXPECT_EQ(row->GetValue().str(), "C5-Raised");
  boxes.clear();
  log.clear();
  page.themeIndex = 1;
  page.loaded = 0;
  EXPECT_EQ(Verify(xml), xml);
  EXPECT_EQ(boxes, std::vector<std::string>{"Error! No themes are loaded! Cannot display the page."});
  EXPECT_TRUE(log.empty());
  // No window: nothing asked.
  boxes.clear();
  box.DetachControl();
  EXPECT_EQ(Verify(xml), xml);
  EXPECT_TRUE(boxes.empty());
}

// The styles and state styles a control has under each theme, kept in its
// histories: a control that comes back to a theme takes the state styles
// it had there.
class ThemeHistoryTest : public ChildStylesTest {
 protected:
  void SetUp() override {
    ChildStylesTest::SetUp();
    box.Children().push_back(std::move(child));
    button = box.Children().back().get();
    props = button->PropertyRoot->FindPropertyByName("Properties", 1);
  }
  CProperty* AddRow(const char* name, int kind, const char* value, int choice, const char* choices = "") {
    CProperty* row = props->AddChildProperty(name, name, kind, 0);
    row->SetValue(value);
    row->SetSelectedIndex(choice);
    if (*choices) row->SetChoiceList(choices);
    return row;
  }
  static std::vector<std::string> History(const std::vector<std::unique_ptr<std::vector<CString>>>& lists) {
    std::vector<std::string> out;
    for (const auto& list : lists) {
      std::string slot;
      for (const CString& entry : *list) slot += entry.str() + " ";
      out.push_back(slot);
    }
    return out;
  }
  mySWF* button = nullptr;
  CProperty* props = nullptr;
};

TEST_F(ThemeHistoryTest, EachStyleRowEntersItsOwnSlotUnderThePageThemeAndTheThemeMarkIsCleared) {
  AddRow("Face", 38, "S11-Raised", 1);
  AddRow("Text", 38, "C5$Glow", -1);
  AddRow("Frame", 38, "", 2);
  AddRow("Plain", 38, "7", 0);
  page.themeChanged = true;
  const CString xml = "<Child uid='3'>\n<TargetControl>Button</TargetControl>\n</Child>";
  EXPECT_EQ(box.RecordChildStyleIds(xml, 3), xml);
  EXPECT_EQ(History(button->ThemeStyleStrings),
            (std::vector<std::string>{"Carbon.xml$S11$1$; ", "Carbon.xml$C5$0$; ", "Carbon.xml$7$0$; "}));
  EXPECT_FALSE(page.themeChanged);
  // Under another theme each slot has that theme's entry first.
  page.pageTheme = "Slate.xml";
  props->FindPropertyByName("Face", 1)->SetValue("S10-Flat");
  page.themeChanged = true;
  box.RecordChildStyleIds(xml, 3);
  EXPECT_EQ(History(button->ThemeStyleStrings).front(), "Slate.xml$S10$1$; Carbon.xml$S11$1$; ");
  // A child the page does not hold: nothing recorded, the mark cleared.
  page.themeChanged = true;
  EXPECT_EQ(box.RecordChildStyleIds(xml, 9), xml);
  EXPECT_FALSE(page.themeChanged);
  EXPECT_TRUE(log.empty());
}

TEST_F(ThemeHistoryTest, AControlBackOnAThemeTakesTheStateStylesItHadThere) {
  CProperty* state = AddRow("PressedState", 42, "2-Blue", 1, "1-Red|2-Blue|3-Green");
  const CString xml = "<Child uid='3'>\n<TargetControl>Button</TargetControl>\n<Properties/>\n</Child>";
  const CString rebuilt =
      "<Child uid='3'>\n<root><ControlName>Button</ControlName><CategoryName>Buttons</CategoryName>"
      "</root></Child>";
  // Without the theme mark nothing is recorded.
  EXPECT_EQ(box.RecordChildStateStyles(xml, "Button", 3), xml);
  EXPECT_TRUE(button->ThemeStateStrings.empty());
  page.themeChanged = true;
  EXPECT_EQ(box.RecordChildStateStyles(xml, "Button", 3), rebuilt);
  EXPECT_EQ(History(button->ThemeStateStrings), std::vector<std::string>{"Carbon.xml$2$1$; "});
  // Another theme, another state style.
  page.pageTheme = "Slate.xml";
  state->SetValue("3-Green");
  state->SetSelectedIndex(2);
  box.RecordChildStateStyles(xml, "Button", 3);
  EXPECT_EQ(state->GetValue(), "3-Green");
  // Back on the first theme: the state style it had there.
  page.pageTheme = "Carbon.xml";
  box.RecordChildStateStyles(xml, "Button", 3);
  EXPECT_EQ(state->GetValue(), "2-Blue");
  EXPECT_EQ(state->GetSelectedIndex(), 1);
  EXPECT_EQ(History(button->ThemeStateStrings), std::vector<std::string>{"Carbon.xml$2$1$; Slate.xml$3$2$; "});
  EXPECT_TRUE(page.themeChanged) << "only the style ids' record clears the mark";
  // A value that matches no choice leaves the XML as it came.
  state->SetValue("Glow");
  state->SetSelectedIndex(-1);
  EXPECT_EQ(box.RecordChildStateStyles(xml, "Button", 3), xml);
  // Without "<TargetControl>", or for a child the page does not hold.
  state->SetValue("2-Blue");
  EXPECT_EQ(box.RecordChildStateStyles("<Child uid='3'/>", "Button", 3), "<Child uid='3'/>");
  EXPECT_EQ(box.RecordChildStateStyles(xml, "Button", 9), xml);
}

}  // namespace
