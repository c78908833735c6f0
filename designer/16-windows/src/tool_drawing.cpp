// The drawing tool: the Objects Drawing bar's tools, the Click Assign bar's
// tools and Edit > Click Assign > Off are its actions; the page views draw
// and assign.
#include <vector>

#include "frametools.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::CDrawingTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return DrawingActions(); }
  void Install() override {}
};

void CMainFrame::AddDrawingTool() { m_tools->Add(std::make_unique<CDrawingTool>(*this)); }

}  // namespace qv::windows
