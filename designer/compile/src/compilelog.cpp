/*
 * Collects compile messages as lines, echoes finished ones as UTF-8 to an optional stream and can
 * write the whole list to a log file. The last line may still be rewritten, so its echo waits
 * until a new line starts, Flush is called or the object is destroyed. m_echoed counts the lines
 * already echoed and must not exceed the line count.
 */
#include "qvcompile/compilelog.h"

#include <cstring>
#include <string>

#include "qvcore/codec.h"
#include "qvcore/paths.h"

namespace qv::compile {

namespace {

bool IsSpinnerChar(char c) { return c == '|' || c == '/' || c == '-' || c == '\\'; }

bool EndsWithSpinnerChar(const CString& text) {
  return !text.IsEmpty() && IsSpinnerChar(text[text.GetLength() - 1]);
}

}  // namespace

CCompileLogWindow::~CCompileLogWindow() { Flush(); }

void CCompileLogWindow::AddLine(const CString& text, BOOL newLine) {
  CString carry;
  if (!newLine && !m_lines.empty()) {
    carry = m_lines.back();
    m_lines.pop_back();
    // A line that was already echoed and is now rewritten counts as not echoed, so its new text is
    // written again.
    if (m_echoed > m_lines.size()) m_echoed = m_lines.size();
  } else if (newLine && !m_lines.empty() && m_spinner) {
    // Only a spinner frame gives way: a line of its own that ends in one
    // of the spinner's characters (a banner of hyphens) stays whole.
    CString& last = m_lines.back();
    if (EndsWithSpinnerChar(last)) last = last.Left(last.GetLength() - 1);
  }
  if (m_spinner && !carry.IsEmpty() && EndsWithSpinnerChar(carry)) {
    // The new text replaces as many characters at the end: "Compiling |" plus "/" keeps 10 of 11
    // characters and gives "Compiling /".
    const int keep = carry.GetLength() - text.GetLength();
    carry = keep > 0 ? carry.Left(keep) : CString();
  }
  // The line before a new one is finished.
  if (newLine) Flush();
  m_lines.push_back(carry + text);
}

void CCompileLogWindow::ClearLog() {
  m_lines.clear();
  m_echoed = 0;
}

void CCompileLogWindow::Flush() {
  if (!m_echo) return;
  for (; m_echoed < m_lines.size(); ++m_echoed) {
    std::fputs(AnsiToUtf8(m_lines[m_echoed].view()).c_str(), m_echo);
    std::fputc('\n', m_echo);
  }
  std::fflush(m_echo);
}

CString CCompileLogWindow::LogPathOf(const CString& projectPath) {
  // Three characters give way to "log"; a path of three or fewer becomes just "log".
  const int keep = projectPath.GetLength() - 3;
  return (keep > 0 ? projectPath.Left(keep) : CString()) + "log";
}

BOOL CCompileLogWindow::SaveLog(const CString& projectPath) const {
  if (m_lines.empty()) return TRUE;
  std::string text;
  for (const CString& line : m_lines) text += line.str() + "\r\n";
  const std::string native = NativePath(LogPathOf(projectPath));
  std::FILE* f = std::fopen(native.c_str(), "wb");
  if (!f) return FALSE;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose comes first in the test so that the file is closed even after a short write, and
  // because buffered data may fail only at the close.
  return (std::fclose(f) == 0 && written) ? TRUE : FALSE;
}

}  // namespace qv::compile
