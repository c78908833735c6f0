// The project tree of a Kelvo Graphics project as a designer uses it: a
// subpage reference placed on a page shows below the page's item, and its
// context menu hides and shows it ("Hide all subpage refs", "Show all
// subpage refs", "&Visible") and deletes it (Del, undone on the page);
// the page's container follows at once.
#include <filesystem>
#include <memory>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/container.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpageview/richpagesession.h"
#include "qvpageview/viewcommands.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/prjtree.h"
#include "projecttree_user.h"
#include "richcontrol_records.h"

namespace qvguitest {
namespace {

class RichProjectTreeTest : public ProjectTreeUserTest {
 protected:
  void SetUp() override {
    ProjectTreeUserTest::SetUp();
    m_pump = std::make_unique<qvui::CWxQueuePump>();
  }
  void TearDown() override {
    ProjectTreeUserTest::TearDown();
    m_pump.reset();
  }
  // A Kelvo Graphics project of PELIX-UI with a page "Main" holding a
  // gauge and a subpage "Popup" holding a button, opened in the program
  // with the project tree on the screen.
  void OpenRichProject() {
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
    MakeFrame();
    SizeFrame(1280, 900);
    shell->LoadControlLibrary();
    std::filesystem::create_directories(File("panels"));
    const CString path = Path("panels/Lobby.qvp");
    auto made = std::make_unique<CPrjDoc>();
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    CPrjItem* main = made->CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Gauge", CRect(40, 40, 340, 200), "Level");
    CPrjItem* popup = made->CreatePageItem("Popup", TRUE);
    popup->SetPageSize(400, 240);
    richtest::AddControl(*popup, 1, "Button", CRect(20, 20, 180, 80), "Close");
    made->SetFirstPage("Main", FALSE);
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
    ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    demo = shell->GetActiveDocument();
    ASSERT_NE(demo, nullptr);
    bar = frame->GetWorkspaceBar();
    tree = bar->ProjectTree();
    model = &bar->ProjectModel();
    ASSERT_TRUE(WaitUntil([&] { return model->GetProjectItemOf(demo) != 0 && OnScreen(tree); }));
    PumpUntilIdle();
  }
  std::unique_ptr<qvui::CWxQueuePump> m_pump;
};

TEST_F(RichProjectTreeTest, ARichPagesSubpageReferenceIsHiddenShownAndDeletedFromItsItem) {
  OpenRichProject();
  CPrjItem* main = demo->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  OpenFromTree(main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  ASSERT_NE(rich, nullptr);
  CFlashContainer& box = main->GetFlashContainer();

  // The subpage placed with Draw > Subpage... and a click on the page.
  Choose(qv::views::kCmdToolSubpage);
  DialogHand sheet("Insert Subpage Reference Object", [&](wxDialog& dialog) { Click(dialog.FindWindow(wxID_OK)); });
  CPoint place(500, 300);
  window->View()->DocToClient(place);
  Click(window, wxPoint(place.x, place.y));
  ASSERT_TRUE(WaitUntil([&] { return sheet.Seen() && box.Children().size() == 2; }, 10000)) << Said();
  const std::string idText = "S" + std::to_string(box.Children().back()->SwfId);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild(idText) && box.m_pendingSubpageRefs.empty(); })) << Said();
  Choose(qv::views::kCmdToolSelect);
  const mySWF& reference = *box.Children().back();

  // Its item below the page, shown visible.
  TreeItem item = 0;
  ASSERT_TRUE(WaitUntil([&] {
    const TreeItem pageItem = model->GetPageItem(main);
    item = pageItem && !model->GetChildren(pageItem).empty() ? model->GetChildren(pageItem).front() : 0;
    return item && model->GetRichReferenceOfItem(item) == &reference;
  })) << Said();
  EXPECT_EQ(model->GetImage(item), CPrjTreeModel::kImageVisibleReference);
  ClickItem(item);
  Shot("projecttree-rich-reference.png");

  ChooseWithShot(item, CPrjTreeModel::kCmdHideAllRichRefs, "projecttree-menu-rich-reference.png");
  ASSERT_TRUE(WaitUntil([&] { return reference.Visible == 0 && !rich->Inside().FindChild(idText)->visible; })) << Said();
  EXPECT_EQ(model->GetImage(item), CPrjTreeModel::kImageReference);
  EXPECT_TRUE(demo->IsModified());
  Shot("projecttree-rich-reference-hidden.png");
  window->Refresh(false);
  window->Update();
  KeepShot(WaitUntilShownAsPainted(window, *window->View()), "projecttree-rich-page-reference-hidden.png");

  // "&Visible", unchecked now, shows it again.
  ChooseFromMenu(item, CPrjTreeModel::kCmdRefVisible);
  ASSERT_TRUE(WaitUntil([&] { return reference.Visible == 1 && rich->Inside().FindChild(idText)->visible; })) << Said();
  EXPECT_EQ(model->GetImage(item), CPrjTreeModel::kImageVisibleReference);

  // Del on its item takes it off the page and out of the container; the
  // page's Ctrl+Z brings it back, with its item.
  const int id = reference.SwfId;
  ClickItem(item);
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 1 && !rich->Inside().FindChild(idText); })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return model->GetChildren(model->GetPageItem(main)).empty(); }));
  Shot("projecttree-rich-reference-deleted.png");
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return box.FindChildById(id) && rich->Inside().FindChild(idText); })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return model->GetChildren(model->GetPageItem(main)).size() == 1; }));
  window->Refresh(false);
  window->Update();
  KeepShot(WaitUntilShownAsPainted(window, *window->View()), "projecttree-rich-page-reference-back.png");
  EXPECT_TRUE(messages.empty()) << Said();
}

}  // namespace
}  // namespace qvguitest
