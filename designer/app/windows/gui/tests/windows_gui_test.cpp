// The design program's windows under a display (Xvfb): the main frame with
// the demo project open (a screenshot of it is kept as a test artefact),
// every dialog opened and closed, the bar layout kept and a damaged one
// dropped, closing with modified projects, and Enter and Escape in dialogs.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <filesystem>
#include <thread>

#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvapp/appmsgbox.h"
#include "qvsettings/registry.h"
#include "qvwindows/barlayout.h"
#include "qvwindows/commandtable.h"
#include "qvwindows/dialogs.h"
#include "qvwindows/mainframe.h"
#include "qvui/wxhost.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CMainFrame;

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
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pageedit.h"
#include "qvpageview/viewcommands.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/propertybar.h"
#include "qvpropgrid/gridmanager.h"

namespace {

// What the screen shows of the window's client area, read from the X
// server's frame buffer.
wxImage ClientShot(wxWindow* window) {
  const wxSize size = window->GetClientSize();
  const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
  wxImage image(size.x, size.y, true);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return image;
  XImage* shot = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, static_cast<unsigned>(size.x),
                           static_cast<unsigned>(size.y), AllPlanes, ZPixmap);
  if (shot) {
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const unsigned long pixel = XGetPixel(shot, x, y);
        image.SetRGB(x, y, static_cast<unsigned char>((pixel >> 16) & 0xFF), static_cast<unsigned char>((pixel >> 8) & 0xFF),
                     static_cast<unsigned char>(pixel & 0xFF));
      }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return image;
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
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  Pump(600);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  frame->ShowPane("PropertyGrid", true);
  Pump(300);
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
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  Pump(600);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  frame->ShowPane("PropertyGrid", true);
  Pump(300);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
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
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  Pump(600);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  frame->ShowPane("PropertyGrid", true);
  Pump(300);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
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
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  Pump(600);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  frame->ShowPane("PropertyGrid", true);
  Pump(300);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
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
  const wxString first = frame->GetPageTabText(0);
  frame->RunCommand(qv::windows::cmd::kTileVert);
  Pump(300);
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
  EXPECT_EQ(frame->GetPageTabText(0), first);
  EXPECT_GT(places().size(), 1u);
  KeepShot(ClientShot(frame), "page-windows-tiled.png");
  frame->RunCommand(qv::windows::cmd::kCascade);
  Pump(300);
  EXPECT_EQ(frame->GetPageTabCount(), tabs);
  EXPECT_EQ(places().size(), 1u);
  frame->RunCommand(qv::windows::cmd::kTileHorz);
  Pump(300);
  EXPECT_GT(places().size(), 1u);
  EXPECT_EQ(frame->GetPageTabText(tabs - 1), notebook->GetPageText(static_cast<size_t>(tabs - 1)));
}

}  // namespace
