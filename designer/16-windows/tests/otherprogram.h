// The design program started as another process of the test, on the
// test's display: its start with arguments and an environment of its own,
// and its end.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace qvguitest {

// Starts the program with the arguments and the environment changed by
// the pairs given, its standard error written to the file when one is
// named; the process id (0 when it could not start).
inline pid_t StartProgram(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& set,
                          const std::string& errorFile = std::string()) {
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
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (!errorFile.empty())
    ::posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const bool started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  ::posix_spawn_file_actions_destroy(&actions);
  return started ? pid : 0;
}

// Whether the process has ended (its status then in *status); it is
// reaped once.
inline bool ProgramEnded(pid_t pid, int* status) { return pid > 0 && ::waitpid(pid, status, WNOHANG) == pid; }

// Ends a process that is still running (the test failed before it did).
inline void KillProgram(pid_t pid) {
  if (pid <= 0) return;
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == pid) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

}  // namespace qvguitest
