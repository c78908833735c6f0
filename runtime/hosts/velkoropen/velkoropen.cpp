// velkor-open: the handler of "velkor:" addresses. A web page that publishes
// a compiled project links to "velkor:https://server/folder/start.htm" (with
// the controller's "address=" and "port=" values when it wants them); the
// desktop hands the address here. The project is fetched into the user's
// cache (only what changed) and opened in the Velkor runtime beside this
// program.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "velkorhosts/hostsettings.h"
#include "velkorhosts/webhosts.h"

namespace {

std::string ProgramFolder() {
  std::vector<char> buffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "./";
  std::string path(buffer.data(), static_cast<std::size_t>(n));
  return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool printOnly = false;
  if (!args.empty() && args[0] == "--print") {
    printOnly = true;
    args.erase(args.begin());
  }
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: velkor-open [--print] velkor:<http or https address of a project page>\n");
    return 2;
  }
  // A download that lasts tells how far it has come, a line a second at
  // most; each has a time bound of its own.
  auto told = std::chrono::steady_clock::now();
  velkorhosts::DownloadProgress progress = [&told](const std::string& url, std::uint64_t received,
                                                   std::uint64_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (now - told < std::chrono::seconds(1)) return;
    told = now;
    std::fprintf(stderr, "velkor-open: %s\n", velkorhosts::DownloadProgressLine(url, received, total).c_str());
  };
  std::unique_ptr<velkorhosts::IDownloader> downloader =
      velkorhosts::MakeWebDownloader(velkorhosts::DownloadLimits{}, progress);
  const velkorhosts::InstallResult r =
      velkorhosts::InstallFromAddress(args[0], *downloader, velkorhosts::DefaultCacheRoot(), ProgramFolder());
  if (!r.ok) {
    std::fprintf(stderr, "velkor-open: %s\n", r.error.c_str());
    return 1;
  }
  for (const std::string& note : r.notes) std::fprintf(stderr, "velkor-open: %s\n", note.c_str());
  // The page's values become the runtime's command line; they are checked
  // as the runtime checks its own.
  std::vector<std::string> runtimeArgs;
  if (!r.address.empty()) {
    runtimeArgs.push_back("--address");
    runtimeArgs.push_back(r.address);
    runtimeArgs.push_back("--port");
    runtimeArgs.push_back(r.port.empty() ? "41794" : r.port);
  }
  runtimeArgs.push_back(r.folder);
  velkorhosts::CommandLine line;
  std::string error;
  if (!velkorhosts::ParseCommandLine(runtimeArgs, line, error)) {
    std::fprintf(stderr, "velkor-open: the page's controller values are refused: %s\n", error.c_str());
    return 1;
  }
  const std::string program = ProgramFolder() + "Velkor";
  if (printOnly) {
    std::printf("%s", program.c_str());
    for (const std::string& a : runtimeArgs) std::printf(" %s", a.c_str());
    std::printf("\n");
    return 0;
  }
  velkorhosts::FinishRemovals();  // the threads end with this process image
  std::vector<char*> argvOut;
  argvOut.push_back(const_cast<char*>(program.c_str()));
  for (std::string& a : runtimeArgs) argvOut.push_back(a.data());
  argvOut.push_back(nullptr);
  ::execv(program.c_str(), argvOut.data());
  std::fprintf(stderr, "velkor-open: the runtime \"%s\" could not be started\n", program.c_str());
  return 1;
}
