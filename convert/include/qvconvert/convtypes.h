// Types shared by the conversion classes and the design program that
// drives them.
#pragma once

#include <string>
#include <string_view>

#include "qvcore/geometry.h"
#include "qvcore/logfont.h"
#include "qvcore/systemtime.h"
#include "qvcore/types.h"

// Justification of a text or picture inside a control. The design program
// sets the values; the record writers interpret them.
enum JUSTIFICATION : int {
  JUSTIFY_TOP_LEFT = 0,
  JUSTIFY_TOP_CENTER = 1,
  JUSTIFY_TOP_RIGHT = 2,
  JUSTIFY_CENTER_LEFT = 3,
  JUSTIFY_CENTER = 4,
  JUSTIFY_CENTER_RIGHT = 5,
  JUSTIFY_BOTTOM_LEFT = 6,
  JUSTIFY_BOTTOM_CENTER = 7,
  JUSTIFY_BOTTOM_RIGHT = 8,
};

// A picture of the imaging kit; the conversion classes only carry the
// pointer that the design program hands them.
class CImageResource;

// The progress of a compile (qvprogress).
class CCmplProgressDlg;

namespace qv {

// A text that a conversion class keeps for its exported interface, which
// takes and hands out plain character pointers: a null or empty text is
// kept as none and handed out as a null pointer. Copies are deep.
class OwnedText {
 public:
  OwnedText() = default;
  void Set(const char* text) {
    if (text)
      m_text.assign(text);
    else
      m_text.clear();
  }
  void Set(std::string_view text) { m_text.assign(text); }
  void Clear() { m_text.clear(); }
  const char* Get() const { return m_text.empty() ? nullptr : m_text.c_str(); }
  const std::string& Text() const { return m_text; }
  bool IsEmpty() const { return m_text.empty(); }

 private:
  std::string m_text;
};

}  // namespace qv
