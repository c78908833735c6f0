// Velkor: the standalone runtime program.
#include <cstdio>
#include <cstring>

#include "velkorcomm/version.h"
#include "velkorengine/version.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("Velkor %s (engine %s, communication %s)\n", VelkorengineVersion(), VelkorengineVersion(),
                  VelkorcommVersion());
      return 0;
    }
  }
  std::fprintf(stderr, "usage: Velkor --version\n");
  return 2;
}
