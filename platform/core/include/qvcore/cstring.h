// CString: 8-bit text in the program's ANSI code page.
//
// The bytes are kept exactly as they are stored in project files and
// measured by the drawing code; conversion to UTF-8 happens only at the
// Linux boundaries through the codec (qvcore/codec.h). Case operations and
// case-insensitive comparisons follow the one rule of qvcore/nocase.h: they
// act on ASCII letters only and take the two bytes of a double-byte
// character as they are, so they never alter or fold a character of a
// double-byte code page.
#pragma once

#include <compare>
#include <cstdlib>
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

#include "qvcore/types.h"

class CString {
 public:
  CString() = default;
  CString(const char* s) : m_str(s ? s : "") {}  // NOLINT: implicit like the class library's
  CString(const char* s, int n) : m_str(s ? std::string(s, n > 0 ? static_cast<size_t>(n) : 0) : std::string()) {}
  CString(char ch, int repeat = 1) : m_str(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}
  CString(std::string s) : m_str(std::move(s)) {}  // NOLINT
  CString(std::string_view s) : m_str(s) {}        // NOLINT
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* s) {
    m_str = s ? s : "";
    return *this;
  }
  CString& operator=(char c) {
    m_str.assign(1, c);
    return *this;
  }

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  char GetAt(int i) const { return m_str.at(static_cast<size_t>(i)); }
  void SetAt(int i, char c) { m_str.at(static_cast<size_t>(i)) = c; }
  char operator[](int i) const { return GetAt(i); }

  operator const char*() const { return m_str.c_str(); }  // NOLINT
  const char* GetString() const { return m_str.c_str(); }
  const std::string& str() const { return m_str; }
  std::string_view view() const { return m_str; }

  CString& operator+=(const CString& s) {
    m_str += s.m_str;
    return *this;
  }
  CString& operator+=(const char* s) {
    if (s) m_str += s;
    return *this;
  }
  CString& operator+=(char c) {
    m_str += c;
    return *this;
  }
  CString& operator+=(std::string_view s) {
    m_str += s;
    return *this;
  }
  void Append(const char* s, int n) {
    if (s && n > 0) m_str.append(s, static_cast<size_t>(n));
  }
  void AppendChar(char c) { m_str += c; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
  friend CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(char a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }

  // Byte-wise comparison as unsigned characters (strcmp order).
  int Compare(const char* s) const;
  // Case-insensitive comparison by the rule of qvcore/nocase.h.
  int CompareNoCase(const char* s) const;
  int Collate(const char* s) const { return Compare(s); }
  int CollateNoCase(const char* s) const { return CompareNoCase(s); }

  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
  friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
  friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
  friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
  friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

  // Substrings; out-of-range arguments are clamped as the class library does.
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* set) const;
  CString SpanExcluding(const char* set) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  // Whitespace is ' ', \t, \n, \v, \f and \r.
  CString& Trim();
  CString& Trim(char c);
  CString& Trim(const char* set);
  CString& TrimLeft();
  CString& TrimLeft(char c);
  CString& TrimLeft(const char* set);
  CString& TrimRight();
  CString& TrimRight(char c);
  CString& TrimRight(const char* set);

  int Replace(char oldCh, char newCh);
  int Replace(const char* oldText, const char* newText);
  int Remove(char c);
  int Insert(int index, char c);
  int Insert(int index, const char* s);
  int Delete(int index, int count = 1);

  int Find(char c, int start = 0) const;
  int Find(const char* s, int start = 0) const;
  int ReverseFind(char c) const;
  int FindOneOf(const char* set) const;
  CString Tokenize(const char* delims, int& start) const;

  void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* fmt, va_list args);
  void AppendFormatV(const char* fmt, va_list args);

  // Direct buffer access: GetBuffer makes room for at least minLength
  // characters plus the terminator; ReleaseBuffer(-1) takes the length up
  // to the first zero byte.
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  // Loads a text of the string table; FALSE (and the string unchanged)
  // when the id is not in the table.
  BOOL LoadString(UINT id);

 private:
  std::string m_str;
};

namespace qv {
// Copies text into a caller's buffer of size bytes and terminates it. A text
// longer than size - 1 bytes is cut there, never inside a double-byte
// character; the result tells whether all of it fit. Nothing is written
// when the buffer is null or size is 0 (the result is then false).
bool CopyToBuffer(char* buffer, std::size_t size, std::string_view text);
// printf into a std::string.
std::string StrFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string StrFormatV(const char* fmt, va_list args);
}  // namespace qv

// Class-library style string reading: decimal with optional sign and
// leading blanks, stopping at the first non-digit; 0 when there is none.
inline int qv_atoi(const CString& s) { return std::atoi(s.GetString()); }
