#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "fixture.h"
#include "velkordraw/dibdc.h"

using qv::gdi::testing::Surface;

namespace {

TEST(DibDC, RowWidthIsThreeBytesAPixelRoundedUpToFour) {
  for (auto [width, row] : {std::pair{1, 4}, {5, 16}, {4, 12}, {2, 8}, {7, 24}}) {
    CDibDC dib;
    RECT r{0, 0, width, 1};
    ASSERT_EQ(dib.Create(nullptr, &r), 1);
    EXPECT_EQ(dib.GetRowWidth(), row) << width;
  }
}

TEST(DibDC, CreateCoversTheRectangleFromItsCorner) {
  CDibDC dib;
  RECT r{10, 20, 110, 70};
  ASSERT_EQ(dib.Create(nullptr, &r), 1);
  EXPECT_EQ(dib.GetWidth(), 110);
  EXPECT_EQ(dib.GetHeight(), 70);
  // Only the rectangle itself is kept in memory.
  EXPECT_EQ(dib.GetBitmap()->Width(), 100);
  EXPECT_EQ(dib.GetBitmap()->Height(), 50);
  dib.SetPixel(10, 20, RGB(1, 2, 3));
  // Bottom-up: the top row is the last one in memory.
  const BYTE* first = dib.GetBitmap()->Bits() + 49 * dib.GetRowWidth();
  EXPECT_EQ(first[0], 3);
  EXPECT_EQ(first[1], 2);
  EXPECT_EQ(first[2], 1);
  EXPECT_EQ(dib.GetPixel(9, 20), 0u);
  EXPECT_EQ(dib.GetPixel(10, 20), RGB(1, 2, 3));
  // GDI drawing uses the same coordinates.
  EXPECT_EQ(::GetPixel(dib.GetHDC(), 10, 20), RGB(1, 2, 3));
}

TEST(DibDC, EmptyRectangleGivesNoSurface) {
  for (RECT r :
       {RECT{0, 0, 0, 5}, RECT{0, 0, 5, 0}, RECT{0, 0, -3, 4}, RECT{8, 0, 8, 9}, RECT{INT32_MIN, 0, INT32_MAX, 2}}) {
    CDibDC dib;
    EXPECT_EQ(dib.Create(nullptr, &r), 0);
    EXPECT_EQ(dib.GetHDC(), nullptr);
    dib.SetPixel(0, 0, 0);  // ignored
    EXPECT_EQ(dib.GetPixel(0, 0), 0u);
  }
}

TEST(DibDC, MappedSurfaceMovesTheOriginAndPutsItBack) {
  CDibDC parent;
  RECT r{0, 0, 50, 40};
  ASSERT_EQ(parent.Create(nullptr, &r), 1);
  {
    CDibDC mapped;
    RECT m{5, 7, 40, 30};
    EXPECT_EQ(mapped.CreateMapped(parent, &m), 1);
    mapped.SetPixel(0, 0, RGB(9, 8, 7));
    EXPECT_EQ(parent.GetPixel(5, 7), RGB(9, 8, 7));
    RECT cell{1, 1, 2, 2};
    FillRect(mapped.GetHDC(), &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(parent.GetPixel(6, 8), RGB(0, 0, 0));
  }
  RECT cell{1, 1, 2, 2};
  FillRect(parent.GetHDC(), &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(parent.GetPixel(1, 1), RGB(0, 0, 0));
  EXPECT_NE(parent.GetHDC(), nullptr);
}

TEST(DibDC, TheOwnerCopiesItselfToItsTargetUnlessToldItIsDone) {
  Surface target(20, 10, 24, false, RGB(255, 255, 255));
  {
    CDibDC dib;
    RECT r{4, 2, 12, 8};
    ASSERT_EQ(dib.Create(target.dc(), &r), 1);
    RECT all{0, 0, 20, 10};
    FillRect(dib.GetHDC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  // Only the painted rectangle arrives.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 4 && x < 12 && y >= 2 && y < 8;
      EXPECT_EQ(target.Pixel(x, y), inside ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x << "," << y;
    }
  target.Fill(RGB(255, 255, 255));
  {
    CDibDC dib;
    RECT r{0, 0, 20, 10};
    ASSERT_EQ(dib.Create(target.dc(), &r), 1);
    FillRect(dib.GetHDC(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    dib.SetDibRefreshFlag(true);
  }
  EXPECT_EQ(target.Pixel(3, 3), RGB(255, 255, 255));
}

// A surface made again paints exactly as a new one: the kept bitmap's
// pixels read 0 until drawn, a page background fills it whole, and the
// last paint's clipping and viewport are gone.
TEST(DibDC, ASurfaceMadeAgainPaintsAsANewOne) {
  struct Paint {
    RECT area;
    bool background;  // a fill of the whole area first, as a page's
  };
  const Paint paints[] = {{{0, 0, 16, 9}, true},  {{0, 0, 16, 9}, false}, {{3, 2, 19, 11}, false},
                          {{3, 2, 19, 11}, true}, {{0, 0, 5, 4}, false},  {{0, 0, 16, 9}, false}};
  CDibDC kept;
  HBITMAP previous = nullptr;
  RECT previousArea{};
  for (const Paint& paint : paints) {
    auto draw = [&](CDibDC& dib) {
      RECT area = paint.area;
      ASSERT_EQ(dib.Create(nullptr, &area), 1);
      HDC dc = dib.GetHDC();
      if (paint.background) {
        HBRUSH face = CreateSolidBrush(RGB(200, 10, 30));
        FillRect(dc, &area, face);
        DeleteObject(face);
      }
      // A clip left behind and a small box: the next paint sees neither.
      HRGN clip = CreateRectRgn(paint.area.left, paint.area.top, paint.area.left + 2, paint.area.top + 2);
      RECT box{paint.area.left + 1, paint.area.top + 1, paint.area.left + 4, paint.area.top + 3};
      FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      SelectClipRgn(dc, clip);
      DeleteObject(clip);
      dib.SetPixel(paint.area.right - 1, paint.area.bottom - 1, RGB(1, 2, 3));
    };
    CDibDC fresh;
    draw(fresh);
    draw(kept);
    const bool sameSize = previous && previousArea.right - previousArea.left == paint.area.right - paint.area.left &&
                          previousArea.bottom - previousArea.top == paint.area.bottom - paint.area.top;
    // The bitmap is kept only for a rectangle of the same size.
    if (sameSize) {
      EXPECT_EQ(kept.GetBitmap(), previous);
    }
    const HBITMAP a = kept.GetBitmap(), b = fresh.GetBitmap();
    ASSERT_EQ(a->SizeBytes(), b->SizeBytes());
    EXPECT_EQ(std::memcmp(a->Bits(), b->Bits(), a->SizeBytes()), 0)
        << paint.area.left << "," << paint.area.top << " " << paint.area.right << "x" << paint.area.bottom;
    EXPECT_EQ(kept.GetOriginPoint().x, fresh.GetOriginPoint().x);
    EXPECT_EQ(kept.GetOriginPoint().y, fresh.GetOriginPoint().y);
    kept.Present();
    fresh.SetDibRefreshFlag(true);
    previous = kept.GetBitmap();
    previousArea = paint.area;
  }
}

// A kept surface reaches its target once per paint: when presented, and
// never again when it is made again or destroyed.
TEST(DibDC, APresentedSurfaceReachesItsTargetOnce) {
  Surface target(12, 6, 24, false, RGB(255, 255, 255));
  {
    CDibDC dib;
    RECT r{0, 0, 12, 6};
    ASSERT_EQ(dib.Create(target.dc(), &r), 1);
    FillRect(dib.GetHDC(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    dib.Present();
    EXPECT_EQ(target.Pixel(5, 3), RGB(0, 0, 0));
    target.Fill(RGB(255, 255, 255));
    dib.Present();
    EXPECT_EQ(target.Pixel(5, 3), RGB(255, 255, 255));
    // Made again for no target: the old one is not painted over.
    ASSERT_EQ(dib.Create(nullptr, &r), 1);
    FillRect(dib.GetHDC(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  EXPECT_EQ(target.Pixel(5, 3), RGB(255, 255, 255));
}

// A surface made on a target paints straight into the target's pixels at
// the target's logical coordinates, within what the target may draw, in a
// context of its own: drawing through that context, through the bits and
// through a confinement reaches the same pixels.
TEST(DibDC, ASurfaceMadeOnATargetPaintsStraightIntoItsPixels) {
  Surface target(12, 8, 24, false, RGB(255, 255, 255));
  SetViewportOrgEx(target.dc(), 2, 1, nullptr);
  HRGN clip = CreateRectRgn(1, 1, 9, 7);  // device
  SelectClipRgn(target.dc(), clip);
  DeleteObject(clip);
  SetBkMode(target.dc(), TRANSPARENT);
  {
    CDibDC dib;
    ASSERT_EQ(dib.CreateOn(target.dc()), 1);
    EXPECT_NE(dib.GetHDC(), target.dc());
    EXPECT_EQ(GetBkMode(dib.GetHDC()), OPAQUE);
    EXPECT_EQ(dib.GetBitmap(), target.bitmap());
    RECT all{-2, -1, 10, 7};  // logical: the whole target
    FillRect(dib.GetHDC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Logical (1, 1) is device (3, 2).
    dib.SetPixel(1, 1, RGB(1, 2, 3));
    EXPECT_EQ(target.Pixel(3, 2), RGB(1, 2, 3));
    EXPECT_EQ(dib.GetPixel(1, 1), RGB(1, 2, 3));
    // Outside the target's clip nothing is reached, through the bits either.
    EXPECT_EQ(dib.PixelAddress(-2, -1), nullptr);
    EXPECT_EQ(dib.PixelAddress(7, 0), nullptr);
    EXPECT_NE(dib.PixelAddress(6, 0), nullptr);
    // A confinement keeps within the target's clip too.
    RECT inner{4, 2, 20, 20};
    dib.ConfineTo(&inner);
    FillRect(dib.GetHDC(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(dib.PixelAddress(7, 2), nullptr);
    EXPECT_NE(dib.PixelAddress(6, 5), nullptr);
    EXPECT_EQ(dib.PixelAddress(6, 6), nullptr);
    dib.ConfineTo(nullptr);
    EXPECT_EQ(dib.PixelAddress(7, 0), nullptr);
  }
  SelectClipRgn(target.dc(), nullptr);
  const std::map<COLORREF, char> legend{{RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'}, {RGB(1, 2, 3), 'p'}};
  EXPECT_EQ(target.Picture(legend),
            qv::gdi::testing::Lines({"............", ".########...", ".##p#####...", ".#####......", ".#####......",
                                     ".#####......", ".#####......", "............"}));
  // The target's own context is as it was.
  EXPECT_EQ(GetBkMode(target.dc()), TRANSPARENT);
}

// Targets whose pixels the runtime's drawing cannot reach in place give no
// surface: bitmaps of other layouts, and clipping of more than one
// rectangle or of none.
TEST(DibDC, ASurfaceIsMadeOnlyOnBottomUpTwentyFourBitTargetsClippedToOneRectangle) {
  for (auto [bits, topDown] : {std::pair{32, false}, {24, true}}) {
    Surface target(8, 4, bits, topDown);
    CDibDC dib;
    EXPECT_EQ(dib.CreateOn(target.dc()), 0) << bits << " " << topDown;
    EXPECT_EQ(dib.GetHDC(), nullptr);
  }
  Surface target(8, 4);
  HRGN two = CreateRectRgn(0, 0, 2, 2);
  HRGN second = CreateRectRgn(4, 2, 6, 4);
  CombineRgn(two, two, second, RGN_OR);
  SelectClipRgn(target.dc(), two);
  CDibDC dib;
  EXPECT_EQ(dib.CreateOn(target.dc()), 0);
  HRGN none = CreateRectRgn(0, 0, 0, 0);
  SelectClipRgn(target.dc(), none);
  EXPECT_EQ(dib.CreateOn(target.dc()), 0);
  SelectClipRgn(target.dc(), nullptr);
  EXPECT_EQ(dib.CreateOn(target.dc()), 1);
  EXPECT_EQ(dib.CreateOn(nullptr), 0);
  DeleteObject(two);
  DeleteObject(second);
  DeleteObject(none);
}

}  // namespace
