#include "qvuiwx/drawnow.h"

#include <wx/gauge.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>

#include "qvuiwx/toolkitcall.h"

namespace qvuiwx {

void DrawNow(wxWindow& window) {
  // Asked of the toolkit the program has loaded already; without it (a
  // toolkit that draws otherwise) the paint alone is asked for.
  using Call = void (*)(void*);
  using DisplayOf = void* (*)(void*);
  static const auto layOut = ToolkitCall<Call>("gtk_container_check_resize");
  static const auto displayOf = ToolkitCall<DisplayOf>("gtk_widget_get_display");
  static const auto sync = ToolkitCall<Call>("gdk_display_sync");
  wxWindow* top = wxGetTopLevelParent(&window);
  if (!top || !top->IsShown() || !top->GetHandle()) return;
  if (layOut) layOut(top->GetHandle());
  window.Update();
  if (displayOf && sync)
    if (void* display = displayOf(top->GetHandle())) sync(display);
}

bool ShowGauge(wxGauge& gauge, int range, int value) {
  range = std::max(1, range);
  value = std::clamp(value, 0, range);
  bool changed = false;
  if (gauge.GetRange() != range) {
    gauge.SetRange(range);
    changed = true;
  }
  if (gauge.GetValue() != value) {
    gauge.SetValue(value);
    changed = true;
  }
  return changed;
}

}  // namespace qvuiwx
