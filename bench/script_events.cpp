// The project's scripts on the engine: one million digital join events of a
// connection delivered to a script's OnDigital handler, against calling the
// same JavaScript function one million times straight from C++ in the same
// run, through the function's rooted value with its arguments prepared once
// (the least a call from C++ costs). Counter: event_cost_ratio = (time per
// delivered event) / (time per direct call); the target is at most 3.
// by_name_ratio sets the events against calls that look the function up by
// its name each time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "../runtime/engine/tests/engine_fixture.h"
#include "qvui/msgloop.h"
#include "velkorengine/scripthost.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace enginetest;

constexpr int kEvents = 1'000'000;

class OneConnection : public TestEngine {
 public:
  using TestEngine::TestEngine;
  void* GetFirstConnection() const override { return reinterpret_cast<void*>(0x1000); }
  void* GetNextConnection(void*) const override { return nullptr; }
};

void ScriptEvents(benchmark::State& state) {
  const std::vector<std::uint8_t> project =
      ProjectBytes(Project{.firstPage = "Main"}, {PageSpec{Page{.name = "Main", .width = 320, .height = 240}, {}}});
  ProjectFolder folder(project);
  std::ofstream(folder.Path() + "index.js") << R"(var sum = 0;
function OnDigital(connection, join, value) { sum += join + value; }
function OnDocOpen(doc) { doc.GetFirstConnection().SetOnDigital(OnDigital); }
)";
  PanelWindow window;
  CScriptHost script;
  OneConnection engine(window.Handle(), nullptr);
  engine.SetScriptHost(&script);
  engine.InitScriptEngine("index.js");
  if (!engine.Create(320, 240, folder.Path().c_str(), nullptr) || !script.IsRunning()) {
    state.SkipWithError("the project did not start");
    return;
  }
  void* connection = engine.GetFirstConnection();
  double ratio = 0;
  for (auto _ : state) {
    const auto a = Clock::now();
    for (int i = 0; i < kEvents; ++i) engine.FireOnXDigitalEvent(connection, 1 + (i & 1023), i & 1);
    const auto b = Clock::now();
    const int prepared[3] = {0, 7, 1};
    if (script.CallGlobalFunctionRepeatedly("OnDigital", prepared, 3, kEvents) != 0)
      state.SkipWithError("the direct calls failed");
    const auto c = Clock::now();
    for (int i = 0; i < kEvents; ++i) {
      const int args[3] = {0, 1 + (i & 1023), !(i & 1)};
      script.CallGlobalFunction("OnDigital", args, 3);
    }
    const auto d = Clock::now();
    const double events = std::chrono::duration<double>(b - a).count();
    ratio = events / std::chrono::duration<double>(c - b).count();
    state.counters["events_per_s"] = kEvents / events;
    state.counters["calls_per_s"] = kEvents / std::chrono::duration<double>(c - b).count();
    state.counters["by_name_ratio"] = events / std::chrono::duration<double>(d - c).count();
  }
  state.counters["event_cost_ratio"] = ratio;
  engine.ShutdownScriptEngine();
}
BENCHMARK(ScriptEvents)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
