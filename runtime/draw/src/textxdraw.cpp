// The text drawer: layout by text sector, wrapping, scroll offsets, plain
// text with fringes, and the hand-over to the renderers and bitmap fonts.
#include "velkordraw/textxdraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "qvcore/codec.h"
#include "velkordraw/bitmapfont.h"
#include "velkordraw/velkordraw.h"

// A sector counts the nine places row by row, as row * 3 + column, with the columns left, centre,
// right and the rows top, middle, bottom. Sector 5 is row 1, column 2, so it gives DT_VCENTER |
// DT_RIGHT. A number outside 0 to 8 gives 0, the top left.
UINT TextSectorFormat(int sector) {
  static const UINT kFormats[9] = {0,
                                   DT_CENTER,
                                   DT_RIGHT,
                                   DT_VCENTER,
                                   DT_VCENTER | DT_CENTER,
                                   DT_VCENTER | DT_RIGHT,
                                   DT_BOTTOM,
                                   DT_BOTTOM | DT_CENTER,
                                   DT_BOTTOM | DT_RIGHT};
  return sector >= 0 && sector <= 8 ? kFormats[sector] : 0;
}

namespace {

// A missing state or a sector above 8 counts as 0, the top left. Callers split the result into a
// column (sector % 3) and a row (sector / 3).
int Sector(const CObjTextStateXData* t) {
  const int s = t ? t->GetTextSector() : 0;
  return s <= 8 ? s : 0;
}

std::string WideAsAnsi(const std::u16string& w) { return qv::Utf16ToAnsi(w).str(); }

// Everything a text's layout (its formatted lines and its rectangle) is
// worked out from, but the text itself, laid out as bytes (no padding).
struct LayoutInputs {
  // Compared byte by byte with the rest, so bytes behind the end of the face name count too. A
  // difference there costs a second kept layout, not a wrong match.
  LOGFONTA font;
  RECT position;
  std::int32_t codePage, ansiCodePage, frame, style, sector, wrapped, fringe, scrollJoin, limited, offset, pressed,
      objStyle, appearStyle;
};
// LayoutKey compares the inputs with memcmp, and padding bytes could make equal inputs differ. A
// new field needs the count of 13 raised and a line in DoDraw that fills it.
static_assert(sizeof(LayoutInputs) == sizeof(LOGFONTA) + sizeof(RECT) + 13 * sizeof(std::int32_t));

// A font made for a kept layout, deleted with it.
struct KeptFont {
  HFONT font = nullptr;
  KeptFont() = default;
  // Leaves the source without a font, so that one owner deletes it when DoDraw moves a finished
  // layout into the map.
  KeptFont(KeptFont&& o) noexcept : font(std::exchange(o.font, nullptr)) {}
  KeptFont& operator=(KeptFont&&) = delete;
  ~KeptFont() {
    if (font) DeleteObject(font);
  }
};

// A text's layout: its formatted lines (none: nothing to draw) and, when
// there are some, its rectangle and the font it is drawn in.
struct TextLayout {
  CTextXDraw::TextBuffer formatted;
  // A layout without lines is kept as well, with an empty rectangle and no font; DoDraw must test
  // this before it uses either.
  bool lines = false;
  RECT rect{};
  KeptFont font;
};

// Layouts kept across drawings, by their inputs and text: a text laid out
// again with the same inputs gets the same lines and rectangle, as long as
// the fonts the raster sees stay the same (all go when those change).
// Guarded by the drawing lock; a layout found stays where it is until the
// next look-up. Bounded in count and in the bytes of their texts (long
// texts, such as a scrolling list's, take room by their length).
constexpr std::size_t kLayoutLimit = 4096;
// 8 MiB. DoDraw tests both limits before it adds a layout and empties the whole map when either
// would be passed.
constexpr std::size_t kLayoutBytes = std::size_t{8} << 20;

// The inputs and the text, held in the map's node itself (a short text
// inside the string) so that a look-up reads one place.
struct LayoutKey {
  LayoutInputs inputs;
  std::string text;
  bool operator==(const LayoutKey& o) const {
    return std::memcmp(&inputs, &o.inputs, sizeof inputs) == 0 && text == o.text;
  }
};

// From the text and the inputs that tell the texts of a page apart (the
// rest are compared, not hashed).
struct LayoutKeyHash {
  // Mixes the values in one after the other, so that swapping left and top changes the result.
  // Whatever is hashed here must also be compared by operator==, or equal keys could land in
  // different buckets.
  std::size_t operator()(const LayoutKey& k) const {
    std::uint64_t h = std::hash<std::string>()(k.text);
    for (const std::int64_t v :
         {std::int64_t{k.inputs.position.left}, std::int64_t{k.inputs.position.top},
          std::int64_t{k.inputs.position.right}, std::int64_t{k.inputs.position.bottom},
          std::int64_t{k.inputs.font.lfHeight}, std::int64_t{k.inputs.style}, std::int64_t{k.inputs.sector}})
      h = (h ^ static_cast<std::uint64_t>(v)) * 0x100000001B3ull;
    return static_cast<std::size_t>(h);
  }
};

struct KeptLayouts {
  std::unordered_map<LayoutKey, TextLayout, LayoutKeyHash> layouts;
  // The font generation the layouts were measured under; DoDraw drops them all once it differs
  // from the current one.
  unsigned fonts = qv::gdi::FontGeneration();
  std::size_t bytes = 0;  // of the kept layouts' texts and nodes
  LayoutKey key;          // the key looked for, its room kept between look-ups
};

KeptLayouts& Layouts() {
  // Allocated and not deleted, so that no KeptFont calls DeleteObject while the process tears down
  // its statics.
  static KeptLayouts* kept = new KeptLayouts();  // lives as long as the process
  return *kept;
}

}  // namespace

CTextXDraw::CTextXDraw(CObjXData* object, CObjStateXData* state, int) : CObjXDraw() {
  SetData(object, state);
  m_pTextState = state ? state->GetTextState() : nullptr;
  if (object && state && m_pTextState && m_pTextState->IsUseBitmapFont())
    m_pBitmapFont = std::make_unique<CDrawBitmapFont>(object, state, m_pTextState);
  const int cp = qv::GetAnsiCodePage();
  // Five East Asian code pages are kept; any other, such as 1252, becomes 0 and leaves the locale
  // name at "English".
  m_codePage = (cp == 936 || cp == 950 || cp == 932 || cp == 949 || cp == 1361) ? static_cast<UINT>(cp) : 0;
  const char* locale = "English";
  switch (m_codePage) {
    case 932: locale = "Japanese"; break;
    case 936: locale = "chinese-simplified"; break;
    case 949:
    case 1361: locale = "Korean"; break;
    case 950: locale = "chinese-traditional"; break;
    default: break;
  }
  std::strncpy(m_localeName, locale, sizeof m_localeName - 1);
}

// Defined here, where bitmapfont.h makes CDrawBitmapFont complete, as deleting it through the
// unique_ptr needs.
CTextXDraw::~CTextXDraw() = default;

int CTextXDraw::FrameWidth() const {
  CObjAppearStateXData* a = m_pStateXData ? m_pStateXData->GetAppearState() : nullptr;
  return a ? a->GetFrame() : 0;
}

COLORREF CTextXDraw::AppearFaceColor() const {
  CObjAppearStateXData* a = m_pStateXData ? m_pStateXData->GetAppearState() : nullptr;
  return a ? (a->GetFaceColor() & 0xFFFFFF) : 0xFFFFFF;
}

WORD CTextXDraw::AppearFaceFlag() const {
  CObjAppearStateXData* a = m_pStateXData ? m_pStateXData->GetAppearState() : nullptr;
  return a ? a->GetFaceColorFlag() : 0;
}

// Holds the lock for the whole drawing. The lock is recursive, so DoDraw can take it again on the
// same thread.
int CTextXDraw::Draw(CDibDC* surface) {
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());
  return velkordraw::GuardedDraw("a text", [&] { return DoDraw(surface); });
}

// Returns 1 once the text has been handed to PrepareText, and 0 when there is nothing to draw: a
// missing part, an empty area, an empty text or one without lines. Text in a bitmap font is
// measured anew for each drawing; other text goes through the kept layouts.
int CTextXDraw::DoDraw(CDibDC* surface) {
  if (!m_pObjXData || !m_pStateXData || !m_pTextState || !surface || !surface->GetHDC()) return 0;
  if (GetWidth() <= 0 || GetHeight() <= 0) return 0;
  const CDrawTextRef ref = m_pTextState->GetDrawText();
  TextBuffer given;
  given.unicode = m_pTextState->IsUnicodeBitmapFont() != 0;
  if (given.unicode) {
    if (!ref.wide || !ref.wide[0]) return 0;
    given.wide = ref.wide;
  } else {
    if (!ref.bytes || !ref.bytes[0]) return 0;
    given.bytes = ref.bytes;
  }
  const TextBuffer text = FormatsIndirectText() ? FormatIndirectText(given) : std::move(given);
  // Under code page 950 a GB2312 font is asked for as ANSI (for this
  // drawing; the project's own font record stays as it was loaded).
  auto makeFont = [this] {
    LOGFONTA lf = *m_pTextState->GetFont();
    if (m_codePage == 950 && lf.lfCharSet == GB2312_CHARSET) lf.lfCharSet = ANSI_CHARSET;
    return CreateFontIndirectA(&lf);
  };
  // Set again for each drawing, because PrepareText can replace m_textFormat when a text is too
  // wide.
  SetTextSector(TextSectorFormat(Sector(m_pTextState)));

  HDC dc = surface->GetHDC();
  if (m_pBitmapFont) {
    // SetTextLocation measures with the font selected in the DC, so a GDI font is needed here too,
    // although the bitmap font draws the glyphs.
    HFONT font = makeFont();
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT rect = SetTextLocation(dc, text);
    PrepareText(surface, font, &rect, text);
    // The old font goes back first: a GDI object must not be deleted while it is selected into a
    // DC.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    return 1;
  }
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());  // keeps the layout where it is
  KeptLayouts& kept = Layouts();
  // The rectangles were measured with the old set of fonts. Clearing the map also deletes the
  // fonts held by its layouts.
  if (const unsigned now = qv::gdi::FontGeneration(); now != kept.fonts) {
    kept.layouts.clear();
    kept.bytes = 0;
    kept.fonts = now;
  }
  LayoutInputs& inputs = kept.key.inputs;
  std::memset(&inputs, 0, sizeof inputs);
  inputs.font = *m_pTextState->GetFont();
  inputs.position = m_position;
  inputs.codePage = static_cast<std::int32_t>(m_codePage);
  // Kept beside codePage, which was fixed at construction and is 0 for any page but the five; two
  // such pages would otherwise share a key.
  inputs.ansiCodePage = qv::GetAnsiCodePage();
  inputs.frame = FrameWidth();
  inputs.style = m_pTextState->GetTextStyle();
  inputs.sector = m_pTextState->GetTextSector();
  inputs.wrapped = m_pTextState->IsWordWrapped();
  inputs.fringe = m_pTextState->IsFringe();
  inputs.scrollJoin = m_pTextState->GetScollingTextJoin() != 0;
  inputs.limited = m_pTextState->IsScrollingLimited();
  inputs.offset = m_pTextState->GetScrollTextOffset();
  inputs.pressed = m_pressed;
  inputs.objStyle = m_objStyle;
  inputs.appearStyle = m_appearStyle;
  kept.key.text = text.bytes;
  auto found = kept.layouts.find(kept.key);
  if (found == kept.layouts.end()) {
    TextLayout made;
    int lineHeight = 0;
    made.formatted.bytes = FormatText(text.bytes, dc, lineHeight);
    // Tested on the formatted text. An empty result is stored too, so the next drawing of the same
    // text skips FormatText.
    made.lines = GetNumOfLines(made.formatted.bytes.c_str()) != 0;
    if (made.lines) {
      made.font.font = makeFont();
      HGDIOBJ oldFont = SelectObject(dc, made.font.font);
      made.rect = SetTextLocation(dc, made.formatted);
      SelectObject(dc, oldFont);
    }
    const std::size_t bytes =
        sizeof(LayoutKey) + sizeof(TextLayout) + kept.key.text.size() + made.formatted.bytes.size();
    // Everything goes at once, with no order of age: with 4096 layouts kept, the next new one ends
    // up alone in the map. The test is not repeated after clearing, so a single layout above the
    // byte limit is still kept.
    if (kept.layouts.size() >= kLayoutLimit || kept.bytes + bytes > kLayoutBytes) {
      kept.layouts.clear();
      kept.bytes = 0;
    }
    kept.bytes += bytes;
    // The key is copied, which leaves kept.key its room for the next look-up; the layout is moved,
    // and its font with it.
    found = kept.layouts.emplace(kept.key, std::move(made)).first;
  }
  const TextLayout& layout = found->second;
  if (!layout.lines) return 0;
  HGDIOBJ oldFont = SelectObject(dc, layout.font.font);
  // A copy, because PrepareText and DrawTextA move the rectangle they are given, and the kept one
  // must stay as measured.
  RECT rect = layout.rect;
  PrepareText(surface, layout.font.font, &rect, layout.formatted);
  SelectObject(dc, oldFont);
  return 1;
}

bool CTextXDraw::FormatsIndirectText() const {
  const BYTE type = m_pTextState ? m_pTextState->GetTextType() : 0;
  return type != 0 && type != 3;
}

// Wide text loses its line feeds and keeps its carriage returns. Byte text gets a line feed after
// each carriage return that lacks one: "a\rb" becomes "a\r\nb", and "a\r\nb" stays as it is.
CTextXDraw::TextBuffer CTextXDraw::FormatIndirectText(const TextBuffer& text) const {
  if (!FormatsIndirectText()) return text;
  TextBuffer out;
  out.unicode = text.unicode;
  if (text.unicode) {
    for (char16_t c : text.wide)
      if (c != 10) out.wide += c;
    return out;
  }
  const std::string& s = text.bytes;
  for (std::size_t i = 0; i < s.size(); ++i) {
    out.bytes += s[i];
    if (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n')) out.bytes += '\n';
  }
  return out;
}

// Joined scrolling text with the limit on loses its vertical flags, which leaves it in the top
// row; JustifyText makes its own choice of row for such text.
void CTextXDraw::SetTextSector(UINT format) {
  if (m_pTextState && m_pTextState->GetScollingTextJoin() != 0 && m_pTextState->IsScrollingLimited())
    format &= ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM);
  m_textFormat = format;
}

// Counts the non-empty pieces between line feeds, not the line feeds: "a\n\nb" gives 2 and "\n"
// gives 0. A carriage return counts as content, so "\r\n" gives 1.
int CTextXDraw::GetNumOfLines(const char* text) {
  if (!text) return 0;
  int n = 0;
  bool inPiece = false;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      inPiece = false;
    } else if (!inPiece) {
      inPiece = true;
      ++n;
    }
  }
  return n;
}

int CTextXDraw::GetTextDrawType() const { return Sector(m_pTextState) % 3; }

// ---- layout ----------------------------------------------------------------------

RECT CTextXDraw::SetTextLocation(HDC dc, const TextBuffer& text) {
  // The caller must have selected the text's font into the DC. The text is measured at the origin,
  // its size corrected for fringe and italics, and the result placed by JustifyText. Wide text is
  // measured through its ANSI form.
  const std::string measured = text.unicode ? WideAsAnsi(text.wide) : text.bytes;
  int w = GetWidth(), h = GetHeight();
  const bool wrapped = m_pTextState->IsWordWrapped() != 0;
  // Wrapped plain text breaks inside the frame: 100 wide with a frame of 3 leaves 94 for a line.
  if (m_pTextState->GetTextStyle() == 0 && wrapped && m_pStateXData->GetAppearState()) {
    w -= 2 * FrameWidth();
    h -= 2 * FrameWidth();
  }
  RECT rect{0, 0, w, h};
  ::DrawTextA(
      dc, measured.c_str(), static_cast<int>(measured.size()), &rect,
      wrapped ? (DT_CALCRECT | DT_NOPREFIX | DT_CENTER | DT_WORDBREAK) : (DT_CALCRECT | DT_NOPREFIX | DT_CENTER));
  // Room for the fringe that DrawTextA draws one pixel to each side: 50 x 12 becomes 52 x 14.
  if (m_pTextState->IsFringe()) {
    rect.left -= 1;
    rect.top -= 1;
    rect.right += 1;
    rect.bottom += 1;
  }
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  int shift = 0;
  if (tm.tmItalic) {
    // A negative abcC is how far the last character leans out past its advance. The rectangle
    // grows by that much on both sides, so -2 makes it 4 wider.
    if (tm.tmPitchAndFamily & TMPF_TRUETYPE) {
      ABC abc{};
      if (!measured.empty() &&
          GetCharABCWidthsA(dc, static_cast<BYTE>(measured.back()), static_cast<BYTE>(measured.back()), &abc) &&
          abc.abcC < 0) {
        rect.left += abc.abcC;
        rect.right -= abc.abcC;
      }
    } else {
      // Other italic fonts are narrowed on both sides and later shifted right. With a descent of 4
      // and an ascent of 13, each side loses (4 - 1) / 2 = 1 and the shift is 14 / 4 = 3.
      const int narrow = (tm.tmDescent - 1) / 2;
      rect.left += narrow;
      rect.right -= narrow;
      shift = (tm.tmDescent % 2 == 0 ? tm.tmAscent + 1 : tm.tmAscent) / 4;
    }
  }
  // From here on the measured size alone counts; its offset from the origin is dropped.
  const int rw = rect.right - rect.left, rh = rect.bottom - rect.top;
  rect = RECT{m_position.left, m_position.top, m_position.left + rw, m_position.top + rh};
  JustifyText(&rect, text);
  rect.left += shift;
  rect.right += shift;
  // A pressed object carries its text right and down. The two styles add up: m_objStyle 1 with
  // m_appearStyle 2 moves it by 3. This has to follow JustifyText, which sets the position afresh.
  if (m_pressed) {
    int d = 0;
    if (m_objStyle == 1) d += 1;
    if (m_appearStyle == 1)
      d += 1;
    else if (m_appearStyle == 2)
      d += 2;
    rect.left += d;
    rect.right += d;
    rect.top += d;
    rect.bottom += d;
  }
  return rect;
}

// Keeps the size of the rectangle and replaces its position. A centred text 40 wide in an object
// of 100 starts 30 from the left; one 140 wide starts at -20, outside the object, which
// PrepareText deals with for plain text.
void CTextXDraw::JustifyText(RECT* rect, const TextBuffer& text) {
  int sector = Sector(m_pTextState);
  if (m_pTextState->GetScollingTextJoin() != 0 && m_pTextState->IsScrollingLimited()) {
    const std::string lines = text.unicode ? WideAsAnsi(text.wide) : text.bytes;
    // A single line of joined, limited scrolling text goes to the top row in its own column:
    // sector 7 becomes 1.
    if (GetNumOfLines(lines.c_str()) < 2) sector %= 3;
  }
  const int margin = Margin();
  const int W = GetWidth(), H = GetHeight();
  const int tw = rect->right - rect->left, th = rect->bottom - rect->top;
  int left = m_position.left, top = m_position.top;
  switch (sector % 3) {
    case 0: left = m_position.left + margin; break;
    case 1: left = m_position.left + (W - tw) / 2; break;
    default: left = m_position.left + W - tw - margin; break;
  }
  switch (sector / 3) {
    case 0: top = m_position.top + margin; break;
    case 1: top = m_position.top + (H - th) / 2; break;
    default: top = m_position.top + H - th - margin; break;
  }
  // The test is against 0 on the surface, not the object's top. With a height of 20 and a text 60
  // high in the middle row, a top of 5 gives -15 and goes back to 5, while a top of 100 gives 80
  // and stays.
  if (top < 0) top = m_position.top;
  *rect = RECT{left, top, left + tw, top + th};
}

// ---- plain text --------------------------------------------------------------------

HRGN CTextXDraw::CreateRegion(HDC dc, int left, int top, int right, int bottom) {
  // Clip regions are in device units, so logical edges are scaled by viewport over window and
  // moved by the viewport origin: with extents 2 and 1, an edge at 10 lands at 20 plus the origin.
  // The caller owns the region and deletes it.
  SIZE vp{1, 1}, win{1, 1};
  GetViewportExtEx(dc, &vp);
  GetWindowExtEx(dc, &win);
  if (vp.cx != win.cx || vp.cy != win.cy) {
    left = MulDiv(left, vp.cx, win.cx);
    right = MulDiv(right, vp.cx, win.cx);
    top = MulDiv(top, vp.cy, win.cy);
    bottom = MulDiv(bottom, vp.cy, win.cy);
  }
  POINT origin{0, 0};
  GetViewportOrgEx(dc, &origin);
  return CreateRectRgn(left + origin.x, top + origin.y, right + origin.x, bottom + origin.y);
}

int CTextXDraw::DrawTextA(CDibDC* surface, RECT* rect, const TextBuffer& text) {
  HDC dc = surface->GetHDC();
  // Script text is moved by its deltas and the new corner written back to the state. The caller's
  // rectangle moves too, which is why it must be a fresh one for each drawing.
  if (m_pTextState->IsScriptText()) {
    rect->left += m_pTextState->GetTextRectLeftDelta();
    rect->right += m_pTextState->GetTextRectLeftDelta();
    rect->top += m_pTextState->GetTextRectTopDelta();
    rect->bottom += m_pTextState->GetTextRectTopDelta();
    m_pTextState->SetNewTextRectLeft(rect->left);
    m_pTextState->SetNewTextRectTop(rect->top);
  }
  UINT format = m_textFormat | DT_NOPREFIX | DT_NOCLIP;
  if (m_pTextState->IsWordWrapped()) format |= DT_WORDBREAK;
  const std::string& s = text.bytes;
  // Eight copies in the fringe colour, one for each neighbouring pixel. The text itself must come
  // last to lie on top of them.
  if (m_pTextState->IsFringe()) {
    SetTextColor(dc, m_pTextState->GetFringeColor() & 0xFFFFFF);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dy) continue;
        RECT r{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
        ::DrawTextA(dc, s.c_str(), static_cast<int>(s.size()), &r, format);
      }
  }
  SetTextColor(dc, m_pTextState->GetTextColor() & 0xFFFFFF);
  RECT r = *rect;
  ::DrawTextA(dc, s.c_str(), static_cast<int>(s.size()), &r, format);
  return 1;
}

void CTextXDraw::DrawTextIndirect(HDC dc, RECT* rect, const char* text) {
  if (!dc || !rect || !text) return;
  const UINT format = m_textFormat | DT_NOCLIP | DT_NOPREFIX;
  // Three copies down a diagonal, the one in place drawn last. No colour is set here: the DC's
  // current one is used.
  for (int d : {2, 1, 0}) {
    RECT r{rect->left + d, rect->top + d, rect->right + d, rect->bottom + d};
    ::DrawTextA(dc, text, -1, &r, format);
  }
}

int CTextXDraw::DrawCachedText(CDibDC* surface, RECT* rect, const TextBuffer& text) {
  if (!m_pBitmapFont) return 0;
  const WORD flag = AppearFaceFlag();
  // With any of the bits 2, 4 or 8 in the face flag, white stands in for the face colour.
  const COLORREF base = (flag & (2 | 4 | 8)) ? 0xFFFFFF : AppearFaceColor();
  const int deepPress = m_pressed && m_appearStyle == 2;
  m_pBitmapFont->draw_text_object(
      surface, text.unicode ? nullptr : text.bytes.c_str(), text.unicode ? text.wide.c_str() : nullptr,
      m_pTextState->GetFont(), FrameWidth(), Sector(m_pTextState), m_pTextState->GetTextColor() & 0xFFFFFF,
      m_pTextState->IsWordWrapped(), m_pTextState->IsScrollingLimited(), m_pTextState->IsFringe(),
      m_pTextState->GetTextStyle(), m_pTextState->GetTextContrast(), base, m_pTextState->GetFringeColor() & 0xFFFFFF,
      m_pTextState->GetScrollTextOffset(), *rect, m_position, m_pTextState->GetBitmapFontName(), m_pressed, deepPress,
      text.unicode);
  return 1;
}

int CTextXDraw::ChooseRenderer(CDibDC* surface, RECT* rect, const TextBuffer& text) {
  if (m_pBitmapFont) return DrawCachedText(surface, rect, text);
  // A copy, so the project's font record stays unchanged. The charset swap must match makeFont in
  // DoDraw, or the text would be drawn in another font than it was measured in.
  LOGFONTA lf = *m_pTextState->GetFont();
  if (m_codePage == 950 && lf.lfCharSet == GB2312_CHARSET) lf.lfCharSet = ANSI_CHARSET;
  if (!IsMultibyte(text.bytes)) return DrawTextExA(surface, &lf, rect, text.bytes);
  return DrawInternationalTextEx(surface, &lf, rect, text.bytes);
}

// Style 0 is plain text, clipped to the inside of the frame; styles 1 to 4 go to ChooseRenderer;
// any other style draws nothing. The font must already be selected into the DC, as the handle
// passed in is not used.
void CTextXDraw::PrepareText(CDibDC* surface, HFONT, RECT* rect, const TextBuffer& text) {
  if (!m_pStateXData) return;
  HDC dc = surface->GetHDC();
  if (m_reach) {
    const int drawn = m_pTextState->GetTextStyle();
    // The flag is cleared here and not set, so it must be true beforehand to mean anything
    // afterwards.
    if (drawn < 1 || drawn > 3 || m_pBitmapFont || m_pTextState->IsScriptText()) m_reach->glyphsOnly = false;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, m_pTextState->GetTextColor() & 0xFFFFFF);
  CRect meet;
  // False when the text lies wholly outside the object; it is then drawn without the clipping and
  // fitting below.
  const bool meets = meet.IntersectRect(rect, &m_position) != 0;
  const int fw = FrameWidth();
  const int style = m_pTextState->GetTextStyle();
  if (style >= 1 && style <= 4) {
    if (!meets) {
      ChooseRenderer(surface, rect, text);
      return;
    }
    if (m_pTextState->IsScriptText()) {
      RECT area{m_position.left + fw, m_position.top + fw, m_position.right - fw, m_position.bottom - fw};
      // A frame that fills the object leaves no room: 10 wide with a frame of 5 gives a width of
      // 0.
      if (area.right <= area.left || area.bottom <= area.top) return;
      CDibDC separate;
      if (!separate.Create(dc, &area) || !separate.GetHDC()) return;
      const RECT objPos = SafeRect(m_pObjXData->GetPosition());
      m_pTextState->SetNewObjRectLeft(objPos.left + fw);
      m_pTextState->SetNewObjRectTop(objPos.top + fw);
      // The background is copied in before the text is drawn, since the whole area is later copied
      // back over the surface.
      BitBlt(separate.GetHDC(), area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left,
             area.top, SRCCOPY);
      SetBkMode(separate.GetHDC(), TRANSPARENT);
      ChooseRenderer(&separate, rect, text);
      SelectClipRgn(separate.GetHDC(), nullptr);
      return;  // the separate surface copies itself back here
    }
    ChooseRenderer(surface, rect, text);
    SelectClipRgn(dc, nullptr);
    return;
  }
  if (style != 0) return;
  if (!meets) {
    if (m_pBitmapFont)
      DrawCachedText(surface, rect, text);
    else
      DrawTextA(surface, rect, text);
    return;
  }
  HRGN clip =
      CreateRegion(dc, m_position.left + fw, m_position.top + fw, m_position.right - fw, m_position.bottom - fw);
  SelectClipRgn(dc, clip);
  const int margin = Margin();
  const int sector = Sector(m_pTextState);
  // Wrapped text too tall for a middle or bottom row would begin above the object; it gets the
  // object's own height, less the margins, instead.
  if (m_pTextState->IsWordWrapped() && rect->top < m_position.top && sector / 3 >= 1) {
    rect->top = m_position.top + margin;
    rect->bottom = m_position.bottom - margin;
  }
  // Counted in bytes, so that one wide character passes the test for more than 1 below and one
  // single-byte character does not.
  const std::size_t length = text.unicode ? text.wide.size() * 2 : text.bytes.size();
  if (m_position.left - margin > rect->left && sector % 3 != 0 && length > 1) {
    rect->left = m_position.left + margin;
    rect->right = m_position.right - margin;
    // Centred or right-aligned text that sticks out on the left moves to the left column of its
    // row, so that its beginning shows and its end is cut: sector 4 becomes 3, 8 becomes 6.
    static const int kLeftOfRow[9] = {0, 0, 0, 3, 3, 0, 6, 6, 0};
    m_textFormat = TextSectorFormat(kLeftOfRow[sector]);
  }
  if (m_pBitmapFont)
    DrawCachedText(surface, rect, text);
  else
    DrawTextA(surface, rect, text);
  // SelectClipRgn works on a copy of the region, so deleting the region alone would leave the DC
  // clipped for later drawings.
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
}
