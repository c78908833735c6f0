// Writes the seed inputs of the project fuzz target: the "Contents" stream
// of the demo project and of a small generated project.
//   fuzz_project_seeds <folder>
#include <cstdio>
#include <string>

#include "demoproject.h"
#include "qvapp/appmsgbox.h"
#include "qvarchive/file.h"
#include "qvdocument/prjdoc.h"

namespace {

bool WriteSeed(CPrjDoc& document, const std::string& path) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    document.Serialize(ar);
    ar.Close();
  }
  const std::vector<BYTE> bytes = file.Detach();
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_project_seeds <folder>\n");
    return 2;
  }
  SetQuietMode(1);
  const std::string folder = argv[1];
  CPrjDoc demo;
  demo.NewProjectOfType("/seeds/Demo.qvp", qv::demo::kDemoPanelType);
  qv::demo::BuildDemoProject(demo);
  demo.CollectInterlocks();
  demo.CollectSequences();
  CPrjDoc small;
  small.NewProjectOfType("/seeds/Small.qvp", "QV-3500");
  qv::demo::BuildGeneratedProject(small, 3, 4);
  const bool ok = WriteSeed(demo, folder + "/demo") && WriteSeed(small, folder + "/small");
  return ok ? 0 : 1;
}
