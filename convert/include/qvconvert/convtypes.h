// Types shared by the conversion classes and the design program that
// drives them.
#pragma once

#include "qvcore/geometry.h"
#include "qvcore/logfont.h"
#include "qvcore/systemtime.h"
#include "qvcore/types.h"

// Justification of a text or picture inside a control. The design program
// sets the values; the record writers interpret them.
enum JUSTIFICATION : int {
  JUSTIFY_TOP_LEFT = 0,
  JUSTIFY_TOP_CENTER = 1,
  JUSTIFY_TOP_RIGHT = 2,
  JUSTIFY_CENTER_LEFT = 3,
  JUSTIFY_CENTER = 4,
  JUSTIFY_CENTER_RIGHT = 5,
  JUSTIFY_BOTTOM_LEFT = 6,
  JUSTIFY_BOTTOM_CENTER = 7,
  JUSTIFY_BOTTOM_RIGHT = 8,
};

// A picture of the imaging kit; the conversion classes only carry the
// pointer that the design program hands them.
class CImageResource;

// The progress of a compile (qvprogress).
class CCmplProgressDlg;
