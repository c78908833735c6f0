// Fuzz target for reading page objects from the clipboard: the block's
// header (form, version, length) and the archive behind it with the source
// panel, the page value and the object list, as a paste reads them.
#include <cstddef>
#include <cstdint>

#include "fuzz_object.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectclipboard.h"
#include "qvmodel/objectlist.h"
#include "qvpanelcaps/pnl.h"

namespace {

bool Setup() {
  SetQuietMode(1);
  pnlGetLoadPanels();
  char name[80] = {};
  if (pnlGetFirstPanelType(name, 80) == PNL_OK) pnlSetCurrentPanelType(name);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  (void)ready;
  CObjectSelection selection;
  qv::model::ObjectCopyContext context;
  if (qv::model::ReadObjectClipboard(data, size, nullptr, selection, context)) {
    while (!selection.IsEmpty()) delete static_cast<CDrawObj*>(selection.RemoveHead());
  }
  return 0;
}
