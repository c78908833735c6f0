// A compile started from the program's windows: its progress window
// without the window, the compile log shown in the frame's message log,
// and what the compile asks of the program around it.
//
// The progress window opens as the compile command opens it ("Progress",
// "Prepare Compile project...", a range of three steps per page item, its
// Cancel button disabled and reading "Cant cancel"); once the conversion
// reports its own progress the window shows the project and page bars and
// the page and control being compiled, and Cancel works: the next time the
// conversion asks, it hears that the designer cancelled.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvprogress/progress.h"

class CQuorvelShell;

namespace qv::windows {

class COutputListModel;
class IFrameWindows;

class CCompileProgressModel : public qv::IProgressView {
 public:
  static constexpr const char* kTitle = "Progress";
  static constexpr const char* kPrepareText = "Prepare Compile project...";
  static constexpr const char* kCantCancel = "Cant cancel";
  static constexpr const char* kCancel = "Cancel";

  // The project's page items give the first range (3 steps each).
  explicit CCompileProgressModel(int pageItems);

  const std::string& GetText() const { return m_text; }
  const std::string& GetDetail() const { return m_detail; }
  int GetRange() const { return m_range; }
  int GetPosition() const { return m_position; }
  // The page bar (0..100; -1 while the conversion has not begun).
  int GetPageBar() const { return m_pageBar; }
  bool IsCancelEnabled() const { return m_cancelEnabled; }
  const char* GetCancelText() const { return m_cancelEnabled ? kCancel : kCantCancel; }
  int GetPagesBegun() const { return m_pagesBegun; }
  // The designer pressed Cancel (heard at the next pump).
  void RequestCancel() {
    if (m_cancelEnabled) m_cancelRequested = true;
  }
  bool IsCancelRequested() const { return m_cancelRequested; }

  // The window: called after every change, and to let waiting events run
  // while the compile pumps.
  void SetRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }
  void SetEventPump(std::function<void()> pump) { m_pump = std::move(pump); }

  // qv::IProgressView (the conversion's progress).
  void Opened(const qv::ProgressState& s) override;
  void PageBegun(const qv::ProgressState& s) override;
  void Changed(const qv::ProgressState& s) override;
  bool Pump(const qv::ProgressState& s) override;
  void Closed(const qv::ProgressState& s, int result) override;

 private:
  void Take(const qv::ProgressState& s);
  void Refresh() {
    if (m_refresh) m_refresh();
  }
  std::string m_text{kPrepareText};
  std::string m_detail;
  int m_range;
  int m_position = 0;
  int m_pageBar = -1;
  int m_pagesBegun = 0;
  bool m_cancelEnabled = false;
  bool m_cancelRequested = false;
  std::function<void()> m_refresh;
  std::function<void()> m_pump;
};

// The compile log as the frame's message log shows it: every line the
// compile writes goes there at once; Show shows or hides the log's pane.
class CFrameCompileLog : public qv::compile::CCompileLogWindow {
 public:
  CFrameCompileLog(COutputListModel& output, std::function<void(BOOL)> show)
      : m_output(output), m_show(std::move(show)) {}
  void AddLine(const CString& text, BOOL newLine) override;
  void ClearLog() override;
  void Show(BOOL show) override;

 private:
  COutputListModel& m_output;
  std::function<void(BOOL)> m_show;
};

// What a compile from the windows finds around it: the program's folders,
// the keys held, the firmware notices and the upload of the project.
class CWindowCompileHost : public qv::compile::ICompileHost {
 public:
  CWindowCompileHost(CQuorvelShell& shell, IFrameWindows& windows) : m_shell(shell), m_windows(windows) {}
  BOOL IsConfigToolMode() const override;
  BOOL IsControlKeyDown() const override;
  BOOL IsRightControlKeyDown() const override;
  void ShowFirmwareNotice(const CString& section, const CString& message) override;
  CString GetTemplatesFolder() const override;
  CString GetDatabaseFolder() const override;
  CString GetBuiltInImagesFolder() const override;
  void UploadProject(CPrjDoc& document) override;
  CString CheckOutputWritable(const CString& projectPath, const CString& outputPath) const override;
  CString GetControlsFolder(const CPrjDoc& project, int which) const override;
  // The shell's compile time.
  std::time_t GetCompileTime() const override;
  // The runtime's options of the program's settings ([RunAs] of its INI).
  bool RuntimeOptions(std::vector<std::string>& options, CString& error) const override;
  // The lines go to the tool as the compile writes them; its end is told
  // by the compile command once the compile has returned.
  void NotifyConfigTool(CPrjDoc& document, int messageIndex, int group) override;

 private:
  CQuorvelShell& m_shell;
  IFrameWindows& m_windows;
};

}  // namespace qv::windows
