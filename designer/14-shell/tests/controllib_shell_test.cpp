// The application's control library: its default folders and its load,
// which brings the shipped controls into the system folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvcontrollib/flashctrlmgr.h"
#include "qvcontrollib/pivrapkgmgr.h"
#include "qvcore/paths.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/script.h"
#include "qvsettings/settings_folder.h"
#include "qvshell/shell.h"
#include "qvtest/testsupport.h"
#include "qvprogress/progresswnd.h"
#include "qvzip/zip.h"
#include "shell_test_support.h"

namespace fs = std::filesystem;

namespace {

class ControlLibraryShellTest : public shelltest::ShellTest {};

TEST_F(ControlLibraryShellTest, WithoutInstalledFoldersTheLibraryLivesWithTheSettings) {
  auto shell = MakeShell();
  EXPECT_EQ(shell->GetControlLibraryFolder(0), Path("settings") + "/Pelix/SysCtrls");
  EXPECT_EQ(shell->GetControlLibraryFolder(1), Path("settings") + "/Pelix/UserCtrls");
  EXPECT_EQ(shell->GetControlLibraryFolder(2), Path("cache") + "/Pelix/Temp");
  EXPECT_EQ(shell->GetControlLibraryFolder(3), Path("settings") + "/Pelix/UserThemes");
  EXPECT_EQ(shell->GetControlLibraryFolder(4), "");
}

TEST_F(ControlLibraryShellTest, LoadingBringsTheShippedControlsAndReportsABadPackage) {
  auto shell = MakeShell();
  const CString system = shell->GetControlLibraryFolder(0);
  fs::create_directories(qv::NativePath(system));
  qvtest::WriteFileBytes(qv::NativePath(system + "/Broken.pkxc"), qvtest::Bytes("'not a package'"));
  shell->LoadControlLibrary();
  CFlashCtrlMgr& library = shell->GetFlashCtrlMgr();
  EXPECT_NE(library.GetControlByName("Button"), nullptr);
  EXPECT_NE(library.GetControlByName("Subpage Reference"), nullptr);
  EXPECT_TRUE(fs::is_regular_file(qv::NativePath(system + "/controls/Button_Normal.png")));
  ASSERT_NE(library.FindThemeByName("Carbon.xml"), nullptr);
  // The help ids of the descriptions reach the application.
  bool button = false;
  for (const ControlHelpIDs& id : shell->GetControlHelpTable()) button |= id.strControlName == "Button";
  EXPECT_TRUE(button);
  const std::vector<CString>& lines = shell->Output().GetLines();
  ASSERT_EQ(lines.size(), 1u);
  const CString expected = "WARNING! The package " + system + "/Broken.pkxc cannot be unpacked and was skipped: ";
  EXPECT_EQ(lines[0].Left(expected.GetLength()), expected);
}

// The installed Kelvo Graphics controls the projects are checked against
// are the library in the system folder, at the version its manifest
// names, read again with the library; without a manifest none are
// installed. The player is the program's own container.
TEST_F(ControlLibraryShellTest, TheProjectsKnowTheInstalledControlsByTheLibrarysManifest) {
  auto shell = MakeShell();
  shell->LoadControlLibrary();
  const qv::document::InstalledKelvoControls& installed = shell->GetProjectContext().kelvoControls;
  EXPECT_TRUE(installed.known);
  EXPECT_TRUE(installed.playerInstalled);
  EXPECT_TRUE(installed.controlsInstalled);
  EXPECT_EQ(installed.version, "2.12.16.00");
  EXPECT_FALSE(installed.ignoreVersion);
  const fs::path manifest = qv::NativePath(shell->GetControlLibraryFolder(0) + "/Controls/LibraryManifest.xml");
  const std::vector<BYTE> bytes = qvtest::ReadFileBytes(manifest.string());
  std::string text(bytes.begin(), bytes.end());
  const size_t at = text.find("version=\"2.12.16.00\"");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 20, "version=\"2.12.15.99\"");
  qvtest::WriteFileBytes(manifest.string(), std::vector<BYTE>(text.begin(), text.end()));
  shell->ReloadControlLibrary();
  EXPECT_EQ(shell->GetProjectContext().kelvoControls.version, "2.12.15.99");
  fs::remove(manifest);
  shell->ReloadControlLibrary();
  EXPECT_FALSE(shell->GetProjectContext().kelvoControls.controlsInstalled);
  EXPECT_EQ(shell->GetProjectContext().kelvoControls.version, "");
}

// The start-up's library load over files that once stopped every start:
// a folder named like a description, a description nested 40000 deep,
// three hundred damaged ones, a scripted-control package whose manifest
// is nested as deep. The load ends, the shipped controls and the good
// package are there, nothing is asked, and the message log has one line
// for the descriptions and one for the packages.
TEST_F(ControlLibraryShellTest, TheStartUpLoadSkipsDamagedFilesWithOneLineEach) {
  auto shell = MakeShell();
  const CString system = shell->GetControlLibraryFolder(0);
  const fs::path controls = qv::NativePath(system + "/controls");
  fs::create_directories(controls / "Folder.xml");
  std::string deep = "<root>";
  for (int i = 0; i < 40000; ++i) deep += "<a>";
  qvtest::WriteFileBytes((controls / "Deep.xml").string(), std::vector<BYTE>(deep.begin(), deep.end()));
  for (int i = 0; i < 300; ++i)
    qvtest::WriteFileBytes((controls / ("Worn" + std::to_string(100 + i) + ".xml")).string(),
                           qvtest::Bytes("'<root><a></root>'"));
  const fs::path pivra = qv::NativePath(shell->GetPivraPackagesFolder());
  fs::create_directories(pivra);
  {
    std::string manifest = "<Manifest><Control Name=\"Deep\">";
    for (int i = 0; i < 40000; ++i) manifest += "<Availability>";
    qv::zip::Writer writer;
    ASSERT_TRUE(writer.Open((pivra / "Deep.zip").string()));
    ASSERT_TRUE(writer.AddBytes("Manifest.xml", manifest.data(), manifest.size(), 1767225600));
    ASSERT_TRUE(writer.Close());
  }
  messages.clear();
  shell->LoadControlLibrary();
  shell->LoadPivraPackages();
  EXPECT_TRUE(messages.empty());
  EXPECT_NE(shell->GetFlashCtrlMgr().GetControlByName("Button"), nullptr);
  ASSERT_EQ(shell->GetPivraPkgMgr().GetPackages().size(), 1u);
  EXPECT_EQ(shell->GetPivraPkgMgr().GetPackages()[0].m_strControlName, "LevelMeter");
  const std::vector<CString>& lines = shell->Output().GetLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Find("WARNING! 302 control descriptions cannot be read and were skipped: " + system +
                          "/controls/Deep.xml nests deeper than 256 elements at line 1; " + system +
                          "/controls/Folder.xml is no file; " + system + "/controls/Worn100.xml is no well-formed XML"),
            0)
      << lines[0].GetString();
  EXPECT_GE(lines[0].Find("; and 297 more."), 0) << lines[0].GetString();
  EXPECT_EQ(lines[1], "WARNING! 1 scripted-control package cannot be read and was skipped: " +
                          CString((pivra / "Deep.zip").string().c_str()) +
                          ": Failed to load file (its manifest nests deeper than 256 elements at line 1).");
  // The files are left as they were.
  EXPECT_TRUE(fs::is_directory(controls / "Folder.xml"));
  EXPECT_EQ(fs::file_size(controls / "Deep.xml"), deep.size());
}

TEST_F(ControlLibraryShellTest, ThePackagesOfScriptedControlsLiveWithTheSettingsAndTheShippedOneIsListed) {
  auto shell = MakeShell();
  const CString folder = Path("settings") + "/Pelix/Pivra";
  EXPECT_EQ(shell->GetPivraPackagesFolder(), folder);
  shell->LoadPivraPackages();
  CPivraPkgMgr& packages = shell->GetPivraPkgMgr();
  EXPECT_EQ(packages.GetInstalledFolder(), folder);
  EXPECT_TRUE(fs::is_regular_file(qv::NativePath(folder + "/LevelMeter.zip")));
  ASSERT_EQ(packages.GetPackages().size(), 1u);
  EXPECT_EQ(packages.GetPackages()[0].m_strControlName, "LevelMeter");
  // Controls read into the shell's projects look their packages up in
  // this list.
  EXPECT_EQ(shell->GetProjectContext().scriptPackages, &packages);
  EXPECT_TRUE(shell->Output().GetLines().empty());
  // The settings' system folder, where it exists, is the package folder.
  const CString system = Path("system-pivra");
  fs::create_directories(qv::NativePath(system));
  ASSERT_NE(shell->GetAppSettings(), nullptr);
  shell->GetAppSettings()->GetSettingValues().m_strSystemPivra = system;
  EXPECT_EQ(shell->GetPivraPackagesFolder(), system);
}

TEST_F(ControlLibraryShellTest, AProjectWhoseScriptedControlHasNoInstalledPackageOpensWithAWarning) {
  const std::string path = File("projects/dials.qvp");
  fs::create_directories(fs::path(path).parent_path());
  {
    CPrjDoc made;
    ASSERT_TRUE(made.NewProjectOfType(CString(path.c_str()), qv::demo::kDemoPanelType));
    CPrjItem* page = made.CreatePageItem("Main", FALSE);
    ASSERT_NE(page, nullptr);
    CPivraPkgInfo missing;
    missing.m_strPackageName = "Dials.zip";
    missing.m_strControlName = "Dial";
    auto* dial = new CScript(CRect(10, 10, 90, 60), TRUE, &missing);
    dial->SetPageItem(page);
    ASSERT_EQ(page->AddObject(dial), 1);
    dial->SetDefaultProperties();
    ASSERT_TRUE(made.OnSaveDocument(made.GetPathName()));
  }
  auto shell = MakeShell();
  CQPCDocTemplate docTemplate;
  shell->SetDocTemplate(&docTemplate);
  shell->RegisterDocTemplates();
  shell->LoadPivraPackages();
  ASSERT_EQ(shell->OpenProjectFile(CString(path.c_str())), CQuorvelShell::kOpened);
  EXPECT_EQ(shell->Output().GetLines(),
            (std::vector<CString>{"WARNING! The package \"Dials.zip\" of the scripted control \"Dial\" is not "
                                  "installed: the control runs no design script."}));
  while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
  shell->SetDocTemplate(nullptr);
}

// The active project's data-source controls unloaded from the library:
// the project's progress window says so and steps once for each category
// and twice more, and closes again; a window shown already is kept.
TEST_F(ControlLibraryShellTest, UnloadingDataSourceControlsStepsTheActiveProjectsProgressWindow) {
  auto shell = MakeShell();
  CQPCDocTemplate docTemplate;
  shell->SetDocTemplate(&docTemplate);
  shell->RegisterDocTemplates();
  shell->LoadControlLibrary();
  const std::string path = File("projects/room.qvp");
  fs::create_directories(fs::path(path).parent_path());
  {
    CPrjDoc made;
    ASSERT_TRUE(made.NewProjectOfType(CString(path.c_str()), qv::demo::kDemoPanelType));
    ASSERT_TRUE(made.OnSaveDocument(made.GetPathName()));
  }
  ASSERT_EQ(shell->OpenProjectFile(CString(path.c_str())), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  struct Seen {
    std::vector<std::string> texts;
    int steps = 0;
  } seen;
  class Watch : public qv::IProgressWndView {
   public:
    explicit Watch(Seen& seen) : m_seen(seen) {}
    void Changed(const CProgressWnd& state) override {
      if (m_seen.texts.empty() || m_seen.texts.back() != state.GetText()) m_seen.texts.push_back(state.GetText());
      m_seen.steps = state.GetPos();
    }

   private:
    Seen& m_seen;
  };
  shell->GetProjectContext().progressViews = [&seen](CProgressWnd&) { return std::make_unique<Watch>(seen); };
  CFlashCtrlMgr& library = shell->GetFlashCtrlMgr();
  library.AddCategory("DSP2-[Mixer] Hall", 2);
  const int categories = library.GetCategoryCount();
  EXPECT_EQ(library.UnloadDspControls("DSP"), 1);
  EXPECT_EQ(library.GetCategoryIndex("DSP2-[Mixer] Hall"), -1);
  EXPECT_NE(std::find(seen.texts.begin(), seen.texts.end(), "Unloading DSP Controls. Please wait..."),
            seen.texts.end());
  EXPECT_EQ(seen.steps, 1 + categories + 1);  // the window's first step, then the walk's
  EXPECT_FALSE(project->IsProgressShown());
  // A window the project shows already is used and left open.
  project->ShowProgress(10, 0);
  library.AddCategory("DSP3-[Mixer] Stage", 3);
  EXPECT_EQ(library.UnloadDspControls("DSP"), 1);
  EXPECT_TRUE(project->IsProgressShown());
  project->CloseCompileProgress();
  shell->GetProjectContext().progressViews = {};
  while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
  shell->SetDocTemplate(nullptr);
}

}  // namespace
