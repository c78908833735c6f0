// Timers on threads of their own, in virtual time.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "qvui/clock.h"
#include "qvui/threadpriority.h"
#include "velkorcomm/xtimer.h"

namespace {

constexpr int kWait = 5000;

int Count(CXTimer*, void* argument) {
  ++*static_cast<std::atomic<int>*>(argument);
  return 0;
}

bool WaitForCount(const std::atomic<int>& count, int want) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWait);
  while (count.load() < want) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class TimerTest : public ::testing::Test {
 protected:
  qvui::VirtualClock clock;
  std::atomic<int> calls{0};
  std::uint64_t seen = 0;
  // Advances once the timer's thread waits for its deadline.
  void Advance(unsigned ms) {
    ASSERT_TRUE(clock.WaitForSleepers(1, kWait));
    seen = clock.SleepEntries();
    clock.Advance(ms);
  }
  // The timer's thread has gone back to waiting since the last Advance.
  void Idle() { ASSERT_TRUE(clock.WaitForSleepEntry(seen, kWait)); }
};

struct Client : CXTimer::IXTimerClient {
  std::atomic<int> calls{0};
  int OnTimerExpired(CXTimer*, void*) override {
    ++calls;
    return 0;
  }
};

}  // namespace

TEST_F(TimerTest, APeriodicTimerCallsItsClientEveryInterval) {
  CXTimer timer(7, 100, Count, &calls, 0x02, "slider");
  EXPECT_EQ(timer.GetTimerId(), 7u);
  EXPECT_EQ(timer.GetFlags(), 0x02u);
  EXPECT_STREQ(timer.GetName(), "slider");
  for (int i = 1; i <= 3; ++i) {
    Advance(100);
    ASSERT_TRUE(WaitForCount(calls, i));
  }
  Advance(99);
  Idle();
  EXPECT_EQ(calls.load(), 3);
}

TEST_F(TimerTest, AOneShotTimerSuspendsItselfAndResumeArmsItOnce) {
  CXTimer timer(1, 50, Count, &calls, 0x01, nullptr);
  Advance(50);
  ASSERT_TRUE(WaitForCount(calls, 1));
  EXPECT_EQ(timer.IsSuspended(), 1);
  EXPECT_EQ(timer.ResumeTimer(), 1);
  Advance(50);
  ASSERT_TRUE(WaitForCount(calls, 2));
  EXPECT_EQ(timer.IsSuspended(), 1);
}

TEST_F(TimerTest, FiringASuspendedTimerCallsAtOnceAndLeavesItSuspended) {
  CXTimer timer(1, 1000, Count, &calls, 0x04, nullptr);  // option 4: starts suspended
  EXPECT_EQ(timer.IsSuspended(), 1);
  EXPECT_EQ(timer.FireTimer(), 1);
  ASSERT_TRUE(WaitForCount(calls, 1));
  EXPECT_EQ(timer.IsSuspended(), 1);
}

TEST_F(TimerTest, OptionEightCallsAtOnce) {
  CXTimer timer(1, 100000, Count, &calls, 0x08, nullptr);
  ASSERT_TRUE(WaitForCount(calls, 1));
}

TEST_F(TimerTest, ACancelledTimerRefusesUntilSetAgain) {
  CXTimer timer(1, 100, Count, &calls, 0, nullptr);
  EXPECT_EQ(timer.CancelTimer(), 1);
  EXPECT_EQ(timer.ResumeTimer(), 0);
  EXPECT_EQ(timer.FireTimer(), 0);
  EXPECT_EQ(timer.SuspendTimer(), 0);
  clock.Advance(1000);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(calls.load(), 0);
  EXPECT_EQ(timer.SetTimer(2, 100, Count, &calls, 0), 1);
  EXPECT_EQ(timer.GetTimerId(), 2u);
  Advance(100);
  ASSERT_TRUE(WaitForCount(calls, 1));
}

TEST_F(TimerTest, ANewIntervalRestartsTheWaitWithoutACall) {
  CXTimer timer(1, 10000, Count, &calls, 0, nullptr);
  Advance(5000);
  Idle();
  seen = clock.SleepEntries();
  EXPECT_EQ(timer.SetTimeInterval(100), 1);
  Idle();  // waiting again, with the new interval
  Advance(99);
  Idle();
  EXPECT_EQ(calls.load(), 0);
  Advance(1);
  ASSERT_TRUE(WaitForCount(calls, 1));
}

TEST_F(TimerTest, ClientsAndCallbacks) {
  Client client;
  CXTimer withClient(1, 100, &client, nullptr, 0, nullptr);
  EXPECT_EQ(withClient.GetTimerClient(), &client);
  EXPECT_EQ(withClient.GetTimerCallback(), nullptr);
  CXTimer withCallback(2, 100, Count, &calls, 0, nullptr);
  EXPECT_EQ(withCallback.GetTimerClient(), nullptr);
  EXPECT_EQ(withCallback.GetTimerCallback(), &Count);
  // A timer without a client has no thread until it gets one.
  CXTimer empty;
  EXPECT_EQ(empty.SetCallback(Count, &calls), 1);
  EXPECT_EQ(empty.GetTimerArg(), &calls);
  EXPECT_EQ(empty.SetTimerClient(&client, nullptr), 0);
  EXPECT_EQ(empty.GetTimerClient(), &client);
}

TEST_F(TimerTest, TheUserLockAndALongName) {
  const std::string name(100, 'n');
  CXTimer timer(1, 100, Count, &calls, 0x20, name.c_str());
  EXPECT_EQ(std::string(timer.GetName()), std::string(63, 'n'));
  timer.EnterCriticalSection();
  timer.EnterCriticalSection();  // the same thread may enter again
  timer.ExitCriticalSection();
  timer.ExitCriticalSection();
  CXTimer plain(1, 100, Count, &calls, 0, nullptr);
  plain.EnterCriticalSection();  // nothing without the option
  plain.ExitCriticalSection();
}

namespace {

// The threads of the process now.
std::size_t ThreadCount() {
  std::error_code ec;
  std::size_t n = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec); !ec && it != decltype(it)(); ++it) ++n;
  return n;
}

bool WaitForThreads(std::size_t count) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWait);
  while (ThreadCount() != count) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Destroys the timer it is called for, as a client that is done with it
// does, and counts the call.
struct SelfDestroying : CXTimer::IXTimerClient {
  std::atomic<int> calls{0};
  int OnTimerExpired(CXTimer* timer, void*) override {
    delete timer;
    ++calls;
    return 0;
  }
};

int DestroyOwnTimer(CXTimer* timer, void* argument) {
  delete timer;
  ++*static_cast<std::atomic<int>*>(argument);
  return 0;
}

}  // namespace

TEST_F(TimerTest, ATimerDestroyedFromItsOwnCallbackEndsItsThreadWithoutTouchingItAgain) {
  // A periodic timer with a client, and one with a callback (whose own
  // wrapper goes with the timer), each destroyed in its first call: the
  // thread ends without reading the freed timer (the address sanitizer
  // sees it otherwise) and calls nothing more.
  const std::size_t before = ThreadCount();
  SelfDestroying client;
  (new CXTimer(1, 100, &client, nullptr, 0, nullptr))->FireTimer();
  ASSERT_TRUE(WaitForCount(client.calls, 1));
  ASSERT_TRUE(WaitForThreads(before));
  (new CXTimer(2, 100, DestroyOwnTimer, &calls, 0, nullptr))->FireTimer();
  ASSERT_TRUE(WaitForCount(calls, 1));
  ASSERT_TRUE(WaitForThreads(before));
  clock.Advance(1000);
  EXPECT_EQ(client.calls.load(), 1);
  EXPECT_EQ(calls.load(), 1);
}

namespace {

// Records the niceness of the thread that calls it.
std::atomic<int> g_niceSeen{-100};
int RecordNice(CXTimer*, void* argument) {
  g_niceSeen = ::getpriority(PRIO_PROCESS, static_cast<id_t>(qvui::GetCurrentSystemThreadId()));
  ++*static_cast<std::atomic<int>*>(argument);
  return 0;
}

}  // namespace

TEST_F(TimerTest, APriorityReachesTheTimersThreadBeforeItStartsAndWhileItRuns) {
  // Set before there is a thread: the thread starts with it.
  CXTimer timer;
  EXPECT_EQ(timer.SetPriority(-1), 1);  // below normal
  EXPECT_EQ(timer.GetPriority(), -1);
  timer.SetTimer(1, 100, RecordNice, &calls, 0);
  Advance(100);
  ASSERT_TRUE(WaitForCount(calls, 1));
  EXPECT_EQ(g_niceSeen.load(), qvui::NiceOfPriority(-1));
  // Set while it runs: the next call runs at the new priority.
  Idle();
  EXPECT_EQ(timer.SetPriority(-15), 1);  // idle
  Advance(100);
  ASSERT_TRUE(WaitForCount(calls, 2));
  EXPECT_EQ(g_niceSeen.load(), qvui::NiceOfPriority(-15));
}

TEST(ThreadPriority, ThePlatformsValuesAndTheOnesBetween) {
  const struct {
    int value;
    int nice;
  } cases[] = {{-15, 19}, {-20, 19}, {-7, 10}, {-2, 10},  {-1, 5},  {0, 0},
               {1, -5},   {2, -10},  {9, -10}, {15, -20}, {31, -20}};
  for (const auto& c : cases) EXPECT_EQ(qvui::NiceOfPriority(c.value), c.nice) << c.value;
  EXPECT_FALSE(qvui::SetThreadPriorityValue(0, 0));
}
