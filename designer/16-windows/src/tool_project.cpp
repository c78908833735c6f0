// The project tool: the File menu's projects (new, open, close, save,
// their archives, documents and imports), the Project menu's new pages and
// page templates, its properties, joins, caches, memory and remap files,
// and the hard-key manager are its actions; the projects are saved on its
// timer when the settings ask for it, and the shell opens a page's view
// through it.
#include <wx/timer.h>

#include <memory>
#include <vector>

#include "frametools.h"
#include "qvshell/appsettings.h"
#include "qvshell/shell.h"
#include "qvwinmodels/framecommands.h"

namespace qv::windows {

void CMainFrame::OnAutoSave(wxTimerEvent&) {
  const CAppSettings* settings = m_shell.GetAppSettings();
  const bool on = settings && settings->GetSettingValues().m_bAutoSave != 0;
  if (!m_ticker.Tick(m_shell.GetAutoSavePeriod(), on)) return;
  // The PNG warning stays quiet while projects are saved automatically.
  const int previous = m_shell.GetPngWarningFlag(0);
  m_shell.SetPngWarningFlag(1, 0);
  m_shell.AutoSaveProjects();
  m_shell.SetPngWarningFlag(previous, 0);
}

class CMainFrame::CProjectTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return ProjectActions(); }
  void Install() override {
    CMainFrame& f = m_frame;
    f.m_autoSaveTimer.SetOwner(&f);
    f.Bind(wxEVT_TIMER, &CMainFrame::OnAutoSave, &f, f.m_autoSaveTimer.GetId());
    f.m_autoSaveTimer.Start(60000);
    f.m_shell.SetPageViewOpener([&f](CPrjDoc& project, CPrjItem& page) { f.ShowPage(project, page); });
  }
  void Uninstall() override {
    m_frame.m_autoSaveTimer.Stop();
    m_frame.m_shell.SetPageViewOpener({});
  }
};

void CMainFrame::AddProjectTool() { m_tools->Add(std::make_unique<CProjectTool>(*this)); }

}  // namespace qv::windows
