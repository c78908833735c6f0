// Panel questions that do not depend on an object.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"

// TRUE when the current panel code is 3, 4, 5 or 8 (the rich panel family).
BOOL IsRichPanelFamily();

// TRUE when the current panel code is 5 or 8; also TRUE when the code is
// 3, 4 or 8, the current panel type is none of "HMDX-10", "HMDX-4X" and
// "HMDX-4XG" and the compiler type is not 12.
BOOL IsPanelSliderSupported();

// The panel code, compiler type and name of the current panel type.
int CurrentPanelCode();
int CurrentCompilerType();
CString CurrentPanelTypeName();
