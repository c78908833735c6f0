// The windows and bars tool: the shell's Reset Default Layout and its
// hiding and showing of every bar (the configuration tool's) reach the
// frame's panes; a pane closed keeps its docked size for when it comes
// back, and a narrower or wider frame lays its tool bars out again.
#include <wx/aui/framemanager.h>

#include "frametools.h"
#include "qvshell/shell.h"

namespace qv::windows {

class CMainFrame::CWindowsAndBarsTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    f.m_shell.SetDefaultLayoutHandler([&f] { f.ResetDefaultLayout(); });
    f.m_shell.SetAllBarsHandler([&f](bool show) {
      if (show)
        f.RestoreAllBars();
      else
        f.HideAllBars();
    });
    f.Bind(wxEVT_AUI_PANE_CLOSE, [&f](wxAuiManagerEvent& event) {
      if (wxAuiPaneInfo* pane = event.GetPane()) f.KeepDockedSize(*pane);
      event.Skip();
    });
    // The new width is laid out once the docking manager has seen it.
    f.Bind(wxEVT_SIZE, [&f](wxSizeEvent& e) {
      e.Skip();
      if (f.GetClientSize().x != f.m_toolBarWidth)
        f.CallAfter([&f] {
          if (f.GetClientSize().x != f.m_toolBarWidth) f.FitToolBars();
        });
    });
  }
  void Uninstall() override {
    m_frame.m_shell.SetDefaultLayoutHandler({});
    m_frame.m_shell.SetAllBarsHandler({});
  }
};

void CMainFrame::AddWindowsAndBarsTool() { m_tools->Add(std::make_unique<CWindowsAndBarsTool>(*this)); }

}  // namespace qv::windows
