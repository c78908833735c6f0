// "Paste Special" without its window: the join offsets the next paste adds
// to the digital, serial and analog joins of the pasted objects. The three
// editable combos offer the same entries; typing keeps only digits (a
// leading "-" lets the text through as a negative number); OK stores the
// offsets in the document, where the pasted objects read them.
#pragma once

#include <array>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CPrjDoc;

namespace qv::windows {

class CPasteSpecialModel {
 public:
  static constexpr int kHelpTopic = 2153;
  // The combos in the dialog's order.
  enum Offset { kDigital = 0, kSerial = 1, kAnalog = 2 };

  explicit CPasteSpecialModel(CPrjDoc* document);

  // The entries of every combo: "0" to "9", the tens to "90", the hundreds
  // to "900", the thousands to "10000".
  static const std::vector<CString>& OffsetEntries();
  // Takes the document's offsets; each combo selects the first entry that
  // begins with its number.
  void FillOffsetCombos();
  int GetOffset(Offset which) const { return m_offsets[which]; }
  // The entry the combo selects, -1 for none (its text is then the
  // number itself).
  int GetSelection(Offset which) const { return m_selections[which]; }
  CString GetText(Offset which) const;
  // The designer chose an entry of the list.
  void SelectEntry(Offset which, int index);
  // The designer edited the text: a text that does not begin with "-"
  // loses its first character that is not a digit, which `removedAt`
  // gives (-1 when none went), and the corrected text is taken again;
  // a digit-only or "-" text becomes the offset (its number ends at the
  // first non-digit). The text as it stands afterwards.
  CString ValidateOffsetText(Offset which, const CString& text, int* removedAt = nullptr);
  // The hidden "Auto adjust join numbers" box: checked disables the combos.
  void SetAutoAdjust(bool on) { m_autoAdjust = on; }
  bool AreCombosEnabled() const { return !m_autoAdjust; }
  // OK: the document's offsets become the dialog's.
  void Accept();

 private:
  CPrjDoc* m_document;
  std::array<int, 3> m_offsets{};
  std::array<int, 3> m_selections{{-1, -1, -1}};
  std::array<CString, 3> m_texts;
  bool m_autoAdjust = false;
};

// The number at the start of an offset text: an optional "-" and the
// digits up to the first other character (0 without digits), held within
// the range of an int.
int ParseOffsetText(const CString& text);

}  // namespace qv::windows
