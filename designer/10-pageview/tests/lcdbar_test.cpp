// The LCD text bars of character pages: their sides, sizes, the places of
// their two lines at each zoom, what they paint, and the header and footer
// the character-page view shows in them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pageview_fixture.h"
#include "qvobjects/subobject.h"
#include "qvpageview/charpageview.h"
#include "qvpageview/lcdbar.h"

namespace {

// A picture of two halves: red on the left, blue on the right.
qv::image::Image HalvesPicture(int width, int height) {
  qv::image::Image picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, x < width / 2 ? qv::image::Rgba{255, 0, 0, 255} : qv::image::Rgba{0, 0, 255, 255});
  return picture;
}

// Whether any pixel of the rectangle (of the surface) is dark.
bool HasInk(const qv::gdi::DibSurface& surface, const CRect& rect) {
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const COLORREF c = surface.Pixel(x, y);
      if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128) return true;
    }
  return false;
}

TEST(LcdBar, TheSideFollowsTheAlignmentStyleInItsOrder) {
  const struct {
    DWORD style;
    int side;
  } cases[] = {
      {CDCVPnlBar::kAlignTop, 0},
      {CDCVPnlBar::kAlignBottom, 1},
      {CDCVPnlBar::kAlignLeft, 2},
      {CDCVPnlBar::kAlignRight, 3},
      {0, 0},
      {CDCVPnlBar::kAlignTop | CDCVPnlBar::kAlignRight, 0},
      {CDCVPnlBar::kAlignBottom | CDCVPnlBar::kAlignLeft, 1},
      {CDCVPnlBar::kAlignLeft | CDCVPnlBar::kAlignRight, 2},
  };
  for (const auto& c : cases) {
    CDCVPnlBar bar;
    ASSERT_TRUE(bar.Create(c.style));
    EXPECT_EQ(bar.GetSide(), c.side) << c.style;
    EXPECT_EQ(bar.GetLcdWindow().GetSide(), c.side) << c.style;
    EXPECT_TRUE(bar.GetLcdWindow().IsCreated());
    EXPECT_EQ(bar.GetId(), 59397u);
    EXPECT_FALSE(bar.Create(c.style)) << "made twice";
  }
}

TEST(LcdBar, TheZoomSizesTheWindowAndTheBarFromThePicturesPart) {
  const qv::image::Image picture = HalvesPicture(40, 20);
  CDCVPnlBar bar;
  ASSERT_TRUE(bar.Create(CDCVPnlBar::kAlignBottom));
  bar.SetMargins(1, 2, 3, 4);
  bar.MoveWindow(CRect(10, 20, 10, 20));
  bar.SetBackground(&picture, CRect(5, 5, 35, 15));
  bar.SetZoom(1);
  EXPECT_EQ(bar.GetLcdWindow().GetWindowRect(), CRect(11, 22, 41, 32));
  EXPECT_EQ(bar.GetWindowRect(), CRect(10, 20, 44, 36));
  bar.SetZoom(3);
  EXPECT_EQ(bar.GetLcdWindow().GetZoom(), 3);
  EXPECT_EQ(bar.GetLcdWindow().GetWindowRect().Size(), CSize(90, 30));
  EXPECT_EQ(bar.GetWindowRect(), CRect(10, 20, 104, 56));
  // Moving the bar lays the window out to fill it less the margins.
  bar.MoveWindow(CRect(0, 0, 94, 36));
  EXPECT_EQ(bar.GetLcdWindow().GetWindowRect(), CRect(1, 2, 91, 32));
}

TEST(LcdBar, ALineGrowsWithTheZoomAndIsCutToTheDisplaysWidth) {
  const struct {
    int zoom;
    CRect line;
    CRect fill;
    CRect text;
  } cases[] = {
      // Zoom 1: the rectangle as given.
      {1, CRect(10, 20, 110, 30), CRect(10, 20, 110, 30), CRect(10, 20, 108, 30)},
      {1, CRect(10, 20, 106, 30), CRect(10, 20, 106, 30), CRect(10, 20, 106, 30)},
      // Zoom 2, 100 wide: 202 with its edge, 200 after the shrink, cut to 194.
      {2, CRect(10, 20, 110, 30), CRect(10, 10, 212, 30), CRect(11, 12, 205, 28)},
      // Zoom 2, 96 wide: keeps its 192.
      {2, CRect(10, 20, 106, 30), CRect(10, 10, 204, 30), CRect(11, 12, 203, 28)},
  };
  for (const auto& c : cases) {
    CDCVPnlBarWin window;
    window.Create(0, CRect());
    window.SetBackground(nullptr, CRect(0, 0, 200, 40));
    window.SetZoom(c.zoom);
    window.SetLine1("TOP", 0, c.line);
    const CDCVPnlBarWin::LineLayout top = window.LayoutLine1();
    EXPECT_EQ(top.fill, c.fill) << c.zoom << " " << c.line.Width();
    EXPECT_EQ(top.text, c.text) << c.zoom << " " << c.line.Width();
    EXPECT_EQ(top.text.Width(), c.zoom == 1 ? std::min(c.line.Width(), 98) : std::min(c.line.Width() * 2, 194));
  }
  // The second line grows downwards instead.
  CDCVPnlBarWin window;
  window.Create(1, CRect());
  window.SetZoom(2);
  window.SetLine2("BOTTOM", 0, CRect(10, 0, 106, 10), 0, 0);
  EXPECT_EQ(window.LayoutLine2().fill, CRect(10, 0, 204, 20));
  EXPECT_EQ(window.LayoutLine2().text, CRect(11, 2, 203, 18));
}

TEST(LcdBar, TheArrowMarksTakeTheEndsOfTheSecondLine) {
  CDCVPnlBarWin window;
  window.Create(1, CRect());
  window.SetLine2("MID", 1, CRect(0, 0, 96, 10), 1, 1);
  CDCVPnlBarWin::LineLayout line = window.LayoutLine2();
  EXPECT_EQ(line.leftArrowFill, CRect(0, 0, 12, 10));
  EXPECT_EQ(line.rightArrowFill, CRect(86, 0, 96, 10));
  EXPECT_EQ(line.text, CRect(12, 0, 86, 10));
  // At zoom 2 the strips are shrunk like the text.
  window.SetZoom(2);
  line = window.LayoutLine2();
  EXPECT_EQ(line.leftArrowFill, CRect(0, 0, 12, 20));
  EXPECT_EQ(line.leftArrow, CRect(1, 2, 11, 18));
  EXPECT_EQ(line.rightArrowFill, CRect(184, 0, 194, 20));
  EXPECT_EQ(line.text, CRect(13, 2, 183, 18));
  // Without marks there are no strips; a null text changes nothing.
  window.SetLine2("PLAIN", 0, CRect(0, 0, 96, 10), 0, 0);
  window.SetLine2(nullptr, 2, CRect(), 1, 1);
  EXPECT_EQ(window.GetLine2(), CString("PLAIN"));
  line = window.LayoutLine2();
  EXPECT_TRUE(line.leftArrowFill.IsRectEmpty());
  EXPECT_TRUE(line.rightArrowFill.IsRectEmpty());
  EXPECT_EQ(line.text, CRect(1, 2, 193, 18));
}

TEST(LcdBar, PaintingCopiesThePicturesPartAndWritesTheLinesInBlackOnWhite) {
  const qv::image::Image picture = HalvesPicture(200, 40);
  for (int zoom : {1, 2}) {
    CDCVPnlBar bar;
    ASSERT_TRUE(bar.Create(CDCVPnlBar::kAlignBottom));
    bar.SetBackground(&picture, CRect(50, 0, 150, 20));  // half red, half blue
    bar.SetZoom(zoom);
    bar.MoveWindow(CRect(0, 0, 100 * zoom, 20 * zoom));
    bar.SetLine2("AB", 0, CRect(0, 0, 96, 10), 1, 1);
    qv::gdi::DibSurface surface(100 * zoom + 10, 20 * zoom + 10);
    ASSERT_TRUE(surface.ok());
    CDC dc(surface.dc());
    bar.Paint(dc, CPoint(0, 0));
    // The background: red on the left below the line, blue on the right.
    EXPECT_EQ(surface.Pixel(20 * zoom, 15 * zoom), RGB(255, 0, 0)) << zoom;
    EXPECT_EQ(surface.Pixel(80 * zoom, 15 * zoom), RGB(0, 0, 255)) << zoom;
    // Nothing outside the window.
    EXPECT_EQ(surface.Pixel(100 * zoom + 5, 5), RGB(0, 0, 0)) << zoom;
    const CDCVPnlBarWin::LineLayout line = bar.GetLcdWindow().LayoutLine2();
    // The line is white with ink: the marks at the ends, the text left in between.
    EXPECT_TRUE(HasInk(surface, line.leftArrowFill)) << zoom;
    EXPECT_TRUE(HasInk(surface, line.rightArrowFill)) << zoom;
    EXPECT_TRUE(HasInk(surface, CRect(line.text.left, line.text.top, line.text.left + 16 * zoom, line.text.bottom)));
    EXPECT_FALSE(HasInk(surface, CRect(line.text.left + 30 * zoom, line.text.top, line.text.right, line.text.bottom)));
    EXPECT_EQ(surface.Pixel(line.text.right - 2, line.text.top + 1), RGB(255, 255, 255)) << zoom;
  }
}

TEST(LcdBar, TheLinesAlignLeftCentreOrRight) {
  for (int alignment : {0, 1, 2}) {
    CDCVPnlBarWin window;
    window.Create(0, CRect());
    window.SetDrawBackground(FALSE);
    window.SetLine1("X", alignment, CRect(0, 0, 96, 10));
    qv::gdi::DibSurface surface(100, 12);
    CDC dc(surface.dc());
    dc.FillSolidRect(CRect(0, 0, 100, 12), RGB(255, 255, 255));
    window.OnPaint(dc, CPoint(0, 0));
    const bool inks[] = {HasInk(surface, CRect(0, 0, 20, 10)), HasInk(surface, CRect(38, 0, 58, 10)),
                         HasInk(surface, CRect(76, 0, 96, 10))};
    for (int part = 0; part < 3; ++part) EXPECT_EQ(inks[part], part == alignment) << alignment << " " << part;
  }
}

// ---- The character-page view's bars ----------------------------------------------------------

class CharacterPageBars : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    remote = std::make_unique<CPrjDoc>();
    ASSERT_TRUE(remote->NewProjectOfType(CString(dir.file("remote.qvp").c_str()), "ZDLX-2"));
    ASSERT_EQ(pnlSetCurrentPanelType("ZDLX-2"), PNL_OK);
    lines = remote->CreatePageItem("Lines", FALSE);
    ASSERT_NE(lines, nullptr);
    CDrawCView::SetDataFolder(CString((std::string(QV_SOURCE_ROOT) + "/data").c_str()));
    view = std::make_unique<CDrawCView>(remote.get(), lines);
    view->OnInitialUpdate();
    CDrawCView::SetDataFolder(CString());
    ASSERT_TRUE(view->IsDeviceFrameShown());
  }
  void TearDown() override {
    view.reset();
    remote.reset();
    PageViewTest::TearDown();
  }
  static void SetLines(CPageData& data, const char* header, int headerJoin, int align, const char* footer,
                       int footerJoin, DWORD arrows) {
    data.m_bHeaderData = data.m_bFooterData = 1;
    data.m_strHeader = header, data.m_nHeaderJoin = headerJoin, data.m_nHeaderAlign = align;
    data.m_strFooter = footer, data.m_nFooterJoin = footerJoin, data.m_nFooterAlign = align;
    data.m_nIndicatorFlags = arrows;
  }
  // The client rectangle of a bar's line.
  CRect ClientOf(int side, const CRect& rect) const {
    CRect client = rect;
    const CRect& window = view->GetFrameBar(side).GetLcdWindow().GetWindowRect();
    client.OffsetRect(window.left, window.top);
    return client;
  }
  bool ClientHasInk(const CRect& rect) {
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x)
        if (view->GetClientPixel(CPoint(x, y)) == RGB(0, 0, 0)) return true;
    return false;
  }

  std::unique_ptr<CPrjDoc> remote;
  CPrjItem* lines = nullptr;
  std::unique_ptr<CDrawCView> view;
};

TEST_F(CharacterPageBars, APageWithoutHeaderAndFooterShowsTheBareFrame) {
  view->UpdateFrameBars();
  EXPECT_TRUE(view->GetFrameBar(0).GetLcdWindow().LayoutLine1().fill.IsRectEmpty());
  EXPECT_TRUE(view->GetFrameBar(1).GetLcdWindow().LayoutLine2().fill.IsRectEmpty());
  // The bezel right above the page keeps its colour.
  EXPECT_EQ(view->GetClientPixel(CPoint(100, 53)), RGB(24, 24, 28));
  // The bars lie around the page: the top one above it, the left one beside it.
  EXPECT_EQ(view->GetFrameBar(0).GetWindowRect(), CRect(0, 0, 186, 56));
  EXPECT_EQ(view->GetFrameBar(2).GetWindowRect(), CRect(0, 56, 49, 56 + lines->GetPageSize().cy));
  // The side bars reach the bottom bar: the body beside the page's last
  // row, no gap of the view's white.
  EXPECT_EQ(view->GetClientPixel(CPoint(20, 56 + lines->GetPageSize().cy - 1)), RGB(96, 100, 108));
  EXPECT_EQ(view->GetClientPixel(CPoint(20, 56 + lines->GetPageSize().cy)), RGB(96, 100, 108));
}

TEST_F(CharacterPageBars, TheHeaderAndFooterOfThePageShowAboveAndBelowIt) {
  SetLines(*lines->GetPageData(), "MENU", 0, 0, "BACK", 0, (1u << 16) | 1u);
  view->UpdateFrameBars();
  const CDCVPnlBarWin& top = view->GetFrameBar(0).GetLcdWindow();
  const CDCVPnlBarWin& bottom = view->GetFrameBar(1).GetLcdWindow();
  EXPECT_EQ(top.GetLine1(), CString("MENU"));
  EXPECT_EQ(bottom.GetLine2(), CString("BACK"));
  // Right above the page, from its left edge, 95 pixels wide.
  EXPECT_EQ(ClientOf(0, top.LayoutLine1().fill), CRect(49, 46, 144, 56));
  EXPECT_EQ(ClientOf(1, bottom.LayoutLine2().leftArrowFill).TopLeft(), CPoint(49, 56 + lines->GetPageSize().cy));
  EXPECT_TRUE(ClientHasInk(ClientOf(0, top.LayoutLine1().text)));
  EXPECT_TRUE(ClientHasInk(ClientOf(1, bottom.LayoutLine2().leftArrowFill)));
  EXPECT_TRUE(ClientHasInk(ClientOf(1, bottom.LayoutLine2().rightArrowFill)));
  EXPECT_EQ(view->GetClientPixel(CPoint(140, 50)), RGB(255, 255, 255));

  // A join shows its number instead of the text; turning the lines off
  // leaves the bare frame again.
  lines->GetPageData()->m_nHeaderJoin = 17;
  view->UpdateFrameBars();
  EXPECT_EQ(top.GetLine1(), CString("17"));
  lines->GetPageData()->m_bHeaderData = lines->GetPageData()->m_bFooterData = 0;
  view->UpdateFrameBars();
  EXPECT_TRUE(top.LayoutLine1().fill.IsRectEmpty());
  EXPECT_EQ(view->GetClientPixel(CPoint(100, 53)), RGB(24, 24, 28));
}

TEST_F(CharacterPageBars, AtZoomTwoTheLinesStayRightAboveAndBelowThePage) {
  SetLines(*lines->GetPageData(), "MENU", 0, 1, "BACK", 0, 0);
  view->SetZoom(2);
  ASSERT_TRUE(view->IsDeviceFrameShown());
  view->UpdateFrameBars();
  EXPECT_EQ(view->GetFrameBar(0).GetWindowRect().Size(), CSize(372, 112));
  const CRect top = ClientOf(0, view->GetFrameBar(0).GetLcdWindow().LayoutLine1().fill);
  const CRect bottom = ClientOf(1, view->GetFrameBar(1).GetLcdWindow().LayoutLine2().fill);
  const CPoint inset = view->GetPageInset();
  EXPECT_EQ(top, CRect(inset.x, inset.y - 20, inset.x + 192, inset.y));
  EXPECT_EQ(bottom, CRect(inset.x, inset.y + lines->GetPageSize().cy * 2, inset.x + 192,
                          inset.y + lines->GetPageSize().cy * 2 + 20));
}

TEST_F(CharacterPageBars, AShownSubpageReferenceBringsItsSubpagesLines) {
  SetLines(*lines->GetPageData(), "PAGE", 0, 0, "PAGEFOOT", 0, 1u);
  CPrjItem* first = remote->CreatePageItem("First", TRUE);
  CPrjItem* second = remote->CreatePageItem("Second", TRUE);
  CPrjItem* bare = remote->CreatePageItem("Bare", TRUE);
  ASSERT_TRUE(first && second && bare);
  SetLines(*first->GetPageData(), "FIRST", 0, 0, "F1", 0, 0);
  SetLines(*second->GetPageData(), "SECOND", 0, 2, "S2", 5, 0);
  auto reference = [this](CPrjItem* subpage, bool shown) {
    CQWNObjectFactory factory;
    auto* object = dynamic_cast<CSubObject*>(factory.NewObject(10, TRUE, 0, 18, 95, 100));
    ASSERT_NE(object, nullptr);
    object->SetPageItem(lines);
    object->SetSubpage(subpage);
    object->m_bVisible = shown ? 1 : 0;
    ASSERT_EQ(lines->AddObject(object), 1);
  };
  reference(first, true);
  view->UpdateFrameBars();
  EXPECT_EQ(view->GetFrameBar(0).GetLcdWindow().GetLine1(), CString("FIRST"));
  EXPECT_EQ(view->GetFrameBar(1).GetLcdWindow().GetLine2(), CString("F1"));
  // The later one wins; a hidden one and one without lines bring nothing;
  // the arrow marks stay the page's own.
  reference(second, true);
  reference(first, false);
  reference(bare, true);
  view->UpdateFrameBars();
  EXPECT_EQ(view->GetFrameBar(0).GetLcdWindow().GetLine1(), CString("SECOND"));
  EXPECT_EQ(view->GetFrameBar(1).GetLcdWindow().GetLine2(), CString("5"));
  EXPECT_FALSE(view->GetFrameBar(1).GetLcdWindow().LayoutLine2().rightArrowFill.IsRectEmpty());
  EXPECT_TRUE(view->GetFrameBar(1).GetLcdWindow().LayoutLine2().leftArrowFill.IsRectEmpty());
}

}  // namespace
