// Small readers of TinyXML elements and composite texts shared by the
// Kelvo Graphics sources.
#pragma once

#include <vector>

#include <tinyxml.h>

#include "qvcore/cstring.h"

namespace qv::kelvo {

// An attribute's value; empty when the element has no such attribute.
inline CString Attr(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  return v ? CString(v) : CString();
}

// The element's own text; empty when it has none.
inline CString Text(const TiXmlElement* e) {
  const char* t = e ? e->GetText() : nullptr;
  return t ? CString(t) : CString();
}

// The fields of a composite text ("a|b|" or "Cat$name$"): the pieces
// between separators, empty inner ones included; a closing separator ends
// the last field.
inline std::vector<CString> Fields(const CString& text, char separator) {
  std::vector<CString> fields;
  int start = 0;
  while (start < text.GetLength()) {
    int end = text.Find(separator, start);
    if (end < 0) end = text.GetLength();
    fields.push_back(text.Mid(start, end - start));
    start = end + 1;
  }
  return fields;
}

}  // namespace qv::kelvo
