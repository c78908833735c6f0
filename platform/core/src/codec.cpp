/*
 * Converts text between UTF-8, UTF-16 and an ANSI code page, using a built-in table for
 * Windows-1252 and iconv for the double-byte pages. ANSI and UTF-16 meet through UTF-8: those
 * functions chain two conversions. Overloads without a code page read the process-wide setting at
 * the time of the call. Malformed or unmappable characters do not fail a conversion but become
 * U+FFFD, or '?' in ANSI output. The iconv descriptors carry state between calls, so each thread
 * keeps its own cache of them.
 */
#include "qvcore/codec.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

namespace qv {
namespace {

std::atomic<int> g_codePage{1252};

// Windows-1252 bytes 0x80-0x9F; the five undefined bytes map to the C1
// controls of the same value, as the platform's conversion does.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Cp1252ToUnicode(unsigned char b) {
  return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
}

// Gives the byte for u, or -1 if the page has none. U+20AC is entry 0 of the table and gives 0x80,
// while U+0080 itself is not in the table and gives -1.
int UnicodeToCp1252(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == u) return 0x80 + i;
  return -1;
}

const char* IconvName(int cp) {
  switch (cp) {
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1361: return "CP1361";
    default: return nullptr;
  }
}

// Expects a value up to U+10FFFF that is no surrogate; nothing is checked here. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes one UTF-8 character at s[i]; advances i. Malformed input gives
// U+FFFD and advances one byte.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  // The caller must make sure that i is below s.size().
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t u = 0;
  // The smallest value that needs this many bytes. It exposes overlong forms: C0 80 would decode
  // to 0, which is below 0x80.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    u = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    u = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    u = b0 & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The last continuation byte sits at i + extra and must lie inside the text, or the loop below
  // would read past its end.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      // Stepping over the lead byte alone lets the next call start at the byte that broke the
      // sequence: C3 41 gives U+FFFD and then 'A'.
      ++i;
      return 0xFFFD;
    }
    u = (u << 6) | (b & 0x3F);
  }
  // Surrogates are not characters in UTF-8. ED A0 80 decodes to 0xD800 and is refused; its two
  // remaining bytes are then refused one by one, so it yields three U+FFFD.
  if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<size_t>(extra) + 1;
  return u;
}

// One iconv descriptor per (direction, code page) and thread.
class IconvCache {
 public:
  ~IconvCache() {
    for (auto& [key, cd] : m_cds) iconv_close(cd);
  }
  iconv_t Get(int cp, bool toUtf8) {
    // The sign holds the direction: 932 is the key for CP932 to UTF-8, -932 for the way back.
    const int key = toUtf8 ? cp : -cp;
    auto it = m_cds.find(key);
    if (it != m_cds.end()) {
      iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // reset shift state
      return it->second;
    }
    // Callers check IconvName(cp) first, so the name is not null here.
    const char* name = IconvName(cp);
    iconv_t cd = toUtf8 ? iconv_open("UTF-8", name) : iconv_open(name, "UTF-8");
    // A failed open is not stored, so the next call tries again and the destructor has no invalid
    // descriptor to close.
    if (cd == reinterpret_cast<iconv_t>(-1)) return cd;
    m_cds.emplace(key, cd);
    return cd;
  }

 private:
  std::map<int, iconv_t> m_cds;
};

IconvCache& Cache() {
  thread_local IconvCache cache;
  return cache;
}

// Runs iconv over the whole input; on an invalid sequence writes the
// replacement and steps over one input unit (a byte, or one UTF-8 character).
std::string RunIconv(iconv_t cd, std::string_view in, std::string_view replacement, bool inputIsUtf8) {
  std::string out;
  out.reserve(in.size() * 2 + 8);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buf[1024];
  while (srcLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // What was converted before iconv stopped is valid output and must be added ahead of any
    // replacement.
    out.append(buf, sizeof buf - dstLeft);
    if (r == static_cast<size_t>(-1)) {
      // The buffer was full, which is no fault of the input. iconv has already moved src and
      // srcLeft, so the next round carries on from there.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: skip the offending unit.
      out.append(replacement);
      size_t step = 1;
      if (inputIsUtf8) {
        size_t i = 0;
        // Measures the whole character, so one that the code page lacks gives a single '?' and not
        // one for each of its bytes. For the three bytes of U+20AC the step is 3.
        DecodeUtf8(std::string_view(src, srcLeft), i);
        step = i;
      }
      src += step;
      srcLeft -= step;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace

bool IsSupportedCodePage(int codePage) { return codePage == 1252 || IconvName(codePage) != nullptr; }

// An unsupported page is refused and leaves the current setting as it was.
bool SetAnsiCodePage(int codePage) {
  if (!IsSupportedCodePage(codePage)) return false;
  g_codePage = codePage;
  return true;
}

int GetAnsiCodePage() { return g_codePage; }

// Tells whether b starts a two-byte character in cp. In page 932 the gap from 0xA0 to 0xDF is left
// out because the half-width katakana there are single bytes. Page 1252 takes the default, as it
// has no two-byte characters.
bool IsLeadByteFrom81(unsigned char b, int cp) {
  switch (cp) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950: return b >= 0x81 && b <= 0xFE;
    case 1361: return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
    default: return false;
  }
}

bool IsAscii(std::string_view text) {
  // Eight bytes at a time: the texts are whole files and logs as often as
  // single names.
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    // memcpy reads the word without requiring aligned text. The mask tests the top bit of eight
    // bytes at once, and the loop below takes the up to seven left over.
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

std::string AnsiToUtf8(std::string_view ansi) { return AnsiToUtf8(ansi, GetAnsiCodePage()); }

std::string AnsiToUtf8(std::string_view ansi, int cp) {
  const bool ascii = IsAscii(ansi);
  if (ascii) return std::string(ansi);
  // Page 1252 and any number without an iconv name both go through the Windows-1252 table.
  if (!IconvName(cp)) {
    std::string out;
    out.reserve(ansi.size() * 2);
    for (char c : ansi) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
  }
  iconv_t cd = Cache().Get(cp, true);
  // If iconv cannot open the conversion, the input bytes are returned as they are.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(ansi);
  return RunIconv(cd, ansi, "\xEF\xBF\xBD", false);
}

CString Utf8ToAnsi(std::string_view utf8) { return Utf8ToAnsi(utf8, GetAnsiCodePage()); }

CString Utf8ToAnsi(std::string_view utf8, int cp) {
  const bool ascii = IsAscii(utf8);
  if (ascii) return CString(utf8);
  if (!IconvName(cp)) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
      // Malformed input decodes to U+FFFD, which Windows-1252 lacks, so it ends up as '?' too.
      const int b = UnicodeToCp1252(DecodeUtf8(utf8, i));
      out += b < 0 ? '?' : static_cast<char>(b);
    }
    return CString(std::move(out));
  }
  iconv_t cd = Cache().Get(cp, false);
  if (cd == reinterpret_cast<iconv_t>(-1)) return CString(utf8);
  return CString(RunIconv(cd, utf8, "?", true));
}

std::u16string AnsiToUtf16(std::string_view ansi) { return AnsiToUtf16(ansi, GetAnsiCodePage()); }
std::u16string AnsiToUtf16(std::string_view ansi, int cp) { return Utf8ToUtf16(AnsiToUtf8(ansi, cp)); }
CString Utf16ToAnsi(std::u16string_view utf16) { return Utf16ToAnsi(utf16, GetAnsiCodePage()); }
CString Utf16ToAnsi(std::u16string_view utf16, int cp) { return Utf8ToAnsi(Utf16ToUtf8(utf16), cp); }

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const char32_t u = DecodeUtf8(utf8, i);
    if (u >= 0x10000) {
      // Characters above U+FFFF need a surrogate pair. For U+1F600, v is 0xF600, which splits into
      // D83D and DE00.
      const char32_t v = u - 0x10000;
      out += static_cast<char16_t>(0xD800 | (v >> 10));
      out += static_cast<char16_t>(0xDC00 | (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(u);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      // The low half has been used up with the high one. A half without its partner goes to the
      // branch below and becomes U+FFFD.
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    AppendUtf8(out, u);
  }
  return out;
}

}  // namespace qv
