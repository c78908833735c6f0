/*
 * Keeps the state of a font bar (toggle flags, face box and size box) and turns each choice into a
 * text-format command for the page session. State flows both ways: the update methods read the
 * selected control's "|"-separated format into the bar, and the choose, step and toggle methods
 * send changes to the page. The format holds the face in field 0, the size in field 1 and marks
 * such as "<B>|" for toggles. Sizes are compared as text, so both size tables store strings.
 */
#include "qvwinmodels/kelvofontbar.h"

#include <cstdlib>

#include "qvbridge/myswf.h"
#include "qvpageview/richpagesession.h"
#include "qvwinmodels/widgets.h"

namespace qv::windows {

namespace {

// A toggle's flag, its command to the page and the mark a control's text
// format carries while it is on.
struct ToggleRow {
  UINT id;
  int flag;
  int command;
  // The closing bar is part of the mark, both when it is searched for in a format and when it is
  // sent to the page.
  const char* mark;
};
constexpr ToggleRow kToggles[] = {
    {cmd::kKelvoBold, CZKGFontBar::kBold, CRichPageSession::kTextBold, "<B>|"},
    {cmd::kKelvoItalic, CZKGFontBar::kItalic, CRichPageSession::kTextItalic, "<I>|"},
    {cmd::kKelvoUnderline, CZKGFontBar::kUnderline, CRichPageSession::kTextUnderline, "<U>|"},
    {cmd::kKelvoAlignLeft, CZKGFontBar::kAlignLeft, CRichPageSession::kTextAlignLeft, "<AL>|"},
    {cmd::kKelvoAlignCenter, CZKGFontBar::kAlignCenter, CRichPageSession::kTextAlignCentre, "<AC>|"},
    {cmd::kKelvoAlignRight, CZKGFontBar::kAlignRight, CRichPageSession::kTextAlignRight, "<AR>|"},
};

const ToggleRow* FindToggle(UINT id) {
  for (const ToggleRow& row : kToggles)
    if (row.id == id) return &row;
  return nullptr;
}

std::vector<CString> Numbers(const std::vector<int>& values) {
  std::vector<CString> texts;
  for (int value : values) {
    CString text;
    text.Format("%d", value);
    texts.push_back(text);
  }
  return texts;
}

// The "|"-separated field of a text format; nothing when it is missing.
std::optional<CString> FormatField(const CString& format, int index) {
  // Skips index bars, then takes the text up to the next one. In "Arial|16|<B>|" index 1 starts at
  // 6, ends at 8 and gives "16".
  int start = 0;
  for (int i = 0; i < index; ++i) {
    const int bar = format.Find('|', start);
    if (bar < 0) return std::nullopt;
    start = bar + 1;
  }
  const int end = format.Find('|', start);
  // A field counts only when a bar closes it, so "Arial|16" has no field 1.
  if (end < 0) return std::nullopt;
  return format.Mid(start, end - start);
}

}  // namespace

CZKGFontBar::CZKGFontBar() {
  // The size box starts at its first size.
  m_sizeSelection = 0;
  m_sizeText = BoxSizes().front();
  m_currentSize = m_sizeText;
}

bool CZKGFontBar::IsToggle(UINT id) { return FindToggle(id) != nullptr; }

BOOL CZKGFontBar::IsFlagOn(UINT id) const {
  const ToggleRow* row = FindToggle(id);
  return row ? m_flags[row->flag] : FALSE;
}

// Flips the flag first and then sends the new state, so the bar changes even without a page. The
// result is the page's answer, or 0 when nothing was sent.
int CZKGFontBar::Toggle(UINT id, CRichPageSession* page) {
  const ToggleRow* row = FindToggle(id);
  if (!row) return 0;
  m_flags[row->flag] = m_flags[row->flag] ? 0 : 1;
  if (!page) return 0;
  return page->ApplyTextFormat(row->command, row->mark, m_flags[row->flag] != 0, SizeSteps());
}

int CZKGFontBar::StepSize(UINT id, CRichPageSession* page) {
  if (!page || (id != cmd::kKelvoGrowFont && id != cmd::kKelvoShrinkFont)) return 0;
  return page->ApplyTextFormat(id == cmd::kKelvoGrowFont ? CRichPageSession::kTextGrow : CRichPageSession::kTextShrink,
                               CString(), false, SizeSteps());
}

// No value means there is nothing to report: an unknown id, no page or no child. With one control
// selected the flag is taken from its format, so the next Toggle flips what the control really
// has.
std::optional<bool> CZKGFontBar::UpdateToggle(UINT id, CRichPageSession* page) {
  const ToggleRow* row = FindToggle(id);
  if (!row || !page) return std::nullopt;
  const int selected = page->SelectedCount();
  if (selected == 0) {
    if (row->flag == kItalic) m_flags[kItalic] = 0;
    return false;
  }
  if (selected > 1) return false;
  const mySWF* child = page->SelectedChild();
  if (!child) return std::nullopt;
  const bool marked = child->FontInfo.Find(row->mark) >= 0;
  m_flags[row->flag] = marked ? 1 : 0;
  return marked;
}

int CZKGFontBar::ApplyTextColor(COLORREF color, CRichPageSession* page) {
  if (!page) return 0;
  CString text;
  // A COLORREF keeps red in its low byte, so the parts are taken out one by one: RGB(255, 128, 0)
  // becomes "#ff8000".
  text.Format("#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
  return page->ApplyTextFormat(CRichPageSession::kTextColour, text, true, SizeSteps());
}

const std::vector<CString>& CZKGFontBar::BoxSizes() {
  static const std::vector<CString> sizes = Numbers({8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 36, 48, 72});
  return sizes;
}

// The steps must stay in ascending order, because StepFontSize stops at the first one that is not
// below the current size.
const std::vector<CString>& CZKGFontBar::SizeSteps() {
  static const std::vector<CString> steps = [] {
    std::vector<int> values;
    for (int size = 1; size <= 12; ++size) values.push_back(size);
    for (int size = 14; size <= 30; size += 2) values.push_back(size);
    for (int size : {36, 48, 72}) values.push_back(size);
    for (int size = 80; size <= 500; size += 10) values.push_back(size);
    return Numbers(values);
  }();
  return steps;
}

// Direction 0 goes up and 1 goes down; size is changed in place and also returned. From 12 the
// neighbours are 14 and 11. At 500 going up, or at 1 going down, it stays as it is.
CString CZKGFontBar::StepFontSize(CString& size, int direction) {
  const std::vector<CString>& steps = SizeSteps();
  const int target = std::atoi(size.GetString());
  std::size_t found = 0;
  while (found < steps.size() && std::atoi(steps[found].GetString()) < target) ++found;
  if (found < steps.size()) {
    // For a size between two steps, found already points at the next larger one: 13 goes up to 14
    // and down to 12.
    if (direction == 0 && found + 1 < steps.size())
      size = std::atoi(steps[found].GetString()) == target ? steps[found + 1] : steps[found];
    else if (direction == 1 && found > 0)
      size = steps[found - 1];
  }
  return size;
}

bool CZKGFontBar::FillFontNames(const CString& fontList) {
  // An empty list keeps the names from the previous fill.
  if (fontList.IsEmpty()) return false;
  CString list = fontList;
  // Without the trim, a list such as "Arial;Tahoma;" would end in a blank third name.
  list.TrimRight(';');
  m_names.clear();
  int start = 0;
  while (true) {
    const int semi = list.Find(';', start);
    if (semi < 0) {
      m_names.push_back(list.Mid(start));
      break;
    }
    m_names.push_back(list.Mid(start, semi - start));
    start = semi + 1;
  }
  m_faceSelection = 0;
  return true;
}

void CZKGFontBar::UpdateFromSelection(CRichPageSession* page) {
  if (!page) return;
  // The names are refilled first because m_faceSelection is an index into them.
  FillFontNames(page->PageThemeFontNames());
  const int selected = page->SelectedCount();
  if (selected == 0) {
    m_faceSelection = m_names.empty() ? -1 : 0;
    const auto& sizes = BoxSizes();
    for (std::size_t i = 0; i < sizes.size(); ++i)
      if (sizes[i] == "16") m_sizeSelection = static_cast<int>(i);
    m_sizeText = "16";
    return;
  }
  if (selected > 1) {
    // Several controls may differ, so both boxes go blank.
    m_faceSelection = -1;
    m_sizeSelection = -1;
    m_sizeText.Empty();
    return;
  }
  const mySWF* child = page->SelectedChild();
  if (!child) return;
  const CString& format = child->FontInfo;
  // The first face stands in when the format names none or one that is not in the list.
  m_faceSelection = m_names.empty() ? -1 : 0;
  if (const std::optional<CString> face = FormatField(format, 0))
    for (std::size_t i = 0; i < m_names.size(); ++i)
      if (m_names[i] == *face) m_faceSelection = static_cast<int>(i);
  if (const std::optional<CString> size = FormatField(format, 1)) {
    // A size outside the box's list, such as 13, selects no entry but still shows as text.
    m_sizeSelection = -1;
    const auto& sizes = BoxSizes();
    for (std::size_t i = 0; i < sizes.size(); ++i)
      if (sizes[i] == *size) m_sizeSelection = static_cast<int>(i);
    m_sizeText = *size;
  }
}

int CZKGFontBar::ChooseFace(int entry, CRichPageSession* page) {
  if (entry < 0 || entry >= static_cast<int>(m_names.size())) return 0;
  m_faceSelection = entry;
  if (!page) return 0;
  return page->ApplyTextFormat(CRichPageSession::kTextFace, m_names[static_cast<std::size_t>(entry)], true,
                               SizeSteps());
}

CZKGFontBar::SizeChoice CZKGFontBar::ChooseSize(const CString& text, CRichPageSession* page) {
  SizeChoice choice;
  const FontSizeEdit edit = ParseFontSizeEdit(text);
  choice.replaceText = edit.replaceText;
  choice.message = edit.message;
  if (edit.size <= 0) return choice;
  CString size;
  // The parsed number is formatted again so that it compares equal to the box's entries whatever
  // way it was typed.
  size.Format("%ld", static_cast<long>(edit.size));
  m_sizeText = size;
  m_sizeSelection = -1;
  const auto& sizes = BoxSizes();
  for (std::size_t i = 0; i < sizes.size(); ++i)
    if (sizes[i] == size) m_sizeSelection = static_cast<int>(i);
  if (page) choice.changed = page->ApplyTextFormat(CRichPageSession::kTextSize, size, true, SizeSteps());
  return choice;
}

}  // namespace qv::windows
