// The canvas as a designer uses it: zoom and scrolling (the zoom presets,
// the percentage that the slider, the wheel and the zoom keys choose,
// zooming about the pointer, the wheel's scrolling within the scroll
// range), the object tooltip around presses and drags.
#include <gtest/gtest.h>

#include "pageview_fixture.h"

namespace {

// A window of a given client size that records what the view asks of it.
class Window : public IPageViewHost {
 public:
  explicit Window(CSize size) : m_size(size) {}
  CSize GetClientArea() const override { return m_size; }
  void ScrollChanged() override { ++changes; }
  void ShowToolTip(const CString& text) override { tips.push_back(text.GetString()); }
  void SetViewCursor(int cursor) override { cursors.push_back(cursor); }
  BOOL IsGridApplyMode() const override { return applying; }
  int changes = 0;
  std::vector<std::string> tips;
  std::vector<int> cursors;
  BOOL applying = FALSE;

 private:
  CSize m_size;
};

class PageViewZoomTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    view->SetHost(&window);
  }
  void TearDown() override {
    view->SetHost(nullptr);
    PageViewTest::TearDown();
  }
  CPoint PageAt(CPoint client) {
    view->ClientToDoc(client);
    return client;
  }
  // The page point under a client point, to the pixel that rounding gives.
  static void ExpectNear(CPoint got, CPoint want) {
    EXPECT_NEAR(got.x, want.x, 1);
    EXPECT_NEAR(got.y, want.y, 1);
  }
  Window window{CSize(400, 300)};
};

TEST_F(PageViewZoomTest, APresetSetsThePagesZoomFactorAndTheScrollSize) {
  const struct {
    UINT command;
    int factor, percent;
    CSize scroll;
  } cases[] = {{kCmdZoom2, 2, 200, CSize(1280, 960)},
               {kCmdZoom4, 4, 400, CSize(2560, 1920)},
               {kCmdZoomHalf, -2, 50, CSize(320, 240)},
               {kCmdZoomQuarter, -4, 25, CSize(160, 120)},
               {kCmdZoom1, 1, 100, CSize(640, 480)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    const int before = window.changes;
    ASSERT_TRUE(view->OnCommand(c.command));
    EXPECT_EQ(page->GetZoomFactor(), c.factor);
    EXPECT_EQ(view->GetZoom(), c.factor);
    EXPECT_EQ(view->GetZoomPercent(), c.percent);
    EXPECT_EQ(view->GetScrollSize(), c.scroll);
    EXPECT_GT(window.changes, before);  // the window takes the new scroll size
    EXPECT_TRUE(view->UpdateCommand(c.command).checked);
    CString pane;
    pane.Format("%d%%", c.percent);
    EXPECT_EQ(view->GetZoomPaneText(), pane);
  }
  // A new view of the page opens at the page's zoom.
  ASSERT_TRUE(view->OnCommand(kCmdZoomHalf));
  CPageView again(document.get(), page);
  EXPECT_EQ(again.GetZoomPercent(), 50);
  page->SetView(view.get());
}

TEST_F(PageViewZoomTest, ZoomingKeepsThePagePointUnderThePointer) {
  const CPoint pointer(120, 90);
  const CPoint under = PageAt(pointer);
  ASSERT_TRUE(view->ZoomAbout(250, pointer));
  EXPECT_EQ(view->GetZoomPercent(), 250);
  EXPECT_EQ(view->GetScrollSize(), CSize(1600, 1200));
  ExpectNear(PageAt(pointer), under);
  // Further in and back out, about another point, scrolled.
  const CPoint other(100, 80);
  const CPoint there = PageAt(other);
  ASSERT_TRUE(view->ZoomAbout(130, other));
  ExpectNear(PageAt(other), there);
  // The scroll position stays in its range: zooming out to where the page
  // fits the window scrolls back to the origin.
  ASSERT_TRUE(view->ZoomAbout(50, other));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
  // The range is 10 to 400 percent.
  EXPECT_TRUE(view->ZoomAbout(1000, pointer));
  EXPECT_EQ(view->GetZoomPercent(), 400);
  EXPECT_FALSE(view->ZoomAbout(400, pointer));
  EXPECT_TRUE(view->ZoomAbout(1, pointer));
  EXPECT_EQ(view->GetZoomPercent(), 10);
}

TEST_F(PageViewZoomTest, TheZoomKeysAndCtrlWheelStepLikeTheSlider) {
  // Zoom In and Out: 10 % steps about the window's centre, from 10 to 200 %.
  const CPoint centre(200, 150);
  const CPoint under = PageAt(centre);
  ASSERT_TRUE(view->OnCommand(kCmdZoomIn));
  EXPECT_EQ(view->GetZoomPercent(), 110);
  EXPECT_EQ(PageAt(centre), under);
  ASSERT_TRUE(view->OnCommand(kCmdZoomOut));
  ASSERT_TRUE(view->OnCommand(kCmdZoomOut));
  EXPECT_EQ(view->GetZoomPercent(), 90);
  ASSERT_TRUE(view->OnCommand(kCmdZoomReset));
  EXPECT_EQ(view->GetZoomPercent(), 100);
  // From a preset off the steps the next step is the next of the slider's.
  ASSERT_TRUE(view->OnCommand(kCmdZoomQuarter));
  EXPECT_TRUE(view->ZoomIn());
  EXPECT_EQ(view->GetZoomPercent(), 30);
  ASSERT_TRUE(view->OnCommand(kCmdZoom4));
  EXPECT_FALSE(view->ZoomIn());
  EXPECT_TRUE(view->ZoomOut());
  EXPECT_EQ(view->GetZoomPercent(), 200);
  ASSERT_TRUE(view->OnCommand(kCmdZoom1));
  // Ctrl and the wheel: a step a notch about the pointer, away from the
  // user in, towards out.
  const CPoint pointer(50, 40);
  const CPoint pointed = PageAt(pointer);
  EXPECT_TRUE(view->OnMouseWheel(kMkControl, 2 * CPageView::kWheelDelta, pointer));
  EXPECT_EQ(view->GetZoomPercent(), 120);
  EXPECT_EQ(PageAt(pointer), pointed);
  EXPECT_TRUE(view->OnMouseWheel(kMkControl, -CPageView::kWheelDelta, pointer));
  EXPECT_EQ(view->GetZoomPercent(), 110);
  EXPECT_EQ(view->GetScrollPosition(), CPoint(5, 4));
}

TEST_F(PageViewZoomTest, TheWheelScrollsWithinTheScrollRange) {
  ASSERT_TRUE(view->OnCommand(kCmdZoom2));  // 1280 x 960 in a 400 x 300 window
  const int notch = CPageView::kWheelDelta;
  EXPECT_FALSE(view->OnMouseWheel(0, notch, CPoint(10, 10)));  // at the top already
  EXPECT_TRUE(view->OnMouseWheel(0, -notch, CPoint(10, 10)));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, CPageView::kWheelScroll));
  EXPECT_TRUE(view->OnMouseWheel(kMkShift, -2 * notch, CPoint(10, 10)));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(2 * CPageView::kWheelScroll, CPageView::kWheelScroll));
  // A sideways wheel turned to the left scrolls left.
  EXPECT_TRUE(view->OnMouseWheel(0, -notch, CPoint(10, 10), TRUE));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(CPageView::kWheelScroll, CPageView::kWheelScroll));
  for (int i = 0; i < 40; ++i) view->OnMouseWheel(0, -notch, CPoint(10, 10));
  EXPECT_EQ(view->GetScrollPosition().y, 960 - 300);
  EXPECT_FALSE(view->OnMouseWheel(0, -notch, CPoint(10, 10)));
  // The page fitting the window does not scroll.
  ASSERT_TRUE(view->OnCommand(kCmdZoomHalf));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
  EXPECT_FALSE(view->OnMouseWheel(0, -notch, CPoint(10, 10)));
}

TEST_F(PageViewZoomTest, APaintedZoomMatchesTheScale) {
  Add(2, 100, 100, 200, 150);  // a border
  ASSERT_TRUE(view->ZoomAbout(150, CPoint(0, 0)));
  CRect shown(100, 100, 200, 150);
  view->DocToClient(shown);
  EXPECT_EQ(shown, CRect(150, 150, 300, 225));
  // A click on the shown object hits it.
  view->OnLButtonDown(0, CPoint(160, 160));
  view->OnLButtonUp(0, CPoint(160, 160));
  ASSERT_EQ(view->GetSelectedObjects().size(), 1u);
}

TEST_F(PageViewZoomTest, APressPutsTheTooltipAwayAndADragShowsNone) {
  Add(20, 10, 10, 110, 60);
  Add(20, 200, 10, 300, 60);
  view->OnMouseMove(0, CPoint(50, 30));
  ASSERT_EQ(window.tips.size(), 1u);
  EXPECT_FALSE(window.tips.back().empty());
  // The press hides it; dragging the object over the other one shows no
  // tooltip of either.
  view->OnLButtonDown(kMkLButton, CPoint(50, 30));
  ASSERT_EQ(window.tips.size(), 2u);
  EXPECT_EQ(window.tips.back(), "");
  view->OnMouseMove(kMkLButton, CPoint(150, 30));
  view->OnMouseMove(kMkLButton, CPoint(240, 30));
  EXPECT_EQ(window.tips.size(), 2u);
  view->OnLButtonUp(0, CPoint(240, 30));
  // After the release the object under the pointer has its tooltip again.
  view->OnMouseMove(0, CPoint(241, 30));
  ASSERT_EQ(window.tips.size(), 3u);
  EXPECT_FALSE(window.tips.back().empty());
  // A rubber band on the empty page shows none either.
  view->OnLButtonDown(kMkLButton, CPoint(400, 400));
  view->OnMouseMove(kMkLButton, CPoint(240, 30));
  EXPECT_EQ(window.tips.back(), "");
  view->OnLButtonUp(0, CPoint(240, 30));
}

}  // namespace

// The pointer over the canvas: the picking pointer while the property grid
// gives its ticked rows to the objects picked and while the click-assign
// tool is on (the colour-picking one for a graphic's transparent colour),
// the arrow otherwise; the grid's mode comes first.
TEST_F(PageViewZoomTest, ThePointerShowsTheGridsApplyModeAndTheClickAssignTool) {
  const auto pointer = [&] {
    view->OnMouseMove(0, CPoint(50, 40));
    return window.cursors.empty() ? -1 : window.cursors.back();
  };
  EXPECT_EQ(pointer(), CDrawTool::kArrowCursor);
  window.applying = TRUE;
  EXPECT_EQ(pointer(), CDrawTool::kPickCursor);
  window.applying = FALSE;
  document->SetClickAssignMode(1);
  EXPECT_EQ(pointer(), CDrawTool::kPickCursor);
  document->SetClickAssignMode(18);
  EXPECT_EQ(pointer(), CDrawTool::kColorPickCursor);
  window.applying = TRUE;
  EXPECT_EQ(pointer(), CDrawTool::kPickCursor);
  window.applying = FALSE;
  document->SetClickAssignMode(0);
  EXPECT_EQ(pointer(), CDrawTool::kArrowCursor);
}
