// Velkor: the standalone runtime program. Opens a compiled project, connects
// it to its controller (or simulates one) and shows its pages in a window.
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "velkorapp/velkorapp.h"
#include "velkorcomm/commversion.h"
#include "velkorengine/engineversion.h"
#include "velkorengine/xengine.h"
#include "velkorhosts/stoprequest.h"
#include "velkorhosts/webhosts.h"

namespace {

velkorhosts::CommandLine g_line;

class VelkorApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new velkorapp::MainFrame(g_line);
    if (!frame->Start()) {
      frame->Destroy();
      m_failed = true;
      return false;
    }
    // "Velkor stopVelkor" from another process closes this window as the
    // user would.
    std::string error;
    m_stop = std::make_unique<velkorhosts::CStopListener>();
    if (!m_stop->Start(
            velkorhosts::DefaultStopFolder(),
            [this] {
              CallAfter([this] {
                if (wxWindow* top = GetTopWindow()) top->Close();
              });
            },
            error)) {
      std::fprintf(stderr, "Velkor: %s; \"Velkor stopVelkor\" cannot close this runtime\n", error.c_str());
      m_stop.reset();
    }
    return true;
  }
  int OnExit() override {
    m_stop.reset();
    velkorengine::Destroy();
    return wxApp::OnExit();
  }
  bool m_failed = false;
  std::unique_ptr<velkorhosts::CStopListener> m_stop;
};

}  // namespace

// The application class lives in this file alone, so the accessor the macro
// defines has internal linkage and no caller; clang says so.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#endif
wxIMPLEMENT_APP_NO_MAIN(VelkorApp);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!velkorhosts::ParseCommandLine(args, g_line, error)) {
    std::fprintf(stderr, "Velkor: %s\n%s", error.c_str(), velkorhosts::UsageText());
    return 2;
  }
  if (g_line.help) {
    std::fputs(velkorhosts::UsageText(), stdout);
    return 0;
  }
  if (g_line.version) {
    std::printf("Velkor %s (engine %s, communication %s)\n", VelkorengineVersion(), VelkorengineVersion(),
                VelkorcommVersion());
    return 0;
  }
  if (g_line.stop) {
    // Whether or not a runtime ran, the request is done.
    velkorhosts::SendStopRequest(velkorhosts::DefaultStopFolder(), std::chrono::milliseconds(4000));
    return 0;
  }
  if (!g_line.packagePath.empty()) {
    std::string folder;
    if (!velkorhosts::OpenPackage(g_line.packagePath, velkorhosts::DefaultCacheRoot(), folder, error)) {
      std::fprintf(stderr, "Velkor: %s\n", error.c_str());
      return 1;
    }
    g_line.projectFolder = folder;
    g_line.iniPath = folder + "Velkor.ini";
  }
  const std::string noDisplay = velkorapp::CheckDisplay();
  if (!noDisplay.empty()) {
    std::fprintf(stderr, "%s\n", noDisplay.c_str());
    return 1;
  }
  velkorengine::Initialize();
  // wx sees the program name only: the runtime's own arguments are read above.
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  const int rc = wxEntry(wxArgc, wxArgv);
  return rc != 0 ? rc : 0;
}
