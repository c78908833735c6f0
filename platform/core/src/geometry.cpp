/*
 * Implements rounded integer scaling and the basic point, size and rectangle operations. A
 * rectangle without positive width and height counts as empty, and the BOOL results tell whether a
 * non-empty rectangle came out. SubtractRect builds on IntersectRect to find the part to cut away.
 */
#include "qvcore/geometry.h"

#include <algorithm>
#include <cstdlib>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long num = static_cast<long long>(a) * b;
  long long q = num / c;
  const long long rem = num % c;
  // Round half away from zero.
  if (std::llabs(rem) * 2 >= std::llabs(static_cast<long long>(c))) {
    // Division truncates toward zero, so -5 / 2 gives -2 and is moved to -3. The signs of the
    // operands decide the direction because q may be 0, as for -1 / 2.
    q += ((num < 0) != (c < 0)) ? -1 : 1;
  }
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}

// The SHORT casts keep the sign: a low word of 0xFFFF becomes -1, not 65535.
CPoint::CPoint(DWORD packed) : POINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

CSize::CSize(DWORD packed) : SIZE{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b) {
  // All four edges are computed before this rectangle is written, so a or b may point to it.
  const LONG l = std::max(a->left, b->left);
  const LONG t = std::max(a->top, b->top);
  const LONG r = std::min(a->right, b->right);
  const LONG bt = std::min(a->bottom, b->bottom);
  if (l >= r || t >= bt) {
    SetRectEmpty();
    return FALSE;
  }
  SetRect(l, t, r, bt);
  return TRUE;
}

BOOL CRect::UnionRect(LPCRECT a, LPCRECT b) {
  const bool aEmpty = a->right <= a->left || a->bottom <= a->top;
  const bool bEmpty = b->right <= b->left || b->bottom <= b->top;
  if (aEmpty && bEmpty) {
    SetRectEmpty();
    return FALSE;
  }
  if (aEmpty) {
    *static_cast<RECT*>(this) = *b;
    return TRUE;
  }
  if (bEmpty) {
    *static_cast<RECT*>(this) = *a;
    return TRUE;
  }
  SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
          std::max(a->bottom, b->bottom));
  return TRUE;
}

BOOL CRect::SubtractRect(LPCRECT a, LPCRECT b) {
  const CRect src(*a);
  CRect overlap;
  if (!overlap.IntersectRect(a, b)) {
    *this = src;
    return !IsRectEmpty();
  }
  if (overlap == src) {
    SetRectEmpty();
    return FALSE;
  }
  *this = src;
  // An edge can move just when the overlap spans the full height or width. (0,0,10,10) minus
  // (6,0,20,10) overlaps in (6,0,10,10), so right becomes 6. A corner or a hole leaves the source
  // whole, since the rest would not be a rectangle.
  if (overlap.top == src.top && overlap.bottom == src.bottom) {
    if (overlap.left == src.left)
      left = overlap.right;
    else if (overlap.right == src.right)
      right = overlap.left;
  } else if (overlap.left == src.left && overlap.right == src.right) {
    if (overlap.top == src.top)
      top = overlap.bottom;
    else if (overlap.bottom == src.bottom)
      bottom = overlap.top;
  }
  return TRUE;
}
