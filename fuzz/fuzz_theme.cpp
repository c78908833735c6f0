// Fuzz target for reading a theme: the theme record as a theme file holds
// it (into a theme of the shipped theme's panel type, or of another panel
// type, which converts the styles), and the project's theme manager record
// that carries a theme inside a project file.
//
// The first input byte chooses the reader; the rest is the archive.
#include <cstddef>
#include <cstdint>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvarchive/writtenversion.h"
#include "qvmodel/modelhost.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/defaulttheme.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeres.h"

namespace {

char g_otherPanel[80] = {};

bool Setup() {
  SetQuietMode(1);
  pnlGetLoadPanels();
  GetQuorvelApp();
  pnlGetFirstPanelType(g_otherPanel, sizeof g_otherPanel);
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
  ar.Context().fileVersion = qv::ProgramBuildNumber();
  ar.Context().taggedFormat = true;
  try {
    if (mode % 3 == 2) {
      CThemeMgr manager(nullptr);
      manager.Serialize(ar);
    } else {
      CTheme theme;
      theme.SetPanelTypeName(mode % 3 == 0 ? CString(qv::themes::kDefaultThemePanelType) : CString(g_otherPanel));
      theme.Serialize(ar);
    }
  } catch (const CException&) {
  }
  return 0;
}
