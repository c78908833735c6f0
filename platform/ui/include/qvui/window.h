// Windows as a handle and a procedure on a thread's message queue.
//
// A window belongs to the thread that created it: every message posted to
// it, from any thread, is delivered by that thread's message loop
// (msgloop.h) to the window's procedure. The libraries use hidden windows
// of their own to bring work onto the thread that owns it; nothing here
// draws. A GUI host runs the same queue inside its toolkit's loop.
#pragma once

#include "qvcore/handles.h"
#include "qvcore/types.h"

namespace qvui {

// The one window handle type of every layer.
using ::HWND;

using WNDPROC = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr DWORD WS_POPUP = 0x80000000u;

// Last-error values of this layer (GetLastError).
inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;

// A process-unique id of the calling thread (never 0).
DWORD GetCurrentThreadId();
// The last error of a call of this layer on the calling thread.
DWORD GetLastError();
void SetLastError(DWORD error);

// Registers a window class by name (compared without regard to ASCII case).
// Returns 0 with ERROR_CLASS_ALREADY_EXISTS when the name is taken.
BOOL RegisterClass(const char* className, WNDPROC proc);
BOOL UnregisterClass(const char* className);

// Creates a window of a registered class owned by the calling thread; it is
// never shown. Null when the class is unknown.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent);
// Destroys a window: it receives no further messages; its timers stop.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// The thread that owns the window, 0 for none.
DWORD GetWindowThreadId(HWND hwnd);

// Queues a message for the window's thread; any thread may post. 0 when the
// window does not exist.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message without a window for a thread; 0 when the thread has no
// message queue (EnsureMessageQueue, msgloop.h).
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure directly; only the owning thread may send.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// What a window does with a message its procedure does not handle: nothing.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qvui
