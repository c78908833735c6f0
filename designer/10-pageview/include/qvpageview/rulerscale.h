// The scale a ruler draws, as numbers: the labelled values over a range of
// page units and the minor ticks between them, for a strip of a given
// length (along the ruler) and depth (across it). The page view paints it.
#pragma once

#include <vector>

#include "qvcore/cstring.h"

namespace qv::views {

// One tick: its place along the strip and the depth coordinate it reaches
// from the strip's far edge (the bottom of a horizontal ruler, the right of
// a vertical one).
struct RulerTick {
  int at = 0;
  int reach = 0;
  bool operator==(const RulerTick&) const = default;
};
struct RulerLabel {
  int at = 0;
  CString text;
  bool operator==(const RulerLabel&) const = default;
};
struct RulerScale {
  std::vector<RulerLabel> labels;
  std::vector<RulerTick> ticks;
};

// The indexes of the first and last label of the range; false (no scale)
// for a step of 0.
bool RulerLabelIndexes(double start, double end, double step, int& first, int& last);
// A label's text: no decimals, at least two characters (" 5").
CString RulerLabelText(double value);
// The ticks of one label step from a to b, for a strip `depth` deep: long
// (half the depth) at the label and in the middle, short (a quarter)
// between, a third where the divisions are even and not ten.
std::vector<RulerTick> RulerStepTicks(int a, int b, int depth, int divisions);
// The whole scale of the range start..end with a label every `step` units.
RulerScale MakeRulerScale(int length, int depth, double start, double end, double step, int divisions);

}  // namespace qv::views
