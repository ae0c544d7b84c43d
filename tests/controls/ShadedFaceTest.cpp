#include "controls/ShadedFace.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/Rand.h"

namespace {
const ShadedFaceColours kGrey{RGB(128, 128, 128), RGB(212, 208, 200), RGB(255, 255, 255)};

RGBQUAD Entry(const CDib& dib, int index)
{
    return reinterpret_cast<const RGBQUAD*>(dib.GetBits() - 4 * dib.GetPaletteSize())[index];
}

// Palette index of pixel (x, y), y from the top row.
int PixelAt(const CDib& dib, int x, int y)
{
    return dib.GetBits()[(dib.GetHeight() - 1 - static_cast<DWORD>(y)) * dib.GetStride() + static_cast<DWORD>(x)];
}

FaceRandom Constant(int value)
{
    return [value] { return value; };
}

ShadedFaceStyle Style(UINT effect, BYTE grain = 8, BYTE coloring = 0, BYTE highlight = 0, COLORREF colour = 0)
{
    ShadedFaceStyle style;
    style.nEffect = effect;
    style.nGrain = grain;
    style.nColoring = coloring;
    style.nHighlight = highlight;
    style.crColor = colour;
    return style;
}

TEST(ShadedFace, PaletteRampBeforeTint)
{
    CDib face, hot;
    BuildShadedFaces(face, hot, 4, 3, Style(FACE_GRAIN), kGrey, Constant(0));
    const RGBQUAD first = Entry(face, 0), last = Entry(face, 255), e127 = Entry(face, 127), e128 = Entry(face, 128);
    EXPECT_EQ(first.rgbRed, 128);
    EXPECT_EQ(last.rgbBlue, 255);
    EXPECT_EQ(e127.rgbRed, (128 + 127 * 212) / 128);
    EXPECT_EQ(e127.rgbBlue, (128 + 127 * 200) / 128);
    EXPECT_EQ(e128.rgbGreen, (127 * 208 + 255) / 128);  // the second pass wins
    EXPECT_EQ(e128.rgbReserved, 0);
    EXPECT_EQ(Entry(face, 64).rgbRed, (64 * 128 + 64 * 212) / 128);
}

TEST(ShadedFace, TintAndHotFace)
{
    CDib face, hot;
    BuildShadedFaces(face, hot, 4, 3, Style(FACE_GRAIN, 8, 150, 150, RGB(10, 20, 30)), kGrey, Constant(0));
    for (int i : {0, 100, 255})
    {
        EXPECT_EQ(Entry(face, i).rgbRed, 10);
        EXPECT_EQ(Entry(face, i).rgbBlue, 30);
        EXPECT_EQ(Entry(hot, i).rgbGreen, 255);  // hot face entirely in the highlight colour
    }
    BuildShadedFaces(face, hot, 4, 3, Style(FACE_GRAIN, 8, 30, 16, RGB(255, 64, 64)), kGrey, Constant(0));
    const RGBQUAD tinted = Entry(face, 0);
    EXPECT_EQ(tinted.rgbRed, (128 * 70 + 255 * 30) / 100);
    EXPECT_EQ(tinted.rgbGreen, (128 * 70 + 64 * 30) / 100);
    EXPECT_EQ(Entry(hot, 0).rgbRed, (tinted.rgbRed * 84 + 255 * 16) / 100);
    // Same pixels in both faces.
    EXPECT_EQ(PixelAt(face, 1, 1), PixelAt(hot, 1, 1));
}

TEST(ShadedFace, EffectsOutsideRangeAreGrain)
{
    for (UINT effect : {0u, 9u, 255u, 1000u})
    {
        CDib face, hot;
        BuildShadedFaces(face, hot, 3, 2, Style(effect), kGrey, Constant(32767));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(PixelAt(face, x, y), 128 - 8 + 16) << effect;
    }
}

TEST(ShadedFace, WorkedValues)
{
    CDib face, hot;
    // Leftmost column of the horizontal curve: 256 - g, plus noise +g wraps to 0.
    BuildShadedFaces(face, hot, 10, 4, Style(FACE_HORIZONTAL_CURVE), kGrey, Constant(32767));
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(PixelAt(face, 0, y), 0);
    // Vertical ramp without noise spread: lo + k j / H - g + N with N = 0.
    BuildShadedFaces(face, hot, 2, 4, Style(FACE_VERTICAL_RAMP), kGrey, Constant(0));
    EXPECT_EQ(PixelAt(face, 0, 3), 8 + 0 - 8);            // bottom row, j = 0
    EXPECT_EQ(PixelAt(face, 0, 0), 8 + 239 * 3 / 4 - 8);  // top row, j = 3
    // Grain 0: N is 0 except at rand() = 32767, where it is 1.
    BuildShadedFaces(face, hot, 2, 2, Style(FACE_GRAIN, 0), kGrey, Constant(32766));
    EXPECT_EQ(PixelAt(face, 0, 0), 128);
    BuildShadedFaces(face, hot, 2, 2, Style(FACE_GRAIN, 0), kGrey, Constant(32767));
    EXPECT_EQ(PixelAt(face, 0, 0), 129);
}

TEST(ShadedFace, ColumnEffectsDrawNoiseColumnByColumn)
{
    // Draw n gives N = n for grain 8 (divisor 2047), so each pixel shows when it was written.
    int calls = 0;
    const FaceRandom counting = [&calls] { return std::min(calls++, 16) * 2047; };
    CDib face, hot;
    BuildShadedFaces(face, hot, 3, 3, Style(FACE_HORIZONTAL_RAMP), kGrey, counting);
    const int k = 239;
    // Column 0 is written first, bottom row up: the bottom-left pixel drew 0, the one above it 1.
    EXPECT_EQ(PixelAt(face, 0, 2), 8 + k - 8 + 0);
    EXPECT_EQ(PixelAt(face, 0, 1), 8 + k - 8 + 1);
    EXPECT_EQ(PixelAt(face, 1, 2), 8 + k * 2 / 3 - 8 + 3);
}

TEST(ShadedFace, NoiseBoundsAtGrainEight)
{
    struct Case
    {
        UINT effect;
        int low, high;
    } const cases[] = {
        {FACE_GRAIN, 120, 136},         {FACE_DIAGONAL, 0, 255}, {FACE_VERTICAL_RAMP, 0, 255},
        {FACE_HORIZONTAL_RAMP, 0, 255}, {FACE_CUSHION, 0, 255},  {FACE_BRUSHED_METAL, 0, 254},
    };
    MsSrand(7);
    for (const Case& c : cases)
    {
        CDib face, hot;
        BuildShadedFaces(face, hot, 80, 24, Style(c.effect), kGrey, MsRand);
        int low = 255, high = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x)
            {
                low = std::min(low, PixelAt(face, x, y));
                high = std::max(high, PixelAt(face, x, y));
            }
        EXPECT_GE(low, c.low) << c.effect;
        EXPECT_LE(high, c.high) << c.effect;
    }
}

TEST(ShadedFace, BrushedMetalBrightensTowardsTopLeft)
{
    CDib face, hot;
    BuildShadedFaces(face, hot, 80, 24, Style(FACE_BRUSHED_METAL), kGrey, Constant(0));
    // With every draw 0 there are no scratches (length 0) and no noise: the plain ramp.
    EXPECT_EQ(PixelAt(face, 79, 23), 99 * 0 / 24 + 99 * 1 / 80);
    EXPECT_EQ(PixelAt(face, 0, 0), 99 * 23 / 24 + 99);
}

TEST(ShadedFace, PillEndsShade)
{
    CDib face, hot;
    BuildShadedFaces(face, hot, 60, 20, Style(FACE_PILL), kGrey, Constant(0));
    // Middle row: the left end lightens towards the edge, the right end darkens.
    EXPECT_EQ(PixelAt(face, 0, 9), (247 - 0) - 8);
    EXPECT_EQ(PixelAt(face, 59, 9), 8 + 1 * 128 / 10 - 8);
}

TEST(ShadedFace, DegenerateSizesStayInside)
{
    const struct
    {
        int w, h;
    } sizes[] = {{1, 1}, {2, 1}, {1, 2}, {3, 40}, {40, 3}, {5, 5}, {200, 7}};
    for (UINT effect = 0; effect <= 8; ++effect)
        for (const auto& s : sizes)
            for (int value : {0, 16383, 32767})
            {
                CDib face, hot;
                BuildShadedFaces(face, hot, s.w, s.h, Style(effect, 255), kGrey, Constant(value));
                ASSERT_NE(face.GetBits(), nullptr);
                EXPECT_EQ(face.GetWidth(), static_cast<DWORD>(s.w));
                EXPECT_EQ(hot.GetHeight(), static_cast<DWORD>(s.h));
            }
}

TEST(ShadedFace, ZeroSizeGivesEmptyFaces)
{
    CDib face, hot;
    BuildShadedFaces(face, hot, 10, 10, Style(FACE_GRAIN), kGrey, Constant(0));
    BuildShadedFaces(face, hot, 0, 24, Style(FACE_BRUSHED_METAL), kGrey, Constant(0));
    EXPECT_EQ(face.GetBits(), nullptr);
    EXPECT_EQ(hot.GetBits(), nullptr);
    BuildShadedFaces(face, hot, 24, -3, Style(FACE_PILL), kGrey, Constant(0));
    EXPECT_EQ(face.GetBits(), nullptr);
}
}  // namespace
