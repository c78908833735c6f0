// The document's window services (busy window, join manager, page
// editors, view selections, pages using a resource) through the hooks the
// program installs, and the popup windows in menus and trees.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "document_test_support.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/projectops.h"
#include "qvmodel/designerasks.h"
#include "qvmodel/rescontainer.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"

using namespace doctest;
using qv::document::WindowServices;

namespace {

class CTestResource : public CObjectResource {
 public:
  CString GetFileName() const override { return "back.bmp"; }
  void AddObjectRef(const CObject*) override {}
  void ReleaseObjectRef(const CObject*) override {}
};

class WindowServicesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    document = NewProject("Win.qvp");
    for (const char* name : {"Main", "Lights"}) pages.push_back(document->CreatePageItem(name, FALSE));
    // The join manager's page and the tree follow the document's events.
    m_joins.ListenTo(document.get());
    m_tree.ListenTo(document.get());
    WindowServices services;
    services.createHourGlass = [this](CPrjDoc&) {
      calls.push_back("hourglass");
      return hourGlassMade;
    };
    services.showHourGlassText = [this](CPrjDoc&, const CString& t) { calls.push_back("text " + Str(t)); };
    services.closeHourGlass = [this](CPrjDoc&) { calls.push_back("close hourglass"); };
    services.createJoinManager = [this](CPrjDoc&, const std::vector<int>& kinds) {
      std::string line = "join manager";
      for (int k : kinds) line += " " + std::to_string(k);
      calls.push_back(line);
      return TRUE;
    };
    services.bringJoinManagerToFront = [this](CPrjDoc&) {
      calls.push_back("front");
      return managerAlive;
    };
    services.destroyJoinManager = [this](CPrjDoc&) { calls.push_back("destroy"); };
    services.hasPageView = [this](CPrjItem* p) { return withView.count(Str(p->GetPageName())) ? TRUE : FALSE; };
    services.openPageView = [this](CPrjItem* p) { calls.push_back("open " + Str(p->GetPageName())); };
    services.closePageView = [this](CPrjItem* p) { calls.push_back("close " + Str(p->GetPageName())); };
    services.printPageViews = [this](const std::vector<CPrjItem*>& printed) {
      std::string line = "print";
      for (CPrjItem* p : printed) line += " " + Str(p->GetPageName());
      calls.push_back(line);
    };
    services.minimizePageView = [this](CPrjItem* p) { calls.push_back("minimize " + Str(p->GetPageName())); };
    services.mainClientRect = [] { return CRect(0, 40, 1200, 900); };
    services.dockedBarsWidth = [] { return 300; };
    services.movePageFrame = [this](CPrjItem* p, CPoint at, int width) {
      calls.push_back("move " + Str(p->GetPageName()) + " " + std::to_string(at.x) + "," + std::to_string(at.y) + " " +
                      std::to_string(width));
    };
    services.clearViewSelection = [this](int list) { calls.push_back("clear list " + std::to_string(list)); };
    context.windows = services;
  }
  void TearDown() override {
    context.windows = {};
    DocumentTest::TearDown();
  }
  static std::string Str(const CString& s) { return s.GetString(); }

  std::unique_ptr<CPrjDoc> document;
  std::vector<CPrjItem*> pages;
  std::vector<std::string> calls;
  // What the frame's windows do with the document's events: the join
  // manager's page refreshed, the project tree cleared or made again.
  doctest::EventTap m_joins{qv::document::CDocumentEvent::kJoinsChanged,
                            [this](const auto&) { calls.push_back("refresh"); }};
  doctest::EventTap m_tree{qv::document::CDocumentEvent::kTreeSelectionWanted, [this](const auto& event) {
                             using Selection = qv::document::CDocumentEvent::TreeSelection;
                             if (event.treeSelection == Selection::kClear) calls.push_back("clear tree");
                             if (event.treeSelection == Selection::kRefresh) calls.push_back("update tree");
                           }};
  std::set<std::string> withView;
  BOOL hourGlassMade = TRUE;
  BOOL managerAlive = TRUE;
};

}  // namespace

// Two owners at once (two frames, each with its shell): a project reaches
// the windows of its own owner only, whichever filled its windows last.
TEST_F(WindowServicesTest, EachProjectReachesTheWindowsOfItsOwnOwner) {
  qv::document::ProjectContext otherOwner;
  std::vector<std::string> otherCalls;
  otherOwner.windows.createHourGlass = [&](CPrjDoc& project) {
    otherCalls.push_back("hourglass " + Str(project.GetPathName().Mid(project.GetPathName().ReverseFind('/') + 1)));
    return TRUE;
  };
  otherOwner.windows.createJoinManager = [&](CPrjDoc&, const std::vector<int>&) {
    otherCalls.push_back("join manager");
    return TRUE;
  };
  otherOwner.windows.clearViewSelection = [&](int list) { otherCalls.push_back("clear list " + std::to_string(list)); };
  auto other = NewProject("Other.qvp");
  other->UseProjectContext(&otherOwner);
  for (CPrjDoc* project : {other.get(), document.get()}) {
    EXPECT_EQ(project->ShowHourGlass(), 1);
    project->OpenJoinManager(nullptr, FALSE);
    project->ClearResourcesViewSelection();
    EXPECT_TRUE(project->IsJoinManagerOpen());
  }
  EXPECT_EQ(otherCalls, (std::vector<std::string>{"hourglass Other.qvp", "join manager", "clear list 1"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"hourglass", "join manager", "clear list 1"}));
  // The other project closes its busy window and join manager through an
  // owner that has no such windows: nothing of this owner's is touched.
  calls.clear();
  other->CloseHourGlass();
  other->CloseJoinManager(FALSE);
  EXPECT_TRUE(calls.empty());
  other.reset();
}

// A project that no shell or frame owns (the command line, a scratch
// project) has no windows: what would make one answers that none was made,
// and nothing else is reached.
TEST_F(WindowServicesTest, AProjectWithoutAnOwnerIsToldThatNoWindowWasMade) {
  // (No frame follows a project of no owner: nobody hears its events.)
  document->UseProjectContext(nullptr);
  m_tree.StopListening(document.get());
  m_joins.StopListening(document.get());
  EXPECT_EQ(document->ShowHourGlass(), 0);
  EXPECT_FALSE(document->IsHourGlassShown());
  document->OpenJoinManager(nullptr, FALSE);
  EXPECT_FALSE(document->IsJoinManagerOpen());
  document->PrintAllPages();
  document->MinimizeAllPages();
  document->ArrangePageWindows();
  document->CloseAllPageWindows();
  document->ClearProjectViewSelection();
  CTestResource resource;
  pages[1]->GetPageData()->GetResContainer().SetResourceItem(&resource, FALSE);
  document->SelectPagesUsingResource(&resource);
  pages[1]->GetPageData()->GetResContainer().SetResourceItem(nullptr, FALSE);
  EXPECT_TRUE(calls.empty());
  // Handed to an owner again, it reaches that owner's windows.
  document->UseProjectContext(&context);
  EXPECT_EQ(document->ShowHourGlass(), 1);
  EXPECT_EQ(calls, std::vector<std::string>{"hourglass"});
}

TEST_F(WindowServicesTest, TheTitleNamesThePanelType) {
  document->SetTitle("Win.qvp");
  EXPECT_EQ(Str(document->GetTitle()), "[DOC-KEYS] Win.qvp");
}

TEST_F(WindowServicesTest, TheBusyWindowIsMadeOnceAndOnlyWhenSomeoneSeesIt) {
  document->SetHourGlassWindowText("before");  // no window yet: nothing shown
  EXPECT_EQ(document->ShowHourGlass(), 1);
  EXPECT_EQ(document->ShowHourGlass(), 1);  // already shown
  document->SetHourGlassWindowText("Converting");
  document->CloseHourGlass();
  document->CloseHourGlass();
  EXPECT_EQ(calls, (std::vector<std::string>{"hourglass", "text Converting", "close hourglass"}));
  // A window that cannot be made answers 0; quiet mode needs none.
  calls.clear();
  hourGlassMade = FALSE;
  EXPECT_EQ(document->ShowHourGlass(), 0);
  EXPECT_FALSE(document->IsHourGlassShown());
  SetQuietMode(1);
  EXPECT_EQ(document->ShowHourGlass(), 1);
  SetQuietMode(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"hourglass"}));
}

TEST_F(WindowServicesTest, TheJoinManagerHasAPagePerJoinKindOfThePanelAndComesToTheFrontWhenOpen) {
  // The panel has analog and digital joins, no serial ones.
  document->SetPanelType("DOC-COMPILE");
  document->OpenJoinManager(nullptr, FALSE);
  document->OpenJoinManager(nullptr, FALSE);
  document->RefreshJoinManager();
  document->SetJoinManagerSuspended(TRUE);
  document->RefreshJoinManager();  // suspended: no refresh
  document->SetJoinManagerSuspended(FALSE);
  // A manager whose window went away is made again.
  managerAlive = FALSE;
  document->OpenJoinManager(nullptr, FALSE);
  document->CloseJoinManager(FALSE);
  document->CloseJoinManager(FALSE);
  document->RefreshJoinManager();  // closed: nothing
  EXPECT_EQ(calls,
            (std::vector<std::string>{"join manager 1 2", "front", "refresh", "front", "join manager 1 2", "destroy"}));
}

TEST_F(WindowServicesTest, PrintingOpensTheMissingEditorsAndClosesThemAgain) {
  withView.insert("Main");
  document->PrintAllPages();
  // One job of every page in the project's order; the sound page is no
  // page to print.
  document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  document->PrintAllPages();
  EXPECT_EQ(calls, (std::vector<std::string>{"open Lights", "print Main Lights", "close Lights", "open Lights",
                                             "print Main Lights", "close Lights"}));
}

TEST_F(WindowServicesTest, MinimisingArrangingAndClosingTouchOnlyPagesWithEditors) {
  withView.insert("Lights");
  document->MinimizeAllPages();
  document->ArrangePageWindows();
  document->CloseAllPageWindows();
  EXPECT_EQ(calls, (std::vector<std::string>{"minimize Lights", "move Lights 0,40 885", "close Lights"}));
}

TEST_F(WindowServicesTest, TheViewsClearEachOthersSelection) {
  document->ClearProjectViewSelection();
  document->ClearResourcesViewSelection();
  EXPECT_EQ(calls, (std::vector<std::string>{"clear list 0", "clear list 1"}));
}

TEST_F(WindowServicesTest, PagesUsingAResourceAreOpenedAndMadeActive) {
  CTestResource resource;
  pages[1]->GetPageData()->GetResContainer().SetResourceItem(&resource, FALSE);
  document->SelectPagesUsingResource(&resource);
  EXPECT_EQ(calls, (std::vector<std::string>{"clear tree", "open Lights", "update tree"}));
  EXPECT_EQ(document->GetActivePageItem(), pages[1]);
  pages[1]->GetPageData()->GetResContainer().SetResourceItem(nullptr, FALSE);
}

TEST_F(WindowServicesTest, PopupWindowsAreListedInMenusAndTreesInPageOrder) {
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  volume->GetPageData()->m_popup[0] = 1;
  document->CreatePageItem("Keypad", TRUE);  // a subpage, no popup window
  CPrjItem* alarm = document->CreatePageItem("Alarm", TRUE);
  alarm->GetPageData()->m_popup[0] = 1;
  auto* reference = new CSubObject(CRect(0, 0, 10, 10), TRUE);
  reference->SetSubpageName("Alarm");
  reference->SetSubpage(alarm);
  pages[0]->GetObjectList()->AddTail(reference);
  std::vector<qv::document::PopupMenuItem> menu;
  document->AppendPopupWindowMenu(menu, 500, pages[0]);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(Str(menu[0].text), "Volume");
  EXPECT_EQ(menu[0].id, 500u);
  EXPECT_FALSE(menu[0].checked);
  EXPECT_EQ(Str(menu[1].text), "Alarm");
  EXPECT_EQ(menu[1].id, 501u);
  EXPECT_TRUE(menu[1].checked);
  std::vector<std::string> labels;
  document->RefreshPopupWindowLabels([&](CPrjItem* page, const CString& name) {
    EXPECT_EQ(page->GetPageName(), name);
    labels.push_back(Str(name));
  });
  EXPECT_EQ(labels, (std::vector<std::string>{"Volume", "Alarm"}));
}

TEST_F(WindowServicesTest, RescalingClosesTheEditorsAndConvertsOnlyTheWindowLayouts) {
  withView.insert("Main");
  CPrjItem* layout = document->CreatePageItem("Layout", FALSE);
  layout->GetPageData()->m_nKind = 5;
  layout->SetPageSize(400, 300);
  pages[0]->SetPageSize(400, 300);
  document->RescaleWindowLayouts(800, 600, 3, "DOC-KEYS", 400, 300, 3, "DOC-KEYS", 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"close Main"}));
  EXPECT_EQ(layout->GetPageSize(), CSize(800, 600));
  EXPECT_EQ(pages[0]->GetPageSize(), CSize(400, 300));
}

namespace {

// What the owner of a project's objects heard: the questions it was asked
// and the reports it was told, each with its button set.
struct HeardBoxes {
  std::vector<std::string> asked;
  std::vector<std::string> told;
  int answer = IDNO;
  void Lend(qv::document::ProjectContext& owner) {
    owner.askDesigner = [this](const CString& text, UINT style) {
      asked.push_back(std::string(text.GetString()) + " /" + std::to_string(style & MB_TYPEMASK));
      return answer;
    };
    owner.report = [this](const CString& text, UINT) { told.push_back(text.GetString()); };
  }
};

class DesignerMessagesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    Use("DOC-FOCUS");
  }
  // A project of its own with a page where "Btn1" is the target of "Other".
  struct Open {
    std::unique_ptr<CPrjDoc> project;
    CPanelPushButton* target = nullptr;
  };
  Open OpenProject(const char* name, const qv::document::ProjectContext* owner) {
    Open open;
    open.project = NewProject(name, "DOC-FOCUS");
    open.project->UseProjectContext(owner);
    CPrjItem* page = open.project->CreatePageItem("Main", FALSE);
    open.target = new CPanelPushButton(CRect(10, 10, 50, 30), TRUE);
    open.target->AssignNavigationName("Btn1");
    EXPECT_NE(page->AddObject(open.target), 0);
    auto* other = new CPanelPushButton(CRect(60, 10, 100, 30), TRUE);
    other->AssignNavigationName("Other");
    other->SetNavigateTarget(0, "Btn1");
    EXPECT_NE(page->AddObject(other), 0);
    return open;
  }
  static constexpr const char* kEmptyingQuestion =
      "Empty an object's navigation name will cause any existing navigation using these objects to no longer work "
      "properly. Are you sure you wish to proceed?";
  static constexpr const char* kCannotConvert =
      "Cannot directly convert a Button object because the requested panel type does not support it.";
};

}  // namespace

// Two owners at once: what an object asks and tells reaches the owner of
// its own project, and the answer given there decides for that object.
TEST_F(DesignerMessagesTest, EachProjectAsksAndTellsItsOwnOwner) {
  HeardBoxes first, second;
  qv::document::ProjectContext firstOwner, secondOwner;
  first.Lend(firstOwner);
  second.Lend(secondOwner);
  second.answer = IDYES;
  Open a = OpenProject("A.qvp", &firstOwner);
  Open b = OpenProject("B.qvp", &secondOwner);
  EXPECT_FALSE(a.target->ChangeNavigationName(0, "", nullptr));  // No: the name stays in use
  EXPECT_TRUE(b.target->ChangeNavigationName(0, "", nullptr));
  b.target->WarnCannotConvert();
  const std::string question = std::string(kEmptyingQuestion) + " /" + std::to_string(MB_YESNO);
  EXPECT_EQ(first.asked, std::vector<std::string>{question});
  EXPECT_TRUE(first.told.empty());
  EXPECT_EQ(second.asked, std::vector<std::string>{question});
  EXPECT_EQ(second.told, std::vector<std::string>{kCannotConvert});
  EXPECT_TRUE(messages.empty());  // no box of the program's own
}

// A project no program owns asks no one: the question takes the safe
// answer, and both lines are in the project's message log.
TEST_F(DesignerMessagesTest, AProjectWithoutAnOwnerLogsWhatNobodySaw) {
  Open open = OpenProject("Alone.qvp", nullptr);
  EXPECT_FALSE(open.target->ChangeNavigationName(0, "", nullptr));
  open.target->WarnCannotConvert();
  EXPECT_EQ(open.project->GetLog(),
            (std::vector<CString>{
                CString("Not asked (no program owns the project): ") + kEmptyingQuestion + " [answered: No]",
                CString("Not shown (no program owns the project): ") + kCannotConvert}));
  EXPECT_TRUE(messages.empty());
}

// An object on no project's page has no one to ask: the safe answer, and
// the error output names the text nobody saw.
TEST(DesignerMessages, AnObjectOfNoProjectSaysSoOnTheErrorOutput) {
  CPanelPushButton loose(CRect(0, 0, 10, 10), TRUE);
  testing::internal::CaptureStderr();
  EXPECT_EQ(qv::model::AskDesigner(loose, "Replace it?", MB_YESNO), IDNO);
  qv::model::TellDesigner(loose, "Done.", MB_OK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Not asked (the object is in no project): Replace it? [answered 7]\n"
            "Not shown (the object is in no project): Done. [answered 1]\n");
}
