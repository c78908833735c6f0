/*
 * Loads control pictures and theme styles from XML files and draws a picture, recoloured, into a
 * device context. PictureLibrary and ThemeLook both gather named colours through ReadColours;
 * ColourSwap pairs two such maps by name into a colour-to-colour map, which DrawPicture applies to
 * the pixels. Lookups try the key made from the target movie's name first and the control's name
 * second, in lower case, so Read has to run before them.
 */
#include "qvcontainer/look.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvgdi/gdi.h"
#include "qvxml/xmlread.h"

namespace qv::container {

namespace {

constexpr std::size_t kMaxLookFile = 4u << 20;

// A name without its folder and extension ("controls\\Button.swf" -> "button").
std::string MovieKey(const std::string& target) {
  // Stored descriptions and looked-up targets both pass through here, so they meet whatever their
  // folder, extension or case.
  return qv::LowerCase(std::string(qv::StemPart(qv::FileNamePart(target))));
}

// "0xRRGGBB", "#RRGGBB" or "#AARRGGBB" (the alpha pair dropped).
bool ReadColour(const char* text, COLORREF& out) {
  if (!text) return false;
  std::string s(text);
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    s = s.substr(2);
  else if (!s.empty() && s[0] == '#')
    s = s.substr(1);
  else
    return false;
  // Eight digits lose their first pair: "#80FF0000" becomes "FF0000".
  if (s.size() == 8) s = s.substr(2);
  if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  const unsigned long rgb = std::strtoul(s.c_str(), nullptr, 16);
  // COLORREF keeps red in its lowest byte, so the channels are taken apart and put together again:
  // 0x112233 is stored as 0x332211.
  out = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return true;
}

// A null list adds nothing, and entries without a name or a readable value are skipped. A name met
// again takes the later colour, also across several calls on the same map.
void ReadColours(const TiXmlElement* list, std::map<std::string, COLORREF>& out) {
  for (const TiXmlElement* c = list ? list->FirstChildElement("Color") : nullptr; c;
       c = c->NextSiblingElement("Color")) {
    COLORREF colour = 0;
    const char* name = c->Attribute("name");
    if (name && ReadColour(c->Attribute("value"), colour)) out[name] = colour;
  }
}

// A null parent, a missing child and a child without text all give an empty string, so callers
// need no checks of their own.
std::string TextOf(const TiXmlElement* parent, const char* name) {
  const TiXmlElement* e = parent ? parent->FirstChildElement(name) : nullptr;
  return e && e->GetText() ? e->GetText() : "";
}

bool IsTrue(const std::string& s) { return qv::LowerCase(s) == "true"; }

// Limits file size and nesting depth. A document without a root element counts as a failure, which
// lets callers use RootElement without testing it.
bool LoadBounded(TiXmlDocument& doc, const std::string& nativePath, std::string& why) {
  qv::xml::Limits limits;
  limits.maxBytes = kMaxLookFile;
  limits.maxDepth = 64;
  return qv::xml::Load(doc, nativePath, TIXML_ENCODING_UNKNOWN, &why, limits) && doc.RootElement();
}

}  // namespace

// ---- pictures ------------------------------------------------------------------

const qv::image::Image* ControlPictures::Find(const std::string& state) const {
  const std::string wanted = qv::LowerCase(state);
  for (const auto& [name, picture] : states)
    if (qv::LowerCase(name) == wanted) return picture.get();
  if (wanted.rfind("state ", 0) == 0) {
    const int number = std::atoi(wanted.c_str() + 6);
    if (number >= 0 && static_cast<std::size_t>(number) < states.size()) return states[number].second.get();
  }
  return nullptr;
}

// The first state kept from the manifest stands for the normal look.
const qv::image::Image* ControlPictures::Normal() const {
  return states.empty() ? nullptr : states.front().second.get();
}

// A folder without a manifest is passed over silently; an unreadable manifest or picture is noted
// in problems, and reading goes on with the next one.
void PictureLibrary::Read(const std::vector<std::string>& folders, std::vector<std::string>& problems) {
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    std::error_code error;
    std::string manifest;
    // The first place that holds a file wins. The error_code form of is_regular_file turns a file
    // system error into false instead of an exception.
    for (const char* place : {"Controls/LibraryManifest.xml", "LibraryManifest.xml"}) {
      const std::string candidate = (std::filesystem::path(folder) / place).string();
      if (std::filesystem::is_regular_file(candidate, error)) {
        manifest = candidate;
        break;
      }
    }
    if (manifest.empty()) continue;
    TiXmlDocument doc;
    std::string why;
    if (!LoadBounded(doc, manifest, why)) {
      problems.push_back(manifest + ": " + why);
      continue;
    }
    // Picture paths are the library folder's, wherever its manifest lies.
    const CString base(folder.c_str());
    const TiXmlElement* root = doc.RootElement();
    ReadColours(root->FirstChildElement("PictureColors"), m_colours);
    for (const TiXmlElement* control = root->FirstChildElement("Control"); control;
         control = control->NextSiblingElement("Control")) {
      ControlPictures pictures;
      for (const TiXmlElement* state = control->FirstChildElement("State"); state;
           state = state->NextSiblingElement("State")) {
        const char* name = state->Attribute("name");
        const char* file = state->Attribute("picture");
        if (!name || !file) continue;
        const std::optional<CString> path = qv::ConfinedJoin(base, file);
        auto picture = std::make_shared<qv::image::Image>();
        std::string failed;
        // The path test must stay first, because the next operand dereferences it. A refused path
        // or an unsuitable size can leave failed empty, hence the optional reason in the message.
        if (!path || !qv::image::Load(qv::NativePath(*path), qv::image::Format::Png, *picture, &failed) ||
            picture->Width() <= 0 || picture->Height() <= 0 || picture->Width() > kMaxPictureSide ||
            picture->Height() > kMaxPictureSide) {
          problems.push_back(manifest + ": the picture " + file + " does not read" +
                             (failed.empty() ? "" : ": " + failed));
          continue;
        }
        pictures.states.emplace_back(name, std::move(picture));
      }
      // A control without a single readable picture gets no entry, so it cannot hide one stored
      // earlier under the same key.
      if (pictures.states.empty()) continue;
      const char* description = control->Attribute("description");
      const char* name = control->Attribute("name");
      // Both kinds of key share one map. A description replaces an earlier entry, so later folders
      // win, while emplace lets a name fill a free key only. The copies share their images through
      // the shared pointers.
      if (description) m_controls[MovieKey(description)] = pictures;
      if (name) m_controls.emplace(qv::LowerCase(name), pictures);
    }
  }
}

// Returns a pointer into the library's own map, so it must not outlive the library. Empty keys are
// skipped, and null means neither key is known.
const ControlPictures* PictureLibrary::Find(const std::string& target, const std::string& controlName) const {
  for (const std::string& key : {MovieKey(target), qv::LowerCase(controlName)}) {
    if (key.empty()) continue;
    const auto at = m_controls.find(key);
    if (at != m_controls.end()) return &at->second;
  }
  return nullptr;
}

// ---- themes --------------------------------------------------------------------

bool ThemeLook::Read(const std::string& nativePath, std::string& why) {
  TiXmlDocument doc;
  if (!LoadBounded(doc, nativePath, why)) return false;
  const TiXmlElement* root = doc.RootElement();
  ReadColours(root->FirstChildElement("Colors"), colours);
  if (const TiXmlElement* list = root->FirstChildElement("ControlStyles"))
    for (const TiXmlElement* c = list->FirstChildElement("Control"); c; c = c->NextSiblingElement("Control")) {
      const char* name = c->Attribute("name");
      // The first child element is taken whatever its name. DefaultID is preferred, and StyleID
      // serves when that is absent or empty.
      const TiXmlElement* group = c->FirstChildElement();
      std::string uid = TextOf(group, "DefaultID");
      if (uid.empty()) uid = TextOf(group, "StyleID");
      if (name && !uid.empty()) controlStyles[qv::LowerCase(name)] = std::atoi(uid.c_str());
    }
  if (const TiXmlElement* list = root->FirstChildElement("Styles"))
    for (const TiXmlElement* s = list->FirstChildElement("Style"); s; s = s->NextSiblingElement("Style")) {
      int uid = 0;
      const TiXmlElement* font = s->FirstChildElement("Font");
      // The first usable style with a given uid is kept, and later ones are ignored; a style
      // without a Font element is skipped.
      if (s->QueryIntAttribute("uid", &uid) != TIXML_SUCCESS || !font || styles.count(uid)) continue;
      FontLook look;
      look.face = TextOf(font, "Name");
      // Missing text reads as 0, and "350" is cut to 200.
      look.size = std::clamp(std::atoi(TextOf(font, "Size").c_str()), 0, 200);
      look.bold = IsTrue(TextOf(font, "IsBold"));
      look.italic = IsTrue(TextOf(font, "IsItalic"));
      look.underline = IsTrue(TextOf(font, "IsUnderline"));
      const std::string colour = TextOf(font, "Color");
      // Records whether the colour was readable, so that an absent one can be told from black.
      look.coloured = ReadColour(colour.c_str(), look.colour);
      look.align = TextOf(font, "HorizontalAlign");
      look.valign = TextOf(font, "VerticalAlign");
      styles[uid] = std::move(look);
    }
  return true;
}

// A positive styleUid is used as it is, and null follows if no such style exists, without trying
// the control. Zero or less asks controlStyles by movie key, then by control name.
const FontLook* ThemeLook::StyleFor(int styleUid, const std::string& target, const std::string& controlName) const {
  int uid = styleUid;
  if (uid <= 0)
    for (const std::string& key : {MovieKey(target), qv::LowerCase(controlName)})
      if (const auto at = controlStyles.find(key); at != controlStyles.end()) {
        uid = at->second;
        break;
      }
  const auto at = styles.find(uid);
  return at == styles.end() ? nullptr : &at->second;
}

// Pairs colours whose name is in both maps: red and blue under one name give red to blue. Equal
// colours get no entry. If several names share a source colour, the last in map order decides.
std::map<COLORREF, COLORREF> ColourSwap(const std::map<std::string, COLORREF>& from,
                                        const std::map<std::string, COLORREF>& to) {
  std::map<COLORREF, COLORREF> swap;
  for (const auto& [name, colour] : from)
    if (const auto at = to.find(name); at != to.end() && at->second != colour) swap[colour] = at->second;
  return swap;
}

// ---- drawing -------------------------------------------------------------------

namespace {

// The source column (or row) of a box position: the picture's first and
// last `edge` pixels kept, the middle stretched.
int SourceAt(int at, int box, int picture, int edge) {
  // Box 100, picture 40, edge 10: position 5 reads 5, position 95 reads 35, and position 50 reads
  // 10 + 40 * 20 / 80 = 20. When either length has no room for a middle, the whole picture is
  // scaled instead, which also keeps the last division away from zero.
  if (box <= 2 * edge || picture <= 2 * edge) return std::min(picture - 1, at * picture / std::max(1, box));
  if (at < edge) return at;
  if (at >= box - edge) return picture - (box - at);
  return edge + (at - edge) * (picture - 2 * edge) / (box - 2 * edge);
}

}  // namespace

void DrawPicture(HDC dc, const qv::image::Image& picture, const RECT& box, const std::map<COLORREF, COLORREF>& swap) {
  const int width = box.right - box.left, height = box.bottom - box.top;
  const int pw = picture.Width(), ph = picture.Height();
  if (width <= 0 || height <= 0 || pw <= 0 || ph <= 0) return;
  // A quarter of the shorter side serves both axes: a 40 by 24 picture keeps 6 pixels at its
  // edges.
  const int edge = std::min(pw, ph) / 4;
  // Source columns are the same in every row, so they are worked out once.
  std::vector<int> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) columns[static_cast<std::size_t>(x)] = SourceAt(x, width, pw, edge);
  for (int y = 0; y < height; ++y) {
    const int sy = SourceAt(y, height, ph, edge);
    for (int x = 0; x < width; ++x) {
      const qv::image::Rgba p = picture.Pixel(columns[static_cast<std::size_t>(x)], sy);
      if (p.a == 0) continue;
      COLORREF colour = RGB(p.r, p.g, p.b);
      // Swapping matches the exact colour and comes before blending, so translucent pixels are
      // recoloured too. It is a single step: with red to blue and blue to green, red ends as blue.
      if (const auto at = swap.find(colour); at != swap.end()) colour = at->second;
      if (p.a < 255) {
        const COLORREF under = GetPixel(dc, box.left + x, box.top + y);
        // Weighted mean of picture and background: 200 over 100 at alpha 128 gives (25600 + 12700)
        // / 255 = 150.
        const auto mix = [&](int a, int b) { return static_cast<BYTE>((a * p.a + b * (255 - p.a)) / 255); };
        colour = RGB(mix(GetRValue(colour), GetRValue(under)), mix(GetGValue(colour), GetGValue(under)),
                     mix(GetBValue(colour), GetBValue(under)));
      }
      SetPixel(dc, box.left + x, box.top + y, colour);
    }
  }
}

}  // namespace qv::container
