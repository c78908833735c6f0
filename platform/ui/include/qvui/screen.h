// The screen as the program sees it: monitors with their work areas, the
// desktop rectangle, and which window is in front.
//
// A provider answers these questions. The GUI installs one that asks the
// display; the default (headless) provider knows no monitor and no window
// and gives a desktop of 1920 x 1080 at (0, 0). Tests install their own,
// usually a FixedScreen.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "qvcore/geometry.h"
#include "qvui/hwnd.h"

namespace qv::ui {

class ScreenProvider {
 public:
  virtual ~ScreenProvider() = default;
  // The work area of the monitor that holds the rectangle (the one with
  // the largest share of it); nothing when no monitor holds any of it.
  virtual std::optional<CRect> MonitorWorkAreaFromRect(const RECT& rect) const = 0;
  // The window's rectangle on the screen; nothing for an unknown window.
  virtual std::optional<CRect> GetWindowRect(HWND window) const = 0;
  // The rectangle of the desktop window.
  virtual CRect GetDesktopRect() const = 0;
  // The window the user works in (foreground window); null for none.
  virtual HWND GetForegroundWindow() const = 0;
  // The active window of the user-interface thread; null for none.
  virtual HWND GetActiveWindow() const = 0;
};

// A screen described in full: monitors, desktop, known windows.
class FixedScreen : public ScreenProvider {
 public:
  struct Monitor {
    CRect bounds;    // the whole monitor
    CRect workArea;  // the monitor less the task bars
  };

  FixedScreen() = default;
  explicit FixedScreen(CRect desktop) : m_desktop(desktop) {}

  void AddMonitor(const CRect& bounds, const CRect& workArea) { m_monitors.push_back({bounds, workArea}); }
  void SetDesktopRect(const CRect& desktop) { m_desktop = desktop; }
  void SetWindowRect(HWND window, const CRect& rect) { m_windows[window] = rect; }
  void SetForegroundWindow(HWND window) { m_foreground = window; }
  void SetActiveWindow(HWND window) { m_active = window; }

  // The monitor sharing the largest area with the rectangle; for an empty
  // rectangle the monitor holding its top-left corner.
  std::optional<CRect> MonitorWorkAreaFromRect(const RECT& rect) const override;
  std::optional<CRect> GetWindowRect(HWND window) const override;
  CRect GetDesktopRect() const override { return m_desktop; }
  HWND GetForegroundWindow() const override { return m_foreground; }
  HWND GetActiveWindow() const override { return m_active; }

 private:
  std::vector<Monitor> m_monitors;
  CRect m_desktop{0, 0, 1920, 1080};
  std::map<HWND, CRect> m_windows;
  HWND m_foreground = nullptr;
  HWND m_active = nullptr;
};

// Installs a provider and returns the one it replaces (null when the
// headless default was in place); null restores the headless default.
std::unique_ptr<ScreenProvider> SetScreenProvider(std::unique_ptr<ScreenProvider> provider);

// The installed provider (the headless default when none is).
const ScreenProvider& Screen();

}  // namespace qv::ui
