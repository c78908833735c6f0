// Every road that ends a project, taken as a designer takes it: the mouse
// through the File and Window menus, the project tree's context menu, the
// window manager's close, an open that fails. With one project open, with
// two projects of different panels (either one closed first) and with a
// project of rich pages, the program goes on (under the sanitizers a page
// painted after its project went would end the case), and the project that
// stays keeps its tabs, its page on top, the object the grid shows and the
// title.
#include <algorithm>
#include <wx/bookctrl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "qvmodel/objectlist.h"
#include "qvmodel/pathname.h"
#include "qvwindows/joinmanagerwindow.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/prjtree.h"
#include "menubar_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;

// The projects open before the road is taken, and which of them it ends.
enum class Opened {
  kDemo,            // the room demo (QLT-5000) alone
  kDemoAndRuntime,  // the demo and a VELKOR project: the demo is closed
  kRuntimeAndDemo,  // the same two: the VELKOR project is closed
  kRich,            // a project of rich pages (PELIX-UI) alone
  kRichAndDemo,     // the rich project and the demo: the rich one is closed
};

const char* NameOf(Opened opened) {
  switch (opened) {
    case Opened::kDemo: return "the demo alone";
    case Opened::kDemoAndRuntime: return "the demo closed, a VELKOR project staying";
    case Opened::kRuntimeAndDemo: return "a VELKOR project closed, the demo staying";
    case Opened::kRich: return "a rich project alone";
    case Opened::kRichAndDemo: return "a rich project closed, the demo staying";
  }
  return "";
}

// What the staying project shows: its tabs in their order, its page on top,
// the object the grid shows (of its page on top) and the title.
struct Shown {
  std::vector<CPrjItem*> tabs;
  CPrjItem* top = nullptr;
  CDrawObj* gridObject = nullptr;
  wxString title;
};

class CloseRoads : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    // An unsaved change would be asked about: the projects here have none,
    // and a question that comes anyway is answered No.
    answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  }

  // Chooses the menu command with the mouse through the menu bar (the
  // entry must be there and enabled); its handler runs from the click, and
  // a dialog it opens is answered by the case's hands.
  void ClickMenu(UINT id) {
    wxMenuBar& bar = *frame->GetMenuBar();
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    for (const MenuPath& path : MenuBarEntries(bar)) {
      if (path.items.back()->GetId() != qv::windows::ToWxId(id)) continue;
      WaitForModifiersUp();
      EXPECT_EQ(MenuBarHand(m_sim).Choose(bar, path), "") << path.Text(bar);
      return;
    }
    ADD_FAILURE() << "no menu entry " << id;
  }
  // The frame with the property grid on the screen (and the control
  // library rich projects are made with).
  void ShowGrid() {
    shell->LoadControlLibrary();
    frame->ShowPane("PropertyGrid", true);
    ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
    PumpUntilIdle();
  }
  // A project of the panel with a page "Main" holding one button (a rich
  // project's page is left empty), written for the case.
  CString WriteProject(const char* name, const char* panel) {
    fs::create_directories(File("projects"));
    const CString path = Path((std::string("projects/") + name + ".qvp").c_str());
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    EXPECT_TRUE(made->NewProjectOfType(path, panel));
    CPrjItem* main = made->CreatePageItem("Main", FALSE);
    EXPECT_NE(main, nullptr);
    if (main && !made->IsKelvoGraphicsProject()) {
      CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 40, 40, 200, 120);
      button->SetPageItem(main);
      EXPECT_EQ(main->AddObject(button), 1);
    }
    EXPECT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
    return path;
  }
  CPrjDoc* Open(const CString& path) {
    EXPECT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened) << path.GetString();
    GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
    CPrjDoc* opened = shell->GetLastOpenedDocument();
    EXPECT_TRUE(WaitUntil([&] { return opened && FindTab(frame, FirstPage(*opened)) >= 0; })) << "no tabs came";
    return opened;
  }
  // The page a project is worked on: "Main", else the demo's Home.
  static CPrjItem* FirstPage(CPrjDoc& project) {
    CPrjItem* page = project.FindPageByName("Main");
    return page ? page : project.FindPageByName("Home");
  }
  // The page's tab clicked, then its first object clicked on the canvas
  // (a rich page has none): the grid shows it.
  void WorkOn(CPrjDoc& project) {
    CPrjItem* page = FirstPage(project);
    ASSERT_NE(page, nullptr);
    ClickTab(page);
    ASSERT_TRUE(WaitUntil([&] {
      return frame->ActivePageView() && frame->ActivePageView()->Page() == page && OnScreen(frame->ActivePageView()) &&
             shell->GetActiveDocument() == &project;
    }));
    PumpUntilIdle();
    CObjectList* objects = page->GetObjectList();
    if (!objects || objects->GetCount() == 0) return;
    // Its first push button is clicked: what is on top there is selected,
    // and the grid shows it.
    CDrawObj* button = nullptr;
    const CObList& list = std::as_const(*objects).GetList();
    for (POSITION pos = list.GetHeadPosition(); pos && !button;)
      if (auto* drawn = dynamic_cast<CDrawObj*>(list.GetNext(pos)); drawn && drawn->GetClassID() == 20) button = drawn;
    ASSERT_NE(button, nullptr) << "the page has no button";
    CPageView& view = *frame->ActivePageView()->View();
    CPoint centre = button->GetPosition().CenterPoint();
    view.DocToClient(centre);
    Click(frame->ActivePageView(), wxPoint(centre.x, centre.y));
    ASSERT_TRUE(WaitUntil([&] {
      return view.GetSelectedObjects().size() == 1 &&
             frame->GetPropertyGridManager().GetCurrentObject() == view.GetSelectedObjects().front();
    })) << "the grid does not show the clicked object ("
        << view.GetSelectedObjects().size() << " selected)";
  }
  Shown ShownOf(CPrjDoc& project) {
    PumpUntilIdle();
    Shown shown;
    for (int tab = 0; tab < frame->GetPageTabCount(); ++tab)
      if (CPrjItem* page = PageOfTab(tab); page && page->GetDocument() == &project) shown.tabs.push_back(page);
    shown.top = TopPage();
    shown.gridObject = frame->GetPropertyGridManager().GetCurrentObject();
    shown.title = frame->GetTitle();
    return shown;
  }
  wxAuiNotebook* Notebook() const {
    return dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  }
  CPrjItem* PageOfTab(int tab) const {
    wxAuiNotebook* notebook = Notebook();
    if (!notebook || tab < 0 || static_cast<size_t>(tab) >= notebook->GetPageCount()) return nullptr;
    auto* window = dynamic_cast<qv::windows::CPageTabWindow*>(notebook->GetPage(static_cast<size_t>(tab)));
    return window ? window->Page() : nullptr;
  }
  CPrjItem* TopPage() const { return Notebook() ? PageOfTab(Notebook()->GetSelection()) : nullptr; }
  // The projects of the case opened: the one the road ends and the one that
  // stays (null when it is alone). The staying one was worked on last but
  // one: the road starts on the closing project's page.
  void OpenProjects(Opened opened, CPrjDoc*& closing, CPrjDoc*& staying) {
    closing = staying = nullptr;
    const CString demo = WriteDemoProject("projects/demo.qvp");
    switch (opened) {
      case Opened::kDemo: closing = Open(demo); break;
      case Opened::kDemoAndRuntime:
        closing = Open(demo);
        staying = Open(WriteProject("Runtime", "VELKOR"));
        break;
      case Opened::kRuntimeAndDemo:
        staying = Open(demo);
        closing = Open(WriteProject("Runtime", "VELKOR"));
        break;
      case Opened::kRich: closing = Open(WriteProject("Rich", "PELIX-UI")); break;
      case Opened::kRichAndDemo:
        staying = Open(demo);
        closing = Open(WriteProject("Rich", "PELIX-UI"));
        break;
    }
    ASSERT_NE(closing, nullptr);
    if (staying) WorkOn(*staying);
    WorkOn(*closing);
  }
  // What the staying project shows once the closing one went: as before it
  // was worked on last, it the active project.
  void ExpectStays(CPrjDoc& staying, const Shown& before, const char* road, Opened opened) {
    SCOPED_TRACE(std::string(road) + ", " + NameOf(opened));
    EXPECT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == &staying; }));
    const wxString title = "Quorvel - " + wxString(staying.GetTitle().GetString());
    EXPECT_TRUE(WaitUntil([&] { return frame->GetTitle() == title; })) << frame->GetTitle();
    const Shown now = ShownOf(staying);
    EXPECT_EQ(now.tabs, before.tabs);
    EXPECT_EQ(now.top, before.top);
    EXPECT_EQ(now.gridObject, before.gridObject);
    // Its page is drawn, with what it holds.
    ASSERT_NE(frame->ActivePageView(), nullptr);
    EXPECT_EQ(frame->ActivePageView()->Page(), before.top);
  }
  // The projects left open are closed, for the next opening of the table.
  void CloseAll() {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    PumpUntilIdle();
    EXPECT_EQ(frame->GetPageTabCount(), 0);
  }
  bool IsOpen(const CPrjDoc* project) const {
    const std::vector<CPrjDoc*>& open = GetQuorvelApp().GetProjectList();
    return std::find(open.begin(), open.end(), project) != open.end();
  }
  // Runs the road on every opening: `take` ends the closing project (or,
  // for the roads that end none, leaves it).
  void OnEveryOpening(const char* road, const std::vector<Opened>& openings,
                      const std::function<void(CPrjDoc& closing)>& take, bool ends = true) {
    MakeFrame();
    SizeFrame(1280, 900);
    ShowGrid();
    for (Opened opened : openings) {
      SCOPED_TRACE(std::string(road) + ", " + NameOf(opened));
      CPrjDoc* closing = nullptr;
      CPrjDoc* staying = nullptr;
      OpenProjects(opened, closing, staying);
      if (HasFatalFailure()) return;
      Shown before;
      if (staying) {
        // What the staying project showed while it was worked on.
        WorkOn(*staying);
        before = ShownOf(*staying);
        WorkOn(*closing);
      }
      take(*closing);
      if (HasFatalFailure()) return;
      if (ends) {
        EXPECT_TRUE(WaitUntil([&] { return !IsOpen(closing); })) << "the project did not close";
        PumpUntilIdle();
        if (staying) ExpectStays(*staying, before, road, opened);
        if (!staying) {
          EXPECT_TRUE(WaitUntil([&] { return frame->GetTitle() == "Quorvel"; })) << frame->GetTitle();
          EXPECT_EQ(frame->GetPageTabCount(), 0);
          EXPECT_EQ(frame->GetPropertyGridManager().GetCurrentObject(), nullptr);
        }
      }
      CloseAll();
    }
  }
  const std::vector<Opened> kEveryOpening = {Opened::kDemo, Opened::kDemoAndRuntime, Opened::kRuntimeAndDemo,
                                             Opened::kRich, Opened::kRichAndDemo};
};

TEST_F(CloseRoads, FileCloseEndsTheProjectOnTopAndLeavesTheOtherAsItWas) {
  OnEveryOpening("File > Close", kEveryOpening, [&](CPrjDoc&) { ClickMenu(cmd::kClose); });
}

TEST_F(CloseRoads, SaveAsWithItsSourceClosedEndsTheSourceAndOpensTheCopy) {
  int copies = 0;
  OnEveryOpening(
      "Save Project As, the source closed", {Opened::kDemo, Opened::kRuntimeAndDemo, Opened::kRichAndDemo},
      [&](CPrjDoc& closing) {
        GetQuorvelApp().WriteProfileString("Properties", "ClosePrjAfterSaveAs", "True");
        const std::string name = "Copy " + std::to_string(++copies) + ".qvp";
        DialogHand saveAs("Save Project As...", [&](wxDialog& dialog) {
          Child<wxTextCtrl>(dialog, "m_fileName")->SetValue(name);
          Click(dialog.FindWindow(wxID_OK));
        });
        ClickMenu(cmd::kSaveAs);
        ASSERT_TRUE(WaitUntil([&] { return saveAs.Seen() && !IsOpen(&closing); }, 20000)) << Said();
        // The copy is open and the active project, shown by the title.
        CPrjDoc* copy = shell->GetActiveDocument();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(CPathName(copy->GetProjectFilePath()).GetFileName(), CString(name.c_str()));
        EXPECT_TRUE(
            WaitUntil([&] { return frame->GetTitle() == "Quorvel - " + wxString(copy->GetTitle().GetString()); }));
        // Its tabs came (the source's went).
        for (int tab = 0; tab < frame->GetPageTabCount(); ++tab) {
          CPrjItem* page = PageOfTab(tab);
          EXPECT_TRUE(page && IsOpen(page->GetDocument()));
        }
      },
      false);
}

TEST_F(CloseRoads, CloseAllThenClosingAProjectBringsNoClosedPageBack) {
  MakeFrame();
  SizeFrame(1280, 900);
  ShowGrid();
  for (Opened opened : {Opened::kDemoAndRuntime, Opened::kRuntimeAndDemo, Opened::kRichAndDemo}) {
    SCOPED_TRACE(NameOf(opened));
    CPrjDoc* closing = nullptr;
    CPrjDoc* staying = nullptr;
    OpenProjects(opened, closing, staying);
    ASSERT_NE(staying, nullptr);
    ClickMenu(cmd::kCloseAll);
    ASSERT_TRUE(WaitUntil([&] { return frame->GetPageTabCount() == 0; })) << Said();
    EXPECT_EQ(frame->GetPropertyGridManager().GetCurrentObject(), nullptr);
    // The closing project is made the active one in the tree, then closed
    // from the File menu.
    qv::windows::CPrjTreeModel& model = frame->GetWorkspaceBar()->ProjectModel();
    ClickTreeItem(frame->GetWorkspaceBar()->ProjectTree(), wxString(model.GetText(model.GetProjectItemOf(closing))));
    ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == closing; }));
    ClickMenu(cmd::kClose);
    ASSERT_TRUE(WaitUntil([&] { return !IsOpen(closing); })) << Said();
    PumpUntilIdle();
    // No page whose window was closed comes back; the title names the
    // project that stays.
    EXPECT_EQ(frame->GetPageTabCount(), 0);
    EXPECT_TRUE(WaitUntil([&] {
      return frame->GetTitle() == "Quorvel - " + wxString(staying->GetTitle().GetString());
    })) << frame->GetTitle();
    // A page opened from the tree comes back with its tab alone.
    OpenFromTree(FirstPage(*staying));
    EXPECT_TRUE(WaitUntil([&] { return frame->GetPageTabCount() == 1 && TopPage() == FirstPage(*staying); }));
    CloseAll();
  }
}

TEST_F(CloseRoads, TheProjectTreesCloseEndsTheProjectAndLeavesTheOtherAsItWas) {
  OnEveryOpening("the project tree's Close", kEveryOpening, [&](CPrjDoc& closing) {
    qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
    if (!bar->IsShownOnScreen()) frame->ShowPane("Workspace", true);
    bar->ShowModels();
    qv::windows::CPrjTreeModel& model = bar->ProjectModel();
    qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
    const wxTreeItemId id = tree->ItemOf(model.GetProjectItemOf(&closing));
    ASSERT_TRUE(id.IsOk());
    tree->EnsureVisible(id);
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(id, rect, true); }));
    ClickContextEntry(tree, wxPoint(rect.x + std::min(rect.width / 2, 40), rect.y + rect.height / 2),
                      static_cast<int>(qv::windows::CPrjTreeModel::kCmdClose));
  });
}

TEST_F(CloseRoads, AnOpenThatFailsLeavesTheOpenProjectsAsTheyWere) {
  fs::create_directories(File("broken"));
  const std::string broken = File("broken/Broken.qvp");
  std::ofstream(broken, std::ios::binary) << std::string(4096, '\x5a');
  MakeFrame();
  SizeFrame(1280, 900);
  ShowGrid();
  for (Opened opened : {Opened::kDemo, Opened::kRichAndDemo}) {
    SCOPED_TRACE(NameOf(opened));
    CPrjDoc* shown = nullptr;
    CPrjDoc* other = nullptr;
    OpenProjects(opened, shown, other);
    const Shown before = ShownOf(*shown);
    const std::vector<CPrjDoc*> openBefore = GetQuorvelApp().GetProjectList();
    messages.clear();
    std::unique_ptr<FileDialogHand> open = ChooseFile("Open", broken, nullptr);
    ClickMenu(cmd::kOpen);
    ASSERT_TRUE(WaitUntil([&] { return open->Seen() && !messages.empty(); }, 20000)) << Said();
    PumpUntilIdle();
    EXPECT_EQ(GetQuorvelApp().GetProjectList(), openBefore);
    const Shown now = ShownOf(*shown);
    EXPECT_EQ(now.tabs, before.tabs);
    EXPECT_EQ(now.top, before.top);
    EXPECT_EQ(now.gridObject, before.gridObject);
    EXPECT_EQ(now.title, before.title);
    CloseAll();
  }
}

// File > New Project while an object of another project is selected: the
// grid shows nothing of it (the new project is the one worked on), and the
// other project keeps its tabs.
TEST_F(CloseRoads, ANewProjectLeavesTheGridEmptyAndTheOtherProjectItsTabs) {
  MakeFrame();
  SizeFrame(1280, 900);
  ShowGrid();
  CPrjDoc* closing = nullptr;
  CPrjDoc* demo = nullptr;
  OpenProjects(Opened::kRuntimeAndDemo, closing, demo);
  WorkOn(*demo);
  const Shown before = ShownOf(*demo);
  ASSERT_NE(before.gridObject, nullptr);
  fs::create_directories(File("made"));
  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("made"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Lobby");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "VELKOR");
    Click(dialog.FindWindow(wxID_OK));
  });
  const size_t openBefore = GetQuorvelApp().GetProjectList().size();
  ClickMenu(cmd::kNew);
  ASSERT_TRUE(WaitUntil([&] { return newProject.Seen() && GetQuorvelApp().GetProjectList().size() == openBefore + 1; }))
      << Said();
  CPrjDoc* made = GetQuorvelApp().GetProjectList().back();
  EXPECT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == made; }));
  EXPECT_TRUE(WaitUntil([&] { return frame->GetPropertyGridManager().GetCurrentObject() == nullptr; }))
      << "the grid still shows an object of another project";
  EXPECT_EQ(ShownOf(*demo).tabs, before.tabs);
  EXPECT_TRUE(frame->Aui().GetPane(CMainFrame::kPageArea).window->IsShownOnScreen());
  // A click on the demo's tab, still on top, makes the demo the project
  // worked on again: its object shows in the grid again.
  ASSERT_EQ(TopPage(), before.top);
  ClickTab(before.top);
  EXPECT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == demo; }));
  EXPECT_TRUE(WaitUntil([&] { return frame->GetPropertyGridManager().GetCurrentObject() == before.gridObject; }));
  EXPECT_TRUE(WaitUntil([&] { return frame->GetTitle() == "Quorvel - " + wxString(demo->GetTitle().GetString()); }));
  CloseAll();
}

// Each open project has a join manager of its own, titled by its project,
// which goes when its project closes; the other's stays.
TEST_F(CloseRoads, EachProjectsJoinManagerIsTitledByItAndClosesWithIt) {
  MakeFrame();
  SizeFrame(1280, 900);
  ShowGrid();
  CPrjDoc* runtime = nullptr;
  CPrjDoc* demo = nullptr;
  OpenProjects(Opened::kRuntimeAndDemo, runtime, demo);
  std::vector<wxPoint> places;
  for (CPrjDoc* project : {demo, runtime}) {
    WorkOn(*project);
    ClickMenu(cmd::kJoinManager);
    ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindJoinManager(project) != nullptr; })) << Said();
    wxWindow* manager = qv::windows::FindJoinManager(project);
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(manager); }));
    places.push_back(manager->GetScreenPosition());
    // It is put below the main window, out of the way of the next clicks.
    manager->Move(static_cast<int>(places.size()) * 40, 910);
  }
  // The second came up beside the first, not over it.
  EXPECT_NE(places[0], places[1]);
  wxWindow* demoManager = qv::windows::FindJoinManager(demo);
  wxWindow* runtimeManager = qv::windows::FindJoinManager(runtime);
  ASSERT_NE(demoManager, runtimeManager);
  EXPECT_EQ(demoManager->GetLabel(), "Join Manager - demo.qvp");
  EXPECT_EQ(runtimeManager->GetLabel(), "Join Manager - Runtime.qvp");
  const wxWeakRef<wxWindow> closed(runtimeManager);
  WorkOn(*runtime);
  ClickMenu(cmd::kClose);
  ASSERT_TRUE(WaitUntil([&] { return !IsOpen(runtime) && !closed; })) << Said();
  EXPECT_EQ(qv::windows::FindJoinManager(demo), demoManager);
  EXPECT_TRUE(demoManager->IsShown());
  CloseAll();
}

// The demo's sheets keep their Hard Keys tab while a VELKOR project (a
// panel without hard keys) is open beside it and has taken one of the
// demo's pages: each sheet shows its own project's panel.
TEST_F(CloseRoads, TheDemosSheetsKeepTheirHardKeysTabBesideAProjectOfAnotherPanel) {
  MakeFrame();
  SizeFrame(1280, 900);
  ShowGrid();
  CPrjDoc* runtime = nullptr;
  CPrjDoc* demo = nullptr;
  OpenProjects(Opened::kRuntimeAndDemo, runtime, demo);
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  qv::windows::CPrjTreeModel& model = bar->ProjectModel();
  qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
  auto pointOf = [&](qv::windows::TreeItem item) {
    for (qv::windows::TreeItem walk = model.GetParent(item); walk; walk = model.GetParent(walk))
      model.SetExpanded(walk, true);
    bar->ShowModels();
    const wxTreeItemId id = tree->ItemOf(item);
    tree->EnsureVisible(id);
    wxRect rect;
    EXPECT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(id, rect, true); }));
    return wxPoint(rect.x + std::min(rect.width / 2, 30), rect.y + rect.height / 2);
  };
  // The demo's page Lights copied from the tree and pasted into the VELKOR
  // project, each with the tree's context menu.
  CPrjItem* lights = demo->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  ClickContextEntry(tree, pointOf(model.GetPageItem(lights)),
                    static_cast<int>(qv::windows::CPrjTreeModel::kCmdCopyPages));
  PumpUntilIdle();
  ClickContextEntry(tree, pointOf(model.GetProjectItemOf(runtime)),
                    static_cast<int>(qv::windows::CPrjTreeModel::kCmdPastePages));
  ASSERT_TRUE(WaitUntil([&] { return runtime->FindPageByName("Lights") != nullptr; })) << Said();
  PumpUntilIdle();
  // The VELKOR project's page worked on, then the demo's: its Project
  // Properties and its page's properties have their Hard Keys tab.
  WorkOn(*runtime);
  WorkOn(*demo);
  auto tabsOf = [](wxDialog& sheet) {
    std::vector<wxString> texts;
    for (wxWindow* child : sheet.GetChildren())
      if (auto* book = dynamic_cast<wxBookCtrlBase*>(child))
        for (size_t i = 0; i < book->GetPageCount(); ++i) texts.push_back(book->GetPageText(i));
    return texts;
  };
  std::vector<wxString> projectTabs, pageTabs;
  DialogHand projectSheet("Project Properties", [&](wxDialog& sheet) {
    projectTabs = tabsOf(sheet);
    sheet.EndModal(wxID_CANCEL);
  });
  ClickMenu(cmd::kProjectProperties);
  ASSERT_TRUE(WaitUntil([&] { return projectSheet.Seen(); })) << Said();
  EXPECT_NE(std::find(projectTabs.begin(), projectTabs.end(), "Hard Keys"), projectTabs.end());
  DialogHand pageSheet("Page Properties", [&](wxDialog& sheet) {
    pageTabs = tabsOf(sheet);
    sheet.EndModal(wxID_CANCEL);
  });
  ClickContextEntry(tree, pointOf(model.GetPageItem(FirstPage(*demo))),
                    static_cast<int>(qv::windows::CPrjTreeModel::kCmdPageProperties));
  ASSERT_TRUE(WaitUntil([&] { return pageSheet.Seen(); })) << Said();
  EXPECT_NE(std::find(pageTabs.begin(), pageTabs.end(), "Hard Keys"), pageTabs.end());
  CloseAll();
}

// File > Exit and the window manager's close end every project and the
// program with them.
TEST_F(CloseRoads, FileExitEndsEveryProjectAndTheMainWindow) {
  // The program's queue carries the close that Exit posts to the frame.
  qvui::CWxQueuePump pump;
  MakeFrame();
  SizeFrame(1280, 900);
  ShowGrid();
  CPrjDoc* closing = nullptr;
  CPrjDoc* staying = nullptr;
  OpenProjects(Opened::kRichAndDemo, closing, staying);
  ClickMenu(cmd::kExit);
  ASSERT_TRUE(WaitUntil([&] { return !wxTopLevelWindows.Find(frame); }, 20000)) << Said();
  frame = nullptr;
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
}

TEST_F(CloseRoads, TheWindowManagersCloseEndsEveryProjectAndTheMainWindow) {
  MakeFrame();
  SizeFrame(1280, 900);
  ShowGrid();
  CPrjDoc* closing = nullptr;
  CPrjDoc* staying = nullptr;
  OpenProjects(Opened::kRuntimeAndDemo, closing, staying);
  const std::optional<XWindowPlace> place = FindXWindowPlace(frame->GetTitle().utf8_string());
  ASSERT_TRUE(place.has_value());
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = place->id;
  event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // asked for by the user
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  ASSERT_TRUE(WaitUntil([&] { return !wxTopLevelWindows.Find(frame); }, 20000)) << Said();
  frame = nullptr;
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
}

}  // namespace
