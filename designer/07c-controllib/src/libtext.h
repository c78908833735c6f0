// Small helpers the control library's sources share: element searches in
// XML documents, file-name endings and the summary line of files a load
// skipped.
#pragma once

#include <tinyxml.h>

#include <string>
#include <vector>

#include "qvcore/cstring.h"

namespace qv::controllib {

// The first element of that name below the element, in document order.
inline const TiXmlElement* FindFirst(const TiXmlElement* parent, const char* name) {
  for (const TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (child->ValueStr() == name) return child;
    if (const TiXmlElement* below = FindFirst(child, name)) return below;
  }
  return nullptr;
}

// Every element of that name below the element, in document order.
inline void FindAll(const TiXmlElement* parent, const char* name, std::vector<const TiXmlElement*>& out) {
  for (const TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (child->ValueStr() == name) out.push_back(child);
    FindAll(child, name, out);
  }
}

// The value of an element's first child node (empty without one).
inline CString ValueOf(const TiXmlElement* element) {
  const TiXmlNode* first = element ? element->FirstChild() : nullptr;
  return first ? CString(first->Value()) : CString();
}

// Whether the text ends in the tail, without regard to case.
inline bool EndsWithNoCase(const CString& text, const char* tail) {
  const int n = static_cast<int>(std::char_traits<char>::length(tail));
  return text.GetLength() >= n && text.Right(n).CompareNoCase(tail) == 0;
}
inline bool EndsWithNoCase(const std::string& text, const char* tail) {
  return EndsWithNoCase(CString(text.c_str()), tail);
}

// One line for the files a load skipped, however many: "WARNING! <n>
// <what>s cannot be read and were skipped: " and the first few of the
// notes, the rest counted. Empty without notes.
inline CString SkippedSummary(const char* what, const std::vector<CString>& notes) {
  if (notes.empty()) return CString();
  constexpr size_t kNamed = 5;
  const bool one = notes.size() == 1;
  CString line;
  line.Format("WARNING! %d %s%s cannot be read and %s skipped: ", static_cast<int>(notes.size()), what, one ? "" : "s",
              one ? "was" : "were");
  for (size_t i = 0; i < notes.size() && i < kNamed; ++i) line += (i ? "; " : "") + notes[i];
  if (notes.size() > kNamed) line.AppendFormat("; and %d more", static_cast<int>(notes.size() - kNamed));
  line += ".";
  return line;
}

}  // namespace qv::controllib
