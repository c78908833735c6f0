// The crash reports of the design program: the report names the projects
// open when the process died, and the next start offers them again, from
// their autosaved copies where those hold later changes.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "qvapp/app.h"
#include "qvcore/paths.h"
#include "qvcrashreport/crashreport.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;
namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CrashRecoveryTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    first = WriteDemoProject("projects/first.qvp");
    second = WriteDemoProject("projects/second.qvp");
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
  void CloseAll() {
    while (!shell->App().GetProjectList().empty()) shell->App().GetProjectList().back()->OnCloseDocument();
  }
  std::vector<std::string> OpenPaths() const {
    std::vector<std::string> paths;
    for (CPrjDoc* project : shell->App().GetProjectList()) paths.emplace_back(project->GetProjectFilePath());
    return paths;
  }
  // A report as the handler writes it, naming the paths.
  void WriteReport(const std::vector<std::string>& projects) {
    fs::create_directories(File("state/quorvel"));
    std::ofstream out(File("state/quorvel/crash.txt"));
    out << "Crash report\nProgram: Quorvel\nVersion: 1\nProcess: 7\nSignal: 11 (SIGSEGV)\nBacktrace:\nframe\n"
           "Open projects:\n";
    for (const std::string& project : projects) out << project << "\n";
    out << "End of report\n";
  }
  CString first, second;
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
};

TEST_F(CrashRecoveryTest, ACrashNamesTheOpenProjectsAndTheNextStartOpensThemFromTheirAutosavedCopies) {
  CString error;
  ASSERT_TRUE(shell->StartCrashReports(Path("state/quorvel"), error)) << error.GetString();
  EXPECT_EQ(shell->GetLastCrash(), nullptr);  // the last run did not crash
  EXPECT_EQ(shell->OpenProjectFile(first), CQuorvelShell::kOpened);
  EXPECT_EQ(shell->OpenProjectFile(second), CQuorvelShell::kOpened);
  // The process dies of a fault (a child of the test, sent the signal).
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The sanitizer's report of the signal is not the test's.
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) ::dup2(quiet, 2);
    ::kill(::getpid(), SIGSEGV);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string report = ReadText(File("state/quorvel/crash.txt"));
  EXPECT_NE(report.find("Program: Quorvel\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Signal: 11 (SIGSEGV)\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Open projects:\n" + File("projects/first.qvp") + "\n" + File("projects/second.qvp") +
                        "\nEnd of report\n"),
            std::string::npos)
      << report;
  CloseAll();
  // The second project had changes its autosaved copy holds.
  const std::string autoSaved = File("projects/second.qvp.ASV");
  fs::copy_file(File("projects/first.qvp"), autoSaved);
  fs::last_write_time(autoSaved, fs::last_write_time(File("projects/second.qvp")) + std::chrono::seconds(10));
  const std::string secondBytes = ReadText(File("projects/second.qvp"));

  // The next start.
  shell->SetDocTemplate(nullptr);
  shell.reset();
  shell = MakeShell();
  shell->SetDocTemplate(&docTemplate);
  shell->RegisterDocTemplates();
  ASSERT_TRUE(shell->StartCrashReports(Path("state/quorvel"), error)) << error.GetString();
  ASSERT_NE(shell->GetLastCrash(), nullptr);
  EXPECT_EQ(shell->GetLastCrash()->projects.size(), 2u);
  // Read once: the report is kept under another name.
  EXPECT_FALSE(fs::exists(File("state/quorvel/crash.txt")));
  EXPECT_TRUE(fs::exists(File("state/quorvel/crash-read.txt")));
  std::vector<std::string> captions;
  {
    const shelltest::ScopedAnswer yes(answer, [&](const qv::ui::MessageBoxRequest& request) {
      captions.emplace_back(request.caption);
      return IDYES;
    });
    shell->OfferCrashRecovery();
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(captions, std::vector<std::string>{"Quorvel - Recovery"});
  EXPECT_NE(messages[0].find(File("state/quorvel/crash-read.txt")), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("\n" + File("projects/first.qvp") + "\n"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find(File("projects/second.qvp") + "  (its autosaved copy holds later changes)"),
            std::string::npos)
      << messages[0];
  const std::string recovered = File("projects/second (recovered).qvp");
  EXPECT_EQ(OpenPaths(), (std::vector<std::string>{File("projects/first.qvp"), recovered}));
  EXPECT_EQ(ReadText(recovered), ReadText(autoSaved));
  EXPECT_EQ(ReadText(File("projects/second.qvp")), secondBytes);
  // Offered once.
  messages.clear();
  shell->OfferCrashRecovery();
  EXPECT_TRUE(messages.empty());
}

TEST_F(CrashRecoveryTest, DeclinedOrGoneProjectsOpenNothingAndAReporterWithoutItsFolderSaysWhy) {
  CString error;
  const std::string gone = File("projects/gone.qvp");
  WriteReport({File("projects/first.qvp"), gone});
  ASSERT_TRUE(shell->StartCrashReports(Path("state/quorvel"), error)) << error.GetString();
  shell->OfferCrashRecovery();  // the safe answer: No
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(File("projects/first.qvp")), std::string::npos);
  EXPECT_EQ(messages[0].find(gone), std::string::npos) << messages[0];
  EXPECT_TRUE(OpenPaths().empty());
  EXPECT_FALSE(fs::exists(File("projects/first (recovered).qvp")));

  // Only projects that are gone: the designer is told of the crash in the
  // message log, and asked nothing.
  messages.clear();
  WriteReport({gone});
  ASSERT_TRUE(shell->StartCrashReports(Path("state/quorvel"), error));
  shell->OfferCrashRecovery();
  EXPECT_TRUE(messages.empty());
  ASSERT_GE(shell->Output().GetLines().size(), 2u);
  const auto& lines = shell->Output().GetLines();
  EXPECT_NE(std::string(lines[lines.size() - 2]).find("ended unexpectedly (signal 11 (SIGSEGV))"), std::string::npos);
  EXPECT_STREQ(lines.back(), "The projects that were open then are no longer where they were.");

  // A file that is no report is put aside and offers nothing.
  std::ofstream(File("state/quorvel/crash.txt")) << "not a report\n";
  ASSERT_TRUE(shell->StartCrashReports(Path("state/quorvel"), error));
  EXPECT_EQ(shell->GetLastCrash(), nullptr);
  EXPECT_FALSE(fs::exists(File("state/quorvel/crash.txt")));

  // A folder that cannot be made: no reporter, and the reason.
  std::ofstream(File("blocked")) << "";
  EXPECT_FALSE(shell->StartCrashReports(Path("blocked/quorvel"), error));
  EXPECT_NE(std::string(error).find(File("blocked/quorvel") + ": the folder cannot be made"), std::string::npos)
      << error.GetString();
}

}  // namespace
