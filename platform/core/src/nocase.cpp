#include "qvcore/nocase.h"

#include "qvcore/codec.h"

namespace qv {

int CompareNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b, GetAnsiCodePage()); }

int CompareNoCase(std::string_view a, std::string_view b, int codePage) {
  size_t i = 0;
  while (i < a.size() && i < b.size()) {
    const size_t n = CharLength(a, i, codePage);
    if (n == 2 && i + 1 < b.size()) {
      // A double-byte character: both bytes exactly. (b[i] equals a[i]
      // here or the first comparison below decides.)
      for (size_t k = i; k < i + 2; ++k) {
        const auto ca = static_cast<unsigned char>(a[k]), cb = static_cast<unsigned char>(b[k]);
        if (ca != cb) return ca < cb ? -1 : 1;
      }
      i += 2;
      continue;
    }
    const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  // A prefix that ends inside a double-byte character of the text does not
  // match it: compare whole characters of the text.
  const int cp = GetAnsiCodePage();
  size_t end = 0;
  while (end < prefix.size()) end += CharLength(text, end, cp);
  return end == prefix.size() && CompareNoCase(text.substr(0, end), prefix, cp) == 0;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (suffix.size() > text.size()) return false;
  const int cp = GetAnsiCodePage();
  const size_t start = text.size() - suffix.size();
  size_t at = 0;
  while (at < start) at += CharLength(text, at, cp);
  return at == start && CompareNoCase(text.substr(start), suffix, cp) == 0;
}

namespace {
template <char (*Fold)(char)>
void FoldInPlace(std::string& out, int codePage) {
  // Walked through a local view: a store through the string itself may be
  // taken to change its own length, which would then be read again for
  // every byte.
  char* const bytes = out.data();
  const std::string_view text(bytes, out.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLength(text, i, codePage);
    if (n == 1) bytes[i] = Fold(bytes[i]);
    i += n;
  }
}
template <char (*Fold)(char)>
std::string Folded(std::string_view text, int codePage) {
  std::string out(text);
  FoldInPlace<Fold>(out, codePage);
  return out;
}
char Lower(char c) { return AsciiLower(c); }
char Upper(char c) { return AsciiUpper(c); }
}  // namespace

std::string LowerCase(std::string_view text) { return Folded<Lower>(text, GetAnsiCodePage()); }
std::string UpperCase(std::string_view text) { return Folded<Upper>(text, GetAnsiCodePage()); }
std::string LowerCase(std::string_view text, int codePage) { return Folded<Lower>(text, codePage); }
std::string UpperCase(std::string_view text, int codePage) { return Folded<Upper>(text, codePage); }

void LowerCaseInto(std::string_view text, std::string& out) {
  out.assign(text);
  FoldInPlace<Lower>(out, GetAnsiCodePage());
}

}  // namespace qv
