// The project tree's "Workspace Search" as the designer uses it: the
// project's menu opens the dialog, a name typed and OK pressed, and the
// matching page shown bold in the tree; a search that finds nothing says so;
// and the developers' theme scan from the same menu.
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvpageview/pageview.h"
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
  // The developers' tools switched on ("QuibToolsActiveFlag").
  void TurnOnDevelopersTools() {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Norvane\\Quorvel(R)\\Settings", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const char active[] = "Active";
    ASSERT_EQ(
        RegSetValueEx(key, "QuibToolsActiveFlag", 0, REG_SZ, reinterpret_cast<const BYTE*>(active), sizeof active),
        ERROR_SUCCESS);
    RegCloseKey(key);
    shell->ReadQuibToolsFlag();
    ASSERT_TRUE(shell->IsDeveloperTools());
  }
  // The next menu of the item: down to "Quib's Tools", right into it, down
  // to the entry of that label, Enter.
  void ChooseDevelopersTool(TreeItem item, const char* label) {
    auto pending = std::make_shared<bool>(true);
    tree->Bind(wxEVT_MENU_OPEN, [this, pending, item, label](wxMenuEvent& event) {
      event.Skip();
      if (!*pending) return;
      *pending = false;
      int steps = 0, inside = 0;
      for (const qv::windows::CTreeMenuEntry& entry : model->BuildContextMenu(item)) {
        if (entry.IsSeparator() || entry.IsGrayed()) continue;
        ++steps;
        if (entry.text != "Quib's Tools") continue;
        for (const qv::windows::CTreeMenuEntry& tool : entry.children) {
          if (tool.text == label) break;
          if (!tool.IsSeparator() && !tool.IsGrayed()) ++inside;
        }
        break;
      }
      for (int i = 0; i < steps; ++i) m_sim.Char(WXK_DOWN);
      m_sim.Char(WXK_RIGHT);
      for (int i = 0; i < inside; ++i) m_sim.Char(WXK_DOWN);
      m_sim.Char(WXK_RETURN);
    });
  }
  void OpenMenuOf(TreeItem item) {
    ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(item)));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  }
};

TEST_F(WorkspaceSearchTest, ANameTypedInTheSearchShowsItsPageBoldAndNothingFoundIsSaid) {
  OpenDemoInTree();
  const TreeItem project = model->GetProjectItemOf(demo);
  const TreeItem lights = Find({"Lights"});
  ASSERT_NE(lights, 0);
  ClickItem(project);
  ModalDriver driver(
      {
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
      },
      std::chrono::seconds(30));
  ChooseFromMenu(project, CPrjTreeModel::kCmdSearch);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !Search(); }, 40000)) << driver.StepsTaken();
  ASSERT_TRUE(WaitUntil([&] { return model->IsBold(lights); }));
  EXPECT_FALSE(model->IsBold(Find({"Settings"})));
  Shot("workspace-search-found.png");

  // A name no item has: the designer is told, and no mark is left.
  std::vector<std::string> told;
  const shelltest::ScopedAnswer answering(answer, [&](const qv::ui::MessageBoxRequest& request) {
    told.push_back(request.text.GetString());
    return IDOK;
  });
  ModalDriver again(
      {
          {[&] { return Search() && OnScreen(Search()); },
           [&] { ASSERT_NO_FATAL_FAILURE(TypeName(*Search(), "cellar")); }},
          {[&] { return Search() && Shown<wxTextCtrl>(Search(), "m_name")->GetValue() == "cellar"; },
           [&] { ClickOn(Search()->FindWindow(wxID_OK)); }},
      },
      std::chrono::seconds(30));
  ChooseFromMenu(project, CPrjTreeModel::kCmdSearch);
  ASSERT_TRUE(WaitUntil([&] { return again.Done() && !Search() && !told.empty(); }, 40000)) << again.StepsTaken();
  EXPECT_EQ(told, std::vector<std::string>{"Finished! Nothing found."});
  EXPECT_FALSE(model->IsBold(lights));
}

// With the developers' tools on, the project's menu has "Quib's Tools",
// whose "Scan Theme For Missing Graphics" opens the theme scan on the
// project's panel type; its "Scan" writes the theme's report.
TEST_F(WorkspaceSearchTest, TheDevelopersThemeScanOpensFromTheProjectsMenuAndWritesTheReport) {
  ASSERT_NO_FATAL_FAILURE(TurnOnDevelopersTools());
  HKEY key = nullptr;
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
  OpenDemoInTree();
  // A theme of the demo's panel type in the library.
  ASSERT_TRUE(SaveTheme(demo->GetPanelType()));
  const TreeItem project = model->GetProjectItemOf(demo);
  ClickItem(project);
  ChooseDevelopersTool(project, "Scan Theme For Missing Graphics");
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
      return std::filesystem::exists(
          File(std::string("program/ThemeMissingGraphics/") + demo->GetPanelType().GetString() + "/Blue.txt"));
    });
    Click(dialog.FindWindow(wxID_OK));
  });
  OpenMenuOf(project);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Scan Theme"); }, 20000)) << Said();
  EXPECT_TRUE(listed);
  EXPECT_TRUE(reported);
}

// The developers' "Search Objects For Missing Style" from the same menu
// lists the project's objects whose theme style is "None"; the row chosen
// opens the object's page with it selected.
TEST_F(WorkspaceSearchTest, TheDevelopersStyleSearchListsAnObjectWithoutStyleAndShowsItOnItsPage) {
  ASSERT_NO_FATAL_FAILURE(TurnOnDevelopersTools());
  OpenDemoInTree();
  ASSERT_TRUE(SaveTheme(demo->GetPanelType()));
  ASSERT_TRUE(demo->GetThemeMgr()->LoadProjectTheme("Blue"));
  // A button of the first page, its style taken away.
  CPrjItem* page = nullptr;
  CPrjDocIterator pages(demo);
  for (CPrjItem* walk = pages.GetFirstPage(); walk && !page; walk = pages.GetNextPage())
    if (!walk->IsSubpage() && !walk->IsPageGroup() && !walk->IsSoundManagerPage()) page = walk;
  ASSERT_NE(page, nullptr);
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 40, 300, 180, 360);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  button->m_strThemeStyle = "None";
  for (CDrawObjPropState* state : {button->GetInactivePropState(0), button->GetActivePropState(0)})
    if (state) state->SetStyleName("None");
  if (CDrawObjPropState* shown = button->GetInactivePropState(0)) shown->SetText("Porch");
  const TreeItem project = model->GetProjectItemOf(demo);
  ClickItem(project);
  ChooseDevelopersTool(project, "Search Objects For Missing Style");
  int row = -1;
  CPageView* selectedIn = nullptr;
  DialogHand hand("Objects Missing Style", [&](wxDialog& dialog) {
    auto* list = Shown<wxListCtrl>(&dialog, "m_list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetColumnCount(), 4);
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(1, header);
    EXPECT_EQ(header.GetText(), "Page Name");
    for (long i = 0; i < list->GetItemCount() && row < 0; ++i)
      if (list->GetItemText(i, 3) == "Porch" && list->GetItemText(i, 1) == wxString(page->GetPageName().GetString()))
        row = static_cast<int>(i);
    ASSERT_GE(row, 0) << page->GetPageName().GetString();
    EXPECT_EQ(list->GetItemText(row, 2), "Button");
    // A click on the row, as the designer picks it, scrolled into sight.
    list->EnsureVisible(row);
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] {
      return list->GetItemRect(row, rect) && rect.GetTop() >= 0 && rect.GetBottom() < list->GetClientSize().y;
    }));
    // The rows are drawn by the list's own inner window.
    const wxPoint screen = list->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    wxWindow* rows = wxFindWindowAtPoint(screen);
    ASSERT_TRUE(rows && (rows == list || rows->GetParent() == list));
    ASSERT_TRUE(m_mouse.MoveTo(rows, rows->ScreenToClient(screen)));
    m_sim.MouseClick();
    ASSERT_TRUE(WaitUntil([&] { return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
    Shoot(dialog, "objects-missing-style.png");
    ASSERT_TRUE(WaitUntil([&] {
      auto* view = dynamic_cast<CPageView*>(page->GetView());
      if (view && view->IsSelected(button)) selectedIn = view;
      return selectedIn != nullptr;
    }));
    Click(dialog.FindWindow(wxID_OK));
  });
  OpenMenuOf(project);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Objects Missing Style"); }, 30000)) << Said();
  ASSERT_NE(selectedIn, nullptr);
  EXPECT_EQ(demo->GetActivePageItem(), page);
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "objects-missing-style-selected.png"), "");
}

}  // namespace
