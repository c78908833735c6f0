// The application object's core: open projects, the recent-file list,
// automatic saving, Close All and the wizard modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvshell/toolanswers.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;
namespace fs = std::filesystem;

// Fixture in which a test starts with one demo project on disk, not yet opened, and a shell whose
// document template is registered.
class CoreTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    project = WriteDemoProject("projects/demo.qvp");
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
  }
  // Order matters here: projects are closed while the shell and the template still exist, and the
  // loop ends because closing a document takes it off the application's list. The shell then lets
  // go of the template, a member of the fixture, before it is destroyed itself.
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  // A failed open is recorded but does not stop the test, since the fatal ASSERT macros cannot be
  // used in a function that returns a value. Callers that depend on the pointer check it
  // themselves.
  CPrjDoc* Open(const CString& path) {
    EXPECT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    return shell->GetLastOpenedDocument();
  }
  CString project;
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
};

TEST_F(CoreTest, TheActiveProjectSetsThePanelTypeAndClosingTheLastProjectClearsIt) {
  CPrjDoc* document = Open(project);
  // A different type is set first, so the QLT-5000 read back below can have come only from
  // activating the project.
  ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  shell->SetActiveDocument(document, TRUE, FALSE);
  EXPECT_EQ(shell->GetActiveDocument(), document);
  char current[100] = {};
  pnlGetCurrentPanelType(current, sizeof current);
  EXPECT_STREQ(current, "QLT-5000");
  EXPECT_EQ(shell->GetFirstOpenProject(), document);
  // Removing the project from the list does not destroy the document: the same pointer is added
  // again below, twice, and still counts once.
  shell->RemoveOpenProject(document);
  EXPECT_EQ(shell->CountOpenProjects(), 0);
  EXPECT_EQ(shell->GetActiveDocument(), nullptr);
  shell->AddOpenProject(document);
  shell->AddOpenProject(document);
  EXPECT_EQ(shell->CountOpenProjects(), 1);
}

// Each refused file fails for one reason: notes.txt exists but is neither project nor template,
// missing.qvp is not on disk, and the template whose name begins with a tilde is kept out although
// it exists.
TEST_F(CoreTest, OnlyExistingProjectsAndTemplatesEnterTheRecentFileList) {
  const CString other = WriteDemoProject("projects/other.qvp");
  std::ofstream(File("projects/notes.txt")) << "";
  fs::create_directories(File("Templates"));
  std::ofstream(File("Templates/~HMDX-10 Int.qvt")) << "";
  std::ofstream(File("Templates/mine.qvt")) << "";
  shell->AddToRecentFileList(project);
  shell->AddToRecentFileList(Path("projects/notes.txt"));
  shell->AddToRecentFileList(Path("projects/missing.qvp"));
  shell->AddToRecentFileList(Path("Templates/~HMDX-10 Int.qvt"));
  shell->AddToRecentFileList(Path("Templates/mine.qvt"));
  // The file other.qvp exists and would otherwise qualify, so its absence from the list shows that
  // opening a template, and then quiet mode, each hold an entry back. Both settings are put back
  // at once because they live outside the fixture.
  GetQuorvelApp().m_bOpeningTemplate = TRUE;
  shell->AddToRecentFileList(other);
  GetQuorvelApp().m_bOpeningTemplate = FALSE;
  SetQuietMode(1);
  shell->AddToRecentFileList(other);
  SetQuietMode(0);
  EXPECT_EQ(shell->GetRecentFiles(), (std::vector<CString>{Path("Templates/mine.qvt"), project}));
  // Written to the profile at once.
  EXPECT_STREQ(ReadRegistry(HKEY_CURRENT_USER, "Software\\Norvane\\Quorvel\\Recent File List", "File1"),
               Path("Templates/mine.qvt"));
  EXPECT_STREQ(ReadRegistry(HKEY_CURRENT_USER, "Software\\Norvane\\Quorvel\\Recent File List", "File2"), project);
  // Removing by file name or by path.
  shell->RemoveFileNameFromRecentFileList("/elsewhere/MINE.QVT");
  // The name passed differs in folder and in letter case, so the match is on the file name alone,
  // ignoring case.
  EXPECT_EQ(shell->GetRecentFiles(), std::vector<CString>{project});
  shell->RemoveFromRecentFileList(project);
  EXPECT_TRUE(shell->GetRecentFiles().empty());
  EXPECT_STREQ(ReadRegistry(HKEY_CURRENT_USER, "Software\\Norvane\\Quorvel\\Recent File List", "File1"), "");
}

TEST_F(CoreTest, TheListKeepsFiveFilesMostRecentFirst) {
  std::vector<CString> paths;
  for (int i = 0; i < 7; ++i) paths.push_back(WriteDemoProject("projects/p" + std::to_string(i) + ".qvp"));
  for (const CString& path : paths) shell->AddToRecentFileList(path);
  // After seven additions the list holds p6, p5, p4, p3, p2, with p0 and p1 pushed out. Adding p3
  // again moves it to the front instead of listing it twice.
  shell->AddToRecentFileList(paths[3]);
  EXPECT_EQ(shell->GetRecentFiles(), (std::vector<CString>{paths[3], paths[6], paths[5], paths[4], paths[2]}));
}

TEST_F(CoreTest, ARecentFileThatIsGoneIsReportedAndRemovedOnYes) {
  const CString gone = WriteDemoProject("projects/gone.qvp");
  shell->AddToRecentFileList(gone);
  fs::remove(gone.GetString());
  shell->OnOpenRecentFile(57616);
  ASSERT_EQ(messages.size(), 2u);
  // A find that starts and must match at position 0 tests for a prefix; the rest of the message is
  // left open.
  EXPECT_EQ(messages[0].rfind(std::string(gone.GetString()) + " could not be found.", 0), 0u);
  EXPECT_EQ(messages[1], "Do you want to remove a reference to a file " + std::string(gone.GetString()) +
                             " from the Most Recently Used (MRU) list?");
  EXPECT_EQ(shell->GetRecentFiles().size(), 1u);  // No (the safe answer) keeps it
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  shell->OnOpenRecentFile(57616);
  EXPECT_TRUE(shell->GetRecentFiles().empty());
  // An entry that is there opens.
  shell->AddToRecentFileList(project);
  shell->OnOpenRecentFile(57616);
  EXPECT_NE(shell->FindOpenProject(project), nullptr);
  EXPECT_STREQ(shell->GetDocumentKind(), "Project");
}

// The three holds are tried one at a time, each lifted before the next. The last call, with none
// in force, writes the backup and so proves that the holds had prevented it.
TEST_F(CoreTest, AutomaticSavingWritesTheBackupOfModifiedProjectsUnlessHeldBack) {
  CPrjDoc* document = Open(project);
  document->SetProjectModified(TRUE, FALSE);
  const std::string backup = document->GetAutoSavePath().GetString();
  shell->m_bAutoSaveSuspended = TRUE;
  shell->AutoSaveProjects();
  EXPECT_FALSE(fs::exists(backup));
  shell->m_bAutoSaveSuspended = FALSE;
  shell->m_bInteractionGuard = TRUE;
  shell->AutoSaveProjects();
  EXPECT_FALSE(fs::exists(backup));
  shell->m_bInteractionGuard = FALSE;
  {
    // The busy state lasts as long as this object, so the inner braces end it before the final
    // save.
    CBusyScope busy(CBusyScope::kBusy);
    shell->AutoSaveProjects();
  }
  EXPECT_FALSE(fs::exists(backup));
  shell->AutoSaveProjects();
  EXPECT_TRUE(fs::exists(backup)) << backup;
}

// An open that brought the project in line with its panel (here: the
// system bar and the page-group indicator a QLT-5000 project needs) has
// changed it in memory only: the automatic save has nothing to back up,
// and the project file stays as it was; a change of the designer's is
// backed up as ever.
TEST_F(CoreTest, WhatAnOpenChangedInMemoryIsNeitherSavedNorBackedUp) {
  const std::string path = File("projects/bare.qvp");
  {
    // The pages an open would add are stripped before saving, so that the open below has something
    // to change. The braces destroy this document before the shell opens the same file.
    CPrjDoc bare;
    ASSERT_TRUE(bare.NewProjectOfType(CString(path.c_str()), "QLT-5000"));
    bare.CreatePageItem("Main", FALSE);
    bare.SetFirstPage("Main");
    bare.RemoveSystemBarPages();
    while (CPrjItem* indicator = bare.FindPageGroupIndicatorPage()) bare.DeletePage(indicator, 0);
    ASSERT_TRUE(bare.OnSaveDocument(bare.GetPathName()));
  }
  const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
  CPrjDoc* document = Open(CString(path.c_str()));
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->HasSystemBarPage());
  EXPECT_TRUE(document->IsModified());
  // The modified mark alone does not call for a backup: it is set here by the open's own
  // additions, yet nothing needs saving.
  EXPECT_EQ(document->NeedsAutoSave(), 0);
  shell->AutoSaveProjects();
  EXPECT_FALSE(fs::exists(document->GetAutoSavePath().GetString()));
  EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
  document->CreatePageItem("Added", FALSE);
  document->SetProjectModified(TRUE, FALSE);
  shell->AutoSaveProjects();
  EXPECT_TRUE(fs::exists(document->GetAutoSavePath().GetString()));
  // The backup goes to a path of its own, so the project file keeps its bytes even after a real
  // change.
  EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
}

TEST_F(CoreTest, CloseAllKeepsTheProjectsModifiedMarkAndClearsTheMemoryLimit) {
  CPrjDoc* document = Open(project);
  document->SetProjectModified(TRUE, FALSE);
  shell->SetMemoryLimitReached(TRUE);
  shell->OnCloseAll();
  EXPECT_TRUE(document->GetModifiedFlag());
  EXPECT_FALSE(shell->IsMemoryLimitReached());
  EXPECT_TRUE(shell->CloseAllProjectPages(FALSE));
}

TEST_F(CoreTest, WizardModesNeedTheConfigurationToolLink) {
  EXPECT_EQ(shell->SetWizardMode(), qv::automation::answer::kRefused);
  EXPECT_EQ(shell->ClearWizardMode(), qv::automation::answer::kRefused);
  EXPECT_FALSE(GetQuorvelApp().IsWizardMode());
  // Embedded mode, unlike wizard mode, is accepted without the link and shows in the application
  // object as well.
  shell->SetWizardEmbeddedMode(TRUE);
  EXPECT_TRUE(shell->IsWizardEmbeddedMode());
  EXPECT_TRUE(GetQuorvelApp().IsEmbedded());
  shell->SetWizardEmbeddedMode(FALSE);
  EXPECT_FALSE(GetQuorvelApp().IsEmbedded());
}

// Opening a Kelvo Graphics project removes the companion folder an earlier
// compile left beside it; another project's folder of that name stays.
TEST_F(CoreTest, OpeningAKelvoGraphicsProjectRemovesItsLeftCompanionFolder) {
  // The project is written with the theme the shell has installed.
  shell->GetProjectContext().themes.installed = [] {
    return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
  };
  // PELIX-UI is the Kelvo Graphics case and QLT-5000 the counter-case; each gets its own folder,
  // so the equally named projects and companions stay apart.
  for (const char* panel : {"PELIX-UI", "QLT-5000"}) {
    SCOPED_TRACE(panel);
    const std::string path = File(std::string("projects/") + panel + "/Rich.qvp");
    fs::create_directories(fs::path(path).parent_path());
    {
      CPrjDoc rich;
      // The context has to be set before the project is created, or the new document would not see
      // the theme list supplied above.
      rich.UseProjectContext(&shell->GetProjectContext());
      ASSERT_TRUE(rich.NewProjectOfType(CString(path.c_str()), panel));
      rich.CreatePageItem("Main", FALSE);
      rich.SetFirstPage("Main");
      ASSERT_TRUE(rich.OnSaveDocument(rich.GetPathName()));
    }
    const fs::path companion = fs::path(path).parent_path() / "Rich.zkge";
    fs::create_directories(companion);
    // Files are put inside so that the removal has to cope with a folder that is not empty.
    std::ofstream(companion / "Rich_Main_Lamp.ced") << "old";
    std::ofstream(companion / "Rich.zkgd") << "old";
    CPrjDoc* document = Open(CString(path.c_str()));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(fs::exists(companion), std::string(panel) != "PELIX-UI");
    document->OnCloseDocument();
  }
}

}  // namespace
