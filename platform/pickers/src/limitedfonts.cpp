/*
 * Builds a table of fonts with a description for each, and a sorted copy of the descriptions to
 * show as lines. The selected entry indexes the table and the selected line the sorted copy; only
 * the description text links the two, so the numbers may differ.
 */
#include "qvpickers/limitedfonts.h"

#include <algorithm>

#include "qvpickers/fontpicker.h"

namespace qv::pickers {

CLimitedFontSelectorModel::CLimitedFontSelectorModel(const LOGFONTA& initial, const std::vector<LOGFONTA>& builtIn,
                                                     const std::vector<LOGFONTA>& projectFonts, int capacity,
                                                     int pixelsPerInch)
    : m_initial(initial), m_ppi(pixelsPerInch > 0 ? pixelsPerInch : 96) {
  const size_t room = static_cast<size_t>(std::max(0, capacity));
  for (const auto* fonts : {&builtIn, &projectFonts})
    for (const LOGFONTA& font : *fonts) {
      // This leaves the inner loop only; the project's fonts then stop at once, as the table is
      // full. An initial font past the limit counts as not found.
      if (m_table.size() >= room) break;
      if (!m_found && IsSamePickedFont(font, initial, m_ppi)) {
        m_found = true;
        m_entry = static_cast<int>(m_table.size());
      }
      // Both vectors must grow together, since m_entry indexes either.
      m_table.push_back(font);
      m_descriptions.push_back(DescribeFont(font, m_ppi));
    }
  m_lines = m_descriptions;
  std::stable_sort(m_lines.begin(), m_lines.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // Without a match m_entry is still 0, so the first font is shown selected.
  if (!m_table.empty()) m_line = FindLine(m_descriptions[static_cast<size_t>(m_entry)]);
}

int CLimitedFontSelectorModel::FindLine(const CString& description) const {
  for (size_t i = 0; i < m_lines.size(); ++i)
    if (m_lines[i].CompareNoCase(description) == 0) return static_cast<int>(i);
  return -1;
}

void CLimitedFontSelectorModel::SelectLine(int line) {
  if (line < 0 || line >= static_cast<int>(m_lines.size())) return;
  m_line = line;
  m_entry = 0;
  // Fonts that differ only in a field the description omits, such as width, share one text, and
  // each of their lines leads to the first.
  for (size_t i = 0; i < m_descriptions.size(); ++i)
    if (m_descriptions[i].CompareNoCase(m_lines[static_cast<size_t>(line)]) == 0) {
      m_entry = static_cast<int>(i);
      break;
    }
}

CString CLimitedFontSelectorModel::SelectedFontLabel() const {
  return CString("Selected Font: ") + DescribeFont(GetSelectedLogFont(), m_ppi);
}

LOGFONTA CLimitedFontSelectorModel::GetSelectedLogFont() const {
  return m_table.empty() ? m_initial : m_table[static_cast<size_t>(m_entry)];
}

}  // namespace qv::pickers
