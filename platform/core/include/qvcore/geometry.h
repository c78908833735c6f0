// Points, sizes and rectangles with the class library's semantics:
// a rectangle's right and bottom edges are exclusive.
#pragma once

#include "qvcore/types.h"

// Plain coordinate records, and classes derived from them that add arithmetic but no fields of
// their own. Points and sizes combine by component, and subtracting one point from another yields
// a size. The rectangle methods mostly reduce to two edge operations: the inflate and deflate
// forms move the edges apart or together, and the offset forms and operators shift all four by the
// same step. Nothing here reorders edges on construction or resizing, so a rectangle can be
// inverted, with left beyond right, and its width is then negative.
struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

// Declared ahead because CPoint's point subtraction returns a CSize, whose base and body come
// later.
class CSize;

class CPoint : public POINT {
 public:
  constexpr CPoint() : POINT{0, 0} {}
  constexpr CPoint(int ix, int iy) : POINT{ix, iy} {}
  constexpr CPoint(POINT p) : POINT(p) {}
  explicit CPoint(DWORD packed);  // low word x, high word y, each sign-extended

  void Offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }
  void SetPoint(int ix, int iy) {
    x = ix;
    y = iy;
  }

  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
  friend bool operator==(const CPoint& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
  CPoint& operator+=(SIZE s) {
    Offset(s);
    return *this;
  }
  CPoint& operator-=(SIZE s) {
    x -= s.cx;
    y -= s.cy;
    return *this;
  }
  CPoint& operator+=(POINT p) {
    Offset(p);
    return *this;
  }
  // The compound form stays a point, while binary minus with a POINT gives a CSize.
  CPoint& operator-=(POINT p) {
    x -= p.x;
    y -= p.y;
    return *this;
  }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CSize operator-(POINT p) const;
};

class CSize : public SIZE {
 public:
  constexpr CSize() : SIZE{0, 0} {}
  constexpr CSize(int w, int h) : SIZE{w, h} {}
  constexpr CSize(SIZE s) : SIZE(s) {}
  explicit CSize(DWORD packed);

  void SetSize(int w, int h) {
    cx = w;
    cy = h;
  }
  friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
  friend bool operator==(const CSize& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
  CSize& operator+=(SIZE s) {
    cx += s.cx;
    cy += s.cy;
    return *this;
  }
  CSize& operator-=(SIZE s) {
    cx -= s.cx;
    cy -= s.cy;
    return *this;
  }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

// The body waits until here because returning a CSize by value needs the complete class. The
// result is signed: (10,7) minus (4,9) gives (6,-2).
inline CSize CPoint::operator-(POINT p) const { return CSize(x - p.x, y - p.y); }

class CRect : public RECT {
 public:
  constexpr CRect() : RECT{0, 0, 0, 0} {}
  constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  constexpr CRect(const RECT& r) : RECT(r) {}
  // The size is added to the corner without a minus one, since right and bottom are exclusive:
  // (10,20) with size (30,40) gives (10,20,40,60), whose last column is 39.
  CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // The division truncates toward zero: edges 0 and 5 give 2, while -5 and 0 give -2. The two
  // edges are added first, so their sum must fit the integer type.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  // Empty: no area (width or height not positive). Null: all four are zero.
  BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Rectangles that share an edge never both contain a point on it. An empty or inverted rectangle
  // contains no point.
  BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  void SetRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  // Reads through src unconditionally, so it must not be null.
  void CopyRect(LPCRECT src) { *static_cast<RECT*>(this) = *src; }
  BOOL EqualRect(LPCRECT r) const {
    return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
  }

  // Both sides move, so the width grows by twice x: (10,10,20,20) inflated by (2,3) becomes
  // (8,7,22,23).
  void InflateRect(int x, int y) {
    left -= x;
    top -= y;
    right += x;
    bottom += y;
  }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  void InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  // The four fields of r are margins for the matching sides, not edges of a rectangle.
  void InflateRect(LPCRECT r) { InflateRect(r->left, r->top, r->right, r->bottom); }
  // Shrinking does not stop at zero: (0,0,10,10) deflated by (6,6) becomes (6,6,4,4), which
  // IsRectEmpty reports as empty.
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void DeflateRect(LPCRECT r) { DeflateRect(r->left, r->top, r->right, r->bottom); }
  void OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  void MoveToX(int x) {
    // The right edge must be set first, because Width() still needs the old left. With edges 10
    // and 30, moving to 5 sets right to 25, then left to 5.
    right = Width() + x;
    left = x;
  }
  void MoveToY(int y) {
    // Bottom goes before top for the same reason: Height() reads the old top.
    bottom = Height() + y;
    top = y;
  }
  void NormalizeRect();

  // Sets this to the overlap of a and b; when they do not overlap the
  // result is the empty rectangle (0,0,0,0) and FALSE is returned.
  BOOL IntersectRect(LPCRECT a, LPCRECT b);
  // Sets this to the smallest rectangle holding a and b; empty rectangles
  // are ignored. FALSE (and an empty result) when both are empty.
  BOOL UnionRect(LPCRECT a, LPCRECT b);
  // a minus b when b covers a whole side of a; otherwise a unchanged.
  BOOL SubtractRect(LPCRECT a, LPCRECT b);

  friend bool operator==(const CRect& a, const CRect& b) { return a.EqualRect(&b) != 0; }
  friend bool operator==(const CRect& a, const RECT& b) { return a.EqualRect(&b) != 0; }
  CRect& operator+=(POINT p) {
    OffsetRect(p);
    return *this;
  }
  CRect& operator-=(POINT p) {
    OffsetRect(-p.x, -p.y);
    return *this;
  }
  // Adding a size moves the rectangle and does not enlarge it.
  CRect& operator+=(SIZE s) {
    OffsetRect(s);
    return *this;
  }
  CRect& operator-=(SIZE s) {
    OffsetRect(-s.cx, -s.cy);
    return *this;
  }
  CRect& operator&=(const RECT& r) {
    // This rectangle is both a source and the destination, so the callee must not overwrite an
    // edge it still has to read. The BOOL result is dropped; without an overlap the rectangle
    // becomes (0,0,0,0).
    IntersectRect(this, &r);
    return *this;
  }
  CRect& operator|=(const RECT& r) {
    UnionRect(this, &r);
    return *this;
  }
  CRect operator+(POINT p) const {
    CRect c(*this);
    c.OffsetRect(p);
    return c;
  }
  CRect operator-(POINT p) const {
    CRect c(*this);
    c.OffsetRect(-p.x, -p.y);
    return c;
  }
  CRect operator&(const RECT& r) const {
    CRect c;
    c.IntersectRect(this, &r);
    return c;
  }
  CRect operator|(const RECT& r) const {
    CRect c;
    c.UnionRect(this, &r);
    return c;
  }

  // Lets a CRect be passed directly where a RECT pointer is expected. The pointer refers to this
  // object itself, so writes through it change the rectangle, and it is valid only while the
  // object lives.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};
