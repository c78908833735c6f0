// Bitmap-font text: glyph images from the project's font files.
#include "velkordraw/bitmapfont.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"

namespace velkordraw::qvfon {
namespace {

// Turns project font data and a text into pixels on a surface. The font reader bounds-checks its
// tables and hands out glyphs that point into the caller's bytes, and the text is packed into
// length-prefixed segments, one per source line. The drawer loads the named font, splits the
// segments into lines, places them by sector and draws glyph by glyph, loading two-byte sub-fonts
// on first use. Unclipped one-bit glyphs go to a colour-keyed work bitmap that is laid on the
// surface at the end; the other glyphs are set on the surface directly. One drawing's settings
// live in m_entry, m_area and m_fonts, which draw_text_object fills before anything else runs.
constexpr std::size_t kHeader = 12;
// One glyph descriptor: rows, top row, left bearing, width, right
// bearing, advance (16 bits each) and the image offset (32 bits), as the
// font compile writes them.
constexpr std::size_t kEntry = 16;
// Counts the terminating zero, so the longest usable name has 259 characters.
constexpr std::size_t kMaxName = 260;

}  // namespace

// Keeps the pointer and copies nothing, so the bytes must outlive the font and the glyphs taken
// from it. A failed parse leaves an empty font, because the object is reset first.
bool Font::Parse(const BYTE* data, std::size_t size) {
  *this = Font();
  if (!data || size < kHeader) return false;
  m_format = static_cast<int>(qv::LoadBE16(data));
  m_lineHeight = static_cast<int>(qv::LoadBE16(data + 4));
  m_first = static_cast<int>(qv::LoadBE16(data + 6) & 0xFF);
  m_last = static_cast<int>(qv::LoadBE16(data + 8) & 0xFF);
  m_flags = data[10];
  // With first 32 and last 126 the table holds 95 entries, so the data needs at least 12 + 16 * 95
  // = 1532 bytes.
  if (m_last >= m_first && kHeader + kEntry * static_cast<std::size_t>(m_last - m_first + 1) > size) {
    // A glyph table that the data cannot hold: no characters.
    m_last = m_first - 1;
  }
  m_data = data;
  m_size = size;
  return true;
}

// A code outside the font gives a default glyph. A glyph whose image would run past the data keeps
// its metrics but has no image, so it still advances the pen while DrawGlyph skips it.
Glyph Font::GlyphOf(int code) const {
  Glyph g;
  if (!Has(code)) return g;
  const BYTE* e = m_data + kHeader + kEntry * static_cast<std::size_t>(code - m_first);
  g.rows = static_cast<int>(qv::LoadBE16(e));
  g.top = static_cast<int>(qv::LoadBE16(e + 2));
  // The left bearing is the one signed metric here: a glyph may begin left of the pen.
  g.left = static_cast<std::int16_t>(qv::LoadBE16(e + 4));
  g.width = static_cast<int>(qv::LoadBE16(e + 6));
  g.advance = static_cast<int>(qv::LoadBE16(e + 10));
  // Image offsets count from the end of the descriptor table, not from the start of the data.
  const std::size_t images = kHeader + kEntry * static_cast<std::size_t>(m_last - m_first + 1);
  const std::size_t offset = qv::LoadBE32(e + 12);
  const std::size_t pixels = static_cast<std::size_t>(g.rows) * static_cast<std::size_t>(g.width);
  // One-bit rows are padded to whole bytes; four-bit pixels run on from row to row without
  // padding. A glyph 5 wide and 7 high takes 7 bytes in the first form and (35 + 1) / 2 = 18 in
  // the second.
  const std::size_t bytes =
      OneBit() ? static_cast<std::size_t>(g.rows) * ((static_cast<std::size_t>(g.width) + 7) / 8) : (pixels + 1) / 2;
  // The limits are subtracted one after the other instead of adding up the offsets, so a huge
  // offset cannot wrap round and pass the test.
  if (images <= m_size && offset <= m_size - images && bytes <= m_size - images - offset)
    g.image = m_data + images + offset;
  return g;
}

// In a table file a 32-bit offset per high byte follows the header: high byte 1 has its entry at
// 12 + 4 = 16. An offset of zero means no sub-font. The result is empty too when the entry or the
// name's terminating zero lies outside the data.
std::string Font::SubFontName(int highByte) const {
  if (!m_data || highByte < 0 || highByte > 255) return {};
  const std::size_t at = kHeader + 4 * static_cast<std::size_t>(highByte);
  if (at + 4 > m_size) return {};
  const std::uint32_t e = qv::LoadBE32(m_data + at);
  if (e == 0) return {};
  // The stored offset counts from byte 16 of the file.
  const std::size_t start = 16 + static_cast<std::size_t>(e);
  if (start >= m_size) return {};
  const BYTE* p = m_data + start;
  const std::size_t room = std::min(m_size - start, kMaxName);
  const void* nul = std::memchr(p, 0, room);
  if (!nul) return {};
  std::string name(reinterpret_cast<const char*>(p), static_cast<const BYTE*>(nul) - p);
  // ".qvfon" followed by more characters is cut after ".qvfon".
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && name.size() > dot + 6 &&
      qv::StartsWithNoCase(std::string_view(name).substr(dot), ".qvfon"))
    name.resize(dot + 6);
  return name;
}

namespace {

void Put16(std::vector<BYTE>& out, unsigned v) { qv::AppendBE16(out, static_cast<std::uint16_t>(v)); }

// Closes the list with a zero length, which is where Segments stops, pads to a multiple of four
// and writes the total size into the four bytes reserved at the front. For the text "AB" that is 4
// + 2 + 2 + 2 = 10 bytes, padded to 12.
void Finish(std::vector<BYTE>& out) {
  Put16(out, 0);
  while (out.size() % 4) out.push_back(0);
  qv::StoreBE32(out.data(), static_cast<std::uint32_t>(out.size()));
}

}  // namespace

// Breaks lines at '\n' and drops '\r'. Null text gives an empty vector, which the drawer takes as
// nothing to draw; empty text still gives one segment.
std::vector<BYTE> ParseTextStringA(const char* text) {
  std::vector<BYTE> out(4, 0);
  if (!text) return {};
  auto segment = [&](const std::string& s) {
    // An empty line becomes a space, since a zero length would end the list and lose the lines
    // after it.
    std::string bytes = s.empty() ? std::string(" ") : s;
    // 65534 is the largest even length that fits the 16-bit prefix. An odd line gets a zero byte
    // that counts as part of its length: "ABC" is stored with length 4.
    if (bytes.size() > 65534) bytes.resize(65534);
    if (bytes.size() % 2) bytes.push_back('\0');
    Put16(out, static_cast<unsigned>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  std::string cur;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      segment(cur);
      cur.clear();
    } else if (*p != '\r') {
      cur += *p;
    }
  }
  segment(cur);
  Finish(out);
  return out;
}

// Breaks at '\r' and drops '\n', the reverse of the byte version; "\r\n" gives one break in both.
std::vector<BYTE> ParseTextStringU(const char16_t* text) {
  std::vector<BYTE> out(4, 0);
  if (!text) return {};
  auto segment = [&](const std::u16string& s) {
    std::u16string units = s.empty() ? std::u16string(u" ") : s;
    if (units.size() > 32767) units.resize(32767);
    Put16(out, static_cast<unsigned>(units.size() * 2));
    const std::size_t at = out.size();
    out.resize(at + units.size() * 2);
    // The lengths are big-endian but the characters stay in the machine's order, and CodeAt reads
    // them back the same way.
    std::memcpy(&out[at], units.data(), units.size() * 2);
  };
  std::u16string cur;
  for (const char16_t* p = text; *p; ++p) {
    if (*p == u'\r') {
      segment(cur);
      cur.clear();
    } else if (*p != u'\n') {
      cur += *p;
    }
  }
  segment(cur);
  Finish(out);
  return out;
}

// The pointers lead into `parsed`, which must stay alive and unchanged while they are used. A
// length that runs past the end stops the walk and keeps the segments found so far.
std::vector<std::pair<const BYTE*, int>> Segments(const std::vector<BYTE>& parsed) {
  std::vector<std::pair<const BYTE*, int>> out;
  std::size_t at = 4;
  while (at + 2 <= parsed.size()) {
    const unsigned n = qv::LoadBE16(&parsed[at]);
    at += 2;
    if (n == 0 || at + n > parsed.size()) break;
    out.push_back({&parsed[at], static_cast<int>(n)});
    at += n;
  }
  return out;
}

// A name ending in .qvfon is a font file by itself. Any other name is the base of a two-byte font:
// "Abc" gives the table file "Abc_Table.qvfon" and keeps "Abc" for the sub-font of high byte 0.
// Names too long for the limit come back empty, and LoadFont then finds nothing.
FontNames NamesFor(const char* fontName) {
  FontNames names;
  if (!fontName) return names;
  std::string name(fontName, strnlen(fontName, kMaxName));
  const std::size_t dot = name.rfind('.');
  const bool byteFont = dot != std::string::npos && qv::StartsWithNoCase(std::string_view(name).substr(dot), ".qvfon");
  if (byteFont) {
    names.file = name;
  } else {
    names.unicodeBase = name;
    names.file = name + "_Table.qvfon";
  }
  if (names.file.size() >= kMaxName) names = FontNames{};
  return names;
}

}  // namespace velkordraw::qvfon

// ---- the drawer --------------------------------------------------------------------

using velkordraw::qvfon::Font;
using velkordraw::qvfon::Glyph;

namespace {

// Work bitmap pixels left in this colour are skipped when the bitmap is laid on the surface.
constexpr COLORREF kKey = 0x008000;

// Effect images shared by every bitmap-font drawer (under the drawing lock).
struct EffectKey {
  // Everything that changes the rendered image must be a field here and appear in Tie; otherwise
  // two different images would share one cache slot. The image hash tells glyphs apart when font
  // data at the same address has changed.
  const void* font;
  std::uint32_t code;
  int width, height;
  int fringe, shadow, raised, embossed;
  COLORREF colour, fringeColour, base;
  int contrast;
  std::uint64_t imageHash;
  auto Tie() const {
    return std::tie(font, code, width, height, fringe, shadow, raised, embossed, colour, fringeColour, base, contrast,
                    imageHash);
  }
  bool operator<(const EffectKey& o) const { return Tie() < o.Tie(); }
};
struct EffectImage {
  int width = 0, height = 0;
  // The colour planes are already weighted by coverage. While the image is built, t is the
  // coverage; once finished, it is the share of the background that shows through, 255 for an
  // untouched pixel and 0 for an opaque one.
  std::vector<BYTE> r, g, b, t;
};
// Once this many images are kept, new ones are built for a single use until a drawer's destructor
// empties the cache.
constexpr std::size_t kCacheLimit = 1024;
std::map<EffectKey, EffectImage>& Cache() {
  static std::map<EffectKey, EffectImage> cache;
  return cache;
}

// Channel 0 is red, 1 green and 2 blue.
int Ch(COLORREF c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFF); }

}  // namespace

// Sets just the data pointers: the appearance fields of the base stay zero, as the colours and
// styles arrive with draw_text_object.
CDrawBitmapFont::CDrawBitmapFont(CObjXData* object, CObjStateXData* state, CObjTextStateXData* textState)
    : CObjXDraw(), m_pState(state), m_pTextState(textState) {
  SetData(object, state);
}

CDrawBitmapFont::~CDrawBitmapFont() {
  CleanUp();
  // Emptying the cache here, and not while glyphs are drawn, keeps the image pointer that
  // DrawAntiAliased holds valid.
  if (Cache().size() >= kCacheLimit) Cache().clear();
}

int CDrawBitmapFont::CachedImageCount() { return static_cast<int>(Cache().size()); }

CPrjXData* CDrawBitmapFont::GetPrjXData() const {
  if (!m_pState || !m_pState->GetObjXData() || !m_pState->GetObjXData()->GetPageXData()) return nullptr;
  return m_pState->GetObjXData()->GetPageXData()->GetParent();
}

// The font points into the bytes the project holds, so these must stay in place while m_fonts is
// in use. Held by unique_ptr, a font keeps its address when later sub-fonts are added. The folder
// is tried just for sub-fonts, after the project's own font data.
const Font* CDrawBitmapFont::LoadFont(const std::string& name, bool fromFolder) {
  CPrjXData* project = GetPrjXData();
  if (!project || name.empty()) return nullptr;
  const std::vector<BYTE>* data = project->GetFontData(name.c_str());
  if (!data && fromFolder) {
    // Sub-font names come from the table file: a bare file name only.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." || name == "..")
      return nullptr;
    CFontFolderCache& folder = project->FontFolderCache(0);
    data = project->LoadFontFile(name, folder.folder);
  }
  if (!data || data->empty()) return nullptr;
  auto font = std::make_unique<Font>();
  if (!font->Parse(data->data(), data->size())) return nullptr;
  m_fonts.push_back(std::move(font));
  return m_fonts.back().get();
}

// Call it with m_fonts empty: FindSubFont takes the first font in the list as the table. The
// sub-font slots are reset here because they point to fonts of the previous drawing.
const Font* CDrawBitmapFont::GetTextQVFONFont(const char* fontName) {
  const velkordraw::qvfon::FontNames names = velkordraw::qvfon::NamesFor(fontName);
  m_unicodeBase = names.unicodeBase;
  std::fill(std::begin(m_subFonts), std::end(m_subFonts), nullptr);
  std::fill(std::begin(m_subFontTried), std::end(m_subFontTried), false);
  return LoadFont(names.file, false);
}

const Font* CDrawBitmapFont::FindSubFont(int highByte) {
  highByte &= 0xFF;
  if (m_subFontTried[highByte]) return m_subFonts[highByte];
  // Marked before loading, so a sub-font that cannot be found is looked up once per drawing and
  // not again for each character.
  m_subFontTried[highByte] = true;
  if (m_fonts.empty()) return nullptr;
  const Font& table = *m_fonts.front();
  std::string name;
  if (highByte == 0) {
    // High byte 0 does not go through the table: its file is named after the base font, as in
    // "Abc_000.qvfon".
    if (!m_unicodeBase.empty()) name = m_unicodeBase + "_000.qvfon";
  } else {
    name = table.SubFontName(highByte);
  }
  m_subFonts[highByte] = name.empty() ? nullptr : LoadFont(name, true);
  return m_subFonts[highByte];
}

// Sets up one drawing, runs it and frees the work bitmap. The font folder is settled before any
// font is loaded, because LoadFont reads it for sub-fonts. Without a surface, a text or a font
// nothing is drawn.
void CDrawBitmapFont::draw_text_object(CDibDC* surface, const char* text, const char16_t* wide, const LOGFONTA*,
                                       int frame, int sector, COLORREF textColour, int wordWrap, int scrollingLimited,
                                       int fringe, int textStyle, int contrast, COLORREF baseColour,
                                       COLORREF fringeColour, unsigned short scrollOffset, RECT, RECT box,
                                       const char* fontName, int pressed, int deepPress, int unicode) {
  m_pSurface = surface;
  if (!surface || !surface->GetHDC()) return;
  if (CPrjXData* project = GetPrjXData()) {
    CFontFolderCache& folder = project->FontFolderCache(0);
    if (folder.refresh || folder.folder.empty()) {
      char buffer[261] = {0};
      if (m_pTextState) m_pTextState->GetInstallDir(buffer, sizeof buffer);
      buffer[260] = 0;
      folder.folder = buffer;
      folder.refresh = false;
    }
  }
  m_fonts.clear();
  const std::vector<BYTE> parsed =
      unicode ? velkordraw::qvfon::ParseTextStringU(wide) : velkordraw::qvfon::ParseTextStringA(text);
  const Font* font = GetTextQVFONFont(fontName);
  if (parsed.empty() || !font) return;
  m_entry = Entry{};
  m_entry.style = textStyle;
  m_entry.sector = sector >= 0 && sector <= 8 ? sector : 0;
  m_entry.colour = textColour & 0xFFFFFF;
  m_entry.scrollOffset = scrollOffset;
  m_entry.fringeColour = fringeColour & 0xFFFFFF;
  m_entry.baseColour = baseColour & 0xFFFFFF;
  m_entry.contrast = std::clamp(contrast, 0, 100);
  m_entry.fringe = fringe != 0;
  m_entry.wrap = wordWrap != 0;
  m_entry.notLimited = scrollingLimited == 0;
  // The box includes its right and bottom edges, hence the + 1: from 10 to 109 with a frame of 2
  // leaves 100 - 4 = 96 pixels, starting at 12.
  m_entry.areaWidth = static_cast<std::int16_t>(box.right - box.left + 1 - 2 * frame);
  m_entry.areaHeight = static_cast<std::int16_t>(box.bottom - box.top + 1 - 2 * frame);
  int x = box.left + frame, y = box.top + frame;
  // A pressed object moves its text area right and down without making it smaller.
  if (pressed) {
    x += deepPress ? 2 : 1;
    y += deepPress ? 2 : 1;
  }
  if (m_pTextState && m_pTextState->IsScriptText()) {
    x += m_pTextState->GetTextRectLeftDelta();
    y += m_pTextState->GetTextRectTopDelta();
    // The state is told the final corner of a script's text, after the frame, the pressed shift
    // and the deltas.
    m_pTextState->SetNewTextRectLeft(x);
    m_pTextState->SetNewTextRectTop(y);
  }
  // RenderText.
  m_area = RECT{x, y, x + m_entry.areaWidth, y + m_entry.areaHeight};
  if (m_entry.areaWidth > 0 && m_entry.areaHeight > 0 && DrawTextDIBGraphic()) {
    DrawText(x, y, *font, parsed);
    // Lays down the one-bit glyphs collected in the work bitmap. Clipped and smooth glyphs are
    // already on the surface by now, and the key colour leaves them showing.
    TransparentBlt(surface->GetHDC(), x, y, m_workWidth, m_workHeight, m_workDC, 0, 0, m_workWidth, m_workHeight, kKey);
  }
  CleanUp();
}

// Makes the work bitmap and its context, with the width rounded up to an even number (95 becomes
// 96). On failure it frees what it had made and returns false.
bool CDrawBitmapFont::DrawTextDIBGraphic() {
  m_workWidth = (m_entry.areaWidth + 1) / 2 * 2;
  m_workHeight = m_entry.areaHeight;
  qv::gdi::BitfieldsInfo info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = m_workWidth;
  info.bmiHeader.biHeight = m_workHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_BITFIELDS;
  info.masks[0] = 0xFF0000;
  info.masks[1] = 0x00FF00;
  info.masks[2] = 0x0000FF;
  void* bits = nullptr;
  m_workBitmap = CreateDIBSection(m_pSurface->GetHDC(), info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!m_workBitmap || !bits) {
    CleanUp();
    return false;
  }
  m_workBits = static_cast<BYTE*>(bits);
  m_workDC = CreateCompatibleDC(m_pSurface->GetHDC());
  m_previousBitmap = SelectObject(m_workDC, m_workBitmap);
  if (!m_previousBitmap) {
    CleanUp();
    return false;
  }
  // Starts as key colour throughout; any other filling would be copied over the surface around the
  // glyphs.
  for (int row = 0; row < m_workHeight; ++row) m_workBitmap->FillRowUnchecked(row, 0, m_workWidth, kKey);
  return true;
}

// A bitmap cannot be deleted while it is selected into a context, so the previous one is put back
// first, then the context goes, then the bitmap. Clearing the members lets the failure paths, the
// end of a drawing and the destructor all call this.
void CDrawBitmapFont::CleanUp() {
  if (m_workDC) {
    if (m_previousBitmap) SelectObject(m_workDC, m_previousBitmap);
    DeleteDC(m_workDC);
  }
  if (m_workBitmap) DeleteObject(m_workBitmap);
  m_workDC = nullptr;
  m_workBitmap = nullptr;
  m_previousBitmap = nullptr;
  m_workBits = nullptr;
}

// In two-byte text the high byte picks the sub-font and the low byte the glyph: 0x0416 is glyph
// 0x16 of sub-font 4. A missing character measures 0, which matches DrawTextLine, where it is
// skipped without moving the pen.
int CDrawBitmapFont::CharWidth(const Font& font, int code) {
  if (font.TwoByte() || !m_unicodeBase.empty()) {
    const Font* sub = FindSubFont((code >> 8) & 0xFF);
    if (!sub || !sub->Has(code & 0xFF)) return 0;
    return sub->GlyphOf(code & 0xFF).advance;
  }
  return font.Has(code) ? font.GlyphOf(code).advance : 0;
}

namespace {
bool TwoByteText(const Font& font, const std::string& unicodeBase) { return font.TwoByte() || !unicodeBase.empty(); }
// The index counts characters, not bytes.
int CodeAt(const BYTE* chars, int i, bool twoByte) {
  if (!twoByte) return chars[i];
  char16_t unit;
  std::memcpy(&unit, chars + 2 * i, 2);
  return unit;
}
}  // namespace

int CDrawBitmapFont::LineWidth(const Font& font, const BYTE* chars, int count) {
  const bool two = TwoByteText(font, m_unicodeBase);
  long long w = 0;
  for (int i = 0; i < count; ++i) w += CharWidth(font, CodeAt(chars, i, two));
  // The cap leaves later sums and differences with this width well inside the range of int.
  return static_cast<int>(std::min<long long>(w, INT32_MAX / 4));
}

// Splits the segments into lines, wrapping at spaces when asked, and returns their number; a null
// table just counts. The recorded lines point into `parsed`.
int CDrawBitmapFont::CountLines(int maxWidth, const Font& font, const std::vector<BYTE>& parsed, bool wrap,
                                std::vector<Line>* table) {
  const bool two = TwoByteText(font, m_unicodeBase);
  int n = 0;
  auto record = [&](const BYTE* p, int count) {
    ++n;
    if (table) table->push_back({p, count});
  };
  for (auto [bytes, length] : velkordraw::qvfon::Segments(parsed)) {
    const int chars = two ? length / 2 : length;
    if (!wrap || LineWidth(font, bytes, chars) <= maxWidth) {
      if (chars > 0) record(bytes, chars);
      continue;
    }
    auto isSpace = [&, bytes = bytes](int i) { return CodeAt(bytes, i, two) == ' '; };
    int start = 0;
    while (start < chars) {
      // Takes as many characters as fit the width. With characters 10 wide and a limit of 80,
      // "HELLO WORLD" first gets 8 characters, ending inside the second word.
      int k = 0;
      long long w = 0;
      while (start + k < chars) {
        const int cw = CharWidth(font, CodeAt(bytes, start + k, two));
        if (w + cw > maxWidth) break;
        w += cw;
        ++k;
      }
      // A first character wider than the area becomes a line of its own and ends the segment; with
      // a count of 0 the loop would never move on.
      if (k == 0) {
        record(bytes + (two ? 2 : 1) * start, 1);
        break;
      }
      // A cut inside a word goes back to the last space: in "HELLO WORLD" from 8 to 5, which
      // leaves "HELLO". A word with no space before it is taken whole instead, wider than the
      // limit, and DrawTextLine trims it later.
      if (start + k < chars && !isSpace(start + k - 1) && !isSpace(start + k)) {
        int back = k - 1;
        while (back > 0 && !isSpace(start + back)) --back;
        if (back > 0) {
          k = back;
        } else {
          while (start + k < chars && !isSpace(start + k)) ++k;
        }
      }
      record(bytes + (two ? 2 : 1) * start, k);
      start += k;
      // Swallows the one space at the break; any further spaces begin the next line.
      if (start < chars && isSpace(start)) ++start;
    }
  }
  return n;
}

// Picks the lines that fit from the scroll offset on and sets their top by the sector's row. The
// line height is held at 1 or more so that the division is defined, and at least one line counts
// as visible.
void CDrawBitmapFont::DrawText(int x, int y, const Font& font, const std::vector<BYTE>& parsed) {
  m_lineHeight = font.LineHeight();
  const int lh = std::max(m_lineHeight, 1);
  const int v = std::max(m_entry.areaHeight / lh, 1);
  std::vector<Line> lines;
  CountLines(m_entry.areaWidth, font, parsed, m_entry.wrap, &lines);
  const int n = static_cast<int>(lines.size());
  const int offset = m_entry.scrollOffset;
  int f;
  if (m_entry.notLimited) {
    if (n <= offset) return;
    f = offset;
  } else if (v <= n - offset) {
    f = offset;
  } else if (n <= v) {
    f = 0;
  } else {
    f = n - v;
  }
  if (f > n) f = 0;
  const int count = std::min(n - f, v);
  // A single line taller than the area keeps the area's top, and ComputeClipping shifts its glyphs
  // instead. Otherwise, in an area 100 high, two lines of 16 move down by 3, 34 or 65 for the top,
  // middle or bottom row.
  if (count > 1 || m_entry.areaHeight >= lh) {
    const int row = m_entry.sector / 3;
    if (row == 0)
      y += 3;
    else if (row == 1)
      y += (m_entry.areaHeight - lh * count) / 2;
    else
      y += m_entry.areaHeight - lh * count - 3;
  }
  if (static_cast<std::int16_t>(y) < 0) return;
  for (int i = f; i < f + count; ++i) {
    DrawTextLine(x, y, font, lines[static_cast<std::size_t>(i)].chars, lines[static_cast<std::size_t>(i)].count);
    y += lh;
  }
}

// Trims characters from the end until the line fits or one is left, then sets its left end by the
// sector's column.
void CDrawBitmapFont::DrawTextLine(int x, int y, const Font& font, const BYTE* chars, int count) {
  const bool two = TwoByteText(font, m_unicodeBase);
  int w = LineWidth(font, chars, count);
  while (w > m_entry.areaWidth && count > 1) {
    --count;
    w = LineWidth(font, chars, count);
  }
  // A line as wide as the area or wider starts at its left edge, with no margin.
  if (m_entry.areaWidth > w) {
    const int slack = m_entry.areaWidth - w;
    switch (m_entry.sector % 3) {
      case 0: x += 3; break;
      case 1: x += slack / 2; break;
      default: x += slack - 3; break;
    }
  }
  const bool rtl = font.RightToLeft();
  for (int k = 0; k < count; ++k) {
    // Right-to-left text is walked from its last character back, while the pen still moves from
    // left to right.
    const int i = rtl ? count - 1 - k : k;
    const int code = CodeAt(chars, i, two);
    if (two) {
      const Font* sub = FindSubFont((code >> 8) & 0xFF);
      if (!sub || !sub->Has(code & 0xFF)) continue;
      const Glyph g = sub->GlyphOf(code & 0xFF);
      if (g.rows && g.width) DrawGlyph(x, y, g, *sub, font.OneBit(), code);
      x += g.advance;
    } else {
      if (!font.Has(code)) continue;
      const Glyph g = font.GlyphOf(code);
      if (g.rows && g.width) DrawGlyph(x, y, g, font, font.OneBit(), code);
      x += g.advance;
    }
  }
}

void CDrawBitmapFont::DrawGlyph(int x, int y, const Glyph& g, const Font& sub, bool oneBit, int code) {
  if (!g.image) return;  // an image the font data cannot hold
  if (oneBit)
    DrawAliased(x, y, g);
  else
    DrawAntiAliased(x, y, g, sub, code);
}

// Finds the part of a glyph that falls inside the text area. When `needed` stays false, the
// callers use the glyph's own position and size.
CDrawBitmapFont::Clip CDrawBitmapFont::ComputeClipping(const Glyph& g, int lineHeight) const {
  Clip c;
  c.rows = g.rows;
  c.cols = g.width;
  c.top = g.top;
  c.left = g.left;
  const int sector = m_entry.sector;
  if (lineHeight > m_entry.areaHeight) {
    c.needed = true;
    const int excess = lineHeight - m_entry.areaHeight;
    // For a line taller than the area, sector 0 keeps the top, sectors 3 to 5 move up by half the
    // excess and the others by all of it. With line height 20, area height 14 and sector 6, a
    // glyph at top 2 with 16 rows moves to -4, so it loses 4 rows and shows 12 from the top.
    if (sector != 0) c.top -= (sector >= 3 && sector <= 5) ? (excess + 1) / 2 : excess;
    if (c.top < 0) {
      c.skipRows = -c.top;
      c.rows -= c.skipRows;
      c.top = 0;
    }
    if (c.top + c.rows > m_entry.areaHeight) c.rows = m_entry.areaHeight - c.top;
  }
  // This measures the glyph alone against the area's width; the pen position plays no part.
  const int e = c.left + g.width - m_entry.areaWidth;
  if (e > 0) {
    c.needed = true;
    if (sector == 0) {
      c.cols -= e;
    } else {
      // Columns 1, 4 and 7 keep the middle of the glyph: at 30 wide in an area of 20, d is 5, so 5
      // columns are skipped and 20 shown.
      const int d = (sector == 1 || sector == 4 || sector == 7) ? (e + 1) / 2 : e;
      c.left -= d;
      if (c.left < 0) {
        c.skipCols = -c.left;
        c.cols = m_entry.areaWidth;
        c.left = 0;
      } else {
        c.cols -= d;
      }
    }
  }
  // Keeps the callers' reads inside the glyph's image. The counts may end at zero or below, and
  // the callers then draw nothing.
  c.cols = std::min(c.cols, g.width - c.skipCols);
  c.rows = std::min(c.rows, g.rows - c.skipRows);
  return c;
}

// Sets the glyph's inked pixels in the work bitmap and drops those outside it. Surface position
// (m_area.left + 1, m_area.top + 1) is the bitmap's pixel (0, 0).
void CDrawBitmapFont::PackedPixels(int x, int y, const Glyph& g, COLORREF colour) {
  // The colour key would make text of exactly that colour vanish.
  const COLORREF c = (colour & 0xFFFFFF) == kKey ? kKey + 1 : colour;
  const std::size_t stride = (static_cast<std::size_t>(g.width) + 7) / 8;
  for (int row = 0; row < g.rows; ++row) {
    const int wy = y + row - m_area.top - 1;
    if (wy < 0 || wy >= m_workHeight) continue;
    const BYTE* bits = g.image + static_cast<std::size_t>(row) * stride;
    for (int col = 0; col < g.width; ++col) {
      // The leftmost pixel is the highest bit: column 10 is bit 0x20 of the row's second byte.
      if (!(bits[col >> 3] & (0x80 >> (col & 7)))) continue;
      const int wx = x + col - m_area.left - 1;
      if (wx < 0 || wx >= m_workWidth) continue;
      m_workBitmap->FillRowUnchecked(wy, wx, wx + 1, c);
    }
  }
}

void CDrawBitmapFont::DrawAliased(int x, int y, const Glyph& g) {
  const Clip clip = ComputeClipping(g, m_lineHeight);
  if (!clip.needed) {
    const int ox = x + g.left, oy = y + g.top;
    // The fringe is the glyph laid at its eight neighbouring positions; the text colour must come
    // last to cover the middle.
    if (m_entry.fringe) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if (!dx && !dy) continue;
          PackedPixels(std::max(ox + dx, 0), std::max(oy + dy, 0), g, m_entry.fringeColour);
        }
    }
    PackedPixels(ox, oy, g, m_entry.colour);
    return;
  }
  if (clip.rows < 1 || clip.cols < 1) return;
  const std::size_t stride = (static_cast<std::size_t>(g.width) + 7) / 8;
  for (int r = 0; r < clip.rows; ++r) {
    const int row = clip.skipRows + r;
    const BYTE* bits = g.image + static_cast<std::size_t>(row) * stride;
    for (int k = 0; k < clip.cols; ++k) {
      const int col = clip.skipCols + k;
      if (!(bits[col >> 3] & (0x80 >> (col & 7)))) continue;
      const int px = x + clip.left + k, py = y + clip.top + r;
      if (px < 1 || py < 1) continue;
      // A clipped glyph skips the work bitmap and goes straight to the surface, in the text colour
      // alone.
      m_pSurface->SetPixel(px, py, m_entry.colour);
    }
  }
}

namespace {

// Mixes in quarters of coverage: over an old channel of 100, a text channel of 200 gives 125, 150,
// 175 and 200 for levels 1 to 4.
COLORREF BlendText(COLORREF old, COLORREF colour, int c) {
  int out[3];
  for (int i = 0; i < 3; ++i) {
    const int o = Ch(old, i), k = Ch(colour, i);
    switch (c) {
      case 1: out[i] = (k + 3 * o) >> 2; break;
      case 2: out[i] = (o + k) >> 1; break;
      case 3: out[i] = (o + 3 * k) >> 2; break;
      default: out[i] = k; break;
    }
  }
  COLORREF v = RGB(out[0], out[1], out[2]);
  if (out[0] == 0 && out[2] == 0 && (out[1] & 0xF3) == 0) v = static_cast<COLORREF>((out[1] & 0xFC) * 8);
  return v;
}

// Moves each channel k percent of the way to white and to black: 100 at 40 percent gives 162 and
// 60. k must lie in 0 to 100, which draw_text_object ensures by clamping the contrast.
void LightDark(COLORREF b, int k, COLORREF& light, COLORREF& dark) {
  int l[3], d[3];
  for (int i = 0; i < 3; ++i) {
    l[i] = (Ch(b, i) * (100 - k) + 255 * k) / 100;
    d[i] = Ch(b, i) * (100 - k) / 100;
  }
  light = RGB(l[0], l[1], l[2]);
  dark = RGB(d[0], d[1], d[2]);
}

// Blends one glyph's coverage into the planes of an effect image.
void Render(EffectImage& img, int ox, int oy, int w, int h, const std::vector<BYTE>& cov, COLORREF colour) {
  // Each call lies over the earlier ones, so the order of calls decides which layer shows. On an
  // empty pixel, level 2 of a channel of 200 leaves 100 in the plane and 127 in t; level 4
  // replaces whatever was there.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int c = cov[static_cast<std::size_t>(j) * w + i];
      if (!c) continue;
      const int x = ox + i, y = oy + j;
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      const std::size_t at = static_cast<std::size_t>(y) * img.width + x;
      BYTE* planes[3] = {&img.r[at], &img.g[at], &img.b[at]};
      BYTE& t = img.t[at];
      for (int k = 0; k < 3; ++k) {
        const int p = *planes[k], col = Ch(colour, k);
        switch (c) {
          case 1: *planes[k] = static_cast<BYTE>(((3 * p) >> 2) + (col >> 2)); break;
          case 2: *planes[k] = static_cast<BYTE>((p >> 1) + (col >> 1)); break;
          case 3: *planes[k] = static_cast<BYTE>(((3 * col) >> 2) + (p >> 2)); break;
          default: *planes[k] = static_cast<BYTE>(col); break;
        }
      }
      switch (c) {
        case 1: t = static_cast<BYTE>(((3 * t) >> 2) + 63); break;
        case 2: t = static_cast<BYTE>((t >> 1) + 127); break;
        case 3: t = static_cast<BYTE>((t >> 2) + 191); break;
        default: t = 255; break;
      }
    }
}

// The cache takes equal hashes, with the other key fields equal, as the same image.
std::uint64_t Hash(const std::vector<BYTE>& v) {
  std::uint64_t h = 1469598103934665603ull;
  for (BYTE b : v) h = (h ^ b) * 1099511628211ull;
  return h;
}

}  // namespace

// Draws a four-bit glyph, either blended directly or, with an effect, through a cached image.
// DrawGlyph has already made sure that the glyph has an image.
void CDrawBitmapFont::DrawAntiAliased(int x, int y, const Glyph& g, const Font& sub, int code) {
  const int w = g.width, h = g.rows;
  std::vector<BYTE> cov(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const std::size_t pixels = cov.size();
  for (std::size_t n = 0; n < pixels; ++n) {
    // An odd last pixel has no nibble of its own in the image.
    if (pixels % 2 && n == pixels - 1) break;
    const BYTE b = g.image[n / 2];
    // The high nibble comes first, and values above 4 count as full coverage.
    cov[n] = static_cast<BYTE>(std::min(n % 2 ? (b & 0x0F) : (b >> 4), 4));
  }
  const int style = m_entry.style;
  if (style == 2 || style == 3 || style == 4 || m_entry.fringe) {
    EffectKey key{};
    key.font = sub.Data();
    key.code = static_cast<std::uint32_t>(code);
    key.width = w;
    key.height = h;
    key.fringe = m_entry.fringe;
    key.shadow = style == 4;
    key.raised = style == 3;
    key.embossed = style == 2;
    key.colour = m_entry.colour;
    key.fringeColour = key.fringe ? m_entry.fringeColour : 0;
    // At contrast 100 the light colour is white and the dark one black whatever the base is, so
    // all base colours share one entry.
    key.base = (key.raised || key.embossed) ? (m_entry.contrast == 100 ? 0xFF000000 : m_entry.baseColour) : 0;
    key.contrast = (key.raised || key.embossed) ? m_entry.contrast : 0;
    key.imageHash = Hash(cov);
    // `grow` is what the effect adds to the width and height, and `at` how far the image is moved
    // left and up from the glyph's place. An embossed glyph 10 wide gives an image 12 wide, moved
    // by 1.
    int grow = 6, at = 1;
    if (style == 2) {
      grow = 2;
      at = 1;
    } else if (style == 3) {
      grow = 4;
      at = 3;
    }
    // Declared outside the branch because `img` points to it when the cache is full.
    EffectImage built;
    const EffectImage* img = nullptr;
    auto found = Cache().find(key);
    if (found != Cache().end()) {
      img = &found->second;
    } else {
      built.width = w + grow;
      built.height = h + grow;
      const std::size_t n = static_cast<std::size_t>(built.width) * built.height;
      built.r.assign(n, 0);
      built.g.assign(n, 0);
      built.b.assign(n, 0);
      built.t.assign(n, 0);
      COLORREF light = 0, dark = 0;
      LightDark(m_entry.baseColour, m_entry.contrast, light, dark);
      if (style == 2) {
        // Light goes to the lower right and dark to the upper left, and the text comes last over
        // both.
        for (auto [ox, oy] : {std::pair{2, 1}, {2, 2}, {1, 2}}) Render(built, ox, oy, w, h, cov, light);
        for (auto [ox, oy] : {std::pair{0, 0}, {1, 0}, {0, 1}}) Render(built, ox, oy, w, h, cov, dark);
        Render(built, 1, 1, w, h, cov, m_entry.colour);
      } else if (style == 3) {
        for (auto [ox, oy] : {std::pair{0, 1}, {0, 0}, {1, 0}}) Render(built, ox, oy, w, h, cov, light);
        // The second pass at the same place strengthens partly covered edges: at level 2, t goes
        // from 127 to 190 where nothing else lies. Full pixels stay as they are.
        Render(built, 1, 2, w, h, cov, dark);
        Render(built, 1, 2, w, h, cov, dark);
        Render(built, 1, 1, w, h, cov, dark);
        Render(built, 1, 1, w, h, cov, m_entry.colour);
      } else {
        if (style == 4) {
          Render(built, 2, 4, w, h, cov, 0);
          // Halving the coverage makes the black shadow half transparent. It must happen before
          // the text is rendered, or the text would fade too.
          for (BYTE& t : built.t) t = static_cast<BYTE>(t >> 1);
        }
        Render(built, 0, 1, w, h, cov, m_entry.colour);
      }
      // From here on t is the background's share, the form in which images are cached and drawn.
      for (BYTE& t : built.t) t = static_cast<BYTE>(255 - t);
      if (Cache().size() < kCacheLimit)
        img = &Cache().emplace(key, std::move(built)).first->second;
      else
        img = &built;
    }
    // Draw_Rendered_Character, clipped like a glyph.
    Glyph box = g;
    // Clipping works on the whole effect image, so its margin is cut along with the glyph.
    box.width = img->width;
    box.rows = img->height;
    box.left = g.left - at;
    box.top = g.top - at;
    const Clip clip = ComputeClipping(box, m_lineHeight);
    const int rows = clip.needed ? clip.rows : img->height;
    const int cols = clip.needed ? clip.cols : img->width;
    const int top = clip.needed ? clip.top : box.top, left = clip.needed ? clip.left : box.left;
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < cols; ++k) {
        const int sy = r + clip.skipRows, sx = k + clip.skipCols;
        if (sx >= img->width || sy >= img->height) continue;
        const std::size_t i = static_cast<std::size_t>(sy) * img->width + sx;
        const int t = img->t[i];
        if (t == 255) continue;
        const int px = x + left + k, py = y + top + r;
        if (px < 1 || py < 1) continue;
        COLORREF out;
        if (t == 0) {
          out = RGB(img->r[i], img->g[i], img->b[i]);
        } else {
          const COLORREF old = m_pSurface->GetPixel(px, py);
          // The planes are already weighted, so just the old pixel is scaled. Under a full shadow
          // t is 255 - 127 = 128, and an old channel of 200 becomes 100.
          out = RGB(std::min(GetRValue(old) * t / 255 + img->r[i], 255),
                    std::min(GetGValue(old) * t / 255 + img->g[i], 255),
                    std::min(GetBValue(old) * t / 255 + img->b[i], 255));
        }
        m_pSurface->SetPixel(px, py, out);
      }
    return;
  }
  const Clip clip = ComputeClipping(g, m_lineHeight);
  const int rows = clip.needed ? clip.rows : h;
  const int cols = clip.needed ? clip.cols : w;
  const int top = clip.needed ? clip.top : g.top, left = clip.needed ? clip.left : g.left;
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < cols; ++k) {
      const int sy = r + clip.skipRows, sx = k + clip.skipCols;
      if (sx >= w || sy >= h) continue;
      const int c = cov[static_cast<std::size_t>(sy) * w + sx];
      if (!c) continue;
      const int px = x + left + k, py = y + top + r;
      if (px < 1 || py < 1) continue;
      // Reads the surface back for each pixel, so text blends with whatever was drawn there
      // before, including a neighbouring glyph that overlaps.
      m_pSurface->SetPixel(px, py, BlendText(m_pSurface->GetPixel(px, py), m_entry.colour, c));
    }
}
