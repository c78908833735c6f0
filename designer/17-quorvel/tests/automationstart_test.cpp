// The design program started as the configuration tool starts it: with
// the automation switch it offers its automation object on the session
// bus, serves the tool's calls without a display, and ends on Terminate.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "qvdbustest/testclient.h"
#include "qvtest/testsupport.h"

namespace {

using qvdbus::testing::Answer;
using qvdbus::testing::TestClient;

constexpr const char* kBus = "com.norvane.Quorvel";
constexpr const char* kPath = "/com/norvane/Quorvel/Dispatch";
constexpr const char* kFace = "com.norvane.Quorvel.Dispatch";

// Starts the program on the arguments with settings of the test's own and
// no display.
pid_t Start(const qvtest::TempDir& dir, const char* switchArg) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
  ::setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", dir.file("cache").c_str(), 1);
  ::setenv("QV_DEVICE_DATABASE", QV_SOURCE_ROOT "/data/devices", 1);
  ::execl(QUORVEL_PROGRAM, QUORVEL_PROGRAM, switchArg, static_cast<char*>(nullptr));
  ::_exit(127);
}

int WaitForExit(pid_t pid) {
  int status = 0;
  bool ended = TestClient::PumpUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AutomationStart, TheAutomationSwitchOffersTheObjectUntilTheToolEndsTheProgram) {
  qvtest::TempDir dir;
  TestClient client;
  ASSERT_TRUE(client.Connected());
  const pid_t pid = Start(dir, "/Automation");
  ASSERT_GT(pid, 0);
  Answer baud;
  // The program takes its name once it has started.
  ASSERT_TRUE(TestClient::PumpUntil([&] {
    baud = client.Call(kBus, kPath, kFace, "SetBaud", g_variant_new("(s)", "9600"));
    return baud.error.empty();
  })) << baud.error;
  ASSERT_EQ(baud.items.size(), 1u);
  EXPECT_EQ(baud.items[0].number, 0);
  const Answer supports = client.Call(kBus, kPath, kFace, "SupportsPageOption", g_variant_new("(i)", 1));
  ASSERT_EQ(supports.error, "");
  EXPECT_EQ(supports.items.at(0).number, 1);
  const Answer terminate = client.Call(kBus, kPath, kFace, "Terminate");
  ASSERT_EQ(terminate.error, "");
  EXPECT_EQ(terminate.items.at(0).number, 0);
  EXPECT_EQ(WaitForExit(pid), 0);
}

}  // namespace
