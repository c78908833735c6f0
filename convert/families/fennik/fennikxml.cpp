// The text stream of the Fennik files, the XML form of project texts,
// stamps and name rules of the family.
#include <cstdio>

#include "qvconvert/fennik.h"

namespace qv::fennik {

XmlOut& XmlOut::operator<<(std::string_view text) {
  if (!m_open) return *this;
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

XmlOut& XmlOut::Fraction(double value) { return *this << FormatDouble(value); }

std::string Escape(const char* text) {
  std::string out;
  if (!text) return out;
  for (const char* p = text; *p; ++p) {
    switch (*p) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '\r':
        break;
      default:
        out += *p;
    }
  }
  return out;
}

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
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace qv::fennik
