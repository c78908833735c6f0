// Two projects open at once, each owned by a program of its own: the
// objects of each reach the services of their own project's owner (its
// settings file, its configuration-tool mode, its windows' questions),
// whichever project was opened last.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document_test_support.h"
#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvimage/image.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objfactory.h"
#include "qvsettings/profile.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeproject.h"
#include "qvthemes/themeres.h"

using namespace doctest;

namespace {

// A program with its own settings file, driven by the configuration tool
// or not, and the context it hands its projects.
struct Owner {
  Owner(const std::string& ini, BOOL toolMode) {
    program.SetIniFilePath(CString(ini.c_str()));
    program.SetWizardMode(toolMode);
    context.program = &program;
    context.modelHost = &program;
    context.askDesigner = [this](const CString& text, UINT) {
      asked.push_back(text.GetString());
      return IDNO;
    };
  }
  CQuorvelApp program;
  qv::document::ProjectContext context;
  std::vector<std::string> asked;
};

class ProjectOwnersTest : public DocumentTest {
 protected:
  // A project of the panel, owned by the owner, with a page holding one
  // push button at the rectangle.
  std::unique_ptr<CPrjDoc> Project(Owner& owner, const char* name, const char* panel, const CRect& rect,
                                   CDrawObj*& button) {
    auto document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&owner.context);
    EXPECT_TRUE(document->NewProjectOfType(CString(File(name).c_str()), panel));
    CPrjItem* page = document->CreatePageItem("Main", FALSE);
    EXPECT_NE(page, nullptr);
    button = CQWNObjectFactory().NewObject(20, TRUE, rect.left, rect.top, rect.right, rect.bottom);
    EXPECT_NE(button, nullptr);
    page->GetObjectList()->AddTail(button);
    button->SetPageItem(page);
    return document;
  }
  // A project of each owner, each with its button: the tool's of DOC-KEYS,
  // the plain one's of QV-3500.
  struct ProjectPair {
    std::unique_ptr<CPrjDoc> tool, plain;
    CDrawObj* toolButton = nullptr;
    CDrawObj* plainButton = nullptr;
  };
  ProjectPair Projects(Owner& tool, Owner& plain) {
    ProjectPair made;
    made.tool = Project(tool, "Tool.qvp", "DOC-KEYS", CRect(10, 10, 60, 60), made.toolButton);
    made.plain = Project(plain, "Plain.qvp", "QV-3500", CRect(10, 10, 60, 60), made.plainButton);
    EXPECT_NE(made.toolButton, nullptr);
    EXPECT_NE(made.plainButton, nullptr);
    return made;
  }
};

TEST_F(ProjectOwnersTest, EachProjectsObjectsReachTheServicesOfTheirOwnProjectsOwner) {
  Owner tool(File("tool.ini"), TRUE);
  Owner plain(File("plain.ini"), FALSE);
  // The tool's program asks no more about objects off the page.
  ASSERT_TRUE(qv::WriteProfileText(CString(File("tool.ini").c_str()), "Properties", "WarnOnObjectsOffPage", "False"));
  CDrawObj* toolButton = nullptr;
  CDrawObj* plainButton = nullptr;
  auto toolProject = Project(tool, "Tool.qvp", "DOC-KEYS", CRect(-40, 10, 20, 60), toolButton);
  auto plainProject = Project(plain, "Plain.qvp", "QV-3500", CRect(-40, 10, 20, 60), plainButton);
  ASSERT_NE(toolButton, nullptr);
  ASSERT_NE(plainButton, nullptr);

  EXPECT_EQ(qv::model::HostOf(*toolButton), &tool.program);
  EXPECT_EQ(qv::model::HostOf(*plainButton), &plain.program);
  EXPECT_TRUE(qv::model::host::ConfigToolMode(toolButton->GetDocument()));
  EXPECT_FALSE(qv::model::host::ConfigToolMode(plainButton->GetDocument()));
  EXPECT_EQ(qv::model::host::ProfileString(toolButton->GetDocument(), "Properties", "WarnOnObjectsOffPage", "True"),
            "False");
  EXPECT_EQ(qv::model::host::ProfileString(plainButton->GetDocument(), "Properties", "WarnOnObjectsOffPage", "True"),
            "True");

  // The same object off the same page: the tool's project answers "No All"
  // without a question, the other one's program asks its designer and
  // keeps its answer in its own settings file.
  EXPECT_EQ(toolButton->CheckOffPage(), 4);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(plainButton->CheckOffPage(), 3);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kObjectOffPageText);
  EXPECT_EQ(qv::GetProfileText(CString(File("plain.ini").c_str()), "Properties", "WarnOnObjectsOffPage"), "True");
  EXPECT_EQ(qv::GetProfileText(CString(File("tool.ini").c_str()), "Properties", "WarnOnObjectsOffPage"), "False");
}

// The configuration-tool link of a program: the objects it is told to
// forget.
class ForgettingLink : public CConfigToolLink {
 public:
  explicit ForgettingLink(std::vector<const CObject*>& forgotten) : m_forgotten(forgotten) {}
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  void OnObjectDeleted(const CObject* object) override { m_forgotten.push_back(object); }

 private:
  std::vector<const CObject*>& m_forgotten;
};

// A deleted object is forgotten by the tool of its own project's program,
// also when an undo step that outlived its page lets go of it.
TEST_F(ProjectOwnersTest, ADeletedObjectIsForgottenByTheToolOfItsOwnProjectsProgram) {
  std::vector<const CObject*> toolForgot, plainForgot;
  Owner tool(File("tool.ini"), TRUE);
  Owner plain(File("plain.ini"), FALSE);
  tool.program.SetConfigToolLink(std::make_unique<ForgettingLink>(toolForgot));
  plain.program.SetConfigToolLink(std::make_unique<ForgettingLink>(plainForgot));
  auto [toolProject, plainProject, toolButton, plainButton] = Projects(tool, plain);
  ASSERT_TRUE(toolButton && plainButton);
  // Taken off its page and held past the page's end, as an undo step
  // holds it.
  CPrjItem* page = toolProject->FindPageByName("Main");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->GetObjectList()->Remove(toolButton));
  std::unique_ptr<CDrawObj> held(toolButton);
  toolProject.reset();
  toolForgot.clear();  // the project's own pages and the project itself
  held.reset();
  EXPECT_EQ(toolForgot, std::vector<const CObject*>{toolButton});
  EXPECT_TRUE(std::find(plainForgot.begin(), plainForgot.end(), toolButton) == plainForgot.end());
  plainProject.reset();
  EXPECT_TRUE(std::find(plainForgot.begin(), plainForgot.end(), plainButton) != plainForgot.end());
  EXPECT_TRUE(std::find(toolForgot.begin(), toolForgot.end(), plainButton) == toolForgot.end());
}

// A project no program owns: its objects take the answers of a program
// without windows and settings.
TEST_F(ProjectOwnersTest, AProjectWithoutAnOwnersHostTakesTheAnswersOfAProgramWithoutWindows) {
  Owner none(File("none.ini"), TRUE);
  none.context.modelHost = nullptr;
  CDrawObj* button = nullptr;
  auto project = Project(none, "None.qvp", "DOC-KEYS", CRect(-40, 10, 20, 60), button);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(qv::model::HostOf(*button), nullptr);
  EXPECT_FALSE(qv::model::host::ConfigToolMode(button->GetDocument()));
  EXPECT_EQ(qv::model::host::ProfileString(button->GetDocument(), "Properties", "WarnOnObjectsOffPage", "x"), "x");
  EXPECT_EQ(button->CheckOffPage(), 3);
  EXPECT_TRUE(messages.empty());
}

// Each program keeps its own rich-page state: the containers of a
// project's pages work with the state of that project's program (the
// pages read back from a file too), and a project-wide operation of one
// program holds back the requests of its own pages only. A project
// without an owner keeps a state of its own.
TEST_F(ProjectOwnersTest, TheRichPagesAndTheThemeOfEachProjectWorkWithTheStateAndModeOfTheirOwnProgram) {
  Owner tool(File("tool.ini"), TRUE);
  Owner plain(File("plain.ini"), FALSE);
  tool.context.program = &tool.program;
  plain.context.program = &plain.program;
  tool.context.richPages = std::make_shared<FlashAppState>();
  plain.context.richPages = std::make_shared<FlashAppState>();
  tool.context.richPages->systemControlsFolder = "/tool/controls";
  plain.context.richPages->systemControlsFolder = "/plain/controls";
  CDrawObj* toolButton = nullptr;
  CDrawObj* plainButton = nullptr;
  auto toolProject = Project(tool, "Tool.qvp", "DOC-KEYS", CRect(10, 10, 60, 60), toolButton);
  auto plainProject = Project(plain, "Plain.qvp", "QV-3500", CRect(10, 10, 60, 60), plainButton);
  auto PageOf = [](CPrjDoc& document) -> CFlashContainer& {
    CPrjDocIterator it(&document);
    CPrjItem* page = it.GetFirstPage();
    EXPECT_NE(page, nullptr);
    return page->GetFlashContainer();
  };
  CFlashContainer& toolPage = PageOf(*toolProject);
  CFlashContainer& plainPage = PageOf(*plainProject);
  EXPECT_EQ(toolPage.GetApp(), tool.context.richPages.get());
  EXPECT_EQ(plainPage.GetApp(), plain.context.richPages.get());
  EXPECT_EQ(toolProject->RichPageState().systemControlsFolder, "/tool/controls");
  EXPECT_EQ(plainProject->RichPageState().systemControlsFolder, "/plain/controls");
  {
    const FlashBatchOperation batch(toolProject->RichPageState());
    EXPECT_TRUE(toolPage.SkipsNow());
    EXPECT_FALSE(plainPage.SkipsNow());
  }
  EXPECT_FALSE(toolPage.SkipsNow());
  // The project's theme asks the mode of its own program (a damaged theme
  // is not reported while the tool drives it).
  EXPECT_TRUE(toolProject->GetThemeProject()->IsProgramInWizardMode());
  EXPECT_FALSE(plainProject->GetThemeProject()->IsProgramInWizardMode());

  // The pages of a project read under the other program work with that one's.
  CPrjDoc read;
  read.UseProjectContext(&tool.context);
  ASSERT_TRUE(LoadArchive(read, ArchiveBytes(*plainProject)));
  EXPECT_EQ(PageOf(read).GetApp(), tool.context.richPages.get());

  CPrjDoc loose;
  CPrjDoc other;
  EXPECT_NE(&loose.RichPageState(), &other.RichPageState());
  EXPECT_NE(&loose.RichPageState(), tool.context.richPages.get());
  EXPECT_EQ(loose.RichPageState().systemControlsFolder, "");
  EXPECT_EQ(loose.RichPageState().batchOperation, 0);
}

// Each program's theme library and graphic pool: a project applies the
// theme of its own program's library, shares its picture in that program's
// pool, and keeps that pool while its theme holds the picture, also when
// its owner lets it go or another owner takes it over.
TEST_F(ProjectOwnersTest, EachProjectsThemeComesFromItsOwnProgramsLibraryAndKeepsItsPoolWhileItHoldsItsPictures) {
  Owner tool(File("tool.ini"), TRUE);
  Owner plain(File("plain.ini"), FALSE);
  struct Library {
    Owner* owner;
    const char* folder;
    const char* description;
  };
  const Library libraries[] = {{&tool, "tool-themes", "Tool's"}, {&plain, "plain-themes", "Plain's"}};
  for (const Library& library : libraries) {
    library.owner->context.programThemes = std::make_shared<qv::themes::CProgramThemes>();
    qv::themes::CProgramThemes& themes = *library.owner->context.programThemes;
    std::filesystem::create_directories(File(library.folder));
    themes.SetThemePath(CString(File(library.folder).c_str()), TRUE);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(qv::image::EncodePng(qv::image::Image(4, 2, qv::image::Rgba{40, 90, 200, 255}), png));
    const std::string picture = File(std::string(library.folder) + "-pictures/face.png");
    std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
    qvtest::WriteFileBytes(picture, png);
    CTheme theme;
    theme.SetProgramThemes(&themes);
    theme.SetPanelTypeName("QV-3500");
    theme.SetName("Blue");
    theme.SetDescription(library.description);
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    CDrawObj* style = theme.FindDefaultStyle("Button");
    ASSERT_NE(style, nullptr);
    style->GetInactivePropState(0)->SetImageName("face.png");
    CStringArray names;
    names.Add(CString(picture.c_str()));
    theme.UpdateStyleGraphics(style, &names, TRUE);
    ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  }
  CDrawObj* toolButton = nullptr;
  CDrawObj* plainButton = nullptr;
  auto toolProject = Project(tool, "Tool.qvp", "QV-3500", CRect(10, 10, 60, 60), toolButton);
  auto plainProject = Project(plain, "Plain.qvp", "QV-3500", CRect(10, 10, 60, 60), plainButton);
  EXPECT_EQ(&toolProject->GetProgramThemes(), tool.context.programThemes.get());
  EXPECT_EQ(&plainProject->GetProgramThemes(), plain.context.programThemes.get());
  for (CPrjDoc* project : {toolProject.get(), plainProject.get()})
    ASSERT_TRUE(project->GetThemeMgr()->LoadProjectTheme("Blue"));
  EXPECT_EQ(toolProject->GetThemeMgr()->GetProjectTheme()->GetDescription(), "Tool's");
  EXPECT_EQ(plainProject->GetThemeMgr()->GetProjectTheme()->GetDescription(), "Plain's");
  CThemeResPool& toolPool = tool.context.programThemes->GetGraphicPool();
  CThemeResPool& plainPool = plain.context.programThemes->GetGraphicPool();
  ASSERT_EQ(toolPool.GetCount(), 1);
  ASSERT_EQ(plainPool.GetCount(), 1);
  CThemeRes* picture = toolPool.FindByName("face.png");
  EXPECT_EQ(toolProject->GetThemeMgr()->GetProjectTheme()->FindGraphic("face.png"), picture);
  EXPECT_NE(plainPool.FindByName("face.png"), picture);

  // The owner lets the project go, and the owner's library goes with it:
  // the project keeps its program's themes, its picture still pooled there.
  std::weak_ptr<qv::themes::CProgramThemes> toolThemes = tool.context.programThemes;
  toolProject->UseProjectContext(nullptr);
  tool.context.programThemes.reset();
  ASSERT_FALSE(toolThemes.expired());
  EXPECT_EQ(&toolProject->GetProgramThemes(), toolThemes.lock().get());
  EXPECT_EQ(picture->GetOwnerUseCount(toolProject->GetThemeProject()), 1);
  // Another owner takes it over: the picture stays where it is shared.
  toolProject->UseProjectContext(&plain.context);
  EXPECT_EQ(&toolProject->GetProgramThemes(), toolThemes.lock().get());
  EXPECT_EQ(plainPool.GetCount(), 1);
  // Without its theme's pictures it takes the new owner's.
  toolProject->GetThemeMgr()->ReleaseProjectTheme();
  toolProject->UseProjectContext(&plain.context);
  EXPECT_EQ(&toolProject->GetProgramThemes(), plain.context.programThemes.get());
  ASSERT_TRUE(toolProject->GetThemeMgr()->LoadProjectTheme("Blue"));
  EXPECT_EQ(toolProject->GetThemeMgr()->GetProjectTheme()->GetDescription(), "Plain's");
  EXPECT_EQ(plainPool.GetCount(), 1);
  EXPECT_EQ(plainPool.FindByName("face.png")->GetOwnerUseCount(toolProject->GetThemeProject()), 1);
  // The library the project left goes when nothing holds it.
  EXPECT_TRUE(toolThemes.expired());
}

// The settings file of a program whose compile-mode default is the value.
std::string SettingsWithAlwaysCompile(const std::string& path, const char* value) {
  qv::WriteProfileText(CString(path.c_str()), "ProjectDefaults", "AlwaysCompileModeData", value);
  return path;
}

// The process's program linked to a tool, in wizard mode and with a settings
// file of its own for the time of a case, then as it was.
class ProcessProgramSet {
 public:
  ProcessProgramSet(const std::string& ini, std::vector<const CObject*>& forgotten)
      : m_app(GetQuorvelApp()), m_ini(m_app.GetIniFilePath()) {
    m_app.SetIniFilePath(CString(ini.c_str()));
    m_app.SetWizardMode(TRUE);
    m_app.SetConfigToolLink(std::make_unique<ForgettingLink>(forgotten));
  }
  ~ProcessProgramSet() {
    m_app.SetConfigToolLink(nullptr);
    m_app.SetWizardMode(FALSE);
    m_app.SetIniFilePath(m_ini);
  }
  ProcessProgramSet(const ProcessProgramSet&) = delete;
  ProcessProgramSet& operator=(const ProcessProgramSet&) = delete;

 private:
  CQuorvelApp& m_app;
  CString m_ini;
};

// A project made without a context (a scratch project) has a program of its
// own: the tool link, wizard mode and settings of the program the process
// started are never its, nor does that program's tool hear of it. No project
// has no program at all.
TEST_F(ProjectOwnersTest, AProjectOfNoContextSeesNothingOfTheProgramTheProcessStarted) {
  std::vector<const CObject*> forgotten;
  const std::string ini = SettingsWithAlwaysCompile(File("process.ini"), "True");
  const ProcessProgramSet process(ini, forgotten);
  auto loose = std::make_unique<CPrjDoc>();
  ASSERT_TRUE(loose->NewProjectOfType(CString(File("Loose.qvp").c_str()), "QV-3500"));
  CPrjItem* page = loose->CreatePageItem("Main", FALSE);
  ASSERT_NE(page, nullptr);

  CQuorvelApp& own = loose->GetProgram();
  EXPECT_NE(&own, &GetQuorvelApp());
  EXPECT_EQ(page->GetProgram(), &own);
  EXPECT_EQ(qv::document::ToolLinkOf(loose.get()), nullptr);
  EXPECT_EQ(qv::document::DrivingToolOf(loose.get()), nullptr);
  EXPECT_FALSE(qv::document::IsWizardModeOf(loose.get()));
  EXPECT_NE(qv::document::SettingsFileOf(loose.get()), CString(ini.c_str()));
  EXPECT_EQ(loose->GetPrjData()->m_bAlwaysCompile, 0) << "the process's settings were read";

  const CObject* gone = loose.get();
  loose.reset();
  EXPECT_TRUE(std::find(forgotten.begin(), forgotten.end(), gone) == forgotten.end())
      << "the process's tool was told of a project not of its program";

  EXPECT_EQ(qv::document::ProgramOf(static_cast<const CPrjDoc*>(nullptr)), nullptr);
  EXPECT_EQ(qv::document::ToolLinkOf(nullptr), nullptr);
  EXPECT_FALSE(qv::document::IsWizardModeOf(nullptr));
  EXPECT_TRUE(qv::document::SettingsFileOf(nullptr).IsEmpty());
}

// Two programs' projects open at once each see their own program's tool
// link, wizard mode and settings, and so do their pages, whichever was made
// last; the program the process started lends neither anything.
TEST_F(ProjectOwnersTest, TwoProgramsProjectsEachSeeTheirOwnToolLinkWizardModeAndSettings) {
  std::vector<const CObject*> processForgot, toolForgot;
  const ProcessProgramSet process(SettingsWithAlwaysCompile(File("process.ini"), "False"), processForgot);
  Owner tool(SettingsWithAlwaysCompile(File("tool.ini"), "True"), TRUE);
  Owner plain(SettingsWithAlwaysCompile(File("plain.ini"), "False"), FALSE);
  tool.program.SetConfigToolLink(std::make_unique<ForgettingLink>(toolForgot));
  auto [toolProject, plainProject, toolButton, plainButton] = Projects(tool, plain);
  ASSERT_TRUE(toolButton && plainButton);

  struct Case {
    Owner* owner;
    CPrjDoc* project;
    CConfigToolLink* link;
    bool wizard;
    int alwaysCompile;
  };
  const std::vector<Case> cases = {
      {&tool, toolProject.get(), tool.program.GetConfigToolLink(), true, 1},
      {&plain, plainProject.get(), nullptr, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project->GetProjectFilePath().GetString());
    EXPECT_EQ(&c.project->GetProgram(), &c.owner->program);
    EXPECT_EQ(c.project->FindPageByName("Main")->GetProgram(), &c.owner->program);
    EXPECT_EQ(qv::document::ToolLinkOf(c.project), c.link);
    EXPECT_EQ(qv::document::IsWizardModeOf(c.project), c.wizard);
    EXPECT_EQ(qv::document::SettingsFileOf(c.project), c.owner->program.GetIniFilePath());
    EXPECT_EQ(c.project->GetPrjData()->m_bAlwaysCompile, c.alwaysCompile);
  }
  const CObject* plainGone = plainProject.get();
  plainProject.reset();
  EXPECT_TRUE(std::find(processForgot.begin(), processForgot.end(), plainGone) == processForgot.end());
  EXPECT_TRUE(std::find(toolForgot.begin(), toolForgot.end(), plainGone) == toolForgot.end());
  const CObject* toolGone = toolProject.get();
  toolProject.reset();
  EXPECT_TRUE(std::find(toolForgot.begin(), toolForgot.end(), toolGone) != toolForgot.end());
}

}  // namespace
