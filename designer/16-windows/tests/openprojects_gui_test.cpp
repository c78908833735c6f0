// Two projects of different panels open in the main window: the room demo
// of a wall panel with hard keys, then a new project of a handheld remote
// made with File > New > Project and clicked in the project tree, then a
// click on the demo in the tree. Each project's Project Properties have
// its own panel's pages (the demo's the Hard Keys page among them) and the
// demo's page Home, brought up with a double click in the tree, is drawn
// as it is when the demo is open alone.
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qvdemoproject/demoproject.h"
#include "qvimage/image.h"
#include "qvmodel/objfactory.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/projectdialogs.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;
using qv::windows::cmd::kProjectProperties;

class OpenProjectsUse : public SyntheticUserTest {
 protected:
  // The room demo (pages Home, Lights, ...) of the wall panel, written and
  // opened.
  CPrjDoc* OpenRoomDemo() {
    const CString path = Path("projects/demo.qvp");
    fs::create_directories(File("projects"));
    {
      auto made = std::make_unique<CPrjDoc>();
      made->UseProjectContext(&shell->GetProjectContext());
      EXPECT_TRUE(made->NewProjectOfType(path, qv::demo::kDemoPanelType));
      qv::demo::BuildRoomControlDemo(*made);
      EXPECT_TRUE(made->OnSaveDocument(path));
      DropProject(made);
    }
    GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
    EXPECT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    return shell->GetLastOpenedDocument();
  }
  // A handheld remote's project with a text and a percent display on its
  // page "Main", written and opened.
  CPrjDoc* OpenRemote() {
    const CString path = Path("projects/remote.qvp");
    fs::create_directories(File("projects"));
    {
      auto made = std::make_unique<CPrjDoc>();
      made->UseProjectContext(&shell->GetProjectContext());
      EXPECT_TRUE(made->NewProjectOfType(path, "ZDLX-5"));
      CPrjItem* main = made->CreatePageItem("Main", FALSE);
      CQWNObjectFactory factory;
      main->GetObjectList()->AddTail(factory.NewObject(11, TRUE, 4, 4, 80, 20));
      main->GetObjectList()->AddTail(factory.NewObject(13, TRUE, 4, 24, 80, 40));
      made->SetFirstPage("Main", FALSE);
      EXPECT_TRUE(made->OnSaveDocument(path));
      DropProject(made);
    }
    EXPECT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    return shell->GetLastOpenedDocument();
  }
  // The page drawn off screen as its project draws it.
  static qv::image::Image Picture(CPrjDoc* project, CPrjItem* page) {
    qv::image::Image picture;
    CPageView view(project, page);
    EXPECT_TRUE(view.RenderPagePicture(picture));
    return picture;
  }
  // The page's tab clicked: the view that comes up shows, at each point,
  // the colour of the picture of the project open alone.
  void ExpectTabShowsPage(CPrjItem* page, const qv::image::Image& alone, const std::vector<CPoint>& points,
                          const char* shotName) {
    ClickTab(page);
    ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }))
        << page->GetPageName().GetString();
    qv::windows::CPageViewWindow* window = WaitForActivePageView();
    ASSERT_NE(window, nullptr);
    CPageView& view = *window->View();
    const wxImage shot = WaitUntilShownAsPainted(window, view);
    EXPECT_EQ(CheckShot(shot, shotName), "");
    for (const CPoint& point : points) {
      CPoint client = point;
      view.DocToClient(client);
      ASSERT_TRUE(client.x >= 0 && client.y >= 0 && client.x < shot.GetWidth() && client.y < shot.GetHeight());
      const auto expected = alone.Pixel(point.x, point.y);
      EXPECT_EQ((std::vector<int>{shot.GetRed(client.x, client.y), shot.GetGreen(client.x, client.y),
                                  shot.GetBlue(client.x, client.y)}),
                (std::vector<int>{expected.r, expected.g, expected.b}))
          << page->GetPageName().GetString() << " at " << point.x << "," << point.y;
    }
  }
  // The captions of the Project Properties of the active project, the
  // sheet shot and cancelled.
  std::vector<std::string> ProjectPropertiesCaptions(const char* shot) {
    std::vector<std::string> captions;
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* book = Child<wxNotebook>(sheet, "m_pages");
      ASSERT_NE(book, nullptr);
      for (size_t i = 0; i < book->GetPageCount(); ++i) captions.push_back(book->GetPageText(i).ToStdString());
      Shoot(sheet, shot);
      Click(sheet.FindWindow(wxID_CANCEL));
    });
    Choose(kProjectProperties);
    EXPECT_TRUE(hand.Seen()) << Said();
    return captions;
  }
  // Clicks the item of the project tree where the tree shows it, or
  // double-clicks it.
  void PressInProjectTree(qv::windows::TreeItem item, bool twice) {
    qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
    qv::windows::CPrjTreeModel& model = bar->ProjectModel();
    ASSERT_NE(item, qv::windows::kNoTreeItem);
    for (qv::windows::TreeItem walk = model.GetParent(item); walk; walk = model.GetParent(walk))
      model.SetExpanded(walk, true);
    bar->ShowModels();
    qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(tree); }));
    const wxTreeItemId id = tree->ItemOf(item);
    tree->EnsureVisible(id);
    wxRect rect;
    ASSERT_TRUE(
        WaitUntil([&] { return tree->GetBoundingRect(id, rect, true) && rect.GetBottom() < tree->GetClientSize().y; }));
    ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(std::min(rect.width / 2, 30), rect.height / 2)));
    WaitForModifiersUp();
    if (twice) {
      m_sim.MouseDblClick();
      WaitForButton(false);
    } else {
      ASSERT_TRUE(m_mouse.Click(tree));
    }
  }
  // The page's push buttons (class 20) and, for each, a point inside its
  // face (its corner away from the join number shown at its top left).
  static std::vector<CPoint> ButtonFacePoints(CPrjItem& page) {
    std::vector<CPoint> points;
    CObList& objects = *page.GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      if (object->GetClassID() != 20) continue;
      const CRect rect = object->GetPosition();
      points.emplace_back(rect.right - 10, rect.bottom - 10);
    }
    return points;
  }
};

}  // namespace

TEST_F(OpenProjectsUse, BackOnTheDemoAfterANewRemoteProjectItsPropertiesAndPagesAreItsPanels) {
  MakeFrame();
  SizeFrame(1280, 960);
  frame->Raise();
  CPrjDoc* demo = OpenRoomDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  CPrjItem* home = demo->FindPageByName("Home");
  ASSERT_NE(home, nullptr);
  // The demo alone: its sheet's pages and Home as it is drawn.
  const std::vector<std::string> aloneCaptions = ProjectPropertiesCaptions("open-projects-1-demo-alone-properties.png");
  ASSERT_NE(std::find(aloneCaptions.begin(), aloneCaptions.end(), "Hard Keys"), aloneCaptions.end());
  qv::image::Image alone;
  {
    CPageView view(demo, home);
    ASSERT_TRUE(view.RenderPagePicture(alone));
  }
  const std::vector<CPoint> faces = ButtonFacePoints(*home);
  ASSERT_GE(faces.size(), 4u);

  // File > New > Project of the handheld remote.
  fs::create_directories(File("work"));
  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Remote");
    auto* panels = Child<wxChoice>(dialog, "m_panelType");
    ASSERT_NE(panels, nullptr);
    ASSERT_NE(panels->FindString("ZDLX-5"), wxNOT_FOUND);
    Pick(panels, "ZDLX-5");
    Shoot(dialog, "open-projects-2-new-remote-project.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(qv::windows::cmd::kNew);
  CPrjDoc* remote = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (CPrjDoc* open : GetQuorvelApp().GetProjectList())
          if (open != demo) remote = open;
        return newProject.Seen() && remote;
      },
      10000))
      << Said();
  EXPECT_EQ(remote->GetPanelType(), "ZDLX-5");

  // The new project clicked in the project tree: its properties are its
  // panel's, not the demo's.
  qv::windows::CPrjTreeModel& tree = frame->GetWorkspaceBar()->ProjectModel();
  PressInProjectTree(tree.GetProjectItemOf(remote), false);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == remote; })) << Said();
  const std::vector<std::string> remoteCaptions = ProjectPropertiesCaptions("open-projects-3-remote-properties.png");
  EXPECT_NE(remoteCaptions, aloneCaptions);

  // Back to the demo: its project in the project tree clicked.
  PressInProjectTree(tree.GetProjectItemOf(demo), false);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == demo; })) << Said();

  // Home brought up with a double click in the tree: the screen shows its
  // buttons as the demo alone draws them.
  PressInProjectTree(tree.GetPageItem(home), true);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == home; }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  const wxImage shot = WaitUntilShownAsPainted(window, view);
  EXPECT_EQ(CheckShot(shot, "open-projects-4-demo-home-after-remote.png"), "");
  for (const CPoint& face : faces) {
    CPoint client = face;
    view.DocToClient(client);
    ASSERT_TRUE(client.x >= 0 && client.y >= 0 && client.x < shot.GetWidth() && client.y < shot.GetHeight());
    const auto expected = alone.Pixel(face.x, face.y);
    EXPECT_EQ((std::vector<int>{shot.GetRed(client.x, client.y), shot.GetGreen(client.x, client.y),
                                shot.GetBlue(client.x, client.y)}),
              (std::vector<int>{expected.r, expected.g, expected.b}))
        << "the button face at " << face.x << "," << face.y;
  }
  // Its Project Properties are its panel's as when it is open alone.
  EXPECT_EQ(ProjectPropertiesCaptions("open-projects-5-demo-properties-after-remote.png"), aloneCaptions);
}

// The remote's page Main and the demo's page Home open side by side in
// tabs: clicking each tab shows that page as its project draws it open
// alone, however often the tabs are switched.
TEST_F(OpenProjectsUse, SwitchingBetweenTheTwoProjectsPagesByTheirTabsShowsEachAsItsProjectAlone) {
  MakeFrame();
  SizeFrame(1280, 960);
  frame->Raise();
  // Each project open alone first: its page's picture, then it is closed.
  CPrjDoc* remote = OpenRemote();
  ASSERT_NE(remote, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  const qv::image::Image remoteAlone = Picture(remote, remote->FindPageByName("Main"));
  std::vector<CPoint> remotePoints;
  {
    CObList& objects = *remote->FindPageByName("Main")->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      const CRect rect = static_cast<CDrawObj*>(objects.GetNext(pos))->GetPosition();
      remotePoints.emplace_back(rect.left + 2, rect.top + 2);
      remotePoints.emplace_back(rect.right - 3, rect.bottom - 3);
    }
  }
  remote->CloseQuietly();
  PumpUntilIdle();
  CPrjDoc* demo = OpenRoomDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  CPrjItem* home = demo->FindPageByName("Home");
  ASSERT_NE(home, nullptr);
  const qv::image::Image demoAlone = Picture(demo, home);
  const std::vector<CPoint> faces = ButtonFacePoints(*home);
  ASSERT_GE(faces.size(), 4u);
  ASSERT_TRUE(demoAlone.Width() != remoteAlone.Width() || demoAlone.Height() != remoteAlone.Height());

  // The remote opened again beside the demo, its page in a tab of its own.
  remote = OpenRemote();
  ASSERT_NE(remote, nullptr);
  CPrjItem* main = remote->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, main) >= 0 || frame->ActivePageView(); }));
  if (FindTab(frame, home) < 0) OpenFromTree(home);
  if (FindTab(frame, main) < 0) OpenFromTree(main);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, home) >= 0 && FindTab(frame, main) >= 0; })) << Said();

  ExpectTabShowsPage(home, demoAlone, faces, "open-projects-tabs-1-demo-home.png");
  ExpectTabShowsPage(main, remoteAlone, remotePoints, "open-projects-tabs-2-remote-main.png");
  ExpectTabShowsPage(home, demoAlone, faces, "open-projects-tabs-3-demo-home-again.png");
  ExpectTabShowsPage(main, remoteAlone, remotePoints, "open-projects-tabs-4-remote-main-again.png");
}

// A project's busy window: shown over the main window with the text the
// project gives it, the text replaced as the work goes on, gone once the
// project closes it.
TEST_F(OpenProjectsUse, AProjectsBusyWindowShowsItsTextOverTheMainWindowAndGoesWhenClosed) {
  MakeFrame();
  SizeFrame(1100, 760);
  CPrjDoc* demo = OpenRoomDemo();
  ASSERT_NE(demo, nullptr);
  PumpUntilIdle();
  const auto busy = []() -> wxDialog* {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxDialog*>(window);
          dialog && dialog->IsShown() && dialog->FindWindow("m_animation") && dialog->FindWindow("m_text"))
        return dialog;
    return nullptr;
  };
  const auto text = [&]() -> std::string {
    wxDialog* dialog = busy();
    auto* line = dialog ? dynamic_cast<wxStaticText*>(dialog->FindWindow("m_text")) : nullptr;
    return line ? line->GetLabel().ToStdString() : std::string("(no busy window)");
  };
  ASSERT_EQ(demo->ShowHourGlass(), 1);
  EXPECT_TRUE(demo->IsHourGlassShown());
  demo->SetHourGlassWindowText("Loading Resources for page Home");
  ASSERT_TRUE(WaitUntil([&] { return busy() && OnScreen(busy()); })) << text();
  EXPECT_EQ(text(), "Loading Resources for page Home");
  EXPECT_TRUE(frame->GetScreenRect().Contains(busy()->GetScreenRect().GetPosition())) << "not over the main window";
  Shoot(*busy(), "project-busy-window.png");
  demo->SetHourGlassWindowText("Finished. Now opening project.");
  EXPECT_EQ(text(), "Finished. Now opening project.");
  demo->CloseHourGlass();
  EXPECT_FALSE(demo->IsHourGlassShown());
  EXPECT_TRUE(WaitUntil([&] { return busy() == nullptr; })) << "the busy window stays";
  EXPECT_TRUE(messages.empty()) << Said();
}

// What the project asks of the explorer lists it has no window for is told
// in the message log, one line a list; minimising and arranging its page
// windows are steps of the page area (the cascade's), and say nothing.
TEST_F(OpenProjectsUse, PageWindowStepsWithoutAWindowAreToldInTheMessageLog) {
  MakeFrame();
  SizeFrame(1100, 760);
  CPrjDoc* demo = OpenRoomDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  CPrjItem* shown = frame->ActivePageView()->Page();
  ASSERT_NE(shown, nullptr);
  const std::string page = shown->GetPageName().GetString();
  frame->Output().ClearLog();
  demo->MinimizeAllPages();
  demo->ArrangePageWindows();
  demo->ClearProjectViewSelection();
  demo->ClearResourcesViewSelection();
  PumpUntilIdle();
  EXPECT_FALSE(LogHas("page " + page)) << Log();
  EXPECT_TRUE(
      LogHas("'Clear the project view's selection' is not built yet: the project's explorer lists have no "
             "window; the workspace trees keep their own selections."))
      << Log();
  EXPECT_TRUE(LogHas("'Clear the resources view's selection' is not built yet"));
  EXPECT_TRUE(WaitUntil([&] { return frame->IsPaneShown("MessageLog"); }));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "MessageLog"), "page-window-steps-not-built.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// Window > Close All, chosen with the keys: every page window closes, its
// tab with it (a page with changes would ask whether to keep them); the
// project stays open, and a page opens again when it is chosen.
TEST_F(OpenProjectsUse, CloseAllFromTheWindowMenuClosesEveryPageWindow) {
  MakeFrame();
  SizeFrame(1100, 760);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  ASSERT_NE(ShowOpenedPage("Lights"), nullptr);
  CPrjItem* lights = demo->FindPageByName("Lights");
  ASSERT_NE(ShowOpenedPage("Main"), nullptr);
  CPrjItem* main = demo->FindPageByName("Main");
  // The pages whose tabs hold their editor.
  auto editors = [&] {
    std::vector<CPrjItem*> pages;
    for (int tab = 0; tab < frame->GetPageTabCount(); ++tab)
      if (qv::windows::CPageViewWindow* view = frame->PageViewOfTab(tab)) pages.push_back(view->Page());
    return pages;
  };
  auto hasEditor = [&](CPrjItem* page) {
    const std::vector<CPrjItem*> pages = editors();
    return std::find(pages.begin(), pages.end(), page) != pages.end();
  };
  ASSERT_TRUE(hasEditor(lights));
  ASSERT_TRUE(hasEditor(main));
  const int tabs = frame->GetPageTabCount();
  messages.clear();
  wxMenuBar* bar = frame->GetMenuBar();
  const int index = bar->FindMenu("Window");
  ASSERT_NE(index, wxNOT_FOUND);
  wxMenu* window = bar->GetMenu(static_cast<size_t>(index));
  auto downsTo = [&] {
    window->UpdateUI();
    int downs = 0;
    for (wxMenuItem* item : window->GetMenuItems()) {
      if (item->IsSeparator() || !item->IsEnabled()) continue;
      ++downs;
      if (item->GetId() == qv::windows::ToWxId(qv::windows::cmd::kCloseAll)) return downs;
    }
    return 0;
  };
  {
    // The Window menu is short: a small change of the picture is its opening.
    MenuPickHand pick(frame, downsTo, m_sim, frame->GetScreenRect(), "closeall-window-menu.png", 0.01);
    frame->Raise();
    frame->SetFocus();
    SyncWithServer();
    Press('w', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the Window menu did not open";
    ASSERT_TRUE(WaitUntil([&] { return frame->GetPageTabCount() == 0; }, 20000)) << Said();
  }
  PumpUntilIdle();
  EXPECT_GT(tabs, 1);
  EXPECT_TRUE(messages.empty()) << "no page has changes to keep: " << Said();
  EXPECT_TRUE(editors().empty());
  EXPECT_FALSE(hasEditor(main));
  EXPECT_EQ(frame->ActivePageView(), nullptr);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u) << "the project stays open";
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "closeall-closed.png"), "");
  // Lights opens again when it is chosen.
  frame->ShowPage(*demo, *lights);
  EXPECT_TRUE(WaitUntil([&] { return hasEditor(lights); }));
}
