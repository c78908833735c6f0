// Opening and saving a generated project of 200 pages with 100 objects
// each, against reading and writing the same number of bytes raw (a file
// written and synced, a file read whole), in one run. The counters give
// the file size and the process's peak memory with the project open. The
// raw read and the open are timed from the page cache and, where the
// system drops a file's cached pages on request, from the disk; the last
// also in turns, for their ratio. Raw reads from the disk are timed in one
// request and 64 KB at a time: where the system reads ahead of a run of
// requests, the second is the faster; the turns, in which the open and
// both reads meet the same state of the machine, give their ratios turn by
// turn (the minimum and the median) beside those of the sums. Saves and
// raw writes with their sync are also taken in turns, for their ratio.
// The project is opened as the design program's File > Open opens it,
// through the application shell and the project template with the shell's
// services in place; what the program's windows do with it afterwards
// (tabs, trees) and its close are not timed.
//   project_io [--benchmark_...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "qvdemoproject/demoproject.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvsettings/settings_folder.h"
#include "qvshell/shell.h"
#include "filecache.h"
#include "turns.h"

namespace {

namespace fs = std::filesystem;

// The images of a project of this size: kImages small pictures stored in
// the project, every state of every object showing one of them (objects
// side by side show different ones, as pages of buttons do), so that an
// open binds some 20000 states to a few hundred resources.
constexpr int kImages = 300;

void AddStateImages(CPrjDoc& document) {
  for (int i = 0; i < kImages; ++i) {
    std::vector<std::uint8_t> png;
    const auto shade = static_cast<std::uint8_t>(i % 256);
    if (!qv::image::EncodePng(qv::image::Image(24, 24, {shade, static_cast<std::uint8_t>(i / 256 * 60), 90, 255}), png))
      std::abort();
    CString name;
    name.Format("Art\\button-%03d.png", i);
    auto item = std::make_unique<CResourceItem>(&document, CResourceItem::kImage, name, FALSE);
    item->SetData(std::vector<BYTE>(png.begin(), png.end()));
    document.AddItem(std::move(item));
  }
  int next = 0;
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    CObList* objects = page->GetDrawObjList();
    for (POSITION pos = objects->GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(objects->GetNext(pos));
      for (CDrawObjPropStateList* list : object->GetCountedStateLists()) {
        if (!list) continue;
        for (POSITION at = list->GetHeadPosition(); at;) {
          auto* state = static_cast<CDrawObjPropState*>(list->GetNext(at));
          CString image;
          image.Format("Art\\button-%03d.png", next++ % kImages);
          if (state) state->SetImageName(image);
        }
      }
    }
  }
}

struct Fixture {
  fs::path folder;
  std::string project;
  std::string raw;
  size_t bytes = 0;
  // The design program's shell, which opens projects as File > Open does.
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  Fixture() {
    SetQuietMode(1);
    folder = fs::temp_directory_path() / ("project_io-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    qv::SetSettingsFolder((folder / "settings").string().c_str());
    // The shell empties its temporary folder under the cache folder when it
    // ends: the bench's own, never the user's.
    qv::SetCacheFolder((folder / "cache").string().c_str());
    project = (folder / "Generated.qvp").string();
    raw = (folder / "raw.bin").string();
    CPrjDoc document;
    document.NewProjectOfType(project.c_str(), "QV-3500");
    qv::demo::BuildGeneratedProject(document, 200, 100);
    AddStateImages(document);
    if (!document.OnSaveDocument(project.c_str())) std::abort();
    bytes = fs::file_size(project);
    shell = std::make_unique<CQuorvelShell>(GetQuorvelApp());
    if (!shell->CreateSettings((folder / "settings" / "quorvel.ini").string().c_str())) std::abort();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
  }
  ~Fixture() {
    shell->SetDocTemplate(nullptr);
    shell.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

long PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
  return -1;
}

// Opens the project as File > Open does; null when it did not open.
CPrjDoc* OpenProject(Fixture& f) {
  if (f.shell->OpenProjectFile(f.project.c_str()) != CQuorvelShell::kOpened) return nullptr;
  return f.shell->GetLastOpenedDocument();
}

// Opens the project again and again; with `uncached`, the file's cached
// pages are dropped before each open, to compare with RawReadUncached.
void TimeOpens(benchmark::State& state, bool uncached) {
  Fixture& f = Data();
  for (auto _ : state) {
    if (uncached) {
      state.PauseTiming();
      qvbench::DropCachedPages(f.project);
      state.ResumeTiming();
    }
    CPrjDoc* document = OpenProject(f);
    if (!document) {
      state.SkipWithError("the project did not open");
      break;
    }
    benchmark::DoNotOptimize(document->GetPageCount());
    // Closing the project is not part of opening it.
    state.PauseTiming();
    document->OnCloseDocument();
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(f.bytes);
  state.counters["peak_MB"] = static_cast<double>(PeakMegabytes());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}

void Open(benchmark::State& state) { TimeOpens(state, false); }
void OpenUncached(benchmark::State& state) { TimeOpens(state, true); }

// Saves the project the program opened, as File > Save does.
void Save(benchmark::State& state) {
  Fixture& f = Data();
  CPrjDoc* document = OpenProject(f);
  if (!document) {
    state.SkipWithError("the project did not open");
    return;
  }
  for (auto _ : state) {
    document->SetProjectModified(TRUE, FALSE);
    if (!document->OnSaveDocument(f.project.c_str())) state.SkipWithError("the project was not saved");
  }
  document->OnCloseDocument();
  state.counters["peak_MB"] = static_cast<double>(PeakMegabytes());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}

// Reads the project file whole into `buffer`, as raw bytes: with `step`
// 0 in one request, else `step` bytes at a time (which lets the system
// read ahead of the requests).
void ReadRaw(const Fixture& f, std::vector<char>& buffer, size_t step = 0) {
  const int fd = ::open(f.project.c_str(), O_RDONLY | O_CLOEXEC);
  size_t done = 0;
  while (done < buffer.size()) {
    const size_t want = step ? std::min(step, buffer.size() - done) : buffer.size() - done;
    const ssize_t n = ::read(fd, buffer.data() + done, want);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  benchmark::DoNotOptimize(buffer.data());
}

void RawRead(benchmark::State& state) {
  Fixture& f = Data();
  std::vector<char> buffer(f.bytes);
  for (auto _ : state) ReadRaw(f, buffer);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}

constexpr size_t kReadStep = 64 * 1024;

// The same read with the file's pages dropped from the cache first (as
// when a project is opened for the first time), where the system allows;
// in one request, or kReadStep bytes at a time.
void TimeUncachedReads(benchmark::State& state, size_t step) {
  Fixture& f = Data();
  std::vector<char> buffer(f.bytes);
  for (auto _ : state) {
    state.PauseTiming();
    qvbench::DropCachedPages(f.project);
    state.ResumeTiming();
    ReadRaw(f, buffer, step);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}

void RawReadUncached(benchmark::State& state) { TimeUncachedReads(state, 0); }
void RawReadUncachedInSteps(benchmark::State& state) { TimeUncachedReads(state, kReadStep); }

// Uncached raw reads (in one request and in steps) and uncached opens
// taken in turns, so that all meet the same state of the machine; the time
// is the opens', the counters give the means and the ratios.
void OpenAgainstRawRead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Fixture& f = Data();
  std::vector<char> buffer(f.bytes);
  double raw = 0;
  double rawInSteps = 0;
  double open = 0;
  qvbench::TurnRatios toRaw, toSteps;
  for (auto _ : state) {
    qvbench::DropCachedPages(f.project);
    const auto r0 = Clock::now();
    ReadRaw(f, buffer);
    const auto r1 = Clock::now();
    qvbench::DropCachedPages(f.project);
    const auto s0 = Clock::now();
    ReadRaw(f, buffer, kReadStep);
    const auto s1 = Clock::now();
    qvbench::DropCachedPages(f.project);
    const auto o0 = Clock::now();
    CPrjDoc* document = OpenProject(f);
    const auto o1 = Clock::now();
    if (!document) {
      state.SkipWithError("the project did not open");
      break;
    }
    document->OnCloseDocument();
    const double rawTurn = std::chrono::duration<double>(r1 - r0).count();
    const double stepsTurn = std::chrono::duration<double>(s1 - s0).count();
    const double openTurn = std::chrono::duration<double>(o1 - o0).count();
    raw += rawTurn;
    rawInSteps += stepsTurn;
    open += openTurn;
    toRaw.Add(openTurn, rawTurn);
    toSteps.Add(openTurn, stepsTurn);
    state.SetIterationTime(openTurn);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["raw_ms"] = n > 0 ? raw / n * 1000 : 0;
  state.counters["raw_steps_ms"] = n > 0 ? rawInSteps / n * 1000 : 0;
  state.counters["open_ms"] = n > 0 ? open / n * 1000 : 0;
  state.counters["ratio"] = raw > 0 ? open / raw : 0;
  state.counters["ratio_steps"] = rawInSteps > 0 ? open / rawInSteps : 0;
  // The turns' own ratios: on a shared machine these say more than the sums.
  state.counters["ratio_min"] = toRaw.Min();
  state.counters["ratio_median"] = toRaw.Median();
  state.counters["ratio_steps_min"] = toSteps.Min();
  state.counters["ratio_steps_median"] = toSteps.Median();
}

// Writes the buffer to the raw file and syncs it.
void WriteRaw(const Fixture& f, const std::vector<char>& buffer) {
  const int fd = ::open(f.raw.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
}

void RawWrite(benchmark::State& state) {
  Fixture& f = Data();
  std::vector<char> buffer(f.bytes, 'q');
  for (auto _ : state) WriteRaw(f, buffer);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}

// Raw writes with their sync and saves of the open project taken in turns,
// so that both meet the same state of the disk; the time is the saves',
// the counters give the means and their ratio.
void SaveAgainstRawWrite(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Fixture& f = Data();
  std::vector<char> buffer(f.bytes, 'q');
  CPrjDoc* document = OpenProject(f);
  if (!document) {
    state.SkipWithError("the project did not open");
    return;
  }
  double raw = 0;
  double save = 0;
  for (auto _ : state) {
    const auto r0 = Clock::now();
    WriteRaw(f, buffer);
    const auto r1 = Clock::now();
    document->SetProjectModified(TRUE, FALSE);
    if (!document->OnSaveDocument(f.project.c_str())) state.SkipWithError("the project was not saved");
    const auto s1 = Clock::now();
    raw += std::chrono::duration<double>(r1 - r0).count();
    save += std::chrono::duration<double>(s1 - r1).count();
    state.SetIterationTime(std::chrono::duration<double>(s1 - r1).count());
  }
  document->OnCloseDocument();
  const double n = static_cast<double>(state.iterations());
  state.counters["raw_ms"] = n > 0 ? raw / n * 1000 : 0;
  state.counters["save_ms"] = n > 0 ? save / n * 1000 : 0;
  state.counters["ratio"] = raw > 0 ? save / raw : 0;
}

}  // namespace

BENCHMARK(RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(RawReadUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(RawReadUncachedInSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(Open)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAgainstRawRead)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(RawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAgainstRawWrite)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_MAIN();
