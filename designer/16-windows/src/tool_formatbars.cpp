// The format bars tool: the format bar's buttons (Apply Color, Bold,
// Italics, Underline) and the Kelvo Graphics font bar's are its actions;
// the page views and the font bar carry them out.
#include <vector>

#include "frametools.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::CFormatBarsTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return FormatActions(); }
  void Install() override {}
};

void CMainFrame::AddFormatBarsTool() { m_tools->Add(std::make_unique<CFormatBarsTool>(*this)); }

}  // namespace qv::windows
