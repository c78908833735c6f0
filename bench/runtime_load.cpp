// Loading a generated display list of 200 pages x 100 controls, against
// reading the file's bytes from disk. Counters: the file size, the load
// time over the read time (the read timed next to each load, into a fresh
// buffer), and the memory the loaded project holds over the file size. The
// open indexes the pages; the first page shown is built next (the user's
// path to the first page), and a walk of every page builds them all: both
// are measured too, against the same read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../runtime/data/tests/dl_controls.h"
#include "velkordata/prjxdata.h"

namespace {

struct Fixture {
  std::string folder;
  std::string file;
  std::size_t size = 0;
  Fixture() {
    folder = (std::filesystem::temp_directory_path() / "qv_runtime_load").string();
    std::filesystem::create_directories(folder);
    file = folder + "/Bench.qvx";
    const auto bytes = dltest::RichProject(200, 100);
    size = bytes.size();
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
};

const Fixture& TheFixture() {
  static Fixture f;
  return f;
}

// Reads the file into a new buffer, as the reader does.
std::size_t ReadBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  struct stat st;
  ::fstat(fd, &st);
  std::unique_ptr<char[]> buffer(new char[st.st_size]);
  std::size_t got = 0;
  while (got < static_cast<std::size_t>(st.st_size)) {
    const ssize_t n = ::read(fd, buffer.get() + got, st.st_size - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  benchmark::DoNotOptimize(buffer.get());
  return got;
}

// Resident memory of the process, in bytes.
std::size_t Resident() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Drops the file's pages from the page cache, so that the next read goes to
// the disk.
void EvictFromCache(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

using Clock = std::chrono::steady_clock;

void BM_ReadFileBytes(benchmark::State& state) {
  const Fixture& f = TheFixture();
  for (auto _ : state) benchmark::DoNotOptimize(ReadBytes(f.file));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

void BM_ReadFileBytesFromDisk(benchmark::State& state) {
  const Fixture& f = TheFixture();
  for (auto _ : state) {
    state.PauseTiming();
    EvictFromCache(f.file);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ReadBytes(f.file));
  }
}
BENCHMARK(BM_ReadFileBytesFromDisk)->Unit(benchmark::kMillisecond);

// What a load from disk goes on to build.
enum class Then { kNothing, kFirstPage, kAllPages };

// The open from disk, then nothing, the first page shown or every page.
void LoadFromDisk(benchmark::State& state, Then then) {
  const Fixture& f = TheFixture();
  const std::string folder = f.folder + "/";
  for (auto _ : state) {
    state.PauseTiming();
    EvictFromCache(f.file);
    auto project = std::make_unique<CPrjXDataPC>();
    state.ResumeTiming();
    bool ok = project->LoadPrjData(folder.c_str(), "Bench.qvx", nullptr) != 0;
    if (ok && then == Then::kFirstPage) ok = project->GetPage("Page0") != nullptr;
    if (ok && then == Then::kAllPages) ok = project->BuildAllPages() != 0;
    if (!ok) state.SkipWithError("load failed");
    state.PauseTiming();
    project.reset();
    state.ResumeTiming();
  }
}
void BM_LoadDisplayListFromDisk(benchmark::State& state) { LoadFromDisk(state, Then::kNothing); }
BENCHMARK(BM_LoadDisplayListFromDisk)->Unit(benchmark::kMillisecond);
void BM_LoadAndFirstPageFromDisk(benchmark::State& state) { LoadFromDisk(state, Then::kFirstPage); }
BENCHMARK(BM_LoadAndFirstPageFromDisk)->Unit(benchmark::kMillisecond);
void BM_LoadAndAllPagesFromDisk(benchmark::State& state) { LoadFromDisk(state, Then::kAllPages); }
BENCHMARK(BM_LoadAndAllPagesFromDisk)->Unit(benchmark::kMillisecond);

void BM_LoadDisplayList(benchmark::State& state) {
  const Fixture& f = TheFixture();
  const std::string folder = f.folder + "/";
  double readSeconds = 0, loadSeconds = 0, firstSeconds = 0, allSeconds = 0, residentRatio = 0, allResidentRatio = 0,
         arenaRatio = 0;
  for (auto _ : state) {
    // The read is timed in the same run, next to each load.
    state.PauseTiming();
    const auto r0 = Clock::now();
    benchmark::DoNotOptimize(ReadBytes(f.file));
    readSeconds += std::chrono::duration<double>(Clock::now() - r0).count();
    auto project = std::make_unique<CPrjXDataPC>();
    const std::size_t before = Resident();
    state.ResumeTiming();

    const auto l0 = Clock::now();
    if (!project->LoadPrjData(folder.c_str(), "Bench.qvx", nullptr)) state.SkipWithError("load failed");
    loadSeconds += std::chrono::duration<double>(Clock::now() - l0).count();

    state.PauseTiming();
    residentRatio = static_cast<double>(Resident() - before) / static_cast<double>(f.size);
    const auto f0 = Clock::now();
    if (!project->GetPage("Page0")) state.SkipWithError("first page failed");
    firstSeconds += std::chrono::duration<double>(Clock::now() - f0).count();
    const auto a0 = Clock::now();
    if (!project->BuildAllPages()) state.SkipWithError("pages failed");
    allSeconds += std::chrono::duration<double>(Clock::now() - a0).count();
    allResidentRatio = static_cast<double>(Resident() - before) / static_cast<double>(f.size);
    arenaRatio = static_cast<double>(project->Arena().BytesUsed()) / static_cast<double>(f.size);
    project.reset();
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(f.size);
  state.counters["load_over_read"] = loadSeconds / readSeconds;
  state.counters["first_page_over_read"] = (loadSeconds + firstSeconds) / readSeconds;
  state.counters["all_pages_over_read"] = (loadSeconds + firstSeconds + allSeconds) / readSeconds;
  state.counters["resident_over_file"] = residentRatio;
  state.counters["all_pages_resident_over_file"] = allResidentRatio;
  // What the model's arena holds with every page built (the resident
  // figure counts its chunks by whole huge pages).
  state.counters["all_pages_arena_over_file"] = arenaRatio;
}
BENCHMARK(BM_LoadDisplayList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
