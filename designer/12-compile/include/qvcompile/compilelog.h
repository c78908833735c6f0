// The compile log: the lines of the design program's message log that a
// compile writes, kept without a window. A text continues the last line or
// starts a new one; a progress spinner frame (a blank and one of "|/-\")
// at the end of the last line gives way to the next frame or line. After a
// command-line compile the lines are saved beside the project. A window
// that shows the log (the design program's message log) derives from it
// and follows each change.
#pragma once

#include <chrono>
#include <cstdio>
#include <vector>

#include "qvcore/cstring.h"

namespace qv::compile {

class CCompileLogWindow {
 public:
  // With a stream, every finished line is also written there (as UTF-8).
  explicit CCompileLogWindow(std::FILE* echo = nullptr) : m_echo(echo) {}
  CCompileLogWindow(const CCompileLogWindow&) = delete;
  CCompileLogWindow& operator=(const CCompileLogWindow&) = delete;
  virtual ~CCompileLogWindow();

  // With newLine the text is a line of its own (the character of a spinner
  // frame that ends the last line is removed first); without, it continues
  // the last line, and while the spinner is shown a frame at its end gives
  // way to the text. A frame is a blank and one of the four characters,
  // added while the spinner is shown.
  virtual void AddLine(const CString& text, BOOL newLine);
  virtual void ClearLog();
  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  const std::vector<CString>& GetLines() const { return m_lines; }
  BOOL IsSpinnerShown() const { return m_spinner; }
  void SetSpinnerShown(BOOL shown) { m_spinner = shown; }
  BOOL IsVisible() const { return m_visible; }
  virtual void Show(BOOL show) { m_visible = show; }
  // Writes the lines that are not written yet to the stream, and hands the
  // stream's buffer on.
  void Flush();
  // Writes every line, each ended by CR LF, to the project path with its
  // last three characters replaced by "log"; nothing without lines.
  // FALSE when the file could not be written.
  BOOL SaveLog(const CString& projectPath) const;
  static CString LogPathOf(const CString& projectPath);

 private:
  // Writes the finished lines; the stream's buffer is handed on at once to
  // a terminal, else at most every tenth of a second (a compile of
  // thousands of lines is not one write each to a pipe or a file).
  void Echo();

  std::FILE* m_echo;
  std::vector<CString> m_lines;
  size_t m_echoed = 0;
  int m_terminal = -1;  // whether the stream is a terminal; -1 not asked yet
  std::chrono::steady_clock::time_point m_handedOn{};
  int m_frameLength = 0;  // length of the spinner frame that ends the last line
  BOOL m_spinner = FALSE;
  BOOL m_visible = FALSE;
};

}  // namespace qv::compile
