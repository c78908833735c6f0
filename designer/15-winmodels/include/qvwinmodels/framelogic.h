// What the main frame decides without a window: the auto-save tick, the
// file name another instance hands over, and whether the program may
// close with the projects that are open.
#pragma once

#include <optional>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CQuorvelApp;
class CPrjDoc;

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

// Closing the program with its open projects:
//  1. every modified template: its first-page check, then "Do you want to
//     save the changes you made to project %s ?" (Yes, No, Cancel);
//  2. every other project asks as its own close does (Yes saves, No
//     drops the changes, Cancel keeps everything open);
//  3. only when every project agreed are they closed.
// A Cancel, a refused first-page check or a save that fails keeps every
// project open with its changes (a failed save is never taken as done).
// TRUE when the projects were closed and the program may end.
BOOL CloseAllProjectsForExit(CQuorvelApp& app);

}  // namespace qv::windows
