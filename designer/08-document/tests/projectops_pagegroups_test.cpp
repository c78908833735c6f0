// Page groups: groups of at most six pages made from a selection, the
// limit of 32 groups, pages already grouped reported, the indicator
// reference, renaming, reordering and removing groups.
#include <gtest/gtest.h>

#include <functional>

#include "document_test_support.h"
#include "qvdocument/pagedata.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvobjects/subobject.h"

using namespace doctest;

namespace {

// Groups are made through a callback that supplies their names. Counting its calls shows how many
// groups were started, including those that did not last.
class PageGroupsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    document = NewProject("G.qvp", "QV-3500");
  }
  // Pages are named by prefix and index from 0, so the fourteenth page is P13. A test that calls
  // this twice needs different prefixes to keep the names apart.
  std::vector<CPrjItem*> MakePages(int count, const char* prefix = "P") {
    std::vector<CPrjItem*> pages;
    for (int i = 0; i < count; ++i)
      pages.push_back(document->CreatePageItem(CString(prefix) + CString(std::to_string(i).c_str()), FALSE));
    return pages;
  }
  // The counter goes up before the name is built, so the first group is Group 1. It runs on over
  // several calls within a test.
  std::function<CString()> Names() {
    return [this] {
      ++asked;
      return CString("Group ") + CString(std::to_string(asked).c_str());
    };
  }
  std::unique_ptr<CPrjDoc> document;
  int asked = 0;
};

TEST_F(PageGroupsTest, FourteenPagesMakeThreeGroups) {
  document->AddPagesToPageGroups(MakePages(14), Names());
  EXPECT_EQ(asked, 3);
  ASSERT_EQ(document->GetPageGroupCount(), 3);
  // Group names are found without regard to case. The 14 pages are split in order into 6, 6 and 2.
  EXPECT_EQ(document->FindPageGroup("group 1")->m_members.GetSize(), 6);
  EXPECT_EQ(document->FindPageGroup("Group 2")->m_members.GetSize(), 6);
  EXPECT_EQ(document->FindPageGroup("Group 3")->m_members.GetSize(), 2);
  EXPECT_EQ(document->FindPageByName("P13")->GetPageData()->m_strPageGroupName, "Group 3");
}

TEST_F(PageGroupsTest, GroupedPagesAreReportedAndTheOthersStillAdded) {
  auto pages = MakePages(3);
  document->AddPagesToPageGroups({pages[0], pages[1]}, Names());
  // Only P2 is free, and it stands between the two grouped pages. The report names those in the
  // order of the selection, each followed by a space, and P2 still gets a new group.
  document->AddPagesToPageGroups({pages[0], pages[2], pages[1]}, Names());
  // A report to the project's reporter, not a box the library shows.
  EXPECT_EQ(boxes, std::vector<std::string>{});
  EXPECT_EQ(reports, std::vector<std::string>{"The Page(s) 'P0 P1 ' already exists in Page Groups."});
  EXPECT_EQ(styles, std::vector<UINT>{MB_OK | MB_ICONINFORMATION});
  EXPECT_EQ(document->FindPageGroupOfPage("P2")->m_strName, "Group 2");
}

TEST_F(PageGroupsTest, ASubpageAloneLeavesNoEmptyGroupAndCancelEndsWithoutReport) {
  CPrjItem* sub = document->CreatePageItem("Sub", TRUE);
  document->AddPagesToPageGroups({sub}, Names());
  // The name was asked for, so a group was started, but a subpage cannot join it and the group is
  // gone again at the end.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(document->GetPageGroupCount(), 0);
  auto pages = MakePages(2);
  document->AddPagesToPageGroups({pages[0]}, Names());
  // The empty name cancels the call. P0 is grouped already and would be reported otherwise, so the
  // empty message list shows that the cancel comes first.
  document->AddPagesToPageGroups({pages[0], pages[1]}, [] { return CString(); });
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(document->GetPageGroupCount(), 1);
}

TEST_F(PageGroupsTest, OnlyOrdinaryCompiledPagesJoinAndASeventhIsRefused) {
  // The prefix keeps this page, Kept0, apart from the pages P0 to P5 made further down.
  document->AddPagesToPageGroups(MakePages(1, "Kept"), Names());
  CPageGroup* group = document->FindPageGroup("Group 1");
  ASSERT_NE(group, nullptr);
  // Each case changes one field of an otherwise ordinary page, so that field alone must cause the
  // refusal.
  const struct {
    const char* what;
    std::function<void(CPageData&)> make;
  } cases[] = {
      {"popup window", [](CPageData& d) { d.m_popup[0] = 1; }},
      {"window layout", [](CPageData& d) { d.m_nKind = 5; }},
      {"default window layout", [](CPageData& d) { d.m_nKind = 6; }},
      {"not compiled", [](CPageData& d) { d.m_bCompile = 0; }},
      {"page-group node", [](CPageData& d) { d.m_bPageGroup = 1; }},
  };
  for (const auto& c : cases) {
    CPrjItem* page = document->CreatePageItem(c.what, FALSE);
    c.make(*page->GetPageData());
    document->AddPageToPageGroup(page, "Group 1");
    // The one member is Kept0. A refused page must also keep its group name and indicator flags
    // untouched, or it would look grouped without being in a group.
    EXPECT_EQ(group->m_members.GetSize(), 1) << c.what;
    EXPECT_TRUE(page->GetPageData()->m_strPageGroupName.IsEmpty()) << c.what;
    EXPECT_EQ(page->GetPageData()->m_nIndicatorFlags, 0u) << c.what;
  }
  // Only the page that is not compiled says why, as a report.
  EXPECT_EQ(boxes, std::vector<std::string>{});
  EXPECT_EQ(reports, std::vector<std::string>{"First set Page(s) to compile to add in Page Groups"});
  CPrjItem* sub = document->CreatePageItem("Sub", TRUE);
  document->AddPageToPageGroup(sub, "Group 1");
  EXPECT_EQ(group->m_members.GetSize(), 1);
  // Six pages at most.
  for (CPrjItem* page : MakePages(6)) document->AddPageToPageGroup(page, "Group 1");
  // Kept0 and P0 to P4 fill the group, so P5 is the seventh page and stays without a group name.
  EXPECT_EQ(group->m_members.GetSize(), 6);
  EXPECT_TRUE(document->FindPageByName("P5")->GetPageData()->m_strPageGroupName.IsEmpty());
}

TEST_F(PageGroupsTest, TheLimitOfThirtyTwoGroups) {
  // An empty selection still makes a group and leaves it empty, unlike a selection holding just a
  // subpage. This fills the limit without needing any pages.
  for (int i = 0; i < 32; ++i) document->AddPagesToPageGroups({}, Names());
  EXPECT_EQ(document->GetPageGroupCount(), 32);
  // The limit met before the first group is asked for and on the way.
  document->AddPagesToPageGroups(MakePages(1), Names());
  EXPECT_EQ(document->GetPageGroupCount(), 32);
  EXPECT_EQ(boxes, std::vector<std::string>{});
  EXPECT_EQ(reports, std::vector<std::string>{"Reached maximum number of Page Groups."});
  EXPECT_EQ(styles, std::vector<UINT>{MB_OK | MB_ICONINFORMATION});
}

TEST_F(PageGroupsTest, IndicatorReferencesRenamingReorderingAndRemoval) {
  CPrjItem* indicator = document->CreatePageItem("PageGroupIndicator", TRUE);
  // Kind 7 marks the subpage as the indicator. It must exist before the groups are made, since a
  // reference to it is placed on each page as it joins.
  indicator->GetPageData()->m_nKind = 7;
  auto pages = MakePages(3);
  document->AddPagesToPageGroups(pages, Names());
  ASSERT_EQ(pages[0]->GetDrawObjList()->GetCount(), 1);
  auto* ref = DYNAMIC_DOWNCAST(CSubObject, static_cast<CObject*>(pages[0]->GetDrawObjList()->GetHead()));
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->GetSubpageName(), "PageGroupIndicator");

  EXPECT_EQ(document->RenamePageGroup("Group 1", [](const CString&) { return CString("Rooms"); }), "Rooms");
  // The group's name is also stored in each member page, so a rename has to reach them all.
  EXPECT_EQ(pages[1]->GetPageData()->m_strPageGroupName, "Rooms");
  // An empty answer means no change, and the name still in force is returned.
  EXPECT_EQ(document->RenamePageGroup("Rooms", [](const CString&) { return CString(); }), "Rooms");

  CPageGroup* group = document->FindPageGroup("rooms");
  EXPECT_TRUE(document->MovePageInPageGroup("Rooms", "P0", "P2"));
  // P0 is moved to stand after P2, so P0, P1, P2 becomes P1, P2, P0.
  EXPECT_EQ(group->m_members[0], "P1");
  EXPECT_EQ(group->m_members[2], "P0");
  EXPECT_TRUE(document->MovePageInPageGroup("Rooms", "P1", "P1"));  // after itself: unchanged
  EXPECT_EQ(group->m_members[0], "P1");
  // A target page that is not in the group is refused with FALSE.
  EXPECT_FALSE(document->MovePageInPageGroup("Rooms", "P1", "Nowhere"));

  // Each member shows the left (high word) and right (low word) arrows on
  // its second display line, which is switched on.
  for (CPrjItem* page : pages) {
    EXPECT_EQ(page->GetPageData()->m_nIndicatorFlags, 0x00010001u);
    EXPECT_EQ(page->GetPageData()->m_bFooterData, 1);
  }

  document->RemovePageFromPageGroup(pages[1], CString());
  EXPECT_EQ(group->m_members.GetSize(), 2);
  // The indicator reference leaves the page together with its membership.
  EXPECT_EQ(pages[1]->GetDrawObjList()->GetCount(), 0);
  EXPECT_TRUE(pages[1]->GetPageData()->m_strPageGroupName.IsEmpty());
  // Its arrows stay as they are.
  EXPECT_EQ(pages[1]->GetPageData()->m_nIndicatorFlags, 0x00010001u);

  document->RemoveAllPageGroups();
  EXPECT_EQ(document->GetPageGroupCount(), 0);
  // Removing all groups also deletes the indicator subpage itself, so the pointer to it must not
  // be used after this.
  EXPECT_EQ(document->FindPageByName("PageGroupIndicator"), nullptr);
  EXPECT_EQ(pages[0]->GetDrawObjList()->GetCount(), 0);
}

}  // namespace
