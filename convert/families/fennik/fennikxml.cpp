// The text stream of the Fennik files, the XML form of project texts,
// stamps and name rules of the family.
#include <cstdio>

#include "qvconvert/fennik.h"
#include "qvcore/codec.h"

namespace qv::fennik {

// Builds the text of the family's files in memory and supplies the helpers that turn values into
// that text. The stream first converts to the output encoding and then expands line ends, and it
// silently drops what it gets while not open. Text from a project has to pass through Escape
// before it is streamed, because the character references made by ToLatin1Xml contain an ampersand
// that a later Escape would spoil.
XmlOut& XmlOut::operator<<(std::string_view text) {
  if (!m_open) return *this;
  std::string converted;
  // ASCII bytes are the same in all three encodings, so they skip the conversion. The converted
  // string is declared outside this block because text becomes a view into it.
  if (m_encoding != Encoding::kCodePage && !qv::IsAscii(text)) {
    converted = m_encoding == Encoding::kUtf8 ? qv::AnsiToUtf8(text) : ToLatin1Xml(text);
    text = converted;
  }
  if (!m_textMode) {
    m_text.append(text);
    return *this;
  }
  for (const char c : text) {
    if (c == '\n') m_text += '\r';
    m_text += c;
  }
  return *this;
}

std::string ToLatin1Xml(std::string_view ansi) {
  const std::u16string wide = qv::AnsiToUtf16(ansi);
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (c < 0x100) {
      out += static_cast<char>(c);
      continue;
    }
    // Joins a surrogate pair into one character: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
    // 0x1F600, written as "&#128512;".
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
    out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
  }
  return out;
}

XmlOut& XmlOut::Fraction(double value) { return *this << FormatDouble(value); }

std::string Escape(const char* text) {
  std::string out;
  if (!text) return out;
  for (const char* p = text; *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\r': break;
      default: out += *p;
    }
  }
  return out;
}

// Keeps six significant digits and no trailing zeros: 2.50 gives "2.5" and 1234567 gives
// "1.23457e+06".
std::string FormatDouble(double value) {
  char b[64];
  std::snprintf(b, sizeof b, "%g", value);
  return b;
}

std::string BuildStamp(const SYSTEMTIME& t) {
  char b[64];
  std::snprintf(b, sizeof b, "%i%.2i%.2i%.2i%.2i%.2i", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  return b;
}

std::string HundredthsStamp(const SYSTEMTIME& t) {
  char b[64];
  const int hundredths = t.wMilliseconds ? t.wMilliseconds / 10 : 0;
  std::snprintf(b, sizeof b, "%i%.2i%.2i%.2i%.2i%.2i", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, hundredths);
  return b;
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and be
    // refused as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace qv::fennik
