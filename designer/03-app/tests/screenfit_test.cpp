#include <gtest/gtest.h>

#include <memory>

#include "qvapp/screenfit.h"
#include "qvui/screen.h"

namespace {

class FitRect : public testing::Test {
 protected:
  void SetUp() override {
    // Two monitors side by side; the first has a task bar at its bottom,
    // the second one at its top.
    auto s = std::make_unique<qv::ui::FixedScreen>(CRect(0, 0, 3200, 1080));
    s->AddMonitor(CRect(0, 0, 1920, 1080), CRect(0, 0, 1920, 1040));
    s->AddMonitor(CRect(1920, 0, 3200, 1024), CRect(1920, 40, 3200, 1024));
    s->SetWindowRect(Handle(1), CRect(2000, 100, 2400, 400));
    qv::ui::SetScreenProvider(std::move(s));
  }
  void TearDown() override { qv::ui::SetScreenProvider(nullptr); }
  static HWND Handle(uintptr_t v) { return reinterpret_cast<HWND>(v); }
  static CRect Fit(CRect r, HWND w = nullptr) {
    FitRectToMonitor(r, w);
    return r;
  }
};

TEST_F(FitRect, MovesOntoTheWorkArea) {
  // Inside: unchanged.
  EXPECT_EQ(Fit(CRect(100, 100, 500, 400)), CRect(100, 100, 500, 400));
  // Partly beyond the right edge: moves left until the edges meet.
  EXPECT_EQ(Fit(CRect(1800, 100, 2000, 300)).right, 1920);
  EXPECT_EQ(Fit(CRect(1700, 100, 2000, 300)), CRect(1620, 100, 1920, 300));
  // Above the top edge: moves down to it.
  EXPECT_EQ(Fit(CRect(100, -50, 400, 250)), CRect(100, 0, 400, 300));
  // Into the task bar: moves up.
  EXPECT_EQ(Fit(CRect(100, 1000, 400, 1080)), CRect(100, 960, 400, 1040));
  // Mostly on the second monitor: fitted to its work area.
  EXPECT_EQ(Fit(CRect(2500, 0, 2800, 200)), CRect(2500, 40, 2800, 240));
}

TEST_F(FitRect, WiderThanTheWorkAreaStartsAtItsLeftEdge) {
  EXPECT_EQ(Fit(CRect(300, 100, 2300, 300)).left, 0);   // mostly on the first monitor
  const CRect wide = Fit(CRect(2200, 100, 4200, 300));  // mostly on the second one
  EXPECT_EQ(wide, CRect(1920, 100, 3920, 300));
  EXPECT_GT(wide.right, 3200);
  const CRect tall = Fit(CRect(100, 500, 300, 2000));
  EXPECT_EQ(tall, CRect(100, 0, 300, 1500));
}

TEST_F(FitRect, TheWindowsMonitorWins) {
  // The rectangle lies on the first monitor; the window on the second.
  EXPECT_EQ(Fit(CRect(100, 10, 300, 110), Handle(1)), CRect(1920, 40, 2120, 140));
  // An unknown window: the desktop stands in.
  EXPECT_EQ(Fit(CRect(3100, 10, 3300, 110), Handle(2)), CRect(3000, 10, 3200, 110));
}

TEST_F(FitRect, OffEveryMonitorTheDesktopStandsIn) {
  EXPECT_EQ(Fit(CRect(5000, 2000, 5200, 2100)), CRect(3000, 980, 3200, 1080));
  qv::ui::SetScreenProvider(nullptr);  // headless: 1920 x 1080 desktop, no monitor
  EXPECT_EQ(Fit(CRect(1800, 1000, 2000, 1100)), CRect(1720, 980, 1920, 1080));
  // Extreme coordinates do not overflow.
  const CRect far = Fit(CRect(2147483000, 0, 2147483600, 10));
  EXPECT_EQ(far, CRect(1320, 0, 1920, 10));
}

}  // namespace
