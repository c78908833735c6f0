// quorvel: the design program.
#include <cstdio>
#include <cstring>

#include "qvcore/version.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("quorvel %s\n", qv::kFileVersion);
      return 0;
    }
  }
  std::fprintf(stderr, "usage: quorvel --version\n");
  return 2;
}
