// Text fitting of the compile: whether a state's text fits its object,
// measured glyph by glyph through the raster layer's text, with word
// wrapping; the bevel colours and the nearest palette colour.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qvgdi/gdi.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textdisplay.h"
#include "qvobjdraw/objdraw.h"

namespace {

constexpr int kTypeText = 5;

// A memory context with the font selected, freed with the scope.
class FontContext {
 public:
  explicit FontContext(const LOGFONTA& font) : m_dc(CreateCompatibleDC(nullptr)), m_font(CreateFontIndirectA(&font)) {
    if (m_dc && m_font) m_old = SelectObject(m_dc, m_font);
  }
  ~FontContext() {
    if (m_dc && m_old) SelectObject(m_dc, m_old);
    if (m_font) DeleteObject(m_font);
    if (m_dc) DeleteDC(m_dc);
  }
  FontContext(const FontContext&) = delete;
  FontContext& operator=(const FontContext&) = delete;
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc;
  HFONT m_font;
  HGDIOBJ m_old = nullptr;
};

// The memory context of the font this thread last fitted a text in, with
// the font's metrics: the texts of a compile come in a few fonts, and a
// context with its font made anew for each text costs more than the
// measure itself. Another font, or a change of the fonts the text layer
// sees, makes the context anew.
class KeptFontContext {
 public:
  static KeptFontContext& For(const LOGFONTA& font) {
    thread_local KeptFontContext kept;
    kept.Select(font);
    return kept;
  }
  KeptFontContext(const KeptFontContext&) = delete;
  KeptFontContext& operator=(const KeptFontContext&) = delete;
  HDC dc() const { return m_context ? m_context->dc() : nullptr; }
  const TEXTMETRICA& Metrics() {
    if (!m_metricsKnown) {
      m_metrics = TEXTMETRICA{};
      GetTextMetricsA(dc(), &m_metrics);
      m_metricsKnown = true;
    }
    return m_metrics;
  }

 private:
  KeptFontContext() = default;
  // The record up to its face name and the face name up to its end: what
  // the font is made of.
  bool Holds(const LOGFONTA& font) const {
    constexpr size_t kFace = offsetof(LOGFONTA, lfFaceName);
    return std::memcmp(&m_font, &font, kFace) == 0 &&
           std::strncmp(m_font.lfFaceName, font.lfFaceName, sizeof font.lfFaceName) == 0;
  }
  void Select(const LOGFONTA& font) {
    const unsigned now = qv::gdi::FontGeneration();
    if (dc() && m_generation == now && Holds(font)) return;
    m_context.reset();
    m_metricsKnown = false;
    m_context = std::make_unique<FontContext>(font);
    m_font = font;
    m_generation = now;
  }
  std::unique_ptr<FontContext> m_context;
  LOGFONTA m_font{};
  unsigned m_generation = 0;
  TEXTMETRICA m_metrics{};
  bool m_metricsKnown = false;
};

int HorizontalMargin(CDrawObj& object, CDrawObjPropState* state) {
  int margin = object.GetClassID() == kTypeText ? 0 : 2 * state->GetFrameThickness();
  const int compiler = object.GetPanel().GetCompilerType();
  const int least = (compiler == 12 || compiler == 15) ? 2 : 8;
  return std::max(margin, least);
}

// The width of one character as the line grows by it.
int CharWidth(HDC dc, unsigned char ch) {
  ABC abc{};
  if (GetCharABCWidthsA(dc, ch, ch, &abc)) return abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
  INT width = 0;
  if (GetCharWidth32A(dc, ch, ch, &width)) return width;
  return 0;
}

// What a glyph measures, per font and character: a compile measures the
// same few characters of the same few fonts thousands of times, and each
// measure draws the glyph and scans its pixels. The font's record and the
// character make the key; a change of the fonts the text layer sees empties
// the cache.
class GlyphCache {
 public:
  // The font's record up to its face name, the face name zero-filled past
  // its end, and the character: a key without an allocation.
  struct Key {
    std::array<char, sizeof(LOGFONTA) + 1> bytes{};
    bool valid = false;
    bool operator==(const Key& other) const { return bytes == other.bytes; }
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return std::hash<std::string_view>()(std::string_view(key.bytes.data(), key.bytes.size()));
    }
  };
  static Key KeyOf(HDC dc, unsigned char character) {
    Key key;
    HGDIOBJ selected = GetCurrentObject(dc, qv::gdi::ObjectKind::Font);
    if (!selected || selected->Kind() != qv::gdi::ObjectKind::Font) return key;
    const LOGFONTA& font = static_cast<qv::gdi::Font*>(selected)->LogFont();
    constexpr size_t kFace = offsetof(LOGFONTA, lfFaceName);
    std::memcpy(key.bytes.data(), &font, kFace);
    std::memcpy(key.bytes.data() + kFace, font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    key.bytes.back() = static_cast<char>(character);
    key.valid = true;
    return key;
  }
  bool Find(const Key& key, CDrawObj::CGlyphMeasure& out) {
    // A text is measured character by character in one font: the font last
    // asked for on this thread answers without the lock or a hash.
    Recent& recent = RecentFont(key);
    const unsigned char character = static_cast<unsigned char>(key.bytes.back());
    if (recent.known[character]) {
      out = recent.measures[character];
      return true;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    Refresh();
    const auto it = m_measures.find(key);
    if (it == m_measures.end()) return false;
    out = it->second;
    recent.measures[character] = out;
    recent.known.set(character);
    return true;
  }
  void Keep(const Key& key, const CDrawObj::CGlyphMeasure& measure) {
    Recent& recent = RecentFont(key);
    const unsigned char character = static_cast<unsigned char>(key.bytes.back());
    recent.measures[character] = measure;
    recent.known.set(character);
    std::lock_guard<std::mutex> lock(m_lock);
    Refresh();
    m_measures.emplace(key, measure);
  }

 private:
  // The measures of one font's characters as this thread last found them,
  // for the font generation they were made in.
  struct Recent {
    Key font;
    unsigned generation = 0;
    std::array<CDrawObj::CGlyphMeasure, 256> measures{};
    std::bitset<256> known;
  };
  // The thread's recent font, made the key's font (and emptied) when it is
  // another font or the fonts have changed since.
  static Recent& RecentFont(const Key& key) {
    thread_local Recent recent;
    const unsigned now = qv::gdi::FontGeneration();
    const bool same = recent.font.valid && recent.generation == now &&
                      std::memcmp(recent.font.bytes.data(), key.bytes.data(), key.bytes.size() - 1) == 0;
    if (!same) {
      recent.font = key;
      recent.generation = now;
      recent.known.reset();
    }
    return recent;
  }
  void Refresh() {
    const unsigned now = qv::gdi::FontGeneration();
    if (now == m_generation) return;
    m_measures.clear();
    m_generation = now;
  }
  std::mutex m_lock;
  std::unordered_map<Key, CDrawObj::CGlyphMeasure, KeyHash> m_measures;
  unsigned m_generation = qv::gdi::FontGeneration();
};

GlyphCache& Glyphs() {
  static GlyphCache cache;
  return cache;
}

}  // namespace

int CDrawObj::MeasureGlyph(HDC dc, unsigned char character, CGlyphMeasure& out) {
  out = CGlyphMeasure();
  if (!dc) return 0;
  const GlyphCache::Key key = GlyphCache::KeyOf(dc, character);
  if (key.valid && Glyphs().Find(key, out)) return 1;
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  ABC abc{};
  if (GetCharABCWidthsA(dc, character, character, &abc)) {
    out.a = abc.abcA;
    out.b = static_cast<int>(abc.abcB);
    out.c = abc.abcC;
  } else {
    INT width = 0;
    if (!GetCharWidth32A(dc, character, character, &width))
      GetCharWidth32A(dc, metrics.tmDefaultChar, metrics.tmDefaultChar, &width);
    out.b = width - metrics.tmOverhang;
    out.c = metrics.tmOverhang;
  }
  if (metrics.tmUnderlined || metrics.tmStruckOut) out.b += out.c + out.a;
  const int width = metrics.tmMaxCharWidth * 2;
  const int height = metrics.tmHeight;
  if (width <= 0 || height <= 0) {
    if (CObjectProject* document = GetDocument()) {
      CString text;
      text.Format("[%s]:[%s ]:font size is too big.", GetPageItem() ? GetPageItem()->GetPageName().GetString() : "",
                  GetTypeName().GetString());
      document->ReportCompileError(text);
    }
    return 0;
  }
  // The glyph in white on black: its first and last inked rows.
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
  HGDIOBJ oldFont = SelectObject(mem, GetCurrentObject(dc, qv::gdi::ObjectKind::Font));
  PatBlt(mem, 0, 0, width, height, BLACKNESS);
  SetTextColor(mem, RGB(255, 255, 255));
  SetBkMode(mem, TRANSPARENT);
  const char text[1] = {static_cast<char>(character)};
  TextOutA(mem, std::max(0, -out.a), 0, text, 1);
  int first = -1, last = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (GetPixel(mem, x, y) != 0) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  SelectObject(mem, oldFont);
  SelectObject(mem, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(mem);
  out.inkTop = first < 0 ? 0 : first;
  out.inkHeight = first < 0 ? 0 : last - first + 1;
  out.advance = out.a + out.b + out.c;
  if (key.valid) Glyphs().Keep(key, out);
  return 1;
}

int CDrawObj::MeasureRenderedTextWidth(const CString& text, int length, const LOGFONTA& font, int* spacing) {
  if (text.IsEmpty() || length <= 0) return 0;
  FontContext context(font);
  const int extra = spacing ? std::abs(*spacing) : 0;
  int width = 0;
  for (int i = 0; i < std::min(length, text.GetLength()); ++i) {
    CGlyphMeasure glyph;
    MeasureGlyph(context.dc(), static_cast<unsigned char>(text[i]), glyph);
    width += glyph.advance + extra;
  }
  return width;
}

CString CDrawObj::WrapText(const CString& text, HDC dc, CDrawObjPropState* state) {
  if (!state || !state->TextDisplay().m_bWordWrapped || !dc) return text;
  const int limit = m_position.Width() - HorizontalMargin(*this, state);
  const bool reversed = GetTextColumnClass(state) == 2;
  std::string source(text.GetString());
  if (reversed) std::reverse(source.begin(), source.end());
  const bool singleWord = source.find(' ') == std::string::npos;
  std::string out;
  std::string line;
  int lineWidth = 0;
  size_t wordStart = 0;  // where the line's last word starts
  for (size_t i = 0; i < source.size(); ++i) {
    const char ch = source[i];
    if (ch == '\n') {
      out += line + ch;
      line.clear();
      lineWidth = 0;
      wordStart = 0;
      continue;
    }
    const int w = CharWidth(dc, static_cast<unsigned char>(ch));
    if (singleWord && !line.empty() && lineWidth + w > limit && ch != '\r') {
      out += line + "\r\n";
      line.clear();
      lineWidth = 0;
    }
    line += ch;
    lineWidth += w;
    const bool boundary = ch == ' ' || i + 1 == source.size();
    if (!singleWord && boundary && lineWidth > limit && wordStart > 0) {
      // Break before the last word.
      std::string rest = line.substr(wordStart);
      std::string head = line.substr(0, wordStart);
      while (!head.empty() && head.back() == ' ') head.pop_back();
      out += head + "\r\n";
      line = rest;
      lineWidth = 0;
      for (char c : line) lineWidth += CharWidth(dc, static_cast<unsigned char>(c));
      wordStart = 0;
    }
    if (ch == ' ') wordStart = line.size();
  }
  out += line;
  if (reversed) {
    // Back to reading order, keeping each "\r\n" pair in its order.
    std::reverse(out.begin(), out.end());
    for (size_t p = 0; (p = out.find("\n\r", p)) != std::string::npos; p += 2) out.replace(p, 2, "\r\n");
  }
  return CString(out.c_str());
}

BOOL CDrawRect::CheckStateTextFits(CDrawObjPropState* state) {
  if (!state) return TRUE;
  if (state->GetIndirectTextFlag() || state->GetScrollingTextJoin() != 0 || state->GetText().IsEmpty()) return TRUE;
  return TextFits(state, CString());
}

BOOL CDrawRect::TextFits(CDrawObjPropState* state, const CString& given) {
  if (!state) return TRUE;
  const CString text = given.IsEmpty() ? state->GetText() : given;
  if (text.IsEmpty()) return TRUE;
  if (GetPanel().GetCompilerType() == 13) return TextFitsByWidth(text);
  KeptFontContext& context = KeptFontContext::For(*state->GetFont());
  HDC dc = context.dc();
  if (!dc) return TRUE;
  const CString wrapped = WrapText(text, dc, state);
  const int margin = HorizontalMargin(*this, state);
  int topMargin = margin, sideMargin = margin;
  switch (state->TextDisplay().m_nTextJustify) {
    case 1:
    case 7: sideMargin = 0; break;
    case 3:
    case 5: topMargin = 0; break;
    case 4: topMargin = sideMargin = 0; break;
    default: break;
  }
  const TEXTMETRICA& metrics = context.Metrics();
  const int lines =
      1 +
      std::max(0, static_cast<int>(std::count(wrapped.GetString(), wrapped.GetString() + wrapped.GetLength(), '\n')));
  const int code = GetPanel().GetPanelCode();
  const CString panel = GetDocument() ? GetDocument()->GetPanelType() : CString();
  const bool stacked = code == 3 || (code == 4 && !PanelModelHas(pnlIsReducedModel, panel));
  const int availableWidth = m_position.Width() - sideMargin;
  const int availableHeight = m_position.Height() - topMargin;
  if (stacked && lines > 1 && lines * metrics.tmHeight > availableHeight) return FALSE;
  const bool scrolls = state->TextDisplay().m_nScrollRate != 0;
  int lineWidth = 0;
  for (int i = 0; i < wrapped.GetLength(); ++i) {
    const char ch = wrapped[i];
    if (ch == '\n') {
      lineWidth = 0;
      continue;
    }
    if (ch == '\r') continue;
    CGlyphMeasure glyph;
    if (!MeasureGlyph(dc, static_cast<unsigned char>(ch), glyph)) return FALSE;
    lineWidth += glyph.a + glyph.b + glyph.c;
    if (lineWidth > availableWidth && !scrolls) return FALSE;
    // The ink of the glyph must end inside the height less the top margin.
    if (glyph.inkTop + glyph.inkHeight > availableHeight) return FALSE;
  }
  return TRUE;
}

int CDrawRect::GetBevelColors(CDrawObjPropState* state, COLORREF* lighter, COLORREF* darker) {
  if (!state) return 0;
  const COLORREF style = state->GetFaceColor();
  auto step = [](COLORREF c, int delta) {
    auto part = [delta](int v) { return std::clamp(v + delta, 0, 255); };
    return RGB(part(GetRValue(c)), part(GetGValue(c)), part(GetBValue(c)));
  };
  COLORREF light = step(style, 1);
  COLORREF dark = step(style, -1);
  for (int i = 0; i < state->GetLighterLoop(); ++i)
    if (!CDrawControl::GetLiterColor(style, &light, state->GetLighterDelta(), 1)) break;
  int last = -1;
  for (int i = 0; i < state->GetDarkerLoop(); ++i) {
    last = i;
    if (!CDrawControl::GetDarkerColor(style, &dark, state->GetDarkerDelta(), 1)) break;
  }
  if (lighter) *lighter = light;
  if (darker) *darker = dark;
  return last < 0 ? 0 : last / 2;
}

void CDrawRect::GetClosestColor(const COLORREF* palette, int count, int* colour) {
  if (!palette || count <= 0 || !colour) return;
  const COLORREF wanted = static_cast<COLORREF>(*colour);
  long best = -1;
  for (int i = 0; i < count; ++i) {
    const long dr = static_cast<long>(GetRValue(palette[i])) - GetRValue(wanted);
    const long dg = static_cast<long>(GetGValue(palette[i])) - GetGValue(wanted);
    const long db = static_cast<long>(GetBValue(palette[i])) - GetBValue(wanted);
    const long distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best) {
      best = distance;
      *colour = static_cast<int>(palette[i]);
    }
  }
}
