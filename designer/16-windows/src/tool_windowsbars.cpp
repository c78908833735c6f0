// The windows and bars tool: the shell's Reset Default Layout and its
// hiding and showing of every bar (the configuration tool's) reach the
// frame's panes; a pane closed keeps its docked size for when it comes
// back, and a narrower or wider frame lays its tool bars out again. The
// projects read the frame's client area, the docked bars' width and the
// status bar, and hold back the window manager's close, through it.
#include <wx/aui/framemanager.h>
#include <wx/statusbr.h>

#include "frametools.h"
#include "wxtext.h"
#include "qvshell/shell.h"

namespace qv::windows {

class CMainFrame::CWindowsAndBarsTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    f.m_shell.SetDefaultLayoutHandler([&f] { f.ResetDefaultLayout(); });
    qv::document::WindowServices& services = Services();
    services.mainClientRect = [&f]() {
      const wxRect client = f.GetClientRect();
      return CRect(client.GetLeft(), client.GetTop(), client.GetRight() + 1, client.GetBottom() + 1);
    };
    // The width the docked and shown workspace and property bars take.
    services.dockedBarsWidth = [&f]() {
      int width = 0;
      for (const char* name : {"Workspace", "PropertyGrid"})
        if (const wxAuiPaneInfo& pane = f.m_aui.GetPane(name);
            pane.IsOk() && pane.IsShown() && pane.IsDocked() && pane.window)
          width += pane.window->GetSize().GetWidth();
      return width;
    };
    // A control update runs: the window manager's close does nothing.
    services.enableFrameClose = [&f](bool on) { f.m_closeRefused = !on; };
    services.showStatusText = [&f](const CString& text, int pane) {
      if (f.GetStatusBar() && pane >= 0 && pane < f.GetStatusBar()->GetFieldsCount()) f.SetStatusText(U(text), pane);
    };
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
    qv::document::WindowServices& services = Services();
    services.mainClientRect = {};
    services.dockedBarsWidth = {};
    services.enableFrameClose = {};
    services.showStatusText = {};
    m_frame.m_shell.SetDefaultLayoutHandler({});
    m_frame.m_shell.SetAllBarsHandler({});
  }
};

void CMainFrame::AddWindowsAndBarsTool() { m_tools->Add(std::make_unique<CWindowsAndBarsTool>(*this)); }

}  // namespace qv::windows
