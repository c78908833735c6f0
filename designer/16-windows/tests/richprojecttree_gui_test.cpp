// The project tree of a Kelvo Graphics project as a designer uses it: a
// subpage reference placed on a page shows below the page's item, and its
// context menu hides and shows it ("Hide all subpage refs", "Show all
// subpage refs", "&Visible") and deletes it (Del, undone on the page);
// the page's container follows at once. The references are copied and
// pasted onto another page from the tree, and dragged there onto another
// reference of their page to restack them.
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvproperties/property.h"
#include "qvcontainer/container.h"
#include "qvcore/paths.h"
#include "qvdocument/docevents.h"
#include "qvdocument/pageops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectops.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/richpages.h"
#include "qvpageview/richpagesession.h"
#include "qvpageview/viewcommands.h"
#include "qvprogress/progresswnd.h"
#include "qvwindows/docprogresswindow.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/themeselect.h"
#include "qvui/clipboard.h"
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
  // A Kelvo Graphics project of PELIX-UI (or the panel given) with a page
  // "Main" holding a gauge and a subpage "Popup" holding a button, opened
  // in the program with the project tree on the screen.
  void OpenRichProject(bool withLobby = false, const char* panel = "PELIX-UI") {
    OpenMadeProject(panel, [&](CPrjDoc& made) {
      CPrjItem* main = made.CreatePageItem("Main", FALSE);
      richtest::AddControl(*main, 1, "Gauge", CRect(40, 40, 340, 200), "Level");
      if (withLobby) made.CreatePageItem("Lobby", FALSE);
      AddPopup(made);
    });
  }
  // The subpage "Popup" holding a button.
  static void AddPopup(CPrjDoc& made) {
    CPrjItem* popup = made.CreatePageItem("Popup", TRUE);
    popup->SetPageSize(400, 240);
    richtest::AddControl(*popup, 1, "Button", CRect(20, 20, 180, 80), "Close");
  }
  // A Kelvo Graphics project of the panel, its pages made by `fill` ("Main"
  // the first), opened in the program with the project tree on the screen.
  void OpenMadeProject(const char* panel, const std::function<void(CPrjDoc&)>& fill) {
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
    MakeFrame();
    SizeFrame(1280, 900);
    shell->LoadControlLibrary();
    std::filesystem::create_directories(File("panels"));
    const CString path = Path("panels/Lobby.qvp");
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, panel));
    fill(*made);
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
  // Opens the page from the tree and waits for its rich view.
  CRichPageSession* OpenRichPage(CPrjItem* page, qv::windows::CPageViewWindow*& window) {
    OpenFromTree(page);
    EXPECT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
    window = WaitForActivePageView();
    return window ? window->View()->GetRichPage() : nullptr;
  }
  // A reference to "Popup" placed with Draw > Subpage... and a click at
  // that page point; the record placed.
  const mySWF* PlaceReference(qv::windows::CPageViewWindow* window, CRichPageSession* rich, CPoint place) {
    CFlashContainer& box = window->View()->GetPageItem()->GetFlashContainer();
    const size_t before = box.Children().size();
    Choose(qv::views::kCmdToolSubpage);
    DialogHand sheet("Insert Subpage Reference Object", [&](wxDialog& dialog) { Click(dialog.FindWindow(wxID_OK)); });
    window->View()->DocToClient(place);
    Click(window, wxPoint(place.x, place.y));
    EXPECT_TRUE(WaitUntil([&] { return sheet.Seen() && box.Children().size() == before + 1; }, 10000)) << Said();
    if (box.Children().size() != before + 1) return nullptr;
    const mySWF* placed = box.Children().back().get();
    const std::string idText = "S" + std::to_string(placed->SwfId);
    EXPECT_TRUE(WaitUntil([&] { return rich->Inside().FindChild(idText) && box.m_pendingSubpageRefs.empty(); }))
        << Said();
    Choose(qv::views::kCmdToolSelect);
    return placed;
  }
  // The tree's item of a rich reference.
  TreeItem ItemOf(CPrjItem* page, const mySWF* reference) const {
    for (TreeItem child : model->GetChildren(model->GetPageItem(page)))
      if (model->GetRichReferenceOfItem(child) == reference) return child;
    return 0;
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
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild(idText) && box.m_pendingSubpageRefs.empty(); }))
      << Said();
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
  ASSERT_TRUE(WaitUntil([&] { return reference.Visible == 0 && !rich->Inside().FindChild(idText)->visible; }))
      << Said();
  EXPECT_EQ(model->GetImage(item), CPrjTreeModel::kImageReference);
  EXPECT_TRUE(demo->IsModified());
  Shot("projecttree-rich-reference-hidden.png");
  window->Refresh(false);
  window->Update();
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(window, *window->View()), "projecttree-rich-page-reference-hidden.png"),
            "");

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
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(window, *window->View()), "projecttree-rich-page-reference-back.png"),
            "");
  EXPECT_TRUE(messages.empty()) << Said();
}

TEST_F(RichProjectTreeTest, ARichPagesReferencesAreRestackedByDragAndCopiedOntoAnotherPage) {
  struct Clear {
    qv::document::CopiedRichControls& copied;
    ~Clear() { copied.Clear(); }
  } clear{shell->RichClipboard()};
  OpenRichProject(true);
  CPrjItem* main = demo->FindPageByName("Main");
  CPrjItem* lobby = demo->FindPageByName("Lobby");
  ASSERT_TRUE(main && lobby);
  qv::windows::CPageViewWindow* window = nullptr;
  CRichPageSession* rich = OpenRichPage(main, window);
  ASSERT_NE(rich, nullptr);
  const mySWF* low = PlaceReference(window, rich, CPoint(420, 260));
  ASSERT_NE(low, nullptr);
  const mySWF* high = PlaceReference(window, rich, CPoint(120, 300));
  ASSERT_NE(high, nullptr);
  const int lowId = low->SwfId, highId = high->SwfId;
  CFlashContainer& box = main->GetFlashContainer();
  const auto stacked = [&] {
    std::vector<std::string> out;
    for (const qv::container::Child* child : rich->Inside().Children())
      if (child->subpageRef) out.push_back(child->IdText());
    return out;
  };
  const std::string lowText = "S" + std::to_string(lowId), highText = "S" + std::to_string(highId);
  ASSERT_EQ(stacked(), (std::vector<std::string>{lowText, highText}));
  ASSERT_TRUE(WaitUntil([&] { return ItemOf(main, low) && ItemOf(main, high); })) << Said();

  // The lower one dragged onto the upper one's item goes above it, in the
  // page's container too; the items follow.
  // (The press of the drag selects it; a drag the tree missed under load
  // is made again: the same drop leaves the same order.)
  ASSERT_TRUE(RepeatUntil(
      [&] {
        WaitForModifiersUp();
        EXPECT_TRUE(m_mouse.Drag(tree, PointOf(ItemOf(main, low)), PointOf(ItemOf(main, high)), 6));
      },
      [&] {
        return stacked() == std::vector<std::string>{highText, lowText};
      },
      3))
      << Said();
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<TreeItem> items = model->GetChildren(model->GetPageItem(main));
    return items.size() == 2 && model->GetRichReferenceOfItem(items[0]) == box.FindChildById(highId) &&
           model->GetRichReferenceOfItem(items[1]) == box.FindChildById(lowId);
  })) << Said();
  EXPECT_EQ(box.Children().back()->SwfId, lowId);
  EXPECT_TRUE(demo->IsModified());
  Shot("projecttree-rich-references-restacked.png");
  // Ctrl+Z in the page's view gives the old order back, Ctrl+Y the new one.
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return stacked() == std::vector<std::string>{lowText, highText}; })) << Said();
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<TreeItem> items = model->GetChildren(model->GetPageItem(main));
    return items.size() == 2 && model->GetRichReferenceOfItem(items[0]) == box.FindChildById(lowId);
  })) << Said();
  Press('y', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return stacked() == std::vector<std::string>{highText, lowText}; })) << Said();
  // The upper one dragged onto its page's own item becomes the page's
  // first reference, lowest in the container and first below the page.
  ASSERT_TRUE(RepeatUntil(
      [&] {
        WaitForModifiersUp();
        EXPECT_TRUE(
            m_mouse.Drag(tree, PointOf(ItemOf(main, box.FindChildById(lowId))), PointOf(model->GetPageItem(main)), 6));
      },
      [&] {
        return stacked() == std::vector<std::string>{lowText, highText};
      },
      3))
      << Said();
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<TreeItem> items = model->GetChildren(model->GetPageItem(main));
    return items.size() == 2 && model->GetRichReferenceOfItem(items[0]) == box.FindChildById(lowId);
  })) << Said();
  Shot("projecttree-rich-reference-dropped-on-its-page.png");
  // A click on a reference's item selects it in the page's container
  // (the page's item clicked first: a press where the drag began would
  // make a double click, which opens the reference's subpage).
  ClickItem(model->GetPageItem(main));
  ClickItem(ItemOf(main, box.FindChildById(highId)));
  ASSERT_TRUE(WaitUntil([&] {
    return rich->Inside().Selection() == std::vector<std::string>{highText} &&
           box.m_selection == std::vector<int>{highId};
  })) << Said();
  PumpUntilIdle();
  EXPECT_TRUE(frame->ActivePageView() && frame->ActivePageView()->Page() == main);
  window->Refresh(false);
  window->Update();
  EXPECT_EQ(
      CheckShot(WaitUntilShownAsPainted(window, *window->View()), "projecttree-rich-reference-selected-on-page.png"),
      "");

  // Copy on the upper one's item, Paste on Lobby's: Lobby opens with a
  // copy of it, its item below Lobby's; the page's Ctrl+Z takes it back.
  ChooseWithShot(ItemOf(main, box.FindChildById(lowId)), CPrjTreeModel::kCmdCopyObjects,
                 "projecttree-menu-rich-reference-copy.png");
  ASSERT_TRUE(WaitUntil([&] { return shell->RichClipboard().controls.size() == 1; })) << Said();
  ChooseFromMenu(model->GetPageItem(lobby), CPrjTreeModel::kCmdPasteObjects);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == lobby; })) << Said();
  CFlashContainer& lobbyBox = lobby->GetFlashContainer();
  ASSERT_TRUE(WaitUntil([&] {
    return std::count_if(lobbyBox.Children().begin(), lobbyBox.Children().end(),
                         [](const auto& c) { return c->IsSubpageRef && c->Name == "Popup"; }) == 1;
  })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return model->GetChildren(model->GetPageItem(lobby)).size() == 1; })) << Said();
  EXPECT_EQ(box.Children().size(), 3u) << "Main keeps its own";
  qv::windows::CPageViewWindow* lobbyWindow = WaitForActivePageView();
  ASSERT_NE(lobbyWindow, nullptr);
  Shot("projecttree-rich-reference-pasted.png");
  lobbyWindow->Refresh(false);
  lobbyWindow->Update();
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(lobbyWindow, *lobbyWindow->View()),
                      "projecttree-rich-page-reference-pasted.png"),
            "");
  lobbyWindow->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return lobbyWindow->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] {
    return std::none_of(lobbyBox.Children().begin(), lobbyBox.Children().end(),
                        [](const auto& c) { return c->IsSubpageRef && !c->Removed; });
  })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return model->GetChildren(model->GetPageItem(lobby)).empty(); })) << Said();
  EXPECT_TRUE(messages.empty()) << Said();
}

// Two rich pages that both show the subpage "Popup", selected in the tree
// with a click and a Ctrl+click and copied with Ctrl+C: the copy brings
// the subpage ahead of them. Ctrl+V into the same project adds the two
// pages, showing the subpage that is there, and no second subpage; nothing
// is asked.
TEST_F(RichProjectTreeTest, TwoRichPagesCopiedAndPastedInTheirProjectShowTheSubpageThereWithoutACopyOfIt) {
  OpenMadeProject("PELIX-UI", [](CPrjDoc& made) {
    AddPopup(made);
    for (const char* name : {"Main", "Lobby"}) {
      CPrjItem* page = made.CreatePageItem(name, FALSE);
      richtest::AddControl(*page, 1, "Gauge", CRect(40, 40, 340, 200), "Level");
      richtest::AddControl(*page, 2, "Popup", CRect(420, 260, 820, 500), "").IsSubpageRef = 1;
    }
  });
  CPrjItem* main = demo->FindPageByName("Main");
  CPrjItem* lobby = demo->FindPageByName("Lobby");
  ASSERT_TRUE(main && lobby && demo->FindPageByName("Popup"));
  const size_t pagesBefore = CMainFrame::VisiblePages(demo).size();
  messages.clear();

  // Main clicked, Lobby Ctrl+clicked: both selected.
  ClickItem(model->GetPageItem(main));
  const TreeItem lobbyItem = model->GetPageItem(lobby);
  ASSERT_TRUE(RepeatUntil(
      [&] {
        WaitForModifiersUp();
        EXPECT_TRUE(m_mouse.MoveTo(tree, PointOf(lobbyItem)));
        m_sim.KeyDown(WXK_CONTROL);
        EXPECT_TRUE(m_mouse.Click(tree));
        m_sim.KeyUp(WXK_CONTROL);
      },
      [&] { return model->IsSelected(lobbyItem) && model->GetSelection().size() == 2; }, 3))
      << Said();
  ASSERT_TRUE(model->IsSelected(model->GetPageItem(main)));
  Shot("projecttree-rich-pages-selected-for-copy.png");

  // Ctrl+C: the subpage they show comes first in the copy.
  tree->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return tree->HasFocus(); }));
  ASSERT_TRUE(RepeatUntil([&] { Press('c', wxMOD_CONTROL); },
                          [&] { return demo->IsKelvoTransfer() && demo->GetTransferNames().GetSize() == 3; }, 3))
      << Said();
  EXPECT_EQ(demo->GetTransferNames()[0], "Popup");
  EXPECT_EQ(demo->GetTransferNames()[1], "Main");
  EXPECT_EQ(demo->GetTransferNames()[2], "Lobby");
  EXPECT_TRUE(qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat));

  // Ctrl+V (the copy's progress window has come and gone: the tree takes
  // the keys again): two new pages below the project, each showing "Popup".
  ASSERT_TRUE(WaitUntil([&] { return frame->IsEnabled(); }));
  tree->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return tree->HasFocus(); }));
  ASSERT_EQ(model->GetSelection().size(), 2u);
  ASSERT_TRUE(RepeatUntil([&] { Press('v', wxMOD_CONTROL); },
                          [&] { return CMainFrame::VisiblePages(demo).size() != pagesBefore; }, 3, 5000))
      << Said();
  ASSERT_TRUE(WaitUntil([&] { return CMainFrame::VisiblePages(demo).size() == pagesBefore + 2; })) << Said();
  std::vector<CString> popups, added;
  for (CPrjItem* page : CMainFrame::VisiblePages(demo)) {
    if (page->GetPageName().Find("Popup") == 0) popups.push_back(page->GetPageName());
    if (page != main && page != lobby && page->GetPageName() != "Popup") added.push_back(page->GetPageName());
  }
  EXPECT_EQ(popups, std::vector<CString>{"Popup"});
  ASSERT_EQ(added.size(), 2u);
  for (const CString& name : added) {
    SCOPED_TRACE(name.GetString());
    CPrjItem* page = demo->FindPageByName(name);
    ASSERT_NE(page, nullptr);
    std::vector<CString> shown;
    for (const auto& child : page->GetFlashContainer().Children())
      if (child->IsSubpageRef) shown.push_back(child->Name);
    EXPECT_EQ(shown, std::vector<CString>{"Popup"});
    ASSERT_TRUE(WaitUntil([&] { return model->GetPageItem(page) != 0; })) << Said();
  }
  EXPECT_FALSE(demo->IsKelvoTransfer());
  EXPECT_TRUE(messages.empty()) << Said();
  Shot("projecttree-rich-pages-pasted.png");
}

// The same two pages copied into a second open project that has its own
// "Popup": Ctrl+V there asks whether to keep the subpage there; NO brings
// the copied subpage in under a name of its own, and the pasted pages show
// that copy.
TEST_F(RichProjectTreeTest, TwoRichPagesPastedIntoAProjectWithTheirSubpageAskAndShowTheCopyChosen) {
  OpenMadeProject("PELIX-UI", [](CPrjDoc& made) {
    AddPopup(made);
    for (const char* name : {"Main", "Lobby"}) {
      CPrjItem* page = made.CreatePageItem(name, FALSE);
      richtest::AddControl(*page, 2, "Popup", CRect(420, 260, 820, 500), "").IsSubpageRef = 1;
    }
  });
  CPrjDoc* source = demo;
  const CString targetPath = Path("panels/Target.qvp");
  {
    auto written = std::make_unique<CPrjDoc>();
    written->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(written->NewProjectOfType(targetPath, "PELIX-UI"));
    ASSERT_NE(written->CreatePageItem("Home", FALSE), nullptr);
    AddPopup(*written);
    written->SetFirstPage("Home", FALSE);
    ASSERT_TRUE(written->OnSaveDocument(targetPath));
    DropProject(written);
  }
  ASSERT_EQ(shell->OpenProjectFile(targetPath), CQuorvelShell::kOpened);
  CPrjDoc* target = shell->GetLastOpenedDocument();
  ASSERT_TRUE(target && target != source);
  ASSERT_TRUE(WaitUntil([&] { return model->GetProjectItemOf(target) != 0; }));
  PumpUntilIdle();
  // The questions asked, answered NO (the closing project's questions at
  // the end, after the test, go to the fixture's answer again).
  std::vector<std::string> asked;
  answer = [&](const qv::ui::MessageBoxRequest& r) {
    asked.push_back(r.text.GetString());
    return (r.style & MB_TYPEMASK) == MB_YESNO ? IDNO : qv::ui::SafeAnswer(r.style);
  };
  struct AnswerBack {
    std::function<int(const qv::ui::MessageBoxRequest&)>& answer;
    ~AnswerBack() {
      answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
    }
  } answerBack{answer};

  // Main and Lobby of the first project selected and copied.
  CPrjItem* main = source->FindPageByName("Main");
  CPrjItem* lobby = source->FindPageByName("Lobby");
  ASSERT_TRUE(main && lobby);
  ClickItem(model->GetPageItem(main));
  const TreeItem lobbyItem = model->GetPageItem(lobby);
  ASSERT_TRUE(RepeatUntil(
      [&] {
        WaitForModifiersUp();
        EXPECT_TRUE(m_mouse.MoveTo(tree, PointOf(lobbyItem)));
        m_sim.KeyDown(WXK_CONTROL);
        EXPECT_TRUE(m_mouse.Click(tree));
        m_sim.KeyUp(WXK_CONTROL);
      },
      [&] { return model->IsSelected(lobbyItem) && model->GetSelection().size() == 2; }, 3))
      << Said();
  tree->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return tree->HasFocus(); }));
  ASSERT_TRUE(RepeatUntil([&] { Press('c', wxMOD_CONTROL); }, [&] { return source->IsKelvoTransfer(); }, 3)) << Said();

  // The second project's page clicked, Ctrl+V: one question, answered NO.
  ASSERT_TRUE(WaitUntil([&] { return frame->IsEnabled(); }));
  ClickItem(model->GetPageItem(target->FindPageByName("Home")));
  tree->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return tree->HasFocus(); }));
  const size_t before = CMainFrame::VisiblePages(target).size();
  ASSERT_TRUE(RepeatUntil([&] { Press('v', wxMOD_CONTROL); },
                          [&] { return CMainFrame::VisiblePages(target).size() != before; }, 3, 5000))
      << Said();
  ASSERT_TRUE(WaitUntil([&] { return CMainFrame::VisiblePages(target).size() == before + 3; })) << Said();
  EXPECT_EQ(asked, std::vector<std::string>{
                       "Subpage 'Popup' already exists in Target project.\nPress  \"YES\"  to use existing Subpage as "
                       "reference.\nPress  \"NO\"  to create and use Subpage from Source project."});
  std::vector<CString> subpages;
  for (CPrjItem* page : CMainFrame::VisiblePages(target))
    if (page->IsSubpage()) subpages.push_back(page->GetPageName());
  ASSERT_EQ(subpages.size(), 2u);
  EXPECT_EQ(subpages[0], "Popup");
  const CString copy = subpages[1];
  EXPECT_EQ(copy, "Popup-1");
  for (const char* name : {"Main", "Lobby"}) {
    SCOPED_TRACE(name);
    CPrjItem* page = target->FindPageByName(name);
    ASSERT_NE(page, nullptr);
    std::vector<CString> shown;
    for (const auto& child : page->GetFlashContainer().Children())
      if (child->IsSubpageRef) shown.push_back(child->Name);
    EXPECT_EQ(shown, std::vector<CString>{copy});
  }
  // The first project keeps its pages as they were.
  for (const auto& child : main->GetFlashContainer().Children()) EXPECT_EQ(child->Name, "Popup");
  EXPECT_FALSE(source->IsKelvoTransfer());
  EXPECT_FALSE(target->IsKelvoTransfer());
  ASSERT_TRUE(WaitUntil([&] { return model->GetPageItem(target->FindPageByName(copy)) != 0; })) << Said();
  Shot("projecttree-rich-pages-pasted-into-another-project.png");
}

// Two pages double-clicked one after the other in the tree: the first
// opens its editor at once; the second waits in the tree's queue until the
// page-opening timer's step finds the first loaded, then opens; the queue
// is empty and the timer stopped afterwards.
TEST_F(RichProjectTreeTest, TwoPagesDoubleClickedInTurnOpenOneAfterTheOther) {
  OpenRichProject(true);
  CPrjItem* lobby = demo->FindPageByName("Lobby");
  CPrjItem* popup = demo->FindPageByName("Popup");
  ASSERT_TRUE(lobby && popup);
  // Every page has its tab; an editor is made when its page opens.
  auto editor = [&](CPrjItem* page) { return frame->PageViewOfTab(FindTab(frame, page)); };
  ASSERT_EQ(editor(lobby), nullptr);
  ASSERT_EQ(editor(popup), nullptr);
  OpenFromTree(lobby);
  ASSERT_TRUE(WaitUntil([&] { return editor(lobby) != nullptr; }));
  OpenFromTree(popup);
  auto queued = [&](CPrjItem* page) {
    const std::vector<CPrjItem*> queue = model->GetOpenQueue();
    return std::find(queue.begin(), queue.end(), page) != queue.end();
  };
  // Lobby leaves the queue only at a step of the timer: while it is still
  // there, Popup waits behind it without an editor.
  if (queued(lobby)) {
    EXPECT_TRUE(queued(popup));
    EXPECT_EQ(editor(popup), nullptr);
  }
  ASSERT_TRUE(WaitUntil([&] { return editor(popup) != nullptr; }, 15000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return model->GetOpenQueue().empty() && shell->IsIdleDone(); }, 15000));
  EXPECT_EQ(frame->ActivePageView(), editor(popup));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "projecttree-rich-pages-opened-in-turn.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// A reference clicked on a rich page is the item selected below the page
// in the tree (while the page's item is open); a click on the other one
// moves the tree's selection to it.
TEST_F(RichProjectTreeTest, AReferenceClickedOnARichPageIsSelectedInTheTree) {
  OpenRichProject();
  CPrjItem* main = demo->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  qv::windows::CPageViewWindow* window = nullptr;
  CRichPageSession* rich = OpenRichPage(main, window);
  ASSERT_NE(rich, nullptr);
  const mySWF* left = PlaceReference(window, rich, CPoint(60, 260));
  ASSERT_NE(left, nullptr);
  const mySWF* right = PlaceReference(window, rich, CPoint(520, 260));
  ASSERT_NE(right, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return ItemOf(main, left) && ItemOf(main, right); })) << Said();
  model->SetExpanded(model->GetPageItem(main), true);
  bar->ShowModels();
  CFlashContainer& box = main->GetFlashContainer();
  const int leftId = left->SwfId, rightId = right->SwfId;
  auto clickOn = [&](CPoint at) {
    window->View()->DocToClient(at);
    Click(window, wxPoint(at.x, at.y));
  };
  clickOn(CPoint(80, 280));
  ASSERT_TRUE(WaitUntil([&] { return box.m_selection == std::vector<int>{leftId}; })) << Said();
  ASSERT_TRUE(WaitUntil([&] {
    return model->GetSelection() == std::vector<TreeItem>{ItemOf(main, box.FindChildById(leftId))};
  })) << Said();
  clickOn(CPoint(540, 280));
  ASSERT_TRUE(WaitUntil([&] { return box.m_selection == std::vector<int>{rightId}; })) << Said();
  ASSERT_TRUE(WaitUntil([&] {
    return model->GetSelection() == std::vector<TreeItem>{ItemOf(main, box.FindChildById(rightId))};
  })) << Said();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "projecttree-rich-reference-follows-page.png"), "");
}

// With the program's extra functions, a rich page's menu offers "&Update
// Selected Controls": the page opens and its control is rebuilt from the
// control library's files.
TEST_F(RichProjectTreeTest, UpdateSelectedControlsOpensThePageAndRebuildsItsControlFromTheLibrary) {
  OpenRichProject();
  shell->m_bExtraFunctions = TRUE;
  CPrjItem* main = demo->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  mySWF* gauge = main->GetFlashContainer().FindChildById(1);
  ASSERT_NE(gauge, nullptr);
  // The gauge as the library placed it: its description file.
  const CString folder = shell->GetFlashCtrlMgr().GetFolder(0);
  gauge->ControlXmlPath = folder + "/controls/Gauge.xml";
  gauge->SwfPath = "Gauge";
  ASSERT_EQ(gauge->PropertyRoot->FindPropertyByName("ControlName", 1), nullptr);
  const TreeItem item = model->GetPageItem(main);
  ClickItem(item);
  ChooseWithShot(item, CPrjTreeModel::kCmdUpdateSelectedControls, "projecttree-update-selected-controls-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return gauge->PropertyRoot->FindPropertyByName("ControlName", 1) != nullptr; }))
      << Said();
  EXPECT_EQ(gauge->UpdatePending, 0);
  EXPECT_EQ(gauge->PropertyRoot->FindPropertyByName("ControlName", 1)->GetValue(), "Gauge");
  EXPECT_TRUE(main->IsModified());
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "projecttree-update-selected-controls-done.png"), "");
}

// Counts the times the document tells its views that a page's container
// starts again from the page's refitted records (a view then drops its
// session and makes a new one, which may take the old one's memory).
class RefitCounter : public qv::document::CDocumentListener {
 public:
  RefitCounter(CPrjDoc* document, const CPrjItem* page) : m_page(page) { ListenTo(document); }
  ~RefitCounter() override { StopListeningAll(); }
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == qv::document::CDocumentEvent::kRichPageRefitted && event.page == m_page) ++count;
  }
  int count = 0;

 private:
  const CPrjItem* m_page;
};

// With the extra functions, the project's menu offers "Update All
// Controls": every record is brought up to the library, the page open in
// its view is loaded again from them, and the save question answered Yes
// saves the project.
TEST_F(RichProjectTreeTest, UpdateAllControlsBringsTheOpenPagesControlUpToTheLibraryAndSavesTheProject) {
  OpenRichProject();
  shell->m_bExtraFunctions = TRUE;
  CPrjItem* main = demo->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  mySWF* gauge = main->GetFlashContainer().FindChildById(1);
  ASSERT_NE(gauge, nullptr);
  gauge->ControlXmlPath = shell->GetFlashCtrlMgr().GetFolder(0) + "/controls/Gauge.xml";
  gauge->SwfPath = "Gauge";
  ASSERT_EQ(gauge->PropertyRoot->FindPropertyByName("ControlName", 1), nullptr);
  qv::windows::CPageViewWindow* window = nullptr;
  CRichPageSession* before = OpenRichPage(main, window);
  ASSERT_NE(before, nullptr);
  main->SetModified(TRUE);
  ASSERT_TRUE(demo->IsModified());
  messages.clear();
  RefitCounter refits(demo, main);
  const TreeItem item = model->GetProjectItemOf(demo);
  ClickItem(item);
  ChooseWithShot(item, CPrjTreeModel::kCmdUpdateAllControls, "projecttree-update-all-controls-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return gauge->PropertyRoot->FindPropertyByName("ControlName", 1) != nullptr; }))
      << Said();
  EXPECT_EQ(gauge->PropertyRoot->FindPropertyByName("ControlName", 1)->GetValue(), "Gauge");
  EXPECT_EQ(gauge->UpdatePending, 0);
  EXPECT_EQ(messages,
            std::vector<std::string>{"Success! All controls have been updated to the new version.\nSave Project Now?"});
  EXPECT_FALSE(demo->IsModified());
  EXPECT_TRUE(demo->GetKelvo().PagesToUpdate().empty());
  // The view shows the page from its updated records: its session was
  // made again (the new one may stand where the old one stood, so the
  // address tells nothing).
  ASSERT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() == window && refits.count > 0 && window->View()->GetRichPage() &&
           window->View()->GetRichPage()->Inside().FindChild("C1") != nullptr;
  })) << Said();
  EXPECT_EQ(refits.count, 1);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "projecttree-update-all-controls-done.png"), "");
}

// The program's progress windows (the views of the frame's projects'
// context), each watched after every change it shows (while the scope
// lasts).
class ProgressWatch {
 public:
  using Watcher = std::function<void(const CProgressWnd&, wxDialog&)>;
  ProgressWatch(qv::document::ProjectContext& context, Watcher watch)
      : m_context(context), m_program(std::exchange(context.progressViews, qv::ProgressWndViewMaker{})) {
    context.progressViews = [this, watch](CProgressWnd& state) -> std::unique_ptr<qv::IProgressWndView> {
      std::unique_ptr<qv::IProgressWndView> shown = m_program ? m_program(state) : nullptr;
      if (!shown) return shown;
      return std::make_unique<Watched>(std::move(shown), watch);
    };
  }
  ~ProgressWatch() { m_context.progressViews = std::move(m_program); }
  ProgressWatch(const ProgressWatch&) = delete;
  ProgressWatch& operator=(const ProgressWatch&) = delete;

 private:
  class Watched : public qv::IProgressWndView {
   public:
    Watched(std::unique_ptr<qv::IProgressWndView> shown, Watcher watch)
        : m_shown(std::move(shown)), m_watch(std::move(watch)) {}
    void Changed(const CProgressWnd& state) override {
      m_shown->Changed(state);
      if (wxDialog* dialog = qv::windows::DocProgressDialogOf(m_shown.get())) m_watch(state, *dialog);
    }
    void Pump(CProgressWnd& state) override { m_shown->Pump(state); }

   private:
    std::unique_ptr<qv::IProgressWndView> m_shown;
    Watcher m_watch;
  };
  qv::document::ProjectContext& m_context;
  qv::ProgressWndViewMaker m_program;
};

// Lets the windows draw themselves (paint and size events only: no input,
// no timers) until the condition holds; whether it did in time.
bool WaitUntilDrawn(const std::function<bool()>& drawn) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10 * qvtest::WaitScale());
  for (;;) {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
    if (drawn()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    wxMilliSleep(10);
  }
}

// "Update All Controls" shows the "Progress" window with a second bar
// below the first: the first counts the pages, the second the controls of
// the page being updated, each control's text above them. The window grows
// to hold the second bar.
TEST_F(RichProjectTreeTest, UpdateAllControlsShowsABarForThePagesAndASecondOneForThePagesControls) {
  OpenRichProject(true);
  shell->m_bExtraFunctions = TRUE;
  CPrjItem* main = demo->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  richtest::AddControl(*main, 2, "Button", CRect(40, 240, 200, 300), "Lights");
  richtest::AddControl(*main, 3, "Slider", CRect(240, 240, 540, 300), "Volume");
  struct Seen {
    bool taken = false;
    int heightWithOneBar = 0, height = 0;
    wxString text;
    int bar = -1, barRange = -1, inner = -1, innerRange = -1;
    bool innerShown = false, frameDisabled = false, painted = false;
    double pagesFill = 0, controlsFill = 0;
  } seen;
  ProgressWatch watch(shell->GetProjectContext(), [&](const CProgressWnd& state, wxDialog& dialog) {
    if (!dialog.IsShown()) return;
    if (!state.IsInnerBarShown()) {
      seen.heightWithOneBar = dialog.GetSize().y;
      return;
    }
    // Main's second control of three: its page is the second of three.
    if (seen.taken || state.GetText().find("Control 'Button' 2 out of 3.") == std::string::npos) return;
    seen.taken = true;
    seen.height = dialog.GetSize().y;
    seen.text = Child<wxStaticText>(dialog, "m_text")->GetLabel();
    auto* pages = Child<wxGauge>(dialog, "m_bar");
    auto* controls = Child<wxGauge>(dialog, "m_innerBar");
    seen.bar = pages->GetValue();
    seen.barRange = pages->GetRange();
    seen.inner = controls->GetValue();
    seen.innerRange = controls->GetRange();
    seen.innerShown = controls->IsShown();
    seen.frameDisabled = !frame->IsEnabled();
    // Inside the work, which goes on once this returns: the screen shows
    // both bars two thirds full. (The window grew for the inner bar at the
    // first page, and the toolkit draws nothing until the window manager
    // has given it the new size, which on a loaded machine may come only
    // now: the window is let draw itself meanwhile, as the work's own
    // pumping lets it, without input.)
    const double twoPixels = 2.0 / pages->GetSize().x;
    seen.painted = WaitUntilDrawn([&] {
      seen.pagesFill = BarFill(QuickShot(pages->GetScreenRect()));
      seen.controlsFill = BarFill(QuickShot(controls->GetScreenRect()));
      return std::abs(seen.pagesFill - 2 / 3.0) <= twoPixels && std::abs(seen.controlsFill - 2 / 3.0) <= twoPixels;
    });
    KeepShot(QuickShot(dialog.GetScreenRect()), "projecttree-update-all-controls-progress.png");
  });
  messages.clear();
  const TreeItem item = model->GetProjectItemOf(demo);
  ClickItem(item);
  ChooseFromMenu(item, CPrjTreeModel::kCmdUpdateAllControls);
  ASSERT_TRUE(WaitUntil([&] { return seen.taken && !ShownDialog("Progress") && frame->IsEnabled(); }, 10000)) << Said();
  EXPECT_EQ(seen.text, "Updating Page 'Main'\nControl 'Button' 2 out of 3.\nPlease wait...");
  EXPECT_EQ(std::make_pair(seen.bar, seen.barRange), std::make_pair(2, 3));
  EXPECT_TRUE(seen.innerShown);
  EXPECT_EQ(std::make_pair(seen.inner, seen.innerRange), std::make_pair(2, 3));
  EXPECT_GT(seen.heightWithOneBar, 0);
  EXPECT_GT(seen.height, seen.heightWithOneBar);
  EXPECT_TRUE(seen.frameDisabled);
  EXPECT_TRUE(seen.painted) << "the bars were drawn " << seen.pagesFill << " and " << seen.controlsFill << " full";
  EXPECT_EQ(messages,
            std::vector<std::string>{"Success! All controls have been updated to the new version.\nSave Project Now?"});
  EXPECT_TRUE(demo->GetKelvo().PagesToUpdate().empty());
}

// On a panel that turns, a page loaded in its editor is turned from its
// menu ("Rotate Page"), and "Reset Rotated Page Layout" asks and brings it
// back to its primary layout with the controls' rotated places cleared.
TEST_F(RichProjectTreeTest, APageOfAPanelThatTurnsIsTurnedFromItsMenuAndItsRotatedLayoutReset) {
  OpenRichProject(false, "Norvane App");
  CPrjItem* main = demo->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  qv::windows::CPageViewWindow* window = nullptr;
  CRichPageSession* rich = OpenRichPage(main, window);
  ASSERT_NE(rich, nullptr);
  const CSize primary = window->View()->GetShownPageSize();
  ASSERT_NE(primary.cx, primary.cy);
  const mySWF* gauge = main->GetFlashContainer().FindChildById(1);
  ASSERT_NE(gauge, nullptr);
  const TreeItem item = model->GetPageItem(main);
  ClickItem(item);
  ChooseWithShot(item, CPrjTreeModel::kCmdRotatePage, "projecttree-rotate-page-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return rich->ShowsRotatedLayout(); })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return window->View()->GetShownPageSize() == CSize(primary.cy, primary.cx); })) << Said();
  EXPECT_EQ(frame->ActivePageView(), window);
  // The screen shows the turned page: a point of the primary page that
  // lies beyond the turned one's right edge is no longer the page's.
  const wxImage turned = WaitUntilShownAsPainted(window, *window->View());
  CPoint inside(primary.cy / 2, primary.cy / 2), beyond(primary.cy + 40, primary.cy / 2);
  window->View()->DocToClient(inside);
  window->View()->DocToClient(beyond);
  ASSERT_TRUE(wxRect(wxPoint(0, 0), turned.GetSize()).Contains(wxPoint(beyond.x, beyond.y)));
  EXPECT_NE(std::make_tuple(turned.GetRed(inside.x, inside.y), turned.GetGreen(inside.x, inside.y)),
            std::make_tuple(turned.GetRed(beyond.x, beyond.y), turned.GetGreen(beyond.x, beyond.y)));
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "projecttree-page-rotated.png"), "");

  // The questions asked (closing the project at the end asks too: the
  // list outlives the test's body).
  auto questions = std::make_shared<std::vector<std::string>>();
  const std::vector<std::string>& asked = *questions;
  answer = [questions](const qv::ui::MessageBoxRequest& request) {
    questions->push_back(request.text.GetString());
    return IDYES;
  };
  ClickItem(item);
  ChooseWithShot(item, CPrjTreeModel::kCmdResetRotatedPage, "projecttree-reset-rotated-page-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return !rich->ShowsRotatedLayout() && gauge->RotatedLeft == -1; })) << Said();
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "Are you sure you want to reset the rotated layout of this page?  If so, all controls will be "
                       "moved back to their default rotated position and any custom positioning will be permanently "
                       "discarded."}));
  EXPECT_EQ(window->View()->GetShownPageSize(), primary);
  EXPECT_EQ(std::make_tuple(gauge->RotatedTop, gauge->RotatedWidth, gauge->RotatedHeight), std::make_tuple(-1, 0, 0));
  EXPECT_TRUE(main->IsModified());
  WaitUntilShownAsPainted(window, *window->View());
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "projecttree-rotated-page-reset.png"), "");
}

// On a panel that turns, the project's menu sets every page back to its
// primary layout: the page shown turned in its editor comes back upright,
// and the subpage reference on it forgets its turned place.
TEST_F(RichProjectTreeTest, ResetRotatedProjectLayoutBringsTheTurnedPageBackUprightAndItsReferencePlacedAfresh) {
  OpenRichProject(false, "Norvane App");
  CPrjItem* main = demo->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  qv::windows::CPageViewWindow* window = nullptr;
  CRichPageSession* rich = OpenRichPage(main, window);
  ASSERT_NE(rich, nullptr);
  const CSize primary = window->View()->GetShownPageSize();
  ASSERT_NE(primary.cx, primary.cy);
  const mySWF* reference = PlaceReference(window, rich, CPoint(500, 300));
  ASSERT_NE(reference, nullptr);
  // Turned from the page's menu; the reference is given a place in the
  // turned layout.
  const TreeItem pageItem = model->GetPageItem(main);
  ClickItem(pageItem);
  ChooseWithShot(pageItem, CPrjTreeModel::kCmdRotatePage, "projecttree-rotate-before-project-reset.png");
  ASSERT_TRUE(WaitUntil([&] { return rich->ShowsRotatedLayout(); })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return window->View()->GetShownPageSize() == CSize(primary.cy, primary.cx); })) << Said();
  mySWF* placed = main->GetFlashContainer().FindChildById(reference->SwfId);
  ASSERT_NE(placed, nullptr);
  placed->RotatedLeft = 30, placed->RotatedTop = 50;
  placed->RotatedScaleX = 2.0f;
  WaitUntilShownAsPainted(window, *window->View());
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "projecttree-project-page-turned.png"), "");

  auto questions = std::make_shared<std::vector<std::string>>();
  const std::vector<std::string>& asked = *questions;
  answer = [questions](const qv::ui::MessageBoxRequest& request) {
    questions->push_back(request.text.GetString());
    return IDYES;
  };
  const TreeItem project = model->GetProjectItemOf(demo);
  ClickItem(project);
  // The view makes its session again from the refitted page (the new one
  // may stand where the old one stood, so the address tells nothing).
  RefitCounter refits(demo, main);
  ChooseWithShot(project, CPrjTreeModel::kCmdResetRotatedProject, "projecttree-reset-rotated-project-menu.png");
  ASSERT_TRUE(WaitUntil([&] {
    const CRichPageSession* shown = window->View()->GetRichPage();
    return refits.count > 0 && shown && !shown->ShowsRotatedLayout() && window->View()->GetShownPageSize() == primary;
  })) << Said();
  EXPECT_EQ(refits.count, 1);
  EXPECT_EQ(asked, std::vector<std::string>{"All pages will be set back to primary orientation. Proceed?"});
  EXPECT_FALSE(main->GetRotatedLayout());
  EXPECT_EQ(std::make_tuple(placed->RotatedLeft, placed->RotatedTop, placed->RotatedWidth, placed->RotatedHeight),
            std::make_tuple(-1, -1, 0, 0));
  EXPECT_EQ(placed->RotatedScaleX, 1.0f);
  EXPECT_FALSE(demo->IsProgressShown());
  WaitUntilShownAsPainted(window, *window->View());
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "projecttree-rotated-project-reset.png"), "");
}

// A rich page deleted from the project tree while a control of another
// page flips to it: the flip reads "(None)"; Edit > Undo brings the page
// and the flip back.
TEST_F(RichProjectTreeTest, DeletingARichPageClearsTheFlipsToItAndUndoGivesThemBack) {
  OpenRichProject(true);
  CPrjItem* main = demo->FindPageByName("Main");
  CPrjItem* lobby = demo->FindPageByName("Lobby");
  ASSERT_TRUE(main && lobby);
  mySWF* gauge = main->GetFlashContainer().FindChildById(1);
  ASSERT_NE(gauge, nullptr);
  CProperty* flip = gauge->PropertyRoot->AddChildProperty("PageFlip", "PageFlip", 3, 0);
  flip->SetValue("Lobby");
  const TreeItem item = model->GetPageItem(lobby);
  ASSERT_NE(item, 0);
  ClickItem(item);
  ChooseWithShot(item, CPrjTreeModel::kCmdDeletePages, "projecttree-delete-rich-page-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageByName("Lobby") == nullptr; })) << Said();
  EXPECT_EQ(flip->GetValue(), "(None)");
  EXPECT_TRUE(main->IsModified());
  ASSERT_TRUE(WaitUntil([&] { return model->GetPageItem(lobby) == 0; }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "projecttree-delete-rich-page-done.png"), "");
  Choose(qv::windows::cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageByName("Lobby") != nullptr; })) << Said();
  EXPECT_EQ(flip->GetValue(), "Lobby");
}

// The demo, a project of classic pages, converted from its project menu:
// the new project named in the new-project dialog is saved and closed with
// the demo; opened again it is a Kelvo Graphics project holding the demo's
// pages, each a rich page.
TEST_F(RichProjectTreeTest, ConvertToKelvoGraphicsRebuildsTheDemoAsANewRichPageProject) {
  OpenDemoInTree();
  shell->LoadControlLibrary();
  ASSERT_FALSE(demo->IsKelvoGraphicsProject());
  std::vector<CString> pages;
  CPrjDocIterator it(demo);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
    if (!page->IsSoundManagerPage()) pages.push_back(page->GetPageName());
  ASSERT_FALSE(pages.empty());
  // The first page has a background picture, stretched; the others their
  // plain colours.
  CPrjItem* pictured = demo->FindPageByName(pages.front());
  CResourceItem* logo = nullptr;
  CPrjDocIterator resources(demo);
  for (CResourceItem* item = resources.GetFirstResource(); item && !logo; item = resources.GetNextResource())
    if (item->GetType() == CResourceItem::kImage) logo = item;
  ASSERT_NE(logo, nullptr);
  const CString logoName = logo->GetFileName();
  pictured->GetPageData()->GetResContainer().SetResourceItem(logo, FALSE);
  pictured->GetPageData()->GetResContainer().m_nGraphicsMode = 2;
  std::map<std::string, COLORREF> colours;
  for (const CString& name : pages) colours[name.GetString()] = demo->FindPageByName(name)->GetBackgroundColor();
  const CString target = Path("Converted.qvp");
  int dialogs = 0;
  // The new-project dialog's choice: the file and a Kelvo Graphics panel.
  shell->App().GetDocTemplate()->SetNewProjectDialog([&](const CString&, const CString&, const CString&) {
    ++dialogs;
    CQPCDocTemplate::NewProjectChoice choice;
    choice.path = target;
    choice.panelType = "PELIX-UI";
    return std::optional<CQPCDocTemplate::NewProjectChoice>(choice);
  });
  auto said = std::make_shared<std::vector<std::string>>();
  answer = [said](const qv::ui::MessageBoxRequest& request) {
    said->push_back(request.text.GetString());
    return IDYES;
  };
  // With a page open the conversion asks for it to be closed first.
  const TreeItem project = model->GetProjectItemOf(demo);
  ASSERT_NE(frame->ActivePageView(), nullptr);
  ClickItem(project);
  ChooseWithShot(project, CPrjTreeModel::kCmdConvertToKelvo, "projecttree-convert-to-kelvo-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return !said->empty(); })) << Said();
  EXPECT_EQ(*said, std::vector<std::string>{
                       "It has been detected that some pages are open. Please close all pages before converting."});
  EXPECT_EQ(dialogs, 0);
  // The page tabs closed as their close buttons do.
  const auto& windows = demo->GetContext().windows;
  ASSERT_TRUE(windows.closePageView);
  for (CPrjItem* page : qv::windows::CMainFrame::VisiblePages(demo)) windows.closePageView(page);
  const auto anyOpen = [&] {
    CPrjDocIterator walk(demo);
    for (CPrjItem* page = walk.GetFirstPage(); page; page = walk.GetNextPage())
      if (page->GetPageWindow() || page->GetView()) return true;
    return false;
  };
  ASSERT_TRUE(WaitUntil([&] { return !anyOpen(); })) << Said();
  // The new project's theme chosen in its dialog.
  DialogHand setTheme(CThemeSelectModel::kTitle, [&](wxDialog& dialog) {
    auto* list = Child<wxListCtrl>(dialog, "m_list");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetItemCount(), 0);
    list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    Click(dialog.FindWindow(wxID_OK));
  });
  ClickItem(project);
  ChooseWithShot(project, CPrjTreeModel::kCmdConvertToKelvo, "projecttree-convert-to-kelvo-menu.png");
  ASSERT_TRUE(WaitUntil(
      [&] {
        return setTheme.Seen() && dialogs == 1 && GetQuorvelApp().GetProjectList().empty() &&
               std::filesystem::exists(std::string(target));
      },
      20000))
      << Said();
  demo = nullptr;

  ASSERT_EQ(shell->OpenProjectFile(target), CQuorvelShell::kOpened);
  CPrjDoc* converted = shell->GetActiveDocument();
  ASSERT_NE(converted, nullptr);
  EXPECT_TRUE(converted->IsKelvoGraphicsProject());
  for (const CString& name : pages) {
    CPrjItem* page = converted->FindPageByName(name);
    ASSERT_NE(page, nullptr) << name.GetString();
    EXPECT_TRUE(page->IsFlashPage()) << name.GetString();
    // The page's background came over into its background rows.
    CProperty* root = page->GetFlashContainer().GetPageRecord().PropertyRoot;
    ASSERT_NE(root, nullptr) << name.GetString();
    const auto row = [&](const char* key) {
      const CProperty* found = root->FindPropertyByKey(key, 0);
      return found ? std::string(found->GetValue()) : std::string("(no row)");
    };
    if (name == pages.front()) {
      EXPECT_EQ(row("Root.Properties.Backgrounds.NumBackgrounds"), "1");
      EXPECT_EQ(row("Root.Properties.Backgrounds.Background uid=\"0\".Path"),
                std::string(qv::FileNameOf(logoName).GetString()));
      EXPECT_EQ(row("Root.Properties.Backgrounds.Background uid=\"0\".FillType"), "Stretch");
    } else {
      const COLORREF colour = colours[name.GetString()];
      CString rgb;
      rgb.Format("RGB(%d,%d,%d)", static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                 static_cast<int>((colour >> 16) & 0xFF));
      EXPECT_EQ(row("Root.Properties.Backgrounds.DisplayBackgroundColor"), "true") << name.GetString();
      EXPECT_EQ(row("Root.Properties.Backgrounds.BackgroundColor"), rgb.GetString()) << name.GetString();
    }
  }
  ASSERT_TRUE(WaitUntil([&] { return model->GetProjectItemOf(converted) != 0; }));
  model->SetExpanded(model->GetProjectItemOf(converted), true);
  bar->ShowModels();
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "projecttree-converted-to-kelvo.png"), "");

  // The demo's objects came over as the library's controls, one of each
  // kind that has a counterpart; the page holding most of them is opened
  // from the tree and its container loads every one.
  std::set<std::string> kinds;
  CPrjItem* fullest = nullptr;
  size_t most = 0;
  CPrjDocIterator walk(converted);
  for (CPrjItem* page = walk.GetFirstPage(); page; page = walk.GetNextPage()) {
    if (!page->IsFlashPage()) continue;
    size_t controls = 0;
    for (const auto& child : page->GetFlashContainer().Children())
      if (!child->IsSubpageRef && child->PropertyRoot) {
        kinds.insert(child->PropertyRoot->GetName().GetString());
        ++controls;
      }
    if (controls > most) {
      most = controls;
      fullest = page;
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"Advanced Button", "Border", "EmbeddedVideo", "Fader Slider Horizontal",
                                          "Fader Slider Vertical", "Formatted Text", "Image Object",
                                          "Liquid Gauge Horizontal", "Liquid Gauge Vertical"}));
  ASSERT_NE(fullest, nullptr);
  qv::windows::CPageViewWindow* window = nullptr;
  CRichPageSession* rich = OpenRichPage(fullest, window);
  ASSERT_NE(rich, nullptr);
  const auto allLoaded = [&] {
    for (const auto& child : fullest->GetFlashContainer().Children())
      if (!child->IsSubpageRef && !rich->Inside().FindChild("C" + std::to_string(child->SwfId))) return false;
    return true;
  };
  ASSERT_TRUE(WaitUntil(allLoaded, 20000)) << Said();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(window), "converted-demo-page.png"), "");
}

}  // namespace
}  // namespace qvguitest
