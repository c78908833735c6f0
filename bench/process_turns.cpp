// The programs as a user runs them, each a whole process started by turns
// with its baseline in one run, timed by the clock (fork to end) and by the
// processor time the kernel counts for the process (all its threads):
//   CompileProcess/PAGES  `quorvel --compile` of a generated project for the
//                         PC runtime against `gzip -6` of the bytes its
//                         package holds (every entry, uncompressed, one file);
//   CompileProcessRested/PAGES
//                         the same, each run started after a rest of
//                         QV_BENCH_REST_MS milliseconds (3000 unless set), as a
//                         user starts one compile after another: back to back,
//                         a run takes over the memory the run before gave
//                         back, while on a system that hands freed memory back
//                         to its host (a virtual machine's free page
//                         reporting, two seconds after by default) a rested
//                         run's every fresh page is made for it again;
//   OpenProcess           `quorvel --summary` of the 200-page project against
//                         `quorvel --version` plus a read of the project in
//                         64 KB steps, the file's cached pages dropped first
//                         where the system allows;
//   VelkorFirstPage       Velkor from its start to the first page of the
//                         compiled 200-page project on the screen (loopback
//                         discovery only) against a bare frame of the same
//                         toolkit showing the page's size and colour; needs a
//                         display with a window manager (scripts/gui-test-run),
//                         else it is skipped; QV_BENCH_PICTURE=FILE.ppm keeps
//                         what the runtime's window showed at that moment.
// The projects: 100 objects a page of every kind the panel takes, scripted
// controls among them. Counters: ratio_min / ratio_median of the turns'
// wall times, cpu_ratio_min / cpu_ratio_median of their processor times,
// and each side's median in milliseconds.
//   process_turns [--benchmark_...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvzip/zip.h"
#include "filecache.h"
#include "turns.h"
#include "../runtime/hosts/common/tests/loopbackdiscovery.h"
// X11 last: its macros would spoil the headers above.
#include "velkor_start/firstpage.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The first page's colour: red 0x12, green 0x9A, blue 0x3C.
constexpr COLORREF kFirstPageColour = 0x003C9A12;    // as the project holds it
constexpr unsigned long kFirstPagePixel = 0x129A3C;  // as the X server shows it

const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("qv_process_turns-" + std::to_string(::getpid()));
  return folder;
}

struct Finished {
  double wall = 0;
  double cpu = 0;
  int status = -1;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Runs the program to its end, its standard output to `out` (empty: thrown
// away) and its standard error to the bench's log.
Finished RunToEnd(const std::vector<std::string>& argv, const std::string& out = {}) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string errors = (Folder() / "stderr.log").string();
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("no process");
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int to = ::open(out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (in < 0 || to < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(to, 1);
    ::dup2(err, 2);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  Finished f;
  f.wall = std::chrono::duration<double>(Clock::now() - start).count();
  f.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return f;
}

// The project of that many pages, written once: its path.
std::string ProjectOf(int pages) {
  static std::map<int, std::string> made;
  std::string& path = made[pages];
  if (!path.empty()) return path;
  const fs::path folder = Folder() / ("p" + std::to_string(pages));
  fs::create_directories(folder);
  path = (folder / "Generated.qvp").string();
  CPrjDoc document;
  if (!document.NewProjectOfType(path.c_str(), "VELKOR")) throw std::runtime_error("no new project");
  qv::demo::BuildGeneratedProject(document, pages, 100, true);
  CPrjDocIterator it(&document);
  CPrjItem* first = it.GetFirstPage();
  if (!first) throw std::runtime_error("no first page");
  first->GetPageData()->m_crBack = kFirstPageColour;
  first->GetPageData()->m_wBack = 0;
  if (!document.OnSaveDocument(path.c_str())) throw std::runtime_error("the project was not saved");
  return path;
}

// The package the compile of the project wrote.
std::string PackageOf(const std::string& project) {
  for (const auto& e : fs::directory_iterator(fs::path(project).parent_path()))
    if (e.path().extension() == ".qvz") return e.path().string();
  return {};
}

// Every entry of the package, uncompressed, one after the other, in one
// file: what gzip is given.
std::string WriteOutputBytes(const std::string& package) {
  const std::string to = package + ".bytes";
  std::ofstream out(to, std::ios::binary);
  qv::zip::Reader reader;
  if (!reader.Open(package)) throw std::runtime_error("the package does not open");
  for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
    std::vector<std::uint8_t> bytes;
    if (reader.ReadBytes(i, bytes, 1ull << 30))
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return to;
}

constexpr std::size_t kReadStep = 64 * 1024;

// The file read in kReadStep steps; the bytes read.
std::size_t ReadInSteps(const std::string& path) {
  std::vector<char> buffer(kReadStep);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::size_t done = 0;
  for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer.data(), buffer.size())) > 0;) done += static_cast<std::size_t>(n);
  if (fd >= 0) ::close(fd);
  return done;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The turns' figures into the state's counters: the path's and the
// baseline's medians, the ratios' minimum and median.
struct Turns {
  std::vector<double> path, baseline, pathCpu, baselineCpu;
  qvbench::TurnRatios wall, cpu;
  void Add(double p, double b, double pc, double bc) {
    path.push_back(p);
    baseline.push_back(b);
    pathCpu.push_back(pc);
    baselineCpu.push_back(bc);
    wall.Add(p, b);
    cpu.Add(pc, bc);
  }
  void Report(benchmark::State& state, const char* pathName, const char* baselineName) const {
    state.counters[std::string(pathName) + "_ms"] = 1000 * Median(path);
    state.counters[std::string(baselineName) + "_ms"] = 1000 * Median(baseline);
    state.counters[std::string(pathName) + "_cpu_ms"] = 1000 * Median(pathCpu);
    state.counters[std::string(baselineName) + "_cpu_ms"] = 1000 * Median(baselineCpu);
    state.counters["ratio_min"] = wall.Min();
    state.counters["ratio_median"] = wall.Median();
    state.counters["cpu_ratio_min"] = cpu.Min();
    state.counters["cpu_ratio_median"] = cpu.Median();
  }
};

// The rest before each run of CompileProcessRested.
std::chrono::milliseconds RestBetweenRuns() {
  const char* set = std::getenv("QV_BENCH_REST_MS");
  return std::chrono::milliseconds(set && *set ? std::atoi(set) : 3000);
}

void CompileTurns(benchmark::State& state, std::chrono::milliseconds rest) {
  const int pages = static_cast<int>(state.range(0));
  const std::string project = ProjectOf(pages);
  const std::vector<std::string> compile{QV_QUORVEL, "--compile", project};
  if (RunToEnd(compile).status != 0 || PackageOf(project).empty()) {
    state.SkipWithError("the project did not compile (see stderr.log in the bench's folder)");
    return;
  }
  const std::string bytes = WriteOutputBytes(PackageOf(project));
  const std::vector<std::string> gzip{"/usr/bin/gzip", "-6", "-c", bytes};
  Turns turns;
  for (auto _ : state) {
    std::this_thread::sleep_for(rest);
    const Finished c = RunToEnd(compile);
    std::this_thread::sleep_for(rest);
    const Finished g = RunToEnd(gzip);
    if (c.status != 0 || g.status != 0) {
      state.SkipWithError("a run failed");
      return;
    }
    turns.Add(c.wall, g.wall, c.cpu, g.cpu);
    state.SetIterationTime(c.wall);
  }
  turns.Report(state, "compile", "gzip");
  state.counters["output_bytes"] = static_cast<double>(fs::file_size(bytes));
  state.counters["project_bytes"] = static_cast<double>(fs::file_size(project));
}
void CompileProcess(benchmark::State& state) { CompileTurns(state, std::chrono::milliseconds(0)); }
BENCHMARK(CompileProcess)->Arg(50)->Arg(200)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

void CompileProcessRested(benchmark::State& state) { CompileTurns(state, RestBetweenRuns()); }
BENCHMARK(CompileProcessRested)->Arg(50)->Arg(200)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void OpenProcess(benchmark::State& state) {
  const std::string project = ProjectOf(200);
  const std::vector<std::string> summary{QV_QUORVEL, "--summary", project};
  const std::vector<std::string> version{QV_QUORVEL, "--version"};
  if (RunToEnd(summary).status != 0) {
    state.SkipWithError("the project did not open (see stderr.log in the bench's folder)");
    return;
  }
  Turns turns;
  std::vector<double> openWall, openCpu, readWall, readCpu;
  for (auto _ : state) {
    qvbench::DropCachedPages(project);
    const Finished s = RunToEnd(summary);
    qvbench::DropCachedPages(project);
    const Finished v = RunToEnd(version);
    const double c0 = qvbench::ProcessSeconds();
    const auto r0 = Clock::now();
    benchmark::DoNotOptimize(ReadInSteps(project));
    const double read = std::chrono::duration<double>(Clock::now() - r0).count();
    const double readProcessor = qvbench::ProcessSeconds() - c0;
    if (s.status != 0 || v.status != 0) {
      state.SkipWithError("a run failed");
      return;
    }
    turns.Add(s.wall, v.wall + read, s.cpu, v.cpu + readProcessor);
    openWall.push_back(s.wall - v.wall);
    openCpu.push_back(s.cpu - v.cpu);
    readWall.push_back(read);
    readCpu.push_back(readProcessor);
    state.SetIterationTime(s.wall);
  }
  turns.Report(state, "summary", "version_read");
  // The open's share of the fresh process (the summary less the start and
  // end of --version) against the stepped read alone.
  qvbench::TurnRatios open, openProcessor;
  for (std::size_t i = 0; i < openWall.size(); ++i) {
    open.Add(openWall[i], readWall[i]);
    openProcessor.Add(openCpu[i], std::max(readCpu[i], 1e-6));
  }
  state.counters["open_ratio_min"] = open.Min();
  state.counters["open_ratio_median"] = open.Median();
  state.counters["read_ms"] = 1000 * Median(readWall);
  state.counters["open_cpu_ratio_median"] = openProcessor.Median();
}
BENCHMARK(OpenProcess)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

void VelkorFirstPage(benchmark::State& state) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    state.SkipWithError("no display: run under scripts/gui-test-run");
    return;
  }
  XSetErrorHandler(&qvbench::IgnoreXError);
  const std::string project = ProjectOf(200);
  if (RunToEnd({QV_QUORVEL, "--compile", project}).status != 0 || PackageOf(project).empty()) {
    XCloseDisplay(d);
    state.SkipWithError("the project did not compile (see stderr.log in the bench's folder)");
    return;
  }
  CPrjDoc document;
  CSize size(800, 600);
  if (document.OnOpenDocument(project.c_str())) {
    CPrjDocIterator it(&document);
    if (CPrjItem* first = it.GetFirstPage()) size = first->GetPageSize();
  }
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06lX", kFirstPagePixel);
  std::vector<std::string> velkor{QV_VELKOR};
  velkor.insert(velkor.end(), velkortest::kLoopbackDiscovery.begin(), velkortest::kLoopbackDiscovery.end());
  velkor.push_back(PackageOf(project));
  const std::vector<std::string> bare{QV_BARE_FRAME, std::to_string(size.cx), std::to_string(size.cy), colour};
  Turns turns;
  try {
    // Each once before the counted turns: the first start of each loads
    // its libraries from the disk.
    double ignored = 0;
    qvbench::TimeToColour(d, bare, kFirstPagePixel, &ignored);
    qvbench::TimeToColour(d, velkor, kFirstPagePixel, &ignored);
    for (auto _ : state) {
      double rc = 0, bc = 0;
      const double r = qvbench::TimeToColour(d, velkor, kFirstPagePixel, &rc, std::getenv("QV_BENCH_PICTURE"));
      const double b = qvbench::TimeToColour(d, bare, kFirstPagePixel, &bc);
      turns.Add(r, b, rc, bc);
      state.SetIterationTime(r);
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  XCloseDisplay(d);
  turns.Report(state, "velkor", "bare");
}
BENCHMARK(VelkorFirstPage)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The programs keep their settings, caches and state in the bench's
  // folder, not the user's.
  fs::create_directories(Folder());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
    const fs::path under = Folder() / name;
    fs::create_directories(under);
    ::setenv(name, under.c_str(), 1);
  }
  SetQuietMode(1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // QV_BENCH_KEEP=1 keeps the projects and what their compile wrote, to look at.
  const char* keep = std::getenv("QV_BENCH_KEEP");
  std::error_code ec;
  if (!(keep && *keep == '1')) fs::remove_all(Folder(), ec);
  return 0;
}
