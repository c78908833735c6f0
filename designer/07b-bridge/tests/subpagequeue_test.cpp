// The subpage references of a page: the queue of reference documents that
// wait for their subpage or its theme, the container's confirmations,
// visibility, and the clean-up of lists naming a page that goes.
#include <gtest/gtest.h>

#include "page_fixture.h"
#include "qvproperties/property.h"

namespace {

const char kThemesReply[] = "<array><string>0</string><string>Carbon</string></array>";

CString RefRequest(int id, int visible, const char* xml) {
  return CFlashContainer::FormatRequest("Set_Object_XML",
                                        {CFlashContainer::Arg::Text("LoadSubpageRef"),
                                         CFlashContainer::Arg::Text(CFlashContainer::SubpageRefDocument(id, xml)),
                                         CFlashContainer::Arg::Number(id), CFlashContainer::Arg::Number(visible)});
}

class SubpageQueueTest : public AttachedContainerTest {
 protected:
  SubpageQueueTest() {
    box.Children().push_back(MakeChild(2, true));
    box.Children().push_back(MakeChild(3, true));
    box.Children()[1]->Name = "Menu";
    box.Children()[1]->Visible = 0;
    box.m_bPageLoaded = 1;
    box.m_subpageList = {{"Popup", 4, 0}, {"Menu", 5, 0}};
  }
  // The requests sent, without the theme queries between them.
  std::vector<std::string> Requests() {
    std::vector<std::string> out;
    for (const std::string& s : Sent())
      if (s.find("GetLoadedThemeIDsAndName") == std::string::npos) out.push_back(s);
    return out;
  }
};

TEST_F(SubpageQueueTest, TheReferenceDocumentWrapsTheTreeInItsPageAndChildrenElements) {
  EXPECT_EQ(CFlashContainer::SubpageRefDocument(7, "<Properties/>"),
            "<Norvane>\n<Properties>\n<Pages>\n<Page>\n<Properties>\n<Children>\n<Subpage uid=\"7\">\n<Properties/>\n"
            "</Subpage>\n</Children>\n</Properties>\n</Page>\n</Pages>\n</Properties>\n</Norvane>");
}

TEST_F(SubpageQueueTest, AConfirmedSubpageSendsItsWaitingReferencesAndTheEmptyQueueEndsTheLoading) {
  // An empty queue: a confirmation only marks the subpage.
  box.FlushPendingSubpageRefs(4, 1);
  EXPECT_EQ(box.IsSubpageConfirmed(4), 1);
  EXPECT_EQ(box.IsSubpageConfirmed(5), 0);
  EXPECT_TRUE(Sent().empty());

  box.QueueSubpageRef(5, 3, 0, CFlashContainer::SubpageRefDocument(3, "<M/>"));
  box.QueueSubpageRef(4, 2, 1, CFlashContainer::SubpageRefDocument(2, "<P/>"));
  // Queued once a reference.
  box.QueueSubpageRef(4, 2, 1, "again");
  ASSERT_EQ(box.m_pendingSubpageRefs.size(), 2u);
  // Another subpage's confirmation leaves both waiting... until the
  // subpage of page 4 is confirmed: its reference goes, the other stays.
  box.FlushPendingSubpageRefs(6, 1);
  EXPECT_TRUE(Requests().empty());
  box.FlushPendingSubpageRefs(4, 1);
  EXPECT_EQ(Requests(), std::vector<std::string>{RefRequest(2, 1, "<P/>").str()});
  ASSERT_EQ(box.m_pendingSubpageRefs.size(), 1u);
  EXPECT_EQ(box.m_pendingSubpageRefs[0].refId, 3);
  // The last one with its hidden flag; the queue is empty and the
  // container hears that the children's loading is over.
  box.FlushPendingSubpageRefs(5, 1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{RefRequest(3, 0, "<M/>").str(),
                                                  CFlashContainer::FormatRequest("StopLoadingChildren", {}).str()}));
  EXPECT_EQ(box.IsSubpageConfirmed(5), 1);
  EXPECT_TRUE(box.m_pendingSubpageRefs.empty());
  EXPECT_NE(std::find(log.begin(), log.end(),
                      ">>>--> CONTAINER: LoadSubpageRef , VISIBLE '0' , ID '3' , NAME 'Menu' on Page 'Main'"),
            log.end());
}

TEST_F(SubpageQueueTest, ByReferenceIdAnEntryWaitsForItsSubpagesConfirmation) {
  box.m_bChildrenLoading = 1;  // no end of loading while the children load
  box.QueueSubpageRef(4, 2, 1, CFlashContainer::SubpageRefDocument(2, "<P/>"));
  box.FlushPendingSubpageRefs(2, 2);
  EXPECT_TRUE(Requests().empty());
  box.MarkSubpageLoaded(4);
  box.FlushPendingSubpageRefs(2, 2);
  EXPECT_EQ(Requests(), std::vector<std::string>{RefRequest(2, 1, "<P/>").str()});
}

TEST_F(SubpageQueueTest, AnEntryWhoseSubpagesThemeIsNotInTheContainerStaysUntilItIs) {
  // Popup uses the project's second theme, which the container lacks.
  page.subpageThemes = {{"Popup", 1}, {"Menu", 0}};
  control.replies = {kThemesReply, kThemesReply, kThemesReply};
  box.QueueSubpageRef(4, 2, 1, CFlashContainer::SubpageRefDocument(2, "<P/>"));
  box.QueueSubpageRef(5, 3, 0, CFlashContainer::SubpageRefDocument(3, "<M/>"));
  box.FlushPendingSubpageRefs(-2, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{RefRequest(3, 0, "<M/>").str()});
  ASSERT_EQ(box.m_pendingSubpageRefs.size(), 1u);
  // With the theme loaded, the flush of every page sends it.
  control.replies = {"<array><string>1</string><string>Slate</string></array>"};
  box.FlushPendingSubpageRefs(-2, 0);
  EXPECT_EQ(Requests(), (std::vector<std::string>{RefRequest(2, 1, "<P/>").str(),
                                                  CFlashContainer::FormatRequest("StopLoadingChildren", {}).str()}));
}

// "ThemesLoaded" on a page already loaded: the load's own answer changes
// nothing; a changed page theme is handed over first; after that the
// page's theme is sent and the references waiting for their theme go.
TEST_F(SubpageQueueTest, ThemesTakenByALoadedPageSendTheReferencesWaitingForTheirTheme) {
  CFlashDlg dialog(&box);
  const CString themesLoaded(qv::container::FormatEvent("ThemesLoaded", {}));
  page.subpageThemes = {{"Popup", 1}, {"Menu", 0}};
  control.replies = {kThemesReply};
  box.QueueSubpageRef(4, 2, 1, CFlashContainer::SubpageRefDocument(2, "<P/>"));
  ASSERT_EQ(box.m_pendingSubpageRefs.size(), 1u);
  // The answer the page's own load waits for.
  dialog.m_nThemeStagesPending = 1;
  dialog.OnFlashCall(themesLoaded);
  EXPECT_EQ(dialog.m_nThemeStagesPending, 0);
  EXPECT_TRUE(page.calls.empty());
  EXPECT_TRUE(Requests().empty());
  // The page's theme changed: the document hands it over, nothing else.
  page.themeChanged = true;
  dialog.OnFlashCall(themesLoaded);
  EXPECT_EQ(page.calls, std::vector<std::string>{"changed theme handed over"});
  EXPECT_TRUE(Requests().empty());
  ASSERT_EQ(box.m_pendingSubpageRefs.size(), 1u);
  // Its answer: the page's theme, then the reference whose theme is there.
  page.calls.clear();
  control.replies = {"<array><string>1</string><string>Slate</string></array>"};
  dialog.OnFlashCall(themesLoaded);
  EXPECT_EQ(page.calls, std::vector<std::string>{"page theme sent"});
  EXPECT_EQ(Requests(), (std::vector<std::string>{RefRequest(2, 1, "<P/>").str(),
                                                  CFlashContainer::FormatRequest("StopLoadingChildren", {}).str()}));
  EXPECT_TRUE(box.m_pendingSubpageRefs.empty());
}

TEST_F(SubpageQueueTest, ThemesAreKnownByTheirNamesInTheContainersReply) {
  const struct {
    int index;
    const char* reply;
    int loaded;
  } cases[] = {
      {0, kThemesReply, 1},
      {1, kThemesReply, 0},
      {-1, "", 1},                            // no theme to wait for
      {5, kThemesReply, 0},                   // no project theme of that index
      {0, "<string>Carbon.xml</string>", 0},  // the reply names themes without ".xml"
  };
  for (const auto& c : cases) {
    control.replies = {c.reply};
    EXPECT_EQ(box.IsThemeLoadedInContainer(c.index), c.loaded) << c.index << " " << c.reply;
    control.replies.clear();
  }
  page.document = false;
  EXPECT_EQ(box.IsThemeLoadedInContainer(0), 0);
}

TEST_F(SubpageQueueTest, TheTreesCheckBoxShowsOrHidesTheReferenceAndTheContainerHearsItAgainWhenAsked) {
  int item = 0;
  box.Children()[0]->TreeItem = &item;
  box.SetSubpageRefVisible(&item, 0);
  EXPECT_EQ(box.Children()[0]->Visible, 0);
  EXPECT_EQ(Sent(),
            std::vector<std::string>{"<invoke name=\"HideShowSubPage\" returntype=\"xml\"><arguments><number>2</number>"
                                     "<number>0</number></arguments></invoke>"});
  EXPECT_EQ(log.back(), ">>>--> CONTAINER: VISIBLE '0'  ,  ID '2'  , NAME 'Popup'");
  EXPECT_EQ(page.calls, std::vector<std::string>{"modified"});
  // Another tree item, and a control: nothing.
  int other = 0;
  box.SetSubpageRefVisible(&other, 1);
  box.ResendSubpageRefVisibility(9);
  EXPECT_TRUE(Sent().empty());
  box.ResendSubpageRefVisibility(3);
  EXPECT_EQ(Sent(),
            std::vector<std::string>{"<invoke name=\"HideShowSubPage\" returntype=\"xml\"><arguments><number>3</number>"
                                     "<number>0</number></arguments></invoke>"});
  // A page not loaded in its container: the flag alone.
  box.m_bPageLoaded = 0;
  box.SetSubpageRefVisible(&item, 1);
  EXPECT_EQ(box.Children()[0]->Visible, 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SubpageQueueTest, APageThatGoesLeavesTheListsNamingItShowingNone) {
  auto lists = MakeChild(6, false);
  CProperty* root = lists->PropertyRoot;
  CProperty* pages = root->AddChildProperty("Pages", "Pages", 3, 0);
  pages->SetValue("Lobby");
  pages->SetSelectedIndex(2);
  CProperty* subpages = root->AddChildProperty("Subpages", "Subpages", 4, 0);
  subpages->SetValue("Lobby");
  CProperty* other = root->AddChildProperty("Back", "Back", 3, 0);
  other->SetValue("Hall");
  box.Children().push_back(std::move(lists));
  // On a page the page lists; on a subpage its subpage lists.
  box.ClearPageReferences("Lobby");
  EXPECT_EQ(pages->GetValue(), "(None)");
  EXPECT_EQ(pages->GetSelectedIndex(), 0);
  EXPECT_EQ(subpages->GetValue(), "Lobby");
  EXPECT_EQ(other->GetValue(), "Hall");
  page.subpage = true;
  box.ClearPageReferences("Lobby");
  EXPECT_EQ(subpages->GetValue(), "(None)");
}

TEST_F(SubpageQueueTest, AListControlShowingASubpageThatGoesIsToldAndWithModeOneShowsNone) {
  auto list = MakeChild(7, false);
  list->IsSubpageHost = 1;
  list->RefPageId = 4;
  CProperty* shown = list->PropertyRoot->AddChildProperty("Subpage", "Subpage", 49, 0);
  shown->SetValue("Popup");
  box.Children().push_back(std::move(list));
  box.ClearSubpageListReferences("Popup", 0);
  EXPECT_EQ(page.calls, std::vector<std::string>{"list Popup"});
  EXPECT_EQ(app.pendingPosts, 1);
  EXPECT_EQ(shown->GetValue(), "Popup");
  box.ClearSubpageListReferences("Popup", 1);
  EXPECT_EQ(shown->GetValue(), "(None)");
  EXPECT_EQ(box.Children().back()->RefPageId, 0);
  box.ClearSubpageListReferences("Popup", 1);
  EXPECT_EQ(app.pendingPosts, 2);
}

}  // namespace
