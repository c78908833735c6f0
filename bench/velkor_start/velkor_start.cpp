// Velkor from its start to its first page on the screen, against a bare
// program of the same toolkit that opens a frame showing one bitmap of the
// page's size and colour (bare_frame), both started by turns in one run.
// Each time runs from the fork to the first moment the X server shows the
// page's colour in the program's window. The project: 200 pages x 100
// objects of every kind the runtime builds. Needs a display with a window
// manager: run it under scripts/gui-test-run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../runtime/data/tests/dl_controls.h"
#include "../../runtime/hosts/common/tests/loopbackdiscovery.h"
// X11 last: its macros would spoil the headers above.
#include "firstpage.h"

namespace {

constexpr unsigned kPages = 200, kObjects = 100;
constexpr int kWidth = 800, kHeight = 600;
// The page's colour: red 0x12, green 0x9A, blue 0x3C.
constexpr std::uint32_t kPageColour = 0x003C9A12;  // as the display list holds it
constexpr unsigned long kPixel = 0x129A3C;         // as the X server shows it

// The project folder: the display list and the start file naming it.
std::string WriteProject() {
  using namespace dltest;
  Dl body;
  for (unsigned p = 0; p < kPages; ++p) {
    Dl ctl;
    for (unsigned i = 0; i < kObjects; ++i) {
      const unsigned index = p * kObjects + i;
      if (index % 16 == 15)
        SimpleTextKind(ctl, 2, {});  // in place of a video window
      else
        AnyControl(ctl, index);
    }
    PageRecord(body, Page{.name = "Page" + std::to_string(p), .bg = kPageColour, .width = kWidth, .height = kHeight},
               kObjects, ctl.b);
  }
  body.u16(0);
  body.u16(0);
  body.u16(0).u16(0).u8(0).str("").u16(5).str("").u16(0).u8(0);
  const std::vector<std::uint8_t> list = File(Project{.firstPage = "Page0"}, kPages, body);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qv_velkor_start";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Bench.qvx", std::ios::binary)
      .write(reinterpret_cast<const char*>(list.data()), static_cast<std::streamsize>(list.size()));
  Dl start;
  start.u32(0).str("Bench.qvx").str("202612281200");
  std::ofstream(folder / "VAzar.qvx", std::ios::binary)
      .write(reinterpret_cast<const char*>(start.b.data()), static_cast<std::streamsize>(start.b.size()));
  return folder.string() + "/";
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_VelkorStart(benchmark::State& state) {
  Display* d = XOpenDisplay(nullptr);
  XSetErrorHandler(&qvbench::IgnoreXError);
  if (!d) {
    state.SkipWithError("no display: run under scripts/gui-test-run");
    return;
  }
  const std::string folder = WriteProject();
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06lX", kPixel);
  // Auto-discovery on the loopback network only: no datagram of a run
  // leaves the machine.
  const std::vector<std::string>& discovery = velkortest::kLoopbackDiscovery;
  std::vector<std::string> velkor{QV_VELKOR};
  velkor.insert(velkor.end(), discovery.begin(), discovery.end());
  velkor.push_back(folder);
  const std::vector<std::string> bare{QV_BARE_FRAME, std::to_string(kWidth), std::to_string(kHeight), colour};
  // QV_BENCH_BEFORE names another runtime program (an earlier build, say a
  // script that starts it with its own libraries): it runs in the same
  // turns, so that a change is measured against what it changes under the
  // same load.
  const char* beforeProgram = std::getenv("QV_BENCH_BEFORE");
  std::vector<std::string> before{beforeProgram ? beforeProgram : ""};
  before.insert(before.end(), discovery.begin(), discovery.end());
  before.push_back(folder);
  std::vector<double> runtime, baseline, earlier, runtimeCpu, baselineCpu, earlierCpu;
  for (auto _ : state) {
    // By turns, each once before the clock's own run: the first start of
    // each loads its libraries from the disk.
    for (int i = 0; i < 6; ++i) {
      double bc = 0, rc = 0, ec = 0;
      const double b = qvbench::TimeToColour(d, bare, kPixel, &bc);
      const double r = qvbench::TimeToColour(d, velkor, kPixel, &rc);
      const double e = beforeProgram && *beforeProgram ? qvbench::TimeToColour(d, before, kPixel, &ec) : 0;
      if (i == 0) continue;
      baseline.push_back(b);
      runtime.push_back(r);
      earlier.push_back(e);
      baselineCpu.push_back(bc);
      runtimeCpu.push_back(rc);
      earlierCpu.push_back(ec);
    }
    state.SetIterationTime(Median(runtime));
  }
  XCloseDisplay(d);
  state.counters["velkor_ms"] = 1000 * Median(runtime);
  state.counters["bare_ms"] = 1000 * Median(baseline);
  state.counters["ratio"] = Median(runtime) / Median(baseline);
  state.counters["velkor_cpu_ms"] = 1000 * Median(runtimeCpu);
  state.counters["bare_cpu_ms"] = 1000 * Median(baselineCpu);
  state.counters["cpu_ratio"] = Median(runtimeCpu) / Median(baselineCpu);
  if (beforeProgram && *beforeProgram) {
    state.counters["before_ms"] = 1000 * Median(earlier);
    state.counters["before_ratio"] = Median(earlier) / Median(baseline);
    state.counters["before_cpu_ms"] = 1000 * Median(earlierCpu);
    state.counters["before_cpu_ratio"] = Median(earlierCpu) / Median(baselineCpu);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_VelkorStart)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
