// Colour conversion for a panel type. A colour of the design program comes
// with a 16-bit flag word: bit 1 (2) transparent, bits 2 and 3 (4 and 8)
// colours the panel takes from its theme. Converting for a panel type
// changes both in place to what that panel can show.
#pragma once

#include "qvcore/types.h"

// Converts the colour and its flag word for the named panel type (the
// current panel type when the name is null or empty). Panels of panel code
// 1 and 2 show 16-bit colour: the colour keeps its top 5, 6 and 5 bits of
// red, green and blue, widened back to 8 bits. Other panels keep the colour.
// The flag word is kept. Returns FALSE when the panel type is unknown or
// has no panel code (nothing changes then).
BOOL clrConvertColor(LPCTSTR panelType, COLORREF* colour, WORD* flag);
