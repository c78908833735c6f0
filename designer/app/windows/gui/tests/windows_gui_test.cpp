// The design program's windows under a display (Xvfb): the main frame with
// the demo project open (a screenshot of it is kept as a test artefact),
// every dialog opened and closed, the bar layout kept and a damaged one
// dropped, closing with modified projects, and Enter and Escape in dialogs.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <filesystem>
#include <map>
#include <thread>

#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvdocument/prjdocthemes.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themedialogs.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeres.h"
#include "qvapp/appmsgbox.h"
#include "qvsettings/registry.h"
#include "qvwindows/barlayout.h"
#include "qvwindows/commandtable.h"
#include "qvwindows/dialogs.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/reportlistctrl.h"
#include "qvwindows/surface.h"
#include "qvgdi/cdc.h"
#include "qvui/wxhost.h"
#include "qvwizard/logicgroup.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CMainFrame;

// What the screen shows in the rectangle (defined with the X11 code below).
wxImage ScreenShot(const wxRect& rect);

// Lets the windows handle what is pending for a while.
void Pump(int milliseconds = 300) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->ProcessPendingEvents();
    while (wxEventLoopBase::GetActive() && wxEventLoopBase::GetActive()->Pending())
      wxEventLoopBase::GetActive()->Dispatch();
    wxYield();
    // Windows destroyed are deleted at idle time.
    wxTheApp->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Handles everything pending until the windows are idle (at most 5 s).
void PumpUntilIdle() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->ProcessPendingEvents();
    bool busy = false;
    while (wxEventLoopBase::GetActive() && wxEventLoopBase::GetActive()->Pending()) {
      wxEventLoopBase::GetActive()->Dispatch();
      busy = true;
    }
    wxYield();
    if (wxTheApp->ProcessIdle()) busy = true;
    if (!busy && !wxTheApp->HasPendingEvents()) return;
  }
}

class WindowsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    static char name[] = "qv_windows_gui_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(qv::windows::EnsureWxApplication(1, argv)) << "no display";
    // A loop must be active for idle events and modeless windows.
    // One loop for the whole program, as the program has.
    static wxEventLoop loop;
    if (!wxEventLoopBase::GetActive()) wxEventLoopBase::SetActive(&loop);
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    profile.SetRegistryKey("Norvane");
  }
  void TearDown() override {
    if (frame) {
      frame->CloseProjects();
      frame->Destroy();
      frame = nullptr;
      Pump(100);
    }
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  CMainFrame* MakeFrame() {
    frame = new CMainFrame(*shell, profile);
    frame->LoadBarLayout();
    frame->Show();
    Pump();
    return frame;
  }
  CPrjDoc* OpenDemo() {
    const CString path = WriteDemoProject("projects/demo.qvp");
    EXPECT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    return shell->GetLastOpenedDocument();
  }
  // A frame with the demo open at its first page and the property grid
  // shown; null members when any of it is missing.
  struct GridSession {
    qv::windows::CPageViewWindow* window = nullptr;
    CPageView* view = nullptr;
    CPrjItem* page = nullptr;
    qv::windows::CObjPropGrid* grid = nullptr;
  };
  GridSession OpenDemoWithPropertyGrid() {
    GridSession session;
    MakeFrame();
    frame->SetSize(0, 0, 1280, 900);
    if (!OpenDemo()) return session;
    Pump(600);
    session.window = frame->ActivePageView();
    if (!session.window) return session;
    session.view = session.window->View();
    session.page = session.window->Page();
    frame->ShowPane("PropertyGrid", true);
    Pump(300);
    if (frame->GetObjPropBar()) session.grid = frame->GetObjPropBar()->GetGrid();
    return session;
  }

  // The theme "Blue" of default styles for the panel type, in the test's
  // theme library.
  bool SaveTheme(const CString& panelType) {
    std::filesystem::create_directories(File("library"));
    qv::themes::SetThemePath(CString(File("library").c_str()), TRUE);
    CTheme library;
    library.SetPanelTypeName(panelType);
    library.SetName("Blue");
    library.BuildObjectTypes();
    library.CreateDefaultStyles();
    return library.Save() != FALSE;
  }
  // A project on a panel whose kinds take styles, with the theme "Blue"
  // and a page holding one push button (handed back).
  static constexpr const char* kStyledPanel = "QV-3500";
  std::unique_ptr<CPrjDoc> MakeStyledProject(CDrawObj*& button) {
    auto styled = std::make_unique<CPrjDoc>();
    button = nullptr;
    if (!styled->NewProjectOfType(CString(File("styled.qvp").c_str()), kStyledPanel)) return nullptr;
    CPrjItem* page = styled->CreatePageItem("Styled", FALSE);
    if (!page) return nullptr;
    page->SetPageSize(640, 480);
    button = CQWNObjectFactory().NewObject(20, TRUE, 10, 10, 110, 60);
    if (!button) return nullptr;
    button->SetPageItem(page);
    if (page->AddObject(button) != 1 || !SaveTheme(kStyledPanel) || !styled->GetThemeMgr()->LoadProjectTheme("Blue"))
      return nullptr;
    return styled;
  }

  std::unique_ptr<CQuorvelShell> shell;
  CQPCDocTemplate docTemplate;
  CWinAppProfile profile{"Quorvel"};
  CMainFrame* frame = nullptr;
};

TEST_F(WindowsTest, MainWindowShowsItsBarsAndATabPerPageOfTheDemo) {
  using Clock = std::chrono::steady_clock;
  const CString path = WriteDemoProject("projects/demo.qvp");
  // Opening the demo without windows, then start-up to an idle main window
  // with the demo open (one run each; the figure the program is held to).
  const auto headlessStart = Clock::now();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  const double headless = std::chrono::duration<double, std::milli>(Clock::now() - headlessStart).count();
  shell->GetLastOpenedDocument()->OnCloseDocument();
  timespec cpuStart{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
  const auto windowsStart = Clock::now();
  frame = new CMainFrame(*shell, profile);
  const auto built = Clock::now();
  frame->LoadBarLayout();
  // The first paint of the frame's parts (bars, panes, status bar).
  // (Shared: the handlers stay bound after this test's body has ended.)
  auto firstPaintAt = std::make_shared<std::optional<Clock::time_point>>();
  for (wxWindow* child : frame->GetChildren())
    child->Bind(wxEVT_PAINT, [firstPaintAt](wxPaintEvent& e) {
      if (!*firstPaintAt) *firstPaintAt = Clock::now();
      e.Skip();
    });
  frame->Show();
  const auto shown = Clock::now();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* demo = shell->GetLastOpenedDocument();
  ASSERT_NE(demo, nullptr);
  const auto openedAt = Clock::now();
  // As the program does before it enters its loop.
  frame->SyncProjects();
  PumpUntilIdle();
  timespec cpuEnd{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
  auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  // The processor time of this process alone (the display server's and the
  // machine's load are not in it).
  std::printf("processor time of the start-up: %.1f ms\n",
              (cpuEnd.tv_sec - cpuStart.tv_sec) * 1000.0 + (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6);
  std::printf("frame built %.1f ms, shown %.1f ms, demo opened %.1f ms, idle %.1f ms\n", ms(windowsStart, built),
              ms(built, shown), ms(shown, openedAt), ms(openedAt, Clock::now()));
  const double windowed = std::chrono::duration<double, std::milli>(Clock::now() - windowsStart).count();
  if (const std::optional<Clock::time_point> firstPaint = *firstPaintAt)
    std::printf("first paint of the main window after %.1f ms (ratio %.2f)\n", ms(windowsStart, *firstPaint),
                ms(windowsStart, *firstPaint) / std::max(headless, 0.001));
  std::printf("opening the demo without windows: %.1f ms; start-up to an idle main window with it open: %.1f ms "
              "(ratio %.2f)\n", headless, windowed, windowed / std::max(headless, 0.001));
  Pump(200);

  const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(demo);
  ASSERT_GT(pages.size(), 1u);
  for (CPrjItem* page : pages) {
    EXPECT_NE(page->GetPageName(), "~DummyFlashPage");
    EXPECT_NE(page->GetPageName(), "_QUORVEL_Sound_Manager_QUORVEL_");
  }
  EXPECT_EQ(frame->GetPageTabCount(), static_cast<int>(pages.size()));
  EXPECT_EQ(frame->GetPageTabText(0), wxString(pages[0]->GetPageName().GetString()));
  for (const char* pane : {"ProjectTools", "FormatBar", "ClickAssign", "LayoutTools", "DrawingTools", "Workspace"})
    EXPECT_TRUE(frame->IsPaneShown(pane)) << pane;
  for (const char* pane : {"PropertyGrid", "ControlBrowser", "MessageLog", "AutoHide1"})
    EXPECT_FALSE(frame->IsPaneShown(pane)) << pane;
  EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 7);
  EXPECT_TRUE(messages.empty());

  // The screenshot of the main window, kept for people to look at.
  frame->SetSize(0, 0, 1280, 860);
  frame->Raise();
  Pump(600);
  const wxRect rect = frame->GetScreenRect();
  wxScreenDC screen;
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  std::filesystem::create_directories(QV_ARTIFACT_DIR);
  const std::string file = std::string(QV_ARTIFACT_DIR) + "/quorvel-main-window.png";
  EXPECT_TRUE(shot.ConvertToImage().SaveFile(file, wxBITMAP_TYPE_PNG));
}

TEST_F(WindowsTest, EveryDialogOpensAndCloses) {
  MakeFrame();
  for (wxDialog* dialog : qv::windows::MakeEveryDialog(frame, *shell)) {
    dialog->Show();
    Pump(100);
    EXPECT_TRUE(dialog->IsShown()) << dialog->GetTitle();
    dialog->Hide();
    dialog->Destroy();
  }
  // The wait window is never made in quiet mode.
  SetQuietMode(1);
  EXPECT_EQ(qv::windows::CHourGlass::Create(frame, true), nullptr);
  SetQuietMode(0);
  std::unique_ptr<qv::windows::CHourGlass> wait = qv::windows::CHourGlass::Create(frame, false);
  ASSERT_NE(wait, nullptr);
  wait->SetText("Working...");
  Pump(100);
  EXPECT_TRUE(wait->GetWindow()->IsShown());
  wait.reset();
  qv::windows::CSplash splash(*shell);
  splash.InitProgress(0, 10, 1);
  EXPECT_EQ(splash.StepProgress(), 0);
  EXPECT_EQ(splash.StepProgress(), 1);
  Pump(100);

  // The theme style dialogs, over projects with a theme: the demo's page
  // for the page's dialog, and a panel whose kinds take styles for the
  // objects' dialogs. Each dialog is raised over the main window and its
  // picture kept for people to look at; the preview on the screen is what
  // the model draws.
  CPrjDoc* document = OpenDemo();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(SaveTheme(document->GetPanelType()));
  ASSERT_TRUE(document->GetThemeMgr()->LoadProjectTheme("Blue"));
  CPrjItem* page = document->FindPageByName("Main");
  ASSERT_NE(page, nullptr);
  const std::unique_ptr<CThemedPage> themed = CPrjDocThemes::ThemedPage(*page);
  qv::themes::CThemePageEditModel pageModel(document->GetThemeMgr());
  pageModel.SetPanelType(document->GetPanelType());
  pageModel.SetPage(themed.get());
  pageModel.FillStyles();
  pageModel.SelectName("Style1");
  ASSERT_EQ(pageModel.GetSelectedName(), "Style1");

  CDrawObj* button = nullptr;
  std::unique_ptr<CPrjDoc> styled = MakeStyledProject(button);
  ASSERT_NE(styled, nullptr);
  qv::themes::CThemeObjEditModel objectModel(qv::themes::kThemeObjEditDialog, styled->GetThemeMgr());
  objectModel.SetPanelType(kStyledPanel);
  objectModel.SetObject(button);
  objectModel.FillStyles();
  objectModel.SelectName("Style1");
  ASSERT_NE(objectModel.GetCurrentStyle(), nullptr);
  qv::themes::CThemeObjEditMultiModel objectsModel(styled->GetThemeMgr());
  objectsModel.SetPanelType(kStyledPanel);
  objectsModel.Rebuild();
  for (int c = 0; c < static_cast<int>(objectsModel.GetCategories().size()); ++c)
    if (objectsModel.GetCategories()[static_cast<size_t>(c)].name == button->GetTypeName())
      objectsModel.Click({c, static_cast<int>(objectsModel.GetCategories()[static_cast<size_t>(c)].styles.size()) - 1});
  ASSERT_NE(objectsModel.GetCurrentStyle(), nullptr);

  struct ThemeDialog {
    wxDialog* dialog;
    const char* title;
    const char* picture;
    qv::themes::CThemeDlgModel* model;
  };
  const ThemeDialog themeDialogs[] = {
      {qv::windows::MakeThemeObjectDialog(frame, objectModel), "Assign Theme Styles to Object",
       "quorvel-theme-style-dialog.png", &objectModel},
      {qv::windows::MakeThemeObjectsDialog(frame, objectsModel), "Assign Theme Styles to Objects",
       "quorvel-theme-styles-dialog.png", &objectsModel},
      {qv::windows::MakeThemePageDialog(frame, pageModel), "Page Theme Style", "quorvel-page-theme-style-dialog.png",
       &pageModel}};
  for (const ThemeDialog& each : themeDialogs) {
    wxDialog* dialog = each.dialog;
    EXPECT_EQ(dialog->GetTitle(), each.title);
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK))->GetLabel(), "Appl&y");
    dialog->Move(40, 40);
    dialog->Show();
    Pump(600);
    // Opening the project brings the main window up meanwhile: the dialog
    // goes over it once that is done.
    dialog->Raise();
    dialog->Refresh();
    dialog->Update();
    Pump(400);
    EXPECT_TRUE(dialog->IsShown()) << each.title;
    const wxRect rect = dialog->GetScreenRect();
    // Read from the X server: a screen context of the toolkit gives the
    // first dialog's pixels again for the later ones.
    const wxImage picture = ScreenShot(rect);
    std::filesystem::create_directories(QV_ARTIFACT_DIR);
    EXPECT_TRUE(picture.SaveFile(std::string(QV_ARTIFACT_DIR) + "/" + each.picture, wxBITMAP_TYPE_PNG));
    // The preview as the screen shows it and as the model draws it.
    wxWindow* preview = dialog->FindWindow("m_preview");
    ASSERT_NE(preview, nullptr);
    const wxSize size = preview->GetClientSize();
    const wxPoint at = preview->ClientToScreen(wxPoint(0, 0)) - rect.GetPosition();
    ASSERT_TRUE(wxRect(wxPoint(0, 0), picture.GetSize()).Contains(wxRect(at, size))) << each.title;
    const wxImage shown = picture.GetSubImage(wxRect(at, size));
    const wxImage drawn = qv::windows::DrawToImage(size.x, size.y, [&](HDC hdc) {
      CDC surface(hdc);
      each.model->DrawPreview(surface, CRect(0, 0, size.x, size.y));
      surface.Detach();
    });
    // The sunken border's rounded corners reach into the client area.
    size_t differ = 0, coloured = 0;
    for (int y = 4; y < size.y - 4; ++y)
      for (int x = 4; x < size.x - 4; ++x) {
        const bool same = shown.GetRed(x, y) == drawn.GetRed(x, y) && shown.GetGreen(x, y) == drawn.GetGreen(x, y) &&
                          shown.GetBlue(x, y) == drawn.GetBlue(x, y);
        if (!same) ++differ;
        if (drawn.GetRed(x, y) != 255 || drawn.GetGreen(x, y) != 255 || drawn.GetBlue(x, y) != 255) ++coloured;
      }
    EXPECT_EQ(differ, 0u) << each.title;
    // The style chosen shows: the preview is not left white.
    EXPECT_GT(coloured, 0u) << each.title;
    if (&each == &themeDialogs[0]) {
      EXPECT_TRUE(drawn.SaveFile(std::string(QV_ARTIFACT_DIR) + "/quorvel-theme-style-preview.png", wxBITMAP_TYPE_PNG));
    }
    dialog->Hide();
    dialog->Destroy();
    Pump(200);
  }
  // The main window lets go of the second project at idle time.
  styled.reset();
  Pump(100);
  qv::themes::ResetThemePath();
}

TEST_F(WindowsTest, TheObjectsThemeStyleTreeTakesClicksAsTheModelsRules) {
  MakeFrame();
  CDrawObj* button = nullptr;
  std::unique_ptr<CPrjDoc> styled = MakeStyledProject(button);
  ASSERT_NE(styled, nullptr);
  qv::themes::CThemeObjEditMultiModel model(styled->GetThemeMgr());
  model.SetPanelType(kStyledPanel);
  model.Rebuild();
  wxDialog* dialog = qv::windows::MakeThemeObjectsDialog(frame, model);
  dialog->Show();
  Pump(300);
  auto* tree = dynamic_cast<wxTreeCtrl*>(dialog->FindWindow("m_styleTree"));
  ASSERT_NE(tree, nullptr);
  // The item of a style ("None" or a name) under a kind.
  auto find = [&](const char* kind, const char* style) {
    wxTreeItemIdValue k, c;
    for (wxTreeItemId category = tree->GetFirstChild(tree->GetRootItem(), k); category.IsOk();
         category = tree->GetNextChild(tree->GetRootItem(), k)) {
      if (tree->GetItemText(category) != kind) continue;
      tree->Expand(category);
      for (wxTreeItemId item = tree->GetFirstChild(category, c); item.IsOk(); item = tree->GetNextChild(category, c))
        if (tree->GetItemText(item) == style) return item;
    }
    return wxTreeItemId();
  };
  auto at = [&](int category, int style) {
    return qv::themes::CThemeObjEditMultiModel::Item{category, style};
  };
  int buttons = -1, sliders = -1;
  for (size_t c = 0; c < model.GetCategories().size(); ++c) {
    if (model.GetCategories()[c].name == "Button") buttons = static_cast<int>(c);
    if (model.GetCategories()[c].name == "Slider") sliders = static_cast<int>(c);
  }
  ASSERT_GE(buttons, 0);
  ASSERT_GE(sliders, 0);
  const wxTreeItemId buttonStyle = find("Button", "Style1"), buttonNone = find("Button", "None");
  const wxTreeItemId sliderStyle = find("Slider", "Style1");
  ASSERT_TRUE(buttonStyle.IsOk() && buttonNone.IsOk() && sliderStyle.IsOk());
  Pump(100);
  // A left click on an item's text, with Ctrl or Shift held or not.
  auto click = [&](const wxTreeItemId& item, bool ctrl, bool shift) {
    tree->EnsureVisible(item);
    Pump(50);
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent event(type);
      event.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
      event.SetControlDown(ctrl);
      event.SetShiftDown(shift);
      event.SetEventObject(tree);
      tree->GetEventHandler()->ProcessEvent(event);
    }
    Pump(50);
  };
  using Selection = std::vector<qv::themes::CThemeObjEditMultiModel::Item>;
  click(buttonStyle, false, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(buttons, 1)}));
  click(sliderStyle, true, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(buttons, 1), at(sliders, 1)}));
  EXPECT_EQ(model.GetCaret(), at(sliders, 1));
  // Ctrl-clicking the style the preview shows takes it out again.
  click(sliderStyle, true, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(buttons, 1)}));
  EXPECT_EQ(model.GetCaret(), at(buttons, 1));
  // "None" replaces the kind's other style.
  click(buttonNone, true, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(buttons, 0)}));
  click(sliderStyle, true, false);
  // A plain click on the shown style leaves it alone chosen.
  click(sliderStyle, false, false);
  EXPECT_EQ(model.GetSelection(), (Selection{at(sliders, 1)}));
  // Shift-clicks and the arrow keys change nothing.
  click(buttonStyle, false, true);
  for (int key : {WXK_UP, WXK_DOWN, WXK_HOME}) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    press.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(press);
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = key;
    typed.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(typed);
    Pump(50);
  }
  EXPECT_EQ(model.GetSelection(), (Selection{at(sliders, 1)}));
  EXPECT_EQ(model.GetCaret(), at(sliders, 1));
  EXPECT_EQ(tree->GetSelection(), sliderStyle);
  dialog->Destroy();
  styled.reset();
  Pump(100);
  qv::themes::ResetThemePath();
}

TEST_F(WindowsTest, TheKeyboardPageIsAllDisabledWhileItsSerialJoinIsProtected) {
  MakeFrame();
  CPrjDoc* document = OpenDemo();
  ASSERT_NE(document, nullptr);
  CPrjProtect& protect = document->GetPrjData()->m_protect;
  const struct {
    bool protect;
    BOOL include;
    bool check, label, combo;
  } cases[] = {
      {false, TRUE, true, true, true},
      {false, FALSE, true, false, false},
      {true, TRUE, false, false, false},
      {true, FALSE, false, false, false},
  };
  for (const auto& c : cases) {
    protect = CPrjProtect();
    if (c.protect) {
      protect.m_strPassword = "x";
      protect.m_bActive = TRUE;
      protect.m_nSerialFrom = 10;
      protect.m_nSerialTo = 20;
    }
    wxDialog* host = qv::windows::MakeKeyboardPageHost(frame, document, c.include, 15);
    host->Show();
    Pump(100);
    auto* check = dynamic_cast<wxCheckBox*>(host->FindWindow("m_includeKeyboard"));
    auto* label = dynamic_cast<wxStaticText*>(host->FindWindow("m_serialJoinLabel"));
    auto* combo = dynamic_cast<wxComboBox*>(host->FindWindow("m_serialJoin"));
    ASSERT_TRUE(check && label && combo);
    EXPECT_EQ(check->IsEnabled(), c.check);
    EXPECT_EQ(label->IsEnabled(), c.label);
    EXPECT_EQ(combo->IsEnabled(), c.combo);
    EXPECT_EQ(combo->GetValue(), "15");
    EXPECT_EQ(check->GetValue(), c.include != FALSE);
    host->Destroy();
    Pump(50);
  }
  protect = CPrjProtect();
}

// A join of 0 shows "None" selected whole, as a Windows combo box shows a
// chosen entry, so that the next key typed replaces it.
TEST_F(WindowsTest, TheKeyboardPagesSerialJoinCanBeTypedAgainAfterItBecameNone) {
  MakeFrame();
  wxDialog* host = qv::windows::MakeKeyboardPageHost(frame, nullptr, TRUE, 15);
  host->Show();
  Pump(100);
  auto* combo = dynamic_cast<wxComboBox*>(host->FindWindow("m_serialJoin"));
  ASSERT_NE(combo, nullptr);
  combo->SetFocus();
  Pump(50);
  // Typed over the whole text: "0" gives "None", the next digit replaces it.
  combo->SelectAll();
  combo->WriteText("0");
  Pump(50);
  EXPECT_EQ(combo->GetValue(), "None");
  combo->WriteText("7");
  Pump(50);
  EXPECT_EQ(combo->GetValue(), "7");
  // Cleared: "None" again, and a typed join replaces it.
  combo->SelectAll();
  combo->Remove(0, combo->GetLastPosition());
  Pump(50);
  EXPECT_EQ(combo->GetValue(), "None");
  combo->WriteText("23");
  Pump(50);
  EXPECT_EQ(combo->GetValue(), "23");
  host->Destroy();
  Pump(50);
}

TEST_F(WindowsTest, TheReportListEditsTheFirstColumnInPlaceAndHandsOtherCellsToItsParent) {
  MakeFrame();
  auto* host = new wxDialog(frame, wxID_ANY, "Report list");
  auto* list = new qv::windows::CListCtrlEx(host);
  host->SetClientSize(400, 200);
  list->SetSize(0, 0, 400, 200);
  list->InsertColumn(0, "Name", qv::windows::CListCtrlExModel::kFormatLeft, 80);
  list->InsertColumn(1, "Join", qv::windows::CListCtrlExModel::kFormatRight, 60);
  list->InsertColumn(2, "Description", qv::windows::CListCtrlExModel::kFormatLeft, 100);
  for (int i = 0; i < 3; ++i) {
    list->InsertItem(i, i == 0 ? "Lobby" : "Conference room");
    list->SetItemText(i, 1, "12");
    list->SetItemText(i, 2, "A description far too long for its column");
  }
  std::vector<int> edits;
  host->Bind(qv::windows::EVT_LIST_EDIT_CELL, [&](wxCommandEvent& event) { edits.push_back(event.GetInt()); });
  host->Show();
  Pump(100);
  // The third column of row 1: the first click selects, the second edits.
  list->ClickAt(170, 1);
  list->ClickAt(170, 1);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0], 1 * 65536 + 2);
  EXPECT_EQ(list->GetEditControl(), nullptr);
  // The first column: the edit box appears and its text is kept.
  list->ClickAt(10, 1);
  wxTextCtrl* edit = list->GetEditControl();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetValue(), "Conference room");
  edit->SetValue("Board room");
  list->EndEdit(true);
  EXPECT_EQ(list->GetItemText(1, 0), "Board room");
  EXPECT_EQ(edits.size(), 1u);
  // A selected row is filled with the highlight colour.
  const wxImage row = list->DrawRow(1, 240);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  EXPECT_EQ(row.GetRed(235, 1), highlight.Red());
  EXPECT_EQ(row.GetBlue(235, 1), highlight.Blue());
  host->Destroy();
  Pump(50);
}

TEST_F(WindowsTest, DialogsKeepTheirPlaceOnTheScreen) {
  std::unique_ptr<qvui::IPlacementStore> store = qv::windows::MakeDialogPlacementStore(profile);
  qvui::SetPlacementStore(store.get());
  // A place far off the screen comes back on it.
  store->Save("DeviceDatabase", {5000, 4000, 400, 300});
  MakeFrame();
  std::vector<wxDialog*> dialogs = qv::windows::MakeEveryDialog(frame, *shell);
  wxDialog* database = dialogs[7];
  database->Show();
  Pump(100);
  const wxRect r = database->GetScreenRect();
  EXPECT_LT(r.GetRight(), 1280 + 1);
  EXPECT_LT(r.GetBottom(), 1024 + 1);
  database->SetSize(100, 120, 420, 310);
  database->Hide();
  const std::optional<qvui::DialogPlacement> kept =
      store->Load("DeviceDatabase");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->width, database->GetSize().x);
  for (wxDialog* dialog : dialogs) dialog->Destroy();
  qvui::SetPlacementStore(nullptr);
}

TEST(DialogPlacement, ClampedToTheScreen) {
  const qvui::DialogPlacement far = qvui::ClampToScreen({5000, 4000, 400, 300}, 1280, 1024);
  EXPECT_EQ(far.x, 880);
  EXPECT_EQ(far.y, 724);
  const qvui::DialogPlacement huge = qvui::ClampToScreen({-50, -50, 3000, 2000}, 1280, 1024);
  EXPECT_EQ(huge.width, 1280);
  EXPECT_EQ(huge.height, 1024);
  EXPECT_EQ(huge.x, 0);
  EXPECT_EQ(huge.y, 0);
}

TEST_F(WindowsTest, EscapeCancelsAndEnterPressesTheDefaultButton) {
  MakeFrame();
  std::vector<wxDialog*> dialogs = qv::windows::MakeEveryDialog(frame, *shell);
  wxDialog* prefs = dialogs[0];
  wxDialog* database = dialogs[7];
  database->Show();
  Pump(100);
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(database);
  database->GetEventHandler()->ProcessEvent(escape);
  Pump(100);
  EXPECT_FALSE(database->IsShown());

  prefs->Show();
  Pump(100);
  EXPECT_TRUE(prefs->IsShown());
  wxKeyEvent enter(wxEVT_CHAR_HOOK);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(prefs);
  prefs->GetEventHandler()->ProcessEvent(enter);
  Pump(100);
  EXPECT_FALSE(prefs->IsShown());
  for (wxDialog* dialog : dialogs) dialog->Destroy();
}

TEST_F(WindowsTest, BarLayoutIsKeptAndADamagedOneGivesTheDefaultWithoutAMessage) {
  MakeFrame();
  frame->ShowPane("Workspace", false);
  frame->ShowPane("MessageLog", true);
  frame->SaveBarLayout();
  frame->Destroy();
  frame = nullptr;
  Pump(100);

  MakeFrame();
  EXPECT_FALSE(frame->IsPaneShown("Workspace"));
  EXPECT_TRUE(frame->IsPaneShown("MessageLog"));
  frame->Destroy();
  frame = nullptr;
  Pump(100);

  // Another version's layout, then a damaged one: the default arrangement.
  const char* section = qv::windows::CBarLayoutStore::BarStateSection(shell->GetFileVersionNumber());
  profile.WriteProfileString(section, "Version", "some-other-format");
  MakeFrame();
  EXPECT_TRUE(frame->IsPaneShown("Workspace"));
  EXPECT_FALSE(frame->IsPaneShown("MessageLog"));
  frame->Destroy();
  frame = nullptr;
  Pump(100);
  profile.WriteProfileString(section, "Version", qv::windows::CBarLayoutStore::kLayoutFormat);
  profile.WriteProfileString(section, "Layout", "layout2|name=Workspace;caption=|name=Nonsense;dock=9");
  MakeFrame();
  EXPECT_TRUE(frame->IsPaneShown("Workspace"));
  EXPECT_TRUE(frame->IsPaneShown("ProjectTools"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowsTest, ClosingWithAModifiedProjectAsksAndCancelKeepsEverything) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  const int tabs = frame->GetPageTabCount();
  demo->SetProjectModified(TRUE, TRUE);

  answer = [](const qv::ui::MessageBoxRequest&) { return IDCANCEL; };
  EXPECT_FALSE(frame->CloseProjects());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Do you want to save the changes you made to project"), std::string::npos);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_TRUE(demo->IsModified());
  EXPECT_EQ(frame->GetPageTabCount(), tabs);

  // A save that fails keeps the project open with its changes.
  const std::string file = demo->GetProjectFilePath().GetString();
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // the path can no longer be written as a file
  answer = [](const qv::ui::MessageBoxRequest& r) { return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES : IDOK; };
  EXPECT_FALSE(frame->CloseProjects());
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_TRUE(demo->IsModified());
  std::filesystem::remove(file);

  // No drops the changes and closes.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_TRUE(frame->CloseProjects());
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  EXPECT_EQ(frame->GetPageTabCount(), 0);
}

// A project opened in the main window, every page shown in its tab, the
// automatic save's tick and a close that keeps no changes: the project's
// file and folder are as they were, although the open brought the project
// in line with its panel (a QLT-5000 project gets its system bar and its
// page-group indicator in memory, and the close asks about them).
TEST_F(WindowsTest, OpeningAProjectInTheMainWindowWritesNothing) {
  const std::string path = File("bare/bare.qvp");
  std::filesystem::create_directories(File("bare"));
  {
    CPrjDoc bare;
    ASSERT_TRUE(bare.NewProjectOfType(CString(path.c_str()), "QLT-5000"));
    bare.CreatePageItem("Main", FALSE);
    bare.CreatePageItem("Second", FALSE);
    bare.SetFirstPage("Main");
    bare.RemoveSystemBarPages();
    while (CPrjItem* indicator = bare.FindPageGroupIndicatorPage()) bare.DeletePage(indicator, 0);
    CLogicGroup* logic = bare.CreateLogicGroup();
    logic->AddInterlock("Lights");
    logic->AddInterlockJoin("Lights", 12);
    logic->AddSequenceGroup(500, "1,2,3");
    ASSERT_TRUE(bare.OnSaveDocument(bare.GetPathName()));
  }
  auto folder = [&] {
    std::map<std::string, std::vector<BYTE>> files;
    for (const auto& entry : std::filesystem::directory_iterator(File("bare")))
      files[entry.path().filename().string()] = qvtest::ReadFileBytes(entry.path().string());
    return files;
  };
  const auto before = folder();
  MakeFrame();
  ASSERT_EQ(shell->OpenProjectFile(CString(path.c_str())), CQuorvelShell::kOpened);
  CPrjDoc* document = shell->GetLastOpenedDocument();
  ASSERT_NE(document, nullptr);
  frame->SyncProjects();
  PumpUntilIdle();
  EXPECT_TRUE(document->HasSystemBarPage());
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
    notebook->SetSelection(i);
    PumpUntilIdle();
  }
  shell->AutoSaveProjects();
  PumpUntilIdle();
  EXPECT_TRUE(folder() == before);
  // The window with the project open, kept for people to look at.
  frame->SetSize(0, 0, 1024, 700);
  frame->Raise();
  PumpUntilIdle();
  const wxRect rect = frame->GetScreenRect();
  wxScreenDC screen;
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  std::filesystem::create_directories(QV_ARTIFACT_DIR);
  EXPECT_TRUE(shot.ConvertToImage().SaveFile(std::string(QV_ARTIFACT_DIR) + "/quorvel-opened-unchanged.png",
                                             wxBITMAP_TYPE_PNG));
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  messages.clear();
  EXPECT_TRUE(frame->CloseProjects());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Do you want to save the changes you made to project"), std::string::npos);
  Pump(100);
  EXPECT_TRUE(folder() == before);
}

TEST_F(WindowsTest, BarTogglesIconSizeAndPinningWork) {
  MakeFrame();
  frame->RunCommand(qv::windows::cmd::kLayoutTools);
  EXPECT_FALSE(frame->IsPaneShown("LayoutTools"));
  frame->RunCommand(qv::windows::cmd::kLayoutTools);
  EXPECT_TRUE(frame->IsPaneShown("LayoutTools"));
  frame->RunCommand(qv::windows::cmd::kLargeIcons);
  EXPECT_TRUE(frame->IsLargeIcons());
  frame->RunCommand(qv::windows::cmd::kSmallIcons);
  EXPECT_FALSE(frame->IsLargeIcons());

  frame->UnpinPane("Workspace");
  EXPECT_FALSE(frame->IsPaneShown("Workspace"));
  EXPECT_TRUE(frame->IsPaneShown("AutoHide1"));
  ASSERT_EQ(frame->AutoHide(1).Tabs().size(), 1u);
  frame->PinBackPane("Workspace");
  EXPECT_TRUE(frame->IsPaneShown("Workspace"));
  EXPECT_FALSE(frame->IsPaneShown("AutoHide1"));

  // The message log shows what the shell writes.
  shell->Output().AddLine("    [ output ]: /tmp/out.qvz");
  Pump(100);
  EXPECT_EQ(frame->Output().GetLineCount(), 1);
}

TEST_F(WindowsTest, EmbeddedModeHidesEveryBarAndBringsBackThoseThatWereShown) {
  MakeFrame();
  frame->ShowPane("MessageLog", true);
  frame->ShowPane("LayoutTools", false);
  shell->SetWizardEmbeddedMode(TRUE);
  Pump(100);
  for (const char* pane : {"ProjectTools", "FormatBar", "DrawingTools", "Workspace", "MessageLog"})
    EXPECT_FALSE(frame->IsPaneShown(pane)) << pane;
  EXPECT_FALSE(frame->GetStatusBar()->IsShown());
  shell->SetWizardEmbeddedMode(FALSE);
  Pump(100);
  for (const char* pane : {"ProjectTools", "FormatBar", "DrawingTools", "Workspace", "MessageLog"})
    EXPECT_TRUE(frame->IsPaneShown(pane)) << pane;
  EXPECT_FALSE(frame->IsPaneShown("LayoutTools"));  // hidden before, hidden after
  EXPECT_FALSE(frame->IsPaneShown("PropertyGrid"));
  EXPECT_TRUE(frame->GetStatusBar()->IsShown());

  // While a progress window runs the bars take no input.
  frame->DisableBars();
  EXPECT_FALSE(frame->IsEnabled());
  frame->EnableBars();
  EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(WindowsTest, ANewPageGetsItsTabAndAFolderNone) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  shell->SetActiveDocument(demo, FALSE, FALSE);
  MakeFrame();
  frame->SyncProjects();
  const int tabs = frame->GetPageTabCount();
  int folderOption = 0;
  shell->OpenPageView(nullptr, FALSE, FALSE, folderOption, 0, "Extra");
  Pump(100);
  ASSERT_EQ(frame->GetPageTabCount(), tabs + 1);
  EXPECT_EQ(frame->GetPageTabText(tabs), "Extra");
  // Showing it again selects its tab and adds none.
  frame->ShowPage(*demo, *demo->FindPageByName("Extra"));
  EXPECT_EQ(frame->GetPageTabCount(), tabs + 1);
  // A folder has no tab.
  auto& tree = dynamic_cast<qv::shell::CFolderModelTree&>(shell->ProjectTree());
  tree.Select(demo);
  EXPECT_TRUE(shell->UpdateCommand(33259).enabled);
  CPrjItem* folder = shell->AddTreePlaceholderItem({"Media Folder"}, FALSE);
  ASSERT_NE(folder, nullptr);
  frame->ShowPage(*demo, *folder);
  EXPECT_EQ(frame->GetPageTabCount(), tabs + 1);
}

// The document reaches the page tabs, the project tree and the client area
// through the window services the frame installs.
TEST_F(WindowsTest, TheDocumentsWindowServicesReachTheTabsAndTheTree) {
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  MakeFrame();
  frame->SyncProjects();
  const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(demo);
  ASSERT_FALSE(pages.empty());
  CPrjItem* page = pages.front();
  const qv::document::WindowServices& services = qv::document::GetWindowServices();
  ASSERT_TRUE(services.hasPageView && services.closePageView && services.openPageView);
  const int tabs = frame->GetPageTabCount();
  EXPECT_TRUE(services.hasPageView(page));
  services.closePageView(page);
  Pump(50);
  EXPECT_EQ(frame->GetPageTabCount(), tabs - 1);
  EXPECT_FALSE(services.hasPageView(page));
  services.openPageView(page);
  Pump(50);
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
  EXPECT_TRUE(services.hasPageView(page));
  // Selecting the page in the tree tells the tree's model which page it is.
  services.selectPageInTree(page);
  Pump(50);
  auto& tree = dynamic_cast<qv::shell::CFolderModelTree&>(shell->ProjectTree());
  EXPECT_EQ(tree.GetSelectedProject(), demo);
  services.clearTreeSelection();
  EXPECT_EQ(tree.GetSelectedProject(), nullptr);
  const CRect client = services.mainClientRect();
  EXPECT_GT(client.Width(), 0);
  EXPECT_GT(client.Height(), 0);
  // Without the frame the services reach nothing.
  frame->CloseProjects();
  frame->Destroy();
  frame = nullptr;
  Pump(100);
  EXPECT_FALSE(static_cast<bool>(qv::document::GetWindowServices().hasPageView));
}

}  // namespace

// ---- The page view under a display ----------------------------------------------------------------


#include <wx/uiaction.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "qvgdi/cdc.h"
#include "qvpanelcaps/pnl.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pageedit.h"
#include "qvpageview/viewcommands.h"
#include "qvpropgrid/gridmanager.h"

namespace {

// What the screen shows in the rectangle, read from the X server's frame
// buffer.
wxImage ScreenShot(const wxRect& rect) {
  wxImage image(rect.width, rect.height, true);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return image;
  XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                           static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
  if (shot) {
    for (int y = 0; y < rect.height; ++y)
      for (int x = 0; x < rect.width; ++x) {
        const unsigned long pixel = XGetPixel(shot, x, y);
        image.SetRGB(x, y, static_cast<unsigned char>((pixel >> 16) & 0xFF), static_cast<unsigned char>((pixel >> 8) & 0xFF),
                     static_cast<unsigned char>(pixel & 0xFF));
      }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return image;
}

// What the screen shows of the window's client area, read from the X
// server's frame buffer.
wxImage ClientShot(wxWindow* window) {
  return ScreenShot(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
}

// What the view paints for the same client area, off the screen.
wxImage ExpectedPicture(CPageView& view, wxSize size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size.x;
  info.bmiHeader.biHeight = size.y;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, 0, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  {
    CDC surface(dc);
    view.Paint(surface, CRect(0, 0, size.x, size.y));
    surface.Detach();
  }
  wxImage image(size.x, size.y, false);
  const auto* in = static_cast<const unsigned char*>(bits);
  const size_t stride = (static_cast<size_t>(size.x) * 3 + 3) & ~static_cast<size_t>(3);
  unsigned char* out = image.GetData();
  for (int y = 0; y < size.y; ++y) {
    const unsigned char* row = in + stride * static_cast<size_t>(size.y - 1 - y);
    for (int x = 0; x < size.x; ++x) {
      *out++ = row[x * 3 + 2];
      *out++ = row[x * 3 + 1];
      *out++ = row[x * 3];
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return image;
}

// The share of pixels that differ between two pictures of one size.
double Difference(const wxImage& a, const wxImage& b) {
  if (a.GetSize() != b.GetSize()) return 1.0;
  const size_t n = static_cast<size_t>(a.GetWidth()) * static_cast<size_t>(a.GetHeight());
  size_t different = 0;
  for (size_t i = 0; i < n * 3; i += 3)
    if (a.GetData()[i] != b.GetData()[i] || a.GetData()[i + 1] != b.GetData()[i + 1] ||
        a.GetData()[i + 2] != b.GetData()[i + 2])
      ++different;
  return static_cast<double>(different) / static_cast<double>(n);
}

void KeepShot(const wxImage& image, const char* name) {
  std::filesystem::create_directories(QV_ARTIFACT_DIR);
  image.SaveFile(std::string(QV_ARTIFACT_DIR) + "/" + name, wxBITMAP_TYPE_PNG);
}

TEST_F(WindowsTest, PageViewDrawsTheFirstPageAndEditsItWithSyntheticEvents) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  Pump(600);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(window->Page(), CMainFrame::VisiblePages(demo)[0]);
  window->Raise();
  window->SetFocus();
  Pump(400);

  // The first page as drawn, and as the view paints it off the screen.
  // Each picture on the screen is kept beside what the view paints off the
  // screen for the same client area, and must match it.
  auto check = [&](const char* name) {
    window->Refresh(false);
    window->Update();
    Pump(400);
    const wxImage shot = ClientShot(window);
    KeepShot(shot, name);
    const wxImage expected = ExpectedPicture(*view, window->GetClientSize());
    KeepShot(expected, (std::string("expected-") + name).c_str());
    const double difference = Difference(shot, expected);
    std::printf("%s: %.4f of the pixels differ from the view's own picture\n", name, difference);
    EXPECT_LT(difference, 0.0005) << name;
  };
  check("page-view-1-opened.png");

  CPrjItem* page = window->Page();
  const size_t before = view->GetPageObjects().size();
  const std::vector<BYTE> atOpening = qv::views::WritePageRecord(*page);
  // Insert a button by dragging with the button tool.
  frame->RunCommand(qv::views::kCmdToolButton);
  wxUIActionSimulator sim;
  auto screen = [&](int x, int y) { return window->ClientToScreen(wxPoint(x, y)); };
  sim.MouseMove(screen(40, 300));
  Pump(100);
  sim.MouseDown();
  Pump(100);
  sim.MouseMove(screen(90, 320));
  Pump(100);
  sim.MouseMove(screen(140, 340));
  Pump(100);
  sim.MouseUp();
  Pump(300);
  ASSERT_EQ(view->GetPageObjects().size(), before + 1);
  CDrawObj* button = view->GetPageObjects().back();
  EXPECT_EQ(button->GetClassID(), 20);
  const CRect placed = button->GetPosition();
  check("page-view-2-inserted.png");
  const std::vector<BYTE> inserted = qv::views::WritePageRecord(*page);

  // Move it with the selection tool.
  frame->RunCommand(qv::views::kCmdToolSelect);
  sim.MouseMove(screen(placed.CenterPoint().x, placed.CenterPoint().y));
  Pump(100);
  sim.MouseDown();
  Pump(100);
  sim.MouseMove(screen(placed.CenterPoint().x + 60, placed.CenterPoint().y + 10));
  Pump(100);
  sim.MouseMove(screen(placed.CenterPoint().x + 120, placed.CenterPoint().y + 20));
  Pump(100);
  sim.MouseUp();
  Pump(300);
  button = view->GetPageObjects().back();
  EXPECT_NE(button->GetPosition(), placed);
  check("page-view-3-moved.png");
  const std::vector<BYTE> moved = qv::views::WritePageRecord(*page);

  // Undo (Ctrl+Z) gives the inserted page back, redo (Ctrl+Y) the moved one.
  window->SetFocus();
  Pump(100);
  sim.Char('z', wxMOD_CONTROL);
  Pump(300);
  EXPECT_EQ(qv::views::WritePageRecord(*page), inserted);
  check("page-view-4-undone.png");
  sim.Char('y', wxMOD_CONTROL);
  Pump(300);
  EXPECT_EQ(qv::views::WritePageRecord(*page), moved);
  check("page-view-5-redone.png");
  // Two undos give the page as it was opened.
  frame->RunCommand(qv::views::kCmdUndo);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(qv::views::WritePageRecord(*page), atOpening);
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowsTest, ThePropertyBarFollowsTheSelectionAndTheKeys) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  Pump(600);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  // A second object for Tab to reach.
  CQWNObjectFactory factory;
  CDrawObj* added = factory.NewObject(20, TRUE, 300, 300, 380, 340);
  ASSERT_NE(added, nullptr);
  added->SetPageItem(window->Page());
  ASSERT_EQ(window->Page()->AddObject(added), 1);
  const std::vector<CDrawObj*> objects = view->GetPageObjects();
  ASSERT_GE(objects.size(), 2u);
  EXPECT_EQ(frame->GetPropertySummary(), "No object selected");
  view->SelectDrawObj(objects[0]);
  const CRect first = objects[0]->GetPosition();
  wxString expected = wxString::FromUTF8(objects[0]->GetTypeName().GetString()) +
                      wxString::Format("\nPosition: %d, %d\nSize: %d x %d", static_cast<int>(first.left),
                                       static_cast<int>(first.top), static_cast<int>(first.Width()),
                                       static_cast<int>(first.Height()));
  EXPECT_EQ(frame->GetPropertySummary(), expected);
  // A 4-pixel move by key shows the new place.
  if (!objects[0]->IsLocked()) {
    view->OnKeyDown(qv::views::kVkRight, FALSE, FALSE, FALSE);
    EXPECT_NE(frame->GetPropertySummary().Find(wxString::Format("Position: %d, %d", static_cast<int>(first.left) + 4,
                                                                static_cast<int>(first.top))),
              wxNOT_FOUND);
  }
  // Tab shows the next object.
  view->OnKeyDown(qv::views::kVkTab, FALSE, FALSE, FALSE);
  ASSERT_EQ(view->GetSelectedObjects().size(), 1u);
  EXPECT_NE(frame->GetPropertySummary().Find(wxString::FromUTF8(view->GetSelectedObjects()[0]->GetTypeName().GetString())),
            wxNOT_FOUND);
  view->ClearSelection();
  EXPECT_EQ(frame->GetPropertySummary(), "No object selected");
}

TEST_F(WindowsTest, ThePropertyGridShowsTheSelectionAndEditsItAsOneUndoStep) {
  const GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPageView* view = session.view;
  CPrjItem* page = session.page;
  qv::windows::CObjPropBar* bar = frame->GetObjPropBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsShownOnScreen());
  // First shown docked at the right.
  EXPECT_TRUE(bar->IsVertDocked());
  EXPECT_FALSE(bar->IsHorzDocked());
  EXPECT_FALSE(bar->IsFloating());
  qv::windows::CObjPropGrid* grid = bar->GetGrid();
  ASSERT_NE(grid, nullptr);
  qv::propgrid::CPropertyGridRows& rows = grid->Rows();
  // Nothing selected: the page's own rows.
  ASSERT_GT(rows.GetRowCount(), 1);
  EXPECT_EQ(rows.GetRootProperty(), page->GetPropertyTree());
  EXPECT_EQ(rows.Rows()[0].name, page->GetPageName());

  // A button of its own, so the rows are known.
  CQWNObjectFactory factory;
  CDrawObj* button = factory.NewObject(20, TRUE, 40, 60, 140, 110);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  view->SelectDrawObj(button);
  Pump(300);
  ASSERT_EQ(rows.GetRootProperty(), button->GetPropertyTree());
  ASSERT_GT(rows.GetRowCount(), 10);
  const int width = rows.FindRowById(104, 0);
  ASSERT_GE(width, 0);
  EXPECT_EQ(rows.Rows()[static_cast<size_t>(width)].value, "100");
  wxPGProperty* cell = grid->GetRowProperty(width);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetValueAsString(), "100");
  // The group of the size rows opened, the width row selected: its help shows.
  grid->Expand(grid->GetRowProperty(rows.Rows()[static_cast<size_t>(width)].parent));
  rows.SelectRow(width);
  grid->SelectRow(width);
  Pump(200);
  EXPECT_EQ(bar->GetHelpPane()->GetValue(), wxString::FromUTF8(rows.Rows()[static_cast<size_t>(width)].help.GetString()));

  // An edit in the cell reaches the object as one undo step.
  const int stepsBefore = page->GetUndoHistory() ? page->GetUndoHistory()->GetStepCount() : 0;
  grid->EditRow(width, "123");
  Pump(300);
  EXPECT_EQ(button->GetPosition().Width(), 123);
  ASSERT_NE(page->GetUndoHistory(), nullptr);
  EXPECT_EQ(page->GetUndoHistory()->GetStepCount(), stepsBefore + 1);
  const int widthAfter = rows.FindRowById(104, 0);
  ASSERT_GE(widthAfter, 0);
  EXPECT_EQ(grid->GetRowProperty(widthAfter)->GetValueAsString(), "123");
  // The row stays open and selected after the reload.
  EXPECT_TRUE(grid->GetRowProperty(widthAfter)->IsVisible());
  KeepShot(ClientShot(frame), "property-grid-edited.png");

  // A refused value: the manager's message, object and cell unchanged.
  const int height = rows.FindRowById(103, 0);
  ASSERT_GE(height, 0);
  messages.clear();
  grid->EditRow(height, "0");
  Pump(300);
  EXPECT_EQ(messages, std::vector<std::string>{"Error! Height must be > 0"});
  EXPECT_EQ(button->GetPosition().Height(), 50);
  EXPECT_EQ(grid->GetRowProperty(rows.FindRowById(103, 0))->GetValueAsString(), "50");
  EXPECT_EQ(page->GetUndoHistory()->GetStepCount(), stepsBefore + 1);

  // Undo puts the object back and the grid shows it.
  frame->RunCommand(qv::views::kCmdUndo);
  Pump(300);
  EXPECT_EQ(button->GetPosition().Width(), 100);
  EXPECT_EQ(rows.Rows()[static_cast<size_t>(rows.FindRowById(104, 0))].value, "100");
  EXPECT_EQ(grid->GetRowProperty(rows.FindRowById(104, 0))->GetValueAsString(), "100");

  // The column widths are kept with the bar layout.
  grid->SetSplitterPosition(150);
  frame->SaveBarLayout();
  std::vector<BYTE> widths;
  ASSERT_TRUE(profile.GetProfileBinary("Settings", "ObjPropGridColWidth", widths));
  ASSERT_EQ(widths.size(), 8u);
  EXPECT_EQ(widths[0], 150);

  // Two objects: the summary of both, and an edit of it reaches each.
  CDrawObj* second = factory.NewObject(20, TRUE, 200, 60, 300, 110);
  ASSERT_NE(second, nullptr);
  second->SetPageItem(page);
  ASSERT_EQ(page->AddObject(second), 1);
  view->SelectDrawObj(button);
  view->SelectDrawObj(second, TRUE);
  Pump(300);
  ASSERT_EQ(view->GetSelectedObjects().size(), 2u);
  ASSERT_GT(rows.GetRowCount(), 1);
  EXPECT_NE(rows.Rows()[0].name.Find("2 Selected (last = "), -1) << rows.Rows()[0].name.GetString();
  const int both = rows.FindRowById(104, 0);
  ASSERT_GE(both, 0);
  grid->EditRow(both, "90");
  Pump(300);
  EXPECT_EQ(button->GetPosition().Width(), 90);
  EXPECT_EQ(second->GetPosition().Width(), 90);

  view->ClearSelection();
  Pump(200);
  EXPECT_EQ(rows.GetRootProperty(), page->GetPropertyTree());
}

// The user types into a cell and, without Enter, clicks another object on
// the page: leaving the cell ends the edit before the click selects the
// other object, and the value reaches the object that was edited.
TEST_F(WindowsTest, AValueLeftInItsCellByClickingAnotherObjectReachesTheObjectItEdited) {
  const GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  qv::windows::CPageViewWindow* window = session.window;
  CPageView* view = session.view;
  CPrjItem* page = session.page;
  qv::windows::CObjPropGrid* grid = session.grid;
  qv::propgrid::CPropertyGridRows& rows = grid->Rows();
  CQWNObjectFactory factory;
  CDrawObj* first = factory.NewObject(20, TRUE, 40, 300, 140, 350);
  CDrawObj* second = factory.NewObject(20, TRUE, 200, 300, 300, 350);
  ASSERT_TRUE(first && second);
  for (CDrawObj* object : {first, second}) {
    object->SetPageItem(page);
    ASSERT_EQ(page->AddObject(object), 1);
  }
  view->SelectDrawObj(first);
  Pump(300);
  ASSERT_EQ(rows.GetRootProperty(), first->GetPropertyTree());
  const int stepsBefore = page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0;

  // The width typed into its cell's editor.
  const int width = rows.FindRowById(104, 0);
  ASSERT_GE(width, 0);
  wxPGProperty* cell = grid->GetRowProperty(width);
  ASSERT_NE(cell, nullptr);
  grid->Expand(grid->GetRowProperty(rows.Rows()[static_cast<size_t>(width)].parent));
  grid->SelectProperty(cell, true);
  Pump(200);
  auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_NE(editor, nullptr);
  editor->SetFocus();
  editor->SetValue("123");
  Pump(100);
  EXPECT_EQ(first->GetPosition().Width(), 100);

  // A click on the second object.
  wxUIActionSimulator sim;
  const CPoint centre = second->GetPosition().CenterPoint();
  sim.MouseMove(window->ClientToScreen(wxPoint(centre.x, centre.y)));
  Pump(100);
  sim.MouseClick();
  Pump(400);
  ASSERT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>{second});
  EXPECT_EQ(first->GetPosition(), CRect(40, 300, 163, 350));
  EXPECT_EQ(second->GetPosition(), CRect(200, 300, 300, 350));
  ASSERT_NE(page->GetUndoHistory(), nullptr);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), stepsBefore + 1);
  // The grid shows the object clicked.
  EXPECT_EQ(rows.GetRootProperty(), second->GetPropertyTree());
  ASSERT_GE(rows.FindRowById(104, 0), 0);
  EXPECT_EQ(grid->GetRowProperty(rows.FindRowById(104, 0))->GetValueAsString(), "100");

  // Undo gives the first object its width back.
  frame->RunCommand(qv::views::kCmdUndo);
  Pump(300);
  bool found = false;
  for (CDrawObj* object : view->GetPageObjects())
    if (object->GetPosition().TopLeft() == CPoint(40, 300)) {
      EXPECT_EQ(object->GetPosition().Width(), 100);
      found = true;
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), stepsBefore);
  EXPECT_TRUE(messages.empty());
}

// A cell's edit is applied in the grid's event and its rows are read back
// after it. What the rows show may have gone before either: an edit of rows
// whose object or page has gone is dropped, and rows let go of after an
// edit are not read back.
TEST_F(WindowsTest, AnEditOfRowsWhoseObjectIsGoneIsDroppedAndGoneRowsAreNotReadBack) {
  const GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPageView* view = session.view;
  CPrjItem* page = session.page;
  qv::windows::CObjPropGrid* grid = session.grid;
  qv::propgrid::CPropertyGridRows& rows = grid->Rows();
  const size_t objects = view->GetPageObjects().size();
  CQWNObjectFactory factory;
  CDrawObj* button = factory.NewObject(20, TRUE, 40, 60, 140, 110);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  view->SelectDrawObj(button);
  Pump(300);
  ASSERT_EQ(rows.GetRootProperty(), button->GetPropertyTree());
  auto undoCount = [&] { return page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0; };

  // Undo reads the page back: the button is a new object, and an edit of
  // the rows that showed the old one is dropped.
  view->OnKeyDown(qv::views::kVkRight, FALSE, FALSE, FALSE);
  Pump(300);
  const int moved = undoCount();
  const int width = rows.FindRowById(104, 0);
  ASSERT_GE(width, 0);
  frame->RunCommand(qv::views::kCmdUndo);
  grid->EditRow(width, "123");
  Pump(300);
  ASSERT_EQ(view->GetSelectedObjects().size(), 1u);
  CDrawObj* restored = view->GetSelectedObjects()[0];
  EXPECT_EQ(restored->GetPosition(), CRect(40, 60, 140, 110));
  EXPECT_EQ(undoCount(), moved - 1);
  ASSERT_EQ(rows.GetRootProperty(), restored->GetPropertyTree());

  // An edit applied just before the object is deleted: its rows are not
  // read back, and an edit of them after the delete is dropped.
  const int restoredWidth = rows.FindRowById(104, 0);
  ASSERT_GE(restoredWidth, 0);
  grid->EditRow(restoredWidth, "123");
  EXPECT_EQ(restored->GetPosition().Width(), 123);
  frame->RunCommand(qv::views::kCmdDelete);
  grid->EditRow(restoredWidth, "90");
  Pump(300);
  EXPECT_EQ(view->GetPageObjects().size(), objects);
  EXPECT_EQ(rows.GetRootProperty(), page->GetPropertyTree());
  EXPECT_EQ(undoCount(), moved + 1);
  // Undo of the delete gives the button with the edit applied before it.
  frame->RunCommand(qv::views::kCmdUndo);
  Pump(300);
  ASSERT_EQ(view->GetPageObjects().size(), objects + 1);
  EXPECT_EQ(view->GetPageObjects().back()->GetPosition(), CRect(40, 60, 163, 110));
  view->ClearSelection();
  Pump(300);
  ASSERT_EQ(rows.GetRootProperty(), page->GetPropertyTree());

  // An edit of the page applied just before the project is closed.
  int text = -1;
  for (int i = 0; i < rows.GetRowCount() && text < 0; ++i)
    if (rows.Rows()[static_cast<size_t>(i)].editable && rows.Rows()[static_cast<size_t>(i)].choices.empty()) text = i;
  ASSERT_GE(text, 0);
  grid->EditRow(text, "Welcome");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_TRUE(frame->CloseProjects());
  Pump(300);
  EXPECT_EQ(rows.GetRowCount(), 0);
  EXPECT_EQ(rows.GetRootProperty(), nullptr);
}

// The page editor's undo reads the whole page back, so the objects after it
// are new ones; the grid's edits before it are undone and redone on those.
TEST_F(WindowsTest, AGridEditIsUndoneAndRedoneAcrossTheEditorsOwnSteps) {
  const GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPageView* view = session.view;
  CPrjItem* page = session.page;
  qv::windows::CObjPropGrid* grid = session.grid;
  qv::propgrid::CPropertyGridRows& rows = grid->Rows();
  CQWNObjectFactory factory;
  CDrawObj* button = factory.NewObject(20, TRUE, 40, 60, 140, 110);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  view->SelectDrawObj(button);
  Pump(300);
  const std::vector<BYTE> added = qv::views::WritePageRecord(*page);
  ASSERT_GE(rows.FindRowById(104, 0), 0);
  grid->EditRow(rows.FindRowById(104, 0), "123");
  Pump(300);
  ASSERT_EQ(button->GetPosition().Width(), 123);
  const std::vector<BYTE> edited = qv::views::WritePageRecord(*page);
  // Moved by a key, deleted: steps of the editor, each reading the page
  // back when undone.
  view->OnKeyDown(qv::views::kVkRight, FALSE, FALSE, FALSE);
  Pump(300);
  const std::vector<BYTE> moved = qv::views::WritePageRecord(*page);
  ASSERT_NE(moved, edited);
  frame->RunCommand(qv::views::kCmdDelete);
  Pump(300);
  frame->RunCommand(qv::views::kCmdUndo);
  frame->RunCommand(qv::views::kCmdUndo);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(qv::views::WritePageRecord(*page), added);
  frame->RunCommand(qv::views::kCmdRedo);
  frame->RunCommand(qv::views::kCmdRedo);
  frame->RunCommand(qv::views::kCmdRedo);
  Pump(300);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    frame->RunCommand(qv::views::kCmdUndo);
    Pump(100);
    EXPECT_EQ(qv::views::WritePageRecord(*page), moved);
    frame->RunCommand(qv::views::kCmdUndo);
    Pump(100);
    EXPECT_EQ(qv::views::WritePageRecord(*page), edited);
    frame->RunCommand(qv::views::kCmdUndo);
    Pump(300);
    EXPECT_EQ(qv::views::WritePageRecord(*page), added);
    ASSERT_EQ(view->GetSelectedObjects().size(), 1u);
    EXPECT_EQ(view->GetSelectedObjects()[0]->GetPosition().Width(), 100);
    ASSERT_GE(rows.FindRowById(104, 0), 0);
    EXPECT_EQ(rows.Rows()[static_cast<size_t>(rows.FindRowById(104, 0))].value, "100");
    frame->RunCommand(qv::views::kCmdRedo);
    Pump(100);
    EXPECT_EQ(qv::views::WritePageRecord(*page), edited);
    frame->RunCommand(qv::views::kCmdRedo);
    Pump(100);
    EXPECT_EQ(qv::views::WritePageRecord(*page), moved);
    frame->RunCommand(qv::views::kCmdRedo);
    Pump(100);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowsTest, PageViewFollowsThePageSizeAndAssignsJoinsByClick) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  Pump(600);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  ASSERT_TRUE(view && page);
  window->Raise();
  Pump(200);

  // The page's size operations reach the window that shows it.
  ASSERT_NE(page->GetPageWindow(), nullptr);
  page->SetPageSize(1200, 900);
  Pump(200);
  EXPECT_EQ(window->GetVirtualSize(), wxSize(1200, 900));

  // Digital joins by click: a button put where the page is empty takes the
  // tool's next join from a real click.
  CQWNObjectFactory factory;
  CDrawObj* button = factory.NewObject(20, TRUE, 600, 600, 700, 650);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  button->SetMainJoin(0);
  demo->GetClickAssignTool().m_nValue = 321;
  demo->SetClickAssignMode(1);
  window->Refresh(false);
  Pump(200);
  wxUIActionSimulator sim;
  CPoint centre = button->GetPosition().CenterPoint();
  view->DocToClient(centre);
  sim.MouseMove(window->ClientToScreen(wxPoint(centre.x, centre.y)));
  Pump(100);
  sim.MouseClick();
  Pump(300);
  EXPECT_EQ(view->GetPageObjects().back()->GetMainJoin(), 321);
  EXPECT_EQ(demo->GetClickAssignTool().m_nValue, 322);
  KeepShot(ClientShot(window), "page-view-6-click-assigned.png");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(view->GetPageObjects().back()->GetMainJoin(), 0);
  frame->RunCommand(qv::views::kCmdCaOff);
  EXPECT_EQ(demo->GetClickAssignMode(), 0);

  // The rulers along the top and the left; the page starts after them.
  frame->RunCommand(qv::views::kCmdToggleRuler);
  EXPECT_TRUE(view->AreRulersShown());
  window->Refresh(false);
  window->Update();
  Pump(400);
  const wxImage shot = ClientShot(window);
  KeepShot(shot, "page-view-7-rulers.png");
  const wxImage expected = ExpectedPicture(*view, window->GetClientSize());
  KeepShot(expected, "expected-page-view-7-rulers.png");
  // The page is larger than the window now: leave out the strips where
  // the toolkit draws its overlay scroll bars.
  const wxRect inner(0, 0, shot.GetWidth() - 12, shot.GetHeight() - 12);
  EXPECT_LT(Difference(shot.GetSubImage(inner), expected.GetSubImage(inner)), 0.0005);
  EXPECT_EQ(shot.GetRed(5, 200), 236);  // the left ruler
  frame->RunCommand(qv::views::kCmdToggleRuler);
  EXPECT_TRUE(messages.empty());
}

}  // namespace

namespace {

// The font of the state an object shows.
const LOGFONTA* ShownFontOf(CDrawObj* object) { return qv::windows::CEditBarModel::ShownFont(object); }

TEST_F(WindowsTest, TheFormatBarFollowsTheSelectionAndChangesItsFont) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  Pump(400);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  // Nothing selected: the colour box is off.
  frame->SyncFormatBar();
  EXPECT_FALSE(frame->ColorBox()->IsEnabled());
  CDrawObj* text = nullptr;
  for (CDrawObj* object : view->GetPageObjects())
    if (object->HasText() && object->SupportsFontAttributes() && ShownFontOf(object)) text = object;
  ASSERT_NE(text, nullptr) << "the demo's first page has an object with a font";
  view->SelectDrawObj(text, FALSE);
  Pump(200);
  EXPECT_TRUE(frame->ColorBox()->IsEnabled());
  EXPECT_GT(frame->ColorBox()->GetCount(), 0u);
  EXPECT_EQ(frame->FontBox()->GetValue(), wxString::FromUTF8(ShownFontOf(text)->lfFaceName));
  EXPECT_TRUE(frame->SizeBox()->IsEnabled());

  // A size typed into the size box is one font change of the selection.
  const wxString sizeBefore = frame->SizeBox()->GetValue();
  ASSERT_NE(sizeBefore, "36");
  frame->SizeBox()->SetValue("36");
  Pump(200);
  EXPECT_EQ(ShownFontOf(text)->lfHeight, -MulDiv(36, GetQuorvelApp().GetScreenPixelsPerInchY(), 72));
  EXPECT_EQ(frame->SizeBox()->GetValue(), "36");
  // Undo reads the page back: its objects are new ones (the old pointer is
  // gone), selected again, and the bar shows their size once more.
  ASSERT_TRUE(view->Undo());
  ASSERT_EQ(view->GetSelectedObjects().size(), 1u);
  text = view->GetSelectedObjects().front();
  EXPECT_NE(ShownFontOf(text)->lfHeight, -MulDiv(36, GetQuorvelApp().GetScreenPixelsPerInchY(), 72));
  Pump(200);
  EXPECT_EQ(frame->SizeBox()->GetValue(), sizeBefore);

  // A face picked from the list.
  wxCommandEvent open(wxEVT_COMBOBOX_DROPDOWN, frame->FontBox()->GetId());
  frame->FontBox()->GetEventHandler()->ProcessEvent(open);
  ASSERT_GT(frame->FontBox()->GetCount(), 0u);
  const int serif = frame->FontBox()->FindString("Liberation Serif");
  ASSERT_NE(serif, wxNOT_FOUND);
  frame->FontBox()->SetSelection(serif);
  wxCommandEvent picked(wxEVT_COMBOBOX, frame->FontBox()->GetId());
  picked.SetInt(serif);
  frame->FontBox()->GetEventHandler()->ProcessEvent(picked);
  Pump(200);
  EXPECT_STREQ(ShownFontOf(text)->lfFaceName, "Liberation Serif");

  // Two objects: "<MultiSelect>" and an empty size.
  view->SelectAll();
  Pump(200);
  if (view->GetSelectedObjects().size() > 1) {
    EXPECT_EQ(frame->FontBox()->GetValue(), "<MultiSelect>");
    EXPECT_EQ(frame->SizeBox()->GetValue(), "");
  }
  KeepShot(ClientShot(frame), "format-bar.png");
  EXPECT_TRUE(messages.empty());
}

}  // namespace

namespace {

// Docked at a side, the format bar has three buttons in place of its boxes;
// back at the top the boxes are at their places again; where it was docked
// is kept with the bar layout.
TEST_F(WindowsTest, TheFormatBarDockedAtASideReplacesItsBoxesByButtons) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  Pump(300);
  auto bar = [&] { return dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane("FormatBar").window); };
  ASSERT_NE(bar(), nullptr);
  // The places of the three boxes: the bar's items 0, 2 and 3 (item 1 is
  // Apply Color); buttons there are disabled ones of one command.
  auto boxButtons = [&] {
    int n = 0;
    const wxAuiToolBarItem* first = bar()->FindToolByIndex(0);
    for (int i : {0, 2, 3}) {
      wxAuiToolBarItem* item = bar()->FindToolByIndex(i);
      if (item && item->GetKind() == wxITEM_NORMAL && !item->GetWindow() && item->GetId() == first->GetId() &&
          (item->GetState() & wxAUI_BUTTON_STATE_DISABLED))
        ++n;
    }
    EXPECT_NE(bar()->FindToolByIndex(1)->GetId(), first->GetId());
    return n;
  };
  auto expectBoxesShown = [&] {
    EXPECT_EQ(boxButtons(), 0);
    for (wxWindow* box : {static_cast<wxWindow*>(frame->ColorBox()), static_cast<wxWindow*>(frame->FontBox()),
                          static_cast<wxWindow*>(frame->SizeBox())}) {
      EXPECT_TRUE(box->IsShown());
      // Each box lies inside the bar.
      EXPECT_TRUE(bar()->GetScreenRect().Contains(box->GetScreenRect().GetTopLeft()));
    }
    EXPECT_GT(bar()->GetSize().x, bar()->GetSize().y);
    EXPECT_FALSE(frame->EditBar().CombosHidden());
  };
  auto expectButtons = [&] {
    EXPECT_EQ(boxButtons(), 3);
    EXPECT_FALSE(frame->ColorBox()->IsShown());
    EXPECT_FALSE(frame->FontBox()->IsShown());
    EXPECT_FALSE(frame->SizeBox()->IsShown());
    EXPECT_GT(bar()->GetSize().y, bar()->GetSize().x);
    EXPECT_TRUE(frame->EditBar().CombosHidden());
    EXPECT_EQ(frame->Aui().GetPane("FormatBar").dock_direction, wxAUI_DOCK_LEFT);
  };
  expectBoxesShown();
  frame->Aui().GetPane("FormatBar").Left().Layer(2).Row(0).Position(0);
  frame->Aui().Update();
  Pump(400);
  expectButtons();
  KeepShot(ClientShot(frame), "format-bar-docked-left.png");

  // The side dock comes back with the layout.
  frame->SaveBarLayout();
  frame->CloseProjects();
  frame->Destroy();
  frame = nullptr;
  Pump(100);
  MakeFrame();
  Pump(300);
  expectButtons();

  frame->Aui().GetPane("FormatBar").Top().Layer(0).Row(1).Position(0);
  frame->Aui().Update();
  Pump(400);
  expectBoxesShown();
  KeepShot(ClientShot(frame), "format-bar-docked-top.png");
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowsTest, TilingPutsEveryPageWindowBesideTheOthersAndCascadeGathersThem) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  Pump(400);
  const int tabs = frame->GetPageTabCount();
  ASSERT_GT(tabs, 2);
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  auto places = [&] {
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
      const wxPoint at = notebook->GetPage(i)->GetScreenPosition();
      seen.emplace(at.x, at.y);
    }
    return seen;
  };
  // Tiled, every page window has its own place, in page order along the
  // tiling, and all are of one size across it (a pixel or two apart).
  auto expectEqualTiles = [&](bool sideBySide) {
    EXPECT_EQ(places().size(), notebook->GetPageCount());
    int least = 1 << 20, most = 0;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
      const wxRect r = notebook->GetPage(i)->GetScreenRect();
      const int across = sideBySide ? r.width : r.height;
      least = std::min(least, across);
      most = std::max(most, across);
      if (i > 0) {
        const wxRect before = notebook->GetPage(i - 1)->GetScreenRect();
        if (sideBySide) EXPECT_GT(r.x, before.x) << "page " << i;
        else EXPECT_GT(r.y, before.y) << "page " << i;
      }
    }
    EXPECT_GT(least, 20);
    EXPECT_LE(most - least, 2) << (sideBySide ? "widths " : "heights ") << least << " to " << most;
  };
  const wxString first = frame->GetPageTabText(0);
  frame->RunCommand(qv::windows::cmd::kTileVert);
  Pump(300);
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
  EXPECT_EQ(frame->GetPageTabText(0), first);
  expectEqualTiles(true);
  // Every page window on the screen shows its page.
  for (int i = 0; i < tabs; ++i) EXPECT_NE(frame->PageViewOfTab(i), nullptr) << i;
  KeepShot(ClientShot(frame), "page-windows-tiled.png");
  frame->RunCommand(qv::windows::cmd::kCascade);
  Pump(300);
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
  EXPECT_EQ(places().size(), 1u);
  frame->RunCommand(qv::windows::cmd::kTileHorz);
  Pump(300);
  expectEqualTiles(false);
  EXPECT_EQ(frame->GetPageTabText(tabs - 1), notebook->GetPageText(static_cast<size_t>(tabs - 1)));
  KeepShot(ClientShot(frame), "page-windows-tiled-horizontally.png");
  // Tiling again after tiling gives the same equal shares.
  frame->RunCommand(qv::windows::cmd::kTileVert);
  Pump(300);
  expectEqualTiles(true);
}

// The tab of a page in the frame's page area (-1 without one).
int FindTab(CMainFrame* frame, const CPrjItem* page) {
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  for (size_t i = 0; notebook && i < notebook->GetPageCount(); ++i)
    if (auto* tab = dynamic_cast<qv::windows::CPageTabWindow*>(notebook->GetPage(i)); tab && tab->Page() == page)
      return static_cast<int>(i);
  return -1;
}

// Only the tab on top makes its page view when a project opens; another
// tab makes its view when it is first chosen. A page whose tab was never
// chosen still learns a new page size, and what is changed on it is saved
// and comes back when the project is opened again.
TEST_F(WindowsTest, ATabMakesItsPageViewWhenFirstChosenAndUnvisitedTabsLoseNothing) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  Pump(200);
  const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(demo);
  const int tabs = frame->GetPageTabCount();
  ASSERT_GT(tabs, 2);
  ASSERT_NE(frame->PageViewOfTab(0), nullptr);
  EXPECT_EQ(frame->ActivePageView(), frame->PageViewOfTab(0));
  EXPECT_EQ(pages[0]->GetView(), frame->PageViewOfTab(0)->View());
  for (int i = 1; i < tabs; ++i) {
    EXPECT_EQ(frame->PageViewOfTab(i), nullptr) << i;
    EXPECT_EQ(pages[static_cast<size_t>(i)]->GetView(), nullptr) << i;
    // The tab stands for the page until then.
    EXPECT_NE(pages[static_cast<size_t>(i)]->GetPageWindow(), nullptr) << i;
  }

  // Choosing a tab makes its view, and only its view.
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  notebook->SetSelection(1);
  Pump(200);
  ASSERT_NE(frame->PageViewOfTab(1), nullptr);
  EXPECT_EQ(frame->ActivePageView(), frame->PageViewOfTab(1));
  EXPECT_EQ(frame->PageViewOfTab(1)->Page(), pages[1]);
  EXPECT_EQ(pages[1]->GetView(), frame->PageViewOfTab(1)->View());
  EXPECT_TRUE(frame->PageViewOfTab(1)->IsShownOnScreen());
  EXPECT_EQ(frame->PageViewOfTab(1)->GetSize(), notebook->GetPage(1)->GetClientSize());
  // A page opened by name selects its tab, which makes its view.
  const int last = tabs - 1;
  EXPECT_EQ(frame->PageViewOfTab(last), nullptr);
  frame->ShowPage(*demo, *pages[static_cast<size_t>(last)]);
  EXPECT_NE(frame->PageViewOfTab(last), nullptr);
  EXPECT_EQ(frame->ActivePageView(), frame->PageViewOfTab(last));

  // An unvisited page with objects: its objects learn its new size, and a
  // moved object is saved.
  CPrjItem* unvisited = nullptr;
  for (int i = 2; i < last && !unvisited; ++i)
    if (!pages[static_cast<size_t>(i)]->GetObjectList()->GetList().IsEmpty()) unvisited = pages[static_cast<size_t>(i)];
  ASSERT_NE(unvisited, nullptr) << "the demo has no unvisited page with objects";
  ASSERT_EQ(frame->PageViewOfTab(FindTab(frame, unvisited)), nullptr);
  auto* object = static_cast<CDrawObj*>(unvisited->GetObjectList()->GetList().GetHead());
  const CSize size = unvisited->GetPageSize();
  unvisited->SetPageSize(size.cx + 8, size.cy + 6);
  EXPECT_EQ(object->GetPageSize(), CSize(size.cx + 8, size.cy + 6));
  unvisited->SetPageSize(size.cx, size.cy);
  CRect moved(object->m_position);
  moved.NormalizeRect();
  moved.OffsetRect(3, 2);
  object->MoveToRect(moved);
  unvisited->SetModified(TRUE);
  const CString name = unvisited->GetPageName();
  const std::vector<BYTE> changed = qv::views::WritePageRecord(*unvisited);
  const CString path = demo->GetProjectFilePath();
  ASSERT_TRUE(demo->OnSaveDocument(path));
  EXPECT_EQ(frame->PageViewOfTab(FindTab(frame, unvisited)), nullptr);

  // Closing with tabs never chosen closes them all.
  ASSERT_TRUE(frame->CloseProjects());
  EXPECT_EQ(frame->GetPageTabCount(), 0);
  Pump(100);
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* again = shell->GetLastOpenedDocument();
  ASSERT_NE(again, nullptr);
  CPrjItem* reread = nullptr;
  for (CPrjItem* page : CMainFrame::VisiblePages(again))
    if (page->GetPageName() == name) reread = page;
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(qv::views::WritePageRecord(*reread), changed);
  frame->SyncProjects();
  Pump(100);
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
}

// The document closes a page's editor and keeps the page (window layouts
// are rescaled with their editors closed): the tab and, when it made one,
// its view let go of the page as they go, so the page no longer names a
// window or a view that is gone, and its size operations still work.
TEST_F(WindowsTest, AClosedTabLetsGoOfThePageThatStays) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  Pump(200);
  const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(demo);
  const int tabs = frame->GetPageTabCount();
  ASSERT_GT(tabs, 2);
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  notebook->SetSelection(1);
  Pump(100);
  CPrjItem* visited = pages[1];
  CPrjItem* unvisited = pages[2];
  ASSERT_NE(frame->PageViewOfTab(1), nullptr);
  ASSERT_EQ(frame->PageViewOfTab(2), nullptr);
  const auto& windows = qv::document::GetWindowServices();
  ASSERT_TRUE(windows.closePageView);
  windows.closePageView(unvisited);
  windows.closePageView(visited);
  Pump(100);
  EXPECT_EQ(frame->GetPageTabCount(), tabs - 2);
  EXPECT_EQ(FindTab(frame, visited), -1);
  EXPECT_EQ(FindTab(frame, unvisited), -1);
  for (CPrjItem* page : {visited, unvisited}) {
    EXPECT_EQ(page->GetPageWindow(), nullptr) << page->GetPageName().GetString();
    EXPECT_EQ(page->GetView(), nullptr) << page->GetPageName().GetString();
    const CSize size = page->GetPageSize();
    page->SetPageSize(size.cx + 4, size.cy + 2);
    page->UpdateViews(0, nullptr);
    EXPECT_EQ(page->GetPageSize(), CSize(size.cx + 4, size.cy + 2));
  }
  // Opened again, each page gets a tab of its own that shows it.
  frame->ShowPage(*demo, *visited);
  ASSERT_NE(frame->ActivePageView(), nullptr);
  EXPECT_EQ(frame->ActivePageView()->Page(), visited);
  EXPECT_EQ(visited->GetView(), frame->ActivePageView()->View());
}

}  // namespace

namespace {

// A tab dragged to another place in the tab row keeps standing for its own
// page: opening a page selects the page's tab, and closing a project takes
// exactly that project's tabs away, wherever they were moved.
TEST_F(WindowsTest, ATabMovedByDragStillStandsForItsPage) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* first = OpenDemo();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("projects/other.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* second = shell->GetLastOpenedDocument();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  frame->SyncProjects();
  Pump(300);
  const std::vector<CPrjItem*> firstPages = CMainFrame::VisiblePages(first);
  const std::vector<CPrjItem*> secondPages = CMainFrame::VisiblePages(second);
  ASSERT_EQ(frame->GetPageTabCount(), static_cast<int>(firstPages.size() + secondPages.size()));
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  wxAuiTabCtrl* row = nullptr;
  for (wxWindow* child : notebook->GetChildren())
    if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child); tabs && tabs->IsShown()) row = tabs;
  ASSERT_NE(row, nullptr);

  // The second project's first tab is dragged onto the first tab of the row.
  wxWindow* moved = notebook->GetPage(firstPages.size());
  notebook->SetSelection(0);
  Pump(100);
  const int y = row->GetClientSize().y / 2;
  std::optional<wxPoint> from, to;
  for (int x = 0; x < row->GetClientSize().x && !(from && to); x += 2) {
    wxWindow* hit = nullptr;
    if (!row->TabHitTest(x, y, &hit)) continue;
    if (hit == notebook->GetPage(0) && !to) to = wxPoint(x + 6, y);
    if (hit == moved && !from) from = wxPoint(x + 12, y);
  }
  ASSERT_TRUE(from && to) << "the tabs are not in the visible row";
  wxUIActionSimulator sim;
  sim.MouseMove(row->ClientToScreen(*from));
  Pump(100);
  sim.MouseDown();
  Pump(100);
  for (int step = 1; step <= 10; ++step) {
    sim.MouseMove(row->ClientToScreen(*from + (*to - *from) * step / 10));
    Pump(40);
  }
  sim.MouseUp();
  Pump(200);
  ASSERT_EQ(notebook->GetPageIndex(moved), 0) << "the drag did not move the tab";

  // Opening a page selects its own tab.
  frame->ShowPage(*second, *secondPages[0]);
  ASSERT_NE(frame->ActivePageView(), nullptr);
  EXPECT_EQ(frame->ActivePageView()->Page(), secondPages[0]);
  frame->ShowPage(*first, *firstPages[0]);
  ASSERT_NE(frame->ActivePageView(), nullptr);
  EXPECT_EQ(frame->ActivePageView()->Page(), firstPages[0]);

  // Closing the first project leaves the second project's tabs, each with
  // its page.
  first->OnCloseDocument();
  frame->SyncProjects();
  Pump(100);
  ASSERT_EQ(frame->GetPageTabCount(), static_cast<int>(secondPages.size()));
  for (CPrjItem* page : secondPages) EXPECT_GE(FindTab(frame, page), 0) << page->GetPageName().GetString();
  frame->ShowPage(*second, *secondPages.back());
  ASSERT_NE(frame->ActivePageView(), nullptr);
  EXPECT_EQ(frame->ActivePageView()->Page(), secondPages.back());
}

}  // namespace
