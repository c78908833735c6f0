// A rich page's hard keys, a control's states and the project's theme list
// as a designer meets them in the property grid: the page's item clicked in
// the project tree shows the page's keys (taken from the project's) in the
// page's rows, and a join typed there reaches the page's key; a state row's
// name pressed shows the selected control in that state on the page; a page
// given the project theme takes its former theme out of the project's
// theme rows, and Ctrl+Z brings it back. The library is the shipped one
// with hard-key and state rows added to its page and button schemas.
#include <wx/treectrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "controlbrowser_user.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/container.h"
#include "qvcore/paths.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvpanelcaps/pnl.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"
#include "qvwindows/propertybar.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

namespace fs = std::filesystem;

class RichPageRowsUse : public ControlBrowserUserTest {
 protected:
  // Replaces a text in a file of the system controls folder.
  void Edit(const char* file, const std::string& from, const std::string& to) {
    const fs::path path = fs::path(qv::NativePath(shell->GetControlLibraryFolder(0))) / file;
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    text.replace(at, from.size(), to);
    std::ofstream(path) << text;
  }
  // The grid of the frame, shown.
  qv::windows::CObjPropGrid* Grid() {
    frame->ShowPane("PropertyGrid", true);
    return frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  }
  // A row's name pressed as a designer presses it: true once the row is
  // the grid's selection.
  bool PressName(qv::windows::CObjPropGrid& grid, CProperty* property) {
    wxPGProperty* cell = nullptr;
    if (!WaitUntil([&] {
          cell = grid.GetRowProperty(grid.Rows().FindRow(property));
          return cell != nullptr;
        }))
      return false;
    grid.EnsureVisible(cell);
    const wxRect rect = grid.GetPropertyRect(cell, cell);
    Click(&grid, wxPoint(rect.x + 60, rect.y + rect.height / 2));
    return WaitUntil([&] { return grid.GetSelection() == grid.GetRowProperty(grid.Rows().FindRow(property)); });
  }
  // A group row opened: its name pressed, then the right arrow.
  bool OpenGroup(qv::windows::CObjPropGrid& grid, CProperty* group) {
    if (!PressName(grid, group)) return false;
    wxPGProperty* cell = grid.GetRowProperty(grid.Rows().FindRow(group));
    if (cell && cell->IsExpanded()) return true;
    Press(WXK_RIGHT);
    return WaitUntil([&] {
      wxPGProperty* shown = grid.GetRowProperty(grid.Rows().FindRow(group));
      return shown && shown->IsExpanded();
    });
  }
  // A row's shown value.
  static wxString Shown(qv::windows::CObjPropGrid& grid, CProperty* property) {
    const wxPGProperty* cell = grid.GetRowProperty(grid.Rows().FindRow(property));
    return cell ? cell->GetValueAsString() : wxString("(no row)");
  }
  // The project tree's item whose text starts so, below `under` (the
  // root's children when not given).
  wxTreeItemId TreeItem(wxTreeCtrl* tree, const wxString& start, wxTreeItemId under = wxTreeItemId()) {
    if (!under.IsOk()) under = tree->GetRootItem();
    tree->Expand(under);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId i = tree->GetFirstChild(under, cookie); i.IsOk(); i = tree->GetNextChild(under, cookie))
      if (tree->GetItemText(i).StartsWith(start)) return i;
    return wxTreeItemId();
  }
  bool ClickItem(wxTreeCtrl* tree, const wxTreeItemId& item) {
    wxRect box;
    if (!item.IsOk() || !WaitUntil([&] { return tree->GetBoundingRect(item, box, true); })) return false;
    if (!m_mouse.MoveTo(tree, box.GetPosition() + wxPoint(10, box.height / 2))) return false;
    m_sim.MouseClick();
    return true;
  }
  // Two installed themes of one theme group.
  void InstallTwoThemes() {
    std::vector<qv::document::InstalledTheme> installed;
    for (const char* name : {"Carbon.xml", "Dusk.xml"}) {
      const std::string file = File(name);
      std::ofstream(file) << "<Theme>\n  <ThemeGroup>Standard</ThemeGroup>\n</Theme>\n";
      installed.emplace_back(name, CString(file.c_str()));
    }
    shell->GetProjectContext().themes.installed = [installed] { return installed; };
  }
  void TearDown() override { ControlBrowserUserTest::TearDown(); }
};

TEST_F(RichPageRowsUse, APagesHardKeysShowInItsRowsWhenItsItemIsClickedAndAJoinTypedThereReachesItsKey) {
  // A rich-control panel with three hard keys, in a database of the test.
  {
    std::ifstream in(QV_SOURCE_ROOT "/data/devices/devices.txt");
    std::stringstream text;
    text << in.rdbuf() << "\n[panel RICH-KEYS]\nlike = PELIX-UI\nid = 992\ntypenumber = 992\n"
         << "hardkey = Menu|17|0\nhardkey = Up||0\nhardkey = Down||0\npagekeys = 3\n";
    fs::create_directories(File("db"));
    std::ofstream(File("db/devices.txt")) << text.str();
    ASSERT_EQ(pnlOpenNewDatabase(File("db").c_str()), PNL_OK);
  }
  shell->LoadControlLibrary();
  const std::string afterJoin = "<xs:element name=\"PageThemeJoin\" type=\"AnalogJoin\" title=\"Page Theme Join\"/>";
  Edit("Page.xsd", afterJoin,
       afterJoin +
           "<xs:element name=\"Hardkeys\" title=\"Hard Keys\" type=\"Group\"><xs:complexType><xs:sequence>"
           "<xs:element name=\"NumHardkeys\" type=\"xs:int\" value=\"0\" dependency=\"Hardkey\"/>"
           "<xs:element name=\"Hardkey\" type=\"Group\" minOccurs=\"0\" maxOccurs=\"20\" startingValue=\"1\" "
           "dependency=\"NumHardkeys\"><xs:complexType><xs:sequence>"
           "<xs:element name=\"JoinNumber\" title=\"Join Number\" type=\"xs:string\"/>"
           "<xs:element name=\"PageFlip\" title=\"Page Flip\" type=\"xs:string\"/>"
           "</xs:sequence></xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>");
  Edit("Page.xml", "<PageThemeJoin>0</PageThemeJoin>",
       "<PageThemeJoin>0</PageThemeJoin><Hardkeys><NumHardkeys>0</NumHardkeys><Hardkey uid=\"1\"><JoinNumber>0"
       "</JoinNumber><PageFlip>(None)</PageFlip></Hardkey></Hardkeys>");
  GridSession session = OpenProjectOfPanel("RICH-KEYS");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  CPrjItem* main = session.page;
  CProperty* tree = main->GetFlashContainer().GetPagePropertyTree();
  CProperty* keys = tree->FindPropertyByKey("Root.Properties.Hardkeys", 0);
  ASSERT_NE(keys, nullptr) << "the page's tree has no hard keys";
  CProperty* first = keys->FindPropertyByName("Hardkey uid=\"1\"", 1);
  CProperty* second = keys->FindPropertyByName("Hardkey uid=\"2\"", 1);
  ASSERT_TRUE(first && second && keys->FindPropertyByName("Hardkey uid=\"3\"", 1));
  // The project's keys, which the page uses: the first flips to the page.
  HardKeyArray& projectKeys = project->GetPrjData()->m_hardKeys;
  ASSERT_GE(projectKeys.size(), 3u);
  projectKeys[0]->m_strJoin = "61";
  projectKeys[0]->m_strPageFlip = "Main";
  projectKeys[1]->m_strJoin = "62";
  projectKeys[1]->m_strPageFlip = "(None)";
  CPageData& data = *main->GetPageData();
  ASSERT_EQ(data.m_bUseProjectKeys, 1);
  qv::windows::CObjPropGrid* grid = Grid();
  ASSERT_NE(grid, nullptr);

  // The page's item clicked in the project tree.
  wxTreeCtrl* projectTree = WorkspaceTree();
  ASSERT_NE(projectTree, nullptr);
  wxTreeItemId item, mainItem;
  ASSERT_TRUE(WaitUntil([&] {
    item = TreeItem(projectTree, wxString::FromUTF8(project->GetTitle().GetString()));
    mainItem = item.IsOk() ? TreeItem(projectTree, "Main", item) : wxTreeItemId();
    return mainItem.IsOk();
  })) << Said();
  ASSERT_TRUE(ClickItem(projectTree, mainItem));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == tree; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return data.m_hardKeys.size() == 3 && data.m_hardKeys[0]->m_strJoin == "61"; }))
      << Said();
  // A key that flips to the page itself flips nowhere on it.
  EXPECT_EQ(data.m_hardKeys[0]->m_strPageFlip, "(None)");
  ASSERT_TRUE(OpenGroup(*grid, tree->FindPropertyByKey("Root.Properties", 0))) << Said();
  ASSERT_TRUE(OpenGroup(*grid, keys)) << Said();
  ASSERT_TRUE(OpenGroup(*grid, first)) << Said();
  ASSERT_TRUE(OpenGroup(*grid, second)) << Said();
  CProperty* firstJoin = first->FindPropertyByName("JoinNumber", 1);
  CProperty* firstFlip = first->FindPropertyByName("PageFlip", 1);
  CProperty* secondJoin = second->FindPropertyByName("JoinNumber", 1);
  ASSERT_TRUE(firstJoin && firstFlip && secondJoin);
  ASSERT_TRUE(WaitUntil([&] {
    return Shown(*grid, firstJoin) == "61" && Shown(*grid, firstFlip) == "(None)" && Shown(*grid, secondJoin) == "62";
  })) << Shown(*grid, firstJoin)
      << " " << Shown(*grid, firstFlip) << " " << Shown(*grid, secondJoin);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-hardkeys-page-rows.png"), "");

  // The page given keys of its own, the second key's join typed in its row.
  data.m_bUseProjectKeys = 0;
  ASSERT_TRUE(PressName(*grid, secondJoin)) << Said();
  grid->EditRow(grid->Rows().FindRow(secondJoin), "55");
  ASSERT_TRUE(WaitUntil([&] { return data.m_hardKeys[1]->m_strJoin == "55"; })) << Said();
  EXPECT_EQ(secondJoin->GetValue(), "55");
  EXPECT_EQ(projectKeys[1]->m_strJoin, "62");
  EXPECT_TRUE(main->IsModified());
  ASSERT_TRUE(WaitUntil([&] { return Shown(*grid, secondJoin) == "55"; }));
  // Another row selected, the typed join shows in its cell.
  ASSERT_TRUE(PressName(*grid, second->FindPropertyByName("PageFlip", 1))) << Said();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-hardkeys-join-typed.png"), "");
}

TEST_F(RichPageRowsUse, AStateRowsNamePressedShowsTheSelectedControlInThatStateOnThePage) {
  shell->LoadControlLibrary();
  const std::string beforeProperties = "<xs:element name=\"Properties\" type=\"Group\">";
  Edit("controls/Button.xsd", beforeProperties,
       "<xs:element name=\"PreviewState\" title=\"Preview State\" type=\"xs:int\" readOnly=\"true\"/>"
       "<xs:element name=\"States\" type=\"Group\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"NumStates\" title=\"Number Of States\" type=\"xs:int\" value=\"3\" dependency=\"State\"/>"
       "<xs:element name=\"State\" type=\"Group\" minOccurs=\"0\" maxOccurs=\"8\" startingValue=\"0\" "
       "dependency=\"NumStates\"><xs:complexType><xs:sequence><xs:element name=\"Fill\" type=\"xs:string\"/>"
       "</xs:sequence></xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>" +
           beforeProperties);
  Edit("controls/Button.xml", "<Properties title=\"Properties\">",
       "<PreviewState>0</PreviewState><States><NumStates>3</NumStates><State uid=\"0\"><Fill>Grey</Fill></State>"
       "</States><Properties title=\"Properties\">");
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  CRichPageSession* rich = session.window->View()->GetRichPage();
  qv::windows::CObjPropGrid* grid = Grid();
  ASSERT_TRUE(rich && grid);
  ASSERT_TRUE(OpenFirstFolder("Button")) << Said();
  ASSERT_TRUE(DropControl(*session.window, CPoint(120, 100), "Button")) << Said();
  CFlashContainer& box = session.page->GetFlashContainer();
  ASSERT_EQ(box.Children().size(), 1u);
  mySWF* button = box.Children().front().get();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->PropertyRoot; })) << Said();
  CProperty* states = button->PropertyRoot->FindPropertyByKey("Root.States", 0);
  CProperty* preview = button->PropertyRoot->FindPropertyByName("PreviewState", 1);
  ASSERT_TRUE(states && preview) << "the button has no state rows";
  CProperty* third = states->FindPropertyByName("State uid=\"2\"", 1);
  CProperty* firstState = states->FindPropertyByName("State uid=\"0\"", 1);
  ASSERT_TRUE(third && firstState);
  const std::string id = "C" + std::to_string(button->SwfId);
  ASSERT_NE(rich->Inside().FindChild(id), nullptr);
  EXPECT_EQ(rich->Inside().FindChild(id)->state, "Normal");
  ASSERT_TRUE(OpenGroup(*grid, states)) << Said();

  // The third state's name pressed: the button shows that state.
  ASSERT_TRUE(PressName(*grid, third)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return preview->GetValue() == "1"; }))
      << preview->GetValue() << " " << box.m_selection.size();
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild(id)->state == "State 1"; }))
      << rich->Inside().FindChild(id)->xml << Said();
  frame->Refresh();
  frame->Update();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "rich-state-previewed.png"), "");
  // The first state's name: the normal look again.
  ASSERT_TRUE(PressName(*grid, firstState)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild(id)->state == "Normal"; })) << Said();
  EXPECT_EQ(preview->GetValue(), "0");
  // Down twice from there: the third state again, row by row.
  Press(WXK_DOWN);
  ASSERT_TRUE(WaitUntil([&] {
    return grid->GetSelection() ==
           grid->GetRowProperty(grid->Rows().FindRow(states->FindPropertyByName("State uid=\"1\"", 1)));
  })) << Said();
  Press(WXK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild(id)->state == "State 1"; })) << Said();
  EXPECT_EQ(preview->GetValue(), "1");
}

TEST_F(RichPageRowsUse, APageGivenTheProjectThemeTakesItsFormerThemeOutOfTheProjectsRowsAndCtrlZBringsItBack) {
  shell->LoadControlLibrary();
  InstallTwoThemes();
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  CPrjItem* main = session.page;
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  // The project lists Dusk beside Carbon, its project theme; the page has
  // Dusk of its own.
  project->GetKelvo().Manager().AddThemeToProject(root, 2, "Dusk.xml");
  if (CProperty* entry = root->FindPropertyByName("Theme uid=\"1\"", 1))
    if (CProperty* path = entry->FindPropertyByName("Path", 1)) path->SetValue("Dusk.xml");
  project->AddProjectTheme("Dusk.xml");
  ASSERT_EQ(project->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Dusk.xml"}));
  CProperty* tree = main->GetFlashContainer().GetPagePropertyTree();
  CProperty* use = tree->FindPropertyByKey("Root.Properties.UseProjectTheme", 0);
  CProperty* theme = tree->FindPropertyByKey("Root.Properties.ThemeID", 0);
  ASSERT_TRUE(use && theme);
  use->SetValue("false");
  theme->SetValue("Dusk.xml");
  main->SetThemeIndex(1);
  qv::windows::CObjPropGrid* grid = Grid();
  ASSERT_NE(grid, nullptr);
  const auto dusk = [&] {
    const CProperty* entry = root->FindPropertyByName("Theme uid=\"1\"", 1);
    const CProperty* path = entry ? entry->FindPropertyByName("Path", 1) : nullptr;
    return path ? path->GetValue() : CString("(none)");
  };
  CProperty* count = root->FindPropertyByName("NumThemes", 1);
  ASSERT_NE(count, nullptr);
  ASSERT_EQ(dusk(), "Dusk.xml");

  // The bare page clicked, its "Use Project Theme" turned on in the grid.
  const CPoint inset = session.view->GetPageInset();
  Click(session.window, wxPoint(inset.x + 40, inset.y + 40));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == tree; })) << Said();
  ASSERT_TRUE(OpenGroup(*grid, tree->FindPropertyByKey("Root.Properties", 0))) << Said();
  ASSERT_TRUE(PressName(*grid, use)) << Said();
  grid->EditRow(grid->Rows().FindRow(use), "true");
  ASSERT_TRUE(WaitUntil([&] { return use->GetValue() == "true" && theme->GetValue() == "Carbon.xml"; })) << Said();
  EXPECT_EQ(project->GetProjectThemes(), std::vector<CString>{"Carbon.xml"});
  EXPECT_EQ(count->GetValue(), "1");
  EXPECT_EQ(dusk(), "(none)");
  EXPECT_EQ(main->GetThemeIndex(), 0);

  // The project's item clicked: its theme rows hold Carbon alone.
  wxTreeCtrl* projectTree = WorkspaceTree();
  ASSERT_NE(projectTree, nullptr);
  wxTreeItemId item;
  ASSERT_TRUE(WaitUntil([&] {
    item = TreeItem(projectTree, wxString::FromUTF8(project->GetTitle().GetString()));
    return item.IsOk();
  }));
  ASSERT_TRUE(ClickItem(projectTree, item));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  ASSERT_TRUE(OpenGroup(*grid, root->FindPropertyByKey("Root.Properties", 0))) << Said();
  ASSERT_TRUE(OpenGroup(*grid, root->FindPropertyByKey("Root.Properties.Themes", 0))) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Shown(*grid, count) == "1"; })) << Shown(*grid, count);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-theme-left-the-project.png"), "");

  // Ctrl+Z in the page: the page has Dusk of its own again, and the
  // project's rows list it again.
  session.window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return session.window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return use->GetValue() == "false"; })) << Said();
  EXPECT_EQ(theme->GetValue(), "Dusk.xml");
  EXPECT_EQ(project->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Dusk.xml"}));
  EXPECT_EQ(root->FindPropertyByName("NumThemes", 1)->GetValue(), "2");
  EXPECT_EQ(dusk(), "Dusk.xml");
  EXPECT_EQ(main->GetThemeIndex(), 1);
  ASSERT_TRUE(ClickItem(projectTree, item));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  CProperty* themes = root->FindPropertyByKey("Root.Properties.Themes", 0);
  ASSERT_TRUE(OpenGroup(*grid, themes)) << Said();
  CProperty* restored = themes->FindPropertyByName("Theme uid=\"1\"", 1);
  ASSERT_NE(restored, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().FindRow(restored) >= 0; })) << Said();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "rich-theme-back-in-the-project.png"), "");
}

}  // namespace
}  // namespace qvguitest
