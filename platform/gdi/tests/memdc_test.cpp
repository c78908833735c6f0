// The off-screen device context: painting reaches the target only when it
// goes, only inside the target's clip box, at the target's logical
// coordinates, over the target's background colour; on a printing target
// it paints straight through and leaves the target's context as it was.
#include <gtest/gtest.h>

#include "qvgdi/memdc.h"
#include "qvgditesting/testing.h"

using qv::gdi::testing::Lines;
using qv::gdi::testing::Surface;

namespace {

constexpr COLORREF kMemPaint = RGB(200, 0, 0);
constexpr COLORREF kMemBack = RGB(0, 0, 200);
const std::map<COLORREF, char> kMemLegend = {{RGB(255, 255, 255), '.'}, {kMemPaint, 'p'}, {kMemBack, 'b'}};

void ClipTo(HDC dc, int left, int top, int right, int bottom) {
  HRGN region = CreateRectRgn(left, top, right, bottom);
  SelectClipRgn(dc, region);
  DeleteObject(region);
}

}  // namespace

TEST(MemoryDc, ThePaintingReachesTheTargetWhenItGoesAndOnlyInsideTheClipBox) {
  Surface target(6, 4);
  ClipTo(target.dc(), 1, 1, 4, 3);
  SetBkColor(target.dc(), kMemBack);
  CDC dc(target.dc());
  {
    CMemDC memory(&dc);
    EXPECT_TRUE(memory.IsOffScreen());
    EXPECT_EQ(memory.GetRect(), CRect(1, 1, 4, 3));
    // The whole target painted, and one pixel left as the background.
    memory.FillSolidRect(CRect(0, 0, 6, 4), kMemPaint);
    memory.SetPixel(2, 2, kMemBack);
    // Nothing shows before the end.
    EXPECT_EQ(target.Picture(kMemLegend), Lines({"......", "......", "......", "......"}));
  }
  EXPECT_EQ(target.Picture(kMemLegend), Lines({"......", ".ppp..", ".pbp..", "......"}));
  // The target's context is its own again.
  EXPECT_EQ(dc.GetSafeHdc(), target.dc());
}

TEST(MemoryDc, TheTargetsOriginAndBackgroundColourHold) {
  Surface target(6, 4);
  // Logical (10, 10) is the target's first pixel.
  SetViewportOrgEx(target.dc(), -10, -10, nullptr);
  ClipTo(target.dc(), 2, 0, 6, 3);
  SetBkColor(target.dc(), kMemBack);
  CDC dc(target.dc());
  {
    CMemDC memory(&dc);
    EXPECT_EQ(memory.GetRect(), CRect(12, 10, 16, 13));
    // What is not painted shows the target's background colour.
    memory.FillSolidRect(CRect(13, 11, 15, 12), kMemPaint);
  }
  EXPECT_EQ(target.Picture(kMemLegend), Lines({"..bbbb", "..bppb", "..bbbb", "......"}));
}

TEST(MemoryDc, APrintingTargetIsPaintedStraightAndKeepsItsContext) {
  Surface target(4, 2);
  CDC printer(target.dc());
  printer.m_bPrinting = TRUE;
  {
    CMemDC memory(&printer);
    EXPECT_FALSE(memory.IsOffScreen());
    EXPECT_TRUE(memory.IsPrinting());
    EXPECT_EQ(memory.GetSafeHdc(), target.dc());
    memory.FillSolidRect(CRect(1, 0, 3, 2), kMemPaint);
    // At once, not at the end.
    EXPECT_EQ(target.Picture(kMemLegend), Lines({".pp.", ".pp."}));
  }
  EXPECT_EQ(printer.GetSafeHdc(), target.dc());
  // The context still draws: it was not deleted with the memory context.
  EXPECT_EQ(SetPixel(target.dc(), 0, 0, kMemBack), kMemBack);
  EXPECT_EQ(target.Picture(kMemLegend), Lines({"bpp.", ".pp."}));
}
