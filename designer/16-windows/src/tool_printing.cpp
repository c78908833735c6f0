// The printing tool: the File menu's Print..., Print Preview and Print All
// pages and the page view's Print Setup... and Print to File... are its
// actions; the page views and the project print.
#include <vector>

#include "frametools.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::CPrintingTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return PrintingActions(); }
  void Install() override {}
};

void CMainFrame::AddPrintingTool() { m_tools->Add(std::make_unique<CPrintingTool>(*this)); }

}  // namespace qv::windows
