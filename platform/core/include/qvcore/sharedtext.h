// SharedText: a text that many holders keep alike, as every object of a
// project keeps the path of the project it was made in. Copies share one
// buffer; a holder given another text gets a buffer of its own, so a text
// never changes under the other holders (given the same text again, it
// keeps the one it has). It stands where a CString stood: it converts to
// one and compares with one. Unlike a CString's, the text a holder lends
// out (Get, GetString) lasts only while the holder keeps that text: a
// holder given another text may free the buffer it lent.
#pragma once

#include <memory>
#include <utility>

#include "qvcore/cstring.h"

namespace qv {

class SharedText {
 public:
  SharedText() = default;
  SharedText(const CString& text) { Set(CString(text)); }  // NOLINT: takes a CString's place
  SharedText(CString&& text) { Set(std::move(text)); }     // NOLINT
  SharedText(const char* text) { Set(CString(text)); }     // NOLINT
  SharedText& operator=(const CString& text) {
    Set(CString(text));
    return *this;
  }
  SharedText& operator=(CString&& text) {
    Set(std::move(text));
    return *this;
  }
  SharedText& operator=(const char* text) {
    Set(CString(text));
    return *this;
  }

  const CString& Get() const { return m_text ? *m_text : EmptyText(); }
  operator const CString&() const { return Get(); }  // NOLINT: reads as the CString it replaces
  const char* GetString() const { return Get().GetString(); }
  int GetLength() const { return Get().GetLength(); }
  BOOL IsEmpty() const { return m_text ? FALSE : TRUE; }
  // Whether both hold one buffer (not merely equal texts).
  bool SharesBufferWith(const SharedText& other) const { return m_text && m_text == other.m_text; }

  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.m_text == b.m_text || a.Get() == b.Get();
  }
  friend bool operator==(const SharedText& a, const CString& b) { return a.Get() == b; }
  friend bool operator==(const SharedText& a, const char* b) { return a.Get() == b; }

 private:
  // The same text again keeps the buffer (and whoever shares it).
  void Set(CString&& text) {
    if (m_text && *m_text == text) return;
    if (text.IsEmpty())
      m_text.reset();
    else
      m_text = std::make_shared<const CString>(std::move(text));
  }
  static const CString& EmptyText() {
    static const CString empty;
    return empty;
  }

  std::shared_ptr<const CString> m_text;  // null for the empty text
};

}  // namespace qv
