// Fonts, effects and transitions, built-in images, video inputs and sounds.
#include <cstring>

#include "library.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/logfont.h"

using namespace qvpanelcaps;

namespace {

// Only set 1 selects the keys ending in "1". Any other number falls back to "0", so set 5 with the
// prefix "effect.page." gives "effect.page.0".
std::string SetKey(const char* prefix, int set) { return std::string(prefix) + (set == 1 ? "1" : "0"); }

// ---- fonts -------------------------------------------------------------------

struct BuiltInFont {
  int id = 0;
  std::string face;
  int height = 0, weight = 0, italic = 0, charset = 0, firmware = 0;
};

// Parses the font records in their stored order. A record is kept even when one of its numbers
// can't be read, so positions in the result agree with those of Records, which the lookups by
// index depend on.
std::vector<BuiltInFont> BuiltInFonts(const Panel& p) {
  std::vector<BuiltInFont> out;
  for (const auto& f : Records(p, "builtinfont")) {
    BuiltInFont b;
    ParseInt(f[0], &b.id);
    b.face = f[1];
    ParseInt(f[2], &b.height);
    ParseInt(f[3], &b.weight);
    ParseInt(f[4], &b.italic);
    ParseInt(f[5], &b.charset);
    ParseInt(f[6], &b.firmware);
    out.push_back(std::move(b));
  }
  return out;
}

void FillLogFont(const BuiltInFont& b, LOGFONTA* lf) {
  // Clearing the whole structure first gives the members not set below, such as width and quality,
  // the value 0 instead of whatever the caller's memory held.
  std::memset(lf, 0, sizeof(*lf));
  lf->lfHeight = b.height;
  lf->lfWeight = b.weight;
  // Reduced to 0 or 1 before the cast. Casting the number directly would keep only its low byte,
  // so 256 would turn into 0.
  lf->lfItalic = static_cast<BYTE>(b.italic != 0);
  lf->lfCharSet = static_cast<BYTE>(b.charset);
  qv::SetFaceName(*lf, b.face);
}

// Fetches a font by its zero-based position. FALSE for an index past the end is what tells a
// caller that the walk is over.
BOOL BuiltInFontAt(LOGFONTA* pFont, int index, LPCTSTR panel) {
  const Panel* p = Lib().For(panel);
  if (!p || !pFont || index < 0) return FALSE;
  auto fonts = BuiltInFonts(*p);
  if (static_cast<size_t>(index) >= fonts.size()) return FALSE;  // the buffer is left alone
  FillLogFont(fonts[static_cast<size_t>(index)], pFont);
  return TRUE;
}

// "FACE" or "FACE/NUMBER" entries: the text after '=' for the face (and
// number when given; an entry without a number serves every number).
const std::string* FaceEntry(const Panel& p, const char* key, LPCTSTR face, int number, std::string* value,
                             bool hasValue = true) {
  // This exit comes before value is written, so for an empty face the caller's string keeps its
  // old content.
  if (IsEmptyName(face)) return nullptr;
  // Views into the entries, not copies: every text of a compile asks.
  const std::string* general = nullptr;
  std::string_view generalValue;
  // An entry with the exact number returns at once, while the first entry without a number is only
  // remembered and used if the loop ends. With "Arial=1" and "Arial/2=5", number 2 gives "5" and
  // number 3 gives "1", whichever entry comes first.
  for (const auto& e : p.List(key)) {
    std::string_view k = e;
    std::string_view v;
    if (hasValue) {
      const size_t eq = k.find('=');
      if (eq == std::string_view::npos) continue;
      v = TrimView(k.substr(eq + 1));
      k = TrimView(k.substr(0, eq));
    }
    // The last slash separates the number, so a face that itself contains a slash can be listed:
    // "A/B/2" is face "A/B" with number 2.
    const size_t slash = k.rfind('/');
    const std::string_view f = slash == std::string_view::npos ? k : TrimView(k.substr(0, slash));
    if (!EqualNoCase(f, face)) continue;
    if (slash == std::string_view::npos) {
      if (!general) {
        general = &e;
        generalValue = v;
      }
      continue;
    }
    int n = 0;
    // An entry whose part after the slash isn't a number is passed over and doesn't serve as a
    // general entry.
    if (ParseInt(k.substr(slash + 1), &n) && n == number) {
      *value = std::string(v);
      return &e;
    }
  }
  *value = std::string(generalValue);
  // Null when neither kind of entry matched; value is then empty, because the general text was
  // never set.
  return general;
}

// Finds the replacement for a face in a list of "FACE=OTHER" entries. Case and surrounding blanks
// don't matter, entries without '=' are skipped, and the first match wins.
BOOL FaceMapping(const char* key, LPTSTR buf, int nSize, LPCTSTR face, LPCTSTR panel) {
  ClearText(buf, nSize);
  const Panel* p = Lib().For(panel);
  if (!p || IsEmptyName(face)) return FALSE;
  for (const auto& e : p->List(key)) {
    size_t eq = e.find('=');
    if (eq == std::string::npos) continue;
    if (EqualNoCase(Trim(std::string_view(e).substr(0, eq)), face)) {
      return PutText(buf, nSize, Trim(std::string_view(e).substr(eq + 1)));
    }
  }
  return FALSE;
}

// A face belongs to the panel if it appears in any of three places: the font names, the support
// fonts or the built-in fonts. The built-in records are parsed last, since they cost more than
// scanning the plain lists.
bool IsPanelFont(const Panel& p, const std::string& face) {
  for (const char* key : {"fontname", "supportfont"}) {
    for (const auto& f : p.List(key)) {
      if (EqualNoCase(f, face)) return true;
    }
  }
  for (const auto& b : BuiltInFonts(p)) {
    if (EqualNoCase(b.face, face)) return true;
  }
  return false;
}

// ---- video effects ------------------------------------------------------------

struct VideoEffect {
  std::string name;
  int value = 0;
  int minDuration = 0;
  int maxDuration = 0;
  std::vector<std::pair<int, int>> dirs;  // direction id, offset
};

// Builds the effect list of the current panel from its records, whose fields are the name with its
// value, the shortest duration, the longest duration and the directions. The list is empty when no
// panel is current.
std::vector<VideoEffect> VideoEffects() {
  std::vector<VideoEffect> out;
  const Panel* p = Lib().Current();
  if (!p) return out;
  for (const auto& f : Records(*p, "effect.video")) {
    VideoEffect e;
    std::string v;
    // An effect without a readable value is left out, so positions in the result count only the
    // effects that were kept.
    if (!SplitNameValue(f[0], &e.name, &v) || !ParseInt(v, &e.value)) continue;
    // The fields after the first are optional, so the size is checked before each one is read, and
    // the zero defaults stand when a field is absent.
    if (f.size() > 1) ParseInt(f[1], &e.minDuration);
    if (f.size() > 2) ParseInt(f[2], &e.maxDuration);
    if (f.size() > 3 && !f[3].empty()) {
      for (const auto& d : SplitFields(f[3], ',')) {
        auto parts = SplitFields(d, ':');
        int id = 0;
        int off = 0;
        // A direction that isn't two numbers joined by a colon is dropped alone; the effect and
        // its other directions stay. "1:0,2:4" gives the pairs (1, 0) and (2, 4).
        if (parts.size() == 2 && ParseInt(parts[0], &id) && ParseInt(parts[1], &off)) e.dirs.emplace_back(id, off);
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

// The effect whose base value, or a direction of it, equals `value`.
const VideoEffect* EffectOfValue(const std::vector<VideoEffect>& list, int value, int* dirId, int* offset) {
  // All base values are tried before any direction, so a base value wins over a sum that happens
  // to equal it. If one effect has base 10 with offset 2 and another has base 12, then 12 means
  // the second effect with direction 0.
  for (const auto& e : list) {
    if (e.value == value) {
      *dirId = 0;
      *offset = 0;
      return &e;
    }
  }
  for (const auto& e : list) {
    for (const auto& d : e.dirs) {
      if (e.value + d.second == value) {
        *dirId = d.first;
        *offset = d.second;
        return &e;
      }
    }
  }
  // The two outputs aren't touched on this path, which is why the callers set them to 0
  // beforehand.
  return nullptr;
}

// Matches the name with its exact case. The result points into the caller's list, so the list must
// be held in a variable for as long as the effect is used.
const VideoEffect* EffectOfName(const std::vector<VideoEffect>& list, LPCTSTR name) {
  for (const auto& e : list) {
    if (e.name == Str(name)) return &e;
  }
  return nullptr;
}

// ---- images ---------------------------------------------------------------------

struct Image {
  int id = 0;
  std::string file;
  std::string display;
  int w = 0, h = 0;  // 0 = any size
  std::string subfolder;
  int version = 0;
};

std::vector<Image> Images(LPCTSTR panel) {
  std::vector<Image> out;
  const Panel* p = Lib().For(panel);
  if (!p) return out;
  for (const auto& f : Records(*p, "image")) {
    Image im;
    ParseInt(f[0], &im.id);
    im.file = f[1];
    im.display = f[2];
    // An image without a size text keeps 0 by 0, which SizeMatches reads as fitting any size.
    if (!f[3].empty()) ParseSize(f[3], &im.w, &im.h);
    im.subfolder = f[4];
    // The version is the only field that is tested for presence; without it the version is 0.
    if (f.size() > 5) ParseInt(f[5], &im.version);
    out.push_back(std::move(im));
  }
  return out;
}

std::string BaseName(const std::string& path) { return std::string(qv::FileNamePart(path)); }

std::string Stem(const std::string& file) { return std::string(qv::StemPart(file)); }

// A built-in image named by its file name (with or without extension or
// folder), compared without regard to case like the panel's file system.
const Image* ImageOfFile(const std::vector<Image>& list, LPCTSTR name) {
  if (IsEmptyName(name)) return nullptr;
  std::string n = BaseName(name);
  for (const auto& im : list) {
    // The middle test serves names with a dot but no extension: "Rev1.2" equals the stem of
    // "Rev1.2.png", although its own stem would be "Rev1". The last test lets "logo.png" find
    // "logo.bmp". All three are tried on one image before the next, so the earlier image in the
    // list wins.
    if (EqualNoCase(im.file, n) || EqualNoCase(Stem(im.file), n) || EqualNoCase(Stem(im.file), Stem(n))) return &im;
  }
  return nullptr;
}

// Only the width is looked at to recognise an image that fits any size. A 640 by 480 image matches
// exactly that size and is neither scaled nor accepted for a smaller one.
bool SizeMatches(const Image& im, int w, int h) { return im.w == 0 || (im.w == w && im.h == h); }

// aolist = FILE | DISPLAY | SIZE
struct AoList {
  std::string file;
  std::string display;
  int w = 0, h = 0;
};

// Reads the "aolist" records in order; the position here is the index that pnlGetAOListName takes.
// An absent size stays 0 by 0 and fits any size.
std::vector<AoList> AoLists(LPCTSTR panel) {
  std::vector<AoList> out;
  const Panel* p = Lib().For(panel);
  if (!p) return out;
  for (const auto& f : Records(*p, "aolist")) {
    AoList a;
    a.file = f[0];
    a.display = f[1];
    if (!f[2].empty()) ParseSize(f[2], &a.w, &a.h);
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace

// ---- fonts -----------------------------------------------------------------------------

int pnlGetNumberBuiltInFontDetail(LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  return p ? static_cast<int>(p->List("builtinfont").size()) : 0;
}

BOOL pnlGetFirstBuiltInFontDetail(LOGFONTA* pFont, LPCTSTR lpszPanel) { return BuiltInFontAt(pFont, 0, lpszPanel); }
BOOL pnlGetNextBuiltInFontDetail(LOGFONTA* pFont, int nIndex, LPCTSTR lpszPanel) {
  return BuiltInFontAt(pFont, nIndex, lpszPanel);
}

int pnlGetBuiltInFontDetailMinID() {
  const Panel* p = Lib().Current();
  if (!p) return 0;
  auto fonts = BuiltInFonts(*p);
  int v = 0;
  // The first id is taken as it is, because starting the comparison from 0 would keep the minimum
  // at 0. The ids 5, 3 and 9 give 5, 3 and 3 in turn. With no fonts the result is 0.
  for (size_t i = 0; i < fonts.size(); ++i) v = i == 0 ? fonts[i].id : std::min(v, fonts[i].id);
  return v;
}

int pnlGetBuiltInFontDetailMaxID() {
  const Panel* p = Lib().Current();
  if (!p) return 0;
  auto fonts = BuiltInFonts(*p);
  int v = 0;
  for (size_t i = 0; i < fonts.size(); ++i) v = i == 0 ? fonts[i].id : std::max(v, fonts[i].id);
  return v;
}

// The number is matched with the id stored in the font record, not with a position in the list;
// pnlGetNextBuiltInFontDetail is the one that takes a position.
BOOL pnlGetBuiltInFontFromIndex(int nID, LOGFONTA* pFont) {
  const Panel* p = Lib().Current();
  if (!p || !pFont) return FALSE;
  for (const auto& b : BuiltInFonts(*p)) {
    if (b.id == nID) {
      FillLogFont(b, pFont);
      return TRUE;
    }
  }
  return FALSE;
}

// Returns the position counted from 1, which leaves 0 free for "not a built-in font". Subtract 1
// before passing the result to pnlGetNextBuiltInFontDetail, which counts from 0.
int pnlGetBuiltInFontIndex(LPCTSTR lpszFace, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  if (!p || IsEmptyName(lpszFace)) return 0;
  auto fonts = BuiltInFonts(*p);
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (EqualNoCase(fonts[i].face, lpszFace)) return static_cast<int>(i + 1);
  }
  return 0;
}

int pnlGetBuiltInFontFirmwareVersion(LPCTSTR lpszFace) {
  const Panel* p = Lib().Current();
  if (!p || IsEmptyName(lpszFace)) return 0;
  for (const auto& b : BuiltInFonts(*p)) {
    if (EqualNoCase(b.face, lpszFace)) return b.firmware;
  }
  return 0;
}

int pnlGetMaxAllowedNumFonts() { return IntFor(nullptr, "maxfonts"); }
BOOL pnlIsLimitedFontPanel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "limitedfonts"); }

int pnlIsFontInSystem(LPCTSTR lpszFace, int nCharSet, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  if (!p || IsEmptyName(lpszFace)) return 0;
  std::string value;
  // An explicit "systemfont" entry decides first, even when its value is 0, so it can overrule the
  // panel's own font lists. After that a font of the panel counts as 1, and any other face takes
  // the panel's default.
  if (FaceEntry(*p, "systemfont", lpszFace, nCharSet, &value)) {
    int v = 0;
    ParseInt(value, &v);
    return v;
  }
  if (IsPanelFont(*p, lpszFace)) return 1;
  return p->Int("systemfontdefault");
}

// Reports 2 when a similar font was written to the buffer and 0 when not, so it should be tested
// for non-zero and not compared with TRUE.
int pnlGetSimilarFontName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszFace, LPCTSTR lpszPanel) {
  return FaceMapping("similarfont", lpszBuf, nSize, lpszFace, lpszPanel) ? 2 : 0;
}

BOOL pnlGetFirstFontName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return ListEntry(lpszPanel, "fontname", 0, lpszBuf, nSize);
}
// The caller carries the position in nIndex, unlike the walks that keep a cursor in the library.
// The First call stands for index 0, so the second name has index 1.
BOOL pnlGetNextFontName(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel) {
  return ListEntry(lpszPanel, "fontname", nIndex, lpszBuf, nSize);
}
BOOL pnlGetFirstSupportFont(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return ListEntry(lpszPanel, "supportfont", 0, lpszBuf, nSize);
}
BOOL pnlGetNextSupportFont(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel) {
  return ListEntry(lpszPanel, "supportfont", nIndex, lpszBuf, nSize);
}

BOOL pnlGetCompileFontName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszFace, LPCTSTR lpszPanel) {
  return FaceMapping("compilefont", lpszBuf, nSize, lpszFace, lpszPanel);
}

// Gives the firmware text for a face and character set, where an entry for that character set goes
// before a general one. The buffer is cleared first, so it holds no old text when 0 is returned.
int pnlGetFontFirmwareVersion(LPCTSTR lpszFace, int nCharSet, LPTSTR lpszBuf, int /*nFlag*/, int nSize) {
  ClearText(lpszBuf, nSize);
  const Panel* p = Lib().Current();
  std::string value;
  if (!p || !FaceEntry(*p, "fontfirmware", lpszFace, nCharSet, &value)) return 0;
  return PutText(lpszBuf, nSize, value) ? 1 : 0;
}

int pnlIsNeedCreateQVFON(LPCTSTR lpszFace, int nTextStyle) {
  Library& lib = Lib();
  const Panel* p = lib.Current();
  if (!p) return 0;
  // Every text of a compile asks, in one of a few faces: the answer this
  // thread found last stands while the face, the style, the current panel
  // and the loaded database are the same.
  struct Recent {
    // The panel pointer alone wouldn't be enough as a key, since a newly loaded database could
    // place another panel at the same address.
    unsigned generation = 0;
    const Panel* panel = nullptr;
    int style = 0;
    int answer = 0;
    char face[LF_FACESIZE + 1] = {};
  };
  // One answer per thread, so the threads of a compile need no lock for it and don't overwrite
  // each other's entry.
  thread_local Recent recent;
  const std::size_t length = lpszFace ? std::strlen(lpszFace) : 0;
  // Only a face that fits the array with its terminator is remembered. A null or longer face is
  // still answered below, just without being stored.
  const bool keep = lpszFace && length < sizeof recent.face;
  // The entry starts with a null panel and p isn't null here, so an unused entry can't match. The
  // comparison includes the terminator, so "Arial" isn't taken for the start of "Arial Black". It
  // respects case, and a face in other case is simply looked up again.
  if (keep && recent.generation == lib.Generation() && recent.panel == p && recent.style == nTextStyle &&
      std::memcmp(recent.face, lpszFace, length + 1) == 0)
    return recent.answer;
  std::string unused;
  // The entries under "noqvfon" have no '=' part, hence the false: the whole entry is the face,
  // with the text style as its optional number. A match gives 2, otherwise 0.
  const int answer = FaceEntry(*p, "noqvfon", lpszFace, nTextStyle, &unused, false) ? 2 : 0;
  if (keep) {
    recent.generation = lib.Generation();
    recent.panel = p;
    recent.style = nTextStyle;
    recent.answer = answer;
    std::memcpy(recent.face, lpszFace, length + 1);
  }
  return answer;
}

BOOL pnlHasLanguagePack(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "languagepack"); }
BOOL pnlHasOldFontTable(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "oldfonttable"); }

// ---- effects -------------------------------------------------------------------------------

int pnlGetEffectType(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "effecttype"); }
int pnlGetTranslucent() { return IntFor(nullptr, "translucent"); }

int pnlGetEffectSpeed(int nWhich) {
  // Only 0 and 1 lead to a lookup, under "speed.0" and "speed.1"; anything else gives 0.
  if (nWhich != 0 && nWhich != 1) return 0;
  return IntFor(nullptr, "speed." + std::to_string(nWhich));
}

BOOL pnlGetFirstPageEffectName(LPTSTR lpszBuf, int nSet, int nSize) {
  return NamedStep(SetKey("effect.page.", nSet), lpszBuf, nSize, true);
}
BOOL pnlGetNextPageEffectName(LPTSTR lpszBuf, int nSet, int nSize) {
  return NamedStep(SetKey("effect.page.", nSet), lpszBuf, nSize, false);
}
BOOL pnlGetPageEffectName(int nValue, LPTSTR lpszBuf, int nSet, int nSize) {
  return NameOfValue(Lib().Current(), SetKey("effect.page.", nSet), nValue, lpszBuf, nSize);
}
// Has no set parameter, so it asks set 0 first and set 1 only when the first lookup gives -1. A
// name present in both sets therefore gives the value from set 0.
int pnlGetPageEffectValue(LPCTSTR lpszName) {
  int v = ValueOfName(Lib().Current(), "effect.page.0", lpszName);
  return v != -1 ? v : ValueOfName(Lib().Current(), "effect.page.1", lpszName);
}

BOOL pnlGetFirstObjectEffectName(LPTSTR lpszBuf, int nSet, int nSize) {
  return NamedStep(SetKey("effect.object.", nSet), lpszBuf, nSize, true);
}
BOOL pnlGetNextObjectEffectName(LPTSTR lpszBuf, int nSet, int nSize) {
  return NamedStep(SetKey("effect.object.", nSet), lpszBuf, nSize, false);
}
BOOL pnlGetObjectEffectName(int nValue, LPTSTR lpszBuf, int nSet, int nSize) {
  return NameOfValue(Lib().Current(), SetKey("effect.object.", nSet), nValue, lpszBuf, nSize);
}
int pnlGetObjectEffectValue(LPCTSTR lpszName) {
  int v = ValueOfName(Lib().Current(), "effect.object.0", lpszName);
  return v != -1 ? v : ValueOfName(Lib().Current(), "effect.object.1", lpszName);
}

BOOL pnlGetFirstPageFlipEffectName(LPTSTR lpszBuf, int nSize) { return NamedStep("effect.flip", lpszBuf, nSize, true); }
BOOL pnlGetNextPageFlipEffectName(LPTSTR lpszBuf, int nSize) { return NamedStep("effect.flip", lpszBuf, nSize, false); }
BOOL pnlGetPageFlipEffectName(int nValue, LPTSTR lpszBuf, int nSize) {
  return NameOfValue(Lib().Current(), "effect.flip", nValue, lpszBuf, nSize);
}
int pnlGetPageFlipEffectValue(LPCTSTR lpszName) { return ValueOfName(Lib().Current(), "effect.flip", lpszName); }

// Only rewinds the shared position and lets the Next function do the rest, so both report the end
// and fill the buffer in the same way.
BOOL pnlGetFirstVideoEffectName(LPTSTR lpszBuf, int nSize) {
  Lib().Cursor("effect.video") = 0;
  return pnlGetNextVideoEffectName(lpszBuf, nSize);
}

BOOL pnlGetNextVideoEffectName(LPTSTR lpszBuf, int nSize) {
  ClearText(lpszBuf, nSize);
  size_t& cur = Lib().Cursor("effect.video");
  auto list = VideoEffects();
  if (cur >= list.size()) return FALSE;
  return PutText(lpszBuf, nSize, list[cur++].name);
}

// Accepts a base value as well as a value that includes a direction, and gives the plain effect
// name for both; pnlGetEffectDirID tells the direction.
BOOL pnlGetVideoEffectName(int nValue, LPTSTR lpszBuf, int nSize) {
  ClearText(lpszBuf, nSize);
  auto list = VideoEffects();
  int dir = 0;
  int off = 0;
  const VideoEffect* e = EffectOfValue(list, nValue, &dir, &off);
  return e ? PutText(lpszBuf, nSize, e->name) : FALSE;
}

// An unknown name gives -1 here, whereas the duration and direction queries below give 0 for it.
int pnlGetVideoEffectValue(LPCTSTR lpszName) {
  auto list = VideoEffects();
  const VideoEffect* e = EffectOfName(list, lpszName);
  return e ? e->value : -1;
}

// Returns the offset of the direction contained in a value, and pnlGetEffectDirID returns its id.
// For base 10 with the pair (2, 3), value 13 gives offset 3 and id 2. A plain base value and an
// unknown value both give 0.
int pnlGetEffectDir(int nValue) {
  auto list = VideoEffects();
  int dir = 0;
  int off = 0;
  return EffectOfValue(list, nValue, &dir, &off) ? off : 0;
}

int pnlGetEffectDirID(int nValue) {
  auto list = VideoEffects();
  int dir = 0;
  int off = 0;
  return EffectOfValue(list, nValue, &dir, &off) ? dir : 0;
}

int pnlGetTransitonDir(int nDirID, LPCTSTR lpszName) {
  auto list = VideoEffects();
  const VideoEffect* e = EffectOfName(list, lpszName);
  if (!e) return 0;
  for (const auto& d : e->dirs) {
    if (d.first == nDirID) return d.second;
  }
  return 0;
}

// Returns the complete effect value, while pnlGetTransitonDir returns only the offset: with base
// 10 and the pair (2, 3), direction 2 gives 13 here and 3 there. An unknown name or direction
// gives 0, not the base value.
int pnlGetTransitonDirValue(int nDirID, LPCTSTR lpszName) {
  auto list = VideoEffects();
  const VideoEffect* e = EffectOfName(list, lpszName);
  if (!e) return 0;
  for (const auto& d : e->dirs) {
    if (d.first == nDirID) return e->value + d.second;
  }
  return 0;
}

int pnlGetMinDuration(LPCTSTR lpszName) {
  auto list = VideoEffects();
  const VideoEffect* e = EffectOfName(list, lpszName);
  return e ? e->minDuration : 0;
}

int pnlGetMaxDuration(LPCTSTR lpszName) {
  auto list = VideoEffects();
  const VideoEffect* e = EffectOfName(list, lpszName);
  return e ? e->maxDuration : 0;
}

BOOL pnlGetFirstImageFillModeName(LPTSTR lpszBuf, int /*nWhich*/, int nSize) {
  return NamedStep("fillmode", lpszBuf, nSize, true);
}
BOOL pnlGetNextImageFillModeName(LPTSTR lpszBuf, int /*nWhich*/, int nSize) {
  return NamedStep("fillmode", lpszBuf, nSize, false);
}
BOOL pnlGetImageFillModeName(int nValue, LPTSTR lpszBuf, int /*nWhich*/, int nSize) {
  return NameOfValue(Lib().Current(), "fillmode", nValue, lpszBuf, nSize);
}
int pnlGetImageFillModeValue(LPCTSTR lpszName, int /*nWhich*/) {
  return ValueOfName(Lib().Current(), "fillmode", lpszName);
}
int pnlGetImageFillModeDefaultValue(int /*nWhich*/) { return IntFor(nullptr, "fillmodedefault"); }

// ---- images -----------------------------------------------------------------------------------

int pnlGetBitsPerPixel(LPCTSTR lpszPanel) {
  // The current panel's depth is asked for every colour a compile writes.
  if (IsEmptyName(lpszPanel)) return Lib().CurrentInt(Library::CurrentScalar::bitsPerPixel);
  return IntFor(lpszPanel, "bpp");
}
int pnlGetBitsPerPixelForPanel(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "bpp"); }
BOOL pnlIsSupportPNGFormat(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "png"); }
BOOL pnlIsSupportPNGFormatForPanel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "png"); }
BOOL pnlIsSupport16BitsGraphic() { return FlagFor(nullptr, "16bit"); }
BOOL pnlHasDynamicGraphic() { return FlagFor(nullptr, "dyngraphic"); }
BOOL pnlHasDynamicGraphicForPanel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "dyngraphic"); }

int pnlGetImageID(LPCTSTR lpszFile, LPCTSTR lpszPanel) {
  auto list = Images(lpszPanel);
  const Image* im = ImageOfFile(list, lpszFile);
  return im ? im->id : 0;
}

BOOL pnlGetImageFileName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszName, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto list = Images(lpszPanel);
  const Image* im = ImageOfFile(list, lpszName);
  return im ? PutText(lpszBuf, nSize, im->file) : FALSE;
}

BOOL pnlGetImageFileNameFromID(LPTSTR lpszBuf, int nSize, int nID, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  for (const auto& im : Images(lpszPanel)) {
    if (im.id == nID) return PutText(lpszBuf, nSize, im.file);
  }
  return FALSE;
}

// The search starts at 0, so a panel without images gives 0 and an id below 0 isn't reported.
int pnlGetBuitInImagesMaxID(LPCTSTR lpszPanel) {
  int v = 0;
  for (const auto& im : Images(lpszPanel)) v = std::max(v, im.id);
  return v;
}

int pnlGetTotalBuitInImages(LPCTSTR lpszPanel) { return static_cast<int>(Images(lpszPanel).size()); }

int pnlGetBuitInImageDisplayName(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto list = Images(lpszPanel);
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= list.size()) return 0;
  PutText(lpszBuf, nSize, list[static_cast<size_t>(nIndex)].display);
  return 1;
}

// The index counts all images of the panel, not just those of the wanted size. Because 0 is
// returned both for a wrong size and past the end, a caller should run to pnlGetTotalBuitInImages
// and skip the zeros instead of stopping at the first one.
int pnlGetBuiltInImageDisplayNameWithMatchSize(LPTSTR lpszBuf, int nSize, int nIndex, int nWidth, int nHeight,
                                               LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto list = Images(lpszPanel);
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= list.size()) return 0;
  const Image& im = list[static_cast<size_t>(nIndex)];
  if (!SizeMatches(im, nWidth, nHeight)) return 0;
  PutText(lpszBuf, nSize, im.display);
  return 1;
}

BOOL pnlGetImageDisplayNameFromFileName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszFile, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto list = Images(lpszPanel);
  const Image* im = ImageOfFile(list, lpszFile);
  return im ? PutText(lpszBuf, nSize, im->display) : FALSE;
}

BOOL pnlGetImageFileNameFromDisplayNameWithMatchSize(LPTSTR lpszBuf, int nSize, LPCTSTR lpszDisplay, int nWidth,
                                                     int nHeight, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  for (const auto& im : Images(lpszPanel)) {
    // Images may share a display name and differ in size, so both have to fit; the first such
    // image is taken. An image without a size fits every request, so one standing earlier in the
    // list goes before an exact size.
    if (im.display == Str(lpszDisplay) && SizeMatches(im, nWidth, nHeight)) return PutText(lpszBuf, nSize, im.file);
  }
  return FALSE;
}

BOOL pnlGetImageFileNameFromDisplayNameWithSubFolder(LPTSTR lpszBuf, int nSize, LPCTSTR lpszDisplay,
                                                     LPCTSTR lpszSubFolder, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  for (const auto& im : Images(lpszPanel)) {
    // Here the subfolder, compared without case, separates images that share a display name; the
    // display name itself must match exactly.
    if (im.display == Str(lpszDisplay) && EqualNoCase(im.subfolder, Str(lpszSubFolder))) {
      return PutText(lpszBuf, nSize, im.file);
    }
  }
  return FALSE;
}

BOOL pnlGetImageSubFolder(LPTSTR lpszBuf, int nSize, LPCTSTR lpszName, int nWhich, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto list = Images(lpszPanel);
  const Image* im = ImageOfFile(list, lpszName);
  if (!im) return FALSE;
  if (nWhich == -2) {
    // The image's folder among the common images, by its size.
    return PutText(lpszBuf, nSize, im->w ? "Common\\" + SizeText(im->w, im->h) : std::string("Common"));
  }
  // An image outside any subfolder gives FALSE, the same as an unknown image. The request for -2
  // above has already returned, so it gets a folder in this case too.
  if (im->subfolder.empty()) return FALSE;
  return PutText(lpszBuf, nSize, im->subfolder);
}

BOOL pnlIsImageSubFolder(LPCTSTR lpszLabel, LPCTSTR lpszPanel) {
  // Without this test an empty label would match every image that has no subfolder and be reported
  // as a folder.
  if (IsEmptyName(lpszLabel)) return FALSE;
  for (const auto& im : Images(lpszPanel)) {
    if (EqualNoCase(im.subfolder, lpszLabel)) return TRUE;
  }
  return FALSE;
}

BOOL pnlGetImageSize(LPTSTR lpszBuf, int nSize, LPCTSTR lpszName, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto list = Images(lpszPanel);
  const Image* im = ImageOfFile(list, lpszName);
  // An image that fits any size has no size to report, so it gives FALSE just like an unknown
  // image.
  if (!im || im->w == 0) return FALSE;
  return PutText(lpszBuf, nSize, SizeText(im->w, im->h));
}

BOOL pnlGetBuiltInImageDefaultFolder(LPTSTR lpszBuf, int nSize, int /*nProperty*/, int /*nValue*/, LPCTSTR lpszPanel) {
  return TextFor(lpszPanel, "imagedefaultfolder", lpszBuf, nSize);
}

int pnlGetTotalAOFiles(LPCTSTR lpszPanel) { return static_cast<int>(AoLists(lpszPanel).size()); }

int pnlGetAOListName(LPTSTR lpszBuf, int nSize, int nIndex, int nWidth, int nHeight, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto lists = AoLists(lpszPanel);
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= lists.size()) return 0;
  const AoList& a = lists[static_cast<size_t>(nIndex)];
  if (a.w != 0 && (a.w != nWidth || a.h != nHeight)) return 0;
  // The file name stands in when a list has no display name, so a result of 1 goes with one of the
  // two names.
  PutText(lpszBuf, nSize, a.display.empty() ? a.file : a.display);
  return 1;
}

BOOL pnlIsAoListSupport(LPCTSTR lpszList, LPCTSTR lpszPanel) {
  if (IsEmptyName(lpszList)) return FALSE;
  std::string n = BaseName(lpszList);
  for (const auto& a : AoLists(lpszPanel)) {
    // The file is compared without folder and case, with or without its extension, but the display
    // name is compared exactly with the text as it was given.
    if (EqualNoCase(a.file, n) || EqualNoCase(Stem(a.file), Stem(n)) || a.display == Str(lpszList)) return TRUE;
  }
  return FALSE;
}

int pnlGetImageVersion(LPCTSTR lpszName) {
  // The null name selects the current panel, since this call has no panel parameter.
  auto list = Images(nullptr);
  const Image* im = ImageOfFile(list, lpszName);
  return im ? im->version : 0;
}

// ---- video and sound ------------------------------------------------------------------------

BOOL pnlVideoEnabled(int /*nCode*/, LPCTSTR lpszInput) {
  const Panel* p = Lib().Current();
  // The "video" flag is a gate for everything below: when it isn't set, even an input that the
  // panel lists is reported as not enabled.
  if (!p || !p->Flag("video")) return FALSE;
  if (IsEmptyName(lpszInput)) return TRUE;  // any video
  // An input name may come from any of the three lists and must match exactly.
  for (const char* key : {"videoinput", "mother", "daughter"}) {
    for (const auto& nv : NamedValues(*p, key)) {
      if (nv.name == lpszInput) return TRUE;
    }
  }
  return FALSE;
}

BOOL pnlRGBEnabled() { return FlagFor(nullptr, "rgb"); }
BOOL pnlIsSupportVideoImage(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "videoimage"); }
BOOL pnlVideoObjHasSourceSelect() { return FlagFor(nullptr, "sourceselect"); }
int pnlGetVideoSourceType() { return IntFor(nullptr, "videosourcetype"); }

int pnlGetVideoSources() {
  const Panel* p = Lib().Current();
  if (!p) return 0;
  size_t n = p->List("videoinput").size();
  // The mother and daughter inputs are counted only when the panel has no "videoinput" list. Four
  // video inputs give 4 whatever the other lists hold; none, with three mother and two daughter
  // inputs, gives 5.
  if (n == 0) n = p->List("mother").size() + p->List("daughter").size();
  return static_cast<int>(n);
}

BOOL pnlGetFirstVideoInputSource(LPTSTR lpszBuf, int nSize) { return NamedStep("videoinput", lpszBuf, nSize, true); }
BOOL pnlGetNextVideoInputSource(LPTSTR lpszBuf, int nSize) { return NamedStep("videoinput", lpszBuf, nSize, false); }
BOOL pnlGetVideoInputSource(int nID, LPTSTR lpszBuf, int nSize) {
  return NameOfValue(Lib().Current(), "videoinput", nID, lpszBuf, nSize);
}
int pnlGetVideoInputSourceID(LPCTSTR lpszName) { return ValueOfName(Lib().Current(), "videoinput", lpszName); }

BOOL pnlGetDefaultVideoInputSource(LPTSTR lpszBuf, int nSize) {
  return TextFor(nullptr, "videodefault", lpszBuf, nSize);
}

BOOL pnlGetMotherInputName(int nIndex, LPTSTR lpszBuf, int nSize) {
  return NameOfValue(Lib().Current(), "mother", nIndex, lpszBuf, nSize);
}
BOOL pnlGetDaughterInputName(int nIndex, LPTSTR lpszBuf, int nSize) {
  return NameOfValue(Lib().Current(), "daughter", nIndex, lpszBuf, nSize);
}
int pnlGetMotherInputValue(LPCTSTR lpszName) { return ValueOfName(Lib().Current(), "mother", lpszName); }
int pnlGetDaughterInputValue(LPCTSTR lpszName) { return ValueOfName(Lib().Current(), "daughter", lpszName); }
BOOL pnlGetFirstMotherVideoInput(LPTSTR lpszBuf, int nSize) { return NamedStep("mother", lpszBuf, nSize, true); }
BOOL pnlGetNextMotherVideoInput(LPTSTR lpszBuf, int nSize) { return NamedStep("mother", lpszBuf, nSize, false); }
BOOL pnlGetFirstDaughterVideoInput(LPTSTR lpszBuf, int nSize) { return NamedStep("daughter", lpszBuf, nSize, true); }
BOOL pnlGetNextDaughterVideoInput(LPTSTR lpszBuf, int nSize) { return NamedStep("daughter", lpszBuf, nSize, false); }

BOOL pnlGetVideoSourceBlackBar() { return FlagFor(nullptr, "blackbar"); }
BOOL pnlGetVideoSourceAspectRatio() { return FlagFor(nullptr, "aspectratio"); }
BOOL pnlGetVideoSourceAspectRatioJoin() { return FlagFor(nullptr, "aspectratiojoin"); }

BOOL pnlHasVideoSourceSerialJoin() {
  const Panel* p = Lib().Current();
  return p && !p->List("videoserialjoin").empty() ? TRUE : FALSE;
}

// Tells whether the given input value is listed under "videoserialjoin". Entries that aren't
// numbers are skipped here, although pnlHasVideoSourceSerialJoin counts any entry as present.
BOOL pnlGetVideoSourceSerialJoin(int nInputValue) {
  const Panel* p = Lib().Current();
  if (!p) return FALSE;
  for (const auto& e : p->List("videoserialjoin")) {
    int v = 0;
    if (ParseInt(e, &v) && v == nInputValue) return TRUE;
  }
  return FALSE;
}

BOOL pnlGetFirstSoundDef(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return ListEntry(lpszPanel, "sounddef", 0, lpszBuf, nSize);
}
// As with the font names, the caller supplies the position, and the First call stands for index 0.
BOOL pnlGetNextSoundDef(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel) {
  return ListEntry(lpszPanel, "sounddef", nIndex, lpszBuf, nSize);
}
BOOL pnlHasKeyClick(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "keyclick"); }
BOOL pnlIsSoundOnlyPanel() { return FlagFor(nullptr, "soundonly"); }
