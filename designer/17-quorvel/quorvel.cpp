// quorvel: the design program. Its command line (cli.h) runs here without
// the window toolkit, so that a compile or a summary run from a script
// starts at once; a start for the user on a display becomes the window
// program beside it (quorvel-window), with the same arguments.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "qvquorvel/cli.h"

namespace {

// The window program lies in this program's own folder.
std::string WindowProgramPath() {
  char self[PATH_MAX + 1];
  const ssize_t n = ::readlink("/proc/self/exe", self, PATH_MAX);
  if (n <= 0) return {};
  std::string path(self, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return path.substr(0, slash + 1) + "quorvel-window";
}

}  // namespace

int main(int argc, char** argv) {
  if (qv::app::WantsMainWindow(argc, argv)) {
    const std::string program = WindowProgramPath();
    if (!program.empty()) ::execv(program.c_str(), argv);
    std::fprintf(stderr, "quorvel: the main window's program %s could not be started: %s\n",
                 program.empty() ? "quorvel-window" : program.c_str(), std::strerror(errno));
    return 1;
  }
  return qv::app::RunCommandLine(argc, argv, stdout, stderr, nullptr, true);
}
