// The ruler's scale.
#include "qvpageview/rulerscale.h"

#include <cmath>
#include <cstdio>

namespace qv::views {

// Rounds outward, so the labels cover the range even when it starts between two steps: 5 to 95 by
// 10 gives indexes 0 to 10. A negative step serves a falling range: 100 to 0 by -10 gives -10 to
// 0.
bool RulerLabelIndexes(double start, double end, double step, int& first, int& last) {
  first = last = 0;
  // A step of 0 has no labels (and would divide by zero).
  if (step == 0.0) return false;
  if (step > 0) {
    first = static_cast<int>(std::floor(start / step));
    last = static_cast<int>(std::ceil(end / step));
  } else {
    first = -static_cast<int>(std::ceil(-start / step));
    last = -static_cast<int>(std::floor(-end / step));
  }
  return true;
}

CString RulerLabelText(double value) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "%2.f", value);
  return CString(text);
}

std::vector<RulerTick> RulerStepTicks(int a, int b, int depth, int divisions) {
  std::vector<RulerTick> ticks;
  const int n = divisions;
  if (n <= 0) return ticks;
  // The reach depends on the tick's place: with depth 20 and 8 divisions, ticks 0 and 4 get 10,
  // ticks 2 and 6 get 14, and the odd ones 15.
  int middle = n / 2;
  bool thirds = true;
  if (n == 10) {
    middle = 5;
    thirds = false;
  } else if (n % 2 == 1) {
    middle = 0;
    thirds = false;
  }
  for (int e = 0; e < n; ++e) {
    int reach = depth - depth / 4;
    if (e == 0 || e == middle)
      reach = depth - depth / 2;
    else if (thirds && e % 2 == 0)
      reach = depth - depth / 3;
    // Multiplying before dividing keeps rounding errors from adding up. The end b gets no tick,
    // because the next step starts there.
    ticks.push_back({a + (b - a) * e / n, reach});
  }
  return ticks;
}

RulerScale MakeRulerScale(int length, int depth, double start, double end, double step, int divisions) {
  RulerScale scale;
  int first = 0, last = 0;
  const double range = end - start;
  if (!RulerLabelIndexes(start, end, step, first, last) || range == 0.0) return scale;
  const int count = static_cast<int>(std::abs(last - first)) + 1;
  for (int i = 0; i < count; ++i) {
    // The first value may lie before start, which makes its position negative.
    const double value = (i + first) * step;
    const int from = static_cast<int>(length * (value - start) / range);
    const int to = static_cast<int>(length * (value + step - start) / range);
    for (const RulerTick& tick : RulerStepTicks(from, to, depth, divisions)) scale.ticks.push_back(tick);
    scale.labels.push_back({from, RulerLabelText(value)});
  }
  return scale;
}

}  // namespace qv::views
