// The tables of the common state record and of the text display record it
// nests, shared by the state tests and the per-type state tests.
#pragma once

#include "qvmodel/drawrect.h"
#include "record_tables.h"

namespace modeltest {

// ---- The text display record -------------------------------------------------

using TdField = Field<CTextDisplay>;

// One table row for an int member. The value is pasted into two captureless lambdas, one writing
// the expected bytes and one filling the member, so it has to be a literal or another constant;
// naming a local variable here would not compile. The cast fixes the archived width at an int
// whatever the type of the literal or the member. The two gates stand apart because "scroll once"
// is gated on the writing side too, while the other rows pass Always() there.
#define TD_INT(label, gate, wgate, member, value)                                                      \
  TdField {                                                                                            \
    label, gate, wgate, [](CArchive& ar) { ar << static_cast<int>(value); },                           \
        [](CTextDisplay& t) { t.member = value; }, [](const CTextDisplay& t) { return Str(t.member); } \
  }
// The same row for a colour, archived as a DWORD. It takes no write gate and passes Always()
// itself, so a colour that needs a gated write cannot use this macro and has to be spelled out as
// a TdField.
#define TD_DWORD(label, gate, member, value)                                                           \
  TdField {                                                                                            \
    label, gate, Always(), [](CArchive& ar) { ar << static_cast<DWORD>(value); },                      \
        [](CTextDisplay& t) { t.member = value; }, [](const CTextDisplay& t) { return Str(t.member); } \
  }

// The rows stand in the order in which their bytes lie in the record, so a row moved or inserted
// in the wrong place shifts whatever follows it. StateTable uses this table twice: to build the
// nested bytes and to fill the nested display with the matching values.
inline Table<CTextDisplay> TextDisplayTable() {
  // The reserved word takes up its two bytes, but its setter does nothing and its text is empty on
  // both sides, so it keeps the following font in place without being compared.
  return {
      TdField{"text", Always(), Always(), [](CArchive& ar) { ar << CString("Hello"); },
              [](CTextDisplay& t) { t.m_strText = "Hello"; },
              [](const CTextDisplay& t) { return std::string(t.m_strText.GetString()); }},
      TD_DWORD("text colour", Always(), m_crTextColor, 0x0000FFu),
      TdField{"text colour flag", Always(), Always(), [](CArchive& ar) { ar << static_cast<WORD>(3); },
              [](CTextDisplay& t) { t.m_wTextColorFlag = 3; },
              [](const CTextDisplay& t) { return Str(t.m_wTextColorFlag); }},
      TD_DWORD("second colour", Always(), m_crColor2, 0x00FF00u),
      TdField{"reserved word", Always(), Always(), [](CArchive& ar) { ar << static_cast<WORD>(0); },
              [](CTextDisplay&) {}, [](const CTextDisplay&) { return std::string(); }},
      TdField{"font", Always(), Always(), [](CArchive& ar) { WriteFontBytes(ar, TestFont("Verdana", -20)); },
              [](CTextDisplay& t) { t.m_font = TestFont("Verdana", -20); },
              [](const CTextDisplay& t) { return FontText(t.m_font); }},
      TdField{"fringe", Always(), Always(), [](CArchive& ar) { ar << static_cast<WORD>(1); },
              [](CTextDisplay& t) { t.m_bFringe = 1; }, [](const CTextDisplay& t) { return Str(t.m_bFringe); }},
      TD_INT("justification", Always(), Always(), m_nTextJustify, 5),
      TD_INT("scroll-text join", Unsigned(2300), Always(), m_nScrollTextJoin, 88),
      TD_INT("text style", Unsigned(3101), Always(), m_nTextStyle, 3),
      TD_DWORD("fringe colour", Unsigned(3101), m_crFringeColor, 0x102030u),
      TD_INT("text contrast", Unsigned(3101), Always(), m_nTextContrast, 50),
      TD_INT("scroll text offset", Unsigned(3101), Always(), m_nScrollTextOffset, 2),
      TD_INT("scroll limit", Unsigned(3101), Always(), m_bScrollLimit, 0),
      TD_INT("word wrap", Unsigned(3101), Always(), m_bWordWrapped, 1),
      TD_INT("scroll rate", Unsigned(3401), Always(), m_nScrollRate, 6),
      TD_INT("scroll delay", Unsigned(3401), Always(), m_nScrollDelayTime, 7),
      TD_INT("horizontal scroll mode", Unsigned(3500), Always(), m_nHScrollMode, 1),
      TD_INT("vertical scroll", Unsigned(3500), Always(), m_bScrollVertical, 1),
      TD_INT("scroll once", Unsigned(3814), Unsigned(3814), m_bScrollOnce, 1),
  };
}

// ---- The state's legacy record -----------------------------------------------

using StateField = Field<CDrawRectPropState>;

// One row for an int that the state keeps behind a setter and a getter, which are passed by method
// name. The write gate is fixed at Always(); the extension rows, gated on both sides, are
// therefore written out by hand. As with the text display's macros, the value must be a constant
// because the lambdas capture nothing.
#define ST_INT(label, gate, setter, getter, value)                                                                  \
  StateField {                                                                                                      \
    label, gate, Always(), [](CArchive& ar) { ar << static_cast<int>(value); },                                     \
        [](CDrawRectPropState& s) { s.setter(value); }, [](const CDrawRectPropState& s) { return Str(s.getter()); } \
  }
// The DWORD form for colours. The sample colours have a different byte in each channel, such as
// 0x010203, so a record read with swapped channels does not pass as equal.
#define ST_DWORD(label, gate, setter, getter, value)                                                                \
  StateField {                                                                                                      \
    label, gate, Always(), [](CArchive& ar) { ar << static_cast<DWORD>(value); },                                   \
        [](CDrawRectPropState& s) { s.setter(value); }, [](const CDrawRectPropState& s) { return Str(s.getter()); } \
  }
// The two colour flags are archived as WORDs and have no gate parameter since they are in the
// record at any version. Writing an int here would add two bytes and shift the fields after it.
#define ST_WORD(label, setter, getter, value)                                                                       \
  StateField {                                                                                                      \
    label, Always(), Always(), [](CArchive& ar) { ar << static_cast<WORD>(value); },                                \
        [](CDrawRectPropState& s) { s.setter(value); }, [](const CDrawRectPropState& s) { return Str(s.getter()); } \
  }
// The text form: the archive gets a CString, so the length prefix comes with the characters, and
// the getter's answer is turned into a std::string to be compared like the texts of the other
// rows.
#define ST_STR(label, gate, setter, getter, value)                                                                     \
  StateField {                                                                                                         \
    label, gate, Always(), [](CArchive& ar) { ar << CString(value); }, [](CDrawRectPropState& s) { s.setter(value); }, \
        [](const CDrawRectPropState& s) { return std::string(s.getter().GetString()); }                                \
  }

// The legacy record after the version; the text display record of the
// same version sits in it. The writer writes every field but the extension
// values and texts (from 3802) whatever its build number.
inline Table<CDrawRectPropState> StateTable(int v, bool writing) {
  // The nested record is built once, for the same version and direction as the outer one, because
  // its own gated fields change its length. The row below captures these bytes by value: the table
  // is returned and its lambdas run after this local is gone, so a reference would dangle.
  const std::vector<BYTE> display = BuildRecord(TextDisplayTable(), v, writing);
  // The version goes into the nested bytes alone; the gates of these rows are handed over
  // unevaluated for whoever walks the table. The text display row sets the nested values but
  // answers an empty text, so a comparison over this table does not look inside the display; that
  // has to be done with TextDisplayTable.
  return {
      ST_INT("mode", Always(), SetMode, GetMode, 3),
      ST_INT("state data", Always(), SetStateData, GetStateData, 4),
      ST_INT("style", Always(), SetStyle, GetStyle, 1),
      ST_INT("frame width", Always(), SetFrameWidth, GetFrameWidth, 2),
      ST_DWORD("face colour", Always(), SetFaceColor, GetFaceColor, 0x010203u),
      ST_WORD("face colour flag", SetFaceColorFlag, GetFaceColorFlag, 5),
      ST_DWORD("frame colour", Always(), SetFrameColor, GetFrameColor, 0x040506u),
      ST_WORD("frame colour flag", SetFrameColorFlag, GetFrameColorFlag, 6),
      ST_INT("indirect text flag", Always(), SetIndirectTextFlag, GetIndirectTextFlag, 1),
      ST_INT("indirect text join", Always(), SetIndirectTextJoin, GetIndirectTextJoin, 77),
      ST_INT("style contrast", Always(), SetStyleContrast, GetStyleContrast, 75),
      ST_INT("style depth", Always(), SetStyleDepth, GetStyleDepth, 4),
      ST_INT("frame style", Always(), SetFrameStyle, GetFrameStyle, 1),
      ST_INT("frame style contrast", Always(), SetFrameStyleContrast, GetFrameStyleContrast, 25),
      StateField{"text display", Always(), Always(),
                 [display](CArchive& ar) { ar.Write(display.data(), static_cast<UINT>(display.size())); },
                 [](CDrawRectPropState& s) { SetAll(TextDisplayTable(), s.TextDisplay()); },
                 [](const CDrawRectPropState&) { return std::string(); }},
      ST_STR("theme style name", From(2400), SetStyleName, GetThemeStyleName, "Metal"),
      ST_INT("translucency", From(2411), SetTranslucency, GetTranslucency, 30),
      ST_DWORD("extra colour", From(2502), SetExtraColor, GetExtraColor, 0x0A0B0Cu),
      ST_INT("signed-feedback flag", From(3100), SetSignedFeedback, GetSignedFeedback, 1),
      ST_INT("state option", From(3401), SetStateOption, GetStateOption, 8),
      ST_INT("second state option", From(3401), SetSecondStateOption, GetSecondStateOption, 9),
      ST_INT("16-bit graphic flag", From(3402), Set16BitsGraphic, Is16BitsGraphic, 1),
      StateField{"extension values", From(3802), From(3802), [](CArchive& ar) { ar << 11 << 12 << 13 << 14; },
                 [](CDrawRectPropState& s) {
                   // Gives 11, 12, 13 and 14 to the indexes 0 to 3, the same four ints in the same
                   // order as the row's archive lambda streams them.
                   for (int i = 0; i < 4; ++i) s.SetExtensionValue(i, 11 + i);
                 },
                 [](const CDrawRectPropState& s) {
                   // The comma after each value keeps neighbours from running together: the result
                   // is "11,12,13,14,", so values that changed places or digits that moved between
                   // them give a different text.
                   std::string t;
                   for (int i = 0; i < 4; ++i) t += Str(s.GetExtensionValue(i)) + ",";
                   return t;
                 }},
      StateField{"extension texts", From(3802), From(3802), [](CArchive& ar) { ar << CString("e1") << CString("e2"); },
                 [](CDrawRectPropState& s) {
                   // Index 0 has to hold the text that is archived first, index 1 the second.
                   s.SetExtensionText(0, "e1");
                   s.SetExtensionText(1, "e2");
                 },
                 [](const CDrawRectPropState& s) {
                   // Gives "e1,e2"; had the reader swapped the two texts, this would be "e2,e1".
                   return std::string(s.GetExtensionText(0).GetString()) + "," + s.GetExtensionText(1).GetString();
                 }},
  };
}

}  // namespace modeltest
