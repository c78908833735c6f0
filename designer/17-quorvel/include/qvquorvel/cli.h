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

namespace qv::app {

// The usage text printed without arguments.
extern const char* const kUsage;

// Runs the action the arguments ask for, printing to out and err; returns
// the exit status (0 done, 1 failed, 2 usage). With windows allowed (the
// program itself, not its tests) a start for the user on a display shows
// the main window. With processEnds (the program itself: the process
// ends when this returns) a command-line compile leaves the document's
// memory to the process end instead of freeing it object by object; under
// the sanitizers it is torn down as always.
int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err, bool allowWindows = false,
                   bool processEnds = false);

}  // namespace qv::app
