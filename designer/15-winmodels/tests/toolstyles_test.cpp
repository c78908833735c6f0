// The styles a drawing tool's arrow offers from the project theme.
#include <gtest/gtest.h>

#include "qvthemes/theme.h"
#include "qvwinmodels/toolstyles.h"
#include "shell_test_support.h"

namespace {

using qv::windows::ToolStyleItem;
using qv::windows::ToolStyleMenu;

class ToolStyles : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    theme.SetPanelTypeName("QV-3500");
    theme.SetName("Blue");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
  }
  CTheme theme;
};

std::vector<CString> Names(const std::vector<ToolStyleItem>& items) {
  std::vector<CString> names;
  for (const ToolStyleItem& item : items) names.push_back(item.style);
  return names;
}

TEST_F(ToolStyles, TheDefaultStyleComesFirstAndStandsApartFromTheOthers) {
  const int button = theme.FindObjectType("Button");
  ASSERT_GE(button, 0);
  const std::vector<ToolStyleItem> plain = ToolStyleMenu(&theme, 32772);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_TRUE(plain[0].isDefault);
  EXPECT_FALSE(plain[0].separatorAfter);  // nothing else to stand apart from
  const CString defaultName = plain[0].style;

  ASSERT_NE(theme.CreateStyle(button, "Glass", FALSE), nullptr);
  ASSERT_NE(theme.CreateStyle(button, "Alert", FALSE), nullptr);
  const std::vector<ToolStyleItem> items = ToolStyleMenu(&theme, 32772);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].style, defaultName);
  EXPECT_TRUE(items[0].isDefault);
  EXPECT_TRUE(items[0].separatorAfter);
  // The others in the theme's order, the default not twice.
  CStringArray all;
  theme.GetStyleNamesOfType("Button", &all);
  std::vector<CString> others;
  for (int i = 0; i < all.GetSize(); ++i)
    if (all[i] != defaultName) others.push_back(all[i]);
  const std::vector<CString> names = Names(items);
  EXPECT_EQ(std::vector<CString>(names.begin() + 1, names.end()), others);
  EXPECT_FALSE(items[1].isDefault);
  // Another kind keeps its own styles.
  for (const ToolStyleItem& item : ToolStyleMenu(&theme, 32774)) {  // Line
    EXPECT_NE(item.style, "Glass");
    EXPECT_NE(item.style, "Alert");
  }
}

TEST_F(ToolStyles, NewPageAndNewSubpageOfferThePageStylesOfTheirKind) {
  struct Case {
    UINT command;
    int panelCode;
    const char* category;
  };
  for (const Case& c : {Case{32798, 0, "Page"}, Case{32870, 0, "Subpage"}, Case{32798, 2, "Web Page"},
                        Case{32870, 2, "Web Subpage"}, Case{32772, 2, "Button"}, Case{57603, 0, ""}})
    EXPECT_EQ(qv::windows::StyleCategory(c.command, c.panelCode), c.category) << c.command;
  CStringArray pages;
  theme.GetStyleNamesOfType("Page", &pages);
  EXPECT_EQ(ToolStyleMenu(&theme, 32798).size(), static_cast<size_t>(pages.GetSize()));
}

TEST_F(ToolStyles, NothingIsOfferedWithoutAThemeOrForAToolThatDrawsNoObject) {
  EXPECT_TRUE(ToolStyleMenu(nullptr, 32772).empty());
  EXPECT_TRUE(ToolStyleMenu(&theme, 32770).empty());  // the selection tool
  EXPECT_TRUE(ToolStyleMenu(&theme, 57603).empty());  // Save
  EXPECT_EQ(qv::windows::ToolObjectType(32772), 20);
  EXPECT_EQ(qv::windows::ToolObjectType(32770), 0);
}

}  // namespace
