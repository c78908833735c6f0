/*
 * Cuts lines off a text, trims it, and reads or checks numbers in it, working on views of the
 * caller's bytes.
 */
#include "qvcore/textlines.h"

namespace qv {

// Called until it returns false: "a\r\nb" gives "a" with end "\r\n", then "b" with an empty end. A
// final newline is not followed by an extra empty line.
bool NextLine(std::string_view& rest, TextLine& line) {
  if (rest.empty()) return false;
  const std::size_t nl = rest.find('\n');
  if (nl == std::string_view::npos) {
    line = {rest, {}};
    rest = {};
    return true;
  }
  const bool cr = nl > 0 && rest[nl - 1] == '\r';
  line.text = rest.substr(0, cr ? nl - 1 : nl);
  line.end = rest.substr(cr ? nl - 1 : nl, cr ? 2 : 1);
  rest.remove_prefix(nl + 1);
  return true;
}

bool StripUtf8Bom(std::string_view& text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (!text.starts_with(kBom)) return false;
  text.remove_prefix(kBom.size());
  return true;
}

std::string_view TrimBlanks(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base, std::uint64_t max) {
  if (digits.empty() || (base != 10 && base != 16)) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : digits) {
    const int d = HexDigitValue(c);
    if (d < 0 || d >= base) return std::nullopt;
    const auto u = static_cast<std::uint64_t>(d);
    // Tested before multiplying, so the next step can neither pass max nor wrap: with max 255,
    // base 10 and v = 25, digit 5 passes and 6 fails.
    if (u > max || v > (max - u) / static_cast<std::uint64_t>(base)) return std::nullopt;
    v = v * static_cast<std::uint64_t>(base) + u;
  }
  return v;
}

// Reads up to the first non-digit and wraps modulo 2^32 instead of failing: "12ab" gives 12, "-1"
// gives 4294967295, and text without leading digits gives 0.
std::uint32_t LeadingDecimal32(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::uint32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10u + static_cast<std::uint32_t>(c - '0');
  }
  return negative ? 0u - n : n;
}

bool IsDottedQuadText(std::string_view text) {
  int dots = 0;
  for (char c : text) {
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      return false;
  }
  return dots == 3;
}

}  // namespace qv
