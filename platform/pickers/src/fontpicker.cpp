/*
 * Turns a LOGFONTA into the choices of a font picker (face, points, style, marks, character set)
 * and back. The constructor reads the choices out of the initial font, the setters change them,
 * and Font() writes them over a copy of that font, so width, escapement and quality pass through
 * untouched. Heights and points are converted with the same pixels per inch both ways. The free
 * functions that describe and compare fonts also serve the limited font selector.
 */
#include "qvpickers/fontpicker.h"

#include <algorithm>
#include <cstdlib>

namespace qv::pickers {

namespace {

const std::vector<CFontPickerModel::Charset> kCharsets = {
    {0, "Western"},   {1, "Default"},      {2, "Symbol"},           {136, "Chinese Big5"}, {161, "Greek"},
    {162, "Turkish"}, {163, "Vietnamese"}, {177, "Hebrew"},         {178, "Arabic"},       {186, "Baltic"},
    {204, "Russian"}, {222, "Thai"},       {238, "Eastern Europe"},
};

bool LessNoCase(const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; }

}  // namespace

// Only a weight of exactly 700 counts as bold, here as in the constructor and Font(); 600 is
// "Regular".
CString FontStyleName(const LOGFONTA& font) {
  const bool bold = font.lfWeight == 700;
  if (font.lfItalic) return bold ? "BoldItalic" : "Italic";
  return bold ? "Bold" : "Regular";
}

// An unknown code is shown as "Western", whereas SetCharset refuses it.
CString CharsetName(int charset) {
  for (const auto& entry : kCharsets)
    if (entry.code == charset) return entry.name;
  return "Western";
}

int PointSizeOf(const LOGFONTA& font, int pixelsPerInch) {
  return std::abs(MulDiv(font.lfHeight, 72, pixelsPerInch > 0 ? pixelsPerInch : 96));
}

CString DescribeFont(const LOGFONTA& font, int pixelsPerInch) {
  CString text(std::string(FaceNameOf(font)).c_str());
  text.AppendFormat(" (%d,%s", PointSizeOf(font, pixelsPerInch), FontStyleName(font).GetString());
  if (font.lfStrikeOut) text += ",Strikeout";
  if (font.lfUnderline) text += ",Underline";
  // Code 0 adds nothing, but an unknown code such as 77 adds ",Western".
  if (font.lfCharSet != 0) text += "," + CharsetName(font.lfCharSet);
  text += ")";
  return text;
}

// Sizes are compared in points, so heights -16 and 16 match. Weights are compared as numbers, so
// 400 and 600 differ although both are described as "Regular".
bool IsSamePickedFont(const LOGFONTA& a, const LOGFONTA& b, int pixelsPerInch) {
  return PointSizeOf(a, pixelsPerInch) == PointSizeOf(b, pixelsPerInch) && a.lfWidth == b.lfWidth &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfPitchAndFamily == b.lfPitchAndFamily &&
         CString(std::string(FaceNameOf(a)).c_str()).CompareNoCase(std::string(FaceNameOf(b)).c_str()) == 0;
}

CFontPickerModel::CFontPickerModel(const LOGFONTA& initial, std::vector<CString> faces, int pixelsPerInch)
    : m_initial(initial), m_faces(std::move(faces)), m_ppi(pixelsPerInch > 0 ? pixelsPerInch : 96) {
  m_face = std::string(FaceNameOf(initial)).c_str();
  if (m_face.IsEmpty()) m_face = kDefaultFaceName;
  // The initial face goes in last, so that after the stable sort the caller's spelling stands
  // first among those differing only in case, and unique keeps it. The sort has to come first,
  // because unique only drops neighbours.
  m_faces.push_back(m_face);
  std::stable_sort(m_faces.begin(), m_faces.end(), LessNoCase);
  m_faces.erase(std::unique(m_faces.begin(), m_faces.end(),
                            [](const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }),
                m_faces.end());
  // The list's spelling of the face.
  SetFace(m_face);
  // Clamping keeps the size within the range SetPointSizeText accepts, even for a height of 0.
  m_points = std::clamp(PointSizeOf(initial, m_ppi), kMinPointSize, kMaxPointSize);
  const bool bold = initial.lfWeight == 700;
  m_style = initial.lfItalic ? (bold ? kBoldItalic : kItalic) : (bold ? kBold : kRegular);
  m_underline = initial.lfUnderline != 0;
  m_strikeOut = initial.lfStrikeOut != 0;
  m_charset = initial.lfCharSet;
}

const std::vector<int>& CFontPickerModel::OfferedSizes() {
  static const std::vector<int> sizes = {6,  7,  8,  9,  10, 11, 12, 14, 16, 18, 20,
                                         22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72};
  return sizes;
}

const std::vector<CFontPickerModel::Charset>& CFontPickerModel::Charsets() { return kCharsets; }

bool CFontPickerModel::SetFace(const CString& face) {
  for (const CString& each : m_faces)
    if (each.CompareNoCase(face) == 0) {
      m_face = each;
      return true;
    }
  return false;
}

// The character set is not reset. The size taken is the third offered one, 8 points.
void CFontPickerModel::OpenOnFirstChoices() {
  if (!m_faces.empty()) m_face = m_faces.front();
  m_style = kRegular;
  const std::vector<int>& sizes = OfferedSizes();
  if (sizes.size() > 2) m_points = sizes[2];
  m_underline = false;
  m_strikeOut = false;
}

// Unlike SetFace, this takes a name that is not in the list.
void CFontPickerModel::SetTypedFace(const CString& text) {
  m_face = text.GetLength() > kMaxFaceLength ? text.Left(kMaxFaceLength) : text;
}

bool CFontPickerModel::SetPointSizeText(const CString& typed, CString& error) {
  CString text = typed;
  text.Trim();
  const char* p = text.GetString();
  int value = 0;
  bool ok = *p != 0;
  for (; ok && *p; ++p) {
    ok = *p >= '0' && *p <= '9';
    if (ok) value = value * 10 + (*p - '0');
    // Stopping as soon as the maximum is passed keeps a long row of digits from overflowing value.
    if (value > kMaxPointSize) ok = false;
  }
  if (!ok || value < kMinPointSize) {
    error.Format("\"%s\" is not a font size. Type a whole number of points from %d to %d.", typed.GetString(),
                 kMinPointSize, kMaxPointSize);
    return false;
  }
  m_points = value;
  return true;
}

bool CFontPickerModel::SetCharset(int code) {
  for (const auto& entry : kCharsets)
    if (entry.code == code) {
      m_charset = code;
      return true;
    }
  return false;
}

// The height is rewritten only when the points differ from the initial font's, because rounding
// does not always lead back: at 120 pixels per inch -21 is 13 points, and 13 points would give
// -22.
LOGFONTA CFontPickerModel::Font() const {
  LOGFONTA font = m_initial;
  SetFaceName(font, m_face.GetString());
  // Negative: a character height, so that the point size comes back.
  if (PointSizeOf(m_initial, m_ppi) != m_points) font.lfHeight = -MulDiv(m_points, m_ppi, 72);
  // Leaving bold turns only 700 into 400; another weight, such as 0 or 600, stays as the initial
  // font had it.
  const bool bold = m_style == kBold || m_style == kBoldItalic;
  if (bold)
    font.lfWeight = 700;
  else if (font.lfWeight == 700)
    font.lfWeight = 400;
  font.lfItalic = m_style == kItalic || m_style == kBoldItalic ? 1 : 0;
  font.lfUnderline = m_underline ? 1 : 0;
  font.lfStrikeOut = m_strikeOut ? 1 : 0;
  font.lfCharSet = static_cast<BYTE>(m_charset);
  return font;
}

}  // namespace qv::pickers
