// Small readers of TinyXML elements shared by the Kelvo Graphics sources.
#pragma once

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

}  // namespace qv::kelvo
