/*
 * Tests the CRect, CPoint and CSize geometry types. Rectangles are half-open, so right and bottom
 * lie outside. The tests cover emptiness versus all-zero, intersection and union through both
 * member calls and the & and | operators, and the in-place moves, resizes and point/size
 * arithmetic.
 */
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

namespace {

// Width is right minus left: 30-10=20. The center of (0,0,5,5) truncates 2.5 to 2.
TEST(CRectSize, HalfOpen)
{
    const CRect rect(10, 20, 30, 60);
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 40);
    EXPECT_EQ(rect.Size(), CSize(20, 40));
    EXPECT_EQ(rect.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(rect.BottomRight(), CPoint(30, 60));
    EXPECT_EQ(rect.CenterPoint(), CPoint(20, 40));
    EXPECT_EQ(CRect(0, 0, 5, 5).CenterPoint(), CPoint(2, 2));
}

// Left and top edges are inside, right and bottom are outside. The member and the free PtInRect
// must agree on each case.
TEST(CRectPtInRect, ExcludesRightAndBottom)
{
    const CRect rect(0, 0, 10, 10);
    const struct
    {
        const char* name;
        CPoint point;
        bool inside;
    } cases[] = {
        {"top-left corner", {0, 0}, true}, {"last column and row", {9, 9}, true}, {"right edge", {10, 5}, false},
        {"bottom edge", {5, 10}, false},   {"left of it", {-1, 5}, false},        {"above it", {5, -1}, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(rect.PtInRect(c.point) != FALSE, c.inside) << c.name;
        EXPECT_EQ(PtInRect(&rect, c.point) != FALSE, c.inside) << c.name;
    }
    EXPECT_FALSE(CRect(0, 0, 0, 10).PtInRect(CPoint(0, 0))) << "an empty rectangle holds no point";
}

// Empty means width or height of zero or less, while null needs all four zero, so (5,5,3,9) is
// empty but not null.
TEST(CRectEmptiness, EmptyAndNull)
{
    EXPECT_TRUE(CRect().IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 3, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 3, 9).IsRectNull());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
}

// Rectangles that only touch share no point under half-open edges, so they do not intersect. A
// union skips an empty input, so the zero-width b leaves a.
TEST(CRectCombine, IntersectAndUnion)
{
    const struct
    {
        const char* name;
        CRect a, b;
        BOOL intersects;
        CRect overlap;
        CRect both;
    } cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {5, 5, 10, 10}, {0, 0, 20, 20}},
        {"touching edges do not overlap", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},
        {"disjoint", {0, 0, 2, 2}, {5, 5, 6, 6}, FALSE, {0, 0, 0, 0}, {0, 0, 6, 6}},
        {"empty b is ignored by union", {1, 1, 4, 4}, {50, 50, 50, 60}, FALSE, {0, 0, 0, 0}, {1, 1, 4, 4}},
        {"contained", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}, {0, 0, 10, 10}},
    };
    for (const auto& c : cases)
    {
        // Starting from -1s shows that a failed intersection writes all zeros rather than leaving
        // the old value.
        CRect overlap(-1, -1, -1, -1);
        EXPECT_EQ(overlap.IntersectRect(&c.a, &c.b), c.intersects) << c.name;
        EXPECT_EQ(overlap, c.overlap) << c.name;
        CRect both;
        both.UnionRect(&c.a, &c.b);
        EXPECT_EQ(both, c.both) << c.name;
        EXPECT_EQ(c.a & c.b, c.overlap) << c.name;
        EXPECT_EQ(c.a | c.b, c.both) << c.name;
    }
}

// The four-argument DeflateRect moves each side by its own amount: (10,10,20,20) becomes
// (11,12,17,16). MoveToXY keeps the 6×4 size.
TEST(CRectEdit, InflateOffsetNormalize)
{
    CRect rect(10, 10, 20, 20);
    rect.InflateRect(2, 3);
    EXPECT_EQ(rect, CRect(8, 7, 22, 23));
    rect.DeflateRect(2, 3);
    EXPECT_EQ(rect, CRect(10, 10, 20, 20));
    rect.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(11, 12, 17, 16));
    rect.OffsetRect(-11, 4);
    EXPECT_EQ(rect, CRect(0, 16, 6, 20));
    rect.MoveToXY(100, 200);
    EXPECT_EQ(rect, CRect(100, 200, 106, 204));
    rect += CPoint(1, 1);
    EXPECT_EQ(rect, CRect(101, 201, 107, 205));
    rect -= CSize(101, 201);
    EXPECT_EQ(rect, CRect(0, 0, 6, 4));

    CRect reversed(30, 40, 10, 20);
    reversed.NormalizeRect();
    EXPECT_EQ(reversed, CRect(10, 20, 30, 40));
}

TEST(CPointSize, Arithmetic)
{
    CPoint point(3, 4);
    point.Offset(1, -1);
    EXPECT_EQ(point, CPoint(4, 3));
    // A point minus a point is a CSize, and a point plus a size is a point.
    EXPECT_EQ(point - CPoint(1, 1), CSize(3, 2));
    EXPECT_EQ(point + CSize(1, 1), CPoint(5, 4));
    EXPECT_EQ(-point, CPoint(-4, -3));
    EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
}

}  // namespace
