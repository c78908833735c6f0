// Rendered text: each character drawn at twice the size into a one-bit
// work bitmap, reduced 2 x 2 to five coverage levels and blended into the
// surface as smooth, embossed, raised or drop-shadow text.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "velkordraw/velkordraw.h"
#include "velkordraw/shading.h"

#include "qvcore/byteorder.h"
#include "qvcore/codec.h"
#include "velkordraw/textxdraw.h"

namespace {

// The layers of a rendered text style (embossed, raised) laid one after
// the other as DrawCharacter lays them, worked out once for a glyph: for
// each pixel some layer inks, where its work begins (what lies under it,
// or the colour of the last layer covering it wholly, which hides every
// layer before) and the layers partly covering it after that, in order.
struct LayerPlan {
  static constexpr std::uint8_t kUnder = 0xFF;
  struct Pixel {
    int dx, dy;               // from the glyph's place
    std::uint8_t start;       // a colour's slot, or kUnder
    std::uint32_t firstStep;  // its steps: steps[firstStep, firstStep + stepCount)
    std::uint8_t stepCount;
  };
  struct Step {
    std::uint8_t slot, level;
  };
  std::vector<Pixel> pixels;  // row by row, left to right
  std::vector<Step> steps;
};

// The work font's height for the rendered styles: twice the state's, less
// 2 (-13 gives -28), held within the range of a height, as a display
// list's font height may be any 32-bit number.
LONG DoubledHeight(LONG height) {
  return static_cast<LONG>(std::clamp<std::int64_t>(std::int64_t{height} * 2 - 2, INT32_MIN, INT32_MAX));
}

}  // namespace

// A glyph's coverage map (CreateCharacterAntiAliased) and the columns
// [inkBegin, inkEnd) outside which every row is blank; the plans of the
// rendered styles that lay it more than once, made when first asked for.
struct CTextXDraw::CoverageMap {
  std::vector<BYTE> levels;
  int inkBegin = 0;
  int inkEnd = 0;
  mutable std::unique_ptr<LayerPlan> embossed, raised;
};

struct CTextXDraw::Work {
  HDC dc = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldFont = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  TEXTMETRICA tm{};
  int width = 0;
  bool doubled = false;

  // A monochrome work DC with the state's font, doubled for rendered styles.
  Work(const LOGFONTA& lf, bool doubleSize) : doubled(doubleSize) {
    LOGFONTA work = lf;
    if (doubleSize) work.lfHeight = DoubledHeight(lf.lfHeight);
    dc = CreateCompatibleDC(nullptr);
    font = CreateFontIndirectA(&work);
    oldFont = SelectObject(dc, font);
    GetTextMetricsA(dc, &tm);
    width = tm.tmMaxCharWidth + tm.tmOverhang + 50;
    bitmap = CreateCompatibleBitmap(dc, width, tm.tmHeight + 16);
    oldBitmap = bitmap ? SelectObject(dc, bitmap) : nullptr;
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, 1);
    SetBkMode(dc, TRANSPARENT);
  }
  ~Work() {
    if (oldBitmap) SelectObject(dc, oldBitmap);
    if (bitmap) DeleteObject(bitmap);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
  }
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;

  // The work DC of the font, kept by the thread between drawings: nothing
  // but the glyph renders (which clear the bitmap first) writes to it, so a
  // kept one measures and renders as a new one would.
  static std::shared_ptr<Work> For(const LOGFONTA& lf, bool doubleSize);
};

std::shared_ptr<CTextXDraw::Work> CTextXDraw::Work::For(const LOGFONTA& lf, bool doubleSize) {
  struct Kept {
    LOGFONTA lf;
    bool doubled;
    std::shared_ptr<Work> work;
  };
  // The fonts of a page are few; the oldest goes when a new one comes and
  // there are already this many. A drawing holding one keeps it alive.
  // Its measures were taken from the fonts the raster saw then: all go
  // when those change.
  constexpr std::size_t kKept = 16;
  thread_local std::vector<Kept> kept;
  thread_local unsigned fonts = qv::gdi::FontGeneration();
  if (const unsigned now = qv::gdi::FontGeneration(); now != fonts) {
    kept.clear();
    fonts = now;
  }
  for (const Kept& k : kept)
    if (k.doubled == doubleSize && std::memcmp(&k.lf, &lf, sizeof lf) == 0) return k.work;
  if (kept.size() >= kKept) kept.erase(kept.begin());
  kept.push_back({lf, doubleSize, std::make_shared<Work>(lf, doubleSize)});
  return kept.back().work;
}

namespace {

int Halves(const CTextXDraw::Glyph& g) { return (g.A + 1) / 2 + (g.B + 1) / 2 + (g.C + 1) / 2; }

int Ch(COLORREF c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFF); }

// Colour c over d at a coverage of 1 to 4 quarters (any other coverage
// leaves d): per channel the two shares, each truncated.
COLORREF Over(COLORREF d, COLORREF c, int coverage) { return velkordraw::shading::BlendLevel(c, d, coverage); }

// A box of surface pixels read, blended into and written back.
struct Box {
  int x, y, w, h;
  std::vector<COLORREF> px;
  Box(CDibDC* s, int x0, int y0, int width, int height) : x(x0), y(y0), w(width), h(height) {
    px.resize(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)));
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) px[static_cast<std::size_t>(j) * w + i] = s->GetPixel(x + i, y + j);
  }
  // Lays a coverage map (mw x mh) at (ox, oy) of the box.
  void Lay(int ox, int oy, int mw, int mh, const std::vector<BYTE>& map, COLORREF colour) {
    for (int j = 0; j < mh; ++j)
      for (int i = 0; i < mw; ++i) {
        const int bx = ox + i, by = oy + j;
        if (bx < 0 || by < 0 || bx >= w || by >= h) continue;
        const BYTE c = map[static_cast<std::size_t>(j) * mw + i];
        if (!c) continue;
        COLORREF& d = px[static_cast<std::size_t>(by) * w + bx];
        d = Over(d, colour, c) & 0xFFFFFF;
      }
  }
  void Write(CDibDC* s, int stopRow = INT32_MAX) const {
    for (int j = 0; j < h; ++j) {
      if (y + j >= stopRow) break;
      for (int i = 0; i < w; ++i) s->SetPixel(x + i, y + j, px[static_cast<std::size_t>(j) * w + i]);
    }
  }
};

// Lays a coverage map (mw x mh) with its top left at (x, y) of the surface,
// each inked pixel blended with the one under it (pixels off the surface
// are left out).
void LayOn(CDibDC* s, int x, int y, int mw, int mh, const CTextXDraw::CoverageMap& map, COLORREF colour) {
  using velkordraw::shading::BlendLanes;
  using velkordraw::shading::SpreadLanes;
  const std::uint64_t own = SpreadLanes(colour);
  // The colour's share at each level, the same for every pixel.
  const std::uint64_t ownShare[4] = {0, BlendLanes(own, 0, 1), BlendLanes(own, 0, 2), BlendLanes(own, 0, 3)};
  const BYTE red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
  // The map's columns that land on the columns drawing may reach.
  const long long column = static_cast<long long>(x) + s->GetOriginPoint().x;
  const RECT reach = s->ReachableBox();
  const int iBegin = static_cast<int>(std::clamp<long long>(reach.left - column, 0, mw));
  const int iEnd = static_cast<int>(std::clamp<long long>(reach.right - column, iBegin, mw));
  if (iBegin >= iEnd) return;
  // The inked columns among them.
  const int inkBegin = std::max(iBegin, map.inkBegin), inkEnd = std::min(iEnd, map.inkEnd);
  if (inkBegin >= inkEnd) return;
  // When the first and last rows are reachable all are, one row step apart.
  BYTE* const first = mh > 0 ? s->PixelAddress(x + iBegin, y) : nullptr;
  const bool allRows = first && s->PixelAddress(x + iBegin, y + mh - 1);
  const std::ptrdiff_t step = allRows && mh > 1 ? s->PixelAddress(x + iBegin, y + 1) - first : 0;
  for (int j = 0; j < mh; ++j) {
    BYTE* row = allRows ? first + j * step : s->PixelAddress(x + iBegin, y + j);
    if (!row) continue;
    const BYTE* coverage = &map.levels[static_cast<std::size_t>(j) * mw];
    BYTE* q = row + static_cast<std::size_t>(inkBegin - iBegin) * 3 - 3;
    for (int i = inkBegin; i < inkEnd; ++i) {
      q += 3;
      const unsigned level = coverage[i];
      if (!level) continue;
      if (level == 4) {
        // Full coverage is the colour itself.
        q[0] = blue;
        q[1] = green;
        q[2] = red;
        continue;
      }
      const std::uint64_t under = static_cast<std::uint64_t>(q[2]) | (static_cast<std::uint64_t>(q[1]) << 16) |
                                  (static_cast<std::uint64_t>(q[0]) << 32);
      const std::uint64_t out = level < 4 ? ownShare[level] + BlendLanes(0, under, level) : under;
      q[0] = static_cast<BYTE>(out >> 32);
      q[1] = static_cast<BYTE>(out >> 16);
      q[2] = static_cast<BYTE>(out);
    }
  }
}

// The colours' slots of a plan's layers.
enum : std::uint8_t { kLightSlot, kDarkSlot, kColourSlot };
struct Layer {
  int dx, dy;
  std::uint8_t slot;
};
// Embossed: light below and right, dark above and left, the colour twice.
constexpr Layer kEmbossedLayers[] = {{1, 0, kLightSlot}, {1, 1, kLightSlot}, {0, 1, kLightSlot},  {-1, -1, kDarkSlot},
                                     {0, -1, kDarkSlot}, {-1, 0, kDarkSlot}, {0, 0, kColourSlot}, {0, 0, kColourSlot}};
// Raised: light above and left, dark twice and once more nearer, then the
// colour, up and left of the glyph's place.
constexpr Layer kRaisedLayers[] = {{-2, -1, kLightSlot}, {-2, -2, kLightSlot}, {-1, -2, kLightSlot}, {-1, 0, kDarkSlot},
                                   {-1, 0, kDarkSlot},   {-1, -1, kDarkSlot},  {-1, -1, kColourSlot}};

template <std::size_t N>
std::unique_ptr<LayerPlan> MakePlan(const CTextXDraw::CoverageMap& map, int mw, int mh, const Layer (&layers)[N]) {
  auto plan = std::make_unique<LayerPlan>();
  int minDx = 0, maxDx = 0, minDy = 0, maxDy = 0;
  for (const Layer& l : layers) {
    minDx = std::min(minDx, l.dx);
    maxDx = std::max(maxDx, l.dx);
    minDy = std::min(minDy, l.dy);
    maxDy = std::max(maxDy, l.dy);
  }
  auto level = [&](int i, int j) -> unsigned {
    if (i < map.inkBegin || i >= map.inkEnd || j < 0 || j >= mh) return 0;
    return map.levels[static_cast<std::size_t>(j) * mw + i];
  };
  for (int j = minDy; j < mh + maxDy; ++j)
    for (int i = map.inkBegin + minDx; i < map.inkEnd + maxDx; ++i) {
      unsigned levels[N];
      bool inked = false;
      std::size_t first = 0;
      bool covered = false;
      for (std::size_t k = 0; k < N; ++k) {
        levels[k] = level(i - layers[k].dx, j - layers[k].dy);
        // A level past 4 lays nothing.
        if (levels[k] > 4) levels[k] = 0;
        inked |= levels[k] != 0;
        if (levels[k] == 4) {
          first = k;
          covered = true;
        }
      }
      if (!inked) continue;
      LayerPlan::Pixel pixel{i, j, covered ? layers[first].slot : LayerPlan::kUnder,
                             static_cast<std::uint32_t>(plan->steps.size()), 0};
      for (std::size_t k = covered ? first + 1 : 0; k < N; ++k) {
        if (levels[k] == 0) continue;
        plan->steps.push_back({layers[k].slot, static_cast<std::uint8_t>(levels[k])});
        ++pixel.stepCount;
      }
      plan->pixels.push_back(pixel);
    }
  return plan;
}

// Lays a plan with the glyph's top left at (x, y) of the surface in the
// colours of its slots (light, dark, the text's), each pixel's value the
// one its layers laid one by one with LayOn would give (pixels off the
// surface are left out).
void LayPlan(CDibDC* s, int x, int y, const LayerPlan& plan, const COLORREF (&colours)[3]) {
  using velkordraw::shading::BlendLanes;
  using velkordraw::shading::SpreadLanes;
  std::uint64_t share[3][4];
  BYTE bytes[3][3];
  for (int c = 0; c < 3; ++c) {
    const std::uint64_t own = SpreadLanes(colours[c]);
    share[c][0] = 0;
    for (unsigned n = 1; n < 4; ++n) share[c][n] = BlendLanes(own, 0, n);
    bytes[c][0] = GetBValue(colours[c]);
    bytes[c][1] = GetGValue(colours[c]);
    bytes[c][2] = GetRValue(colours[c]);
  }
  const long long originX = s->GetOriginPoint().x;
  const RECT reach = s->ReachableBox();
  // The row's first reachable pixel, from which the others of the row are
  // found (none: the row is not reachable).
  int row = INT32_MIN;
  BYTE* anchor = nullptr;
  int anchorDx = 0;
  bool rowReached = false;
  for (const LayerPlan::Pixel& p : plan.pixels) {
    if (p.dy != row) {
      row = p.dy;
      anchor = nullptr;
      rowReached = true;
    }
    if (!rowReached) continue;
    const long long column = static_cast<long long>(x) + p.dx + originX;
    if (column < reach.left || column >= reach.right) continue;
    BYTE* q = anchor ? anchor + static_cast<std::ptrdiff_t>(p.dx - anchorDx) * 3 : s->PixelAddress(x + p.dx, y + p.dy);
    if (!q) {
      rowReached = false;
      continue;
    }
    if (!anchor) {
      anchor = q;
      anchorDx = p.dx;
    }
    if (p.start != LayerPlan::kUnder) {
      q[0] = bytes[p.start][0];
      q[1] = bytes[p.start][1];
      q[2] = bytes[p.start][2];
    }
    const LayerPlan::Step* step = plan.steps.data() + p.firstStep;
    for (unsigned k = 0; k < p.stepCount; ++k, ++step) {
      const unsigned n = step->level;
      if (n == 4) {
        q[0] = bytes[step->slot][0];
        q[1] = bytes[step->slot][1];
        q[2] = bytes[step->slot][2];
        continue;
      }
      const std::uint64_t under = static_cast<std::uint64_t>(q[2]) | (static_cast<std::uint64_t>(q[1]) << 16) |
                                  (static_cast<std::uint64_t>(q[0]) << 32);
      const std::uint64_t out = share[step->slot][n] + BlendLanes(0, under, n);
      q[0] = static_cast<BYTE>(out >> 32);
      q[1] = static_cast<BYTE>(out >> 16);
      q[2] = static_cast<BYTE>(out);
    }
  }
}

void LightDark(COLORREF base, int contrast, COLORREF& light, COLORREF& dark) {
  const int k = std::clamp(contrast, 0, 100);
  int l[3], d[3];
  for (int i = 0; i < 3; ++i) {
    l[i] = (Ch(base, i) * (100 - k) + 255 * k) / 100;
    d[i] = Ch(base, i) * (100 - k) / 100;
  }
  light = RGB(l[0], l[1], l[2]);
  dark = RGB(d[0], d[1], d[2]);
}

}  // namespace

bool CTextXDraw::IsMultibyte(const std::string& text) const {
  if (!m_codePage) return false;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (qv::IsLeadByte(static_cast<unsigned char>(text[i]), static_cast<int>(m_codePage))) return true;
  return false;
}

namespace {

// A glyph record of a work font, and its coverage map once a drawing has
// asked for it.
struct CachedGlyph {
  CTextXDraw::Glyph glyph;
  CTextXDraw::CoverageMap coverage;
  bool coverageMade = false;
};

// A work font: its record and the code pages its text is read in.
struct FontKey {
  UINT codePage;
  int ansiCodePage;
  std::array<char, sizeof(LOGFONTA)> font;
  bool operator==(const FontKey& o) const {
    if (codePage != o.codePage || ansiCodePage != o.ansiCodePage) return false;
    // Word by word, in line (the record is short and compared for every
    // character).
    static_assert(sizeof(LOGFONTA) % 4 == 0);
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < sizeof(LOGFONTA); i += 4) {
      std::uint32_t a, b;
      std::memcpy(&a, font.data() + i, 4);
      std::memcpy(&b, o.font.data() + i, 4);
      differ |= a ^ b;
    }
    return differ == 0;
  }
  bool operator<(const FontKey& o) const {
    if (codePage != o.codePage) return codePage < o.codePage;
    if (ansiCodePage != o.ansiCodePage) return ansiCodePage < o.ansiCodePage;
    return std::memcmp(font.data(), o.font.data(), font.size()) < 0;
  }
};

// Glyph records of the work fonts, kept across drawings: a character of a
// font always measures and renders the same, as long as the fonts the
// raster sees stay the same (the records go when they change). Guarded by
// the drawing lock. The records are kept by font, then by character: the
// characters of a text are asked for one after another in the same font,
// found without comparing the font's record again.
constexpr std::size_t kGlyphCacheLimit = 8192;

// The record stays where it is until the next call: a drawing holds the
// drawing lock, and only this call lets records go.
struct GlyphCache {
  using Glyphs = std::unordered_map<unsigned short, CachedGlyph>;
  std::map<FontKey, Glyphs> fonts;
  std::size_t kept = 0;  // records in all fonts
  FontKey lastFont{};
  Glyphs* last = nullptr;  // the records of lastFont
  unsigned generation = qv::gdi::FontGeneration();
  // Counts the times all records went: a record found stays where it is
  // as long as this is unchanged.
  unsigned epoch = 0;

  void Clear() {
    fonts.clear();
    kept = 0;
    last = nullptr;
    ++epoch;
  }
  // Drops the records when the fonts the raster sees have changed.
  void Follow() {
    if (const unsigned now = qv::gdi::FontGeneration(); now != generation) {
      Clear();
      generation = now;
    }
  }
};

GlyphCache& Glyphs() {
  static GlyphCache* cache = new GlyphCache();  // lives as long as the process
  return *cache;
}

FontKey KeyOf(CTextXDraw& drawer, HDC workDC) {
  FontKey key{static_cast<UINT>(drawer.GetCodePage()), qv::GetAnsiCodePage(), {}};
  std::memcpy(key.font.data(), &workDC->font->LogFont(), sizeof(LOGFONTA));
  return key;
}

CachedGlyph& FindGlyph(CTextXDraw& drawer, HDC workDC, HBITMAP workBitmap, unsigned short character) {
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());
  GlyphCache& cache = Glyphs();
  cache.Follow();
  const FontKey key = KeyOf(drawer, workDC);
  if (!cache.last || !(key == cache.lastFont)) {
    cache.last = &cache.fonts[key];
    cache.lastFont = key;
  }
  auto found = cache.last->find(character);
  if (found == cache.last->end()) {
    CachedGlyph fresh;
    drawer.RenderGlyph(workDC, workBitmap, character, fresh.glyph);
    if (cache.kept >= kGlyphCacheLimit) {
      cache.Clear();
      cache.last = &cache.fonts[key];
    }
    found = cache.last->emplace(character, std::move(fresh)).first;
    ++cache.kept;
  }
  return found->second;
}

// The glyph's coverage map (CreateCharacterAntiAliased) and its inked
// columns, made once.
const CTextXDraw::CoverageMap& Coverage(CachedGlyph& cached) {
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());
  if (!cached.coverageMade) {
    const CTextXDraw::Glyph& g = cached.glyph;
    CTextXDraw::CoverageMap& made = cached.coverage;
    made.levels = CTextXDraw::CreateCharacterAntiAliased(g.B, g.rows, g.bits);
    const std::size_t rows = static_cast<std::size_t>((g.rows + 1) / 2);
    const int width = made.levels.empty() ? 0 : static_cast<int>(made.levels.size() / rows);
    made.inkBegin = width;
    made.inkEnd = 0;
    for (std::size_t j = 0; j < rows; ++j)
      for (int i = 0; i < width; ++i)
        if (made.levels[j * static_cast<std::size_t>(width) + static_cast<std::size_t>(i)]) {
          made.inkBegin = std::min(made.inkBegin, i);
          made.inkEnd = std::max(made.inkEnd, i + 1);
        }
    cached.coverageMade = true;
  }
  return cached.coverage;
}

// The walk of a text in a work font: each character's code and glyph
// record, and the widths and bottoms of its lines (a line ends at '\r' for
// double-byte text, at '\n' otherwise). The records are those found while
// the glyph cache's epoch was `epoch`.
struct MeasuredText {
  std::vector<unsigned short> codes;
  std::vector<CachedGlyph*> glyphs;
  unsigned epoch = 0;
  bool whole = false;  // no record went during the walk
  std::vector<int> widths, bottoms;
};

MeasuredText MeasureText(CTextXDraw& drawer, HDC workDC, HBITMAP workBitmap, const std::string& text, bool doubleByte) {
  MeasuredText m;
  const int codePage = drawer.GetCodePage();
  m.epoch = Glyphs().epoch;
  const char end = doubleByte ? '\r' : '\n';
  long long width = 0;
  int height = 0, bottom = 0;
  auto closeLine = [&]() {
    m.widths.push_back(static_cast<int>(std::min<long long>(width, INT32_MAX / 4)));
    bottom += height;
    m.bottoms.push_back(bottom);
    width = 0;
    height = 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool two = doubleByte && i + 1 < text.size() && qv::IsLeadByte(c, codePage);
    const unsigned short code = two ? qv::LoadLE16(text.data() + i) : c;
    i += two ? 2 : 1;
    CachedGlyph& found = FindGlyph(drawer, workDC, workBitmap, code);
    m.codes.push_back(code);
    m.glyphs.push_back(&found);
    if (c == static_cast<unsigned char>(end)) {
      closeLine();
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    const CTextXDraw::Glyph& g = found.glyph;
    width += std::max((g.advance + 1) / 2, Halves(g));
    height = std::max(height, (g.top + 1) / 2 + (g.rows + 1) / 2);
  }
  closeLine();
  m.whole = Glyphs().epoch == m.epoch;
  return m;
}

// Walks of texts kept across drawings, by work font, code pages and text
// (as the glyph records are), under the drawing lock. They go with the
// glyph records; a walk found stays where it is until the next look-up.
// Bounded in count and in bytes (a walk takes room by its text's length).
constexpr std::size_t kMeasuredLimit = 4096;
constexpr std::size_t kMeasuredBytes = std::size_t{8} << 20;

std::size_t BytesOf(const std::string& key, const MeasuredText& m) {
  return key.size() + sizeof m + m.codes.size() * sizeof(unsigned short) + m.glyphs.size() * sizeof(CachedGlyph*) +
         (m.widths.size() + m.bottoms.size()) * sizeof(int);
}

const MeasuredText& Measured(CTextXDraw& drawer, HDC workDC, HBITMAP workBitmap, const std::string& text,
                             bool doubleByte) {
  struct Kept {
    std::unordered_map<std::string, MeasuredText> texts;
    unsigned epoch = 0;
    std::string key;        // the key looked for, its room kept between look-ups
    MeasuredText once;      // a walk that is used once and not kept
    std::size_t bytes = 0;  // of the kept walks
  };
  static Kept* kept = new Kept();  // lives as long as the process
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());
  GlyphCache& glyphs = Glyphs();
  glyphs.Follow();
  if (kept->epoch != glyphs.epoch) {
    kept->texts.clear();
    kept->bytes = 0;
    kept->epoch = glyphs.epoch;
  }
  const FontKey font = KeyOf(drawer, workDC);
  std::string& key = kept->key;
  key.clear();
  key.append(reinterpret_cast<const char*>(&font.codePage), sizeof font.codePage);
  key.append(reinterpret_cast<const char*>(&font.ansiCodePage), sizeof font.ansiCodePage);
  key.append(font.font.data(), font.font.size());
  key += doubleByte ? '2' : '1';
  key += text;
  auto found = kept->texts.find(key);
  if (found == kept->texts.end()) {
    MeasuredText made = MeasureText(drawer, workDC, workBitmap, text, doubleByte);
    // A walk during which records went holds records that are gone: it is
    // used once (its codes only) and not kept, so that the text is walked
    // again, with records that hold, when it is drawn next.
    if (glyphs.epoch != kept->epoch) {
      kept->texts.clear();
      kept->bytes = 0;
      kept->epoch = glyphs.epoch;
    }
    if (!made.whole) {
      kept->once = std::move(made);
      return kept->once;
    }
    const std::size_t bytes = BytesOf(key, made);
    if (kept->texts.size() >= kMeasuredLimit || kept->bytes + bytes > kMeasuredBytes) {
      kept->texts.clear();
      kept->bytes = 0;
    }
    kept->bytes += bytes;
    found = kept->texts.emplace(key, std::move(made)).first;
  }
  return found->second;
}

}  // namespace

int CTextXDraw::PrepareCharacter(HDC workDC, HBITMAP workBitmap, unsigned short character, Glyph& g, int measureOnly) {
  g = Glyph{};
  if (!workDC || !workBitmap) return 0;
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());  // keeps the record where it is
  const Glyph& found = FindGlyph(*this, workDC, workBitmap, character).glyph;
  if (measureOnly) {
    // The measures only: the bits stay where they are.
    g.top = found.top;
    g.A = found.A;
    g.B = found.B;
    g.C = found.C;
    g.rows = found.rows;
    g.advance = found.advance;
    return 0;
  }
  g = found;
  return static_cast<int>(g.bits.size());
}

void CTextXDraw::RenderGlyph(HDC workDC, HBITMAP workBitmap, unsigned short character, Glyph& g) {
  char bytes[2];
  qv::StoreLE16(bytes, character);
  int count = 1;
  UINT code = character & 0xFF;
  if ((character >> 8) && m_codePage) {
    count = 2;
    code = qv::LoadBE16(bytes);  // lead byte high, as the text holds them
  }
  TEXTMETRICA tm{};
  GetTextMetricsA(workDC, &tm);
  int drawX = 0;
  ABC abc{};
  if (GetCharABCWidthsA(workDC, code, code, &abc)) {
    g.A = abc.abcA;
    g.B = static_cast<int>(abc.abcB);
    g.C = abc.abcC;
    if (g.A >= 1) {
      g.B += g.A + tm.tmOverhang;
      g.A = 0;
    } else {
      g.B += tm.tmOverhang;
      drawX = -g.A;
    }
  } else {
    INT w = 0;
    GetCharWidth32A(workDC, code, code, &w);
    g.B = w;
    g.A = 0;
    g.C = -tm.tmOverhang;
  }
  const int advance = g.A + g.B + g.C;
  const int width = tm.tmMaxCharWidth + tm.tmOverhang + 50;
  PatBlt(workDC, 0, 0, width, tm.tmHeight + 16, BLACKNESS);
  TextOutA(workDC, drawX, 0, bytes, count);
  BITMAP info{};
  GetObjectA(workBitmap, sizeof info, &info);
  const int stride = (info.bmWidth + 15) / 16 * 2;
  const int rowsInBitmap = std::min<int>(info.bmHeight, tm.tmHeight);
  std::vector<BYTE> all(static_cast<std::size_t>(stride) * static_cast<std::size_t>(std::max(info.bmHeight, 0)));
  GetBitmapBits(workBitmap, static_cast<LONG>(all.size()), all.data());
  int ink = g.B;
  if ((tm.tmUnderlined || tm.tmStruckOut) && g.C > 0 && g.A > 0) ink += g.C + g.A;
  ink = std::max(ink, 0);
  const int columns = std::min((ink + 7) / 8, stride);
  auto rowInked = [&](int y) {
    for (int c = 0; c < columns; ++c)
      if (all[static_cast<std::size_t>(y) * stride + c]) return true;
    return false;
  };
  int top = tm.tmHeight;
  for (int y = 0; y < rowsInBitmap; ++y)
    if (rowInked(y)) {
      top = y % 2 ? y - 1 : y;
      break;
    }
  int last = -1;
  for (int y = rowsInBitmap - 1; y >= 1; --y)
    if (rowInked(y)) {
      last = y;
      break;
    }
  g.top = top;
  g.rows = (last >= 0 && top < tm.tmHeight) ? last - top + 1 : 0;
  g.advance = advance;
  g.B = ink;
  if (g.rows <= 0 || columns <= 0) return;
  g.bits.resize(static_cast<std::size_t>(g.rows) * columns);
  for (int r = 0; r < g.rows; ++r)
    std::memcpy(&g.bits[static_cast<std::size_t>(r) * columns], &all[static_cast<std::size_t>(top + r) * stride],
                static_cast<std::size_t>(columns));
}

std::vector<BYTE> CTextXDraw::CreateCharacterAntiAliased(long inkWidth, long rows, const std::vector<BYTE>& bits) {
  const long columns = (inkWidth + 7) / 8;
  const long width = columns * 4, height = (rows + 1) / 2;
  std::vector<BYTE> map;
  if (columns <= 0 || rows <= 0 || bits.size() < static_cast<std::size_t>(columns * rows)) return map;
  map.assign(static_cast<std::size_t>(width * height), 0);
  auto bit = [&](long row, long col) -> int {
    if (row >= rows) return 0;
    const BYTE b = bits[static_cast<std::size_t>(row * columns + col / 8)];
    return (b >> (7 - col % 8)) & 1;
  };
  for (long i = 0; i < height; ++i)
    for (long x = 0; x < width; ++x) {
      const long c0 = 2 * x;
      map[static_cast<std::size_t>(i * width + x)] =
          static_cast<BYTE>(bit(2 * i, c0) + bit(2 * i, c0 + 1) + bit(2 * i + 1, c0) + bit(2 * i + 1, c0 + 1));
    }
  return map;
}

int CTextXDraw::CharWidthHalved(Work& work, unsigned short character) {
  Glyph g;
  PrepareCharacter(work.dc, work.bitmap, character, g, 1);
  return Halves(g);
}

int CTextXDraw::ValidateFont(HDC workDC, const LOGFONTA* font, const char* text) {
  if (!text || !*text) return 1;
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (first >= 128 && m_codePage) return 1;
  if (font && font->lfCharSet == ANSI_CHARSET) return 1;
  ABC abc;
  if (GetCharABCWidthsA(workDC, first, first, &abc)) return 1;
  INT w;
  return GetCharWidth32A(workDC, first, first, &w) ? 1 : 0;
}

// ---- formatting --------------------------------------------------------------------

std::string CTextXDraw::FormatWordWrapText(HDC workDC, HBITMAP workBitmap, const std::string& text) {
  if (!m_pTextState->IsWordWrapped()) return text;
  int pieces = 0;
  bool in = false;
  for (char c : text) {
    if (c == ' ')
      in = false;
    else if (!in) {
      in = true;
      ++pieces;
    }
  }
  if (pieces <= 1) return text;
  const int limit = GetWidth() - 2 * FrameWidth();
  std::string out;
  out.reserve(text.size() + 16);
  long long line = 0, word = 0;
  long long lastSpace = -1;
  auto check = [&]() {
    if (line > limit && lastSpace >= 0) {
      out[static_cast<std::size_t>(lastSpace)] = '\r';
      out.insert(static_cast<std::size_t>(lastSpace) + 1, 1, '\n');
      line = word;
      lastSpace = -1;
    }
  };
  Glyph g;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      out += c;
      line = word = 0;
      lastSpace = -1;
      continue;
    }
    PrepareCharacter(workDC, workBitmap, static_cast<unsigned char>(c), g, 1);
    const int w = Halves(g);
    if (c == ' ') {
      check();
      out += c;
      lastSpace = static_cast<long long>(out.size()) - 1;
      line += w;
      word = 0;
    } else {
      out += c;
      line += w;
      word += w;
      if (i + 1 == text.size()) check();
    }
  }
  return out;
}

std::string CTextXDraw::FormatWordWrapTextEx(HDC workDC, HBITMAP workBitmap, const std::string& text) {
  if (!m_pTextState->IsWordWrapped()) return text;
  const int limit = GetWidth() - 2 * FrameWidth();
  std::string out;
  long long line = 0;
  std::size_t previousAt = std::string::npos;  // where the previous character starts in out
  Glyph g;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += text[i++];
      line = 0;
      previousAt = std::string::npos;
      continue;
    }
    const bool two = m_codePage && i + 1 < text.size() && qv::IsLeadByte(c, static_cast<int>(m_codePage));
    const unsigned short code = two ? qv::LoadLE16(text.data() + i) : c;
    PrepareCharacter(workDC, workBitmap, code, g, 1);
    const int w = Halves(g);
    const std::size_t at = out.size();
    out.append(text, i, two ? 2 : 1);
    i += two ? 2 : 1;
    line += w;
    if (line > limit && previousAt != std::string::npos && previousAt > 0 && out[previousAt - 1] != '\n') {
      out.insert(previousAt, "\r\n");
      line = w;
      previousAt = at + 2;
      continue;
    }
    previousAt = at;
  }
  return out;
}

std::string CTextXDraw::FormatText(const std::string& text, HDC, int& lineHeight) {
  const int style = m_pTextState->GetTextStyle();
  const bool rendered = style >= 1 && style <= 4;
  if (IsMultibyte(text) || (style == 0 && m_pTextState->IsWordWrapped())) return text;
  const std::shared_ptr<Work> kept = Work::For(*m_pTextState->GetFont(), rendered);
  Work& work = *kept;
  lineHeight = rendered ? work.tm.tmHeight / 2 : work.tm.tmHeight;
  const int fw = FrameWidth();
  int h = 2 * fw, v = 2 * fw;
  const int m = std::max(2 * fw, 8);
  switch (m_pTextState->GetTextSector()) {
    case 0:
    case 2:
    case 6:
    case 8: h = v = m; break;
    case 1:
    case 7: v = m; break;
    case 3:
    case 5: h = m; break;
    default: break;
  }
  const long long availW = GetWidth() - h;
  const long long availH = GetHeight() - v;
  const std::string wrapped = FormatWordWrapText(work.dc, work.bitmap, text);
  std::vector<std::string> pieces;
  {
    std::string cur;
    for (char c : wrapped) {
      if (c == '\n') {
        if (!cur.empty()) pieces.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) pieces.push_back(cur);
  }
  const int n = static_cast<int>(pieces.size());
  const int offset = m_pTextState->GetScrollTextOffset();
  const bool limited = m_pTextState->IsScrollingLimited() != 0;
  std::string result;
  bool taken = false;
  std::size_t lastTaken = 0;
  long long used = 0;
  for (int k = 1; k <= n; ++k) {
    const std::string& piece = pieces[static_cast<std::size_t>(k - 1)];
    if (!limited && offset >= n) return "\n";
    if (limited && offset >= n && k == n) {
      if (lastTaken > 0) {
        result = piece.substr(0, std::min(lastTaken, piece.size()));
        taken = true;
      }
      break;
    }
    if (k <= offset && !(limited && offset >= n)) continue;
    used += lineHeight;
    std::size_t count = piece.size();
    bool cut = false;
    if (used > availH) {
      lastTaken = 0;
      continue;
    }
    if (rendered) {
      long long run = 0;
      Glyph g;
      for (std::size_t i = 0; i < piece.size(); ++i) {
        PrepareCharacter(work.dc, work.bitmap, static_cast<unsigned char>(piece[i]), g, 1);
        run += Halves(g);
        if (run > availW) {
          count = std::max<std::size_t>(i, 1);
          cut = count < piece.size();
          break;
        }
      }
    }
    if (!cut && k != n && n != 1 && count > 0) --count;
    if (!result.empty()) result += "\r\n";
    result.append(piece, 0, count);
    lastTaken = count;
    taken = true;
  }
  if (!taken && n > 0) {
    std::size_t count = pieces[0].size();
    if (n > 1 && count > 0) --count;
    result = text.substr(0, std::min(count, text.size()));
  }
  return result;
}

// ---- line positions ----------------------------------------------------------------

void CTextXDraw::GetEachLinePos(Work& work, const std::string& text, bool doubleByte, int& lineCount,
                                std::vector<int>& lineBottoms, std::vector<int>& lefts) {
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());  // keeps the walk where it is
  const MeasuredText& measured = Measured(*this, work.dc, work.bitmap, text, doubleByte);
  const std::vector<int>& widths = measured.widths;
  lineBottoms = measured.bottoms;
  lineCount = static_cast<int>(widths.size());
  lefts.clear();
  const int type = GetTextDrawType();
  if (type == 0) return;
  const int fw = FrameWidth();
  const int posW = GetWidth();
  for (int w : widths) {
    if (lineCount == 1 && !m_pTextState->IsWordWrapped() && w + 2 * fw > posW) {
      lefts.push_back(m_position.left + fw + (type == 2 && fw == 0 ? 1 : 0));
    } else if (type == 1) {
      lefts.push_back(m_position.left + std::abs(posW - w) / 2);
    } else {
      lefts.push_back(std::abs(m_position.right - std::max(fw, 8) - w) + (fw == 0 ? 2 : 0));
    }
  }
}

int CTextXDraw::GetRightJustLeftPos(Work& work, const std::string& text, bool doubleByte, const RECT& rect) {
  long long sum = 0;
  Glyph g;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool two = doubleByte && i + 1 < text.size() && qv::IsLeadByte(c, static_cast<int>(m_codePage));
    const unsigned short code = two ? qv::LoadLE16(text.data() + i) : c;
    i += two ? 2 : 1;
    PrepareCharacter(work.dc, work.bitmap, code, g, 1);
    sum += Halves(g);
  }
  return static_cast<int>(std::clamp<long long>(rect.right - 2LL * FrameWidth() - sum, INT32_MIN / 4, INT32_MAX / 4));
}

// ---- the renderers ------------------------------------------------------------------

int CTextXDraw::DrawTextExA(CDibDC* surface, const LOGFONTA* font, RECT* rect, const std::string& text) {
  if (!m_pStateXData || !m_pTextState || text.empty()) return 0;
  // An ANSI font passes the check without its widths: no work font then.
  if (font->lfCharSet != ANSI_CHARSET) {
    const std::shared_ptr<Work> kept = Work::For(*font, true);
    if (!ValidateFont(kept->dc, font, text.c_str())) return 0;
  }
  return RenderText(surface, font, rect, text, false);
}

int CTextXDraw::DrawInternationalTextEx(CDibDC* surface, const LOGFONTA* font, RECT* rect, const std::string& text) {
  if (!m_pStateXData || !m_pTextState || text.empty()) return 0;
  return RenderText(surface, font, rect, text, true);
}

int CTextXDraw::RenderText(CDibDC* surface, const LOGFONTA* font, RECT* rectIn, const std::string& given,
                           bool doubleByte) {
  // The glyph records found stay where they are while the lock is held.
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());
  const std::shared_ptr<Work> kept = Work::For(*font, true);
  Work& work = *kept;
  if (!work.bitmap) return 0;
  RECT rect = *rectIn;
  std::string text = given;
  if (doubleByte) {
    text = FormatWordWrapTextEx(work.dc, work.bitmap, given);
    if (m_pTextState->IsWordWrapped()) {
      TextBuffer b;
      b.bytes = text;
      rect = SetTextLocation(surface->GetHDC(), b);
    }
  }
  const int fw = FrameWidth();
  RECT bounds;
  if (m_pStateXData->GetTranslucentLevel() != 0) {
    bounds = RECT{0, 0, std::abs(GetWidth()), std::abs(GetHeight())};
  } else {
    bounds = SafeRect(m_pObjXData->GetPosition());
  }
  rect = SafeRect(rect);
  int y0 = rect.top;
  if (bounds.top > rect.top) y0 = bounds.top + fw;
  int lineCount = 0;
  // The lines' bottoms and left ends, their room kept between drawings
  // (under the drawing lock).
  static std::vector<int>& bottoms = *new std::vector<int>();
  static std::vector<int>& lefts = *new std::vector<int>();
  GetEachLinePos(work, text, doubleByte, lineCount, bottoms, lefts);
  const int sector = m_pTextState->GetTextSector();
  if (sector >= 6 && sector <= 8 && !bottoms.empty()) y0 = bounds.bottom - bottoms.back() - fw;
  int x = rect.left;
  if (!lefts.empty())
    x = lefts[0];
  else if (GetTextDrawType() == 2)
    x = GetRightJustLeftPos(work, text, doubleByte, rect);
  if (m_pressed) {
    if (m_objStyle == 1) {
      x += 2;
      y0 += 2;
    }
    if (m_appearStyle == 1) {
      x += 2;
      y0 += 2;
    } else if (m_appearStyle == 2) {
      x += 3;
      y0 += 1;
    }
  }
  if (m_pTextState->IsScriptText()) {
    x += m_pTextState->GetTextRectLeftDelta();
    y0 += m_pTextState->GetTextRectTopDelta();
    m_pTextState->SetNewTextRectLeft(x);
    m_pTextState->SetNewTextRectTop(y0);
  }
  const COLORREF colour = m_pTextState->GetTextColor() & 0xFFFFFF;
  // The characters as the walk of the line positions found them (their
  // records taken from it while none has gone since).
  const MeasuredText& measured = Measured(*this, work.dc, work.bitmap, text, doubleByte);
  const bool recordsHold = measured.whole && measured.epoch == Glyphs().epoch;
  int line = 0;
  for (std::size_t k = 0; k < measured.codes.size(); ++k) {
    const unsigned short code = measured.codes[k];
    const unsigned char c = static_cast<unsigned char>(code & 0xFF);  // the character's first byte
    CachedGlyph& cached = recordsHold ? *measured.glyphs[k] : FindGlyph(*this, work.dc, work.bitmap, code);
    const Glyph& g = cached.glyph;
    int y = y0 + (g.top + 1) / 2;
    if (g.rows > 0 && g.B > 0 && c != '\r' && c != '\n') {
      const CoverageMap& map = Coverage(cached);
      const int mapRows = (g.rows + 1) / 2;
      const int mapWidth = map.levels.empty() ? 0 : static_cast<int>(map.levels.size()) / mapRows;
      if (line > 0) {
        if (doubleByte && line < static_cast<int>(bottoms.size()))
          y = y0 + (g.top + 1) / 2 + (bottoms[static_cast<std::size_t>(line)] - bottoms[0]);
        else
          y += (work.tm.tmHeight / 2) * line;
      } else {
        if (fw + mapWidth + x >= bounds.right && text.size() == 1) x = rect.left;
        if (bounds.top > rect.top) {
          if (sector >= 3 && sector <= 5)
            y += bounds.bottom - rect.bottom - fw;
          else if (sector >= 6 && sector <= 8)
            y += rect.top - y0;
        }
      }
      if (!map.levels.empty()) DrawCharacter(surface, x, y, mapWidth, mapRows, colour, map);
      x += Halves(g);
    } else {
      if (c == '\r') {
        ++line;
        x = line < static_cast<int>(lefts.size()) ? lefts[static_cast<std::size_t>(line)] : rect.left;
      } else if (c != '\n') {
        x += Halves(g);
      }
      if (m_pressed) {
        if (m_objStyle == 1) x += 1;
        if (m_appearStyle == 1)
          x += 1;
        else if (m_appearStyle == 2)
          x += 2;
      }
    }
  }
  return 1;
}

int CTextXDraw::DrawCharacter(CDibDC* surface, int x, int y, int width, int height, COLORREF colour,
                              const CoverageMap& map) {
  if (m_reach && map.inkBegin < map.inkEnd && height > 0) {
    // The glyph's inked columns and rows, and as far as the style's layers
    // lie from them.
    int left = 0, top = 0, right = 0, bottom = 0;
    auto spread = [&](const auto& layers) {
      for (const Layer& l : layers) {
        left = std::min(left, l.dx);
        top = std::min(top, l.dy);
        right = std::max(right, l.dx);
        bottom = std::max(bottom, l.dy);
      }
    };
    const int drawn = m_pTextState->GetTextStyle();
    if (drawn == 2) spread(kEmbossedLayers);
    if (drawn == 3) spread(kRaisedLayers);
    const RECT glyph{x + map.inkBegin + left, y + top, x + map.inkEnd + right, y + height + bottom};
    RECT& box = m_reach->box;
    if (box.right <= box.left || box.bottom <= box.top)
      box = glyph;
    else
      box = RECT{std::min(box.left, glyph.left), std::min(box.top, glyph.top), std::max(box.right, glyph.right),
                 std::max(box.bottom, glyph.bottom)};
  }
  const COLORREF base = m_pStateXData->GetAppearState() ? AppearFaceColor() : 0xFFFFFF;
  const int contrast = m_pTextState->GetTextContrast();
  COLORREF light, dark;
  switch (m_pTextState->GetTextStyle()) {
    // Smooth, embossed and raised text: the layers are blended straight
    // into the surface, one after the other.
    case 1: LayOn(surface, x, y, width, height, map, colour); break;
    case 2:
    case 3: {
      // The layers of kEmbossedLayers or kRaisedLayers, from the glyph's
      // plan.
      LightDark(base, contrast, light, dark);
      const bool embossed = m_pTextState->GetTextStyle() == 2;
      std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());
      std::unique_ptr<LayerPlan>& plan = embossed ? map.embossed : map.raised;
      if (!plan)
        plan = embossed ? MakePlan(map, width, height, kEmbossedLayers) : MakePlan(map, width, height, kRaisedLayers);
      const COLORREF colours[3] = {light, dark, colour};
      LayPlan(surface, x, y, *plan, colours);
      break;
    }
    case 4: {
      Box shadow(surface, x, y - 1, width + 6, height + 6);
      Box q = shadow;
      shadow.Lay(2, 4, width, height, map.levels, 0);
      for (std::size_t i = 0; i < q.px.size(); ++i) {
        const COLORREF p = shadow.px[i], o = q.px[i];
        q.px[i] = RGB((GetRValue(p) >> 1) + (GetRValue(o) >> 1), (GetGValue(p) >> 1) + (GetGValue(o) >> 1),
                      (GetBValue(p) >> 1) + (GetBValue(o) >> 1));
      }
      q.Lay(0, 1, width, height, map.levels, colour);
      const RECT objPos = SafeRect(m_pObjXData->GetPosition());
      q.Write(surface, objPos.bottom - FrameWidth() - 1);
      break;
    }
    default: break;
  }
  return 1;
}
