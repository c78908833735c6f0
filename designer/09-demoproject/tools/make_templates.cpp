// Writes the template projects the program ships into a folder
// (data/templates of the source tree):  make_templates FOLDER
#include <cstdio>

#include "qvdemoproject/templateprojects.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_templates FOLDER\n");
    return 2;
  }
  const auto failed = qv::demo::WriteShippedTemplates(argv[1]);
  for (const auto& path : failed) std::fprintf(stderr, "could not write %s\n", path.c_str());
  return failed.empty() ? 0 : 1;
}
