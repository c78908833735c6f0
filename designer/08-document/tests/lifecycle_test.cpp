// New projects, closing with the save question, the first-page rule and
// Save As with the conversion of the copy.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "qvdemoproject/demoproject.h"
#include "document_test_support.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/doctemplate.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvstorage/storage.h"

using namespace doctest;
namespace fs = std::filesystem;

namespace {

class LifecycleTest : public DocumentTest {
 protected:
  CPrjDoc* OpenSavedDemo(const std::string& name, const char* panel = "DOC-KEYS") {
    {
      auto document = NewProject(name, panel);
      qv::demo::BuildDemoProject(*document);
      EXPECT_TRUE(document->OnSaveDocument(CString(File(name).c_str())));
    }
    return qv::document::OpenProjectFile(GetQuorvelApp(), CString(File(name).c_str()));
  }
};

TEST_F(LifecycleTest, ANewProjectTakesThePanelsSizeKeysAndTheDefaults) {
  const CString ini = GetQuorvelApp().GetIniFilePath();
  qv::WriteProfileText(ini, "ProjectDefaults", "Width", "100");
  qv::WriteProfileText(ini, "ProjectDefaults", "TargetName", "DOC-PADS");
  qv::WriteProfileText(ini, "ProjectDefaults", "GridPixelsX", "8");
  auto document = NewProject("New.qvp", "DOC-KEYS");
  EXPECT_EQ(document->GetPanelType(), "DOC-KEYS");
  EXPECT_EQ(document->GetPrjData()->m_nPageWidth, 800);
  EXPECT_EQ(document->GetPrjData()->m_nPageHeight, 600);
  EXPECT_EQ(document->GetPrjData()->m_nGridX, 8);
  EXPECT_EQ(document->GetPrjData()->m_strResolution, "800x600");
  EXPECT_EQ(document->GetPrjData()->m_hardKeys.size(), 2u);  // the panel's keys per page
  EXPECT_EQ(document->GetFileVersion(), 6200);
  EXPECT_FALSE(fs::exists(File("New.qvp")));  // nothing is written before the first save
  // Without keys per page the project takes the panel's maximum.
  auto c12 = NewProject("C12.qvp", "DOC-C12");
  EXPECT_EQ(c12->GetPrjData()->m_hardKeys.size(), 2u);
  // The defaults alone: the panel of the defaults, the size of the given panel.
  CPrjDoc defaults;
  defaults.ApplyProjectDefaults("DOC-KEYS");
  EXPECT_EQ(defaults.GetPanelType(), "DOC-PADS");
  EXPECT_EQ(defaults.GetPrjData()->m_nPageWidth, 800);
}

TEST_F(LifecycleTest, ANewDocumentHasItsInitialValues) {
  CPrjDoc document;
  EXPECT_EQ(document.GetPanelType(), "");
  EXPECT_EQ(document.GetFirstPageName(), "");
  EXPECT_EQ(document.m_strRemapFile, "");
  EXPECT_EQ(document.m_bReleaseOutput, 1);
  EXPECT_EQ(document.m_bCompileLog, 1);
  EXPECT_FALSE(document.IsKelvoGraphicsProject());
  EXPECT_TRUE(document.GetProjectThemes().empty());
  EXPECT_NE(document.GetLogicGroup(), nullptr);
  EXPECT_NE(document.GetThemeMgr(), nullptr);
  EXPECT_TRUE(document.OnNewDocument());
  ASSERT_NE(document.GetRootStorage(), nullptr);
  EXPECT_TRUE(document.GetRootStorage()->IsTemporary());
  // A panel that lists no object types supports none.
  document.SetPanelType("DOC-ALONE");
  EXPECT_EQ(document.IsObjectTypeSupported(5), 0);
  document.SetPanelType("QV-3500");
  EXPECT_EQ(document.IsObjectTypeSupported(5), 1);
}

// A new project made without its dialog takes the path of a project that
// is open: that project's changes are not dropped unasked.
TEST_F(LifecycleTest, ANewProjectOnTheOpenProjectsPathAsksForItsChangesFirst) {
  const CString ini = GetQuorvelApp().GetIniFilePath();
  qv::WriteProfileText(ini, "Folders", "Projects", CString(dir.path().c_str()));
  GetQuorvelApp().m_bSuppressNewProjectDialog = TRUE;
  CPrjDoc* first = docTemplate.OpenProjectDocument(CString(), TRUE, "DOC-KEYS", TRUE);
  ASSERT_NE(first, nullptr);
  first->CreatePageItem("Main", FALSE);
  ASSERT_TRUE(first->OnSaveDocument(first->GetPathName()));
  const std::vector<BYTE> saved = qvtest::ReadFileBytes(File("DOC-KEYS.qvp"));
  first->CreatePageItem("Unsaved", FALSE);
  first->SetProjectModified(TRUE, FALSE);
  // Cancel: no new project, the open one keeps its changes.
  EXPECT_EQ(docTemplate.OpenProjectDocument(CString(), TRUE, "DOC-KEYS", TRUE), nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Do you want to save the changes you made to project " + File("DOC-KEYS.qvp") + " ?");
  ASSERT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_TRUE(first->IsModified());
  EXPECT_NE(first->FindPageByName("Unsaved"), nullptr);
  // Yes: saved, then replaced by the new project.
  answer = [](const qv::ui::MessageBoxRequest& r) { return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES : IDOK; };
  CPrjDoc* second = docTemplate.OpenProjectDocument(CString(), TRUE, "DOC-KEYS", TRUE);
  GetQuorvelApp().m_bSuppressNewProjectDialog = FALSE;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  // The changes were written before the new project took the path.
  EXPECT_FALSE(qvtest::ReadFileBytes(File("DOC-KEYS.qvp")) == saved);
}

// Two projects of two owners: each line reaches the message log of its own
// project's owner as it comes; without one it stays in the project's log.
TEST_F(LifecycleTest, TheProjectsLogLinesReachTheirOwnersMessageLogAsTheyCome) {
  std::vector<std::string> shown, otherShown;
  qv::document::ProjectContext owner, otherOwner;
  owner.messageLog = [&](const CString& line) { shown.push_back(line.GetString()); };
  otherOwner.messageLog = [&](const CString& line) { otherShown.push_back(line.GetString()); };
  CPrjDoc document, other;
  document.UseProjectContext(&owner);
  other.UseProjectContext(&otherOwner);
  document.LogMessage("Warning! Object is invalid -Clock");
  other.LogMessage("the other's");
  document.LogMessage("second");
  owner.messageLog = {};
  document.LogMessage("unseen");
  EXPECT_EQ(shown, (std::vector<std::string>{"Warning! Object is invalid -Clock", "second"}));
  EXPECT_EQ(otherShown, (std::vector<std::string>{"the other's"}));
  EXPECT_EQ(document.GetLog().size(), 3u);
  EXPECT_EQ(other.GetLog().size(), 1u);
}

TEST_F(LifecycleTest, ClosingAsksOnlyForAModifiedProject) {
  const std::string path = File("Close.qvp");
  CPrjDoc* document = OpenSavedDemo("Close.qvp");
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->OnFileClose());
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());

  document = qv::document::OpenProjectFile(GetQuorvelApp(), CString(path.c_str()));
  document->CreatePageItem("More", FALSE);
  document->SetProjectModified(TRUE, FALSE);
  // Cancel (the safe answer of a box nobody sees) keeps the project open.
  EXPECT_FALSE(document->OnFileClose());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Do you want to save the changes you made to project " + path + " ?");
  EXPECT_EQ(styles[0] & MB_TYPEMASK, MB_YESNOCANCEL);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  // Yes with a save that fails keeps it open with its changes.
  answer = [](const qv::ui::MessageBoxRequest& r) { return (r.style & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES : IDOK; };
  qv::SetCommitFaultHook([](qv::CommitStep s) { return s == qv::CommitStep::kWrite ? ENOSPC : 0; });
  EXPECT_FALSE(document->OnFileClose());
  qv::SetCommitFaultHook({});
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  // No closes and drops the changes.
  const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_TRUE(document->OnFileClose());
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  EXPECT_TRUE(qvtest::ReadFileBytes(path) == before);
}

TEST_F(LifecycleTest, AModifiedTemplateClosesWithoutAsking) {
  CPrjDoc* document = OpenSavedDemo("Close.qvp");
  ASSERT_NE(document, nullptr);
  document->SetDocTypeName("Template");
  document->SetProjectModified(TRUE, FALSE);
  EXPECT_TRUE(document->OnFileClose());
  EXPECT_TRUE(messages.empty());
}

// The first-page question is the dialog of the project's own owner (its
// frame); a project whose owner has none asks through the message box.
TEST_F(LifecycleTest, TheFirstPageQuestionIsTheDialogOfTheProjectsOwner) {
  auto mine = NewProject("Mine.qvp", "QV-3500");
  auto theirs = NewProject("Theirs.qvp", "QV-3500");
  qv::document::ProjectContext theirOwner;
  theirs->UseProjectContext(&theirOwner);
  int asked = 0;
  context.markPageAsFirst = [&] { return ++asked, IDCANCEL; };
  for (CPrjDoc* document : {mine.get(), theirs.get()}) {
    document->CreatePageItem("One", FALSE);
    document->CreatePageItem("Two", FALSE);
  }
  EXPECT_FALSE(mine->CanCloseProjectFrame());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(theirs->CanCloseProjectFrame());
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("No Page Marked As First", 0), 0u);
  context.markPageAsFirst = [&] { return ++asked, IDOK; };
  EXPECT_TRUE(mine->CanCloseProjectFrame());
  EXPECT_EQ(mine->GetFirstPageName(), "One");
}

TEST_F(LifecycleTest, TheProjectFrameAsksForAFirstPageWhenSeveralCouldBeIt) {
  auto document = NewProject("First.qvp", "QV-3500");
  document->CreatePageItem("One", FALSE);
  document->CreatePageItem("Two", FALSE);
  EXPECT_FALSE(document->CanCloseProjectFrame());  // Cancel goes back
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("No Page Marked As First", 0), 0u);
  EXPECT_EQ(document->GetFirstPageName(), "");
  answer = [](const qv::ui::MessageBoxRequest& r) { return (r.style & MB_TYPEMASK) == MB_OKCANCEL ? IDOK : IDNO; };
  EXPECT_TRUE(document->CanCloseProjectFrame());
  EXPECT_EQ(document->GetFirstPageName(), "One");
  // A project whose only compiled page is a subpage gets no first page and no question.
  messages.clear();
  auto subpages = NewProject("Sub.qvp", "QV-3500");
  subpages->CreatePageItem("Sub", TRUE);
  EXPECT_EQ(subpages->CheckFirstPage(), 1);
  EXPECT_EQ(subpages->GetFirstPageName(), "");
  EXPECT_TRUE(messages.empty());
}

TEST_F(LifecycleTest, SaveAsOfTheSamePanelOpensTheCopyAndCarriesTheCompiledFile) {
  CPrjDoc* source = OpenSavedDemo("Src.qvp");
  ASSERT_NE(source, nullptr);
  qvtest::WriteFileBytes(File("Src.QVZ"), qvtest::Bytes("'compiled'"));
  const std::vector<BYTE> sourceBytes = qvtest::ReadFileBytes(File("Src.qvp"));
  CPrjDoc::SaveAsRequest request;
  request.newPath = CString(File("Copy.qvp").c_str());
  source->OnFileSaveAs(&request);
  CPrjDoc* copy = source->GetSaveAsResult();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->GetPathName(), request.newPath);
  EXPECT_EQ(source->GetPathName(), CString(File("Src.qvp").c_str()));
  EXPECT_EQ(copy->GetPageCount(), source->GetPageCount());
  EXPECT_EQ(qvtest::ReadFileBytes(File("Copy.QVZ")), qvtest::Bytes("'compiled'"));
  EXPECT_TRUE(qvtest::ReadFileBytes(File("Src.qvp")) == sourceBytes);
  EXPECT_EQ(source->GetPrjData()->m_strWebText[0], request.newPath);
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(LifecycleTest, ACompiledFileThatCannotBeCopiedLeavesNoPartOfItBehind) {
  CPrjDoc* source = OpenSavedDemo("Src.qvp");
  ASSERT_NE(source, nullptr);
  qvtest::WriteFileBytes(File("Src.QVZ"), std::vector<BYTE>(4 << 20, 0x5A));
  // Files may grow to 1 MB only: the project is written, its compiled file is not.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 1 << 20;
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int result =
      source->SaveAsPanel(source->GetPathName(), CString(File("Copy.qvp").c_str()), "DOC-KEYS", "DOC-KEYS");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(fs::exists(File("Copy.qvp")));
  EXPECT_FALSE(fs::exists(File("Copy.QVZ")));
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
}

TEST_F(LifecycleTest, SaveAsAnotherPanelConvertsAndSavesTheCopy) {
  CPrjDoc* source = OpenSavedDemo("Src.qvp");
  ASSERT_NE(source, nullptr);
  const std::vector<BYTE> sourceBytes = qvtest::ReadFileBytes(File("Src.qvp"));
  const CString target(File("Small.qvp").c_str());
  EXPECT_EQ(source->SaveAsPanel(source->GetPathName(), target, "DOC-KEYS", "QV-3500"), 1);
  CPrjDoc* copy = qv::document::FindOpenProject(GetQuorvelApp(), target);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPanelType(), "QV-3500");
  EXPECT_EQ(copy->GetPrjData()->m_nPageWidth, 640);
  EXPECT_TRUE(copy->GetPrjData()->m_hardKeys.empty());
  EXPECT_FALSE(copy->IsModified());
  EXPECT_TRUE(qvtest::ReadFileBytes(File("Src.qvp")) == sourceBytes);
  EXPECT_EQ(source->GetPanelType(), "DOC-KEYS");
  // The copy lost what the panel cannot show, and the designer was told:
  // the volume popup (the panel has no popup windows) and the media page's
  // embedded application and widget records (it has neither).
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0],
            "The following objects and features are not supported by the target panel type and were not "
            "converted:\nObjects:\nPopup Windows\nEmbedded Apps\nWidget\nFeatures:\n");
  // What is on disk is the converted project, which an open keeps whole.
  copy->OnCloseDocument();
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), target);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetPanelType(), "QV-3500");
  // Five pages, the media page, the rooms page and its subpage, less the
  // volume popup.
  EXPECT_EQ(reopened->GetPageCount(), 7);
  EXPECT_EQ(reopened->FindPageByName("Volume Popup"), nullptr);
  EXPECT_EQ(reopened->GetUnsupportedObjects().GetSize(), 0);
  EXPECT_FALSE(reopened->GetPanelFeatureChanges().changed);
  EXPECT_FALSE(reopened->IsModified());
  EXPECT_EQ(reopened->GetPrjData()->m_embedApps.GetCount(), 0);
  EXPECT_EQ(reopened->GetPrjData()->m_widgets.GetCount(), 0);
}

TEST_F(LifecycleTest, SaveAsAnotherPanelKeepsTheHardKeyLabelsAndTheStringListOnce) {
  CPrjDoc* source = OpenSavedDemo("Src.qvp");
  ASSERT_NE(source, nullptr);
  CPrjData& data = *source->GetPrjData();
  data.m_hardKeyLabels.RemoveAll();
  data.m_hardKeyJumps.RemoveAll();
  data.m_stringList.RemoveAll();
  data.m_hardKeyLabels.Add("Vol+");
  data.m_hardKeyLabels.Add("Vol-");
  data.m_hardKeyJumps.Add("Main");
  data.m_stringList.Add("one");
  const CString target(File("Lists.qvp").c_str());
  ASSERT_EQ(source->SaveAsPanel(source->GetPathName(), target, "DOC-KEYS", "QV-3500"), 1);
  CPrjDoc* copy = qv::document::FindOpenProject(GetQuorvelApp(), target);
  ASSERT_NE(copy, nullptr);
  for (CPrjDoc* document : {copy, static_cast<CPrjDoc*>(nullptr)}) {
    if (!document) {  // and what the converted copy saved
      copy->OnCloseDocument();
      document = qv::document::OpenProjectFile(GetQuorvelApp(), target);
      ASSERT_NE(document, nullptr);
    }
    const CPrjData& converted = *document->GetPrjData();
    EXPECT_EQ(converted.m_hardKeyLabels.vector(), (std::vector<CString>{"Vol+", "Vol-"}));
    EXPECT_EQ(converted.m_hardKeyJumps.vector(), (std::vector<CString>{"Main"}));
    EXPECT_EQ(converted.m_stringList.vector(), (std::vector<CString>{"one"}));
  }
  // Onto the project's own file the lists stay single too.
  CPrjDoc* own = qv::document::FindOpenProject(GetQuorvelApp(), target);
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->SaveAsPanel(target, target, "QV-3500", "DOC-KEYS"), 1);
  CPrjDoc* back = qv::document::FindOpenProject(GetQuorvelApp(), target);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetPrjData()->m_hardKeyLabels.vector(), (std::vector<CString>{"Vol+", "Vol-"}));
  EXPECT_EQ(back->GetPrjData()->m_stringList.vector(), (std::vector<CString>{"one"}));
}

TEST_F(LifecycleTest, SaveAsRefusalsWriteNothing) {
  CPrjDoc* source = OpenSavedDemo("Src.qvp");
  ASSERT_NE(source, nullptr);
  const CString target(File("Alone.qvp").c_str());
  EXPECT_EQ(source->SaveAsPanel(source->GetPathName(), target, "DOC-KEYS", "DOC-ALONE"), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Quorvel cannot convert this project to panel type DOC-ALONE.");
  EXPECT_FALSE(fs::exists(File("Alone.qvp")));
  // Into the folder of temporary files.
  const char* saved = std::getenv("TMPDIR");
  const std::string savedTmp = saved ? saved : "";
  fs::create_directories(File("tmp/deep"));
  ::setenv("TMPDIR", File("tmp/").c_str(), 1);
  EXPECT_EQ(source->SaveAsPanel(source->GetPathName(), CString(File("tmp/deep/T.qvp").c_str()), "DOC-KEYS", "DOC-KEYS"),
            0);
  EXPECT_FALSE(fs::exists(File("tmp/deep/T.qvp")));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].rfind("Could not save the project to the directory designated for Windows temporary files:", 0),
            0u);
  // A folder that only starts like it is not inside it.
  fs::create_directories(File("tmpx"));
  EXPECT_EQ(source->SaveAsPanel(source->GetPathName(), CString(File("tmpx/T.qvp").c_str()), "DOC-KEYS", "DOC-KEYS"), 1);
  if (saved)
    ::setenv("TMPDIR", savedTmp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

TEST_F(LifecycleTest, ASaveAsWhoseConvertedCopyCannotBeSavedFails) {
  CPrjDoc* source = OpenSavedDemo("Src.qvp");
  ASSERT_NE(source, nullptr);
  int commits = 0;
  // The copy is written (two commits: the new file and its content), then
  // every later save of the conversion fails.
  qv::SetCommitFaultHook([&commits](qv::CommitStep s) {
    if (s == qv::CommitStep::kCreateTemp) ++commits;
    return commits > 2 && s == qv::CommitStep::kWrite ? ENOSPC : 0;
  });
  EXPECT_EQ(source->SaveAsPanel(source->GetPathName(), CString(File("Conv.qvp").c_str()), "DOC-KEYS", "QV-3500"), 0);
  qv::SetCommitFaultHook({});
  ASSERT_FALSE(messages.empty());
  // The conversion tells first what the smaller panel cannot show.
  EXPECT_EQ(messages[0].rfind("The following objects and features are not supported", 0), 0u) << messages[0];
  EXPECT_EQ(messages.back().rfind("The project could not be saved to", 0), 0u) << messages.back();
}

TEST_F(LifecycleTest, SaveAsOntoTheProjectsOwnFileForAnotherPanelReopensIt) {
  CPrjDoc* source = OpenSavedDemo("Own.qvp");
  ASSERT_NE(source, nullptr);
  const CString path = source->GetPathName();
  EXPECT_EQ(source->SaveAsPanel(path, path, "DOC-KEYS", "QV-3500"), 1);
  ASSERT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  CPrjDoc* converted = qv::document::FindOpenProject(GetQuorvelApp(), path);
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->GetPanelType(), "QV-3500");
  converted->OnCloseDocument();
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), path);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetPanelType(), "QV-3500");
}

TEST_F(LifecycleTest, TheDocumentTemplateNamesNewProjectsAndReplacesOlderOnesOnlyWhenWritten) {
  const CString ini = GetQuorvelApp().GetIniFilePath();
  qv::WriteProfileText(ini, "Folders", "Projects", CString(dir.path().c_str()));
  // An older project of that name with its compiled file.
  qvtest::WriteFileBytes(File("DOC-KEYS.qvp"), qvtest::Bytes("'older project'"));
  qvtest::WriteFileBytes(File("DOC-KEYS.hex"), qvtest::Bytes("'older output'"));
  GetQuorvelApp().m_bSuppressNewProjectDialog = TRUE;
  CPrjDoc* document = docTemplate.OpenProjectDocument(CString(), TRUE, "DOC-KEYS", TRUE);
  GetQuorvelApp().m_bSuppressNewProjectDialog = FALSE;
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetPathName(), CString(File("DOC-KEYS.qvp").c_str()));
  EXPECT_EQ(qv::GetProfileText(ini, "ProjectDefaults", "TargetName"), "DOC-KEYS");
  EXPECT_EQ(qv::GetProfileText(ini, "Folders", "LastProjectFolder"), CString(dir.path().c_str()));
  EXPECT_EQ(qvtest::ReadFileBytes(File("DOC-KEYS.qvp")), qvtest::Bytes("'older project'"));
  EXPECT_TRUE(fs::exists(File("DOC-KEYS.hex")));
  document->CreatePageItem("Main", FALSE);
  ASSERT_TRUE(document->OnSaveDocument(document->GetPathName()));
  EXPECT_FALSE(ReadContents(File("DOC-KEYS.qvp")).empty());
  EXPECT_FALSE(fs::exists(File("DOC-KEYS.hex")));
  // A dialog that is cancelled opens nothing.
  docTemplate.SetNewProjectDialog([](const CString&, const CString&, const CString&) {
    return std::optional<CQPCDocTemplate::NewProjectChoice>();
  });
  EXPECT_EQ(docTemplate.OpenProjectDocument(CString(), TRUE, "DOC-KEYS", TRUE), nullptr);
}

TEST_F(LifecycleTest, ASaveRemovesTheFilesThatKilledSavesLeftBesideTheProject) {
  CPrjDoc* document = OpenSavedDemo("Site.qvp");
  ASSERT_NE(document, nullptr);
  // What saves of a process that was killed left: the project's new file
  // and the compound file's own temporary file of it.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string id = std::to_string(dead);
  for (const std::string& name : {".Site.qvp.~" + id + "-save-a1B2c3",
                                  "..Site.qvp.~" + id + "-save-a1B2c3.~" + id + "-0", ".Site.qvp.~" + id + "-3"})
    qvtest::WriteFileBytes(File(name), {1});
  ASSERT_TRUE(document->OnSaveDocument(document->GetPathName()));
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
}

}  // namespace
