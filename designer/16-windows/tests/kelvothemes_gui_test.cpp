// A rich page's own properties as a designer meets them: a click on the
// bare page shows the page's tree from the control library in the
// property grid, its theme rows among them; the page is taken off the
// project theme there, and Ctrl+Z gives it back. The project tree lists a
// rich page's subpage references below it; a double click on one opens
// its subpage.
#include <filesystem>
#include <fstream>
#include <wx/treectrl.h>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/container.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/richpages.h"
#include "qvpageview/richpagesession.h"
#include "qvpropgrid/richgridcommands.h"
#include "qvproperties/property.h"
#include "qvwindows/propertybar.h"
#include "gridmenu_user.h"
#include "richcontrol_records.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

class KelvoPageThemeUse : public RichPageUserTest {};

// Watches for the page-by-page theme switch's "Theme Switching" window
// with a page's text: its text, and its picture kept at once (the window
// stands only while the page loads).
class ThemeSwitchingHand : public wxTimer {
 public:
  ThemeSwitchingHand() { Start(20); }
  void Notify() override {
    wxDialog* dialog = ShownDialog("Theme Switching");
    auto* text = dialog && OnScreen(dialog) ? dynamic_cast<wxStaticText*>(dialog->FindWindow("m_text")) : nullptr;
    if (!text || !text->GetLabel().StartsWith("Updating page ")) return;
    Stop();
    m_text = text->GetLabel().utf8_string();
    dialog->Update();
    KeepShot(QuickShot(dialog->GetScreenRect()), "kelvo-theme-switching-page.png");
  }
  bool Seen() const { return !m_text.empty(); }
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

TEST_F(KelvoPageThemeUse, ABarePageClickedShowsItsThemeRowsWhichAreEditedAndUndone) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  qv::windows::CPageViewWindow* window = session.window;
  CRichPageSession* rich = window->View()->GetRichPage();
  ASSERT_NE(rich, nullptr);
  CPrjItem* page = session.page;
  CProperty* tree = page->GetFlashContainer().GetPagePropertyTree();
  ASSERT_NE(tree, nullptr);
  CProperty* use = tree->FindPropertyByKey("Root.Properties.UseProjectTheme", 0);
  CProperty* theme = tree->FindPropertyByKey("Root.Properties.ThemeID", 0);
  ASSERT_TRUE(use && theme) << "the page's tree has no theme rows";
  EXPECT_EQ(use->GetValue(), "true");
  EXPECT_EQ(theme->GetValue(), "Carbon.xml");
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);

  // A click on the bare page: its own tree fills the grid.
  const CPoint inset = window->View()->GetPageInset();
  Click(window, wxPoint(inset.x + 40, inset.y + 40));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == tree; })) << Said();
  // Whether the check box of a row is drawn ticked on the screen: the box
  // is the first dark 16-pixel column of the value cell (its left border),
  // the tick the dark pixels inside it.
  auto ticked = [&](CProperty* property) {
    const wxPGProperty* cell = grid->GetRowProperty(grid->Rows().FindRow(property));
    if (!cell) return false;
    grid->Refresh();
    grid->Update();
    const wxRect row = grid->GetPropertyRect(cell, cell);
    const int split = grid->GetSplitterPosition();
    const wxRect value(grid->ClientToScreen(wxPoint(split, row.y)), wxSize(row.width - split, row.height));
    const wxImage shot = SettledShot(value, 2000);
    const auto dark = [&](int x, int y) {
      return shot.GetRed(x, y) < 90 && shot.GetGreen(x, y) < 90 && shot.GetBlue(x, y) < 90;
    };
    for (int x = 0; x + 16 <= shot.GetWidth(); ++x)
      for (int y = 0; y + 16 <= shot.GetHeight(); ++y) {
        int run = 0;
        while (run < 16 && dark(x, y + run)) ++run;
        if (run < 16) continue;
        int inside = 0;
        for (int yy = y + 2; yy < y + 14; ++yy)
          for (int xx = x + 2; xx < x + 14; ++xx) inside += dark(xx, yy) ? 1 : 0;
        return inside > 8;
      }
    // The selected row's editor is the desktop's box: ticked, it is filled
    // in the desktop's accent colour with a light tick.
    const auto accent = [&](int x, int y) { return shot.GetBlue(x, y) > shot.GetRed(x, y) + 60; };
    const auto light = [&](int x, int y) {
      return shot.GetRed(x, y) > 200 && shot.GetGreen(x, y) > 200 && shot.GetBlue(x, y) > 200;
    };
    for (int x = 0; x + 12 <= shot.GetWidth(); ++x)
      for (int y = 0; y + 12 <= shot.GetHeight(); ++y) {
        int filled = 0, tick = 0;
        for (int yy = y; yy < y + 12; ++yy)
          for (int xx = x; xx < x + 12; ++xx) {
            filled += accent(xx, yy) ? 1 : 0;
            tick += light(xx, yy) ? 1 : 0;
          }
        if (filled > 60 && tick > 6) return true;
      }
    return false;
  };
  auto shown = [&](CProperty* property, const wxString& text) {
    const int row = grid->Rows().FindRow(property);
    const wxPGProperty* cell = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    return cell && cell->GetValueAsString() == text;
  };
  ASSERT_TRUE(WaitUntil([&] { return shown(theme, "Carbon.xml"); })) << Said();
  // Its "Properties" opened as a designer opens a group: the row clicked,
  // then the right arrow.
  CProperty* group = tree->FindPropertyByKey("Root.Properties", 0);
  ASSERT_NE(group, nullptr);
  wxPGProperty* groupCell = grid->GetRowProperty(grid->Rows().FindRow(group));
  ASSERT_NE(groupCell, nullptr);
  const wxRect groupRect = grid->GetPropertyRect(groupCell, groupCell);
  Click(grid, wxPoint(groupRect.x + 60, groupRect.y + groupRect.height / 2));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetSelection() == groupCell; })) << Said();
  Press(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return groupCell->IsExpanded(); })) << Said();
  EXPECT_TRUE(ticked(use));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-21-page-theme-rows.png"), "");

  // Taken off the project theme in the grid: a change of the page. The
  // row is selected first, as a designer's click on its name selects it.
  const int useRow = grid->Rows().FindRow(use);
  ASSERT_GE(useRow, 0);
  {
    wxPGProperty* useCell = grid->GetRowProperty(useRow);
    ASSERT_NE(useCell, nullptr);
    const wxRect useRect = grid->GetPropertyRect(useCell, useCell);
    Click(grid, wxPoint(useRect.x + 60, useRect.y + useRect.height / 2));
    ASSERT_TRUE(WaitUntil([&] { return grid->GetSelection() == useCell; })) << Said();
  }
  grid->EditRow(useRow, "false");
  ASSERT_TRUE(WaitUntil([&] { return use->GetValue() == "false"; })) << Said();
  EXPECT_TRUE(page->IsModified());
  EXPECT_EQ(theme->GetValue(), "Carbon.xml");
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == tree && shown(use, "False"); })) << Said();
  EXPECT_TRUE(WaitUntil([&] { return !ticked(use); }, 3000));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-22-page-off-project-theme.png"), "");

  // Ctrl+Z in the page gives it the project theme again, and the grid
  // shows it.
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return use->GetValue() == "true"; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == tree && shown(use, "True"); })) << Said();
  EXPECT_EQ(page->GetThemeIndex(), 0);
  // The row selected in the grid shows its box ticked again.
  EXPECT_TRUE(WaitUntil([&] { return ticked(use); }, 3000));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-23-page-theme-undone.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// A project made on another machine lists a theme this one has not got:
// while it lists as many themes as are installed here, a page's theme
// chosen in the grid that would make the list longer is refused, saying
// why, and the row shows the page's theme again.
TEST_F(KelvoPageThemeUse, APageThemeThatWouldListMoreThemesThanAreInstalledIsRefusedInTheGrid) {
  shell->LoadControlLibrary();
  InstallThemes({"Carbon.xml", "Dusk.xml"});
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  // As the project's file had it: two themes, the second not installed.
  project->GetProjectThemeList().push_back("Ivory.xml");
  CProperty* count = project->GetProjectSWF().PropertyRoot->FindPropertyByName("NumThemes", 1);
  ASSERT_NE(count, nullptr);
  count->SetValue("2");
  CProperty* tree = session.page->GetFlashContainer().GetPagePropertyTree();
  CProperty* use = tree->FindPropertyByKey("Root.Properties.UseProjectTheme", 0);
  CProperty* theme = tree->FindPropertyByKey("Root.Properties.ThemeID", 0);
  ASSERT_TRUE(use && theme);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  const CPoint inset = session.window->View()->GetPageInset();
  Click(session.window, wxPoint(inset.x + 40, inset.y + 40));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == tree; })) << Said();
  auto shown = [&](CProperty* property, const wxString& text) {
    const int row = grid->Rows().FindRow(property);
    const wxPGProperty* cell = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    return cell && cell->GetValueAsString() == text;
  };
  // The designer's click on a row's name selects it.
  auto select = [&](CProperty* property) {
    wxPGProperty* cell = grid->GetRowProperty(grid->Rows().FindRow(property));
    if (!cell) return false;
    grid->EnsureVisible(cell);
    PumpUntilIdle();
    const wxRect rect = grid->GetPropertyRect(cell, cell);
    Click(grid, wxPoint(rect.x + 60, rect.y + rect.height / 2));
    return WaitUntil([&] { return grid->GetSelection() == cell; });
  };
  CProperty* group = tree->FindPropertyByKey("Root.Properties", 0);
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(select(group)) << Said();
  Press(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return grid->GetRowProperty(grid->Rows().FindRow(use)) != nullptr; })) << Said();
  // Off the project theme, then Dusk.xml chosen for the page.
  ASSERT_TRUE(select(use)) << Said();
  grid->EditRow(grid->Rows().FindRow(use), "false");
  ASSERT_TRUE(WaitUntil([&] { return use->GetValue() == "false" && shown(use, "False"); })) << Said();
  messages.clear();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().FindRow(theme) >= 0; }));
  ASSERT_TRUE(select(theme)) << Said();
  grid->EditRow(grid->Rows().FindRow(theme), "Dusk.xml");
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(messages, std::vector<std::string>{"Adding this theme will bring the number of themes above the maximum "
                                               "theme count '2'.\nSetting back to previous value."});
  EXPECT_EQ(theme->GetValue(), "Carbon.xml");
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == tree && shown(theme, "Carbon.xml"); }))
      << Said();
  EXPECT_EQ(project->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Ivory.xml"}));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-25-page-theme-refused.png"), "");
}

TEST_F(KelvoPageThemeUse, ARichPagesSubpageReferenceIsListedBelowItAndOpensItsSubpage) {
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  std::filesystem::create_directories(File("panels"));
  const CString path = Path("panels/Hall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    CPrjItem* main = made->CreatePageItem("Main", FALSE);
    ASSERT_TRUE(main && made->CreatePageItem("Keypad", TRUE));
    mySWF& reference = richtest::AddControl(*main, 1, "Keypad", CRect(30, 40, 330, 240), "");
    reference.IsSubpageRef = 1;
    CProperty* root = reference.PropertyRoot;
    root->AddChildProperty("DigitalJoin", "DigitalJoin", 8, 0)->SetValue("12");
    CProperty* place = root->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
    for (const auto& [row, value] : {std::pair{"Left", "30"}, {"Top", "40"}, {"Z", "2"}})
      place->AddChildProperty(row, row, 1, 0)->SetValue(value);
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);

  wxTreeCtrl* tree = WorkspaceTree();
  ASSERT_NE(tree, nullptr);
  // The page's entry, then the reference's below it.
  auto childNamed = [&](wxTreeItemId parent, const wxString& prefix) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
         item = tree->GetNextChild(parent, cookie))
      if (tree->GetItemText(item).StartsWith(prefix)) return item;
    return wxTreeItemId();
  };
  wxTreeItemId entry;
  ASSERT_TRUE(WaitUntil([&] {
    const wxTreeItemId top = childNamed(tree->GetRootItem(), wxString::FromUTF8(project->GetTitle().GetString()));
    const wxTreeItemId main = top.IsOk() ? childNamed(top, "Main") : wxTreeItemId();
    if (!main.IsOk()) return false;
    tree->Expand(top);
    tree->Expand(main);
    entry = childNamed(main, "Keypad (");
    return entry.IsOk();
  })) << Said();
  EXPECT_EQ(tree->GetItemText(entry), "Keypad (join: 12, top: 40, left: 30, Z: 2)");
  tree->EnsureVisible(entry);
  wxRect rect;
  ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(entry, rect, true); }));
  EXPECT_EQ(CheckShot(SettledShot(wxRect(tree->GetScreenPosition(), tree->GetSize()), 3000),
                      "kelvo-24-reference-in-tree.png"),
            "");

  // The label runs past the tree's edge: its start is pressed.
  ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(20, rect.height / 2)));
  m_sim.MouseDblClick();
  CPrjItem* keypad = project->FindPageByName("Keypad");
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == keypad; }, 10000))
      << Said();
}

// The project's item clicked in the project tree shows the project's own
// tree in the grid; its project theme changed there switches the pages
// that use it, closing the open one first, and the grid stays on the
// project.
TEST_F(KelvoPageThemeUse, TheProjectsItemShowsItsTreeWhoseProjectThemeSwitchesThePages) {
  shell->LoadControlLibrary();
  // Two installed themes of one theme group.
  InstallThemes({"Carbon.xml", "Dusk.xml"});
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  CPrjItem* main = session.page;
  CProperty* pageTheme = main->GetFlashContainer().GetPagePropertyTree()->FindPropertyByName("ThemeID", 1);
  ASSERT_NE(pageTheme, nullptr);
  ASSERT_EQ(pageTheme->GetValue(), "Carbon.xml");
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* projectTheme = root->FindPropertyByName("ProjectTheme", 1);
  ASSERT_NE(projectTheme, nullptr);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);

  // The project's item, clicked.
  wxTreeCtrl* tree = WorkspaceTree();
  ASSERT_NE(tree, nullptr);
  const wxTreeItemId item = ProjectItem(*project);
  ASSERT_TRUE(ClickProjectTreeItem(item)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  ASSERT_GE(grid->Rows().FindRow(projectTheme), 0) << "the project theme has no row";
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-27-project-tree-in-grid.png"), "");
  // The page's item clicked: the grid follows the page's view again (its
  // bare page's own tree); the project's item again: the project's tree.
  wxTreeItemIdValue cookie;
  wxTreeItemId mainItem;
  tree->Expand(item);
  for (wxTreeItemId i = tree->GetFirstChild(item, cookie); i.IsOk(); i = tree->GetNextChild(item, cookie))
    if (tree->GetItemText(i).StartsWith("Main")) mainItem = i;
  ASSERT_TRUE(mainItem.IsOk());
  ASSERT_TRUE(ClickProjectTreeItem(mainItem));
  CProperty* pageTree = main->GetFlashContainer().GetPagePropertyTree();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == pageTree; })) << Said();
  ASSERT_TRUE(ClickProjectTreeItem(item));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();

  // What a row offers, as the grid lists it.
  auto offered = [&](CProperty* property) {
    const qv::propgrid::GridRow* shown = grid->Rows().GetRow(grid->Rows().FindRow(property));
    std::string all;
    if (shown)
      for (const CString& choice : shown->offered.empty() ? shown->choices : shown->offered)
        all += std::string(choice.GetString()) + ";";
    return all;
  };
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  // A second theme in the project's list: the count raised, the new entry
  // given an installed theme.
  CProperty* count = root->FindPropertyByName("NumThemes", 1);
  ASSERT_NE(count, nullptr);
  ASSERT_GE(grid->Rows().FindRow(count), 0);
  grid->EditRow(grid->Rows().FindRow(count), "2");
  CProperty* second = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    CProperty* entry = root->FindPropertyByName("Theme uid=\"1\"", 1);
    second = entry ? entry->FindPropertyByName("Path", 1) : nullptr;
    return second && grid->Rows().FindRow(second) >= 0;
  })) << Said();
  grid->EditRow(grid->Rows().FindRow(second), "Dusk.xml");
  ASSERT_TRUE(WaitUntil([&] { return project->GetProjectThemes().size() == 2; })) << offered(second) << Said();
  EXPECT_EQ(project->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Dusk.xml"}));

  // The project theme changed: asked, the open page closes, the page takes
  // the theme. The switch then opens the page again under its "Theme
  // Switching" window, its container loads it in the new theme, the page
  // is saved, and the window goes; the page, on top, stays open.
  ThemeSwitchingHand hand;
  std::string progressText, loadedTheme;
  const auto watchSwitch = [&] {
    if (CProgressWnd* progress = project->GetProgressWindow();
        progress && progress->GetTitle() == "Theme Switching" && progress->GetText().rfind("Updating page ", 0) == 0)
      progressText = progress->GetText();
    qv::windows::CPageViewWindow* window = FindTab(frame, main) >= 0 ? frame->ActivePageView() : nullptr;
    CRichPageSession* rich = window && window->View() ? window->View()->GetRichPage() : nullptr;
    if (rich && main->GetFlashContainer().m_bPageLoaded && rich->Inside().ShownTheme())
      loadedTheme = rich->Inside().ShownTheme()->name;
  };
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().FindRow(projectTheme) >= 0; }));
  grid->EditRow(grid->Rows().FindRow(projectTheme), "Dusk.xml");
  ASSERT_TRUE(WaitUntil([&] {
    watchSwitch();
    return pageTheme->GetValue() == "Dusk.xml";
  })) << offered(projectTheme)
      << Said();
  EXPECT_EQ(projectTheme->GetValue(), "Dusk.xml");
  EXPECT_EQ(main->GetThemeIndex(), 1);
  ASSERT_TRUE(WaitUntil([&] {
    watchSwitch();
    return (hand.Seen() || !progressText.empty()) && loadedTheme == "Dusk.xml" && !ShownDialog("Theme Switching") &&
           !project->GetProgressWindow() && project->GetOpenPageSteps().GetThemeSwitchQueue().empty() &&
           project->GetOpenPageSteps().GetCurrentPageText().IsEmpty();
  })) << "the switch did not take the page through: "
      << hand.Text() << "/" << progressText << " theme " << loadedTheme << " queued "
      << project->GetOpenPageSteps().GetThemeSwitchQueue().size() << Said();
  EXPECT_EQ(hand.Seen() ? hand.Text() : progressText, "Updating page Main");
  ASSERT_GE(FindTab(frame, main), 0) << "the page on top was closed";
  EXPECT_EQ(main->m_themeState.themeChanged, 0);
  EXPECT_EQ(main->m_themeState.previousThemeIndex, 1);
  EXPECT_NE(Said().find("All open pages using Carbon.xml and 'Use Project Level Theme' option set to true will be "
                        "saved and closed"),
            std::string::npos)
      << Said();
  EXPECT_NE(Said().find("1 page was theme switched"), std::string::npos) << Said();
  // The page on top shows its own tree; the page's item and then the
  // project's clicked again, the project theme shows switched.
  ASSERT_TRUE(WaitUntil([&] {
    return grid->Rows().GetRootProperty() == main->GetFlashContainer().GetPagePropertyTree();
  })) << Said();
  PumpUntilIdle();
  ASSERT_TRUE(ClickProjectTreeItem(mainItem)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == pageTree; })) << Said();
  ASSERT_TRUE(ClickProjectTreeItem(item)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-28-project-theme-switched.png"), "");
}

}  // namespace
}  // namespace qvguitest

namespace {

// The page's installed theme, written for the test: the shipped theme's
// rows and one style whose font the page reads as it loads.
std::string ThemeWithFontStyles() {
  return "<Theme>\n  <Name>Default</Name>\n  <ThemeGroup>Standard</ThemeGroup>\n"
         "  <Fonts><Library><FontClasses FontFamily=\"DejaVu Serif\"></FontClasses></Library></Fonts>\n"
         "  <Styles>\n    <Style uid=\"1\" Name=\"Default\">\n      <Categories><Buttons/></Categories>\n"
         "      <Font Type=\"Font\"><Name>DejaVu Serif</Name><IsBold>true</IsBold><Size>22</Size>"
         "<Color>#FF00FF00</Color><HorizontalAlign>Center</HorizontalAlign></Font>\n    </Style>\n"
         "  </Styles>\n</Theme>\n";
}

}  // namespace

namespace qvguitest {
namespace {

// A rich page opened reads its theme's font styles as it loads the theme,
// so that controls' text formats can follow their label styles.
TEST_F(KelvoPageThemeUse, ARichPageReadsItsThemesFontStylesAsItLoadsTheTheme) {
  shell->LoadControlLibrary();
  const std::string file = File("Carbon.xml");
  std::ofstream(file) << ThemeWithFontStyles();
  const std::vector<qv::document::InstalledTheme> installed{{"Carbon.xml", CString(file.c_str())}};
  shell->GetProjectContext().themes.installed = [installed] { return installed; };
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  CFlashContainer& box = session.page->GetFlashContainer();
  ASSERT_TRUE(WaitUntil([&] { return box.FindFontStyle(1, "Default") != nullptr; }, 10000)) << Said();
  const CFlashContainer::FontStyle& style = *box.FindFontStyle(1, "Default");
  EXPECT_EQ(style.name, "Default");
  EXPECT_EQ(style.face, "DejaVu Serif");
  EXPECT_EQ(style.bold, "true");
  EXPECT_EQ(style.size, "22");
  EXPECT_EQ(style.colour, "#00FF00");
  EXPECT_EQ(style.horizontalAlign, "Center");
  EXPECT_EQ(box.m_fontStyles.size(), 1u);
  // Read, not rewritten: the theme names no "Arial Unicode MS" family.
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, ThemeWithFontStyles());
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "kelvo-29-page-with-font-styles.png"), "");
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// The project's theme count lowered below one in the grid is refused: the
// grid shows the project's tree again with the old count, and the row the
// designer was on is selected again.
TEST_F(KelvoPageThemeUse, AProjectThemeCountRefusedInTheGridShowsTheOldCountOnTheSameRow) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* count = root->FindPropertyByName("NumThemes", 1);
  ASSERT_NE(count, nullptr);
  const CString before = count->GetValue();
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);

  // The project's item clicked in the project tree.
  ASSERT_TRUE(ClickProjectTreeItem(ProjectItem(*project))) << Said();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root && grid->Rows().FindRow(count) >= 0; }))
      << Said();

  // The count's row clicked, as a designer selects it, then given 0.
  wxPGProperty* cell = grid->GetRowProperty(grid->Rows().FindRow(count));
  ASSERT_NE(cell, nullptr);
  grid->EnsureVisible(cell);
  PumpUntilIdle();
  const wxRect box = grid->GetPropertyRect(cell, cell);
  Click(grid, wxPoint(box.x + 60, box.y + box.height / 2));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetSelection() == cell; })) << Said();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  grid->EditRow(grid->Rows().FindRow(count), "0");
  ASSERT_TRUE(WaitUntil([&] { return Said().find("You must have at least one theme") != std::string::npos; }))
      << Said();
  EXPECT_EQ(count->GetValue(), before);
  // The grid shows the project's tree with the old count, on the same row.
  const auto shownCount = [&]() -> wxString {
    const int row = grid->Rows().FindRow(count);
    const wxPGProperty* shown = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    return shown ? shown->GetValueAsString() : wxString("(no row)");
  };
  EXPECT_TRUE(WaitUntil([&] {
    return grid->Rows().GetRootProperty() == root && shownCount() == wxString::FromUTF8(before.GetString());
  })) << "the grid shows "
      << shownCount() << Said();
  EXPECT_TRUE(WaitUntil([&] {
    const wxPGProperty* selected = grid->GetSelection();
    return selected && grid->RowOf(selected) == grid->Rows().FindRow(count);
  })) << "the count's row is not selected again";
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-29-theme-count-refused.png"), "");
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// The project's theme list edited from the grid's row menu: a theme added
// after the first (refused, saying why, once the list would hold more
// themes than are installed), the project theme kept, the other theme
// let go after the question, and the last one kept.
TEST_F(KelvoPageThemeUse, TheProjectsThemeListTakesAndLetsGoThemesFromTheGridsRowMenu) {
  shell->LoadControlLibrary();
  InstallThemes({"Carbon.xml", "Dusk.xml"});
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  CProperty* root = project ? project->GetProjectSWF().PropertyRoot : nullptr;
  CProperty* count = root ? root->FindPropertyByName("NumThemes", 1) : nullptr;
  qv::windows::CObjPropGrid* grid = ShownGrid();
  ASSERT_TRUE(count && grid);
  ASSERT_EQ(count->GetValue(), "1");
  ASSERT_TRUE(ClickProjectTreeItem(ProjectItem(*project))) << Said();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  std::chrono::steady_clock::time_point lastMenu{};
  // The row of a theme item, opened and on the screen.
  const auto themeRow = [&](int uid) {
    CString label;
    label.Format("Theme uid=\"%d\"", uid);
    CProperty* item = root->FindPropertyByName(label, 1);
    if (!item || !WaitUntil([&] { return grid->Rows().FindRow(item) >= 0; })) return -1;
    const int index = grid->Rows().FindRow(item);
    grid->Rows().SelectTreeItem(index);
    grid->ExpansionChanged();
    grid->EnsureVisible(grid->GetRowProperty(index));
    SyncWithServer();
    return grid->Rows().FindRow(item);
  };
  const auto said = [&](const std::string& text) {
    return WaitUntil([&] { return std::find(messages.begin(), messages.end(), text) != messages.end(); });
  };

  // Insert Item After on the first theme: a second item, counted.
  int first = themeRow(0);
  ASSERT_GE(first, 0) << Said();
  ChooseFromGridMenuAt(grid, m_mouse, m_sim, lastMenu, first, qv::propgrid::kGridCmdInsertItemAfter,
                       "kelvo-30-theme-item-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return count->GetValue() == "2" && themeRow(1) >= 0; })) << Said();
  EXPECT_TRUE(session.page->GetDocument()->GetDummyFlashPage()->IsModified());
  CProperty* second = root->FindPropertyByName("Theme uid=\"1\"", 1)->FindPropertyByName("Path", 1);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().FindRow(second) >= 0; }));
  grid->EditRow(grid->Rows().FindRow(second), "Dusk.xml");
  ASSERT_TRUE(WaitUntil([&] { return project->GetProjectThemes().size() == 2; })) << Said();
  EXPECT_EQ(project->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Dusk.xml"}));
  EXPECT_EQ(CheckShot(ClientShot(grid), "kelvo-theme-item-inserted.png"), "");

  // A third: more than the two installed.
  messages.clear();
  ChooseFromGridMenuAt(grid, m_mouse, m_sim, lastMenu, themeRow(1), qv::propgrid::kGridCmdInsertItemBefore, nullptr);
  ASSERT_TRUE(
      said("Value entered '3' is outside of specified range (min = 0 to max = 2).\nSetting back to "
           "previous value."))
      << Said();
  EXPECT_EQ(count->GetValue(), "2");
  EXPECT_EQ(root->FindPropertyByName("Theme uid=\"2\"", 1), nullptr);

  // The project theme is kept.
  messages.clear();
  ChooseFromGridMenuAt(grid, m_mouse, m_sim, lastMenu, themeRow(0), qv::propgrid::kGridCmdDeleteItem, nullptr);
  ASSERT_TRUE(said("Cannot delete the project theme. First select another project theme in order to delete this one"))
      << Said();
  EXPECT_EQ(count->GetValue(), "2");
  EXPECT_GE(themeRow(1), 0);

  // The other one, answered No, stays; answered Yes, goes.
  const std::string question =
      "You are deleting theme Dusk.xml. Any pages or subpages using this theme will be modifed to use the project "
      "theme Carbon.xml. Affected subpages will be opened, project level theme switched then closed. \nDo you "
      "wish to continue with deletion?";
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  ChooseFromGridMenuAt(grid, m_mouse, m_sim, lastMenu, themeRow(1), qv::propgrid::kGridCmdDeleteItem, nullptr);
  ASSERT_TRUE(said(question)) << Said();
  EXPECT_EQ(count->GetValue(), "2");
  EXPECT_EQ(project->GetProjectThemes().size(), 2u);
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  ChooseFromGridMenuAt(grid, m_mouse, m_sim, lastMenu, themeRow(1), qv::propgrid::kGridCmdDeleteItem, nullptr);
  ASSERT_TRUE(said(question)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return count->GetValue() == "1"; })) << Said();
  EXPECT_EQ(root->FindPropertyByName("Theme uid=\"1\"", 1), nullptr);
  EXPECT_EQ(project->GetProjectThemes(), (std::vector<CString>{"Carbon.xml"}));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root && themeRow(0) >= 0; })) << Said();
  EXPECT_EQ(CheckShot(ClientShot(grid), "kelvo-theme-item-deleted.png"), "");

  // The only one left is kept.
  messages.clear();
  ChooseFromGridMenuAt(grid, m_mouse, m_sim, lastMenu, themeRow(0), qv::propgrid::kGridCmdDeleteItem, nullptr);
  ASSERT_TRUE(said("This is the only item in the list. It cannot be deleted.")) << Said();
  EXPECT_EQ(count->GetValue(), "1");
}

// A page's theme row while the page uses the project theme: a press on its
// value, Enter or a double click opens no list and says why; off the
// project theme, the press opens its list.
TEST_F(KelvoPageThemeUse, APagesThemeRowHeldByTheProjectThemeSaysWhyItOpensNoList) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  CProperty* tree = session.page->GetFlashContainer().GetPagePropertyTree();
  ASSERT_NE(tree, nullptr);
  CProperty* use = tree->FindPropertyByKey("Root.Properties.UseProjectTheme", 0);
  CProperty* theme = tree->FindPropertyByKey("Root.Properties.ThemeID", 0);
  ASSERT_TRUE(use && theme);
  ASSERT_EQ(use->GetValue(), "true");
  qv::windows::CObjPropGrid* grid = ShownGrid();
  ASSERT_NE(grid, nullptr);
  const CPoint inset = session.window->View()->GetPageInset();
  Click(session.window, wxPoint(inset.x + 40, inset.y + 40));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == tree; })) << Said();
  const int group = grid->Rows().FindRow(tree->FindPropertyByKey("Root.Properties", 0));
  ASSERT_GE(group, 0);
  grid->Rows().SelectTreeItem(group);
  grid->ExpansionChanged();
  ASSERT_TRUE(WaitUntil([&] { return grid->GetRowProperty(grid->Rows().FindRow(theme)) != nullptr; })) << Said();
  const auto valueOf = [&](CProperty* property) {
    wxPGProperty* cell = grid->GetRowProperty(grid->Rows().FindRow(property));
    grid->EnsureVisible(cell);
    PumpUntilIdle();
    SyncWithServer();
    return grid->ScreenToClient(grid->ValueCellOnScreen(grid->Rows().FindRow(property)).GetTopLeft()) + wxPoint(20, 6);
  };
  // Another row's name pressed first: the theme row's value is the
  // grid's, not an editor's.
  const auto leaveThemeRow = [&] {
    wxPGProperty* cell = grid->GetRowProperty(grid->Rows().FindRow(use));
    if (!cell) return false;
    grid->EnsureVisible(cell);
    PumpUntilIdle();
    SyncWithServer();
    const wxRect rect = grid->GetPropertyRect(cell, cell);
    Click(grid, wxPoint(rect.x + 40, rect.y + rect.height / 2));
    const bool left = WaitUntil([&] { return grid->GetSelection() == cell; });
    if (!left && grid->GetSelection())
      ADD_FAILURE() << "selected: " << grid->GetSelection()->GetLabel() << " at " << rect.x << "," << rect.y;
    return left;
  };
  const std::string refused = "Cannot switch themes while Use Project Theme is checked";
  const auto saidOnce = [&] { return WaitUntil([&] { return messages.size() == 1; }) && messages.front() == refused; };

  // A press on the value.
  ASSERT_TRUE(leaveThemeRow());
  messages.clear();
  Click(grid, valueOf(theme));
  ASSERT_TRUE(saidOnce()) << Said();
  EXPECT_EQ(grid->GetSelection(), grid->GetRowProperty(grid->Rows().FindRow(theme)));
  EXPECT_EQ(grid->GetEditorControl(), nullptr);
  EXPECT_EQ(CheckShot(ClientShot(grid), "kelvo-page-theme-held.png"), "");
  // Enter on the selected row.
  messages.clear();
  grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  Press(WXK_RETURN);
  ASSERT_TRUE(saidOnce()) << Said();
  // A double click on the value.
  ASSERT_TRUE(leaveThemeRow());
  PumpUntilIdle();
  messages.clear();
  const wxPoint at = valueOf(theme);
  ASSERT_TRUE(m_mouse.MoveTo(grid, at));
  m_sim.MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(messages.front(), refused);
  EXPECT_EQ(theme->GetValue(), "Carbon.xml");

  // Off the project theme: the press opens the row's list and says nothing.
  grid->EditRow(grid->Rows().FindRow(use), "false");
  ASSERT_TRUE(WaitUntil([&] { return use->GetValue() == "false"; })) << Said();
  ASSERT_TRUE(WaitUntil([&] {
    const qv::propgrid::GridRow* row = grid->Rows().GetRow(grid->Rows().FindRow(theme));
    return row && row->editable;
  })) << Said();
  ASSERT_TRUE(leaveThemeRow());
  PumpUntilIdle();
  messages.clear();
  Click(grid, valueOf(theme));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControl() != nullptr; })) << Said();
  PumpUntilIdle();
  EXPECT_TRUE(messages.empty()) << Said();
}

}  // namespace
}  // namespace qvguitest
