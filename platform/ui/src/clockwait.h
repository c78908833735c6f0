// Internal: waits on a condition variable that follow the process clock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "qvui/clock.h"

namespace qvui::detail {

inline constexpr std::uint64_t kNoDeadline = UINT64_MAX;

// Registers a condition variable (with the mutex that guards its waits) to
// be woken whenever the process clock changes.
void RegisterClockWaiter(std::mutex* mutex, std::condition_variable* cv);
void UnregisterClockWaiter(std::mutex* mutex, std::condition_variable* cv);

// Waits (lock held on entry and exit) until ready() holds, the process clock
// reaches deadline, or the optional real-time limit passes. Returns ready().
template <class Ready>
bool WaitOnClock(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadline, Ready ready,
                 std::optional<std::chrono::steady_clock::time_point> realLimit = {}) {
  using namespace std::chrono;
  for (;;) {
    if (ready()) return true;
    const std::uint64_t now = NowMs();
    if (deadline != kNoDeadline && now >= deadline) return false;
    if (realLimit && steady_clock::now() >= *realLimit) return false;
    if (IsVirtualTime() || deadline == kNoDeadline) {
      const bool sleeper = deadline != kNoDeadline;
      if (sleeper) AddSleeper(1);
      if (realLimit)
        cv.wait_until(lock, *realLimit);
      else
        cv.wait(lock);
      if (sleeper) AddSleeper(-1);
    } else {
      auto target = steady_clock::now() + milliseconds(deadline - now);
      if (realLimit && *realLimit < target) target = *realLimit;
      cv.wait_until(lock, target);
    }
  }
}

inline std::uint64_t DeadlineAfter(DWORD ms) { return ms == INFINITE ? kNoDeadline : NowMs() + ms; }

}  // namespace qvui::detail
