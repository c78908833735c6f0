/*
 * Colours quoted strings and angle-bracket tags while the user types, repainting only what an edit
 * can have changed. OnChange compares the control's text with m_base, the text as last coloured,
 * narrows the difference to a range and passes it to Recolour. Recolour runs NextState over the
 * characters from the start of the line, because a state never outlives its line. m_busy keeps the
 * formatting from starting another pass.
 */
#include "qvcompile/colouringedit.h"

#include <algorithm>

namespace qv::compile {

CColouringEdit::CColouringEdit(ITextColours& control, COLORREF normalColour)
    : m_control(control), m_formats{{'"', '"', RGB(0, 0, 255)}, {'<', '>', RGB(0, 175, 0)}}, m_normal(normalColour) {}

COLORREF CColouringEdit::ColourOf(int format) const {
  switch (format) {
    case kString: return m_formats[0].colour;
    case kTag: return m_formats[1].colour;
    default: return m_normal;
  }
}

// State 0 is plain text, 1 a string, 2 a tag and 3 a string inside a tag. State 3 exists so that a
// '>' between quotes does not close the tag: in <a "x>y"> the states return to 2 at the second
// quote and to 0 at the last '>'.
int CColouringEdit::NextState(int state, char c) const {
  switch (state) {
    case 0:
      if (c == m_formats[0].start) return 1;
      if (c == m_formats[1].start) return 2;
      return 0;
    case 1: return c == m_formats[0].end ? 0 : 1;
    case 2:
      if (c == m_formats[0].start) return 3;
      if (c == m_formats[1].end) return 0;
      return 2;
    case 3: return c == m_formats[0].end ? 2 : 3;
    default: return 0;
  }
}

void CColouringEdit::OnChange() {
  if (m_busy) return;
  const std::string text = m_control.GetColouredText();
  const int length = static_cast<int>(text.size());
  int from = 0, to = 0;
  if (m_fullPass) {
    m_fullPass = false;
    to = length;
  } else {
    if (text == m_base) return;
    const size_t common =
        static_cast<size_t>(std::mismatch(text.begin(), text.end(), m_base.begin(), m_base.end()).first - text.begin());
    if (common == text.size()) {
      // Only characters at the end went: nothing to colour.
      m_base = text;
      return;
    }
    from = static_cast<int>(common);
    int i = length - 1;
    int j = static_cast<int>(m_base.size()) - 1;
    // The tail is matched only down to `from`, so it cannot overlap the common head. With "aa"
    // changed to "aaa", from is 2 and j starts at 1, so the loop stops at once and to is 2.
    while (i >= from && j >= from && text[static_cast<size_t>(i)] == m_base[static_cast<size_t>(j)]) {
      --i;
      --j;
    }
    to = std::max(i, from);
    // A new line break also changes the line after it, so the range steps past the break.
    if (to < length && text[static_cast<size_t>(to)] == '\n') ++to;
  }
  int selStart = 0, selEnd = 0;
  m_control.GetSelectionRange(selStart, selEnd);
  Recolour(from, to);
  m_base = text;
  m_control.SetSelectionRange(selStart, selEnd);
}

void CColouringEdit::Recolour(int from, int to) {
  m_busy = true;
  const std::string text = m_control.GetColouredText();
  const int length = static_cast<int>(text.size());
  from = std::clamp(from, 0, length);
  to = std::clamp(to, 0, length);
  m_control.HideSelectionMarks(true);
  auto lineStart = [&](int index) {
    const size_t before = index > 0 ? text.rfind('\n', static_cast<size_t>(index - 1)) : std::string::npos;
    return before == std::string::npos ? 0 : static_cast<int>(before) + 1;
  };
  auto lineEnd = [&](int index) {
    const size_t next = text.find('\n', static_cast<size_t>(index));
    return next == std::string::npos ? length : static_cast<int>(next);
  };
  // The state at `from`: its line scanned from its start.
  int state = 0;
  for (int i = lineStart(from); i < from; ++i) state = NextState(state, text[static_cast<size_t>(i)]);
  const int end = std::min(length, std::max(lineEnd(std::max(to, from)), lineEnd(from)));
  for (int i = from; i < end; ++i) {
    const char c = text[static_cast<size_t>(i)];
    if (i > 0 && text[static_cast<size_t>(i - 1)] == '\n') state = 0;
    int format = kNormal;
    switch (state) {
      case 0: format = kNormal; break;
      case 1: format = c == m_formats[0].end ? kNormal : kString; break;
      case 2: format = c == m_formats[1].end ? kNormal : kTag; break;
      // The closing quote takes the tag's colour here.
      case 3: format = c == m_formats[0].end ? kTag : kString; break;
    }
    state = NextState(state, c);
    if (m_control.GetCharColour(i) != ColourOf(format)) m_control.SetCharFormat(i, format);
  }
  m_control.HideSelectionMarks(false);
  m_busy = false;
}

}  // namespace qv::compile
