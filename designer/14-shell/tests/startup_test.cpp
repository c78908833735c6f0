// Start-up and the command-line actions: the whole program run on its
// arguments, with a settings folder of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <unistd.h>

#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvapp/app.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"
#include "qvthemes/thememgr.h"
#include "qvui/singleinstance.h"
#include "qvzip/zip.h"
#include "shell_test_support.h"
#include "qvshell/toolanswers.h"

namespace {

using shelltest::ShellTest;
namespace fs = std::filesystem;
namespace answer = qv::automation::answer;

// Stands in for the real compile: it notes which project it was asked for, writes two fixed lines
// to the output and returns the result chosen by the test. Those lines are what the log tests look
// for.
class RecordingCompiler : public qv::shell::ICompileDriver {
 public:
  explicit RecordingCompiler(BOOL result) : m_result(result) {}
  BOOL Compile(CPrjDoc& document, qv::shell::IOutputWindow& output) override {
    compiled.push_back(document.GetPathName().GetString());
    output.AddLine("---------- Compiling for QLT-5000: [demo] ----------");
    output.AddLine(m_result ? "---------- Success ----------" : "---------- Failed ----------");
    return m_result;
  }
  std::vector<std::string> compiled;

 private:
  BOOL m_result;
};

// A project record with the connection properties of a Kelvo Graphics
// project: "IPID" under "RQLConnection".
class FakeProjectProperties : public qv::shell::IProjectProperties {
 public:
  BOOL HasPropertyTree(CPrjDoc&) override { return TRUE; }
  // Any other name or parent is refused, so a test sees a value in ipId only when the shell asked
  // for exactly this property.
  BOOL SetPropertyValue(CPrjDoc&, const CString& name, const CString& parent, const CString& value) override {
    if (name != "IPID" || parent != "RQLConnection") return FALSE;
    ipId = value.GetString();
    return TRUE;
  }
  void RedrawPropertyGrid(CPrjDoc&) override { ++redraws; }
  std::string ipId;
  int redraws = 0;
};

// Reads the file through a fresh document, so the answer is what was saved, not what an open
// project holds in memory. The text for a failed open matches no panel type, so a comparison fails
// with a readable reason.
CString PanelTypeOf(const CString& path) {
  CPrjDoc document;
  if (!document.OnOpenDocument(path)) return "(not opened)";
  return document.GetPanelType();
}

// Each test starts with a demo project of panel type QLT-5000 already on disk, its path in
// project, and no shell yet. Tests of the command line use NewShell and RunProgram; those that
// call the shell directly use MakeShell.
class StartupTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    project = WriteDemoProject("projects/demo.qvp");
  }
  // Unlike MakeShell, this leaves the settings uncreated, because Run is expected to create them
  // as part of the start.
  std::unique_ptr<CQuorvelShell> NewShell() {
    auto shell = std::make_unique<CQuorvelShell>(GetQuorvelApp());
    shell->SetErrorStream(errors);
    shell->SetUrlOpener(std::make_unique<shelltest::RecordingOpener>(&opened));
    // The test's own instance lock: tests running beside it are not the
    // running design program.
    shell->SetInstanceFolder(File("run/quorvel/"));
    return shell;
  }
  CString project;
};

// The whole start over a control library that once stopped it (a folder
// named like a description, one nested 40000 deep, a description naming
// the folder itself as its schema): the program starts, runs its action,
// asks nothing and leaves the project it read as it was.
TEST_F(StartupTest, TheProgramStartsWithADamagedControlLibraryAndLeavesTheProjectAsItWas) {
  auto shell = NewShell();
  const fs::path controls = qv::NativePath(shell->GetControlLibraryFolder(0) + "/controls");
  // A directory whose name ends in .xml: a scan by name finds it, but it cannot be read as a file.
  fs::create_directories(controls / "Folder.xml");
  std::string deep = "<root>";
  // None of these elements is closed, so a reader that recursed once per level would go 40000
  // calls deep before it met the end of the text.
  for (int i = 0; i < 40000; ++i) deep += "<a>";
  std::ofstream(controls / "Deep.xml") << deep;
  std::ofstream(controls / "Dot.xml") << "<root><TargetXSD>.</TargetXSD><ControlName>Dot</ControlName></root>";
  const std::vector<BYTE> before = qvtest::ReadFileBytes(project.GetString());
  // Making the demo project in SetUp may have raised boxes; only those of the run itself count
  // below.
  messages.clear();
  fs::create_directories(File("out"));
  EXPECT_EQ(RunProgram(*shell, {"-s", project, File("out/copy.qvp").c_str(), "QLT-6000", "-e"}), 0) << ErrorText();
  // (The copy for the other panel says what it did not convert; nothing
  // is asked about the library.)
  for (const std::string& message : messages) EXPECT_EQ(message.find(".xml"), std::string::npos) << message;
  // One bad description must not stop the others from loading. Dot counts as loaded as well, even
  // though its schema cannot be used.
  EXPECT_NE(shell->GetFlashCtrlMgr().GetControlByName("Button"), nullptr);
  EXPECT_NE(shell->GetFlashCtrlMgr().GetControlByName("Dot"), nullptr);
  EXPECT_STREQ(PanelTypeOf(Path("out/copy.qvp")), "QLT-6000");
  EXPECT_EQ(qvtest::ReadFileBytes(project.GetString()), before);
  EXPECT_TRUE(fs::is_directory(controls / "Folder.xml"));
}

TEST_F(StartupTest, SaveAsWritesACopyForAnotherPanelTypeAndEnds) {
  fs::create_directories(File("out"));
  auto shell = NewShell();
  // The arguments are the action, the source, the target, the panel type and the switch that ends
  // the program. The source keeps QLT-5000, and the empty project list shows that it was closed
  // again after the save.
  EXPECT_EQ(RunProgram(*shell, {"-s", project, File("out/copy.qvp").c_str(), "QLT-6000", "-e"}), 0) << ErrorText();
  EXPECT_TRUE(shell->IsCloseRequested());
  EXPECT_STREQ(PanelTypeOf(Path("out/copy.qvp")), "QLT-6000");
  EXPECT_STREQ(PanelTypeOf(project), "QLT-5000");
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
}

TEST_F(StartupTest, SaveAsWithoutAPanelTypeKeepsTheProjectsOwn) {
  auto shell = NewShell();
  // The same action written with a slash instead of a dash. Without the end switch the run still
  // succeeds, but no close is requested.
  EXPECT_EQ(RunProgram(*shell, {"/s", project, File("projects/same.qvp").c_str()}), 0) << ErrorText();
  EXPECT_FALSE(shell->IsCloseRequested());
  EXPECT_STREQ(PanelTypeOf(Path("projects/same.qvp")), "QLT-5000");
}

TEST_F(StartupTest, SaveAsToTheProjectsOwnPathSavesNothingAndFails) {
  const std::vector<BYTE> before = qvtest::ReadFileBytes(project.GetString());
  auto shell = NewShell();
  // The refusal comes before anything is written, so the file is compared byte for byte. Although
  // -e is given, a failed save does not request the close; a failed /i does, as a later test
  // shows.
  EXPECT_EQ(RunProgram(*shell, {"-s", project, project, "QLT-6000", "-e"}), 1);
  EXPECT_FALSE(shell->IsCloseRequested());
  EXPECT_NE(ErrorText().find("the new path is the project's own path; nothing was saved"), std::string::npos);
  EXPECT_EQ(qvtest::ReadFileBytes(project.GetString()), before);
}

TEST_F(StartupTest, SaveAsForAPanelTypeTheProjectCannotBecomeFailsWithTheReason) {
  auto shell = NewShell();
  EXPECT_EQ(RunProgram(*shell, {"-s", project, File("projects/x.qvp").c_str(), "NO-SUCH-PANEL", "-e"}), 1);
  EXPECT_NE(ErrorText().find("could not be saved for panel type NO-SUCH-PANEL"), std::string::npos) << ErrorText();
  // The reason is a line of the error output too, and no box waits.
  EXPECT_NE(ErrorText().find("quorvel: Quorvel cannot convert this project to panel type NO-SUCH-PANEL.\n"),
            std::string::npos)
      << ErrorText();
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_FALSE(fs::exists(File("projects/x.qvp")));
}

TEST_F(StartupTest, SetIpIdSetsTheConnectionPropertyAndSaves) {
  auto shell = NewShell();
  auto properties = std::make_unique<FakeProjectProperties>();
  // The shell takes ownership of the object, so this plain pointer is kept to inspect it and is
  // good only while the shell lives.
  FakeProjectProperties* fake = properties.get();
  shell->SetProjectProperties(std::move(properties));
  const auto written = fs::last_write_time(project.GetString());
  // With two ids given, the last one wins: "5", "6" leaves "6". The program stays open after this
  // run, so the property grid is redrawn once.
  EXPECT_EQ(RunProgram(*shell, {"/i", project, "5", "6"}), 0) << ErrorText();
  EXPECT_EQ(fake->ipId, "6");
  EXPECT_EQ(fake->redraws, 1);
  EXPECT_FALSE(shell->IsCloseRequested());
  // At least, not later than: file times can be coarse enough for the save to fall in the same
  // tick as the first write.
  EXPECT_GE(fs::last_write_time(project.GetString()), written);
  EXPECT_STREQ(PanelTypeOf(project), "QLT-5000");

  auto again = NewShell();
  auto more = std::make_unique<FakeProjectProperties>();
  FakeProjectProperties* second = more.get();
  again->SetProjectProperties(std::move(more));
  // The id is passed on as text, so "0x1F" arrives unconverted. With /e the program is ending, and
  // the grid is not redrawn.
  EXPECT_EQ(RunProgram(*again, {"/i", project, "0x1F", "/e"}), 0) << ErrorText();
  EXPECT_EQ(second->ipId, "0x1F");
  EXPECT_EQ(second->redraws, 0);
  EXPECT_TRUE(again->IsCloseRequested());
}

TEST_F(StartupTest, SetIpIdOnAProjectWithoutTheConnectionPropertySavesNothingAndStillEnds) {
  const std::vector<BYTE> before = qvtest::ReadFileBytes(project.GetString());
  // No property object is set on this shell, so it has nowhere to put the id. The run fails with
  // status 1, yet /e is still honoured.
  auto shell = NewShell();
  EXPECT_EQ(RunProgram(*shell, {"/i", project, "6", "/e"}), 1);
  EXPECT_TRUE(shell->IsCloseRequested());
  EXPECT_NE(ErrorText().find("has no \"IPID\" property under \"RQLConnection\"; nothing was saved"), std::string::npos)
      << ErrorText();
  EXPECT_EQ(qvtest::ReadFileBytes(project.GetString()), before);
  // The property is available this time, so the failure comes from the missing id alone.
  auto empty = NewShell();
  empty->SetProjectProperties(std::make_unique<FakeProjectProperties>());
  EXPECT_EQ(RunProgram(*empty, {"/i", project}), 1);
  EXPECT_NE(ErrorText().find("set IP id: no IP id was given"), std::string::npos);
}

TEST_F(StartupTest, CompileReachesTheCompileDriverAndWritesItsLogBesideTheProject) {
  auto shell = NewShell();
  auto driver = std::make_unique<RecordingCompiler>(TRUE);
  RecordingCompiler* compiler = driver.get();
  shell->SetCompileDriver(std::move(driver));
  EXPECT_EQ(RunProgram(*shell, {"/c", project, "/e"}), 0) << ErrorText();
  EXPECT_EQ(compiler->compiled, std::vector<std::string>{project.GetString()});
  EXPECT_TRUE(shell->IsCloseRequested());
  // Opened in binary so that the line ends are compared exactly. The log takes the project's name
  // and folder: demo.qvp gives demo.log.
  std::ifstream log(File("projects/demo.log"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "---------- Compiling for QLT-5000: [demo] ----------\n---------- Success ----------\n");
}

TEST_F(StartupTest, ACompileThatFailsEndsWithAnErrorAndTheCompileDriverIsNotBuiltYet) {
  auto failing = NewShell();
  failing->SetCompileDriver(std::make_unique<RecordingCompiler>(FALSE));
  // A driver that returns FALSE turns into exit status 1 and a line in the error output. No /e was
  // given, so no close is requested either.
  EXPECT_EQ(RunProgram(*failing, {"/c", project}), 1);
  EXPECT_FALSE(failing->IsCloseRequested());
  EXPECT_NE(ErrorText().find("the project was not compiled"), std::string::npos);

  // This shell has no driver set, so the built-in one answers with its own message. Both runs use
  // the same demo.log, so reading the first line also shows that nothing of the first run stands
  // in front.
  auto shell = NewShell();
  EXPECT_EQ(RunProgram(*shell, {"/c", project, "/e"}), 1);
  std::ifstream log(File("projects/demo.log"));
  std::string line;
  std::getline(log, line);
  EXPECT_EQ(line, qv::shell::CNoCompileDriver::kMessage);
}

TEST_F(StartupTest, AnActionOnAProjectThatIsNotThereFailsAndMakesNoProject) {
  auto shell = NewShell();
  // The check must come before the project is opened, since opening could otherwise leave a new,
  // empty file at the path.
  EXPECT_EQ(RunProgram(*shell, {"/c", File("projects/missing.qvp").c_str(), "/e"}), 1);
  EXPECT_NE(ErrorText().find("missing.qvp: no such project file"), std::string::npos) << ErrorText();
  EXPECT_FALSE(fs::exists(File("projects/missing.qvp")));
}

TEST_F(StartupTest, StartUpAndExitLeaveTheirSettingsRegistryValuesAndFolders) {
  // These registry values and the two INI keys below have to be in place before Run, which reads
  // them while starting.
  WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Quorvel", "Quorvel Path", "/opt/quorvel");
  WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\Norvane Electronics Inc.\\Norvane Pelix UI Controls",
                "Version", "2.13.0.00");
  WritePrivateProfileString("Application", "ServerLogging", "True", Ini());
  WritePrivateProfileString("PNGWarning", "HideDialog", "0", Ini());
  auto shell = NewShell();
  EXPECT_EQ(RunProgram(*shell, {"/o", project, "/e"}), 0) << ErrorText();
  // Settings: the INI file holds the record's keys and the start-up's own.
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "Graphics", "TypeIndex", "", 10), "7");
  // The test wrote none of the values checked here, so they can only come from the start itself.
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "Application", "ToolBar", "", 10), "True");
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "MainWindow", "Width", "", 10), "640");
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "AutoSave", "Period", "", 10), "15");
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "ProjectDefaults", "Width", "", 80), "640");
  // Follows from ServerLogging, which was written as "True" above; the flag on the next line
  // follows from HideDialog, written as "0".
  EXPECT_TRUE(shell->IsDebugLogging());
  EXPECT_EQ(shell->GetPngWarningFlag(1), 0);
  EXPECT_EQ(shell->GetUiControlsVersion(), 213000);
  EXPECT_EQ(shell->GetFileVersionNumber(), 6202);
  EXPECT_EQ(shell->GetProductVersionNumber(), 6200);
  EXPECT_EQ(shell->GetMajorVersionNumber(), 6000);
  EXPECT_STREQ(shell->GetUiLanguage(), "Engilish");
  EXPECT_NE(shell->GetPageClipFormat(), 0u);
  // Registry: the theme path taken from the installation folder, the
  // recent-file list of the profile.
  EXPECT_STREQ(ReadRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Quorvel Settings", "Theme Path"),
               "/opt/quorvel");
  EXPECT_STREQ(ReadRegistry(HKEY_CURRENT_USER, "Software\\Norvane\\Quorvel\\Recent File List", "File1"), project);
  // Folders: the temporary resource folder in the cache, when the object
  // goes.
  shell.reset();
  EXPECT_TRUE(fs::is_directory(File("cache/QvpTempRes")));
  // The next start reads the recent-file list back.
  auto next = NewShell();
  next->LoadRecentFileList();
  EXPECT_EQ(next->GetRecentFiles(), std::vector<CString>{project});
}

TEST_F(StartupTest, AProjectPathTheCodePageCannotHoldIsRefused) {
  auto shell = NewShell();
  // The argument is UTF-8 text with characters outside the program's code page. The run stops at
  // the conversion, with its own message, instead of going on to report a missing file.
  EXPECT_EQ(RunProgram(*shell, {"/c", "/p/\xE6\x97\xA5\xE6\x9C\xAC.qvp"}), 1);
  EXPECT_NE(ErrorText().find("cannot hold"), std::string::npos);
}

TEST_F(StartupTest, ANonAsciiProjectNameOpens) {
  // Inside the program the name is in the code page, where the accented letter is the single byte
  // E9. On disk it is UTF-8, the two bytes C3 A9, so the next line looks for that spelling.
  const CString path = WriteDemoProject("projects/Caf\xE9.qvp");
  ASSERT_TRUE(fs::exists(File("projects/Caf\xC3\xA9.qvp")));
  auto shell = NewShell();
  shell->SetCompileDriver(std::make_unique<RecordingCompiler>(TRUE));
  // The command line carries the UTF-8 name as the system would pass it. It has to be converted to
  // open the project, and converted back to name the log.
  EXPECT_EQ(RunProgram(*shell, {"/c", File("projects/Caf\xC3\xA9.qvp").c_str(), "/e"}), 0) << ErrorText();
  EXPECT_TRUE(fs::exists(File("projects/Caf\xC3\xA9.log")));
  (void)path;
}

TEST_F(StartupTest, AMissingDeviceDatabaseEndsStartUp) {
  const char* env = std::getenv("QV_DEVICE_DATABASE");
  // Copied because the pointer from getenv may no longer be good once the variable is changed.
  // Afterwards env only tells whether there was a value to restore.
  const std::string saved = env ? env : "";
  ::unsetenv("QV_DEVICE_DATABASE");
  // A malformed database: the install message.
  fs::create_directories(File("bad-db"));
  std::ofstream(File("bad-db/devices.txt")) << "this is no database\n";
  // SetUp has already loaded a good database, so the library is reset to make the start load one
  // again from the folder set next.
  qvpanelcaps::ResetLibrary();
  qvpanelcaps::SetDatabaseFolder(File("bad-db"));
  auto shell = NewShell();
  EXPECT_EQ(RunProgram(*shell, {"/c", project, "/e"}), 1);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Unable to locate required system files.\nPlease install the Device Database.");
  // A missing folder: the user is asked to browse; No ends start-up.
  messages.clear();
  qvpanelcaps::ResetLibrary();
  qvpanelcaps::SetDatabaseFolder(File("no-db"));
  auto browsing = NewShell();
  EXPECT_EQ(RunProgram(*browsing, {"/c", project, "/e"}), 1);
  // Exactly one box is raised, and with no answer set by the test it gets the safe one, which here
  // declines to browse.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Quorvel cannot start until the Norvane Device Database is located.", 0), 0u);
  // The folder is process-wide too and would otherwise send later tests to a database that does
  // not exist.
  qvpanelcaps::SetDatabaseFolder("");
  if (env) ::setenv("QV_DEVICE_DATABASE", saved.c_str(), 1);
}

TEST_F(StartupTest, TheLanguageNameComesFromTheCodePages) {
  auto shell = NewShell();
  // Either code page can decide: 1252 with 932 is Japanese through the second one alone, while
  // 1252 with 437 matches nothing and gives the default name. One shell serves all rows, so each
  // call must replace the name of the one before.
  const struct {
    int ansi;
    int oem;
    const char* name;
  } cases[] = {{1361, 437, "Korean"},
               {949, 437, "Korean"},
               {1252, 932, "Japanese"},
               {1252, 437, "Engilish"},
               {936, 437, "chinese-simplified"},
               {950, 1252, "chinese-traditional"}};
  for (const auto& c : cases) {
    shell->DetectUiLanguage(c.ansi, c.oem);
    EXPECT_STREQ(shell->GetUiLanguage(), c.name) << c.ansi << " " << c.oem;
  }
}

TEST_F(StartupTest, OpeningTheSameProjectTwiceFindsTheOpenOne) {
  auto shell = MakeShell();
  // Declared after the shell and so destroyed before it, which is why the shell is told to forget
  // the template before the test ends.
  CQPCDocTemplate docTemplate;
  shell->SetDocTemplate(&docTemplate);
  shell->RegisterDocTemplates();
  EXPECT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kOpened);
  CPrjDoc* first = shell->GetLastOpenedDocument();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetDocTypeName(), "Project");
  // The second open makes no new document: the last opened one is still the first, and the count
  // stays at 1.
  EXPECT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kAlreadyOpen);
  EXPECT_EQ(shell->GetLastOpenedDocument(), first);
  EXPECT_EQ(shell->CountOpenProjects(), 1);
  // The title is matched without regard to case, since the file is demo.qvp. An empty path,
  // checked below, matches no project.
  EXPECT_EQ(shell->FindOpenProjectByTitle("DEMO"), first);
  EXPECT_EQ(shell->FindOpenProject(project), first);
  EXPECT_EQ(shell->FindOpenProject(""), nullptr);
  // With the trial flag a loadable project opens and closes again.
  shell->RemoveOpenProject(first);
  first->OnCloseDocument();
  // kOpened here means that the project could be loaded. The document is closed again before the
  // call returns, so none is counted or active.
  EXPECT_EQ(shell->OpenProjectFile(project, "", TRUE), CQuorvelShell::kOpened);
  EXPECT_EQ(shell->CountOpenProjects(), 0);
  EXPECT_EQ(shell->GetActiveDocument(), nullptr);
  // The memory limit refuses with its message.
  shell->SetMemoryLimitReached(TRUE);
  EXPECT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kRefused);
  EXPECT_EQ(messages.back(), CQuorvelShell::kMemoryWarning);
  shell->SetMemoryLimitReached(FALSE);
  shell->SetDocTemplate(nullptr);
  // The memory limit is lifted first, because otherwise its refusal could hide the answer for a
  // missing template.
  EXPECT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kNoTemplate);
}

TEST_F(StartupTest, AProjectArchiveOpensItsExtractedProjectAsATemplate) {
  auto shell = MakeShell();
  CQPCDocTemplate docTemplate;
  shell->SetDocTemplate(&docTemplate);
  shell->RegisterDocTemplates();
  {
    // The writer has its own scope and is closed before the shell reads the file: a zip's
    // directory is written at the end, so an unclosed archive could not be opened.
    qv::zip::Writer writer;
    ASSERT_TRUE(writer.Open(File("Demo.qva")));
    ASSERT_TRUE(writer.AddFile("Demo.qvp", project.GetString(), 0));
    ASSERT_TRUE(writer.Close());
  }
  EXPECT_EQ(shell->OpenProjectFile(Path("Demo.qva")), CQuorvelShell::kOpened);
  ASSERT_NE(shell->GetLastOpenedDocument(), nullptr);
  // The archive is unpacked into a folder of its own name beside it: Demo.qva gives Demo/Demo.qvp.
  // The document works on that extracted copy, not on the original project.
  EXPECT_STREQ(shell->GetLastOpenedDocument()->GetPathName(), Path("Demo/Demo.qvp"));
  EXPECT_STREQ(shell->GetLastOpenedDocument()->GetDocTypeName(), "Template");
  // An archive that gives no project opens nothing.
  std::ofstream(File("Empty.qva")) << "no zip";
  EXPECT_EQ(shell->OpenProjectFile(Path("Empty.qva")), CQuorvelShell::kRefused);
  while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
  shell->SetDocTemplate(nullptr);
}

}  // namespace

namespace {

// Adds a shell with its document template registered, for tests that call its project methods
// directly instead of going through Run.
class ProjectsTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
  }
  // The order matters: documents close while the shell and template still exist, then the shell
  // lets go of the template and is destroyed, and the base clears the application last. The loop
  // relies on each close taking its document off the project list.
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    StartupTest::TearDown();
  }
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
};

TEST_F(ProjectsTest, APageIsFoundInTheOpenProjectOfAPath) {
  ASSERT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kOpened);
  CPrjDoc* document = shell->GetLastOpenedDocument();
  const CString first = document->GetFirstPageName();
  ASSERT_FALSE(first.IsEmpty());
  // The page must be the very object the open document holds. A path that is not open gives null;
  // the search does not open it.
  EXPECT_EQ(shell->FindPageInProject(project, first), document->FindPageByName(first));
  EXPECT_EQ(shell->FindPageInProject(Path("projects/other.qvp"), first), nullptr);
  // A page the project does not have: its page list goes to qvp_error.txt.
  const fs::path previous = fs::current_path();
  // The page list is written to the current directory, so the test moves into its own folder for
  // this call. The old directory is put back before any check that could end the test.
  fs::current_path(dir.path());
  EXPECT_EQ(shell->FindPageInProject(project, "No Such Page"), nullptr);
  fs::current_path(previous);
  std::ifstream list(File("qvp_error.txt"));
  std::string line;
  std::getline(list, line);
  EXPECT_EQ(line.rfind("1) ", 0), 0u) << line;
}

TEST_F(ProjectsTest, TheThemeSetIsCopiedIntoAnotherProjectThatIsOpenedForIt) {
  // Written to disk but not opened, so the copy has to open it itself.
  const CString other = WriteDemoProject("projects/other.qvp");
  ASSERT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kOpened);
  CPrjDoc* source = shell->GetLastOpenedDocument();
  // The theme folder kept with a project must exist, or the project falls
  // back to the library's folder when it reads the record.
  const CString folder = Path("themes/Dark");
  fs::create_directories(folder.GetString());
  source->GetThemeMgr()->SetThemePath(folder);
  EXPECT_EQ(shell->CopyTheme(project, other), 0);
  CPrjDoc* destination = shell->FindOpenProject(other);
  ASSERT_NE(destination, nullptr);  // opened for the copy and left open
  EXPECT_STREQ(destination->GetThemeMgr()->GetThemePath(), folder.GetString());
  // The copied theme is only in memory so far; the flag shows that the destination still has to be
  // saved.
  EXPECT_TRUE(destination->GetModifiedFlag());
  EXPECT_EQ(shell->CopyTheme(project, Path("projects/missing.qvp")), answer::kRefused);
  // An empty path names no project: nothing is opened, no new project made.
  const size_t open = GetQuorvelApp().GetProjectList().size();
  EXPECT_EQ(shell->CopyTheme(project, CString()), answer::kRefused);
  EXPECT_EQ(shell->CopyTheme(CString(), other), answer::kRefused);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), open);
}

TEST_F(ProjectsTest, ANewPageGroupIsOfferedTheFirstFreeNumber) {
  ASSERT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kOpened);
  CPrjDoc* document = shell->GetLastOpenedDocument();
  CPageGroupList& groups = document->GetPrjData()->m_pageGroups;
  // Numbers 1, 2 and 4 are taken, so 3 is the first free one. The small g in "group 2" shows that
  // case is ignored when a number counts as used.
  for (const char* name : {"Group 1", "group 2", "Group 4"})
    groups.Add(std::make_unique<CPageGroup>())->m_strName = name;
  std::vector<std::string> offered;
  std::optional<CString> reply;
  // The prompt returns whatever reply holds at that moment, and an empty optional stands for
  // cancelling. It refers to locals of this test while the shell lives on into TearDown, so
  // nothing may ask for a name after the body ends.
  shell->SetNamePrompt([&](const CString& proposal, int mode) {
    offered.push_back(std::string(proposal.GetString()) + "/" + std::to_string(mode));
    return reply;
  });
  EXPECT_STREQ(shell->GetNewPageGroupName(document), "");  // cancelled
  // The recorded text is the proposal followed by the mode, so the name "Group 3" was offered with
  // mode 7.
  EXPECT_EQ(offered, std::vector<std::string>{"Group 3/7"});
  reply = CString("Lights");
  EXPECT_STREQ(shell->GetNewPageGroupName(document), "Lights");
  // A name in use (ignoring case) is refused with its message.
  reply = CString("group 1");
  EXPECT_STREQ(shell->GetNewPageGroupName(document), "");
  EXPECT_EQ(messages.back(), "A Group with this name already exists. Please use a different name.");
  // With 32 groups the first free name comes without a dialog.
  for (int i = 0; i < 29; ++i) groups.Add(std::make_unique<CPageGroup>())->m_strName.Format("G%d", i);
  // The 3 groups from the start and the 29 just added make 32. Names G0 to G28 use none of the
  // "Group" numbers, so Group 3 is still free; the accepted "Lights" was only returned, not added
  // to the list.
  offered.clear();
  EXPECT_STREQ(shell->GetNewPageGroupName(document), "Group 3");
  EXPECT_TRUE(offered.empty());
}

}  // namespace

namespace {

// Takes the place of the real main window and counts what the shell asks of it. Its message loop
// returns at once, so a test that needs the running program sets duringLoop, which is called from
// inside Run.
class FakeFrameHost : public qv::shell::IMainFrameHost {
 public:
  BOOL CreateMainFrame(BOOL show) override {
    ++created;
    shown = show;
    return createResult;
  }
  int RunMessageLoop() override {
    ++loops;
    if (duringLoop) duringLoop();
    return 0;
  }
  BOOL createResult = TRUE;
  std::function<void()> duringLoop;
  int created = 0;
  int loops = 0;
  BOOL shown = FALSE;
};

// The tests change DISPLAY to choose whether the shell believes it can show windows. The value is
// kept here together with whether it was set at all, since an empty value and an unset variable
// are different states to restore.
class DisplayTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    if (const char* d = std::getenv("DISPLAY")) m_display = d;
    m_hadDisplay = std::getenv("DISPLAY") != nullptr;
  }
  void TearDown() override {
    if (m_hadDisplay)
      ::setenv("DISPLAY", m_display.c_str(), 1);
    else
      ::unsetenv("DISPLAY");
    StartupTest::TearDown();
  }
  std::string m_display;
  bool m_hadDisplay = false;
};

TEST_F(DisplayTest, WithADisplayTheMainFrameIsMadeAndItsLoopRunsUnlessTheActionEndsTheProgram) {
  ::setenv("DISPLAY", ":99", 1);
  // Declared before the shells that hold its address, so it outlives them. Its counters go on from
  // one shell to the next.
  FakeFrameHost host;
  auto shell = NewShell();
  shell->SetMainFrameHost(&host);
  EXPECT_EQ(RunProgram(*shell, {"/o", project}), 0) << ErrorText();
  EXPECT_TRUE(shell->HasWindows());
  EXPECT_EQ(host.created, 1);
  EXPECT_EQ(host.loops, 1);
  // The same host is used again, so a loop count that is still 1 means this run never entered the
  // loop.
  auto ending = NewShell();
  ending->SetMainFrameHost(&host);
  ending->SetCompileDriver(std::make_unique<RecordingCompiler>(TRUE));
  EXPECT_EQ(RunProgram(*ending, {"/c", project, "/e"}), 0) << ErrorText();
  EXPECT_EQ(host.loops, 1);  // the action closed the main window
  // A main frame that cannot be made ends start-up.
  host.createResult = FALSE;
  // The project is good and the action would succeed; only the host's refusal makes this run end
  // with status 1.
  auto failing = NewShell();
  failing->SetMainFrameHost(&host);
  EXPECT_EQ(RunProgram(*failing, {"/o", project}), 1);
}

// A project opened on the command line, or later, is the project the
// commands work on; so is one opened again while it is open.
TEST_F(DisplayTest, AProjectOpenedOnTheCommandLineOrLaterIsTheActiveDocument) {
  ::setenv("DISPLAY", ":99", 1);
  FakeFrameHost host;
  auto shell = NewShell();
  shell->SetMainFrameHost(&host);
  const CString other = WriteDemoProject("projects/other.qvp");
  // An ASSERT inside the lambda leaves only the lambda, and a lambda that is never called fails
  // nothing. The flag shows that all the steps were reached.
  bool checked = false;
  // While the program runs its loop.
  host.duringLoop = [&] {
    CPrjDoc* first = shell->GetActiveDocument();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CString(first->GetProjectFilePath()), project);
    ASSERT_EQ(shell->OpenProjectFile(other), CQuorvelShell::kOpened);
    CPrjDoc* second = shell->GetActiveDocument();
    ASSERT_NE(second, first);
    EXPECT_EQ(CString(second->GetProjectFilePath()), other);
    // Opening it again makes no second document but does make the first one active again, after
    // the other project had taken its place.
    EXPECT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kAlreadyOpen);
    EXPECT_EQ(shell->GetActiveDocument(), first);
    checked = true;
  };
  ASSERT_EQ(RunProgram(*shell, {"/o", project}), 0) << ErrorText();
  EXPECT_TRUE(checked);
  while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
}

// Started with nothing to do and no main window, the program says why it
// shows none (it once said it had no windows at all).
TEST_F(DisplayTest, WithoutArgumentsOrAMainWindowTheProgramSaysWhyItShowsNone) {
  // Neither case sets a main frame host. The first has a display and so lacks only the window,
  // while the second has no display either; each needs its own explanation.
  const struct {
    const char* display;
    const char* message;
  } cases[] = {
      {":99",
       "the design program was started without its main window; it runs only the actions of its command line "
       "(/c, /s, /i, /o)"},
      {nullptr,
       "there is no display to show the design program's windows on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
       "without one it runs only the actions of its command line (/c, /s, /i, /o)"},
  };
  for (const auto& c : cases) {
    if (c.display)
      ::setenv("DISPLAY", c.display, 1);
    else
      ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    auto shell = NewShell();
    // Status 2 sets this apart from a failed action, which ends with 1. The error text of both
    // runs adds up, but neither message contains the other, so the second check cannot be met by
    // the first run.
    EXPECT_EQ(RunProgram(*shell, {}), 2);
    EXPECT_NE(ErrorText().find(c.message), std::string::npos) << ErrorText();
  }
}

TEST_F(DisplayTest, WithoutADisplayTheProgramRunsWithoutWindows) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  // A host is offered, but without a display it must not be used; the action runs and succeeds all
  // the same.
  FakeFrameHost host;
  auto shell = NewShell();
  shell->SetMainFrameHost(&host);
  shell->SetCompileDriver(std::make_unique<RecordingCompiler>(TRUE));
  EXPECT_EQ(RunProgram(*shell, {"/c", project, "/e"}), 0) << ErrorText();
  EXPECT_FALSE(shell->HasWindows());
  EXPECT_EQ(host.created, 0);
  EXPECT_EQ(host.loops, 0);
}

// A later start with windows, while the design program runs on the same
// display: its file name goes to the running program as an absolute path,
// it makes no window, saves no settings and ends with status 0; a start
// without a file name hands over an empty text.
TEST_F(DisplayTest, ALaterStartHandsItsFileToTheRunningProgramAndEnds) {
  ::setenv("DISPLAY", ":99", 1);
  std::mutex mutex;
  std::vector<std::string> received;
  // After what its listener fills, so that it stops first.
  qvui::CSingleInstance running;
  std::string error;
  // Takes the lock in the folder that NewShell gives its shells, so both starts below find a
  // program already running.
  ASSERT_EQ(running.Acquire(File("run/quorvel/"), CQuorvelShell::InstanceName(), error),
            qvui::CSingleInstance::Result::kFirst);
  ASSERT_TRUE(running.Listen(
      [&](const std::string& text) {
        std::lock_guard lock(mutex);
        received.push_back(text);
      },
      error));
  // Read as raw bytes before and after the later starts. A file that is not there reads as empty,
  // so one newly created with content would show as a change.
  auto iniText = [&] {
    std::ifstream in(std::string(Ini().GetString()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string iniBefore = iniText();
  const fs::path before = fs::current_path();
  // The file name below is relative and only resolves from the test's folder. Both runs are
  // finished and their results kept before the directory is put back, so a failing check cannot
  // leave the process elsewhere.
  fs::current_path(dir.path());
  FakeFrameHost host;
  auto later = NewShell();
  later->SetMainFrameHost(&host);
  const int status = RunProgram(*later, {"projects/demo.qvp"});
  auto bare = NewShell();
  bare->SetMainFrameHost(&host);
  const int bareStatus = RunProgram(*bare, {});
  fs::current_path(before);
  EXPECT_EQ(status, 0) << ErrorText();
  EXPECT_EQ(bareStatus, 0) << ErrorText();
  EXPECT_TRUE(later->m_bSecondInstance);
  EXPECT_EQ(host.created, 0);
  EXPECT_EQ(host.loops, 0);
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  EXPECT_EQ(iniText(), iniBefore);
  // The sender waits for the answer, which comes after the handler ran.
  std::lock_guard lock(mutex);
  // The relative argument must arrive as the full path of the project. The second entry is the
  // empty text from the start without a file.
  EXPECT_EQ(received, (std::vector<std::string>{std::string(project.GetString()), ""}));
}

// The first start takes the lock; it listens once its main window is there
// and queues what later starts hand over for the main window.
TEST_F(DisplayTest, TheFirstStartTakesTheLockAndQueuesWhatLaterStartsHandOver) {
  ::setenv("DISPLAY", ":99", 1);
  FakeFrameHost host;
  auto shell = NewShell();
  shell->SetMainFrameHost(&host);
  std::vector<CString> handedOver;
  // These checks have to run inside the loop, because the shell holds the lock and listens only
  // while the program is running.
  host.duringLoop = [&] {
    std::string error;
    qvui::CSingleInstance other;
    EXPECT_EQ(other.Acquire(File("run/quorvel/"), CQuorvelShell::InstanceName(), error),
              qvui::CSingleInstance::Result::kOther);
    // Plays the part of a later start and waits up to five seconds for the answer. The file is
    // then already in the queue, so it can be taken on the next line.
    EXPECT_TRUE(qvui::HandOverToRunningInstance(File("run/quorvel/"), CQuorvelShell::InstanceName(), "/home/u/room.qvp",
                                                std::chrono::seconds(5), error))
        << error;
    handedOver = shell->TakeHandedOverFiles();
  };
  EXPECT_EQ(RunProgram(*shell, {}), 0) << ErrorText();
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_STREQ(handedOver[0], "/home/u/room.qvp");
  // Taking the files empties the queue, so none is handed to the main window twice.
  EXPECT_TRUE(shell->TakeHandedOverFiles().empty());
  // Ended: the lock is free for the next start.
  std::string error;
  // The shell object still exists at this point, so it is the end of Run that gives up the lock,
  // not the destructor.
  qvui::CSingleInstance next;
  EXPECT_EQ(next.Acquire(File("run/quorvel/"), CQuorvelShell::InstanceName(), error),
            qvui::CSingleInstance::Result::kFirst);
}

// [Startup] SplashScreen: only a text beginning with Y or y shows the
// splash; without the key (or the file) it is shown.
TEST_F(StartupTest, TheSplashIsShownUnlessTheSettingsSayOtherwise) {
  auto shell = MakeShell();
  // An absent key and an empty value differ: the first shows the splash, the second does not.
  // "True" does not count as a yes, because it begins with T.
  const struct {
    const char* value;  // null: no key
    BOOL shown;
  } cases[] = {{nullptr, TRUE}, {"Yes", TRUE}, {"yes", TRUE}, {"Y", TRUE}, {"No", FALSE}, {"", FALSE}, {"True", FALSE}};
  for (const auto& c : cases) {
    // A null value removes the key from the section, which is how the first case gets its missing
    // key. Later cases overwrite the value of the one before.
    WritePrivateProfileString("Startup", "SplashScreen", c.value, shell->GetIniFilePath());
    EXPECT_EQ(shell->WantsSplash(), c.shown) << (c.value ? c.value : "(none)");
  }
}

}  // namespace
