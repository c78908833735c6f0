// The process clock and the waits that follow it.
//
// Every timed wait of the runtime (thread timers, the connection thread's
// pace, heartbeat and repeat periods, timer threads) reads this clock, so a
// test can install a VirtualClock and move time forward by hand: waits then
// end when the virtual time passes their deadline, never by real time.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "qvcore/types.h"

namespace qvui {

inline constexpr DWORD INFINITE = 0xFFFFFFFFu;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;

// Milliseconds since an arbitrary start; never goes back.
std::uint64_t NowMs();
// The low 32 bits of NowMs(): wraps after about 49.7 days.
DWORD GetTickCount();
// Waits for the given milliseconds of the process clock.
void Sleep(DWORD ms);

// A clock moved by hand. While an instance exists it is the process clock;
// only one may exist at a time. Advance wakes every clock-aware wait.
class VirtualClock {
 public:
  explicit VirtualClock(std::uint64_t startMs = 1'000'000'000ull);
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  std::uint64_t Now() const;
  // Moves the time forward in one step.
  void Advance(std::uint64_t ms);
  // Waits (real time, at most realTimeoutMs) until at least count threads
  // wait on this clock for a deadline, so that an Advance reaches them.
  bool WaitForSleepers(int count, int realTimeoutMs) const;
  // How many times a thread has begun to wait on this clock for a deadline;
  // with WaitForSleepEntry a test sees a thread go back to waiting.
  std::uint64_t SleepEntries() const;
  bool WaitForSleepEntry(std::uint64_t seen, int realTimeoutMs) const;
};

// A waitable flag: manual reset (stays set until Reset) or auto reset (one
// waiter consumes it). Waits follow the process clock.
class Event {
 public:
  explicit Event(bool manualReset = false, bool initiallySet = false);
  ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  bool IsSet() const;
  // WAIT_OBJECT_0 when the event was (or became) set, WAIT_TIMEOUT otherwise.
  DWORD Wait(DWORD ms = INFINITE);

 private:
  friend DWORD WaitForEvents(std::initializer_list<Event*> events, DWORD ms);
  bool m_manual;
  bool m_set;
};

// Waits until one of the events is set: WAIT_OBJECT_0 + its index (the
// first one set in list order; an auto-reset event is consumed), or
// WAIT_TIMEOUT.
DWORD WaitForEvents(std::initializer_list<Event*> events, DWORD ms);

// Calendar time, as the controller protocol and the time displays use it.
struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;
  WORD wDayOfWeek = 0;
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

// The machine's local and UTC time (read only; nothing here sets them).
void GetLocalTime(SYSTEMTIME* out);
void GetSystemTime(SYSTEMTIME* out);

namespace detail {
// Wakes every clock-aware wait so that it reads the clock again.
void NotifyClockChanged();
// True while a VirtualClock is installed.
bool IsVirtualTime();
// Counts a thread that waits on the virtual clock for a deadline.
void AddSleeper(int delta);
}  // namespace detail

}  // namespace qvui
