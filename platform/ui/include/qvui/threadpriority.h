// Thread priorities in the platform's numbering: idle -15, lowest -2, below
// normal -1, normal 0, above normal 1, highest 2, time-critical 15. They are
// applied through the scheduler's niceness of the one thread.
#pragma once

namespace qvui {

// The system's id of the calling thread, as SetThreadPriorityValue takes it.
int GetCurrentSystemThreadId();
// The niceness that stands in for a priority value: idle 19, lowest 10,
// below normal 5, normal 0, above normal -5, highest -10, time-critical
// -20; a value between two of them takes the nearer one towards normal.
int NiceOfPriority(int value);
// Applies the priority value to the thread; false for an unknown thread or
// when the system does not grant it (a priority above normal needs the
// right to raise it).
bool SetThreadPriorityValue(int systemThreadId, int value);

}  // namespace qvui
