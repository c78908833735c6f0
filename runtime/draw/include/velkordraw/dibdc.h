// The off-screen surface the runtime paints on: a 24-bit bottom-up bitmap
// in a memory device context, copied to its target when it is destroyed.
// A mapped surface is a view on a rectangle of another surface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "qvgdi/gdi.h"

class CDibDC {
 public:
  CDibDC();
  virtual ~CDibDC();
  // A surface owns its context and bitmap; a copy would free them twice.
  CDibDC(const CDibDC&) = delete;
  CDibDC& operator=(const CDibDC&) = delete;

  // Makes the surface for painting rect of target (target may be null: the
  // surface is then never copied anywhere). Logical (rect.left, rect.top)
  // is the bitmap's first pixel; the width and height reported are
  // rect.right and rect.bottom, and the bitmap itself holds the rectangle.
  // 1 when the bitmap exists, else 0 (and GetHDC gives null).
  // Made again, for the same or another target, the surface keeps its
  // bitmap when the rectangle's size is unchanged and paints exactly as a
  // new surface would (its pixels read 0 until drawn).
  int Create(HDC target, RECT* rect);
  // A view on rect of parent, sharing its bitmap and context. Always 1.
  int CreateMapped(CDibDC& parent, RECT* rect);
  // Makes the surface paint straight into target's own bitmap, in a context
  // of its own (a new context's pens, colours and clipping) with target's
  // viewport origin: logical coordinates are target's, and drawing reaches
  // only what target's drawing may reach (its bitmap, meta and clip
  // regions). Nothing is copied, now or when the surface goes. 1 when
  // target holds a 24-bit bottom-up device-independent bitmap and may draw
  // on one rectangle of it, else 0 (and GetHDC gives null).
  int CreateOn(HDC target);

  HDC GetHDC() const { return m_memDC; }
  // Confines every drawing on the surface to rect (logical coordinates):
  // the context's drawing, through its meta region, and the pixels reached
  // straight in the bits (PixelAddress, SetPixel, GetPixel), so that an
  // object drawn confined gives exactly the pixels of its unconfined
  // drawing inside rect and none outside. Null lifts the confinement. A
  // surface mapped on this one while it is confined is confined alike.
  void ConfineTo(const RECT* rect);
  // The device pixels (columns [left, right), rows [top, bottom)) that
  // drawing straight in the bits may reach: the bitmap's, within the
  // confinement.
  RECT ReachableBox() const {
    const long long columns = m_rowWidth / m_bytesPerPixel;
    return RECT{std::max<LONG>(m_limit.left, 0), std::max<LONG>(m_limit.top, 0),
                static_cast<LONG>(std::min<long long>(m_limit.right, columns)),
                std::min<LONG>(m_limit.bottom, m_bitmapRows)};
  }
  // One pixel at logical coordinates, straight in the bits (no clipping but
  // the bitmap's own bounds and the confinement: outside pixels are ignored
  // and read as 0).
  void SetPixel(int x, int y, COLORREF colour) {
    if (BYTE* p = PixelAddress(x, y)) {
      p[0] = static_cast<BYTE>(colour >> 16);
      p[1] = static_cast<BYTE>(colour >> 8);
      p[2] = static_cast<BYTE>(colour);
    }
  }
  COLORREF GetPixel(int x, int y) const {
    const BYTE* p = PixelAddress(x, y);
    return p ? (static_cast<COLORREF>(p[2]) | (static_cast<COLORREF>(p[1]) << 8) | (static_cast<COLORREF>(p[0]) << 16))
             : 0;
  }
  // The bytes (blue, green, red) of the pixel at logical (x, y), null when
  // it is outside the bitmap.
  BYTE* PixelAddress(int x, int y) const {
    BYTE* row = GetRowBuffer(y);
    if (!row) return nullptr;
    const long long column = static_cast<long long>(x) + m_origin.x;
    if (column < m_limit.left || column >= m_limit.right) return nullptr;
    const long long offset = column * m_bytesPerPixel;
    if (offset < 0 || offset + 3 > m_rowWidth) return nullptr;
    return row + offset;
  }
  // Copies the bitmap to the target.
  void Refresh();
  // Copies the bitmap to the target once and forgets the target, keeping
  // the bitmap for the next Create (a surface kept between paints).
  void Present();
  void SetDibRefreshFlag(bool refreshed) { m_refreshed = refreshed; }
  POINT GetOriginPoint() const { return m_origin; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetRowWidth() const { return m_rowWidth; }
  int GetBitmapRows() const { return m_bitmapRows; }
  HBITMAP GetBitmap() const { return m_dib; }

 private:
  // The bits are asked of the bitmap each time: it clears them when they
  // are first reached.
  BYTE* GetRowBuffer(int y) const {
    const long long row = static_cast<long long>(y) + m_origin.y;
    if (!m_dib || row < 0 || row >= m_bitmapRows || row < m_limit.top || row >= m_limit.bottom) return nullptr;
    return m_dib->Bits() + static_cast<std::size_t>(m_bitmapRows - 1 - row) * static_cast<std::size_t>(m_rowWidth);
  }
  void CalcRowWidth(int bitmapWidth);
  // Frees the context and, when owned, the bitmap.
  void Release();
  // Gives the context back the meta region it had before ConfineTo.
  void LiftConfinement();

  static constexpr RECT kUnconfined{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

  HDC m_targetDC = nullptr;
  HDC m_memDC = nullptr;
  bool m_owner = false;
  bool m_refreshed = false;
  POINT m_origin{0, 0};
  POINT m_previousOrigin{0, 0};
  HBITMAP m_dib = nullptr;
  HGDIOBJ m_previousBitmap = nullptr;
  std::shared_ptr<BYTE[]> m_header;  // 44 bytes: the bitmap header and one colour entry
  int m_bytesPerPixel = 3;
  int m_rowWidth = 0;
  int m_width = 0;
  int m_height = 0;
  int m_bitmapRows = 0;
  // A surface made on a target's bitmap: its context is its own, the
  // bitmap the target's.
  bool m_onTarget = false;
  // What drawing may reach without a confinement (device coordinates):
  // everything, or on a target what the target may reach.
  RECT m_reach = kUnconfined;
  // The confinement in device coordinates, and the meta region the context
  // had before it (a mapped surface only copies its parent's confinement).
  RECT m_limit = kUnconfined;
  bool m_confining = false;
  std::unique_ptr<qv::gdi::RegionData> m_metaBefore;
};
