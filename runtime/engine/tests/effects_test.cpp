// Transitions: levels, blending, dissolve and fly steps, and show effects
// of subpage references run in virtual time.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "qvgditesting/testing.h"
#include "qvui/clock.h"
#include "qvui/msgloop.h"
#include "velkorengine/effects.h"
#include "velkorengine/subpagex.h"

using namespace enginetest;

namespace {

// Speeds depend on a processor setting that outlives a single test. SetUp forces it to 0 for the
// same steps on any machine, and TearDown passes -1 so that a forced value does not reach later
// tests.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qv::gdi::testing::PinFonts());
    CEffect::ForceSlowProcessor(0);
  }
  void TearDown() override { CEffect::ForceSlowProcessor(-1); }
};

// The expected levels fit percent * 255 / 100 + 1, capped at 255: 99 gives 252 + 1 = 253, and 0
// still gives 1. The way back also adds one, so it is no exact inverse: 50 becomes 128 and then
// 51, and 255 becomes 101.
TEST_F(Effects, LevelsAndPercentages) {
  EXPECT_EQ(CEffect::LevelOf(0), 1);
  EXPECT_EQ(CEffect::LevelOf(50), 128);
  EXPECT_EQ(CEffect::LevelOf(99), 253);
  EXPECT_EQ(CEffect::LevelOf(100), 255);
  EXPECT_EQ(CEffect::LevelOf(300), 255);
  EXPECT_EQ(CEffect::PercentOf(255), 101u);
  EXPECT_EQ(CEffect::PercentOf(128), 51u);
}

// Speed 0 falls back to 5 and 12 is capped at 10, while on a slow processor 4 is raised to 7. The
// dissolve steps fit 12.8 levels per unit of speed, so speed 1 gives 13.
TEST_F(Effects, SpeedsAndSteps) {
  EXPECT_EQ(CEffect::AdjustSpeed(0), 5);
  EXPECT_EQ(CEffect::AdjustSpeed(12), 10);
  CEffect::ForceSlowProcessor(1);
  EXPECT_EQ(CEffect::AdjustSpeed(4), 7);
  CEffect::ForceSlowProcessor(0);
  CDissolve d;
  for (auto [speed, step] : {std::pair{1, 13}, std::pair{5, 64}, std::pair{10, 128}}) {
    d.SetSpeed(speed);
    EXPECT_EQ(d.GetStep(), step) << speed;
  }
  CFly f;
  f.SetDirection(3, 5);
  EXPECT_EQ(f.GetStep(), 50);
}

// Shifting the products one by one loses a fraction twice: the middle byte gives 49 + 50 = 99,
// although both sources hold 100.
TEST_F(Effects, BlendingWeighsTheFirstSourceByTheLevel) {
  const BYTE first[3] = {200, 100, 0};
  const BYTE second[3] = {0, 100, 200};
  BYTE out[3];
  CTranslucent::Blend(out, first, second, 3, 128);
  // second * 127 / 256 + first * 128 / 256, each product shifted alone.
  EXPECT_EQ(out[0], 100);
  EXPECT_EQ(out[1], (100 * 127 >> 8) + (100 * 128 >> 8));
  EXPECT_EQ(out[2], 200 * 127 >> 8);
}

// Runs a dissolve without a window. The repaint callback is called from within Run, so the list is
// complete when Run returns.
std::vector<int> DissolveLevels(int speed, unsigned percent) {
  CDissolve d;
  std::vector<int> levels;
  d.SetSpeed(speed);
  d.SetTarget(RECT{0, 0, 10, 10}, percent);
  d.SetRepaint([&](const RECT&) {
    levels.push_back(d.GetLevel());
    return true;
  });
  d.Run(nullptr);
  return levels;
}

// With step 64 the levels fall from 255 to 191 and 127, and the 63 left over is not shown: the
// last frame is the target itself. At 50 percent the second step would reach 127, past the target
// 128, so it stops there. At speed 10 the 127 after the first step is skipped in the same way.
TEST_F(Effects, DissolvesStepDownToTheirTarget) {
  EXPECT_EQ(DissolveLevels(10, 100), (std::vector<int>{0}));
  EXPECT_EQ(DissolveLevels(5, 100), (std::vector<int>{191, 127, 0}));
  EXPECT_EQ(DissolveLevels(5, 50), (std::vector<int>{191, 128}));
}

TEST_F(Effects, AFlyEndsExactlyAtItsEnd) {
  // Catches the positions instead of moving a window, which is why Run can be given a null handle.
  struct Probe : CFly {
    std::vector<RECT> rects;
    int SetRect(HWND, const RECT& r) override {
      rects.push_back(r);
      return 1;
    }
  } fly;
  fly.SetDirection(3, 5);
  fly.SetStart(RECT{-200, 10, 0, 60});
  fly.SetEnd(RECT{100, 10, 300, 60});
  std::vector<RECT> areas;
  fly.SetRepaint([&](const RECT& a) {
    areas.push_back(a);
    return true;
  });
  EXPECT_EQ(fly.Run(nullptr), 1);
  ASSERT_FALSE(fly.rects.empty());
  EXPECT_EQ(fly.rects.back().left, 100);
  EXPECT_EQ(fly.rects.back().right, 300);
  EXPECT_EQ(fly.rects[fly.rects.size() - 2].left, 50);  // arrived within a step, then snapped
  // Each repainted area covers where the rectangle was and where it went.
  EXPECT_EQ(areas[0].left, -200);
  EXPECT_EQ(areas[0].right, 50);
  EXPECT_EQ(areas.back().right, 300);
}

// A page with one reference (visibility join 50) to a red subpage with a
// show effect.
std::vector<std::uint8_t> EffectProject(unsigned effect, unsigned translucent = 0) {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {}};
  main.objects.push_back([=](Dl& d) {
    SubpageRecord(d, Generic{.left = 100, .top = 50, .right = 200, .bottom = 150, .join = 50, .shape = 0, .style = 0},
                  Reference{.page = "Red", .effect = effect, .speed = 5, .translucent = translucent});
  });
  // The subpage is as large as its reference, 100 by 100, so the centre pixel 150,100 is red once
  // it is fully in and white without it.
  PageSpec red{Page{.name = "Red", .subpage = 1, .bg = RGB(255, 0, 0), .width = 100, .height = 100}, {}};
  return ProjectBytes(Project{.firstPage = "Main"}, {main, red});
}

// Steps an effect frame by frame: waits until the effect thread sleeps on
// the clock, moves the clock a frame on and lets the UI thread work.
bool Step(qvui::VirtualClock& clock, Harness& h) {
  if (!clock.WaitForSleepers(1, 5000)) return false;
  // The count is read before the clock moves. Read afterwards, it could already include the next
  // sleep of the woken thread, and the wait below would run to its timeout.
  const std::uint64_t seen = clock.SleepEntries();
  clock.Advance(20);
  // The last frame enters no further sleep, so the end of the effect has to finish the wait as
  // well.
  qvui::PumpUntil(
      [&] { return clock.SleepEntries() > seen || !static_cast<CSubpageX*>(h.Object(0, 0))->GetInEffect(); }, 5000);
  h.Settle();
  return true;
}

TEST_F(Effects, ADissolveFadesTheSubpageInFrameByFrame) {
  // Declared before the harness, the clock is in place when the effect thread starts and is
  // destroyed only after the engine.
  qvui::VirtualClock clock;
  Harness h(EffectProject(1));
  ASSERT_TRUE(h.created);
  auto* ref = static_cast<CSubpageX*>(h.Object(0, 0));
  h.On(50);
  h.Settle();
  ASSERT_TRUE(qvui::PumpUntil([&] { return ref->GetInEffect() && clock.WaitForSleepers(1, 0); }, 5000));
  // The first frame: level 191 of 255 leaves most of the white.
  const COLORREF first = h.Pixel(150, 100);
  EXPECT_GT(GetGValue(first), 100);
  EXPECT_LT(GetGValue(first), 255);
  int frames = 0;
  while (ref->GetInEffect() && frames < 20) {
    ASSERT_TRUE(Step(clock, h));
    ++frames;
  }
  EXPECT_FALSE(ref->GetInEffect());
  EXPECT_EQ(frames, 3);  // 127, then 0, then the end
  // A full repaint makes the pixel show what remains after the effect, not what its last frame
  // left.
  h.engine->InvalidateRect(nullptr, false);
  h.Settle();
  EXPECT_EQ(h.Pixel(150, 100), RGB(255, 0, 0));
  EXPECT_TRUE(ref->IsVisibleFlag());
}

TEST_F(Effects, AFullyTranslucentReferenceShowsNoDissolve) {
  qvui::VirtualClock clock;
  Harness h(EffectProject(1, 100));
  ASSERT_TRUE(h.created);
  auto* ref = static_cast<CSubpageX*>(h.Object(0, 0));
  h.On(50);
  // Nothing moves the clock here, so a dissolve sleeping on it would keep the reference in effect
  // until this wait fails.
  ASSERT_TRUE(qvui::PumpUntil([&] { return !ref->GetInEffect(); }, 5000));
  h.Settle();
  EXPECT_EQ(h.Pixel(150, 100), RGB(255, 255, 255));
}

TEST_F(Effects, AFlyInFromTheLeftArrivesAtTheReference) {
  qvui::VirtualClock clock;
  // The reference starts just off the panel, its width of 100 left of the edge, and passes -50, 0
  // and 50 on its way to 100.
  Harness h(EffectProject(3));
  ASSERT_TRUE(h.created);
  auto* ref = static_cast<CSubpageX*>(h.Object(0, 0));
  h.On(50);
  ASSERT_TRUE(qvui::PumpUntil([&] { return ref->GetInEffect() && clock.WaitForSleepers(1, 0); }, 5000));
  EXPECT_EQ(ref->GetPosition(0).left, -50);  // one step of 50 in from -100
  int frames = 0;
  while (ref->GetInEffect() && frames < 40) {
    ASSERT_TRUE(Step(clock, h));
    ++frames;
  }
  EXPECT_FALSE(ref->GetInEffect());
  EXPECT_EQ(ref->GetPosition(0).left, 100);
  h.engine->InvalidateRect(nullptr, false);
  h.Settle();
  EXPECT_EQ(h.Pixel(150, 100), RGB(255, 0, 0));
  // This pixel lies on the way in, so white shows that the track was repainted.
  EXPECT_EQ(h.Pixel(50, 100), RGB(255, 255, 255));
}

TEST_F(Effects, HidingAReferenceStopsItsFly) {
  qvui::VirtualClock clock;
  Harness h(EffectProject(3));
  ASSERT_TRUE(h.created);
  auto* ref = static_cast<CSubpageX*>(h.Object(0, 0));
  h.On(50);
  ASSERT_TRUE(qvui::PumpUntil([&] { return ref->GetInEffect() && clock.WaitForSleepers(1, 0); }, 5000));
  ASSERT_TRUE(Step(clock, h));
  h.Off(50);
  h.Settle();
  // The thread may already have ended, in which case Step finds no sleeper and returns false, so
  // its result is not asserted.
  for (int i = 0; i < 5 && ref->GetInEffect(); ++i) Step(clock, h);
  EXPECT_FALSE(ref->GetInEffect());
  EXPECT_FALSE(ref->IsVisibleFlag());
}

TEST_F(Effects, AnEngineDeletedDuringAnEffectStopsItsThread) {
  qvui::VirtualClock clock;
  auto h = std::make_unique<Harness>(EffectProject(3));
  ASSERT_TRUE(h->created);
  auto* ref = static_cast<CSubpageX*>(h->Object(0, 0));
  h->On(50);
  ASSERT_TRUE(qvui::PumpUntil([&] { return ref->GetInEffect() && clock.WaitForSleepers(1, 0); }, 5000));
  // A destructor that waited for the sleep to run out would hang here; getting past this line is
  // the test.
  h.reset();  // joins the effect thread without any clock movement
  SUCCEED();
}

}  // namespace
