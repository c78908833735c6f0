#include "qvconvert/compilemessages.h"

#include <cstring>

namespace qv {

void CTextCompileSink::Send(const char* name, WPARAM wParam, const char* text) {
  if (!m_out || !name) return;
  if (std::strcmp(name, kCompileWarning) == 0)
    std::fprintf(m_out, "warning %lu: %s\n", static_cast<unsigned long>(wParam), text ? text : "");
  else if (std::strcmp(name, kCompileError) == 0)
    std::fprintf(m_out, "error %lu: %s\n", static_cast<unsigned long>(wParam), text ? text : "");
  else if (std::strcmp(name, kCompileFail) == 0)
    std::fprintf(m_out, "The compile failed.\n");
  else if (text)
    std::fprintf(m_out, "%s\n", text);
}

}  // namespace qv
