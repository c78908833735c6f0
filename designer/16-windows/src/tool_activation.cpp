// The activation tool: the program's windows coming to the front and
// leaving it, as the toolkit tells it where it can and the window manager
// otherwise (a popup menu of the program takes the toolkit's activation
// from its window); back at the front on a rich page, the page's view
// shows its container's selection in the grid once the pause is over.
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <memory>

#include "frametools.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvshell/reactivation.h"
#include "qvuiwx/desktop.h"
#include "qvwindows/pageviewwindow.h"

namespace qv::windows {

void CMainFrame::OnActivateApp(wxActivateEvent& event) {
  event.Skip();
  SetAppActive(event.GetActive());
}

bool CMainFrame::AnyWindowActive() {
  // The window manager's active window says (a popup menu of the program
  // takes the toolkit's activation from its window, not the manager's);
  // without a manager that says, the program counts as active.
  const unsigned long active = qvuiwx::ActiveDesktopWindow();
  if (active == 0) return true;
  for (wxWindow* window : wxTopLevelWindows)
    if (qvuiwx::DisplayWindowId(window) == active) return true;
  return false;
}

void CMainFrame::OnWindowActivate(wxActivateEvent& event) {
  event.Skip();
  if (event.GetActive()) {
    m_leftCheckTimer.Stop();
    SetAppActive(true);
  } else {
    m_leftCheckTimer.StartOnce(200);
  }
}

void CMainFrame::CheckAppLeft() {
  SetAppActive(AnyWindowActive());
  // While none of the program's windows is the toolkit's active one (a
  // popup menu is open, or another program is about to take the front)
  // the look is taken again.
  if (!m_appActive) return;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top && top->IsActive()) return;
  m_leftCheckTimer.StartOnce(200);
}

void CMainFrame::SetAppActive(bool active) {
  if (active == m_appActive) return;
  m_appActive = active;
  bool richPageLoaded = false;
  if (CPageViewWindow* window = ActivePageView())
    if (CPageView* view = window->View())
      if (CRichPageSession* rich = view->GetRichPage())
        richPageLoaded = window->Page() && window->Page()->IsFlashPage() && !rich->Watching();
  m_reactivation->OnActivateApp(active, richPageLoaded);
}

class CMainFrame::CActivationTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    // Back at the front on a rich page: the page's view shows its
    // container's selection in the grid once the pause is over.
    f.m_reactivation =
        std::make_unique<qv::shell::CReactivationPause>(f.m_shell.RichPageState(), f.m_reactivationTimer, [&f] {
          const wxWeakRef<CMainFrame> alive(&f);
          f.CallAfter([alive] {
            if (!alive) return;
            if (CPageViewWindow* window = alive->ActivePageView())
              if (CPageView* view = window->View())
                if (CRichPageSession* rich = view->GetRichPage()) rich->RefreshGridFromSelection();
          });
        });
    f.m_reactivationWxTimer.SetOwner(&f, qv::shell::CReactivationPause::kTimerId);
    f.Bind(
        wxEVT_TIMER, [&f](wxTimerEvent&) { f.m_reactivation->OnTimer(); }, qv::shell::CReactivationPause::kTimerId);
    f.m_leftCheckTimer.SetOwner(&f);
    f.Bind(
        wxEVT_TIMER, [&f](wxTimerEvent&) { f.CheckAppLeft(); }, f.m_leftCheckTimer.GetId());
    if (wxTheApp) {
      wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CMainFrame::OnActivateApp, &f);
      // Every window's activation the windows leave unhandled ends at the
      // application.
      wxTheApp->Bind(wxEVT_ACTIVATE, &CMainFrame::OnWindowActivate, &f);
    }
  }
  void Uninstall() override {
    if (wxTheApp) {
      wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CMainFrame::OnActivateApp, &m_frame);
      wxTheApp->Unbind(wxEVT_ACTIVATE, &CMainFrame::OnWindowActivate, &m_frame);
    }
    m_frame.m_leftCheckTimer.Stop();
    m_frame.m_reactivationWxTimer.Stop();
  }
};

void CMainFrame::AddActivationTool() { m_tools->Add(std::make_unique<CActivationTool>(*this)); }

}  // namespace qv::windows
