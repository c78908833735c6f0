// Heap strings of the conversion library (released with
// CProjectConversion::FreeString).
#pragma once

#include <cstring>
#include <string_view>

#include "qvconvert/projectconversion.h"

namespace qv {

// A new string holding the text, also when it is empty.
inline char* NewText(std::string_view s) {
  char* out = new char[s.size() + 1];
  if (!s.empty()) std::memcpy(out, s.data(), s.size());
  out[s.size()] = 0;
  return out;
}

// Releases the string and clears the field.
inline void FreeText(char*& s) {
  CProjectConversion::FreeString(s);
  s = nullptr;
}

}  // namespace qv
