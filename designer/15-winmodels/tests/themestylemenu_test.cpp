// The style tree's context menu of the theme pages: its whole listing for
// the selections a designer makes (a style, several, a kind, a page style,
// a rich and a plain panel), every entry an action with a handler, and
// what the handlers do to the theme and ask of the tree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/theme.h"
#include "qvthemes/themelibpages.h"
#include "qvwinmodels/themestylemenu.h"

namespace {

using qv::themes::CThemeStylePageModel;
using qv::windows::CThemeStyleTreeHost;
using qv::windows::CTreeMenuEntry;
using qv::windows::ThemeStyleMenuContext;
namespace themestyle = qv::windows::themestyle;

// The tree's side, written down.
class TreeHost : public CThemeStyleTreeHost {
 public:
  void ReloadAt(const CString& category, const CString& style) override {
    said.push_back("reload at " + std::string(category) + "/" + std::string(style));
  }
  void ReloadSelecting(std::vector<StyleRef> styles) override {
    std::string line = "reload selecting";
    for (const StyleRef& ref : styles) line += " " + std::string(ref.category) + "/" + std::string(ref.style);
    said.push_back(line);
  }
  void StartRename(const CString& category, const CString& style) override {
    said.push_back("rename " + std::string(category) + "/" + std::string(style));
  }
  void ShowProperties() override { said.push_back("properties"); }
  void AskStyleValue(int command) override { said.push_back("ask " + std::to_string(command)); }
  void ShowStyle() override { said.push_back("show style"); }
  std::vector<std::string> said;
};

// The entries as a menu shows them: one line each, submenus indented.
std::string Listing(const std::vector<CTreeMenuEntry>& entries, const std::string& indent = "") {
  std::string listed;
  for (const CTreeMenuEntry& entry : entries) {
    if (entry.IsSeparator()) {
      listed += indent + "-\n";
      continue;
    }
    if (!entry.children.empty()) {
      listed += indent + std::string(entry.text) + " >\n" + Listing(entry.children, indent + "  ");
      continue;
    }
    listed += indent + std::to_string(entry.id) + " " + std::string(entry.text) + (entry.IsGrayed() ? " [grey]" : "") +
              (entry.IsChecked() ? " [check]" : "") + "\n";
  }
  return listed;
}

// A selection a walk over the menu is made for.
struct ThemeStyleMenuItemCheck {
  const char* panel;
  std::vector<CThemeStylePageModel::StyleRef> styles;
  int items;
};

class ThemeStyleMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK); }
  // A theme of the panel type's default styles and two more buttons.
  void Make(const char* panel) {
    ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel;
    pageHeld.reset();
    themeHeld = std::make_unique<CTheme>();
    pageHeld = std::make_unique<CThemeStylePageModel>();
    CTheme& theme = *themeHeld;
    CThemeStylePageModel& page = *pageHeld;
    theme.SetPanelTypeName(panel);
    theme.SetName("Alpha");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    for (const char* name : {"Blue", "Copper"})
      ASSERT_NE(theme.CreateStyle(theme.FindObjectType("Button"), name, TRUE), nullptr) << name;
    page.SetTheme(&theme);
    page.SetPanelType(panel);
    page.Rebuild();
    context.model = &page;
    context.tree = &host;
  }
  // The styles selected as the tree would hand them over (items selected
  // in all, kinds among them).
  // An empty style name stands for the kind's first style.
  void Select(std::vector<CThemeStylePageModel::StyleRef> styles, int items, std::vector<CString> kinds = {}) {
    for (CThemeStylePageModel::StyleRef& ref : styles) {
      if (!ref.style.IsEmpty()) continue;
      for (const CThemeStylePageModel::Category& category : pageHeld->GetCategories())
        if (category.name == ref.category && !category.styles.empty()) ref.style = category.styles.front();
      ASSERT_FALSE(ref.style.IsEmpty()) << ref.category;
    }
    const CThemeStylePageModel::StyleRef caret = styles.empty() ? CThemeStylePageModel::StyleRef{} : styles.front();
    pageHeld->SetSelection(std::move(styles), caret);
    context.selectedItems = items;
    context.categories = std::move(kinds);
  }
  CThemeStylePageModel& page() { return *pageHeld; }
  std::string Menu() { return Listing(qv::windows::BuildThemeStyleMenu(context)); }

  std::unique_ptr<CTheme> themeHeld;
  std::unique_ptr<CThemeStylePageModel> pageHeld;
  TreeHost host;
  ThemeStyleMenuContext context;
};

// The edits head every menu; the style commands follow for selected
// styles, as the panel's family and the styles' features offer them.
TEST_F(ThemeStyleMenuTest, EachSelectionShowsItsWholeMenu) {
  struct Case {
    const char* what;
    const char* panel;
    std::vector<CThemeStylePageModel::StyleRef> styles;
    int items;
    std::vector<CString> kinds;
    const char* menu;
  };
  const Case cases[] = {
      // The rich family: the radius as a list, a style dialog, a text style.
      {"one button on a rich panel",
       "QV-3500",
       {{"Button", "Blue"}},
       1,
       {},
       "103 &Set Default\n"
       "100 &Add\tCtrl+A [grey]\n"
       "105 &Copy\tCtrl+C\n"
       "106 Paste\tCtrl+V [grey]\n"
       "101 &Delete\tDel\n"
       "102 &Rename\tCtrl+R\n"
       "-\n"
       "119 All Properties\n"
       "120 Face Color\n"
       "121 Frame Color\n"
       "Frame Thickness >\n"
       "  122 None\n"
       "  123 Thin [check]\n"
       "  124 Medium\n"
       "  125 Thick\n"
       "167 Frame Style\n"
       "126 Graphic Alignment\n"
       "Graphic Compression >\n"
       "  151 No [check]\n"
       "  152 Yes\n"
       "128 Graphic File\n"
       "Graphic Mode >\n"
       "  129 Normal Fit\n"
       "  130 Stretch Fit [check]\n"
       "Replace Existing Graphics >\n"
       "  157 No\n"
       "  158 Yes [check]\n"
       "Shape >\n"
       "  131 Rectangular\n"
       "  132 Elliptical\n"
       "  133 Obround\n"
       "  Radius >\n"
       "    160 0\n"
       "    161 1\n"
       "    162 2 [check]\n"
       "    163 3\n"
       "    164 4\n"
       "    165 5\n"
       "150 State Style\n"
       "166 Style\n"
       "Synchronize States >\n"
       "  153 No\n"
       "  154 Yes [check]\n"
       "144 Text\n"
       "145 Text Alignment\n"
       "146 Text Color\n"
       "159 Text Font\n"
       "168 Text Style\n"},
      // Several styles: every command of the family, none ticked, no
      // default and no rename.
      {"two buttons on a plain panel",
       "TPS-100",
       {{"Button", "Blue"}, {"Button", "Copper"}},
       2,
       {},
       "103 &Set Default [grey]\n"
       "100 &Add\tCtrl+A [grey]\n"
       "105 &Copy\tCtrl+C\n"
       "106 Paste\tCtrl+V [grey]\n"
       "101 &Delete\tDel\n"
       "102 &Rename\tCtrl+R [grey]\n"
       "-\n"
       "120 Face Color\n"
       "121 Frame Color\n"
       "Frame Thickness >\n"
       "  122 None\n"
       "  123 Thin\n"
       "  124 Medium\n"
       "  125 Thick\n"
       "167 Frame Style\n"
       "126 Graphic Alignment\n"
       "Graphic Compression >\n"
       "  151 No\n"
       "  152 Yes\n"
       "128 Graphic File\n"
       "Graphic Mode >\n"
       "  129 Normal Fit\n"
       "  130 Stretch Fit\n"
       "Replace Existing Graphics >\n"
       "  157 No\n"
       "  158 Yes\n"
       "Shape >\n"
       "  131 Rectangular\n"
       "  132 Elliptical\n"
       "  133 Obround\n"
       "  134 Radius\n"
       "150 State Style\n"
       "Style >\n"
       "  139 2D\n"
       "  140 3D\n"
       "  141 Shadow\n"
       "  142 Extruded\n"
       "Synchronize States >\n"
       "  153 No\n"
       "  154 Yes\n"
       "144 Text\n"
       "145 Text Alignment\n"
       "146 Text Color\n"
       "159 Text Font\n"
       "Text Fringe >\n"
       "  155 No\n"
       "  156 Yes\n"},
      // The plain family: a radius entry, the style as a list, the fringe.
      {"one button on a plain panel",
       "TPS-100",
       {{"Button", "Blue"}},
       1,
       {},
       "103 &Set Default\n"
       "100 &Add\tCtrl+A [grey]\n"
       "105 &Copy\tCtrl+C\n"
       "106 Paste\tCtrl+V [grey]\n"
       "101 &Delete\tDel\n"
       "102 &Rename\tCtrl+R\n"
       "-\n"
       "119 All Properties\n"
       "120 Face Color\n"
       "121 Frame Color\n"
       "Frame Thickness >\n"
       "  122 None\n"
       "  123 Thin [check]\n"
       "  124 Medium\n"
       "  125 Thick\n"
       "126 Graphic Alignment\n"
       "Graphic Compression >\n"
       "  151 No [check]\n"
       "  152 Yes\n"
       "128 Graphic File\n"
       "Graphic Mode >\n"
       "  129 Normal Fit\n"
       "  130 Stretch Fit [check]\n"
       "Replace Existing Graphics >\n"
       "  157 No\n"
       "  158 Yes [check]\n"
       "Shape >\n"
       "  131 Rectangular [check]\n"
       "  132 Elliptical\n"
       "  133 Obround\n"
       "  134 Radius\n"
       "Style >\n"
       "  139 2D [check]\n"
       "  140 3D\n"
       "  141 Shadow\n"
       "  142 Extruded\n"
       "Synchronize States >\n"
       "  153 No\n"
       "  154 Yes [check]\n"
       "144 Text\n"
       "145 Text Alignment\n"
       "146 Text Color\n"
       "159 Text Font\n"
       "Text Fringe >\n"
       "  155 No [check]\n"
       "  156 Yes\n"},
      {"a kind",
       "QV-3500",
       {},
       1,
       {"Button"},
       "103 &Set Default [grey]\n"
       "100 &Add\tCtrl+A\n"
       "105 &Copy\tCtrl+C [grey]\n"
       "106 Paste\tCtrl+V [grey]\n"
       "101 &Delete\tDel [grey]\n"
       "102 &Rename\tCtrl+R [grey]\n"},
      // A page style: its background alone; the kind's default is ticked.
      {"a page style",
       "QV-3500",
       {{"Page", ""}},
       1,
       {},
       "104 &Set Default [check]\n"
       "100 &Add\tCtrl+A [grey]\n"
       "105 &Copy\tCtrl+C\n"
       "106 Paste\tCtrl+V [grey]\n"
       "101 &Delete\tDel\n"
       "102 &Rename\tCtrl+R\n"
       "-\n"
       "119 All Properties\n"
       "180 Page Background Color\n"
       "182 Page Graphic File\n"
       "Page Graphic Mode >\n"
       "  183 Stretch Fit [check]\n"
       "  184 Tile Fit\n"
       "Replace Existing Page Graphics >\n"
       "  185 No [check]\n"
       "  186 Yes\n"},
  };
  for (const Case& c : cases) {
    Make(c.panel);
    Select(c.styles, c.items, c.kinds);
    EXPECT_EQ(Menu(), c.menu) << c.what;
  }
}

// What the handlers do to the theme and ask of the tree, run as the menu
// runs them (through their rules) and as the keys do.
TEST_F(ThemeStyleMenuTest, TheHandlersEditTheThemeAndAskTheTreeToShowIt) {
  const qvui::CommandRegistry& actions = qv::windows::ThemeStyleMenuActions();
  Make("QV-3500");
  CTheme& theme = *themeHeld;
  // Add on two kinds: a new style in each, both selected after.
  Select({}, 2, {"Button", "Page"});
  ASSERT_TRUE(actions.Run(themestyle::kAdd, &context));
  ASSERT_EQ(host.said.size(), 1u);
  const std::string added = host.said.back();
  EXPECT_EQ(added.rfind("reload selecting Button/Style", 0), 0u) << added;
  EXPECT_NE(added.find(" Page/Style"), std::string::npos) << added;
  // Set Default, twice: the style becomes its kind's default and stops
  // being it; the tree is read again with it selected each time.
  Select({{"Button", "Blue"}}, 1);
  ASSERT_TRUE(actions.Run(themestyle::kSetDefault, &context));
  EXPECT_TRUE(page().IsDefaultStyle("Button", "Blue"));
  EXPECT_EQ(Listing(qv::windows::BuildThemeStyleMenu(context)).substr(0, 31), "104 &Set Default [check]\n100 &A");
  ASSERT_TRUE(actions.Run(themestyle::kClearDefault, &context));
  EXPECT_FALSE(page().IsDefaultStyle("Button", "Blue"));
  // Rename starts the tree's in-place edit of the one item selected.
  ASSERT_TRUE(actions.Run(themestyle::kRename, &context));
  ASSERT_TRUE(actions.Run(themestyle::kAllProperties, &context));
  // A value goes into every selected style; a colour is asked for first.
  Select({{"Button", "Blue"}, {"Button", "Copper"}}, 2);
  ASSERT_TRUE(actions.Run(125, &context));
  EXPECT_EQ(theme.FindStyle("Button", "Blue")->GetInactivePropState(0)->GetFrameWidth(), 3);
  EXPECT_EQ(theme.FindStyle("Button", "Copper")->GetInactivePropState(0)->GetFrameWidth(), 3);
  ASSERT_TRUE(actions.Run(120, &context));
  // With two items selected the menu's rename and default are greyed and
  // do not run; the key's rename does nothing either.
  EXPECT_FALSE(actions.Run(themestyle::kRename, &context));
  EXPECT_FALSE(actions.Run(themestyle::kSetDefault, &context));
  EXPECT_TRUE(qv::windows::RunThemeStyleKey(themestyle::kRename, context));
  EXPECT_FALSE(qv::windows::RunThemeStyleKey(7, context));
  EXPECT_EQ(host.said, (std::vector<std::string>{added, "reload at Button/Blue", "reload at Button/Blue",
                                                 "rename Button/Blue", "properties", "show style", "ask 120"}));
}

// Every entry of every menu the tree shows names an action with a handler,
// the submenus' value entries too.
TEST_F(ThemeStyleMenuTest, EveryEntryNamesAnActionWithAHandler) {
  const qvui::CommandRegistry& actions = qv::windows::ThemeStyleMenuActions();
  for (const ThemeStyleMenuItemCheck& check : std::vector<ThemeStyleMenuItemCheck>{
           {"QV-3500", {{"Button", "Blue"}}, 1},
           {"TPS-100", {{"Button", "Blue"}}, 1},
           {"TPS-100", {{"Button", "Blue"}, {"Button", "Copper"}}, 2},
           {"QV-3500", {{"Page", ""}}, 1},
       }) {
    Make(check.panel);
    Select(check.styles, check.items);
    std::function<void(const std::vector<CTreeMenuEntry>&)> walk = [&](const std::vector<CTreeMenuEntry>& entries) {
      for (const CTreeMenuEntry& entry : entries) {
        if (entry.IsSeparator()) continue;
        if (!entry.children.empty()) {
          walk(entry.children);
          continue;
        }
        EXPECT_TRUE(actions.HasHandler(entry.id)) << check.panel << " " << entry.id << " " << entry.text;
      }
    };
    walk(qv::windows::BuildThemeStyleMenu(context));
  }
  for (const qv::windows::ThemeStyleMenuItem& item : qv::windows::ThemeStyleMenuItems()) {
    if (item.generate || item.id == 0) continue;
    EXPECT_TRUE(actions.HasHandler(item.id)) << item.id;
  }
}

}  // namespace
