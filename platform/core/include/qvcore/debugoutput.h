// The program's debug output: text for a developer who watches the system
// log (at its debug priority), never shown to the user. The text goes as
// it is given, a trailing newline included.
#pragma once

#include <functional>

#include "qvcore/cstring.h"

namespace qv {

void OutputDebugText(const CString& text);

// Where the text goes instead (a test's record); an empty function gives
// it back to the system log.
void SetDebugOutputSink(std::function<void(const CString& text)> sink);

}  // namespace qv
