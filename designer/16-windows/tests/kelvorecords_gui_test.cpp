// Kelvo Graphics records as the designer edits them in the property grid:
// a rich control's quick-edit row, chosen with Ctrl+Q, stays chosen when
// the control is brought up to its edited files from the control
// browser's Update Control; the project's number of themes is refused
// outside one and the installed themes, its row showing the old count; the
// project theme's entry in the theme list is refused, and the project
// theme's own row switches the project, which then compiles.
#include <wx/odcombo.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "controlbrowser_user.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/richpages.h"
#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvcore/paths.h"
#include "qvpropgrid/gridpaint.h"
#include "qvpropgrid/richgridcommands.h"
#include "qvproperties/property.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/treectrlbase.h"

namespace qvguitest {
namespace {

namespace fs = std::filesystem;

class RichQuickEditUse : public ControlBrowserUserTest {
 protected:
  static void Edit(const fs::path& path, const std::string& from, const std::string& to) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    std::ofstream(path) << s;
  }
  static wxTreeItemId Item(wxTreeCtrl* tree, const wxTreeItemId& under, const wxString& text) {
    if (!under.IsOk()) return wxTreeItemId();
    if (tree->GetItemText(under) == text) return under;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(under, cookie); child.IsOk();
         child = tree->GetNextChild(under, cookie))
      if (wxTreeItemId found = Item(tree, child, text); found.IsOk()) return found;
    return wxTreeItemId();
  }
};

TEST_F(RichQuickEditUse, TheQuickEditRowChosenWithCtrlQStaysChosenWhenTheControlIsUpdated) {
  // The designer's own control "Dial", made from the shipped button.
  const fs::path shipped = qv::NativePath(shell->GetShippedControlsFolder());
  const fs::path user = fs::path(qv::NativePath(shell->GetControlLibraryFolder(1))) / "controls";
  fs::create_directories(user);
  fs::copy_file(shipped / "controls" / "Button.xml", user / "Dial.xml");
  fs::copy_file(shipped / "controls" / "Button.xsd", user / "Dial.xsd");
  Edit(user / "Dial.xml", "<TargetControl>Button</TargetControl>", "<TargetControl>Dial</TargetControl>");
  Edit(user / "Dial.xml", "<TargetXSD>Button.xsd</TargetXSD>", "<TargetXSD>Dial.xsd</TargetXSD>");
  Edit(user / "Dial.xml", "<ControlName>Button</ControlName>", "<ControlName>Dial</ControlName>");
  Edit(user / "Dial.xml", "<CategoryName>Buttons</CategoryName>", "<CategoryName>Mine</CategoryName>");
  shell->LoadControlLibrary();
  const GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  Choose(qv::windows::cmd::kControlBrowser);
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  bar->SetViewMode(CControlBrowserModel::kTreeSmall);
  wxTreeCtrl* tree = bar->Tree();
  ASSERT_TRUE(WaitUntil([&] { return tree->IsShownOnScreen() && Item(tree, tree->GetRootItem(), "Mine").IsOk(); }));

  // Dropped on the page, the dial shows its rows.
  ASSERT_TRUE(DropControl(*session.window, CPoint(120, 100), "Dial"));
  ASSERT_EQ(session.page->GetFlashContainer().Children().size(), 1u);
  mySWF& dial = *session.page->GetFlashContainer().Children().front();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == dial.PropertyRoot; })) << Said();

  // Its label's row chosen for quick edit with Ctrl+Q.
  const auto labelRow = [&] { return dial.PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0); };
  const int index = grid->Rows().FindRow(labelRow());
  ASSERT_GE(index, 0);
  grid->Rows().SelectTreeItem(index);
  grid->ExpansionChanged();
  grid->EnsureVisible(grid->GetRowProperty(index));
  grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  Press('q', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return labelRow()->GetControlCommandValue() == qv::propgrid::kQuickEditCommand; }))
      << Said();
  ASSERT_TRUE(WaitUntil([&] {
    const int row = grid->Rows().FindRow(labelRow());
    return row >= 0 && qv::propgrid::GetRowIcon(grid->Rows(), row) == qv::propgrid::kIconDoubleClick;
  }));
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "rich-quickedit-before-update.png"), "");

  // The dial's files are edited outside: one more property. Update Control
  // from the browser's tree (the first entry of the dial's menu).
  Edit(user / "Dial.xsd", "<xs:element name=\"Label\"",
       "<xs:element name=\"Hint\" type=\"xs:string\"/>\n<xs:element name=\"Label\"");
  Edit(user / "Dial.xml", "<Label>", "<Hint>Turn me</Hint><Label>");
  tree->Expand(Item(tree, tree->GetRootItem(), "Mine"));
  const wxTreeItemId item = Item(tree, tree->GetRootItem(), "Dial");
  wxRect place;
  ASSERT_TRUE(WaitUntil([&] { return item.IsOk() && tree->GetBoundingRect(item, place, true); }));
  const wxPoint at = place.GetPosition() + wxPoint(place.width / 2, place.height / 2);
  ASSERT_TRUE(RepeatUntil([&] { Click(tree, at); },
                          [&] { return static_cast<qv::windows::CTreeCtrlBase*>(tree)->GetCaretItem() == item; }, 3,
                          3000));
  messages.clear();
  {
    MenuPickHand hand(
        tree, [] { return 1; }, m_sim, bar->GetScreenRect(), nullptr, 0.005);
    ASSERT_TRUE(m_mouse.MoveTo(tree, at));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }));
  }
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(Said(), "Control has been updated.\n");
  ASSERT_NE(dial.PropertyRoot->FindPropertyByName("Hint", 1), nullptr);

  // The label's row is still the one a double click edits: so its row
  // shows in the grid, and its menu entry is checked.
  EXPECT_EQ(labelRow()->GetControlCommandValue(), qv::propgrid::kQuickEditCommand);
  EXPECT_EQ(dial.PropertyRoot->GetControlCommandValue(), "Root.Properties.Label");
  ASSERT_TRUE(WaitUntil([&] {
    const int shown = grid->Rows().FindRow(labelRow());
    return grid->Rows().GetRootProperty() == dial.PropertyRoot && shown >= 0 &&
           qv::propgrid::GetRowIcon(grid->Rows(), shown) == qv::propgrid::kIconDoubleClick;
  })) << Said();
  // The rows are named as before the update, the label's text kept.
  const int group = grid->Rows().FindRow(dial.PropertyRoot->FindPropertyByKey("Root.Properties", 0));
  ASSERT_GE(group, 0);
  EXPECT_EQ(grid->GetRowProperty(group)->GetLabel(), "Properties");
  EXPECT_EQ(labelRow()->GetValue(), "Button");
  const int shown = grid->Rows().FindRow(labelRow());
  grid->Rows().SelectTreeItem(shown);
  grid->EnsureVisible(grid->GetRowProperty(shown));
  bool checked = false;
  for (const qv::propgrid::GridMenuEntry& entry : grid->MenuEntries())
    checked = checked || (entry.id == qv::propgrid::kGridCmdSetQuickEdit && entry.checked);
  EXPECT_TRUE(checked);
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "rich-quickedit-after-update.png"), "");
}

class KelvoThemeCountUse : public RichPageUserTest {
 protected:
  // Clicks the value cell of the row, types the text and presses Enter.
  void EditCell(qv::windows::CObjPropGrid* grid, int row, const char* text) {
    wxPGProperty* cell = grid->GetRowProperty(row);
    ASSERT_NE(cell, nullptr);
    grid->EnsureVisible(cell);
    // The cell is clicked unless its editor is open already.
    if (!(grid->GetSelection() == cell && grid->GetEditorControl())) {
      const wxRect rect = grid->GetPropertyRect(cell, cell);
      const int x = std::min(grid->GetSplitterPosition() + 30, grid->GetClientSize().x - 8);
      Click(grid, grid->CalcScrolledPosition(wxPoint(x, rect.y + rect.height / 2)));
    }
    ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControl() != nullptr; }, 2000));
    Click(grid->GetEditorControl());
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text(text);
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return grid->GetEditorControl() == editor && editor->GetValue() == text; }, 2000));
    m_sim.Char(WXK_RETURN);
  }
  // The project's item in the project tree clicked: the grid shows the
  // project's own tree.
  void ShowProjectInGrid(CPrjDoc* project, qv::windows::CObjPropGrid* grid) {
    ASSERT_TRUE(ClickProjectTreeItem(ProjectItem(*project))) << Said();
    ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == project->GetProjectSWF().PropertyRoot; }))
        << Said();
  }
};

TEST_F(KelvoThemeCountUse, ANumberOfThemesBelowOneOrAboveTheInstalledOnesIsRefusedAndTheRowShowsTheCountAgain) {
  shell->LoadControlLibrary();
  // Two installed themes.
  InstallThemes({"Carbon.xml", "Dusk.xml"});
  const GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);

  // The project's item in the project tree, clicked: its tree in the grid.
  ASSERT_NO_FATAL_FAILURE(ShowProjectInGrid(project, grid));
  ASSERT_EQ(grid->Rows().GetRootProperty(), root);
  CProperty* count = root->FindPropertyByName("NumThemes", 1);
  ASSERT_NE(count, nullptr);
  ASSERT_EQ(count->GetValue(), "1");
  const auto shownCount = [&] {
    const int row = grid->Rows().FindRow(count);
    wxPGProperty* cell = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    return cell ? cell->GetValueAsString() : wxString("(no row)");
  };

  const struct {
    const char* typed;
    const char* said;
  } refusals[] = {
      {"3", "The number of themes you have requested (3) exceeds the number of themes on disk, which is 2.\n"},
      {"0", "You must have at least one theme\n"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.typed);
    messages.clear();
    const int row = grid->Rows().FindRow(count);
    ASSERT_GE(row, 0);
    EditCell(grid, row, r.typed);
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
    EXPECT_EQ(Said(), r.said);
    ASSERT_TRUE(WaitUntil([&] { return shownCount() == "1"; })) << shownCount() << Said();
    EXPECT_EQ(count->GetValue(), "1");
    // An editor left open on the row shows the count too.
    PumpUntilIdle();
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    if (editor && grid->GetSelection() == grid->GetRowProperty(grid->Rows().FindRow(count))) {
      EXPECT_EQ(editor->GetValue(), "1");
    }
    EXPECT_EQ(project->GetProjectThemes(), std::vector<CString>{"Carbon.xml"});
    // The grid shown again selects the row the designer was on.
    EXPECT_TRUE(WaitUntil([&] { return grid->Rows().GetSelectedRow() == grid->Rows().FindRow(count); }))
        << grid->Rows().GetSelectedRow() << " " << grid->Rows().FindRow(count);
  }
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "kelvo-theme-count-refused.png"), "");
}

// The designer tries to change the project's theme-list entry from Carbon
// to Dusk in the grid: Carbon is the project theme, so the entry is
// refused, saying where the project theme changes, and keeps Carbon. The
// "ProjectTheme" row then takes Dusk, the page that follows the project
// theme and the list's entry go along, and the project compiles.
TEST_F(KelvoThemeCountUse, TheProjectThemesEntryIsRefusedAndTheProjectThemeRowSwitchesTheProjectThatThenCompiles) {
  shell->LoadControlLibrary();
  InstallThemes({"Carbon.xml", "Dusk.xml"});
  const GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  MakeRichCompileSupport(shell->GetControlLibraryFolder(0).GetString());
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  project->SetFirstPage("Main");
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* projectTheme = root->FindPropertyByName("ProjectTheme", 1);
  ASSERT_NE(projectTheme, nullptr);
  ASSERT_EQ(projectTheme->GetValue(), "Carbon.xml");
  CProperty* pageTheme = session.page->GetFlashContainer().GetPagePropertyTree()->FindPropertyByName("ThemeID", 1);
  ASSERT_NE(pageTheme, nullptr);
  ASSERT_EQ(pageTheme->GetValue(), "Carbon.xml");
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  ASSERT_NO_FATAL_FAILURE(ShowProjectInGrid(project, grid));
  CProperty* entry = nullptr;
  const std::function<void(CProperty*)> find = [&](CProperty* p) {
    if (!entry && p->GetKindName() == "prop_systhemecombo" && p->GetValue() == "Carbon.xml") entry = p;
    for (int i = 0; i < p->GetChildCount(); ++i) find(p->GetChildAt(i));
  };
  find(root);
  ASSERT_NE(entry, nullptr);

  // The row selected, its list opened and Dusk taken with the keys.
  const auto takeDusk = [&](CProperty* row) {
    wxOwnerDrawnComboBox* combo = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      const int at = grid->Rows().FindRow(row);
      wxPGProperty* shown = at >= 0 ? grid->GetRowProperty(at) : nullptr;
      if (!shown) return false;
      grid->EnsureVisible(shown);
      if (grid->GetSelection() != shown) grid->SelectProperty(shown, true);
      combo = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
      return combo != nullptr && combo->IsShownOnScreen();
    })) << Said();
    const int dusk = combo->FindString("Dusk.xml");
    ASSERT_NE(dusk, wxNOT_FOUND) << combo->GetCount();
    const int from = combo->GetSelection();
    Click(combo);
    ASSERT_TRUE(WaitUntil([&] { return combo->IsPopupShown(); })) << Said();
    for (int i = from; i < dusk; ++i) Press(WXK_DOWN);
    Press(WXK_RETURN);
  };
  messages.clear();
  ASSERT_NO_FATAL_FAILURE(takeDusk(entry));
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(Said(),
            "Invalid selection - Carbon.xml is the project theme. This may not be changed here - Modify the 'Project "
            "Theme' property instead.\n");
  const auto shownEntry = [&] {
    const int at = grid->Rows().FindRow(entry);
    wxPGProperty* cell = at >= 0 ? grid->GetRowProperty(at) : nullptr;
    return cell ? cell->GetValueAsString() : wxString("(no row)");
  };
  ASSERT_TRUE(WaitUntil([&] { return shownEntry() == "Carbon.xml"; })) << shownEntry();
  EXPECT_EQ(entry->GetValue(), "Carbon.xml");
  EXPECT_EQ(projectTheme->GetValue(), "Carbon.xml");
  EXPECT_EQ(pageTheme->GetValue(), "Carbon.xml");
  EXPECT_EQ(project->GetProjectThemes(), std::vector<CString>{"Carbon.xml"});

  // The project theme's own row: the page closes, takes Dusk, and the
  // designer is told one page was switched. The switch then opens the page
  // again in the new theme, on top with its own tree in the grid; the
  // page's item and then the project's clicked, the grid shows the
  // project's tree again.
  shelltest::ScopedAnswer yes(answer, [](const qv::ui::MessageBoxRequest&) { return IDYES; });
  messages.clear();
  ASSERT_NO_FATAL_FAILURE(takeDusk(projectTheme));
  ASSERT_TRUE(WaitUntil([&] { return projectTheme->GetValue() == "Dusk.xml"; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty() && messages.back() == "1 page was theme switched"; })) << Said();
  EXPECT_EQ(entry->GetValue(), "Dusk.xml");
  EXPECT_EQ(pageTheme->GetValue(), "Dusk.xml");
  EXPECT_EQ(project->GetProjectThemes(), std::vector<CString>{"Dusk.xml"});
  CProperty* pageTree = session.page->GetFlashContainer().GetPagePropertyTree();
  ASSERT_TRUE(WaitUntil([&] {
    return FindTab(frame, session.page) >= 0 && project->GetOpenPageSteps().GetThemeSwitchQueue().empty() &&
           project->GetOpenPageSteps().GetCurrentPageText().IsEmpty() && !project->GetProgressWindow() &&
           grid->Rows().GetRootProperty() == pageTree;
  })) << Said();
  PumpUntilIdle();
  wxTreeItemId pageItem;
  {
    wxTreeCtrl* tree = WorkspaceTree();
    ASSERT_NE(tree, nullptr);
    const wxTreeItemId item = ProjectItem(*project);
    tree->Expand(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId i = tree->GetFirstChild(item, cookie); i.IsOk(); i = tree->GetNextChild(item, cookie))
      if (tree->GetItemText(i).StartsWith("Main")) pageItem = i;
  }
  ASSERT_TRUE(pageItem.IsOk());
  ASSERT_TRUE(ClickProjectTreeItem(pageItem)) << Said();
  ASSERT_NO_FATAL_FAILURE(ShowProjectInGrid(project, grid));
  ASSERT_TRUE(WaitUntil([&] { return shownEntry() == "Dusk.xml"; })) << shownEntry();
  SyncWithServer();
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "kelvo-project-theme-switched.png"), "");

  // Project > Compile Project (saving first): the project theme is one the
  // project lists.
  Choose(qv::windows::cmd::kCompileProject);
  ASSERT_TRUE(
      WaitUntil([&] { return LogHas("---------- Successful ----------") || LogHas("---------- Failed"); }, 60000))
      << Log() << Said();
  EXPECT_TRUE(LogHas("---------- Successful ----------")) << Log();
  EXPECT_FALSE(LogHas("Invalid Project Theme")) << Log();
}

}  // namespace
}  // namespace qvguitest
