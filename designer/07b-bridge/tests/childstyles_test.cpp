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

}  // namespace
