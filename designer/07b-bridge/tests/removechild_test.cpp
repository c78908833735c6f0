/*
 * Checks what removing a child does to everything that refers to it: the child array, the
 * selection, the requests sent to the control, the dialog's debug list and the calls noted by the
 * page. The fixture starts every test with a loaded page holding children 1, 2 and 3, the second a
 * reference, and a dialog list filled from them.
 */
#include <gtest/gtest.h>

#include "qvbridge/flashdlg.h"
#include "page_fixture.h"

namespace {

class RemoveChildTest : public AttachedContainerTest {
 protected:
  RemoveChildTest() {
    box.m_bPageLoaded = 1;
    for (int id : {1, 2, 3}) box.Children().push_back(MakeChild(id, id == 2));
    box.Children()[0]->Guid = "G-1";
    box.Children()[2]->KelvoObjectId = 7;
    // The list is filled once the children exist, so it starts with a line for each. Children 1, 2
    // and 3 carry a Guid, neither key, and an object id, which later show as "forget G-1", "forget
    // -1" and "forget 7".
    dialog.FillChildList();
    box.m_subpageList.push_back({"Popup", 4, 1});
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& c : box.Children()) ids.push_back(c->SwfId);
    return ids;
  }
  CFlashDlg dialog{&box};
};

TEST_F(RemoveChildTest, AnErasedChildLeavesTheArrayTheContainerAndTheDebugList) {
  box.m_nLastSelectedId = 1;
  box.m_selection = {1, 3};
  EXPECT_EQ(box.RemoveChild(1, 1), 1);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));
  EXPECT_EQ(box.m_nLastSelectedId, -1);
  EXPECT_EQ(box.m_selection, std::vector<int>{3});
  EXPECT_EQ(Sent(),
            std::vector<std::string>{
                "<invoke name=\"Remove_SWF\" returntype=\"xml\"><arguments><number>1</number></arguments></invoke>"});
  EXPECT_EQ(dialog.ChildList(), (std::vector<CString>{"2.Popup", "3.Button"}));
  EXPECT_EQ(log.back(), ">>>--> CONTAINER: Name=Button , ID 1 - Deleted");
  EXPECT_EQ(page.calls, (std::vector<std::string>{"modified", "forget G-1"}));
}

// The marked reference keeps its place in the array until PurgeDeletedChildren takes it out and
// returns 1, the number purged.
TEST_F(RemoveChildTest, AReferenceIsMarkedRemovedForgetsItsSubpageAndIsPurgedLater) {
  int treeItem = 0;
  box.Children()[1]->TreeItem = &treeItem;
  page.subpage = true;
  EXPECT_EQ(box.RemoveChild(2, 0), 1);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(box.Children()[1]->Removed, 1);
  EXPECT_TRUE(box.m_subpageList.empty());
  EXPECT_EQ(Sent(), std::vector<std::string>{"<invoke name=\"Remove_SubPage\" returntype=\"xml\"><arguments><number>2"
                                             "</number></arguments></invoke>"});
  EXPECT_EQ(page.calls, (std::vector<std::string>{"modified", "forget -1", "tree item deleted", "page update"}));
  page.calls.clear();
  EXPECT_EQ(box.PurgeDeletedChildren(), 1);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3}));
  EXPECT_EQ(page.calls, std::vector<std::string>{"unused Subpage"});
}

// An unknown id still returns 1; 0 comes back only from the container that has no page.
TEST_F(RemoveChildTest, AnUnknownIdChangesNothingAndAnUnloadedPageSendsNothing) {
  EXPECT_EQ(box.RemoveChild(9, 1), 1);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(page.calls.empty());
  box.m_bPageLoaded = 0;
  EXPECT_EQ(box.RemoveChild(3, 1), 1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(page.calls, (std::vector<std::string>{"modified", "forget 7"}));
  CFlashContainer bare(&app);
  EXPECT_EQ(bare.RemoveChild(1, 1), 0);  // no page
}

TEST_F(RemoveChildTest, TheDebugListShowsAChildOnceAndSaysWhenAnIdIsUnknown) {
  dialog.ShowChildInList("3");
  EXPECT_EQ(dialog.SelectedChildLine(), 2);
  box.Children().push_back(MakeChild(5, false));
  dialog.ShowChildInList("5");
  EXPECT_EQ(dialog.ChildList().back(), "5.Button");
  dialog.ShowChildInList("8");
  EXPECT_EQ(log.back(), "Quorvel MESSAGE: Error! Swf ID 8 not found...");
  EXPECT_EQ(dialog.RemoveChildFromList(*box.Children()[0]), 1);
  EXPECT_EQ(dialog.RemoveChildFromList(*box.Children()[0]), 0);
  EXPECT_EQ(box.FindChildByName("Popup"), box.Children()[1].get());
  EXPECT_EQ(box.FindChildByName("popup"), nullptr);
}

}  // namespace
