/*
 * Checks the progress window's state on its own and through views that record what they are told.
 * A window gets a maker at construction and calls it in Create; from then on its changes reach the
 * view, and PeekAndPump gives the view a chance to press Cancel. The recording views write into
 * vectors that belong to the test, so those vectors are declared before the windows. The position
 * tests use windows without a view, since the bars work the same without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvprogress/progresswnd.h"

namespace {

// Records what it is shown and presses Cancel on the given pump.
class RecordingView : public qv::IProgressWndView {
 public:
  RecordingView(std::vector<std::string>& texts, int cancelOnPump) : m_texts(texts), m_cancelOnPump(cancelOnPump) {}
  void Changed(const CProgressWnd& window) override {
    // Changed also comes for captions, bars and flags, so a text equal to the last one is skipped.
    // The test for an empty list comes first because back() needs an element, and it lets an empty
    // first text be recorded.
    if (m_texts.empty() || m_texts.back() != window.GetText()) m_texts.push_back(window.GetText());
  }
  void Pump(CProgressWnd& window) override {
    // The count starts at 1, so a cancelOnPump of 0 never presses. Equality makes the press happen
    // once, which lets a test pump again after Clear.
    if (++m_pumps == m_cancelOnPump) window.Cancel();
  }

 private:
  std::vector<std::string>& m_texts;
  int m_cancelOnPump;
  int m_pumps = 0;
};

// A change of a bar's position from a start within a range, and where it
// leaves the position.
struct BarCase {
  const char* what;
  int lower, upper, step;
  int start;
  // A plain function pointer is enough because the lambdas in the tables capture nothing. It
  // returns what the window's call returned, the position before the change.
  int (*change)(CProgressWnd&);
  int expected;
};

}  // namespace

TEST(ProgressWindow, PositionsStayWithinTheRange) {
  // In the long step, 8 + 4 = 12 passes 10 and the bar returns to 5, the lower end, without
  // carrying the 2 left over. SetPos and OffsetPos stop at the end they pass instead.
  const BarCase cases[] = {
      {"a step inside the range", 0, 10, 1, 3, [](CProgressWnd& w) { return w.StepIt(); }, 4},
      {"a step onto the upper end", 0, 10, 1, 9, [](CProgressWnd& w) { return w.StepIt(); }, 10},
      {"a step past the upper end starts again", 0, 10, 1, 10, [](CProgressWnd& w) { return w.StepIt(); }, 0},
      {"a long step past the end starts again", 5, 10, 4, 8, [](CProgressWnd& w) { return w.StepIt(); }, 5},
      {"a position above the range stops at its end", 0, 10, 1, 0, [](CProgressWnd& w) { return w.SetPos(40); }, 10},
      {"a position below the range stops at its start", 2, 10, 1, 5, [](CProgressWnd& w) { return w.SetPos(-3); }, 2},
      {"an offset stops at the end", 0, 10, 1, 7, [](CProgressWnd& w) { return w.OffsetPos(5); }, 10},
  };
  for (const BarCase& c : cases) {
    CProgressWnd window;
    window.SetRange(c.lower, c.upper, c.step);
    // The start has to lie within the range, or SetPos would move it and the returned position
    // would no longer match it.
    window.SetPos(c.start);
    EXPECT_EQ(c.change(window), c.start) << c.what;
    EXPECT_EQ(window.GetPos(), c.expected) << c.what;
  }
}

// The inner bar: hidden until shown, its position within its own range
// by the same rules as the bar above it, which it leaves alone.
TEST(ProgressWindow, TheInnerBarKeepsItsPositionWithinItsOwnRange) {
  // In the empty range 0..0, a step of 1 reaches 1, passes the upper end and falls back to 0.
  const BarCase cases[] = {
      {"a step inside the range", 0, 3, 1, 1, [](CProgressWnd& w) { return w.InnerStepIt(); }, 2},
      {"a step onto the upper end", 0, 3, 1, 2, [](CProgressWnd& w) { return w.InnerStepIt(); }, 3},
      {"a step past the upper end starts again", 0, 3, 1, 3, [](CProgressWnd& w) { return w.InnerStepIt(); }, 0},
      {"a position above the range stops at its end", 0, 3, 1, 0, [](CProgressWnd& w) { return w.SetInnerPos(9); }, 3},
      {"a position below the range stops at its start", 1, 3, 1, 2, [](CProgressWnd& w) { return w.SetInnerPos(-1); },
       1},
      {"an empty range holds only its start", 0, 0, 1, 0, [](CProgressWnd& w) { return w.InnerStepIt(); }, 0},
  };
  for (const BarCase& c : cases) {
    CProgressWnd window;
    EXPECT_FALSE(window.IsInnerBarShown()) << c.what;
    window.SetRange(0, 10, 1);
    // The outer bar is parked at 6 so that a change of the inner bar that touched it would show up
    // below.
    window.SetPos(6);
    window.SetInnerRange(c.lower, c.upper, c.step);
    window.SetInnerPos(c.start);
    EXPECT_EQ(c.change(window), c.start) << c.what;
    EXPECT_EQ(window.GetInnerBar().pos, c.expected) << c.what;
    EXPECT_EQ(window.GetPos(), 6) << c.what;
  }
  // A new range: a position inside it stays, one outside goes to its start.
  CProgressWnd window;
  window.SetInnerRange(0, 8);
  window.SetInnerPos(5);
  window.SetInnerRange(0, 6);
  EXPECT_EQ(window.GetInnerBar().pos, 5);
  // The position 5 lies outside 0..2 and goes to 0, not to the nearer end 2.
  window.SetInnerRange(0, 2);
  EXPECT_EQ(window.GetInnerBar().pos, 0);
  EXPECT_EQ(window.GetInnerBar().upper, 2);
  EXPECT_EQ(window.GetInnerBar().step, 1);
  // Clear puts both bars at their starts; a shown inner bar stays shown.
  window.ShowInnerBar(true);
  window.SetRange(2, 9);
  window.SetPos(7);
  window.SetInnerRange(1, 4);
  window.SetInnerPos(3);
  // Both ranges survive Clear, so the bars go to 2 and 1, their own lower ends, rather than to 0.
  window.Clear();
  EXPECT_EQ(window.GetPos(), 2);
  EXPECT_EQ(window.GetInnerBar().pos, 1);
  EXPECT_TRUE(window.IsInnerBarShown());
  window.ShowInnerBar(false);
  EXPECT_FALSE(window.IsInnerBarShown());
}

// Every change of the inner bar reaches the view.
TEST(ProgressWindow, TheViewSeesEveryChangeOfTheInnerBar) {
  struct BarView : qv::IProgressWndView {
    explicit BarView(std::vector<std::string>& seen) : lines(seen) {}
    void Changed(const CProgressWnd& window) override {
      const CProgressWnd::Bar& bar = window.GetInnerBar();
      // Each notice adds a line, even when nothing differs from the last one, so the list also
      // proves how many notices came.
      lines.push_back(std::string(window.IsInnerBarShown() ? "shown " : "hidden ") + std::to_string(bar.lower) + ".." +
                      std::to_string(bar.upper) + " at " + std::to_string(bar.pos));
    }
    std::vector<std::string>& lines;
  };
  std::vector<std::string> seen;
  CProgressWnd window([&](CProgressWnd&) { return std::make_unique<BarView>(seen); });
  // Create itself sends the first notice, which shows the default inner range 0..100, still
  // hidden.
  window.Create(nullptr, "Progress", true);
  window.ShowInnerBar(true);
  window.SetInnerRange(0, 2);
  window.InnerStepIt();
  window.SetInnerPos(2);
  window.ShowInnerBar(false);
  // Six calls give six lines. The new range 0..2 keeps position 0, the step moves it to 1 and
  // SetInnerPos to 2; hiding the bar leaves its range and position alone.
  EXPECT_EQ(seen, (std::vector<std::string>{"hidden 0..100 at 0", "shown 0..100 at 0", "shown 0..2 at 0",
                                            "shown 0..2 at 1", "shown 0..2 at 2", "hidden 0..2 at 2"}));
}

TEST(ProgressWindow, ANewRangeBringsAPositionOutsideItToItsStart) {
  CProgressWnd window;
  window.SetRange(0, 100);
  window.SetPos(80);
  // 80 lies outside 0..10, so the bar restarts at 0 instead of stopping at 10. The 4 set
  // afterwards fits into 0..20 and stays.
  window.SetRange(0, 10);
  EXPECT_EQ(window.GetPos(), 0);
  window.SetPos(4);
  window.SetRange(0, 20);
  EXPECT_EQ(window.GetPos(), 4);
}

TEST(ProgressWindow, CancelIsHeardAtThePumpAndForgottenByClear) {
  std::vector<std::string> texts;
  CProgressWnd window([&](CProgressWnd&) { return std::make_unique<RecordingView>(texts, 2); });
  EXPECT_TRUE(window.Create(nullptr, "Progress", true));
  // The refused second call changes nothing, so the caption is still that of the first.
  EXPECT_FALSE(window.Create(nullptr, "Again"));
  EXPECT_EQ(window.GetTitle(), "Progress");
  EXPECT_TRUE(window.PeekAndPump());
  // The view presses Cancel during this second pump, and the same call already answers false.
  EXPECT_FALSE(window.PeekAndPump());
  EXPECT_TRUE(window.Cancelled());
  window.Clear();
  EXPECT_FALSE(window.Cancelled());
  // This is the view's third pump, so no new press comes, and the answer shows that Clear dropped
  // the old cancel.
  EXPECT_TRUE(window.PeekAndPump());
}

TEST(ProgressWindow, ADisabledCancelButtonNeverCancels) {
  std::vector<std::string> texts;
  CProgressWnd window([&](CProgressWnd&) { return std::make_unique<RecordingView>(texts, 1); });
  window.Create(nullptr, "Progress");
  // The view still presses on the first pump, but Cancel ignores the press while the button is
  // disabled.
  window.EnableCancel(false);
  EXPECT_TRUE(window.PeekAndPump());
  EXPECT_FALSE(window.Cancelled());
}

TEST(ProgressWindow, TheViewSeesEveryTextAndAWindowWithoutViewStillKeepsItsState) {
  std::vector<std::string> texts;
  {
    CProgressWnd window([&](CProgressWnd&) { return std::make_unique<RecordingView>(texts, 0); });
    window.Create(nullptr, "Progress");
    window.SetText("Copying in progress. Please wait...");
    window.SetText("Page1");
    window.Clear();
  }
  // The first empty text comes from the notice Create sends, the last from Clear. Destroying the
  // window adds nothing.
  EXPECT_EQ(texts, (std::vector<std::string>{"", "Copying in progress. Please wait...", "Page1", ""}));
  CProgressWnd alone;
  alone.Create(nullptr, "Progress");
  // GoModal also marks the window as shown and replaces the caption given to Create.
  alone.GoModal("Copying pages");
  alone.SetText("Page2");
  EXPECT_EQ(alone.View(), nullptr);
  EXPECT_TRUE(alone.IsModal());
  EXPECT_TRUE(alone.IsShown());
  EXPECT_EQ(alone.GetTitle(), "Copying pages");
  EXPECT_EQ(alone.GetText(), "Page2");
  // Without a view nothing is pumped, so the answer depends on the cancel flag alone.
  EXPECT_TRUE(alone.PeekAndPump());
}

TEST(ProgressWindow, EachWindowShowsOnTheViewsItWasGiven) {
  std::vector<std::string> first, second;
  // Each maker captures its own vector, so a text that reached the wrong view would appear in the
  // other list.
  CProgressWnd one([&](CProgressWnd&) { return std::make_unique<RecordingView>(first, 0); });
  CProgressWnd two([&](CProgressWnd&) { return std::make_unique<RecordingView>(second, 0); });
  one.Create(nullptr, "One");
  two.Create(nullptr, "Two");
  one.SetText("first frame");
  two.SetText("second frame");
  EXPECT_EQ(first, (std::vector<std::string>{"", "first frame"}));
  EXPECT_EQ(second, (std::vector<std::string>{"", "second frame"}));
}
