#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qvgdi/gdi.h"
#include "qvgditesting/testing.h"

using qv::gdi::testing::Surface;

namespace {

BITMAPINFO Header(int w, int h, int bpp, DWORD compression = BI_RGB) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
  info.bmiHeader.biCompression = compression;
  return info;
}

TEST(DibSection, RowsArePaddedToFourBytes) {
  struct Case {
    int width, bpp, stride;
  };
  for (Case c : {Case{1, 24, 4}, Case{4, 24, 12}, Case{5, 24, 16}, Case{3, 32, 12}, Case{1, 1, 4}, Case{33, 1, 8}}) {
    BITMAPINFO info = Header(c.width, 2, c.bpp);
    void* bits = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Stride(), c.stride) << c.width << " x " << c.bpp;
    EXPECT_EQ(bits, b->Bits());
    DeleteObject(b);
  }
}

TEST(DibSection, PositiveHeightIsBottomUpInBlueGreenRedOrder) {
  Surface s(2, 3);
  SetPixel(s.dc(), 0, 0, RGB(1, 2, 3));  // top row: last in memory
  SetPixel(s.dc(), 1, 2, RGB(4, 5, 6));  // bottom row: first in memory
  const BYTE* top = s.bits() + 2 * 8;
  EXPECT_EQ(top[0], 3);
  EXPECT_EQ(top[1], 2);
  EXPECT_EQ(top[2], 1);
  const BYTE* bottom = s.bits();
  EXPECT_EQ(bottom[3], 6);
  EXPECT_EQ(bottom[4], 5);
  EXPECT_EQ(bottom[5], 4);
}

TEST(DibSection, NegativeHeightIsTopDownAndBitfieldsAreStoredAsRgbWords) {
  qv::gdi::BitfieldsInfo info{Header(2, -2, 32, BI_BITFIELDS).bmiHeader, {0xFF0000, 0x00FF00, 0x0000FF}};
  void* bits = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(b, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, b);
  SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));
  DWORD word;
  std::memcpy(&word, static_cast<BYTE*>(bits) + 4, 4);
  EXPECT_EQ(word, 0x00112233u);
  SelectObject(dc, old);
  DeleteObject(b);
  DeleteDC(dc);
}

TEST(DibSection, RejectsHeadersItCannotHonour) {
  struct Case {
    const char* what;
    qv::gdi::BitfieldsInfo info;
  };
  auto plain = [](int w, int h, int bpp, DWORD compression = BI_RGB) {
    return qv::gdi::BitfieldsInfo{Header(w, h, bpp, compression).bmiHeader, {0xFF0000, 0x00FF00, 0x0000FF}};
  };
  qv::gdi::BitfieldsInfo wrongMasks{Header(2, 2, 32, BI_BITFIELDS).bmiHeader, {0xFF, 0xFF00, 0xFF0000}};
  qv::gdi::BitfieldsInfo planes = plain(2, 2, 24);
  planes.bmiHeader.biPlanes = 2;
  const Case cases[] = {
      {"zero width", plain(0, 2, 24)},          {"zero height", plain(2, 0, 24)},     {"16 bits", plain(2, 2, 16)},
      {"run-length", plain(2, 2, 8, 1)},        {"wrong masks", wrongMasks},          {"two planes", planes},
      {"too large", plain(100000, 100000, 24)}, {"negative width", plain(-5, 5, 24)},
  };
  for (const Case& c : cases) {
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, c.info.info(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << c.what;
    EXPECT_EQ(bits, nullptr) << c.what;
  }
}

TEST(CompatibleBitmap, FollowsTheSelectedBitmapAndReadsBackWordAlignedRows) {
  // A fresh memory DC holds a monochrome bitmap, so its compatible bitmaps
  // are monochrome: white text sets bits, black clears them.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateCompatibleBitmap(dc, 20, 3);
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(mono->BitsPerPixel(), 1);
  HGDIOBJ old = SelectObject(dc, mono);
  PatBlt(dc, 0, 0, 20, 3, WHITENESS);
  PatBlt(dc, 0, 0, 20, 3, BLACKNESS);
  SetPixel(dc, 0, 0, RGB(255, 255, 255));
  SetPixel(dc, 9, 1, RGB(255, 255, 255));
  SetPixel(dc, 19, 2, RGB(200, 200, 200));
  std::vector<BYTE> bits(100, 0xAA);
  // 20 pixels need 3 bytes, padded to 4.
  EXPECT_EQ(GetBitmapBits(mono, 100, bits.data()), 12);
  const std::vector<BYTE> expected = {0x80, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0x10, 0};
  EXPECT_EQ(std::vector<BYTE>(bits.begin(), bits.begin() + 12), expected);
  SelectObject(dc, old);
  DeleteObject(mono);

  Surface colour(4, 4);
  HBITMAP same = CreateCompatibleBitmap(colour.dc(), 3, 2);
  EXPECT_EQ(same->BitsPerPixel(), 24);
  EXPECT_EQ(GetBitmapBits(same, 1000, bits.data()), 2 * 10);  // 9 bytes padded to 10
  DeleteObject(same);
  DeleteDC(dc);
}

TEST(Objects, ABitmapIsSelectedIntoOneContextAtATime) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(a, 4, 4);
  HGDIOBJ oldA = SelectObject(a, bmp);
  EXPECT_NE(oldA, nullptr);
  EXPECT_EQ(SelectObject(b, bmp), nullptr);
  SelectObject(a, oldA);
  EXPECT_NE(SelectObject(b, bmp), nullptr);
  DeleteDC(b);  // lets the bitmap go
  EXPECT_TRUE(DeleteObject(bmp));
  DeleteDC(a);
}

// A context sharing another's bitmap draws on the same pixels with a new
// context's state; the bitmap stays the first context's and lives until
// both have let it go, whichever goes first.
TEST(Objects, AContextSharingABitmapDrawsOnItsPixelsWithStateOfItsOwn) {
  for (const bool ownerGoesFirst : {false, true}) {
    SCOPED_TRACE(ownerGoesFirst);
    HDC owner = CreateCompatibleDC(nullptr);
    const BITMAPINFO info = qv::gdi::Rgb24Info(6, 4);
    HBITMAP bitmap = CreateDIBSection(owner, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    HGDIOBJ previous = SelectObject(owner, bitmap);
    SetViewportOrgEx(owner, 2, 1, nullptr);
    HRGN clip = CreateRectRgn(0, 0, 1, 1);
    SelectClipRgn(owner, clip);
    DeleteObject(clip);
    SetTextColor(owner, RGB(9, 9, 9));
    HDC shared = qv::gdi::CreateContextSharing(owner);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(GetCurrentObject(shared, qv::gdi::ObjectKind::Bitmap), bitmap);
    // None of the owner's origin, clipping or colours.
    POINT origin{7, 7};
    GetViewportOrgEx(shared, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(GetTextColor(shared), RGB(0, 0, 0));
    RECT box{};
    GetClipBox(shared, &box);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 4);
    SetPixel(shared, 5, 3, RGB(10, 20, 30));
    EXPECT_EQ(bitmap->Pixel(5, 3), RGB(10, 20, 30));
    // The bitmap stays selected into its owner alone.
    HDC third = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(third, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));  // selected: freed when both let it go
    if (ownerGoesFirst) {
      SelectObject(owner, previous);
      DeleteDC(owner);
      EXPECT_EQ(GetPixel(shared, 5, 3), RGB(10, 20, 30));
      DeleteDC(shared);
    } else {
      DeleteDC(shared);
      SetViewportOrgEx(owner, 0, 0, nullptr);
      SelectClipRgn(owner, nullptr);
      EXPECT_EQ(GetPixel(owner, 5, 3), RGB(10, 20, 30));
      SelectObject(owner, previous);
      DeleteDC(owner);
    }
    DeleteDC(third);
  }
  EXPECT_EQ(qv::gdi::CreateContextSharing(nullptr), nullptr);
  // A context without a bitmap selected lends none: the new one has its own.
  HDC bare = CreateCompatibleDC(nullptr);
  HDC other = qv::gdi::CreateContextSharing(bare);
  EXPECT_NE(GetCurrentObject(other, qv::gdi::ObjectKind::Bitmap), GetCurrentObject(bare, qv::gdi::ObjectKind::Bitmap));
  DeleteDC(bare);
  SetPixel(other, 0, 0, RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(other, 0, 0), RGB(255, 255, 255));
  DeleteDC(other);
}

TEST(Objects, DeletingASelectedObjectWaitsUntilItIsDeselected) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(dc, pen);
  EXPECT_FALSE(DeleteObject(pen));  // still selected: kept
  EXPECT_EQ(static_cast<HPEN>(GetCurrentObject(dc, qv::gdi::ObjectKind::Pen))->Width(), 3);
  SelectObject(dc, old);  // freed here (the sanitizer build checks for the leak)
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // stock objects stay
  EXPECT_NE(GetStockObject(BLACK_BRUSH), nullptr);
  EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(Pixels, OutsideTheBitmapAreNotWrittenAndReadInvalid) {
  Surface s(3, 3);
  SetViewportOrgEx(s.dc(), 1, 1, nullptr);
  EXPECT_EQ(SetPixel(s.dc(), -1, -1, RGB(9, 9, 9)), RGB(9, 9, 9));
  EXPECT_EQ(s.Pixel(0, 0), RGB(9, 9, 9));
  EXPECT_EQ(SetPixel(s.dc(), 2, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(s.dc(), -2, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(s.dc(), INT32_MAX, INT32_MIN), CLR_INVALID);
}

// A whole-bitmap fill of a bitmap nothing has touched, or whose pixels were
// forgotten, gives every row the colour's bytes and zero padding; a bitmap
// already touched is left as it is. Widths whose rows need no padding (16,
// 20, 44, 128) and ones whose rows do, one row and several: up to hundreds,
// past the first block of rows the fill makes and copies, ending in a part
// of a block.
TEST(Pixels, AnUntouchedOrForgottenBitmapIsFilledWholeWithZeroPadding) {
  for (int bpp : {24, 32})
    for (int width : {1, 3, 7, 8, 15, 16, 17, 20, 33, 44, 127, 128, 301})
      for (int height : {1, 3, 6, 150, 400})
        for (COLORREF colour : {RGB(12, 34, 56), RGB(90, 90, 90)}) {
          auto bitmap = qv::gdi::Bitmap::Make(width, height, bpp, false, 4, true);
          ASSERT_TRUE(bitmap);
          std::vector<BYTE> expected(bitmap->SizeBytes(), 0);
          for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
              BYTE* p = expected.data() + static_cast<std::size_t>(y) * bitmap->Stride() +
                        static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp / 8);
              p[0] = GetBValue(colour);
              p[1] = GetGValue(colour);
              p[2] = GetRValue(colour);
            }
          for (int turn = 0; turn < 2; ++turn) {
            // The second turn: pixels (padding too) written, then forgotten.
            if (turn == 1) {
              std::memset(bitmap->Bits(), 0xA5, bitmap->SizeBytes());
              EXPECT_FALSE(bitmap->FillUntouched(colour));
              EXPECT_EQ(bitmap->Bits()[0], 0xA5);
              bitmap->ForgetPixels();
            }
            ASSERT_TRUE(bitmap->FillUntouched(colour)) << bpp << " " << width;
            EXPECT_EQ(std::vector<BYTE>(bitmap->Bits(), bitmap->Bits() + bitmap->SizeBytes()), expected)
                << bpp << " bits, " << width << " x " << height << ", turn " << turn;
          }
          // Forgotten, the pixels read as a new bitmap's.
          bitmap->ForgetPixels();
          EXPECT_EQ(bitmap->Pixel(0, 0), 0u);
          EXPECT_EQ(bitmap->Bits()[bitmap->SizeBytes() - 1], 0);
        }
}

}  // namespace

namespace {

// Boxes of every width from one pixel (the sides of frames) to past the
// narrow ones, filled on top-down and bottom-up surfaces of each depth:
// exactly the box's pixels take the colour, each row of it.
TEST(Pixels, BoxesOfEveryWidthFillExactlyTheirPixels) {
  for (int bpp : {24, 32})
    for (bool topDown : {false, true})
      for (int width = 1; width <= 12; ++width) {
        qv::gdi::testing::Surface s(20, 9, bpp, topDown, RGB(1, 2, 3));
        const RECT box{3, 2, 3 + width, 8};
        HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
        ASSERT_EQ(FillRect(s.dc(), &box, brush), 1);
        DeleteObject(brush);
        for (int y = 0; y < 9; ++y)
          for (int x = 0; x < 20; ++x) {
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            ASSERT_EQ(s.Pixel(x, y), inside ? RGB(200, 100, 50) : RGB(1, 2, 3))
                << bpp << " bits, " << (topDown ? "top-down" : "bottom-up") << ", width " << width << " at " << x << ","
                << y;
          }
      }
}

}  // namespace

namespace {

// Narrow boxes and columns are written a few bytes at a time: every byte of
// the bitmap, padding included, is as a pixel-by-pixel fill leaves it. The
// boxes start at each column near the row's end, so that they end at its
// last pixel too, on rows with and without padding.
TEST(Pixels, NarrowBoxesAndColumnsWriteExactlyTheirBytes) {
  const COLORREF colour = RGB(0x12, 0x34, 0x56);
  for (bool topDown : {false, true})
    for (int width : {9, 12, 13})
      for (int n = 1; n <= 9; ++n)
        for (int x0 = 0; x0 + n <= width; ++x0) {
          auto bitmap = qv::gdi::Bitmap::Make(width, 5, 24, topDown, 4, true);
          ASSERT_TRUE(bitmap);
          std::memset(bitmap->Bits(), 0xA5, bitmap->SizeBytes());
          std::vector<BYTE> expected(bitmap->Bits(), bitmap->Bits() + bitmap->SizeBytes());
          for (int y = 1; y < 4; ++y)
            for (int x = x0; x < x0 + n; ++x) {
              const int memoryRow = topDown ? y : 4 - y;
              BYTE* p = expected.data() + static_cast<std::size_t>(memoryRow) * bitmap->Stride() + x * 3;
              p[0] = 0x56;
              p[1] = 0x34;
              p[2] = 0x12;
            }
          if (n == 1)
            bitmap->FillColumnUnchecked(x0, 1, 4, colour);
          else
            bitmap->FillBoxUnchecked(x0, 1, x0 + n, 4, colour);
          ASSERT_EQ(std::vector<BYTE>(bitmap->Bits(), bitmap->Bits() + bitmap->SizeBytes()), expected)
              << (topDown ? "top-down" : "bottom-up") << ", width " << width << ", " << n << " pixels from " << x0;
          if (n > 1) continue;
          // One pixel as a box writes the same bytes as the column.
          std::memset(bitmap->Bits(), 0xA5, bitmap->SizeBytes());
          bitmap->FillBoxUnchecked(x0, 1, x0 + 1, 4, colour);
          ASSERT_EQ(std::vector<BYTE>(bitmap->Bits(), bitmap->Bits() + bitmap->SizeBytes()), expected) << x0;
        }
}

}  // namespace
