// Fuzz target for reading a page's object list: the list form, the object
// records in their three forms (legacy, current, tagged) for several
// document versions, and the property-state records an object class reads
// with its object (every state class, by name).
//
// The first input byte chooses the form and the document version; the rest
// is the archive.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "qvapp/appmsgbox.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/recordform.h"
#include "fuzz_object.h"
#include "qvpanelcaps/pnl.h"

namespace {

const int kLegacyVersions[] = {1000, 2100};
const int kCurrentVersions[] = {2200, 2306, 3099, 3117, 3700, 4019, 4303, 5002, 6200};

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
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  CMemFile file(data + 1, size - 1);
  CArchive ar(&file, CArchive::load);
  switch (mode % 3) {
    case 0: ar.Context().fileVersion = kLegacyVersions[(mode / 3) % 2]; break;
    case 1: ar.Context().fileVersion = kCurrentVersions[(mode / 3) % 9]; break;
    default:
      ar.Context().fileVersion = 6200;
      ar.Context().taggedFormat = true;
      break;
  }
  CObjectList list;
  try {
    list.Serialize(ar);
  } catch (const CException&) {
  }
  return 0;
}
