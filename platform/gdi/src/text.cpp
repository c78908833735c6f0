// Fonts and text: LOGFONTA descriptions resolved through pango and
// fontconfig, glyphs rendered by FreeType, text laid out by this layer.
//
// Every call that touches pango, fontconfig or a face's caches holds one
// lock; the rest of the raster needs none.
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangofc-fontmap.h>
#include <pango/pangoft2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "qvcore/codec.h"
#include "qvcore/nocase.h"
#include "qvgdi/gdi.h"

namespace qv::gdi {

struct Glyph {
  int advance = 0;
  // Grey coverage (0-255) of the glyph, placed relative to the pen position
  // and the baseline.
  int left = 0;
  int top = 0;  // negative: above the baseline
  int width = 0;
  int height = 0;
  std::vector<BYTE> grey;
  // Columns of the pixels drawn aliased (coverage of at least one half),
  // relative to the pen; inkRight = inkLeft when nothing is inked.
  int inkLeft = 0;
  int inkRight = 0;
  // Those pixels as runs [x0, x1) of a row of grey.
  struct Run {
    int row;
    int x0;
    int x1;
  };
  std::vector<Run> aliased;
  // The same pixels as one mask a row (bit i: column i of grey), for a
  // glyph at most 64 columns wide; empty otherwise.
  std::vector<std::uint64_t> aliasedRows;
};

struct FontFace {
  PangoFontMap* map = nullptr;
  PangoFont* font = nullptr;
  PangoFontset* fontset = nullptr;
  std::string family;
  int em = 12;
  TEXTMETRICA tm{};
  int underlinePos = 0;  // below the baseline, pixels
  int underlineThickness = 1;
  int strikePos = 0;  // above the baseline, pixels
  bool smooth = false;
  std::unordered_map<std::uint32_t, Glyph> glyphs;
  // The glyphs of the first 128 code points as they are made, found without
  // hashing (the map's elements stay where they are while it grows).
  std::array<const Glyph*, 128> ascii{};

  ~FontFace() {
    if (fontset) g_object_unref(fontset);
    if (font) g_object_unref(font);
    if (map) g_object_unref(map);
  }
  const Glyph& GlyphFor(std::uint32_t codePoint);
  // The same, the first 128 code points found in line once made.
  const Glyph& Find(std::uint32_t codePoint) {
    return codePoint < ascii.size() && ascii[codePoint] ? *ascii[codePoint] : GlyphFor(codePoint);
  }
};

namespace {

std::mutex g_textLock;
// Counts the resets of the engine's fonts (read without the lock).
std::atomic<unsigned> g_fontGeneration{0};

// Results must not depend on the machine's font settings. Smooth text is
// rendered in grey with light hinting; aliased text is rendered in black
// and white with the fonts' full hinting, which keeps every stem of a
// letter whole pixels wide (grey coverage cut at one half breaks the thin
// strokes of small sizes apart).
void PinRendering(FcPattern* pattern, bool smooth) {
  FcPatternDel(pattern, FC_ANTIALIAS);
  FcPatternAddBool(pattern, FC_ANTIALIAS, smooth ? FcTrue : FcFalse);
  FcPatternDel(pattern, FC_HINTING);
  FcPatternAddBool(pattern, FC_HINTING, FcTrue);
  FcPatternDel(pattern, FC_HINT_STYLE);
  FcPatternAddInteger(pattern, FC_HINT_STYLE, smooth ? FC_HINT_SLIGHT : FC_HINT_FULL);
  FcPatternDel(pattern, FC_AUTOHINT);
  FcPatternAddBool(pattern, FC_AUTOHINT, FcFalse);
  FcPatternDel(pattern, FC_RGBA);
  FcPatternAddInteger(pattern, FC_RGBA, FC_RGBA_NONE);
  FcPatternDel(pattern, FC_EMBEDDED_BITMAP);
  FcPatternAddBool(pattern, FC_EMBEDDED_BITMAP, FcFalse);
}
void PinSmoothRendering(FcPattern* pattern, gpointer) { PinRendering(pattern, true); }
void PinAliasedRendering(FcPattern* pattern, gpointer) { PinRendering(pattern, false); }

struct Engine {
  PangoFontMap* map = nullptr;         // smooth text
  PangoFontMap* aliasedMap = nullptr;  // aliased text
  std::string folder;                  // the pinned folder, empty for the machine's fonts
  // Font maps are kept for the life of the process: pango does not free
  // all of a map's caches when the map goes, and faces made from an earlier
  // map may still be in use.
  std::vector<PangoFontMap*> retired;
  // By the font's record and the code page its text is read in.
  using FaceKey = std::array<unsigned char, sizeof(LOGFONTA) + sizeof(int)>;
  std::map<FaceKey, std::shared_ptr<FontFace>> faces;

  void Reset(FcConfig* config) {
    faces.clear();
    g_fontGeneration.fetch_add(1, std::memory_order_release);
    if (map) retired.push_back(map);
    if (aliasedMap) retired.push_back(aliasedMap);
    map = NewMap(config, PinSmoothRendering);
    aliasedMap = NewMap(config, PinAliasedRendering);
  }
  PangoFontMap* Map() {
    if (!map) Reset(nullptr);
    return map;
  }
  PangoFontMap* MapFor(bool smooth) {
    if (!map) Reset(nullptr);
    return smooth ? map : aliasedMap;
  }

 private:
  static PangoFontMap* NewMap(FcConfig* config, PangoFcSubstituteFunc pin) {
    PangoFontMap* made = pango_ft2_font_map_new();
    pango_ft2_font_map_set_resolution(PANGO_FT2_FONT_MAP(made), 72, 72);
    pango_fc_font_map_set_default_substitute(PANGO_FC_FONT_MAP(made), pin, nullptr, nullptr);
    if (config) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(made), config);
    return made;
  }
};

Engine& TheEngine() {
  static Engine* engine = new Engine();  // lives as long as the process
  return *engine;
}

std::string Lower(const std::string& s) { return qv::LowerCase(s); }

const char* LanguageFor(int codePage) {
  switch (codePage) {
    case 932: return "ja";
    case 936: return "zh-cn";
    case 949:
    case 1361: return "ko";
    case 950: return "zh-tw";
    default: return "en";
  }
}

}  // namespace

namespace {

// Faces of projects made elsewhere and the metric-compatible families that
// stand in for them.
struct FaceSubstitute {
  const char* face;
  const char* family;
};
constexpr FaceSubstitute kFaceSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},
    {"Segoe UI", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Georgia", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Lucida Console", "Liberation Mono"},
    {"Consolas", "Liberation Mono"},
};

// Display faces of devices (raster fonts of fixed-size cells) and the
// fixed-pitch family that draws them; they are not offered as faces.
constexpr FaceSubstitute kDisplayFaceSubstitutes[] = {
    {"ZDLX-2 small font", "Liberation Mono"},
};

}  // namespace

std::string FamilyForFaceName(const char* faceName, int length) {
  std::string raw;
  if (faceName) {
    int n = 0;
    while (n < length && faceName[n]) ++n;
    raw.assign(faceName, static_cast<std::size_t>(n));
  }
  if (raw.empty()) return "Liberation Sans";
  const std::string key = Lower(raw);
  for (const FaceSubstitute& s : kFaceSubstitutes)
    if (key == Lower(s.face)) return s.family;
  for (const FaceSubstitute& s : kDisplayFaceSubstitutes)
    if (key == Lower(s.face)) return s.family;
  return qv::AnsiToUtf8(raw);
}

std::vector<std::string> InstalledFaceNames() {
  std::vector<std::string> names;
  std::lock_guard<std::mutex> lock(g_textLock);
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(TheEngine().Map(), &families, &count);
  std::vector<std::string> installed;
  for (int i = 0; i < count; ++i) {
    const char* name = pango_font_family_get_name(families[i]);
    if (!name || !*name) continue;
    installed.emplace_back(name);
    names.emplace_back(qv::Utf8ToAnsi(name).GetString());
  }
  g_free(families);
  for (const FaceSubstitute& s : kFaceSubstitutes)
    if (std::find(installed.begin(), installed.end(), s.family) != installed.end()) names.emplace_back(s.face);
  return names;
}

bool SetFontDirectory(const char* folder) {
  if (!folder || !*folder) return false;
  {
    std::lock_guard<std::mutex> lock(g_textLock);
    if (TheEngine().map && TheEngine().folder == folder) return true;
  }
  FcConfig* config = FcConfigCreate();
  if (!config) return false;
  // The user's cache folder keeps the scan of the folder between runs.
  static const char kCache[] =
      "<?xml version=\"1.0\"?><fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kCache), FcFalse);
  if (!FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder))) {
    FcConfigDestroy(config);
    return false;
  }
  FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
  if (!set || set->nfont == 0) {
    FcConfigDestroy(config);
    return false;
  }
  std::lock_guard<std::mutex> lock(g_textLock);
  TheEngine().Reset(config);
  TheEngine().folder = folder;
  FcConfigDestroy(config);  // the font map keeps its own reference
  return true;
}

void BeginFontConfiguration() {
  // A new font map reads its configuration on a thread of pango's own.
  std::lock_guard<std::mutex> lock(g_textLock);
  static_cast<void>(TheEngine().Map());
}

void UseSystemFonts() {
  std::lock_guard<std::mutex> lock(g_textLock);
  if (TheEngine().map && TheEngine().folder.empty()) return;
  TheEngine().Reset(nullptr);
  TheEngine().folder.clear();
}

namespace {

PangoFontDescription* Describe(const std::string& family, const LOGFONTA& lf, int em) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, family.c_str());
  int weight = lf.lfWeight <= 0 ? 400 : std::clamp<int>(lf.lfWeight, 100, 1000);
  pango_font_description_set_weight(d, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(d, static_cast<double>(em) * PANGO_SCALE);
  return d;
}

int CeilPx(int pangoUnits) { return (pangoUnits + PANGO_SCALE - 1) / PANGO_SCALE; }

// Largest em size the layer renders; larger requests are drawn at this size.
constexpr int kMaxEm = 800;

std::shared_ptr<FontFace> MakeFace(Engine& engine, const LOGFONTA& lf, int codePage) {
  auto face = std::make_shared<FontFace>();
  face->smooth = lf.lfQuality == ANTIALIASED_QUALITY || lf.lfQuality == CLEARTYPE_QUALITY;
  face->map = engine.MapFor(face->smooth);
  g_object_ref(face->map);
  PangoContext* context = pango_font_map_create_context(face->map);
  pango_context_set_language(context, pango_language_from_string(LanguageFor(codePage)));
  const std::string family = FamilyForFaceName(lf.lfFaceName, LF_FACESIZE);

  int em;
  if (lf.lfHeight < 0) {
    em = lf.lfHeight == INT32_MIN ? kMaxEm : -lf.lfHeight;
  } else if (lf.lfHeight == 0) {
    em = 12;
  } else {
    // A positive height is the cell height: find the em size that gives it.
    PangoFontDescription* probe = Describe(family, lf, 1000);
    PangoFont* font = pango_font_map_load_font(face->map, context, probe);
    pango_font_description_free(probe);
    int cell = 0;
    if (font) {
      PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
      cell = pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m);
      pango_font_metrics_unref(m);
      g_object_unref(font);
    }
    em = cell > 0 ? static_cast<int>(std::lround(static_cast<double>(lf.lfHeight) * 1000.0 * PANGO_SCALE / cell))
                  : lf.lfHeight;
  }
  em = std::clamp(em, 1, kMaxEm);
  face->em = em;

  PangoFontDescription* desc = Describe(family, lf, em);
  face->font = pango_font_map_load_font(face->map, context, desc);
  face->fontset =
      pango_font_map_load_fontset(face->map, context, desc, pango_language_from_string(LanguageFor(codePage)));
  pango_font_description_free(desc);
  g_object_unref(context);

  TEXTMETRICA& tm = face->tm;
  tm.tmAscent = em;
  tm.tmDescent = 0;
  if (face->font) {
    PangoFontDescription* real = pango_font_describe(face->font);
    if (const char* f = pango_font_description_get_family(real)) face->family = f;
    pango_font_description_free(real);
    PangoFontMetrics* m = pango_font_get_metrics(face->font, nullptr);
    tm.tmAscent = CeilPx(pango_font_metrics_get_ascent(m));
    tm.tmDescent = CeilPx(pango_font_metrics_get_descent(m));
    face->underlinePos = std::max(1, -pango_font_metrics_get_underline_position(m) / PANGO_SCALE);
    face->underlineThickness =
        std::max(1, (pango_font_metrics_get_underline_thickness(m) + PANGO_SCALE / 2) / PANGO_SCALE);
    face->strikePos = std::max(1, pango_font_metrics_get_strikethrough_position(m) / PANGO_SCALE);
    pango_font_metrics_unref(m);
  }
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - em);
  tm.tmExternalLeading = 0;
  tm.tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<LONG>(lf.lfWeight, 100, 1000);
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x1E;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  tm.tmCharSet = lf.lfCharSet;
  const std::string lowerFamily = Lower(face->family);
  const bool mono = lowerFamily.find("mono") != std::string::npos;
  BYTE familyBits = lowerFamily.find("serif") != std::string::npos && lowerFamily.find("sans") == std::string::npos
                        ? 0x10
                        : (mono ? 0x30 : 0x20);
  tm.tmPitchAndFamily = static_cast<BYTE>(familyBits | TMPF_VECTOR | TMPF_TRUETYPE | (mono ? 0 : TMPF_FIXED_PITCH));

  // The widest character of the single-byte range, from the outlines'
  // extents (no glyph is rendered for this).
  int maxWidth = em;
  if (face->font) {
    hb_font_t* hb = pango_font_get_hb_font(face->font);
    for (std::uint32_t c = 0x20; c <= 0xFF; ++c) {
      if (c > 0x7E && c < 0xA0) continue;
      hb_codepoint_t id = 0;
      if (!hb_font_get_nominal_glyph(hb, c, &id)) continue;
      PangoRectangle ink, logical;
      pango_font_get_glyph_extents(face->font, id, &ink, &logical);
      maxWidth = std::max({maxWidth, PANGO_PIXELS(logical.width), PANGO_PIXELS_CEIL(ink.x + ink.width)});
    }
  }
  tm.tmMaxCharWidth = maxWidth;
  tm.tmAveCharWidth = std::max(1, face->GlyphFor('x').advance);
  return face;
}

}  // namespace

const Glyph& FontFace::GlyphFor(std::uint32_t codePoint) {
  if (codePoint < ascii.size() && ascii[codePoint]) return *ascii[codePoint];
  auto it = glyphs.find(codePoint);
  if (it != glyphs.end()) return it->second;
  Glyph g;
  if (codePoint >= 0x20 && font && fontset) {
    PangoFont* f = pango_fontset_get_font(fontset, codePoint);
    if (!f) f = static_cast<PangoFont*>(g_object_ref(font));
    hb_codepoint_t id = 0;
    if (!hb_font_get_nominal_glyph(pango_font_get_hb_font(f), codePoint, &id)) {
      g_object_unref(f);
      f = static_cast<PangoFont*>(g_object_ref(font));
      id = 0;  // the font's own mark for a missing character
    }
    PangoRectangle ink, logical;
    pango_font_get_glyph_extents(f, id, &ink, &logical);
    g.advance = std::max(0, PANGO_PIXELS(logical.width));
    const int x0 = PANGO_PIXELS_FLOOR(ink.x) - 1;
    const int y0 = PANGO_PIXELS_FLOOR(ink.y) - 1;
    const int x1 = PANGO_PIXELS_CEIL(ink.x + ink.width) + 1;
    const int y1 = PANGO_PIXELS_CEIL(ink.y + ink.height) + 1;
    if (ink.width > 0 && ink.height > 0 && x1 - x0 < 4 * kMaxEm && y1 - y0 < 4 * kMaxEm) {
      const int w = x1 - x0, h = y1 - y0;
      std::vector<BYTE> buf(static_cast<std::size_t>(w) * h, 0);
      FT_Bitmap bm{};
      bm.rows = static_cast<unsigned>(h);
      bm.width = static_cast<unsigned>(w);
      bm.pitch = w;
      bm.buffer = buf.data();
      bm.num_grays = 256;
      bm.pixel_mode = FT_PIXEL_MODE_GRAY;
      PangoGlyphString* gs = pango_glyph_string_new();
      pango_glyph_string_set_size(gs, 1);
      gs->glyphs[0].glyph = id;
      gs->glyphs[0].geometry.width = logical.width;
      gs->glyphs[0].geometry.x_offset = 0;
      gs->glyphs[0].geometry.y_offset = 0;
      gs->glyphs[0].attr.is_cluster_start = 1;
      pango_ft2_render(&bm, f, gs, -x0, -y0);
      pango_glyph_string_free(gs);
      // Trim to the inked box.
      int tx0 = w, ty0 = h, tx1 = -1, ty1 = -1, ax0 = w, ax1 = -1;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          BYTE v = buf[static_cast<std::size_t>(y) * w + x];
          if (!v) continue;
          tx0 = std::min(tx0, x);
          tx1 = std::max(tx1, x);
          ty0 = std::min(ty0, y);
          ty1 = std::max(ty1, y);
          if (v >= 128) {
            ax0 = std::min(ax0, x);
            ax1 = std::max(ax1, x);
          }
        }
      if (tx1 >= 0) {
        g.left = x0 + tx0;
        g.top = y0 + ty0;
        g.width = tx1 - tx0 + 1;
        g.height = ty1 - ty0 + 1;
        g.grey.resize(static_cast<std::size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y)
          std::memcpy(&g.grey[static_cast<std::size_t>(y) * g.width], &buf[static_cast<std::size_t>(y + ty0) * w + tx0],
                      static_cast<std::size_t>(g.width));
        if (ax1 >= 0) {
          g.inkLeft = x0 + ax0;
          g.inkRight = x0 + ax1 + 1;
        }
        for (int y = 0; y < g.height; ++y) {
          const BYTE* row = &g.grey[static_cast<std::size_t>(y) * g.width];
          for (int x = 0; x < g.width;) {
            if (row[x] < 128) {
              ++x;
              continue;
            }
            const int start = x;
            while (x < g.width && row[x] >= 128) ++x;
            g.aliased.push_back({y, start, x});
          }
        }
        if (g.width <= 64) {
          g.aliasedRows.assign(static_cast<std::size_t>(g.height), 0);
          for (const Glyph::Run& run : g.aliased)
            for (int x = run.x0; x < run.x1; ++x)
              g.aliasedRows[static_cast<std::size_t>(run.row)] |= std::uint64_t{1} << x;
        }
      }
    }
    g_object_unref(f);
  }
  const Glyph& made = glyphs.emplace(codePoint, std::move(g)).first->second;
  if (codePoint < ascii.size()) ascii[codePoint] = &made;
  return made;
}

FontFace& Font::Face() {
  Engine& engine = TheEngine();
  const int codePage = qv::GetAnsiCodePage();
  if (m_face && m_face->map == engine.MapFor(m_face->smooth)) return *m_face;
  Engine::FaceKey key;
  std::memcpy(key.data(), &m_lf, sizeof m_lf);
  std::memcpy(key.data() + sizeof m_lf, &codePage, sizeof codePage);
  auto it = engine.faces.find(key);
  if (it == engine.faces.end()) {
    if (engine.faces.size() >= 256) {
      for (auto i = engine.faces.begin(); i != engine.faces.end();)
        i = i->second.use_count() == 1 ? engine.faces.erase(i) : std::next(i);
    }
    it = engine.faces.emplace(key, MakeFace(engine, m_lf, codePage)).first;
  }
  m_face = it->second;
  return *m_face;
}

unsigned FontGeneration() { return g_fontGeneration.load(std::memory_order_acquire); }

std::string ResolvedFamily(HFONT font) {
  if (!font) return {};
  std::lock_guard<std::mutex> lock(g_textLock);
  return font->Face().family;
}

std::vector<std::string> ListFontFamilies() {
  std::lock_guard<std::mutex> lock(g_textLock);
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(TheEngine().Map(), &families, &count);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const char* name = pango_font_family_get_name(families[i]);
    if (name && *name) names.emplace_back(name);
  }
  g_free(families);
  return names;
}

}  // namespace qv::gdi

// ---- text of the ANSI code page --------------------------------------------------

namespace {

using qv::gdi::FontFace;
using qv::gdi::Glyph;

struct Char {
  std::uint32_t codePoint;
  int offset;  // byte offset in the text
  int bytes;   // 1 or 2
};

std::uint32_t DecodeBytes(const char* p, int n, int codePage) {
  std::u16string u = qv::AnsiToUtf16(std::string_view(p, static_cast<std::size_t>(n)), codePage);
  if (u.empty()) return 0xFFFD;
  return u[0];
}

std::uint32_t SingleByte(unsigned char b, int codePage) {
  if (b < 0x80) return b;
  static std::mutex tableLock;
  static std::map<int, std::array<std::uint32_t, 128>> tables;
  std::lock_guard<std::mutex> lock(tableLock);
  auto it = tables.find(codePage);
  if (it == tables.end()) {
    std::array<std::uint32_t, 128> t{};
    for (int i = 0; i < 128; ++i) {
      char c = static_cast<char>(0x80 + i);
      t[static_cast<std::size_t>(i)] = DecodeBytes(&c, 1, codePage);
    }
    it = tables.emplace(codePage, t).first;
  }
  return it->second[b - 0x80];
}

// The characters of the text, into out (its room kept).
void Decode(const char* text, int length, std::vector<Char>& out) {
  out.clear();
  if (!text || length <= 0) return;
  const int cp = qv::GetAnsiCodePage();
  out.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length;) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80 && i + 1 < length && qv::IsLeadByte(b, cp)) {
      out.push_back({DecodeBytes(text + i, 2, cp), i, 2});
      i += 2;
    } else {
      out.push_back({b < 0x80 ? b : SingleByte(b, cp), i, 1});
      ++i;
    }
  }
}

// The code of a character as GetCharABCWidthsA numbers it.
std::uint32_t DecodeCode(UINT code) {
  const int cp = qv::GetAnsiCodePage();
  if (code <= 0xFF) return SingleByte(static_cast<unsigned char>(code), cp);
  char two[2] = {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
  return DecodeBytes(two, 2, cp);
}

int Advance(FontFace& face, std::uint32_t cp) {
  if (cp < 0x20) return 0;
  return face.Find(cp).advance;
}

int TextWidth(FontFace& face, const std::vector<Char>& chars, std::size_t begin, std::size_t end) {
  long long w = 0;
  for (std::size_t i = begin; i < end; ++i) w += Advance(face, chars[i].codePoint);
  return static_cast<int>(std::min<long long>(w, qv::gdi::kCoordLimit));
}

std::vector<Char> Decode(const char* text, int length) {
  std::vector<Char> out;
  Decode(text, length, out);
  return out;
}

// Draws characters with the top of their cell at device row y.
void DrawChars(HDC dc, FontFace& face, int x, int y, const std::vector<Char>& chars, std::size_t begin,
               std::size_t end) {
  // The characters' width, for the background and the lines only.
  const bool lined = dc->bkMode == OPAQUE || face.tm.tmUnderlined || face.tm.tmStruckOut;
  const int width = lined ? TextWidth(face, chars, begin, end) : 0;
  const int height = face.tm.tmHeight;
  if (dc->bkMode == OPAQUE) {
    const RECT box = dc->DrawableBox();
    for (int yy = std::max<int>(y, box.top); yy < std::min<int>(y + height, box.bottom); ++yy)
      dc->FillSpan(yy, x, x + width, dc->bkColour);
  }
  const COLORREF colour = dc->textColour;
  const int baseline = y + face.tm.tmAscent;
  const RECT box = dc->DrawableBox();
  // Runs of aliased glyphs are written in place on a 24-bit surface whose
  // drawable part is the box.
  qv::gdi::Bitmap& bitmap = *dc->bitmap;
  const bool direct = dc->DrawableIsBox() && bitmap.BitsPerPixel() == 24;
  const BYTE red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
  long long pen = x;
  for (std::size_t i = begin; i < end && pen < box.right; ++i) {
    const std::uint32_t cp = chars[i].codePoint;
    if (cp < 0x20) continue;
    const Glyph& g = face.Find(cp);
    const long long gx = pen + g.left;
    pen += g.advance;
    if (g.width == 0 || gx + g.width <= box.left || gx >= box.right) continue;
    if (!face.smooth || dc->bitmap->BitsPerPixel() == 1) {
      // Aliased: the glyph's runs of pixels of at least half coverage.
      const int gx0 = static_cast<int>(gx);
      const int glyphTop = baseline + g.top;
      if (direct && gx >= box.left && gx + g.width <= box.right && glyphTop >= box.top &&
          glyphTop + g.height <= box.bottom) {
        // The whole glyph is drawable: its runs go in without a check.
        BYTE* const first = bitmap.Row(glyphTop) + static_cast<std::size_t>(gx0) * 3;
        const std::ptrdiff_t step = bitmap.TopDown() ? bitmap.Stride() : -static_cast<std::ptrdiff_t>(bitmap.Stride());
        if (!g.aliasedRows.empty()) {
          BYTE* rowStart = first;
          for (std::uint64_t bits : g.aliasedRows) {
            for (; bits; bits &= bits - 1) {
              BYTE* q = rowStart + static_cast<std::ptrdiff_t>(std::countr_zero(bits)) * 3;
              q[0] = blue;
              q[1] = green;
              q[2] = red;
            }
            rowStart += step;
          }
          continue;
        }
        int row = 0;
        BYTE* rowStart = first;  // the glyph's row `row`
        for (const Glyph::Run& run : g.aliased) {
          if (run.row != row) {
            rowStart += (run.row - row) * step;
            row = run.row;
          }
          BYTE* const stop = rowStart + static_cast<std::ptrdiff_t>(run.x1) * 3;
          for (BYTE* q = rowStart + static_cast<std::ptrdiff_t>(run.x0) * 3; q < stop; q += 3) {
            q[0] = blue;
            q[1] = green;
            q[2] = red;
          }
        }
        continue;
      }
      for (const Glyph::Run& run : g.aliased) {
        const int Y = baseline + g.top + run.row;
        if (Y < box.top || Y >= box.bottom) continue;
        if (!direct) {
          dc->FillSpan(Y, gx0 + run.x0, gx0 + run.x1, colour);
          continue;
        }
        const int x0 = std::max<int>(gx0 + run.x0, box.left);
        const int x1 = std::min<int>(gx0 + run.x1, box.right);
        if (x0 >= x1) continue;
        BYTE* q = bitmap.Row(Y) + static_cast<std::size_t>(x0) * 3;
        for (int X = x0; X < x1; ++X, q += 3) {
          q[0] = blue;
          q[1] = green;
          q[2] = red;
        }
      }
      continue;
    }
    for (int row = 0; row < g.height; ++row) {
      const int Y = baseline + g.top + row;
      if (Y < box.top || Y >= box.bottom) continue;
      const BYTE* grey = &g.grey[static_cast<std::size_t>(row) * g.width];
      const int gx0 = static_cast<int>(gx);
      dc->ForClippedSpans(Y, gx0, gx0 + g.width, [&](int a, int b) {
        for (int X = a; X < b; ++X) {
          const BYTE v = grey[X - gx0];
          if (!v) continue;
          const COLORREF old = dc->bitmap->Pixel(X, Y);
          auto mix = [&](int c, int o) { return (c * v + o * (255 - v) + 127) / 255; };
          dc->bitmap->FillRowUnchecked(
              Y, X, X + 1,
              RGB(mix(GetRValue(colour), GetRValue(old)), mix(GetGValue(colour), GetGValue(old)),
                  mix(GetBValue(colour), GetBValue(old))));
        }
      });
    }
  }
  auto line = [&](int top, int thickness) {
    for (int yy = top; yy < top + thickness; ++yy) dc->FillSpan(yy, x, x + width, colour);
  };
  if (face.tm.tmUnderlined) line(baseline + face.underlinePos, face.underlineThickness);
  if (face.tm.tmStruckOut) line(baseline - face.strikePos, face.underlineThickness);
}

struct Line {
  std::size_t begin;
  std::size_t end;
  int width;
};

bool IsSpace(const Char& c) { return c.codePoint == ' '; }

// Splits a paragraph [begin, end) into lines no wider than maxWidth where
// spaces allow; a word wider than the line stays whole unless breakWords.
void WrapParagraph(FontFace& face, const std::vector<Char>& chars, std::size_t begin, std::size_t end, int maxWidth,
                   bool breakWords, std::vector<Line>& lines) {
  std::size_t lineBegin = begin;
  std::size_t lineEnd = begin;  // end of the last word placed on the line
  long long lineWidth = 0;      // width up to lineEnd
  std::size_t i = begin;
  // Leading spaces of the paragraph belong to its first line.
  while (i < end && IsSpace(chars[i])) ++i;
  lineEnd = i;
  lineWidth = TextWidth(face, chars, begin, i);
  bool lineHasWord = false;
  while (i < end) {
    std::size_t spaceBegin = i;
    while (i < end && IsSpace(chars[i])) ++i;
    std::size_t wordBegin = i;
    while (i < end && !IsSpace(chars[i])) ++i;
    std::size_t wordEnd = i;
    if (wordBegin == wordEnd) {  // trailing spaces of the paragraph
      lineEnd = wordEnd;
      lineWidth += TextWidth(face, chars, spaceBegin, wordEnd);
      break;
    }
    const long long spaceWidth = TextWidth(face, chars, spaceBegin, wordBegin);
    const long long wordWidth = TextWidth(face, chars, wordBegin, wordEnd);
    if (lineHasWord && lineWidth + spaceWidth + wordWidth > maxWidth) {
      lines.push_back({lineBegin, lineEnd, static_cast<int>(lineWidth)});
      lineBegin = wordBegin;
      lineWidth = 0;
      lineHasWord = false;
    } else if (lineHasWord || spaceBegin != wordBegin) {
      lineWidth += spaceWidth;
    }
    if (breakWords && lineWidth + wordWidth > maxWidth) {
      // Characters of the word go on as long as they fit, at least one per line.
      for (std::size_t k = wordBegin; k < wordEnd; ++k) {
        const int cw = Advance(face, chars[k].codePoint);
        if (lineWidth + cw > maxWidth && k > lineBegin && (lineHasWord || k > wordBegin)) {
          lines.push_back({lineBegin, k, static_cast<int>(lineWidth)});
          lineBegin = k;
          lineWidth = 0;
        }
        lineWidth += cw;
        lineHasWord = true;
      }
    } else {
      lineWidth += wordWidth;
    }
    lineEnd = wordEnd;
    lineHasWord = true;
  }
  lines.push_back({lineBegin, std::max(lineBegin, lineEnd),
                   static_cast<int>(std::min<long long>(lineWidth, qv::gdi::kCoordLimit))});
}

}  // namespace

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
  if (!dc || (!text && length > 0)) return FALSE;
  std::lock_guard<std::mutex> lock(qv::gdi::g_textLock);
  FontFace& face = dc->font->Face();
  std::vector<Char> chars = Decode(text, length);
  auto device = [](int v, int origin) {
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(v) + origin, -qv::gdi::kCoordLimit, qv::gdi::kCoordLimit));
  };
  DrawChars(dc, face, device(x, dc->viewportOrg.x), device(y, dc->viewportOrg.y), chars, 0, chars.size());
  return TRUE;
}

int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format) {
  if (!dc || !rect) return 0;
  if (!text) length = 0;
  if (length < 0) length = static_cast<int>(std::strlen(text));
  std::lock_guard<std::mutex> lock(qv::gdi::g_textLock);
  FontFace& face = dc->font->Face();
  // The characters and lines of the text, their room kept between calls
  // (guarded by the text lock).
  static std::vector<Char>& chars = *new std::vector<Char>();
  static std::vector<Line>& lines = *new std::vector<Line>();
  Decode(text, length, chars);
  lines.clear();
  const int lineHeight = face.tm.tmHeight + ((format & DT_EXTERNALLEADING) ? face.tm.tmExternalLeading : 0);
  const long long rectWidth = static_cast<long long>(rect->right) - rect->left;
  const long long rectHeight = static_cast<long long>(rect->bottom) - rect->top;

  // A line's width places it (centred or to the right) or sizes the box;
  // a line drawn from the left needs none.
  const bool measured = (format & (DT_CALCRECT | DT_CENTER | DT_RIGHT)) != 0;
  if (format & DT_SINGLELINE) {
    lines.push_back({0, chars.size(), measured ? TextWidth(face, chars, 0, chars.size()) : 0});
  } else {
    std::size_t p = 0;
    while (true) {
      std::size_t q = p;
      while (q < chars.size() && chars[q].codePoint != '\r' && chars[q].codePoint != '\n') ++q;
      if (format & DT_WORDBREAK)
        WrapParagraph(face, chars, p, q, static_cast<int>(std::clamp<long long>(rectWidth, 0, qv::gdi::kCoordLimit)),
                      (format & DT_EDITCONTROL) != 0, lines);
      else
        lines.push_back({p, q, measured ? TextWidth(face, chars, p, q) : 0});
      if (q >= chars.size()) break;
      if (chars[q].codePoint == '\r' && q + 1 < chars.size() && chars[q + 1].codePoint == '\n') ++q;
      p = q + 1;
      if (p >= chars.size()) break;  // a final line break starts no new line
    }
  }
  if (chars.empty()) lines.clear();
  const long long total = static_cast<long long>(lines.size()) * lineHeight;
  const int totalHeight = static_cast<int>(std::min<long long>(total, qv::gdi::kCoordLimit));

  if (format & DT_CALCRECT) {
    int maxWidth = 0;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);
    rect->right =
        static_cast<LONG>(std::min<long long>(static_cast<long long>(rect->left) + maxWidth, qv::gdi::kCoordLimit));
    rect->bottom =
        static_cast<LONG>(std::min<long long>(static_cast<long long>(rect->top) + totalHeight, qv::gdi::kCoordLimit));
    return totalHeight;
  }

  long long y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_BOTTOM)
      y = rect->bottom - static_cast<long long>(lineHeight);
    else if (format & DT_VCENTER)
      y = rect->top + (rectHeight - lineHeight) / 2;
  }
  const int result =
      static_cast<int>(std::clamp<long long>(y - rect->top + totalHeight, -qv::gdi::kCoordLimit, qv::gdi::kCoordLimit));

  std::unique_ptr<qv::gdi::RegionData> savedClip;
  const bool clipToRect = !(format & DT_NOCLIP);
  if (clipToRect) {
    const auto dl = static_cast<long long>(dc->viewportOrg.x), dt = static_cast<long long>(dc->viewportOrg.y);
    auto clampC = [](long long v) {
      return static_cast<int>(std::clamp<long long>(v, -qv::gdi::kCoordLimit, qv::gdi::kCoordLimit));
    };
    qv::gdi::RegionData r = qv::gdi::RegionData::FromRect(clampC(rect->left + dl), clampC(rect->top + dt),
                                                          clampC(rect->right + dl), clampC(rect->bottom + dt));
    if (rect->right <= rect->left || rect->bottom <= rect->top) r = qv::gdi::RegionData();
    savedClip = std::move(dc->clip);
    dc->clip = std::make_unique<qv::gdi::RegionData>(
        savedClip ? qv::gdi::RegionData::Combine(*savedClip, r, qv::gdi::RegionData::Op::And) : std::move(r));
  }
  const RECT box = dc->DrawableBox();
  for (const Line& l : lines) {
    const long long deviceTop = y + dc->viewportOrg.y;
    if (deviceTop >= box.bottom) break;
    if (deviceTop + lineHeight > box.top) {
      long long x = rect->left;
      if (format & DT_CENTER)
        x = rect->left + (rectWidth - l.width) / 2;
      else if (format & DT_RIGHT)
        x = rect->right - static_cast<long long>(l.width);
      DrawChars(
          dc, face,
          static_cast<int>(std::clamp<long long>(x + dc->viewportOrg.x, -qv::gdi::kCoordLimit, qv::gdi::kCoordLimit)),
          static_cast<int>(std::clamp<long long>(deviceTop, -qv::gdi::kCoordLimit, qv::gdi::kCoordLimit)), chars,
          l.begin, l.end);
    }
    y += lineHeight;
  }
  if (clipToRect) dc->clip = std::move(savedClip);
  return result;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
  if (!dc || !metrics) return FALSE;
  std::lock_guard<std::mutex> lock(qv::gdi::g_textLock);
  *metrics = dc->font->Face().tm;
  return TRUE;
}

BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths) {
  if (!dc || !widths || last < first || last > 0xFFFF) return FALSE;
  std::lock_guard<std::mutex> lock(qv::gdi::g_textLock);
  FontFace& face = dc->font->Face();
  for (UINT c = first; c <= last; ++c) {
    const std::uint32_t cp = DecodeCode(c);
    ABC& abc = widths[c - first];
    if (cp < 0x20) {
      abc = {0, 0, 0};
      continue;
    }
    const Glyph& g = face.GlyphFor(cp);
    if (g.inkRight > g.inkLeft) {
      abc.abcA = g.inkLeft;
      abc.abcB = static_cast<UINT>(g.inkRight - g.inkLeft);
      abc.abcC = g.advance - g.inkRight;
    } else {
      abc = {0, static_cast<UINT>(g.advance), 0};
    }
  }
  return TRUE;
}

BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, INT* widths) {
  if (!dc || !widths || last < first || last > 0xFFFF) return FALSE;
  std::lock_guard<std::mutex> lock(qv::gdi::g_textLock);
  FontFace& face = dc->font->Face();
  for (UINT c = first; c <= last; ++c) widths[c - first] = Advance(face, DecodeCode(c));
  return TRUE;
}

BOOL GetCharWidthA(HDC dc, UINT first, UINT last, INT* widths) { return GetCharWidth32A(dc, first, last, widths); }

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size) {
  if (!dc || !size || (!text && length > 0) || length < 0) return FALSE;
  std::lock_guard<std::mutex> lock(qv::gdi::g_textLock);
  FontFace& face = dc->font->Face();
  const std::vector<Char> chars = Decode(text, length);
  size->cx = TextWidth(face, chars, 0, chars.size());
  size->cy = face.tm.tmHeight;
  return TRUE;
}

// Fontconfig keeps patterns that pango's font maps hand it in caches that
// the leak checker cannot see; they are freed only at process exit. The
// hook sits with the text code so that every program whose text goes
// through this layer (tests and libraries alike) carries it; only the leak
// checker of a sanitizer build asks for it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
