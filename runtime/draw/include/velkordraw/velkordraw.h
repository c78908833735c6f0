// The drawing library's entries and its one drawing lock.
#pragma once

#include <mutex>

#include "qvgdi/gdi.h"

namespace velkordraw {

// Start-up and shut-down of the library; both do nothing and return 1.
int Initialize();
int Destroy();
// The library's version text.
const char* VersionText();

// Held around every object and text drawing: the shading routines and the
// bitmap-font drawer work in library-wide tables.
std::recursive_mutex& DrawingLock();

// Where reports of failed drawings go: one line each, without a line end.
// The default sink writes the line to stderr.
using DrawFailureSink = void (*)(const char* line);
// Installs a sink (null: the default one) and returns the one it replaces.
DrawFailureSink SetDrawFailureSink(DrawFailureSink sink);

// Runs one drawing. A drawing that throws is reported to the failure sink
// as "velkordraw64: drawing <what> failed: <reason>" and gives 0, the
// result of a drawing that did not happen; nothing is thrown on.
template <class Drawing>
int GuardedDraw(const char* what, Drawing&& drawing);

// Reports the exception being handled (called from a catch block) as a
// failed drawing of `what`, and counts it.
void ReportDrawFailure(const char* what);
// The failed drawings reported since the library was loaded.
unsigned DrawFailureCount();

template <class Drawing>
int GuardedDraw(const char* what, Drawing&& drawing) {
  try {
    return drawing();
  } catch (...) {
    ReportDrawFailure(what);
    return 0;
  }
}

}  // namespace velkordraw
