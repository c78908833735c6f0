// What the media kinds share when a panel change leaves them out.
#pragma once

#include "qvcore/cstring.h"

class CDrawObj;

namespace qv::objects {
// Puts an unknown-object placeholder (made from the object's rectangle and
// type name, after its own panel check with the same values) in the
// object's place on its page, else in its page view's selection. The
// caller disposes of the object; without either place the placeholder is
// dropped.
void ReplaceByPlaceholder(CDrawObj& object, int newWidth, int newHeight, int mode, const CString& targetType,
                          int oldWidth, int oldHeight, int targetCode, const CString& sourceType, int scaling);
}  // namespace qv::objects
