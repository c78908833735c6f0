/*
 * Draws the concrete kinds of page object by layering the shared pieces: the CObjXDraw part first,
 * then an image, then text on top, each painted over the one before. Gauges add an indicator
 * between image and text, as a bar or as lines, placed from pixel levels; Levels does the
 * arithmetic from value to pixel, and the rectangle helpers turn a level into an area. Lines and
 * pages bypass that layering and paint straight into the device context. Button and gauge code may
 * rewrite the image position in the graphic state, because DrawImage reads its destination from
 * there.
 */
#include "velkordraw/kindxdraw.h"

#include <algorithm>
#include <mutex>

#include "velkordraw/velkordraw.h"

// ---- animation ---------------------------------------------------------------------

CAnimationXDraw::CAnimationXDraw(CObjXData* object, CObjStateXData* state, int)
    : CObjXDraw(), CImageXDraw(object, state) {}
CAnimationXDraw::~CAnimationXDraw() = default;

// Draws with the resource and graphic held in this object, not with ones looked up from the state
// as CImageXDraw::Draw does. A null resource is not tested here because DrawImage returns 0 for
// it.
int CAnimationXDraw::Draw(HDC dc) {
  if (!m_pObjXData || !m_pStateXData || !m_pGraphic) return 0;
  return DrawImage(dc, m_pResource, m_pGraphic);
}

// ---- text-based kinds ----------------------------------------------------------------

CBorderXDraw::CBorderXDraw(CObjXData* object, CObjStateXData* state, int pressed)
    : CObjXDraw(object, state, pressed), CTextXDraw(object, state, pressed) {}
CBorderXDraw::~CBorderXDraw() = default;

// Returns 1 whatever the two parts return, so a caller can't learn from the result that the text
// was not drawn.
int CBorderXDraw::Draw(CDibDC* surface) {
  CObjXDraw::Draw(surface);
  CTextXDraw::Draw(surface);
  return 1;
}

CComboXDraw::CComboXDraw(CObjXData* object, CObjStateXData* state, int pressed)
    : CObjXDraw(object, state, pressed), CTextXDraw(object, state, pressed) {}
CComboXDraw::~CComboXDraw() = default;

int CComboXDraw::Draw(CDibDC* surface) {
  CObjXDraw::Draw(surface);
  CTextXDraw::Draw(surface);
  HDC dc = surface ? surface->GetHDC() : nullptr;
  // The frame and text have had their turn by now, so a missing context skips the drop button yet
  // still counts as drawn.
  if (!dc) return 1;
  const int w = m_frameWidth;
  const RECT& p = m_position;
  // The drop button is the 16 pixels inside the right frame edge. With right 100 and frame 2, x1
  // is 98, the box runs from 82 to 98, and the arrow spans 87 to 93 with its tip at 90.
  const int x1 = p.right - w, y0 = p.top + w, y1 = p.bottom - w;
  SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  Rectangle(dc, x1 - 16, y0, x1, y1);
  const int mid = (y1 - y0) / 2 + y0;
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  const POINT arrow[3] = {{x1 - 11, mid - 1}, {x1 - 5, mid - 1}, {x1 - 8, mid + 2}};
  Polygon(dc, arrow, 3);
  return 1;
}

// Gives the y coordinate where the header row ends: both frame edges plus a row height taken from
// the font. Without a font the height is -13; times 1.1 that is -14.3, the cast cuts it to -14,
// and the row is 24. With top 100 and frame 2 the result is 128.
int CComboXDraw::HeaderBottom(const RECT& position, int frame, const LOGFONTA* font) {
  const double height = font ? static_cast<double>(font->lfHeight) : -13.0;
  const int row = 10 - static_cast<int>(height * 1.1);
  return position.top + 2 * frame + row;
}

// CObjXDraw is a shared virtual base, so it is built from this initialiser, and the ones that the
// image and text constructors give for it are ignored.
CButtonXDraw::CButtonXDraw(CObjXData* object, CObjStateXData* state, int pressed)
    : CObjXDraw(object, state, pressed), CImageXDraw(object, state), CTextXDraw(object, state, pressed) {}
CButtonXDraw::~CButtonXDraw() = default;

int CButtonXDraw::Draw(CDibDC* surface) {
  // The face, the image and the text are drawn under one hold of the lock,
  // so that the failures counted meanwhile are this button's.
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());
  // Read after the lock is taken and compared with the count at the end: 7 before and 8 after
  // makes this method return 0.
  const unsigned failuresBefore = velkordraw::DrawFailureCount();
  CObjXDraw::Draw(surface);
  CObjGraphicStateXData* graphic = m_pStateXData ? m_pStateXData->GetGraphicState() : nullptr;
  const bool moved = m_pObjXData && m_pStateXData && m_pStateXData->GetTranslucentLevel() > 0 && graphic;
  RECT saved{0, 0, 0, 0};
  bool drawImage = true;
  if (moved) {
    // Drawn on a surface mapped at the object's corner: the image position
    // is in page coordinates, so it is moved for this drawing only.
    saved = graphic->GetImagePosition();
    // With the object at (100, 50), an image at (110, 60)-(130, 80) is moved to (10, 10)-(30, 30).
    const RECT obj = SafeRect(m_pObjXData->GetPosition());
    RECT r = SafeRect(saved);
    r.left -= obj.left;
    r.right -= obj.left;
    r.top -= obj.top;
    r.bottom -= obj.top;
    graphic->SetImagePosition(r);
    // DrawImage returns 0 for a rectangle with no width or height, so an empty image is left out
    // here and not attempted.
    drawImage = r.right != r.left && r.bottom != r.top;
  }
  if (drawImage) velkordraw::GuardedDraw("a button's image", [&] { return CImageXDraw::Draw(surface); });
  // The graphic state outlives this drawing. Without putting the page position back, the next
  // drawing would subtract the object's corner a second time.
  if (moved) graphic->SetImagePosition(saved);
  CTextXDraw::Draw(surface);
  // A part that failed (and was reported) fails the button's drawing.
  return velkordraw::DrawFailureCount() == failuresBefore ? 1 : 0;
}

// ---- lines ---------------------------------------------------------------------------

CLineXDraw::CLineXDraw(CObjXData* object, CObjStateXData* state, int) : CObjXDraw() { SetData(object, state); }
CLineXDraw::~CLineXDraw() = default;

// The line runs from the left/top corner to the right/bottom corner of the object's position.
// Without an object both ends are (0, 0).
void CLineXDraw::GetLineStartEndPoints(POINT& start, POINT& end) const {
  const RECT r = m_pObjXData ? SafeRect(m_pObjXData->GetPosition()) : RECT{0, 0, 0, 0};
  start = {r.left, r.top};
  end = {r.right, r.bottom};
  if (m_pStateXData && m_pStateXData->GetTranslucentLevel() != 0) {
    // A translucent object is drawn relative to its own corner, so the smaller x and y are taken
    // off both ends. The minimum is used because either end may be the smaller: (100, 80) and (40,
    // 120) become (60, 0) and (0, 40), and the slope is kept.
    const LONG mx = std::min(start.x, end.x), my = std::min(start.y, end.y);
    start.x -= mx;
    end.x -= mx;
    start.y -= my;
    end.y -= my;
  }
}

// Chooses the one-pixel step by which Draw shifts each further copy of a thick line: sideways for
// steep lines, up or down for flat ones. A line of no length leaves dx and dy untouched, so the
// caller must set them beforehand.
void CLineXDraw::SetLineVector(int& dx, int& dy) const {
  POINT s, e;
  GetLineStartEndPoints(s, e);
  const long long a = static_cast<long long>(e.x) - s.x;
  // Positive b means the line climbs on screen, since y grows downwards. The 64-bit differences
  // can't overflow for distant coordinates.
  const long long b = static_cast<long long>(s.y) - e.y;
  if (a == 0 && b == 0) return;
  if (a == 0) {
    dx = b > 0 ? 1 : -1;
    dy = 0;
  } else if (a > 0) {
    // From (0, 0) to (10, 3), a is 10 and b is -3, so the middle branch applies and the copies
    // stack upwards. An exact diagonal counts as flat.
    if (b > a) {
      dx = 1;
      dy = 0;
    } else if (b >= -a) {
      dx = 0;
      dy = -1;
    } else {
      dx = -1;
      dy = 0;
    }
  } else {
    // The mirror case for lines running left: from (10, 0) to (0, 3), a is -10 and b is -3, and
    // the copies stack downwards.
    if (b > -a) {
      dx = 1;
      dy = 0;
    } else if (b >= a) {
      dx = 0;
      dy = 1;
    } else {
      dx = -1;
      dy = 0;
    }
  }
}

// Thickness is built from parallel one-pixel lines. A thickness of 3 with dy at -1 draws at y
// offsets 0, -1 and -2.
int CLineXDraw::Draw(HDC dc) {
  // The cast also yields null for a null state, so this one test covers both a missing state and
  // one of another kind.
  auto* state = dynamic_cast<CLineStateXData*>(m_pStateXData);
  if (!state || !dc || state->GetLineThickness() == 0) return 0;
  HPEN pen = CreatePen(PS_SOLID, 1, state->GetLineColor() & 0xFFFFFF);
  HGDIOBJ old = SelectObject(dc, pen);
  POINT s, e;
  GetLineStartEndPoints(s, e);
  int dx = 0, dy = 0;
  SetLineVector(dx, dy);
  // Lines thicker than any surface add nothing visible.
  const long long thickness = std::min<long long>(state->GetLineThickness(), 1 << 16);
  for (long long i = 0; i < thickness; ++i) {
    MoveToEx(dc, static_cast<int>(s.x + i * dx), static_cast<int>(s.y + i * dy), nullptr);
    LineTo(dc, static_cast<int>(e.x + i * dx), static_cast<int>(e.y + i * dy));
  }
  // The old pen goes back before the delete, because a pen must not be deleted while it is
  // selected in a context.
  SelectObject(dc, old);
  DeleteObject(pen);
  return 1;
}

// ---- page ----------------------------------------------------------------------------

CPageXDraw::CPageXDraw(CPageXData* page) : CObjXDraw(), CImageXDraw(nullptr, nullptr), m_pPageXData(page) {
  if (page) {
    // The cap is applied while the value is still unsigned, so a huge page size can't turn
    // negative in the cast to int.
    m_width = static_cast<int>(std::min<DWORD>(page->GetWidth(), 1u << 20));
    m_height = static_cast<int>(std::min<DWORD>(page->GetHeight(), 1u << 20));
  }
}
CPageXDraw::~CPageXDraw() = default;

int CPageXDraw::Draw(CDibDC* surface) {
  if (!m_pPageXData || !surface) return 0;
  HDC dc = surface->GetHDC();
  CResGraphicXData* resource = m_pPageXData->GetGraphicRes();
  CObjGraphicStateXData* graphic = m_pPageXData->GetGraphicState();
  const RECT all{0, 0, m_width, m_height};
  auto fill = [&]() {
    HBRUSH brush = CreateSolidBrush(m_pPageXData->GetBackgroundColor() & 0xFFFFFF);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  };
  // Flag 2 means no background colour. For format 3 the colour is laid beneath the image; for
  // other formats with a graphic state the image is drawn with no fill under it.
  if (resource && resource->GetFormat() == 3 && m_pPageXData->GetBackgroundColorFlag() != 2) fill();
  if (resource && graphic) return DrawImage(dc, resource, graphic);
  // A page with no image to draw and no colour has nothing to paint, which counts as success.
  if (m_pPageXData->GetBackgroundColorFlag() == 2) return 1;
  fill();
  return 1;
}

// ---- gauges and sliders ----------------------------------------------------------------

CGaugeXDraw::CGaugeXDraw(CObjXData* object, CObjStateXData* state, int pressed)
    : CObjXDraw(object, state, pressed), CImageXDraw(object, state), CTextXDraw(object, state, pressed) {}
CGaugeXDraw::~CGaugeXDraw() = default;

// Converts the values a1 and a2, measured against range, into pixel offsets p1 and p2 inside the
// frame. Combinations not handled below leave both at 0.
void CGaugeXDraw::Levels(const CIndicatorStateXData* ind, const RECT& pos, long long inset, long long thickness,
                         unsigned range, unsigned a1, unsigned a2, unsigned& p1, unsigned& p2) {
  p1 = p2 = 0;
  long long w = std::max<long long>(0, static_cast<long long>(pos.right) - pos.left);
  long long h = std::max<long long>(0, static_cast<long long>(pos.bottom) - pos.top);
  w = std::max<long long>(0, w - 2 * inset);
  h = std::max<long long>(0, h - 2 * inset);
  // Also keeps the divisions below from dividing by zero.
  if (range == 0) range = 100;
  // Every position lies between 0 and the inside's size: a value beyond
  // the range, or an indicator thicker than the inside, stops at an edge.
  auto clamp = [](long long v, long long limit) {
    return static_cast<unsigned>(std::clamp<long long>(v, 0, std::max<long long>(limit, 0)));
  };
  const int type = ind ? ind->GetType() : 0;
  const int dim = ind ? ind->GetDim() : 0;
  // A line indicator has its own thickness, so it travels over the inside less that thickness. In
  // a height of 100 with thickness 10, value 50 of 100 gives 100 - 45 - 10 = 45; value 0 gives 90,
  // the bottom, and 100 gives 0.
  if (type != 0) {
    const long long freeW = std::max<long long>(0, w - thickness), freeH = std::max<long long>(0, h - thickness);
    if (dim == 1) {
      p1 = clamp(freeW * a1 / range, freeW);
      p2 = clamp(h - freeH * a2 / range - thickness, freeH);
    } else if (dim == 0) {
      if (ind->GetLineDirection() == 0)
        p1 = clamp(h - freeH * a1 / range - thickness, freeH);
      else
        p1 = clamp(freeW * a1 / range, freeW);
    }
    return;
  }
  const int polarity = ind ? ind->GetPolarity() : 0;
  // A bar's level is the edge where it stops. For value 25 of 100 over a length of 200, polarity 0
  // gives 150 when upright (filled from there down) and 50 when wide (filled up to there);
  // polarity 1 swaps the two results.
  if (polarity == 0) {
    if (w <= h)
      p1 = clamp(h - static_cast<long long>(a1) * h / range, h);
    else
      p1 = clamp(static_cast<long long>(a1) * w / range, w);
  } else if (polarity == 1) {
    if (w > h)
      p1 = clamp(w - static_cast<long long>(a1) * w / range, w);
    else
      p1 = clamp(static_cast<long long>(a1) * h / range, h);
  }
}

// Null when the state is not an indicator state. DrawBar and the line methods use the result
// unchecked, so they rely on Draw having tested it first.
CIndicatorStateXData* CGaugeXDraw::Indicator() const { return dynamic_cast<CIndicatorStateXData*>(m_pStateXData); }

CResGraphicXData* CGaugeXDraw::IndicatorResource() const {
  if (!m_pObjXData) return nullptr;
  // Class id 18 is handled as a gauge; other ids are tried as a slider, and a failed cast gives
  // null, which means no indicator image.
  if (m_pObjXData->GetClassId() == 18) {
    auto* gauge = dynamic_cast<CGaugeXData*>(m_pObjXData);
    return gauge ? gauge->GetIndicatorGraphicRes(dynamic_cast<CGaugeStateXData*>(m_pStateXData)) : nullptr;
  }
  auto* slider = dynamic_cast<CSliderXData*>(m_pObjXData);
  return slider ? slider->GetIndicatorGraphicRes(dynamic_cast<CSliderStateXData*>(m_pStateXData)) : nullptr;
}

int CGaugeXDraw::Draw(CDibDC* surface) {
  CObjXDraw::Draw(surface);
  CImageXDraw::Draw(surface);
  CIndicatorStateXData* ind = Indicator();
  HDC dc = surface ? surface->GetHDC() : nullptr;
  if (ind && dc) {
    // Types other than 0 and 1 get no indicator, but their text is still drawn.
    if (ind->GetType() == 0)
      DrawBar(dc);
    else if (ind->GetType() == 1)
      DrawLine(dc);
  }
  CTextXDraw::Draw(surface);
  return 1;
}

// Gives the bar's area from m_firstLevel. The inset argument is a switch, not a width: nonzero
// moves the edges in by the frame width.
RECT CGaugeXDraw::GetIndicatorRect(int inset) const {
  CIndicatorStateXData* ind = Indicator();
  const int f = inset ? m_frameWidth : 0;
  const long long v = m_firstLevel;
  const RECT& P = m_position;
  auto rect = [](long long l, long long t, long long r, long long b) {
    auto c = [](long long x) { return static_cast<LONG>(std::clamp<long long>(x, -(1 << 27), 1 << 27)); };
    return RECT{c(l), c(t), c(r), c(b)};
  };
  const int polarity = ind ? ind->GetPolarity() : -1;
  if (Horizontal()) {
    // With left 10, frame 2 and level 50, the bar runs from x 12 to 62; polarity 1 would start at
    // 62 and run to the right frame edge.
    if (polarity == 0) return rect(P.left + f, P.top + f, P.left + v + f, P.bottom - f);
    if (polarity == 1) return rect(P.left + v + f, P.top + f, P.right - f, P.bottom - f);
  } else {
    if (polarity == 0) return rect(P.left + f, P.top + v + f, P.right - f, P.bottom - f);
    if (polarity == 1) return rect(P.left + f, P.top + f, P.right - f, P.top + v + f);
  }
  return RECT{0, 0, 0, 0};
}

// Cuts the image rectangle a down to the part the bar b has reached, so the image is uncovered as
// the level moves and is not squeezed into the bar.
RECT CGaugeXDraw::GetIndicatorRect(RECT a, RECT b) const {
  CIndicatorStateXData* ind = Indicator();
  const int polarity = ind ? ind->GetPolarity() : -1;
  if (Horizontal()) {
    if (polarity == 0) {
      LONG x = std::min(b.right, a.right);
      // When the bar ends before the image begins, the width becomes 0 and not negative. With the
      // image from 10 to 110, a bar ending at 60 shows 10 to 60, and one ending at 5 shows
      // nothing.
      if (x < a.left) x = a.left;
      return RECT{std::max(b.left, a.left), a.top, x, std::min(b.bottom, a.bottom)};
    }
    if (polarity == 1) return RECT{std::max(b.left, a.left), a.top, a.right, std::min(b.bottom, a.bottom)};
  } else {
    if (polarity == 0) return RECT{a.left, std::max(b.top, a.top), std::min(b.right, a.right), a.bottom};
    if (polarity == 1) {
      LONG y = std::min(b.bottom, a.bottom);
      if (y < a.top) y = a.top;
      return RECT{a.left, a.top, std::min(b.right, a.right), y};
    }
  }
  return RECT{0, 0, 0, 0};
}

int CGaugeXDraw::DrawBar(HDC dc) {
  CIndicatorStateXData* ind = Indicator();
  CResGraphicXData* resource = IndicatorResource();
  CObjGraphicStateXData* graphic = ind->GetIndicatorGraphicState();
  // The bar stays inside the frame unless a graphic state asks for it not to; with no graphic
  // state it is inset whenever there is a frame.
  const int inset = m_frameWidth != 0 && (!graphic || graphic->IsIndicatorGraphicsInnerAlignment()) ? 1 : 0;
  const RECT bar = GetIndicatorRect(inset);
  auto fill = [&]() {
    HBRUSH brush = CreateSolidBrush(ind->GetIndicatorColor() & 0xFFFFFF);
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
  };
  if (resource) {
    if (ind->GetIndicatorColorFlag() != 2) fill();
    if (graphic) DrawBarEx(dc, resource, graphic, bar);
  } else {
    fill();
  }
  return 1;
}

// Draws the whole indicator image off screen, then copies across just the part that the bar
// covers.
void CGaugeXDraw::DrawBarEx(HDC dc, CResGraphicXData* resource, CObjGraphicStateXData* graphic, RECT bar) {
  RECT a = SafeRect(graphic->GetImagePosition());
  VerifyPosition(a);
  HDC scratch = CreateCompatibleDC(dc);
  // The bitmap starts at (0, 0) and reaches the image's far corner, so the same coordinates serve
  // in both contexts.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, a.right, a.bottom);
  if (!bitmap) {
    DeleteDC(scratch);
    return;
  }
  HGDIOBJ old = SelectObject(scratch, bitmap);
  const COLORREF key = graphic->GetTransparentColor() & 0xFFFFFF;
  const bool transparent = graphic->IsTransparent() != 0;
  // Pixels the image doesn't paint must not show up as blank bitmap. With a transparent colour
  // they are filled with that key, which TransparentBlt then skips; otherwise the destination is
  // copied in first, so they return unchanged.
  if (transparent) {
    HBRUSH brush = CreateSolidBrush(key);
    const RECT all{0, 0, a.right, a.bottom};
    FillRect(scratch, &all, brush);
    DeleteObject(brush);
  } else {
    BitBlt(scratch, a.left, a.top, a.right - a.left, a.bottom - a.top, dc, a.left, a.top, SRCCOPY);
  }
  DrawImage(scratch, resource, graphic);
  const RECT c = GetIndicatorRect(a, bar);
  const int w = c.right - c.left, h = c.bottom - c.top;
  // The cut rectangle can come out empty or inverted when bar and image don't meet; nothing is
  // copied then.
  if (w > 0 && h > 0) {
    if (transparent)
      TransparentBlt(dc, c.left, c.top, w, h, scratch, c.left, c.top, w, h, key);
    else
      BitBlt(dc, c.left, c.top, w, h, scratch, c.left, c.top, SRCCOPY);
  }
  SelectObject(scratch, old);
  DeleteObject(bitmap);
  DeleteDC(scratch);
}

int CGaugeXDraw::DrawLineHorizontal(HDC dc, const RECT* P, HBRUSH brush, RECT* out) {
  CIndicatorStateXData* ind = Indicator();
  const long long t = std::min<DWORD>(ind->GetLineThickness(), 1u << 20);
  const long long fw = m_frameWidth;
  // With two dimensions the horizontal line follows the second level, while DrawLineVertical keeps
  // to the first, so the two move independently.
  const long long v = (ind->GetType() == 1 && ind->GetDim() == 1) ? m_secondLevel : m_firstLevel;
  auto c = [](long long x) { return static_cast<LONG>(std::clamp<long long>(x, -(1 << 27), 1 << 27)); };
  out->left = c(P->left + fw);
  out->right = c(P->right - fw);
  // The line is held above the bottom frame edge: for an area from 0 to 100, frame 2, thickness 10
  // and level 95, the top is 88 and not 97.
  out->top = c(std::min<long long>(P->bottom - fw - t, P->top + fw + v));
  out->bottom = c(v != 0 ? std::min<long long>(out->top + t, P->bottom - fw) : out->top + t);
  // With flag 2 nothing is painted, but the rectangle is still filled in, as DrawLine needs it to
  // place the indicator image.
  if (ind->GetIndicatorColorFlag() != 2) FillRect(dc, out, brush);
  return 1;
}

int CGaugeXDraw::DrawLineVertical(HDC dc, const RECT* P, HBRUSH brush, RECT* out) {
  CIndicatorStateXData* ind = Indicator();
  const long long t = std::min<DWORD>(ind->GetLineThickness(), 1u << 20);
  const long long fw = m_frameWidth;
  auto c = [](long long x) { return static_cast<LONG>(std::clamp<long long>(x, -(1 << 27), 1 << 27)); };
  // With left 10, frame 2, level 30 and thickness 4, the line covers x 42 to 46.
  out->left = c(P->left + fw + static_cast<long long>(m_firstLevel));
  out->right = c(out->left + t);
  out->top = c(P->top + fw);
  out->bottom = c(P->bottom - fw);
  if (ind->GetIndicatorColorFlag() != 2) FillRect(dc, out, brush);
  return 1;
}

int CGaugeXDraw::DrawLine(HDC dc) {
  CIndicatorStateXData* ind = Indicator();
  HBRUSH brush = CreateSolidBrush(ind->GetIndicatorColor() & 0xFFFFFF);
  CResGraphicXData* resource = IndicatorResource();
  CObjGraphicStateXData* graphic = ind->GetIndicatorGraphicState();
  RECT line{0, 0, 0, 0};
  if (ind->GetDim() == 0) {
    // A nonzero direction is an upright line that moves sideways, matching the choice in Levels,
    // which measures along the width in that case.
    if (ind->GetLineDirection() != 0)
      DrawLineVertical(dc, &m_position, brush, &line);
    else
      DrawLineHorizontal(dc, &m_position, brush, &line);
    if (resource && graphic) {
      // The indicator image follows the line; the image position keeps it.
      graphic->SetImagePosition(line);
      DrawImage(dc, resource, graphic);
    }
  } else if (ind->GetDim() == 1) {
    RECT horizontal, vertical;
    DrawLineHorizontal(dc, &m_position, brush, &horizontal);
    DrawLineVertical(dc, &m_position, brush, &vertical);
    CRect cross;
    // Where the two lines cross, the overlap is repainted in the face colour, or black without an
    // appearance state. Lines covering y 40 to 44 and x 50 to 54 leave a 4 by 4 square there.
    if (cross.IntersectRect(&horizontal, &vertical)) {
      HBRUSH face = CreateSolidBrush(
          m_pStateXData->GetAppearState() ? (m_pStateXData->GetAppearState()->GetFaceColor() & 0xFFFFFF) : 0);
      FillRect(dc, &cross, face);
      DeleteObject(face);
    }
  }
  DeleteObject(brush);
  return 1;
}
