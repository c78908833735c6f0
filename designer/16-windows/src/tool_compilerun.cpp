// The compile and run tool: Compile Project (F12), Run Project, Run As...
// and the project tree's Run Quiet Backup are its actions, and the arrow
// of the Run Project button drops the "Run Project" menu (Run As...) on a
// project of rich pages.
#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include <vector>

#include "frametools.h"
#include "qvdocument/prjdoc.h"
#include "qvshell/shell.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::CCompileAndRunTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return CompileAndRunActions(); }
  void Install() override { m_frame.Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CCompileAndRunTool::OnDropDown, this); }
  void Uninstall() override { m_frame.Unbind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CCompileAndRunTool::OnDropDown, this); }

 private:
  void OnDropDown(wxAuiToolBarEvent& event) {
    auto* bar = dynamic_cast<wxAuiToolBar*>(event.GetEventObject());
    if (!bar || !event.IsDropDownClicked() || event.GetId() != ToWxId(cmd::kRunAs)) {
      event.Skip();
      return;
    }
    ShowRunMenu(*bar);
  }
  // "Run As..." for a project of rich pages, nothing for any other.
  void ShowRunMenu(wxAuiToolBar& bar) {
    CMainFrame& f = m_frame;
    const CPrjDoc* document = f.m_shell.GetActiveDocument();
    if (!document || !document->IsKelvoGraphicsProject()) return;
    wxMenu menu;
    f.AppendCommandEntries(menu, ContextMenu("Run Project").entries);
    f.UpdateCommandItems(menu);
    const wxRect tool = bar.GetToolRect(ToWxId(cmd::kRunAs));
    if (bar.GetPopupMenuSelectionFromUser(menu, tool.GetBottomLeft()) == ToWxId(cmd::kRunAsDialog))
      f.RunCommand(static_cast<int>(cmd::kRunAsDialog));
  }
};

void CMainFrame::AddCompileAndRunTool() { m_tools->Add(std::make_unique<CCompileAndRunTool>(*this)); }

}  // namespace qv::windows
