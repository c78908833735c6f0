// The message queue of a thread and a headless message loop.
//
// Each thread gets a queue when it first creates a window, sets a timer or
// calls EnsureMessageQueue. Libraries and tests run the loop below; a GUI
// host calls PumpMessages from its toolkit's loop whenever the wake hook
// fires or the next timer is due.
#pragma once

#include <functional>

#include "qvcore/types.h"
#include "qvui/window.h"

namespace qvui {

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
};

inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;

// Creates the calling thread's queue when it has none.
void EnsureMessageQueue();

// Waits for the next message of the calling thread (posted messages first,
// then due timers as WM_TIMER). Returns 0 for WM_QUIT, else non-zero. The
// filter takes messages of one window (null: any) within min..max (0, 0:
// all).
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// The same without waiting: 0 when nothing is ready.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Calls the window procedure (or a timer's procedure for WM_TIMER).
LRESULT DispatchMessage(const MSG* msg);
// Makes the calling thread's next GetMessage return WM_QUIT with the code.
void PostQuitMessage(int exitCode);

// Dispatches every message and due timer that is ready now; the number done.
int PumpMessages();
// GetMessage and DispatchMessage until WM_QUIT; its exit code.
int RunMessageLoop();
// Waits until a message is posted, a timer falls due or the real-time limit
// passes (milliseconds of real time, whatever the process clock is).
void WaitForWork(DWORD realTimeoutMs);
// Pumps until done() holds; false when realTimeoutMs of real time passed
// first. done() is asked after every pass and at least every 5 ms. For
// tests and for hosts that wait for a reply.
bool PumpUntil(const std::function<bool()>& done, DWORD realTimeoutMs);

// Called from the posting thread after every post to the calling thread's
// queue and after every timer change on it; null removes the hook.
void SetQueueWakeHook(std::function<void()> hook);
// Milliseconds until the calling thread's next timer falls due (0 when one
// is due, INFINITE without timers).
DWORD GetNextTimerDelay();

}  // namespace qvui
