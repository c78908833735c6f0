#include "qvmodel/panelquery.h"

#include <cstring>

#include "qvpanelcaps/pnl.h"

int CurrentPanelCode() { return pnlGetPanelCode(); }

int CurrentCompilerType() { return pnlGetCompilerType(); }

CString CurrentPanelTypeName() {
  char name[81] = {};
  if (pnlGetCurrentPanelType(name, 81) != PNL_OK) return CString();
  return CString(name);
}

BOOL IsRichPanelFamily() {
  const int code = pnlGetPanelCode();
  return (code == 3 || code == 4 || code == 5 || code == 8) ? TRUE : FALSE;
}

BOOL IsPanelSliderSupported() {
  const int code = pnlGetPanelCode();
  if (code == 5 || code == 8) return TRUE;
  if (code == 3 || code == 4 || code == 8) {
    // Asked for every property state built: the name is compared in place.
    char name[81] = {};
    const bool known = pnlGetCurrentPanelType(name, 81) == PNL_OK;
    const bool named = known && (std::strcmp(name, "HMDX-10") == 0 || std::strcmp(name, "HMDX-4X") == 0 ||
                                 std::strcmp(name, "HMDX-4XG") == 0);
    if (!named && pnlGetCompilerType() != 12) return TRUE;
  }
  return FALSE;
}
