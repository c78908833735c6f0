// New projects worked as a designer works them, with the mouse and the
// keys: one of the PC runtime drawn on with the tools, its objects copied,
// pasted and the steps taken back and given again, a row of the property
// grid edited, compiled with F12, saved and opened again; a theme set on
// a page of texts from the Tools menu; and a project of the PC runtime
// beside one of a wall panel, both open at once, each drawn on, edited in
// the grid, compiled and saved in turns, each giving the files it gives
// when it is open alone.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvmodel/propstate.h"
#include "qvproperties/property.h"
#include "quiet_grid.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwindows/workspacebar.h"
#include "synthetic_user.h"

// The file's own names: a unity build puts it beside other window tests.
namespace panelprojects {

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;

// The text the object shows in its first inactive state.
std::string InactiveText(CDrawObj* object) {
  CDrawObjPropStateList* states = object ? object->GetInactiveStateList() : nullptr;
  CDrawObjPropState* state = states ? states->GetFirstState() : nullptr;
  return state ? std::string(state->GetText().GetString()) : std::string();
}

// The places of the page's objects, in their order on the page.
std::vector<CRect> Places(CPageView* view) {
  std::vector<CRect> places;
  for (CDrawObj* object : view->GetPageObjects()) places.push_back(object->GetPosition());
  return places;
}

std::string Describe(const std::vector<CRect>& places) {
  std::string out;
  for (const CRect& r : places)
    out += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ") ";
  return out;
}

// Where two files part: the offset and the bytes around it.
std::string FirstDifference(const std::string& a, const std::string& b) {
  const auto parted = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  const size_t at = static_cast<size_t>(parted.first - a.begin());
  auto around = [at](const std::string& text) {
    std::string out;
    for (size_t i = at < 40 ? 0 : at - 40; i < text.size() && i < at + 40; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      out += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c) + " ";
    }
    return out;
  };
  return "at byte " + std::to_string(at) + " of " + std::to_string(a.size()) + " / " + std::to_string(b.size()) +
         "\n  first:  " + around(a) + "\n  second: " + around(b);
}

// The two objects each project gets, drawn with the tools (page points).
struct Stroke {
  UINT tool;
  CPoint from, to;
};
const Stroke kStrokes[] = {
    {qv::views::kCmdToolButton, {40, 40}, {200, 110}},
    {qv::views::kCmdToolButton, {260, 40}, {420, 110}},
};

// The row of the name under the group of the name in a property tree.
CProperty* RowIn(CProperty* tree, const char* group, const char* name) {
  for (int g = 0; tree && g < tree->GetChildCount(); ++g) {
    CProperty* parent = tree->GetChildAt(g);
    if (parent->GetName() != group) continue;
    for (int r = 0; r < parent->GetChildCount(); ++r)
      if (parent->GetChildAt(r)->GetName() == name) return parent->GetChildAt(r);
  }
  return nullptr;
}

// What the gestures on one project gave.
struct Outcome {
  std::string drawn;     // the objects' kinds and places once drawn and edited
  std::string saved;     // the project file
  std::string compiled;  // the compiled output's files
};

class PanelProjectUse : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    // Every compile stamps its files with one time, the one thing of the
    // compiled files that would differ between two runs of the gestures.
    shell->SetCompileClock([] { return std::time_t{1700000000}; });
    fs::create_directories(File("work"));
  }

  // File > New Project (Ctrl+N): the folder, the name and the panel type in
  // the dialog, OK.
  CPrjDoc* NewProject(const char* name, const char* panelType) {
    const size_t before = GetQuorvelApp().GetProjectList().size();
    DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
      Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
      Type(Child<wxTextCtrl>(dialog, "m_fileName"), name);
      Pick(Child<wxChoice>(dialog, "m_panelType"), panelType);
      Click(dialog.FindWindow(wxID_OK));
    });
    frame->SetFocus();
    Press('n', wxMOD_CONTROL);
    EXPECT_TRUE(
        WaitUntil([&] { return newProject.Seen() && GetQuorvelApp().GetProjectList().size() == before + 1; }, 15000))
        << Said();
    CPrjDoc* project = shell->GetActiveDocument();
    EXPECT_TRUE(project && project->GetPanelType() == panelType) << panelType;
    return project;
  }
  // The project bar's New Page, the page named "Main" in its dialog; its
  // tab clicked. The page's view once it is on top.
  qv::windows::CPageViewWindow* NewPage(CPrjDoc* project) {
    {
      auto hand = NamePage("Enter New Page Name", "Main", nullptr);
      ClickTool("ProjectTools", cmd::kNewPage);
      EXPECT_TRUE(WaitUntil([&] { return hand->Seen() && project->FindPageByName("Main"); }, 10000)) << Said();
    }
    CPrjItem* page = project->FindPageByName("Main");
    if (!page || !WaitUntil([&] { return FindTab(frame, page) >= 0; })) return nullptr;
    return ShowByTab(page);
  }
  // A click on the page's tab; its view once it is on top and on the screen.
  qv::windows::CPageViewWindow* ShowByTab(CPrjItem* page) {
    ClickTab(page);
    EXPECT_TRUE(WaitUntil([&] {
      return frame->ActivePageView() && frame->ActivePageView()->Page() == page && OnScreen(frame->ActivePageView());
    }));
    PumpUntilIdle();
    return frame->ActivePageView() && frame->ActivePageView()->Page() == page ? frame->ActivePageView() : nullptr;
  }
  // The tool taken on the drawing bar and dragged over the page.
  void DrawWith(qv::windows::CPageViewWindow* window, const Stroke& stroke) {
    CPageView* view = window->View();
    const size_t before = view->GetPageObjects().size();
    ClickTool("DrawingTools", stroke.tool);
    Drag(window, stroke.from, stroke.to);
    ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == before + 1; })) << Said();
  }
  // A click on the object with the select tool.
  void ClickObject(qv::windows::CPageViewWindow* window, CDrawObj* object) {
    ClickTool("DrawingTools", qv::views::kCmdToolSelect);
    CPoint centre = object->GetPosition().CenterPoint();
    window->View()->DocToClient(centre);
    Click(window, wxPoint(centre.x, centre.y));
    ASSERT_TRUE(WaitUntil([&] { return window->View()->GetSelectedObjects() == std::vector<CDrawObj*>{object}; }));
  }
  // A click on the page away from the objects: nothing selected, the page
  // has the keyboard.
  void ClickBeside(qv::windows::CPageViewWindow* window) {
    Click(window, EmptyCorner(window));
    ASSERT_TRUE(WaitUntil([&] { return window->View()->GetSelectedObjects().empty() && window->HasFocus(); }));
  }
  // The property grid of the View menu (once; a second choice hides it).
  qv::windows::CObjPropGrid* ShowGrid() {
    if (!frame->IsPaneShown("PropertyGrid")) Choose(cmd::kPropertyGrid);
    EXPECT_TRUE(WaitUntil([&] { return frame->IsPaneShown("PropertyGrid") && frame->GetObjPropBar(); }));
    return frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  }
  // The object clicked, its row of the group typed into in the grid.
  void EditRow(qv::windows::CPageViewWindow* window, CDrawObj* object, const char* group, const char* name,
               const char* text) {
    qv::windows::CObjPropGrid* grid = ShowGrid();
    ASSERT_NE(grid, nullptr);
    ClickObject(window, object);
    ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == object->GetPropertyTree(); }));
    const int row = FindRow(grid->Rows(), group, name);
    ASSERT_GE(row, 0) << group << " / " << name;
    EditCell(grid, row, text);
    // The cell shows what was typed once the grid has taken it.
    auto shown = [&] {
      const int now = FindRow(grid->Rows(), group, name);
      wxPGProperty* cell = now >= 0 ? grid->GetRowProperty(now) : nullptr;
      return cell && cell->GetValueAsString() == text;
    };
    EXPECT_TRUE(WaitUntil(shown)) << group << " / " << name << " does not show " << text;
  }
  // Compile Project (F12, the page having the keyboard): the message log,
  // which the compile empties first, says which project it compiles and
  // that it succeeded; the compiled output's files.
  std::string Compile(qv::windows::CPageViewWindow* window, CPrjDoc* project) {
    ClickBeside(window);
    const std::string compiling = "---------- Compiling for " + std::string(project->GetPanelType().GetString()) +
                                  ": [" + std::string(project->GetProjectFilePath().GetString()) + "]";
    auto ended = [&] {
      return LogHas(compiling) && (LogHas(" Successful ") || LogHas(" Failed ") || LogHas(" Canceled "));
    };
    Press(WXK_F12);
    EXPECT_TRUE(WaitUntil(ended, 60000)) << Log() << Said();
    EXPECT_TRUE(LogHas("---------- Successful")) << Log();
    qv::compile::CProjectCompiler compiler(*project, nullptr, nullptr, nullptr);
    const CString output = compiler.CompiledOutputPath(nullptr);
    EXPECT_TRUE(fs::exists(output.GetString())) << output.GetString();
    return shelltest::CompiledContent(output);
  }
  // File > Save with Ctrl+S on the page: the saved file.
  std::string Save(qv::windows::CPageViewWindow* window, CPrjDoc* project) {
    ClickBeside(window);
    Press('s', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return !project->IsModified(); }, 15000)) << Said();
    return shelltest::FileBytes(project->GetProjectFilePath());
  }
  // The kinds, places, joins and texts of the page's objects.
  static std::string Drawn(CPageView* view) {
    std::string out;
    for (CDrawObj* object : view->GetPageObjects())
      out += std::to_string(object->GetClassID()) + " " + Describe({object->GetPosition()}) + "join " +
             std::to_string(object->GetMainJoin()) + " \"" + InactiveText(object) + "\"\n";
    return out;
  }
  // The frame's client area once it stands still, the pointer away.
  wxImage FrameShot() {
    MovePointerAway();
    return SettledShot(wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize()));
  }
  // The work of the first case done through the libraries, without the
  // windows: File > New Project and Project > Page as the shell runs them
  // with their dialogs' answers, the buttons drawn by the tools of a page
  // view of its own, the second copied and pasted, the join given in a
  // property grid of its own, the project compiled and saved. The saved
  // file; the compiled files in `compiled`.
  std::string LibraryRoad(const CString& path, const char* panelType, std::string& compiled) {
    CQPCDocTemplate::NewProjectChoice choice;
    choice.path = path;
    choice.panelType = panelType;
    docTemplate.SetNewProjectDialog([&](const CString&, const CString&, const CString&) {
      return std::optional<CQPCDocTemplate::NewProjectChoice>(choice);
    });
    shell->SetNewPagePrompt([](const CQuorvelShell::NewPageRequest& request) {
      return std::optional<CQuorvelShell::NewPageAnswer>(
          CQuorvelShell::NewPageAnswer{"Main", request.width, request.height, ""});
    });
    EXPECT_NE(shell->OnNewProject(), CQuorvelShell::kRefused) << Said();
    CPrjDoc* project = shell->GetActiveDocument();
    if (!project || !shell->OnCommand(32798)) return "no project or no page";
    CPrjItem* page = project->FindPageByName("Main");
    if (!page) return "no page";
    std::string saved;
    {
      CPageView view(project, page);
      view.SetRevertToSelect(FALSE);
      for (const Stroke& stroke : kStrokes) {
        view.OnCommand(stroke.tool);
        view.OnLButtonDown(0, stroke.from);
        view.OnMouseMove(kMkLButton, CPoint((stroke.from.x + stroke.to.x) / 2, (stroke.from.y + stroke.to.y) / 2));
        view.OnMouseMove(kMkLButton, stroke.to);
        view.OnLButtonUp(0, stroke.to);
        view.OnCommand(qv::views::kCmdToolSelect);
      }
      if (view.GetPageObjects().size() != 2) return "not two objects drawn";
      view.SelectDrawObj(view.GetPageObjects().back());
      view.OnCommand(qv::views::kCmdCopy);
      view.OnCommand(qv::views::kCmdPaste);
      CDrawObj* first = view.GetPageObjects().front();
      shelltest::QuietGrid quiet;
      shelltest::RecordedGridMessages told;
      CPropertyGridManager grid;
      grid.SetGrid(&quiet);
      grid.SetMessages(&told);
      view.SelectDrawObj(first);
      grid.CollectSelectableObjects(&view);
      grid.ShowObjectProperties(first, project, 0, nullptr, 0);
      CProperty* row = RowIn(grid.GetCurrentTree(), "General", "Digital Join");
      if (!row) return "no join row";
      row->SetValue("17");
      grid.ApplyToSelection(row, first, TRUE);
      view.ClearSelection();
      grid.ClearSelectedObjects();
      grid.ClearGrid(project);
    }
    // Compiled with the shell's compile time, no save asked for.
    struct Host : qv::compile::ICompileHost {
      explicit Host(const CQuorvelShell& s) : shell(s) {}
      std::time_t GetCompileTime() const override { return shell.GetCompileTime(); }
      const CQuorvelShell& shell;
    } host(*shell);
    qv::compile::CCompileLogWindow log;
    qv::compile::CProjectCompiler compiler(*project, &log, nullptr, &host);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1);
    compiled = shelltest::CompiledContent(compiler.CompiledOutputPath(nullptr));
    if (!project->OnSaveDocument(path)) return "not saved";
    return shelltest::FileBytes(path);
  }
  // File > Close of the project on top.
  void CloseActive() {
    const size_t before = GetQuorvelApp().GetProjectList().size();
    Choose(cmd::kClose);
    ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().size() + 1 == before; })) << Said();
  }
};

// A new project of the PC runtime: two buttons drawn, the second copied
// and pasted with the Edit menu (the copy comes 8 right and 8 down of it,
// on the page it was copied from), the paste and the second button taken
// back with Undo and given again with Redo, each step with the objects
// where they were; the first button's join typed into the grid; F12
// compiles it into its package, Ctrl+S saves it, and opened again it is
// what was saved: saved once more, the file is the same.
TEST_F(PanelProjectUse, APcRuntimeProjectCopiesPastesUndoesAndRedoesCompilesAndSavesAsItWasWorked) {
  MakeFrame();
  SizeFrame(1280, 960);
  frame->Raise();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  CPrjDoc* project = NewProject("Foyer", "VELKOR");
  ASSERT_NE(project, nullptr);
  qv::windows::CPageViewWindow* window = NewPage(project);
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();

  for (const Stroke& stroke : kStrokes) ASSERT_NO_FATAL_FAILURE(DrawWith(window, stroke));
  const std::vector<CRect> drawn = Places(view);
  ASSERT_EQ(drawn.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(ClickObject(window, view->GetPageObjects().back()));
  Choose(cmd::kCopy);
  Choose(cmd::kPaste);
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == 3; })) << Said();
  std::vector<CRect> pasted = drawn;
  pasted.push_back(drawn.back() + CPoint(8, 8));
  EXPECT_EQ(Describe(Places(view)), Describe(pasted));
  EXPECT_EQ(view->GetSelectedObjects(), std::vector<CDrawObj*>{view->GetPageObjects().back()});
  EXPECT_EQ(CheckShot(FrameShot(), "panel-projects-1-pasted.png"), "");

  // Edit > Undo twice: the paste, then the second button, go; Edit > Redo
  // twice brings each back where it was.
  const std::vector<std::vector<CRect>> steps = {pasted, drawn, {drawn.front()}};
  for (size_t back = 1; back < steps.size(); ++back) {
    Choose(cmd::kUndo);
    ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == steps[back].size(); }))
        << "undo " << back << ": " << Describe(Places(view));
    EXPECT_EQ(Describe(Places(view)), Describe(steps[back])) << "undo " << back;
  }
  EXPECT_EQ(CheckShot(FrameShot(), "panel-projects-2-undone.png"), "");
  for (size_t forth = steps.size() - 1; forth-- > 0;) {
    Choose(cmd::kRedo);
    ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == steps[forth].size(); }))
        << "redo to " << steps[forth].size() << ": " << Describe(Places(view)) << Said();
    EXPECT_EQ(Describe(Places(view)), Describe(steps[forth])) << "redo to " << steps[forth].size();
  }
  EXPECT_EQ(CheckShot(FrameShot(), "panel-projects-3-redone.png"), "");

  // The first button's digital join typed into the grid.
  CDrawObj* first = view->GetPageObjects().front();
  ASSERT_NO_FATAL_FAILURE(EditRow(window, first, "General", "Digital Join", "17"));
  ASSERT_TRUE(WaitUntil([&] { return first->GetMainJoin() == 17; }));
  MovePointerAway();
  EXPECT_EQ(CheckShot(FrameShot(), "panel-projects-4-grid.png"), "");

  // The compile asks to save the changed project first: No, the designer
  // saves it afterwards.
  answer = [](const qv::ui::MessageBoxRequest& r) {
    return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL ? IDNO : qv::ui::SafeAnswer(r.style);
  };
  const std::string compiled = Compile(window, project);
  EXPECT_NE(compiled.find("Main"), std::string::npos);
  EXPECT_TRUE(fs::exists(File("work/Foyer.qvz")));
  EXPECT_EQ(CheckShot(FrameShot(), "panel-projects-5-compiled.png"), "");
  const std::string saved = Save(window, project);
  ASSERT_FALSE(saved.empty());
  const std::string shown = Drawn(view);
  answer = nullptr;

  // File > Close, Ctrl+O: the page holds what it held.
  ASSERT_NO_FATAL_FAILURE(CloseActive());
  {
    auto hand = ChooseFile("Open", File("work/Foyer.qvp"), nullptr);
    frame->SetFocus();
    Press('o', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && shell->GetActiveDocument(); }, 15000)) << Said();
  }
  CPrjDoc* reopened = shell->GetActiveDocument();
  ASSERT_EQ(reopened->GetPanelType(), "VELKOR");
  CPrjItem* main = reopened->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, main) >= 0; }));
  window = ShowByTab(main);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Drawn(window->View()), shown);
  EXPECT_EQ(CheckShot(FrameShot(), "panel-projects-6-reopened.png"), "");
  // The program's own save of what it read writes the bytes it read.
  ASSERT_TRUE(reopened->OnSaveDocument(reopened->GetProjectFilePath()));
  const std::string again = shelltest::FileBytes(reopened->GetProjectFilePath());
  EXPECT_TRUE(again == saved) << FirstDifference(saved, again);

  // The same work through the libraries writes the same file: the steps
  // taken back and given again left nothing behind.
  ASSERT_NO_FATAL_FAILURE(CloseActive());
  fs::remove_all(File("work"));
  fs::create_directories(File("work"));
  std::string libraryCompiled;
  const std::string library = LibraryRoad(Path("work/Foyer.qvp"), "VELKOR", libraryCompiled);
  EXPECT_TRUE(library == saved) << FirstDifference(saved, library);
  EXPECT_TRUE(libraryCompiled == compiled) << FirstDifference(compiled, libraryCompiled);
}

// A page of the PC runtime with a button and a text whose texts were typed
// into the grid: Tools > Theme Manager... (the menu opened with Alt+T and
// the item picked with the keys) offers the panel's shipped theme; set
// with OK and Yes, it is the project's theme, and both objects keep their
// texts.
TEST_F(PanelProjectUse, AThemeSetFromTheToolsMenuLeavesTheTextsTypedOnThePage) {
  MakeFrame();
  SizeFrame(1280, 960);
  frame->Raise();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  CPrjDoc* project = NewProject("Lounge", "VELKOR");
  ASSERT_NE(project, nullptr);
  qv::windows::CPageViewWindow* window = NewPage(project);
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  ASSERT_NO_FATAL_FAILURE(DrawWith(window, kStrokes[0]));
  ASSERT_NO_FATAL_FAILURE(DrawWith(window, {qv::views::kCmdToolText, {40, 160}, {300, 200}}));
  std::vector<CDrawObj*> objects = view->GetPageObjects();
  ASSERT_EQ(objects.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(EditRow(window, objects[0], "Inactive", "Text", "Welcome"));
  ASSERT_TRUE(WaitUntil([&] { return InactiveText(objects[0]) == "Welcome"; }));
  ASSERT_NO_FATAL_FAILURE(EditRow(window, objects[1], "Inactive", "Text", "Lounge lights"));
  ASSERT_TRUE(WaitUntil([&] { return InactiveText(objects[1]) == "Lounge lights"; }));
  ClickBeside(window);
  EXPECT_EQ(CheckShot(FrameShot(), "panel-projects-theme-before.png"), "");

  // The shipped themes in the library the program reads.
  fs::copy(fs::path(qv::themes::ShippedThemesFolder().GetString()), File("library"), fs::copy_options::recursive);
  // The shell's own library folder for this run (the test's shell goes
  // with the case).
  shell->SetThemePath(CString(File("library").c_str()), TRUE);
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return request.text == "Do you want to set the selected theme as your project theme?" ? IDYES : IDNO;
  };
  DialogHand manager("Theme Manager: Lounge.qvp", [&](wxDialog& dialog) {
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    ASSERT_NE(themes, nullptr);
    themes->SetFocus();
    ASSERT_TRUE(WaitForKeyboard(dialog));
    for (int presses = 0; themes->GetStringSelection() != "Standard" && presses < static_cast<int>(themes->GetCount());
         ++presses) {
      const int at = themes->GetSelection();
      m_sim.Char(WXK_DOWN);
      ASSERT_TRUE(WaitUntil([&] { return themes->GetSelection() != at; }));
    }
    ASSERT_EQ(themes->GetStringSelection(), "Standard");
    ASSERT_TRUE(WaitUntil([&] { return Child<wxWindow>(dialog, "m_setProjectTheme")->IsEnabled(); }));
    Shoot(dialog, "panel-projects-theme-manager.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  {
    wxMenu* tools = frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("Tools"));
    ASSERT_NE(tools, nullptr);
    MenuPickHand pick(
        frame,
        [&] {
          tools->UpdateUI(frame);
          return MenuDownsTo(tools, cmd::kThemeManager);
        },
        m_sim, frame->GetScreenRect(), nullptr, 0.002);
    frame->Raise();
    frame->SetFocus();
    SyncWithServer();
    Press('t', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the Tools menu did not open";
    ASSERT_TRUE(WaitUntil([&] { return manager.Seen() && !ShownDialog("Theme Manager: Lounge.qvp"); }, 30000))
        << Said();
  }
  answer = nullptr;
  EXPECT_EQ(project->GetThemeMgr()->GetProjectThemeName(), "Standard for Lounge");
  objects = view->GetPageObjects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(InactiveText(objects[0]), "Welcome");
  EXPECT_EQ(InactiveText(objects[1]), "Lounge lights");
  window->Refresh();
  EXPECT_EQ(CheckShot(FrameShot(), "panel-projects-theme-after.png"), "");
}

// The gestures the two-project case takes on each project.
class TwoPanelsUse : public PanelProjectUse {
 protected:
  struct Worked {
    CPrjDoc* project = nullptr;
    qv::windows::CPageViewWindow* window = nullptr;
    CPrjItem* page = nullptr;
    Outcome out;
  };
  // New Project and its page "Main".
  void Make(Worked& work, const char* name, const char* panelType) {
    work.project = NewProject(name, panelType);
    ASSERT_NE(work.project, nullptr);
    work.window = NewPage(work.project);
    ASSERT_NE(work.window, nullptr);
    work.page = work.window->Page();
  }
  // The page's tab clicked: its project is the one the commands work on.
  void Switch(Worked& work) {
    work.window = ShowByTab(work.page);
    ASSERT_NE(work.window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == work.project; }));
  }
  void Draw(Worked& work) {
    ASSERT_NO_FATAL_FAILURE(Switch(work));
    for (const Stroke& stroke : kStrokes) ASSERT_NO_FATAL_FAILURE(DrawWith(work.window, stroke));
  }
  // The first button's join and the second's text typed into the grid.
  void EditInGrid(Worked& work) {
    ASSERT_NO_FATAL_FAILURE(Switch(work));
    const std::vector<CDrawObj*> objects = work.window->View()->GetPageObjects();
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(EditRow(work.window, objects[0], "General", "Digital Join", "17"));
    ASSERT_TRUE(WaitUntil([&] { return objects[0]->GetMainJoin() == 17; }));
    ASSERT_NO_FATAL_FAILURE(EditRow(work.window, objects[1], "Inactive", "Text", "Hello"));
    ASSERT_TRUE(WaitUntil([&] { return InactiveText(objects[1]) == "Hello"; }));
    work.out.drawn = Drawn(work.window->View());
  }
  void CompileIt(Worked& work) {
    ASSERT_NO_FATAL_FAILURE(Switch(work));
    work.out.compiled = Compile(work.window, work.project);
  }
  void SaveIt(Worked& work) {
    ASSERT_NO_FATAL_FAILURE(Switch(work));
    work.out.saved = Save(work.window, work.project);
  }
  // Every gesture on one project open alone; the project closed after.
  Outcome Alone(const char* name, const char* panelType) {
    Worked work;
    Make(work, name, panelType);
    if (!HasFatalFailure()) Draw(work);
    if (!HasFatalFailure()) EditInGrid(work);
    if (!HasFatalFailure()) CompileIt(work);
    if (!HasFatalFailure()) SaveIt(work);
    if (!HasFatalFailure()) CloseActive();
    // The next road makes its files anew.
    fs::remove_all(File("work"));
    fs::create_directories(File("work"));
    return work.out;
  }
  static void ExpectSame(const Outcome& alone, const Outcome& together, const char* what) {
    EXPECT_EQ(alone.drawn, together.drawn) << what;
    EXPECT_TRUE(alone.compiled == together.compiled)
        << what << ": the compiled output differs " << FirstDifference(alone.compiled, together.compiled);
    EXPECT_TRUE(alone.saved == together.saved)
        << what << ": the saved file differs " << FirstDifference(alone.saved, together.saved);
  }
};

// A project of the PC runtime and one of a wall panel: each worked alone
// (drawn on, a join and a text typed into the grid, compiled with F12,
// saved with Ctrl+S), then both open at once, the gestures taken in turns,
// the designer switching between their pages' tabs, the wall panel's last
// edit taken back and given again with the Edit menu; each project's
// objects, compiled files and saved file are byte for byte those it had
// alone.
TEST_F(TwoPanelsUse, TwoProjectsOfDifferentPanelsWorkedInTurnsGiveWhatEachGivesAlone) {
  MakeFrame();
  SizeFrame(1280, 960);
  frame->Raise();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  // The compiles ask to save the changed project first: No, the designer
  // saves it afterwards.
  answer = [](const qv::ui::MessageBoxRequest& r) {
    return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL ? IDNO : qv::ui::SafeAnswer(r.style);
  };
  const Outcome pcAlone = Alone("Foyer", "VELKOR");
  ASSERT_FALSE(HasFatalFailure());
  const Outcome wallAlone = Alone("Hall", "QLT-6000");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(pcAlone.compiled.empty());
  ASSERT_FALSE(wallAlone.compiled.empty());
  EXPECT_TRUE(pcAlone.saved != wallAlone.saved);

  Worked pc, wall;
  ASSERT_NO_FATAL_FAILURE(Make(pc, "Foyer", "VELKOR"));
  ASSERT_NO_FATAL_FAILURE(Make(wall, "Hall", "QLT-6000"));
  ASSERT_EQ(GetQuorvelApp().GetProjectList().size(), 2u);
  ASSERT_NO_FATAL_FAILURE(Draw(pc));
  ASSERT_NO_FATAL_FAILURE(Draw(wall));
  EXPECT_EQ(CheckShot(FrameShot(), "two-panels-1-drawn.png"), "");
  ASSERT_NO_FATAL_FAILURE(EditInGrid(wall));
  ASSERT_NO_FATAL_FAILURE(EditInGrid(pc));
  EXPECT_EQ(CheckShot(FrameShot(), "two-panels-2-grid.png"), "");
  // Back on the wall panel's page, Edit > Undo takes its text back and
  // leaves the other project's alone; Edit > Redo gives it again.
  ASSERT_NO_FATAL_FAILURE(Switch(wall));
  ClickBeside(wall.window);
  CDrawObj* wallText = wall.window->View()->GetPageObjects().back();
  CDrawObj* pcText = pc.window->View()->GetPageObjects().back();
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return InactiveText(wallText) == "Button"; })) << InactiveText(wallText);
  EXPECT_EQ(InactiveText(pcText), "Hello");
  EXPECT_EQ(wall.window->View()->GetPageObjects().front()->GetMainJoin(), 17);
  Choose(cmd::kRedo);
  ASSERT_TRUE(WaitUntil([&] { return InactiveText(wallText) == "Hello"; })) << InactiveText(wallText);
  EXPECT_EQ(InactiveText(pcText), "Hello");
  ASSERT_NO_FATAL_FAILURE(CompileIt(pc));
  ASSERT_NO_FATAL_FAILURE(CompileIt(wall));
  EXPECT_EQ(CheckShot(FrameShot(), "two-panels-3-compiled.png"), "");
  ASSERT_NO_FATAL_FAILURE(SaveIt(wall));
  ASSERT_NO_FATAL_FAILURE(SaveIt(pc));
  EXPECT_EQ(CheckShot(FrameShot(), "two-panels-4-saved.png"), "");
  answer = nullptr;
  ExpectSame(pcAlone, pc.out, "VELKOR");
  ExpectSame(wallAlone, wall.out, "QLT-6000");
}

}  // namespace panelprojects
