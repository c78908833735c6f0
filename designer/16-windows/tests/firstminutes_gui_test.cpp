// A new user's first minutes with the program, under a display: a new
// project named in its dialog (and what Create says when something is
// missing), its pages, the first-page question on saving, the recent
// projects of the File menu, the page a project opened with the File menu
// shows, and a page clicked in the project tree.
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvshell/shell.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/workspacebar.h"
#include "qvpageview/pageview.h"
#include "qvpageview/viewcommands.h"
#include "qvmodel/drawobj.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/projectdialogs.h"
#include "menubar_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;

class FirstMinutes : public SyntheticUserTest {
 protected:
  // File > New Project: the project named in the folder, on the panel.
  CPrjDoc* NewProject(const std::string& folder, const char* name, const char* panel, const char* picture) {
    fs::create_directories(folder);
    DialogHand hand(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
      Child<wxTextCtrl>(dialog, "m_folder")->SetValue(folder);
      Type(Child<wxTextCtrl>(dialog, "m_fileName"), name);
      Pick(Child<wxChoice>(dialog, "m_panelType"), panel);
      if (picture) Shoot(dialog, picture);
      Click(dialog.FindWindow(wxID_OK));
    });
    CPrjDoc* before = shell->GetActiveDocument();
    Choose(cmd::kNew);
    EXPECT_TRUE(WaitUntil(
        [&] { return hand.Seen() && shell->GetActiveDocument() && shell->GetActiveDocument() != before; }, 10000))
        << Said();
    return shell->GetActiveDocument() != before ? shell->GetActiveDocument() : nullptr;
  }
  // Project > New Page: the page named in its dialog.
  CPrjItem* NewPage(CPrjDoc& project, const char* name) {
    DialogHand hand("Enter New Page Name", [&](wxDialog& dialog) {
      Type(Child<wxTextCtrl>(dialog, "m_name"), name);
      Click(dialog.FindWindow(wxID_OK));
    });
    Choose(cmd::kNewPage);
    EXPECT_TRUE(WaitUntil([&] { return hand.Seen() && project.FindPageByName(name); }, 10000)) << Said();
    return project.FindPageByName(name);
  }
  // The File menu's text of the recent project n (1 to 5).
  std::string RecentEntry(UINT n) {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxMenuItem* item = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(cmd::kFirstRecentFile + n - 1));
    return item ? item->GetItemLabelText().utf8_string() : std::string();
  }
};

// Create with something missing or wrong says what, and the dialog stays
// with what was typed; the last row is created.
TEST_F(FirstMinutes, CreateInTheNewProjectDialogSaysWhatIsMissing) {
  MakeFrame();
  frame->Raise();
  fs::create_directories(File("work"));
  struct Case {
    std::string folder;
    const char* name;
    const char* said;  // the start of the message; null: created
  };
  const std::vector<Case> cases = {
      {File("work"), "", "Please enter a name for the new project."},
      {File("work"), "   ", "Please enter a name for the new project."},
      {"", "Lobby", "Please enter the folder to create the new project in."},
      {File("missing/folder"), "Lobby", "Invalid file path entered - "},
      {File("work"), "Lo|bby", "A project name cannot contain any of the following characters"},
      {File("work"), "Lobby", nullptr},
  };
  size_t row = 0;
  wxString offered;
  DialogHand hand(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    // No project made yet: the dialog offers a folder that is there.
    offered = Child<wxTextCtrl>(dialog, "m_folder")->GetValue();
    for (; row < cases.size(); ++row) {
      const Case& c = cases[row];
      SCOPED_TRACE(row);
      Child<wxTextCtrl>(dialog, "m_folder")->SetValue(c.folder);
      Child<wxTextCtrl>(dialog, "m_fileName")->SetValue(c.name);
      const size_t before = messages.size();
      if (row == 2) Shoot(dialog, "first-minutes-1-new-project-no-folder.png");
      Click(dialog.FindWindow(wxID_OK));
      if (!c.said) return;
      ASSERT_TRUE(WaitUntil([&] { return messages.size() == before + 1; })) << Said();
      EXPECT_EQ(messages.back().rfind(c.said, 0), 0u) << messages.back();
      EXPECT_TRUE(dialog.IsShown());
      EXPECT_EQ(Child<wxTextCtrl>(dialog, "m_fileName")->GetValue(), c.name);
    }
  });
  Choose(cmd::kNew);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && shell->GetActiveDocument(); }, 10000)) << Said();
  EXPECT_EQ(row, cases.size() - 1);
  EXPECT_FALSE(offered.empty());
  EXPECT_TRUE(fs::is_directory(offered.utf8_string())) << offered;
  EXPECT_EQ(CString(shell->GetActiveDocument()->GetProjectFilePath()), Path("work/Lobby.qvp"));
}

// In the new-project dialog: letters typed into the panel-type list pick
// the first type that begins with them; the folder button opens the
// folder chooser on the folder typed in the box (or the nearest one above
// it that is there), and a folder chosen there comes back into the box.
TEST_F(FirstMinutes, ThePanelTypeListFindsTypedLettersAndTheFolderChooserStartsAtTheTypedFolder) {
  MakeFrame();
  frame->Raise();
  fs::create_directories(File("work/Lobby"));
  fs::create_directories(File("elsewhere"));
  struct Typed {
    const char* keys;
    const char* begins;  // what the chosen type begins with
  };
  const std::vector<Typed> table = {{"qlt-6", "QLT-6"}, {"zdlx-5", "ZDLX-5"}, {"qlt-5", "QLT-5"}};
  std::vector<std::string> chosen;
  std::string typedShownIn, nearestShownIn, folderAfter;
  DialogHand hand(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    auto* panels = Child<wxChoice>(dialog, "m_panelType");
    ASSERT_NE(panels, nullptr);
    // Every panel type of the device database but the two handheld remotes
    // kept out of new-project lists, in order of their names (any case).
    const std::vector<std::string> listed = {
        "FENNIK-PHONE", "FENNIK-PHONE-108", "GRN-500",        "GRN-700",   "HMDX-10",     "HMDX-12",      "HMDX-15-CH",
        "HMDX-15-XGK",  "HMDX-17-CH",       "HMDX-17-XGK",    "HMDX-4SM",  "HMDX-4SMD",   "HMDX-4X",      "HMDX-4XG",
        "HMDX-8L",      "HMDX-8X",          "HMDX-9",         "HMDX-9L",   "HMDX-ZGN-CH", "HMDX-ZGN-XGK", "Norvane App",
        "ODN",          "ODN-2-MSO",        "ODN-2-MSO-2007", "ODN-2_1GB", "OPLU",        "OSD-300",      "PELIX-UI",
        "PELIX-UI-WEB", "QLT-4500",         "QLT-5000",       "QLT-6000",  "QLT-6IR",     "QLT-6X",       "QLT-ZGN",
        "QV-3500",      "QVS-300",          "RMT-500",        "RTP-1000",  "TPS-100",     "TPS-1200",     "TPS-500",
        "TPS-700",      "TPS-740",          "TPS-760",        "TPS-770",   "TPX-430",     "VELKOR",       "WEB-200",
        "ZBK-2",        "ZDLX-2",           "ZDLX-4",         "ZDLX-5",    "ZDLX-6",      "ZFT-3000",     "ZKT-10W",
        "ZKT-13G",      "ZLT-1000C",        "ZLT-500C",       "ZRV-4",     "ZRV-4DI",     "ZRVHD"};
    std::vector<std::string> shown;
    for (unsigned i = 0; i < panels->GetCount(); ++i) shown.push_back(panels->GetString(i).utf8_string());
    EXPECT_EQ(shown, listed);
    for (const Typed& row : table) {
      // The keyboard comes to the list anew: each row is a search of its
      // own.
      Child<wxTextCtrl>(dialog, "m_fileName")->SetFocus();
      ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == Child<wxTextCtrl>(dialog, "m_fileName"); }));
      panels->SetFocus();
      ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == panels; }));
      m_sim.Text(row.keys);
      WaitUntil([&] { return panels->GetStringSelection().Upper().StartsWith(row.begins); }, 3000);
      chosen.push_back(panels->GetStringSelection().utf8_string());
    }
    Shoot(dialog, "first-minutes-7-panel-type-typed.png");
    auto* folder = Child<wxTextCtrl>(dialog, "m_folder");
    auto* browse = dialog.FindWindow("m_browse");
    ASSERT_NE(browse, nullptr);
    // A folder that is there: the chooser shows it (Enter chooses the
    // folder shown).
    folder->SetValue(File("work/Lobby"));
    {
      FileDialogHand chooser("Select New Folder", [&](const XWindowPlace& place) {
        EXPECT_TRUE(WaitUntil([&] { return HasXFocus(place.id); }, 5000));
        KeepShot(SettledShot(place.rect), "first-minutes-8-folder-chooser-at-typed-folder.png");
        wxUIActionSimulator& keys = m_sim;
        keys.Char(WXK_ESCAPE);
      });
      Click(browse);
      EXPECT_TRUE(chooser.Seen());
    }
    EXPECT_EQ(folder->GetValue(), File("work/Lobby"));
    // A folder not made yet: the chooser opens on the one above it; a
    // folder typed into its location box comes back into the dialog's box.
    folder->SetValue(File("work/Lobby/New Wing"));
    {
      auto chooser =
          ChooseFolder("Select New Folder", File("elsewhere"), "first-minutes-9-folder-chooser-typed-path.png");
      Click(browse);
      EXPECT_TRUE(chooser->Seen());
    }
    folderAfter = folder->GetValue().utf8_string();
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kNew);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog(qv::windows::CNewProjectModel::kTitle); }, 60000));
  ASSERT_EQ(chosen.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(chosen[i].rfind(table[i].begins, 0), 0u) << table[i].keys << ": " << chosen[i];
  EXPECT_EQ(folderAfter, File("elsewhere"));
}

// The recent projects of the File menu follow New (once saved), Save,
// Save As and Close, not Open alone.
TEST_F(FirstMinutes, TheRecentProjectsFollowSaveSaveAsAndClose) {
  MakeFrame();
  frame->Raise();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  CPrjDoc* lobby = NewProject(File("work"), "Lobby", "QLT-5000", nullptr);
  ASSERT_NE(lobby, nullptr);
  NewPage(*lobby, "Main");
  // Save: the new project's file is now there, and heads the list.
  Choose(cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(File("work/Lobby.qvp")); })) << Said();
  EXPECT_EQ(RecentEntry(1), "1 " + File("work/Lobby.qvp"));
  // Save As: the copy heads the list, the project before it second.
  DialogHand saveAs("Save Project As...", [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_fileName")->SetValue("Lobby Copy.qvp");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kSaveAs);
  ASSERT_TRUE(WaitUntil([&] { return saveAs.Seen() && fs::exists(File("work/Lobby Copy.qvp")); })) << Said();
  EXPECT_EQ(RecentEntry(1), "1 " + File("work/Lobby Copy.qvp"));
  EXPECT_EQ(RecentEntry(2), "2 " + File("work/Lobby.qvp"));
  // The copy is the project open now.
  CPrjDoc* copy = shell->GetActiveDocument();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(CString(copy->GetProjectFilePath()), Path("work/Lobby Copy.qvp"));
  // Another project made and saved, then the first closed: it comes back
  // to the top.
  CPrjDoc* hall = NewProject(File("work"), "Hall", "QLT-5000", nullptr);
  ASSERT_NE(hall, nullptr);
  NewPage(*hall, "Main");
  Choose(cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(File("work/Hall.qvp")); })) << Said();
  EXPECT_EQ(RecentEntry(1), "1 " + File("work/Hall.qvp"));
  shell->SetActiveDocument(copy, TRUE, TRUE);
  Choose(cmd::kClose);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().size() == 1; })) << Said();
  EXPECT_EQ(RecentEntry(1), "1 " + File("work/Lobby Copy.qvp"));
  EXPECT_EQ(RecentEntry(2), "2 " + File("work/Hall.qvp"));
}

// Saving a project with pages but no first page asks; "No, let me go
// back" ends the save without a word, "OK" marks the page made first
// (not the first by name) and saves.
TEST_F(FirstMinutes, TheFirstPageQuestionOnSavingGoesBackOrMarksThePageMadeFirst) {
  MakeFrame();
  frame->Raise();
  CPrjDoc* project = NewProject(File("work"), "Tower", "QLT-5000", nullptr);
  ASSERT_NE(project, nullptr);
  NewPage(*project, "Zulu");
  NewPage(*project, "Alpha");
  project->SetFirstPage(CString(), FALSE);
  ASSERT_TRUE(project->GetFirstPageName().IsEmpty());
  std::vector<wxString> asked;
  for (const int button : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(button);
    const size_t saidBefore = messages.size();
    DialogHand question("No Page Marked As First", [&](wxDialog& dialog) {
      asked.push_back(dialog.GetTitle());
      if (button == wxID_CANCEL) Shoot(dialog, "first-minutes-3-no-page-marked-as-first.png");
      Click(dialog.FindWindow(button));
    });
    Choose(cmd::kSave);
    ASSERT_TRUE(WaitUntil([&] { return question.Seen() && !ShownDialog("No Page Marked As First"); })) << Said();
    PumpUntilIdle();
    EXPECT_EQ(messages.size(), saidBefore) << Said();
    if (button == wxID_CANCEL) {
      EXPECT_FALSE(fs::exists(File("work/Tower.qvp")));
      EXPECT_TRUE(project->GetFirstPageName().IsEmpty());
    } else {
      EXPECT_TRUE(fs::exists(File("work/Tower.qvp")));
      EXPECT_EQ(project->GetFirstPageName(), "Zulu");
    }
  }
  EXPECT_EQ(asked.size(), 2u);
  // Opened again from its file, with its first page unmarked: the page
  // made first is still the one marked.
  const CString path = project->GetProjectFilePath();
  project->SetFirstPage(CString(), FALSE);
  project->SetProjectModified(FALSE, TRUE);
  Choose(cmd::kClose);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().empty(); })) << Said();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* again = shell->GetLastOpenedDocument();
  ASSERT_NE(again, nullptr);
  again->SetFirstPage(CString(), FALSE);
  DialogHand question("No Page Marked As First", [&](wxDialog& dialog) { Click(dialog.FindWindow(wxID_OK)); });
  Choose(cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return question.Seen() && !ShownDialog("No Page Marked As First"); })) << Said();
  EXPECT_EQ(again->GetFirstPageName(), "Zulu");
}

// The demo opened with File > Open shows its first page on top, not the
// panel's small bar whose tab comes first; that page's tab is the one
// chosen in the tab row.
TEST_F(FirstMinutes, AProjectOpenedWithTheFileMenuShowsItsFirstPage) {
  MakeFrame();
  SizeFrame(1280, 900);
  frame->Raise();
  const CString path = WriteDemoProject("projects/demo.qvp");
  {
    std::unique_ptr<FileDialogHand> files = ChooseFile("Open", path.GetString(), nullptr);
    Choose(cmd::kOpen);
    ASSERT_TRUE(WaitUntil([&] { return files->Seen() && shell->GetLastOpenedDocument(); }, 20000)) << Said();
  }
  CPrjDoc* demo = shell->GetLastOpenedDocument();
  ASSERT_NE(demo, nullptr);
  GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
  CPrjItem* first = demo->FindPageByName(demo->GetFirstPageName());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetPageName(), "Main");
  // The panel's bar is the project's first tab.
  const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(demo);
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages.front()->GetPageName(), "System Bar");
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Page(), first) << window->Page()->GetPageName().GetString();
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(notebook->GetSelection(), FindTab(frame, first));
  EXPECT_EQ(notebook->GetPageText(static_cast<size_t>(notebook->GetSelection())), "Main");
  WaitUntilShownAsPainted(window, *window->View());
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "first-minutes-0-opened-on-first-page.png"), "");

  // A second project opened after it: its first page comes up, its tab
  // shown in the tab row though the row has no room for all the tabs.
  const CString other = WriteDemoProject("projects/other.qvp");
  {
    std::unique_ptr<FileDialogHand> files = ChooseFile("Open", other.GetString(), nullptr);
    Choose(cmd::kOpen);
    ASSERT_TRUE(WaitUntil([&] { return files->Seen() && shell->GetLastOpenedDocument() != demo; }, 20000)) << Said();
  }
  CPrjDoc* second = shell->GetLastOpenedDocument();
  ASSERT_NE(second, nullptr);
  CPrjItem* secondFirst = second->FindPageByName("Main");
  ASSERT_NE(secondFirst, nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() && frame->ActivePageView()->Page() == secondFirst &&
           OnScreen(frame->ActivePageView());
  }));
  PumpUntilIdle();
  EXPECT_TRUE(TabPlace(secondFirst).has_value()) << "the tab on top is not in the tab row";
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "first-minutes-0-second-project-opened.png"), "");
}

// A page clicked once in the project tree of a project opened again comes
// up, and the property grid shows its properties.
TEST_F(FirstMinutes, APageClickedOnceInTheTreeComesUpWithItsProperties) {
  MakeFrame();
  SizeFrame(1280, 900);
  frame->Raise();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  CPrjDoc* project = NewProject(File("work"), "Suite", "QLT-5000", "first-minutes-4-new-project.png");
  ASSERT_NE(project, nullptr);
  NewPage(*project, "Entrance");
  NewPage(*project, "Bedroom");
  project->SetFirstPage("Entrance", FALSE);
  Choose(cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(File("work/Suite.qvp")); })) << Said();
  Choose(cmd::kClose);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().empty(); })) << Said();
  ASSERT_EQ(shell->OpenProjectFile(Path("work/Suite.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* reopened = shell->GetLastOpenedDocument();
  ASSERT_NE(reopened, nullptr);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "first-minutes-5-opened-again.png"), "");

  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  CPrjItem* bedroom = reopened->FindPageByName("Bedroom");
  ASSERT_NE(bedroom, nullptr);
  ClickInTree(bedroom);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  EXPECT_TRUE(WaitUntil(
      [&] { return bedroom->GetPropertyTree() && grid->Rows().GetRootProperty() == bedroom->GetPropertyTree(); }));
  PumpUntilIdle();
  ASSERT_GT(grid->Rows().GetRowCount(), 0);
  EXPECT_EQ(grid->Rows().Rows()[0].name, "Bedroom");
  ASSERT_NE(static_cast<wxPropertyGridInterface*>(grid)->GetFirst(wxPG_ITERATE_ALL), nullptr);
  EXPECT_EQ(static_cast<wxPropertyGridInterface*>(grid)->GetFirst(wxPG_ITERATE_ALL)->GetLabel(), "Bedroom");
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "first-minutes-6-page-clicked-in-tree.png"), "");
}

// A new project on the wall panel has the panel's system bar: the project
// tree lists it first in the popup windows' branch, with the system
// bar's picture, and it cannot be deleted there.
TEST_F(FirstMinutes, ANewProjectsSystemBarIsListedFirstAmongThePopupWindowsAndStaysThere) {
  MakeFrame();
  SizeFrame(1280, 900);
  frame->Raise();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CPrjDoc* project = NewProject(File("work"), "Tower", "QLT-5000", nullptr);
  ASSERT_NE(project, nullptr);
  NewPage(*project, "Lobby");
  CPrjItem* bar = project->FindPageByName("System Bar");
  ASSERT_NE(bar, nullptr) << "the wall panel's new project has no system bar";
  ClickInTree(bar);
  qv::windows::CPrjTreeModel& model = frame->GetWorkspaceBar()->ProjectModel();
  const qv::windows::TreeItem barItem = model.GetPageItem(bar);
  const qv::windows::TreeItem branch = model.GetParent(barItem);
  EXPECT_EQ(model.GetText(branch), "Popup Windows");
  EXPECT_TRUE(model.GetImage(branch) == qv::windows::CPrjTreeModel::kImagePopupBranch ||
              model.GetImage(branch) == qv::windows::CPrjTreeModel::kImagePopupBranchOpen);
  ASSERT_FALSE(model.GetChildren(branch).empty());
  EXPECT_EQ(model.GetChildren(branch).front(), barItem);
  EXPECT_EQ(model.GetImage(barItem), qv::windows::CPrjTreeModel::kImageSystemBar);
  qv::windows::CWorkspaceTree* tree = frame->GetWorkspaceBar()->ProjectTree();
  const wxTreeItemId shownBar = tree->ItemOf(barItem);
  ASSERT_TRUE(shownBar.IsOk());
  EXPECT_EQ(tree->GetItemText(shownBar), "System Bar");
  wxTreeItemIdValue cookie;
  EXPECT_EQ(tree->GetFirstChild(tree->GetItemParent(shownBar), cookie), shownBar);
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "first-minutes-7-system-bar-listed-first.png"), "");

  // The panel's bar is no page to delete: Delete is refused, and the bar
  // stays first in its branch.
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return Said().find("Invalid Selection!") != std::string::npos; })) << Said();
  EXPECT_EQ(project->FindPageByName("System Bar"), bar);
  EXPECT_EQ(model.GetChildren(model.GetParent(model.GetPageItem(bar))).front(), model.GetPageItem(bar));
}

}  // namespace

namespace {

using MenuCommands = FirstMinutes;

// Commands of the menus, each chosen from its menu on the demo, and what
// each does: Help and its contents open the program's own pages, List
// Subpages shows the page's references, the Depth entries of the Layout
// menu move the object clicked, New Folder names a folder of the project.
// Print Preview and the page-layout rotation stay greyed on a page of
// this panel (the one is for character pages, the other for rich pages).
TEST_F(MenuCommands, EachCommandChosenFromItsMenuDoesWhatItSays) {
  fs::copy(QV_SOURCE_ROOT "/data/help", File("data/help"), fs::copy_options::recursive);
  const std::string pages = "file://" + fs::canonical(File("data/help")).string() + "/";
  MakeFrame();
  SizeFrame(1280, 900);
  frame->Raise();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  // The demo's main page, which shows a subpage.
  qv::windows::CPageViewWindow* window = ShowOpenedPage("Main");
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();

  // Help > Help... and Help > Contents.
  for (UINT id : {cmd::kHelp, cmd::kHelpContents}) {
    const size_t before = opened.size();
    Choose(id);
    ASSERT_TRUE(WaitUntil([&] { return opened.size() == before + 1; })) << id;
    EXPECT_EQ(opened.back().rfind(pages, 0), 0u) << opened.back();
    EXPECT_TRUE(fs::exists(opened.back().substr(
        7, opened.back().find('#') == std::string::npos ? std::string::npos : opened.back().find('#') - 7)))
        << opened.back();
  }

  // Display > List Subpages...: the page's references, each shown or not.
  bool listed = false;
  DialogHand references("Subpage References", [&](wxDialog& dialog) {
    auto* list = Child<wxListBox>(dialog, "m_list");
    listed = list && list->GetCount() > 0 && list->GetString(0).StartsWith("(Visible) ");
    Shoot(dialog, "menu-commands-1-list-subpages.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(qv::views::kCmdListSubpages);
  ASSERT_TRUE(WaitUntil([&] { return references.Seen() && !ShownDialog("Subpage References"); }));
  EXPECT_TRUE(listed);

  // Layout > Depth: the object clicked goes to the back, up one level, to
  // the front and down one level; each is one step of Undo.
  const std::vector<CDrawObj*> objects = view->GetPageObjects();
  ASSERT_GE(objects.size(), 3u);
  // An object in the middle of the order, and a point of it that no
  // object in front of it covers (a click there picks it).
  CDrawObj* object = nullptr;
  CPoint at;
  for (size_t i = 1; !object && i + 1 < objects.size(); ++i) {
    if (objects[i]->GetClassID() == 35) continue;
    const CRect rect = objects[i]->GetPosition();
    for (int y = rect.top + 2; !object && y < rect.bottom - 2; y += 3)
      for (int x = rect.left + 2; !object && x < rect.right - 2; x += 3) {
        bool covered = false;
        for (size_t j = i + 1; j < objects.size(); ++j)
          if (objects[j]->GetPosition().PtInRect(CPoint(x, y))) covered = true;
        if (!covered) {
          object = objects[i];
          at = CPoint(x, y);
        }
      }
  }
  ASSERT_NE(object, nullptr);
  {
    CPoint client = at;
    view->DocToClient(client);
    ClickTool("DrawingTools", qv::views::kCmdToolSelect);
    Click(window, wxPoint(client.x, client.y));
  }
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects() == std::vector<CDrawObj*>{object}; }));
  auto place = [&] {
    const std::vector<CDrawObj*> now = view->GetPageObjects();
    return static_cast<int>(std::find(now.begin(), now.end(), object) - now.begin());
  };
  const int last = static_cast<int>(objects.size()) - 1;
  struct Step {
    UINT id;
    int place;  // -1: the last
  };
  for (const Step& step : std::vector<Step>{{qv::views::kCmdMoveToBack, 0},
                                            {qv::views::kCmdMoveForward, 1},
                                            {qv::views::kCmdMoveToFront, -1},
                                            {qv::views::kCmdMoveBackward, last - 1}}) {
    SCOPED_TRACE(step.id);
    Choose(step.id);
    const int wanted = step.place < 0 ? last : step.place;
    EXPECT_TRUE(WaitUntil([&] { return place() == wanted; })) << place();
  }
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "menu-commands-2-depth.png"), "");
  Choose(cmd::kUndo);
  EXPECT_TRUE(WaitUntil([&] { return place() == last; })) << place();

  // Print Preview is offered as Print is; Rotate Page/Subpage Layout is
  // greyed here.
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (UINT id : {cmd::kPrint, cmd::kPrintPreview}) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(id));
    ASSERT_NE(item, nullptr) << id;
    EXPECT_TRUE(item->IsEnabled()) << item->GetItemLabelText();
  }
  for (UINT id : {cmd::kRotateLayout, cmd::kResetRotatedLayout}) {
    wxMenuItem* item = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(id));
    ASSERT_NE(item, nullptr) << id;
    EXPECT_FALSE(item->IsEnabled()) << item->GetItemLabelText();
  }

  // Project > New Folder with the project picked in the tree: the folder
  // is named in its dialog and shows in the tree.
  qv::windows::CPrjTreeModel& tree = frame->GetWorkspaceBar()->ProjectModel();
  const qv::windows::TreeItem projectItem = tree.GetProjectItemOf(demo);
  ASSERT_NE(projectItem, qv::windows::kNoTreeItem);
  ClickTreeItem(frame->GetWorkspaceBar()->ProjectTree(), wxString::FromUTF8(demo->GetTitle().GetString()));
  ASSERT_TRUE(WaitUntil([&] { return tree.IsSelected(projectItem); }));
  DialogHand folder("Enter New Folder Name", [&](wxDialog& dialog) {
    Type(Child<wxTextCtrl>(dialog, "m_name"), "Upstairs");
    Shoot(dialog, "menu-commands-3-new-folder.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kNewFolder);
  ASSERT_TRUE(WaitUntil([&] {
    if (!folder.Seen()) return false;
    for (qv::windows::TreeItem child : tree.GetChildren(projectItem))
      if (tree.GetText(child).Find("Upstairs") >= 0) return true;
    return false;
  })) << Said();
}

// Project > Preview Project and Tools > Manage Address Book, chosen with
// the mouse through the menu bar. A browser project not yet compiled asks
// to compile it and opens nothing when declined; compiled, its first page
// opens in the desktop's browser. Without the upload tool the address book
// is said to be missing, in a box and in the message log.
TEST_F(MenuCommands, PreviewProjectOpensTheCompiledFirstPageAndTheAddressBookSaysItsToolIsMissing) {
  // The compile's output is the case's own file, written below.
  struct PackageCompile : qv::shell::ICompileDriver {
    BOOL Compile(CPrjDoc&, qv::shell::IOutputWindow&) override { return FALSE; }
    CString CompiledFilePath(CPrjDoc& document) override { return document.GetProjectFilePath() + ".zip"; }
  };
  shell->SetCompileDriver(std::make_unique<PackageCompile>());
  MakeFrame();
  SizeFrame(1280, 900);
  frame->Raise();
  fs::create_directories(File("web"));
  const CString path = Path("web/Lobby.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "WEB-200"));
    ASSERT_NE(made->CreatePageItem("Main", FALSE), nullptr);
    made->SetFirstPage("Main", FALSE);
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  const auto choose = [&](UINT id) {
    WaitForModifiersUp();
    EXPECT_EQ(ChooseFromMenuBar(m_sim, *frame, qv::windows::ToWxId(id)), "");
  };

  // Not compiled: the question, declined, and no page opened.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  messages.clear();
  const size_t before = opened.size();
  choose(cmd::kPreviewProject);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(messages, std::vector<std::string>{"This project has not been compiled. Compile now ?"});
  PumpUntilIdle();
  EXPECT_EQ(opened.size(), before);

  // Compiled, its output newer than the project, with the first page.
  std::ofstream(File("web/Lobby.qvp.zip")) << "compiled";
  fs::create_directories(File("web/Lobby.web"));
  std::ofstream(File("web/Lobby.web/Main.html")) << "<html></html>";
  messages.clear();
  choose(cmd::kPreviewProject);
  ASSERT_TRUE(WaitUntil([&] { return opened.size() == before + 1; })) << Said();
  EXPECT_EQ(opened.back(), fs::absolute(File("web/Lobby.web/Main.html")).lexically_normal().string());
  EXPECT_TRUE(messages.empty()) << Said();

  // Tools > Manage Address Book without the upload tool.
  messages.clear();
  choose(cmd::kAddressBook);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(messages, std::vector<std::string>{CQuorvelShell::kAddressBookMissing});
  EXPECT_TRUE(LogHas(CQuorvelShell::kAddressBookMissing)) << Log();
  MovePointerAway();
  wxListBox* log = MessageLogList(*frame);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(log)), "address-book-tool-missing-log.png"), "");
}

}  // namespace
