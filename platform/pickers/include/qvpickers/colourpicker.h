// The colour picker of the design program without its window.
//
// A colour is a 32-bit Windows colour (0x00BBGGRR) with a colour kind, a
// 16-bit code that makes it something other than a plain colour:
//   0     a plain colour;
//   0x02  transparent ("T"), 0x04 a video window ("V"), 0x08 an RGB-input
//         window ("R"), 0x20 the special kind of one panel family ("X"),
//         0x40 opaque;
//   any other non-zero code is shown as "M" (mixed, a stored code that has
//   none of the bits above).
// The caller says which kinds it offers (a mask of the bits above); a plain
// colour is always offered. The picked colour keeps its red, green and blue
// also when a kind is chosen (a transparent face still remembers the colour
// it had). The extra value travels with the colour unchanged: the picker
// hands back what it was given.
//
// The palette: 48 basic colours in six rows of eight, and 16 custom colours
// of the user that "Add to Custom Colours" fills in turn.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

namespace qv::pickers {

enum ColourKind : WORD {
  kPlainColour = 0,
  kTransparentColour = 0x02,
  kVideoColour = 0x04,
  kRgbInputColour = 0x08,
  kPanelSpecialColour = 0x20,
  kOpaqueColour = 0x40,
};

struct ColourChoice {
  COLORREF colour = 0;
  WORD kind = kPlainColour;
  int extra = 0;
  bool operator==(const ColourChoice&) const = default;
};

// The letter a stored kind shows instead of its colour: "V", "R", "X", "T"
// by the first bit found in that order, "M" for a non-zero code with none
// of them (opaque among them), "" for a plain colour.
CString ColourKindLetter(WORD kind);

// "RGB(r,g,b)".
CString RgbText(COLORREF colour);
// "RGB(", three numbers from 0 to 255 between commas, ")", any case,
// blanks allowed around each part; false for any other text.
bool ParseRgbText(const CString& text, COLORREF& colour);

class CColourPickerModel {
 public:
  static constexpr int kBasicColours = 48;
  static constexpr int kCustomColours = 16;
  using CustomColours = std::array<COLORREF, kCustomColours>;

  // A kind button of the picker.
  struct KindButton {
    WORD kind;
    const char* label;
  };

  // `offered`: the kinds the caller allows (a mask of the bits above;
  // other bits are ignored).
  CColourPickerModel(const ColourChoice& initial, WORD offered, const CustomColours& custom);

  // The kinds offered, in the order the picker shows their buttons.
  std::vector<KindButton> KindButtons() const;
  bool IsKindOffered(WORD kind) const;

  static COLORREF BasicColour(int index);  // 0 <= index < kBasicColours
  const CustomColours& Custom() const { return m_custom; }

  // The choice as it stands.
  const ColourChoice& Choice() const { return m_choice; }
  COLORREF Colour() const { return m_choice.colour; }
  WORD Kind() const { return m_choice.kind; }

  // A colour from the palette or the mixer: a plain colour from now on.
  void SetColour(COLORREF colour);
  void SetBasicColour(int index);
  void SetCustomColour(int index);
  // One component (0 red, 1 green, 2 blue) from 0 to 255; false, changing
  // nothing, for another value or component.
  bool SetComponent(int component, int value);
  // A colour typed as "#RRGGBB", "RRGGBB" or "RGB(r,g,b)": false with the
  // message `error` for anything else, changing nothing.
  bool SetColourText(const CString& text, CString& error);
  // "#RRGGBB" of the colour.
  CString HexText() const;
  // A kind of those offered (plain always is); false for another.
  bool SetKind(WORD kind);
  // What the choice is called: "TRANSPARENT", "OPAQUE", the kind's name and
  // the colour, or "RGB(r,g,b)".
  CString Description() const;

  // The colour goes into the next custom slot (the first after the last
  // one filled, round the 16); the slot it went into.
  int AddCustomColour();

 private:
  ColourChoice m_choice;
  WORD m_offered;
  CustomColours m_custom;
  int m_nextCustom = 0;
};

}  // namespace qv::pickers
