/*
 * Reduces a colour in place to 16-bit precision for panel codes 1 and 2.
 */
#include "qvcolorconv/colorconv.h"

#include "qvpanelcaps/pnl.h"

namespace {
// Refills the dropped low bits from the top of the kept ones: 0x56 with 5 bits keeps 10, giving 80
// | 2 = 0x52.
BYTE Widen(BYTE value, int bits) {
  const int kept = value >> (8 - bits);
  return static_cast<BYTE>((kept << (8 - bits)) | (kept >> (2 * bits - 8)));
}
}  // namespace

BOOL clrConvertColor(LPCTSTR panelType, COLORREF* colour, WORD* flag) {
  if (!colour || !flag) return FALSE;
  const int code = (panelType && *panelType) ? pnlGetPanelCodeForPanel(panelType) : pnlGetPanelCode();
  if (code <= 0) return FALSE;  // no such panel (every panel has a code)
  if (code == 1 || code == 2) {
    const COLORREF c = *colour;
    *colour = RGB(Widen(GetRValue(c), 5), Widen(GetGValue(c), 6), Widen(GetBValue(c), 5));
  }
  return TRUE;
}
