/*
 * Implements the CString operations on one std::string, m_str, together with printf-style
 * formatting and a bounded copy into char buffers. Lengths and positions are ints that count
 * bytes. Searches return -1 when nothing is found, and the extracting and editing methods clamp
 * positions that are out of range. GetBuffer hands out the storage of m_str itself, so a caller
 * that writes through it must then call ReleaseBuffer to set the length right.
 */
#include "qvcore/cstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "qvcore/codec.h"
#include "qvcore/nocase.h"
#include "qvcore/stringtable.h"

namespace {

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

namespace qv {

// Copies as much as fits with the terminating zero and returns whether that was the whole text. A
// cut falls between characters of the current code page: with size 4, "ab" plus a two-byte
// character leaves room for three bytes, so "ab" is stored and the result is false.
bool CopyToBuffer(char* buffer, std::size_t size, std::string_view text) {
  if (!buffer || size == 0) return false;
  std::size_t n = 0;
  if (text.size() < size) {
    n = text.size();
  } else {
    const int cp = GetAnsiCodePage();
    while (n < text.size()) {
      const std::size_t len = CharLength(text, n, cp);
      if (n + len > size - 1) break;
      n += len;
    }
  }
  if (n) std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n == text.size();
}

std::string StrFormatV(const char* fmt, va_list args) {
  va_list copy;
  // A va_list cannot be walked twice. The measuring call uses up the copy and leaves args for the
  // second call, which is needed when the result does not fit in small.
  va_copy(copy, args);
  char small[256];
  const int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  // One byte more than the text, because vsnprintf also writes a terminating zero; the resize
  // below drops it.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), fmt, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string StrFormat(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = StrFormatV(fmt, args);
  va_end(args);
  return s;
}

}  // namespace qv

int CString::Compare(const char* s) const {
  // strcmp stops at the first zero byte, so text behind an embedded zero does not count. A null s
  // compares as empty text.
  const int r = std::strcmp(m_str.c_str(), s ? s : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const {
  return qv::CompareNoCase(m_str, s ? std::string_view(s) : std::string_view());
}

// If first is past the end, the count turns negative and the other overload returns an empty
// string.
CString CString::Mid(int first) const { return Mid(first, GetLength() - first); }

CString CString::Mid(int first, int count) const {
  const int len = GetLength();
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  if (first > len) return CString();
  // Comparing with len - first avoids the overflow that first + count could run into with a very
  // large count.
  if (count > len - first) count = len - first;
  return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  if (count >= GetLength()) return *this;
  return CString(m_str.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  if (count <= 0) return CString();
  if (count >= GetLength()) return *this;
  return CString(m_str.substr(m_str.size() - static_cast<size_t>(count)));
}

// Returns the leading part made up of characters from set. An empty or null set matches nothing,
// so the result is empty; SpanExcluding returns the whole string in that case.
CString CString::SpanIncluding(const char* set) const {
  const size_t n = m_str.find_first_not_of(set ? set : "");
  return n == std::string::npos ? *this : CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const {
  const size_t n = m_str.find_first_of(set ? set : "");
  return n == std::string::npos ? *this : CString(m_str.substr(0, n));
}

CString& CString::MakeUpper() {
  m_str = qv::UpperCase(m_str);
  return *this;
}

CString& CString::MakeLower() {
  m_str = qv::LowerCase(m_str);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

// The right end goes first, so erasing at the front has fewer bytes to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char c) { return TrimRight(c).TrimLeft(c); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_str.size() && IsSpace(m_str[i])) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(char c) {
  size_t i = 0;
  while (i < m_str.size() && m_str[i] == c) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(const char* set) {
  const size_t i = m_str.find_first_not_of(set ? set : "");
  // No position found means that the whole string consists of characters from set, so it is
  // emptied.
  m_str.erase(0, i == std::string::npos ? m_str.size() : i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_str.size();
  while (n > 0 && IsSpace(m_str[n - 1])) --n;
  m_str.resize(n);
  return *this;
}

CString& CString::TrimRight(char c) {
  size_t n = m_str.size();
  while (n > 0 && m_str[n - 1] == c) --n;
  m_str.resize(n);
  return *this;
}

CString& CString::TrimRight(const char* set) {
  const size_t i = m_str.find_last_not_of(set ? set : "");
  m_str.resize(i == std::string::npos ? 0 : i + 1);
  return *this;
}

int CString::Replace(char oldCh, char newCh) {
  int n = 0;
  for (char& c : m_str) {
    if (c == oldCh) {
      c = newCh;
      ++n;
    }
  }
  return n;
}

// Replaces matches from left to right and returns their number. The search goes on behind each
// match in the old text, so inserted text is not searched again: "aaa" with "aa" replaced by "a"
// becomes "aa" and returns 1.
int CString::Replace(const char* oldText, const char* newText) {
  // An empty search text would match at every position without moving pos, and the loop would not
  // end.
  if (!oldText || !*oldText) return 0;
  const std::string_view from(oldText);
  const std::string_view to(newText ? newText : "");
  std::string out;
  int n = 0;
  size_t pos = 0;
  for (;;) {
    const size_t hit = m_str.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(m_str, pos, hit - pos);
    out.append(to);
    pos = hit + from.size();
    ++n;
  }
  if (n == 0) return 0;
  out.append(m_str, pos, std::string::npos);
  m_str.swap(out);
  return n;
}

int CString::Remove(char c) {
  const size_t before = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), c), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, char c) {
  index = std::clamp(index, 0, GetLength());
  m_str.insert(static_cast<size_t>(index), 1, c);
  return GetLength();
}

int CString::Insert(int index, const char* s) {
  index = std::clamp(index, 0, GetLength());
  if (s) m_str.insert(static_cast<size_t>(index), s);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  if (count > 0 && index < GetLength()) {
    // Taking the smaller count keeps the erase inside the string, so a very large count deletes up
    // to the end.
    m_str.erase(static_cast<size_t>(index), static_cast<size_t>(std::min(count, GetLength() - index)));
  }
  return GetLength();
}

int CString::Find(char c, int start) const {
  if (start < 0) start = 0;
  if (start >= GetLength()) return -1;
  const size_t i = m_str.find(c, static_cast<size_t>(start));
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::Find(const char* s, int start) const {
  if (start < 0) start = 0;
  // Unlike the char overload, this lets start equal the length, where an empty s is still found.
  if (start > GetLength() || !s) return -1;
  const size_t i = m_str.find(s, static_cast<size_t>(start));
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::ReverseFind(char c) const {
  const size_t i = m_str.rfind(c);
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::FindOneOf(const char* set) const {
  if (!set || !*set) return -1;
  const size_t i = m_str.find_first_of(set);
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

// Returns the next token and moves start behind it. Runs of delimiters give no empty tokens:
// "a,,b" split at "," gives "a" with start 2, "b" with start 5, and then an empty string with
// start -1. Loops should end on start being -1.
CString CString::Tokenize(const char* delims, int& start) const {
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return CString();
  }
  const std::string_view d(delims ? delims : "");
  size_t b = m_str.find_first_not_of(d, static_cast<size_t>(start));
  if (b == std::string::npos) {
    start = -1;
    return CString();
  }
  size_t e = m_str.find_first_of(d, b);
  if (e == std::string::npos) e = m_str.size();
  // After the last token this lies one past the length, which the check at the top turns into -1
  // on the next call.
  start = static_cast<int>(e + 1);
  return CString(m_str.substr(b, e - b));
}

// The result is complete before m_str is assigned, so the arguments may point into this string's
// own text.
void CString::FormatV(const char* fmt, va_list args) { m_str = qv::StrFormatV(fmt, args); }
void CString::AppendFormatV(const char* fmt, va_list args) { m_str += qv::StrFormatV(fmt, args); }

void CString::Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
}

void CString::AppendFormat(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  AppendFormatV(fmt, args);
  va_end(args);
}

// Grows the string with zero bytes if needed but does not shrink it. The pointer lasts until an
// operation reallocates or replaces the text.
char* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_str.resize(static_cast<size_t>(minLength));
  return m_str.data();
}

char* CString::GetBufferSetLength(int length) {
  m_str.resize(static_cast<size_t>(std::max(length, 0)));
  return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    // A negative length means that the caller wrote a zero-terminated text. After GetBuffer(100)
    // and writing "abc", this cuts the string back to 3.
    m_str.resize(std::strlen(m_str.c_str()));
  } else {
    m_str.resize(static_cast<size_t>(newLength));
  }
}

BOOL CString::LoadString(UINT id) {
  auto text = qv::LookupString(id);
  // An unknown id leaves the string unchanged.
  if (!text) return FALSE;
  *this = *text;
  return TRUE;
}
