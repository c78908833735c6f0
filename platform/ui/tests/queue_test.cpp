/*
 * Exercises a Windows-style message queue: each thread owns its queue, windows and timers, and
 * messages are handled when the owning thread pumps. The window procedure and the timer callback
 * record what reached them and on which thread, and the tests read these global lists after
 * pumping. Timer tests put in a VirtualClock first, so that due times are exact and no real
 * waiting is needed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "qvui/clock.h"
#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "qvui/timers.h"
#include "qvui/window.h"

using namespace qvui;

namespace {

// The thread is recorded along with the message, so that a test can show that the procedure ran on
// the window's owner.
struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD thread;
};
// No lock guards this list, so a window procedure must not run on another thread while a test uses
// it.
std::vector<Seen> g_seen;

LRESULT CALLBACK_Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  g_seen.push_back({hwnd, message, wParam, lParam, GetCurrentThreadId()});
  // A value other than 0 lets a test tell this procedure's result from a default one.
  return 7;
}

std::vector<std::pair<UINT_PTR, DWORD>> g_fired;
void OnTimer(HWND, UINT message, UINT_PTR id, DWORD) {
  EXPECT_EQ(message, WM_TIMER);
  g_fired.push_back({id, GetCurrentThreadId()});
}

class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    g_fired.clear();
    // This runs before each test and ignores the result, so a refusal because the class is already
    // registered does no harm.
    RegisterClass("QueueTestWindow", CALLBACK_Record);
  }
};

}  // namespace

TEST(RegisteredMessages, OneNumberPerNameInTheProcess) {
  const UINT a = RegisterWindowMessage("WindowSocketMsg");
  // Registered messages start at 0xC000, clear of WM_USER and the numbers just above it.
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("WindowSocketMsg"), a);
  EXPECT_EQ(RegisterWindowMessage("windowsocketmsg"), a);
  UINT fromOtherThread = 0;
  std::thread([&] { fromOtherThread = RegisterWindowMessage("WindowSocketMsg"); }).join();
  EXPECT_EQ(fromOtherThread, a);
  EXPECT_NE(RegisterWindowMessage("ResendSocketMessage"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  // 0 reports failure and cannot be mistaken for a message, as real numbers begin at 0xC000.
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

TEST_F(QueueTest, ClassNamesAreUniqueWithoutRegardToCase) {
  EXPECT_FALSE(RegisterClass("queuetestwindow", CALLBACK_Record));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  EXPECT_EQ(CreateWindow("NoSuchClass", "x", WS_POPUP, 0, 0, 1, 1, nullptr), nullptr);
}

TEST_F(QueueTest, PostsFromAnyThreadRunOnTheOwningThread) {
  HWND hwnd = CreateWindow("QueueTestWindow", "w", WS_POPUP, 0, 0, 50, 50, nullptr);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(GetWindowThreadId(hwnd), GetCurrentThreadId());
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(PostMessage(hwnd, WM_USER + 1, i, -i));
  });
  // All hundred posts finish before the first pump, so posting does not wait for the window's
  // thread, and the queue has to hold them all.
  poster.join();
  ASSERT_TRUE(PumpUntil([] { return g_seen.size() == 100; }, 5000));
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(g_seen[i].wParam, static_cast<WPARAM>(i));  // in posting order
    EXPECT_EQ(g_seen[i].lParam, -i);
    EXPECT_EQ(g_seen[i].thread, GetCurrentThreadId());
  }
  // SendMessage hands back the procedure's own result, the 7 from CALLBACK_Record, whereas
  // PostMessage reports only whether the message was queued.
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 7);
  EXPECT_TRUE(DestroyWindow(hwnd));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
}

TEST_F(QueueTest, DestroyedWindowLosesItsPendingMessages) {
  HWND hwnd = CreateWindow("QueueTestWindow", "w", WS_POPUP, 0, 0, 50, 50, nullptr);
  // This message is still queued when the window is destroyed. It must be dropped, or the pump
  // would deliver it to a window that is gone.
  PostMessage(hwnd, WM_USER, 1, 0);
  DestroyWindow(hwnd);
  PumpMessages();
  ASSERT_EQ(g_seen.size(), 1u);  // only the destroy notice
  EXPECT_EQ(g_seen[0].message, WM_DESTROY);
}

TEST_F(QueueTest, WindowsOfAnEndedThreadAreGone) {
  HWND hwnd = nullptr;
  std::thread([&] { hwnd = CreateWindow("QueueTestWindow", "w", WS_POPUP, 0, 0, 1, 1, nullptr); }).join();
  // The handle itself is not null, so the checks below show a window that did exist and ended with
  // its thread.
  ASSERT_NE(hwnd, nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
}

TEST_F(QueueTest, ThreadMessagesNeedAQueue) {
  std::atomic<DWORD> tid{0};
  std::atomic<bool> ready{false};
  MSG got{};
  std::thread worker([&] {
    tid = GetCurrentThreadId();
    // The queue must exist before ready is set, because a post to a thread without a queue is
    // refused.
    EnsureMessageQueue();
    ready = true;
    // Blocks until the post arrives, so the worker stays alive, and its queue with it, until then.
    GetMessage(&got, nullptr, 0, 0);
  });
  while (!ready) std::this_thread::yield();
  EXPECT_TRUE(PostThreadMessage(tid, 0x401, 11, 22));
  worker.join();
  EXPECT_EQ(got.message, 0x401u);
  EXPECT_EQ(got.hwnd, nullptr);
  EXPECT_EQ(got.wParam, 11u);
  EXPECT_FALSE(PostThreadMessage(tid, 0x401, 0, 0));  // its queue ended with it
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

TEST_F(QueueTest, ThreadTimerFiresOnTheSettingThreadInVirtualTime) {
  VirtualClock clock;
  // With no window and id 0, the timer gets an id from the system, which the later calls need to
  // restart or kill it.
  const UINT_PTR id = SetTimer(nullptr, 0, 250, OnTimer);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(GetNextTimerDelay(), 250u);
  PumpMessages();
  EXPECT_TRUE(g_fired.empty());
  // 249 of 250 ms must not fire the timer; the next millisecond makes it due.
  clock.Advance(249);
  PumpMessages();
  EXPECT_TRUE(g_fired.empty());
  clock.Advance(1);
  PumpMessages();
  ASSERT_EQ(g_fired.size(), 1u);
  EXPECT_EQ(g_fired[0].first, id);
  EXPECT_EQ(g_fired[0].second, GetCurrentThreadId());
  // Long overdue: one delivery, the next a whole interval later.
  clock.Advance(10'000);
  // Forty intervals of 250 ms have passed, yet the count goes only from 1 to 2: missed ticks are
  // not made up.
  PumpMessages();
  EXPECT_EQ(g_fired.size(), 2u);
  // Restarting an existing thread timer keeps its id.
  EXPECT_EQ(SetTimer(nullptr, id, 20'000, OnTimer), id);
  clock.Advance(19'999);
  PumpMessages();
  EXPECT_EQ(g_fired.size(), 2u);
  // The first call removes the timer and the second finds nothing to remove. The long advance
  // below then shows that no tick remains.
  EXPECT_TRUE(KillTimer(nullptr, id));
  EXPECT_FALSE(KillTimer(nullptr, id));
  clock.Advance(100'000);
  PumpMessages();
  EXPECT_EQ(g_fired.size(), 2u);
  // INFINITE tells a waiting loop that no timer will wake it.
  EXPECT_EQ(GetNextTimerDelay(), INFINITE);
}

TEST_F(QueueTest, WindowTimerArrivesAsWmTimer) {
  VirtualClock clock;
  HWND hwnd = CreateWindow("QueueTestWindow", "w", WS_POPUP, 0, 0, 1, 1, nullptr);
  // A window timer keeps the id it is given. With no callback, the tick goes to the window
  // procedure with that id in wParam.
  EXPECT_EQ(SetTimer(hwnd, 1000, 100, nullptr), 1000u);
  clock.Advance(100);
  PumpMessages();
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, WM_TIMER);
  EXPECT_EQ(g_seen[0].wParam, 1000u);
  EXPECT_TRUE(KillTimer(hwnd, 1000));
  DestroyWindow(hwnd);
}

TEST_F(QueueTest, GetMessageWakesForATimerInVirtualTime) {
  VirtualClock clock;
  SetTimer(nullptr, 0, 500, OnTimer);
  std::thread advancer([&] {
    // The real pause gives the test thread time to block in GetMessage, so that Advance has to
    // wake it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    clock.Advance(500);
  });
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_TIMER);
  // GetMessage only fetches the tick; it is the dispatch that calls OnTimer.
  DispatchMessage(&msg);
  advancer.join();
  EXPECT_EQ(g_fired.size(), 1u);
  // The id from SetTimer was not kept, but the message carries it in wParam.
  KillTimer(nullptr, msg.wParam);
}

TEST_F(QueueTest, QuitEndsTheLoopAfterPostedMessages) {
  HWND hwnd = CreateWindow("QueueTestWindow", "w", WS_POPUP, 0, 0, 1, 1, nullptr);
  PostMessage(hwnd, WM_USER, 1, 0);
  // The quit request does not hold a place in the queue: the message posted after it is still
  // handled before the loop returns 3.
  PostQuitMessage(3);
  PostMessage(hwnd, WM_USER, 2, 0);
  EXPECT_EQ(RunMessageLoop(), 3);
  EXPECT_EQ(g_seen.size(), 2u);
  DestroyWindow(hwnd);
  PumpMessages();
}

TEST_F(QueueTest, PumpUntilGivesUpAfterTheRealTimeLimit) {
  EXPECT_FALSE(PumpUntil([] { return false; }, 30));
  int hooked = 0;
  // The hook refers to a local counter and must be removed before the test returns. One post calls
  // it once.
  SetQueueWakeHook([&] { ++hooked; });
  PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0);
  SetQueueWakeHook(nullptr);
  EXPECT_EQ(hooked, 1);
  // Takes the posted thread message off the queue, so that it does not stay behind for a later
  // test on this thread.
  PumpMessages();
}
