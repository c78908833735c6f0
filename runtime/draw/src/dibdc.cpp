#include "velkordraw/dibdc.h"

#include <algorithm>
#include <cstring>

CDibDC::CDibDC() = default;

int CDibDC::Create(HDC target, RECT* rect) {
  if (!rect) return 0;
  const long long paintedW = static_cast<long long>(rect->right) - rect->left;
  const long long paintedH = static_cast<long long>(rect->bottom) - rect->top;
  const LONG bitmapW = paintedW > 0 && paintedW <= INT32_MAX ? static_cast<LONG>(paintedW) : 0;
  const LONG bitmapH = paintedH > 0 && paintedH <= INT32_MAX ? static_cast<LONG>(paintedH) : 0;
  // A surface made again keeps its bitmap when the painted size is the
  // same (its pixels forgotten, so it paints as a new one); its context is
  // always new, with none of the last paint's pens, clipping or colours.
  HBITMAP kept = nullptr;
  std::shared_ptr<BYTE[]> keptHeader;
  if (m_owner && m_dib && m_dib->Width() == bitmapW && m_dib->Height() == bitmapH) {
    kept = m_dib;
    keptHeader = m_header;
    m_dib = nullptr;
    m_header.reset();
  }
  Release();
  m_owner = true;
  m_refreshed = false;
  m_targetDC = target;
  m_memDC = CreateCompatibleDC(target);
  auto negate = [](LONG v) {
    return static_cast<LONG>(std::clamp<long long>(-static_cast<long long>(v), INT32_MIN, INT32_MAX));
  };
  m_origin = {negate(rect->left), negate(rect->top)};
  m_width = rect->right;
  m_height = rect->bottom;
  if (kept) {
    kept->ForgetPixels();
    m_dib = kept;
    m_header = std::move(keptHeader);
  } else {
    // The bitmap holds the painted rectangle: logical (left, top) is its
    // first pixel and only the rectangle ever reaches the target, so
    // nothing beyond it is made (a small repaint costs what it paints).
    m_header = std::shared_ptr<BYTE[]>(new BYTE[44]());
    const BITMAPINFOHEADER h = qv::gdi::Rgb24Info(bitmapW, bitmapH).bmiHeader;
    std::memcpy(m_header.get(), &h, sizeof h);
    // The bits are not asked for here: a surface whose first drawing
    // covers it whole (a page background) is never cleared.
    m_dib = CreateDIBSection(m_memDC, reinterpret_cast<const BITMAPINFO*>(m_header.get()), DIB_RGB_COLORS, nullptr,
                             nullptr, 0);
  }
  if (!m_dib) {
    DeleteDC(m_memDC);
    m_memDC = nullptr;
    m_header.reset();
    return 0;
  }
  m_previousBitmap = SelectObject(m_memDC, m_dib);
  m_bitmapRows = m_dib->Height();
  CalcRowWidth(m_dib->Width());
  SetViewportOrgEx(m_memDC, m_origin.x, m_origin.y, &m_previousOrigin);
  return 1;
}

void CDibDC::Present() {
  if (!m_refreshed) Refresh();
  m_refreshed = true;
  m_targetDC = nullptr;
}

int CDibDC::CreateMapped(CDibDC& parent, RECT* rect) {
  if (!rect) return 1;
  m_dib = parent.m_dib;
  m_header = parent.m_header;
  m_memDC = parent.m_memDC;
  m_bytesPerPixel = parent.m_bytesPerPixel;
  m_rowWidth = parent.m_rowWidth;
  m_bitmapRows = parent.m_bitmapRows;
  m_width = rect->right;
  m_height = rect->bottom;
  auto add = [](LONG a, LONG b) {
    return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(a) + b, INT32_MIN, INT32_MAX));
  };
  m_origin = {add(parent.m_origin.x, rect->left), add(parent.m_origin.y, rect->top)};
  m_reach = parent.m_reach;
  m_limit = parent.m_limit;
  if (m_memDC) SetViewportOrgEx(m_memDC, m_origin.x, m_origin.y, &m_previousOrigin);
  return 1;
}

int CDibDC::CreateOn(HDC target) {
  Release();
  m_owner = false;
  m_targetDC = nullptr;
  m_refreshed = true;
  if (!target) return 0;
  HBITMAP bitmap = target->bitmap;
  if (bitmap->BitsPerPixel() != 24 || bitmap->TopDown() || !bitmap->IsDib() || !target->DrawableIsBox()) return 0;
  const RECT reach = target->DrawableBox();
  if (reach.right <= reach.left || reach.bottom <= reach.top) return 0;
  m_memDC = qv::gdi::CreateContextSharing(target);
  m_onTarget = true;
  m_dib = bitmap;
  m_bitmapRows = bitmap->Height();
  CalcRowWidth(bitmap->Width());
  m_origin = target->viewportOrg;
  m_width = static_cast<int>(std::clamp<long long>(static_cast<long long>(bitmap->Width()) - m_origin.x, 0, INT32_MAX));
  m_height =
      static_cast<int>(std::clamp<long long>(static_cast<long long>(bitmap->Height()) - m_origin.y, 0, INT32_MAX));
  SetViewportOrgEx(m_memDC, m_origin.x, m_origin.y, &m_previousOrigin);
  // The target's clipping becomes the context's meta region (none where
  // the whole bitmap may be reached), and the pixels reached straight in
  // the bits keep within it too.
  m_reach = reach;
  m_limit = reach;
  if (reach.left > 0 || reach.top > 0 || reach.right < bitmap->Width() || reach.bottom < bitmap->Height())
    m_memDC->meta = std::make_unique<qv::gdi::RegionData>(
        qv::gdi::RegionData::FromRect(reach.left, reach.top, reach.right, reach.bottom));
  return 1;
}

CDibDC::~CDibDC() {
  if (m_owner && !m_refreshed) {
    Refresh();
    m_refreshed = true;
  }
  Release();
}

void CDibDC::ConfineTo(const RECT* rect) {
  LiftConfinement();
  if (!rect) return;
  // Device coordinates: logical plus the origin, held within the layer's
  // coordinate range.
  auto device = [](LONG v, LONG origin) {
    return static_cast<LONG>(
        std::clamp<long long>(static_cast<long long>(v) + origin, -qv::gdi::kCoordLimit, qv::gdi::kCoordLimit));
  };
  RECT d{device(rect->left, m_origin.x), device(rect->top, m_origin.y), device(rect->right, m_origin.x),
         device(rect->bottom, m_origin.y)};
  d.left = std::max(d.left, m_reach.left);
  d.top = std::max(d.top, m_reach.top);
  d.right = std::min(d.right, m_reach.right);
  d.bottom = std::min(d.bottom, m_reach.bottom);
  if (d.right < d.left) d.right = d.left;
  if (d.bottom < d.top) d.bottom = d.top;
  m_limit = d;
  m_confining = true;
  if (!m_memDC) return;
  m_metaBefore = std::move(m_memDC->meta);
  const qv::gdi::RegionData box = qv::gdi::RegionData::FromRect(d.left, d.top, d.right, d.bottom);
  m_memDC->meta = std::make_unique<qv::gdi::RegionData>(
      m_metaBefore ? qv::gdi::RegionData::Combine(*m_metaBefore, box, qv::gdi::RegionData::Op::And) : box);
}

void CDibDC::LiftConfinement() {
  if (!m_confining) return;
  if (m_memDC) m_memDC->meta = std::move(m_metaBefore);
  m_metaBefore.reset();
  m_limit = m_reach;
  m_confining = false;
}

void CDibDC::Release() {
  LiftConfinement();
  m_limit = kUnconfined;
  m_reach = kUnconfined;
  if (m_onTarget) {
    // The context is this surface's own; the bitmap stays the target's.
    DeleteDC(m_memDC);
    m_memDC = nullptr;
    m_dib = nullptr;
    m_onTarget = false;
    return;
  }
  if (m_memDC) SetViewportOrgEx(m_memDC, m_previousOrigin.x, m_previousOrigin.y, nullptr);
  if (m_owner) {
    if (m_memDC) {
      SelectObject(m_memDC, m_previousBitmap);
      DeleteDC(m_memDC);
    }
    if (m_dib) DeleteObject(m_dib);
    m_dib = nullptr;
    m_header.reset();
  }
  m_memDC = nullptr;
  m_previousBitmap = nullptr;
}

void CDibDC::CalcRowWidth(int bitmapWidth) {
  const long long bytes = static_cast<long long>(bitmapWidth) * m_bytesPerPixel;
  m_rowWidth = static_cast<int>((bytes + 3) / 4 * 4);
}

void CDibDC::Refresh() {
  if (m_targetDC && m_memDC) BitBlt(m_targetDC, 0, 0, m_width, m_height, m_memDC, 0, 0, SRCCOPY);
}
