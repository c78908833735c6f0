// The message layer tool: the frame is the main window of the message
// layer. The program's own close, a later start's files, the steps of work
// on a project's pages one at a time, the page-opening timer, the memory
// check and the logic wizard's messages come to it there (the wizard's
// dialogs report to this window).
#include <map>

#include "frametools.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/projectops.h"
#include "qvui/messages.h"
#include "qvui/window.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/framelogic.h"
#include "qvpageview/pageview.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwinmodels/wizardlink.h"
#include "qvwizardgui/wxviews.h"

#include <wx/weakref.h>

namespace qv::windows {

namespace {

constexpr const char* kFrameClass = "QuorvelMainFrame";
constexpr UINT kWmClose = 0x0010;
constexpr UINT kMsgOpenPageCheck = 32247, kMsgActivatePageView = 32248, kMsgBringToFront = 32249;
// The shell's page-opening timer on the frame's window.
constexpr UINT_PTR kPageOpenTimer = 1125;
constexpr UINT kMsgMemoryCheck = 32250, kMsgActivateTop = 32252, kMsgMoveCursor = 33319;

std::map<HWND, CMainFrame*>& Frames() {
  static std::map<HWND, CMainFrame*> frames;
  return frames;
}

}  // namespace

LRESULT CMainFrame::FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto it = Frames().find(hwnd);
  if (it == Frames().end()) return qvui::DefWindowProc(hwnd, message, wParam, lParam);
  CMainFrame* frame = it->second;
  switch (message) {
    case kWmClose:
      // The program's own close (File > Exit, the configuration tool, a
      // command-line action) is never held back.
      frame->m_programClose = true;
      frame->Close();
      frame->m_programClose = false;
      return 0;
    case kMsgBringToFront:
    case kMsgActivateTop: frame->Raise(); return 1;
    case CQuorvelShell::kMsgCopyData:
      // Later starts of the program: each brings this window up and opens
      // the project or archive it names (other texts are ignored).
      for (const CString& text : frame->m_shell.TakeHandedOverFiles()) {
        frame->Iconize(false);
        frame->Raise();
        if (const auto path = ProjectPathFromCopyData(text.GetString(), static_cast<size_t>(text.GetLength())))
          frame->m_shell.OpenProjectFile(*path);
      }
      return 0;
    case kMsgOpenPageCheck: frame->m_shell.CheckOpenPages(static_cast<int>(wParam)); return 1;
    case qv::document::kWmCommand:
      // The steps of work on a project's pages one at a time go to the
      // active project.
      if (wParam < qv::document::kCmdUpdatePageLoaded || wParam > qv::document::kCmdThemeSwitchOpenPage)
        return qvui::DefWindowProc(hwnd, message, wParam, lParam);
      frame->m_openPageSteps.emplace_back(static_cast<UINT>(wParam), lParam);
      if (!frame->m_openPageStepTimer.IsRunning()) frame->m_openPageStepTimer.StartOnce(1);
      return 0;
    case qvui::WM_TIMER:
      if (qv::document::RouteOpenPageTimer(frame->m_shell.App(), static_cast<UINT_PTR>(wParam))) return 0;
      if (wParam != kPageOpenTimer) return qvui::DefWindowProc(hwnd, message, wParam, lParam);
      // The pages that loaded leave the tree's queue; the tree then takes
      // its next step.
      if (frame->m_workspace) {
        frame->m_workspace->ProjectModel().RemoveLoadedFromOpenQueue();
        const wxWeakRef<CMainFrame> alive(frame);
        frame->CallAfter([alive] {
          if (alive && alive->m_workspace)
            alive->m_workspace->ProjectModel().RunCommand(CPrjTreeModel::kCmdOpenNextQueuedPage);
        });
      }
      return 0;
    case kMsgMemoryCheck: frame->m_shell.OnMemoryCheck(static_cast<int>(wParam)); return 0;
    case kMsgActivatePageView: return frame->OnActivatePageView(reinterpret_cast<CPrjItem*>(wParam));
    case kMsgMoveCursor: {
      // The cursor goes to (x, y) of the screen.
      const wxPoint client = frame->ScreenToClient(wxPoint(static_cast<int>(wParam), static_cast<int>(lParam)));
      frame->WarpPointer(client.x, client.y);
      return 0;
    }
    default: {
      LRESULT result = 0;
      if (frame->m_wizard && frame->m_wizard->HandleMessage(message, wParam, lParam, result)) return result;
      return qvui::DefWindowProc(hwnd, message, wParam, lParam);
    }
  }
}

class CMainFrame::CMessageLayerTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    static const bool registered = qvui::RegisterClass(kFrameClass, &CMainFrame::FrameProc) != 0;
    (void)registered;
    f.m_hwnd = qvui::CreateWindow(kFrameClass, "Quorvel", 0, 0, 0, 0, 0, nullptr);
    if (f.m_hwnd) Frames()[f.m_hwnd] = &f;
    f.m_shell.App().SetMainWindow(f.m_hwnd);
    // Each step runs from a timer of its own (see m_openPageSteps).
    f.m_openPageStepTimer.SetOwner(&f);
    f.Bind(
        wxEVT_TIMER,
        [&f](wxTimerEvent&) {
          if (f.m_openPageSteps.empty()) return;
          const auto [command, page] = f.m_openPageSteps.front();
          f.m_openPageSteps.erase(f.m_openPageSteps.begin());
          if (!f.m_openPageSteps.empty()) f.m_openPageStepTimer.StartOnce(1);
          qv::document::RouteOpenPageCommand(f.m_shell.App(), command, page);
        },
        f.m_openPageStepTimer.GetId());
    // The logic wizard's dialogs report to this window.
    f.m_wizard = std::make_unique<CWizardLink>(f.m_shell);
    f.m_wizard->UseViewFactory(qvwizard::WxViewFactory());
    // Feedback the wizard applies goes to the first object selected on the
    // active page.
    f.m_wizard->SetFirstSelected([&f]() -> CDrawObj* {
      CPageViewWindow* view = f.ActivePageView();
      const std::vector<CDrawObj*> selected =
          view && view->View() ? view->View()->GetSelectedObjects() : std::vector<CDrawObj*>();
      return selected.empty() ? nullptr : selected.front();
    });
    f.m_wizard->SetActivePage([&f]() -> CPrjItem* {
      const int tab = f.m_pages ? f.m_pages->GetSelection() : wxNOT_FOUND;
      return tab >= 0 && static_cast<size_t>(tab) < f.m_tabPages.size() ? f.m_tabPages[static_cast<size_t>(tab)].second
                                                                        : nullptr;
    });
  }
  void Uninstall() override {
    CMainFrame& f = m_frame;
    f.m_openPageStepTimer.Stop();
    if (!f.m_hwnd) return;
    Frames().erase(f.m_hwnd);
    if (f.m_shell.App().GetMainWindow() == f.m_hwnd) f.m_shell.App().SetMainWindow(nullptr);
    qvui::DestroyWindow(f.m_hwnd);
    f.m_hwnd = nullptr;
  }
};

void CMainFrame::AddMessageLayerTool() { m_tools->Add(std::make_unique<CMessageLayerTool>(*this)); }

}  // namespace qv::windows
