// quorvel: the design program. Without windows yet it answers on the
// command line (cli.h).
#include <cstdio>

#include "cli.h"

int main(int argc, char** argv) { return qv::app::RunCommandLine(argc, argv, stdout, stderr); }
