// The design program started as the configuration tool starts it: with
// the automation switch it offers its automation object on the session
// bus, serves the tool's calls without a display, and ends on Terminate.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qvdbustest/testclient.h"
#include "qvtest/testsupport.h"

namespace {

using qvdbus::testing::Answer;
using qvdbus::testing::TestClient;

constexpr const char* kBus = "com.norvane.Quorvel";
constexpr const char* kPath = "/com/norvane/Quorvel/Dispatch";
constexpr const char* kFace = "com.norvane.Quorvel.Dispatch";

// The program's settings and data are the test's own.
void UseOwnSettings(const qvtest::TempDir& dir) {
  ::setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
  ::setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", dir.file("cache").c_str(), 1);
  ::setenv("QV_DEVICE_DATABASE", QV_SOURCE_ROOT "/data/devices", 1);
}

// Starts the program on the arguments with settings of the test's own and
// no display.
pid_t Start(const qvtest::TempDir& dir, const char* switchArg) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  UseOwnSettings(dir);
  ::execl(QUORVEL_PROGRAM, QUORVEL_PROGRAM, switchArg, static_cast<char*>(nullptr));
  ::_exit(127);
}

// Waits at most the time for the program to end; its exit status, or -1
// when it did not end in time (it is killed then).
int ExitWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  bool ended = false;
  TestClient::PumpUntil([&] {
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
    return ended || std::chrono::steady_clock::now() > until;
  });
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int WaitForExit(pid_t pid) { return ExitWithin(pid, std::chrono::seconds(20)); }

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

// What a run of the program on the arguments (no display) prints.
std::string Output(const qvtest::TempDir& dir, const std::string& arguments) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" + dir.file("config") +
                              "' QV_DEVICE_DATABASE='" QV_SOURCE_ROOT "/data/devices' '" QUORVEL_PROGRAM "' " +
                              arguments + " 2>&1";
  std::string text;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

// The tool's Terminate ends the program within two seconds whether or not
// its project has changes: the save question of a changed project takes
// the answer the tool gives for the designer (yes), so the change is
// saved; a project without changes is left as it was, byte for byte.
TEST(AutomationStart, TerminateEndsTheProgramSavingAChangedProjectAndLeavingAnUnchangedOne) {
  for (const bool changed : {true, false}) {
    SCOPED_TRACE(changed ? "with an unsaved change" : "without changes");
    qvtest::TempDir dir;
    const std::string project = dir.file("room.qvp");
    ASSERT_NE(Output(dir, "--make-demo '" + project + "'").find("wrote the demo project"), std::string::npos);
    const std::vector<BYTE> before = qvtest::ReadFileBytes(project);
    TestClient client;
    ASSERT_TRUE(client.Connected());
    const pid_t pid = Start(dir, "/Automation");
    ASSERT_GT(pid, 0);
    auto call = [&](const char* method, GVariant* arguments = nullptr) {
      const Answer answer = client.Call(kBus, kPath, kFace, method, arguments);
      EXPECT_EQ(answer.error, "") << method;
      return answer.items.empty() ? int64_t{-999} : answer.items[0].number;
    };
    Answer opened;
    ASSERT_TRUE(TestClient::PumpUntil([&] {
      opened = client.Call(kBus, kPath, kFace, "OpenProject", g_variant_new("(s)", project.c_str()));
      return opened.error.empty();
    })) << opened.error;
    ASSERT_EQ(opened.items.at(0).number, 0);
    EXPECT_EQ(call("SetUseProject", g_variant_new("(s)", project.c_str())), 0);
    if (changed) {
      EXPECT_EQ(call("SetUsePage", g_variant_new("(s)", "Lights")), 0);
      EXPECT_EQ(call("EditPageName", g_variant_new("(s)", "Lamps")), 0);
    }
    EXPECT_EQ(call("IsProjectDirty"), changed ? 1 : 0);
    EXPECT_EQ(call("Terminate"), 0);
    EXPECT_EQ(ExitWithin(pid, std::chrono::seconds(2)), 0);
    const std::string summary = Output(dir, "--summary '" + project + "'");
    if (changed) {
      EXPECT_NE(summary.find("  Lamps (page):"), std::string::npos) << summary;
      EXPECT_EQ(summary.find("  Lights (page):"), std::string::npos) << summary;
    } else {
      EXPECT_EQ(qvtest::ReadFileBytes(project), before);
      EXPECT_NE(summary.find("  Lights (page):"), std::string::npos) << summary;
    }
  }
}

}  // namespace
