#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

#include "qvapp/app.h"
#include "qvsettings/registry.h"
#include "qvshell/shell.h"
#include "qvui/wxhost.h"
#include "qvwindows/dialogs.h"
#include "qvwindows/mainframe.h"

namespace qv::windows {

namespace {
bool g_started = false;
}

bool EnsureWxApplication(int argc, char** argv) {
  if (g_started) return true;
  if (!CQuorvelShell::HasDisplay()) return false;
  // The program's own command line stays the shell's: wx sees only the
  // program name.
  static char fallback[] = "quorvel";
  static char* args[2] = {nullptr, nullptr};
  args[0] = argc > 0 && argv && argv[0] ? argv[0] : fallback;
  int count = 1;
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(count, args)) return false;
  wxTheApp->SetAppName("Quorvel");
  // A failed check of the toolkit is reported, never shown as a box that
  // waits for someone.
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    std::fprintf(stderr, "wx check failed: %s:%d %s: %s %s\n", file.utf8_str().data(), line, func.utf8_str().data(),
                 cond.utf8_str().data(), msg.utf8_str().data());
  });
  wxInitAllImageHandlers();
  LoadDialogResources();
  g_started = true;
  return true;
}

struct CMainFrameHost::State {
  CWinAppProfile profile{"Quorvel"};
  std::unique_ptr<qvui::CWxQueuePump> pump;
  qv::ui::MessageBoxPresenter previousBoxes;
  bool started = false;
};

CMainFrameHost::CMainFrameHost(CQuorvelShell& shell, int argc, char** argv)
    : m_shell(shell), m_argc(argc), m_argv(argv), m_state(std::make_unique<State>()) {
  m_state->profile.SetRegistryKey("Norvane");
}

CMainFrameHost::~CMainFrameHost() {
  if (m_frame) m_frame->Destroy();
  m_state->pump.reset();
  if (m_state->started) qv::ui::SetMessageBoxPresenter(m_state->previousBoxes);
}

BOOL CMainFrameHost::CreateMainFrame() {
  if (!EnsureWxApplication(m_argc, m_argv)) return FALSE;
  m_state->started = true;
  m_state->pump = std::make_unique<qvui::CWxQueuePump>();
  {
    // The splash stays while the frame is built.
    CSplash splash(m_shell);
    splash.SetStatusText("Preparing the main window...");
    m_frame = new CMainFrame(m_shell, m_state->profile);
    m_frame->LoadBarLayout();
    m_frame->Show();
  }
  m_state->previousBoxes = qvui::InstallWxMessageBoxes(m_frame);
  // The frame goes with the loop: the host no longer destroys it.
  m_frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == m_frame) m_frame = nullptr;
    e.Skip();
  });
  return TRUE;
}

int CMainFrameHost::RunMessageLoop() {
  if (!wxTheApp) return 1;
  return wxTheApp->OnRun();
}

}  // namespace qv::windows
