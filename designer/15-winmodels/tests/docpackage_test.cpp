// File > Generate Project Document from QVZ: refused while a project is
// open; otherwise a compiled package is imported as a temporary project,
// reported without the options dialog, the report moved beside the
// package and shown, nothing left in the temporary folder and the display
// and report settings as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvwinmodels/docreportcommand.h"
#include "qvwinmodels/framecommands.h"
#include "../../14-shell/tests/shell_test_support.h"

namespace fs = std::filesystem;

namespace {

class PackageReportTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    GetQuorvelApp().SetDocTemplate(&docTemplate);
    shell->SetPackageChooser([this](const CString&) { return chosen; });
  }
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  qv::windows::CommandContext Context() {
    qv::windows::CommandContext c;
    c.shell = shell.get();
    c.document = GetQuorvelApp().GetActiveDocument();
    return c;
  }
  static std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  std::optional<CString> chosen;
};

TEST_F(PackageReportTest, WithAProjectOpenOnlyTheWarningIsShown) {
  const CString demo = WriteDemoProject("demo/demo.qvp");
  ASSERT_EQ(shell->OpenProjectFile(demo), CQuorvelShell::kOpened);
  chosen = Path("nowhere.qvz");
  auto c = Context();
  qv::windows::GenerateDocumentFromPackage(c);
  // The shell reports it (a frame shows it; here, on the error output).
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(ErrorText(), "quorvel: Please close any open projects before generating project documentation from QVZ.\n");
  EXPECT_FALSE(shell->IsDocumentationRequested());
  EXPECT_TRUE(shell->Output().GetLines().empty()) << "no import was started";
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
}

TEST_F(PackageReportTest, ThePackagesReportGoesBesideItAndNothingStaysInTheTemporaryFolder) {
  chosen = WriteCompiledRichPackage(*shell, "packages/Lobby.qvz", nullptr);
  ASSERT_FALSE(chosen->IsEmpty());
  GetQuorvelApp().SetActiveDocument(nullptr);
  CAppSettingValues& values = shell->GetAppSettings()->GetSettingValues();
  values.m_bDisplayJoins = 0;
  values.m_bDisplayGroups = 1;
  values.m_bAutoSave = 1;
  values.m_bPackagePrj = 1;
  values.m_bIncludeQvz = 1;
  for (int& section : values.m_bDisplayReport) section = 0;
  const std::string temporary = File("system-tmp");
  const std::vector<std::string> before = Entries(temporary);

  auto c = Context();
  qv::windows::GenerateDocumentFromPackage(c);
  const std::string lines = [&] {
    std::string all;
    for (const CString& line : shell->Output().GetLines()) all += std::string(line.GetString()) + "\n";
    return all;
  }();
  EXPECT_NE(lines.find("Success..."), std::string::npos) << lines;
  EXPECT_TRUE(fs::is_regular_file(File("packages/Lobby.doc/Lobby.htm"))) << lines;
  EXPECT_EQ(messages.back(),
            "The project's documentation file has been created at " + File("packages/Lobby.doc") + "\\");
  EXPECT_EQ(opened.back(), File("packages/Lobby.doc"));
  // The temporary project is closed and gone, its copy of the package too;
  // nothing was unpacked beside the package.
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  EXPECT_EQ(Entries(temporary), before);
  EXPECT_EQ(Entries(File("packages")), (std::vector<std::string>{"Lobby.doc", "Lobby.qvz"}));
  EXPECT_TRUE(GetQuorvelApp().GetRecentFiles().empty());
  // The settings are as before the command, in the file too.
  EXPECT_EQ(values.m_bDisplayJoins, 0);
  EXPECT_EQ(values.m_bDisplayGroups, 1);
  EXPECT_EQ(values.m_bAutoSave, 1);
  EXPECT_EQ(values.m_bPackagePrj, 1);
  EXPECT_EQ(values.m_bIncludeQvz, 1);
  for (int section : values.m_bDisplayReport) EXPECT_EQ(section, 0);
  EXPECT_EQ(qv::GetProfileText(shell->GetIniFilePath(), "Application", "DisplayReportDigitals", ""), "False");
  EXPECT_EQ(qv::GetProfileText(shell->GetIniFilePath(), "Folders", "LastProjectFolder", ""), File("packages"));
  EXPECT_FALSE(shell->IsDocumentationRequested());
}

}  // namespace
