// The upload tool: the File menu's Upload Project..., the Project Tools
// bar's Upload Project and the upload program ("Kestro...") are its
// actions; the shell and the projects do the upload.
#include <vector>

#include "frametools.h"

namespace qv::windows {

class CMainFrame::CUploadTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return UploadActions(); }
  void Install() override {}
};

void CMainFrame::AddUploadTool() { m_tools->Add(std::make_unique<CUploadTool>(*this)); }

}  // namespace qv::windows
