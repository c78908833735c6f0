// A designer's session with the program under a display, driven by
// synthetic mouse, key and menu events: a new project made in the
// new-project dialog, pages, objects from the drawing tools, the property
// grid, undo and redo, imported files, page commands, Save As, the compile
// with its progress and Run As starting the runtime program on the output;
// and the same road on a project of the PC runtime from its start, with
// objects copied and pasted, to the runtime showing the page the design
// program shows. The runtime is not on the PATH: the design program finds
// the one its build made.
#include <wx/timer.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

// The runtime's headers before the X server's (which the support header
// includes last).
#include "velkordata/prjxdata.h"
#include "velkordata/xdata.h"
#include "velkorcommsim/controllersim.h"
#include "velkorhosts/webhosts.h"

#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/propstate.h"
#include "qvobjects/displays.h"
#include "qvobjects/objectsupport.h"
#include "qvwinmodels/compileprogress.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/prjtree.h"
#include "qvwindows/workspacebar.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;

// The text the object shows in its first inactive state.
CString InactiveText(CDrawObj* object) {
  CDrawObjPropStateList* states = object ? object->GetInactiveStateList() : nullptr;
  CDrawObjPropState* state = states ? states->GetFirstState() : nullptr;
  return state ? state->GetText() : CString();
}

// A WAVE file of the touch panel's sound format (PCM, 16 bits, mono,
// 22050 Hz): a tone of 300 ms.
void WriteWave(const std::string& path) {
  const unsigned rate = 22050, samples = rate * 3 / 10, data = samples * 2;
  std::vector<unsigned char> b;
  auto put = [&](unsigned v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto text = [&](const char* t) { b.insert(b.end(), t, t + std::strlen(t)); };
  text("RIFF");
  put(36 + data, 4);
  text("WAVEfmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  text("data");
  put(data, 4);
  for (unsigned i = 0; i < samples; ++i)
    put(static_cast<unsigned>(static_cast<int>(8000 * std::sin(i * 0.12))) & 0xFFFF, 2);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Watches the compile's progress window while the compile runs (the
// window handles its events meanwhile, so the timer runs): what its texts
// and Cancel button said, and its last picture.
class ProgressWatch : public PacedTimer {
 public:
  explicit ProgressWatch(const char* picture) : m_picture(picture) { Begin(20); }
  ~ProgressWatch() override {
    End();
    if (m_shot.IsOk()) KeepShot(m_shot, m_picture);
  }
  void Look() override {
    wxDialog* dialog = ShownDialog(qv::windows::CCompileProgressModel::kTitle);
    if (!dialog) return;
    ++m_sightings;
    for (const char* name : {"m_text", "m_detail", "m_cancel"})
      if (wxWindow* child = dialog->FindWindow(name)) m_texts.insert(child->GetLabel().utf8_string());
    // The last picture with the window drawn (a window is painted a moment
    // after it shows or changes).
    const wxImage shot = ScreenShot(dialog->GetScreenRect());
    size_t dark = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < shot.GetWidth(); ++x)
        if (shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) < 300) ++dark;
    m_dark = std::max(m_dark, dark);
    if (!m_shot.IsOk() || dark * 2 >= m_dark) m_shot = shot;
  }
  int Sightings() const { return m_sightings; }
  bool Saw(const std::string& text) const { return m_texts.count(text) != 0; }
  std::string Texts() const {
    std::string all;
    for (const std::string& text : m_texts) all += "[" + text + "] ";
    return all;
  }

 private:
  const char* m_picture;
  int m_sightings = 0;
  std::set<std::string> m_texts;
  wxImage m_shot;
  size_t m_dark = 0;
};

class DesignerRoad : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    // The runtime program is not on the path: the design program, run from
    // its build tree, finds the one its build made. It keeps its files in
    // the test's folders.
    const char* path = std::getenv("PATH");
    m_previousPath = path ? path : "";
    std::string without;
    for (size_t start = 0; start <= m_previousPath.size();) {
      const size_t end = std::min(m_previousPath.find(':', start), m_previousPath.size());
      const std::string folder = m_previousPath.substr(start, end - start);
      if (!folder.empty() && !fs::exists(fs::path(folder) / "Velkor")) without += (without.empty() ? "" : ":") + folder;
      start = end + 1;
    }
    ::setenv("PATH", without.c_str(), 1);
    fs::create_directories(File("runtime-cache"));
    fs::create_directories(File("runtime-run"));
    fs::permissions(File("runtime-run"), fs::perms::owner_all);
    ::setenv("XDG_CACHE_HOME", File("runtime-cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", File("runtime-run").c_str(), 1);
  }
  void TearDown() override {
    // The runtime is asked to end.
    std::system(("'" + std::string(VELKOR_PROGRAM) + "' stopVelkor >/dev/null 2>&1").c_str());
    ::setenv("PATH", m_previousPath.c_str(), 1);
    SyntheticUserTest::TearDown();
  }

  // The runtime's window: "<project> - Velkor" (or "- Simulation").
  static std::optional<wxRect> RuntimeWindow() {
    std::optional<wxRect> place = FindXWindow(" - Velkor", true);
    return place ? place : FindXWindow(" - Simulation", true);
  }
  // The runtime programs this process started that still run: each one's
  // words after the program's name, read from the system's process table.
  static std::vector<std::vector<std::string>> RuntimeCommandLines() {
    std::vector<std::vector<std::string>> lines;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
      std::ifstream statFile(entry.path() / "stat");
      std::string stat;
      if (!std::getline(statFile, stat)) continue;
      // "pid (name) state parent ...": the name may hold blanks and brackets.
      const size_t nameEnd = stat.rfind(')');
      if (nameEnd == std::string::npos) continue;
      std::istringstream rest(stat.substr(nameEnd + 1));
      std::string state;
      long parent = 0;
      if (!(rest >> state >> parent) || parent != static_cast<long>(::getpid())) continue;
      std::ifstream cmdline(entry.path() / "cmdline");
      std::vector<std::string> words;
      for (std::string word; std::getline(cmdline, word, '\0');) words.push_back(word);
      if (words.empty() || fs::path(words.front()).filename() != "Velkor") continue;
      lines.emplace_back(words.begin() + 1, words.end());
    }
    return lines;
  }
  // The runtime that the design program started runs with the loopback
  // discovery options of the program's settings ahead of its project, so
  // that nothing it announces leaves the machine.
  static void ExpectTheRuntimeOnTheLoopback() {
    const std::vector<std::vector<std::string>> lines = RuntimeCommandLines();
    EXPECT_FALSE(lines.empty()) << "no runtime program of this process runs";
    const std::vector<std::string>& loopback = velkortest::kLoopbackDiscovery;
    for (const std::vector<std::string>& words : lines) {
      std::string joined;
      for (const std::string& w : words) joined += "[" + w + "]";
      EXPECT_TRUE(words.size() > loopback.size() && std::equal(loopback.begin(), loopback.end(), words.begin()))
          << joined;
    }
  }
  // Project > Run As with its dialog's OK (the dialog's picture kept under
  // the name when one is given): the runtime's window once it is there.
  std::optional<wxRect> RunAs(const char* picture) {
    {
      DialogHand runAs("Run As", [&](wxDialog& dialog) {
        if (picture) Shoot(dialog, picture);
        Click(dialog.FindWindow(wxID_OK));
      });
      Choose(cmd::kRunAsDialog);
      EXPECT_TRUE(WaitUntil([&] { return runAs.Seen(); }, 10000));
    }
    std::optional<wxRect> runtime;
    EXPECT_TRUE(WaitUntil([&] { return (runtime = RuntimeWindow()).has_value(); }, 20000)) << Log() << Said();
    ExpectTheRuntimeOnTheLoopback();
    return runtime;
  }

 private:
  std::string m_previousPath;
};

TEST_F(DesignerRoad, DesignerRoadUnderXvfb) {
  MakeFrame();
  SizeFrame(1280, 960);
  frame->Raise();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  fs::create_directories(File("work"));

  // File > New Project (Ctrl+N): the project gets a folder, a name and a
  // panel type in the dialog (a touch panel; Save As makes a copy for the
  // PC runtime later; the case after this one starts on the PC runtime).
  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Lobby");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "QLT-5000");
    // (The folder is the case's own, another every run.)
    ShotTolerance tolerance;
    tolerance.masks.push_back(PartOnScreen(dialog, "m_folder", dialog.GetScreenPosition()));
    Shoot(dialog, "road-1-new-project.png", tolerance);
    Click(dialog.FindWindow(wxID_OK));
  });
  frame->SetFocus();
  Press('n', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return newProject.Seen() && shell->GetActiveDocument() != nullptr; }, 10000));
  CPrjDoc* project = shell->GetActiveDocument();
  EXPECT_EQ(project->GetPanelType(), "QLT-5000");
  EXPECT_EQ(CString(project->GetProjectFilePath()), Path("work/Lobby.qvp"));
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "road-2-new-project-open.png"), "");
  EXPECT_EQ(frame->GetTitle(), "Quorvel - Lobby.qvp");

  // A page and a subpage from the project bar's buttons, named in their
  // dialogs.
  {
    auto hand = NamePage("Enter New Page Name", "Entrance", "road-3-new-page.png");
    ClickTool("ProjectTools", cmd::kNewPage);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && project->FindPageByName("Entrance"); }, 10000));
  }
  {
    auto hand = NamePage("Enter New Subpage Name", "Keypad", nullptr);
    ClickTool("ProjectTools", cmd::kNewSubpage);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && project->FindPageByName("Keypad"); }, 10000));
  }
  CPrjItem* entrance = project->FindPageByName("Entrance");
  ASSERT_TRUE(WaitUntil(
      [&] { return FindTab(frame, entrance) >= 0 && FindTab(frame, project->FindPageByName("Keypad")) >= 0; }));
  frame->ShowPage(*project, *entrance);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == entrance; }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();

  // A push button and a slider drawn with the drawing tools.
  ClickTool("DrawingTools", qv::views::kCmdToolButton);
  Drag(window, CPoint(40, 40), CPoint(200, 110));
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == 1; }));
  CDrawObj* button = view->GetPageObjects().back();
  EXPECT_EQ(button->GetClassID(), 20);
  ClickTool("DrawingTools", qv::views::kCmdToolSlider);
  Drag(window, CPoint(40, 160), CPoint(300, 200));
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == 2; }));
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "road-4-objects-drawn.png"), "");

  // The property grid (View menu) shows the button clicked on the page.
  Choose(cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return frame->IsPaneShown("PropertyGrid") && frame->GetObjPropBar(); }));
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  ClickTool("DrawingTools", qv::views::kCmdToolSelect);
  {
    CPoint centre = button->GetPosition().CenterPoint();
    view->DocToClient(centre);
    Click(window, wxPoint(centre.x, centre.y));
  }
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->GetPropertyTree(); }));
  const int join = FindRow(grid->Rows(), "General", "Digital Join");
  const int text = FindRow(grid->Rows(), "Inactive", "Text");
  ASSERT_GE(join, 0);
  ASSERT_GE(text, 0);
  EditCell(grid, join, "17");
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().front()->GetMainJoin() == 17; }));
  EditCell(grid, text, "Welcome");
  ASSERT_TRUE(WaitUntil([&] { return InactiveText(view->GetPageObjects().front()) == "Welcome"; }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "road-5-property-grid.png"), "");

  // Undo (Ctrl+Z on the page) takes the text back; Edit > Redo gives it
  // again.
  Click(window, EmptyCorner(window));
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects().empty() && window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return InactiveText(view->GetPageObjects().front()) == "Button"; }));
  EXPECT_EQ(view->GetPageObjects().front()->GetMainJoin(), 17);
  Choose(cmd::kRedo);
  ASSERT_TRUE(WaitUntil([&] { return InactiveText(view->GetPageObjects().front()) == "Welcome"; }));

  // Project > Import Resource(s) and Import Sound(s): the path typed into
  // the file dialog's location.
  {
    wxImage picture(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        picture.SetRGB(x, y, static_cast<unsigned char>(x * 4), 120, static_cast<unsigned char>(y * 5));
    ASSERT_TRUE(picture.SaveFile(File("work/door.png"), wxBITMAP_TYPE_PNG));
    WriteWave(File("work/chime.wav"));
  }
  {
    auto hand = ChooseFile("Select Resource(s) to Import", File("work/door.png"), "road-6-import-dialog.png");
    Choose(cmd::kImportResources);
    ASSERT_TRUE(
        WaitUntil([&] { return hand->Seen() && project->FindResource(CResourceItem::kImage, "door.png"); }, 10000));
  }
  {
    auto hand = ChooseFile("Select Resource(s) to Import", File("work/chime.wav"), nullptr);
    Choose(cmd::kImportSounds);
    ASSERT_TRUE(
        WaitUntil([&] { return hand->Seen() && project->FindResource(CResourceItem::kSound, "chime.wav"); }, 10000))
        << Said();
  }
  ASSERT_NE(project->FindSoundManagerPage(), nullptr);
  EXPECT_EQ(project->FindSoundManagerPage()->GetObjectList()->GetCount(), 1);
  // The sound-manager page gets no tab.
  EXPECT_LT(FindTab(frame, project->FindSoundManagerPage()), 0);

  // The project tree: the entrance copied and pasted with the keys, the
  // copy renamed with F2 in the rename dialog, then marked as the first
  // page (Ctrl+F), the page the compiled project starts on.
  ClickInTree(entrance);
  Press('c', wxMOD_CONTROL);
  const std::vector<CPrjItem*> before = CMainFrame::VisiblePages(project);
  Press('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return CMainFrame::VisiblePages(project).size() == before.size() + 1; })) << Said();
  CPrjItem* pasted = nullptr;
  for (CPrjItem* page : CMainFrame::VisiblePages(project))
    if (std::find(before.begin(), before.end(), page) == before.end()) pasted = page;
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetObjectList()->GetCount(), 2);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, pasted) >= 0; }));
  ClickInTree(pasted);
  {
    DialogHand rename("Rename Page", [&](wxDialog& dialog) {
      Type(Child<wxTextCtrl>(dialog, "m_newName"), "Terrace");
      Shoot(dialog, "road-7-rename-page.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    Press(WXK_F2);
    ASSERT_TRUE(WaitUntil([&] { return rename.Seen() && pasted->GetPageName() == "Terrace"; }, 10000)) << Said();
  }
  ASSERT_TRUE(WaitUntil([&] { return frame->GetPageTabText(FindTab(frame, pasted)) == "Terrace"; }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "road-8-pages.png"), "");
  ClickInTree(entrance);
  Press('f', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return project->GetFirstPageName() == "Entrance"; }));

  // File > Save As under a new name, for the PC runtime's panel type.
  {
    DialogHand saveAs(qv::windows::CPrjSaveAsModel::kTitle, [&](wxDialog& dialog) {
      Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
      Type(Child<wxTextCtrl>(dialog, "m_fileName"), "LobbyPC");
      Pick(Child<wxChoice>(dialog, "m_panelType"), "VELKOR");
      ShotTolerance tolerance;
      tolerance.masks.push_back(PartOnScreen(dialog, "m_folder", dialog.GetScreenPosition()));
      Shoot(dialog, "road-9-save-as.png", tolerance);
      Click(dialog.FindWindow(wxID_OK));
    });
    // The copy leaves the wall panel's system bar behind (the runtime has
    // none), and says so.
    DialogHand warning("Warning", [&](wxDialog& dialog) {
      auto* listed = Child<wxTextCtrl>(dialog, "m_objects");
      ASSERT_NE(listed, nullptr);
      EXPECT_EQ(listed->GetValue(), "System Bar");
      Shoot(dialog, "road-10-save-as-warning.png");
      Click(dialog.FindWindow("m_close"));
    });
    // The project the copy was made of closes after Save As; its changes
    // are saved first.
    answer = [](const qv::ui::MessageBoxRequest& r) {
      return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES : qv::ui::SafeAnswer(r.style);
    };
    Choose(cmd::kSaveAs);
    ASSERT_TRUE(
        WaitUntil([&] { return saveAs.Seen() && warning.Seen() && fs::exists(File("work/LobbyPC.qvp")); }, 15000))
        << Said();
    answer = nullptr;
  }
  CPrjDoc* copy = shell->GetActiveDocument();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(CString(copy->GetProjectFilePath()), Path("work/LobbyPC.qvp"));
  EXPECT_EQ(copy->GetPanelType(), "VELKOR");
  ASSERT_TRUE(WaitUntil([&] { return frame->GetTitle() == "Quorvel - LobbyPC.qvp"; })) << frame->GetTitle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "road-11-saved-as.png"), "");

  // Compile Project (F12, the page canvas having the focus): the progress
  // window shows meanwhile, the log ends with the result.
  CPrjItem* lobby = copy->FindPageByName("Entrance");
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(copy->GetFirstPageName(), "Entrance");
  ClickTab(lobby);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == lobby; }));
  window = frame->ActivePageView();
  Click(window, EmptyCorner(window));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  {
    ProgressWatch progress("road-12-compile-progress.png");
    Press(WXK_F12);
    ASSERT_TRUE(WaitUntil([&] { return LogHas(" Successful ") || LogHas(" Failed ") || LogHas(" Canceled "); }, 60000));
    EXPECT_TRUE(LogHas("---------- Successful")) << Log();
    EXPECT_TRUE(LogHas("---------- Compiling for VELKOR: [" + File("work/LobbyPC.qvp") + "]")) << Log();
    // One step a page: the progress went through the pages.
    EXPECT_GE(progress.Sightings(), 1);
    EXPECT_TRUE(progress.Saw("Cancel") || progress.Saw("Cant cancel")) << progress.Texts();
  }
  ASSERT_TRUE(fs::exists(File("work/LobbyPC.qvz")));
  // (The package's size is left out: the project record's date stamp in
  // it packs to a few bytes more or less from one run to the next.)
  ShotTolerance sizeLeftOut;
  sizeLeftOut.masks.push_back(wxRect(0, 28, 420, 20));
  EXPECT_EQ(CheckShot(PaneShot(frame, "MessageLog"), "road-13-compiled.png", sizeLeftOut), "");

  // The compiled package: its display list holds the entrance with the
  // button and the slider.
  {
    std::string folder, error;
    ASSERT_TRUE(velkorhosts::OpenPackage(File("work/LobbyPC.qvz"), File("package"), folder, error)) << error;
    CPrjXData data;
    ASSERT_EQ(data.ReadDataFromFile(folder.c_str(), nullptr), 1) << data.GetLoadError();
    velkorhosts::FinishRemovals();  // the package's other files written before its folder goes
    CPageXData* shown = nullptr;
    for (CPageXData* page = data.GetFirstPage(); page; page = data.GetNextPage())
      if (std::string(page->GetPageName()) == "Entrance") shown = page;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetObjCount(), 2);
    std::vector<int> kinds;
    for (CObjXData* object = shown->GetFirstObj(); object; object = shown->GetNextObj())
      kinds.push_back(static_cast<int>(object->GetClassId()));
    EXPECT_EQ(kinds, (std::vector<int>{20, 17}));  // the push button and the slider
  }

  // Project > Run As...: the dialog's OK starts the runtime program on the
  // output; its window shows the first page.
  std::optional<wxRect> runtime = RunAs("road-14-run-as.png");
  ASSERT_TRUE(runtime);
  // The runtime paints its page once it has read the package: the
  // button's face and the slider are on it (their grey).
  auto grey = [](const wxImage& shot) {
    size_t n = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < shot.GetWidth(); ++x)
        if (shot.GetRed(x, y) == 192 && shot.GetGreen(x, y) == 192 && shot.GetBlue(x, y) == 192) ++n;
    return n;
  };
  wxImage shown;
  EXPECT_TRUE(WaitUntil(
      [&] {
        runtime = RuntimeWindow();
        if (runtime) shown = ScreenShot(*runtime);
        return runtime && grey(shown) > 1000;
      },
      20000))
      << "the runtime's window does not show the page";
  ASSERT_TRUE(runtime);
  shown = SettledScreen(*runtime);
  EXPECT_EQ(CheckShot(shown, "road-15-runtime-window.png"), "");
  EXPECT_GT(grey(shown), 1000u);

  // The runtime is stopped (its window would cover the design program's).
  std::system(("'" + std::string(VELKOR_PROGRAM) + "' stopVelkor >/dev/null 2>&1").c_str());
  ASSERT_TRUE(WaitUntil([&] { return !RuntimeWindow(); }, 10000));

  // File > Close, then File > Open (Ctrl+O) of the saved copy: it is read
  // back as it was made, and it is the project the commands work on.
  answer = [](const qv::ui::MessageBoxRequest& r) {
    return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES : qv::ui::SafeAnswer(r.style);
  };
  Choose(cmd::kClose);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().empty() && frame->GetPageTabCount() == 0; }))
      << Said();
  {
    auto hand = ChooseFile("Open", File("work/LobbyPC.qvp"), "road-16-open-dialog.png");
    frame->SetFocus();
    Press('o', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && shell->GetActiveDocument(); }, 15000)) << Said();
  }
  CPrjDoc* reopened = shell->GetActiveDocument();
  EXPECT_EQ(CString(reopened->GetProjectFilePath()), Path("work/LobbyPC.qvp"));
  EXPECT_EQ(reopened->GetPanelType(), "VELKOR");
  EXPECT_EQ(reopened->GetFirstPageName(), "Entrance");
  for (const char* name : {"Entrance", "Keypad", "Terrace"}) EXPECT_NE(reopened->FindPageByName(name), nullptr) << name;
  EXPECT_TRUE(reopened->FindPageByName("Keypad")->IsSubpage());
  CPrjItem* again = reopened->FindPageByName("Entrance");
  ASSERT_EQ(again->GetObjectList()->GetCount(), 2);
  CDrawObj* welcome = dynamic_cast<CDrawObj*>(again->GetDrawObjList()->GetHead());
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->GetClassID(), 20);
  EXPECT_EQ(welcome->GetMainJoin(), 17);
  EXPECT_EQ(InactiveText(welcome), "Welcome");
  EXPECT_NE(reopened->FindResource(CResourceItem::kImage, "door.png"), nullptr);
  EXPECT_NE(reopened->FindResource(CResourceItem::kSound, "chime.wav"), nullptr);
  EXPECT_EQ(frame->GetTitle(), "Quorvel - LobbyPC.qvp");
  // Opened, it is the active project: its commands are there at once.
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (UINT id : {cmd::kSave, cmd::kClose, cmd::kNewPage, cmd::kImportSounds, cmd::kCompileProject})
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(qv::windows::ToWxId(id))) << id;

  // A second project opened (Ctrl+O with the page canvas having the
  // focus): its tabs come beside the first one's, a page name both have
  // telling its project; the title and the commands follow it.
  ClickTab(again);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == again; }));
  window = frame->ActivePageView();
  Click(window, EmptyCorner(window));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  {
    auto hand = ChooseFile("Open", File("work/Lobby.qvp"), nullptr);
    Press('o', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && GetQuorvelApp().GetProjectList().size() == 2; }, 15000))
        << Said();
  }
  CPrjDoc* second = shell->GetActiveDocument();
  ASSERT_NE(second, reopened);
  EXPECT_EQ(CString(second->GetProjectFilePath()), Path("work/Lobby.qvp"));
  EXPECT_EQ(second->GetPanelType(), "QLT-5000");
  ASSERT_TRUE(WaitUntil([&] { return frame->GetTitle() == "Quorvel - Lobby.qvp"; })) << frame->GetTitle();
  CPrjItem* secondEntrance = second->FindPageByName("Entrance");
  ASSERT_NE(secondEntrance, nullptr);
  ASSERT_GE(FindTab(frame, secondEntrance), 0);
  ASSERT_GE(FindTab(frame, again), 0);
  EXPECT_EQ(frame->GetPageTabText(FindTab(frame, again)), "Entrance");
  EXPECT_EQ(frame->GetPageTabText(FindTab(frame, secondEntrance)), "Entrance (Lobby)");
  std::set<wxString> texts;
  for (int i = 0; i < frame->GetPageTabCount(); ++i) texts.insert(frame->GetPageTabText(i));
  EXPECT_EQ(texts.size(), static_cast<size_t>(frame->GetPageTabCount())) << "two tabs read alike";

  // The status bar shows the page on top: a selection on the second
  // project's entrance, then the first project's entrance.
  ClickTab(secondEntrance);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == secondEntrance; }));
  window = frame->ActivePageView();
  view = window->View();
  CDrawObj* secondButton = dynamic_cast<CDrawObj*>(secondEntrance->GetDrawObjList()->GetHead());
  ASSERT_NE(secondButton, nullptr);
  {
    CPoint centre = secondButton->GetPosition().CenterPoint();
    view->DocToClient(centre);
    Click(window, wxPoint(centre.x, centre.y));
  }
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects().size() == 1; }));
  const wxString selected = frame->GetStatusBar()->GetStatusText(2);
  EXPECT_FALSE(selected.empty());
  // One button selected: the format bar shows its font and size.
  EXPECT_NE(frame->FontBox()->GetValue(), "<MultiSelect>");
  EXPECT_FALSE(frame->SizeBox()->GetValue().empty());
  ClickTab(again);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == again; }));
  EXPECT_EQ(shell->GetActiveDocument(), reopened);
  EXPECT_EQ(frame->GetTitle(), "Quorvel - LobbyPC.qvp");
  EXPECT_NE(frame->GetStatusBar()->GetStatusText(2), selected);

  // Ctrl+S with the canvas having the focus saves the project on top: a
  // button moved with the arrow key, then saved.
  ClickTab(secondEntrance);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == secondEntrance; }));
  window = frame->ActivePageView();
  view = window->View();
  ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == second; }));
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  if (view->GetSelectedObjects().empty())
    view->SelectDrawObj(dynamic_cast<CDrawObj*>(secondEntrance->GetDrawObjList()->GetHead()));
  Press(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return second->IsModified(); }));
  Press('s', wxMOD_CONTROL);
  EXPECT_TRUE(WaitUntil([&] { return !second->IsModified(); }, 10000)) << Said();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "road-17-two-projects.png"), "");

  // (Zoom and wheel scrolling of the page view come here, on the second
  // project's entrance, once the page view window has them.)
  // What the program asked on the way: to save the project Save As made a
  // copy of, and the copy that Run As changed (it keeps its settings).
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Do you want to save the changes you made to project " + File("work/Lobby.qvp") + " ?",
                          "Do you want to save the changes you made to project " + File("work/LobbyPC.qvp") + " ?"}));
}

// Where the page lies in a picture of a window that shows it at its own
// size: the offset at which most of a sample of the page's pixels match
// (none when the window is smaller than the page).
std::optional<wxPoint> FindPage(const wxImage& window, const wxImage& page) {
  std::optional<wxPoint> best;
  long bestMatches = -1;
  for (int dy = 0; dy + page.GetHeight() <= window.GetHeight(); ++dy)
    for (int dx = 0; dx + page.GetWidth() <= window.GetWidth(); ++dx) {
      long matches = 0;
      for (int y = 0; y < page.GetHeight(); y += 7)
        for (int x = 0; x < page.GetWidth(); x += 7)
          matches += window.GetRed(dx + x, dy + y) == page.GetRed(x, y) &&
                     window.GetGreen(dx + x, dy + y) == page.GetGreen(x, y) &&
                     window.GetBlue(dx + x, dy + y) == page.GetBlue(x, y);
      if (matches > bestMatches) {
        bestMatches = matches;
        best = wxPoint(dx, dy);
      }
    }
  return best;
}

// The runtime demo on the road the README gives (made, saved for the PC
// runtime, compiled, run): its first page as the design program shows it
// and as the runtime program's window shows it, both read from the screen,
// are the same picture, but for the clock, which the runtime shows at the
// time of day and the design view at its sample time, and the pictures,
// which the compile stores as JPEG files (pictures without a transparent
// colour): the runtime shows them within a few steps of each colour on
// the whole (their sharp edges move most).
TEST_F(DesignerRoad, TheRuntimeDemosFirstPageLooksInTheDesignerAsInTheRuntime) {
  MakeFrame();
  SizeFrame(1280, 960);
  frame->Raise();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  fs::create_directories(File("work"));
  const CString demoPath = Path("work/room.qvp"), pcPath = Path("work/room-VELKOR.qvp");
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(demoPath, qv::demo::kDemoPanelType));
    qv::demo::BuildRoomControlDemo(made);
    ASSERT_TRUE(made.OnSaveDocument(demoPath));
    // The wall panel's system bar stays behind (the runtime has none).
    DialogHand warning("Warning", [&](wxDialog& dialog) { Click(dialog.FindWindow("m_close")); });
    ASSERT_TRUE(made.SaveAsPanel(demoPath, pcPath, made.GetPanelType(), "VELKOR"));
    EXPECT_TRUE(warning.Seen());
  }
  // Save As opened the copy for the PC runtime.
  CPrjDoc* project = qv::document::FindOpenProject(shell->App(), pcPath);
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->GetPanelType(), "VELKOR");
  EXPECT_FALSE(project->HasSystemBarPage());
  frame->SyncProjects();
  CPrjItem* home = project->FindPageByName(project->GetFirstPageName());
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->GetPageName(), "Home");
  frame->ShowPage(*project, *home);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == home; }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_TRUE(WaitUntil([&] { return window->IsShownOnScreen() && window->GetClientSize().x > 0; }));
  // The design aids are put away from the Display menu: the grid and the
  // objects' join numbers.
  if (home->GetShowGrid()) Choose(qv::views::kCmdToggleGrid);
  if (GetQuorvelApp().GetDisplayOptions().displayJoins) Choose(qv::views::kCmdToggleJoinNumbers);
  ASSERT_TRUE(WaitUntil([&] { return !home->GetShowGrid() && !GetQuorvelApp().GetDisplayOptions().displayJoins; }));

  // The design view's picture of the page, from the screen (the pointer
  // beside the page, so that no tip covers it).
  CPageView* view = window->View();
  const CSize size = home->GetPageSize();
  CRect pageRect(0, 0, size.cx, size.cy);
  view->DocToClient(pageRect);
  Click(window, EmptyCorner(window));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus() && view->GetSelectedObjects().empty(); }));
  window->Refresh(false);
  window->Update();
  const wxImage designed = WaitUntilShownAsPainted(window, *view);
  ASSERT_GE(designed.GetWidth(), pageRect.right);
  ASSERT_GE(designed.GetHeight(), pageRect.bottom);
  const wxImage designPage = designed.GetSubImage(wxRect(pageRect.left, pageRect.top, size.cx, size.cy));
  EXPECT_EQ(CheckShot(designPage, "runtime-demo-home-designer.png"), "");

  // The project's control system is one of the test's own, so that the
  // runtime shows its page rather than the trouble of a missing one.
  velkorsim::ControllerSim controller;
  CPrjData& settings = *project->GetPrjData();
  const BYTE local[4] = {127, 0, 0, 1};
  std::copy(local, local + 4, settings.m_gatewayAddress);
  settings.m_nGatewayPort = controller.Port();
  // Project > Compile (F12) and Project > Run As: the runtime's window
  // shows the compiled first page (over the design program's). The
  // compile saves the changed project first when told to.
  answer = [](const qv::ui::MessageBoxRequest& r) {
    return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL || (r.style & MB_TYPEMASK) == MB_YESNO
               ? IDYES
               : qv::ui::SafeAnswer(r.style);
  };
  Press(WXK_F12);
  ASSERT_TRUE(WaitUntil([&] { return LogHas(" Successful ") || LogHas(" Failed ") || LogHas(" Canceled "); }, 60000));
  ASSERT_TRUE(LogHas("---------- Successful")) << Log() << Said();
  std::optional<wxRect> runtime = RunAs(nullptr);
  ASSERT_TRUE(runtime);

  // The runtime's window once it is connected and its page stands still:
  // the pixels that differ from the design view's lie in the clock and the
  // pictures (and what is drawn over them).
  ASSERT_TRUE(WaitUntil([&] { return controller.ConnectRequests() > 0; }, 20000));
  CRect clock(0, 0, 0, 0);
  std::vector<CRect> pictures;
  for (CDrawObj* object : view->GetPageObjects()) {
    CRect r = object->m_position;
    r.NormalizeRect();
    if (dynamic_cast<CClock*>(object)) clock = r;
    if (object->GetClassID() == 19) pictures.push_back(r);
  }
  ASSERT_FALSE(clock.IsRectEmpty());
  ASSERT_FALSE(pictures.empty());
  struct Comparison {
    int differing = -1, inClock = 0, inPictures = 0;
    long long pictureSteps = 0, pictureArea = 0;
    std::string first;
  } compared;
  wxImage shown;
  auto inPicture = [&](const CPoint& p) {
    return std::any_of(pictures.begin(), pictures.end(), [&](const CRect& r) { return r.PtInRect(p) != FALSE; });
  };
  auto compare = [&] {
    Comparison c;
    const std::optional<wxPoint> at = FindPage(shown, designPage);
    if (!at) return c;
    c.differing = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) c.pictureArea += inPicture(CPoint(x, y)) && !clock.PtInRect(CPoint(x, y));
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) {
        const int X = at->x + x, Y = at->y + y;
        if (designPage.GetRed(x, y) == shown.GetRed(X, Y) && designPage.GetGreen(x, y) == shown.GetGreen(X, Y) &&
            designPage.GetBlue(x, y) == shown.GetBlue(X, Y))
          continue;
        const CPoint p(x, y);
        if (clock.PtInRect(p)) {
          ++c.inClock;
        } else if (inPicture(p)) {
          ++c.inPictures;
          c.pictureSteps += std::max({std::abs(designPage.GetRed(x, y) - shown.GetRed(X, Y)),
                                      std::abs(designPage.GetGreen(x, y) - shown.GetGreen(X, Y)),
                                      std::abs(designPage.GetBlue(x, y) - shown.GetBlue(X, Y))});
        } else if (c.differing++ == 0) {
          c.first = std::to_string(x) + ", " + std::to_string(y);
        }
      }
    return c;
  };
  EXPECT_TRUE(WaitUntil(
      [&] {
        runtime = RuntimeWindow();
        if (!runtime) return false;
        shown = SettledScreen(*runtime);
        compared = compare();
        return compared.differing == 0;
      },
      20000))
      << compared.differing << " pixels differ outside the clock, the first at " << compared.first;
  {
    // The clock shows the time of the run: it is left out.
    ShotTolerance tolerance;
    if (const std::optional<wxPoint> at = FindPage(shown, designPage))
      tolerance.masks.push_back(wxRect(at->x + clock.left, at->y + clock.top, clock.Width(), clock.Height()));
    EXPECT_EQ(tolerance.masks.size(), 1u);
    EXPECT_EQ(CheckShot(shown, "runtime-demo-home-velkor.png", tolerance), "");
  }
  EXPECT_EQ(compared.differing, 0);
  EXPECT_GT(compared.inClock, 0)
      << "the clock shows its sample time in the design view and the time of day in the runtime";
  ASSERT_GT(compared.pictureArea, 0);
  const double step = static_cast<double>(compared.pictureSteps) / static_cast<double>(compared.pictureArea);
  EXPECT_LT(step, 4.0) << compared.inPictures << " pixels of the pictures differ";
  std::printf(
      "the runtime's page differs from the design view's in %d pixels of the clock and %d of the pictures "
      "(%.2f steps of a colour a pixel on the whole)\n",
      compared.inClock, compared.inPictures, step);

  std::system(("'" + std::string(VELKOR_PROGRAM) + "' stopVelkor >/dev/null 2>&1").c_str());
  ASSERT_TRUE(WaitUntil([&] { return !RuntimeWindow(); }, 10000));
  answer = nullptr;
}

// A project of the PC runtime from its start: a page with two buttons
// drawn, copied and pasted with the keys (Ctrl+C and Ctrl+V, then Ctrl+Insert
// and Shift+Insert), a picture imported, the page marked as first, and Run
// Project on the project bar, which compiles the project and starts the
// runtime on it: the runtime's window shows the page the design program
// shows.
TEST_F(DesignerRoad, APcRuntimeProjectIsEditedCopiedAndPastedAndRunsInTheRuntime) {
  MakeFrame();
  SizeFrame(1280, 960);
  frame->Raise();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  fs::create_directories(File("work"));

  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Foyer");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "VELKOR");
    Click(dialog.FindWindow(wxID_OK));
  });
  frame->SetFocus();
  Press('n', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return newProject.Seen() && shell->GetActiveDocument() != nullptr; }, 10000));
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_EQ(project->GetPanelType(), "VELKOR");
  {
    auto hand = NamePage("Enter New Page Name", "Entrance", nullptr);
    ClickTool("ProjectTools", cmd::kNewPage);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && project->FindPageByName("Entrance"); }, 10000));
  }
  CPrjItem* entrance = project->FindPageByName("Entrance");
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, entrance) >= 0; }));
  frame->ShowPage(*project, *entrance);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == entrance; }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();
  // The runtime knows no system bar and takes no embedded applications: the
  // new project's one page is the one made, and its tree has no
  // applications.
  EXPECT_FALSE(project->HasSystemBarPage());
  EXPECT_EQ(project->FindPageByName("System Bar"), nullptr);
  EXPECT_EQ(project->GetEmbedAppList()->GetCount(), 0);
  {
    std::vector<CString> pages;
    CPrjDocIterator it(project);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) pages.push_back(page->GetPageName());
    EXPECT_EQ(pages, std::vector<CString>{"Entrance"});
  }
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(window); }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "runtime-road-1-new-project.png"), "");

  // Two push buttons drawn with the tool.
  for (const auto& [from, to] :
       {std::pair{CPoint(40, 40), CPoint(200, 110)}, std::pair{CPoint(260, 40), CPoint(420, 110)}}) {
    const size_t before = view->GetPageObjects().size();
    ClickTool("DrawingTools", qv::views::kCmdToolButton);
    Drag(window, from, to);
    ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == before + 1; }));
  }
  ClickTool("DrawingTools", qv::views::kCmdToolSelect);
  Click(window, EmptyCorner(window));
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects().empty() && window->HasFocus(); }));

  // Ctrl+A selects both; the Edit menu offers Cut, Copy and Paste.
  Press('a', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects().size() == 2; }));
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (UINT id : {cmd::kCut, cmd::kCopy, cmd::kImportResources, cmd::kProjectProperties, cmd::kJoinManager})
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(qv::windows::ToWxId(id))) << id;
  // Ctrl+C, Ctrl+V: the copies come beside the buttons, selected.
  Press('c', wxMOD_CONTROL);
  Press('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == 4; })) << Said();
  std::vector<CDrawObj*> objects = view->GetPageObjects();
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(objects[i + 2]->GetClassID(), 20);
    EXPECT_EQ(objects[i + 2]->GetPosition().Size(), objects[i]->GetPosition().Size());
    EXPECT_NE(objects[i + 2]->GetPosition(), objects[i]->GetPosition());
  }
  EXPECT_EQ(view->GetSelectedObjects(), (std::vector<CDrawObj*>{objects[2], objects[3]}));
  // Edit > Undo takes the paste back; Edit > Redo pastes them again.
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == 2; }));
  Choose(cmd::kRedo);
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == 4; }));
  // One copy, moved down out of the way, then copied with Ctrl+Insert and
  // pasted with Shift+Insert.
  objects = view->GetPageObjects();
  Click(window, EmptyCorner(window));
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects().empty(); }));
  {
    CPoint from = objects[2]->GetPosition().CenterPoint();
    Drag(window, from, from + CPoint(0, 160));
  }
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects() == std::vector<CDrawObj*>{objects[2]}; }));
  Press(WXK_INSERT, wxMOD_CONTROL);
  Press(WXK_INSERT, wxMOD_SHIFT);
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == 5; })) << Said();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "runtime-road-1-pasted.png"), "");

  // File > Import Resource(s): a picture for the project.
  {
    wxImage picture(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        picture.SetRGB(x, y, static_cast<unsigned char>(x * 4), 90, static_cast<unsigned char>(y * 5));
    ASSERT_TRUE(picture.SaveFile(File("work/lamp.png"), wxBITMAP_TYPE_PNG));
    auto hand = ChooseFile("Select Resource(s) to Import", File("work/lamp.png"), nullptr);
    Choose(cmd::kImportResources);
    ASSERT_TRUE(
        WaitUntil([&] { return hand->Seen() && project->FindResource(CResourceItem::kImage, "lamp.png"); }, 10000))
        << Said();
  }

  // The page marked as first in the project tree (Ctrl+F), the project
  // saved (Ctrl+S on the canvas).
  ClickInTree(entrance);
  Press('f', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return project->GetFirstPageName() == "Entrance"; }));
  ClickTab(entrance);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == entrance; }));
  window = frame->ActivePageView();
  Click(window, EmptyCorner(window));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('s', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !project->IsModified(); }, 10000)) << Said();
  // What the design program shows of the page.
  const wxImage designed = SettledShot(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
  EXPECT_EQ(CheckShot(designed, "runtime-road-2-designer-page.png"), "");

  // Run Project on the project bar: the project is compiled and the
  // runtime started on it, without the PATH holding it.
  ClickTool("ProjectTools", cmd::kRunAs);
  auto runtimeWindow = [] {
    std::optional<wxRect> place = FindXWindow(" - Velkor", true);
    return place ? place : FindXWindow(" - Simulation", true);
  };
  std::optional<wxRect> runtime;
  ASSERT_TRUE(WaitUntil([&] { return (runtime = runtimeWindow()).has_value(); }, 30000)) << Log() << Said();
  ExpectTheRuntimeOnTheLoopback();
  EXPECT_TRUE(LogHas("---------- Compiling for VELKOR: [" + File("work/Foyer.qvp") + "]")) << Log();
  EXPECT_TRUE(fs::exists(File("work/Foyer.qvz")));
  // The runtime paints the page once it has read the package: the five
  // buttons' faces (their grey).
  auto grey = [](const wxImage& shot) {
    size_t n = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
      for (int x = 0; x < shot.GetWidth(); ++x)
        if (shot.GetRed(x, y) == 192 && shot.GetGreen(x, y) == 192 && shot.GetBlue(x, y) == 192) ++n;
    return n;
  };
  wxImage shown;
  EXPECT_TRUE(WaitUntil(
      [&] {
        runtime = runtimeWindow();
        if (runtime) shown = ScreenShot(*runtime);
        return runtime && grey(shown) > 5 * 1000;
      },
      20000))
      << "the runtime's window does not show the page";
  ASSERT_TRUE(runtime);
  shown = SettledScreen(*runtime);
  EXPECT_EQ(CheckShot(shown, "runtime-road-3-runtime-page.png"), "");
  std::system(("'" + std::string(VELKOR_PROGRAM) + "' stopVelkor >/dev/null 2>&1").c_str());
  ASSERT_TRUE(WaitUntil([&] { return !runtimeWindow(); }, 10000));
}

// The controller's address as a designer gives it in Project Properties >
// Web, on a new project of the PC runtime: the gateway's IP Address reaches
// the runtime settings of the compiled package; the gateway's host name (its
// DHCP box ticked) reaches them too and is what the Run As dialog offers as
// the address.
TEST_F(DesignerRoad, TheControllerAddressOfTheWebPageReachesTheRuntimeSettingsAndRunAs) {
  MakeFrame();
  SizeFrame(1280, 960);
  frame->Raise();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  fs::create_directories(File("work"));
  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Den");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "VELKOR");
    Click(dialog.FindWindow(wxID_OK));
  });
  frame->SetFocus();
  Press('n', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return newProject.Seen() && shell->GetActiveDocument() != nullptr; }, 10000));
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_EQ(project->GetPanelType(), "VELKOR");
  {
    auto hand = NamePage("Enter New Page Name", "Entrance", nullptr);
    ClickTool("ProjectTools", cmd::kNewPage);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && project->FindPageByName("Entrance"); }, 10000));
  }
  // Clicks the tab of the caption in the sheet's notebook.
  auto clickTab = [&](wxNotebook* book, const wxString& caption) {
    ASSERT_NE(book, nullptr);
    int index = wxNOT_FOUND;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
      if (book->GetPageText(i) == caption) index = static_cast<int>(i);
    ASSERT_NE(index, wxNOT_FOUND) << caption;
    std::optional<wxPoint> at;
    for (int y = 2; y < 60 && !at; y += 3)
      for (int x = 2; x < book->GetClientSize().x && !at; x += 4)
        if (book->HitTest(wxPoint(x, y)) == index) at = wxPoint(x + 6, y + 4);
    ASSERT_TRUE(at.has_value()) << caption;
    Click(book, *at);
    ASSERT_TRUE(WaitUntil([&] { return book->GetSelection() == index; })) << caption;
  };
  // Project > Project Properties > Web: the gateway's fields typed, OK.
  auto editWeb = [&](const std::function<void(wxDialog&)>& fill, const char* picture) {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      clickTab(Child<wxNotebook>(sheet, "m_pages"), "Web");
      fill(sheet);
      Shoot(sheet, picture);
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(cmd::kProjectProperties);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen(); }, 10000)) << Said();
  };
  // Project > Save, Project > Compile Project: the runtime settings of
  // the package written.
  auto saveAndCompile = [&](std::string& xcomm) {
    Choose(cmd::kSave);
    ASSERT_TRUE(WaitUntil([&] { return !project->IsModified(); }, 10000)) << Said();
    // The compile's outcome, in the log emptied before it.
    frame->Output().ClearLog();
    Choose(cmd::kCompileProject);
    EXPECT_TRUE(WaitUntil([&] { return LogHas(" Successful ") || LogHas(" Failed ") || LogHas(" Canceled "); }, 60000));
    EXPECT_TRUE(LogHas("---------- Successful")) << Log();
    std::string folder, error;
    fs::remove_all(File("package"));
    EXPECT_TRUE(velkorhosts::OpenPackage(File("work/Den.qvz"), File("package"), folder, error)) << error;
    std::ifstream in(folder + "Velkor.ini");
    std::stringstream text;
    text << in.rdbuf();
    velkorhosts::FinishRemovals();
    xcomm.clear();  // the lines of [XComm]
    bool inside = false;
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line.front() == '[')
        inside = line == "[XComm]";
      else if (inside && !line.empty())
        xcomm += line + "\n";
    }
  };
  // Project > Run As...: the address the dialog offers (Cancel: the
  // runtime is not started).
  auto runAsAddress = [&] {
    std::string shown;
    DialogHand runAs("Run As", [&](wxDialog& dialog) {
      auto* address = Child<wxComboBox>(dialog, "m_address");
      if (address) shown = address->GetValue().utf8_string();
      Shoot(dialog, shown.empty() ? "runtime-address-run-as-empty.png" : "runtime-address-run-as.png");
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    Choose(cmd::kRunAsDialog);
    EXPECT_TRUE(WaitUntil([&] { return runAs.Seen(); }, 10000)) << Said();
    return shown;
  };

  // The gateway's IP Address: the runtime settings name it; Run As offers
  // the host name, which is none.
  editWeb(
      [&](wxDialog& sheet) {
        auto* dhcp = Child<wxCheckBox>(sheet, "m_gatewayDhcp");
        ASSERT_NE(dhcp, nullptr);
        EXPECT_FALSE(dhcp->GetValue());
        Type(Child<wxTextCtrl>(sheet, "m_gatewayAddress"), "127.0.0.1");
      },
      "runtime-address-web-ip.png");
  {
    const CPrjData& d = *project->GetPrjData();
    EXPECT_EQ((std::vector<int>(std::begin(d.m_gatewayAddress), std::end(d.m_gatewayAddress))),
              (std::vector<int>{127, 0, 0, 1}));
  }
  std::string xcomm;
  ASSERT_NO_FATAL_FAILURE(saveAndCompile(xcomm));
  EXPECT_EQ(xcomm, "DHCP=0\nHostName=\nport=41794\naddress=127.0.0.1\n");
  EXPECT_EQ(runAsAddress(), "");

  // The gateway reached by its host name: the runtime settings take the
  // name with DHCP on, and Run As offers it.
  editWeb(
      [&](wxDialog& sheet) {
        auto* dhcp = Child<wxCheckBox>(sheet, "m_gatewayDhcp");
        auto* host = Child<wxTextCtrl>(sheet, "m_gatewayHostName");
        Click(dhcp);
        ASSERT_TRUE(WaitUntil([&] { return dhcp->GetValue() && host->IsEnabled(); }));
        Type(host, "127.0.0.1");
      },
      "runtime-address-web-host.png");
  ASSERT_NO_FATAL_FAILURE(saveAndCompile(xcomm));
  EXPECT_EQ(xcomm, "DHCP=1\nHostName=127.0.0.1\nport=41794\naddress=127.0.0.1\n");
  EXPECT_EQ(runAsAddress(), "127.0.0.1");
}

}  // namespace
