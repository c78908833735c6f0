// The page view's painted pixels: a page of objects of ten kinds, two of
// them locked, the grid shown, painted whole and in parts at several zooms
// and scroll positions with all or one of the objects selected. Each case
// is pinned by a hash of the painted surface, so that any change to how
// the view, the objects or the raster draw shows up here.
#include <cstdint>
#include <string>

#include "pageview_fixture.h"
#include "qvgditesting/testing.h"

namespace {

// FNV-1a over the pixels of the surface, row by row from the top, three
// bytes a pixel.
std::uint64_t SurfaceHash(const qv::gdi::DibSurface& surface) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (int y = 0; y < surface.height(); ++y) {
    const BYTE* row = surface.Row(y);
    for (int i = 0; i < surface.width() * 3; ++i) {
      h ^= row[i];
      h *= 0x100000001B3ull;
    }
  }
  return h;
}

class PageViewPaintTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    ASSERT_TRUE(qv::gdi::testing::PinFonts());
    page->SetShowGrid(TRUE);
    // The kinds of the page benchmark, in rows; the last column sticks out
    // of the page's right edge and the last row out of its bottom.
    const int kinds[] = {20, 2, 5, 4, 17, 18, 12, 13, 11, 16};
    for (int i = 0; i < 20; ++i) {
      const int x = 12 + (i % 5) * 130, y = 10 + (i / 5) * 122;
      objects.push_back(Add(kinds[i % 10], x, y, x + 96 + (i % 3) * 7, y + 70 + (i % 4) * 9));
    }
    for (int locked : {3, 11}) {
      view->SelectDrawObj(objects[locked]);
      ASSERT_TRUE(view->SetLockPosition(TRUE));
    }
  }
  void TearDown() override {
    qv::gdi::UseSystemFonts();
    PageViewTest::TearDown();
  }
  std::vector<CDrawObj*> objects;
};

TEST_F(PageViewPaintTest, PaintedSurfacesKeepTheirPixels) {
  struct Case {
    const char* what;
    int percent;
    CPoint scroll;
    bool all;  // all objects selected, else the sixth only
    CSize surface;
    CRect painted;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {"the whole page at 100 %", 100, CPoint(0, 0), true, CSize(700, 540), CRect(0, 0, 700, 540),
       0xc27607946ea65aaeull},
      {"one selected at 100 %", 100, CPoint(0, 0), false, CSize(700, 540), CRect(0, 0, 700, 540),
       0xc0db7d6d422f82a9ull},
      {"a part at 100 %", 100, CPoint(0, 0), true, CSize(700, 540), CRect(101, 93, 333, 251), 0x1d800cef5578d180ull},
      {"scrolled at 100 %", 100, CPoint(37, 21), true, CSize(400, 300), CRect(0, 0, 400, 300), 0x64122b4e54607cb4ull},
      {"the whole page at 150 %", 150, CPoint(0, 0), true, CSize(1000, 760), CRect(0, 0, 1000, 760),
       0x765f34cb29f4635bull},
      {"a part at 150 %", 150, CPoint(0, 0), true, CSize(1000, 760), CRect(211, 170, 530, 402), 0xeb411fa3dd8396ceull},
      {"the whole page at 50 %", 50, CPoint(0, 0), true, CSize(360, 280), CRect(0, 0, 360, 280), 0xc3b6f813082e78a3ull},
      {"scrolled at 200 %", 200, CPoint(300, 250), false, CSize(500, 400), CRect(0, 0, 500, 400),
       0x3e865dcc29f62531ull},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(view->ZoomAbout(c.percent, CPoint(0, 0)) || view->GetZoomPercent() == c.percent) << c.what;
    view->SetScrollPosition(c.scroll);
    if (c.all) {
      ASSERT_TRUE(view->SelectAll()) << c.what;
    } else {
      view->SelectDrawObj(objects[5]);
    }
    qv::gdi::DibSurface surface(c.surface.cx, c.surface.cy);
    ASSERT_TRUE(surface.ok());
    // What the view leaves unpainted stays as it was.
    CDC dc(surface.dc());
    dc.FillSolidRect(CRect(0, 0, c.surface.cx, c.surface.cy), RGB(90, 30, 200));
    view->Paint(dc, c.painted);
    dc.Detach();
    EXPECT_EQ(SurfaceHash(surface), c.hash) << c.what << std::hex << " 0x" << SurfaceHash(surface);
  }
}

}  // namespace
