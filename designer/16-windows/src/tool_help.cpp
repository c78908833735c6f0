// The help tool: the Help menu (the help's topic and contents, About Device
// Database..., About Quorvel..., What's New, the web site) and the shell's
// help pages no menu carries (the design centre, the release notes) are its
// actions; the shell shows the help, and Help Contents on a page asks the
// tool for the topic of the selected object.
#include <optional>
#include <vector>

#include "frametools.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvshell/shell.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::CHelpTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return HelpActions(); }
  void Install() override {
    CMainFrame& f = m_frame;
    // Help Contents on a page: the topic of the selected object.
    f.m_shell.SetSelectionHelpIdSource([&f]() -> std::optional<int> {
      CPageViewWindow* view = f.ActivePageView();
      if (!view || !view->View()) return std::nullopt;
      // A rich page's control: the topic the control library gives its type.
      if (CRichPageSession* rich = view->View()->GetRichPage())
        return rich->ContainerHelpId([&f](const CString& type) -> std::optional<int> {
          for (const ControlHelpIDs& entry : f.m_shell.GetControlHelpTable())
            if (entry.strControlName == type) return entry.nHelpId;
          return std::nullopt;
        });
      return view->View()->GetSelectionHelpId();
    });
  }
  void Uninstall() override { m_frame.m_shell.SetSelectionHelpIdSource({}); }
};

void CMainFrame::AddHelpTool() { m_tools->Add(std::make_unique<CHelpTool>(*this)); }

}  // namespace qv::windows
