// Drawing objects, device contexts and their state.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qvgdi/gdi.h"
#include "qvcore/logfont.h"

namespace qv::gdi {

GdiObject::~GdiObject() = default;

bool GdiObject::ReleaseSelection() {
  if (m_selections > 0) --m_selections;
  if (m_selections == 0 && m_deletePending && !m_stock) {
    delete this;
    return true;
  }
  return false;
}

bool GdiObject::RequestDelete() {
  if (m_stock) return true;
  if (m_selections > 0) {
    m_deletePending = true;
    return false;
  }
  delete this;
  return true;
}

std::unique_ptr<Bitmap> Bitmap::Make(int width, int height, int bitsPerPixel, bool topDown, int rowAlign, bool dib) {
  if (width <= 0 || height <= 0) return nullptr;
  if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return nullptr;
  if (rowAlign != 2 && rowAlign != 4) return nullptr;
  const std::size_t alignBits = static_cast<std::size_t>(rowAlign) * 8;
  const std::size_t rowBits = static_cast<std::size_t>(width) * bitsPerPixel;
  const std::size_t stride = (rowBits + alignBits - 1) / alignBits * rowAlign;
  if (stride > kMaxBytes || stride * static_cast<std::size_t>(height) > kMaxBytes) return nullptr;
  // Colour bitmaps up to kLazyClearBytes are cleared when their pixels are
  // first reached: one that is filled whole first (a page's background)
  // is written once instead of twice. Bigger ones (and monochrome ones)
  // come zeroed from calloc, which leaves large blocks untouched until
  // drawn, so a big bitmap of which only a part is drawn costs that part.
  const std::size_t total = stride * static_cast<std::size_t>(height);
  const bool lazy = bitsPerPixel != 1 && total <= kLazyClearBytes;
  void* bits = lazy ? std::malloc(total) : std::calloc(total, 1);
  if (!bits) return nullptr;
  std::unique_ptr<Bitmap> b(new Bitmap());
  b->m_width = width;
  b->m_height = height;
  b->m_bpp = bitsPerPixel;
  b->m_stride = static_cast<int>(stride);
  b->m_topDown = topDown;
  b->m_dib = dib;
  b->m_bits = static_cast<BYTE*>(bits);
  b->m_uncleared = lazy;
  return b;
}

Bitmap::~Bitmap() { std::free(m_bits); }

void Bitmap::Clear() const {
  std::memset(m_bits, 0, SizeBytes());
  m_uncleared = false;
}

COLORREF Bitmap::Pixel(int x, int y) const {
  if (!Inside(x, y)) return 0;
  const BYTE* row = Row(y);
  switch (m_bpp) {
    case 24: {
      const BYTE* p = row + x * 3;
      return RGB(p[2], p[1], p[0]);
    }
    case 32: {
      const BYTE* p = row + x * 4;
      return RGB(p[2], p[1], p[0]);
    }
    default: return (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
  }
}

namespace {
bool MonoWhite(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) >= 384; }
}  // namespace

void Bitmap::SetPixelColor(int x, int y, COLORREF c) {
  if (!Inside(x, y)) return;
  FillRowUnchecked(y, x, x + 1, c);
}

namespace {
// Sixteen pixels of a 24-bit colour (48 bytes, three 16-byte lanes), in
// memory order. The lanes are put together in registers from the pattern's
// words: built in memory word by word and read back a lane at a time, each
// fill would wait for the words to reach the cache first.
struct Pixels24 {
  using Lane = std::uint64_t __attribute__((vector_size(16)));
  std::uint64_t w0, w1, w2;  // eight pixels, as three words
  Lane first, second, third;
  explicit Pixels24(COLORREF c) {
    const std::uint64_t v = static_cast<std::uint64_t>(GetBValue(c)) | (static_cast<std::uint64_t>(GetGValue(c)) << 8) |
                            (static_cast<std::uint64_t>(GetRValue(c)) << 16);
    static_assert(std::endian::native == std::endian::little);
    // Eight pixels are three words; the second eight repeat them.
    w0 = v | (v << 24) | (v << 48);
    w1 = (v >> 16) | (v << 8) | (v << 32) | (v << 56);
    w2 = (v >> 8) | (v << 16) | (v << 40);
    first = Lane{w0, w1};
    second = Lane{w2, w0};
    third = Lane{w1, w2};
  }
  // Eight pixels at p.
  // A lane goes to any address through memcpy, which the compiler makes one
  // unaligned store.
  void Put8(BYTE* p) const {
    std::memcpy(p, &first, sizeof first);
    std::memcpy(p + 16, &w2, 8);
  }
  // Sixteen pixels at p.
  void Put16(BYTE* p) const {
    std::memcpy(p, &first, sizeof first);
    std::memcpy(p + 16, &second, sizeof second);
    std::memcpy(p + 32, &third, sizeof third);
  }
};

// A run of n pixels (1 <= n < 8) of the pattern at p, in two or three
// stores of the pattern's words that together cover exactly its bytes
// (where they overlap they write the same bytes): a word starting at a
// byte whose offset in the run is 0, 1 or 2 past a multiple of three
// starts with blue, green or red, as w0, w2 and w1 do.
inline void Short24(BYTE* p, std::size_t n, const Pixels24& words) {
  auto put = [](BYTE* at, auto word) { std::memcpy(at, &word, sizeof word); };
  const std::size_t bytes = n * 3;
  if (n == 1) {
    put(p, static_cast<std::uint16_t>(words.w0));
    put(p + 1, static_cast<std::uint16_t>(words.w2));
  } else if (n == 2) {
    put(p, static_cast<std::uint32_t>(words.w0));
    put(p + 2, static_cast<std::uint32_t>(words.w1));
  } else {
    // The last word starts 3n - 8 bytes in: one past a multiple of three.
    put(p, words.w0);
    if (bytes > 16) put(p + 8, words.w1);
    put(p + bytes - 8, words.w2);
  }
}

// A run of n pixels (n >= 8) of the pattern at p.
inline void Run24(BYTE* p, std::size_t n, const Pixels24& words) {
  const std::size_t bytes = n * 3;
  if (n < 16) {
    // Eight pixels from the start and eight ending at the run's end, over
    // some already written.
    words.Put8(p);
    words.Put8(p + bytes - 24);
    return;
  }
  BYTE* q = p;
  BYTE* const last = p + bytes - 48;
  // Thirty-two pixels a step while two patterns fit before the last one.
  for (; q + 48 < last; q += 96) {
    words.Put16(q);
    words.Put16(q + 48);
  }
  if (q < last) words.Put16(q);
  // The last sixteen pixels end at the run's end.
  words.Put16(last);
}

void Fill24(BYTE* p, std::size_t n, COLORREF c) {
  const BYTE r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i, p += 3) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
    return;
  }
  if (r == g && g == b && n >= 32) {
    std::memset(p, r, n * 3);
    return;
  }
  const Pixels24 words(c);
  if (n < 128) {
    Run24(p, n, words);
    return;
  }
  // Long runs: the first 64 pixels from the pattern, then doubling copies
  // of what is written (each copy a multiple of three bytes, so the
  // colours stay in step).
  Run24(p, 64, words);
  std::size_t done = 64 * 3;
  const std::size_t total = n * 3;
  while (done < total) {
    const std::size_t chunk = std::min(done, total - done);
    std::memcpy(p + done, p, chunk);
    done += chunk;
  }
}

// Columns [x0, x1) of a 24-bit or 32-bit row.
void FillPixels(BYTE* row, int bitsPerPixel, int x0, int x1, COLORREF c) {
  const std::size_t n = static_cast<std::size_t>(x1 - x0);
  if (bitsPerPixel == 24) {
    Fill24(row + static_cast<std::size_t>(x0) * 3, n, c);
    return;
  }
  const std::uint32_t v = (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
  BYTE* p = row + static_cast<std::size_t>(x0) * 4;
  for (std::size_t i = 0; i < n; ++i, p += 4) std::memcpy(p, &v, 4);
}
}  // namespace

void Bitmap::FillRun(int y, int x0, int x1, COLORREF c) {
  if (x0 >= x1) return;
  BYTE* row = Row(y);
  switch (m_bpp) {
    case 24:
    case 32: FillPixels(row, m_bpp, x0, x1, c); return;
    default: {
      const bool white = MonoWhite(c);
      for (int x = x0; x < x1; ++x) {
        if ((x & 7) == 0 && x + 8 <= x1) {
          // Whole bytes at once.
          const int bytes = (x1 - x) / 8;
          std::memset(row + (x >> 3), white ? 0xFF : 0x00, static_cast<std::size_t>(bytes));
          x += bytes * 8 - 1;
          continue;
        }
        const BYTE mask = static_cast<BYTE>(0x80 >> (x & 7));
        if (white)
          row[x >> 3] |= mask;
        else
          row[x >> 3] &= static_cast<BYTE>(~mask);
      }
      return;
    }
  }
}

namespace {
// Complements n bytes from p: eight at a time, then four, two and one for
// what is left (a selection handle's row of seven pixels is 8 + 8 + 4 + 1).
void InvertBytes(BYTE* p, std::size_t n) {
  auto invert = [&p](auto word) {
    std::memcpy(&word, p, sizeof word);
    word = static_cast<decltype(word)>(~word);
    std::memcpy(p, &word, sizeof word);
    p += sizeof word;
  };
  for (; n >= 8; n -= 8) invert(std::uint64_t{});
  if (n >= 4) {
    invert(std::uint32_t{});
    n -= 4;
  }
  if (n >= 2) {
    invert(std::uint16_t{});
    n -= 2;
  }
  if (n) invert(std::uint8_t{});
}
}  // namespace

void Bitmap::InvertRunUnchecked(int y, int x0, int x1) {
  if (x0 >= x1) return;
  BYTE* row = Row(y);
  switch (m_bpp) {
    case 24: InvertBytes(row + static_cast<std::size_t>(x0) * 3, static_cast<std::size_t>(x1 - x0) * 3); return;
    case 32: {
      // The fourth byte is written as every pixel write writes it.
      BYTE* p = row + static_cast<std::size_t>(x0) * 4;
      for (int x = x0; x < x1; ++x, p += 4) {
        p[0] = static_cast<BYTE>(~p[0]);
        p[1] = static_cast<BYTE>(~p[1]);
        p[2] = static_cast<BYTE>(~p[2]);
        p[3] = 0;
      }
      return;
    }
    default:
      for (int x = x0; x < x1; ++x) row[x >> 3] ^= static_cast<BYTE>(0x80 >> (x & 7));
      return;
  }
}

void Bitmap::InvertBoxUnchecked(int x0, int y0, int x1, int y1) {
  if (x0 >= x1 || y0 >= y1) return;
  if (m_bpp != 24) {
    for (int y = y0; y < y1; ++y) InvertRunUnchecked(y, x0, x1);
    return;
  }
  // 24-bit rows stepped from one to the next.
  const std::ptrdiff_t step = m_topDown ? m_stride : -static_cast<std::ptrdiff_t>(m_stride);
  const std::size_t n = static_cast<std::size_t>(x1 - x0) * 3;
  BYTE* p = Row(y0) + static_cast<std::size_t>(x0) * 3;
  for (int y = y0; y < y1; ++y, p += step) InvertBytes(p, n);
}

void Bitmap::FillColumnUnchecked(int x, int y0, int y1, COLORREF c) {
  if (y0 >= y1) return;
  if (m_bpp != 24) {
    for (int y = y0; y < y1; ++y) FillRowUnchecked(y, x, x + 1, c);
    return;
  }
  // Each pixel in two overlapping stores: blue and green, green and red.
  const std::uint16_t blueGreen = static_cast<std::uint16_t>(GetBValue(c) | GetGValue(c) << 8);
  const std::uint16_t greenRed = static_cast<std::uint16_t>(GetGValue(c) | GetRValue(c) << 8);
  BYTE* p = Row(y0) + static_cast<std::size_t>(x) * 3;
  const std::ptrdiff_t step = m_topDown ? m_stride : -static_cast<std::ptrdiff_t>(m_stride);
  for (int y = y0; y < y1; ++y, p += step) {
    std::memcpy(p, &blueGreen, 2);
    std::memcpy(p + 1, &greenRed, 2);
  }
}

namespace {
// Rows at least this wide are filled by copying a filled row.
constexpr int kCopiedRow = 256;
// The block of rows a whole-bitmap fill makes first and then copies.
constexpr std::size_t kFilledBlockBytes = std::size_t(64) << 10;
}  // namespace

void Bitmap::FillBoxUnchecked(int x0, int y0, int x1, int y1, COLORREF c) {
  if (x0 >= x1 || y0 >= y1) return;
  const std::size_t n = static_cast<std::size_t>(x1 - x0);
  const std::ptrdiff_t step = m_topDown ? m_stride : -static_cast<std::ptrdiff_t>(m_stride);
  if (m_bpp == 24 && n < 8) {
    // Narrow boxes (the sides of frames): a few pixels a row, stepping
    // from row to row.
    const Pixels24 words(c);
    BYTE* row = Row(y0) + static_cast<std::size_t>(x0) * 3;
    for (int y = y0; y < y1; ++y, row += step) Short24(row, n, words);
    return;
  }
  if (m_bpp != 24 || n >= kCopiedRow) {
    FillRowUnchecked(y0, x0, x1, c);
    // Long rows are copies of the first; short ones are quicker filled.
    const bool copy = x1 - x0 >= kCopiedRow;
    for (int y = y0 + 1; y < y1; ++y) {
      if (copy)
        CopyRowUnchecked(y0, y, x0, x1);
      else
        FillRowUnchecked(y, x0, x1, c);
    }
    return;
  }
  // Rows of 24-bit pixels from one pattern, row after row.
  BYTE* p = Row(y0) + static_cast<std::size_t>(x0) * 3;
  // Grey rows too: a short memset per row costs more than the pattern's
  // stores.
  const Pixels24 words(c);
  for (int y = y0; y < y1; ++y, p += step) Run24(p, n, words);
}

bool Bitmap::FillUntouched(COLORREF colour) {
  if (!m_uncleared) return false;
  const std::size_t used = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_bpp / 8);
  if (m_bpp == 24 && m_width >= 16) {
    // The rows of a first block are stores of the colour's pattern (rows
    // without padding one run, padded ones a run each and their padding
    // zero, as a cleared bitmap's); the block, small enough to stay in the
    // cache, is copied over the rest a block at a time, which the copy
    // does faster than the pattern's stores.
    const Pixels24 words(colour);
    const std::size_t stride = static_cast<std::size_t>(m_stride);
    const std::size_t padding = stride - used;
    const int blockRows = std::clamp(static_cast<int>(kFilledBlockBytes / stride), 1, m_height);
    if (padding == 0) {
      Run24(m_bits, static_cast<std::size_t>(m_width) * static_cast<std::size_t>(blockRows), words);
    } else {
      for (int r = 0; r < blockRows; ++r) {
        BYTE* row = m_bits + static_cast<std::size_t>(r) * stride;
        Run24(row, static_cast<std::size_t>(m_width), words);
        std::memset(row + used, 0, padding);
      }
    }
    for (int r = blockRows; r < m_height; r += blockRows) {
      const int rows = std::min(blockRows, m_height - r);
      std::memcpy(m_bits + static_cast<std::size_t>(r) * stride, m_bits, static_cast<std::size_t>(rows) * stride);
    }
    m_uncleared = false;
    return true;
  }
  // One row is made (its padding zero, as a cleared bitmap's), and copied
  // to the others.
  BYTE* first = m_bits;
  FillPixels(first, m_bpp, 0, m_width, colour);
  std::memset(first + used, 0, static_cast<std::size_t>(m_stride) - used);
  for (int r = 1; r < m_height; ++r)
    std::memcpy(m_bits + static_cast<std::size_t>(r) * m_stride, first, static_cast<std::size_t>(m_stride));
  m_uncleared = false;
  return true;
}

void Bitmap::CopyRowUnchecked(int from, int to, int x0, int x1) {
  if (x0 >= x1 || from == to) return;
  if (m_bpp == 1) {
    for (int x = x0; x < x1; ++x) {
      const BYTE mask = static_cast<BYTE>(0x80 >> (x & 7));
      BYTE& d = Row(to)[x >> 3];
      d = static_cast<BYTE>((d & ~mask) | (Row(from)[x >> 3] & mask));
    }
    return;
  }
  const std::size_t bytes = static_cast<std::size_t>(m_bpp / 8);
  std::memcpy(Row(to) + static_cast<std::size_t>(x0) * bytes, Row(from) + static_cast<std::size_t>(x0) * bytes,
              static_cast<std::size_t>(x1 - x0) * bytes);
}

Font::~Font() = default;

DeviceContext::DeviceContext() {
  m_defaultBitmap = Bitmap::Make(1, 1, 1, true, 2, false);
  bitmap = m_defaultBitmap.get();
  bitmap->SetSelectedInto(this);
  SelectStockObjects();
}

DeviceContext::DeviceContext(Bitmap* shared) : bitmap(shared) {
  bitmap->AddSelection();
  SelectStockObjects();
}

void DeviceContext::SelectStockObjects() {
  pen = static_cast<Pen*>(GetStockObject(BLACK_PEN));
  brush = static_cast<Brush*>(GetStockObject(WHITE_BRUSH));
  font = static_cast<Font*>(GetStockObject(SYSTEM_FONT));
  pen->AddSelection();
  brush->AddSelection();
  font->AddSelection();
}

DeviceContext::~DeviceContext() {
  if (bitmap != m_defaultBitmap.get()) {
    // A bitmap shared with another context stays that one's.
    if (bitmap->SelectedInto() == this) bitmap->SetSelectedInto(nullptr);
    bitmap->ReleaseSelection();
  }
  pen->ReleaseSelection();
  brush->ReleaseSelection();
  font->ReleaseSelection();
}

bool DeviceContext::MayDraw(int x, int y) const {
  if (!bitmap->Inside(x, y)) return false;
  if (meta && !meta->Contains(x, y)) return false;
  if (clip && !clip->Contains(x, y)) return false;
  return true;
}

void DeviceContext::FillBox(int x0, int y0, int x1, int y1, COLORREF colour) {
  const RECT box = DrawableBox();
  if (!DrawableIsBox() || bitmap->BitsPerPixel() == 1) {
    for (int y = std::max<int>(y0, box.top); y < std::min<int>(y1, box.bottom); ++y) FillSpan(y, x0, x1, colour);
    return;
  }
  // The bitmap, and the meta and clip regions where there are any, are
  // rectangles: the box cut to them is all that is filled.
  x0 = std::max<int>(x0, box.left);
  x1 = std::min<int>(x1, box.right);
  y0 = std::max<int>(y0, box.top);
  y1 = std::min<int>(y1, box.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  if (x0 == 0 && y0 == 0 && x1 == bitmap->Width() && y1 == bitmap->Height() && bitmap->FillUntouched(colour)) return;
  bitmap->FillBoxUnchecked(x0, y0, x1, y1, colour);
}

void DeviceContext::FillColumn(int x, int y0, int y1, COLORREF colour) {
  const RECT box = DrawableBox();
  y0 = std::max<int>(y0, box.top);
  y1 = std::min<int>(y1, box.bottom);
  if (!DrawableIsBox()) {
    for (int y = y0; y < y1; ++y) FillSpan(y, x, x + 1, colour);
    return;
  }
  if (x >= box.left && x < box.right && y0 < y1) bitmap->FillColumnUnchecked(x, y0, y1, colour);
}

void DeviceContext::Plot(int x, int y, COLORREF colour) {
  if (MayDraw(x, y)) bitmap->FillRowUnchecked(y, x, x + 1, colour);
}

RECT DeviceContext::DrawableBox() const {
  RECT box{0, 0, bitmap->Width(), bitmap->Height()};
  auto cut = [&](const RegionData& r) {
    RECT b = r.Box();
    box.left = std::max(box.left, b.left);
    box.top = std::max(box.top, b.top);
    box.right = std::min(box.right, b.right);
    box.bottom = std::min(box.bottom, b.bottom);
  };
  if (meta) cut(*meta);
  if (clip) cut(*clip);
  if (box.right < box.left) box.right = box.left;
  if (box.bottom < box.top) box.bottom = box.top;
  return box;
}

}  // namespace qv::gdi

using qv::gdi::Bitmap;
using qv::gdi::Brush;
using qv::gdi::DeviceContext;
using qv::gdi::GdiObject;
using qv::gdi::ObjectKind;
using qv::gdi::Pen;
using qv::gdi::RegionData;

HDC CreateCompatibleDC(HDC) { return new DeviceContext(); }

HDC qv::gdi::CreateContextSharing(HDC dc) {
  if (!dc) return nullptr;
  // A context without a bitmap of its own lends none.
  return dc->HasDefaultBitmap() ? new DeviceContext() : new DeviceContext(dc->bitmap);
}

BOOL DeleteDC(HDC dc) {
  if (!dc) return FALSE;
  delete dc;
  return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  int bpp = dc ? dc->bitmap->BitsPerPixel() : 32;
  return Bitmap::Make(width, height, bpp, true, 2, false).release();
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1) return nullptr;
  auto b = Bitmap::Make(width, height, static_cast<int>(bitsPerPixel), true, 2, false);
  if (b && bits) std::memcpy(b->Bits(), bits, b->SizeBytes());
  return b.release();
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void*, DWORD) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biWidth <= 0 || h.biHeight == 0 ||
      h.biHeight == INT32_MIN)
    return nullptr;
  if (h.biCompression == BI_BITFIELDS) {
    // The three colour masks follow the header.
    DWORD masks[3];
    std::memcpy(masks, reinterpret_cast<const BYTE*>(info) + sizeof(BITMAPINFOHEADER), sizeof masks);
    if (h.biBitCount != 32 || masks[0] != 0xFF0000 || masks[1] != 0x00FF00 || masks[2] != 0x0000FF) return nullptr;
  } else if (h.biCompression != BI_RGB) {
    return nullptr;
  }
  const bool topDown = h.biHeight < 0;
  const int height = topDown ? -h.biHeight : h.biHeight;
  auto b = Bitmap::Make(h.biWidth, height, h.biBitCount, topDown, 4, true);
  if (!b) return nullptr;
  if (bits) *bits = b->Bits();
  return b.release();
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* out) {
  if (!bitmap || !out || count <= 0) return 0;
  const std::size_t rowBytes = (static_cast<std::size_t>(bitmap->Width()) * bitmap->BitsPerPixel() + 15) / 16 * 2;
  const std::size_t copyRow = std::min<std::size_t>(rowBytes, static_cast<std::size_t>(bitmap->Stride()));
  std::size_t done = 0;
  BYTE* dst = static_cast<BYTE*>(out);
  for (int y = 0; y < bitmap->Height() && done < static_cast<std::size_t>(count); ++y) {
    std::size_t n = std::min<std::size_t>(rowBytes, static_cast<std::size_t>(count) - done);
    std::size_t c = std::min(n, copyRow);
    std::memcpy(dst + done, bitmap->Row(y), c);
    if (n > c) std::memset(dst + done + c, 0, n - c);
    done += n;
  }
  return static_cast<LONG>(done);
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
  if (!object || object->Kind() != ObjectKind::Bitmap) return 0;
  if (!out) return static_cast<int>(sizeof(BITMAP));
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  auto* b = static_cast<Bitmap*>(object);
  BITMAP bm{};
  bm.bmWidth = b->Width();
  bm.bmHeight = b->Height();
  bm.bmWidthBytes = b->Stride();
  bm.bmPlanes = 1;
  bm.bmBitsPixel = static_cast<WORD>(b->BitsPerPixel());
  bm.bmBits = b->IsDib() ? b->Bits() : nullptr;
  std::memcpy(out, &bm, sizeof bm);
  return static_cast<int>(sizeof bm);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style != PS_SOLID && style != PS_NULL && style != PS_INSIDEFRAME) style = PS_SOLID;
  return new Pen(style, width, colour);
}

HBRUSH CreateSolidBrush(COLORREF colour) { return new Brush(BS_SOLID, colour); }

namespace {
template <class T, class... Args>
T* Stock(Args... args) {
  T* t = new T(args...);
  t->MarkStock();
  return t;
}
}  // namespace

HGDIOBJ GetStockObject(int which) {
  // Made once and kept for the life of the process.
  static GdiObject* const objects[] = {
      Stock<Brush>(BS_SOLID, RGB(255, 255, 255)),  Stock<Brush>(BS_SOLID, RGB(192, 192, 192)),
      Stock<Brush>(BS_SOLID, RGB(128, 128, 128)),  Stock<Brush>(BS_SOLID, RGB(64, 64, 64)),
      Stock<Brush>(BS_SOLID, RGB(0, 0, 0)),        Stock<Brush>(BS_NULL, RGB(0, 0, 0)),
      Stock<Pen>(PS_SOLID, 1, RGB(255, 255, 255)), Stock<Pen>(PS_SOLID, 1, RGB(0, 0, 0)),
      Stock<Pen>(PS_NULL, 1, RGB(0, 0, 0))};
  static GdiObject* const systemFont = [] {
    LOGFONTA lf{};
    lf.lfHeight = 16;
    lf.lfWeight = FW_BOLD;
    qv::SetFaceName(lf, qv::kDefaultFaceName);
    return Stock<qv::gdi::Font>(lf);
  }();
  static GdiObject* const guiFont = [] {
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    qv::SetFaceName(lf, "Tahoma");
    return Stock<qv::gdi::Font>(lf);
  }();
  if (which >= 0 && which <= NULL_PEN) return objects[which];
  if (which == SYSTEM_FONT) return systemFont;
  if (which == DEFAULT_GUI_FONT) return guiFont;
  return nullptr;
}

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  return new qv::gdi::Font(*lf);
}

namespace {
template <class T>
GdiObject* Swap(T*& slot, GdiObject* object) {
  T* previous = slot;
  slot = static_cast<T*>(object);
  object->AddSelection();
  previous->ReleaseSelection();
  return previous;
}
}  // namespace

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!dc || !object) return nullptr;
  switch (object->Kind()) {
    case ObjectKind::Bitmap: {
      auto* b = static_cast<Bitmap*>(object);
      if (b == dc->bitmap) return b;
      if (b->SelectedInto() && b->SelectedInto() != dc) return nullptr;
      Bitmap* previous = dc->bitmap;
      if (previous->SelectedInto() == dc) previous->SetSelectedInto(nullptr);
      b->SetSelectedInto(dc);
      b->AddSelection();
      dc->bitmap = b;
      previous->ReleaseSelection();
      return previous;
    }
    case ObjectKind::Pen: return Swap(dc->pen, object);
    case ObjectKind::Brush: return Swap(dc->brush, object);
    case ObjectKind::Font: return Swap(dc->font, object);
    case ObjectKind::Region: return SelectClipRgn(dc, static_cast<HRGN>(object)) == RGN_ERROR ? nullptr : object;
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, ObjectKind kind) {
  if (!dc) return nullptr;
  switch (kind) {
    case ObjectKind::Bitmap: return dc->bitmap;
    case ObjectKind::Pen: return dc->pen;
    case ObjectKind::Brush: return dc->brush;
    case ObjectKind::Font: return dc->font;
    case ObjectKind::Region: return nullptr;
  }
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (!object) return FALSE;
  return object->RequestDelete() ? TRUE : FALSE;
}

// ---- regions -------------------------------------------------------------------

HRGN CreateRectRgn(int l, int t, int r, int b) { return new qv::gdi::Region(RegionData::FromRect(l, t, r, b)); }
HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr; }
HRGN CreateEllipticRgn(int l, int t, int r, int b) { return new qv::gdi::Region(RegionData::FromEllipse(l, t, r, b)); }
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  return new qv::gdi::Region(RegionData::FromRoundRect(l, t, r, b, w, h));
}

namespace {
int Complexity(const RegionData& r) {
  if (r.IsEmpty()) return NULLREGION;
  return r.RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  if (!dest || !a) return RGN_ERROR;
  if (mode == RGN_COPY) {
    dest->Data() = a->Data();
    return Complexity(dest->Data());
  }
  if (!b) return RGN_ERROR;
  RegionData::Op op;
  switch (mode) {
    case RGN_AND: op = RegionData::Op::And; break;
    case RGN_OR: op = RegionData::Op::Or; break;
    case RGN_XOR: op = RegionData::Op::Xor; break;
    case RGN_DIFF: op = RegionData::Op::Diff; break;
    default: return RGN_ERROR;
  }
  dest->Data() = RegionData::Combine(a->Data(), b->Data(), op);
  return Complexity(dest->Data());
}

int OffsetRgn(HRGN region, int dx, int dy) {
  if (!region) return RGN_ERROR;
  region->Data().Offset(dx, dy);
  return Complexity(region->Data());
}

int GetRgnBox(HRGN region, RECT* box) {
  if (!region || !box) return RGN_ERROR;
  *box = region->Data().Box();
  return Complexity(region->Data());
}

BOOL PtInRegion(HRGN region, int x, int y) { return region && region->Data().Contains(x, y) ? TRUE : FALSE; }

int SelectClipRgn(HDC dc, HRGN region) {
  if (!dc) return RGN_ERROR;
  if (!region) {
    dc->clip.reset();
    return dc->meta ? Complexity(*dc->meta) : SIMPLEREGION;
  }
  dc->clip = std::make_unique<RegionData>(region->Data());
  return Complexity(*dc->clip);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  if (!dc) return RGN_ERROR;
  if (mode == RGN_COPY) return SelectClipRgn(dc, region);
  if (!region) return RGN_ERROR;
  RegionData current = dc->clip ? *dc->clip : RegionData::FromRect(0, 0, dc->bitmap->Width(), dc->bitmap->Height());
  HRGN tmp = new qv::gdi::Region(std::move(current));
  int result = CombineRgn(tmp, tmp, region, mode);
  if (result != RGN_ERROR) dc->clip = std::make_unique<RegionData>(tmp->Data());
  DeleteObject(tmp);
  return result;
}

int GetClipRgn(HDC dc, HRGN region) {
  if (!dc || !region) return -1;
  if (!dc->clip) return 0;
  region->Data() = *dc->clip;
  return 1;
}

int SetMetaRgn(HDC dc) {
  if (!dc) return RGN_ERROR;
  if (dc->clip) {
    if (dc->meta)
      *dc->meta = RegionData::Combine(*dc->meta, *dc->clip, RegionData::Op::And);
    else
      dc->meta = std::move(dc->clip);
    dc->clip.reset();
  }
  return dc->meta ? Complexity(*dc->meta) : SIMPLEREGION;
}

int GetClipBox(HDC dc, RECT* box) {
  if (!dc || !box) return RGN_ERROR;
  RECT r = dc->DrawableBox();
  r.left -= dc->viewportOrg.x;
  r.right -= dc->viewportOrg.x;
  r.top -= dc->viewportOrg.y;
  r.bottom -= dc->viewportOrg.y;
  *box = r;
  if (r.right <= r.left || r.bottom <= r.top) return NULLREGION;
  return (dc->clip && dc->clip->RectCount() > 1) || (dc->meta && dc->meta->RectCount() > 1) ? COMPLEXREGION
                                                                                            : SIMPLEREGION;
}

// ---- state ---------------------------------------------------------------------

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  if (!dc) return FALSE;
  if (previous) *previous = dc->viewportOrg;
  dc->viewportOrg = {x, y};
  return TRUE;
}
BOOL GetViewportOrgEx(HDC dc, POINT* origin) {
  if (!dc || !origin) return FALSE;
  *origin = dc->viewportOrg;
  return TRUE;
}
BOOL GetViewportExtEx(HDC dc, SIZE* extent) {
  if (!dc || !extent) return FALSE;
  *extent = {1, 1};
  return TRUE;
}
BOOL GetWindowExtEx(HDC dc, SIZE* extent) { return GetViewportExtEx(dc, extent); }
BOOL LPtoDP(HDC dc, POINT* points, int count) {
  if (!dc || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x += dc->viewportOrg.x;
    points[i].y += dc->viewportOrg.y;
  }
  return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF c) {
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->textColour;
  dc->textColour = c & 0xFFFFFF;
  return old;
}
COLORREF GetTextColor(HDC dc) { return dc ? dc->textColour : CLR_INVALID; }
COLORREF SetBkColor(HDC dc, COLORREF c) {
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->bkColour;
  dc->bkColour = c & 0xFFFFFF;
  return old;
}
COLORREF GetBkColor(HDC dc) { return dc ? dc->bkColour : CLR_INVALID; }
int SetBkMode(HDC dc, int mode) {
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->bkMode;
  dc->bkMode = mode;
  return old;
}
int GetBkMode(HDC dc) { return dc ? dc->bkMode : 0; }
int SetPolyFillMode(HDC dc, int mode) {
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  int old = dc->polyFillMode;
  dc->polyFillMode = mode;
  return old;
}
