// Lines, blanks and numbers of the line-based text formats: the INI files
// of the profile functions, the settings store and the device database each
// keep their own grammar and take their lines, trimming and digits from
// here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

// One line of a text: its bytes without the line end, and the end that
// followed it ("\r\n", "\n", or "" for a last line without one).
struct TextLine {
  std::string_view text;
  std::string_view end;
};

// Takes the next line off the front of rest. A line ends at '\n'; a '\r'
// just before the '\n' belongs to the end, any other '\r' to the text.
// False when rest is empty (a text that ends with a line end has no empty
// line after it).
bool NextLine(std::string_view& rest, TextLine& line);

// Removes a UTF-8 byte-order mark from the start of text; true when there
// was one.
bool StripUtf8Bom(std::string_view& text);

// Space and tab: the blanks around names and values of the INI formats.
inline constexpr std::string_view kBlanks = " \t";
// The text without the given blanks at either end.
std::string_view TrimBlanks(std::string_view text, std::string_view blanks = kBlanks);

// The value of a hexadecimal digit ('0'-'9', 'a'-'f', 'A'-'F'); -1 for any
// other character.
int HexDigitValue(char c);

// A number written only with digits of the base (10 or 16): no sign, no
// prefix, no blanks. Empty when the text is empty, holds any other
// character or is above max.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base, std::uint64_t max);

// The decimal number at the start of text as a 32-bit accumulator reads it:
// an optional sign, then digits up to the first other character; digits
// beyond the 32-bit range wrap around, a '-' negates modulo 2^32; 0 when
// there are no digits.
std::uint32_t LeadingDecimal32(std::string_view text);

// The dotted form of an IPv4 address as the runtime tells it from a host
// name: only the digits 0 to 9 and '.', with exactly three dots. The parts
// themselves (their number of digits, their values, empty parts) are not
// checked.
bool IsDottedQuadText(std::string_view text);

}  // namespace qv
