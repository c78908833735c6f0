// The upload of the active project from the program: the project document
// compiles first when its output is missing, older or the project is
// modified, then hands the compiled file to the upload tool; where the
// tool is not installed the designer is told so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectops.h"
#include "qvsettings/registry.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

constexpr UINT kUploadMenu = 32923;
constexpr UINT kUploadToolBar = 32963;
constexpr const char* kNotCompiled = "This project has not been compiled. Compile now ?";

// Compiles by writing the output file (or fails).
class FakeCompileDriver : public qv::shell::ICompileDriver {
 public:
  FakeCompileDriver(std::string output, int* compiles, bool* succeeds)
      : m_output(std::move(output)), m_compiles(compiles), m_succeeds(succeeds) {}
  BOOL Compile(CPrjDoc&, qv::shell::IOutputWindow& output) override {
    ++*m_compiles;
    if (!*m_succeeds) {
      output.AddLine("ERROR! compile failed");
      return FALSE;
    }
    std::ofstream(m_output) << "compiled";
    return TRUE;
  }
  CString CompiledFilePath(CPrjDoc&) override { return CString(m_output.c_str()); }

 private:
  std::string m_output;
  int* m_compiles;
  bool* m_succeeds;
};

class FakeUploadTool : public qv::shell::IUploadTool {
 public:
  explicit FakeUploadTool(std::vector<std::string>* sent) : m_sent(sent) {}
  BOOL IsInstalled() const override { return TRUE; }
  BOOL StartServers(CString&) override { return TRUE; }
  void ReleaseServers() override {}
  BOOL GetConnection(long& connection, BOOL& connected) override {
    connection = 5;
    connected = TRUE;
    return TRUE;
  }
  void SendAbility(long, const CString& ability, const CString& parameters) override {
    m_sent->push_back(std::string(ability.GetString()) + "|" + parameters.GetString());
  }
  void ShowTool() override {}
  void ManageAddressBook() override {}

 private:
  std::vector<std::string>* m_sent;
};

class UploadTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    project = WriteDemoProject("projects/demo.qvp");
    output = File("projects/demo.out");
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    shell->SetCompileDriver(std::make_unique<FakeCompileDriver>(output, &compiles, &succeeds));
  }
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  CPrjDoc* Open() {
    EXPECT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kOpened);
    CPrjDoc* document = shell->GetLastOpenedDocument();
    shell->SetActiveDocument(document, FALSE, FALSE);
    return document;
  }
  void InstallTool() {
    WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Norvane Kestro", "Install Path",
                  File("kestro").c_str());
    std::filesystem::create_directories(File("kestro"));
    std::ofstream(File("kestro/Kestro.exe")) << "";
    shell->SetUploadTool(std::make_unique<FakeUploadTool>(&sent));
  }
  bool OutputHas(const std::string& text) const {
    for (const CString& line : shell->Output().GetLines())
      if (std::string(line.GetString()).find(text) != std::string::npos) return true;
    return false;
  }

  CString project;
  std::string output;
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  int compiles = 0;
  bool succeeds = true;
  std::vector<std::string> sent;
};

TEST_F(UploadTest, TheUploadCommandsCompileAMissingOutputFirstAndHandTheCompiledFileToTheTool) {
  InstallTool();
  Open();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(shell->OnCommand(kUploadMenu));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kNotCompiled);
  EXPECT_EQ(compiles, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("ProjectFilePath=" + output), std::string::npos) << sent[0];
  // The tool bar's upload is never offered (its rule greys it): its
  // command does nothing.
  EXPECT_TRUE(shell->OnCommand(kUploadToolBar));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(compiles, 1);
  EXPECT_EQ(sent.size(), 1u);
  // The output is now newer than the project: the project's upload asks
  // nothing and compiles nothing.
  ASSERT_NE(shell->GetActiveDocument(), nullptr);
  shell->GetActiveDocument()->UploadProject(0);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(compiles, 1);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(UploadTest, DecliningTheCompileOrAFailedCompileUploadsNothing) {
  InstallTool();
  Open();
  // The safe answer of the question is No.
  EXPECT_TRUE(shell->OnCommand(kUploadMenu));
  EXPECT_EQ(compiles, 0);
  EXPECT_TRUE(sent.empty());
  succeeds = false;
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(shell->OnCommand(kUploadMenu));
  EXPECT_EQ(compiles, 1);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(OutputHas("ERROR! compile failed"));
  EXPECT_TRUE(OutputHas("the project was not compiled; nothing was uploaded."));
}

TEST_F(UploadTest, WithoutTheUploadToolTheDesignerIsToldThatNothingWasUploaded) {
  // No project: the application's upload.
  EXPECT_TRUE(shell->OnCommand(kUploadMenu));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], CQuorvelShell::kUploadToolMissing);
  // A project whose output is up to date: it goes as far as the hand-off.
  Open();
  std::ofstream(output) << "compiled";
  messages.clear();
  EXPECT_TRUE(shell->OnCommand(kUploadMenu));
  EXPECT_EQ(compiles, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], CQuorvelShell::kUploadToolMissing);
  EXPECT_TRUE(OutputHas(CQuorvelShell::kUploadToolMissing));
  EXPECT_TRUE(shell->Output().IsVisible());
}

// The shell's projects compile and upload through it while they are its
// own: a template it gives up, or the shell's end, leaves them without.
TEST_F(UploadTest, TheShellsProjectsReachItsServicesWhileTheyAreItsOwn) {
  CPrjDoc* document = Open();
  ASSERT_NE(document, nullptr);
  auto reaches = [document] {
    const qv::document::UploadServices& upload = document->GetContext().upload;
    return upload.compile && upload.compiledFilePath && upload.uploadToolInstalled && upload.requestUpload;
  };
  EXPECT_TRUE(reaches());
  shell->SetDocTemplate(nullptr);
  EXPECT_FALSE(reaches());
  shell->SetDocTemplate(&docTemplate);
  EXPECT_TRUE(reaches());
  shell.reset();
  EXPECT_FALSE(reaches());
  shell = MakeShell();
}

}  // namespace
