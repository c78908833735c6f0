// Subpage references: join offsets, visibility, drawing and touches, the
// highlight, and navigation keys.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "qvgditesting/testing.h"
#include "qvui/clock.h"
#include "qvui/msgloop.h"
#include "velkorengine/kindx.h"
#include "velkorengine/subpagex.h"

using namespace enginetest;

namespace {

// The look serves as a button face or a highlight. The colour matters most, because the tests tell
// by a single pixel which state was drawn.
State Look(COLORREF face, const std::string& text = "") {
  State s;
  s.look = State::Flat(face);
  s.text = State::Label(text);
  return s;
}

// One colour per layer, so a pixel names what lies on top: white page, blue subpage, grey button
// off, green button on, yellow highlight.
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlue = RGB(0, 0, 200), kGrey = RGB(128, 128, 128),
                   kGreen = RGB(0, 220, 0), kYellow = RGB(250, 250, 0);

// Main holds reference A (visibility join 50, offsets 0) and reference B
// (always shown, offsets 100) of the subpage "Sub": a button (join 1) and
// a digital gauge (analog join 5).
std::vector<std::uint8_t> TwoReferences(unsigned translucentB = 0, unsigned subNav = 0) {
  PageSpec main{Page{.name = "Main", .bg = kWhite, .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    // "SUB" differs in case from the page name "Sub". The first test still sees A drawn, so
    // references find their page without regard to case.
    SubpageRecord(d, Generic{.left = 0, .top = 0, .right = 100, .bottom = 100, .join = 50, .shape = 0, .style = 0},
                  Reference{.page = "SUB"});
  });
  main.objects.push_back([translucentB](Dl& d) {
    // The offsets are added to the subpage's own joins: in B the button's join 1 becomes 101 and
    // the gauge's 5 becomes 105.
    SubpageRecord(d, Generic{.left = 150, .top = 0, .right = 250, .bottom = 100, .shape = 0, .style = 0},
                  Reference{.page = "Sub", .digital = 100, .analog = 100, .serial = 100, .translucent = translucentB});
  });
  PageSpec sub{Page{.name = "Sub", .subpage = 1, .bg = kBlue, .width = 100, .height = 100, .navNum = subNav}, {}};
  sub.objects.push_back([subNav](Dl& d) {
    Nav nav;
    nav.number = subNav;
    nav.highlight = Look(kYellow);
    // Pixel (20, 20) falls on this button in A and (170, 20) on the same button in B, whose left
    // edge is at 150.
    ButtonRecord(d, Generic{.left = 0, .top = 0, .right = 40, .bottom = 40, .join = 1, .shape = 0, .style = 0}, "",
                 {Look(kGrey)}, {Look(kGreen)}, false, subNav ? &nav : nullptr);
  });
  sub.objects.push_back([](Dl& d) {
    State s = Look(RGB(0, 0, 0));
    s.text = Text{.colour = kWhite};
    // The gauge ends at y 80 and the button at 40, so a pixel at y 90 shows the bare subpage
    // background.
    NumberRecord(d, 12, Generic{.left = 0, .top = 50, .right = 100, .bottom = 80, .join = 5, .shape = 0, .style = 0},
                 {5, 0}, s);
  });
  // The order here fixes the page index the tests pass to Object(): Main is 0 and Sub is 1.
  return ProjectBytes(Project{.firstPage = "Main"}, {main, sub});
}

class Subpages : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no pixel is compared without
  // pinned fonts.
  void SetUp() override { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

TEST_F(Subpages, EachReferenceShowsTheSubpageWithItsOwnJoins) {
  Harness h(TwoReferences());
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  h.engine->DrawPage();
  EXPECT_EQ(h.Pixel(50, 90), kWhite);  // A is hidden: its visibility join is off
  EXPECT_EQ(h.Pixel(200, 90), kBlue);  // B has none: shown at once
  EXPECT_EQ(h.Pixel(170, 20), kGrey);  // B's button
  h.On(50);
  h.Settle();
  EXPECT_EQ(h.Pixel(50, 90), kBlue);
  // Join 1 reaches only A's button. B's copy listens on 101 and must stay grey.
  h.On(1);
  h.Settle();
  EXPECT_EQ(h.Pixel(20, 20), kGreen);
  EXPECT_EQ(h.Pixel(170, 20), kGrey);
  h.On(101);
  h.Settle();
  EXPECT_EQ(h.Pixel(170, 20), kGreen);
  auto* a = static_cast<CSubpageX*>(h.Object(0, 0));
  auto* b = static_cast<CSubpageX*>(h.Object(0, 1));
  // Both values go to the one gauge record in Sub, yet each reference keeps its own, looked up by
  // the join with the offset already added.
  h.Analog(5, 1234);
  h.Analog(105, 42);
  unsigned short value = 0;
  EXPECT_EQ(a->GetValue(5, value), 1);
  EXPECT_EQ(value, 1234);
  EXPECT_EQ(b->GetValue(105, value), 1);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(b->GetAdjustedJoin(5, 1, b), 105u);
  // A press in B sends the button's join plus B's offset.
  h.Off(101);
  // Drops what was queued so far, so that the comparison below sees only the press and the
  // release.
  h.engine->TakeSends();
  h.Press(170, 20);
  h.Release(170, 20);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 101=1 r", "D 101=0 r"}));
  // A hidden reference draws nothing and takes no touches.
  h.Off(50);
  h.Settle();
  EXPECT_EQ(h.Pixel(50, 90), kWhite);
  h.Press(20, 20);
  h.Release(20, 20);
  EXPECT_TRUE(h.engine->TakeSends().empty());
}

TEST_F(Subpages, AnUpdateOfASubpageObjectRedrawsItInItsReference) {
  Harness h(TwoReferences());
  ASSERT_TRUE(h.created);
  h.On(50);
  h.Settle();
  // The count is taken after A has become visible and settled, leaving the gauge update as the
  // only cause of a further paint.
  const int paints = h.host.paints;
  h.Analog(105, 7);
  h.Settle();
  EXPECT_EQ(h.host.paints, paints + 1);
  ASSERT_EQ(h.host.lastPainted.size(), 1u);
  // The gauge's rectangle moved to B's origin: left 0 + 150, right 100 + 150, with top 50 and
  // bottom 80 unchanged as B starts at y 0.
  EXPECT_EQ(h.host.lastPainted[0].left, 150);
  EXPECT_EQ(h.host.lastPainted[0].top, 50);
  EXPECT_EQ(h.host.lastPainted[0].right, 250);
  EXPECT_EQ(h.host.lastPainted[0].bottom, 80);
}

TEST_F(Subpages, AFullyTranslucentReferenceDrawsNothing) {
  Harness h(TwoReferences(100));
  ASSERT_TRUE(h.created);
  h.engine->DrawPage();
  // The same pixel is blue in the first test, where B is opaque; here the page's white shows
  // through.
  EXPECT_EQ(h.Pixel(200, 90), kWhite);
}

TEST_F(Subpages, AReferenceToAPageThatIsNowhereFailsTheLoad) {
  PageSpec main{Page{.name = "Main"}, {}};
  main.objects.push_back([](Dl& d) { SubpageRecord(d, Generic{.join = 50}, Reference{.page = "Nowhere"}); });
  Harness h(ProjectBytes(Project{.firstPage = "Main"}, {main}));
  // The load fails as a whole, but the engine object is still there to be asked for its status.
  EXPECT_FALSE(h.created);
  EXPECT_EQ(h.engine->GetLastStatus(), CXEngine::kStatusObjectFailed);
}

TEST_F(Subpages, HidingTheReferenceThatHoldsTheHighlightMovesIt) {
  // One reference only, with a visibility join.
  PageSpec main{Page{.name = "Main", .bg = kWhite, .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    SubpageRecord(d, Generic{.left = 0, .top = 0, .right = 100, .bottom = 100, .join = 50, .shape = 0, .style = 0},
                  Reference{.page = "Sub"});
  });
  // The page's navNum equals the button's own number, which makes the button the one to highlight
  // when the subpage appears.
  PageSpec sub{Page{.name = "Sub", .subpage = 1, .bg = kBlue, .width = 100, .height = 100, .navNum = 9}, {}};
  sub.objects.push_back([](Dl& d) {
    Nav nav;
    nav.number = 9;
    nav.highlight = Look(kYellow);
    ButtonRecord(d, Generic{.left = 0, .top = 0, .right = 40, .bottom = 40, .join = 1, .shape = 0, .style = 0}, "",
                 {Look(kGrey)}, {}, false, &nav);
  });
  Harness h(ProjectBytes(Project{.firstPage = "Main"}, {main, sub}));
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  EXPECT_EQ(h.engine->GetHighlightedSPR(), nullptr);
  // The highlight moves within this call, before any Settle(). Only the pixel check further down
  // has to wait for drawing.
  h.On(50);
  EXPECT_EQ(h.engine->GetHighlightedSPR(), h.Object(0, 0));
  EXPECT_EQ(h.engine->GetHighlightedObj(), h.Object(1, 0));
  h.Settle();
  EXPECT_EQ(h.Pixel(20, 20), kYellow);  // the highlighted look
  h.Off(50);
  // Main has no object of its own with a navigation number, so nothing can take over and both
  // pointers become null.
  EXPECT_EQ(h.engine->GetHighlightedSPR(), nullptr);
  EXPECT_EQ(h.engine->GetHighlightedObj(), nullptr);
}

// ---- navigation keys ----

std::vector<std::uint8_t> NavigationProject() {
  PageSpec main{Page{.name = "Main", .bg = kWhite, .width = 320, .height = 240, .navNum = 8001}, {}};
  auto button = [&](int left, unsigned number, unsigned join, Nav nav) {
    // Captures by value, since the record is written only after button() has returned and its
    // parameters are gone.
    main.objects.push_back([=](Dl& d) {
      Nav n = nav;
      n.number = number;
      n.highlight = Look(kYellow);
      ButtonRecord(
          d, Generic{.left = left, .top = 0, .right = left + 40, .bottom = 40, .join = join, .shape = 0, .style = 0},
          "", {Look(kGrey)}, {}, false, &n);
    });
  };
  Nav first;
  first.sides[3].choices = {{8002, 0}};  // right: the second button
  first.sides[1].join = 77;              // down: a join
  first.sides[0].flip = "Other";         // up: a page
  button(0, 8001, 1, first);
  Nav second;
  // Index 2 is left, which leads back to the first button. The side indexes are also the key
  // numbers passed to OnNavKeyPress().
  second.sides[2].choices = {{8001, 0}};
  button(50, 8002, 2, second);
  PageSpec other{Page{.name = "Other", .width = 320, .height = 240}, {}};
  return ProjectBytes(Project{.firstPage = "Main"}, {main, other});
}

TEST_F(Subpages, NavigationKeysMoveTheHighlightSendJoinsAndFlip) {
  Harness h(NavigationProject());
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  EXPECT_EQ(h.engine->GetHighlightedObj(), h.Object(0, 0));  // the page's default object
  h.engine->OnNavKeyPress(1, 3);
  h.engine->OnNavKeyPress(1, 3);  // a second key-down without key-up is ignored
  h.engine->OnNavKeyPress(0, 3);
  EXPECT_EQ(h.engine->GetHighlightedObj(), h.Object(0, 1));
  h.engine->OnNavKeyPress(1, 2);
  h.engine->OnNavKeyPress(0, 2);
  EXPECT_EQ(h.engine->GetHighlightedObj(), h.Object(0, 0));
  h.engine->TakeSends();
  // A side with a join acts like a push button: key-down sends 1 and key-up sends 0.
  h.engine->OnNavKeyPress(1, 1);
  h.engine->OnNavKeyPress(0, 1);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 77=1", "D 77=0"}));
  // The flip happens on key-down, with no release needed. Page 1 is "Other", the second in the
  // project.
  h.engine->OnNavKeyPress(1, 0);
  EXPECT_EQ(h.engine->GetCurrentPage(), 1);
}

TEST_F(Subpages, AHeldArrowKeyStepsAnAdjustingSliderUntilReleased) {
  // Declared before the harness, so it is destroyed after the engine that sleeps on it.
  qvui::VirtualClock clock;
  PageSpec main{Page{.name = "Main", .width = 320, .height = 240, .navNum = 8001}, {}};
  main.objects.push_back([](Dl& d) {
    // A slider with navigation: the record's navigation block follows the
    // slew rate.
    const std::size_t at = d.openObj(17);
    GenericPart(d, Generic{.left = 0, .top = 0, .right = 100, .bottom = 20, .join = 1, .shape = 0, .style = 0});
    d.u32(0).u32(4).u8(0);
    d.u16(1);
    // Each open() gives a mark for its close(). The state and navigation blocks are closed before
    // the object that encloses them.
    const std::size_t st = d.open();
    StateHead(d, 0, 0, 0);
    d.u32(0).u8(0).u8(0).u8(0).u8(0).u32(2);
    AppearBlock(d, State::Flat(kWhite));
    EmptyTextBlock(d);
    GraphicBlock(d);
    GraphicBlock(d);
    d.u16(0);
    d.close(st);
    d.u8(0).u16(1000).u16(0).u16(0);
    const std::size_t nav = d.open();
    d.u16(0).u16(0);
    // Matches the page's navNum, so the slider holds the highlight from the start, as the keys
    // below require.
    d.u16(8001);
    for (int side = 0; side < 4; ++side) d.u16(0).str("").u16(0);
    d.close(nav);
    d.closeObj(at);
  });
  Harness h(ProjectBytes(Project{.firstPage = "Main"}, {main}));
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  ASSERT_EQ(h.engine->GetHighlightedObj(), h.Object(0, 0));
  h.engine->OnNavKeyPress(1, 4);  // select: adjust mode on
  h.engine->OnNavKeyPress(0, 4);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 4=1 r"}));
  // Gives the slider a known start, from which the first step of 10 leads to 110.
  h.Analog(1, 100);
  h.engine->OnNavKeyPress(1, 3);  // right, held
  ASSERT_TRUE(h.engine->HasSliderRepeat());
  for (int tick = 0; tick < 3; ++tick) {
    // The repeat must already be asleep when the clock moves; a sleep begun after the advance
    // would not be ended by it.
    ASSERT_TRUE(clock.WaitForSleepers(1, 5000));
    clock.Advance(100);
    ASSERT_TRUE(qvui::PumpUntil([&] { return !h.engine->sends.empty(); }, 5000));
    // Feeds the sent value back as the join's new value: 110, 120, then 130. The echo itself must
    // cause no further send.
    h.Analog(1, static_cast<unsigned short>(110 + 10 * tick));
    EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"A 1=" + std::to_string(110 + 10 * tick)}));
  }
  h.engine->OnNavKeyPress(0, 3);
  EXPECT_FALSE(h.engine->HasSliderRepeat());
  // Ten times the interval used above, so a repeat that outlived the key-up would show up as a
  // send.
  clock.Advance(1000);
  h.Settle();
  EXPECT_TRUE(h.engine->TakeSends().empty());
}

}  // namespace
