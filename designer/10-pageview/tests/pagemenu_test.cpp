// The page's context menu as a whole, in the situations a designer meets:
// every entry with its number, text, and whether it is greyed or checked,
// in order. A change to how the menu is put together must leave each of
// these lists as it stands.
#include "pageview_fixture.h"
#include "qvpageview/pagemenu.h"

namespace {

// "number text" per entry, " [grey]" and " [check]" marks after it.
std::string Listing(const std::vector<ContextEntry>& menu) {
  std::string out;
  for (const ContextEntry& entry : menu) {
    out += std::to_string(entry.number) + " " + entry.text.GetString();
    if (!entry.enabled) out += " [grey]";
    if (entry.checked) out += " [check]";
    out += "\n";
  }
  return out;
}

class PageMenuTest : public PageViewTest {
 protected:
  // The menu a right press at the client point shows (the press selects
  // what it hits, as the designer's does).
  std::string MenuAt(CPoint at) {
    view->OnRButtonDown(0, at);
    return Listing(BuildContextMenu(*view));
  }
  CPoint Centre(CDrawObj* object) {
    CPoint p = object->GetPosition().CenterPoint();
    view->DocToClient(p);
    return p;
  }
  void SetUp() override {
    PageViewTest::SetUp();
    page->GetPageData()->m_crBack = RGB(10, 20, 30);
  }
  void TearDown() override {
    view->SetCurrentToolKind(kToolSelect);
    PageViewTest::TearDown();
  }
};

// The page's own menu: plain, with groups, with the direct-select tool.
TEST_F(PageMenuTest, TheEmptyPagesMenuOffersItsPropertiesAndGroupingAndTellsTheCountAndColour) {
  EXPECT_EQ(MenuAt(CPoint(500, 400)),
            "10 Properties...\n"
            "0 -\n"
            "35 Objects on this page: 0\n"
            "35 RGB Value: (10,20,30)\n");
  CDrawObj* a = Add(20, 10, 10, 70, 60);
  CDrawObj* b = Add(20, 100, 10, 160, 60);
  view->SelectDrawObj(a);
  view->SelectDrawObj(b, TRUE);
  ASSERT_TRUE(view->GroupSelection(TRUE));
  view->ClearSelection();
  const std::string grouped =
      "1743 Object Grouping/Un-Group All\n"
      "1746 Object Grouping/Show All Groups\n"
      "1747 Object Grouping/Hide All Groups\n"
      "1757 Object Grouping/Enable Direct Select Tool\n"
      "0 -\n"
      "10 Properties...\n"
      "0 -\n"
      "35 Objects on this page: 2\n"
      "35 RGB Value: (10,20,30)\n";
  EXPECT_EQ(MenuAt(CPoint(500, 400)), grouped);
  view->SetCurrentToolKind(kToolDirectSelect);
  std::string direct = grouped;
  direct.replace(direct.find("1757 Object Grouping/Enable Direct"), 34, "1756 Object Grouping/Enable Standard");
  EXPECT_EQ(MenuAt(CPoint(500, 400)), direct);
}

// The object menus on a panel with simulated buttons and keypad
// navigation: one button, several, a whole group, the direct tool, and a
// press beside the selection (which ends it).
TEST_F(PageMenuTest, EachSelectionGetsItsOwnObjectMenu) {
  CDrawObj* a = Add(20, 10, 10, 70, 60);
  CDrawObj* b = Add(20, 100, 10, 160, 60);
  const std::string simulation =
      "22 Simulation Feedback Type/Interlock\n"
      "23 Simulation Feedback Type/Momentary\n"
      "24 Simulation Feedback Type/Toggle\n"
      "0 -\n";
  const std::string single =
      "22 Simulation Feedback Type/Interlock\n"
      "23 Simulation Feedback Type/Momentary [check]\n"
      "24 Simulation Feedback Type/Toggle\n"
      "0 -\n"
      "29 &Properties...\n"
      "36 Lo&ck Position and Size\n"
      "0 -\n"
      "47 Set Default Focus [grey]\n"
      "48 Edit Navigation\tCtrl+E\n"
      "49 Show Navigation\tCtrl+W\n"
      "30 &Delete\n"
      "0 -\n"
      "44 Show Mouse Over Object &Tooltips [check]\n"
      "0 -\n"
      "643 Show &Inactive State/0 [check]\n"
      "742 Show &Active State/0\n"
      "842 Show Hi/Inactive State/0\n"
      "941 Show Hi/Active State/0\n"
      "0 -\n";
  const std::string several =
      "29 &Properties... [grey]\n"
      "37 Lo&ck Position and Size\n"
      "38 Unlo&ck Position and Size\n"
      "31 &Toggle State\n"
      "30 &Delete\n"
      "0 -\n"
      "44 Show Mouse Over Object &Tooltips [check]\n"
      "0 -\n";
  const std::string counts =
      "35 Objects on this Page: 2 [grey]\n"
      "35 RGB Value: (202,202,202) [grey]\n";
  EXPECT_EQ(MenuAt(Centre(a)), single + counts);
  view->SelectDrawObj(a);
  view->SelectDrawObj(b, TRUE);
  EXPECT_EQ(MenuAt(Centre(b)),
            "1741 Object Grouping/Group\n"
            "1757 Object Grouping/Enable Direct Select Tool\n"
            "0 -\n" +
                simulation + several + counts);
  ASSERT_TRUE(view->GroupSelection(TRUE));
  EXPECT_EQ(MenuAt(Centre(b)),
            "1742 Object Grouping/Un-Group\n"
            "1745 Object Grouping/Hide Group\n"
            "1748 Object Grouping/Edit Group...\n"
            "1743 Object Grouping/Un-Group All\n"
            "1746 Object Grouping/Show All Groups\n"
            "1747 Object Grouping/Hide All Groups\n"
            "1757 Object Grouping/Enable Direct Select Tool\n"
            "0 -\n" +
                simulation + several + counts);
  ASSERT_TRUE(view->GroupSelection(FALSE));
  view->SelectDrawObj(a);
  view->SelectDrawObj(b, TRUE);
  EXPECT_EQ(MenuAt(CPoint(500, 400)),
            "10 Properties...\n"
            "0 -\n"
            "35 Objects on this page: 2\n"
            "35 RGB Value: (10,20,30)\n");
  view->SetCurrentToolKind(kToolDirectSelect);
  view->ClearSelection();
  EXPECT_EQ(MenuAt(Centre(a)), "1756 Enable Standard Select Tool\n0 -\n" + single + counts);
}

// The menu a view shows leaves the greyed entries out and with them the
// separators that would then stand at an end or after another (the object
// menu's counts are greyed, so it ends with its state displays), and keeps
// the check marks.
TEST(PageMenuShownTest, GreyedEntriesGoNoSeparatorIsLeftAtAnEndOrDoubledAndCheckMarksStay) {
  using Shown = std::vector<std::pair<int, CString>>;
  auto entry = [](int number, const char* text, BOOL enabled = TRUE, BOOL checked = FALSE) {
    return ContextEntry{number, text, enabled, checked};
  };
  const int check = IPageViewHost::kCheckedEntry;
  const ContextEntry line = entry(0, "-");
  struct Case {
    const char* what;
    std::vector<ContextEntry> menu;
    Shown shown;
  };
  const Case cases[] = {
      {"the counts greyed after the last separator",
       {entry(29, "&Properties..."), line, entry(44, "Tooltips"), line, entry(35, "Objects: 2", FALSE),
        entry(35, "RGB", FALSE)},
       {{29, "&Properties..."}, {0, "-"}, {44, "Tooltips"}}},
      {"a group of greyed entries between two separators",
       {entry(10, "Properties..."), line, entry(47, "Set Default Focus", FALSE), line, entry(30, "&Delete")},
       {{10, "Properties..."}, {0, "-"}, {30, "&Delete"}}},
      {"the first entries greyed",
       {entry(21, "Feedback", FALSE), line, entry(10, "Properties...")},
       {{10, "Properties..."}}},
      {"nothing but greyed entries", {entry(35, "Objects: 0", FALSE), line}, {}},
      {"checked entries, the greyed one left out",
       {entry(44, "Tooltips", TRUE, TRUE), entry(643, "Show &Inactive State/0", TRUE, TRUE),
        entry(742, "Show &Active State/0", FALSE, TRUE)},
       {{44 | check, "Tooltips"}, {643 | check, "Show &Inactive State/0"}}},
      {"a menu as it stands",
       {entry(10, "Properties..."), line, entry(35, "Objects: 0")},
       {{10, "Properties..."}, {0, "-"}, {35, "Objects: 0"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownContextEntries(c.menu), c.shown) << c.what;
}

// A panel of code 1: no simulated buttons, no navigation, one state
// toggle.
TEST_F(PageMenuTest, APlainPanelsButtonTogglesItsState) {
  UsePanel("TPS-100");
  CDrawObj* a = Add(20, 10, 10, 70, 60);
  EXPECT_EQ(MenuAt(Centre(a)),
            "29 &Properties...\n"
            "36 Lo&ck Position and Size\n"
            "30 &Delete\n"
            "0 -\n"
            "44 Show Mouse Over Object &Tooltips [check]\n"
            "0 -\n"
            "31 Show &Active State\n"
            "0 -\n"
            "35 Objects on this Page: 1 [grey]\n"
            "35 RGB Value: (255,255,255) [grey]\n");
}

TEST_F(PageMenuTest, ASubpageReferenceOffersItsSource) {
  CDrawObj* reference = Add(10, 10, 10, 110, 90);
  EXPECT_EQ(MenuAt(Centre(reference)),
            "29 &Properties...\n"
            "36 Lo&ck Position and Size\n"
            "0 -\n"
            "48 Edit Navigation\tCtrl+E\n"
            "30 &Delete\n"
            "0 -\n"
            "44 Show Mouse Over Object &Tooltips [check]\n"
            "0 -\n"
            "43 &Open Source Subpage\n"
            "45 &Apply Changes To All SubRefs With Same Source SubPage\n"
            "35 Objects on this Page: 1 [grey]\n"
            "35 RGB Value: (0,0,0) [grey]\n");
}

// With the configuration tool attached its function dialog heads every
// menu.
TEST_F(PageMenuTest, TheAttachedToolsFunctionDialogHeadsTheMenu) {
  AttachedListeningTool attached;
  CDrawObj* a = Add(20, 10, 10, 70, 60);
  EXPECT_EQ(MenuAt(CPoint(500, 400)),
            "21 Feedback and Logic...\n"
            "0 -\n"
            "10 Properties...\n"
            "0 -\n"
            "35 Objects on this page: 1\n"
            "35 RGB Value: (10,20,30)\n");
  EXPECT_EQ(MenuAt(Centre(a)),
            "21 Feedback and Logic...\n"
            "0 -\n"
            "22 Simulation Feedback Type/Interlock\n"
            "23 Simulation Feedback Type/Momentary [check]\n"
            "24 Simulation Feedback Type/Toggle\n"
            "0 -\n"
            "29 &Properties...\n"
            "36 Lo&ck Position and Size\n"
            "0 -\n"
            "47 Set Default Focus [grey]\n"
            "48 Edit Navigation\tCtrl+E\n"
            "49 Show Navigation\tCtrl+W\n"
            "30 &Delete\n"
            "0 -\n"
            "44 Show Mouse Over Object &Tooltips [check]\n"
            "0 -\n"
            "643 Show &Inactive State/0 [check]\n"
            "742 Show &Active State/0\n"
            "842 Show Hi/Inactive State/0\n"
            "941 Show Hi/Active State/0\n"
            "0 -\n"
            "35 Objects on this Page: 1 [grey]\n"
            "35 RGB Value: (202,202,202) [grey]\n");
}

// Every entry the menu can hold is an action with a handler and a rule.
TEST(PageMenuActionsTest, EveryItemNamesAnActionWithAHandlerAndEveryActionHasItsRules) {
  const qvui::CommandRegistry& actions = PageMenuActions();
  for (const PageMenuItem& item : PageMenuItems()) {
    if (item.generate || item.id == 0) continue;
    EXPECT_TRUE(actions.HasHandler(item.id)) << item.id;
  }
  for (const qvui::CommandInfo& info : actions.All()) {
    EXPECT_TRUE(info.run) << info.id;
    EXPECT_FALSE(info.enabledWhen.IsEmpty()) << info.id;
    if (info.kind == qvui::CommandKind::kCheck) {
      EXPECT_FALSE(info.checkedWhen.IsEmpty()) << info.id;
    }
  }
}

// Two buttons, both selected, the context point on the first: each number
// chosen does what its entry says.
TEST_F(PageMenuTest, AChosenEntryDoesWhatItSays) {
  struct Case {
    int number;
    std::function<bool(CPrjItem&, CPageView&, CDrawObj*)> done;
  };
  const Case cases[] = {
      {1741, [](CPrjItem& on, CPageView&, CDrawObj*) { return on.GetGroupCount() == 1; }},
      {37, [](CPrjItem&, CPageView&, CDrawObj* a) { return a->IsLocked() != FALSE; }},
      {31, [](CPrjItem&, CPageView&, CDrawObj* a) { return a->m_bShowsActive != 0; }},
      {1757, [](CPrjItem&, CPageView& on, CDrawObj*) { return on.GetCurrentToolKind() == kToolDirectSelect; }},
      {30, [](CPrjItem&, CPageView& on, CDrawObj*) { return on.GetPageObjects().empty(); }},
  };
  for (const Case& c : cases) {
    // A page of its own for each.
    page = document->CreatePageItem(CString(("Case " + std::to_string(c.number)).c_str()), FALSE);
    ASSERT_NE(page, nullptr);
    page->SetPageSize(640, 480);
    view = std::make_unique<CPageView>(document.get(), page);
    view->SetCurrentToolKind(kToolSelect);
    CDrawObj* a = Add(20, 10, 10, 70, 60);
    Add(20, 100, 10, 160, 60);
    view->OnRButtonDown(0, Centre(a));
    view->SelectAll();
    ASSERT_EQ(view->GetSelectedObjects().size(), 2u);
    EXPECT_TRUE(RunContextEntry(*view, c.number)) << c.number;
    EXPECT_TRUE(c.done(*page, *view, a)) << c.number;
  }
  // The count line and numbers that are no entry do nothing.
  EXPECT_FALSE(RunContextEntry(*view, 35));
  EXPECT_FALSE(RunContextEntry(*view, 9999));
}

// A view whose project is lent an owner's registry builds its menu and runs
// its entries from that registry, with the owner's context: an item whose
// action the lent registry lacks is left out of the menu (it was
// dereferenced unchecked), and the entries it holds run through it.
TEST_F(PageMenuTest, ALentRegistryBuildsAndRunsTheMenuAndAnItemWithoutItsActionIsLeftOut) {
  struct Owner {
    PageMenuContext* menu = nullptr;
  };
  qvui::CommandRegistry lent;
  for (qvui::CommandInfo& info :
       PageMenuActionRecords([](const void* c) { return static_cast<const Owner*>(c)->menu; }))
    if (info.id != 10) lent.Add(std::move(info));
  int lendings = 0;
  context.windows.pageMenuActions = [&](void* situation, const qvui::ActionUse& use) {
    ++lendings;
    Owner owner{static_cast<PageMenuContext*>(situation)};
    use(lent, &owner);
  };
  EXPECT_EQ(MenuAt(CPoint(500, 400)),
            "35 Objects on this page: 0\n"
            "35 RGB Value: (10,20,30)\n");
  EXPECT_GT(lendings, 0);
  CDrawObj* a = Add(20, 10, 10, 70, 60);
  view->OnRButtonDown(0, Centre(a));
  const int before = lendings;
  EXPECT_TRUE(RunContextEntry(*view, 1757));
  EXPECT_EQ(view->GetCurrentToolKind(), kToolDirectSelect);
  EXPECT_FALSE(RunContextEntry(*view, 10));
  EXPECT_EQ(lendings, before + 2);
  // Outside the menu (no situation in the owner's context) an action is
  // greyed and does nothing.
  Owner none;
  EXPECT_FALSE(lent.Update(1756, &none).enabled);
  EXPECT_FALSE(lent.Run(1756, &none));
  context.windows.pageMenuActions = {};
}

}  // namespace
