/*
 * Swaps a rectangle's edges where needed, so that left <= right and top <= bottom.
 */
#include "qvmodel/rectutil.h"

#include <utility>

void OrderRectCorners(RECT& rect) {
  if (rect.right < rect.left) std::swap(rect.left, rect.right);
  if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
}
