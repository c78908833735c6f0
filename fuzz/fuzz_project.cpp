// Fuzz target for opening a project: the input is the "Contents" stream of
// a project file, read by the project document with every record nested in
// it (project data, theme manager, pages with their page data and objects,
// resources). A document that loads is written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"

namespace {

bool Setup() {
  SetQuietMode(1);
  // The settings the document writes (the colour picker's colours) go to a
  // folder of the fuzzer's own.
  char folder[] = "/tmp/fuzz_project-XXXXXX";
  if (::mkdtemp(folder)) qv::SetSettingsFolder(folder);
  pnlGetLoadPanels();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  (void)ready;
  CQuorvelApp& app = GetQuorvelApp();
  app.SetSerializeError(FALSE);
  CPrjDoc document;
  {
    CMemFile file(data, size);
    CArchive ar(&file, CArchive::load);
    document.Serialize(ar);
  }
  if (!app.GetSerializeError()) {
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    document.Serialize(ar);
    ar.Close();
  }
  app.SetSerializeError(FALSE);
  return 0;
}
