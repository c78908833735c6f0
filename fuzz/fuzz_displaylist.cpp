// Fuzz target for the runtime display-list reader: the project record,
// pages, every object and state kind, resources (images are decoded),
// embedded applications and widgets.
#include <cstddef>
#include <cstdint>

#include "qvimage/image.h"
#include "velkordata/prjxdata.h"

namespace {
// Fonts are never installed while fuzzing.
class NoFonts : public CFontInstaller {
 public:
  bool IsFaceInstalled(const std::string&) override { return false; }
  std::string Install(const std::string&, const BYTE*, std::size_t) override { return {}; }
  void Uninstall(const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static NoFonts fonts;
  SetFontInstaller(&fonts);
  qv::image::SetDecodeLimits({4096, 4096, 1u << 20});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CPrjXDataPC project;
  if (project.LoadPrjDataFromMemory(data, size, nullptr)) {
    // Walk what was read, as the engine would.
    for (CPageXData* page = project.GetFirstPage(); page; page = project.GetNextPage()) {
      for (CObjXData* obj = page->GetFirstObj(); obj; obj = page->GetNextObj()) {
        for (CObjStateXData* s = obj->GetFirstInactiveState(); s; s = obj->GetNextInactiveState()) {
          if (s->GetTextState()) s->GetTextState()->GetDrawText();
          obj->GetGraphicRes(s);
        }
        if (obj->GetNavData()) obj->GetNavData()->GetObjNavChoice(0, 1);
      }
    }
  }
  return 0;
}
