// Writes the seed inputs of the project fuzz target: the "Contents" stream
// of the demo project and of a small generated project, and the demo's with
// a null object tag where a page item or a page object is due.
//   fuzz_project_seeds <folder>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "qvdemoproject/demoproject.h"
#include "qvapp/appmsgbox.h"
#include "qvarchive/file.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"

namespace {

std::vector<BYTE> ContentsOf(CPrjDoc& document) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    document.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// The contents with a null object tag in front of the first object whose
// class is `className` (a new class announcement: 0xFFFF, schema, name
// length, name), counted in the list's count of `countBytes` bytes just
// before it. Empty when the class is not there.
std::vector<BYTE> WithNullBefore(std::vector<BYTE> bytes, const char* className, size_t countBytes) {
  const std::string name(className);
  const auto found = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  const size_t at = static_cast<size_t>(found - bytes.begin());
  if (found == bytes.end() || at < 6 + countBytes) return {};
  const size_t tag = at - 6;
  ++bytes[tag - countBytes];  // the lists of the seeds count fewer than 255
  bytes.insert(bytes.begin() + static_cast<long>(tag), {0x00, 0x00});
  return bytes;
}

bool WriteBytes(const std::vector<BYTE>& bytes, const std::string& path) {
  if (bytes.empty()) return false;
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
  const std::vector<BYTE> demoBytes = ContentsOf(demo);
  // Damaged forms the reader must refuse: a null where a page item is
  // due, and a null where the first page's first object is due.
  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> first(factory.NewObject(qv::demo::FactoryTypeIds().front(), TRUE, 0, 0, 10, 10));
  const bool ok =
      WriteBytes(demoBytes, folder + "/demo") && WriteBytes(ContentsOf(small), folder + "/small") &&
      WriteBytes(WithNullBefore(demoBytes, "CPrjItem", 4), folder + "/demo-null-item") && first &&
      WriteBytes(WithNullBefore(demoBytes, first->GetRuntimeClass()->m_lpszClassName, 2), folder + "/demo-null-object");
  return ok ? 0 : 1;
}
