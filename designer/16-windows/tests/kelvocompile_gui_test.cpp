// A Kelvo Graphics project compiled as a designer compiles it: File > New
// Project on the Pelix panel, a page added from the project bar, a control
// with a Kelvo Object ID on it, the project saved and Project > Compile
// Project chosen; the compile log tells the pages and the result, and the
// panel's output folder holds the package whose environment carries the
// page and its control.
#include <wx/checkbox.h>
#include <wx/dnd.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/toplevel.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvimage/image.h"
#include "qvproperties/property.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/webview.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/compileprogress.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/themeselect.h"
#include "qvzip/zip.h"
#include "richcontrol_records.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

namespace cmd = qv::windows::cmd;
namespace fs = std::filesystem;

class KelvoCompileUse : public RichPageUserTest {};

wxWindow* ReportWindow() {
  for (wxWindow* window : wxTopLevelWindows)
    if (window->GetName() == "DocumentationReport" && window->IsShown()) return window;
  return nullptr;
}

// The environment file of the package, UTF-16 read back as 8-bit text.
std::string EnvironmentOf(const std::string& package) {
  std::vector<std::uint8_t> bytes;
  if (!qv::zip::ReadEntry(package, "swf/Environment.xml", bytes, 1 << 20)) return std::string();
  std::string out;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) out += static_cast<char>(bytes[i]);
  return out;
}

TEST_F(KelvoCompileUse, ANewProjectOfThePelixPanelCompilesFromTheProjectMenu) {
  UseTheBrowser();
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  ASSERT_FALSE(shell->GetFlashCtrlMgr().GetThemes().empty());
  // The Pelix runtime's container and shared library, installed with the
  // system controls, and its installers beside them.
  MakeRichCompileSupport(shell->GetControlLibraryFolder(0).GetString());
  fs::create_directories(File("work"));

  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Wall");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "PELIX-UI");
    Click(dialog.FindWindow(wxID_OK));
  });
  // The theme asked next: the shipped one, chosen.
  DialogHand setTheme(CThemeSelectModel::kTitle, [&](wxDialog& dialog) {
    auto* list = Child<wxListCtrl>(dialog, "m_list");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetItemCount(), 1);
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Click(dialog.FindWindow(wxID_OK));
  });
  frame->SetFocus();
  Press('n', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return newProject.Seen() && shell->GetActiveDocument() != nullptr; }, 10000)) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_TRUE(project->IsKelvoGraphicsProject());
  {
    DialogHand name("Enter New Page Name", [this](wxDialog& dialog) {
      Type(Child<wxTextCtrl>(dialog, "m_name"), "Entrance");
      Click(dialog.FindWindow(wxID_OK));
    });
    ClickTool("ProjectTools", cmd::kNewPage);
    ASSERT_TRUE(WaitUntil([&] { return name.Seen() && project->FindPageByName("Entrance"); }, 10000)) << Said();
  }
  CPrjItem* entrance = project->FindPageByName("Entrance");
  ASSERT_TRUE(entrance->IsFlashPage());
  project->SetFirstPage("Entrance");
  // A control the designer placed: a button that is Kelvo Object 12.
  mySWF& button = richtest::AddControl(*entrance, 1, "Button", CRect(40, 40, 200, 100), "Doors & Gates");
  button.PropertyRoot->AddChildProperty("ObjectName", "ObjectName", 1, 0)->SetValue("Doors");
  button.PropertyRoot->AddChildProperty("ControlJoin", "ControlJoin", 1, 0)->SetValue("12");
  project->SetProjectModified(TRUE, TRUE);
  frame->SetFocus();
  Press('s', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !project->IsModified(); }, 10000)) << Said();

  // Project > Compile Project: the control's new GUID changes the project,
  // so the compile asks to save it first (Yes); the log names the panel and
  // the page and ends with the result.
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return std::string(request.text.GetString()).find("save it before compiling") != std::string::npos ? IDYES
           : (request.style & MB_YESNOCANCEL) == MB_YESNOCANCEL                                        ? IDCANCEL
                                                                                                       : IDOK;
  };
  Choose(cmd::kCompileProject);
  ASSERT_TRUE(WaitUntil([&] { return LogHas(" Successful ") || LogHas(" Failed ") || LogHas(" Canceled "); }, 60000))
      << Log();
  EXPECT_TRUE(LogHas("---------- Successful")) << Log();
  EXPECT_TRUE(LogHas("---------- Compiling for PELIX-UI: [" + File("work/Wall.qvp") + "]")) << Log();
  EXPECT_TRUE(LogHas("Entrance")) << Log();
  EXPECT_EQ(Said().find("save it before compiling") != std::string::npos, true) << Said();
  EXPECT_FALSE(project->IsModified());
  // The progress window gone and the log drawn with the result.
  ASSERT_TRUE(WaitUntil([] { return ShownDialog(qv::windows::CCompileProgressModel::kTitle) == nullptr; }, 10000));
  frame->Refresh();
  frame->Update();

  // The panel's output folder: the package, the installers, the stamp.
  const std::string folder = File("work/Wall.pkxprj");
  ASSERT_TRUE(fs::exists(folder + "/Wall.pkxp")) << Log();
  EXPECT_TRUE(fs::exists(folder + "/NorvaneVelkor installer.exe"));
  EXPECT_TRUE(fs::exists(folder + "/NorvaneVelkor installer.air"));
  EXPECT_TRUE(fs::exists(folder + ".hash"));
  const std::string env = EnvironmentOf(folder + "/Wall.pkxp");
  EXPECT_NE(env.find("Name=\"Entrance\""), std::string::npos) << env;
  EXPECT_NE(env.find("<!-- Name [ Button ] -->"), std::string::npos) << env;
  EXPECT_NE(env.find("Doors &amp; Gates"), std::string::npos) << env;
  EXPECT_NE(env.find("<ControlJoin>12</ControlJoin>"), std::string::npos) << env;

  // File > Generate Project Document: the page report of the project, all
  // pages chosen in its dialog, opens in the report window.
  {
    DialogHand hand("Project Documentation", [&](wxDialog& dialog) {
      auto* pages = Child<wxListBox>(dialog, "m_pageList");
      ASSERT_NE(pages, nullptr);
      Click(dialog.FindWindow("m_selectAll"));
      ASSERT_TRUE(WaitUntil([&] { return dialog.FindWindow(wxID_OK)->IsEnabled(); }));
      Shoot(dialog, "kelvo-4-page-report-dialog.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    Choose(cmd::kGenerateProjectDocument);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && ReportWindow(); }, 30000)) << Said();
  }
  const std::string report = File("work/Wall.doc/Wall.htm");
  EXPECT_NE(Said().find("The project's documentation file has been created at '" + report + "'."), std::string::npos)
      << Said();
  std::ifstream in(report);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(html.find("<b>Page: Entrance</b>"), std::string::npos) << html;
  EXPECT_NE(html.find("Doors & Gates"), std::string::npos) << html;
  EXPECT_TRUE(fs::exists(File("work/Wall.doc/Wall.xml")));
  auto* window = dynamic_cast<wxTopLevelWindow*>(ReportWindow());
  ASSERT_NE(window, nullptr);
  wxWindow* view = window->FindWindow("m_report");
  ASSERT_NE(view, nullptr);
  std::string body;
  EXPECT_TRUE(WaitUntil(
      [&] {
        return !qv::windows::WebViewIsBusy(view) &&
               qv::windows::WebViewRunScript(view, "document.body ? document.body.innerText : ''", &body) &&
               body.find("Entrance") != std::string::npos;
      },
      30000))
      << body;
  AwaitPlaced(*window);
  KeepShot(SettledShot(ScreenPlaceOf(window)), "kelvo-5-page-report.png");
  window->Destroy();
  PumpUntilIdle();

  // Again with "Display Graphics", a button dropped on the page: the
  // report there is replaced after Yes, and each page's section shows the
  // page's picture as its container draws it.
  {
    // A button of the library dropped on the page (as the control
    // browser's drag lets it go there).
    qv::windows::CPageViewWindow* page = WaitForActivePageView();
    ASSERT_NE(page, nullptr);
    CPoint target(120, 100);
    page->View()->DocToClient(target);
    auto* drop = dynamic_cast<wxTextDropTarget*>(page->GetDropTarget());
    ASSERT_NE(drop, nullptr);
    ASSERT_TRUE(drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText("Button"))) << Said();
    PumpUntilIdle();
  }
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return std::string(request.text.GetString()).find("already exists") != std::string::npos ? IDYES : IDOK;
  };
  {
    DialogHand hand("Project Documentation", [&](wxDialog& dialog) {
      Click(dialog.FindWindow("m_selectAll"));
      auto* graphics = Child<wxCheckBox>(dialog, "m_graphics");
      ASSERT_NE(graphics, nullptr);
      if (!graphics->GetValue()) Click(graphics);
      ASSERT_TRUE(WaitUntil([&] { return graphics->GetValue() && dialog.FindWindow(wxID_OK)->IsEnabled(); }));
      Click(dialog.FindWindow(wxID_OK));
    });
    Choose(cmd::kGenerateProjectDocument);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && ReportWindow(); }, 30000)) << Said();
  }
  EXPECT_NE(Said().find("The report file " + report + " already exists. Do you wish to overwrite it ?"),
            std::string::npos)
      << Said();
  const std::string picture = File("work/Wall.doc/images/Wall_Entrance.jpg");
  EXPECT_TRUE(fs::exists(picture));
  std::ifstream again(report);
  const std::string pictured((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_NE(pictured.find("<img src=\".\\images\\Wall_Entrance.jpg\" border='1'>"), std::string::npos) << pictured;
  window = dynamic_cast<wxTopLevelWindow*>(ReportWindow());
  ASSERT_NE(window, nullptr);
  view = window->FindWindow("m_report");
  ASSERT_NE(view, nullptr);
  std::string width;
  EXPECT_TRUE(WaitUntil(
      [&] {
        return !qv::windows::WebViewIsBusy(view) &&
               qv::windows::WebViewRunScript(
                   view, "document.images.length ? String(document.images[0].naturalWidth) : ''", &width) &&
               width == std::to_string(entrance->GetPageSize().cx);
      },
      30000))
      << width;
  {
    // The page's picture where the report shows it (the report's head
    // names the project's path, another on every machine).
    std::string place;
    ASSERT_TRUE(qv::windows::WebViewRunScript(view,
                                              "(function(){var b=document.images[0].getBoundingClientRect();"
                                              "return [b.left,b.top,b.width,b.height].map(Math.round).join(',');})()",
                                              &place));
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(place.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h), 4) << place;
    const wxRect shown = wxRect(view->ClientToScreen(wxPoint(x, y)), wxSize(w, h))
                             .Intersect(wxRect(view->ClientToScreen(wxPoint(0, 0)), view->GetClientSize()));
    EXPECT_EQ(CheckShot(SettledShot(shown), "kelvo-6-page-report-pictures.png"), "");
  }
  {
    // The button's place is drawn unlike the page around it.
    qv::image::Image shot(1, 1);
    ASSERT_TRUE(qv::image::Load(picture, qv::image::Format::Unknown, shot));
    const qv::image::Rgba page = shot.Pixel(600, 400);
    const qv::image::Rgba control = shot.Pixel(180, 125);
    EXPECT_GT(std::abs(int{page.r} - control.r) + std::abs(int{page.g} - control.g) + std::abs(int{page.b} - control.b),
              30)
        << "the control is not in the picture";
  }
  window->Destroy();
  PumpUntilIdle();

  // The project tree's "Run Quiet Backup" (with the extra functions on):
  // the backup's own output folder; the compiled package stays.
  const auto offersBackup = [&] {
    qv::windows::CPrjTreeModel& tree = frame->GetWorkspaceBar()->ProjectModel();
    for (const qv::windows::CTreeMenuEntry& entry : tree.BuildContextMenu(tree.GetProjectItemOf(project)))
      if (entry.id == qv::windows::CPrjTreeModel::kCmdRunQuietBackup) return true;
    return false;
  };
  EXPECT_FALSE(offersBackup());
  shell->m_bExtraFunctions = TRUE;
  EXPECT_TRUE(offersBackup());
  std::ifstream packageIn(folder + "/Wall.pkxp", std::ios::binary);
  const std::string package((std::istreambuf_iterator<char>(packageIn)), std::istreambuf_iterator<char>());
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  ASSERT_NE(bar, nullptr);
  qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
  qv::windows::CPrjTreeModel& model = bar->ProjectModel();
  const qv::windows::TreeItem item = model.GetProjectItemOf(project);
  ASSERT_NE(item, 0u);
  bar->ShowModels();
  const wxTreeItemId id = tree->ItemOf(item);
  ASSERT_TRUE(id.IsOk());
  wxRect rect;
  ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(id, rect, true); }));
  auto picked = std::make_shared<bool>(false);
  tree->Bind(wxEVT_MENU_OPEN, [&, picked](wxMenuEvent& event) {
    event.Skip();
    if (*picked) return;
    *picked = true;
    // The entry by its label: the keys walk the entries that can be chosen.
    int steps = 0;
    for (const qv::windows::CTreeMenuEntry& entry : model.BuildContextMenu(item)) {
      if (entry.IsSeparator() || entry.IsGrayed()) continue;
      ++steps;
      if (entry.text == "Run Quiet Backup") break;
    }
    for (int i = 0; i < steps; ++i) m_sim.Char(WXK_DOWN);
    m_sim.Char(WXK_RETURN);
  });
  ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
  m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  const std::string backup = File("work/Wall.bkg.pkxprj/Wall.pkxp");
  ASSERT_TRUE(WaitUntil([&] { return *picked && fs::exists(backup); }, 30000)) << Log();
  EXPECT_TRUE(fs::exists(File("work/Wall.bkg.pkxprj/NorvaneVelkor installer.exe")));
  std::ifstream packageAgain(folder + "/Wall.pkxp", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(packageAgain)), std::istreambuf_iterator<char>()), package);
  frame->Refresh();
  frame->Update();
}

}  // namespace
}  // namespace qvguitest
