// Comparing program text without regard to case: the one rule for every
// name the program matches ignoring case (page names, resource and file
// names, setting keys, host names, window classes, registered messages).
//
// Program text is bytes in the ANSI code page (qvcore/codec.h). The rule:
// - Only the ASCII letters fold: 'A' to 'Z' compare as 'a' to 'z'. No other
//   byte changes, whatever the code page and whatever the locale: in code
//   page 1252 'E' with an accent (0xC9) and 'e' with an accent (0xE9) are
//   different characters here.
// - In a double-byte code page (932, 936, 949, 950, 1361) a lead byte and the
//   byte after it are one character, and both of its bytes compare exactly.
//   A trail byte that has the value of an ASCII letter (code page 932 allows
//   0x40 to 0x7E there) is never folded, so two different characters never
//   compare equal. A lead byte at the very end of a text has no trail byte
//   and compares as a single byte.
// - The two texts are walked together. Folding never makes a byte equal to
//   a lead byte, so where the texts still agree they agree on where each
//   character starts.
// - Order: at the first character that differs, the lower byte value (after
//   folding, as unsigned bytes) comes first; a text that is the start of the
//   other comes first. Equal texts give 0.
// - The code page is the process's ANSI code page unless one is given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// <0, 0 or >0, by the rule above.
int CompareNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b, int codePage);

inline bool EqualNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }
inline bool EqualNoCase(std::string_view a, std::string_view b, int codePage) {
  return CompareNoCase(a, b, codePage) == 0;
}

// True when text begins with prefix, compared by the rule above.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// True when text ends with suffix, compared by the rule above; the suffix
// must begin where a character of text begins (never on a trail byte).
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Orders keys of maps and sets by CompareNoCase. The order of keys with
// bytes above 0x7F depends on the code page: set the code page before such
// keys go into a map.
struct NoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

// An ASCII letter in lower or upper case; every other byte as it is.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// EqualNoCase(text, lower) for a `lower` of ASCII bytes without capital
// letters (a file extension, a keyword), in any code page: no byte above
// 0x7F of the text can match such a byte, so no character is looked at as
// double-byte and the code page is never asked.
constexpr bool EqualsLowerAscii(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (AsciiLower(text[i]) != lower[i]) return false;
  return true;
}

// The text with its letters folded by the same rule: ASCII letters only,
// the bytes of double-byte characters left as they are.
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text, int codePage);
std::string UpperCase(std::string_view text, int codePage);
// LowerCase(text) written into `out`, which keeps its storage from one call
// to the next (for keys looked up many times over).
void LowerCaseInto(std::string_view text, std::string& out);

}  // namespace qv
