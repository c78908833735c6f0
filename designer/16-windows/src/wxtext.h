#pragma once

// Text between the project's ANSI strings and the toolkit's strings, for the
// windows' own sources.

#include <wx/string.h>

#include "qvcore/codec.h"
#include "qvcore/cstring.h"

namespace qv::windows {

inline wxString U(const CString& text) { return wxString::FromUTF8(AnsiToUtf8(text.view())); }
inline CString A(const wxString& text) { return Utf8ToAnsi(text.utf8_string()); }

}  // namespace qv::windows
