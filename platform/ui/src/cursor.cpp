#include "qvui/cursor.h"

#include <utility>

namespace qv::ui {
namespace {
// The toolkit's busy cursor stands over every window of the process (one
// display, one mouse): the program's start-up hands the hooks that show it.
WaitCursorHooks g_hooks;
}  // namespace

WaitCursorHooks SetWaitCursorHooks(WaitCursorHooks hooks) { return std::exchange(g_hooks, std::move(hooks)); }

void BeginWaitCursor(HWND carrier) {
  if (g_hooks.begin) g_hooks.begin(carrier);
}

void EndWaitCursor(HWND carrier) {
  if (g_hooks.end) g_hooks.end(carrier);
}

}  // namespace qv::ui
