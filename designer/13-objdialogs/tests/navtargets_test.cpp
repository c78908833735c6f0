// The lists the navigation properties dialog offers, on a project with
// pages, a subpage, references to it and objects of the same names
// elsewhere: pages to flip to, target objects and exits, reserved joins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvobjdialogs/navtargets.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"

namespace {

using objdialogstest::Texts;
using qv::objdialogs::CNavigationTargetLists;

class NavigationListsTest : public objdialogstest::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/13-objdialogs/tests/data"), PNL_OK);
  }
  // "Main": buttons Up1 and Down1, a slider Vol, a button that does not
  // navigate, references Pad (named) and Plain (no name) to the subpage
  // "Keypad" (buttons K1 and K2); "Second" (a button also named Down1);
  // "hidden" (not compiled); the subpage; the sound-manager page.
  void MakeFixture(const char* panel) {
    Use(panel);
    main = MakeProject(panel);
    ASSERT_NE(main, nullptr);
    page = main;
    up1 = Named(Add(20), "Up1");
    Named(Add(20), "Down1");
    Named(Add(17), "Vol");
    auto* silent = dynamic_cast<CPushButton*>(Named(Add(20), "Silent"));
    ASSERT_NE(silent, nullptr);
    silent->m_bSupportsNavigation = 0;
    Add(20);  // no name
    Reference("Pad");
    Reference("");
    keypad = document->CreatePageItem("Keypad", TRUE);
    ASSERT_NE(keypad, nullptr);
    page = keypad;
    k1 = Named(Add(20), "K1");
    Named(Add(20), "K2");
    page = document->CreatePageItem("Second", FALSE);
    ASSERT_NE(page, nullptr);
    Named(Add(20), "Other");
    CPrjItem* hidden = document->CreatePageItem("hidden", FALSE);
    ASSERT_NE(hidden, nullptr);
    hidden->SetCompileFlag(FALSE);
    ASSERT_NE(document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE), nullptr);
    ASSERT_NE(document->CreatePageItem("Archive", FALSE), nullptr);
    page = main;
  }
  CDrawObj* Named(CDrawObj* object, const char* name) {
    if (object) object->StoreNavigationName(name);
    return object;
  }
  void Reference(const char* name) {
    auto* reference = dynamic_cast<CSubObject*>(Add(10));
    ASSERT_NE(reference, nullptr);
    reference->SetSubpageName("Keypad");
    reference->StoreNavigationName(name);
  }

  CPrjItem* main = nullptr;
  CPrjItem* keypad = nullptr;
  CDrawObj* up1 = nullptr;
  CDrawObj* k1 = nullptr;
};

TEST_F(NavigationListsTest, PagesToFlipToAreTheCompiledPlainPagesButTheObjectsOwn) {
  MakeFixture("RULE-NAV1");
  CNavigationTargetLists lists(document.get(), main, up1, "Up1");
  lists.FillPageLists();
  EXPECT_EQ(Texts(lists.GetPageList()), (std::vector<std::string>{"(None)", "Archive", "Second"}));
  // A held page is shown as the list has it, an unknown one as "(None)".
  EXPECT_STREQ(CNavigationTargetLists::ShownEntry(lists.GetPageList(), "second").GetString(), "Second");
  EXPECT_STREQ(CNavigationTargetLists::ShownEntry(lists.GetPageList(), "Main").GetString(), "(None)");
}

TEST_F(NavigationListsTest, TargetsAreThePagesObjectsAndTheReferencedSubpagesUnderTheirReferencesNames) {
  struct Case {
    const char* panel;
    bool onSubpage;  // the object is K1 on the subpage, else Up1 on the main page
    std::vector<std::string> targets;
    std::vector<std::string> names;
  };
  std::vector<std::string> mode1Exits = {"Exit Default", "Exit Forward"};
  std::vector<std::string> numbered14, numbered15;
  for (int i = 1; i <= 15; ++i) (i <= 14 ? numbered14 : numbered15).push_back("Exit " + std::to_string(i));
  numbered15.insert(numbered15.begin(), numbered14.begin(), numbered14.end());
  auto sortedExits = [](std::vector<std::string> exits, std::vector<std::string> numbered) {
    exits.insert(exits.end(), numbered.begin(), numbered.end());
    std::sort(exits.begin(), exits.end(), [](const std::string& a, const std::string& b) {
      return CString(a.c_str()).CompareNoCase(CString(b.c_str())) < 0;
    });
    return exits;
  };
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Case> cases = {
      // On the main page: its objects but its own name and the one that
      // does not navigate; the subpage's under "Pad:" and, through the
      // reference without a name, under their plain names.
      {"RULE-NAV1",
       false,
       {"(None)", "Down1", "K1", "K2", "Pad:K1", "Pad:K2", "Vol"},
       {"Down1", "Vol", "Pad:K1", "Pad:K2", "K1", "K2"}},
      // On the subpage: its objects and its exits (mode 1: Exit Forward
      // and fourteen numbered exits; mode 2: fifteen).
      {"RULE-NAV1", true, join({"(None)"}, sortedExits(join(mode1Exits, {"K2"}), numbered14)),
       join({"K2"}, numbered14)},
      {"RULE-NAV2", true, join({"(None)"}, sortedExits({"Exit Default", "K2"}, numbered15)), join({"K2"}, numbered15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + (c.onSubpage ? " subpage" : " page"));
    MakeFixture(c.panel);
    CDrawObj* object = c.onSubpage ? k1 : up1;
    CNavigationTargetLists lists(document.get(), c.onSubpage ? keypad : main, object, object->GetNavigationName());
    lists.FillTargetLists();
    EXPECT_EQ(Texts(lists.GetTargetList()), c.targets);
    EXPECT_EQ(Texts(lists.GetNavigationNames()), c.names);
    document.reset();
  }
}

TEST_F(NavigationListsTest, ASubpageShowingItselfIsWalkedOnce) {
  MakeFixture("RULE-NAV1");
  page = keypad;
  auto* loop = dynamic_cast<CSubObject*>(Add(10));
  ASSERT_NE(loop, nullptr);
  loop->SetSubpageName("Keypad");
  CNavigationTargetLists lists(document.get(), main, up1, "Up1");
  lists.FillTargetLists();
  // The walk ends; "K1" and "K2" are listed once each.
  EXPECT_EQ(std::count(lists.GetTargetList().begin(), lists.GetTargetList().end(), CString("K1")), 1);
}

TEST_F(NavigationListsTest, ReservedJoinsAreThePanelsDescriptionsOfTheObjectsJoinKind) {
  struct Case {
    const char* panel;
    int classId;
    bool shown;
    std::vector<std::string> reserved;
  };
  const std::vector<Case> cases = {
      {"RULE-NAV1", 20, true, {"(None)", "Home", "Menu"}},
      {"RULE-NAV1", 17, false, {}},  // no analog descriptions: hidden
      {"RULE-NAV2", 17, true, {"(None)", "Level"}},
      {"RULE-NAV2", 20, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + std::to_string(c.classId));
    Use(c.panel);
    ASSERT_NE(MakeProject(c.panel), nullptr);
    CDrawObj* object = Add(c.classId);
    ASSERT_NE(object, nullptr);
    CNavigationTargetLists lists(document.get(), page, object, "");
    lists.FillReservedLists();
    EXPECT_EQ(lists.AreReservedListsShown() != FALSE, c.shown);
    EXPECT_EQ(Texts(lists.GetReservedList()), c.reserved);
    document.reset();
  }
}

}  // namespace
