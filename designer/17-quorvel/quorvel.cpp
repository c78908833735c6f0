// quorvel: the design program: its main window when started for the user
// on a display, its command line otherwise (cli.h).
#include <cstdio>

#include "qvquorvel/cli.h"

int main(int argc, char** argv) { return qv::app::RunCommandLine(argc, argv, stdout, stderr, true, true); }
