// What the design program's window tests share: the fixture that starts the
// application shell with a main frame, waits on the windows, and pictures
// read from the X server or painted off the screen for comparison.
#pragma once

#include "qvcore/sanitizers.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/runas.h"
#include "qvui/clipboard.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjdocthemes.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvgdi/cdc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/pageview.h"
#include "qvdocument/actions.h"
#include "qvpageview/viewcommands.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/gridmanager.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themedialogs.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeres.h"
#include "qvtest/referenceshots.h"
#include "qvtest/windowwaits.h"
#include "qvuiwx/wxhost.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/surface.h"
#include "qvwindows/reportlistctrl.h"
#include "qvwindows/surface.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/barlayout.h"
#include "qvwinmodels/commandtable.h"
#include "loopbackdiscovery.h"
#include "keptpictures.h"
#include "shell_test_support.h"
// X11 last: its macros (None, Status, Bool) would spoil the headers above.
#include "qvtest/xscreen.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qvguitest {

using qv::windows::CMainFrame;

using namespace qvtest;

inline int FindTab(CMainFrame* frame, const CPrjItem* page);

// The fonts and the toolkit's theme are pinned as the program starts, before
// any case starts the toolkit: the pictures compared with references
// (CheckShot) are drawn with them on every machine.
inline const bool kWindowLookPinned =
    (PinWindowLook(std::string(QV_SOURCE_ROOT) + "/platform/testsupport/data/windowfonts.conf"), true);

// Stills what changes the windows' pictures by itself: the caret shows
// without blinking. (The toolkit's animations stay on: its file dialog,
// without them, takes no path typed into its location box.) Asked of the
// toolkit the program has loaded, once it has started.
inline void StillWindowLook() {
  using SettingsOf = void* (*)();
  using SetProperties = void (*)(void*, const char*, ...);
  const auto settings = reinterpret_cast<SettingsOf>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
  const auto set = reinterpret_cast<SetProperties>(dlsym(RTLD_DEFAULT, "g_object_set"));
  if (!settings || !set || !settings()) return;
  set(settings(), "gtk-cursor-blink", 0, static_cast<const char*>(nullptr));
}

// The toolkit's messages written to the test's output: the toolkit's own
// target shows errors in a modal box once the program is idle, which no
// test answers (a resource that fails to load then stops the test where
// it waits). A resource error fails the test.
class TestLogTarget : public wxLog {
 protected:
  void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
    std::fprintf(stderr, "%s\n", text.utf8_str().data());
    if (level <= wxLOG_Error && text.Contains("XRC")) ADD_FAILURE() << text.utf8_str().data();
  }
};

// The runtime that the design program starts (Run Project, Run As) keeps
// its auto-discovery on the loopback network: the program's [RunAs]
// settings in the INI file are set to the runtime tests' loopback options.
inline void KeepRunAsOnTheLoopback(const CString& ini) {
  const std::vector<std::string>& words = velkortest::kLoopbackDiscovery;
  for (size_t i = 0; i + 1 < words.size(); i += 2) {
    const qv::compile::RunAsDiscoverySetting* setting = nullptr;
    for (const qv::compile::RunAsDiscoverySetting& s : qv::compile::kRunAsDiscoverySettings)
      if (words[i] == s.option) setting = &s;
    ASSERT_NE(setting, nullptr) << "the design program has no [RunAs] setting for " << words[i];
    ASSERT_TRUE(qv::WriteProfileText(ini, qv::compile::kRunAsSection, setting->key, words[i + 1].c_str()));
  }
}

class WindowsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    static char name[] = "qv_windows_gui_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(qv::windows::EnsureWxApplication(1, argv)) << "no display";
    StillWindowLook();
    // The X server's maps are watched before the first window is shown.
    WatchServerMaps();
    static wxLog* const logTarget = new TestLogTarget;
    if (wxLog::GetActiveTarget() != logTarget) delete wxLog::SetActiveTarget(logTarget);
    // A loop must be active for idle events and modeless windows.
    // One loop for the whole program, as the program has.
    static wxEventLoop loop;
    if (!wxEventLoopBase::GetActive()) wxEventLoopBase::SetActive(&loop);
    shell = MakeShell();
    KeepRunAsOnTheLoopback(Ini());
    // The frame's memory watchdog reads a small program on an idle machine:
    // how full the test machine is must not refuse a case's projects.
    shell->SetMemoryReader([] { return MemoryStatus{64u << 20, 10}; });
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    profile.SetRegistryKey("Norvane");
    // Each case copies and pastes through a page clipboard of its own, so
    // that cases running at once do not take each other's pages.
    qv::ui::SetClipboardFolder(File("clipboard"));
#if QV_ADDRESS_SANITIZER
    // Under the address sanitizer the XML viewer shows its text and the
    // label editor edits the source: the sanitizer's leak check cannot
    // stop the browser engine's threads (its tracer faults on them), so a
    // case starts the browser only where it says so (UseTheBrowser).
    setenv("QV_XML_VIEWER_TEXT", "1", 1);
    setenv("QV_LABEL_EDITOR_SOURCE", "1", 1);
#endif
  }
  // This case shows the XML viewer, the report viewer and the label editor
  // in the browser, as the program does. Under the address sanitizer its
  // process then ends without the leak check, once every case has run and
  // given its result (the memory checks stay): the check's tracer cannot
  // stop the browser engine's threads. So that no other case loses its
  // leak check, such a case runs in a process of its own (the program's
  // APART cases in the sanitizer build), or with the cases of its own suite
  // alone where the suite starts the browser for every case (wholeSuite).
  static void UseTheBrowser([[maybe_unused]] bool wholeSuite = false) {
    unsetenv("QV_XML_VIEWER_TEXT");
    unsetenv("QV_LABEL_EDITOR_SOURCE");
    unsetenv("QV_REPORT_VIEWER_TEXT");
#if QV_ADDRESS_SANITIZER
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    const ::testing::TestInfo& self = *run.current_test_info();
    int others = 0;
    for (int i = 0; i < run.total_test_suite_count(); ++i) {
      const ::testing::TestSuite& suite = *run.GetTestSuite(i);
      if (wholeSuite && std::strcmp(suite.name(), self.test_suite_name()) == 0) continue;
      others += suite.test_to_run_count();
    }
    if (!wholeSuite) --others;
    ASSERT_EQ(others, 0) << "a case that starts the browser ends its process without the leak check, so under "
                            "the sanitizers it runs in a process of its own: name it among the program's "
                            "APART cases";
    // Handlers registered at the exit run in the reverse order, so this one
    // runs before the sanitizer's leak check, which is registered at the
    // process's start.
    static const bool registered = [] {
      std::atexit([] {
        std::fflush(nullptr);
        std::_Exit(::testing::UnitTest::GetInstance()->Passed() ? 0 : 1);
      });
      return true;
    }();
    (void)registered;
#endif
  }
  void TearDown() override {
    if (frame) {
      frame->CloseProjects();
      EXPECT_TRUE(DestroyAndWait(frame));
      frame = nullptr;
    }
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    qv::ui::SetClipboardFolder(std::string());
    ShellTest::TearDown();
  }
  CMainFrame* MakeFrame() {
    frame = new CMainFrame(*shell, profile);
    frame->LoadBarLayout();
    EXPECT_TRUE(ShowAndWait(frame));
    return frame;
  }
  // Gives the frame a size (and a place), once the window manager has
  // given it.
  void SizeFrame(int width, int height, int x = 0, int y = 0) {
    frame->SetSize(x, y, width, height);
    WaitUntil([&] { return frame->GetSize() == wxSize(width, height); }, 3000);
    SyncWithServer();
  }
  CPrjDoc* OpenDemo() {
    const CString path = WriteDemoProject("projects/demo.qvp");
    EXPECT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    // The cases place objects where they like: the question about objects
    // left off the page (turned on by every opening) is asked only in the
    // cases about it.
    GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
    return shell->GetLastOpenedDocument();
  }
  // The frame's page view on top once it is on the screen (null when none
  // comes).
  qv::windows::CPageViewWindow* WaitForActivePageView() {
    WaitUntil([&] { return frame->ActivePageView() && OnScreen(frame->ActivePageView()); });
    PumpUntilIdle();
    return frame->ActivePageView();
  }
  // The page of the name of the project opened last, brought to the top of
  // the tabs (its panel's special pages may come before it), once its view
  // is on the screen; null when it does not come.
  qv::windows::CPageViewWindow* ShowOpenedPage(const char* name) {
    CPrjDoc* project = shell->GetLastOpenedDocument();
    CPrjItem* page = project ? project->FindPageByName(name) : nullptr;
    if (!page) return nullptr;
    // The frame gives the opened project its tabs first (its first page
    // on top).
    WaitForActivePageView();
    frame->ShowPage(*project, *page);
    auto shown = [&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; };
    WaitUntil([&] { return shown() && OnScreen(frame->ActivePageView()); });
    PumpUntilIdle();
    return shown() ? frame->ActivePageView() : nullptr;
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
    SizeFrame(1280, 900);
    if (!OpenDemo()) return session;
    session.window = WaitForActivePageView();
    if (!session.window) return session;
    session.view = session.window->View();
    session.page = session.window->Page();
    frame->ShowPane("PropertyGrid", true);
    WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); });
    PumpUntilIdle();
    if (frame->GetObjPropBar()) session.grid = frame->GetObjPropBar()->GetGrid();
    return session;
  }

  // A project of its own on the panel type with one page "Main", opened,
  // the page on the screen; null members when any of it is missing.
  GridSession OpenProjectOfPanel(const char* panel) {
    GridSession session;
    MakeFrame();
    SizeFrame(1280, 900);
    std::filesystem::create_directories(File("panels"));
    const CString path = Path("panels/Wall.qvp");
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    if (!made->NewProjectOfType(path, panel) || !made->CreatePageItem("Main", FALSE) || !made->OnSaveDocument(path))
      return session;
    DropProject(made);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return session;
    GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
    CPrjDoc* project = shell->GetActiveDocument();
    CPrjItem* main = project ? project->FindPageByName("Main") : nullptr;
    if (!main) return session;
    WaitUntil([&] { return FindTab(frame, main) >= 0; });
    frame->ShowPage(*project, *main);
    WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; });
    session.window = WaitForActivePageView();
    if (!session.window || session.window->Page() != main) return session;
    session.view = session.window->View();
    session.page = session.window->Page();
    return session;
  }

  // The theme "Blue" of default styles for the panel type, in the test's
  // theme library.
  bool SaveTheme(const CString& panelType) {
    std::filesystem::create_directories(File("library"));
    shell->SetThemePath(CString(File("library").c_str()), TRUE);
    CTheme library;
    library.SetProgramThemes(&shell->ProgramThemes());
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
    styled->UseProjectContext(&shell->GetProjectContext());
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

  // A frame with a project of the theme "Blue" opened as the designer
  // opens it, its page shown; the project (null when any of it failed).
  CPrjDoc* OpenStyledProject() {
    MakeFrame();
    SizeFrame(1280, 900);
    {
      CDrawObj* made = nullptr;
      std::unique_ptr<CPrjDoc> styled = MakeStyledProject(made);
      if (!styled || !styled->OnSaveDocument(Path("styled.qvp"))) return nullptr;
    }
    if (shell->OpenProjectFile(Path("styled.qvp")) != CQuorvelShell::kOpened) return nullptr;
    CPrjDoc* project = shell->GetLastOpenedDocument();
    if (!project) return nullptr;
    if (!project->GetThemeMgr()->GetProjectTheme() && !project->GetThemeMgr()->LoadProjectTheme("Blue")) return nullptr;
    return WaitForActivePageView() ? project : nullptr;
  }

  // Deletes a project the case made itself, as closing it does: it leaves
  // the program's list and the frame takes its tabs away first, so that no
  // page window paints a page that is gone.
  void DropProject(std::unique_ptr<CPrjDoc>& project) {
    if (!project) return;
    GetQuorvelApp().UnregisterProject(project.get());
    if (frame) frame->SyncProjects();
    project.reset();
  }

  std::unique_ptr<CQuorvelShell> shell;
  CQPCDocTemplate docTemplate;
  CWinAppProfile profile{"Quorvel"};
  CMainFrame* frame = nullptr;
};

// What the screen shows in the rectangle, read from the X server's frame
// buffer.
inline wxImage ScreenShot(const wxRect& rect) { return ScreenPicture(rect); }

// What the screen shows of the window's client area, read from the X
// server's frame buffer.
inline wxImage ClientShot(wxWindow* window) {
  return ScreenShot(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
}

// What the view paints for the same client area, off the screen.
inline wxImage ExpectedPicture(CPageView& view, wxSize size) {
  return qv::windows::DrawToImage(size.x, size.y, [&view, size](HDC dc) {
    CDC surface(dc);
    view.Paint(surface, CRect(0, 0, size.x, size.y));
    surface.Detach();
  });
}

// The share of pixels that differ between two pictures of one size.
inline double Difference(const wxImage& a, const wxImage& b) {
  if (a.GetSize() != b.GetSize()) return 1.0;
  const size_t n = static_cast<size_t>(a.GetWidth()) * static_cast<size_t>(a.GetHeight());
  const unsigned char* pa = a.GetData();
  const unsigned char* pb = b.GetData();
  // Most waits compare a screen with itself a moment later: alike at once.
  if (n != 0 && std::memcmp(pa, pb, n * 3) == 0) return 0.0;
  size_t different = 0;
  for (size_t i = 0; i < n * 3; i += 3)
    if (pa[i] != pb[i] || pa[i + 1] != pb[i + 1] || pa[i + 2] != pb[i + 2]) ++different;
  return static_cast<double>(different) / static_cast<double>(n);
}

// Waits until the screen shows the page view's client area as the view
// paints it off the screen (no more than the share of pixels differing),
// and hands back the last picture read from the screen.
inline wxImage WaitUntilShownAsPainted(qv::windows::CPageViewWindow* window, CPageView& view, double share = 0.0005) {
  wxImage shot;
  WaitUntil([&] {
    shot = ClientShot(window);
    return Difference(shot, ExpectedPicture(view, window->GetClientSize())) < share;
  });
  return shot;
}

// Keeps a picture for a person to look at, beside the pictures taken, in
// the build's test artifacts: only the pictures listed with the reason in
// keptpictures.h, which cannot be compared with a reference; a picture
// not listed there fails the case (compare it: CheckShot).
inline void KeepShot(const wxImage& image, const char* name) {
  if (!KeptForAPerson(name))
    ADD_FAILURE() << "the picture " << name << " is kept without a reference but is not listed in keptpictures.h";
  std::filesystem::create_directories(QV_ARTIFACT_DIR);
  image.SaveFile(std::string(QV_ARTIFACT_DIR) + "/" + name, wxBITMAP_TYPE_PNG);
}

// The beginnings of the paths that are another on every machine or run:
// the source tree's, the build's (the cases' folders lie in it), the
// temporary folder's and the account's home.
inline std::vector<std::string> MachinePathRoots() {
  std::vector<std::string> roots = {QV_SOURCE_ROOT, std::filesystem::path(QV_ARTIFACT_DIR).parent_path().string()};
  if (const char* cases = std::getenv("QV_TEST_TMP")) roots.push_back(cases);
  if (const char* home = std::getenv("HOME"); home && std::string(home).size() > 1) roots.push_back(home);
  std::error_code ignored;
  const std::string temporary = std::filesystem::temp_directory_path(ignored).string();
  if (!temporary.empty()) roots.push_back(temporary);
  return roots;
}

inline bool ShowsMachinePath(const wxString& text) {
  const std::string shown = text.utf8_string();
  for (const std::string& root : MachinePathRoots())
    if (!root.empty() && shown.find(root) != std::string::npos) return true;
  return false;
}

// A window shown with a path of the machine in it, where it lies on the
// screen, and the text.
struct ShownPath {
  wxRect onScreen;
  std::string text;
};

// The windows in the screen's rectangle that show a path of the machine
// (of the window in front, when one is active): a text box's or a label's
// text, a list's entries, a tree's or a list control's item, a status
// bar's field, a window's title in the bar above it.
inline std::vector<ShownPath> MachinePathsShown(const wxRect& rect) {
  std::vector<ShownPath> out;
  auto add = [&](const wxRect& where, const wxString& text) {
    if (where.Intersects(rect) && ShowsMachinePath(text)) out.push_back({where, text.utf8_string()});
  };
  std::function<void(wxWindow*)> look = [&](wxWindow* window) {
    if (!window || !window->IsShownOnScreen()) return;
    const wxRect place = window->GetScreenRect();
    if (!place.Intersects(rect)) return;
    const wxPoint client = window->ClientToScreen(wxPoint(0, 0));
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
      add(wxRect(place.x, place.y, place.width, std::max(1, client.y - place.y)), top->GetTitle());
    if (auto* entry = dynamic_cast<wxTextEntry*>(window)) add(place, entry->GetValue());
    if (auto* label = dynamic_cast<wxStaticText*>(window)) add(place, label->GetLabel());
    if (auto* list = dynamic_cast<wxListBox*>(window)) {
      // Each line where it shows (the rows the list's hit test finds).
      const wxSize size = list->GetClientSize();
      std::vector<wxRect> rows(list->GetCount());
      for (int y = 0; y < size.y; ++y) {
        const int line = list->HitTest(wxPoint(2, y));
        if (line < 0 || static_cast<size_t>(line) >= rows.size()) continue;
        const wxRect pixel(client.x, client.y + y, size.x, 1);
        rows[static_cast<size_t>(line)] =
            rows[static_cast<size_t>(line)].IsEmpty() ? pixel : rows[static_cast<size_t>(line)].Union(pixel);
      }
      for (unsigned int i = 0; i < list->GetCount(); ++i)
        if (!rows[i].IsEmpty()) add(rows[i], list->GetString(i));
    }
    if (auto* choice = dynamic_cast<wxChoice*>(window)) add(place, choice->GetStringSelection());
    if (auto* list = dynamic_cast<wxListCtrl*>(window))
      for (long item = 0; item < list->GetItemCount(); ++item) {
        wxRect row;
        if (!list->GetItemRect(item, row)) row = wxRect(wxPoint(0, 0), list->GetClientSize());
        for (int column = 0; column < std::max(1, list->GetColumnCount()); ++column)
          add(wxRect(client + row.GetPosition(), row.GetSize()), list->GetItemText(item, column));
      }
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(window)) {
      std::function<void(const wxTreeItemId&)> item = [&](const wxTreeItemId& id) {
        if (!id.IsOk()) return;
        wxRect row;
        if (tree->GetBoundingRect(id, row, true))
          add(wxRect(client + row.GetPosition(), row.GetSize()), tree->GetItemText(id));
        if (!tree->IsExpanded(id) && id != tree->GetRootItem()) return;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(id, cookie); child.IsOk(); child = tree->GetNextChild(id, cookie))
          item(child);
      };
      item(tree->GetRootItem());
    }
    if (auto* bar = dynamic_cast<wxStatusBar*>(window))
      for (int i = 0; i < bar->GetFieldsCount(); ++i) {
        wxRect field;
        if (bar->GetFieldRect(i, field))
          add(wxRect(client + field.GetPosition(), field.GetSize()), bar->GetStatusText(i));
      }
    for (wxWindow* child : window->GetChildren()) look(child);
  };
  // Only the window in front: what a window behind it shows is covered
  // where the front one lies (the frame's message log under a dialog).
  wxWindow* front = nullptr;
  for (wxWindow* top : wxTopLevelWindows)
    if (auto* window = dynamic_cast<wxTopLevelWindow*>(top); window && window->IsShown() && window->IsActive())
      front = window;
  for (wxWindow* top : wxTopLevelWindows)
    if (!front || top == front) look(top);
  return out;
}

// The picture of the screen's rectangle with what shows a path of the
// machine (MachinePathsShown) painted over in grey: the same in every run
// and on every machine, so that a reference holds it.
inline wxImage WithoutMachinePaths(wxImage picture, const wxRect& onScreen) {
  if (!picture.IsOk()) return picture;
  for (const ShownPath& shown : MachinePathsShown(onScreen)) {
    wxRect blank = shown.onScreen;
    blank.Intersect(onScreen);
    blank.Offset(-onScreen.GetPosition());
    blank.Intersect(wxRect(picture.GetSize()));
    if (!blank.IsEmpty()) picture.SetRGB(blank, 0x80, 0x80, 0x80);
  }
  return picture;
}

// Where the window's trees lie in the picture of the window as the screen
// shows it (its frame too): masks for CheckShot of a dialog whose folder
// tree shows the build's folders.
inline std::vector<wxRect> TreesIn(wxTopLevelWindow& window) {
  std::vector<wxRect> masks;
  std::function<void(wxWindow*)> look = [&](wxWindow* at) {
    for (wxWindow* child : at->GetChildren()) {
      // (A row's height more above and below: the screen can show the
      // tree's first row above where the toolkit places the tree.)
      if (dynamic_cast<wxTreeCtrl*>(child) && child->IsShown())
        masks.push_back(
            wxRect(child->GetScreenPosition() - window.GetScreenRect().GetPosition(), child->GetSize()).Inflate(0, 24));
      look(child);
    }
  };
  look(&window);
  return masks;
}

// Compares a picture of a window with its reviewed reference of the name
// in the tests' data folder "shots" (kept as KeepShot keeps it, beside the
// difference picture when it departs): "" when alike. The pointer is
// best kept off the window (MovePointerAway), whose look it changes.
inline std::string CheckShot(const wxImage& image, const char* name, const ShotTolerance& tolerance = {}) {
  return CheckShotIn(std::string(QV_TEST_DATA_DIR) + "/shots", QV_ARTIFACT_DIR, image, name, tolerance);
}

// Where the child of the window of that name lies in a picture of the
// screen taken from the origin given (a mask for CheckShot: a path or a
// time the child shows); empty when the window has no such child.
inline wxRect PartOnScreen(wxWindow& window, const char* name, const wxPoint& origin) {
  wxWindow* part = window.FindWindow(name);
  return part ? wxRect(part->GetScreenPosition() - origin, part->GetSize()) : wxRect();
}

// Where a part of a window lies in the picture of the window's client area
// (a mask for CheckShot).
inline wxRect PlaceIn(wxWindow* window, wxWindow* part) {
  if (!window || !part) return wxRect();
  return wxRect(window->ScreenToClient(part->ClientToScreen(wxPoint(0, 0))), part->GetClientSize());
}

// Moves the pointer to the screen's bottom right corner, off the windows
// the cases place, and waits until the windows have handled its leaving
// (nothing shows lit under it).
inline void MovePointerAway() {
  wxUIActionSimulator mouse;
  const wxSize screen = wxGetDisplaySize();
  mouse.MouseMove(screen.x - 1, screen.y - 1);
  WaitUntil([&] { return wxGetMousePosition() == wxPoint(screen.x - 1, screen.y - 1); }, 2000);
  PumpUntilIdle();
}

// What the screen shows in the rectangle, read from the X server's frame
// buffer a row at a time (as ScreenShot, faster on a 24-bit screen).
inline wxImage QuickShot(const wxRect& rect) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return ScreenShot(rect);
  XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                           static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
  wxImage image;
  if (shot && shot->bits_per_pixel == 32 && shot->red_mask == 0xFF0000 && shot->green_mask == 0xFF00 &&
      shot->blue_mask == 0xFF) {
    image.Create(rect.width, rect.height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < rect.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(shot->data + static_cast<size_t>(y) * shot->bytes_per_line);
      for (int x = 0; x < rect.width; ++x) {
        *out++ = static_cast<unsigned char>((row[x] >> 16) & 0xFF);
        *out++ = static_cast<unsigned char>((row[x] >> 8) & 0xFF);
        *out++ = static_cast<unsigned char>(row[x] & 0xFF);
      }
    }
  }
  if (shot) XDestroyImage(shot);
  XCloseDisplay(display);
  return image.IsOk() ? image : ScreenShot(rect);
}

// Where the popups shown on the screen lie (the toolkit's menus and tips:
// windows the window manager does not frame).
inline std::vector<wxRect> ShownPopups() {
  std::vector<wxRect> out;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return out;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
          attributes.override_redirect)
        out.push_back(wxRect(attributes.x, attributes.y, attributes.width, attributes.height));
    }
    if (children) XFree(children);
  }
  XCloseDisplay(display);
  return out;
}

// The popups shown over the screen's rectangle, whole, with those that
// touch them (a submenu beside its menu), as the screen shows them now (a
// menu without the windows around it); the picture of the rectangle given
// when none is shown there.
inline wxImage PopupsPart(const wxImage& picture, const wxRect& rect) {
  const std::vector<wxRect> popups = ShownPopups();
  wxRect covered;
  for (bool grown = true; grown;) {
    grown = false;
    for (const wxRect& popup : popups) {
      const bool near = popup.Intersects(rect) || (!covered.IsEmpty() && popup.Intersects(wxRect(covered).Inflate(2)));
      if (near && !covered.Contains(popup)) {
        covered = covered.IsEmpty() ? popup : covered.Union(popup);
        grown = true;
      }
    }
  }
  covered.Intersect(wxRect(wxGetDisplaySize()));
  if (covered.IsEmpty() || !picture.IsOk()) return picture;
  return QuickShot(covered);
}

// Waits until the screen's picture of the rectangle stays as it is while
// the windows have nothing left to handle (the window there is drawn);
// the picture as the screen shows it (of another program's window, say,
// which covers ours).
inline wxImage SettledScreen(const wxRect& rect, int timeoutMilliseconds = 5000) {
  wxImage last;
  wxImage shot;
  int unchanged = 0;
  WaitUntil(
      [&] {
        shot = QuickShot(rect);
        // Alike to the pixel: a box ticked or a button pressed moves to its
        // new look in a few small steps, each a change of a few pixels (the
        // caret does not blink: StillWindowLook).
        unchanged = last.IsOk() && Difference(shot, last) == 0.0 ? unchanged + 1 : 0;
        last = shot;
        // Three looks alike in a row, the windows having handled their events
        // in between.
        return unchanged >= 3 && !wxTheApp->HasPendingEvents();
      },
      timeoutMilliseconds);
  return shot;
}

// The settled picture of the rectangle (SettledScreen) of the program's
// own windows, a path of the machine in it painted over
// (WithoutMachinePaths).
inline wxImage SettledShot(const wxRect& rect, int timeoutMilliseconds = 5000) {
  return WithoutMachinePaths(SettledScreen(rect, timeoutMilliseconds), rect);
}

// The window's client area once it stays as it is, the pointer moved off
// it first (what is lit under the pointer is no part of its look) unless a
// button is held (a drag in the middle of its gesture stays where it is):
// the picture compared with a reference (CheckShot).
inline wxImage SettledClientShot(wxWindow* window) {
  if (!wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY)) MovePointerAway();
  window->Refresh();
  window->Update();
  return SettledShot(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
}

// The window's client area once it stays as it is, the pointer left where
// it is (in a gesture, a drag held over the window).
inline wxImage SettledClientShotUnderPointer(wxWindow* window) {
  return SettledShot(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
}

// The frame's page view on top as the screen shows it once the view has
// painted it (an empty picture, and a failure, without one).
inline wxImage ActivePageShot(CMainFrame* frame) {
  WaitUntil([&] { return frame->ActivePageView() && OnScreen(frame->ActivePageView()); });
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  EXPECT_NE(window, nullptr) << "no page view on top";
  if (!window) return wxImage();
  window->Refresh(false);
  window->Update();
  return WaitUntilShownAsPainted(window, *window->View());
}

// The frame's pane of that name (a bar, the grid's, the tree's, the message
// log) once it stays as it is: the part of the frame a case's picture is
// about, compared with its reference.
inline wxImage PaneShot(CMainFrame* frame, const char* pane) {
  wxWindow* window = frame->Aui().GetPane(pane).window;
  EXPECT_NE(window, nullptr) << pane;
  return window ? SettledClientShot(window) : wxImage();
}

// Where the status bar's fields that follow the pointer (the colour under
// it and its place on the page) lie in a picture of the frame's client
// area: masks for CheckShot.
inline std::vector<wxRect> PointerFields(CMainFrame* frame) {
  std::vector<wxRect> masks;
  wxStatusBar* bar = frame->GetStatusBar();
  for (int i = 0; bar && i < 2 && i < bar->GetFieldsCount(); ++i) {
    wxRect field;
    if (bar->GetFieldRect(i, field))
      masks.push_back(wxRect(frame->ScreenToClient(bar->ClientToScreen(field.GetPosition())), field.GetSize()));
  }
  return masks;
}

// The frame's client area once it stays as it is (the pointer off it),
// compared with its reference; the status bar's fields that follow the
// pointer are left out.
inline std::string CheckFrameShot(CMainFrame* frame, const char* name, ShotTolerance tolerance = {}) {
  const wxImage shot = SettledClientShot(frame);
  for (const wxRect& mask : PointerFields(frame)) tolerance.masks.push_back(mask);
  return CheckShot(shot, name, tolerance);
}

// The font of the state an object shows.
inline const LOGFONTA* ShownFontOf(CDrawObj* object) { return qv::windows::CEditBarModel::ShownFont(object); }

// The tab of a page in the frame's page area (-1 without one).
// The message log's list: the log pane itself, or the list inside it; null
// when the frame has no such pane.
inline wxListBox* MessageLogList(CMainFrame& frame) {
  wxWindow* pane = frame.Aui().GetPane("MessageLog").window;
  if (!pane) return nullptr;
  if (auto* list = dynamic_cast<wxListBox*>(pane)) return list;
  for (wxWindow* child : pane->GetChildren())
    if (auto* list = dynamic_cast<wxListBox*>(child)) return list;
  return nullptr;
}

inline int FindTab(CMainFrame* frame, const CPrjItem* page) {
  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  for (size_t i = 0; notebook && i < notebook->GetPageCount(); ++i)
    if (auto* tab = dynamic_cast<qv::windows::CPageTabWindow*>(notebook->GetPage(i)); tab && tab->Page() == page)
      return static_cast<int>(i);
  return -1;
}

}  // namespace qvguitest
