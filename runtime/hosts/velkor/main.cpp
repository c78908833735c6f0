// Velkor: the standalone runtime program. Opens a compiled project, connects
// it to its controller (or simulates one) and shows its pages in a window.
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

#include "velkorapp/velkorapp.h"
#include "velkorcomm/version.h"
#include "velkorengine/version.h"
#include "velkorengine/xengine.h"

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
    return true;
  }
  int OnExit() override {
    velkorengine::Destroy();
    return wxApp::OnExit();
  }
  bool m_failed = false;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(VelkorApp);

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
