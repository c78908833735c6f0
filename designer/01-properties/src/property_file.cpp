// The property file: the values of a tree's rows as text, one row a line.
//
//   container row:  NAME|id                         (name in upper case)
//   value row:      name|id|value|colour|flag|extra (empty value as " ")
//
// Lines are never indented. The reader takes the first two fields as name
// and id and the last three as colour, flag and extra; everything between
// is the value, so a value holding "|" comes back whole.
#include <climits>
#include <cstdlib>
#include <string_view>

#include "qvproperties/property.h"

void CProperty::WritePropertyFile(std::string& out, int depth, int editedOnly) const {
  for (const auto& child : m_children) {
    const CProperty& c = *child;
    if (!c.IsVisible() || c.IsReadOnly()) continue;
    if (editedOnly && !c.m_bEdited) continue;
    if (c.IsContainer()) {
      CString upper = c.m_strName;
      upper.MakeUpper();
      out += qv::StrFormat("%s|%d\n", upper.GetString(), c.m_nPropertyId);
      c.WritePropertyFile(out, depth + 1, editedOnly);
      continue;
    }
    out += qv::StrFormat("%s|%d|%s|%d|%u|%d\n", c.m_strName.GetString(), c.m_nPropertyId,
                     c.m_strValue.IsEmpty() ? " " : c.m_strValue.GetString(), static_cast<int>(c.m_crColor),
                     static_cast<unsigned>(c.m_wColorFlag), c.m_nColorExtra);
  }
}

namespace {

std::vector<std::string_view> SplitBars(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t bar = line.find('|', start);
    if (bar == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
}

// A decimal number with an optional sign and nothing else; false otherwise.
bool ReadNumber(std::string_view text, long long& value) {
  if (text.empty() || text.size() > 20) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > 0xFFFFFFFFLL) return false;
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace

CProperty::FileReadResult CProperty::ReadPropertyFile(const std::string& text, const CString& fileName) {
  FileReadResult result;
  auto fail = [&](int line, const char* what) {
    result.error.Format("%s: line %d: %s", fileName.GetString(), line, what);
    return result;
  };
  if (text.size() > kMaxPropertyFileBytes) return fail(0, "the file is too large for a property file");
  const CProperty* searchRoot = m_pRoot ? m_pRoot : this;
  const int offset = GetModeIdOffset(m_nStateNumber);
  // The whole file is checked before any row takes a value: a damaged file
  // changes nothing.
  for (const bool store : {false, true}) {
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
      ++lineNumber;
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string_view line(text.data() + start, end - start);
      start = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.size() > kMaxPropertyLineBytes) return fail(lineNumber, "the line is too long");
      if (line.find('\0') != std::string_view::npos) return fail(lineNumber, "the line holds a zero byte");
      const auto fields = SplitBars(line);
      if (fields[0].empty()) return fail(lineNumber, "the line names no property");
      long long id = 0;
      if (fields.size() < 2 || !ReadNumber(fields[1], id)) return fail(lineNumber, "the line holds no property id");
      const long long wanted = id + offset;
      if (wanted < INT_MIN || wanted > INT_MAX) continue;  // no row has such an id
      CProperty* node = searchRoot->FindPropertyByIdAndItem(static_cast<int>(wanted), m_nItemNumber, 1);
      if (!node || node->IsContainer()) continue;
      if (fields.size() < 6) return fail(lineNumber, "the line holds fewer than six fields");
      long long colour = 0, flag = 0, extra = 0;
      const size_t n = fields.size();
      if (!ReadNumber(fields[n - 3], colour) || !ReadNumber(fields[n - 2], flag) || !ReadNumber(fields[n - 1], extra))
        return fail(lineNumber, "the colour fields are no numbers");
      // The value: every field between the id and the colour fields.
      const char* valueStart = fields[2].data();
      const char* valueEnd = fields[n - 4].data() + fields[n - 4].size();
      const std::string_view value(valueStart, static_cast<size_t>(valueEnd - valueStart));
      if (!store) continue;
      ++result.stored;
      if (value != " ") node->SetValue(CString(value.data(), static_cast<int>(value.size())));
      node->m_crColor = static_cast<COLORREF>(colour);
      node->m_wColorFlag = static_cast<WORD>(flag & 0xFFFF);
      node->m_nColorExtra = static_cast<int>(extra);
    }
  }
  return result;
}
