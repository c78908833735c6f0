// The project tree's "Workspace Search" as the designer uses it: the
// project's menu opens the dialog, a name typed and OK pressed, and the
// matching page shown bold in the tree; a search that finds nothing says so;
// and the developers' theme scan from the same menu.
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "qvsettings/registry.h"

#include "objectdialog_driver.h"
#include "projecttree_user.h"

namespace {

using namespace qvguitest;

class WorkspaceSearchTest : public ProjectTreeUserTest {
 protected:
  static wxDialog* Search() { return ShownDialog("Workspace Search"); }
  // Types into the dialog's name box as the keyboard does.
  void TypeName(wxDialog& dialog, const char* text) {
    auto* box = Shown<wxTextCtrl>(&dialog, "m_name");
    ASSERT_NE(box, nullptr);
    box->SetFocus();
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text(text);
  }
};

TEST_F(WorkspaceSearchTest, ANameTypedInTheSearchShowsItsPageBoldAndNothingFoundIsSaid) {
  OpenDemoInTree();
  const TreeItem project = model->GetProjectItemOf(demo);
  const TreeItem lights = Find({"Lights"});
  ASSERT_NE(lights, 0);
  ClickItem(project);
  ModalDriver driver({
      {[&] { return Search() && OnScreen(Search()); },
       [&] {
         wxDialog& dialog = *Search();
         ASSERT_NO_FATAL_FAILURE(TypeName(dialog, "LIGHT"));
       }},
      {[&] { return Search() && Shown<wxTextCtrl>(Search(), "m_name")->GetValue() == "LIGHT"; },
       [&] {
         Shoot(*Search(), "workspace-search.png");
         ClickOn(Search()->FindWindow(wxID_OK));
       }},
  }, std::chrono::seconds(30));
  ChooseFromMenu(project, CPrjTreeModel::kCmdSearch);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Search(); }, 40000)) << driver.StepsTaken();
  ASSERT_TRUE(WaitUntil([&] { return model->IsBold(lights); }));
  EXPECT_FALSE(model->IsBold(Find({"Settings"})));
  Shot("workspace-search-found.png");

  // A name no item has: the designer is told, and no mark is left.
  std::vector<std::string> told;
  answer = [&](const qv::ui::MessageBoxRequest& request) {
    told.push_back(request.text.GetString());
    return IDOK;
  };
  ModalDriver again({
      {[&] { return Search() && OnScreen(Search()); },
       [&] { ASSERT_NO_FATAL_FAILURE(TypeName(*Search(), "cellar")); }},
      {[&] { return Search() && Shown<wxTextCtrl>(Search(), "m_name")->GetValue() == "cellar"; },
       [&] { ClickOn(Search()->FindWindow(wxID_OK)); }},
  }, std::chrono::seconds(30));
  ChooseFromMenu(project, CPrjTreeModel::kCmdSearch);
  ASSERT_TRUE(WaitUntil([&] { return again.Done() && !Search() && !told.empty(); }, 40000)) << again.StepsTaken();
  EXPECT_EQ(told, std::vector<std::string>{"Finished! Nothing found."});
  EXPECT_FALSE(model->IsBold(lights));
}

// With the developers' tools on, the project's menu has "Quib's Tools",
// whose "Scan Theme For Missing Graphics" opens the theme scan on the
// project's panel type; its "Scan" writes the theme's report.
TEST_F(WorkspaceSearchTest, TheDevelopersThemeScanOpensFromTheProjectsMenuAndWritesTheReport) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Norvane\\Quorvel(R)\\Settings", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char active[] = "Active";
  ASSERT_EQ(RegSetValueEx(key, "QuibToolsActiveFlag", 0, REG_SZ, reinterpret_cast<const BYTE*>(active), sizeof active),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // The reports go beside the program's folder.
  const CString program = Path("program/Quorvel");
  std::filesystem::create_directories(File("program/Quorvel"));
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Quorvel", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "Quorvel Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(program.GetString()),
                          static_cast<DWORD>(program.GetLength() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  shell->ReadQuibToolsFlag();
  ASSERT_TRUE(shell->IsDeveloperTools());
  OpenDemoInTree();
  // A theme of the demo's panel type in the library.
  ASSERT_TRUE(SaveTheme(demo->GetPanelType()));
  const TreeItem project = model->GetProjectItemOf(demo);
  ClickItem(project);
  // The submenu: down to it, right into it, Enter on its entry.
  auto pending = std::make_shared<bool>(true);
  tree->Bind(wxEVT_MENU_OPEN, [this, pending, project](wxMenuEvent& event) {
    event.Skip();
    if (!*pending) return;
    *pending = false;
    int steps = 0;
    for (const qv::windows::CTreeMenuEntry& entry : model->BuildContextMenu(project)) {
      if (entry.IsSeparator() || entry.IsGrayed()) continue;
      ++steps;
      if (entry.text == "Quib's Tools") break;
    }
    for (int i = 0; i < steps; ++i) m_sim.Char(WXK_DOWN);
    m_sim.Char(WXK_RIGHT);
    m_sim.Char(WXK_RETURN);
  });
  bool listed = false, reported = false;
  DialogHand hand("Scan Theme", [&](wxDialog& dialog) {
    auto* types = Shown<wxChoice>(&dialog, "m_panelType");
    auto* themes = Shown<wxChoice>(&dialog, "m_theme");
    ASSERT_TRUE(types && themes);
    listed = types->GetStringSelection() == wxString(demo->GetPanelType().GetString()) &&
             themes->FindString("Blue") != wxNOT_FOUND && themes->GetString(0) == "None";
    Pick(themes, "Blue");
    Shoot(dialog, "scan-theme.png");
    Click(dialog.FindWindow("m_scanTheme"));
    reported = WaitUntil([&] {
      return std::filesystem::exists(File(std::string("program/ThemeMissingGraphics/") +
                                          demo->GetPanelType().GetString() + "/Blue.txt"));
    });
    Click(dialog.FindWindow(wxID_OK));
  });
  ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(project)));
  m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Scan Theme"); }, 20000)) << Said();
  EXPECT_TRUE(listed);
  EXPECT_TRUE(reported);
}

}  // namespace
