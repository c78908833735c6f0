// The options tool: the Options menu's Morvisk, Application..., Project
// Defaults... and Object Defaults... are its actions; the frame's windows
// show the dialogs.
#include <vector>

#include "frametools.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::COptionsTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return OptionsActions(); }
  void Install() override {}
};

void CMainFrame::AddOptionsTool() { m_tools->Add(std::make_unique<COptionsTool>(*this)); }

}  // namespace qv::windows
