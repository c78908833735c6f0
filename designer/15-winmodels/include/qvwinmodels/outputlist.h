// The lines of the message log ("Message Log", the compile output list of
// the main frame) without a window: adding, continuing and inserting lines
// with the progress spinner's rules, saving the log beside a project,
// copying a selection, and reading a line back when the user double-clicks
// it. A line's meaning is carried by its text alone; the markers below are
// written by the compile and the other commands and must stay exactly as
// they are.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvshell/seams.h"

namespace qv::windows {

class COutputListModel {
 public:
  static constexpr const char* kOutputMarker = "    [ output ]: ";
  static constexpr const char* kWarningMarker = "   [ warning ]: ";
  static constexpr const char* kErrorMarker = "   [ error ]: ";
  static constexpr const char* kObjectMarker = "                    Page Name";
  static constexpr const char* kExportMarker = "[Export Devices]";
  static constexpr const char* kCompileHeader = "---------- Compiling for ";

  // With newLine the text is a line of its own; without, it continues the
  // last line. A spinner frame (a blank and one of "|/-\") at the end of
  // the last line gives way to the next frame while the spinner is shown.
  void AddLine(const CString& text, BOOL newLine);
  // Index below 0: nothing; above the line count: appended; otherwise the
  // line at the index becomes the text.
  void InsertLine(int index, const CString& text);
  void ClearLog();
  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  const std::vector<CString>& GetLines() const { return m_lines; }
  BOOL IsSpinnerShown() const { return m_spinner; }
  void SetSpinnerShown(BOOL shown) { m_spinner = shown; }
  // Writes every line followed by "\n" to the project path with its last
  // three characters replaced by "log"; nothing without lines. FALSE when
  // the file could not be written (the caller stays silent about it).
  BOOL SaveLog(const CString& projectPath) const;
  // The text the copy command puts on the clipboard: the selected lines in
  // ascending order, each followed by "\r\n"; empty without a selection.
  CString CopyText(std::vector<int> selected) const;
  // Whether the Help entry is offered for the line.
  static bool IsHelpLine(const CString& line);
  // Called after every change (the window refreshes itself).
  void SetChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }

 private:
  void Changed() {
    if (m_listener) m_listener();
  }
  std::vector<CString> m_lines;
  BOOL m_spinner = FALSE;
  bool m_lastWasFrame = false;  // the last text added was a spinner frame
  std::function<void()> m_listener;
};

// What a double click on a line asks for.
struct OutputLineAction {
  enum Kind {
    kNothing,
    kShowFile,         // show the file (path) in the file manager
    kSelectObject,     // select a Kelvo Graphics object: page, object, id, control type
    kSelectInProject,  // the same in the project named by title
    kOpenPage,         // open the page named by page
  };
  Kind kind = kNothing;
  CString path;
  CString page;
  CString object;
  CString id;
  CString controlType;
  CString projectTitle;
};

// Reads a line back (the steps of the double click): isKelvoProject is the
// active document's Kelvo Graphics flag.
OutputLineAction ParseOutputLine(const CString& line, bool isKelvoProject);
// The project path the compile header (the first line) names; empty when a
// marker is missing.
CString CompiledProjectPath(const std::vector<CString>& lines);

// The message log as the application shell's output window.
class COutputWindowAdapter : public qv::shell::IOutputWindow {
 public:
  COutputWindowAdapter(COutputListModel& model, std::function<void(BOOL)> show, std::function<BOOL()> visible)
      : m_model(model), m_show(std::move(show)), m_visible(std::move(visible)) {}
  void Show(BOOL show) override { m_show(show); }
  BOOL IsVisible() const override { return m_visible(); }
  void AddLine(const CString& line) override { m_model.AddLine(line, TRUE); }
  const std::vector<CString>& GetLines() const override { return m_model.GetLines(); }
  void Clear() override { m_model.ClearLog(); }

 private:
  COutputListModel& m_model;
  std::function<void(BOOL)> m_show;
  std::function<BOOL()> m_visible;
};

}  // namespace qv::windows
