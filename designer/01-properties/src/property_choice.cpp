// Kind names and the choice lists of drop-down and choice rows.
#include <cstdlib>

#include "qvproperties/property.h"

namespace {

constexpr const char* kKindNames[52] = {"prop_list",
                                        "prop_int",
                                        "prop_str",
                                        "prop_pages",
                                        "prop_subpages",
                                        "prop_allpages",
                                        "prop_graphic",
                                        "prop_analog",
                                        "prop_digital",
                                        "prop_serial",
                                        "prop_parameters",
                                        "prop_font",
                                        "prop_color",
                                        "prop_join",
                                        "prop_dynamicGraphic",
                                        "prop_serialText",
                                        "prop_checkbox",
                                        "prop_slider",
                                        "prop_reservedjoin",
                                        "prop_multilineedit",
                                        "prop_objlist",
                                        "prop_range",
                                        "prop_range_ex",
                                        "prop_ip_address",
                                        "prop_diaolog",
                                        "prop_notype",
                                        "prop_analogIn",
                                        "prop_analogOut",
                                        "prop_digitalIn",
                                        "prop_digitalOut",
                                        "prop_serialIn",
                                        "prop_serialOut",
                                        "prop_link",
                                        "prop_float",
                                        "prop_unsignedint",
                                        "prop_swforgraphic",
                                        "prop_swf",
                                        "prop_add_remove",
                                        "prop_stylescombo",
                                        "prop_flashcolor",
                                        "prop_projectthemecombo",
                                        "prop_systhemecombo",
                                        "prop_stateselection",
                                        "prop_videosources",
                                        "prop_choice",
                                        "prop_htmleditor",
                                        "prop_widthheightctrl",
                                        "prop_sound",
                                        "prop_kelvoobjectid",
                                        "prop_subreflist",
                                        "prop_scriptfile",
                                        "prop_devices"};

// The entries of a choice list: one per "|", plus a non-empty text after
// the last "|".
std::vector<CString> Entries(const CString& list) {
  std::vector<CString> out;
  int start = 0;
  for (;;) {
    const int bar = list.Find('|', start);
    if (bar < 0) {
      if (start < list.GetLength()) out.push_back(list.Mid(start));
      break;
    }
    out.push_back(list.Mid(start, bar - start));
    start = bar + 1;
  }
  return out;
}

}  // namespace

CString CProperty::KindName(int kind) { return kind >= 0 && kind <= 51 ? kKindNames[kind] : "NULL"; }
CString CProperty::GetKindName() const { return KindName(m_nKind); }

bool CProperty::IsJoinKind(int kind) {
  switch (kind) {
    case 7:
    case 8:
    case 9:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31: return true;
    default: return false;
  }
}

int CProperty::GetChoiceCount() const { return static_cast<int>(Entries(m_strChoiceList).size()); }

int CProperty::GetChoiceIndex(const CString& text, int missingAsMinusOne) const {
  const auto entries = Entries(m_strChoiceList);
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return static_cast<int>(i);
  return missingAsMinusOne ? -1 : 0;
}

CString CProperty::GetChoiceText(int index) const {
  if (m_strChoiceList.IsEmpty()) return CString();
  if (m_strChoiceList.Find('|') < 0) return m_strChoiceList;
  const auto entries = Entries(m_strChoiceList);
  if (entries.empty()) return CString();
  if (index < 0) index = 0;
  return static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)] : entries.back();
}

void CProperty::ParseChoiceCodes() {
  int stored = 0;
  for (const CString& entry : Entries(m_strChoiceList)) {
    if (stored >= 20) break;
    const int open = entry.Find('(', 1);
    if (open < 1) continue;
    const int close = entry.Find(')', open + 1);
    if (close < 0) continue;
    m_choiceCodes[static_cast<size_t>(stored++)] =
        static_cast<WORD>(std::atoi(entry.Mid(open + 1, close - open - 1).GetString()));
    m_bValueCodes = 1;
  }
}

void CProperty::SetChoiceCode(int code, int slot) {
  if (slot < 0 || slot >= 20) return;
  m_choiceCodes[static_cast<size_t>(slot)] = static_cast<WORD>(code);
  m_bValueCodes = 1;
}

int CProperty::GetChoiceCode(int index) const {
  if (m_bValueCodes && index >= 0 && index < 20) return m_choiceCodes[static_cast<size_t>(index)];
  return index;
}

int CProperty::GetChoiceIndexOfCode(int code) {
  if (!m_bValueCodes) {
    ParseChoiceCodes();
    if (!m_bValueCodes) return code;
  }
  for (int i = 0; i < 20; ++i)
    if (m_choiceCodes[static_cast<size_t>(i)] == code) return i;
  return 0;
}

void CProperty::SelectChoice(int index) {
  m_nPreviousSelectedIndex = m_nSelectedIndex;
  m_nSelectedIndex = index;
  if (index >= 0 && index < m_choiceTexts.GetSize()) m_strValue = m_choiceTexts[index];
}

CString CProperty::GetChoiceTextAt(int index) const {
  return index >= 0 && index < m_choiceTexts.GetSize() ? m_choiceTexts[index] : CString();
}

int CProperty::FindChoiceText(const CString& text) const {
  for (INT_PTR i = 0; i < m_choiceTexts.GetSize(); ++i)
    if (m_choiceTexts[i] == text) return static_cast<int>(i);
  return 0;
}

int CProperty::FindChoiceValueIndex(const CString& text) const {
  for (INT_PTR i = 0; i < m_choiceValues.GetSize(); ++i)
    if (m_choiceValues[i] == text) return static_cast<int>(i);
  return 0;
}

void CProperty::FillChoicesFromList(int select) {
  m_choiceTexts.RemoveAll();
  if (m_strChoiceList.Find('|') < 0) return;
  int start = 0;
  for (;;) {
    const int bar = m_strChoiceList.Find('|', start);
    if (bar < 0) {
      if (start < m_strChoiceList.GetLength()) {
        m_choiceTexts.Add(m_strChoiceList.Mid(start));
        m_bLastEntry = 1;
      }
      break;
    }
    m_choiceTexts.Add(m_strChoiceList.Mid(start, bar - start));
    start = bar + 1;
  }
  if (select < 0 || select >= m_choiceTexts.GetSize()) select = 0;
  m_nSelectedIndex = select;
  if (m_strName != "Input Source" && m_choiceTexts.GetSize() > 0) m_strValue = m_choiceTexts[select];
}

void CProperty::ApplyModeVisibility(const CString& mode) {
  for (auto& child : m_children) {
    CProperty& c = *child;
    if (c.m_nKind == 44) {
      if (c.m_strValue.IsEmpty()) {
        c.m_strValue = c.GetChoiceText(0);
        c.m_nSelectedIndex = 0;
      }
      if (c.GetChoiceCount() > 1) c.ApplyModeVisibility(c.m_strValue);
    }
    const bool shown = c.m_strModeName == mode;
    c.m_bVisible = shown ? 1 : 0;
    c.m_bReadOnly = shown ? 0 : 1;
  }
}
