// The colour swatch a colour button of the object dialogs shows on top of
// itself: a plain colour as a small framed square, a colour kind as its
// letter, black on cyan in a small bold face. The top-left corner of the
// button's face is at 0, 0.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"

namespace qv::objdialogs {

// An empty letter paints the colour; any other the letter.
void PaintColourSwatch(HDC dc, COLORREF colour, const CString& letter);

}  // namespace qv::objdialogs
