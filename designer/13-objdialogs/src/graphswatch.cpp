/*
 * Paints a small swatch: a black-framed square in the given colour or, when there is a letter,
 * that letter in black on a fixed ground, with the colour left unused.
 */
#include "qvobjdialogs/graphswatch.h"

#include <cstring>

#include "qvcore/logfont.h"
#include "qvgdi/cdc.h"

namespace qv::objdialogs {

void PaintColourSwatch(HDC hdc, COLORREF colour, const CString& letter) {
  CDC dc(hdc);
  if (letter.IsEmpty()) {
    // The right and bottom edges are not painted, so this covers pixels 3 to 8; the frame then
    // overpaints 3 and adds 9.
    dc.FillSolidRect(CRect(3, 3, 9, 9), colour);
    // The frame (3, 3)-(10, 10), one pixel wide.
    HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
    for (const CRect& edge : {CRect(3, 3, 10, 4), CRect(3, 9, 10, 10), CRect(3, 3, 4, 10), CRect(9, 3, 10, 10)})
      ::FillRect(hdc, &edge, black);
    ::DeleteObject(black);
  } else {
    LOGFONTA lf{};
    lf.lfHeight = 11;
    lf.lfWeight = 700;
    lf.lfOutPrecision = 7;
    qv::SetFaceName(lf, qv::kDefaultFaceName);
    HFONT font = ::CreateFontIndirectA(&lf);
    HGDIOBJ old = dc.SelectObject(font);
    dc.SetTextColor(RGB(0, 0, 0));
    // A COLORREF holds blue in its high byte, so this is cyan.
    dc.SetBkColor(0xFFFF00);
    ::SetBkMode(hdc, OPAQUE);
    dc.TextOut(3, 3, letter);
    // The font must leave the context before it is deleted.
    dc.SelectObject(old);
    ::DeleteObject(font);
  }
  // Lets go of the context, which belongs to the caller.
  dc.Detach();
}

}  // namespace qv::objdialogs
