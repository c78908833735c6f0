/*
 * Supplies the process time, either the steady clock or a virtual one advanced by hand, and the
 * events and sleeps that wait by it. NowMs picks the source through g_virtual; waits derive a
 * deadline from it and block in WaitOnClock. A VirtualClock changes the time and then calls
 * NotifyClockChanged, which wakes the registered condition variables so that waiters compare their
 * deadlines again. GetLocalTime and GetSystemTime read the system clock even while a virtual clock
 * is installed.
 */
#include "qvui/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>
#include <vector>

#include "clockwait.h"

namespace qvui {
namespace {

std::atomic<bool> g_virtual{false};
std::atomic<int> g_sleepers{0};
// Only grows, so a test can tell that a new wait began even when g_sleepers reads the same before
// and after.
std::atomic<std::uint64_t> g_sleepEntries{0};
std::atomic<std::uint64_t> g_virtualNow{0};

struct Waiter {
  std::mutex* mutex;
  std::condition_variable* cv;
};

// Never destroyed, like the queue state: a thread's queue can be released
// by a background thread (the socket poller) while the process exits, and
// its waiter must still find the registry then.
std::mutex& RegistryMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<Waiter>& Registry() {
  static auto* r = new std::vector<Waiter>;
  return *r;
}

// Every event shares one lock and one condition variable: waits on several
// events at once stay simple, and events are few.
std::mutex& EventMutex() {
  static std::mutex m;
  return m;
}
std::condition_variable& EventCv() {
  static std::condition_variable cv;
  return cv;
}
struct EventRegistration {
  EventRegistration() { detail::RegisterClockWaiter(&EventMutex(), &EventCv()); }
};
void EnsureEventRegistration() { static EventRegistration once; }

std::uint64_t RealNowMs() {
  using namespace std::chrono;
  // Offset so that the value resembles a machine's uptime tick.
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) +
         60'000;
}

void FillSystemTime(const std::tm& tm, long ms, SYSTEMTIME* out) {
  // tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 0 give 2024 and 1.
  out->wYear = static_cast<WORD>(tm.tm_year + 1900);
  out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  out->wDay = static_cast<WORD>(tm.tm_mday);
  out->wHour = static_cast<WORD>(tm.tm_hour);
  out->wMinute = static_cast<WORD>(tm.tm_min);
  out->wSecond = static_cast<WORD>(tm.tm_sec);
  out->wMilliseconds = static_cast<WORD>(ms);
}

}  // namespace

namespace detail {

void RegisterClockWaiter(std::mutex* mutex, std::condition_variable* cv) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Registry().push_back({mutex, cv});
}

// Call this before the mutex or condition variable is destroyed. NotifyClockChanged holds the
// registry lock throughout, so no notification is still using the entry once it has been erased
// here.
void UnregisterClockWaiter(std::mutex* mutex, std::condition_variable* cv) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto& r = Registry();
  for (auto it = r.begin(); it != r.end(); ++it) {
    if (it->mutex == mutex && it->cv == cv) {
      r.erase(it);
      return;
    }
  }
}

// Locks the registry first and each waiter's mutex second. A caller that already holds a
// registered mutex would deadlock here, so change the clock with none held.
void NotifyClockChanged() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  for (const Waiter& w : Registry()) {
    // Taking the waiter's lock orders the notification after any check of
    // the clock that the waiter made before it began to wait.
    std::lock_guard<std::mutex> inner(*w.mutex);
    w.cv->notify_all();
  }
}

bool IsVirtualTime() { return g_virtual.load(std::memory_order_acquire); }

void AddSleeper(int delta) {
  g_sleepers.fetch_add(delta);
  if (delta > 0) g_sleepEntries.fetch_add(1);
}

}  // namespace detail

std::uint64_t NowMs() {
  if (g_virtual.load(std::memory_order_acquire)) return g_virtualNow.load(std::memory_order_acquire);
  return RealNowMs();
}

DWORD GetTickCount() { return static_cast<DWORD>(NowMs()); }

// Nothing sets this event, so the wait ends only at its deadline. Going through Event makes the
// sleep follow a virtual clock as well.
void Sleep(DWORD ms) {
  Event never(true, false);
  never.Wait(ms);
}

VirtualClock::VirtualClock(std::uint64_t startMs) {
  EnsureEventRegistration();
  // When this throws, the destructor does not run, so the clock already installed stays in force.
  if (g_virtual.exchange(true)) throw std::logic_error("a virtual clock is already installed");
  g_virtualNow.store(startMs, std::memory_order_release);
  detail::NotifyClockChanged();
}

VirtualClock::~VirtualClock() {
  g_virtual.store(false, std::memory_order_release);
  detail::NotifyClockChanged();
}

std::uint64_t VirtualClock::Now() const { return g_virtualNow.load(std::memory_order_acquire); }

bool VirtualClock::WaitForSleepers(int count, int realTimeoutMs) const {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
  while (g_sleepers.load() < count) {
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

std::uint64_t VirtualClock::SleepEntries() const { return g_sleepEntries.load(); }

// Read SleepEntries before Advance and pass the result as seen: with seen 4 this returns true once
// the count is 5. WaitForSleepers alone can still count a thread that was woken but has not
// resumed yet.
bool VirtualClock::WaitForSleepEntry(std::uint64_t seen, int realTimeoutMs) const {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
  while (g_sleepEntries.load() <= seen) {
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// With the clock at 1000, Sleep(50) waits for 1050. Advance(30) wakes the sleeper, which sees 1030
// and waits again, adding a sleep entry; Advance(20) then lets it return.
void VirtualClock::Advance(std::uint64_t ms) {
  g_virtualNow.fetch_add(ms, std::memory_order_acq_rel);
  detail::NotifyClockChanged();
}

Event::Event(bool manualReset, bool initiallySet) : m_manual(manualReset), m_set(initiallySet) {
  EnsureEventRegistration();
}

Event::~Event() = default;

void Event::Set() {
  std::lock_guard<std::mutex> lock(EventMutex());
  m_set = true;
  // All events share this condition variable, so notify_one could wake a waiter for a different
  // event and leave the right one asleep.
  EventCv().notify_all();
}

void Event::Reset() {
  std::lock_guard<std::mutex> lock(EventMutex());
  m_set = false;
}

bool Event::IsSet() const {
  std::lock_guard<std::mutex> lock(EventMutex());
  return m_set;
}

DWORD Event::Wait(DWORD ms) { return WaitForEvents({this}, ms); }

// The first set event in list order wins: with {a, b} both set, the result is WAIT_OBJECT_0 and b
// stays set. Events are tested before the deadline, so ms 0 polls without blocking.
DWORD WaitForEvents(std::initializer_list<Event*> events, DWORD ms) {
  std::unique_lock<std::mutex> lock(EventMutex());
  DWORD index = 0;
  auto ready = [&] {
    DWORD i = 0;
    for (Event* e : events) {
      if (e->m_set) {
        if (!e->m_manual) e->m_set = false;
        index = i;
        return true;
      }
      ++i;
    }
    return false;
  };
  if (detail::WaitOnClock(lock, EventCv(), detail::DeadlineAfter(ms), ready)) return WAIT_OBJECT_0 + index;
  return WAIT_TIMEOUT;
}

void GetLocalTime(SYSTEMTIME* out) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  FillSystemTime(tm, static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000), out);
}

void GetSystemTime(SYSTEMTIME* out) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  FillSystemTime(tm, static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000), out);
}

}  // namespace qvui
