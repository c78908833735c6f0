// The property file: the values of a tree's rows as text, one row a line.
//
//   container row:  NAME|id                         (name in upper case)
//   value row:      name|id|value|colour|flag|extra (empty value as " ")
//
// Lines are never indented. The reader takes the first two fields as name
// and id and the last three as colour, flag and extra; everything between
// is the value, so a value holding "|" comes back whole. Ids are written
// without the id offset of the written node's state (3000, 6000, 9000 for
// states 2 to 4), and read with the offset of the reading node's state.
#include <climits>
#include <cstdlib>
#include <string_view>

#include "qvproperties/property.h"

namespace {

// The rows below a node. The rows of the state written carry that state's
// id offset; the file holds their ids without it, as the reader adds the
// offset of the state it reads into: a state group's file reads back onto
// the same state or onto another. Rows of other states (the whole tree
// written) keep their ids.
void WriteLines(const CProperty& node, std::string& out, int editedOnly, int state) {
  const int offset = CProperty::GetModeIdOffset(state);
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const CProperty& c = *node.GetChildAt(i);
    if (!c.IsVisible() || c.IsReadOnly()) continue;
    if (editedOnly && !c.IsEdited()) continue;
    const int id = c.GetPropertyId();
    const int written = offset && c.GetStateNumber() == state && id >= offset ? id - offset : id;
    if (c.IsContainer()) {
      CString upper = c.GetName();
      upper.MakeUpper();
      out += qv::StrFormat("%s|%d\n", upper.GetString(), written);
      WriteLines(c, out, editedOnly, state);
      continue;
    }
    out += qv::StrFormat("%s|%d|%s|%d|%u|%d\n", c.GetName().GetString(), written,
                         c.GetValue().IsEmpty() ? " " : c.GetValue().GetString(), static_cast<int>(c.GetColor()),
                         static_cast<unsigned>(c.GetColorFlag()), c.GetColorExtra());
  }
}

}  // namespace

void CProperty::WritePropertyFile(std::string& out, int depth, int editedOnly) const {
  (void)depth;
  WriteLines(*this, out, editedOnly, m_nStateNumber);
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
