// The engine behind a socket list, fed by the controller simulator over
// loopback: one million join updates to a 1920 x 1080 page of 200 objects,
// applied with coalesced redraws. Counters, all from one run:
//  - updates_per_s: updates applied (and their pixels drawn) per second,
//    from the first byte sent to the last paint;
//  - comm_decode_per_s: the same bytes decoded by a bare socket list that
//    only counts them;
//  - latency_p50_ms, latency_p99_ms, latency_max_ms: from an update's
//    arrival at the engine to the end of the paint pass that drew it;
//  - paints: paint passes over the run;
//  - startup_ratio: loading the 200-page x 100-object project and drawing
//    its first page, over (loading the same project into the data library
//    + one full render of that page): medians of five start-ups in the run;
//    startup_first_ms is the first of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "../runtime/data/tests/dl_controls.h"
#include "../runtime/engine/tests/engine_fixture.h"
#include "qvgdi/gdi.h"
#include "qvui/msgloop.h"
#include "velkorcommsim/controllersim.h"
#include "velkorcommsim/recordinglist.h"
#include "velkorengine/xengine.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace enginetest;

constexpr int kUpdates = 1'000'000;
constexpr int kObjects = 200;
constexpr int kWidth = 1920, kHeight = 1080;

bool IsDigital(int object) { return object % 4 == 0; }

// The page: 20 x 10 cells, each with one object bound to join index + 1.
std::vector<std::uint8_t> JoinPage() {
  PageSpec page{Page{.name = "Main", .bg = RGB(230, 232, 236), .width = kWidth, .height = kHeight}, {}};
  const int cw = kWidth / 20, ch = kHeight / 10;
  for (int i = 0; i < kObjects; ++i) {
    const int l = (i % 20) * cw + 4, t = (i / 20) * ch + 4, r = l + cw - 8, b = t + ch - 8;
    const auto join = static_cast<std::uint32_t>(i + 1);
    State s;
    s.look = State::Flat(RGB(250, 250, 250), 1, RGB(80, 80, 80));
    switch (i % 4) {
      case 0:
        page.objects.push_back([=](Dl& d) {
          State on = s;
          on.look.face = RGB(40, 170, 80);
          State off = s;
          off.text = State::Label("Item " + std::to_string(i));
          on.text = off.text;
          ButtonRecord(d, Generic{.left = l, .top = t, .right = r, .bottom = b, .join = join, .shape = 0, .style = 0},
                       "", {off}, {on});
        });
        break;
      case 1:
        page.objects.push_back([=](Dl& d) {
          GaugeRecord(d, Generic{.left = l, .top = t, .right = r, .bottom = b, .join = join, .shape = 0, .style = 0}, 0,
                      s, Indicator{.colour = RGB(40, 120, 220)}, 1000, 0);
        });
        break;
      case 2:
        page.objects.push_back([=](Dl& d) {
          State n = s;
          n.look.face = RGB(10, 10, 10);
          n.text = Text{.colour = RGB(0, 255, 120), .justification = 5, .height = -16};
          NumberRecord(d, 12,
                       Generic{.left = l, .top = t, .right = r, .bottom = b, .join = join, .shape = 0, .style = 0},
                       {4, 1}, n);
        });
        break;
      default:
        page.objects.push_back([=](Dl& d) {
          SliderRecord(d, Generic{.left = l, .top = t, .right = r, .bottom = b, .join = join, .shape = 0, .style = 0},
                       0, 0, false, s, Indicator{.colour = RGB(200, 40, 40), .type = 1, .thickness = 4}, false, 1000,
                       0);
        });
        break;
    }
  }
  return ProjectBytes(Project{.debug = 0, .tooltips = 0, .firstPage = "Main"}, {page});
}

// The simulator's updates: round the 200 objects, digital ones toggling,
// analog ones moving.
velkorsim::Bytes JoinStream() {
  velkorsim::Bytes out;
  out.reserve(static_cast<std::size_t>(kUpdates) * 10);
  for (int k = 0; k < kUpdates; ++k) {
    const int object = k % kObjects, join = object + 1, round = k / kObjects;
    const velkorsim::Frame f =
        IsDigital(object) ? velkorsim::DigitalFrame(0x1234, join, round % 2 != 0)
                          : velkorsim::AnalogFrame(0x1234, join, static_cast<std::uint16_t>((round * 37) % 1000));
    const velkorsim::Bytes w = f.Wire();
    out.insert(out.end(), w.begin(), w.end());
  }
  return out;
}

// An engine that stamps each update's arrival and, at the end of each paint
// pass, the latency of every update the pass drew.
class TimedEngine : public CXEngine {
 public:
  using CXEngine::CXEngine;
  using CXEngine::OnXAnalog;
  using CXEngine::OnXDigital;
  int OnXDigital(int join, int value) override {
    pending.push_back(Clock::now());
    ++applied;
    return CXEngine::OnXDigital(join, value);
  }
  int OnXAnalog(int join, unsigned short value) override {
    pending.push_back(Clock::now());
    ++applied;
    return CXEngine::OnXAnalog(join, value);
  }
  std::vector<Clock::time_point> pending;
  std::vector<float> latencies;
  long applied = 0;
  Clock::time_point lastPaint;

 protected:
  void OnPanelPainted(const std::vector<RECT>& rects) override {
    CXEngine::OnPanelPainted(rects);
    lastPaint = Clock::now();
    for (const auto& t : pending) latencies.push_back(std::chrono::duration<float, std::milli>(lastPaint - t).count());
    pending.clear();
  }
};

class EngineList : public velkorsim::RecordingSocketList {
 public:
  using CSocketList::OnXAnalog;
  using CSocketList::OnXDigital;
  CXEngine* engine = nullptr;
  long joins = 0;
  int OnXDigital(int join, int value, int) override {
    ++joins;
    return engine ? engine->OnXDigital(join, value) : 1;
  }
  int OnXAnalog(int join, unsigned short value, int) override {
    ++joins;
    return engine ? engine->OnXAnalog(join, value) : 1;
  }
};

velkorsim::HostXSocket* Connect(EngineList& list, velkorsim::ControllerSim& sim) {
  list.CreateSockets();
  velkorsim::HostXSocket* c = list.AddController(3, sim.Port());
  list.CreateConnections(1);
  c->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55);
  c->Connect();
  if (!qvui::PumpUntil([&] { return c->GetHardwareStatus() == 51; }, 10000))
    throw std::runtime_error("no connection to the simulator");
  qvui::PumpUntil([] { return false; }, 20);
  return c;
}

// Seconds the bare socket list takes to decode every update.
double BareDecode(const velkorsim::Bytes& bytes) {
  velkorsim::ControllerSim sim;
  EngineList list;
  Connect(list, sim);
  list.joins = 0;
  const auto start = Clock::now();
  sim.SendRaw(bytes);
  if (!qvui::PumpUntil([&] { return list.joins >= kUpdates; }, 120000)) throw std::runtime_error("joins missing");
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  list.OnDestroy();
  return seconds;
}

struct EngineRun {
  double seconds = 0;
  std::vector<float> latencies;
  std::uint64_t paints = 0;
};

EngineRun Engine(const velkorsim::Bytes& bytes, const ProjectFolder& folder) {
  velkorsim::ControllerSim sim;
  EngineList list;
  Connect(list, sim);
  PanelWindow window;
  TimedEngine engine(window.Handle(), &list);
  if (!engine.Create(kWidth, kHeight, folder.Path().c_str(), nullptr)) throw std::runtime_error("no project");
  engine.DrawPage();
  list.engine = &engine;
  engine.latencies.reserve(kUpdates);
  engine.pending.reserve(kUpdates);
  const std::uint64_t paintsBefore = engine.GetPaintCount();
  const auto start = Clock::now();
  sim.SendRaw(bytes);
  if (!qvui::PumpUntil([&] { return engine.applied >= kUpdates && engine.pending.empty(); }, 300000))
    throw std::runtime_error("updates missing");
  EngineRun run;
  run.seconds = std::chrono::duration<double>(engine.lastPaint - start).count();
  run.latencies = std::move(engine.latencies);
  run.paints = engine.GetPaintCount() - paintsBefore;
  list.engine = nullptr;
  list.OnDestroy();
  return run;
}

// The project of 200 pages x 100 objects, every kind the runtime builds.
std::vector<std::uint8_t> BigProject() {
  Dl body;
  for (unsigned p = 0; p < 200; ++p) {
    Dl ctl;
    for (unsigned i = 0; i < 100; ++i) {
      const unsigned index = p * 100 + i;
      if (index % 16 == 15)
        SimpleTextKind(ctl, 2, {});  // in place of a video window
      else
        AnyControl(ctl, index);
    }
    PageRecord(body, Page{.name = "Page" + std::to_string(p), .width = kWidth, .height = kHeight}, 100, ctl.b);
  }
  body.u16(0);
  body.u16(0);
  body.u16(0).u16(0).u8(0).str("").u16(5).str("").u16(0).u8(0);
  return File(Project{.firstPage = "Page0"}, 200, body);
}

struct Startup {
  double engine = 0, create = 0, load = 0, render = 0;
};

// One start-up: the project into the data library alone; then an engine
// that loads and builds it and draws its first page; then one more full
// render of that page.
Startup MeasureStartup(const ProjectFolder& folder) {
  Startup s;
  PanelWindow window;
  {
    const auto start = Clock::now();
    CPrjXDataPC data;
    if (!data.ReadDataFromFile(folder.Path().c_str(), nullptr)) throw std::runtime_error("no project data");
    s.load = std::chrono::duration<double>(Clock::now() - start).count();
  }
  const auto start = Clock::now();
  CXEngine engine(window.Handle(), nullptr);
  if (!engine.Create(kWidth, kHeight, folder.Path().c_str(), nullptr))
    throw std::runtime_error(engine.GetStatusMsg(0) ? engine.GetStatusMsg(0) : "no engine");
  s.create = std::chrono::duration<double>(Clock::now() - start).count();
  engine.DrawPage();
  s.engine = std::chrono::duration<double>(Clock::now() - start).count();
  const auto renderStart = Clock::now();
  engine.DrawPage();
  s.render = std::chrono::duration<double>(Clock::now() - renderStart).count();
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_EngineJoins(benchmark::State& state) {
  qv::gdi::SetFontDirectory("/usr/share/fonts/truetype/liberation");
  const velkorsim::Bytes bytes = JoinStream();
  const ProjectFolder page(JoinPage());
  const ProjectFolder big(BigProject());
  for (auto _ : state) {
    const double bare = BareDecode(bytes);
    EngineRun run = Engine(bytes, page);
    // The start-up, five times over: the first one in the process also
    // pays for the file cache, the font system and fresh memory.
    std::vector<Startup> startups;
    for (int i = 0; i < 5; ++i) startups.push_back(MeasureStartup(big));
    auto median = [&](double Startup::*field) {
      std::vector<double> v;
      for (const Startup& s : startups) v.push_back(s.*field);
      return Median(v);
    };
    state.SetIterationTime(run.seconds);
    std::vector<float>& l = run.latencies;
    std::sort(l.begin(), l.end());
    auto at = [&](double q) {
      return l.empty() ? 0.0 : static_cast<double>(l[static_cast<std::size_t>(q * (l.size() - 1))]);
    };
    state.counters["updates_per_s"] = kUpdates / run.seconds;
    state.counters["comm_decode_per_s"] = kUpdates / bare;
    state.counters["latency_p50_ms"] = at(0.50);
    state.counters["latency_p99_ms"] = at(0.99);
    state.counters["latency_max_ms"] = at(1.0);
    state.counters["paints"] = static_cast<double>(run.paints);
    state.counters["startup_first_ms"] = 1000 * startups.front().engine;
    state.counters["startup_ms"] = 1000 * median(&Startup::engine);
    state.counters["create_ms"] = 1000 * median(&Startup::create);
    state.counters["load_ms"] = 1000 * median(&Startup::load);
    state.counters["render_ms"] = 1000 * median(&Startup::render);
    state.counters["startup_ratio"] = median(&Startup::engine) / (median(&Startup::load) + median(&Startup::render));
  }
}
BENCHMARK(BM_EngineJoins)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
