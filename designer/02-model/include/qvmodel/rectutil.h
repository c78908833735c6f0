// Rectangle helpers of object positions.
#pragma once

#include "qvcore/geometry.h"

// Orders the corners in place: afterwards left <= right and top <= bottom
// (each pair exchanged on its own when it was the wrong way round).
void OrderRectCorners(RECT& rect);
