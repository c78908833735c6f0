// The body of an object: shadow or extrusion, frame and face.
#include "velkordraw/objxdraw.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "velkordraw/velkordraw.h"
#include "qvcore/logfont.h"
#include "ringwrites.h"

using velkordraw::shading::CornerPoint;
using velkordraw::shading::SharedTables;
using velkordraw::shading::Tables;

namespace {

// Restores a context's pen and brush and deletes what was made.
class PenBrush {
 public:
  // Takes over both handles: the pair selected here is put back and deleted by the destructor. A
  // null brush means no fill, so the stock NULL_BRUSH is selected for it and m_brush stays null.
  PenBrush(HDC dc, HPEN pen, HBRUSH brush) : m_dc(dc), m_pen(pen), m_brush(brush) {
    m_oldPen = SelectObject(dc, pen);
    m_oldBrush = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  }
  ~PenBrush() {
    // The old objects go back in first, because GDI does not delete a pen or brush that is still
    // selected into a context.
    SelectObject(m_dc, m_oldPen);
    SelectObject(m_dc, m_oldBrush);
    DeleteObject(m_pen);
    // The stock brush that stood in for a null one is not ours to delete.
    if (m_brush) DeleteObject(m_brush);
  }
  // A copy would delete the same pen and brush a second time.
  PenBrush(const PenBrush&) = delete;
  PenBrush& operator=(const PenBrush&) = delete;

 private:
  HDC m_dc;
  HPEN m_pen;
  HBRUSH m_brush;
  HGDIOBJ m_oldPen;
  HGDIOBJ m_oldBrush;
};

// A one-pixel line from (x0, y0) to (x1, y1) without its end point, as a
// pen of the colour draws it. The drawings' segments are horizontal or
// vertical: those are laid as a span or a column straight away, or given
// to record when there is one.
void Segment(HDC dc, int x0, int y0, int x1, int y1, COLORREF c, velkordraw::rings::Recorder* record = nullptr) {
  // An oblique line has no form as a span or a column, so a recording is marked failed instead of
  // being given part of the drawing. Without a recorder GDI draws it with a pen made for this one
  // call.
  if (x0 != x1 && y0 != y1) {
    if (record) {
      record->Fail();
      return;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, c);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
    return;
  }
  // Adds the viewport origin in 64 bits before clamping, so a far coordinate ends at the limit
  // instead of wrapping round to the other side.
  auto device = [](int v, int origin) {
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(v) + origin, -qv::gdi::kCoordLimit, qv::gdi::kCoordLimit));
  };
  const int X0 = device(x0, dc->viewportOrg.x), X1 = device(x1, dc->viewportOrg.x);
  const int Y0 = device(y0, dc->viewportOrg.y), Y1 = device(y1, dc->viewportOrg.y);
  c &= 0xFFFFFF;
  // Spans are half open from left to right, so a line running leftwards is shifted by one to keep
  // its start and lose its end. From 10 to 4 the span is [5, 11): pixel 10 is laid and pixel 4 is
  // not. Columns below do the same, and a line whose ends coincide lays nothing.
  if (Y0 == Y1 && X0 != X1) {
    if (record)
      record->PutRow(Y0, X0 < X1 ? X0 : X1 + 1, X0 < X1 ? X1 : X0 + 1, c);
    else
      dc->FillSpan(Y0, X0 < X1 ? X0 : X1 + 1, X0 < X1 ? X1 : X0 + 1, c);
  } else if (X0 == X1 && Y0 != Y1) {
    if (record)
      record->PutColumn(X0, Y0 < Y1 ? Y0 : Y1 + 1, Y0 < Y1 ? Y1 : Y0 + 1, c);
    else
      dc->FillColumn(X0, Y0 < Y1 ? Y0 : Y1 + 1, Y0 < Y1 ? Y1 : Y0 + 1, c);
  }
}

// Truncates, so an odd size loses its middle pixel: Half(15) is 7.
int Half(int v) { return v / 2; }

// Storage for the colour ramps of a drawing's corners, reused from corner
// to corner.
struct CornerRamps {
  // PlotArc gets a pointer to one of these, so a ramp may be refilled only after the arc that uses
  // it has been laid.
  std::vector<COLORREF> first;
  std::vector<COLORREF> second;
};

}  // namespace

namespace {
// Coordinates within 2^24 either way can be added, subtracted and doubled in a 32-bit int without
// overflow; the width of a clamped rectangle is at most 2^25.
constexpr LONG kSafe = 1 << 24;
LONG Safe(LONG v) { return std::clamp<LONG>(v, -kSafe, kSafe); }
}  // namespace

// Each edge is clamped by itself. Edges that were in order stay in order, but a rectangle wholly
// beyond the limit becomes empty.
RECT CObjXDraw::SafeRect(RECT r) { return RECT{Safe(r.left), Safe(r.top), Safe(r.right), Safe(r.bottom)}; }
POINT CObjXDraw::SafePoint(POINT p) { return POINT{Safe(p.x), Safe(p.y)}; }

CObjXDraw::CObjXDraw() = default;

// With a null object or state the constructor stops after m_pressed, and DoDraw tests both
// pointers before it draws. A state without an appearance or text part leaves those fields at
// their defaults.
CObjXDraw::CObjXDraw(CObjXData* object, CObjStateXData* state, int pressed) {
  m_pressed = pressed;
  if (!object || !state) return;
  m_pObjXData = object;
  m_pStateXData = state;
  if (CObjAppearStateXData* a = state->GetAppearState()) {
    m_faceColor = a->GetFaceColor() & 0xFFFFFF;
    m_frameColor = a->GetFrameColor() & 0xFFFFFF;
    m_faceColorFlag = a->GetFaceColorFlag();
    m_appearStyle = a->GetStyle();
    m_styleContrast = a->GetStyleContrast();
    m_styleDepth = a->GetStyleDepth();
    m_frameWidth = a->GetFrame();
    m_frameStyle = a->GetFrameStyle();
    m_frameContrast = a->GetFrameContrast();
  }
  if (CObjTextStateXData* t = state->GetTextState()) m_textColor = t->GetTextColor() & 0xFFFFFF;
  m_radius = object->GetRadius();
  m_objStyle = object->GetStyle();
  // The sense is turned round here: m_smooth is 1 when IsAliased() returns 0. It selects the
  // blended edges in the ring drawings.
  m_smooth = object->IsAliased() == 0 ? 1 : 0;
}

CObjXDraw::~CObjXDraw() = default;

// The lock is held for the whole drawing because the colour ramps live in SharedTables(): one step
// fills them and a later one reads them, and another drawing in between would change the colours.
// It is recursive, so a thread that already holds it may enter again.
int CObjXDraw::Draw(CDibDC* surface) {
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());
  return velkordraw::GuardedDraw("an object", [&] { return DoDraw(surface); });
}

// Comes out reversed when the frame is wider than half the object. A width of 10 with a frame of 6
// gives left 6 and right 4, and DrawShaded lays nothing for such a rectangle.
RECT CObjXDraw::FaceRect() const {
  return RECT{m_position.left + m_frameWidth, m_position.top + m_frameWidth, m_position.right - m_frameWidth,
              m_position.bottom - m_frameWidth};
}

// Paints from back to front: shadow or extrusion, then the frame, then the face. The face comes
// last because the frame's innermost ring reaches one pixel into the face's rectangle.
int CObjXDraw::DoDraw(CDibDC* surface) {
  if (!m_pObjXData || !m_pStateXData || !surface || !surface->GetHDC()) return 0;
  // Reversed rectangles are empty as well: nothing of the rings and arcs
  // below has a meaning for them.
  if (GetWidth() <= 0 || GetHeight() <= 0) return 0;
  // Bit 2 of the flag means there is no face. Style 0 leads to Draw2D, which returns at once for
  // it. The change stays in the member, so DrawJoinNumber later sees style 0 too.
  if (m_faceColorFlag & 2) m_appearStyle = 0;
  if (m_objStyle == 2)
    DrawShadow(surface);
  else if (m_objStyle == 3)
    DrawExtruded(surface);
  if (m_frameWidth != 0) DrawFrame(surface);
  // An unlisted style leaves the face unpainted, but the shadow and the frame are already there
  // and the result is still 1.
  switch (m_appearStyle) {
    case 0: Draw2D(surface); break;
    case 1: Draw3D(surface); break;
    case 2: DrawShaded(surface); break;
    default: break;
  }
  return 1;
}

void CObjXDraw::Draw2D(CDibDC* surface) {
  if (m_faceColorFlag & 2) return;
  RECT face = FaceRect();
  // The smooth form goes through the ring drawing even for a flat face, with contrast 0 and depth
  // 1, because that is where edge points are blended. The other form is a plain GDI shape.
  if (m_smooth) {
    // PrepareShadedEdge is given m_styleDepth + 1 and not the depth argument, so setting 2 here
    // makes that 3 for an ellipse.
    if (Shape() == kEllipse) m_styleDepth = 2;
    DrawShaded(surface, &face, 0, 1);
  } else {
    DrawShape(surface, &face, m_faceColor, m_faceColor, 0, 1);
  }
}

void CObjXDraw::Draw3D(CDibDC* surface) {
  if (m_faceColorFlag & 2) return;
  // Keeps the table in step with the depth passed below: DrawShaded lays rings 0, 1 and 2 and asks
  // PrepareShadedEdge for 2 + 1.
  m_styleDepth = 2;
  RECT face = FaceRect();
  DrawShaded(surface, &face, m_styleContrast, 2);
}

void CObjXDraw::DrawShaded(CDibDC* surface) {
  if (m_faceColorFlag & 2) return;
  RECT face = FaceRect();
  DrawShaded(surface, &face, m_styleContrast, m_styleDepth);
}

void CObjXDraw::DrawFrame(CDibDC* surface) { DrawFrame(surface, &m_position, m_frameColor); }

void CObjXDraw::DrawShape(CDibDC* surface, const RECT* r, COLORREF fill, COLORREF penColour, int outline, int w) {
  HDC dc = surface->GetHDC();
  if (!dc || !r) return;
  // GDI centres a pen on the outline, so the box is drawn in by about half the pen to keep the
  // stroke inside r. With outline set and w = 4, the inset is 2 and the pen is 5 wide. Without
  // outline an even w is divided by 3, so w = 4 gives an inset of 1 and w = 1 gives none.
  const int divisor = outline ? 2 : (w % 2 ? 2 : 3);
  const int inset = w / divisor;
  const RECT d{r->left + inset, r->top + inset, r->right - inset, r->bottom - inset};
  const int penWidth = outline ? w + 1 : w;
  // A flag equal to 2 leaves the inside unfilled. The pen is dropped as well unless an outline is
  // asked for and the object has a frame.
  const bool nullPen = m_faceColorFlag == 2 && (!outline || m_frameWidth == 0);
  HPEN pen = nullPen ? CreatePen(PS_NULL, 1, 0) : CreatePen(PS_SOLID, penWidth, penColour);
  HBRUSH brush = m_faceColorFlag == 2 ? nullptr : CreateSolidBrush(fill);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  switch (Shape()) {
    case kRectangle: Rectangle(dc, d.left, d.top, d.right, d.bottom); break;
    case kEllipse: Ellipse(dc, d.left, d.top, d.right, d.bottom); break;
    case kRoundEnds: {
      // RoundRect takes the full width and height of the corner ellipse, so the shorter side gives
      // ends that are half circles. It is measured on r, before the inset.
      const int c = std::min(r->right - r->left, r->bottom - r->top);
      RoundRect(dc, d.left, d.top, d.right, d.bottom, c, c);
      break;
    }
    case kRoundRect: {
      // The object's radius belongs to the outside of the frame, so the frame width comes off for
      // the shape within. With radius 20, frame 4 and a box of 100 by 24, c goes from 16 to 12,
      // half the height, and RoundRect gets 24.
      int c = std::max(static_cast<int>(m_radius) - m_frameWidth, 0);
      c = std::min({c, (r->right - r->left) / 2, (r->bottom - r->top) / 2});
      RoundRect(dc, d.left, d.top, d.right, d.bottom, 2 * c, 2 * c);
      break;
    }
    default: break;
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  if (brush) DeleteObject(brush);
}

// The caller owns the region and has to delete it. Round ends take their corner size from
// m_position and not from the arguments, so the box passed in should be the object's own size,
// merely moved.
HRGN CObjXDraw::CreateRegion(int l, int t, int r, int b) const {
  switch (Shape()) {
    case kEllipse: return CreateEllipticRgn(l, t, r, b);
    case kRoundEnds: {
      const int c = std::min(GetWidth(), GetHeight());
      return CreateRoundRectRgn(l, t, r, b, c, c);
    }
    case kRoundRect: {
      // The radius is held to half of either side and then doubled, since the region call wants
      // the corner's full width and height.
      const int c = 2 * std::min({(b - t) / 2, (r - l) / 2, static_cast<int>(m_radius)});
      return CreateRoundRectRgn(l, t, r, b, c, c);
    }
    default: return CreateRectRgn(l, t, r, b);
  }
}

void CObjXDraw::DrawShadow(CDibDC* surface) {
  HDC dc = surface->GetHDC();
  const RECT& p = m_position;
  HRGN a = CreateRegion(p.left + 8, p.top + 8, p.right + 8, p.bottom + 8);
  HRGN b = CreateRegion(p.left, p.top, p.right, p.bottom);
  // CombineRgn needs an existing region to write its result into; the empty rectangle serves as
  // that.
  HRGN c = CreateRectRgn(0, 0, 0, 0);
  // Taking the object's own outline out of the moved one leaves just the strip that shows beside
  // it. An object without a face therefore keeps what was behind it instead of showing black.
  CombineRgn(c, a, b, RGN_DIFF);
  FillRgn(dc, c, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(c);
  Draw2D(surface);
}

void CObjXDraw::DrawExtruded(CDibDC* surface) {
  HDC dc = surface->GetHDC();
  // Without a frame the edges take the face colour, so the sides show no outline of another
  // colour.
  const COLORREF edge = m_frameWidth ? m_frameColor : m_faceColor;
  const RECT& p = m_position;
  const int R = p.right, T = p.top, B = p.bottom, L = p.left;
  const BYTE shape = Shape();
  // Curved outlines have no straight sides to build polygons from; they are drawn as a second
  // shape moved by 8 pixels in the overload below.
  if (shape == kEllipse || shape == kRoundEnds) {
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HBRUSH brush = m_faceColorFlag == 2 ? nullptr : CreateSolidBrush(m_faceColor);
    {
      HGDIOBJ oldPen = SelectObject(dc, pen);
      HGDIOBJ oldBrush = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
      DrawExtruded(surface, pen);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
    }
    DeleteObject(pen);
    if (brush) DeleteObject(brush);
    return;
  }
  if (shape == kRectangle) {
    const PenBrush pb(dc, CreatePen(PS_SOLID, 1, edge), m_faceColorFlag == 2 ? nullptr : CreateSolidBrush(m_faceColor));
    // Runs once even without a frame. Each further pass starts one pixel further in and reaches
    // one pixel less far, so its filled polygons cover the previous ones except for their outer
    // edge, and the edge grows as thick as the frame.
    for (int i = 0; i < std::max<int>(m_frameWidth, 1); ++i) {
      const int d = 8 - i;
      // For i = 0 the right side runs from (R - 1, T) to (R + 7, T + 8), down to (R + 7, B + 7)
      // and back to (R - 1, B - 1). For i = 1 the slant is 7 and the far edge lies at R + 6.
      const POINT right[] = {{R - 1, T + i}, {R - 1 + d, T + i + d}, {R - 1 + d, B - 1 - i + d}, {R - 1, B - 1 - i}};
      const POINT bottom[] = {{L + i, B - 1}, {L + i + d, B - 1 + d}, {R - 1 + d, B - 1 + d}, {R - 1, B - 1}};
      Polygon(dc, right, 4);
      Polygon(dc, bottom, 4);
    }
  } else {
    int pw = m_frameWidth;
    // Just the widths 5, 9 and 15 are narrowed, to 4, 8 and 10, and just for frame styles 1 and 2;
    // others are used as they are. The narrowed value serves the pen and the corner lines below.
    if (m_frameStyle == 1 || m_frameStyle == 2) {
      if (pw == 5)
        pw = 4;
      else if (pw == 9)
        pw = 8;
      else if (pw == 15)
        pw = 10;
    }
    PenBrush pb(dc, CreatePen(PS_SOLID, pw, edge), m_faceColorFlag == 2 ? nullptr : CreateSolidBrush(m_faceColor));
    const int Y = (m_frameStyle == 1 || m_frameStyle == 2) ? B - 1 : B + 2;
    // The points go down the right side, round the lower right corner and back along the bottom,
    // and Polygon closes the figure. With R = 100, T = 0, B = 60 and Y = 59, the side stands at x
    // = 107 from y = 13 to 59 and the bottom lies at y = 64. The steps at the corners are fixed
    // offsets and do not follow m_radius.
    const POINT poly[20] = {{R - 1, T + 4},  {R + 6, T + 11}, {R + 6, T + 12}, {R + 7, T + 13}, {R + 7, Y},
                            {R + 6, Y + 1},  {R + 6, Y + 2},  {R + 4, Y + 4},  {R + 3, Y + 4},  {R + 2, Y + 5},
                            {L + 13, Y + 5}, {L + 12, Y + 4}, {L + 11, Y + 4}, {L + 4, Y - 3},  {R - 6, Y - 3},
                            {R - 5, Y - 4},  {R - 4, Y - 4},  {R - 2, Y - 6},  {R - 2, Y - 7},  {R - 1, Y - 8}};
    Polygon(dc, poly, 20);
    const bool neonOrRaised = m_frameStyle == 1 || m_frameStyle == 2;
    if (neonOrRaised || m_frameWidth != 0) {
      // Two slanted lines join the object's lower right corner to the extrusion's. With R = 100, B
      // = 60 and pw = 4 they run from (100, 55) towards (105, 60) and from (95, 60) towards (100,
      // 65). A wider pen shortens both, as pw is taken off the end points.
      MoveToEx(dc, R, B - 5, nullptr);
      LineTo(dc, R - pw + 9, B - pw + 4);
      // A step of one pixel, so what it leaves is a spot as wide as the pen, between the two
      // lines.
      if (neonOrRaised && pw > 5) {
        MoveToEx(dc, R, B, nullptr);
        LineTo(dc, R + 1, B + 1);
      }
      MoveToEx(dc, R - 5, B, nullptr);
      LineTo(dc, R - pw + 4, B - pw + 9);
    }
  }
  Draw2D(surface);
}

void CObjXDraw::DrawExtruded(CDibDC* surface, HPEN) {
  HDC dc = surface->GetHDC();
  const RECT& p = m_position;
  const RECT moved{p.left + 8, p.top + 8, p.right + 8, p.bottom + 8};
  // A filled face hides the part of the moved shape behind it, so painting the back shape first is
  // enough. Without a face nothing would hide it, which is why the code below clips instead.
  if (!(m_faceColorFlag & 2)) {
    DrawShape(surface, &moved, m_faceColor, m_frameWidth ? m_frameColor : m_faceColor, 1, m_frameWidth);
    Draw2D(surface);
    return;
  }
  DrawShape(surface, &p, m_faceColor, m_frameColor, 1, m_frameWidth);
  POINT corners[2] = {{p.left - 1, p.top - 1}, {p.right - 1, p.bottom - 1}};
  // Clip regions are in device coordinates while the drawing is in logical ones, so the corners
  // are converted before the region is made.
  LPtoDP(dc, corners, 2);
  HRGN own = CreateRegion(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  // Takes the object's own outline out of the clip, so that the moved outline does not show
  // through the unfilled front.
  ExtSelectClipRgn(dc, own, RGN_DIFF);
  DrawShape(surface, &moved, m_faceColor, m_frameColor, 1, m_frameWidth);
  SelectClipRgn(dc, nullptr);
  // The context keeps its own copy of a clip region, so this one is still ours to delete.
  DeleteObject(own);
}

void CObjXDraw::DrawFrame(CDibDC* surface, const RECT* r, COLORREF colour) {
  if (m_frameWidth == 0) return;
  COLORREF light, dark;
  switch (m_frameStyle) {
    case 1:
      // The order of the next calls matters. The top left half fills the shared frame ramp, and
      // the bottom right half takes it as it finds it.
      velkordraw::shading::PrepareShadedColorsEx(colour, m_frameContrast, light, dark);
      DrawNeonFrameTopLeft(surface, r, light, dark, m_frameWidth);
      DrawNeonFrameBottomRight(surface, r, light, dark, m_frameWidth);
      break;
    case 2:
      velkordraw::shading::PrepareShadedColorsEx(colour, m_frameContrast, light, dark);
      DrawRaisedFrameTopLeft(surface, r, light, dark, m_frameWidth);
      DrawRaisedFrameBottomRight(surface, r, light, dark, m_frameWidth);
      break;
    case 0: {
      CObjAppearStateXData* a = m_pStateXData ? m_pStateXData->GetAppearState() : nullptr;
      const BYTE flag = a ? a->GetFrameColorFlag() : 0;
      // A plain frame is laid as blended rings with contrast 0 when the object is smooth, unless
      // its colour flag is 4 or 8. Those two, and objects that are not smooth, get a GDI outline.
      if (m_smooth && (!a || (flag != 4 && flag != 8))) {
        velkordraw::shading::PrepareShadedColorsEx(colour, 0, light, dark);
        DrawRaisedFrameTopLeft(surface, r, light, dark, m_frameWidth);
        DrawRaisedFrameBottomRight(surface, r, light, dark, m_frameWidth);
      } else {
        const WORD saved = m_faceColorFlag;
        // Borrows the face flag: 2 makes DrawShape leave the inside unfilled, while the pen stays
        // because m_frameWidth is not 0 here. The saved value must go back, or the face drawn next
        // would be left out.
        m_faceColorFlag = 2;
        DrawShape(surface, r, m_faceColor, colour, 1, m_frameWidth);
        m_faceColorFlag = saved;
      }
      break;
    }
    default: break;
  }
}

void CObjXDraw::DrawJoinNumber(CDibDC* surface, int join, COLORREF colour, int bold) {
  HDC dc = surface ? surface->GetHDC() : nullptr;
  if (!dc) return;
  LOGFONTA lf{};
  lf.lfHeight = 16;
  lf.lfWeight = bold ? 700 : 400;
  lf.lfCharSet = 0;
  qv::SetFaceName(lf, qv::kDefaultFaceName);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  // The longest int, -2147483648, takes 11 characters and a terminator, so 16 bytes hold any join.
  char text[16];
  std::snprintf(text, sizeof text, "%d", join);
  // A shaded or 3D face without shadow or extrusion has rings at its edge, and the number is kept
  // 3 pixels in instead of 1.
  const int inset = (m_objStyle == 0 && (m_appearStyle == 1 || m_appearStyle == 2)) ? 3 : 1;
  RECT r{m_position.left + inset, m_position.top + inset, m_position.right - inset, m_position.bottom - inset};
  const COLORREF oldColour = SetTextColor(dc, colour);
  SetBkColor(dc, 0xFFFFFF);
  SetBkMode(dc, OPAQUE);
  // DT_BOTTOM has an effect only together with DT_SINGLELINE. The number ends up in the lower
  // right corner of r.
  DrawTextA(dc, text, -1, &r, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SetTextColor(dc, oldColour);
}

// ---- shaded faces and ring frames ----------------------------------------------

namespace {

// Where the points of an arc land: point (x, y) has its pixel's bytes at
// top + (base + x * stepX + y * stepY), when it has a pixel at all.
struct ArcPlace {
  // The first byte of the surface's uppermost row. Rows lie bottom up in memory, so going down a
  // row means subtracting the row width.
  BYTE* top;
  long long base, stepX, stepY;
  // Row and column of the point (0, 0), and their steps per x and y.
  long long row0, column0, rowPerX, rowPerY, columnPerX, columnPerY;
  // The rows and columns drawing may reach.
  long long rowBegin, rowEnd, columnBegin, columnEnd;
  long long Row(long long x, long long y) const { return row0 + rowPerX * x + rowPerY * y; }
  long long Column(long long x, long long y) const { return column0 + columnPerX * x + columnPerY * y; }
  // The upper bounds are exclusive, as with a rectangle's right and bottom.
  bool Inside(long long x, long long y) const {
    const long long row = Row(x, y), column = Column(x, y);
    return row >= rowBegin && row < rowEnd && column >= columnBegin && column < columnEnd;
  }
};

// Lays points [from, to) of an arc: lay(i, level, q) writes point i's pixel
// at q. Everything the loop reads stays in values of its own, not behind
// references the pixel stores could reach. kChecked: points without a pixel
// on the surface are passed over.
template <bool kChecked, class Lay>
void LayPoints(const CornerPoint* points, std::size_t from, std::size_t to, const ArcPlace place, Lay lay) {
  BYTE* const top = place.top;
  const long long base = place.base, stepX = place.stepX, stepY = place.stepY;
  // The index handed to lay counts from the start of the arc and not from the range's start, so
  // that a graded colour can be looked up with it directly.
  for (std::size_t i = from; i < to; ++i) {
    const long long x = points[i].x, y = points[i].y;
    const int level = points[i].level;
    // The test depends on a template argument, so the unchecked form carries none inside the loop.
    // It may be used only when the whole arc is known to be within reach.
    if (kChecked && !place.Inside(x, y)) continue;
    lay(i, level, top + (base + stepX * x + stepY * y));
  }
}

// A point's pixel as a recording drawing gives it: its device row and
// column, every point kept whether or not it lands on the surface.
struct RecordedPixel {
  velkordraw::rings::Recorder* recorder;
  long long row, column;
};

template <class Lay>
void LayPoints(bool checked, velkordraw::rings::Recorder* record, const CornerPoint* points, std::size_t from,
               std::size_t to, const ArcPlace& place, Lay lay) {
  // A recording takes no notice of checked. The same lay serves both ways, since it accepts a byte
  // pointer as well as a RecordedPixel and the overloads below tell them apart.
  if (record) {
    for (std::size_t i = from; i < to; ++i) {
      const long long x = points[i].x, y = points[i].y;
      lay(i, points[i].level, RecordedPixel{record, place.Row(x, y), place.Column(x, y)});
    }
  } else if (checked) {
    LayPoints<true>(points, from, to, place, lay);
  } else {
    LayPoints<false>(points, from, to, place, lay);
  }
}

inline void PutColour(BYTE* q, COLORREF c) {
  // The bitmap has blue first and a COLORREF has red in its low byte. The value 0x112233 is stored
  // as the bytes 11, 22, 33: blue, green, red.
  q[0] = static_cast<BYTE>(c >> 16);
  q[1] = static_cast<BYTE>(c >> 8);
  q[2] = static_cast<BYTE>(c);
}
inline void PutColour(RecordedPixel p, COLORREF c) { p.recorder->Put(p.row, p.column, c); }

// Lanes laid at level n (0 to 4) over the pixel's own.
inline void BlendPixel(BYTE* q, std::uint64_t lanes, unsigned n) {
  // Red goes to bits 0 to 15, green to 16 to 31 and blue to 32 to 47. Each 8-bit channel has 16
  // bits of room, so the three can be worked on in one number without running into each other.
  const std::uint64_t under = static_cast<std::uint64_t>(q[2]) | (static_cast<std::uint64_t>(q[1]) << 16) |
                              (static_cast<std::uint64_t>(q[0]) << 32);
  const std::uint64_t v = velkordraw::shading::BlendLanes(lanes, under, n);
  q[0] = static_cast<BYTE>(v >> 32);
  q[1] = static_cast<BYTE>(v >> 16);
  q[2] = static_cast<BYTE>(v);
}
inline void BlendPixel(RecordedPixel p, std::uint64_t lanes, unsigned n) {
  p.recorder->Blend(p.row, p.column, lanes, n);
}

// A key for a drawing of rings: its kind and values, colours added after.
velkordraw::rings::Key RingKey(int kind, std::initializer_list<int> values) {
  velkordraw::rings::Key key;
  // The kind keeps different drawings apart when their values happen to agree: 1 and 2 are rounded
  // and elliptical faces, 3 and 4 are frames.
  key.kind = kind;
  // Values beyond the array's size are cut off, and two looks that differ in just those would
  // share a key. The array must therefore be long enough for the longest list, which has eight
  // values.
  std::copy_n(values.begin(), std::min(values.size(), std::size(key.values)), key.values);
  return key;
}

// Draws a drawing's rings: body(record) lays them, straight on the surface
// when record is null. With a key (keyed) and a surface that takes plans,
// the drawing's writes are recorded once per look and laid from the plan
// wherever all of them land unclipped; anywhere else the drawing is drawn
// straight. (anchorX, anchorY): the logical point the writes are kept from.
template <class Body>
void DrawRings(CDibDC* s, velkordraw::rings::Key& key, bool keyed, int anchorX, int anchorY, Body body) {
  namespace rings = velkordraw::rings;
  if (keyed && rings::SurfaceTakesPlans(s)) {
    const POINT origin = s->GetOriginPoint();
    const long long row = static_cast<long long>(anchorY) + origin.y;
    const long long column = static_cast<long long>(anchorX) + origin.x;
    // Part of the key because the plan is made for one row width and cannot serve a surface with
    // another.
    key.rowWidth = s->GetRowWidth();
    std::shared_ptr<const rings::Plan> plan = rings::Find(key);
    if (!plan) {
      rings::Recorder recorder;
      // The body may run twice in one call, here and again at the end if the plan does not fit. It
      // must lay the same pixels both times, and whatever changes its result has to be in the key.
      body(&recorder);
      plan = rings::Plan::Make(recorder, row, column, key.rowWidth);
      rings::Keep(key, plan);
    }
    // Asked on each drawing, since the same look can be wholly visible in one place and clipped in
    // the next.
    if (plan->Fits(s, row, column)) {
      plan->Lay(s, row, column);
      return;
    }
  }
  // Reached without a usable key, on a surface that takes no plans, or where the plan does not
  // fit. Segment and PlotArc then do their own clipping.
  body(nullptr);
}

}  // namespace

void CObjXDraw::PlotArc(CDibDC* s, const velkordraw::shading::Corner& corner, int ox, int oy, int sx, int sy, bool swap,
                        COLORREF colour, const std::vector<COLORREF>* graded, const ArcPen& pen, bool blendEqualGraded,
                        velkordraw::rings::Recorder* record) {
  using velkordraw::shading::BlendLevel;
  const std::vector<CornerPoint>& pts = corner.points;
  HBITMAP bitmap = s->GetBitmap();
  if (!bitmap || s->GetBitmapRows() <= 0 || pts.empty()) return;
  // A recording keeps every point: whether they all land is asked of the
  // whole drawing.
  const CornerPoint* const points = pts.data();
  const std::size_t count = pts.size();
  // The ramp may be shorter than the arc: points up to gradedCount take its colours and the rest
  // take the arc's own. With 30 points and 12 colours, points 12 to 29 get the own colour.
  const std::size_t gradedCount = graded ? std::min(graded->size(), count) : 0;
  const COLORREF* const gradedColours = graded ? graded->data() : nullptr;
  // The surface's geometry: a point has a pixel where the surface's
  // PixelAddress gives one, and the same address. A point (x, y) lies at
  // row row0 + sy * y and column column0 + sx * x, or with x and y
  // exchanged when the arc is swapped.
  const POINT origin = s->GetOriginPoint();
  const RECT reach = s->ReachableBox();
  // Nothing can be reached for a direct drawing. A recording goes on, because its plan may be laid
  // later where the clip is different.
  if (!record && (reach.right <= reach.left || reach.bottom <= reach.top)) return;
  const long long rows = s->GetBitmapRows(), rowWidth = s->GetRowWidth();
  ArcPlace place{};
  place.rowBegin = reach.top;
  place.rowEnd = reach.bottom;
  place.columnBegin = reach.left;
  place.columnEnd = reach.right;
  place.row0 = static_cast<long long>(oy) + origin.y;
  place.column0 = static_cast<long long>(ox) + origin.x;
  // With ox = 10, oy = 50, sx = 1, sy = -1 and no origin, point (3, 2) lands at row 48, column 13.
  // Swapped, it lands at row 47, column 12, which mirrors the arc about its diagonal.
  place.rowPerX = swap ? sy : 0;
  place.rowPerY = swap ? 0 : sy;
  place.columnPerX = swap ? 0 : sx;
  place.columnPerY = swap ? sx : 0;
  // Rows and columns follow x and y linearly: the corners of the points'
  // box bound them. When those corners are inside what drawing may reach,
  // every point is; when their rows or columns all lie on one side of it,
  // none is.
  const long long cornerRows[4] = {place.Row(corner.minX, corner.minY), place.Row(corner.minX, corner.maxY),
                                   place.Row(corner.maxX, corner.minY), place.Row(corner.maxX, corner.maxY)};
  const long long cornerColumns[4] = {place.Column(corner.minX, corner.minY), place.Column(corner.minX, corner.maxY),
                                      place.Column(corner.maxX, corner.minY), place.Column(corner.maxX, corner.maxY)};
  const auto [lowRow, highRow] = std::minmax_element(cornerRows, cornerRows + 4);
  const auto [lowColumn, highColumn] = std::minmax_element(cornerColumns, cornerColumns + 4);
  if (!record && (*highRow < place.rowBegin || *lowRow >= place.rowEnd || *highColumn < place.columnBegin ||
                  *lowColumn >= place.columnEnd))
    return;
  // False only when the box of the points is entirely within reach. The unchecked loop relies on
  // this, as it writes to the computed address without a test.
  const bool checked = !(*lowRow >= place.rowBegin && *highRow < place.rowEnd && *lowColumn >= place.columnBegin &&
                         *highColumn < place.columnEnd);
  // With 100 rows of 300 bytes, the pixel at row 2, column 5 is at top - 600 + 15, which is Bits()
  // + 97 * 300 + 15. The three values below split that sum into a fixed part and the steps for x
  // and y, at three bytes a pixel.
  place.top = bitmap->Bits() + (rows - 1) * rowWidth;
  place.base = -place.row0 * rowWidth + place.column0 * 3;
  place.stepX = -place.rowPerX * rowWidth + place.columnPerX * 3;
  place.stepY = -place.rowPerY * rowWidth + place.columnPerY * 3;
  if (pen.blendOverSurface) {
    // The colour over what is under each point, worked in lanes straight
    // from and into the pixel's bytes; graded points first, then the rest
    // in the arc's own colour.
    using velkordraw::shading::BlendLanes;
    using velkordraw::shading::SpreadLanes;
    auto blendWith = [](auto lanesOf) {
      return [lanesOf](std::size_t i, int level, auto q) {
        // The cast to unsigned makes a negative level large, so one comparison catches both ends,
        // and any level outside 0 to 4 counts as 0.
        BlendPixel(q, lanesOf(i), static_cast<unsigned>(level) <= 4 ? static_cast<unsigned>(level) : 0);
      };
    };
    LayPoints(checked, record, points, 0, gradedCount, place,
              blendWith([gradedColours](std::size_t i) { return SpreadLanes(gradedColours[i]); }));
    const std::uint64_t own = SpreadLanes(colour);
    LayPoints(checked, record, points, gradedCount, count, place, blendWith([own](std::size_t) { return own; }));
    return;
  }
  // Ring 0 of a smooth drawing blends with what is under each point (above);
  // an inner ring blends with the ring before it (graded points only where
  // their colour is the ring's own, and then only when asked). The ring's
  // own colour over the ring before takes one of five colours, made once.
  struct OverPrevious {
    COLORREF byLevel[5];
    COLORREF operator()(int level) const { return byLevel[static_cast<unsigned>(level) <= 4 ? level : 0]; }
  } overPrevious{};
  if (pen.blendOverRing)
    for (int level = 0; level < 5; ++level) overPrevious.byLevel[level] = BlendLevel(colour, pen.previous, level);
  // Graded points that have the ring's own colour are blended with the ring before, the others are
  // put as they are. Without blendEqualGraded the graded points are all put plainly.
  if (pen.blendOverRing && blendEqualGraded) {
    LayPoints(checked, record, points, 0, gradedCount, place,
              [gradedColours, colour, overPrevious](std::size_t i, int level, auto q) {
                const COLORREF c = gradedColours[i];
                PutColour(q, c == colour ? overPrevious(level) : c);
              });
  } else if (!(pen.blendOverRing && !graded)) {
    LayPoints(checked, record, points, 0, gradedCount, place,
              [gradedColours](std::size_t i, int, auto q) { PutColour(q, gradedColours[i]); });
  }
  // Past the graded points every point is of the arc's own colour.
  if (pen.blendOverRing && (!graded || blendEqualGraded)) {
    LayPoints(checked, record, points, gradedCount, count, place,
              [overPrevious](std::size_t, int level, auto q) { PutColour(q, overPrevious(level)); });
  } else {
    LayPoints(checked, record, points, gradedCount, count, place,
              [colour](std::size_t, int, auto q) { PutColour(q, colour); });
  }
}

void CObjXDraw::DrawShaded(CDibDC* s, const RECT* r, int contrast, int depth) {
  HDC dc = s->GetHDC();
  if (!dc || !r) return;
  const BYTE shape = Shape();
  if (shape > kRoundRect) return;
  Tables& t = SharedTables();
  COLORREF light, dark;
  velkordraw::shading::PrepareShadedColorsEx(m_faceColor, contrast, light, dark);
  // Fills the shared ramps that tl and br below read. It has to come after PrepareShadedColorsEx,
  // which supplies light and dark, and before the first ring.
  velkordraw::shading::PrepareShadedEdge(t, light, dark, m_faceColor, m_styleDepth + 1);
  const int W = r->right - r->left, H = r->bottom - r->top;
  if (W <= 0 || H <= 0) return;
  const int l = r->left, top = r->top, rt = r->right, b = r->bottom;
  // A pressed object swaps the two ramps, so its upper left edge is dark and its lower right one
  // light. The ring code does not need to know about it.
  auto tl = [&](int k) { return m_pressed ? t.dark[k] : t.light[k]; };
  auto br = [&](int k) { return m_pressed ? t.light[k] : t.dark[k]; };
  // Ring 0 of a smooth drawing lies against the background and blends with the surface. Later
  // rings blend with the colour of the ring outside them, which is passed as previous.
  auto arcPen = [&](int k, COLORREF previous) { return ArcPen{m_smooth && k == 0, m_smooth != 0 && k > 0, previous}; };
  const int maxRing = velkordraw::shading::kFaceRamp - 1;
  CornerRamps ramp;

  if (shape == kRectangle) {
    // Rings 0 to d make d + 1 rings. The limit keeps them from crossing in a small box and within
    // the ramps: for a box of 3 by 20 and depth 2, d is 1.
    const int d = std::clamp(std::min({depth, Half(W), Half(H)}), 0, maxRing);
    // Rings 0 to d below are plain puts over every pixel of theirs: the
    // face colour is needed only inside them.
    const RECT inner{l + d + 1, top + d + 1, rt - d - 1, b - d - 1};
    if (inner.left < inner.right && inner.top < inner.bottom) {
      HBRUSH brush = CreateSolidBrush(m_faceColor);
      FillRect(dc, &inner, brush);
      DeleteObject(brush);
    }
    for (int k = 0; k <= d; ++k) {
      Segment(dc, l + k, top + k, rt - k, top + k, tl(k));
      Segment(dc, l + k, top + k, l + k, b - k, tl(k));
    }
    // Comes after the whole upper left pass because the sides share pixels at the upper right and
    // lower left corners; being laid later, the lower right colour wins there.
    for (int k = 0; k <= d; ++k) {
      Segment(dc, l + k, b - 1 - k, rt - k, b - 1 - k, br(k));
      Segment(dc, rt - 1 - k, top + k, rt - 1 - k, b - k, br(k));
    }
    return;
  }

  if (shape == kRoundEnds || shape == kRoundRect) {
    // Round ends have no radius of their own, so half the shorter side is stored, held to 255
    // because the member is a BYTE.
    if (shape == kRoundEnds) m_radius = static_cast<BYTE>(std::min(std::min(GetWidth(), GetHeight()) / 2, 255));
    // The frame width comes off the outer radius so that the face's corners follow the inside of
    // the frame.
    const int R = std::min({std::max(static_cast<int>(m_radius) - m_frameWidth, 0), Half(W), Half(H)});
    const int d = std::clamp(std::min({depth, Half(W), Half(H)}), 0, maxRing);
    {
      // The braces end before the rings begin, so the pen and brush are put back and deleted by
      // then.
      PenBrush pb(dc, CreatePen(PS_SOLID, 1, m_faceColor), CreateSolidBrush(m_faceColor));
      RoundRect(dc, l, top, rt, b, 2 * R, 2 * R);
    }
    velkordraw::rings::Key key = RingKey(1, {W, H, R, d, m_smooth});
    bool keyed = true;
    // The recorded writes contain these colours, so each must be in the key. The pressed state
    // needs no value of its own, as tl and br already reflect it. If Add refuses a colour, the
    // drawing goes without a plan.
    for (int k = 0; k <= d && keyed; ++k) keyed = key.Add(tl(k)) && key.Add(br(k));
    DrawRings(s, key, keyed, l, top, [&](velkordraw::rings::Recorder* record) {
      for (int k = 0; k <= d; ++k) {
        const COLORREF c = tl(k);
        const int rr = R - k;
        // Ring k starts k pixels in and has radius R - k, so its arc meets the straight part at R
        // for each ring. With R = 6, ring 2 has radius 4 and 2 + 4 is again 6. Once the radius is
        // used up, the sides run on and meet in a square corner.
        if (rr > 0) {
          Segment(dc, l + R, top + k, rt - R, top + k, c, record);
          Segment(dc, l + k, top + R, l + k, b - R, c, record);
        } else {
          Segment(dc, l + k, top + k, rt - k, top + k, c, record);
          Segment(dc, l + k, top + k, l + k, b - k, c, record);
        }
        if (rr >= 1) {
          const velkordraw::shading::Corner& corner = velkordraw::shading::RecentQuarterCircle(rr);
          const ArcPen pen = arcPen(k, k ? tl(k - 1) : 0);
          PlotArc(s, corner, l + k, top + R - 1, 1, -1, false, c, nullptr, pen, false, record);
          // The upper right corner lies between an upper left side and a lower right one, so its
          // points go from one ring colour towards the other. The upper left corner lies between
          // equal sides and needs no ramp.
          velkordraw::shading::DoubleShadedColors(static_cast<int>(corner.points.size()), c, br(k), ramp.first);
          PlotArc(s, corner, rt - 1 - k, top + R - 1, -1, -1, false, c, &ramp.first, pen, false, record);
        }
      }
      for (int k = 0; k <= d; ++k) {
        const COLORREF c = br(k);
        const int rr = R - k;
        if (rr > 0) {
          Segment(dc, l + R, b - 1 - k, rt - R, b - 1 - k, c, record);
          Segment(dc, rt - 1 - k, top + R, rt - 1 - k, b - R, c, record);
        } else {
          Segment(dc, l + k, b - 1 - k, rt - k, b - 1 - k, c, record);
          Segment(dc, rt - 1 - k, top + k, rt - 1 - k, b - k, c, record);
        }
        if (rr >= 1) {
          const velkordraw::shading::Corner& corner = velkordraw::shading::RecentQuarterCircle(rr);
          const ArcPen pen = arcPen(k, k ? br(k - 1) : 0);
          PlotArc(s, corner, rt - R, b - 1 - k, 1, -1, true, c, nullptr, pen, false, record);
          // The ramp for the lower left corner runs from the lower right colour towards the upper
          // left one, the reverse of the corner above.
          velkordraw::shading::DoubleShadedColors(static_cast<int>(corner.points.size()), c, tl(k), ramp.first);
          PlotArc(s, corner, l + k, b - R, 1, 1, false, c, &ramp.first, pen, false, record);
        }
      }
    });
    return;
  }

  // Ellipse.
  const int a0 = Half(W), b0 = Half(H);
  // An ellipse has at least rings 0 and 1, however small it is. For 40 by 14 the half axes are 20
  // and 7, so a depth of 3 comes down to 2.
  const int d = std::clamp(std::min({depth, a0 - 5, b0 - 5}), 1, maxRing);
  {
    PenBrush pb(dc, CreatePen(PS_SOLID, 1, m_faceColor), CreateSolidBrush(m_faceColor));
    // Stays a pixel inside r and leaves the outermost pixels to ring 0, which blends with the
    // surface when the drawing is smooth.
    Ellipse(dc, l + 1, top + 1, rt - 1, b - 1);
  }
  velkordraw::rings::Key key = RingKey(2, {W, H, d, m_smooth});
  bool keyed = true;
  for (int k = 0; k <= d && keyed; ++k) keyed = key.Add(tl(k)) && key.Add(br(k)) && key.Add(t.mid[k]);
  DrawRings(s, key, keyed, l, top, [&](velkordraw::rings::Recorder* record) {
    // The rings' corners, worked out once for both halves.
    std::vector<velkordraw::shading::CornerPoints> rings;
    rings.reserve(static_cast<std::size_t>(d) + 1);
    for (int k = 0; k <= d; ++k) rings.push_back(velkordraw::shading::SharedQuarterEllipse(a0 - k, b0 - k));
    for (int k = 0; k <= d; ++k) {
      const velkordraw::shading::Corner& corner = *rings[static_cast<std::size_t>(k)];
      if (corner.points.empty()) continue;
      const COLORREF c = tl(k);
      // The ramp gets shorter on inner rings: for d = 2 the steps are 10, 7 and 4.
      const int steps = 3 * (d - k) + 4;
      const ArcPen pen = arcPen(k, k ? tl(k - 1) : 0);
      PlotArc(s, corner, l + k, top + b0 - 1, 1, -1, false, c, nullptr, pen, false, record);
      velkordraw::shading::DoubleShadedColorsEx(corner.points, steps, c, t.mid[k], ramp.first);
      PlotArc(s, corner, rt - 1 - k, top + b0 - 1, -1, -1, false, c, &ramp.first, pen, false, record);
    }
    for (int k = 0; k <= d; ++k) {
      const velkordraw::shading::Corner& corner = *rings[static_cast<std::size_t>(k)];
      if (corner.points.empty()) continue;
      const COLORREF c = br(k);
      const int steps = 3 * (d - k) + 4;
      const ArcPen pen = arcPen(k, k ? br(k - 1) : 0);
      // The lower right quarter uses half the steps and grades towards the middle colour. It is
      // also the one arc of the face that blends graded points which still have the ring's own
      // colour.
      velkordraw::shading::DoubleShadedColorsEx(corner.points, steps / 2, c, t.mid[k], ramp.first);
      PlotArc(s, corner, rt - 1 - k, top + b0, -1, 1, false, c, &ramp.first, pen, true, record);
      // The lower left quarter grades towards the upper left colour.
      velkordraw::shading::DoubleShadedColorsEx(corner.points, steps, c, tl(k), ramp.second);
      PlotArc(s, corner, l + k, top + b0, 1, 1, false, c, &ramp.second, pen, false, record);
    }
  });
}

int CObjXDraw::DrawNeonFrameTopLeft(CDibDC* s, const RECT* r, COLORREF light, COLORREF dark, int width) {
  velkordraw::shading::PrepareNeonFrameEdge(SharedTables(), light, dark, width);
  DrawFrameSide(s, r, width, true, 0);
  return 1;
}

// The two colours are ignored: the ramp is the one DrawNeonFrameTopLeft left in the shared tables.
// That call has to come first, with the same width and nothing refilling the ramp in between.
int CObjXDraw::DrawNeonFrameBottomRight(CDibDC* s, const RECT* r, COLORREF, COLORREF, int width) {
  DrawFrameSide(s, r, width, false, 0);
  return 1;
}

int CObjXDraw::DrawRaisedFrameTopLeft(CDibDC* s, const RECT* r, COLORREF light, COLORREF dark, int width) {
  velkordraw::shading::PrepareRaisedFrameEdge(SharedTables(), light, dark, width);
  DrawFrameSide(s, r, width, true, 1);
  return 1;
}

int CObjXDraw::DrawRaisedFrameBottomRight(CDibDC* s, const RECT* r, COLORREF light, COLORREF dark, int width) {
  // Light and dark change places, so the lower right half is the reverse of the upper left one.
  // Each raised half prepares its own ramp and does not depend on the other.
  velkordraw::shading::PrepareRaisedFrameEdge(SharedTables(), dark, light, width);
  DrawFrameSide(s, r, width, false, 1);
  return 1;
}

void CObjXDraw::DrawFrameSide(CDibDC* s, const RECT* r, int width, bool topLeft, int graded) {
  switch (Shape()) {
    case kRectangle:
    case kRoundRect: DrawFrameTopLeft(s, r, width, m_radius, graded, topLeft); break;
    case kRoundEnds:
      // Round ends take their radius from the rectangle being framed, held to what a BYTE can
      // store.
      m_radius = static_cast<BYTE>(std::min(std::min(r->right - r->left, r->bottom - r->top) / 2, 255));
      DrawFrameTopLeft(s, r, width, m_radius, graded, topLeft);
      break;
    case kEllipse: DrawFrameEx(s, r, width, graded, topLeft); break;
    default: break;
  }
}

// Lays either half of the frame, as topLeft says: the upper and left sides with their corners, or
// the lower and right ones.
void CObjXDraw::DrawFrameTopLeft(CDibDC* s, const RECT* r, int w, int radius, int graded, bool topLeft) {
  HDC dc = s->GetHDC();
  if (!dc) return;
  Tables& t = SharedTables();
  const int W = r->right - r->left, H = r->bottom - r->top;
  // Rings 0 to wp are one more than the width. The last one falls on the outermost pixels of the
  // face's rectangle, so the face drawn afterwards joins on without a gap.
  const int wp = std::clamp(std::min({w, Half(W), Half(H)}), 0, velkordraw::shading::kFrameRamp - 2);
  const int R = std::max(std::min({radius, Half(W), Half(H)}), 0);
  const BYTE shape = Shape();
  const int l = r->left, top = r->top, rt = r->right, b = r->bottom;
  CornerRamps ramp;
  // A square frame is straight sides alone, laid as they come.
  velkordraw::rings::Key key = RingKey(3, {W, H, wp, R, shape, graded, topLeft, m_smooth});
  bool keyed = shape != kRectangle;
  for (int k = 0; k <= wp && keyed; ++k) keyed = key.Add(t.frame[k]);
  DrawRings(s, key, keyed, l, top, [&](velkordraw::rings::Recorder* record) {
    for (int k = 0; k <= wp; ++k) {
      const COLORREF c = t.frame[k];
      const int rr = std::max(R - k, 0);
      // Where the straight side starts and ends. It is R while the ring still has a rounded corner
      // and k after that: for R = 2, ring 5 starts at 5.
      const int m = shape == kRectangle ? k : std::max(R, k);
      if (topLeft) {
        Segment(dc, l + m, top + k, rt - m, top + k, c, record);
        Segment(dc, l + k, top + m, l + k, b - m, c, record);
      } else {
        Segment(dc, l + m, b - 1 - k, rt - m, b - 1 - k, c, record);
        Segment(dc, rt - 1 - k, top + m, rt - 1 - k, b - m, c, record);
      }
      if (shape == kRectangle) continue;
      const velkordraw::shading::Corner& corner = velkordraw::shading::RecentQuarterCircle(rr);
      const ArcPen pen{m_smooth && k == 0, m_smooth != 0 && k > 0, k ? t.frame[k - 1] : 0};
      // Places the arc's starting row or column next to the end of the straight side; once k
      // exceeds R - 1 it moves inwards with the ring.
      const int M = std::max(R - 1, k);
      // Grades towards the colour of the ring opposite within the frame. With wp = 4, rings 0 to 3
      // are paired with 3 to 0, and ring 4 gives -1, which is taken as 0.
      const int gi = wp - k - 1;
      const std::vector<COLORREF>* g = nullptr;
      if (graded) {
        velkordraw::shading::DoubleShadedColors(static_cast<int>(corner.points.size()), c, t.frame[gi >= 0 ? gi : 0],
                                                ramp.first);
        g = &ramp.first;
      }
      // The corner between two sides of the same half has one colour, and the corner where the
      // half meets the other one is graded. Without graded both have the ring's colour.
      if (topLeft) {
        PlotArc(s, corner, l + k, top + M, 1, -1, false, c, nullptr, pen, false, record);
        PlotArc(s, corner, rt - 1 - k, top + M, -1, -1, false, c, g, pen, false, record);
      } else {
        PlotArc(s, corner, rt - 1 - k, b - 1 - M, -1, 1, false, c, nullptr, pen, false, record);
        PlotArc(s, corner, l + k, b - 1 - M, 1, 1, false, c, g, pen, false, record);
      }
    }
  });
}

void CObjXDraw::DrawFrameEx(CDibDC* s, const RECT* r, int w, int graded, bool topLeft) {
  Tables& t = SharedTables();
  const int W = r->right - r->left, H = r->bottom - r->top;
  const int l = r->left, top = r->top, rt = r->right;
  // Limits the rings to the ramps but not to the size of the ellipse; rings too far in for it are
  // skipped in the loop.
  w = std::clamp(w, 0, velkordraw::shading::kFrameRamp - 2);
  CornerRamps ramp;
  velkordraw::rings::Key key = RingKey(4, {W, H, w, graded, topLeft, m_smooth});
  bool keyed = true;
  // The middle colours are read only for a graded frame, so they enter the key only then.
  for (int k = 0; k <= w && keyed; ++k) keyed = key.Add(t.frame[k]) && (!graded || key.Add(t.frameMid[k]));
  DrawRings(s, key, keyed, l, top, [&](velkordraw::rings::Recorder* record) {
    for (int k = 0; k <= w; ++k) {
      const velkordraw::shading::Corner& corner = velkordraw::shading::RecentQuarterEllipse(Half(W) - k, Half(H) - k);
      if (corner.points.empty()) continue;  // the ring has no ellipse left
      const COLORREF c = t.frame[k];
      // For w = 3 the steps are 16, 12, 8 and 4 from the outside in; the lower right quarter takes
      // half of each.
      const int steps = 4 * (w - k) + 4;
      const ArcPen pen{m_smooth && k == 0, m_smooth != 0 && k > 0, k ? t.frame[k - 1] : 0};
      // The ramps are worked out only for a graded frame.
      if (topLeft) {
        PlotArc(s, corner, l + k, top + Half(H) - 1, 1, -1, false, c, nullptr, pen, false, record);
        if (graded) velkordraw::shading::DoubleShadedColorsEx(corner.points, steps, c, t.frameMid[k], ramp.first);
        PlotArc(s, corner, rt - 1 - k, top + Half(H) - 1, -1, -1, false, c, graded ? &ramp.first : nullptr, pen, false,
                record);
      } else {
        if (graded) velkordraw::shading::DoubleShadedColorsEx(corner.points, steps / 2, c, t.frameMid[k], ramp.first);
        PlotArc(s, corner, rt - 1 - k, top + Half(H), -1, 1, false, c, graded ? &ramp.first : nullptr, pen, true,
                record);
        // Pairs the ring with its opposite in the frame: for w = 3, ring 0 grades towards the
        // colour of ring 3 and ring 1 towards that of ring 2.
        if (graded) velkordraw::shading::DoubleShadedColorsEx(corner.points, steps, c, t.frame[w - k], ramp.second);
        PlotArc(s, corner, l + k, top + Half(H), 1, 1, false, c, graded ? &ramp.second : nullptr, pen, false, record);
      }
    }
  });
}
