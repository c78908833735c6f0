/*
 * Checks that waits and tick counts follow a replaceable clock. While a VirtualClock is in place,
 * time moves through Advance, which also has to wake threads whose time-out has come; without one,
 * a wait runs on real time. The event tests use a time-out of 0 to read and consume an event's
 * state without blocking.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "qvui/clock.h"

using namespace qvui;

TEST(VirtualClock, WaitsEndOnlyWhenVirtualTimePasses) {
  VirtualClock clock(5000);
  EXPECT_EQ(NowMs(), 5000u);
  EXPECT_EQ(GetTickCount(), 5000u);
  Event event;
  // 12345 is neither wait result, so a wait that ends too early shows as a changed value.
  std::atomic<DWORD> result{12345};
  std::thread waiter([&] { result = event.Wait(1000); });
  // Real time alone does not end the wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(result.load(), 12345u);
  // After 999 of the 1000 ms the wait must still hold; one more millisecond reaches the limit
  // exactly and ends it.
  clock.Advance(999);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(result.load(), 12345u);
  clock.Advance(1);
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_TIMEOUT);
}

TEST(VirtualClock, TickCountWrapsAt32Bits) {
  VirtualClock clock(0xFFFFFFF0ull);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  // 0xFFFFFFF0 + 0x20 is 0x100000010: the tick count keeps the low 32 bits, 0x10, while NowMs
  // keeps the whole value.
  clock.Advance(0x20);
  EXPECT_EQ(GetTickCount(), 0x10u);
  EXPECT_EQ(NowMs(), 0x100000010ull);
}

TEST(Event, AutoResetIsConsumedByOneWait) {
  Event automatic;
  automatic.Set();
  EXPECT_EQ(automatic.Wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(automatic.Wait(0), WAIT_TIMEOUT);
  Event manual(true);
  manual.Set();
  EXPECT_EQ(manual.Wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(manual.Wait(0), WAIT_OBJECT_0);
  manual.Reset();
  EXPECT_EQ(manual.Wait(0), WAIT_TIMEOUT);
}

TEST(Event, WaitForEventsGivesTheFirstSetInListOrder) {
  Event a, b(true), c;
  b.Set();
  c.Set();
  // Both b and c are set, and b comes first in the list. The wait must leave c set, since the next
  // line still expects to find it.
  EXPECT_EQ(WaitForEvents({&a, &b, &c}, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForEvents({&a, &c}, 0), WAIT_OBJECT_0 + 1);
  // The wait before this one consumed c, which resets itself.
  EXPECT_EQ(WaitForEvents({&a, &c}, 0), WAIT_TIMEOUT);
  // A set from another thread ends a wait without time-out.
  std::thread setter([&] { a.Set(); });
  EXPECT_EQ(WaitForEvents({&a, &c}, INFINITE), WAIT_OBJECT_0);
  setter.join();
}

TEST(Event, RealTimeWaitTimesOut) {
  Event e;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(e.Wait(30), WAIT_TIMEOUT);
  // The bound lies 5 ms under the 30 ms asked for, which leaves slack for timing.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
}
