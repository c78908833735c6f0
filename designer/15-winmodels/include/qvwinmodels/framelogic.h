// What the main frame decides without a window: the auto-save tick and the
// file name another instance hands over.
#pragma once

#include <optional>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

namespace qv::windows {

// The minute tick of automatic saving: with a period of N minutes the
// first save happens on tick N + 1 and every N + 1 ticks after it; a
// period of 0 or auto-save off does nothing.
class CAutoSaveTicker {
 public:
  // True when this tick saves the projects.
  bool Tick(int periodMinutes, bool autoSaveOn);
  unsigned GetCounter() const { return m_counter; }
  void Reset() { m_counter = 0; }

 private:
  unsigned m_counter = 0;
};

// The text another instance of the program sends (its first byteCount
// characters) names a project to open when it contains ".qvp" or ".qva"
// (case-sensitive); the path, or nothing.
std::optional<CString> ProjectPathFromCopyData(const char* data, size_t byteCount);

}  // namespace qv::windows
