// The stop request between two runtime processes of one user: the listener
// in one, "stopVelkor" in another; stale sockets and a folder without any
// runtime.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "qvtest/testsupport.h"
#include "velkorhosts/stoprequest.h"

using namespace velkorhosts;

namespace {

// A child process that listens and ends with status 7 once it was asked to
// stop (3 when it was not asked within ten seconds, 4 when it could not
// listen). The pipe says when it listens.
pid_t StartRuntime(const std::string& folder) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    std::atomic<bool> asked{false};
    int status = 3;
    {
      CStopListener listener;
      std::string error;
      if (!listener.Start(
              folder, [&] { asked = true; }, error))
        ::_exit(4);
      [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
      for (int i = 0; i < 1000 && !asked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (asked) status = 7;
      // Closing takes a moment: the sender waits for it.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ::_exit(status);
  }
  ::close(ready[1]);
  char c = 0;
  [[maybe_unused]] const ssize_t n = ::read(ready[0], &c, 1);
  ::close(ready[0]);
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

TEST(StopRequest, ARunningRuntimeOfTheUserIsToldToCloseAndWaitedFor) {
  qvtest::TempDir dir;
  const std::string folder = dir.path().string() + "/velkor/";
  const pid_t first = StartRuntime(folder);
  const pid_t second = StartRuntime(folder);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  // Private to the user: the folder 0700, each socket 0600.
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const std::string socket = folder + std::to_string(first) + ".sock";
  ASSERT_EQ(::stat(socket.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SendStopRequest(folder, std::chrono::milliseconds(4000)), 2);
  // The sender came back after the runtimes had closed their end.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  EXPECT_EQ(ExitStatus(first), 7);
  EXPECT_EQ(ExitStatus(second), 7);
  EXPECT_FALSE(std::filesystem::exists(socket)) << "a closed runtime removes its socket";
}

TEST(StopRequest, NoRuntimeAndStaleSocketsAreNoFailure) {
  qvtest::TempDir dir;
  const std::string folder = dir.path().string() + "/velkor/";
  // No folder at all.
  EXPECT_EQ(SendStopRequest(folder, std::chrono::milliseconds(100)), 0);
  // A socket left by a runtime that ended without removing it.
  const pid_t pid = ::fork();
  if (pid == 0) {
    CStopListener* leaked = new CStopListener;  // ends without its destructor
    std::string error;
    ::_exit(leaked->Start(
                folder, [] {}, error)
                ? 0
                : 4);
  }
  ASSERT_EQ(ExitStatus(pid), 0);
  const std::string stale = folder + std::to_string(pid) + ".sock";
  ASSERT_TRUE(std::filesystem::exists(stale));
  EXPECT_EQ(SendStopRequest(folder, std::chrono::milliseconds(100)), 0);
  EXPECT_FALSE(std::filesystem::exists(stale));
  // Another file in the folder is left alone.
  qvtest::WriteFileBytes(folder + "notes.sock", {'x'});
  EXPECT_EQ(SendStopRequest(folder, std::chrono::milliseconds(100)), 0);
  EXPECT_TRUE(std::filesystem::exists(folder + "notes.sock"));
}

TEST(StopRequest, WithoutAFolderOfTheUsersOwnNoRuntimeListensAndNoneIsAsked) {
  // No shared folder (such as one under /tmp) stands in for the user's own.
  qvtest::ScopedEnv home("HOME", nullptr), cache("XDG_CACHE_HOME", nullptr), run("XDG_RUNTIME_DIR", nullptr);
  EXPECT_EQ(DefaultStopFolder(), "");
  CStopListener listener;
  std::string error;
  EXPECT_FALSE(listener.Start(
      DefaultStopFolder(), [] {}, error));
  EXPECT_EQ(error,
            "there is no folder of the user's own for stop requests: neither XDG_RUNTIME_DIR, XDG_CACHE_HOME nor HOME "
            "is set");
  EXPECT_EQ(SendStopRequest(DefaultStopFolder(), std::chrono::milliseconds(100)), 0);
}
