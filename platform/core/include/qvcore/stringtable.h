// The program's string table: texts looked up by numeric id.
// Each module registers its own texts once at start-up.
#pragma once

#include <initializer_list>
#include <optional>
#include <utility>

#include "qvcore/cstring.h"

namespace qv {

struct StringTableEntry {
  UINT id;
  const char* text;
};

// Adds (or replaces) texts; safe to call from static initialisation.
void RegisterStrings(std::initializer_list<StringTableEntry> entries);
void RegisterString(UINT id, const CString& text);
std::optional<CString> LookupString(UINT id);
// The text for id, or an empty string.
CString LoadStringOrEmpty(UINT id);

}  // namespace qv
