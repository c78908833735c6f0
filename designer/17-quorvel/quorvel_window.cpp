// quorvel-window: the design program with its main window, started by
// quorvel for a start on a display (its command line works here too).
#include <cstdio>
#include <memory>

#include "qvquorvel/cli.h"
#include "qvshell/shell.h"
#include "qvwindows/mainframe.h"

namespace {

std::unique_ptr<qv::shell::IMainFrameHost> MakeMainWindow(CQuorvelShell& shell, int argc, char** argv) {
  return std::make_unique<qv::windows::CMainFrameHost>(shell, argc, argv);
}

}  // namespace

int main(int argc, char** argv) { return qv::app::RunCommandLine(argc, argv, stdout, stderr, &MakeMainWindow, true); }
