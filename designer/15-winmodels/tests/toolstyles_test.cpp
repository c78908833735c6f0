// The styles a drawing tool's arrow offers from the project theme.
#include <gtest/gtest.h>

#include <algorithm>

#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvpanelcaps/pnl.h"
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

// ---- The style menus of the Draw menu, the new-page menus and the tree ----

namespace {

using qv::windows::CStyleMenus;
using qv::windows::StyleMenuItem;

class StyleMenus : public ToolStyles {
 protected:
  // Every kind of tool on the panel, so that the list does not hang on the
  // panel library's answers.
  void SetUp() override {
    ToolStyles::SetUp();
    menus.SetSupportedObjectTypes(
        {2, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 27, 32, 33, 35, 36, 39, 10});
    menus.BuildDrawToolList(0, 3900);
  }
  // The category's styles, made so: `count` styles, the first of them the
  // default one when asked.
  static void MakeStyles(CTheme& theme, const char* category, int count, bool withDefault) {
    const int type = theme.FindObjectType(category);
    ASSERT_GE(type, 0) << category;
    CObList existing;
    theme.GetStylesOfType(category, &existing);
    for (POSITION pos = existing.GetHeadPosition(); pos;)
      qv::themes::SetDefaultStyle(*static_cast<CDrawObj*>(existing.GetNext(pos)), FALSE);
    for (int i = static_cast<int>(existing.GetCount()); i < count; ++i) {
      CString name;
      name.Format("%s%d", category, i + 1);
      ASSERT_NE(theme.CreateStyle(type, name, FALSE), nullptr);
    }
    if (withDefault)
      if (CDrawObj* first = theme.FindStyle(category, StyleNames(theme, category).front()))
        qv::themes::SetDefaultStyle(*first, TRUE);
  }
  static std::vector<CString> StyleNames(const CTheme& theme, const char* category) {
    CStringArray names;
    theme.GetStyleNamesOfType(category, &names);
    return std::vector<CString>(names.GetData(), names.GetData() + names.GetSize());
  }
  static const StyleMenuItem* Find(const std::vector<StyleMenuItem>& items, const char* text) {
    for (const StyleMenuItem& item : items)
      if (item.text == text) return &item;
    return nullptr;
  }
  // The entry found must outlive the search: a menu built for it is kept.
  static const StyleMenuItem* Find(std::vector<StyleMenuItem>&&, const char*) = delete;
  CStyleMenus menus;
};

}  // namespace

TEST_F(StyleMenus, TheDefaultStyleLeadsItsPopupAndTheSeparatorTakesAnIdOfItsOwn) {
  struct Case {
    int count;
    bool withDefault;
    std::vector<UINT> ids;         // of the style items, in order
    std::vector<bool> separators;  // a separator after the item
    bool firstIsDefault;
  };
  const Case cases[] = {
      {1, true, {1040}, {false}, true},
      {3, true, {1040, 1042, 1043}, {true, false, false}, true},
      {3, false, {1040, 1041, 1042}, {false, false, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count * 10 + c.withDefault);
    CTheme fresh;
    fresh.SetPanelTypeName("QV-3500");
    fresh.BuildObjectTypes();
    fresh.CreateDefaultStyles();
    MakeStyles(fresh, "Button", c.count, c.withDefault);
    // In the Draw menu under the tool's text; alone under the tool's arrow,
    // numbered from the first style id.
    const std::vector<StyleMenuItem> draw = menus.BuildInsertObjectMenu(&fresh, {});
    const StyleMenuItem* inDraw = Find(draw, "&Button");
    ASSERT_NE(inDraw, nullptr);
    EXPECT_EQ(inDraw->kind, StyleMenuItem::kPopup);
    const std::vector<StyleMenuItem> popup = menus.TrackStyleMenu(&fresh, "Button", 20);
    const StyleMenuItem whole{StyleMenuItem::kPopup, 0, "&Button", false, false, popup};
    const StyleMenuItem* button = &whole;
    std::vector<UINT> ids;
    std::vector<bool> separators;
    for (const StyleMenuItem& item : button->items) {
      if (item.kind == StyleMenuItem::kSeparator) {
        separators.back() = true;
        continue;
      }
      ids.push_back(item.id);
      separators.push_back(false);
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(separators, c.separators);
    EXPECT_EQ(button->items.front().isDefault, c.firstIsDefault);
    // Each style item says which kind and style it stands for.
    const qv::windows::StyleCommandRecord* record = menus.FindStyleCommand(c.ids.back());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, 20);
    EXPECT_EQ(record->style, button->items.back().text);
    menus.ClearStyleMenuItems();
    EXPECT_EQ(menus.FindStyleCommand(1040), nullptr);
  }
}

TEST_F(StyleMenus, WithoutAThemeTheDrawMenuHoldsThePlainToolsWithTheirOwnCommands) {
  const std::vector<StyleMenuItem> draw = menus.BuildInsertObjectMenu(nullptr, {});
  ASSERT_GE(draw.size(), 3u);
  EXPECT_EQ(draw[0].id, CStyleMenus::kDirectSelect);
  EXPECT_EQ(draw[1].kind, StyleMenuItem::kSeparator);
  for (const StyleMenuItem& item : draw) EXPECT_NE(item.kind, StyleMenuItem::kPopup) << item.text.GetString();
  const StyleMenuItem* button = Find(draw, "&Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->id, 32772u);
  EXPECT_TRUE(menus.GetStyleCommands().empty());
  // The select tool stays in the menu ahead of these; it is not built.
  EXPECT_EQ(Find(draw, "&Select"), nullptr);
}

TEST_F(StyleMenus, AWindowLayoutOffersOnlyTheVideoWindowWhileItHoldsOtherThanTwo) {
  struct Case {
    CStyleMenus::PageFacts page;
    bool video;
    bool button;
  };
  const Case cases[] = {
      {{true, true, 0}, true, false},   // a window layout: the video window alone
      {{true, true, 2}, false, false},  // two video windows: nothing more
      {{false, true, 0}, false, true},  // another page of such a panel: no video window
      {{true, false, 0}, true, true},   // a panel without window layouts leaves nothing out
  };
  for (const Case& c : cases) {
    const std::vector<StyleMenuItem> draw = menus.BuildInsertObjectMenu(&theme, c.page);
    EXPECT_EQ(Find(draw, "&Video Window") != nullptr, c.video) << c.page.windowLayout << c.page.videoWindows;
    EXPECT_EQ(Find(draw, "&Button") != nullptr, c.button) << c.page.windowLayout << c.page.videoWindows;
  }
  // The subpage tool is a plain item outside window layouts.
  const std::vector<StyleMenuItem> insert = menus.BuildInsertObjectMenu(&theme, {});
  const StyleMenuItem* subpage = Find(insert, "Sub&page...");
  ASSERT_NE(subpage, nullptr);
  EXPECT_EQ(subpage->kind, StyleMenuItem::kCommand);
  EXPECT_EQ(subpage->id, 32873u);
}

TEST_F(StyleMenus, TheToolListFollowsThePanelTypeAndTheFileVersion) {
  struct Case {
    int compilerType;
    int fileVersion;
    const char* list;  // the text of the list object's tool, or null
    bool scrollList;
  };
  for (const Case& c :
       {Case{14, 3800, "List...", false}, Case{0, 3802, "Pivra O&bject...", true}, Case{0, 3799, nullptr, false}}) {
    CStyleMenus built;
    built.SetSupportedObjectTypes({20, 35, 36});
    built.BuildDrawToolList(c.compilerType, c.fileVersion);
    std::vector<CString> texts;
    for (const qv::windows::DrawTool& tool : built.GetDrawTools()) texts.push_back(tool.text);
    std::vector<CString> expected = {"&Select", "Direct Select", "&Button"};
    if (c.list) expected.push_back(c.list);
    if (c.scrollList) expected.push_back("S&croll List");
    EXPECT_EQ(texts, expected) << c.compilerType << " " << c.fileVersion;
    EXPECT_EQ(built.GetToolObjectType(32772), 20);
    EXPECT_EQ(built.GetToolCommand(20), 32772u);
    EXPECT_EQ(built.GetToolObjectType(57603), 0);
  }
}

// The object kinds are those of the panel asked about, and the panel
// current before (the active project's) is current again afterwards.
TEST_F(StyleMenus, TheObjectKindsOfAnotherPanelAreReadWithoutChangingTheCurrentOne) {
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);
  CStyleMenus remote;
  remote.BuildSupportedObjectTypes("ZDLX-5", nullptr);
  EXPECT_FALSE(remote.IsObjectTypeSupported(20)) << "the remote has no push buttons";
  EXPECT_TRUE(remote.IsObjectTypeSupported(11));
  char current[101] = {};
  ASSERT_EQ(pnlGetCurrentPanelType(current, sizeof current), PNL_OK);
  EXPECT_STREQ(current, "QLT-5000");
  CStyleMenus desk;
  desk.BuildSupportedObjectTypes("QV-3500", nullptr);
  EXPECT_TRUE(desk.IsObjectTypeSupported(20));
  ASSERT_EQ(pnlGetCurrentPanelType(current, sizeof current), PNL_OK);
  EXPECT_STREQ(current, "QLT-5000");
}

// A panel whose database entry lists no object kinds takes every kind on
// its pages (its tool bar draws them all): the Draw menu offers them all.
TEST_F(StyleMenus, APanelThatListsNoKindsOffersEveryKindsTool) {
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);
  ASSERT_EQ(pnlGetFirstObjectID(), 0) << "the case wants a panel that lists no kinds";
  CStyleMenus wall;
  wall.BuildSupportedObjectTypes("QLT-5000", nullptr);
  for (int type : {2, 4, 5, 11, 17, 18, 19, 20, 25, 10}) EXPECT_TRUE(wall.IsObjectTypeSupported(type)) << type;
  wall.BuildDrawToolList(0, 3802);
  std::vector<CString> texts;
  for (const qv::windows::DrawTool& tool : wall.GetDrawTools()) texts.push_back(tool.text);
  for (const char* text : {"&Button", "&Slider", "&Gauge", "&Image", "&Text", "Sub&page..."})
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(text)), texts.end()) << text;
  EXPECT_GT(wall.BuildInsertObjectMenu(nullptr, {}).size(), 3u);  // more than the two select tools and Subpage
}

TEST_F(StyleMenus, NewPagesOfferThePageStylesAndTheTreeNumbersItsPlainItems) {
  MakeStyles(theme, "Page", 2, true);
  const std::vector<StyleMenuItem> news = menus.BuildPageSubpageMenu(&theme, 0, false, true);
  ASSERT_EQ(news.size(), 2u);
  EXPECT_EQ(news[0].text, "Pa&ge");
  EXPECT_EQ(news[0].kind, StyleMenuItem::kPopup);
  EXPECT_EQ(news[1].text, "S&ubpage");
  EXPECT_TRUE(news[1].grayed);
  const qv::windows::StyleCommandRecord* record = menus.FindStyleCommand(news[0].items.front().id);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->kind, 32798);

  // Without styles of the kind: the command itself in the new-page menu,
  // an item with a style id of its own in the tree.
  const std::vector<StyleMenuItem> plain = menus.BuildPageSubpageMenu(nullptr, 0, false, false);
  EXPECT_EQ(plain[0].id, CStyleMenus::kNewPage);
  EXPECT_EQ(plain[1].id, CStyleMenus::kNewSubpage);
  const std::vector<StyleMenuItem> tree = menus.AppendNewPageMenuItems(nullptr, 0, false, false);
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].text, "New S&ubpage");
  EXPECT_EQ(tree[0].id, 1040u);
  EXPECT_EQ(tree[1].text, "New Pa&ge");
  EXPECT_EQ(tree[1].id, 1041u);
  ASSERT_NE(menus.FindStyleCommand(1041), nullptr);
  EXPECT_EQ(menus.FindStyleCommand(1041)->kind, 32798);
  EXPECT_EQ(menus.FindStyleCommand(1041)->style, "New Pa&ge");
}

TEST_F(StyleMenus, AnArrowWithNothingToOfferChoosesNoneAtOnce) {
  EXPECT_TRUE(menus.TrackStyleMenu(nullptr, "Button", 20).empty());
  const qv::windows::StyleCommandRecord* record = menus.FindStyleCommand(1040);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->kind, 20);
  EXPECT_EQ(record->style, "None");
  EXPECT_FALSE(menus.TrackStyleMenu(&theme, "Button", 20).empty());
}

TEST_F(StyleMenus, TheZoomItemsAreTheFiveScalesOrTheContainersThree) {
  std::vector<UINT> scales, zooms;
  for (const StyleMenuItem& item : CStyleMenus::ZoomItems(false)) scales.push_back(item.id);
  for (const StyleMenuItem& item : CStyleMenus::ZoomItems(true)) zooms.push_back(item.id);
  EXPECT_EQ(scales, (std::vector<UINT>{32951, 32952, 32953, 32954, 32955}));
  EXPECT_EQ(zooms, (std::vector<UINT>{61934, 61935, 61936}));
  EXPECT_EQ(CStyleMenus::ZoomItems(true)[0].text, "Zoom In\tCtrl+Plus");
}
