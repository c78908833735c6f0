// Projects of different panels open at once: each is drawn, shown in the
// property grid and edited there, compiled and saved exactly as it is when
// it is open alone, whichever of them was opened last and whichever road
// made a project the active one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/projectpanel.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvimage/image.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectlist.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "qvpropgrid/gridmanager.h"
#include "qvshell/appsettings.h"
#include "qvshell/objectdefaults.h"
#include "qvtest/testsupport.h"
#include "quiet_grid.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;

// What a project gives: the picture of its page, its compiled output and
// its saved file, byte for byte.
struct Outcome {
  std::string picture;
  // The grid's rows of each of the page's objects and of the page, then
  // the first object's rows and place after a width typed into its row.
  std::string gridRows;
  std::string gridAfterEdit;
  std::string compiled;
  std::string saved;
  std::string compileLog;
};

// Every compile stamps its files with the same time.
class FixedTimeHost : public qv::compile::ICompileHost {
 public:
  std::time_t GetCompileTime() const override { return 1700000000; }
};

using SilentGrid = shelltest::QuietGrid;

class QuietMessages : public IPropertyMessages {
 public:
  void Show(const CString& text, UINT) override { texts += std::string(text.GetString()) + "\n"; }
  std::string texts;
};

class OpenProjectsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetQuietMode(1);
    demoPath = WriteRoomDemo("demo/demo.qvp");
    remotePath = WriteSmallPanelProject("remote/remote.qvp", "ZDLX-5");
    runtimePath = WriteSmallPanelProject("runtime/runtime.qvp", "VELKOR");
    fs::create_directories(File("pristine"));
    for (const char* folder : {"demo", "remote", "runtime"})
      fs::copy(File(folder), File(std::string("pristine/") + folder), fs::copy_options::recursive);
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
  }
  void TearDown() override {
    CloseAll();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }

  // The room demo of the wall panel with hard keys (its pages hold push
  // buttons).
  CString WriteRoomDemo(const std::string& name) {
    const CString path = Path(name);
    fs::create_directories(fs::path(File(name)).parent_path());
    CPrjDoc document;
    EXPECT_TRUE(document.NewProjectOfType(path, qv::demo::kDemoPanelType));
    qv::demo::BuildRoomControlDemo(document);
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
  }
  // A project of the panel (a handheld remote without push buttons, the PC
  // runtime) with a text, a percent display, a line (and on the remote a
  // list) on its page "Main".
  CString WriteSmallPanelProject(const std::string& name, const char* panelType) {
    const CString path = Path(name);
    fs::create_directories(fs::path(File(name)).parent_path());
    CPrjDoc document;
    EXPECT_TRUE(document.NewProjectOfType(path, panelType));
    CPrjItem* main = document.CreatePageItem("Main", FALSE);
    CQWNObjectFactory factory;
    main->GetObjectList()->AddTail(factory.NewObject(11, TRUE, 4, 4, 80, 20));
    main->GetObjectList()->AddTail(factory.NewObject(13, TRUE, 4, 24, 80, 40));
    main->GetObjectList()->AddTail(factory.NewObject(4, TRUE, 4, 44, 80, 44));
    // Kind 10 is the remote's list (on other panels a subpage reference).
    if (std::string(panelType) == "ZDLX-5") main->GetObjectList()->AddTail(factory.NewObject(10, TRUE, 4, 48, 80, 60));
    document.SetFirstPage("Main", FALSE);
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
  }

  // The projects' folders as they were written: what an earlier save or
  // compile left there goes.
  void Fresh() {
    for (const char* folder : {"demo", "remote", "runtime"}) {
      fs::remove_all(File(folder));
      fs::copy(File(std::string("pristine/") + folder), File(folder), fs::copy_options::recursive);
    }
  }
  CPrjDoc* Open(const CString& path) {
    EXPECT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened) << path.GetString();
    return shell->GetLastOpenedDocument();
  }
  void CloseAll() {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->CloseQuietly();
  }

  // Draws the page, compiles the project and saves it, in that order.
  static Outcome Work(CPrjDoc& project, const char* pageName) {
    Outcome out;
    CPrjItem* page = project.FindPageByName(pageName);
    EXPECT_NE(page, nullptr) << pageName;
    if (!page) return out;
    {
      CPageView view(&project, page);
      qv::image::Image picture;
      EXPECT_TRUE(view.RenderPagePicture(picture));
      out.picture = std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()) + ":";
      for (const auto& p : picture.Pixels()) out.picture.append({char(p.r), char(p.g), char(p.b)});
    }
    {
      CObjectIterator objects(page->GetObjectList());
      CDrawObj* object = objects.First();
      EXPECT_NE(object, nullptr) << pageName;
      if (!object) return out;
      SilentGrid grid;
      QuietMessages messages;
      CPropertyGridManager manager;
      manager.SetGrid(&grid);
      manager.SetMessages(&messages);
      for (CDrawObj* each = object; each; each = objects.Next()) {
        // The rows are built afresh, as for an object just drawn.
        each->SetPropertyTree(nullptr);
        manager.SetSelectedObjects({each});
        manager.ShowObjectProperties(each, &project, 0, nullptr, 0);
        shelltest::DescribeRows(manager.GetCurrentTree(), 0, out.gridRows);
      }
      manager.SetSelectedObjects({});
      manager.ShowPageProperties(page, TRUE);
      shelltest::DescribeRows(manager.GetCurrentTree(), 0, out.gridRows);
      manager.SetSelectedObjects({object});
      manager.ShowObjectProperties(object, &project, 0, nullptr, 0);
      CProperty* tree = manager.GetCurrentTree();
      CProperty* width = tree ? tree->FindPropertyByIdAndItem(104, 0, 1) : nullptr;
      EXPECT_NE(width, nullptr) << pageName;
      if (width) {
        width->SetValue("5000");
        manager.ApplyToSelection(width, object, TRUE);
      }
      manager.ShowObjectProperties(object, &project, 0, nullptr, 0);
      shelltest::DescribeRows(manager.GetCurrentTree(), 0, out.gridAfterEdit);
      const CRect place = object->GetPosition();
      out.gridAfterEdit += "place " + std::to_string(place.left) + "," + std::to_string(place.top) + "," +
                           std::to_string(place.right) + "," + std::to_string(place.bottom) + "\n" + messages.texts;
      manager.ClearSelectedObjects();
    }
    {
      qv::compile::CCompileLogWindow log;
      FixedTimeHost host;
      qv::compile::CProjectCompiler compiler(project, &log, nullptr, &host);
      const int compiled = compiler.RunCompile(FALSE, FALSE);
      for (const CString& line : log.GetLines()) out.compileLog += std::string(line.GetString()) + "\n";
      EXPECT_EQ(compiled, 1) << out.compileLog;
      out.compiled = shelltest::CompiledContent(compiler.CompiledOutputPath(nullptr));
    }
    EXPECT_TRUE(project.OnSaveDocument(project.GetProjectFilePath()));
    out.saved = shelltest::FileBytes(project.GetProjectFilePath());
    return out;
  }

  // The project open alone.
  Outcome Alone(const CString& path, const char* pageName) {
    Fresh();
    CPrjDoc* project = Open(path);
    if (!project) return {};
    Outcome out = Work(*project, pageName);
    CloseAll();
    return out;
  }

  void ExpectSame(const Outcome& alone, const Outcome& together, const std::string& what) const {
    EXPECT_TRUE(alone.picture == together.picture) << what << ": the page is drawn otherwise";
    EXPECT_EQ(alone.gridRows, together.gridRows) << what << ": the grid shows other rows";
    EXPECT_EQ(alone.gridAfterEdit, together.gridAfterEdit) << what << ": the width typed gives another result";
    EXPECT_EQ(alone.compileLog, together.compileLog) << what;
    EXPECT_TRUE(alone.compiled == together.compiled) << what << ": the compiled output differs";
    EXPECT_TRUE(alone.saved == together.saved) << what << ": the saved file differs";
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  CString demoPath;
  CString remotePath;
  CString runtimePath;
};

}  // namespace

// The other project opened last and the one worked on never made active,
// or made active by the roads that change the active project without the
// shell (a click in the project or resource tree, the project's own
// modified check): what each project gives is what it gives alone.
TEST_F(OpenProjectsTest, EachProjectIsDrawnCompiledAndSavedAsWhenItIsOpenAlone) {
  const Outcome demoAlone = Alone(demoPath, "Home");
  ASSERT_FALSE(demoAlone.picture.empty());
  ASSERT_FALSE(demoAlone.compiled.empty());
  ASSERT_FALSE(demoAlone.gridRows.empty());

  struct Road {
    const char* name;
    // Makes `worked` the active project with `other` open too (or leaves
    // the project opened last active).
    std::function<void(CPrjDoc& worked, CPrjDoc& other)> activate;
  };
  const Road roads[] = {
      {"opened last", [](CPrjDoc&, CPrjDoc&) {}},
      {"a click in a tree", [](CPrjDoc& worked, CPrjDoc&) { GetQuorvelApp().SetActiveDocument(&worked); }},
      {"the modified check",
       [](CPrjDoc& worked, CPrjDoc& other) {
         GetQuorvelApp().SetActiveDocument(&other);
         worked.IsModified();
       }},
  };
  // The demo beside a handheld remote's project, then beside a PC
  // runtime's.
  for (const CString& otherPath : {remotePath, runtimePath}) {
    SCOPED_TRACE(otherPath.GetString());
    const Outcome otherAlone = Alone(otherPath, "Main");
    ASSERT_FALSE(otherAlone.picture.empty());
    ASSERT_FALSE(otherAlone.compiled.empty());
    ASSERT_TRUE(demoAlone.picture != otherAlone.picture);
    ASSERT_NE(demoAlone.gridRows, otherAlone.gridRows);
    for (const Road& road : roads) {
      for (const bool demoFirst : {true, false}) {
        Fresh();
        CPrjDoc* first = Open(demoFirst ? demoPath : otherPath);
        CPrjDoc* second = Open(demoFirst ? otherPath : demoPath);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        CPrjDoc* demo = demoFirst ? first : second;
        CPrjDoc* other = demoFirst ? second : first;
        const std::string order =
            std::string(road.name) + (demoFirst ? ", the demo opened first" : ", the other opened first");
        road.activate(*demo, *other);
        ExpectSame(demoAlone, Work(*demo, "Home"), "the demo, " + order);
        road.activate(*other, *demo);
        ExpectSame(otherAlone, Work(*other, "Main"), "the other, " + order);
        CloseAll();
      }
    }
  }
}

// The program's budget of open pages holds the pages of every open
// project; a project that closes takes its pages out of it, and another
// project opens new pages again.
TEST_F(OpenProjectsTest, AClosedProjectsPagesLeaveTheBudgetOfOpenPages) {
  Fresh();
  CPrjDoc* demo = Open(demoPath);
  CPrjDoc* remote = Open(remotePath);
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(remote, nullptr);
  // The designer is told when the budget is spent.
  SetQuietMode(0);
  int made = 0;
  shell->SetNewPagePrompt([&made](const CQuorvelShell::NewPageRequest& request) {
    const std::string name = "Extra " + std::to_string(++made);
    return std::optional<CQuorvelShell::NewPageAnswer>(
        CQuorvelShell::NewPageAnswer{CString(name.c_str()), request.width, request.height, ""});
  });
  const auto newPage = [this](CPrjDoc* project) {
    shell->SetActiveDocument(project, TRUE, TRUE);
    const int pages = project->GetPageCount();
    messages.clear();
    EXPECT_TRUE(shell->OnCommand(32798));
    return project->GetPageCount() > pages;
  };
  // The demo's new pages fill the budget; the remote's then is refused.
  for (int i = 0; i < 16 && shell->CheckOpenPages(3); ++i) ASSERT_TRUE(newPage(demo));
  EXPECT_EQ(shell->GetOpenPageCount(), 16);
  EXPECT_FALSE(newPage(remote));
  EXPECT_EQ(messages, std::vector<std::string>{"Total maximum number of pages that can be opened is 16."});
  const int remoteOpen = remote->CountOpenPages();
  demo->CloseQuietly();
  EXPECT_EQ(shell->GetOpenPageCount(), remoteOpen);
  EXPECT_TRUE(newPage(remote));
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(shell->GetOpenPageCount(), remoteOpen + 1);
  EXPECT_EQ(remote->CountOpenPages(), remoteOpen + 1);
}

// The object defaults a new object of a project starts from are read as
// that project's panel reads them, whichever of the two projects is
// active: panels of code 1 give a push button's active state the text of
// the file too, the wall panel leaves it alone.
TEST_F(OpenProjectsTest, ANewObjectTakesTheObjectDefaultsOfItsOwnProjectsPanel) {
  using qv::shell::DefaultsHolder;
  using qv::shell::DefaultsRole;
  Fresh();
  CPrjDoc* demo = Open(demoPath);
  CPrjDoc* coded = Open(WriteSmallPanelProject("coded/coded.qvp", "TPS-100"));
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(coded, nullptr);
  CAppSettings* settings = shell->GetAppSettings();
  ASSERT_NE(settings, nullptr);
  const CString ini = settings->GetIniFilePath();
  char database[80] = {};
  ASSERT_EQ(pnlGetPanelDatabaseName(database, sizeof(database)), PNL_OK);
  {
    std::ofstream file(std::string(ini.Left(std::max(ini.ReverseFind('\\'), ini.ReverseFind('/')) + 1).GetString()) +
                       database + ".INI");
    file << "[PanelPushButton]\r\nText=Inside\r\n";
  }
  struct Case {
    CPrjDoc* project;
    const char* activeText;  // afterwards ("Before" before)
  };
  for (CPrjDoc* active : {demo, coded}) {
    GetQuorvelApp().SetActiveDocument(active);
    for (const Case& c : {Case{demo, "Before"}, Case{coded, "Inside"}}) {
      SCOPED_TRACE(std::string(c.project->GetPanelType().GetString()) + "'s button with " +
                   active->GetPanelType().GetString() + " active");
      std::unique_ptr<CDrawObj> button{CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 40, 20)};
      ASSERT_NE(button, nullptr);
      qv::shell::CDrawObjDefaultsTarget values(*button);
      ASSERT_TRUE(values.HasValue(DefaultsHolder::kActive, DefaultsRole::kText));
      values.SetText(DefaultsHolder::kActive, DefaultsRole::kText, "Before");
      EXPECT_EQ(GetQuorvelApp().ApplyObjectDefaults(button.get(), c.project), 1);
      EXPECT_EQ(values.GetText(DefaultsHolder::kInactive, DefaultsRole::kText), CString("Inside"));
      EXPECT_EQ(values.GetText(DefaultsHolder::kActive, DefaultsRole::kText), CString(c.activeText));
    }
  }
}

// A join typed into the grid is checked against the range of the panel of
// the project the grid shows, whichever project is active: the keypad's
// digital joins end at 250, the wall panel's go on.
TEST_F(OpenProjectsTest, TheGridChecksAJoinAgainstThePanelOfTheProjectItShows) {
  Fresh();
  CPrjDoc* demo = Open(demoPath);
  CPrjDoc* keypad = Open(WriteSmallPanelProject("keypad/keypad.qvp", "OPLU"));
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(keypad, nullptr);
  // A tree's digital join row (its id is 5 on some kinds).
  const auto joinRow = [](CProperty* tree) -> CProperty* {
    if (!tree) return nullptr;
    CProperty* row = tree->FindPropertyByIdAndItem(4, 0, 1);
    return row ? row : tree->FindPropertyByIdAndItem(5, 0, 1);
  };
  // The first object of the project's page with a digital join row.
  const auto joinedObject = [&joinRow](CPrjDoc& project, const char* pageName) -> CDrawObj* {
    CPrjItem* page = project.FindPageByName(pageName);
    if (!page) return nullptr;
    CObjectIterator objects(page->GetObjectList());
    for (CDrawObj* object = objects.First(); object; object = objects.Next()) {
      SilentGrid grid;
      CPropertyGridManager manager;
      manager.SetGrid(&grid);
      manager.SetSelectedObjects({object});
      {
        const CProjectPanelScope panel(&project);
        manager.ShowObjectProperties(object, &project, 0, nullptr, 0);
      }
      const bool joined = joinRow(manager.GetCurrentTree()) != nullptr;
      manager.ClearSelectedObjects();
      if (joined) return object;
    }
    return nullptr;
  };
  struct Case {
    CPrjDoc* project;
    const char* pageName;
    int joinAfter;  // the object's join after 500 was typed (7 before)
  };
  const Case cases[] = {{demo, "Home", 500}, {keypad, "Main", 7}};
  for (CPrjDoc* active : {demo, keypad}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.project->GetPanelType().GetString()) + " shown, " +
                   active->GetPanelType().GetString() + " active");
      CDrawObj* object = joinedObject(*c.project, c.pageName);
      ASSERT_NE(object, nullptr);
      object->SetMainJoin(7);
      object->SetPropertyTree(nullptr);
      GetQuorvelApp().SetActiveDocument(active);
      SilentGrid grid;
      QuietMessages quiet;
      CPropertyGridManager manager;
      manager.SetGrid(&grid);
      manager.SetMessages(&quiet);
      manager.SetSelectedObjects({object});
      manager.ShowObjectProperties(object, c.project, 0, nullptr, 0);
      CProperty* join = joinRow(manager.GetCurrentTree());
      ASSERT_NE(join, nullptr);
      join->SetValue("500");
      manager.ApplyToSelection(join, object, TRUE);
      EXPECT_EQ(object->GetMainJoin(), c.joinAfter);
      manager.ClearSelectedObjects();
      object->SetPropertyTree(nullptr);
    }
  }
}

// A project open in a second program is that program's: its shell and its
// projects find it by its path, the first program's shell and projects do
// not.
TEST_F(OpenProjectsTest, AProjectOpenInAnotherProgramIsFoundOnlyByThatProgram) {
  fs::create_directories(File("second"));
  const CString theirsPath = Path("second/theirs.qvp");
  CQuorvelApp second;
  CQuorvelShell secondShell(second);
  CPrjDoc theirs;
  theirs.UseProjectContext(&secondShell.GetProjectContext());
  ASSERT_TRUE(theirs.NewProjectOfType(theirsPath, "ZDLX-5"));
  CPrjDoc* mine = Open(demoPath);
  ASSERT_NE(mine, nullptr);

  EXPECT_EQ(secondShell.FindOpenProject(theirsPath), &theirs);
  EXPECT_EQ(theirs.FindOpenProject(theirsPath), &theirs);
  EXPECT_EQ(theirs.FindOpenProject(demoPath), nullptr);
  EXPECT_EQ(shell->FindOpenProject(theirsPath), nullptr) << "the first program found the second's project";
  EXPECT_EQ(mine->FindOpenProject(theirsPath), nullptr) << "a project found another program's project";
  EXPECT_EQ(shell->FindOpenProject(demoPath), mine);
}
