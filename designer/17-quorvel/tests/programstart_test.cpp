// The design program's start for its command line: it loads only what the
// command line needs (the browser and whatever else only a window needs
// come when a window first needs them), and starts about as fast as the
// runtime does.
#include "qvcore/sanitizers.h"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "qvtest/testsupport.h"

namespace {

// The shared objects a run of the command loads, as the dynamic loader
// reports them (LD_DEBUG=files, on standard error), and its exit status.
std::vector<std::string> LoadedObjects(const std::string& command, int& status) {
  FILE* pipe = ::popen(("env LD_DEBUG=files " + command + " 2>&1 >/dev/null").c_str(), "r");
  std::vector<std::string> objects;
  if (!pipe) return objects;
  char line[4096];
  const std::string marker = "calling init: ";
  while (std::fgets(line, sizeof line, pipe)) {
    const std::string text(line);
    if (const size_t at = text.find(marker); at != std::string::npos)
      objects.push_back(text.substr(at + marker.size(), text.find_last_not_of("\r\n") + 1 - at - marker.size()));
  }
  status = WEXITSTATUS(::pclose(pipe));
  return objects;
}

// The least processor time (user and system, seconds) of a few runs of the
// command: the machine's other work is not in it.
double LeastProcessorTime(const std::string& command) {
  double least = 1e9;
  for (int run = 0; run < 5; ++run) {
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return -1;
    getrusage(RUSAGE_CHILDREN, &after);
    auto seconds = [](const timeval& t) {
      return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    least = std::min(
        least, seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime));
  }
  return least;
}

TEST(ProgramStart, TheVersionLoadsNoBrowser) {
  int status = -1;
  const std::vector<std::string> objects = LoadedObjects(std::string(QUORVEL_PROGRAM) + " --version", status);
  EXPECT_EQ(status, 0);
  ASSERT_FALSE(objects.empty()) << "the loader named no object";
  for (const std::string& object : objects)
    for (const char* browser : {"webkit", "javascriptcore", "webview", "libsoup", "gstreamer"})
      EXPECT_EQ(object.find(browser), std::string::npos) << object;
  std::printf("quorvel --version loads %zu shared objects\n", objects.size());
}

// The command line's actions run without the window toolkit: a compile or a
// summary run from a script does not pay for loading and binding it.
TEST(ProgramStart, TheCommandLineLoadsNoWindowToolkit) {
  for (const char* action : {" --version", " --help"}) {
    int status = -1;
    const std::vector<std::string> objects = LoadedObjects(std::string(QUORVEL_PROGRAM) + action, status);
    EXPECT_EQ(status, 0) << action;
    ASSERT_FALSE(objects.empty()) << action;
    for (const std::string& object : objects)
      for (const char* toolkit : {"libwx_", "libgtk-3", "libgdk-3"})
        EXPECT_EQ(object.find(toolkit), std::string::npos) << action << ": " << object;
  }
}

// A start for the main window runs the window program beside the program;
// when it is not there the start says so and fails.
TEST(ProgramStart, AStartForTheWindowWithoutTheWindowProgramSaysWhichIsMissing) {
  qvtest::TempDir dir;
  const std::filesystem::path copy = dir.path() / "quorvel";
  std::filesystem::copy_file(QUORVEL_PROGRAM, copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  FILE* pipe = ::popen(("env DISPLAY=:4242 " + copy.string() + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe)) output += line;
  EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 1);
  EXPECT_EQ(output, "quorvel: the main window's program " + dir.file("quorvel-window") +
                        " could not be started: No such file or directory\n");
}

TEST(ProgramStart, TheVersionTakesAtMostThreeTimesTheRuntimesStart) {
#if QV_ADDRESS_SANITIZER || QV_THREAD_SANITIZER
  // A sanitizer's start registers every global of the program and maps its
  // shadow memory: what it measures grows with the program's size, not with
  // what the program does at its start.
  GTEST_SKIP() << "the start's processor time is the program's own only without the sanitizers";
#endif
  const double designer = LeastProcessorTime(std::string(QUORVEL_PROGRAM) + " --version");
  const double runtime = LeastProcessorTime(std::string(VELKOR_PROGRAM) + " --version");
  ASSERT_GE(designer, 0);
  ASSERT_GE(runtime, 0);
  std::printf("processor time of --version: quorvel %.3f s, Velkor %.3f s\n", designer, runtime);
  EXPECT_LE(designer, 3 * runtime + 0.01);
}

}  // namespace
