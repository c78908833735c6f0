// The limited font selector without its window: for a panel that renders
// only the fonts it has, the designer picks one of the panel's built-in
// fonts or of the fonts the project added.
//
// The table holds the built-in fonts, then the project's, at most
// `capacity` of them (the panel's maximum number of fonts; what goes past
// it is left out). The list shows each table entry's description
// (qvpickers/fontpicker.h, "Arial (12,Bold)"), sorted ignoring case; a
// line chosen gives the first table entry of that description. The
// initial font must be in the table (the same font as the picker compares
// them): when it is not, the selector cannot be used and says
// kNotInListMessage.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"

namespace qv::pickers {

class CLimitedFontSelectorModel {
 public:
  static constexpr const char* kNotInListMessage = "Current Font not in Font List - Add through Properties Font Tab";

  CLimitedFontSelectorModel(const LOGFONTA& initial, const std::vector<LOGFONTA>& builtIn,
                            const std::vector<LOGFONTA>& projectFonts, int capacity, int pixelsPerInch = 96);

  bool IsInitialFound() const { return m_found; }
  // The list's lines, sorted.
  const std::vector<CString>& Lines() const { return m_lines; }
  int GetTableCount() const { return static_cast<int>(m_table.size()); }
  // The line shown selected; -1 when the table is empty.
  int GetSelectedLine() const { return m_line; }
  int GetSelectedEntry() const { return m_entry; }
  // The designer chose a line: the first table entry with its description
  // (0 when none has it). A line past the list changes nothing.
  void SelectLine(int line);
  // "Selected Font: " and the description of the selected entry.
  CString SelectedFontLabel() const;
  // The selected entry (the initial font when the table is empty).
  LOGFONTA GetSelectedLogFont() const;

 private:
  int FindLine(const CString& description) const;

  LOGFONTA m_initial;
  int m_ppi;
  std::vector<LOGFONTA> m_table;
  std::vector<CString> m_descriptions;  // in table order
  std::vector<CString> m_lines;         // sorted
  bool m_found = false;
  int m_entry = 0;
  int m_line = -1;
};

}  // namespace qv::pickers
