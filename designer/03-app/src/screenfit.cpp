/*
 * Moves a rectangle into a work area, reckoning in 64 bits and clamping to LONG only when storing.
 */
#include "qvapp/screenfit.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "qvui/screen.h"

namespace {
LONG ClampToLong(long long v) { return static_cast<LONG>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

void FitRectToMonitor(RECT& rect, HWND window) {
  const qv::ui::ScreenProvider& screen = qv::ui::Screen();
  // Widened before subtracting, as the difference of two LONG values can overflow.
  const long long width = static_cast<long long>(rect.right) - rect.left;
  const long long height = static_cast<long long>(rect.bottom) - rect.top;

  std::optional<CRect> workArea;
  if (window) {
    if (const std::optional<CRect> windowRect = screen.GetWindowRect(window))
      workArea = screen.MonitorWorkAreaFromRect(*windowRect);
  } else {
    workArea = screen.MonitorWorkAreaFromRect(rect);
  }
  const CRect reference = workArea ? *workArea : screen.GetDesktopRect();

  // The outer max wins. In a work area from 0 to 1000, left 900 with width 300 becomes 700; with
  // width 1200 the min gives -200 and the max brings it back to 0.
  const long long left = std::max<long long>(reference.left, std::min<long long>(rect.left, reference.right - width));
  const long long top = std::max<long long>(reference.top, std::min<long long>(rect.top, reference.bottom - height));
  rect.left = ClampToLong(left);
  rect.top = ClampToLong(top);
  rect.right = ClampToLong(left + width);
  rect.bottom = ClampToLong(top + height);
}
