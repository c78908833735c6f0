/*
 * Keeps one colour choice, a colour with a kind, and changes it from palette indexes, single
 * components, typed text or kind buttons. Each way of picking a colour ends in SetColour, which
 * masks the value and makes the kind plain again, while SetKind changes the kind and leaves the
 * colour. The mask of offered kinds is fixed at construction, and both the button list and SetKind
 * go by it. Reading and writing the text forms is left to free functions, and text that cannot be
 * read leaves the choice as it was.
 */
#include "qvpickers/colourpicker.h"
#include "qvcore/nocase.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace qv::pickers {

namespace {

// Offered bits outside this mask are dropped by the constructor, and IsKindOffered refuses them as
// a kind.
constexpr WORD kKindBits = kTransparentColour | kVideoColour | kRgbInputColour | kPanelSpecialColour | kOpaqueColour;

// Six rows of eight: light tints, pure and strong colours, darker shades,
// the darkest, and the greys from black to white.
constexpr COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }
// The source lines hold five entries but a row holds eight, so index 8, pure red, is the fourth on
// the second line. An entry removed here would still compile and leave a black one at the end.
constexpr std::array<COLORREF, CColourPickerModel::kBasicColours> kBasic = {
    Rgb(255, 128, 128), Rgb(255, 255, 128), Rgb(128, 255, 128), Rgb(0, 255, 128),   Rgb(128, 255, 255),
    Rgb(0, 128, 255),   Rgb(255, 128, 192), Rgb(255, 128, 255), Rgb(255, 0, 0),     Rgb(255, 255, 0),
    Rgb(128, 255, 0),   Rgb(0, 255, 64),    Rgb(0, 255, 255),   Rgb(0, 128, 192),   Rgb(128, 128, 192),
    Rgb(255, 0, 255),   Rgb(128, 64, 64),   Rgb(255, 128, 64),  Rgb(0, 255, 0),     Rgb(0, 128, 128),
    Rgb(0, 64, 128),    Rgb(128, 128, 255), Rgb(128, 0, 64),    Rgb(255, 0, 128),   Rgb(128, 0, 0),
    Rgb(255, 128, 0),   Rgb(0, 128, 0),     Rgb(0, 128, 64),    Rgb(0, 0, 255),     Rgb(0, 0, 160),
    Rgb(128, 0, 128),   Rgb(128, 0, 255),   Rgb(64, 0, 0),      Rgb(128, 64, 0),    Rgb(0, 64, 0),
    Rgb(0, 64, 64),     Rgb(0, 0, 128),     Rgb(0, 0, 64),      Rgb(64, 0, 64),     Rgb(64, 0, 128),
    Rgb(0, 0, 0),       Rgb(64, 64, 64),    Rgb(128, 128, 0),   Rgb(128, 128, 128), Rgb(160, 160, 160),
    Rgb(192, 192, 192), Rgb(224, 224, 224), Rgb(255, 255, 255),
};

// KindButtons gives the buttons in this order, whatever the caller's mask, and Description puts
// the same labels before the colour.
constexpr CColourPickerModel::KindButton kButtons[] = {
    {kTransparentColour, "Transparent"},
    {kOpaqueColour, "Opaque"},
    {kVideoColour, "Video"},
    {kRgbInputColour, "RGB Input"},
    {kPanelSpecialColour, "Panel Special"},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = qv::AsciiUpper(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The pieces are read strictly from left to right by one pointer, and the first that fails ends
// the chain. The caller's colour is written only once the whole text has matched.
bool ParseRgbText(const CString& text, COLORREF& colour) {
  const char* p = text.GetString();
  auto blanks = [&] {
    while (*p == ' ' || *p == '\t') ++p;
  };
  // Blanks may stand before a piece but not inside it: "rgb( 4" is read, "R GB(" is not. Only the
  // text is folded to upper case, so w must be given in capitals. The text's closing zero never
  // matches, which keeps p from running past the end.
  auto word = [&](const char* w) {
    blanks();
    for (; *w; ++w, ++p)
      if (qv::AsciiUpper(*p) != *w) return false;
    return true;
  };
  auto number = [&](int& value) {
    blanks();
    if (*p < '0' || *p > '9') return false;
    value = 0;
    // The limit is tested after each digit, so value never gets beyond 2559 and a long row of
    // digits cannot overflow it.
    for (; *p >= '0' && *p <= '9'; ++p)
      if ((value = value * 10 + (*p - '0')) > 255) return false;
    return true;
  };
  int r = 0, g = 0, b = 0;
  if (!word("RGB") || !word("(") || !number(r) || !word(",") || !number(g) || !word(",") || !number(b) || !word(")"))
    return false;
  blanks();
  if (*p != 0) return false;
  colour = Rgb(r, g, b);
  return true;
}

// With several bits set the order of the tests decides: video with RGB input gives "V". A kind
// with none of these four bits gives "M" unless it is zero.
CString ColourKindLetter(WORD kind) {
  if (kind & kVideoColour) return "V";
  if (kind & kRgbInputColour) return "R";
  if (kind & kPanelSpecialColour) return "X";
  if (kind & kTransparentColour) return "T";
  return kind != 0 ? "M" : "";
}

CString RgbText(COLORREF colour) {
  CString text;
  text.Format("RGB(%d,%d,%d)", static_cast<int>(GetRValue(colour)), static_cast<int>(GetGValue(colour)),
              static_cast<int>(GetBValue(colour)));
  return text;
}

// The initial kind is taken as given; the offered mask is applied only to later SetKind calls.
CColourPickerModel::CColourPickerModel(const ColourChoice& initial, WORD offered, const CustomColours& custom)
    : m_choice(initial), m_offered(static_cast<WORD>(offered & kKindBits)), m_custom(custom) {
  m_choice.colour &= 0xFFFFFF;
}

std::vector<CColourPickerModel::KindButton> CColourPickerModel::KindButtons() const {
  std::vector<KindButton> buttons;
  for (const KindButton& button : kButtons)
    if (m_offered & button.kind) buttons.push_back(button);
  return buttons;
}

// kind & (kind - 1) clears the lowest set bit, so it is zero only for a single kind: 0x42 & 0x41
// leaves 0x40 and is refused. The plain kind needs no offer.
bool CColourPickerModel::IsKindOffered(WORD kind) const {
  return kind == kPlainColour || ((kind & kKindBits) == kind && (kind & (kind - 1)) == 0 && (m_offered & kind));
}

// Out of range gives 0, which is also the black at index 40, so the result does not tell a bad
// index.
COLORREF CColourPickerModel::BasicColour(int index) {
  return index >= 0 && index < kBasicColours ? kBasic[static_cast<size_t>(index)] : 0;
}

void CColourPickerModel::SetColour(COLORREF colour) {
  m_choice.colour = colour & 0xFFFFFF;
  m_choice.kind = kPlainColour;
}

void CColourPickerModel::SetBasicColour(int index) {
  if (index >= 0 && index < kBasicColours) SetColour(kBasic[static_cast<size_t>(index)]);
}

void CColourPickerModel::SetCustomColour(int index) {
  if (index >= 0 && index < kCustomColours) SetColour(m_custom[static_cast<size_t>(index)]);
}

// Component 0 is red, 1 green and 2 blue, as a COLORREF has red in its lowest byte. Setting
// component 1 of 0x1E140A to 200 clears bits 8 to 15 and gives 0x1EC80A.
bool CColourPickerModel::SetComponent(int component, int value) {
  if (component < 0 || component > 2 || value < 0 || value > 255) return false;
  const int shift = 8 * component;
  SetColour((m_choice.colour & ~(COLORREF{0xFF} << shift)) | (static_cast<COLORREF>(value) << shift));
  return true;
}

bool CColourPickerModel::SetColourText(const CString& typed, CString& error) {
  CString text = typed;
  text.Trim();
  COLORREF colour = 0;
  const char* p = text.GetString();
  if (*p == '#') ++p;
  // The length must be exactly six before the digits are read. Anything else goes to ParseRgbText
  // with its "#" still there, so "#RGB(1,2,3)" is refused.
  bool hex = std::strlen(p) == 6;
  int digits[6] = {};
  for (int i = 0; hex && i < 6; ++i) hex = (digits[i] = HexDigit(p[i])) >= 0;
  if (hex) {
    colour = Rgb(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
  } else if (!ParseRgbText(text, colour)) {
    error.Format(
        "\"%s\" is not a colour. Type it as #RRGGBB in hexadecimal digits, for example #FF0000 for red, "
        "or as RGB(red,green,blue) with each part from 0 to 255.",
        typed.GetString());
    return false;
  }
  SetColour(colour);
  return true;
}

CString CColourPickerModel::HexText() const {
  CString text;
  text.Format("#%02X%02X%02X", static_cast<int>(GetRValue(m_choice.colour)),
              static_cast<int>(GetGValue(m_choice.colour)), static_cast<int>(GetBValue(m_choice.colour)));
  return text;
}

bool CColourPickerModel::SetKind(WORD kind) {
  if (!IsKindOffered(kind)) return false;
  m_choice.kind = kind;
  return true;
}

// Transparent and opaque are named without the colour, though the choice still holds it. A kind
// that matches no single button is described by its colour alone.
CString CColourPickerModel::Description() const {
  switch (m_choice.kind) {
    case kPlainColour: return RgbText(m_choice.colour);
    case kTransparentColour: return "TRANSPARENT";
    case kOpaqueColour: return "OPAQUE";
    default: break;
  }
  for (const KindButton& button : kButtons)
    if (button.kind == m_choice.kind) return CString(button.label) + " " + RgbText(m_choice.colour);
  return RgbText(m_choice.colour);
}

// The slots are used as a ring: after the last one the next call overwrites slot 0. The slot
// written is returned.
int CColourPickerModel::AddCustomColour() {
  const int slot = m_nextCustom;
  m_custom[static_cast<size_t>(slot)] = m_choice.colour;
  m_nextCustom = (slot + 1) % kCustomColours;
  return slot;
}

}  // namespace qv::pickers
