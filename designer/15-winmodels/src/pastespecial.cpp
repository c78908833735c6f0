/*
 * Backs the paste-special dialog, in which join offsets for digital, serial and analog joins are
 * chosen or typed. FillOffsetCombos takes the offsets from the document, SelectEntry and
 * ValidateOffsetText change them, and Accept stores them back. For each kind the model keeps
 * number, text and list selection in step.
 */
#include "qvwinmodels/pastespecial.h"

#include <climits>

#include "qvdocument/prjdoc.h"

namespace qv::windows {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Reads an optional minus and the digits after it, and stops at the first other character: "12x"
// gives 12, "-5" gives -5, an empty text 0.
int ParseOffsetText(const CString& text) {
  int i = 0;
  const bool negative = text.GetLength() > 0 && text[0] == '-';
  if (negative) i = 1;
  long long value = 0;
  for (; i < text.GetLength() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at 2147483648 in each step keeps the sum from overflowing while -2147483648 stays
    // reachable. A positive value is cut to INT_MAX below.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

CPasteSpecialModel::CPasteSpecialModel(CPrjDoc* document) : m_document(document) {}

// Builds the 38 entries once: 0, 1 to 9, 10 to 90 in tens, 100 to 900, 1000 to 9000, and 10000.
const std::vector<CString>& CPasteSpecialModel::OffsetEntries() {
  static const std::vector<CString> entries = [] {
    std::vector<CString> list;
    for (int step = 1; step <= 1000; step *= 10)
      for (int n = 1; n <= 9; ++n) {
        if (step == 1 && n == 1) list.emplace_back("0");
        CString text;
        text.Format("%d", n * step);
        list.push_back(text);
      }
    list.emplace_back("10000");
    return list;
  }();
  return entries;
}

void CPasteSpecialModel::FillOffsetCombos() {
  if (m_document) {
    m_offsets[kDigital] = m_document->GetPasteDigitalJoinOffset();
    m_offsets[kSerial] = m_document->GetPasteSerialJoinOffset();
    m_offsets[kAnalog] = m_document->GetPasteAnalogJoinOffset();
  }
  const std::vector<CString>& entries = OffsetEntries();
  for (int which = 0; which < 3; ++which) {
    CString number;
    number.Format("%d", m_offsets[which]);
    m_selections[which] = -1;
    // Any number an entry begins with is itself an earlier entry, so the first match is the exact
    // one: 10 finds "10" before "100".
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].Left(number.GetLength()) == number) {
        m_selections[which] = static_cast<int>(i);
        break;
      }
    // An offset no entry begins with shows as itself: the text says what
    // OK would store.
    m_texts[which] = m_selections[which] >= 0 ? entries[static_cast<size_t>(m_selections[which])] : number;
  }
}

CString CPasteSpecialModel::GetText(Offset which) const { return m_texts[which]; }

void CPasteSpecialModel::SelectEntry(Offset which, int index) {
  const std::vector<CString>& entries = OffsetEntries();
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  m_selections[which] = index;
  m_texts[which] = entries[static_cast<size_t>(index)];
  m_offsets[which] = ParseOffsetText(m_texts[which]);
}

// Removes one stray character per call and checks the rest again: "1a2b" becomes "12b" and then
// "12", with removedAt left at 1, the first position. A text that begins with a minus is taken as
// it stands, and its number is whatever ParseOffsetText reads from it.
CString CPasteSpecialModel::ValidateOffsetText(Offset which, const CString& text, int* removedAt) {
  if (removedAt) *removedAt = -1;
  CString corrected = text;
  if (corrected.IsEmpty() || corrected[0] != '-') {
    int bad = -1;
    for (int i = 0; i < corrected.GetLength(); ++i)
      if (!IsDigit(corrected[i])) {
        bad = i;
        break;
      }
    if (bad >= 0) {
      if (removedAt) *removedAt = bad;
      corrected.Delete(bad);
      // The deletion changes the text again: what is left is checked as
      // any edit (so the offset always follows the text shown).
      return ValidateOffsetText(which, corrected);
    }
  }
  m_texts[which] = corrected;
  m_selections[which] = -1;
  const std::vector<CString>& entries = OffsetEntries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == corrected) m_selections[which] = static_cast<int>(i);
  m_offsets[which] = ParseOffsetText(corrected);
  return corrected;
}

void CPasteSpecialModel::Accept() {
  if (!m_document) return;
  m_document->SetPasteDigitalJoinOffset(m_offsets[kDigital]);
  m_document->SetPasteSerialJoinOffset(m_offsets[kSerial]);
  m_document->SetPasteAnalogJoinOffset(m_offsets[kAnalog]);
}

}  // namespace qv::windows
