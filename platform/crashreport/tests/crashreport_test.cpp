// The crash report: a process that dies of a fault, of a signal sent to it
// or of an abort leaves its report (program, version, signal, backtrace,
// open projects) in its state folder, and still ends as it would have (a
// sanitizer's own report among it); the next start reads the report once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "qvcore/sanitizers.h"
#include "qvcrashreport/crashreport.h"
#include "qvtest/testsupport.h"

namespace {

using qv::crashreport::CCrashReporter;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How a child process ended, and what it wrote on its error output.
struct Ending {
  bool signalled = false;
  int signal = 0;
  int status = 0;
  std::string errors;
};

// Runs the work in a child process whose error output is kept.
Ending RunChild(const std::function<void()>& work) {
  int pipes[2];
  if (::pipe(pipes) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipes[1], 2);
    ::close(pipes[0]);
    work();
    ::_exit(0);
  }
  ::close(pipes[1]);
  Ending ending;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipes[0], buffer, sizeof buffer)) > 0;)
    ending.errors.append(buffer, static_cast<size_t>(n));
  ::close(pipes[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ending.signalled = WIFSIGNALED(status);
  ending.signal = ending.signalled ? WTERMSIG(status) : 0;
  ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ending;
}

// The work of a program that crashes: its reporter installed, two projects
// open, then the crash.
std::function<void()> Crashing(const std::string& folder, const std::function<void()>& crash) {
  return [folder, crash] {
    CCrashReporter reporter("quorvel", "6.2.02", folder);
    std::string error;
    if (!reporter.Install(error)) ::_exit(3);
    reporter.SetOpenProjects({"/projects/one.qvp"});
    reporter.SetOpenProjects({"/projects/lobby.qvp", "/projects/hall with blanks.qvp", "bad\nline"});
    crash();
  };
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The report's head, its signal line, a backtrace of frames, the projects
// open at the crash and its end.
void ExpectReport(const std::string& text, const char* signal) {
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 10u) << text;
  EXPECT_EQ(lines[0], "Crash report");
  EXPECT_EQ(lines[1], "Program: quorvel");
  EXPECT_EQ(lines[2], "Version: 6.2.02");
  EXPECT_EQ(lines[3].rfind("Process: ", 0), 0u);
  EXPECT_EQ(lines[4], std::string("Signal: ") + signal);
  EXPECT_EQ(lines[5], "Backtrace:");
  const std::size_t projects = text.find("\nOpen projects:\n");
  ASSERT_NE(projects, std::string::npos) << text;
  EXPECT_GT(Lines(text.substr(0, projects)).size(), 7u) << "frames";
  EXPECT_EQ(text.substr(projects),
            "\nOpen projects:\n/projects/lobby.qvp\n/projects/hall with blanks.qvp\nEnd of report\n");
}

class CrashReport : public ::testing::Test {
 protected:
  std::string Folder() const { return dir.file("state/quorvel"); }
  std::string Report() const { return Folder() + "/crash.txt"; }
  qvtest::TempDir dir;
};

TEST_F(CrashReport, AFaultWritesTheReportAndTheProcessStillEndsAsItWould) {
  const Ending ending = RunChild(Crashing(Folder(), [] {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }));
  ExpectReport(ReadText(Report()), "11 (SIGSEGV)");
#if QV_ADDRESS_SANITIZER
  // The sanitizer's handler, which ours hands the fault on to, reports it.
  EXPECT_NE(ending.errors.find("ERROR: AddressSanitizer: SEGV"), std::string::npos) << ending.errors;
  EXPECT_TRUE(ending.signalled || ending.status != 0);
#else
  EXPECT_TRUE(ending.signalled);
  EXPECT_EQ(ending.signal, SIGSEGV);
#endif
  // The state folder is closed to other users.
  EXPECT_EQ(std::filesystem::status(Folder()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST_F(CrashReport, ASignalSentAndAnAbortAreReportedOnceAndEndTheProcess) {
  const struct {
    int signal;
    const char* line;
  } cases[] = {{SIGBUS, "7 (SIGBUS)"}, {SIGABRT, "6 (SIGABRT)"}, {SIGFPE, "8 (SIGFPE)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::filesystem::remove(Report());
    const int signal = c.signal;
    const Ending ending = RunChild(Crashing(Folder(), [signal] {
      if (signal == SIGABRT)
        std::abort();
      else
        ::kill(::getpid(), signal);
    }));
    ExpectReport(ReadText(Report()), c.line);
    EXPECT_TRUE(ending.signalled || ending.status != 0);
    if (ending.signalled) EXPECT_TRUE(ending.signal == c.signal || ending.signal == SIGABRT) << ending.signal;
  }
}

TEST_F(CrashReport, WithoutAStateFolderOrWithAnotherReporterNothingIsInstalled) {
  std::string error;
  CCrashReporter none("quorvel", "1", "");
  EXPECT_FALSE(none.Install(error));
  EXPECT_EQ(error, "there is no state folder to write crash reports into (neither XDG_STATE_HOME nor HOME is set)");
  // A file where the folder would be.
  std::ofstream(dir.file("blocked")) << "x";
  CCrashReporter blocked("quorvel", "1", dir.file("blocked"));
  EXPECT_FALSE(blocked.Install(error));
  EXPECT_EQ(error, dir.file("blocked") + ": the folder cannot be made, or is not the user's own");
  CCrashReporter first("quorvel", "1", Folder());
  ASSERT_TRUE(first.Install(error)) << error;
  CCrashReporter second("quorvel", "1", Folder());
  EXPECT_FALSE(second.Install(error));
  EXPECT_EQ(error, "another crash reporter is installed in the process");
}

TEST_F(CrashReport, TheNextStartReadsTheReportOnceAndPassesOverOneThatIsNoReport) {
  RunChild(Crashing(Folder(), [] { ::kill(::getpid(), SIGSEGV); }));
  std::optional<qv::crashreport::CrashReport> report = qv::crashreport::TakeUnreadReport(Folder());
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->program, "quorvel");
  EXPECT_EQ(report->version, "6.2.02");
  EXPECT_EQ(report->signal, "11 (SIGSEGV)");
  EXPECT_EQ(report->projects, (std::vector<std::string>{"/projects/lobby.qvp", "/projects/hall with blanks.qvp"}));
  EXPECT_EQ(report->path, Folder() + "/crash-read.txt");
  EXPECT_FALSE(std::filesystem::exists(Report()));
  EXPECT_FALSE(qv::crashreport::TakeUnreadReport(Folder()).has_value());
  std::ofstream(Report()) << "not a report\n";
  EXPECT_FALSE(qv::crashreport::TakeUnreadReport(Folder()).has_value());
  EXPECT_FALSE(std::filesystem::exists(Report()));
  EXPECT_FALSE(qv::crashreport::TakeUnreadReport(dir.file("nowhere")).has_value());
}

}  // namespace
