/*
 * Checks the service that answers questions about monitors, the desktop and windows through one
 * replaceable provider. The headless default gives fixed answers, while FixedScreen gives the
 * values a test has put into it. The provider is shared, so the test that installs one puts the
 * default back.
 */
#include <gtest/gtest.h>

#include "qvui/screen.h"

namespace {

TEST(Screen, HeadlessDefaultKnowsNoMonitorAndAFullHdDesktop) {
  const qv::ui::ScreenProvider& screen = qv::ui::Screen();
  EXPECT_FALSE(screen.MonitorWorkAreaFromRect(CRect(10, 10, 100, 100)).has_value());
  EXPECT_EQ(screen.GetDesktopRect(), CRect(0, 0, 1920, 1080));
  EXPECT_EQ(screen.GetForegroundWindow(), nullptr);
  EXPECT_EQ(screen.GetActiveWindow(), nullptr);
  EXPECT_FALSE(screen.GetWindowRect(reinterpret_cast<HWND>(1)).has_value());
}

// The overlap decides: a rectangle from x = 1900 to 2300 has 20 columns on the first monitor and
// 380 on the second, so the second one's work area is returned.
TEST(Screen, FixedScreenPicksTheMonitorWithTheLargestShare) {
  qv::ui::FixedScreen screen(CRect(0, 0, 3200, 1080));
  // The first rectangle is the whole monitor and the second its work area; a lookup returns the
  // work area.
  screen.AddMonitor(CRect(0, 0, 1920, 1080), CRect(0, 0, 1920, 1040));
  screen.AddMonitor(CRect(1920, 0, 3200, 1024), CRect(1920, 30, 3200, 1024));

  EXPECT_EQ(*screen.MonitorWorkAreaFromRect(CRect(100, 100, 300, 300)), CRect(0, 0, 1920, 1040));
  // Straddles both, most of it on the second monitor.
  EXPECT_EQ(*screen.MonitorWorkAreaFromRect(CRect(1900, 100, 2300, 300)), CRect(1920, 30, 3200, 1024));
  // Wholly off both monitors.
  EXPECT_FALSE(screen.MonitorWorkAreaFromRect(CRect(4000, 0, 4100, 100)).has_value());
  // An empty rectangle: the monitor that holds its corner.
  EXPECT_EQ(*screen.MonitorWorkAreaFromRect(CRect(2000, 500, 2000, 500)), CRect(1920, 30, 3200, 1024));
}

TEST(Screen, InstalledProviderReplacesTheHeadlessOne) {
  auto fixed = std::make_unique<qv::ui::FixedScreen>(CRect(0, 0, 800, 600));
  // The handle is only stored and compared, so it need not belong to a real window.
  HWND w = reinterpret_cast<HWND>(0x42);
  fixed->SetWindowRect(w, CRect(5, 6, 7, 8));
  fixed->SetForegroundWindow(w);
  fixed->SetActiveWindow(w);
  // The service takes over ownership, so the provider is filled before the move. The null result
  // means that no provider was installed before.
  EXPECT_EQ(qv::ui::SetScreenProvider(std::move(fixed)), nullptr);
  EXPECT_EQ(qv::ui::Screen().GetDesktopRect(), CRect(0, 0, 800, 600));
  EXPECT_EQ(*qv::ui::Screen().GetWindowRect(w), CRect(5, 6, 7, 8));
  EXPECT_EQ(qv::ui::Screen().GetForegroundWindow(), w);
  EXPECT_EQ(qv::ui::Screen().GetActiveWindow(), w);
  // Null brings the headless answers back; the provider returned here is destroyed at the end of
  // the statement.
  EXPECT_NE(qv::ui::SetScreenProvider(nullptr), nullptr);
  EXPECT_EQ(qv::ui::Screen().GetDesktopRect(), CRect(0, 0, 1920, 1080));
}

}  // namespace
