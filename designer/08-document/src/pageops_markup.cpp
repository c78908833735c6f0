// Label markup of the rich controls' labels: style tags added to a built
// label, the selected control's text format, and the font toolbar's
// changes applied to every FONT run of a label. Every search is bounded by
// the text: markup that is not well formed is left as text.
#include <cstdlib>

#include "qvcore/logfont.h"
#include "qvdocument/prjitem.h"

// Works on the first run of the label only. Each style goes directly behind the start tag and
// directly before the first end tag, so later styles enclose earlier ones: bold and italic turn
// <FONT size="18">Hi</FONT> into <FONT size="18"><I><B>Hi</B></I></FONT>.
CString CPrjItem::AddFontStyleTags(CString label, int bold, int italic, int underline) {
  bool missingEnd = false;
  auto style = [&](int flag, const char* open, const char* close) {
    const int start = label.Find("\">");
    if (!flag || start < 0 || missingEnd) return;
    label.Insert(start + 2, open);
    const int end = label.Find("</FONT>");
    // Without an end tag there is no place for the closing tag, and missingEnd keeps the remaining
    // styles from being added.
    if (end < 0) {
      missingEnd = true;
      return;
    }
    label.Insert(end, close);
  };
  style(bold, "<B>", "</B>");
  style(italic, "<I>", "</I>");
  style(underline, "<U>", "</U>");
  return label;
}

// Only the text is lowered, so the needle has to be passed in lower case or it is not found. A
// start outside the text gives -1, the same as no match.
int CPrjItem::FindNoCase(const CString& text, const CString& needle, int start) {
  if (start < 0 || start > text.GetLength()) return -1;
  CString lower = text;
  lower.MakeLower();
  return lower.Find(needle, start);
}

CPrjItem* CPrjItem::ClearSelectedControlInfo() {
  m_selectedFormat = TextFormat();
  return this;
}

// Reads face, size and colour split by '|', then the style marks: "Arial|24|#ff0000|<B>|" gives
// Arial, 24, #ff0000 and bold. Fields that are missing keep their former value and flags are only
// raised, so call ClearSelectedControlInfo first for a fresh result.
void CPrjItem::ParseSelectedControlFormat(const CString& format) {
  const int first = format.Find('|');
  m_selectedFormat.face = first < 0 ? format : format.Left(first);
  if (m_selectedFormat.face.IsEmpty() && !m_pageFonts.empty()) m_selectedFormat.face = m_pageFonts.front();
  if (first >= 0) {
    const int second = format.Find('|', first + 1);
    m_selectedFormat.size = second < 0 ? format.Mid(first + 1) : format.Mid(first + 1, second - first - 1);
    if (second >= 0) {
      const int third = format.Find('|', second + 1);
      m_selectedFormat.color = third < 0 ? format.Mid(second + 1) : format.Mid(second + 1, third - second - 1);
    }
  }
  // The mark counts only with its closing '|'.
  if (format.Find("<B>|") >= 0) m_selectedFormat.bold = 1;
  if (format.Find("<I>|") >= 0) m_selectedFormat.italic = 1;
  if (format.Find("<U>|") >= 0) m_selectedFormat.underline = 1;
}

namespace {

CString Fmt(const char* format, const char* value) { return CString(qv::StrFormat(format, value).c_str()); }

// The next larger (grow) or smaller (shrink) entry of the size list.
CString StepSize(const std::vector<CString>& sizes, const CString& current, bool grow) {
  // Expects the sizes in ascending order: first becomes the first entry not below the current
  // size, or the list's length when all are smaller. Text that is no number counts as 0.
  const int value = std::atoi(current.GetString());
  size_t first = sizes.size();
  for (size_t i = 0; i < sizes.size(); ++i)
    if (std::atoi(sizes[i].GetString()) >= value) {
      first = i;
      break;
    }
  // With sizes 10, 12 and 14, growing 12 gives 14 and growing 13 also gives 14, as an unlisted
  // size moves to the next entry. 14 has nothing above it and stays.
  if (grow) {
    if (first == sizes.size()) return current;
    if (std::atoi(sizes[first].GetString()) == value) return first + 1 < sizes.size() ? sizes[first + 1] : current;
    return sizes[first];
  }
  // With the same list 13 shrinks to 12, 12 to 10 and 16 to 14, while 10 stays.
  if (first == 0 || sizes.empty()) return current;
  return sizes[first - 1];
}

// Replaces the quoted value of the attribute (`name`, e.g. "size=") in the
// start tag; FALSE when the tag has no such attribute or no closing quote.
bool ReplaceAttribute(CString& tag, const char* name, int skip, const CString& value, CString* old) {
  const int at = CPrjItem::FindNoCase(tag, name, 0);
  if (at <= 0) return false;
  // skip covers the name and the opening quote, so it is 6 for "size=" and 7 for "color=". The
  // value then runs up to the next quote, and both quotes are kept.
  const int begin = at + skip;
  if (begin > tag.GetLength()) return false;
  const int end = tag.Find('"', begin);
  if (end < 0) return false;
  if (old) *old = tag.Mid(begin, end - begin);
  tag = tag.Left(begin) + value + tag.Mid(end);
  return true;
}

}  // namespace

// Modes 1 and 2 step the size up and down, 3 sets it, 4 sets the face and 5 the colour; the styles
// that are set are applied in each mode. f refers to the member, so a step also leaves the new
// size in m_selectedFormat.
int CPrjItem::ApplyTextFormatToLabel(CString& label, int mode, const std::vector<CString>& sizes) {
  TextFormat& f = m_selectedFormat;
  const CString original = label;
  CString value = label;
  const struct {
    int flag;
    const char* open;
    const char* close;
  } styles[] = {{f.bold, "<B>", "</B>"}, {f.italic, "<I>", "</I>"}, {f.underline, "<U>", "</U>"}};
  // Styles about to be added are taken out first so that they do not appear twice. Styles that are
  // not set keep their tags.
  for (const auto& s : styles)
    if (s.flag) {
      value.Replace(s.open, "");
      value.Replace(s.close, "");
    }
  if (value.Find("<FONT ") < 0) {
    CString built = "<FONT ";
    built += f.size.IsEmpty() ? CString("size=\"18\"") : Fmt("size=\"%s\"", f.size.GetString());
    built += Fmt(" face=\"%s\"", f.face.IsEmpty() ? qv::kDefaultFaceName : f.face.GetString());
    built += f.color.IsEmpty() ? CString(" color=\"#ffffff\"") : Fmt(" color=\"%s\"", f.color.GetString());
    built += ">";
    for (const auto& s : styles)
      if (s.flag) built += s.open;
    built += original;
    for (int i = 2; i >= 0; --i)
      if (styles[i].flag) built += styles[i].close;
    built += "</FONT>";
    label = built;
    return 1;
  }
  int p = value.Find("<FONT ");
  while (p >= 0) {
    const int close = value.Find('>', p);
    // An unfinished start tag ends the loop, and the rest of the label stays as it is.
    if (close < 0) break;
    CString tag = value.Mid(p, close - p + 1);
    value = value.Left(p) + value.Mid(close + 1);
    const int oldLength = tag.GetLength();
    if ((mode == 1 || mode == 2 || mode == 3) && !f.size.IsEmpty()) {
      CString old;
      // Position 6 is directly behind "<FONT ". A run without a size gets the selected one, with
      // no step.
      if (FindNoCase(tag, "size=", 0) <= 0) {
        tag.Insert(6, Fmt("size=\"%s\" ", f.size.GetString()));
      } else {
        // The value of the run decides the step; the tag is read first.
        ReplaceAttribute(tag, "size=", 6, f.size, &old);
        if (mode == 1 || mode == 2) {
          // Each run steps from its own old size: runs of 10 and 14 with the list 10, 12, 14, 18
          // grow to 12 and 18, and f.size ends as 18, that of the last run.
          f.size = StepSize(sizes, old, mode == 1);
          ReplaceAttribute(tag, "size=", 6, f.size, nullptr);
        }
      }
    }
    if (mode == 4 && !f.face.IsEmpty()) {
      if (FindNoCase(tag, "face=", 0) <= 0)
        tag.Insert(6, Fmt("face=\"%s\" ", f.face.GetString()));
      else
        ReplaceAttribute(tag, "face=", 6, f.face, nullptr);
    }
    if (mode == 5 && !f.color.IsEmpty()) {
      if (FindNoCase(tag, "color=", 0) <= 0)
        tag.Insert(tag.GetLength() - 1, Fmt(" color=\"%s\"", f.color.GetString()));
      else
        ReplaceAttribute(tag, "color=", 7, f.color, nullptr);
    }
    for (const auto& s : styles)
      if (s.flag) tag += s.open;
    value.Insert(p, tag);
    // The start tag now includes the style tags, so the search for the end tag begins behind them.
    // Closing in reverse order nests the styles properly.
    const int afterTag = p + tag.GetLength();
    for (int i = 2; i >= 0; --i) {
      if (!styles[i].flag) continue;
      const int end = value.Find("</FONT", afterTag);
      if (end >= 0) value.Insert(end, styles[i].close);
    }
    // Comes to p plus the new tag's length, so the search goes on behind the edited tag and does
    // not find it again.
    const int next = p + oldLength + (tag.GetLength() - oldLength);
    p = next <= value.GetLength() ? value.Find("<FONT ", next) : -1;
  }
  // Separates attributes that stand without a space, such as size="18"color="#ffffff".
  value.Replace("\"color=\"", "\" color=\"");
  value.Replace("\"size=\"", "\" size=\"");
  label = value;
  return 1;
}
