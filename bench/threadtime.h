// The processor time of the calling thread, for benches that show how much
// of a path's wall time its thread was busy.
#pragma once

#include <ctime>

namespace qvbench {

// Seconds of processor time the calling thread has used.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace qvbench
