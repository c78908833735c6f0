// What the benches that set a path against a baseline in turns share: the
// processor time of the whole program (every thread, so that work a path
// hands to workers counts) and the ratios of the turns.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace qvbench {

// Seconds of processor time (user and system) the program has used, all
// its threads together.
inline double ProcessSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// The ratio of a path to its baseline, turn by turn: on a shared machine
// the minimum and the median say more than one ratio of the sums.
class TurnRatios {
 public:
  void Add(double path, double baseline) {
    if (baseline > 0) m_ratios.push_back(path / baseline);
  }
  double Min() const { return m_ratios.empty() ? 0 : *std::min_element(m_ratios.begin(), m_ratios.end()); }
  double Median() const {
    if (m_ratios.empty()) return 0;
    std::vector<double> sorted = m_ratios;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }

 private:
  std::vector<double> m_ratios;
};

// What one turn of a path took: whether it did its work, and its clock and
// processor seconds.
struct Turn {
  bool ok = false;
  double wall = 0;
  double cpu = 0;
};

// Each turn of the state runs the path, which times itself, then its
// baseline, timed by the clock and by the program's processor time; the
// turn's time is the path's (the benchmark takes manual time). The
// counters: compile_ms and deflate_ms a turn, deflate_ratio over all turns
// with ratio_min and ratio_median of the turns, and cpu_ratio,
// cpu_ratio_min and cpu_ratio_median from the processor times. False when
// the path failed (the state is told).
template <class TimedPath, class Baseline>
bool TimedPathAgainstBaseline(benchmark::State& state, TimedPath path, Baseline baseline) {
  using Clock = std::chrono::steady_clock;
  double pathSeconds = 0, baselineSeconds = 0, pathCpu = 0, baselineCpu = 0;
  TurnRatios wall, cpu;
  for (auto _ : state) {
    const Turn turn = path();
    const auto c1 = Clock::now();
    const double p1 = ProcessSeconds();
    baseline();
    const auto c2 = Clock::now();
    const double p2 = ProcessSeconds();
    if (!turn.ok) {
      state.SkipWithError("compile failed");
      return false;
    }
    const double baselineTurn = std::chrono::duration<double>(c2 - c1).count();
    pathSeconds += turn.wall;
    baselineSeconds += baselineTurn;
    pathCpu += turn.cpu;
    baselineCpu += p2 - p1;
    wall.Add(turn.wall, baselineTurn);
    cpu.Add(turn.cpu, p2 - p1);
    state.SetIterationTime(turn.wall);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["compile_ms"] = n > 0 ? pathSeconds / n * 1e3 : 0;
  state.counters["deflate_ms"] = n > 0 ? baselineSeconds / n * 1e3 : 0;
  state.counters["deflate_ratio"] = baselineSeconds > 0 ? pathSeconds / baselineSeconds : 0;
  state.counters["ratio_min"] = wall.Min();
  state.counters["ratio_median"] = wall.Median();
  state.counters["cpu_ratio"] = baselineCpu > 0 ? pathCpu / baselineCpu : 0;
  state.counters["cpu_ratio_min"] = cpu.Min();
  state.counters["cpu_ratio_median"] = cpu.Median();
  return true;
}

// The same for a path that runs in this process: it is timed by the clock
// and by the program's processor time (all its threads).
template <class Path, class Baseline>
bool PathAgainstBaseline(benchmark::State& state, Path path, Baseline baseline) {
  return TimedPathAgainstBaseline(
      state,
      [&] {
        const auto c0 = std::chrono::steady_clock::now();
        const double p0 = ProcessSeconds();
        Turn turn;
        turn.ok = path();
        turn.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count();
        turn.cpu = ProcessSeconds() - p0;
        return turn;
      },
      baseline);
}

}  // namespace qvbench
