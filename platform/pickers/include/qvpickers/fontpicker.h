// The font picker of the design program without its window.
//
// A font is the 60-byte LOGFONTA description. The picker edits its face,
// point size, style (regular, italic, bold, bold italic), underline,
// strike-out and character set; every other field keeps what the font had.
// The height is the negative pixel height of the point size at the
// screen's pixels per inch (a character height, as the drawing code
// reads it); the point size of a font is |height| * 72 / pixels per inch,
// rounded.
//
// Descriptions read "Arial (12,Bold,Underline)": face, point size, style,
// ",Strikeout", ",Underline", and the character set's name unless it is 0.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"

namespace qv::pickers {

// "Regular", "Italic", "Bold" or "BoldItalic" (bold is weight 700 exactly).
CString FontStyleName(const LOGFONTA& font);
// The name of a character set ("Western" for 0 and any code not named).
CString CharsetName(int charset);
int PointSizeOf(const LOGFONTA& font, int pixelsPerInch);
CString DescribeFont(const LOGFONTA& font, int pixelsPerInch);
// The same font for a picker: equal point size, width, orientation,
// weight, italic, underline, strike-out, character set and pitch, and face
// names equal ignoring case (height beyond the point size, escapement and
// the precision and quality bytes are not compared).
bool IsSamePickedFont(const LOGFONTA& a, const LOGFONTA& b, int pixelsPerInch);

class CFontPickerModel {
 public:
  enum Style { kRegular = 0, kItalic = 1, kBold = 2, kBoldItalic = 3 };
  struct Charset {
    int code;
    const char* name;
  };
  static constexpr int kMinPointSize = 1;
  static constexpr int kMaxPointSize = 999;

  // `faces`: the faces offered (shown sorted, without duplicates); a face
  // of the initial font that is not among them is offered too, so that
  // the font comes back as it went in.
  CFontPickerModel(const LOGFONTA& initial, std::vector<CString> faces, int pixelsPerInch = 96);

  const std::vector<CString>& Faces() const { return m_faces; }
  // The sizes the list offers; any other from 1 to 999 may be typed.
  static const std::vector<int>& OfferedSizes();
  static const std::vector<Charset>& Charsets();

  const CString& Face() const { return m_face; }
  int PointSize() const { return m_points; }
  Style GetStyle() const { return m_style; }
  bool Underline() const { return m_underline; }
  bool StrikeOut() const { return m_strikeOut; }
  int CharsetCode() const { return m_charset; }

  // A face of the list (case ignored; the list's spelling is kept); false
  // for one the list does not hold.
  bool SetFace(const CString& face);
  // A size typed or chosen: false with `error` for anything but a whole
  // number from 1 to 999, changing nothing.
  bool SetPointSizeText(const CString& text, CString& error);
  void SetStyle(Style style) { m_style = style; }
  void SetUnderline(bool on) { m_underline = on; }
  void SetStrikeOut(bool on) { m_strikeOut = on; }
  // A character set of Charsets(); false for another.
  bool SetCharset(int code);
  // The project font chooser opens on fixed first choices whatever font
  // it was given: the first face, regular, the third offered size, no
  // underline and no strike-out.
  void OpenOnFirstChoices();
  // A face typed into the face box, taken as it stands whether the list
  // holds it or not; a description's face holds at most 31 characters, so
  // a longer text is cut there.
  void SetTypedFace(const CString& text);
  static constexpr int kMaxFaceLength = 31;

  // The font as chosen.
  LOGFONTA Font() const;
  CString Description() const { return DescribeFont(Font(), m_ppi); }

 private:
  LOGFONTA m_initial;
  std::vector<CString> m_faces;
  int m_ppi;
  CString m_face;
  int m_points = 10;
  Style m_style = kRegular;
  bool m_underline = false;
  bool m_strikeOut = false;
  int m_charset = 0;
};

}  // namespace qv::pickers
