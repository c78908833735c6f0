/*
 * Two independent helpers: a counter that tells its caller when a periodic save is due, and a
 * check that turns a raw character block into a project path.
 */
#include "qvwinmodels/framelogic.h"

#include <string>
#include <vector>

namespace qv::windows {

bool CAutoSaveTicker::Tick(int periodMinutes, bool autoSaveOn) {
  if (periodMinutes <= 0 || !autoSaveOn) return false;
  // With a period of 5, calls see 0 to 4 and return false; the sixth sees 5, resets the counter
  // and returns true.
  const unsigned before = m_counter++;
  if (before < static_cast<unsigned>(periodMinutes)) return false;
  m_counter = 0;
  return true;
}

std::optional<CString> ProjectPathFromCopyData(const char* data, size_t byteCount) {
  if (!data) return std::nullopt;
  // The text ends at its first zero byte or after byteCount characters.
  size_t length = 0;
  while (length < byteCount && data[length] != '\0') ++length;
  const std::string text(data, length);
  // The match is case-sensitive and may fall anywhere in the text.
  if (text.find(".qvp") == std::string::npos && text.find(".qva") == std::string::npos) return std::nullopt;
  return CString(text.c_str());
}

}  // namespace qv::windows
