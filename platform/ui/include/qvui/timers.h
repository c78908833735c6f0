// Window and thread timers.
//
// A timer fires on the thread that owns it: a window timer on the window's
// thread, a thread timer (no window) on the thread that set it, and only
// while that thread runs its message loop. A due timer is delivered once as
// WM_TIMER however long it was overdue; the next one is due a whole
// interval after that delivery. Times follow the process clock (clock.h).
#pragma once

#include "qvcore/types.h"
#include "qvui/window.h"

namespace qvui {

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR id, DWORD tick);

// With a window: (re)starts the window's timer id; the result is id.
// Without a window: id 0 makes a new thread timer, an id of an existing
// thread timer of the calling thread restarts it; the result is the timer's
// id. 0 on failure.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
// Stops a timer; 0 when there is no such timer.
BOOL KillTimer(HWND hwnd, UINT_PTR id);

}  // namespace qvui
