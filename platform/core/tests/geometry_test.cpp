/*
 * Checks rectangles, scaled division and packed colors with small numbers that can be followed by
 * hand. Right and bottom edges lie outside a rectangle, and the results for width, hit tests,
 * emptiness and touching neighbors all follow from that.
 */
#include <gtest/gtest.h>

#include "qvcore/geometry.h"

TEST(CRect, EdgesAreExclusive) {
  const CRect r(10, 20, 30, 40);
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 20);
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_TRUE(r.PtInRect(CPoint(29, 39)));
  EXPECT_FALSE(r.PtInRect(CPoint(30, 39)));
  EXPECT_FALSE(r.PtInRect(CPoint(29, 40)));
  EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
}

TEST(CRect, NormalizeAndEmptiness) {
  CRect r(100, 80, 20, 50);
  // Left 100 is beyond right 20, and an inverted rectangle counts as empty until it is normalized.
  EXPECT_TRUE(r.IsRectEmpty());
  r.NormalizeRect();
  EXPECT_EQ(r, CRect(20, 50, 100, 80));
  EXPECT_FALSE(r.IsRectEmpty());
  EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
  EXPECT_TRUE(CRect().IsRectNull());
  // Null asks for four zeros; having no area is not enough.
  EXPECT_FALSE(CRect(0, 0, 0, 1).IsRectNull());
}

TEST(CRect, IntersectAndUnion) {
  struct Case {
    CRect a, b;
    BOOL intersects;
    CRect inter, uni;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},  // touching edges
      {{0, 0, 10, 10}, {3, 3, 3, 8}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},     // empty b ignored by union
      {{4, 4, 4, 4}, {1, 1, 1, 1}, FALSE, {0, 0, 0, 0}, {0, 0, 0, 0}},         // both empty
  };
  for (const auto& c : cases) {
    // Starts with other values to show that a failed intersection sets all four edges to zero.
    CRect i(-1, -1, -1, -1);
    EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.intersects);
    EXPECT_EQ(i, c.inter);
    CRect u;
    u.UnionRect(&c.a, &c.b);
    EXPECT_EQ(u, c.uni);
  }
}

TEST(CRect, InflateOffsetSubtract) {
  CRect r(10, 10, 20, 20);
  r.InflateRect(2, 3);
  EXPECT_EQ(r, CRect(8, 7, 22, 23));
  // Four separate margins: 8 + 1, 7 + 1, 22 - 2 and 23 - 2.
  r.DeflateRect(1, 1, 2, 2);
  EXPECT_EQ(r, CRect(9, 8, 20, 21));
  r.OffsetRect(-9, -8);
  EXPECT_EQ(r, CRect(0, 0, 11, 13));
  CRect s;
  const CRect a(0, 0, 10, 10), b(6, -5, 20, 20);
  // b spans the full height of a, so the rest is one rectangle, the strip from 0 to 6.
  EXPECT_TRUE(s.SubtractRect(&a, &b));
  EXPECT_EQ(s, CRect(0, 0, 6, 10));
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
  EXPECT_EQ(MulDiv(10, 3, 4), 8);  // 7.5
  EXPECT_EQ(MulDiv(-10, 3, 4), -8);
  EXPECT_EQ(MulDiv(10, 1, 3), 3);
  EXPECT_EQ(MulDiv(12, 96, 72), 16);
  EXPECT_EQ(MulDiv(1, 2, 0), -1);
  // The result would be 2 to the power of 32, too large for an int.
  EXPECT_EQ(MulDiv(0x40000000, 4, 1), -1);  // overflow
}

TEST(Colors, RgbPacksRedInTheLowByte) {
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
  EXPECT_EQ(GetRValue(0x00563412u), 0x12);
  EXPECT_EQ(GetGValue(0x00563412u), 0x34);
  EXPECT_EQ(GetBValue(0x00563412u), 0x56);
}
