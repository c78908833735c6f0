#include "qvmodel/panelquery.h"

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
    const CString name = CurrentPanelTypeName();
    const bool named = name == "HMDX-10" || name == "HMDX-4X" || name == "HMDX-4XG";
    if (!named && pnlGetCompilerType() != 12) return TRUE;
  }
  return FALSE;
}
