// Two projects of panels whose rules differ, open in one program at once:
// each is made, drawn with the page view's tools, edited in the frame's
// one property grid, compiled by the frame's Compile Project and saved by
// File > Save, the steps of the two taken in turn, and each gives what it
// gives when it is open alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvpageview/pagetools.h"
#include "qvimage/image.h"
#include "qvpageview/pageview.h"
#include "qvpageview/viewcommands.h"
#include "qvproperties/property.h"
#include "qvpropgrid/gridmanager.h"
#include "qvshell/shell.h"
#include "qvtest/testsupport.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/framecommands.h"
#include "quiet_grid.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;
using qv::windows::CommandContext;

// The frame's windows as the compile and save commands use them: the
// message log is the frame's, the progress window is not shown; a dialog
// or pane the commands do not ask for is a fault of the test.
class CompileFrame : public qv::windows::IFrameWindows {
 public:
  bool IsPaneShown(const std::string&) override { return Unexpected("a pane"), false; }
  void TogglePane(const std::string&) override { Unexpected("a pane"); }
  void KeepFloatingBarOnScreen(const std::string&) override { Unexpected("a bar"); }
  bool IsStatusBarShown() override { return Unexpected("the status bar"), false; }
  void ToggleStatusBar() override { Unexpected("the status bar"); }
  bool IsLargeIcons() const override { return false; }
  void SetLargeIcons(bool) override { Unexpected("the icon size"); }
  int GetPageTabCount() const override { return 0; }
  int GetMinimizedPageWindowCount() const override { return 0; }
  void ArrangePageWindows(UINT) override { Unexpected("the page windows"); }
  void Zoom(UINT) override { Unexpected("the zoom"); }
  void ShowPreferences() override { Unexpected("Preferences"); }
  void ShowObjectDefaults() override { Unexpected("Object Defaults"); }
  void ShowAbout() override { Unexpected("About"); }
  void ShowDatabaseAbout() override { Unexpected("the database"); }
  bool RunSaveAsDialog(qv::windows::CPrjSaveAsModel&) override { return Unexpected("Save As"), false; }
  bool RunRenameDialog(qv::windows::CRenamePageModel&) override { return Unexpected("Rename Page"), false; }
  bool RunPageFileSaveAsDialog(qv::windows::CPageFileSaveAsModel&) override {
    return Unexpected("Save Page As"), false;
  }
  bool RunPasteSpecialDialog(qv::windows::CPasteSpecialModel&) override { return Unexpected("Paste Special"), false; }
  bool RunProjectPropertiesSheet(qv::windows::CProjectPropSheetModel&) override {
    return Unexpected("Project Properties"), false;
  }
  void RunRemotePropertiesDialog(qv::remote::CZDLProjPropertiesModel&) override { Unexpected("the remote's dialog"); }
  void ShowPageTemplates() override { Unexpected("the page templates"); }
  void ShowHardButtonManager(CPrjDoc&) override { Unexpected("the hard button manager"); }
  bool RunDocumentationDialog(qv::windows::CPresentationModel&) override { return Unexpected("Documentation"), false; }
  void ShowDocumentationReport(const CString&) override { Unexpected("the report"); }
  bool RunRunAsDialog(qv::compile::CRunAsVelkor&) override { return Unexpected("Run As"), false; }
  bool RunThemeLibrary(qv::themes::CThemeLibDialogModel&) override { return Unexpected("Theme Library"), false; }
  bool RunThemeManager(qv::themes::CThemeMgrDialogModel&) override { return Unexpected("Theme Manager"), false; }
  bool RunSoundManager(qv::windows::CSoundManagerModel&) override { return Unexpected("Sound Manager"), false; }
  int ConfirmFileReplace(qv::windows::CConfirmFileReplaceModel&) override { return Unexpected("Image Update"), 0; }
  std::vector<CString> ChooseFiles(const CString&, const CString&, const CString&, bool) override {
    return Unexpected("a file dialog"), std::vector<CString>{};
  }
  qv::compile::CCompileLogWindow& CompileLog() override { return log; }
  qv::IProgressView* OpenProgressWindow(qv::windows::CCompileProgressModel&) override { return nullptr; }
  void CloseProgressWindow() override {}
  bool IsControlKeyDown() override { return false; }
  bool IsRightControlKeyDown() override { return false; }
  void ShowFirmwareNotice(const CString& section, const CString& message) override {
    notices += std::string(section.GetString()) + ": " + message.GetString() + "\n";
  }
  void CloseMainWindow() override { Unexpected("closing the frame"); }

  qv::compile::CCompileLogWindow log;
  std::string notices;

 private:
  static void Unexpected(const char* what) { ADD_FAILURE() << "the commands asked for " << what; }
};

// Where two texts part: the offset and the line of each there (bytes
// outside printable text shown by their codes).
std::string FirstDifference(const std::string& alone, const std::string& together) {
  const auto parted = std::mismatch(alone.begin(), alone.end(), together.begin(), together.end());
  const std::size_t at = std::size_t(parted.first - alone.begin());
  const auto around = [at](const std::string& text) {
    const std::size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    std::string out;
    for (std::size_t i = from; i < text.size() && i < from + 160 && text[i] != '\n'; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      out += c >= 32 && c < 127 ? std::string(1, char(c)) : "\\x" + std::to_string(c) + " ";
    }
    return out;
  };
  return "\n  at byte " + std::to_string(at) + " of " + std::to_string(alone.size()) + " / " +
         std::to_string(together.size()) + "\n  alone:    " + around(alone) + "\n  together: " + around(together);
}

std::string Names(const std::vector<CString>& names) {
  std::string out;
  for (const CString& name : names) out += std::string(name.GetString()) + "\n";
  return out;
}

// What a project gives, in the order its steps made it.
struct Outcome {
  std::string made;      // the page made, the tools taken, the objects drawn (kind and place)
  std::string picture;   // the page as its view draws it then
  std::string grid;      // the rows the grid showed for each edited object after its edit
  std::string undo;      // the project's and the page's undo lists
  std::string compiled;  // the compile's log and its output files
  std::string saved;     // the saved project file
  std::string told;      // what the program told the designer meanwhile
};

// One panel's project and the work done on it.
struct Work {
  Work(const char* type = "", const char* in = "") : panelType(type), folder(in) {}
  const char* panelType;
  const char* folder;
  CPrjDoc* project = nullptr;
  CPrjItem* page = nullptr;
  std::unique_ptr<CPageView> view;
  std::vector<CDrawObj*> drawn;
  Outcome out;
};

// The tools taken on the tool bar (their commands, which the frame hands
// to the view of the page on top), with the drag each draws: a tool the
// panel has no object for stays greyed and the drag selects instead; the
// button, gauge and slider tools draw the panel's kinds on panels whose
// code is not 1.
struct Stroke {
  UINT tool;
  CPoint from, to;
};
const Stroke kStrokes[] = {
    {qv::views::kCmdToolButton, {20, 20}, {100, 60}},    {qv::views::kCmdToolText, {20, 80}, {140, 110}},
    {qv::views::kCmdToolLine, {20, 130}, {180, 130}},    {qv::views::kCmdToolPercent, {160, 20}, {240, 50}},
    {qv::views::kCmdToolGauge, {200, 70}, {230, 140}},   {qv::views::kCmdToolSlider, {250, 70}, {280, 160}},
    {qv::views::kCmdToolBorder, {160, 150}, {300, 220}},
};

// The rows typed into the grid: on the object drawn n-th, the row of the
// id takes the text.
struct GridEdit {
  std::size_t object;
  int rowId;
  const char* value;
};
const GridEdit kGridEdits[] = {
    {0, 104, "72"}, {1, 103, "90"}, {0, 102, "28"}, {0, 5, "1500"}, {1, 1401, "Hello"},
};

class TwoProjectsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    // The new-project dialog and the new-page dialog, as the designer
    // answers them.
    docTemplate.SetNewProjectDialog([this](const CString&, const CString&, const CString&) {
      return std::optional<CQPCDocTemplate::NewProjectChoice>(nextProject);
    });
    shell->SetNewPagePrompt([](const CQuorvelShell::NewPageRequest& request) {
      return std::optional<CQuorvelShell::NewPageAnswer>(
          CQuorvelShell::NewPageAnswer{"Main", request.width, request.height, ""});
    });
    grid.SetGrid(&quietGrid);
    grid.SetMessages(&gridMessages);
    // Every compile stamps its files with one time (the time is the only
    // byte of the compiled files that differs from run to run).
    shell->SetCompileClock([] { return std::time_t{1700000000}; });
    // The designer saves the project before the compile when asked.
    answer = [](const qv::ui::MessageBoxRequest& request) {
      return std::string(request.text.GetString()).find("save it before compiling") != std::string::npos
                 ? IDYES
                 : qv::ui::SafeAnswer(request.style);
    };
  }
  void TearDown() override {
    grid.ClearSelectedObjects();
    for (Work* work : {&first, &second}) work->view.reset();
    while (!shell->App().GetProjectList().empty()) shell->App().GetProjectList().back()->CloseQuietly();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }

  // What the program told the designer since the last call.
  std::string Told() {
    std::string out;
    for (std::size_t i = toldSeen; i < messages.size(); ++i) out += messages[i] + "\n";
    toldSeen = messages.size();
    for (std::size_t i = gridToldSeen; i < gridMessages.texts.size(); ++i) out += gridMessages.texts[i] + "\n";
    gridToldSeen = gridMessages.texts.size();
    return out;
  }

  // The frame's command context, as the frame makes it: the shell's
  // active project.
  CommandContext Context(Work& work) {
    CommandContext c;
    c.shell = shell.get();
    c.document = shell->GetActiveDocument();
    c.view = work.view.get();
    c.page = work.page;
    c.windows = &frame;
    return c;
  }
  void Activate(Work& work) { shell->SetActiveDocument(work.project, TRUE, TRUE); }

  // File > New Project for the panel, then Project > Page ("Main"), shown
  // in a page view.
  void Make(Work& work) {
    fs::remove_all(File(work.folder));
    fs::create_directories(File(work.folder));
    nextProject.path = Path(std::string(work.folder) + "/" + work.folder + ".qvp");
    nextProject.panelType = work.panelType;
    ASSERT_NE(shell->OnNewProject(), CQuorvelShell::kRefused) << work.panelType;
    work.project = shell->GetActiveDocument();
    ASSERT_NE(work.project, nullptr);
    ASSERT_EQ(work.project->GetPanelType(), CString(work.panelType));
    ASSERT_TRUE(shell->OnCommand(32798));
    work.page = work.project->FindPageByName("Main");
    ASSERT_NE(work.page, nullptr) << work.panelType << ": " << Told() << " open pages " << shell->GetOpenPageCount();
    work.view = std::make_unique<CPageView>(work.project, work.page);
    work.view->SetRevertToSelect(FALSE);
    const CSize size = work.page->GetPageSize();
    work.out.made += "page " + std::to_string(size.cx) + "x" + std::to_string(size.cy) + "\n";
    work.out.told += Told();
  }

  // Each tool taken and dragged over the page, as the mouse does.
  void Draw(Work& work) {
    CPageView& view = *work.view;
    for (const Stroke& stroke : kStrokes) {
      const bool taken = view.OnCommand(stroke.tool);
      work.out.made += "tool " + std::to_string(stroke.tool) + (taken ? " taken\n" : " greyed\n");
      view.OnLButtonDown(0, stroke.from);
      view.OnMouseMove(kMkLButton, CPoint((stroke.from.x + stroke.to.x) / 2, (stroke.from.y + stroke.to.y) / 2));
      view.OnMouseMove(kMkLButton, stroke.to);
      view.OnLButtonUp(0, stroke.to);
      view.OnCommand(qv::views::kCmdToolSelect);
    }
    work.drawn = view.GetPageObjects();
    for (CDrawObj* object : work.drawn) {
      const CRect place = object->GetPosition();
      work.out.made += "kind " + std::to_string(object->GetClassID()) + " at " + std::to_string(place.left) + "," +
                       std::to_string(place.top) + "," + std::to_string(place.right) + "," +
                       std::to_string(place.bottom) + "\n";
    }
    qv::image::Image picture;
    EXPECT_TRUE(view.RenderPagePicture(picture));
    work.out.picture = std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()) + ":";
    for (const auto& p : picture.Pixels()) work.out.picture.append({char(p.r), char(p.g), char(p.b)});
    work.out.told += Told();
  }

  // The objects selected one by one in the view, their rows shown in the
  // frame's grid, a value typed into a row and taken (one undo step each).
  void EditInGrid(Work& work) {
    for (const GridEdit& edit : kGridEdits) {
      if (edit.object >= work.drawn.size()) {
        work.out.grid += "no object " + std::to_string(edit.object) + "\n";
        continue;
      }
      CDrawObj* object = work.drawn[edit.object];
      work.view->SelectDrawObj(object);
      grid.CollectSelectableObjects(work.view.get());
      grid.ShowObjectProperties(object, work.project, 0, nullptr, 0);
      CProperty* tree = grid.GetCurrentTree();
      CProperty* row = tree ? tree->FindPropertyByIdAndItem(edit.rowId, 0, 1) : nullptr;
      if (!row) {
        work.out.grid += "no row " + std::to_string(edit.rowId) + "\n";
        continue;
      }
      row->SetValue(edit.value);
      grid.ApplyToSelection(row, object, TRUE);
      grid.ShowObjectProperties(object, work.project, 0, nullptr, 0);
      shelltest::DescribeRows(grid.GetCurrentTree(), 0, work.out.grid);
    }
    work.view->ClearSelection();
    grid.ClearSelectedObjects();
    const CActionHistory* projectSteps = work.project->GetUndoHistory();
    const CActionHistory* pageSteps = work.page->GetUndoHistory();
    work.out.undo = "project:\n" + (projectSteps ? Names(projectSteps->GetUndoNames()) : std::string()) + "page:\n" +
                    (pageSteps ? Names(pageSteps->GetUndoNames()) : std::string());
    work.out.told += Told();
  }

  // Project > Compile Project on the active project.
  void Compile(Work& work) {
    frame.log.ClearLog();
    CommandContext c = Context(work);
    ASSERT_EQ(c.document, work.project);
    const int compiled = qv::windows::CompileProject(c);
    for (const CString& line : frame.log.GetLines()) work.out.compiled += std::string(line.GetString()) + "\n";
    EXPECT_EQ(compiled, 1) << work.panelType << ":\n" << work.out.compiled;
    work.out.compiled += frame.notices;
    frame.notices.clear();
    qv::compile::CProjectCompiler compiler(*work.project, nullptr, nullptr, nullptr);
    work.out.compiled += shelltest::CompiledContent(compiler.CompiledOutputPath(nullptr));
    work.out.told += Told();
  }

  // File > Save on the active project.
  void Save(Work& work) {
    CommandContext c = Context(work);
    ASSERT_EQ(c.document, work.project);
    qv::windows::SaveProject(c);
    EXPECT_FALSE(work.project->IsModified());
    work.out.saved = shelltest::FileBytes(work.project->GetProjectFilePath());
    work.out.told += Told();
  }

  // Every step of one project, the project open alone.
  Outcome Alone(const char* panelType, const char* folder) {
    Work work(panelType, folder);
    Make(work);
    if (HasFatalFailure()) return work.out;
    Activate(work);
    Draw(work);
    if (HasFatalFailure()) return work.out;
    EditInGrid(work);
    if (HasFatalFailure()) return work.out;
    Compile(work);
    if (HasFatalFailure()) return work.out;
    Save(work);
    if (HasFatalFailure()) return work.out;
    grid.ClearGrid(work.project);
    work.view.reset();
    work.project->CloseQuietly();
    return work.out;
  }

  static void ExpectSame(const Outcome& alone, const Outcome& together, const std::string& what) {
    EXPECT_TRUE(alone.made == together.made)
        << what << ": another page or other objects were drawn" << FirstDifference(alone.made, together.made);
    EXPECT_TRUE(alone.picture == together.picture) << what << ": the page is drawn otherwise";
    EXPECT_TRUE(alone.grid == together.grid)
        << what << ": the grid shows other rows" << FirstDifference(alone.grid, together.grid);
    EXPECT_TRUE(alone.undo == together.undo)
        << what << ": other undo steps" << FirstDifference(alone.undo, together.undo);
    EXPECT_TRUE(alone.compiled == together.compiled)
        << what << ": the compiled output differs" << FirstDifference(alone.compiled, together.compiled);
    EXPECT_TRUE(alone.saved == together.saved)
        << what << ": the saved file differs" << FirstDifference(alone.saved, together.saved);
    EXPECT_TRUE(alone.told == together.told)
        << what << ": the designer was told otherwise" << FirstDifference(alone.told, together.told);
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  CQPCDocTemplate::NewProjectChoice nextProject;
  // The frame's one property grid and its windows.
  shelltest::QuietGrid quietGrid;
  shelltest::RecordedGridMessages gridMessages;
  CPropertyGridManager grid;
  CompileFrame frame;
  std::size_t toldSeen = 0, gridToldSeen = 0;
  Work first, second;
};

}  // namespace

// The wall panel with hard keys beside the PC runtime, and the desk panel
// beside the battery panel whose fonts are built in: each pair made and
// worked in turns, in both orders, and each project's page, grid rows,
// undo steps, compiled files and saved file are those it has alone.
TEST_F(TwoProjectsTest, EachOfTwoProjectsWorkedInTurnsGivesWhatItGivesAlone) {
  struct Pair {
    const char* a;
    const char* b;
  };
  for (const Pair& pair : {Pair{"QLT-5000", "VELKOR"}, Pair{"ZFT-3000", "GRN-700"}, Pair{"TPS-100", "QLT-5000"}}) {
    SCOPED_TRACE(std::string(pair.a) + " with " + pair.b);
    const Outcome aloneA = Alone(pair.a, "a");
    const Outcome aloneB = Alone(pair.b, "b");
    ASSERT_FALSE(aloneA.compiled.empty());
    ASSERT_FALSE(aloneB.saved.empty());
    // The panels' rules differ where the work reaches them.
    ASSERT_TRUE(aloneA.compiled != aloneB.compiled);
    ASSERT_TRUE(aloneA.saved != aloneB.saved);
    for (const bool aFirst : {true, false}) {
      const std::string order = aFirst ? std::string(pair.a) + " made first" : std::string(pair.b) + " made first";
      first = Work(aFirst ? pair.a : pair.b, aFirst ? "a" : "b");
      second = Work(aFirst ? pair.b : pair.a, aFirst ? "b" : "a");
      ASSERT_NO_FATAL_FAILURE(Make(first));
      ASSERT_NO_FATAL_FAILURE(Make(second));
      // The one made last is active; the other is drawn in its view all
      // the same, then each edited in the grid, the second after the
      // designer made it active.
      Activate(first);
      ASSERT_NO_FATAL_FAILURE(Draw(first));
      ASSERT_NO_FATAL_FAILURE(Draw(second));
      ASSERT_NO_FATAL_FAILURE(EditInGrid(first));
      Activate(second);
      ASSERT_NO_FATAL_FAILURE(EditInGrid(second));
      Activate(first);
      ASSERT_NO_FATAL_FAILURE(Compile(first));
      Activate(second);
      ASSERT_NO_FATAL_FAILURE(Compile(second));
      Activate(first);
      ASSERT_NO_FATAL_FAILURE(Save(first));
      Activate(second);
      ASSERT_NO_FATAL_FAILURE(Save(second));
      Work& a = aFirst ? first : second;
      Work& b = aFirst ? second : first;
      ExpectSame(aloneA, a.out, std::string(pair.a) + ", " + order);
      ExpectSame(aloneB, b.out, std::string(pair.b) + ", " + order);
      grid.ClearGrid(nullptr);
      for (Work* work : {&first, &second}) {
        work->view.reset();
        work->project->CloseQuietly();
        work->project = nullptr;
      }
    }
  }
}
