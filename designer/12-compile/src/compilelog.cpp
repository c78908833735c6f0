#include "qvcompile/compilelog.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "qvcore/codec.h"
#include "qvcore/paths.h"

namespace qv::compile {

namespace {

bool IsSpinnerChar(char c) { return c == '|' || c == '/' || c == '-' || c == '\\'; }

bool EndsWithSpinnerChar(const CString& text) { return !text.IsEmpty() && IsSpinnerChar(text[text.GetLength() - 1]); }

}  // namespace

CCompileLogWindow::~CCompileLogWindow() { Flush(); }

void CCompileLogWindow::AddLine(const CString& text, BOOL newLine) {
  CString carry;
  if (!newLine && !m_lines.empty()) {
    carry = m_lines.back();
    m_lines.pop_back();
    if (m_echoed > m_lines.size()) m_echoed = m_lines.size();
    // The spinner frame at the end of the line gives way to what follows
    // while the spinner is shown.
    if (m_spinner && m_frameLength > 0) carry = carry.Left(carry.GetLength() - m_frameLength);
  } else if (newLine && !m_lines.empty() && m_frameLength > 0) {
    // A new line takes the spinner's character off the line before; text
    // that only ends in one of its characters (a banner of hyphens) stays.
    CString& last = m_lines.back();
    if (EndsWithSpinnerChar(last)) last = last.Left(last.GetLength() - 1);
  }
  // The line before a new one is finished, and no frame ends the log now.
  if (newLine) {
    Echo();
    m_spinner = FALSE;
  }
  m_lines.push_back(carry + text);
  const bool frame = m_spinner && text.GetLength() == 2 && text[0] == ' ' && IsSpinnerChar(text[1]);
  m_frameLength = frame ? text.GetLength() : 0;
}

void CCompileLogWindow::ClearLog() {
  m_lines.clear();
  m_echoed = 0;
  m_frameLength = 0;
}

void CCompileLogWindow::Echo() {
  if (!m_echo || m_echoed == m_lines.size()) return;
  for (; m_echoed < m_lines.size(); ++m_echoed) {
    std::fputs(AnsiToUtf8(m_lines[m_echoed].view()).c_str(), m_echo);
    std::fputc('\n', m_echo);
  }
  if (m_terminal < 0) {
    const int fd = ::fileno(m_echo);
    m_terminal = fd >= 0 && ::isatty(fd) ? 1 : 0;
  }
  const auto now = std::chrono::steady_clock::now();
  if (m_terminal == 1 || now - m_handedOn >= std::chrono::milliseconds(100)) {
    std::fflush(m_echo);
    m_handedOn = now;
  }
}

void CCompileLogWindow::Flush() {
  if (!m_echo) return;
  Echo();
  std::fflush(m_echo);
  m_handedOn = std::chrono::steady_clock::now();
}

CString CCompileLogWindow::LogPathOf(const CString& projectPath) {
  const int keep = projectPath.GetLength() - 3;
  return (keep > 0 ? projectPath.Left(keep) : CString()) + "log";
}

BOOL CCompileLogWindow::SaveLog(const CString& projectPath) const {
  if (m_lines.empty()) return TRUE;
  // The lines are kept in the program's code page; the file is read on
  // this system, so it is written as UTF-8 like everything else we print.
  std::string text;
  std::size_t size = 0;
  for (const CString& line : m_lines) size += line.str().size() + 2;
  text.reserve(size);
  for (const CString& line : m_lines) {
    if (IsAscii(line.str()))
      text += line.str();
    else
      text += AnsiToUtf8(line.str());
    text += "\r\n";
  }
  const std::string native = NativePath(LogPathOf(projectPath));
  std::FILE* f = std::fopen(native.c_str(), "wb");
  if (!f) return FALSE;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return (std::fclose(f) == 0 && written) ? TRUE : FALSE;
}

}  // namespace qv::compile
