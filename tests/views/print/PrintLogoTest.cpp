// The logo's construction: half-width, origin shift and dot radius by scale, the stroke and
// point counts, the empty slots, and strokes that stop short of the dots.

#include "views/print/PrintLogo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PrintLogo, HalfWidthShiftAndDotRadiusFollowTheScale)
{
    struct Case
    {
        const char* name;
        double scale;
        int halfWidth, shiftX, shiftY, dotRadius;
    };
    // trunc(4 scale), trunc(h scale 0.69), 28 always, trunc(14 scale 0.67).
    const Case cases[] = {
        {"the pages' 1.6", 1.6, 6, 6, 28, 15},
        {"1.0", 1.0, 4, 2, 28, 9},
        {"3.2", 3.2, 12, 26, 28, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CPrintLogo logo(c.scale, 1000, 2000);
        // Node 0 is the design grid's origin; slot 1 is a level stroke starting there.
        EXPECT_EQ(logo.m_nX[0], 1000 + c.shiftX);
        EXPECT_EQ(logo.m_nY[0], 2000 + c.shiftY);
        EXPECT_EQ(logo.m_ptPolygon[1][1], CPoint(logo.m_nX[0], logo.m_nY[0] - c.halfWidth));
        EXPECT_EQ(logo.m_ptPolygon[1][2], CPoint(logo.m_nX[0], logo.m_nY[0] + c.halfWidth));
        EXPECT_EQ(logo.m_nDotRadius, c.dotRadius);
        // The centre node lies 100 design units in on both axes.
        EXPECT_EQ(logo.m_nScaledX[1], static_cast<int>(100 * c.scale));
        EXPECT_EQ(logo.m_nX[1], logo.m_nScaledX[1] + 1000 + c.shiftX);
    }
}

TEST(PrintLogo, CountsAndEmptySlots)
{
    const CPrintLogo logo(1.6, 0, 0);
    EXPECT_EQ(logo.m_nStrokes, 10);
    EXPECT_EQ(logo.m_nPoints, 21);
    for (int slot = 0; slot < LOGO_MAX_STROKES; ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(logo.m_ptPolygon[slot][0], CPoint(0, 0)) << "element 0 is never used";
        if (slot == 0 || slot >= 10)
        {
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(logo.m_ptPolygon[slot][k], CPoint(0, 0));
        }
    }
    for (int i = 21; i < LOGO_MAX_POINTS; ++i)
        EXPECT_EQ(logo.m_nX[i], 0);
}

// Every stroke lies on the grid: its nodes within 0..200 design units, each end that meets a
// dotted node stopping outside the dot, and every stroke level or one across for two down.
TEST(PrintLogo, StrokesStayOnTheGridAndStopShortOfTheDots)
{
    const double scale = 1.6;
    const CPrintLogo logo(scale, 0, 0);
    const int originX = logo.m_nX[0];
    const int originY = logo.m_nY[0];
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_GE(logo.m_nScaledX[i], 0);
        EXPECT_LE(logo.m_nScaledX[i], 320);
        EXPECT_GE(logo.m_nScaledY[i], 0);
        EXPECT_LE(logo.m_nScaledY[i], 320);
    }
    const int dots[] = {LOGO_DOT_RED, LOGO_DOT_WHITE_1, LOGO_DOT_WHITE_2};
    for (int slot = 1; slot < logo.m_nStrokes; ++slot)
    {
        SCOPED_TRACE(slot);
        const int a = logo.m_nStrokeFrom[slot];
        const int b = logo.m_nStrokeTo[slot];
        ASSERT_GE(a, 0);
        ASSERT_LT(a, logo.m_nPoints);
        ASSERT_GE(b, 0);
        ASSERT_LT(b, logo.m_nPoints);
        const int dx = logo.m_nX[b] - logo.m_nX[a];
        const int dy = logo.m_nY[b] - logo.m_nY[a];
        const bool level = dy == 0;
        const bool slanted = std::abs(std::abs(dy) - 2 * std::abs(dx)) <= 2;
        EXPECT_TRUE(level || slanted) << dx << " across, " << dy << " down";
        for (int end : {a, b})
            for (int dot : dots)
            {
                const double distance = std::hypot(logo.m_nX[end] - logo.m_nX[dot], logo.m_nY[end] - logo.m_nY[dot]);
                EXPECT_GT(distance, logo.m_nDotRadius) << "end " << end << " and dot " << dot;
            }
    }
    EXPECT_EQ(originX, 6);
    EXPECT_EQ(originY, 28);
}

}  // namespace
