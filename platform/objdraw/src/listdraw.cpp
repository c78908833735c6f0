/*
 * Paints a text control and a vertical scroll list on top of the base control's drawing sequence.
 * The text control turns its frame off for the length of a draw when the frame has no colour. The
 * scroll list uses two steps of that sequence: PaintKind adds the pressed edge, then PaintImages
 * lays the background picture, the bar and the indicator over it, in that order.
 */
#include "qvobjdraw/listdraw.h"

#include <algorithm>
#include <cstdint>

#include "qvgdi/gdi.h"

using qv::objdraw::kColourNone;

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  if (IsEmpty(r)) return;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace

// ---- text ------------------------------------------------------------------------

CDrawTextState::CDrawTextState() {
  // A new text control shows neither face nor frame until a colour flag is changed.
  SetFaceColorFlag(kColourNone);
  SetFrameColorFlag(kColourNone);
}
CDrawTextState::~CDrawTextState() = default;

CDrawText::CDrawText(std::unique_ptr<CDrawTextState> state)
    : CDrawControl(state ? std::move(state) : std::make_unique<CDrawTextState>()) {}
CDrawText::~CDrawText() = default;

int CDrawText::OnDraw(HDC dc) {
  CDrawTextState* s = GetState();
  if (s->GetFrameColorFlag() != kColourNone) return CDrawControl::OnDraw(dc);
  const unsigned frame = s->GetFrame();
  // FaceRect insets by the frame width even when the frame has no colour. With the width at 0 the
  // face and the text's clip reach the outer edge, and the stored width returns after the draw.
  s->SetFrame(0);
  const int painted = CDrawControl::OnDraw(dc);
  s->SetFrame(frame);
  return painted;
}

// ---- vertical scroll list ----------------------------------------------------------

CDrawVerticalScrollListState::~CDrawVerticalScrollListState() = default;

CDrawVerticalScrollList::CDrawVerticalScrollList(int pressed, std::unique_ptr<CDrawVerticalScrollListState> state)
    : CDrawControl(state ? std::move(state) : std::make_unique<CDrawVerticalScrollListState>()), m_pressed(pressed) {}
CDrawVerticalScrollList::~CDrawVerticalScrollList() = default;

RECT CDrawVerticalScrollList::BarRect() const {
  const RECT face = FaceRect();
  // No bar is shown when it is switched off, has no width or the face is empty. A bar wider than
  // the face is cut to it.
  if (!m_displayBar || m_barWidth <= 0 || IsEmpty(face)) return RECT{0, 0, 0, 0};
  const LONG width = std::min<LONG>(m_barWidth, face.right - face.left);
  return RECT{face.right - width, face.top, face.right, face.bottom};
}

RECT CDrawVerticalScrollList::IndicatorRect() const {
  const RECT bar = BarRect();
  if (IsEmpty(bar)) return bar;
  const std::int64_t height = bar.bottom - bar.top;
  const int visible = std::max(m_visible, 0);
  const int total = std::max(m_itemCount, visible);
  // The thumb's share of the bar is visible items over total: 5 of 20 on a bar 100 high gives 25.
  // Fewer items than visible rows, or no items and no rows, fill the bar. The product is 64-bit so
  // it cannot overflow, and the thumb always starts at the top.
  std::int64_t thumb = total > 0 ? height * visible / total : height;
  thumb = std::clamp<std::int64_t>(thumb, 1, height);
  return RECT{bar.left, bar.top, bar.right, static_cast<LONG>(bar.top + thumb)};
}

void CDrawVerticalScrollList::PaintKind(HDC dc) {
  if (m_pressed) {
    const RECT face = FaceRect();
    if (!IsEmpty(face)) {
      const COLORREF base = GetState()->GetFaceColor();
      const COLORREF dark = qv::objdraw::DarkShade(base, 50);
      const COLORREF light = qv::objdraw::LightShade(base, 50);
      // Dark on top and left with light on bottom and right makes the face look sunken. The dark
      // strips stop one pixel short, leaving the shared corners light.
      FillSolid(dc, RECT{face.left, face.top, face.right - 1, face.top + 1}, dark);
      FillSolid(dc, RECT{face.left, face.top, face.left + 1, face.bottom - 1}, dark);
      FillSolid(dc, RECT{face.left, face.bottom - 1, face.right, face.bottom}, light);
      FillSolid(dc, RECT{face.right - 1, face.top, face.right, face.bottom}, light);
    }
  }
}

void CDrawVerticalScrollList::PaintImages(HDC dc) {
  // The background image over the face, then the bar over both.
  CDrawVerticalScrollListState* state = GetState();
  const RECT face = FaceRect();
  if (state->GetImageRes() && !IsEmpty(face)) {
    const RECT position = state->GetPosition();
    // A picture without a position takes the face, and the state keeps that position for later
    // draws.
    if (IsEmpty(position)) state->SetPosition(face);
    state->Paint(dc, &face);
  }
  const RECT bar = BarRect();
  if (IsEmpty(bar)) return;
  if (m_barFaceFlag != kColourNone) FillSolid(dc, bar, m_barFace);
  // The bar picture is placed anew on each draw, so it follows the bar. It is painted even when
  // the bar has no colour.
  m_barImage.SetPosition(bar);
  m_barImage.Paint(dc, &bar);
  const RECT indicator = IndicatorRect();
  if (m_indicatorFlag != kColourNone) FillSolid(dc, indicator, m_indicator);
  m_indicatorImage.SetPosition(indicator);
  m_indicatorImage.Paint(dc, &indicator);
}
