// The design program's compile of a generated project for the PC runtime
// ("VELKOR"): every object kind the factory makes, 100 objects a page,
// through the compile driver as File > Compile runs it (the document's walk,
// the conversion, the package written), against zlib deflating the bytes the
// package holds, taken in turns in one run. The argument is the number of
// pages (50, 100, 200, 400), so that the cost per page shows. Counters:
// deflate_ratio from wall times (what the user waits), cpu_ratio from the
// program's processor times (all threads; the steadier of the two on a busy
// machine). ColdCompileAgainstDeflate takes each compile in a process of
// its own, forked from a bench that never opened a project and the project
// opened there untimed, so that no process-wide cache, pool or thread is
// warm from an earlier compile; its processor time is the child's (all its
// threads, the compile alone).
//   compile_project [PAGES...] [--benchmark_...]
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <sys/wait.h>
#include <zlib.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvcore/paths.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvzip/zip.h"
#include "turns.h"

namespace {

namespace fs = std::filesystem;

class BenchHost : public qv::compile::ICompileHost {
 public:
  BOOL IsCommandLineAction() const override { return TRUE; }
  CString GetDatabaseFolder() const override { return CString(QV_BENCH_DEVICES); }
};

struct Project {
  fs::path folder;
  std::string path;
  std::unique_ptr<CPrjDoc> document;
};

std::map<int, Project>& Projects() {
  static std::map<int, Project> projects;
  return projects;
}

// Where the project of that many pages is kept, and the settings of the
// program's part that compiles it.
void PlaceProject(Project& p, int pages, const char* kind) {
  SetQuietMode(1);
  p.folder = fs::temp_directory_path() /
             ("compile_project-" + std::to_string(::getpid()) + "-" + kind + std::to_string(pages));
  fs::create_directories(p.folder);
  qv::SetSettingsFolder((p.folder / "settings").string().c_str());
  p.path = (p.folder / "Generated.qvp").string();
}

void WriteProject(const Project& p, int pages) {
  CPrjDoc document;
  if (!document.NewProjectOfType(p.path.c_str(), "VELKOR")) std::abort();
  qv::demo::BuildGeneratedProject(document, pages, 100, true);
  if (!document.OnSaveDocument(p.path.c_str())) std::abort();
}

// One generated project per page count, written and opened once.
Project& ProjectOf(int pages) {
  Project& p = Projects()[pages];
  if (p.document) return p;
  PlaceProject(p, pages, "");
  WriteProject(p, pages);
  p.document = std::make_unique<CPrjDoc>();
  if (!p.document->OnOpenDocument(p.path.c_str())) std::abort();
  return p;
}

// Compiles the project as the program does; false when it did not compile.
bool CompileOnce(Project& p) {
  qv::compile::CCompileLogWindow log(nullptr);
  BenchHost host;
  p.document->SetProjectModified(TRUE, FALSE);  // a compile of a changed project, as the user's
  if (qv::compile::CompileFromCommandLine(*p.document, log, nullptr, &host) != 0) return true;
  for (const CString& line : log.GetLines()) std::fprintf(stderr, "%s\n", line.GetString());
  return false;
}

// The uncompressed bytes of every entry of the package the compile wrote.
std::vector<std::vector<std::uint8_t>> PackageBytes(const Project& p) {
  std::vector<std::vector<std::uint8_t>> out;
  for (const auto& e : fs::directory_iterator(p.folder)) {
    if (e.path().extension() != ".qvz") continue;
    qv::zip::Reader reader;
    if (!reader.Open(e.path().string())) break;
    for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
      std::vector<std::uint8_t> bytes;
      if (reader.ReadBytes(i, bytes, 1ull << 30)) out.push_back(std::move(bytes));
    }
  }
  return out;
}

std::size_t Deflate(const std::vector<std::vector<std::uint8_t>>& entries) {
  std::size_t produced = 0;
  std::vector<std::uint8_t> out;
  for (const auto& e : entries) {
    uLongf size = compressBound(static_cast<uLong>(e.size()));
    out.resize(size);
    if (compress2(out.data(), &size, e.data(), static_cast<uLong>(e.size()), Z_DEFAULT_COMPRESSION) != Z_OK) return 0;
    produced += size;
  }
  return produced;
}

void CompileAgainstDeflate(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int pages = static_cast<int>(state.range(0));
  Project& p = ProjectOf(pages);
  if (!CompileOnce(p)) {
    state.SkipWithError("the project did not compile");
    return;
  }
  const auto entries = PackageBytes(p);
  std::size_t bytes = 0;
  for (const auto& e : entries) bytes += e.size();
  double compile = 0, deflate = 0, compileCpu = 0, deflateCpu = 0;
  for (auto _ : state) {
    const auto c0 = Clock::now();
    const double t0 = qvbench::ProcessSeconds();
    if (!CompileOnce(p)) state.SkipWithError("the project did not compile");
    const auto c1 = Clock::now();
    const double t1 = qvbench::ProcessSeconds();
    benchmark::DoNotOptimize(Deflate(entries));
    const auto d1 = Clock::now();
    const double t2 = qvbench::ProcessSeconds();
    compile += std::chrono::duration<double>(c1 - c0).count();
    deflate += std::chrono::duration<double>(d1 - c1).count();
    compileCpu += t1 - t0;
    deflateCpu += t2 - t1;
    state.SetIterationTime(std::chrono::duration<double>(c1 - c0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["output_bytes"] = static_cast<double>(bytes);
  state.counters["compile_ms"] = n > 0 ? compile / n * 1000 : 0;
  state.counters["deflate_ms"] = n > 0 ? deflate / n * 1000 : 0;
  state.counters["ms_per_page"] = n > 0 ? compile / n * 1000 / pages : 0;
  state.counters["deflate_ratio"] = deflate > 0 ? compile / deflate : 0;
  state.counters["compile_cpu_ms"] = n > 0 ? compileCpu / n * 1000 : 0;
  state.counters["deflate_cpu_ms"] = n > 0 ? deflateCpu / n * 1000 : 0;
  state.counters["cpu_ratio"] = deflateCpu > 0 ? compileCpu / deflateCpu : 0;
}

// Runs `work` in a forked process and waits for it: its exit status.
template <class Work>
int InChild(Work work) {
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) ::_exit(work());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// One compile in a process of its own: the project opened, then compiled
// (timed), the process ended without freeing the document, as a
// command-line run ends.
qvbench::Turn CompileInFreshProcess(Project& p) {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  qvbench::Turn turn;
  const int status = InChild([&] {
    ::close(fds[0]);
    auto* document = new CPrjDoc;  // left to the process's end
    qvbench::Turn t;
    if (document->OnOpenDocument(p.path.c_str())) {
      p.document.reset(document);
      const auto c0 = std::chrono::steady_clock::now();
      const double t0 = qvbench::ProcessSeconds();
      t.ok = CompileOnce(p);
      t.cpu = qvbench::ProcessSeconds() - t0;
      t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count();
      (void)p.document.release();
    }
    const ssize_t written = ::write(fds[1], &t, sizeof t);
    return written == static_cast<ssize_t>(sizeof t) ? 0 : 1;
  });
  ::close(fds[1]);
  if (status != 0 || ::read(fds[0], &turn, sizeof turn) != static_cast<ssize_t>(sizeof turn)) turn.ok = false;
  ::close(fds[0]);
  return turn;
}

std::map<int, Project>& ColdProjects() {
  static std::map<int, Project> projects;
  return projects;
}

void ColdCompileAgainstDeflate(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  Project& p = ColdProjects()[pages];
  if (p.path.empty()) {
    // Written and compiled once in a process of its own, so that this one
    // stays as the program is when it starts.
    PlaceProject(p, pages, "cold");
    if (InChild([&] {
          WriteProject(p, pages);
          return 0;
        }) != 0 ||
        !CompileInFreshProcess(p).ok) {
      state.SkipWithError("the project did not compile");
      return;
    }
  }
  const auto entries = PackageBytes(p);
  std::size_t bytes = 0;
  for (const auto& e : entries) bytes += e.size();
  qvbench::TimedPathAgainstBaseline(
      state, [&] { return CompileInFreshProcess(p); }, [&] { benchmark::DoNotOptimize(Deflate(entries)); });
  state.counters["output_bytes"] = static_cast<double>(bytes);
}

}  // namespace

// Page counts given on the command line (plain numbers) are run in place of
// 50, 100, 200 and 400; the other arguments go to the benchmark library.
int main(int argc, char** argv) {
  std::vector<int> pages;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    char* end = nullptr;
    const long n = i > 0 ? std::strtol(argv[i], &end, 10) : 0;
    if (i > 0 && end && *end == '\0' && end != argv[i] && n > 0 && n <= 10000)
      pages.push_back(static_cast<int>(n));
    else
      rest.push_back(argv[i]);
  }
  if (pages.empty()) pages = {50, 100, 200, 400};
  // The cold compiles first, while this process has opened no project.
  auto* cold = benchmark::RegisterBenchmark("ColdCompileAgainstDeflate", ColdCompileAgainstDeflate);
  auto* bench = benchmark::RegisterBenchmark("CompileAgainstDeflate", CompileAgainstDeflate);
  for (int n : pages) {
    cold->Arg(n);
    bench->Arg(n);
  }
  cold->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
  bench->UseManualTime()->Unit(benchmark::kMillisecond);
  int count = static_cast<int>(rest.size());
  rest.push_back(nullptr);
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // QV_BENCH_KEEP=1 keeps the projects and what their compile wrote, to look at.
  const char* keep = std::getenv("QV_BENCH_KEEP");
  for (auto& [size, project] : ColdProjects()) {
    if (keep && *keep == '1') break;
    std::error_code ec;
    if (!project.folder.empty()) fs::remove_all(project.folder, ec);
  }
  for (auto& [size, project] : Projects()) {
    if (keep && *keep == '1') break;
    project.document.reset();
    std::error_code ec;
    if (!project.folder.empty()) fs::remove_all(project.folder, ec);
  }
  return 0;
}
