// The session tool: File > Exit and the File menu's recent projects are
// its actions; the shell opens the projects and closes the program. The
// main window's close (its projects asked first) is here too.
#include <vector>

#include "frametools.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvwinmodels/framelogic.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::CSessionTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return SessionActions(); }
  void Install() override {}
};

void CMainFrame::AddSessionTool() { m_tools->Add(std::make_unique<CSessionTool>(*this)); }

bool CMainFrame::CloseProjects() {
  const bool closed = m_shell.CloseProjectsForExit() != FALSE;
  SyncProjects();
  return closed;
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (m_closing) return;
  // The window's Close is greyed while the configuration tool drives the
  // program and while the program is busy: closing it from the window
  // manager then does nothing.
  if (!m_programClose && event.CanVeto() && (m_shell.App().IsWizardMode() || IsBusy() || m_closeRefused)) {
    event.Veto();
    return;
  }
  m_barLayoutAutosave = false;
  // The message log is put away first (into its dock when it floats): the
  // next start finds it there, not floating over or behind the main window.
  ShowPane("MessageLog", false);
  if (!CloseProjects() && event.CanVeto()) {
    // Cancel (or a save that failed) keeps everything open.
    event.Veto();
    return;
  }
  m_closing = true;
  m_autoSaveTimer.Stop();
  m_openPageStepTimer.Stop();
  m_openPageSteps.clear();
  SaveBarLayout();
  m_shell.SaveMainWindowState();
  // The tool that drives the program hears that it closes.
  if (CConfigToolLink* tool = m_shell.App().GetDrivingTool()) tool->NotifyCloseApp();
  Destroy();
}

}  // namespace qv::windows
