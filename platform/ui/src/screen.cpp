/*
 * Picks the monitor work area for a rectangle and looks up window rectangles through one
 * process-wide provider; while none is installed, a fixed screen of 1920 by 1080 answers.
 */
#include "qvui/screen.h"

#include <algorithm>
#include <utility>

namespace qv::ui {
namespace {

// Widened before subtracting and multiplying, so large rectangles do not overflow; rectangles that
// only touch share 0.
long long SharedArea(const RECT& a, const RECT& b) {
  const long long w = static_cast<long long>(std::min(a.right, b.right)) - std::max(a.left, b.left);
  const long long h = static_cast<long long>(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
  return (w > 0 && h > 0) ? w * h : 0;
}

const FixedScreen& HeadlessScreen() {
  static const FixedScreen screen(CRect(0, 0, 1920, 1080));
  return screen;
}

std::unique_ptr<ScreenProvider>& Installed() {
  static std::unique_ptr<ScreenProvider> provider;
  return provider;
}

}  // namespace

std::optional<CRect> FixedScreen::MonitorWorkAreaFromRect(const RECT& rect) const {
  const Monitor* best = nullptr;
  long long bestArea = 0;
  for (const Monitor& m : m_monitors) {
    const long long area = SharedArea(m.bounds, rect);
    // The strict comparison lets the first monitor win a tie. With monitors from 0 to 1920 and
    // 1920 to 3840, a 100 by 100 rectangle at x 1900 shares 2000 and 8000, so the second wins.
    if (area > bestArea) {
      bestArea = area;
      best = &m;
    }
  }
  // An empty rectangle shares no area with any monitor; its top left corner decides then.
  if (!best) {
    const POINT corner{rect.left, rect.top};
    for (const Monitor& m : m_monitors) {
      if (m.bounds.PtInRect(corner)) {
        best = &m;
        break;
      }
    }
  }
  if (!best) return std::nullopt;
  return best->workArea;
}

std::optional<CRect> FixedScreen::GetWindowRect(HWND window) const {
  auto it = m_windows.find(window);
  if (it == m_windows.end()) return std::nullopt;
  return it->second;
}

std::unique_ptr<ScreenProvider> SetScreenProvider(std::unique_ptr<ScreenProvider> provider) {
  return std::exchange(Installed(), std::move(provider));
}

const ScreenProvider& Screen() {
  const auto& installed = Installed();
  if (installed) return *installed;
  return HeadlessScreen();
}

}  // namespace qv::ui
