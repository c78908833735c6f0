// Field tokenizer of the device database, shared by the loader, the key
// schema and the accessors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qvpanelcaps {

std::vector<std::string> SplitFields(std::string_view text, char sep);
std::string Trim(std::string_view s);
// The same without a copy: the part of s between its blanks.
std::string_view TrimView(std::string_view s);
// '|'-separated record fields; "\\|" stands for a '|' inside a field.
std::vector<std::string> SplitRecord(std::string_view text);
bool ParseInt(std::string_view s, int* out);
bool ParseSize(std::string_view s, int* w, int* h);     // "WxH"
bool ParseRange(std::string_view s, int* lo, int* hi);  // "N" or "N-M"
// "NAME=VALUE" split at the last '='.
bool SplitNameValue(std::string_view s, std::string* name, std::string* value);

// "NAME=TEXT" split at the first '=' (the text may hold '=').
bool SplitNameText(std::string_view s, std::string* name, std::string* text);
bool IsIntText(std::string_view s);
bool IsFlagText(std::string_view s);  // "0" or "1"

}  // namespace qvpanelcaps
