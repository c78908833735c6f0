/*
 * Holds the base control's drawing sequence, the shared geometry, colour, text and picture
 * helpers, and the button, gauge, slider, border and video controls built on them. OnDraw works
 * from back to front: shadow, background, frame and face, the PaintKind and PaintImages steps,
 * text, then marks. Derived controls mostly change those steps and take their geometry from
 * FaceRect and the state. When a look is set, it takes over the body, the text and the gauge
 * indicator, and the shadow step is skipped. Painters put back the font, colours and clip region
 * they change.
 */
#include "qvobjdraw/objdraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "qvgdi/gdi.h"
#include "qvimageres/imageres.h"
#include "qvcore/logfont.h"

namespace qv::objdraw {
namespace {

// A COLORREF keeps red in the low byte, so i is 0 for red, 1 for green and 2 for blue.
int Channel(COLORREF c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFF); }

int ClampContrast(int contrast) { return std::clamp(contrast, 0, 100); }

// Coordinates far outside any page are held where the raster's arithmetic
// stays exact.
LONG Hold(std::int64_t v) { return static_cast<LONG>(std::clamp<std::int64_t>(v, -(1 << 27), 1 << 27)); }

// Takes d as 64-bit so that adding it to a coordinate cannot overflow. When the sides would cross,
// the result collapses to zero size instead of turning inside out: a width of 10 inset by 6
// becomes left 6, right 6.
RECT Inset(const RECT& r, std::int64_t d) {
  RECT out{Hold(r.left + d), Hold(r.top + d), Hold(r.right - d), Hold(r.bottom - d)};
  if (out.right < out.left) out.right = out.left;
  if (out.bottom < out.top) out.bottom = out.top;
  return out;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that do not meet give all zeros, so callers need only test for empty.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (Empty(r)) return RECT{0, 0, 0, 0};
  return r;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  if (Empty(r)) return;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A shape over a rectangle.
qv::gdi::Shape ShapeOver(const RECT& r, int shape, int radius) {
  using qv::gdi::Shape;
  const int w = r.right - r.left, h = r.bottom - r.top;
  switch (shape) {
    case 1: return Shape::Ellipse(r.left, r.top, r.right, r.bottom);
    case 2: {
      // The corner diameter is the whole shorter side, which makes the short ends full half
      // circles.
      const int d = std::min(w, h);
      return Shape::RoundRect(r.left, r.top, r.right, r.bottom, d, d);
    }
    case 3: {
      // The radius is held to half the shorter side and doubled, because RoundRect takes the width
      // and height of the corner ellipse. A 40 by 20 rectangle with radius 15 uses 10, so d is 20.
      // A negative radius, as a thick frame can produce for the face, gives square corners.
      const int d = std::clamp(radius, 0, std::max(0, std::min(w, h) / 2)) * 2;
      return d > 0 ? Shape::RoundRect(r.left, r.top, r.right, r.bottom, d, d)
                   : Shape::Rect(r.left, r.top, r.right, r.bottom);
    }
    default: return Shape::Rect(r.left, r.top, r.right, r.bottom);
  }
}

// Rings [0, count) inside a rectangle, light on the top and left sides and
// dark on the bottom and right sides (the top-right and bottom-left corner
// pixels of a ring are dark).
void PaintBevelRings(HDC dc, const RECT& outer, int count, COLORREF light, COLORREF dark) {
  for (int i = 0; i < count; ++i) {
    const RECT r = Inset(outer, i);
    // Rings shrink by one pixel a side, so a count far beyond the rectangle's size ends here.
    // Passing the two colours swapped makes the edge look sunken.
    if (Empty(r)) return;
    Fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, light);
    Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
    Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
  }
}

// Saves the drawing state of a context and puts it back.
class SavedContext {
 public:
  // Covers font, text colour, background colour and background mode. Pen, brush and clip region
  // are not saved, so code that changes those must restore them itself.
  explicit SavedContext(HDC dc)
      : m_dc(dc),
        m_font(GetCurrentObject(dc, qv::gdi::ObjectKind::Font)),
        m_text(GetTextColor(dc)),
        m_bk(GetBkColor(dc)),
        m_mode(GetBkMode(dc)) {}
  ~SavedContext() {
    SelectObject(m_dc, m_font);
    SetTextColor(m_dc, m_text);
    SetBkColor(m_dc, m_bk);
    SetBkMode(m_dc, m_mode);
  }
  // A copy would restore the same context a second time.
  SavedContext(const SavedContext&) = delete;
  SavedContext& operator=(const SavedContext&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_font;
  COLORREF m_text, m_bk;
  int m_mode;
};

// Draws text in a font into a rectangle with DrawText's flags; the font is
// made for the call.
void DrawFontText(HDC dc, const LOGFONTA& lf, const std::string& text, RECT area, UINT format, COLORREF colour) {
  // Leaves the text colour changed, so callers hold a SavedContext around it. The rectangle is a
  // copy because DrawTextA takes it as writable.
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, colour);
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &area, format);
  SelectObject(dc, old);
  DeleteObject(font);
}

SIZE TextSize(HDC dc, const LOGFONTA& lf, const std::string& text) {
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  // Stays zero if the measuring call fails without writing a size.
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  DeleteObject(font);
  return size;
}

LOGFONTA MarkFont() {
  LOGFONTA lf{};
  // A negative height asks for the character height, not the cell height.
  lf.lfHeight = -9;
  lf.lfWeight = FW_NORMAL;
  qv::SetFaceName(lf, qv::kDefaultFaceName);
  return lf;
}

}  // namespace

// Moves each channel towards 255 by contrast percent, rounding down the step: 100 at 50 becomes
// 100 + 77 = 177. Contrast 0 keeps the colour and 100 gives white.
COLORREF LightShade(COLORREF colour, int contrast) {
  const int p = ClampContrast(contrast);
  auto ch = [&](int i) { return Channel(colour, i) + (255 - Channel(colour, i)) * p / 100; };
  return RGB(ch(0), ch(1), ch(2));
}

// Scales each channel towards 0: 100 at contrast 50 becomes 50, and contrast 100 gives black.
COLORREF DarkShade(COLORREF colour, int contrast) {
  const int p = ClampContrast(contrast);
  auto ch = [&](int i) { return Channel(colour, i) * (100 - p) / 100; };
  return RGB(ch(0), ch(1), ch(2));
}

}  // namespace qv::objdraw

using namespace qv::objdraw;

// ---- states -------------------------------------------------------------------------

CDrawLook::~CDrawLook() = default;

CDrawState::~CDrawState() = default;

// Gives a usable font from the start, so text can be drawn before SetFont is called.
CDrawStateText::CDrawStateText() : m_font{} {
  m_font.lfHeight = -12;
  m_font.lfWeight = FW_NORMAL;
  qv::SetFaceName(m_font, qv::kDefaultFaceName);
}
CDrawStateText::~CDrawStateText() = default;

void CDrawStateText::SetFont(const LOGFONTA* font) {
  // Null keeps the current font.
  if (font) m_font = *font;
}

CDrawStateImage::~CDrawStateImage() = default;

// Paints the picture unscaled from the top left of its position, cutting off what does not fit.
// The optional limit narrows the visible part without moving the picture, which is how a gauge
// shows its indicator picture through the bar.
void CDrawStateImage::Paint(HDC dc, const RECT* limit) const {
  if (!dc || !m_image || !m_image->HasImage()) return;
  const qv::image::Image& image = m_image->GetImage();
  const RECT& r = m_position;
  if (Empty(r)) return;
  const RECT allowed = limit ? Intersect(*limit, r) : r;
  const int w = std::min<std::int64_t>(image.Width(), static_cast<std::int64_t>(r.right) - r.left);
  const int h = std::min<std::int64_t>(image.Height(), static_cast<std::int64_t>(r.bottom) - r.top);
  // Drops the top byte, since the RGB values compared with the key have it clear.
  const COLORREF key = m_transparent & 0xFFFFFF;
  // A picture of one bit per pixel shows in the state's two colours (those
  // of the graphic page's palette), as the compiled panel shows it: its first
  // colour (the drawing) in the foreground colour, the other in the
  // background colour; a colour keyed transparent ("T") leaves the face
  // showing.
  const bool twoColour = image.BitsPerPixel() == 1 && image.HasPalette() &&
                         image.Indices().size() == static_cast<size_t>(image.Width()) * image.Height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      qv::image::Rgba p = image.Pixel(x, y);
      if (twoColour) {
        // The size test above ensures one index per pixel, so this row-by-row lookup stays in
        // range.
        const bool fore = image.Indices()[static_cast<size_t>(y) * image.Width() + x] == 0;
        if ((fore ? m_foreFlag : m_backFlag) & 2) continue;
        const COLORREF chosen = fore ? m_fore : m_back;
        // The chosen colour is opaque, so it skips the blending below but still passes the key
        // test, which therefore compares the replaced colour.
        p = qv::image::Rgba{GetRValue(chosen), GetGValue(chosen), GetBValue(chosen), 255};
      }
      const COLORREF c = RGB(p.r, p.g, p.b);
      if (m_transparentFlag == 2 && c == key) continue;
      if (p.a == 0) continue;
      const int dx = r.left + x, dy = r.top + y;
      if (dx < allowed.left || dx >= allowed.right || dy < allowed.top || dy >= allowed.bottom) continue;
      if (p.a == 255) {
        SetPixel(dc, dx, dy, c);
        continue;
      }
      const COLORREF under = GetPixel(dc, dx, dy);
      // No colour can be read here, for instance outside the clip region, so there is nothing to
      // blend with.
      if (under == CLR_INVALID) continue;
      // Weights the picture by its alpha and the context by the rest: 200 over 100 at alpha 128
      // gives (25600 + 12700) / 255 = 150.
      auto mix = [&](int a, int b) { return (a * p.a + b * (255 - p.a)) / 255; };
      SetPixel(dc, dx, dy, RGB(mix(p.r, GetRValue(under)), mix(p.g, GetGValue(under)), mix(p.b, GetBValue(under))));
    }
  }
}

CDrawButtonState::~CDrawButtonState() = default;
CDrawGaugeStateBase::~CDrawGaugeStateBase() = default;
CDrawAnalogGaugeState::~CDrawAnalogGaugeState() = default;
CDrawSliderState::~CDrawSliderState() = default;

// ---- the control ----------------------------------------------------------------------

CDrawControl::CDrawControl(std::unique_ptr<CDrawState> state) : m_state(std::move(state)) {
  // The other methods use m_state without a null test, so a state must exist from construction on.
  if (!m_state) m_state = std::make_unique<CDrawState>();
}
CDrawControl::~CDrawControl() = default;

// The stored position may have its sides swapped: left 50 and right 20 become 20 and 50. Geometry
// should start from this rectangle, not from m_position.
RECT CDrawControl::NormalPosition() const {
  return RECT{std::min(m_position.left, m_position.right), std::min(m_position.top, m_position.bottom),
              std::max(m_position.left, m_position.right), std::max(m_position.top, m_position.bottom)};
}

// Insets by the frame width whether or not the frame has a colour, so an uncoloured frame still
// takes up room.
RECT CDrawControl::FaceRect() const { return Inset(NormalPosition(), m_state->GetFrame()); }

// The bevel counts in styles 1 and 2 alone. A control from 0,0 to 100,40 with frame 2 and depth 3
// has its face at 2,2 to 98,38 and its content at 5,5 to 95,35.
RECT CDrawControl::ContentRect() const {
  const unsigned style = m_state->GetStyle();
  return Inset(FaceRect(), style == 1 || style == 2 ? m_state->GetStyleDepth() : 0);
}

void CDrawControl::PaintShadow(HDC dc) const {
  // A look paints the shadow with the body.
  if (m_look || (m_style != 2 && m_style != 3)) return;
  // The shadow has the control's own shape, moved 3 pixels right and down. The body painted later
  // covers the rest, leaving a strip on those two sides.
  RECT r = NormalPosition();
  r = RECT{Hold(r.left + 3LL), Hold(r.top + 3LL), Hold(r.right + 3LL), Hold(r.bottom + 3LL)};
  const COLORREF colour = m_style == 2 ? kShadowColour : DarkShade(m_state->GetFrameColor(), 50);
  qv::gdi::FillShape(dc, ShapeOver(r, m_shape, m_radius), nullptr, colour);
}

void CDrawControl::PaintBackground(HDC dc) const {
  if (!m_state->HasBackground() || m_state->GetBackgroundColorFlag() == kColourNone) return;
  // Fills the full rectangle whatever the shape, so with rounded or elliptical shapes this colour
  // shows in the corners.
  Fill(dc, NormalPosition(), m_state->GetBackgroundColor());
}

void CDrawControl::PaintFrameAndFace(HDC dc) const {
  if (m_look) {
    m_look->PaintBody(dc, *this);
    return;
  }
  const CDrawState& s = *m_state;
  const RECT outer = NormalPosition();
  const RECT face = FaceRect();
  // Capped before the cast so the unsigned width fits an int and can be subtracted from the
  // radius.
  const int frame = static_cast<int>(std::min<unsigned>(s.GetFrame(), 1u << 20));
  if (frame > 0 && s.GetFrameColorFlag() != kColourNone) {
    // The ring: the outer shape less the face's.
    const qv::gdi::Shape inner = ShapeOver(face, m_shape, m_radius - frame);
    // With an empty face there is nothing to cut out, and the frame fills the whole outer shape.
    // The inner radius is smaller by the frame width, so radius 12 with frame 4 gives the face
    // radius 8 and the ring keeps an even width at the corners.
    qv::gdi::FillShape(dc, ShapeOver(outer, m_shape, m_radius), Empty(face) ? nullptr : &inner, s.GetFrameColor());
    // Bevel rings are rectangular, so they are painted for shape 0 alone. Style 1 lights the top
    // and left sides, and style 2 swaps the colours.
    if (m_shape == 0 && (s.GetFrameStyle() == 1 || s.GetFrameStyle() == 2)) {
      const int contrast = static_cast<int>(std::min(s.GetFrameStyleContrast(), 100u));
      const COLORREF light = LightShade(s.GetFrameColor(), contrast);
      const COLORREF dark = DarkShade(s.GetFrameColor(), contrast);
      if (s.GetFrameStyle() == 1)
        PaintBevelRings(dc, outer, frame, light, dark);
      else
        PaintBevelRings(dc, outer, frame, dark, light);
    }
  }
  // Without a face colour the face bevel is left out too, since its shades come from that colour.
  if (Empty(face) || s.GetFaceColorFlag() == kColourNone) return;
  qv::gdi::FillShape(dc, ShapeOver(face, m_shape, m_radius - frame), nullptr, s.GetFaceColor());
  if (m_shape == 0 && (s.GetStyle() == 1 || s.GetStyle() == 2)) {
    const int depth = static_cast<int>(std::min(s.GetStyleDepth(), 1u << 20));
    const int contrast = static_cast<int>(std::min(s.GetStyleContrast(), 100u));
    const COLORREF light = LightShade(s.GetFaceColor(), contrast);
    const COLORREF dark = DarkShade(s.GetFaceColor(), contrast);
    if (s.GetStyle() == 1)
      PaintBevelRings(dc, face, depth, light, dark);
    else
      PaintBevelRings(dc, face, depth, dark, light);
  }
}

// Uses area to place the text and clip to bound the painted pixels; the two may differ, as in
// OnDraw, where text is placed by the outer rectangle and cut at the frame. Margin applies to the
// outer rows and columns.
void CDrawControl::PaintText(HDC dc, const CDrawStateText& text, const RECT& area, const RECT& clip, int margin) const {
  if (text.GetText().empty() || text.GetTextColorFlag() == kColourNone || Empty(area) || Empty(clip)) return;
  SavedContext saved(dc);
  SetBkMode(dc, TRANSPARENT);
  LOGFONTA lf = text.GetFont();
  const std::string& s = text.GetText();
  const std::int64_t width = static_cast<std::int64_t>(area.right) - area.left;
  const std::int64_t height = static_cast<std::int64_t>(area.bottom) - area.top;
  if (text.GetTextToFit()) {
    // Steps the height one unit towards zero until the text, measured as a single line, fits
    // between the margins, or the size reaches 1. With width 100 and margin 8 the limit is 84. The
    // change is made to a copy, so the stored font keeps its size.
    while (std::abs(lf.lfHeight) > 1 && TextSize(dc, lf, s).cx > width - 2 * margin)
      lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
  }
  const int sector = std::clamp(text.GetTextSector(), 0, 8);
  // Sectors count row by row from the top left: sector 5 is column 2, row 1, so right and middle.
  const int column = sector % 3, row = sector / 3;
  const bool wrapped = text.GetWordWrapped() != 0;
  // The block of lines is measured, then placed by its sector: against the
  // margin in the outer rows and columns, centred in the middle ones.
  RECT block{0, 0, Hold(width - (wrapped ? 2 * margin : 0)), Hold(height)};
  {
    // DT_CALCRECT resizes the block to the text and draws nothing. Measuring must use the same
    // font and wrapping as the drawing below, or the placement would be off.
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextA(dc, s.data(), static_cast<int>(s.size()), &block,
              DT_CALCRECT | DT_NOPREFIX | DT_CENTER | (wrapped ? UINT{DT_WORDBREAK} : 0u));
    SelectObject(dc, old);
    DeleteObject(font);
  }
  const std::int64_t tw = static_cast<std::int64_t>(block.right) - block.left;
  const std::int64_t th = static_cast<std::int64_t>(block.bottom) - block.top;
  // For an area from 0 to 100, text 40 wide and margin 8, the left edge is 8, 30 or 52 for columns
  // 0, 1 and 2.
  std::int64_t left = column == 0   ? area.left + static_cast<std::int64_t>(margin)
                      : column == 1 ? area.left + (width - tw) / 2
                                    : area.right - tw - margin;
  std::int64_t top = row == 0   ? area.top + static_cast<std::int64_t>(margin)
                     : row == 1 ? area.top + (height - th) / 2
                                : area.bottom - th - margin;
  // A block taller than the area starts at its top, so the first line stays visible and the
  // overflow falls below.
  top = std::max<std::int64_t>(top, area.top);
  RECT box{Hold(left), Hold(top), Hold(left + tw), Hold(top + th)};
  UINT align = column == 0 ? UINT{DT_LEFT} : column == 1 ? UINT{DT_CENTER} : UINT{DT_RIGHT};
  // A text wider than the object starts at the margin instead of losing
  // its beginning on the left.
  if (area.left - static_cast<std::int64_t>(margin) > box.left && column != 0 && s.size() > 1) {
    // With an area from 0 to 100 and margin 8, centred text 140 wide would start at -20, past -8,
    // so it moves to 8. Text 110 wide starts at -5 and stays centred. A single character is never
    // moved.
    box.left = Hold(area.left + static_cast<std::int64_t>(margin));
    box.right = Hold(area.right - static_cast<std::int64_t>(margin));
    align = DT_LEFT;
  }
  // DT_NOCLIP lets text run past the box, which can be narrower than the text after the move
  // above. The clip region does the cutting instead.
  const UINT format = DT_NOPREFIX | DT_NOCLIP | align | (wrapped ? UINT{DT_WORDBREAK} : 0u);
  // Clip regions are in device pixels.
  POINT corners[2] = {{clip.left, clip.top}, {clip.right, clip.bottom}};
  LPtoDP(dc, corners, 2);
  HRGN region = CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  HRGN previous = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn copies into an existing region, hence the empty one made first, and returns 1 when
  // the context had a clip.
  const bool hadClip = GetClipRgn(dc, previous) == 1;
  // Intersecting keeps any clip the caller has set in force.
  ExtSelectClipRgn(dc, region, RGN_AND);
  auto at = [&](int dx, int dy) {
    return RECT{Hold(box.left + static_cast<std::int64_t>(dx)), Hold(box.top + static_cast<std::int64_t>(dy)),
                Hold(box.right + static_cast<std::int64_t>(dx)), Hold(box.bottom + static_cast<std::int64_t>(dy))};
  };
  // Drawn from back to front: the shade one pixel down and right, the fringe, then the text itself
  // over both.
  if (text.GetTextStyle() != 0)
    DrawFontText(dc, lf, s, at(1, 1), format, DarkShade(text.GetTextColor(), text.GetTextContrast()));
  // The fringe is four copies moved one pixel to each side. A larger fringe value does not make it
  // wider.
  if (text.GetFringe() > 0) {
    static const int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& o : kOffsets) DrawFontText(dc, lf, s, at(o[0], o[1]), format, text.GetFringeColor());
  }
  DrawFontText(dc, lf, s, box, format, text.GetTextColor());
  // Null removes the clip when there was none before. The context keeps its own copy of a selected
  // region, so both can be deleted afterwards.
  SelectClipRgn(dc, hadClip ? previous : nullptr);
  DeleteObject(previous);
  DeleteObject(region);
}

// Paints labels and the focus outline over the finished control; the controls that replace OnDraw
// call it last as well.
void CDrawControl::PaintMarks(HDC dc) const {
  const RECT p = NormalPosition();
  SavedContext saved(dc);
  SetBkMode(dc, TRANSPARENT);
  const LOGFONTA lf = MarkFont();
  // The join label sits in the top left corner and the group label in the bottom left. The box is
  // the text size plus one pixel on each side, so a label 20 by 11 gets a box of 22 by 13.
  auto mark = [&](const std::string& label, bool bottom, COLORREF box, COLORREF ink) {
    const SIZE size = TextSize(dc, lf, label);
    RECT r{p.left, bottom ? Hold(p.bottom - static_cast<std::int64_t>(size.cy) - 2) : p.top,
           Hold(p.left + static_cast<std::int64_t>(size.cx) + 2), bottom ? p.bottom : Hold(p.top + size.cy + 2LL)};
    // The mark is cut to the control, so a small control shows part of the label.
    r = Intersect(r, p);
    if (Empty(r)) return;
    Fill(dc, r, box);
    RECT inner = Inset(r, 1);
    DrawFontText(dc, lf, label, inner, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX, ink);
  };
  if (m_joinDisplayed && m_join > 0) {
    // The prefix comes from JoinPrefix() and the number must be above zero. Box and ink colours
    // tell joins with an action from those without.
    const std::string label = JoinPrefix() + std::to_string(m_join);
    if (m_joinHasAction)
      mark(label, false, kJoinMarkColour, RGB(0, 0, 0));
    else
      mark(label, false, kNoActionColour, RGB(255, 255, 255));
  }
  if (m_groupDisplayed && m_group > 0) mark("G" + std::to_string(m_group), true, kGroupMarkColour, RGB(255, 255, 255));
  if (m_defaultFocus) {
    // Painted after the labels, so the outline stays unbroken where they touch the edge.
    Fill(dc, RECT{p.left, p.top, p.right, p.top + 1}, kFocusColour);
    Fill(dc, RECT{p.left, p.bottom - 1, p.right, p.bottom}, kFocusColour);
    Fill(dc, RECT{p.left, p.top, p.left + 1, p.bottom}, kFocusColour);
    Fill(dc, RECT{p.right - 1, p.top, p.right, p.bottom}, kFocusColour);
  }
}

// Returns 0 without painting when there is no context or the rectangle is empty, otherwise 1. The
// order of the steps matters, because each one covers what came before.
int CDrawControl::OnDraw(HDC dc) {
  if (!dc || Empty(NormalPosition())) return 0;
  PaintShadow(dc);
  PaintBackground(dc);
  PaintFrameAndFace(dc);
  PaintKind(dc);
  PaintImages(dc);
  // The text is kept a margin off the edge (the frame, at least 8 pixels)
  // and shows inside the frame, over the bevel, as the runtime draws it.
  if (const CDrawStateText* text = Text()) {
    if (m_look)
      m_look->PaintText(dc, *this, *text);
    else
      PaintText(dc, *text, NormalPosition(), FaceRect(),
                std::max<int>(8, static_cast<int>(std::min<unsigned>(m_state->GetFrame(), 1u << 20))));
  }
  PaintMarks(dc);
  return 1;
}

// ---- push button ----------------------------------------------------------------------

CDrawButton::CDrawButton(int showActive, std::unique_ptr<CDrawButtonState> state)
    : CDrawControl(state ? std::move(state) : std::make_unique<CDrawButtonState>()), m_showActive(showActive) {}
CDrawButton::~CDrawButton() = default;

// ---- analog gauge -----------------------------------------------------------------

CDrawAnalogGauge::CDrawAnalogGauge(std::unique_ptr<CDrawAnalogGaugeState> state)
    : CDrawControl(state ? std::move(state) : std::make_unique<CDrawAnalogGaugeState>()) {}
// The unused int tells this constructor apart from the public-style one and accepts any gauge
// state, which lets a slider pass its own. The caller must supply a state, as the base's fallback
// is not a gauge state.
CDrawAnalogGauge::CDrawAnalogGauge(std::unique_ptr<CDrawGaugeStateBase> state, int) : CDrawControl(std::move(state)) {}
CDrawAnalogGauge::~CDrawAnalogGauge() = default;

// Shows a sample level, for type 0 alone: the first half of the travel, or for signed gauges the
// quarter just past the middle. On a horizontal face from 0 to 100 that is 0 to 50 or 50 to 75.
// Other polarities measure from the far end, giving 50 to 100 or 25 to 50. Vertical gauges start
// at the bottom.
RECT CDrawAnalogGauge::IndicatorBar() const {
  const CDrawGaugeStateBase& s = Values();
  if (s.GetType() != 0) return RECT{0, 0, 0, 0};
  const RECT f = FaceRect();
  const bool horizontal = s.GetDirection() == 0;
  const int travel = horizontal ? f.right - f.left : f.bottom - f.top;
  int from = 0, to = travel / 2;  // along the travel, from the start side
  if (s.GetSigned()) {
    from = travel / 2;
    to = from + travel / 4;
  }
  const bool fromStart = s.GetPolarity() == 0;
  if (horizontal) {
    return fromStart ? RECT{f.left + from, f.top, f.left + to, f.bottom}
                     : RECT{f.right - to, f.top, f.right - from, f.bottom};
  }
  return fromStart ? RECT{f.left, f.bottom - to, f.right, f.bottom - from}
                   : RECT{f.left, f.top + from, f.right, f.top + to};
}

// Type 1 shows lines in place of a bar. With Dim 0 the line direction picks this line or the
// vertical one; any other Dim shows both.
RECT CDrawAnalogGauge::HorizontalLine() const {
  const CDrawGaugeStateBase& s = Values();
  if (s.GetType() != 1 || (s.GetDim() == 0 && s.GetLineDirection() != 0)) return RECT{0, 0, 0, 0};
  const RECT f = FaceRect();
  const int t = std::clamp(s.GetLineThickness(), 1, 1 << 20);
  const LONG top = f.top + std::max(0, (f.bottom - f.top) - t) / 2;
  return Intersect(RECT{f.left, top, f.right, Hold(static_cast<std::int64_t>(top) + t)}, f);
}

// The counterpart of HorizontalLine, shown for Dim 0 when the line direction is not 0.
RECT CDrawAnalogGauge::VerticalLine() const {
  const CDrawGaugeStateBase& s = Values();
  if (s.GetType() != 1 || (s.GetDim() == 0 && s.GetLineDirection() == 0)) return RECT{0, 0, 0, 0};
  const RECT f = FaceRect();
  const int t = std::clamp(s.GetLineThickness(), 1, 1 << 20);
  const LONG left = f.left + std::max(0, (f.right - f.left) - t) / 2;
  return Intersect(RECT{left, f.top, Hold(static_cast<std::int64_t>(left) + t), f.bottom}, f);
}

void CDrawAnalogGauge::PaintKind(HDC dc) {
  if (const CDrawLook* look = GetLook()) {
    // As the runtime draws a gauge: the face image, then the indicator
    // over it.
    Values().GetImage(0).Paint(dc);
    look->PaintIndicator(dc, *this);
    return;
  }
  PaintIndicator(dc, true);
}

void CDrawAnalogGauge::PaintIndicator(HDC dc, bool withImage) {
  const CDrawGaugeStateBase& s = Values();
  const CDrawStateImage& indicator = s.GetImage(1);
  // The type leaves either the bar or the lines non-empty, so one loop serves both kinds.
  for (const RECT& r : {IndicatorBar(), HorizontalLine(), VerticalLine()}) {
    if (Empty(r)) continue;
    if (s.GetIndicatorColorFlag() != kColourNone) Fill(dc, r, s.GetIndicatorColor());
    // The indicator image shows through the bar or line only.
    if (withImage && indicator.GetImageRes()) indicator.Paint(dc, &r);
  }
}

void CDrawAnalogGauge::PaintImages(HDC dc) {
  // Without a look the face picture goes on after the indicator. With one, PaintKind has already
  // painted it.
  if (!GetLook()) Values().GetImage(0).Paint(dc);
}

// ---- slider -------------------------------------------------------------------------

CDrawSlider::CDrawSlider(int, std::unique_ptr<CDrawSliderState> state)
    : CDrawAnalogGauge(state ? std::unique_ptr<CDrawGaugeStateBase>(std::move(state))
                             : std::unique_ptr<CDrawGaugeStateBase>(std::make_unique<CDrawSliderState>(1)),
                       0) {}
CDrawSlider::~CDrawSlider() = default;

RECT CDrawSlider::Thumb() const {
  const CDrawGaugeStateBase& s = Values();
  const RECT f = FaceRect();
  if (Empty(f)) return RECT{0, 0, 0, 0};
  const bool horizontal = s.GetDirection() == 0;
  const int travel = horizontal ? f.right - f.left : f.bottom - f.top;
  const int cross = horizontal ? f.bottom - f.top : f.right - f.left;
  // The thumb's length is a third of the cross size, at least 3 pixels. A horizontal face 100 by
  // 30 gives length 10 around level 50, so 45 to 55. As the level is half the travel, polarity
  // matters only for odd sizes: a travel of 101 gives 50 or 51.
  const int length = std::max(3, cross / 3);
  const bool fromStart = s.GetPolarity() == 0;
  RECT r;
  if (horizontal) {
    const int level = fromStart ? f.left + travel / 2 : f.right - travel / 2;
    r = RECT{level - length / 2, f.top, level - length / 2 + length, f.bottom};
  } else {
    const int level = fromStart ? f.bottom - travel / 2 : f.top + travel / 2;
    r = RECT{f.left, level - length / 2, f.right, level - length / 2 + length};
  }
  return Intersect(r, f);
}

void CDrawSlider::PaintKind(HDC dc) {
  // With a look the slider is drawn as the runtime draws it: as a gauge,
  // without a thumb of its own.
  if (GetLook()) {
    CDrawAnalogGauge::PaintKind(dc);
    return;
  }
  // The slider's second picture is its knob, so it must not be painted through the bar.
  PaintIndicator(dc, false);
  const CDrawGaugeStateBase& s = Values();
  if (s.GetImage(1).GetImageRes()) return;  // the image is the thumb
  const RECT thumb = Thumb();
  if (Empty(thumb)) return;
  // Falls back to the face colour when the frame has none.
  const COLORREF colour = s.GetFrameColorFlag() == kColourNone ? s.GetFaceColor() : s.GetFrameColor();
  Fill(dc, thumb, colour);
  PaintBevelRings(dc, thumb, 1, LightShade(colour, 50), DarkShade(colour, 50));
}

void CDrawSlider::PaintImages(HDC dc) {
  // With a look, the gauge's PaintKind has already painted the face picture.
  if (GetLook()) return;
  const CDrawGaugeStateBase& s = Values();
  s.GetImage(0).Paint(dc);
  const CDrawStateImage& knob = s.GetImage(1);
  CImageResource* image = knob.GetImageRes();
  if (!image || !image->HasImage()) return;
  const RECT thumb = Thumb();
  const int cx = (thumb.left + thumb.right) / 2, cy = (thumb.top + thumb.bottom) / 2;
  // A temporary state places the knob, leaving the position of the slider's own picture unchanged.
  CDrawStateImage centred;
  centred.SetImageRes(image);
  centred.SetTransparentColor(knob.GetTransparentColor());
  centred.SetTransparentColorFlag(knob.GetTransparentColorFlag());
  const int w = image->GetWidth(), h = image->GetHeight();
  // Centres the picture on the thumb and adds the full width back, so odd sizes lose no pixel: 15
  // wide around 50 runs from 43 to 58.
  centred.SetPosition(RECT{cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h});
  // No limit is passed, so a knob larger than the face may reach past it.
  centred.Paint(dc);
}

// ---- border ---------------------------------------------------------------------------

CDrawBorderState::~CDrawBorderState() = default;
CDrawBorder::CDrawBorder(std::unique_ptr<CDrawBorderState> state)
    : CDrawControl(state ? std::move(state) : std::make_unique<CDrawBorderState>()) {}
CDrawBorder::~CDrawBorder() = default;

// ---- video window ---------------------------------------------------------------------

CDrawVideoState::~CDrawVideoState() = default;
CDrawVideo::CDrawVideo(int showActive, std::unique_ptr<CDrawVideoState> state)
    : CDrawControl(state ? std::move(state) : std::make_unique<CDrawVideoState>()), m_showActive(showActive) {}
CDrawVideo::~CDrawVideo() = default;

int CDrawVideo::OnDraw(HDC dc) {
  if (!m_showActive) {
    // The video picture: a black face inside the frame.
    GetState()->SetFaceColor(kVideoFace);
    GetState()->SetFaceColorFlag(0);
    GetState()->CDrawState::SetStyle(0);
  }
  return CDrawControl::OnDraw(dc);
}

void CDrawVideo::PaintImages(HDC dc) {
  if (!m_showActive) return;
  const RECT face = FaceRect();
  GetState()->Paint(dc, &face);
}

// Null makes OnDraw skip the text step.
const CDrawStateText* CDrawVideo::Text() const { return m_showActive ? GetState() : nullptr; }

namespace {

// Adds delta to each channel and holds it within 0 to 255: 250, 100, 0 with 10 becomes 255, 110,
// 10. Returns 1 if the stored value changed, and 0 for null or when the channels were already at
// the limit.
int BevelStep(COLORREF* colour, int delta) {
  if (!colour) return 0;
  const COLORREF before = *colour;
  auto part = [delta](int v) { return v + delta < 0 ? 0 : v + delta > 255 ? 255 : v + delta; };
  *colour = RGB(part(GetRValue(before)), part(GetGValue(before)), part(GetBValue(before)));
  return *colour != before ? 1 : 0;
}

}  // namespace

// The sign of delta is ignored, so the colour never gets darker. The first and last arguments are
// unused; the result goes back through the pointer.
int CDrawControl::GetLiterColor(COLORREF, COLORREF* colour, int delta, int) {
  return BevelStep(colour, delta < 0 ? -delta : delta);
}

// Mirrors GetLiterColor by always stepping down, whichever sign delta has.
int CDrawControl::GetDarkerColor(COLORREF, COLORREF* colour, int delta, int) {
  return BevelStep(colour, delta < 0 ? delta : -delta);
}
