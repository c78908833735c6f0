// The application shell and the page views as a person meets them: a
// second start of the program while it runs, the views' editing commands
// under the mouse and keys.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "gui_test_support.h"

extern char** environ;

namespace qvguitest {
namespace {

// Starts the program with the arguments and the environment changed by
// the pairs given; the process id (0 when it could not start).
pid_t StartProgram(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& set) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& [name, value] : set) replaced = replaced || entry.rfind(name + "=", 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [name, value] : set) env.push_back(name + "=" + value);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : 0;
}

class ShellViewsTest : public WindowsTest {};

// "quorvel FILE" while the program runs on the display: the running
// program comes up with FILE open, and the second start ends with 0.
TEST_F(ShellViewsTest, ASecondStartWithAFileOpensItInTheRunningProgramAndEnds) {
  qvui::CWxQueuePump pump;
  MakeFrame();
  SizeFrame(1100, 760);
  const std::string run = File("run");
  shell->SetInstanceFolder(run + "/quorvel/");
  ASSERT_TRUE(shell->CheckSingleInstance());
  shell->ListenForLaterStarts();
  const CString path = WriteDemoProject("projects/handed.qvp");
  ASSERT_TRUE(GetQuorvelApp().GetProjectList().empty());

  const pid_t pid = StartProgram({QUORVEL_PROGRAM, std::string(path.GetString())},
                                 {{"XDG_RUNTIME_DIR", run}, {"XDG_CONFIG_HOME", File("second-config")}});
  ASSERT_NE(pid, 0);
  int status = -1;
  bool ended = false;
  const bool came = WaitUntil(
      [&] {
        if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
        return ended && !GetQuorvelApp().GetProjectList().empty();
      },
      20000);
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(came);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_EQ(CString(GetQuorvelApp().GetProjectList().front()->GetProjectFilePath()), path);
  // The second start made no window and wrote no settings of its own.
  EXPECT_FALSE(std::filesystem::exists(File("second-config/quorvel/quorvel.ini")));
  ASSERT_NE(WaitForActivePageView(), nullptr);
  KeepShot(ClientShot(frame), "second-start-opened.png");
}

}  // namespace
}  // namespace qvguitest
