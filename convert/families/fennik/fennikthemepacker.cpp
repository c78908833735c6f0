// The mobile application's theme packer: an outside program that is not
// part of this toolset. It is started without a command interpreter, so a
// theme or folder name reaches it as one argument whatever it holds.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "qvconvert/fennik.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char kPacker[] = "kivpack";

bool IsProgram(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string CKivpackThemePacker::Find(const std::string& workFolder) {
  if (!workFolder.empty() && IsProgram(fs::path(workFolder) / kPacker))
    return (fs::path(workFolder) / kPacker).string();
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "";
  std::size_t from = 0;
  while (from <= list.size()) {
    const std::size_t colon = list.find(':', from);
    const std::string folder = list.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    // An empty element of the list is not the current folder here: only
    // the work folder is searched on purpose.
    if (!folder.empty() && folder.front() == '/' && IsProgram(fs::path(folder) / kPacker))
      return (fs::path(folder) / kPacker).string();
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  return {};
}

bool CKivpackThemePacker::Pack(const std::string& themeFile, const std::string& targetFolder,
                               const std::string& workFolder, std::string& failure) {
  const std::string program = Find(workFolder);
  if (program.empty()) {
    failure =
        "The theme packer kivpack is not installed: it was found neither in the application themes folder nor "
        "on the PATH.";
    return false;
  }
  std::string a0 = program, a1 = themeFile, a2 = targetFolder;
  char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    failure = "The theme packer \"" + program + "\" could not be started: " + std::strerror(spawned) + ".";
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    failure = "The theme packer \"" + program + "\" failed on the user theme \"" + themeFile + "\" (" +
              (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status)) : std::string("stopped")) +
              ").";
    return false;
  }
  return true;
}
