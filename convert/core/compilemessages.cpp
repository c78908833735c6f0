#include "qvconvert/compilemessages.h"

#include <cstring>
#include <string>

#include "qvcore/codec.h"

namespace qv {

void CTextCompileSink::Send(const char* name, WPARAM wParam, const char* text) {
  if (!m_out || !name) return;
  // The texts are program text (page and object names in the code page).
  const std::string line = AnsiToUtf8(text ? text : "");
  if (std::strcmp(name, kCompileWarning) == 0)
    std::fprintf(m_out, "warning %lu: %s\n", static_cast<unsigned long>(wParam), line.c_str());
  else if (std::strcmp(name, kCompileError) == 0)
    std::fprintf(m_out, "error %lu: %s\n", static_cast<unsigned long>(wParam), line.c_str());
  else if (std::strcmp(name, kCompileFail) == 0)
    std::fprintf(m_out, "The compile failed.\n");
  else if (text)
    std::fprintf(m_out, "%s\n", line.c_str());
}

}  // namespace qv
