#include "qvui/cursor.h"

#include <utility>

namespace qv::ui {
namespace {
WaitCursorHooks& Hooks() {
  static WaitCursorHooks hooks;
  return hooks;
}
}  // namespace

WaitCursorHooks SetWaitCursorHooks(WaitCursorHooks hooks) { return std::exchange(Hooks(), std::move(hooks)); }

void BeginWaitCursor(HWND carrier) {
  if (Hooks().begin) Hooks().begin(carrier);
}

void EndWaitCursor(HWND carrier) {
  if (Hooks().end) Hooks().end(carrier);
}

}  // namespace qv::ui
