// The pause after the program comes back to the front on a rich page, on
// a timer of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvshell/reactivation.h"

namespace {

using qv::shell::CReactivationPause;

class FakeTimer : public CReactivationPause::ITimer {
 public:
  void Start(int milliseconds) override {
    running = true;
    said.push_back("start " + std::to_string(milliseconds));
  }
  void Stop() override {
    running = false;
    said.push_back("stop");
  }
  bool running = false;
  std::vector<std::string> said;
};

TEST(ReactivationPause, ARichPageOnTopIsLeftAloneForAMomentAfterTheProgramComesBack) {
  // Each step: +r active with a loaded rich page on top, +p active with
  // another page (or none), - inactive, t the timer runs out.
  const struct {
    const char* steps;
    bool paused;    // the pause afterwards
    bool running;   // the timer afterwards
    int refreshes;  // the page view asked to show the selection
  } cases[] = {
      {"+r", true, true, 0},          {"+r t", false, false, 1},      {"+p", false, false, 0},
      {"+r -", false, false, 0},     // left before the timer ran out
      {"+r - +p", false, false, 0},  // and back on another page: the grid loads
      {"+r - +r t", false, false, 1}, {"+r t +r t", false, false, 2}, {"-", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    FlashAppState state;
    FakeTimer timer;
    int refreshes = 0;
    CReactivationPause pause(state, timer, [&] {
      // The view is asked only once the pause is over.
      EXPECT_FALSE(state.reactivationPause);
      ++refreshes;
    });
    const std::string steps = c.steps;
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i] == '+') pause.OnActivateApp(true, steps[++i] == 'r');
      if (steps[i] == '-') pause.OnActivateApp(false, false);
      if (steps[i] == 't') pause.OnTimer();
    }
    EXPECT_EQ(state.reactivationPause, c.paused);
    EXPECT_EQ(timer.running, c.running);
    EXPECT_EQ(refreshes, c.refreshes);
  }
  // The timer waits 500 ms and is stopped when it has run out.
  FlashAppState state;
  FakeTimer timer;
  CReactivationPause pause(state, timer, {});
  pause.OnActivateApp(true, true);
  pause.OnTimer();
  EXPECT_EQ(timer.said, (std::vector<std::string>{"start 500", "stop"}));
  EXPECT_EQ(CReactivationPause::kTimerId, 1122);
}

// The frame that owns the pause goes (the program's window closed) before
// the timer runs out: the state it leaves behind pauses nothing, so the
// next frame's rich pages load their controls.
TEST(ReactivationPause, APauseStillOnWhenItsFrameGoesIsEnded) {
  FlashAppState state;
  FakeTimer timer;
  {
    CReactivationPause pause(state, timer, {});
    pause.OnActivateApp(true, true);
    ASSERT_TRUE(state.reactivationPause);
  }
  EXPECT_FALSE(state.reactivationPause);
}

}  // namespace
