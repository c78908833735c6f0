// The windows follow what the projects tell them, whatever made the change:
// a project made or opened while another is shown becomes the one the
// title names and the page area shows; the control browser follows the
// kind of the project that became active; a page is drawn with its
// objects after another project was worked on; the project tree keeps its
// open branches while the tree is filled again.
#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "qvdemoproject/demoproject.h"
#include "qvmodel/objfactory.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/workspacebar.h"
#include "qvpageview/viewcommands.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"
#include "controlbrowser_user.h"
#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvproperties/catalogueids.h"

namespace qvguitest {
namespace {

namespace prop = qv::propgrid::prop;

namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;

class ViewsFollowUse : public ControlBrowserUserTest {
 protected:
  // File > New > Project with the panel chosen, the project named.
  // The Undo arrow on the tool bar pressed, the newest step of its list
  // clicked, as a person undoes from the list.
  void UndoNewestFromArrowList(const char* shot) {
    const int undo = qv::windows::ToWxId(cmd::kUndo);
    wxAuiToolBar* tools = nullptr;
    wxAuiPaneInfoArray& panes = frame->Aui().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
      if (auto* toolBar = dynamic_cast<wxAuiToolBar*>(panes.Item(i).window); toolBar && toolBar->FindTool(undo))
        tools = toolBar;
    ASSERT_NE(tools, nullptr);
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] {
      rect = tools->GetToolRect(undo);
      return !rect.IsEmpty();
    }));
    DialogHand list("Undo", [&](wxDialog& dialog) {
      // The list opens as the arrow is pressed; the press comes up on
      // the arrow.
      m_sim.MouseUp();
      WaitForButton(false);
      auto* steps = dynamic_cast<wxListBox*>(FindByClass(&dialog, "wxListBox"));
      ASSERT_NE(steps, nullptr);
      ASSERT_GT(steps->GetCount(), 0u);
      EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), shot), "");
      // The pointer over the newest step selects it (the list follows
      // the pointer, not its own clicks); a click undoes it.
      m_sim.MouseMove(steps->ClientToScreen(wxPoint(40, 3 + steps->GetCharHeight() / 2)));
      ASSERT_TRUE(WaitUntil([&] { return steps->IsSelected(0); })) << "the newest step is not selected";
      ASSERT_TRUE(m_mouse.Click(steps));
    });
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_TRUE(tools->GetToolEnabled(undo));
    ASSERT_TRUE(m_mouse.MoveTo(tools, wxPoint(rect.GetRight() - 3, rect.y + rect.height / 2)));
    m_sim.MouseDown();
    EXPECT_TRUE(WaitUntil([&] { return list.Seen() && !ShownDialog("Undo"); }, 10000)) << Said();
  }
  CPrjDoc* NewProjectFromMenu(const char* name, const char* panel, const char* shot, const char* menuShot = nullptr) {
    fs::create_directories(File("work"));
    const std::vector<CPrjDoc*> before = GetQuorvelApp().GetProjectList();
    DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
      Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
      Type(Child<wxTextCtrl>(dialog, "m_fileName"), name);
      Pick(Child<wxChoice>(dialog, "m_panelType"), panel);
      if (shot) Shoot(dialog, shot);
      Click(dialog.FindWindow(wxID_OK));
    });
    // A rich panel's project asks for its theme next: the one offered is taken.
    DialogHand theme("Set Theme", [&](wxDialog& dialog) {
      if (auto* list = Child<wxListCtrl>(dialog, "m_list"); list && list->GetItemCount() > 0)
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      Click(dialog.FindWindow(wxID_OK));
    });
    // File > New Project, as the keys open the menu and go down to it
    // (else as the menu's entry tells the frame).
    if (!menuShot) {
      Choose(cmd::kNew);
    } else {
      wxMenu* file = frame->GetMenuBar()->GetMenu(0);
      // A click on the project tree's empty foot takes the keyboard to
      // the main window (a floating bar may have it).
      wxWindow* foot = frame->GetWorkspaceBar()->ProjectTree();
      Click(foot, wxPoint(foot->GetClientSize().x / 2, foot->GetClientSize().y - 6));
      EXPECT_TRUE(WaitUntil([&] { return frame->IsActive() && foot->HasFocus(); })) << "the main window is not active";
      MenuPickHand pick(
          frame, [&] { return MenuDownsTo(file, cmd::kNew); }, m_sim, frame->GetScreenRect(), menuShot, 0.002);
      SyncWithServer();
      Press('f', wxMOD_ALT);
      EXPECT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the File menu did not open";
    }
    CPrjDoc* made = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
          for (CPrjDoc* open : GetQuorvelApp().GetProjectList())
            if (std::find(before.begin(), before.end(), open) == before.end()) made = open;
          return newProject.Seen() && made;
        },
        10000))
        << Said();
    return made;
  }
};

TEST_F(ViewsFollowUse, FileNewProjectWhileAnotherIsShownMakesTheTitleAndThePageAreaTheNewProjects) {
  MakeFrame();
  SizeFrame(1280, 900);
  frame->Raise();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetTitle() == "Quorvel - " + wxString(demo->GetTitle().GetString()); }));

  CPrjDoc* made = NewProjectFromMenu("Lobby", "QLT-5000", nullptr, "views-follow-0-file-menu.png");
  ASSERT_NE(made, nullptr);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "views-follow-1-new-project.png"), "");
  EXPECT_EQ(shell->GetActiveDocument(), made);
  EXPECT_TRUE(WaitUntil([&] { return frame->GetTitle() == "Quorvel - " + wxString(made->GetTitle().GetString()); }))
      << frame->GetTitle();
  // The page on top is the new project's (its panel's special page).
  ASSERT_FALSE(CMainFrame::VisiblePages(made).empty());
  EXPECT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() && frame->ActivePageView()->Page() &&
           frame->ActivePageView()->Page()->GetDocument() == made;
  }));

  // Its first page made from the Page menu comes up on top.
  DialogHand name("Enter New Page Name", [&](wxDialog& dialog) {
    Type(Child<wxTextCtrl>(dialog, "m_name"), "Start");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kNewPage);
  ASSERT_TRUE(WaitUntil([&] { return name.Seen() && made->FindPageByName("Start"); }, 10000)) << Said();
  CPrjItem* start = made->FindPageByName("Start");
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == start; }));
  EXPECT_TRUE(WaitUntil([&] { return frame->Aui().GetPane(CMainFrame::kPageArea).window->IsShownOnScreen(); }));
  EXPECT_EQ(shell->GetActiveDocument(), made);
  EXPECT_EQ(frame->GetTitle(), "Quorvel - " + wxString(made->GetTitle().GetString()));

  // A click on a page of the demo in the tree: the demo is the project shown again.
  CPrjItem* lights = demo->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  ClickTab(lights);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == lights; }));
  EXPECT_TRUE(WaitUntil([&] { return frame->GetTitle() == "Quorvel - " + wxString(demo->GetTitle().GetString()); }));
  // The new project made the active one by another road than a tab (as
  // the configuration tool's call makes it): the title names it.
  shell->SetActiveDocument(made, TRUE, TRUE);
  EXPECT_TRUE(WaitUntil([&] { return frame->GetTitle() == "Quorvel - " + wxString(made->GetTitle().GetString()); }));
  ClickTab(start);
  // The project tree marks it as the current project.
  qv::windows::CPrjTreeModel& tree = frame->GetWorkspaceBar()->ProjectModel();
  EXPECT_TRUE(WaitUntil([&] { return tree.IsBold(tree.GetProjectItemOf(made)); }));
  EXPECT_FALSE(tree.IsBold(tree.GetProjectItemOf(demo)));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "views-follow-5-new-project-page.png"), "");
  EXPECT_EQ(shell->GetActiveDocument(), made);
  EXPECT_EQ(frame->ActivePageView()->Page(), start);
}

// A project made with File > New Project while the demo's button is
// selected: the project tree lists the new project with its pages and
// keeps the demo's, the title names it, the page area shows its first
// page as that page is drawn, the grid shows that page's rows and the
// status bar what that page has selected.
TEST_F(ViewsFollowUse, AProjectMadeFromTheFileMenuIsShownByEveryWindow) {
  MakeFrame();
  SizeFrame(1280, 900);
  frame->Raise();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  qv::windows::CPageViewWindow* window = ShowOpenedPage("Lights");
  ASSERT_NE(window, nullptr);
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  ASSERT_NE(grid, nullptr);
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  qv::windows::CPrjTreeModel& model = bar->ProjectModel();
  qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
  // The demo's first button clicked: the status bar tells of it.
  CPrjItem* lights = demo->FindPageByName("Lights");
  CDrawObj* button = nullptr;
  for (POSITION at = lights->GetDrawObjList()->GetHeadPosition(); at && !button;)
    if (auto* object = dynamic_cast<CDrawObj*>(lights->GetDrawObjList()->GetNext(at)); object->GetClassID() == 20)
      button = object;
  ASSERT_NE(button, nullptr);
  CPoint centre = button->GetPosition().CenterPoint();
  window->View()->DocToClient(centre);
  Click(window, wxPoint(centre.x, centre.y));
  ASSERT_TRUE(WaitUntil([&] {
    return frame->GetStatusBar()->GetStatusText(2).StartsWith("Page Flip: ") &&
           grid->Rows().GetRootProperty() == button->GetPropertyTree();
  })) << frame->GetStatusBar()->GetStatusText(2);
  auto shownInTree = [&](CPrjDoc* project) {
    if (!tree->ItemOf(model.GetProjectItemOf(project)).IsOk()) return false;
    for (CPrjItem* page : CMainFrame::VisiblePages(project)) {
      // (A page of a page group is listed in the group's branch.)
      const qv::windows::TreeItem item = model.GetPageItem(page);
      if (!item && page->IsPageGroupIndicator()) continue;
      const wxTreeItemId id = tree->ItemOf(item);
      if (!item || !id.IsOk() || tree->GetItemText(id) != wxString::FromUTF8(model.GetText(item).GetString()))
        return false;
    }
    return true;
  };
  ASSERT_TRUE(WaitUntil([&] { return shownInTree(demo); })) << [&] {
    std::string missing;
    for (CPrjItem* page : CMainFrame::VisiblePages(demo)) {
      const qv::windows::TreeItem item = model.GetPageItem(page);
      const wxTreeItemId id = tree->ItemOf(item);
      if (!item || !id.IsOk() || tree->GetItemText(id) != wxString::FromUTF8(model.GetText(item).GetString()))
        missing += std::string(page->GetPageName().GetString()) + (item ? " (in the model) " : " (not in the model) ");
    }
    return missing;
  }();

  CPrjDoc* made = NewProjectFromMenu("Lobby", "QLT-5000", nullptr, "views-follow-13-file-menu.png");
  ASSERT_NE(made, nullptr);
  ASSERT_FALSE(CMainFrame::VisiblePages(made).empty());
  qv::windows::CPageViewWindow* shown = nullptr;
  auto onTop = [&] {
    shown = frame->ActivePageView();
    return shown && shown->View() && shown->Page() && shown->Page()->GetDocument() == made ? shown->Page() : nullptr;
  };
  struct Cell {
    const char* listener;
    std::function<bool()> shows;
  };
  const std::vector<Cell> cells = {
      {"project tree: the new project and its pages, the demo's kept",
       [&] { return shownInTree(made) && shownInTree(demo); }},
      {"title", [&] { return frame->GetTitle() == "Quorvel - " + wxString(made->GetTitle().GetString()); }},
      {"resource tree: the new project listed, in bold as the active one, the demo's kept",
       [&] {
         qv::windows::CResTreeModel& resources = bar->ResourceModel();
         qv::windows::CWorkspaceTree* resourceTree = bar->ResourceTree();
         const wxTreeItemId shownMade = resourceTree->ItemOf(resources.GetProjectItemOf(made));
         const wxTreeItemId shownDemo = resourceTree->ItemOf(resources.GetProjectItemOf(demo));
         return shownMade.IsOk() && shownDemo.IsOk() && resourceTree->IsBold(shownMade) &&
                !resourceTree->IsBold(shownDemo);
       }},
      {"page area: the new project's first page, drawn",
       [&] {
         return onTop() && frame->Aui().GetPane(CMainFrame::kPageArea).window->IsShownOnScreen() &&
                Difference(ClientShot(shown), ExpectedPicture(*shown->View(), shown->GetClientSize())) < 0.0005;
       }},
      {"grid: the new page's own rows",
       [&] { return onTop() && grid->Rows().GetRootProperty() == onTop()->GetPropertyTree(); }},
      {"status bar: what the new page has selected",
       [&] {
         return onTop() &&
                frame->GetStatusBar()->GetStatusText(2) ==
                    wxString(shown->View()->GetSelectionPaneText().GetString()) &&
                !frame->GetStatusBar()->GetStatusText(2).StartsWith("Page Flip: ");
       }},
  };
  for (const Cell& cell : cells)
    EXPECT_TRUE(WaitUntil(cell.shows, 5000)) << cell.listener << ": title \"" << frame->GetTitle() << "\", status \""
                                             << frame->GetStatusBar()->GetStatusText(2) << "\"";
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "views-follow-14-project-made.png"), "");
}

// The control browser shown while no rich project is active: a Kelvo
// Graphics project opened, then one made with File > New > Project, each
// offers its controls at once, and a category opens in the tree.
TEST_F(ViewsFollowUse, TheControlBrowserShownBeforehandOffersItsControlsForARichProjectOpenedOrMade) {
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  frame->ShowPane("ControlBrowser", true);
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return bar->IsShownOnScreen() && bar->GetClientSize().y > 200; }));
  wxTreeCtrl* tree = bar->Tree();
  ASSERT_TRUE(WaitUntil([&] { return tree->IsShownOnScreen(); }));
  EXPECT_FALSE(tree->IsEnabled());

  // A rich project opened as File > Open opens it.
  fs::create_directories(File("panels"));
  const CString path = Path("panels/Wall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI") && made->CreatePageItem("Main", FALSE) &&
                made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  PumpUntilIdle();
  const bool offered = WaitUntil([&] { return tree->IsEnabled() && tree->GetCount() > 5; }, 3000);
  EXPECT_EQ(CheckShot(PaneShot(frame, "ControlBrowser"), "views-follow-2-browser-project-opened.png"), "");
  EXPECT_TRUE(offered) << tree->GetCount();

  // The demo comes up (no rich pages), then a rich project is made.
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !tree->IsEnabled(); }));
  CPrjDoc* made = NewProjectFromMenu("Hall", "PELIX-UI", nullptr);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->IsKelvoGraphicsProject());
  PumpUntilIdle();
  const bool offeredAgain = WaitUntil([&] { return tree->IsEnabled() && tree->GetCount() > 5; }, 3000);
  // The new project has no pages yet: the demo keeps its tabs, and the
  // grid shows nothing of the demo's page (the new project is the one
  // the commands work on).
  EXPECT_TRUE(CMainFrame::VisiblePages(made).empty());
  EXPECT_TRUE(frame->Aui().GetPane(CMainFrame::kPageArea).window->IsShownOnScreen());
  EXPECT_GE(frame->GetPageTabCount(), static_cast<int>(CMainFrame::VisiblePages(demo).size()));
  EXPECT_EQ(frame->GetTitle(), "Quorvel - " + wxString(made->GetTitle().GetString()));
  EXPECT_TRUE(WaitUntil([&] { return frame->GetPropertyGridManager().GetCurrentObject() == nullptr; }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "ControlBrowser"), "views-follow-3-browser-project-made.png"), "");
  ASSERT_TRUE(offeredAgain) << tree->GetCount();
  // A category opens with a click on its button.
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
  ASSERT_TRUE(first.IsOk());
  tree->Collapse(first);
  wxRect rect;
  ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(first, rect, false); }));
  wxPoint button(-1, rect.y + rect.height / 2);
  for (int x = 0; x < rect.GetRight() && button.x < 0; ++x) {
    int flags = 0;
    if (tree->HitTest(wxPoint(x, button.y), flags) == first && (flags & wxTREE_HITTEST_ONITEMBUTTON)) button.x = x + 2;
  }
  ASSERT_GE(button.x, 0) << "the category has no button";
  ASSERT_TRUE(m_mouse.MoveTo(tree, button));
  ASSERT_TRUE(m_mouse.Click(tree));
  EXPECT_TRUE(WaitUntil([&] { return tree->IsExpanded(first); }, 3000));
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "views-follow-4-browser-category-open.png"), "");
}

// The program's start shows the main window, with the control browser
// where it was left, before it reads the control library: a rich project
// opened then finds the browser offering the library's controls.
TEST_F(ViewsFollowUse, TheControlBrowserShownBeforeTheLibraryIsReadOffersItsControls) {
  MakeFrame();
  SizeFrame(1280, 900);
  frame->ShowPane("ControlBrowser", true);
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return bar->IsShownOnScreen(); }));
  wxTreeCtrl* tree = bar->Tree();
  PumpUntilIdle();
  EXPECT_LE(tree->GetCount(), 1u) << "the library is not read yet";
  shell->LoadControlLibrary();
  fs::create_directories(File("panels"));
  const CString path = Path("panels/Wall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI") && made->CreatePageItem("Main", FALSE) &&
                made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  EXPECT_TRUE(WaitUntil([&] { return tree->IsEnabled() && tree->GetCount() > 5; }, 3000)) << tree->GetCount();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "views-follow-browser-shown-before-the-library.png"), "");
}

// The demo's page Home drawn, a project of rich pages opened and its page
// worked on (its container loaded), then Home's tab clicked again: Home is
// drawn with its buttons as it was drawn before, with no refresh asked.
TEST_F(ViewsFollowUse, APageIsDrawnWithItsButtonsAfterAnotherProjectWasWorkedOn) {
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  CPrjItem* home = demo->FindPageByName("Lights");
  ASSERT_NE(home, nullptr);
  qv::windows::CPageViewWindow* window = ShowOpenedPage("Lights");
  ASSERT_NE(window, nullptr);
  const wxImage before = WaitUntilShownAsPainted(window, *window->View());
  EXPECT_EQ(CheckShot(before, "views-follow-6-home-before.png"), "");

  // A rich project opened and its page shown with its container.
  fs::create_directories(File("panels"));
  const CString path = Path("panels/Wall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI") && made->CreatePageItem("Main", FALSE) &&
                made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* rich = shell->GetLastOpenedDocument();
  CPrjItem* main = rich->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, main) >= 0; }));
  ClickTab(main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  ASSERT_NE(WaitForActivePageView(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == rich; }));

  // Back on Home by its tab.
  auto homeAsBefore = [&](const char* shot) {
    ClickTab(home);
    ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == home; }));
    window = WaitForActivePageView();
    ASSERT_NE(window, nullptr);
    wxImage after;
    const bool same = WaitUntil(
        [&] {
          after = ClientShot(window);
          return Difference(after, before) < 0.0005;
        },
        5000);
    // (The page as before: its picture is the one of before.)
    EXPECT_EQ(CheckShot(after, "views-follow-6-home-before.png"), "") << shot;
    EXPECT_TRUE(same) << shot << ": " << Difference(after, before);
  };
  homeAsBefore("views-follow-7-home-after-rich-project.png");

  // A third project whose page has a button: the button clicked and moved
  // with the arrow keys, the page's grid switched off and on, then Home's
  // tab again.
  const CString hallPath = Path("panels/Hall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(hallPath, "QLT-5000"));
    CPrjItem* page = made->CreatePageItem("Hall", FALSE);
    ASSERT_NE(page, nullptr);
    CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 40, 40, 200, 100);
    ASSERT_NE(button, nullptr);
    button->SetPageItem(page);
    ASSERT_EQ(page->AddObject(button), 1);
    ASSERT_TRUE(made->OnSaveDocument(hallPath));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(hallPath), CQuorvelShell::kOpened);
  CPrjDoc* third = shell->GetLastOpenedDocument();
  CPrjItem* hall = third->FindPageByName("Hall");
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, hall) >= 0; }));
  ClickTab(hall);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == hall; }));
  qv::windows::CPageViewWindow* hallWindow = WaitForActivePageView();
  ASSERT_NE(hallWindow, nullptr);
  CDrawObj* hallButton = hallWindow->View()->GetPageObjects().front();
  const CRect placed = hallButton->GetPosition();
  CPoint centre = placed.CenterPoint();
  hallWindow->View()->DocToClient(centre);
  Click(hallWindow, wxPoint(centre.x, centre.y));
  ASSERT_TRUE(WaitUntil([&] { return hallWindow->View()->GetSelectedObjects().size() == 1; }));
  ASSERT_TRUE(RepeatUntil([&] { Press(WXK_RIGHT); }, [&] { return hallButton->GetPosition() != placed; }, 3, 5000))
      << "the arrow key did not move the button";
  Choose(qv::views::kCmdToggleGrid);
  Choose(qv::views::kCmdToggleGrid);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(hallWindow), "views-follow-15-third-project-worked-on.png"), "");
  homeAsBefore("views-follow-16-home-after-third-project.png");
}

// The "Popup Windows" folder of the project tree opened with a click on
// its button stays open while the designer works elsewhere: another page's
// tab chosen, a page made, a second project opened.
TEST_F(ViewsFollowUse, ThePopupWindowsFolderOpenedInTheProjectTreeStaysOpen) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  CPrjItem* lights = demo->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  ClickTab(lights);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == lights; }));
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  qv::windows::CPrjTreeModel& model = bar->ProjectModel();
  qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(tree); }));
  auto popupFolder = [&] {
    qv::windows::TreeItem found = qv::windows::kNoTreeItem;
    for (qv::windows::TreeItem child : model.GetChildren(model.GetProjectItemOf(demo)))
      if (model.GetText(child) == "Popup Windows") found = child;
    return found;
  };
  ASSERT_NE(popupFolder(), qv::windows::kNoTreeItem);
  const wxTreeItemId folder = tree->ItemOf(popupFolder());
  ASSERT_TRUE(folder.IsOk());
  if (tree->IsExpanded(folder)) {
    tree->Collapse(folder);
    PumpUntilIdle();
  }
  // Opened with a click on its button.
  wxRect rect;
  ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(folder, rect, false); }));
  wxPoint button(-1, rect.y + rect.height / 2);
  for (int x = 0; x < rect.GetRight() && button.x < 0; ++x) {
    int flags = 0;
    if (tree->HitTest(wxPoint(x, button.y), flags) == folder && (flags & wxTREE_HITTEST_ONITEMBUTTON)) button.x = x + 2;
  }
  ASSERT_GE(button.x, 0);
  ASSERT_TRUE(m_mouse.MoveTo(tree, button));
  ASSERT_TRUE(m_mouse.Click(tree));
  ASSERT_TRUE(WaitUntil([&] { return tree->IsExpanded(tree->ItemOf(popupFolder())); }));

  auto staysOpen = [&](const char* what) {
    PumpUntilIdle();
    const bool open = WaitUntil(
        [&] {
          const wxTreeItemId id = tree->ItemOf(popupFolder());
          return id.IsOk() && tree->IsExpanded(id) && model.IsExpanded(popupFolder());
        },
        2000);
    EXPECT_TRUE(open) << what;
    return open;
  };
  // Another page's tab chosen.
  CPrjItem* settings = demo->FindPageByName("Settings");
  ASSERT_NE(settings, nullptr);
  ClickTab(settings);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == settings; }));
  staysOpen("another tab");
  // A page made in the project by another road than the tree (as a
  // design script or the configuration tool makes it).
  ASSERT_NE(demo->CreatePageItem("Lobby", FALSE), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, demo->FindPageByName("Lobby")) >= 0; }));
  staysOpen("a page made");
  // The page on top renamed with Rename Page... and its dialog's OK, the
  // rename undone from the Edit menu.
  {
    DialogHand rename("Rename Page", [&](wxDialog& dialog) {
      auto* name = Child<wxTextCtrl>(dialog, "m_newName");
      ASSERT_NE(name, nullptr);
      name->SelectAll();
      Type(name, "Salon");
      Click(dialog.FindWindow(wxID_OK));
    });
    frame->RunCommand(static_cast<int>(cmd::kRenamePage));
    ASSERT_TRUE(WaitUntil([&] { return rename.Seen() && settings->GetPageName() == "Salon"; }, 10000)) << Said();
  }
  staysOpen("a page renamed");
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return settings->GetPageName() == "Settings"; }));
  staysOpen("the rename undone");
  // A second project opened.
  fs::create_directories(File("panels"));
  const CString path = Path("panels/Wall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "QLT-5000") && made->CreatePageItem("Main", FALSE) &&
                made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  staysOpen("a second project");
  ClickTab(settings);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == settings; }));
  staysOpen("back on the demo");
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(tree)), "views-follow-8-popup-windows-open.png"), "");
}

// The workspace bar's two trees show what the projects told them, with
// nothing asked of the bar: a page made, renamed and the rename undone by
// the project itself (as a design script or the configuration tool does),
// a second project opened, the other project made the active one, and a
// page's tab chosen.
TEST_F(ViewsFollowUse, TheWorkspaceTreesShowWhatTheProjectsToldThem) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  qv::windows::CPrjTreeModel& model = bar->ProjectModel();
  qv::windows::CResTreeModel& resources = bar->ResourceModel();
  qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
  qv::windows::CWorkspaceTree* resourceTree = bar->ResourceTree();
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(tree); }));
  PumpUntilIdle();
  // What the tree on the screen shows of a page, and whether it shows a
  // project in bold.
  auto shownText = [&](CPrjItem* page) {
    const wxTreeItemId id = page ? tree->ItemOf(model.GetPageItem(page)) : wxTreeItemId();
    return id.IsOk() ? tree->GetItemText(id) : wxString("(not shown)");
  };
  auto resourceBold = [&](CPrjDoc* project) {
    const wxTreeItemId id = resourceTree->ItemOf(resources.GetProjectItemOf(project));
    return id.IsOk() && resourceTree->IsBold(id);
  };
  auto projectShown = [&](CPrjDoc* project) {
    return tree->ItemOf(model.GetProjectItemOf(project)).IsOk() &&
           resourceTree->ItemOf(resources.GetProjectItemOf(project)).IsOk();
  };

  CPrjItem* porch = demo->CreatePageItem("Porch", FALSE);
  ASSERT_NE(porch, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return shownText(porch).StartsWith("Porch"); })) << shownText(porch);
  ASSERT_TRUE(demo->RenamePageCommand(porch, "Veranda", TRUE, FALSE));
  EXPECT_TRUE(WaitUntil([&] { return shownText(porch).StartsWith("Veranda"); })) << shownText(porch);
  demo->Undo();
  EXPECT_TRUE(WaitUntil([&] { return shownText(porch).StartsWith("Porch"); })) << shownText(porch);

  fs::create_directories(File("panels"));
  const CString path = Path("panels/Wall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "QLT-5000") && made->CreatePageItem("Main", FALSE) &&
                made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* wall = shell->GetLastOpenedDocument();
  ASSERT_NE(wall, demo);
  EXPECT_TRUE(WaitUntil([&] { return projectShown(wall) && shownText(wall->FindPageByName("Main")) == "Main"; }))
      << shownText(wall->FindPageByName("Main"));
  EXPECT_TRUE(
      WaitUntil([&] { return shell->GetActiveDocument() == wall && resourceBold(wall) && !resourceBold(demo); }));
  shell->SetActiveDocument(demo, TRUE, TRUE);
  EXPECT_TRUE(WaitUntil([&] { return resourceBold(demo) && !resourceBold(wall); }));
  // A page's tab chosen: the tree selects the page.
  CPrjItem* lights = demo->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  ClickTab(lights);
  EXPECT_TRUE(WaitUntil([&] {
    const wxTreeItemId id = tree->ItemOf(model.GetPageItem(lights));
    return id.IsOk() && tree->IsSelected(id);
  }));
  bar->SelectTab(0);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "views-follow-9-resource-tree-active-project.png"), "");
  bar->SelectTab(1);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "views-follow-10-project-tree-pages.png"), "");
}

// The page view's own commands chosen from the menus: its window shows
// what each changed (the scale's extents and picture, the status panes)
// from what the view tells it.
TEST_F(ViewsFollowUse, ThePageViewsOwnCommandsShowInItsWindow) {
  MakeFrame();
  SizeFrame(1280, 900);
  frame->Raise();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  qv::windows::CPageViewWindow* window = ShowOpenedPage("Lights");
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  ASSERT_NE(view, nullptr);
  WaitUntilShownAsPainted(window, *view);
  const CSize unscaled = view->GetScrollSize();
  auto shownAsPainted = [&] {
    return Difference(ClientShot(window), ExpectedPicture(*view, window->GetClientSize())) < 0.0005;
  };
  // The window scrolls over the page at its scale (never less than its
  // client area).
  auto extentsFollow = [&] {
    const CSize size = view->GetScrollSize();
    const wxSize client = window->GetClientSize();
    return window->GetVirtualSize() == wxSize(std::max<int>(size.cx, client.x), std::max<int>(size.cy, client.y));
  };
  // Four times: wider and taller than the window.
  Choose(qv::views::kCmdZoom4);
  EXPECT_TRUE(WaitUntil([&] {
    return view->GetScrollSize().cx > window->GetClientSize().x &&
           view->GetScrollSize().cy > window->GetClientSize().y && extentsFollow() && shownAsPainted();
  })) << view->GetScrollSize().cx
      << " / " << window->GetVirtualSize().x;
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "views-follow-11-page-scaled.png"), "");
  Choose(cmd::kSelectAll);
  EXPECT_TRUE(WaitUntil([&] {
    return view->GetSelectedObjects().size() > 1 && frame->GetStatusBar()->GetStatusText(2) == "Multiple select";
  })) << view->GetSelectedObjects().size()
      << " selected, the status bar says \"" << frame->GetStatusBar()->GetStatusText(2) << "\", the view \""
      << view->GetSelectionPaneText().GetString() << "\"";
  Choose(qv::views::kCmdZoom1);
  EXPECT_TRUE(WaitUntil([&] { return view->GetScrollSize() == unscaled && extentsFollow() && shownAsPainted(); }))
      << view->GetScrollSize().cx << " / " << window->GetVirtualSize().x;
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "views-follow-12-page-unscaled-all-selected.png"), "");
  // Click-assign of digital joins started from the Edit menu, its dialog
  // answered with OK: the status panes tell of the page the pointer is
  // not on an object of, in place of the selection.
  DialogHand joins("Click Assign Digital Join", [&](wxDialog& dialog) { Click(dialog.FindWindow(wxID_OK)); });
  Choose(qv::views::kCmdCaDigitalJoin);
  EXPECT_TRUE(WaitUntil(
      [&] {
        return joins.Seen() && demo->GetClickAssignMode() == 1 &&
               frame->GetStatusBar()->GetStatusText(2) == wxString(view->GetSelectionPaneText().GetString()) &&
               frame->GetStatusBar()->GetStatusText(2) != "Multiple select";
      },
      10000))
      << frame->GetStatusBar()->GetStatusText(2) << Said();
  Choose(qv::views::kCmdCaOff);
}

// Each road by which the project changes, against each window that shows
// what changed: the windows follow the project's own news, with nothing
// asked of them after the change. A row is one change and what the
// windows must show once it is made.
TEST_F(ViewsFollowUse, EveryWindowShowsTheChangeWhateverRoadItCameBy) {
  MakeFrame();
  SizeFrame(1280, 900);
  frame->Raise();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  CPrjItem* page = demo->FindPageByName("Lights");
  ASSERT_NE(page, nullptr);
  qv::windows::CPageViewWindow* window = ShowOpenedPage("Lights");
  ASSERT_NE(window, nullptr);
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  ASSERT_NE(grid, nullptr);
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  qv::windows::CPrjTreeModel& model = bar->ProjectModel();
  qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);

  // What each window shows now.
  auto tabText = [&] {
    const int tab = FindTab(frame, page);
    return tab < 0 ? wxString() : notebook->GetPageText(static_cast<size_t>(tab));
  };
  auto treeText = [&] {
    const wxTreeItemId id = tree->ItemOf(model.GetPageItem(page));
    return id.IsOk()
               ? wxString(qv::windows::CPrjTreeModel::CutJoin(CString(tree->GetItemText(id).utf8_str())).GetString())
               : wxString();
  };
  auto treeMarksFirst = [&] {
    const qv::windows::TreeItem item = model.GetPageItem(page);
    const wxTreeItemId id = tree->ItemOf(item);
    return id.IsOk() && model.GetImage(item) == qv::windows::CPrjTreeModel::kImageFirstPage &&
           tree->GetItemImage(id) == model.GetImage(item);
  };
  auto pageShownAsPainted = [&] {
    qv::windows::CPageViewWindow* shown = frame->ActivePageView();
    return shown && shown->View() &&
           Difference(ClientShot(shown), ExpectedPicture(*shown->View(), shown->GetClientSize())) < 0.0005;
  };
  auto title = [&](CPrjDoc* project) { return "Quorvel - " + wxString(project->GetTitle().GetString()); };
  // The grid shows the page's own rows (nothing is selected), its name first.
  auto gridName = [&] {
    const qv::propgrid::CPropertyGridRows& rows = grid->Rows();
    return rows.GetRootProperty() == page->GetPropertyTree() && rows.GetRowCount() > 0 ? rows.Rows()[0].name
                                                                                       : CString();
  };
  auto named = [&](const char* name) {
    return [&, name] {
      return page->GetPageName() == name && tabText() == name && treeText() == name && gridName() == name;
    };
  };
  // A button of the page, its width as the grid's width row shows it.
  CDrawObj* button = nullptr;
  for (POSITION at = page->GetDrawObjList()->GetHeadPosition(); at && !button;)
    if (auto* object = dynamic_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(at)); object->GetClassID() == 20)
      button = object;
  ASSERT_NE(button, nullptr);
  const int width = button->GetPosition().Width();
  auto gridWidth = [&] {
    const int row = grid->Rows().FindRowById(prop::Width, 0);
    wxPGProperty* cell =
        row >= 0 && grid->Rows().GetRootProperty() == button->GetPropertyTree() ? grid->GetRowProperty(row) : nullptr;
    return cell ? cell->GetValueAsString() : wxString();
  };
  auto sized = [&](int wanted) {
    return [&, wanted] {
      return button->GetPosition().Width() == wanted && gridWidth() == wxString::Format("%d", wanted) &&
             pageShownAsPainted();
    };
  };
  // The button's text, as the grid's text cells of the object the grid
  // shows hold it. An undo of the button's dialog puts a copy in its place:
  // the button is looked up by its place on the page.
  POSITION buttonAt = page->GetDrawObjList()->Find(button);
  ASSERT_NE(buttonAt, nullptr);
  auto buttonNow = [&] { return dynamic_cast<CDrawObj*>(page->GetDrawObjList()->GetAt(buttonAt)); };
  auto textOf = [](CDrawObj* object) {
    const CDrawObjPropState* state = object ? object->GetInactivePropState(-1) : nullptr;
    return state ? state->GetText() : CString("(no state)");
  };
  auto gridTexts = [&] {
    wxString cells;
    const qv::propgrid::CPropertyGridRows& rows = grid->Rows();
    if (!buttonNow() || rows.GetRootProperty() != buttonNow()->GetPropertyTree()) return cells;
    for (int row = 0; row < rows.GetRowCount(); ++row)
      if (rows.Rows()[static_cast<size_t>(row)].name == "Text")
        if (wxPGProperty* cell = grid->GetRowProperty(row)) cells += "[" + cell->GetValueAsString() + "]";
    return cells;
  };
  auto texted = [&](const CString& wanted) {
    return [&, wanted] {
      const wxString cell = "[" + wxString(wanted.GetString()) + "]";
      return textOf(buttonNow()) == wanted && gridTexts().Find(cell) != wxNOT_FOUND && pageShownAsPainted();
    };
  };
  // The status bar's selection pane, against what the page shown has selected.
  auto statusSays = [&](const wxString& wanted) {
    qv::windows::CPageViewWindow* shown = frame->ActivePageView();
    return shown && shown->View() && wxString(shown->View()->GetSelectionPaneText().GetString()) == wanted &&
           frame->GetStatusBar()->GetStatusText(2) == wanted;
  };
  // The message log's lines as its list shows them.
  auto logList = [&] { return MessageLogList(*frame); };
  auto logShows = [&](const wxString& text) {
    wxListBox* list = logList();
    if (!list || !list->IsShownOnScreen()) return false;
    for (unsigned line = 0; line < list->GetCount(); ++line)
      if (list->GetString(line).Find(text) != wxNOT_FOUND) return true;
    return false;
  };
  size_t objectsBefore = 0;
  const CString buttonText = textOf(button);
  ASSERT_NE(buttonText, "Porch");
  ASSERT_TRUE(WaitUntil(named("Lights"))) << tabText() << " / " << treeText();
  const bool gridBefore = page->GetShowGrid() != FALSE;

  // A second project, for the row that opens it.
  fs::create_directories(File("panels"));
  const CString path = Path("panels/Wall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "QLT-5000") && made->CreatePageItem("Main", FALSE) &&
                made->OnSaveDocument(path));
    DropProject(made);
  }

  struct Row {
    const char* source;     // the road the change comes by
    const char* listeners;  // the windows that must show it
    std::function<void()> change;
    std::function<bool()> shown;
  };
  const std::vector<Row> rows = {
      {"the tab's menu: Rename Page..., OK in its dialog", "tab, project tree",
       [&] {
         DialogHand rename("Rename Page", [&](wxDialog& dialog) {
           auto* name = Child<wxTextCtrl>(dialog, "m_newName");
           ASSERT_NE(name, nullptr);
           name->SelectAll();
           Type(name, "Den");
           Click(dialog.FindWindow(wxID_OK));
         });
         frame->RunCommand(static_cast<int>(qv::windows::cmd::kRenamePage));
         EXPECT_TRUE(WaitUntil([&] { return rename.Seen(); }, 10000)) << Said();
       },
       named("Den")},
      {"Edit > Undo", "tab, project tree", [&] { Choose(cmd::kUndo); }, named("Lights")},
      {"Edit > Redo", "tab, project tree", [&] { Choose(cmd::kRedo); }, named("Den")},
      {"the project renaming its page by itself (as automation and design scripts do)", "tab, project tree",
       [&] { demo->RenamePageCommand(page, "Study", TRUE, FALSE); }, named("Study")},
      {"the tab's menu: Mark Page as First", "project tree's icon",
       [&] { frame->RunCommand(static_cast<int>(qv::windows::cmd::kMarkFirstPage)); }, treeMarksFirst},
      {"Display > Grid", "page view", [&] { Choose(qv::views::kCmdToggleGrid); },
       [&] { return (page->GetShowGrid() != FALSE) != gridBefore && pageShownAsPainted(); }},
      {"Edit > Undo of the grid", "page view", [&] { Choose(cmd::kUndo); },
       [&] { return (page->GetShowGrid() != FALSE) == gridBefore && pageShownAsPainted(); }},
      {"an edit in the property grid (the button's width)", "grid, page view",
       [&] {
         window->View()->SelectDrawObj(button);
         ASSERT_TRUE(WaitUntil([&] { return !gridWidth().empty(); })) << "the grid shows no width row";
         grid->EditRow(grid->Rows().FindRowById(prop::Width, 0), wxString::Format("%d", width + 17));
       },
       sized(width + 17)},
      {"Edit > Undo of the grid edit", "grid, page view", [&] { Choose(cmd::kUndo); }, sized(width)},
      {"Edit > Redo of the grid edit", "grid, page view", [&] { Choose(cmd::kRedo); }, sized(width + 17)},
      {"the Undo arrow's list on the tool bar, its newest step clicked", "grid, page view",
       [&] { UndoNewestFromArrowList("views-follow-table-undo-list.png"); }, sized(width)},
      {"a second project opened", "title", [&] { ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened); },
       [&] {
         return shell->GetLastOpenedDocument() != demo && frame->GetTitle() == title(shell->GetLastOpenedDocument());
       }},
      {"the first project's tab chosen again", "title, page view", [&] { ClickTab(page); },
       [&] {
         return frame->GetTitle() == title(demo) && frame->ActivePageView() &&
                frame->ActivePageView()->Page() == page && pageShownAsPainted();
       }},
      {"a double click on the button, its text typed on the Text page of its dialog, OK", "page view, grid",
       [&] {
         wxTextCtrl* box = nullptr;
         ModalDriver driver(
             {
                 {[] { return ShownObjectDialog() && OnScreen(ShownObjectDialog()); },
                  [] {
                    EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "views-follow-table-button-dialog.png"),
                              "");
                    ClickSheetTab(*ShownObjectDialog(), "Text");
                  },
                  std::chrono::seconds(3)},
                 {[&] { return ShownObjectDialog() && (box = Shown<wxTextCtrl>(ShownObjectDialog(), "m_textEntry")); },
                  [&] {
                    wxUIActionSimulator click;
                    click.MouseMove(box->GetScreenRect().GetPosition() + wxPoint(12, box->GetSize().y / 2));
                    click.MouseClick();
                  },
                  std::chrono::seconds(3)},
                 {[&] { return box->HasFocus(); },
                  [&] {
                    box->SelectAll();
                    wxUIActionSimulator typing;
                    typing.Text("Porch");
                  }},
                 {[&] { return box->GetValue() == "Porch"; },
                  [] { ClickOn(ShownObjectDialog()->FindWindow(wxID_OK)); }},
             },
             std::chrono::seconds(40));
         qv::windows::CPageViewWindow* shown = frame->ActivePageView();
         ASSERT_NE(shown, nullptr);
         DoubleClickOn(*shown, *shown->View(), *button);
         EXPECT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000))
             << "steps taken: " << driver.StepsTaken();
       },
       texted("Porch")},
      {"Edit > Undo of the dialog's OK", "page view, grid", [&] { Choose(cmd::kUndo); }, texted(buttonText)},
      {"a click on the button", "status bar",
       [&] {
         qv::windows::CPageViewWindow* shown = frame->ActivePageView();
         ASSERT_NE(shown, nullptr);
         shown->View()->SelectDrawObj(nullptr);
         CPoint centre = buttonNow()->GetPosition().CenterPoint();
         shown->View()->DocToClient(centre);
         Click(shown, wxPoint(centre.x, centre.y));
       },
       [&] {
         const std::vector<CDrawObj*> selected = frame->ActivePageView()->View()->GetSelectedObjects();
         return selected.size() == 1 && selected[0] == buttonNow() &&
                frame->GetStatusBar()->GetStatusText(2).StartsWith("Page Flip: ") &&
                statusSays(frame->GetStatusBar()->GetStatusText(2));
       }},
      {"Edit > Copy, Edit > Paste (the copy selected)", "status bar",
       [&] {
         objectsBefore = static_cast<size_t>(page->GetDrawObjList()->GetCount());
         Choose(cmd::kCopy);
         Choose(cmd::kPaste);
       },
       [&] {
         const std::vector<CDrawObj*> selected = frame->ActivePageView()->View()->GetSelectedObjects();
         return static_cast<size_t>(page->GetDrawObjList()->GetCount()) == objectsBefore + 1 && selected.size() == 1 &&
                selected[0] != buttonNow() && statusSays("Page Flip: None");
       }},
      {"Edit > Undo of the paste (the selected copy goes)", "status bar", [&] { Choose(cmd::kUndo); },
       [&] {
         return static_cast<size_t>(page->GetDrawObjList()->GetCount()) == objectsBefore &&
                statusSays("Nothing selected");
       }},
      {"Project > Compile Project", "message log",
       [&] {
         answer = [](const qv::ui::MessageBoxRequest& request) {
           return (request.style & MB_YESNOCANCEL) == MB_YESNOCANCEL ? IDNO : IDYES;
         };
         frame->ShowPane("MessageLog", true);
         Choose(cmd::kCompileProject);
         EXPECT_TRUE(
             WaitUntil([&] { return LogHas(" Successful ") || LogHas(" Failed ") || LogHas(" Canceled "); }, 60000))
             << Log();
       },
       [&] { return logShows("---------- Compiling for ") && logShows("---------- Successful"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    row.change();
    const bool shown = WaitUntil(row.shown, 5000);
    EXPECT_TRUE(shown) << row.source << " -> " << row.listeners << ": tab \"" << tabText() << "\", tree \""
                       << treeText() << "\", title \"" << frame->GetTitle() << "\", grid's text cells \"" << gridTexts()
                       << "\", the button's width " << button->GetPosition().Width() << ", the grid's \"" << gridWidth()
                       << "\", the page " << (pageShownAsPainted() ? "as painted" : "stale");
    PumpUntilIdle();
  }
}

// The roads by which a rich page's control changes, against the windows
// that show it: the page view paints the control where its record puts it,
// the grid's cell shows the record's value, with nothing asked of the
// windows after the change.
TEST_F(ViewsFollowUse, ARichControlsChangeShowsInThePageAndTheGridWhateverRoadItCameBy) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr);
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(OpenFirstFolder("Button"), nullptr);
  ASSERT_TRUE(DropControl(*session.window, CPoint(120, 100), "Button"));
  CFlashContainer& container = session.page->GetFlashContainer();
  ASSERT_EQ(container.Children().size(), 1u);
  mySWF* button = container.Children().front().get();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->PropertyRoot; }));
  const int left = button->Left;
  CProperty* leftRow = button->PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0);
  ASSERT_NE(leftRow, nullptr);
  CPrjDoc* project = session.page->GetDocument();
  auto* browser = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(browser->List()->IsEnabled());
  auto title = [](CPrjDoc* shown) { return "Quorvel - " + wxString(shown->GetTitle().GetString()); };
  // A second project, for the row that opens it.
  const CString other = Path("panels/Hall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    ASSERT_TRUE(made->NewProjectOfType(other, "QLT-5000") && made->CreatePageItem("Lobby", FALSE) &&
                made->OnSaveDocument(other));
    DropProject(made);
  }

  auto gridLeft = [&] {
    const int row = grid->Rows().GetRootProperty() == button->PropertyRoot ? grid->Rows().FindRow(leftRow) : -1;
    wxPGProperty* cell = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    return cell ? cell->GetValueAsString() : wxString("(no cell)");
  };
  auto pageShownAsPainted = [&] {
    return Difference(ClientShot(session.window), ExpectedPicture(*session.view, session.window->GetClientSize())) <
           0.0005;
  };
  auto placed = [&](int wanted) {
    return [&, wanted] {
      return button->Left == wanted && gridLeft() == wxString::Format("%d", wanted) && pageShownAsPainted();
    };
  };
  struct Row {
    const char* source;     // the road the change comes by
    const char* listeners;  // the windows that must show it
    std::function<void()> change;
    std::function<bool()> shown;
  };
  const std::vector<Row> rows = {
      {"an edit in the property grid (the button's Left)", "page view, grid",
       [&] { grid->EditRow(grid->Rows().FindRow(leftRow), wxString::Format("%d", left + 150)); }, placed(left + 150)},
      {"Edit > Undo of the grid edit", "page view, grid", [&] { Choose(cmd::kUndo); }, placed(left)},
      {"Edit > Redo of the grid edit", "page view, grid", [&] { Choose(cmd::kRedo); }, placed(left + 150)},
      {"the Undo arrow's list on the tool bar, its newest step clicked", "page view, grid",
       [&] { UndoNewestFromArrowList("views-follow-rich-table-undo-list.png"); }, placed(left)},
      {"Edit > Redo of the grid edit again", "page view, grid", [&] { Choose(cmd::kRedo); }, placed(left + 150)},
      {"a second project, without rich pages, opened", "title, control browser",
       [&] { ASSERT_EQ(shell->OpenProjectFile(other), CQuorvelShell::kOpened); },
       [&] {
         CPrjDoc* second = shell->GetLastOpenedDocument();
         return second && second != project && frame->GetTitle() == title(second) && !browser->List()->IsEnabled();
       }},
      {"the rich page's tab chosen again", "title, control browser, page view", [&] { ClickTab(session.page); },
       [&] {
         return frame->GetTitle() == title(project) && browser->List()->IsEnabled() &&
                frame->ActivePageView() == session.window && placed(left + 150)();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    row.change();
    const bool shown = WaitUntil(row.shown, 5000);
    EXPECT_TRUE(shown) << row.source << " -> " << row.listeners << ": Left " << button->Left << ", the grid's cell \""
                       << gridLeft() << "\", the page " << (pageShownAsPainted() ? "as painted" : "stale")
                       << ", title \"" << frame->GetTitle() << "\", the browser "
                       << (browser->List()->IsEnabled() ? "offering" : "greyed");
    PumpUntilIdle();
  }
}

}  // namespace
}  // namespace qvguitest
