// Thread message queues, windows and timers.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "clockwait.h"
#include "qvcore/nocase.h"
#include "qvui/clock.h"
#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "qvui/timers.h"
#include "qvui/window.h"

namespace qvui {
namespace {

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  DWORD interval;
  std::uint64_t due;
  TIMERPROC proc;
};

// One per thread, shared by the thread's holder, the State map and callers that are posting to it.
// The addresses of its mutex and condition variable stay registered with the clock for its whole
// life, hence no copying.
struct ThreadQueue {
  explicit ThreadQueue(DWORD threadId) : tid(threadId) { detail::RegisterClockWaiter(&mutex, &cv); }
  ~ThreadQueue() { detail::UnregisterClockWaiter(&mutex, &cv); }
  ThreadQueue(const ThreadQueue&) = delete;
  ThreadQueue& operator=(const ThreadQueue&) = delete;

  const DWORD tid;
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::vector<Timer> timers;
  bool quit = false;
  int quitCode = 0;
  std::uint64_t generation = 0;  // changes with every post, timer change or quit
  std::function<void()> wakeHook;
};

struct WindowRec {
  WNDPROC proc;
  DWORD tid;
  std::weak_ptr<ThreadQueue> queue;
  std::string title;
};

// Process-wide state. Lock order: State::mutex before any queue's mutex.
struct State {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
  std::unordered_map<std::uintptr_t, WindowRec> windows;
  std::map<std::string, WNDPROC, qv::NoCaseLess> classes;
  std::unordered_map<UINT_PTR, DWORD> threadTimers;  // thread timer id -> owning thread
  std::uintptr_t nextWindow = 0x10010;
  UINT_PTR nextThreadTimer = 0x7F00;
};

State& GetState() {
  // Never destroyed: queues of threads that end during process exit still
  // find it.
  static State* state = new State;
  return *state;
}

// Ids start at 1, so that 0 can mean "not numbered yet" in t_threadId and "no such window" in
// GetWindowThreadId.
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;
thread_local DWORD t_lastError = 0;

void DropThreadState(DWORD tid) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.queues.erase(tid);
  for (auto it = s.windows.begin(); it != s.windows.end();) {
    if (it->second.tid == tid)
      it = s.windows.erase(it);
    else
      ++it;
  }
  for (auto it = s.threadTimers.begin(); it != s.threadTimers.end();) {
    if (it->second == tid)
      it = s.threadTimers.erase(it);
    else
      ++it;
  }
}

struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  // The holder's own reference outlives this body, so the queue is destroyed only after
  // DropThreadState has let go of the State lock.
  ~QueueHolder() {
    if (queue) DropThreadState(queue->tid);
  }
};
thread_local QueueHolder t_queue;

// Creates the calling thread's queue on first use. That takes State::mutex, which is not
// recursive, so call it before locking State, as CreateWindow and SetTimer do.
ThreadQueue& CurrentQueue() {
  if (!t_queue.queue) {
    auto q = std::make_shared<ThreadQueue>(GetCurrentThreadId());
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queues[q->tid] = q;
    t_queue.queue = q;
  }
  return *t_queue.queue;
}

std::uintptr_t Key(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(Key(hwnd));
  if (it == s.windows.end()) return nullptr;
  return it->second.queue.lock();
}

// Marks a change of the queue and wakes its thread (lock not held).
void Wake(ThreadQueue& q, std::unique_lock<std::mutex>& lock) {
  ++q.generation;
  // The hook is copied under the lock and called after the unlock, so it may use the queue itself.
  // It runs on the thread that made the change, which need not be the queue's own. The caller's
  // lock is already released when Wake returns.
  std::function<void()> hook = q.wakeHook;
  q.cv.notify_all();
  lock.unlock();
  if (hook) hook();
}

bool Matches(HWND hwnd, UINT message, HWND filter, UINT filterMin, UINT filterMax) {
  if (filter != nullptr && hwnd != filter) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return message >= filterMin && message <= filterMax;
}

// Takes (or looks at) the next message of the queue; its lock is held.
bool TakeMessage(ThreadQueue& q, MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  // Posted messages come first, in order of posting, then quit, then timers. A message the filter
  // passes over keeps its place.
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (Matches(it->hwnd, it->message, filter, filterMin, filterMax)) {
      *out = *it;
      if (remove) q.posted.erase(it);
      return true;
    }
  }
  // The quit flag waits until no posted message matches, so messages posted before or after
  // PostQuitMessage are still handled first. It ignores the message range but needs a null window
  // filter.
  if (q.quit && filter == nullptr) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, GetTickCount()};
    if (remove) q.quit = false;
    return true;
  }
  // Timers put nothing in the posted queue; WM_TIMER is made up here once one is due. The longest
  // overdue goes first, and on equal times the one added earlier.
  const std::uint64_t now = NowMs();
  Timer* best = nullptr;
  for (Timer& t : q.timers) {
    if (t.due <= now && Matches(t.hwnd, WM_TIMER, filter, filterMin, filterMax) &&
        (best == nullptr || t.due < best->due))
      best = &t;
  }
  if (best == nullptr) return false;
  *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), static_cast<DWORD>(now)};
  // Counted from now, not from the old due time, so missed ticks are dropped: with interval 100
  // and due 1000, taking it at 1250 gives one message and the next at 1350. A mere look leaves it
  // due.
  if (remove) best->due = now + best->interval;
  return true;
}

std::uint64_t NextDue(const ThreadQueue& q) {
  std::uint64_t due = detail::kNoDeadline;
  for (const Timer& t : q.timers)
    if (t.due < due) due = t.due;
  return due;
}

}  // namespace

DWORD GetCurrentThreadId() {
  if (t_threadId == 0) t_threadId = g_nextThreadId.fetch_add(1);
  return t_threadId;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

BOOL RegisterClass(const char* className, WNDPROC proc) {
  if (className == nullptr || proc == nullptr) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.classes.emplace(className, proc).second) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return FALSE;
  }
  return TRUE;
}

BOOL UnregisterClass(const char* className) {
  if (className == nullptr) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Existing windows go on working, since each record holds its own copy of the procedure.
  return s.classes.erase(className) != 0 ? TRUE : FALSE;
}

HWND CreateWindow(const char* className, const char* title, DWORD, int, int, int, int, HWND) {
  ThreadQueue& q = CurrentQueue();
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto cls = className ? s.classes.find(className) : s.classes.end();
  if (cls == s.classes.end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  const std::uintptr_t key = s.nextWindow;
  s.nextWindow += 0x10;
  s.windows[key] = WindowRec{cls->second, q.tid, t_queue.queue, title ? title : ""};
  return reinterpret_cast<HWND>(key);
}

// Works in steps with the locks dropped in between, because the procedure may call functions here
// that lock State themselves. The window is still registered during WM_DESTROY, so IsWindow gives
// TRUE there.
BOOL DestroyWindow(HWND hwnd) {
  WNDPROC proc = nullptr;
  std::shared_ptr<ThreadQueue> queue;
  {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.windows.find(Key(hwnd));
    if (it == s.windows.end()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    proc = it->second.proc;
    queue = it->second.queue.lock();
    if (it->second.tid == GetCurrentThreadId()) {
      // The window hears of its end while it still exists.
    } else {
      // A window of another thread goes without WM_DESTROY, as its procedure is not to run on this
      // thread; SendMessage and DispatchMessage keep the same rule.
      proc = nullptr;
    }
  }
  if (proc) proc(hwnd, WM_DESTROY, 0, 0);
  {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.windows.erase(Key(hwnd));
  }
  if (queue) {
    std::unique_lock<std::mutex> lock(queue->mutex);
    std::erase_if(queue->timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
    std::erase_if(queue->posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    Wake(*queue, lock);
  }
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  if (hwnd == nullptr) return FALSE;
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.windows.count(Key(hwnd)) != 0 ? TRUE : FALSE;
}

DWORD GetWindowThreadId(HWND hwnd) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(Key(hwnd));
  return it == s.windows.end() ? 0 : it->second.tid;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == nullptr) return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
  std::shared_ptr<ThreadQueue> q = QueueOfWindow(hwnd);
  if (!q) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  std::unique_lock<std::mutex> lock(q->mutex);
  q->posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount()});
  Wake(*q, lock);
  return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<ThreadQueue> q;
  {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.queues.find(threadId);
    // The shared pointer keeps the queue alive once the State lock is dropped, even if its thread
    // ends before the push.
    if (it != s.queues.end()) q = it->second;
  }
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  std::unique_lock<std::mutex> lock(q->mutex);
  q->posted.push_back(MSG{nullptr, message, wParam, lParam, GetTickCount()});
  Wake(*q, lock);
  return TRUE;
}

// Calls the procedure directly, past the queue. An unknown window or one of another thread gives
// 0, which a caller cannot tell from a procedure that returned 0; nothing is handed across
// threads.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.windows.find(Key(hwnd));
    if (it == s.windows.end() || it->second.tid != GetCurrentThreadId()) return 0;
    proc = it->second.proc;
  }
  return proc(hwnd, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// A thread that others post to needs its queue first: PostThreadMessage does not create one and
// fails with ERROR_INVALID_THREAD_ID.
void EnsureMessageQueue() { CurrentQueue(); }

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  ThreadQueue& q = CurrentQueue();
  std::unique_lock<std::mutex> lock(q.mutex);
  for (;;) {
    if (TakeMessage(q, msg, hwnd, filterMin, filterMax, true)) break;
    // Read under the same lock as the failed take, so a post that comes in during the wait shows
    // as a changed generation. The next due time is passed along because a timer falling due
    // changes no generation.
    const std::uint64_t seen = q.generation;
    detail::WaitOnClock(lock, q.cv, NextDue(q), [&] { return q.generation != seen; });
  }
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  ThreadQueue& q = CurrentQueue();
  std::lock_guard<std::mutex> lock(q.mutex);
  return TakeMessage(q, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
  // TakeMessage puts the timer's callback in lParam; with one set, the window procedure does not
  // see the tick.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (msg->hwnd == nullptr) return 0;
  WNDPROC proc = nullptr;
  {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.windows.find(Key(msg->hwnd));
    if (it == s.windows.end() || it->second.tid != GetCurrentThreadId()) return 0;
    proc = it->second.proc;
  }
  return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  ThreadQueue& q = CurrentQueue();
  std::unique_lock<std::mutex> lock(q.mutex);
  q.quit = true;
  q.quitCode = exitCode;
  Wake(q, lock);
}

// Does not wait for messages. The result counts the dispatched ones; WM_QUIT stops the pump and is
// not counted.
int PumpMessages() {
  int done = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the loop that owns the thread
      break;
    }
    DispatchMessage(&msg);
    ++done;
  }
  return done;
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  return static_cast<int>(msg.wParam);
}

void WaitForWork(DWORD realTimeoutMs) {
  ThreadQueue& q = CurrentQueue();
  std::unique_lock<std::mutex> lock(q.mutex);
  // A message or quit that came before this call no longer changes the generation, so the
  // predicate asks for them too; without that the thread could sleep while work is waiting.
  const std::uint64_t seen = q.generation;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
  detail::WaitOnClock(
      lock, q.cv, NextDue(q), [&] { return q.generation != seen || !q.posted.empty() || q.quit; }, limit);
}

bool PumpUntil(const std::function<bool()>& done, DWORD realTimeoutMs) {
  using namespace std::chrono;
  const auto limit = steady_clock::now() + milliseconds(realTimeoutMs);
  // Pumps before it asks, so even a timeout of 0 handles the waiting messages and calls done()
  // once.
  for (;;) {
    PumpMessages();
    if (done()) return true;
    const auto now = steady_clock::now();
    if (now >= limit) return false;
    // done() may turn true through another thread without a message: it is
    // asked again at least every few milliseconds.
    const auto left = duration_cast<milliseconds>(limit - now).count() + 1;
    // The 1 added above rounds up: with 0.4 ms left the count is 0 and the wait 1 ms, not a busy
    // spin; with 40 ms left the wait is 5 ms.
    WaitForWork(static_cast<DWORD>(left < 5 ? left : 5));
  }
}

void SetQueueWakeHook(std::function<void()> hook) {
  ThreadQueue& q = CurrentQueue();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.wakeHook = std::move(hook);
}

DWORD GetNextTimerDelay() {
  ThreadQueue& q = CurrentQueue();
  std::lock_guard<std::mutex> lock(q.mutex);
  const std::uint64_t due = NextDue(q);
  if (due == detail::kNoDeadline) return INFINITE;
  const std::uint64_t now = NowMs();
  if (due <= now) return 0;
  const std::uint64_t delay = due - now;
  // INFINITE is kept for "no timer", so a delay that long or longer is cut to one less.
  return delay >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(delay);
}

// A timer is keyed by window and id; setting the same pair again overwrites it and starts its
// interval anew. A window's timer goes to the queue of the window's thread, whichever thread
// calls.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  std::shared_ptr<ThreadQueue> q;
  UINT_PTR result = id;
  if (hwnd != nullptr) {
    q = QueueOfWindow(hwnd);
    if (!q) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  } else {
    CurrentQueue();
    q = t_queue.queue;
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A thread timer keeps its id only if this thread already owns it; 0, an unknown id or one of
    // another thread gets a fresh number. Callers must therefore kill it by the returned value:
    // the first SetTimer(nullptr, 5, ...) of the process gives 0x7F00, not 5.
    auto it = id != 0 ? s.threadTimers.find(id) : s.threadTimers.end();
    if (it == s.threadTimers.end() || it->second != q->tid) {
      result = s.nextThreadTimer++;
      s.threadTimers[result] = q->tid;
    }
  }
  std::unique_lock<std::mutex> lock(q->mutex);
  const std::uint64_t due = NowMs() + elapseMs;
  bool found = false;
  for (Timer& t : q->timers) {
    if (t.hwnd == hwnd && t.id == result) {
      t.interval = elapseMs;
      t.due = due;
      t.proc = proc;
      found = true;
    }
  }
  if (!found) q->timers.push_back(Timer{hwnd, result, elapseMs, due, proc});
  Wake(*q, lock);
  return result;
}

// A thread timer can be killed from another thread too, since threadTimers names its owner and the
// timer is removed from that thread's queue.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::shared_ptr<ThreadQueue> q;
  if (hwnd != nullptr) {
    q = QueueOfWindow(hwnd);
  } else {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.threadTimers.find(id);
    if (it != s.threadTimers.end()) {
      auto qi = s.queues.find(it->second);
      if (qi != s.queues.end()) q = qi->second;
      s.threadTimers.erase(it);
    }
  }
  if (!q) return FALSE;
  std::unique_lock<std::mutex> lock(q->mutex);
  const size_t removed = std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  Wake(*q, lock);
  return removed != 0 ? TRUE : FALSE;
}

}  // namespace qvui
