// The LCD text bars around a character page.
#include "qvpageview/lcdbar.h"

#include <algorithm>
#include <memory>

#include "pagesurface.h"
#include "qvcore/logfont.h"
#include "qvgdi/gdi.h"

namespace {

// The display is 96 pixels wide; a line never runs past it (plus its edge).
constexpr int kDisplayWidth = 96;
// Arrow strips at the ends of the second line.
constexpr int kLeftArrowWidth = 12;
// Both strip widths are in pixels after scaling; LayoutLine2 doesn't multiply them by the zoom.
constexpr int kRightArrowWidth = 10;
// The font's description: a raster face of fixed pitch, not smoothed.
constexpr BYTE kRasterPrecision = 6;
constexpr BYTE kFixedPitch = 1;

// A positive lfHeight asks GDI for a cell height, so zoom 2 wants a cell of 16 units; lfWidth 0
// leaves the width to the font mapper.
LOGFONTA LcdFont(int zoom) {
  LOGFONTA font{};
  font.lfHeight = 8 * zoom;
  font.lfWidth = 0;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = kRasterPrecision;
  font.lfQuality = NONANTIALIASED_QUALITY;
  font.lfPitchAndFamily = kFixedPitch;
  qv::SetFaceName(font, kLcdBarFaceName);
  return font;
}

// Values other than 1 and 2, negative ones included, fall back to left.
UINT AlignmentFormat(int alignment) {
  switch (alignment) {
    case 1: return DT_CENTER;
    case 2: return DT_RIGHT;
    default: return DT_LEFT;
  }
}

}  // namespace

// ---- The LCD window ---------------------------------------------------------------------------

void CDCVPnlBarWin::Create(int side, const CRect& rect) {
  m_nSide = side;
  m_rcWindow = rect;
  m_bCreated = TRUE;
}

// Keeps the pointer, not a copy of the picture, so the picture must live as long as this window
// can be painted. `lcd` is the display's part of the picture and also the unscaled size SetZoom
// multiplies, so it has to be set before SetZoom.
void CDCVPnlBarWin::SetBackground(const qv::image::Image* bitmap, const CRect& lcd) {
  m_pBackground = bitmap;
  m_rcLcd = lcd;
}

// Works from the LCD part of the picture, not from the present size, so repeated calls don't add
// up: a part 100 wide gives 200 at zoom 2 and 100 again at zoom 1. A zoom below 1 counts as 1, and
// the top left corner stays.
void CDCVPnlBarWin::SetZoom(int zoom) {
  m_nZoom = std::max(zoom, 1);
  m_rcWindow.right = m_rcWindow.left + m_rcLcd.Width() * m_nZoom;
  m_rcWindow.bottom = m_rcWindow.top + m_rcLcd.Height() * m_nZoom;
}

// A null text leaves the line as it was, alignment and rectangle included. The rectangle is
// unscaled and relative to the window; LayoutLine1 applies the zoom at each paint.
void CDCVPnlBarWin::SetLine1(const char* text, int alignment, const CRect& rect) {
  if (!text) return;
  m_strLine1 = text;
  m_nLine1Align = alignment;
  m_rcLine1 = rect;
}

void CDCVPnlBarWin::SetLine2(const char* text, int alignment, const CRect& rect, int leftArrow, int rightArrow) {
  if (!text) return;
  m_strLine2 = text;
  m_nLine2Align = alignment;
  m_rcLine2 = rect;
  m_bLeftArrow = leftArrow;
  m_bRightArrow = rightArrow;
}

// Zoom 3 takes 2 pixels off the left and right and 3 off the top and bottom.
CRect CDCVPnlBarWin::ShrinkForZoom(CRect rect) const {
  if (m_nZoom > 1) rect.DeflateRect(m_nZoom - 1, m_nZoom, m_nZoom - 1, m_nZoom);
  return rect;
}

// Moves the right edge only: at zoom 2 the limit is 96 * 2 + 2 = 194, so a rectangle from 5 to 205
// ends at 199.
CRect CDCVPnlBarWin::CutToDisplay(CRect rect) const {
  const int widest = kDisplayWidth * m_nZoom + 2;
  if (rect.Width() > widest) rect.right = rect.left + widest;
  return rect;
}

CDCVPnlBarWin::LineLayout CDCVPnlBarWin::LayoutLine1() const {
  LineLayout layout;
  if (m_rcLine1.IsRectEmpty()) return layout;
  CRect rect = m_rcLine1;
  if (m_nZoom > 1) {
    rect.top -= (m_nZoom - 1) * m_rcLine1.Height();
    rect.right = rect.left + m_rcLine1.Width() * m_nZoom + 2;
  }
  layout.fill = rect;
  layout.text = CutToDisplay(ShrinkForZoom(rect));
  return layout;
}

CDCVPnlBarWin::LineLayout CDCVPnlBarWin::LayoutLine2() const {
  LineLayout layout;
  if (m_rcLine2.IsRectEmpty()) return layout;
  CRect rect = m_rcLine2;
  if (m_nZoom > 1) {
    rect.bottom += (m_nZoom - 1) * m_rcLine2.Height();
    rect.right = rect.left + m_rcLine2.Width() * m_nZoom + 2;
  }
  CRect left, right;
  // The strips come off before the fill is set, so text and arrows don't share pixels. A line from
  // 0 to 96 at zoom 1 with both arrows keeps 12 to 86 for its text.
  if (m_bLeftArrow) {
    left = CRect(rect.left, rect.top, rect.left + kLeftArrowWidth, rect.bottom);
    rect.left += kLeftArrowWidth;
  }
  if (m_bRightArrow) {
    right = CRect(rect.right - kRightArrowWidth, rect.top, rect.right, rect.bottom);
    rect.right -= kRightArrowWidth;
  }
  layout.fill = rect;
  layout.text = CutToDisplay(ShrinkForZoom(rect));
  if (m_bLeftArrow) layout.leftArrowFill = left, layout.leftArrow = ShrinkForZoom(left);
  if (m_bRightArrow) layout.rightArrowFill = right, layout.rightArrow = ShrinkForZoom(right);
  return layout;
}

void CDCVPnlBarWin::DrawBackground(CDC& dc, const CPoint& at) const {
  if (!m_pBackground || m_rcLcd.IsRectEmpty()) return;
  const std::unique_ptr<qv::views::CSurface> picture = qv::views::CSurface::FromImage(*m_pBackground);
  if (!picture->IsValid()) return;
  // Zoom 1 copies the LCD part pixel for pixel; other zooms stretch it over the window's current
  // rectangle.
  if (m_nZoom == 1)
    ::BitBlt(dc, at.x, at.y, m_rcLcd.Width(), m_rcLcd.Height(), picture->Dc(), m_rcLcd.left, m_rcLcd.top, SRCCOPY);
  else
    ::StretchBlt(dc, at.x, at.y, m_rcWindow.Width(), m_rcWindow.Height(), picture->Dc(), m_rcLcd.left, m_rcLcd.top,
                 m_rcLcd.Width(), m_rcLcd.Height(), SRCCOPY);
}

// The layout is relative to the window; `at` is the window's place on the surface and is added to
// each rectangle here.
void CDCVPnlBarWin::DrawLine(CDC& dc, const CPoint& at, const CString& text, int alignment,
                             const LineLayout& layout) const {
  auto offset = [&at](CRect rect) {
    rect.OffsetRect(at.x, at.y);
    return rect;
  };
  const LOGFONTA description = LcdFont(m_nZoom);
  HFONT font = ::CreateFontIndirectA(&description);
  // Without a font the text is still drawn, in whatever font the DC holds.
  HGDIOBJ previous = font ? dc.SelectObject(font) : nullptr;
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkColor(RGB(255, 255, 255));
  dc.SetBkMode(OPAQUE);
  dc.FillSolidRect(offset(layout.fill), RGB(255, 255, 255));
  CRect textRect = offset(layout.text);
  ::DrawTextA(dc, text.GetString(), text.GetLength(), &textRect,
              DT_SINGLELINE | DT_NOPREFIX | AlignmentFormat(alignment));
  const struct {
    CRect strip, place;
    const char* mark;
  } arrows[] = {{layout.leftArrowFill, layout.leftArrow, "<"}, {layout.rightArrowFill, layout.rightArrow, ">"}};
  for (const auto& arrow : arrows) {
    // An arrow that wasn't asked for has an empty strip in the layout.
    if (arrow.strip.IsRectEmpty()) continue;
    dc.FillSolidRect(offset(arrow.strip), RGB(255, 255, 255));
    CRect place = offset(arrow.place);
    ::DrawTextA(dc, arrow.mark, 1, &place, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER);
  }
  // The old font goes back first, because GDI objects must not be deleted while selected into a
  // DC.
  if (previous) dc.SelectObject(previous);
  if (font) ::DeleteObject(font);
}

void CDCVPnlBarWin::OnPaint(CDC& dc, const CPoint& at) const {
  if (!m_bCreated) return;
  // The picture goes first, as the lines paint their white fills over it.
  if (m_bDrawBackground == 1) DrawBackground(dc, at);
  const LineLayout line1 = LayoutLine1();
  if (!line1.fill.IsRectEmpty()) DrawLine(dc, at, m_strLine1, m_nLine1Align, line1);
  const LineLayout line2 = LayoutLine2();
  if (!m_rcLine2.IsRectEmpty()) DrawLine(dc, at, m_strLine2, m_nLine2Align, line2);
}

// ---- The bar -----------------------------------------------------------------------------------

BOOL CDCVPnlBar::Create(DWORD style) {
  // A nonzero id marks a bar already created; a second call changes nothing.
  if (m_nId != 0) return FALSE;
  // With several alignment bits set the first match in this order wins; with none the bar counts
  // as a top one.
  if (style & kAlignTop)
    m_nSide = 0;
  else if (style & kAlignBottom)
    m_nSide = 1;
  else if (style & kAlignLeft)
    m_nSide = 2;
  else if (style & kAlignRight)
    m_nSide = 3;
  else
    m_nSide = 0;
  m_nId = kBarId;
  // The window must exist before OnSize, which does nothing until then; the empty rectangle is
  // replaced there at once.
  m_wnd.Create(m_nSide, CRect());
  OnSize();
  return TRUE;
}

void CDCVPnlBar::SetMargins(int left, int top, int right, int bottom) {
  m_nMarginLeft = left, m_nMarginTop = top, m_nMarginRight = right, m_nMarginBottom = bottom;
  OnSize();
}

void CDCVPnlBar::MoveWindow(const CRect& rect) {
  m_rcWindow = rect;
  OnSize();
}

// Fits the window into the bar less its margins: a bar from 0 to 200 with margins 10 and 20 gives
// a window from 10 to 180. SetZoom works the other way, from window to bar.
void CDCVPnlBar::OnSize() {
  if (!m_wnd.IsCreated()) return;
  m_wnd.MoveWindow(CRect(m_rcWindow.left + m_nMarginLeft, m_rcWindow.top + m_nMarginTop,
                         m_rcWindow.right - m_nMarginRight, m_rcWindow.bottom - m_nMarginBottom));
}

void CDCVPnlBar::SetZoom(int zoom) {
  m_nZoom = zoom;
  if (!m_wnd.IsCreated()) return;
  m_wnd.SetZoom(zoom);
  // The bar takes the window's new size; its place stays.
  const CRect inner = m_wnd.GetWindowRect();
  m_rcWindow.right = m_rcWindow.left + m_nMarginLeft + inner.Width() + m_nMarginRight;
  m_rcWindow.bottom = m_rcWindow.top + m_nMarginTop + inner.Height() + m_nMarginBottom;
}

// `origin` is the surface's top left corner in the coordinates of the window rectangle: a window
// at 30 with origin 10 is painted at 20.
void CDCVPnlBar::Paint(CDC& dc, const CPoint& origin) const {
  const CRect& rect = m_wnd.GetWindowRect();
  m_wnd.OnPaint(dc, CPoint(rect.left - origin.x, rect.top - origin.y));
}
