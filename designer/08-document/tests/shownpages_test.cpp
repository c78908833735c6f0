// A page copy of a Kelvo Graphics project brings the pages its rich pages
// show: which pages are collected, in which order and with which marks; and
// what the paste does with a shown subpage the target has already: within
// one project it keeps the one there without asking, from another project
// it asks, and a copy chosen instead comes in under a name of its own that
// the pasted pages' controls then show.
#include <string>

#include "pageops_support.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "richcontrol_records.h"

namespace shownpages_testing {

using pageops_testing::PageOpsTest;

constexpr int kShownPageRow = 49;

class ShownPagesTest : public PageOpsTest {
 protected:
  void SetUp() override {
    PageOpsTest::SetUp();
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon [System]/Carbon.xml"}};
    };
  }

  static mySWF& Reference(CPrjItem& page, int id, const char* subpage) {
    mySWF& record = richtest::AddControl(page, id, subpage, CRect(10, 10, 110, 110), "");
    record.IsSubpageRef = 1;
    return record;
  }
  // A control whose page-name row names a page.
  static mySWF& Showing(CPrjItem& page, int id, const char* shown) {
    mySWF& record = richtest::AddControl(page, id, "Button", CRect(200, 10, 260, 40), "Go");
    record.PropertyRoot->AddChildProperty("PageName", "PageName", kShownPageRow, 0)->SetValue(shown);
    return record;
  }

  // The project every case starts from: the subpage "Menu" (its button
  // shows "Keypad"), the subpages "Keypad" and "Clock", the pages "Lobby"
  // and "Kitchen" showing "Menu" (the kitchen's subpage list shows
  // "Keypad"), "Garage" with a button showing "Clock" and one showing a
  // page the project lacks, and the empty page "Attic".
  std::unique_ptr<CPrjDoc> Source(const char* file = "source.qvp") {
    auto project = NewProject(file, "DOC-KELVO");
    CPrjItem* menu = project->CreatePageItem("Menu", TRUE);
    Showing(*menu, 1, "Keypad");
    project->CreatePageItem("Keypad", TRUE);
    project->CreatePageItem("Clock", TRUE);
    Reference(*project->CreatePageItem("Lobby", FALSE), 1, "Menu");
    CPrjItem* kitchen = project->CreatePageItem("Kitchen", FALSE);
    Reference(*kitchen, 1, "Menu");
    Showing(*kitchen, 2, "Keypad").IsSubpageHost = 1;
    CPrjItem* garage = project->CreatePageItem("Garage", FALSE);
    Showing(*garage, 1, "Clock");
    Showing(*garage, 2, "Nowhere");
    project->CreatePageItem("Attic", FALSE);
    return project;
  }

  static void List(CPrjDoc& project, const std::vector<const char*>& names, CObList& list) {
    for (const char* name : names) list.AddTail(project.FindPageByName(name));
  }
  static std::vector<std::string> Names(const CObList& list) {
    std::vector<std::string> names;
    for (POSITION pos = list.GetHeadPosition(); pos;)
      names.push_back(static_cast<CPrjItem*>(const_cast<CObList&>(list).GetNext(pos))->GetPageName().GetString());
    return names;
  }
  static std::vector<std::string> Names(const CStringArray& array) {
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < array.GetSize(); ++i) names.push_back(array[i].GetString());
    return names;
  }
  // The project's rich pages with their control copy marks, in project order.
  static std::string Marks(CPrjDoc& project) {
    std::string marks;
    for (CPrjItem* page : project.GetKelvo().PageItems()) {
      if (page->GetPageName() == CPrjItem::kDummyFlashPage) continue;
      if (!marks.empty()) marks += ' ';
      marks += std::string(page->GetPageName().GetString()) + "=" + std::to_string(page->m_nControlCopyMark);
    }
    return marks;
  }
  static std::vector<std::string> PageNames(CPrjDoc& project) {
    std::vector<std::string> names;
    for (CPrjItem* page : project.GetKelvo().PageItems())
      if (page->GetPageName() != CPrjItem::kDummyFlashPage) names.push_back(page->GetPageName().GetString());
    return names;
  }
  // What the page's controls show: a reference's subpage, else the page
  // its page-name row names.
  static std::vector<std::string> Shown(CPrjItem& page) {
    std::vector<std::string> shown;
    for (const auto& record : page.GetFlashContainer().Children()) {
      if (record->Removed) continue;
      if (record->IsSubpageRef) {
        shown.push_back(std::string("S:") + record->Name.GetString());
      } else if (const CProperty* row = record->PropertyRoot->FindPropertyById(kShownPageRow)) {
        shown.push_back(std::string("C:") + row->GetValue().GetString());
      }
    }
    return shown;
  }
};

TEST_F(ShownPagesTest, CollectingPutsTheShownPagesOnceAtTheHeadMarkedAndRecordsTheNames) {
  struct Case {
    const char* what;
    std::vector<const char*> listed;
    std::vector<std::string> list;
    std::string marks;
  };
  const Case cases[] = {
      {"two pages showing one subpage whose button shows another",
       {"Lobby", "Kitchen"},
       {"Keypad", "Menu", "Lobby", "Kitchen"},
       "Menu=1 Keypad=1 Clock=5 Lobby=0 Kitchen=0 Garage=5 Attic=5"},
      {"a button's page-name row; a page the project lacks brings nothing",
       {"Garage"},
       {"Clock", "Garage"},
       "Menu=5 Keypad=5 Clock=1 Lobby=5 Kitchen=5 Garage=0 Attic=5"},
      {"a page without controls", {"Attic"}, {"Attic"}, "Menu=5 Keypad=5 Clock=5 Lobby=5 Kitchen=5 Garage=5 Attic=0"},
      {"a shown subpage already listed keeps its place and is marked",
       {"Lobby", "Menu"},
       {"Keypad", "Lobby", "Menu"},
       "Menu=1 Keypad=1 Clock=5 Lobby=0 Kitchen=5 Garage=5 Attic=5"},
      {"a listed subpage's own button",
       {"Menu"},
       {"Keypad", "Menu"},
       "Menu=0 Keypad=1 Clock=5 Lobby=5 Kitchen=5 Garage=5 Attic=5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto project = Source();
    // A reference taken off the kitchen shows nothing.
    Reference(*project->FindPageByName("Kitchen"), 2, "Clock").Removed = 1;
    for (CPrjItem* page : project->GetKelvo().PageItems()) page->m_nControlCopyMark = 5;
    GetQuorvelApp().SetCopySourceDoc(nullptr);
    CObList list;
    List(*project, c.listed, list);
    project->CollectCopiedSubpages(list);
    EXPECT_EQ(Names(list), c.list);
    EXPECT_EQ(Names(project->GetTransferNames()), c.list);
    EXPECT_EQ(Marks(*project), c.marks);
    EXPECT_EQ(GetQuorvelApp().GetCopySourceDoc(), project.get());
    GetQuorvelApp().SetCopySourceDoc(nullptr);
  }
}

TEST_F(ShownPagesTest, APageCopyIsATransferAndAnotherCopyLeavesNoTransferBehind) {
  auto project = Source();
  CObList list;
  List(*project, {"Lobby", "Kitchen"}, list);
  project->CopyPagesForTransfer(list);
  EXPECT_TRUE(project->IsKelvoTransfer());
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Keypad", "Menu", "Lobby", "Kitchen"}));
  EXPECT_EQ(project->GetCopiedPageCount(), 4);
  EXPECT_EQ(project->IsMultiPageCopy(), 1);
  // The marks travel with the records (they are written in copy mode).
  EXPECT_EQ(Marks(*project), "Menu=1 Keypad=1 Clock=0 Lobby=0 Kitchen=0 Garage=0 Attic=0");

  CObList other;
  List(*project, {"Attic"}, other);
  project->CopyPages(other);
  EXPECT_FALSE(project->IsKelvoTransfer());
  EXPECT_EQ(project->GetTransferNames().GetSize(), 0);
}

TEST_F(ShownPagesTest, WithinOneProjectThePastedPagesShowTheSubpagesThereAndNothingIsAsked) {
  auto project = Source();
  CObList list;
  List(*project, {"Lobby", "Kitchen"}, list);
  project->CopyPagesForTransfer(list);
  CObList pasted;
  ASSERT_EQ(project->PastePages(nullptr, FALSE, &pasted), 2);
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(Names(pasted), (std::vector<std::string>{"Lobby-1", "Kitchen-1"}));
  EXPECT_EQ(PageNames(*project), (std::vector<std::string>{"Menu", "Keypad", "Clock", "Lobby", "Kitchen", "Garage",
                                                           "Attic", "Lobby-1", "Kitchen-1"}));
  EXPECT_EQ(Shown(*project->FindPageByName("Lobby-1")), std::vector<std::string>{"S:Menu"});
  EXPECT_EQ(Shown(*project->FindPageByName("Kitchen-1")), (std::vector<std::string>{"S:Menu", "C:Keypad"}));
  EXPECT_FALSE(project->IsKelvoTransfer());
  // The same clipboard pasted again where it came from: the shown
  // subpages are still the ones there.
  pasted.RemoveAll();
  ASSERT_EQ(project->PastePages(nullptr, FALSE, &pasted), 2);
  EXPECT_EQ(Names(pasted), (std::vector<std::string>{"Lobby-2", "Kitchen-2"}));
  EXPECT_EQ(messages, std::vector<std::string>{});
  // One undo step takes the first paste's pages back.
  ASSERT_TRUE(project->GetUndoHistory()->Undo());
  EXPECT_EQ(project->FindPageByName("Lobby-2"), nullptr);
  EXPECT_NE(project->FindPageByName("Lobby-1"), nullptr);
}

TEST_F(ShownPagesTest, FromAnotherProjectASubpageThereIsAskedAboutAndACopyIsShownUnderItsNewName) {
  // The target has its own "Menu" (its button shows "Keypad") and
  // "Keypad"; each is asked about, "Keypad" first.
  struct Case {
    const char* what;
    int keypad, menu;                  // the answers
    std::vector<std::string> pages;    // the target's pages afterwards
    std::vector<std::string> lobby;    // what the pasted lobby shows
    std::vector<std::string> kitchen;  // what the pasted kitchen shows
    const char* menuCopy;              // the pasted copy of "Menu", if any
    std::vector<std::string> copyShows;
  };
  const Case cases[] = {
      {"YES keeps both subpages there",
       IDYES,
       IDYES,
       {"Menu", "Keypad", "Lobby", "Kitchen"},
       {"S:Menu"},
       {"S:Menu", "C:Keypad"},
       nullptr,
       {}},
      {"NO brings copies under new names that the pasted pages show",
       IDNO,
       IDNO,
       {"Menu", "Keypad", "Keypad-1", "Menu-1", "Lobby", "Kitchen"},
       {"S:Menu-1"},
       {"S:Menu-1", "C:Keypad-1"},
       "Menu-1",
       {"C:Keypad-1"}},
      {"a copy of one beside the other kept: the kept subpage is left as it is",
       IDNO,
       IDYES,
       {"Menu", "Keypad", "Keypad-1", "Lobby", "Kitchen"},
       {"S:Menu"},
       {"S:Menu", "C:Keypad-1"},
       nullptr,
       {}},
  };
  const std::string question =
      "Subpage '%s' already exists in Target project.\nPress  \"YES\"  to use existing Subpage as reference.\n"
      "Press  \"NO\"  to create and use Subpage from Source project.";
  auto asked = [&](const char* name) {
    std::string text = question;
    text.replace(text.find("%s"), 2, name);
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    styles.clear();
    auto source = Source();
    auto target = NewProject("target.qvp", "DOC-KELVO");
    Showing(*target->CreatePageItem("Menu", TRUE), 1, "Keypad");
    target->CreatePageItem("Keypad", TRUE);
    CObList list;
    List(*source, {"Lobby", "Kitchen"}, list);
    source->CopyPagesForTransfer(list);
    answer = [&](const qv::ui::MessageBoxRequest& r) {
      return std::string(r.text.GetString()) == asked("Keypad") ? c.keypad : c.menu;
    };
    CObList pasted;
    EXPECT_GT(target->PastePages(nullptr, FALSE, &pasted), 0);
    answer = nullptr;
    EXPECT_EQ(messages, (std::vector<std::string>{asked("Keypad"), asked("Menu")}));
    EXPECT_EQ(styles, (std::vector<UINT>{MB_YESNO, MB_YESNO}));
    EXPECT_EQ(PageNames(*target), c.pages);
    EXPECT_EQ(Shown(*target->FindPageByName("Lobby")), c.lobby);
    EXPECT_EQ(Shown(*target->FindPageByName("Kitchen")), c.kitchen);
    if (c.menuCopy) {
      ASSERT_NE(target->FindPageByName(c.menuCopy), nullptr);
      EXPECT_EQ(Shown(*target->FindPageByName(c.menuCopy)), c.copyShows);
    }
    EXPECT_EQ(Shown(*target->FindPageByName("Menu")), std::vector<std::string>{"C:Keypad"});
    // The pasted pages carry no mark; the transfer is over in both projects.
    for (CPrjItem* page : target->GetKelvo().PageItems()) EXPECT_EQ(page->m_nControlCopyMark, 0) << page->GetPageName();
    EXPECT_FALSE(source->IsKelvoTransfer());
    EXPECT_FALSE(target->IsKelvoTransfer());
    GetQuorvelApp().SetCopySourceDoc(nullptr);
  }
}

TEST_F(ShownPagesTest, IntoAProjectWithoutTheShownSubpagesTheyComeUnderTheirNamesWithoutAQuestion) {
  auto source = Source();
  auto target = NewProject("target.qvp", "DOC-KELVO");
  CObList list;
  List(*source, {"Lobby", "Kitchen"}, list);
  source->CopyPagesForTransfer(list);
  CObList pasted;
  ASSERT_EQ(target->PastePages(nullptr, FALSE, &pasted), 4);
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(PageNames(*target), (std::vector<std::string>{"Keypad", "Menu", "Lobby", "Kitchen"}));
  EXPECT_EQ(Shown(*target->FindPageByName("Lobby")), std::vector<std::string>{"S:Menu"});
  EXPECT_EQ(Shown(*target->FindPageByName("Menu")), std::vector<std::string>{"C:Keypad"});
}

TEST_F(ShownPagesTest, APasteOfAnotherCopyIsNotPairedWithTheTransferNames) {
  // The names of a transfer stay with the project after its paste; a copy
  // made since (here from another project, then from this one) is pasted
  // as its own pages.
  auto project = Source();
  CObList list;
  List(*project, {"Lobby"}, list);
  project->CopyPagesForTransfer(list);
  CObList pasted;
  ASSERT_EQ(project->PastePages(nullptr, FALSE, &pasted), 1);
  CObList menu;
  List(*project, {"Menu"}, menu);
  project->CopyPages(menu);
  pasted.RemoveAll();
  ASSERT_EQ(project->PastePages(nullptr, FALSE, &pasted), 1);
  EXPECT_EQ(Names(pasted), std::vector<std::string>{"Menu-1"});
}

}  // namespace shownpages_testing
