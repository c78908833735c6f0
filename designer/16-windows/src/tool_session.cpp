// The session tool: File > Exit and the File menu's recent projects are
// its actions; the shell opens the projects and closes the program.
#include <vector>

#include "frametools.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::CSessionTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return SessionActions(); }
  void Install() override {}
};

void CMainFrame::AddSessionTool() { m_tools->Add(std::make_unique<CSessionTool>(*this)); }

}  // namespace qv::windows
