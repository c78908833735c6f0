// State images: the resource draws itself into a copy of the destination.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "proportion.h"
#include "velkordraw/objxdraw.h"

int DrawResourceImage(HDC dc, CResGraphicXData* resource, const RECT& dest, BOOL transparent,
                      COLORREF transparentColour) {
  if (!dc || !resource) return 0;
  const long long dw = static_cast<long long>(dest.right) - dest.left;
  const long long dh = static_cast<long long>(dest.bottom) - dest.top;
  if (dw <= 0 || dh <= 0) return 0;
  const SIZE size = resource->GetImageSize();
  // The image as the resource draws it, on a blank of its own size: pixels
  // it leaves alone stay fully transparent.
  constexpr long long kMaxPixels = 16ll * 1024 * 1024;
  if (size.cx <= 0 || size.cy <= 0 || static_cast<long long>(size.cx) * size.cy > kMaxPixels) return 0;
  qv::image::Image picture(size.cx, size.cy, qv::image::Rgba{0, 0, 0, 0});
  if (!picture.IsValid()) return 0;
  if (!resource->RenderImage(picture, RECT{0, 0, size.cx, size.cy}, transparent, transparentColour)) return 0;
  // Stretch it into the destination, as far as the context may draw.
  const long long ox = dc->viewportOrg.x, oy = dc->viewportOrg.y;
  const RECT box = dc->DrawableBox();  // device coordinates
  const long long y0 = std::max<long long>(dest.top + oy, box.top),
                  y1 = std::min<long long>(dest.bottom + oy, box.bottom);
  const long long x0 = std::max<long long>(dest.left + ox, box.left),
                  x1 = std::min<long long>(dest.right + ox, box.right);
  qv::gdi::Bitmap& bitmap = *dc->bitmap;
  const int bytes = bitmap.BitsPerPixel() / 8;
  // The row tables below are kept in the thread's own storage, reused
  // from picture to picture (reached once, through pointers).
  struct Run {
    int source;
    std::size_t count;
  };
  thread_local std::vector<int> keptColumns;
  thread_local std::vector<Run> keptRuns;
  thread_local std::vector<BYTE> keptRow;
  // The source column of every destination column, and the destination
  // columns in runs that show one source column (a picture drawn larger
  // than it is repeats each of its columns).
  const std::size_t spanWidth = static_cast<std::size_t>(std::max<long long>(x1 - x0, 0));
  keptColumns.resize(spanWidth);
  keptRuns.clear();
  int* const sourceX = keptColumns.data();
  velkordraw::Proportion<> column(size.cx, x0 - ox - dest.left, dw);
  for (std::size_t i = 0; i < spanWidth; ++i, column.Next()) {
    sourceX[i] = static_cast<int>(column.Value());
    if (i == 0 || sourceX[i] != sourceX[i - 1]) keptRuns.push_back(Run{sourceX[i], 0});
    ++keptRuns.back().count;
  }
  const int* columns = sourceX;
  const int firstX = static_cast<int>(x0);
  const Run* const firstRun = keptRuns.data();
  const Run* const endRun = firstRun + keptRuns.size();
  // The source row under the current destination row: its blue-green-red
  // bytes laid out at the destination's width once for all the destination
  // rows it covers, when every pixel of it is opaque (those rows are
  // copied straight into a 24-bit destination); otherwise its pixels are
  // taken through the column table.
  int laidRow = -1;
  bool opaque = false;
  const qv::image::Rgba* row = nullptr;
  // One byte more than the row: each pixel is stored as a word of four
  // bytes whose last the next pixel overwrites. Every byte of it is laid
  // before it is read.
  keptRow.resize(bytes == 3 ? spanWidth * 3 + 1 : 0);
  BYTE* const packed = keptRow.data();
  velkordraw::Proportion<> sourceY(size.cy, y0 - oy - dest.top, dh);
  for (long long Y = y0; Y < y1; ++Y, sourceY.Next()) {
    const int sy = static_cast<int>(sourceY.Value());
    if (sy != laidRow) {
      laidRow = sy;
      row = &picture.Pixels()[static_cast<std::size_t>(sy) * static_cast<std::size_t>(size.cx)];
      unsigned alphas = 255;
      if (bytes == 3) {
        BYTE* bgr = packed;
        for (const Run* run = firstRun; run != endRun; ++run) {
          const qv::image::Rgba p = row[run->source];
          alphas &= p.a;
          const std::uint32_t word = p.b | static_cast<std::uint32_t>(p.g) << 8 | static_cast<std::uint32_t>(p.r) << 16;
          for (std::size_t k = 0; k < run->count; ++k, bgr += 3) std::memcpy(bgr, &word, 4);
        }
      } else {
        alphas = 0;
      }
      opaque = alphas == 255;
    }
    BYTE* out = bytes ? bitmap.Row(static_cast<int>(Y)) : nullptr;
    const int y = static_cast<int>(Y);
    if (opaque) {
      const BYTE* bgr = packed;
      dc->ForClippedSpans(y, firstX, static_cast<int>(x1), [out, bgr, firstX](int a, int b) {
        std::memcpy(out + static_cast<std::size_t>(a) * 3, bgr + static_cast<std::size_t>(a - firstX) * 3,
                    static_cast<std::size_t>(b - a) * 3);
      });
      continue;
    }
    // Values the loop needs are copied in: the pixel stores may alias
    // anything a reference could reach.
    const qv::image::Rgba* source = row;
    dc->ForClippedSpans(
        y, firstX, static_cast<int>(x1), [source, columns, out, firstX, bytes, y, &bitmap](int a, int b) {
          for (int X = a; X < b; ++X) {
            const qv::image::Rgba p = source[columns[X - firstX]];
            if (p.a == 0) continue;
            if (!out) {
              bitmap.FillRowUnchecked(y, X, X + 1, RGB(p.r, p.g, p.b));
              continue;
            }
            BYTE* q = out + static_cast<std::size_t>(X) * static_cast<std::size_t>(bytes);
            if (p.a == 255) {
              q[0] = p.b;
              q[1] = p.g;
              q[2] = p.r;
            } else {
              auto mix = [&](int s, int d) { return static_cast<BYTE>((s * p.a + d * (255 - p.a) + 127) / 255); };
              q[0] = mix(p.b, q[0]);
              q[1] = mix(p.g, q[1]);
              q[2] = mix(p.r, q[2]);
            }
          }
        });
  }
  return 1;
}

CImageXDraw::CImageXDraw(CObjXData* object, CObjStateXData* state, int) : CObjXDraw() { SetData(object, state); }

CImageXDraw::~CImageXDraw() = default;

int CImageXDraw::Draw(CDibDC* surface) {
  if (!m_pObjXData || !m_pStateXData || !surface) return 0;
  if (GetWidth() == 0 || GetHeight() == 0) return 0;
  CResGraphicXData* resource = m_pObjXData->GetGraphicRes(m_pStateXData);
  return DrawImage(surface->GetHDC(), resource, m_pStateXData->GetGraphicState());
}

int CImageXDraw::DrawImage(HDC dc, CResGraphicXData* resource, CObjGraphicStateXData* graphic) {
  if (!resource || !graphic) return 0;
  const RECT dest = graphic->GetImagePosition();
  if (dest.right - dest.left == 0 || dest.bottom - dest.top == 0) return 0;
  // The resource draws itself; a resource without a drawing of its own has
  // no bitmap of ours to copy either.
  return DrawResourceImage(dc, resource, dest, graphic->IsTransparent(), graphic->GetTransparentColor() & 0xFFFFFF);
}

void CImageXDraw::VerifyPosition(RECT& r) const {
  if (m_position.left != 0 || m_position.top != 0) return;
  const int dx = (m_position.right - (r.right - r.left)) / 2;
  const int dy = ((m_position.bottom - m_position.top) - (r.bottom - r.top)) / 2;
  r = RECT{m_position.left + dx, m_position.top + dy, m_position.right - dx, m_position.bottom - dy};
}

int CImageXDraw::RenderTransparent(HDC dest, int x, int y, int width, int height, HDC src, HBITMAP, COLORREF colour) {
  if (width == 0 || height == 0 || !dest || !src) return 0;
  TransparentBlt(dest, x, y, width, height, src, 0, 0, width, height, colour);
  return 1;
}
