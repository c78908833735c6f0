// The help tool: the Help menu (the help's topic and contents, About Device
// Database..., About Quorvel..., What's New, the web site) and the shell's
// help pages no menu carries (the design centre, the release notes) are its
// actions; the shell shows the help.
#include <vector>

#include "frametools.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::CHelpTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return HelpActions(); }
  void Install() override {}
};

void CMainFrame::AddHelpTool() { m_tools->Add(std::make_unique<CHelpTool>(*this)); }

}  // namespace qv::windows
