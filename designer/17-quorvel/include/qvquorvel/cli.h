// The design program's command line, without windows: its own switches
// (qvshell/cmdline.h), run by the application shell,
//   quorvel /c PROJECT [/e]             compiles the project
//   quorvel /s OLD NEW [PANEL] [/e]     saves a copy (for another panel type)
//   quorvel /i PROJECT ID [/e]          sets the controller's IP id
//   quorvel /o PROJECT [/e]             opens the project
// and, for scripts and tests:
//   quorvel --version
//   quorvel --make-demo FILE   writes the demo project (the room panel) to FILE
//   quorvel --make-runtime-demo FILE   the same
//   quorvel --summary FILE     opens a project and prints what it holds
//   quorvel --compile FILE     opens a project, compiles it for its panel and
//                              writes the compile log beside it
//
// Arguments arrive as the system gives them (UTF-8) and are taken into the
// program's code page once, through the one codec; a name the code page
// cannot hold is refused rather than read as another name. Everything
// printed goes out as UTF-8.
#pragma once

#include <cstdio>
#include <memory>

class CQuorvelShell;
namespace qv::shell {
class IMainFrameHost;
}

namespace qv::app {

// The usage text printed without arguments.
extern const char* const kUsage;

// Makes the main window's host for the shell (the window program's own).
using MainWindowMaker = std::unique_ptr<qv::shell::IMainFrameHost> (*)(CQuorvelShell& shell, int argc, char** argv);

// Whether the arguments ask for the main window: a start for the user on a
// display, not one of the actions that end the program (/c, /s, /i, /e,
// --version, --compile and the other switches above).
bool WantsMainWindow(int argc, const char* const* argv);

// Runs the action the arguments ask for, printing to out and err; returns
// the exit status (0 done, 1 failed, 2 usage). With a window maker (the
// window program, not the tests) a start for the user on a display shows
// the main window. With processEnds (the program itself: the process
// ends when this returns) a command-line compile or summary leaves the
// document's memory to the process end instead of freeing it object by
// object; under the sanitizers it is torn down as always.
int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                   MainWindowMaker makeWindows = nullptr, bool processEnds = false);

}  // namespace qv::app
