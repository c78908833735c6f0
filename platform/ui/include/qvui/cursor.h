// The wait cursor: shown while the program holds the user interface.
//
// Hooks do the showing. The toolkit's busy cursor stands over every window
// of the process (one display, one mouse), so the hooks are the process's:
// the program's start-up installs the toolkit's (its main frame's host, as
// the toolkit starts); the default hooks do nothing.
// Each BeginWaitCursor is matched by one EndWaitCursor on the same carrier.
#pragma once

#include <functional>

#include "qvui/hwnd.h"

namespace qv::ui {

struct WaitCursorHooks {
  // Called with the window that carries the wait cursor; null: the
  // application as a whole.
  std::function<void(HWND carrier)> begin;
  std::function<void(HWND carrier)> end;
};

// Installs hooks and returns the ones they replace; empty hooks are no-ops.
WaitCursorHooks SetWaitCursorHooks(WaitCursorHooks hooks);

void BeginWaitCursor(HWND carrier);
void EndWaitCursor(HWND carrier);

}  // namespace qv::ui
