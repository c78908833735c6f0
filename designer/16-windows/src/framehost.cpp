#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "qvapp/app.h"
#include "qvsettings/registry.h"
#include "qvshell/shell.h"
#include "qvuiwx/wxhost.h"
#include "qvwindows/windowdialogs.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/soundmanagerwindow.h"

namespace qv::windows {

namespace {
bool g_started = false;
}

namespace {

class DialogPlacementProfile : public qvui::IPlacementStore {
 public:
  explicit DialogPlacementProfile(CWinAppProfile& profile) : m_profile(profile) {}
  std::optional<qvui::DialogPlacement> Load(const std::string& name) override {
    std::vector<BYTE> bytes;
    if (!m_profile.GetProfileBinary("DialogPlaces", name.c_str(), bytes) || bytes.size() != 16) return std::nullopt;
    auto at = [&](size_t i) {
      std::uint32_t v = 0;
      for (size_t b = 0; b < 4; ++b) v |= static_cast<std::uint32_t>(bytes[i * 4 + b]) << (8 * b);
      return static_cast<int>(static_cast<std::int32_t>(v));
    };
    return qvui::DialogPlacement{at(0), at(1), at(2), at(3)};
  }
  void Save(const std::string& name, const qvui::DialogPlacement& p) override {
    std::vector<BYTE> bytes;
    for (int v : {p.x, p.y, p.width, p.height})
      for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(v) >> (8 * b)));
    m_profile.WriteProfileBinary("DialogPlaces", name.c_str(), bytes.data(), static_cast<UINT>(bytes.size()));
  }

 private:
  CWinAppProfile& m_profile;
};

}  // namespace

std::unique_ptr<qvui::IPlacementStore> MakeDialogPlacementStore(CWinAppProfile& profile) {
  return std::make_unique<DialogPlacementProfile>(profile);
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
  // Scroll bars stand beside the page canvas, the trees and the lists all
  // the time instead of showing only while the mouse scrolls over them
  // (unless the user's environment asks otherwise).
  setenv("GTK_OVERLAY_SCROLLING", "0", 0);
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(count, args)) return false;
  wxTheApp->SetAppName("Quorvel");
  // A failed check of the toolkit is reported, never shown as a box that
  // waits for someone.
  wxSetAssertHandler(
      [](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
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
  std::unique_ptr<qvui::IPlacementStore> placements;
  std::unique_ptr<qvui::CWxQueuePump> pump;
  qv::ui::MessageBoxPresenter previousBoxes;
  qv::ui::WaitCursorHooks previousCursor;
  bool started = false;
  // Sound previews (the sound manager, the resource tree, the sound
  // dialog) go to the system's sound device, through the shell's context.
  std::shared_ptr<CSoundPlayer> sounds;
};

CMainFrameHost::CMainFrameHost(CQuorvelShell& shell, int argc, char** argv)
    : m_shell(shell), m_argc(argc), m_argv(argv), m_state(std::make_unique<State>()) {
  m_state->profile.SetRegistryKey("Norvane");
}

CMainFrameHost::~CMainFrameHost() {
  if (m_frame) m_frame->Destroy();
  if (m_shell.GetProjectContext().soundPlayer == m_state->sounds) m_shell.GetProjectContext().soundPlayer.reset();
  qvui::SetPlacementStore(nullptr);
  m_state->pump.reset();
  if (m_state->started) {
    qv::ui::SetMessageBoxPresenter(m_state->previousBoxes);
    qv::ui::SetWaitCursorHooks(m_state->previousCursor);
  }
}

BOOL CMainFrameHost::CreateMainFrame(BOOL show) {
  if (!EnsureWxApplication(m_argc, m_argv)) return FALSE;
  m_state->started = true;
  m_state->sounds = MakeSystemSoundPlayer();
  m_shell.GetProjectContext().soundPlayer = m_state->sounds;
  m_state->pump = std::make_unique<qvui::CWxQueuePump>();
  m_state->placements = MakeDialogPlacementStore(m_state->profile);
  qvui::SetPlacementStore(m_state->placements.get());
  {
    // The splash (unless the settings turn it off) stays while the frame
    // is built; a program the tool started shows no window of its own.
    std::optional<CSplash> splash;
    if (show && m_shell.WantsSplash()) {
      splash.emplace(m_shell);
      splash->SetStatusText("Preparing the main window...");
    }
    m_frame = new CMainFrame(m_shell, m_state->profile);
    m_frame->LoadBarLayout();
    // Started by the configuration tool, the frame waits hidden until the
    // tool shows it.
    if (show) m_frame->Show();
  }
  m_state->previousBoxes = qvui::InstallWxMessageBoxes(m_frame);
  m_state->previousCursor = qvui::InstallWxWaitCursor();
  // The frame goes with the loop: the host no longer destroys it.
  m_frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == m_frame) m_frame = nullptr;
    e.Skip();
  });
  return TRUE;
}

int CMainFrameHost::RunMessageLoop() {
  if (!wxTheApp) return 1;
  // The projects that start-up opened get their tabs before the frame is
  // first laid out and drawn, so that it is drawn once and not twice.
  if (m_frame) m_frame->SyncProjects();
  return wxTheApp->OnRun();
}

}  // namespace qv::windows
