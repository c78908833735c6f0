// Keeping dialogs and windows on the screen.
#pragma once

#include "qvcore/geometry.h"
#include "qvui/hwnd.h"

// Moves the rectangle (keeping its size) into the work area of the monitor
// that holds the window (when given) or the rectangle; the desktop
// rectangle stands in when no monitor holds it. A rectangle larger than
// the work area keeps its left or top edge on the work area's edge.
void FitRectToMonitor(RECT& rect, HWND window = nullptr);
