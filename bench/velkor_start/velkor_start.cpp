// Velkor from its start to its first page on the screen, against a bare
// program of the same toolkit that opens a frame showing one bitmap of the
// page's size and colour (bare_frame), both started by turns in one run.
// Each time runs from the fork to the first moment the X server shows the
// page's colour in the program's window. The project: 200 pages x 100
// objects of every kind the runtime builds. Needs a display with a window
// manager: run it under scripts/gui-test-run.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../runtime/data/tests/dl_controls.h"
#include "../../runtime/hosts/common/tests/loopbackdiscovery.h"
// X11 last: its macros would spoil the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;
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

// The windows the window manager lists for the process.
std::vector<Window> WindowsOf(Display* d, pid_t pid) {
  std::vector<Window> out;
  const Atom list = XInternAtom(d, "_NET_CLIENT_LIST", False), pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), list, 0, 1024, False, XA_WINDOW, &type, &format, &count, &left,
                         &data) != Success ||
      !data)
    return out;
  const Window* windows = reinterpret_cast<const Window*>(data);
  for (unsigned long i = 0; i < count; ++i) {
    unsigned char* p = nullptr;
    unsigned long n = 0;
    if (XGetWindowProperty(d, windows[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &left, &p) ==
            Success &&
        p) {
      if (n == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(p)) == pid) out.push_back(windows[i]);
      XFree(p);
    }
  }
  XFree(data);
  return out;
}

// Whether a window of the process shows the page's colour somewhere on
// three rows across its inside (a few pixels asked of the server, so that
// asking leaves the processors to the program).
bool ShowsPage(Display* d, pid_t pid) {
  for (Window w : WindowsOf(d, pid)) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 16 || a.height < 16) continue;
    for (int part = 1; part < 4; ++part) {
      XImage* line = XGetImage(d, w, 0, a.height * part / 4, static_cast<unsigned>(a.width), 1, AllPlanes, ZPixmap);
      if (!line) continue;
      bool found = false;
      for (int x = a.width / 16; x < a.width && !found; x += a.width / 16)
        found = (XGetPixel(line, x, 0) & 0xFFFFFF) == kPixel;
      XDestroyImage(line);
      if (found) return true;
    }
  }
  return false;
}

// Starts the program, waits for its page on the screen, ends it; seconds
// from the fork to the page, and in *cpu the processor seconds the program
// used until it was ended (a figure the machine's load moves less).
double TimeToPage(Display* d, const std::vector<std::string>& argv, double* cpu) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("no process");
  if (pid == 0) {
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  bool shown = false;
  while (Clock::now() - start < std::chrono::seconds(30)) {
    if (ShowsPage(d, pid)) {
      shown = true;
      break;
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) throw std::runtime_error(argv[0] + " ended before its page showed");
    ::usleep(1000);  // the next look a millisecond on
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ::kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  *cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (!shown) throw std::runtime_error(argv[0] + " showed no page in 30 s");
  // The window manager forgets the window before the next start.
  const auto gone = Clock::now();
  while (!WindowsOf(d, pid).empty() && Clock::now() - gone < std::chrono::seconds(5)) XSync(d, False);
  return seconds;
}

// Windows come and go while they are asked about: a request about one gone
// fails, and is taken as no answer.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_VelkorStart(benchmark::State& state) {
  Display* d = XOpenDisplay(nullptr);
  XSetErrorHandler(&IgnoreXError);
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
      const double b = TimeToPage(d, bare, &bc);
      const double r = TimeToPage(d, velkor, &rc);
      const double e = beforeProgram && *beforeProgram ? TimeToPage(d, before, &ec) : 0;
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
