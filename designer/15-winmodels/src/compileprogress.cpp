/*
 * Feeds a running compile's progress, log and questions to the program's windows. The model turns
 * progress states into text and bar positions and then refreshes, while its pump hands a cancel
 * request back to the caller. The log repeats its lines in an output list, and the host answers
 * from the shell, the frame's windows and the document.
 */
#include "qvwinmodels/compileprogress.h"

#include <algorithm>

#include "qvapp/app.h"
#include "qvcompile/runas.h"
#include "qvcore/codec.h"
#include "qvdocument/prjdoc.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/outputlist.h"

namespace qv::windows {

// A negative item count is taken as 0; 4 items give a range of 12, which holds until the first
// Take sets 100.
CCompileProgressModel::CCompileProgressModel(int pageItems) : m_range(3 * std::max(0, pageItems)) {}

// Only fills the fields; the callers refresh afterwards, once everything they change is in place.
void CCompileProgressModel::Take(const qv::ProgressState& s) {
  // The names come in the program's code page.
  auto text = [](const std::string& ansi) { return AnsiToUtf8(ansi); };
  // The page wins over the title, and the title over the project name; only a page gets the
  // prefix.
  m_text = s.page.empty() ? text(s.title.empty() ? s.project : s.title) : "Compiling page " + text(s.page);
  m_detail = text(s.control);
  m_range = 100;
  // Keeps the bar inside the range set above: 130 becomes 100 and -5 becomes 0.
  m_position = std::clamp(s.projectBar, 0, 100);
  m_pageBar = std::clamp(s.pageBar, 0, 100);
  m_pagesBegun = s.pagesBegun;
}

void CCompileProgressModel::Opened(const qv::ProgressState& s) {
  // The conversion's progress can be cancelled.
  m_cancelEnabled = true;
  Take(s);
  Refresh();
}

void CCompileProgressModel::PageBegun(const qv::ProgressState& s) {
  Take(s);
  Refresh();
}

void CCompileProgressModel::Changed(const qv::ProgressState& s) {
  Take(s);
  Refresh();
}

bool CCompileProgressModel::Pump(const qv::ProgressState&) {
  // Runs before the flag is read, so a cancel requested during the callback is returned by this
  // same call.
  if (m_pump) m_pump();
  return m_cancelRequested;
}

void CCompileProgressModel::Closed(const qv::ProgressState& s, int) {
  Take(s);
  // Switched off before the refresh, so the closing display already has cancel disabled.
  m_cancelEnabled = false;
  Refresh();
}

void CFrameCompileLog::AddLine(const CString& text, BOOL newLine) {
  CCompileLogWindow::AddLine(text, newLine);
  // The spinner state is copied before the line goes in, so the output list has the log's current
  // state when it adds the line.
  m_output.SetSpinnerShown(IsSpinnerShown());
  m_output.AddLine(text, newLine);
}

void CFrameCompileLog::ClearLog() {
  CCompileLogWindow::ClearLog();
  m_output.ClearLog();
}

void CFrameCompileLog::Show(BOOL show) {
  CCompileLogWindow::Show(show);
  if (m_show) m_show(show);
}

BOOL CWindowCompileHost::IsConfigToolMode() const { return m_shell.App().IsWizardMode(); }
BOOL CWindowCompileHost::IsControlKeyDown() const { return m_windows.IsControlKeyDown() ? TRUE : FALSE; }
BOOL CWindowCompileHost::IsRightControlKeyDown() const { return m_windows.IsRightControlKeyDown() ? TRUE : FALSE; }
void CWindowCompileHost::ShowFirmwareNotice(const CString& section, const CString& message) {
  m_windows.ShowFirmwareNotice(section, message);
}
CString CWindowCompileHost::GetTemplatesFolder() const { return m_shell.GetTemplatesFolder(); }
CString CWindowCompileHost::GetDatabaseFolder() const { return m_shell.GetMakerDatabasePath(); }
CString CWindowCompileHost::GetBuiltInImagesFolder() const { return m_shell.GetBuiltInImagesFolder(); }
void CWindowCompileHost::UploadProject(CPrjDoc& document) { document.UploadProject(1); }
CString CWindowCompileHost::GetControlsFolder(const CPrjDoc& project, int which) const {
  (void)project;  // the shell's control library serves every project of the program
  return m_shell.GetControlLibraryFolder(which);
}
std::time_t CWindowCompileHost::GetCompileTime() const { return m_shell.GetCompileTime(); }
bool CWindowCompileHost::RuntimeOptions(std::vector<std::string>& options, CString& error) const {
  return qv::compile::RuntimeDiscoveryOptions(m_shell.GetIniFilePath(), options, error);
}
void CWindowCompileHost::NotifyConfigTool(CPrjDoc& document, int messageIndex, int group) {
  // Index 0 means there is no message for the tool; other values are passed on with their group.
  if (messageIndex != 0) qv::automation::NotifyToolOfCompileLine(document, messageIndex, group);
}

CString CWindowCompileHost::CheckOutputWritable(const CString& projectPath, const CString& outputPath) const {
  return CQuorvelShell::CheckOutputWritable(projectPath, outputPath);
}

}  // namespace qv::windows
